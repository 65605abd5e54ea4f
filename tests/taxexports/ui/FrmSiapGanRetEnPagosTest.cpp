/*
 * Drives the dialog that exports income-tax withholdings made on payments, from a seeded company
 * schema to a text file compared with a golden copy. The suite builds the schema once; each test
 * connects the data module to it and releases it afterwards. The form is local to the test body,
 * so it is gone before the module is released.
 */
#include "core/data/DataModule.h"
#include "core/text/Fechas.h"
#include "core/ui/GrillaVista.h"
#include "support/GoldenExportaciones.h"
#include "support/ScriptedSeam.h"
#include "support/TestDb.h"
#include "taxexports/ui/FrmSiapGanRetEnPagos.h"
#include "vouchers/Comprobantes.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QPushButton>
#include <QTemporaryDir>

using namespace trv;
using namespace trv::test;

class FrmSiapGanRetEnPagosTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        schema = FreshCompany(QStringLiteral("frmganretpagos"), true,
                              {QStringLiteral("tests/taxexports/seeds/siap-ganretpagos.sql")});
    }
    void SetUp() override
    {
        ConnectModule(schema);
        DefinirComprobantesAUtilizar(0);
        ASSERT_TRUE(dir.isValid());
    }
    void TearDown() override { LiberarDataModule(); }

    // Static because SetUpTestSuite fills it before a fixture object exists.
    static inline QString schema;
    QTemporaryDir dir;
    ScriptedSeam seam;
};

TEST_F(FrmSiapGanRetEnPagosTest, ScreenListsThePeriodWritesItsFileAndClosesWithEsc)
{
    TFrmSiapGanRetEnPagos frm;
    EXPECT_EQ(frm.JvXPBtnExportar->text(), QStringLiteral("&Exportar a Sicore"));
    EXPECT_EQ(frm.JvXPBtnSalir->text(), QStringLiteral("&Salir"));
    frm.Preparar({1, EncodeDate(2025, 8, 1), EncodeDate(2025, 8, 31), QStringLiteral("08/2025")});
    EXPECT_EQ(frm.windowTitle(), QStringLiteral("Ganancias - Retenciones en Pagos - Período : 08/2025"));
    EXPECT_EQ(frm.cxGrid->Modelo()->rowCount(), 4);

    const QString ruta = QDir(dir.path()).filePath(QStringLiteral("082025.TXT"));
    // Queued before the click, since the export asks for its path while the click is still
    // running.
    seam.answerFile(ruta);
    frm.JvXPBtnExportar->click();
    EXPECT_EQ(LeerArchivo(ruta), Golden(QStringLiteral("siap-ganretpagos-2025-08.txt")));

    frm.show();
    // Sent straight to the form, so the test does not depend on keyboard focus. Escape must end as
    // Accepted here, whereas a plain QDialog would end as Rejected.
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&frm, &esc);
    EXPECT_EQ(frm.result(), int(QDialog::Accepted));
    EXPECT_FALSE(frm.isVisible());
}
