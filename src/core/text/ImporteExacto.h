#pragma once
// An amount held exactly: a whole number of units of 10^-9 on 128 bits, the
// scale of the DECIMAL(30,9) the queries cast amounts to. Sums that are
// written to an agency file or compared with a total are added in it, so
// many small amounts add up to their decimal sum (0.1 + 0.2 is 0.3, not
// 0.30000000000000004) and no cent drifts.
//
// A real enters through its decimal value (`DecimalNumber::FromDouble`, 15
// significant digits) rounded half away from zero to nine decimals; text
// enters as the server writes a decimal ("-12.345"); both leave through
// `DecimalNumber`. Whatever would not fit (about 1.7e29) raises
// `ImporteDesbordado` instead of wrapping.
#include "core/seam/AppError.h"
#include "core/text/Decimal.h"

#include <QByteArrayView>
#include <QString>

#include <compare>
#include <vector>

namespace trv {

// An amount out of the range an `ImporteExacto` holds, or a real that is no
// number (NaN, an infinity).
class ImporteDesbordado : public AppError {
public:
    using AppError::AppError;
};

class ImporteExacto {
public:
    // Decimals held: amounts are units of 10^-kDecimales.
    static constexpr int kDecimales = 9;
    __extension__ typedef __int128 Unidades;

    constexpr ImporteExacto() = default;

    // The real's decimal value rounded half away from zero to kDecimales
    // decimals (2.675 is 2.675, 1e-10 is zero).
    static ImporteExacto DesdeReal(double valor);
    // The decimal rounded half away from zero to kDecimales decimals.
    static ImporteExacto DesdeDecimal(const DecimalNumber& valor);
    // Text as the server writes a decimal: optional sign, digits, a point
    // and at most kDecimales decimals. Anything else raises AppError: an
    // exact amount is never taken from a text it cannot hold whole.
    static ImporteExacto DesdeTexto(const QString& texto);
    // The same from the text's bytes as the server sends them (a column
    // read without a QString between).
    static ImporteExacto DesdeBytes(QByteArrayView texto);
    // A count of units of 10^-kDecimales.
    static ImporteExacto DesdeUnidades(Unidades u);

    constexpr Unidades unidades() const { return m_u; }
    constexpr bool esCero() const { return m_u == 0; }
    constexpr bool negativo() const { return m_u < 0; }

    DecimalNumber decimal() const;
    // The value as the nearest real (what reading its text gives).
    double real() const;
    // Plain text through `DecimalNumber::plain`: "-12.5", zero is "0".
    QString texto(QChar separador = QLatin1Char('.')) const;

    // Rounded half away from zero, or truncated toward zero, to `decimales`
    // decimals (0 to kDecimales).
    ImporteExacto redondeado(int decimales) const;
    ImporteExacto truncado(int decimales) const;
    ImporteExacto abs() const;

    ImporteExacto& operator+=(ImporteExacto otro);
    ImporteExacto& operator-=(ImporteExacto otro);
    ImporteExacto operator-() const;
    friend ImporteExacto operator+(ImporteExacto a, ImporteExacto b) { return a += b; }
    friend ImporteExacto operator-(ImporteExacto a, ImporteExacto b) { return a -= b; }
    friend constexpr bool operator==(ImporteExacto a, ImporteExacto b) { return a.m_u == b.m_u; }
    friend constexpr std::strong_ordering operator<=>(ImporteExacto a, ImporteExacto b) { return a.m_u <=> b.m_u; }

private:
    constexpr explicit ImporteExacto(Unidades u) : m_u(u) {}
    Unidades m_u = 0;
};

// The total, rounded to cents, shared by the weights: each share is the
// total's cents times its weight over the weights' sum, rounded half away
// from zero, and the last takes what is left, so the shares add up to the
// total's cents exactly. Weights that sum to zero give every share but the
// last zero.
std::vector<ImporteExacto> RepartirEnCentavos(ImporteExacto total, const std::vector<ImporteExacto>& pesos);

// Adds reals as exact amounts: each taken by its decimal value, the sum
// given back as the nearest real.
class SumaExacta {
public:
    void Sumar(double valor) { m_total += ImporteExacto::DesdeReal(valor); }
    void Sumar(ImporteExacto valor) { m_total += valor; }
    ImporteExacto Total() const { return m_total; }
    double Real() const { return m_total.real(); }

private:
    ImporteExacto m_total;
};

} // namespace trv
