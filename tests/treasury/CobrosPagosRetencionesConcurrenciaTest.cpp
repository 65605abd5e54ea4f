// Income-tax certificates of payments saved by several workstations at once.
// Each payment proposes the numerator's next number, as the composition
// does; when another workstation took it first the save says so and the
// payment proposes again. No number may be given twice, none skipped, and
// the numerator must end just after the last one.
//
// CI runs 4 workstations of 10 payments each; TRV_RET_PUESTOS and
// TRV_RET_PAGOS change that.
#include "PruebaCuentasCaja.h"

#include "core/data/DataModule.h"
#include "core/data/UsuarioActivo.h"
#include "core/data/Usuarios.h"
#include "core/seam/DbError.h"
#include "entities/Empresas.h"
#include "support/Puestos.h"
#include "support/QStringPrint.h"
#include "support/ScriptedSeam.h"
#include "support/TestDb.h"
#include "treasury/CobrosPagos.h"
#include "treasury/CobrosPagosRetenciones.h"
#include "treasury/ConformacionCobrosPagos.h"
#include "treasury/RetencionesPagos.h"
#include "treasury/TablasTemporalesConformacion.h"
#include "vouchers/Comprobantes.h"
#include "vouchers/ComprobantesNumeracion.h"

#include "core/seam/AppError.h"

#include <gtest/gtest.h>

using namespace trv;
using namespace trv::test;

namespace {

int Puestos() { return DelEntorno("TRV_RET_PUESTOS", 4); }
int PagosPorPuesto() { return DelEntorno("TRV_RET_PAGOS", 10); }

qint64 Valor(const QString& schema, const QString& sql) { return OtraSesion(schema).Valor(sql).toLongLong(); }

} // namespace

// One workstation of SeveralWorkstationsNeverGiveACertificateNumberTwice, in
// a process of its own; skipped when the test suite runs it directly.
TEST(CobrosPagosRetencionesPuesto, UnPuesto)
{
    const QString schema = EsquemaDelPuesto();
    if (schema.isEmpty())
        GTEST_SKIP() << "run by SeveralWorkstationsNeverGiveACertificateNumberTwice";
    const QString prefijo = PrefijoDelPuesto();
    ScriptedSeam seam;
    VaciarRUsuarios(UsuarioActivo);
    ConnectModule(schema, 1, 1);
    SetUsuarioActivoById(1);
    DefinirComprobantesAUtilizar(0);
    TREmpresa proveedor;
    ASSERT_TRUE(GetREmpresa(EmpOrdXId, 12, proveedor));
    QStringList rechazos;
    for (int i = 1; i <= PagosPorPuesto(); ++i) {
        try {
            const TRComprobante C =
                ComprobanteGuardado(5, 363000, 12, 'P', 1, prefijo + QString::number(i), EncodeDate(2026, 12, 3));
            TConformacionCobrosPagos W;
            W.TOper = TOperCobranza::TOCPago;
            W.E = proveedor;
            bool guardado = false;
            for (int intento = 0; intento < 100 && !guardado; ++intento) {
                CrearTablasTemporalesConformacion();
                Conexion().exec(
                    QStringLiteral("INSERT INTO CobroConfRetGan (Id_PtoVta, NroPtoVta, NroComprobante, "
                                   "EsInscripto, CodigoRegimen, Porc, BaseImp, CodDivisa, CotDivisa, "
                                   "ImporteDiv, Importe) VALUES (3, '0003', '%1', 1, '78', 2, 300000, 'P', 1, "
                                   "1520, 1520)")
                        .arg(GetProxNroComprobante(3, TipoRetGanPago)));
                try {
                    guardado = GuardarConfRetenciones(C, W);
                } catch (const AppError& e) {
                    rechazos << e.text();
                }
            }
            ASSERT_TRUE(guardado) << (prefijo + QString::number(i)).toStdString();
        } catch (const DbError& e) {
            FAIL() << e.text().toStdString() << " in: " << e.statement().toStdString();
        }
    }
    // The only refusal a workstation may have met: a number was taken; and
    // the save showed nothing itself.
    for (const QString& m : rechazos)
        EXPECT_TRUE(m.startsWith(QStringLiteral("Ya exite el comprobante "))) << m.toStdString();
    EXPECT_TRUE(seam.messages().isEmpty()) << seam.messages().join(QStringLiteral(" / ")).toStdString();
    LiberarDataModule();
}

TEST(CobrosPagosRetencionesConcurrencia, SeveralWorkstationsNeverGiveACertificateNumberTwice)
{
    const QString schema = FreshCompany(QStringLiteral("retconc"), true);
    OtraSesion(schema).Exec(
        QStringLiteral("INSERT INTO NumeradoresComprobantes (Id_PtoVta, Tipo, Nombre, NombreAbreviado, "
                       "Activo, Grupo, ProximoNro, Copias) VALUES "
                       "(3, 100, 'Certif. Retencion Ganancias', 'CRG', 1, 'Tesoreria', 41, 1)"));
    const int puestos = Puestos();
    const int pagos = PagosPorPuesto();
    // The demo company has certificates of its own: the rows of the
    // workstations are those added.
    const QStringList tablas{QStringLiteral("ComprobantesFacturasOtrosTributos WHERE TipoCompCertificado = 100"),
                             QStringLiteral("ComprobantesFormaPagoDetalle WHERE TipoCompModoPago = 100"),
                             QStringLiteral("Caja WHERE TipoCompOri = 100"),
                             QStringLiteral("ComprobantesAfectadosSaldos WHERE Tipo = 100")};
    QList<qint64> antes;
    for (const QString& t : tablas)
        antes << Valor(schema, QStringLiteral("SELECT COUNT(*) FROM ") + t);
    ASSERT_NO_FATAL_FAILURE(CorrerPuestos(QStringLiteral("CobrosPagosRetencionesPuesto.UnPuesto"), schema,
                                          QStringLiteral("PUESTO %1 PAGO "), puestos, 120000 + pagos * puestos * 3000));
    const qint64 total = qint64(puestos) * pagos;
    const QString certificados =
        QStringLiteral(" FROM Comprobantes WHERE TipoComprobante = 100 AND Id_Comprobante IN "
                       "(SELECT R.Id_Comprobante FROM ComprobantesAfectadosSaldos R JOIN Comprobantes P ON "
                       "P.Id_Comprobante = R.Id_ComprobanteAfectado WHERE P.Concepto LIKE 'PUESTO % PAGO %')");
    EXPECT_EQ(Valor(schema, QStringLiteral("SELECT COUNT(*)") + certificados), total);
    EXPECT_EQ(Valor(schema, QStringLiteral("SELECT COUNT(DISTINCT NroComprobante)") + certificados), total);
    EXPECT_EQ(Valor(schema, QStringLiteral("SELECT MIN(CAST(NroComprobante AS UNSIGNED))") + certificados), 41);
    EXPECT_EQ(Valor(schema, QStringLiteral("SELECT MAX(CAST(NroComprobante AS UNSIGNED))") + certificados), 40 + total);
    // No number of the series given twice, the demo's certificates included.
    EXPECT_EQ(Valor(schema, QStringLiteral("SELECT COUNT(*) FROM (SELECT NroComprobante FROM Comprobantes WHERE "
                                           "TipoComprobante = 100 AND Id_PtoVta = 3 GROUP BY CAST(NroComprobante AS "
                                           "UNSIGNED) HAVING COUNT(*) > 1) AS D")),
              0);
    EXPECT_EQ(Valor(schema, QStringLiteral(
                                "SELECT ProximoNro FROM NumeradoresComprobantes WHERE Id_PtoVta = 3 AND Tipo = 100")),
              41 + total);
    // Every payment has exactly one certificate, with its rows.
    EXPECT_EQ(Valor(schema,
                    QStringLiteral("SELECT COUNT(DISTINCT R.Id_ComprobanteAfectado) FROM ComprobantesAfectadosSaldos R "
                                   "JOIN Comprobantes P ON P.Id_Comprobante = R.Id_ComprobanteAfectado "
                                   "WHERE R.Tipo = 100 AND P.Concepto LIKE 'PUESTO % PAGO %'")),
              total);
    for (int i = 0; i < tablas.size(); ++i)
        EXPECT_EQ(Valor(schema, QStringLiteral("SELECT COUNT(*) FROM ") + tablas[i]) - antes[i], total)
            << tablas[i].toStdString();
    EXPECT_TRUE(SinTablasBloqueadas(schema));
    EXPECT_EQ(Valor(schema, QStringLiteral("SELECT IS_FREE_LOCK('trv_certificados_%1_1')").arg(schema)), 1);
}
