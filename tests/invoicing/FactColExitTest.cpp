// The rules that run when the cursor leaves a column of the detail grid, and
// the stock check, on the real server: codes typed into a new line of a
// work voucher, quantities, packages, the sales directives, the invoicing
// limit, and the stock another open editor holds.
#include "core/data/Consulta.h"
#include "core/data/DataModule.h"
#include "core/data/FallasInyectadas.h"
#include "core/data/UsuarioActivo.h"
#include "core/data/Usuarios.h"
#include "core/settings/IniFile.h"
#include "core/settings/IniSistema.h"
#include "invoicing/FactColExit.h"
#include "invoicing/FactTmpDatos.h"
#include "support/QStringPrint.h"
#include "support/TempProgramFolder.h"
#include "support/TestDb.h"
#include "vouchers/Comprobantes.h"

#include <gtest/gtest.h>

#include <memory>

using namespace trv;
using namespace trv::test;

namespace {

// Voucher types written to Cab.Tipo. OtroEditorConTres repeats 12 and 26 as literals in its SQL,
// so the two places have to change together.
constexpr quint8 kFacturaA = 12;
constexpr quint8 kFacturaCompraA = 26;
constexpr quint8 kNotaPedido = 6;
constexpr quint8 kPresupuesto = 22;
constexpr quint8 kMovimientoStock = 84;

// Ids of articles loaded by the seed script. 9801 also stands as a literal in several SQL texts
// below, and the cases that pick an inactive replacement use 9802, the AMO-OLD article, directly.
constexpr qint32 kTaladro = 9801;
constexpr qint32 kAmoladoraNueva = 9803;
constexpr qint32 kQueso = 9808;
constexpr qint64 kCorralon = 2;      // a registered customer
constexpr qint64 kHerramientas = 12; // a supplier with its own codes

// The text for 8 drills asked over all deposits: 10 in stock less 3 held by the other editor
// leaves 7, one short. Messages are compared whole, so the \r separators and the decimal commas
// are part of the expectation.
const QString kSinStock = QStringLiteral("Artículo (TAL-800) no posee Stock suficiente\r"
                                         "  Stock actual  : 10,00\r  Stock reservado : 3,00");

// The replacements window, as a test scripts it.
class ServiciosGuion : public TServiciosFacturador {
public:
    // The replacements the user chooses, one per question; nothing once
    // they run out.
    QList<qint32> elecciones;
    // The articles the rules asked about, in order. An empty list proves that the window was never
    // opened, which the resulting line alone would not show.
    QList<qint32> preguntados;
    // Answers are taken from the front, so a chain of inactive articles uses one per step. Running
    // out returns nullopt, which plays the user closing the window without choosing.
    std::optional<qint32> ElegirReemplazoArticulo(qint32 IdArticulo) override
    {
        preguntados << IdArticulo;
        if (elecciones.isEmpty())
            return std::nullopt;
        return elecciones.takeFirst();
    }
    // The ids of the lines a lot was asked for. SetLote records the request and stores no lot, so
    // a test that needs the lot present has to insert its row itself.
    QList<qint64> lotes;
    void SetLote(qint64 IdTmpCompDet) override { lotes << IdTmpCompDet; }
};

// An editor with its work voucher and grid; what the rules told is kept.
struct Editor {
    // The grid is built on ed and f and works on them directly: what a rule changes shows up in
    // f.Detalles and f.Cab. They are declared before g so that they exist before it and outlive
    // it.
    TEditorFacturador ed;
    TComprobanteTmp f;
    std::unique_ptr<TGrdFact> g;
    std::vector<TMensajePantalla> mensajes;
    ServiciosGuion servicios;

    // A new work voucher of the type for the company (registered customer or
    // supplier, prices without VAT) and its grid.
    Editor(int kind, quint8 tipo, qint64 empresa, quint8 condIva = 2) : ed(kind)
    {
        // The order matters: InsertNuevoTMP creates the stored voucher whose id the load needs,
        // and the header is filled in and saved before the grid is built on it. A purchase works
        // with price 1 and a sale with price 2, which is why the drill starts with TipoPrecio 2 in
        // the sales tests.
        ed.SetServicios(&servicios);
        ed.InsertNuevoTMP();
        EXPECT_TRUE(CargarComprobanteTmp(ed.IdCompTmp(), f));
        f.Cab.Tipo = tipo;
        f.Cab.IdEmpresa = empresa;
        f.Cab.CodCondIVA = condIva;
        f.Cab.DivisaComprobante = 'P';
        f.Cab.CotizacionDivisaComprobante = 1;
        f.Cab.FConIVAIncluido = false;
        f.Cab.PrecioSeleccionado = ed.EsCompra ? 1 : 2;
        GuardarComprobanteTmp(f);
        g = std::make_unique<TGrdFact>(ed, f);
        // Messages are collected instead of shown. The lambda holds this, so an Editor has to stay
        // at the address where it was built.
        g->Preguntas.Pantalla.Avisar = [this](const TMensajePantalla& m) { mensajes.push_back(m); };
    }

    // A new line with the code typed, left by its column.
    void Tipear(const QString& codigo)
    {
        // Plays the keystrokes without a real grid: the cell is filled, the change flag is raised
        // by hand and the exit rule is called directly. Without the flag the rule would take the
        // code column as left untouched and the code would not be looked up.
        g->Agregar();
        g->Linea().CodigoArticulo = codigo;
        g->SetCambioDBGrid(true);
        DBGrdFactOnColExitDefault(*g);
    }
    // A value typed in a column of the current line, left by its column.
    template <class Poner>
    void Cambiar(int columna, Poner poner)
    {
        // The column is set first because the exit rule works on the grid's current column. The
        // callback then writes the value into the line in edit mode, as typing would, before the
        // flag is raised.
        g->IrAColumna(columna);
        g->Editar();
        poner(g->Linea());
        g->SetCambioDBGrid(true);
        DBGrdFactOnColExitDefault(*g);
    }
    // Counts the rows whatever their Estado, so an expected 0 means that the line was really
    // deleted from the table and not just marked.
    qint64 LineasGuardadas() const
    {
        return Valor<qint64>(
            QStringLiteral("SELECT COUNT(*) FROM Tmp_ComprobanteDetalle WHERE Id_TmpComp = %1").arg(ed.IdCompTmp()));
    }
    // Loads the voucher again into a separate object, so a value that was changed in memory but
    // never saved is caught. An id that is not stored gives a default line rather than a failure.
    TRCompDetTmp Guardada(qint64 id) const
    {
        TComprobanteTmp otra;
        CargarComprobanteTmp(ed.IdCompTmp(), otra);
        for (const TRCompDetTmp& d : otra.Detalles)
            if (d.IdTmpCompDet == id)
                return d;
        return {};
    }
};

TMensajePantalla Info(const QString& t) { return {MsgKind::Information, t}; }
TMensajePantalla Error(const QString& t) { return {MsgKind::Error, t}; }

class FactColExit : public ::testing::Test {
protected:
    // One schema serves the whole suite because building a company is done once. The tests
    // therefore share its rows, and whatever a test changes in articles, permissions or directives
    // has to be put back.
    static void SetUpTestSuite()
    {
        schema = new QString(FreshCompany(QStringLiteral("colexit"), true,
                                          {QStringLiteral("tests/invoicing/seeds/columnas-grilla.sql")}));
    }
    static void TearDownTestSuite()
    {
        delete schema;
        schema = nullptr;
    }
    // Sucursal needs the open connection for its UPDATE, so Conectar goes first. Each test then
    // starts with the six switches off and with no work lines that could reserve stock; with
    // ChkStCritico off, a quantity above the stock of 10 passes without a message.
    void SetUp() override
    {
        Conectar();
        Sucursal({});
        LimpiarLineas();
    }
    // Runs even when an ASSERT left the test halfway, so permission 28 and the three directives
    // are reset here as well as in the tests. The lock check comes before the module is released,
    // because closing a connection would drop its table locks and hide a leftover.
    void TearDown() override
    {
        QuitarFallasInyectadas();
        Conexion().exec(QStringLiteral("DELETE FROM UsuariosPermisos WHERE Id_Permiso = 28"));
        Conexion().exec(
            QStringLiteral("UPDATE DirectivasDeVentas SET Activa = 0 WHERE Id_Directiva IN (9851, 9852, 9853)"));
        EXPECT_TRUE(SinTablasBloqueadas(*schema));
        LiberarDataModule();
    }
    // The old user is emptied before connecting, and user 1 is loaded afterwards because reading
    // it needs the connection. PermisoSinStock grants its permission to this same user.
    static void Conectar()
    {
        VaciarRUsuarios(UsuarioActivo);
        ConnectModule(*schema, 1, 1);
        SetUsuarioActivoById(1);
        DefinirComprobantesAUtilizar(0);
    }
    // The branch's switches of the rules: those named on, the rest off.
    static void Sucursal(const QStringList& prendidas)
    {
        // Builds one assignment per switch, so a call never inherits a value from the call before:
        // {"ChkStCritico"} writes ChkStCritico = 1 and the other five = 0. A name missing from the
        // list below is silently ignored, so a new switch has to be added there first.
        QStringList sets;
        for (const char* s : {"UsaCodigosCompuestosEnArticulos", "UsaReemplazosDeArticulos", "ChkStCritico",
                              "RedondeaCantidadXPaquetes", "UsarSoloCampoCodigoAlFacturar", "PreciosConIVAEnFactura"})
            sets << QStringLiteral("%1 = %2").arg(QLatin1String(s), prendidas.contains(QLatin1String(s)) ? "1" : "0");
        Conexion().exec(QStringLiteral("UPDATE Sucursales SET %1 WHERE Id_Sucursal = 1").arg(sets.join(", ")));
        // Reconnecting makes the rules work with branch data read after the update. It has to
        // happen before the Editor of a case is built.
        LiberarDataModule();
        Conectar();
    }
    // The work lines of every editor but one, so that no earlier line
    // reserves stock.
    static void LimpiarLineas(qint64 salvo = 0)
    {
        // With the default 0 the lines of each voucher with a real id go. The stock test passes
        // the id of the other editor, so that its 3 reserved drills survive from case to case.
        Conexion().exec(QStringLiteral("DELETE FROM Tmp_ComprobanteDetalle WHERE NOT(Id_TmpComp = %1)").arg(salvo));
    }
    // With this permission a line that lacks stock is kept, though the message is still shown. It
    // is inserted after Sucursal has reconnected, so the rule has to find it on the connection
    // already open.
    static void PermisoSinStock()
    {
        Conexion().exec(QStringLiteral("INSERT INTO UsuariosPermisos (Id_Usuario, Usuario, Id_Permiso, Valor, Estado) "
                                       "VALUES (1, 'admin', 28, NULL, 20)"));
    }
    // Another open editor holding 3 drills on a sales invoice (deposit 2), and
    // rows that hold nothing: a purchase line and a deleted line.
    static std::unique_ptr<TEditorFacturador> OtroEditorConTres()
    {
        // Of the three rows only the first reserves: the second is a purchase (26) and the third
        // has Estado 22. If they counted, 3 + 5 + 4 = 12 would be held against a stock of 10. Both
        // sit in deposit 1, so a reservation of 0,00 there shows that they were left out.
        auto otro = std::make_unique<TEditorFacturador>(TFFactArticulos);
        otro->InsertNuevoTMP();
        Conexion().exec(QStringLiteral("INSERT INTO Tmp_ComprobanteDetalle (Id_TmpComp, Id_Entidad, Tipo, Id_Articulo, "
                                       "CodigoArticulo, Cantidad, Id_Deposito, Estado) VALUES "
                                       "(%1, 1, 12, 9801, 'TAL-800', 3, 2, 20), "
                                       "(%1, 1, 26, 9801, 'TAL-800', 5, 1, 20), "
                                       "(%1, 1, 12, 9801, 'TAL-800', 4, 1, 22)")
                            .arg(otro->IdCompTmp()));
        return otro;
    }
    // Valid from SetUpTestSuite to TearDownTestSuite; TearDown of each test still reads it for the
    // lock check.
    static QString* schema;
};
QString* FactColExit::schema = nullptr;

} // namespace

// Follows a code from the keyboard to the stored line: which article it finds for this kind of
// voucher and company, which message comes up, and whether the line stays or is removed from both
// memory and table.
TEST_F(FactColExit, CodigoTipeadoEnUnaLineaNueva)
{
    struct Caso {
        const char* nombre;
        int kind;
        quint8 tipo;
        qint64 empresa;
        QStringList sucursal;
        bool soloExistentes;
        // The scripted answers of the replacements window. The case with replacements switched off
        // carries one on purpose: if the rules asked anyway, the line would be kept with 9803
        // instead of being removed.
        QList<qint32> elecciones;
        QString tipeado;
        int lineas; // lines left in memory and stored
        // 0 with one line means that the code matched no article and stays as free text. Vouchers
        // accept that unless SoloItemsExistentes is set, and even then an empty code is let
        // through without a message.
        qint64 articulo;
        QString codigo;
        std::vector<TMensajePantalla> mensajes;
    };
    // Appears both when AMO-OLD is typed and when it is picked as the replacement of AMO-VIEJA. A
    // chosen replacement goes through the same check, so that chain gives two messages and needs a
    // second choice.
    const QString desactivo = QStringLiteral("El Artículo AMO-OLD se encuentra desactivo.");
    // The same text can mean different articles: on a purchase from supplier 12, TAL-800 is that
    // supplier's own code for the grinder 9803, while on a purchase from company 2 it falls back
    // to the drill 9801. A deleted supplier code finds nothing. The codes with a quote, a
    // backslash and a percent sign must be taken literally; TAL% must not match TAL-800 as a
    // pattern.
    const Caso casos[] = {
        {"código de venta",
         TFFactArticulos,
         kFacturaA,
         kCorralon,
         {},
         false,
         {},
         "TAL-800",
         1,
         kTaladro,
         "TAL-800",
         {}},
        {"código extenso",
         TFFactArticulos,
         kFacturaA,
         kCorralon,
         {},
         false,
         {},
         "7790002000018",
         1,
         kTaladro,
         "TAL-800",
         {}},
        {"sin artículo guarda lo tipeado",
         TFFactArticulos,
         kFacturaA,
         kCorralon,
         {},
         false,
         {},
         "SERVICE-ESP",
         1,
         0,
         "SERVICE-ESP",
         {}},
        {"comilla", TFFactArticulos, kFacturaA, kCorralon, {}, false, {}, "TAL'800", 1, 0, "TAL'800", {}},
        {"barra invertida", TFFactArticulos, kFacturaA, kCorralon, {}, false, {}, "TAL\\800", 1, 0, "TAL\\800", {}},
        {"porcentaje", TFFactArticulos, kFacturaA, kCorralon, {}, false, {}, "TAL%", 1, 0, "TAL%", {}},
        {"código del proveedor primero",
         TFFCompraArticulos,
         kFacturaCompraA,
         kHerramientas,
         {},
         false,
         {},
         "TAL-800",
         1,
         kAmoladoraNueva,
         "AMO-115N",
         {}},
        {"código propio del proveedor",
         TFFCompraArticulos,
         kFacturaCompraA,
         kHerramientas,
         {},
         false,
         {},
         "HA-1150",
         1,
         kAmoladoraNueva,
         "AMO-115N",
         {}},
        {"código borrado del proveedor",
         TFFCompraArticulos,
         kFacturaCompraA,
         kHerramientas,
         {},
         false,
         {},
         "VIEJO-1",
         1,
         0,
         "VIEJO-1",
         {}},
        {"otro proveedor: extenso",
         TFFCompraArticulos,
         kFacturaCompraA,
         kCorralon,
         {},
         false,
         {},
         "7790002000018",
         1,
         kTaladro,
         "TAL-800",
         {}},
        {"otro proveedor: código",
         TFFCompraArticulos,
         kFacturaCompraA,
         kCorralon,
         {},
         false,
         {},
         "TAL-800",
         1,
         kTaladro,
         "TAL-800",
         {}},
        {"no a la venta",
         TFFactArticulos,
         kFacturaA,
         kCorralon,
         {},
         false,
         {},
         "MUESTRA",
         0,
         0,
         "",
         {Info(QStringLiteral("El Artículo MUESTRA no se encuentra a la venta."))}},
        {"no a la compra",
         TFFCompraArticulos,
         kFacturaCompraA,
         kHerramientas,
         {},
         false,
         {},
         "INSUMO-X",
         0,
         0,
         "",
         {Info(QStringLiteral("El Artículo INSUMO-X no se encuentra disponible para a la compra."))}},
        {"desactivo sin reemplazos",
         TFFactArticulos,
         kFacturaA,
         kCorralon,
         {},
         false,
         {kAmoladoraNueva},
         "AMO-OLD",
         0,
         0,
         "",
         {Info(desactivo)}},
        {"desactivo sin elegir reemplazo",
         TFFactArticulos,
         kFacturaA,
         kCorralon,
         {"UsaReemplazosDeArticulos"},
         false,
         {},
         "AMO-OLD",
         0,
         0,
         "",
         {Info(desactivo)}},
        {"desactivo con reemplazo",
         TFFactArticulos,
         kFacturaA,
         kCorralon,
         {"UsaReemplazosDeArticulos"},
         false,
         {kAmoladoraNueva},
         "AMO-OLD",
         1,
         kAmoladoraNueva,
         "AMO-115N",
         {Info(desactivo)}},
        {"reemplazo desactivo",
         TFFactArticulos,
         kFacturaA,
         kCorralon,
         {"UsaReemplazosDeArticulos"},
         false,
         {9802, kAmoladoraNueva},
         "AMO-VIEJA",
         1,
         kAmoladoraNueva,
         "AMO-115N",
         {Info(QStringLiteral("El Artículo AMO-VIEJA se encuentra desactivo.")), Info(desactivo)}},
        {"reemplazo desactivo sin elegir otro",
         TFFactArticulos,
         kFacturaA,
         kCorralon,
         {"UsaReemplazosDeArticulos"},
         false,
         {9802},
         "AMO-VIEJA",
         0,
         0,
         "",
         {Info(QStringLiteral("El Artículo AMO-VIEJA se encuentra desactivo.")), Info(desactivo)}},
        {"movimiento sin artículo",
         TFIngresoStock,
         kMovimientoStock,
         0,
         {},
         true,
         {},
         "NO-EXISTE",
         0,
         0,
         "",
         {Error(QStringLiteral("Debe ingresar Artículos existentes."))}},
        {"movimiento que admite cualquiera",
         TFIngresoStock,
         kMovimientoStock,
         0,
         {},
         false,
         {},
         "NO-EXISTE",
         1,
         0,
         "NO-EXISTE",
         {}},
        {"movimiento vacío", TFIngresoStock, kMovimientoStock, 0, {}, true, {}, "", 1, 0, "", {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Sucursal(c.sucursal);
        Editor e(c.kind, c.tipo, c.empresa);
        e.ed.SoloItemsExistentes = c.soloExistentes;
        e.servicios.elecciones = c.elecciones;
        e.Tipear(c.tipeado);
        EXPECT_EQ(e.mensajes, c.mensajes);
        // An ASSERT, because the checks below read the current line and there is none once a
        // rejected line has been removed.
        ASSERT_EQ(int(e.f.Detalles.size()), c.lineas);
        EXPECT_EQ(e.LineasGuardadas(), c.lineas);
        // The rule does not move the cursor by itself, whether the line was accepted or removed.
        EXPECT_EQ(e.g->Columna(), ColCodigoArticulo);
        if (c.lineas == 0)
            continue;
        const TRCompDetTmp& d = e.g->Linea();
        EXPECT_EQ(d.IdArticulo, c.articulo);
        EXPECT_EQ(d.CodigoArticulo, c.codigo);
        // A kept line is complete even without an article: initialised, numbered, with quantity 1,
        // already posted and with the change flag down, so leaving the column again would not
        // repeat the work.
        EXPECT_TRUE(d.Inicializo);
        EXPECT_EQ(d.NroRenglon, 1);
        EXPECT_DOUBLE_EQ(d.Cantidad, 1);
        EXPECT_FALSE(e.g->EnEdicion());
        EXPECT_FALSE(e.g->CambioDBGrid());
        const TRCompDetTmp g = e.Guardada(d.IdTmpCompDet);
        EXPECT_EQ(g.IdArticulo, c.articulo);
        // The text builder writes a quote and a backslash as it always does.
        const QString guardado =
            QString(c.codigo).replace(QLatin1Char('\''), QChar(0xB4)).replace(QLatin1Char('\\'), QLatin1Char('/'));
        // Memory and table differ here: TAL'800 stays as typed in the line but is stored with an
        // acute accent in place of the quote, and TAL\800 is stored as TAL/800.
        EXPECT_EQ(g.CodigoArticulo, guardado);
    }
}

// Checks the price of a new line and the total in the header, then what a second pass over the
// code column may and may not overwrite.
TEST_F(FactColExit, UnArticuloDeVentaSePrecioYSumaAlComprobante)
{
    Editor e(TFFactArticulos, kFacturaA, kCorralon);
    e.Tipear(QStringLiteral("TAL-800"));
    const TRCompDetTmp& d = e.g->Linea();
    EXPECT_EQ(d.Descripcion, QStringLiteral("Taladro percutor 800 W"));
    EXPECT_DOUBLE_EQ(d.PrecioBase, 100);
    EXPECT_DOUBLE_EQ(d.ImportePantallaunitario, 100);
    EXPECT_DOUBLE_EQ(d.ImportePantalla, 100);
    // The list price of 100 is shown without VAT, and the total adds 21%: 100 * 1.21 = 121. The
    // stored header is read as well, since the rule has to save the total and not just show it.
    EXPECT_DOUBLE_EQ(e.f.Cab.TotalFinal, 121);
    EXPECT_DOUBLE_EQ(
        Valor<double>(
            QStringLiteral("SELECT TotalFinal FROM Tmp_Comprobante WHERE Id_TmpComp = %1").arg(e.ed.IdCompTmp())),
        121);

    e.Cambiar(ColCantidad, [](TRCompDetTmp& l) { l.Cantidad = 3; });
    e.Cambiar(ColImportePantallaunitario, [](TRCompDetTmp& l) { l.ImportePantallaunitario = 90; });
    // 3 units at the typed price of 90 give 270, and 270 * 1.21 = 326.7. The test stops here if
    // this fails, because what follows compares against it.
    ASSERT_DOUBLE_EQ(e.f.Cab.TotalFinal, 326.7);

    // Leaving the code column again without a change keeps what was typed
    // later; typing the same code again (in another case) keeps the quantity
    // and prices the line from its list price again.
    e.g->IrAColumna(ColCodigoArticulo);
    // Called without raising the change flag, unlike Tipear and Cambiar. Pricing the line again at
    // this point would lose the 90 the user typed.
    DBGrdFactOnColExitDefault(*e.g);
    EXPECT_DOUBLE_EQ(e.g->Linea().Cantidad, 3);
    EXPECT_DOUBLE_EQ(e.g->Linea().ImportePantallaunitario, 90);
    EXPECT_DOUBLE_EQ(e.f.Cab.TotalFinal, 326.7);
    // The article is found regardless of case and the line keeps the text as typed. The price goes
    // back to 100 while the 3 units stay, so the total is 3 * 100 * 1.21 = 363.
    e.Cambiar(ColCodigoArticulo, [](TRCompDetTmp& l) { l.CodigoArticulo = QStringLiteral("tal-800"); });
    EXPECT_EQ(e.g->Linea().CodigoArticulo, QStringLiteral("tal-800"));
    EXPECT_DOUBLE_EQ(e.g->Linea().Cantidad, 3);
    EXPECT_DOUBLE_EQ(e.g->Linea().ImportePantallaunitario, 100);
    EXPECT_DOUBLE_EQ(e.f.Cab.TotalFinal, 363);
    EXPECT_TRUE(e.mensajes.empty());
}

TEST_F(FactColExit, CodigoDeBalanzaPoneLaCantidadYVuelveAlCodigo)
{
    struct Caso {
        const char* nombre;
        QStringList sucursal;
        // Where the cursor stands after the next cell move. In the first case it is back on the
        // code, ready for the next label; in the second it simply goes on to the quantity.
        int columnaTrasTab;
    };
    const Caso casos[] = {
        {"vuelve al código", {"UsaCodigosCompuestosEnArticulos"}, ColCodigoArticulo},
        {"sólo el campo código", {"UsaCodigosCompuestosEnArticulos", "UsarSoloCampoCodigoAlFacturar"}, ColCantidad},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Sucursal(c.sucursal);
        Editor e(TFNPedidoArticulos, kNotaPedido, kCorralon);
        // Hiding the other columns makes the quantity the next cell after the code, so the
        // expected column does not depend on the grid's default layout.
        e.g->Visible.fill(false);
        for (int col : {ColCodigoArticulo, ColCantidad, ColDescripcion, ColImportePantallaunitario})
            e.g->Visible[size_t(col)] = true;
        // A line already there with nothing pending.
        e.Tipear(QStringLiteral("TAL-800"));
        // Written straight to the table, so the grid has to be refreshed to see it. Once the scale
        // line is in, this earlier line has Pendiente raised from 0 to its quantity of 3, both in
        // memory and stored.
        Conexion().exec(QStringLiteral("UPDATE Tmp_ComprobanteDetalle SET Cantidad = 3, Pendiente = 0 "
                                       "WHERE Id_TmpComp = %1")
                            .arg(e.ed.IdCompTmp()));
        e.g->Refrescar();

        // The counter scale's label: "2", the code in 5 digits, 1.25 kg, unit 1.
        e.Tipear(QStringLiteral("204521001251"));
        // The label splits into 2, 04521, 00125 and 1. The code loses its leading zero and becomes
        // 4521, and 00125 is read as hundredths, 1.25. The amount of 12.5 follows from a unit
        // price of 10.
        ASSERT_EQ(e.f.Detalles.size(), 2u);
        const TRCompDetTmp& d = e.g->Linea();
        EXPECT_EQ(d.IdArticulo, kQueso);
        EXPECT_EQ(d.CodigoArticulo, QStringLiteral("4521"));
        EXPECT_DOUBLE_EQ(d.Cantidad, 1.25);
        EXPECT_DOUBLE_EQ(d.CantidadOriginal, 1.25);
        EXPECT_DOUBLE_EQ(d.ImportePantalla, 12.5);
        EXPECT_EQ(d.NroRenglon, 2);
        EXPECT_DOUBLE_EQ(e.f.Detalles[0].Pendiente, 3);
        EXPECT_DOUBLE_EQ(e.Guardada(e.f.Detalles[0].IdTmpCompDet).Pendiente, 3);
        EXPECT_DOUBLE_EQ(e.Guardada(d.IdTmpCompDet).Cantidad, 1.25);
        EXPECT_TRUE(e.mensajes.empty());
        // The grid moves on from the code cell; the rules bring it back.
        EXPECT_EQ(e.g->CeldaAnteriorPendiente(), c.columnaTrasTab == ColCodigoArticulo);
        e.g->SiguienteCelda();
        EXPECT_EQ(e.g->Columna(), c.columnaTrasTab);
        // Index 1 is the second line: the move changes the column and must not leave the scale
        // line.
        EXPECT_EQ(e.g->f.Actual, 1);
    }
}

// Covers the three corrections a typed quantity can get (the cap of the source voucher, the count
// of packages and the rounding to full ones) and checks that amount, total and stored line follow
// the corrected figure, not the typed one.
TEST_F(FactColExit, CantidadTipeada)
{
    struct Caso {
        const char* nombre;
        QStringList sucursal;
        // When false the quantity is held to CantidadOriginal: 12 typed over an original of 10
        // becomes 10, with no message, while 7 stays 7.
        bool puedeSuperar;
        bool usaPaquetes;
        // A value other than 0 marks the voucher as one being edited, and the rule then sets
        // SoloAPedido on the line.
        qint32 idCompEdit;
        double tipeada;
        double cantidad;
        // The drill comes 12 to a package. With rounding, 13 units go up to 2 packages and the
        // quantity becomes 24; without it the 13 stay and 1 full package is counted. An exact 24
        // is left alone.
        double paquetes;
        bool soloAPedido;
    };
    const Caso casos[] = {
        {"libre", {}, true, false, 0, 12, 12, 0, false},
        {"no supera el origen", {}, false, false, 0, 12, 10, 0, false},
        {"debajo del origen", {}, false, false, 0, 7, 7, 0, false},
        {"paquetes redondeados", {"RedondeaCantidadXPaquetes"}, true, true, 0, 13, 24, 2, false},
        {"paquetes sin redondeo", {}, true, true, 0, 13, 13, 1, false},
        {"paquetes justos", {"RedondeaCantidadXPaquetes"}, true, true, 0, 24, 24, 2, false},
        {"comprobante editado", {}, true, false, 9999, 2, 2, 0, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Sucursal(c.sucursal);
        Editor e(TFFactArticulos, kFacturaA, kCorralon);
        e.ed.UsaPaquetes = c.usaPaquetes;
        e.ed.IdCompEdit = c.idCompEdit;
        e.Tipear(QStringLiteral("TAL-800"));
        // As a line copied from a source voucher of 10.
        e.g->Editar();
        // Set after the code was typed, since the code rule fills in the line itself, and posted
        // so that the quantity rule starts from a saved line.
        e.g->Linea().PuedeSuperarCantidad = c.puedeSuperar;
        e.g->Linea().CantidadOriginal = 10;
        e.g->Post();
        e.Cambiar(ColCantidad, [&](TRCompDetTmp& l) { l.Cantidad = c.tipeada; });
        const TRCompDetTmp& d = e.g->Linea();
        EXPECT_DOUBLE_EQ(d.Cantidad, c.cantidad);
        EXPECT_DOUBLE_EQ(d.Paquetes, c.paquetes);
        EXPECT_EQ(d.SoloAPedido, c.soloAPedido);
        EXPECT_DOUBLE_EQ(d.ImportePantalla, 100 * c.cantidad);
        EXPECT_NEAR(e.f.Cab.TotalFinal, 121 * c.cantidad, 1e-9);
        EXPECT_FALSE(e.g->CambioDBGrid());
        const TRCompDetTmp g = e.Guardada(d.IdTmpCompDet);
        EXPECT_DOUBLE_EQ(g.Cantidad, c.cantidad);
        EXPECT_DOUBLE_EQ(g.Paquetes, c.paquetes);
        EXPECT_TRUE(e.mensajes.empty());
    }
}

// The opposite direction to the quantity column: 2 packages of 12 set the quantity to 24, so the
// line comes to 2400 and the total to 2400 * 1.21 = 2904.
TEST_F(FactColExit, PaquetesTipeados)
{
    Editor e(TFFactArticulos, kFacturaA, kCorralon);
    e.ed.UsaPaquetes = true;
    e.Tipear(QStringLiteral("TAL-800"));
    e.Cambiar(ColPaquetes, [](TRCompDetTmp& l) { l.Paquetes = 2; });
    EXPECT_DOUBLE_EQ(e.g->Linea().Cantidad, 24);
    EXPECT_DOUBLE_EQ(e.g->Linea().ImportePantalla, 2400);
    EXPECT_DOUBLE_EQ(e.f.Cab.TotalFinal, 2904);
    EXPECT_FALSE(e.g->CambioDBGrid());
}

// The limit is compared with the total including VAT: one drill is 100 net and 121 in total, which
// goes over a limit of 100 but fits one of exactly 121. A limit of 0 means none, and purchases are
// not held to it.
TEST_F(FactColExit, LimiteDeFacturacion)
{
    struct Caso {
        const char* nombre;
        int kind;
        quint8 tipo;
        qint64 empresa;
        double limite;
        int columna; // the column changed after the code; -1 none
        double valor;
        // Going over does not end the same way in each column. A code or a quantity that breaks
        // the limit removes the line, while a unit price of 200, with a total of 242 against 150,
        // gives the message and keeps the line.
        int lineas;
        bool avisa;
    };
    const Caso casos[] = {
        {"presupuesto sobre el límite", TFPresupuestoArticulos, kPresupuesto, kCorralon, 100, -1, 0, 0, true},
        {"presupuesto dentro del límite", TFPresupuestoArticulos, kPresupuesto, kCorralon, 121, -1, 0, 1, false},
        {"compra nunca", TFFCompraArticulos, kFacturaCompraA, kHerramientas, 10, -1, 0, 1, false},
        {"sin límite", TFFactArticulos, kFacturaA, kCorralon, 0, ColCantidad, 50, 1, false},
        {"cantidad que lo supera", TFFactArticulos, kFacturaA, kCorralon, 150, ColCantidad, 2, 0, true},
        {"precio que lo supera", TFFactArticulos, kFacturaA, kCorralon, 150, ColImportePantallaunitario, 200, 1, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Editor e(c.kind, c.tipo, c.empresa);
        // When the case is about a later column, the code is typed with no limit and the limit is
        // set afterwards. This way the message can come only from the column under test.
        e.ed.ValorLmtMax = c.columna < 0 ? c.limite : 0;
        e.Tipear(QStringLiteral("TAL-800"));
        if (c.columna >= 0) {
            e.ed.ValorLmtMax = c.limite;
            e.Cambiar(c.columna, [&](TRCompDetTmp& l) {
                if (c.columna == ColCantidad)
                    l.Cantidad = c.valor;
                else
                    l.ImportePantallaunitario = c.valor;
            });
        }
        EXPECT_EQ(int(e.f.Detalles.size()), c.lineas);
        EXPECT_EQ(e.LineasGuardadas(), c.lineas);
        std::vector<TMensajePantalla> esperados;
        // The cases that warn use limits of 100 or 150, and the text is chosen between those two.
        // A warning case with another limit needs its own figure here.
        if (c.avisa)
            esperados.push_back(Info(QStringLiteral("Ha superador el límite(") +
                                     (c.limite == 100 ? QStringLiteral("100,00") : QStringLiteral("150,00")) +
                                     QStringLiteral(") de facturación.")));
        EXPECT_EQ(e.mensajes, esperados);
        if (c.lineas == 0) {
            // Removing the line has to recalculate the header too; a total left at 121 or 242
            // would belong to a line that no longer exists.
            EXPECT_DOUBLE_EQ(e.f.Cab.TotalFinal, 0);
        }
    }
}

// Directive 9851 moves the line to another price list once the quantity is large enough: 4 units
// stay on price 2 at 100, while 6 go to price 3 at 80. TipoPrecioOriginal keeps the 2 the line
// started with.
TEST_F(FactColExit, DirectivaDeTipoDePrecio)
{
    struct Caso {
        const char* nombre;
        quint8 condIva;
        double cantidad;
        quint8 tipoPrecio;
        double precioBase;
        // The unit price as shown. With VAT condition 1 it includes the tax, 80 * 1.21 = 96.8, and
        // 6 units show 580.8; with condition 2 they show 480. The voucher total is 580.8 in both.
        double unitarioSD;
    };
    const Caso casos[] = {
        {"debajo del umbral", 2, 4, 2, 100, 100},
        {"sobre el umbral", 2, 6, 3, 80, 80},
        {"sobre el umbral, con IVA", 1, 6, 3, 80, 96.8},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Editor e(TFFactArticulos, kFacturaA, kCorralon, c.condIva);
        Conexion().exec(QStringLiteral("UPDATE DirectivasDeVentas SET Activa = 1 WHERE Id_Directiva = 9851"));
        e.Tipear(QStringLiteral("TAL-800"));
        e.Cambiar(ColCantidad, [&](TRCompDetTmp& l) { l.Cantidad = c.cantidad; });
        const TRCompDetTmp& d = e.g->Linea();
        EXPECT_EQ(d.TipoPrecio, c.tipoPrecio);
        EXPECT_EQ(d.TipoPrecioOriginal, 2);
        EXPECT_DOUBLE_EQ(d.PrecioBase, c.precioBase);
        EXPECT_NEAR(d.ImportePantallaunitarioSD, c.unitarioSD, 1e-9);
        EXPECT_NEAR(d.ImportePantalla, c.unitarioSD * c.cantidad, 1e-9);
        EXPECT_NEAR(e.f.Cab.TotalFinal, c.precioBase * 1.21 * c.cantidad, 1e-9);
        EXPECT_EQ(e.Guardada(d.IdTmpCompDet).TipoPrecio, c.tipoPrecio);
        Conexion().exec(QStringLiteral("UPDATE DirectivasDeVentas SET Activa = 0 WHERE Id_Directiva = 9851"));
    }
}

// Calls the stock check directly, with ChkStCritico off since SetUp. It still reports critical
// stock, so that switch matters to the column rule and not to this function.
TEST_F(FactColExit, StockDeOtrosEditoresYStockCritico)
{
    // Gives the test an ini file of its own to write EsCorvak in; it is set up before the first
    // read and let go at the end.
    TempProgramFolder programa;
    InicIni();
    const auto otro = OtroEditorConTres();
    Editor e(TFFactArticulos, kFacturaA, kCorralon);
    // This editor's own stored line does not reserve anything.
    e.Tipear(QStringLiteral("TAL-800"));
    struct Caso {
        const char* nombre;
        qint32 deposito;
        double cantidad;
        bool puede;
        std::vector<TMensajePantalla> mensajes;
        const char* esCorvak = "NO"; // SI: the stock of every deposit counts
    };
    // Deposit 1 has the 10 drills with none reserved: taking 8 leaves 2 and gives the critical
    // notice but is allowed, taking 7 leaves 3 without notice, and 11 is refused. Deposit 2 has no
    // stock and the 3 reserved. Over all deposits, taking 7 leaves 0 and still gives no critical
    // notice. With SI, deposit 2 is judged by the stock of all of them, so 7 passes.
    const Caso casos[] = {
        {"todos los depósitos", 0, 8, false, {Error(kSinStock)}},
        {"todos, justo", 0, 7, true, {}},
        {"depósito 1, crítico",
         1,
         8,
         true,
         {Info(QStringLiteral("Artículo (TAL-800) en Stock Crítico en Deposito : 2,00"))}},
        {"depósito 1, holgado", 1, 7, true, {}},
        {"depósito 1, corto",
         1,
         11,
         false,
         {Error(QStringLiteral("Artículo (TAL-800) no posee Stock suficiente\r"
                               "  Stock actual  en Deposito : 10,00\r  Stock reservado : 0,00"))}},
        {"depósito 2, vacío",
         2,
         7,
         false,
         {Error(QStringLiteral("Artículo (TAL-800) no posee Stock suficiente\r"
                               "  Stock actual  en Deposito : 0,00\r  Stock reservado : 3,00"))}},
        {"depósito 2, stock de todos", 2, 7, true, {}, "SI"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // One Editor serves all the cases, so the messages of the case before have to go first.
        e.mensajes.clear();
        IniFile(NombreINI()).WriteString(SeccionIniSistema(), QStringLiteral("EsCorvak"), QLatin1String(c.esCorvak));
        EXPECT_EQ(ChkStockArt(*e.g, kTaladro, c.deposito, c.cantidad), c.puede);
        EXPECT_EQ(e.mensajes, c.mensajes);
    }
    LiberarIni();
}

// Asking for 8 drills when 7 are free can end in three ways: the line is removed, it is kept
// because of the permission, or it is turned into the chosen replacement. The message is shown in
// each of them.
TEST_F(FactColExit, SinStockLaLineaSeBorraSalvoPermisoOReemplazo)
{
    struct Caso {
        const char* nombre;
        bool permiso;
        bool reemplazos;
        QList<qint32> elecciones;
        // In the loop the 8 are checked as soon as the code is entered, without touching the
        // quantity column. With the permission the line remains with quantity 1, not 8.
        bool bucle;       // the editor's loop inserts 8 at once
        quint16 deposito; // where the stock leaves from (0: all)
        int lineas;
        qint64 articulo;
        // A replacement starts as a new line would, with quantity 1; the 8 asked of the drill are
        // not carried over. This holds with the permission too, so a chosen replacement wins over
        // keeping the short line.
        double cantidad;
    };
    const Caso casos[] = {
        {"sin permiso", false, false, {}, false, 0, 0, 0, 0},
        {"con permiso", true, false, {}, false, 0, 1, kTaladro, 8},
        {"sin permiso, sin elegir reemplazo", false, true, {}, false, 0, 0, 0, 0},
        {"sin permiso, con reemplazo", false, true, {kAmoladoraNueva}, false, 0, 1, kAmoladoraNueva, 1},
        {"con permiso, con reemplazo", true, true, {kAmoladoraNueva}, false, 0, 1, kAmoladoraNueva, 1},
        {"bucle sin permiso", false, false, {}, true, 0, 0, 0, 0},
        {"bucle con permiso", true, false, {}, true, 0, 1, kTaladro, 1},
        {"depósito 1: stock crítico", false, true, {}, false, 1, 1, kTaladro, 8},
    };
    const auto otro = OtroEditorConTres();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        QStringList sucursal{QStringLiteral("ChkStCritico")};
        if (c.reemplazos)
            sucursal << QStringLiteral("UsaReemplazosDeArticulos");
        // The order keeps the cases apart: the switches are set and the module reconnected, then
        // the permission and the lines left by the previous case are deleted, and only then is the
        // permission granted if this case has it.
        Sucursal(sucursal);
        Conexion().exec(QStringLiteral("DELETE FROM UsuariosPermisos WHERE Id_Permiso = 28"));
        LimpiarLineas(otro->IdCompTmp());
        if (c.permiso)
            PermisoSinStock();
        Editor e(TFFactArticulos, kFacturaA, kCorralon);
        e.ed.IdDepositoOUT = c.deposito;
        e.servicios.elecciones = c.elecciones;
        if (c.bucle) {
            e.ed.EstaUsandoArtsByLoop = true;
            e.ed.CantidadTmpByLoop = 8;
            e.Tipear(QStringLiteral("TAL-800"));
        } else {
            e.Tipear(QStringLiteral("TAL-800"));
            e.Cambiar(ColCantidad, [](TRCompDetTmp& l) { l.Cantidad = 8; });
        }
        // With deposit 1 none of the stock is reserved, so 8 leaves 2: a notice and not a
        // shortage. The line stays with its 8 and no replacement is offered.
        const bool falta = c.deposito == 0;
        EXPECT_EQ(e.mensajes,
                  std::vector<TMensajePantalla>{falta ? Error(kSinStock)
                                                      : Info(QStringLiteral("Artículo (TAL-800) en Stock Crítico "
                                                                            "en Deposito : 2,00"))});
        // The window opens once, for the drill, when there is a shortage and the branch uses
        // replacements. Having the permission does not skip the question.
        EXPECT_EQ(e.servicios.preguntados, c.reemplazos && falta ? QList<qint32>{kTaladro} : QList<qint32>{});
        ASSERT_EQ(int(e.f.Detalles.size()), c.lineas);
        EXPECT_EQ(e.LineasGuardadas(), c.lineas);
        if (c.lineas == 0) {
            EXPECT_DOUBLE_EQ(e.f.Cab.TotalFinal, 0);
            continue;
        }
        const TRCompDetTmp& d = e.g->Linea();
        EXPECT_EQ(d.IdArticulo, c.articulo);
        EXPECT_DOUBLE_EQ(d.Cantidad, c.cantidad);
        EXPECT_EQ(e.Guardada(d.IdTmpCompDet).IdArticulo, c.articulo);
        EXPECT_NEAR(e.f.Cab.TotalFinal, d.ImportePantalla * 1.21, 1e-9);
    }
}

// A lot is asked for when the article uses lots, the editor works with them and the line has none
// yet. The article's mark is shared by the suite, so it is taken off again at the end.
TEST_F(FactColExit, LaColumnaCantidadPideElLoteQueFalta)
{
    Conexion().exec(QStringLiteral("UPDATE Articulos SET UsaLotes = 1 WHERE Id_Articulo = 9801"));
    Editor e(TFFactArticulos, kFacturaA, kCorralon);
    e.ed.ActArticulosUsaLotesSerie = true;
    e.Tipear(QStringLiteral("TAL-800"));
    e.Cambiar(ColCantidad, [](TRCompDetTmp& l) { l.Cantidad = 2; });
    const qint64 id = e.g->Linea().IdTmpCompDet;
    // Exactly one request after both the code and the quantity were left, so the code column did
    // not ask.
    EXPECT_EQ(e.servicios.lotes, QList<qint64>{id});
    Conexion().exec(QStringLiteral("INSERT INTO TMP_CompDetalleLotes (Id_TmpComp, Id_TmpCompDet, Id_Articulo, Lote) "
                                   "VALUES (%1, %2, 9801, 'L-2612-A')")
                        .arg(e.ed.IdCompTmp())
                        .arg(id));
    // The list is still the same single id: one stored lot row is enough to stop the question,
    // even though the quantity has changed since.
    e.Cambiar(ColCantidad, [](TRCompDetTmp& l) { l.Cantidad = 3; });
    EXPECT_EQ(e.servicios.lotes, QList<qint64>{id});
    Conexion().exec(QStringLiteral("UPDATE Articulos SET UsaLotes = 0 WHERE Id_Articulo = 9801"));
}

// Two directives that look at the quantity: 9853 gives a discount from a certain amount on, and
// 9852 sets a top that removes the line when it is passed.
TEST_F(FactColExit, DirectivasDeCantidad)
{
    struct Caso {
        const char* nombre;
        int directiva;
        double cantidad;
        int lineas;
        double descuento;
        // The line is stamped with 9853 even at 10 units, where the discount is still 0, so this
        // id alone does not mean that a discount was given. The top of 9852 leaves no id on a line
        // that fits.
        qint64 idDirectiva;
        // The price after the discount: 100 less 5% is 95.
        double unitario;
        int mensajes;
    };
    const Caso casos[] = {
        {"descuento sobre la docena", 9853, 12, 1, 5, 9853, 95, 0},
        {"descuento, debajo", 9853, 10, 1, 0, 9853, 100, 0},
        {"tope superado", 9852, 12, 0, 0, 0, 0, 1},
        {"dentro del tope", 9852, 4, 1, 0, 0, 100, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Conexion().exec(
            QStringLiteral("UPDATE DirectivasDeVentas SET Activa = 1 WHERE Id_Directiva = %1").arg(c.directiva));
        Editor e(TFFactArticulos, kFacturaA, kCorralon);
        e.Tipear(QStringLiteral("TAL-800"));
        e.Cambiar(ColCantidad, [&](TRCompDetTmp& l) { l.Cantidad = c.cantidad; });
        // Switched off before the checks, so that an ASSERT that ends the test cannot leave it
        // active.
        Conexion().exec(
            QStringLiteral("UPDATE DirectivasDeVentas SET Activa = 0 WHERE Id_Directiva = %1").arg(c.directiva));
        EXPECT_EQ(int(e.mensajes.size()), c.mensajes);
        ASSERT_EQ(int(e.f.Detalles.size()), c.lineas);
        EXPECT_EQ(e.LineasGuardadas(), c.lineas);
        if (c.lineas == 0)
            continue;
        const TRCompDetTmp& d = e.g->Linea();
        EXPECT_DOUBLE_EQ(d.PorcDescuento, c.descuento);
        EXPECT_DOUBLE_EQ(d.ImportePantallaunitario, c.unitario);
        EXPECT_EQ(d.IdDirectivaVenta, c.idDirectiva);
        const TRCompDetTmp g = e.Guardada(d.IdTmpCompDet);
        EXPECT_EQ(g.IdDirectivaVenta, c.idDirectiva);
        EXPECT_DOUBLE_EQ(g.PorcDescuento, c.descuento);
    }
}

// Goes through the remaining columns on one line, each step starting from the figures the previous
// one left, so the order of the blocks cannot be changed without redoing the numbers.
TEST_F(FactColExit, PiezasImporteYDescripcion)
{
    Editor e(TFFactArticulos, kFacturaA, kCorralon);
    e.Tipear(QStringLiteral("TAL-800"));
    // Makes the pieces multiply the quantity: 1 unit by 2 pieces gives CantTotal 2, an amount of
    // 200 and a total of 242.
    e.f.Cab.MultPiezas = true;
    e.Cambiar(ColPiezas, [](TRCompDetTmp& l) { l.Piezas = 2; });
    EXPECT_DOUBLE_EQ(e.g->Linea().CantTotal, 2);
    EXPECT_DOUBLE_EQ(e.g->Linea().ImportePantalla, 200);
    EXPECT_DOUBLE_EQ(e.f.Cab.TotalFinal, 242);
    EXPECT_FALSE(e.g->CambioDBGrid());

    e.Cambiar(ColDescripcion, [](TRCompDetTmp& l) { l.Descripcion = QStringLiteral("Taladro con maletín"); });
    // A description changes no figure, but the flag still has to come down, or the next column
    // left would be treated as changed.
    EXPECT_FALSE(e.g->CambioDBGrid());
    EXPECT_DOUBLE_EQ(e.f.Cab.TotalFinal, 242);

    // The line amount typed in the last column gives the unit price.
    e.Cambiar(ColImportePantalla, [](TRCompDetTmp& l) { l.ImportePantalla = 250; });
    // The amount is divided by CantTotal and not by the quantity of 1: 250 / 2 = 125. The total
    // follows as 250 * 1.21 = 302.5.
    EXPECT_DOUBLE_EQ(e.g->Linea().ImportePantallaunitario, 125);
    EXPECT_DOUBLE_EQ(e.f.Cab.TotalFinal, 302.5);
    EXPECT_FALSE(e.g->CambioDBGrid());
    EXPECT_DOUBLE_EQ(e.Guardada(e.g->Linea().IdTmpCompDet).ImportePantalla, 250);

    // A discount that no longer matches the unit price is dropped when the
    // quantity column is left.
    e.g->Editar();
    e.g->Linea().YaTieneDescuento = true;
    e.g->Linea().ImportePantallaunitario = 112.5;
    e.g->Post();
    e.g->IrAColumna(ColCantidad);
    // The flag is lowered on purpose: this clean-up has to happen on leaving the column even when
    // nothing was typed in it, and its result has to reach the stored line.
    e.g->SetCambioDBGrid(false);
    DBGrdFactOnColExitDefault(*e.g);
    EXPECT_FALSE(e.g->Linea().YaTieneDescuento);
    EXPECT_FALSE(e.Guardada(e.g->Linea().IdTmpCompDet).YaTieneDescuento);
    EXPECT_TRUE(e.mensajes.empty());
}
