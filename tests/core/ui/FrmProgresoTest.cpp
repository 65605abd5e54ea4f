/*
 * Runs the import of a spreadsheet into a script with a progress window attached, once to the end
 * and once after its cancel button was pressed. The window is passed to ExcelToMySQLScript by
 * pointer, and a cancelled one makes that call return false.
 */
#include "core/reports/Planillas.h"
#include "core/ui/FrmProgreso.h"
#include "support/ScriptedSeam.h"

#include <gtest/gtest.h>

#include <QProgressDialog>
#include <QTemporaryDir>

using namespace trv;
using namespace trv::test;

TEST(FrmProgresoTest, TheScriptShowsItsStepsAndCanBeCancelled)
{
    ScriptedSeam seam;
    QTemporaryDir dir;
    const QString f = dir.filePath(QStringLiteral("hoja.xlsx"));
    ASSERT_NO_THROW(EscribirXlsx(f, {{QStringLiteral("Codigo")}, {QStringLiteral("1")}, {QStringLiteral("2")}}, true));

    FrmProgreso progreso(QStringLiteral("Importando"));
    QString script;
    ASSERT_TRUE(ExcelToMySQLScript(f, QStringLiteral("T"), script, &progreso));
    EXPECT_EQ(progreso.Dialogo()->labelText(), QStringLiteral("Importando Registros  2 de 2"));
    EXPECT_EQ(progreso.Dialogo()->maximum(), 3);
    EXPECT_FALSE(progreso.Dialogo()->isVisible());

    // The cancel button.
    FrmProgreso cancelado(QStringLiteral("Importando"));
    cancelado.Iniciar(1, 1);
    cancelado.Dialogo()->cancel();
    EXPECT_FALSE(ExcelToMySQLScript(f, QStringLiteral("T"), script, &cancelado));
    // The variable was already used by the successful run, so finding it empty shows that
    // cancelling leaves no earlier or partial script behind.
    EXPECT_TRUE(script.isEmpty());
}
