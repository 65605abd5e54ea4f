// Collections saved by several workstations at once: each receipt takes its
// number under the numbering locks, so no number is given twice, the
// numerator moves once per receipt, every receipt keeps its own rows, and no
// lock outlives the saves.
//
// CI runs 4 workstations of 8 collections each; TRV_CP_PUESTOS and
// TRV_CP_COBROS change that.
#include "PruebaCobrosPagos.h"
#include "core/data/Consulta.h"

#include "core/data/DataModule.h"
#include "core/data/UsuarioActivo.h"
#include "core/data/Usuarios.h"
#include "core/settings/IniSistema.h"
#include "entities/Empresas.h"
#include "support/ProveedoresPrueba.h"
#include "support/Puestos.h"
#include "support/QStringPrint.h"
#include "support/ScriptedSeam.h"
#include "support/TempProgramFolder.h"
#include "support/TestDb.h"
#include "treasury/CobrosPagos.h"
#include "treasury/CobrosPagosGuardar.h"
#include "vouchers/Comprobantes.h"

#include <gtest/gtest.h>

using namespace trv;
using namespace trv::test;

namespace {

// Used only by the parent test, to start the processes and to work out the expected totals.
int Puestos() { return DelEntorno("TRV_CP_PUESTOS", 4); }
// Read by each workstation's loop and by the parent's expected total, so both processes must see
// the same TRV_CP_COBROS or the counts below won't match.
int CobrosPorPuesto() { return DelEntorno("TRV_CP_COBROS", 8); }

// Each call opens a session of its own for the one query. A NULL result, such as MIN over no rows,
// comes back as 0.
qint64 ValorEn(const QString& schema, const QString& sql) { return OtraSesion(schema).Valor(sql).toLongLong(); }

} // namespace

// One workstation of SeveralWorkstationsNeverShareAReceiptNumber, in a
// process of its own; skipped when the suite runs it directly.
TEST(CobrosPagosConcurrenciaPuesto, UnPuesto)
{
    // The schema tells the two ways of running apart: empty means no parent test started this
    // process, so there is no company to work on.
    const QString schema = EsquemaDelPuesto();
    if (schema.isEmpty())
        GTEST_SKIP() << "run by SeveralWorkstationsNeverShareAReceiptNumber";
    const QString prefijo = PrefijoDelPuesto();
    TempProgramFolder programa;
    InicIni();
    ScriptedSeam seam;
    // The receipts book no automatic entry here.
    DobleContabilidad contabilidad;
    contabilidad.UsaAsientosAutomaticos = [] { return false; };
    VaciarRUsuarios(UsuarioActivo);
    ConnectModule(schema, 1, 1);
    SetUsuarioActivoById(1);
    DefinirComprobantesAUtilizar(0);
    TREmpresa cliente;
    ASSERT_TRUE(GetREmpresa(EmpOrdXId, kCliente, cliente));
    // Each workstation runs the same amounts (1001 to 1008 with 8 collections), so amounts repeat
    // between workstations and only Concepto tells the receipts apart.
    for (int i = 1; i <= CobrosPorPuesto(); ++i) {
        TConformacionCobrosPagos W;
        ASSERT_TRUE(W.Abrir(TOperCobranza::TOCCobro, TOrigenImputacion::TOIMenu, {}, EncodeDate(2026, 12, 10), cliente,
                            'P', 1000 + i));
        // Prefix plus counter, such as "PUESTO 2 COBRO 3". The parent's LIKE pattern finds the
        // receipts by this text, so the two must change together.
        W.Concepto = prefijo + QString::number(i);
        // The cash equals the amount the collection was opened with, so this one means settles it
        // in full.
        ASSERT_TRUE(W.AgregarEfectivo('P', 1, 1000 + i));
        const TResultadoCobroPago r = CobrarPagar(W, {});
        ASSERT_TRUE(r.Guardado) << r.TextosMensajes().join(QStringLiteral(" / ")).toStdString();
        // A save can succeed and still carry messages; here any message fails the test.
        ASSERT_TRUE(r.Mensajes.isEmpty()) << r.TextosMensajes().join(QStringLiteral(" / ")).toStdString();
        // Concepto is unique across workstations, so a different text under the returned id means
        // the save handed back a receipt that isn't its own.
        ASSERT_EQ(Valor<QString>(
                      QStringLiteral("SELECT Concepto FROM Comprobantes WHERE Id_Comprobante = %1").arg(r.IdOperacion)),
                  W.Concepto)
            << "another workstation's receipt was read back";
    }
    EXPECT_TRUE(seam.messages().isEmpty()) << seam.lastMessage().toStdString();
    LiberarDataModule();
    LiberarIni();
}

TEST(CobrosPagosConcurrencia, SeveralWorkstationsNeverShareAReceiptNumber)
{
    const QString schema = FreshCompany(QStringLiteral("cpconc"), true);
    {
        // The block closes this setup session before the workstations start.
        OtraSesion s(schema);
        s.Exec(SqlNumeradoresTesoreria());
        s.Exec(
            QStringLiteral("UPDATE Sucursales SET EmiteReciboX = 0, EmiteRecibosLegales = 0, PreguntaNroRecibo = 0"));
    }
    const int puestos = Puestos();
    const int cobros = CobrosPorPuesto();
    // Must be read before the run: it is the first number the workstations should take, and the
    // later checks count from it.
    const qint64 proximo = ValorEn(
        schema, QStringLiteral("SELECT ProximoNro FROM NumeradoresComprobantes WHERE Id_PtoVta = 2 AND Tipo = 42"));
    // A fatal failure in the run ends the test here, since the counts below would mean nothing.
    // The last argument grows with the load: 120000 + 8 * 4 * 2000 = 184000 by default.
    ASSERT_NO_FATAL_FAILURE(CorrerPuestos(QStringLiteral("CobrosPagosConcurrenciaPuesto.UnPuesto"), schema,
                                          QStringLiteral("PUESTO %1 COBRO "), puestos,
                                          120000 + cobros * puestos * 2000));
    // Widened before multiplying, so large environment values don't overflow an int.
    const qint64 total = qint64(puestos) * cobros;
    const QString nuevos =
        QStringLiteral(" FROM Comprobantes WHERE TipoComprobante = 42 AND Concepto LIKE 'PUESTO % COBRO %'");
    EXPECT_EQ(ValorEn(schema, QStringLiteral("SELECT COUNT(*)") + nuevos), total);
    // The cast compares numbers by value, not as text.
    EXPECT_EQ(ValorEn(schema, QStringLiteral("SELECT COUNT(DISTINCT CAST(NroComprobante AS UNSIGNED))") + nuevos),
              total);
    // With the distinct count, the lowest and highest numbers prove an unbroken run: 32 receipts
    // starting at 1 must be exactly 1 to 32.
    EXPECT_EQ(ValorEn(schema, QStringLiteral("SELECT MIN(CAST(NroComprobante AS UNSIGNED))") + nuevos), proximo);
    EXPECT_EQ(ValorEn(schema, QStringLiteral("SELECT MAX(CAST(NroComprobante AS UNSIGNED))") + nuevos),
              proximo + total - 1);
    // The numerator ends one past the highest number: starting at 1, 32 receipts leave it at 33.
    EXPECT_EQ(ValorEn(schema, QStringLiteral(
                                  "SELECT ProximoNro FROM NumeradoresComprobantes WHERE Id_PtoVta = 2 AND Tipo = 42")),
              proximo + total);
    // Each receipt has its own movement, detail and cash row, for its amount.
    for (const QString& t :
         {QStringLiteral("CCEmpre"), QStringLiteral("ComprobantesFormaPagoDetalle"), QStringLiteral("Caja")})
        EXPECT_EQ(ValorEn(schema, QStringLiteral("SELECT COUNT(*) FROM %1 X JOIN Comprobantes C ON C.Id_Comprobante = "
                                                 "X.Id_Comprobante WHERE C.TipoComprobante = 42 AND C.Concepto LIKE "
                                                 "'PUESTO %% COBRO %%' AND ABS(ABS(X.Importe) - C.Total) < 0.001")
                                      .arg(t)),
                  total)
            << t.toStdString();
    EXPECT_TRUE(SinTablasBloqueadas(schema));
}
