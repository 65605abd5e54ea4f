/*
 * Checks the month and year boxes, the point-of-sale chooser and the report preview on a demo
 * company. The schema is made once and shared, while the connection is opened and released around
 * each test. It has to be open before the chooser fills its list or a cursor reads rows. The
 * controls are driven directly, and the results are read back as periods, id lists and cursor
 * positions.
 */
#include "core/data/DataModule.h"
#include "taxexports/ui/ExportControles.h"
#include "support/ScriptedSeam.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>

#include "core/reports/ReportePaginas.h"

#include <QApplication>
#include <QCheckBox>
#include <QPrintPreviewDialog>
#include <QTimer>
#include <QComboBox>
#include <QListWidget>


using namespace trv;
using namespace trv::test;

class ExportControlesTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { schema = FreshCompany(QStringLiteral("expctl"), true); }
    void SetUp() override { ConnectModule(schema); }
    void TearDown() override { LiberarDataModule(); }
    static QString schema;
    ScriptedSeam seam;
};
QString ExportControlesTest::schema;

TEST_F(ExportControlesTest, MonthAndYearBoxes)
{
    QComboBox mes, ano;
    PrepararCajasPeriodo(&mes, &ano, EncodeDate(1998, 2, 10));
    EXPECT_EQ(mes.count(), 12);
    EXPECT_EQ(mes.currentText(), QStringLiteral("Febrero"));
    EXPECT_EQ(ano.count(), 101);
    EXPECT_EQ(ano.currentText(), QStringLiteral("1998"));
    // With these flags the period is the first half of the month: February 1998 gives the 1st to
    // the 15th.
    const TPeriodo p = PeriodoDeCajas(&mes, &ano, true, false);
    EXPECT_EQ(p.Desde, EncodeDate(1998, 2, 1));
    EXPECT_EQ(p.Hasta, EncodeDate(1998, 2, 15));
    // The year can be typed, so text that is no number has to throw instead of giving a period.
    ano.setCurrentText(QStringLiteral("dos mil"));
    EXPECT_THROW(PeriodoDeCajas(&mes, &ano), ConvertError);
}

TEST_F(ExportControlesTest, ThePointOfSaleChooser)
{
    SelectorPtosVta s;
    s.show();
    EXPECT_TRUE(s.ChkTodos()->isChecked());
    EXPECT_EQ(s.ChkTodos()->text(), QStringLiteral("Todos los Puntos de Ventas"));
    EXPECT_FALSE(s.Lista()->isEnabled());
    EXPECT_EQ(s.Lista()->count(), 0);
    EXPECT_EQ(s.IdsSeleccionados(), QString());

    s.ChkTodos()->click();
    EXPECT_FALSE(s.ChkTodos()->isChecked());
    EXPECT_TRUE(s.Lista()->isEnabled());
    ASSERT_EQ(s.Lista()->count(), 4);
    // Each point of sale by its number and name: the two "Mostrador" differ.
    EXPECT_EQ(s.Lista()->item(0)->text(), QStringLiteral("0001 - Mostrador (anulado)"));
    EXPECT_EQ(s.Lista()->item(1)->text(), QStringLiteral("0001 - Mostrador"));
    EXPECT_EQ(s.Lista()->item(2)->text(), QStringLiteral("0002 - Mostrador"));
    EXPECT_EQ(s.Lista()->item(0)->toolTip(), QStringLiteral("0001"));
    // The ids follow the order of the list, not their own: row 1 is id 4, so unchecking it leaves
    // "1,2,3".
    EXPECT_EQ(s.IdsSeleccionados(), QStringLiteral("1,4,2,3"));
    s.Lista()->item(1)->setCheckState(Qt::Unchecked);
    EXPECT_EQ(s.IdsSeleccionados(), QStringLiteral("1,2,3"));

    // Checking "all" again empties and disables the list.
    s.ChkTodos()->click();
    EXPECT_FALSE(s.Lista()->isEnabled());
    EXPECT_EQ(s.Lista()->count(), 0);
    EXPECT_EQ(s.IdsSeleccionados(), QString());
}

TEST_F(ExportControlesTest, TheReportButtonPreviewsFromTheFirstRow)
{
    DataCursor q(kSQLPtosVta);
    q.open(DtMod->MyConnection);
    // Rows count from 0. The cursor starts away from the first, so the 0 expected at the end shows
    // that the preview moved it.
    q.setRecNo(2);
    ReporteQr qr;
    ArmarListadoQr(qr, QStringLiteral("Puntos de venta"),
                   {ColumnaQr(QStringLiteral("Nro"), QStringLiteral("NroPtoVta"), 60),
                    ColumnaQr(QStringLiteral("Descripción"), QStringLiteral("Descripcion"), 300)},
                   &q);
    PreparaQR(qr);
    // Queued before the preview opens, because the call blocks until the preview is closed; its
    // event loop runs this.
    QTimer::singleShot(0, [&] {
        if (QWidget* w = QApplication::activeModalWidget())
            w->close();
    });
    VerReporteExport(qr, q);
    EXPECT_EQ(qr.Paginas(), 1);
    EXPECT_EQ(q.recNo(), 0);
}
