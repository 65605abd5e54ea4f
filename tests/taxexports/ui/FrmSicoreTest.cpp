#include "core/data/DataModule.h"
#include "core/seam/Seam.h"
#include "core/text/Fechas.h"
#include "core/ui/GrillaVista.h"
#include "support/ScriptedSeam.h"
#include "support/TestDb.h"
#include "taxexports/ui/FrmSicore.h"
#include "vouchers/Comprobantes.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

#include <memory>

using namespace trv;
using namespace trv::test;

namespace {

QByteArray Leer(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    return f.readAll();
}

QByteArray Golden(const QString& name)
{
    const QByteArray b = Leer(SourcePath(QStringLiteral("tests/taxexports/golden/") + name));
    EXPECT_FALSE(b.isEmpty()) << name.toStdString();
    return b;
}

struct Eleccion {
    const char* regimen;
    const char* operacion;
    const char* metodo;
    const char* golden;
    const char* nombreArchivo;
};

} // namespace

class FrmSicoreTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        schema = FreshCompany(QStringLiteral("sicore"), true, {QStringLiteral("tests/taxexports/seeds/sicore.sql")});
    }
    void SetUp() override
    {
        ConnectModule(schema);
        DefinirComprobantesAUtilizar(0);
        ASSERT_TRUE(dir.isValid());
        frm = std::make_unique<TfrmSicore>();
    }
    void TearDown() override
    {
        frm.reset();
        LiberarDataModule();
    }

    void Elegir(const QString& regimen, const QString& operacion, const QString& metodo, int mes, int anio)
    {
        // As a user does: under "IVA" the operation box opens only after the
        // regime has changed once.
        if (regimen == QStringLiteral("IVA") && !frm->CboBxTipoOper->isEnabled()
            && frm->CboBxTipoOper->currentText() != operacion)
            frm->CboBxRegimen->setCurrentText(QStringLiteral("Ganancias"));
        frm->CboBxRegimen->setCurrentText(regimen);
        if (frm->CboBxTipoOper->isEnabled())
            frm->CboBxTipoOper->setCurrentText(operacion);
        EXPECT_EQ(frm->CboBxTipoOper->currentText(), operacion);
        frm->CboBxMetodo->setCurrentText(metodo);
        frm->CmbxMes->setCurrentIndex(mes - 1);
        frm->CmbxAno->setCurrentText(QString::number(anio));
    }
    QString Ruta(const QString& name) const { return QDir(dir.path()).filePath(name); }

    static inline QString schema;
    QTemporaryDir dir;
    ScriptedSeam seam;
    std::unique_ptr<TfrmSicore> frm;
};

TEST_F(FrmSicoreTest, StartsWithTheScreenDefaults)
{
    EXPECT_EQ(frm->windowTitle(), QStringLiteral("Modulo de exportacion a Sicore"));
    EXPECT_EQ(frm->CboBxRegimen->currentText(), QStringLiteral("IVA"));
    EXPECT_EQ(frm->CboBxTipoOper->currentText(), QStringLiteral("Percepciones"));
    EXPECT_FALSE(frm->CboBxTipoOper->isEnabled());
    EXPECT_EQ(frm->CboBxMetodo->currentText(), QStringLiteral("Practicadas"));
    EXPECT_EQ(frm->CboBxPeriodo->currentText(), QStringLiteral("Mensual"));
    EXPECT_FALSE(frm->cxRdBtn1er->isChecked());
    EXPECT_FALSE(frm->cxRdBtn2da->isChecked());
    EXPECT_FALSE(frm->cxRdBtn1er->isEnabled());
    EXPECT_EQ(frm->cxBtnQ->text(), QStringLiteral("Consultar"));
    EXPECT_TRUE(frm->cxBtnQ->isEnabled());
    EXPECT_EQ(frm->cxBtnTXT->text(), QStringLiteral("&Generar Archivo para Sicore"));
    EXPECT_FALSE(frm->cxBtnTXT->isEnabled());
    EXPECT_EQ(frm->cxBtnSalir->text(), QStringLiteral("&Salir"));
    EXPECT_EQ(frm->cxGrid->TextoVacio(), QStringLiteral("Sin Operaciones"));
    EXPECT_EQ(frm->CmbxAno->count(), 101);
    EXPECT_EQ(frm->CmbxAno->itemText(0), QStringLiteral("2000"));
    EXPECT_EQ(frm->CmbxAno->itemText(100), QStringLiteral("2100"));

    // The previous month of today and its year.
    const TDateTime mesAnterior = RestaMes(Date());
    EXPECT_EQ(frm->CmbxMes->currentIndex(), GetMonthInt(mesAnterior) - 1);
    EXPECT_EQ(frm->CmbxAno->currentText(), QString::number(GetYearInt(mesAnterior)));
    // A year outside the list is still shown.
    frm->PrepararPeriodo(EncodeDate(2150, 5, 1));
    EXPECT_EQ(frm->CmbxMes->currentText(), QStringLiteral("Mayo"));
    EXPECT_EQ(frm->CmbxAno->currentText(), QStringLiteral("2150"));
}

TEST_F(FrmSicoreTest, IncomeTaxFixesTheOperationToWithholdings)
{
    frm->CboBxRegimen->setCurrentText(QStringLiteral("Ganancias"));
    EXPECT_FALSE(frm->CboBxTipoOper->isEnabled());
    EXPECT_EQ(frm->CboBxTipoOper->currentText(), QStringLiteral("Retenciones"));
    frm->CboBxRegimen->setCurrentText(QStringLiteral("IVA"));
    EXPECT_TRUE(frm->CboBxTipoOper->isEnabled());
    EXPECT_EQ(frm->CboBxTipoOper->currentText(), QStringLiteral("Retenciones"));

    frm->CboBxPeriodo->setCurrentText(QStringLiteral("Quincenal"));
    EXPECT_TRUE(frm->cxRdBtn1er->isEnabled());
    EXPECT_TRUE(frm->cxRdBtn2da->isEnabled());
    frm->CboBxPeriodo->setCurrentText(QStringLiteral("Mensual"));
    EXPECT_FALSE(frm->cxRdBtn1er->isEnabled());
    EXPECT_FALSE(frm->cxRdBtn2da->isEnabled());
}

TEST_F(FrmSicoreTest, QueryReadsTheRowsOfTheChoice)
{
    Elegir(QStringLiteral("IVA"), QStringLiteral("Retenciones"), QStringLiteral("Sufridas"), 3, 2025);
    EXPECT_TRUE(frm->ExecQ());
    EXPECT_EQ(frm->MyQSicore.sql(),
              QStringLiteral("SELECT *,\n"
                             "GetNombreAbrevYNroLegalComprobante(Id_Comprobante) AS Comprobante\n"
                             "FROM ComprobantesFacturasOtrosTributos\r\n"
                             "WHERE  NOT(Estado = 3)AND NOT(Estado = 22)AND(Id_Entidad = 1)\r\n"
                             "      AND(Fecha BETWEEN '2025-03-01' AND '2025-03-31')\r\n"
                             "      AND NOT EXISTS(SELECT 1 FROM Comprobantes AS CA WHERE (CA.Id_Comprobante ="
                             " ComprobantesFacturasOtrosTributos.Id_Comprobante)AND(CA.Estado IN(3,21,22)))\r\n"
                             "AND(Id_TipoAnticipoTributo = 2)AND(Id_Tributo = 3)\r\n"
                             "AND(TipoCompCertificado = 52)"));
    EXPECT_EQ(frm->MyQSicore.recordCount(), 2);
    EXPECT_EQ(frm->MyQSicore.value(QStringLiteral("Comprobante")).toString(), QStringLiteral("REC 0002-00000410"));
    EXPECT_TRUE(frm->cxBtnTXT->isEnabled());
    EXPECT_TRUE(seam.messages().isEmpty());

    // Deleted, annulled, gross-income, other-company and February rows stay out.
    Elegir(QStringLiteral("IVA"), QStringLiteral("Percepciones"), QStringLiteral("Practicadas"), 3, 2025);
    EXPECT_TRUE(frm->ExecQ());
    EXPECT_EQ(frm->MyQSicore.recordCount(), 3);
}

TEST_F(FrmSicoreTest, FortnightsNarrowTheMonthAndMissingOneIsAskedFor)
{
    Elegir(QStringLiteral("IVA"), QStringLiteral("Percepciones"), QStringLiteral("Practicadas"), 3, 2025);
    // The month's rows first: asking for the fortnight must not leave them
    // behind for the file button.
    ASSERT_TRUE(frm->ExecQ());
    ASSERT_TRUE(frm->cxBtnTXT->isEnabled());
    frm->CboBxPeriodo->setCurrentText(QStringLiteral("Quincenal"));

    EXPECT_FALSE(frm->ExecQ());
    ASSERT_EQ(seam.messages().size(), 1);
    EXPECT_EQ(seam.lastMessage(), QStringLiteral("Seleccione la quincena a exportar: 1er. Quincena o 2da. Quincena."));
    EXPECT_FALSE(frm->MyQSicore.active());
    EXPECT_FALSE(frm->cxBtnTXT->isEnabled());

    frm->cxRdBtn1er->setChecked(true);
    EXPECT_TRUE(frm->ExecQ());
    EXPECT_EQ(frm->MyQSicore.recordCount(), 2); // the 5th and the 12th
    frm->cxRdBtn2da->setChecked(true);
    EXPECT_TRUE(frm->ExecQ());
    EXPECT_EQ(frm->MyQSicore.recordCount(), 1); // the 20th
    EXPECT_TRUE(frm->MyQSicore.sql().contains(QStringLiteral("BETWEEN '2025-03-16' AND '2025-03-31'")));

    // The whole month regardless of the buttons.
    frm->CboBxPeriodo->setCurrentText(QStringLiteral("Mensual"));
    EXPECT_TRUE(frm->ExecQ());
    EXPECT_EQ(frm->MyQSicore.recordCount(), 3);
    EXPECT_EQ(seam.messages().size(), 1);
}

TEST_F(FrmSicoreTest, EveryChoiceWritesItsFileByteForByte)
{
    const Eleccion casos[] = {
        {"IVA", "Percepciones", "Practicadas", "sicore-iva-percepciones-practicadas-2025-03.txt",
         "Percepciones de IVA - Marzo2025.txt"},
        {"IVA", "Percepciones", "Sufridas", "sicore-iva-percepciones-sufridas-2025-03.txt",
         "Percepciones de IVA - Marzo2025.txt"},
        {"IVA", "Retenciones", "Practicadas", "sicore-iva-retenciones-practicadas-2025-03.txt",
         "Retenciones de IVA - Marzo2025.txt"},
        {"IVA", "Retenciones", "Sufridas", "sicore-iva-retenciones-sufridas-2025-03.txt",
         "Retenciones de IVA - Marzo2025.txt"},
        {"Ganancias", "Retenciones", "Practicadas", "sicore-ganancias-retenciones-practicadas-2025-03.txt",
         "Retenciones de Ganancias - Marzo2025.txt"},
        {"Ganancias", "Retenciones", "Sufridas", "sicore-ganancias-retenciones-sufridas-2025-03.txt",
         "Retenciones de Ganancias - Marzo2025.txt"},
    };
    for (const Eleccion& c : casos) {
        SCOPED_TRACE(c.golden);
        frm = std::make_unique<TfrmSicore>();
        seam.clear();
        Elegir(QLatin1String(c.regimen), QLatin1String(c.operacion), QLatin1String(c.metodo), 3, 2025);
        frm->cxBtnQ->click();
        ASSERT_TRUE(frm->cxBtnTXT->isEnabled());

        const QString ruta = Ruta(QLatin1String(c.golden));
        seam.answerFile(ruta);
        frm->cxBtnTXT->click();

        ASSERT_EQ(seam.events().size(), 1);
        EXPECT_EQ(seam.events()[0].what, QStringLiteral("saveFileName"));
        EXPECT_EQ(seam.events()[0].text, QLatin1String(c.nombreArchivo));
        EXPECT_EQ(Leer(ruta), Golden(QLatin1String(c.golden)));
    }
}

TEST_F(FrmSicoreTest, ASecondRunToTheSameNameAppends)
{
    Elegir(QStringLiteral("IVA"), QStringLiteral("Retenciones"), QStringLiteral("Sufridas"), 3, 2025);
    frm->cxBtnQ->click();
    const QString ruta = Ruta(QStringLiteral("Retenciones de IVA - Marzo2025.txt"));
    seam.answerFile(ruta);
    frm->cxBtnTXT->click();
    seam.answerFile(ruta);
    frm->cxBtnTXT->click();
    const QByteArray una = Golden(QStringLiteral("sicore-iva-retenciones-sufridas-2025-03.txt"));
    EXPECT_EQ(Leer(ruta), una + una);
    EXPECT_TRUE(seam.messages().isEmpty());
}

TEST_F(FrmSicoreTest, AnEmptyMonthSaysSoAndKeepsTheFileButtonOff)
{
    Elegir(QStringLiteral("IVA"), QStringLiteral("Retenciones"), QStringLiteral("Sufridas"), 3, 2025);
    frm->cxBtnQ->click();
    ASSERT_TRUE(frm->cxBtnTXT->isEnabled());

    Elegir(QStringLiteral("IVA"), QStringLiteral("Percepciones"), QStringLiteral("Practicadas"), 1, 2025);
    frm->cxBtnQ->click();
    EXPECT_EQ(seam.messages(), QStringList{QStringLiteral("No se registran operaciones en el periodo.")});
    EXPECT_EQ(seam.events().last().kind, MsgKind::Information);
    EXPECT_FALSE(frm->cxBtnTXT->isEnabled());
    EXPECT_EQ(frm->cxGrid->model()->rowCount(), 0);
}

TEST_F(FrmSicoreTest, ACancelledSaveDialogWritesNothing)
{
    Elegir(QStringLiteral("Ganancias"), QStringLiteral("Retenciones"), QStringLiteral("Practicadas"), 3, 2025);
    frm->cxBtnQ->click();
    seam.answerFile(std::nullopt);
    frm->cxBtnTXT->click();
    ASSERT_EQ(seam.events().size(), 1);
    EXPECT_EQ(seam.events()[0].what, QStringLiteral("saveFileName"));
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
}

TEST_F(FrmSicoreTest, RowsThatCannotBeReadAreReportedAfterTheOthersAreWritten)
{
    Elegir(QStringLiteral("IVA"), QStringLiteral("Percepciones"), QStringLiteral("Practicadas"), 4, 2025);
    frm->cxBtnQ->click();
    ASSERT_EQ(frm->MyQSicore.recordCount(), 2);
    const QString ruta = Ruta(QStringLiteral("abril.txt"));
    seam.answerFile(ruta);
    frm->cxBtnTXT->click();
    EXPECT_EQ(Leer(ruta), Golden(QStringLiteral("sicore-iva-percepciones-practicadas-2025-04.txt")));
    ASSERT_EQ(seam.events().size(), 2);
    EXPECT_EQ(seam.events()[0].what, QStringLiteral("saveFileName"));
    EXPECT_EQ(seam.events()[1].kind, MsgKind::Error);
    EXPECT_EQ(seam.events()[1].text,
              QStringLiteral("Una operación no se incluyó en el archivo porque no se pudo leer:\r\n"
                             "03/04/2025 - Comprobante Id 9098: no se encontró el comprobante (Id 9098)."));

    // No row gives a line: no save dialog, nothing written, the reason shown.
    seam.clear();
    Elegir(QStringLiteral("Ganancias"), QStringLiteral("Retenciones"), QStringLiteral("Practicadas"), 4, 2025);
    frm->cxBtnQ->click();
    ASSERT_EQ(frm->MyQSicore.recordCount(), 1);
    frm->cxBtnTXT->click();
    ASSERT_EQ(seam.events().size(), 1);
    EXPECT_EQ(seam.events()[0].kind, MsgKind::Error);
    EXPECT_EQ(seam.events()[0].text,
              QStringLiteral("Una operación no se incluyó en el archivo porque no se pudo leer:\r\n"
                             "10/04/2025 - OP 0002-00000160: no se encontró el certificado de retención (Id 9099)."));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("abril.txt")});
}

TEST_F(FrmSicoreTest, AYearThatIsNotANumberRunsNoQuery)
{
    frm->CmbxAno->setCurrentText(QStringLiteral("20x5"));
    frm->cxBtnQ->click();
    EXPECT_FALSE(frm->MyQSicore.active());
    EXPECT_FALSE(frm->cxBtnTXT->isEnabled());
    ASSERT_EQ(seam.messages().size(), 1);
    EXPECT_EQ(seam.events()[0].kind, MsgKind::Error);
}

TEST_F(FrmSicoreTest, TheDemoMonthExportsItsPerceptions)
{
    // What the module shows the demo company with the screen's defaults in
    // December 2026: the perceptions charged in November.
    frm->PrepararPeriodo(EncodeDate(2026, 11, 14));
    frm->cxBtnQ->click();
    ASSERT_TRUE(frm->cxBtnTXT->isEnabled());
    const QString ruta = Ruta(QStringLiteral("demo.txt"));
    seam.answerFile(ruta);
    frm->cxBtnTXT->click();
    EXPECT_EQ(seam.events()[0].text, QStringLiteral("Percepciones de IVA - Noviembre2026.txt"));
    const QList<QByteArray> lineas = Leer(ruta).split('\n');
    ASSERT_GE(lineas.size(), 3);
    EXPECT_TRUE(lineas.last().isEmpty());
    for (int i = 0; i + 1 < lineas.size(); ++i) {
        EXPECT_EQ(lineas[i].size(), 160) << i; // 159 and the CR
        EXPECT_TRUE(lineas[i].endsWith('\r')) << i;
    }
    EXPECT_TRUE(seam.messages().isEmpty());
}
