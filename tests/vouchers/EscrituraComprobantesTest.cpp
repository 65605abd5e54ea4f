// Writing vouchers: a new voucher with its index row, the company's date and
// the user log; the rewrite of every column; a forced failure at each step
// of an insert leaves nothing written and nothing locked; breakdown lines;
// the legal number written into its three places or none; the voucher list.
#include "core/data/Consulta.h"
#include "core/data/DataModule.h"
#include "core/data/ServiciosDataModule.h"
#include "core/data/UsuarioActivo.h"
#include "core/data/Usuarios.h"
#include "core/seam/DbError.h"
#include "core/text/Fechas.h"
#include "support/LogPrueba.h"
#include "support/QStringPrint.h"
#include "support/ScriptedSeam.h"
#include "support/TestDb.h"
#include "PruebaComprobantes.h"
#include "vouchers/Comprobantes.h"
#include "vouchers/ComprobantesEscritura.h"
#include "vouchers/ComprobantesLectura.h"

#include "core/seam/AppError.h"

#include <gtest/gtest.h>

#include <QTime>

using namespace trv;
using namespace trv::test;

namespace {

// The text of the AppError the work raises; empty when it raises none.
QString Rechazo(const std::function<void()>& trabajo)
{
    // Only AppError is turned into text here. A DbError or other exception that is not an AppError
    // passes through and fails the calling test, so a comparison against the result also checks
    // the kind of error. An AppError with an empty text would look like no error, so callers
    // compare with the full expected sentence.
    try {
        trabajo();
    } catch (const AppError& e) {
        return e.text();
    }
    return QString();
}


// Tests that write vouchers and then check the tables from a second connection. The schema name
// and the scripted seam used below are inherited from PruebaComprobantes.
class EscrituraComprobantes : public PruebaComprobantes {
protected:
    EscrituraComprobantes() : PruebaComprobantes(QStringLiteral("escomp")) {}
    // Opens a fresh session for each reading, so the number is what another workstation would see
    // and not what the writing connection believes. If the writer still held a WRITE lock on the
    // table, this reading would have to wait for it. NULL comes back as 0.
    qint64 Cuenta(const QString& sql) { return OtraSesion(schema).Valor(sql).toLongLong(); }
};

// Invoice A 0003-00001540 to CORRALON EL PROGRESO S.A., every written column
// filled; totals equal to their parts.
TRComprobante FacturaA()
{
    // IdComprobante stays at its default 0, because the insert assigns it and hands it back in the
    // same record.
    TRComprobante c;
    c.IdEntidad = 1;
    c.IdSucursal = 1;
    c.IdPtoVta = 3;
    c.TipoComprobante = 12;
    c.NroPtoVta = "0003";
    c.NroComprobante = "00001540";
    c.Fecha = EncodeDate(2026, 12, 2);
    c.FechaLibroIVA = EncodeDate(2026, 12, 2);
    c.Vence = EncodeDate(2027, 1, 1);
    c.Vence2 = EncodeDate(2027, 1, 15);
    c.IdEmisor = 1;
    c.CodigoEmisor = "E01";
    c.IdEmpresa = 2;
    c.CodigoEmpresa = "2";
    c.NombreEmpresa = "CORRALON EL PROGRESO S.A.";
    c.CodCondIva = 2;
    c.IdCondPago = 2;
    c.TipoDoc = 80;
    c.NroCUIT = "30711234566";
    c.DireccionEmpresa = "Bv. Roca 745";
    c.LocalidadEmpresa = "Río Cuarto";
    c.CodigoProvincia = 4;
    c.ProvinciaEmpresa = "Córdoba";
    c.IdPaisEmpresa = 200;
    c.IdVendedor = 18;
    c.CodigoVendedor = "900";
    // The parts add up: 100000 + 21000 + 5500 = 126500, where the 5500 is 3000 of VAT perception
    // plus 2500 of gross-income perception. Change one figure and the others, and the index row
    // expected in the first test, must follow.
    c.SubTotal = 100000;
    c.IVA = 21000;
    c.ImpRetPercIVA = 3000;
    c.ImpRetPercIngBrutos = 2500;
    c.TotalOtrosTributos = 5500;
    c.Total = 126500;
    // The two later totals differ from Total and carry cents, so a mix-up between the three
    // columns or a loss of decimals shows in the comparison.
    c.TotalVto = 128000.55;
    c.Total2Vto = 129500.75;
    c.Saldo = 126500;
    c.SaldoCtaCte = 126500;
    c.Divisa = 'P';
    c.CotizacionDivisa = 1.0;
    c.PorcComisionVendedor = 2.5;
    c.ImporteComisionVendedor = 2500;
    c.PorTipoComprobante = 10;
    c.PorNroComprobante = "00000077";
    c.NetoGravado = 100000;
    c.NetoNoGravado = 0;
    c.IdGarante = 3;
    c.CodigoGarante = "3";
    c.NroCompHasta = "00001540";
    c.Descuentos = "5+2";
    c.IdCodigoEntregado = 21;
    c.CodigoEntregado = "920";
    c.NombreEntregado = "TRANSPORTE SIERRAS CHICAS S.R.L.";
    c.FechaRecibido = EncodeDate(2026, 12, 3);
    c.IdCodigoRecibido = 2;
    c.CodigoRecibido = "2";
    c.NombreRecibido = "CORRALON EL PROGRESO S.A.";
    c.Concepto = "Materiales corralón";
    // A time is stored as the fraction of a day: 09:41:05 is 34865000 ms, and divided by 86400000
    // that gives about 0.40353.
    c.Hora = QTime(9, 41, 5).msecsSinceStartOfDay() / 86400000.0;
    c.CostoGravadoTotal = 64000;
    c.CostoNoGravadoTotal = 0;
    // Four different small values, so that two closing-total columns written in swapped order
    // would not read back equal.
    c.TotalCierreTarjetas = 1.5;
    c.TotalCierreContado = 2.5;
    c.TotalCierreDivisa = 3.5;
    c.TotalCierreCheques = 4.5;
    c.AfectoStock = true;
    c.CAIE = "76451234599999";
    c.CAIEVto = EncodeDate(2026, 12, 12);
    c.IdUsuario = 1;
    c.Estado = 2;
    // Goes to the index row and not to the voucher table, which is why the first test clears it in
    // the expected record and looks for it in ComprobantesINX.
    c.EsFE = true;
    return c;
}

// A VAT withholding suffered in a collection (type 52): no seller, no
// currency, no issuer code.
TRComprobante RetencionIVA()
{
    // The fields not set here keep their defaults. The insert test relies on that to see what is
    // written for a zero or blank value, and the rewrite test uses it to blank columns that
    // FacturaA had filled.
    TRComprobante c;
    c.IdEntidad = 1;
    c.IdSucursal = 1;
    c.TipoComprobante = 52;
    c.NroPtoVta = "0001";
    c.NroComprobante = "00000610";
    c.Fecha = EncodeDate(2026, 12, 4);
    c.IdEmpresa = 1;
    c.CodigoEmpresa = "1";
    c.NombreEmpresa = "CONSTRUCTORA MEDITERRANEA S.R.L.";
    c.SubTotal = 5355;
    // VAT is left at 0 on purpose: the index row is expected to take it from Total, 5355.
    c.IVA = 0;
    c.Total = 5355;
    c.TotalVto = 5355;
    c.Concepto = "Retención IVA sufrida";
    c.Estado = 20;
    return c;
}

} // namespace

TEST_F(EscrituraComprobantes, AnInvoiceLandsWithItsIndexRowCompanyDateAndUserLog)
{
    TRComprobante c = FacturaA();
    ASSERT_TRUE(InsertRegComprobante(c));
    // The insert writes the new id into the caller's record; the checks below use it to find the
    // rows in the other tables.
    ASSERT_NE(c.IdComprobante, 0);
    // The newest id in the table must be the one handed back, which holds because nothing else
    // inserts vouchers into this schema meanwhile.
    EXPECT_EQ(c.IdComprobante, Cuenta(QStringLiteral("SELECT MAX(Id_Comprobante) FROM Comprobantes")));

    TRComprobante leido;
    ASSERT_TRUE(GetRComprobante(c.IdComprobante, leido));
    // The expectation is the very record that was passed in, id included, so a column missing from
    // either the INSERT or the reading breaks the equality.
    TRComprobante esperado = c;
    esperado.EsFE = false; // no column of the voucher
    EXPECT_EQ(leido, esperado);

    OtraSesion otra(schema);
    // CONCAT_WS skips NULL arguments, so a column left NULL would shorten the text and shift the
    // rest instead of showing an empty place. The sixteen values expected therefore also prove
    // that none of these columns is NULL.
    const QString inx =
        QStringLiteral("SELECT CONCAT_WS('|', Id_Entidad, Id_Sucursal, Id_PtoVta, TipoComp, Id_Empresa, "
                       "Id_Vendedor, CodDivisa, CotDivisa, Fecha, FechaLIVA, SubTotal, Saldo, IVA, Total, "
                       "EsFE, Estado) FROM ComprobantesINX WHERE Id_Comp = %1")
            .arg(c.IdComprobante);
    EXPECT_EQ(otra.Valor(inx).toString(),
              QStringLiteral("1|1|3|12|2|18|P|1|2026-12-02|2026-12-02|100000|126500|21000|126500|1|2"));
    // The company's last-operation date must become the invoice's own Fecha, not the day on which
    // the test runs.
    EXPECT_EQ(otra.Valor(QStringLiteral("SELECT FechaUltimaOper FROM Empresas WHERE Id_Empresa = 2")).toDate(),
              QDate(2026, 12, 2));
    // Counting with the new id as key makes a missing log entry (0) and a doubled one (2) fail
    // alike.
    EXPECT_EQ(
        otra.Valor(QStringLiteral("SELECT COUNT(*) FROM UsuariosLog WHERE Accion = 'Alta Comprobante' AND "
                                  "Tabla = 'COMPROBANTES' AND Id_KeyTabla = %1 AND EstadoTabla = 2 AND Id_Usuario = 1")
                       .arg(c.IdComprobante))
            .toLongLong(),
        1);
}

TEST_F(EscrituraComprobantes, AVatWithholdingCarriesItsTotalAsVatAndWritesNullsWhereZero)
{
    // Read before the insert, so the final check compares with whatever date the seed data holds
    // and needs no fixed value.
    const QDate antes =
        OtraSesion(schema).Valor(QStringLiteral("SELECT FechaUltimaOper FROM Empresas WHERE Id_Empresa = 1")).toDate();
    TRComprobante c = RetencionIVA();
    ASSERT_TRUE(InsertRegComprobante(c));
    OtraSesion otra(schema);
    // IVA was 0 in the record and appears as 5355 in the index, while the missing currency and
    // seller must be real NULLs. IFNULL spells them out because CONCAT_WS would drop them
    // silently.
    EXPECT_EQ(otra.Valor(QStringLiteral("SELECT CONCAT_WS('|', IVA, Total, EsFE, IFNULL(CodDivisa, 'NULL'), "
                                        "IFNULL(Id_Vendedor, 'NULL')) FROM ComprobantesINX WHERE Id_Comp = %1")
                             .arg(c.IdComprobante))
                  .toString(),
              QStringLiteral("5355|5355|0|NULL|NULL"));
    // Plain CONCAT returns NULL as soon as one argument is NULL, hence the IFNULL around each
    // column. The empty place between the first two bars is CodigoEmisor: a blank code is stored
    // as empty text, while the blank currency and the zero ids become NULL.
    EXPECT_EQ(otra.Valor(QStringLiteral("SELECT CONCAT(IFNULL(Divisa, 'NULL'), '|', IFNULL(CodigoEmisor, 'NULL'), '|', "
                                        "IFNULL(Id_PtoVta, 'NULL'), '|', IFNULL(Id_Garante, 'NULL')) "
                                        "FROM Comprobantes WHERE Id_Comprobante = %1")
                             .arg(c.IdComprobante))
                  .toString(),
              QStringLiteral("NULL||NULL|NULL"));
    // Not an invoice: the company's last-operation date stays.
    EXPECT_EQ(otra.Valor(QStringLiteral("SELECT FechaUltimaOper FROM Empresas WHERE Id_Empresa = 1")).toDate(), antes);
}

TEST_F(EscrituraComprobantes, ARewriteKeepsEveryColumnItWasGivenAndTouchesNothingElse)
{
    TRComprobante c = FacturaA();
    ASSERT_TRUE(InsertRegComprobante(c));
    // Counted after the insert, so the entry that the insert itself logs is already part of the
    // baseline.
    const qint64 logs = Cuenta(QStringLiteral("SELECT COUNT(*) FROM UsuariosLog"));

    TRComprobante r = RetencionIVA(); // every other column changes
    // The id decides which row is rewritten; the rest of the record replaces what FacturaA had
    // stored there.
    r.IdComprobante = c.IdComprobante;
    r.Vence3 = EncodeDate(2027, 2, 1);
    // Nine decimals have to survive the round trip, unlike the exchange rate two lines below,
    // which is cut to four.
    r.Saldo = 12.345678912;
    r.CotizacionDivisa = 1488.12345;
    r.Divisa = 'D';
    ASSERT_TRUE(UpdateRegComprobante(r));
    TRComprobante leido;
    ASSERT_TRUE(GetRComprobante(c.IdComprobante, leido));
    TRComprobante esperado = r;
    esperado.Saldo = 12.345678912;
    // 1488.12345 comes back as 1488.1234 and not 1488.1235, so the fifth decimal does not push the
    // fourth one up.
    esperado.CotizacionDivisa = 1488.1234; // the rate keeps four decimals
    EXPECT_EQ(leido, esperado);
    // The index row, the company's date and the log are left as they were.
    EXPECT_EQ(Cuenta(QStringLiteral("SELECT TipoComp FROM ComprobantesINX WHERE Id_Comp = %1").arg(c.IdComprobante)),
              12);
    EXPECT_EQ(Cuenta(QStringLiteral("SELECT COUNT(*) FROM UsuariosLog")), logs);

    TRComprobante sinId = r;
    sinId.IdComprobante = 0;
    // Without an id the rewrite raises an AppError instead of returning false, so a caller that
    // only tests the result would not see this case.
    EXPECT_EQ(Rechazo([&] { UpdateRegComprobante(sinId); }),
              QStringLiteral("Parametro debe tener cargado el campo Id"));
}

// A failure forced at each step of the insert: the error reaches the caller,
// neither the voucher nor its index row stays, and another workstation can
// write to the voucher table at once.
TEST_F(EscrituraComprobantes, AFailureAtAnyStepLeavesNothingWrittenAndNothingLocked)
{
    // One pass of the loop: a label for the failure output, plus the table and the trigger timing
    // that are pasted into the CREATE TRIGGER text.
    struct Caso {
        const char* paso;
        const char* tabla;
        const char* momento;
    };
    // One entry for each table the insert touches. The company row already exists and is updated,
    // so its trigger has to fire on UPDATE; the other three receive new rows.
    const Caso casos[] = {
        {"voucher row", "Comprobantes", "BEFORE INSERT"},
        {"index row", "ComprobantesINX", "BEFORE INSERT"},
        {"company date", "Empresas", "BEFORE UPDATE"},
        {"user log", "UsuariosLog", "BEFORE INSERT"},
    };
    const QString cuentaComp = QStringLiteral("SELECT COUNT(*) FROM Comprobantes");
    const QString cuentaInx = QStringLiteral("SELECT COUNT(*) FROM ComprobantesINX");
    for (const Caso& caso : casos) {
        // Adds the step's label to the failures reported inside this pass, since the same checks
        // run four times.
        SCOPED_TRACE(caso.paso);
        // SIGNAL with SQLSTATE 45000 makes the server reject the statement that fired the trigger,
        // so the insert meets a genuine database error at the chosen table.
        AdminSql(schema, QStringLiteral("CREATE TRIGGER falla_forzada %1 ON %2 FOR EACH ROW "
                                        "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'falla forzada';")
                             .arg(QLatin1String(caso.momento), QLatin1String(caso.tabla)));
        // The baseline is taken again in each pass, just before the attempt, so each step is
        // judged by itself.
        const qint64 comps = Cuenta(cuentaComp);
        const qint64 inxs = Cuenta(cuentaInx);
        TRComprobante c = FacturaA();
        // EXPECT and not ASSERT: the pass must run on to the DROP TRIGGER below, or the trigger
        // would stay behind and spoil what follows.
        EXPECT_THROW(InsertRegComprobante(c), DbError);
        // The record must not keep the id of a row that was undone, or the caller would take the
        // voucher for a stored one.
        EXPECT_EQ(c.IdComprobante, 0);
        EXPECT_TRUE(SinTablasBloqueadas(schema));
        OtraSesion otra(schema);
        // Asks from another session for WRITE locks on both tables, which the server grants only
        // when no other session holds a lock on them.
        EXPECT_TRUE(otra.PuedeBloquear(QStringLiteral("Comprobantes WRITE, ComprobantesINX WRITE")));
        // Assigns the column to itself: it needs write access to the table but leaves the content
        // of voucher 1 as it was.
        otra.Exec(QStringLiteral("UPDATE Comprobantes SET Concepto = Concepto WHERE Id_Comprobante = 1"));
        EXPECT_EQ(Cuenta(cuentaComp), comps);
        EXPECT_EQ(Cuenta(cuentaInx), inxs);
        // The trigger name is the same in each pass, so it has to be gone before the next CREATE
        // TRIGGER.
        AdminSql(schema, QStringLiteral("DROP TRIGGER falla_forzada;"));
    }
    // The connection is still good for the next voucher.
    TRComprobante c = FacturaA();
    ASSERT_TRUE(InsertRegComprobante(c));
    EXPECT_EQ(Cuenta(QStringLiteral("SELECT COUNT(*) FROM ComprobantesINX WHERE Id_Comp = %1").arg(c.IdComprobante)),
              1);
}

// The two readings of the new id disagree: the insert answers false and the
// voucher does not stay without its index row.
TEST_F(EscrituraComprobantes, IdReadingsThatDisagreeLeaveNoVoucherBehind)
{
    // Replaces the stored function with one that is always one behind: if the new voucher got id
    // 100, it answers 99. This stages the disagreement without a second workstation.
    AdminSql(schema, QStringLiteral("DROP FUNCTION GetUltIdComprobante;\n"
                                    "CREATE FUNCTION GetUltIdComprobante() RETURNS BIGINT READS SQL DATA "
                                    "RETURN (SELECT MAX(Id_Comprobante) - 1 FROM Comprobantes);"));
    const qint64 comps = Cuenta(QStringLiteral("SELECT COUNT(*) FROM Comprobantes"));
    const qint64 inxs = Cuenta(QStringLiteral("SELECT COUNT(*) FROM ComprobantesINX"));
    TRComprobante c = FacturaA();
    // This failure is answered with false, while the forced database errors of the previous test
    // come out as DbError; callers have to handle both.
    EXPECT_FALSE(InsertRegComprobante(c));
    EXPECT_EQ(c.IdComprobante, 0);
    // The reason stays in the log; the caller tells the user of the false.
    EXPECT_TRUE(test::UltimaLineaLog().startsWith(
        QStringLiteral("Error obteniendo ultimo Id de Comprobante. Comuniquese al servicio técnico.")))
        << test::UltimaLineaLog().toStdString();
    // A voucher without its index row would be half written, so both counts must be back at their
    // baseline.
    EXPECT_EQ(Cuenta(QStringLiteral("SELECT COUNT(*) FROM Comprobantes")), comps);
    EXPECT_EQ(Cuenta(QStringLiteral("SELECT COUNT(*) FROM ComprobantesINX")), inxs);
}

TEST_F(EscrituraComprobantes, ATableLockedElsewhereIsWaitedForThenReported)
{
    // A READ lock lets others read but keeps them from writing, so the insert cannot get the
    // access it needs until it is released.
    OtraSesion otra(schema);
    otra.Exec(QStringLiteral("LOCK TABLES Comprobantes READ"));
    // The waiting time is a setting that outlives this test, so the old value is kept and put back
    // right after the attempt.
    const int espera = EsperaLockTablesSegundos();
    // One second keeps the test short; the insert gives up after that instead of waiting for a
    // lock that this same thread holds open.
    SetEsperaLockTablesSegundos(1);
    TRComprobante c = FacturaA();
    // EXPECT lets the test go on after a failure, so the setting is restored and the table
    // unlocked either way.
    EXPECT_THROW(InsertRegComprobante(c), DbError);
    SetEsperaLockTablesSegundos(espera);
    otra.Exec(QStringLiteral("UNLOCK TABLES"));
    // The same record is used again: the failed attempt must have left it fit for a second insert.
    ASSERT_TRUE(InsertRegComprobante(c));
    EXPECT_NE(c.IdComprobante, 0);
}

TEST_F(EscrituraComprobantes, BreakdownLinesWithAndWithoutAPartVoucher)
{
    TRComprobante recibo;
    ASSERT_TRUE(GetRComprobante(55, recibo)); // collection of 30 Nov
    // Picks the newest breakdown line of voucher 55 by descending id, so the same query serves
    // after each insert. The columns that may be NULL go through IFNULL, because CONCAT_WS would
    // otherwise leave them out.
    const QString fila = QStringLiteral(
        "SELECT CONCAT_WS('|', Tipo, Fecha, TipoMovCaja, Importe, ImporteDivAplicado, IFNULL(Divisa, 'NULL'), Cotizacion, "
        "IFNULL(Id_ComprobanteModoPago, 'NULL'), IFNULL(TipoCompModoPago, 'NULL'), IFNULL(Id_EmpresaModoPago, 'NULL'), "
        "IFNULL(Estado, 'NULL')) FROM ComprobantesFormaPagoDetalle WHERE Id_Comprobante = 55 ORDER BY "
        "Id_CompFormaPagoDetalle DESC LIMIT 1");

    // Cash has no voucher of its own, so this record carries only amounts and currency and its id
    // stays 0.
    TRComprobante efectivo;
    efectivo.Total = 1500.25;
    efectivo.TotalVto = 1500.25;
    efectivo.Divisa = 'P';
    efectivo.CotizacionDivisa = 1;
    ASSERT_TRUE(InsertRegFormaPagoDetalle(recibo, efectivo, TipoMovCajaEfectivo));
    // The date is the receipt's, 30 November, since the cash record has none; the amounts are the
    // cash record's. The four NULLs stand where a part voucher would be described.
    EXPECT_EQ(OtraSesion(schema).Valor(fila).toString(),
              QStringLiteral("4|2026-11-30|3|1500.25|1500.25|P|1|NULL|NULL|NULL|NULL"));

    // A cheque needs its part voucher.
    const qint64 lineas = Cuenta(QStringLiteral("SELECT COUNT(*) FROM ComprobantesFormaPagoDetalle"));
    // Same record, other means of payment: with id 0 it is accepted for cash and refused here with
    // false, and the count below shows that no line was written.
    EXPECT_FALSE(InsertRegFormaPagoDetalle(recibo, efectivo, 4));
    EXPECT_EQ(Cuenta(QStringLiteral("SELECT COUNT(*) FROM ComprobantesFormaPagoDetalle")), lineas);
    // The receipt must already be stored as well; a breakdown line could not be tied to id 0.
    TRComprobante sinId = recibo;
    sinId.IdComprobante = 0;
    EXPECT_FALSE(InsertRegFormaPagoDetalle(sinId, efectivo, TipoMovCajaEfectivo));

    TRComprobante retencion;
    ASSERT_TRUE(GetRComprobante(56, retencion)); // gross-income withholding of that collection
    retencion.IdCodigoEntregado = 2;
    ASSERT_TRUE(InsertRegFormaPagoDetalle(recibo, retencion, 12));
    // The last four places, NULL for cash, now describe the part voucher: id 56, type 91, company
    // 2 and state 20.
    EXPECT_EQ(OtraSesion(schema).Valor(fila).toString(), QStringLiteral("4|2026-11-30|12|7100|7100|P|1|56|91|2|20"));
    EXPECT_TRUE(seam.messages().isEmpty());

    AdminSql(schema,
             QStringLiteral("CREATE TRIGGER falla_forzada BEFORE INSERT ON ComprobantesFormaPagoDetalle FOR EACH ROW "
                            "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'falla forzada';"));
    // The caller gets an AppError with the routine's own sentence, not the text 'falla forzada'
    // that the server raised.
    EXPECT_EQ(Rechazo([&] { InsertRegFormaPagoDetalle(recibo, retencion, 12); }),
              QStringLiteral("Error al grabar detalle de operación."));
    EXPECT_TRUE(seam.messages().isEmpty()) << "the routine shows nothing itself";
}

TEST_F(EscrituraComprobantes, TheLegalNumberGoesToItsThreePlacesOrToNone)
{
    // Puts the number from its three places, plus the current-account concept that also contains
    // it, into one text, so a single comparison shows whether they still agree. All four are read
    // for voucher 10.
    const QString numeros =
        QStringLiteral("SELECT CONCAT_WS('|', (SELECT NroComprobante FROM Comprobantes WHERE Id_Comprobante = 10), "
                       "(SELECT Numero FROM ComprobantesCalc WHERE Id_Comp = 10), "
                       "(SELECT NroComprobante FROM CCEmpre WHERE Id_Comprobante = 10), "
                       "(SELECT Concepto FROM CCEmpre WHERE Id_Comprobante = 10))");
    // An id of 0 and an empty number are refused with false before anything changes, as the
    // reading just below confirms.
    EXPECT_FALSE(SetNroCompEnSistema(0, QStringLiteral("1")));
    EXPECT_FALSE(SetNroCompEnSistema(10, QString()));
    const QString antes = OtraSesion(schema).Valor(numeros).toString();
    EXPECT_EQ(antes, QStringLiteral("00001535|00001535|00001535|FA 0003-00001535"));

    // The number is quoted with its apostrophe doubled, never mapped.
    ASSERT_TRUE(SetNroCompEnSistema(10, QStringLiteral("1535'B")));
    // The three columns hold the number as given, while the concept pads it with zeros to eight
    // characters: 1535'B has six, so it becomes 001535'B.
    EXPECT_EQ(OtraSesion(schema).Valor(numeros).toString(), QStringLiteral("1535'B|1535'B|1535'B|FA 0003-001535'B"));

    // The current-account row refuses: neither copy changes.
    AdminSql(schema, QStringLiteral("CREATE TRIGGER falla_forzada BEFORE UPDATE ON CCEmpre FOR EACH ROW "
                                    "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'falla forzada';"));
    // Here a database failure is reported as false and not as an exception, and the reading that
    // follows must still show the earlier number in each place.
    EXPECT_FALSE(SetNroCompEnSistema(10, QStringLiteral("00001599")));
    EXPECT_EQ(OtraSesion(schema).Valor(numeros).toString(), QStringLiteral("1535'B|1535'B|1535'B|FA 0003-001535'B"));
    EXPECT_TRUE(seam.messages().isEmpty());
}

// The list is a fixed array counted from 1, and an entry left at its defaults counts as free.
TEST(ListaComprobantes, AppendFillsTheFirstFreeEntryAndLeavesAFullListAlone)
{
    TRComprobante nuevo;
    nuevo.IdComprobante = 900;
    nuevo.TipoComprobante = 12;

    TAComprobantes lista;
    for (int i = 1; i <= 3; ++i)
        lista[i].Comprobante.IdComprobante = i;
    // Entries 1 and 3 remain taken and 4 onwards are still unused, so there are two candidate
    // places: the gap at 2 and the end at 4.
    lista[2] = TRComprobanteEnLista{}; // a free entry in the middle
    AgregarItem2ArrayRComprobantes(lista, nuevo);
    EXPECT_EQ(lista[2].Comprobante, nuevo);
    // Entry 4 must stay empty: the voucher goes into the gap only, not to the end of the list as
    // well.
    EXPECT_EQ(lista[4].Comprobante, TRComprobante{});

    TAComprobantes llena;
    for (int i = 1; i <= CMaxComprobantes; ++i)
        llena[i].Comprobante.IdComprobante = i;
    // A copy by value of the full list, to show afterwards that no entry was overwritten.
    const TAComprobantes copia = llena;
    // With no free entry the voucher is dropped without an error or a result, so a caller that
    // must not lose it has to check for room itself.
    AgregarItem2ArrayRComprobantes(llena, nuevo);
    EXPECT_EQ(llena, copia);
}
