// The lines of a voucher with delivered and pending quantities, for looking
// at them and for choosing some, and the hand correction of a pending
// quantity: states of lines and voucher, limits, permission, and a failure
// at each statement leaving everything as it was.
#include "core/data/Consulta.h"
#include "core/data/DataModule.h"
#include "core/data/FallasInyectadas.h"
#include "core/data/Usuarios.h"
#include "core/seam/DbError.h"
#include "core/seam/ErrorAlUsuario.h"
#include "support/QStringPrint.h"
#include "support/TestDb.h"
#include "PruebaComprobantes.h"
#include "vouchers/ComprobanteDetalleLineas.h"
#include "vouchers/ComprobantesLectura.h"

#include <gtest/gtest.h>

using namespace trv;
using namespace trv::test;

namespace {

constexpr qint32 kPedido = 7501;

class PendientesComprobante : public ::testing::Test {
protected:
    void SetUp() override
    {
        schema = FreshCompany(QStringLiteral("pendientes"), true,
                              {QStringLiteral("tests/vouchers/seeds/pedido-pendientes.sql")});
        AdminSql(schema, QStringLiteral("INSERT INTO UsuariosPermisos (Id_Usuario, Usuario, Id_Permiso, Valor, Estado) "
                                        "VALUES (3, 'rperez', 19, NULL, 20)"));
        AbrirComprobantes(schema, false);
        SetUsuarioActivoById(3);
        ASSERT_TRUE(GetRComprobante(kPedido, pedido));
    }
    void TearDown() override
    {
        QuitarFallasInyectadas();
        EXPECT_TRUE(SinTablasBloqueadas(schema));
        LiberarDataModule();
    }
    // "line:state:pending" of the order's lines, then the order's state.
    QString Estados()
    {
        return OtraSesion(schema)
            .Valor(QStringLiteral(
                "SELECT CONCAT((SELECT GROUP_CONCAT(CONCAT(V.Id_Venta, ':', V.Estado, ':', C.Pendiente, ':', C.Estado) "
                "ORDER BY V.Id_Venta) FROM ComprobantesDetalles AS V JOIN CompDetallesCalc AS C ON C.Id_CompDetalle = "
                "V.Id_Venta WHERE V.Id_Comprobante = 7501), ' / ', (SELECT Estado FROM Comprobantes WHERE "
                "Id_Comprobante = 7501))"))
            .toString();
    }
    TLineaDetalle Linea(qint64 id)
    {
        for (const TLineaDetalle& l : GetDetalleComprobante(pedido, TUsoDetalle::VerComprobante).Lineas)
            if (l.IdVenta == id)
                return l;
        ADD_FAILURE() << "no line " << id;
        return {};
    }
    QString schema;
    TRComprobante pedido;
    ScriptedSeam seam;
};

QList<qint64> Ids(const TDetalleComprobante& d)
{
    QList<qint64> r;
    for (const TLineaDetalle& l : d.Lineas)
        r << l.IdVenta;
    return r;
}

TEST_F(PendientesComprobante, LinesShownAndChosen)
{
    const TDetalleComprobante ver = GetDetalleComprobante(pedido, TUsoDetalle::VerComprobante);
    // The deleted line 7504 is left out in both uses.
    EXPECT_EQ(Ids(ver), (QList<qint64>{7501, 7502, 7503}));
    EXPECT_TRUE(ver.ConPendientes);
    EXPECT_FALSE(ver.DeConcepto);
    EXPECT_EQ(ver.Titulo.left(11), QStringLiteral("Detalle de "));
    EXPECT_TRUE(ver.Titulo.endsWith(QStringLiteral(" de 10 - METALURGICA BONAERENSE S.A.")))
        << ver.Titulo.toStdString();
    const TLineaDetalle& l = ver.Lineas[0];
    EXPECT_DOUBLE_EQ(l.PrecioUnitario, 45000.0);
    EXPECT_DOUBLE_EQ(l.PrecioTotal, 135000.0);
    EXPECT_DOUBLE_EQ(l.Entregado, 1.0);
    EXPECT_DOUBLE_EQ(l.Pendiente, 2.0);
    EXPECT_EQ(l.Observaciones, QStringLiteral("Entrega parcial 20/11"));

    struct Caso {
        const char* nombre;
        bool soloPendientes;
        SetOfTipoComprobante tiposArticulo;
        QList<qint64> esperado;
    };
    const Caso casos[] = {
        {"every line", false, {}, {7501, 7502, 7503}},
        // The delivered drills go; the freight without article stays.
        {"only pending", true, {}, {7501, 7503}},
        {"article type 1", false, {1}, {7501, 7502}},
        {"article type 2", false, {2}, {}},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(Ids(GetDetalleComprobante(pedido, TUsoDetalle::ElegirLineas, c.soloPendientes, c.tiposArticulo)),
                  c.esperado)
            << c.nombre;

    // An invoice keeps no pending quantities (the branch does not lower stock
    // with delivery notes only): nothing pending, no remark.
    TRComprobante factura;
    ASSERT_TRUE(GetRComprobante(1, factura));
    const TDetalleComprobante f = GetDetalleComprobante(factura, TUsoDetalle::VerComprobante);
    EXPECT_FALSE(f.ConPendientes);
    ASSERT_FALSE(f.Lineas.isEmpty());
    EXPECT_DOUBLE_EQ(f.Lineas[0].Pendiente, 0.0);
    // A voucher without lines.
    TRComprobante recibo;
    recibo.IdComprobante = 999999;
    recibo.TipoComprobante = 10;
    EXPECT_TRUE(GetDetalleComprobante(recibo, TUsoDetalle::VerComprobante).Lineas.isEmpty());
}

TEST_F(PendientesComprobante, TrackedVoucherTypesForEachUse)
{
    struct Caso {
        int tipo;
        bool ver;
        bool elegir;
        bool verConRemito;
    };
    const Caso casos[] = {
        {10, true, true, true}, {126, true, true, true}, {6, true, true, true},    {25, true, true, true},
        {95, true, true, true}, {114, true, true, true}, {12, false, false, true}, {4, false, false, false},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(EsComprobanteConPendientes(quint8(c.tipo), TUsoDetalle::VerComprobante, false), c.ver) << c.tipo;
        EXPECT_EQ(EsComprobanteConPendientes(quint8(c.tipo), TUsoDetalle::ElegirLineas, false), c.elegir) << c.tipo;
        EXPECT_EQ(EsComprobanteConPendientes(quint8(c.tipo), TUsoDetalle::VerComprobante, true), c.verConRemito)
            << c.tipo;
    }
}

TEST_F(PendientesComprobante, CorrectionSetsStatesOfLinesAndOrder)
{
    struct Caso {
        const char* nombre;
        double nuevo;
        const char* esperado;
    };
    const Caso casos[] = {
        // Something still pending: the order stays open.
        {"one left", 1, "7501:8:1:8,7502:42:0:42,7503:42:0:42,7504:22:0:22 / 8"},
        // The last pending quantity to 0: every line and the order finished;
        // the deleted line keeps its state.
        {"nothing left", 0, "7501:42:0:42,7502:42:0:42,7503:42:0:42,7504:22:0:22 / 42"},
        {"back to two", 2, "7501:8:2:8,7502:42:0:42,7503:42:0:42,7504:22:0:22 / 8"},
    };
    for (const Caso& c : casos) {
        CambiarPendiente(kPedido, Linea(7501), c.nuevo);
        EXPECT_EQ(Estados(), QString::fromLatin1(c.esperado)) << c.nombre;
    }
}

TEST_F(PendientesComprobante, CorrectionRefusedOutsideLimitsOrWithoutPermission)
{
    const QString antes = Estados();
    EXPECT_THROW(CambiarPendiente(kPedido, Linea(7501), 2.5), ErrorAlUsuario);
    EXPECT_THROW(CambiarPendiente(kPedido, Linea(7501), -1), ErrorAlUsuario);
    // All delivered: nothing to correct.
    EXPECT_THROW(CambiarPendiente(kPedido, Linea(7502), 0), ErrorAlUsuario);
    SetUsuarioActivoById(2);
    try {
        CambiarPendiente(kPedido, Linea(7501), 0);
        ADD_FAILURE() << "changed without permission";
    } catch (const ErrorAlUsuario& e) {
        EXPECT_EQ(e.text(), QStringLiteral("El Usuario \"mlopez\" no posee permisos para realizar esta operación."));
    }
    EXPECT_EQ(Estados(), antes);
}

TEST_F(PendientesComprobante, AFailureAtAnyStatementChangesNothing)
{
    const QString antes = Estados();
    // Each statement of the correction in turn: the line's quantity, the
    // calculated lines' states, the lines' states, the count, the order.
    const struct {
        const char* verbo;
        const char* tabla;
        int enesima;
    } puntos[] = {{"UPDATE", "CompDetallesCalc", 1},
                  {"UPDATE", "CompDetallesCalc", 2},
                  {"UPDATE", "ComprobantesDetalles", 1},
                  {"SET", "", 1},
                  {"UPDATE", "Comprobantes", 1}};
    for (const auto& p : puntos) {
        const TLineaDetalle l = Linea(7501);
        InyectarFalla(QString::fromLatin1(p.verbo), QString::fromLatin1(p.tabla), p.enesima);
        EXPECT_THROW(CambiarPendiente(kPedido, l, 0), DbError) << p.verbo << " " << p.tabla;
        QuitarFallasInyectadas();
        EXPECT_EQ(Estados(), antes) << p.verbo << " " << p.tabla;
    }
}

} // namespace
