// The editor's detail grid offscreen on the real server: its columns, the
// cursor moves of its keys, the keys that open the editor's buttons and
// windows, the cancel of the voucher on Esc, and the typed-character rule;
// with the line rules, the keys that run them and whole lines typed: the
// article loaded with its price and totals, a disabled article, the stock
// check with and without permission 28, and the grouping of an article.
#include "core/data/DataModule.h"
#include "core/data/UsuarioActivo.h"
#include "core/data/Usuarios.h"
#include "core/messages/Mensajes.h"
#include "core/ui/UiKeys.h"
#include "entities/Empresas.h"
#include "entities/ui/FrmEmpresasABM.h"
#include "invoicing/FactCalculo.h"
#include "invoicing/FactTmpDatos.h"
#include "invoicing/ui/FrmFacturadorGrilla.h"
#include "support/QStringPrint.h"
#include "support/ScriptedSeam.h"
#include "support/TestDb.h"
#include "vouchers/Comprobantes.h"

#include <gtest/gtest.h>

#include <QHeaderView>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

#include <memory>
#include <vector>

using namespace trv;
using namespace trv::test;

namespace {

// The voucher type the fixtures below put in the header; OtroEditorConTres writes the same 12 as a
// literal in its SQL.
constexpr quint8 kFacturaA = 12;

void Exec(const QString& sql) { Conexion().exec(sql); }

// Services that answer the article search with a scripted pick and count
// what they were asked.
class ServiciosGrilla : public TServiciosFacturador {
public:
    // Records the line ids for which the lot dialog was requested, so no dialog opens.
    QList<qint64> lotes;
    void SetLote(qint64 IdTmpCompDet) override { lotes << IdTmpCompDet; }
    // The answer to a request for a replacement article; without a value it acts as a user who
    // chose none.
    std::optional<qint32> reemplazo;
    std::optional<qint32> ElegirReemplazoArticulo(qint32) override { return reemplazo; }
    std::optional<qint32> elegido;
    QList<TBusquedaArticuloFact> busquedas;
    std::optional<qint32> BuscarArticulo(const TBusquedaArticuloFact& pedido) override
    {
        // The request is stored before answering, which lets a test check the search order and
        // options the grid asked for.
        busquedas << pedido;
        return elegido;
    }
};

// Fixture with the grid window over a voucher built in memory. Tests call Abrir themselves, often
// once per case, and every command the window can hand back to the editor is replaced by one that
// adds its name to hooks. Keys are sent through Pulsar and Escribir, which pick the widget a user
// would be typing in.
class GrdFact : public ::testing::Test {
public:
    static void SetUpTestSuite()
    {
        schema = new QString(FreshCompany(QStringLiteral("grdfact"), true,
                                          {QStringLiteral("tests/invoicing/seeds/columnas-grilla.sql")}));
    }
    static void TearDownTestSuite()
    {
        delete schema;
        schema = nullptr;
    }
    void SetUp() override
    {
        VaciarRUsuarios(UsuarioActivo);
        ConnectModule(*schema, 1, 1);
        SetUsuarioActivoById(1);
        DefinirComprobantesAUtilizar(0);
        Exec(QStringLiteral("UPDATE Sucursales SET TodosLosCamposEnMayuscula = 0, UsarSoloCampoCodigoAlFacturar = 0"));
        // The branch settings are read from a loaded table, so a change made by SQL has no effect
        // until it is refreshed. Each later UPDATE of Sucursales is followed by the same call.
        Conexion().MyTSucursales.refresh();
    }
    void TearDown() override
    {
        // The window is built on references to the editor and the voucher, so it goes first; the
        // connection is released last.
        w.reset();
        ed.reset();
        LiberarDataModule();
    }
    // A sales invoice A of customer 2 with two lines (3 drills at 100, one
    // bit set at 30) and the window over it, the cursor on the first line.
    void Abrir(int tipoFacturador = TFFactArticulos)
    {
        // Cases call Abrir repeatedly, so the previous window is closed before the editor it
        // refers to, as in TearDown.
        w.reset();
        ed.reset();
        ed = std::make_unique<TEditorFacturador>(tipoFacturador);
        // Set before the voucher is created, so the editor has the scripted services from the
        // start.
        ed->SetServicios(&servicios);
        ed->InsertNuevoTMP();
        f = TComprobanteTmp();
        ASSERT_TRUE(CargarComprobanteTmp(ed->IdCompTmp(), f));
        // The editor keeps its own copy of the company's data; the header fields below are filled
        // to match it.
        ASSERT_TRUE(GetREmpresa(EmpOrdXId, 2, ed->Emp));
        f.Cab.Tipo = kFacturaA;
        f.Cab.IdEmpresa = 2;
        f.Cab.CodEmpresa = QStringLiteral("2");
        f.Cab.EmpresaNombre = QStringLiteral("CORRALON EL PROGRESO S.A.");
        f.Cab.CodCondIVA = CondRespInscripto;
        f.Cab.DivisaComprobante = 'P';
        f.Cab.CotizacionDivisaComprobante = 1;
        f.Detalles = {Linea(9801, "TAL-800", "Taladro percutor 800 W", 3, 100),
                      Linea(9803, "AMO-115N", "Amoladora angular 115 mm 900 W", 1, 60)};
        f.Actual = 0;
        w = std::make_unique<TFrmFacturadorGrilla>(*ed, f);
        // Lines and totals as the editor computes them: 3 x 100 + 60 net at
        // 21 %, 435.60.
        CalcularDetalles(&f, false);
        // The totals are computed and posted before the window is shown, so its labels and the
        // temporary tables begin in agreement.
        G().CalcularComprobante();
        G().Post();
        w->Mostrar();
        // Brings the view's current cell to the cursor held by the grid's own logic.
        Grd()->Sincronizar();
        w->Acciones.Salir = [this] { hooks << QStringLiteral("Salir"); };
        w->Acciones.InsertArtsByLoop = [this] { hooks << QStringLiteral("InsertArtsByLoop"); };
        w->Acciones.BorrarLinea = [this] { hooks << QStringLiteral("BorrarLinea"); };
        w->Acciones.Presupuestos = [this] { hooks << QStringLiteral("Presupuestos"); };
        w->Acciones.Pedidos = [this] { hooks << QStringLiteral("Pedidos"); };
        w->Acciones.MovimientosArticulo = [this] { hooks << QStringLiteral("MovimientosArticulo"); };
        w->Acciones.CopiarSimilar = [this] { hooks << QStringLiteral("CopiarSimilar"); };
        w->Acciones.CobroMixto = [this] { hooks << QStringLiteral("CobroMixto"); };
        // The arguments become part of the recorded text: a total of 435.6 without VAT at rate 5
        // is recorded as "Cuotas 435.6 0 5".
        w->Acciones.PrendeFrmCuotasyRecargos = [this](double total, bool conIva, quint8 tasa) {
            hooks << QStringLiteral("Cuotas %1 %2 %3").arg(total).arg(conIva).arg(tasa);
        };
        w->AlTerminar = [this] { hooks << QStringLiteral("Terminar"); };
        w->show();
        // Keys are handled by the grid, so it takes the focus away from the discount box and the
        // buttons.
        Grilla()->DBGrdFact->setFocus();
    }
    // Builds a line as if its article had already been loaded: the previous code equals the
    // current one and Inicializo is set. The three quantities start equal, as do the price with
    // and without discount, so a later difference comes from the operation under test.
    TRCompDetTmp Linea(qint64 id, const char* codigo, const char* descripcion, double cant, double precio)
    {
        TRCompDetTmp d;
        d.IdTmpComp = ed->IdCompTmp();
        d.Tipo = kFacturaA;
        d.IdArticulo = id;
        d.CodigoArticulo = QString::fromUtf8(codigo);
        d.CodigoArticuloAnterior = d.CodigoArticulo;
        d.Descripcion = QString::fromUtf8(descripcion);
        d.Inicializo = true;
        d.Cantidad = d.CantTotal = d.CantidadOriginal = cant;
        d.ImportePantallaunitario = d.ImportePantallaunitarioSD = d.PrecioBase = precio;
        d.ImportePantalla = cant * precio;
        d.IdTasaIva = IdTasaIVA21;
        d.PorcAlicuotaIVA = 21;
        d.PorcGravadoIVA = 100;
        d.PuedeSuperarCantidad = true;
        d.DivisaArticulo = 'P';
        d.CotizacionDivisa = 1;
        return d;
    }
    TFrmFacturadorGrilla* Grilla() { return w.get(); }
    TDBGrdFact* Grd() { return w->DBGrdFact; }
    TGrdFact& G() { return w->Grd; }
    // Where a key goes: the open cell editor, else the grid.
    QWidget* Destino()
    {
        // The widget on the current cell is its open editor; when there is none the key goes to
        // the grid.
        QWidget* e = Grd()->indexWidget(Grd()->currentIndex());
        return e ? e : Grd();
    }
    void Pulsar(int key, Qt::KeyboardModifiers mods = Qt::NoModifier) { Tecla(Destino(), key, mods); }
    void Escribir(const QString& texto)
    {
        // The target is looked up again for each character, because the first one reaches the grid
        // and opens the editor, which receives the rest. The key code uses the upper-case
        // character, as Qt's letter keys do, while the text keeps the typed case: "a" is sent as
        // Key_A with text "a".
        for (QChar c : texto)
            Tecla(Destino(), c.toUpper().unicode(), Qt::NoModifier, QString(c));
    }
    // A left click in a cell, `x` pixels from its right edge.
    void Clic(int linea, int col, int x)
    {
        const QRect r = Grd()->visualRect(Grd()->model()->index(linea, col));
        // Measured from the right edge because that is where a cell's button sits: 4 pixels lands
        // on it and 30 falls beside it.
        const QPoint p(r.right() - x, r.center().y());
        QWidget* v = Grd()->viewport();
        QMouseEvent press(QEvent::MouseButtonPress, p, v->mapToGlobal(p), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        // Item views receive the mouse on their viewport, so press and release are sent there and
        // not to the grid itself.
        QApplication::sendEvent(v, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, p, v->mapToGlobal(p), Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QApplication::sendEvent(v, &release);
    }
    double CantidadGuardada(qint64 IdArticulo)
    {
        // Reads the stored quantity and not the one in memory, which shows whether a line was
        // really posted.
        return Valor<double>(QStringLiteral("SELECT Cantidad FROM Tmp_ComprobanteDetalle WHERE Id_TmpComp = %1 "
                                            "AND Id_Articulo = %2")
                                 .arg(ed->IdCompTmp())
                                 .arg(IdArticulo));
    }
    // Moves the logical cursor first and then lets the view follow. No key or click is involved,
    // so this does not count as leaving a column.
    void IrA(int linea, int col)
    {
        G().IrALinea(linea);
        G().IrAColumna(col);
        Grd()->Sincronizar();
    }

    static QString* schema;
    ScriptedSeam seam;
    ServiciosGrilla servicios;
    // Declared before w, so that the members' reverse destruction order also removes the window
    // before the editor and the voucher it refers to.
    std::unique_ptr<TEditorFacturador> ed;
    TComprobanteTmp f;
    std::unique_ptr<TFrmFacturadorGrilla> w;
    QStringList hooks;
};
QString* GrdFact::schema = nullptr;

} // namespace

TEST_F(GrdFact, ColumnsCaptionsAndLooks)
{
    Abrir();
    TDBGrdFact* g = Grd();
    EXPECT_EQ(g->objectName(), QStringLiteral("DBGrdFact"));
    ASSERT_EQ(g->model()->columnCount(), 14);
    // Indexed by column number, so the order of the captions also fixes the order of the column
    // constants.
    const char* titulos[14] = {"Código",      "Concepto", "Paquetes", "Piezas",    "Cantidad",
                               "Descripción", "Marca",    "Vehiculo", "Info.Lote", "Despacho",
                               "Observacion", "unit.",    "%Desc.",   "Importe"};
    for (int c = 0; c < 14; ++c) {
        SCOPED_TRACE(c);
        EXPECT_EQ(g->model()->headerData(c, Qt::Horizontal).toString(), QString::fromUtf8(titulos[c]));
        const QFont fuente = g->model()->headerData(c, Qt::Horizontal, Qt::FontRole).value<QFont>();
        EXPECT_TRUE(fuente.bold());
        EXPECT_EQ(fuente.pixelSize(), 13);
        EXPECT_EQ(fuente.family(), kFamiliaTitulosGrdFact);
        // Read-only and having a button are separate properties: the vehicle and despacho cells
        // are both, the lot cell has a button and can be typed in, and the brand and the discount
        // are read-only without one.
        const bool soloLectura = c == ColMarca || c == ColTieneVehiculo || c == ColDespacho || c == ColPorcDescuento;
        EXPECT_EQ(!(g->model()->flags(g->model()->index(0, c)) & Qt::ItemIsEditable), soloLectura);
        EXPECT_EQ(EsColumnaConBotonGrdFact(c), c == ColTieneVehiculo || c == ColTieneLote || c == ColDespacho);
        // The concept column exists in the model but is hidden, and the cursor keys have to skip
        // it.
        EXPECT_EQ(g->isColumnHidden(c), c == ColConcepto);
    }
    // The installed family is the one drawn, not a substitute.
    EXPECT_EQ(QFontInfo(g->horizontalHeader()->font()).family(), kFamiliaTitulosGrdFact);
    EXPECT_EQ(g->rowHeight(0), 20);
    EXPECT_EQ(g->model()->rowCount(), 2);
    EXPECT_EQ(g->model()->data(g->model()->index(0, ColCodigoArticulo)).toString(), QStringLiteral("TAL-800"));
    EXPECT_EQ(g->model()->data(g->model()->index(0, ColCantidad)).toString(), QStringLiteral("3"));
    // Amounts are shown with two decimals in the user's locale, while the quantity above appears
    // as a plain 3.
    EXPECT_EQ(g->model()->data(g->model()->index(1, ColImportePantalla)).toString(), QLocale().toString(60.0, 'f', 2));
    EXPECT_EQ(Grilla()->cxBtnTerminar->text(), QStringLiteral("Terminar [F9]"));
    EXPECT_EQ(Grilla()->DBEditPorcDesc->objectName(), QStringLiteral("DBEditPorcDesc"));
    EXPECT_TRUE(Grilla()->LblCabecera->text().contains(QStringLiteral("CORRALON EL PROGRESO S.A.")));
    EXPECT_EQ(Grilla()->LblTotal->text(), QStringLiteral("Total: ") + QLocale().toString(435.6, 'f', 2));
}

TEST_F(GrdFact, CursorKeysMoveCellByCell)
{
    Abrir();
    struct Caso {
        const char* nombre;
        int linea, col;
        int key;
        Qt::KeyboardModifiers mods;
        int lineaEsperada, colEsperada;
    };
    // Up and Down walk through cells and not rows: they behave like Shift+Tab and Tab, wrapping
    // between lines at the first and last columns. Page Down is the one in the table that keeps
    // the column while changing the line.
    const Caso casos[] = {
        {"Down in the quantity goes to the description", 0, ColCantidad, Qt::Key_Down, Qt::NoModifier, 0,
         ColDescripcion},
        {"Up goes back one cell", 0, ColDescripcion, Qt::Key_Up, Qt::NoModifier, 0, ColCantidad},
        {"Up skips the hidden concept", 0, ColPaquetes, Qt::Key_Up, Qt::NoModifier, 0, ColCodigoArticulo},
        {"Up from the first cell of a line goes to the line before", 1, ColCodigoArticulo, Qt::Key_Up, Qt::NoModifier,
         0, ColImportePantalla},
        {"Tab goes to the next cell", 0, ColCodigoArticulo, Qt::Key_Tab, Qt::NoModifier, 0, ColPaquetes},
        {"Shift+Tab goes back", 0, ColCantidad, Qt::Key_Backtab, Qt::ShiftModifier, 0, ColPiezas},
        {"Down from the last cell goes to the next line", 0, ColImportePantalla, Qt::Key_Down, Qt::NoModifier, 1,
         ColCodigoArticulo},
        {"Page Down goes to the last line", 0, ColCantidad, Qt::Key_PageDown, Qt::NoModifier, 1, ColCantidad},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        IrA(c.linea, c.col);
        Pulsar(c.key, c.mods);
        // The position is kept twice, in the grid's logic and in the view's current index. Both
        // are checked because they can drift apart.
        EXPECT_EQ(G().f.Actual, c.lineaEsperada);
        EXPECT_EQ(G().Columna(), c.colEsperada);
        EXPECT_EQ(Grd()->currentIndex().row(), c.lineaEsperada);
        EXPECT_EQ(Grd()->currentIndex().column(), c.colEsperada);
    }
    // Moving between existing lines must not append one or show a message.
    EXPECT_EQ(G().f.Detalles.size(), 2u);
    EXPECT_TRUE(seam.messages().isEmpty()) << seam.messages().join(QStringLiteral(" | ")).toStdString();
}

TEST_F(GrdFact, KeysOpenTheEditorsButtonsAndWindows)
{
    // The text expected when a command has no function assigned to it.
    const QString noDisponible = TextoComandoNoDisponible(QStringLiteral("Cobro Mixto"));
    struct Caso {
        const char* nombre;
        int col;
        int key;
        Qt::KeyboardModifiers mods;
        // Runs after Abrir and before the key, so a case can alter the voucher, the editor type or
        // the commands of an open window.
        std::function<void(GrdFact*)> preparar;
        QStringList hooks;
        QStringList mensajes;
    };
    const Caso casos[] = {
        {"Ctrl+F3 opens the instalments on the total with rate 5",
         ColCantidad,
         Qt::Key_F3,
         Qt::ControlModifier,
         nullptr,
         {QStringLiteral("Cuotas 435.6 0 5")},
         {}},
        {"Ctrl+F3 with a final consumer shows with VAT",
         ColCantidad,
         Qt::Key_F3,
         Qt::ControlModifier,
         [](GrdFact* t) { t->G().f.Cab.CodCondIVA = CondConsumidorFinal; },
         {QStringLiteral("Cuotas 435.6 1 5")},
         {}},
        {"Ctrl+F3 without a total does nothing",
         ColCantidad,
         Qt::Key_F3,
         Qt::ControlModifier,
         [](GrdFact* t) { t->G().f.Cab.TotalFinal = 0; },
         {},
         {}},
        {"Ctrl+F3 before the instalments window exists tells so",
         ColCantidad,
         Qt::Key_F3,
         Qt::ControlModifier,
         [](GrdFact* t) { t->Grilla()->Acciones.PrendeFrmCuotasyRecargos = nullptr; },
         {},
         {TextoComandoNoDisponible(QStringLiteral("Cuotas y Recargos"))}},
        {"F2 goes to the editor, which has nothing on it yet",
         ColCantidad,
         Qt::Key_F2,
         Qt::NoModifier,
         nullptr,
         {},
         {TextoComandoNoDisponible(QStringLiteral("F2"))}},
        {"F3 alone does nothing", ColCantidad, Qt::Key_F3, Qt::NoModifier, nullptr, {}, {}},
        {"Alt+F4 does nothing", ColImportePantalla, Qt::Key_F4, Qt::AltModifier, nullptr, {}, {}},
        {"Shift+F4 is the budgets button",
         ColCantidad,
         Qt::Key_F4,
         Qt::ShiftModifier,
         nullptr,
         {QStringLiteral("Presupuestos")},
         {}},
        {"Shift+F5 is the orders command",
         ColCantidad,
         Qt::Key_F5,
         Qt::ShiftModifier,
         nullptr,
         {QStringLiteral("Pedidos")},
         {}},
        {"Ctrl+F5 does nothing", ColCantidad, Qt::Key_F5, Qt::ControlModifier, nullptr, {}, {}},
        {"F5 without a company does nothing",
         ColCantidad,
         Qt::Key_F5,
         Qt::NoModifier,
         [](GrdFact* t) { t->G().f.Cab.IdEmpresa = 0; },
         {},
         {}},
        {"Ctrl+F7 is the article movements",
         ColCantidad,
         Qt::Key_F7,
         Qt::ControlModifier,
         nullptr,
         {QStringLiteral("MovimientosArticulo")},
         {}},
        {"F7 on the quantity does nothing", ColCantidad, Qt::Key_F7, Qt::NoModifier, nullptr, {}, {}},
        {"Shift+F7 on the code does nothing", ColCodigoArticulo, Qt::Key_F7, Qt::ShiftModifier, nullptr, {}, {}},
        {"Alt+F8 on the code does nothing", ColCodigoArticulo, Qt::Key_F8, Qt::AltModifier, nullptr, {}, {}},
        {"Ctrl+F8 is Copiar Similar",
         ColCantidad,
         Qt::Key_F8,
         Qt::ControlModifier,
         nullptr,
         {QStringLiteral("CopiarSimilar")},
         {}},
        {"F11 is Cobro Mixto", ColCantidad, Qt::Key_F11, Qt::NoModifier, nullptr, {QStringLiteral("CobroMixto")}, {}},
        {"F11 unset tells it is not available",
         ColCantidad,
         Qt::Key_F11,
         Qt::NoModifier,
         [](GrdFact* t) { t->Grilla()->Acciones.CobroMixto = nullptr; },
         {},
         {noDisponible}},
        {"Ctrl+Delete is the delete-line command",
         ColCantidad,
         Qt::Key_Delete,
         Qt::ControlModifier,
         nullptr,
         {QStringLiteral("BorrarLinea")},
         {}},
        {"Delete alone is left to the grid", ColCantidad, Qt::Key_Delete, Qt::NoModifier, nullptr, {}, {}},
        {"Insert without the code-only setting does nothing",
         ColCodigoArticulo,
         Qt::Key_Insert,
         Qt::NoModifier,
         nullptr,
         {},
         {}},
        {"Insert with the code-only setting is the insertion loop",
         ColCodigoArticulo,
         Qt::Key_Insert,
         Qt::NoModifier,
         [](GrdFact*) {
             // Changed with the window already open, which shows that the setting is consulted
             // when Insert is pressed and not when the window is built.
             Exec(QStringLiteral("UPDATE Sucursales SET UsarSoloCampoCodigoAlFacturar = 1"));
             Conexion().MyTSucursales.refresh();
         },
         {QStringLiteral("InsertArtsByLoop")},
         {}},
        {"F9 presses Terminar [F9]",
         ColCantidad,
         Qt::Key_F9,
         Qt::NoModifier,
         nullptr,
         {QStringLiteral("Terminar")},
         {}},
        {"F9 with Terminar off does nothing",
         ColCantidad,
         Qt::Key_F9,
         Qt::NoModifier,
         [](GrdFact* t) { t->Grilla()->cxBtnTerminar->setEnabled(false); },
         {},
         {}},
        {"Esc on a stock movement is the exit button",
         ColCantidad,
         Qt::Key_Escape,
         Qt::NoModifier,
         [](GrdFact* t) { t->ed->SetTipoFacturador(TFIngresoStock); },
         {QStringLiteral("Salir")},
         {}},
        {"F1 on a stock movement does nothing",
         ColCantidad,
         Qt::Key_F1,
         Qt::NoModifier,
         [](GrdFact* t) { t->ed->SetTipoFacturador(TFIngresoStock); },
         {},
         {}},
        {"Shift+F4 on a stock movement does nothing",
         ColCantidad,
         Qt::Key_F4,
         Qt::ShiftModifier,
         [](GrdFact* t) { t->ed->SetTipoFacturador(TFIngresoStock); },
         {},
         {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Abrir();
        if (c.preparar)
            c.preparar(this);
        IrA(0, c.col);
        // Copied by value, since the key may change the line it is compared with.
        const TRCompDetTmp antes = G().Linea();
        // Cleared after the preparation, so that only what the key itself causes is compared.
        hooks.clear();
        seam.clear();
        Pulsar(c.key, c.mods);
        EXPECT_EQ(hooks, c.hooks);
        EXPECT_EQ(seam.messages(), c.mensajes);
        // Covers the cases where F7 or F8 is combined with a modifier or pressed on another
        // column: none may reach the article search.
        EXPECT_EQ(servicios.busquedas.size(), 0);
        // The line is as it was: no discount, no search, no deletion.
        ASSERT_EQ(G().f.Detalles.size(), 2u);
        EXPECT_EQ(G().Linea().PorcDescuento, antes.PorcDescuento);
        EXPECT_EQ(G().Linea().CodigoArticulo, antes.CodigoArticulo);
        EXPECT_EQ(G().Columna(), c.col);
        // SetUp runs once for the whole table, so the setting a case switched on is put back here
        // for the next one.
        Exec(QStringLiteral("UPDATE Sucursales SET UsarSoloCampoCodigoAlFacturar = 0"));
        Conexion().MyTSucursales.refresh();
    }
}

TEST_F(GrdFact, F1MovesToTheDiscountBoxAndTheBoxTakesCompoundDiscounts)
{
    Abrir();
    // Focus changes take effect only in an active window, so it is activated and its pending
    // events processed before F1 is tried.
    Grilla()->activateWindow();
    QApplication::processEvents();
    Grd()->setFocus();
    ASSERT_TRUE(Grd()->hasFocus());
    IrA(0, ColCantidad);
    Pulsar(Qt::Key_F1);
    EXPECT_TRUE(Grilla()->DBEditPorcDesc->hasFocus());
    // The grid's logic follows the focus too and has to know that it lost it.
    EXPECT_FALSE(G().TieneFoco);

    struct Caso {
        const char* texto;
        QString guardado;
        bool mensaje;
    };
    // The order matters: the two refused texts must leave the 7.5 stored by the case before them.
    // The decimal comma is stored as a point, and an empty box clears the discount.
    const Caso casos[] = {
        {"10+5", QStringLiteral("10+5"), false},
        {"7,5", QStringLiteral("7.5"), false},
        {"10+x", QStringLiteral("7.5"), true},
        {"'; DROP TABLE x", QStringLiteral("7.5"), true},
        {"", QString(), false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        seam.clear();
        Grilla()->DBEditPorcDesc->setText(QString::fromUtf8(c.texto));
        // setText does not emit editingFinished, so leaving the box is simulated by emitting it.
        emit Grilla()->DBEditPorcDesc->editingFinished();
        EXPECT_EQ(G().f.Cab.PorcDescuento, c.guardado);
        // The header in memory and the temporary table are both compared, because an accepted
        // discount is saved at once and a refused one must reach neither.
        EXPECT_EQ(Valor<QString>(QStringLiteral("SELECT IFNULL(PorcDescuento, '') FROM Tmp_Comprobante "
                                                "WHERE Id_TmpComp = %1")
                                     .arg(ed->IdCompTmp())),
                  c.guardado);
        EXPECT_EQ(!seam.messages().isEmpty(), c.mensaje);
    }
}

TEST_F(GrdFact, EscAsksAndCancelsTheVoucherOnYes)
{
    Abrir();
    const qint64 id = ed->IdCompTmp();
    IrA(0, ColCantidad);
    // The answer is queued before the key, since the question is asked and answered while Pulsar
    // runs.
    seam.answerMessage(mrNo);
    Pulsar(Qt::Key_Escape);
    ASSERT_EQ(seam.messages(), QStringList{QStringLiteral("Desea cancelar la Operación?")});
    // After a No, the voucher keeps its id and its two lines, in memory and in the database.
    EXPECT_EQ(ed->IdCompTmp(), id);
    EXPECT_EQ(G().f.Detalles.size(), 2u);
    EXPECT_EQ(
        Valor<qint64>(QStringLiteral("SELECT COUNT(*) FROM Tmp_ComprobanteDetalle WHERE Id_TmpComp = %1").arg(id)), 2);

    seam.answerMessage(mrYes);
    Pulsar(Qt::Key_Escape);
    // A Yes deletes the header and lines of the old temporary voucher and starts another under a
    // new id, which is why the old one is looked up by the saved id.
    EXPECT_NE(ed->IdCompTmp(), id);
    EXPECT_EQ(
        Valor<qint64>(QStringLiteral("SELECT COUNT(*) FROM Tmp_ComprobanteDetalle WHERE Id_TmpComp = %1").arg(id)), 0);
    EXPECT_EQ(Valor<qint64>(QStringLiteral("SELECT COUNT(*) FROM Tmp_Comprobante WHERE Id_TmpComp = %1").arg(id)), 0);
    // A new voucher with one empty line to type in, the cursor on its code.
    ASSERT_EQ(G().f.Detalles.size(), 1u);
    EXPECT_TRUE(G().Linea().CodigoArticulo.isEmpty());
    EXPECT_EQ(G().Columna(), ColCodigoArticulo);
    EXPECT_EQ(Grd()->model()->rowCount(), 1);
}

TEST_F(GrdFact, TypedCharactersMarkTheCellAndTurnTerminarOff)
{
    struct Caso {
        const char* nombre;
        bool mayusculas;
        QString tecleado;
        QString celda;
        bool marca;
    };
    // The separator depends on the locale, so it is asked for and not written as a comma or a
    // point.
    const QString sep = QLocale().decimalPoint();
    const Caso casos[] = {
        {"lower case with the capitals setting", true, QStringLiteral("abc"), QStringLiteral("ABC"), true},
        {"lower case without the setting", false, QStringLiteral("abc"), QStringLiteral("abc"), true},
        {"an accented letter with the setting", true, QStringLiteral("ñ"), QStringLiteral("Ñ"), true},
        {"digits", true, QStringLiteral("12"), QStringLiteral("12"), true},
        {"the decimal separator", false, sep, sep, true},
        {"other characters pass and mark nothing", true, QStringLiteral("-/"), QStringLiteral("-/"), false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Set before Abrir, so that the window of the case is opened under the setting it tests.
        Exec(QStringLiteral("UPDATE Sucursales SET TodosLosCamposEnMayuscula = %1").arg(c.mayusculas ? 1 : 0));
        Conexion().MyTSucursales.refresh();
        Abrir();
        IrA(1, ColObservacion);
        ASSERT_TRUE(Grilla()->cxBtnTerminar->isEnabled());
        Escribir(c.tecleado);
        auto* editor = qobject_cast<QLineEdit*>(Grd()->indexWidget(Grd()->currentIndex()));
        ASSERT_NE(editor, nullptr);
        // The text is converted while it is typed, before the cell is left; "ñ" shows that this is
        // not limited to plain ASCII letters.
        EXPECT_EQ(editor->text(), c.celda);
        // The mark is kept in the grid and in the editor, and while it is on, Terminar is
        // disabled, so that a voucher cannot be finished with a cell half typed.
        EXPECT_EQ(G().CambioDBGrid(), c.marca);
        EXPECT_EQ(ed->CambioDBGrid, c.marca);
        EXPECT_EQ(Grilla()->cxBtnTerminar->isEnabled(), !c.marca);
        // CurR counts lines from 1, so line index 1 gives 2, while CurC is the column constant
        // itself. Both remain 0 when nothing was marked.
        EXPECT_EQ(Grd()->CurR, c.marca ? 2 : 0);
        EXPECT_EQ(Grd()->CurC, c.marca ? int(ColObservacion) : 0);
        // Tab puts the cell into the line and moves on.
        Pulsar(Qt::Key_Tab);
        // Holds for the unmarked "-/" as well: the mark decides about Terminar, not about whether
        // the text is kept.
        EXPECT_EQ(G().Linea().Observacion, c.celda);
        EXPECT_EQ(G().Columna(), ColImportePantallaunitario);
        EXPECT_EQ(Grd()->indexWidget(Grd()->currentIndex()), nullptr);
    }
}

TEST_F(GrdFact, TheEditorDiscardsDescriptionsAndPricesItDoesNotAllow)
{
    struct Caso {
        const char* nombre;
        int col;
        bool descrip, precio;
        int tipo;
        bool descartada;
    };
    // On a sale each permission governs its own columns, the price one covering both unit price
    // and amount. On a stock movement the description is discarded even with both permissions,
    // while the observation can be typed with neither.
    const Caso casos[] = {
        {"description allowed", ColDescripcion, true, false, TFFactArticulos, false},
        {"description not allowed", ColDescripcion, false, true, TFFactArticulos, true},
        {"unit price not allowed", ColImportePantallaunitario, true, false, TFFactArticulos, true},
        {"amount not allowed", ColImportePantalla, true, false, TFFactArticulos, true},
        {"amount allowed", ColImportePantalla, false, true, TFFactArticulos, false},
        {"description on a stock movement", ColDescripcion, true, true, TFEgresoStock, true},
        {"observation on a stock movement", ColObservacion, false, false, TFEgresoStock, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Abrir();
        // The type is changed on the open voucher, so the grid must look at it when a character
        // arrives.
        ed->SetTipoFacturador(c.tipo);
        Grilla()->PerEditarDescrip = c.descrip;
        Grilla()->PerEditarPrecio = c.precio;
        IrA(0, c.col);
        Escribir(QStringLiteral("7"));
        auto* editor = qobject_cast<QLineEdit*>(Grd()->indexWidget(Grd()->currentIndex()));
        // A discarded character opens no editor at all, so the cell is neither marked nor is
        // Terminar disabled.
        EXPECT_EQ(editor == nullptr, c.descartada);
        EXPECT_EQ(G().CambioDBGrid(), !c.descartada);
        EXPECT_EQ(Grilla()->cxBtnTerminar->isEnabled(), c.descartada);
    }
}

TEST_F(GrdFact, ANumberTypedInACellGoesIntoTheLineAndIsPostedOnEnter)
{
    Abrir();
    IrA(1, ColCantidad);
    Escribir(QStringLiteral("7"));
    // Enter stores the cell and posts the line, which is why the line is no longer in edition and
    // the table already holds 7.
    Pulsar(Qt::Key_Return);
    EXPECT_DOUBLE_EQ(G().Linea().Cantidad, 7);
    EXPECT_FALSE(G().EnEdicion());
    EXPECT_EQ(Valor<double>(QStringLiteral("SELECT Cantidad FROM Tmp_ComprobanteDetalle WHERE Id_TmpComp = %1 "
                                           "AND Id_Articulo = 9803")
                                .arg(ed->IdCompTmp())),
              7);
    // What is not a number changes nothing; Esc drops what was typed.
    Escribir(QStringLiteral("x"));
    Pulsar(Qt::Key_Tab);
    // Read by index because the Tab may have moved the cursor off the line.
    EXPECT_DOUBLE_EQ(f.Detalles[1].Cantidad, 7);
    IrA(1, ColCantidad);
    Escribir(QStringLiteral("9"));
    // Esc also leads to the question of cancelling the voucher. Answering No keeps it, so what
    // remains to check is that the typed 9 was dropped and the 7 stayed.
    seam.answerMessage(mrNo);
    Pulsar(Qt::Key_Escape);
    EXPECT_DOUBLE_EQ(G().Linea().Cantidad, 7);
}

TEST_F(GrdFact, CtrlF4AndF5OpenTheCompanysWindows)
{
    Abrir();
    IrA(0, ColCantidad);
    // Ctrl+F4: the company's article movements ask their period first.
    QString titulo;
    // The dialog is rejected once its title is known, so the listing itself is not run.
    AlAbrir([&titulo](QDialog* d) {
        titulo = d->windowTitle();
        d->reject();
    });
    Pulsar(Qt::Key_F4, Qt::ControlModifier);
    EXPECT_EQ(titulo, QStringLiteral("Movimientos entre Fechas"));

    // F5 (and any combination but Shift, Ctrl or Alt alone): the company master
    // on the header's company.
    for (Qt::KeyboardModifiers mods :
         {Qt::KeyboardModifiers(Qt::NoModifier), Qt::KeyboardModifiers(Qt::ControlModifier | Qt::ShiftModifier)}) {
        // The variable is set by the handler, so it stays false both when no dialog opens and when
        // a different one does.
        bool abierto = false;
        AlAbrir([&abierto](QDialog* d) {
            abierto = qobject_cast<TFrmEmpresasABM*>(d) != nullptr;
            d->done(0);
        });
        Pulsar(Qt::Key_F5, mods);
        EXPECT_TRUE(abierto);
    }
    // Coming back from these windows leaves the cursor in the column it was in.
    EXPECT_EQ(G().Columna(), ColCantidad);
}

TEST_F(GrdFact, TabInTheLastColumnPricesTheLineFromTheTypedAmount)
{
    Abrir();
    // The last visible column, where Tab both applies the typed amount and leaves the line.
    IrA(0, ColImportePantalla);
    Escribir(QStringLiteral("360"));
    EXPECT_FALSE(Grilla()->cxBtnTerminar->isEnabled());
    Pulsar(Qt::Key_Tab);
    const TRCompDetTmp& d = f.Detalles[0];
    EXPECT_DOUBLE_EQ(d.ImportePantalla, 360);
    // The unit price is worked back from the amount: 360 / 3 pieces = 120, replacing the original
    // 100.
    EXPECT_DOUBLE_EQ(d.ImportePantallaunitario, 120);
    // Once the line is priced, the mark is removed in both places and Terminar becomes available
    // again.
    EXPECT_FALSE(G().CambioDBGrid());
    EXPECT_FALSE(ed->CambioDBGrid);
    EXPECT_TRUE(Grilla()->cxBtnTerminar->isEnabled());
    // The cursor went on to the next line, which posted the priced one.
    EXPECT_EQ(G().f.Actual, 1);
    EXPECT_EQ(G().Columna(), ColCodigoArticulo);
    // Shows that the recalculated price was posted by the change of line and not just held in
    // memory.
    EXPECT_EQ(Valor<double>(QStringLiteral("SELECT ImportePantallaunitario FROM Tmp_ComprobanteDetalle "
                                           "WHERE Id_TmpComp = %1 AND Id_Articulo = 9801")
                                .arg(ed->IdCompTmp())),
              120);
    // 360 + 60 net at 21 %.
    EXPECT_NEAR(G().f.Cab.TotalFinal, 508.2, 1e-9);
    EXPECT_TRUE(Grilla()->LblTotal->text().endsWith(QLocale().toString(G().f.Cab.TotalFinal, 'f', 2)));
}

TEST_F(GrdFact, ArrowsAndClicksLeaveTheColumnAndPostTheLine)
{
    Abrir();
    int salidas = 0;
    // Counts the times the view reports leaving a column, which is the signal that triggers the
    // column's rules.
    QObject::connect(Grd(), &TDBGrdFact::SalioDeColumna, [&salidas] { ++salidas; });
    IrA(0, ColCantidad);
    // Right arrow: the quantity's rules run and the cursor follows the grid.
    Pulsar(Qt::Key_Right);
    // One exit, for the arrow. The IrA before it moved the cursor without going through the view's
    // keys.
    EXPECT_EQ(salidas, 1);
    EXPECT_EQ(G().Columna(), ColDescripcion);
    // A quantity typed and a click on the other line: the line is posted.
    IrA(0, ColCantidad);
    Escribir(QStringLiteral("5"));
    // The click is on the same column of the other line, clear of any cell button. Changing line
    // is what posts the 5, without Enter or Tab.
    Clic(1, ColCantidad, 30);
    EXPECT_EQ(G().f.Actual, 1);
    EXPECT_EQ(G().Columna(), ColCantidad);
    EXPECT_FALSE(G().EnEdicion());
    EXPECT_DOUBLE_EQ(f.Detalles[0].Cantidad, 5);
    EXPECT_EQ(CantidadGuardada(9801), 5);
    // Same column, other line: no column left.
    EXPECT_EQ(salidas, 1);
}

TEST_F(GrdFact, TheCellButtonsOpenTheLotDialogAndTheEditorsWindows)
{
    struct Caso {
        int col;
        bool lote;
        QStringList mensajes;
    };
    // The lot button goes to the services, while vehicle and despacho have no window assigned in
    // this fixture and say so. The observation has no button, so a click at the same spot is an
    // ordinary one.
    const Caso casos[] = {
        {ColTieneLote, true, {}},
        {ColTieneVehiculo, false, {TextoComandoNoDisponible(QStringLiteral("Vehiculo"))}},
        {ColDespacho, false, {TextoComandoNoDisponible(QStringLiteral("Despacho"))}},
        {ColObservacion, false, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.col);
        Abrir();
        servicios.lotes.clear();
        seam.clear();
        // The cursor is already on the cell before the click, so the click acts on the button and
        // does not move the cursor.
        IrA(1, c.col);
        Clic(1, c.col, 4);
        // As vectors: Qt's own comparison of two empty lists hands memcmp a
        // null pointer, which the sanitizers stop on.
        EXPECT_EQ(std::vector<qint64>(servicios.lotes.cbegin(), servicios.lotes.cend()),
                  c.lote ? std::vector<qint64>{f.Detalles[1].IdTmpCompDet} : std::vector<qint64>{});
        EXPECT_EQ(seam.messages(), c.mensajes);
    }
}

// --- With the line rules: the keys that run them, and whole lines typed ---

TEST_F(GrdFact, LineKeysRunTheLineOperations)
{
    struct Caso {
        const char* nombre;
        int col;
        int key;
        Qt::KeyboardModifiers mods;
        std::optional<QString> respuesta; // the number box's answer
        double porcDescuento;             // of the first line after the key
        double cantidad1, cantidad2;      // of both lines after the key
        int busquedas;
        QString codigo; // of the first line after the key
    };
    // Halving applies to the whole voucher, 3 to 1.5 and 1 to 0.5, although the cursor is on the
    // first line; the discount and the searches change the current line alone. The discount box
    // accepts a decimal comma: "12,5" becomes 12.5.
    const Caso casos[] = {
        {"Ctrl+Shift+F4 in the last column applies the line discount", ColImportePantalla, Qt::Key_F4,
         Qt::ControlModifier | Qt::ShiftModifier, QStringLiteral("10"), 10, 3, 1, 0, QStringLiteral("TAL-800")},
        {"F4 alone too", ColImportePantalla, Qt::Key_F4, Qt::NoModifier, QStringLiteral("12,5"), 12.5, 3, 1, 0,
         QStringLiteral("TAL-800")},
        {"Alt+F4 asks nothing", ColImportePantalla, Qt::Key_F4, Qt::AltModifier, std::nullopt, 0, 3, 1, 0,
         QStringLiteral("TAL-800")},
        {"Ctrl+F10 halves every quantity", ColCantidad, Qt::Key_F10, Qt::ControlModifier, std::nullopt, 0, 1.5, 0.5, 0,
         QStringLiteral("TAL-800")},
        {"F7 on the code searches by code", ColCodigoArticulo, Qt::Key_F7, Qt::NoModifier, std::nullopt, 0, 3, 1, 1,
         QStringLiteral("INSUMO-X")},
        {"F8 on the code searches by description", ColCodigoArticulo, Qt::Key_F8, Qt::NoModifier, std::nullopt, 0, 3, 1,
         1, QStringLiteral("INSUMO-X")},
        {"F7 on the quantity does nothing", ColCantidad, Qt::Key_F7, Qt::NoModifier, std::nullopt, 0, 3, 1, 0,
         QStringLiteral("TAL-800")},
    };
    // The user may apply discounts (permission 7).
    Exec(QStringLiteral("INSERT INTO UsuariosPermisos (Id_Usuario, Usuario, Id_Permiso, Valor, Estado) "
                        "VALUES (1, 'admin', 7, NULL, 20)"));
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Abrir();
        servicios.busquedas.clear();
        // Offered in each case, so a key that searched by mistake would replace TAL-800 and be
        // noticed in the code.
        servicios.elegido = 9805;
        IrA(0, c.col);
        seam.clear();
        // An answer is queued only when a question is expected; the event count after the key then
        // shows that exactly that one was asked.
        if (c.respuesta)
            seam.answerText(c.respuesta);
        Pulsar(c.key, c.mods);
        EXPECT_EQ(seam.events().size(), c.respuesta ? 1 : 0);
        ASSERT_EQ(G().f.Detalles.size(), 2u);
        EXPECT_DOUBLE_EQ(f.Detalles[0].PorcDescuento, c.porcDescuento);
        EXPECT_DOUBLE_EQ(f.Detalles[0].Cantidad, c.cantidad1);
        EXPECT_DOUBLE_EQ(f.Detalles[1].Cantidad, c.cantidad2);
        // The second line is also checked in the table, since halving has to store lines other
        // than the current one.
        EXPECT_EQ(CantidadGuardada(9803), c.cantidad2);
        EXPECT_EQ(f.Detalles[0].CodigoArticulo, c.codigo);
        ASSERT_EQ(servicios.busquedas.size(), c.busquedas);
        if (c.busquedas) {
            // The two keys differ in the order they request: F7 by code and F8 by description.
            EXPECT_EQ(servicios.busquedas[0].Orden, c.key == Qt::Key_F7 ? ArtOrdXCodigo : ArtOrdXDescripcion);
            EXPECT_TRUE(servicios.busquedas[0].ParaVenta);
            EXPECT_EQ(f.Detalles[0].IdArticulo, 9805);
            EXPECT_EQ(f.Detalles[0].Descripcion, QStringLiteral("Lubricante de taller"));
            // The chosen article is loaded into the line, which stays in edition until it is
            // posted.
            EXPECT_TRUE(G().EnEdicion());
        }
        if (c.porcDescuento != 0) {
            // The unit price on screen already carries the discount: 100 becomes 90 with 10 % and
            // 87.5 with 12.5 %.
            EXPECT_DOUBLE_EQ(f.Detalles[0].ImportePantallaunitario, 100 * (1 - c.porcDescuento / 100));
        }
    }
    // SetUp does not remove this permission and the schema is shared, so later tests would
    // otherwise run with it.
    Exec(QStringLiteral("DELETE FROM UsuariosPermisos WHERE Id_Permiso = 7"));
}

namespace {

// The grid and its window with the line rules, on the articles of the column
// rules: a drill with stock 10 in the central deposit, a disabled grinder
// replaced by a newer one.
class GrdFactReglas : public ::testing::Test {
public:
    static void SetUpTestSuite()
    {
        schema = new QString(FreshCompany(QStringLiteral("grdfactreglas"), true,
                                          {QStringLiteral("tests/invoicing/seeds/columnas-grilla.sql")}));
    }
    static void TearDownTestSuite()
    {
        delete schema;
        schema = nullptr;
    }
    void SetUp() override
    {
        VaciarRUsuarios(UsuarioActivo);
        ConnectModule(*schema, 1, 1);
        SetUsuarioActivoById(1);
        DefinirComprobantesAUtilizar(0);
        // Starts with all the listed switches off, whatever the previous test turned on.
        Sucursal({});
        // Lines left by other temporary vouchers count as reserved stock, so they would change the
        // stock check of the next test.
        Exec(QStringLiteral("DELETE FROM Tmp_ComprobanteDetalle"));
    }
    void TearDown() override
    {
        w.reset();
        otro.reset();
        ed.reset();
        // Needs the connection, so it comes before the data module is released.
        Exec(QStringLiteral("DELETE FROM UsuariosPermisos WHERE Id_Permiso = 28"));
        LiberarDataModule();
    }
    // The branch's switches of the rules: those named on, the rest off.
    void Sucursal(const QStringList& prendidas)
    {
        // Closes the window and the editor first, so neither keeps working under settings that
        // change beneath it. That leaves w and ed null until Abrir is called.
        w.reset();
        ed.reset();
        QStringList sets;
        // Writes 1 or 0 for each switch in this list, so one left on by the previous case is
        // turned off. A name passed in prendidas but absent here has no effect; a new switch has
        // to be added to the list.
        for (const char* s : {"UsaCodigosCompuestosEnArticulos", "UsaReemplazosDeArticulos", "ChkStCritico",
                              "RedondeaCantidadXPaquetes", "UsarSoloCampoCodigoAlFacturar", "PreciosConIVAEnFactura",
                              "AgrupaProductosAlFacturar"})
            sets << QStringLiteral("%1 = %2").arg(QLatin1String(s), prendidas.contains(QLatin1String(s)) ? "1" : "0");
        Exec(QStringLiteral("UPDATE Sucursales SET %1 WHERE Id_Sucursal = 1").arg(sets.join(QStringLiteral(", "))));
        Conexion().MyTSucursales.refresh();
    }
    // A new sales invoice A of customer 2 at list prices without VAT, and
    // the window over it: one empty line, the cursor on its code.
    void Abrir()
    {
        // Same order as in TearDown, for the same references.
        w.reset();
        ed.reset();
        ed = std::make_unique<TEditorFacturador>(TFFactArticulos);
        ed->SetServicios(&servicios);
        ed->InsertNuevoTMP();
        f = TComprobanteTmp();
        ASSERT_TRUE(CargarComprobanteTmp(ed->IdCompTmp(), f));
        f.Cab.Tipo = kFacturaA;
        f.Cab.IdEmpresa = 2;
        f.Cab.CodCondIVA = CondRespInscripto;
        f.Cab.DivisaComprobante = 'P';
        f.Cab.CotizacionDivisaComprobante = 1;
        f.Cab.FConIVAIncluido = false;
        f.Cab.PrecioSeleccionado = 2;
        // The header was changed in memory after loading, so it is saved before the window works
        // on it.
        GuardarComprobanteTmp(f);
        w = std::make_unique<TFrmFacturadorGrilla>(*ed, f);
        w->show();
    }
    TGrdFact& G() { return w->Grd; }
    TDBGrdFact* Grd() { return w->DBGrdFact; }
    QWidget* Destino()
    {
        QWidget* e = Grd()->indexWidget(Grd()->currentIndex());
        return e ? e : Grd();
    }
    void Pulsar(int key, Qt::KeyboardModifiers mods = Qt::NoModifier) { Tecla(Destino(), key, mods); }
    void Escribir(const QString& texto)
    {
        for (QChar c : texto)
            Tecla(Destino(), c.toUpper().unicode(), Qt::NoModifier, QString(c));
    }
    // A code typed and Tab; then, when given, the quantity typed in its
    // column and Tab.
    void Linea(const QString& codigo, const QString& cantidad)
    {
        Escribir(codigo);
        Pulsar(Qt::Key_Tab);
        // Without a quantity the line keeps the one that loading the article gave it.
        if (cantidad.isEmpty())
            return;
        // From the packages column two Tabs are enough. The limit of 4 makes a cursor that goes
        // elsewhere fail at the check below and not loop forever.
        for (int i = 0; i < 4 && G().Columna() != ColCantidad; ++i)
            Pulsar(Qt::Key_Tab);
        ASSERT_EQ(G().Columna(), ColCantidad);
        Escribir(cantidad);
        Pulsar(Qt::Key_Tab);
    }
    // Tab up to the next line (a new one after the last).
    void LineaSiguiente()
    {
        const int n = G().f.Actual;
        // The grid has 14 columns, so 16 Tabs are more than enough to leave a line from any of
        // them; the limit ends the loop if the cursor never changes line.
        for (int i = 0; i < 16 && G().f.Actual == n; ++i)
            Pulsar(Qt::Key_Tab);
    }
    QString Guardadas()
    {
        // Gives the stored lines as one text, for example "TAL-800 x 2; TAL-800 x 3", in the order
        // they were created. Deleted lines (state 22) and lines without a code are left out, so
        // the empty line waiting to be typed does not appear, and IFNULL turns the NULL of a
        // voucher without lines into an empty text.
        return Valor<QString>(QStringLiteral("SELECT IFNULL(GROUP_CONCAT(CONCAT(CodigoArticulo, ' x ', Cantidad + 0) "
                                             "ORDER BY Id_TmpCompDet SEPARATOR '; '), '') "
                                             "FROM Tmp_ComprobanteDetalle WHERE Id_TmpComp = %1 AND "
                                             "NOT(Estado = 22) AND IFNULL(CodigoArticulo, '') <> ''")
                                  .arg(ed->IdCompTmp()));
    }
    // Another open editor holding 3 drills on a sales invoice.
    void OtroEditorConTres()
    {
        otro = std::make_unique<TEditorFacturador>(TFFactArticulos);
        otro->InsertNuevoTMP();
        // Inserted by SQL under another temporary voucher. These 3 pieces are what the stock check
        // reports as reserved.
        Exec(QStringLiteral("INSERT INTO Tmp_ComprobanteDetalle (Id_TmpComp, Id_Entidad, Tipo, Id_Articulo, "
                            "CodigoArticulo, Cantidad, Id_Deposito, Estado) VALUES "
                            "(%1, 1, 12, 9801, 'TAL-800', 3, 2, 20)")
                 .arg(otro->IdCompTmp()));
    }

    static QString* schema;
    ScriptedSeam seam;
    ServiciosGrilla servicios;
    // Two editors at once, each with its own temporary voucher; only ed has a window.
    std::unique_ptr<TEditorFacturador> ed, otro;
    TComprobanteTmp f;
    std::unique_ptr<TFrmFacturadorGrilla> w;
};
QString* GrdFactReglas::schema = nullptr;

} // namespace

TEST_F(GrdFactReglas, TypingACodeAndTabLoadsTheArticlePriceAndTotals)
{
    Abrir();
    // The code is typed into the empty line that Abrir leaves under the cursor, and it is the Tab
    // that loads the article.
    Escribir(QStringLiteral("TAL-800"));
    Pulsar(Qt::Key_Tab);
    ASSERT_EQ(G().f.Detalles.size(), 1u);
    const TRCompDetTmp& d = G().f.Detalles[0];
    EXPECT_EQ(d.IdArticulo, 9801);
    EXPECT_EQ(d.Descripcion, QStringLiteral("Taladro percutor 800 W"));
    EXPECT_DOUBLE_EQ(d.ImportePantallaunitario, 100);
    // The cursor goes from the code to the packages, passing over the hidden concept column.
    EXPECT_EQ(G().Columna(), ColPaquetes);
    EXPECT_EQ(Grd()->model()->data(Grd()->model()->index(0, ColDescripcion)).toString(),
              QStringLiteral("Taladro percutor 800 W"));

    // Two Tabs: packages to pieces and pieces to quantity.
    for (int i = 0; i < 2; ++i)
        Pulsar(Qt::Key_Tab);
    ASSERT_EQ(G().Columna(), ColCantidad);
    Escribir(QStringLiteral("2"));
    Pulsar(Qt::Key_Tab);
    EXPECT_DOUBLE_EQ(G().f.Detalles[0].Cantidad, 2);
    EXPECT_DOUBLE_EQ(G().f.Detalles[0].ImportePantalla, 200);
    // 2 x 100 = 200 net, and 21 % VAT brings the total to 242.
    EXPECT_NEAR(G().f.Cab.TotalFinal, 242, 1e-9);
    EXPECT_EQ(w->LblTotal->text(), QStringLiteral("Total: ") + QLocale().toString(242.0, 'f', 2));
    EXPECT_TRUE(w->cxBtnTerminar->isEnabled());
    // Already stored on leaving the quantity, without going on to another line.
    EXPECT_EQ(Guardadas(), QStringLiteral("TAL-800 x 2"));
    EXPECT_TRUE(seam.messages().isEmpty()) << seam.messages().join(QStringLiteral(" | ")).toStdString();
}

TEST_F(GrdFactReglas, ADisabledArticleIsRefusedUnlessAReplacementIsChosen)
{
    struct Caso {
        const char* nombre;
        QStringList sucursal;
        std::optional<qint32> reemplazo;
        QString guardadas;
        qint64 articulo;
    };
    // The second and third cases have the same branch setting and differ in the user's choice. The
    // replacement arrives with a quantity of 1.
    const Caso casos[] = {
        {"no replacements", {}, std::nullopt, QString(), 0},
        {"a replacement chosen",
         {QStringLiteral("UsaReemplazosDeArticulos")},
         9803,
         QStringLiteral("AMO-115N x 1"),
         9803},
        {"replacements, none chosen", {QStringLiteral("UsaReemplazosDeArticulos")}, std::nullopt, QString(), 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Comes before Abrir because it closes the window of the previous case.
        Sucursal(c.sucursal);
        servicios.reemplazo = c.reemplazo;
        Abrir();
        seam.clear();
        Escribir(QStringLiteral("AMO-OLD"));
        Pulsar(Qt::Key_Tab);
        ASSERT_FALSE(seam.messages().isEmpty());
        // The notice comes first in all three cases, even when a replacement is then accepted.
        EXPECT_EQ(seam.messages().first(), QStringLiteral("El Artículo AMO-OLD se encuentra desactivo."));
        ASSERT_FALSE(G().f.Detalles.empty());
        EXPECT_EQ(G().f.Detalles[0].IdArticulo, c.articulo);
        // A refused article also clears the typed code, leaving the line ready for another one.
        if (c.articulo == 0) {
            EXPECT_TRUE(G().f.Detalles[0].CodigoArticulo.isEmpty());
        }
        // What the window keeps once the line is left.
        LineaSiguiente();
        EXPECT_EQ(Guardadas(), c.guardadas);
    }
}

TEST_F(GrdFactReglas, WithoutStockTheLineGoesUnlessPermission28OrAReplacement)
{
    // The deposit holds 10 drills and the other editor reserves 3, leaving 7 for a line that asks
    // for 8. The parts of the message are separated by carriage returns and the figures follow the
    // locale.
    const QString sinStock = QStringLiteral("Artículo (TAL-800) no posee Stock suficiente\r"
                                            "  Stock actual  : %1\r  Stock reservado : %2")
                                 .arg(QLocale().toString(10.0, 'f', 2), QLocale().toString(3.0, 'f', 2));
    struct Caso {
        const char* nombre;
        bool permiso28;
        std::optional<qint32> reemplazo;
        QString guardadas;
    };
    // With the same shortage, permission 28 keeps the line at its 8 pieces, and a replacement
    // takes its place with its own quantity of 1, not the 8 that were typed.
    const Caso casos[] = {
        {"without permission 28 the line is deleted", false, std::nullopt, QString()},
        {"with permission 28 the line stays", true, std::nullopt, QStringLiteral("TAL-800 x 8")},
        {"a chosen replacement is loaded and kept without permission 28", false, 9803, QStringLiteral("AMO-115N x 1")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Sucursal({QStringLiteral("ChkStCritico"), QStringLiteral("UsaReemplazosDeArticulos")});
        // Removes the lines of the previous case, including the other editor's 3 drills; otherwise
        // the reserved stock would grow from 3 to 6 in the second case.
        Exec(QStringLiteral("DELETE FROM Tmp_ComprobanteDetalle"));
        Exec(QStringLiteral("DELETE FROM UsuariosPermisos WHERE Id_Permiso = 28"));
        if (c.permiso28)
            Exec(QStringLiteral("INSERT INTO UsuariosPermisos (Id_Usuario, Usuario, Id_Permiso, Valor, Estado) "
                                "VALUES (1, 'admin', 28, NULL, 20)"));
        servicios.reemplazo = c.reemplazo;
        // The reservation has to be in the table before the quantity is typed, since that is when
        // the stock is checked.
        OtroEditorConTres();
        Abrir();
        seam.clear();
        Linea(QStringLiteral("TAL-800"), QStringLiteral("8"));
        ASSERT_FALSE(seam.messages().isEmpty());
        // Only the first message is compared, as the cases may go on differently after the
        // shortage is announced.
        EXPECT_EQ(seam.messages().first(), sinStock);
        EXPECT_EQ(Guardadas(), c.guardadas);
    }
}

TEST_F(GrdFactReglas, ABranchThatGroupsProductsGroupsARepeatedArticle)
{
    Sucursal({QStringLiteral("AgrupaProductosAlFacturar")});
    Abrir();
    Linea(QStringLiteral("TAL-800"), QStringLiteral("2"));
    LineaSiguiente();
    Linea(QStringLiteral("TAL-800"), QStringLiteral("3"));
    // Typing the same article again does not group by itself: both lines are stored while the
    // cursor is still on the second.
    EXPECT_EQ(Guardadas(), QStringLiteral("TAL-800 x 2; TAL-800 x 3"));
    // Leaving the second line is the step that groups: 2 + 3 = 5 pieces in one stored line.
    LineaSiguiente();
    EXPECT_EQ(Guardadas(), QStringLiteral("TAL-800 x 5"));
    // The grouped line and the new one to type in, the cursor on its code.
    ASSERT_EQ(G().f.Detalles.size(), 2u);
    EXPECT_DOUBLE_EQ(G().f.Detalles[0].Cantidad, 5);
    // The amount is recalculated for the grouped quantity, 5 x 100 = 500, and not left at the 200
    // of the first line.
    EXPECT_DOUBLE_EQ(G().f.Detalles[0].ImportePantalla, 500);
    EXPECT_TRUE(G().f.Detalles[1].CodigoArticulo.isEmpty());
    EXPECT_EQ(Grd()->model()->rowCount(), 2);
    EXPECT_TRUE(seam.messages().isEmpty()) << seam.messages().join(QStringLiteral(" | ")).toStdString();
}
