// What a voucher written from the editor's work rows changes outside itself,
// on the real server: a composite article moves its components' stock, lots
// and serial numbers change state, a purchase moves the last cost (plain,
// weighted, in another currency), vehicles leave or come in and are linked,
// a debit note charges only the bounced cheques whose line is live, and a
// purchase's scans reach the file store byte for byte. Every statement of
// each step failed in turn raises with the states it changed recorded in the
// journal of interrupted operations.
#include "articles/Articulos.h"
#include "core/data/ArchivosServidor.h"
#include "core/data/Consulta.h"
#include "core/data/DataModule.h"
#include "core/data/Divisas.h"
#include "core/data/FallasInyectadas.h"
#include "core/data/LecturaValores.h"
#include "core/data/UsuarioActivo.h"
#include "core/data/Usuarios.h"
#include "core/seam/DbError.h"
#include "core/seam/ErrorAlUsuario.h"
#include "entities/Empresas.h"
#include "invoicing/FactAux.h"
#include "invoicing/FactAuxProcesos.h"
#include "support/ColumnasTabla.h"
#include "support/QStringPrint.h"
#include "support/TestDb.h"
#include "treasury/Cheques.h"
#include "vouchers/Comprobantes.h"
#include "vouchers/ComprobantesDocs.h"
#include "vouchers/ComprobantesEscritura.h"
#include "vouchers/OperacionesEnCurso.h"
#include "FacturaDeTrabajo.h"
#include "VentaCobroMixto.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QSqlQuery>

#include <functional>
#include <memory>

using namespace trv;
using namespace trv::test;

namespace {

// Runs the steps that follow the writing of a voucher one by one against a real database and reads
// the result back as text. Voucher() builds an editor, fills its work rows, writes the voucher and
// opens a journal operation; a test then adds the rows its step needs, calls the step and compares
// tables. FallaEnCadaSentencia() repeats a step with a fault at one statement after another. The
// editor, the voucher and the operation live in the fixture, and the ids here must match the seed
// script, because Restablecer() and many queries repeat them as plain numbers.
constexpr qint32 kRodillo = 7701, kBandeja = 7702, kKit = 7703, kPickup = 7704, kLatex = 7705;
constexpr qint64 kLote = 7711, kSerie = 7712, kVehiculo = 7721;

// A work line: article, kind, quantity, unit amount on screen, the line's
// currency rate, and whether it is deleted.
struct Linea {
    qint32 art;
    // The tests pass 8 for the kit, which is replaced by its components, 6 for the vehicle and 1
    // for the rest.
    int tipoArt = 1;
    double cant = 1;
    double unitario = 0;
    double cotizacion = 1;
    // Becomes state 22 on the work row instead of 20, so the line exists in the table but the
    // steps must pass over it.
    bool borrada = false;
};

// The database is created once for the whole suite, while the connection, the active user and the
// seed states are renewed for each test. Vouchers and work rows from earlier tests stay in the
// tables, so queries have to filter by the current voucher or work id.
class FactAuxProcesos : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        schema = new QString(FreshCompany(QStringLiteral("procesos"), true,
                                          {QStringLiteral("tests/invoicing/seeds/fact-aux-procesos.sql")}));
    }
    static void TearDownTestSuite()
    {
        delete schema;
        schema = nullptr;
    }
    void SetUp() override
    {
        // The active user is a global, so it is emptied before the connection is made and user 1
        // is loaded through it.
        VaciarRUsuarios(UsuarioActivo);
        ConnectModule(*schema, 1, 1);
        SetUsuarioActivoById(1);
        DefinirComprobantesAUtilizar(0);
        Restablecer();
    }
    void TearDown() override
    {
        // Needed even after a failure: an ASSERT that stops a test halfway can leave a fault set,
        // and the cost centre test ends with one still in place on purpose.
        QuitarFallasInyectadas();
        // Destroyed here by hand because the fixture's members would otherwise outlive this
        // method, and the operation would end after the data module had been released.
        op.reset();
        LiberarDataModule();
    }
    static void Exec(const QString& sql) { Conexion().exec(sql); }
    // The seed's states again, and nothing a previous case wrote.
    static void Restablecer()
    {
        Exec(QStringLiteral("UPDATE Articulos_Lotes SET Estado = 33 WHERE Id_Lote = 7711"));
        Exec(QStringLiteral("UPDATE Articulos_LotesSeries SET Estado = 33 WHERE Id_LoteSerie = 7712"));
        Exec(QStringLiteral("UPDATE Vehiculos SET Estado = 33 WHERE Id_Vehiculo = 7721"));
        // Puts back each column the rejection step writes on a cheque. The condition reaches the
        // seed's cheques, 7731 to 7733, by their ids alone.
        Exec(
            QStringLiteral("UPDATE Cheques SET Estado = 20, EnCartera = 0, FechaRechazo = NULL, "
                           "Id_ComprobanteRechazo = NULL, Id_Comprobante_Egreso = NULL, CompEgresoTipo = NULL, "
                           "CompEgresoSuc = NULL, CompEgresoNro = NULL, ConceptoEgreso = NULL WHERE Id_Cheque > 7730"));
        Exec(QStringLiteral("UPDATE CCEmpre SET Estado = 20 WHERE Id_SubComprobante > 7730 AND TipoComprobante = 96"));
        Exec(QStringLiteral("UPDATE Articulos SET CostoUltimaCompra = 1800, FechaUltimaOperacion = '2026-01-05' "
                            "WHERE Id_Articulo = 7701"));
        // Empties the whole table, not just one article, so that a test can read all of Stock and
        // expect nothing but its own movements. A test that needs opening stock inserts it after
        // this call.
        Exec(QStringLiteral("DELETE FROM Stock"));
        Exec(QStringLiteral("DELETE FROM VehiculosComprobantes"));
        // The journal's records, not the open operation itself.
        Exec(QStringLiteral("DELETE FROM OperacionesEnCursoComprobantes"));
    }

    // An editor of the kind for Corralón El Progreso with the lines, and its
    // voucher of the type written from the work rows.
    void Voucher(int kind, quint8 tipo, const QList<Linea>& lineas)
    {
        // Replaces the editor of an earlier call, so a test may call Voucher() in a loop. Work ids
        // read before the call no longer belong to the current editor.
        ed = std::make_unique<TEditorFacturador>(kind);
        ed->InsertNuevoTMP();
        // A failed ASSERT leaves only this helper, not the test that called it, so the test goes
        // on with a half-built voucher and may report further failures. The first one is the one
        // to read.
        ASSERT_TRUE(GetREmpresa(EmpOrdXId, QVariant(kCorralon), ed->Emp));
        // Both directions use deposit 1, which is the deposit the stock test expects in its rows.
        ed->IdDepositoIN = ed->IdDepositoOUT = 1;
        const QString id = QString::number(ed->IdCompTmp());
        QStringList cab = CabeceraVentaCorralon(tipo);
        // A purchase carries the supplier's number, one per voucher.
        static int numero = 4500;
        // The counter is static and goes up before use, so the first voucher gets 00004501 and no
        // two vouchers of one run share a number, even across tests.
        cab << QStringLiteral("NroPtoVta = '0003'")
            << QStringLiteral("Numero = '%1'").arg(++numero, 8, 10, QLatin1Char('0'));
        // Clears the nine rate groups first. Rate 5 is then assigned a second time in the same
        // UPDATE, and since MySQL applies assignments from left to right the later values win; the
        // two steps must keep this order.
        for (int k = 1; k <= 9; ++k)
            cab << QStringLiteral("PorcIVA%1 = 0, BaseImpIVA%1 = 0, NoGrabadoIVA%1 = 0, ImporteIVA%1 = 0").arg(k);
        // A base of 1000 at 21 percent gives 210 of tax. Together they make the 1210 that the cost
        // centre test expects with a minus sign, whatever the lines add up to.
        cab << QStringLiteral("PorcIVA5 = 21, BaseImpIVA5 = 1000, ImporteIVA5 = 210");
        Exec(QStringLiteral("UPDATE Tmp_Comprobante SET %1 WHERE Id_TmpComp = %2")
                 .arg(cab.join(QStringLiteral(", ")), id));
        // Line numbers start at 1, so LineaTmp(1) is the first element of the list.
        int renglon = 0;
        // Code and description are copied from Articulos, so an article id that is not there
        // inserts no row and raises nothing. For the kit, 2 units at 12000 give a line amount of
        // 24000. Amounts are turned to text with Qt's default of six significant digits; 82500.5
        // just fits, a longer figure would be rounded.
        for (const Linea& l : lineas)
            Exec(QStringLiteral("INSERT INTO Tmp_ComprobanteDetalle (Id_TmpComp, Id_Entidad, NroRenglon, Id_Articulo, "
                                "CodigoArticulo, Descripcion, TipoArticulo, Cantidad, Piezas, CantTotal, "
                                "ImportePantalla, ImportePantallaunitario, TotalxCantCDescFRM, CotizacionDivisa, "
                                "DivisaArticulo, Id_TasaIva, PorcAlicuotaIVA, AfectaStock, Estado) "
                                "SELECT %1, 1, %2, Id_Articulo, Codigo, Descripcion, %3, %4, 1, %4, %5 * %4, %5, "
                                "%5 * %4, %6, 'P', 5, 21, 1, %7 FROM Articulos WHERE Id_Articulo = %8")
                     .arg(id)
                     .arg(++renglon)
                     .arg(l.tipoArt)
                     .arg(l.cant)
                     .arg(l.unitario)
                     .arg(l.cotizacion)
                     .arg(l.borrada ? 22 : 20)
                     .arg(l.art));
        // The order matters: the tax rows are prepared, the work header is loaded into c, number
        // and dates are settled, and only then is the voucher inserted. The detail lines and the
        // journal operation need the id that c has after the insert.
        InicRegsCompTasaIvaTMP(*ed);
        ASSERT_TRUE(AsignaTMPComprobante(*ed, c));
        AsignaPtoVta_Nro_Fechas_ATmp(*ed, c);
        ASSERT_TRUE(InsertRegComprobante(c));
        GrabarDetallesComprobante(*ed, c);
        // The operation is tied to this voucher's id. On a second call the new one is opened
        // before the old one is destroyed, because the pointer is assigned last.
        op = std::make_unique<TOperacionEnCurso>(kClaseOperacionGeneracion, 22, c.IdComprobante);
    }
    // Work rows get their ids from the database, so the lot, vehicle and cheque rows of a test
    // find their line through its number within the current voucher.
    qint64 LineaTmp(int renglon) const
    {
        return Valor<qint64>(QStringLiteral("SELECT Id_TmpCompDet FROM Tmp_ComprobanteDetalle WHERE Id_TmpComp = %1 "
                                            "AND NroRenglon = %2")
                                 .arg(ed->IdCompTmp())
                                 .arg(renglon));
    }
    // The journal's records of the open operation: "class|id|previous state".
    QString Registrado(char clase) const
    {
        // Rows are joined with "; " and columns with "|", so two cheques read "X|7731|20|0;
        // X|7732|20|0"; the last column is the previous balance. Without a record the text is
        // empty. Filtering by operation keeps out what another voucher recorded.
        return Filas(QStringLiteral("SELECT Clase, Id_Comprobante, EstadoPrevio, CAST(SaldoPrevio AS SIGNED) FROM "
                                    "OperacionesEnCursoComprobantes WHERE Id_Operacion = %1 AND Clase = '%2' ORDER "
                                    "BY Id_Comprobante")
                         .arg(op->Fila().IdOperacion)
                         .arg(QLatin1Char(clase)));
    }
    // Fails each statement a step runs in turn: the step raises, and every
    // state it changed by then is in the journal.
    void FallaEnCadaSentencia(const std::function<void()>& preparar, const std::function<void()>& paso,
                              const std::function<void()>& comprobarRegistro)
    {
        // The first pass runs without faults, only to learn which statements the step issues.
        // Recording starts after the preparation so that the preparation's own statements are not
        // in the list.
        Restablecer();
        preparar();
        RegistrarSentencias();
        paso();
        const QList<TSentenciaVista> vistas = SentenciasRegistradas();
        QuitarFallasInyectadas();
        // Without this check a step that ran no statement at all would pass, since the loop below
        // would have nothing to do.
        ASSERT_FALSE(vistas.isEmpty());
        QHash<QString, int> vecesVista;
        for (const TSentenciaVista& s : vistas) {
            const QString clave = s.verbo + QLatin1Char(' ') + s.tabla;
            // Counts how often the same verb and table have come up so far. If the step updates
            // Cheques twice, the first pass of the loop breaks UPDATE Cheques number 1 and a later
            // one number 2, so repeated statements are each reached.
            const int n = ++vecesVista[clave];
            SCOPED_TRACE(clave.toStdString() + " #" + std::to_string(n));
            Restablecer();
            preparar();
            // Set after the reset and the preparation, so that it strikes inside the step and not
            // in the statements that set the scene.
            InyectarFalla(s.verbo, s.tabla, n);
            EXPECT_ANY_THROW(paso());
            // Lifted before the check, which runs queries of its own and must not meet the fault.
            QuitarFallasInyectadas();
            comprobarRegistro();
        }
    }

    // A pointer because it is filled and freed with the suite; the tests themselves only read it.
    static QString* schema;
    std::unique_ptr<TEditorFacturador> ed;
    std::unique_ptr<TOperacionEnCurso> op;
    TRComprobante c;
};
QString* FactAuxProcesos::schema = nullptr;

} // namespace

TEST_F(FactAuxProcesos, ACompositeMovesItsComponentsNotItself)
{
    // Makes sure that this voucher type is one that takes stock out; otherwise the negative
    // quantities below would say nothing.
    ASSERT_TRUE(ComprobantesDecStock.contains(kFacturaB));
    Voucher(TFFactArticulos, kFacturaB, {{kKit, 8, 2, 12000}, {kLatex, 1, 1, 500}, {kRodillo, 1, 4, 3000, 1, true}});
    ProcesarStock(*ed, c);
    // Two kits take 6 rollers and 2 trays, that is 3 and 1 per kit, and no row for the kit itself
    // may appear. The deleted line of 4 rollers must not count, or 7701 would show -10 or a second
    // row.
    EXPECT_EQ(Filas(QStringLiteral("SELECT Id_Articulo, Id_Deposito, CAST(Stock AS DECIMAL(10,2)), Id_Comprobante = %1 "
                                   "FROM Stock ORDER BY Id_Articulo, Stock")
                        .arg(c.IdComprobante)),
              QStringLiteral("7701|1|-6.00|1; 7702|1|-2.00|1; 7705|1|-1.00|1"));
    // Nothing is checked after each fault except that the step raised, since no journal record is
    // expected for stock here.
    FallaEnCadaSentencia([] {}, [&] { ProcesarStock(*ed, c); }, [] {});
}

TEST_F(FactAuxProcesos, ArticlesDatedAndLotsTakenOutOnASale)
{
    Voucher(TFFactArticulos, kFacturaB, {{kRodillo, 1, 1, 3000}, {kLatex, 1, 1, 500}});
    Exec(QStringLiteral("INSERT INTO TMP_CompDetalleLotes (Id_TmpComp, Id_TmpCompDet, Id_Articulo, Id_Lote) VALUES "
                        "(%1, %2, 7705, 7711)")
             .arg(ed->IdCompTmp())
             .arg(LineaTmp(2)));
    Exec(QStringLiteral("INSERT INTO TMP_CompDetalleLotesSeries (Id_TmpComp, Id_TmpCompDet, Id_Articulo, Id_Lote, "
                        "Id_LoteSerie) VALUES (%1, %2, 7705, 7711, 7712)")
             .arg(ed->IdCompTmp())
             .arg(LineaTmp(2)));
    EXPECT_NO_THROW(ChkLotesDeLineasVivas(*ed));
    ProcesarArticulos(*ed, c, op.get());
    // The sale moves the date from the seed's 2026-01-05 to the voucher's date but must leave the
    // cost at 1800, although the line was sold at 3000.
    EXPECT_EQ(Filas(QStringLiteral("SELECT FechaUltimaOperacion, CAST(CostoUltimaCompra AS DECIMAL(10,2)) FROM "
                                   "Articulos WHERE Id_Articulo = 7701")),
              QStringLiteral("2026-12-10|1800.00"));
    EXPECT_EQ(Filas(QStringLiteral("SELECT Estado FROM Articulos_Lotes WHERE Id_Lote = 7711")), QStringLiteral("42"));
    EXPECT_EQ(Filas(QStringLiteral("SELECT Estado FROM Articulos_LotesSeries WHERE Id_LoteSerie = 7712")),
              QStringLiteral("42"));
    // The journal keeps the state from before the change, 33, not the 42 just read from the table,
    // because that is what undoing the step requires.
    EXPECT_EQ(Registrado('L'), QStringLiteral("L|7711|33|0"));
    EXPECT_EQ(Registrado('E'), QStringLiteral("E|7712|33|0"));

    // Every statement failed in turn: raised, and any lot already moved is
    // in the journal.
    FallaEnCadaSentencia([] {}, [&] { ProcesarArticulos(*ed, c, op.get()); },
                         [&] {
                             // A fault that comes before the lot is touched leaves state 33, and
                             // then no record is demanded. Only a lot that did change must have
                             // one.
                             if (Filas(QStringLiteral("SELECT Estado FROM Articulos_Lotes WHERE Id_Lote = 7711")) !=
                                 QLatin1String("33")) {
                                 EXPECT_NE(Registrado('L'), QString());
                             }
                             if (Filas(QStringLiteral("SELECT Estado FROM Articulos_LotesSeries WHERE Id_LoteSerie = "
                                                      "7712")) != QLatin1String("33")) {
                                 EXPECT_NE(Registrado('E'), QString());
                             }
                         });
}

TEST_F(FactAuxProcesos, ALotOfALineGoneStopsTheSave)
{
    Voucher(TFFactArticulos, kFacturaB, {{kLatex, 1, 1, 500}, {kRodillo, 1, 1, 3000, 1, true}});
    // One lot row on the deleted line, one on a line grouped away.
    for (const qint64 linea : {LineaTmp(2), qint64(987654321)}) {
        // Removes the row of the previous round, so each kind of orphan is refused on its own
        // account.
        Exec(QStringLiteral("DELETE FROM TMP_CompDetalleLotes WHERE Id_TmpComp = %1").arg(ed->IdCompTmp()));
        Exec(QStringLiteral("INSERT INTO TMP_CompDetalleLotes (Id_TmpComp, Id_TmpCompDet, Id_Articulo, Id_Lote) "
                            "VALUES (%1, %2, 7701, 7711)")
                 .arg(ed->IdCompTmp())
                 .arg(linea));
        try {
            ChkLotesDeLineasVivas(*ed);
            ADD_FAILURE() << "not refused";
        } catch (const ErrorAlUsuario& e) {
            // Both rounds expect the same text. In the second there is no line to read from, so
            // the code and description have to come from the article named in the lot row.
            EXPECT_EQ(QString::fromUtf8(e.what()), kLoteSinLinea + QStringLiteral("RODILLO-22 RODILLO LANA 22 CM"));
        }
    }
}

TEST_F(FactAuxProcesos, APurchaseMovesTheCostAsItsSwitchesSay)
{
    // An empty set gives 0 here, which the next line turns into a clear failure instead of a
    // voucher of type 0.
    const quint8 compra = quint8(FacturasDeCompra.members().value(0));
    ASSERT_NE(compra, 0);
    struct Caso {
        const char* nombre;
        bool precio, ponderado;
        double unitario, cotizacion;
        char divisa;
        const char* costo;
    } casos[] = {
        {"switches off", false, false, 2000, 1, 'P', "1800.00"},
        {"last cost", true, false, 2000, 1, 'P', "2000.00"},
        // Stock 10 at 1,800 and 10 more at 2,000.
        {"weighted wins over the plain cost", true, true, 2000, 1, 'P', "1900.00"},
        // 2 dollars at the dollar's current value into pesos at the line's rate 1.
        {"dollars into a peso article", true, false, 2, 1, 'D', ""},
    };
    const double dolar = GetDivisaValor('D');
    // With a rate of 1 or less the converted cost could not be told from the bare 2, and the
    // dollar case would prove nothing.
    ASSERT_GT(dolar, 1);
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        Restablecer();
        // The weighted case needs this opening stock: (10 x 1800 + 10 x 2000) / 20 = 1900.
        // ProcesarStock() is not called, so the ten units bought are not in the table when the
        // cost is worked out.
        Exec(QStringLiteral("INSERT INTO Stock (Id_Articulo, Id_Entidad, Id_Deposito, Stock, Activo, Estado) VALUES "
                            "(7701, 1, 1, 10, 1, 20)"));
        Voucher(TFFCompraArticulos, compra, {{kRodillo, 1, 10, k.unitario, k.cotizacion}});
        ed->DivisaAlFact = k.divisa;
        ed->UpDatePrecioCompra = k.precio;
        ed->UpDatePrecioCompraPonderando = k.ponderado;
        ProcesarArticulos(*ed, c, op.get());
        // An empty expected cost marks the dollar case, whose figure depends on the rate stored in
        // the database: 2 times that rate, to two decimals.
        const QString esperado = *k.costo ? QString::fromLatin1(k.costo) : QString::number(2 * dolar, 'f', 2);
        // Supplier and purchase date are expected in all the cases, also with both switches off;
        // the switches govern the cost alone.
        EXPECT_EQ(Filas(QStringLiteral("SELECT CAST(CostoUltimaCompra AS DECIMAL(10,2)), Id_UltProveedor, "
                                       "FechaUltimaCompra FROM Articulos WHERE Id_Articulo = 7701")),
                  esperado + QStringLiteral("|2|2026-12-10"));
    }
}

TEST_F(FactAuxProcesos, VehiclesLeaveWithADeliveryNoteAndAreLinked)
{
    const quint8 remito = quint8(Remitos.members().value(0));
    const quint8 compra = quint8(FacturasDeCompra.members().value(0));
    struct Caso {
        int kind;
        quint8 tipo;
        const char* estado;
    } casos[] = {{TFRemitoArticulos, remito, "43"}, {TFFCompraArticulos, compra, "33"}};
    // The delivery note takes the vehicle to state 43. The purchase finds it at 33 and leaves it
    // there, but both must write the link row.
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.kind);
        Restablecer();
        Voucher(k.kind, k.tipo, {{kPickup, 6, 1, 25000000}});
        ed->ActUsaVehiculos = true;
        Exec(QStringLiteral("INSERT INTO TMP_CompDetalleVehiculos (Id_TmpComp, Id_TmpCompDet, Id_Articulo, "
                            "Id_Vehiculo) VALUES (%1, %2, 7704, 7721)")
                 .arg(ed->IdCompTmp())
                 .arg(LineaTmp(1)));
        ProcesarVehiculos(*ed, c, op.get());
        EXPECT_EQ(Filas(QStringLiteral("SELECT Estado FROM Vehiculos WHERE Id_Vehiculo = 7721")),
                  QString::fromLatin1(k.estado));
        // The voucher has a single line, so the join gives one row. The comparison shows that the
        // link holds the id of the saved detail line, which is also kept on the work row.
        EXPECT_EQ(Filas(QStringLiteral("SELECT V.Id_Vehiculo, V.TipoComprobante, V.Id_CompDetalle = D.Id_CompDetalle, "
                                       "V.Estado FROM VehiculosComprobantes V JOIN Tmp_ComprobanteDetalle D ON "
                                       "D.Id_TmpComp = %1 WHERE V.Id_Comprobante = %2")
                            .arg(ed->IdCompTmp())
                            .arg(c.IdComprobante)),
                  QStringLiteral("7721|%1|1|20").arg(k.tipo));
        // Only a state that changed belongs in the journal, so the purchase must leave no record.
        EXPECT_EQ(Registrado('H'), k.kind == TFRemitoArticulos ? QStringLiteral("H|7721|33|0") : QString());
    }

    // The delivery note again, failed at each statement: a vehicle that left
    // is in the journal.
    Restablecer();
    Voucher(TFRemitoArticulos, remito, {{kPickup, 6, 1, 25000000}});
    ed->ActUsaVehiculos = true;
    // Deletes before inserting because it runs again for each fault and Restablecer() does not
    // touch this work table; otherwise the vehicle would pile up on the line.
    const auto vehiculoEnTrabajo = [&] {
        Exec(QStringLiteral("DELETE FROM TMP_CompDetalleVehiculos WHERE Id_TmpComp = %1").arg(ed->IdCompTmp()));
        Exec(QStringLiteral("INSERT INTO TMP_CompDetalleVehiculos (Id_TmpComp, Id_TmpCompDet, Id_Articulo, "
                            "Id_Vehiculo) VALUES (%1, %2, 7704, 7721)")
                 .arg(ed->IdCompTmp())
                 .arg(LineaTmp(1)));
    };
    FallaEnCadaSentencia(
        vehiculoEnTrabajo, [&] { ProcesarVehiculos(*ed, c, op.get()); },
        [&] {
            if (Filas(QStringLiteral("SELECT Estado FROM Vehiculos WHERE Id_Vehiculo = 7721")) != QLatin1String("33")) {
                EXPECT_EQ(Registrado('H'), QStringLiteral("H|7721|33|0"));
            }
        });
}

TEST_F(FactAuxProcesos, TheVehicleLinkMapAgreesWithItsTable)
{
    // The function returns the differences as text, so an empty string means that map and table
    // agree.
    EXPECT_EQ(DiferenciasConTabla(ColumnasVehiculoComprobante()), QString());
}

TEST_F(FactAuxProcesos, ADebitNoteChargesOnlyTheChequesOfLiveLines)
{
    const quint8 nd = quint8(NotasDeDebito.members().value(0));
    Voucher(TFNDebChequesRech, nd, {{kLatex, 1, 1, 150000}, {kLatex, 1, 1, 82500.5}, {kLatex, 1, 1, 40000, 1, true}});
    // Both arrays are used from position 1, and the same position in each pairs a cheque with its
    // work line. Cheque 7733 falls on the third line, the deleted one.
    for (int i = 1; i <= 3; ++i) {
        ASSERT_TRUE(GetRCheque(7730 + i, ed->AChequesRech[i]));
        ed->IdTmpCompDetChequeRech[i] = LineaTmp(i);
    }
    // Gathers the three places the step writes: the cheques, the account rows and the voucher's
    // payment detail. The comparisons with the voucher's id give 1 when linked and NULL for a
    // cheque left alone.
    const auto dejado = [&] {
        return QStringList{
            Filas(QStringLiteral("SELECT Id_Cheque, Estado, EnCartera, FechaRechazo, Id_ComprobanteRechazo = %1, "
                                 "Id_Comprobante_Egreso = %1, CompEgresoTipo FROM Cheques WHERE Id_Cheque > 7730 ORDER "
                                 "BY 1")
                      .arg(c.IdComprobante)),
            Filas(QStringLiteral("SELECT Id_SubComprobante, Estado FROM CCEmpre WHERE TipoComprobante = 96 AND "
                                 "Id_SubComprobante > 7730 ORDER BY 1")),
            Filas(QStringLiteral("SELECT TipoMovCaja, CAST(Importe AS DECIMAL(12,2)) FROM ComprobantesFormaPagoDetalle "
                                 "WHERE Id_Comprobante = %1 ORDER BY 2")
                      .arg(c.IdComprobante))};
    };
    ProcesarChequesRechazados(*ed, c, op.get());
    EXPECT_EQ(dejado(),
              (QStringList{QStringLiteral("7731|44|0|2026-12-10|1|1|%1; 7732|44|0|2026-12-10|1|1|%1; "
                                          "7733|20|0|NULL|NULL|NULL|NULL")
                               .arg(nd),
                           QStringLiteral("7731|22; 7732|22; 7733|20"), QStringLiteral("4|82500.50; 4|150000.00")}));
    EXPECT_EQ(Registrado('X'), QStringLiteral("X|7731|20|0; X|7732|20|0"));
    // One separator means two records. Only their number is checked, because the ids of the
    // account rows are not known here.
    EXPECT_EQ(Registrado('W').count(QLatin1Char(';')), 1);

    // The payment rows are removed before each pass since Restablecer() leaves them, and the
    // earlier run has already written its own for this voucher.
    FallaEnCadaSentencia(
        [&] {
            Exec(QStringLiteral("DELETE FROM ComprobantesFormaPagoDetalle WHERE Id_Comprobante = %1")
                     .arg(c.IdComprobante));
        },
        [&] { ProcesarChequesRechazados(*ed, c, op.get()); },
        [&] {
            if (Filas(QStringLiteral("SELECT COUNT(*) FROM Cheques WHERE Estado = 44 AND Id_Cheque > 7730")) !=
                QLatin1String("0")) {
                EXPECT_NE(Registrado('X'), QString());
            }
            if (Filas(QStringLiteral("SELECT COUNT(*) FROM CCEmpre WHERE Estado = 22 AND TipoComprobante = 96 AND "
                                     "Id_SubComprobante > 7730")) != QLatin1String("0")) {
                EXPECT_NE(Registrado('W'), QString());
            }
        });
}

TEST_F(FactAuxProcesos, APurchaseStoresEachScanOnce)
{
    const quint8 compra = quint8(FacturasDeCompra.members().value(0));
    Voucher(TFFCompraArticulos, compra, {{kRodillo, 1, 1, 2000}});
    ed->EsCompra = true;
    // Without a scan nothing is stored.
    GuardarImagenComprobante(*ed, c);
    EXPECT_EQ(
        Filas(QStringLiteral("SELECT COUNT(*) FROM ComprobantesDocs WHERE Id_Comprobante = %1").arg(c.IdComprobante)),
        QStringLiteral("0"));

    // A JPEG's marks around a zero byte, a quote and a backslash.
    static const char kHoja[] = "\xFF\xD8\xFF\xE0 primera hoja\0\x01\x02 ' \\ \xFF\xD9";
    // The length is given explicitly because the text holds a zero byte where a plain C string
    // would end; the subtraction drops only the closing terminator.
    const QByteArray uno(kHoja, sizeof kHoja - 1);
    // 70,002 bytes, more than the 65,535 a plain BLOB column can hold, and ending in a zero byte
    // and FF, so a cut at either point would show.
    const QByteArray dos = QByteArray(70000, '\x5A') + QByteArray("\x00\xFF", 2);
    Conexion().queryBound(QStringLiteral("INSERT INTO CompsDocTmp (IdCompTMP, FileBin) VALUES (?, ?), (?, ?)"),
                          {QVariant(ed->IdCompTmp()), QVariant(uno), QVariant(ed->IdCompTmp()), QVariant(dos)});
    EXPECT_NO_THROW(ChkImagenesComprobante(*ed));
    // The store may already hold the first name (another database of the
    // server): it is not overwritten.
    const QString ocupado = NombreServidorDocComprobante(c.IdComprobante, 1, QStringLiteral(".jpg"));
    try {
        GuardarArchivoServidor(ocupado, QByteArray("otro documento"));
    } catch (const DbError&) {
    }
    // Read back instead of assumed, since the file may hold what was just written or what was
    // there before. Either way it must be the same after the step.
    const QByteArray previo = LeerArchivoServidor(ocupado);
    GuardarImagenComprobante(*ed, c);
    // LOAD_FILE makes the server read the stored file itself, so the bytes compared are those on
    // its disk and not a copy kept in a table.
    QSqlQuery q = Conexion().query(QStringLiteral("SELECT FileName, FileNameServer, LOAD_FILE(FileNameServer) AS B "
                                                  "FROM ComprobantesDocs WHERE Id_Comprobante = %1 ORDER BY "
                                                  "Id_CompsDoc")
                                       .arg(c.IdComprobante));
    QList<QByteArray> leidos;
    QStringList servidor, nombres;
    while (q.next()) {
        const Fila f(q.record());
        leidos << f.v("B").toByteArray();
        servidor << f.s("FileNameServer");
        nombres << f.s("FileName");
    }
    EXPECT_EQ(leidos, (QList<QByteArray>{uno, dos}));
    EXPECT_EQ(LeerArchivoServidor(ocupado), previo);
    const QString id = QString::number(c.IdComprobante).rightJustified(10, QLatin1Char('0'));
    // The voucher's id is padded to ten digits, so 57 would appear as 0000000057, followed by a
    // number of any length after the @.
    const QRegularExpression nombre(QStringLiteral("^_DBsFiles/1Comp_%1@[0-9]+\\.jpg$").arg(id));
    ASSERT_EQ(servidor.size(), 2);
    for (const QString& s : servidor) {
        EXPECT_TRUE(nombre.match(s).hasMatch()) << s.toStdString();
        EXPECT_NE(s, ocupado);
    }
    EXPECT_NE(servidor[0], servidor[1]);
    EXPECT_EQ(nombres.size(), 2);
    EXPECT_TRUE(nombres.value(0).startsWith(QStringLiteral("2_"))) << nombres.value(0).toStdString();
    // The scans are gone from the work table.
    EXPECT_ANY_THROW(Conexion().exec(QStringLiteral("SELECT COUNT(*) FROM CompsDocTmp")));

    // Failed at each statement, the step raises.
    FallaEnCadaSentencia(
        [&] {
            // The step removes the work table, so the first two statements of its script,
            // separated by a carriage return, are run to have it ready again, whether or not the
            // failed pass got as far as removing it.
            Exec(kScriptCompsDocTmp.section(QLatin1Char('\r'), 0, 0));
            Exec(kScriptCompsDocTmp.section(QLatin1Char('\r'), 1, 1));
            Conexion().queryBound(QStringLiteral("INSERT INTO CompsDocTmp (IdCompTMP, FileBin) VALUES (?, ?)"),
                                  {QVariant(ed->IdCompTmp()), QVariant(uno)});
        },
        [&] { GuardarImagenComprobante(*ed, c); }, [] {});
}

TEST_F(FactAuxProcesos, ImportedArticlesTakeTheDispatchOfTheirLine)
{
    ASSERT_TRUE(ComprobantesIncStock.contains(11));
    Voucher(TFIngresoStock, 11, {{kRodillo, 1, 5, 1800}, {kBandeja, 1, 2, 900}});
    Exec(QStringLiteral(
        "UPDATE Articulos SET Id_UltDespacho = NULL, Despacho = NULL WHERE Id_Articulo IN (7701, 7702)"));
    // Only the roller's line is marked as imported and given a dispatch; the tray's line stays as
    // it was to show the difference.
    Exec(QStringLiteral("UPDATE Tmp_ComprobanteDetalle SET EsArticuloImportado = 1, Id_Despacho = 4471, "
                        "DESPACHO = '26001IC04000123K' WHERE Id_TmpComp = %1 AND Id_Articulo = 7701")
             .arg(ed->IdCompTmp()));
    // Not an import: nothing.
    ed->IdDespachoUnico = 4471;
    ProcesarDespachos(*ed, c);
    const QString sql = QStringLiteral(
        "SELECT Id_Articulo, IFNULL(Id_UltDespacho, 0), IFNULL(Despacho, '') FROM Articulos WHERE Id_Articulo IN "
        "(7701, 7702) ORDER BY 1");
    EXPECT_EQ(Filas(sql), QStringLiteral("7701|0|; 7702|0|"));
    ed->EsImp = true;
    ProcesarDespachos(*ed, c);
    // The tray keeps no dispatch even though the editor has a single dispatch id set, because its
    // own line is not marked as imported.
    EXPECT_EQ(Filas(sql), QStringLiteral("7701|4471|26001IC04000123K; 7702|0|"));
}

TEST_F(FactAuxProcesos, APurchaseIsChargedToItsCostCentre)
{
    const quint8 compra = quint8(FacturasDeCompra.members().value(0));
    // Takes the lowest live sub-concept the database offers; 0 stands for none and stops the test
    // on the next check.
    const qint64 sub = Valor<qint64>(QStringLiteral("SELECT IFNULL(MIN(Id_SubCCCpto), 0) FROM "
                                                    "CajaCentroDeCostosSubConceptos WHERE Estado = 20"));
    ASSERT_NE(sub, 0);
    Voucher(TFFCompraArticulos, compra, {{kRodillo, 1, 1, 2000}});
    const QString filas = QStringLiteral("SELECT Id_SubCCCpto, Id_Empresa, CAST(Importe AS DECIMAL(12,2)) FROM "
                                         "CajaCentroDeCostosDet WHERE Id_Comprobante = %1")
                              .arg(c.IdComprobante);
    // Without a sub-concept nothing is charged.
    GuardarCentroDeCostoCompra(*ed, c);
    EXPECT_EQ(Filas(filas), QString());
    // Set on the work row after the voucher was written, and c is not loaded again, so the step
    // has to take the sub-concept from the work table.
    Exec(QStringLiteral("UPDATE Tmp_Comprobante SET Id_SubCCCpto = %1 WHERE Id_TmpComp = %2")
             .arg(sub)
             .arg(ed->IdCompTmp()));
    GuardarCentroDeCostoCompra(*ed, c);
    // The purchase is charged as a negative amount to company 2, the supplier of the voucher: 1000
    // plus 210 of tax.
    EXPECT_EQ(Filas(filas), QStringLiteral("%1|2|-1210.00").arg(sub));
    InyectarFalla(QStringLiteral("INSERT"), QStringLiteral("CajaCentroDeCostosDet"));
    EXPECT_ANY_THROW(GuardarCentroDeCostoCompra(*ed, c));
}
