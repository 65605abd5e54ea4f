// Vehicle units on the real server: the list's search by each box taken as
// typed, the caller's id list, the selection order, the bulk creation and
// its refusals, the unit editor's save rules, a new unit's own id while
// another workstation inserts units, the check of a work voucher's vehicle
// lines, and the list reached from the editor's vehicle cell.
#include "core/data/Consulta.h"
#include "core/data/DataModule.h"
#include "core/data/UsuarioActivo.h"
#include "core/data/Usuarios.h"
#include "core/ui/UiKeys.h"
#include "core/seam/AppError.h"
#include "invoicing/FactAuxTrabajo.h"
#include "invoicing/FactTmpDatos.h"
#include "invoicing/Vehiculos.h"
#include "invoicing/VehiculosColumnas.h"
#include "invoicing/ui/FrmFacturador.h"
#include "invoicing/ui/FrmVehiculos.h"
#include "support/ColumnasTabla.h"
#include "support/ProveedoresPrueba.h"
#include "support/Puestos.h"
#include "support/QStringPrint.h"
#include "support/ScriptedSeam.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableWidget>

#include <tuple>

using namespace trv;
using namespace trv::test;

namespace {

// Runs one statement on the module's current connection, so ConnectModule must have been called
// first.
void Exec(const QString& sql) { Conexion().exec(sql); }
qint64 Cuenta(const QString& sql) { return Valor<qint64>(sql); }

// The seed's three units of MOTO-150 (8806) and five more: a "%" and an
// "_" in engine numbers, a quote and a backslash in a chassis, one of
// another branch (the user is not restricted by branch: it is listed), one
// deleted and one without engine number.
void Sembrar()
{
    // The engines MOT_A1 and MOTXA1 differ only where a LIKE "_" would match any character, so a
    // search that treated the underscore as a wildcard would return both 11 and 12. The SQL text
    // doubles the quote and, after the C++ escaping, the backslash: unit 12's chassis is stored as
    // CH-O'BRIEN\1. State 22 marks the deleted unit and 36 the unassigned ones.
    Exec(QStringLiteral(
        "INSERT INTO Vehiculos (Id_Vehiculo, Id_Entidad, Id_Sucursal, FechaAlta, Id_Articulo, Patente, NroChasis, "
        "NroMotor, Modelo, Color, Estado) VALUES "
        "(11, 1, 1, '2026-11-02', 8806, 'AB123CD', 'CH-50%OFF', 'MOT_A1', 'Street 150', 'Gris', 33), "
        "(12, 1, 1, '2026-11-02', 8806, 'AC456DE', 'CH-O''BRIEN\\\\1', 'MOTXA1', 'Street 150', 'Blanco', 36), "
        "(13, 1, 2, '2026-11-02', 8806, 'AD789EF', 'CH-OTRA-SUC', 'MOT-SUC2', 'Street 150', 'Negro', 36), "
        "(14, 1, 1, '2026-11-02', 8806, NULL, 'CH-BORRADO', 'MOT-BORR', 'Street 150', 'Negro', 22), "
        "(15, 1, 1, '2026-11-02', 8806, NULL, 'CH-SIN-MOTOR', NULL, 'Street 150', 'Verde', 36)"));
}

// Reduces the rows to their ids in the order they came, so comparing with a list checks the order
// of the result as well as its content.
QList<qint64> Ids(const std::vector<TFilaVehiculo>& filas)
{
    QList<qint64> l;
    for (const auto& f : filas)
        l << f.V.IdVehiculo;
    return l;
}

// Fixture over one company schema that is built once and shared by the whole suite. Tests write to
// it freely because SetUp puts the vehicle rows back before each of them; data a test changes in
// other tables is its own to clean up.
class Vehiculos : public ::testing::Test {
public:
    static void SetUpTestSuite()
    {
        // Held by pointer so that the schema is created when the suite starts and not during
        // static initialisation. TearDownTestSuite frees it.
        schema = new QString(
            FreshCompany(QStringLiteral("vehiculos"), true, {QStringLiteral("tests/invoicing/seeds/vehiculos.sql")}));
    }
    static void TearDownTestSuite()
    {
        delete schema;
        schema = nullptr;
    }
    void SetUp() override
    {
        // The concurrency test starts this same program again as a second workstation, and there
        // the schema name is not empty. Skipping here, before anything is connected, keeps that
        // process from deleting and reseeding the rows its parent is working with. TearDown still
        // runs after a skip.
        if (!EsquemaDelPuesto().isEmpty())
            GTEST_SKIP() << "a workstation runs its own test only";
        // The global user is emptied before connecting and loaded afterwards, because reading user
        // 1 needs the connection.
        VaciarRUsuarios(UsuarioActivo);
        ConnectModule(*schema, 1, 1);
        SetUsuarioActivoById(1);
        // The seed's units as the seed has them, whatever a test changed.
        Exec(QStringLiteral("DELETE FROM Vehiculos WHERE Id_Vehiculo > 3"));
        // The statement has no WHERE, so it relies on the DELETE before it having left just units
        // 1 to 3. The numbers are derived from the id: unit 1 gets chassis 8AJKB1520R0012401 and
        // engine KB150E-240117 (1 + 6 = 7), unit 2 ends in 2 and 8. Unit 3 is the sold one, with
        // state 43 and the only plate.
        Exec(QStringLiteral("UPDATE Vehiculos SET Id_Sucursal = 1, Patente = IF(Id_Vehiculo = 3, 'A123BCD', NULL), "
                            "NroChasis = CONCAT('8AJKB1520R001240', Id_Vehiculo), "
                            "NroMotor = CONCAT('KB150E-24011', Id_Vehiculo + 6), "
                            "Color = ELT(Id_Vehiculo, 'Negro', 'Rojo', 'Azul'), "
                            "Estado = IF(Id_Vehiculo = 3, 43, 36)"));
        // Vehicles attached to voucher lines by an earlier test would otherwise stay in the shared
        // schema.
        Exec(QStringLiteral("DELETE FROM TMP_CompDetalleVehiculos"));
        // Comes after the UPDATE, which would overwrite the chassis, engine and state of these
        // five units.
        Sembrar();
    }
    void TearDown() override { LiberarDataModule(); }
    static QString* schema;
    ScriptedSeam seam;
};
QString* Vehiculos::schema = nullptr;

} // namespace

// The comparison returns a text describing the differences, so a mismatch is printed by the failed
// expectation itself.
TEST_F(Vehiculos, TheMapMatchesItsTable) { EXPECT_EQ(DiferenciasConTabla(ColumnasVehiculo()), QString()); }

TEST_F(Vehiculos, TheListShowsWhereEachUnitCameAndWent)
{
    // The chassis prefix is shared by units 1 to 3 and by none of the five added in SetUp.
    const auto filas = BuscaVehiculos({}, TBuscaVehiculoPor::Chasis, QStringLiteral("8AJKB"));
    // Must stop the test on a mismatch: the next lines index filas[2] and filas[0] directly.
    ASSERT_EQ(Ids(filas), (QList<qint64>{1, 2, 3}));
    const TFilaVehiculo& vendida = filas[2];
    EXPECT_EQ(vendida.CodArticulo, QStringLiteral("MOTO-150"));
    // Voucher 1 took the unit out, and its number and company are resolved into readable columns.
    // An id of 0 in IdCompIN means that no incoming voucher is recorded.
    EXPECT_EQ(vendida.IdCompOUT, 1);
    EXPECT_EQ(vendida.IdCompIN, 0);
    EXPECT_FALSE(vendida.CompEgreso.isEmpty());
    EXPECT_TRUE(vendida.CompEgreso.endsWith(QStringLiteral("0003-00001531"))) << vendida.CompEgreso.toStdString();
    EXPECT_EQ(vendida.IdEmpOUT, 1);
    EXPECT_EQ(vendida.TransferidoA, QStringLiteral("CONSTRUCTORA MEDITERRANEA S.R.L."));
    EXPECT_EQ(vendida.EstadoStr, QStringLiteral("Transferido"));
    EXPECT_EQ(filas[0].EstadoStr, QStringLiteral("No Asignado"));
}

TEST_F(Vehiculos, EachBoxMatchesItsTextAsTyped)
{
    // Each case is one search box, the text typed in it and the ids expected in order. Unit 14 is
    // deleted and appears nowhere; unit 15 has no engine number and is missing from the engine
    // search even with an empty box; unit 13 shows that the other branch's units are listed. The
    // "%", "_", quote and backslash must be matched literally, and "!" is there because it must
    // match nothing either.
    const struct {
        TBuscaVehiculoPor por;
        QString texto;
        QList<qint64> ids;
    } casos[] = {
        // Nothing typed in the engine box: every unit with an engine number.
        {TBuscaVehiculoPor::Motor, QString(), {1, 2, 3, 11, 12, 13}},
        {TBuscaVehiculoPor::Motor, QStringLiteral("_"), {11}},
        {TBuscaVehiculoPor::Motor, QStringLiteral("MOT_"), {11}},
        {TBuscaVehiculoPor::Chasis, QStringLiteral("%"), {11}},
        {TBuscaVehiculoPor::Chasis, QStringLiteral("O'BRIEN\\1"), {12}},
        {TBuscaVehiculoPor::Chasis, QStringLiteral("'"), {12}},
        {TBuscaVehiculoPor::Chasis, QStringLiteral("!"), {}},
        {TBuscaVehiculoPor::Patente, QStringLiteral("A123"), {3}},
        {TBuscaVehiculoPor::Titular, QStringLiteral("MEDITERRANEA"), {3}},
        {TBuscaVehiculoPor::Titular, QStringLiteral("' OR '1'='1"), {}},
    };
    // The empty filter leaves the typed text as the one condition that varies between cases.
    for (const auto& c : casos)
        EXPECT_EQ(Ids(BuscaVehiculos({}, c.por, c.texto)), c.ids) << c.texto.toStdString();
}

TEST_F(Vehiculos, ACallersIdListLimitsTheListWhateverIsTyped)
{
    TFiltroVehiculos f;
    // Unit 14 is in the caller's list but deleted, so it has to drop out of the results below.
    f.WhereIdIN = QStringLiteral("2,3,11,13,14");
    // The typed text matches no engine, yet the four live units come back: with an id list set,
    // the box is ignored.
    EXPECT_EQ(Ids(BuscaVehiculos(f, TBuscaVehiculoPor::Motor, QStringLiteral("nada de esto"))),
              (QList<qint64>{2, 3, 11, 13}));
    // The state filter still applies on top of the id list. Of 2, 3, 11 and 13, only 2 and 13 have
    // state 36; unit 3 has 43 and unit 11 has 33.
    f.Estados = SetOfByte({kEstadoVehiculoNoAsignado});
    EXPECT_EQ(Ids(BuscaVehiculos(f, TBuscaVehiculoPor::Motor, QString())), (QList<qint64>{2, 13}));
    // An empty state set removes that filter, and a single unit id then narrows the list to that
    // unit.
    f.Estados = {};
    f.IdVehiculo = 11;
    EXPECT_EQ(Ids(BuscaVehiculos(f, TBuscaVehiculoPor::Motor, QString())), (QList<qint64>{11}));
    f.IdVehiculo = 0;
    // This text would close an IN list and add a condition true for all rows. Anything that is not
    // a list of ids must end in AppError instead of a result.
    f.WhereIdIN = QStringLiteral("2) OR (1=1");
    EXPECT_THROW(BuscaVehiculos(f, TBuscaVehiculoPor::Motor, QString()), AppError);
}

TEST_F(Vehiculos, BulkCreation)
{
    // The cases share one database state, since SetUp runs once per test: what one case inserts is
    // still there for the next, which is why each uses its own LOTE letter. Two kinds of refusal
    // are covered. A repeated chassis or engine drops its line and lets the others in, while a
    // line without exactly three values stops the whole batch, including correct lines before it.
    const struct {
        const char* caso;
        // One unit per line as chassis, engine and colour, separated by a single tab or blank. Two
        // blanks in a row produce an extra empty value, so "LOTE-E2  MOT-E2 Azul" counts as
        // malformed. A final line break does not count as an empty line, but a blank line in the
        // middle does.
        QString texto;
        int incorporados;
        // Compared whole and in order: one message per refused line, then the closing count.
        // Repeats are found without regard to case, so lote-c1 collides with LOTE-C1 from the same
        // batch, whereas N/A may be repeated as an engine because it stands for having none.
        QStringList mensajes;
        QStringList chasisNuevos;
    } casos[] = {
        {"accepted, tabs and blanks",
         QStringLiteral("LOTE-A1\tMOT-A1\tRojo\r\nLOTE-A2 MOT-A2 Azul\n"),
         2,
         {QStringLiteral("Se han incorporado (2), vehiculo/s.")},
         {QStringLiteral("LOTE-A1"), QStringLiteral("LOTE-A2")}},
        {"existing chassis and engine, and n/a in capitals",
         QStringLiteral("8AJKB1520R0012401 MOT-B1 Rojo\nLOTE-B2 KB150E-240118 Azul\nLOTE-B3 N/A Gris\n"
                        "LOTE-B4 n/A Gris"),
         2,
         {QStringLiteral("El Chasis 8AJKB1520R0012401, ya se encuentra asignado a otro vehiculo."),
          QStringLiteral("El Motor KB150E-240118, ya se encuentra asignado a otro vehiculo."),
          QStringLiteral("Se han incorporado (2), vehiculo/s.")},
         {QStringLiteral("LOTE-B3"), QStringLiteral("LOTE-B4")}},
        {"duplicates within the batch",
         QStringLiteral("LOTE-C1 MOT-C1 Rojo\nlote-c1 MOT-C2 Rojo\nLOTE-C3 MOT-C1 Rojo"),
         1,
         {QStringLiteral("El Chasis lote-c1, ya se encuentra asignado a otro vehiculo."),
          QStringLiteral("El Motor MOT-C1, ya se encuentra asignado a otro vehiculo."),
          QStringLiteral("Se han incorporado (1), vehiculo/s.")},
         {QStringLiteral("LOTE-C1")}},
        {"all refused",
         QStringLiteral("8AJKB1520R0012402 X Y\nCH-50%OFF Z W"),
         0,
         {QStringLiteral("El Chasis 8AJKB1520R0012402, ya se encuentra asignado a otro vehiculo."),
          QStringLiteral("El Chasis CH-50%OFF, ya se encuentra asignado a otro vehiculo."), kNingunVehiculoIncorporado},
         {}},
        {"a malformed line refuses the batch",
         QStringLiteral("LOTE-E1 MOT-E1 Rojo\nLOTE-E2  MOT-E2 Azul\nLOTE-E3 MOT-E3 Gris"),
         0,
         {QStringLiteral("La línea 2 (\"LOTE-E2  MOT-E2 Azul\") no tiene sus tres valores CHASIS | MOTOR | "
                         "COLOR; no se ha incorporado ningún vehiculo.")},
         {}},
        {"an empty line refuses the batch",
         QStringLiteral("LOTE-F1 MOT-F1 Rojo\n\nLOTE-F3 MOT-F3 Gris"),
         0,
         {QStringLiteral("La línea 2 (\"\") no tiene sus tres valores CHASIS | MOTOR | COLOR; no se ha "
                         "incorporado ningún vehiculo.")},
         {}},
        {"quotes and backslashes stored as typed",
         QStringLiteral("CH'G1\\x MOT\"G1 Rojo'"),
         1,
         {QStringLiteral("Se han incorporado (1), vehiculo/s.")},
         {QStringLiteral("CH'G1\\x")}},
    };
    for (const auto& c : casos) {
        const qint64 antes = Cuenta(QStringLiteral("SELECT COUNT(*) FROM Vehiculos"));
        // Rows inserted from here on get higher ids, so this maximum separates the case's own
        // units from those of earlier cases.
        const qint64 maximo = Cuenta(QStringLiteral("SELECT MAX(Id_Vehiculo) FROM Vehiculos"));
        const TResultadoAltaMasiva r = AltaMasivaVehiculos(c.texto, 8806);
        EXPECT_EQ(r.Incorporados, c.incorporados) << c.caso;
        EXPECT_EQ(r.Mensajes, c.mensajes) << c.caso;
        // Counts the table as well as the reported number, so a batch that is refused must leave
        // no row behind.
        EXPECT_EQ(Cuenta(QStringLiteral("SELECT COUNT(*) FROM Vehiculos")), antes + c.incorporados) << c.caso;
        QStringList nuevos;
        // Ordering by id gives the insertion order, which must follow the order of the typed
        // lines. FechaAlta is compared with today's date inside the server, which avoids depending
        // on the clock or time zone of the test program.
        QSqlQuery q = Conexion().query(
            QStringLiteral(
                "SELECT NroChasis, Id_Articulo, Estado, Id_Entidad, Id_Sucursal, FechaAlta = CURDATE() AS Hoy "
                "FROM Vehiculos WHERE Id_Vehiculo > %1 ORDER BY Id_Vehiculo")
                .arg(maximo));
        while (q.next()) {
            nuevos << q.value(QStringLiteral("NroChasis")).toString();
            EXPECT_EQ(q.value(QStringLiteral("Id_Articulo")).toLongLong(), 8806);
            // A unit created in bulk starts as unassigned, the same state the caller's lists
            // filter on.
            EXPECT_EQ(q.value(QStringLiteral("Estado")).toInt(), 36);
            EXPECT_EQ(q.value(QStringLiteral("Id_Sucursal")).toInt(), 1);
            EXPECT_EQ(q.value(QStringLiteral("Hoy")).toInt(), 1);
        }
        EXPECT_EQ(nuevos, c.chasisNuevos) << c.caso;
    }
    // Reads back the last case. After both levels of escaping the condition looks for CH'G1\x, and
    // the result shows that the double quote in the engine and the trailing quote in the colour
    // were stored unchanged.
    EXPECT_EQ(Valor<QString>(QStringLiteral("SELECT CONCAT(NroMotor, '|', Color) FROM Vehiculos "
                                            "WHERE NroChasis = 'CH''G1\\\\x'")),
              QStringLiteral("MOT\"G1|Rojo'"));
}

TEST_F(Vehiculos, TheUnitEditorsSaveRules)
{
    // Editing a unit and keeping its own chassis and engine saves.
    TRVehiculo v = *LeerVehiculo(2);
    // Only the colour changes, so the duplicate checks meet this unit's own chassis and engine and
    // must not count them as belonging to another vehicle. GuardarVehiculo returns no value when
    // it saved.
    v.Color = QStringLiteral("Rojo perlado");
    EXPECT_FALSE(GuardarVehiculo(v).has_value());
    EXPECT_EQ(Valor<QString>(QStringLiteral("SELECT Color FROM Vehiculos WHERE Id_Vehiculo = 2")),
              QStringLiteral("Rojo perlado"));

    // An empty campo means the save is expected to succeed; otherwise it names the field the
    // editor has to point at. With chassis and engine both empty, the chassis is the field
    // reported.
    const struct {
        QString chasis, motor;
        std::optional<TCampoVehiculo> campo;
        QString mensaje;
    } casos[] = {
        {QStringLiteral("8AJKB1520R0012401"), QStringLiteral("X1"), TCampoVehiculo::Chasis,
         QStringLiteral("El numero de Chasis 8AJKB1520R0012401 ya se encuentra asignado a otro vehiculo. ")},
        {QStringLiteral("NUEVO-1"), QStringLiteral("KB150E-240117"), TCampoVehiculo::Motor,
         QStringLiteral("El numero de Motor KB150E-240117 ya se encuentra asignado a otro vehiculo. ")},
        {QString(), QString(), TCampoVehiculo::Chasis, QStringLiteral("Debe completar algun valor. ")},
        // A deleted unit's numbers are free.
        {QStringLiteral("CH-BORRADO"), QStringLiteral("MOT-BORR"), std::nullopt, QString()},
    };
    // Unit 2 is read again for each case, so a refused value is not carried into the next one. The
    // last case does save, leaving unit 2 with the deleted unit's numbers for the rest of the
    // test.
    for (const auto& c : casos) {
        TRVehiculo e = *LeerVehiculo(2);
        e.NroChasis = c.chasis;
        e.NroMotor = c.motor;
        const auto r = GuardarVehiculo(e);
        // Stops before the dereference of c.campo, which is valid only when a refusal was expected
        // and received.
        ASSERT_EQ(r.has_value(), c.campo.has_value()) << c.chasis.toStdString();
        if (r) {
            EXPECT_EQ(r->Campo, *c.campo);
            EXPECT_EQ(r->Mensaje, c.mensaje);
        }
    }
    EXPECT_TRUE(ChkPatenteExists(QStringLiteral("A123BCD")));
    // The second argument is a unit to leave out of the check: unit 3 holds this plate, so no
    // other unit has it.
    EXPECT_FALSE(ChkPatenteExists(QStringLiteral("A123BCD"), 3));
    // An empty chassis is not treated as a duplicate.
    EXPECT_FALSE(ChkNroChasisExists(QString()));
}

// The workstation that inserts units while its parent creates its own.
TEST(VehiculosPuesto, InsertaVehiculos)
{
    // In an ordinary run there is no schema name and the test skips; it does its work only in the
    // process started by the test named here. It uses no fixture because the fixture's SetUp skips
    // in a workstation.
    if (EsquemaDelPuesto().isEmpty())
        GTEST_SKIP() << "run by Vehiculos.ANewUnitsIdIsItsOwnRowWhileAnotherWorkstationInserts";
    VaciarRUsuarios(UsuarioActivo);
    ConnectModule(EsquemaDelPuesto(), 1, 1);
    SetUsuarioActivoById(1);
    // Plain inserts with chassis such as OTRO-0 to OTRO-299, whose prefix lets the parent count
    // them apart from its own.
    for (int i = 0; i < 300; ++i)
        Exec(QStringLiteral("INSERT INTO Vehiculos (Id_Entidad, Id_Sucursal, NroChasis, Estado) VALUES "
                            "(1, 1, '%1-%2', 36)")
                 .arg(PrefijoDelPuesto())
                 .arg(i));
    LiberarDataModule();
}

TEST_F(Vehiculos, ANewUnitsIdIsItsOwnRowWhileAnotherWorkstationInserts)
{
    // The second process works on the same schema while the loop below runs, with no
    // synchronisation between them, so their inserts can fall in between each other.
    std::unique_ptr<QProcess> puesto =
        IniciarPuesto(QStringLiteral("VehiculosPuesto.InsertaVehiculos"), *schema, QStringLiteral("OTRO"));
    // Chassis and engine carry the index because a repeated number would be refused by the save
    // rules.
    for (int i = 0; i < 60; ++i) {
        TRVehiculo v = NuevoVehiculo(8806);
        v.NroChasis = QStringLiteral("PROPIO-%1").arg(i);
        v.NroMotor = QStringLiteral("MPROPIO-%1").arg(i);
        ASSERT_FALSE(GuardarVehiculo(v).has_value());
        ASSERT_NE(v.IdVehiculo, 0);
        // Reads the row back by the id the save left in v. If that id came from a query such as
        // the table's maximum, it could belong to a unit the other workstation had just inserted,
        // and the chassis would differ.
        EXPECT_EQ(
            Valor<QString>(QStringLiteral("SELECT NroChasis FROM Vehiculos WHERE Id_Vehiculo = %1").arg(v.IdVehiculo)),
            v.NroChasis);
    }
    // The wait is limited to two minutes, so a workstation that hangs fails the test instead of
    // blocking the run.
    ASSERT_TRUE(puesto->waitForFinished(120000));
    EXPECT_EQ(puesto->exitCode(), 0) << puesto->readAll().toStdString();
    // Makes sure the competing inserts really took place; without them the loop above would prove
    // nothing about concurrency.
    EXPECT_EQ(Cuenta(QStringLiteral("SELECT COUNT(*) FROM Vehiculos WHERE NroChasis LIKE 'OTRO%'")), 300);
}

TEST_F(Vehiculos, CheckVehiculosStopsAtTheFirstVehicleLineWithoutVehicles)
{
    TEditorFacturador ed(TFFactArticulos);
    ed.InsertNuevoTMP();
    const qint64 id = ed.IdCompTmp();
    // One ordinary line (type 1) and two vehicle lines (type 6) in that order. The ordinary one
    // comes first to show that the check passes over it without a message.
    for (const auto& [renglon, codigo, tipo] : {std::tuple{1, "PIN-LAT20", 1}, {2, "MOTO-150", 6}, {3, "MOTO-150B", 6}})
        Exec(QStringLiteral("INSERT INTO Tmp_ComprobanteDetalle (Id_TmpComp, NroRenglon, CodigoArticulo, Cantidad, "
                            "TipoArticulo, Estado) VALUES (%1, %2, '%3', 1, %4, 20)")
                 .arg(id)
                 .arg(renglon)
                 .arg(QLatin1String(codigo))
                 .arg(tipo));
    // Looks up a line's id by its article code, which is possible because each code appears once
    // in this voucher.
    const auto linea = [&](const char* codigo) {
        return Cuenta(QStringLiteral("SELECT Id_TmpCompDet FROM Tmp_ComprobanteDetalle WHERE Id_TmpComp = %1 AND "
                                     "CodigoArticulo = '%2'")
                          .arg(id)
                          .arg(QLatin1String(codigo)));
    };
    QStringList dichos;
    TPreguntasPantalla p;
    // Collects the notices instead of showing them, so both their text and their number can be
    // checked.
    p.Avisar = [&](const TMensajePantalla& m) { dichos << m.Texto; };
    // With the vehicles switch off the voucher is accepted although neither vehicle line has a
    // unit.
    ed.ActUsaVehiculos = false;
    EXPECT_TRUE(CheckVehiculos(ed, p));
    ed.ActUsaVehiculos = true;
    const qint64 antes = Cuenta(QStringLiteral("SELECT COUNT(*) FROM TMP_CompDetalleVehiculos"));
    EXPECT_FALSE(CheckVehiculos(ed, p));
    // A single message although both vehicle lines lack a unit: the check returns at the first
    // one.
    EXPECT_EQ(dichos, QStringList{QStringLiteral("El Artículo \"MOTO-150\" no posee Vehículo asignado.")});
    SetIdsVehiculosLinea(ed, linea("MOTO-150"), 8806, QStringLiteral("1"));
    // With MOTO-150 covered by unit 1, the check moves on and stops at the next uncovered line.
    EXPECT_FALSE(CheckVehiculos(ed, p));
    EXPECT_EQ(dichos.last(), QStringLiteral("El Artículo \"MOTO-150B\" no posee Vehículo asignado."));
    SetIdsVehiculosLinea(ed, linea("MOTO-150B"), 8806, QStringLiteral("2"));
    EXPECT_TRUE(CheckVehiculos(ed, p));
    // One row per assigned unit, two in total since antes was taken.
    EXPECT_EQ(Cuenta(QStringLiteral("SELECT COUNT(*) FROM TMP_CompDetalleVehiculos")), antes + 2);
    // A line's vehicles are replaced whole, in the order chosen; a list that
    // is not ids changes nothing.
    SetIdsVehiculosLinea(ed, linea("MOTO-150"), 8806, QStringLiteral("11,2"));
    // The order 11, 2 is kept and not sorted, and unit 1 from the earlier assignment is gone.
    EXPECT_EQ(GetIdsVehiculosLinea(ed, linea("MOTO-150")), QStringLiteral("11,2"));
    EXPECT_THROW(SetIdsVehiculosLinea(ed, linea("MOTO-150"), 8806, QStringLiteral("1);DELETE FROM Vehiculos;(")),
                 AppError);
    EXPECT_EQ(GetIdsVehiculosLinea(ed, linea("MOTO-150")), QStringLiteral("11,2"));
    TComprobanteTmp f;
    // Removes the temporary voucher, which SetUp does not clear for the next test.
    EliminaTMPS(ed, f);
}

TEST_F(Vehiculos, TheListWindowStartsOnTheEngineSearchAndReturnsTheSelectionInOrder)
{
    QString ids;
    // The steps are registered before the window is opened, because the call that opens it returns
    // only once the dialog has closed.
    AlAbrir([](QDialog* d) {
        auto* f = qobject_cast<TFrmVehiculosMuestra*>(d);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->windowTitle(), QStringLiteral("Muestra de Vehiculos"));
        EXPECT_TRUE(f->CmbEstado->isVisible());
        EXPECT_TRUE(f->BtnArticulo->isVisible());
        EXPECT_FALSE(f->BtnAlta->isVisible());
        // The engine search on an empty box: the units with an engine.
        ASSERT_EQ(f->Grilla->rowCount(), 6);
        EXPECT_EQ(f->Grilla->item(3, TFrmVehiculosMuestra::ColChasis)->text(), QStringLiteral("CH-50%OFF"));
        // 11 then 2, clicked in that order.
        f->Grilla->selectRow(3);
        f->Grilla->selectRow(1);
        // The ids follow the order of the clicks; in row order they would read "2,11".
        EXPECT_EQ(f->IdsElegidos(), QStringLiteral("11,2"));
        Tecla(f, Qt::Key_F2);
    });
    // F2 accepts: the result is 1 and the selection is written into ids.
    EXPECT_EQ(PrendeFrmVehiculosMuestra(QString(), false, 0, {}, ids), 1);
    EXPECT_EQ(ids, QStringLiteral("11,2"));

    // A caller's list, article and states: the boxes do not widen it.
    ids = QStringLiteral("1,2,3");
    AlAbrir([](QDialog* d) {
        auto* f = qobject_cast<TFrmVehiculosMuestra*>(d);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->windowTitle(), QStringLiteral("Vehiculos sin Asignación"));
        EXPECT_FALSE(f->CmbEstado->isVisible());
        EXPECT_FALSE(f->BtnArticulo->isVisible());
        EXPECT_TRUE(f->BtnAlta->isVisible());
        // Unit 3 is in the caller's list but has state 43, so the state filter leaves units 1 and
        // 2.
        EXPECT_EQ(f->Grilla->rowCount(), 2);
        // No chassis contains "zzz", so an unchanged row count after Return shows that the
        // caller's list wins over the box, as in BuscaVehiculos.
        f->EdtChasis->setText(QStringLiteral("zzz"));
        f->EdtChasis->setFocus();
        Tecla(f->EdtChasis, Qt::Key_Return);
        EXPECT_EQ(f->Grilla->rowCount(), 2);
        // F10 selects all the listed rows.
        Tecla(f, Qt::Key_F10);
        EXPECT_EQ(f->IdsElegidos(), QStringLiteral("1,2"));
        Tecla(f, Qt::Key_Escape);
    });
    // Esc returns 2 and leaves ids as the caller passed it, even though "1,2" was selected when
    // the window closed.
    EXPECT_EQ(PrendeFrmVehiculosMuestra(QStringLiteral("Vehiculos sin Asignación"), true, 8806,
                                        SetOfByte({kEstadoVehiculoNoAsignado}), ids),
              2);
    EXPECT_EQ(ids, QStringLiteral("1,2,3"));
}

TEST_F(Vehiculos, TheListWindowsCellsOpenTheVoucherAndTheHolder)
{
    // The doubles stand in for the voucher viewer and the company master, and record the ids they
    // are asked to open.
    DobleComprobantes comprobantes;
    QList<qint32> vistos;
    comprobantes.VerComprobante = [&](qint32 id) { vistos << id; };
    DobleEntidades entidades;
    QList<qint32> empresas;
    entidades.PrendeEmpresasABM = [&](qint32 id) {
        empresas << id;
        return 1;
    };
    QString ids = QStringLiteral("3");
    AlAbrir([](QDialog* d) {
        auto* f = qobject_cast<TFrmVehiculosMuestra*>(d);
        ASSERT_NE(f, nullptr);
        ASSERT_EQ(f->Grilla->rowCount(), 1);
        // The signals are emitted directly on unit 3, the sold one. It has an outgoing voucher 1,
        // no incoming voucher and holder 1, so the double click on ColIngreso has nothing to open
        // and the one on ColColor is not linked to a window.
        emit f->Grilla->cellDoubleClicked(0, TFrmVehiculosMuestra::ColEgreso);
        emit f->Grilla->cellDoubleClicked(0, TFrmVehiculosMuestra::ColIngreso);
        emit f->Grilla->cellDoubleClicked(0, TFrmVehiculosMuestra::ColTransferido);
        emit f->Grilla->cellDoubleClicked(0, TFrmVehiculosMuestra::ColColor);
        f->reject();
    });
    PrendeFrmVehiculosMuestra(QString(), false, 0, {}, ids);
    // Exactly one voucher and one company were opened by the four double clicks.
    EXPECT_EQ(vistos, QList<qint32>{1});
    EXPECT_EQ(empresas, QList<qint32>{1});
}

TEST_F(Vehiculos, TheListWindowCreatesUnitsOneByOneAndInBulk)
{
    QString ids;
    // Handlers are nested: each inner one is set just before the click that opens its dialog,
    // since that click does not return until the dialog closes.
    AlAbrir([this](QDialog* d) {
        auto* f = qobject_cast<TFrmVehiculosMuestra*>(d);
        ASSERT_NE(f, nullptr);
        // One unit through its editor.
        AlAbrir([](QDialog* e) {
            auto* abm = qobject_cast<TFrmVehiculosABM*>(e);
            ASSERT_NE(abm, nullptr);
            EXPECT_EQ(abm->windowTitle(), QStringLiteral("Nuevos datos de vehiculo"));
            // Saving stays disabled until something is edited. setText does not emit textEdited,
            // which Qt reserves for typing, so the signal is emitted by hand before the click.
            EXPECT_FALSE(abm->BtnGuardar->isEnabled());
            abm->EdtChasis->setText(QStringLiteral("UNO-1"));
            abm->EdtMotor->setText(QStringLiteral("UNO-M1"));
            emit abm->EdtChasis->textEdited(abm->EdtChasis->text());
            abm->BtnGuardar->click();
        });
        f->BtnAlta->click();
        // The article was not typed in the editor: it comes from the 8806 the list was opened
        // with.
        EXPECT_EQ(Cuenta(QStringLiteral("SELECT COUNT(*) FROM Vehiculos WHERE NroChasis = 'UNO-1' AND "
                                        "Id_Articulo = 8806 AND Estado = 36")),
                  1);
        // A batch through the memo.
        AlAbrir([](QDialog* m) {
            EXPECT_EQ(m->windowTitle(), kTituloAltaMasivaVehiculos);
            auto* memo = m->findChild<QPlainTextEdit*>();
            ASSERT_NE(memo, nullptr);
            memo->setPlainText(QStringLiteral("MAS-1 MMAS-1 Rojo\nMAS-2 MMAS-2 Azul"));
            m->accept();
        });
        // Drops earlier messages so that the comparison below sees only those of the bulk
        // creation.
        seam.clear();
        f->BtnAltaMasiva->click();
        EXPECT_EQ(seam.messages(), QStringList{QStringLiteral("Se han incorporado (2), vehiculo/s.")});
        f->reject();
    });
    PrendeFrmVehiculosMuestra(QString(), true, 8806, SetOfByte({kEstadoVehiculoNoAsignado}), ids);
    EXPECT_EQ(Cuenta(QStringLiteral("SELECT COUNT(*) FROM Vehiculos WHERE NroChasis IN ('MAS-1', 'MAS-2')")), 2);

    // Editing: another unit's chassis is refused and the editor stays open.
    qint64 id = 2;
    AlAbrir([this](QDialog* e) {
        auto* abm = qobject_cast<TFrmVehiculosABM*>(e);
        ASSERT_NE(abm, nullptr);
        EXPECT_EQ(abm->EdtChasis->text(), QStringLiteral("8AJKB1520R0012402"));
        abm->EdtChasis->setText(QStringLiteral("UNO-1"));
        emit abm->EdtChasis->textEdited(abm->EdtChasis->text());
        seam.clear();
        abm->BtnGuardar->click();
        EXPECT_EQ(seam.messages(),
                  QStringList{QStringLiteral("El numero de Chasis UNO-1 ya se encuentra asignado a otro vehiculo. ")});
        // A refused save must not close the editor, or the user would lose what was typed. The
        // reject that follows gives the result 2 checked at the end.
        EXPECT_TRUE(abm->isVisible());
        abm->reject();
    });
    EXPECT_EQ(PrendeFrmVehiculosABM(QStringLiteral("Editar datos del vehiculo"), 8806, id), 2);
}

TEST_F(Vehiculos, TheEditorsVehicleCellOpensTheListAndChecksTheQuantity)
{
    TFrmFacturador frm(TFRemitoCompraArticulos);
    frm.ed.ActUsaVehiculos = true;
    frm.ed.InsertNuevoTMP();
    const qint64 id = frm.ed.IdCompTmp();
    // The line is written straight into the temporary table with type 6 and quantity 2, so the
    // form has to load the voucher afterwards to see it.
    Exec(QStringLiteral("INSERT INTO Tmp_ComprobanteDetalle (Id_TmpComp, NroRenglon, Id_Articulo, CodigoArticulo, "
                        "Cantidad, TipoArticulo, Estado) VALUES (%1, 1, 8806, 'MOTO-150', 2, 6, 20)")
             .arg(id));
    ASSERT_TRUE(CargarComprobanteTmp(id, frm.f));
    frm.Grd.IrALinea(0);
    // The line's id is kept now because the assignments are read back from the database by it.
    const qint64 linea = frm.Grd.Linea().IdTmpCompDet;

    // Two chosen for a quantity of two: stored, the line marked.
    AlAbrir([](QDialog* d) {
        auto* f = qobject_cast<TFrmVehiculosMuestra*>(d);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->windowTitle(), QStringLiteral("Vehiculos sin Asignación"));
        EXPECT_TRUE(f->BtnAlta->isVisible());
        // Row 1 is unit 2 and row 0 unit 1, so clicking them in this order must store "2,1".
        f->Grilla->selectRow(1);
        f->Grilla->selectRow(0);
        f->BtnAceptar->click();
    });
    // Emitting the grid's signal stands for pressing the button in the vehicle cell; the list
    // opens and closes inside this call.
    emit frm.DBGrdFact->BotonCelda(ColTieneVehiculo);
    EXPECT_EQ(GetIdsVehiculosLinea(frm.ed, linea), QStringLiteral("2,1"));
    EXPECT_EQ(frm.Grd.Linea().TieneVehiculo, QStringLiteral("Ok"));

    // One chosen for two: refused with the message, the line as it was.
    AlAbrir([](QDialog* d) {
        auto* f = qobject_cast<TFrmVehiculosMuestra*>(d);
        ASSERT_NE(f, nullptr);
        // Starts from no selection, whatever the list shows for a line that already has units, so
        // that a single unit is chosen.
        f->Grilla->clearSelection();
        f->Grilla->selectRow(0);
        f->BtnAceptar->click();
    });
    seam.clear();
    emit frm.DBGrdFact->BotonCelda(ColTieneVehiculo);
    // One unit against a quantity of 2 is refused with the article's code appended to the message,
    // and the stored "2,1" stays.
    EXPECT_EQ(seam.messages(), QStringList{kCantidadVehiculosDifiere + QStringLiteral("MOTO-150")});
    EXPECT_EQ(GetIdsVehiculosLinea(frm.ed, linea), QStringLiteral("2,1"));
    TComprobanteTmp f;
    EliminaTMPS(frm.ed, f);
}
