// New cheques numbered and written by several workstations at once. The
// internal number is read, checked and taken under the numbering locks, and
// a new cheque's id is read back as the table's highest while the insert's
// lock is held: every workstation must get numbers nobody else got and read
// back its own row each time, and no lock may outlive the writes.
//
// CI runs 4 workstations of 25 cheques each; TRV_CHQ_PUESTOS and
// TRV_CHQ_ALTAS change that.
#include "core/data/DataModule.h"
#include "core/data/UsuarioActivo.h"
#include "core/data/Usuarios.h"
#include "core/seam/DbError.h"
#include "support/Puestos.h"
#include "support/QStringPrint.h"
#include "support/ScriptedSeam.h"
#include "support/TestDb.h"
#include "treasury/Cheques.h"

#include <gtest/gtest.h>

using namespace trv;
using namespace trv::test;

namespace {

int Puestos() { return DelEntorno("TRV_CHQ_PUESTOS", 4); }
int AltasPorPuesto() { return DelEntorno("TRV_CHQ_ALTAS", 25); }

qint64 Valor(const QString& schema, const QString& sql) { return OtraSesion(schema).Valor(sql).toLongLong(); }

} // namespace

// One workstation of SeveralWorkstationsNeverShareANumberOrAnId, in a
// process of its own; skipped when the test suite runs it directly.
TEST(ChequesConcurrenciaPuesto, UnPuesto)
{
    const QString schema = EsquemaDelPuesto();
    if (schema.isEmpty())
        GTEST_SKIP() << "run by SeveralWorkstationsNeverShareANumberOrAnId";
    const QString prefijo = PrefijoDelPuesto();
    ScriptedSeam seam;
    VaciarRUsuarios(UsuarioActivo);
    ConnectModule(schema, 1, 1);
    SetUsuarioActivoById(1);
    for (int i = 1; i <= AltasPorPuesto(); ++i) {
        const QString concepto = prefijo + QString::number(i);
        try {
            TRCheque c;
            ASSERT_TRUE(InicializaRCheque(c)) << seam.lastMessage().toStdString();
            c.ConceptoIngreso = concepto;
            c.NroCheque = QString::number(80000000 + i);
            c.Importe = 1000 + i;
            c.EnCartera = true;
            c.IdRecibidoDe = 2;
            InsertRegCheque(c);
            ASSERT_NE(c.IdCheque, 0);
            TRCheque leido;
            ASSERT_TRUE(GetRCheque(c.IdCheque, leido)) << concepto.toStdString();
            ASSERT_EQ(leido.ConceptoIngreso.str(), concepto) << "another workstation's cheque was read back";
            ASSERT_EQ(leido.NroInterno.str(), c.NroInterno.str());
        } catch (const DbError& e) {
            FAIL() << e.text().toStdString() << " in: " << e.statement().toStdString();
        }
    }
    EXPECT_TRUE(seam.messages().isEmpty()) << seam.lastMessage().toStdString();
    LiberarDataModule();
}

TEST(ChequesConcurrencia, SeveralWorkstationsNeverShareANumberOrAnId)
{
    const QString schema = FreshCompany(QStringLiteral("chqconc"), true);
    const int puestos = Puestos();
    const int altas = AltasPorPuesto();
    const qint64 proximo = Valor(
        schema, QStringLiteral("SELECT ProximoNro FROM NumeradoresComprobantes WHERE Id_PtoVta = 2 AND Tipo = 96"));
    const qint64 ultimo = Valor(schema, QStringLiteral("SELECT MAX(Id_Cheque) FROM Cheques"));
    ASSERT_NO_FATAL_FAILURE(CorrerPuestos(QStringLiteral("ChequesConcurrenciaPuesto.UnPuesto"), schema,
                                          QStringLiteral("PUESTO %1 CHEQUE "), puestos, 120000 + altas * puestos * 60));
    const qint64 total = qint64(puestos) * altas;
    const QString nuevos = QStringLiteral(" FROM Cheques WHERE ConceptoIngreso LIKE 'PUESTO % CHEQUE %'");
    EXPECT_EQ(Valor(schema, QStringLiteral("SELECT COUNT(*)") + nuevos), total);
    EXPECT_EQ(Valor(schema, QStringLiteral("SELECT COUNT(DISTINCT NroInterno)") + nuevos), total);
    EXPECT_EQ(Valor(schema, QStringLiteral("SELECT COUNT(DISTINCT ConceptoIngreso)") + nuevos), total);
    // The numbers are the next ones of the series, without a gap.
    EXPECT_EQ(Valor(schema, QStringLiteral("SELECT MIN(CAST(NroInterno AS UNSIGNED))") + nuevos), proximo);
    EXPECT_EQ(Valor(schema, QStringLiteral("SELECT MAX(CAST(NroInterno AS UNSIGNED))") + nuevos), proximo + total - 1);
    EXPECT_EQ(Valor(schema,
                    QStringLiteral("SELECT ProximoNro FROM NumeradoresComprobantes WHERE Id_PtoVta = 2 AND Tipo = 96")),
              proximo + total);
    EXPECT_EQ(Valor(schema,
                    QStringLiteral("SELECT COUNT(*) FROM UsuariosLog WHERE Accion = 'Alta Cheque' AND Id_KeyTabla > %1")
                        .arg(ultimo)),
              total);
    EXPECT_TRUE(SinTablasBloqueadas(schema));
    OtraSesion otra(schema);
    EXPECT_TRUE(otra.PuedeBloquear(QStringLiteral("NumeradoresComprobantes WRITE, Cheques WRITE")));
}
