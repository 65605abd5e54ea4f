/*
 * Takes the screen for gross-income withholdings and perceptions suffered through one month:
 * query, total, file, and the reset that follows a change of option. Export and Excel are
 * available only while there are queried rows, so the order is period, operation, query, then
 * export. The file is compared with a golden copy.
 */
#include "core/data/DataModule.h"
#include "core/text/Fechas.h"
#include "core/ui/GrillaVista.h"
#include "support/GoldenExportaciones.h"
#include "support/ScriptedSeam.h"
#include "support/TestDb.h"
#include "taxexports/ui/FrmSifereWebIBBRetPerc_Sufridas.h"
#include "vouchers/Comprobantes.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

using namespace trv;
using namespace trv::test;

class FrmSifereTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        schema = FreshCompany(QStringLiteral("frmsifere"), true, {QStringLiteral("tests/taxexports/seeds/sifere.sql")});
    }
    void SetUp() override
    {
        ConnectModule(schema);
        DefinirComprobantesAUtilizar(0);
        ASSERT_TRUE(dir.isValid());
    }
    void TearDown() override { LiberarDataModule(); }

    static inline QString schema;
    QTemporaryDir dir;
    ScriptedSeam seam;
};

TEST_F(FrmSifereTest, ScreenListsTheMonthWritesItsFileAndAChangeOfOptionClearsTheRows)
{
    TFrmSifereWebIBBRetPerc_Sufridas frm;
    EXPECT_EQ(frm.windowTitle(), QStringLiteral("Retenciones Sufridas IBB"));
    EXPECT_FALSE(frm.JvXPBtnExportar->isEnabled());
    EXPECT_FALSE(frm.cxBtnExcel->isEnabled());
    // A date in mid-month is enough, as the form is asked for the whole period it falls in.
    frm.PrepararPeriodo(EncodeDate(2025, 9, 15));
    frm.CboBxTOper->setCurrentIndex(1);
    frm.cxBtnQ->click();
    EXPECT_EQ(frm.cxGrid->Modelo()->rowCount(), 6);
    EXPECT_TRUE(frm.JvXPBtnExportar->isEnabled());
    EXPECT_TRUE(frm.cxBtnExcel->isEnabled());
    // The terms add up to 1298.258. One of them has three decimals, so the sum is made on the full
    // values and formatted only at the end.
    EXPECT_EQ(frm.cxCurrEdtTotal->text(), TotalStr(150.00 + 80.25 + 12.34 + 45.678 + 999.99 + 10.00));

    const QString ruta = QDir(dir.path()).filePath(QStringLiteral("sifere.txt"));
    seam.answerFile(ruta);
    frm.JvXPBtnExportar->click();
    EXPECT_EQ(LeerArchivo(ruta), Golden(QStringLiteral("sifere-percepciones-2025-09.txt")));
    EXPECT_EQ(seam.messages(), QStringList{kSifereGenerado});

    // The query ran with index 1, so index 0 is a real change and must drop the rows.
    frm.CboBxTOper->setCurrentIndex(0);
    EXPECT_FALSE(frm.JvXPBtnExportar->isEnabled());
    EXPECT_EQ(frm.cxGrid->Modelo()->rowCount(), 0);
}
