/*
 * Lets the user list, pick, edit, activate and print article categories, and type a set of them as
 * text. The list window serves both picking and editing, and its one cursor feeds the grid, the
 * editor and the report. The set picker opens the list window to collect codes, and the list
 * window opens the editor for the current row. The entry procedures at the end run these windows
 * and copy the results out through references or the return value.
 */
#include "articles/ui/FrmArticulosRubros.h"

#include "articles/RubrosMarcas.h"
#include "core/data/DataModule.h"
#include "core/data/LecturaValores.h"
#include "core/data/Permisos.h"
#include "core/messages/AppMessage.h"
#include "core/messages/Mensajes.h"
#include "core/ui/GrillaVista.h"
#include "core/ui/PrendeModal.h"
#include "core/ui/ReporteVista.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSqlRecord>

namespace trv {

// ---------------------------------------------------------------------------
// Category list

TFrmArticulosRubrosMuestra::TFrmArticulosRubrosMuestra(bool ModoEdita, bool MultiSelect, bool CalcularArticulos,
                                                       QWidget* parent)
    : TFrmDlgBase(parent), m_edita(ModoEdita), m_calcular(CalcularArticulos)
{
    setObjectName(QStringLiteral("FrmArticulosRubrosMuestra"));
    setWindowTitle(QStringLiteral("Rubros Artículos"));
    auto* busca = new QHBoxLayout;
    EdtBusca = new QLineEdit(this);
    EdtBusca->setObjectName(QStringLiteral("EdtBusca"));
    busca->addWidget(new QLabel(QStringLiteral("Busca"), this));
    busca->addWidget(EdtBusca, 1);
    cuerpo()->addLayout(busca);
    cxGrid = new GrillaVista(this);
    cxGrid->setObjectName(QStringLiteral("cxGrid"));
    cxGrid->SetQuery(&MyQ);
    cxGrid->setSelectionMode(MultiSelect ? QAbstractItemView::MultiSelection : QAbstractItemView::SingleSelection);
    cuerpo()->addWidget(cxGrid, 1);
    auto* edicion = new QHBoxLayout;
    BtnEdita = new QPushButton(QStringLiteral("&Edita"), this);
    BtnActivaEnUso = new QPushButton(QStringLiteral("&Activa Solo en Uso"), this);
    BtnActivaTodos = new QPushButton(QStringLiteral("&Activa Todos"), this);
    BtnMostrarTodos = new QPushButton(QStringLiteral("Mostrar Todos"), this);
    for (QPushButton* b : {BtnEdita, BtnActivaEnUso, BtnActivaTodos, BtnMostrarTodos}) {
        b->setVisible(ModoEdita);
        edicion->addWidget(b);
    }
    cuerpo()->addLayout(edicion);
    BtnImprimir = new QPushButton(QStringLiteral("&Imprimir [F7]"), this);
    BtnImprimir->setObjectName(QStringLiteral("BtnImprimir"));
    botones()->insertWidget(0, BtnImprimir);
    cxBtnAceptar->setText(QStringLiteral("&Aceptar [F2]"));
    cxBtnCancelar->setText(QStringLiteral("&Cancelar"));

    // textEdited fires for typing and not for setText, so each edit by the user reruns the query
    // but filling the box from code does not.
    connect(EdtBusca, &QLineEdit::textEdited, this, [this](const QString& t) { RunGuarded([&] { Buscar(t); }); });
    connect(BtnMostrarTodos, &QPushButton::clicked, this, [this] { RunGuarded([this] { MostrarTodos(); }); });
    connect(BtnEdita, &QPushButton::clicked, this, [this] { RunGuarded([this] { Edita(); }); });
    connect(cxGrid, &GrillaVista::FilaDobleClick, this, [this] {
        if (m_edita)
            RunGuarded([this] { Edita(); });
    });
    connect(BtnActivaEnUso, &QPushButton::clicked, this, [this] { RunGuarded([this] { ActivaEnUso(); }); });
    connect(BtnActivaTodos, &QPushButton::clicked, this, [this] { RunGuarded([this] { ActivaTodos(); }); });
    connect(BtnImprimir, &QPushButton::clicked, this, [this] { RunGuarded([this] { Imprimir(); }); });

    // Edit mode lists inactive categories too; pick mode shows active ones, with the quantity
    // column on request.
    if (ModoEdita)
        Abrir(false, false);
    else
        Abrir(true, CalcularArticulos);
    // Connected once the grid has its model, because giving the view another model would replace
    // the selection model and lose this connection. The handler keeps click order, which Qt's
    // selection does not promise: rows still selected hold their place in m_orden and new ones go
    // last. With m_orden at 4, 1, 3, deselecting 1 leaves 4, 3, and then selecting 0 gives 4, 3,
    // 0.
    connect(cxGrid->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        QList<int> ahora;
        for (const QModelIndex& i : cxGrid->selectionModel()->selectedRows())
            ahora << i.row();
        QList<int> r;
        for (int f : m_orden)
            if (ahora.contains(f))
                r << f;
        for (int f : ahora)
            if (!r.contains(f))
                r << f;
        m_orden = r;
    });
}

// Runs the list query anew. The cursor is closed before its SQL is replaced, and the columns are
// rebuilt because Cantidad is shown only when conCantidad asks for it.
void TFrmArticulosRubrosMuestra::Abrir(bool soloActivos, bool conCantidad, const QString& busca)
{
    MyQ.close();
    MyQ.setSql(SqlRubrosMuestra(soloActivos, conCantidad, busca));
    MyQ.open(Conexion().MyConnection);
    // Kept for Imprimir, so that the report is built for the query now open.
    m_conCantidad = conCantidad;
    QList<ColumnaGrilla> cols{ColumnaGrilla(QStringLiteral("CodRubro"), QStringLiteral("Rubro")),
                              ColumnaGrilla(QStringLiteral("Nombre"), QStringLiteral("Nombre"))};
    if (conCantidad)
        cols << ColumnaGrilla(QStringLiteral("Cantidad"), QStringLiteral("Cantidad"));
    cxGrid->SetColumnasLista(cols, QStringLiteral("Nombre"));
    cxGrid->Recargar();
    // Several rows are chosen by clicking them: none is chosen at start.
    if (cxGrid->selectionMode() == QAbstractItemView::MultiSelection)
        cxGrid->clearSelection();
    // Row numbers from the previous result mean nothing in the new one. This comes last because
    // reloading and clearing can themselves fire selectionChanged and change the list.
    m_orden.clear();
}

// The current row stands in for a missing choice only in single selection; in multiple selection
// no clicks give an empty list. With m_orden at 4, 1 the code of row 4 comes first. Rows past the
// end of the cursor are skipped.
QList<quint16> TFrmArticulosRubrosMuestra::Elegidos() const
{
    if (m_orden.isEmpty() && cxGrid->selectionMode() != QAbstractItemView::MultiSelection && MyQ.current())
        return {CodigoActual()};
    QList<quint16> r;
    for (int f : m_orden)
        if (f >= 0 && f < MyQ.recordCount())
            r << quint16(VariantAEntero(MyQ.record(f).value(QStringLiteral("CodRubro"))));
    return r;
}

quint16 TFrmArticulosRubrosMuestra::CodigoActual() const
{
    const QSqlRecord* r = MyQ.current();
    return r ? quint16(VariantAEntero(r->value(QStringLiteral("CodRubro")))) : 0;
}

void TFrmArticulosRubrosMuestra::Buscar(const QString& texto) { Abrir(!m_todos, true, texto); }

// m_todos is true while this button has narrowed the list to active categories. The flag and the
// caption change only after Abrir returns, so an exception from the query leaves both as they
// were. After each click the caption names the list the next click brings.
void TFrmArticulosRubrosMuestra::MostrarTodos()
{
    if (!m_todos) {
        Abrir(true, false);
        m_todos = true;
        BtnMostrarTodos->setText(QStringLiteral("Mostrar Todos"));
    } else {
        Abrir(false, false);
        m_todos = false;
        BtnMostrarTodos->setText(QStringLiteral("&Mostrar Activos"));
    }
}

void TFrmArticulosRubrosMuestra::Edita()
{
    // Taken before the editor opens, since the refresh may move the cursor. It restores the row
    // position, not the category, and is ignored when that row no longer exists.
    const int fila = MyQ.recNo();
    if (PrendeFrmArticulosRubrosABM(QString::number(CodigoActual())) == mrOk) {
        MyQ.refresh();
        cxGrid->Recargar();
        if (fila >= 0 && MyQ.setRecNo(fila))
            cxGrid->setCurrentIndex(cxGrid->Modelo()->index(fila, 0));
    }
}

void TFrmArticulosRubrosMuestra::ActivaEnUso()
{
    ActivarRubrosEnUso();
    MyQ.refresh();
    cxGrid->Recargar();
}

// Nothing is written until the user confirms; the cursor is then refreshed before the grid, which
// shows what MyQ holds.
void TFrmArticulosRubrosMuestra::ActivaTodos()
{
    if (!MsgConfirma(kMsjActivarTodosLosRubros))
        return;
    ActivarTodosLosRubros();
    MyQ.refresh();
    cxGrid->Recargar();
}

void TFrmArticulosRubrosMuestra::Imprimir()
{
    ReporteQr QR;
    // The report is given the same cursor the grid uses, so it is moved to the first record and
    // its position is put back afterwards. A negative number becomes 0.
    const int fila = MyQ.recNo();
    MyQ.first();
    ArmarReporteRubros(QR, &MyQ, m_conCantidad);
    PrevisualizarQR(QR, this);
    MyQ.setRecNo(qMax(0, fila));
}

bool TFrmArticulosRubrosMuestra::TeclaDialogo(QKeyEvent* key)
{
    if (key->key() == Qt::Key_F7) {
        RunGuarded([this] { Imprimir(); });
        return true;
    }
    return TFrmDlgBase::TeclaDialogo(key);
}

// ---------------------------------------------------------------------------
// Category editor

TFrmArticulosRubrosABM::TFrmArticulosRubrosABM(QWidget* parent) : TFrmDlgBase(parent)
{
    setObjectName(QStringLiteral("FrmArticulosRubrosABM"));
    setWindowTitle(QStringLiteral("ABM Rubros De Artículos"));
    auto* f = new QFormLayout;
    LblCodigo = new QLabel(this);
    LblCodigo->setObjectName(QStringLiteral("LblCodigo"));
    EdtNombre = new QLineEdit(this);
    EdtNombre->setObjectName(QStringLiteral("EdtNombre"));
    EdtNombre->setMaxLength(40);
    ChkActivo = new QCheckBox(QStringLiteral("Activo"), this);
    ChkActivo->setObjectName(QStringLiteral("ChkActivo"));
    f->addRow(QStringLiteral("Rubro :"), LblCodigo);
    f->addRow(QStringLiteral("Descripción"), EdtNombre);
    f->addRow(ChkActivo);
    cuerpo()->addLayout(f);
    cxBtnAceptar->setText(QStringLiteral("&Aceptar [F2]"));
    cxBtnCancelar->setText(QStringLiteral("&Cancelar"));
}

// The loaded values are also kept as a baseline that Aceptable compares with the edits. An
// exception from the load leaves before any field is filled.
bool TFrmArticulosRubrosABM::Preparar(quint16 CodRubro)
{
    TRRubro r;
    GetRRubro(CodRubro, r);
    m_cod = CodRubro;
    m_nombre = r.Nombre.str();
    m_activo = r.Activo;
    LblCodigo->setText(QString::number(CodRubro));
    EdtNombre->setText(m_nombre);
    ChkActivo->setChecked(m_activo);
    return true;
}

// Unchanged data is accepted without a write. Otherwise the edits go into a new record, and the
// outcome of the guarded update decides whether the editor may close.
bool TFrmArticulosRubrosABM::Aceptable()
{
    if (EdtNombre->text() == m_nombre && ChkActivo->isChecked() == m_activo)
        return true;
    return RunGuarded([this] {
        TRRubro r;
        r.CodRubro = m_cod;
        r.Nombre = EdtNombre->text();
        r.Activo = ChkActivo->isChecked();
        UpdateRRubro(r);
    });
}

// ---------------------------------------------------------------------------
// Category-set picker

TFrmRubrosArticulos::TFrmRubrosArticulos(QWidget* parent) : TFrmDlgBase(parent)
{
    setObjectName(QStringLiteral("FrmRubrosArticulos"));
    setWindowTitle(QStringLiteral("Rubros"));
    auto* f = new QFormLayout;
    EdtRubros = new QLineEdit(this);
    EdtRubros->setObjectName(QStringLiteral("EdtRubros"));
    EdtRubros->setToolTip(QStringLiteral("Ingrese Como ejemplo 1-10,5,7-2000 "));
    EdtRubros->setMaxLength(255);
    // Only digits, "," and "-" can be typed.
    EdtRubros->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9,\\-]*")), EdtRubros));
    f->addRow(QStringLiteral("Seleccione los Rubros entre 0-2047"), EdtRubros);
    CmbConjuntos = new QComboBox(this);
    CmbConjuntos->setObjectName(QStringLiteral("CmbConjuntos"));
    f->addRow(CmbConjuntos);
    BtnRubros = new QPushButton(QStringLiteral("&Rubros"), this);
    BtnRubros->setObjectName(QStringLiteral("BtnRubros"));
    f->addRow(BtnRubros);
    cuerpo()->addLayout(f);
    cxBtnAceptar->setText(QStringLiteral("&Aceptar [F2]"));
    cxBtnCancelar->setText(QStringLiteral("&Cancelar"));

    EdtRubros->setText(GetRubrosPermitidos());
    {
        // m_textosConjuntos is filled in step with the combo items, so an item's index also finds
        // its set text. The index -1 leaves no set preselected.
        const QSignalBlocker b(CmbConjuntos);
        for (const TConjuntoRubros& c : GetConjuntosRubros()) {
            CmbConjuntos->addItem(c.Texto);
            m_textosConjuntos << c.ConjuntoRubros;
        }
        CmbConjuntos->setCurrentIndex(-1);
    }
    connect(CmbConjuntos, &QComboBox::activated, this, [this](int i) { ElegirConjunto(i); });
    connect(BtnRubros, &QPushButton::clicked, this, [this] { RunGuarded([this] { ElegirRubros(); }); });
    connect(EdtRubros, &QLineEdit::returnPressed, this, [this] { IntentaAceptar(); });
}

void TFrmRubrosArticulos::ElegirConjunto(int indice)
{
    if (indice < 0 || indice >= m_textosConjuntos.size())
        return;
    EdtRubros->setText(CombinarConjuntoRubros(EdtRubros->text(), m_textosConjuntos[indice]));
}

// m_elegidos goes in by reference and comes back longer: after accepting 5 and 7, a second visit
// that picks 9 gives 5,7,9. The result overwrites the box, typed text included. Cancelling empties
// m_elegidos, so the box is left alone but the collected codes are forgotten.
void TFrmRubrosArticulos::ElegirRubros()
{
    PrendeFrmArticulosRubrosMuestra(true, false, m_elegidos);
    if (!m_elegidos.isEmpty())
        EdtRubros->setText(m_elegidos);
}

// A result of 2 ends the dialog after an error, and 0 puts a replacement text in the box for
// another try. Anything else stores both texts for PrendeFrmRubrosArticulos to read.
bool TFrmRubrosArticulos::Aceptable()
{
    const TAceptarRubros r = AceptarConjuntoRubros(EdtRubros->text());
    if (r.Resultado == 2) {
        MsjError(r.Mensaje.Texto);
        // Closing is queued so that done runs after this check has returned false to its caller,
        // not in the middle of it.
        QMetaObject::invokeMethod(
            this, [this] { done(2); }, Qt::QueuedConnection);
        return false;
    }
    if (r.Resultado == 0) {
        MsjInfo(r.Mensaje.Texto);
        EdtRubros->setText(r.TextoEdit);
        EdtRubros->setFocus();
        return false;
    }
    RubrosStr = r.RubrosStr;
    WhereInRubros = r.WhereInRubros;
    return true;
}

// ---------------------------------------------------------------------------
// Entry procedures

quint8 PrendeFrmArticulosRubrosMuestra(bool MultiSelect, bool CalcularArticulos, QString& RubrosStr)
{
    return PrendeModal<TFrmArticulosRubrosMuestra>(
        nullptr, SinPreparar,
        [&](TFrmArticulosRubrosMuestra& f, int modal) {
            // The codes are added to what RubrosStr held on entry; any other modal result wipes
            // that earlier text as well.
            if (modal == mrOk)
                RubrosStr = AgregarCodigosRubros(RubrosStr, f.Elegidos());
            else
                RubrosStr.clear();
            return quint8(modal);
        },
        false, MultiSelect, CalcularArticulos);
}

quint16 PrendeFrmArticulosRubrosEdita()
{
    // The trailing arguments go to the form's constructor: edit mode, single selection, no
    // quantities.
    return PrendeModal<TFrmArticulosRubrosMuestra>(
        nullptr, SinPreparar,
        [](TFrmArticulosRubrosMuestra& f, int modal) { return modal == mrOk ? f.CodigoActual() : quint16(0); }, true,
        false, false);
}

quint8 PrendeFrmArticulosRubrosABM(const QString& CodRubro)
{
    if (CodRubro.trimmed().isEmpty())
        return 0;
    return PrendeModal<TFrmArticulosRubrosABM>(
        nullptr, [&](TFrmArticulosRubrosABM& f) { return f.Preparar(quint16(CodRubro.trimmed().toUInt())); },
        [](TFrmArticulosRubrosABM&, int modal) { return quint8(modal); });
}

quint8 PrendeFrmRubrosArticulos(QString& WhereInRubros, QString& RubrosStr)
{
    // Emptied before the dialog opens, so cancelling never hands back the caller's earlier values.
    WhereInRubros.clear();
    RubrosStr.clear();
    return PrendeModal<TFrmRubrosArticulos>(nullptr, SinPreparar, [&](TFrmRubrosArticulos& f, int modal) {
        if (modal == mrOk) {
            RubrosStr = f.RubrosStr;
            WhereInRubros = f.WhereInRubros;
        }
        return quint8(modal);
    });
}

} // namespace trv
