#include "taxexports/LibroIVAFormato.h"

#include "core/text/Decimal.h"
#include "core/text/Fechas.h"
#include "taxexports/ExportFormato.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace trv {
namespace {

void AgregarLatin1(QString& reg, const char* p, qsizetype n) { reg.append(QLatin1StringView(p, n)); }

} // namespace

void AgregarImporte15(QString& reg, double v)
{
    constexpr int kAncho = 15;
    if (v == 0) {
        reg.append(QString(kAncho, QLatin1Char('0')));
        return;
    }
    // The shortest decimal that reads back as v is the decimal the general
    // formatter works on when it has 15 significant digits or fewer; past
    // that (or out of the field's range) the general one decides.
    const double m = std::fabs(v);
    char buf[48];
    const auto r = std::isfinite(m) && m < 1e12 ? std::to_chars(buf, buf + sizeof buf, m, std::chars_format::fixed)
                                                : std::to_chars_result{nullptr, std::errc::value_too_large};
    if (r.ec != std::errc()) {
        reg += FFloatL15(v);
        return;
    }
    const char* fin = r.ptr;
    const char* punto = std::find(static_cast<const char*>(buf), fin, '.');
    if (CifrasSignificativas(buf, fin) > 15) {
        reg += FFloatL15(v);
        return;
    }
    // Whole part and two decimals, cut (not rounded).
    char cifras[24];
    qsizetype n = 0;
    for (const char* p = buf; p < punto; ++p)
        cifras[n++] = *p;
    const char* dec = punto == fin ? fin : punto + 1;
    for (int i = 0; i < 2; ++i)
        cifras[n++] = dec + i < fin ? dec[i] : '0';
    bool cero = true;
    for (qsizetype i = 0; i < n && cero; ++i)
        cero = cifras[i] == '0';
    const bool negativo = v < 0 && !cero;
    const int ancho = negativo ? kAncho - 1 : kAncho;
    if (n > ancho) {
        reg += FFloatL15(v);
        return;
    }
    if (negativo)
        reg += QLatin1Char('-');
    reg.append(QString(ancho - n, QLatin1Char('0')));
    AgregarLatin1(reg, cifras, n);
}

void AgregarDigitos(QString& reg, QStringView texto, int ancho)
{
    const int n = qBound(0, ancho, 255);
    // The digits in a field of their own, zeros to the left; more digits
    // than places: the first ones stay.
    char16_t campo[255];
    int digitos = 0;
    for (const QChar c : texto) {
        if (digitos == n)
            break;
        if (c.unicode() >= '0' && c.unicode() <= '9')
            campo[digitos++] = c.unicode();
    }
    const qsizetype inicio = reg.size();
    reg.resize(inicio + n, QLatin1Char('0'));
    QChar* destino = reg.data() + inicio + (n - digitos);
    for (int i = 0; i < digitos; ++i)
        destino[i] = QChar(campo[i]);
}

void AgregarEntero(QString& reg, qint64 n, int ancho)
{
    char buf[24];
    const auto r = std::to_chars(buf, buf + sizeof buf, n);
    AgregarDigitos(reg, QString::fromLatin1(buf, r.ptr - buf), ancho);
}

void AgregarFechaAMD(QString& reg, const QDate& d)
{
    const int a = d.isValid() ? d.year() : 0;
    if (a < 1000 || a > 9999) {
        reg += FDate(d.isValid() ? ToTDateTime(d) : 0, FormatoFecha::AnioMesDia);
        return;
    }
    const int mes = d.month(), dia = d.day();
    const char buf[8] = {char('0' + a / 1000), char('0' + a / 100 % 10), char('0' + a / 10 % 10), char('0' + a % 10),
                         char('0' + mes / 10), char('0' + mes % 10),     char('0' + dia / 10),    char('0' + dia % 10)};
    AgregarLatin1(reg, buf, 8);
}

} // namespace trv
