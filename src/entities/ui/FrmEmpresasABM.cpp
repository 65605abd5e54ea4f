/*
 * Maintains one company at a time: controls write into the editable row Fila as the user types,
 * and Grabar stores that row together with the additional data in m_aux. AbrirIndice is the way to
 * change company, and Mostrar copies the row into the controls under m_cargando, so that filling
 * them is not taken for editing. Navigation passes through IrA, which asks about pending changes
 * first, while searching, creating and leaving discard them. Most handlers run through G, so a
 * failure reaches the user instead of escaping into Qt's event loop. PrendeEmpresasABM keeps a
 * single window open, recorded in g_frm.
 */
#include "entities/ui/FrmEmpresasABM.h"

#include "core/data/Bloqueos.h"
#include "core/data/ColumnMap.h"
#include "core/data/DataModule.h"
#include "core/data/Permisos.h"
#include "core/data/ServiciosDataModule.h"
#include "core/data/UsuarioActivo.h"
#include "core/data/Usuarios.h"
#include "core/messages/AppMessage.h"
#include "core/messages/Disponibilidad.h"
#include "core/messages/Mensajes.h"
#include "core/seam/AppError.h"
#include "core/seam/Seam.h"
#include "core/settings/IniSistema.h"
#include "core/text/Textos.h"
#include "core/text/Validaciones.h"
#include "core/ui/FiltroTeclas.h"
#include "core/ui/InputDlgs.h"
#include "entities/Empresas.h"
#include "entities/EmpresasColumnas.h"
#include "entities/ProvinciasLocalidades.h"
#include "entities/Proveedores.h"
#include "entities/ui/FrmClaseEmpresa.h"
#include "entities/ui/FrmEmpresasAltaRapida.h"
#include "entities/ui/FrmEmpresasMuestra.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QSaveFile>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <tuple>

namespace trv {

namespace {

// The open window, or null. It is set after construction, so it is still null while the
// constructor loads the first company.
TFrmEmpresasABM* g_frm = nullptr;

// Read helpers of the bound controls: the record's field as a QVariant that
// compares with the keys the lists hold (texts).
template <class M>
std::function<QVariant(const TREmpresa&)> Campo(M TREmpresa::*m)
{
    // Numbers and characters become text because Llenar stores the list keys as text: an id of 5
    // is read as "5" and finds the key "5". A zero character becomes an empty text. A double stays
    // a double, which Mostrar uses to print it with two decimals.
    return [m](const TREmpresa& e) -> QVariant {
        if constexpr (detalle_columnas::EsFixedText<M>::value)
            return (e.*m).str();
        else if constexpr (std::is_same_v<M, char>)
            return e.*m ? QString(QChar::fromLatin1(e.*m)) : QString();
        else if constexpr (std::is_same_v<M, bool>)
            return e.*m;
        else if constexpr (std::is_same_v<M, double>)
            return e.*m;
        else
            return QString::number(qint64(e.*m));
    };
}

// Keys are stored as texts whatever their own type, so that they compare equal to what Campo
// returns.
void Llenar(QComboBox* c, const QList<TOpcionLista>& l)
{
    c->clear();
    for (const TOpcionLista& o : l)
        c->addItem(o.Texto, o.Clave.toString());
}

// An empty date gives an empty text, which keeps a date that was never set from being shown as a
// real day.
QString TextoFecha(double f) { return FechaVacia(f) ? QString() : ToQDate(f).toString(QStringLiteral("dd/MM/yyyy")); }

QLineEdit* SoloLectura(QWidget* parent)
{
    auto* e = new QLineEdit(parent);
    e->setReadOnly(true);
    return e;
}

// Runs a handler; a failure reaches the user as the application hook shows it.
void G(const std::function<void()>& f) { RunGuarded(f); }

// The object name is the key by which Preparar finds the action again, so the two strings must
// stay identical.
QAction* Accion(QObject* parent, const char* nombre)
{
    auto* a = new QAction(parent);
    a->setObjectName(QLatin1String(nombre));
    return a;
}

} // namespace

TFrmEmpresasABM* FrmEmpresasABMAbierto() { return g_frm; }

// The order matters: Construir creates the controls that InicializarABM receives, the row's hooks
// are set next, and Preparar comes last because it opens the first company and needs all of them
// in place.
TFrmEmpresasABM::TFrmEmpresasABM(qint32 IdEmp, QWidget* parent)
    : QDialog(parent),
      Fila(ColumnasEmpresa(), QStringLiteral("Codigo"), [](const TREmpresa& e) { return e.Codigo.str(); }),
      m_idEmp(IdEmp)
{
    setWindowTitle(kTituloEmpresasABM);
    Construir();
    // Ties the index cursor, the editable row, the code box and the delete and save buttons into
    // ABM, which the default handlers used below take as their argument.
    InicializarABM(ABM, this, &MyQEmpIndex, QStringLiteral("MyQEmpIndex"), &Fila, QStringLiteral("MyQEmpresas"), 0,
                   QString(), 0, EdtCodigo, QStringLiteral("Codigo"), 10, {}, BtnBorrar, BtnGrabar,
                   QStringLiteral("Estado"));
    // The code edit belongs to the index: typing in it looks a company up,
    // it never renames the one shown.
    ABM.ABMDBEditCodigo = nullptr;
    EnlazarABMDefault(ABM);
    ABM.ABMDBEditCodigo = EdtCodigo;
    // The controls are refreshed before the default handler runs, so that handler finds the new
    // company already shown.
    Fila.despuesDeMoverse = [this] {
        Mostrar();
        ABMTablaAfterScrollDefault(ABM);
    };
    // After a cancel the default handler goes first and Mostrar then shows the restored values.
    Fila.despuesDeCancelar = [this] {
        ABMTablaAfterCancelDefault(ABM);
        Mostrar();
    };
    Fila.despuesDeGrabar = [this] { ABMTablaAfterPostDefault(ABM); };
    Preparar();
}

TFrmEmpresasABM::~TFrmEmpresasABM() = default;

// Binds an edit to a column in both directions: the reader is kept in m_enlaces for Mostrar, and
// what the user types goes to the row at once. There is no separate collecting step before saving.
void TFrmEmpresasABM::Enlazar(QLineEdit* e, const QString& columna, std::function<QVariant(const TREmpresa&)> leer)
{
    m_enlaces.append({e, columna, std::move(leer)});
    connect(e, &QLineEdit::textEdited, this, [this, e, columna](const QString& s) {
        // Without an open row there is nothing to write to, so typing is ignored.
        if (m_cargando || !Fila.activa())
            return;
        QString texto = s;
        // setText moves the cursor to the end, so the position is put back; otherwise a letter
        // typed in the middle of a word would send the next one to the end. setText does not emit
        // textEdited, so the handler does not call itself.
        if (m_mayusculas && texto != texto.toUpper()) {
            texto = texto.toUpper();
            const int pos = e->cursorPosition();
            e->setText(texto);
            e->setCursorPosition(pos);
        }
        G([&] { Fila.setCampo(columna, texto); });
    });
}

// The same binding for a list. It listens to activated, which Qt emits for a choice by the user
// and not for setCurrentIndex, so Mostrar can position the list without writing.
void TFrmEmpresasABM::Enlazar(QComboBox* c, const QString& columna, std::function<QVariant(const TREmpresa&)> leer)
{
    m_enlaces.append({c, columna, std::move(leer)});
    connect(c, &QComboBox::activated, this, [this, c, columna](int i) {
        if (m_cargando || !Fila.activa() || i < 0)
            return;
        // The stored key is written, not the visible text. BtnGrabar then follows the row, so
        // choosing the value already held need not enable it.
        G([&] {
            Fila.setCampo(columna, c->itemData(i));
            BtnGrabar->setEnabled(Fila.modificada());
        });
    });
}

// Creates the controls, binds them and connects the handlers, without reading a company. Lists
// other than the provinces stay empty until Preparar, which must therefore run before the first
// Mostrar can select anything in them.
void TFrmEmpresasABM::Construir()
{
    auto* raiz = new QVBoxLayout(this);
    // The first direct child is left alone by the date set-up of the
    // maintenance screens.
    auto* cabecera = new QWidget(this);
    raiz->addWidget(cabecera);
    auto* gc = new QGridLayout(cabecera);
    EdtCodigo = new QLineEdit(cabecera);
    EdtCodigo->setMaxLength(10);
    EdtNombre = new QLineEdit(cabecera);
    EdtNombre->setMaxLength(120);
    EdtNombreFantasia = new QLineEdit(cabecera);
    EdtNombreFantasia->setMaxLength(40);
    EdtId = SoloLectura(cabecera);
    EdtUltOper = SoloLectura(cabecera);
    EdtUltCambio = SoloLectura(cabecera);
    EdtFechaAlta = SoloLectura(cabecera);
    // These dates are shown from the record and are not among the bound controls, so nothing typed
    // can reach them.
    for (QLineEdit* e : {EdtUltOper, EdtUltCambio, EdtFechaAlta})
        e->setEnabled(false);
    gc->addWidget(new QLabel(QStringLiteral("Código :"), cabecera), 0, 0);
    gc->addWidget(EdtCodigo, 0, 1);
    gc->addWidget(EdtId, 0, 2);
    gc->addWidget(new QLabel(QStringLiteral("Razón Social :"), cabecera), 1, 0);
    gc->addWidget(EdtNombre, 1, 1, 1, 3);
    gc->addWidget(new QLabel(QStringLiteral("Nombre Fantasia :"), cabecera), 2, 0);
    gc->addWidget(EdtNombreFantasia, 2, 1, 1, 3);
    gc->addWidget(new QLabel(QStringLiteral("Ult.Oper"), cabecera), 0, 4);
    gc->addWidget(EdtUltOper, 0, 5);
    gc->addWidget(new QLabel(QStringLiteral("Ult. Cambio"), cabecera), 1, 4);
    gc->addWidget(EdtUltCambio, 1, 5);
    gc->addWidget(new QLabel(QStringLiteral("Fecha Alta"), cabecera), 2, 4);
    gc->addWidget(EdtFechaAlta, 2, 5);

    Tabs = new QTabWidget(this);
    raiz->addWidget(Tabs);
    // Makes the tab page and returns it. The pages are kept in members because Preparar finds them
    // by widget and not by position, which lets tabs be reordered here.
    auto pestania = [this](const QString& titulo) {
        auto* w = new QWidget(Tabs);
        Tabs->addTab(w, titulo);
        return w;
    };
    TabGenerales = pestania(QStringLiteral("Datos &Generales"));
    TabAdicionales = pestania(QStringLiteral("Datos Adicionales"));
    TabContacto = pestania(QStringLiteral("Contacto"));
    TabFacturacion = pestania(QStringLiteral("Datos de Facturación"));
    TabLogistica = pestania(QStringLiteral("Logística"));
    TabImpuestos = pestania(QStringLiteral("Impuestos"));
    TabComisiones = pestania(QStringLiteral("Comisiones"));
    TabZonas = pestania(QStringLiteral("Zonas"));
    TabDocumentos = pestania(QStringLiteral("Documentos"));

    Enlazar(EdtNombre, QStringLiteral("Nombre"), Campo(&TREmpresa::Nombre));
    Enlazar(EdtNombreFantasia, QStringLiteral("NombreFantasia"), Campo(&TREmpresa::NombreFantasia));
    // "Datos Generales".
    {
        auto* f = new QFormLayout(TabGenerales);
        auto* horario = new QLineEdit(TabGenerales);
        EdtDireccion = new QLineEdit(TabGenerales);
        EdtCodPostal = new QLineEdit(TabGenerales);
        auto* rubro = new QLineEdit(TabGenerales);
        EdtCUIT = new QLineEdit(TabGenerales);
        EdtCUIT->setMaxLength(20);
        new FiltroTeclas(EdtCUIT, &AceptaCaracterNumeroDoc);
        EdtProvincia = new QLineEdit(TabGenerales);
        CmbProvincia = new QComboBox(TabGenerales);
        CmbProvincia->setToolTip(QStringLiteral("Seleccione Provincia"));
        // The provinces are loaded here with their id as data. This list is not bound through
        // Enlazar, since a choice writes two columns and reloads the localities; see
        // ElegirProvincia.
        for (const TRProvinciaLista& p : VTProvincias())
            CmbProvincia->addItem(p.Provincia, p.IdProvincia);
        EdtLocalidad = new QLineEdit(TabGenerales);
        CmbLocalidad = new QComboBox(TabGenerales);
        CmbLocalidad->setToolTip(QStringLiteral("Seleccione una Localidad"));
        auto* tel = new QLineEdit(TabGenerales);
        auto* fax = new QLineEdit(TabGenerales);
        CmbClase = new QComboBox(TabGenerales);
        CmbClase->setToolTip(QStringLiteral("Seleccione Clase Empresa"));
        CmbCondIVA = new QComboBox(TabGenerales);
        CmbPais = new QComboBox(TabGenerales);
        CmbPais->setToolTip(QStringLiteral("Seleccione Pais"));
        CmbTipoDoc = new QComboBox(TabGenerales);
        CmbTipoDoc->setToolTip(QStringLiteral("Tipos de Documentos"));
        CmbCategoria = new QComboBox(TabGenerales);
        CmbCategoria->setToolTip(QStringLiteral("Categorias"));
        CmbEstado = new QComboBox(TabGenerales);
        CmbEstado->setToolTip(QStringLiteral("Seleccione Estado"));
        ChkCuentaCC = new QCheckBox(QStringLiteral("Tiene Cuenta Corriente"), TabGenerales);
        // The check boxes are not in m_enlaces: this property names the column for the default
        // click handler, and CargarValoresSueltos sets the value shown.
        ChkCuentaCC->setProperty(kPropiedadColumnaAbm, QStringLiteral("CuentaCC"));
        auto* limite = new QLineEdit(TabGenerales);
        auto* dias = new QLineEdit(TabGenerales);
        ChkTieneMensaje = new QCheckBox(QStringLiteral("Activa Mensaje"), TabGenerales);
        ChkTieneMensaje->setProperty(kPropiedadColumnaAbm, QStringLiteral("TieneMensaje"));
        BtnDatosAFIP = new QPushButton(QStringLiteral("Datos de AFIP"), TabGenerales);
        f->addRow(QStringLiteral("Horario"), horario);
        f->addRow(QStringLiteral("Dirección"), EdtDireccion);
        f->addRow(QStringLiteral("CP.:"), EdtCodPostal);
        f->addRow(QStringLiteral("Rubro"), rubro);
        f->addRow(QStringLiteral("Nro.Doc :"), EdtCUIT);
        f->addRow(QStringLiteral("Provincia"), EdtProvincia);
        f->addRow(QString(), CmbProvincia);
        f->addRow(QStringLiteral("Localidad"), EdtLocalidad);
        f->addRow(QString(), CmbLocalidad);
        f->addRow(QStringLiteral("Tel./Fax"), tel);
        f->addRow(QString(), fax);
        f->addRow(QStringLiteral("Clase :"), CmbClase);
        f->addRow(QStringLiteral("Condición IVA"), CmbCondIVA);
        f->addRow(QStringLiteral("País"), CmbPais);
        f->addRow(QStringLiteral("Tipo Documento"), CmbTipoDoc);
        f->addRow(QStringLiteral("Categoria :"), CmbCategoria);
        f->addRow(QStringLiteral("Estado :"), CmbEstado);
        f->addRow(ChkCuentaCC);
        f->addRow(QStringLiteral("Límite"), limite);
        f->addRow(QStringLiteral("Dias Comp.Impagos"), dias);
        f->addRow(ChkTieneMensaje);
        f->addRow(BtnDatosAFIP);
        Enlazar(horario, QStringLiteral("Horario"), Campo(&TREmpresa::Horario));
        Enlazar(EdtDireccion, QStringLiteral("Direccion"), Campo(&TREmpresa::Direccion));
        Enlazar(EdtCodPostal, QStringLiteral("CodPostal"), Campo(&TREmpresa::CodPostal));
        Enlazar(rubro, QStringLiteral("Rubro"), Campo(&TREmpresa::Rubro));
        Enlazar(EdtCUIT, QStringLiteral("CUIT"), Campo(&TREmpresa::CUIT));
        // The province and locality texts are bound too, so a place that is not in the lists can
        // still be typed.
        Enlazar(EdtProvincia, QStringLiteral("Provincia"), Campo(&TREmpresa::Provincia));
        Enlazar(EdtLocalidad, QStringLiteral("Localidad"), Campo(&TREmpresa::Localidad));
        Enlazar(tel, QStringLiteral("Telefono"), Campo(&TREmpresa::Telefono));
        Enlazar(fax, QStringLiteral("FAX"), Campo(&TREmpresa::FAX));
        Enlazar(CmbClase, QStringLiteral("Clase"), Campo(&TREmpresa::Clase));
        Enlazar(CmbCondIVA, QStringLiteral("CodCondIVA"), Campo(&TREmpresa::CodCondIVA));
        Enlazar(CmbPais, QStringLiteral("Id_Pais"), Campo(&TREmpresa::IdPais));
        Enlazar(CmbTipoDoc, QStringLiteral("TipoDocumento"), Campo(&TREmpresa::TipoDocumento));
        Enlazar(CmbCategoria, QStringLiteral("Id_Categoria"), Campo(&TREmpresa::IdCategoria));
        Enlazar(CmbEstado, QStringLiteral("Estado"), Campo(&TREmpresa::Estado));
        Enlazar(limite, QStringLiteral("LimiteCtaCte"), Campo(&TREmpresa::LimiteCtaCte));
        Enlazar(dias, QStringLiteral("LimiteDiasCompImpagos"), Campo(&TREmpresa::LimiteDiasCompImpagos));
    }
    // "Contacto".
    {
        auto* f = new QFormLayout(TabContacto);
        // Adds a row to the form, binds its edit and returns it, so a caller can keep the pointer,
        // as is done for the bank account.
        auto linea = [&](const QString& titulo, const char* col, auto campo) {
            auto* e = new QLineEdit(TabContacto);
            f->addRow(titulo, e);
            Enlazar(e, QLatin1String(col), Campo(campo));
            return e;
        };
        linea(QStringLiteral("Contacto 1"), "Contacto", &TREmpresa::Contacto);
        linea(QStringLiteral("Contacto 2"), "Contacto2", &TREmpresa::Contacto2);
        linea(QStringLiteral("Contacto 3"), "Contacto3", &TREmpresa::Contacto3);
        linea(QStringLiteral("Contacto 4"), "Contacto4", &TREmpresa::Contacto4);
        // Telefono and FAX also have an edit on the general tab. Each pair is bound to one column,
        // and Mostrar fills both edits from the same field.
        linea(QStringLiteral("Telefonos"), "Telefono", &TREmpresa::Telefono);
        linea(QString(), "Telefono2", &TREmpresa::Telefono2);
        linea(QString(), "Telefono3", &TREmpresa::Telefono3);
        linea(QString(), "Telefono4", &TREmpresa::Telefono4);
        linea(QStringLiteral("Fax"), "FAX", &TREmpresa::FAX);
        linea(QStringLiteral("Emails"), "EMail", &TREmpresa::EMail);
        linea(QString(), "EMail2", &TREmpresa::EMail2);
        linea(QStringLiteral("Email CC"), "EMailCC", &TREmpresa::EMailCC);
        linea(QStringLiteral("Página Web"), "PaginaWeb", &TREmpresa::PaginaWeb);
        EdtCuentaBancaria = linea(QStringLiteral("Cta.Bancaria / CBU :"), "CuentaBancaria", &TREmpresa::CuentaBancaria);
        BtnChequearCBU = new QPushButton(QStringLiteral("CBU"), TabContacto);
        BtnChequearCBU->setToolTip(QStringLiteral("Chequear si es CBU Válido"));
        f->addRow(BtnChequearCBU);
    }
    // "Datos de Facturación".
    {
        auto* f = new QFormLayout(TabFacturacion);
        CmbTipoPrecio = new QComboBox(TabFacturacion);
        CmbTipoPrecio->setToolTip(QStringLiteral("Tipo de Precio"));
        CmbDivisa = new QComboBox(TabFacturacion);
        CmbDivisa->setToolTip(QStringLiteral("Seleccione Divisa"));
        CmbCondPago = new QComboBox(TabFacturacion);
        CmbCondPago->setToolTip(QStringLiteral("Condiciones de Pago"));
        CmbListaEspecial = new QComboBox(TabFacturacion);
        EdtRecargo = new QDoubleSpinBox(TabFacturacion);
        EdtRecargo->setDecimals(2);
        // Negative values are allowed. Values outside this range are brought to its nearest end by
        // the box.
        EdtRecargo->setRange(-999.99, 999.99);
        EdtRecargo->setProperty(kPropiedadColumnaAbm, QStringLiteral("Recargo"));
        EdtDescuento = new QLineEdit(TabFacturacion);
        EdtDescuento->setMaxLength(8);
        // The decimal point is taken from the locale at the moment of each key, so a comma is
        // passed as the separator where the locale uses one.
        new FiltroTeclas(EdtDescuento,
                         [](QChar c) { return AceptaCaracterDescuento(c, QLocale().decimalPoint().at(0)); });
        auto* obs = new QLineEdit(TabFacturacion);
        auto* expreso = new QLineEdit(TabFacturacion);
        auto* codProv = new QLineEdit(TabFacturacion);
        ChkMiPyMEs = new QCheckBox(QStringLiteral("Recibe Comprobantes MiPyMEs"), TabFacturacion);
        ChkMiPyMEs->setProperty(kPropiedadColumnaAbm, QStringLiteral("RecibeComprobantesMiPyMEs"));
        f->addRow(QStringLiteral("Tipo de Precio"), CmbTipoPrecio);
        f->addRow(QStringLiteral("Divisa por Defecto"), CmbDivisa);
        f->addRow(QStringLiteral("Condición de Pago"), CmbCondPago);
        f->addRow(QStringLiteral("Precio Especial"), CmbListaEspecial);
        f->addRow(QStringLiteral("Recargo"), EdtRecargo);
        f->addRow(QStringLiteral("Descuento"), EdtDescuento);
        f->addRow(QStringLiteral("Observación"), obs);
        f->addRow(QStringLiteral("Expreso"), expreso);
        f->addRow(QStringLiteral("Cod. Proveedor"), codProv);
        f->addRow(ChkMiPyMEs);
        Enlazar(CmbTipoPrecio, QStringLiteral("TipoPrecio"), Campo(&TREmpresa::TipoPrecio));
        Enlazar(CmbDivisa, QStringLiteral("Divisa"), Campo(&TREmpresa::Divisa));
        Enlazar(CmbCondPago, QStringLiteral("Id_CondicionPago"), Campo(&TREmpresa::IdCondPago));
        Enlazar(CmbListaEspecial, QStringLiteral("Id_ListaEspecial"), Campo(&TREmpresa::IdListaEspecial));
        Enlazar(EdtDescuento, QStringLiteral("Descuento"), Campo(&TREmpresa::Descuento));
        Enlazar(obs, QStringLiteral("Observaciones"), Campo(&TREmpresa::Observaciones));
        Enlazar(expreso, QStringLiteral("Expreso"), Campo(&TREmpresa::Expreso));
        Enlazar(codProv, QStringLiteral("CodigoParaElCliente"), Campo(&TREmpresa::CodigoParaElCliente));
    }
    // "Impuestos".
    {
        auto* v = new QVBoxLayout(TabImpuestos);
        auto* f = new QFormLayout;
        EdtNroIngBrutos = new QLineEdit(TabImpuestos);
        EdtNroIngBrutos->setMaxLength(15);
        CmbTIngBrutos = new QComboBox(TabImpuestos);
        f->addRow(QStringLiteral("Nro.Ing.Brutos"), EdtNroIngBrutos);
        f->addRow(QStringLiteral("Situación Ing.Brutos :"), CmbTIngBrutos);
        v->addLayout(f);
        Enlazar(EdtNroIngBrutos, QStringLiteral("NroIngBrutos"), Campo(&TREmpresa::NroIngBrutos));
        Enlazar(CmbTIngBrutos, QStringLiteral("TIngBrutos"), Campo(&TREmpresa::TIngBrutos));
        auto* sub = new QTabWidget(TabImpuestos);
        v->addWidget(sub);
        // Certificates.
        auto* cons = new QWidget(sub);
        sub->addTab(cons, QStringLiteral("Constancias CUIT"));
        auto* vc = new QVBoxLayout(cons);
        LblCuitInvalido = new QLabel(kCuitInvalidoEtiqueta, cons);
        GrdConstancias = new QTableWidget(0, 2, cons);
        GrdConstancias->setHorizontalHeaderLabels({QStringLiteral("Fecha Desde"), QStringLiteral("Fecha Hasta")});
        GrdConstancias->setEditTriggers(QAbstractItemView::NoEditTriggers);
        GrdConstancias->setSelectionBehavior(QAbstractItemView::SelectRows);
        GrdConstancias->setSelectionMode(QAbstractItemView::SingleSelection);
        auto* bc = new QHBoxLayout;
        BtnConstanciaAgregar = new QPushButton(QStringLiteral("Agregar"), cons);
        BtnConstanciaQuitar = new QPushButton(QStringLiteral("Quitar"), cons);
        BtnConstanciaVer = new QPushButton(QStringLiteral("Ver"), cons);
        bc->addWidget(BtnConstanciaAgregar);
        bc->addWidget(BtnConstanciaQuitar);
        bc->addWidget(BtnConstanciaVer);
        vc->addWidget(LblCuitInvalido);
        vc->addWidget(GrdConstancias);
        vc->addLayout(bc);
        // Registry rates.
        auto* pad = new QWidget(sub);
        sub->addTab(pad, QStringLiteral("Padrones"));
        auto* vp = new QVBoxLayout(pad);
        const QString hint =
            QStringLiteral("Para Ingresar los % de Ing Brutos su firma debe ser Agente de Perc/Ret IB. "
                           "Verifique en el Menu de Datos-Condiciones Generales.");
        // Builds one registry's group and hands its controls back through the references, so the
        // ARBA and AGIP panels stay alike. The edits are read-only; RefrescarPadrones and
        // ActualizarPadron fill them.
        auto panel = [&](const QString& titulo, QLineEdit*& perc, QLineEdit*& ret, QLineEdit*& fecha,
                         QPushButton*& btn) {
            auto* g = new QGroupBox(titulo, pad);
            g->setToolTip(hint);
            auto* fl = new QFormLayout(g);
            perc = SoloLectura(g);
            ret = SoloLectura(g);
            fecha = SoloLectura(g);
            btn = new QPushButton(QStringLiteral("Actualizar"), g);
            fl->addRow(QStringLiteral("Percepción %"), perc);
            fl->addRow(QStringLiteral("Retención %"), ret);
            fl->addRow(QStringLiteral("Fecha Validez"), fecha);
            fl->addRow(btn);
            vp->addWidget(g);
            return g;
        };
        PnlArba =
            panel(QStringLiteral("ARBA - Buenos Aires"), EdtPercArba, EdtRetArba, EdtFValidezArba, BtnActualizarArba);
        BtnActualizarArba->setToolTip(QStringLiteral("Actualiza Perc/Ret segun padrón ARBA"));
        PnlAgip = panel(QStringLiteral("AGIP - Ciudad de Buenos Aires"), EdtPercAgip, EdtRetAgip, EdtFValidezAgip,
                        BtnActualizarAgip);
        // Exemptions.
        auto* exe = new QWidget(sub);
        sub->addTab(exe, QStringLiteral("Exenciones"));
        auto* ve = new QVBoxLayout(exe);
        GrdExenciones = new QTableWidget(0, 3, exe);
        GrdExenciones->setHorizontalHeaderLabels(
            {QStringLiteral("Exenciones"), QStringLiteral("Hasta"), QStringLiteral("Crt")});
        GrdExenciones->setEditTriggers(QAbstractItemView::NoEditTriggers);
        GrdExenciones->setSelectionBehavior(QAbstractItemView::SelectRows);
        GrdExenciones->setSelectionMode(QAbstractItemView::SingleSelection);
        auto* be = new QHBoxLayout;
        BtnExencionAgregar = new QPushButton(QStringLiteral("Agregar Exención"), exe);
        BtnExencionEliminar = new QPushButton(QStringLiteral("Eliminar"), exe);
        BtnExencionCertificado = new QPushButton(QStringLiteral("Agregar Certif."), exe);
        BtnExencionAbrir = new QPushButton(QStringLiteral("Abrir"), exe);
        BtnExencionDescargar = new QPushButton(QStringLiteral("Descargar"), exe);
        for (QPushButton* b :
             {BtnExencionAgregar, BtnExencionEliminar, BtnExencionCertificado, BtnExencionAbrir, BtnExencionDescargar})
            be->addWidget(b);
        ve->addWidget(GrdExenciones);
        ve->addLayout(be);
    }

    // Buttons.
    auto* botones = new QHBoxLayout;
    raiz->addLayout(botones);
    // With autoDefault off, Enter pressed in a field does not press one of these buttons through
    // the dialog.
    auto boton = [&](const QString& texto) {
        auto* b = new QPushButton(texto, this);
        b->setAutoDefault(false);
        botones->addWidget(b);
        return b;
    };
    BtnPrimero = boton(QStringLiteral("|<"));
    BtnAnterior = boton(QStringLiteral("<"));
    BtnSiguiente = boton(QStringLiteral(">"));
    BtnUltimo = boton(QStringLiteral(">|"));
    BtnBuscar = boton(QStringLiteral("&Buscar [F3]"));
    BtnAltaRapida = boton(QStringLiteral("+"));
    BtnAltaRapida->setToolTip(QStringLiteral("Alta Rápida"));
    BtnMensajes = boton(QStringLiteral("&Mensajes (F5)"));
    BtnDescuentos = boton(QStringLiteral("&Descuentos (F6)"));
    BtnComisiones = boton(QStringLiteral("&Comisiones (F7)"));
    BtnCheques = boton(QStringLiteral("Cheques"));
    BtnCtaCte = boton(QStringLiteral("&Cta.Cte (F8)"));
    BtnComprobantes = boton(QStringLiteral("&Cbtes.(Ctrl+F2)"));
    BtnRiesgo = boton(QStringLiteral("Riesgo Financiero"));
    BtnImprimirFicha = boton(QStringLiteral("&Imprimir Ficha"));
    BtnGrabar = boton(QStringLiteral("&Grabar [F2]"));
    BtnBorrar = boton(QStringLiteral("&Borrar"));
    BtnSalir = boton(QStringLiteral("&Salir"));
    // Nothing has been changed yet. Grabar tests this same state, so a disabled button also stops
    // the F2 key.
    BtnGrabar->setEnabled(false);

    auto* barra = new QStatusBar(this);
    LblHint = new QLabel(barra);
    LblHint->setFixedWidth(550);
    LblCantidad = new QLabel(barra);
    barra->addWidget(LblHint);
    barra->addWidget(LblCantidad, 1);
    raiz->addWidget(barra);

    // Actions that decide which tabs the user sees.
    Accion(this, "ActEmpresasZonasDatos");
    Accion(this, "ActEmpresasLugaresEntrega");
    Accion(this, "ActEmpresasUsaDatosAdicionales");
    Accion(this, "ActEmpGuardaDocumentos");
    Accion(this, "ActArticulosListasDePreciosEspeciales");
    Accion(this, "ActEmpresasBorrar");
    // Must come before the event filters are installed below, as controls created later would not
    // send their keys to the window.
    ConstruirOtrasPestanias();

    // Handlers.
    connect(BtnPrimero, &QPushButton::clicked, this, [this] { G([this] { Primero(); }); });
    connect(BtnAnterior, &QPushButton::clicked, this, [this] { G([this] { Anterior(); }); });
    connect(BtnSiguiente, &QPushButton::clicked, this, [this] { G([this] { Siguiente(); }); });
    connect(BtnUltimo, &QPushButton::clicked, this, [this] { G([this] { Ultimo(); }); });
    connect(BtnBuscar, &QPushButton::clicked, this, [this] { G([this] { Buscar(); }); });
    connect(BtnAltaRapida, &QPushButton::clicked, this, [this] { G([this] { Crear(); }); });
    connect(BtnGrabar, &QPushButton::clicked, this, [this] { G([this] { Grabar(); }); });
    connect(BtnBorrar, &QPushButton::clicked, this, [this] { G([this] { Borrar(); }); });
    connect(BtnSalir, &QPushButton::clicked, this, [this] { Salir(); });
    ConectarOtrasPestanias();
    // Upper-cases the code while it is typed and keeps the cursor in place. It writes nothing to
    // the row; the lookup waits for SalirCodigo.
    connect(EdtCodigo, &QLineEdit::textEdited, this, [this](const QString& s) {
        if (s != s.toUpper()) {
            const int pos = EdtCodigo->cursorPosition();
            EdtCodigo->setText(s.toUpper());
            EdtCodigo->setCursorPosition(pos);
        }
    });
    // editingFinished also comes with Enter, so the three handlers connected to it have to bear
    // being called twice for one value.
    connect(EdtCodigo, &QLineEdit::editingFinished, this, [this] { G([this] { SalirCodigo(); }); });
    connect(EdtCUIT, &QLineEdit::editingFinished, this, [this] { G([this] { SalirCUIT(); }); });
    connect(EdtNombre, &QLineEdit::editingFinished, this, [this] { G([this] { SalirNombre(); }); });
    connect(EdtNombreFantasia, &QLineEdit::editingFinished, this, [this] { G([this] { SalirNombre(); }); });
    connect(CmbProvincia, &QComboBox::activated, this, [this](int i) { G([this, i] { ElegirProvincia(i); }); });
    connect(CmbLocalidad, &QComboBox::activated, this, [this](int i) { G([this, i] { ElegirLocalidad(i); }); });
    // The click reaches the default handler with the check box itself, whose property tells the
    // column to write.
    for (QCheckBox* c : {ChkCuentaCC, ChkTieneMensaje, ChkMiPyMEs})
        connect(c, &QCheckBox::clicked, this, [this, c] {
            if (!m_cargando && Fila.activa())
                G([this, c] { ChkBoxClickDefault(ABM, c); });
        });
    // Unlike textEdited, valueChanged is also emitted by setValue. Without the m_cargando test,
    // merely showing a company would count as a change to its surcharge.
    connect(EdtRecargo, &QDoubleSpinBox::valueChanged, this, [this] {
        if (!m_cargando && Fila.activa())
            G([this] { ValiDateEditChangeDefault(ABM, EdtRecargo); });
    });
    connect(BtnDatosAFIP, &QPushButton::clicked, this, [this] { G([this] { DatosAFIP(); }); });
    connect(BtnChequearCBU, &QPushButton::clicked, this, [this] { G([this] { ChequearCBU(); }); });
    connect(BtnConstanciaAgregar, &QPushButton::clicked, this, [this] { G([this] { ConstanciaAgregar(); }); });
    connect(BtnConstanciaQuitar, &QPushButton::clicked, this, [this] { G([this] { ConstanciaQuitar(); }); });
    connect(BtnConstanciaVer, &QPushButton::clicked, this, [this] { G([this] { ConstanciaVer(); }); });
    auto verConDobleClick = [this] {
        if (BtnConstanciaVer->isEnabled())
            G([this] { ConstanciaVer(); });
    };
    connect(GrdConstancias, &QTableWidget::cellDoubleClicked, this, verConDobleClick);
    connect(GrdExenciones, &QTableWidget::cellDoubleClicked, this, verConDobleClick);
    connect(BtnActualizarArba, &QPushButton::clicked, this,
            [this] { G([this] { ActualizarPadron(TPadronIB::Arba); }); });
    connect(BtnActualizarAgip, &QPushButton::clicked, this,
            [this] { G([this] { ActualizarPadron(TPadronIB::Agip); }); });
    connect(BtnExencionAgregar, &QPushButton::clicked, this, [this] { G([this] { ExencionAgregar(); }); });
    connect(BtnExencionEliminar, &QPushButton::clicked, this, [this] { G([this] { ExencionEliminar(); }); });
    connect(BtnExencionCertificado, &QPushButton::clicked, this, [this] { G([this] { ExencionCertificado(); }); });
    connect(BtnExencionAbrir, &QPushButton::clicked, this, [this] { G([this] { ExencionAbrir(); }); });
    connect(BtnExencionDescargar, &QPushButton::clicked, this, [this] { G([this] { ExencionDescargar(); }); });
    // Certificate buttons depend on the selected exemption, so they are worked out again when the
    // current cell changes.
    connect(GrdExenciones, &QTableWidget::currentCellChanged, this, [this] { HabilitarExenciones(); });

    // Every control sends its keys to the window first.
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
}

// Settles what depends on the user and the settings, fills the lists and opens the first company.
// Lists and panel flags come before AbrirIndice because showing a company selects in the lists and
// reads the flags.
void TFrmEmpresasABM::Preparar()
{
    ProcActionsList(this);
    // Looks up an action created in Construir by its object name and tells whether it is active.
    auto activa = [this](const char* nombre) {
        return EsActionsListActiva(findChild<QAction*>(QLatin1String(nombre)));
    };
    Tabs->setTabVisible(Tabs->indexOf(TabZonas), activa("ActEmpresasZonasDatos"));
    Tabs->setTabVisible(Tabs->indexOf(TabLogistica), activa("ActEmpresasLugaresEntrega"));
    Tabs->setTabVisible(Tabs->indexOf(TabAdicionales), activa("ActEmpresasUsaDatosAdicionales"));
    Tabs->setTabVisible(Tabs->indexOf(TabDocumentos), activa("ActEmpGuardaDocumentos"));
    if (LeerINIStr(SeccionIniSistema(), QStringLiteral("EsPendral")) == QStringLiteral("SI"))
        Tabs->setTabText(Tabs->indexOf(TabLogistica), QStringLiteral("Centros de Costo"));
    CmbListaEspecial->setEnabled(activa("ActArticulosListasDePreciosEspeciales"));
    BtnListaEspecial->setEnabled(activa("ActArticulosListasDePreciosEspeciales"));
    // The file card goes with the delete action.
    BtnImprimirFicha->setVisible(activa("ActEmpresasBorrar"));
    BtnImprimirFicha->setEnabled(activa("ActEmpresasBorrar"));
    EdtId->setVisible(EsSuperuser());
    TSetOfByte perfiles;
    perfiles.set(1);
    CmbEstado->setEnabled(EsPerfilUsuario(perfiles, false));
    DesactivarObjEnDesarrolo(BtnDescuentos);
    DesactivarObjEnDesarrolo(BtnComisiones);
    // Read once here and kept for the life of the window; the edit binding tests it on each text
    // the user changes.
    m_mayusculas = TodosLosCamposEnMayuscula();
    // The two flags are kept as well as the visibility, so that RefrescarPadrones does not read
    // rates for a hidden panel.
    m_mostrarArba = MuestraPanelPadron(TPadronIB::Arba);
    m_mostrarAgip = MuestraPanelPadron(TPadronIB::Agip);
    PnlArba->setVisible(m_mostrarArba);
    PnlAgip->setVisible(m_mostrarAgip);

    // Keeps the bound controls' handlers quiet while the lists are emptied and filled.
    m_cargando = true;
    Llenar(CmbClase, ListaClasesEmpresaABM());
    Llenar(CmbCondIVA, ListaCondicionesIVA());
    Llenar(CmbPais, ListaPaisesEmpresa());
    Llenar(CmbTipoDoc, ListaTiposDocumento());
    Llenar(CmbCategoria, ListaCategoriasEmpresa());
    Llenar(CmbEstado, ListaEstadosEmpresa());
    Llenar(CmbTipoPrecio, ListaTiposPrecio());
    Llenar(CmbDivisa, ListaDivisas());
    Llenar(CmbCondPago, ListaCondicionesPagoEmpresa());
    Llenar(CmbListaEspecial, ListaListasEspeciales());
    Llenar(CmbTIngBrutos, ListaTiposIBB());
    m_cargando = false;

    // An id of 0 asks for the first company by code. If there is none, m_idEmp stays 0 and
    // AbrirIndice shows an empty form.
    if (m_idEmp == 0) {
        qint32 id = 0;
        if (GetFirstIdEmpresaXCod(id))
            m_idEmp = id;
    }
    AbrirIndice(m_idEmp);
    RefrescarCantidad();
    Tabs->setCurrentWidget(TabGenerales);
}

// Makes IdEmp the company in the window, reopening the index on it and then the editable row. It
// does not ask about pending changes: callers must settle them first through ResolverCambios or
// DescartarCambios.
void TFrmEmpresasABM::AbrirIndice(qint32 IdEmp)
{
    m_idEmp = IdEmp;
    MyQEmpIndex.close();
    MyQEmpIndex.setSql(SqlIndiceEmpresa(IdEmp));
    MyQEmpIndex.open(Conexion().MyConnection);
    // Tested in this order, so the row is opened only for an id that is not 0 and is found in the
    // index. In the other cases the row is closed and Mostrar empties the form; after a successful
    // opening, showing is left to the after-move hook.
    if (IdEmp == 0 || MyQEmpIndex.isEmpty() || !Fila.abrirPorId(IdEmp)) {
        Fila.close();
        Mostrar();
    }
    // A company just opened has no changes, whatever the button's state was for the previous one.
    BtnGrabar->setEnabled(false);
}

// Copies the whole record into the controls and works out again which buttons apply. It runs after
// a move, a cancel, a save and a refused navigation, so it must stay free of writes to the row.
void TFrmEmpresasABM::Mostrar()
{
    // Stays set to the end of the method, since the surcharge box reports programmatic changes
    // too.
    m_cargando = true;
    // A row can be open without an id, so both are required before the code, the id and the
    // company buttons are offered.
    const bool existe = Fila.activa() && Fila.id() != 0;
    const TREmpresa& e = Fila.registro();
    EdtCodigo->setText(existe ? e.Codigo.str() : QString());
    EdtNombre->setText(e.Nombre.str());
    EdtNombreFantasia->setText(e.NombreFantasia.str());
    EdtId->setText(existe ? QString::number(e.IdEmpresa) : QString());
    EdtUltOper->setText(TextoFecha(e.FechaUltimaOper));
    EdtUltCambio->setText(TextoFecha(e.FechaCambioDatos));
    EdtFechaAlta->setText(TextoFecha(e.FechaCreacion));
    // Controls bound through Enlazar are refreshed here without being named, so a newly bound edit
    // or combo box needs no line of its own.
    for (const Enlace& en : m_enlaces) {
        const QVariant v = en.leer(e);
        if (auto* l = qobject_cast<QLineEdit*>(en.control)) {
            // Two fixed decimals: 1500 is shown as 1500.00. The text comes from QString::number
            // and so uses a point in any locale.
            if (v.typeId() == QMetaType::Double)
                l->setText(QString::number(v.toDouble(), 'f', 2));
            else
                l->setText(v.toString());
        } else if (auto* c = qobject_cast<QComboBox*>(en.control)) {
            // A value that is not in the list gives index -1, which leaves the list blank instead
            // of showing a wrong choice. The record keeps its value.
            c->setCurrentIndex(c->findData(v.toString()));
        }
    }
    CmbProvincia->setCurrentIndex(CmbProvincia->findData(int(e.CodigoProvincia)));
    // The localities must be those of this province before the next line looks the company's one
    // up by its name.
    CargarLocalidades(e.CodigoProvincia);
    CmbLocalidad->setCurrentIndex(CmbLocalidad->findText(e.Localidad.str()));
    // These buttons act on a stored company, so they are off while the form is empty.
    for (QWidget* w : QList<QWidget*>{BtnMensajes, BtnDescuentos, BtnComisiones, BtnCheques, BtnCtaCte, BtnComprobantes,
                                      BtnRiesgo, BtnBorrar})
        w->setEnabled(existe);
    // A visible tab can still be disabled: Preparar decides the visibility, this line only whether
    // there is a company.
    Tabs->setTabEnabled(Tabs->indexOf(TabZonas), existe);
    // Discounts and commissions stay the superuser's.
    BtnDescuentos->setEnabled(existe && EsSuperuser());
    // Like the line above it, this has to follow the loop, which enables both buttons for any
    // existing company.
    BtnComisiones->setEnabled(existe && EsSuperuser());
    LblCuitInvalido->setVisible(!EsCUITValido(e.CUIT.str(), false));
    CargarValoresSueltos();
    MostrarOtrasPestanias();
    // The three lists of the taxes tab are read from the data again, so each showing of a company
    // costs these queries.
    RefrescarPadrones();
    RefrescarConstancias();
    RefrescarExenciones();
    // Additional data live outside the row, so both flags are needed. It comes near the end so
    // that it has the last word on the button.
    BtnGrabar->setEnabled(Fila.modificada() || m_auxModificada);
    m_cargando = false;
}

// Shows the check boxes and the surcharge, which Enlazar does not cover.
void TFrmEmpresasABM::CargarValoresSueltos()
{
    // The earlier value is put back instead of false, because Mostrar calls this with the flag
    // already set and still has controls to fill afterwards.
    const bool antes = m_cargando;
    m_cargando = true;
    const TREmpresa& e = Fila.registro();
    ChkCuentaCC->setChecked(e.CuentaCC);
    ChkTieneMensaje->setChecked(e.TieneMensaje);
    ChkMiPyMEs->setChecked(e.RecibeComprobantesMiPyMEs);
    EdtRecargo->setValue(e.Recargo);
    m_cargando = antes;
}

void TFrmEmpresasABM::RefrescarCantidad()
{
    LblCantidad->setText(QStringLiteral("Empresas Disponibles : ") + QString::number(GetCantidadEmpresas()));
}

// Each locality carries its postal code as data, which ElegirLocalidad writes together with the
// name.
void TFrmEmpresasABM::CargarLocalidades(quint16 IdProvincia)
{
    CmbLocalidad->clear();
    for (const TRLocalidadLista& l : LocalidadesDeProvincia(IdProvincia))
        CmbLocalidad->addItem(l.Localidad, l.CodPostal);
}

// Drops the pending changes of the row and of the additional data without asking. It may be called
// when there are none.
void TFrmEmpresasABM::DescartarCambios()
{
    if (Fila.enEdicion())
        Fila.cancel();
    if (m_auxModificada) {
        // The flag is cleared before MostrarAux, so the additional data are shown as unchanged.
        m_auxModificada = false;
        MostrarAux();
    }
    // Done last because the after-cancel hook runs Mostrar, which could leave the button enabled
    // while the additional data still counted as changed.
    BtnGrabar->setEnabled(false);
}

// Returns true when it is all right to leave the company: there was nothing pending, it was saved,
// or the user gave it up. False means stay, either by Cancel or because the save did not go
// through.
bool TFrmEmpresasABM::ResolverCambios()
{
    if (!Fila.modificada() && !m_auxModificada)
        return true;
    switch (CustomMsgDlg(kCaptionConfirmar, kPreguntaGuardarAbm, TMsgDlgType::mtConfirmation,
                         {TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo, TMsgDlgBtn::mbCancel}, {})) {
    case mrYes:
        // Grabar does nothing while its button is disabled, so it is enabled first.
        BtnGrabar->setEnabled(true);
        Grabar();
        // Grabar returns no result; a permission refusal discards the changes and so counts as
        // settled, while a failed save leaves them pending and keeps the company.
        return !Fila.modificada() && !m_auxModificada;
    case mrNo: DescartarCambios(); return true;
    default: return false;
    }
}

// Used by the four navigation buttons and by the code box.
void TFrmEmpresasABM::IrA(qint32 IdEmp)
{
    if (!ResolverCambios()) {
        // When the user stays, the code box may hold the code of another company; showing the
        // record again puts the right one back.
        Mostrar();
        return;
    }
    AbrirIndice(IdEmp);
}

void TFrmEmpresasABM::Primero()
{
    qint32 id = 0;
    if (GetFirstIdEmpresaXCod(id))
        IrA(id);
}

// The starting point is the text of the code box, not the record's id. The same holds for
// Siguiente. At the first company there is no id to go to and nothing happens.
void TFrmEmpresasABM::Anterior()
{
    qint32 id = 0;
    if (GetPriorIdEmpresaXCod(EdtCodigo->text(), id))
        IrA(id);
}

void TFrmEmpresasABM::Siguiente()
{
    qint32 id = 0;
    if (GetNextIdEmpresaXCod(EdtCodigo->text(), id))
        IrA(id);
}

void TFrmEmpresasABM::Ultimo()
{
    qint32 id = 0;
    if (GetLastIdEmpresaXCod(id))
        IrA(id);
}

// Looks up the typed code when the box is left: an existing one is opened, and for an unknown one
// a message is given, or a company is created if there are none at all.
void TFrmEmpresasABM::SalirCodigo()
{
    const QString codigo = EdtCodigo->text().trimmed();
    // Empty when no company is shown. Leaving the box blank or unchanged then restores this text
    // and ends, which also makes a second editingFinished harmless.
    const QString actual = Fila.activa() && Fila.id() != 0 ? Fila.registro().Codigo.str() : QString();
    if (codigo.isEmpty() || codigo == actual) {
        EdtCodigo->setText(actual);
        return;
    }
    qint32 id = 0;
    if (GetIdEmpresaXCod(codigo, id)) {
        // IrA may still refuse because of pending changes, and then it restores the code itself.
        IrA(id);
        return;
    }
    // The typed code is discarded before anything is shown.
    EdtCodigo->setText(actual);
    if (GetCantidadEmpresas() > 0)
        MsjInfo(TextoEmpresaNoExiste(codigo));
    else
        Crear();
    // After the message or the creation, the user is back where a code can be typed.
    EdtCodigo->setFocus();
}

// Opens the company chosen in the search window. Cancelling the search leaves the present company
// and its changes as they were.
void TFrmEmpresasABM::Buscar()
{
    TREmpresa e;
    SetOfClasesEmpresas clases;
    // The set is indexed by character code, so '*' is position 42.
    clases.set(size_t('*'));
    if (PrendeFrmEmpresasMuestra(QString(), EmpOrdXCodigo, true, clases, e) != 1)
        return;
    // Here the changes are dropped without the question ResolverCambios would ask, but not before
    // a company has been chosen.
    DescartarCambios();
    AbrirIndice(e.IdEmpresa);
    EdtCodigo->setFocus();
}

// Asks for the class, runs the quick entry form and opens the new company. Returns false when
// permission is missing or one of the two windows is not accepted, with pending changes untouched.
bool TFrmEmpresasABM::Crear()
{
    if (!ChkPermiso(13, true))
        return false;
    // The same set goes in with the classes offered and is read back with the chosen one.
    SetOfClasesEmpresas clases;
    for (char c : {'C', 'P', 'V'})
        clases.set(size_t(quint8(c)));
    if (PrendeFrmClaseEmpresa(clases) != 1 || clases.none())
        return false;
    char clase = 0;
    // Takes the first position that is set, leaving out '*', and turns it back into a letter:
    // position 67 gives 'C'. If several were set, the lowest code would win, so 'C' at 67 goes
    // before 'P' at 80.
    for (size_t i = 0; i < clases.size(); ++i) {
        if (clases.test(i) && i != size_t('*')) {
            clase = char(i);
            break;
        }
    }
    if (!clase)
        return false;
    TREmpresa e{};
    if (PrendeFrmEmpresasAltaRapida(QString(), clase, e) != 1)
        return false;
    // The quick entry has already been accepted, so changes to the previous company are given up
    // only now.
    DescartarCambios();
    AbrirIndice(e.IdEmpresa);
    RefrescarCantidad();
    // Applies to class 'C' alone. The seller is asked for after the company is opened, because the
    // choice is written into its row.
    if (VendedorObligatorio() && clase == 'C') {
        MsjInfo(kRecuerdeVendedor);
        Tabs->setCurrentWidget(TabComisiones);
        TREmpresa v;
        SetOfClasesEmpresas vendedores;
        vendedores.set(size_t('V'));
        // Declining the seller does not undo the creation; the method still returns true.
        if (PrendeFrmEmpresasMuestra(QString(), EmpOrdXCodigo, false, vendedores, v) == 1 && v.IdEmpresa != 0) {
            // cambiar gives the record for writing. The id and the code of the seller are set
            // together so they cannot disagree, and the change stays pending until the user saves.
            TREmpresa& f = Fila.cambiar();
            f.Id_Vendedor = v.IdEmpresa;
            f.CodigoVendedor = v.Codigo;
            LblVendedor->setText(v.Nombre.str());
            BtnGrabar->setEnabled(true);
        }
    }
    EdtCodigo->setFocus();
    return true;
}

// Saves the row and the additional data, or neither. The steps are permission, a second check that
// something is pending, the write inside one transaction, and a fresh showing once that has been
// confirmed.
void TFrmEmpresasABM::Grabar()
{
    // F2 calls this directly, without the button, so the button's state has to be tested here.
    if (!BtnGrabar->isEnabled())
        return;
    // An inserted row needs the same permission as Crear, 13; an edited row needs 14, and so do
    // changes to the additional data alone. It stays 0 when nothing is pending, and then no
    // permission is asked.
    int permiso = 0;
    if (Fila.estado() == FilaEditableBase::Estado::Editando)
        permiso = 14;
    else if (Fila.estado() == FilaEditableBase::Estado::Insertando)
        permiso = 13;
    else if (m_auxModificada)
        permiso = 14;
    // Refused: nothing is written, the change date included.
    if (permiso != 0 && !ChkPermiso(permiso, true)) {
        DescartarCambios();
        return;
    }
    // The button can be on without a real change, for example after ResolverCambios or a handler
    // enabled it.
    if (!Fila.modificada() && !m_auxModificada) {
        BtnGrabar->setEnabled(false);
        return;
    }
    {
        // The company row and its additional data are written together; the
        // additional data go first, as showing the saved company reads them
        // again.
        Transaccion t;
        // Copies taken before the write, because saving can reload m_aux and clear its flag.
        // Without them, a failed save would lose what the user had entered there.
        const TREmpresaAux aux = m_aux;
        const bool auxModificada = m_auxModificada;
        auto restaurar = [&] {
            m_aux = aux;
            m_auxModificada = auxModificada;
            BtnGrabar->setEnabled(true);
        };
        try {
            // With only additional data changed, the row below is skipped and its change date
            // stays as it was.
            GrabarAux();
            if (Fila.modificada()) {
                // The change date travels with the change itself.
                Fila.cambiar().FechaCambioDatos = DateOf(ToTDateTime(GetServerDateTime()));
                BitBtnGrabarClickDefault(ABM, BtnGrabar);
                // A row still modified after the default handler means that it was not saved. The
                // method then leaves without confirming the transaction, so the additional data
                // written just before are not confirmed either.
                if (Fila.modificada()) {
                    restaurar();
                    return;
                }
            }
            // Reached when both parts have been written, or when the row had no changes.
            t.Confirmar();
        } catch (...) {
            // The state is restored here and the error goes on to the caller's guard, which tells
            // the user.
            restaurar();
            throw;
        }
    }
    // Placed after the block so that the transaction has ended before the company is read again.
    Mostrar();
}

// Deletes by state: the row is kept and its Estado becomes 22. A company with vouchers is refused,
// and so is one whose vouchers cannot be counted.
void TFrmEmpresasABM::Borrar()
{
    // F4 arrives here without the button, so its state is tested as well.
    if (!Fila.activa() || Fila.id() == 0 || !BtnBorrar->isEnabled())
        return;
    if (!ChkPermiso(9, true))
        return;
    const qint32 id = qint32(Fila.id());
    qint32 comprobantes = 0;
    // Without the voucher count no company may be deleted.
    if (!SiDisponible(BtnBorrar->text(),
                      [&] { comprobantes = ProveedorComprobantes().GetCantComprobantesEmpresa(id); }))
        return;
    if (comprobantes > 0) {
        MsjInfo(kEmpresaConComprobantes);
        return;
    }
    // Pending edits must not be written along with the change of state.
    DescartarCambios();
    bool borrada = false;
    {
        // The state and its log row are kept together.
        Transaccion t;
        BitBtnBorrarClickDefault(ABM, BtnBorrar, false, 22);
        // The default handler gives no result, so the record is examined: state 22 and nothing
        // pending means that the deletion was carried out. The log row and the confirmation depend
        // on it.
        if (Fila.activa() && Fila.registro().Estado == 22 && !Fila.modificada()) {
            AddLogUsuario(ALogUsrDelEmpresa, QStringLiteral("EMPRESAS"), id, 22);
            t.Confirmar();
            borrada = true;
        }
    }
    // Declined or not stored: an edit left open by the handler is cancelled and the company is
    // shown as it was.
    if (!borrada) {
        if (Fila.enEdicion())
            Fila.cancel();
        Mostrar();
        return;
    }
    RefrescarCantidad();
    // Starts at 0, so if no company is left to find, AbrirIndice receives 0 and shows the empty
    // form.
    qint32 primero = 0;
    GetFirstIdEmpresaXCod(primero);
    AbrirIndice(primero);
}

// Closes with mrCancel even if changes were saved earlier, so the result does not tell whether
// anything was written.
void TFrmEmpresasABM::Salir()
{
    DescartarCambios();
    done(mrCancel);
}

// Escape and the window's close button come through here, so they discard pending changes in the
// same way as the exit button.
void TFrmEmpresasABM::reject() { Salir(); }

// Applies when the document type is a CUIT; other documents are neither formatted nor checked.
void TFrmEmpresasABM::SalirCUIT()
{
    if (!Fila.activa() || !DocumentoEsCUIT(Fila.registro().TipoDocumento))
        return;
    // The number is reformatted only while the row is being edited, so just passing through the
    // box does not turn a viewed company into a changed one.
    if (Fila.enEdicion()) {
        const QString f = FormatCUIT(Fila.registro().CUIT.str());
        if (f != Fila.registro().CUIT.str()) {
            Fila.setCampo(QStringLiteral("CUIT"), f);
            // Shows what the row holds after the write rather than f, as the stored text is the
            // one that will be saved.
            EdtCUIT->setText(Fila.registro().CUIT.str());
        }
    }
    // This is a notice and not a barrier: the number stays in the row and can be saved.
    if (!EsCUITValido(Fila.registro().CUIT.str(), false))
        MsjInfo(kCUITNoValido);
}

// Capitalises the company name when its box is left, and only during an edit, for the same reason
// as in SalirCUIT.
void TFrmEmpresasABM::SalirNombre()
{
    if (!Fila.enEdicion())
        return;
    const QString n = PrimerLetraMayuscula(Fila.registro().Nombre.str());
    // Compared first so that a name already in the right form is not written again.
    if (n != Fila.registro().Nombre.str()) {
        Fila.setCampo(QStringLiteral("Nombre"), n);
        EdtNombre->setText(Fila.registro().Nombre.str());
    }
}

// A choice in the province list writes the code and the name, then loads that province's
// localities. The record's locality and postal code stay until ElegirLocalidad changes them.
void TFrmEmpresasABM::ElegirProvincia(int indice)
{
    if (!Fila.activa() || indice < 0)
        return;
    const quint16 id = quint16(CmbProvincia->itemData(indice).toInt());
    // The name is looked up by id instead of being taken from the visible item.
    const TRProvinciaLista p = ProvinciaLista(id);
    Fila.setCampo(QStringLiteral("CodigoProvincia"), int(id));
    Fila.setCampo(QStringLiteral("Provincia"), p.Provincia);
    // setText does not emit textEdited, so the bound edit does not write the column a second time.
    EdtProvincia->setText(Fila.registro().Provincia.str());
    CargarLocalidades(id);
    BtnGrabar->setEnabled(true);
}

// Writes the locality's name and its postal code as a pair.
void TFrmEmpresasABM::ElegirLocalidad(int indice)
{
    if (!Fila.activa() || indice < 0)
        return;
    Fila.setCampo(QStringLiteral("Localidad"), CmbLocalidad->itemText(indice));
    // The item's data is the postal code that CargarLocalidades put there.
    Fila.setCampo(QStringLiteral("CodPostal"), CmbLocalidad->itemData(indice).toString());
    EdtLocalidad->setText(Fila.registro().Localidad.str());
    EdtCodPostal->setText(Fila.registro().CodPostal.str());
    BtnGrabar->setEnabled(true);
}

// ---- Keys ------------------------------------------------------------------------

bool TFrmEmpresasABM::Tecla(QKeyEvent* key)
{
    // Shared by eventFilter and keyPressEvent. True means that the key has been dealt with and
    // must go no further; keys outside the switch return false and follow their normal course. The
    // actions run through G, so one that fails still counts as handled.
    const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
    const bool ctrl = mods & Qt::ControlModifier;
    const bool alt = mods & Qt::AltModifier;
    // Handled keys end with SetAppMoverseConEnter, except for the combinations that clear this
    // flag: Ctrl+F2 and Ctrl+F5.
    bool volverEnter = true;
    switch (key->key()) {
    case Qt::Key_PageUp: G([this] { Anterior(); }); break;
    case Qt::Key_PageDown: G([this] { Siguiente(); }); break;
    case Qt::Key_F1:
        Sm(ctrl  ? QStringLiteral("Ctrl + F1 en StrGrd")
           : alt ? QStringLiteral("Alt + F1 en StrGrd")
                 : QStringLiteral("F1 - Descuento Total factura en StrGrd"));
        break;
    case Qt::Key_F2:
        if (ctrl) {
            volverEnter = false;
            G([this] { Comprobantes(); });
        } else {
            G([this] { Grabar(); });
        }
        break;
    case Qt::Key_F3:
        // The search key drops pending changes before the search window opens, so cancelling the
        // search does not bring them back. The search button, which calls Buscar alone, keeps them
        // in that case.
        G([this] {
            if (BtnGrabar->isEnabled())
                DescartarCambios();
            Buscar();
        });
        break;
    case Qt::Key_F4: G([this] { Borrar(); }); break;
    case Qt::Key_F5:
        if (ctrl)
            volverEnter = false;
        else
            G([this] { Mensajes(); });
        break;
    case Qt::Key_F6: G([this] { Descuentos(); }); break;
    case Qt::Key_F7: G([this] { Comisiones(); }); break;
    case Qt::Key_F8: G([this] { CuentaCorriente(); }); break;
    default: return false;
    }
    if (volverEnter)
        SetAppMoverseConEnter();
    return true;
}

// Installed on the window's child controls, so function keys and page keys work wherever the focus
// is, before an edit or a grid can use them. The test on the event type must come first, as the
// cast is valid for key events only.
bool TFrmEmpresasABM::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && Tecla(static_cast<QKeyEvent*>(event)))
        return true;
    return QDialog::eventFilter(watched, event);
}

// Receives keys sent to the window itself or left unused by a child control.
void TFrmEmpresasABM::keyPressEvent(QKeyEvent* event)
{
    if (Tecla(event))
        return;
    QDialog::keyPressEvent(event);
}

// ---- Tax data ------------------------------------------------------------------

void TFrmEmpresasABM::DatosAFIP()
{
    if (!Fila.activa())
        return;
    // At most 18 digits are kept because any 18-digit number fits in a qint64, whose largest value
    // has 19 digits; toLongLong therefore cannot overflow. An empty number starts the dialog at 0.
    const QString digitos = SoloNumerosEnteros(Fila.registro().CUIT.str()).left(18);
    qint64 nro = digitos.isEmpty() ? 0 : digitos.toLongLong();
    // Cancelling or leaving 0 ends here, before the service is called.
    if (PrendeFrmInt64Dlg(QStringLiteral("Indique Nro.Documento"), nro) != mrOk || nro == 0)
        return;
    TREmpresa afip;
    QString estado;
    // Needed beside the result of SiDisponible, which covers the service being available; hallado
    // tells whether it found the number.
    bool hallado = false;
    if (!SiDisponible(BtnDatosAFIP->text(),
                      [&] { hallado = ProveedorImpuestos().GetDatosFromAFIP(QString::number(nro), afip, estado); }) ||
        !hallado)
        return;
    // The user sees the data found before a single field of the row is touched.
    if (!MsgConfirma(TextoConfirmacionAFIP(afip, estado)))
        return;
    // Goes into the row as a pending change: it is stored by Grabar and can still be discarded.
    AplicarDatosAFIP(Fila.cambiar(), afip);
    Mostrar();
    BtnGrabar->setEnabled(true);
}

// Checks the account held in the record, which the bound edit keeps up to date as it is typed, so
// no save is needed first.
void TFrmEmpresasABM::ChequearCBU()
{
    if (EsCBUValido(Fila.registro().CuentaBancaria.str()))
        MsjInfo(kCbuValido);
    else
        MsjError(kCbuInvalido);
}

// Reloads the certificates of the company shown. Grid row i is m_constancias[i], and the handlers
// use the current row as an index into that list, so the two must be filled together.
void TFrmEmpresasABM::RefrescarConstancias()
{
    m_constancias =
        Fila.activa() && Fila.id() != 0 ? ConstanciasCuitEmpresa(qint32(Fila.id())) : QList<TRConstanciaCuit>{};
    GrdConstancias->setRowCount(int(m_constancias.size()));
    for (int i = 0; i < m_constancias.size(); ++i) {
        GrdConstancias->setItem(i, 0, new QTableWidgetItem(TextoFecha(m_constancias[i].FechaDesde)));
        GrdConstancias->setItem(i, 1, new QTableWidgetItem(TextoFecha(m_constancias[i].FechaHasta)));
    }
    // The first row is selected so that the view and remove buttons have a certificate to act on.
    if (!m_constancias.isEmpty())
        GrdConstancias->setCurrentCell(0, 0);
    BtnConstanciaVer->setEnabled(!m_constancias.isEmpty());
    BtnConstanciaQuitar->setEnabled(!m_constancias.isEmpty());
}

// Adds a certificate through the tax service for a stored company whose CUIT is valid.
void TFrmEmpresasABM::ConstanciaAgregar()
{
    if (!Fila.activa() || Fila.id() == 0)
        return;
    if (!EsCUITValido(Fila.registro().CUIT.str(), false)) {
        MsjError(kCuitNoValidoConstancia);
        return;
    }
    // The service receives the company as GetREmpresa reads it, not the row being edited. If it
    // cannot be read, the service window is not opened.
    TREmpresa e;
    if (!SiDisponible(BtnConstanciaAgregar->text(), [&] {
            if (GetREmpresa(EmpOrdXId, Fila.id(), e))
                ProveedorImpuestos().PrendeFrmWebVerificaCUIT(e);
        }))
        return;
    RefrescarConstancias();
}

// Removes the selected certificate after the question and the permission, in that order; a refusal
// at either leaves the list alone.
void TFrmEmpresasABM::ConstanciaQuitar()
{
    // The current row is -1 when nothing is selected, so the index is checked before it is used.
    const int fila = GrdConstancias->currentRow();
    if (fila < 0 || fila >= m_constancias.size())
        return;
    if (!MsgConfirma(kPreguntaQuitarConstancia))
        return;
    if (!ChkPermiso(14, true))
        return;
    QuitarConstanciaCuit(m_constancias[fila].IdEmpConsCUIT);
    RefrescarConstancias();
}

void TFrmEmpresasABM::ConstanciaVer()
{
    const int fila = GrdConstancias->currentRow();
    if (fila < 0 || fila >= m_constancias.size())
        return;
    // The image is read before the viewer is called; with no image the method ends without opening
    // it.
    QByteArray jpeg;
    double hasta = 0;
    if (!ImagenConstanciaCuit(m_constancias[fila].IdEmpConsCUIT, jpeg, hasta))
        return;
    // The title combines the company's name with the end date that came back with the image.
    SiDisponible(BtnConstanciaVer->text(), [&] {
        ProveedorImagenes().VerImagenImpresion(TituloConstanciaCuit(Fila.registro().Nombre.str(), hasta), jpeg);
    });
}

// Shows the registry rates of the company. Both panels are reset first, so a company without rates
// or an empty form never keeps the figures of the one shown before.
void TFrmEmpresasABM::RefrescarPadrones()
{
    const TCamposPadron vacio;
    for (auto [perc, ret, fecha] :
         {std::tuple{EdtPercAgip, EdtRetAgip, EdtFValidezAgip}, std::tuple{EdtPercArba, EdtRetArba, EdtFValidezArba}}) {
        perc->setText(vacio.Percepcion);
        ret->setText(vacio.Retencion);
        fecha->setText(vacio.FechaValidez);
    }
    if (!Fila.activa() || Fila.id() == 0)
        return;
    const qint32 id = qint32(Fila.id());
    const QString cuit = Fila.registro().CUIT.str();
    // The flag comes from Preparar. A hidden panel is not read.
    if (m_mostrarAgip) {
        const TCamposPadron c = CamposPadronEmpresa(id, TPadronIB::Agip, true, cuit);
        EdtPercAgip->setText(c.Percepcion);
        EdtRetAgip->setText(c.Retencion);
        EdtFValidezAgip->setText(c.FechaValidez);
    }
    if (m_mostrarArba) {
        const TCamposPadron c = CamposPadronEmpresa(id, TPadronIB::Arba, true, cuit);
        EdtPercArba->setText(c.Percepcion);
        EdtRetArba->setText(c.Retencion);
        EdtFValidezArba->setText(c.FechaValidez);
    }
}

// Asks the chosen registry for the rates and then shows them. Permission 14 is asked first because
// this changes the company's data.
void TFrmEmpresasABM::ActualizarPadron(TPadronIB Padron)
{
    if (!Fila.activa() || Fila.id() == 0)
        return;
    if (!ChkPermiso(14, true))
        return;
    const bool arba = Padron == TPadronIB::Arba;
    const qint32 id = qint32(Fila.id());
    // Set inside the call. If the service is unavailable or reports no update, the figures on
    // screen stay as they are.
    bool actualizado = false;
    if (!SiDisponible((arba ? BtnActualizarArba : BtnActualizarAgip)->text(),
                      [&] {
                          TProveedorImpuestos& s = ProveedorImpuestos();
                          // The Buenos Aires registry is asked for the server's period, the
                          // City's for the workstation's.
                          actualizado = arba ? s.PadronArbaGetPorcDeEmp(id, ToTDateTime(GetServerDateTime()))
                                             : s.PadronAgipGetPorcDeEmp(id, Now());
                      }) ||
        !actualizado)
        return;
    // The rates are read again through CamposPadronEmpresa instead of being taken from the
    // service's answer, which is only a yes or no.
    const TCamposPadron c = CamposPadronEmpresa(id, Padron, false, QString());
    (arba ? EdtPercArba : EdtPercAgip)->setText(c.Percepcion);
    (arba ? EdtRetArba : EdtRetAgip)->setText(c.Retencion);
    (arba ? EdtFValidezArba : EdtFValidezAgip)->setText(c.FechaValidez);
}

// Returns a pointer into m_exenciones, or null with no valid row. RefrescarExenciones replaces the
// list, so the pointer must not be used after it.
const TRExencionEmpresa* TFrmEmpresasABM::ExencionElegida() const
{
    const int fila = GrdExenciones->currentRow();
    if (fila < 0 || fila >= m_exenciones.size())
        return nullptr;
    return &m_exenciones[fila];
}

// Reloads the exemptions and selects the row asked for. List and grid are filled together because
// ExencionElegida uses the grid's row as an index into the list.
void TFrmEmpresasABM::RefrescarExenciones(int filaElegida)
{
    m_exenciones = Fila.activa() && Fila.id() != 0 ? ExencionesEmpresa(qint32(Fila.id())) : QList<TRExencionEmpresa>{};
    GrdExenciones->setRowCount(int(m_exenciones.size()));
    for (int i = 0; i < m_exenciones.size(); ++i) {
        const TRExencionEmpresa& x = m_exenciones[i];
        GrdExenciones->setItem(i, 0, new QTableWidgetItem(x.Cpto));
        GrdExenciones->setItem(i, 1, new QTableWidgetItem(TextoFecha(x.FechaHasta)));
        auto* crt = new QTableWidgetItem;
        // Without the user-checkable flag the mark can be seen but not switched by a click.
        crt->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        crt->setCheckState(x.TieneCrt ? Qt::Checked : Qt::Unchecked);
        GrdExenciones->setItem(i, 2, crt);
    }
    if (!m_exenciones.isEmpty()) {
        // A row outside the list falls back to the first one: asking for row 3 of 3 selects row 0,
        // since the valid rows are 0 to 2.
        const int f = filaElegida < 0 || filaElegida >= m_exenciones.size() ? 0 : filaElegida;
        GrdExenciones->setCurrentCell(f, 0);
    }
    // Called explicitly because an empty list, or a current cell that did not change, sends no
    // signal.
    HabilitarExenciones();
}

// A certificate can be added only where there is none, and opened or downloaded only where there
// is one, so the buttons follow the selected exemption.
void TFrmEmpresasABM::HabilitarExenciones()
{
    const TRExencionEmpresa* x = ExencionElegida();
    BtnExencionEliminar->setEnabled(!m_exenciones.isEmpty());
    BtnExencionCertificado->setEnabled(x && !x->TieneCrt);
    BtnExencionAbrir->setEnabled(x && x->TieneCrt);
    BtnExencionDescargar->setEnabled(x && x->TieneCrt);
}

// Adds an exemption for the agent chosen in the service's window, with an expiry date if the user
// wants one.
void TFrmEmpresasABM::ExencionAgregar()
{
    if (!Fila.activa() || Fila.id() == 0)
        return;
    if (!ChkPermiso(14, true))
        return;
    qint32 idAg = 0;
    int r = 0;
    if (!SiDisponible(BtnExencionAgregar->text(),
                      [&] { r = ProveedorImpuestos().PrendeFrmAgentePercsRetsABM(QString(), idAg); }) ||
        r != mrOk || idAg == 0)
        return;
    // Stays 0 when the user says that the exemption does not expire. Cancelling the date window
    // gives up the whole addition instead of storing it without a date.
    double hasta = 0;
    if (MsgConfirma(kPreguntaExencionVence)) {
        TDateTime f = Date();
        if (PrendeFrmDlgFecha(QStringLiteral("Vencimiento de la Exención"), f) != mrOk)
            return;
        hasta = f;
    }
    AgregarExencionEmpresa(qint32(Fila.id()), idAg, hasta);
    // Selects the last row after reloading: with 3 exemptions that is row 2.
    RefrescarExenciones(int(ExencionesEmpresa(qint32(Fila.id())).size()) - 1);
}

// The exemption is looked up after the permission and before the question, whose text names it.
void TFrmEmpresasABM::ExencionEliminar()
{
    if (!ChkPermiso(14, true))
        return;
    const TRExencionEmpresa* x = ExencionElegida();
    if (!x)
        return;
    if (!MsgConfirma(TextoPreguntaEliminarExencion(x->Cpto)))
        return;
    // This is the last use of x; the next line reloads the list it points into.
    EliminarExencionEmpresa(x->IdEmpExImp);
    RefrescarExenciones();
}

// Attaches a file chosen by the user to the selected exemption.
void TFrmEmpresasABM::ExencionCertificado()
{
    if (!ChkPermiso(14, true))
        return;
    const TRExencionEmpresa* x = ExencionElegida();
    if (!x)
        return;
    // The id and the row are copied now, so nothing below depends on the pointer into
    // m_exenciones.
    const qint64 id = x->IdEmpExImp;
    const int fila = GrdExenciones->currentRow();
    // No value or an empty path means that no file was chosen. The list is reloaded all the same.
    const std::optional<QString> ruta = UserSeam().openFileName({BtnExencionCertificado->text(), QString(), QString()});
    if (ruta && !ruta->isEmpty())
        RunGuarded([&] { GuardarCertificadoExencion(id, *ruta); });
    // The guard above deals with a failed store by itself, so this line still runs and the same
    // row stays selected.
    RefrescarExenciones(fila);
}

// Writes the stored certificate to a temporary file, because the system opens documents by path
// and not from memory.
void TFrmEmpresasABM::ExencionAbrir()
{
    const TRExencionEmpresa* x = ExencionElegida();
    if (!x)
        return;
    QString nombre;
    QByteArray bytes;
    if (!LeerCertificadoExencion(x->IdEmpExImp, nombre, bytes))
        return;
    UserSeam().openDocument(EscribirCertificadoTemporal(nombre, bytes));
}

// Saves the certificate where the user says, proposing a name made from the stored one. It is read
// first, so no path is asked for when there is nothing to save.
void TFrmEmpresasABM::ExencionDescargar()
{
    const TRExencionEmpresa* x = ExencionElegida();
    if (!x)
        return;
    QString nombre;
    QByteArray bytes;
    if (!LeerCertificadoExencion(x->IdEmpExImp, nombre, bytes))
        return;
    const std::optional<QString> ruta =
        UserSeam().saveFileName({BtnExencionDescargar->text(), NombreArchivoCertificado(nombre), QString()});
    if (!ruta || ruta->isEmpty())
        return;
    // QSaveFile writes beside the target and replaces it on commit, so a failure half way leaves
    // an existing file as it was. Opening, the full length and the commit are checked in turn, and
    // the first failure becomes an error that G shows.
    QSaveFile f(*ruta);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit())
        throw ErrorArchivo(*ruta, f.errorString());
}

// ---- Entry -----------------------------------------------------------------------

int PrendeEmpresasABM(qint32 IdEmp)
{
    // One window at a time: a second call gives a message and returns 0, which lets a caller tell
    // it from the window's own mrCancel.
    if (g_frm) {
        MsjInfo(QStringLiteral("El formulario ") + kTituloEmpresasABM + QStringLiteral(", ya se encuentra abierto"));
        return 0;
    }
    // Lives until the function returns, so it covers the construction of the form as well as its
    // modal run.
    const EnterModeScope enter(true);
    // Also the result when the form cannot be built or fails while open, since RunGuarded ends
    // before r is assigned.
    int r = mrCancel;
    RunGuarded([&] {
        TFrmEmpresasABM f(IdEmp);
        // Set after construction, so a constructor that throws leaves no pointer to a form that
        // never existed.
        g_frm = &f;
        // Clears g_frm on a normal end and on an exception alike. Being declared after f it is
        // destroyed before it, so g_frm never points at a form that is already gone.
        struct Limpia {
            ~Limpia() { g_frm = nullptr; }
        } limpia;
        r = f.exec();
    });
    return r;
}

} // namespace trv
