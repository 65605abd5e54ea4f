// The VAT book's own field writers give the characters of the general
// formatters, case by case and over a large sweep of amounts.
#include "core/text/Decimal.h"
#include "core/text/Fechas.h"
#include "taxexports/ExportFormato.h"
#include "taxexports/LibroIVAFormato.h"
#include "taxexports/LibroIVADigital.h"
#include "support/QStringPrint.h"

#include <gtest/gtest.h>

#include <QLocale>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

using namespace trv;

namespace {

QString Importe(double v)
{
    QString s = QStringLiteral("x");
    AgregarImporte15(s, v);
    return s.mid(1);
}

QString DigitosDe(const QString& t, int ancho)
{
    QString s;
    AgregarDigitos(s, t, ancho);
    return s;
}

QString Entero(qint64 n, int ancho)
{
    QString s;
    AgregarEntero(s, n, ancho);
    return s;
}

QString Fecha(const QDate& d)
{
    QString s;
    AgregarFechaAMD(s, d);
    return s;
}

} // namespace

TEST(LibroIVAFormatoTest, AmountsAsTheGeneralFormatterWritesThem)
{
    const double casos[] = {0.0,
                            -0.0,
                            1,
                            -1,
                            0.01,
                            -0.01,
                            0.005,
                            -0.005,
                            0.1 + 0.2,
                            1234.5,
                            -1234.56,
                            38230.13,
                            1210.99,
                            1000 * 1.21,
                            1099 * 0.21,
                            230.79 + 30,
                            12345678.9,
                            999999999999.99,
                            -99999999999.99,
                            999999999999.999,
                            1e12,
                            1e13,
                            -1e13,
                            123456789012345.0,
                            1e-9,
                            5e-324,
                            std::numeric_limits<double>::max(),
                            std::numeric_limits<double>::infinity(),
                            -std::numeric_limits<double>::infinity(),
                            std::numeric_limits<double>::quiet_NaN(),
                            0.07 * 3,
                            100.0 / 3,
                            -2.0 / 3};
    // Both refuse an amount wider than the field alike.
    const auto general = [](double v) {
        try {
            return FFloatL15(v);
        } catch (const ImporteExcedido&) {
            return QStringLiteral("no cabe");
        }
    };
    const auto corto = [](double v) {
        try {
            return Importe(v);
        } catch (const ImporteExcedido&) {
            return QStringLiteral("no cabe");
        }
    };
    for (double v : casos)
        EXPECT_EQ(corto(v), general(v)) << v;
    EXPECT_EQ(general(1e13), QStringLiteral("no cabe"));

    // Amounts as the vouchers hold them: cents, tenths of a cent, products
    // by rates and sums of parts, of every size and sign.
    std::mt19937_64 azar(20261015);
    std::uniform_int_distribution<qint64> centavos(-1'000'000'000'000'00LL, 1'000'000'000'000'00LL);
    std::uniform_int_distribution<int> digitos(0, 14);
    std::uniform_real_distribution<double> real(-1e6, 1e6);
    const double tasas[] = {0.21, 0.105, 0.27, 0.025, 0.05, 1.21, 1.105, 1071.25, 0.0001};
    for (int i = 0; i < 200000; ++i) {
        const qint64 c = centavos(azar);
        const double escala = std::pow(10.0, digitos(azar) - 2);
        const double v1 = double(c % qint64(std::max(1.0, escala * 100))) / 100.0;
        const double v2 = double(c) / 1000.0;
        const double v3 = v1 * tasas[i % std::size(tasas)];
        const double v4 = v1 + v3;
        const double v5 = real(azar);
        for (double v : {v1, v2, v3, v4, v5})
            ASSERT_EQ(corto(v), general(v)) << v;
    }
}

TEST(LibroIVAFormatoTest, DigitsIntegersAndDates)
{
    const struct {
        const char* texto;
        int ancho;
    } textos[] = {{"", 5},       {"0001", 5},   {"00001234", 20}, {"30-50012345-8", 20}, {"26001IC04000789M", 20},
                  {"123456", 3}, {"A-1 b2", 4}, {"١٢٣", 5},       {"12345", 0},          {"12345", 300},
                  {"98765", -2}};
    for (const auto& t : textos)
        EXPECT_EQ(DigitosDe(QString::fromUtf8(t.texto), t.ancho), FStrNum(QString::fromUtf8(t.texto), t.ancho))
            << t.texto << " " << t.ancho;
    const qint64 enteros[] = {0, 1, 7, 80, 99, 123, -5, 2147483647, -9223372036854775807LL - 1};
    for (qint64 n : enteros)
        for (int ancho : {0, 2, 3, 4, 20})
            EXPECT_EQ(Entero(n, ancho), FStrNum(QString::number(n), ancho)) << n << " " << ancho;
    const QDate fechas[] = {QDate(2026, 10, 1),  QDate(2026, 12, 31), QDate(2000, 2, 29),  QDate(1000, 1, 1),
                            QDate(9999, 12, 31), QDate(999, 12, 31),  QDate(1899, 12, 30), QDate()};
    for (const QDate& d : fechas)
        EXPECT_EQ(Fecha(d), FDate(d.isValid() ? ToTDateTime(d) : 0, FormatoFecha::AnioMesDia))
            << qPrintable(d.toString());
    QString reg = QStringLiteral("20261001");
    AgregarDigitos(reg, u"0003", 5);
    AgregarImporte15(reg, -1234.567);
    EXPECT_EQ(reg, QStringLiteral("2026100100003-00000000123456"));
}

TEST(LibroIVAFormatoTest, CentsOfAnAmountAsItsDecimalValueRoundedToCents)
{
    // The cents are read from the shortest text of a short real: they must be
    // the decimal value's, rounded half away from zero, for every real.
    const auto general = [](double v) {
        const DecimalNumber n = DecimalNumber::FromDouble(v).rounded(2);
        QString fraccion = n.fraction();
        while (fraccion.size() < 2)
            fraccion += QLatin1Char('0');
        const qint64 c = (n.whole().isEmpty() ? 0 : n.whole().toLongLong()) * 100 + fraccion.left(2).toLongLong();
        return n.negative() ? -c : c;
    };
    std::vector<double> reales = {0.0,
                                  -0.0,
                                  0.005,
                                  -0.005,
                                  0.015,
                                  2.675,
                                  1.005,
                                  0.1 + 0.2,
                                  1000 / 1.21,
                                  38230.13,
                                  999999999999.995,
                                  123456789012.345678,
                                  1e-12,
                                  4.9999999999999};
    std::mt19937_64 azar(20261216);
    std::uniform_real_distribution<double> u(-1e7, 1e7);
    for (int i = 0; i < 20000; ++i) {
        const double v = u(azar);
        reales.push_back(v);
        reales.push_back(std::round(v * 1000) / 1000);
        reales.push_back(std::round(v * 100) / 100 * 1.21);
    }
    for (const double v : reales)
        ASSERT_EQ(CentavosEnPesos(v, QStringLiteral("P"), 1), general(v)) << v;
    // Another currency is taken at its rate, rounded to the cent first.
    EXPECT_EQ(CentavosEnPesos(100.5, QStringLiteral("D"), 1015.25), 10203263);
}
