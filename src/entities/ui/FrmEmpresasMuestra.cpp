/*
 * A modal window that searches companies by one of several fields and lists the matches, with the
 * details of the current row beside them. Text from a search edit goes through Buscar to m_modelo,
 * Refrescar reloads the grid from the model's query, and each row change moves that query's cursor
 * and reopens the detail record. The class, zone and salesman filters are set in the model and
 * take effect through the next search. Keys reach the same actions as the buttons through one
 * event filter. PrendeFrmEmpresasMuestra runs the window, keeps it to one instance and loads the
 * company chosen.
 */
#include "entities/ui/FrmEmpresasMuestra.h"

#include "core/data/LecturaValores.h"
#include "core/data/Permisos.h"
#include "core/messages/AppMessage.h"
#include "core/messages/Disponibilidad.h"
#include "core/messages/Mensajes.h"
#include "core/settings/IniSistema.h"
#include "core/text/Conjuntos.h"
#include "core/ui/FiltroTeclas.h"
#include "core/ui/GrillaVista.h"
#include "core/ui/InputDlgs.h"
#include "core/ui/ReporteVista.h"
#include "entities/Empresas.h"
#include "entities/EmpresasAltaRapida.h"
#include "entities/ui/FrmClaseEmpresa.h"
#include "entities/ui/FrmEmpresasAltaRapida.h"
#include "entities/ui/FrmZonasABM.h"

#include <QApplication>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace trv {

// The preview is held in a replaceable function, and Imprimir tests it first, so an empty one
// skips the preview. The report is a local of Imprimir: a replacement must not keep the reference
// after it returns.
std::function<void(ReporteQr&, QWidget*)> PrevisualizarListadoEmpresas = [](ReporteQr& qr, QWidget* parent) {
    PrevisualizarQR(qr, parent);
};

namespace {

// The single-instance marker.
TFrmEmpresasMuestra* FrmEmpresasMuestra = nullptr;
// The window whose company master (F5) is open: while it waits, the
// master's own searches (its pickers, "&Buscar [F3]") open one window more.
TFrmEmpresasMuestra* MuestraEnMaestro = nullptr;

const QString kAyuda = QStringLiteral(" F3: Busca por Código | F4: Busca por descripción | F5: ABM de la Empresa");

QLineEdit* Edit(QWidget* parent, const QString& nombre)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(nombre);
    return e;
}

QPushButton* Boton(QWidget* parent, const QString& nombre, const QString& texto)
{
    auto* b = new QPushButton(texto, parent);
    b->setObjectName(nombre);
    // Push buttons inside a QDialog are auto-default unless told otherwise, and Enter could then
    // press one of them. Here Enter means search or accept, as Tecla decides.
    b->setAutoDefault(false);
    return b;
}

} // namespace

// m_modelo is built in the initializer list because the body already takes the group title and the
// grid's query from it.
TFrmEmpresasMuestra::TFrmEmpresasMuestra(TEmpresasOrdenadasX Orden, bool PuedeCambiarClase,
                                         const SetOfClasesEmpresas& Clases, QWidget* parent)
    : QDialog(parent), m_modelo(Orden, Clases, PuedeCambiarClase)
{
    setObjectName(QStringLiteral("FrmEmpresasMuestra"));
    setWindowTitle(QStringLiteral("Muestra Empresas"));
    auto* raiz = new QVBoxLayout(this);

    auto* busqueda = new QFormLayout;
    EdtCodigo = Edit(this, QStringLiteral("EdtCodigo"));
    EdtNombre = Edit(this, QStringLiteral("EdtNombre"));
    EdtCuit = Edit(this, QStringLiteral("EdtCuit"));
    EdtDireccion = Edit(this, QStringLiteral("EdtDireccion"));
    EdtLocalidad = Edit(this, QStringLiteral("EdtLocalidad"));
    EdtProvincia = Edit(this, QStringLiteral("EdtProvincia"));
    busqueda->addRow(QStringLiteral("Código :"), EdtCodigo);
    busqueda->addRow(QStringLiteral("Nombre :"), EdtNombre);
    busqueda->addRow(QStringLiteral("CUIT/ DNI:"), EdtCuit);
    busqueda->addRow(QStringLiteral("Dirección :"), EdtDireccion);
    busqueda->addRow(QStringLiteral("Localidad :"), EdtLocalidad);
    busqueda->addRow(QStringLiteral("Provincia :"), EdtProvincia);
    raiz->addLayout(busqueda);
    // The code is put in upper case on every installation; the other search edits only when the
    // general setting asks for it.
    EnMayusculas(EdtCodigo);
    if (TodosLosCamposEnMayuscula())
        for (QLineEdit* e : {EdtNombre, EdtCuit, EdtDireccion, EdtLocalidad, EdtProvincia})
            EnMayusculas(e);

    GrpLista = new QGroupBox(m_modelo.TituloGrupo(), this);
    GrpLista->setObjectName(QStringLiteral("GrpLista"));
    auto* lista = new QHBoxLayout(GrpLista);
    cxGrid = new GrillaVista(GrpLista);
    cxGrid->setObjectName(QStringLiteral("cxGrid"));
    cxGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    cxGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    cxGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The grid shows the model's own query object, so the grid's current row and the query's
    // cursor must be kept in step; MoverFila does that.
    cxGrid->SetQuery(&m_modelo.MyQMuestraEmpresas);
    lista->addWidget(cxGrid, 1);
    auto* info = new QGroupBox(QStringLiteral("Info.Detallada"), GrpLista);
    auto* infoL = new QVBoxLayout(info);
    LblDetalle = new QLabel(info);
    LblDetalle->setObjectName(QStringLiteral("LblDetalle"));
    // Company data is shown as it is: with the label's automatic format, a name containing markup
    // characters could be taken for rich text.
    LblDetalle->setTextFormat(Qt::PlainText);
    infoL->addWidget(LblDetalle);
    lista->addWidget(info);
    raiz->addWidget(GrpLista, 1);

    auto* botones = new QHBoxLayout;
    BtnAltaRapida = Boton(this, QStringLiteral("BtnAltaRapida"), QStringLiteral("Alta Rápida[F10]"));
    BtnImprimir = Boton(this, QStringLiteral("BtnImprimir"), QStringLiteral("&Imprimir [F7]"));
    BtnCambiarClase = Boton(this, QStringLiteral("BtnCambiarClase"), QStringLiteral("Ca&mbiar Clase [F8]"));
    BtnZonas = Boton(this, QStringLiteral("BtnZonas"), QStringLiteral("Filtrar por Zonas"));
    BtnMapa = Boton(this, QStringLiteral("BtnMapa"), QStringLiteral("Google Maps"));
    BtnVendedor = Boton(this, QStringLiteral("BtnVendedor"), QStringLiteral("Filtra por Vendedor"));
    BtnCancelar = Boton(this, QStringLiteral("BtnCancelar"), QStringLiteral("&Cancelar"));
    BtnAceptar = Boton(this, QStringLiteral("BtnAceptar"), QStringLiteral("&Aceptar [F2]"));
    for (QPushButton* b :
         {BtnAltaRapida, BtnImprimir, BtnCambiarClase, BtnZonas, BtnMapa, BtnVendedor, BtnCancelar, BtnAceptar})
        botones->addWidget(b);
    raiz->addLayout(botones);
    auto* estado = new QHBoxLayout;
    LblAyuda = new QLabel(kAyuda, this);
    LblAyuda->setObjectName(QStringLiteral("LblAyuda"));
    LblCantidad = new QLabel(this);
    LblCantidad->setObjectName(QStringLiteral("LblCantidad"));
    estado->addWidget(LblAyuda, 1);
    estado->addWidget(LblCantidad);
    raiz->addLayout(estado);

    BtnCambiarClase->setEnabled(PuedeCambiarClase);
    // Stays disabled until a search brings rows. F2, Enter and double click do not pass through
    // the button, so Aceptar checks again by itself.
    BtnAceptar->setEnabled(false);

    connect(BtnAltaRapida, &QPushButton::clicked, this, [this] { AltaRapida(); });
    connect(BtnImprimir, &QPushButton::clicked, this, [this] { Imprimir(); });
    connect(BtnCambiarClase, &QPushButton::clicked, this, [this] { CambiarClase(); });
    connect(BtnZonas, &QPushButton::clicked, this, [this] { FiltrarZonas(); });
    connect(BtnMapa, &QPushButton::clicked, this, [this] { Mapa(); });
    connect(BtnVendedor, &QPushButton::clicked, this, [this] { FiltrarVendedor(); });
    connect(BtnCancelar, &QPushButton::clicked, this, [this] { done(2); });
    connect(BtnAceptar, &QPushButton::clicked, this, [this] { Aceptar(); });
    connect(cxGrid, &QAbstractItemView::doubleClicked, this, [this] { Aceptar(); });

    // The filter goes on the dialog and on each descendant existing now, the grid's viewport
    // included. This must stay after the controls are created: a widget added later would not be
    // covered.
    installEventFilter(this);
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
    resize(900, 560);
}

TFrmEmpresasMuestra::~TFrmEmpresasMuestra() = default;

// Tells the model which field an edit stands for. Anything not matched above the last line,
// EdtCodigo included, counts as the code.
TEditBusqueda TFrmEmpresasMuestra::EditDe(QLineEdit* e) const
{
    if (e == EdtNombre)
        return TEditBusqueda::Nombre;
    if (e == EdtCuit)
        return TEditBusqueda::Cuit;
    if (e == EdtDireccion)
        return TEditBusqueda::Direccion;
    if (e == EdtLocalidad)
        return TEditBusqueda::Localidad;
    if (e == EdtProvincia)
        return TEditBusqueda::Provincia;
    return TEditBusqueda::Codigo;
}

// Runs the search for one edit. Code and name exclude each other, so the one not searched is
// emptied; the other edits keep their text. Focus passes to the grid only when there are rows, so
// after a fruitless search the user can go on correcting the text.
void TFrmEmpresasMuestra::Buscar(QLineEdit* Edit)
{
    const TEditBusqueda ed = EditDe(Edit);
    if (ed == TEditBusqueda::Codigo)
        EdtNombre->clear();
    else if (ed == TEditBusqueda::Nombre)
        EdtCodigo->clear();
    // Marks the text as already searched, so that F5 does not repeat the search before opening the
    // master.
    Edit->setModified(false);
    RunGuarded([&] {
        const int n = m_modelo.Buscar(ed, Edit->text());
        Refrescar();
        if (n > 0)
            cxGrid->setFocus();
    });
}

// Brings the controls in line with the query after a search: columns, rows, count, title, Aceptar
// and detail.
void TFrmEmpresasMuestra::Refrescar()
{
    cxGrid->SetColumnasLista({ColumnaGrilla(QStringLiteral("Codigo"), QStringLiteral("Código")),
                              ColumnaGrilla(QStringLiteral("Nombre"), QStringLiteral("Razón Social")),
                              ColumnaGrilla(QStringLiteral("Cuit"), QStringLiteral("Cuit")),
                              ColumnaGrilla(QStringLiteral("Telefono"), QStringLiteral("Telefono")),
                              ColumnaGrilla(QStringLiteral("Clase"), QStringLiteral("Clase"))},
                             QStringLiteral("Nombre"));
    cxGrid->Recargar();
    // A view gets a new selection model when its model is set again. Comparing with the one
    // remembered avoids connecting twice, which would open the detail twice per move. The
    // connection comes before row 0 is made current, so that this move already reaches MoverFila.
    if (cxGrid->selectionModel() && cxGrid->selectionModel() != m_seleccion) {
        m_seleccion = cxGrid->selectionModel();
        connect(m_seleccion, &QItemSelectionModel::currentRowChanged, this,
                [this](const QModelIndex& i) { MoverFila(i.row()); });
    }
    const int n = m_modelo.MyQMuestraEmpresas.recordCount();
    if (n > 0)
        cxGrid->setCurrentIndex(cxGrid->model()->index(0, 0));
    LblCantidad->setText(QStringLiteral("Empresas mostradas : ") + QString::number(n));
    GrpLista->setTitle(m_modelo.TituloGrupo());
    BtnAceptar->setEnabled(n > 0);
    // Needed even after the move to row 0: with an empty list no row change is signalled, and the
    // panel would not be redrawn.
    MostrarDetalle();
}

// Follows the grid's current row with the query's cursor and opens that company's detail. The row
// is -1 when the grid is left without a current index, and then nothing moves.
void TFrmEmpresasMuestra::MoverFila(int fila)
{
    if (fila < 0 || !m_modelo.MyQMuestraEmpresas.setRecNo(fila))
        return;
    RunGuarded([&] { m_modelo.AbrirDetalle(); });
    MostrarDetalle();
}

void TFrmEmpresasMuestra::MostrarDetalle()
{
    const QSqlRecord* r = m_modelo.MyQEmpresaDetalle.current();
    if (!r) {
        LblDetalle->clear();
        return;
    }
    const Fila f(*r);
    LblDetalle->setText(QStringLiteral("Código : ") + f.s("Codigo") + QStringLiteral("\nNombre Fantasía : ") +
                        f.s("NombreFantasia") + QStringLiteral("\nCUIT : ") + f.s("Cuit") +
                        QStringLiteral("\nDomicilio : ") + f.s("Direccion") + QStringLiteral("\n") + f.s("Localidad") +
                        QStringLiteral(" ") + f.s("Provincia") + QStringLiteral("\nContacto : ") + f.s("Contacto") +
                        QStringLiteral("\nF.Ult.Oper : ") +
                        VariantAQDate(f.v("FechaUltimaOper")).toString(QStringLiteral("dd/MM/yyyy")) +
                        QStringLiteral("\nDiv.: ") + f.s("DivisaAbrev") + QStringLiteral("\nHorario : ") +
                        f.s("Horario") + QStringLiteral("\nEmail : ") + f.s("EMail"));
}

// Leaves the id in m_idElegida before closing, because PrendeFrmEmpresasMuestra reads it once exec
// has returned. With no rows or an id of 0 the window stays open.
void TFrmEmpresasMuestra::Aceptar()
{
    const qint32 id = m_modelo.IdEmpresaActual();
    if (m_modelo.MyQMuestraEmpresas.isEmpty() || id == 0)
        return;
    m_idElegida = id;
    done(1);
}

void TFrmEmpresasMuestra::Imprimir()
{
    if (m_modelo.MyQMuestraEmpresas.isEmpty())
        return;
    RunGuarded([&] {
        DataCursor& q = m_modelo.MyQMuestraEmpresas;
        // The report starts from the first record whatever row the user stood on.
        q.first();
        ReporteQr qr;
        m_modelo.ArmarReporte(qr);
        if (PrevisualizarListadoEmpresas)
            PrevisualizarListadoEmpresas(qr, this);
        // The cursor is rewound explicitly because setCurrentIndex signals nothing when row 0 is
        // already current; the grid is then moved to the same row.
        q.first();
        if (cxGrid->model() && cxGrid->model()->rowCount() > 0)
            cxGrid->setCurrentIndex(cxGrid->model()->index(0, 0));
    });
}

void TFrmEmpresasMuestra::CambiarClase()
{
    // F8 comes here without the button, so the permission given to the constructor is checked
    // through the button's state.
    if (!BtnCambiarClase->isEnabled())
        return;
    // The dialog works on a copy; cancelling it leaves the model's classes as they were.
    SetOfClasesEmpresas clases = m_modelo.Clases();
    if (PrendeFrmClaseEmpresa(clases) != 1)
        return;
    m_modelo.SetClases(clases);
    Buscar(EdtCodigo);
    // The captions name the class set alone after a change of class.
    m_modelo.SetClases(clases);
    GrpLista->setTitle(m_modelo.TituloGrupo());
}

// Zone filter: a chosen zone is set and the search repeated with the text in the code edit.
// Cancelling, or an id of 0, resets IdZona without searching, so the rows on screen remain until
// the next search.
void TFrmEmpresasMuestra::FiltrarZonas()
{
    qint32 id = 0;
    if (PrendeFrmZonasABM(false, id) == 1 && id != 0) {
        m_modelo.IdZona = id;
        Buscar(EdtCodigo);
    } else {
        m_modelo.IdZona = 0;
    }
}

void TFrmEmpresasMuestra::FiltrarVendedor()
{
    TREmpresa v;
    SetOfClasesEmpresas vendedores;
    // The set is indexed by the class's character code. Passing through quint8 keeps the index
    // within 0 to 255, whatever the sign of the constant's type.
    vendedores.set(size_t(quint8(ClaseEmpVendedor)));
    int r = 0;
    // If the selection is not available, the method leaves with the present salesman filter
    // untouched; only a cancelled or empty choice resets it.
    if (!SiDisponible(BtnVendedor->text(), [&] {
            r = ProveedorEntidades().PrendeFrmEmpresasCodigo(QStringLiteral("Seleccion un Vendedor"), v, true,
                                                             vendedores);
        }))
        return;
    if (r == 1 && v.IdEmpresa != 0) {
        m_modelo.IdVendedor = v.IdEmpresa;
        Buscar(EdtNombre);
    } else {
        m_modelo.IdVendedor = 0;
    }
}

void TFrmEmpresasMuestra::AltaRapida()
{
    if (!ChkPermiso(13, true))
        return;
    SetOfClasesEmpresas clases = m_modelo.Clases();
    // A new company needs one class, which the full set does not give, so the user chooses first.
    // The choice remains as the window's class set even if the quick entry is then cancelled.
    if (m_modelo.SonTodasLasClases()) {
        if (PrendeFrmClaseEmpresa(clases) != 1)
            return;
        m_modelo.SetClases(clases);
        GrpLista->setTitle(m_modelo.TituloGrupo());
    }
    const QChar clase = GetItemFromSetOfChar(m_modelo.Clases());
    TREmpresa e;
    if (PrendeFrmEmpresasAltaRapida(QString(), char(clase.toLatin1()), e) != 1)
        return;
    // Searching by the new code brings the company just created into the list, ready to be
    // accepted.
    EdtCodigo->setText(e.Codigo);
    Buscar(EdtCodigo);
}

// The model fills the starting mark and the list of marks, and both are handed on at once.
// Clearing the marks is done outside the guarded block, so it does not depend on the map having
// been shown.
void TFrmEmpresasMuestra::Mapa()
{
    if (m_modelo.MyQMuestraEmpresas.isEmpty())
        return;
    RunGuarded([&] {
        SiDisponible(BtnMapa->text(), [&] {
            TRGoogleMapsMark inicio;
            QList<TRGoogleMapsMark> marcas;
            m_modelo.ArmarMarcas(inicio, marcas);
            ProveedorImagenes().PrendeGoogleMaps(QStringLiteral("Selección de Empresas"), inicio, marcas);
        });
    });
    // The logo's pictures go with the map.
    m_modelo.BorrarMarcas();
}

void TFrmEmpresasMuestra::AbrirABM()
{
    TFrmEmpresasMuestra* const antes = MuestraEnMaestro;
    MuestraEnMaestro = this;
    // The previous value is restored on leaving the scope, not set to null, because masters can
    // nest: window A opens its master, a search there opens window B, and B may open a master too.
    // When B's closes, A must be the marked window again.
    struct Restaura {
        TFrmEmpresasMuestra* antes;
        ~Restaura() { MuestraEnMaestro = antes; }
    } restaura{antes};
    SiDisponible(QStringLiteral("ABM de la Empresa"),
                 [&] { ProveedorEntidades().PrendeEmpresasABM(m_modelo.IdEmpresaActual()); });
}

// Returns true when the key has been dealt with and must go no further; false lets the widget
// handle it in its own way. edit is null unless the key was pressed in a line edit.
bool TFrmEmpresasMuestra::Tecla(QObject* watched, int key)
{
    auto* edit = qobject_cast<QLineEdit*>(watched);
    const DataCursor& q = m_modelo.MyQMuestraEmpresas;
    const int n = q.recordCount();
    switch (key) {
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        if (!q.active() || n == 0)
            return false;
        // Moves twelve rows, held within the list: with 10 rows and the cursor on 5, Page Down
        // asks for 17 and gets 9, Page Up asks for -7 and gets 0. Changing the grid's row moves
        // the cursor through MoverFila.
        cxGrid->setCurrentIndex(
            cxGrid->model()->index(qBound(0, q.recNo() + (key == Qt::Key_PageDown ? 12 : -12), n - 1), 0));
        return true;
    case Qt::Key_Home:
    case Qt::Key_End:
        // In a search edit the keys move the cursor in the text.
        if (edit || !q.active() || n == 0)
            return false;
        cxGrid->setCurrentIndex(cxGrid->model()->index(key == Qt::Key_End ? n - 1 : 0, 0));
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (edit) {
            Buscar(edit);
            return true;
        }
        // The filter sits on both the grid and its viewport, so either may be the watched object.
        if (watched == cxGrid || watched == cxGrid->viewport()) {
            Aceptar();
            return true;
        }
        return false;
    case Qt::Key_Escape: done(2); return true;
    case Qt::Key_F2: Aceptar(); return true;
    case Qt::Key_F3:
    case Qt::Key_F4: {
        const bool codigo = key == Qt::Key_F3;
        QString t;
        if (PrendeFrmLinea(codigo ? QStringLiteral("Buscar empresa por código")
                                  : QStringLiteral("Buscar empresa por nombre"),
                           t, false) == 1) {
            QLineEdit* e = codigo ? EdtCodigo : EdtNombre;
            e->setText(codigo ? t.toUpper() : t);
            Buscar(e);
        }
        return true;
    }
    case Qt::Key_F5:
        // A code or name typed and not searched yet is the company meant:
        // the list is brought to it first.
        if (edit && edit->isModified())
            Buscar(edit);
        AbrirABM();
        return true;
    case Qt::Key_F7: Imprimir(); return true;
    case Qt::Key_F8: CambiarClase(); return true;
    case Qt::Key_F10: AltaRapida(); return true;
    default: return false;
    }
}

// Returning true stops the event here, so QDialog's own treatment of Escape and Enter is not
// reached for keys Tecla has consumed.
bool TFrmEmpresasMuestra::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && Tecla(watched, static_cast<QKeyEvent*>(event)->key()))
        return true;
    return QDialog::eventFilter(watched, event);
}

void TFrmEmpresasMuestra::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (m_mostrada)
        return;
    // The initial focus and search happen on the first showing only. changeEvent also waits for
    // this flag, so it cannot search before the window has been shown.
    m_mostrada = true;
    if (m_modelo.Orden() == EmpOrdXCodigo)
        EdtCodigo->setFocus();
    else if (m_modelo.Orden() == EmpOrdXNombre)
        EdtNombre->setFocus();
    // Banks are listed at once.
    if (m_modelo.EsSoloBancos())
        Buscar(EdtNombre);
}

// In a window of banks only, the list is searched again each time the window becomes active, which
// picks up changes made meanwhile in other windows.
void TFrmEmpresasMuestra::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && m_mostrada && m_modelo.EsSoloBancos())
        Buscar(EdtNombre);
}

// Returns 1 with Empresa loaded from the chosen id, 2 when nothing was chosen, and 0 when the
// window is already open. Empresa is loaded only for 1.
int PrendeFrmEmpresasMuestra(const QString& Titulo, TEmpresasOrdenadasX EmpOrdX, bool PuedeCambiarClase,
                             const SetOfClasesEmpresas& SoCEmp, TREmpresa& Empresa)
{
    // A second window is allowed only from the master of the latest one. With A open and its
    // master showing, both pointers are A and B may open; now the first is B and the second still
    // A, so a third is refused until B opens its own master.
    if (FrmEmpresasMuestra && FrmEmpresasMuestra != MuestraEnMaestro) {
        MsjInfo(QStringLiteral("El formulario Muestra de Empresas, ya se encuentra abierto"));
        return 0;
    }
    const EnterModeScope enter(false);
    // Starts as cancelled, so a guarded block that ends before the window returns a result reports
    // 2.
    int r = 2;
    RunGuarded([&] {
        // Owned by the window the user last activated, unless the
        // installation keeps windows from coming to the front.
        QWidget* duenio = LeerINIBool(SeccionIniSistema(), QStringLiteral("TimerFrontDisabled"))
                              ? nullptr
                              : QApplication::activeWindow();
        TFrmEmpresasMuestra f(EmpOrdX, PuedeCambiarClase, SoCEmp, duenio);
        TFrmEmpresasMuestra* const previa = FrmEmpresasMuestra;
        FrmEmpresasMuestra = &f;
        // Declared after f, so it is destroyed before f: the marker goes back to the previous
        // window and is never left pointing at a destroyed one.
        struct Limpia {
            TFrmEmpresasMuestra* previa;
            ~Limpia() { FrmEmpresasMuestra = previa; }
        } limpia{previa};
        if (!Titulo.isEmpty())
            f.setWindowTitle(Titulo);
        // Closing by the title bar ends a QDialog with 0; everything other than 1 is reported as
        // 2, which keeps 0 for the window already being open.
        r = f.exec() == 1 ? 1 : 2;
        if (r == 1)
            GetREmpresa(EmpOrdXId, f.IdElegida(), Empresa);
    });
    return r;
}

} // namespace trv
