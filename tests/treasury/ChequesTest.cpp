// The cheque register on the demo month: the record read and written back,
// the internal numbers under their locks, the refusal of a number taken,
// deleting and marking, the portfolio sums, the chequebooks and their number
// list, the current-account line of a cheque, and the scanned images kept
// in the server's file store.
//
// Demo: the numerator of type 96 on point of sale 2 gives 121 next; cheques
// 1 and 2 (117, 118) of Corralón El Progreso are in portfolio, cheque 3 (119)
// was handed to Herramientas Argentinas, cheque 4 (120) is the first own
// cheque of chequebook 1 (30450101 to 30450125, in use), cheque 5 (116) of
// the Cooperativa came back rejected.
#include "core/data/DataModule.h"
#include "core/data/ServiciosDataModule.h"
#include "core/data/UsuarioActivo.h"
#include "core/data/Usuarios.h"
#include "core/seam/DbError.h"
#include "core/text/Fechas.h"
#include "support/ColumnasTabla.h"
#include "support/QStringPrint.h"
#include "support/Rutas.h"
#include "support/ScriptedSeam.h"
#include "support/TestDb.h"
#include "treasury/Chequeras.h"
#include "treasury/Cheques.h"
#include "treasury/ChequesColumnas.h"

#include "core/seam/AppError.h"

#include "support/LogPrueba.h"
#include "support/Rechazo.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSqlQuery>

using namespace trv;
using namespace trv::test;

namespace {

// The server's data directory, where the file store's folder lives.
QString CarpetaDatosServidor()
{
    // The image tests look at the server's files directly, so this must be the data directory of
    // the running server, on a disk the test can reach. The result ends in a slash because the
    // store's relative names are appended to it as they are.
    QString dir = qEnvironmentVariable("TRV_DB_DIR");
    if (dir.isEmpty())
        dir = SourcePath(QStringLiteral("build/db"));
    return dir + QStringLiteral("/data/");
}

// Only the identifying fields are filled, with the company always under entity 1; the rest of the
// record keeps its initial values.
TREmpresa Empresa(qint32 id, const char* codigo, const char* nombre)
{
    TREmpresa e;
    e.IdEmpresa = id;
    e.IdEntidad = 1;
    e.Codigo = codigo;
    e.Nombre = nombre;
    return e;
}

// A customer's cheque as the collection fills it.
TRCheque Recibido(TRCheque c, const QString& concepto)
{
    // The cheque comes in by value and goes back filled, so what InicializaRCheque set before,
    // such as the internal number and the point of sale, survives. Callers must assign the result,
    // or the filling is lost.
    AsignarEmpRecibidoDeARCheque(Empresa(6, "6", "FERRETERIA SAN MARTIN DE LOPEZ HNOS S.H."), c);
    c.NroCheque = "55012877";
    c.IdEntidadBancaria = 3;
    c.CodigoBanco = "014";
    c.Banco = "BANCO DE LA PROVINCIA DE BUENOS AIRES";
    c.EnCartera = true;
    c.FechaRecibido = EncodeDate(2026, 12, 1);
    c.FechaDeposito = EncodeDate(2027, 1, 15);
    c.Importe = 74320.25;
    c.ImporteTexto = "74320.25";
    c.ConceptoIngreso = concepto;
    c.CompIngresoTipo = 42;
    c.CompIngresoSuc = "0002";
    c.CompIngresoNro = "440";
    c.CodigoPostal = "5000";
    c.CodigoPtoVtaBco = "0220";
    c.CodigoClearing = "0285";
    c.FirmanteCUIT1 = "30708456124";
    c.FirmanteNombre1 = "CONSTRUCTORA MEDITERRANEA S.R.L.";
    c.Clase = 2;
    return c;
}

// Each test gets a freshly built company, which is why ids and numbers can be written as
// constants: the next cheque is id 6 with number 121. The module works on its own connection,
// while the checks go through separate sessions that see only what other workstations would see.
class Cheques : public ::testing::Test {
protected:
    void SetUp() override
    {
        schema = FreshCompany(QStringLiteral("chq"), true);
        VaciarRUsuarios(UsuarioActivo);
        ConnectModule(schema, 1, 1);
        // User 1 is the one the tests later expect in the log rows and as the person responsible
        // for a new cheque.
        SetUsuarioActivoById(1);
    }
    void TearDown() override
    {
        // Checked before the module is released: MySQL drops a session's table locks when the
        // session ends, so a later check could miss a lock left behind.
        EXPECT_TRUE(SinTablasBloqueadas(schema));
        LiberarDataModule();
    }
    // Opens a session for each read, apart from the module's own connection, so a value counts
    // only once other sessions can see it.
    QVariant Valor(const QString& sql) { return OtraSesion(schema).Valor(sql); }
    qint64 Entero(const QString& sql) { return Valor(sql).toLongLong(); }
    // The next number the series will give. Reading it takes nothing, so it can be compared before
    // and after an operation.
    qint64 Proximo()
    {
        return Entero(
            QStringLiteral("SELECT ProximoNro FROM NumeradoresComprobantes WHERE Id_PtoVta = 2 AND Tipo = 96"));
    }
    // Makes the server itself refuse a write: the trigger raises an error for each row the
    // statement touches, at a moment such as BEFORE INSERT. The trigger has one fixed name, so
    // only one failure can be set at a time and SinFalla must remove it before the next. A
    // statement that matches no row doesn't fire it.
    void Falla(const QString& tabla, const QString& momento)
    {
        AdminSql(schema,
                 QStringLiteral("DELIMITER $$\nCREATE TRIGGER falla_forzada %1 ON %2 FOR EACH ROW BEGIN "
                                "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'falla forzada'; END$$\nDELIMITER ;")
                     .arg(momento, tabla));
    }
    void SinFalla() { AdminSql(schema, QStringLiteral("DROP TRIGGER falla_forzada")); }

    QString schema;
    // As a member it is built before SetUp and destroyed after TearDown, so it catches messages
    // from connecting up to releasing the module.
    ScriptedSeam seam;
};

} // namespace

// An empty text means no differences. Other tests compare whole cheques through ColumnasCheque(),
// so their results rest on this map being right.
TEST_F(Cheques, TheMapAgreesWithTheTable)
{
    EXPECT_EQ(DiferenciasConTabla(ColumnasCheque()), QString());
    EXPECT_EQ(DiferenciasConTabla(ColumnasChequeImagen()), QString());
}

TEST_F(Cheques, TwoChequesPreparedAndInsertedGetConsecutiveNumbersAndTheirIds)
{
    TRCheque a;
    ASSERT_TRUE(InicializaRCheque(a));
    EXPECT_EQ(a.NroInterno.str(), "121");
    EXPECT_EQ(a.IdEntidad, 1);
    EXPECT_EQ(a.IdSucursal, 1);
    EXPECT_EQ(a.IdPtoVta, 2); // the first point of sale that is not annulled
    EXPECT_EQ(a.NroPtoVta.str(), "0002");
    EXPECT_EQ(a.Divisa, 'P');
    EXPECT_EQ(a.Cotizacion, 1.0);
    EXPECT_EQ(a.ResponsableIngreso.str(), "admin");
    EXPECT_EQ(a.Estado, 20);
    // The number is taken when the cheque is prepared, not when it is inserted: the numerator
    // already gives 122 while the table still has no cheque 121. A cheque prepared and then
    // dropped therefore leaves a gap in the series.
    EXPECT_EQ(Proximo(), 122);
    a = Recibido(a, QStringLiteral("Cobranza Recibo 0002-00000440"));
    InsertRegCheque(a);
    // The insert writes the new id back into the record; the demo month ends at cheque 5.
    EXPECT_EQ(a.IdCheque, 6);

    TRCheque b;
    ASSERT_TRUE(InicializaRCheque(b));
    EXPECT_EQ(b.NroInterno.str(), "122");
    b = Recibido(b, QStringLiteral("Cobranza Recibo 0002-00000441"));
    InsertRegCheque(b);
    EXPECT_EQ(b.IdCheque, 7);
    EXPECT_EQ(Proximo(), 123);

    TRCheque leido;
    // Looked up by internal number 122, not by id, and it must bring the second cheque: the two
    // differ in their concept, so a mix-up would show.
    ASSERT_TRUE(GetRChequeXNroInterno(122, leido));
    EXPECT_EQ(leido.IdCheque, 7);
    EXPECT_EQ(leido.ConceptoIngreso.str(), "Cobranza Recibo 0002-00000441");
    EXPECT_EQ(
        Entero(QStringLiteral("SELECT COUNT(*) FROM UsuariosLog WHERE Accion = 'Alta Cheque' AND Tabla = 'CHEQUES' "
                              "AND Id_KeyTabla IN (6, 7) AND EstadoTabla = 20 AND Id_Usuario = 1")),
        2);
    EXPECT_TRUE(seam.messages().isEmpty());
}

TEST_F(Cheques, ATakenInternalNumberIsRefusedAndTheNumeratorStays)
{
    // Number 121 is put in the table without moving the numerator, so the next number of the
    // series is one already in use.
    AdminSql(schema, QStringLiteral(
                         "INSERT INTO Cheques (Id_Entidad, NroInterno, Importe, Estado) VALUES (1, '121', 500, 20)"));
    TRCheque c;
    QString refusal;
    try {
        InicializaRCheque(c);
    } catch (const AppError& e) {
        // The refusal comes as an AppError whose text the caller may show; the register itself
        // sends nothing to the seam.
        refusal = e.text();
    }
    EXPECT_EQ(refusal, QStringLiteral("Ya existe el Cheque 121"));
    EXPECT_TRUE(seam.messages().isEmpty()) << "the register shows nothing itself";
    // The numerator isn't moved past the taken number, so another try would meet the same refusal
    // until the clash is resolved.
    EXPECT_EQ(Proximo(), 121);
    EXPECT_TRUE(SinTablasBloqueadas(schema));
}

TEST_F(Cheques, OnlyTheCompanysLiveChequesHoldANumber)
{
    struct Caso {
        const char* fila;
        bool existe;
    } casos[] = {
        {"(1, '300', 20)", true},  {"(1, '300', 44)", true}, // rejected: still the company's cheque
        {"(1, '300', 3)", false},                            // annulled
        {"(1, '300', 22)", false},                           // deleted
        {"(2, '300', 20)", false},                           // another company's
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.fila);
        // Clears the row of the previous case, whatever its company or state. Otherwise a live 300
        // left from an earlier case would answer for the later ones that expect none.
        AdminSql(schema, QStringLiteral("DELETE FROM Cheques WHERE NroInterno = '300'"));
        AdminSql(schema, QStringLiteral("INSERT INTO Cheques (Id_Entidad, NroInterno, Estado) VALUES %1")
                             .arg(QLatin1String(k.fila)));
        EXPECT_EQ(ExisteChequeXNroInt(QStringLiteral("300")), k.existe);
        // A number one higher must stay free in every case, which shows that the number itself is
        // compared and not just the company and state.
        EXPECT_FALSE(ExisteChequeXNroInt(QStringLiteral("301")));
    }
    EXPECT_TRUE(seam.messages().isEmpty());
}

TEST_F(Cheques, AChequeReadChangedAndUpdatedKeepsItsOtherColumns)
{
    TRCheque c;
    ASSERT_TRUE(GetRCheque(3, c));
    EXPECT_EQ(c.NroInterno.str(), "119");
    EXPECT_EQ(c.ResponsableEgreso.str(), "admin");
    EXPECT_EQ(c.FirmanteCUIT1.str(), "30708456124");
    EXPECT_EQ(c.ConceptoEgreso.str(), "Pago Orden de Pago 0002-00000088");
    EXPECT_EQ(c.IdEntidadBancaria, 1);
    EXPECT_EQ(c.FechaDeposito, EncodeDate(2026, 12, 30));
    // A picture of the row before the update. CONCAT_WS leaves out a NULL together with its
    // separator but keeps an empty string, so a NULL rewritten as an empty text would show. The
    // exit concept and the issuing bank are not in this list and are checked on their own after
    // the update.
    const QString antes =
        Valor(QStringLiteral("SELECT CONCAT_WS('|', Id_Entidad, Id_Sucursal, Id_PtoVta, NroPtoVta, NroInterno, "
                             "NroCheque, CodigoBanco, Banco, FechaRecibido, FechaEgreso, RecibidoDe, Importe, "
                             "ConceptoIngreso, FirmanteCUIT1, FirmanteNombre1, CodigoClearing, Divisa, Cotizacion, "
                             "Clase, ResponsableIngreso, ResponsableEgreso, Estado) FROM Cheques WHERE Id_Cheque = 3"))
            .toString();

    // The only field changed, so the same picture taken after the update must match to the letter.
    c.EnCartera = true;
    ASSERT_TRUE(UpdateRegCheque(c));
    TRCheque leido;
    ASSERT_TRUE(GetRCheque(3, leido));
    EXPECT_TRUE(leido.EnCartera);
    EXPECT_EQ(leido.ConceptoEgreso.str(), "Pago Orden de Pago 0002-00000088");
    EXPECT_EQ(leido.FirmanteNombre1.str(), "CONSTRUCTORA MEDITERRANEA S.R.L.");
    EXPECT_EQ(leido.IdEntidadBancaria, 1);
    EXPECT_EQ(
        Valor(QStringLiteral("SELECT CONCAT_WS('|', Id_Entidad, Id_Sucursal, Id_PtoVta, NroPtoVta, NroInterno, "
                             "NroCheque, CodigoBanco, Banco, FechaRecibido, FechaEgreso, RecibidoDe, Importe, "
                             "ConceptoIngreso, FirmanteCUIT1, FirmanteNombre1, CodigoClearing, Divisa, Cotizacion, "
                             "Clase, ResponsableIngreso, ResponsableEgreso, Estado) FROM Cheques WHERE Id_Cheque = 3"))
            .toString(),
        antes);

    // What the payment save and the detail window change is written too:
    // the exit concept, the first signer, the issuing bank, the own flag.
    leido.EnCartera = false;
    leido.ConceptoEgreso = "Pago Orden de Pago 0002-00000095";
    leido.FirmanteCUIT1 = "30711234566";
    leido.FirmanteNombre1 = "CORRALON EL PROGRESO S.A.";
    leido.IdEntidadBancaria = 5;
    leido.EsPropio = true;
    ASSERT_TRUE(UpdateRegCheque(leido));
    TRCheque otra;
    ASSERT_TRUE(GetRCheque(3, otra));
    // The record is compared as a whole through the column map, which covers the five fields just
    // changed and the mapped ones left alone.
    EXPECT_EQ(ColumnasCheque().insert(otra), ColumnasCheque().insert(leido));

    TRCheque sinId;
    // A new record has id 0, and the update refuses it with an error instead of running and
    // changing no row.
    EXPECT_EQ(Rechazo([&] { UpdateRegCheque(sinId); }), QStringLiteral("Parametro debe tener cargo el campo Id"));
}

TEST_F(Cheques, AnInsertedChequeReadsBackEveryField)
{
    TRCheque c;
    ASSERT_TRUE(InicializaRCheque(c));
    c = Recibido(c, QStringLiteral("Cobranza Recibo 0002-00000440"));
    // The exit side and the flags are filled as well, which a cheque just received would leave at
    // their initial values; a column lost on the way in or out would go unnoticed if it held only
    // those.
    c.ConceptoEgreso = "Pago Orden de Pago 0002-00000096";
    c.EsPropio = true;
    c.NoALaOrden = true;
    c.EsElectronico = true;
    AsignarEmpEntregadoAARCheque(Empresa(13, "501", "BULONERA CORDOBESA S.R.L."), c);
    c.ResponsableEgreso = "mlopez";
    InsertRegCheque(c);
    TRCheque leido;
    ASSERT_TRUE(GetRCheque(c.IdCheque, leido));
    EXPECT_EQ(ColumnasCheque().insert(leido), ColumnasCheque().insert(c));
    // Checked by name besides the whole comparison: a field absent from the map would be absent
    // from both sides there and could not show as a difference.
    EXPECT_EQ(leido.IdEntidadBancaria, 3);
    EXPECT_EQ(leido.EntregadoA.str(), "BULONERA CORDOBESA S.R.L.");
}

TEST_F(Cheques, ReadingWhatIsNotThere)
{
    TRCheque c;
    // A leftover from an earlier use of the record. A read that finds nothing must clear it, or
    // the caller would go on with the old amount.
    c.Importe = 10;
    EXPECT_FALSE(GetRCheque(999, c));
    EXPECT_EQ(ColumnasCheque().insert(c), ColumnasCheque().insert(TRCheque()));
    c.Importe = 10;
    EXPECT_FALSE(GetRChequeXNroInterno(999, c));
    EXPECT_EQ(c.Importe, 0.0);
    // A deleted cheque is not found by its number; an annulled one is.
    AdminSql(schema, QStringLiteral("UPDATE Cheques SET Estado = 22 WHERE Id_Cheque = 1"));
    AdminSql(schema, QStringLiteral("UPDATE Cheques SET Estado = 3 WHERE Id_Cheque = 2"));
    EXPECT_FALSE(GetRChequeXNroInterno(117, c));
    ASSERT_TRUE(GetRChequeXNroInterno(118, c));
    EXPECT_EQ(c.IdCheque, 2);
    // The highest id in the table; the two state changes above add and remove no rows, so it is
    // still that of cheque 5.
    EXPECT_EQ(GetUltIdCheque(), 5);
}

TEST_F(Cheques, DeletingAndMarking)
{
    // The confirmation is asked through the caller's questions.
    QStringList preguntado;
    // Captured by reference in the callback, so changing it later changes the answer to the next
    // question.
    bool respuesta = false;
    TPreguntasPantalla preguntas;
    preguntas.Confirmar = [&](const QString& p) {
        preguntado << p;
        return respuesta;
    };
    // Id 0 counts as done: the result is true, though there is nothing to delete.
    EXPECT_TRUE(DeleteRegCheque(0, true, &preguntas, 22));
    EXPECT_TRUE(preguntado.isEmpty()); // nothing asked for id 0

    // Answering no gives false and leaves the row as it was.
    EXPECT_FALSE(DeleteRegCheque(2, false, &preguntas, 22));
    EXPECT_EQ(preguntado, QStringList{QStringLiteral("Borrar Cheque?")});
    EXPECT_EQ(Entero(QStringLiteral("SELECT Estado FROM Cheques WHERE Id_Cheque = 2")), 20);

    respuesta = true;
    // With false as the second argument the row stays and only takes the state passed, here 3.
    EXPECT_TRUE(DeleteRegCheque(2, false, &preguntas, 3));
    EXPECT_EQ(Entero(QStringLiteral("SELECT Estado FROM Cheques WHERE Id_Cheque = 2")), 3);
    // With true the row itself is removed, which is why four of the five cheques remain. Null
    // questions mean that no confirmation is asked.
    EXPECT_TRUE(DeleteRegCheque(1, true, nullptr, 22));
    EXPECT_TRUE(seam.messages().isEmpty()) << "the logic shows nothing";
    EXPECT_EQ(Entero(QStringLiteral("SELECT COUNT(*) FROM Cheques WHERE Id_Cheque = 1")), 0);
    EXPECT_EQ(Entero(QStringLiteral("SELECT COUNT(*) FROM Cheques")), 4);
    // The log keeps the state passed in both cases, so cheque 1 appears with 22 even though its
    // row is gone. Cheque 2 has one line only: the attempt answered with no left none.
    EXPECT_EQ(Valor(QStringLiteral("SELECT GROUP_CONCAT(CONCAT(Id_KeyTabla, ':', EstadoTabla) ORDER BY Id_KeyTabla) "
                                   "FROM UsuariosLog WHERE Accion = 'Eliminó Cheque' AND Tabla = 'CHEQUES'"))
                  .toString(),
              QStringLiteral("1:22,2:3"));

    // A refusal of the database is told by the result; its reason is logged.
    Falla(QStringLiteral("Cheques"), QStringLiteral("BEFORE UPDATE"));
    seam.clear();
    // Deleting by state is an UPDATE, so the trigger stops it. The result is the same false as
    // after a no from the user; only the log tells the two apart.
    EXPECT_FALSE(DeleteRegCheque(3, false, nullptr, 22));
    EXPECT_TRUE(seam.messages().isEmpty());
    SinFalla();
    // 1644 is the number MySQL gives an error raised by SIGNAL and not handled. Only the start is
    // compared, since the server's own text follows.
    EXPECT_TRUE(
        test::UltimaLineaLog().startsWith(QStringLiteral("No se eliminó el cheque 3: error 1644 del servidor: ")))
        << test::UltimaLineaLog().toStdString();
}

TEST_F(Cheques, PortfolioSumsForTheCreditCheck)
{
    // Cheque 3 of Constructora Mediterránea was handed on and is collectable
    // in five days; cheque 1 of Corralón in portfolio is annulled.
    AdminSql(schema,
             QStringLiteral("UPDATE Cheques SET FechaDeposito = CURDATE() + INTERVAL 5 DAY WHERE Id_Cheque = 3"));
    // Cheques 1 and 2 together: 185000 + 96250.5. The dates in this test are set from the server's
    // CURDATE(), so the results don't depend on the day it runs.
    EXPECT_EQ(GetChequesDeEmpresaEnCartera(2), 281250.5);
    EXPECT_EQ(GetChequesDeEmpresaEntregadosA3ros(1), 240000.0);
    EXPECT_EQ(GetChequesDeEmpresaEnCartera(1), 0.0);
    EXPECT_EQ(GetChequesDeEmpresaEntregadosA3ros(2), 0.0);
    EXPECT_EQ(GetChequesDeEmpresaEnCartera(9), 0.0); // no cheques at all

    AdminSql(schema, QStringLiteral("UPDATE Cheques SET Estado = 3 WHERE Id_Cheque = 1"));
    // With cheque 1 annulled its 185000 drops out and only cheque 2 is left.
    EXPECT_EQ(GetChequesDeEmpresaEnCartera(2), 96250.5);
    // Deposited yesterday: the company no longer answers for it.
    AdminSql(schema,
             QStringLiteral("UPDATE Cheques SET FechaDeposito = CURDATE() - INTERVAL 1 DAY WHERE Id_Cheque = 3"));
    EXPECT_EQ(GetChequesDeEmpresaEntregadosA3ros(1), 0.0);
    AdminSql(schema, QStringLiteral("UPDATE Cheques SET FechaDeposito = CURDATE() WHERE Id_Cheque = 3"));
    // A cheque due today still counts; it stops counting the day after.
    EXPECT_EQ(GetChequesDeEmpresaEntregadosA3ros(1), 240000.0);
}

TEST_F(Cheques, ClassNamesAndTheCurrentAccountLine)
{
    EXPECT_EQ(GetClaseChequesNombre(1), QStringLiteral("Propio"));
    EXPECT_EQ(GetClaseChequesNombre(2), QStringLiteral("Terceros"));
    // An unknown class gives an empty name, not an error.
    EXPECT_EQ(GetClaseChequesNombre(9), QString());

    AdminSql(schema,
             QStringLiteral(
                 "INSERT INTO CCEmpre (Id_Entidad, Id_Comprobante, Id_SubComprobante, TipoComprobante, Id_Empresa, "
                 "Importe, Estado) VALUES (1, 300, 3, 96, 1, -240000, 20), (1, 300, 3, 42, 1, -240000, 20), "
                 "(1, 301, 2, 96, 2, -96250.5, 20)"));
    // Unlike DeleteRegCheque, which takes id 0 as done, this one answers false.
    EXPECT_FALSE(DeleteChequeFromCCEmpre(0));
    // Of the three lines only the one with both subcomprobante 3 and type 96 changes. The line of
    // type 42 with the same number and the line of cheque 2 stay at 20. The line is marked with
    // state 22 and not removed.
    EXPECT_TRUE(DeleteChequeFromCCEmpre(3));
    EXPECT_EQ(Valor(QStringLiteral("SELECT GROUP_CONCAT(CONCAT(Id_SubComprobante, '/', TipoComprobante, ':', Estado) "
                                   "ORDER BY Id_CCEmpre) FROM CCEmpre WHERE Id_Comprobante IN (300, 301)"))
                  .toString(),
              QStringLiteral("3/96:22,3/42:20,2/96:20"));
}

TEST_F(Cheques, AChequebookIsFinishedWhenEveryNumberOfItsRangeIsUsed)
{
    // A book of three numbers (both ends included) and one of a single number.
    AdminSql(schema,
             QStringLiteral(
                 "INSERT INTO Chequeras (Id_Chequera, Id_Entidad, Id_BancoPropio, CodigoBanco, Divisa, CantidadChq, "
                 "NroChqDesde, NroChqHasta, Estado) VALUES (2, 1, 22, '930', 'P', 3, 501, 503, 33), "
                 "(3, 1, 22, '930', 'P', 1, 700, 700, 33)"));
    auto Estado = [this](int chequera) {
        return Entero(QStringLiteral("SELECT Estado FROM Chequeras WHERE Id_Chequera = %1").arg(chequera));
    };
    // Issues an own cheque as a caller would: prepare, fill, insert, and only then ask whether the
    // book is finished, since the new cheque must already be in the table to be counted. EXPECT is
    // used and not ASSERT because the lambda returns a value, which gtest's ASSERT macros don't
    // allow.
    auto Propio = [](int chequera, const char* nro) {
        TRCheque c;
        EXPECT_TRUE(InicializaRCheque(c));
        c.IdChequera = chequera;
        c.NroCheque = nro;
        c.EsPropio = true;
        c.Clase = 1;
        c.Importe = 1000;
        InsertRegCheque(c);
        SetChequeraFinalizada(chequera);
        return c.IdCheque;
    };
    Propio(2, "501");
    EXPECT_EQ(Estado(2), 33);
    // The id is kept so that this cheque can be marked as deleted below.
    const qint32 segundo = Propio(2, "502");
    EXPECT_EQ(Estado(2), 33); // two of three: still in use
    // A deleted cheque gives its number back.
    AdminSql(schema, QStringLiteral("UPDATE Cheques SET Estado = 22 WHERE Id_Cheque = %1").arg(segundo));
    Propio(2, "503");
    // 501 and 503 are in use and 502 is free again: two of three, although the last number of the
    // book has been issued.
    EXPECT_EQ(Estado(2), 33);
    Propio(2, "502");
    // 502 is issued a second time and completes the range, so the book goes from state 33 to 42.
    EXPECT_EQ(Estado(2), 42);
    // The book has four rows, one of them deleted. An empty set asks for any state but still
    // leaves the deleted one out, which gives 3.
    EXPECT_EQ(GetCantidadChequesAsignadosAChequera(2, TSetOfByte()), 3);
    // Asking for state 22 itself gives 0 although such a row exists: deleted cheques are left out
    // before the set is looked at.
    EXPECT_EQ(GetCantidadChequesAsignadosAChequera(2, SetOfByte({22})), 0);
    EXPECT_EQ(GetCantidadChequesAsignadosAChequera(2, SetOfByte({20, 44})), 3);
    EXPECT_EQ(GetCantidadChequesAsignadosAChequera(9, TSetOfByte()), 0);

    Propio(3, "700");
    EXPECT_EQ(Estado(3), 42);
    // The demo book has one cheque of 25; nothing for id 0.
    SetChequeraFinalizada(1);
    // Id 0 is accepted without error and touches no book.
    SetChequeraFinalizada(0);
    EXPECT_EQ(Estado(1), 33);
}

TEST_F(Cheques, TheNumberListOfAChequebook)
{
    // Id 0 and a book that doesn't exist both give false, so a caller can tell them from a book
    // with an empty list.
    EXPECT_FALSE(ArmaTMPChequesChequera(0));
    EXPECT_FALSE(ArmaTMPChequesChequera(9));
    ASSERT_TRUE(ArmaTMPChequesChequera(1));
    // Read on the module's connection, the one that built the list, and not through the fixture's
    // separate sessions. In MySQL a comparison is worth 1 or 0, so the SUM counts the numbers
    // still available: 25 in the range less the one used.
    QSqlQuery q =
        DtMod->query(QStringLiteral("SELECT COUNT(*), SUM(EstadoStr = 'Disponible'), MIN(NroCheque), MAX(NroCheque) "
                                    "FROM TMPChqChequera WHERE Id_Chequera = 1"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 25);
    EXPECT_EQ(q.value(1).toInt(), 24);
    EXPECT_EQ(q.value(2).toString(), QStringLiteral("30450101"));
    EXPECT_EQ(q.value(3).toString(), QStringLiteral("30450125"));
    QSqlQuery u =
        DtMod->query(QStringLiteral("SELECT Id_Cheque, NroInterno, EntregadoA, Importe, EstadoStr, FechaEgreso "
                                    "FROM TMPChqChequera WHERE NroCheque = '30450101'"));
    // The used number carries the details of its cheque, here cheque 4, in place of the available
    // mark.
    ASSERT_TRUE(u.next());
    EXPECT_EQ(u.value(0).toInt(), 4);
    EXPECT_EQ(u.value(1).toString(), QStringLiteral("120"));
    EXPECT_EQ(u.value(2).toString(), QStringLiteral("BULONERA CORDOBESA S.R.L."));
    EXPECT_EQ(u.value(3).toDouble(), 158730.0);
    EXPECT_EQ(u.value(4).toString(), QStringLiteral("Activo"));
    EXPECT_EQ(u.value(5).toDate(), QDate(2026, 11, 25));

    // Built afresh each time; a book whose last number is below the first
    // lists none.
    AdminSql(schema, QStringLiteral("INSERT INTO Chequeras (Id_Chequera, Id_Entidad, NroChqDesde, NroChqHasta, Estado) "
                                    "VALUES (4, 1, 900, 899, 33)"));
    ASSERT_TRUE(ArmaTMPChequesChequera(4));
    QSqlQuery v = DtMod->query(QStringLiteral("SELECT COUNT(*) FROM TMPChqChequera"));
    ASSERT_TRUE(v.next());
    // Counted without a filter on the book: 0 also proves that the 25 rows of book 1 were cleared.
    EXPECT_EQ(v.value(0).toInt(), 0);
}

TEST_F(Cheques, AnImageStoredOnTheServerReadsBackByteForByte)
{
    QByteArray bytes;
    // Every byte value four times over, 1024 bytes in all, among them the zero byte, quotes and
    // backslashes, which would be cut or altered if the image were handled as text on its way to
    // the server.
    for (int i = 0; i < 4; ++i)
        for (int b = 0; b < 256; ++b)
            bytes.append(char(b));
    static const char kCola[] = "\xFF\xD8\xFF\xE0 cheque's \\ back";
    // The length is given because the text goes after binary data; the 1 taken off leaves out the
    // closing zero that the compiler adds to the literal.
    bytes.append(kCola, sizeof kCola - 1);

    InsertChequeImagen(2, true, bytes);
    InsertChequeImagen(2, false, QByteArray("dorso"));
    InsertChequeImagen(2, false, QByteArray()); // nothing for no bytes
    EXPECT_EQ(Entero(QStringLiteral("SELECT COUNT(*) FROM Cheques_Imagenes WHERE Id_Cheque = 2 AND Id_Usuario = 1")),
              2);

    // The name is relative to the server's data directory. Between the letter for the side, F for
    // the front and D for the back, and the @ comes the cheque's id padded to ten digits; the
    // digits after the @ vary, so only their form is checked.
    const QString frente = GetChequeImagenFileNameServer(2, true);
    EXPECT_TRUE(
        QRegularExpression(QStringLiteral("^_DBsFiles/1ChqF_0000000002@\\d{1,5}\\.jpg$")).match(frente).hasMatch())
        << frente.toStdString();
    EXPECT_TRUE(QFile::exists(CarpetaDatosServidor() + frente));
    QByteArray leido;
    ASSERT_TRUE(GetChequeImagen(2, frente, leido));
    EXPECT_EQ(leido, bytes);

    const QString dorso = GetChequeImagenFileNameServer(2, false);
    EXPECT_TRUE(dorso.startsWith(QStringLiteral("_DBsFiles/1ChqD_0000000002@")));
    ASSERT_TRUE(GetChequeImagen(2, dorso, leido));
    EXPECT_EQ(leido, QByteArray("dorso"));
    // A cheque with no image gives an empty name, which GetChequeImagen in turn refuses.
    EXPECT_EQ(GetChequeImagenFileNameServer(3, true), QString());

    // The store lies outside the company's schema, so rebuilding the company doesn't clear it and
    // the test has to remove its own files.
    QFile::remove(CarpetaDatosServidor() + frente);
    QFile::remove(CarpetaDatosServidor() + dorso);
}

TEST_F(Cheques, ImageNamesOutsideTheStoreAreNeverRead)
{
    const QString fuera = schema + QStringLiteral("/fuera.txt");
    // The server writes a real file in the schema's own folder, a path it takes from its data
    // directory. Since the file exists, a false below for its name comes from the name being
    // refused, not from a file that is missing.
    DtMod->exec(QStringLiteral("SELECT 'secreto' INTO DUMPFILE '%1'").arg(fuera));
    // Starts with content so that the first refusal has something to clear: the caller must not be
    // left with the bytes of an earlier image.
    QByteArray bytes("previo");
    // In turn: a path outside the store, one that climbs out of it, a subfolder, a name with a
    // quote in it, and no name at all.
    for (const QString& nombre : {fuera, QStringLiteral("_DBsFiles/../") + fuera, QStringLiteral("_DBsFiles/sub/x.jpg"),
                                  QStringLiteral("_DBsFiles/x.jpg' OR '1"), QString()}) {
        EXPECT_FALSE(GetChequeImagen(1, nombre, bytes)) << nombre.toStdString();
        EXPECT_TRUE(bytes.isEmpty());
    }
    // A plain name of the store whose file is not there.
    EXPECT_FALSE(GetChequeImagen(1, QStringLiteral("_DBsFiles/1ChqF_0000000001@1.jpg"), bytes));
    QFile::remove(CarpetaDatosServidor() + fuera);
}

// ---- forced failures ----------------------------------------------------------

TEST_F(Cheques, AForcedFailureWhileNumberingLeavesTheNumeratorAndNoLock)
{
    // The trigger stops the numerator's update, so InicializaRCheque fails in the middle of taking
    // a number; it must undo its work and let go of the locks before the error reaches the caller.
    Falla(QStringLiteral("NumeradoresComprobantes"), QStringLiteral("BEFORE UPDATE"));
    TRCheque c;
    EXPECT_THROW(InicializaRCheque(c), DbError);
    SinFalla();
    EXPECT_EQ(Proximo(), 121);
    EXPECT_TRUE(SinTablasBloqueadas(schema));

    // Another workstation holds the numerators: the wait ends, nothing taken.
    SetEsperaLockTablesSegundos(1);
    {
        OtraSesion otra(schema);
        // Held by a second session, so the module's own request has to wait. With the wait set to
        // one second it gives up with a DbError instead of holding up the test.
        otra.Exec(QStringLiteral("LOCK TABLES NumeradoresComprobantes WRITE"));
        EXPECT_THROW(InicializaRCheque(c), DbError);
        otra.Exec(QStringLiteral("UNLOCK TABLES"));
    }
    // Back to 20 seconds, or the calls that follow would give up after one.
    SetEsperaLockTablesSegundos(20);
    EXPECT_EQ(Proximo(), 121);
    EXPECT_TRUE(SinTablasBloqueadas(schema));

    // The same record can be used again after both failures, and it gets 121: neither attempt used
    // up a number.
    ASSERT_TRUE(InicializaRCheque(c));
    EXPECT_EQ(c.NroInterno.str(), "121");
}

TEST_F(Cheques, AForcedFailureAtEachStepOfTheInsertWritesNothing)
{
    // The two writes of an insert. The second case matters most: there the cheque row is accepted
    // and must be taken back when its log line fails.
    struct Paso {
        const char* nombre;
        const char* tabla;
    } pasos[] = {
        {"the cheque row", "Cheques"},
        {"the log line", "UsuariosLog"},
    };
    for (const Paso& p : pasos) {
        SCOPED_TRACE(p.nombre);
        const qint64 cheques = Entero(QStringLiteral("SELECT COUNT(*) FROM Cheques"));
        const qint64 log = Entero(QStringLiteral("SELECT COUNT(*) FROM UsuariosLog"));
        Falla(QLatin1String(p.tabla), QStringLiteral("BEFORE INSERT"));
        // Filled by hand and not through InicializaRCheque, so no number is taken from the series;
        // entity, number and state then have to be set here.
        TRCheque c = Recibido(TRCheque(), QStringLiteral("Cobranza Recibo 0002-00000450"));
        c.IdEntidad = 1;
        c.NroInterno = "150";
        c.Estado = 20;
        EXPECT_THROW(InsertRegCheque(c), DbError);
        // Removed before the counts and before the next round, which creates a trigger of the same
        // name.
        SinFalla();
        // The id stays 0, so the caller can't take the cheque for one that was stored.
        EXPECT_EQ(c.IdCheque, 0);
        EXPECT_EQ(Entero(QStringLiteral("SELECT COUNT(*) FROM Cheques")), cheques);
        EXPECT_EQ(Entero(QStringLiteral("SELECT COUNT(*) FROM UsuariosLog")), log);
        EXPECT_TRUE(SinTablasBloqueadas(schema));
    }
    // The image row: the error reaches the caller and no row is kept.
    Falla(QStringLiteral("Cheques_Imagenes"), QStringLiteral("BEFORE INSERT"));
    EXPECT_THROW(InsertChequeImagen(1, true, QByteArray("frente")), DbError);
    SinFalla();
    EXPECT_EQ(Entero(QStringLiteral("SELECT COUNT(*) FROM Cheques_Imagenes")), 0);
    // The file was written before the row failed: it is left in the store.
    QDir store(CarpetaDatosServidor() + QStringLiteral("_DBsFiles"));
    // A pattern is needed because the digits after the @ are not known. Finding exactly one file
    // relies on no earlier run having left any for cheque 1, which is why the files are removed
    // right after.
    const QStringList sueltos = store.entryList({QStringLiteral("1ChqF_0000000001@*.jpg")}, QDir::Files);
    EXPECT_EQ(sueltos.size(), 1);
    for (const QString& f : sueltos)
        store.remove(f);
}
