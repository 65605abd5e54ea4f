/*
 * Runs the public-services export for one month and one point of sale, and compares the file with
 * a golden copy. The form is given its entity, prepared, checked for its initial choices, then
 * filled in as a user would. Its question and its file dialog are answered in advance through the
 * scripted seam, so a single click carries the export to its final message.
 */
#include "core/data/DataModule.h"
#include "support/GoldenExportaciones.h"
#include "support/ScriptedSeam.h"
#include "support/TestDb.h"
#include "taxexports/ui/ExportControles.h"
#include "taxexports/ui/FrmSiapServiciosPublicos.h"
#include "vouchers/Comprobantes.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>

using namespace trv;
using namespace trv::test;

class FrmSiapServiciosPublicosTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        schema = FreshCompany(QStringLiteral("frmservpub"), true,
                              {QStringLiteral("tests/taxexports/seeds/servicios-publicos.sql")});
    }
    void SetUp() override
    {
        ConnectModule(schema);
        ASSERT_TRUE(dir.isValid());
    }
    void TearDown() override { LiberarDataModule(); }

    static inline QString schema;
    QTemporaryDir dir;
    ScriptedSeam seam;
};

TEST_F(FrmSiapServiciosPublicosTest, ExportsTheChosenMonthWithItsProgressWindow)
{
    DefinirComprobantesAUtilizar(0);
    TFrmSiapRendicionComprobantesDeServiciosPublicos frm;
    // The entity is set before PreparaFrm, which gets no argument and can learn it only from the
    // form.
    frm.IdEntidad = 1;
    frm.PreparaFrm();
    EXPECT_EQ(frm.windowTitle(), QStringLiteral("Exportacion de Comprobantes de Servicios Publicos V1"));
    EXPECT_EQ(frm.GrpBxParametros->title(), QStringLiteral("Parámetros"));
    EXPECT_EQ(frm.cxBtnExportar->text(), QStringLiteral("&Exportar "));
    EXPECT_EQ(frm.CmbxTipoServicio->currentText(), QStringLiteral("Agua"));
    EXPECT_TRUE(frm.ChkBxDisponeInfoUsuario->isChecked());
    EXPECT_FALSE(frm.ChkBxRecibeSubsidios->isChecked());
    EXPECT_EQ(frm.CmbxAno->itemText(0), QString::number(kAnioPeriodoPrimero));
    EXPECT_EQ(frm.CmbxAno->itemText(frm.CmbxAno->count() - 1), QString::number(kAnioPeriodoUltimo));

    // The list counts from 0, so index 5 is June, the 06 in the name
    // CBTES_SERVICIOS_PUBLICOS_202506.TXT.
    frm.CmbxMes->setCurrentIndex(5);
    frm.CmbxAno->setEditText(QStringLiteral("2025"));
    // Only point of sale 2.
    frm.PtosVta->ChkTodos()->click();
    // An item's tooltip carries its number. toInt gives 0 for text that is no number, so such an
    // item is unchecked too. The loop never checks an item: number 2 stays chosen only if the
    // click on ChkTodos left it so.
    QListWidget* lista = frm.PtosVta->Lista();
    for (int i = 0; i < lista->count(); ++i)
        if (lista->item(i)->toolTip().toInt() != 2)
            lista->item(i)->setCheckState(Qt::Unchecked);

    const QString archivo = QDir(dir.path()).filePath(QStringLiteral("CBTES_SERVICIOS_PUBLICOS_202506.TXT"));
    // Both answers must be waiting before the click, which does not return until the export has
    // ended.
    seam.answerMessage(mrYes);
    seam.answerFile(archivo);
    frm.cxBtnExportar->click();
    EXPECT_EQ(seam.lastMessage(), QStringLiteral("Exportacion Exitosa."));
    EXPECT_EQ(LeerArchivo(archivo), Golden(QStringLiteral("servicios-publicos/junio-2025.txt")));
}
