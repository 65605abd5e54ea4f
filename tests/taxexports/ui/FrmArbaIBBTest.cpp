#include "core/data/DataModule.h"
#include "core/ui/GrillaVista.h"
#include "support/ScriptedSeam.h"
#include "support/TestDb.h"
#include "taxexports/ui/FrmArbaIBB.h"
#include "vouchers/Comprobantes.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

using namespace trv;
using namespace trv::test;

class FrmArbaIBBTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        schema = FreshCompany(QStringLiteral("frmarba"), true, {QStringLiteral("tests/taxexports/seeds/arba.sql")});
    }
    void SetUp() override
    {
        ConnectModule(schema);
        DefinirComprobantesAUtilizar(0);
        ASSERT_TRUE(dir.isValid());
        TfrmArbaIBBPer_Practicadas::Previsualizar = [this](ReporteQr& qr, QWidget*) { titulos << qr.titulo; };
        TfrmArbaIBBPer_Practicadas::PedirLote = [](int& lote) {
            lote = 3;
            return true;
        };
    }
    void TearDown() override
    {
        TfrmArbaIBBPer_Practicadas::Previsualizar = nullptr;
        TfrmArbaIBBPer_Practicadas::PedirLote = nullptr;
        LiberarDataModule();
    }

    static inline QString schema;
    QTemporaryDir dir;
    ScriptedSeam seam;
    QStringList titulos;
};

TEST_F(FrmArbaIBBTest, PerceptionsScreenListsTheMonthAndWritesItsArchive)
{
    TfrmArbaIBBPer_Practicadas frm;
    frm.PreparaFrm();
    EXPECT_EQ(frm.windowTitle(), QStringLiteral("IB - Percepciones en Ventas"));
    EXPECT_EQ(frm.CboBxMetodo->currentText(), QStringLiteral("Mensual"));
    EXPECT_FALSE(frm.CboBxMetodo->isEnabled());
    EXPECT_TRUE(frm.RdBtnPercibido->isChecked());
    EXPECT_FALSE(frm.JvXPBtnExportar2->isEnabled());
    EXPECT_FALSE(frm.JvXPBtnReporte->isEnabled());

    frm.CmbxMes->setCurrentIndex(7);
    frm.CmbxAno->setCurrentText(QStringLiteral("2025"));
    frm.cxBtnQ->click();
    EXPECT_EQ(frm.cxGrid->Modelo()->rowCount(), 4);
    EXPECT_EQ(frm.cxCurrencyEditTotal->text(), TotalStr(3000 - 0.30 + 125 + 43500));
    ASSERT_TRUE(frm.JvXPBtnExportar2->isEnabled());

    frm.JvXPBtnReporte->click();
    EXPECT_EQ(titulos, QStringList{QStringLiteral("Percepciones en Ventas ARBA")});

    seam.answerFile(QDir(dir.path()).filePath(QStringLiteral("AR-30712345671-2025080-P7-LOTE3.txt")));
    frm.JvXPBtnExportar2->click();
    ASSERT_GE(seam.events().size(), 2);
    EXPECT_EQ(seam.events()[0].text, QStringLiteral("AR-30712345671-2025080-P7-LOTE3.txt"));
    EXPECT_EQ(seam.lastMessage(), kArbaGenerado);
    const QStringList archivos = QDir(dir.path()).entryList(QDir::Files);
    ASSERT_EQ(archivos.size(), 1);
    EXPECT_TRUE(archivos[0].startsWith(QStringLiteral("AR-30712345671-2025080-P7-LOTE3_")));

    // Another choice clears the rows.
    frm.RdBtnDevengado->setChecked(true);
    EXPECT_FALSE(frm.JvXPBtnExportar2->isEnabled());
    EXPECT_EQ(frm.cxGrid->Modelo()->rowCount(), 0);

    frm.CmbxMes->setCurrentIndex(0);
    seam.clear();
    frm.cxBtnQ->click();
    EXPECT_EQ(seam.lastMessage(), kArbaSinPercepciones);
    EXPECT_FALSE(frm.JvXPBtnExportar2->isEnabled());
}

TEST_F(FrmArbaIBBTest, WithholdingsScreenAsksForTheHashAndWritesTheArchive)
{
    TFrmARBAIBBRet_Practicadas frm;
    frm.PreparaFrm();
    EXPECT_EQ(frm.windowTitle(), QStringLiteral("ARBA - IB - Retenciones en Pagos"));
    EXPECT_TRUE(frm.RdBtn1erQuincena->isChecked());
    frm.CmbxMes->setCurrentIndex(7);
    frm.CmbxAno->setCurrentText(QStringLiteral("2025"));
    frm.RdBtn2daQuincena->setChecked(true);
    frm.cxBtnQ->click();
    EXPECT_EQ(frm.cxGrid->Modelo()->rowCount(), 2);
    EXPECT_EQ(frm.cxCurrencyEditTotal->text(), TotalStr(15400 + 96));

    frm.JvXPBtnReporte->click();
    EXPECT_EQ(titulos, QStringList{QStringLiteral("Retenciones en Pagos ARBA")});

    seam.answerFile(QDir(dir.path()).filePath(QStringLiteral("AR-30712345671-2025082-6-LOTE3.txt")));
    seam.answerMessage(mrYes);
    frm.JvXPBtnExportar->click();
    ASSERT_GE(seam.events().size(), 2);
    EXPECT_EQ(seam.events()[0].text, QStringLiteral("AR-30712345671-2025082-6-LOTE3.txt"));
    EXPECT_TRUE(seam.messages().contains(kArbaHashSeguridad));
    EXPECT_TRUE(seam.messages().contains(kArbaGenerado));
    const QStringList archivos = QDir(dir.path()).entryList(QDir::Files);
    ASSERT_EQ(archivos.size(), 1);
    EXPECT_TRUE(archivos[0].startsWith(QStringLiteral("AR-30712345671-2025082-6-LOTE3_")));
}
