// The rules of the withholding certificates and form 799/S that need no
// server: the receipt number a concept carries and the form's entries.
#include "support/QStringPrint.h"
#include "taxexports/AFIPForms.h"

#include <gtest/gtest.h>

using namespace trv;

TEST(AFIPFormsReglas, ReceiptNumberKeepsItsDigitsFilledOrCutToTwelve)
{
    // Whatever is not a digit is dropped first. Up to twelve digits are filled with zeros on the
    // left, so "12,5.3" gives 1253 after eight zeros; of the sixteen digits in "R
    // 1234567890123456" the first twelve stay. A text without digits gives twelve zeros.
    const struct {
        const char* tecleado;
        const char* nro;
    } casos[] = {
        {"A-12 34", "000000001234"}, {"1234", "000000001234"},          {"abc", "000000000000"},
        {"", "000000000000"},        {"0003-00000456", "000300000456"}, {"R 1234567890123456", "123456789012"},
        {"12,5.3", "000000001253"},  {" 7 ", "000000000007"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tecleado);
        EXPECT_EQ(NroReciboCertificado(QString::fromUtf8(c.tecleado)), QString::fromUtf8(c.nro));
    }
    // Nothing is put between the two parts, so the constant itself has to end in the blank after
    // "Nro.".
    EXPECT_EQ(kConceptoReciboSueldo + NroReciboCertificado(QStringLiteral("A-12 34")),
              QStringLiteral("Recibo de Sueldo Nro. 000000001234"));
    EXPECT_EQ(MensajeSinRetencionesPeriodo(QStringLiteral("03/2024")),
              QStringLiteral("No se registran Retenciones de ganancias del período 03/2024."));
}

TEST(AFIPFormsReglas, FormEntriesAreNumberedInTheOrderOfTheTotals)
{
    // Each total is a pair of withholding type and amount: type 100 comes out as code 217 and type
    // 116 as code 767. The third case lists 116 first to show that entries are not sorted.
    const struct {
        const char* que;
        QList<TTotalTipoRetencion> totales;
        QStringList entradas; // "code concept amount" of entries 1, 2 ...
    } casos[] = {
        {"only VAT", {{116, 410}}, {QStringLiteral("767 Impuesto al Valor Agregado 410")}},
        {"both",
         {{100, 1330}, {116, 630.5}},
         {QStringLiteral("217 Impuesto a las Ganancias 1330"), QStringLiteral("767 Impuesto al Valor Agregado 630.5")}},
        {"as the rows come",
         {{116, 1}, {100, 2}},
         {QStringLiteral("767 Impuesto al Valor Agregado 1"), QStringLiteral("217 Impuesto a las Ganancias 2")}},
        {"none", {}, {}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.que);
        TAROtrosTributos OT;
        OT[7].Importe = 99; // whatever the array held is cleared
        ArmarEntradasForm799s(c.totales, OT);
        QStringList entradas;
        // Entries count from 1. Those with a zero amount are skipped, so the 99 put in entry 7
        // would appear as one more text if it had survived the call.
        for (int i = 1; i <= CMaxOtrosTributos; ++i)
            if (OT[i].Importe != 0)
                entradas << OT[i].CodigoImpuesto.str() + QLatin1Char(' ') + OT[i].Concepto.str() + QLatin1Char(' ') +
                                QString::number(OT[i].Importe);
        EXPECT_EQ(entradas, c.entradas);
    }
}
