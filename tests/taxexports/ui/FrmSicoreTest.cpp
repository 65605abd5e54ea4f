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

// The screen over its logic (taxexports/SicorePantallaTest.cpp drives the
// logic through every case): a bad year, a run to the file and an empty month,
// through the buttons.
TEST_F(FrmSicoreTest, SmokeRunThroughTheButtons)
{
    frm->CmbxAno->setCurrentText(QStringLiteral("20x5"));
    frm->cxBtnQ->click();
    EXPECT_FALSE(frm->Sicore.MyQSicore.active());
    EXPECT_FALSE(frm->cxBtnTXT->isEnabled());
    ASSERT_EQ(seam.messages().size(), 1);
    EXPECT_EQ(seam.events()[0].kind, MsgKind::Error);

    seam.clear();
    Elegir(QStringLiteral("IVA"), QStringLiteral("Retenciones"), QStringLiteral("Sufridas"), 3, 2025);
    frm->cxBtnQ->click();
    ASSERT_TRUE(frm->cxBtnTXT->isEnabled());
    EXPECT_EQ(frm->cxGrid->model()->rowCount(), 2);
    const QString ruta = Ruta(QStringLiteral("sicore-iva-retenciones-sufridas-2025-03.txt"));
    seam.answerFile(ruta);
    frm->cxBtnTXT->click();
    ASSERT_EQ(seam.events().size(), 1);
    EXPECT_EQ(seam.events()[0].what, QStringLiteral("saveFileName"));
    EXPECT_EQ(seam.events()[0].text, QStringLiteral("Retenciones de IVA - Marzo2025.txt"));
    EXPECT_EQ(Leer(ruta), Golden(QStringLiteral("sicore-iva-retenciones-sufridas-2025-03.txt")));

    Elegir(QStringLiteral("IVA"), QStringLiteral("Percepciones"), QStringLiteral("Practicadas"), 1, 2025);
    frm->cxBtnQ->click();
    EXPECT_EQ(seam.messages(), QStringList{QStringLiteral("No se registran operaciones en el periodo.")});
    EXPECT_EQ(seam.events().last().kind, MsgKind::Information);
    EXPECT_FALSE(frm->cxBtnTXT->isEnabled());
    EXPECT_EQ(frm->cxGrid->model()->rowCount(), 0);
}
