// The payment-mode choice and the change at a cash payment: which buttons a
// set of payment-condition types enables and which one is focused, amounts
// typed with either decimal separator, and the change worked in exact cents
// (an amount received of 100.129 is 100.12, never rounded up).
#include "invoicing/ModoPago.h"
#include "support/QStringPrint.h"

#include <gtest/gtest.h>

#include <QLocale>

using namespace trv;

TEST(ModoPago, TheTypesEnableTheirButtonsAndChooseTheFocus)
{
    struct Caso {
        TSetOfByte tipos;
        bool ctaCte, combinado, contado;
        quint8 foco;
    } casos[] = {
        {SetOfByte({1, 4}), false, true, true, CPContado}, {TSetOfByte(), true, true, true, CPCtaCte},
        {TodosTCondPago(), true, true, true, CPCtaCte},    {SetOfByte({2}), true, false, false, 0},
        {SetOfByte({5}), false, true, false, 0},           {SetOfByte({1}), false, false, true, CPContado},
        {SetOfByte({1, 2}), true, false, true, 0},
    };
    for (const Caso& c : casos) {
        const TBotonesModoPago b = BotonesModoPago(c.tipos);
        SCOPED_TRACE(c.tipos.to_string().substr(250));
        EXPECT_EQ(b.CtaCte, c.ctaCte);
        EXPECT_EQ(b.Combinado, c.combinado);
        EXPECT_EQ(b.Contado, c.contado);
        EXPECT_EQ(b.Foco, c.foco);
    }
}

class ModoPagoLocale : public ::testing::TestWithParam<const char*> {
protected:
    // The tables in the test bodies are built after this runs, so T() already sees the locale of
    // the parameter.
    void SetUp() override { QLocale::setDefault(QLocale(QString::fromLatin1(GetParam()))); }
    void TearDown() override { QLocale::setDefault(m_antes); }
    // A number as the workstation types it.
    static QString T(const char* conPunto)
    {
        // Every point is replaced, so under es_AR "100.129" becomes "100,129" and "1.2.3" becomes
        // "1,2,3", which must still be refused.
        return QString::fromLatin1(conPunto).replace(QLatin1Char('.'), QLocale().decimalPoint());
    }

private:
    // Built with the fixture, before SetUp changes the default, so it holds the locale that
    // TearDown puts back.
    QLocale m_antes;
};

TEST_P(ModoPagoLocale, TypedAmountsReadExactly)
{
    struct Caso {
        QString texto;
        bool lee;
        const char* valor;
    } casos[] = {
        {T("100.129"), true, "100.129"},
        {T("1000"), true, "1000"},
        {QStringLiteral(" 800 "), true, "800"},
        {QString(), true, "0"},
        {T("0.1"), true, "0.1"},
        {QStringLiteral("12a"), false, "0"},
        {T("1.2.3"), false, "0"},
        {QStringLiteral("1e5"), false, "0"},
    };
    for (const Caso& c : casos) {
        ImporteExacto v;
        EXPECT_EQ(LeeImporteTecleado(c.texto, v), c.lee) << c.texto.toStdString();
        // The value is compared only after a successful read; the "0" in the refused rows is a
        // filler.
        if (c.lee) {
            EXPECT_EQ(v.texto(), QString::fromLatin1(c.valor)) << c.texto.toStdString();
        }
    }
}

TEST_P(ModoPagoLocale, TheChangeAndWhatTheCallerGetsBack)
{
    // With superior set, 500 against 800 cannot be accepted; without it, 500 is accepted and
    // becomes the amount charged. The change keeps every decimal while the final amounts are cut
    // to cents: 100.499 against 100.50 gives -0.001, and both finals are 100.49.
    struct Caso {
        const char* debido;
        QString recibido;
        bool superior;
        const char* vuelto;
        bool ok;
        const char* aCobrar;
        const char* recibidoFinal;
    } casos[] = {
        {"800", T("1000"), true, "200", true, "800", "1000"},
        {"800", T("500"), true, "-300", false, "500", "500"},
        {"800", T("500"), false, "-300", true, "500", "500"},
        {"800", T("800"), true, "0", true, "800", "800"},
        {"100", T("100.129"), true, "0.129", true, "100", "100.12"},
        {"100.50", T("100.499"), false, "-0.001", true, "100.49", "100.49"},
        {"99.999", T("200"), true, "100.001", true, "99.99", "200"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.recibido.toStdString());
        TCalculoVuelto v;
        v.ACobrar = ImporteExacto::DesdeTexto(QString::fromLatin1(c.debido));
        // An unread amount would make the checks below meaningless, so the test stops here.
        ASSERT_TRUE(LeeImporteTecleado(c.recibido, v.Recibido));
        v.ImporteSuperior = c.superior;
        EXPECT_EQ(v.Vuelto().texto(), QString::fromLatin1(c.vuelto));
        EXPECT_EQ(v.PuedeAceptar(), c.ok);
        EXPECT_EQ(v.ACobrarFinal().texto(), QString::fromLatin1(c.aCobrar));
        EXPECT_EQ(v.RecibidoFinal().texto(), QString::fromLatin1(c.recibidoFinal));
    }
}

// es_AR writes decimals with a comma and en_US with a point, so each table runs with both.
INSTANTIATE_TEST_SUITE_P(Separadores, ModoPagoLocale, ::testing::Values("es_AR", "en_US"));
