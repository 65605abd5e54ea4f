// The voucher windows' provider once the program installs it: "Ver
// Comprobante" opens the inspector, the choice of a voucher lists the ids
// given and returns the one chosen (0 when cancelled).
#include "core/data/DataModule.h"
#include "core/data/UsuarioActivo.h"
#include "core/data/Usuarios.h"
#include "core/ui/UiKeys.h"
#include "support/ProveedoresPrueba.h"
#include "support/ScriptedSeam.h"
#include "support/TestDb.h"
#include "vouchers/Comprobantes.h"
#include "vouchers/ui/FrmComprobantesABM.h"
#include "vouchers/ui/FrmComprobantesMuestra.h"
#include "vouchers/ui/ProveedorComprobantes.h"

#include <gtest/gtest.h>

#include <QTableWidget>

using namespace trv;
using namespace trv::test;

TEST(VisoresComprobantes, ImputationOpensAndChoosesVouchers)
{
    const QString schema = FreshCompany(QStringLiteral("visores"), true);
    AdminSql(schema, QStringLiteral("INSERT INTO UsuariosPermisos (Id_Usuario, Usuario, Id_Permiso, Valor, Estado) "
                                    "VALUES (1, 'admin', 6, NULL, 20)"));
    ConnectModule(schema);
    SetUsuarioActivoById(1);
    DefinirComprobantesAUtilizar(0);
    ScriptedSeam seam;
    // Given back at the end.
    const RestauraProveedor<TProveedorComprobantes> antes;
    InstalarComprobantesUi();

    qint32 visto = 0;
    AlAbrir([&visto](QDialog* d) {
        auto* f = qobject_cast<TFrmComprobantesABM*>(d);
        ASSERT_NE(f, nullptr);
        visto = f->Comprobante().Cab.IdComprobante;
        Tecla(Foco(d), Qt::Key_F2);
    });
    ProveedorComprobantes().VerComprobante(61);
    EXPECT_EQ(visto, 61);

    // The payment orders 61 and 64: the second is chosen.
    AlAbrir([](QDialog* d) {
        auto* f = qobject_cast<TFrmComprobantesMuestra*>(d);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->windowTitle(), QStringLiteral("Ordenes de Pago"));
        ASSERT_EQ(f->Grilla->rowCount(), 2);
        f->Grilla->setCurrentCell(1, TFrmComprobantesMuestra::cFecha);
        Tecla(Foco(d), Qt::Key_F2);
    });
    EXPECT_EQ(ProveedorComprobantes().ElegirComprobante(QStringLiteral("61,64"), QStringLiteral("Ordenes de Pago")),
              64);
    AlAbrir([](QDialog* d) { Tecla(Foco(d), Qt::Key_Escape); });
    EXPECT_EQ(ProveedorComprobantes().ElegirComprobante(QStringLiteral("61,64"), QString()), 0);
    EXPECT_TRUE(seam.messages().isEmpty()) << seam.lastMessage().toStdString();
    LiberarDataModule();
}
