#pragma once
// A number as a PDF content stream writes it: rounded to three decimals, the
// zeros at the end and a bare point left out, no exponent, "0" for what
// rounds to nothing. Report pages write millions of them, so the usual case
// goes through an integer: the thousandths of the value, when they are far
// enough from a tie that the product's rounding cannot change them. Near a
// tie, and for values too large for that, the correctly rounded decimal text
// of the real decides (std::to_chars), and both give the same characters.
#include <charconv>
#include <cmath>
#include <cstdint>
#include <system_error>

namespace trv {

namespace detalle_numero_pdf {

// The text of std::to_chars with three fixed decimals, shortened.
template <typename Bytes>
void Exacto(Bytes& b, double v)
{
    char buf[48];
    auto [fin, ec] = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 3);
    if (ec != std::errc()) {
        b += '0';
        return;
    }
    char* p = fin;
    while (p > buf && p[-1] == '0')
        --p;
    if (p > buf && p[-1] == '.')
        --p;
    if (p == buf + 2 && buf[0] == '-' && buf[1] == '0')
        p = buf + 1, buf[0] = '0';
    b.append(buf, p - buf);
}

} // namespace detalle_numero_pdf

template <typename Bytes>
void NumeroPdf(Bytes& b, double v)
{
    if (std::fabs(v) < 0.0005)
        v = 0;
    // Below 2^40 thousandths a real's spacing is at most 2^-12, so the
    // product v * 1000 lies within 2^-13 of the exact one: a product farther
    // than that from a half rounds as the exact value does.
    const double milesimos = v * 1000.0;
    if (!(std::fabs(milesimos) < 1099511627776.0)) {
        detalle_numero_pdf::Exacto(b, v);
        return;
    }
    const double n = std::nearbyint(milesimos);
    if (std::fabs(milesimos - n) > 0.4998) {
        detalle_numero_pdf::Exacto(b, v);
        return;
    }
    std::int64_t k = std::int64_t(n);
    if (k == 0) {
        b += '0';
        return;
    }
    char buf[32];
    char* p = buf + sizeof buf;
    const bool negativo = k < 0;
    if (negativo)
        k = -k;
    int decimales = int(k % 1000);
    k /= 1000;
    if (decimales != 0) {
        int cifras = 3;
        while (decimales % 10 == 0)
            decimales /= 10, --cifras;
        for (int i = 0; i < cifras; ++i, decimales /= 10)
            *--p = char('0' + decimales % 10);
        *--p = '.';
    }
    do {
        *--p = char('0' + k % 10);
        k /= 10;
    } while (k != 0);
    if (negativo)
        *--p = '-';
    b.append(p, buf + sizeof buf - p);
}

} // namespace trv
