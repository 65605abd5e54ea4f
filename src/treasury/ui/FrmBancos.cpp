/*
 * Lets the user maintain the table of banks and choose one, returning its code. The grid, the edit
 * panel and the database meet in one TBancosModel: the mapper ties the panel to the current row,
 * and changes wait in the model until Grabar submits them. Reloading renumbers the rows, so the
 * dialog remembers a bank by its code and looks it up again afterwards. PrendeFrmBancosABM runs
 * the dialog and hands back the chosen code.
 */
#include "treasury/ui/FrmBancos.h"

#include "core/data/DataModule.h"
#include "core/messages/Mensajes.h"
#include "core/seam/DbError.h"
#include "core/ui/PrendeModal.h"
#include "treasury/Bancos.h"

#include <QCheckBox>
#include <QDataWidgetMapper>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlError>
#include <QTableView>
#include <QVBoxLayout>

namespace trv {

// The table has to be set before the column lookups, since fieldIndex searches its fields. Setting
// the sort loads nothing; it applies at the next select, which Refrescar makes.
TBancosModel::TBancosModel(QObject* parent, const QSqlDatabase& db) : QSqlTableModel(parent, db)
{
    setTable(QStringLiteral("EntidadesBancarias"));
    setEditStrategy(QSqlTableModel::OnManualSubmit);
    ColId = fieldIndex(QStringLiteral("Id_EntidadBancaria"));
    ColCodigo = fieldIndex(QStringLiteral("CodigoEntidad"));
    ColNombre = fieldIndex(QStringLiteral("NombreEntidad"));
    ColActivo = fieldIndex(QStringLiteral("Activo"));
    setSort(ColNombre, Qt::AscendingOrder);
    setHeaderData(ColCodigo, Qt::Horizontal, QStringLiteral("Código"));
    setHeaderData(ColNombre, Qt::Horizontal, QStringLiteral("Nombre"));
    setHeaderData(ColActivo, Qt::Horizontal, QStringLiteral("Activo"));
}

// Changes only how Activo is shown and aligned. The edit role still gives the stored value, which
// the check box needs through the mapper.
QVariant TBancosModel::data(const QModelIndex& index, int role) const
{
    if (index.column() == ColActivo) {
        if (role == Qt::DisplayRole)
            return QSqlTableModel::data(index, Qt::EditRole).toBool() ? QStringLiteral("Si") : QStringLiteral("---");
        if (role == Qt::TextAlignmentRole)
            return int(Qt::AlignCenter);
    }
    return QSqlTableModel::data(index, role);
}

TFrmBancosABM::TFrmBancosABM(QWidget* parent) : TFrmDlgBase(parent)
{
    setObjectName(QStringLiteral("FrmBancosABM"));
    setWindowTitle(QStringLiteral("ABM de Bancos"));
    MyTBancos = new TBancosModel(this, Conexion().MyConnection);
    cxGrid = new QTableView(this);
    cxGrid->setObjectName(QStringLiteral("cxGrid"));
    cxGrid->setModel(MyTBancos);
    cxGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    cxGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    // A double click chooses the bank; a cell is edited by typing on it.
    cxGrid->setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed |
                            QAbstractItemView::AnyKeyPressed);
    cxGrid->verticalHeader()->hide();
    // Hides every column except the three the user works with, the id among them; hidden columns
    // can still be read from the model, as Elimina does.
    for (int c = 0; c < MyTBancos->columnCount(); ++c)
        cxGrid->setColumnHidden(c, c != MyTBancos->ColCodigo && c != MyTBancos->ColNombre && c != MyTBancos->ColActivo);
    QHeaderView* h = cxGrid->horizontalHeader();
    const int orden[] = {MyTBancos->ColCodigo, MyTBancos->ColNombre, MyTBancos->ColActivo};
    // Each move shifts other sections, so the visual position is asked again every time instead of
    // being worked out beforehand.
    for (int i = 0; i < 3; ++i)
        h->moveSection(h->visualIndex(orden[i]), i);
    h->setSectionResizeMode(MyTBancos->ColNombre, QHeaderView::Stretch);
    connect(cxGrid, &QTableView::doubleClicked, this, [this] { IntentaAceptar(); });

    PnlEdicion = new QWidget(this);
    PnlEdicion->setObjectName(QStringLiteral("PnlEdicion"));
    auto* form = new QFormLayout(PnlEdicion);
    EdtCodigo = new QLineEdit(PnlEdicion);
    EdtCodigo->setObjectName(QStringLiteral("EdtCodigo"));
    EdtCodigo->setMaxLength(10);
    EdtNombre = new QLineEdit(PnlEdicion);
    EdtNombre->setObjectName(QStringLiteral("EdtNombre"));
    EdtNombre->setMaxLength(80);
    ChkActivo = new QCheckBox(QStringLiteral("Activo"), PnlEdicion);
    ChkActivo->setObjectName(QStringLiteral("ChkActivo"));
    form->addRow(QStringLiteral("Código :"), EdtCodigo);
    form->addRow(QStringLiteral("Nombre :"), EdtNombre);
    form->addRow(QString(), ChkActivo);
    // The code is typed in capitals.
    connect(EdtCodigo, &QLineEdit::textEdited, this, [this](const QString& t) {
        // setText sends the cursor to the end, so its position is saved and restored to allow
        // typing in the middle. It doesn't emit textEdited, so this handler is not called again.
        const int pos = EdtCodigo->cursorPosition();
        EdtCodigo->setText(t.toUpper());
        EdtCodigo->setCursorPosition(pos);
    });

    m_mapper = new QDataWidgetMapper(this);
    m_mapper->setModel(MyTBancos);
    // Panel text reaches the model only on an explicit submit; moving to another row before that
    // replaces it with the new row's values.
    m_mapper->setSubmitPolicy(QDataWidgetMapper::ManualSubmit);
    m_mapper->addMapping(EdtCodigo, MyTBancos->ColCodigo);
    m_mapper->addMapping(EdtNombre, MyTBancos->ColNombre);
    m_mapper->addMapping(ChkActivo, MyTBancos->ColActivo, "checked");

    auto* botonera = new QVBoxLayout;
    cxBtnNuevo = new QPushButton(QStringLiteral("&Nuevo"), this);
    cxBtnEdita = new QPushButton(QStringLiteral("&Edita"), this);
    cxBtnElimina = new QPushButton(QStringLiteral("&Elimina"), this);
    cxBtnGrabar = new QPushButton(QStringLiteral("&Grabar"), this);
    for (QPushButton* b : {cxBtnNuevo, cxBtnEdita, cxBtnElimina, cxBtnGrabar}) {
        // Keeps Enter in a field from pressing one of these buttons, as a dialog would do with
        // auto-default ones.
        b->setAutoDefault(false);
        botonera->addWidget(b);
    }
    botonera->addStretch();
    connect(cxBtnNuevo, &QPushButton::clicked, this, &TFrmBancosABM::Nuevo);
    connect(cxBtnEdita, &QPushButton::clicked, this, &TFrmBancosABM::Edita);
    connect(cxBtnElimina, &QPushButton::clicked, this, &TFrmBancosABM::Elimina);
    connect(cxBtnGrabar, &QPushButton::clicked, this, &TFrmBancosABM::Grabar);

    auto* izquierda = new QVBoxLayout;
    izquierda->addWidget(cxGrid, 1);
    izquierda->addWidget(PnlEdicion);
    auto* fila = new QHBoxLayout;
    fila->addLayout(izquierda, 1);
    fila->addLayout(botonera);
    cuerpo()->addLayout(fila);
    resize(560, 400);

    // The first load comes before the signal is connected; Refrescar calls AlMoverse itself, so
    // the panel still shows the first row.
    Refrescar();
    connect(cxGrid->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { AlMoverse(); });
    Editando(false);
}

// Governs the panel and the save button only; grid cells can be edited in either state.
void TFrmBancosABM::Editando(bool si)
{
    m_editando = si;
    PnlEdicion->setEnabled(si);
    cxBtnGrabar->setEnabled(si);
}

void TFrmBancosABM::AlMoverse()
{
    const QModelIndex i = cxGrid->currentIndex();
    m_mapper->setCurrentIndex(i.isValid() ? i.row() : -1);
}

// Reloads from the database, dropping unsubmitted changes. It starts on the first row and then
// returns to the bank that was current; if that code is gone, the first row stays selected.
void TFrmBancosABM::Refrescar()
{
    const QString actual = CodigoActual();
    if (!MyTBancos->select())
        throw DbError(MyTBancos->lastError(), QStringLiteral("SELECT * FROM EntidadesBancarias"));
    if (MyTBancos->rowCount() > 0) {
        cxGrid->setCurrentIndex(MyTBancos->index(0, MyTBancos->ColCodigo));
        cxGrid->selectRow(0);
    }
    if (!actual.isEmpty())
        Posicionar(actual);
    AlMoverse();
}

QString TFrmBancosABM::CodigoActual() const
{
    const QModelIndex i = cxGrid->currentIndex();
    if (!i.isValid())
        return QString();
    return MyTBancos->data(MyTBancos->index(i.row(), MyTBancos->ColCodigo), Qt::EditRole).toString().trimmed();
}

// Compares trimmed codes and stops at the first match; without one, the current row doesn't
// change.
void TFrmBancosABM::Posicionar(const QString& Codigo)
{
    for (int r = 0; r < MyTBancos->rowCount(); ++r)
        if (MyTBancos->data(MyTBancos->index(r, MyTBancos->ColCodigo), Qt::EditRole).toString().trimmed() == Codigo) {
            cxGrid->setCurrentIndex(MyTBancos->index(r, MyTBancos->ColCodigo));
            cxGrid->selectRow(r);
            return;
        }
}

// Adds the row at the end of the model only; the database gets it from Grabar, and the reload then
// sorts it by name. Activo is set before the mapper loads the row, so the box appears checked.
void TFrmBancosABM::Nuevo()
{
    const int r = MyTBancos->rowCount();
    MyTBancos->insertRow(r);
    MyTBancos->setData(MyTBancos->index(r, MyTBancos->ColActivo), 1);
    cxGrid->setCurrentIndex(MyTBancos->index(r, MyTBancos->ColCodigo));
    cxGrid->selectRow(r);
    m_mapper->setCurrentIndex(r);
    Editando(true);
    EdtCodigo->setFocus();
}

void TFrmBancosABM::Edita()
{
    if (!cxGrid->currentIndex().isValid())
        return;
    Editando(true);
    EdtCodigo->setFocus();
}

// Saves panel and grid changes together. The panel is copied into the model only while editing,
// since cells edited in the grid are there already.
void TFrmBancosABM::Grabar()
{
    if (m_editando)
        m_mapper->submit();
    Editando(false);
    const QModelIndex i = cxGrid->currentIndex();
    // Read before submitting, because a successful submitAll reloads the model and the row number
    // may then belong to another bank.
    const QString codigo =
        i.isValid()
            ? MyTBancos->data(MyTBancos->index(i.row(), MyTBancos->ColCodigo), Qt::EditRole).toString().trimmed()
            : QString();
    if (MyTBancos->isDirty() && !MyTBancos->submitAll()) {
        // The error is copied first so that what is thrown describes the failed submit. Reverting
        // drops all pending changes, so the next save doesn't try them again.
        const QSqlError e = MyTBancos->lastError();
        MyTBancos->revertAll();
        throw DbError(e, QStringLiteral("EntidadesBancarias"));
    }
    Refrescar();
    if (!codigo.isEmpty())
        Posicionar(codigo);
    AlMoverse();
}

void TFrmBancosABM::Elimina()
{
    const QModelIndex i = cxGrid->currentIndex();
    if (!i.isValid())
        return;
    // Editing ends before the question, so answering no leaves the panel disabled and its text
    // unsaved.
    Editando(false);
    const QString codigo = CodigoActual();
    if (!MsgConfirma(QStringLiteral("Seguro de eliminar Banco : ") + codigo))
        return;
    const qint64 id = MyTBancos->data(MyTBancos->index(i.row(), MyTBancos->ColId), Qt::EditRole).toLongLong();
    // A row not yet saved has no id and reads as 0; there is nothing to delete in the database,
    // and revertAll removes it from the model.
    if (id != 0)
        DeleteEntidadBancaria(id);
    MyTBancos->revertAll();
    Refrescar();
}

// Accepting also saves what is pending; a failed save leaves through Grabar's exception, so true
// is never returned for it.
bool TFrmBancosABM::Aceptable()
{
    Grabar();
    return true;
}

quint8 PrendeFrmBancosABM(QString& CodEntBancaria)
{
    // Cleared first, so any result other than mrOk leaves the caller with an empty code instead of
    // the one passed in.
    CodEntBancaria.clear();
    return PrendeModal<TFrmBancosABM>(nullptr, SinPreparar, [&](TFrmBancosABM& f, int modal) {
        if (modal == mrOk)
            CodEntBancaria = f.CodigoActual();
        return quint8(modal);
    });
}

} // namespace trv
