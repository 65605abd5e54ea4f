// Opening form files, the rewrite of the oldest layout and the "forms.ini"
// look-ups.
#include "FormulariosPrueba.h"

#include "core/messages/AppMessage.h"
#include "core/seam/Seam.h"
#include "core/settings/IniFile.h"
#include "printing/Formularios.h"
#include "support/Rechazo.h"
#include "support/ScriptedSeam.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdlib>
#include <functional>
#include <unistd.h>

using namespace trv;
using namespace trv::test;

namespace {

// Checks how a binary form file is loaded into the global RegistroFormulario, how the oldest
// layout is converted on disk, and how forms.ini turns a document name into a form file name. The
// form tests build bytes from a textual description, write them to a temporary folder, call
// AbrirFrm or the converter, then compare the global record, the reported text and the bytes left
// on disk. Size comes first: under 305472 bytes a file is refused, and a sound V1 file is
// rewritten before that refusal. The look-up tests swap the global INI path for their own and put
// it back afterwards.
const char* kCabeceraLarga = R"("LargoMaxDescripcionCpto": 60, "EsMultiPage": true,)";

// Gives each test a temporary folder of its own and a scripted seam whose recorded messages can be
// read back.
class AbrirFrmTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // RegistroFormulario is global and outlives a test, so it is emptied here; otherwise a
        // form left by one test could satisfy the checks of the next.
        ASSERT_TRUE(dir.isValid());
        VaciarRegistroFormulario(RegistroFormulario);
    }
    QString Archivo(const QString& nombre) const { return dir.filePath(nombre); }
    // The definition holds something from an earlier open.
    void CargarOtroFormulario()
    {
        // Filling the global record first gives the later DefinicionVacia() checks their meaning:
        // an empty record then proves that the refused opening cleared it. The seam is cleared
        // last so that the messages seen afterwards belong to the opening under test.
        const QString otro = Archivo(QStringLiteral("otro.frm"));
        EscribirFormulario(otro, DescripcionFactura("V21"));
        ASSERT_NO_THROW(AbrirFrm(otro));
        ASSERT_EQ(RegistroFormulario.Items[1].Caption.str(), QStringLiteral("NombreEmisor"));
        seam.clear();
    }
    static bool DefinicionVacia()
    {
        // Emptiness is judged by encoding both the global record and a newly made one as V21 and
        // comparing the bytes, so a leftover in any encoded field shows up without listing the
        // fields here.
        auto vacio = NuevoRegistro();
        return CodificarFormulario(RegistroFormulario, TVersionFrm::V21) ==
               CodificarFormulario(*vacio, TVersionFrm::V21);
    }

    QTemporaryDir dir;
    ScriptedSeam seam;
};

} // namespace

// The tag plays no part in accepting a file of full size: "XYZ" loads and is kept as the version.
// Bytes after the first 305472 are ignored, so 5000 extra ones do no harm.
TEST_F(AbrirFrmTest, AV21FileOpensWhateverItsTagSaysAndAnOversizedOneByItsFirstRecord)
{
    const QByteArray v21 = BytesDeDescripcion(DescripcionFactura("V21", kCabeceraLarga));
    QByteArray otraEtiqueta = v21;
    // The tag is a length byte followed by its characters, so four bytes replace "V21" with
    // another three-letter tag and leave the rest of the record alone.
    otraEtiqueta.replace(0, 4, QByteArray("\x03XYZ", 4));
    struct Caso {
        const char* nombre;
        QByteArray bytes;
        const char* version;
    };
    const Caso casos[] = {
        {"factura_a.frm", v21, "V21"},
        {"etiqueta_rara.frm", otraEtiqueta, "XYZ"},
        {"con_cola.frm", v21 + QByteArray(5000, '\x7F'), "V21"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        const QString archivo = Archivo(QString::fromLatin1(c.nombre));
        WriteAll(archivo, c.bytes);
        // Emptied on each pass, so the values checked below come from this file and not from the
        // previous case, which holds the same form.
        VaciarRegistroFormulario(RegistroFormulario);
        EXPECT_NO_THROW(AbrirFrm(archivo));
        EXPECT_TRUE(seam.messages().isEmpty()) << seam.lastMessage().toStdString();
        EXPECT_EQ(RegistroFormulario.Version.str(), QLatin1String(c.version));
        EXPECT_EQ(RegistroFormulario.Renglones, 12);
        EXPECT_EQ(RegistroFormulario.LargoMaxDescripcionCpto, 60);
        EXPECT_TRUE(RegistroFormulario.EsMultiPage);
        // Item 512 is the last one of the table, and the arrays count from 1; reading it correctly
        // shows that no earlier field shifted the layout.
        EXPECT_EQ(RegistroFormulario.Items[512].Caption.str(), QStringLiteral("TotalComprobante"));
        EXPECT_EQ(RegistroFormulario.Cuadros[3].Color, 16777215);
        EXPECT_EQ(RegistroFormulario.Memos[1].Name.str(), QStringLiteral("Observaciones"));
        EXPECT_EQ(ReadAll(archivo), c.bytes) << "the file is only read";
    }
}

TEST_F(AbrirFrmTest, AFileThatCannotBeOpenedIsReportedWithItsName)
{
    CargarOtroFormulario();
    const QString faltante = Archivo(QStringLiteral("no_existe.frm"));
    // A folder with a form's name exists but cannot be opened as a file, so it covers a failure
    // other than a missing path.
    const QString carpeta = Archivo(QStringLiteral("carpeta.frm"));
    ASSERT_TRUE(QDir().mkpath(carpeta));
    for (const QString& nombre : {faltante, carpeta}) {
        seam.clear();
        // Refused, the text reaches the user through the guard as it stands.
        EXPECT_FALSE(RunGuarded([&] { AbrirFrm(nombre); }));
        // Comparing the whole list also proves that there is exactly one message per failed
        // opening.
        EXPECT_EQ(seam.messages(),
                  QStringList{QStringLiteral("ERROR: Imposible acceder al Formulario de Impresión ") + nombre});
        EXPECT_EQ(seam.events().at(0).kind, MsgKind::Error);
        EXPECT_TRUE(DefinicionVacia());
    }
    EXPECT_FALSE(QFile::exists(faltante)) << "opening never creates the file";
}

// Each case is shorter than the 305472 bytes of a V21 record, down to one byte short (305471). A
// V1 file counts as whole at exactly 244270 bytes, so one with 100 bytes more or one cut at 200000
// is refused without being converted.
TEST_F(AbrirFrmTest, AShortFileIsCorruptAndOnlyAV1FileIsRewritten)
{
    const QByteArray v2 = BytesDeDescripcion(DescripcionFactura("V2", kCabeceraLarga));
    QByteArray v1Largo = BytesDeDescripcion(DescripcionFactura("V1")) + QByteArray(100, '\x01');
    struct Caso {
        const char* nombre;
        QByteArray bytes;
    };
    const Caso casos[] = {
        {"vacio.frm", QByteArray()},  {"un_byte.frm", QByteArray(1, '\x02')},
        {"factura_v2.frm", v2},       {"casi_v21.frm", BytesDeDescripcion(DescripcionFactura("V21")).left(305471)},
        {"v1_con_cola.frm", v1Largo}, {"v1_cortado.frm", BytesDeDescripcion(DescripcionFactura("V1")).left(200000)},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Loaded again for each case, because the refusal in the previous pass has emptied the
        // record.
        CargarOtroFormulario();
        const QString archivo = Archivo(QString::fromLatin1(c.nombre));
        WriteAll(archivo, c.bytes);
        EXPECT_EQ(test::Rechazo([&] { AbrirFrm(archivo); }),
                  QStringLiteral("ERROR Archivo corrupto: Imposible acceder al archivo ") + archivo);
        EXPECT_TRUE(DefinicionVacia());
        EXPECT_EQ(ReadAll(archivo), c.bytes) << "left untouched";
    }
}

// The first opening converts the file and still refuses it: the V2 result has 304452 bytes, fewer
// than a V21 record needs. The caller sees the same corrupt-file text as for other short files,
// although the content on disk has changed.
TEST_F(AbrirFrmTest, AV1FileIsRewrittenAsV2ByteForByteAndStillDoesNotOpen)
{
    const QString archivo = Archivo(QStringLiteral("factura_v1.frm"));
    EscribirFormulario(archivo, DescripcionFactura("V1"));
    // What the rewrite must give: the same form in the V2 layout, tagged "V2",
    // descriptions up to 120 characters, one sheet.
    const QByteArray esperado = BytesDeDescripcion(
        DescripcionFactura("V2", R"("Version": "V2", "LargoMaxDescripcionCpto": 120, "EsMultiPage": false,)", false));

    EXPECT_EQ(test::Rechazo([&] { AbrirFrm(archivo); }),
              QStringLiteral("ERROR Archivo corrupto: Imposible acceder al archivo ") + archivo);
    EXPECT_TRUE(DefinicionVacia());
    const QByteArray reescrito = ReadAll(archivo);
    // 20 header bytes + 120832 of items + 32640 of boxes + 30600 of pictures + 60180 of bar codes
    // + 60180 of memos = 304452. An assertion, because the offsets used below mean nothing at
    // another size.
    ASSERT_EQ(reescrito.size(), 304452);
    EXPECT_EQ(reescrito.mid(0, 20).toHex(' '), esperado.mid(0, 20).toHex(' '));
    // The V1 header ends at byte 18; V2 adds two bytes there, the longest description and the
    // multiple-page flag. Everything after them therefore moves from offset 18 to 20.
    EXPECT_EQ(reescrito.at(18), char(120));
    EXPECT_EQ(reescrito.at(19), char(0));
    // Compared block by block before the whole, so that a failure names the part that differs.
    // Each offset is the previous one plus the block's size: 20 + 120832 = 120852, and so on.
    EXPECT_EQ(reescrito.mid(20, 120832), esperado.mid(20, 120832)) << "items";
    EXPECT_EQ(reescrito.mid(120852, 32640), esperado.mid(120852, 32640)) << "boxes";
    EXPECT_EQ(reescrito.mid(153492, 30600), esperado.mid(153492, 30600)) << "pictures";
    EXPECT_EQ(reescrito.mid(184092, 60180), esperado.mid(184092, 60180)) << "bar codes";
    // V1 has no memo block, its 244270 bytes ending with the bar codes, so the converted file
    // carries 60180 zero bytes there.
    EXPECT_EQ(reescrito.mid(244272), QByteArray(60180, '\0')) << "no memos";
    EXPECT_EQ(reescrito, esperado);

    // A V2 file is not printed: every later open fails the same way and
    // leaves it as it is.
    seam.clear();
    EXPECT_EQ(test::Rechazo([&] { AbrirFrm(archivo); }),
              QStringLiteral("ERROR Archivo corrupto: Imposible acceder al archivo ") + archivo);
    EXPECT_EQ(ReadAll(archivo), esperado);
}

// Two copies of one form, one with junk in bytes that carry no value, must convert to identical
// files. A block copy of the old records would carry the junk across and fail here.
TEST_F(AbrirFrmTest, TheRewriteCopiesFieldByFieldSoStrayBytesOfTheV1FileBecomeZero)
{
    QByteArray v1 = BytesDeDescripcion(DescripcionFactura("V1"));
    const QByteArray limpio = v1;
    // Bytes 3 to 10 lie beyond the length byte and the two letters of "V1", so a reader that
    // respects the length never sees them.
    v1.replace(3, 8, QByteArray(8, 'z'));               // after the tag "V1"
    // The caption takes 13 bytes, its length plus the 12 letters of "NombreEmisor"; what follows
    // in the field is unused.
    v1.replace(18 + 13, 90, QByteArray(90, 'q'));       // item 1 after its caption
    // A caption field is one length byte and 100 characters, offsets 0 to 100, so the next three
    // bytes belong to no field.
    v1.replace(18 + 101, 3, QByteArray(3, '\xEE'));     // item 1 padding
    v1.replace(120850 + 125, 3, QByteArray(3, '\xEE')); // box 1 padding
    v1.replace(184090 + 221, 3, QByteArray(3, '\xEE')); // bar code 1 padding
    const QString sucio = Archivo(QStringLiteral("sucio.frm"));
    const QString bien = Archivo(QStringLiteral("limpio.frm"));
    WriteAll(sucio, v1);
    WriteAll(bien, limpio);
    // The converter is called directly because AbrirFrm would go on to refuse the V2 result.
    ASSERT_NO_THROW(ConvertirTRegFormV1_A_TRegFormV2(sucio));
    ASSERT_NO_THROW(ConvertirTRegFormV1_A_TRegFormV2(bien));
    EXPECT_TRUE(seam.messages().isEmpty());
    EXPECT_EQ(ReadAll(sucio).size(), 304452);
    EXPECT_EQ(ReadAll(sucio), ReadAll(bien));
}

// Files that are not V1 are passed over in silence, while a V1 file that is damaged or one byte
// too long is refused with the corrupt-file text. In each case the bytes on disk stay as they
// were.
TEST_F(AbrirFrmTest, TheRewriteLeavesAloneWhatIsNotAWholeSoundV1File)
{
    QByteArray v1Danado = BytesDeDescripcion(DescripcionFactura("V1"));
    // Item n starts at 18 + (n - 1) * 236, and its first byte is the caption's length. The file
    // keeps its V1 size and tag, so nothing but the check of text lengths can stop the conversion.
    v1Danado[18 + 4 * 236] = char(180); // item 5: a caption of 180 characters in a field of 100
    const QByteArray v2 = BytesDeDescripcion(DescripcionFactura("V2"));
    struct Caso {
        const char* nombre;
        QByteArray bytes;
        QString mensaje; // what the rewrite says on its own
    };
    const Caso casos[] = {
        {"v2.frm", v2, QString()},
        {"v21.frm", BytesDeDescripcion(DescripcionFactura("V21")), QString()},
        {"texto.frm", QByteArray("no es un formulario"), QString()},
        {"v1_danado.frm", v1Danado, QStringLiteral("ERROR Archivo corrupto: Imposible acceder al archivo ")},
        {"v1_con_cola.frm", BytesDeDescripcion(DescripcionFactura("V1")) + "x",
         QStringLiteral("ERROR Archivo corrupto: Imposible acceder al archivo ")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        seam.clear();
        const QString archivo = Archivo(QString::fromLatin1(c.nombre));
        WriteAll(archivo, c.bytes);
        // An empty expected text means that the converter must return without refusing.
        EXPECT_EQ(test::Rechazo([&] { ConvertirTRegFormV1_A_TRegFormV2(archivo); }),
                  c.mensaje.isEmpty() ? QString() : c.mensaje + archivo);
        EXPECT_TRUE(seam.messages().isEmpty());
        EXPECT_EQ(ReadAll(archivo), c.bytes);
        // Opened, it is reported once: the rewrite does not repeat the opener.
        seam.clear();
        // Leaves out the full V21 file, which would open normally; the others are too short and
        // must give one refusal even when the converter has objected as well.
        if (c.bytes.size() < 305472) {
            EXPECT_EQ(test::Rechazo([&] { AbrirFrm(archivo); }),
                      QStringLiteral("ERROR Archivo corrupto: Imposible acceder al archivo ") + archivo);
            EXPECT_EQ(ReadAll(archivo), c.bytes);
        }
    }
    seam.clear();
    // An empty name is accepted as nothing to do, whereas a name that leads to no file is refused.
    EXPECT_NO_THROW(ConvertirTRegFormV1_A_TRegFormV2(QString()));
    const QString faltante = Archivo(QStringLiteral("falta.frm"));
    EXPECT_EQ(test::Rechazo([&] { ConvertirTRegFormV1_A_TRegFormV2(faltante); }),
              QStringLiteral("ERROR: Imposible acceder al Formulario de Impresión ") + faltante);
    EXPECT_FALSE(QFile::exists(faltante));
}

// Being long enough is not sufficient: text lengths are checked too, and a bad one leaves the
// definition empty. The damage sits in the last bar code, so the check has to reach the end of
// that table.
TEST_F(AbrirFrmTest, ARecordWhoseTextsOverflowTheirFieldsIsCorruptNotLoadedAndNotRewritten)
{
    CargarOtroFormulario();
    QByteArray danado = BytesDeDescripcion(DescripcionFactura("V21"));
    // The length byte 2 hides the old fourth byte, so the tag reads "V1". The file has V21 size,
    // though, and must not be taken for one to convert.
    danado.replace(0, 3, QByteArray("\x02V1", 3)); // tagged V1: still never rewritten
    // V21 bar codes start at 185112 and take 236 bytes each; 254 * 236 skips to number 255, and
    // 120 is the length byte of its font name.
    danado[185112 + 254 * 236 + 120] = char(255);  // bar code 255 font: 255 characters in 100
    const QString archivo = Archivo(QStringLiteral("danado.frm"));
    WriteAll(archivo, danado);
    EXPECT_EQ(test::Rechazo([&] { AbrirFrm(archivo); }),
              QStringLiteral("ERROR Archivo corrupto: Imposible acceder al archivo ") + archivo);
    EXPECT_TRUE(DefinicionVacia());
    EXPECT_EQ(ReadAll(archivo), danado);
}

TEST_F(AbrirFrmTest, AFailedRewriteKeepsTheV1Content)
{
    // Root writes anywhere; an unchangeable folder is the one refusal left.
    const QString carpeta = Archivo(QStringLiteral("fija"));
    ASSERT_TRUE(QDir().mkpath(carpeta));
    const QString archivo = carpeta + QStringLiteral("/factura_v1.frm");
    const QByteArray v1 = BytesDeDescripcion(DescripcionFactura("V1"));
    WriteAll(archivo, v1);
    // The command line needs the path in the file system's own encoding, not as a QString.
    const QByteArray carpetaLocal = QFile::encodeName(carpeta);
    if (geteuid() == 0) {
        // Needs a file system that supports the immutable flag; where chattr fails, the test is
        // skipped before anything has been changed.
        if (std::system(("chattr +i '" + carpetaLocal + "' 2>/dev/null").constData()) != 0)
            GTEST_SKIP() << "no way to refuse a write to root here";
    } else {
        // The folder loses its write permission while the file keeps its own, so the save is
        // refused over the folder.
        ASSERT_TRUE(QFile::setPermissions(carpeta, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    }
    // The outcome is only stored here and checked after the folder is writable again; a locked
    // folder could not be removed with the temporary directory.
    const QString rechazo = test::Rechazo([&] { ConvertirTRegFormV1_A_TRegFormV2(archivo); });
    if (geteuid() == 0) [[maybe_unused]]
        const int r = std::system(("chattr -i '" + carpetaLocal + "'").constData());
    else
        QFile::setPermissions(carpeta, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_EQ(rechazo, QStringLiteral("ERROR: Imposible guardar el archivo ") + archivo);
    EXPECT_EQ(ReadAll(archivo), v1);
}

// ---- forms.ini -------------------------------------------------------------

class FormsIniTest : public ::testing::Test {
protected:
    // Points the global INI path at a file written for the test. Papers have sections [Frm1] and
    // [Frm2], labels have keys such as Eti3, and "Recibo X=" supplies a key without a value.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        anteriorIni = NomArchFormsINI;
        anteriorDir = QDir::currentPath();
        NomArchFormsINI = dir.filePath(QStringLiteral("forms.ini"));
        IniFile::WriteLines(NomArchFormsINI, {
                                                 QStringLiteral("[Frm1]"),
                                                 QStringLiteral("Factura A=Factura_A"),
                                                 QStringLiteral("Nota de Crédito A=NotaCredito_A"),
                                                 QStringLiteral("Recibo X="),
                                                 QStringLiteral("[Frm2]"),
                                                 QStringLiteral("Factura A=Factura_A_Continuo"),
                                                 QStringLiteral("[Etiquetas]"),
                                                 QStringLiteral("Eti3=Gondola_3x8"),
                                                 QStringLiteral("[AFIPForms]"),
                                                 QStringLiteral("AFIPForm799s=F799S"),
                                                 QStringLiteral("ARBACOTForm=COT"),
                                             });
    }
    void TearDown() override
    {
        // Both the INI path and the working folder belong to the whole process. They are restored
        // before the members are destroyed, so the process has left the temporary folder by the
        // time it is removed.
        NomArchFormsINI = anteriorIni;
        QDir::setCurrent(anteriorDir);
    }
    QTemporaryDir dir;
    QString anteriorIni;
    QString anteriorDir;
};

TEST_F(FormsIniTest, TheFileIsWindows1252)
{
    // The literal is split after \xE9 because the following "d" is also a hexadecimal digit and
    // would be taken into the escape. One byte for "é" rules out UTF-8, and the line must end in
    // CR LF.
    EXPECT_TRUE(ReadAll(NomArchFormsINI)
                    .contains("Nota de Cr\xE9"
                              "dito A=NotaCredito_A\r\n"));
}

// The name comes back through the reference even when the result is false. Example: paper 2 with
// "Factura A" reads Factura_A_Continuo from [Frm2] and gives "factura_a_continuo.frm".
TEST_F(FormsIniTest, NamesAreFoundWithFrmAppendedAndLowerCased)
{
    struct Caso {
        const char* que;
        std::function<bool(QString&)> buscar;
        QString nombre;
    };
    const Caso casos[] = {
        {"accented key", [](QString& a) { return GetFormINI(1, QStringLiteral("Nota de Crédito A"), a); },
         QStringLiteral("notacredito_a.frm")},
        {"key in other case", [](QString& a) { return GetFormINI(1, QStringLiteral("NOTA DE CRÉDITO A"), a); },
         QStringLiteral("notacredito_a.frm")},
        {"paper 2", [](QString& a) { return GetFormINI(2, QStringLiteral("Factura A"), a); },
         QStringLiteral("factura_a_continuo.frm")},
        {"label 3", [](QString& a) { return GetEtiquetaINI(3, a); }, QStringLiteral("gondola_3x8.frm")},
        {"form 799/S", [](QString& a) { return GetAFIPFormINI(QStringLiteral("AFIPForm799s"), a); },
         QStringLiteral("f799s.frm")},
        {"missing key", [](QString& a) { return GetFormINI(1, QStringLiteral("Factura B"), a); }, QString()},
        {"empty value", [](QString& a) { return GetFormINI(1, QStringLiteral("Recibo X"), a); }, QString()},
        {"missing section", [](QString& a) { return GetFormINI(3, QStringLiteral("Factura A"), a); }, QString()},
        {"missing label", [](QString& a) { return GetEtiquetaINI(4, a); }, QString()},
        {"missing sheet", [](QString& a) { return GetAFIPFormINI(QStringLiteral("AFIPCHKCAE"), a); }, QString()},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        // Starts with junk, so a look-up that finds nothing must empty the name and not merely
        // leave it alone.
        QString archivo = QStringLiteral("basura");
        EXPECT_FALSE(c.buscar(archivo)) << "no such file in the working folder";
        EXPECT_EQ(archivo, c.nombre);
    }
}

// The name found is relative, so the same look-up changes from false to true once the working
// folder is the one that holds the file.
TEST_F(FormsIniTest, TheResultSaysWhetherTheBareNameIsAFileOfTheWorkingFolder)
{
    WriteAll(dir.filePath(QStringLiteral("notacredito_a.frm")), QByteArray("x"));
    QString archivo;
    EXPECT_FALSE(GetFormINI(1, QStringLiteral("Nota de Crédito A"), archivo));
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    EXPECT_TRUE(GetFormINI(1, QStringLiteral("Nota de Crédito A"), archivo));
    EXPECT_EQ(archivo, QStringLiteral("notacredito_a.frm"));
    // The key exists and yields a name, but no factura_a.frm was written, so the result is still
    // false.
    EXPECT_FALSE(GetFormINI(1, QStringLiteral("Factura A"), archivo));
}

TEST_F(FormsIniTest, AMissingFormsIniGivesEmptyNames)
{
    NomArchFormsINI = dir.filePath(QStringLiteral("no_hay.ini"));
    QString archivo = QStringLiteral("basura");
    EXPECT_FALSE(GetAFIPFormINI(QStringLiteral("AFIPForm799s"), archivo));
    EXPECT_TRUE(archivo.isEmpty());
}

// Runs without the fixture to see the initial value of the global, which holds because
// FormsIniTest puts the old path back after each test.
TEST(FormsIniInicial, TheIniStartsAsTheBareNameFormsIni) { EXPECT_EQ(NomArchFormsINI, QStringLiteral("Forms.ini")); }
