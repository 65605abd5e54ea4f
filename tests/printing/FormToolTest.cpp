// The developer tool that writes form files from JSON descriptions and reads
// them back: its command line and the checks of a description.
#include "FormulariosPrueba.h"

#include "core/seam/AppError.h"
#include "support/Rutas.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <limits>

using namespace trv;
using namespace trv::test;

namespace {

// Tests the form tool from outside and its JSON reader from inside. Herramienta runs the built
// program and gathers its exit code and both output streams in a Salida, which the first two tests
// compare with the expected files, codes and messages. The first goes from description to form
// file and back again, and the second provokes refusals. The last test calls FormularioDesdeJson
// directly, in the test's own process, and expects an AppError that names the faulty field.
struct Salida {
    int codigo = -1;
    QByteArray out;
    QByteArray err;
};

// The code stays at -1 when the program does not start, crashes or runs past 30 seconds, so none
// of these can pass for the 0, 1 or 2 that the tests expect.
Salida Herramienta(const QStringList& argumentos)
{
    QProcess p;
    p.start(BuildPath(QStringLiteral("bin/trv-formtool")), argumentos);
    Salida s;
    // Also false when the program could not be started. Leaving here destroys the QProcess, which
    // kills a program that is still running.
    if (!p.waitForFinished(30000))
        return s;
    // exitCode() means something only after a normal exit.
    s.codigo = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    s.out = p.readAllStandardOutput();
    s.err = p.readAllStandardError();
    return s;
}

} // namespace

TEST(FormTool, WritesEachLayoutAndDumpsItBackToADescriptionThatWritesTheSameFile)
{
    QTemporaryDir dir;
    // The file names are the same for the three layouts, so each turn writes over the files of the
    // one before.
    for (const char* formato : {"V21", "V2", "V1"}) {
        SCOPED_TRACE(formato);
        const QByteArray descripcion = DescripcionFactura(formato);
        const QString json = dir.filePath(QStringLiteral("factura.json"));
        const QString frm = dir.filePath(QStringLiteral("factura.frm"));
        const QString json2 = dir.filePath(QStringLiteral("factura_leida.json"));
        const QString frm2 = dir.filePath(QStringLiteral("factura_reescrita.frm"));
        WriteAll(json, descripcion);

        Salida s = Herramienta({QStringLiteral("write"), json, frm});
        ASSERT_EQ(s.codigo, 0) << s.err.toStdString();
        EXPECT_EQ(ReadAll(frm), BytesDeDescripcion(descripcion));

        s = Herramienta({QStringLiteral("dump"), frm});
        ASSERT_EQ(s.codigo, 0) << s.err.toStdString();
        // Output that is not valid JSON gives an empty object here, and the checks below then fail
        // on missing values.
        const QJsonObject leido = QJsonDocument::fromJson(s.out).object();
        EXPECT_EQ(leido.value(QLatin1String("Formato")).toString(), QLatin1String(formato));
        QList<int> lugares;
        for (const QJsonValue& item : leido.value(QLatin1String("Items")).toArray())
            lugares << item.toObject().value(QLatin1String("n")).toInt();
        EXPECT_EQ(lugares, (QList<int>{1, 2, 3, 4, 10, 11, 12, 13, 512})) << "only the items that hold anything";
        // Index 7 of the array is place 13, because empty places are left out of the dump. The
        // caption has an ñ, so its encoding is checked too.
        EXPECT_EQ(
            leido.value(QLatin1String("Items")).toArray().at(7).toObject().value(QLatin1String("Caption")).toString(),
            QStringLiteral("Señor/es:"));
        // The key must be there for V21 and V2 and be absent for V1, a layout without memos.
        EXPECT_EQ(leido.contains(QLatin1String("Memos")), QByteArray(formato) != "V1");

        // Given a second path, dump must write to that file the same bytes it sent to standard
        // output.
        ASSERT_EQ(Herramienta({QStringLiteral("dump"), frm, json2}).codigo, 0);
        EXPECT_EQ(ReadAll(json2), s.out);
        ASSERT_EQ(Herramienta({QStringLiteral("write"), json2, frm2}).codigo, 0);
        // Closes the circle: the form written from the dumped description must match the first one
        // byte for byte.
        EXPECT_EQ(ReadAll(frm2), ReadAll(frm));
    }
}

TEST(FormTool, RefusesWhatItCannotDoAndSaysWhy)
{
    QTemporaryDir dir;
    const QString corto = dir.filePath(QStringLiteral("corto.frm"));
    WriteAll(corto, QByteArray(1000, '\0'));
    const QString malJson = dir.filePath(QStringLiteral("mal.json"));
    WriteAll(malJson, QByteArray(R"({"Formato": "V21", "Items": [{"Caption": 5}]})"));
    struct Caso {
        QStringList argumentos;
        int codigo;
        QString dice;
    };
    // Code 2 is for a wrong command line and comes with the usage text; code 1 is for a job that
    // failed, and the message names the file or the field.
    const Caso casos[] = {
        {{}, 2, QStringLiteral("usage")},
        {{QStringLiteral("write"), malJson}, 2, QStringLiteral("usage")},
        {{QStringLiteral("dump"), corto}, 1, corto},
        {{QStringLiteral("dump"), dir.filePath(QStringLiteral("falta.frm"))},
         1,
         dir.filePath(QStringLiteral("falta.frm"))},
        {{QStringLiteral("write"), malJson, dir.filePath(QStringLiteral("x.frm"))},
         1,
         QStringLiteral("Items[0] (n 1).Caption")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.argumentos.join(QLatin1Char(' ')).toStdString());
        const Salida s = Herramienta(c.argumentos);
        EXPECT_EQ(s.codigo, c.codigo);
        EXPECT_TRUE(QString::fromUtf8(s.err).contains(c.dice)) << s.err.toStdString();
    }
    // A refused description must not leave a form file behind.
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("x.frm"))));
}

TEST(FormTool, ADescriptionIsCheckedFieldByField)
{
    // Exactly the longest caption accepted: one case below adds a letter to make 101, and the
    // check of the limits uses it as it is.
    const QString cien(100, QLatin1Char('a'));
    struct Caso {
        const char* que;
        QByteArray json;
        const char* dice;
    };
    // Messages count elements from 0 and places from 1, hence "Items[0] (n 1)". An element without
    // n takes the place after the previous one: after places 2 and 1 the third falls on 2, already
    // taken, and after box 255 the next would be 256, beyond the last.
    const Caso casos[] = {
        {"not JSON", R"({"Formato": )", "byte"},
        {"no layout", R"({"Items": []})", "Formato"},
        {"unknown layout", R"({"Formato": "V3"})", "Formato"},
        {"unknown header field", R"({"Formato": "V21", "Hojas": 2})", "Hojas"},
        {"unknown item field", R"({"Formato": "V21", "Items": [{"Capton": "x"}]})", "Capton"},
        {"caption too long", R"({"Formato": "V21", "Items": [{"Caption": ")" + cien.toUtf8() + R"(a"}]})",
         "Items[0] (n 1).Caption"},
        {"version too long", R"({"Formato": "V21", "Version": "V21 de prueba"})", "Version"},
        {"outside Windows-1252", R"({"Formato": "V21", "Imagenes": [{"Name": "Ω.bmp"}]})", "Imagenes[0] (n 1).Name"},
        {"place beyond the items", R"({"Formato": "V21", "Items": [{"n": 513}]})", "Items[0]"},
        {"place beyond the boxes", R"({"Formato": "V21", "Cuadros": [{"n": 255}, {"Name": "x"}]})", "Cuadros[1]"},
        {"place zero", R"({"Formato": "V21", "BarCodes": [{"n": 0}]})", "BarCodes[0]"},
        {"place taken twice", R"({"Formato": "V21", "Items": [{"n": 2}, {"n": 1}, {}]})", "Items[2] (n 2)"},
        {"V1 has no memos", R"({"Formato": "V1", "Memos": []})", "Memos"},
        {"V1 has no multi-page flag", R"({"Formato": "V1", "EsMultiPage": false})", "EsMultiPage"},
        {"V1 has no description length", R"({"Formato": "V1", "LargoMaxDescripcionCpto": 60})",
         "LargoMaxDescripcionCpto"},
        {"V2 boxes have no colour", R"({"Formato": "V2", "Cuadros": [{"Color": 0}]})", "Cuadros[0] (n 1)"},
        {"byte out of range", R"({"Formato": "V21", "TipoHoja": 256})", "TipoHoja"},
        {"word out of range", R"({"Formato": "V21", "PaginaAltoMM": -1})", "PaginaAltoMM"},
        {"integer not whole", R"({"Formato": "V21", "Items": [{"Top": 1.5}]})", "Top"},
        {"integer too large", R"({"Formato": "V21", "Cuadros": [{"Grosor": 2147483648}]})", "Grosor"},
        {"flag not true or false", R"({"Formato": "V21", "BarCodes": [{"ShowLabels": 1}]})", "ShowLabels"},
        {"element not an object", R"({"Formato": "V21", "Items": ["NombreEmisor"]})", "Items[0]"},
        {"elements not an array", R"({"Formato": "V21", "Items": {}})", "Items"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        // Each case fills a record of its own, so nothing read before a refusal carries over to
        // the next.
        auto reg = NuevoRegistro();
        try {
            FormularioDesdeJson(c.json, *reg);
            ADD_FAILURE() << "accepted";
        } catch (const AppError& e) {
            EXPECT_TRUE(e.text().contains(QString::fromUtf8(c.dice))) << e.text().toStdString();
        }
    }
    // The limits themselves are fine.
    auto reg = NuevoRegistro();
    // The extremes allowed: place 512, a caption of 100 letters, both ends of a signed 32-bit
    // integer, and 65535 for a 16-bit word.
    FormularioDesdeJson(R"({"Formato": "V21", "Items": [{"n": 512, "Caption": ")" + cien.toUtf8() +
                            R"(", "Top": -2147483648, "Width": 2147483647}], "PaginaAltoMM": 65535})",
                        *reg);
    // Items is indexed by place, so place 512 is element 512 and not 511.
    EXPECT_EQ(reg->Items[512].Caption.str(), cien);
    EXPECT_EQ(reg->Items[512].Top, std::numeric_limits<qint32>::min());
    EXPECT_EQ(reg->PaginaAltoMM, 65535);
    // The description gives no Version, so this is the value filled in for the V21 layout.
    EXPECT_EQ(reg->Version.str(), QStringLiteral("V21"));
}
