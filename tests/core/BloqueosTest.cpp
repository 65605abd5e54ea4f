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

#include <QSqlQuery>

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

// Several statements in one round trip: in order, the rows of the last come
// back, and the first that fails stops the rest and is the one told.
TEST_F(BloqueosTest, StatementsSentTogetherRunInOrderAndStopAtTheFirstFailure)
{
    const QString noExiste = QStringLiteral("INSERT INTO NoExiste VALUES(1)");
    const auto alta = [](const char* url) {
        return QStringLiteral("INSERT INTO DBInfo(URLExeVersion, Estado) VALUES('%1', 20);").arg(QLatin1String(url));
    };
    struct Caso {
        const char* nombre;
        QStringList sentencias;
        int fallida; // -1: none fails
        const char* injected;
        QStringList quedan, faltan;
    };
    const Caso casos[] = {
        {"all go",
         {alta("lote a"), alta("lote b"),
          QStringLiteral("SELECT COUNT(*) FROM DBInfo WHERE URLExeVersion LIKE 'lote _'")},
         -1,
         nullptr,
         {"lote a", "lote b"},
         {}},
        {"the second fails",
         {QStringLiteral("INSERT INTO DBInfo(URLExeVersion, Estado) VALUES('lote c', 20) -- a comment"), noExiste,
          alta("lote d")},
         1,
         nullptr,
         {"lote c"},
         {"lote d"}},
        {"the first fails", {noExiste, alta("lote e")}, 0, nullptr, {}, {"lote e"}},
        {"a failure injected at the second", {alta("lote f"), alta("lote g")}, 1, "INSERT", {"lote f"}, {"lote g"}},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        if (k.injected)
            InyectarFalla(QLatin1String(k.injected), QString(), 2);
        int fallida = -7;
        try {
            QSqlQuery q = Conexion().queryLote(k.sentencias, &fallida);
            EXPECT_EQ(k.fallida, -1);
            ASSERT_TRUE(q.next());
            EXPECT_EQ(q.value(0).toInt(), 2);
        } catch (const DbError& e) {
            ASSERT_GE(k.fallida, 0) << e.what();
            EXPECT_EQ(e.statement(), k.sentencias[k.fallida]);
        }
        EXPECT_EQ(fallida, k.fallida);
        QuitarFallasInyectadas();
        for (const QString& url : k.quedan)
            EXPECT_EQ(Filas(url), 1) << url.toStdString();
        for (const QString& url : k.faltan)
            EXPECT_EQ(Filas(url), 0) << url.toStdString();
    }
    // A procedure's own result can only come last.
    EXPECT_THROW(Conexion().queryLote({QStringLiteral("CALL Nada()"), QStringLiteral("DO 0")}), AppError);
}

// A statement whose result nobody reads waits, inside a transaction, for the
// transaction's next statement; outside one it runs at once.
TEST_F(BloqueosTest, AStatementThatWaitsGoesWithTheNextOneOfItsTransaction)
{
    const auto alta = [](const QString& url) {
        return QStringLiteral("INSERT INTO DBInfo(URLExeVersion, Estado) VALUES('%1', 20)").arg(url);
    };
    const TDtMod& dm = Conexion();
    dm.execDiferido(alta(QStringLiteral("sin transaccion")));
    EXPECT_FALSE(dm.hayDiferidas());
    EXPECT_EQ(Filas(QStringLiteral("sin transaccion")), 1);

    {
        Transaccion t(QStringLiteral("DBInfo WRITE"));
        dm.execDiferido(alta(QStringLiteral("diferida")));
        dm.execDiferido(alta(QStringLiteral("diferida")));
        EXPECT_TRUE(dm.hayDiferidas());
        // The session's next statement sees them: they went first.
        EXPECT_EQ(Valor<int>(QStringLiteral("SELECT COUNT(*) FROM DBInfo WHERE URLExeVersion = 'diferida'")), 2);
        EXPECT_FALSE(dm.hayDiferidas());
        dm.execDiferido(alta(QStringLiteral("al confirmar")));
        t.Confirmar();
    }
    EXPECT_FALSE(dm.hayDiferidas());
    EXPECT_EQ(Filas(QStringLiteral("diferida")), 2);
    EXPECT_EQ(Filas(QStringLiteral("al confirmar")), 1);
    EXPECT_EQ(Autocommit(), 1);

    // A cursor of its own on the connection sends them first too.
    {
        Transaccion t(Transaccion::Aislamiento::LecturaConfirmada);
        dm.execDiferido(alta(QStringLiteral("antes del cursor")));
        CursorAdelante c(DtMod->MyConnection,
                         QStringLiteral("SELECT COUNT(*) AS n FROM DBInfo WHERE URLExeVersion = 'antes del cursor'"));
        ASSERT_TRUE(c.next());
        EXPECT_EQ(c.i64(c.columna("n")), 1);
        while (c.next()) {
        }
    }
    EXPECT_EQ(Filas(QStringLiteral("antes del cursor")), 0);

    // Undone before it went: never sent (a failing one raises nothing).
    try {
        Transaccion t;
        dm.execDiferido(alta(QStringLiteral("abandonada")));
        dm.execDiferido(QStringLiteral("INSERT INTO NoExiste VALUES(1)"));
        throw AppError(QStringLiteral("falla del programa"));
    } catch (const AppError&) {
    }
    EXPECT_FALSE(dm.hayDiferidas());
    EXPECT_EQ(Filas(QStringLiteral("abandonada")), 0);

    // One that fails is told where it goes, by its own text; nothing after
    // it ran, and the transaction is undone.
    const QString falla = QStringLiteral("INSERT INTO NoExiste VALUES(2)");
    for (bool conBloqueo : {false, true}) {
        SCOPED_TRACE(conBloqueo ? "under locks" : "plain");
        try {
            Transaccion t(conBloqueo ? QStringLiteral("DBInfo WRITE") : QString());
            dm.execDiferido(alta(QStringLiteral("antes de la falla")));
            dm.execDiferido(falla);
            dm.execDiferido(alta(QStringLiteral("despues de la falla")));
            t.Confirmar();
            FAIL() << "the statement should have failed";
        } catch (const DbError& e) {
            EXPECT_EQ(e.statement(), falla);
        }
        EXPECT_FALSE(dm.hayDiferidas());
        EXPECT_EQ(Filas(QStringLiteral("antes de la falla")), 0);
        EXPECT_EQ(Filas(QStringLiteral("despues de la falla")), 0);
        EXPECT_EQ(Autocommit(), 1);
        EXPECT_TRUE(SinTablasBloqueadas(schema));
    }
}
