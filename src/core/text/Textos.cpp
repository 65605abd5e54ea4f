/*
 * Cleans, pads, cuts, searches and tests texts, and builds file names and display strings from
 * them. Most routines return a new text and leave their arguments alone; ParseDelimited and
 * GetParam write into one of theirs. The filters copy the characters that pass a test, often
 * membership in a set built by CharSet and CharRange. The workstation's decimal separator decides
 * what SacarLetras and EsNumeroFloat accept, so their results can change with its settings.
 */
#include "core/text/Textos.h"

#include "core/text/Decimal.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QRandomGenerator>

#include <limits>

namespace trv {
namespace {

// Reads up to the terminating zero; codes above 255 are skipped because the set has no place for
// them.
TSetOfChar CharSet(const char16_t* chars)
{
    TSetOfChar s;
    for (const char16_t* p = chars; *p; ++p)
        if (*p < 256)
            s.set(*p);
    return s;
}

// Both ends are included. There is no bound check here as in CharSet, so `last` must stay below
// 256.
TSetOfChar CharRange(char16_t first, char16_t last)
{
    TSetOfChar s;
    for (char16_t c = first; c <= last; ++c)
        s.set(c);
    return s;
}

// The two lists pair up by position, which AMayusculasChar relies on: a letter added to one needs
// its capital at the same index in the other.
const char16_t kAcentosMin[] = u"áéíñóú";
const char16_t kAcentosMay[] = u"ÁÉÍÑÓÚ";

bool EsDigito(QChar c) { return c.unicode() >= '0' && c.unicode() <= '9'; }

bool EsSeparadorCarpeta(QChar c) { return c == QLatin1Char('/') || c == QLatin1Char('\\'); }

qsizetype UltimoSeparadorCarpeta(const QString& path)
{
    for (qsizetype i = path.size() - 1; i >= 0; --i)
        if (EsSeparadorCarpeta(path[i]))
            return i;
    // With -1 for "no folder", a caller that adds 1 gets the start of the name in either case.
    return -1;
}

const QChar kSeparadorCarpeta = QLatin1Char('/');

} // namespace

// These sets are built at start-up, and C++ fixes no order against globals of other source files,
// so initializers elsewhere must not depend on them.
const TSetOfChar Digitos = CharRange(u'0', u'9');
const TSetOfChar AnsiDefChars =
    CharSet(u" -._") | CharRange(u'0', u'9') | CharRange(u'A', u'Z') | CharRange(u'a', u'z');
const TSetOfChar LetrasMin = CharRange(u'a', u'z') | CharSet(kAcentosMin);
const TSetOfChar LetrasMay = CharRange(u'A', u'Z') | CharSet(kAcentosMay);
const TSetOfChar TeclasValidas = CharSet(u"\b\r ");

// The code is compared first so that the set is not asked about a position it lacks.
bool EnSet(QChar c, const TSetOfChar& set) { return c.unicode() < 256 && set.test(c.unicode()); }

// ---- Fixed-width fields -------------------------------------------------

QString CompletarIzq(const QString& s, quint8 Longitud, QChar Caracter)
{
    // A longer text loses its end, not its beginning: "12345" in 3 places gives "123". Past this
    // test the fill count cannot be negative.
    if (s.size() > Longitud)
        return s.left(Longitud);
    return QString(Longitud - s.size(), Caracter) + s;
}

QString CompletarDer(const QString& s, quint8 Longitud, QChar Caracter)
{
    if (s.size() > Longitud)
        return s.left(Longitud);
    return s + QString(Longitud - s.size(), Caracter);
}

QString TextoCentrado(const QString& s, quint8 Ancho)
{
    if (s.size() > Ancho)
        return s.left(Ancho);
    // The right side is not filled: "abc" in 8 gets (8 - 3) / 2 = 2 blanks and ends up 5 long.
    return QString((Ancho - s.size()) / 2, QLatin1Char(' ')) + s;
}

QString Repetir(QChar Caracter, quint8 Cantidad) { return QString(Cantidad, Caracter); }

QString CompletarPtoVtaYNroCompStr(const QString& NroPtoVta, const QString& NroComp)
{
    // The length test is needed because CompletarIzq would cut a number of more than 8 characters.
    // Example: "5" and "1234" give 0005-00001234.
    const QString numero = NroComp.size() <= 8 ? CompletarIzq(NroComp, 8, QLatin1Char('0')) : NroComp;
    return CompletarIzq(NroPtoVta, 4, QLatin1Char('0')) + QLatin1Char('-') + numero;
}

QString FormatCUIT(const QString& cuit)
{
    QString s = SacarLetras(cuit);
    // The second position counts the dash just inserted: "20123456786" becomes "20-123456786",
    // then index 11 falls before the last 6. The minimum keeps a short text from being padded with
    // blanks by the insertion, so "5" gives "5--".
    s.insert(qMin<qsizetype>(2, s.size()), QLatin1Char('-'));
    s.insert(qMin<qsizetype>(11, s.size()), QLatin1Char('-'));
    return s;
}

// ---- Character filters -------------------------------------------------

QString SoloNumerosEnteros(const QString& s)
{
    QString out;
    out.reserve(s.size());
    for (const QChar c : s)
        if (EsDigito(c))
            out += c;
    return out;
}

// A minus sign is dropped too, so the sign of a number is lost.
QString SacarLetras(const QString& s)
{
    const QChar sep = DecimalSeparator();
    QString out;
    out.reserve(s.size());
    for (const QChar c : s)
        if (EsDigito(c) || c == sep)
            out += c;
    return out;
}

QString SacarNumeros(const QString& s)
{
    QString out;
    out.reserve(s.size());
    for (const QChar c : s)
        if (!EsDigito(c))
            out += c;
    return out;
}

QString SoloSetOfChar(const QString& s, const TSetOfChar& SoChar)
{
    QString out;
    out.reserve(s.size());
    for (const QChar c : s)
        if (EnSet(c, SoChar))
            out += c;
    return out;
}

QString LimpiarTexto(const QString& s)
{
    // Differs from AnsiDefChars in two ways: the point is left out and the accented letters are
    // let in.
    static const TSetOfChar kLimpio = CharSet(u" -_") | CharRange(u'0', u'9') | CharRange(u'A', u'Z') |
                                      CharRange(u'a', u'z') | CharSet(kAcentosMin) | CharSet(kAcentosMay);
    return SoloSetOfChar(s, kLimpio);
}

QString LimpiarTextoToAnsiDefChars(const QString& s)
{
    // Paired by position with the list below: "Ñ" is at index 3 in one and "N" at index 3 in the
    // other. A letter in neither list nor the set, such as "ü", is dropped.
    static const QString kCon = QStringLiteral("ÁÉÍÑÓÚáéíñóú");
    static const QString kSin = QStringLiteral("AEINOUaeinou");
    QString out;
    out.reserve(s.size());
    for (const QChar c : s) {
        if (EnSet(c, AnsiDefChars)) {
            out += c;
        } else {
            const qsizetype i = kCon.indexOf(c);
            if (i >= 0)
                out += kSin[i];
        }
    }
    return out;
}

QChar AMayusculasChar(QChar C)
{
    if (C.unicode() >= 'a' && C.unicode() <= 'z')
        return QChar(C.unicode() - 'a' + 'A');
    // Only the six accented letters of the list change; any other character, "ü" included, comes
    // back as it was.
    static const QString kMin = QString::fromUtf16(kAcentosMin);
    static const QString kMay = QString::fromUtf16(kAcentosMay);
    const qsizetype i = kMin.indexOf(C);
    return i >= 0 ? kMay[i] : C;
}

QString PrimerLetraMayuscula(const QString& s)
{
    if (s.isEmpty())
        return s;
    // Only the first character changes, by the rules of the default locale; the rest keeps its
    // case.
    return QLocale().toUpper(s.left(1)) + s.mid(1);
}

// ---- Trimming and removal ----------------------------------------------

QString SinEspacios(const QString& s) { return SinCaracter(QLatin1Char(' '), s); }

QString SinEspaciosIzq(const QString& s)
{
    qsizetype i = 0;
    // Tabs and line ends count as blanks here, but a no-break space (code 160) stays.
    while (i < s.size() && s[i].unicode() <= 32)
        ++i;
    return s.mid(i);
}

QString SinEspaciosDer(const QString& s)
{
    qsizetype n = s.size();
    while (n > 0 && s[n - 1].unicode() <= 32)
        --n;
    return s.left(n);
}

QString SinCaracter(QChar Caracter, const QString& s)
{
    QString out = s;
    out.remove(Caracter);
    return out;
}

QString SinCaracterIzq(QChar Caracter, const QString& s)
{
    qsizetype i = 0;
    // Stopping one short of the end keeps the last character: "000" without "0" gives "0". An
    // empty text gives a limit of -1, so the loop does not run.
    while (i < s.size() - 1 && s[i] == Caracter)
        ++i;
    return s.mid(i);
}

QString SacarUltimoCaracter(const QString& Linea) { return Linea.left(Linea.size() - 1); }

QString SacarPrimerCaracter(const QString& Linea) { return Linea.mid(1); }

QString CambiarUltimoCaracter(const QString& Linea, QChar UltChar)
{
    // Walks back over line ends: "ab" plus CR LF with "x" gives "ax" plus CR LF. A text made only
    // of skipped characters is returned unchanged.
    for (qsizetype i = Linea.size() - 1; i >= 0; --i) {
        const char16_t c = Linea[i].unicode();
        if (c != u'\r' && c != u'\n' && c != u'\b') {
            QString out = Linea;
            out[i] = UltChar;
            return out;
        }
    }
    return Linea;
}

// ---- Replacement and search --------------------------------------------

QString CambiarTexto(const QString& Linea, const QString& S1, const QString& S2)
{
    // An empty S1 would match without moving `from` forward, and the loop would not end.
    if (S1.isEmpty())
        return Linea;
    QString out;
    qsizetype from = 0;
    for (;;) {
        const qsizetype at = Linea.indexOf(S1, from, Qt::CaseSensitive);
        if (at < 0)
            break;
        out += QStringView(Linea).mid(from, at - from);
        out += S2;
        // Searching resumes after the match in the original text, so S2 is not examined and
        // matches do not overlap: in "aaa", "aa" to "b" gives "ba".
        from = at + S1.size();
    }
    out += QStringView(Linea).mid(from);
    return out;
}

QString CambiarComasPorPuntos(const QString& Linea)
{
    QString out = Linea;
    out.replace(QLatin1Char(','), QLatin1Char('.'));
    return out;
}

QString CambiarPuntosPorComas(const QString& Linea)
{
    QString out = Linea;
    out.replace(QLatin1Char('.'), QLatin1Char(','));
    return out;
}

QString ReemplazarTodos(const QString& Linea, const QString& S1, const QString& S2)
{
    // Qt finds an empty text at every position, so without this test S2 would be inserted between
    // all the characters.
    if (S1.isEmpty())
        return Linea;
    QString out = Linea;
    out.replace(S1, S2, Qt::CaseInsensitive);
    return out;
}

QString Reemplazar(const QString& Linea, const QString& s, quint8 Posicion)
{
    if (Posicion < 1 || Posicion > Linea.size())
        return Linea;
    QString out = Linea;
    // "abcdef" with "XY" at 3 gives "abXYef". Near the end fewer characters are removed than
    // inserted, so the text can grow: "abc" gives "abXY".
    out.remove(Posicion - 1, s.size());
    out.insert(Posicion - 1, s);
    return out;
}

bool ContieneTexto(const QString& Texto, const QString& Patron)
{
    // Qt reports an empty pattern as contained in any text, so that answer is turned around here.
    if (Patron.isEmpty())
        return false;
    return Texto.toLower().contains(Patron.toLower());
}

bool Like(const QString& s, const QString& Patron)
{
    const QString t = s.toUpper();
    const QString p = Patron.toUpper();
    const qsizetype n = qMin(t.size(), p.size());
    for (qsizetype i = 0; i < n; ++i) {
        // The answer is given at the first "*", and what the pattern holds after it is not
        // compared: "a*z" matches "ab".
        if (p[i] == QLatin1Char('*'))
            return true;
        if (p[i] != QLatin1Char('?') && p[i] != t[i])
            return false;
    }
    if (t.size() > p.size())
        return false;
    // The text has run out, and the leftover pattern may hold only wildcards. A final "?"
    // therefore also matches nothing: "AB?" accepts "ab".
    for (qsizetype i = n; i < p.size(); ++i)
        if (p[i] != QLatin1Char('*') && p[i] != QLatin1Char('?'))
            return false;
    return true;
}

// ---- Words and lines ---------------------------------------------------

QString TruncarTexto(const QString& s, int Longitud)
{
    if (s.size() <= Longitud)
        return s;
    // The lower limit matters because Qt's left() returns the whole text for a negative length.
    // Only the cut part is searched for a blank: "uno dos tres" at 7 gives "uno ", although "uno
    // dos" would fit.
    const QString cut = s.left(qMax(0, Longitud));
    const qsizetype blank = cut.lastIndexOf(QLatin1Char(' '));
    return blank >= 0 ? cut.left(blank + 1) : cut;
}

QString SeparaStrEnRenglones(quint8 LargoMax, const QString& s)
{
    // A width of 0 must leave here: the loop below would take 0 characters each time and never
    // finish.
    if (LargoMax == 0 || s.size() <= LargoMax)
        return s;
    QString out;
    QString rest = s;
    while (rest.size() > LargoMax) {
        const qsizetype blank = rest.left(LargoMax).lastIndexOf(QLatin1Char(' '));
        // The blank stays at the end of its line, and at least one character is taken per pass.
        // Example: "uno dos tres" in 8 gives "uno dos ", CR, "tres".
        const qsizetype take = blank >= 0 ? blank + 1 : LargoMax;
        out += rest.left(take);
        out += QLatin1Char('\r');
        rest.remove(0, take);
    }
    return out + rest;
}

// The cut follows TruncarTexto, so a longer name with a blank in its first 16 characters ends at
// that blank.
QString FmtCnxUser(const QString& User) { return TruncarTexto(User.toLower(), 16); }

void ParseDelimited(QStringList& SL, const QString& Texto, const QString& Delimiter)
{
    // The list is emptied before the text is read, so Texto must not be a reference to an item of
    // SL.
    SL.clear();
    // Qt's split would give one empty item for an empty text; this leaves the list without items.
    if (Texto.isEmpty())
        return;
    if (Delimiter.isEmpty()) {
        SL << Texto;
        return;
    }
    SL = Texto.split(Delimiter, Qt::KeepEmptyParts, Qt::CaseSensitive);
}

// Made for repeated calls that eat L from the front: "a;b;c" returns "a" and leaves "b;c". An
// empty divisor counts as not found, so the whole text is handed over and L ends empty.
QString GetParam(const QString& divisor, QString& L)
{
    const qsizetype at = divisor.isEmpty() ? -1 : L.indexOf(divisor);
    if (at < 0) {
        const QString all = L;
        L.clear();
        return all;
    }
    const QString part = L.left(at);
    // The limit applies to the entire remainder, so with a long text the first call already drops
    // what lies beyond 255 characters.
    L = L.mid(at + divisor.size()).left(255);
    return part;
}

// ---- Files and folders -------------------------------------------------

QString CompletaPath(const QString& Path)
{
    // An empty path stays empty; adding the separator would turn it into the root folder.
    if (Path.isEmpty() || EsSeparadorCarpeta(Path.back()))
        return Path;
    return Path + kSeparadorCarpeta;
}

QString CambiarPath(const QString& NombreArchivoConPath, const QString& NuevoPath)
{
    // Nothing is added between the two parts, so NuevoPath must already end in its separator.
    return NuevoPath + NombreArchivoConPath.mid(UltimoSeparadorCarpeta(NombreArchivoConPath) + 1);
}

QString SacarPath(const QString& ExeConPath) { return CambiarPath(ExeConPath, QString()); }

QString CambiarExtension(const QString& NomArchivo, const QString& NuevaExtension)
{
    const qsizetype dot = NomArchivo.lastIndexOf(QLatin1Char('.'));
    // A point before the last separator belongs to a folder: "/a.b/c" with ".txt" gives
    // "/a.b/c.txt", not "/a.txt".
    if (dot < 0 || dot < UltimoSeparadorCarpeta(NomArchivo))
        return NomArchivo + NuevaExtension;
    return NomArchivo.left(dot) + NuevaExtension;
}

QString GetApiExePath()
{
    // Qt needs an application object to know the program's folder; before one exists the current
    // folder is used.
    const QString dir = QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath();
    return CompletaPath(dir);
}

QString CleanFileName(const QString& InputString)
{
    static const QString kProhibidos = QStringLiteral("\t\n\r\"*/:?\\|");
    QString out;
    // Separators are removed, not used to cut: "a/b.txt" becomes "ab.txt". Pass the bare name, not
    // a path.
    for (const QChar c : InputString)
        if (!kProhibidos.contains(c))
            out += c;
    if (out.isEmpty())
        throw AppError(QStringLiteral("Nombre de archivo vacio"));
    return out;
}

QString RandFileName(const QString& FileName, const QString& ExtFileName)
{
    const QString base = FileName.isEmpty() ? QStringLiteral("Tmp") : FileName;
    QString ext = ExtFileName.isEmpty() ? QStringLiteral(".Tmp") : ExtFileName;
    if (!ext.startsWith(QLatin1Char('.')))
        ext.prepend(QLatin1Char('.'));
    // The name is only tested, not created, so another process could take it before the caller
    // does. The loop ends only on a free name, so one of the 9999 numbers must be unused.
    for (;;) {
        const QString name = base + QLatin1Char('_') + QString::number(QRandomGenerator::global()->bounded(9999)) + ext;
        if (!QFileInfo::exists(name))
            return name;
    }
}

// ---- Number tests ------------------------------------------------------

bool EsNumeroEntero(const QString& s)
{
    if (s.isEmpty())
        return false;
    for (const QChar c : s)
        if (!EsDigito(c))
            return false;
    // Length is not checked, so a text that passes may still be too large for an integer type.
    return true;
}

bool EsNumeroFloat(const QString& s)
{
    if (s.isEmpty())
        return false;
    // Looks at characters one by one: a sign fails, while the number and place of the separators
    // are not checked.
    const QChar sep = DecimalSeparator();
    for (const QChar c : s)
        if (!EsDigito(c) && c != sep)
            return false;
    return true;
}

qint64 SacarLetrasInt(const QString& s)
{
    // Decimal separators go as well, so "1,5" reads as 15 and "-7" as 7. Dropping the leading
    // zeros does not alter the value, only the number quoted in the error.
    const QString digits = SinCaracterIzq(QLatin1Char('0'), SoloNumerosEnteros(s));
    if (digits.isEmpty())
        return 0;
    qint64 value = 0;
    for (const QChar c : digits) {
        const int d = c.unicode() - '0';
        // Tested before multiplying, since signed overflow is undefined in C++. The largest value
        // ends in 7: with 922337203685477580 already read, a 7 still fits, but for an 8 the limit
        // drops to 922337203685477579 and it throws.
        if (value > (std::numeric_limits<qint64>::max() - d) / 10)
            throw ConvertError(QStringLiteral("'%1' no es un valor entero válido").arg(digits).toStdString());
        value = value * 10 + d;
    }
    return value;
}

// ---- Small routines ----------------------------------------------------

QString SetDisplayFormatXCantDecimales(quint8 CantDecimales)
{
    if (CantDecimales == 0)
        return QStringLiteral("#,##");
    if (CantDecimales <= 9)
        return QStringLiteral("#,##0.") + QString(CantDecimales, QLatin1Char('0'));
    return QStringLiteral("#,##0.00");
}

QString FFloatDOT(const QString& Format, double Value) { return CambiarComasPorPuntos(FormatFloat(Format, Value)); }

QString ArmaDomicilioCompleto(const QString& Dir, const QString& Loc, const QString& Prov, const QString& Pais,
                              const QString& CodPostal)
{
    const QString cp = QStringLiteral(" (") + CodPostal + QLatin1Char(')');
    // Without this case a street with only a postal code would keep a dangling dash: "Dir -
    // (CP)".
    if (!Dir.isEmpty() && !CodPostal.isEmpty() && Loc.isEmpty() && Prov.isEmpty() && Pais.isEmpty())
        return Dir + cp;
    QString r = Dir;
    if (!Dir.isEmpty())
        r += QStringLiteral(" - ");
    r += Loc;
    if (!Prov.isEmpty() || !Pais.isEmpty())
        r += QStringLiteral(" - ");
    r += Prov;
    if (!Pais.isEmpty())
        r += QStringLiteral(" - ");
    r += Pais;
    // The code brings its own leading blank and brackets, so it is attached without a dash.
    if (!CodPostal.isEmpty())
        r += cp;
    return r;
}

} // namespace trv
