/*
 * Runs the voucher editor dialog: it builds the widgets in code and turns buttons, keys and grid
 * events into calls on the invoicing functions. Those functions share the editor state ed and the
 * work voucher f, and Mostrar copies f back to the screen after a change. InicFacturador must come
 * first to prepare a blank screen, then a counterpart is taken, then InicComprobante starts the
 * voucher, and ed.InicializoComp gates the commands that load lines. Questions to the user go
 * through replaceable callbacks, where a cancel comes back as no value or false. Calls that may
 * fail run inside RunGuarded, and a false result from it is handled as a failure.
 */
#include "invoicing/ui/FrmFacturador.h"

#include "articles/ui/DlgStockArticulo.h"
#include "articles/ui/FrmArticuloMensajes.h"
#include "articles/ui/FrmArticulosCodigo.h"
#include "articles/ui/FrmArticulosCodigoProveedorMuestra.h"
#include "articles/ui/FrmArticulosMuestra.h"
#include "articles/ui/FrmArticulosReemplazos.h"
#include "articles/ui/FrmDepositosABM.h"
#include "articles/ui/FrmTiposDePrecios.h"
#include "core/text/Formatos.h"
#include "core/data/DataModule.h"
#include "core/data/Divisas.h"
#include "core/data/LecturaValores.h"
#include "core/data/Permisos.h"
#include "core/data/RegistroEmpresa.h"
#include "core/data/ServiciosDataModule.h"
#include "core/data/Usuarios.h"
#include "core/messages/AppMessage.h"
#include "core/messages/Mensajes.h"
#include "core/text/Fechas.h"
#include "core/ui/InputDlgs.h"
#include "core/ui/FrmDivisas.h"
#include "entities/Empresas.h"
#include "entities/ui/FrmEmpresasABM.h"
#include "entities/ui/FrmEmpresasCodigo.h"
#include "entities/ui/FrmEmpresasMuestra.h"
#include "invoicing/FactAuxAsignar.h"
#include "invoicing/FactAuxTrabajo.h"
#include "invoicing/FactTmpDatos.h"
#include "articles/ArticulosAnexos.h"
#include "invoicing/GuardadoEdicion.h"
#include "articles/ArticulosStock.h"
#include "invoicing/CobroMixto.h"
#include "invoicing/ComprobanteBase.h"
#include "invoicing/ExportacionTmp.h"
#include "invoicing/ui/FacturadorXParams.h"
#include "invoicing/ui/FrmDespachos.h"
#include "invoicing/ui/FrmDlgCompras.h"
#include "invoicing/ui/FrmFactDlgCobroMixto.h"
#include "invoicing/ui/FrmFactDlgExportacion.h"
#include "invoicing/ui/FrmFactDlgVerificadorCompras.h"
#include "invoicing/ui/FrmVehiculos.h"
#include "treasury/ui/FrmChequesMuestra.h"
#include "treasury/ui/FrmCtaCteEmpresa.h"
#include "treasury/ui/FrmCtaCteRiesgoFinanciero.h"
#include "vouchers/Comprobantes.h"
#include "vouchers/ComprobantesConsultas.h"
#include "vouchers/ComprobantesLectura.h"
#include "vouchers/ComprobantesNumeracion.h"
#include "vouchers/Proveedores.h"
#include "vouchers/ui/FrmComprobanteDetalle.h"
#include "vouchers/ui/FrmComprobantesABM.h"
#include "vouchers/ui/FrmComprobantesMuestra.h"
#include "vouchers/ui/FrmDlgNroCompLegal.h"
#include "vouchers/ui/FrmDlgNroCompLegalPtsVtas.h"
#include "vouchers/ui/FrmPuntosDeVentasMuestra.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>

namespace trv {

// Points at the editor opened by PrendeFrmFacturadorEditarComprobante and owns nothing: that
// window lives on the function's stack. While it is not null a second edit is refused, so each way
// out of the function, and the window's destructor, must clear it.
TFrmFacturador* FrmFacturador = nullptr;

namespace {

// Milliseconds between two ticks of TimerFront, so the window is raised at most once every 3
// seconds.
inline constexpr int kMsFrente = 3000;

QLabel* Etiqueta(const QString& t, QWidget* parent) { return new QLabel(t, parent); }

// The parent deletes the returned box, so callers keep a plain pointer. The object name is read as
// Latin-1 and lets the box be found by name among the window's children.
QLineEdit* Caja(const char* nombre, QWidget* parent, bool soloLectura)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(nombre));
    e->setReadOnly(soloLectura);
    return e;
}

QPushButton* Boton(const char* nombre, const QString& t, QWidget* parent)
{
    auto* b = new QPushButton(t, parent);
    b->setObjectName(QLatin1String(nombre));
    return b;
}

// The letter stamp of a type: its letter (or its abbreviated name) drawn in
// a framed square.
QPixmap SelloTipo(quint8 tipo)
{
    // A zero letter means the type has none, and the first three characters of its abbreviated
    // name stand in for it.
    const char letra = GetModeloComprobanteChar(tipo);
    const QString texto = letra != 0 ? QString(QLatin1Char(letra)) : GetNombreAbrevTipoComp(tipo).left(3);
    QPixmap px(64, 64);
    px.fill(Qt::white);
    QPainter p(&px);
    p.setPen(QPen(Qt::black, 3));
    // The 3 pixel pen is centred on the outline, so a 59 pixel square starting at 2 keeps the
    // whole frame inside the 64 pixel picture.
    p.drawRect(2, 2, 59, 59);
    QFont fuente = p.font();
    fuente.setBold(true);
    // One letter is drawn at 40 pixels; a text of up to three characters drops to 18 so that it
    // fits in the frame.
    fuente.setPixelSize(letra != 0 ? 40 : 18);
    p.setFont(fuente);
    p.drawText(px.rect(), Qt::AlignCenter, texto);
    return px;
}

// Binds the editor's questions to the real dialogs. A dialog answers 1 when accepted; the other
// results become nullopt or false, so the invoicing code can tell a cancel from a value. The
// single-value questions work on a local copy, which leaves the caller's value alone until an
// answer is returned.
TPreguntasFacturador PreguntasDeLaVentana()
{
    TPreguntasFacturador p;
    p.Pantalla = PreguntasPantallaPorSeam();
    p.Percepciones = PreguntasPercepcionesPorSeam();
    // The rate must lie between 0 and 100, both included: 21 is returned, while 100.5 or -1 counts
    // as a cancel and gives nullopt without a message.
    p.Percepciones.PedirTasa = [](const QString& titulo, double tasa, quint8 decimales) -> std::optional<double> {
        double v = tasa;
        if (PrendeFrmFloatDlg(titulo, false, decimales, v) != 1 || v > 100 || v < 0)
            return std::nullopt;
        return v;
    };
    // Id 0 stands for no point of sale, so an accepted dialog that left it at 0 is still a cancel.
    p.ElegirPtoVta = []() -> std::optional<quint16> {
        quint16 id = 0;
        if (PrendeFrmPuntosDeVentasMuestra(GetIdEntidadActiva(), {}, id) != 1 || id == 0)
            return std::nullopt;
        return id;
    };
    p.ElegirEmpresaClase = [](const QString& titulo, char clase) -> std::optional<TREmpresa> {
        TREmpresa E;
        if (PrendeFrmEmpresasCodigo(titulo, E, false, SetOfByte({int(clase)})) != 1)
            return std::nullopt;
        return E;
    };
    p.PedirNumero = [](const QString& titulo, double valor, quint8 dec) -> std::optional<double> {
        double v = valor;
        if (PrendeFrmFloatDlg(titulo, false, dec, v) != 1)
            return std::nullopt;
        return v;
    };
    p.PedirNroCompLegal = [](const QString& titulo, QString& pto, QString& nro) {
        return PrendeFrmDlgNroCompLegal(titulo, true, pto, nro);
    };
    p.PedirNroCompPtoVta = [](const QString& titulo, quint8 tipo, qint32& idPtoVta, QString& nro) {
        QString nroPto;
        return PrendeFrmDlgNroCompLegalPtsVtas(titulo, true, tipo, idPtoVta, nroPto, nro);
    };
    p.PedirFecha = [](const QString& titulo, const QDate& fecha) -> std::optional<QDate> {
        TDateTime d = ToTDateTime(fecha);
        if (PrendeFrmDlgFecha(titulo, d) != 1)
            return std::nullopt;
        return ToQDate(d);
    };
    // The dialog edits three copies, and the caller's dates are overwritten after it is accepted.
    // A cancel therefore leaves all three as they were, never a mix of old and new dates.
    p.Pedir3Fechas = [](QDate& compra, QDate& libro, QDate& vence) {
        TDateTime c = ToTDateTime(compra), l = ToTDateTime(libro), v = ToTDateTime(vence);
        if (PrendeFrmArticulosCompras3Fechas(c, l, v) != 1)
            return false;
        compra = ToQDate(c);
        libro = ToQDate(l);
        vence = ToQDate(v);
        return true;
    };
    p.ElegirDivisa = [](char actual) -> std::optional<char> {
        char d = actual;
        if (PrendeFrmDivisasABM(false, d) != 1)
            return std::nullopt;
        return d;
    };
    p.LoginPerfil = [](quint8 perfil) { return ChkLoginUsuarioPerfil(perfil); };
    // The present deposit is offered as the starting choice, and an id of 0 or less is taken as no
    // choice.
    p.ElegirDeposito = [](const QString& titulo, qint32 actual) -> std::optional<qint32> {
        qint32 id = actual;
        if (PrendeFrmDepositosABM(titulo, false, id) != 1 || id <= 0)
            return std::nullopt;
        return id;
    };
    return p;
}

// Calling an empty std::function throws std::bad_function_call, so an unset action ends in the
// "not available" notice with the command's caption instead.
void Llamar(const std::function<void()>& accion, const QString& caption)
{
    if (accion)
        accion();
    else
        ComandoNoDisponible(caption);
}

} // namespace

// Checks the characters, not the order they come in: "10+5,5" passes and "-5" or "10 %" fails, but
// "+.+" passes too. Empty text is valid, which lets the user clear the box. The expression is
// static, so it is built once and not at each key typed.
bool TextoDescuentoValido(const QString& t)
{
    static const QRegularExpression re(QStringLiteral("^[0-9.,+]*$"));
    return re.match(t).hasMatch();
}

std::optional<quint8> TServiciosFrmFacturador::ElegirTipoPrecio()
{
    quint8 id = 0;
    if (PrendeFrmTiposDePrecios(id) != 1)
        return std::nullopt;
    return id;
}

// Opens the article list with the order, price, categories and types of the request. An accepted
// dialog whose article id is 0 counts as a cancel, so a returned id is never 0.
std::optional<qint32> TServiciosFrmFacturador::BuscarArticulo(const TBusquedaArticuloFact& pedido)
{
    TRArticulo a;
    if (PrendeFrmArticulosMuestra(pedido.Orden, pedido.PrecioSeleccionado, pedido.RubrosIN, pedido.Tipos,
                                  pedido.ParaVenta, pedido.ParaCompra, false, a) != 1 ||
        a.IdArticulo == 0)
        return std::nullopt;
    return a.IdArticulo;
}

// An accepted but empty supplier code gives nullopt, so callers never receive an empty string as a
// choice.
std::optional<QString> TServiciosFrmFacturador::ElegirCodigoProveedor(qint32 IdArticulo)
{
    QString cod;
    if (PrendeFrmArticulosCodigoProveedorMuestra(IdArticulo, cod) != 1 || cod.isEmpty())
        return std::nullopt;
    return cod;
}

// UsaCentroDeCostos is filled by AplicarAcciones from its action, so the cost-centre panel depends
// on that call having run before a purchase is checked.
bool TServiciosFrmFacturador::VerificarCompra(TEditorFacturador& ed, TComprobanteTmp& f)
{
    return PrendeFrmFactDlgVerficadorCompras(ed, f, UsaCentroDeCostos);
}

// Ed is a plain pointer that the window's constructor sets to its own editor. Without it there is
// no surcharge to work out, and nullopt is returned.
std::optional<TRecargoCobroMixto> TServiciosFrmFacturador::RecargoCobroMixto()
{
    return Ed ? RecargoCobroMixtoDelEditor(*Ed) : std::nullopt;
}

void TServiciosFrmFacturador::MostrarMensajesArticulo(qint32 IdArticulo) { PrendeFrmArticuloMensajes(IdArticulo); }

std::optional<qint32> TServiciosFrmFacturador::ElegirReemplazoArticulo(qint32 IdArticulo)
{
    TRArticulo a;
    if (PrendeFrmArticulosReemplazos(IdArticulo, a) != 1 || a.IdArticulo == 0)
        return std::nullopt;
    return a.IdArticulo;
}

std::optional<qint32> TServiciosFrmFacturador::PedirArticuloCodigo(const QString& titulo)
{
    TRArticulo a;
    if (PrendeFrmArticulosCodigo(titulo, a) != 1 || a.IdArticulo == 0)
        return std::nullopt;
    return a.IdArticulo;
}

// Builds the widgets, then the callbacks, the connections, the actions and the grid's menu. The
// order counts: AplicarAcciones reads actions that must exist by then, and the connections need
// their buttons. No voucher is started here; the caller must still run InicFacturador before the
// window is of use.
TFrmFacturador::TFrmFacturador(int tipoFacturador, QWidget* parent)
    : QDialog(parent), ed(tipoFacturador), Grd(ed, f), Preguntas(PreguntasDeLaVentana())
{
    setObjectName(QStringLiteral("FrmFacturador"));
    setWindowTitle(kCaptionFacturador);
    // The two objects point at each other: ed asks its questions through Servicios, and Servicios
    // reaches ed for the mixed collection's surcharge. Both are members of this window and so end
    // with it.
    ed.SetServicios(&Servicios);
    Servicios.Ed = &ed;
    ed.IdDepositoIN = quint16(GetDefaultIdDepositoIN());
    ed.IdDepositoOUT = quint16(GetDefaultIdDepositoOUT());
    ed.EsVelin = SwitchIniFacturador(QStringLiteral("EsVelin"));
    Grd.Preguntas = PreguntasGrdFactPorSeam();
    // An edit's save asks the voucher's note with the note dialog, when the
    // form chosen for the voucher prints one.
    NotaAlGuardar = [this] { return SetNotas(ed, PreguntasPreGuardado()); };

    auto* v = new QVBoxLayout(this);
    auto* titulo = new QHBoxLayout;
    JvLblTitulo = new QLabel(QStringLiteral("Factura"), this);
    JvLblTitulo->setObjectName(QStringLiteral("JvLblTitulo"));
    QFont ft = JvLblTitulo->font();
    ft.setBold(true);
    ft.setPointSize(ft.pointSize() + 6);
    JvLblTitulo->setFont(ft);
    ImgTipoComp = new QLabel(this);
    ImgTipoComp->setObjectName(QStringLiteral("ImgTipoComp"));
    ImgTipoComp->setFixedSize(64, 64);
    titulo->addWidget(JvLblTitulo, 1);
    titulo->addWidget(ImgTipoComp);
    v->addLayout(titulo);

    // Counterpart.
    PnlEmpresa = new QWidget(this);
    PnlEmpresa->setObjectName(QStringLiteral("PnlEmpresa"));
    auto* ge = new QGridLayout(PnlEmpresa);
    DBEditCodigoEmp = Caja("DBEditCodigoEmp", PnlEmpresa, false);
    DBEditCodigoEmp->setMaxLength(10);
    DBLookupNombre = new QComboBox(PnlEmpresa);
    DBLookupNombre->setObjectName(QStringLiteral("DBLookupNombre"));
    DBEditNombre = Caja("DBEditNombre", PnlEmpresa, false);
    DBEditNombre->setMaxLength(120);
    DBEditCUIT = Caja("DBEditCUIT", PnlEmpresa, false);
    DBEditCUIT->setMaxLength(13);
    LblCondIVA = Etiqueta(QString(), PnlEmpresa);
    LblCondIVA->setObjectName(QStringLiteral("LblCondIVA"));
    BtnBuscar = Boton("BtnBuscar", QStringLiteral("&Buscar Empresa [F3]"), PnlEmpresa);
    ge->addWidget(Etiqueta(QStringLiteral("Código :"), PnlEmpresa), 0, 0);
    ge->addWidget(DBEditCodigoEmp, 0, 1);
    // The list of names and the free-text name share one grid cell. PrepararPantalla shows one and
    // hides the other, according to the branch's setting for typing names by hand.
    ge->addWidget(DBLookupNombre, 0, 2);
    ge->addWidget(DBEditNombre, 0, 2);
    ge->addWidget(BtnBuscar, 0, 3);
    ge->addWidget(Etiqueta(QStringLiteral("CUIT :"), PnlEmpresa), 1, 0);
    ge->addWidget(DBEditCUIT, 1, 1);
    ge->addWidget(LblCondIVA, 1, 2);
    v->addWidget(PnlEmpresa);

    // Data: seller, point of sale, deposit, currency, current account.
    PnlDatos = new QWidget(this);
    PnlDatos->setObjectName(QStringLiteral("PnlDatos"));
    auto* datos = new QHBoxLayout(PnlDatos);
    datos->setContentsMargins(0, 0, 0, 0);
    PnlVendedor = new QWidget(this);
    auto* hv = new QHBoxLayout(PnlVendedor);
    LblVendedor = Etiqueta(QStringLiteral("Vendedor :"), PnlVendedor);
    cxTxtVendedor = Caja("cxTxtVendedor", PnlVendedor, true);
    hv->addWidget(LblVendedor);
    hv->addWidget(cxTxtVendedor);
    datos->addWidget(PnlVendedor);
    PnlPtoVta = new QWidget(this);
    auto* hp = new QHBoxLayout(PnlPtoVta);
    cxTxtPtoVta = Caja("cxTxtPtoVta", PnlPtoVta, true);
    cxBtnCambiarPtoVta = Boton("cxBtnCambiarPtoVta", QStringLiteral("..."), PnlPtoVta);
    cxBtnCambiarPtoVta->setToolTip(QStringLiteral("Muestra puntos de ventas - F12"));
    hp->addWidget(Etiqueta(QStringLiteral("Pto.Vta. :"), PnlPtoVta));
    hp->addWidget(cxTxtPtoVta);
    hp->addWidget(cxBtnCambiarPtoVta);
    datos->addWidget(PnlPtoVta);
    PnlDeposito = new QWidget(this);
    auto* hd = new QHBoxLayout(PnlDeposito);
    cxTxtDeposito = Caja("cxTxtDeposito", PnlDeposito, true);
    cxTxtDeposito->setText(kSinDepositoAsignado);
    cxBtnCambiarDep = Boton("cxBtnCambiarDep", QStringLiteral("..."), PnlDeposito);
    hd->addWidget(cxTxtDeposito);
    hd->addWidget(cxBtnCambiarDep);
    datos->addWidget(PnlDeposito);
    cxTxtDivisa = Caja("cxTxtDivisa", this, true);
    cxBtnDivisa = Boton("cxBtnDivisa", QStringLiteral("..."), this);
    datos->addWidget(cxTxtDivisa);
    datos->addWidget(cxBtnDivisa);
    cxTxtCtaCte = Caja("cxTxtCtaCte", this, true);
    cxBtnCtaCte = Boton("cxBtnCtaCte", QStringLiteral("..."), this);
    datos->addWidget(cxTxtCtaCte);
    datos->addWidget(cxBtnCtaCte);
    PnlCotizacionEq = new QWidget(this);
    PnlCotizacionEq->setObjectName(QStringLiteral("PnlCotizacionEq"));
    auto* hq = new QHBoxLayout(PnlCotizacionEq);
    hq->setContentsMargins(0, 0, 0, 0);
    cxEdtCotizacionEq = Caja("cxEdtCotizacionEq", PnlCotizacionEq, true);
    LblMonedaEq = Etiqueta(QStringLiteral("Moneda Eq.:"), PnlCotizacionEq);
    LblMonedaEq->setObjectName(QStringLiteral("LblMonedaEq"));
    hq->addWidget(LblMonedaEq);
    hq->addWidget(cxEdtCotizacionEq);
    datos->addWidget(PnlCotizacionEq);
    cxLblProxRemito = Etiqueta(QStringLiteral("Prox.Remito"), this);
    cxLblProxRemito->setObjectName(QStringLiteral("cxLblProxRemito"));
    datos->addWidget(cxLblProxRemito);
    v->addWidget(PnlDatos);

    auto* medio = new QHBoxLayout;
    DBGrdFact = new TDBGrdFact(Grd, this);
    // The grid keeps the address of Acciones, whose callbacks are filled further down. They are
    // looked up when an event arrives, so the later assignment is seen.
    DBGrdFact->Acciones = &Acciones;
    DBGrdFact->installEventFilter(this);
    medio->addWidget(DBGrdFact, 1);
    // The side panel.
    PnlRight = new QWidget(this);
    PnlRight->setObjectName(QStringLiteral("PnlRight"));
    auto* vr = new QVBoxLayout(PnlRight);
    PnlEmpExpress = new QWidget(PnlRight);
    PnlEmpExpress->setObjectName(QStringLiteral("PnlEmpExpress"));
    auto* hee = new QHBoxLayout(PnlEmpExpress);
    DBEditCodigoEmpExpess = Caja("DBEditCodigoEmpExpess", PnlEmpExpress, false);
    DBEditCodigoEmpExpess->setMaxLength(10);
    hee->addWidget(Etiqueta(QStringLiteral("Cliente :"), PnlEmpExpress));
    hee->addWidget(DBEditCodigoEmpExpess);
    vr->addWidget(PnlEmpExpress);
    PnlExpress = new QWidget(PnlRight);
    PnlExpress->setObjectName(QStringLiteral("PnlExpress"));
    auto* hex = new QHBoxLayout(PnlExpress);
    cxTxtPtoVtaExpress = Caja("cxTxtPtoVtaExpress", PnlExpress, true);
    JvXPBtnCambiarPtoVtaExpress = Boton("JvXPBtnCambiarPtoVtaExpress", QStringLiteral("..."), PnlExpress);
    hex->addWidget(Etiqueta(QStringLiteral("Pto.Vta. :"), PnlExpress));
    hex->addWidget(cxTxtPtoVtaExpress);
    hex->addWidget(JvXPBtnCambiarPtoVtaExpress);
    vr->addWidget(PnlExpress);
    PnlDespacho = new QWidget(PnlRight);
    PnlDespacho->setObjectName(QStringLiteral("PnlDespacho"));
    auto* hdu = new QHBoxLayout(PnlDespacho);
    EdtDespachoUnico = Caja("EdtDespachoUnico", PnlDespacho, true);
    cxBtnBuscaDespacho = Boton("cxBtnBuscaDespacho", QStringLiteral("..."), PnlDespacho);
    hdu->addWidget(Etiqueta(QStringLiteral("Despacho Unico :"), PnlDespacho));
    hdu->addWidget(EdtDespachoUnico);
    hdu->addWidget(cxBtnBuscaDespacho);
    vr->addWidget(PnlDespacho);
    PnlMisc = new QWidget(PnlRight);
    PnlMisc->setObjectName(QStringLiteral("PnlMisc"));
    auto* vm = new QVBoxLayout(PnlMisc);
    JvXPBtnImpExp = Boton("JvXPBtnImpExp", QStringLiteral("Datos de Exportación"), PnlMisc);
    JvXPBtnModPrecio = Boton("JvXPBtnModPrecio", QStringLiteral("Modificar Precios"), PnlMisc);
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter in an edit box
    // could then press one. Switching it off keeps Enter for the boxes and the grid.
    for (QPushButton* b : {JvXPBtnImpExp, JvXPBtnModPrecio, JvXPBtnCambiarPtoVtaExpress, cxBtnBuscaDespacho})
        b->setAutoDefault(false);
    vm->addWidget(JvXPBtnImpExp);
    vm->addWidget(JvXPBtnModPrecio);
    vr->addWidget(PnlMisc);
    vr->addStretch(1);
    medio->addWidget(PnlRight);
    v->addLayout(medio, 1);

    // Totals and buttons.
    auto* pie = new QHBoxLayout;
    PnlTotales = new QWidget(this);
    PnlTotales->setObjectName(QStringLiteral("PnlTotales"));
    auto* tot = new QHBoxLayout(PnlTotales);
    tot->setContentsMargins(0, 0, 0, 0);
    DBEditImpTtlPercs = Caja("DBEditImpTtlPercs", this, false);
    DBEditPorcDesc = Caja("DBEditPorcDesc", this, false);
    DBEditPorcDesc->setMaxLength(20);
    LblSubTotal = Etiqueta(QString(), this);
    LblSubTotal->setObjectName(QStringLiteral("LblSubTotal"));
    LblIVA = Etiqueta(QString(), this);
    LblIVA->setObjectName(QStringLiteral("LblIVA"));
    LblTotal = Etiqueta(QString(), this);
    LblTotal->setObjectName(QStringLiteral("LblTotal"));
    tot->addWidget(Etiqueta(QStringLiteral("Percepciones :"), this));
    tot->addWidget(DBEditImpTtlPercs);
    tot->addWidget(Etiqueta(QStringLiteral("% Desc. :"), this));
    tot->addWidget(DBEditPorcDesc);
    tot->addWidget(LblSubTotal);
    tot->addWidget(LblIVA);
    tot->addWidget(LblTotal);
    cxBtnVerPerc = Boton("cxBtnVerPerc", QStringLiteral("Percs :"), this);
    cxBtnVerPerc->setAutoDefault(false);
    // Inserted at position 0, so the button stands before the perceptions label although it is
    // created after the rest of the row.
    tot->insertWidget(0, cxBtnVerPerc);
    pie->addWidget(PnlTotales);
    pie->addStretch(1);
    // The command buttons.
    PnlBtn = new QWidget(this);
    PnlBtn->setObjectName(QStringLiteral("PnlBtn"));
    auto* hb = new QHBoxLayout(PnlBtn);
    hb->setContentsMargins(0, 0, 0, 0);
    cxBtnPedidos = Boton("cxBtnPedidos", QStringLiteral("Pedidos"), PnlBtn);
    cxBtnPresup = Boton("cxBtnPresup", QStringLiteral("Presupuestos"), PnlBtn);
    cxBtnRemitos = Boton("cxBtnRemitos", QStringLiteral("Remitos"), PnlBtn);
    cxBtnCopiarCmp = Boton("cxBtnCopiarCmp", QStringLiteral("Copiar Similar"), PnlBtn);
    cxBtnChequesRech = Boton("cxBtnChequesRech", QStringLiteral("Agregar Cheques"), PnlBtn);
    cxBtnOrdenTrabajo = Boton("cxBtnOrdenTrabajo", QStringLiteral("Orden de Trabajo"), PnlBtn);
    cxBtnCobroMixto = Boton("cxBtnCobroMixto", QStringLiteral("Cobro Mixto"), PnlBtn);
    cxBtnFacturas = Boton("cxBtnFacturas", QStringLiteral("Facturas"), PnlBtn);
    for (QPushButton* b : {cxBtnPedidos, cxBtnPresup, cxBtnRemitos, cxBtnCopiarCmp, cxBtnChequesRech, cxBtnOrdenTrabajo,
                           cxBtnCobroMixto, cxBtnFacturas}) {
        b->setAutoDefault(false);
        hb->addWidget(b);
    }
    v->addWidget(PnlBtn);
    cxBtnTerminar = Boton("cxBtnTerminar", QStringLiteral("Terminar [F9]"), this);
    cxBtnSalir = Boton("cxBtnSalir", QStringLiteral("&Salir"), this);
    cxBtnTerminar->setAutoDefault(false);
    cxBtnSalir->setAutoDefault(false);
    pie->addWidget(cxBtnTerminar);
    pie->addWidget(cxBtnSalir);
    v->addLayout(pie);

    StsBar = new QStatusBar(this);
    StsPanel0 = Etiqueta(QString(), StsBar);
    StsPanel0->setObjectName(QStringLiteral("StsPanel0"));
    StsPanel0->setMinimumWidth(650);
    StsPanel1 = Etiqueta(QString(), StsBar);
    StsPanel1->setObjectName(QStringLiteral("StsPanel1"));
    StsPanel1->setMinimumWidth(50);
    StsPanel1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    StsBar->addWidget(StsPanel0, 1);
    StsBar->addPermanentWidget(StsPanel1);
    v->addWidget(StsBar);

    TimerFront = new QTimer(this);
    TimerFront->setInterval(kMsFrente);
    // The raise is skipped while a modal window is open, as the editor would otherwise be brought
    // up over the dialog the user must answer. A hidden window is left alone too.
    connect(TimerFront, &QTimer::timeout, this, [this] {
        if (isVisible() && !QApplication::activeModalWidget())
            raise();
    });
    // The ini switch leaves the timer stopped for good. That is why the code that pauses it
    // elsewhere first notes whether it was running, and restarts it in that case alone.
    if (!SwitchIniFacturador(QStringLiteral("TimerFrontDisabled")))
        TimerFront->start();

    Ventanas.MaestroEmpresa = [](qint32 id) { PrendeEmpresasABM(id); };
    Ventanas.RiesgoFinanciero = [](const TRVerificadorCredito& rvc) { PrendeFrmCtaCteRiesgoFinanciero(rvc); };
    // The voucher picked is dropped: the command shows the counterpart's delivery notes and
    // changes nothing in the editor.
    Ventanas.RemitosPendientes = [](qint32 id) {
        TRComprobante C;
        PrendeFrmComprobantesMuestra(QString(), true, true, id, Remitos, SetOfEstadoComprobante{8}, C);
    };
    // Starts from the general point of sale, which the user may change in the dialog. The voucher
    // is then looked up by type, point of sale and number; an id of 0 means there is none and
    // gives a message instead of an empty window.
    Ventanas.ConsultaComprobante = [this](quint8 tipo) {
        quint16 pto = quint16(GetIdPtoVtaGral());
        QString nroPto;
        QString nro;
        if (PrendeFrmComprobantesSucursalYNumero(false, pto, nroPto, nro) != 1)
            return;
        const qint32 id = GetIdComprobanteXNro(tipo, pto, nro);
        if (id != 0)
            PrendeFrmComprobantesABMxId(id);
        else
            Preguntas.Info(QStringLiteral("Comprobante inexistente."));
    };

    Ventanas.ElegirComprobante = [](const QString& titulo, const SetOfTipoComprobante& tipos,
                                    const SetOfEstadoComprobante& estados,
                                    qint32 IdEmpresa) -> std::optional<TRComprobante> {
        TRComprobante C;
        if (PrendeFrmComprobantesMuestra(titulo, true, true, IdEmpresa, tipos, estados, C) != 1 || C.IdComprobante == 0)
            return std::nullopt;
        return C;
    };
    // The chosen lines travel as a text of ids. Accepting with nothing chosen gives an empty text,
    // which is not the same as nullopt: ComandoBase stops at nullopt but goes on with an empty
    // text.
    Ventanas.ElegirLineas = [](const QString& titulo, const TRComprobante& C, bool soloPendientes,
                               const SetOfTipoComprobante& tiposArt) -> std::optional<QString> {
        QString ids;
        if (PrendeFrmComprobanteDetalleXIds(titulo, C, soloPendientes, tiposArt, ids) != 1)
            return std::nullopt;
        return ids;
    };
    Ventanas.ElegirChequeRechazado = [](bool recibidos, const TREmpresa& E,
                                        const std::array<qint32, 255>& excluidos) -> std::optional<TRCheque> {
        TRCheque ch;
        if (PrendeFrmChequesMuestraRechazados(recibidos, E, excluidos, ch) != 1 || ch.IdCheque == 0)
            return std::nullopt;
        return ch;
    };
    Ventanas.ElegirDespacho = [](const QString& titulo) -> std::optional<qint32> {
        qint32 id = 0;
        if (PrendeFrmDespachosMuestra(titulo, false, 0, id) != 1 || id == 0)
            return std::nullopt;
        return id;
    };
    // The surcharge and the cash the dialog hands back are not kept here; the callback tells just
    // whether it was accepted. The button's total is later read anew from the work voucher's id.
    Ventanas.CobroMixto = [this](double total) {
        double recargo = 0;
        double efectivo = 0;
        return PrendeFrmFactDlgCobroMixto(ed, f.Cab.Tipo, total, recargo, efectivo) == 1;
    };
    Ventanas.CuentaCorriente = [](const TREmpresa& E) { PrendeFrmCuentaCorrienteMuestra(E, 0, false); };
    Ventanas.MostrarTexto = [](const QString& titulo, const QString& texto) {
        QString t = texto;
        PrendeFrmMemoDlg(titulo, true, t);
    };
    Ventanas.DespachoImportacion = [](qint64 id) { PrendeFrmDespachosABMFacturador(id); };
    Ventanas.DatosExportacion = [this] { PrendeFrmFactDlgExportacion(ed, f); };
    // The state arrives as one character: '!' is available, '+' transferred and '$' not assigned.
    // Any other character gives 0, and the dialog then gets an empty set of states. The ids
    // already chosen go in as the starting selection, and on a cancel the edited copy is
    // discarded.
    Ventanas.ElegirVehiculos = [](const QString& titulo, bool permiteAlta, qint32 IdArticulo, char estado,
                                  const QString& ids) -> std::optional<QString> {
        const quint8 e = estado == '!'   ? kEstadoVehiculoDisponible
                         : estado == '+' ? kEstadoVehiculoTransferido
                         : estado == '$' ? kEstadoVehiculoNoAsignado
                                         : 0;
        QString elegidos = ids;
        if (PrendeFrmVehiculosMuestra(titulo, permiteAlta, IdArticulo, e ? SetOfByte({e}) : TSetOfByte(), elegidos) !=
            mrOk)
            return std::nullopt;
        return elegidos;
    };

    // The grid's hooks.
    Acciones.TeclaEditor = [this](int key, Qt::KeyboardModifiers mods) { FormKeyDown(key, mods); };
    // The focus reason matters here and in the other calls that move the focus: eventFilter tells
    // from it whether the grid was entered from another control or the window was just activated
    // again.
    Acciones.FocoDescuento = [this] { DBEditPorcDesc->setFocus(Qt::OtherFocusReason); };
    Acciones.Salir = [this] { cxBtnSalirClick(); };
    Acciones.Presupuestos = [this] { ComandoBase(TComandoBase::Presupuestos); };
    Acciones.Pedidos = [this] { ComandoBase(TComandoBase::Pedidos); };
    Acciones.CopiarSimilar = [this] { cxBtnCopiarCmpClick(); };
    Acciones.CobroMixto = [this] { cxBtnCobroMixtoClick(); };
    Acciones.CancelarYReiniciar = [this] { CancelarYReiniciar(); };
    Acciones.HabilitarTerminar = [this](bool on) { cxBtnTerminar->setEnabled(on); };
    // True makes the grid drop the key. The description needs PerEditarDescrip and the two price
    // columns need PerEditarPrecio, while an internal stock movement refuses all three whatever
    // the permissions are. Other columns, the quantity among them, are never blocked here.
    Acciones.DescartaTecla = [this](int col) {
        if (col == ColDescripcion)
            return !ed.PerEditarDescrip || ed.EsMovIntStk;
        if (col == ColImportePantallaunitario || col == ColImportePantalla)
            return !ed.PerEditarPrecio || ed.EsMovIntStk;
        return false;
    };

    // Qt runs the slots of a signal in the order they were connected. This connection must stay
    // ahead of the next one, or the pending collections would be invoiced before the finish.
    connect(cxBtnTerminar, &QPushButton::clicked, this, &TFrmFacturador::cxBtnTerminarClick);
    // A collection saved while this editor finished has its banked part
    // invoiced once the finish has returned.
    connect(cxBtnTerminar, &QPushButton::clicked, this, [] { FacturarBancarizadasPendientes(); });
    connect(cxBtnSalir, &QPushButton::clicked, this, &TFrmFacturador::cxBtnSalirClick);
    connect(cxBtnCambiarPtoVta, &QPushButton::clicked, this, &TFrmFacturador::cxBtnCambiarPtoVtaClick);
    connect(cxBtnCambiarDep, &QPushButton::clicked, this, &TFrmFacturador::cxBtnCambiarDepClick);
    connect(cxBtnRemitos, &QPushButton::clicked, this, [this] { ComandoBase(TComandoBase::Remitos); });
    connect(cxBtnPresup, &QPushButton::clicked, this, [this] { ComandoBase(TComandoBase::Presupuestos); });
    connect(cxBtnPedidos, &QPushButton::clicked, this, [this] { ComandoBase(TComandoBase::Pedidos); });
    connect(cxBtnOrdenTrabajo, &QPushButton::clicked, this, [this] { ComandoBase(TComandoBase::OrdenTrabajo); });
    connect(cxBtnFacturas, &QPushButton::clicked, this, [this] { ComandoBase(TComandoBase::Facturas); });
    connect(cxBtnCopiarCmp, &QPushButton::clicked, this, &TFrmFacturador::cxBtnCopiarCmpClick);
    connect(cxBtnChequesRech, &QPushButton::clicked, this, &TFrmFacturador::cxBtnChequesRechClick);
    connect(cxBtnCobroMixto, &QPushButton::clicked, this, &TFrmFacturador::cxBtnCobroMixtoClick);
    connect(cxBtnCtaCte, &QPushButton::clicked, this, &TFrmFacturador::cxBtnCtaCteClick);
    connect(cxBtnDivisa, &QPushButton::clicked, this, &TFrmFacturador::cxBtnCambioDivisaClick);
    connect(cxBtnVerPerc, &QPushButton::clicked, this, &TFrmFacturador::cxBtnVerPercClick);
    connect(cxBtnBuscaDespacho, &QPushButton::clicked, this, &TFrmFacturador::cxBtnBuscaDespachoClick);
    connect(JvXPBtnImpExp, &QPushButton::clicked, this, &TFrmFacturador::JvXPBtnImpExpClick);
    connect(JvXPBtnCambiarPtoVtaExpress, &QPushButton::clicked, this, &TFrmFacturador::cxBtnCambiarPtoVtaClick);
    // The express panel has its own code box but no lookup of its own: its text is copied to the
    // ordinary box and the same handler runs, so both screens follow the same rules.
    connect(DBEditCodigoEmpExpess, &QLineEdit::editingFinished, this, [this] {
        DBEditCodigoEmp->setText(DBEditCodigoEmpExpess->text());
        DBEditCodigoEmpExit();
    });
    connect(DBEditCodigoEmp, &QLineEdit::editingFinished, this, &TFrmFacturador::DBEditCodigoEmpExit);
    for (QLineEdit* e : {DBEditPorcDesc, DBEditImpTtlPercs}) {
        // textEdited is sent for the user's typing and not for setText, so putting a text back
        // here does not call the handler again. After a bad character the discount returns to the
        // voucher's stored value and the perceptions box is emptied.
        connect(e, &QLineEdit::textEdited, this, [this, e](const QString& t) {
            if (TextoDescuentoValido(t))
                return;
            MsjError(QStringLiteral("Sólo se admiten dígitos, el separador decimal y \"+\"."));
            e->setText(e == DBEditPorcDesc ? f.Cab.PorcDescuento : QString());
        });
    }
    // Takes the discount when the box is left or Enter is pressed. Text equal to the stored one is
    // skipped, so a mere visit to the box recalculates nothing. A comma is stored as a point:
    // "10,5+3" becomes "10.5+3".
    connect(DBEditPorcDesc, &QLineEdit::editingFinished, this, [this] {
        const QString t = DBEditPorcDesc->text().trimmed();
        if (t == f.Cab.PorcDescuento || !TextoDescuentoValido(t))
            return;
        RunGuarded([&] {
            f.Cab.PorcDescuento = QString(t).replace(QLatin1Char(','), QLatin1Char('.'));
            // The grid's mark of a pending change is cleared before the totals are worked out, and
            // Post comes last so that it follows the recalculation.
            Grd.SetCambioDBGrid(false);
            Grd.CalcularComprobante();
            Grd.Post();
        });
        Mostrar();
    });
    // Leaving a column enables the finish button once the grid holds no typed change still
    // pending; with one pending the button stays as it is.
    connect(DBGrdFact, &TDBGrdFact::SalioDeColumna, this, [this] {
        if (!Grd.CambioDBGrid())
            cxBtnTerminar->setEnabled(true);
        Mostrar();
    });

    // The feature actions, then the grid's menu (its items are not part of
    // the action lists).
    const auto accion = [this](const char* nombre, const QString& texto = {}) {
        auto* a = new QAction(texto.isEmpty() ? QLatin1String(nombre) : texto, this);
        a->setObjectName(QLatin1String(nombre));
        return a;
    };
    ActImportador = accion("ActImportador");
    ActUsaVehiculos = accion("ActUsaVehiculos");
    ActArticulosUsaLotesSerie = accion("ActArticulosUsaLotesSerie");
    ActUsaDepositos = accion("ActUsaDepositos");
    ActCompWSFE = accion("ActCompWSFE");
    ActCompWSFEx = accion("ActCompWSFEx");
    ActFiscal = accion("ActFiscal");
    ActRemitoAutomatico = accion("ActRemitoAutomatico");
    ActEmpCtaCteRiesgoFinanciero = accion("ActEmpCtaCteRiesgoFinanciero", QStringLiteral("Riesgo Financiero"));
    ActCajaUsaCentroDeCostos = accion("ActCajaUsaCentroDeCostos");
    ActUsaExpedicion = accion("ActUsaExpedicion");
    ActImprimeEtiquetasDeCompra = accion("ActImprimeEtiquetasDeCompra");
    ActPedidosPedidoVenta = accion("ActPedidosPedidoVenta", QStringLiteral("Pedidos"));
    ActOrdenTrabajo = accion("ActOrdenTrabajo", QStringLiteral("Orden de Trabajo"));
    ActMailEnviarComprobantes = accion("ActMailEnviarComprobantes", QStringLiteral("&Enviar por EMail"));
    AplicarAcciones();

    PopMDetalle = new QMenu(this);
    PopMDetalle->setObjectName(QStringLiteral("PopMDetalle"));
    MConsultarStock = PopMDetalle->addAction(QStringLiteral("Consultar Stock"));
    MConsultarStock->setObjectName(QStringLiteral("MConsultarStock"));
    AsignarLotesySeries = PopMDetalle->addAction(QStringLiteral("Asignar Lotes y Series"));
    AsignarLotesySeries->setObjectName(QStringLiteral("AsignarLotesySeries"));
    // f.Actual may be -1 or past the end when the voucher has no current line. Checking both
    // bounds makes the command do nothing then, instead of reading outside the vector.
    connect(MConsultarStock, &QAction::triggered, this, [this] {
        if (f.Actual >= 0 && f.Actual < int(f.Detalles.size()))
            RunGuarded([this] { MuestraDlgStock(qint32(f.Detalles[size_t(f.Actual)].IdArticulo)); });
    });
    PrepararDetalle();
    DBGrdFact->setContextMenuPolicy(Qt::CustomContextMenu);
    // Before a voucher is started there are no lines to act on, so the menu stays shut. The point
    // arrives in viewport coordinates and has to be mapped to the screen for popup.
    connect(DBGrdFact, &QWidget::customContextMenuRequested, this, [this](const QPoint& pt) {
        if (ed.InicializoComp)
            PopMDetalle->popup(DBGrdFact->viewport()->mapToGlobal(pt));
    });
    resize(1000, 640);
}

// Lets ProcActionsList settle the feature actions, then copies their state into plain flags in ed
// and Servicios, so the invoicing code needs no widgets to know what is on. PrepararPantalla and
// the save read those flags, so a later change to an action has no effect on them until this runs
// again.
void TFrmFacturador::AplicarAcciones()
{
    RunGuarded([this] { ProcActionsList(this); });
    ed.ActImportador = EsActionsListActiva(ActImportador);
    ed.ActUsaVehiculos = EsActionsListActiva(ActUsaVehiculos);
    Servicios.UsaCentroDeCostos = EsActionsListActiva(ActCajaUsaCentroDeCostos);
    ed.ActArticulosUsaLotesSerie = EsActionsListActiva(ActArticulosUsaLotesSerie);
    ed.ActUsaDepositos = EsActionsListActiva(ActUsaDepositos);
    ed.ActCompWSFE = EsActionsListActiva(ActCompWSFE);
    ed.ActCompWSFEx = EsActionsListActiva(ActCompWSFEx);
    ed.ActFiscal = EsActionsListActiva(ActFiscal);
    ed.ActRemitoAutomatico = EsActionsListActiva(ActRemitoAutomatico);
    ActEmpCtaCteRiesgoFinancieroVisible = EsActionsListActiva(ActEmpCtaCteRiesgoFinanciero);
}

// CambiarDepositos returns a text when there is something new to show. After a cancel or an error
// it stays empty and the old deposit remains on screen.
void TFrmFacturador::cxBtnCambiarDepClick()
{
    std::optional<QString> texto;
    RunGuarded([&] { texto = CambiarDepositos(ed, f, Preguntas); });
    if (texto)
        cxTxtDeposito->setText(*texto);
}

// The window's own members, ed, f and Grd among them, are destroyed after this body but before
// QWidget deletes the child widgets. A child that loses the focus while it dies can still send
// editingFinished or focus events. Unhooking the filters and signals first keeps those from
// reaching members that are already gone.
TFrmFacturador::~TFrmFacturador()
{
    DBGrdFact->removeEventFilter(this);
    DBGrdFact->viewport()->removeEventFilter(this);
    DBEditCUIT->disconnect(this);
    DBEditPorcDesc->disconnect(this);
    DBEditCodigoEmp->disconnect(this);
    DBEditImpTtlPercs->disconnect(this);
    // The children's destructors move the focus: the window no longer hears it.
    disconnect(qApp, &QApplication::focusChanged, this, nullptr);
    // Compared with this, so that closing one editor does not clear the pointer to a different
    // one.
    if (FrmFacturador == this)
        FrmFacturador = nullptr;
}

// Sets the window for the kind of voucher in ed, in its state before a counterpart is chosen. It
// reads flags such as EsCompra, EsMovIntStk and EsEdit, so ed must have been prepared first, as
// InicFacturador does.
void TFrmFacturador::PrepararPantalla()
{
    const int k = ed.TipoFacturador();
    // Goes first because it can show or hide PnlRight and PnlMisc; the rules further down set both
    // again and have the last word at this stage.
    PreparaBotones(false);
    JvLblTitulo->setText(TituloFacturador(k));
    for (const TColumnaFacturador& c : ColumnasFacturador(ed)) {
        // Visibility is set for each column of the list, but a width of 0 or less means "leave the
        // width as it is".
        DBGrdFact->MostrarColumna(c.Columna, c.Visible);
        if (c.Ancho > 0)
            DBGrdFact->setColumnWidth(c.Columna, c.Ancho);
    }
    // The purchase look: a green title.
    JvLblTitulo->setStyleSheet(ed.EsCompra ? QStringLiteral("color: #0a6b1f;") : QString());
    DBEditImpTtlPercs->setVisible(!ed.EsCompra);
    PnlVendedor->setVisible(!ed.EsCompra && k != TFNOrdenCompraArticulos && k != TFNOrdenCompraConcepto &&
                            k != TFOrdenTrabajo);
    PnlPtoVta->setVisible(!ed.EsCompra);
    PnlDeposito->setVisible(ed.ActUsaDepositos);
    const bool manual =
        VariantABool(Conexion().MyTSucursales.value(QStringLiteral("CargaNombreEmpresaManualEnFacturador")));
    DBEditNombre->setVisible(manual);
    DBLookupNombre->setVisible(!manual);
    const bool express = k == TFNPedidoArticulosExpress;
    PnlEmpresa->setVisible(!ed.EsMovIntStk && !express);
    PnlDatos->setVisible(!ed.EsMovIntStk && !express);
    PnlTotales->setVisible(!ed.EsMovIntStk || ed.EsVelin);
    // The side panel serves three cases: purchases, the express order, and an importer's internal
    // stock movement, which needs the single clearance. The panels inside it are then shown one by
    // one for the case at hand.
    PnlRight->setVisible(ed.EsCompra || express || (ed.ActImportador && ed.EsMovIntStk));
    PnlMisc->setVisible(ed.EsCompra && k != TFGastoBancario);
    JvXPBtnModPrecio->setVisible(ed.EsCompra);
    PnlExpress->setVisible(express);
    PnlEmpExpress->setVisible(express);
    PnlDespacho->setVisible(ed.ActImportador && ed.EsMovIntStk);
    EdtDespachoUnico->clear();
    PnlCotizacionEq->setVisible(
        VariantABool(Conexion().MyTSucursales.value(QStringLiteral("PreguntaDivisaAlFactura"))));
    cxEdtCotizacionEq->clear();
    LblMonedaEq->setText(QStringLiteral("Moneda Eq.:"));
    cxLblProxRemito->clear();
    cxLblProxRemito->setVisible(false);
    cxTxtDeposito->setText(kSinDepositoAsignado);
    const bool deArticulos = TFDeArticulos.Contiene(k);
    MConsultarStock->setVisible(deArticulos);
    AsignarLotesySeries->setVisible(ed.ActArticulosUsaLotesSerie && deArticulos);
    LblVendedor->setText(GetNombreClaseEmpresa(SetOfByte({int('V')})) + QStringLiteral(" :"));

    // The discount and the perceptions stay locked until InicComprobante has a voucher to apply
    // them to; it enables them together with the finish button.
    DBEditPorcDesc->setEnabled(false);
    DBEditImpTtlPercs->setEnabled(false);
    cxTxtCtaCte->setText(kSinCuenta);
    cxBtnCtaCte->setEnabled(false);
    cxTxtVendedor->clear();
    cxTxtPtoVta->clear();
    ImgTipoComp->clear();
    cxBtnTerminar->setEnabled(false);
    // A new voucher after an edit's cancel is finished, not saved.
    if (!ed.EsEdit) {
        cxBtnTerminar->setText(QStringLiteral("Terminar [F9]"));
        setWindowTitle(kCaptionFacturador);
    }
    PnlEmpresa->setEnabled(true);
    SetStatus(0, kStatusTeclasFacturador);
    SetStatus(1, QString());

    // The names the user may pick.
    DBLookupNombre->clear();
    // The company id is kept as the item's data, which is how Mostrar finds the row again. Index
    // -1 after the fill leaves no name chosen, where a filled combo box would otherwise show its
    // first entry.
    for (const auto& [id, nombre] : NombresEmpInx(ed, 0))
        DBLookupNombre->addItem(nombre, id);
    DBLookupNombre->setCurrentIndex(-1);
}

// Starts a blank voucher and repaints. The trv:: prefix is needed because this method hides the
// free function of the same name. The order matters: ed is reset first, the grid follows it, and
// the screen is drawn from both. The focus moves to the code box even when the guarded part
// failed.
void TFrmFacturador::InicFacturador()
{
    RunGuarded([this] {
        trv::InicFacturador(ed, f);
        Grd.ActualizarEstado();
        PrepararPantalla();
        Mostrar();
    });
    DBEditCodigoEmp->setFocus(Qt::OtherFocusReason);
}

// The grid drops its line in edition before the work voucher under it is cancelled. A failure in
// that step does not stop the restart: InicFacturador runs either way.
void TFrmFacturador::CancelarYReiniciar()
{
    RunGuarded([this] {
        Grd.Cancelar();
        CancelarComprobante(ed, f, false);
    });
    InicFacturador();
}

// Starts the voucher for the counterpart taken and moves the window to the outcome reported. The
// outcome begins as Detenido, so an error caught by RunGuarded is treated as a stop: the screen
// stays open and nothing is enabled.
void TFrmFacturador::InicComprobante()
{
    TFinInic fin = TFinInic::Detenido;
    RunGuarded([&] { fin = trv::InicComprobante(ed, f, Preguntas); });
    switch (fin) {
    case TFinInic::Inicializado:
        // Once the voucher has started the counterpart is locked, unless the EsDumo switch is on.
        // closeEvent takes this disabled panel as the sign of a voucher in progress, so the two
        // must be changed together.
        PnlEmpresa->setEnabled(SwitchIniFacturador(QStringLiteral("EsDumo")));
        DBEditPorcDesc->setEnabled(true);
        DBEditImpTtlPercs->setEnabled(true);
        cxBtnTerminar->setEnabled(true);
        PreparaBotones(true);
        ImgTipoCompSet(f.Cab.Tipo);
        RunGuarded([this] {
            const QString prox = TextoProxRemito(ed, f);
            cxLblProxRemito->setText(prox);
            cxLblProxRemito->setVisible(!prox.isEmpty());
            // isVisibleTo asks whether the panel would show if the window did. Plain isVisible
            // would be false in an edit, where this code runs before exec has put the window on
            // screen.
            if (PnlCotizacionEq->isVisibleTo(this) && ed.DivisaEq != 0) {
                LblMonedaEq->setText(QStringLiteral("Moneda Eq.: ") + GetDivisaAbrev(ed.DivisaEq));
                cxEdtCotizacionEq->setText(TextoImporte(ed.CotizacionDivisaEq));
            }
            if (const std::optional<QString> dep = PreparaDeposito(ed, f, Preguntas))
                cxTxtDeposito->setText(*dep);
        });
        // Seller id 0 means none was assigned. The text also stays empty when the seller's record
        // cannot be read.
        if (f.Cab.IdVendedor != 0) {
            TREmpresa V;
            if (GetREmpresa(EmpOrdXId, qint32(f.Cab.IdVendedor), V))
                cxTxtVendedor->setText(TextoVendedor(V));
        }
        if (ed.EsCompra)
            SetStatus(1, GetNombreAbrevTipoComp(f.Cab.Tipo) + QLatin1Char(' ') +
                             ArmaPtoVtaYNroComp(f.Cab.NroPtoVta, f.Cab.Numero) + QStringLiteral(" - ") +
                             ToQDate(f.Cab.FechaYHora).toString(QStringLiteral("dd/MM/yy")));
        break;
    case TFinInic::Reiniciado: InicFacturador(); break;
    // The window is closing, so this case returns at once and skips the repaint that ends the
    // others.
    case TFinInic::Cerrar: done(mrCancel); return;
    case TFinInic::Detenido:
        // A purchase, or a counterpart without CUIT, sends the cursor to the box where the number
        // can be typed; in the other cases the focus is not moved.
        if (ed.EsCompra || f.Cab.CUIT.isEmpty())
            DBEditCUIT->setFocus(Qt::OtherFocusReason);
        break;
    }
    Mostrar();
}

// editingFinished can come twice for one entry, with Enter and again when the box loses the focus.
// Comparing the trimmed code with the voucher's own stops a second lookup once the company has
// been taken. An empty code is ignored. If the code is not found, Mostrar restores the voucher's
// code, though not while the box still has the focus.
void TFrmFacturador::DBEditCodigoEmpExit()
{
    const QString codigo = DBEditCodigoEmp->text();
    if (codigo.trimmed().isEmpty() || codigo.trimmed() == f.Cab.CodEmpresa.trimmed())
        return;
    TFinEmpresaCodigo fin = TFinEmpresaCodigo::NoEncontrada;
    RunGuarded([&] { fin = EmpresaPorCodigo(ed, f, Preguntas, codigo); });
    if (fin == TFinEmpresaCodigo::Reiniciada) {
        InicFacturador();
        return;
    }
    if (fin == TFinEmpresaCodigo::Tomada) {
        // The grid is told of the new counterpart before the repaint. The account button opens
        // just for a company that has a current account.
        Grd.ActualizarEstado();
        cxTxtCtaCte->setText(TextoCuentaYSaldo(ed, f));
        cxBtnCtaCte->setEnabled(ed.Emp.CuentaCC);
    }
    Mostrar();
}

// Express orders, internal movements, type 81 and type 0 (none chosen yet) carry no stamp, and
// clearing removes the one left by the voucher before.
void TFrmFacturador::ImgTipoCompSet(quint8 tipo)
{
    if (ed.EsExpress || ed.EsMovIntStk || tipo == 81 || tipo == 0)
        ImgTipoComp->clear();
    else
        ImgTipoComp->setPixmap(SelloTipo(tipo));
}

// Copies the header to the widgets and then syncs the grid. The code, discount and perception
// boxes are skipped while they have the focus, or a repaint in the middle of typing would wipe
// what the user has entered. It changes nothing in f, so it may be called again after any step.
void TFrmFacturador::Mostrar()
{
    const TRCompTmp& c = f.Cab;
    if (!DBEditCodigoEmp->hasFocus())
        DBEditCodigoEmp->setText(c.CodEmpresa);
    DBEditNombre->setText(c.EmpresaNombre);
    // A company that is not in the list gives -1, and the combo box then shows no name instead of
    // keeping the previous one.
    const int i = DBLookupNombre->findData(QVariant::fromValue(c.IdEmpresa));
    DBLookupNombre->setCurrentIndex(i);
    DBEditCUIT->setText(c.CUIT);
    // The VAT condition is blank until there is a company id or at least a typed name, so a blank
    // voucher does not show the name of a default code.
    LblCondIVA->setText(c.IdEmpresa != 0 || !c.EmpresaNombre.isEmpty() ? GetNombreCondIVA(c.CodCondIVA) : QString());
    cxTxtPtoVta->setText(c.NroPtoVta);
    cxTxtPtoVtaExpress->setText(c.NroPtoVta);
    if (!DBEditCodigoEmpExpess->hasFocus())
        DBEditCodigoEmpExpess->setText(c.CodEmpresa);
    cxTxtDivisa->setText(c.DivisaComprobante != 0 ? GetDivisaNombre(c.DivisaComprobante) : QString());
    if (!DBEditPorcDesc->hasFocus())
        DBEditPorcDesc->setText(c.PorcDescuento);
    if (!DBEditImpTtlPercs->hasFocus())
        DBEditImpTtlPercs->setText(TextoImporte(c.ImportePercepcionesTotal));
    LblSubTotal->setText(QStringLiteral("SubTotal: %1").arg(TextoImporte(c.SubTotalPantalla)));
    LblIVA->setText(QStringLiteral("IVA: %1").arg(TextoImporte(c.IVAPantalla)));
    LblTotal->setText(QStringLiteral("Total: %1").arg(TextoImporte(c.TotalPantalla)));
    DBGrdFact->Sincronizar();
}

// Panel 0 is the wide one with the key help; any other number writes to the small one on the
// right.
void TFrmFacturador::SetStatus(int panel, const QString& msg) { (panel == 0 ? StsPanel0 : StsPanel1)->setText(msg); }

// An unset callback counts as a cancel, and picking the point of sale already in use changes
// nothing.
void TFrmFacturador::cxBtnCambiarPtoVtaClick()
{
    const std::optional<quint16> pv = Preguntas.ElegirPtoVta ? Preguntas.ElegirPtoVta() : std::nullopt;
    if (pv && *pv != f.Cab.IdPtoVta)
        CambiarPtoVta(*pv);
    // The express button shares this slot. sender() tells them apart, so the focus goes to the
    // grid just for the ordinary button.
    if (sender() == cxBtnCambiarPtoVta)
        DBGrdFact->setFocus(Qt::OtherFocusReason);
}

// The stamp is redrawn from the voucher's type when the change took effect; with SinCambio it
// stays. The repaint runs in each case, so the point of sale on screen is the one f holds even
// after an error.
void TFrmFacturador::CambiarPtoVta(quint16 IdPVNew)
{
    RunGuarded([&] {
        if (trv::CambiarPtoVta(ed, f, Preguntas, IdPVNew) != TFinCambioPtoVta::SinCambio)
            ImgTipoCompSet(f.Cab.Tipo);
    });
    Mostrar();
}

// The question is asked when a voucher has been started; an empty editor closes at once. Answering
// no leaves everything as it was. An error while cancelling does not keep the window open.
void TFrmFacturador::cxBtnSalirClick()
{
    if (ed.InicializoComp && !Preguntas.Confirma(kCancelarOperacion))
        return;
    RunGuarded([this] {
        Grd.Cancelar();
        CancelarComprobante(ed, f, false);
    });
    done(mrCancel);
}

// True lets the voucher go on. An error in the check returns false as well, so a limit that could
// not be verified refuses the voucher. When the limit is passed, the user gets the risk window if
// that feature is on, and a plain message otherwise.
bool TFrmFacturador::ChequearLimiteCtaCte()
{
    TRVerificadorCredito rvc;
    bool ok = true;
    if (!RunGuarded([&] { ok = trv::ChequearLimiteCtaCte(ed, f, rvc); }))
        return false;
    if (ok)
        return true;
    if (ActEmpCtaCteRiesgoFinancieroVisible)
        Ventanas.RiesgoFinanciero(rvc);
    else
        Preguntas.Info(kSuperaLimiteCtaCte);
    return false;
}

bool TFrmFacturador::ChequearMinimoAlFacturar()
{
    // Starts as false, so an error caught by RunGuarded refuses the voucher just as a minimum not
    // reached does.
    bool ok = false;
    RunGuarded([&] { ok = trv::ChequearMinimoAlFacturar(ed, f, Preguntas); });
    return ok;
}

// One place for the editor's keys: they arrive from keyPressEvent and, while a cell is being
// typed, from the grid through Acciones.TeclaEditor. Both routes thus behave the same.
void TFrmFacturador::FormKeyDown(int key, Qt::KeyboardModifiers mods)
{
    // Other flags, such as the one for the numeric keypad, are masked out; with them left in, the
    // exact comparisons with Ctrl or Shift below would fail.
    const Qt::KeyboardModifiers m = mods & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    const int cuantos =
        int(m.testFlag(Qt::ShiftModifier)) + int(m.testFlag(Qt::ControlModifier)) + int(m.testFlag(Qt::AltModifier));
    switch (key) {
    case Qt::Key_Escape:
        // Esc works in two steps: with a voucher started it asks and then clears it for a new one,
        // and with none started it leaves the editor.
        if (!ed.InicializoComp)
            cxBtnSalirClick();
        else if (Preguntas.Confirma(kCancelarOperacion))
            CancelarYReiniciar();
        break;
    case Qt::Key_F1:
        if (!ed.EsMovIntStk && DBGrdFact->hasFocus())
            DBEditPorcDesc->setFocus(Qt::OtherFocusReason);
        break;
    case Qt::Key_F2:
        if (m == Qt::ControlModifier)
            Llamar([this] { Ventanas.ConsultaComprobante(f.Cab.Tipo); }, QStringLiteral("Consulta Comp."));
        break;
    case Qt::Key_F3:
        // F3 searches in whichever code box has the focus. The list is limited to the class of
        // company that this kind of editor deals with, and the code picked goes through the same
        // handler as a typed one.
        if (BtnBuscar->isEnabled() && !ed.EsMovIntStk && DBEditCodigoEmp->hasFocus()) {
            TREmpresa E;
            if (PrendeFrmEmpresasMuestra(QString(), EmpOrdXNombre, false,
                                         SetOfByte({int(ClaseEmpresaFacturador(ed.TipoFacturador()))}), E) == 1) {
                DBEditCodigoEmp->setText(E.Codigo.str().trimmed());
                DBEditCodigoEmpExit();
            }
        } else if (DBEditCodigoEmpExpess->hasFocus()) {
            BuscarEmpresaExpress();
        }
        break;
    case Qt::Key_F5:
        // Opens with no modifier or with two or three held, but not with exactly one: F5 gives 0
        // and opens the company's record, Shift+F5 gives 1 and does nothing.
        if (cuantos != 1 && f.Cab.IdEmpresa != 0) {
            // The timer is paused so that its raise does not lift the editor over the record
            // window, and it is restarted just if it was running before.
            const bool activo = TimerFront->isActive();
            TimerFront->stop();
            Ventanas.MaestroEmpresa(qint32(f.Cab.IdEmpresa));
            if (activo)
                TimerFront->start();
        }
        break;
    case Qt::Key_F6:
        if (m == Qt::ShiftModifier)
            Ventanas.RemitosPendientes(qint32(f.Cab.IdEmpresa));
        break;
    case Qt::Key_F9:
        // Ctrl+F9 asks for the number by hand and then finishes. Without an accepted number the
        // voucher stays open and is repainted.
        if (m.testFlag(Qt::ControlModifier)) {
            if (!cxBtnTerminar->isEnabled())
                break;
            bool ok = false;
            RunGuarded([&] { ok = NumeracionManual(ed, f, Preguntas); });
            Mostrar();
            if (ok)
                cxBtnTerminar->click();
        } else if (!m.testFlag(Qt::AltModifier) && cxBtnTerminar->isEnabled()) {
            // click() is used instead of calling the handler, so that all the slots of the button
            // run, the one for the pending collections included.
            cxBtnTerminar->click();
        }
        break;
    case Qt::Key_F12:
        if (!ed.EsMovIntStk && !ed.EsCompra)
            cxBtnCambiarPtoVtaClick();
        break;
    default: break;
    }
}

// The keys listed never reach QDialog. Its own Esc would reject the dialog at once, with neither
// the question nor the cancelling of the work voucher.
void TFrmFacturador::keyPressEvent(QKeyEvent* e)
{
    switch (e->key()) {
    case Qt::Key_Escape:
    case Qt::Key_F1:
    case Qt::Key_F2:
    case Qt::Key_F3:
    case Qt::Key_F5:
    case Qt::Key_F6:
    case Qt::Key_F9:
    case Qt::Key_F12: FormKeyDown(e->key(), e->modifiers()); return;
    default: QDialog::keyPressEvent(e);
    }
}

bool TFrmFacturador::eventFilter(QObject* o, QEvent* e)
{
    // Entering the grid from another control (not the window coming back,
    // nor the focus coming back from the cell editor the grid just closed:
    // that would drop the cell typed before its column's rules ran).
    if (o == DBGrdFact && e->type() == QEvent::FocusIn && !m_iniciando) {
        const Qt::FocusReason r = static_cast<QFocusEvent*>(e)->reason();
        if (r != Qt::ActiveWindowFocusReason && r != Qt::PopupFocusReason && !DBGrdFact->CerrandoEditor()) {
            // DBGrdFactEnter may itself move the focus and bring it back to the grid. The flag
            // keeps that second entry from running it again inside the first.
            m_iniciando = true;
            DBGrdFactEnter();
            m_iniciando = false;
        }
    }
    // A click on the grid while the line was typed into finishes the cell
    // first: on the quantity or the amount, or back on the cell typed.
    if (o == DBGrdFact->viewport() && e->type() == QEvent::MouseButtonPress && Grd.CambioDBGrid()) {
        const int c = Grd.Columna();
        if (c == ColCantidad || c == ColImportePantalla) {
            // Leaving the column makes its rules run on the text typed before the click moves the
            // cell.
            DBGrdFact->SalirDeColumna();
        } else if (c == DBGrdFact->CurC && DBGrdFact->CurR > 0) {
            RunGuarded([this] {
                Grd.IrALinea(DBGrdFact->CurR - 1);
                Grd.IrAColumna(DBGrdFact->CurC);
            });
            DBGrdFact->SalirDeColumna();
        }
    }
    // The filter does not swallow these events: the focus or the click goes on to the grid after
    // the work above.
    return QDialog::eventFilter(o, e);
}

void TFrmFacturador::closeEvent(QCloseEvent* e)
{
    // A voucher in progress goes with the window.
    if (!ed.EsMovIntStk && !PnlEmpresa->isEnabled())
        RunGuarded([this] { CancelarComprobante(ed, f, false); });
    QDialog::closeEvent(e);
}

// BotonesFacturador holds the rules and this method applies them. Activa is false before a voucher
// is started and true after. If the rules fail, the method returns before touching a button, and
// they stay as they were.
void TFrmFacturador::PreparaBotones(bool Activa)
{
    TBotonesFacturador b;
    const TAccionesBotones acciones{ActPedidosPedidoVenta->isVisible(), ActOrdenTrabajo->isVisible()};
    if (!RunGuarded([&] { b = BotonesFacturador(ed, f, Activa, acciones); }))
        return;
    // An empty caption keeps the button's present text, so rules that do not rename a button need
    // not repeat its name.
    const auto poner = [](QPushButton* x, const TBotonFacturador& bf) {
        x->setVisible(bf.Visible);
        x->setEnabled(bf.Habilitado);
        if (!bf.Caption.isEmpty())
            x->setText(bf.Caption);
    };
    poner(cxBtnRemitos, b.Remitos);
    poner(cxBtnPresup, b.Presupuestos);
    poner(cxBtnPedidos, b.Pedidos);
    poner(cxBtnOrdenTrabajo, b.OrdenTrabajo);
    poner(cxBtnFacturas, b.Facturas);
    poner(cxBtnCobroMixto, b.CobroMixto);
    poner(cxBtnCopiarCmp, b.CopiarCmp);
    poner(cxBtnChequesRech, b.ChequesRech);
    JvXPBtnCambiarPtoVtaExpress->setEnabled(b.BotonesExpress);
    // These two are optional values: with none given, the panel keeps the visibility
    // PrepararPantalla chose.
    if (b.PnlRight)
        PnlRight->setVisible(*b.PnlRight);
    if (b.PnlMisc)
        PnlMisc->setVisible(*b.PnlMisc);
    JvXPBtnImpExp->setVisible(b.ImpExp);
    JvXPBtnImpExp->setText(b.CaptionImpExp);
    cxBtnCambiarPtoVta->setEnabled(b.CambiarPtoVta);
}

// Brings the lines of another voucher into this one in three steps: pick the voucher, pick its
// lines, load them. A cancel in either choice returns before anything is changed. The features are
// checked here too, since the grid's hooks can call this without the button.
void TFrmFacturador::ComandoBase(TComandoBase c)
{
    if (!ed.InicializoComp)
        return;
    if (c == TComandoBase::Pedidos && !EsActionsListActiva(ActPedidosPedidoVenta))
        return;
    if (c == TComandoBase::OrdenTrabajo && (!EsActionsListActiva(ActOrdenTrabajo) || ed.EsCompra))
        return;
    const TPedidoComprobanteBase p = PedidoComprobanteBase(ed, c);
    const std::optional<TRComprobante> C =
        Ventanas.ElegirComprobante(p.Titulo, p.Tipos, p.Estados, qint32(f.Cab.IdEmpresa));
    if (!C)
        return;
    const std::optional<QString> ids =
        Ventanas.ElegirLineas(QStringLiteral("Detalle"), *C, p.SoloPendientes, p.TiposArticulo);
    if (!ids)
        return;
    QString segun;
    // The text returned replaces the next delivery note's number in the same label; an empty one
    // leaves the label as it is.
    RunGuarded([&] { segun = CargarComprobanteBase(Grd, c, *C, *ids, Preguntas.Pantalla); });
    if (!segun.isEmpty()) {
        cxLblProxRemito->setText(segun);
        cxLblProxRemito->setVisible(true);
    }
    // Loading orders changes the total, so the mixed collection's caption is worked out again.
    // isHidden looks at the button's own state and not at whether its parents are on screen.
    if (c == TComandoBase::Pedidos && !cxBtnCobroMixto->isHidden())
        RunGuarded([this] {
            cxBtnCobroMixto->setText(kCaptionCobroMixtoTtl +
                                     TextoImporte(GetImporteFinalConRecargoCobroMixto(ed.IdCompTmp())));
        });
    Mostrar();
    // The lines came in anew: the item count and the finish follow them, so
    // the voucher loaded can be finished at once.
    MyQCompDetTMPAfterScroll();
    DBGrdFact->setFocus(Qt::OtherFocusReason);
}

void TFrmFacturador::cxBtnCopiarCmpClick()
{
    if (!ed.InicializoComp)
        return;
    // The types offered depend on the type of the present voucher, the states are not restricted,
    // and the present company's id is passed along.
    const std::optional<TRComprobante> C =
        Ventanas.ElegirComprobante(QString(), TiposCopiarSimilar(f.Cab.Tipo), TodosLosEstados, qint32(f.Cab.IdEmpresa));
    if (!C)
        return;
    RunGuarded([&] { CopiarSimilar(Grd, C->IdComprobante); });
    Mostrar();
    DBGrdFact->setFocus(Qt::OtherFocusReason);
}

// The free slot is looked for first, so the user is not asked for an article or a cheque that
// would have no place on the voucher.
void TFrmFacturador::cxBtnChequesRechClick()
{
    if (!ed.InicializoComp)
        return;
    const std::optional<int> slot = SlotChequeLibre(ed);
    if (!slot) {
        Preguntas.Error(kSinLugarChequesRech);
        return;
    }
    // The article that stands for a cheque is asked once and kept in ed, so the following cheques
    // go straight to the choice. An error, a cancel or an id of 0 ends the command with nothing
    // stored.
    if (ed.IdArtCheque == 0) {
        std::optional<qint32> art;
        if (!RunGuarded([&] {
                art = ed.Servicios().PedirArticuloCodigo(
                    QStringLiteral("Ingrese el código de artículo asignado a cheque"));
            }) ||
            !art || *art == 0)
            return;
        ed.IdArtCheque = *art;
    }
    // The flag for received cheques is true in the debit note for rejected cheques. The excluded
    // ids keep certain cheques out of the list.
    const std::optional<TRCheque> ch =
        Ventanas.ElegirChequeRechazado(ed.TipoFacturador() == TFNDebChequesRech, ed.Emp, ChequesExcluidos(ed));
    if (!ch)
        return;
    RunGuarded([&] { AgregarChequeRech(Grd, *slot, *ch); });
    Mostrar();
    DBGrdFact->setFocus(Qt::OtherFocusReason);
}

// The grid can call this too, so a hidden button has to block the command here. The surcharge
// needs an article to be charged with, and that is checked before the dialog opens.
void TFrmFacturador::cxBtnCobroMixtoClick()
{
    if (cxBtnCobroMixto->isHidden() || !ed.InicializoComp)
        return;
    bool hay = false;
    if (!RunGuarded([&] { hay = HayArticuloRecargoCobroMixto(); }))
        return;
    if (!hay) {
        Preguntas.Error(kSinArticuloRecargo);
        return;
    }
    if (!Ventanas.CobroMixto(f.Cab.TotalFinal))
        return;
    RunGuarded([this] {
        // The caption shows the total with the surcharge, read again by the work voucher's id
        // after the dialog was accepted.
        cxBtnCobroMixto->setText(kCaptionCobroMixtoTtl +
                                 TextoImporte(GetImporteFinalConRecargoCobroMixto(ed.IdCompTmp())));
    });
}

void TFrmFacturador::cxBtnCtaCteClick()
{
    // Same pause as with F5: the account window must not be covered by the editor's periodic
    // raise.
    const bool activo = TimerFront->isActive();
    TimerFront->stop();
    Ventanas.CuentaCorriente(ed.Emp);
    if (activo)
        TimerFront->start();
}

// Changes the currency of the whole voucher. An unset callback counts as a cancel.
void TFrmFacturador::cxBtnCambioDivisaClick()
{
    const std::optional<char> d = Preguntas.ElegirDivisa ? Preguntas.ElegirDivisa(ed.DivisaAlFact) : std::nullopt;
    if (!d)
        return;
    RunGuarded([&] {
        // A line still in edition is posted first, so that it is stored when the voucher is
        // converted and does not stay in the old currency.
        if (Grd.EnEdicion())
            Grd.Post();
        if (!CambiarDivisaComprobante(ed, ed.DivisaAlFact, *d))
            return;
        // The new currency is kept after the conversion has succeeded; if that returns false the
        // old one stands. The grid is then refreshed before the header is set from ed.
        ed.DivisaAlFact = *d;
        Grd.Refrescar();
        SetDivisaComprobante(ed, f);
    });
    Mostrar();
}

// A voucher with no perceptions gives an empty text, and no window is opened for it; an error ends
// the same way.
void TFrmFacturador::cxBtnVerPercClick()
{
    QString texto;
    if (!RunGuarded([&] { texto = TextoPercepcionesComprobante(f); }) || texto.isEmpty())
        return;
    Ventanas.MostrarTexto(kTituloPercepcionesComprobante, texto);
}

void TFrmFacturador::cxBtnBuscaDespachoClick()
{
    const std::optional<qint32> id = Ventanas.ElegirDespacho(QStringLiteral("Seleccione un Despacho"));
    if (!id)
        return;
    // The id is stored before its name is read. If the record is not found the choice still stands
    // and just the box keeps its former text.
    ed.IdDespachoUnico = *id;
    RunGuarded([&] {
        TRDespacho D;
        if (GetRDespacho(*id, D))
            EdtDespachoUnico->setText(D.Despacho.str().trimmed());
    });
}

void TFrmFacturador::JvXPBtnImpExpClick()
{
    // In an import clearance the exchange rate is set first, and the window opens if that went
    // well. It works on the stored voucher through its id, so this branch returns without the
    // repaint that follows the export data.
    if (ed.TipoFacturador() == TFDespachoAPlaza && ed.EsImp) {
        if (RunGuarded([this] { SetCotizacionDespachoImp(ed); }))
            Ventanas.DespachoImportacion(ed.IdCompTmp());
        return;
    }
    Ventanas.DatosExportacion();
    Mostrar();
}

// Sends the voucher by e-mail when DebeEnviarMail agrees, given the state of the feature action.
void TFrmFacturador::ActMailEnviarComprobantesExecute()
{
    RunGuarded([this] {
        if (DebeEnviarMail(ed, EsActionsListActiva(ActMailEnviarComprobantes)))
            ProveedorImpresion().EnviarComprobanteXMail(ed.CMail);
    });
}

// Opens a stored voucher in a modal editor and returns the dialog's result, or 0 when it could not
// be opened. The checks run before the window is built, so a refused request leaves no editor
// behind.
int PrendeFrmFacturadorEditarComprobante(qint32 IdComp, bool PuedeSuperarCantidades, TModoEdicionFacturador ModoEdicion)
{
    if (IdComp == 0) {
        MsjError(QStringLiteral("El Comprobante no se encuentra"));
        return 0;
    }
    if (FrmFacturador) {
        MsjError(QStringLiteral("Editor de Comprobantes, ya se encuentra abierto"));
        return 0;
    }
    TRComprobante C;
    if (!GetRComprobante(IdComp, C)) {
        MsjError(QStringLiteral("El Comprobante no se encuentra"));
        return 0;
    }
    const quint8 t = C.TipoComprobante;
    if (!Presupuestos.contains(t) && t != 25 && t != 126) {
        MsjError(QStringLiteral("Solo es posible editar Presupuestos o Pedidos"));
        return 0;
    }
    // Types 6, 22 and 25 choose their own kind of editor; any other type let through, 126 among
    // them, opens with TFFactNULL.
    const int k = t == 6    ? TFNPedidoArticulos
                  : t == 22 ? TFPresupuestoArticulos
                  : t == 25 ? TFRemitoArticulos
                            : TFFactNULL;

    TFrmFacturador w(k);
    FrmFacturador = &w;
    w.ed.ModoEdicionFact = ModoEdicion;
    bool listo = false;
    RunGuarded([&] {
        // Set before InicFacturador, because PrepararPantalla looks at EsEdit to decide whether
        // the finish button and the title go back to those of a new voucher.
        w.ed.EsEdit = true;
        w.ed.Emp.Id_Vendedor = C.IdVendedor;
        w.InicFacturador();
        AsignarEmpresaEdicion(w.ed, w.f, C);
        w.InicComprobante();
        // InicComprobante returns nothing, so this flag is how a start that stopped is noticed.
        // Returning here leaves listo false, and the clean-up below runs.
        if (!w.ed.InicializoComp)
            return;
        w.ed.EsEdit = true;
        w.ed.IdCompEdit = IdComp;
        w.setWindowTitle(GetNombreYNroComprobante(IdComp));
        // The stored voucher is loaded after the work voucher exists, and the account text, the
        // button's caption and the repaint follow it, so the screen shows the loaded data.
        CargarEdicionComprobante(w.ed, w.f, C, PuedeSuperarCantidades);
        w.cxTxtCtaCte->setText(TextoCuentaYSaldo(w.ed, w.f));
        w.cxBtnTerminar->setText(QStringLiteral("Guardar [F9]"));
        w.Mostrar();
        // Reached when all the steps above have passed; an error or an early return leaves it
        // false.
        listo = true;
    });
    if (!listo) {
        // Nothing of the edit stays behind.
        if (w.ed.IdCompTmp() != 0)
            RunGuarded([&] { CancelarComprobante(w.ed, w.f, false); });
        FrmFacturador = nullptr;
        return 0;
    }
    const int r = w.exec();
    // exec has returned and w is about to go out of scope, so the pointer is cleared to allow the
    // next edit.
    FrmFacturador = nullptr;
    return r;
}

} // namespace trv
