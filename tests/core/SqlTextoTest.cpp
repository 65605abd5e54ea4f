/*
 * Checks how values become SQL literals, how a query is cut into clauses and how text is encoded
 * in Base64. Two families of text literal are compared: StrMySqlStr trims and replaces troublesome
 * characters, while StrMySqlStrExacto escapes them so that the text survives unchanged. Most tests
 * compare strings only; those on the StrMySqlStrDb fixture send the literals to a real server and
 * read the values back, which shows that the server's parser agrees with the expected strings.
 */
#include "core/data/Consulta.h"
#include "core/data/DataModule.h"
#include "core/text/SqlTexto.h"
#include "core/text/SqlTextoExacto.h"
#include "core/text/Textos.h"
#include "support/QStringPrint.h"
#include "support/ScriptedSeam.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>

#include <QSqlQuery>

using namespace trv;
using namespace trv::test;

namespace {

QString U(const char* utf8) { return QString::fromUtf8(utf8); }

} // namespace

TEST(StrMySqlStr, NullForEmptyBlankOrLeadingNul)
{
    EXPECT_EQ(StrMySqlStr(QString()), QStringLiteral("NULL"));
    EXPECT_EQ(StrMySqlStr(QStringLiteral("   \t ")), QStringLiteral("NULL"));
    // A leading NUL makes the whole value NULL even though text follows it; a NUL further in
    // becomes a blank instead.
    EXPECT_EQ(StrMySqlStr(QString(QChar(0)) + QStringLiteral("abc")), QStringLiteral("NULL"));
    EXPECT_EQ(StrMySqlStrEspecial(QStringLiteral("  "), QStringLiteral("''")), QStringLiteral("''"));
    // The second argument stands in only for the NULL of a blank text; other text is quoted as
    // usual.
    EXPECT_EQ(StrMySqlStrEspecial(QStringLiteral("x"), QStringLiteral("''")), QStringLiteral("'x'"));
}

TEST(StrMySqlStr, QuotesAreNeutralisedAndLettersKept)
{
    struct Case {
        QString in;
        QString out;
    };
    // The ends are trimmed, an apostrophe becomes U+00B4, a backslash becomes a slash and a NUL
    // becomes a blank. Double quotes stay, since they cannot close a literal that single quotes
    // opened.
    const Case cases[] = {
        {QStringLiteral("  O'Brien "), U("'O´Brien'")},
        {QStringLiteral("C:\\Datos\\Export"), QStringLiteral("'C:/Datos/Export'")},
        {QStringLiteral("a") + QChar(0) + QStringLiteral("b"), QStringLiteral("'a b'")},
        // Accented letters and the rest of the page pass unchanged.
        {U("José Peña Ñandú ÁÉÍÓÚ áéíóú"), U("'José Peña Ñandú ÁÉÍÓÚ áéíóú'")},
        {U("à Ö µ ¥ £ ¢ ¡") + QChar(0xA0) + QChar(0x201A),
         U("'à Ö µ ¥ £ ¢ ¡") + QChar(0xA0) + QChar(0x201A) + QLatin1Char('\'')},
        {QStringLiteral("say \"hi\""), QStringLiteral("'say \"hi\"'")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StrMySqlStr(c.in), c.out) << c.in.toStdString();
}

TEST(StrMySqlStr, LongTextIsMappedToItsEnd)
{
    // The input has 299 + 1 + 2 = 302 characters and the literal 304 with its quotes, so both
    // replacements near the end must still take place in a long text.
    QString s(299, QLatin1Char('x'));
    s += QLatin1Char('\'');
    s += QStringLiteral("\\y");
    const QString r = StrMySqlStr(s);
    // The apostrophe is character 300 of the text, 301 of the literal.
    EXPECT_EQ(r, QLatin1Char('\'') + QString(299, QLatin1Char('x')) + QChar(0x00B4) + QStringLiteral("/y'"));
}

TEST(NumberLiterals, IntegersRealsAndBooleans)
{
    // Zero is written as NULL, so these two functions suit ids where 0 means none, not quantities
    // where 0 is a real value.
    EXPECT_EQ(IntMySqlStr(0), QStringLiteral("NULL"));
    EXPECT_EQ(IntMySqlStr(-42), QStringLiteral("-42"));
    EXPECT_EQ(Int64MySqlStr(0), QStringLiteral("NULL"));
    // This number does not fit in 32 bits, so it would come out changed if it were narrowed on the
    // way.
    EXPECT_EQ(Int64MySqlStr(9000000000LL), QStringLiteral("9000000000"));
    EXPECT_EQ(BoolMySqlStr(true), QStringLiteral("True"));
    EXPECT_EQ(BoolMySqlStr(false), QStringLiteral("False"));

    struct Case {
        int dec;
        double v;
        const char* out;
    };
    // Decimals are cut, not rounded: 10.999 with two places gives 10.99. They are not padded
    // either, so 5.0 gives 5, and zero places still leave the point, as in "5.". The cut comes
    // after the number is written with 15 significant digits, which is why 1234567.123456789 ends
    // in 679.
    const Case cases[] = {
        {2, 0.0, "0"},
        {2, 1.239, "1.23"},
        {2, -1.239, "-1.23"},
        {2, 5.0, "5"},
        {2, 0.000001, "0.00"}, // never read from an exponent form
        {9, 1e-7, "0.0000001"},
        {2, 10.999, "10.99"},
        {2, 2.675, "2.67"},
        {9, 1234567.123456789, "1234567.12345679"}, // 15 significant digits
        {2, 1e20, "100000000000000000000"},
        {0, 5.7, "5."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RealMySqlStr(quint8(c.dec), c.v), QLatin1String(c.out)) << c.v;
    // NaN has no SQL literal, so it raises instead of producing text.
    EXPECT_THROW(RealMySqlStr(2, std::nan("")), ConvertError);
}

TEST(NumberLiterals, RealsUseAPointUnderAnyLocale)
{
    // The default locale belongs to the whole process, so it is put back for the tests that
    // follow. US English groups thousands with a comma, and a comma inside a literal would split
    // it into two values.
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(RealMySqlStr(2, 1234.567), QStringLiteral("1234.56"));
    QLocale::setDefault(saved);
    EXPECT_EQ(RealMySqlStr(2, 1234.567), QStringLiteral("1234.56"));
}

TEST(LimpiarWhereINIds, DropsOneCommaAtEachEnd)
{
    EXPECT_EQ(LimpiarWhereINIds(QStringLiteral(",1,2,3,")), QStringLiteral("1,2,3"));
    // Only the outermost comma goes at each end, so doubled ones leave one behind.
    EXPECT_EQ(LimpiarWhereINIds(QStringLiteral(",,1,,")), QStringLiteral(",1,"));
    EXPECT_EQ(LimpiarWhereINIds(QString()), QString());
    // A lone comma is both first and last and must be removed just once.
    EXPECT_EQ(LimpiarWhereINIds(QStringLiteral(",")), QString());
}

TEST(ClauseSplitters, CutAQueryIntoItsClauses)
{
    // A clause runs from the line with its keyword to the line with the next one, and each line
    // break becomes "\r". Lines that start with "--" are dropped, even after blanks, so the
    // keywords inside them neither open nor close a clause. JOIN lines belong to FROM.
    const QStringList sql = {
        QStringLiteral("SELECT c.Id, c.Fecha"),
        QStringLiteral("-- SELECT hidden"),
        QStringLiteral("FROM Comprobantes c"),
        QStringLiteral("  JOIN Entidades e ON e.Id = c.Id_Entidad"),
        QStringLiteral("WHERE (c.Estado = 20)"),
        QStringLiteral("  -- WHERE marker line"),
        QStringLiteral("  AND (c.Fecha >= '2024-01-01')"),
        QStringLiteral("  AND (c.Total > 0)"),
        QStringLiteral("GROUP BY c.Id"),
        QStringLiteral("HAVING COUNT(*) > 0"),
        QStringLiteral("ORDER BY c.Fecha"),
        QStringLiteral("LIMIT 10"),
    };
    EXPECT_EQ(GetSELECTFromQuery(sql), QStringLiteral("SELECT c.Id, c.Fecha\r"));
    EXPECT_EQ(GetFROMFromQuery(sql),
              QStringLiteral("FROM Comprobantes c\r  JOIN Entidades e ON e.Id = c.Id_Entidad\r"));
    EXPECT_EQ(GetWHEREFromQuery(sql), QStringLiteral("WHERE (c.Estado = 20)\r  AND (c.Fecha >= '2024-01-01')\r"
                                                     "  AND (c.Total > 0)\r"));
    EXPECT_EQ(GetGROUPBYFromQuery(sql), QStringLiteral("GROUP BY c.Id\r"));
    EXPECT_EQ(GetHAVINGFromQuery(sql), QStringLiteral("HAVING COUNT(*) > 0\r"));
    EXPECT_EQ(GetORDERFromQuery(sql), QStringLiteral("ORDER BY c.Fecha\r"));
    EXPECT_EQ(GetLIMITFromQuery(sql), QStringLiteral("LIMIT 10"));
}

TEST(ClauseSplitters, LastClauseHasNoTrailingReturnAndAbsentOneIsEmpty)
{
    // Keywords are found in lower case too, and the clause keeps the case it was written in.
    const QStringList sql = {QStringLiteral("select *"), QStringLiteral("from t"), QStringLiteral("where a = 1"),
                             QStringLiteral("  and b = 2")};
    EXPECT_EQ(GetWHEREFromQuery(sql), QStringLiteral("where a = 1\r  and b = 2"));
    EXPECT_EQ(GetORDERFromQuery(sql), QString());
    // One line holding FROM and WHERE gives an empty FROM clause.
    EXPECT_EQ(GetFROMFromQuery({QStringLiteral("SELECT * FROM t WHERE x = 1")}), QString());
}

TEST(EncodeBase64, BreaksLinesAfter76Characters)
{
    EXPECT_EQ(EncodeBase64(QString()), QString());
    // The text is encoded as UTF-8, where this letter takes two bytes, C3 B1; its single Latin-1
    // byte would give "8Q==".
    EXPECT_EQ(EncodeBase64(U("ñ")), QStringLiteral("w7E="));
    const QString text(60, QLatin1Char('a')); // 60 bytes -> 80 characters
    QString b64 = EncodeBase64(text);
    // 80 characters plus one two-character break make 82; the remaining 4 characters stand on the
    // second line with no break after them.
    ASSERT_EQ(b64.size(), 82);
    EXPECT_EQ(b64.mid(76, 2), QStringLiteral("\r\n"));
    EXPECT_EQ(QByteArray::fromBase64(b64.remove(QStringLiteral("\r\n")).toLatin1()), text.toUtf8());
}

// A value full of quotes, backslashes, NUL and accented letters goes through
// an INSERT and a SELECT on the real server without changing what the
// statements do.
class StrMySqlStrDb : public ::testing::Test {
protected:
    // The schema is made once for the suite and shared, so tables created by one test are still
    // there for the next. Each test connects by itself with ConnectModule.
    static void SetUpTestSuite() { schema = FreshCompany(QStringLiteral("sqllit"), false); }
    // Runs even when an ASSERT leaves the test early, so the data module is released in that case
    // as well.
    void TearDown() override { LiberarDataModule(); }
    static QString schema;
    ScriptedSeam seam;
};
QString StrMySqlStrDb::schema;

TEST_F(StrMySqlStrDb, HostileTextIsStoredAsOneHarmlessValue)
{
    ConnectModule(schema);
    DtMod->exec(QStringLiteral("CREATE TABLE LitPrueba (Id INT PRIMARY KEY, Texto VARCHAR(400))"));

    // Holds each character that could end or bend the literal, and finishes with a backslash,
    // which would otherwise escape the closing quote. The blank before the NUL and the NUL itself
    // give the two blanks after "x" in the expected text.
    const QString hostile = QStringLiteral("  José 'Ñandú' \\' \\\\ \"x\" ") + QChar(0) +
                            QStringLiteral("'); DROP TABLE LitPrueba; -- \\ áéíóú ÁÉÍÓÚ ñÑ € ´ end\\");
    const QString expected = U("José ´Ñandú´ /´ // \"x\"  ´); DROP TABLE LitPrueba; -- / áéíóú ÁÉÍÓÚ ñÑ € ´ end/");

    // This form of arg fills both places in one pass, so a "%2" inside a value would not be taken
    // for a placeholder.
    DtMod->exec(
        QStringLiteral("INSERT INTO LitPrueba (Id, Texto) VALUES (%1, %2)").arg(IntMySqlStr(1), StrMySqlStr(hostile)));
    DtMod->exec(QStringLiteral("INSERT INTO LitPrueba (Id, Texto) VALUES (%1, %2)")
                    .arg(IntMySqlStr(2), StrMySqlStr(QStringLiteral("x\\"))));

    // A count of 2 also shows that the DROP TABLE inside the text was stored and not run.
    EXPECT_EQ(Valor<int>(QStringLiteral("SELECT COUNT(*) FROM LitPrueba")), 2);
    EXPECT_EQ(Valor<QString>(QStringLiteral("SELECT Texto FROM LitPrueba WHERE Id = 1")), expected);
    EXPECT_EQ(Valor<QString>(QStringLiteral("SELECT Texto FROM LitPrueba WHERE Id = 2")), QStringLiteral("x/"));
    // The same literal finds the row again in a WHERE.
    EXPECT_EQ(Valor<int>(QStringLiteral("SELECT Id FROM LitPrueba WHERE Texto = %1").arg(StrMySqlStr(hostile))), 1);
    // Amounts and NULL ids go in as written.
    DtMod->exec(QStringLiteral("CREATE TABLE LitNum (Id INT NULL, Importe DECIMAL(18,9), Activo BOOL)"));
    DtMod->exec(QStringLiteral("INSERT INTO LitNum VALUES (%1, %2, %3)")
                    .arg(IntMySqlStr(0), RealMySqlStr(9, -1234.5678), BoolMySqlStr(true)));
    // The cast compares the amount as text, free of floating point. DECIMAL(18,9) fills up to nine
    // places, so -1234.5678 comes back as -1234.567800000. The id was 0 and therefore went in as
    // NULL.
    QSqlQuery q = DtMod->query(QStringLiteral("SELECT Id IS NULL, CAST(Importe AS CHAR), Activo FROM LitNum"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 1);
    EXPECT_EQ(q.value(1).toString(), QStringLiteral("-1234.567800000"));
    EXPECT_EQ(q.value(2).toInt(), 1);
    EXPECT_TRUE(seam.messages().isEmpty());
}

TEST(StrMySqlStrExacto, QuotesAndBackslashesDoubledNothingElseTouched)
{
    struct Case {
        QString in;
        QString exacto;
        QString oNull;
    };
    // The exact form keeps outer blanks and writes an empty text as ''. The ONull form trims first
    // and gives NULL when nothing is left, so " O'Brien " loses its blanks only there. Percent and
    // underscore stay as they are, since they are wildcards only in a LIKE pattern.
    const Case cases[] = {
        {QString(), QStringLiteral("''"), QStringLiteral("NULL")},
        {QStringLiteral("   "), QStringLiteral("'   '"), QStringLiteral("NULL")},
        {QStringLiteral(" O'Brien "), QStringLiteral("' O''Brien '"), QStringLiteral("'O''Brien'")},
        {QStringLiteral("C:\\x\\"), QStringLiteral("'C:\\\\x\\\\'"), QStringLiteral("'C:\\\\x\\\\'")},
        {QStringLiteral("100%_"), QStringLiteral("'100%_'"), QStringLiteral("'100%_'")},
        {QStringLiteral("a") + QChar(0) + QStringLiteral("b"), QStringLiteral("'a\\0b'"), QStringLiteral("'a\\0b'")},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StrMySqlStrExacto(c.in), c.exacto) << c.in.toStdString();
        EXPECT_EQ(StrMySqlStrExactoONull(c.in), c.oNull) << c.in.toStdString();
    }
}

TEST_F(StrMySqlStrDb, ExactTextComesBackAsTyped)
{
    ConnectModule(schema);
    // Each text must equal itself after the server has parsed it. Doubled backslashes rely on the
    // server reading the backslash as an escape; under NO_BACKSLASH_ESCAPES they would come back
    // double.
    const QString casos[] = {
        QStringLiteral("O'Brien"), QStringLiteral("\\'); DROP TABLE x; --"),
        QStringLiteral("fin\\"),   QStringLiteral("\\\\''\\"),
        U("Peña 100% ´ñ´ \"x\""),  QStringLiteral("a") + QChar(0) + QStringLiteral("b"),
    };
    for (const QString& c : casos)
        EXPECT_EQ(Valor<QString>(QStringLiteral("SELECT %1 AS Result").arg(StrMySqlStrExacto(c))), c)
            << c.toStdString();
}
