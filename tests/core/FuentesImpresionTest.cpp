// Printed pages ask for one installed family by name, so they lay out alike
// on every machine whatever other fonts it has (the URW PostScript faces of
// a desktop included).
#include "core/reports/EscritorPdf.h"
#include "core/reports/FuentesImpresion.h"
#include "core/reports/ReportePaginas.h"

#include <gtest/gtest.h>

#include <QFontInfo>
#include <QImage>
#include <QRawFont>

using namespace trv;

namespace {

// The face a font gives on a PDF device of the reports' resolution.
QRawFont CaraEnPdf(const QFont& f)
{
    QImage resolucion(1, 1, QImage::Format_Mono);
    resolucion.setDotsPerMeterX(qRound(300 / 0.0254));
    resolucion.setDotsPerMeterY(qRound(300 / 0.0254));
    return QRawFont::fromFont(QFont(f, &resolucion));
}

} // namespace

TEST(FuentesImpresionTest, PrintedFontsAreTheInstalledFamilyWithTrueTypeOutlines)
{
    const FuentesQr listado = FuentesListadoQr();
    const struct {
        const char* que;
        QFont fuente;
        bool negrita;
    } casos[] = {
        {"7 points", FuenteImpresion(7), false},
        {"8 points bold", FuenteImpresion(8, true), true},
        {"58 pixels bold", FuenteImpresionPixeles(58, true), true},
        {"listing rows", listado.normal, false},
        {"listing captions", listado.negrita, true},
        {"listing title", listado.grande, true},
        {"a report element's own", ElementoQr().fuente, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.que);
        EXPECT_EQ(c.fuente.family(), kFamiliaImpresion);
        const QRawFont cara = CaraEnPdf(c.fuente);
        EXPECT_EQ(cara.familyName(), kFamiliaImpresion);
        EXPECT_EQ(cara.weight() >= QFont::Bold, c.negrita);
        EXPECT_TRUE(EscritorPdf::FuenteAdmitida(cara));
    }
    EXPECT_EQ(FuenteImpresion(7).pointSizeF(), 7);
    EXPECT_EQ(FuenteImpresionPixeles(0).pixelSize(), 1);
}

// A font a form names keeps its name; a generic sans name resolves to the
// printed family (or to the named face itself where a machine has it), any
// other name is left as it stands.
TEST(FuentesImpresionTest, AFormsFontKeepsItsNameAndAGenericSansResolvesToThePrintedFamily)
{
    const struct {
        const char* nombre;
        const char* familia;  // what the font keeps
        const char* resuelta; // the face drawn where the named one is missing
        bool generica;
    } casos[] = {
        {"", "Liberation Sans", "Liberation Sans", true},
        {"Sans Serif", "Liberation Sans", "Liberation Sans", true},
        {"Arial", "Arial", "Liberation Sans", true},
        {"  Helvetica ", "Helvetica", "Liberation Sans", true},
        {"MS Sans Serif", "MS Sans Serif", "Liberation Sans", true},
        {"liberation sans", "Liberation Sans", "Liberation Sans", true},
        {"DejaVu Serif", "DejaVu Serif", "DejaVu Serif", false},
        {"Courier New", "Courier New", nullptr, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        const QString nombre = QString::fromLatin1(c.nombre);
        EXPECT_EQ(EsSansGenerica(nombre), c.generica);
        const QFont f = FuenteNombrada(nombre);
        EXPECT_EQ(f.family(), QString::fromLatin1(c.familia));
        if (!c.resuelta)
            continue;
        const QString cara = CaraEnPdf(f).familyName();
        if (cara != QString::fromLatin1(c.familia)) { // the named face is not on this machine
            EXPECT_EQ(cara, QString::fromLatin1(c.resuelta));
        }
    }
}
