// A new voucher's save whose workstation dies on the way leaves nothing of it
// in force once recovery has run: the workstation is a process of its own
// that saves a voucher from its work rows, is held by the server (a session
// asleep) just before one statement of the save, and is killed there with
// its session. Recovery then annuls the voucher with what it generated,
// gives stock, lots, serial numbers, vehicles, cheques and balances back,
// and tells every number the save consumed.
#include "articles/ArticulosLotes.h"
#include "articles/ArticulosStock.h"
#include "core/data/DataModule.h"
#include "core/data/FallasInyectadas.h"
#include "core/data/UsuarioActivo.h"
#include "core/data/Usuarios.h"
#include "invoicing/FactAuxRegistro.h"
#include "support/Puestos.h"
#include "support/TestDb.h"
#include "treasury/AnulacionCuentasCaja.h"
#include "treasury/CentrosCosto.h"
#include "treasury/OperacionesInterrumpidas.h"
#include "RegistroDeTrabajo.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QHash>
#include <QProcess>
#include <QRandomGenerator>

#include <cstdio>

#include <memory>

using namespace trv;
using namespace trv::test;

namespace {

const QString kPuesto = QStringLiteral("FactAuxRegistroInterrumpidoPuesto.Trabaja");

class FactAuxRegistroInterrumpido : public ::testing::TestWithParam<int> {
protected:
    static void SetUpTestSuite()
    {
        schema = new QString(FreshCompany(QStringLiteral("registroint"), true,
                                          {QStringLiteral("tests/invoicing/seeds/cobro-mixto-guardar.sql"),
                                           QStringLiteral("tests/invoicing/seeds/fact-aux-procesos.sql")}));
    }
    static void TearDownTestSuite()
    {
        delete schema;
        schema = nullptr;
    }
    void SetUp() override { ConectarConAnulaciones(*schema); }
    void TearDown() override
    {
        QuitarFallasInyectadas();
        LiberarDataModule();
    }
    static QString* schema;
};
QString* FactAuxRegistroInterrumpido::schema = nullptr;

} // namespace

// The workstation: the save of case TRV_CASO with the supplier's number
// TRV_NUMERO, held before the statement TRV_PAUSA ("verb,table,n") when it
// is set.
// Skipped when the suite runs it directly.
TEST(FactAuxRegistroInterrumpidoPuesto, Trabaja)
{
    if (EsquemaDelPuesto().isEmpty())
        GTEST_SKIP() << "run by the interrupted editor-save tests";
    ConectarConAnulaciones(EsquemaDelPuesto());
    const Guardado g = Guardados().value(qEnvironmentVariable("TRV_CASO").toInt());
    auto ed = g.editor(qEnvironmentVariable("TRV_NUMERO").toInt());
    if (qEnvironmentVariableIsSet("TRV_PAUSA")) {
        const QStringList pausa = qEnvironmentVariable("TRV_PAUSA").split(QLatin1Char(','));
        ASSERT_EQ(pausa.size(), 3);
        InyectarPausa(pausa[0], pausa[1], pausa[2].toInt(), [] { Conexion().exec(QStringLiteral("DO SLEEP(3600)")); });
    }
    TRComprobante c;
    RegistrarComprobanteNuevo(*ed, c, TPreguntasGuardado{});
    LiberarDataModule();
}

// Killed before each statement that writes, of each save, then recovered:
// nothing of the save stays in force, and every number it took is carried
// by its annulled voucher or told.
TEST_P(FactAuxRegistroInterrumpido, KilledBeforeEachWriteThenRecoveredLeavesNothingInForce)
{
    const QList<Guardado> guardados = Guardados();
    const Guardado& g = guardados.at(GetParam());
    SCOPED_TRACE(g.nombre);
    static int numero = 9000;
    const qint32 desde = Valor<qint32>(QStringLiteral("SELECT IFNULL(MAX(Id_Comprobante), 0) FROM Comprobantes"));
    const QStringList antes = EnVigor(desde);
    // The statements of the whole save, in this process, undone afterwards.
    QList<TSentenciaVista> vistas;
    {
        auto ed = g.editor(++numero);
        TRComprobante c;
        RegistrarSentencias();
        ASSERT_TRUE(RegistrarComprobanteNuevo(*ed, c, TPreguntasGuardado{}));
        vistas = SentenciasRegistradas();
        QuitarFallasInyectadas();
        DeshacerAMano(c);
    }
    ASSERT_EQ(EnVigor(desde), antes);
    // Past the removal of the journal's row the save stands: the points
    // after it (the lock let go) are no part of the save.
    qsizetype ultima = vistas.size() - 1;
    while (ultima >= 0 &&
           !(vistas[ultima].verbo == QLatin1String("DELETE") &&
             vistas[ultima].tabla.compare(QLatin1String("OperacionesEnCurso"), Qt::CaseInsensitive) == 0))
        --ultima;
    vistas = vistas.mid(0, ultima + 1);
    QHash<QString, int> vecesVista;
    int puntos = 0;
    for (const TSentenciaVista& s : vistas) {
        const QString clave = s.verbo + QLatin1Char(' ') + s.tabla;
        const int n = ++vecesVista[clave];
        // Reads change nothing: a kill before one is a kill after the write
        // before it.
        if (s.verbo == QLatin1String("SELECT") && !s.tabla.isEmpty())
            continue;
        SCOPED_TRACE(clave.toStdString() + " #" + std::to_string(n));
        ++puntos;
        const QMap<QString, qint64> numeradores = Numeradores();
        std::unique_ptr<QProcess> puesto =
            IniciarPuesto(kPuesto, *schema, QStringLiteral("r"),
                          {{QStringLiteral("TRV_CASO"), QString::number(GetParam())},
                           {QStringLiteral("TRV_NUMERO"), QString::number(++numero)},
                           {QStringLiteral("TRV_PAUSA"), QStringLiteral("%1,%2,%3").arg(s.verbo, s.tabla).arg(n)}});
        const QList<qint64> propias{Valor<qint64>(QStringLiteral("SELECT CONNECTION_ID()"))};
        const bool retenido = EsperarPuestoRetenido(*puesto, *schema, propias);
        MatarPuesto(*puesto, *schema, propias);
        ASSERT_TRUE(retenido) << "the workstation never reached the point: " << puesto->readAll().toStdString();
        ASSERT_TRUE(SesionesAjenas(*schema, propias).isEmpty());

        const TResultadoRecuperacion r = RecuperarOperacionesInterrumpidas();
        EXPECT_EQ(r.pendientes, 0);
        EXPECT_EQ(EnVigor(desde), antes);
        EXPECT_EQ(NumerosPerdidos(numeradores, r.numerosSueltos.join(QLatin1Char(' '))), QStringList());
    }
    EXPECT_GT(puntos, 10);
}

namespace {
std::string NombreGuardado(const ::testing::TestParamInfo<int>& i)
{
    static const char* const nombres[] = {"CashSale", "Purchase", "BouncedChequesNote"};
    return nombres[i.param];
}
} // namespace

INSTANTIATE_TEST_SUITE_P(EachSave, FactAuxRegistroInterrumpido, ::testing::Values(0, 1, 2), NombreGuardado);

// Not part of the suite: scripts/interrupted-saves.sh runs it. Many
// workstations, each saving a cash sale with a lot, a serial number and a
// vehicle, killed at random times, every other one with its server session
// and the others the process only; then recovery, and a count of what is
// left half in force: a sale in force without its two lines, its
// calculated copy, its stock or its payment; rows in force under an
// annulled voucher; stock of an annulled sale not given back; the lot,
// serial number or vehicle out without a sale in force; journal rows; a
// number neither carried nor told.
TEST(FactAuxRegistroMatanza, RandomKills)
{
    const int muertes = DelEntorno("TRV_MATANZAS", 0);
    if (muertes == 0)
        GTEST_SKIP() << "run by scripts/interrupted-saves.sh";
    const int maxMs = DelEntorno("TRV_MATANZA_MS", 2500);
    const QString schema = FreshCompany(QStringLiteral("registromat"), true,
                                        {QStringLiteral("tests/invoicing/seeds/cobro-mixto-guardar.sql"),
                                         QStringLiteral("tests/invoicing/seeds/fact-aux-procesos.sql")});
    ConectarConAnulaciones(schema);
    const qint32 desde = Valor<qint32>(QStringLiteral("SELECT IFNULL(MAX(Id_Comprobante), 0) FROM Comprobantes"));
    const QMap<QString, qint64> numeradores = Numeradores();
    QRandomGenerator azar(quint32(QCoreApplication::applicationPid()));
    const QList<qint64> propias{Valor<qint64>(QStringLiteral("SELECT CONNECTION_ID()"))};
    int terminadas = 0;
    QStringList contados;
    // The vouchers before the last workstation's: its sale, if it wrote one
    // and it stands, is the one that holds the lot, serial number and
    // vehicle.
    qint32 antesDeLaUltima = desde;
    for (int i = 1; i <= muertes; ++i) {
        if (i == muertes)
            antesDeLaUltima = Valor<qint32>(QStringLiteral("SELECT IFNULL(MAX(Id_Comprobante), 0) FROM Comprobantes"));
        // The lot, serial number and vehicle back in stock for the next sale.
        Conexion().exec(QStringLiteral("UPDATE Articulos_Lotes SET Estado = 33 WHERE Id_Lote = 7711"));
        Conexion().exec(QStringLiteral("UPDATE Articulos_LotesSeries SET Estado = 33 WHERE Id_LoteSerie = 7712"));
        Conexion().exec(QStringLiteral("UPDATE Vehiculos SET Estado = 33 WHERE Id_Vehiculo = 7721"));
        std::unique_ptr<QProcess> puesto = IniciarPuesto(kPuesto, schema, QStringLiteral("m%1").arg(i),
                                                         {{QStringLiteral("TRV_CASO"), QStringLiteral("0")},
                                                          {QStringLiteral("TRV_NUMERO"), QString::number(20000 + i)}});
        puesto->waitForStarted(30000);
        if (puesto->waitForFinished(int(azar.bounded(maxMs))))
            ++terminadas;
        if (i % 2 == 0)
            ASSERT_TRUE(MatarSoloProceso(*puesto, schema, propias));
        else
            MatarPuesto(*puesto, schema, propias);
        // As the next start runs it; what it tells is counted.
        const TResultadoRecuperacion r = RecuperarOperacionesInterrumpidas();
        contados << r.numerosSueltos;
    }
    const QString d = QString::number(desde);
    const auto cuenta = [&](const char* sql) {
        return int(Valor<qint64>(QString::fromLatin1(sql)
                                     .replace(QLatin1String("%1"), d)
                                     .replace(QLatin1String("%2"), QStringLiteral("Estado NOT IN (3, 21, 22)"))));
    };
    const int sinLineas =
        cuenta("SELECT COUNT(*) FROM Comprobantes C WHERE C.Id_Comprobante > %1 AND C.TipoComprobante "
               "= 13 AND C.%2 AND (SELECT COUNT(*) FROM ComprobantesDetalles D WHERE "
               "D.Id_Comprobante = C.Id_Comprobante AND D.%2) <> 2");
    const int sinCopia = cuenta("SELECT COUNT(*) FROM Comprobantes C WHERE C.Id_Comprobante > %1 AND C.TipoComprobante "
                                "= 13 AND C.%2 AND (SELECT COUNT(*) FROM CompDetallesCalc D WHERE D.Id_Comp = "
                                "C.Id_Comprobante AND D.%2) <> 2");
    const int sinStock = cuenta("SELECT COUNT(*) FROM Comprobantes C WHERE C.Id_Comprobante > %1 AND C.TipoComprobante "
                                "= 13 AND C.%2 AND (SELECT IFNULL(SUM(S.Stock), 0) FROM Stock S WHERE "
                                "S.Id_Comprobante = C.Id_Comprobante AND S.%2) <> -3");
    const int sinPago = cuenta("SELECT COUNT(*) FROM Comprobantes C WHERE C.Id_Comprobante > %1 AND C.TipoComprobante "
                               "= 13 AND C.%2 AND NOT (C.Estado = 1 AND C.Saldo = 0 AND (SELECT "
                               "IFNULL(SUM(A.ImporteAplicado), 0) FROM ComprobantesAfectadosSaldos A JOIN "
                               "Comprobantes R ON R.Id_Comprobante = A.Id_Comprobante WHERE A.Id_ComprobanteAfectado = "
                               "C.Id_Comprobante AND A.%2 AND R.Estado NOT IN (3, 21, 22)) = C.Total)");
    const int stockSuelto = cuenta("SELECT COUNT(*) FROM Comprobantes C WHERE C.Id_Comprobante > %1 AND "
                                   "C.TipoComprobante = 13 AND NOT C.%2 AND (SELECT IFNULL(SUM(S.Stock), 0) FROM Stock "
                                   "S WHERE S.Id_Comprobante = C.Id_Comprobante AND S.%2) <> 0");
    const int huerfanas = cuenta(
        "SELECT (SELECT COUNT(*) FROM Caja X JOIN Comprobantes C USING (Id_Comprobante) WHERE X.%2 AND NOT C.%2) "
        "+ (SELECT COUNT(*) FROM CCEmpre X JOIN Comprobantes C USING (Id_Comprobante) WHERE X.%2 AND NOT C.%2) "
        "+ (SELECT COUNT(*) FROM ComprobantesDetalles X JOIN Comprobantes C USING (Id_Comprobante) WHERE X.%2 "
        "AND NOT C.%2 AND C.Id_Comprobante > %1) + (SELECT COUNT(*) FROM ComprobantesCalc X JOIN Comprobantes "
        "C ON C.Id_Comprobante = X.Id_Comp WHERE X.%2 AND NOT C.%2) + (SELECT COUNT(*) FROM "
        "ComprobantesAfectadosSaldos X JOIN Comprobantes C USING (Id_Comprobante) WHERE X.%2 AND NOT C.%2)");
    // The last workstation's lot, serial number and vehicle: out with its
    // sale in force, in stock without one (killed before it wrote its
    // voucher, or annulled by the recovery).
    const int ultimaVigente = int(Valor<qint64>(QStringLiteral("SELECT COUNT(*) FROM Comprobantes WHERE "
                                                               "Id_Comprobante > %1 AND TipoComprobante = 13 AND "
                                                               "Estado NOT IN (3, 21, 22)")
                                                    .arg(antesDeLaUltima)));
    const QString estados = Filas(QStringLiteral(
        "SELECT (SELECT Estado FROM Articulos_Lotes WHERE Id_Lote = 7711), (SELECT Estado FROM Articulos_LotesSeries "
        "WHERE Id_LoteSerie = 7712), (SELECT Estado FROM Vehiculos WHERE Id_Vehiculo = 7721)"));
    const int estadosMal = estados != (ultimaVigente > 0 ? QStringLiteral("42|42|43") : QStringLiteral("33|33|33"));
    const int diario = int(Valor<qint64>(QStringLiteral("SELECT COUNT(*) FROM OperacionesEnCurso")));
    const int perdidos = int(NumerosPerdidos(numeradores, contados.join(QLatin1Char(' '))).size());
    const int vigentes = cuenta("SELECT COUNT(*) FROM Comprobantes WHERE Id_Comprobante > %1 AND TipoComprobante = 13 "
                                "AND %2");
    const int mitades =
        sinLineas + sinCopia + sinStock + sinPago + stockSuelto + huerfanas + estadosMal + diario + perdidos;
    std::printf("Editor saves started: %d, finished before their kill: %d, sales in force: %d\n"
                "Half operations found: %d (sales without lines %d, without calculated copy %d, without stock %d, "
                "without payment %d; annulled sales with stock %d; rows under an annulled voucher %d; lot, serial "
                "or vehicle state wrong %d; journal rows %d; numbers unaccounted %d)\n",
                muertes, terminadas, vigentes, mitades, sinLineas, sinCopia, sinStock, sinPago, stockSuelto, huerfanas,
                estadosMal, diario, perdidos);
    std::fflush(stdout);
    LiberarDataModule();
    EXPECT_EQ(mitades, 0);
}
