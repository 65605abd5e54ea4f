// The forward-only cursor of the exports: the same values as the screens'
// cursor, errors raised, the connection free again after it.
#include "core/data/Consulta.h"
#include "core/data/DataCursor.h"
#include "core/data/DataModule.h"
#include "core/data/LecturaValores.h"
#include "core/seam/DbError.h"
#include "support/Rechazo.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QDateTime>

using namespace trv;
using namespace trv::test;

namespace {

// Every kind of column the exports read, NULL in the second row.
const QString kTipos =
    QStringLiteral("SELECT * FROM (\n"
                   "SELECT CAST(7 AS SIGNED) AS Entero, CAST(4000000000 AS UNSIGNED) AS SinSigno,"
                   " CAST(-1234.5678 AS DECIMAL(20,9)) AS Decimal9, CAST(38230.13 AS DOUBLE) AS Doble,"
                   " DATE('2025-05-31') AS Fecha, TIMESTAMP('2025-05-31 13:45:10') AS Momento,"
                   " _utf8mb4'Ñandú S.R.L.' AS Texto, CAST('0002' AS CHAR(4)) AS Corto, 1 AS Orden\n"
                   "UNION ALL\n"
                   "SELECT NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 2) AS T\n"
                   "ORDER BY Orden");

} // namespace

// Each test gets its own data module over one schema made for the suite. The tests only run
// SELECT, so they can share it in whatever order they run.
class CursorAdelanteTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { schema = FreshCompany(QStringLiteral("adelante"), false); }
    void SetUp() override { ConnectModule(schema); }
    void TearDown() override { LiberarDataModule(); }
    static inline QString schema;
};

TEST_F(CursorAdelanteTest, RowsComeWithTheValuesTheScreensCursorGives)
{
    // The screens' cursor holds its rows and can be read by position later, so it is opened first;
    // the forward cursor keeps the connection occupied until its rows are done.
    DataCursor pantalla(kTipos);
    pantalla.open(DtMod->MyConnection);
    ASSERT_EQ(pantalla.recordCount(), 2);

    CursorAdelante c(DtMod->MyConnection, kTipos);
    ASSERT_EQ(c.columnas(), pantalla.fields().count());
    // Case is ignored, and a name that is lacking answers -1 here, whereas columna raises an error
    // for it.
    EXPECT_EQ(c.indexOf(QStringLiteral("texto")), 6);
    EXPECT_EQ(c.indexOf(QStringLiteral("NoEsta")), -1);
    int fila = 0;
    while (c.next()) {
        const QSqlRecord& r = pantalla.record(fila);
        for (int i = 0; i < c.columnas(); ++i) {
            SCOPED_TRACE(r.fieldName(i).toStdString());
            const ColumnaAdelante k = c.columna(r.fieldName(i).toLatin1().constData());
            EXPECT_EQ(c.nulo(k), r.isNull(i));
            EXPECT_EQ(c.v(k).isNull(), r.value(i).isNull());
            // Comparing as text does not ask both cursors for the same variant type; for NULL the
            // two checks above suffice.
            if (!r.isNull(i)) {
                EXPECT_EQ(c.v(k).toString(), r.value(i).toString());
            }
        }
        ++fila;
    }
    EXPECT_EQ(fila, 2);
    // Asking again past the end is allowed and stays false.
    EXPECT_FALSE(c.next());
}

TEST_F(CursorAdelanteTest, TypedReadersOfARow)
{
    CursorAdelante c(DtMod->MyConnection, kTipos);
    // The handles are taken once, before the first row, and serve for both rows.
    const ColumnaAdelante entero = c.columna("Entero"), sinSigno = c.columna("SinSigno"),
                          decimal9 = c.columna("Decimal9"), doble = c.columna("Doble"), fecha = c.columna("Fecha"),
                          momento = c.columna("Momento"), texto = c.columna("Texto"), corto = c.columna("Corto");
    ASSERT_TRUE(c.next());
    EXPECT_EQ(c.entero(entero), 7);
    // Too big for a signed 32-bit integer, whose top is 2147483647.
    EXPECT_EQ(c.v(sinSigno).toULongLong(), 4000000000ull);
    EXPECT_EQ(c.real(decimal9), -1234.5678);
    EXPECT_EQ(c.real(doble), 38230.13);
    EXPECT_EQ(c.v(fecha).toDate(), QDate(2025, 5, 31));
    EXPECT_EQ(c.v(momento).toDateTime(), QDateTime(QDate(2025, 5, 31), QTime(13, 45, 10)));
    EXPECT_EQ(c.texto(texto), QStringLiteral("Ñandú S.R.L."));
    EXPECT_EQ(c.texto(corto), QStringLiteral("0002"));
    ASSERT_TRUE(c.next());
    // On the NULL row the readers give 0 or an empty text, so NULL and a real zero look alike
    // unless nulo is asked.
    EXPECT_EQ(c.entero(entero), 0);
    EXPECT_EQ(c.real(doble), 0.0);
    EXPECT_TRUE(c.texto(texto).isEmpty());
    EXPECT_FALSE(c.v(fecha).toDate().isValid());
    EXPECT_FALSE(c.next());
}

// Read by column name, a row gives what every row's reader gives
// (LecturaValores): the same values, NULL as 0, empty or no date.
TEST_F(CursorAdelanteTest, ColumnsByNameReadAsEveryRowsReaderReads)
{
    DataCursor pantalla(kTipos);
    pantalla.open(DtMod->MyConnection);
    CursorAdelante c(DtMod->MyConnection, kTipos);
    // The order matters: the date checks in the loop take positions 4 and 5 as Fecha and Momento.
    const char* const nombres[] = {"Entero", "SinSigno", "Decimal9", "Doble", "Fecha", "Momento", "Texto", "Corto"};
    QList<ColumnaAdelante> columnas;
    for (const char* n : nombres)
        columnas << c.columna(n);
    // Any case finds it, as the server's names do.
    const ColumnaAdelante texto = c.columna("TEXTO");
    int fila = 0;
    while (c.next()) {
        const Fila esperada(pantalla.record(fila));
        // Each reader is tried on each column whatever its type, so conversions that do not suit
        // it, such as a text read as a number, must agree as well.
        for (int i = 0; i < columnas.size(); ++i) {
            SCOPED_TRACE(nombres[i]);
            EXPECT_EQ(c.nulo(columnas[i]), esperada.v(nombres[i]).isNull());
            EXPECT_EQ(c.i64(columnas[i]), esperada.i64(nombres[i]));
            EXPECT_EQ(c.d(columnas[i]), esperada.d(nombres[i]));
            EXPECT_EQ(c.s(columnas[i]), esperada.s(nombres[i]));
            EXPECT_EQ(c.b(columnas[i]), esperada.b(nombres[i]));
            EXPECT_EQ(c.letra(columnas[i], '-'), esperada.letra(nombres[i], '-'));
            // The bytes as sent are the text's, nothing for NULL.
            EXPECT_EQ(c.bytes(columnas[i]).toByteArray(), c.texto(columnas[i]).toUtf8());
            EXPECT_EQ(c.bytes(columnas[i]).isNull(), c.nulo(columnas[i]));
        }
        // The date read straight is the value's date, none for NULL.
        EXPECT_EQ(c.dia(columnas[4]), c.v(columnas[4]).toDate());
        // Momento carries 13:45:10 and dia drops it, leaving 2025-05-31.
        EXPECT_EQ(c.dia(columnas[5]), c.v(columnas[5]).toDate());
        EXPECT_EQ(c.fecha(columnas[4]), esperada.fecha("Fecha"));
        EXPECT_EQ(c.fecha(columnas[5]), esperada.fecha("Momento"));
        EXPECT_EQ(c.s(texto), esperada.s("Texto"));
        ++fila;
    }
    EXPECT_EQ(fila, 2);
    // The loop only proves that the two readers agree; this ties the date to a fixed value, in
    // case both were wrong alike.
    EXPECT_DOUBLE_EQ(VariantAFecha(pantalla.record(0).value(QStringLiteral("Fecha"))), EncodeDate(2025, 5, 31));
}

// A name the result lacks, or holds twice, is refused before any row is read.
TEST_F(CursorAdelanteTest, AColumnMissingOrTwiceIsRefusedByName)
{
    // Names are matched without case, so Uno and uno count as the same name twice.
    CursorAdelante c(DtMod->MyConnection, QStringLiteral("SELECT 1 AS Uno, 2 AS Dos, 3 AS uno"));
    EXPECT_EQ(test::Rechazo([&] { c.columna("Tres"); }), QStringLiteral("Falta la columna Tres en la consulta"));
    EXPECT_EQ(test::Rechazo([&] { c.columna("Uno"); }),
              QStringLiteral("La columna Uno figura dos veces en la consulta"));
    // A refusal does not spoil the cursor: a good column can still be taken and read.
    const ColumnaAdelante dos = c.columna("Dos");
    ASSERT_TRUE(c.next());
    EXPECT_EQ(c.i64(dos), 2);
}

TEST_F(CursorAdelanteTest, AStatementTheServerRefusesRaisesItsError)
{
    const QString sql = QStringLiteral("SELECT NoHay FROM TablaQueNoExiste");
    try {
        // The statement runs in the constructor, so its error comes out here, before next is
        // called.
        CursorAdelante c(DtMod->MyConnection, sql);
        ADD_FAILURE() << "the statement ran";
    } catch (const DbError& e) {
        // 1146 is the server's code for a table that does not exist.
        EXPECT_EQ(e.nativeCode(), 1146);
        EXPECT_EQ(e.statement(), sql);
    }
    // The connection goes on.
    EXPECT_EQ(Valor<int>(QStringLiteral("SELECT 41 + 1")), 42);
}

TEST_F(CursorAdelanteTest, TheConnectionIsFreeAfterTheLastRowOrWhenTheCursorGoesMidway)
{
    {
        CursorAdelante c(DtMod->MyConnection, QStringLiteral("SELECT seq FROM seq_1_to_10000"));
        int n = 0;
        while (c.next())
            ++n;
        EXPECT_EQ(n, 10000);
        // The cursor is still alive here: reaching the end, with next answering false, is enough
        // to free the connection for another statement.
        EXPECT_EQ(Valor<int>(QStringLiteral("SELECT 1 + 1")), 2);
    }
    {
        // One row of 100000 is read before the block ends, so the destructor has to deal with the
        // rest; if it did not, the statement after the block would find the connection busy.
        CursorAdelante c(DtMod->MyConnection, QStringLiteral("SELECT seq FROM seq_1_to_100000"));
        const ColumnaAdelante seq = c.columna("seq");
        ASSERT_TRUE(c.next());
        EXPECT_EQ(c.entero(seq), 1);
    }
    EXPECT_EQ(Valor<int>(QStringLiteral("SELECT 2 + 2")), 4);
}
