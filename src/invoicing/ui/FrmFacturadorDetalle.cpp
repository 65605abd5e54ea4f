// The voucher editor's detail grid: entering it, its line limits and status,
// the line menu and its commands, the express buttons of the line and the
// checks of the customer's fields.
#include "articles/Articulos.h"
#include "articles/ArticulosStock.h"
#include "articles/ui/DlgStockArticulo.h"
#include "articles/ui/FrmArticulosABM.h"
#include "articles/ui/FrmArticulosActPrecios.h"
#include "articles/ui/FrmArticulosCodigo.h"
#include "articles/ui/FrmArticulosImagenesMuestra.h"
#include "articles/ui/FrmArticulosLotesSeriesABM.h"
#include "articles/ui/FrmArticulosMuestraMov.h"
#include "articles/ui/FrmTiposDePrecios.h"
#include "entities/ui/FrmEmpresaMensaje.h"
#include "entities/ui/FrmEmpresasMuestra.h"
#include "core/data/DataModule.h"
#include "core/data/Divisas.h"
#include "core/data/LecturaValores.h"
#include "core/data/Permisos.h"
#include "core/messages/AppMessage.h"
#include "core/messages/Mensajes.h"
#include "core/seam/Seam.h"
#include "core/text/Fechas.h"
#include "core/text/Formatos.h"
#include "core/text/Textos.h"
#include "core/text/Validaciones.h"
#include "core/ui/InputDlgs.h"
#include "invoicing/CobroMixto.h"
#include "invoicing/ComandosFacturador.h"
#include "invoicing/DetalleFacturador.h"
#include "invoicing/FactAuxTrabajo.h"
#include "invoicing/FactCalculo.h"
#include "invoicing/FactColExit.h"
#include "invoicing/FactLineas.h"
#include "invoicing/ui/FrmDespachos.h"
#include "invoicing/ui/FrmFactDlgLotesPartidas.h"
#include "invoicing/ui/FrmFacturador.h"
#include "invoicing/Vehiculos.h"
#include "invoicing/ui/FrmTarjetas.h"
#include "vouchers/IniSwitches.h"
#include "vouchers/TComprobantes.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QFontDialog>
#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace trv {

namespace {

// The VAT rates and price types the menus offer (their items' tags).
constexpr quint8 kTasasMenu[] = {1, 3, 4, 5, 6, 8, 9};
// The numbers are kept as the data of the menu's actions, to be matched with a line's TipoPrecio
// and with TIPO in TipoDePrecios. A type of the table that is missing here gets no entry in the
// menu.
constexpr quint8 kPreciosMenu[] = {1, 2, 3, 4, 5, 7, 8};
// The font sizes the grid takes.
constexpr int kFuenteMinima = 6;
constexpr int kFuenteMaxima = 28;

// Reads a yes/no field of the current branch by its column name. It is read again at each call and
// not kept here.
bool OpcionSucursal(const char* campo) { return VariantABool(Conexion().MyTSucursales.value(QLatin1String(campo))); }

} // namespace

// Builds the line menu and the express buttons and connects the grid's signals and hooks. It must
// run once, after the menu, the panels with their layouts, the grid and AsignarLotesySeries exist,
// because it uses them without testing most of them. A second run would add the entries again and
// double the connections, so one click would run its command twice.
void TFrmFacturador::PrepararDetalle()
{
    const auto item = [this](QMenu* m, const char* nombre, const QString& texto) {
        QAction* a = m->addAction(texto);
        a->setObjectName(QLatin1String(nombre));
        return a;
    };
    BuscarArtculoF71 = item(PopMDetalle, "BuscarArtculoF71", QStringLiteral("Buscar Artículo por Código[F7]"));
    BuscarArtculo1 = item(PopMDetalle, "BuscarArtculo1", QStringLiteral("Buscar Artículo por Descripción[F8]"));
    MTasasIVA = PopMDetalle->addMenu(QStringLiteral("IVA"));
    MTasasIVA->setObjectName(QStringLiteral("MTasasIVA"));
    for (quint8 t : kTasasMenu) {
        // The pointer qPrintable gives lives only until the end of this statement, which is enough
        // because item copies the name into a QString. The text is provisional:
        // PreparaPopMTasasIVA puts the table's description when the menu opens.
        QAction* a =
            item(MTasasIVA, qPrintable(QStringLiteral("MTasaIVA%1").arg(t)), QStringLiteral("TasaIVA%1").arg(t));
        a->setCheckable(true);
        a->setData(t);
        connect(a, &QAction::triggered, this, [this, t] { MTasaIVADefClick(t); });
    }
    PopMPrecios = PopMDetalle->addMenu(QStringLiteral("Precios"));
    PopMPrecios->setObjectName(QStringLiteral("PopMPrecios"));
    for (quint8 t : kPreciosMenu) {
        QAction* a =
            item(PopMPrecios, qPrintable(QStringLiteral("MPrecio%1").arg(t)), QStringLiteral("Precio %1").arg(t));
        a->setCheckable(true);
        a->setData(t);
        connect(a, &QAction::triggered, this, [this, t] { MPrecioDefClick(t); });
    }
    // This entry shares the submenu with the price types but is neither checkable nor tagged. The
    // loops over PopMPrecios test isCheckable to pass over it; without that its empty data would
    // read as type 0.
    CambioMasivo1 = item(PopMPrecios, "CambioMasivo1", QStringLiteral("Cambio Masivo"));
    PopMDetalle->addSeparator();
    AplicarDescuentoalItem1 =
        item(PopMDetalle, "AplicarDescuentoalItem1", QStringLiteral("Aplicar Descuento al Ítem [F4]"));
    ABMdelArtculoABM = item(PopMDetalle, "ABMdelArtculoABM", QStringLiteral("ABM del Artículo"));
    MuestraMovimientosdelArtculo = item(PopMDetalle, "MuestraMovimientosdelArtculo",
                                        QStringLiteral("Muestra Movimientos del Artículo [Ctrl + F7]"));
    Culo = item(PopMDetalle, "Culo", QStringLiteral("Ver imagenes de Artículo"));
    PopMDetalle->addSeparator();
    MIDelLote = item(PopMDetalle, "MIDelLote", QStringLiteral("Eliminar Lote"));
    Eliminartem1 = item(PopMDetalle, "Eliminartem1", QStringLiteral("Eliminar Ítem"));
    EliminarTodoslostems1 = item(PopMDetalle, "EliminarTodoslostems1", QStringLiteral("Eliminar todos los Ítems"));
    MIAddVehiculo = item(PopMDetalle, "MIAddVehiculo", QStringLiteral("Agregar Vehiculo"));
    MIDelVehiculo = item(PopMDetalle, "MIDelVehiculo", QStringLiteral("Eliminar Vehiculo"));

    connect(BuscarArtculoF71, &QAction::triggered, this, [this] { BuscarArticuloMenu(true, false); });
    connect(BuscarArtculo1, &QAction::triggered, this, [this] { BuscarArticuloMenu(false, false); });
    connect(CambioMasivo1, &QAction::triggered, this, &TFrmFacturador::CambioMasivo1Click);
    connect(AplicarDescuentoalItem1, &QAction::triggered, this, &TFrmFacturador::AplicarDescuentoalItem1Click);
    connect(ABMdelArtculoABM, &QAction::triggered, this, &TFrmFacturador::ABMdelArtculoABMClick);
    connect(MuestraMovimientosdelArtculo, &QAction::triggered, this,
            &TFrmFacturador::MuestraMovimientosdelArtculoClick);
    connect(Culo, &QAction::triggered, this, &TFrmFacturador::ActArticulosImagenesExecute);
    connect(MIDelLote, &QAction::triggered, this, &TFrmFacturador::MIDelLoteClick);
    connect(Eliminartem1, &QAction::triggered, this, &TFrmFacturador::Eliminartem1Click);
    connect(EliminarTodoslostems1, &QAction::triggered, this, &TFrmFacturador::EliminarTodoslostems1Click);
    // Goes through the grid's cell-button handler, so the menu and the button in the cell share
    // one path and the grid is synchronised afterwards in both cases.
    connect(MIAddVehiculo, &QAction::triggered, this, [this] { DBGrdFactEditButtonClick(ColTieneVehiculo); });
    connect(MIDelVehiculo, &QAction::triggered, this, &TFrmFacturador::MIDelVehiculoClick);
    connect(AsignarLotesySeries, &QAction::triggered, this, &TFrmFacturador::AsignarLotesySeriesClick);
    connect(PopMDetalle, &QMenu::aboutToShow, this, &TFrmFacturador::PopupMnDetallePopup);

    // The express buttons of the line.
    auto* vx = qobject_cast<QBoxLayout*>(PnlExpress->layout());
    // The buttons stand in a box of their own, so they are stacked vertically whatever the
    // direction of the panel's layout.
    auto* caja = new QWidget(PnlExpress);
    auto* vb = new QVBoxLayout(caja);
    vb->setContentsMargins(0, 0, 0, 0);
    const auto boton = [caja, vb](const char* nombre, const QString& texto) {
        auto* b = new QPushButton(texto, caja);
        b->setObjectName(QLatin1String(nombre));
        // In a QDialog a push button is auto-default unless told otherwise, and Enter typed in a
        // field could then press it.
        b->setAutoDefault(false);
        vb->addWidget(b);
        return b;
    };
    JvXPBtnAddArtExpress = boton("JvXPBtnAddArtExpress", QStringLiteral("&Agregar Item"));
    JvXPBtnDelArtExpress = boton("JvXPBtnDelArtExpress", QStringLiteral("&Eliminar Item"));
    JvXPBtnDescItemExpress = boton("JvXPBtnDescItemExpress", QStringLiteral("&Desc. Item"));
    JvXPBtnEnter = boton("JvXPBtnEnter", QStringLiteral("Enter"));
    JvXPBtnOSK = boton("JvXPBtnOSK", QStringLiteral("Teclado"));
    if (vx)
        vx->addWidget(caja);
    JvXPBtnFont = new QPushButton(QStringLiteral("Cambiar Fonts"), PnlMisc);
    JvXPBtnFont->setObjectName(QStringLiteral("JvXPBtnFont"));
    JvXPBtnFont->setAutoDefault(false);
    PnlMisc->layout()->addWidget(JvXPBtnFont);
    JvXPBtnOSK->setVisible(!ProgramaTecladoPantalla().isEmpty());

    connect(JvXPBtnAddArtExpress, &QPushButton::clicked, this, [this] { BuscarArticuloMenu(false, true); });
    connect(JvXPBtnDelArtExpress, &QPushButton::clicked, this, [this] {
        Eliminartem1Click();
        DBGrdFact->setFocus(Qt::OtherFocusReason);
    });
    connect(JvXPBtnDescItemExpress, &QPushButton::clicked, this, &TFrmFacturador::AplicarDescuentoalItem1Click);
    connect(JvXPBtnEnter, &QPushButton::clicked, this, [this] {
        DBGrdFact->setFocus(Qt::OtherFocusReason);
        // The event is posted, not sent, so it is handled after this click is over and the grid
        // has the focus. The event queue takes ownership of the heap object, so it must not be
        // deleted here.
        QApplication::postEvent(DBGrdFact, new QKeyEvent(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier));
    });
    connect(JvXPBtnOSK, &QPushButton::clicked, this, [this] {
        const QString programa = ProgramaTecladoPantalla();
        if (programa.isEmpty())
            return;
        UserSeam().startProgram(programa, {}, false);
        // The grid gets the focus back only when the voucher is already initialised, since
        // entering the grid earlier would itself start the voucher.
        if (ed.InicializoComp)
            DBGrdFact->setFocus(Qt::OtherFocusReason);
    });
    connect(JvXPBtnFont, &QPushButton::clicked, this, [this] {
        bool ok = false;
        const QFont elegida = QFontDialog::getFont(&ok, DBGrdFact->font(), this, QStringLiteral("Cambiar Fonts"));
        if (ok)
            AplicarFuenteGrilla(elegida);
    });
    connect(JvXPBtnModPrecio, &QPushButton::clicked, this, [this] {
        // Permission 18 is asked last, so the question arises only for an article line that could
        // be repriced.
        if (ed.EsConcepto || !Grd.HayLineas() || Grd.Linea().IdArticulo == 0 || !ChkPermiso(18, true))
            return;
        RunGuarded([this] {
            TRArticulo A;
            const TRCompDetTmp& d = Grd.Linea();
            if (!GetRArticulo(ArtOrdXId, qint32(d.IdArticulo), A))
                return;
            // The unit amount in the article's currency.
            const double actual = GetDivisaValor(ed.DivisaAlFact != 0 ? ed.DivisaAlFact : GetCodDivisaDefault());
            // Takes the amount shown on the line from the value of the voucher's currency to the
            // line's own rate. A DivisaAlFact of 0 means that no currency is set, and the default
            // one gives the value.
            const double costo = PasarADivisaXCotizaciones(d.ImportePantallaunitario, actual, d.CotizacionDivisa);
            if (ed.EsCompra)
                PrendeFrmArticulosActPrecios(A, costo, true);
        });
    });

    // The customer: the express search and the master of the one taken, the
    // name picked, the equivalent rate typed.
    auto* he = qobject_cast<QBoxLayout*>(PnlEmpExpress->layout());
    JvXPBtnBuscarEmpExp = new QPushButton(QStringLiteral("&Buscar Empresa [F3]"), PnlEmpExpress);
    JvXPBtnBuscarEmpExp->setObjectName(QStringLiteral("JvXPBtnBuscarEmpExp"));
    JvXPBtnABMEmpExp = new QPushButton(QStringLiteral("Alta Rápida"), PnlEmpExpress);
    JvXPBtnABMEmpExp->setObjectName(QStringLiteral("JvXPBtnABMEmpExp"));
    for (QPushButton* b : {JvXPBtnBuscarEmpExp, JvXPBtnABMEmpExp}) {
        b->setAutoDefault(false);
        if (he)
            he->addWidget(b);
    }
    connect(JvXPBtnBuscarEmpExp, &QPushButton::clicked, this, &TFrmFacturador::BuscarEmpresaExpress);
    connect(BtnBuscar, &QPushButton::clicked, this, &TFrmFacturador::BuscarEmpresaExpress);
    connect(JvXPBtnABMEmpExp, &QPushButton::clicked, this, &TFrmFacturador::JvXPBtnABMEmpExpClick);
    // The signal comes with a pick by the user, even of the same name again, and leaving the field
    // calls the same method. NombreEmpExit ignores an id that is already taken, so the repetition
    // does no harm.
    connect(DBLookupNombre, &QComboBox::activated, this, [this] { NombreEmpExit(); });
    cxEdtCotizacionEq->setReadOnly(false);
    connect(cxEdtCotizacionEq, &QLineEdit::editingFinished, this, &TFrmFacturador::CotizacionEqExit);
    // A cancelled finder and an accepted one without a company both give nullopt, so callers test
    // only the optional. The class arrives as a char and becomes a one-element set that filters
    // the list.
    Ventanas.BuscarEmpresa = [](char clase) -> std::optional<TREmpresa> {
        TREmpresa E;
        if (PrendeFrmEmpresasMuestra(QString(), EmpOrdXNombre, false, SetOfByte({int(clase)}), E) != 1 ||
            E.IdEmpresa == 0)
            return std::nullopt;
        return E;
    };
    Ventanas.MensajesEmpresa = [](const TREmpresa& E) { PrendeFrmEmpresaMensaje(E); };

    // The grid's hooks of the line commands.
    Acciones.BorrarLinea = [this] { Eliminartem1Click(); };
    Acciones.MovimientosArticulo = [this] { MuestraMovimientosdelArtculoClick(); };
    Acciones.InsertArtsByLoop = [this] { InsertArtsByLoop(); };
    Acciones.SetDtoGralEnDetalle = [this] { SetDtoGralEnDetalle(); };
    Acciones.PrendeFrmCuotasyRecargos = [](double total, bool conIva, quint8 tasa) {
        PrendeFrmCuotasyRecargos(total, conIva, tasa);
    };
    connect(DBGrdFact, &TDBGrdFact::BotonCelda, this, &TFrmFacturador::DBGrdFactEditButtonClick);
    connect(DBGrdFact, &TDBGrdFact::LineaAgregada, this, &TFrmFacturador::MyQCompDetTMPAfterInsert);
    connect(DBGrdFact, &TDBGrdFact::SalioDeColumna, this, &TFrmFacturador::MyQCompDetTMPAfterScroll);
    // A click can change the current column without opening the menu, so the delete commands are
    // judged again here. They are off on the last column, where the menu offers the item discount
    // instead.
    connect(DBGrdFact, &QAbstractItemView::clicked, this, [this] {
        Eliminartem1->setEnabled(Grd.HayLineas() && !UltimaColumna(Grd));
        JvXPBtnDelArtExpress->setEnabled(Eliminartem1->isEnabled());
    });
    // Mouse events of an item view go to its viewport and not to the view itself, so the window's
    // eventFilter has to be installed there to see them.
    DBGrdFact->viewport()->installEventFilter(this);
    connect(DBEditCUIT, &QLineEdit::editingFinished, this, &TFrmFacturador::CuitExit);
    // Leaving the customer's panel.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* antes, QWidget* ahora) {
        // Either widget can be null: ahora is null when the focus leaves the application, and that
        // counts as leaving the field or the panel. The ancestor test is needed because the focus
        // may be in a child, such as the line edit inside an editable combo box.
        const auto dentro = [](QWidget* w, QWidget* padre) { return w && (w == padre || padre->isAncestorOf(w)); };
        if (dentro(antes, DBLookupNombre) && !dentro(ahora, DBLookupNombre))
            NombreEmpExit();
        // Moving between two fields of the panel does nothing. On leaving it, CondIvaExit goes
        // first so that the document type is settled in the header before PnlEmpExit has the VAT
        // model examined.
        if (antes && PnlEmpresa->isAncestorOf(antes) && !(ahora && PnlEmpresa->isAncestorOf(ahora))) {
            CondIvaExit();
            PnlEmpExit();
        }
    });
}

QString TFrmFacturador::ProgramaTecladoPantalla() const { return ProgramaTecladoEnPantalla(); }

// Keeps the size within 6 to 28 points and fits the row height to it. A font of 40 points becomes
// 28; a font sized in pixels reports a point size of -1 and takes the minimum, 6. The row height
// must be set along with the font, because the header's default section size does not follow the
// grid's font.
void TFrmFacturador::AplicarFuenteGrilla(const QFont& fuente)
{
    QFont f = fuente;
    const int puntos = std::clamp(f.pointSize() > 0 ? f.pointSize() : kFuenteMinima, kFuenteMinima, kFuenteMaxima);
    f.setPointSize(puntos);
    DBGrdFact->setFont(f);
    DBGrdFact->verticalHeader()->setDefaultSectionSize(QFontMetrics(f).height() + 4);
}

// Runs at each entry to the grid. The outer block is for a voucher not yet initialised and leaves
// early when it cannot be started; what follows it is done at every entry with an initialised
// voucher.
void TFrmFacturador::DBGrdFactEnter()
{
    if (!ed.InicializoComp) {
        // A name without an id is enough: a customer who is not in the company master can be typed
        // straight into the header.
        const bool sinEmpresa = f.Cab.IdEmpresa == 0 && f.Cab.EmpresaNombre.isEmpty();
        // The express order and the purchases tell the user and send the focus to the code field,
        // which for the express order is the one in the side panel. The other kinds leave
        // silently, and the voucher stays uninitialised.
        if (sinEmpresa && (ed.TipoFacturador() == TFNPedidoArticulosExpress || ed.EsCompra)) {
            Preguntas.Info(QStringLiteral("Debe seleccionar una Empresa."));
            (ed.TipoFacturador() == TFNPedidoArticulosExpress ? DBEditCodigoEmpExpess : DBEditCodigoEmp)
                ->setFocus(Qt::OtherFocusReason);
            return;
        }
        if (sinEmpresa)
            return;
        InicComprobante();
        // The start can fail or be refused, so the flag is read again before anything else touches
        // the voucher.
        if (!ed.InicializoComp)
            return;
        // Once per voucher: the MiPyME credit invoice.
        if (m_miPyMEHecho != ed.IdCompTmp()) {
            // The work id is noted before the change is tried, so the step is not repeated for
            // this voucher even if it fails or the user declines it.
            m_miPyMEHecho = ed.IdCompTmp();
            bool cambio = false;
            RunGuarded([&] { cambio = CambiarAMiPyME(Grd); });
            // The suffix is tested first because the title may already carry it, and it would
            // otherwise appear twice.
            if (cambio && !JvLblTitulo->text().endsWith(kSufijoMiPyME)) {
                JvLblTitulo->setText(JvLblTitulo->text() + kSufijoMiPyME);
                Mostrar();
            }
        }
    }
    Grd.SetCambioDBGrid(false);
    MyQCompDetTMPAfterScroll();
    if (OpcionSucursal("UsarSoloCampoCodigoAlFacturar"))
        InsertArtsByLoop();
}

// Grouping comes before the limit check, so the limit is judged on the lines as grouping leaves
// them. The screen and the line status are refreshed last, once both steps have had their effect
// on the detail.
void TFrmFacturador::MyQCompDetTMPAfterInsert()
{
    if (OpcionSucursal("AgrupaProductosAlFacturar"))
        RunGuarded([this] {
            qint32 IdArt = 0;
            AgruparArticulo(Grd, IdArt);
        });
    RunGuarded([this] { ChkLimiteLineas(Grd); });
    Mostrar();
    MyQCompDetTMPAfterScroll();
}

// Brings the status text, the buttons and the menu ticks in line with the detail. The line
// commands call it after changing lines, and it also runs when a column is left. With no lines the
// ticks stay as they were, as there is no current line to read.
void TFrmFacturador::MyQCompDetTMPAfterScroll()
{
    RunGuarded([this] {
        SetStatus(1, TextoItems(ed, f));
        const bool hay = CantidadLineasCargadas(f) > 0;
        if (JvXPBtnDelArtExpress)
            JvXPBtnDelArtExpress->setEnabled(hay);
        // Finishing is enabled only with at least one loaded line and none in edition, so a
        // half-typed line cannot go into the voucher. Before the voucher is initialised the button
        // is left as it stands. The hook may be unset, hence the first test.
        if (Acciones.HabilitarTerminar && ed.InicializoComp)
            Acciones.HabilitarTerminar(hay && !Grd.EnEdicion());
        // isHidden tells whether the button itself was hidden, while isVisible would also be false
        // as long as the window is not shown. The total with surcharge is worked out only when the
        // button can carry it.
        if (!cxBtnCobroMixto->isHidden() && ed.InicializoComp)
            cxBtnCobroMixto->setText(kCaptionCobroMixtoTtl +
                                     TextoImporte(GetImporteFinalConRecargoCobroMixto(ed.IdCompTmp())));
        if (Grd.HayLineas()) {
            const TRCompDetTmp& d = Grd.Linea();
            for (QAction* a : MTasasIVA->actions())
                a->setChecked(a->data().toInt() == d.IdTasaIva);
            for (QAction* a : PopMPrecios->actions())
                if (a->isCheckable())
                    a->setChecked(a->data().toInt() == d.TipoPrecio);
        }
    });
}

// Runs each time the line menu opens, so changes in the table show without reopening the window.
// Only the texts and the visibility change here; the ticks belong to MyQCompDetTMPAfterScroll.
void TFrmFacturador::PreparaPopMTasasIVA()
{
    RunGuarded([this] {
        // The rates are the system's, one table for every company.
        QSqlQuery q = Conexion().query(QStringLiteral("SELECT Id_TasaIVA, Descripcion, Activo FROM TasasIva;"));
        // All the rates are hidden first, so a rate that the table no longer has stays hidden and
        // only those found active below come back.
        for (QAction* a : MTasasIVA->actions())
            a->setVisible(false);
        while (q.next()) {
            const Fila r(q.record());
            const int id = int(r.i64("Id_TasaIVA"));
            QAction* a = nullptr;
            for (QAction* x : MTasasIVA->actions())
                if (x->data().toInt() == id)
                    a = x;
            // The table may hold rates that are not in kTasasMenu; they have no entry and are
            // passed over.
            if (!a)
                continue;
            a->setText(r.s("Descripcion"));
            const bool inactiva = !r.b("Activo");
            // Rate 1 is offered on purchases only. For an active rate 1 on a sale both parts of
            // the inner test are true, so the entry stays hidden; on a purchase, or for another
            // active rate, it is shown.
            a->setVisible(!inactiva && !(id == 1 && !ed.EsCompra));
        }
    });
}

// Changes the captions only. A price type without a row in the table keeps the text it had, at
// first "Precio" and its number, and stays visible.
void TFrmFacturador::PreparaPopMPrecios()
{
    RunGuarded([this] {
        QSqlQuery q = Conexion().query(QStringLiteral("SELECT TIPO, Nombre FROM TipoDePrecios ORDER BY TIPO;"));
        while (q.next()) {
            const Fila r(q.record());
            for (QAction* a : PopMPrecios->actions())
                if (a->isCheckable() && a->data().toInt() == int(r.i64("TIPO")))
                    a->setText(r.s("Nombre"));
        }
    });
}

// Everything is shown first because an earlier opening on a vehicle cell may have hidden all the
// entries. The tests that follow then hide or disable what does not suit the voucher's kind, the
// line or the column, so the order of the blocks matters.
void TFrmFacturador::PopupMnDetallePopup()
{
    for (QAction* a : PopMDetalle->actions())
        a->setVisible(true);
    MConsultarStock->setVisible(TFDeArticulos.Contiene(ed.TipoFacturador()));
    AsignarLotesySeries->setVisible(ed.ActArticulosUsaLotesSerie && TFDeArticulos.Contiene(ed.TipoFacturador()));
    PreparaPopMTasasIVA();
    PreparaPopMPrecios();
    const bool hay = Grd.HayLineas() && CantidadLineasCargadas(f) > 0;
    const bool ultima = UltimaColumna(Grd);
    // Deleting and discounting exclude each other by column: with lines loaded, the last column
    // enables the discount and any other column enables the deletion. Deleting all the items does
    // not depend on the column.
    Eliminartem1->setEnabled(hay && !ultima);
    JvXPBtnDelArtExpress->setEnabled(Eliminartem1->isEnabled());
    EliminarTodoslostems1->setEnabled(hay);
    AplicarDescuentoalItem1->setEnabled(hay && ultima);
    const bool conArticulo = Grd.HayLineas() && Grd.Linea().IdArticulo != 0;
    ABMdelArtculoABM->setEnabled(conArticulo);
    MuestraMovimientosdelArtculo->setEnabled(conArticulo);
    const bool enLote = Grd.Columna() == ColTieneLote;
    MIDelLote->setVisible(enLote);
    MIDelLote->setEnabled(enLote && Grd.HayLineas() && !Grd.Linea().TieneLote.isEmpty());
    MIAddVehiculo->setVisible(false);
    MIDelVehiculo->setVisible(false);
    // On the vehicle cell of an article of type 6 the menu is reduced to the two vehicle entries,
    // with one of them enabled: adding while the line has no mark, deleting once it has one. This
    // must stay last, as it overrides all the choices above.
    if (Grd.HayLineas() && Grd.Linea().TipoArticulo == 6 && Grd.Columna() == ColTieneVehiculo) {
        for (QAction* a : PopMDetalle->actions())
            a->setVisible(false);
        MIAddVehiculo->setVisible(true);
        MIDelVehiculo->setVisible(true);
        MIAddVehiculo->setEnabled(Grd.Linea().TieneVehiculo.isEmpty());
        MIDelVehiculo->setEnabled(!Grd.Linea().TieneVehiculo.isEmpty());
    }
}

// Shared by the menu, the express button and the grid's own delete hook. The column rule lives in
// the enabled state of the first two; here only the presence of a line is tested. The grouping
// switch of the branch is passed on to the deletion.
void TFrmFacturador::Eliminartem1Click()
{
    if (!Grd.HayLineas())
        return;
    RunGuarded([this] { EliminarItem(Grd, OpcionSucursal("AgrupaProductosAlFacturar")); });
    Mostrar();
    MyQCompDetTMPAfterScroll();
}

void TFrmFacturador::EliminarTodoslostems1Click()
{
    RunGuarded([this] { EliminarTodosLosItems(Grd); });
    Mostrar();
    MyQCompDetTMPAfterScroll();
}

// Sends the cell's button to the command of its column; other columns have none. The commands
// change the line through Grd, so the view is synchronised here after them, also when they changed
// nothing.
void TFrmFacturador::DBGrdFactEditButtonClick(int columna)
{
    if (columna == ColTieneVehiculo)
        SetVehiculo();
    else if (columna == ColTieneLote)
        SetLote();
    else if (columna == ColDespacho)
        SetDespachoRenglon();
    DBGrdFact->Sincronizar();
}

void TFrmFacturador::SetLote()
{
    if (!Grd.HayLineas())
        return;
    RunGuarded([this] {
        // A line in edition is posted first, so the checks and the lot tables below work on the
        // line as stored and not on a half-typed one.
        if (Grd.EnEdicion())
            Grd.Post();
        TRCompDetTmp& d = Grd.Linea();
        if (!d.UsaLotesSeries) {
            Preguntas.Info(QStringLiteral("El Artículo \"") + d.CodigoArticulo +
                           QStringLiteral("\" no opera con Lotes."));
            return;
        }
        const TLotesSeriesLinea ls = AbrirTablasDetLotesSeries(ed, d.IdTmpCompDet);
        // The dialog edits one lot, the first of the line, or an empty one when the line has none
        // yet.
        TRLoteLineaTmp l = ls.Lotes.isEmpty() ? TRLoteLineaTmp{} : ls.Lotes.first();
        // A TDateTime of 0 stands for "no date" in the dialog. An invalid QDate goes in as 0, and
        // a 0 that comes back becomes an invalid QDate again, so a blank expiry is not saved as a
        // real day.
        TDateTime vtoLote = l.FVtoLote.isValid() ? ToTDateTime(l.FVtoLote) : TDateTime(0);
        TDateTime vtoPartida = l.FVtoPartida.isValid() ? ToTDateTime(l.FVtoPartida) : TDateTime(0);
        if (!PrendeFrmFactDlgLotesPartidas(QString(), l.Lote, vtoLote, l.Partida, vtoPartida))
            return;
        l.FVtoLote = vtoLote != 0 ? ToQDate(vtoLote) : QDate();
        l.FVtoPartida = vtoPartida != 0 ? ToQDate(vtoPartida) : QDate();
        GuardarLoteLinea(Grd, l);
    });
}

void TFrmFacturador::MIDelLoteClick()
{
    if (!Grd.HayLineas())
        return;
    RunGuarded([this] {
        Grd.Editar();
        Grd.Linea().TieneLote.clear();
        Grd.Post();
    });
    // The menu calls this method directly and not through DBGrdFactEditButtonClick, so it has to
    // synchronise the view itself.
    DBGrdFact->Sincronizar();
}

void TFrmFacturador::SetDespachoRenglon()
{
    if (!Grd.HayLineas())
        return;
    RunGuarded([this] {
        TRCompDetTmp& d = Grd.Linea();
        if (!d.EsArticuloImportado) {
            Preguntas.Info(QStringLiteral("El Articulo \"") + d.CodigoArticulo + QStringLiteral("\" no es Importado"));
            return;
        }
        qint32 id = qint32(d.IdDespacho);
        // id goes in as the line's present dispatch and comes back as the one chosen. The dispatch
        // is then read by that id, and if it cannot be read the line stays untouched. Id and text
        // are written in one edition so that they agree.
        if (PrendeFrmDespachosMuestra(QStringLiteral("Seleccione un Despacho"), true, qint32(d.IdArticulo), id) != 1)
            return;
        TRDespacho D;
        if (!GetRDespacho(id, D))
            return;
        Grd.Editar();
        Grd.Linea().IdDespacho = id;
        Grd.Linea().Despacho = D.Despacho.str().trimmed();
        Grd.Post();
    });
}

void TFrmFacturador::SetVehiculo()
{
    if (!Grd.HayLineas())
        return;
    RunGuarded([this] {
        // Posting first makes the quantity compared further down the one the user has just typed.
        if (Grd.EnEdicion())
            Grd.Post();
        TRCompDetTmp& d = Grd.Linea();
        if (d.TipoArticulo != 6) {
            Preguntas.Info(QStringLiteral("El Artículo \"") + d.CodigoArticulo +
                           QStringLiteral("\" no es un Vehículo"));
            return;
        }
        const int k = ed.TipoFacturador();
        // The state offered in the vehicle list depends on the voucher's kind. A kind not listed
        // below keeps 0, which offers vehicles in any state, and an empty title.
        char estado = 0;
        QString titulo;
        if (k == TFFactArticulos || k == TFRemitoArticulos || k == TFNPedidoArticulos) {
            estado = '!';
            titulo = QStringLiteral("Vehiculos sin Disponibles");
        } else if (k == TFNCreArticulos) {
            estado = '+';
            titulo = QStringLiteral("Vehiculos Transferido");
        } else if (k == TFRemitoCompraArticulos) {
            estado = '$';
            titulo = QStringLiteral("Vehiculos sin Asignación");
        }
        if (!Ventanas.ElegirVehiculos) {
            ComandoNoDisponible(QStringLiteral("Agregar Vehiculo"));
            return;
        }
        // Only the purchase delivery note may register new vehicles. The ids already on the line
        // are passed so that the list opens with them chosen.
        const std::optional<QString> ids = Ventanas.ElegirVehiculos(
            titulo, k == TFRemitoCompraArticulos, qint32(d.IdArticulo), estado, GetIdsVehiculos(ed, d.IdTmpCompDet));
        if (!ids)
            return;
        // There must be one vehicle per unit. With a quantity of 2, "15,18" counts 2 and goes on;
        // "15" counts 1, the error is told and neither the ids nor the mark are changed.
        if (CantidadVehiculos(*ids) != d.Cantidad) {
            Preguntas.Error(kCantidadVehiculosDifiere + d.CodigoArticulo);
            return;
        }
        // The ids are stored before the mark is set, so the line does not show "Ok" for a list
        // that was not saved. The menu looks only at whether the mark is empty.
        SetIdsVehiculos(ed, d.IdTmpCompDet, d.IdArticulo, *ids);
        Grd.Editar();
        Grd.Linea().TieneVehiculo = QStringLiteral("Ok");
        Grd.Post();
    });
}

void TFrmFacturador::MIDelVehiculoClick()
{
    if (!Grd.HayLineas())
        return;
    RunGuarded([this] {
        Grd.Editar();
        Grd.Linea().TieneVehiculo.clear();
        Grd.Post();
    });
    DBGrdFact->Sincronizar();
}

// Looks up an article for the current line or, with nuevaLinea, for a line at the end. Without
// nuevaLinea the search works only from the article code or concept column and otherwise changes
// nothing. The article found is left in ed.Art, and the line is filled from there.
void TFrmFacturador::BuscarArticuloMenu(bool porCodigo, bool nuevaLinea)
{
    RunGuarded([&] {
        if (nuevaLinea) {
            if (Grd.EnEdicion())
                Grd.Post();
            // An empty last line is reused instead of adding another one after it. HayLineas has
            // to be tested first, because back() on an empty list is undefined.
            if (!Grd.HayLineas() || !DetalleVacio(f.Detalles.back())) {
                Grd.IrALinea(int(f.Detalles.size()) - 1);
                Grd.Agregar();
            } else {
                Grd.IrALinea(int(f.Detalles.size()) - 1);
                Grd.IrAColumna(ColCodigoArticulo);
            }
        } else if (Grd.Columna() != ColCodigoArticulo && Grd.Columna() != ColConcepto) {
            return;
        }
        if (!Grd.HayLineas() || !BuscarArticulo(Grd, porCodigo ? ArtOrdXCodigo : ArtOrdXDescripcion))
            return;
        Grd.Editar();
        TRCompDetTmp& d = Grd.Linea();
        d.CodigoArticulo = ed.Art.Codigo.str();
        d.Descripcion = ed.Art.Descripcion.str();
        if (!porCodigo)
            d.IdArticulo = ed.Art.IdArticulo;
        if (nuevaLinea) {
            // The grid is marked as changed and the column-exit step is run by hand, so the new
            // line is completed as if its code had been typed. On an existing line this is left to
            // the moment the user leaves the cell.
            Grd.SetCambioDBGrid(true);
            DBGrdFactOnColExitDefault(Grd);
        }
    });
    Mostrar();
    DBGrdFact->setFocus(Qt::OtherFocusReason);
}

void TFrmFacturador::CambioMasivo1Click()
{
    quint8 tipo = 0;
    // Besides a cancelled window, an accepted one with type 0 also ends here, so prices are
    // changed only to a type that was really chosen.
    if (PrendeFrmTiposDePrecios(tipo) != 1 || tipo == 0)
        return;
    RunGuarded([&] { CambioMasivoPrecios(Grd, tipo); });
    Mostrar();
}

void TFrmFacturador::MTasaIVADefClick(quint8 IdTasa)
{
    RunGuarded([&] { CambiarTasaIVALinea(Grd, IdTasa); });
    Mostrar();
}

void TFrmFacturador::MPrecioDefClick(quint8 TipoPrecio)
{
    RunGuarded([&] { CambiarPrecioLinea(Grd, TipoPrecio); });
    Mostrar();
}

void TFrmFacturador::AplicarDescuentoalItem1Click()
{
    if (!Grd.HayLineas())
        return;
    RunGuarded([this] {
        // The line's present percentage is handed over as the starting value. If the line is still
        // in edition afterwards it is posted, so that Mostrar draws the totals from the stored
        // discount.
        AplicarDescuentoItem(Grd, true, Grd.Linea().PorcDescuento);
        if (Grd.EnEdicion())
            Grd.Post();
    });
    Mostrar();
}

void TFrmFacturador::ABMdelArtculoABMClick()
{
    if (!Grd.HayLineas() || Grd.Linea().IdArticulo == 0)
        return;
    // The timer is held while the other window is open and started again only if it was running,
    // so one that was stopped for another reason stays stopped. The other commands that open
    // windows this way keep the same rule.
    const bool activo = TimerFront->isActive();
    TimerFront->stop();
    RunGuarded([this] { PrendeFrmArticulosABM(qint32(Grd.Linea().IdArticulo)); });
    if (activo)
        TimerFront->start();
}

void TFrmFacturador::MuestraMovimientosdelArtculoClick()
{
    if (!Grd.HayLineas() || Grd.Linea().IdArticulo == 0)
        return;
    const bool activo = TimerFront->isActive();
    TimerFront->stop();
    RunGuarded([this] {
        // The first argument chooses the purchase side of the movements. A purchase quote is the
        // exception: although EsCompra is set, it goes with the sales side.
        PrendeFrmArticulosMuestraMovDeArticuloAEmpresa(
            ed.EsCompra && ed.TipoFacturador() != TFPresupuestoCompraArticulos, f.Cab.Tipo,
            qint32(Grd.Linea().IdArticulo), qint32(f.Cab.IdEmpresa));
    });
    if (activo)
        TimerFront->start();
}

void TFrmFacturador::ActArticulosImagenesExecute()
{
    if (!Grd.HayLineas() || Grd.Linea().IdArticulo == 0)
        return;
    RunGuarded([this] { PrendeFrmArticulosImagenesMuestra(qint32(Grd.Linea().IdArticulo)); });
}

void TFrmFacturador::AsignarLotesySeriesClick()
{
    if (!Grd.HayLineas() || Grd.Linea().IdArticulo == 0)
        return;
    // Vouchers that add stock choose among lots and series in state 36, those that take stock
    // among state 33. For a type in both sets the second test clears the first, so 33 is what
    // remains. A type in neither has nothing to assign, and no window opens.
    TSetOfByte estados;
    if (ComprobantesIncStock.contains(f.Cab.Tipo))
        estados.set(36);
    if (ComprobantesDecStock.contains(f.Cab.Tipo)) {
        estados.reset();
        estados.set(33);
    }
    if (!estados.any())
        return;
    RunGuarded([&] {
        if (Grd.EnEdicion())
            Grd.Post();
        const TRCompDetTmp& d = Grd.Linea();
        QString lotes;
        QString series;
        // The quantity goes as a whole number, so 2.5 units ask for 2. Any result other than 1
        // leaves the line's lots and series as they were.
        if (PrendeFrmArticulosLotesSeriesMuestra(qint32(d.IdArticulo), 0, int(d.Cantidad), estados,
                                                 ComprobantesIncStock.contains(f.Cab.Tipo), lotes, series) != 1)
            return;
        InsertLotaSeries(ed, d.IdTmpCompDet, lotes, series);
    });
}

// Asks for codes one after another until the user closes the dialog. Each accepted code is
// inserted and shown before the next is asked. The flag in the editor stops a nested call, since
// DBGrdFactEnter calls this at each entry to the grid and the focus can return there while a code
// is being inserted.
void TFrmFacturador::InsertArtsByLoop()
{
    if (!UsaInsertArtsByLoop(ed.TipoFacturador()) || ed.EstaUsandoArtsByLoop)
        return;
    ed.CantidadTmpByLoop = 0;
    for (;;) {
        QString codigo;
        // Quantity and code are declared inside the loop, so each turn starts at one unit and does
        // not inherit the previous quantity.
        double cantidad = 1;
        if (PrendeFrmArticulosCodigoSoloCodigo(QStringLiteral("Ingrese el código de Artículo"), codigo, cantidad) != 1)
            break;
        // Quantity and flag are set before the insertion, so that code reached from it can read
        // them in the editor. Both are cleared after the loop, also when no code was entered.
        ed.CantidadTmpByLoop = cantidad;
        ed.EstaUsandoArtsByLoop = true;
        RunGuarded([&] { InsertarArticuloPorCodigo(Grd, codigo.trimmed(), cantidad); });
        Mostrar();
    }
    ed.EstaUsandoArtsByLoop = false;
    ed.CantidadTmpByLoop = 0;
    MyQCompDetTMPAfterScroll();
}

void TFrmFacturador::SetDtoGralEnDetalle()
{
    double porc = 0;
    if (PrendeFrmFloatDlg(QStringLiteral("Dto"), false, 2, porc) != 1)
        return;
    bool ok = false;
    // The qualifier is needed: the member of the same name hides the function of the namespace,
    // and without it the call would not compile. The column is left only when the discount was
    // applied.
    RunGuarded([&] { ok = trv::SetDtoGralEnDetalle(Grd, porc); });
    if (ok)
        DBGrdFact->SalirDeColumna();
    Mostrar();
}

// Applies only to a customer typed by hand; a registered company brings its own document type.
// Condition 1 sets type 99, for which CuitExit checks nothing, and any other condition sets 80,
// which CuitExit validates as a CUIT.
void TFrmFacturador::CondIvaExit()
{
    if (ed.Emp.IdEmpresa != 0)
        return;
    RunGuarded([this] {
        f.Cab.TipoDocEmpresa = f.Cab.CodCondIVA == 1 ? 99 : 80;
        Grd.Post();
    });
}

// Takes the document number typed. Type 99 needs none, type 96 keeps the digits only, and the rest
// must pass the CUIT check and are stored formatted. An invalid number is told and stays in the
// box to be corrected, while the header keeps the former one.
void TFrmFacturador::CuitExit()
{
    if (f.Cab.TipoDocEmpresa == 99)
        return;
    const QString t = DBEditCUIT->text().trimmed();
    if (t == f.Cab.CUIT)
        return;
    if (f.Cab.TipoDocEmpresa != 96 && !EsCUITValido(t, false)) {
        Preguntas.Info(QStringLiteral("El Nro.de C.U.I.T. no es válido."));
        return;
    }
    RunGuarded([&] {
        f.Cab.CUIT = f.Cab.TipoDocEmpresa == 96 ? SoloNumerosEnteros(t) : FormatCUIT(t);
        Grd.Post();
    });
    // Writes back the stored form, so the box shows the number as it was normalised and leaving it
    // again finds nothing changed.
    DBEditCUIT->setText(f.Cab.CUIT);
}

void TFrmFacturador::PnlEmpExit()
{
    // Focus changes also arrive while the window is being hidden, and the VAT model matters only
    // for a sales invoice already initialised; otherwise leaving the panel has no effect.
    if (!isVisible() || !ed.InicializoComp || !FacturasDeVenta.contains(f.Cab.Tipo))
        return;
    TCambioModelo r;
    RunGuarded([&] { r = CambioModeloIVA(Grd); });
    // A point of sale of 0 means that the customer needs no export one. If the voucher is already
    // on it, nothing is changed either.
    if (r.IdPtoVtaExportacion != 0 && r.IdPtoVtaExportacion != f.Cab.IdPtoVta)
        CambiarPtoVta(r.IdPtoVtaExportacion);
    Mostrar();
}

void TFrmFacturador::NombreEmpExit()
{
    if (DBLookupNombre->currentIndex() < 0)
        return;
    const qint64 id = DBLookupNombre->currentData().toLongLong();
    // One pick can bring two calls, one from the combo box and one when the focus leaves it. Once
    // the company is taken, its id is the editor's and the second call ends here.
    if (id == 0 || id == qint64(ed.Emp.IdEmpresa))
        return;
    TFinEmpresaCodigo fin = TFinEmpresaCodigo::NoEncontrada;
    RunGuarded([&] { fin = EmpresaPorId(ed, f, Preguntas, id); });
    // The change of company made the editor start over, so the window must begin a new voucher
    // too, and nothing of the old one is refreshed.
    if (fin == TFinEmpresaCodigo::Reiniciada) {
        InicFacturador();
        DBEditCodigoEmp->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (fin == TFinEmpresaCodigo::Tomada) {
        Ventanas.MensajesEmpresa(ed.Emp);
        Grd.ActualizarEstado();
        cxTxtCtaCte->setText(TextoCuentaYSaldo(ed, f));
        cxBtnCtaCte->setEnabled(ed.Emp.CuentaCC);
    }
    Mostrar();
}

// The finder for the express panel and the search button. Unlike NombreEmpExit it also starts the
// voucher at once, so the user can go straight to the grid. Internal stock movements have no
// counterpart to look for.
void TFrmFacturador::BuscarEmpresaExpress()
{
    if (ed.EsMovIntStk)
        return;
    const bool activo = TimerFront->isActive();
    TimerFront->stop();
    const std::optional<TREmpresa> E = Ventanas.BuscarEmpresa(ClaseEmpresaFacturador(ed.TipoFacturador()));
    if (activo)
        TimerFront->start();
    if (!E)
        return;
    // Starts as not found, so if the guarded call ends without a result neither the restart nor
    // the refresh takes place.
    TFinEmpresaCodigo fin = TFinEmpresaCodigo::NoEncontrada;
    RunGuarded([&] { fin = EmpresaPorId(ed, f, Preguntas, E->IdEmpresa); });
    if (fin == TFinEmpresaCodigo::Reiniciada) {
        InicFacturador();
        return;
    }
    if (fin != TFinEmpresaCodigo::Tomada)
        return;
    Ventanas.MensajesEmpresa(ed.Emp);
    Grd.ActualizarEstado();
    cxTxtCtaCte->setText(TextoCuentaYSaldo(ed, f));
    cxBtnCtaCte->setEnabled(ed.Emp.CuentaCC);
    if (!ed.InicializoComp)
        InicComprobante();
    Mostrar();
    // InicComprobante may have refused the voucher, and focusing the grid would then try to start
    // it again.
    if (ed.InicializoComp)
        DBGrdFact->setFocus(Qt::OtherFocusReason);
}

void TFrmFacturador::JvXPBtnABMEmpExpClick()
{
    if (f.Cab.IdEmpresa == 0)
        return;
    const bool activo = TimerFront->isActive();
    TimerFront->stop();
    Ventanas.MaestroEmpresa(qint32(f.Cab.IdEmpresa));
    if (activo)
        TimerFront->start();
    bool releida = false;
    // The master may have changed the customer's data, so the header's copy is read again once
    // that window closes. If it cannot be read, the voucher stays as it was.
    RunGuarded([&] { releida = ReleerEmpresaComprobante(ed, f); });
    if (!releida)
        return;
    Ventanas.MensajesEmpresa(ed.Emp);
    Grd.ActualizarEstado();
    cxTxtCtaCte->setText(TextoCuentaYSaldo(ed, f));
    cxBtnCtaCte->setEnabled(ed.Emp.CuentaCC);
    Mostrar();
}

// Takes the rate typed, when the panel is in use and the voucher started. isVisibleTo asks whether
// the panel would show with the window, so it does not depend on the window being on screen.
void TFrmFacturador::CotizacionEqExit()
{
    if (!PnlCotizacionEq->isVisibleTo(this) || ed.DivisaEq == 0 || !ed.InicializoComp)
        return;
    QString t = cxEdtCotizacionEq->text().trimmed();
    // The order matters. With "." for groups and "," for decimals, "1.250,50" first becomes
    // "1250,50" and then "1250.50". Replacing the comma first would give "1.250.50", and removing
    // the points would then leave 125050.
    t.remove(QLocale().groupSeparator());
    t.replace(QLocale().decimalPoint(), QStringLiteral("."));
    bool ok = false;
    const double v = t.toDouble(&ok);
    // editingFinished can come twice, on Enter and on leaving the field, and an unchanged rate
    // needs no work.
    if (ok && v == ed.CotizacionDivisaEq)
        return;
    bool tomada = false;
    if (ok)
        RunGuarded([&] { tomada = SetCotizacionEquivalente(ed, f, v); });
    if (!tomada)
        Preguntas.Info(QStringLiteral("La cotización debe ser un número mayor que cero."));
    // The box takes the rate the editor holds, also after a refusal, so it does not go on showing
    // a rate that is not in use.
    cxEdtCotizacionEq->setText(TextoImporte(ed.CotizacionDivisaEq));
    Mostrar();
}

} // namespace trv
