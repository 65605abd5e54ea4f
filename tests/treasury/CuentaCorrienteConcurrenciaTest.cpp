// Movements written by several workstations at once for the same entities,
// half through the host routine and half computed by the program: every
// voucher gets exactly one movement, and the balances kept by the database
// count every one of them.
//
// CI runs 4 workstations of 40 movements each; TRV_CTACTE_PUESTOS and
// TRV_CTACTE_ALTAS change that.
#include "core/data/DataModule.h"
#include "core/data/UsuarioActivo.h"
#include "core/data/Usuarios.h"
#include "core/settings/IniFile.h"
#include "core/settings/IniSistema.h"
#include "core/text/Fechas.h"
#include "PruebaCuentasCaja.h"
#include "support/Puestos.h"
#include "support/TempProgramFolder.h"
#include "support/TestDb.h"
#include "treasury/CuentaCorriente.h"
#include "vouchers/Comprobantes.h"

#include <gtest/gtest.h>

using namespace trv;
using namespace trv::test;

namespace {

int Puestos() { return DelEntorno("TRV_CTACTE_PUESTOS", 4); }
int AltasPorPuesto() { return DelEntorno("TRV_CTACTE_ALTAS", 40); }

// Amounts with cents, so that the balances are sums of fractions.
double ImporteAlta(int i) { return 100 + i * 0.37; }

} // namespace

TEST(CuentaCorrienteConcurrenciaPuesto, UnPuesto)
{
    const QString schema = EsquemaDelPuesto();
    if (schema.isEmpty())
        GTEST_SKIP() << "run by ParallelMovementsAllCountInTheBalances";
    TempProgramFolder programa;
    InicIni();
    ScriptedSeam seam;
    VaciarRUsuarios(UsuarioActivo);
    ConnectModule(schema, 1, 1);
    SetUsuarioActivoById(1);
    DefinirComprobantesAUtilizar(0);
    const QString prefijo = PrefijoDelPuesto();
    for (int i = 1; i <= AltasPorPuesto(); ++i) {
        IniFile(NombreINI())
            .WriteString(SeccionIniSistema(), QStringLiteral("UsaOldFuncInsertCtaCte"),
                         i % 2 ? QStringLiteral("SI") : QStringLiteral("NO"));
        // Sales to customer 9 and purchases from supplier 13, in turn.
        const TRComprobante c = ComprobanteGuardado(i % 3 ? 12 : 26, ImporteAlta(i), i % 3 ? 9 : 13, 'P', 1,
                                                    prefijo + QString::number(i), EncodeDate(2026, 12, 1 + i % 28));
        ASSERT_NE(c.IdComprobante, 0);
        ASSERT_TRUE(InsertRegCtaCte(c)) << seam.lastMessage().toStdString();
    }
    EXPECT_TRUE(seam.messages().isEmpty()) << seam.lastMessage().toStdString();
    LiberarDataModule();
    LiberarIni();
}

TEST(CuentaCorrienteConcurrencia, ParallelMovementsAllCountInTheBalances)
{
    const QString schema = FreshCompany(QStringLiteral("ctacteconc"), true);
    OtraSesion otra(schema);
    const auto saldo = [&](int emp) {
        return otra
            .Valor(QStringLiteral("SELECT CAST(ROUND(IFNULL(SUM(Saldo), 0), 2) AS CHAR) FROM CCEmpreInxSaldos "
                                  "WHERE Id_Emp = %1 AND Divisa = 'P'")
                       .arg(emp))
            .toString();
    };
    const auto suma = [&](int emp) {
        return otra
            .Valor(QStringLiteral("SELECT CAST(ROUND(IFNULL(SUM(Importe), 0), 2) AS CHAR) FROM CCEmpre "
                                  "WHERE Id_Empresa = %1 AND Divisa = 'P' AND Estado NOT IN (3, 22)")
                       .arg(emp))
            .toString();
    };
    const QString antes9 = saldo(9), antes13 = saldo(13);
    const int puestos = Puestos();
    const int altas = AltasPorPuesto();
    ASSERT_NO_FATAL_FAILURE(CorrerPuestos(QStringLiteral("CuentaCorrienteConcurrenciaPuesto.UnPuesto"), schema,
                                          QStringLiteral("CTACTE P%1 A"), puestos, 120000 + puestos * altas * 60));

    // One movement per voucher, with that voucher's own concept.
    EXPECT_EQ(otra.Valor(QStringLiteral("SELECT COUNT(*) FROM Comprobantes WHERE Concepto LIKE 'CTACTE P%'")).toInt(),
              puestos * altas);
    EXPECT_EQ(otra.Valor(QStringLiteral("SELECT COUNT(*) FROM Comprobantes AS F JOIN CCEmpre AS M "
                                        "ON M.Id_Comprobante = F.Id_Comprobante AND M.Concepto = F.Concepto "
                                        "WHERE F.Concepto LIKE 'CTACTE P%'"))
                  .toInt(),
              puestos * altas);
    // The kept balances are the sums of the movements.
    EXPECT_EQ(saldo(9), suma(9));
    EXPECT_EQ(saldo(13), suma(13));
    double esperado9 = 0, esperado13 = 0;
    for (int i = 1; i <= altas; ++i)
        (i % 3 ? esperado9 : esperado13) += (i % 3 ? 1 : -1) * ImporteAlta(i) * puestos;
    EXPECT_NEAR(saldo(9).toDouble() - antes9.toDouble(), esperado9, 0.005);
    EXPECT_NEAR(saldo(13).toDouble() - antes13.toDouble(), esperado13, 0.005);
    EXPECT_TRUE(SinTablasBloqueadas(schema));
}
