// The ARBANet perceptions grid opens the voucher of the row double-clicked
// in the voucher inspector.
#include "core/data/DataModule.h"
#include "core/data/UsuarioActivo.h"
#include "core/data/Usuarios.h"
#include "core/ui/GrillaVista.h"
#include "core/ui/UiKeys.h"
#include "support/ScriptedSeam.h"
#include "support/TestDb.h"
#include "taxexports/ui/FrmArbaIBB.h"
#include "vouchers/Comprobantes.h"
#include "vouchers/ui/FrmComprobantesABM.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QPushButton>
#include <QSqlRecord>

using namespace trv;
using namespace trv::test;

TEST(FrmArbaIBBInspector, DoubleClickOpensTheRowsVoucher)
{
    const QString schema =
        FreshCompany(QStringLiteral("arbainsp"), true, {QStringLiteral("tests/taxexports/seeds/arba.sql")});
    // The permission row is written before user 1 becomes the active user below, so it is in place
    // when the screens run.
    AdminSql(schema, QStringLiteral("INSERT INTO UsuariosPermisos (Id_Usuario, Usuario, Id_Permiso, Valor, Estado) "
                                    "VALUES (1, 'admin', 6, NULL, 20)"));
    ConnectModule(schema);
    SetUsuarioActivoById(1);
    DefinirComprobantesAUtilizar(0);
    ScriptedSeam seam;
    TfrmArbaIBBPer_Practicadas frm;
    frm.PreparaFrm();
    frm.CmbxMes->setCurrentIndex(7);
    frm.CmbxAno->setCurrentText(QStringLiteral("2025"));
    frm.cxBtnQ->click();
    // The test reads row 1, counting from 0, so the month must list at least two perceptions.
    // Stopping here avoids reading a record that does not exist.
    ASSERT_GT(frm.Per.MyQ.recordCount(), 1);
    const qint32 esperado = qint32(frm.Per.MyQ.record(1).value(QStringLiteral("Id_Comprobante")).toLongLong());
    // Stays 0 if no voucher window opens, so the comparison with the row's id also catches a
    // double click that does nothing.
    qint32 abierto = 0;
    // Set up before the signal is emitted, because the emit returns after the voucher window has
    // closed. F2 is what closes it.
    AlAbrir([&abierto](QDialog* d) {
        auto* f = qobject_cast<TFrmComprobantesABM*>(d);
        ASSERT_NE(f, nullptr);
        abierto = f->Comprobante().Cab.IdComprobante;
        Tecla(Foco(d), Qt::Key_F2);
    });
    emit frm.cxGrid->FilaDobleClick(1);
    EXPECT_EQ(abierto, esperado);
    EXPECT_TRUE(seam.messages().isEmpty()) << seam.lastMessage().toStdString();
    LiberarDataModule();
}
