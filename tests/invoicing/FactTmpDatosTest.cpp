// The editor's work voucher on the real server: the work tables agree with
// their column maps, a seeded voucher recalculated through the adapter gets
// its totals and perception rows, further passes change nothing, a failure
// while storing leaves the rows as they were, and several workstations
// recalculate their own work vouchers at once.
#include "core/data/Consulta.h"
#include "core/data/DataModule.h"
#include "core/seam/DbError.h"
#include "core/text/SqlTexto.h"
#include "invoicing/FactCalculo.h"
#include "invoicing/FactTmpColumnas.h"
#include "invoicing/FactTmpDatos.h"
#include "support/ColumnasTabla.h"
#include "support/Puestos.h"
#include "support/QStringPrint.h"
#include "support/TestDb.h"
#include "vouchers/Comprobantes.h"

#include <gtest/gtest.h>

#include <QLocale>
#include <QSqlQuery>
#include <QSqlRecord>

using namespace trv;
using namespace trv::test;

namespace {

#define EXPECT_IMPORTE(a, b) EXPECT_NEAR((a), (b), 1e-9)

const QString kSeed = QStringLiteral("tests/invoicing/seeds/facturador.sql");

// Every row of the work tables of a work id, column by column, as the server
// holds them.
QStringList Volcado(qint32 id)
{
    QStringList l;
    const QString where = QStringLiteral(" WHERE Id_TmpComp = %1").arg(id);
    for (const QString& sql :
         {QStringLiteral("SELECT * FROM Tmp_Comprobante") + where,
          QStringLiteral("SELECT * FROM Tmp_ComprobanteDetalle") + where + QStringLiteral(" ORDER BY Id_TmpCompDet"),
          QStringLiteral("SELECT * FROM TMP_CompOtrosTributos") + where + QStringLiteral(" ORDER BY Id_TMPOT")}) {
        QSqlQuery q = Conexion().query(sql);
        while (q.next()) {
            const QSqlRecord r = q.record();
            QStringList fila;
            for (int i = 0; i < r.count(); ++i)
                fila << r.fieldName(i) + QLatin1Char('=') + r.value(i).toString();
            l << fila.join(QLatin1Char(' '));
        }
    }
    return l;
}

// The totals the seeded voucher must get: 41000 of net with a 10 % voucher
// discount, 6930 of VAT, 780 of internal taxes (300 fixed), perceptions on
// the final net of 36900.
void EsperarTotales(const TRCompTmp& c)
{
    EXPECT_IMPORTE(c.NetoGravado, 41000);
    EXPECT_IMPORTE(c.NetoTotal, 41000);
    EXPECT_IMPORTE(c.NetoTotalFinal, 36900);
    EXPECT_IMPORTE(c.NetoGravadoFinal, 36900);
    EXPECT_IMPORTE(c.ImporteIVA, 6930);
    EXPECT_IMPORTE(c.ImporteIVAFinal, 6237);
    EXPECT_IMPORTE(c.PorcIVA5, 21);
    EXPECT_IMPORTE(c.BaseImpIVA5, 22500);
    EXPECT_IMPORTE(c.ImporteIVA5, 4725);
    EXPECT_IMPORTE(c.PorcIVA4, 10.5);
    EXPECT_IMPORTE(c.BaseImpIVA4, 14400);
    EXPECT_IMPORTE(c.ImporteIVA4, 1512);
    EXPECT_IMPORTE(c.ImporteImpInternoFijo, 300);
    EXPECT_IMPORTE(c.ImporteImpInternoPorc, 480);
    EXPECT_IMPORTE(c.ImporteImpInternoPorcFinal, 432);
    EXPECT_IMPORTE(c.ImporteImpInternoTotal, 780);
    EXPECT_IMPORTE(c.ImporteImpInternoTotalFinal, 732);
    EXPECT_IMPORTE(c.ImportePercepcionesTotal, 1107 + 553.5 + 732);
    EXPECT_IMPORTE(c.TotalSinIVAIncluidoFinal, 36900);
    EXPECT_IMPORTE(c.TotalIVAIncluidoFinal, 43137);
    EXPECT_IMPORTE(c.TotalFinal, 45529.5);
    EXPECT_IMPORTE(c.ImporteDescuentoSinIVA, 4100);
    EXPECT_IMPORTE(c.ImporteDescuentoConIVA, 4841);
    EXPECT_IMPORTE(c.ImporteComisionVendedor, 738);
    EXPECT_IMPORTE(c.PorcComisionVendedorCalculada, 2);
    EXPECT_IMPORTE(c.Peso, 254.6);
    EXPECT_IMPORTE(c.Piezas, 4);
    EXPECT_IMPORTE(c.CantArticulos, 38);
    EXPECT_IMPORTE(c.TotalCosto, 30200);
    EXPECT_IMPORTE(c.TotalGanancia, 10800);
    EXPECT_IMPORTE(c.SubTotalPantalla, 36900);
    EXPECT_IMPORTE(c.IVAPantalla, 6237);
    EXPECT_IMPORTE(c.TotalPantalla, 45529.5);
    EXPECT_IMPORTE(c.SubTotal1FRM, 41000);
    EXPECT_IMPORTE(c.SubTotal2FRM, 36900);
    EXPECT_IMPORTE(c.ImporteIVAFRM, 6237);
}

class FactTmpDatos : public ::testing::Test {
protected:
    static void SetUpTestSuite() { DefinirComprobantesAUtilizar(0); }
    void SetUp() override
    {
        schema = FreshCompany(QStringLiteral("facttmp"), true, {kSeed});
        ConnectModule(schema, 1, 1);
        EstadoDesdeEmpresaActiva(estado);
    }
    void TearDown() override { LiberarDataModule(); }
    QString schema;
    TEstadoFacturador estado;
};

TEST_F(FactTmpDatos, LosMapasCoincidenConLasTablas)
{
    EXPECT_EQ(DiferenciasConTabla(ColumnasCompTmp()), QString());
    EXPECT_EQ(DiferenciasConTabla(ColumnasCompDetTmp()), QString());
    EXPECT_EQ(DiferenciasConTabla(ColumnasCompOtroTributoTmp()), QString());
}

TEST_F(FactTmpDatos, CargaLoQueElEditorPreparo)
{
    EXPECT_EQ(estado.CDP, 3); // the Casa Central branch's price decimals
    TComprobanteTmp f;
    ASSERT_TRUE(CargarComprobanteTmp(1, f));
    EXPECT_EQ(f.Cab.PorcDescuento, QStringLiteral("10"));
    ASSERT_EQ(f.Detalles.size(), 5u); // the deleted line is left out
    EXPECT_EQ(f.Detalles[0].Descripcion, QStringLiteral("LATEX INTERIOR BLANCO 20 L"));
    ASSERT_EQ(f.OtrosTributos.size(), 3u);
    EXPECT_IMPORTE(f.PorcTasaIva(IdTasaIVA105), 10.5);
    // Perception concepts of the active company only, with their minimum.
    ASSERT_EQ(f.AgentesPercepcion.size(), 3u);
    for (const TRAgentePercepcion& a : f.AgentesPercepcion)
        EXPECT_IMPORTE(a.ImporteMinimo, a.IdAgentePercRet == 1 ? 1000 : 0);

    TComprobanteTmp nada;
    EXPECT_FALSE(CargarComprobanteTmp(99, nada));
    EXPECT_IMPORTE(RecalcularComprobanteTmp(99, estado, true), 0);
}

TEST_F(FactTmpDatos, RecalculaYLasPasadasSiguientesNoCambianNada)
{
    for (const QLocale& locale :
         {QLocale(QLocale::Spanish, QLocale::Argentina), QLocale(QLocale::English, QLocale::UnitedStates)}) {
        SCOPED_TRACE(locale.name().toStdString());
        const QLocale guardado;
        QLocale::setDefault(locale);
        if (locale.language() != QLocale::Spanish) {
            LiberarDataModule();
            schema = FreshCompany(QStringLiteral("facttmppunto"), true, {kSeed});
            ConnectModule(schema, 1, 1);
        }

        EXPECT_IMPORTE(RecalcularComprobanteTmp(1, estado, true), 45529.5);
        TComprobanteTmp f;
        ASSERT_TRUE(CargarComprobanteTmp(1, f));
        EsperarTotales(f.Cab);
        // The empty line is gone; the deleted one stays as it was.
        EXPECT_EQ(f.Detalles.size(), 4u);
        EXPECT_EQ(Valor<int>(QStringLiteral("SELECT COUNT(*) FROM Tmp_ComprobanteDetalle")), 5);
        EXPECT_IMPORTE(f.Detalles[2].ImporteImpInternoPorcBase, 80);
        EXPECT_IMPORTE(f.Detalles[3].ImporteImpInternoTotalBase, 150);
        // The perception rows, each with its base, rate and amount.
        ASSERT_EQ(f.OtrosTributos.size(), 3u);
        EXPECT_IMPORTE(f.OtrosTributos[0].Importe, 1107);
        EXPECT_IMPORTE(f.OtrosTributos[0].BaseImp, 36900);
        EXPECT_IMPORTE(f.OtrosTributos[1].Importe, 553.5);
        EXPECT_IMPORTE(f.OtrosTributos[1].Porc, 1.5);
        EXPECT_IMPORTE(f.OtrosTributos[2].Importe, 732);
        EXPECT_IMPORTE(f.OtrosTributos[2].Porc, 1.98);

        const QStringList primera = Volcado(1);
        for (int pasada = 2; pasada <= 3; ++pasada) {
            SCOPED_TRACE(pasada);
            EXPECT_IMPORTE(RecalcularComprobanteTmp(1, estado, true), 45529.5);
            EXPECT_EQ(Volcado(1), primera);
        }
        QLocale::setDefault(guardado);
    }
}

TEST_F(FactTmpDatos, UnaFallaAlGuardarDejaLasFilasComoEstaban)
{
    const QStringList antes = Volcado(1);
    for (const QString& tabla : {QStringLiteral("Tmp_Comprobante"), QStringLiteral("Tmp_ComprobanteDetalle"),
                                 QStringLiteral("TMP_CompOtrosTributos")}) {
        SCOPED_TRACE(tabla.toStdString());
        AdminSql(schema, QStringLiteral("CREATE TRIGGER falla BEFORE UPDATE ON %1 FOR EACH ROW "
                                        "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'falla forzada'")
                             .arg(tabla));
        EXPECT_THROW(RecalcularComprobanteTmp(1, estado, true), DbError);
        AdminSql(schema, QStringLiteral("DROP TRIGGER falla"));
        EXPECT_EQ(Volcado(1), antes);
    }
    // A new line whose insert fails takes the rest back with it.
    AdminSql(schema, QStringLiteral("CREATE TRIGGER falla BEFORE INSERT ON Tmp_ComprobanteDetalle FOR EACH ROW "
                                    "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'falla forzada'"));
    TComprobanteTmp f;
    f.Estado = estado;
    ASSERT_TRUE(CargarComprobanteTmp(1, f));
    TRCompDetTmp nueva = f.Detalles[0];
    nueva.IdTmpCompDet = 0;
    f.Detalles.push_back(nueva);
    CalcularComprobante(&f);
    EXPECT_THROW(GuardarComprobanteTmp(f), DbError);
    EXPECT_EQ(f.Detalles.back().IdTmpCompDet, 0);
    AdminSql(schema, QStringLiteral("DROP TRIGGER falla"));
    EXPECT_EQ(Volcado(1), antes);
    // Without the failure the new line is stored and given its id.
    GuardarComprobanteTmp(f);
    EXPECT_NE(f.Detalles.back().IdTmpCompDet, 0);
    EXPECT_EQ(Valor<int>(QStringLiteral("SELECT COUNT(*) FROM Tmp_ComprobanteDetalle WHERE Id_TmpComp = 1 "
                                        "AND Estado = 20")),
              6);
}

// A copy of the seeded work voucher under a new work id, as another
// workstation's editor would hold; returns its id.
qint32 CopiaDelComprobante(const QString& marca)
{
    TComprobanteTmp f;
    if (!CargarComprobanteTmp(1, f))
        return 0;
    Conexion().exec(ColumnasCompTmp().insert(f.Cab));
    const qint32 id = Valor<int>(QStringLiteral("SELECT LAST_INSERT_ID()"));
    for (TRCompOtroTributoTmp t : f.OtrosTributos) {
        t.IdTmpComp = id;
        Conexion().exec(ColumnasCompOtroTributoTmp().insert(t));
    }
    f.Cab.IdTmpComp = id;
    f.OtrosTributos.clear();
    for (TRCompDetTmp& d : f.Detalles)
        d.IdTmpCompDet = 0;
    if (!f.Detalles.empty())
        f.Detalles.front().Observacion = marca;
    GuardarComprobanteTmp(f);
    return id;
}

int Puestos() { return DelEntorno("TRV_FACT_PUESTOS", 4); }
int PasadasPorPuesto() { return DelEntorno("TRV_FACT_PASADAS", 20); }

} // namespace

// One workstation of VariosPuestosRecalculanCadaUnoElSuyo, in a process of
// its own; skipped when the test suite runs it directly.
TEST(FactTmpPuesto, UnPuesto)
{
    const QString schema = EsquemaDelPuesto();
    if (schema.isEmpty())
        GTEST_SKIP() << "run by VariosPuestosRecalculanCadaUnoElSuyo";
    DefinirComprobantesAUtilizar(0);
    ConnectModule(schema, 1, 1);
    TEstadoFacturador estado;
    EstadoDesdeEmpresaActiva(estado);
    // The first line is marked in the copy itself: every write of a
    // workstation goes through the editor's own save, as in the program. A
    // separate UPDATE here, under the server's default isolation, locked the
    // gaps where the other workstations were inserting and deadlocked with
    // them.
    const qint32 id = CopiaDelComprobante(PrefijoDelPuesto());
    ASSERT_GT(id, 1);
    for (int i = 0; i < PasadasPorPuesto(); ++i) {
        ASSERT_NEAR(RecalcularComprobanteTmp(id, estado, true), 45529.5, 1e-9);
        TComprobanteTmp f;
        ASSERT_TRUE(CargarComprobanteTmp(id, f));
        ASSERT_EQ(f.Detalles.size(), 4u);
        ASSERT_EQ(f.Detalles[0].Observacion, PrefijoDelPuesto()) << "another workstation's line was read";
        EsperarTotales(f.Cab);
    }
    LiberarDataModule();
}

TEST_F(FactTmpDatos, VariosPuestosRecalculanCadaUnoElSuyo)
{
    const int puestos = Puestos();
    ASSERT_NO_FATAL_FAILURE(CorrerPuestos(QStringLiteral("FactTmpPuesto.UnPuesto"), schema, QStringLiteral("PUESTO %1"),
                                          puestos, 120000 + puestos * PasadasPorPuesto() * 200));
    OtraSesion otra(schema);
    EXPECT_EQ(otra.Valor(QStringLiteral("SELECT COUNT(*) FROM Tmp_Comprobante WHERE TotalFinal = 45529.5")).toInt(),
              puestos);
    EXPECT_EQ(otra.Valor(QStringLiteral("SELECT COUNT(*) FROM Tmp_ComprobanteDetalle WHERE Id_TmpComp > 1")).toInt(),
              puestos * 4);
    EXPECT_EQ(otra.Valor(QStringLiteral("SELECT COUNT(DISTINCT Observacion) FROM Tmp_ComprobanteDetalle "
                                        "WHERE Observacion LIKE 'PUESTO %'"))
                  .toInt(),
              puestos);
    EXPECT_EQ(otra.Valor(QStringLiteral("SELECT COUNT(*) FROM TMP_CompOtrosTributos WHERE Id_TmpComp > 1 "
                                        "AND Importe > 0"))
                  .toInt(),
              puestos * 3);
    // The seeded voucher itself was never touched.
    EXPECT_EQ(otra.Valor(QStringLiteral("SELECT COUNT(*) FROM Tmp_ComprobanteDetalle WHERE Id_TmpComp = 1")).toInt(),
              6);
}
