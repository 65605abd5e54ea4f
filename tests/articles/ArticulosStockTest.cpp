// Stock on the real server: movements summed in general, per deposit and
// per customs clearance, the company the stock is counted for, the default
// movement types, the clearances and their annulment with their voucher,
// and the text of the stock dialog.
#include "articles/ArticulosStock.h"
#include "articles/Articulos.h"
#include "articles/ArticulosColumnas.h"
#include "core/data/Consulta.h"
#include "core/data/DataModule.h"
#include "core/data/UsuarioActivo.h"
#include "core/data/Usuarios.h"
#include "core/text/Decimal.h"
#include "support/ColumnasTabla.h"
#include "support/EmpresaDeLaSuite.h"
#include "support/QStringPrint.h"
#include "support/TestDb.h"
#include "vouchers/ComprobantesAnulacion.h"

#include <gtest/gtest.h>

using namespace trv;
using namespace trv::test;

namespace {

// Runs the stock functions against a real schema seeded with the articles and compares exact sums
// and rows. Movements and clearances go in through InsertStockArticulo or through raw SQL in Exec,
// and Texto reads back what the server stored, both by way of OtraSesion. The tests share two
// pieces of process-wide state, the active user's restriction flag and the annulment hook, which
// TearDown puts back. Expected totals such as 12 for article 9104 hold only when no movement from
// another test is left in Stock.
inline constexpr char kEtiqueta[] = "artstock";
class ArticulosStock : public EmpresaDeLaSuite<kEtiqueta, kSemillaArticulos> {
protected:
    // The hook and the flag are cleared here rather than at the end of the tests, because a failed
    // ASSERT leaves a test early. A restriction left on would make the next test count one
    // company's stock.
    void TearDown() override
    {
        SetAnulacionOtrosSubsistemas({});
        UsuarioActivo.FiltraSisXEntActiva = false;
        EmpresaDeLaSuite::TearDown();
    }
    QString Texto(const QString& sql) { return OtraSesion(*schema).Valor(sql).toString(); }
    void Exec(const QString& sql) { OtraSesion(*schema).Exec(sql); }
};

} // namespace

// DiferenciasConTabla gives a text, so comparing with an empty string makes a failure print the
// columns that differ.
TEST_F(ArticulosStock, LosMapasCoincidenConSusTablas)
{
    EXPECT_EQ(DiferenciasConTabla(ColumnasDespacho()), QString());
    EXPECT_EQ(DiferenciasConTabla(ColumnasStockTipoMov()), QString());
}

TEST_F(ArticulosStock, MovimientosEnUnDeposito)
{
    ASSERT_TRUE(InsertStockArticulo(1, 1, 0, 9104, 0, 0, 10));
    ASSERT_TRUE(InsertStockArticulo(1, 1, 0, 9104, 0, 0, -3));
    // The total is the sum of the movements, 10 - 3 = 7. A deposit without movements and an
    // article without rows must both read 0.
    EXPECT_DOUBLE_EQ(GetStockGral(9104), 7);
    EXPECT_DOUBLE_EQ(GetStockDeposito(9104, 1), 7);
    EXPECT_DOUBLE_EQ(GetStockDeposito(9104, 2), 0);
    EXPECT_DOUBLE_EQ(GetStockGral(99999), 0);
    // Zeros reach the server as zeros, which it keeps as no deposit, voucher,
    // clearance, lot or serial number.
    ASSERT_TRUE(InsertStockArticulo(0, 0, 0, 9104, 0, 0, 0.5));
    // CONCAT_WS skips NULL arguments, so each nullable column is turned into 'N' first; otherwise
    // a NULL would vanish and shift the columns after it. Six N's mean that the six zero ids were
    // stored as NULL.
    EXPECT_EQ(Texto(QStringLiteral("SELECT CONCAT_WS('|', IFNULL(Id_Entidad, 'N'), IFNULL(Id_Deposito, 'N'), "
                                   "IFNULL(Id_Comprobante, 'N'), IFNULL(Id_Despacho, 'N'), IFNULL(Id_Lote, 'N'), "
                                   "IFNULL(Id_Serie, 'N'), Stock, Activo) FROM Stock WHERE Id_Articulo = 9104 "
                                   "ORDER BY Id_Stock DESC LIMIT 1")),
              QStringLiteral("N|N|N|N|N|N|0.5|1"));
    // Deposit 0 stands for the movements without a deposit, not for the sum over deposits: it
    // gives 0.5 while the general stock is 7.5.
    EXPECT_DOUBLE_EQ(GetStockDeposito(9104, 0), 0.5);
    // A movement the server refuses gives false.
    EXPECT_FALSE(InsertStockArticulo(1, 70000, 0, 9104, 0, 0, 1));
    // Still 10 - 3 + 0.5, so the refused movement left no row behind.
    EXPECT_DOUBLE_EQ(GetStockGral(9104), 7.5);

    // Only the pair (1, 3) has a minimum here. The pair (2, 3), and a 0 in either position, give 0
    // instead of an error.
    EXPECT_DOUBLE_EQ(GetStockMinimoArticuloFROMDeposito(1, 3), 50);
    EXPECT_DOUBLE_EQ(GetStockMinimoArticuloFROMDeposito(2, 3), 0);
    EXPECT_DOUBLE_EQ(GetStockMinimoArticuloFROMDeposito(0, 3), 0);
    EXPECT_DOUBLE_EQ(GetStockMinimoArticuloFROMDeposito(1, 0), 0);
}

TEST_F(ArticulosStock, LaEmpresaDelStockSigueAlUsuario)
{
    ASSERT_TRUE(InsertStockArticulo(1, 1, 0, 9104, 0, 0, 7));
    ASSERT_TRUE(InsertStockArticulo(2, 1, 0, 9104, 0, 0, 5));
    struct Caso {
        bool restringido;
        qint64 empresa;
        double general, deposito;
    };
    // Without the restriction the company is 0, which means no filter, and both companies add up:
    // 7 + 5 = 12. With it only company 1 counts, giving 7, in the general sum and in the deposit
    // alike.
    const Caso casos[] = {{false, 0, 12, 12}, {true, 1, 7, 7}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.restringido);
        UsuarioActivo.FiltraSisXEntActiva = c.restringido;
        EXPECT_EQ(EmpresaDelStock(), c.empresa);
        EXPECT_DOUBLE_EQ(GetStockGral(9104), c.general);
        EXPECT_DOUBLE_EQ(GetStockDeposito(9104, 1), c.deposito);
    }
}

TEST_F(ArticulosStock, StockDeUnDespacho)
{
    // The third row is inactive and must stay out of the sums: clearance 501 holds 4 + 6 = 10,
    // where counting it would give 110.
    Exec(QStringLiteral("INSERT INTO Stock (Id_Articulo, Id_Entidad, Id_Despacho, Stock, Activo) VALUES "
                        "(9101, 1, 501, 4, 1), (9102, 1, 501, 6, 1), (9102, 1, 501, 100, 0), (9101, 1, 502, 9, 1)"));
    struct Caso {
        qint32 art, despacho;
        double stock;
    };
    // Article 0 asks for the whole clearance, but clearance 0 is no wildcard and gives 0 even for
    // an article that has stock in others.
    const Caso casos[] = {{0, 501, 10}, {9101, 501, 4}, {9102, 501, 6}, {9101, 0, 0}, {9104, 501, 0}, {0, 503, 0}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(QStringLiteral("%1/%2").arg(c.art).arg(c.despacho).toStdString());
        EXPECT_DOUBLE_EQ(GetStockDespacho(c.art, c.despacho), c.stock);
    }
}

TEST_F(ArticulosStock, TiposDeMovimientoUnaSolaVez)
{
    // The repeated call for company 1 must add nothing. Each company gets four types, so two
    // companies make 8 rows; a second set for company 1 would make 12.
    InicTipoMovStock(1);
    InicTipoMovStock(1);
    InicTipoMovStock(2);
    // Ordering by id also fixes the order of insertion. The two movements between deposits share
    // their text and differ in IncStock, one adding and one not.
    EXPECT_EQ(Texto(QStringLiteral("SELECT GROUP_CONCAT(CONCAT(IncStock, ':', Motivo) ORDER BY Id_StkTMov SEPARATOR "
                                   "', ') FROM Stock_TipoMovimientos WHERE Id_Entidad = 1")),
              QStringLiteral("1:Movimiento entre depositos, 0:Movimiento entre depositos, 0:Mortandad, "
                             "0:Destrucción"));
    EXPECT_EQ(Texto(QStringLiteral("SELECT COUNT(*) FROM Stock_TipoMovimientos")), QStringLiteral("8"));
    // The highest id of company 1 belongs to the type inserted last, which is why its text can be
    // foretold without fixing the id itself.
    const qint32 id =
        Texto(QStringLiteral("SELECT MAX(Id_StkTMov) FROM Stock_TipoMovimientos WHERE Id_Entidad = 1")).toInt();
    EXPECT_EQ(GetMotivoTipoMovStock(quint16(id)), QStringLiteral("Destrucción"));
    EXPECT_EQ(GetMotivoTipoMovStock(0), QString());
    EXPECT_TRUE(SinTablasBloqueadas(*schema));
}

TEST_F(ArticulosStock, DespachosLeidosYBorrados)
{
    // 801 has its fields filled in, 802 leaves the optional ones NULL, and 803 belongs to company
    // 2 and to another voucher. The first two share voucher 9601, so marking by voucher has to
    // reach both.
    Exec(QStringLiteral(
        "INSERT INTO Despachos (Id_Despacho, Id_Entidad, Id_Sucursal, Id_Comprobante, FechaAlta, Despacho, "
        "Id_Proveedor, CUITProveedor, NombreProveedor, Via, Aduana, Divisa, Cotizacion, CondicionVenta, Estado) "
        "VALUES (801, 1, 1, 9601, '2026-11-05', '26001IC04000123K', 12, '30-71234567-8', 'HERRAMIENTAS ARGENTINAS "
        "S.A.', 'Maritima', 'Buenos Aires', 'D', 1015.5, 'FOB', 20), "
        "(802, 1, 1, 9601, '2026-11-05', '26001IC04000124L', 12, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 20), "
        "(803, 2, 1, 9602, '2026-11-06', '26001IC04000125M', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 20)"));
    TRDespacho d;
    d.Via = "resto";
    ASSERT_TRUE(GetRDespacho(801, d));
    EXPECT_EQ(d.Despacho.str(), QStringLiteral("26001IC04000123K"));
    EXPECT_EQ(d.IdComprobante, 9601);
    EXPECT_EQ(d.IdProveedor, 12);
    EXPECT_EQ(d.Divisa, 'D');
    EXPECT_DOUBLE_EQ(d.Cotizacion, 1015.5);
    EXPECT_DOUBLE_EQ(d.FechaAlta, EncodeDate(2026, 11, 5));
    // The record still holds 801's data, so a NULL column has to overwrite the field: Divisa goes
    // from 'D' to a blank and Via becomes empty.
    ASSERT_TRUE(GetRDespacho(802, d));
    EXPECT_EQ(d.Divisa, ' ');
    EXPECT_EQ(d.Via.str(), QString());
    EXPECT_FALSE(GetRDespacho(0, d));
    EXPECT_FALSE(GetRDespacho(999, d));
    // A failed read clears the record; without that, d would still show clearance 802.
    EXPECT_EQ(d.IdDespacho, 0);
    EXPECT_EQ(GetDespacho(802), QStringLiteral("26001IC04000124L"));
    EXPECT_EQ(GetDespacho(0), QString());
    // Of another company: seen by a user who is not restricted to one.
    EXPECT_EQ(GetLastIdDespacho(), 803);
    // Here the restriction comes from the user's row, so it takes effect only once
    // SetUsuarioActivoById loads it. Clearance 803 of company 2 then drops out and 802 is the last
    // one.
    Exec(QStringLiteral("UPDATE Usuarios SET FiltraSisXEntActiva = 1 WHERE Id_Usuario = 1"));
    SetUsuarioActivoById(1);
    EXPECT_EQ(GetLastIdDespacho(), 802);
    Exec(QStringLiteral("UPDATE Usuarios SET FiltraSisXEntActiva = 0 WHERE Id_Usuario = 1"));

    EXPECT_FALSE(DeleteRegDespacho(0, false, 3));
    // With false the clearances stay and take the given state, 3, on both rows of voucher 9601.
    // With true, further down, the row of voucher 9602 is removed and two remain. Voucher 0 is
    // refused.
    EXPECT_TRUE(DeleteRegDespacho(9601, false, 3));
    EXPECT_EQ(Texto(QStringLiteral("SELECT GROUP_CONCAT(Estado ORDER BY Id_Despacho) FROM Despachos")),
              QStringLiteral("3,3,20"));
    EXPECT_TRUE(DeleteRegDespacho(9602, true, 0));
    EXPECT_EQ(Texto(QStringLiteral("SELECT COUNT(*) FROM Despachos")), QStringLiteral("2"));
}

TEST_F(ArticulosStock, AnularUnDespachoDeImportacionMarcaSusDespachos)
{
    Exec(QStringLiteral("INSERT INTO Comprobantes (Id_Comprobante, Id_Entidad, Id_Sucursal, Id_PtoVta, "
                        "TipoComprobante, Fecha, Id_Empresa, NombreEmpresa, Total, Saldo, Divisa, CotizacionDivisa, "
                        "Estado) VALUES (9601, 1, 1, 2, 81, '2026-11-05', 12, 'HERRAMIENTAS ARGENTINAS S.A.', 0, 0, "
                        "'D', 1015.5, 20)"));
    Exec(QStringLiteral("INSERT INTO Despachos (Id_Despacho, Id_Entidad, Id_Comprobante, Despacho, Estado) VALUES "
                        "(801, 1, 9601, '26001IC04000123K', 20)"));
    // Connects the articles' side to the voucher annulment. It has to come before
    // AnularEliminarComprobante, which is called for the voucher alone and yet must leave its
    // clearance in state 3.
    InstalarAnulacionArticulos();
    const TResultadoAnulacion r = AnularEliminarComprobante(9601, nullptr, false, 3);
    ASSERT_TRUE(r.Hecho) << (r.Mensajes.isEmpty() ? std::string() : r.Mensajes[0].Texto.toStdString());
    EXPECT_EQ(Texto(QStringLiteral("SELECT Estado FROM Despachos WHERE Id_Despacho = 801")), QStringLiteral("3"));
}

TEST_F(ArticulosStock, TextoDelDialogoDeStock)
{
    QString titulo, texto;
    ASSERT_TRUE(TextoDlgStock(1, titulo, texto));
    EXPECT_EQ(titulo, QStringLiteral("Stock disponible de TAL-1320 - Taladro percutor 13 mm 1020 W"));
    // Two decimals with the workstation's separator.
    const auto n = [](int v) { return FormatFloat(QStringLiteral("0.00"), v); };
    EXPECT_EQ(texto, QStringLiteral("Stock General                            : ") + n(24) +
                         QStringLiteral("\r(CEN) Depósito central                   : ") + n(18) +
                         QStringLiteral("\r(SUC) Depósito sucursal Norte            : ") + n(6) + QStringLiteral("\r"));
    // Without deposits only the general line; nothing for an article that
    // keeps no stock or for id 0.
    Exec(QStringLiteral("UPDATE Depositos SET Estado = 22"));
    // The general line keeps its 24 although no deposit is listed now, so it does not depend on
    // the deposit lines, which earlier gave 18 + 6.
    ASSERT_TRUE(TextoDlgStock(1, titulo, texto));
    EXPECT_EQ(texto, QStringLiteral("Stock General                            : ") + n(24) + QStringLiteral("\r"));
    EXPECT_FALSE(TextoDlgStock(9105, titulo, texto));
    EXPECT_FALSE(TextoDlgStock(0, titulo, texto));
    // The refusal empties the text, which still held the general line of article 1.
    EXPECT_EQ(texto, QString());
    // The longest code and description fill the title's 163 characters.
    Exec(QStringLiteral("UPDATE Articulos SET Descripcion = REPEAT('x', 120), Codigo = 'LARGO-CODIGO-20-CARS' "
                        "WHERE Id_Articulo = 1"));
    ASSERT_TRUE(TextoDlgStock(1, titulo, texto));
    // The fixed opening takes 20 characters, the code 20, the separator 3 and the description 120,
    // which makes 163 with nothing cut.
    EXPECT_EQ(titulo.size(), 163);
}
