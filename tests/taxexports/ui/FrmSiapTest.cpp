/*
 * Tests two families of list screens over one seeded company: those filled by Preparar with a date
 * range, and those where the user picks a month and presses the query button. The scripted seam
 * stands in for messages and file dialogs, and a hook on each form family records report titles in
 * place of a preview. The cases follow rows from the grid to the total, the report and the file,
 * check that two open screens do not disturb each other, and put four grids through the shared
 * legibility check.
 */
#include "core/data/DataModule.h"
#include "core/text/Fechas.h"
#include "core/ui/GrillaVista.h"
#include "support/LeerArchivo.h"
#include "support/ImportesVisibles.h"
#include "support/ScriptedSeam.h"
#include "support/TestDb.h"
#include "taxexports/ui/FrmSiapIBB.h"
#include "taxexports/ui/FrmSiapRetPer.h"
#include "vouchers/Comprobantes.h"
#include "taxexports/ui/GrillaLegible.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QTemporaryDir>

#include <functional>
#include <memory>

using namespace trv;
using namespace trv::test;

class FrmSiapTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        schema = FreshCompany(QStringLiteral("frmsiap"), true, {QStringLiteral("tests/taxexports/seeds/siap.sql")});
    }
    void SetUp() override
    {
        ConnectModule(schema);
        DefinirComprobantesAUtilizar(0);
        ASSERT_TRUE(dir.isValid());
        // The hooks are static members of the form classes, so one assignment serves every form of
        // the family built during the test. Each lambda captures this fixture and writes to its
        // titulos.
        TfrmSiapRetPer::Previsualizar = [this](ReporteQr& qr, QWidget*) { titulos << qr.titulo; };
        TfrmSiapIBB::Previsualizar = [this](ReporteQr& qr, QWidget*) { titulos << qr.titulo; };
    }
    void TearDown() override
    {
        // Without this the hooks would outlive the fixture, and a preview in a later test would
        // write to a destroyed list.
        TfrmSiapRetPer::Previsualizar = nullptr;
        TfrmSiapIBB::Previsualizar = nullptr;
        LiberarDataModule();
    }

    static inline QString schema;
    QTemporaryDir dir;
    ScriptedSeam seam;
    // Titles of the reports sent to preview, in order. It starts empty for each test, because
    // GoogleTest builds a new fixture every time.
    QStringList titulos;
};

TEST_F(FrmSiapTest, SiapScreenListsTheRangeAndWritesItsFile)
{
    TfrmSiapSUSSRetEnCobros frm;
    EXPECT_EQ(frm.windowTitle(), QStringLiteral("S.U.S.S - Retenciones Patronales en Cobros "));
    EXPECT_EQ(frm.JvXPBtnExportar->text(), QStringLiteral("&Generar Archivo"));
    EXPECT_EQ(frm.JvXPBtnReporte->text(), QStringLiteral("&Reporte"));
    EXPECT_EQ(frm.JvXPBtnSalir->text(), QStringLiteral("&Salir"));
    frm.Preparar({EncodeDate(2025, 7, 1), EncodeDate(2025, 7, 31)});
    EXPECT_EQ(frm.cxGrid->Modelo()->rowCount(), 3);
    ASSERT_NE(frm.LblTotal, nullptr);
    EXPECT_EQ(frm.LblTotal->text(), TotalStr(5397.5));
    EXPECT_EQ(ImportesSinSeparadores(&frm), QStringList());

    frm.JvXPBtnReporte->click();
    EXPECT_EQ(titulos, QStringList{QStringLiteral("Retenciones Patronales S.U.S.S.  en Cobros")});

    const QString ruta = QDir(dir.path()).filePath(QStringLiteral("suss.txt"));
    seam.answerFile(ruta);
    frm.JvXPBtnExportar->click();
    // Stops here if events are missing, since the next lines index the list. The file dialog comes
    // first and the closing message last.
    ASSERT_GE(seam.events().size(), 2);
    EXPECT_EQ(seam.events()[0].what, QStringLiteral("saveFileName"));
    // The event holds the name the form proposed, not the answered one: the file is really written
    // to suss.txt.
    EXPECT_EQ(QFileInfo(seam.events()[0].text).fileName(), QStringLiteral("Suss-Ret_en_Cobros.txt"));
    // The grid lists three rows, but the receipt without a C.U.I.T. is left out of the file and
    // named in the message. That is why the status line below counts 2 lines.
    EXPECT_EQ(seam.lastMessage(), QStringLiteral("Un comprobante no se incluyó en el archivo:\r\n"
                                                 "22/07/2025 - RIB 0001-00000905: no tiene C.U.I.T."));
    EXPECT_EQ(LeerArchivo(ruta),
              LeerArchivo(SourcePath(QStringLiteral("tests/taxexports/golden/siap-suss-ret-en-cobros-2025-07.txt"))));
    // The status line names the file, its folder and its lines.
    auto* barra = frm.findChild<QStatusBar*>(QStringLiteral("StBarArchivos"));
    ASSERT_NE(barra, nullptr);
    EXPECT_EQ(barra->currentMessage(), QStringLiteral("Archivo \"suss.txt\" en %1: 2 líneas")
                                           .arg(QDir::toNativeSeparators(QFileInfo(ruta).absolutePath())));

    // Again onto the same file: refused, untouched. The dialog opens in the
    // folder chosen the last time.
    seam.clear();
    // The earlier export left this file in place, so the same answer now leads to the refusal.
    seam.answerFile(ruta);
    frm.JvXPBtnExportar->click();
    // The folder comes from the last answer while the file name goes back to the form's own
    // default, not to suss.txt.
    EXPECT_EQ(seam.events()[0].text, QDir(dir.path()).filePath(QStringLiteral("Suss-Ret_en_Cobros.txt")));
    EXPECT_EQ(seam.lastMessage(), QStringLiteral("No se pudo crear el archivo, o ya existe."));
}

TEST_F(FrmSiapTest, VatScreensSumInTheGridFooter)
{
    TfrmSiapIvaPerEnVentas frm;
    EXPECT_EQ(frm.windowTitle(), QStringLiteral("IVA - Percepciones en Compras"));
    EXPECT_EQ(frm.LblTotal, nullptr);
    EXPECT_EQ(frm.cxGrid->TextoVacio(), QStringLiteral("Sin tasas de IVA"));
    frm.Preparar({EncodeDate(2025, 7, 1), EncodeDate(2025, 7, 31)});
    EXPECT_EQ(frm.cxGrid->Modelo()->rowCount(), 4);
    // The amount is the last column, hence columnCount() - 1. The sum is a floating-point value,
    // so it is compared with a tolerance.
    EXPECT_NEAR(frm.cxGrid->Modelo()->SumaColumna(frm.cxGrid->Modelo()->columnCount() - 1), 420.0, 0.001);
}

TEST_F(FrmSiapTest, TwoListScreensOpenAtOnceKeepTheirRowsThroughTheButtons)
{
    TfrmSiapIBPerEnCompras compras;
    TfrmSiapIBPerEnVentas ventas;
    EXPECT_EQ(compras.windowTitle(), QStringLiteral("IB - Percepciones en Compras"));
    EXPECT_TRUE(compras.cxChkBx1erQuincena->isChecked());
    EXPECT_TRUE(compras.cxChkBx2daQuincena->isChecked());
    EXPECT_EQ(compras.CmbxAno->itemText(0), QString::number(kAnioPeriodoPrimero));
    EXPECT_EQ(compras.cxGrid->TextoVacio(), QStringLiteral("Sin Datos"));
    // A disabled button ignores click(), which is why the slot is called directly below.
    EXPECT_FALSE(compras.cxBtnImprimir->isEnabled());
    EXPECT_FALSE(compras.cxBtnExcel->isEnabled());
    // Printing before any query: nothing to print, no failure.
    compras.cxBtnImprimirClick();
    EXPECT_EQ(seam.messages(), QStringList{kNadaParaImprimir});
    EXPECT_TRUE(titulos.isEmpty());

    seam.clear();
    // Both screens are queried before either is checked. If they shared one set of rows, the query
    // in ventas would replace those of compras and the counts 3 and 1 below could not both hold.
    for (TfrmSiapIBB* f : {static_cast<TfrmSiapIBB*>(&compras), static_cast<TfrmSiapIBB*>(&ventas)}) {
        // Index 6 is July, as the list counts from 0; the report title below names the same month.
        f->CmbxMes->setCurrentIndex(6);
        f->CmbxAno->setCurrentText(QStringLiteral("2025"));
        f->cxBtnQ->click();
    }
    EXPECT_TRUE(seam.messages().isEmpty());
    EXPECT_EQ(compras.cxGrid->Modelo()->rowCount(), 3);
    EXPECT_EQ(ventas.cxGrid->Modelo()->rowCount(), 1);
    EXPECT_TRUE(compras.cxBtnImprimir->isEnabled());

    QKeyEvent f7(QEvent::KeyPress, Qt::Key_F7, Qt::NoModifier);
    // Sent to compras alone: the report must take its rows and leave both grids as they were.
    QCoreApplication::sendEvent(&compras, &f7);
    EXPECT_EQ(titulos, QStringList{QStringLiteral("Percepciones en Compras de Julio 2025")});
    EXPECT_EQ(compras.cxGrid->Modelo()->rowCount(), 3);
    EXPECT_EQ(ventas.cxGrid->Modelo()->rowCount(), 1);

    // An empty month says so and turns printing off.
    ventas.CmbxMes->setCurrentIndex(5);
    ventas.cxBtnQ->click();
    EXPECT_EQ(seam.lastMessage(), QStringLiteral("No se registran Percepciones en el periodo."));
    EXPECT_FALSE(ventas.cxBtnImprimir->isEnabled());
    // The empty query in ventas must not reach the rows of the other screen.
    EXPECT_EQ(compras.cxGrid->Modelo()->rowCount(), 3);
}

// Every list grid of these screens reads as the SICORE grid does: captions,
// regional amounts, nothing cut, columns that follow the window.
TEST_F(FrmSiapTest, ListGridsShowCaptionsRegionalAmountsAndFollowTheWindow)
{
    const TOpcionesSiap julio{EncodeDate(2025, 7, 1), EncodeDate(2025, 7, 31)};
    // One screen to check: crear builds it with its rows already loaded and hands over ownership,
    // grilla finds its grid from the QDialog base, and que labels a failure.
    struct Caso {
        const char* que;
        std::function<std::unique_ptr<QDialog>()> crear;
        std::function<GrillaVista*(QDialog*)> grilla;
    };
    // Generic so that Preparar is called on the concrete form type. The returned unique_ptr takes
    // ownership of the form the caller made with new.
    const auto siap = [julio](auto* f) {
        f->Preparar(julio);
        return std::unique_ptr<QDialog>(f);
    };
    const auto lista = [](TfrmSiapIBB* f) {
        f->CmbxMes->setCurrentIndex(6);
        f->CmbxAno->setCurrentText(QStringLiteral("2025"));
        f->cxBtnQ->click();
        return std::unique_ptr<QDialog>(f);
    };
    // The cast is not checked at run time, so in the table each factory must be paired with the
    // accessor of its own family.
    const auto deSiap = [](QDialog* d) { return static_cast<TfrmSiapRetPer*>(d)->cxGrid; };
    const auto deLista = [](QDialog* d) { return static_cast<TfrmSiapIBB*>(d)->cxGrid; };
    const Caso casos[] = {
        {"SUSS", [&] { return siap(new TfrmSiapSUSSRetEnCobros); }, deSiap},
        {"IVA perceptions", [&] { return siap(new TfrmSiapIvaPerEnVentas); }, deSiap},
        {"gross income in purchases", [&] { return lista(new TfrmSiapIBPerEnCompras); }, deLista},
        {"gross income in sales", [&] { return lista(new TfrmSiapIBPerEnVentas); }, deLista},
    };
    for (const Caso& c : casos) {
        std::unique_ptr<QDialog> frm = c.crear();
        frm->resize(700, 400);
        frm->show();
        // The show and resize events have to be handled first, as the check compares real column
        // widths with the viewport.
        QApplication::processEvents();
        ComprobarGrillaLegible(frm.get(), c.grilla(frm.get()), c.que);
    }
}
