/*
 * Checks the text functions of Textos.h one call at a time, comparing each result with the exact
 * string, number or error expected. The cases share no fixture: each builds its own input, and the
 * longer lists of input and output sit in local tables walked by a loop. Two things outside the
 * strings affect results. The default QLocale decides which decimal separator the number filters
 * accept, and apart from the case that switches it the expectations need a decimal comma. The file
 * name cases also look at the file system, through a temporary folder.
 */
#include "support/QStringPrint.h"
#include "core/text/Textos.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>

using namespace trv;

namespace {

// Needed for literals with accents: ñ is two bytes in UTF-8, and read as Latin-1 it would become
// two characters and upset the widths and filters under test.
QString U(const char* utf8) { return QString::fromUtf8(utf8); }

// One row of the padding table. The strings are read as Latin-1, so keep new rows in plain ASCII;
// accented text is checked apart, through U().
struct FieldCase {
    // True runs CompletarIzq, which puts the fill in front; false runs CompletarDer, which puts it
    // behind.
    bool left;
    const char* in;
    // Narrowed to quint8 at the call, so a row must stay within 0 to 255; 256 would arrive as 0.
    int width;
    char fill;
    const char* out;
};

} // namespace

// The result has exactly the asked width. The side decides where the fill goes, not which end is
// cut: both functions keep the left part of a text that is too long, so "1234567" at 6 gives
// "123456" even when padding on the left.
TEST(FixedWidth, PadOrCutToTheWidth)
{
    const FieldCase cases[] = {
        {true, "42", 5, '0', "00042"},
        {true, "123", 6, '0', "000123"},
        {true, "1234567", 6, '0', "123456"}, // the right end is cut off
        {true, "123456", 4, '0', "1234"},
        {true, "abcd", 4, '0', "abcd"}, // exactly the width: unchanged
        {true, "x", 0, '0', ""},
        {true, " a ", 5, '*', "** a "}, // blanks count, nothing trimmed
        {false, "AB", 4, ' ', "AB  "},
        {false, "ABCDEF", 4, ' ', "ABCD"},
        {false, "ABCD", 4, ' ', "ABCD"},
        {false, "", 3, '-', "---"},
        {false, "x", 0, ' ', ""},
    };
    for (const FieldCase& c : cases) {
        const QString in = QString::fromLatin1(c.in);
        const QString r = c.left ? CompletarIzq(in, quint8(c.width), QLatin1Char(c.fill))
                                 : CompletarDer(in, quint8(c.width), QLatin1Char(c.fill));
        // Every row fails on this same line, so the input and width are printed to tell which row
        // it was.
        EXPECT_EQ(r, QLatin1String(c.out)) << c.in << " " << c.width;
    }
    // Width counts characters, not UTF-8 bytes: "Peña" is 4 characters in 5 bytes, so 2 blanks
    // complete the 6.
    EXPECT_EQ(CompletarDer(U("Peña"), 6, QLatin1Char(' ')), U("Peña  "));
    // 255 is the largest width a quint8 can carry, and the text is longer still, so this is a cut
    // and no fill is used.
    EXPECT_EQ(CompletarIzq(QString(300, QLatin1Char('9')), 255, QLatin1Char('0')).size(), 255);
}

TEST(FixedWidth, CentredRepeatedAndLegalNumber)
{
    // The spare room is halved with the remainder dropped, (7 - 2) / 2 = 2 blanks, and put in
    // front only: the result is 4 characters long, not 7.
    EXPECT_EQ(TextoCentrado(QStringLiteral("AB"), 7), QStringLiteral("  AB"));
    EXPECT_EQ(TextoCentrado(QStringLiteral("ABCDEFGH"), 3), QStringLiteral("ABC"));
    EXPECT_EQ(Repetir(QLatin1Char('-'), 3), QStringLiteral("---"));
    EXPECT_EQ(Repetir(QLatin1Char('-'), 0), QString());
    // The first part is filled with zeros to 4 digits and the second to 8. They differ when too
    // long: the nine digits in the next check are kept whole, while "123456" as first part is cut
    // to "1234".
    EXPECT_EQ(CompletarPtoVtaYNroCompStr(QStringLiteral("3"), QStringLiteral("123")), QStringLiteral("0003-00000123"));
    EXPECT_EQ(CompletarPtoVtaYNroCompStr(QStringLiteral("3"), QStringLiteral("123456789")),
              QStringLiteral("0003-123456789"));
    EXPECT_EQ(CompletarPtoVtaYNroCompStr(QStringLiteral("123456"), QStringLiteral("1")),
              QStringLiteral("1234-00000001"));
}

TEST(FixedWidth, FormatCUIT)
{
    // Whatever separators come in, the digits are regrouped as 2, 8 and 1, so text that is already
    // formatted passes through unchanged.
    EXPECT_EQ(FormatCUIT(QStringLiteral("20-12345678-6")), QStringLiteral("20-12345678-6"));
    EXPECT_EQ(FormatCUIT(QStringLiteral("20123456786")), QStringLiteral("20-12345678-6"));
    EXPECT_EQ(FormatCUIT(QStringLiteral("20 1234 5678 6")), QStringLiteral("20-12345678-6"));
    // The two dashes are written even without digits, so a caller cannot test the result for
    // emptiness.
    EXPECT_EQ(FormatCUIT(QString()), QStringLiteral("--"));
}

TEST(Filters, KeepWhatEachFilterNames)
{
    EXPECT_EQ(SoloNumerosEnteros(QStringLiteral("20-12345678-6")), QStringLiteral("20123456786"));
    EXPECT_EQ(SacarLetras(QStringLiteral("$ 1.234,50 ARS")), QStringLiteral("1234,50")); // es_AR: comma
    EXPECT_EQ(SacarNumeros(QStringLiteral("a1b2c3")), QStringLiteral("abc"));
    // 0xE9 is the Latin-1 code of é, so the set holds the digits and é; "a", "€" and "-" fall
    // outside it.
    EXPECT_EQ(SoloSetOfChar(U("a1é€-"), Digitos | SetOfByte({0xE9})), U("1é"));
    // Accented letters, digits, blanks, "-" and "_" stay; the apostrophe, comma, quotes, tab and
    // "!" go without leaving a blank in their place.
    EXPECT_EQ(LimpiarTexto(U("O'Brien, José-Ñandú_2 \"x\"\t!")), U("OBrien José-Ñandú_2 x"));
    // Here accents are turned into plain letters and the point is kept. Ü has no replacement and
    // is dropped, which leaves the blank before it at the end.
    EXPECT_EQ(LimpiarTextoToAnsiDefChars(U("Ñandú S.A. - José; Ü")), QStringLiteral("Nandu S.A. - Jose "));
    EXPECT_EQ(AMayusculasChar(QLatin1Char('a')), QLatin1Char('A'));
    EXPECT_EQ(AMayusculasChar(QChar(0xF1)), QChar(0xD1)); // ñ
    EXPECT_EQ(AMayusculasChar(QChar(0xFC)), QChar(0xFC)); // ü stays
    EXPECT_EQ(AMayusculasChar(QLatin1Char('1')), QLatin1Char('1'));
    EXPECT_EQ(PrimerLetraMayuscula(U("ñandú")), U("Ñandú"));
    EXPECT_EQ(PrimerLetraMayuscula(QString()), QString());
}

// 300 characters is past 255, so an index or length held in one byte would stop or wrap before the
// characters at the end that decide each result.
TEST(Filters, LongTextsAreWalkedToTheEnd)
{
    QString s = QString(300, QLatin1Char('a')) + QStringLiteral("7x8");
    EXPECT_EQ(SoloNumerosEnteros(s), QStringLiteral("78"));
    EXPECT_TRUE(EsNumeroEntero(QString(300, QLatin1Char('1'))));
    EXPECT_FALSE(EsNumeroEntero(QString(300, QLatin1Char('1')) + QLatin1Char('x')));
    EXPECT_FALSE(EsNumeroFloat(QString(300, QLatin1Char('1')) + QLatin1Char('x')));
    EXPECT_EQ(CambiarTexto(QString(300, QLatin1Char('a')) + QLatin1Char('b'), QStringLiteral("b"), QStringLiteral("c")),
              QString(300, QLatin1Char('a')) + QLatin1Char('c'));
}

TEST(Trimming, RemovalRoutines)
{
    EXPECT_EQ(SinEspacios(QStringLiteral(" a b  c ")), QStringLiteral("abc"));
    // Tabs and line breaks count as blanks at the edge being trimmed; inner blanks and the other
    // edge are left alone.
    EXPECT_EQ(SinEspaciosIzq(QStringLiteral("\t\r a b ")), QStringLiteral("a b "));
    EXPECT_EQ(SinEspaciosDer(QStringLiteral(" a b \r\n")), QStringLiteral(" a b"));
    EXPECT_EQ(SinCaracter(QLatin1Char('-'), QStringLiteral("a-b-c")), QStringLiteral("abc"));
    // The last character is kept even if it matches, so a number made of zeros gives "0" and not
    // an empty text.
    EXPECT_EQ(SinCaracterIzq(QLatin1Char('0'), QStringLiteral("0000")), QStringLiteral("0"));
    EXPECT_EQ(SinCaracterIzq(QLatin1Char('0'), QStringLiteral("0012")), QStringLiteral("12"));
    EXPECT_EQ(SinCaracterIzq(QLatin1Char('0'), QString()), QString());
    EXPECT_EQ(SacarUltimoCaracter(QStringLiteral("abc")), QStringLiteral("ab"));
    EXPECT_EQ(SacarUltimoCaracter(QString()), QString());
    EXPECT_EQ(SacarPrimerCaracter(QStringLiteral("abc")), QStringLiteral("bc"));
    EXPECT_EQ(SacarPrimerCaracter(QString()), QString());
    // A line break at the end is stepped over: the comma before "\r\n" is the one replaced, and
    // the break stays.
    EXPECT_EQ(CambiarUltimoCaracter(QStringLiteral("a,b,\r\n"), QLatin1Char(')')), QStringLiteral("a,b)\r\n"));
    EXPECT_EQ(CambiarUltimoCaracter(QStringLiteral("x,"), QLatin1Char(';')), QStringLiteral("x;"));
}

TEST(Replacement, ReplaceAndSearch)
{
    // Inserted text is not searched again. Otherwise replacing "a" with "aa" would keep finding
    // new matches and never end.
    EXPECT_EQ(CambiarTexto(QStringLiteral("ab"), QStringLiteral("a"), QStringLiteral("aa")), QStringLiteral("aab"));
    // Matches are taken from the left without overlap: the first two letters become "b" and the
    // third has no partner.
    EXPECT_EQ(CambiarTexto(QStringLiteral("aaa"), QStringLiteral("aa"), QStringLiteral("b")), QStringLiteral("ba"));
    EXPECT_EQ(CambiarTexto(QStringLiteral("Aa"), QStringLiteral("a"), QStringLiteral("x")), QStringLiteral("Ax"));
    // An empty search text matches nothing and returns the input as it came.
    EXPECT_EQ(CambiarTexto(QStringLiteral("abc"), QString(), QStringLiteral("x")), QStringLiteral("abc"));
    EXPECT_EQ(CambiarComasPorPuntos(QStringLiteral("1,5,2")), QStringLiteral("1.5.2"));
    EXPECT_EQ(CambiarPuntosPorComas(QStringLiteral("1.5")), QStringLiteral("1,5"));
    // Unlike CambiarTexto, this one ignores case.
    EXPECT_EQ(ReemplazarTodos(QStringLiteral("Hola HOLA hola"), QStringLiteral("hola"), QStringLiteral("x")),
              QStringLiteral("x x x"));
    // Positions start at 1 and the new text overwrites as many characters as it has: at 3, "XY"
    // takes the place of "cd". Written near the end it may lengthen the text, and a position past
    // the end changes nothing.
    EXPECT_EQ(Reemplazar(QStringLiteral("abcdef"), QStringLiteral("XY"), 3), QStringLiteral("abXYef"));
    EXPECT_EQ(Reemplazar(QStringLiteral("abcdef"), QStringLiteral("XYZ"), 5), QStringLiteral("abcdXYZ"));
    EXPECT_EQ(Reemplazar(QStringLiteral("abc"), QStringLiteral("X"), 9), QStringLiteral("abc"));
    EXPECT_TRUE(ContieneTexto(QStringLiteral("Ferreteria DEL Centro"), QStringLiteral("del c")));
    EXPECT_FALSE(ContieneTexto(QStringLiteral("abc"), QStringLiteral("x")));
}

TEST(Replacement, LikePatterns)
{
    // s is the text and p the pattern. Case is ignored, "?" stands for one character and "*" for
    // the rest, even an empty rest.
    struct Case {
        const char* s;
        const char* p;
        bool r;
    };
    const Case cases[] = {
        {"Lost connection to MySQL server", "lost connection*", true},
        {"Lost", "lost*", true},
        {"abc", "a?c", true},
        {"abcd", "abc", false}, // text longer, no "*"
        {"ab", "ab??", true},   // pattern longer: only * and ? may remain
        {"ab", "ab*x", false},
        {"abc", "abd", false},
        {"", "*", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Like(QLatin1String(c.s), QLatin1String(c.p)), c.r) << c.s << " / " << c.p;
}

TEST(WordsAndLines, TruncateAndWrap)
{
    // The cut at 7 falls inside "mundo", so it moves back to the last blank, which is kept. With
    // no blank to go back to, the next check cuts at the width itself.
    EXPECT_EQ(TruncarTexto(QStringLiteral("hola mundo"), 7), QStringLiteral("hola "));
    EXPECT_EQ(TruncarTexto(QStringLiteral("holamundo"), 4), QStringLiteral("hola"));
    EXPECT_EQ(TruncarTexto(QStringLiteral("hola"), 4), QStringLiteral("hola"));
    // With 10 per line, "uno dos " holds 8 and "tres" would make 12, so a new line starts. Lines
    // are parted by "\r" alone, and the blank before the break stays.
    EXPECT_EQ(SeparaStrEnRenglones(10, QStringLiteral("uno dos tres cuatro")),
              QStringLiteral("uno dos \rtres \rcuatro"));
    EXPECT_EQ(SeparaStrEnRenglones(4, QStringLiteral("abcdefghij")), QStringLiteral("abcd\refgh\rij"));
    // Width 0 means no wrapping.
    EXPECT_EQ(SeparaStrEnRenglones(0, QStringLiteral("uno dos")), QStringLiteral("uno dos"));
    EXPECT_EQ(SeparaStrEnRenglones(3, QStringLiteral("   ")), QStringLiteral("   "));
    EXPECT_EQ(SeparaStrEnRenglones(2, QStringLiteral("     ")), QStringLiteral("  \r  \r "));
    EXPECT_EQ(FmtCnxUser(QStringLiteral("ADMINISTRADOR GENERAL")), QStringLiteral("administrador "));
}

TEST(WordsAndLines, ParseDelimitedAndGetParam)
{
    // The old entry shows that the list is replaced, not added to.
    QStringList sl{QStringLiteral("old")};
    ParseDelimited(sl, QStringLiteral("a;;b;"), QStringLiteral(";"));
    // Three delimiters make four entries, the empty ones included; an empty text, though, makes no
    // entry at all.
    EXPECT_EQ(sl, (QStringList{QStringLiteral("a"), QString(), QStringLiteral("b"), QString()}));
    ParseDelimited(sl, QString(), QStringLiteral(";"));
    EXPECT_TRUE(sl.isEmpty());

    // GetParam takes its part out of l, so these calls depend on their order: l goes from "10+5+2"
    // to "5+2", then "2", then empty. The last part needs no delimiter after it.
    QString l = QStringLiteral("10+5+2");
    EXPECT_EQ(GetParam(QStringLiteral("+"), l), QStringLiteral("10"));
    EXPECT_EQ(l, QStringLiteral("5+2"));
    EXPECT_EQ(GetParam(QStringLiteral("+"), l), QStringLiteral("5"));
    EXPECT_EQ(GetParam(QStringLiteral("+"), l), QStringLiteral("2"));
    EXPECT_EQ(l, QString());
}

TEST(FilesAndFolders, NamesAndFolders)
{
    EXPECT_EQ(CompletaPath(QStringLiteral("/opt/trv")), QStringLiteral("/opt/trv/"));
    EXPECT_EQ(CompletaPath(QStringLiteral("/opt/trv/")), QStringLiteral("/opt/trv/"));
    // An empty path stays empty; adding the slash would turn it into the root folder.
    EXPECT_EQ(CompletaPath(QString()), QString());
    EXPECT_EQ(CambiarPath(QStringLiteral("/a/b/c.txt"), QStringLiteral("/x/")), QStringLiteral("/x/c.txt"));
    // The backslash counts as a separator too, whatever system the test runs on.
    EXPECT_EQ(CambiarPath(QStringLiteral("C:\\a\\c.txt"), QStringLiteral("/x/")), QStringLiteral("/x/c.txt"));
    EXPECT_EQ(SacarPath(QStringLiteral("/a/b/trv.exe")), QStringLiteral("trv.exe"));
    // The point in the folder "b.c" is not taken for an extension, here or in the next check,
    // where the file has none and ".ini" is added.
    EXPECT_EQ(CambiarExtension(QStringLiteral("/a/b.c/trv.exe"), QStringLiteral(".Log")),
              QStringLiteral("/a/b.c/trv.Log"));
    EXPECT_EQ(CambiarExtension(QStringLiteral("/a/b.c/trv"), QStringLiteral(".ini")), QStringLiteral("/a/b.c/trv.ini"));
    EXPECT_TRUE(GetApiExePath().endsWith(QLatin1Char('/')));
    EXPECT_EQ(CleanFileName(QStringLiteral("Sicore: 03/2024 \"1er\"?.txt")), QStringLiteral("Sicore 032024 1er.txt"));
    // Caught by hand because the text of the error is checked as well as its type. Nothing is left
    // of this name once the forbidden characters are gone.
    try {
        CleanFileName(QStringLiteral("*/:?\\|\"\t"));
        FAIL() << "expected an error";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Nombre de archivo vacio");
    }
}

TEST(FilesAndFolders, RandFileNameIsFree)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString base = dir.filePath(QStringLiteral("Exp"));
    const QString name = RandFileName(base, QStringLiteral("txt"));
    EXPECT_TRUE(name.startsWith(base + QLatin1Char('_')));
    EXPECT_TRUE(name.endsWith(QStringLiteral(".txt")));
    // Skips the base and the underscore, then drops the 4 characters of ".txt", leaving the
    // number.
    const int n = name.mid(base.size() + 1).chopped(4).toInt();
    EXPECT_GE(n, 0);
    EXPECT_LE(n, 9998);
    // The function picks a name without creating the file; that is up to the caller.
    EXPECT_FALSE(QFile::exists(name));
    EXPECT_TRUE(RandFileName().endsWith(QStringLiteral(".Tmp")));
}

TEST(NumberTests, IntegersAndFloats)
{
    EXPECT_TRUE(EsNumeroEntero(QStringLiteral("0123")));
    EXPECT_FALSE(EsNumeroEntero(QString()));
    EXPECT_FALSE(EsNumeroEntero(QStringLiteral("-1")));
    EXPECT_TRUE(EsNumeroFloat(QStringLiteral("12,5")));
    // The characters are what is tested, not how often the separator appears.
    EXPECT_TRUE(EsNumeroFloat(QStringLiteral("1,2,5")));
    EXPECT_FALSE(EsNumeroFloat(QStringLiteral("12.5"))); // es_AR: the point is not the separator
    EXPECT_FALSE(EsNumeroFloat(QString()));
    EXPECT_EQ(SacarLetrasInt(QStringLiteral("000120")), 120);
    EXPECT_EQ(SacarLetrasInt(QStringLiteral("abc")), 0);
    // The digits of the whole text are joined before converting: 0001 and 00012345 give
    // 000100012345, which is 100012345.
    EXPECT_EQ(SacarLetrasInt(QStringLiteral("N° 0001-00012345")), 100012345);
    // The largest signed 64-bit value still converts; one more throws instead of wrapping round.
    EXPECT_EQ(SacarLetrasInt(QStringLiteral("9223372036854775807")), Q_INT64_C(9223372036854775807));
    EXPECT_THROW(SacarLetrasInt(QStringLiteral("9223372036854775808")), ConvertError);
}

TEST(NumberTests, WorkstationWithAPointSeparator)
{
    // The default locale belongs to the whole process, so it is put back at the end. Keep the
    // checks between as EXPECT: a failed ASSERT would return early and leave the point separator
    // to later tests.
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(SacarLetras(QStringLiteral("$ 1,234.50")), QStringLiteral("1234.50"));
    EXPECT_TRUE(EsNumeroFloat(QStringLiteral("12.5")));
    EXPECT_FALSE(EsNumeroFloat(QStringLiteral("12,5")));
    QLocale::setDefault(saved);
}

TEST(SmallRoutines, DisplayFormatsAndAddresses)
{
    // From 1 to 9 the pattern gets that many zeros after the point; 10 is out of range and falls
    // back to two decimals.
    EXPECT_EQ(SetDisplayFormatXCantDecimales(0), QStringLiteral("#,##"));
    EXPECT_EQ(SetDisplayFormatXCantDecimales(1), QStringLiteral("#,##0.0"));
    EXPECT_EQ(SetDisplayFormatXCantDecimales(2), QStringLiteral("#,##0.00"));
    EXPECT_EQ(SetDisplayFormatXCantDecimales(9), QStringLiteral("#,##0.000000000"));
    EXPECT_EQ(SetDisplayFormatXCantDecimales(10), QStringLiteral("#,##0.00"));
    // The result has a point although the default locale uses a comma.
    EXPECT_EQ(FFloatDOT(QStringLiteral("0.00"), 12.345), QStringLiteral("12.35"));
    EXPECT_EQ(StrIf(true, QStringLiteral("a"), QStringLiteral("b")), QStringLiteral("a"));
    EXPECT_TRUE(StrVacio(QString()));

    const QString dir = QStringLiteral("Mitre 123");
    EXPECT_EQ(ArmaDomicilioCompleto(dir, QStringLiteral("Rosario"), QStringLiteral("Santa Fe"),
                                    QStringLiteral("Argentina"), QStringLiteral("2000")),
              QStringLiteral("Mitre 123 - Rosario - Santa Fe - Argentina (2000)"));
    EXPECT_EQ(ArmaDomicilioCompleto(dir, QString(), QString(), QString(), QStringLiteral("2000")),
              QStringLiteral("Mitre 123 (2000)"));
    // An empty part in the middle keeps its separators, hence the two dashes in a row, while empty
    // parts at the end, or an empty street, leave none.
    EXPECT_EQ(ArmaDomicilioCompleto(dir, QString(), QStringLiteral("Santa Fe"), QString(), QString()),
              QStringLiteral("Mitre 123 -  - Santa Fe"));
    EXPECT_EQ(ArmaDomicilioCompleto(QString(), QStringLiteral("Rosario"), QString(), QString(), QString()),
              QStringLiteral("Rosario"));
}
