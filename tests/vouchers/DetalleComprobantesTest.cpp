// The voucher lines data access: a new line record, marking and deleting a
// voucher's lines, giving the stock of an annulled voucher back, closing an
// order (with a failing stock movement forced), and the quantity and amount
// questions over the demo month's lines.
#include "core/data/Consulta.h"
#include "core/data/DataModule.h"
#include "core/data/UsuarioActivo.h"
#include "core/data/Usuarios.h"
#include "core/text/Fechas.h"
#include "support/LogPrueba.h"
#include "support/QStringPrint.h"
#include "support/Rechazo.h"
#include "support/ScriptedSeam.h"
#include "support/TestDb.h"
#include "PruebaComprobantes.h"
#include "vouchers/Comprobantes.h"
#include "vouchers/ComprobantesDetalleDatos.h"
#include "vouchers/ComprobantesEscritura.h"
#include "vouchers/ComprobantesLectura.h"

#include <gtest/gtest.h>

using namespace trv;
using namespace trv::test;

namespace {

// Fixture for the voucher line cases. Linea and PedidoConStock put rows into the schema, the case
// calls the data access function, and Valor, Movimientos and EstadosLineas read the tables back
// with SQL, so a case checks what was stored and not only what the function returned. Valor and
// Linea make a new OtraSesion for each call and keep nothing between calls. The ids in the cases
// (vouchers 1, 5, 14, 21 and so on) belong to rows that must already be in the schema.
class DetalleComprobantes : public PruebaComprobantes {
protected:
    DetalleComprobantes() : PruebaComprobantes(QStringLiteral("detcomp")) {}
    QVariant Valor(const QString& sql) { return OtraSesion(schema).Valor(sql); }
    // The stock movements recorded for a voucher: "article:quantity" in
    // article order.
    QString Movimientos(qint32 idComp)
    {
        // GROUP_CONCAT over no rows gives NULL; IFNULL makes that an empty text, which is what the
        // cases expecting no movement compare with. Id_Stock settles the order when one article
        // has several movements.
        return Valor(QStringLiteral("SELECT IFNULL(GROUP_CONCAT(CONCAT(Id_Articulo, ':', Stock) ORDER BY Id_Articulo, "
                                    "Id_Stock), '') FROM Stock WHERE Id_Comprobante = %1")
                         .arg(idComp))
            .toString();
    }
    // Writes the row straight into the table, so the header's totals do not follow. Entity,
    // branch, Id_PtoVta 2, company 2, the date and the price of 1000 are fixed, whatever the
    // voucher's own header says.
    void Linea(qint32 idComp, quint8 tipo, int renglon, int idArt, double cantidad, int estado, bool afectoStock = true)
    {
        // Each arg() fills the lowest numbered marker still left, so the calls must stay in the
        // order of %1 to %7.
        OtraSesion(schema).Exec(
            QStringLiteral(
                "INSERT INTO ComprobantesDetalles (Id_Entidad, Id_Sucursal, Id_PtoVta, Id_Comprobante, Fecha, "
                "TipoComprobante, NroDeRenglon, Id_Empresa, Id_Articulo, Cantidad, Precio, AfectoStock, Estado) "
                "VALUES (1, 1, 2, %1, '2026-12-01', %2, %3, 2, %4, %5, 1000, %6, %7)")
                .arg(idComp)
                .arg(tipo)
                .arg(renglon)
                .arg(idArt)
                .arg(cantidad)
                .arg(afectoStock ? 1 : 0)
                .arg(estado));
    }
    // A sales order (type 6) of CORRALON EL PROGRESO that moves stock, with
    // two open lines and one already delivered.
    qint32 PedidoConStock()
    {
        // The header goes in first because the insert fills c.IdComprobante, which the lines need.
        // States 8 and 5 are the open lines and 20 the delivered one, so closing the order should
        // give back 3 of article 1 and 1 of article 2, and nothing of article 3.
        TRComprobante c;
        c.IdEntidad = 1;
        c.IdSucursal = 1;
        c.IdPtoVta = 2;
        c.TipoComprobante = 6;
        c.NroPtoVta = "0002";
        c.NroComprobante = "00000301";
        c.Fecha = EncodeDate(2026, 12, 1);
        c.IdEmpresa = 2;
        c.NombreEmpresa = "CORRALON EL PROGRESO S.A.";
        c.SubTotal = 5000;
        c.IVA = 1050;
        c.Total = 6050;
        c.Divisa = 'P';
        c.CotizacionDivisa = 1;
        c.AfectoStock = true;
        c.Estado = 8;
        // ASSERT_TRUE cannot be used here: it returns without a value, and this method returns the
        // id.
        EXPECT_TRUE(InsertRegComprobante(c));
        Linea(c.IdComprobante, 6, 1, 1, 3, 8);
        Linea(c.IdComprobante, 6, 2, 2, 1, 5);
        Linea(c.IdComprobante, 6, 3, 3, 1, 20);
        return c.IdComprobante;
    }
    QString EstadosLineas(qint32 idComp)
    {
        return Valor(QStringLiteral("SELECT GROUP_CONCAT(Estado ORDER BY NroDeRenglon) FROM ComprobantesDetalles "
                                    "WHERE Id_Comprobante = %1")
                         .arg(idComp))
            .toString();
    }
};

} // namespace

TEST_F(DetalleComprobantes, ANewLineTakesTheVoucherHeaderAndTheServerTime)
{
    TRComprobante c;
    ASSERT_TRUE(GetRComprobante(5, c));
    c.IdEmisor = 4;
    c.CodigoEmisor = "E01";
    TRCompDetalle d;
    // Leftovers from an earlier use of the record: the checks below expect all three back at zero
    // or false.
    d.Cantidad = 9;
    d.AfectoStock = true;
    d.IdDeposito = 3;
    InicializaRCompDet(c, d);
    EXPECT_EQ(d.IdComprobante, 5);
    EXPECT_EQ(d.IdEntidad, 1);
    EXPECT_EQ(d.IdPtoVta, 3);
    EXPECT_EQ(d.TipoComprobante, 12);
    EXPECT_EQ(d.Divisa, 'D');
    EXPECT_DOUBLE_EQ(d.CotizacionDivisa, 1460.75);
    EXPECT_EQ(d.IdEmpresa, 11);
    EXPECT_EQ(d.Fecha, EncodeDate(2026, 11, 10));
    EXPECT_EQ(d.IdVendedor, 19);
    EXPECT_EQ(d.CodigoVendedor.str(), QStringLiteral("901"));
    EXPECT_EQ(d.CodigoEmisor.str(), QStringLiteral("E01"));
    EXPECT_EQ(d.Estado, 2);
    // The header had IdEmisor 4, so this 0 shows that the id is not carried over, although
    // CodigoEmisor is.
    EXPECT_EQ(d.IdEmisor, 0);
    EXPECT_EQ(d.Cantidad, 0);
    EXPECT_FALSE(d.AfectoStock);
    EXPECT_EQ(d.IdDeposito, 0);
    // The value follows a clock, so only a lower bound can be checked; it still catches a field
    // left at zero.
    EXPECT_GT(d.Hora, EncodeDate(2026, 1, 1));
}

TEST_F(DetalleComprobantes, LinesAreMarkedOrDeleted)
{
    EXPECT_FALSE(DeleteRegDetalleComprobante(0, true, 22));
    // With false the lines stay and take the given state; with true, below, the rows themselves
    // go.
    ASSERT_TRUE(DeleteRegDetalleComprobante(1, false, 3));
    EXPECT_EQ(EstadosLineas(1), QStringLiteral("3,3,3"));
    ASSERT_TRUE(DeleteRegDetalleComprobante(1, true, 0));
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM ComprobantesDetalles WHERE Id_Comprobante = 1")).toInt(), 0);
    // Another voucher's line, to show that neither call reached beyond voucher 1.
    EXPECT_EQ(EstadosLineas(14), QStringLiteral("20"));
}

TEST_F(DetalleComprobantes, StockIsGivenBackWithTheSignOfTheVoucherType)
{
    // A composite article and a deleted line on the sale: neither gives back.
    Linea(1, 12, 4, 6, 1, 20);
    // State 22 is the deleted line. If it counted, article 2 would show 7 more than the 10
    // expected below.
    Linea(1, 12, 5, 2, 7, 22);
    EXPECT_FALSE(DevolverStockDelDetalleComprobante(0));
    ASSERT_TRUE(DevolverStockDelDetalleComprobante(1));
    EXPECT_EQ(Movimientos(1), QStringLiteral("1:20,2:10,3:30"));

    // A purchase had added stock: it is taken away.
    Linea(31, 26, 1, 5, 250, 20);
    ASSERT_TRUE(DevolverStockDelDetalleComprobante(31));
    EXPECT_EQ(Movimientos(31), QStringLiteral("5:-250"));

    // Already annulled, or moving no stock: nothing.
    Linea(16, 13, 1, 1, 2, 20);
    // True with nothing written: having nothing to give back is a success, while id 0 above is
    // refused. Both lines here carry AfectoStock = 1, Linea's default, so it is the voucher that
    // stops the movement and not its line.
    EXPECT_TRUE(DevolverStockDelDetalleComprobante(16));
    EXPECT_EQ(Movimientos(16), QString());
    Linea(34, 26, 1, 1, 2, 20);
    EXPECT_TRUE(DevolverStockDelDetalleComprobante(34));
    EXPECT_EQ(Movimientos(34), QString());
}

TEST_F(DetalleComprobantes, ClosingAnOrderMovesItsOpenLinesAndGivesTheirStockBack)
{
    const qint32 id = PedidoConStock();
    // Both open lines, 8 and 5, take the new state, and only their quantities come back; the
    // delivered line keeps its 20 and has no movement.
    ASSERT_TRUE(FinalizarPedido(id, 7));
    EXPECT_EQ(EstadosLineas(id), QStringLiteral("7,7,20"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT Estado FROM Comprobantes WHERE Id_Comprobante = %1").arg(id)).toInt(), 7);
    EXPECT_EQ(Movimientos(id), QStringLiteral("1:3,2:1"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM UsuariosLog WHERE Accion = 'Cambió Estado Comprobante' AND "
                                   "Id_KeyTabla = %1 AND EstadoTabla = 7")
                        .arg(id))
                  .toInt(),
              1);
    EXPECT_TRUE(seam.messages().isEmpty());

    // Without open lines only the state changes.
    ASSERT_TRUE(FinalizarPedido(id, 9));
    EXPECT_EQ(Valor(QStringLiteral("SELECT Estado FROM Comprobantes WHERE Id_Comprobante = %1").arg(id)).toInt(), 9);
    // The same two movements as before: closing again must not give the stock back twice.
    EXPECT_EQ(Movimientos(id), QStringLiteral("1:3,2:1"));
}

TEST_F(DetalleComprobantes, AStockReturnThatFailsLeavesTheOrderAsItWas)
{
    const qint32 id = PedidoConStock();
    // Counted after the order exists, because inserting a voucher writes a log row of its own.
    const qint64 logs = Valor(QStringLiteral("SELECT COUNT(*) FROM UsuariosLog")).toLongLong();
    // The second line's movement is refused.
    AdminSql(schema,
             QStringLiteral("DELIMITER $$\n"
                            "CREATE TRIGGER falla_forzada BEFORE INSERT ON Stock FOR EACH ROW "
                            "IF NEW.Id_Articulo = 2 THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'falla forzada'; "
                            "END IF$$\nDELIMITER ;\n"));
    // The trigger lets article 1 through and refuses article 2, so one movement may already be
    // written when the failure comes. The checks below ask for all of it to be undone: lines,
    // order state, movements and log rows. An unhandled SIGNAL with SQLSTATE 45000 reaches the
    // client as error 1644, the number expected in the log.
    EXPECT_EQ(test::Rechazo([&] { FinalizarPedido(id, 7); }), QStringLiteral("Error al devolver Stock del Pedido."));
    EXPECT_TRUE(seam.messages().isEmpty());
    // The server's reason is in the log.
    EXPECT_TRUE(test::UltimaLineaLog().startsWith(
        QStringLiteral("Movimiento de stock del artículo 2 del comprobante %1: error 1644 del servidor: ").arg(id)))
        << test::UltimaLineaLog().toStdString();
    EXPECT_EQ(EstadosLineas(id), QStringLiteral("8,5,20"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT Estado FROM Comprobantes WHERE Id_Comprobante = %1").arg(id)).toInt(), 8);
    EXPECT_EQ(Movimientos(id), QString());
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM UsuariosLog")).toLongLong(), logs);
}

TEST_F(DetalleComprobantes, ClosingOrdersThatMoveNoStockOrAreAnnulled)
{
    EXPECT_FALSE(FinalizarPedido(0, 7));
    // The open quote moves no stock: it takes state 42 whatever was chosen.
    ASSERT_TRUE(FinalizarPedido(21, 7));
    EXPECT_EQ(Valor(QStringLiteral("SELECT Estado FROM Comprobantes WHERE Id_Comprobante = 21")).toInt(), 42);
    // Only the header takes state 42; the quote's lines stay open.
    EXPECT_EQ(EstadosLineas(21), QStringLiteral("8,8,8"));

    const qint32 id = PedidoConStock();
    OtraSesion(schema).Exec(QStringLiteral("UPDATE Comprobantes SET Estado = 3 WHERE Id_Comprobante = %1").arg(id));
    // True does not mean that the state changed: an annulled order keeps its 3, and its open lines
    // are neither moved nor given back.
    ASSERT_TRUE(FinalizarPedido(id, 7));
    EXPECT_EQ(Valor(QStringLiteral("SELECT Estado FROM Comprobantes WHERE Id_Comprobante = %1").arg(id)).toInt(), 3);
    EXPECT_EQ(EstadosLineas(id), QStringLiteral("8,5,20"));
}

TEST_F(DetalleComprobantes, QuantitiesAndAmountsOfLines)
{
    // A freight (type 2) and two installation hours (type 9) on the quote.
    Linea(21, 10, 4, 7, 1, 20, false);
    Linea(21, 10, 5, 8, 2, 20, false);
    // The quantities of all the types in the set are added: 1 freight and 2 hours make 3. An empty
    // set gives 0, not the total of every type.
    EXPECT_DOUBLE_EQ(GetCantidadTipoArticuloFROMComprobante(21, SetOfByte({2, 9})), 3);
    EXPECT_DOUBLE_EQ(GetCantidadTipoArticuloFROMComprobante(21, SetOfByte({9})), 2);
    EXPECT_EQ(GetCantidadTipoArticuloFROMComprobante(21, TSetOfByte{}), 0);
    EXPECT_EQ(GetCantidadTipoArticuloFROMComprobante(0, SetOfByte({2})), 0);

    // The three lines of invoice 1: 20 + 10 + 30.
    EXPECT_DOUBLE_EQ(GetCantidadArticulosDeUnComprobante(1), 60);
    EXPECT_EQ(GetCantidadArticulosDeUnComprobante(2), 0);

    // Linea dates its rows 2026-12-01, so the two added above fall outside this range.
    const TDateTime desde = EncodeDate(2026, 11, 1);
    const TDateTime hasta = EncodeDate(2026, 11, 30);
    // Drills: 20 sold on invoice 1; the 4 of the quote are no sale.
    EXPECT_DOUBLE_EQ(GetCantidadVendidosDeUnArticuloEntreFecha(1, 0, 0, 0, desde, hasta), 20);
    // Zeros in the three middle arguments leave those filters out; 1, 18 and 3 all match invoice 1
    // and so give the same 20.
    EXPECT_DOUBLE_EQ(GetCantidadVendidosDeUnArticuloEntreFecha(1, 1, 18, 3, desde, hasta), 20);
    EXPECT_EQ(GetCantidadVendidosDeUnArticuloEntreFecha(1, 2, 0, 0, desde, hasta), 0);
    // A date of 0 is not an open end: the answer is 0. Article 0 gives 0 as well, unlike
    // GetImporteVendidosEntreFecha below, where it stands for every article.
    EXPECT_EQ(GetCantidadVendidosDeUnArticuloEntreFecha(1, 0, 0, 0, 0, hasta), 0);
    EXPECT_EQ(GetCantidadVendidosDeUnArticuloEntreFecha(0, 0, 0, 0, desde, hasta), 0);

    // To CONSTRUCTORA MEDITERRANEA, every article: invoices 1 and 14.
    EXPECT_DOUBLE_EQ(GetImporteVendidosEntreFecha(0, 1, 0, desde, hasta), 914500);
    // Article 2 to any customer, the sum of two amounts: 540000.
    EXPECT_DOUBLE_EQ(GetImporteVendidosEntreFecha(2, 0, 0, desde, hasta), 450000 + 90000);
    EXPECT_EQ(GetImporteVendidosEntreFecha(0, 1, 0, desde, 0), 0);
}

TEST_F(DetalleComprobantes, VehiclesBatchAndDepositOfLines)
{
    OtraSesion otra(schema);
    otra.Exec(QStringLiteral("INSERT INTO Vehiculos (Id_Vehiculo, Id_Entidad, Patente, Marca, Modelo) VALUES "
                             "(1, 1, 'AF123KD', 'Toyota', 'Hilux 2.8'), (2, 1, 'AE456JC', 'Ford', 'Ranger XL')"));
    otra.Exec(QStringLiteral("INSERT INTO VehiculosComprobantes (Id_Vehiculo, Id_Comprobante, Id_CompDetalle) VALUES "
                             "(1, 5, 4), (2, 5, 4)"));
    EXPECT_EQ(GetCantidadVehiculosDetalle(4), 2);
    EXPECT_EQ(GetCantidadVehiculosDetalle(5), 0);
    EXPECT_EQ(GetCantidadVehiculosDetalle(0), 0);

    // Values that no answer would give, so an output left untouched shows up.
    qint32 idLote = -1;
    QString lote, partida;
    TDateTime vtoLote = -1, vtoPartida = -1;
    ASSERT_TRUE(GetDatosLoteFromDetalle(1, idLote, lote, vtoLote, partida, vtoPartida));
    EXPECT_EQ(idLote, 7);
    EXPECT_EQ(lote, QStringLiteral("L2026-118"));
    EXPECT_EQ(vtoLote, EncodeDate(2028, 6, 30));
    EXPECT_EQ(partida, QStringLiteral("P-4411"));
    EXPECT_EQ(vtoPartida, EncodeDate(2028, 12, 31));
    EXPECT_FALSE(GetDatosLoteFromDetalle(2, idLote, lote, vtoLote, partida, vtoPartida));
    EXPECT_EQ(idLote, 0);
    EXPECT_EQ(lote, QString());
    EXPECT_EQ(vtoLote, 0);

    EXPECT_EQ(GetIdDepositoFromDetalleComp(21), 1);
    // 0 is the answer both for an id without a deposit and for id 0, so a caller cannot tell the
    // two apart.
    EXPECT_EQ(GetIdDepositoFromDetalleComp(1), 0);
    EXPECT_EQ(GetIdDepositoFromDetalleComp(2), 0);
    EXPECT_EQ(GetIdDepositoFromDetalleComp(0), 0);
}
