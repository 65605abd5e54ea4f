// New vouchers written by several workstations at once. A new voucher's id
// is read back as the newest id of the table, so it is right only while the
// tables stay locked from the insert to the read: every process must get back
// its own row each time, every voucher must have its index row, and no lock
// may outlive the writes.
//
// CI runs 4 workstations of 50 vouchers each; TRV_COMP_PUESTOS and
// TRV_COMP_ALTAS change that (scripts/vouchers-concurrency.sh runs 8 x 500).
#include "core/data/DataModule.h"
#include "core/data/UsuarioActivo.h"
#include "core/data/Usuarios.h"
#include "core/text/Fechas.h"
#include "support/Puestos.h"
#include "support/QStringPrint.h"
#include "support/ScriptedSeam.h"
#include "support/TestDb.h"
#include "PruebaComprobantes.h"
#include "vouchers/Comprobantes.h"
#include "vouchers/ComprobantesEscritura.h"
#include "vouchers/ComprobantesLectura.h"

#include <gtest/gtest.h>

using namespace trv;
using namespace trv::test;

namespace {

int Puestos() { return DelEntorno("TRV_COMP_PUESTOS", 4); }
int AltasPorPuesto() { return DelEntorno("TRV_COMP_ALTAS", 50); }

// Invoices to a customer and VAT withholdings taken in collections, in turn:
// the two lock lists of an insert.
TRComprobante Nuevo(const QString& concepto, int i)
{
    TRComprobante c;
    c.IdEntidad = 1;
    c.IdSucursal = 1;
    c.Fecha = EncodeDate(2026, 12, 1 + i % 28);
    c.Concepto = concepto;
    c.IdUsuario = 1;
    if (i % 2 == 0) {
        c.TipoComprobante = 12;
        c.IdPtoVta = 3;
        c.NroPtoVta = "0003";
        c.IdEmpresa = 2;
        c.CodigoEmpresa = "2";
        c.NombreEmpresa = "CORRALON EL PROGRESO S.A.";
        c.SubTotal = 1000;
        c.IVA = 210;
        c.Total = 1210;
        c.Saldo = 1210;
        c.Divisa = 'P';
        c.CotizacionDivisa = 1;
        c.Estado = 2;
    } else {
        c.TipoComprobante = 52;
        c.NroPtoVta = "0001";
        c.IdEmpresa = 1;
        c.CodigoEmpresa = "1";
        c.NombreEmpresa = "CONSTRUCTORA MEDITERRANEA S.R.L.";
        c.SubTotal = 105;
        c.Total = 105;
        c.Estado = 20;
    }
    return c;
}

qint64 Cuenta(const QString& schema, const QString& sql)
{
    OtraSesion otra(schema);
    return otra.Valor(sql).toLongLong();
}

} // namespace

// One workstation of ParallelInsertsEachReadBackTheirOwnVoucher, in a process
// of its own; skipped when the test suite runs it directly.
TEST(ComprobantesConcurrenciaPuesto, UnPuesto)
{
    const QString schema = EsquemaDelPuesto();
    if (schema.isEmpty())
        GTEST_SKIP() << "run by ParallelInsertsEachReadBackTheirOwnVoucher";
    const QString prefijo = PrefijoDelPuesto();
    ScriptedSeam seam;
    AbrirComprobantes(schema, true);
    for (int i = 1; i <= AltasPorPuesto(); ++i) {
        const QString concepto = prefijo + QString::number(i);
        TRComprobante c = Nuevo(concepto, i);
        ASSERT_TRUE(InsertRegComprobante(c)) << concepto.toStdString();
        TRComprobante leido;
        ASSERT_TRUE(GetRComprobante(c.IdComprobante, leido)) << concepto.toStdString();
        ASSERT_EQ(leido.Concepto.str(), concepto) << "another workstation's voucher was read back";
    }
    EXPECT_TRUE(seam.messages().isEmpty()) << seam.lastMessage().toStdString();
    LiberarDataModule();
}

class ComprobantesConcurrencia : public ::testing::Test {
protected:
    void SetUp() override
    {
        schema = FreshCompany(QStringLiteral("compconc"), true);
        VaciarRUsuarios(UsuarioActivo);
        ConnectModule(schema, 1, 1);
    }
    void TearDown() override
    {
        EXPECT_TRUE(SinTablasBloqueadas(schema));
        LiberarDataModule();
    }
    QString schema;
    ScriptedSeam seam;
};

TEST_F(ComprobantesConcurrencia, ParallelInsertsEachReadBackTheirOwnVoucher)
{
    const int puestos = Puestos();
    const int altas = AltasPorPuesto();
    const qint64 antes = Cuenta(schema, QStringLiteral("SELECT COUNT(*) FROM Comprobantes"));
    const qint64 ultimo = Cuenta(schema, QStringLiteral("SELECT MAX(Id_Comprobante) FROM Comprobantes"));
    // A generous bound: about a second per 25 vouchers of one workstation.
    const int espera = 120000 + altas * puestos * 40;
    ASSERT_NO_FATAL_FAILURE(CorrerPuestos(QStringLiteral("ComprobantesConcurrenciaPuesto.UnPuesto"), schema,
                                          QStringLiteral("PUESTO %1 ALTA "), puestos, espera));
    const qint64 total = qint64(puestos) * altas;
    EXPECT_EQ(Cuenta(schema, QStringLiteral("SELECT COUNT(*) FROM Comprobantes")), antes + total);
    EXPECT_EQ(Cuenta(schema, QStringLiteral("SELECT COUNT(DISTINCT Id_Comprobante) FROM Comprobantes "
                                            "WHERE Id_Comprobante > %1 AND Concepto LIKE 'PUESTO % ALTA %'")
                                 .arg(ultimo)),
              total);
    EXPECT_EQ(Cuenta(schema, QStringLiteral("SELECT COUNT(DISTINCT Concepto) FROM Comprobantes "
                                            "WHERE Concepto LIKE 'PUESTO % ALTA %'")),
              total);
    // Every new voucher has its index row, with its own type.
    EXPECT_EQ(Cuenta(schema, QStringLiteral("SELECT COUNT(*) FROM Comprobantes AS F JOIN ComprobantesINX AS I "
                                            "ON I.Id_Comp = F.Id_Comprobante AND I.TipoComp = F.TipoComprobante "
                                            "WHERE F.Id_Comprobante > %1")
                                 .arg(ultimo)),
              total);
    EXPECT_EQ(Cuenta(schema, QStringLiteral("SELECT COUNT(*) FROM UsuariosLog WHERE Accion = 'Alta Comprobante' "
                                            "AND Id_KeyTabla > %1")
                                 .arg(ultimo)),
              total);
    OtraSesion otra(schema);
    EXPECT_TRUE(otra.PuedeBloquear(QStringLiteral("Comprobantes WRITE, ComprobantesINX WRITE, Empresas WRITE")));
}
