#include "core/data/DataModule.h"
#include "core/settings/IniFile.h"
#include "core/text/Textos.h"
#include "printing/Formularios.h"
#include "printing/FormulariosPrueba.h"
#include "support/GoldenExportaciones.h"
#include "support/PdfText.h"
#include "support/ProveedoresPrueba.h"
#include "support/QStringPrint.h"
#include "support/ScriptedSeam.h"
#include "support/TempProgramFolder.h"
#include "support/TestDb.h"
#include "taxexports/ExportArchivo.h"
#include "taxexports/Pami.h"
#include "taxexports/ui/ProveedorImpuestos.h"
#include "vouchers/Comprobantes.h"
#include "core/data/UsuarioActivo.h"
#include "core/data/Usuarios.h"
#include "core/settings/IniSistema.h"
#include "core/ui/UiKeys.h"
#include "vouchers/ComandosInspector.h"
#include "vouchers/ui/FrmComprobantesABM.h"

#include <QPushButton>

#include "core/seam/AppError.h"
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <memory>

using namespace trv;
using namespace trv::test;

namespace {

const QString kPrefijo = QStringLiteral("30712345671_03_0003_00000215");

// The voucher form the PDF is printed on: its name, number, customer, lines
// and total.
const QByteArray kFormulario = R"({
  "Formato": "V21", "TipoHoja": 9, "PaginaAnchoMM": 210, "PaginaAltoMM": 297, "Orientacion": 0, "Renglones": 10,
  "Items": [
    {"Caption": "NombreYNroCompleto", "Top": 40, "Left": 30, "Height": 20, "Width": 400, "FontName": "Arial", "FontSize": 11},
    {"Caption": "NombreCliente", "Top": 80, "Left": 30, "Height": 20, "Width": 400, "FontName": "Arial", "FontSize": 10},
    {"Caption": "DescripcionRn", "Top": 200, "Left": 30, "Height": 20, "Width": 500, "FontName": "Arial", "FontSize": 9},
    {"Caption": "TotalComprobante", "Top": 900, "Left": 500, "Height": 20, "Width": 200, "FontName": "Arial", "FontSize": 10}
  ]
})";

QByteArray GoldenPami(const QString& archivo)
{
    return Golden(QStringLiteral("pami/") + kPrefijo + QLatin1Char('_') + archivo);
}

} // namespace

class PamiTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        schema = FreshCompany(QStringLiteral("pami"), true, {QStringLiteral("tests/taxexports/seeds/pami.sql")});
    }
    void SetUp() override
    {
        ConnectModule(schema);
        DefinirComprobantesAUtilizar(0);
        // The program folder changes once the module is connected.
        carpeta = std::make_unique<TempProgramFolder>();
        // The form of each voucher type exported, found through "forms.ini"
        // by its bare name in the working folder.
        ASSERT_TRUE(formularios.isValid());
        iniAnterior = NomArchFormsINI;
        dirAnterior = QDir::currentPath();
        NomArchFormsINI = formularios.filePath(QStringLiteral("forms.ini"));
        IniFile::WriteLines(NomArchFormsINI, {QStringLiteral("[Frm1]"), QStringLiteral("Nota de Credito A=Pami"),
                                              QStringLiteral("Factura A=Pami"), QStringLiteral("Factura B=Pami")});
        EscribirFormulario(formularios.filePath(QStringLiteral("pami.frm")), kFormulario);
        ASSERT_TRUE(QDir::setCurrent(formularios.path()));
    }
    void TearDown() override
    {
        QDir::setCurrent(dirAnterior);
        NomArchFormsINI = iniAnterior;
        LiberarDataModule();
        carpeta.reset();
    }

    QString Carpeta() const { return carpeta->folder() + QStringLiteral("ComprobantesPAMI/") + kPrefijo; }
    QString Archivo(const QString& n) const { return Carpeta() + QLatin1Char('/') + kPrefijo + n; }

    static inline QString schema;
    std::unique_ptr<TempProgramFolder> carpeta;
    QTemporaryDir formularios;
    QString iniAnterior, dirAnterior;
    ScriptedSeam seam;
};

TEST_F(PamiTest, ACreditNoteWritesItsFourFilesAndItsPdf)
{
    const TResultadoPantalla r = ExportarComp2Pami(5311);
    EXPECT_EQ(r.TextosMensajes(),
              QStringList{QStringLiteral("La Exportacion del comprobante ") + kPrefijo +
                          QStringLiteral(" se ha realizado correctamente en ") + Carpeta() + QLatin1Char('/')});
    EXPECT_EQ(r.Archivos.size(), 5);
    EXPECT_EQ(LeerArchivo(Archivo(QStringLiteral("_CABECERA.txt"))), GoldenPami(QStringLiteral("CABECERA.txt")));
    EXPECT_EQ(LeerArchivo(Archivo(QStringLiteral("_ALICUOTAS.txt"))), GoldenPami(QStringLiteral("ALICUOTAS.txt")));
    EXPECT_EQ(LeerArchivo(Archivo(QStringLiteral("_VENTAS.txt"))), GoldenPami(QStringLiteral("VENTAS.txt")));
    EXPECT_EQ(LeerArchivo(Archivo(QStringLiteral("_DETALLE.txt"))), GoldenPami(QStringLiteral("DETALLE.txt")));
    // One 189-character record per line.
    const QList<QByteArray> lineas = LeerArchivo(Archivo(QStringLiteral("_DETALLE.txt"))).split('\n');
    ASSERT_EQ(lineas.size(), 3);
    EXPECT_TRUE(lineas[2].isEmpty());
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(lineas[i].size(), 190) << i; // the record and its CR
    const QString pdf = PdfText(Archivo(QStringLiteral(".pdf"))).simplified();
    EXPECT_TRUE(pdf.contains(QStringLiteral("NCA 0003-00000215"))) << pdf.toStdString();
    EXPECT_TRUE(pdf.contains(QStringLiteral("INSSJP - PAMI"))) << pdf.toStdString();
    EXPECT_TRUE(pdf.contains(QStringLiteral("Pañales para adultos talle G x 10"))) << pdf.toStdString();
}

TEST_F(PamiTest, ASecondExportStartsEveryFileAfresh)
{
    ExportarComp2Pami(5311);
    ExportarComp2Pami(5311);
    EXPECT_EQ(LeerArchivo(Archivo(QStringLiteral("_CABECERA.txt"))), GoldenPami(QStringLiteral("CABECERA.txt")));
    EXPECT_EQ(LeerArchivo(Archivo(QStringLiteral("_ALICUOTAS.txt"))), GoldenPami(QStringLiteral("ALICUOTAS.txt")));
    EXPECT_EQ(LeerArchivo(Archivo(QStringLiteral("_VENTAS.txt"))), GoldenPami(QStringLiteral("VENTAS.txt")));
    EXPECT_EQ(LeerArchivo(Archivo(QStringLiteral("_DETALLE.txt"))), GoldenPami(QStringLiteral("DETALLE.txt")));
}

TEST_F(PamiTest, WithoutThePdfTheMessageSaysWhatWasWrittenAndWhatWasNot)
{
    const TResultadoPantalla r = ExportarComp2Pami(
        5311, [](const TDtPami&, const QString&) { throw AppError(QStringLiteral("sin impresora")); });
    ASSERT_EQ(r.Mensajes.size(), 1);
    EXPECT_EQ(r.Mensajes[0].Tipo, MsgKind::Error);
    const QString t = r.Mensajes[0].Texto;
    EXPECT_TRUE(t.contains(QStringLiteral("no se completó"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("Archivos generados: ") + kPrefijo + QStringLiteral("_CABECERA.txt, ")))
        << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("Archivos no generados: ") + kPrefijo + QStringLiteral(".pdf")))
        << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("sin impresora"))) << t.toStdString();
    EXPECT_EQ(r.Archivos.size(), 4);
    EXPECT_FALSE(QFile::exists(Archivo(QStringLiteral(".pdf"))));
}

TEST_F(PamiTest, AVoucherInDollarsAtOneWithoutLinesNorRates)
{
    const TResultadoPantalla r = ExportarComp2Pami(5312);
    EXPECT_EQ(r.Archivos.size(), 5) << r.TextosMensajes().join(QLatin1Char('\n')).toStdString();
    const QString pref = QStringLiteral("30712345671_06_0003_00000990");
    const QString dir = carpeta->folder() + QStringLiteral("ComprobantesPAMI/") + pref + QLatin1Char('/') + pref;
    const QByteArray ventas = LeerArchivo(dir + QStringLiteral("_VENTAS.txt"));
    ASSERT_EQ(ventas.size(), 268);
    // Currency, rate of 1, no rate record.
    EXPECT_EQ(ventas.mid(228, 15), QByteArray("DOL00010000000E"));
    EXPECT_TRUE(LeerArchivo(dir + QStringLiteral("_ALICUOTAS.txt")).isEmpty());
    EXPECT_TRUE(LeerArchivo(dir + QStringLiteral("_DETALLE.txt")).isEmpty());
}

// Without a form for the voucher's type the text files are written and the
// message says the PDF was not, and why.
TEST_F(PamiTest, WithoutAFormForItsTypeThereIsNoPdf)
{
    IniFile::WriteLines(NomArchFormsINI, {QStringLiteral("[Frm1]"), QStringLiteral("Factura A=Pami")});
    const TResultadoPantalla r = ExportarComp2Pami(5311);
    EXPECT_EQ(r.Archivos.size(), 4);
    ASSERT_EQ(r.Mensajes.size(), 1);
    EXPECT_TRUE(
        r.Mensajes[0].Texto.contains(QStringLiteral("no hay formulario de impresión para \"Nota de Credito A\"")))
        << r.Mensajes[0].Texto.toStdString();
    EXPECT_FALSE(QFile::exists(Archivo(QStringLiteral(".pdf"))));
}

TEST_F(PamiTest, AMissingVoucherWritesNothing)
{
    const TResultadoPantalla r = ExportarComp2Pami(999999);
    EXPECT_EQ(r.TextosMensajes(),
              QStringList{QStringLiteral("No se encontró el comprobante Id 999999: no se exportó nada.")});
    EXPECT_TRUE(r.Archivos.isEmpty());
    EXPECT_FALSE(QDir(carpeta->folder() + QStringLiteral("ComprobantesPAMI")).exists());
}

TEST_F(PamiTest, AnInvoiceOfTheDemoMonthIsExportedWhole)
{
    const TResultadoPantalla r = ExportarComp2Pami(1);
    EXPECT_EQ(r.Archivos.size(), 5) << r.TextosMensajes().join(QLatin1Char('\n')).toStdString();
    ASSERT_EQ(r.Mensajes.size(), 1);
    EXPECT_EQ(r.Mensajes[0].Tipo, MsgKind::Information);
}

// A company CUIT that fails its check digit is asked about before the files
// are written; without a "yes" nothing is.
TEST_F(PamiTest, ACompanyCuitThatFailsItsCheckDigitIsAskedAboutFirst)
{
    AdminSql(schema, QStringLiteral("UPDATE entidades SET NroCUIT = '30712345674' WHERE Id_Entidad = 1"));
    const auto restaurar = qScopeGuard(
        [] { AdminSql(schema, QStringLiteral("UPDATE entidades SET NroCUIT = '30712345671' WHERE Id_Entidad = 1")); });
    for (const bool seguir : {false, true}) {
        SCOPED_TRACE(seguir);
        QStringList preguntas;
        TPreguntasPantalla p;
        p.ConfirmarPorDefectoNo = [&](const QString& q) {
            preguntas << q;
            return seguir;
        };
        const TResultadoPantalla r = ExportarComp2Pami(5311, ImprimirPdfPami, p);
        EXPECT_EQ(preguntas, QStringList{PreguntaCuitEmpresaInvalido(QStringLiteral("30712345674"))});
        EXPECT_EQ(r.Archivos.size(), seguir ? 5 : 0) << r.TextosMensajes().join(QLatin1Char('|')).toStdString();
    }
}

// The export as a user reaches it: the authorised credit note opened in the
// voucher inspector, "Exportar al PAMI" (shown under the INI switch) writes
// the four files and the PDF and tells so.
TEST_F(PamiTest, TheInspectorsCommandExportsTheVoucherOnScreen)
{
    AdminSql(schema, QStringLiteral("INSERT INTO UsuariosPermisos (Id_Usuario, Usuario, Id_Permiso, Valor, Estado) "
                                    "VALUES (1, 'admin', 6, NULL, 20)"));
    SetUsuarioActivoById(1);
    InicIni();
    IniFile(NombreINI()).WriteString(SeccionIniSistema(), QStringLiteral("ExportarAPAMI"), QStringLiteral("SI"));
    // As the program installs it at start; given back at the end.
    std::optional<RestauraProveedor<TProveedorImpuestos>> antes;
    antes.emplace();
    InstalarImpuestosUi();
    AlAbrir([](QDialog* d) {
        auto* f = qobject_cast<TFrmComprobantesABM*>(d);
        ASSERT_NE(f, nullptr);
        QPushButton* b = f->Boton(QStringLiteral("Exportar al PAMI"));
        EXPECT_FALSE(b->isHidden());
        b->click();
        Tecla(Foco(d), Qt::Key_F2);
    });
    EXPECT_EQ(PrendeFrmComprobantesABMxId(5311), 1);
    antes.reset();
    LiberarIni();
    EXPECT_EQ(seam.messages(),
              QStringList{QStringLiteral("La Exportacion del comprobante ") + kPrefijo +
                          QStringLiteral(" se ha realizado correctamente en ") + Carpeta() + QLatin1Char('/')});
    for (const char* n : {"_CABECERA.txt", "_ALICUOTAS.txt", "_VENTAS.txt", "_DETALLE.txt"})
        EXPECT_EQ(LeerArchivo(Archivo(QString::fromLatin1(n))), GoldenPami(QString::fromLatin1(n).mid(1))) << n;
    EXPECT_TRUE(PdfText(Archivo(QStringLiteral(".pdf"))).contains(QStringLiteral("INSSJP - PAMI")));
}
