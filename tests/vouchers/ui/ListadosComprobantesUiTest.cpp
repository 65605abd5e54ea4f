// The voucher listings reached from their windows offscreen on the demo
// month: "&Imprimir [F7]" of the voucher list previews the general listing
// of its rows, the provider's report of applied vouchers previews the detail
// listing, and a listing with nothing to list says so and shows nothing.
#include "core/data/DataModule.h"
#include "core/data/UsuarioActivo.h"
#include "core/data/Usuarios.h"
#include "core/ui/UiKeys.h"
#include "entities/Proveedores.h"
#include "support/PdfText.h"
#include "support/QStringPrint.h"
#include "support/ScriptedSeam.h"
#include "support/TestDb.h"
#include "vouchers/Comprobantes.h"
#include "vouchers/TComprobantes.h"
#include "vouchers/ui/FrmComprobantesMuestra.h"
#include "vouchers/ui/ListadosComprobantesUi.h"
#include "vouchers/ui/ProveedorComprobantes.h"

#include <gtest/gtest.h>

#include <QTableWidget>
#include <QTemporaryDir>

using namespace trv;
using namespace trv::test;

namespace {

// Replaces the preview hook with one that saves each report as a PDF and keeps its text in vistas,
// so the tests can count previews and read them without a window. The provider and the hook are
// process-wide, so SetUp saves both and TearDown puts them back.
class ListadosComprobantesUi : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // One company is created for the whole suite and each test connects to it anew in SetUp.
        // The pointer delays building the string until the suite starts.
        schema = new QString(FreshCompany(QStringLiteral("listadosui"), true));
        // Written before any SetUp makes user 1 the active one, so both tests run with this
        // permission in place.
        AdminSql(*schema,
                 QStringLiteral("INSERT INTO UsuariosPermisos (Id_Usuario, Usuario, Id_Permiso, Valor, Estado) "
                                "VALUES (1, 'admin', 6, NULL, 20)"));
    }
    static void TearDownTestSuite()
    {
        delete schema;
        schema = nullptr;
    }
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // Drops whatever user an earlier test left active before the new connection is made.
        VaciarRUsuarios(UsuarioActivo);
        ConnectModule(*schema, 1, 1);
        SetUsuarioActivoById(1);
        DefinirComprobantesAUtilizar(0);
        // Both old values have to be taken before InstalarComprobantesUi runs, or TearDown could
        // not return to the state found here.
        m_proveedorAntes = &ProveedorComprobantes();
        m_vistaAntes = PrevisualizarListadosComprobantes;
        InstalarComprobantesUi();
        // Assigned after the installation so that this hook is the one in force. It captures the
        // fixture, so it must not outlive the test. The size of vistas numbers the files:
        // vista0.pdf, then vista1.pdf.
        PrevisualizarListadosComprobantes = [this](ReporteQr& qr, QWidget*) {
            const QString pdf = dir.filePath(QStringLiteral("vista%1.pdf").arg(vistas.size()));
            qr.GuardarPDF(pdf);
            vistas << PdfText(pdf);
        };
    }
    void TearDown() override
    {
        PrevisualizarListadosComprobantes = m_vistaAntes;
        Proveedor<TProveedorComprobantes>::Registrar(*m_proveedorAntes);
        LiberarDataModule();
    }
    static inline QString* schema = nullptr;
    QTemporaryDir dir;
    QStringList vistas;
    TProveedorComprobantes* m_proveedorAntes = nullptr;
    std::function<void(ReporteQr&, QWidget*)> m_vistaAntes;
};

} // namespace

TEST_F(ListadosComprobantesUi, ImprimirDeLaListaMuestraElListadoGeneral)
{
    ScriptedSeam seam;
    int filas = 0;
    // Capturing filas by reference works because the handler runs while the call below is still
    // open. F7 prints from the open list, then Escape closes it so that the call can return.
    AlAbrir([&filas](QDialog* d) {
        auto* f = qobject_cast<TFrmComprobantesMuestra*>(d);
        ASSERT_NE(f, nullptr);
        filas = f->Grilla->rowCount();
        Tecla(Foco(d), Qt::Key_F7);
        Tecla(Foco(d), Qt::Key_Escape);
    });
    QString ids = QStringLiteral("(5,7,9)");
    PrendeFrmComprobantesMuestraXIds(QString(), ids);
    // filas starts at 0, so this also fails when the window never opened. It must match the count
    // printed in the report.
    ASSERT_EQ(filas, 3);
    // The recorded messages are added to the failure text, since a listing that was refused
    // explains itself there.
    ASSERT_EQ(vistas.size(), 1) << seam.messages().join('/').toStdString();
    EXPECT_TRUE(vistas[0].contains(QStringLiteral("Reporte de Comprobantes")));
    EXPECT_TRUE(vistas[0].contains(QStringLiteral("Cantidad de Comprobantes : 3")));
    EXPECT_TRUE(vistas[0].contains(QStringLiteral("Tipo y Número")));
}

TEST_F(ListadosComprobantesUi, InformeDeAfectadosYConsultaSinResultado)
{
    ScriptedSeam seam;
    ProveedorComprobantes().InformeComprobantes(QStringLiteral("Comprobantes asociados a RC 0003-00000001"),
                                                QStringLiteral("(5,7)"));
    ASSERT_EQ(vistas.size(), 1) << seam.messages().join('/').toStdString();
    EXPECT_TRUE(vistas[0].contains(QStringLiteral("Comprobantes asociados a RC 0003-00000001")));
    // One such heading for each voucher asked for, here 5 and 7.
    EXPECT_EQ(vistas[0].count(QStringLiteral("Detalle : ")), 2);
    EXPECT_TRUE(vistas[0].contains(QStringLiteral("TOTAL DE ")));

    // Nothing to list: the message, no preview.
    ProveedorComprobantes().ImprimirComprobantes(QStringLiteral("999998,999999"));
    // Still the single preview from the report above: vistas is not cleared within a test.
    EXPECT_EQ(vistas.size(), 1);
    EXPECT_EQ(seam.lastMessage(), QStringLiteral("Consulta sin Resultado."));
    // The unpaid listing by company goes through the same hook, so an unchanged count shows that
    // it previewed nothing either.
    PrendeFrmComprobantesRptImpagosXEmpresa(1, SetOfTipoComprobante{47});
    EXPECT_EQ(vistas.size(), 1);
}
