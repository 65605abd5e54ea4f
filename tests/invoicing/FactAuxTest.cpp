// From the editor's work rows to a saved voucher on the real server: the
// column maps of the calculated copies, a whole generation (the voucher, its
// lines, VAT rows, other taxes and calculated copies), the sign rules and the
// edge cases of the copy, a failure at each statement of each group of
// writes, and several workstations generating vouchers of one type at once.
#include "articles/ArticulosColumnas.h"
#include "core/data/Consulta.h"
#include "core/data/DataModule.h"
#include "core/data/FallasInyectadas.h"
#include "core/data/UsuarioActivo.h"
#include "core/data/Usuarios.h"
#include "core/seam/DbError.h"
#include "core/text/Fechas.h"
#include "core/text/SqlTexto.h"
#include "invoicing/FactAux.h"
#include "invoicing/FactCalcColumnas.h"
#include "invoicing/GeneracionComprobante.h"
#include "support/ColumnasTabla.h"
#include "support/Puestos.h"
#include "support/QStringPrint.h"
#include "support/TestDb.h"
#include "treasury/OperacionesInterrumpidas.h"
#include "vouchers/Comprobantes.h"
#include "vouchers/ComprobantesColumnas.h"
#include "vouchers/ComprobantesEscritura.h"
#include "vouchers/OperacionesEnCurso.h"

#include <gtest/gtest.h>

#include <QSqlQuery>
#include <QSqlRecord>

#include <functional>
#include <memory>

using namespace trv;
using namespace trv::test;

namespace {

// Invoice A and credit note A of point of sale 2 (numbered from 1531 in the
// demo company).
constexpr quint8 kFacturaA = 12;
constexpr quint8 kNotaCreditoA = 18;
// Several SQL texts below spell this point of sale, and type 12, as plain literals (Id_PtoVta = 2
// AND Tipo = 12). Changing the constant alone would leave those checks reading another numerator.
constexpr quint16 kPtoVta = 2;

// Name, CUIT, company id and VAT condition repeat what Sembrar writes into the work header, so the
// editor's record and its header agree by default. The occasional-customer case breaks that
// agreement on purpose.
TREmpresa Cliente()
{
    TREmpresa e;
    e.IdEmpresa = 2;
    e.IdEntidad = 1;
    e.Codigo = "2";
    e.Nombre = "CORRALON EL PROGRESO S.A.";
    e.CUIT = "30711234566";
    e.CodCondIVA = 2;
    return e;
}

// What a test puts in the work rows of its editor, on top of the header the
// reservation made. The header: type, point of sale, customer, totals, the
// VAT bucket of 21 % (5), a discount text, and a concept that marks it.
struct Trabajo {
    // Sembrar and the editor kind are set apart from each other: a credit note test must change
    // both this type and the kind given to TEditorFacturador.
    quint8 tipo = kFacturaA;
    // Final total, VAT included. Sembrar derives the net as total / 1.21, so 1210 gives 1000 net
    // and 210 of VAT.
    double total = 1210;
    // Kept as text because a discount may be a chain such as 10+5, or something that is not a
    // number at all.
    QString descuento = QStringLiteral("10");
    // The workstation test replaces it with the workstation's prefix and later finds its vouchers
    // by this text.
    QString concepto = QStringLiteral("VENTA MOSTRADOR");
    QString cliente = QStringLiteral("CORRALON EL PROGRESO S.A.");
    QString cuit = QStringLiteral("30711234566");
    // Buckets: rate id, PorcIVA, base, non-taxed, VAT.
    struct Cubeta {
        // Used as the suffix of the header's columns, so 5 fills PorcIVA5, BaseImpIVA5 and so on.
        // It must lie between 1 and 9, the range Sembrar resets.
        int id;
        double porc, base, noGrabado, iva;
    };
    // Nothing derives the buckets from the total. A test that changes one has to change the other,
    // as the credit note of 121 does with a base of 100 and VAT of 21.
    QList<Cubeta> cubetas{{5, 21, 1000, 0, 210}};
};

// Runs SQL on the module's connection (the work rows are the editor's own).
void Exec(const QString& sql) { Conexion().exec(sql); }

QString N(double v) { return RealMySqlStr(9, v); }

// The header and the standard work rows of `ed`: two lines (quantities 2 and
// 3, pieces 1), a removed line, an empty line at the end, one lot with one
// serial number on the first line, a perception of 12.10 and one computed
// as 0.
void Sembrar(const TEditorFacturador& ed, const Trabajo& t)
{
    // Held as text so that it can share one arg call with the formatted amounts; the form of arg
    // that takes several values at once accepts strings only.
    const QString id = QString::number(ed.IdCompTmp());
    // Amounts are written positive whatever the voucher type. The sign of a credit note is left to
    // the code under test, which is what the sign checks rely on.
    QStringList sets{QStringLiteral("Tipo = %1").arg(t.tipo),
                     QStringLiteral("Id_PtoVta = %1").arg(kPtoVta),
                     QStringLiteral("Id_Empresa = 2"),
                     QStringLiteral("CodEmpresa = '2'"),
                     QStringLiteral("EmpresaNombre = %1").arg(StrMySqlStr(t.cliente)),
                     QStringLiteral("CUIT = %1").arg(StrMySqlStr(t.cuit)),
                     QStringLiteral("CodCondIVA = 2"),
                     QStringLiteral("TipoDocEmpresa = 80"),
                     QStringLiteral("DivisaComprobante = 'P'"),
                     QStringLiteral("CotizacionDivisaComprobante = 1"),
                     QStringLiteral("Fecha_y_Hora = '2026-12-10 10:30:00'"),
                     QStringLiteral("VENCE = '2026-12-20'"),
                     QStringLiteral("FechaLibroIVA = '2026-12-10'"),
                     QStringLiteral("PorcDescuento = %1").arg(StrMySqlStr(t.descuento)),
                     QStringLiteral("CONCEPTO = %1").arg(StrMySqlStr(t.concepto)),
                     QStringLiteral("NetoGravadoFinal = %1").arg(N(t.total / 1.21)),
                     QStringLiteral("TotalSinIVAIncluidoFinal = %1").arg(N(t.total / 1.21)),
                     QStringLiteral("ImporteIVAFinal = %1").arg(N(t.total - t.total / 1.21)),
                     QStringLiteral("TotalFinal = %1").arg(N(t.total)),
                     QStringLiteral("TotalPantalla = %1").arg(N(t.total))};
    // All nine buckets are zeroed first, and the next loop may assign some of the same columns
    // again in the same UPDATE. The server applies the assignments from left to right, so the
    // case's values win only while the zeros come before them.
    for (int k = 1; k <= 9; ++k)
        sets << QStringLiteral("PorcIVA%1 = 0, BaseImpIVA%1 = 0, NoGrabadoIVA%1 = 0, ImporteIVA%1 = 0").arg(k);
    // The first arg puts the bucket number into every %1; the second fills %2 to %5 in one go with
    // rate, base, non-taxed amount and VAT.
    for (const Trabajo::Cubeta& c : t.cubetas)
        sets << QStringLiteral("PorcIVA%1 = %2, BaseImpIVA%1 = %3, NoGrabadoIVA%1 = %4, ImporteIVA%1 = %5")
                    .arg(c.id)
                    .arg(N(c.porc), N(c.base), N(c.noGrabado), N(c.iva));
    // Both values go in through one arg call, which does not look again at text it has inserted.
    // With two chained calls, a discount such as %1%5'%2 inside the joined list would have its own
    // marks replaced by the work voucher's id.
    Exec(
        QStringLiteral("UPDATE Tmp_Comprobante SET %1 WHERE Id_TmpComp = %2").arg(sets.join(QStringLiteral(", ")), id));
    // Net price of one unit, the net total shared by the 2 + 3 units of the two good lines. For
    // 1210 it is 1000 / 5 = 200, so the lines show 400 and 600 and carry 42 of VAT a unit, 210 in
    // all.
    const double precio = t.total / 1.21 / 5;
    Exec(QStringLiteral(
             "INSERT INTO Tmp_ComprobanteDetalle (Id_TmpComp, NroRenglon, Id_Articulo, CodigoArticulo, "
             "Descripcion, Cantidad, Piezas, CantTotal, TotalSinImpuestoIncluido, ImportePantalla, Id_TasaIva, "
             "PorcAlicuotaIVA, ImporteNetoGravadoBase, ImporteIVABase, CostoNeto, DivisaArticulo, AfectaStock, "
             "Estado) VALUES "
             "(%1, 2, 102, 'AMO-115', 'AMOLADORA ANGULAR', 3, 1, 3, %2, %3, 5, 21, %2, %4, 50, 'P', 1, 20), "
             "(%1, 1, 101, 'PIN-LAT20', 'LATEX INTERIOR 20 L', 2, 1, 2, %2, %5, 5, 21, %2, %4, 70, 'P', 1, 20), "
             "(%1, 3, 105, 'DIS-4P', 'DISCO DE CORTE', 50, 1, 50, 99, 4950, 5, 21, 99, 20.79, 0, 'P', 1, 22), "
             "(%1, 4, NULL, NULL, NULL, 1, 1, 1, 0, 0, 5, 21, 0, 0, 0, NULL, 0, 20)")
             .arg(id, N(precio), N(precio * 3), N(precio * 0.21), N(precio * 2)));
    // The lot needs the generated key of its work line, so it is selected from the row with line
    // number 1 instead of being written as a literal. The detail rows must therefore be inserted
    // first.
    Exec(QStringLiteral(
             "INSERT INTO TMP_CompDetalleLotes (Id_TmpComp, Id_TmpCompDet, Id_Articulo, Id_Lote, Lote, FVtoLote) "
             "SELECT Id_TmpComp, Id_TmpCompDet, Id_Articulo, 7, 'L-2026-07', '2027-07-31' "
             "FROM Tmp_ComprobanteDetalle WHERE Id_TmpComp = %1 AND NroRenglon = 1")
             .arg(id));
    // Lot 7 is repeated here to tie the serial number to the lot row above, and both take the same
    // Id_TmpCompDet.
    Exec(QStringLiteral("INSERT INTO TMP_CompDetalleLotesSeries (Id_TmpComp, Id_TmpCompDet, Id_Lote, Id_LoteSerie, "
                        "NroSerie, Id_Articulo) SELECT Id_TmpComp, Id_TmpCompDet, 7, 70, 'SN-000123', Id_Articulo "
                        "FROM Tmp_ComprobanteDetalle WHERE Id_TmpComp = %1 AND NroRenglon = 1")
             .arg(id));
    // The two perceptions are both in state 20, so the amount is what decides whether a row is
    // copied. The 12.10 is fixed and does not follow the total, which is why the credit note of
    // 121 also expects 12.1, with its sign changed.
    Exec(QStringLiteral(
             "INSERT INTO TMP_CompOtrosTributos (Id_TmpComp, Id_TipoAnticipoTributo, Id_Tributo, Id_GrupoAFIP, "
             "Id_AgentePercRet, Id_Provincia, Concepto, Porc, BaseImp, Importe, Estado) VALUES "
             "(%1, 1, 3, 2, 2, NULL, 'Percepción IVA RG 2408', 1, 1210, 12.10, 20), "
             "(%1, 1, 2, 2, 1, 4, 'Percepción IIBB Córdoba', 1.5, 0, 0, 20)")
             .arg(id));
}

// A voucher generated from the editor's work: the work rows cleaned and the
// VAT rows started, the header numbered and dated and saved, then its lines
// and its calculated copies written (the VAT rows of the work were set up by
// the editor before), as one operation of the journal. False when the number
// was refused.
bool Generar(TEditorFacturador& ed, TRComprobante& c) { return GenerarComprobanteDeTrabajo(ed, c); }

// A company is created for each test, not once for the suite, so tests can count whole tables and
// expect 1531 as the first number given. Sharing the schema would make those absolute values
// depend on the order of the tests.
class FactAux : public ::testing::Test {
protected:
    // The active user is a global that outlives a test in the same process, so it is emptied
    // before the new company is connected and then set again from that company.
    void SetUp() override
    {
        schema = FreshCompany(QStringLiteral("factaux"), true);
        VaciarRUsuarios(UsuarioActivo);
        ConnectModule(schema, 1, 1);
        SetUsuarioActivoById(1);
        DefinirComprobantesAUtilizar(0);
    }
    void TearDown() override
    {
        // This runs also after a failed ASSERT, when an injected fault may still be armed. It goes
        // first so that the lock check and the disconnection do not meet that fault.
        QuitarFallasInyectadas();
        // Checked after every test of the fixture, so a path that ends without unlocking its
        // tables is noticed even where the test body does not look for it.
        EXPECT_TRUE(SinTablasBloqueadas(schema));
        LiberarDataModule();
    }

public:
    // The member hides the free template of the same name, hence the qualified call. It is public,
    // like its neighbours, because the lambdas of the case tables receive the fixture as an
    // argument and are not members of it.
    QVariant Valor(const QString& sql) { return trv::Valor<QVariant>(sql); }
    int Cuenta(const QString& tabla, const QString& where)
    {
        // The condition is pasted in as it comes; passing 1 counts the whole table.
        return Valor(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(tabla, where)).toInt();
    }
    // Rows of a query, each as its columns joined by "|", rows by "; ".
    QString Filas(const QString& sql)
    {
        // Expected texts depend on how QVariant prints a value: a NULL becomes an empty string,
        // 12.10 becomes 12.1, and a date with time comes out as 2026-12-10T10:30:00.000. An empty
        // result and a single empty value look the same.
        QSqlQuery q = Conexion().query(sql);
        QStringList filas;
        while (q.next()) {
            QStringList c;
            for (int i = 0; i < q.record().count(); ++i)
                c << q.value(i).toString();
            filas << c.join(QLatin1Char('|'));
        }
        return filas.join(QStringLiteral("; "));
    }
    QString schema;
};

} // namespace

TEST_F(FactAux, LosMapasDeLasCopiasCoincidenConSusTablas)
{
    // A calculated copy added to the program has to be listed here by hand to be compared with its
    // table.
    const MapaColumnas* mapas[] = {&ColumnasComprobanteCalc(),     &ColumnasCompDetalleCalc(),
                                   &ColumnasCompDetalleCalcLote(), &ColumnasCompDetalleCalcLoteSerie(),
                                   &ColumnasCompCalcOtroTributo(), &ColumnasCompCalcExpImp(),
                                   &ColumnasCompCalcCobroMixto(),  &ColumnasDespacho()};
    for (const MapaColumnas* m : mapas) {
        SCOPED_TRACE(m->tabla().toStdString());
        // Makes sure that the table exists with columns, so that the comparison on the next line
        // does not rest on an empty list.
        EXPECT_FALSE(ColumnasDeTabla(m->tabla()).isEmpty());
        EXPECT_EQ(DiferenciasConTabla(*m), QString());
    }
}

TEST_F(FactAux, GenerarEscribeElComprobanteYSusCopiasCalculadas)
{
    TEditorFacturador ed(TFFactArticulos);
    ed.Emp = Cliente();
    // Creates the work header. Sembrar only updates it and reads its id through IdCompTmp, so
    // seeding before this call would have no row to change.
    ed.InsertNuevoTMP();
    Sembrar(ed, Trabajo{});
    const QString tmp = QString::number(ed.IdCompTmp());
    TRComprobante c;
    ASSERT_TRUE(Generar(ed, c));
    const QString id = QString::number(c.IdComprobante);
    // The id is filled in by the generation through the reference; the queries below all depend on
    // it.
    ASSERT_GT(c.IdComprobante, 0);

    EXPECT_EQ(Filas(QStringLiteral(
                        "SELECT TipoComprobante, NroPtoVta, NroComprobante, Total, Saldo, Estado FROM Comprobantes "
                        "WHERE Id_Comprobante = %1")
                        .arg(id)),
              QStringLiteral("12|0002|1531|1210|1210|2"));
    // The index table must hold one row for each voucher of the whole company, including those the
    // demo data brought. The next check then finds the new voucher's own row, since equal totals
    // alone could hide one missing and one extra.
    EXPECT_EQ(Cuenta(QStringLiteral("Comprobantes"), QStringLiteral("1")),
              Cuenta(QStringLiteral("ComprobantesINX"), QStringLiteral("1")));
    EXPECT_EQ(Cuenta(QStringLiteral("ComprobantesINX"), QStringLiteral("Id_Comp = %1").arg(id)), 1);
    // One generation takes exactly one number: the voucher has 1531 and the numerator moves on to
    // 1532.
    EXPECT_EQ(Valor(QStringLiteral("SELECT ProximoNro FROM NumeradoresComprobantes WHERE Id_PtoVta = 2 AND Tipo = 12"))
                  .toInt(),
              1532);
    // The work header took the number and dates.
    EXPECT_EQ(
        Filas(QStringLiteral("SELECT Numero, Fecha_y_Hora, VENCE FROM Tmp_Comprobante WHERE Id_TmpComp = %1").arg(tmp)),
        QStringLiteral("1531|2026-12-10T10:30:00.000|2026-12-20"));

    // Two voucher lines, in line order, each naming its work line, which
    // names it back; neither the removed nor the empty line.
    EXPECT_EQ(Filas(QStringLiteral("SELECT D.NroDeRenglon, D.CodigoArticulo, D.Cantidad, D.DescuentoTotal "
                                   "FROM ComprobantesDetalles AS D JOIN Tmp_ComprobanteDetalle AS T "
                                   "ON T.Id_TmpCompDet = D.Id_DetTMP AND T.Id_CompDetalle = D.Id_Venta "
                                   "WHERE D.Id_Comprobante = %1 ORDER BY D.Id_Venta")
                        .arg(id)),
              QStringLiteral("1|PIN-LAT20|2|10; 2|AMO-115|3|10"));
    // The query above uses an inner join, which would silently drop a voucher line whose link to
    // its work line was missing or wrong. Counting without the join shows such a line.
    EXPECT_EQ(Cuenta(QStringLiteral("ComprobantesDetalles"), QStringLiteral("Id_Comprobante = %1").arg(id)), 2);
    // Four work lines were seeded and three remain: the two copied ones and the removed one, which
    // keeps its row in state 22. The empty line has been deleted from the work rows.
    EXPECT_EQ(Cuenta(QStringLiteral("Tmp_ComprobanteDetalle"), QStringLiteral("Id_TmpComp = %1").arg(tmp)), 3);
    // A single row, because the other eight buckets of the header are all zero and give none.
    EXPECT_EQ(Filas(QStringLiteral("SELECT Id_TasaIVA, PorcIVA, BaseImp, ImporteIVA FROM ComprobantesTasasIVA "
                                   "WHERE Id_Comprobante = %1")
                        .arg(id)),
              QStringLiteral("5|21|1000|210"));
    // The seeded perception has neither a date nor a certified type, so both are taken from the
    // voucher: its date and its type 12. The perception with amount 0 leaves no row.
    EXPECT_EQ(Filas(QStringLiteral("SELECT Id_Tributo, Importe, Fecha, TipoCompCertificado FROM "
                                   "ComprobantesFacturasOtrosTributos WHERE Id_Comprobante = %1")
                        .arg(id)),
              QStringLiteral("3|12.1|2026-12-10|12"));
    // The record in memory is brought up to date with the perception as well, so a caller can go
    // on using it without reading the voucher again.
    EXPECT_DOUBLE_EQ(c.ImpRetPercIVA, 12.10);

    // The calculated copies.
    EXPECT_EQ(Filas(QStringLiteral("SELECT Tipo, Numero, Fecha, TotalFinal, Estado, EfectivoRecibido IS NULL "
                                   "FROM ComprobantesCalc WHERE Id_Comp = %1")
                        .arg(id)),
              QStringLiteral("12|1531|2026-12-10|1210|%1|1").arg(GetEstadoDefaultComprobante(kFacturaA)));
    // The join proves that each calculated line points at the voucher line with the same number,
    // and the order by key proves that they were inserted in line order.
    EXPECT_EQ(Filas(QStringLiteral(
                        "SELECT C.NroRenglon, C.CodigoArticuloAnterior, C.Fecha, D.NroDeRenglon "
                        "FROM CompDetallesCalc AS C JOIN ComprobantesDetalles AS D ON D.Id_Venta = C.Id_CompDetalle "
                        "WHERE C.Id_Comp = %1 ORDER BY C.Id_CompDetalleCalc")
                        .arg(id)),
              QStringLiteral("1|PIN-LAT20|2026-12-10T00:00:00.000|1; 2|AMO-115|2026-12-10T00:00:00.000|2"));
    EXPECT_EQ(Cuenta(QStringLiteral("CompDetallesCalc"), QStringLiteral("Id_Comp = %1").arg(id)), 2);
    const QString lineaUno =
        Valor(QStringLiteral("SELECT Id_Venta FROM ComprobantesDetalles WHERE Id_Comprobante = %1 AND NroDeRenglon = 1")
                  .arg(id))
            .toString();
    EXPECT_EQ(
        Filas(QStringLiteral("SELECT Id_CompDetalle, Lote, Id_Entidad FROM CompDetalleCalcLotes WHERE Id_Comp = %1")
                  .arg(id)),
        lineaUno + QStringLiteral("|L-2026-07|1"));
    EXPECT_EQ(Filas(QStringLiteral("SELECT Id_CompDetalle, NroSerie FROM CompDetalleCalcLotesSeries WHERE Id_Comp = %1")
                        .arg(id)),
              lineaUno + QStringLiteral("|SN-000123"));
    EXPECT_EQ(Filas(QStringLiteral("SELECT Id_Tributo, Importe FROM CompCalcOtrosTributos WHERE Id_Comp = %1").arg(id)),
              QStringLiteral("3|12.1"));
    // An ordinary invoice has no import or export work row and is not an import dispatch, so both
    // tables stay empty for the whole company.
    EXPECT_EQ(Cuenta(QStringLiteral("CompCalcExpImp"), QStringLiteral("1")), 0);
    EXPECT_EQ(Cuenta(QStringLiteral("Despachos"), QStringLiteral("1")), 0);
}

// The sign rules and the edge cases of the copy, each a generation (or an
// edit) of its own work voucher.
TEST_F(FactAux, CasosDeLaCopia)
{
    // One case is one generation: the trabajo is seeded, antes alters the rows or the editor if it
    // is set, and verificar looks at the result. Either function reaches the editor by reference,
    // so what antes changes in it is what the generation uses.
    struct Caso {
        const char* nombre;
        int kind;
        Trabajo trabajo;
        // Changes to the seeded work rows before the generation.
        std::function<void(TEditorFacturador&)> antes;
        // Checks on the generated voucher (its id) and the editor.
        std::function<void(FactAux&, const TRComprobante&, TEditorFacturador&)> verificar;
    };
    // Starts from the default work and lets the case change just what it is about, so that the
    // table below can be written as one initialiser.
    auto conTrabajo = [](auto f) {
        Trabajo t;
        f(t);
        return t;
    };
    // The query text may hold only the mark %1 for the voucher id and must stay in Latin-1.
    const auto sql = [](const TRComprobante& c, const char* consulta) {
        return QString::fromLatin1(consulta).arg(c.IdComprobante);
    };
    const Caso casos[] = {
        {"nota de crédito de 121", TFNCreArticulos, conTrabajo([](Trabajo& t) {
             t.tipo = kNotaCreditoA;
             t.total = 121;
             t.cubetas = {{5, 21, 100, 0, 21}};
         }),
         nullptr,
         [&](FactAux& f, const TRComprobante& c, TEditorFacturador&) {
             // The work rows hold 121 and the voucher must hold -121, in the balance as well as in
             // the total.
             EXPECT_EQ(f.Filas(sql(c, "SELECT Total, Saldo FROM Comprobantes WHERE Id_Comprobante = %1")),
                       QStringLiteral("-121|-121"));
             // Quantities and pieces turn negative, 2 to -2 and 1 to -1, but the gross price stays
             // positive: the voucher's total of -121 has the credit note's sign applied once more
             // and gives 121 on each line.
             EXPECT_EQ(f.Filas(sql(c, "SELECT Cantidad, Piezas, PrecioBruto FROM ComprobantesDetalles "
                                      "WHERE Id_Comprobante = %1 ORDER BY NroDeRenglon")),
                       QStringLiteral("-2|-1|121; -3|-1|121"));
             // The VAT row follows the same rule as the header: base 100 and VAT 21 are written as
             // -100 and -21.
             EXPECT_EQ(
                 f.Filas(sql(c, "SELECT BaseImp, ImporteIVA FROM ComprobantesTasasIVA WHERE Id_Comprobante = %1")),
                 QStringLiteral("-100|-21"));
             EXPECT_EQ(
                 f.Filas(sql(c, "SELECT Importe FROM ComprobantesFacturasOtrosTributos WHERE Id_Comprobante = %1")),
                 QStringLiteral("-12.1"));
             // The copy's state is its type's, not one computed from the
             // voucher's state number.
             EXPECT_NE(GetEstadoDefaultComprobante(kNotaCreditoA), GetEstadoDefaultComprobante(c.Estado));
             EXPECT_EQ(f.Filas(sql(c, "SELECT Estado FROM ComprobantesCalc WHERE Id_Comp = %1")),
                       QString::number(GetEstadoDefaultComprobante(kNotaCreditoA)));
         }},
        {"venta sin costo", TFFactArticulos, conTrabajo([](Trabajo& t) {
             // With a total of 0 the unit price and all the derived amounts of Sembrar are 0 too,
             // and the empty list leaves the nine buckets at zero.
             t.total = 0;
             t.cubetas = {};
         }),
         nullptr,
         [&](FactAux& f, const TRComprobante& c, TEditorFacturador&) {
             // The invoice of 1210 is written in state 2; one with nothing to pay gets state 1
             // already when it is generated.
             EXPECT_EQ(f.Filas(sql(c, "SELECT Estado FROM Comprobantes WHERE Id_Comprobante = %1")),
                       QStringLiteral("1"));
             EXPECT_EQ(f.Cuenta(QStringLiteral("ComprobantesTasasIVA"),
                                QStringLiteral("Id_Comprobante = %1").arg(c.IdComprobante)),
                       0);
         }},
        {"renglón vacío de artículos", TFFactArticulos, Trabajo{}, nullptr,
         [&](FactAux& f, const TRComprobante&, TEditorFacturador& ed) {
             // In an article editor a line without an article is leftover input, so the cleaning
             // deletes it from the work rows.
             EXPECT_EQ(f.Cuenta(QStringLiteral("Tmp_ComprobanteDetalle"),
                                QStringLiteral("Id_TmpComp = %1 AND NroRenglon = 4").arg(ed.IdCompTmp())),
                       0);
         }},
        {"renglón vacío de concepto", TFFactConcepto, Trabajo{}, nullptr,
         [&](FactAux& f, const TRComprobante& c, TEditorFacturador& ed) {
             // In a concept editor the same line is kept, since a line there does not need an
             // article to be valid.
             EXPECT_EQ(f.Cuenta(QStringLiteral("Tmp_ComprobanteDetalle"),
                                QStringLiteral("Id_TmpComp = %1 AND NroRenglon = 4").arg(ed.IdCompTmp())),
                       1);
             // Three lines are copied: the two standard ones and the one without an article. The
             // line in state 22 is still left out, so the state counts in both kinds of editor.
             EXPECT_EQ(f.Cuenta(QStringLiteral("ComprobantesDetalles"),
                                QStringLiteral("Id_Comprobante = %1").arg(c.IdComprobante)),
                       3);
         }},
        {"cubetas 1 y 3 solo no gravadas", TFFactArticulos, conTrabajo([](Trabajo& t) {
             // Buckets 1 and 3 have neither base nor VAT, just a non-taxed amount of 50 and of 30.
             // Bucket 5 is the normal one, for comparison.
             t.cubetas = {{1, 0, 0, 50, 0}, {3, 0, 0, 30, 0}, {5, 21, 1000, 0, 210}};
         }),
         nullptr,
         [&](FactAux& f, const TRComprobante&, TEditorFacturador& ed) {
             // Bucket 1 gets a row for its non-taxed amount alone, while bucket 3 gets none
             // although it holds 30. The two look alike in the header, so a change to the
             // condition that starts the VAT rows must keep this difference.
             EXPECT_EQ(f.Filas(QStringLiteral("SELECT Id_TasaIVA, ImpNoGrabado FROM TMP_TasasIVA WHERE Id_TmpComp = %1 "
                                              "ORDER BY Id_TasaIVA")
                                   .arg(ed.IdCompTmp())),
                       QStringLiteral("1|50; 5|0"));
         }},
        {"cubetas en cero borran las filas anteriores", TFFactArticulos, conTrabajo([](Trabajo& t) { t.cubetas = {}; }),
         [](TEditorFacturador& ed) {
             // Leaves a VAT row from an earlier calculation, while the header says that every
             // bucket is zero. Its base of 999 would be easy to recognise if it reached the
             // voucher.
             Exec(QStringLiteral(
                      "INSERT INTO TMP_TasasIVA (Id_TmpComp, Id_TasaIVA, PorcIVA, BaseImp, ImpNoGrabado, ImporteIVA) "
                      "VALUES (%1, 5, 21, 999, 0, 209.79)")
                      .arg(ed.IdCompTmp()));
         },
         [&](FactAux& f, const TRComprobante& c, TEditorFacturador& ed) {
             // Starting the VAT rows has to delete the old row for bucket 5, not just skip the
             // bucket; otherwise the row would be copied to the voucher, which the next check
             // looks at.
             EXPECT_EQ(f.Cuenta(QStringLiteral("TMP_TasasIVA"), QStringLiteral("Id_TmpComp = %1").arg(ed.IdCompTmp())),
                       0);
             EXPECT_EQ(f.Cuenta(QStringLiteral("ComprobantesTasasIVA"),
                                QStringLiteral("Id_Comprobante = %1").arg(c.IdComprobante)),
                       0);
         }},
        {"cliente ocasional", TFFactArticulos, conTrabajo([](Trabajo& t) {
             t.cliente = QStringLiteral("JUAN PEREZ");
             t.cuit = QStringLiteral("20123456786");
         }),
         [](TEditorFacturador& ed) { ed.Emp = TREmpresa{}; },
         [&](FactAux& f, const TRComprobante& c, TEditorFacturador& ed) {
             // The editor's customer record was emptied after seeding, so the name and CUIT can
             // only have come from the work header. The generation writes them back into the
             // editor as well as into the voucher.
             EXPECT_EQ(ed.Emp.Nombre.str(), QStringLiteral("JUAN PEREZ"));
             EXPECT_EQ(ed.Emp.CUIT.str(), QStringLiteral("20123456786"));
             EXPECT_EQ(f.Filas(sql(c, "SELECT NombreEmpresa, NroCUIT FROM Comprobantes WHERE Id_Comprobante = %1")),
                       QStringLiteral("JUAN PEREZ|20123456786"));
         }},
        {"descuento con apóstrofo y comentario", TFFactArticulos,
         conTrabajo([](Trabajo& t) { t.descuento = QStringLiteral("10+5'; --"); }), nullptr,
         [&](FactAux& f, const TRComprobante& c, TEditorFacturador&) {
             // The apostrophe is expected back as an acute accent and the rest of the text
             // unchanged, so it does not end the SQL literal that carries it.
             EXPECT_EQ(f.Filas(sql(c, "SELECT Descuentos FROM Comprobantes WHERE Id_Comprobante = %1")),
                       QStringLiteral("10+5´; --"));
             // Not a number: the routine takes nothing off.
             EXPECT_EQ(
                 f.Filas(sql(c, "SELECT DISTINCT DescuentoTotal FROM ComprobantesDetalles WHERE Id_Comprobante = %1")),
                 QStringLiteral("0"));
         }},
        {"descuento con coma decimal", TFFactArticulos,
         conTrabajo([](Trabajo& t) { t.descuento = QStringLiteral("10,5"); }), nullptr,
         [&](FactAux& f, const TRComprobante& c, TEditorFacturador&) {
             // The header keeps the text as typed, with its comma, while the lines hold the number
             // 10.5. DISTINCT folds the two lines into one row, so the single expected row also
             // says that both lines got the same discount.
             EXPECT_EQ(f.Filas(sql(c, "SELECT DISTINCT Descuentos, DescuentoTotal FROM Comprobantes AS C "
                                      "JOIN ComprobantesDetalles AS D ON D.Id_Comprobante = C.Id_Comprobante "
                                      "WHERE C.Id_Comprobante = %1")),
                       QStringLiteral("10,5|10.5"));
         }},
        {"descuento con marcas de texto", TFFactArticulos,
         conTrabajo([](Trabajo& t) { t.descuento = QStringLiteral("%1%5'%2"); }), nullptr,
         [&](FactAux& f, const TRComprobante& c, TEditorFacturador&) {
             // The text looks like the marks that QString::arg replaces. It must arrive with %1,
             // %5 and %2 intact, so SQL that carries user text cannot be built by chaining arg
             // calls over text already inserted.
             EXPECT_EQ(f.Filas(sql(c, "SELECT Descuentos FROM Comprobantes WHERE Id_Comprobante = %1")),
                       QStringLiteral("%1%5´%2"));
         }},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        // Each case has its own editor, but all of them share the company of this test. Vouchers
        // of earlier cases are still in the tables, so the checks filter by the voucher's id or
        // the work voucher's id.
        TEditorFacturador ed(k.kind);
        ed.Emp = Cliente();
        ed.InsertNuevoTMP();
        Sembrar(ed, k.trabajo);
        // Runs after the seeding, which would otherwise collide with or overwrite what the case
        // changes, and before the generation that must see it.
        if (k.antes)
            k.antes(ed);
        TRComprobante c;
        ASSERT_TRUE(Generar(ed, c));
        k.verificar(*this, c, ed);
        // A perception computed as 0 is never copied; the cash received
        // waits for the pipeline.
        EXPECT_EQ(Cuenta(QStringLiteral("CompCalcOtrosTributos"),
                         QStringLiteral("Id_Comp = %1 AND Importe = 0").arg(c.IdComprobante)),
                  0);
        EXPECT_EQ(Cuenta(QStringLiteral("ComprobantesCalc"),
                         QStringLiteral("Id_Comp = %1 AND EfectivoRecibido IS NULL").arg(c.IdComprobante)),
                  1);
    }
}

TEST_F(FactAux, EditarReescribeLaCopiaCalculada)
{
    TEditorFacturador ed(TFFactArticulos);
    ed.Emp = Cliente();
    ed.InsertNuevoTMP();
    // The voucher has to be generated first from the same editor, because the edit below rewrites
    // the copy that this generation leaves.
    Sembrar(ed, Trabajo{});
    TRComprobante c;
    ASSERT_TRUE(Generar(ed, c));
    const QString id = QString::number(c.IdComprobante);
    const QString tmp = QString::number(ed.IdCompTmp());

    // The editor opens the voucher again: its work lines know their
    // calculated lines; the user changes a quantity, adds a line and the
    // totals change.
    Exec(QStringLiteral("UPDATE Tmp_ComprobanteDetalle AS T, CompDetallesCalc AS C SET T.Id_CompDetalleCalc = "
                        "C.Id_CompDetalleCalc WHERE T.Id_TmpComp = %1 AND C.Id_CompDetalle = T.Id_CompDetalle")
             .arg(tmp));
    // Changes a line that already has its calculated line, so the edit must update it: 2 becomes
    // 4.
    Exec(QStringLiteral("UPDATE Tmp_ComprobanteDetalle SET Cantidad = 4 WHERE Id_TmpComp = %1 AND NroRenglon = 1")
             .arg(tmp));
    // This line has no Id_CompDetalleCalc, since the links were filled in before it was inserted.
    // That is what marks it as one to add.
    Exec(QStringLiteral(
             "INSERT INTO Tmp_ComprobanteDetalle (Id_TmpComp, NroRenglon, Id_Articulo, CodigoArticulo, Descripcion, "
             "Cantidad, Estado) VALUES (%1, 5, 103, 'LUB-WD40', 'LUBRICANTE', 6, 20)")
             .arg(tmp));
    // The number and the date are changed together with the total to show that an edit takes over
    // the total but not these two.
    Exec(QStringLiteral("UPDATE Tmp_Comprobante SET TotalFinal = 1500, Fecha_y_Hora = '2027-01-15 09:00:00', "
                        "Numero = '99999999' WHERE Id_TmpComp = %1")
             .arg(tmp));
    // Keys of the calculated lines in line order, taken before the edit. They are compared at the
    // end to tell an update in place from a deletion followed by a new insert, which would give
    // the same quantities under other keys.
    const QString antes =
        Valor(
            QStringLiteral(
                "SELECT GROUP_CONCAT(Id_CompDetalleCalc ORDER BY NroRenglon) FROM CompDetallesCalc WHERE Id_Comp = %1")
                .arg(id))
            .toString();
    // The flag tells the editor code that an existing voucher is being changed; it is set after
    // the generation, which had to run as a new voucher.
    ed.EsEdit = true;
    GuardarCambios_TablasTMP2TablasCalculadas(ed, c);

    // The copy goes to state 98 and takes the new total of 1500, but keeps number 1531 and the
    // date 2026-12-10 of the voucher, not the 99999999 and 2027-01-15 of the work header.
    EXPECT_EQ(Filas(QStringLiteral("SELECT Estado, TotalFinal, Numero, Fecha FROM ComprobantesCalc WHERE Id_Comp = %1")
                        .arg(id)),
              QStringLiteral("98|1500|1531|2026-12-10"));
    EXPECT_EQ(Filas(QStringLiteral("SELECT NroRenglon, Cantidad FROM CompDetallesCalc WHERE Id_Comp = %1 "
                                   "ORDER BY NroRenglon")
                        .arg(id)),
              QStringLiteral("1|4; 2|3; 5|6"));
    const QString despues =
        Valor(QStringLiteral("SELECT GROUP_CONCAT(Id_CompDetalleCalc ORDER BY NroRenglon) FROM CompDetallesCalc "
                             "WHERE Id_Comp = %1 AND NroRenglon < 5")
                  .arg(id))
            .toString();
    EXPECT_EQ(despues, antes);
}

// The lines of an edited credit note as records: as many as there are work
// lines (more than the old 128), signs by the editor kind, the component
// lines of a composite article written, and the deposit of the type.
TEST_F(FactAux, LineasDeUnaEdicionDeposito_YDespacho)
{
    TEditorFacturador ed(TFNCreArticulos);
    ed.Emp = Cliente();
    // The two deposits differ so that the check on the work rows can tell which of them was
    // chosen.
    ed.IdDepositoIN = 3;
    ed.IdDepositoOUT = 4;
    ed.InsertNuevoTMP();
    Trabajo t;
    t.tipo = kNotaCreditoA;
    t.total = 121;
    Sembrar(ed, t);
    const QString tmp = QString::number(ed.IdCompTmp());
    Exec(QStringLiteral("INSERT INTO Tmp_ComprobanteDetalle (Id_TmpComp, NroRenglon, Id_Articulo, CodigoArticulo, "
                        "Descripcion, Cantidad, Piezas, CantTotal, TipoArticulo, Estado) "
                        "SELECT %1, 10 + seq, 300, 'KIT-1', 'KIT DE PINTURA', 1, 1, 2, 8, 20 FROM seq_1_to_128")
             .arg(tmp));
    // The kit has one component in force, 1.5 units of article 101, and one in state 22 that must
    // not be written.
    Exec(QStringLiteral("INSERT INTO Articulos_Insumos (Id_Articulo, Id_ArtInsumo, Cantidad, Id_Entidad, Estado) "
                        "VALUES (300, 101, 1.5, 1, 20), (300, 102, 1, 1, 22)"));
    DepurarDetTMP(ed);
    TRComprobante c;
    ASSERT_TRUE(Generar(ed, c));
    // The deposit follows the sets of types: one that takes stock out uses the outgoing deposit 4,
    // one that brings stock in uses 3, and one that does neither gets 0. The outgoing set is asked
    // first, and the expectation follows the sets so as not to fix the type's membership here.
    const quint16 deposito =
        ComprobantesDecStock.contains(kNotaCreditoA) ? 4 : (ComprobantesIncStock.contains(kNotaCreditoA) ? 3 : 0);
    // 131 is the 128 kits, the two standard lines and the removed one. The removed line gets the
    // deposit too; the empty line is already gone.
    EXPECT_EQ(Cuenta(QStringLiteral("Tmp_ComprobanteDetalle"),
                     QStringLiteral("Id_TmpComp = %1 AND Id_Deposito = %2").arg(tmp).arg(deposito)),
              131);

    const std::vector<TRCompDetalle> d = AsignaDetTMPADetalle(ed, c);
    // One less than the work rows, because the line in state 22 is not turned into a record. It is
    // an ASSERT since the checks below index up to 129.
    ASSERT_EQ(d.size(), 130u);
    EXPECT_EQ(d[0].NroDeRenglon, 1);
    // The work line holds 2, and the record in memory gets the sign that the inserted voucher line
    // has.
    EXPECT_DOUBLE_EQ(d[0].Cantidad, -2);
    EXPECT_DOUBLE_EQ(d[0].Piezas, -1);
    // The voucher total with the credit note's sign, as the voucher lines
    // have it (the total is already negative).
    EXPECT_DOUBLE_EQ(d[0].PrecioBruto, 121);
    EXPECT_DOUBLE_EQ(d[0].DescuentoTotal, 10);
    EXPECT_EQ(d[129].CodigoArticulo.str(), QStringLiteral("KIT-1"));
    // Component lines are expected only when the voucher type moves stock in one direction or the
    // other.
    const bool mueveStock =
        ComprobantesIncStock.contains(kNotaCreditoA) || ComprobantesDecStock.contains(kNotaCreditoA);
    // One component line per kit line, its quantity the component's times
    // the line's, with the credit note's sign.
    EXPECT_EQ(Filas(QStringLiteral(
                        "SELECT COUNT(*), MIN(Cantidad), MAX(Cantidad), MIN(Id_Articulo) FROM ComprobantesDetalles "
                        "WHERE Id_Comprobante = %1 AND Id_DetTMP IS NULL")
                        .arg(c.IdComprobante)),
              mueveStock ? QStringLiteral("128|-3|-3|101") : QStringLiteral("0|||"));

    // A customs clearance only from the import dispatch editor.
    Exec(QStringLiteral(
             "INSERT INTO TMP_CompExpImp (Id_TmpComp, Despacho, Id_Proveedor, Via, Divisa, Cotizacion, Estado) "
             "VALUES (%1, '26001IC04000123X', 2, 'MARITIMA', 'D', 1050.5, 20)")
             .arg(tmp));
    // The work row is there, but the editor is still one for credit notes, so the call must write
    // nothing.
    InsertDespachos(ed, c);
    EXPECT_EQ(Cuenta(QStringLiteral("Despachos"), QStringLiteral("1")), 0);
    // Changing the kind on the same editor keeps the work voucher, so the editor kind is the only
    // difference between the two calls.
    ed.SetTipoFacturador(TFDespachoAPlaza);
    InsertDespachos(ed, c);
    // The work row has just the supplier's id. The name and the CUIT are looked up from company 2,
    // and the date of entry is the voucher's.
    EXPECT_EQ(
        Filas(QStringLiteral("SELECT Id_Comprobante, Despacho, NombreProveedor, CUITProveedor, Cotizacion, FechaAlta "
                             "FROM Despachos")),
        QStringLiteral("%1|26001IC04000123X|CORRALON EL PROGRESO S.A.|%2|1050.5|2026-12-10")
            .arg(c.IdComprobante)
            .arg(Valor(QStringLiteral("SELECT GetNroDocEmpresa(2)")).toString()));
}

// The lines of an edit in memory are the voucher lines the insert writes,
// column for column: both come from the one copy of the rules, so a rule
// changed there reaches both (the records once had the header's rate, the
// computable nets, the voucher's state and an unsigned total of their own).
TEST_F(FactAux, LasLineasEnMemoriaSonLasQueSeEscriben)
{
    struct Caso {
        const char* nombre;
        int kind;
        quint8 tipo;
        double total;
    };
    // The concept invoice is there because its description comes from another column and because
    // it keeps the line without an article, so it also compares a line that is almost empty.
    const Caso casos[] = {
        {"factura", TFFactArticulos, kFacturaA, 1210},
        {"nota de crédito", TFNCreArticulos, kNotaCreditoA, 121},
        {"factura de conceptos", TFFactConcepto, kFacturaA, 1210},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        TEditorFacturador ed(k.kind);
        ed.Emp = Cliente();
        ed.InsertNuevoTMP();
        Trabajo t;
        t.tipo = k.tipo;
        t.total = k.total;
        Sembrar(ed, t);
        // A line whose computable net, rate, commission and weight are its
        // own, and a concept of its own.
        Exec(QStringLiteral("UPDATE Tmp_ComprobanteDetalle SET ImporteNetoComputableBase = 1, "
                            "ImporteNetoNoComputableBase = 2, CotizacionDivisa = 1050.25, ImporteComisionVendedor = 7, "
                            "PorcDescuento = 5, Peso = 12.5, Rubro = 3, TipoPrecio = 2, Concepto = 'MANO DE OBRA' "
                            "WHERE Id_TmpComp = %1 AND NroRenglon = 1")
                 .arg(ed.IdCompTmp()));
        TRComprobante c;
        ASSERT_TRUE(Generar(ed, c));
        // Built from the work rows after the generation, from the same rows and the same voucher
        // record that the insert used. Seeding again in between would make the comparison
        // meaningless.
        const std::vector<TRCompDetalle> memoria = AsignaDetTMPADetalle(ed, c);

        std::vector<TRCompDetalle> escritas;
        // Component lines of composite articles have no work line and no record in memory, so they
        // are left out. The order by line number pairs row i with record i.
        QSqlQuery q = Conexion().query(QStringLiteral("SELECT * FROM ComprobantesDetalles WHERE Id_Comprobante = %1 "
                                                      "AND Id_DetTMP IS NOT NULL ORDER BY NroDeRenglon")
                                           .arg(c.IdComprobante));
        while (q.next()) {
            TRCompDetalle d;
            // Reading through the column map puts the stored values into the same record type, so
            // both sides can be compared by one loop over the columns.
            ColumnasCompDetalle().leer(q.record(), d);
            escritas.push_back(d);
        }
        // The loop uses one index for both lists, so different sizes must stop the test here.
        ASSERT_EQ(memoria.size(), escritas.size());
        ASSERT_FALSE(memoria.empty());
        for (size_t i = 0; i < memoria.size(); ++i) {
            SCOPED_TRACE(i);
            // Going through the map makes a column added later take part in the comparison without
            // a change here.
            for (const Columna<TRCompDetalle>& col : ColumnasCompDetalle().entradas()) {
                // The key and the hour are the row's own.
                if (!col.lee || col.esClave || col.nombre == QLatin1String("Hora"))
                    continue;
                SCOPED_TRACE(col.nombre.toStdString());
                // Compares the SQL literals, that is the values as they would be written, so one
                // comparison serves text, numbers and dates alike.
                EXPECT_EQ(col.literal(memoria[i]), col.literal(escritas[i]));
            }
        }
        // What the first line's own values became, in both.
        EXPECT_DOUBLE_EQ(memoria[0].NetoComputable, escritas[0].NetoComputable);
        // The line's own rate. The header was seeded with a rate of 1, so taking it from there
        // would show.
        EXPECT_DOUBLE_EQ(escritas[0].CotizacionDivisa, 1050.25);
        // The line's state, 20, and not the state of the voucher it belongs to.
        EXPECT_EQ(escritas[0].Estado, 20);
        // A concept voucher describes the line by its concept, an article voucher by the article's
        // description. The work line has both texts, so the editor kind decides.
        EXPECT_EQ(escritas[0].DescripcionArticulo.str(),
                  k.kind == TFFactConcepto ? QStringLiteral("MANO DE OBRA") : QStringLiteral("LATEX INTERIOR 20 L"));
        EXPECT_DOUBLE_EQ(memoria[0].PrecioBruto, k.tipo == kNotaCreditoA ? 121 : 1210);
    }
}

// A failure at any statement of a group of writes leaves none of the
// group's rows and reaches the caller.
TEST_F(FactAux, UnaFallaEnCualquierSentenciaNoDejaNadaDelGrupo)
{
    // correr is the group whose statements are failed one by one, previo is what must already be
    // in place, and filas counts what the group left. After a failure filas has to be 0, so it
    // must not count anything that previo itself leaves behind.
    struct Grupo {
        const char* nombre;
        // What is written before the group (nothing, or the voucher's rows
        // and what an edit changed in the work rows).
        std::function<void(TEditorFacturador&, TRComprobante&)> previo;
        std::function<void(TEditorFacturador&, TRComprobante&)> correr;
        // Rows of the group for the voucher.
        std::function<int(FactAux&, const TRComprobante&, const TEditorFacturador&)> filas;
    };
    const auto cuenta = [](FactAux& f, const char* tabla, const char* clave, qint64 id) {
        return f.Cuenta(QLatin1String(tabla), QStringLiteral("%1 = %2").arg(QLatin1String(clave)).arg(id));
    };
    const Grupo grupos[] = {
        {"detalles", nullptr, [](TEditorFacturador& ed, TRComprobante& c) { GrabarDetallesComprobante(ed, c); },
         [&](FactAux& f, const TRComprobante& c, const TEditorFacturador& ed) {
             // Besides the voucher's rows, this group writes links back into the work rows: the
             // voucher line and the deposit on the lines, and the voucher line on lots and serial
             // numbers. They are counted too, because a link left behind would name a voucher line
             // that was undone.
             return cuenta(f, "ComprobantesDetalles", "Id_Comprobante", c.IdComprobante) +
                    cuenta(f, "ComprobantesTasasIVA", "Id_Comprobante", c.IdComprobante) +
                    cuenta(f, "ComprobantesFacturasOtrosTributos", "Id_Comprobante", c.IdComprobante) +
                    f.Cuenta(
                        QStringLiteral("Tmp_ComprobanteDetalle"),
                        QStringLiteral("Id_TmpComp = %1 AND (Id_CompDetalle IS NOT NULL OR Id_Deposito IS NOT NULL)")
                            .arg(ed.IdCompTmp())) +
                    f.Cuenta(QStringLiteral("TMP_CompDetalleLotes"),
                             QStringLiteral("Id_TmpComp = %1 AND Id_CompDetalle IS NOT NULL").arg(ed.IdCompTmp())) +
                    f.Cuenta(QStringLiteral("TMP_CompDetalleLotesSeries"),
                             QStringLiteral("Id_TmpComp = %1 AND Id_CompDetalle IS NOT NULL").arg(ed.IdCompTmp()));
         }},
        {"copia calculada", [](TEditorFacturador& ed, TRComprobante& c) { GrabarDetallesComprobante(ed, c); },
         [](TEditorFacturador& ed, TRComprobante& c) { Insert_TablasTMP2TablasCalculadas(ed, c); },
         [&](FactAux& f, const TRComprobante& c, const TEditorFacturador&) {
             return cuenta(f, "ComprobantesCalc", "Id_Comp", c.IdComprobante) +
                    cuenta(f, "CompDetallesCalc", "Id_Comp", c.IdComprobante) +
                    cuenta(f, "CompDetalleCalcLotes", "Id_Comp", c.IdComprobante) +
                    cuenta(f, "CompDetalleCalcLotesSeries", "Id_Comp", c.IdComprobante) +
                    cuenta(f, "CompCalcOtrosTributos", "Id_Comp", c.IdComprobante);
         }},
        {"copia de una edición",
         [](TEditorFacturador& ed, TRComprobante& c) {
             // An edit needs a voucher with its calculated copy, so both earlier groups run here
             // in their normal order before the work rows are changed.
             GrabarDetallesComprobante(ed, c);
             Insert_TablasTMP2TablasCalculadas(ed, c);
             Exec(QStringLiteral("UPDATE Tmp_ComprobanteDetalle AS T, CompDetallesCalc AS C SET T.Id_CompDetalleCalc = "
                                 "C.Id_CompDetalleCalc WHERE T.Id_TmpComp = %1 AND C.Id_CompDetalle = T.Id_CompDetalle")
                      .arg(ed.IdCompTmp()));
             Exec(QStringLiteral(
                      "INSERT INTO Tmp_ComprobanteDetalle (Id_TmpComp, NroRenglon, Id_Articulo, Cantidad, Estado) "
                      "VALUES (%1, 5, 103, 6, 20)")
                      .arg(ed.IdCompTmp()));
             Exec(QStringLiteral("UPDATE Tmp_Comprobante SET TotalFinal = 1500 WHERE Id_TmpComp = %1")
                      .arg(ed.IdCompTmp()));
             // No seeded quantity is 9, so a calculated line with 9 can only come from the edit.
             Exec(QStringLiteral("UPDATE Tmp_ComprobanteDetalle SET Cantidad = 9 WHERE Id_TmpComp = %1")
                      .arg(ed.IdCompTmp()));
             ed.EsEdit = true;
         },
         [](TEditorFacturador& ed, TRComprobante& c) { GuardarCambios_TablasTMP2TablasCalculadas(ed, c); },
         // Nothing of the edit: the header keeps its state and total, the
         // lines their quantities, and no line is added.
         [&](FactAux& f, const TRComprobante& c, const TEditorFacturador&) {
             return f.Cuenta(
                        QStringLiteral("ComprobantesCalc"),
                        QStringLiteral("Id_Comp = %1 AND (Estado = 98 OR TotalFinal = 1500)").arg(c.IdComprobante)) +
                    f.Cuenta(QStringLiteral("CompDetallesCalc"),
                             QStringLiteral("Id_Comp = %1 AND (Cantidad = 9 OR NroRenglon = 5)").arg(c.IdComprobante));
         }},
    };
    // A voucher inserted from fresh work rows, ready for the group.
    auto preparar = [&](const Grupo& g, TEditorFacturador& ed, TRComprobante& c) {
        // Repeats the steps that lead up to a group one by one instead of calling Generar, so what
        // is tested is that the group undoes its own writes, without the recovery of a whole
        // generation.
        ed.Emp = Cliente();
        ed.InsertNuevoTMP();
        Sembrar(ed, Trabajo{});
        DepurarDetTMP(ed);
        InicRegsCompTasaIvaTMP(ed);
        // A failed ASSERT in a lambda leaves only the lambda. The callers wrap the call in
        // ASSERT_NO_FATAL_FAILURE so that the test itself stops as well.
        ASSERT_TRUE(AsignaTMPComprobante(ed, c));
        AsignaPtoVta_Nro_Fechas_ATmp(ed, c);
        ASSERT_TRUE(InsertRegComprobante(c));
        if (g.previo)
            g.previo(ed, c);
    };
    for (const Grupo& g : grupos) {
        SCOPED_TRACE(g.nombre);
        // Filled by one run without faults; the loop below then fails each recorded statement. The
        // list follows the code, so a statement added to a group is covered without a change here.
        QList<TSentenciaVista> sentencias;
        {
            TEditorFacturador ed(TFFactArticulos);
            TRComprobante c;
            ASSERT_NO_FATAL_FAILURE(preparar(g, ed, c));
            // Starts after the preparation so that the list holds only the group's own statements.
            RegistrarSentencias();
            g.correr(ed, c);
            sentencias = SentenciasRegistradas();
            QuitarFallasInyectadas();
        }
        // An empty list would let the loop below pass without testing anything.
        ASSERT_FALSE(sentencias.isEmpty());
        for (int i = 0; i < sentencias.size(); ++i) {
            const TSentenciaVista& s = sentencias[i];
            // A fault is addressed by verb, table and occurrence. With INSERT A, UPDATE B, INSERT
            // A, the third entry finds one equal statement before it and so becomes occurrence 2
            // of INSERT A.
            int enesima = 1;
            for (int j = 0; j < i; ++j)
                if (sentencias[j] == s)
                    ++enesima;
            SCOPED_TRACE(QStringLiteral("%1 %2 (%3)").arg(s.verbo, s.tabla).arg(enesima).toStdString());
            TEditorFacturador ed(TFFactArticulos);
            TRComprobante c;
            // Each fault gets a voucher of its own, because a failed group cannot be the starting
            // point for the next one.
            ASSERT_NO_FATAL_FAILURE(preparar(g, ed, c));
            // Armed after the preparation, for the same reason as the recording: earlier
            // statements on the same table would shift the occurrence.
            InyectarFalla(s.verbo, s.tabla, enesima);
            bool fallo = false;
            try {
                g.correr(ed, c);
            } catch (const DbError& e) {
                fallo = true;
                // Proves that the error caught is the injected one and not some other refusal by
                // the server.
                EXPECT_EQ(e.nativeCode(), CodigoFallaInyectada);
            }
            // Must come before the counts, which run on the same connection.
            QuitarFallasInyectadas();
            EXPECT_TRUE(fallo);
            EXPECT_EQ(g.filas(*this, c, ed), 0);
        }
    }
    EXPECT_TRUE(SinTablasBloqueadas(schema));
}

// One workstation of VariosPuestosGeneranNumerosConsecutivos, in a process
// of its own; skipped when the suite runs it directly.
TEST(FactAuxPuesto, Genera)
{
    // A plain TEST without the fixture: the process has to join the company its parent created,
    // and the fixture would create a new one.
    const QString schema = EsquemaDelPuesto();
    if (schema.isEmpty())
        GTEST_SKIP() << "run by VariosPuestosGeneranNumerosConsecutivos";
    DefinirComprobantesAUtilizar(0);
    VaciarRUsuarios(UsuarioActivo);
    ConnectModule(schema, 1, 1);
    SetUsuarioActivoById(1);
    {
        // The inner block ends the editor's life before the module is released.
        TEditorFacturador ed(TFFactArticulos);
        // The parent reads the same variable with the same default of 5 to know how many vouchers
        // to expect; the two defaults must be changed together.
        for (int i = 0; i < DelEntorno("TRV_FACTAUX_VOUCHERS", 5); ++i) {
            // One editor serves all the vouchers, as in a working session, so the customer and the
            // work rows are renewed on each turn.
            ed.Emp = Cliente();
            ed.InsertNuevoTMP();
            Trabajo t;
            // Marks the voucher with its workstation. The parent selects its vouchers with LIKE
            // 'PUESTO %' and pairs work rows and vouchers by this text.
            t.concepto = PrefijoDelPuesto();
            Sembrar(ed, t);
            TRComprobante c;
            ASSERT_TRUE(Generar(ed, c));
        }
    }
    LiberarDataModule();
}

TEST_F(FactAux, VariosPuestosGeneranNumerosConsecutivos)
{
    const int puestos = 2;
    const int vouchers = DelEntorno("TRV_FACTAUX_VOUCHERS", 5);
    ASSERT_NO_FATAL_FAILURE(
        CorrerPuestos(QStringLiteral("FactAuxPuesto.Genera"), schema, QStringLiteral("PUESTO %1"), puestos, 180000));
    // The results are read through a session separate from the test's own connection.
    OtraSesion otra(schema);
    const int total = puestos * vouchers;
    // As many different numbers as vouchers asked for, so no number was given twice.
    EXPECT_EQ(otra.Valor(QStringLiteral("SELECT COUNT(DISTINCT NroComprobante) FROM Comprobantes "
                                        "WHERE TipoComprobante = 12 AND Id_PtoVta = 2 AND Concepto LIKE 'PUESTO %'"))
                  .toInt(),
              total);
    // With the distinct count above this rules out gaps: for 2 workstations with 5 vouchers each,
    // 10 different numbers between 1531 and 1540 must be all of them.
    EXPECT_EQ(otra.Valor(QStringLiteral("SELECT CONCAT(MIN(CAST(NroComprobante AS UNSIGNED)), '-', "
                                        "MAX(CAST(NroComprobante AS UNSIGNED))) FROM Comprobantes "
                                        "WHERE TipoComprobante = 12 AND Id_PtoVta = 2 AND Concepto LIKE 'PUESTO %'"))
                  .toString(),
              QStringLiteral("1531-%1").arg(1531 + total - 1));
    // Every voucher line came from a work line of the workstation that
    // wrote the voucher, two per voucher.
    EXPECT_EQ(otra.Valor(QStringLiteral("SELECT COUNT(*) FROM ComprobantesDetalles AS D "
                                        "JOIN Comprobantes AS C ON C.Id_Comprobante = D.Id_Comprobante "
                                        "JOIN Tmp_ComprobanteDetalle AS T ON T.Id_TmpCompDet = D.Id_DetTMP "
                                        "AND T.Id_CompDetalle = D.Id_Venta "
                                        "JOIN Tmp_Comprobante AS H ON H.Id_TmpComp = T.Id_TmpComp "
                                        "AND H.CONCEPTO = C.Concepto AND H.Numero = C.NroComprobante"))
                  .toInt(),
              2 * total);
    // All voucher lines minus those of the vouchers that were there before. A line without a
    // voucher is missing from the subtracted join, so it would push the result over 2 * total. The
    // IS NULL part is needed because NOT LIKE on a NULL concept is not true.
    EXPECT_EQ(
        otra.Valor(QStringLiteral("SELECT COUNT(*) FROM ComprobantesDetalles")).toInt() -
            otra.Valor(QStringLiteral("SELECT COUNT(*) FROM ComprobantesDetalles AS D JOIN Comprobantes AS C "
                                      "ON C.Id_Comprobante = D.Id_Comprobante WHERE C.Concepto NOT LIKE 'PUESTO %' "
                                      "OR C.Concepto IS NULL"))
                .toInt(),
        2 * total);
    EXPECT_EQ(otra.Valor(QStringLiteral("SELECT COUNT(*) FROM CompDetallesCalc AS L JOIN ComprobantesCalc AS H "
                                        "ON H.Id_Comp = L.Id_Comp WHERE H.CONCEPTO LIKE 'PUESTO %'"))
                  .toInt(),
              2 * total);
    EXPECT_TRUE(SinTablasBloqueadas(schema));
}

// ---- A generation cut short --------------------------------------------------

namespace {

// What a generation since `desde` (the highest voucher id before it) has in
// force: vouchers, their lines, VAT rows, other taxes and calculated copies
// (header and lines); and the journal's rows.
struct Rastro {
    // Sum over six tables. It serves to tell zero from more than zero; it does not say which table
    // a row is in.
    int vigentes = 0;
    // Counts both journal tables whole, not only what belongs to the new vouchers.
    int diario = 0;
};

Rastro RastroDesde(qint64 desde)
{
    // Rows of every table are reached through the ids in Comprobantes. Undone vouchers keep their
    // row in state 22, so their lines can still be found and checked.
    const QString nuevos =
        QStringLiteral("(SELECT Id_Comprobante FROM Comprobantes WHERE Id_Comprobante > %1)").arg(desde);
    Rastro r;
    for (const QString& sql :
         {QStringLiteral("SELECT COUNT(*) FROM Comprobantes WHERE Id_Comprobante IN %1 AND Estado <> 22"),
          QStringLiteral("SELECT COUNT(*) FROM ComprobantesDetalles WHERE Id_Comprobante IN %1 AND Estado <> 22"),
          QStringLiteral("SELECT COUNT(*) FROM ComprobantesTasasIVA WHERE Id_Comprobante IN %1 AND Estado <> 22"),
          QStringLiteral("SELECT COUNT(*) FROM ComprobantesFacturasOtrosTributos WHERE Id_Comprobante IN %1 "
                         "AND Estado <> 22"),
          QStringLiteral("SELECT COUNT(*) FROM ComprobantesCalc WHERE Id_Comp IN %1 AND Estado <> 22"),
          QStringLiteral("SELECT COUNT(*) FROM CompDetallesCalc WHERE Id_Comp IN %1 AND Estado <> 22")})
        r.vigentes += Valor<int>(sql.arg(nuevos));
    // A generation that ended or was recovered must leave neither the operation nor its list of
    // vouchers.
    r.diario = Valor<int>(QStringLiteral(
        "SELECT (SELECT COUNT(*) FROM OperacionesEnCurso) + (SELECT COUNT(*) FROM OperacionesEnCursoComprobantes)"));
    return r;
}

// Every number the numerator of invoices A of point of sale 2 gave since
// `antes` is carried by a voucher, or was told as consumed without one.
void NumerosDadosCuentan(qint64 antes, const QStringList& sueltos)
{
    // ProximoNro is the next number to give, so the numbers given are antes up to ahora - 1: from
    // 1531 to 1532 only 1531 is checked, and if the numerator did not move there is nothing to
    // check.
    const qint64 ahora = Valor<qint64>(
        QStringLiteral("SELECT ProximoNro FROM NumeradoresComprobantes WHERE Id_PtoVta = %1 AND Tipo = %2")
            .arg(kPtoVta)
            .arg(kFacturaA));
    for (qint64 n = antes; n < ahora; ++n) {
        // There is no condition on the state: a voucher marked as deleted still accounts for its
        // number.
        const bool usado = Valor<int>(QStringLiteral("SELECT COUNT(*) FROM Comprobantes WHERE Id_PtoVta = %1 AND "
                                                     "TipoComprobante = %2 AND NroComprobante = '%3'")
                                          .arg(kPtoVta)
                                          .arg(kFacturaA)
                                          .arg(n)) > 0;
        // Has to match, letter for letter, the text with which the recovery reports a loose
        // number, for example: tipo 12, punto de venta 2, número 1531. A change of wording there
        // makes this check fail.
        const QString texto =
            QStringLiteral("tipo %1, punto de venta %2, número %3").arg(kFacturaA).arg(kPtoVta).arg(n);
        EXPECT_TRUE(usado || sueltos.contains(texto)) << texto.toStdString();
    }
}

qint64 ProximoNumero()
{
    return Valor<qint64>(
        QStringLiteral("SELECT ProximoNro FROM NumeradoresComprobantes WHERE Id_PtoVta = %1 AND Tipo = %2")
            .arg(kPtoVta)
            .arg(kFacturaA));
}

// Its SetUp replaces the base one instead of calling it, so a step added there must be added here
// as well. The difference is the extra script loaded into the company; TearDown is inherited.
class FactAuxInterrumpida : public FactAux {
protected:
    void SetUp() override
    {
        schema =
            FreshCompany(QStringLiteral("factauxint"), true, {QStringLiteral("db/testing/810-fallas-provocadas.sql")});
        VaciarRUsuarios(UsuarioActivo);
        ConnectModule(schema, 1, 1);
        SetUsuarioActivoById(1);
        DefinirComprobantesAUtilizar(0);
    }
};

} // namespace

// The workstation of GeneracionInterrumpida: one generation, held by the
// server where its parent says; skipped when the suite runs it directly.
TEST(FactAuxPuesto, GeneraRetenido)
{
    const QString schema = EsquemaDelPuesto();
    if (schema.isEmpty())
        GTEST_SKIP() << "run by FactAuxInterrumpida";
    DefinirComprobantesAUtilizar(0);
    VaciarRUsuarios(UsuarioActivo);
    ConnectModule(schema, 1, 1);
    SetUsuarioActivoById(1);
    {
        TEditorFacturador ed(TFFactArticulos);
        ed.Emp = Cliente();
        ed.InsertNuevoTMP();
        Sembrar(ed, Trabajo{});
        // Three parts separated by commas, table, operation and occurrence, for example
        // Comprobantes,INSERT,1.
        const QStringList pausa = qEnvironmentVariable("TRV_PAUSA").split(QLatin1Char(','));
        ASSERT_EQ(pausa.size(), 3);
        // The occurrence counts from 1 and the server's variable from 0, so 1 becomes 0. User
        // variables belong to one session, so the hold affects this workstation and not the
        // parent. They are set after the seeding, just before the generation.
        Exec(QStringLiteral("SET @PausaTabla = '%1', @PausaOperacion = '%2', @PausaTras = %3")
                 .arg(pausa[0], pausa[1])
                 .arg(pausa[2].toInt() - 1));
        TRComprobante c;
        // The result is not looked at, since the parent is expected to kill the process while this
        // call is held.
        Generar(ed, c);
    }
    LiberarDataModule();
}

// Killed at each commit of the generation (the journal's row, the number,
// the voucher, its lines, its calculated copy, the journal's removal) with
// its session, then recovered: nothing of it is in force, the journal is
// empty and every number it took is carried by a voucher or told; a
// generation afterwards is whole.
TEST_F(FactAuxInterrumpida, KilledAtEachCommitThenRecoveredLeavesNothingInForce)
{
    const struct {
        const char* nombre;
        const char* pausa;
    } muertes[] = {
        {"journal row", "OperacionesEnCurso,INSERT,1"},
        {"number", "NumeradoresComprobantes,UPDATE,1"},
        {"voucher", "Comprobantes,INSERT,1"},
        {"lines, VAT rows and other taxes", "ComprobantesFacturasOtrosTributos,INSERT,1"},
        {"calculated copy", "ComprobantesCalc,INSERT,1"},
        {"journal removed", "OperacionesEnCurso,DELETE,1"},
    };
    for (const auto& m : muertes) {
        SCOPED_TRACE(m.nombre);
        // Both reference points, the highest voucher id and the next number, are read before the
        // workstation starts, so that whatever it adds lies beyond them.
        const qint64 desde =
            Valor(QStringLiteral("SELECT IFNULL(MAX(Id_Comprobante), 0) FROM Comprobantes")).toLongLong();
        const qint64 numero = ProximoNumero();
        {
            // The test's own connection id, so that the helpers can tell the workstation's
            // sessions from this one.
            const QList<qint64> propias{Valor(QStringLiteral("SELECT CONNECTION_ID()")).toLongLong()};
            std::unique_ptr<QProcess> puesto =
                IniciarPuesto(QStringLiteral("FactAuxPuesto.GeneraRetenido"), schema, QStringLiteral("p"),
                              {{QStringLiteral("TRV_PAUSA"), QString::fromLatin1(m.pausa)}});
            const bool retenido = EsperarPuestoRetenido(*puesto, schema, propias);
            // The kill comes before the ASSERT on purpose: if the point was never reached, leaving
            // the test first would leave the process and its session behind.
            MatarPuesto(*puesto, schema, propias);
            ASSERT_TRUE(retenido) << "the workstation never reached the point: " << puesto->readAll().toStdString();
            // The recovery may start only when no session of the workstation is left on the
            // server, because until then its open work is neither kept nor rolled back.
            ASSERT_TRUE(SesionesAjenas(schema, propias).isEmpty());
        }
        // Depending on the point of death the journal's row may or may not have been committed.
        // With no row there is nothing to recover, so the expected count of undone operations is 0
        // instead of 1.
        const bool habiaDiario = RastroDesde(desde).diario > 0;
        const TResultadoRecuperacion r = RecuperarOperacionesInterrumpidas();
        EXPECT_EQ(r.pendientes, 0);
        EXPECT_EQ(r.deshechas, habiaDiario ? 1 : 0);
        const Rastro despues = RastroDesde(desde);
        // This holds for the last point too: there the rows of the voucher are written and the
        // journal's row is still in place, so the recovery takes the voucher back instead of
        // accepting it.
        EXPECT_EQ(despues.vigentes, 0);
        EXPECT_EQ(despues.diario, 0);
        // Checked after the recovery, which is what either leaves the number on an annulled
        // voucher or reports it as loose.
        NumerosDadosCuentan(numero, r.numerosSueltos);
    }
    // The numerator and the tables are sound: a generation now is whole.
    TEditorFacturador ed(TFFactArticulos);
    // Runs in the same company after all the deaths, so it would also meet a lock or a
    // half-written numerator left by any of them.
    ed.Emp = Cliente();
    ed.InsertNuevoTMP();
    Sembrar(ed, Trabajo{});
    TRComprobante c;
    ASSERT_TRUE(Generar(ed, c));
    EXPECT_EQ(
        Cuenta(QStringLiteral("ComprobantesDetalles"), QStringLiteral("Id_Comprobante = %1").arg(c.IdComprobante)), 2);
    EXPECT_EQ(Cuenta(QStringLiteral("CompDetallesCalc"), QStringLiteral("Id_Comp = %1").arg(c.IdComprobante)), 2);
    // Only the journal count is of use here: counting from the new voucher's own id leaves no
    // voucher in the other sum.
    EXPECT_EQ(RastroDesde(c.IdComprobante).diario, 0);
}

// A failure at the voucher's lines or at its calculated copy: the
// generation raises the server's refusal with the voucher marked deleted and
// nothing of it in force, and the journal empty.
TEST_F(FactAuxInterrumpida, AFailureOnTheWayUndoesTheGeneration)
{
    // The first point fails with the voucher's row already written, the second with its lines
    // written as well, so the undoing has more to take back.
    const struct {
        const char* verbo;
        const char* tabla;
    } fallas[] = {{"INSERT", "ComprobantesFacturasOtrosTributos"}, {"INSERT", "ComprobantesCalc"}};
    for (const auto& f : fallas) {
        SCOPED_TRACE(f.tabla);
        const qint64 desde =
            Valor(QStringLiteral("SELECT IFNULL(MAX(Id_Comprobante), 0) FROM Comprobantes")).toLongLong();
        TEditorFacturador ed(TFFactArticulos);
        ed.Emp = Cliente();
        ed.InsertNuevoTMP();
        Sembrar(ed, Trabajo{});
        TRComprobante c;
        // Armed after the seeding so that the first matching statement belongs to the generation.
        InyectarFalla(QLatin1String(f.verbo), QLatin1String(f.tabla), 1);
        bool fallo = false;
        try {
            Generar(ed, c);
        } catch (const DbError& e) {
            fallo = true;
            EXPECT_EQ(e.nativeCode(), CodigoFallaInyectada);
        }
        QuitarFallasInyectadas();
        EXPECT_TRUE(fallo);
        // The caller's record keeps the id although the generation raised, and that id is how the
        // annulled row is found below. An ASSERT, because without a new id the next query would
        // look at nothing.
        ASSERT_GT(c.IdComprobante, desde);
        EXPECT_EQ(
            Valor(QStringLiteral("SELECT Estado FROM Comprobantes WHERE Id_Comprobante = %1").arg(c.IdComprobante))
                .toInt(),
            22);
        // The voucher's row still exists in state 22, so the count of rows in force is 0 without
        // any row of it having to be deleted.
        const Rastro r = RastroDesde(desde);
        EXPECT_EQ(r.vigentes, 0);
        EXPECT_EQ(r.diario, 0);
    }
}
