// Cost centres on the demo month: the look-ups, a voucher charged to a
// sub-concept and taken off again, and the statements of the concepts
// window with the refusal of a concept that still has sub-concepts.
//
// Demo: concepts 1 ADMINISTRACION (sub-concepts 1 and 2) and 2 LOGISTICA Y
// REPARTO (3, and 4 deleted); concept 3 is deleted. Company 26 is charged to
// sub-concept 2 by default.
#include "core/data/DataModule.h"
#include "core/data/UsuarioActivo.h"
#include "core/data/Usuarios.h"
#include "core/seam/DbError.h"
#include "core/text/Fechas.h"
#include "support/ColumnasTabla.h"
#include "support/QStringPrint.h"
#include "support/ScriptedSeam.h"
#include "support/TestDb.h"
#include "treasury/CentrosCosto.h"
#include "treasury/CentrosCostoColumnas.h"
#include "vouchers/Comprobantes.h"
#include "vouchers/ComprobantesAnulacion.h"

#include "core/seam/AppError.h"

#include <gtest/gtest.h>

using namespace trv;
using namespace trv::test;

namespace {

// Exercises cost centre look-ups, charges and concept upkeep against a fresh company with demo
// data for each test. The calls under test work on the connected data module and the active user,
// both shared state that SetUp prepares, while results are read back with plain SQL through
// OtraSesion. Deleting here means marking a row with Estado 22 against 20 for a live one, so the
// checks read states and do not expect rows to vanish. The scripted seam collects messages, which
// lets a test assert that a failure was told by result or exception alone.
class CentrosCosto : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The order counts: the schema must exist before the module connects to it, and the global
        // active user is emptied first so that nothing from an earlier test remains. User 1 is
        // made active once there is a connection.
        schema = FreshCompany(QStringLiteral("ccosto"), true);
        VaciarRUsuarios(UsuarioActivo);
        ConnectModule(schema, 1, 1);
        SetUsuarioActivoById(1);
    }
    void TearDown() override { LiberarDataModule(); }
    QString Texto(const QString& sql) { return OtraSesion(schema).Valor(sql).toString(); }
    qint64 Entero(const QString& sql) { return OtraSesion(schema).Valor(sql).toLongLong(); }

    QString schema;
    // A new fixture object is built for each test, so the messages seen are those of that test
    // alone.
    ScriptedSeam seam;
};

} // namespace

TEST_F(CentrosCosto, TheMapsAgreeWithTheirTables)
{
    // Pointers are used because an array cannot hold references. The table name printed on failure
    // tells which of the three maps differs.
    const MapaColumnas* mapas[] = {&ColumnasCentroDeCostoConcepto(), &ColumnasCentroDeCostoSubConcepto(),
                                   &ColumnasCentroDeCostoDet()};
    for (const MapaColumnas* m : mapas)
        EXPECT_EQ(DiferenciasConTabla(*m), QString()) << m->tabla().toStdString();
}

TEST_F(CentrosCosto, LookUps)
{
    // Sub-concept 3 hangs from concept 2. Both 0 and the unknown id 99 give 0, so a caller cannot
    // tell no sub-concept from one that was not found.
    EXPECT_EQ(GetCentroDeCostoGetIdCCCptoFromIdSubCCCpto(3), 2);
    EXPECT_EQ(GetCentroDeCostoGetIdCCCptoFromIdSubCCCpto(0), 0);
    EXPECT_EQ(GetCentroDeCostoGetIdCCCptoFromIdSubCCCpto(99), 0);
    EXPECT_EQ(GetCentroDeCostoConceptoDescripcion(1), QStringLiteral("ADMINISTRACION"));
    EXPECT_EQ(GetCentroDeCostoConceptoDescripcion(0), QString());
    EXPECT_EQ(GeCentroDeCostosubConceptoDescripcion(3), QStringLiteral("COMBUSTIBLE"));
    EXPECT_EQ(GeCentroDeCostosubConceptoDescripcion(0), QString());
    EXPECT_EQ(GetCentroDeCostoGetIdCCSubCptoFromEmpresa(26), 2);
    // Company 2 has no default sub-concept and answers 0, the same as company 0.
    EXPECT_EQ(GetCentroDeCostoGetIdCCSubCptoFromEmpresa(2), 0);
    EXPECT_EQ(GetCentroDeCostoGetIdCCSubCptoFromEmpresa(0), 0);
}

TEST_F(CentrosCosto, AVoucherChargedToASubConceptAndTakenOff)
{
    // The demo month may already hold charges, so later counts are compared with this one and not
    // with a fixed number.
    const qint64 antes = Entero(QStringLiteral("SELECT COUNT(*) FROM CajaCentroDeCostosDet"));
    // Sub-concept 0 is refused with false and leaves no row behind.
    EXPECT_FALSE(InsertCajaCentroDeCostosDet(0, 40, 21, EncodeDate(2026, 12, 3), 100));
    EXPECT_EQ(Entero(QStringLiteral("SELECT COUNT(*) FROM CajaCentroDeCostosDet")), antes);

    // Only the sub-concept is passed; its concept, 2 for sub-concept 3, is found by the call and
    // stored beside it. Rounding would turn 1234.5678 into 1234.57 and 999.999 into 1000.00, so
    // both amounts tell cutting from rounding.
    ASSERT_TRUE(InsertCajaCentroDeCostosDet(3, 40, 21, EncodeDate(2026, 12, 3), 1234.5678));
    ASSERT_TRUE(InsertCajaCentroDeCostosDet(1, 41, 0, 0, 999.999));
    // The hour is checked only for being present, because its value depends on when the test runs.
    // NULLs are spelled out since CONCAT_WS would drop them and shift the fields.
    EXPECT_EQ(
        Texto(QStringLiteral("SELECT CONCAT_WS('|', Id_Entidad, Id_Sucursal, IFNULL(Id_CajaEnt, 'null'), Id_CCCpto, "
                             "Id_SubCCCpto, Id_Empresa, Fecha, Importe, Hora IS NOT NULL, Estado) "
                             "FROM CajaCentroDeCostosDet WHERE Id_Comprobante = 40")),
        QStringLiteral("1|1|null|2|3|21|2026-12-03|1234.56|1|20"));
    // No company and no date are stored as NULL; the amount is cut, not rounded.
    EXPECT_EQ(Texto(QStringLiteral(
                  "SELECT CONCAT_WS('|', Id_CCCpto, IFNULL(Id_Empresa, 'null'), IFNULL(Fecha, 'null'), Importe) "
                  "FROM CajaCentroDeCostosDet WHERE Id_Comprobante = 41")),
              QStringLiteral("1|null|null|999.99"));

    EXPECT_FALSE(DeleteCajaCentroDeCostosDetWithComprobante(0));
    EXPECT_TRUE(DeleteCajaCentroDeCostosDetWithComprobante(40));
    // Taking the voucher off keeps its row and marks it 22. The row of voucher 41 must stay at 20.
    EXPECT_EQ(Entero(QStringLiteral("SELECT Estado FROM CajaCentroDeCostosDet WHERE Id_Comprobante = 40")), 22);
    EXPECT_EQ(Entero(QStringLiteral("SELECT Estado FROM CajaCentroDeCostosDet WHERE Id_Comprobante = 41")), 20);
    // Two charges were added and one was taken off, which leaves one live row more than at the
    // start.
    EXPECT_EQ(Entero(QStringLiteral("SELECT COUNT(*) FROM CajaCentroDeCostosDet WHERE Estado = 20")), antes + 1);
}

TEST_F(CentrosCosto, ADatabaseRefusalIsToldByTheResultAlone)
{
    // This row must be planted before the triggers exist, or the insert trigger would reject it.
    // It is also needed for the deletion below: a row trigger fires only for rows that match, so
    // without a charge on voucher 40 the update would meet no error.
    AdminSql(
        schema,
        QStringLiteral("INSERT INTO CajaCentroDeCostosDet (Id_Entidad, Id_Comprobante, Id_SubCCCpto, Importe, Estado) "
                       "VALUES (1, 40, 3, 10, 20)"));
    // The DELIMITER change keeps the semicolons inside the trigger bodies from ending the
    // statements early. SQLSTATE 45000 is the general state for errors raised by the user.
    AdminSql(
        schema,
        QStringLiteral("DELIMITER $$\nCREATE TRIGGER falla_forzada BEFORE INSERT ON CajaCentroDeCostosDet FOR EACH ROW "
                       "BEGIN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'falla forzada'; END$$\n"
                       "CREATE TRIGGER falla_forzada_upd BEFORE UPDATE ON CajaCentroDeCostosDet FOR EACH ROW "
                       "BEGIN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'falla forzada'; END$$\nDELIMITER ;"));
    // Both calls turn the database error into false. No exception may escape and no message may be
    // shown.
    EXPECT_FALSE(InsertCajaCentroDeCostosDet(3, 41, 21, EncodeDate(2026, 12, 3), 10));
    EXPECT_FALSE(DeleteCajaCentroDeCostosDetWithComprobante(40));
    EXPECT_TRUE(seam.messages().isEmpty());
    // The one live row is the planted charge of voucher 40; nothing was written for voucher 41.
    EXPECT_EQ(Entero(QStringLiteral(
                  "SELECT COUNT(*) FROM CajaCentroDeCostosDet WHERE Id_Comprobante IN (40, 41) AND Estado = 20")),
              1);
}

TEST_F(CentrosCosto, ConceptsAndSubConceptsAreKeptAndDeletedInOrder)
{
    TRCentroDeCostoCpto c;
    c.Codigo = QStringLiteral("obr");
    c.Descripcion = QStringLiteral("Obras en curso");
    c.Limite = 5000;
    c.ChkLimite = true;
    InsertCentroDeCostoConcepto(c);
    // The insert returns no id, so the new concept is taken as the highest one in the table.
    const qint64 id = Entero(QStringLiteral("SELECT MAX(Id_CCCpto) FROM CajaCentroDeCostosConceptos"));
    // Code and description went in as lower or mixed case and are stored in capitals.
    EXPECT_EQ(
        Texto(QStringLiteral("SELECT CONCAT_WS('|', Id_Entidad, Codigo, Descripcion, Limite, ChequearLimite, Estado) "
                             "FROM CajaCentroDeCostosConceptos WHERE Id_CCCpto = %1")
                  .arg(id)),
        QStringLiteral("1|OBR|OBRAS EN CURSO|5000|1|20"));

    c.Descripcion = QStringLiteral("Obras y reformas");
    // Cut to two decimals this is 7500.55, where rounding would give 7500.56. Switching the check
    // off stores 0 but keeps the limit amount.
    c.Limite = 7500.559;
    c.ChkLimite = false;
    UpdateCentroDeCostoConcepto(qint32(id), c);
    EXPECT_EQ(Texto(QStringLiteral(
                        "SELECT CONCAT_WS('|', Descripcion, Limite, ChequearLimite) FROM CajaCentroDeCostosConceptos "
                        "WHERE Id_CCCpto = %1")
                        .arg(id)),
              QStringLiteral("OBRAS Y REFORMAS|7500.55|0"));

    TRCentroDeCostoCpto s;
    s.Codigo = QStringLiteral("obr01");
    s.Descripcion = QStringLiteral("Materiales");
    // The parent concept is given only here. The update below takes just the sub-concept's own id,
    // and the row must still point to the same concept.
    InsertCentroDeCostoSubConcepto(qint32(id), s);
    const qint64 sub = Entero(QStringLiteral("SELECT MAX(Id_SubCCCpto) FROM CajaCentroDeCostosSubConceptos"));
    s.Descripcion = QStringLiteral("Materiales de obra");
    s.Limite = 1200;
    s.ChkLimite = true;
    UpdateCentroDeCostoSubConcepto(qint32(sub), s);
    EXPECT_EQ(Texto(QStringLiteral(
                        "SELECT CONCAT_WS('|', Id_Entidad, Id_CCCpto, Codigo, Descripcion, Limite, ChequearLimite) "
                        "FROM CajaCentroDeCostosSubConceptos WHERE Id_SubCCCpto = %1")
                        .arg(sub)),
              QStringLiteral("1|%1|OBR01|MATERIALES DE OBRA|1200|1").arg(id));

    // A concept that still has a sub-concept is refused.
    QString rechazo;
    // The refusal comes as an exception. If none were thrown, rechazo would stay empty and the
    // comparison with the expected text would fail.
    try {
        EliminaCentroDeCostoConcepto(qint32(id));
    } catch (const AppError& e) {
        rechazo = e.text();
    }
    EXPECT_EQ(rechazo, MsjConceptoConSubConceptos);
    EXPECT_TRUE(seam.messages().isEmpty());
    // The refused concept must still be live, so the check for sub-concepts comes before the
    // marking.
    EXPECT_EQ(Entero(QStringLiteral("SELECT Estado FROM CajaCentroDeCostosConceptos WHERE Id_CCCpto = %1").arg(id)),
              20);
    // Once its sub-concepts are deleted it can go; deleted ones do not count.
    EliminaCentroDeCostoSubConcepto(qint32(sub));
    EXPECT_EQ(
        Entero(QStringLiteral("SELECT Estado FROM CajaCentroDeCostosSubConceptos WHERE Id_SubCCCpto = %1").arg(sub)),
        22);
    EXPECT_EQ(GetCantSubConceptos(qint32(id)), 0);
    EXPECT_TRUE(EliminaCentroDeCostoConcepto(qint32(id)));
    EXPECT_EQ(Entero(QStringLiteral("SELECT Estado FROM CajaCentroDeCostosConceptos WHERE Id_CCCpto = %1").arg(id)),
              22);
    EXPECT_EQ(GetCantSubConceptos(2), 1); // LOG02 is deleted
}

TEST_F(CentrosCosto, AnnullingAVoucherTakesItOffItsCostCentre)
{
    DefinirComprobantesAUtilizar(0);
    // Emptying the handlers first leaves only the ones this test puts in.
    SetAnulacionOtrosSubsistemas({});
    bool otro = false;
    TAnulacionOtrosSubsistemas h;
    h.DeleteRegCaja = [&otro](qint32, bool, quint8) { return otro = true; };
    SetAnulacionOtrosSubsistemas(h);
    // Installing must add the cost centre step to the handlers already set and not replace them,
    // which the next line checks.
    InstalarAnulacionCentrosCosto();
    ASSERT_TRUE(AnulacionOtrosSubsistemas().DeleteRegCaja); // the other steps stay
    ASSERT_TRUE(InsertCajaCentroDeCostosDet(1, 5, 11, EncodeDate(2026, 11, 10), 3025));
    // The charge on voucher 2 is the control: annulling voucher 5 must leave it live.
    ASSERT_TRUE(InsertCajaCentroDeCostosDet(2, 2, 2, EncodeDate(2026, 11, 5), 410));

    {
        const TResultadoAnulacion anulacion = AnularEliminarComprobante(5, nullptr, false, 3);
        EXPECT_TRUE(anulacion.Hecho) << anulacion.TextosMensajes().join(QLatin1Char('\n')).toStdString();
    }
    EXPECT_TRUE(otro);
    // The annulment was asked for with state 3, yet the cost centre row gets 22, the mark used by
    // its own deletion.
    EXPECT_EQ(Entero(QStringLiteral("SELECT Estado FROM CajaCentroDeCostosDet WHERE Id_Comprobante = 5")), 22);
    EXPECT_EQ(Entero(QStringLiteral("SELECT Estado FROM CajaCentroDeCostosDet WHERE Id_Comprobante = 2")), 20);
    // The handler refers to the local variable otro, so it must not stay installed after the test
    // ends.
    SetAnulacionOtrosSubsistemas({});
}
