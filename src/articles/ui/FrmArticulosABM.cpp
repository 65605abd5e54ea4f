/*
 * Runs the article maintenance dialog, where one row of Articulos, held by m_modelo.Fila, is shown
 * on tabs, edited and saved. Edits in the controls go into the row through EditarCampo or the
 * model, and the save button follows the row's modified state. Mostrar copies the other way, with
 * m_cargando raised so that filling a control is not taken for typing. Moves, searches and new
 * articles end in AbrirArticulo. The dialog has to be constructed, then prepared with PreparaFrm,
 * then executed; PrendeFrmArticulosABM does this and allows one open window at a time.
 */
#include "articles/ui/FrmArticulosABM.h"

#include "articles/Articulos.h"
#include "articles/ArticulosAnexos.h"
#include "articles/ui/DlgStockArticulo.h"
#include "articles/ui/FrmArticuloMensajes.h"
#include "articles/ui/FrmArticulosABMDescripcionAdicional.h"
#include "articles/ui/FrmArticulosAltaRapida.h"
#include "articles/ui/FrmArticulosInsumosABM.h"
#include "articles/ui/FrmCodigoArtCOT.h"
#include "articles/ui/FrmArticulosActPrecios.h"
#include "articles/ui/FrmArticulosMarcasABM.h"
#include "articles/ui/FrmArticulosMuestra.h"
#include "articles/ui/FrmArticulosMuestraMov.h"
#include "articles/ui/FrmArticulosRubros.h"
#include "articles/ui/FrmDepositosABM.h"
#include "articles/ui/FrmDepositosArticulos.h"
#include "core/data/ConsultasImpositivas.h"
#include "core/data/DataModule.h"
#include "core/data/Permisos.h"
#include "core/data/ServiciosDataModule.h"
#include "core/data/UsuarioActivo.h"
#include "core/data/Usuarios.h"
#include "core/messages/AppMessage.h"
#include "core/messages/Disponibilidad.h"
#include "core/messages/Mensajes.h"
#include "core/seam/Captions.h"
#include "core/seam/Seam.h"
#include "core/settings/IniSistema.h"
#include "core/text/Fechas.h"
#include "core/text/Formatos.h"
#include "core/ui/InputDlgs.h"
#include "entities/EmpresasAltaRapida.h"
#include "entities/Proveedores.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace trv {

namespace {

// The dialog now open, or null. PrendeFrmArticulosABM sets and clears it; it does not own the
// object, which lives on that function's stack.
TFrmArticulosABM* g_frmArticulos = nullptr;

// An empty date shows as a blank edit instead of the text of day 0.
QString FechaArticulo(double f) { return FechaVacia(f) ? QString() : TextoFecha(f); }

QLineEdit* LecturaArt(QWidget* parent, const char* nombre)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(nombre));
    e->setReadOnly(true);
    return e;
}

QLineEdit* EditArt(QWidget* parent, const char* nombre, int largo)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(nombre));
    e->setMaxLength(largo);
    return e;
}

QPushButton* BotonArt(QWidget* parent, const QString& texto, const char* nombre)
{
    auto* b = new QPushButton(texto, parent);
    b->setObjectName(QLatin1String(nombre));
    // Otherwise Enter in one of the edits, such as the code, could press a button, since QDialog
    // makes its push buttons auto-default.
    b->setAutoDefault(false);
    return b;
}

// Keys are stored as text whatever their type in the list, so a lookup must also use text: unit 7
// is found as "7". ElegirClaveArt and the calls to it depend on this.
void LlenarArt(QComboBox* c, const QList<TOpcionArticulo>& l)
{
    c->clear();
    for (const TOpcionArticulo& o : l)
        c->addItem(o.Texto, o.Clave.toString());
}

// A key missing from the list gives index -1, so the box shows no choice rather than the option of
// another article.
void ElegirClaveArt(QComboBox* c, const QString& clave) { c->setCurrentIndex(c->findData(clave)); }

// A code of 0 and a blank both mean no letter, and both give the same empty key.
QString LetraArt(char c) { return c && c != ' ' ? QString(QChar::fromLatin1(c)) : QString(); }

QTableWidget* GrillaArt(QWidget* parent, const char* nombre, const QStringList& titulos)
{
    auto* g = new QTableWidget(parent);
    g->setObjectName(QLatin1String(nombre));
    g->setColumnCount(int(titulos.size()));
    g->setHorizontalHeaderLabels(titulos);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->horizontalHeader()->setStretchLastSection(true);
    g->verticalHeader()->hide();
    return g;
}

// The grid takes ownership of the new item and deletes the one that was in the cell, so refilling
// a grid leaks nothing.
void CeldaArt(QTableWidget* g, int fila, int col, const QString& texto)
{
    g->setItem(fila, col, new QTableWidgetItem(texto));
}

// Reads a yes/no option from the current row of the branches table; campo must be one of its
// column names.
bool OpcionSucursalArtABM(const char* campo)
{
    return VariantABool(Conexion().MyTSucursales.value(QLatin1String(campo)));
}

} // namespace

TFrmArticulosABM* FrmArticulosABMAbierto() { return g_frmArticulos; }

TFrmArticulosABM::TFrmArticulosABM(qint32 IdArt, QWidget* parent) : QDialog(parent), m_idArt(IdArt)
{
    setObjectName(QStringLiteral("FrmArticulosABM"));
    setWindowTitle(kTituloArticulosABM);
    // Has to come first: InicializarABM receives the code edit and the delete and save buttons,
    // which do not exist before this call.
    Construir();
    InicializarABM(ABM, this, &m_modelo.Indice, QStringLiteral("MyQArtIndex"), &m_modelo.Fila,
                   QStringLiteral("MyQArticulos"), 0, QString(), 0, EdtCodigo, QStringLiteral("Codigo"), 10, {},
                   BtnBorrar, BtnGrabar, QStringLiteral("Estado"));
    // The code edit belongs to the index: typing in it looks an article up,
    // it never renames the one shown.
    ABM.ABMDBEditCodigo = nullptr;
    EnlazarABMDefault(ABM);
    // Put back once EnlazarABMDefault has run, so that just the linking step sees no code edit.
    ABM.ABMDBEditCodigo = EdtCodigo;
    // Runs when the row changes article: the controls are filled first, then the default handling
    // runs, and the save button goes off last because a row just reached has no edits.
    m_modelo.Fila.despuesDeMoverse = [this] {
        Mostrar();
        ABMTablaAfterScrollDefault(ABM);
        BtnGrabar->setEnabled(false);
    };
    // Cancelling restores the row's values, so the controls are filled again to drop what the user
    // had typed.
    m_modelo.Fila.despuesDeCancelar = [this] {
        ABMTablaAfterCancelDefault(ABM);
        Mostrar();
    };
    m_modelo.Fila.despuesDeGrabar = [this] { ABMTablaAfterPostDefault(ABM); };
    // Comes after the controls exist, because it finds the mapped ones by object name.
    Conectar();
}

TFrmArticulosABM::~TFrmArticulosABM() = default;

void TFrmArticulosABM::Construir()
{
    // These actions are put on no menu or button here. They carry a name for ProcActionsList, and
    // PreparaFrm reads their state to decide which tabs and which stock controls the user sees.
    ActArticulosImagenes = new QAction(this);
    ActArticulosImagenes->setObjectName(QStringLiteral("ActArticulosImagenes"));
    ActArticulosUsaLotesSerie = new QAction(this);
    ActArticulosUsaLotesSerie->setObjectName(QStringLiteral("ActArticulosUsaLotesSerie"));
    ActUsaDepositos = new QAction(this);
    ActUsaDepositos->setObjectName(QStringLiteral("ActUsaDepositos"));

    auto* raiz = new QHBoxLayout(this);
    auto* centro = new QVBoxLayout;
    raiz->addLayout(centro, 1);

    // Header.
    auto* cab = new QGridLayout;
    centro->addLayout(cab);
    EdtCodigo = EditArt(this, "EdtCodigo", 10);
    BtnAltaRapida = BotonArt(this, QStringLiteral("..."), "BtnAltaRapida");
    BtnAltaRapida->setMaximumWidth(28);
    EdtCodigoExtenso = EditArt(this, "EdtCodigoExtenso", 20);
    EdtDescripcion = EditArt(this, "EdtDescripcion", 120);
    EdtId = LecturaArt(this, "EdtId");
    auto* filaCodigo = new QHBoxLayout;
    filaCodigo->addWidget(EdtCodigo);
    filaCodigo->addWidget(BtnAltaRapida);
    filaCodigo->addWidget(new QLabel(QStringLiteral("Código Extenso :"), this));
    filaCodigo->addWidget(EdtCodigoExtenso);
    filaCodigo->addWidget(EdtId);
    cab->addWidget(new QLabel(QStringLiteral("Código :"), this), 0, 0);
    cab->addLayout(filaCodigo, 0, 1);
    cab->addWidget(new QLabel(QStringLiteral("Descripción :"), this), 1, 0);
    cab->addWidget(EdtDescripcion, 1, 1);
    PnlDescripcionAdicional = new QWidget(this);
    PnlDescripcionAdicional->setObjectName(QStringLiteral("PnlDescripcionAdicional"));
    auto* da = new QHBoxLayout(PnlDescripcionAdicional);
    da->setContentsMargins(0, 0, 0, 0);
    EdtDescripcionAdicional = EditArt(PnlDescripcionAdicional, "EdtDescripcionAdicional", 80);
    da->addWidget(new QLabel(QStringLiteral("Descripcion Adicional :"), PnlDescripcionAdicional));
    da->addWidget(EdtDescripcionAdicional);
    cab->addWidget(PnlDescripcionAdicional, 2, 0, 1, 2);

    // Stock strip and last supplier.
    PnlStock = new QWidget(this);
    PnlStock->setObjectName(QStringLiteral("PnlStock"));
    auto* st = new QHBoxLayout(PnlStock);
    st->setContentsMargins(0, 0, 0, 0);
    EdtStock = LecturaArt(PnlStock, "EdtStock");
    BtnStock = BotonArt(PnlStock, QStringLiteral("..."), "BtnStock");
    BtnCambiaStock = BotonArt(PnlStock, QStringLiteral("Cambia Stock [F4]"), "BtnCambiaStock");
    st->addWidget(new QLabel(QStringLiteral("Stock Actual"), PnlStock));
    st->addWidget(EdtStock);
    st->addWidget(BtnStock);
    st->addWidget(BtnCambiaStock);
    PnlStockMinMax = new QWidget(PnlStock);
    PnlStockMinMax->setObjectName(QStringLiteral("PnlStockMinMax"));
    auto* mm = new QHBoxLayout(PnlStockMinMax);
    mm->setContentsMargins(0, 0, 0, 0);
    st->addWidget(PnlStockMinMax);
    BtnPropDeposito = BotonArt(PnlStock, QStringLiteral("Propidades en Depósito"), "BtnPropDeposito");
    st->addWidget(BtnPropDeposito);
    centro->addWidget(PnlStock);

    auto* prov = new QHBoxLayout;
    EdtCodUltProv = LecturaArt(this, "EdtCodUltProv");
    EdtNomUltProv = LecturaArt(this, "EdtNomUltProv");
    EdtUltCompra = LecturaArt(this, "EdtUltCompra");
    BtnUltProveedor = BotonArt(this, QStringLiteral("..."), "BtnUltProveedor");
    prov->addWidget(new QLabel(QStringLiteral("Cod.Ult.Prov."), this));
    prov->addWidget(EdtCodUltProv);
    prov->addWidget(EdtNomUltProv, 1);
    prov->addWidget(new QLabel(QStringLiteral("Ult. Compra"), this));
    prov->addWidget(EdtUltCompra);
    prov->addWidget(BtnUltProveedor);
    centro->addLayout(prov);

    Tabs = new QTabWidget(this);
    Tabs->setObjectName(QStringLiteral("Tabs"));
    centro->addWidget(Tabs, 1);
    // Must precede the loop below, which looks up by name the spin boxes created in it.
    ConstruirPestanias();

    // The mapped numbers: minimum and maximum live in the stock strip.
    for (const TControlColumnaArticulo& c : ControlesColumnasArticulo()) {
        if (c.Columna != QLatin1String("StockMinimo1") && c.Columna != QLatin1String("StockMaximo"))
            continue;
        // This spin box was created on the general tab but left out of its layouts; here it gets
        // its label, its final parent and its place. The lookup relies on the mapping having made
        // a spin box, not a check box, for these two columns.
        auto* e = findChild<QDoubleSpinBox*>(c.Control);
        mm->addWidget(
            new QLabel(c.Columna == QLatin1String("StockMinimo1") ? QStringLiteral("Mínimo") : QStringLiteral("Máximo"),
                       PnlStockMinMax));
        e->setParent(PnlStockMinMax);
        mm->addWidget(e);
    }

    auto* barra = new QHBoxLayout;
    LblHint = new QLabel(this);
    LblHint->setObjectName(QStringLiteral("LblHint"));
    LblCantidad = new QLabel(this);
    LblCantidad->setObjectName(QStringLiteral("LblCantidad"));
    barra->addWidget(LblHint, 1);
    barra->addWidget(LblCantidad);
    centro->addLayout(barra);

    // Side buttons.
    auto* lado = new QVBoxLayout;
    raiz->addLayout(lado);
    BtnBuscar = BotonArt(this, QStringLiteral("&Buscar [F3]"), "BtnBuscar");
    BtnGrabar = BotonArt(this, QStringLiteral("&Grabar [F2]"), "BtnGrabar");
    BtnBorrar = BotonArt(this, QStringLiteral("&Borrar"), "BtnBorrar");
    BtnInsumos = BotonArt(this, QStringLiteral("&Insumos [F9]"), "BtnInsumos");
    BtnDescAdicional = BotonArt(this, QStringLiteral("Descrip. Adic.[F5]"), "BtnDescAdicional");
    BtnNotas = BotonArt(this, QStringLiteral("&Notas [F8]"), "BtnNotas");
    BtnMovimientos = BotonArt(this, QStringLiteral("M&ovimientos"), "BtnMovimientos");
    for (QPushButton* b : {BtnBuscar, BtnGrabar, BtnBorrar, BtnInsumos, BtnDescAdicional, BtnNotas, BtnMovimientos})
        lado->addWidget(b);
    auto* nav = new QHBoxLayout;
    BtnPrimero = BotonArt(this, QStringLiteral("|<"), "BtnPrimero");
    BtnAnterior = BotonArt(this, QStringLiteral("<"), "BtnAnterior");
    BtnSiguiente = BotonArt(this, QStringLiteral(">"), "BtnSiguiente");
    BtnUltimo = BotonArt(this, QStringLiteral(">|"), "BtnUltimo");
    for (QPushButton* b : {BtnPrimero, BtnAnterior, BtnSiguiente, BtnUltimo})
        nav->addWidget(b);
    lado->addLayout(nav);
    lado->addStretch(1);
    BtnSalir = BotonArt(this, QStringLiteral("&Salir"), "BtnSalir");
    lado->addWidget(BtnSalir);

    // Reaches just the widgets that exist now, so it has to stay at the end. A control added later
    // needs its own filter, or the function keys will not work while it has the focus.
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
}

void TFrmArticulosABM::ConstruirPestanias()
{
    // "Datos Generales".
    TabGenerales = new QWidget(Tabs);
    TabGenerales->setObjectName(QStringLiteral("TabGenerales"));
    Tabs->addTab(TabGenerales, QStringLiteral("Datos &Generales"));
    auto* g = new QGridLayout(TabGenerales);
    CmbDivisa = new QComboBox(TabGenerales);
    CmbDivisa->setObjectName(QStringLiteral("CmbDivisa"));
    CmbUnidad = new QComboBox(TabGenerales);
    CmbUnidad->setObjectName(QStringLiteral("CmbUnidad"));
    EdtRubro = LecturaArt(TabGenerales, "EdtRubro");
    BtnRubro = BotonArt(TabGenerales, QStringLiteral("..."), "BtnRubro");
    PnlMarca = new QWidget(TabGenerales);
    PnlMarca->setObjectName(QStringLiteral("PnlMarca"));
    auto* pm = new QHBoxLayout(PnlMarca);
    pm->setContentsMargins(0, 0, 0, 0);
    CmbMarca = new QComboBox(PnlMarca);
    CmbMarca->setObjectName(QStringLiteral("CmbMarca"));
    BtnMarca = BotonArt(PnlMarca, QStringLiteral("..."), "BtnMarca");
    pm->addWidget(new QLabel(QStringLiteral("Marca"), PnlMarca));
    pm->addWidget(CmbMarca, 1);
    pm->addWidget(BtnMarca);
    EdtModelo = EditArt(TabGenerales, "EdtModelo", 40);
    EdtDespacho = EditArt(TabGenerales, "EdtDespacho", 25);
    EdtUbicacion = EditArt(TabGenerales, "EdtUbicacion", 40);
    CmbTipoArticulo = new QComboBox(TabGenerales);
    CmbTipoArticulo->setObjectName(QStringLiteral("CmbTipoArticulo"));
    CmbEstado = new QComboBox(TabGenerales);
    CmbEstado->setObjectName(QStringLiteral("CmbEstado"));
    EdtArtBase = LecturaArt(TabGenerales, "EdtArtBase");
    LblRubroDescuento = new QLabel(QStringLiteral("Rubro de Descuento"), TabGenerales);
    LblRubroDescuento->setObjectName(QStringLiteral("LblRubroDescuento"));
    CmbRubroDescuento = new QComboBox(TabGenerales);
    CmbRubroDescuento->setObjectName(QStringLiteral("CmbRubroDescuento"));
    EdtNroOrden = EditArt(TabGenerales, "EdtNroOrden", 10);
    int f = 0;
    // Adds a labelled row at f and advances it. The rows placed by hand below (the brand panel and
    // the discount category) advance f themselves; forgetting that would put two rows on top of
    // each other.
    const auto fila = [&](const QString& etiqueta, QWidget* w, QWidget* extra = nullptr) {
        g->addWidget(new QLabel(etiqueta, TabGenerales), f, 0);
        g->addWidget(w, f, 1);
        if (extra)
            g->addWidget(extra, f, 2);
        ++f;
    };
    fila(QStringLiteral("Divisa del Artículo"), CmbDivisa);
    fila(QStringLiteral("Unidad de Medida"), CmbUnidad);
    fila(QStringLiteral("Rubro"), EdtRubro, BtnRubro);
    g->addWidget(PnlMarca, f++, 0, 1, 3);
    fila(QStringLiteral("Modelo"), EdtModelo);
    fila(QStringLiteral("Despacho Unico"), EdtDespacho);
    fila(QStringLiteral("Ubicación Física"), EdtUbicacion);
    fila(QStringLiteral("Tipo de Artículo"), CmbTipoArticulo);
    fila(QStringLiteral("Estado"), CmbEstado);
    fila(QStringLiteral("Artículo Base"), EdtArtBase);
    g->addWidget(LblRubroDescuento, f, 0);
    g->addWidget(CmbRubroDescuento, f++, 1);
    fila(QStringLiteral("Nro.Orden en Lista"), EdtNroOrden);
    // Dates.
    auto* fechas = new QGroupBox(QStringLiteral("Fechas"), TabGenerales);
    auto* ff = new QFormLayout(fechas);
    EdtFechaAlta = LecturaArt(fechas, "EdtFechaAlta");
    EdtUltOper = LecturaArt(fechas, "EdtUltOper");
    EdtUltCambio = LecturaArt(fechas, "EdtUltCambio");
    EdtCambioPrecio = LecturaArt(fechas, "EdtCambioPrecio");
    ff->addRow(QStringLiteral("Fecha Alta"), EdtFechaAlta);
    ff->addRow(QStringLiteral("Ult.Oper"), EdtUltOper);
    ff->addRow(QStringLiteral("Ult.Cambio"), EdtUltCambio);
    ff->addRow(QStringLiteral("C.Precio"), EdtCambioPrecio);
    // The fields on the left use columns 0 to 2 and grid rows 0 to 11. Column 3 is shared out by
    // rows: dates in 0 to 4, numbers in 5 to 8 and check boxes in 9 to 12.
    g->addWidget(fechas, 0, 3, 5, 1);

    // The mapped controls: numbers and check boxes, each on its tab.
    auto* numeros = new QFormLayout;
    auto* casillas = new QVBoxLayout;
    g->addLayout(numeros, 5, 3, 4, 1);
    g->addLayout(casillas, 9, 3, 4, 1);
    // The lots and tax pages are created here because the mapped controls below go into them, but
    // they join the tab bar further down. The order of the addTab calls, not of creation, fixes
    // the order the user sees.
    TabLotes = new QWidget(Tabs);
    TabLotes->setObjectName(QStringLiteral("TabLotes"));
    auto* lotes = new QVBoxLayout(TabLotes);
    TabImpuestos = new QWidget(Tabs);
    TabImpuestos->setObjectName(QStringLiteral("TabImpuestos"));
    auto* imp = new QFormLayout(TabImpuestos);
    CmbTasaIVA = new QComboBox(TabImpuestos);
    CmbTasaIVA->setObjectName(QStringLiteral("CmbTasaIVA"));
    CmbActividad = new QComboBox(TabImpuestos);
    CmbActividad->setObjectName(QStringLiteral("CmbActividad"));
    EdtCodigoCOT = LecturaArt(TabImpuestos, "EdtCodigoCOT");
    BtnCodigoCOT = BotonArt(TabImpuestos, QStringLiteral("..."), "BtnCodigoCOT");
    auto* cot = new QHBoxLayout;
    cot->addWidget(EdtCodigoCOT);
    cot->addWidget(BtnCodigoCOT);
    imp->addRow(QStringLiteral("Alicuota IVA"), CmbTasaIVA);
    imp->addRow(QStringLiteral("Actividad"), CmbActividad);
    imp->addRow(QStringLiteral("Codigo ARBA"), cot);
    PnlImpInternos = new QGroupBox(QStringLiteral("Impuestos Internos"), TabImpuestos);
    PnlImpInternos->setObjectName(QStringLiteral("PnlImpInternos"));
    auto* ii = new QFormLayout(PnlImpInternos);
    imp->addRow(PnlImpInternos);
    LblPorcentaje = new QLabel(QStringLiteral("Valor Porcentaje"), TabImpuestos);
    LblPorcentaje->setObjectName(QStringLiteral("LblPorcentaje"));

    // Labels by column name. The comparison in etiquetaDe is exact, upper and lower case included,
    // so "RetunitFija" has to be written as the mapping writes it.
    const struct {
        const char* columna;
        const char* etiqueta;
    } etiquetas[] = {
        {"StockMinimo1", "Mínimo"},
        {"StockMaximo", "Máximo"},
        {"Peso", "Peso"},
        {"Volumen", "Volumen"},
        {"CantidadXPaquete", "Cantidad por Paquete"},
        {"DescuentoFijo", "Descuento Fijo"},
        {"RetunitFija", "Retención unitaria"},
        {"GravadoIVA", "Gravado IVA %"},
        {"Porcentaje", "Valor Porcentaje"},
        {"ImpIntFijo", "Impuesto Interno Fijo"},
        {"ImpIntPorc", "Impuesto Interno %"},
        {"EstaEnLista", "Figura en Lista"},
        {"SaltaPagEnLista", "Salta Pág.en Lista"},
        {"EsTitulo", "Es Título en Lista"},
        {"EsOferta", "Esta en Oferta"},
        {"TieneMensaje", "Activa Mensaje"},
        {"ManejaStock", "Maneja Stock"},
        {"EsPVenta", "Disponible para la Venta"},
        {"EsPCompra", "Disponible para la Compra"},
        {"EsArticuloImportado", "Es Importado"},
        {"UsaLotes", "Utiliza Lotes"},
        {"UsaSeries", "Utiliza números de Series"},
    };
    // A mapped column without an entry in the table is labelled with its own name, so a new column
    // still gets a readable control.
    const auto etiquetaDe = [&](const QString& columna) {
        for (const auto& e : etiquetas)
            if (columna == QLatin1String(e.columna))
                return QString::fromUtf8(e.etiqueta);
        return columna;
    };
    // Creates one control for each mapped column. The object name is how Conectar, Construir,
    // AsignarValoresAValidate and ControlDeColumna find it again, and the property carries the
    // column it stands for.
    for (const TControlColumnaArticulo& c : ControlesColumnasArticulo()) {
        if (c.EsCasilla) {
            auto* chk = new QCheckBox(etiquetaDe(c.Columna), TabGenerales);
            chk->setObjectName(c.Control);
            chk->setProperty(kPropiedadColumnaAbm, c.Columna);
            // The lot and series boxes go to their own tab, which PreparaFrm shows or hides as a
            // whole.
            if (c.Columna == QLatin1String("UsaLotes") || c.Columna == QLatin1String("UsaSeries")) {
                chk->setParent(TabLotes);
                lotes->addWidget(chk);
            } else {
                casillas->addWidget(chk);
            }
            continue;
        }
        auto* e = new QDoubleSpinBox(TabGenerales);
        e->setObjectName(c.Control);
        e->setProperty(kPropiedadColumnaAbm, c.Columna);
        // A QDoubleSpinBox starts with a range of 0 to 99.99 and two decimals, so without these
        // lines a stored 1500.125 would show as 99.99. The wide range and four decimals let
        // ordinary amounts through, negative ones included.
        e->setRange(-1e12, 1e12);
        e->setDecimals(4);
        e->setGroupSeparatorShown(true);
        if (c.Columna == QLatin1String("ImpIntFijo") || c.Columna == QLatin1String("ImpIntPorc")) {
            e->setParent(PnlImpInternos);
            ii->addRow(etiquetaDe(c.Columna), e);
        } else if (c.Columna == QLatin1String("Porcentaje")) {
            e->setParent(TabImpuestos);
            imp->addRow(LblPorcentaje, e);
        } else if (c.Columna == QLatin1String("RetunitFija") || c.Columna == QLatin1String("GravadoIVA")) {
            e->setParent(TabImpuestos);
            imp->addRow(etiquetaDe(c.Columna), e);
        } else if (c.Columna != QLatin1String("StockMinimo1") && c.Columna != QLatin1String("StockMaximo")) {
            // Minimum and maximum stock skip this branch and stay without a layout until Construir
            // moves them to the stock strip.
            numeros->addRow(etiquetaDe(c.Columna), e);
        }
    }
    lotes->addStretch(1);

    // "Precios".
    TabPrecios = new QWidget(Tabs);
    TabPrecios->setObjectName(QStringLiteral("TabPrecios"));
    Tabs->addTab(TabPrecios, QStringLiteral("Precios"));
    auto* pr = new QGridLayout(TabPrecios);
    PnlCosto = new QGroupBox(QStringLiteral("Costo"), TabPrecios);
    PnlCosto->setObjectName(QStringLiteral("PnlCosto"));
    auto* pc = new QHBoxLayout(PnlCosto);
    EdtCosto = LecturaArt(PnlCosto, "EdtCosto");
    pc->addWidget(new QLabel(QStringLiteral("Costo Ultima Compra"), PnlCosto));
    pc->addWidget(EdtCosto);
    pr->addWidget(PnlCosto, 0, 0, 1, 5);
    // The arrays count from 0 but the object names from 1: i = 0 gives LblRecargo1, EdtPrecio1 and
    // EdtFinal1, in grid row 1 under the cost panel. The plain name given by LecturaArt is
    // replaced on the next line.
    for (int i = 0; i < 3; ++i) {
        LblRecargo[i] = new QLabel(TabPrecios);
        LblRecargo[i]->setObjectName(QStringLiteral("LblRecargo%1").arg(i + 1));
        LblPrecio[i] = new QLabel(TabPrecios);
        LblPrecio[i]->setObjectName(QStringLiteral("LblPrecio%1").arg(i + 1));
        EdtRecargo[i] = LecturaArt(TabPrecios, "EdtRecargo");
        EdtRecargo[i]->setObjectName(QStringLiteral("EdtRecargo%1").arg(i + 1));
        EdtPrecio[i] = LecturaArt(TabPrecios, "EdtPrecio");
        EdtPrecio[i]->setObjectName(QStringLiteral("EdtPrecio%1").arg(i + 1));
        EdtFinal[i] = LecturaArt(TabPrecios, "EdtFinal");
        EdtFinal[i]->setObjectName(QStringLiteral("EdtFinal%1").arg(i + 1));
        pr->addWidget(LblRecargo[i], i + 1, 0);
        pr->addWidget(EdtRecargo[i], i + 1, 1);
        pr->addWidget(LblPrecio[i], i + 1, 2);
        pr->addWidget(EdtPrecio[i], i + 1, 3);
        auto* fin = new QHBoxLayout;
        fin->addWidget(new QLabel(QStringLiteral("Final"), TabPrecios));
        fin->addWidget(EdtFinal[i]);
        pr->addLayout(fin, i + 1, 4);
    }
    BtnModificarPrecios = BotonArt(TabPrecios, QStringLiteral("Modificar Precios"), "BtnModificarPrecios");
    pr->addWidget(BtnModificarPrecios, 4, 4);

    Tabs->addTab(TabImpuestos, QStringLiteral("Impuestos"));

    // "Imagenes".
    TabImagenes = new QWidget(Tabs);
    TabImagenes->setObjectName(QStringLiteral("TabImagenes"));
    Tabs->addTab(TabImagenes, QStringLiteral("Imagenes"));
    auto* im = new QVBoxLayout(TabImagenes);
    ImgArticulo = new QLabel(TabImagenes);
    ImgArticulo->setObjectName(QStringLiteral("ImgArticulo"));
    ImgArticulo->setMinimumSize(240, 180);
    ImgArticulo->setAlignment(Qt::AlignCenter);
    LblImagenes = new QLabel(TabImagenes);
    LblImagenes->setObjectName(QStringLiteral("LblImagenes"));
    im->addWidget(ImgArticulo, 1);
    im->addWidget(LblImagenes);
    auto* bi = new QHBoxLayout;
    BtnCargarImagen = BotonArt(TabImagenes, QStringLiteral("Cargar Imagen de Artículo"), "BtnCargarImagen");
    BtnBorrarImagen = BotonArt(TabImagenes, QStringLiteral("Borrar Imagen"), "BtnBorrarImagen");
    BtnImgPrimera = BotonArt(TabImagenes, QStringLiteral("|<"), "BtnImgPrimera");
    BtnImgAnterior = BotonArt(TabImagenes, QStringLiteral("<"), "BtnImgAnterior");
    BtnImgSiguiente = BotonArt(TabImagenes, QStringLiteral(">"), "BtnImgSiguiente");
    BtnImgUltima = BotonArt(TabImagenes, QStringLiteral(">|"), "BtnImgUltima");
    for (QPushButton* b :
         {BtnCargarImagen, BtnBorrarImagen, BtnImgPrimera, BtnImgAnterior, BtnImgSiguiente, BtnImgUltima})
        bi->addWidget(b);
    im->addLayout(bi);

    // "Proveedores".
    TabProveedores = new QWidget(Tabs);
    TabProveedores->setObjectName(QStringLiteral("TabProveedores"));
    Tabs->addTab(TabProveedores, QStringLiteral("Proveedores"));
    auto* pv = new QGridLayout(TabProveedores);
    GrdProveedores = GrillaArt(TabProveedores, "GrdProveedores", {QStringLiteral("Cod."), QStringLiteral("Proveedor")});
    GrdCodigos = GrillaArt(TabProveedores, "GrdCodigos", {kTituloCodigosProveedor});
    BtnProvNuevo = BotonArt(TabProveedores, QStringLiteral("&Nuevo"), "BtnProvNuevo");
    BtnProvEliminar = BotonArt(TabProveedores, QStringLiteral("&Eliminar"), "BtnProvEliminar");
    BtnCodNuevo = BotonArt(TabProveedores, QStringLiteral("&Nuevo Código"), "BtnCodNuevo");
    BtnCodElimina = BotonArt(TabProveedores, QStringLiteral("&Elimina"), "BtnCodElimina");
    pv->addWidget(GrdProveedores, 0, 0, 1, 2);
    pv->addWidget(BtnProvNuevo, 1, 0);
    pv->addWidget(BtnProvEliminar, 1, 1);
    pv->addWidget(GrdCodigos, 2, 0, 1, 2);
    pv->addWidget(BtnCodNuevo, 3, 0);
    pv->addWidget(BtnCodElimina, 3, 1);

    Tabs->addTab(TabLotes, QStringLiteral("Lotes y Series"));
}

// Finds the control of a mapped column, ignoring case in the column name; null when the column has
// no mapped control.
QWidget* TFrmArticulosABM::ControlDeColumna(const QString& Columna) const
{
    for (const TControlColumnaArticulo& c : ControlesColumnasArticulo())
        if (c.Columna.compare(Columna, Qt::CaseInsensitive) == 0)
            return findChild<QWidget*>(c.Control);
    return nullptr;
}

// The common way from a control to the row. It does nothing while the controls are being filled or
// when no row is open. The save button is updated inside the same guard, after the write, so a
// write that throws leaves the button as it was.
void TFrmArticulosABM::EditarCampo(const QString& Columna, const QVariant& Valor)
{
    if (m_cargando || !m_modelo.Fila.activa())
        return;
    RunGuarded([&] {
        m_modelo.Fila.setCampo(Columna, Valor);
        HabilitarGrabar();
    });
}

// Follows the row and not the keystrokes: the button lights up when the row counts itself as
// modified.
void TFrmArticulosABM::HabilitarGrabar() { BtnGrabar->setEnabled(m_modelo.Fila.modificada()); }

void TFrmArticulosABM::Conectar()
{
    // Mapped numbers and check boxes.
    for (const TControlColumnaArticulo& c : ControlesColumnasArticulo()) {
        if (auto* chk = findChild<QCheckBox*>(c.Control)) {
            // clicked comes from the user alone; setChecked, used when an article is shown, does
            // not emit it.
            connect(chk, &QCheckBox::clicked, this,
                    [this, chk, col = c.Columna] { EditarCampo(col, chk->isChecked()); });
        } else if (auto* e = findChild<QDoubleSpinBox*>(c.Control)) {
            // Unlike clicked, valueChanged is also emitted by setValue, so the m_cargando test is
            // what keeps showing an article from editing it. The final prices are worked out again
            // because some of these numbers can enter into them.
            connect(e, &QDoubleSpinBox::valueChanged, this, [this, col = c.Columna](double v) {
                if (m_cargando || !m_modelo.Fila.activa())
                    return;
                RunGuarded([&] {
                    m_modelo.SetValorColumna(col, v);
                    HabilitarGrabar();
                    SetPreciosFinales();
                });
            });
        }
    }
    // Bound text edits.
    const struct {
        QLineEdit* e;
        const char* columna;
    } textos[] = {{EdtCodigoExtenso, "CodigoExtenso"},
                  {EdtDescripcion, "Descripcion"},
                  {EdtDescripcionAdicional, "DescripcionAdicional1"},
                  {EdtModelo, "Modelo"},
                  {EdtDespacho, "Despacho"},
                  {EdtUbicacion, "UbicacionFisica"}};
    for (const auto& t : textos) {
        QLineEdit* e = t.e;
        // textEdited is not emitted by setText, so the upper-case rewrite does not call this
        // again. setText sends the cursor to the end, hence the saved position: typing x after AB
        // in ABCD gives ABxCD with the cursor at 3, and it is put back at 3 in ABXCD.
        connect(e, &QLineEdit::textEdited, this, [this, e, col = QString::fromLatin1(t.columna)](const QString& s) {
            QString texto = s;
            if (m_mayusculas && texto != texto.toUpper()) {
                const int pos = e->cursorPosition();
                texto = texto.toUpper();
                e->setText(texto);
                e->setCursorPosition(pos);
            }
            EditarCampo(col, texto);
        });
    }
    // Bound lists.
    const struct {
        QComboBox* c;
        const char* columna;
    } listas[] = {{CmbDivisa, "Divisa"},
                  {CmbUnidad, "Id_Unidad"},
                  {CmbMarca, "Id_Marca"},
                  {CmbTipoArticulo, "TipoArticulo"},
                  {CmbEstado, "Estado"},
                  {CmbActividad, "CodActividadAfip"},
                  {CmbRubroDescuento, "RubroDescuento"}};
    for (const auto& l : listas) {
        QComboBox* c = l.c;
        // activated comes just from a choice by the user, not from setCurrentIndex. What reaches
        // the row is the key text kept with the entry, such as "7", not its position in the list.
        connect(c, &QComboBox::activated, this, [this, c, col = QString::fromLatin1(l.columna)](int i) {
            if (i >= 0)
                EditarCampo(col, c->itemData(i));
        });
    }
    // The tax rate goes through the model's ElegirTasaIVA instead of EditarCampo, so this handler
    // repeats the tests for loading and for an open row. Final prices include the rate and are
    // refreshed at once.
    connect(CmbTasaIVA, &QComboBox::activated, this, [this](int i) {
        if (m_cargando || !m_modelo.Fila.activa() || i < 0)
            return;
        RunGuarded([&] {
            m_modelo.ElegirTasaIVA(quint8(CmbTasaIVA->itemData(i).toInt()));
            HabilitarGrabar();
            SetPreciosFinales();
        });
    });
    // The signal comes on Enter and again when the edit loses the focus. SalirCodigo stops when
    // the code is the one shown, so the second signal does not search again.
    connect(EdtCodigo, &QLineEdit::editingFinished, this, [this] { RunGuarded([this] { SalirCodigo(); }); });

    // Connects a button to a method that takes nothing and returns nothing, inside RunGuarded so
    // that an exception does not escape into Qt's event loop. AltaArticulo returns a value and
    // MoverImagen takes an argument, so those are connected by hand below.
    const auto en = [this](QPushButton* b, void (TFrmArticulosABM::*f)()) {
        connect(b, &QPushButton::clicked, this, [this, f] { RunGuarded([this, f] { (this->*f)(); }); });
    };
    en(BtnPrimero, &TFrmArticulosABM::Primero);
    en(BtnAnterior, &TFrmArticulosABM::Anterior);
    en(BtnSiguiente, &TFrmArticulosABM::Siguiente);
    en(BtnUltimo, &TFrmArticulosABM::Ultimo);
    en(BtnBuscar, &TFrmArticulosABM::Buscar);
    en(BtnGrabar, &TFrmArticulosABM::Grabar);
    en(BtnBorrar, &TFrmArticulosABM::Borrar);
    en(BtnSalir, &TFrmArticulosABM::Salir);
    en(BtnCambiaStock, &TFrmArticulosABM::CambiarStock);
    en(BtnModificarPrecios, &TFrmArticulosABM::ModificarPrecios);
    en(BtnUltProveedor, &TFrmArticulosABM::CambiarUltimoProveedor);
    en(BtnMovimientos, &TFrmArticulosABM::Movimientos);
    en(BtnStock, &TFrmArticulosABM::VerStock);
    en(BtnPropDeposito, &TFrmArticulosABM::PropiedadesEnDeposito);
    en(BtnMarca, &TFrmArticulosABM::ElegirMarca);
    en(BtnRubro, &TFrmArticulosABM::ElegirRubro);
    en(BtnCargarImagen, &TFrmArticulosABM::CargarImagen);
    en(BtnBorrarImagen, &TFrmArticulosABM::BorrarImagen);
    en(BtnProvNuevo, &TFrmArticulosABM::ProveedorNuevo);
    en(BtnProvEliminar, &TFrmArticulosABM::ProveedorEliminar);
    en(BtnCodNuevo, &TFrmArticulosABM::CodigoNuevo);
    en(BtnCodElimina, &TFrmArticulosABM::CodigoElimina);
    connect(BtnAltaRapida, &QPushButton::clicked, this, [this] { RunGuarded([this] { AltaArticulo(); }); });
    connect(BtnImgPrimera, &QPushButton::clicked, this, [this] { RunGuarded([this] { MoverImagen(0); }); });
    connect(BtnImgAnterior, &QPushButton::clicked, this, [this] { RunGuarded([this] { MoverImagen(1); }); });
    connect(BtnImgSiguiente, &QPushButton::clicked, this, [this] { RunGuarded([this] { MoverImagen(2); }); });
    connect(BtnImgUltima, &QPushButton::clicked, this, [this] { RunGuarded([this] { MoverImagen(3); }); });
    connect(BtnInsumos, &QPushButton::clicked, this,
            [this] { RunGuarded([this] { DialogoInsumos(m_modelo.IdArticulo()); }); });
    connect(BtnDescAdicional, &QPushButton::clicked, this,
            [this] { RunGuarded([this] { DialogoDescripcionAdicional(m_modelo.IdArticulo()); }); });
    connect(BtnNotas, &QPushButton::clicked, this,
            [this] { RunGuarded([this] { DialogoNotas(m_modelo.IdArticulo()); }); });
    connect(BtnCodigoCOT, &QPushButton::clicked, this, [this] {
        RunGuarded([this] {
            if (!m_modelo.Fila.activa())
                return;
            // The dialog works on a copy, so cancelling it leaves the row untouched. After
            // accepting, the edit is filled from the record and not from the copy, so it shows
            // what the row really holds.
            QString codigo = m_modelo.Fila.registro().CodigoCOT.str();
            if (!DialogoCodigoCOT(codigo))
                return;
            m_modelo.Fila.setCampo(QStringLiteral("CodigoCOT"), codigo);
            EdtCodigoCOT->setText(m_modelo.Fila.registro().CodigoCOT.str());
            HabilitarGrabar();
        });
    });
    // MostrarImagen loads a picture just while its tab is in front, so it has to run again on a
    // change of tab. Images are ordered from the newest: with three of them, entering the tab
    // starts at index 2.
    connect(Tabs, &QTabWidget::currentChanged, this, [this] {
        RunGuarded([this] {
            if (Tabs->currentWidget() == TabImagenes && !m_imagenes.isEmpty())
                m_imagen = int(m_imagenes.size()) - 1; // the oldest
            MostrarImagen();
        });
    });
    // The codes grid belongs to the selected supplier and is filled again when the selection
    // moves.
    connect(GrdProveedores, &QTableWidget::currentCellChanged, this,
            [this] { RunGuarded([this] { RefrescarCodigos(); }); });
}

// ---- Windows of the article built in their own files ------------------------------

bool TFrmArticulosABM::DialogoAltaRapida(TRArticulo& A) { return PrendeFrmArticulosAltaRapida(QString(), A) == 1; }

void TFrmArticulosABM::DialogoInsumos(qint32 IdArt) { PrendeFrmArticulosInsumosABM(QString(), true, IdArt); }

void TFrmArticulosABM::DialogoDescripcionAdicional(qint32 IdArt) { PrendeFrmArticulosABMDescripcionAdicional(IdArt); }

void TFrmArticulosABM::DialogoNotas(qint32 IdArt) { PrendeFrmArticuloMensajes(IdArt); }

bool TFrmArticulosABM::DialogoCodigoCOT(QString& Codigo)
{
    // The call requires a place for the description, which is not used here; the code alone goes
    // back to the caller.
    QString descripcion;
    return PrendeFrmCodigoArtCOT(Codigo, descripcion) == 1;
}

// ---- Preparing and showing ----------------------------------------------------------

void TFrmArticulosABM::PreparaFrm()
{
    // Must run before the actions are read below, since it is what sets them for this user.
    ProcActionsList(this);
    m_mayusculas = TodosLosCamposEnMayuscula();
    EdtId->setVisible(EsSuperuser());
    PnlCosto->setVisible(ChkPermiso(17, false));
    Tabs->setTabVisible(Tabs->indexOf(TabImagenes), ActArticulosImagenes->isVisible());
    Tabs->setTabVisible(Tabs->indexOf(TabLotes), ActArticulosUsaLotesSerie->isVisible());
    // With deposits in use, minimum and maximum are kept for each deposit (StockMin and StockMax
    // of TRDepositoArt), so the general pair is hidden and the deposit button takes its place.
    const bool depositos = EsActionsListActiva(ActUsaDepositos);
    PnlStockMinMax->setVisible(!depositos);
    BtnPropDeposito->setVisible(depositos);
    // Changing the last supplier and the state of an article is reserved to users of profile 1.
    // The others still see the state, but cannot choose another.
    TSetOfByte perfiles;
    perfiles.set(1);
    const bool perfil1 = EsPerfilUsuario(perfiles, false);
    BtnUltProveedor->setVisible(perfil1);
    CmbEstado->setEnabled(perfil1);
    PnlImpInternos->setEnabled(SoyAgentePercRet(true, 1, 0) || SoyAgentePercRet(false, 1, 0));
    PnlMarca->setVisible(OpcionSucursalArtABM("UsaMarcasEnArticulos"));
    for (QObject* o : QList<QObject*>{LblRubroDescuento, CmbRubroDescuento, LblPorcentaje,
                                      ControlDeColumna(QStringLiteral("Porcentaje"))})
        DesactivarObjEnDesarrolo(o);
    // Public, trade and company prices, in the order of PrecioVenta1 to PrecioVenta3: i = 0 takes
    // the name of type 2 and labels the row in which Mostrar puts PrecioVenta1.
    const quint8 tipos[] = {2, 3, 4};
    for (int i = 0; i < 3; ++i) {
        const QString nombre = GetNombrePrecio(tipos[i]);
        LblRecargo[i]->setText(QStringLiteral("Recargo ") + nombre);
        LblPrecio[i]->setText(QStringLiteral("Precio ") + nombre);
    }
    // The panel appears for exactly "SI"; any other text in the setting hides it.
    PnlDescripcionAdicional->setVisible(
        LeerINIStr(SeccionIniSistema(), QStringLiteral("UsaDescripcionAdicional1EnRemitos")) == QStringLiteral("SI"));

    // The lists have to be filled before AbrirArticulo, because Mostrar selects entries by key and
    // would find none. The activities are missing here on purpose: their list depends on the
    // article's company, so Mostrar fills it.
    m_cargando = true;
    LlenarArt(CmbEstado, ListaEstadosArticulo());
    LlenarArt(CmbDivisa, ListaDivisasArticulo());
    LlenarArt(CmbUnidad, ListaUnidadesArticulo());
    LlenarArt(CmbMarca, ListaMarcasArticulo());
    LlenarArt(CmbTipoArticulo, ListaTiposArticulo());
    LlenarArt(CmbTasaIVA, ListaTasasIVAArticulo());
    CmbRubroDescuento->clear();
    // The empty entry stands for an article without a discount letter and lets the user remove
    // one; with A to Z the box has 27 entries.
    CmbRubroDescuento->addItem(QString(), QString());
    for (char c = 'A'; c <= 'Z'; ++c)
        CmbRubroDescuento->addItem(QString(QChar::fromLatin1(c)), QString(QChar::fromLatin1(c)));
    m_cargando = false;

    BorrarArtVacio();
    // Id 0 asks for the first article by code. When there is none m_idArt stays 0 and the dialog
    // opens empty.
    if (m_idArt == 0) {
        qint32 id = 0;
        if (GetFirstIdArticuloXCod(id))
            m_idArt = id;
    }
    AbrirArticulo(m_idArt);
    Tabs->setCurrentWidget(TabGenerales);
}

// Loads an article into the model and makes it the current one. Pending edits must be saved or
// cancelled by the caller first. Mostrar is called here just when the model finds nothing;
// otherwise the display relies on the despuesDeMoverse callback set in the constructor.
void TFrmArticulosABM::AbrirArticulo(qint32 IdArt)
{
    m_idArt = IdArt;
    if (!m_modelo.Abrir(IdArt))
        Mostrar();
    BtnGrabar->setEnabled(false);
}

// Copies the row to the controls and sets what can be used. It can be called at any time, also
// with no article: then the code, id, category and stock are blank and the article's buttons are
// off.
void TFrmArticulosABM::Mostrar()
{
    // The earlier value is kept and restored at the end instead of setting false, so a call nested
    // in another load does not lower the flag too early.
    const bool antes = m_cargando;
    m_cargando = true;
    const bool existe = m_modelo.Fila.activa() && m_modelo.IdArticulo() != 0;
    const TRArticulo& a = m_modelo.Fila.registro();
    EdtCodigo->setText(existe ? a.Codigo.str() : QString());
    EdtCodigoExtenso->setText(a.CodigoExtenso.str());
    EdtDescripcion->setText(a.Descripcion.str());
    EdtDescripcionAdicional->setText(a.DescripcionAdicional1.str());
    EdtId->setText(existe ? QString::number(a.IdArticulo) : QString());
    EdtModelo->setText(a.Modelo.str());
    EdtDespacho->setText(a.Despacho.str());
    EdtUbicacion->setText(a.UbicacionFisica.str());
    ElegirClaveArt(CmbDivisa, LetraArt(a.Divisa));
    ElegirClaveArt(CmbUnidad, QString::number(a.IdUnidad));
    // Filled once, with the company of the first article shown, and kept for the following ones.
    // It has to happen before the activity is selected on the next line.
    if (existe && CmbActividad->count() == 0)
        LlenarArt(CmbActividad, ListaActividadesArticulo(a.IdEntidad));
    ElegirClaveArt(CmbActividad, QString::number(a.CodActividadAfip));
    ElegirClaveArt(CmbMarca, QString::number(a.IdMarca));
    ElegirClaveArt(CmbTipoArticulo, QString::number(a.TipoArticulo));
    ElegirClaveArt(CmbEstado, QString::number(a.Estado));
    ElegirClaveArt(CmbTasaIVA, QString::number(a.IdTasaIva));
    ElegirClaveArt(CmbRubroDescuento, LetraArt(a.RubroDescuento));
    EdtRubro->setText(existe ? QString::number(a.Rubro) : QString());
    EdtArtBase->setText(a.IdArtBase ? GetCodYDescripcionArticulo(a.IdArtBase) : QString());
    EdtCodigoCOT->setText(a.CodigoCOT.str());
    EdtFechaAlta->setText(FechaArticulo(a.FechaAlta));
    EdtUltOper->setText(FechaArticulo(a.FechaUltimaOperacion));
    EdtUltCambio->setText(FechaArticulo(a.FechaUltimoCambio));
    EdtCambioPrecio->setText(FechaArticulo(a.FechaCambioPrecio));
    EdtUltCompra->setText(FechaArticulo(a.FechaUltimaCompra));
    EdtCodUltProv->setText(a.CodUltProveedor.str());
    EdtNomUltProv->setText(a.NomUltProveedor.str());
    EdtStock->setText(existe ? TextoImporte(m_modelo.Stock()) : QString());
    // Prices and the cost use the price decimals from GetCDP; the stock and the surcharges keep
    // the default of TextoImporte.
    const int dp = GetCDP();
    EdtCosto->setText(TextoImporte(a.CostoUltimaCompra, dp));
    const double recargos[] = {a.Recargos1, a.Recargos2, a.Recargos3};
    const double precios[] = {a.PrecioVenta1, a.PrecioVenta2, a.PrecioVenta3};
    for (int i = 0; i < 3; ++i) {
        EdtRecargo[i]->setText(TextoImporte(recargos[i]));
        EdtPrecio[i]->setText(TextoImporte(precios[i], dp));
    }
    // The stock strip by the kind in the index.
    const quint8 tipo = m_modelo.TipoArticuloIndice();
    // Stock is shown for articles, supplies, base articles, vehicles and compounds. Services (2),
    // expenses (3), surcharges (7) and tariffs (9) hide the strip, and with it F4, since
    // CambiarStock tests that its button is visible.
    PnlStock->setVisible(tipo == 1 || tipo == 4 || tipo == 5 || tipo == 6 || tipo == 8);
    // With no article these buttons have nothing to work on. The state also governs the keyboard:
    // Tecla and CambiarStock look at it before acting.
    for (QWidget* w : QList<QWidget*>{BtnInsumos, BtnDescAdicional, BtnNotas, BtnModificarPrecios, BtnBorrar,
                                      BtnCambiaStock, BtnMovimientos, BtnPropDeposito, BtnStock, BtnProvNuevo})
        w->setEnabled(existe);
    Tabs->setTabEnabled(Tabs->indexOf(TabImagenes), existe);
    LblCantidad->setText(QStringLiteral("Articulos Mostrados : ") + QString::number(m_modelo.Indice.recordCount()));
    // Runs with m_cargando still raised; the spin boxes would otherwise report their new values as
    // edits.
    AsignarValoresAValidate();
    RefrescarImagenes();
    RefrescarProveedores();
    SetPreciosFinales();
    // Taken from the row because Mostrar also runs with edits pending, for instance when the user
    // cancels a move to another article.
    BtnGrabar->setEnabled(m_modelo.Fila.modificada());
    m_cargando = antes;
}

// Fills the mapped controls from the row. It raises m_cargando itself because ModificarPrecios
// calls it outside Mostrar; without the flag each setValue would go into the row as an edit,
// rounded to the four decimals of the control.
void TFrmArticulosABM::AsignarValoresAValidate()
{
    const bool antes = m_cargando;
    m_cargando = true;
    const TRArticulo& a = m_modelo.Fila.registro();
    for (const TControlColumnaArticulo& c : ControlesColumnasArticulo()) {
        const QVariant v = ValorColumnaArticulo(a, c.Columna);
        if (auto* chk = findChild<QCheckBox*>(c.Control))
            chk->setChecked(v.toBool());
        else if (auto* e = findChild<QDoubleSpinBox*>(c.Control))
            e->setValue(v.toDouble());
    }
    m_cargando = antes;
}

// Asks the model for the three final prices, so edits not yet saved count in them. PrecioFinal
// numbers the prices from 1 while the edits count from 0. With no open row the edits are emptied.
void TFrmArticulosABM::SetPreciosFinales()
{
    if (!m_modelo.Fila.activa()) {
        for (QLineEdit* e : EdtFinal)
            e->clear();
        return;
    }
    for (int i = 0; i < 3; ++i)
        EdtFinal[i]->setText(TextoImporte(m_modelo.PrecioFinal(i + 1), GetCDP()));
}

// Replaces the text Mostrar writes, which counts the records of the index, with the count from
// GetCantidadArticulos. It must therefore be called after AbrirArticulo, or the display would
// overwrite it.
void TFrmArticulosABM::RefrescarCantidad(const QString& Texto)
{
    LblCantidad->setText(Texto + QString::number(GetCantidadArticulos()));
}

// ---- Moving ----------------------------------------------------------------------------

void TFrmArticulosABM::DescartarCambios()
{
    // Cancelling calls back into Mostrar, so the controls return to the stored values; the test
    // avoids that work when the row is not being edited.
    if (m_modelo.Fila.enEdicion())
        m_modelo.Fila.cancel();
    BtnGrabar->setEnabled(false);
}

// Settles pending edits before the article is left or changed elsewhere. True means the caller may
// go on; on false it must stop and stay on this article.
bool TFrmArticulosABM::ResolverCambios()
{
    if (!m_modelo.Fila.modificada())
        return true;
    switch (CustomMsgDlg(kCaptionConfirmar, kPreguntaGuardarAbm, TMsgDlgType::mtConfirmation,
                         {TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo, TMsgDlgBtn::mbCancel}, {})) {
    case mrYes:
        // Grabar returns at once when the button is disabled, so the button is enabled first.
        BtnGrabar->setEnabled(true);
        Grabar();
        // A save that did not go through leaves the row modified, and the caller is then held
        // back.
        return !m_modelo.Fila.modificada();
    case mrNo: DescartarCambios(); return true;
    // Cancel, or closing the question, keeps the edits and the article.
    default: return false;
    }
}

void TFrmArticulosABM::IrA(qint32 IdArt)
{
    // When the user stays, the code edit may already hold the code of the other article; Mostrar
    // puts the current one back, together with the pending edits.
    if (!ResolverCambios()) {
        Mostrar();
        return;
    }
    AbrirArticulo(IdArt);
}

void TFrmArticulosABM::Primero()
{
    qint32 id = 0;
    if (GetFirstIdArticuloXCod(id))
        IrA(id);
}

void TFrmArticulosABM::Anterior()
{
    qint32 id = 0;
    // The neighbour is searched from the code in the edit. When there is none in that direction
    // the function returns false and the article stays, without a message.
    if (GetPriorIdArticuloXCod(EdtCodigo->text(), id))
        IrA(id);
}

void TFrmArticulosABM::Siguiente()
{
    qint32 id = 0;
    if (GetNextIdArticuloXCod(EdtCodigo->text(), id))
        IrA(id);
}

void TFrmArticulosABM::Ultimo()
{
    qint32 id = 0;
    if (GetLastIdArticuloXCod(id))
        IrA(id);
}

// Decides what a typed code means: the code already shown or an empty one is put back, a known one
// opens its article, and an unknown one is reported or, in an empty catalogue, starts a new
// article.
void TFrmArticulosABM::SalirCodigo()
{
    // Spaces around the code are dropped, so they do not make the current code look like a
    // different one.
    const QString codigo = EdtCodigo->text().trimmed();
    const QString actual = m_modelo.IdArticulo() != 0 ? m_modelo.Fila.registro().Codigo.str() : QString();
    if (codigo.isEmpty() || codigo == actual) {
        EdtCodigo->setText(actual);
        return;
    }
    qint32 id = 0;
    if (GetIdArticuloXCod(codigo, id)) {
        IrA(id);
        return;
    }
    // Restored before the message: if the message takes the focus, a further editingFinished finds
    // the current code in the edit and stops there.
    EdtCodigo->setText(actual);
    // With articles on file an unknown code is treated as a typing error. With none there is
    // nothing to find, so the user is taken straight to creating the first one.
    if (GetCantidadArticulos() > 0)
        MsjInfo(TextoArticuloABMNoExiste(codigo));
    else
        AltaArticulo();
    EdtCodigo->setFocus();
}

void TFrmArticulosABM::Buscar()
{
    // Receives the article picked; any result but 1 means that nothing was picked and the current
    // article stays as it is, edits included.
    TRArticulo a;
    if (PrendeFrmArticulosMuestra(ArtOrdXDescripcion, 2, GetRubrosINPermitidos(), TSOBTiposArticulos{}, true, true,
                                  true, a) != 1)
        return;
    // The edit in progress is ended before the model opens another article.
    if (BtnGrabar->isEnabled())
        DescartarCambios();
    AbrirArticulo(a.IdArticulo);
    EdtCodigo->setFocus();
}

// Creates an article in the quick window and then shows it here. True just when an article was
// really created; without permission 15, on cancel or with id 0 nothing changes.
bool TFrmArticulosABM::AltaArticulo()
{
    if (!ChkPermiso(15, true))
        return false;
    TRArticulo a;
    VaciarRArticulo(a);
    // Both tests are needed: an accepted window without an id has created no row to open or log.
    if (!DialogoAltaRapida(a) || a.IdArticulo == 0)
        return false;
    AddLogUsuario(ALogUsrAltaArticulo, QStringLiteral("ARTICULOS"), a.IdArticulo, 20);
    // PrendeFrmArticulosABM returns this flag, so its caller learns that the article lists have to
    // be read again.
    m_huboCambios = true;
    if (BtnGrabar->isEnabled())
        DescartarCambios();
    AbrirArticulo(a.IdArticulo);
    RefrescarCantidad(QStringLiteral("Artículos Disponibles : "));
    EdtCodigo->setFocus();
    return true;
}

// ---- Save, delete, exit ------------------------------------------------------------

void TFrmArticulosABM::Grabar()
{
    // F2 and ResolverCambios call this directly, so the state of the button acts as the gate for
    // them as well.
    if (!BtnGrabar->isEnabled())
        return;
    // The permission depends on what the save would do: 16 to change an article, 15 to add one. A
    // row in neither state keeps 0 and skips the check, and the modified test below then ends the
    // call.
    int permiso = 0;
    if (m_modelo.Fila.estado() == FilaEditableBase::Estado::Editando)
        permiso = 16;
    else if (m_modelo.Fila.estado() == FilaEditableBase::Estado::Insertando)
        permiso = 15;
    if (permiso != 0 && !ChkPermiso(permiso, true)) {
        // Without permission the edits are cancelled and the stored values shown again. The row is
        // then no longer modified, so ResolverCambios lets its caller go on.
        DescartarCambios();
        Mostrar();
        return;
    }
    if (!m_modelo.Fila.modificada()) {
        BtnGrabar->setEnabled(false);
        return;
    }
    // Called after the modified test and before the post, so it touches just a row that is about
    // to be saved.
    m_modelo.MarcarUltimoCambio();
    // True means that the row was posted. In either case Mostrar runs next and sets the save
    // button from what is left pending.
    if (BitBtnGrabarClickDefault(ABM, BtnGrabar))
        m_huboCambios = true;
    Mostrar();
}

// Marks the article as deleted (state 22) instead of removing its row, and then shows the first
// article by code. An article with movements is refused with a message.
void TFrmArticulosABM::Borrar()
{
    const qint32 id = m_modelo.IdArticulo();
    if (id == 0 || !BtnBorrar->isEnabled())
        return;
    if (!ChkPermiso(10, true))
        return;
    if (m_modelo.TieneMovimientos()) {
        MsjInfo(kArticuloConMovimientos);
        return;
    }
    // Edits in progress are cancelled first, so the deletion does not carry them into the table.
    DescartarCambios();
    BitBtnBorrarClickDefault(ABM, BtnBorrar, false, 22);
    // The outcome is read from the row: the deletion counts when the row is open, has state 22 and
    // has nothing left to post. Anything else, such as the user declining, cancels what remains
    // and shows the article again.
    if (!m_modelo.Fila.activa() || m_modelo.Fila.registro().Estado != 22 || m_modelo.Fila.modificada()) {
        if (m_modelo.Fila.enEdicion())
            m_modelo.Fila.cancel();
        Mostrar();
        return;
    }
    m_huboCambios = true;
    AddLogUsuario(ALogUsrDelArticulo, QStringLiteral("ARTICULOS"), id, 22);
    // Stays 0 when no article is left, and AbrirArticulo then shows an empty form.
    qint32 primero = 0;
    GetFirstIdArticuloXCod(primero);
    AbrirArticulo(primero);
    RefrescarCantidad(QStringLiteral("Articulos Disponibles : "));
}

// The exit button leaves without a question and drops pending edits, while Esc and the window's
// close button go through reject, which asks. Both end with mrCancel; whether something was saved
// is told by HuboCambios.
void TFrmArticulosABM::Salir()
{
    DescartarCambios();
    done(mrCancel);
}

// QDialog sends Esc and the closing of the window here. Not calling done keeps the dialog open
// when the user cancels the question or the save does not go through.
void TFrmArticulosABM::reject()
{
    RunGuarded([this] {
        if (ResolverCambios())
            done(mrCancel);
    });
}

// ---- Stock, prices, last supplier --------------------------------------------------

void TFrmArticulosABM::CambiarStock()
{
    // F4 arrives without passing through the button, so the button's state is tested here.
    // isVisibleTo also sees a hidden parent, which is how an article type without a stock strip is
    // left out.
    if (!BtnCambiaStock->isEnabled() || !BtnCambiaStock->isVisibleTo(this) || m_modelo.IdArticulo() == 0)
        return;
    if (!ChkPermiso(1, true))
        return;
    // Serves as both starting value and answer: the window opens with the present stock and leaves
    // the new figure in it, with the decimals that GetCDU gives.
    double valor = GetStockGral(m_modelo.IdArticulo());
    if (PrendeFrmFloatDlg(kTituloCambiarStock, true, quint8(GetCDU()), valor) != mrOk)
        return;
    // Pending edits of the row are kept apart from the stock change.
    const bool pendiente = m_modelo.Fila.modificada();
    // Cancelling here, or a save that fails, leaves the stock as it was although a new figure was
    // already accepted.
    if (pendiente && !ResolverCambios())
        return;
    m_modelo.CambiarStock(valor);
    m_huboCambios = true;
    Mostrar();
}

void TFrmArticulosABM::ModificarPrecios()
{
    const qint32 id = m_modelo.IdArticulo();
    if (id == 0 || !ChkPermiso(18, true))
        return;
    // The price window gets a copy read again by id, not the row being edited, so it works from
    // the stored prices.
    TRArticulo a;
    if (!GetRArticulo(ArtOrdXId, id, a))
        return;
    if (PrendeFrmArticulosActPrecios(a, 0, true) != 1)
        return;
    // The row still holds the values from before the price window, so it is read again before the
    // controls are filled from it.
    m_modelo.Fila.refresh();
    m_huboCambios = true;
    AsignarValoresAValidate();
    // Does nothing unless the save button is enabled at this point.
    Grabar();
    SetPreciosFinales();
}

// A supplier by its code ("Seleccione un Proveedor"): false when cancelled.
bool TFrmArticulosABM::ElegirProveedor(TREmpresa& E)
{
    // The finder is limited to companies of class P; the letter's code is used as the position in
    // the set.
    SetOfClasesEmpresas clases;
    clases.set(size_t('P'));
    int r = 0;
    // r stays 0 unless the window really ran, so an unavailable window and a cancelled one both
    // end in false.
    if (!SiDisponible(kTituloSeleccioneProveedor, [&] {
            r = ProveedorEntidades().PrendeFrmEmpresasCodigo(kTituloSeleccioneProveedor, E, false, clases);
        }))
        return false;
    return r == 1 && E.IdEmpresa != 0;
}

void TFrmArticulosABM::CambiarUltimoProveedor()
{
    if (m_modelo.IdArticulo() == 0)
        return;
    TREmpresa e;
    if (!ElegirProveedor(e))
        return;
    // Asked after the supplier is chosen, so a cancelled search raises no question about the
    // edits. The change goes through the model and not as a field edit, and must find no other
    // edits open.
    if (!ResolverCambios())
        return;
    m_modelo.CambiarUltimoProveedor(e.IdEmpresa, e.Codigo.str(), e.Nombre.str());
    m_huboCambios = true;
    Mostrar();
}

// ---- Other windows -----------------------------------------------------------------

void TFrmArticulosABM::Movimientos()
{
    TRArticulo a;
    // Read again by id, so the movements window receives the stored article and not edits still
    // pending here.
    if (m_modelo.IdArticulo() == 0 || !GetRArticulo(ArtOrdXId, m_modelo.IdArticulo(), a))
        return;
    PrendeFrmArticulosMuestraMovDeArticulo(a);
}

void TFrmArticulosABM::VerStock()
{
    if (m_modelo.IdArticulo() != 0)
        MuestraDlgStock(m_modelo.IdArticulo());
}

void TFrmArticulosABM::PropiedadesEnDeposito()
{
    if (m_modelo.IdArticulo() == 0)
        return;
    // Filled by the deposit window. Just the result 1 means that a deposit was chosen, so idDep is
    // not used otherwise.
    qint32 idDep = 0;
    if (PrendeFrmDepositosABM(QStringLiteral("Seleccione deposito"), false, idDep) != 1)
        return;
    PrendeFrmDepositosArticulos(idDep, m_modelo.IdArticulo());
}

void TFrmArticulosABM::ElegirMarca()
{
    if (!m_modelo.Fila.activa())
        return;
    quint16 marca = quint16(m_modelo.Fila.registro().IdMarca);
    if (PrendeFrmArticulosMarcasABM(false, marca) != 1)
        return;
    // The brands window can add or rename brands, so the list is read again before the chosen one
    // is selected. Refilling clears the selection, which is why ElegirClaveArt has to follow.
    m_cargando = true;
    LlenarArt(CmbMarca, ListaMarcasArticulo());
    m_cargando = false;
    m_modelo.Fila.setCampo(QStringLiteral("Id_Marca"), int(marca));
    ElegirClaveArt(CmbMarca, QString::number(marca));
    HabilitarGrabar();
}

void TFrmArticulosABM::ElegirRubro()
{
    if (!m_modelo.Fila.activa() || !ChkPermiso(16, true))
        return;
    const quint16 rubro = PrendeFrmArticulosRubrosEdita();
    // 0 is the answer when no category was chosen, and the row keeps the one it had.
    if (rubro == 0)
        return;
    m_modelo.Fila.setCampo(QStringLiteral("Rubro"), int(rubro));
    EdtRubro->setText(QString::number(rubro));
    HabilitarGrabar();
}

// ---- Images ------------------------------------------------------------------------

void TFrmArticulosABM::RefrescarImagenes()
{
    // The position is kept while it still exists. Otherwise it goes to 0, the newest, or to -1
    // when there are no images: after deleting index 2 of three, two remain and index 0 is shown.
    m_imagenes = m_modelo.Imagenes();
    if (m_imagen >= int(m_imagenes.size()) || m_imagen < 0)
        m_imagen = m_imagenes.isEmpty() ? -1 : 0;
    BtnBorrarImagen->setEnabled(!m_imagenes.isEmpty());
    MostrarImagen();
}

void TFrmArticulosABM::MostrarImagen()
{
    // Cleared first, so the early returns below leave an empty label and not the picture of
    // another article.
    ImgArticulo->clear();
    LblImagenes->setText(
        m_imagenes.isEmpty() ? QString() : QStringLiteral("Imagen %1 de %2").arg(m_imagen + 1).arg(m_imagenes.size()));
    // A picture is fetched just while its tab is in front, which spares the work when moving from
    // article to article. The order of the tests matters: m_imagen is -1 without images and must
    // be checked before at() uses it.
    if (Tabs->currentWidget() != TabImagenes || m_imagen < 0 || m_imagenes.at(m_imagen).IdImagen == 0)
        return;
    QString tmp;
    // Leaves the picture in a file and its path in tmp; an empty path means that there is nothing
    // to show.
    GetImgArticuloByIdImg(m_imagenes.at(m_imagen).IdImagen, tmp);
    if (tmp.isEmpty())
        return;
    QPixmap p;
    p.load(tmp);
    // The pixmap has its own copy in memory, so the file can go at once; this is done before the
    // null test so that an unreadable picture leaves no file behind.
    QFile::remove(tmp);
    if (!p.isNull())
        ImgArticulo->setPixmap(p.scaled(ImgArticulo->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

// Donde is 0 for the first, 1 for the previous, 2 for the next and anything else for the last.
// Steps stop at the ends instead of wrapping: with three images, next from index 2 gives qMin(2,
// 3) = 2.
void TFrmArticulosABM::MoverImagen(int Donde)
{
    if (m_imagenes.isEmpty())
        return;
    const int ultimo = int(m_imagenes.size()) - 1;
    switch (Donde) {
    case 0: m_imagen = 0; break;
    case 1: m_imagen = qMax(0, m_imagen - 1); break;
    case 2: m_imagen = qMin(ultimo, m_imagen + 1); break;
    default: m_imagen = ultimo; break;
    }
    MostrarImagen();
}

void TFrmArticulosABM::CargarImagen()
{
    if (m_modelo.IdArticulo() == 0)
        return;
    const std::optional<QString> ruta = UserSeam().openFileName(
        {BtnCargarImagen->text(), QString(), QStringLiteral("Jpeg (*.Jpg *.jpg *.jpeg);;PNG (*.png)")});
    // No value and an empty path both mean that the user chose no file.
    if (!ruta || ruta->isEmpty())
        return;
    m_modelo.CargarImagen(*ruta);
    m_imagen = 0; // the newest
    RefrescarImagenes();
}

void TFrmArticulosABM::BorrarImagen()
{
    if (m_imagenes.isEmpty() || m_imagen < 0 || !MsgConfirma(kPreguntaEliminarImagen))
        return;
    m_modelo.QuitarImagen(m_imagenes.at(m_imagen).IdImagen);
    // The list is now one shorter; RefrescarImagenes corrects a position that has fallen off its
    // end.
    RefrescarImagenes();
}

// ---- Suppliers -----------------------------------------------------------------------

qint64 TFrmArticulosABM::ProveedorElegido() const
{
    // Rows of the grid and entries of m_proveedores go in step, so the row number is the index.
    // Without a valid row the answer is 0, which the callers take as no supplier.
    const int f = GrdProveedores->currentRow();
    return f >= 0 && f < m_proveedores.size() ? m_proveedores.at(f).IdProveedor : 0;
}

void TFrmArticulosABM::RefrescarProveedores()
{
    m_proveedores = m_modelo.Proveedores();
    // Setting rows and the current cell would emit currentCellChanged and read the codes while the
    // grid is being filled. With signals blocked they are read once, by the call at the end.
    const QSignalBlocker b(GrdProveedores);
    GrdProveedores->setRowCount(int(m_proveedores.size()));
    for (int i = 0; i < m_proveedores.size(); ++i) {
        CeldaArt(GrdProveedores, i, 0, m_proveedores.at(i).Codigo);
        CeldaArt(GrdProveedores, i, 1, m_proveedores.at(i).Nombre);
    }
    if (!m_proveedores.isEmpty())
        GrdProveedores->setCurrentCell(0, 0);
    BtnProvEliminar->setEnabled(!m_proveedores.isEmpty());
    RefrescarCodigos();
}

// Fills the codes grid for the selected supplier, also when there is none. It must run after
// m_proveedores and its grid agree, because it uses the current row as an index into that list.
void TFrmArticulosABM::RefrescarCodigos()
{
    const qint64 prov = ProveedorElegido();
    m_codigos = m_modelo.CodigosProveedor(prov);
    GrdCodigos->setRowCount(int(m_codigos.size()));
    for (int i = 0; i < m_codigos.size(); ++i)
        CeldaArt(GrdCodigos, i, 0, m_codigos.at(i).CodigoProv);
    if (!m_codigos.isEmpty())
        GrdCodigos->setCurrentCell(0, 0);
    const int f = GrdProveedores->currentRow();
    // The supplier's code is added to the heading when there are codes to show; the test of f also
    // keeps at() from being called without a row.
    GrdCodigos->setHorizontalHeaderLabels(
        {m_codigos.isEmpty() || f < 0 ? kTituloCodigosProveedor
                                      : kTituloCodigosProveedor + QLatin1Char(' ') + m_proveedores.at(f).Codigo});
    BtnCodNuevo->setEnabled(prov != 0);
    BtnCodElimina->setEnabled(!m_codigos.isEmpty());
}

void TFrmArticulosABM::ProveedorNuevo()
{
    if (m_modelo.IdArticulo() == 0)
        return;
    TREmpresa e;
    if (!ElegirProveedor(e))
        return;
    // Suppliers are changed through the model and not as fields of the row, so the save button
    // plays no part; the grid is then filled again from the model.
    m_modelo.AgregarProveedor(e.IdEmpresa);
    RefrescarProveedores();
}

void TFrmArticulosABM::ProveedorEliminar()
{
    const int f = GrdProveedores->currentRow();
    // Checked here too, since the index is used on the list right after: no row selected gives -1.
    if (f < 0 || f >= m_proveedores.size())
        return;
    if (!MsgConfirma(TextoPreguntaQuitarProveedor(m_proveedores.at(f).Nombre)))
        return;
    m_modelo.QuitarProveedor(m_proveedores.at(f).IdProveedor);
    RefrescarProveedores();
}

void TFrmArticulosABM::CodigoNuevo()
{
    const qint64 prov = ProveedorElegido();
    if (prov == 0)
        return;
    QString codigo;
    // A blank code is turned away because a row without a code has another meaning: it is the one
    // that just relates supplier and article (see TRArticuloProveedor).
    if (PrendeFrmLinea(kTituloNuevoCodigoProveedor, codigo, true) != mrOk || codigo.trimmed().isEmpty())
        return;
    m_modelo.AgregarCodigoProveedor(prov, codigo);
    RefrescarCodigos();
}

void TFrmArticulosABM::CodigoElimina()
{
    const int f = GrdCodigos->currentRow();
    if (f < 0 || f >= m_codigos.size())
        return;
    if (!MsgConfirma(TextoPreguntaBorrarCodigoProveedor(m_codigos.at(f).CodigoProv)))
        return;
    // Removed by the row's id and not by its text, so the same code under another supplier is not
    // touched.
    m_modelo.QuitarCodigoProveedor(m_codigos.at(f).IdArtProv);
    RefrescarCodigos();
}

// ---- Keys ------------------------------------------------------------------------

bool TFrmArticulosABM::Tecla(QKeyEvent* key)
{
    // A key listed here counts as handled even when its button is disabled, so it does not go on
    // to the focused control. F2, F3 and F4 call methods that make their own checks; F5, F8 and F9
    // press the button, whose enabled state is tested first.
    switch (key->key()) {
    case Qt::Key_PageUp: RunGuarded([this] { Anterior(); }); break;
    case Qt::Key_PageDown: RunGuarded([this] { Siguiente(); }); break;
    case Qt::Key_F2: RunGuarded([this] { Grabar(); }); break;
    case Qt::Key_F3: RunGuarded([this] { Buscar(); }); break;
    case Qt::Key_F4: RunGuarded([this] { CambiarStock(); }); break;
    case Qt::Key_F5:
        if (BtnDescAdicional->isEnabled())
            BtnDescAdicional->click();
        break;
    case Qt::Key_F8:
        if (BtnNotas->isEnabled())
            BtnNotas->click();
        break;
    case Qt::Key_F9:
        if (BtnInsumos->isEnabled())
            BtnInsumos->click();
        break;
    default: return false;
    }
    return true;
}

bool TFrmArticulosABM::eventFilter(QObject* watched, QEvent* event)
{
    // The filter sees the key before the focused control, so PageUp and PageDown change article
    // instead of scrolling a list or stepping a number. Returning true ends the event there, and
    // one press acts once.
    if (event->type() == QEvent::KeyPress && Tecla(static_cast<QKeyEvent*>(event)))
        return true;
    return QDialog::eventFilter(watched, event);
}

// The filter is installed on the children and not on the dialog, so keys that reach the dialog
// itself are handled here.
void TFrmArticulosABM::keyPressEvent(QKeyEvent* event)
{
    if (Tecla(event))
        return;
    QDialog::keyPressEvent(event);
}

// ---- Entry -----------------------------------------------------------------------

bool PrendeFrmArticulosABM(qint32 IdArt)
{
    // One window at a time: g_frmArticulos holds a single dialog, and a second one would replace
    // the pointer of the first.
    if (g_frmArticulos) {
        MsjInfo(QStringLiteral("El formulario Datos de Artículos, ya se encuentra abierto"));
        return false;
    }
    // Lives until the function returns, so the Enter mode covers the whole life of the dialog.
    const EnterModeScope enter(true);
    bool r = false;
    RunGuarded([&] {
        TFrmArticulosABM f(IdArt);
        g_frmArticulos = &f;
        // Clears the pointer on leaving the block, also through an exception. Being declared after
        // f it is destroyed before it, so the pointer never refers to a dialog already gone.
        struct Limpia {
            ~Limpia() { g_frmArticulos = nullptr; }
        } limpia;
        f.PreparaFrm();
        f.exec();
        // Read after the dialog closes. If an exception ends the block earlier, r keeps false.
        r = f.HuboCambios();
    });
    return r;
}

} // namespace trv
