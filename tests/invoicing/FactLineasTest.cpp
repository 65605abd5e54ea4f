// The operations on the lines of the voucher being edited: the line
// discount, the general and fixed surcharges, whether the voucher moves
// stock, the lot check, the grouping of equal articles, the division of the
// quantities and the article search, on the real server over the editor's
// work rows.
#include "articles/Articulos.h"
#include "articles/TArticulos.h"
#include "core/data/Consulta.h"
#include "core/data/DataModule.h"
#include "core/data/FallasInyectadas.h"
#include "core/data/Permisos.h"
#include "core/data/UsuarioActivo.h"
#include "core/data/Usuarios.h"
#include "core/seam/DbError.h"
#include "core/text/Conjuntos.h"
#include "invoicing/FactCalculo.h"
#include "invoicing/FactLineas.h"
#include "invoicing/FactTmpDatos.h"
#include "support/QStringPrint.h"
#include "support/TestDb.h"
#include "vouchers/Comprobantes.h"
#include "invoicing/FilasConsulta.h"

#include <gtest/gtest.h>

#include <QSqlQuery>
#include <QSqlRecord>

#include <memory>

using namespace trv;
using namespace trv::test;

namespace {

// Voucher type codes, stored in the header's Tipo and repeated in each line's Tipo. They are
// separate from the editor kind (the TFF... constants) given to Factura: the kind and the type are
// passed independently, and a case has to choose a pair that belongs together.
constexpr quint8 kFacturaA = 12;
constexpr quint8 kFacturaCompraA = 26;
constexpr quint8 kPedido = 6;
constexpr quint8 kPresupuesto = 22;
constexpr quint8 kRemito = 25;

// Ids of articles in the suite's seed script. The cases of BusquedaDeArticulos write 9801 and 9804
// as plain numbers, so renumbering a seeded article means changing the seed, these constants and
// those cases together.
constexpr qint64 kTornillo = 9801; // TOR-10, keeps stock
constexpr qint64 kPintura = 9802;  // PIN-OF, on offer
constexpr qint64 kSemilla = 9803;  // SEM-LT, sold by lots
constexpr qint64 kServicio = 9804; // SER-INS, keeps no stock
constexpr qint64 kSellador = 9805; // SEL-SIL, a directive denies its discounts

// Vouchers already in the seed, used only as the origin (IdCompOri) of the voucher being edited in
// the stock cases. Their ids must match the seed too.
constexpr qint32 kFacturaOrigen = 9861;
constexpr qint32 kPresupuestoOrigen = 9862;
constexpr qint32 kPedidoOrigen = 9863;
constexpr qint32 kOrdenCompraOrigen = 9864;
constexpr qint32 kRemitoOrigen = 9865;

// One line to seed: its article (0: a text line), code, quantity and unit
// price before discount.
struct Lin {
    qint64 art;
    const char* codigo;
    double cantidad;
    double precio;
    double porcDescuento = 0;
};

// An editor with its work voucher and the grid over it, whose questions
// answer what the test scripts and keep what they were told.
class Factura {
public:
    // Builds a voucher ready for the operation under test: create the work voucher, load it into
    // f, fill the header and lines in memory, put the grid over them, price each line, total the
    // voucher and post it to the work tables. The question hooks go in last, so avisos and pedidos
    // hold nothing from the seeding and a test can compare them whole.
    Factura(int kind, quint8 tipo, const std::vector<Lin>& lineas, quint8 condIva = 2) : ed(kind)
    {
        ed.InsertNuevoTMP();
        EXPECT_TRUE(CargarComprobanteTmp(ed.IdCompTmp(), f));
        f.Cab.Tipo = tipo;
        f.Cab.CodCondIVA = condIva;
        f.Cab.DivisaComprobante = 'P';
        f.Cab.CotizacionDivisaComprobante = 1;
        f.Cab.IdPtoVta = 2;
        for (const Lin& l : lineas) {
            TRCompDetTmp d;
            d.IdTmpComp = ed.IdCompTmp();
            d.Tipo = tipo;
            // Taken before the push, so the first line gets 0 + 1 = 1 and the numbers run without
            // gaps.
            d.NroRenglon = quint16(f.Detalles.size() + 1);
            d.IdArticulo = l.art;
            d.CodigoArticulo = QString::fromUtf8(l.codigo);
            d.CodigoArticuloAnterior = d.CodigoArticulo;
            d.Descripcion =
                l.art == 0 ? QStringLiteral("Flete a obra")
                           : Valor<QString>(
                                 QStringLiteral("SELECT Descripcion FROM Articulos WHERE Id_Articulo = %1").arg(l.art));
            d.Inicializo = true;
            d.Cantidad = l.cantidad;
            d.CantidadOriginal = l.cantidad;
            // Both unit prices start at the undiscounted one; the CalcularDetalle pass below is
            // what brings porcDescuento in. A price of 10 with 10 % ends as a unit price of 9,
            // which DividirLasCantidades relies on.
            d.ImportePantallaunitario = l.precio;
            d.ImportePantallaunitarioSD = l.precio;
            d.PrecioBase = l.precio;
            d.PorcDescuento = l.porcDescuento;
            d.IdTasaIva = 5;
            d.PorcAlicuotaIVA = 21;
            d.PorcGravadoIVA = 100;
            d.DivisaArticulo = 'P';
            d.CotizacionDivisa = 1;
            d.UsaLotesSeries = l.art == kSemilla;
            // Set on every line, the service and the text line included, so that
            // SiElComprobanteMueveStock can tell a line that was switched off from one that was
            // left alone.
            d.AfectaStock = true;
            f.Detalles.push_back(d);
        }
        g = std::make_unique<TGrdFact>(ed, f);
        for (size_t i = 0; i < f.Detalles.size(); ++i) {
            // CalcularDetalle works on the line Actual points at, so the index has to move before
            // each call. After the loop it goes back to 0, and every test starts on the first
            // line.
            f.Actual = int(i);
            CalcularDetalle(&f, f.Detalles[i].ImportePantallaunitarioSD, f.Estado.MuestraFacturaConIVA,
                            f.Estado.MuestraFacturaConIVA);
        }
        f.Actual = 0;
        g->CalcularComprobante();
        g->Post();
        // Messages are kept in order with their kind in front, "E: " for an error and "I: " for
        // anything else, so an expected text also fixes how the message was shown. The hooks
        // capture this, so a Factura must stay at the address where it was built.
        g->Preguntas.Pantalla.Avisar = [this](const TMensajePantalla& m) {
            avisos << (m.Tipo == MsgKind::Error ? QStringLiteral("E: ") : QStringLiteral("I: ")) + m.Texto;
        };
        // Keeps the title, the value offered and the decimals, as in "% Descuento [0, 2]", and
        // answers with numero. The title goes in first, so one holding a percent sign followed by
        // a digit would be taken for a place marker by the next arg.
        g->Preguntas.PedirNumero = [this](const QString& t, double v, quint8 dec) -> std::optional<double> {
            pedidos << QStringLiteral("%1 [%2, %3]").arg(t).arg(v).arg(dec);
            return numero;
        };
        // The same for a text box, whose last figure is the greatest length: "Descuento Compuesto
        // [, 20]" is a box that opened empty and takes 20 characters.
        g->Preguntas.PedirTexto = [this](const QString& t, const QString& v, int largo) -> std::optional<QString> {
            pedidos << QStringLiteral("%1 [%2, %3]").arg(t, v).arg(largo);
            return texto;
        };
    }

    QString Id() const { return QString::number(ed.IdCompTmp()); }
    // The work lines as stored: the columns asked, in the order entered.
    QString Lineas(const QString& columnas) const
    {
        // Reads the table and not f, so it proves what was stored. Columns come joined by "|" and
        // rows by "; ". There is no filter on Estado, so deleted rows (22) show up as well, and
        // the order follows the row id: a line inserted by the grouping comes after the older
        // ones.
        return Filas(QStringLiteral("SELECT %1 FROM Tmp_ComprobanteDetalle WHERE Id_TmpComp = %2 "
                                    "ORDER BY Id_TmpCompDet")
                         .arg(columnas, Id()));
    }
    QString Cabecera(const QString& columnas) const
    {
        return Filas(QStringLiteral("SELECT %1 FROM Tmp_Comprobante WHERE Id_TmpComp = %2").arg(columnas, Id()));
    }

    // The order of these three members matters: the grid works over ed and f, so it is declared
    // after them and destroyed before them.
    TEditorFacturador ed;
    TComprobanteTmp f;
    std::unique_ptr<TGrdFact> g;
    QStringList avisos;
    QStringList pedidos;
    // The scripted answers. They stay in force until changed, so every box opened gets the same
    // one; an empty optional stands for a box the user cancelled.
    std::optional<double> numero;
    std::optional<QString> texto;
};

// One seeded company serves the whole suite, while each test opens and releases its own
// connection. Work rows left by one test are still there for the next, which is why the queries on
// them go by voucher or line id, and a changed branch switch has to be put back.
class FactLineas : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        schema = new QString(FreshCompany(QStringLiteral("factlineas"), true,
                                          {QStringLiteral("tests/invoicing/seeds/fact-lineas.sql")}));
    }
    static void TearDownTestSuite()
    {
        delete schema;
        schema = nullptr;
    }
    void SetUp() override { Conectar(1); }
    void TearDown() override
    {
        // The hook may hold a lambda over locals of the test that has just ended, so it is dropped
        // before anything else can run the column rules. Pending faults go next, so they cannot
        // hit the lock check, and that check fails any test that leaves a table locked.
        SetReglasSalidaColumnaFactLineas(nullptr);
        QuitarFallasInyectadas();
        EXPECT_TRUE(SinTablasBloqueadas(*schema));
        LiberarDataModule();
    }
    static void Conectar(qint32 usuario)
    {
        ConnectModule(*schema, 1, 1);
        Usuario(usuario);
        DefinirComprobantesAUtilizar(0);
    }
    // Empties the global active user before loading the other one, so nothing of the previous user
    // is carried over. The change outlasts the case that made it, so a loop that mixes users has
    // to set one on every turn.
    static void Usuario(qint32 usuario)
    {
        VaciarRUsuarios(UsuarioActivo);
        SetUsuarioActivoById(usuario);
    }
    // A branch switch, in force from a new connection on.
    static void OpcionSucursal(const char* campo, bool valor)
    {
        Conexion().exec(QStringLiteral("UPDATE Sucursales SET %1 = %2 WHERE Id_Sucursal = 1")
                            .arg(QLatin1String(campo))
                            .arg(valor ? 1 : 0));
        // The branch row is read through the connection's MyTSucursales, so the update alone would
        // not be seen. Reconnecting always leaves user 1 active, and it replaces the module, so
        // call this with no Factura alive.
        LiberarDataModule();
        Conectar(1);
    }
    static QString* schema;
};
QString* FactLineas::schema = nullptr;

} // namespace

// ---------------------------------------------------------------------------
// Line discount.

TEST_F(FactLineas, DescuentoDeLinea)
{
    struct Caso {
        const char* nombre;
        int kind;
        quint8 tipo;
        qint64 art;
        const char* codigo;
        int usuario;
        int columna;
        bool compuesto;
        bool dialogo;
        // The percentage passed straight to AplicarDescuentoItem. It counts only when dialogo is
        // false; with the box on, the answer comes from numero or texto.
        double porc;                  // asked without the box
        std::optional<double> numero; // the box's answer
        std::optional<QString> texto; // the compound box's answer
        // Expected: the line's percentage, text and unit price after it,
        // and what the user was asked and told.
        double porcFinal;
        const char* strFinal;
        double unitarioFinal;
        const char* pedido;
        const char* aviso;
    };
    // The message names the user, so it is kept out of the table: the row for user 2 has an empty
    // aviso and the loop puts this text in its place.
    const QString sinPermiso =
        QStringLiteral("I: El Usuario \"mlopez\" no posee permisos para realizar esta operación.");
    // A compound discount is applied in steps, not added up: 10+5 on 100 gives 90 and then 85.5,
    // that is 14.5 % and not 15. Each part must lie between 0 and 100 on its own, so 10+150 is
    // refused for its second part. An article on offer refuses a discount on a sale but takes one
    // on a purchase, and a cursor on the quantity column opens no box at all.
    const Caso casos[] = {
        {"porcentaje en la caja", TFFactArticulos, kFacturaA, kTornillo, "TOR-10", 1, ColImportePantalla, false, true,
         0, 10.0, std::nullopt, 10, "", 90, "% Descuento [0, 2]", ""},
        {"porcentaje sin caja", TFFactArticulos, kFacturaA, kTornillo, "TOR-10", 1, ColImportePantalla, false, false,
         15, std::nullopt, std::nullopt, 15, "", 85, "", ""},
        {"más de 100 en la caja", TFFactArticulos, kFacturaA, kTornillo, "TOR-10", 1, ColImportePantalla, false, true,
         0, 120.0, std::nullopt, 0, "", 100, "% Descuento [0, 2]",
         "E: El descuento \"120\" no se aplicó: no es un porcentaje entre 0 y 100."},
        {"caja cancelada", TFFactArticulos, kFacturaA, kTornillo, "TOR-10", 1, ColImportePantalla, false, true, 0,
         std::nullopt, std::nullopt, 0, "", 100, "% Descuento [0, 2]", ""},
        {"compuesto 10+5 en una compra", TFFCompraArticulos, kFacturaCompraA, kTornillo, "TOR-10", 1,
         ColImportePantalla, true, true, 0, std::nullopt, QStringLiteral("10+5"), 14.5, "10+5", 85.5,
         "Descuento Compuesto [, 20]", ""},
        {"compuesto con una letra", TFFCompraArticulos, kFacturaCompraA, kTornillo, "TOR-10", 1, ColImportePantalla,
         true, true, 0, std::nullopt, QStringLiteral("10+x"), 0, "", 100, "Descuento Compuesto [, 20]",
         "E: El descuento \"10+x\" no se aplicó: 'x' no es un porcentaje válido."},
        {"compuesto de más de 100", TFFCompraArticulos, kFacturaCompraA, kTornillo, "TOR-10", 1, ColImportePantalla,
         true, true, 0, std::nullopt, QStringLiteral("10+150"), 0, "", 100, "Descuento Compuesto [, 20]",
         "E: El descuento \"10+150\" no se aplicó: '150' no es un porcentaje entre 0 y 100."},
        {"cursor en la cantidad", TFFactArticulos, kFacturaA, kTornillo, "TOR-10", 1, ColCantidad, false, true, 0, 10.0,
         std::nullopt, 0, "", 100, "", ""},
        {"sin permiso 7", TFFactArticulos, kFacturaA, kTornillo, "TOR-10", 2, ColImportePantalla, false, true, 0, 10.0,
         std::nullopt, 0, "", 100, "", ""},
        {"artículo en oferta", TFFactArticulos, kFacturaA, kPintura, "PIN-OF", 1, ColImportePantalla, false, true, 0,
         10.0, std::nullopt, 0, "", 100, "", "I: Artículo(PIN-OF) en Oferta, imposible aplicar descuento alguno."},
        {"oferta en una compra", TFFCompraArticulos, kFacturaCompraA, kPintura, "PIN-OF", 1, ColImportePantalla, false,
         true, 0, 20.0, std::nullopt, 20, "", 80, "% Descuento [0, 2]", ""},
        {"movimiento interno de stock", TFEgresoStock, 11, kTornillo, "TOR-10", 1, ColCantidad, false, true, 0, 10.0,
         std::nullopt, 0, "", 100, "", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Usuario(c.usuario);
        // A second line with a discount not yet flagged: every line's flag
        // follows its percentage afterwards.
        Factura v(c.kind, c.tipo, {{c.art, c.codigo, 2, 100}, {kServicio, "SER-INS", 1, 150, 5}});
        v.ed.DescuentoCompuestoEnDetalle = c.compuesto;
        v.numero = c.numero;
        v.texto = c.texto;
        // The discount goes to the current line and depends on the current column, so both are set
        // before the call. With the same answer waiting, ColCantidad leaves the line as it was.
        v.g->IrALinea(0);
        v.g->IrAColumna(c.columna);
        AplicarDescuentoItem(*v.g, c.dialogo, c.porc);
        EXPECT_EQ(v.pedidos.join(QStringLiteral(" / ")), QString::fromUtf8(c.pedido));
        QString esperado = QString::fromUtf8(c.aviso);
        if (c.usuario == 2)
            esperado = sinPermiso;
        EXPECT_EQ(v.avisos.join(QStringLiteral(" / ")), esperado);
        // A final percentage of 0 means the discount was not applied. Applied, a 10 gives "10||1;
        // 5||1": the untouched second line is flagged too, for its own 5 %. Refused or cancelled,
        // it is "0||0; 5||0", so the flags are brought up to date only by a discount that goes
        // through.
        const bool aplicado = c.porcFinal != 0;
        EXPECT_EQ(v.Lineas(QStringLiteral("PorcDescuento, IFNULL(PorcDescuentoStr, ''), YaTieneDescuento")),
                  QStringLiteral("%1|%2|%3; 5||%4")
                      .arg(c.porcFinal)
                      .arg(QString::fromUtf8(c.strFinal))
                      .arg(aplicado ? 1 : 0)
                      .arg(aplicado ? 1 : 0));
        // Checks the price both in memory and in the table, since the operation has to leave the
        // two equal. The stock movement is left out, so the 100 in its row is not compared with
        // anything.
        if (c.kind != TFEgresoStock) {
            EXPECT_NEAR(v.f.Detalles[0].ImportePantallaunitario, c.unitarioFinal, 1e-9);
            EXPECT_NEAR(Valor<double>(QStringLiteral("SELECT ImportePantallaunitario FROM Tmp_ComprobanteDetalle "
                                                     "WHERE Id_TmpComp = %1 ORDER BY Id_TmpCompDet LIMIT 1")
                                          .arg(v.Id())),
                        c.unitarioFinal, 1e-9);
        }
        // An applied discount must already be stored, with no edit pending in the grid.
        if (aplicado) {
            EXPECT_FALSE(v.g->CambioDBGrid());
        }
    }
}

// The refusal comes before the box: the user is told and never asked. An answer of 10 is waiting
// all the same, so a box opened by mistake would show both in pedidos and in the stored
// percentage.
TEST_F(FactLineas, UnaDirectivaQueNiegaDescuentosLoDeja)
{
    Factura v(TFFactArticulos, kFacturaA, {{kSellador, "SEL-SIL", 4, 7}});
    v.numero = 10;
    v.g->IrAColumna(ColImportePantalla);
    AplicarDescuentoItem(*v.g, true, 0);
    EXPECT_TRUE(v.pedidos.isEmpty());
    ASSERT_EQ(v.avisos.size(), 1);
    EXPECT_TRUE(v.avisos[0].startsWith(QStringLiteral("I: La directiva de venta \"Selladores sin descuento\"")))
        << v.avisos[0].toStdString();
    EXPECT_EQ(v.Lineas(QStringLiteral("PorcDescuento, YaTieneDescuento")), QStringLiteral("0|0"));
}

TEST_F(FactLineas, ElDescuentoCorreLasReglasDeSalidaAntes)
{
    // The rules see the line as it was typed; the discount comes after them.
    Factura v(TFFactArticulos, kFacturaA, {{kTornillo, "TOR-10", 2, 100}});
    QStringList vistas;
    // Notes the column, the line's discount and the number of boxes opened so far. "13 0 0"
    // therefore means the rules ran in the price column, with no discount yet and before the
    // question; comparing the whole list also proves that they ran just once.
    SetReglasSalidaColumnaFactLineas([&](TGrdFact& g) {
        vistas << QStringLiteral("%1 %2 %3").arg(g.Columna()).arg(g.Linea().PorcDescuento).arg(v.pedidos.size());
    });
    v.numero = 10;
    v.g->IrAColumna(ColImportePantalla);
    AplicarDescuentoItem(*v.g, true, 0);
    EXPECT_EQ(vistas, QStringList{QStringLiteral("13 0 0")});
    EXPECT_EQ(v.Lineas(QStringLiteral("PorcDescuento")), QStringLiteral("10"));
}

// ---------------------------------------------------------------------------
// Surcharges.

TEST_F(FactLineas, RecargoGeneral)
{
    struct Caso {
        const char* nombre;
        int usuario;
        double antes;
        std::optional<double> respuesta;
        double despues;
        double unitario; // of the line of 100
        bool pregunta;
    };
    // The general surcharge only goes up: with 10 in force, an answer of 5 leaves 10 and the line
    // of 100 stays at 110. Neither that nor a cancelled box tells the user anything; only the
    // missing permission does, and then no box is opened.
    const Caso casos[] = {
        {"uno mayor", 1, 0, 10.0, 10, 110, true},     {"uno menor no cambia nada", 1, 10, 5.0, 10, 110, true},
        {"el mismo", 1, 10, 10.0, 10, 110, true},     {"caja cancelada", 1, 0, std::nullopt, 0, 100, true},
        {"sin permiso 7", 2, 0, 10.0, 0, 100, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // The earlier surcharge is set by user 1, whoever the case is about, so the starting point
        // does not hang on the permission being tested.
        Usuario(1);
        Factura v(TFFactArticulos, kFacturaA, {{kTornillo, "TOR-10", 2, 100}});
        v.g->IrAColumna(ColObservacion);
        // The starting value goes in through the operation itself, which leaves header, lines and
        // YaAplicoRecargo consistent with each other. The question it asked is then forgotten, so
        // pedidos holds only the one under test.
        if (c.antes != 0) {
            v.numero = c.antes;
            AplicarRecargoGral(*v.g);
            v.pedidos.clear();
        }
        Usuario(c.usuario);
        v.numero = c.respuesta;
        AplicarRecargoGral(*v.g);
        // The box offers the percentage in force, so after a first 10 the expected text is "%
        // Recargo General [10, 2]".
        EXPECT_EQ(v.pedidos,
                  c.pregunta ? QStringList{QStringLiteral("% Recargo General [%1, 2]").arg(c.antes)} : QStringList{});
        EXPECT_EQ(v.Cabecera(QStringLiteral("PorcRecargo")), QString::number(c.despues));
        EXPECT_DOUBLE_EQ(v.f.Cab.PorcRecargo, c.despues);
        EXPECT_NEAR(Valor<double>(QStringLiteral("SELECT ImportePantallaunitario FROM Tmp_ComprobanteDetalle "
                                                 "WHERE Id_TmpComp = %1")
                                      .arg(v.Id())),
                    c.unitario, 1e-9);
        // The mark follows the surcharge in force and not the last answer: after 10, a refused 5
        // leaves it set.
        EXPECT_EQ(v.ed.YaAplicoRecargo, c.despues != 0);
        EXPECT_EQ(v.avisos.isEmpty(), c.usuario == 1);
    }
}

// Unlike the general surcharge, the fixed one takes any new amount, lower ones and zero included,
// and needs no permission: user 2 is asked and obeyed like user 1.
TEST_F(FactLineas, RecargoFijo)
{
    struct Caso {
        const char* nombre;
        int usuario;
        std::optional<double> respuesta;
        double despues;
    };
    // From a fixed surcharge of 50.
    const Caso casos[] = {
        {"uno menor se toma", 1, 20.0, 20},
        {"uno mayor se toma", 1, 80.5, 80.5},
        {"cero lo quita", 1, 0.0, 0},
        {"el mismo no cambia nada", 1, 50.0, 50},
        {"caja cancelada", 1, std::nullopt, 50},
        {"no pide permiso", 2, 20.0, 20},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Usuario(1);
        Factura v(TFFactArticulos, kFacturaA, {{kTornillo, "TOR-10", 2, 100}});
        v.g->IrAColumna(ColObservacion);
        v.numero = 50;
        AplicarImporteRecargoFijo(*v.g);
        // The total with the 50 in it is the base for the comparison. Going from 50 to 20 must
        // move the total by exactly -30, so the amount enters as it is, with no tax or percentage
        // on top.
        const double totalCon50 = v.f.Cab.TotalFinal;
        v.pedidos.clear();
        Usuario(c.usuario);
        v.numero = c.respuesta;
        AplicarImporteRecargoFijo(*v.g);
        EXPECT_EQ(v.pedidos, QStringList{QStringLiteral("Importe Recargo Fijo [50, 2]")});
        EXPECT_EQ(v.Cabecera(QStringLiteral("ImporteRecargoFijo")), QString::number(c.despues));
        EXPECT_TRUE(v.avisos.isEmpty());
        EXPECT_NEAR(v.f.Cab.TotalFinal - totalCon50, c.despues - 50, 1e-9);
    }
}

// ---------------------------------------------------------------------------
// Whether the voucher moves stock, and lots.

TEST_F(FactLineas, SiElComprobanteMueveStock)
{
    struct Caso {
        const char* nombre;
        int kind;
        quint8 tipo;
        qint32 origen; // 0: typed directly
        bool bajaSoloConRemito;
        bool reservaStock;
        bool agrupadaDeRemitos;
        bool mueve;
    };
    // The cases come in pairs where one voucher of a chain moves the stock and the other must not,
    // or it would move twice. With the switch for delivery notes off, the invoice moves it and a
    // delivery note made from that invoice does not; with it on, the two change places. In the
    // same way, an order that reserves stock moves it, and the invoice made from that order no
    // longer does.
    const Caso casos[] = {
        {"factura de venta tipeada", TFFactArticulos, kFacturaA, 0, false, false, false, true},
        {"factura con stock solo por remitos", TFFactArticulos, kFacturaA, 0, true, false, false, false},
        {"remito tipeado", TFRemitoArticulos, kRemito, 0, false, false, false, true},
        {"remito tipeado con stock solo por remitos", TFRemitoArticulos, kRemito, 0, true, false, false, true},
        {"remito de una factura", TFRemitoArticulos, kRemito, kFacturaOrigen, false, false, false, false},
        {"remito de una factura, stock solo por remitos", TFRemitoArticulos, kRemito, kFacturaOrigen, true, false,
         false, true},
        {"presupuesto", TFPresupuestoArticulos, kPresupuesto, 0, false, false, false, false},
        {"pedido sin reserva", TFNPedidoArticulos, kPedido, 0, false, false, false, false},
        {"pedido con reserva", TFNPedidoArticulos, kPedido, 0, false, true, false, true},
        {"factura de un pedido sin reserva", TFFactArticulos, kFacturaA, kPedidoOrigen, false, false, false, true},
        {"factura de un pedido que reservó", TFFactArticulos, kFacturaA, kPedidoOrigen, false, true, false, false},
        {"factura de un presupuesto", TFFactArticulos, kFacturaA, kPresupuestoOrigen, false, false, false, true},
        {"factura de un remito", TFFactArticulos, kFacturaA, kRemitoOrigen, false, false, false, false},
        {"compra de una orden de compra", TFFCompraArticulos, kFacturaCompraA, kOrdenCompraOrigen, false, false, false,
         true},
        {"compra tipeada", TFFCompraArticulos, kFacturaCompraA, 0, false, false, false, true},
        {"factura de concepto", TFFactConcepto, kFacturaA, 0, false, false, false, false},
        {"facturación agrupada de remitos", TFFactArticulos, kFacturaA, 0, false, false, true, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Changing the switch costs a new connection, so it is done only when the value in force
        // differs from the one the case needs, and before the voucher is built.
        if (c.reservaStock != VariantABool(Conexion().MyTSucursales.value(QStringLiteral("ReservaStock"))))
            OpcionSucursal("ReservaStock", c.reservaStock);
        // A line of an article that keeps stock, one of a service that
        // does not, and a text line.
        Factura v(c.kind, c.tipo, {{kTornillo, "TOR-10", 2, 10}, {kServicio, "SER-INS", 1, 150}, {0, "", 1, 30}});
        v.ed.BajaStockSoloConRemito = c.bajaSoloConRemito;
        v.ed.EsFacturacionAgrupadaDeRemitos = c.agrupadaDeRemitos;
        // An origin of 0 means the voucher was typed directly, so the flag and the id are set from
        // the same value and cannot contradict each other.
        v.ed.ProcesandoComprobanteBase = c.origen != 0;
        v.ed.IdCompOri = c.origen;
        SetDetalleAfectanStock(*v.g);
        EXPECT_EQ(v.Cabecera(QStringLiteral("AfectoStock")), QString::number(c.mueve ? 1 : 0));
        // Moving stock, each article line follows its article and the text
        // line is left; not moving, no line moves it.
        EXPECT_EQ(v.Lineas(QStringLiteral("AfectaStock")),
                  c.mueve ? QStringLiteral("1; 0; 1") : QStringLiteral("0; 0; 0"));
        EXPECT_EQ(v.f.Cab.AfectoStock, c.mueve);
        ASSERT_EQ(v.f.Detalles.size(), 3u);
        EXPECT_EQ(v.f.Detalles[1].AfectaStock, false);
    }
    // The branch row outlives the test, so the switch is left off whatever the last case needed.
    OpcionSucursal("ReservaStock", false);
}

TEST_F(FactLineas, LotesDeLasLineas)
{
    struct Caso {
        const char* nombre;
        bool accion;
        std::vector<Lin> lineas;
        bool conLote; // the lot line has its lot
        bool ok;
    };
    // The text joins the article's code and its seeded description, with a bare carriage return
    // after the colon. Changing the description in the seed breaks this comparison.
    const QString falta =
        QStringLiteral("E: Debe establecer el Lote para el Articulo :\rSEM-LT - Semilla de alfalfa por lote");
    // The check applies only when the editor has the lots action on; without it, a lot article
    // with no lot passes. A voucher with no lines passes as well, and a line of an article not
    // sold by lots is never held back.
    const Caso casos[] = {
        {"sin la acción de lotes", false, {{kTornillo, "TOR-10", 1, 10}, {kSemilla, "SEM-LT", 2, 80}}, false, true},
        {"sin líneas", true, {}, false, true},
        {"línea de lote sin lote", true, {{kTornillo, "TOR-10", 1, 10}, {kSemilla, "SEM-LT", 2, 80}}, false, false},
        {"línea de lote con su lote", true, {{kTornillo, "TOR-10", 1, 10}, {kSemilla, "SEM-LT", 2, 80}}, true, true},
        {"sin artículos de lote", true, {{kTornillo, "TOR-10", 1, 10}}, false, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Factura v(TFFactArticulos, kFacturaA, c.lineas);
        v.ed.ActArticulosUsaLotesSerie = c.accion;
        // The lot is tied to the row id of the second line, so a case with conLote needs its lot
        // article in that position.
        if (c.conLote)
            Conexion().exec(QStringLiteral("INSERT INTO TMP_CompDetalleLotes (Id_TmpComp, Id_TmpCompDet, Id_Articulo, "
                                           "Lote) VALUES (%1, %2, %3, 'AL-2612-07')")
                                .arg(v.Id())
                                .arg(v.f.Detalles[1].IdTmpCompDet)
                                .arg(kSemilla));
        EXPECT_EQ(ChkLotes(*v.g), c.ok);
        EXPECT_EQ(v.avisos, c.ok ? QStringList{} : QStringList{falta});
    }
}

// ---------------------------------------------------------------------------
// Grouping of equal articles.

TEST_F(FactLineas, AgruparDosLineasDelMismoArticulo)
{
    // Another workstation's voucher with the same article twice.
    Factura otro(TFFactArticulos, kFacturaA, {{kTornillo, "TOR-10", 1, 10}, {kTornillo, "TOR-10", 1, 10}});
    const QString delOtro = otro.Lineas(QStringLiteral("Id_TmpCompDet, Cantidad, Estado"));
    Factura v(TFFactArticulos, kFacturaA,
              {{kTornillo, "TOR-10", 2, 10}, {kServicio, "SER-INS", 1, 150}, {kTornillo, "TOR-10", 3, 12}});
    // Takes the second row, the service line, to compare it later with the first row. The grouped
    // line is a new row with a higher id and the two old ones are gone, so the service moves from
    // second to first without changing.
    const QString servicio =
        v.Lineas(QStringLiteral("Id_TmpCompDet, Cantidad, ImportePantalla")).section(QStringLiteral("; "), 1, 1);
    // The quantity rules see the grouped line in the quantity column, as if
    // the user had just typed its quantity.
    QStringList vistas;
    // This hook stands in for the grid's own rules and reprices nothing, so the amounts checked
    // further down are the ones the grouping itself wrote.
    SetReglasSalidaColumnaFactLineas([&](TGrdFact& g) {
        const TRCompDetTmp& d = g.Linea();
        vistas << QStringLiteral("%1 %2 col %3 cambio %4 cant %5 orig %6 unit %7")
                      .arg(d.CodigoArticulo)
                      .arg(g.NroRegistro())
                      .arg(g.CampoActual())
                      .arg(g.CambioDBGrid())
                      .arg(d.Cantidad)
                      .arg(d.CantidadOriginal)
                      .arg(d.ImportePantallaunitario);
    });
    // The editor asks after appending a new line.
    v.g->Agregar();
    // Starts at -1, which is neither an article nor the 0 given back when there is nothing to
    // group, so the value read afterwards must have been written by the call.
    qint32 IdArt = -1;
    ASSERT_TRUE(AgruparArticulo(*v.g, IdArt));
    EXPECT_EQ(IdArt, kTornillo);
    EXPECT_EQ(vistas, QStringList{QStringLiteral("TOR-10 2 col cantidad cambio 1 cant 5 orig 5 unit 12")});

    // One line of 5 at the highest price; amounts summed; nothing left marked.
    EXPECT_EQ(v.Lineas(QStringLiteral("CodigoArticulo, Cantidad, CantTotal, ImportePantallaunitario, "
                                      "ImportePantallaunitarioSD, PrecioBase, ImportePantalla, CodigoArticuloAnterior, "
                                      "YaTieneDescuento, CantidadOriginal, NroRenglon, Estado"))
                  .section(QStringLiteral("; "), 1, 1),
              QStringLiteral("TOR-10|5|5|12|12|12|56|TOR-10|0|5|1|2"));
    EXPECT_EQ(v.Lineas(QStringLiteral("Id_TmpCompDet, Cantidad, ImportePantalla")).section(QStringLiteral("; "), 0, 0),
              servicio);
    EXPECT_EQ(Valor<qint64>(QStringLiteral("SELECT COUNT(*) FROM Tmp_ComprobanteDetalle WHERE Id_TmpComp = %1 "
                                           "AND Estado = 98")
                                .arg(v.Id())),
              0);
    // The grid: the two lines and a new one, the cursor on it in the code
    // column.
    ASSERT_EQ(v.f.Detalles.size(), 3u);
    EXPECT_EQ(v.g->NroRegistro(), 3);
    EXPECT_TRUE(v.g->EnEdicion());
    EXPECT_EQ(v.g->Columna(), int(ColCodigoArticulo));
    EXPECT_TRUE(DetalleVacio(v.g->Linea()));
    EXPECT_DOUBLE_EQ(v.f.Detalles[1].Cantidad, 5);
    EXPECT_DOUBLE_EQ(v.f.Detalles[1].CantidadOriginal, 5);
    // Nothing left to group here; the other voucher is as it was.
    EXPECT_FALSE(AgruparArticulo(*v.g, IdArt));
    EXPECT_EQ(IdArt, 0);
    EXPECT_EQ(otro.Lineas(QStringLiteral("Id_TmpCompDet, Cantidad, Estado")), delOtro);
}

TEST_F(FactLineas, AgruparConLasReglasDeLaGrilla)
{
    // The grid's own column-exit rules on the grouped line: the quantity
    // rules reprice it, 5 units at 12 (the summed amounts said 56), and the
    // grid goes on with a new line.
    Factura v(TFFactArticulos, kFacturaA, {{kTornillo, "TOR-10", 2, 10}, {kTornillo, "TOR-10", 3, 12}});
    qint32 IdArt = 0;
    ASSERT_TRUE(AgruparArticulo(*v.g, IdArt));
    EXPECT_EQ(v.Lineas(QStringLiteral("CodigoArticulo, Cantidad, CantidadOriginal, ImportePantallaunitarioSD, "
                                      "ImportePantalla")),
              QStringLiteral("TOR-10|5|5|12|60"));
    EXPECT_EQ(Valor<qint64>(QStringLiteral("SELECT COUNT(*) FROM Tmp_ComprobanteDetalle WHERE Id_TmpComp = %1 "
                                           "AND Estado = 98")
                                .arg(v.Id())),
              0);
    EXPECT_TRUE(v.avisos.isEmpty());
    ASSERT_EQ(v.f.Detalles.size(), 2u);
    EXPECT_EQ(v.g->NroRegistro(), 2);
    EXPECT_EQ(v.g->Columna(), int(ColCodigoArticulo));
    EXPECT_TRUE(DetalleVacio(v.g->Linea()));
}

TEST_F(FactLineas, AgruparSinRepetidosOConUnaLineaBorrada)
{
    struct Caso {
        const char* nombre;
        std::vector<Lin> lineas;
        bool borrarSegunda; // the second line stays in the work rows deleted (22)
        bool agrupa;
        const char* despues;
    };
    // Only live lines count. With the middle one of three deleted, the sum is 2 + 4 = 6 and the
    // deleted row keeps its 3 and its state 22. Text lines share article 0 and an empty code, yet
    // are never taken for equal articles.
    const Caso casos[] = {
        {"sin repetidos",
         {{kTornillo, "TOR-10", 2, 10}, {kServicio, "SER-INS", 1, 150}},
         false,
         false,
         "TOR-10|2|20; SER-INS|1|20"},
        {"el repetido está borrado",
         {{kTornillo, "TOR-10", 2, 10}, {kTornillo, "TOR-10", 3, 12}},
         true,
         false,
         "TOR-10|2|20; TOR-10|3|22"},
        {"una borrada entre tres no se suma",
         {{kTornillo, "TOR-10", 2, 10}, {kTornillo, "TOR-10", 3, 12}, {kTornillo, "TOR-10", 4, 11}},
         true,
         true,
         "TOR-10|3|22; TOR-10|6|2"},
        {"líneas de texto no se agrupan", {{0, "", 1, 30}, {0, "", 1, 40}}, false, false, "|1|20; |1|20"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Factura v(TFFactArticulos, kFacturaA, c.lineas);
        if (c.borrarSegunda) {
            // The state is changed in the table, behind the grid, so Refrescar has to reload the
            // lines before the grouping is tried.
            Conexion().exec(QStringLiteral("UPDATE Tmp_ComprobanteDetalle SET Estado = 22 WHERE Id_TmpCompDet = %1")
                                .arg(v.f.Detalles[1].IdTmpCompDet));
            v.g->Refrescar();
        }
        int llamadas = 0;
        // The column rules must run once for a grouping and not at all when nothing is grouped.
        SetReglasSalidaColumnaFactLineas([&](TGrdFact&) { ++llamadas; });
        // The editor asks with a new line appended; it stays when nothing
        // is grouped, and a grouping appends its own.
        v.g->Agregar();
        qint32 IdArt = -1;
        EXPECT_EQ(AgruparArticulo(*v.g, IdArt), c.agrupa);
        EXPECT_TRUE(v.g->EnEdicion());
        EXPECT_TRUE(DetalleVacio(v.g->Linea()));
        // The cursor is on the last line and exactly one line is empty: the new line appended
        // before the call is neither lost nor doubled, whether or not something was grouped.
        EXPECT_EQ(v.g->NroRegistro(), int(v.f.Detalles.size()));
        EXPECT_EQ(std::count_if(v.f.Detalles.begin(), v.f.Detalles.end(),
                                [](const TRCompDetTmp& d) { return DetalleVacio(d); }),
                  1);
        EXPECT_EQ(IdArt, c.agrupa ? kTornillo : 0);
        EXPECT_EQ(llamadas, c.agrupa ? 1 : 0);
        EXPECT_EQ(v.Lineas(QStringLiteral("IFNULL(CodigoArticulo, ''), Cantidad, Estado")),
                  QString::fromUtf8(c.despues));
    }
}

TEST_F(FactLineas, UnaFallaEnCualquierSentenciaDelAgrupamientoDejaLasLineasComoEstaban)
{
    const std::vector<Lin> lineas{
        {kTornillo, "TOR-10", 2, 10}, {kServicio, "SER-INS", 1, 150}, {kTornillo, "TOR-10", 3, 12}};
    // The writes of the grouping, as a run records them: the three after the
    // query that finds the repeated article (before it, the grid stores what
    // it holds).
    QList<TSentenciaVista> vistas;
    {
        Factura v(TFFactArticulos, kFacturaA, lineas);
        RegistrarSentencias();
        qint32 IdArt = 0;
        ASSERT_TRUE(AgruparArticulo(*v.g, IdArt));
        vistas = SentenciasRegistradas();
        QuitarFallasInyectadas();
    }
    const QString tabla = QStringLiteral("Tmp_ComprobanteDetalle");
    const qsizetype consulta = vistas.indexOf(TSentenciaVista{QStringLiteral("SELECT"), tabla});
    ASSERT_GE(consulta, 0);
    QList<qsizetype> escrituras;
    // Keeps the first three writes to the lines table after the query. Writes to other tables and
    // the repricing that follows the grouping are left out, and the checks below fix their order:
    // UPDATE, INSERT, DELETE.
    for (qsizetype k = consulta + 1; k < vistas.size() && escrituras.size() < 3; ++k)
        if (vistas[k].tabla == tabla && vistas[k].verbo != QStringLiteral("SELECT"))
            escrituras << k;
    ASSERT_EQ(escrituras.size(), 3);
    EXPECT_EQ(vistas[escrituras[0]].verbo, QStringLiteral("UPDATE"));
    EXPECT_EQ(vistas[escrituras[1]].verbo, QStringLiteral("INSERT"));
    EXPECT_EQ(vistas[escrituras[2]].verbo, QStringLiteral("DELETE"));
    for (const qsizetype k : escrituras) {
        const TSentenciaVista& w = vistas[k];
        SCOPED_TRACE(w.verbo.toStdString());
        Factura v(TFFactArticulos, kFacturaA, lineas);
        const QString columnas = QStringLiteral("Id_TmpCompDet, CodigoArticulo, Cantidad, ImportePantalla, Estado");
        const QString antes = v.Lineas(columnas);
        // The same statement, counted from the start of the run.
        InyectarFalla(w.verbo, w.tabla, int(vistas.mid(0, k + 1).count(w)));
        qint32 IdArt = 0;
        EXPECT_THROW(AgruparArticulo(*v.g, IdArt), DbError);
        // No fault may be left pending: this shows that the chosen statement was reached and that
        // the exception came from it.
        EXPECT_FALSE(HayFallasPendientes());
        QuitarFallasInyectadas();
        // The row ids are among the columns compared, so the old rows must still be there
        // themselves, not copies put back with the same amounts.
        EXPECT_EQ(v.Lineas(columnas), antes);
        EXPECT_TRUE(SinTablasBloqueadas(*schema));
        // Nothing half done: the next try groups them.
        v.g->Refrescar();
        ASSERT_TRUE(AgruparArticulo(*v.g, IdArt));
        EXPECT_EQ(v.Lineas(QStringLiteral("CodigoArticulo, Cantidad, Estado")),
                  QStringLiteral("SER-INS|1|20; TOR-10|5|2"));
    }
}

// ---------------------------------------------------------------------------
// Division of the quantities.

TEST_F(FactLineas, DividirLasCantidades)
{
    struct Caso {
        const char* nombre;
        double divisor;
        double cantidad1, cantidad2;
        const char* cantidades; // stored after: Cantidad|CantTotal of each line
        const char* aviso;
    };
    // The divisor is cut to two decimals, not rounded: 2.509 works as 2.50, and 3 / 2.5 = 1.2. The
    // cut goes by the decimal value, so 4.35 stays 4.35 and 8.7 gives 2. The check for zero comes
    // after the cut, which is why 0.004 is refused with a message that says 0. A refused divisor
    // leaves every quantity alone.
    const Caso casos[] = {
        {"3 unidades por 2", 2, 3, 4, "1.5|1.5; 2|2", ""},
        {"un divisor con más de dos decimales", 2.509, 3, 4, "1.2|1.2; 1.6|1.6", ""},
        // 4.35 is 4.3499999... in binary: cut there it would be 4.34.
        {"un divisor por su valor decimal", 4.35, 8.7, 4.35, "2|2; 1|1", ""},
        {"cero", 0, 3, 4, "3|3; 4|4", "E: El divisor (0) debe ser mayor que cero."},
        {"negativo", -2, 3, 4, "3|3; 4|4", "E: El divisor (-2) debe ser mayor que cero."},
        {"menos de un centésimo", 0.004, 3, 4, "3|3; 4|4", "E: El divisor (0) debe ser mayor que cero."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Factura v(TFFactArticulos, kFacturaA,
                  {{kTornillo, "TOR-10", c.cantidad1, 10, 10}, {kServicio, "SER-INS", c.cantidad2, 150}});
        // A deleted line of the work rows keeps its quantity.
        Conexion().exec(QStringLiteral("INSERT INTO Tmp_ComprobanteDetalle (Id_TmpComp, Id_Articulo, CodigoArticulo, "
                                       "Cantidad, CantTotal, Estado) VALUES (%1, %2, 'TOR-10', 7, 7, 22)")
                            .arg(v.Id())
                            .arg(kTornillo));
        // A second voucher with a line of the same article, there to show that the division stays
        // within its own voucher.
        Factura otro(TFFactArticulos, kFacturaA, {{kTornillo, "TOR-10", 3, 10}});
        DividirDetalle(*v.g, c.divisor);
        EXPECT_EQ(otro.Lineas(QStringLiteral("Cantidad, CantTotal")), QStringLiteral("3|3"));
        EXPECT_EQ(v.Lineas(QStringLiteral("Cantidad, CantTotal")),
                  QString::fromUtf8(c.cantidades) + QStringLiteral("; 7|7"));
        EXPECT_EQ(v.avisos.join(QStringLiteral(" / ")), QString::fromUtf8(c.aviso));
        // Each line repriced on its new quantity, discount flags following
        // their percentages.
        const double q = v.f.Detalles[0].Cantidad;
        EXPECT_NEAR(v.f.Detalles[0].ImportePantalla, q * 9, 1e-9);
        // An empty aviso means the division went through. Only then is the line with 10 % flagged;
        // the service has no discount, and the third row is the deleted one.
        EXPECT_EQ(v.Lineas(QStringLiteral("YaTieneDescuento")),
                  c.aviso[0] == 0 ? QStringLiteral("1; 0; 0") : QStringLiteral("0; 0; 0"));
    }
}

// ---------------------------------------------------------------------------
// The sales directive of a line and the article search.

TEST_F(FactLineas, DirectivaDeLasLineasDeUnArticulo)
{
    Factura v(TFFactArticulos, kFacturaA,
              {{kTornillo, "TOR-10", 2, 10}, {kServicio, "SER-INS", 1, 150}, {kTornillo, "TOR-10", 3, 12}});
    // With either id at 0 the call changes nothing: a directive of 0 does not clear the lines, and
    // an article of 0 does not stand for all of them.
    SetIdDirectivaDeVentaDet(v.ed, 0, qint32(kTornillo));
    SetIdDirectivaDeVentaDet(v.ed, 9851, 0);
    EXPECT_EQ(v.Lineas(QStringLiteral("IFNULL(Id_DirectivaVenta, 0)")), QStringLiteral("0; 0; 0"));
    // The directive goes to each line of the article, the first and the third here, and the
    // service between them keeps none.
    SetIdDirectivaDeVentaDet(v.ed, 9851, qint32(kTornillo));
    EXPECT_EQ(v.Lineas(QStringLiteral("IFNULL(Id_DirectivaVenta, 0)")), QStringLiteral("9851; 0; 9851"));
}

namespace {
// Stands in for the search window: it keeps each request and answers with elegido, where an empty
// optional is a search the user cancelled.
class BusquedaGuion : public TServiciosFacturador {
public:
    std::optional<qint32> elegido;
    std::vector<TBusquedaArticuloFact> pedidos;
    std::optional<qint32> BuscarArticulo(const TBusquedaArticuloFact& p) override
    {
        pedidos.push_back(p);
        return elegido;
    }
};
} // namespace

TEST_F(FactLineas, BusquedaDeArticulos)
{
    struct Caso {
        const char* nombre;
        int kind;
        TArticulosOrdenadosX orden;
        std::optional<qint32> elegido;
        const char* tipos; // offered, as an IN list; empty: all
        bool compra;
        bool encontrado;
    };
    // The editor kind decides which article types are offered and whether the search is for buying
    // or selling; the voucher type is kFacturaA throughout. An id the search returns but that no
    // longer exists counts as not found, the same as a cancelled search.
    const Caso casos[] = {
        {"venta por código", TFFactArticulos, ArtOrdXCodigo, 9801, "", false, true},
        {"venta por descripción, cancelada", TFFactArticulos, ArtOrdXDescripcion, std::nullopt, "", false, false},
        {"un id que ya no existe", TFFactArticulos, ArtOrdXCodigo, 987654, "", false, false},
        {"factura de concepto", TFFactConcepto, ArtOrdXCodigo, 9804, "2", false, true},
        {"servicios públicos", TFFactServiciosPublicos, ArtOrdXCodigo, 9804, "2,9", false, true},
        {"gasto bancario", TFGastoBancario, ArtOrdXCodigo, 9804, "3", true, true},
        {"compra", TFFCompraArticulos, ArtOrdXCodigo, 9801, "", true, true},
        {"orden de compra", TFNOrdenCompraArticulos, ArtOrdXDescripcion, 9801, "", true, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        BusquedaGuion s;
        s.elegido = c.elegido;
        Factura v(c.kind, kFacturaA, {});
        v.f.Cab.PrecioSeleccionado = 3;
        v.ed.SetServicios(&s);
        // Emptied first, so the article id checked at the end can only come from this search.
        VaciarRArticulo(v.ed.Art);
        EXPECT_EQ(BuscarArticulo(*v.g, c.orden), c.encontrado);
        ASSERT_EQ(s.pedidos.size(), 1u);
        const TBusquedaArticuloFact& p = s.pedidos[0];
        EXPECT_EQ(p.Orden, c.orden);
        EXPECT_EQ(p.PrecioSeleccionado, 3);
        EXPECT_EQ(SetOfToStrIN(p.Tipos), QString::fromUtf8(c.tipos));
        // Buying and selling exclude each other: one of the two flags is set in every request,
        // never both.
        EXPECT_EQ(p.ParaCompra, c.compra);
        EXPECT_EQ(p.ParaVenta, !c.compra);
        EXPECT_EQ(p.RubrosIN, GetRubrosINPermitidos());
        if (c.encontrado) {
            EXPECT_EQ(v.ed.Art.IdArticulo, *c.elegido);
        }
        // The editor was given the address of a local object, so it is taken back before that
        // object goes out of scope.
        v.ed.SetServicios(nullptr);
    }
}
