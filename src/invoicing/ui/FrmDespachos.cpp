/*
 * Shows and edits customs dispatches in two modal windows, one for the fields of a single dispatch
 * and one that lists dispatches to pick from. The edit window works on m_d: a Prepara call fills
 * it, Mostrar puts it into the fields, Leer takes them back and Aceptar saves. Its m_idTmpComp
 * decides where the save goes, 0 for a stored dispatch and another value for the import data of a
 * work voucher. The list keeps its rows in m_filas, in grid order, and opens the edit window
 * itself for adding and editing.
 */
#include "invoicing/ui/FrmDespachos.h"

#include "core/text/Formatos.h"
#include "core/ui/EditFecha.h"

#include "articles/ArticulosStock.h"
#include "core/data/Divisas.h"
#include "core/messages/AppMessage.h"
#include "core/messages/Mensajes.h"
#include "core/ui/FiltroTeclas.h"
#include "core/ui/Pantalla.h"
#include "core/ui/PrendeModal.h"
#include "vouchers/ui/ConEnterMueveFoco.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace trv {

namespace {

// A function-local static, built on first use and alive until the program ends. It starts as an
// empty std::function, and calling that would throw, which is why the button tests it first.
BuscarEmpresaDespacho& Buscador()
{
    static BuscarEmpresaDespacho b;
    return b;
}

// Entry 0 is blank and carries an invalid QVariant; Elegir and IdElegido depend on it being first.
// The others carry the item's Id, or its Codigo with porCodigo, and Elegir must be given that same
// kind of value.
QComboBox* Combo(QWidget* parent, const QString& nombre, const std::vector<TItemLista>& items, bool porCodigo = false)
{
    auto* c = new QComboBox(parent);
    c->setObjectName(nombre);
    c->addItem(QString(), QVariant());
    for (const TItemLista& i : items)
        c->addItem(i.Nombre, porCodigo ? QVariant(i.Codigo) : QVariant(i.Id));
    return c;
}

// A value that is not in the list ends on the blank entry: findData gives -1, which becomes index
// 0.
void Elegir(QComboBox* c, const QVariant& v)
{
    const int i = c->findData(v);
    c->setCurrentIndex(i < 0 ? 0 : i);
}

// The blank entry's invalid QVariant converts to 0, so 0 means nothing chosen. It suits the combos
// filled by id; the currency combo carries codes and is read as text.
qint64 IdElegido(const QComboBox* c) { return c->currentData().toLongLong(); }

// Keeps what is typed in upper case.
} // namespace

void SetBuscarProveedorDespacho(BuscarEmpresaDespacho buscar) { Buscador() = std::move(buscar); }

// ---- Edit window ----------------------------------------------------------------

TFrmDespachosABM::TFrmDespachosABM(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmDespachosABM"));
    setWindowTitle(QStringLiteral("ABM de Despachos"));
    GrpBxDatos = new QGroupBox(QStringLiteral("Datos de Despacho"), this);
    EdtDespacho = new QLineEdit(GrpBxDatos);
    EdtDespacho->setObjectName(QStringLiteral("EdtDespacho"));
    EdtDespacho->setMaxLength(50);
    EnMayusculas(EdtDespacho);
    DTPckFOficializacion = new TEditFecha(GrpBxDatos);
    DTPckFOficializacion->setObjectName(QStringLiteral("DTPckFOficializacion"));
    DTPckFOficializacion->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    DTPckFOficializacion->setCalendarPopup(true);
    CmbVia = new QComboBox(GrpBxDatos);
    CmbVia->setObjectName(QStringLiteral("CmbVia"));
    // Editable, so a route outside the four offered can be typed, and a stored one shows as it is.
    CmbVia->setEditable(true);
    QStringList vias{QStringLiteral("AVION"), QStringLiteral("BARCO"), QStringLiteral("CAMIÓN"),
                     QStringLiteral("FERROCARRIL")};
    vias.sort();
    CmbVia->addItems(vias);
    CmbAduana = Combo(GrpBxDatos, QStringLiteral("CmbAduana"), EmpresasDeClase('U'));
    // Filled by code and not by id, because m_d.Divisa is a single character and the rate is
    // looked up by it.
    CmbDivisa = Combo(GrpBxDatos, QStringLiteral("CmbDivisa"), DivisasDespacho(), true);
    EdtCotizacion = new QDoubleSpinBox(GrpBxDatos);
    EdtCotizacion->setObjectName(QStringLiteral("EdtCotizacion"));
    EdtCotizacion->setDecimals(4);
    EdtCotizacion->setRange(0, 1e9);
    CmbOrigen = Combo(GrpBxDatos, QStringLiteral("CmbOrigen"), PaisesDespacho());
    CmbProveedor = Combo(GrpBxDatos, QStringLiteral("CmbProveedor"), EmpresasDeClase('P'));
    BtnBuscarProveedor = new QToolButton(GrpBxDatos);
    BtnBuscarProveedor->setObjectName(QStringLiteral("BtnBuscarProveedor"));
    BtnBuscarProveedor->setText(QStringLiteral("..."));
    CmbDespachante = Combo(GrpBxDatos, QStringLiteral("CmbDespachante"), EmpresasDeClase('H'));

    auto* form = new QFormLayout(GrpBxDatos);
    form->addRow(QStringLiteral("Despacho :"), EdtDespacho);
    form->addRow(QStringLiteral("Oficialización :"), DTPckFOficializacion);
    form->addRow(QStringLiteral("Via :"), CmbVia);
    form->addRow(QStringLiteral("Aduana :"), CmbAduana);
    auto* divisa = new QHBoxLayout();
    divisa->addWidget(CmbDivisa);
    divisa->addWidget(EdtCotizacion);
    form->addRow(QStringLiteral("Divisa / Cotización :"), divisa);
    form->addRow(QStringLiteral("Orígen :"), CmbOrigen);
    auto* prov = new QHBoxLayout();
    prov->addWidget(CmbProveedor, 1);
    prov->addWidget(BtnBuscarProveedor);
    form->addRow(QStringLiteral("Proveedor :"), prov);
    form->addRow(QStringLiteral("Despachante :"), CmbDespachante);

    BtnAceptar = new QPushButton(QStringLiteral("&Aceptar [F2]"), this);
    BtnAceptar->setObjectName(QStringLiteral("BtnAceptar"));
    BtnBorrar = new QPushButton(QStringLiteral("&Borrar"), this);
    BtnBorrar->setObjectName(QStringLiteral("BtnBorrar"));
    BtnCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    BtnCancelar->setObjectName(QStringLiteral("BtnCancelar"));
    auto* botones = new QHBoxLayout();
    botones->addStretch(1);
    botones->addWidget(BtnAceptar);
    botones->addWidget(BtnBorrar);
    botones->addWidget(BtnCancelar);
    auto* raiz = new QVBoxLayout(this);
    raiz->addWidget(GrpBxDatos);
    raiz->addLayout(botones);

    connect(BtnAceptar, &QPushButton::clicked, this, [this] { Aceptar(); });
    connect(BtnBorrar, &QPushButton::clicked, this, [this] { Borrar(); });
    connect(BtnCancelar, &QPushButton::clicked, this, &QDialog::reject);
    // A currency chosen while the rate is 0 brings its current rate.
    connect(CmbDivisa, &QComboBox::currentIndexChanged, this, [this] {
        const QString codigo = CmbDivisa->currentData().toString();
        // A rate other than 0 stands, whether typed, loaded or brought by an earlier choice. The
        // blank entry gives an empty code, which has to be ruled out before at(0).
        if (EdtCotizacion->value() == 0 && !codigo.isEmpty())
            EdtCotizacion->setValue(GetDivisaValor(codigo.at(0).toLatin1()));
    });
    connect(BtnBuscarProveedor, &QToolButton::clicked, this, [this] {
        if (!Buscador())
            return;
        const qint64 id = Buscador()();
        if (id != 0)
            Elegir(CmbProveedor, QVariant(id));
    });
}

bool TFrmDespachosABM::PreparaFrm(qint32 IdDespacho)
{
    if (IdDespacho == 0) {
        m_d = NuevoDespacho();
    } else if (!GetRDespacho(IdDespacho, m_d)) {
        return false;
    }
    // 0 sends Aceptar to the stored dispatch and leaves F2 to QDialog.
    m_idTmpComp = 0;
    BtnBorrar->setVisible(IdDespacho != 0);
    // Has to come before Mostrar, which chooses the field to focus by whether this one is enabled.
    EdtDespacho->setEnabled(true);
    Mostrar();
    return true;
}

// The import data is read before the window is changed, so a failed read leaves the mode as it
// was. Once m_idTmpComp is set, Aceptar writes to the work voucher and F2 works.
bool TFrmDespachosABM::PreparaFrmFacturador(qint64 IdTmpComp)
{
    if (!LeerDespachoDeTrabajo(IdTmpComp, m_d))
        return false;
    m_idTmpComp = IdTmpComp;
    setWindowTitle(QStringLiteral("Detalle del Despacho : ") + NumeroComprobanteDeTrabajo(IdTmpComp));
    BtnBorrar->setVisible(false);
    EdtDespacho->setEnabled(false);
    CmbAduana->setEnabled(false);
    Mostrar();
    return true;
}

void TFrmDespachosABM::Mostrar()
{
    EdtDespacho->setText(m_d.Despacho.str());
    DTPckFOficializacion->setDate(ToQDate(m_d.FOficializacion));
    CmbVia->setCurrentText(m_d.Via.str());
    Elegir(CmbAduana, QVariant(qint64(m_d.IdAduana)));
    EdtCotizacion->setValue(m_d.Cotizacion);
    {
        // Without the blocker, selecting the stored currency would run the currency handler, and a
        // dispatch saved with rate 0 would come up with the current rate instead of its own.
        const QSignalBlocker sinTasa(CmbDivisa);
        // A Divisa of 0 or a space counts as no currency and selects the blank entry.
        Elegir(CmbDivisa, m_d.Divisa > ' ' ? QVariant(QString(QLatin1Char(m_d.Divisa))) : QVariant());
    }
    Elegir(CmbOrigen, QVariant(qint64(m_d.IdOrigen)));
    Elegir(CmbProveedor, QVariant(qint64(m_d.IdProveedor)));
    Elegir(CmbDespachante, QVariant(qint64(m_d.IdDespachante)));
    // A disabled field cannot take the focus, so the voucher mode starts on the date.
    if (EdtDespacho->isEnabled())
        EdtDespacho->setFocus();
    else
        DTPckFOficializacion->setFocus();
}

void TFrmDespachosABM::keyPressEvent(QKeyEvent* e)
{
    // F2 accepts only the voucher's import data.
    if (m_idTmpComp != 0 && e->key() == Qt::Key_F2 && !(e->modifiers() & ~Qt::KeypadModifier)) {
        Aceptar();
        return;
    }
    QDialog::keyPressEvent(e);
}

// QDialog::reject would end with 0, not mrCancel. Esc arrives here too.
void TFrmDespachosABM::reject() { done(mrCancel); }

// The reverse of Mostrar. Parts of m_d that have no field, such as IdDespacho, keep the values
// they were loaded with.
void TFrmDespachosABM::Leer()
{
    m_d.Despacho = EdtDespacho->text().toUpper();
    m_d.FOficializacion = ToTDateTime(DTPckFOficializacion->date());
    m_d.Via = CmbVia->currentText();
    m_d.IdAduana = qint32(IdElegido(CmbAduana));
    const QString divisa = CmbDivisa->currentData().toString();
    // Blank gives char 0, which Mostrar shows as no currency; otherwise the first character of the
    // code is kept.
    m_d.Divisa = divisa.isEmpty() ? char(0) : divisa.at(0).toLatin1();
    m_d.Cotizacion = EdtCotizacion->value();
    m_d.IdOrigen = qint16(IdElegido(CmbOrigen));
    m_d.IdProveedor = qint32(IdElegido(CmbProveedor));
    m_d.IdDespachante = qint32(IdElegido(CmbDespachante));
}

// The window closes with OK only after the save went through. When RunGuarded gives false it stays
// open with what was typed.
void TFrmDespachosABM::Aceptar()
{
    Leer();
    const bool hecho = RunGuarded([this] {
        if (m_idTmpComp != 0)
            GuardarDespachoDeTrabajo(m_idTmpComp, m_d);
        else
            GuardarDespacho(m_d);
    });
    if (hecho)
        accept();
}

// The window stays open unless the deletion was carried out. A deletion ends through reject, so
// PrendeFrmDespachosABM_InsertTMP hands back 0 and not the id of the deleted dispatch.
void TFrmDespachosABM::Borrar()
{
    bool borrado = false;
    RunGuarded([this, &borrado] { borrado = BorrarDespacho(m_d, PreguntasAlUsuario()); });
    if (borrado)
        reject();
}

int PrendeFrmDespachosABM_InsertTMP(qint32& IdDespachoInOUT)
{
    // Has to be a named local: it must live until the modal window has closed, and a temporary
    // would end at the semicolon.
    const ConEnterMueveFoco conEnter;
    const qint32 id = IdDespachoInOUT;
    return PrendeModal<TFrmDespachosABM>(
        nullptr, [id](TFrmDespachosABM& f) { return f.PreparaFrm(id); },
        [&](TFrmDespachosABM& f, int r) {
            // Read while the window still exists, from the m_d that was saved; this is how the id
            // of a new dispatch reaches the caller.
            IdDespachoInOUT = r == mrOk ? f.Despacho().IdDespacho : 0;
            return r;
        });
}

int PrendeFrmDespachosABMFacturador(qint64 IdTmpComp)
{
    // Read here just to learn whether the voucher has import data, so that without it no window is
    // created. PreparaFrmFacturador reads it again into the window.
    TRDespacho d;
    if (!LeerDespachoDeTrabajo(IdTmpComp, d))
        return 0;
    const ConEnterMueveFoco conEnter;
    return PrendeModal<TFrmDespachosABM>(
        nullptr, [IdTmpComp](TFrmDespachosABM& f) { return f.PreparaFrmFacturador(IdTmpComp); },
        [](TFrmDespachosABM&, int r) { return r; });
}

// ---- List -------------------------------------------------------------------------

TFrmDespachosMuestra::TFrmDespachosMuestra(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmDespachosMuestra"));
    EdtBuscar = new QLineEdit(this);
    EdtBuscar->setObjectName(QStringLiteral("EdtBuscar"));
    EnMayusculas(EdtBuscar);
    Grilla = new QTableWidget(0, 7, this);
    Grilla->setObjectName(QStringLiteral("Grilla"));
    Grilla->setHorizontalHeaderLabels({QStringLiteral("Despacho"), QStringLiteral("Origen"), QStringLiteral("F.Ofic"),
                                       QStringLiteral("Proveedor"), QStringLiteral("Aduana"), QStringLiteral("StkD"),
                                       QStringLiteral("Activo")});
    Grilla->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grilla->setSelectionMode(QAbstractItemView::SingleSelection);
    Grilla->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grilla->verticalHeader()->hide();
    StatusBar = new QLabel(this);
    StatusBar->setObjectName(QStringLiteral("StatusBar"));
    BtnNuevo = new QPushButton(QStringLiteral("&Nuevo"), this);
    BtnNuevo->setObjectName(QStringLiteral("BtnNuevo"));
    BtnAceptar = new QPushButton(QStringLiteral("&Aceptar [F2]"), this);
    BtnAceptar->setObjectName(QStringLiteral("BtnAceptar"));
    BtnCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    BtnCancelar->setObjectName(QStringLiteral("BtnCancelar"));

    auto* buscar = new QFormLayout();
    buscar->addRow(QStringLiteral("Despacho :"), EdtBuscar);
    auto* botones = new QHBoxLayout();
    botones->addWidget(BtnNuevo);
    botones->addStretch(1);
    botones->addWidget(BtnAceptar);
    botones->addWidget(BtnCancelar);
    auto* raiz = new QVBoxLayout(this);
    raiz->addLayout(buscar);
    raiz->addWidget(Grilla, 1);
    raiz->addLayout(botones);
    raiz->addWidget(StatusBar);

    connect(BtnAceptar, &QPushButton::clicked, this, &QDialog::accept);
    connect(BtnCancelar, &QPushButton::clicked, this, &QDialog::reject);
    connect(EdtBuscar, &QLineEdit::editingFinished, this, [this] {
        const QString t = EdtBuscar->text().trimmed();
        // Leaving the box empty does not reload, so the rows shown stay as they are.
        if (t.isEmpty())
            return;
        RunGuarded([this, t] { Refrescar(t); });
        EdtBuscar->clear();
    });
    connect(BtnNuevo, &QPushButton::clicked, this, [this] { Editar(0); });
    // A double click edits the row and does not choose it; choosing is done with the button or F2.
    connect(Grilla, &QTableWidget::cellDoubleClicked, this, [this](int fila, int) {
        if (fila >= 0 && fila < int(m_filas.size()))
            Editar(m_filas[size_t(fila)].IdDespacho);
    });
    connect(Grilla, &QTableWidget::currentCellChanged, this,
            [this] { StatusBar->setText(QStringLiteral("Despachos mostrados : ") + QString::number(m_filas.size())); });
}

void TFrmDespachosMuestra::PreparaFrm(const QString& Titulo, bool SoloActivos, std::vector<TFilaDespacho> Filas,
                                      qint32 IdDespacho)
{
    setWindowTitle(Titulo.isEmpty() ? QStringLiteral("Despachos disponibles") : Titulo);
    m_soloActivos = SoloActivos;
    m_filas = std::move(Filas);
    // Comes last because Mostrar draws from m_filas, and later searches reuse m_soloActivos.
    Mostrar(IdDespacho);
}

void TFrmDespachosMuestra::reject() { done(mrCancel); }

void TFrmDespachosMuestra::Refrescar(const QString& Contiene)
{
    // Taken before m_filas is replaced, because IdElegido looks the grid's row up in it. A
    // dispatch that is still listed stays current, otherwise the first row becomes current.
    const qint32 actual = IdElegido();
    m_filas = ListaDespachos(Contiene, m_soloActivos);
    Mostrar(actual);
}

// Grid row i is m_filas[i]. IdElegido and the double click rely on that, so letting the grid sort
// itself would make them return the wrong dispatch.
void TFrmDespachosMuestra::Mostrar(qint32 IdDespacho)
{
    Grilla->setRowCount(int(m_filas.size()));
    // -1 for an empty list, otherwise the first row until the wanted id turns up. With ids 12, 15
    // and 18 and 15 wanted, elegida goes from 0 to 1.
    int elegida = m_filas.empty() ? -1 : 0;
    for (int i = 0; i < int(m_filas.size()); ++i) {
        const TFilaDespacho& f = m_filas[size_t(i)];
        const QDate fo = ToQDate(f.FOficializacion);
        const QStringList celdas{
            f.Despacho,        f.Origen, fo.isValid() ? fo.toString(QStringLiteral("dd/MM/yy")) : QString(),
            f.NombreProveedor, f.Aduana, TextoImporte(f.StkD),
            f.Activo};
        for (int c = 0; c < celdas.size(); ++c)
            Grilla->setItem(i, c, new QTableWidgetItem(celdas[c]));
        if (f.IdDespacho == IdDespacho)
            elegida = i;
    }
    if (elegida >= 0)
        Grilla->setCurrentCell(elegida, 0);
    // The currentCellChanged handler writes the same text but does not run when the current cell
    // stays the same, so the count is also set here.
    StatusBar->setText(QStringLiteral("Despachos mostrados : ") + QString::number(m_filas.size()));
}

qint32 TFrmDespachosMuestra::IdElegido() const
{
    const int fila = Grilla->currentRow();
    return fila >= 0 && fila < int(m_filas.size()) ? m_filas[size_t(fila)].IdDespacho : 0;
}

void TFrmDespachosMuestra::Editar(qint32 IdDespacho)
{
    qint32 id = IdDespacho;
    const int r = PrendeFrmDespachosABM_InsertTMP(id);
    // A new dispatch that was not saved leaves nothing to show. An edit reloads the list on any
    // result, since a deletion ends as a cancel too.
    if (IdDespacho == 0 && r != mrOk)
        return;
    const qint32 mostrado = IdDespacho != 0 ? IdDespacho : id;
    TRDespacho d;
    // Narrows the list to the number of the dispatch. A deleted one is not found, and with the box
    // empty the list is then read without a filter.
    if (GetRDespacho(mostrado, d))
        EdtBuscar->setText(d.Despacho.str());
    const QString t = EdtBuscar->text().trimmed();
    RunGuarded([this, t] { Refrescar(t); });
    EdtBuscar->clear();
    // Refrescar keeps the row that was current before; this moves to the dispatch just added or
    // edited.
    Mostrar(mostrado);
}

void TFrmDespachosMuestra::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_F2 && !(e->modifiers() & ~Qt::KeypadModifier)) {
        accept();
        return;
    }
    if (e->key() == Qt::Key_F7 && !(e->modifiers() & ~Qt::KeypadModifier)) {
        // Neither OK nor cancel, so the caller can tell F7 apart; IdDespacho comes back as 0 with
        // it.
        done(12);
        return;
    }
    QDialog::keyPressEvent(e);
}

int PrendeFrmDespachosMuestra(const QString& Titulo, bool XArticulo, qint32 IdArt, qint32& IdDespacho)
{
    // Both conditions count: XArticulo with IdArt 0 does not restrict the list.
    const bool soloActivos = XArticulo && IdArt != 0;
    // Read before the window exists, so an empty list can return without touching IdDespacho.
    std::vector<TFilaDespacho> filas = ListaDespachos(QString(), soloActivos);
    if (filas.empty()) {
        MsgQuerySinResultado(0, QStringLiteral("No se encuentran Despachos disponibles."));
        return 0;
    }
    const qint32 inicial = IdDespacho;
    return PrendeModal<TFrmDespachosMuestra>(
        nullptr, [&](TFrmDespachosMuestra& f) { f.PreparaFrm(Titulo, soloActivos, std::move(filas), inicial); },
        [&](TFrmDespachosMuestra& f, int r) {
            // OK on a list that a search left empty gives 0, as there is no current row.
            IdDespacho = r == mrOk ? f.IdElegido() : 0;
            return r;
        });
}

} // namespace trv
