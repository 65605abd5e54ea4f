// Dispatch tracking records on the real server: a saved sales invoice gets
// its record and first stage in one transaction, then its next and last
// stages; other vouchers get none; the carrier stored as typed; annulling the
// invoice marks the record; and a database without the tables.
#include "articles/ArticulosColumnas.h"
#include "core/data/Consulta.h"
#include "core/data/DataModule.h"
#include "core/data/FallasInyectadas.h"
#include "core/data/UsuarioActivo.h"
#include "core/data/Usuarios.h"
#include "core/seam/DbError.h"
#include "invoicing/Expedicion.h"
#include "invoicing/ExpedicionColumnas.h"
#include "invoicing/FactAux.h"
#include "invoicing/ImpFiscalesColumnas.h"
#include "FacturaDeTrabajo.h"
#include "support/ColumnasTabla.h"
#include "support/QStringPrint.h"
#include "support/TestDb.h"
#include "vouchers/Comprobantes.h"
#include "vouchers/ComprobantesAnulacion.h"

#include <gtest/gtest.h>

using namespace trv;
using namespace trv::test;

namespace {

qint64 Cuenta(const QString& sql) { return Valor<qint64>(sql); }

// Filled by hand instead of read from the database. Company 2 is the one that Registro shows in
// its second place.
TREmpresa Cliente()
{
    TREmpresa e;
    e.IdEmpresa = 2;
    e.IdEntidad = 1;
    e.Codigo = "2";
    e.Nombre = "CORRALON EL PROGRESO S.A.";
    e.CUIT = "30711234566";
    e.CodCondIVA = 2;
    return e;
}

// A saved invoice A of point of sale 2 for 1,210 carried by `expreso` (free
// text) or by the carrier company `idTransporte`.
TRComprobante Factura(const QString& expreso = QString(), qint64 idTransporte = 0)
{
    // The invoice is saved through the editor as a user would do it, and the carrier is then
    // written straight into the saved voucher.
    TEditorFacturador ed(TFFactArticulos);
    ed.Emp = Cliente();
    ed.InsertNuevoTMP();
    const QStringList sets = CabeceraVentaCorralon(12);
    TRComprobante c;
    EXPECT_TRUE(GenerarFacturaDeTrabajo(ed, sets, c));
    // An empty text and the id 0 become NULL, which is how "no carrier" is told apart. Quotes are
    // doubled, so D'ALESSANDRO goes in as 'D''ALESSANDRO'; this is done on a copy, because replace
    // changes the string it is called on.
    Conexion().exec(QStringLiteral("UPDATE ComprobantesCalc SET Expreso = %1, Id_Transporte = %2 WHERE Id_Comp = %3")
                        .arg(expreso.isEmpty() ? QStringLiteral("NULL")
                                               : QStringLiteral("'") +
                                                     QString(expreso).replace(QLatin1Char('\''), QStringLiteral("''")) +
                                                     QLatin1Char('\''))
                        .arg(idTransporte == 0 ? QStringLiteral("NULL") : QString::number(idTransporte))
                        .arg(c.IdComprobante));
    return c;
}

// Each test gets a company of its own, so it may annul vouchers and even drop a table without
// putting anything back.
class Expedicion : public ::testing::Test {
protected:
    void SetUp() override
    {
        schema = FreshCompany(QStringLiteral("expedicion"), true);
        VaciarRUsuarios(UsuarioActivo);
        ConnectModule(schema, 1, 1);
        SetUsuarioActivoById(1);
        DefinirComprobantesAUtilizar(0);
    }
    // The hook for annulling is emptied as well, so that what a test installs doesn't act on the
    // annulments of a later one.
    void TearDown() override
    {
        QuitarFallasInyectadas();
        SetAnulacionOtrosSubsistemas({});
        LiberarDataModule();
    }
    // The record of the voucher: "state|company|carrier id|carrier|user".
    QString Registro(qint64 idComp)
    {
        // CONCAT_WS leaves out NULL values, which would shift the places. The two IFNULL keep five
        // of them: an invoice without carrier reads "5|2|0|<null>|1".
        return Valor<QString>(QStringLiteral("SELECT CONCAT_WS('|', Estado, Id_Empresa, IFNULL(Id_EmpTransporte, 0), "
                                             "IFNULL(Expreso, '<null>'), Id_Usuario) FROM ExpedicionComprobantes "
                                             "WHERE Id_Comprobante = %1")
                                  .arg(idComp));
    }
    // The stages of a record, in order, by name.
    QString Etapas(qint64 idExp)
    {
        // Only open stages, those in state 5, are listed. In this file none is confirmed, so the
        // list is the whole path of the record.
        return Valor<QString>(QStringLiteral("SELECT GROUP_CONCAT(GetNombreEstadoExpedicion(Id_EstadoExp) ORDER BY "
                                             "Id_ExpCompEstados SEPARATOR ', ') FROM ExpedicionComprobantesEstadosExp "
                                             "WHERE Id_ExpComp = %1 AND Estado = 5")
                                  .arg(idExp));
    }
    QString schema;
};

} // namespace

TEST_F(Expedicion, TheMapsMatchTheirTables)
{
    const MapaColumnas* mapas[] = {&ColumnasExpedicionComprobante(), &ColumnasExpedicionEstadoExp(),
                                   &ColumnasPtoVtaDatosFiscales(), &ColumnasDespacho()};
    for (const MapaColumnas* m : mapas) {
        SCOPED_TRACE(m->tabla().toStdString());
        EXPECT_EQ(DiferenciasConTabla(*m), QString());
    }
}

// Follows one record from its creation to the annulment of its invoice, with the stages added
// directly and not through a confirmation.
TEST_F(Expedicion, ASalesInvoiceGetsItsRecordAndWalksItsStages)
{
    const TRComprobante c = Factura(QStringLiteral("EXPRESO D'ALESSANDRO"));
    const qint64 id = InicExpedicionComprobante(c);
    ASSERT_GT(id, 0);
    // The id returned is also the one remembered as the latest.
    EXPECT_EQ(id, GetUltIdExpComp());
    EXPECT_EQ(Registro(c.IdComprobante), QStringLiteral("5|2|0|EXPRESO D'ALESSANDRO|1"));
    EXPECT_EQ(Etapas(id), QStringLiteral("Preparación"));
    // The second argument is the stage being left: 1 adds Embalaje and 2 adds Entregado al
    // Transporte.
    EXPECT_TRUE(InsertProximoEstadoExpComp(id, 1));
    EXPECT_TRUE(InsertProximoEstadoExpComp(id, 2));
    EXPECT_EQ(Etapas(id), QStringLiteral("Preparación, Embalaje, Entregado al Transporte"));
    // Goes to the last stage of the definition without being told which one it is.
    EXPECT_TRUE(InsertUltimoEstadoExpComp(id));
    EXPECT_EQ(Etapas(id), QStringLiteral("Preparación, Embalaje, Entregado al Transporte, Retirado por el Cliente"));
    // After the last stage there is none to add.
    EXPECT_FALSE(InsertProximoEstadoExpComp(id, 4));
    // Record 0 stands for "no record": the call answers false instead of adding a stage that
    // belongs to nothing.
    EXPECT_FALSE(InsertProximoEstadoExpComp(0, 1));
    EXPECT_EQ(GetNombreEstadoExpedicion(0), QString());
    EXPECT_EQ(GetNombreEstadoExpedicion(2), QStringLiteral("Embalaje"));
    // The calls above must not leave any table of the company locked.
    EXPECT_TRUE(SinTablasBloqueadas(schema));

    // Annulling the invoice marks its record; the stages stay.
    InstalarAnulacionExpedicion();
    // The state passed here, 3, is the one that the dispatch record must show afterwards.
    ASSERT_TRUE(AnularEliminarComprobante(c.IdComprobante, nullptr, false, 3).Hecho);
    EXPECT_TRUE(Registro(c.IdComprobante).startsWith(QStringLiteral("3|")));
    // Counted without looking at the state, to show that the four stage rows outlive the
    // annulment.
    EXPECT_EQ(
        Cuenta(QStringLiteral("SELECT COUNT(*) FROM ExpedicionComprobantesEstadosExp WHERE Id_ExpComp = %1").arg(id)),
        4);
}

TEST_F(Expedicion, OnlySavedSalesInvoicesAndDeliveryNotesAreTracked)
{
    // The ids from 9001 on name vouchers that exist only in memory here, so the outcome hangs on
    // the type and on whether there is an id. The last case has the type of an invoice but id 0,
    // and gets no record.
    struct Caso {
        const char* nombre;
        qint32 id;
        quint8 tipo;
        bool crea;
    };
    const Caso casos[] = {
        {"sales invoice B", 9001, 13, true}, {"delivery note", 9002, 25, true}, {"purchase invoice", 9003, 26, false},
        {"quote", 9004, 6, false},           {"credit note", 9005, 15, false},  {"not saved", 0, 12, false},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        TRComprobante c;
        c.IdComprobante = k.id;
        c.TipoComprobante = k.tipo;
        c.IdEmpresa = 2;
        EXPECT_EQ(InicExpedicionComprobante(c) > 0, k.crea);
        // The table is counted as well, so a record inserted while the call returned 0 would be
        // noticed.
        EXPECT_EQ(
            Cuenta(QStringLiteral("SELECT COUNT(*) FROM ExpedicionComprobantes WHERE Id_Comprobante = %1").arg(k.id)),
            k.crea ? 1 : 0);
    }
}

TEST_F(Expedicion, TheCarrierIsTheCarrierCompanysNameOrTheFreeText)
{
    const TRComprobante libre = Factura(QStringLiteral("TRANSPORTE 'EL RAPIDO'"));
    ASSERT_GT(InicExpedicionComprobante(libre), 0);
    EXPECT_EQ(Registro(libre.IdComprobante), QStringLiteral("5|2|0|TRANSPORTE 'EL RAPIDO'|1"));
    // Read from the data, so the test doesn't depend on how carrier 21 is called.
    const QString nombre = Valor<QString>(QStringLiteral("SELECT Nombre FROM Empresas WHERE Id_Empresa = 21"));
    ASSERT_FALSE(nombre.isEmpty());
    // With both given, the carrier company wins and the free text is dropped.
    const TRComprobante empresa = Factura(QStringLiteral("IGNORADO"), 21);
    ASSERT_GT(InicExpedicionComprobante(empresa), 0);
    EXPECT_EQ(Registro(empresa.IdComprobante), QStringLiteral("5|2|21|") + nombre + QStringLiteral("|1"));
    // With neither, the column stays NULL, not an empty text.
    const TRComprobante sin = Factura();
    ASSERT_GT(InicExpedicionComprobante(sin), 0);
    EXPECT_EQ(Registro(sin.IdComprobante), QStringLiteral("5|2|0|<null>|1"));
}

TEST_F(Expedicion, AFailureAtEitherStatementLeavesNeitherRow)
{
    const TRComprobante c = Factura();
    // The demo month's own dispatch record stays as it is.
    const qint64 registros = Cuenta(QStringLiteral("SELECT COUNT(*) FROM ExpedicionComprobantes"));
    const qint64 etapas = Cuenta(QStringLiteral("SELECT COUNT(*) FROM ExpedicionComprobantesEstadosExp"));
    // Failing at the second table is the telling case: the dispatch record is already inserted by
    // then and has to be undone.
    for (const char* tabla : {"ExpedicionComprobantes", "ExpedicionComprobantesEstadosExp"}) {
        SCOPED_TRACE(tabla);
        InyectarFalla(QStringLiteral("INSERT"), QString::fromLatin1(tabla));
        // The same invoice is used on each pass and once more at the end, which also shows that a
        // failed attempt doesn't stop a later one.
        EXPECT_THROW(InicExpedicionComprobante(c), DbError);
        QuitarFallasInyectadas();
        EXPECT_EQ(Cuenta(QStringLiteral("SELECT COUNT(*) FROM ExpedicionComprobantes")), registros);
        EXPECT_EQ(Cuenta(QStringLiteral("SELECT COUNT(*) FROM ExpedicionComprobantesEstadosExp")), etapas);
        EXPECT_TRUE(SinTablasBloqueadas(schema));
    }
    // Once it goes through, record and stage are there together.
    const qint64 id = InicExpedicionComprobante(c);
    ASSERT_GT(id, 0);
    EXPECT_EQ(Etapas(id), QStringLiteral("Preparación"));
}

TEST_F(Expedicion, DeletingFollowsTheVoucherAndWithoutTablesNothingIsTracked)
{
    TRComprobante c;
    c.IdComprobante = 9101;
    c.TipoComprobante = 12;
    c.IdEmpresa = 2;
    const qint64 id = InicExpedicionComprobante(c);
    ASSERT_GT(id, 0);
    // Zero and negative ids are refused with false, whatever the other arguments are.
    EXPECT_FALSE(DeleteRegExpedicionComprobante(0, true, 22));
    EXPECT_FALSE(DeleteRegExpedicionComprobante(-4, false, 3));
    // With false in the middle the record stays and takes the state given, 21; with true, just
    // below, the row itself is deleted.
    EXPECT_TRUE(DeleteRegExpedicionComprobante(9101, false, 21));
    EXPECT_TRUE(Registro(9101).startsWith(QStringLiteral("21|")));
    EXPECT_TRUE(DeleteRegExpedicionComprobante(9101, true, 22));
    EXPECT_EQ(Cuenta(QStringLiteral("SELECT COUNT(*) FROM ExpedicionComprobantes WHERE Id_Comprobante = 9101")), 0);
    // The history rows are not touched.
    EXPECT_EQ(
        Cuenta(QStringLiteral("SELECT COUNT(*) FROM ExpedicionComprobantesEstadosExp WHERE Id_ExpComp = %1").arg(id)),
        1);

    AdminSql(schema, QStringLiteral("DROP TABLE ExpedicionComprobantes;"));
    // Without the table there is nothing to mark, which counts as done and not as a failure.
    // Creating a record answers 0 in the same situation, so invoicing can go on.
    EXPECT_TRUE(DeleteRegExpedicionComprobante(9101, false, 3));
    c.IdComprobante = 9102;
    EXPECT_EQ(InicExpedicionComprobante(c), 0);
}
