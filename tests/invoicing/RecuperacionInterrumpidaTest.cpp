// A recovery may die too: the workstation that undoes an interrupted save of
// the editor is itself held by the server before one of its statements and
// killed there. The next recovery must finish the work, whatever the first
// one had done, and leave nothing of the save in force and nothing given
// back twice.
//
// The save dies just before its first stock movement: its voucher and lines
// are written, its stock is not. The annulment gives back what the lines
// say, so the stock only adds up when recovery evens the voucher's own
// movements out afterwards.
#include "core/data/DataModule.h"
#include "core/data/FallasInyectadas.h"
#include "invoicing/FactAuxRegistro.h"
#include "support/Puestos.h"
#include "support/TestDb.h"
#include "treasury/OperacionesInterrumpidas.h"
#include "RegistroDeTrabajo.h"

#include <gtest/gtest.h>

#include <QHash>
#include <QProcess>

#include <memory>

using namespace trv;
using namespace trv::test;

namespace {

const QString kPuestoGuardado = QStringLiteral("FactAuxRegistroInterrumpidoPuesto.Trabaja");
const QString kPuestoRecuperacion = QStringLiteral("RecuperacionInterrumpidaPuesto.Recupera");

// Arms the pause "verb,table,n" of TRV_PAUSA, if set: the statement is held
// by the server until the test kills the workstation.
void PausaDelEntorno()
{
    if (!qEnvironmentVariableIsSet("TRV_PAUSA"))
        return;
    const QStringList pausa = qEnvironmentVariable("TRV_PAUSA").split(QLatin1Char(','));
    ASSERT_EQ(pausa.size(), 3);
    InyectarPausa(pausa[0], pausa[1], pausa[2].toInt(), [] { Conexion().exec(QStringLiteral("DO SLEEP(3600)")); });
}

// The n-th statement of its kind and table, as the pause names it.
struct Punto {
    TSentenciaVista sentencia;
    int enesima = 0;
    QString texto() const { return QStringLiteral("%1,%2,%3").arg(sentencia.verbo, sentencia.tabla).arg(enesima); }
};

// The statements of a piece of work that write, each with its order among
// those of its kind and table. Reads change nothing: a kill before one is a
// kill after the write before it.
QList<Punto> PuntosDeEscritura(const QList<TSentenciaVista>& vistas)
{
    QList<Punto> puntos;
    QHash<QString, int> vecesVista;
    for (const TSentenciaVista& s : vistas) {
        const int n = ++vecesVista[s.verbo + QLatin1Char(' ') + s.tabla];
        if (s.verbo == QLatin1String("SELECT") && !s.tabla.isEmpty())
            continue;
        puntos << Punto{s, n};
    }
    return puntos;
}

class RecuperacionInterrumpida : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        schema = new QString(FreshCompany(QStringLiteral("recupint"), true,
                                          {QStringLiteral("tests/invoicing/seeds/cobro-mixto-guardar.sql"),
                                           QStringLiteral("tests/invoicing/seeds/fact-aux-procesos.sql")}));
    }
    static void TearDownTestSuite()
    {
        delete schema;
        schema = nullptr;
    }
    void SetUp() override
    {
        ConectarConAnulaciones(*schema);
        propias = {Valor<qint64>(QStringLiteral("SELECT CONNECTION_ID()"))};
    }
    void TearDown() override
    {
        QuitarFallasInyectadas();
        LiberarDataModule();
    }

    // A workstation of `filtro` held at `pausa` and killed there with its
    // sessions; whether it reached the point.
    bool RetenerYMatar(const QString& filtro, const QString& prefijo, const QMap<QString, QString>& entorno)
    {
        std::unique_ptr<QProcess> puesto = IniciarPuesto(filtro, *schema, prefijo, entorno);
        const bool retenido = EsperarPuestoRetenido(*puesto, *schema, propias);
        MatarPuesto(*puesto, *schema, propias);
        if (!retenido)
            ADD_FAILURE() << "the workstation never reached its point: " << puesto->readAll().toStdString();
        return retenido;
    }

    // The cash sale with a lot, a serial number and a vehicle, its
    // workstation killed at `punto`.
    bool GuardadoInterrumpido(const Punto& punto)
    {
        return RetenerYMatar(kPuestoGuardado, QStringLiteral("g"),
                             {{QStringLiteral("TRV_CASO"), QStringLiteral("0")},
                              {QStringLiteral("TRV_NUMERO"), QStringLiteral("0")},
                              {QStringLiteral("TRV_PAUSA"), punto.texto()}});
    }

    static QString* schema;
    QList<qint64> propias;
};
QString* RecuperacionInterrumpida::schema = nullptr;

} // namespace

// The workstation that recovers, held before the statement TRV_PAUSA names.
// Skipped when the suite runs it directly.
TEST(RecuperacionInterrumpidaPuesto, Recupera)
{
    if (EsquemaDelPuesto().isEmpty())
        GTEST_SKIP() << "run by the interrupted recovery test";
    ConectarConAnulaciones(EsquemaDelPuesto());
    ASSERT_NO_FATAL_FAILURE(PausaDelEntorno());
    RecuperarOperacionesInterrumpidas();
    LiberarDataModule();
}

TEST_F(RecuperacionInterrumpida, ARecoveryKilledBeforeEachWriteIsFinishedByTheNext)
{
    const qint32 desde = Valor<qint32>(QStringLiteral("SELECT IFNULL(MAX(Id_Comprobante), 0) FROM Comprobantes"));
    const QStringList antes = EnVigor(desde);

    // Where the save dies: once its voucher, lines and calculated copy are
    // written, before it moves any stock.
    Punto muerteDelGuardado;
    {
        auto ed = Guardados().at(0).editor(0);
        TRComprobante c;
        RegistrarSentencias();
        ASSERT_TRUE(RegistrarComprobanteNuevo(*ed, c, TPreguntasGuardado{}));
        const QList<TSentenciaVista> vistas = SentenciasRegistradas();
        QuitarFallasInyectadas();
        DeshacerAMano(c);
        // The first statement after the calculated copy is committed.
        bool copia = false, confirmada = false;
        for (const Punto& p : PuntosDeEscritura(vistas)) {
            if (confirmada) {
                muerteDelGuardado = p;
                break;
            }
            copia = copia || p.sentencia.tabla.compare(QLatin1String("CompDetallesCalc"), Qt::CaseInsensitive) == 0;
            confirmada = copia && p.sentencia.verbo == QLatin1String("COMMIT");
        }
    }
    ASSERT_GT(muerteDelGuardado.enesima, 0) << "the save writes no calculated copy";
    ASSERT_EQ(EnVigor(desde), antes);

    // The statements of one whole recovery of such a save.
    QList<Punto> puntos;
    {
        ASSERT_TRUE(GuardadoInterrumpido(muerteDelGuardado));
        RegistrarSentencias();
        const TResultadoRecuperacion r = RecuperarOperacionesInterrumpidas();
        puntos = PuntosDeEscritura(SentenciasRegistradas());
        QuitarFallasInyectadas();
        ASSERT_EQ(r.deshechas, 1);
        ASSERT_EQ(EnVigor(desde), antes);
    }
    ASSERT_GT(puntos.size(), 5);

    int i = 0;
    for (const Punto& p : puntos) {
        SCOPED_TRACE(p.texto().toStdString());
        const QMap<QString, qint64> numeradores = Numeradores();
        ASSERT_TRUE(GuardadoInterrumpido(muerteDelGuardado));
        ASSERT_TRUE(RetenerYMatar(kPuestoRecuperacion, QStringLiteral("r%1").arg(++i),
                                  {{QStringLiteral("TRV_PAUSA"), p.texto()}}));
        ASSERT_TRUE(SesionesAjenas(*schema, propias).isEmpty());

        const TResultadoRecuperacion r = RecuperarOperacionesInterrumpidas();
        EXPECT_EQ(r.pendientes, 0);
        EXPECT_EQ(EnVigor(desde), antes);
        EXPECT_EQ(NumerosPerdidos(numeradores, r.numerosSueltos.join(QLatin1Char(' '))), QStringList());
        if (HasFailure())
            break;
    }
}
