#include "core/data/DataModule.h"
#include "core/text/Fechas.h"
#include "support/ScriptedSeam.h"
#include "support/TestDb.h"
#include "taxexports/ui/SiapRegInfoComprasVentas.h"
#include "vouchers/Comprobantes.h"

#include <gtest/gtest.h>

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
              Leer(SourcePath(QStringLiteral("tests/taxexports/golden/libroiva/agosto2026/LIBRO_IVA_DIGITAL_VENTAS_CBTE.TXT"))));
    EXPECT_EQ(previstos, QStringList{QStringLiteral("Informe de exportacion - LIBRO IVA DIFITAL - VENTAS - Periodo Agosto 2026")});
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
}
