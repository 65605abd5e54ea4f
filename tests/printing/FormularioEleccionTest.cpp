// Choosing the form a document prints on, on the real server: the name rules
// of a voucher form, the point of sale's forms folder (made for a point of
// sale without settings, never another's), the missing-form message through
// the seam, a read-only forms folder, the PDF name template, the issuer's
// variables and the tax agency's sheets on the sample forms of the build.
#include "FormulariosPrueba.h"

#include "core/data/DataModule.h"
#include "core/data/RegistroEmpresa.h"
#include "core/data/Usuarios.h"
#include "core/settings/IniFile.h"
#include "core/settings/IniSistema.h"
#include "core/settings/ProgramFolder.h"
#include "core/text/Fechas.h"
#include "core/settings/Registry.h"
#include "printing/ComprobantesImpGral.h"
#include "printing/DestinoPaginas.h"
#include "printing/Formularios.h"
#include "printing/FormulariosAFIP.h"
#include "printing/RptForms.h"
#include "printing/VariablesFormulario.h"
#include "printing/ui/PreguntasImpresion.h"
#include "support/PdfText.h"
#include "support/QStringPrint.h"
#include "support/Rutas.h"
#include "support/ScriptedSeam.h"
#include "support/TestDb.h"
#include "vouchers/Comprobantes.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QTemporaryDir>

#include <cstdlib>
#include <unistd.h>

using namespace trv;
using namespace trv::test;

namespace {

// The trailing comma is required: the text is pasted into the JSON header just before "TipoHoja".
// EsMultiPage is what makes the form count kRenglonesFormMultiPagina lines instead of the 12 in
// its description.
const char* kMultiPagina = R"("LargoMaxDescripcionCpto": 60, "EsMultiPage": true,)";

// The text a variable holds on a line, without the blanks of its width.
QString Var(const QString& nombre, int renglon = 1)
{
    // Lines count from 1. An unknown name gives a marker instead of an empty text, so a misspelt
    // or unregistered variable can't pass a check that expects an empty line.
    TVariableFormulario v;
    if (!GetVarFormulario(nombre, v))
        return QStringLiteral("<no existe>");
    return v.ValorVar[renglon].trimmed();
}

// Gives each test a fresh company with its own program folder, INI, scripted message seam and
// temporary folder. The choice of form and the form's variables live in globals outside the
// fixture, so TearDown has to end the printing state before the next test starts.
class FormularioEleccion : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The folder is checked first because every form path of the tests is built on it. A
        // failed assertion here keeps the test body from running at all.
        ASSERT_TRUE(dir.isValid());
        InicIni();
        schema = FreshCompany(QStringLiteral("formelec"), true);
        ConnectModule(schema, 1, 1);
        SetUsuarioActivoById(1);
        DefinirComprobantesAUtilizar(0);
        P = PreguntasImpresionAlUsuario();
        // Accepts the question about copies and leaves the number as the caller passed it. The
        // remaining questions keep the defaults of a new TPreguntasImpresion.
        P.CantidadCopias = [](const QString&, int&) { return true; };
    }
    void TearDown() override
    {
        // Undoes SetUp from the last layer to the first: printing, then the data module, then the
        // INI. The members are destroyed after this, so the program folder is still there while
        // these calls run.
        TerminarImpresion();
        LiberarDataModule();
        LiberarIni();
    }

    // A forms folder: its "forms.ini" and form files.
    static void Carpeta(const QString& carpeta, const QStringList& ini, const QStringList& formularios,
                        const QStringList& multiPagina = {})
    {
        // A failed assertion leaves only this helper, not the test that called it. It also obliges
        // the function to return void.
        ASSERT_TRUE(QDir().mkpath(carpeta));
        // The same forms whatever the point of sale's paper (the demo's
        // point of sale 3 has paper 3).
        QStringList lineas;
        // Writes the same entries under [Frm0] to [Frm3]. With the single entry "Factura
        // A=Factura" the file has eight lines, and the entry is found whichever of the four papers
        // the point of sale has.
        for (int papel = 0; papel <= 3; ++papel)
            lineas << QStringLiteral("[Frm%1]").arg(papel) << ini;
        IniFile::WriteLines(carpeta + QStringLiteral("/forms.ini"), lineas);
        // Both lists get the same invoice layout with 12 lines; only the second is marked as
        // multi-page. The number of lines a test reads back therefore tells which kind of file was
        // loaded.
        for (const QString& f : formularios)
            EscribirFormulario(carpeta + QLatin1Char('/') + f, DescripcionFactura("V21"));
        for (const QString& f : multiPagina)
            EscribirFormulario(carpeta + QLatin1Char('/') + f, DescripcionFactura("V21", kMultiPagina));
    }
    // The point of sale's settings, its forms folder that one.
    static void PtoVta(int pto, const QString& carpeta)
    {
        // The settings are made for types 12 and 105, the voucher types the tests choose
        // successfully, and the folder is set afterwards so that it is the one that stays.
        InicWRegPtoVta(1, pto, QList<int>{12, 105});
        SetWRegFormsPath(pto, carpeta);
    }

    // Declared first, so it is destroyed last, after the seam, the temporary folder and the
    // questions.
    TempProgramFolder programa;
    ScriptedSeam seam;
    QTemporaryDir dir;
    QString schema;
    TPreguntasImpresion P;
};

} // namespace

TEST(FormularioNombres, AVoucherFormsNameFollowsItsTypeAndFlags)
{
    // For type 12 each flag adds its suffix, but both together give "_FE_Cpto_FECpto", not just
    // the two joined. Types 214 and 215 ignore the concept flag. Only the 105 rows take the
    // province number, so province 14 gives "retibb14.frm" while type 100 with province 2 keeps
    // "certret.frm". An empty base stays empty whatever the flags.
    struct Caso {
        const char* base;
        bool fe, cpto;
        int tipo, provincia;
        const char* nombre;
    } casos[] = {
        {"factura.frm", false, false, 12, 0, "factura.frm"},
        {"factura.frm", true, false, 12, 0, "factura_FE.frm"},
        {"factura.frm", false, true, 12, 0, "factura_Cpto.frm"},
        {"factura.frm", true, true, 12, 0, "factura_FE_Cpto_FECpto.frm"},
        {"remito.frm", true, false, 25, 0, "remito_FE.frm"},
        {"fsp.frm", false, true, 214, 0, "fsp.frm"},
        {"fsp.frm", true, true, 215, 0, "fsp_FE.frm"},
        {"retibb.frm", false, false, 105, 2, "retibb2.frm"},
        {"retibb.frm", false, false, 105, 14, "retibb14.frm"},
        {"certret.frm", false, false, 100, 2, "certret.frm"},
        {"", true, true, 12, 0, ""},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        EXPECT_EQ(NombreFormularioComprobante(QString::fromLatin1(k.base), k.fe, k.cpto, k.tipo, k.provincia),
                  QString::fromLatin1(k.nombre));
    }
}

TEST_F(FormularioEleccion, ThePointOfSalesFolderGivesTheDerivedFormAndItsLines)
{
    const QString carpeta = dir.filePath(QStringLiteral("pto3"));
    // The entries hold a bare name in mixed case, while the files are lower case with an
    // extension: "RetIBB" with province 2 must end as "retibb2.frm". There is no plain
    // "retibb.frm", so a choice that dropped the province would fail.
    Carpeta(carpeta, {QStringLiteral("Factura A=Factura"), QStringLiteral("Certif. Retencion IIBB=RetIBB")},
            {QStringLiteral("factura.frm"), QStringLiteral("factura_FE.frm"), QStringLiteral("factura_Cpto.frm"),
             QStringLiteral("factura_FE_Cpto_FECpto.frm")},
            {QStringLiteral("retibb2.frm")});
    PtoVta(3, carpeta);
    struct Caso {
        bool fe, cpto;
        int tipo, provincia;
        const char* archivo;
        int renglones;
    } casos[] = {
        {false, false, 12, 0, "factura.frm", 12},
        {true, false, 12, 0, "factura_FE.frm", 12},
        {false, true, 12, 0, "factura_Cpto.frm", 12},
        {true, true, 12, 0, "factura_FE_Cpto_FECpto.frm", 12},
        {false, false, 105, 2, "retibb2.frm", kRenglonesFormMultiPagina},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.archivo);
        // The choice is left in globals: FormularioEnCurso holds the file and its lines,
        // NomArchFormsINI the settings file used. Each case overwrites what the one before left.
        EXPECT_TRUE(DeterminarTipoForm(k.fe, k.cpto, 3, k.tipo, k.provincia, P)) << seam.lastMessage().toStdString();
        EXPECT_TRUE(FormularioEnCurso().Determinado);
        EXPECT_EQ(FormularioEnCurso().NomArch, carpeta + QLatin1Char('/') + QString::fromLatin1(k.archivo));
        EXPECT_EQ(FormularioEnCurso().CantRenglones, k.renglones);
        EXPECT_EQ(NomArchFormsINI, carpeta + QStringLiteral("/forms.ini"));
    }
    // The seam is not cleared inside the loop, so this covers all five choices at once.
    EXPECT_TRUE(seam.messages().isEmpty()) << seam.lastMessage().toStdString();

    // A type that is not printed (a purchase invoice) leaves the choice alone.
    ASSERT_TRUE(DeterminarTipoForm(false, false, 3, 12, 0, P));
    // No form here has 33 lines, so the value shows whether the next call touched the choice.
    // False from DeterminarTipoForm has two meanings: for type 26 the earlier choice stays
    // determined and nothing is said, whereas a form that can't be found clears Determinado and
    // gives a message.
    FormularioEnCurso().CantRenglones = 33;
    EXPECT_FALSE(DeterminarTipoForm(false, false, 3, 26, 0, P));
    EXPECT_TRUE(FormularioEnCurso().Determinado);
    EXPECT_EQ(FormularioEnCurso().NomArch, carpeta + QStringLiteral("/factura.frm"));
    EXPECT_EQ(FormularioEnCurso().CantRenglones, 33);
    EXPECT_TRUE(seam.messages().isEmpty());
}

TEST_F(FormularioEleccion, AMissingFormIsToldInItsSevenLinesThroughTheSeam)
{
    const QString carpeta = dir.filePath(QStringLiteral("pto3"));
    // The two cases fail at different steps. The electronic invoice has its entry, but the derived
    // "factura_FE.frm" is not in the folder. "Orden de Pago" has no entry at all, so the name is
    // empty and the quoted path ends in the slash.
    Carpeta(carpeta, {QStringLiteral("Factura A=Factura")}, {QStringLiteral("factura.frm")});
    PtoVta(3, carpeta);
    // The message separates its lines with a lone carriage return; six of them make the seven
    // lines.
    const QString r = QStringLiteral("\r");
    struct Caso {
        bool fe;
        int tipo;
        const char* nombreTipo;
        const char* archivo;
    } casos[] = {{true, 12, "Factura A", "factura_FE.frm"}, {false, 5, "Orden de Pago", ""}};
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.tipo);
        seam.clear();
        EXPECT_FALSE(DeterminarTipoForm(k.fe, false, 3, k.tipo, 0, P));
        EXPECT_FALSE(FormularioEnCurso().Determinado);
        // Comparing the whole list also proves that exactly one message is given per attempt. The
        // point of sale appears twice, as the plain id 3 and as the number padded to four digits,
        // 0003.
        EXPECT_EQ(seam.messages(),
                  QStringList{QStringLiteral("Imposible Imprimir, no se encuentra Formulario de Impresion : \"") +
                              carpeta + QLatin1Char('/') + QString::fromLatin1(k.archivo) + QLatin1Char('"') + r +
                              QStringLiteral("IdPtoVta           : 3") + r +
                              QStringLiteral("NroPtoVta          : 0003") + r +
                              QStringLiteral("Tipo               : %1").arg(k.tipo) + r +
                              QStringLiteral("GetTipoPapelPtoVta : 3") + r + QStringLiteral("GetNombreTipoComp  : ") +
                              QString::fromUtf8(k.nombreTipo) + r + QStringLiteral("GetFormINI         : ") +
                              QString::fromLatin1(k.archivo)});
    }
}

TEST_F(FormularioEleccion, APointOfSaleWithoutSettingsGetsTheDefaultFolderAndAWideIdKeepsItsOwn)
{
    // The default folder (the program folder: the branch has no settings)
    // and point of sale 44, whose id is 300's low byte, each with its form.
    Carpeta(QDir(ProgramFolder()).absolutePath(), {QStringLiteral("Factura A=factura_general")},
            {QStringLiteral("factura_general.frm")});
    // 300 - 256 = 44, so an id cut down to one byte would land on this folder and pick
    // "factura_44.frm". The different file names make such a mix-up visible.
    const QString otra = dir.filePath(QStringLiteral("pto44"));
    Carpeta(otra, {QStringLiteral("Factura A=factura_44")}, {QStringLiteral("factura_44.frm")});
    PtoVta(44, otra);
    // Makes sure point of sale 300 starts with no folder, so the one read back below can only come
    // from the choice itself.
    ASSERT_TRUE(GetWRegFormsPath(300).isEmpty());

    EXPECT_TRUE(DeterminarTipoForm(false, false, 300, 12, 0, P)) << seam.lastMessage().toStdString();
    // ProgramFolder() already ends in a separator, so the name is joined directly. Carpeta adds
    // its own slash, which is why it was given the absolute path without one.
    EXPECT_EQ(FormularioEnCurso().NomArch, ProgramFolder() + QStringLiteral("factura_general.frm"));
    // Its settings were made, with the default forms folder.
    EXPECT_EQ(GetWRegFormsPath(300), ProgramFolder());
    EXPECT_TRUE(GetWRegPrinterPreviewXTipoComp(300, 12));
    // Making the settings of 300 must not write over those of 44; the choice that follows then
    // proves they are still used.
    EXPECT_EQ(GetWRegFormsPath(44), otra);
    // Point of sale 44 keeps its own.
    EXPECT_TRUE(DeterminarTipoForm(false, false, 44, 12, 0, P));
    EXPECT_EQ(FormularioEnCurso().NomArch, otra + QStringLiteral("/factura_44.frm"));
}

TEST_F(FormularioEleccion, AFormInAReadOnlyFolderStillOpens)
{
    const QString carpeta = dir.filePath(QStringLiteral("solo_lectura"));
    Carpeta(carpeta, {QStringLiteral("Factura A=Factura")}, {QStringLiteral("factura.frm")});
    PtoVta(3, carpeta);
    const QString archivo = carpeta + QStringLiteral("/factura.frm");
    // The bytes are kept to show at the end that opening a V21 form rewrites nothing.
    const QByteArray antes = ReadAll(archivo);
    const QByteArray local = QFile::encodeName(archivo);
    // Permission bits don't stop root, so root needs the immutable attribute instead. Where the
    // file system or the container refuses it, the test is skipped because the condition can't be
    // set up.
    const bool root = geteuid() == 0;
    if (root) {
        // Root writes anywhere; an unchangeable file is what refuses it.
        if (std::system(("chattr +i '" + local + "' 2>/dev/null").constData()) != 0)
            GTEST_SKIP() << "no way to make a file read-only for root here";
    } else {
        ASSERT_TRUE(QFile::setPermissions(archivo, QFileDevice::ReadOwner));
        // The execute bit has to stay, since without it the files in the folder can't be reached.
        // Taking away write permission also prevents creating a temporary file beside the form.
        ASSERT_TRUE(QFile::setPermissions(carpeta, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    }
    // The answer is kept and checked only after the restrictions are lifted. Otherwise the
    // temporary folder could not be deleted, because removing a file needs write permission on its
    // folder and an immutable file can't be removed.
    const bool elegido = DeterminarTipoForm(false, false, 3, 12, 0, P);
    if (root) [[maybe_unused]]
        const int r = std::system(("chattr -i '" + local + "'").constData());
    else
        QFile::setPermissions(carpeta, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_TRUE(elegido) << seam.lastMessage().toStdString();
    EXPECT_TRUE(seam.messages().isEmpty()) << seam.lastMessage().toStdString();
    // Shows that the record was really loaded, not just that the file was found.
    EXPECT_EQ(RegistroFormulario.Renglones, 12);
    EXPECT_EQ(ReadAll(archivo), antes);
}

TEST_F(FormularioEleccion, PdfTemplateValuesAreCleanedSoOnlyTheTemplateMakesFolders)
{
    TRComprobante C;
    VaciarRComp(C);
    C.TipoComprobante = 12;
    C.NroPtoVta = "0003";
    // Given without zeros on purpose: the expected names carry it padded to eight digits,
    // 00000045.
    C.NroComprobante = "45";
    C.Fecha = EncodeDate(2026, 3, 5);
    C.Vence = EncodeDate(2026, 4, 4);
    C.CodigoEmpresa = "500";
    C.Concepto = "Mercadería";
    const QString d = dir.path();
    // A backslash in the template becomes a folder separator, but separators inside a value are
    // dropped: "a/b\c:d" gives the folder "abcd", and "../../x" is reduced to ".x". A first letter
    // that is itself a slash turns into "_", so the folder level does not vanish. Full dates come
    // as 05-03-26, while the separate day and month have no padding, 5 and 3. The issuer's CUIT
    // loses its hyphens.
    struct Caso {
        const char* plantilla;
        const char* cliente;
        const char* archivo;
    } casos[] = {
        {"/@TIPOCOMPROBANTE\\@NROCOMPROBANTE.pdf", "HERRAMIENTAS ARGENTINAS S.A.", "/Factura A/0003-00000045.pdf"},
        {"/@NOMBRECLIENTE.pdf", "../../x", "/.x.pdf"},
        {"/@NOMBRECLIENTE/@CODIGOCLIENTE.pdf", "a/b\\c:d", "/abcd/500.pdf"},
        {"/@PRIMERLETRANOMCLIENTE\\@COMPROBANTE.pdf", "/etc", "/_/Factura A 0003-00000045.pdf"},
        {"/@FECHACOMPROBANTE_@DIACOMPROBANTE-@MESCOMPROBANTE-@AÑOCOMPROBANTE_@MESNOMCOMPROBANTE_@FECHAVTOCOMPROBANTE.pdf",
         "x", "/05-03-26_5-3-2026_Marzo_04-04-26.pdf"},
        {"/@NOMBREEMISOR @CUITEMISOR @CONCEPTOCOMPROBANTE.pdf", "x",
         "/FERRETERIA DEL CENTRO S.A. 30712345671 Mercadería.pdf"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.plantilla);
        C.NombreEmpresa = QString::fromUtf8(k.cliente);
        const QString nombre = ReemplazarPlantillaPDF(d + QString::fromUtf8(k.plantilla), C);
        EXPECT_EQ(nombre, d + QString::fromUtf8(k.archivo));
        // States the rule apart from the exact names: whatever the customer is called, the file
        // stays below the folder the template starts with.
        EXPECT_TRUE(QFileInfo(nombre).absoluteFilePath().startsWith(d + QLatin1Char('/')));
    }

    // The renderer writes the first one, its folder made on the way.
    const QString carpeta = dir.filePath(QStringLiteral("formularios"));
    // The forms.ini can be without entries because the form is passed to the renderer by its full
    // path and no choice is made.
    Carpeta(carpeta, {}, {QStringLiteral("factura.frm")});
    ResetVarFormulario();
    const QString pdf = ReemplazarPlantillaPDF(d + QStringLiteral("/@TIPOCOMPROBANTE\\@NROCOMPROBANTE.pdf"), C);
    const TResultadoPantalla r =
        ImprimeFormulario(QStringLiteral("Factura A 0003-00000045"), carpeta + QStringLiteral("/factura.frm"), pdf,
                          false, false, false, 0, 0);
    EXPECT_EQ(r.Archivos, QStringList{d + QStringLiteral("/Factura A/0003-00000045.pdf")});
    EXPECT_TRUE(QFile::exists(d + QStringLiteral("/Factura A/0003-00000045.pdf")));
}

TEST_F(FormularioEleccion, IssuerVariablesComeFromTheCompanyTheBranchAndTheDefaultMailAccount)
{
    // No account may be the default at the start, or the first case would find an address. The
    // cases depend on their order: the second inserts a default account, and that row stays in the
    // table.
    Conexion().exec(QStringLiteral("UPDATE CuentasMail SET CuentaDefault = 0"));
    Conexion().exec(QStringLiteral("UPDATE Sucursales SET Fax = '0351-4229999' WHERE Id_Sucursal = 1"));
    struct Caso {
        const char* cuenta; // the default account's address; none when empty
        const char* mail;
    } casos[] = {{"", ""}, {"facturacion@ferrecentro.com.ar", "facturacion@ferrecentro.com.ar"}};
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.mail);
        if (*k.cuenta)
            Conexion().exec(
                QStringLiteral("INSERT INTO CuentasMail (Id_Entidad, Id_Sucursal, CuentaMail, CuentaDefault, Estado) "
                               "VALUES (1, 1, '%1', 1, 20)")
                    .arg(QString::fromLatin1(k.cuenta)));
        // Empties the variables before each load, so a value from the previous case can't satisfy
        // the checks.
        ResetVarFormulario();
        CargarVarsFormDatosEmisor();
        EXPECT_EQ(Var(QStringLiteral("MailEmisor")), QString::fromLatin1(k.mail));
        EXPECT_EQ(Var(QStringLiteral("WebEmisor")), QStringLiteral("www.ferrecentro.com.ar"));
        EXPECT_EQ(Var(QStringLiteral("FaxEmisor")), QStringLiteral("0351-4229999"));
        EXPECT_EQ(Var(QStringLiteral("CuitEmisor")), QStringLiteral("30-71234567-1"));
        // The variable carries the postal code already in parentheses, and the CUIT above keeps
        // its hyphens, unlike in the PDF file names.
        EXPECT_EQ(Var(QStringLiteral("CodPostalEmisor")), QStringLiteral("(5000)"));
    }
}

TEST_F(FormularioEleccion, TaxAgencySheetsFillTheirLinesAndGoToPdfOnlyWhenAsked)
{
    // The sample forms of the build in the default forms folder.
    for (const char* f : {"forms.ini", "f799s.frm", "chkcae.frm"})
        ASSERT_TRUE(
            QFile::copy(BuildPath(QStringLiteral("bin/")) + QLatin1String(f), ProgramFolder() + QLatin1String(f)))
            << f;
    // The expected amounts, such as 31.500,50, need the Argentine separators. The default locale
    // is global to the process, so the old one is kept and put back after the last sheet is
    // printed.
    const QLocale localeAntes;
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Argentina));
    TAROtrosTributos OT;
    VaciarAROtrosTributos(OT);
    OT[3].CodigoImpuesto = "217";
    OT[3].Concepto = "Ret. Ganancias";
    OT[3].Importe = 1520;
    OT[5].CodigoImpuesto = "767"; // amount 0: its line stays empty
    OT[7].CodigoImpuesto = "353";
    OT[7].Concepto = "Ret. SUSS";
    OT[7].Importe = 31500.5;
    TRComprobante sinCae;
    VaciarRComp(sinCae);

    // PDF only: written, its name given back.
    ASSERT_TRUE(DeterminarTipoFormAFIP(kAFIPForm799s, P)) << seam.lastMessage().toStdString();
    QString pdf;
    // The file name is the document's title plus ".pdf" in the program folder. The title joins the
    // form's name and the period, here "AFIPForm799s Periodo 12-2026".
    ImprimirAFIPForm(kAFIPForm799s, EncodeDate(2026, 12, 15), QStringLiteral("12-2026"), OT, sinCae, true, pdf, P);
    EXPECT_EQ(pdf, ProgramFolder() + QStringLiteral("AFIPForm799s Periodo 12-2026.pdf"));
    // Printing uses up the choice, so DeterminarTipoFormAFIP has to be called again before each
    // sheet, as is done below.
    EXPECT_FALSE(FormularioEnCurso().Determinado);
    for (int i = 1; i <= 8; ++i) {
        SCOPED_TRACE(i);
        // Entry 5 has a code but no amount, so it must leave even the fixed "027" columns empty,
        // just like the lines nobody filled.
        const bool lleno = i == 3 || i == 7;
        EXPECT_EQ(Var(QStringLiteral("RValorGenA2"), i), lleno ? QStringLiteral("027") : QString());
        EXPECT_EQ(Var(QStringLiteral("RValorGenA3"), i), lleno ? QStringLiteral("027") : QString());
    }
    EXPECT_EQ(Var(QStringLiteral("RValorGenA1"), 7), QStringLiteral("353"));
    EXPECT_EQ(Var(QStringLiteral("RValorGenA5"), 7), QStringLiteral("31.500,50"));
    // Runs of blanks and line breaks become single spaces, so a whole row of the sheet can be
    // looked for as one text.
    const QString texto = PdfText(pdf).simplified();
    EXPECT_TRUE(texto.contains(QStringLiteral("217 027 027 Ret. Ganancias 1.520,00"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("353 027 027 Ret. SUSS 31.500,50"))) << texto.toStdString();

    // Otherwise previewed, and no name comes back.
    TDestinoPaginasArchivo destino(dir.path());
    // The global destination now points to a local object. The earlier one is kept and must be put
    // back before this function ends, or later printing would use a destroyed object.
    TDestinoPaginas* antes = SetDestinoPaginas(&destino);
    ASSERT_TRUE(DeterminarTipoFormAFIP(kAFIPForm799s, P));
    // Starts with a text so that the empty result proves the call clears the name and doesn't
    // merely leave it alone.
    pdf = QStringLiteral("no");
    ImprimirAFIPForm(kAFIPForm799s, EncodeDate(2026, 12, 15), QStringLiteral("12-2026"), OT, sinCae, false, pdf, P);
    EXPECT_TRUE(pdf.isEmpty());
    ASSERT_EQ(destino.Documentos().size(), 1);
    EXPECT_TRUE(destino.Documentos()[0].vistaPrevia);
    EXPECT_EQ(destino.Documentos()[0].titulo, QStringLiteral("AFIPForm799s Periodo 12-2026"));

    // The CAE check sheet of a voucher.
    TRComprobante c;
    VaciarRComp(c);
    c.TipoComprobante = 12;
    c.NroPtoVta = "0003";
    c.NroComprobante = "00000045";
    c.Fecha = EncodeDate(2026, 12, 1);
    c.NombreEmpresa = "CORRALON EL PROGRESO S.A.";
    c.NroCUIT = "30-70811223-7";
    c.Total = 1210;
    c.CAIE = "76123456789012";
    ASSERT_TRUE(DeterminarTipoFormAFIP(kAFIPFormChkCAE, P));
    // The date is 0 and the period empty because what this sheet is checked for comes from the
    // voucher. Type 12 appears as "01 Fact".
    ImprimirAFIPForm(kAFIPFormChkCAE, 0, QString(), OT, c, false, pdf, P);
    SetDestinoPaginas(antes);
    QLocale::setDefault(localeAntes);
    EXPECT_EQ(Var(QStringLiteral("TipoComprobante")), QStringLiteral("01 Fact"));
    EXPECT_EQ(Var(QStringLiteral("NroCompYNroPtoVta")), QStringLiteral("0003-00000045"));
    EXPECT_EQ(Var(QStringLiteral("CAIE")), QStringLiteral("76123456789012"));
    // The destination keeps the earlier preview, so this sheet is the second document, index 1.
    // The size is asserted first because the next line indexes the list.
    ASSERT_EQ(destino.Documentos().size(), 2);
    EXPECT_TRUE(PdfText(destino.Documentos()[1].archivo).contains(QStringLiteral("CORRALON EL PROGRESO S.A.")));
    EXPECT_TRUE(seam.messages().isEmpty()) << seam.lastMessage().toStdString();
}

// With the INI switch "DEBUG" the choice tells where it looks; a voucher
// other than a certificate has no calculated copy to print from yet: told,
// and the choice is forgotten all the same.
TEST_F(FormularioEleccion, DebugNoticesAndAVoucherWithoutItsCalculatedCopy)
{
    const QString carpeta = dir.filePath(QStringLiteral("pto3"));
    Carpeta(carpeta, {QStringLiteral("Factura A=Factura")}, {QStringLiteral("factura.frm")});
    PtoVta(3, carpeta);
    TRComprobante C;
    VaciarRComp(C);
    // Only the identifiers are filled in. The printing is expected to stop before it needs amounts
    // or a customer.
    C.IdComprobante = 1;
    C.IdPtoVta = 3;
    C.TipoComprobante = 12;
    const QString r = QStringLiteral("\r");
    for (bool debug : {false, true}) {
        SCOPED_TRACE(debug);
        // Written in both rounds, and before the choice, so the round without notices doesn't
        // depend on what the INI held.
        IniFile(NombreINI())
            .WriteString(SeccionIniSistema(), QStringLiteral("DEBUG"),
                         debug ? QStringLiteral("SI") : QStringLiteral("NO"));
        seam.clear();
        ASSERT_TRUE(DeterminarTipoForm(false, false, 3, 12, 0, P));
        // Stays empty with the switch off, which also proves that a normal choice is silent. With
        // it on, the order matters: first the program folder's forms.ini, then the point of sale's
        // one that replaces it, and last the data of the choice.
        QStringList esperados;
        if (debug)
            esperados << QStringLiteral("Forms.ini : ") + ProgramFolder() + QStringLiteral("forms.ini")
                      << QStringLiteral("\"NomArchFormsINI := FormsINITmp\" : ") + carpeta +
                             QStringLiteral("/forms.ini")
                      << QStringLiteral("IdPtoVta           : 3") + r + QStringLiteral("Tipo               : 12") + r +
                             QStringLiteral("GetTipoPapelPtoVta : 3") + r +
                             QStringLiteral("GetNombreTipoComp  : Factura A") + r +
                             QStringLiteral("GetFormINI         : factura.frm");
        EXPECT_EQ(seam.messages(), esperados);
        seam.clear();
        // A starting text that must be gone afterwards: the name is cleared even when nothing gets
        // printed.
        QString pdf = QStringLiteral("sin cambio");
        ImprimirComprobante(C, GetTipoImprimeDetOrd(), false, pdf, P);
        // The same single message is expected in both rounds, so the switch adds no notices while
        // printing.
        EXPECT_EQ(seam.messages(), QStringList{kErrSinCopiaCalculo});
        EXPECT_FALSE(FormularioEnCurso().Determinado);
        EXPECT_TRUE(FormularioEnCurso().NomArch.isEmpty());
        EXPECT_FALSE(FormularioEnCurso().Impresion);
        EXPECT_TRUE(pdf.isEmpty());
    }
}
