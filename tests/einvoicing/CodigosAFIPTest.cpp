// The bar-code number and the QR payload printed on an authorised voucher.
#include "einvoicing/CodigosAFIP.h"
#include "support/LogPrueba.h"
#include "support/TempProgramFolder.h"

#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>

#include <functional>

using namespace trv;

namespace {

// Both bar-code tests use this due date, and it appears as 20240520 inside their expected numbers.
// Changing it means recomputing those numbers, check digit included.
const QDate kVto(2024, 5, 20);

} // namespace

// Each row gives the parts of a voucher and the number they must produce. Rows that cannot fill
// the fixed widths expect an empty string, never a shortened or padded guess.
TEST(CodBarraAFIP, NumbersOfTheTable)
{
    const struct {
        const char* cuit;
        quint16 tipo;
        quint16 ptoVta;
        const char* cae;
        QDate vto;
        // Layout of a full number: 11 digits of CUIT, 2 of type, 4 of point of sale, 14 of CAE, 8
        // of due date as year, month, day, then the check digit. In the first row the digits in
        // odd places add up to 64, tripled 192, and those in even places to 55; the total is 247,
        // and 3 more reaches the next multiple of 10.
        const char* esperado;
    } casos[] = {
        // Dashes drop out; the type and point of sale are padded.
        {"30-71234567-1", 1, 5, "74123456789012", kVto, "3071234567101000574123456789012202405203"},
        // A type of three digits or a point of sale of five does not fit: cut,
        // the number would name another voucher, so there is none.
        {"30-71234567-1", 201, 12, "74123456789012", kVto, ""},
        {"30-71234567-1", 100, 12, "74123456789012", kVto, ""},
        {"30712345671", 1, 10000, "74123456789012", kVto, ""},
        {"30712345671", 1, 12345, "74123456789012", kVto, ""},
        // The widest that fit.
        {"30712345671", 99, 9999, "74123456789012", kVto, "3071234567199999974123456789012202405203"},
        // A weighted sum that is a multiple of 10 gives the check digit 0.
        {"20123456786", 6, 3, "74123456789019", QDate(2026, 11, 30), "2012345678606000374123456789019202611300"},
        {"20-12345678-6", 6, 3, "74123456789022", QDate(2026, 11, 30), "2012345678606000374123456789022202611300"},
        // Parts that do not make 39 characters.
        {"30-71234567-1", 1, 5, "7412345678901", kVto, ""},     // a CAE of 13
        {"30-71234567-1", 1, 5, "741234567890123", kVto, ""},   // a CAE of 15
        {"3071234567", 1, 5, "74123456789012", kVto, ""},       // a CUIT of 10 digits
        {"30-71234567-1", 1, 5, "74123456789012", QDate(), ""}, // no due date
        // A non-digit among the 39 characters.
        {"30-71234567-1", 1, 5, "7412345678901A", kVto, ""},
        {"30-71234567-1", 1, 5, "*** Modo Tes**", kVto, ""},
    };
    for (const auto& c : casos) {
        const QString r = CalculaCodBarraAFIPComprobante(QString::fromUtf8(c.cuit), c.tipo, c.ptoVta,
                                                         QString::fromUtf8(c.cae), c.vto);
        // The inputs are printed on failure because the rows have no name of their own.
        EXPECT_EQ(r, QString::fromUtf8(c.esperado)) << c.cuit << " " << c.tipo << " " << c.ptoVta << " " << c.cae;
        // 39 characters of data plus one check digit; an empty result is the only other length
        // accepted.
        if (!r.isEmpty()) {
            EXPECT_EQ(r.size(), 40);
        }
    }
    // The day-number form gives the same.
    EXPECT_EQ(CalculaCodBarraAFIPComprobante(QStringLiteral("30-71234567-1"), 1, 5, QStringLiteral("74123456789012"),
                                             ToTDateTime(kVto)),
              QStringLiteral("3071234567101000574123456789012202405203"));
    // Day number 0 counts as no due date, like the null QDate in the table.
    EXPECT_EQ(CalculaCodBarraAFIPComprobante(QStringLiteral("30-71234567-1"), 1, 5, QStringLiteral("74123456789012"),
                                             TDateTime(0)),
              QString());
}

// The whole text is compared once for a plain invoice; after that each case changes a few fields
// and looks at a single member.
TEST(QRAFIP, PayloadIsOneLineOfValidJsonWithNumbersAsNumbers)
{
    TDatosQR base;
    base.Fecha = QDate(2026, 11, 20);
    base.Cuit = QStringLiteral("30-71234567-1");
    // JSON does not allow leading zeros in a number, so 0005 must come out as 5, and 00001531
    // below as 1531.
    base.NroPtoVta = QStringLiteral("0005");
    base.TipoCmp = 1;
    base.NroCmp = QStringLiteral("00001531");
    base.Importe = 1210.6;
    base.Moneda = QStringLiteral("PES");
    base.Ctz = 1;
    base.TipoDocRec = 80;
    base.NroDocRec = QStringLiteral("30-71111111-4");
    base.CodAut = QStringLiteral("74123456789012");

    // Comparing text rather than parsed values also fixes the order of the members and the
    // decimals: once parsed, 1210.60 and 1210.6 would be equal.
    EXPECT_EQ(ArmarJsonQR(base),
              QStringLiteral("{\"ver\":1,\"fecha\":\"2026-11-20\",\"cuit\":30712345671,\"ptoVta\":5,\"tipoCmp\":1,"
                             "\"nroCmp\":1531,\"importe\":1210.60,\"moneda\":\"PES\",\"ctz\":1.00,\"tipoDocRec\":80,"
                             "\"nroDocRec\":30711111114,\"tipoCodAut\":\"E\",\"codAut\":74123456789012}"));

    const struct {
        const char* nombre;
        std::function<void(TDatosQR&)> cambio;
        const char* miembro;
        const char* esperado; // the member's JSON text
    } casos[] = {
        {"final consumer without document",
         [](TDatosQR& d) {
             d.TipoDocRec = 99;
             d.NroDocRec.clear();
         },
         "\"nroDocRec\":", "0"},
        {"test-mode code", [](TDatosQR& d) { d.CodAut = QStringLiteral("*** Modo Testing ***"); }, "\"codAut\":", "0"},
        {"no code stored", [](TDatosQR& d) { d.CodAut.clear(); }, "\"codAut\":", "0"},
        {"credit note's negative total",
         [](TDatosQR& d) {
             // The stored total is negative, but the payload carries its absolute value.
             d.TipoCmp = 3;
             d.Importe = -1210.6;
         },
         "\"importe\":", "1210.60"},
        {"rate with three decimals, as authorised",
         [](TDatosQR& d) {
             d.Moneda = QStringLiteral("DOL");
             // Two decimals are the minimum for the rate, not a limit: 1050 gives 1050.00, while a
             // third decimal is kept here instead of being rounded away.
             d.Ctz = 1050.505;
         },
         "\"ctz\":", "1050.505"},
        {"rate with four decimals",
         [](TDatosQR& d) {
             d.Moneda = QStringLiteral("DOL");
             d.Ctz = 1234.5678;
         },
         "\"ctz\":", "1234.5678"},
        {"rate with six decimals; a seventh is rounded",
         [](TDatosQR& d) {
             d.Moneda = QStringLiteral("060");
             d.Ctz = 1120.1234567;
         },
         "\"ctz\":", "1120.123457"},
        {"whole rate", [](TDatosQR& d) { d.Ctz = 1050; }, "\"ctz\":", "1050.00"},
        {"credit note in dollars",
         [](TDatosQR& d) {
             d.TipoCmp = 3;
             d.Importe = -2500;
             d.Moneda = QStringLiteral("DOL");
             d.Ctz = 1234.5678;
         },
         "\"importe\":", "2500.00"},
        {"number all zeros", [](TDatosQR& d) { d.NroCmp = QStringLiteral("00000000"); }, "\"nroCmp\":", "0"},
    };
    for (const auto& c : casos) {
        // A fresh copy for each case, so no change leaks into the next one.
        TDatosQR d = base;
        c.cambio(d);
        const QString json = ArmarJsonQR(d);
        // The character after the value is part of the search, so a longer number that merely
        // starts with the expected digits does not pass. It is a comma except for codAut, which
        // closes the object.
        EXPECT_TRUE(json.contains(
            QString::fromUtf8(c.miembro) + QString::fromUtf8(c.esperado) +
            (QString::fromUtf8(c.miembro) == QLatin1String("\"codAut\":") ? QStringLiteral("}") : QStringLiteral(","))))
            << c.nombre << ": " << qPrintable(json);

        const QString b64 = JsonQRBase64(d);
        // Checked on the text itself, because fromBase64 skips characters outside its alphabet by
        // default and the decoding below would not notice a line break.
        EXPECT_FALSE(b64.contains(QLatin1Char('\n')) || b64.contains(QLatin1Char('\r'))) << c.nombre;
        QJsonParseError error{};
        const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromBase64(b64.toLatin1()), &error);
        // Stops the test here, since the checks that follow mean nothing on a document that did
        // not parse.
        ASSERT_EQ(error.error, QJsonParseError::NoError) << c.nombre << ": " << qPrintable(error.errorString());
        const QJsonObject o = doc.object();
        EXPECT_EQ(o.keys().size(), 13) << c.nombre;
        EXPECT_GE(o.value(QStringLiteral("importe")).toDouble(), 0) << c.nombre;
        // A quoted code or a null would still be valid JSON, but not a number.
        EXPECT_TRUE(o.value(QStringLiteral("codAut")).isDouble()) << c.nombre;
    }
}

TEST(QRAFIP, VoucherIdZeroGivesAnEmptyLinkWithoutReading)
{
    // Starts with text in it, so the check proves that the call clears the string.
    QString link = QStringLiteral("algo");
    GetLinkQRBase64(0, link); // no connection: nothing may be read
    EXPECT_TRUE(link.isEmpty());
}

TEST(CodBarraAFIP, PrintedVoucherThatDoesNotFitHasNoNumberAndTheLogNamesIt)
{
    test::TempProgramFolder programa;
    OlvidarNombreLog();
    const struct {
        qint64 tipo;
        // Wider than the quint16 of the calculation on purpose: 70000 cut to 16 bits would be
        // 4464, which fits in four digits and would print another point of sale's number.
        qint64 ptoVta;
        const char* comprobante;
        const char* esperado;
        const char* log; // the log's last line, or nullptr when nothing is logged
    } casos[] = {
        {1, 5, "Id_Comp 7, FA 0005-00000012", "3071234567101000574123456789012202405203", nullptr},
        {201, 5, "Id_Comp 8, FCE A 0005-00000013", "",
         "Comprobante sin código de barras AFIP (tipo 201, punto de venta 5): Id_Comp 8, FCE A 0005-00000013"},
        {1, 10000, "Id_Comp 9, FA 10000-00000001", "",
         "Comprobante sin código de barras AFIP (tipo 1, punto de venta 10000): Id_Comp 9, FA 10000-00000001"},
        {1, 70000, "Id_Comp 10, FA 70000-00000001", "",
         "Comprobante sin código de barras AFIP (tipo 1, punto de venta 70000): Id_Comp 10, FA 70000-00000001"},
    };
    for (const auto& c : casos) {
        // Read again on every pass, as the previous case may have added a line. When nothing
        // should be logged, the last line must still be this one.
        const QString antes = test::UltimaLineaLog();
        EXPECT_EQ(CodBarraAFIPImpresion(QStringLiteral("30-71234567-1"), c.tipo, c.ptoVta,
                                        QStringLiteral("74123456789012"), ToTDateTime(kVto),
                                        QString::fromUtf8(c.comprobante)),
                  QString::fromUtf8(c.esperado))
            << c.comprobante;
        // Each row names a different voucher, so a line left by an earlier case cannot pass for
        // the expected one.
        EXPECT_EQ(test::UltimaLineaLog(), c.log ? QString::fromUtf8(c.log) : antes) << c.comprobante;
    }
    OlvidarNombreLog();
}
