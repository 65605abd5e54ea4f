// The sums window offscreen over the demo month: caption, the 7 x 3 grid
// equal to plain sums of the rows, "&Salir"; and a type without vouchers
// telling so without a window.
#include "core/data/Consulta.h"
#include "core/data/DataModule.h"
#include "core/data/Usuarios.h"
#include "core/text/Decimal.h"
#include "core/ui/UiKeys.h"
#include "support/QStringPrint.h"
#include "support/ScriptedSeam.h"
#include "support/TestDb.h"
#include "vouchers/Comprobantes.h"
#include "vouchers/ui/FrmComprobantesEstadoSuma.h"

#include <gtest/gtest.h>

#include <QPushButton>
#include <QTableWidget>

using namespace trv;
using namespace trv::test;

// There is no fixture here, so the test connects, sets the user and releases the data module
// itself. The ASSERTs sit inside the lambda and leave just that, so the release at the end is
// still reached.
TEST(FrmComprobantesEstadoSuma, MonthOfInvoicesBAndNothingToSum)
{
    const QString schema = FreshCompany(QStringLiteral("frmsumaest"), true);
    ConnectModule(schema, 1, 1);
    SetUsuarioActivoById(1);
    DefinirComprobantesAUtilizar(0);
    ScriptedSeam seam;

    // Plain sums of invoices B of November by state (1 paid, 2 unpaid, 3
    // annulled), column by column.
    const QStringList columnas{QStringLiteral("COUNT(*)"),         QStringLiteral("SUM(SubTotal)"),
                               QStringLiteral("SUM(NetoGravado)"), QStringLiteral("SUM(IVA)"),
                               QStringLiteral("SUM(IvaRni)"),      QStringLiteral("SUM(ImpRetPercImpInternos)"),
                               QStringLiteral("SUM(Total)")};
    // Outer index is the grid column, inner index the grid row: esperado[2][0] is the number of
    // annulled vouchers. The order of `columnas` must follow the grid's rows; index 4,
    // SUM(IvaRni), matches the row headed I.V.A R.N.I.
    QList<QStringList> esperado;
    for (int estado = 1; estado <= 3; ++estado) {
        QStringList col;
        for (int f = 0; f < columnas.size(); ++f) {
            // SUM over no rows is NULL, and IFNULL turns it into 0, so a state without vouchers
            // still gives a figure. BETWEEN includes both ends, matching the two dates given to
            // the window.
            const double v =
                Valor<double>(QStringLiteral("SELECT IFNULL(%1, 0) FROM Comprobantes WHERE Estado = %2 AND "
                                             "TipoComprobante = 13 AND Fecha BETWEEN '2026-11-01' AND "
                                             "'2026-11-30'")
                                  .arg(columnas[f])
                                  .arg(estado));
            // The first row is a count, written plain and without decimals; the others are amounts
            // in the default locale with two decimals. A value of 12 is thus "12" in row 0 but has
            // two decimals elsewhere.
            col << (f == 0 ? QString::number(qint64(v)) : QLocale().toString(v, 'f', 2));
        }
        esperado << col;
    }
    AlAbrir([esperado](QDialog* d) {
        auto* f = qobject_cast<TFrmComprobantesEstadoSuma*>(d);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->windowTitle(), QStringLiteral("Totales Factura B del 01/11/2026 al 30/11/2026"));
        ASSERT_EQ(f->GrdSumas->rowCount(), 7);
        ASSERT_EQ(f->GrdSumas->columnCount(), 3);
        // Column 2 stands for state 3, as the columns start at 0 and the states at 1.
        EXPECT_EQ(f->GrdSumas->horizontalHeaderItem(2)->text(), QStringLiteral("Anulados"));
        EXPECT_EQ(f->GrdSumas->verticalHeaderItem(4)->text(), QStringLiteral("I.V.A R.N.I"));
        for (int c = 0; c < 3; ++c)
            for (int r = 0; r < 7; ++r)
                EXPECT_EQ(f->GrdSumas->item(r, c)->text(), esperado[c][r]) << r << "," << c;
        // Leaving through the button is what lets the opening call below return.
        f->BtnSalir->click();
    });
    PrendeFrmComprobantesEstadoSuma(13, EncodeDate(2026, 11, 1), EncodeDate(2026, 11, 30));
    // Checked before the second call, so the message expected after it can only come from the
    // empty month.
    EXPECT_TRUE(seam.messages().isEmpty());

    // No steps are prepared for this call because no window may appear: January 2020 has no
    // vouchers, and the message takes the window's place.
    PrendeFrmComprobantesEstadoSuma(13, EncodeDate(2020, 1, 1), EncodeDate(2020, 1, 31));
    EXPECT_EQ(seam.messages(), QStringList{QStringLiteral("Consulta sin Respuesta.")});
    LiberarDataModule();
}
