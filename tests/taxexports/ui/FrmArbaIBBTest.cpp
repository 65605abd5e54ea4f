/*
 * Drives the ARBA perceptions and withholdings screens from the query to the written file, and
 * tests the batch number dialog by itself. The fixture replaces the screens' preview and batch
 * hooks, so printing leaves a title in a list and the batch is 3 without a dialog. File names and
 * replies come from the scripted seam and must be queued before the click that asks for them. Each
 * screen is prepared, given a month and year and queried before its export and report buttons are
 * used.
 */
#include "core/data/DataModule.h"
#include "core/ui/GrillaVista.h"
#include "core/ui/InputDlgs.h"
#include "core/ui/UiKeys.h"
#include "taxexports/ui/GrillaLegible.h"
#include "support/ScriptedSeam.h"
#include "support/TestDb.h"
#include "taxexports/ui/FrmArbaIBB.h"
#include "vouchers/Comprobantes.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

using namespace trv;
using namespace trv::test;

// All tests share one seeded company, while the connection, the temporary folder, the seam and the
// title list are new for each test. That is why a test can expect exactly one file in its folder.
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
        // The hook is a static member that captures this fixture, so it would point to a destroyed
        // object if TearDown did not reset it.
        TfrmArbaIBBPer_Practicadas::Previsualizar = [this](ReporteQr& qr, QWidget*) { titulos << qr.titulo; };
        TfrmArbaIBBPer_Practicadas::PedirLote = [](int& lote) {
            // This value ends up as LOTE3 in the file names the tests expect.
            lote = 3;
            return true;
        };
    }
    void TearDown() override
    {
        // Runs even when an assertion in SetUp fails, so the static hooks do not leak into the
        // next test.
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

    // Index 7 is August, counting from 0, and shows up as 08 in the file name 2025080.
    frm.CmbxMes->setCurrentIndex(7);
    frm.CmbxAno->setCurrentText(QStringLiteral("2025"));
    frm.cxBtnQ->click();
    EXPECT_EQ(frm.cxGrid->Modelo()->rowCount(), 4);
    // The four rows add up to 46624.70, with the negative one of 0.30 subtracted.
    EXPECT_EQ(frm.cxCurrencyEditTotal->text(), TotalStr(3000 - 0.30 + 125 + 43500));
    ASSERT_TRUE(frm.JvXPBtnExportar2->isEnabled());

    frm.JvXPBtnReporte->click();
    EXPECT_EQ(titulos, QStringList{QStringLiteral("Percepciones en Ventas ARBA")});

    // The reply repeats the name the screen should propose. The file on disk gets a suffix after
    // LOTE3, so the test lists the folder and compares the beginning of the name.
    seam.answerFile(QDir(dir.path()).filePath(QStringLiteral("AR-30712345671-2025080-P7-LOTE3.txt")));
    frm.JvXPBtnExportar2->click();
    ASSERT_GE(seam.events().size(), 2);
    // The first event is the file request, whose text carries the proposed name. The closing
    // message comes after it, hence the minimum of two events.
    EXPECT_EQ(QFileInfo(seam.events()[0].text).fileName(), QStringLiteral("AR-30712345671-2025080-P7-LOTE3.txt"));
    EXPECT_EQ(seam.lastMessage(), kArbaGenerado);
    const QStringList archivos = QDir(dir.path()).entryList(QDir::Files);
    ASSERT_EQ(archivos.size(), 1);
    EXPECT_TRUE(archivos[0].startsWith(QStringLiteral("AR-30712345671-2025080-P7-LOTE3_")));

    // Another choice clears the rows.
    frm.RdBtnDevengado->setChecked(true);
    EXPECT_FALSE(frm.JvXPBtnExportar2->isEnabled());
    EXPECT_EQ(frm.cxGrid->Modelo()->rowCount(), 0);

    frm.CmbxMes->setCurrentIndex(0);
    // Drops the messages of the export, so the last message can come from the empty January query
    // alone.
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
    // Nothing to write or print before a query.
    EXPECT_FALSE(frm.JvXPBtnExportar->isEnabled());
    EXPECT_FALSE(frm.JvXPBtnReporte->isEnabled());
    frm.CmbxMes->setCurrentIndex(7);
    frm.CmbxAno->setCurrentText(QStringLiteral("2025"));
    // The second fortnight gives the last digit of the period in the file name: 2025, 08 and 2.
    // The monthly perceptions file has 0 there.
    frm.RdBtn2daQuincena->setChecked(true);
    frm.cxBtnQ->click();
    EXPECT_EQ(frm.cxGrid->Modelo()->rowCount(), 2);
    EXPECT_TRUE(frm.JvXPBtnExportar->isEnabled());
    EXPECT_TRUE(frm.JvXPBtnReporte->isEnabled());
    EXPECT_EQ(frm.cxCurrencyEditTotal->text(), TotalStr(15400 + 96));

    frm.JvXPBtnReporte->click();
    EXPECT_EQ(titulos, QStringList{QStringLiteral("Retenciones en Pagos ARBA")});

    seam.answerFile(QDir(dir.path()).filePath(QStringLiteral("AR-30712345671-2025082-6-LOTE3.txt")));
    // Answers the question about the security hash. The file name is asked first, so it is still
    // event 0.
    seam.answerMessage(mrYes);
    frm.JvXPBtnExportar->click();
    ASSERT_GE(seam.events().size(), 2);
    EXPECT_EQ(QFileInfo(seam.events()[0].text).fileName(), QStringLiteral("AR-30712345671-2025082-6-LOTE3.txt"));
    EXPECT_TRUE(seam.messages().contains(kArbaHashSeguridad));
    EXPECT_TRUE(seam.messages().contains(kArbaGenerado));
    const QStringList archivos = QDir(dir.path()).entryList(QDir::Files);
    ASSERT_EQ(archivos.size(), 1);
    EXPECT_TRUE(archivos[0].startsWith(QStringLiteral("AR-30712345671-2025082-6-LOTE3_")));

    // Another choice clears the rows and disables the file again.
    frm.RdBtn1erQuincena->setChecked(true);
    EXPECT_FALSE(frm.JvXPBtnExportar->isEnabled());
    EXPECT_FALSE(frm.JvXPBtnReporte->isEnabled());
}

// The batch number is asked with what it is and in the range the file name
// takes: 0 is refused, digits beyond the range are not taken, the ends of
// the range pass.
TEST_F(FrmArbaIBBTest, TheBatchNumberDialogSaysWhatItAsksAndKeepsItsRange)
{
    // `lote` is compared for accepted entries; for a refused one its 0 is a filler.
    struct Caso {
        const char* tecleado;
        bool aceptado;
        int lote;
    };
    const Caso casos[] = {
        {"0", false, 0}, {"99999999", true, 9999}, {"1", true, 1}, {"9999", true, 9999}, {"27", true, 27},
    };
    for (const Caso& c : casos) {
        seam.clear();
        int lote = 1;
        AlAbrir([&](QDialog* d) {
            auto* frm = qobject_cast<TFrmIntDlg*>(d);
            ASSERT_NE(frm, nullptr);
            EXPECT_EQ(frm->windowTitle(), kArbaTituloLote);
            EXPECT_EQ(frm->LblEtiqueta->text(), kArbaEtiquetaLote);
            EXPECT_FALSE(frm->LblEtiqueta->isHidden());
            frm->JvSpnEditCant->setFocus();
            // Selecting everything makes the typed digits replace what the field shows instead of
            // joining it.
            frm->JvSpnEditCant->selectAll();
            Escribe(frm, QLatin1String(c.tecleado));
            frm->cxBtnAceptar->click();
            // A refused number leaves the dialog open, so it has to be cancelled here or the modal
            // call below would not return. That cancel is the result 2.
            if (!c.aceptado) {
                EXPECT_TRUE(frm->isVisible()) << c.tecleado;
                EXPECT_EQ(seam.lastMessage(), QStringLiteral("Ingrese un número entre 1 y 9999.")) << c.tecleado;
                frm->cxBtnCancelar->click();
            }
        });
        EXPECT_EQ(PrendeFrmIntDlg(kArbaTituloLote, kArbaEtiquetaLote, kArbaLoteMinimo, kArbaLoteMaximo, lote),
                  c.aceptado ? 1 : 2)
            << c.tecleado;
        if (c.aceptado) {
            EXPECT_EQ(lote, c.lote) << c.tecleado;
        }
    }
}

TEST_F(FrmArbaIBBTest, BothGridsShowCaptionsRegionalAmountsAndFollowTheWindow)
{
    {
        TfrmArbaIBBPer_Practicadas frm;
        frm.PreparaFrm();
        frm.resize(700, 500);
        frm.show();
        frm.CmbxMes->setCurrentIndex(7);
        frm.CmbxAno->setCurrentText(QStringLiteral("2025"));
        frm.cxBtnQ->click();
        // Delivers the pending show and resize events, so the grid is checked with its final
        // layout.
        QApplication::processEvents();
        ComprobarGrillaLegible(&frm, frm.cxGrid, "perceptions");
    }
    {
        TFrmARBAIBBRet_Practicadas frm;
        frm.PreparaFrm();
        frm.resize(700, 500);
        frm.show();
        frm.CmbxMes->setCurrentIndex(7);
        frm.CmbxAno->setCurrentText(QStringLiteral("2025"));
        // The seed has two withholdings in this fortnight of August, so the grid is checked with
        // rows in it.
        frm.RdBtn2daQuincena->setChecked(true);
        frm.cxBtnQ->click();
        QApplication::processEvents();
        ComprobarGrillaLegible(&frm, frm.cxGrid, "withholdings");
    }
}
