// The cheque windows' work on the demo company: the delete guard, the
// deposit-date change with an own cheque's bank line (both or neither), the
// free numbers of a chequebook less the caller's exclusions, the portfolio
// list, and the cheque and card entries of the composition, saved through
// the save sequence.
//
// Demo: cheques 1 and 2 (internal 117, 118) of Corralón El Progreso in
// portfolio, cheque 3 (119) handed on, cheque 4 (120) the own cheque of
// chequebook 1 at Banco Regional del Centro (22), cheque 5 (116) rejected;
// chequebook 12 holds the numbers 30470001 to 30470003.
#include "PruebaCobrosPagos.h"

#include "core/data/DataModule.h"
#include "core/seam/DbError.h"
#include "core/seam/ErrorAlUsuario.h"
#include "core/text/Fechas.h"
#include "entities/Empresas.h"
#include "support/QStringPrint.h"
#include "support/TestDb.h"
#include "treasury/ChequeNuevo.h"
#include "treasury/Cheques.h"
#include "treasury/ChequesABM.h"
#include "treasury/ChequesMuestra.h"
#include "treasury/CuentaCorriente.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

using namespace trv;
using namespace trv::test;

namespace {

// Runs the cheque functions against the demo company's tables and reads the rows back by SQL, so
// what is checked is the stored state and not just the return value. Responde stands in for the
// user's answer, Rechazo turns a refusal into text that can be compared, and Texto reads one
// value. Steps inside a test build on each other: a cheque moved or added by one step is the
// starting point of the next, so they cannot be reordered freely. The last test goes through the
// save sequence, from a collected cheque to the payment that hands it over.
class ChequesVentanas : public PruebaCobrosPagos {
protected:
    ChequesVentanas() : PruebaCobrosPagos(QStringLiteral("chqvent")) {}

    // Sets only Confirmar, with a fixed answer. The lambda keeps the raw pointer, so the list must
    // outlive the returned object; with null the questions go unrecorded.
    static TPreguntasPantalla Responde(bool si, QStringList* preguntas = nullptr)
    {
        TPreguntasPantalla p;
        p.Confirmar = [si, preguntas](const QString& q) {
            if (preguntas)
                *preguntas << q;
            return si;
        };
        return p;
    }
    static QString Texto(const QString& sql) { return Valor(sql).toString(); }
    // The refusal a step raises to the user, empty when none.
    template <typename F>
    static QString Rechazo(F&& f)
    {
        // Only ErrorAlUsuario is caught; an unrelated exception escapes and fails the test. The
        // callable's own result is dropped, so an empty text means "not refused", not "returned
        // true".
        try {
            f();
        } catch (const ErrorAlUsuario& e) {
            return e.text();
        }
        return QString();
    }
    // The bank's current-account line of the own cheque 4.
    static void LineaBancoDelCheque4()
    {
        // Id_SubComprobante holds the cheque's id, 4, which is how the tests join the line to its
        // cheque. Its date equals the cheque's deposit date in the demo, so both start at
        // 2026-12-25 and a change to either one shows.
        Exec(QStringLiteral(
            "INSERT INTO CCEmpre (Id_Entidad, Id_Sucursal, Id_PtoVta, Id_Comprobante, Id_SubComprobante, "
            "TipoComprobante, NroPtoVta, NroComprobante, Fecha, Id_Empresa, CodigoEmpresa, NombreEmpresa, Divisa, "
            "Cotizacion, Concepto, Importe, Estado, Id_Usuario) VALUES (1, 1, 2, 61, 4, 96, '0002', '120', "
            "'2026-12-25', 22, '930', 'BANCO REGIONAL DEL CENTRO S.A.', 'P', 1, "
            "'Chq-30450101 a BULONERA CORDOBESA S.R.L.', -158730, 20, 1)"));
    }
};

TEST_F(ChequesVentanas, EliminarSoloSinComprobantes)
{
    // The voucher id is written before GetRCheque fills the record, so the record passed to the
    // delete already carries it.
    Exec(QStringLiteral("UPDATE Cheques SET Id_Comprobante_Ingreso = 51 WHERE Id_Cheque = 1"));
    TRCheque ch;
    ASSERT_TRUE(GetRCheque(1, ch));
    // The answer is Yes, yet the delete is refused: the voucher guard does not depend on the user.
    // The text names the internal number 117, not the id 1.
    EXPECT_EQ(Rechazo([&] { EliminarChequeABM(ch, Responde(true)); }),
              QStringLiteral("El Cheque : 117, se encuentra afectado por otro/s comprobante/s, \n"
                             "              anule/elimine estos, e intentelo nuevamente."));
    EXPECT_EQ(Texto(QStringLiteral("SELECT Estado FROM Cheques WHERE Id_Cheque = 1")), QStringLiteral("20"));

    // Cheque 2 came with no voucher id: the answer decides.
    ASSERT_TRUE(GetRCheque(2, ch));
    QStringList preguntas;
    EXPECT_FALSE(EliminarChequeABM(ch, Responde(false, &preguntas)));
    EXPECT_EQ(preguntas, QStringList{QStringLiteral("Borrar Cheque?")});
    EXPECT_EQ(Texto(QStringLiteral("SELECT Estado FROM Cheques WHERE Id_Cheque = 2")), QStringLiteral("20"));
    // The same record is used again after the No. The delete keeps the row and moves Estado from
    // 20 to 22, so the row can still be read afterwards.
    EXPECT_TRUE(EliminarChequeABM(ch, Responde(true)));
    EXPECT_EQ(Texto(QStringLiteral("SELECT Estado FROM Cheques WHERE Id_Cheque = 2")), QStringLiteral("22"));
}

TEST_F(ChequesVentanas, CambioDeFechaDeDeposito)
{
    LineaBancoDelCheque4();
    // Plays the date dialog: it ignores the date it is offered and gives 8 January 2027. An empty
    // optional means the dialog was cancelled.
    const auto nueva = [](TDateTime) -> std::optional<TDateTime> { return EncodeDate(2027, 1, 8); };
    // Both dates come back in one text, so a single comparison shows whether they moved together.
    // The join needs the bank line: without it no row comes back.
    const auto fechas = [] {
        return Texto(QStringLiteral("SELECT CONCAT(C.FechaDeposito, '|', L.Fecha) FROM Cheques AS C, CCEmpre AS L "
                                    "WHERE C.Id_Cheque = 4 AND L.Id_SubComprobante = 4"));
    };

    // Handed on and not own: refused.
    EXPECT_EQ(Rechazo([&] { CambiarFechaDepositoCheque(3, Responde(true), nueva); }),
              QStringLiteral("Imposible cambiar Fecha Depósito a un Cheque que ya no está en cartera."));

    // The date dialog cancelled: nothing.
    EXPECT_FALSE(CambiarFechaDepositoCheque(4, Responde(true), [](TDateTime) { return std::optional<TDateTime>(); }));
    EXPECT_EQ(fechas(), QStringLiteral("2026-12-25|2026-12-25"));

    // The bank line cannot be written: neither moves.
    AdminSql(schema, QStringLiteral("CREATE TRIGGER falla_ccempre BEFORE UPDATE ON CCEmpre FOR EACH ROW "
                                    "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'falla forzada'"));
    // The trigger makes the bank line's update fail, and the error must reach the caller. Had the
    // cheque's update survived, the next check would read 2027-01-08|2026-12-25.
    EXPECT_THROW(CambiarFechaDepositoCheque(4, Responde(true), nueva), DbError);
    EXPECT_EQ(fechas(), QStringLiteral("2026-12-25|2026-12-25"));
    // Has to go before the steps below, because the Yes answer updates CCEmpre.
    AdminSql(schema, QStringLiteral("DROP TRIGGER falla_ccempre"));

    // No: the cheque only; Yes: both.
    QStringList preguntas;
    // No does not cancel: the call still returns true and moves the cheque, leaving the bank line
    // at 25 December.
    EXPECT_TRUE(CambiarFechaDepositoCheque(4, Responde(false, &preguntas), nueva));
    EXPECT_EQ(fechas(), QStringLiteral("2027-01-08|2026-12-25"));
    ASSERT_EQ(preguntas.size(), 1);
    EXPECT_TRUE(preguntas[0].startsWith(QStringLiteral("Importante operación con cheque propio : \nAl cambiar")));
    // Starts from dates that already differ. The bank line takes the new date itself and is not
    // shifted by the same number of days: the cheque moves 12 days, from 8 to 20 January, and 25
    // December plus 12 would give 6 January.
    EXPECT_TRUE(CambiarFechaDepositoCheque(
        4, Responde(true), [](TDateTime) -> std::optional<TDateTime> { return EncodeDate(2027, 1, 20); }));
    EXPECT_EQ(fechas(), QStringLiteral("2027-01-20|2027-01-20"));

    // Yes without a bank line: refused, the cheque as it was.
    Exec(QStringLiteral("DELETE FROM CCEmpre WHERE Id_SubComprobante = 4"));
    EXPECT_EQ(Rechazo([&] { CambiarFechaDepositoCheque(4, Responde(true), nueva); }),
              QStringLiteral("Imposible completar la operación."));
    // Read from Cheques alone, since the joined query finds nothing once the bank line is deleted.
    EXPECT_EQ(Texto(QStringLiteral("SELECT FechaDeposito FROM Cheques WHERE Id_Cheque = 4")),
              QStringLiteral("2027-01-20"));
}

TEST_F(ChequesVentanas, NumerosLibresConExclusiones)
{
    // Two books of the same numbers at the Banco Regional.
    Exec(QStringLiteral("INSERT INTO Chequeras (Id_Chequera, Id_Entidad, Id_Sucursal, Id_BancoPropio, CodigoBanco, "
                        "NroChequera, Divisa, CantidadChq, NroChqDesde, NroChqHasta, Estado, EsECheque) VALUES "
                        "(7, 1, 1, 22, '930', '0007', 'P', 3, 122, 124, 33, 0), "
                        "(8, 1, 1, 22, '930', '0008', 'P', 3, 122, 124, 33, 1)"));
    // Marks the numbers of an electronic book with "e" and keeps the order returned, so each case
    // checks the numbers, their order and the kind of book.
    const auto nros = [](qint32 chequera, const char* ids, const char* numeros) {
        QStringList l;
        for (const TNumeroLibreCheque& n :
             NumerosLibresChequera(chequera, QString::fromLatin1(ids), QString::fromLatin1(numeros)))
            l << n.NroCheque + (n.EsElectronico ? QStringLiteral("e") : QString());
        return l.join(QLatin1Char(','));
    };
    struct Caso {
        qint32 chequera;
        const char* ids;
        const char* numeros;
        const char* libres;
    };
    // A number is left out only if its book is listed too: book 8 keeps 123 when the exclusion
    // names book 7. A book listed without numbers excludes nothing. The two malformed lists give
    // no numbers at all, not the unfiltered book.
    const Caso casos[] = {
        {7, "", "", "122,123,124"},
        {7, "7", "123", "122,124"},
        {8, "7", "123", "122e,123e,124e"},
        {7, "7,8", "122,124", "123"},
        {7, "7", "", "122,123,124"},
        {7, "7) OR (1=1", "123", ""},
        {7, "7", "123'", ""},
        {12, "", "", "30470001,30470002,30470003"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(::testing::Message() << c.chequera << " [" << c.ids << "] [" << c.numeros << "]");
        EXPECT_EQ(nros(c.chequera, c.ids, c.numeros), QString::fromLatin1(c.libres));
    }
    // The number cheque 4 took is not free.
    const QString libres1 = nros(1, "", "");
    // Split first, so the number is compared whole and not as part of a longer text.
    EXPECT_FALSE(libres1.split(QLatin1Char(',')).contains(QStringLiteral("30450101")));
    EXPECT_TRUE(libres1.startsWith(QStringLiteral("30450102,")));

    // The expected order follows the chequebook number, 0007, 0008, 0457, 0459; by id, book 1
    // would come first.
    QList<QPair<qint32, QString>> libros = ChequerasDeBanco(22);
    QStringList l;
    for (const auto& p : libros)
        l << QStringLiteral("%1:%2").arg(p.first).arg(p.second);
    EXPECT_EQ(l, (QStringList{QStringLiteral("7:0007"), QStringLiteral("8:0008"), QStringLiteral("1:0457"),
                              QStringLiteral("12:0459")}));
}

TEST_F(ChequesVentanas, ListaDeCartera)
{
    const TConsultaChequesMuestra c = ConsultaChequesMuestra(true, false, false, false, false, TREmpresa(), 0, 0);
    EXPECT_EQ(c.Titulo, QStringLiteral("Cheques en Cartera"));
    QStringList ids;
    for (const TFilaChequeMuestra& f : LeerChequesMuestra(c.Sql))
        ids << QString::number(f.IdCheque);
    EXPECT_EQ(ids, (QStringList{QStringLiteral("1"), QStringLiteral("2")}));

    TREmpresa corralon = Empresa(kCliente);
    // The company has two cheques in portfolio but one row is expected, so the period has to
    // narrow the list as well. The title shows the same two limits.
    const TConsultaChequesMuestra porEmpresa = ConsultaChequesMuestra(
        false, true, false, true, false, corralon, EncodeDate(2026, 11, 1), EncodeDate(2026, 11, 10));
    EXPECT_EQ(porEmpresa.Titulo, QStringLiteral("Cheques de la Empresa ") + GetCodNom(corralon) +
                                     QStringLiteral(" Recibidos del 01/11/2026 al 10/11/2026"));
    const QList<TFilaChequeMuestra> filas = LeerChequesMuestra(porEmpresa.Sql);
    // Stops the test here if the count is wrong, because the lines below index the first row.
    ASSERT_EQ(filas.size(), 1);
    EXPECT_EQ(filas[0].NroInterno, QStringLiteral("117"));
    EXPECT_EQ(filas[0].EnCarteraSTR, QStringLiteral("Sí"));

    // The picker leaves out what the caller already holds.
    ids.clear();
    // Of cheques 1 and 2 only the second is left; the 0 in the list matches neither and must not
    // disturb the exclusion.
    for (const TFilaChequeMuestra& f : LeerChequesMuestra(ConsultaChequesEnCarteraMultiSel({0, 1}).Sql))
        ids << QString::number(f.IdCheque);
    EXPECT_EQ(ids, QStringList{QStringLiteral("2")});

    TREmpresa coop = Empresa(5);
    const TConsultaChequesMuestra rech = ConsultaChequesRechazados(true, coop, {});
    EXPECT_EQ(rech.Titulo, QStringLiteral("Cheques recibidos de COOPERATIVA DE VIVIENDA LOS ALGARROBOS LTDA"));
    const QList<TFilaChequeMuestra> r = LeerChequesMuestra(rech.Sql);
    ASSERT_EQ(r.size(), 1);
    EXPECT_EQ(r[0].Estado, 44);
}

// The payment's cheque tab: the internal number with its three refusals,
// the own cheque twice, the exclusions handed to the own-cheque dialog and
// the portfolio picker's ids.
TEST_F(ChequesVentanas, ChequesDeUnPago)
{
    TConformacionCobrosPagos W;
    Abrir(W, TOperCobranza::TOCPago, TOrigenImputacion::TOIMenu, {}, kProveedor, 500000);
    struct Caso {
        const char* nro;
        const char* rechazo;
    };
    // The cases share one composition and run in order: the first "117" is accepted, which is why
    // the second is refused as repeated. An empty number is refused like an unknown one.
    const Caso casos[] = {
        {"abc", "El Nro.Interno no existe"},
        {"999", "El Nro.Interno no existe"},
        {"", "El Nro.Interno no existe"},
        {"119", "El Cheque no se encuentra en Cartera"},
        {"117", ""},
        {"117", "El Cheque ya se encuentra en la lista"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nro);
        EXPECT_EQ(Rechazo([&] { W.AgregarChequeXNroInterno(QString::fromLatin1(c.nro)); }),
                  QString::fromUtf8(c.rechazo));
    }
    // Six attempts, one cheque: the refused ones must leave neither count nor total changed.
    EXPECT_EQ(W.CantCheques, 1);
    EXPECT_DOUBLE_EQ(W.TotCheques, 185000);

    TRCheque propio;
    TREmpresa banco = Empresa(kBanco);
    // Typed with leading zeros, the number is expected back as 30470001, the form the chequebook's
    // free numbers use; otherwise the exclusion below would not match it.
    LlenarChequeNuevo(propio, banco, 12, NroChequeTipeado(QStringLiteral("0030470001")), EncodeDate(2027, 1, 5), 20000,
                      false);
    W.AgregarChequePropio(propio);
    EXPECT_EQ(Rechazo([&] { W.AgregarChequePropio(propio); }),
              QStringLiteral("Cheque 30470001 anteriormente incorporado."));
    QString chequeras, numeros;
    // Fills both texts in the form NumerosLibresChequera takes. The own cheque is not saved yet,
    // so these exclusions are what keep its number from being offered again.
    W.ExclusionesChequesPropios(chequeras, numeros);
    EXPECT_EQ(chequeras, QStringLiteral("12"));
    EXPECT_EQ(numeros, QStringLiteral("30470001"));
    QStringList libres;
    for (const TNumeroLibreCheque& n : NumerosLibresChequera(12, chequeras, numeros))
        libres << n.NroCheque;
    EXPECT_EQ(libres, (QStringList{QStringLiteral("30470002"), QStringLiteral("30470003")}));

    // The own cheque counts in CantCheques but is not listed here, where only the portfolio cheque
    // appears.
    EXPECT_EQ(W.IdsChequesEnConformacion(), QList<qint32>{1});
    // A malformed id list adds nothing: the count stays at 2, the portfolio cheque and the own
    // one.
    W.InsertChequePagoMultiIds(QStringLiteral("2) OR (1=1"));
    EXPECT_EQ(W.CantCheques, 2);
    W.InsertChequePagoMultiIds(QStringLiteral("2"));
    EXPECT_EQ(W.CantCheques, 3);
    // 185000 of cheque 1, 20000 of the own cheque and 96250.50 of cheque 2 make 301250.50.
    EXPECT_DOUBLE_EQ(W.TotCheques, 185000 + 20000 + 96250.5);
    const TGrillaConformacion g = W.GrillaCheques();
    EXPECT_EQ(g.Columnas,
              (QStringList{QStringLiteral("F.Deposito"), QStringLiteral("Int."), QStringLiteral("Número"),
                           QStringLiteral("Cod.Banco"), QStringLiteral("Clase"), QStringLiteral("Importe")}));
}

// A collection with a received cheque (its front image from a file) and a
// debit coupon, saved; then a payment that hands that cheque over and writes
// an own cheque, whose deposit date is moved afterwards.
TEST_F(ChequesVentanas, CobroYPagoDeExtremoAExtremo)
{
    QTemporaryDir dir;
    const QString archivo = dir.filePath(QStringLiteral("frente.jpg"));
    QByteArray jpeg("\xFF\xD8\xFF\xE0", 4);
    // 7 and 256 share no factor, so the 3000 bytes run through every byte value, zero included. An
    // image cut at a zero or converted as text would not compare equal when read back.
    for (int i = 0; i < 3000; ++i)
        jpeg.append(char(i * 7 % 256));
    jpeg.append("\xFF\xD9", 2);
    {
        // The inner block closes the file, so its bytes are written out before it is opened for
        // reading.
        QFile f(archivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(jpeg);
    }

    SetSucursal(false, false, false);
    TConformacionCobrosPagos cobro;
    Abrir(cobro, TOperCobranza::TOCCobro, TOrigenImputacion::TOIMenu, {}, kCliente, 60000);
    TRChequeConformacion ch = ChequeDelCliente(45000);
    {
        QFile f(archivo);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        ch.ImagenFrente = f.readAll();
    }
    ASSERT_TRUE(cobro.AgregarCheque(ch));
    TRCuponTarjetaConformacion cupon;
    cupon.Fecha = EncodeDate(2026, 12, 10);
    cupon.Debito = true;
    cupon.IdTarjeta = 1;
    cupon.CodigoTarjeta = QStringLiteral("VISA");
    cupon.IdBancoEmisor = 4;
    cupon.CodigoBancoEmisor = QStringLiteral("020");
    cupon.NroTarjeta = QStringLiteral("4509950012341187");
    cupon.Importe = 15000;
    cupon.NroCupon = QStringLiteral("0044");
    EXPECT_EQ(Rechazo([&] {
                  // Works on a copy, so the coupon added below keeps its 15000.
                  TRCuponTarjetaConformacion cero = cupon;
                  cero.Importe = 0;
                  cobro.AgregarCupon(cero);
              }),
              QStringLiteral("Debe especificar el importe."));
    ASSERT_TRUE(cobro.AgregarCupon(cupon));
    EXPECT_EQ(Texto(QStringLiteral("SELECT Clase FROM CobroConfTarjetas")), QStringLiteral("1"));
    // 45000 of the cheque plus 15000 of the coupon cover the 60000 the collection was opened with.
    EXPECT_EQ(cobro.TotalPantalla, 60000);
    ASSERT_TRUE(Cobrar(cobro)) << mensajes.join(QStringLiteral(" / ")).toStdString();
    const qint32 idCobro1 = idCobro;

    // toInt gives 0 when no row is found, which the next line turns into a clear failure.
    const qint32 idCheque = Valor(QStringLiteral("SELECT Id_Cheque FROM Cheques WHERE NroCheque = '47120990'")).toInt();
    ASSERT_NE(idCheque, 0);
    TRCheque recibido;
    ASSERT_TRUE(GetRCheque(idCheque, recibido));
    EXPECT_TRUE(recibido.EnCartera);
    EXPECT_EQ(recibido.IdComprobanteIngreso, idCobro1);
    QByteArray leido;
    ASSERT_TRUE(GetChequeImagen(idCheque, GetChequeImagenFileNameServer(idCheque, true), leido));
    EXPECT_EQ(leido, jpeg);
    // One cash row per means of payment, each with its own amount; the ORDER BY keeps the
    // comparison stable.
    EXPECT_EQ(Filas(QStringLiteral("SELECT TipoMovCaja, Importe FROM Caja WHERE Id_Comprobante = %1 "
                                   "ORDER BY TipoMovCaja")
                        .arg(idCobro1)),
              (QStringList{QStringLiteral("4|45000"), QStringLiteral("15|15000")}));

    // The payment: that cheque by the portfolio picker, an own cheque by the
    // dialog.
    TConformacionCobrosPagos pago;
    Abrir(pago, TOperCobranza::TOCPago, TOrigenImputacion::TOIMenu, {}, kProveedor, 65000);
    // Adds the cheque the collection has just saved: its 45000 and the own cheque's 20000 make up
    // the 65000 of the payment.
    pago.InsertChequePagoMultiIds(QString::number(idCheque));
    TRCheque propio;
    LlenarChequeNuevo(propio, Empresa(kBanco), 12, QStringLiteral("30470002"), EncodeDate(2027, 1, 5), 20000, false);
    pago.AgregarChequePropio(propio);
    EXPECT_DOUBLE_EQ(pago.TotCheques, 65000);
    ASSERT_TRUE(Cobrar(pago)) << mensajes.join(QStringLiteral(" / ")).toStdString();

    // Reads the record again, since the earlier copy still shows the cheque in portfolio.
    ASSERT_TRUE(GetRCheque(idCheque, recibido));
    EXPECT_FALSE(recibido.EnCartera);
    EXPECT_EQ(recibido.IdEntregadoA, kProveedor);
    const qint32 idPropio = Valor(QStringLiteral("SELECT Id_Cheque FROM Cheques WHERE NroCheque = '30470002' "
                                                 "AND Id_Chequera = 12"))
                                .toInt();
    ASSERT_NE(idPropio, 0);
    TRCtaCte linea;
    // This bank line was written by saving the payment, not inserted by the test. It belongs to
    // the bank's account and carries the cheque's deposit date.
    ASSERT_TRUE(GetRCtaCteXIdSubComp(idPropio, linea));
    EXPECT_EQ(linea.IdEmpresa, kBanco);
    EXPECT_EQ(linea.Fecha, EncodeDate(2027, 1, 5));

    const auto fechas = [idPropio] {
        // arg replaces both %1 markers, so the cheque and its line are looked up by the same id.
        return Texto(QStringLiteral("SELECT CONCAT(C.FechaDeposito, '|', L.Fecha) FROM Cheques AS C, CCEmpre AS L "
                                    "WHERE C.Id_Cheque = %1 AND L.Id_SubComprobante = %1")
                         .arg(idPropio));
    };
    EXPECT_TRUE(CambiarFechaDepositoCheque(
        idPropio, Responde(true), [](TDateTime) -> std::optional<TDateTime> { return EncodeDate(2027, 1, 12); }));
    EXPECT_EQ(fechas(), QStringLiteral("2027-01-12|2027-01-12"));
    // The No comes after a Yes here: the cheque goes on to 19 January while the bank line stays at
    // the 12th.
    EXPECT_TRUE(CambiarFechaDepositoCheque(
        idPropio, Responde(false), [](TDateTime) -> std::optional<TDateTime> { return EncodeDate(2027, 1, 19); }));
    EXPECT_EQ(fechas(), QStringLiteral("2027-01-19|2027-01-12"));
}

} // namespace
