#include "core/text/ImporteExacto.h"

#include "core/text/RealCorto.h"

#include <algorithm>
#include <charconv>
#include <limits>

namespace trv {
namespace {

using Unidades = ImporteExacto::Unidades;

// The least value is left out so that every amount held can change sign.
constexpr Unidades kMaximo = std::numeric_limits<Unidades>::max();

constexpr Unidades Potencia10(int n)
{
    Unidades p = 1;
    for (int i = 0; i < n; ++i)
        p *= 10;
    return p;
}

[[noreturn]] void Desborde(const QString& que)
{
    throw ImporteDesbordado(QStringLiteral("Importe fuera del rango exacto: %1").arg(que));
}

Unidades Comprobado(bool desbordo, Unidades v, const char* operacion)
{
    if (desbordo || v < -kMaximo)
        Desborde(QString::fromLatin1(operacion));
    return v;
}

// The digits of whole and fraction, scaled to units; false when they do not
// fit.
bool AUnidades(const QString& entero, const QString& fraccion, bool negativo, Unidades& out)
{
    Unidades v = 0;
    const auto agregar = [&v](char16_t digito) {
        return !__builtin_mul_overflow(v, Unidades(10), &v) && !__builtin_add_overflow(v, Unidades(digito - u'0'), &v);
    };
    for (const QChar c : entero)
        if (!agregar(c.unicode()))
            return false;
    for (int i = 0; i < ImporteExacto::kDecimales; ++i)
        if (!agregar(i < fraccion.size() ? fraccion[i].unicode() : u'0'))
            return false;
    out = negativo ? -v : v;
    return true;
}

} // namespace

ImporteExacto ImporteExacto::DesdeReal(double valor)
{
    // Most amounts are short: when the shortest text that reads back as the
    // real has 15 significant digits or fewer, that text is the decimal
    // value, and it is scaled here without building a DecimalNumber.
    if (const auto u = EscaladoDeRealCorto(valor, kDecimales))
        return ImporteExacto(*u);
    const DecimalNumber d = DecimalNumber::FromDouble(valor);
    if (!d.finite())
        throw ImporteDesbordado(QStringLiteral("Importe no numérico: %1").arg(valor));
    return DesdeDecimal(d);
}

ImporteExacto ImporteExacto::DesdeDecimal(const DecimalNumber& valor)
{
    if (!valor.finite())
        throw ImporteDesbordado(QStringLiteral("Importe no numérico"));
    const DecimalNumber d = valor.rounded(kDecimales);
    Unidades u = 0;
    if (!AUnidades(d.whole(), d.fraction(), d.negative(), u))
        Desborde(d.plain());
    return ImporteExacto(u);
}

namespace {

// How a text read as a decimal ended.
enum class LecturaTexto { Bien, NoNumerico, DemasiadosDecimales, Desborda };

// The decimal text in units of 10^-decimales: digit by digit, zeros past the
// last decimal adding nothing, any other digit there refused. The same for
// a text and for the server's bytes (`unidad` gives the i-th character's code).
template <typename Unidad>
LecturaTexto LeerUnidades(qsizetype largo, Unidad unidad, int decimalesMax, ImporteExacto::Unidades& v)
{
    using Unidades = ImporteExacto::Unidades;
    qsizetype i = 0;
    bool negativo = false;
    if (i < largo && (unidad(i) == u'-' || unidad(i) == u'+')) {
        negativo = unidad(i) == u'-';
        ++i;
    }
    v = 0;
    int decimales = -1; // -1 before the point
    bool digito = false, demasiados = false, desborda = false;
    for (; i < largo; ++i) {
        const char16_t c = unidad(i);
        if (c >= u'0' && c <= u'9') {
            digito = true;
            if (decimales >= decimalesMax) {
                demasiados = demasiados || c != u'0';
                continue;
            }
            if (decimales >= 0)
                ++decimales;
            desborda = desborda || __builtin_mul_overflow(v, Unidades(10), &v) ||
                       __builtin_add_overflow(v, Unidades(c - u'0'), &v);
        } else if (c == u'.' && decimales < 0) {
            decimales = 0;
        } else {
            digito = false;
            break;
        }
    }
    if (!digito)
        return LecturaTexto::NoNumerico;
    if (demasiados)
        return LecturaTexto::DemasiadosDecimales;
    for (int k = std::max(decimales, 0); k < decimalesMax; ++k)
        desborda = desborda || __builtin_mul_overflow(v, Unidades(10), &v);
    if (desborda)
        return LecturaTexto::Desborda;
    if (negativo)
        v = -v;
    return LecturaTexto::Bien;
}

// The reading's error, naming the text.
void Verificar(LecturaTexto lectura, const QString& texto)
{
    switch (lectura) {
    case LecturaTexto::Bien: return;
    case LecturaTexto::NoNumerico: throw AppError(QStringLiteral("Importe no numérico: %1").arg(texto));
    case LecturaTexto::DemasiadosDecimales:
        throw AppError(QStringLiteral("Importe con demasiados decimales: %1").arg(texto));
    case LecturaTexto::Desborda: Desborde(texto);
    }
}

} // namespace

ImporteExacto ImporteExacto::DesdeTexto(const QString& texto)
{
    Unidades v = 0;
    Verificar(LeerUnidades(
                  texto.size(), [&texto](qsizetype i) { return texto[i].unicode(); }, kDecimales, v),
              texto);
    return ImporteExacto(v);
}

ImporteExacto ImporteExacto::DesdeBytes(QByteArrayView texto)
{
    // The usual column ("-1234.560000000"): at most 18 digits, read in 64
    // bits and scaled once; anything else (more digits, zeros past the
    // ninth decimal, a text that is no number) the general reading's.
    {
        qsizetype i = 0;
        const bool negativo = !texto.isEmpty() && texto[0] == '-';
        if (!texto.isEmpty() && (texto[0] == '-' || texto[0] == '+'))
            ++i;
        unsigned long long cifras = 0;
        int cuantas = 0, decimales = -1;
        bool corto = true;
        for (; i < texto.size() && corto; ++i) {
            const char c = texto[i];
            if (c >= '0' && c <= '9' && cuantas < 18) {
                cifras = cifras * 10 + unsigned(c - '0');
                ++cuantas;
                if (decimales >= 0)
                    ++decimales;
            } else if (c == '.' && decimales < 0) {
                decimales = 0;
            } else {
                corto = false;
            }
        }
        if (corto && cuantas > 0 && decimales <= kDecimales) {
            Unidades v = Unidades(cifras);
            for (int k = std::max(decimales, 0); k < kDecimales; ++k)
                v *= 10;
            return ImporteExacto(negativo ? -v : v);
        }
    }
    Unidades v = 0;
    // A byte beyond ASCII is no digit, sign nor point: the reading stops there.
    const LecturaTexto l = LeerUnidades(
        texto.size(), [texto](qsizetype i) { return char16_t(static_cast<unsigned char>(texto[i])); }, kDecimales, v);
    if (l != LecturaTexto::Bien)
        Verificar(l, QString::fromUtf8(texto));
    return ImporteExacto(v);
}

ImporteExacto ImporteExacto::DesdeUnidades(Unidades u) { return ImporteExacto(Comprobado(false, u, "unidades")); }

DecimalNumber ImporteExacto::decimal() const
{
    // |m_u| fits: the least value is never held.
    Unidades m = m_u < 0 ? -m_u : m_u;
    char digitos[48];
    int n = 0;
    for (; m != 0 || n <= kDecimales; m /= 10)
        digitos[n++] = char('0' + int(m % 10));
    QString texto;
    texto.reserve(n + 2);
    if (m_u < 0)
        texto += QLatin1Char('-');
    for (int i = n - 1; i >= 0; --i) {
        texto += QLatin1Char(digitos[i]);
        if (i == kDecimales)
            texto += QLatin1Char('.');
    }
    DecimalNumber d;
    DecimalNumber::Parse(texto, d);
    return d;
}

double ImporteExacto::real() const
{
    // The nearest real of the decimal text, read without building it as a
    // DecimalNumber (the exports read amounts by the hundred thousand).
    if (m_u == 0)
        return 0.0;
    // Both terms exact: the division rounds once, to the nearest real of the
    // quotient, which is what reading the decimal text gives.
    constexpr Unidades kExacto = Unidades(1) << 53;
    if (m_u > -kExacto && m_u < kExacto)
        return double(m_u) / double(Potencia10(kDecimales));
    Unidades m = m_u < 0 ? -m_u : m_u;
    char digitos[48];
    int n = 0;
    for (; m != 0 || n <= kDecimales; m /= 10)
        digitos[n++] = char('0' + int(m % 10));
    char texto[64];
    int largo = 0;
    if (m_u < 0)
        texto[largo++] = '-';
    for (int i = n - 1; i >= 0; --i) {
        texto[largo++] = digitos[i];
        if (i == kDecimales)
            texto[largo++] = '.';
    }
    double v = 0.0;
    std::from_chars(texto, texto + largo, v);
    return v;
}

QString ImporteExacto::texto(QChar separador) const { return decimal().plain(separador); }

ImporteExacto ImporteExacto::redondeado(int decimales) const
{
    if (decimales >= kDecimales)
        return *this;
    const Unidades paso = Potencia10(kDecimales - (decimales < 0 ? 0 : decimales));
    Unidades cociente = m_u / paso;
    const Unidades resto = m_u % paso;
    if ((resto < 0 ? -resto : resto) * 2 >= paso)
        cociente += m_u < 0 ? -1 : 1;
    Unidades v = 0;
    const bool desbordo = __builtin_mul_overflow(cociente, paso, &v);
    return ImporteExacto(Comprobado(desbordo, v, "redondeo"));
}

ImporteExacto ImporteExacto::truncado(int decimales) const
{
    if (decimales >= kDecimales)
        return *this;
    const Unidades paso = Potencia10(kDecimales - (decimales < 0 ? 0 : decimales));
    return ImporteExacto(m_u / paso * paso);
}

ImporteExacto ImporteExacto::abs() const { return m_u < 0 ? -*this : *this; }

ImporteExacto& ImporteExacto::operator+=(ImporteExacto otro)
{
    Unidades v = 0;
    const bool desbordo = __builtin_add_overflow(m_u, otro.m_u, &v);
    m_u = Comprobado(desbordo, v, "suma");
    return *this;
}

ImporteExacto& ImporteExacto::operator-=(ImporteExacto otro)
{
    Unidades v = 0;
    const bool desbordo = __builtin_sub_overflow(m_u, otro.m_u, &v);
    m_u = Comprobado(desbordo, v, "resta");
    return *this;
}

ImporteExacto ImporteExacto::operator-() const { return ImporteExacto(-m_u); }

std::vector<ImporteExacto> RepartirEnCentavos(ImporteExacto total, const std::vector<ImporteExacto>& pesos)
{
    using U = ImporteExacto::Unidades;
    constexpr U kUnidadesCentavo = 10000000; // 10^-9 units in a cent
    const U centavos = total.redondeado(2).unidades() / kUnidadesCentavo;
    U suma = 0;
    for (const ImporteExacto& p : pesos)
        suma += p.unidades();
    std::vector<ImporteExacto> partes;
    U repartido = 0;
    for (size_t i = 0; i < pesos.size(); ++i) {
        U parte = 0;
        if (i + 1 == pesos.size()) {
            parte = centavos - repartido;
        } else if (suma != 0) {
            U a = centavos * pesos[i].unidades();
            U b = suma;
            if (b < 0) {
                a = -a;
                b = -b;
            }
            parte = (a < 0 ? 2 * a - b : 2 * a + b) / (2 * b);
        }
        repartido += parte;
        partes.push_back(ImporteExacto::DesdeUnidades(parte * kUnidadesCentavo));
    }
    return partes;
}

} // namespace trv
