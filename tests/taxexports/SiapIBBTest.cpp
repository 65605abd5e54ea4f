/*
 * Exercises the monthly lists of gross income perceptions and withholdings, both as query rows and
 * as printed reports. A list is first queried for a month and its fortnights; printing then works
 * from that result and hands the report to a callback, which can save it as a PDF whose text is
 * checked. Printing narrows the main cursor for a while and restores it afterwards, so several
 * tests look at the rows before, during and after it. The schema is shared by the suite, and tests
 * that alter vouchers write the old values back.
 */
#include "core/data/DataModule.h"
#include "core/text/Fechas.h"
#include "support/PdfText.h"
#include "taxexports/ListadoImpreso.h"
#include "support/TestDb.h"
#include "taxexports/ExportConsulta.h"
#include "taxexports/SiapIBB.h"
#include "vouchers/Comprobantes.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QSet>
#include <QSqlQuery>
#include <QTemporaryDir>

using namespace trv;
using namespace trv::test;

namespace {

// The month goes in as a zero-based index and the year as text: July 2025 is index 6 and "2025".
TOpcionesListaIBB Mes(int mes, int anio, bool primera = true, bool segunda = true)
{
    TOpcionesListaIBB o;
    o.IndiceMes = mes - 1;
    o.TextoAnio = QString::number(anio);
    o.PrimeraQuincena = primera;
    o.SegundaQuincena = segunda;
    return o;
}

// A list, unlike a set, keeps order and repeats, so a voucher with three provinces shows its id
// three times. The cursor returns to the first row, and callers read fields from there.
QList<qint64> Ids(DataCursor& q)
{
    QList<qint64> ids;
    for (bool hay = q.first(); hay; hay = q.next())
        ids << q.value(QStringLiteral("Id_Comprobante")).toLongLong();
    q.first();
    return ids;
}

} // namespace

// Seeding happens once for the suite, while each test opens its own connection and gets its own
// temporary directory. A change to a voucher is therefore visible to later tests unless it is
// undone.
class SiapIBBTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        schema = FreshCompany(QStringLiteral("siapibb"), true, {QStringLiteral("tests/taxexports/seeds/siap.sql")});
    }
    void SetUp() override
    {
        ConnectModule(schema);
        DefinirComprobantesAUtilizar(0);
        ASSERT_TRUE(dir.isValid());
    }
    void TearDown() override { LiberarDataModule(); }

    static inline QString schema;
    QTemporaryDir dir;
};

TEST_F(SiapIBBTest, AVoucherWithThreeProvincesPrintsOneBandThreeLinesAndOneTotal)
{
    TSiapIBB lista(TListaIBB::PerEnCompras);
    EXPECT_TRUE(lista.Consultar(Mes(7, 2025)).Mensajes.isEmpty());
    EXPECT_EQ(Ids(lista.MyQ), (QList<qint64>{9641, 9641, 9641}));
    // Reads the first row, where Ids left the cursor.
    EXPECT_EQ(lista.MyQ.value(QStringLiteral("CodProvAfip")).toInt(), 902);

    const QString pdf = QDir(dir.path()).filePath(QStringLiteral("ibb.pdf"));
    int filasAlImprimir = 0;
    // The callback runs in the middle of Imprimir, before the cursors are restored.
    const TResultadoPantalla r = lista.Imprimir([&](ReporteQr& qr) {
        // The count has to be taken here: once Imprimir returns, the cursor is back to 3 rows and
        // the grouping can no longer be seen.
        filasAlImprimir = lista.MyQ.recordCount();
        EXPECT_EQ(qr.titulo, QStringLiteral("Percepciones en Compras de Julio 2025"));
        ASSERT_NO_THROW(qr.GuardarPDF(pdf));
    });
    EXPECT_TRUE(r.Mensajes.isEmpty());
    EXPECT_EQ(filasAlImprimir, 1);         // one row per voucher while it prints
    EXPECT_EQ(lista.MyQ.recordCount(), 3); // all rows again
    // The detail and totals cursors belong to the printing alone and must be closed when it ends.
    EXPECT_FALSE(lista.MyQDet.active());
    EXPECT_FALSE(lista.MyQTotales.active());

    // Collapsing white space lets a phrase match even where the PDF text breaks it across lines or
    // pads it with blanks.
    const QString texto = PdfText(pdf).simplified();
    EXPECT_EQ(texto.count(QStringLiteral("FAC 0004-00012400")), 2) << texto.toStdString(); // band and total
    EXPECT_EQ(texto.count(QStringLiteral("Percepción IBB de ")), 3);
    EXPECT_TRUE(texto.contains(QStringLiteral("Percepción IBB de Buenos Aires")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Percepción IBB de Córdoba")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Percepción IBB de Santa Fe")));
    EXPECT_EQ(texto.count(QStringLiteral("Total IBB ")), 1);
    EXPECT_TRUE(texto.contains(QStringLiteral("Total IBB FAC 0004-00012400 :")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Totales por Provincias")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Percepciones en Compras de Julio 2025")));
}

TEST_F(SiapIBBTest, TotalsAreTheExactSumsOfTheAmounts)
{
    // The voucher's rows become one large perception and a thousand and
    // three of a cent, all of Buenos Aires: the server's sum of the reals
    // reads 100000000010.0145, a cent short once shown.
    TSiapIBB lista(TListaIBB::PerEnCompras);
    ASSERT_TRUE(lista.Consultar(Mes(7, 2025)).Mensajes.isEmpty());
    // Changing the list's own result table after the query lets the test choose the amounts,
    // because Imprimir reads that table again.
    const QString tabla = lista.Datos().Tabla;
    // Keeps one row as a template before the table is emptied. A temporary table exists only
    // within its session, so these statements all go through the same connection.
    Conexion().exec(QStringLiteral("CREATE TEMPORARY TABLE IbbUna SELECT * FROM %1 WHERE Id_Provincia = 2").arg(tabla));
    Conexion().exec(QStringLiteral("DELETE FROM %1").arg(tabla));
    Conexion().exec(QStringLiteral("UPDATE IbbUna SET Importe = 99999999999.99"));
    // The large amount must be inserted before the template is changed to a cent; the template
    // serves both inserts.
    Conexion().exec(QStringLiteral("INSERT INTO %1 SELECT * FROM IbbUna").arg(tabla));
    Conexion().exec(QStringLiteral("UPDATE IbbUna SET Importe = 0.01"));
    // Joining the one-row template with a sequence of 1003 numbers yields 1003 rows of 0.01, that
    // is 10.03. Added to 99999999999.99 this makes exactly 100000000010.02.
    Conexion().exec(QStringLiteral("INSERT INTO %1 SELECT IbbUna.* FROM IbbUna, seq_1_to_1003").arg(tabla));
    Conexion().exec(QStringLiteral("DROP TEMPORARY TABLE IbbUna"));

    const QString pdf = QDir(dir.path()).filePath(QStringLiteral("ibb.pdf"));
    lista.Imprimir([&](ReporteQr& qr) { ASSERT_NO_THROW(qr.GuardarPDF(pdf)); });
    const QString texto = PdfText(pdf).simplified();
    // The voucher's, the province's and the general total.
    EXPECT_EQ(texto.count(QStringLiteral("100.000.000.010,02")), 3) << texto.right(400).toStdString();
    // The figure one cent lower is what adding in floating point on the server would show.
    EXPECT_FALSE(texto.contains(QStringLiteral("100.000.000.010,01")));
}

TEST_F(SiapIBBTest, PrintingBeforeAQuerySaysThereIsNothingToPrint)
{
    TSiapIBB lista(TListaIBB::RetEnPagos);
    // Shows whether the callback ran: with nothing to print, Imprimir must return its message
    // without producing a report.
    bool visto = false;
    TResultadoPantalla r = lista.Imprimir([&](ReporteQr&) { visto = true; });
    EXPECT_FALSE(visto);
    EXPECT_EQ(r.TextosMensajes(), QStringList{kNadaParaImprimir});

    // Nor after a query without rows.
    r = lista.Consultar(Mes(7, 2025));
    EXPECT_EQ(r.TextosMensajes(), QStringList{QStringLiteral("No se registran Retenciones en el periodo.")});
    r = lista.Imprimir([&](ReporteQr&) { visto = true; });
    EXPECT_FALSE(visto);
    EXPECT_EQ(r.TextosMensajes(), QStringList{kNadaParaImprimir});
}

TEST_F(SiapIBBTest, TwoScreensOpenAtOnceKeepTheirOwnRows)
{
    // Both objects stay open together, so the second query must not disturb the rows the first one
    // holds.
    TSiapIBB compras(TListaIBB::PerEnCompras);
    TSiapIBB ventas(TListaIBB::PerEnVentas);
    compras.Consultar(Mes(7, 2025));
    ventas.Consultar(Mes(7, 2025));
    EXPECT_EQ(Ids(ventas.MyQ), QList<qint64>{9651});
    // Printing the first screen reads its own table again.
    bool visto = false;
    compras.Imprimir([&](ReporteQr&) { visto = true; });
    EXPECT_TRUE(visto);
    EXPECT_EQ(Ids(compras.MyQ), (QList<qint64>{9641, 9641, 9641}));
    // Printing is repeated on the second list, since restoring the cursor must bring back its own
    // row and not those of the purchases printed just before.
    ventas.Imprimir([](ReporteQr&) {});
    EXPECT_EQ(Ids(ventas.MyQ), QList<qint64>{9651});
}

TEST_F(SiapIBBTest, FortnightsAndTheDateEachListSelectsBy)
{
    // The purchase is dated the 8th and in the VAT book on the 9th; the sale
    // the 11th: all in the first fortnight.
    const struct {
        TListaIBB lista;
        bool primera, segunda;
        int filas;
    } casos[] = {
        {TListaIBB::PerEnCompras, false, false, 3}, {TListaIBB::PerEnCompras, true, false, 3},
        {TListaIBB::PerEnCompras, false, true, 0},  {TListaIBB::PerEnVentas, true, true, 1},
        {TListaIBB::PerEnVentas, false, true, 0},
    };
    // With neither fortnight chosen the purchases still give their 3 rows, the same as for the
    // first fortnight, so no choice does not mean an empty list. The second fortnight alone gives
    // 0 for both lists.
    for (const auto& c : casos) {
        TSiapIBB lista(c.lista);
        lista.Consultar(Mes(7, 2025, c.primera, c.segunda));
        EXPECT_EQ(lista.MyQ.recordCount(), c.filas) << int(c.lista) << c.primera << c.segunda;
    }
    // The VAT-book date: moved to August, the purchase leaves July.
    AdminSql(schema,
             QStringLiteral("UPDATE Comprobantes SET FechaLibroIVA = '2025-08-01' WHERE Id_Comprobante = 9641"));
    // The purchase keeps its own date of 8 July, so its absence from July can come only from the
    // VAT-book date.
    TSiapIBB compras(TListaIBB::PerEnCompras);
    compras.Consultar(Mes(7, 2025));
    // The date goes back before the check, because other tests expect this voucher in July. The
    // list was already queried, so its count still reflects the August date.
    AdminSql(schema,
             QStringLiteral("UPDATE Comprobantes SET FechaLibroIVA = '2025-07-09' WHERE Id_Comprobante = 9641"));
    EXPECT_EQ(compras.MyQ.recordCount(), 0);
}

TEST_F(SiapIBBTest, EveryListHasRowsInTheDemoMonthAndWithholdingsNameTheCertificate)
{
    for (TListaIBB l :
         {TListaIBB::PerEnCompras, TListaIBB::PerEnVentas, TListaIBB::RetEnCobros, TListaIBB::RetEnPagos}) {
        TSiapIBB lista(l);
        EXPECT_TRUE(lista.Consultar(Mes(11, 2026)).Mensajes.isEmpty()) << int(l);
        EXPECT_TRUE(lista.HayFilas()) << int(l);
    }
    TSiapIBB cobros(TListaIBB::RetEnCobros);
    cobros.Consultar(Mes(11, 2026));
    // Moves the cursor to the row whose fields are read next; without it those checks would read
    // another row, hence the fatal assertion.
    ASSERT_TRUE(cobros.MyQ.locate(QStringLiteral("Id_Comprobante"), 51));
    // The collection 0002-00000410 carries the row; the certificate names it.
    EXPECT_EQ(cobros.MyQ.value(QStringLiteral("Comprobante")).toString(), QStringLiteral("RIV 0001-00000589"));
    EXPECT_EQ(cobros.MyQ.value(QStringLiteral("NombreEmpresa")).toString(),
              QStringLiteral("CONSTRUCTORA MEDITERRANEA S.R.L."));
}

// The list by voucher: the shared page header with the company and the
// period, a long company name whole, the grand total under the amounts.
TEST_F(SiapIBBTest, ThePrintedListCarriesTheHeaderAndItsTotalUnderTheAmounts)
{
    const QString largo = QStringLiteral("DISTRIBUIDORA MAYORISTA DE BULONES Y TORNILLOS DEL LITORAL S.A.");
    // The name is read first so that it can be written back at the end; the ASSERTs stop the test
    // before it changes anything if the name cannot be read.
    QSqlQuery antes(DtMod->MyConnection);
    ASSERT_TRUE(antes.exec(QStringLiteral("SELECT NombreEmpresa FROM Comprobantes WHERE Id_Comprobante = 9641")));
    ASSERT_TRUE(antes.next());
    const QString original = antes.value(0).toString();
    AdminSql(schema,
             QStringLiteral("UPDATE Comprobantes SET NombreEmpresa = '%1' WHERE Id_Comprobante = 9641").arg(largo));
    TSiapIBB lista(TListaIBB::PerEnCompras);
    lista.Consultar(Mes(7, 2025));
    const QString pdf = QDir(dir.path()).filePath(QStringLiteral("ibb-lista.pdf"));
    double total = 0;
    QString fila;
    // Adds up the amounts for the expected grand total. After the loop fila holds the last row's
    // amount, formatted as the report prints it.
    for (bool hay = lista.MyQ.first(); hay; hay = lista.MyQ.next()) {
        total += lista.MyQ.value(QStringLiteral("Importe")).toDouble();
        fila = TotalStr(lista.MyQ.value(QStringLiteral("Importe")).toDouble());
    }
    // A failed assertion inside the lambda leaves only the lambda, so the statement that restores
    // the name is still reached.
    lista.Imprimir([&](ReporteQr& qr) { ASSERT_NO_THROW(qr.GuardarPDF(pdf)); });
    ComprobarListadoImpreso(pdf,
                            {GetRazonSocialEntidad(GetIdEntidadActiva()).trimmed(), QStringLiteral("Julio 2025"),
                             TotalStr(total), fila, largo},
                            "gross income in purchases");
    // Apostrophes are doubled because the name goes into an SQL literal: O'Higgins becomes
    // O''Higgins. The copy is needed because replace changes the string in place and original is
    // const.
    AdminSql(schema, QStringLiteral("UPDATE Comprobantes SET NombreEmpresa = '%1' WHERE Id_Comprobante = 9641")
                         .arg(QString(original).replace(QLatin1Char('\''), QStringLiteral("''"))));
}
