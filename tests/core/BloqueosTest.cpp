// Table locks and transactions held by their guards, against the real server:
// what another session can do while they are held and after they end, by a
// normal end, by an error, and by a connection lost under them.
#include "core/data/Bloqueos.h"
#include "core/data/Consulta.h"
#include "core/data/DataModule.h"
#include "core/data/FallasInyectadas.h"
#include "core/data/ServiciosDataModule.h"
#include "core/seam/DbError.h"
#include "support/ScriptedSeam.h"
#include "support/TestDb.h"
#include "support/QStringPrint.h"

#include <gtest/gtest.h>

#include <functional>

using namespace trv;
using namespace trv::test;

class BloqueosTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { schema = FreshCompany(QStringLiteral("bloqueos"), true); }
    void SetUp() override { ConnectModule(schema); }
    void TearDown() override
    {
        EXPECT_TRUE(SinTablasBloqueadas(schema));
        LiberarDataModule();
    }

    static qint64 Filas(const QString& url)
    {
        OtraSesion otra(schema);
        return otra.Valor(QStringLiteral("SELECT COUNT(*) FROM DBInfo WHERE URLExeVersion = '%1'").arg(url))
            .toLongLong();
    }
    static void Alta(const QString& url)
    {
        Conexion().exec(QStringLiteral("INSERT INTO DBInfo(URLExeVersion, Estado) VALUES('%1', 20)").arg(url));
    }
    static qint64 Autocommit() { return Valor<qint64>(QStringLiteral("SELECT @@autocommit")); }

    static QString schema;
    ScriptedSeam seam;
};
QString BloqueosTest::schema;

TEST_F(BloqueosTest, LockHeldForTheScopeOnlyAndOtherSessionsTakeItAfter)
{
    OtraSesion otra(schema);
    {
        BloqueoTablas bloqueo(QStringLiteral("PuntosDeVentas WRITE, Sucursales READ"));
        EXPECT_EQ(TablasBloqueadas(schema), (QStringList{"puntosdeventas", "sucursales"}));
        EXPECT_FALSE(otra.PuedeBloquear(QStringLiteral("PuntosDeVentas WRITE")));
        EXPECT_FALSE(otra.PuedeBloquear(QStringLiteral("Sucursales WRITE")));
        Conexion().exec(QStringLiteral("UPDATE PuntosDeVentas SET Estado = Estado WHERE Id_PtoVta = 1"));
    }
    EXPECT_TRUE(SinTablasBloqueadas(schema));
    EXPECT_TRUE(otra.PuedeBloquear(QStringLiteral("PuntosDeVentas WRITE, Sucursales WRITE")));
    // The session reaches tables outside the lock again.
    EXPECT_EQ(Valor<int>(QStringLiteral("SELECT COUNT(*) FROM Usuarios")), 4);
    // An empty list locks nothing.
    {
        BloqueoTablas nada{QString()};
        EXPECT_TRUE(SinTablasBloqueadas(schema));
    }
}

TEST_F(BloqueosTest, AnErrorLeavingTheScopeStillUnlocks)
{
    struct Caso {
        const char* nombre;
        std::function<void()> falla;
    };
    const Caso casos[] = {
        // The server refuses a table outside the lock.
        {"database error", [] { Conexion().exec(QStringLiteral("SELECT COUNT(*) FROM Usuarios")); }},
        {"application error", [] { throw AppError(QStringLiteral("falla del programa")); }},
        {"no connection", [] { throw SinConexionError(); }},
    };
    OtraSesion otra(schema);
    for (const Caso& c : casos) {
        bool llego = false;
        try {
            BloqueoTablas bloqueo(QStringLiteral("PuntosDeVentas WRITE"));
            EXPECT_FALSE(otra.PuedeBloquear(QStringLiteral("PuntosDeVentas WRITE"))) << c.nombre;
            c.falla();
        } catch (const std::exception&) {
            llego = true;
        }
        EXPECT_TRUE(llego) << c.nombre;
        EXPECT_TRUE(SinTablasBloqueadas(schema)) << c.nombre;
        EXPECT_TRUE(otra.PuedeBloquear(QStringLiteral("PuntosDeVentas WRITE"))) << c.nombre;
    }
}

TEST_F(BloqueosTest, GuardsDoNotNestAndNothingIsLockedWithoutAConnection)
{
    {
        BloqueoTablas bloqueo(QStringLiteral("PuntosDeVentas WRITE"));
        // A second LOCK TABLES would let go of the first one's locks.
        EXPECT_THROW(BloqueoTablas(QStringLiteral("Sucursales READ")), AppError);
        EXPECT_THROW(Transaccion(), AppError);
        EXPECT_EQ(TablasBloqueadas(schema), QStringList{"puntosdeventas"});
    }
    {
        Transaccion t;
        EXPECT_THROW(BloqueoTablas(QStringLiteral("Sucursales READ")), AppError);
        EXPECT_THROW(Transaccion(), AppError);
    }
    // Locks taken by hand count too.
    LockTables(QStringLiteral("Sucursales READ"));
    EXPECT_THROW(BloqueoTablas(QStringLiteral("PuntosDeVentas WRITE")), AppError);
    UnLockTables();

    EXPECT_THROW(BloqueoTablas(QStringLiteral("Usuarios READ; DROP TABLE Usuarios")), SqlTextoRechazado);
    EXPECT_THROW(Transaccion(QStringLiteral("Usuarios")), SqlTextoRechazado);
    EXPECT_TRUE(SinTablasBloqueadas(schema));
    EXPECT_EQ(Autocommit(), 1);

    DtMod->Disconnect();
    EXPECT_THROW(BloqueoTablas(QStringLiteral("PuntosDeVentas WRITE")), SinConexionError);
    EXPECT_THROW(Transaccion(), SinConexionError);
    LiberarDataModule();
    EXPECT_THROW(BloqueoTablas(QStringLiteral("PuntosDeVentas WRITE")), SinConexionError);
    EXPECT_THROW(Transaccion(QStringLiteral("PuntosDeVentas WRITE")), SinConexionError);
}

TEST_F(BloqueosTest, ALockTheServerDoesNotGrantLeavesNothingHeld)
{
    OtraSesion otra(schema);
    otra.Exec(QStringLiteral("LOCK TABLES PuntosDeVentas WRITE"));
    Conexion().exec(QStringLiteral("SET SESSION lock_wait_timeout = 1"));
    EXPECT_THROW(BloqueoTablas(QStringLiteral("PuntosDeVentas WRITE")), DbError);
    EXPECT_THROW(Transaccion(QStringLiteral("PuntosDeVentas WRITE")), DbError);
    EXPECT_EQ(Autocommit(), 1);
    otra.Exec(QStringLiteral("UNLOCK TABLES"));
    // Nothing was left marked as held: the guards work again.
    {
        BloqueoTablas bloqueo(QStringLiteral("PuntosDeVentas WRITE"));
    }
    Transaccion t(QStringLiteral("PuntosDeVentas WRITE"));
    t.Confirmar();
}

TEST_F(BloqueosTest, TransactionKeptOnlyWhenConfirmed)
{
    OtraSesion otra(schema);
    {
        Transaccion t;
        Alta(QStringLiteral("confirmada"));
        // Another session never sees what is not committed.
        EXPECT_EQ(Filas(QStringLiteral("confirmada")), 0);
        t.Confirmar();
        t.Confirmar(); // once confirmed, nothing more happens
    }
    EXPECT_EQ(Filas(QStringLiteral("confirmada")), 1);

    {
        Transaccion t;
        Alta(QStringLiteral("abandonada"));
    }
    EXPECT_EQ(Filas(QStringLiteral("abandonada")), 0);

    try {
        Transaccion t;
        Alta(QStringLiteral("con error"));
        Alta(QStringLiteral("con error"));
        Conexion().exec(QStringLiteral("INSERT INTO NoExiste VALUES(1)"));
        t.Confirmar();
        FAIL() << "the statement should have failed";
    } catch (const DbError&) {
    }
    EXPECT_EQ(Filas(QStringLiteral("con error")), 0);
    // The session is back to committing each statement.
    Alta(QStringLiteral("suelta"));
    EXPECT_EQ(Filas(QStringLiteral("suelta")), 1);
}

TEST_F(BloqueosTest, TransactionWithLocksGivesBackLocksAndAutocommitOnEveryPath)
{
    OtraSesion otra(schema);
    {
        Transaccion t(QStringLiteral("DBInfo WRITE"));
        EXPECT_EQ(TablasBloqueadas(schema), QStringList{"dbinfo"});
        EXPECT_FALSE(otra.PuedeBloquear(QStringLiteral("DBInfo READ")));
        Alta(QStringLiteral("bajo bloqueo"));
        t.Confirmar();
        EXPECT_TRUE(SinTablasBloqueadas(schema));
    }
    EXPECT_EQ(Filas(QStringLiteral("bajo bloqueo")), 1);
    EXPECT_EQ(Autocommit(), 1);

    try {
        Transaccion t(QStringLiteral("DBInfo WRITE"));
        Alta(QStringLiteral("deshecha"));
        throw AppError(QStringLiteral("falla del programa"));
    } catch (const AppError&) {
    }
    EXPECT_TRUE(SinTablasBloqueadas(schema));
    EXPECT_TRUE(otra.PuedeBloquear(QStringLiteral("DBInfo WRITE")));
    EXPECT_EQ(Filas(QStringLiteral("deshecha")), 0);
    EXPECT_EQ(Autocommit(), 1);
}

// A locked transaction failed at each of its statements from the work on:
// the work, the commit (autocommit turned back on) and the release. Up to
// the commit nothing is kept; after it the work stands. Either way no table
// stays locked and the session commits each statement again.
TEST_F(BloqueosTest, ALockedTransactionFailedAtEachStatementKeepsAllOrNothingAndHoldsNothing)
{
    struct Caso {
        const char* nombre;
        const char* verbo;
        int enesima;
        bool conservada;
    } casos[] = {
        {"the work", "INSERT", 1, false},
        {"the commit", "SET", 2, false},
        {"the release", "UNLOCK", 1, true},
    };
    OtraSesion otra(schema);
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        const QString url = QStringLiteral("falla en ") + QLatin1String(k.nombre);
        InyectarFalla(QLatin1String(k.verbo), QString(), k.enesima);
        try {
            Transaccion t(QStringLiteral("DBInfo WRITE"));
            Alta(url);
            Alta(url);
            t.Confirmar();
            FAIL() << "the statement should have failed";
        } catch (const DbError& e) {
            EXPECT_EQ(e.nativeCode(), CodigoFallaInyectada);
        }
        EXPECT_FALSE(HayFallasPendientes());
        QuitarFallasInyectadas();
        // The next access (a lost session connects again) commits alone.
        EXPECT_EQ(Autocommit(), 1);
        EXPECT_TRUE(SinTablasBloqueadas(schema));
        EXPECT_TRUE(otra.PuedeBloquear(QStringLiteral("DBInfo WRITE")));
        EXPECT_EQ(Filas(url), k.conservada ? 2 : 0);
        Alta(url + QStringLiteral(" suelta"));
        EXPECT_EQ(Filas(url + QStringLiteral(" suelta")), 1);
    }
}

TEST_F(BloqueosTest, AConnectionLostUnderTheGuardKeepsNothingAndHoldsNothing)
{
    OtraSesion otra(schema);
    const QString id = Valor<QString>(QStringLiteral("SELECT CONNECTION_ID()"));
    try {
        Transaccion t(QStringLiteral("DBInfo WRITE"));
        Alta(QStringLiteral("perdida"));
        otra.Exec(QStringLiteral("KILL CONNECTION ") + id);
        t.Confirmar();
        FAIL() << "the commit should have failed";
    } catch (const DbError&) {
    }
    // The server let go of the lost session's locks and kept none of its work.
    EXPECT_TRUE(SinTablasBloqueadas(schema));
    EXPECT_EQ(Filas(QStringLiteral("perdida")), 0);
    EXPECT_TRUE(otra.PuedeBloquear(QStringLiteral("DBInfo WRITE")));
}
