// The company master window's side buttons as a new user meets them, with
// the real treasury and voucher windows behind them: "&Cbtes.(Ctrl+F2)"
// lists the company's vouchers by type and dates and opens the chosen one
// in the inspector, until the user leaves the type picker.
#include "core/data/DataModule.h"
#include "core/data/UsuarioActivo.h"
#include "core/data/Usuarios.h"
#include "core/messages/AppMessage.h"
#include "core/text/Fechas.h"
#include "core/ui/FrmFechasDesdeHasta.h"
#include "core/ui/UiKeys.h"
#include "entities/Proveedores.h"
#include "entities/ui/FrmEmpresasABM.h"
#include "support/ProveedoresPrueba.h"
#include "support/QStringPrint.h"
#include "support/ScriptedSeam.h"
#include "support/TestDb.h"
#include "vouchers/Comprobantes.h"
#include "vouchers/ui/FrmComprobantesABM.h"
#include "vouchers/ui/FrmComprobantesMuestra.h"
#include "vouchers/ui/FrmComprobantesTiposEstados.h"
#include "vouchers/ui/ProveedorComprobantes.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>

using namespace trv;
using namespace trv::test;

namespace {

// The date question of the list: November 2026.
void Noviembre(QDialog* d)
{
    auto* f = qobject_cast<TFrmFechasDesdeHasta*>(d);
    ASSERT_NE(f, nullptr);
    f->PoneFechas(EncodeDate(2026, 11, 1), EncodeDate(2026, 11, 30));
    f->cxBtnAceptar->click();
}

} // namespace

TEST(EmpresasComprobantes, TheVouchersButtonListsTheCompanysVouchersAndOpensOneInTheInspector)
{
    const QString schema = FreshCompany(QStringLiteral("empcbtes"), true);
    ConnectModule(schema, 1, 1);
    VaciarRUsuarios(UsuarioActivo);
    ASSERT_TRUE(SetUsuarioActivoById(1));
    DefinirComprobantesAUtilizar(0);
    AdminSql(schema, QStringLiteral("INSERT INTO UsuariosPermisos (Id_Usuario, Usuario, Id_Permiso, Estado) "
                                    "VALUES (1, 'admin', 6, 20);"));
    // The voucher windows' provider, given back at the end.
    const RestauraProveedor<TProveedorComprobantes> antes;
    InstalarComprobantesUi();
    ScriptedSeam seam;

    QList<qint32> listados;
    qint32 inspeccionado = 0;
    int tipos = 0;
    {
        TFrmEmpresasABM f(1);
        // The type picker: "Factura A" the first time, left the second.
        std::function<void(QDialog*)> picker = [&](QDialog* d) {
            auto* t = qobject_cast<TFrmComprobantesTiposEstados*>(d);
            ASSERT_NE(t, nullptr);
            if (++tipos == 2) {
                t->reject();
                return;
            }
            Tecla(t->LstTipos, Qt::Key_F, Qt::NoModifier, QStringLiteral("f"));
            ASSERT_EQ(t->LstTipos->currentItem()->text(), QStringLiteral("Factura A"));
            AlAbrir([&](QDialog* fechas) {
                // The list of the company's invoices of November.
                AlAbrir([&](QDialog* lista) {
                    auto* m = qobject_cast<TFrmComprobantesMuestra*>(lista);
                    ASSERT_NE(m, nullptr);
                    for (const TFilaMuestra& r : m->Filas()) {
                        EXPECT_EQ(r.IdEmpresa, 1);
                        listados << r.IdComprobante;
                    }
                    ASSERT_TRUE(m->Localizar(10));
                    AlAbrir([&](QDialog* insp) {
                        auto* i = qobject_cast<TFrmComprobantesABM*>(insp);
                        ASSERT_NE(i, nullptr);
                        inspeccionado = i->Comprobante().Cab.IdComprobante;
                        // Back from the inspector: the list asks its dates
                        // again; leaving it goes back to the types.
                        AlAbrir([&](QDialog* fechas2) {
                            AlAbrir(picker);
                            fechas2->reject();
                        });
                        i->reject();
                    });
                    Tecla(Foco(m), Qt::Key_F2);
                });
                Noviembre(fechas);
            });
            Tecla(Foco(t), Qt::Key_F2);
        };
        AlAbrir(picker);
        Tecla(f.EdtNombre, Qt::Key_F2, Qt::ControlModifier);
    }
    EXPECT_EQ(tipos, 2);
    std::sort(listados.begin(), listados.end());
    EXPECT_EQ(listados, (QList<qint32>{1, 10, 14}));
    EXPECT_EQ(inspeccionado, 10);
    EXPECT_TRUE(seam.messages().isEmpty()) << seam.messages().join(QStringLiteral(" | ")).toStdString();
    UnSetAppMoverseConEnter();
    LiberarDataModule();
}
