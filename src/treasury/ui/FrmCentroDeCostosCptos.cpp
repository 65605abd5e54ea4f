/*
 * Shows the cost-centre concepts in one grid and the sub-concepts of the current concept in
 * another, either to maintain them or to pick a pair. The current row of the left grid drives
 * everything: its id selects what RefrescarSubConceptos loads on the right, and Habilitar then
 * matches labels and buttons to the rows found. Both levels are edited through the same modal
 * dialog, which only moves values in and out. The window's handlers do the writing and then read
 * the affected list again, so the grids hold no pending changes. An id of 0 stands for "no row"
 * throughout.
 */
#include "treasury/ui/FrmCentroDeCostosCptos.h"

#include "core/data/DataModule.h"
#include "core/messages/Mensajes.h"
#include "core/seam/DbError.h"
#include "core/text/Decimal.h"
#include "core/ui/FiltroTeclas.h"
#include "core/ui/PrendeModal.h"
#include "treasury/CentrosCosto.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTableView>
#include <QVBoxLayout>

namespace trv {

namespace {

// Typing in capitals.
QTableView* Grilla(QWidget* parent, const char* nombre, QSqlQueryModel* modelo)
{
    // The parent owns the grid, but the view does not own the model, which needs its own parent.
    // setModel also creates the selection model, so signals of the selection can be connected only
    // after this function.
    auto* g = new QTableView(parent);
    g->setObjectName(QLatin1String(nombre));
    g->setModel(modelo);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    // Cells cannot be edited in place; a row changes only through the dialog and the write that
    // follows it.
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->verticalHeader()->hide();
    return g;
}

// Loads the query into the model and prepares the grid. Columns are addressed by position, so the
// SQL must return id, code, description, limit and flag in that order. A failed query throws
// DbError before the grid is touched.
void Cargar(QSqlQueryModel* m, QTableView* g, const QString& sql)
{
    m->setQuery(sql, Conexion().MyConnection);
    if (m->lastError().isValid())
        throw DbError(m->lastError(), sql);
    // QSqlQueryModel may fetch rows in batches, and rowCount counts only those already fetched.
    // Reading to the end lets Posicionar find a row far down the list.
    while (m->canFetchMore())
        m->fetchMore();
    // Codigo, Descripcion and Limite are shown; the id and the flag are not.
    g->setColumnHidden(0, true);
    // A hidden column stays in the model, so Valor can still read the id and ChequearLimite by
    // name.
    g->setColumnHidden(4, true);
    // setHeaderData is refused for a column the model does not have yet, so the captions must
    // follow setQuery.
    m->setHeaderData(1, Qt::Horizontal, QStringLiteral("Codigo"));
    m->setHeaderData(2, Qt::Horizontal, QStringLiteral("Descripcion"));
    m->setHeaderData(3, Qt::Horizontal, QStringLiteral("Limite"));
    g->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    // An empty result leaves the grid without a current row, which the id getters report as 0.
    if (m->rowCount() > 0)
        g->selectRow(0);
}

// Builds the end of a delete question: code A1 and description LUZ give "A1-LUZ" ? with the quotes
// included.
QString Comillas(const QVariant& codigo, const QVariant& descripcion)
{
    return QStringLiteral("\"") + codigo.toString() + QStringLiteral("-") + descripcion.toString() +
           QStringLiteral("\" ?");
}

} // namespace

// Changes only how the limit in column 3 is shown; other columns and roles go to the base class.
// Code that reads the value through record() still gets the stored number, not the formatted text.
QVariant TCentroDeCostosModel::data(const QModelIndex& index, int role) const
{
    if (index.column() == 3) {
        if (role == Qt::DisplayRole) {
            // The base class is asked for the raw value so that a null limit can stay blank, while
            // a stored 0 is formatted like any other number.
            const QVariant v = QSqlQueryModel::data(index, Qt::EditRole);
            return v.isNull() ? QVariant() : QVariant(FormatFloat(GetCDDefStr(), v.toDouble()));
        }
        if (role == Qt::TextAlignmentRole)
            return int(Qt::AlignRight | Qt::AlignVCenter);
    }
    return QSqlQueryModel::data(index, role);
}

// ---- The concept dialog --------------------------------------------------------

TFrmDlgCentroDeCostosCpto::TFrmDlgCentroDeCostosCpto(QWidget* parent) : TFrmDlgBase(parent)
{
    // Builds the form used for concepts and sub-concepts alike. It knows neither the id nor the
    // level being edited; the caller keeps those.
    setObjectName(QStringLiteral("FrmDlgCentroDeCostosCpto"));
    setWindowTitle(QStringLiteral("Concepto de Centro de Costos"));
    auto* form = new QFormLayout;
    EdtCodigo = new QLineEdit(this);
    EdtCodigo->setObjectName(QStringLiteral("EdtCodigo"));
    EdtCodigo->setMaxLength(20);
    EdtDescripcion = new QLineEdit(this);
    EdtDescripcion->setObjectName(QStringLiteral("EdtDescripcion"));
    EdtDescripcion->setMaxLength(80);
    EnMayusculas(EdtCodigo);
    EnMayusculas(EdtDescripcion);
    EdtLimite = new QDoubleSpinBox(this);
    EdtLimite->setObjectName(QStringLiteral("EdtLimite"));
    EdtLimite->setDecimals(2);
    // The spin box forces values into this range, so a negative limit cannot be typed, and one
    // passed to setValue becomes 0. setRange rounds its bounds to the decimals in force, so the
    // .99 relies on setDecimals(2).
    EdtLimite->setRange(0, 999999999999.99);
    EdtLimite->setGroupSeparatorShown(true);
    ChkLimite = new QCheckBox(QStringLiteral("Chequea Limite"), this);
    ChkLimite->setObjectName(QStringLiteral("ChkLimite"));
    form->addRow(QStringLiteral("Codigo :"), EdtCodigo);
    form->addRow(QStringLiteral("Descripción :"), EdtDescripcion);
    form->addRow(QStringLiteral("Limite :"), EdtLimite);
    form->addRow(QString(), ChkLimite);
    cuerpo()->addLayout(form);
}

// Checks the code before the description and stops at the first failure, so one message appears
// and the focus goes to the field it names. A text of spaces counts as empty. The limit is not
// checked here, so 0 passes.
bool TFrmDlgCentroDeCostosCpto::Aceptable()
{
    if (EdtCodigo->text().trimmed().isEmpty()) {
        MsjError(QStringLiteral("Debe establecer un Codigo para el Concepto"));
        EdtCodigo->setFocus();
        return false;
    }
    if (EdtDescripcion->text().trimmed().isEmpty()) {
        MsjError(QStringLiteral("Debe establecer una descripcion para el Concepto"));
        EdtDescripcion->setFocus();
        return false;
    }
    return true;
}

quint8 PrendeDlgCentroDeCostosCpto(const QString& Titulo, QString& Codigo, QString& Descripcion, double& Limite,
                                   bool& ChkLimite)
{
    // The first lambda fills the form and the second reads it back. Inside them ChkLimite is the
    // caller's bool, while f.ChkLimite is the check box.
    return PrendeModal<TFrmDlgCentroDeCostosCpto>(
        nullptr,
        [&](TFrmDlgCentroDeCostosCpto& f) {
            f.PoneTitulo(Titulo, QStringLiteral("Concepto de Centro de Costos"));
            f.EdtCodigo->setText(Codigo);
            f.EdtDescripcion->setText(Descripcion);
            f.EdtLimite->setValue(Limite);
            f.ChkLimite->setChecked(ChkLimite);
        },
        [&](TFrmDlgCentroDeCostosCpto& f, int modal) {
            if (modal == mrOk) {
                Codigo = f.EdtCodigo->text();
                Descripcion = f.EdtDescripcion->text();
                Limite = f.EdtLimite->value();
                ChkLimite = f.ChkLimite->isChecked();
            }
            return quint8(modal);
        });
}

// ---- The concepts window -------------------------------------------------------

TFrmCentroDeCostosCptosABM::TFrmCentroDeCostosCptosABM(bool Muestra, QWidget* parent) : TFrmDlgBase(parent)
{
    // Creates both grids and all the buttons whatever the mode; Muestra only decides which of them
    // are visible. The first load comes last because it touches the labels, the group box and the
    // buttons.
    setObjectName(QStringLiteral("FrmCentroDeCostosCptosABM"));
    setWindowTitle(QStringLiteral("Centro de Costos - Conceptos"));

    MyQConceptos = new TCentroDeCostosModel(this);
    GrdConceptos = Grilla(this, "GrdConceptos", MyQConceptos);
    LblSinConceptos = new QLabel(QStringLiteral("Sin Conceptos"), this);
    LblSinConceptos->setObjectName(QStringLiteral("LblSinConceptos"));

    GbxSubConceptos = new QGroupBox(this);
    GbxSubConceptos->setObjectName(QStringLiteral("GbxSubConceptos"));
    MyQSubConceptos = new TCentroDeCostosModel(this);
    // Grid and label are children of the group box, whose title names the concept they belong to.
    GrdSubConceptos = Grilla(GbxSubConceptos, "GrdSubConceptos", MyQSubConceptos);
    LblSinSubConceptos = new QLabel(QStringLiteral("Sin Sub-Conceptos"), GbxSubConceptos);
    LblSinSubConceptos->setObjectName(QStringLiteral("LblSinSubConceptos"));
    auto* sub = new QVBoxLayout(GbxSubConceptos);
    sub->addWidget(GrdSubConceptos, 1);
    sub->addWidget(LblSinSubConceptos);

    PnlConceptos = new QWidget(this);
    PnlConceptos->setObjectName(QStringLiteral("PnlConceptos"));
    auto* pc = new QHBoxLayout(PnlConceptos);
    cxBtnNuevoCpto = new QPushButton(QStringLiteral("&Nuevo Concepto"), PnlConceptos);
    cxBtnEditaCpto = new QPushButton(QStringLiteral("&Edita"), PnlConceptos);
    cxBtnEliminaCpto = new QPushButton(QStringLiteral("&Elimina"), PnlConceptos);
    cxBtnNuevoSubCpto = new QPushButton(QStringLiteral("&Nuevo SubConcepto"), PnlConceptos);
    for (QPushButton* b : {cxBtnNuevoCpto, cxBtnEditaCpto, cxBtnEliminaCpto, cxBtnNuevoSubCpto}) {
        // In a dialog, Enter can press an autoDefault button; turning this off keeps it from
        // starting an insert or a delete.
        b->setAutoDefault(false);
        pc->addWidget(b);
    }
    pc->addStretch();
    PnlSubConceptos = new QWidget(this);
    PnlSubConceptos->setObjectName(QStringLiteral("PnlSubConceptos"));
    auto* ps = new QHBoxLayout(PnlSubConceptos);
    cxBtnEditaSubCpto = new QPushButton(QStringLiteral("&Edita"), PnlSubConceptos);
    cxBtnEliminaSubCpto = new QPushButton(QStringLiteral("&Elimina"), PnlSubConceptos);
    for (QPushButton* b : {cxBtnEditaSubCpto, cxBtnEliminaSubCpto}) {
        b->setAutoDefault(false);
        ps->addWidget(b);
    }
    ps->addStretch();
    connect(cxBtnNuevoCpto, &QPushButton::clicked, this, &TFrmCentroDeCostosCptosABM::NuevoConcepto);
    connect(cxBtnEditaCpto, &QPushButton::clicked, this, &TFrmCentroDeCostosCptosABM::EditaConcepto);
    connect(cxBtnEliminaCpto, &QPushButton::clicked, this, &TFrmCentroDeCostosCptosABM::EliminaConcepto);
    connect(cxBtnNuevoSubCpto, &QPushButton::clicked, this, &TFrmCentroDeCostosCptosABM::NuevoSubConcepto);
    connect(cxBtnEditaSubCpto, &QPushButton::clicked, this, &TFrmCentroDeCostosCptosABM::EditaSubConcepto);
    connect(cxBtnEliminaSubCpto, &QPushButton::clicked, this, &TFrmCentroDeCostosCptosABM::EliminaSubConcepto);

    cxBtnSalir = new QPushButton(QStringLiteral("&Salir"), this);
    cxBtnSalir->setAutoDefault(false);
    botones()->addWidget(cxBtnSalir);
    // Leaving through reject loses nothing, since each maintenance action has already written its
    // change.
    connect(cxBtnSalir, &QPushButton::clicked, this, [this] { reject(); });

    auto* izquierda = new QVBoxLayout;
    izquierda->addWidget(GrdConceptos, 1);
    izquierda->addWidget(LblSinConceptos);
    izquierda->addWidget(PnlConceptos);
    auto* derecha = new QVBoxLayout;
    derecha->addWidget(GbxSubConceptos, 1);
    derecha->addWidget(PnlSubConceptos);
    auto* fila = new QHBoxLayout;
    fila->addLayout(izquierda, 1);
    fila->addLayout(derecha, 1);
    cuerpo()->addLayout(fila);
    resize(820, 420);

    // The picker chooses; the maintenance window only closes.
    cxBtnSalir->setVisible(!Muestra);
    PnlConceptos->setVisible(!Muestra);
    PnlSubConceptos->setVisible(!Muestra);
    cxBtnAceptar->setVisible(Muestra);
    cxBtnCancelar->setVisible(Muestra);

    // Loads both lists before the signals are connected, so that the row changes of this first
    // load do not trigger further reloads.
    RefrescarConceptos();
    // From here on, moving in the left grid reloads the right one. The connection belongs to the
    // current selection model; giving the grid another model later would replace it and cut this
    // link.
    connect(GrdConceptos->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { RefrescarSubConceptos(); });
    connect(GrdSubConceptos->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { Habilitar(); });
}

// Reads a column of the current row by its name, hidden columns included. Without a valid row it
// returns an invalid QVariant, which converts to 0, an empty string or false; callers rely on this
// instead of testing for a row.
QVariant TFrmCentroDeCostosCptosABM::Valor(QSqlQueryModel* m, QTableView* g, const char* columna) const
{
    const QModelIndex i = g->currentIndex();
    if (!i.isValid() || i.row() >= m->rowCount())
        return QVariant();
    return m->record(i.row()).value(QLatin1String(columna));
}

// The 0 for "no row" comes from converting the invalid QVariant of Valor, so a real id must never
// be 0.
qint32 TFrmCentroDeCostosCptosABM::IdCCCptoActual() const
{
    return Valor(MyQConceptos, GrdConceptos, "Id_CCCpto").toInt();
}

qint32 TFrmCentroDeCostosCptosABM::IdSubCCCptoActual() const
{
    return Valor(MyQSubConceptos, GrdSubConceptos, "Id_SubCCCpto").toInt();
}

// The concept goes first because the sub-concepts searched afterwards are those of the current
// concept. Posicionar(0, 7) keeps the concept, reloads its sub-concepts and looks for 7 among
// them. An id that is not found raises no error: the grid stays on the row it had after loading.
void TFrmCentroDeCostosCptosABM::Posicionar(qint32 IdCCCpto, qint32 IdSubCCCpto)
{
    if (IdCCCpto != 0)
        for (int r = 0; r < MyQConceptos->rowCount(); ++r)
            if (MyQConceptos->record(r).value(QStringLiteral("Id_CCCpto")).toInt() == IdCCCpto) {
                // Column 1 is used because column 0, the id, is hidden.
                GrdConceptos->setCurrentIndex(MyQConceptos->index(r, 1));
                GrdConceptos->selectRow(r);
                break;
            }
    // Called even when the concept did not move, since then no row change would reload the list.
    RefrescarSubConceptos();
    if (IdSubCCCpto != 0)
        for (int r = 0; r < MyQSubConceptos->rowCount(); ++r)
            if (MyQSubConceptos->record(r).value(QStringLiteral("Id_SubCCCpto")).toInt() == IdSubCCCpto) {
                GrdSubConceptos->setCurrentIndex(MyQSubConceptos->index(r, 1));
                GrdSubConceptos->selectRow(r);
                break;
            }
    Habilitar();
}

// Reads the concepts again and returns to the one that was current. If that one has been deleted,
// the search in Posicionar finds nothing and the list stays on its first row.
void TFrmCentroDeCostosCptosABM::RefrescarConceptos()
{
    // Must be read before Cargar, because the new query resets the model and the current row is
    // lost.
    const qint32 actual = IdCCCptoActual();
    Cargar(MyQConceptos, GrdConceptos, ConsultaConceptosCentroDeCosto());
    if (MyQConceptos->rowCount() > 0)
        GrdConceptos->setCurrentIndex(MyQConceptos->index(0, 1));
    // Both branches reload the sub-concepts, so the right grid matches the left one without
    // depending on the row-change signal. The constructor takes the second branch, as its model is
    // still empty.
    if (actual != 0)
        Posicionar(actual, 0);
    else
        RefrescarSubConceptos();
}

// Reloads the right grid for the current concept and lands on its first row; a caller that wants
// another row must position afterwards. With no concept the id passed is 0 and the title is only
// its fixed prefix.
void TFrmCentroDeCostosCptosABM::RefrescarSubConceptos()
{
    const qint32 cpto = IdCCCptoActual();
    Cargar(MyQSubConceptos, GrdSubConceptos, ConsultaSubConceptosCentroDeCosto(cpto));
    if (MyQSubConceptos->rowCount() > 0)
        GrdSubConceptos->setCurrentIndex(MyQSubConceptos->index(0, 1));
    GbxSubConceptos->setTitle(QStringLiteral("Sub-Concepto de ") +
                              Valor(MyQConceptos, GrdConceptos, "Descripcion").toString());
    Habilitar();
}

// Decides by row counts, not by the current row, which is why the edit and delete handlers still
// test for id 0. A new sub-concept needs a concept to hang from, so its button follows the left
// list.
void TFrmCentroDeCostosCptosABM::Habilitar()
{
    const bool conceptos = MyQConceptos->rowCount() > 0;
    const bool subConceptos = MyQSubConceptos->rowCount() > 0;
    LblSinConceptos->setVisible(!conceptos);
    LblSinSubConceptos->setVisible(!subConceptos);
    cxBtnEditaCpto->setEnabled(conceptos);
    cxBtnEliminaCpto->setEnabled(conceptos);
    cxBtnNuevoSubCpto->setEnabled(conceptos);
    cxBtnEditaSubCpto->setEnabled(subConceptos);
    cxBtnEliminaSubCpto->setEnabled(subConceptos);
}

// The dialog starts from a default record. After the insert the list returns to the concept that
// was current before, not to the new one.
void TFrmCentroDeCostosCptosABM::NuevoConcepto()
{
    TRCentroDeCostoCpto c;
    if (PrendeDlgCentroDeCostosCpto(QStringLiteral("Agregar Concepto de Centro de Costos"), c.Codigo, c.Descripcion,
                                    c.Limite, c.ChkLimite) != mrOk)
        return;
    InsertCentroDeCostoConcepto(c);
    RefrescarConceptos();
}

void TFrmCentroDeCostosCptosABM::EditaConcepto()
{
    // The id is taken before the dialog opens and identifies the row to update, whatever the user
    // types as code.
    const qint32 id = IdCCCptoActual();
    if (id == 0)
        return;
    TRCentroDeCostoCpto c;
    // The dialog starts from the values already loaded in the model. The four fields must be
    // filled, because the update receives the whole record and not just what changed.
    c.Codigo = Valor(MyQConceptos, GrdConceptos, "Codigo").toString();
    c.Descripcion = Valor(MyQConceptos, GrdConceptos, "Descripcion").toString();
    c.Limite = Valor(MyQConceptos, GrdConceptos, "Limite").toDouble();
    c.ChkLimite = Valor(MyQConceptos, GrdConceptos, "ChequearLimite").toBool();
    if (PrendeDlgCentroDeCostosCpto(QStringLiteral("Editar Concepto de Centro de Costos"), c.Codigo, c.Descripcion,
                                    c.Limite, c.ChkLimite) != mrOk)
        return;
    UpdateCentroDeCostoConcepto(id, c);
    RefrescarConceptos();
}

void TFrmCentroDeCostosCptosABM::EliminaConcepto()
{
    const qint32 id = IdCCCptoActual();
    if (id == 0)
        return;
    // A concept that still has sub-concepts is refused before the question is asked, so the user
    // never confirms a deletion that will not take place.
    if (GetCantSubConceptos(id) > 0) {
        MsjError(MsjConceptoConSubConceptos);
        return;
    }
    if (!MsgConfirma(
            QStringLiteral("Seguro de eliminar el Concepto ") +
            Comillas(Valor(MyQConceptos, GrdConceptos, "Codigo"), Valor(MyQConceptos, GrdConceptos, "Descripcion"))))
        return;
    EliminaCentroDeCostoConcepto(id);
    RefrescarConceptos();
}

void TFrmCentroDeCostosCptosABM::NuevoSubConcepto()
{
    // The parent id is fixed before the dialog and goes to the insert apart from the record, which
    // has no say in it here.
    const qint32 cpto = IdCCCptoActual();
    if (cpto == 0)
        return;
    TRCentroDeCostoCpto c;
    if (PrendeDlgCentroDeCostosCpto(QStringLiteral("Agregar un Sub-Concepto de ") +
                                        Valor(MyQConceptos, GrdConceptos, "Descripcion").toString(),
                                    c.Codigo, c.Descripcion, c.Limite, c.ChkLimite) != mrOk)
        return;
    InsertCentroDeCostoSubConcepto(cpto, c);
    // Only the right list changed, so the concepts are not read again.
    RefrescarSubConceptos();
}

void TFrmCentroDeCostosCptosABM::EditaSubConcepto()
{
    const qint32 id = IdSubCCCptoActual();
    if (id == 0)
        return;
    TRCentroDeCostoCpto c;
    c.Codigo = Valor(MyQSubConceptos, GrdSubConceptos, "Codigo").toString();
    c.Descripcion = Valor(MyQSubConceptos, GrdSubConceptos, "Descripcion").toString();
    c.Limite = Valor(MyQSubConceptos, GrdSubConceptos, "Limite").toDouble();
    c.ChkLimite = Valor(MyQSubConceptos, GrdSubConceptos, "ChequearLimite").toBool();
    // The caption is a string of its own, so writing the edited description back into
    // c.Descripcion does not alter it.
    if (PrendeDlgCentroDeCostosCpto(QStringLiteral("Editar Sub-Concepto ") + c.Descripcion, c.Codigo, c.Descripcion,
                                    c.Limite, c.ChkLimite) != mrOk)
        return;
    UpdateCentroDeCostoSubConcepto(id, c);
    RefrescarSubConceptos();
    // RefrescarSubConceptos lands on the first row; this returns to the edited one. The 0 leaves
    // the concept where it is.
    Posicionar(0, id);
}

// Asks for confirmation directly, with no count of dependents as EliminaConcepto does. Afterwards
// the list stands on its first remaining row.
void TFrmCentroDeCostosCptosABM::EliminaSubConcepto()
{
    const qint32 id = IdSubCCCptoActual();
    if (id == 0)
        return;
    if (!MsgConfirma(QStringLiteral("Seguro de eliminar el Sub-Concepto ") +
                     Comillas(Valor(MyQSubConceptos, GrdSubConceptos, "Codigo"),
                              Valor(MyQSubConceptos, GrdSubConceptos, "Descripcion"))))
        return;
    EliminaCentroDeCostoSubConcepto(id);
    RefrescarSubConceptos();
}

quint8 PrendeFrmCentroDeCostosCptosMuestra(qint32& IdCCCpto, qint32& IdCCSubCpto)
{
    const qint32 cpto = IdCCCpto;
    const qint32 sub = IdCCSubCpto;
    // The last argument, true, is Muestra for the constructor, which shows Aceptar and Cancelar in
    // place of the maintenance panels.
    return PrendeModal<TFrmCentroDeCostosCptosABM>(
        nullptr, [&](TFrmCentroDeCostosCptosABM& f) { f.Posicionar(cpto, sub); },
        [&](TFrmCentroDeCostosCptosABM& f, int modal) {
            // Unlike the concept dialog, cancelling clears the caller's ids. Accepting on concept
            // 5 without sub-concepts gives 5 and 0.
            IdCCCpto = 0;
            IdCCSubCpto = 0;
            if (modal == mrOk) {
                IdCCCpto = f.IdCCCptoActual();
                IdCCSubCpto = f.IdSubCCCptoActual();
            }
            return quint8(modal);
        },
        true);
}

} // namespace trv
