/*
 * Two forms of a bar code meet here: the font string, with one character per digit pair between
 * two marks, and the list of element widths that gets painted. GZCode25 builds the first from
 * digits, DigitosCode25 reads it back, and AnchosCode25 expands digits into alternating bars and
 * spaces. PintarCode25 chains the last two, so it takes a font string, not plain digits. Unusable
 * input gives an empty, null or false result.
 */
#include "printing/BarCodes.h"

#include <QList>
#include <QPainter>

namespace trv {

namespace {

constexpr int kAngosta = 1;
constexpr int kAncha = 3;

// The five elements of each digit, 1 for a wide one.
constexpr int kPatrones[10][5] = {
    {0, 0, 1, 1, 0}, {1, 0, 0, 0, 1}, {0, 1, 0, 0, 1}, {1, 1, 0, 0, 0}, {0, 0, 1, 0, 1},
    {1, 0, 1, 0, 0}, {0, 1, 1, 0, 0}, {0, 0, 0, 1, 1}, {1, 0, 0, 1, 0}, {0, 1, 0, 1, 0},
};

bool SoloDigitos(const QString& s)
{
    for (const QChar c : s)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

// The second offset jumps over codes 127 to 194: 93 becomes 126, 94 becomes 195, and 99 becomes
// 200, just below the start mark.
QChar CaracterDePar(int v) { return QChar(char16_t(v <= 93 ? v + 33 : v + 101)); }

int DigitoControl(const QString& s)
{
    int suma = 0;
    for (qsizetype i = 0; i < s.size(); ++i)
        suma += (s.at(i).unicode() - '0') * (i % 2 == 0 ? 3 : 1);
    // The outer remainder turns a 10 into 0. For "123" the sum is 3 + 2 + 9 = 14 and the digit is
    // 4.
    return (10 - suma % 10) % 10;
}

} // namespace

QString GZCode25(const QString& s, bool CheckSum)
{
    if (s.isEmpty() || !SoloDigitos(s))
        return QString();
    if ((s.size() % 2 == 1) != CheckSum)
        return QString();
    QString digitos = s;
    if (CheckSum)
        digitos += QChar(char16_t('0' + DigitoControl(s)));
    QString r{QChar(kInicioCode25)};
    for (qsizetype i = 0; i + 1 < digitos.size(); i += 2)
        r += CaracterDePar((digitos.at(i).unicode() - '0') * 10 + (digitos.at(i + 1).unicode() - '0'));
    r += QChar(kFinCode25);
    return r;
}

std::optional<QString> DigitosCode25(const QString& fuente)
{
    if (fuente.size() < 3 || fuente.front() != QChar(kInicioCode25) || fuente.back() != QChar(kFinCode25))
        return std::nullopt;
    QString digitos;
    for (qsizetype i = 1; i + 1 < fuente.size(); ++i) {
        const int c = fuente.at(i).unicode();
        int v;
        if (c >= 33 && c <= 126)
            v = c - 33;
        else if (c >= 195 && c <= 200)
            v = c - 101;
        else
            return std::nullopt;
        // Two digits always, so pair 7 comes back as "07" and the count stays even.
        digitos += QString::asprintf("%02d", v);
    }
    return digitos;
}

QList<int> AnchosCode25(const QString& digitos)
{
    if (digitos.isEmpty() || digitos.size() % 2 != 0 || !SoloDigitos(digitos))
        return {};
    QList<int> anchos{kAngosta, kAngosta, kAngosta, kAngosta};
    for (qsizetype i = 0; i < digitos.size(); i += 2) {
        // The pair's first digit shapes the bars and its second the spaces between them.
        const int* barras = kPatrones[digitos.at(i).unicode() - '0'];
        const int* espacios = kPatrones[digitos.at(i + 1).unicode() - '0'];
        for (int j = 0; j < 5; ++j) {
            anchos << (barras[j] ? kAncha : kAngosta) << (espacios[j] ? kAncha : kAngosta);
        }
    }
    anchos << kAncha << kAngosta << kAngosta;
    return anchos;
}

int ModulosCode25(const QString& digitos)
{
    int total = 0;
    for (int a : AnchosCode25(digitos))
        total += a;
    return total;
}

bool PintarCode25(QPainter& p, const QRectF& rect, const QString& fuente, double modulo, const QColor& color)
{
    const std::optional<QString> digitos = DigitosCode25(fuente);
    if (!digitos)
        return false;
    const QList<int> anchos = AnchosCode25(*digitos);
    if (anchos.isEmpty())
        return false;
    double total = 0;
    for (int a : anchos)
        total += a * modulo;
    double x = rect.left() + (rect.width() - total) / 2;
    for (qsizetype i = 0; i < anchos.size(); ++i) {
        const double ancho = anchos[i] * modulo;
        // Even positions are bars; spaces only advance x.
        if (i % 2 == 0)
            p.fillRect(QRectF(x, rect.top(), ancho, rect.height()), color);
        x += ancho;
    }
    return true;
}

} // namespace trv
