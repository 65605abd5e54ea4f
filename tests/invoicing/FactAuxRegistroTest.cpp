// The writing part of a new voucher's save, on the real server: a cash sale
// and a purchase written from the editor's work rows end to end (the voucher,
// its lines, VAT rows, calculated copy, stock, current account, the cash
// receipt, the cost centre) with the journal empty afterwards; a refused
// number writes nothing; a failure at each statement of each save leaves
// nothing in force; four workstations at one point of sale get consecutive
// numbers.
#include "articles/ArticulosLotes.h"
#include "articles/ArticulosStock.h"
#include "core/data/Consulta.h"
#include "core/data/DataModule.h"
#include "core/data/FallasInyectadas.h"
#include "core/data/UsuarioActivo.h"
#include "core/data/Usuarios.h"
#include "core/settings/Log.h"
#include "core/seam/AppError.h"
#include "core/seam/DbError.h"
#include "invoicing/FactAuxRegistro.h"
#include "support/Puestos.h"
#include "support/QStringPrint.h"
#include "support/TestDb.h"
#include "treasury/AnulacionCuentasCaja.h"
#include "treasury/CentrosCosto.h"
#include "treasury/Cheques.h"
#include "treasury/OperacionesInterrumpidas.h"
#include "vouchers/Comprobantes.h"
#include "RegistroDeTrabajo.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMap>
#include <QSqlQuery>

#include <functional>
#include <memory>

using namespace trv;
using namespace trv::test;

namespace {

class FactAuxRegistro : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        schema = new QString(FreshCompany(QStringLiteral("registro"), true,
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
        VaciarRUsuarios(UsuarioActivo);
        ConnectModule(*schema, 1, 1);
        SetUsuarioActivoById(1);
        DefinirComprobantesAUtilizar(0);
        InstalarAnulacionCuentasCaja();
        InstalarAnulacionArticulos();
        InstalarAnulacionLotesSeries();
        InstalarAnulacionCentrosCosto();
    }
    void TearDown() override
    {
        QuitarFallasInyectadas();
        LiberarDataModule();
    }
    static QString* schema;
};
QString* FactAuxRegistro::schema = nullptr;

// What the save left of voucher `id`, one line per table.
QStringList Escrito(qint32 id)
{
    const QString f = QString::number(id);
    const auto filas = [&](const char* sql) { return Filas(QString::fromLatin1(sql).arg(f)); };
    return {
        QStringLiteral("comprobante: ") +
            filas("SELECT Estado, CAST(Saldo AS DECIMAL(12,2)), CAST(Total AS DECIMAL(12,2)) FROM Comprobantes "
                  "WHERE Id_Comprobante = %1"),
        QStringLiteral("líneas: ") + filas("SELECT Id_Articulo, CAST(Cantidad AS DECIMAL(8,2)), Estado FROM "
                                           "ComprobantesDetalles WHERE Id_Comprobante = %1 ORDER BY Id_Articulo"),
        QStringLiteral("iva: ") + filas("SELECT CAST(PorcIVA AS DECIMAL(5,2)), CAST(ImporteIVA AS DECIMAL(12,2)), "
                                        "Estado FROM ComprobantesTasasIVA WHERE Id_Comprobante = %1"),
        QStringLiteral("calculado: ") +
            filas("SELECT CAST(TotalFinal AS DECIMAL(12,2)), Estado FROM ComprobantesCalc WHERE Id_Comp = %1"),
        QStringLiteral("líneas calculadas: ") +
            filas("SELECT Id_Articulo, CAST(Pendiente AS DECIMAL(8,2)), Estado FROM CompDetallesCalc WHERE Id_Comp "
                  "= %1 ORDER BY Id_Articulo"),
        QStringLiteral("stock: ") + filas("SELECT Id_Articulo, CAST(Stock AS DECIMAL(8,2)) FROM Stock WHERE "
                                          "Id_Comprobante = %1 AND Estado = 20 ORDER BY Id_Articulo"),
        QStringLiteral("cta.cte.: ") + filas("SELECT CAST(Importe AS DECIMAL(12,2)) FROM CCEmpre WHERE "
                                             "Id_Comprobante = %1 AND Id_SubComprobante IS NULL AND Estado = 20"),
        QStringLiteral("cobrado: ") +
            filas("SELECT CAST(IFNULL(SUM(ImporteAplicado), 0) AS DECIMAL(12,2)) FROM ComprobantesAfectadosSaldos "
                  "WHERE Id_ComprobanteAfectado = %1 AND Estado NOT IN (3, 21, 22)"),
        QStringLiteral("centro de costos: ") + filas("SELECT CAST(Importe AS DECIMAL(12,2)) FROM CajaCentroDeCostosDet "
                                                     "WHERE Id_Comprobante = %1"),
    };
}

} // namespace

TEST_F(FactAuxRegistro, ACashSaleAndAPurchaseAreWrittenWholeAndTheJournalEnds)
{
    const quint8 compra = quint8(FacturasDeCompra.members().value(0));
    const qint64 sub = Valor<qint64>(QStringLiteral("SELECT IFNULL(MIN(Id_SubCCCpto), 0) FROM "
                                                    "CajaCentroDeCostosSubConceptos WHERE Estado = 20"));
    ASSERT_NE(sub, 0);
    struct Caso {
        const char* nombre;
        int kind;
        quint8 tipo;
        quint8 tipoCond;
        QStringList extra;
        QStringList escrito;
    } casos[] = {
        {"cash sale",
         TFFactArticulos,
         kFacturaB,
         1,
         {},
         {"comprobante: 1|0.00|1210.00", "líneas: 7701|2.00|20; 7702|1.00|20", "iva: 21.00|210.00|20",
          "calculado: 1210.00|2", "líneas calculadas: 7701|NULL|20; 7702|NULL|20", "stock: 7701|-2.00; 7702|-1.00",
          "cta.cte.: 1210.00", "cobrado: 1210.00", "centro de costos: "}},
        {"purchase on the current account, charged to a cost centre",
         TFFCompraArticulos,
         compra,
         2,
         {QStringLiteral("Id_SubCCCpto = %1").arg(sub)},
         {"comprobante: 2|1210.00|1210.00", "líneas: 7701|2.00|20; 7702|1.00|20", "iva: 21.00|210.00|20",
          "calculado: 1210.00|2", "líneas calculadas: 7701|NULL|20; 7702|NULL|20", "stock: 7701|2.00; 7702|1.00",
          "cta.cte.: -1210.00", "cobrado: 0.00", "centro de costos: -1210.00"}},
    };
    int numero = 8100;
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        auto ed = EditorDeTrabajo(k.kind, k.tipo, k.tipoCond, ++numero, k.extra);
        TPreguntasGuardado p;
        QStringList avisos;
        p.Pantalla.Avisar = [&](const TMensajePantalla& m) { avisos << m.Texto; };
        TRComprobante c;
        ASSERT_TRUE(RegistrarComprobanteNuevo(*ed, c, p));
        ASSERT_NE(c.IdComprobante, 0);
        EXPECT_EQ(ed->IdUltCompGenerado, c.IdComprobante);
        EXPECT_EQ(Escrito(c.IdComprobante), k.escrito);
        // The cash sale's receipt goes to the receipt's printing, which this
        // program does not install.
        const QStringList avisosEsperados =
            k.tipoCond == 1 ? QStringList{QStringLiteral("La opción \"Imprimir\" todavía no está disponible en esta "
                                                         "versión del módulo.")}
                            : QStringList();
        EXPECT_EQ(avisos, avisosEsperados);
        EXPECT_EQ(Valor<qint64>(QStringLiteral("SELECT COUNT(*) FROM OperacionesEnCurso")), 0);
    }
}

// Each calculated line of a saved voucher points at the voucher line of its
// own work line, also when two work lines share a line number, and each
// voucher line's commission is what the discount routines make of its
// work line's: 0 for a commission of 0 or none, whatever the discounts.
TEST_F(FactAuxRegistro, CalculatedLinesPointAtTheirOwnLinesAndCommissionsFollowTheRoutines)
{
    struct Caso {
        const char* nombre;
        // The header's chained discount, and each line's commission and
        // discount (the roller's, then the tray's).
        const char* descuento;
        const char* comisiones[2];
        const char* porcentajes[2];
        QString comisionesEscritas;
    } casos[] = {
        {"a commission and one of 0 under a chained discount",
         "'10+5'",
         {"7", "0"},
         {"5", "20"},
         QStringLiteral("7701|5.68575|1; 7702|0.00000|1")},
        {"no commission and one without any discount",
         "NULL",
         {"NULL", "3.5"},
         {"12.5", "NULL"},
         QStringLiteral("7701|0.00000|1; 7702|3.50000|1")},
    };
    int numero = 8150;
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        auto ed = EditorDeTrabajo(TFFactArticulos, kFacturaB, 1, ++numero,
                                  {QStringLiteral("PorcDescuento = %1").arg(QLatin1String(k.descuento))});
        const QString tmp = QString::number(ed->IdCompTmp());
        // Both lines under line number 1.
        const qint32 articulos[] = {kRodilloRegistro, kBandejaRegistro};
        for (int i = 0; i < 2; ++i)
            Conexion().exec(QStringLiteral("UPDATE Tmp_ComprobanteDetalle SET NroRenglon = 1, "
                                           "ImporteComisionVendedor = %1, PorcDescuento = %2 "
                                           "WHERE Id_TmpComp = %3 AND Id_Articulo = %4")
                                .arg(QLatin1String(k.comisiones[i]), QLatin1String(k.porcentajes[i]), tmp)
                                .arg(articulos[i]));
        TPreguntasGuardado p;
        TRComprobante c;
        ASSERT_TRUE(RegistrarComprobanteNuevo(*ed, c, p));
        const QString id = QString::number(c.IdComprobante);
        // One calculated line for each voucher line, each on its own.
        EXPECT_EQ(Filas(QStringLiteral("SELECT CDC.Id_Articulo, CD.Id_Articulo, CD.NroDeRenglon, "
                                       "CAST(CD.Cantidad AS DECIMAL(8,2)) FROM CompDetallesCalc AS CDC "
                                       "LEFT JOIN ComprobantesDetalles AS CD ON (CD.Id_Venta = CDC.Id_CompDetalle) "
                                       "AND (CD.Id_Comprobante = CDC.Id_Comp) WHERE CDC.Id_Comp = %1 "
                                       "ORDER BY CDC.Id_Articulo")
                            .arg(id)),
                  QStringLiteral("7701|7701|1|2.00; 7702|7702|1|1.00"));
        EXPECT_EQ(Filas(QStringLiteral("SELECT COUNT(*), COUNT(DISTINCT Id_CompDetalle) FROM CompDetallesCalc "
                                       "WHERE Id_Comp = %1")
                            .arg(id)),
                  QStringLiteral("2|2"));
        // The commission written, and whether it is the routines' answer for
        // the work line.
        EXPECT_EQ(Filas(QStringLiteral("SELECT CD.Id_Articulo, CAST(CD.ComisionVendedor AS DECIMAL(12,5)), "
                                       "CD.ComisionVendedor <=> IFNULL(AplicarDescuentoStr(AplicarDescuento("
                                       "T.ImporteComisionVendedor, T.PorcDescuento), %2), 0) "
                                       "FROM ComprobantesDetalles AS CD JOIN Tmp_ComprobanteDetalle AS T "
                                       "ON (T.Id_TmpCompDet = CD.Id_DetTMP) WHERE CD.Id_Comprobante = %1 "
                                       "ORDER BY CD.Id_Articulo")
                            .arg(id, QLatin1String(k.descuento))),
                  k.comisionesEscritas);
    }
}

TEST_F(FactAuxRegistro, ARefusedNumberWritesNothing)
{
    const quint8 compra = quint8(FacturasDeCompra.members().value(0));
    {
        auto ed = EditorDeTrabajo(TFFCompraArticulos, compra, 2, 8200);
        TRComprobante c;
        ASSERT_TRUE(RegistrarComprobanteNuevo(*ed, c, TPreguntasGuardado{}));
    }
    const QString cuenta = Filas(QStringLiteral("SELECT (SELECT COUNT(*) FROM Comprobantes), (SELECT COUNT(*) "
                                                "FROM Stock), (SELECT COUNT(*) FROM CCEmpre)"));
    // The same supplier's voucher with the same number again.
    auto ed = EditorDeTrabajo(TFFCompraArticulos, compra, 2, 8200);
    TRComprobante c;
    bool escrito = true;
    try {
        escrito = RegistrarComprobanteNuevo(*ed, c, TPreguntasGuardado{});
    } catch (...) {
        escrito = false;
    }
    EXPECT_FALSE(escrito);
    EXPECT_EQ(Filas(QStringLiteral("SELECT (SELECT COUNT(*) FROM Comprobantes), (SELECT COUNT(*) FROM Stock), "
                                   "(SELECT COUNT(*) FROM CCEmpre)")),
              cuenta);
    EXPECT_EQ(Valor<qint64>(QStringLiteral("SELECT COUNT(*) FROM OperacionesEnCurso")), 0);
}

// Each statement of each save failed in turn: the save raises, the user is
// told, and nothing of it is in force afterwards; every number it took is
// carried by its annulled voucher or told.
TEST_F(FactAuxRegistro, AFailureAtEachStatementLeavesNothingInForce)
{
    int numero = 8300;
    for (const Guardado& g : Guardados()) {
        SCOPED_TRACE(g.nombre);
        const qint32 desde = Valor<qint32>(QStringLiteral("SELECT IFNULL(MAX(Id_Comprobante), 0) FROM Comprobantes"));
        const QStringList antes = EnVigor(desde);
        // The statements of a whole save, on a save that is then undone by
        // hand through the same recovery.
        QList<TSentenciaVista> vistas;
        {
            auto ed = g.editor(++numero);
            TRComprobante c;
            RegistrarSentencias();
            ASSERT_TRUE(RegistrarComprobanteNuevo(*ed, c, TPreguntasGuardado{}));
            vistas = SentenciasRegistradas();
            QuitarFallasInyectadas();
            ASSERT_NE(EnVigor(desde), antes);
            DeshacerAMano(c);
        }
        ASSERT_EQ(EnVigor(desde), antes);
        ASSERT_GT(vistas.size(), 20);
        QHash<QString, int> vecesVista;
        for (const TSentenciaVista& s : vistas) {
            const QString clave = s.verbo + QLatin1Char(' ') + s.tabla;
            const int n = ++vecesVista[clave];
            SCOPED_TRACE(clave.toStdString() + " #" + std::to_string(n));
            auto ed = g.editor(++numero);
            const QMap<QString, qint64> numeradores = Numeradores();
            QStringList avisos;
            TPreguntasGuardado p;
            p.Pantalla.Avisar = [&](const TMensajePantalla& m) { avisos << m.Texto; };
            TRComprobante c;
            const qint32 previo =
                Valor<qint32>(QStringLiteral("SELECT IFNULL(MAX(Id_Comprobante), 0) FROM Comprobantes"));
            const qint64 inicioLog = QFileInfo(NombreLog()).size();
            InyectarFalla(s.verbo, s.tabla, n);
            bool raised = false;
            try {
                RegistrarComprobanteNuevo(*ed, c, p);
            } catch (const DbError&) {
                raised = true;
            } catch (const AppError&) {
                raised = true;
            }
            QuitarFallasInyectadas();
            // The numbers told, and those the log holds (a receipt's own
            // failure logs the numbers it consumed).
            QString contados = avisos.join(QLatin1Char(' '));
            {
                QFile log(NombreLog());
                if (log.open(QIODevice::ReadOnly) && log.seek(inicioLog))
                    contados += QString::fromUtf8(log.readAll());
            }
            if (!raised) {
                // A statement whose failure the save gets over (releasing a
                // lock already let go, a read of what is only told): the
                // voucher is whole and the journal empty; then undone.
                EXPECT_NE(c.IdComprobante, 0);
                EXPECT_EQ(Valor<qint64>(QStringLiteral("SELECT COUNT(*) FROM OperacionesEnCurso")), 0);
                DeshacerAMano(c);
            } else {
                EXPECT_EQ(ed->IdUltCompGenerado, 0);
                // Told whenever something had been written.
                if (Valor<qint32>(QStringLiteral("SELECT IFNULL(MAX(Id_Comprobante), 0) FROM Comprobantes")) > previo) {
                    EXPECT_FALSE(avisos.isEmpty());
                }
            }
            EXPECT_EQ(EnVigor(desde), antes);
            EXPECT_EQ(NumerosPerdidos(numeradores, contados), QStringList());
        }
    }
}

// A workstation: TRV_REGISTROS sales invoices B to Corralón El Progreso on
// point of sale 2, on the current account, one after the other. Skipped when
// the suite runs it directly.
TEST(FactAuxRegistroPuesto, GeneraFacturas)
{
    if (EsquemaDelPuesto().isEmpty())
        GTEST_SKIP() << "run by the concurrent editor-save test";
    VaciarRUsuarios(UsuarioActivo);
    ConnectModule(EsquemaDelPuesto(), 1, 1);
    SetUsuarioActivoById(1);
    DefinirComprobantesAUtilizar(0);
    const int cantidad = DelEntorno("TRV_REGISTROS", 25);
    for (int i = 0; i < cantidad; ++i) {
        auto ed = EditorDeTrabajo(TFFactArticulos, kFacturaB, 2, 0);
        TRComprobante c;
        ASSERT_TRUE(RegistrarComprobanteNuevo(*ed, c, TPreguntasGuardado{}));
        ASSERT_NE(c.IdComprobante, 0);
    }
    LiberarDataModule();
}

// Four workstations saving 25 invoices each at one point of sale at once:
// 100 invoices with consecutive numbers and no duplicate, each whole, the
// journal empty and no table left locked.
TEST_F(FactAuxRegistro, FourWorkstationsAtOnePointOfSaleGetConsecutiveNumbers)
{
    constexpr int puestos = 4, cada = 25;
    const qint32 desde = Valor<qint32>(QStringLiteral("SELECT IFNULL(MAX(Id_Comprobante), 0) FROM Comprobantes"));
    const qint64 proximo =
        Valor<qint64>(QStringLiteral("SELECT ProximoNro FROM NumeradoresComprobantes WHERE Id_PtoVta = 2 AND Tipo = %1")
                          .arg(kFacturaB));
    qputenv("TRV_REGISTROS", QByteArray::number(cada));
    ASSERT_NO_FATAL_FAILURE(CorrerPuestos(QStringLiteral("FactAuxRegistroPuesto.GeneraFacturas"), *schema,
                                          QStringLiteral("c%1"), puestos, 600000));
    const QString nuevas = QStringLiteral("FROM Comprobantes WHERE Id_Comprobante > %1 AND TipoComprobante = %2 AND "
                                          "Id_PtoVta = 2")
                               .arg(desde)
                               .arg(kFacturaB);
    EXPECT_EQ(Valor<qint64>(QStringLiteral("SELECT COUNT(*) ") + nuevas + QStringLiteral(" AND Estado = 2")),
              puestos * cada);
    EXPECT_EQ(Valor<qint64>(QStringLiteral("SELECT COUNT(DISTINCT CAST(NroComprobante AS UNSIGNED)) ") + nuevas),
              puestos * cada);
    EXPECT_EQ(Filas(QStringLiteral("SELECT MIN(CAST(NroComprobante AS UNSIGNED)), MAX(CAST(NroComprobante AS "
                                   "UNSIGNED)) ") +
                    nuevas),
              QStringLiteral("%1|%2").arg(proximo).arg(proximo + puestos * cada - 1));
    // Each one whole: two lines, its calculated copy, its movement.
    EXPECT_EQ(Valor<qint64>(QStringLiteral("SELECT COUNT(*) ") + nuevas +
                            QStringLiteral(" AND ((SELECT COUNT(*) FROM ComprobantesDetalles D WHERE D.Id_Comprobante "
                                           "= Comprobantes.Id_Comprobante) <> 2 OR (SELECT COUNT(*) FROM "
                                           "ComprobantesCalc K WHERE K.Id_Comp = Comprobantes.Id_Comprobante) <> 1 OR "
                                           "(SELECT COUNT(*) FROM CCEmpre M WHERE M.Id_Comprobante = "
                                           "Comprobantes.Id_Comprobante) <> 1)")),
              0);
    EXPECT_EQ(Valor<qint64>(QStringLiteral("SELECT COUNT(*) FROM OperacionesEnCurso")), 0);
    EXPECT_TRUE(SinTablasBloqueadas(*schema));
}
