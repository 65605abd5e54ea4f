#include "core/data/DataModule.h"
#include "core/text/Fechas.h"
#include "support/ScriptedSeam.h"
#include "support/TestDb.h"
#include "taxexports/ui/SiapRegInfoComprasVentas.h"
#include "vouchers/Comprobantes.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>

using namespace trv;
using namespace trv::test;

namespace {

QByteArray Leer(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

} // namespace

class LibroIVADigitalScreenTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        schema = FreshCompany(QStringLiteral("libroivaui"), true,
                              {QStringLiteral("tests/taxexports/seeds/libroiva/010-compras-agosto.sql"),
                               QStringLiteral("tests/taxexports/seeds/libroiva/020-ventas-agosto.sql")});
    }
    void SetUp() override
    {
        ConnectModule(schema);
        DefinirComprobantesAUtilizar(0);
        TFrmSiapRegInfoComprasVentas::Previsualizar = [this](ReporteQr& qr, QWidget*) { previstos << qr.titulo; };
    }
    void TearDown() override
    {
        TFrmSiapRegInfoComprasVentas::Previsualizar = nullptr;
        LiberarDataModule();
    }
    static QString schema;
    ScriptedSeam seam;
    QTemporaryDir dir;
    QStringList previstos;
};
QString LibroIVADigitalScreenTest::schema;

TEST_F(LibroIVADigitalScreenTest, StartsOnThePreviousMonthWithPurchasesAndEveryPointOfSale)
{
    TFrmSiapRegInfoComprasVentas frm;
    frm.IdEntidad = 1;
    frm.PreparaFrm();
    const QDate ref = GetServerDateTime().date().addMonths(-1);
    EXPECT_EQ(frm.CmbxMes->count(), 12);
    EXPECT_EQ(frm.CmbxMes->itemText(0), QStringLiteral("Enero"));
    EXPECT_EQ(frm.CmbxMes->currentText(), NombreDelMes[ref.month()]);
    EXPECT_EQ(frm.CmbxAno->currentText(), QString::number(ref.year()));
    EXPECT_EQ(frm.Exportacion.FDesde, QDate(ref.year(), ref.month(), 1));
    EXPECT_EQ(frm.Exportacion.FHasta, QDate(ref.year(), ref.month(), ref.daysInMonth()));
    EXPECT_EQ(frm.CboBoxTReg->currentText(), QStringLiteral("Compras"));
    EXPECT_EQ(frm.CboBxSecuencia->count(), 10);
    EXPECT_EQ(frm.CboBxSecuencia->currentText(), QStringLiteral("Original"));
    EXPECT_FALSE(frm.cxChkBxCUITFromEmpresas->isChecked());
    EXPECT_TRUE(frm.ChkBxAllPtsVts->isChecked());
    EXPECT_FALSE(frm.cxChkCboBxPtoVta->isEnabled());
    EXPECT_EQ(frm.PtosVtaSeleccionados(), QString());

    frm.ChkBxAllPtsVts->click();
    EXPECT_TRUE(frm.cxChkCboBxPtoVta->isEnabled());
    ASSERT_GT(frm.cxChkCboBxPtoVta->count(), 0);
    EXPECT_FALSE(frm.PtosVtaSeleccionados().isEmpty());
}

TEST_F(LibroIVADigitalScreenTest, ExportsTheChosenBookAndPreviewsItsReport)
{
    TFrmSiapRegInfoComprasVentas frm;
    frm.IdEntidad = 1;
    frm.PreparaFrm();
    frm.CmbxAno->setEditText(QStringLiteral("2026"));
    frm.CmbxMes->setCurrentIndex(7);
    frm.CboBoxTReg->setCurrentIndex(1);
    seam.answerFile(QDir(dir.path()).filePath(QStringLiteral("LIBRO_IVA_DIGITAL_VENTAS_CBTE.TXT")));
    frm.cxBtnExportar->click();
    EXPECT_EQ(Leer(QDir(dir.path()).filePath(QStringLiteral("LIBRO_IVA_DIGITAL_VENTAS_CBTE.TXT"))),
              Leer(SourcePath(
                  QStringLiteral("tests/taxexports/golden/libroiva/agosto2026/LIBRO_IVA_DIGITAL_VENTAS_CBTE.TXT"))));
    EXPECT_EQ(previstos,
              QStringList{QStringLiteral("Informe de exportacion - LIBRO IVA DIFITAL - VENTAS - Periodo Agosto 2026")});
    EXPECT_TRUE(QFile::exists(frm.Exportacion.ArchivoPDF()));
}

TEST_F(LibroIVADigitalScreenTest, AYearThatIsNotANumberStopsTheRunBeforeAnyQuery)
{
    TFrmSiapRegInfoComprasVentas frm;
    frm.IdEntidad = 1;
    frm.PreparaFrm();
    frm.CmbxAno->setEditText(QStringLiteral("20x6"));
    seam.clear();
    frm.cxBtnExportar->click();
    EXPECT_FALSE(seam.messages().isEmpty());
    EXPECT_TRUE(previstos.isEmpty());
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
    // The whole value and the field it was typed in, as an error.
    EXPECT_EQ(seam.messages(),
              QStringList{QStringLiteral("El valor \"20x6\" del campo Año no es un número entero válido.")});
    EXPECT_EQ(seam.events().last().kind, MsgKind::Error);
}

TEST_F(LibroIVADigitalScreenTest, TheYearListReachesTheCurrentYear)
{
    TFrmSiapRegInfoComprasVentas frm;
    frm.IdEntidad = 1;
    frm.PreparaFrm();
    const QString actual = QString::number(QDate::currentDate().year());
    EXPECT_EQ(frm.CmbxAno->itemText(0), QString::number(kAnioPeriodoPrimero));
    EXPECT_GE(frm.CmbxAno->findText(actual), 0);
    EXPECT_GE(frm.CmbxAno->findText(QStringLiteral("2020")), 0);
    frm.CmbxAno->setCurrentIndex(frm.CmbxAno->findText(actual));
    EXPECT_EQ(frm.Opciones().Anio, QDate::currentDate().year());
}

TEST_F(LibroIVADigitalScreenTest, EveryPointOfSaleUntickedSaysSoAndExportsNothing)
{
    TFrmSiapRegInfoComprasVentas frm;
    frm.IdEntidad = 1;
    frm.PreparaFrm();
    frm.CmbxAno->setEditText(QStringLiteral("2026"));
    frm.CmbxMes->setCurrentIndex(7);
    frm.CboBoxTReg->setCurrentIndex(1);
    frm.ChkBxAllPtsVts->click();
    ASSERT_GT(frm.cxChkCboBxPtoVta->count(), 0);
    for (int i = 0; i < frm.cxChkCboBxPtoVta->count(); ++i)
        frm.cxChkCboBxPtoVta->item(i)->setCheckState(Qt::Unchecked);
    seam.clear();
    frm.cxBtnExportar->click();
    EXPECT_EQ(seam.messages(), QStringList{kMsjSinPtosVta});
    for (const SeamEvent& e : seam.events())
        EXPECT_NE(e.what, QStringLiteral("saveFileName"));
    EXPECT_TRUE(previstos.isEmpty());
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
}

// The run shows the module's process notice while it works, puts it away
// for the save question and the replace question, and leaves no wait cursor.
TEST_F(LibroIVADigitalScreenTest, TheRunShowsTheProcessNoticeAndAsksBeforeReplacingTheBook)
{
    TFrmSiapRegInfoComprasVentas frm;
    frm.IdEntidad = 1;
    frm.PreparaFrm();
    frm.CmbxAno->setEditText(QStringLiteral("2026"));
    frm.CmbxMes->setCurrentIndex(7);
    frm.CboBoxTReg->setCurrentIndex(1);
    const QString cbte = QDir(dir.path()).filePath(QStringLiteral("LIBRO_IVA_DIGITAL_VENTAS_CBTE.TXT"));
    const QString alic = QDir(dir.path()).filePath(QStringLiteral("LIBRO_IVA_DIGITAL_VENTAS_ALICUOTAS.TXT"));
    seam.answerFile(cbte);
    frm.cxBtnExportar->click();
    const QByteArray una = Leer(cbte);

    seam.clear();
    seam.answerFile(cbte);
    seam.answerMessage(mrYes);
    frm.cxBtnExportar->click();
    const QStringList vistos = seam.steps();
    const QString aviso = QStringLiteral("notice:Exportando el Libro IVA Digital...");
    EXPECT_EQ(vistos, (QStringList{aviso, QStringLiteral("notice:"),
                                   QStringLiteral("saveFileName:LIBRO_IVA_DIGITAL_VENTAS_CBTE.TXT"), aviso,
                                   QStringLiteral("notice:"),
                                   QStringLiteral("message:") + PreguntaReemplazarLibroIVA(dir.path(), {cbte, alic}),
                                   aviso, QStringLiteral("notice:")}));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(Leer(cbte), una);
    EXPECT_EQ(previstos.size(), 2);
}
