// The voucher inspector's commands on the demo month, each with scripted
// answers: the rows they write (states, balances, seller and commission,
// the VAT-book date), the choices they offer, what a refused permission
// leaves (nothing), and the services above the vouchers: called with the
// voucher when set, named as not available when not.
#include "core/data/DataModule.h"
#include "core/data/Divisas.h"
#include "core/text/Decimal.h"
#include "vouchers/ComprobantesConsultas.h"
#include "core/data/UsuarioActivo.h"
#include "core/data/Usuarios.h"
#include "core/messages/Mensajes.h"
#include "core/text/Fechas.h"
#include "entities/Empresas.h"
#include "support/ProveedoresPrueba.h"
#include "support/QStringPrint.h"
#include "support/TestDb.h"
#include "vouchers/ComandosInspector.h"
#include "vouchers/Comprobantes.h"
#include "vouchers/ComprobantesAnulacion.h"
#include "PruebaComprobantes.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

// The answers of a case name only those it gives.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

using namespace trv;
using namespace trv::test;

namespace {

// The commands run on vouchers of a test company, with lambdas in place of the dialogs. Comp reads
// a voucher into the form a command takes, Armar loads a Preguntas with the answers of a case, and
// the command's result, the questions it asked and the rows it left are then compared. Texto and
// Huella read the database through OtraSesion, apart from the command under test. Services outside
// the vouchers are replaced by doubles, and a test that sets none up expects the command to say it
// is not available. SetUp grants the permissions to user 1 only, which the refusal test relies on
// when it switches to user 3.
class ComandosInspector : public PruebaComprobantes {
protected:
    ComandosInspector() : PruebaComprobantes(QStringLiteral("cmdinsp"), true) {}
    void SetUp() override
    {
        // The base set-up goes first; the permission rows are then added on top of what it
        // prepared.
        PruebaComprobantes::SetUp();
        // The administrator may use every command.
        Exec(QStringLiteral("INSERT INTO UsuariosPermisos (Id_Usuario, Usuario, Id_Permiso, Valor, Estado) VALUES "
                            "(1, 'admin', 29, NULL, 20), (1, 'admin', 12, NULL, 20), (1, 'admin', 2, NULL, 20), "
                            "(1, 'admin', 4, NULL, 20), (1, 'admin', 3, NULL, 20)"));
        // Starts with nothing set for the other subsystems, so that annulment does not depend on
        // an earlier test.
        SetAnulacionOtrosSubsistemas({});
    }
    void TearDown() override { PruebaComprobantes::TearDown(); }
    // The value is returned as text, so a row joined with CONCAT_WS can be compared with a literal
    // such as "2|1000.5".
    QString Texto(const QString& sql) { return OtraSesion(schema).Valor(sql).toString(); }
    void Exec(const QString& sql) { OtraSesion(schema).Exec(sql); }

    // The voucher is read when this is called, so a command that must see an earlier change needs
    // a new call. An unknown id fails the test but returns an empty command instead of reading an
    // empty optional.
    TComprobanteComando Comp(qint32 id)
    {
        const std::optional<TComprobanteInspector> c = LeerComprobanteInspector(id);
        EXPECT_TRUE(c.has_value()) << id;
        return c ? ComprobanteComando(*c) : TComprobanteComando{};
    }
    // The columns a command may change, for every voucher.
    QString Huella()
    {
        // The rows are ordered by id because the digest depends on their order. CONCAT_WS skips
        // NULL, so the date and the seller are given a '-' when empty; otherwise a NULL would
        // vanish from the text and the remaining values would move up.
        return Texto(QStringLiteral(
            "SELECT MD5(GROUP_CONCAT(CONCAT_WS('|', Id_Comprobante, Estado, Saldo, IFNULL(FechaLibroIVA, '-'), "
            "IFNULL(Id_Vendedor, '-'), PorcComisionVendedor) ORDER BY Id_Comprobante)) FROM Comprobantes"));
    }
};

// Scripted answers of the questions of one command.
struct Respuestas {
    // The cases fill this struct by position, so the order of the fields matters: {true, 3.5, {},
    // {}, 19} is yes, an amount of 3.5, no date, no state and company 19.
    bool confirma = true;
    // Empty stands for a cancelled dialog. A plain number could not do that, since 0 is a real
    // answer: it is the balance that makes an invoice paid.
    std::optional<double> importe;
    std::optional<TDateTime> fecha;
    std::optional<quint8> estado;
    qint32 empresa = 0; // the seller or collector chosen; 0 cancels
};

// Armar stores lambdas that point back to this object, so it must stay where it is, neither copied
// nor moved, and outlive the commands that use it.
struct Preguntas {
    TPreguntasInspector p;
    QStringList preguntado; // every question, in order
    // What the state picker was last asked to offer.
    SetOfEstadoComprobante ofrecidos;
    // The value a dialog opened on; -1 as long as no dialog has reported one.
    double inicial = -1;
    // The seller or collector prompt and the company's balance.
    DobleEntidades entidades;
    DobleTesoreria tesoreria;
};

// The answers are copied into the lambdas, so a temporary can be passed, while the questions are
// recorded in q by reference. Calling it again on the same object replaces the answers but keeps
// the questions already recorded and the last starting value.
void Armar(Preguntas& q, const Respuestas& r)
{
    q.p.Confirmar = [&q, r](const QString& t) {
        q.preguntado << t;
        return r.confirma;
    };
    // Notices go into the same list as the questions, so their place among them is checked too.
    q.p.Avisar = [&q](const TMensajePantalla& m) { q.preguntado << m.Texto; };
    q.p.PedirImporte = [&q, r](const QString& t, double inicial, bool negativos) {
        q.preguntado << t;
        q.inicial = inicial;
        // The balance and the commission rate share this prompt, and both must open it with
        // negative amounts turned off.
        EXPECT_FALSE(negativos);
        return r.importe;
    };
    // The starting date lands in the same field as a starting amount, so only the latest dialog
    // can be checked.
    q.p.PedirFecha = [&q, r](const QString& t, TDateTime inicial) {
        q.preguntado << t;
        q.inicial = inicial;
        return r.fecha;
    };
    // No question text comes with the picker, so a fixed word marks its place in the list. The set
    // of voucher types it receives is not checked.
    q.p.ElegirEstado = [&q, r](const SetOfTipoComprobante&, const SetOfEstadoComprobante& e) {
        q.preguntado << QStringLiteral("estado");
        q.ofrecidos = e;
        return r.estado;
    };
    // With company 0 the condition stops before any lookup and returns false, which is a cancelled
    // prompt. Otherwise the record is loaded by its id, and a failed lookup also counts as
    // cancelled. The class letter is recorded, so a seller prompt reads "empresa V".
    q.entidades.ElegirEmpresaDeClase = [&q, r](char clase, TREmpresa& e) {
        q.preguntado << QStringLiteral("empresa ") + QChar::fromLatin1(clase);
        return r.empresa != 0 && GetREmpresa(EmpOrdXId, r.empresa, e);
    };
    // The same balance for any company, so the text of the warning can be worked out beforehand.
    q.tesoreria.SaldoCtaCteDeEmpresa = [](qint32) { return 1234.5; };
}

} // namespace

TEST_F(ComandosInspector, EachCommandWritesItsRowsFromTheAnswersGiven)
{
    using Cmd = std::function<TResultadoComando(const TComprobanteComando&, const TPreguntasInspector&)>;
    // These four wrappers give the commands one signature, so that a row of the table can name its
    // command.
    const Cmd saldo = [](const TComprobanteComando& c, const TPreguntasInspector& p) {
        return ComandoCambiarSaldo(c, p);
    };
    const Cmd estado = [](const TComprobanteComando& c, const TPreguntasInspector& p) {
        return ComandoCambiarEstado(c, p);
    };
    const Cmd vendedor = [](const TComprobanteComando& c, const TPreguntasInspector& p) {
        return ComandoCambiarVendedor(c, p);
    };
    const Cmd fecha = [](const TComprobanteComando& c, const TPreguntasInspector& p) {
        return ComandoFechaLibroIva(c, p);
    };
    // One text serves the five balance cases: the double answers 1234.5 for any company, and the
    // currency expected is that of company 2.
    const QString aviso = TextoAvisoCambiarSaldo(GetDivisaAbrev(GetDivisaDeEmpresa(2)) + QStringLiteral(" ") +
                                                 FormatFloat(QStringLiteral("#,##0.00"), 1234.5));
    struct Caso {
        const char* nombre;
        qint32 id;
        Cmd comando;
        Respuestas r;
        // The exact questions in the order asked. A case that stops early has a shorter list, and
        // a command that refuses at once has an empty one.
        QStringList preguntas;
        bool hecho;
        const char* sql; // what the voucher holds afterwards
        const char* esperado;
    };
    // The cases run in this order on the same rows, and some build on others. Voucher 21 is first
    // cancelled, still in 8, and then finished in 42; voucher 32 keeps 2026-11-06 when the dialog
    // is cancelled and only then gets its new date. Swapping such a pair breaks the first of them.
    // In the opening case an answer of 0 gives state 1, balance 0 and today as the payment date,
    // read back as "1|0|1".
    const std::vector<Caso> casos = {
        {"a balance of 0 makes the unpaid invoice paid",
         2,
         saldo,
         {true, 0.0},
         {aviso, "Cambie el Saldo"},
         true,
         "SELECT CONCAT_WS('|', Estado, Saldo, FechaPago = CURDATE()) FROM Comprobantes WHERE Id_Comprobante = 2",
         "1|0|1"},
        {"any other balance leaves it unpaid",
         7,
         saldo,
         {true, 1000.5},
         {aviso, "Cambie el Saldo"},
         true,
         "SELECT CONCAT_WS('|', Estado, Saldo) FROM Comprobantes WHERE Id_Comprobante = 7",
         "2|1000.5"},
        {"a balance on a paid invoice makes it unpaid",
         1,
         saldo,
         {true, 250.0},
         {aviso, "Cambie el Saldo"},
         true,
         "SELECT CONCAT_WS('|', Estado, Saldo) FROM Comprobantes WHERE Id_Comprobante = 1",
         "2|250"},
        {"No to the warning changes nothing",
         10,
         saldo,
         {false, 0.0},
         {aviso},
         false,
         "SELECT CONCAT_WS('|', Estado, Saldo) FROM Comprobantes WHERE Id_Comprobante = 10",
         "2|541420"},
        {"the balance dialog cancelled changes nothing",
         12,
         saldo,
         {true, std::nullopt},
         {aviso, "Cambie el Saldo"},
         false,
         "SELECT CONCAT_WS('|', Estado, Saldo) FROM Comprobantes WHERE Id_Comprobante = 12",
         "2|120480"},
        {"the state picker cancelled changes nothing",
         21,
         estado,
         {true, {}, {}, std::nullopt},
         {"estado"},
         false,
         "SELECT Estado FROM Comprobantes WHERE Id_Comprobante = 21",
         "8"},
        {"an order is finished in 42",
         21,
         estado,
         {true, {}, {}, quint8(42)},
         {"estado"},
         true,
         "SELECT Estado FROM Comprobantes WHERE Id_Comprobante = 21",
         "42"},
        {"a delivery note is finished in 7",
         20,
         estado,
         {true, {}, {}, quint8(7)},
         {"estado"},
         true,
         "SELECT Estado FROM Comprobantes WHERE Id_Comprobante = 20",
         "7"},
        {"a delivery note already in 42 is left alone",
         19,
         estado,
         {true, {}, {}, quint8(7)},
         {},
         false,
         "SELECT Estado FROM Comprobantes WHERE Id_Comprobante = 19",
         "42"},
        {"a new seller and rate",
         2,
         vendedor,
         {true, 3.5, {}, {}, 19},
         {kAvisoCambiarVendedor, "empresa V", kConfirmaCambiarComision, "Nueva Comisión :"},
         true,
         "SELECT CONCAT_WS('|', Id_Vendedor, IFNULL(PorcComisionVendedor, '-')) FROM Comprobantes "
         "WHERE Id_Comprobante = 2",
         "19|3.5"},
        {"No to the commission moves the seller alone",
         7,
         vendedor,
         {false, {}, {}, {}, 19},
         {kAvisoCambiarVendedor, "empresa V", kConfirmaCambiarComision},
         true,
         "SELECT CONCAT_WS('|', Id_Vendedor, IFNULL(PorcComisionVendedor, '-')) FROM Comprobantes "
         "WHERE Id_Comprobante = 7",
         "19|-"},
        {"the seller prompt cancelled changes nothing",
         10,
         vendedor,
         {true, 3.5, {}, {}, 0},
         {kAvisoCambiarVendedor, "empresa V"},
         false,
         "SELECT CONCAT_WS('|', Id_Vendedor, IFNULL(PorcComisionVendedor, '-')) FROM Comprobantes "
         "WHERE Id_Comprobante = 10",
         "18|-"},
        {"the date dialog cancelled",
         32,
         fecha,
         {true, {}, std::nullopt},
         {"Fecha Libro I.V.A."},
         false,
         "SELECT FechaLibroIVA FROM Comprobantes WHERE Id_Comprobante = 32",
         "2026-11-06"},
        {"the VAT-book date",
         32,
         fecha,
         {true, {}, EncodeDate(2026, 12, 1)},
         {"Fecha Libro I.V.A."},
         true,
         "SELECT FechaLibroIVA FROM Comprobantes WHERE Id_Comprobante = 32",
         "2026-12-01"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Read before the command only to be printed if the comparison fails.
        const QString antes = Texto(QString::fromUtf8(c.sql));
        // A new object for each case, so that the list of questions starts empty.
        Preguntas q;
        Armar(q, c.r);
        const TComprobanteComando comp = Comp(c.id);
        const TResultadoComando r = c.comando(comp, q.p);
        EXPECT_EQ(r.Hecho, c.hecho);
        // None of these commands ends the voucher's window, not even when it wrote something.
        EXPECT_FALSE(r.Cerrar);
        EXPECT_EQ(q.preguntado, c.preguntas);
        // Neither a completed nor a cancelled command leaves a message in its result; a
        // cancellation shows only as Hecho being false.
        EXPECT_EQ(r.TextosMensajes(), QStringList());
        EXPECT_EQ(Texto(QString::fromUtf8(c.sql)), QString::fromUtf8(c.esperado)) << "before: " << antes.toStdString();
        EXPECT_EQ(seam.messages(), QStringList());
    }
    EXPECT_TRUE(seam.messages().isEmpty());
}

TEST_F(ComandosInspector, TheBalanceAndCommissionDialogsStartOnTheVoucher)
{
    // Gives the voucher a known rate, so the start of the commission dialog can be told from an
    // empty one.
    Exec(QStringLiteral("UPDATE Comprobantes SET PorcComisionVendedor = 2.5 WHERE Id_Comprobante = 2"));
    Preguntas q;
    // Yes to the warning and then a cancelled amount: the dialog opens and reports its starting
    // value, but nothing is written.
    Armar(q, {true, std::nullopt});
    ComandoCambiarSaldo(Comp(2), q.p);
    EXPECT_DOUBLE_EQ(q.inicial, 970300.0);
    // The rate the command writes is the rate it starts on.
    Armar(q, {true, std::nullopt, {}, {}, 19});
    // The seller is chosen and the commission question accepted, but the rate dialog is cancelled.
    ComandoCambiarVendedor(Comp(2), q.p);
    EXPECT_DOUBLE_EQ(q.inicial, 2.5);
    // Cancelling the rate drops the whole change, including the seller already picked. That
    // differs from answering No to the commission question, which still moves the seller.
    EXPECT_EQ(Texto(QStringLiteral("SELECT Id_Vendedor FROM Comprobantes WHERE Id_Comprobante = 2")), "18");
    // The warning names the company's current-account balance in its currency.
    EXPECT_EQ(q.preguntado.value(0),
              TextoAvisoCambiarSaldo(GetDivisaAbrev(GetDivisaDeEmpresa(2)) + QStringLiteral(" ") +
                                     FormatFloat(QStringLiteral("#,##0.00"), 1234.5)));
}

TEST_F(ComandosInspector, TheStatePickerOffersOnlyTheFinishingState)
{
    struct Caso {
        quint16 tipo;
        quint8 estado;
        QList<int> ofrecidos;
    };
    // The first member of each set stands for its kind, so the test does not fix a type number for
    // delivery notes or quotes.
    const int remito = Remitos.members().first();
    const int presupuesto = Presupuestos.members().first();
    // A delivery note in 8 may go to 7, while type 10 in 8 and a quote in 5 may go to 42. A
    // voucher already in its finishing state is offered nothing, and neither is type 10 in state 3
    // nor type 12 in state 2.
    const Caso casos[] = {{quint16(remito), 8, {7}},
                          {10, 8, {42}},
                          {quint16(presupuesto), 5, {42}},
                          {quint16(remito), 7, {}},
                          {10, 42, {}},
                          {10, 3, {}},
                          {12, 2, {}}};
    for (const Caso& c : casos)
        EXPECT_EQ(EstadosCambiarEstado(c.tipo, c.estado).members(), c.ofrecidos) << c.tipo << "/" << int(c.estado);
}

TEST_F(ComandosInspector, ARefusedPermissionWritesNothing)
{
    SetUsuarioActivoById(3); // without the commands' permissions
    // Taken before any command runs, to be compared with the same digest at the end.
    const QString antes = Huella();
    Preguntas q;
    // Every question has a usable answer, so if nothing is written it is the permission that
    // stopped the command and not a cancelled dialog.
    Armar(q, {true, 0.0, EncodeDate(2026, 12, 1), quint8(42), 19});
    // The vouchers are read inside the lambdas, when each command runs. Annulling and deleting are
    // both here because one command does both, told apart by the state passed: 3 or 22.
    const std::function<TResultadoComando()> comandos[] = {
        [&] { return ComandoAnularEliminar(Comp(14), 3, q.p); },
        [&] { return ComandoAnularEliminar(Comp(17), 22, q.p); },
        [&] { return ComandoCambiarEstado(Comp(21), q.p); },
        [&] { return ComandoCambiarSaldo(Comp(2), q.p); },
        [&] { return ComandoCambiarVendedor(Comp(2), q.p); },
    };
    for (const auto& comando : comandos) {
        // Cleared for each command, so that the count below is of its own messages and not of
        // those before it.
        seam.clear();
        const TResultadoComando r = comando();
        EXPECT_FALSE(r.Hecho);
        EXPECT_FALSE(r.Cerrar);
        EXPECT_EQ(seam.messages().size(), 1); // the permission's refusal
    }
    // The refusal has to come before the first question: a user without the permission is asked
    // nothing.
    EXPECT_TRUE(q.preguntado.isEmpty()) << q.preguntado.join(QLatin1Char('/')).toStdString();
    EXPECT_EQ(Huella(), antes);
}

TEST_F(ComandosInspector, AnnulAndDeleteRunTheCascadeAndCloseTheOnlyVoucher)
{
    Preguntas q;
    Armar(q, {true});
    TComprobanteComando c = Comp(14);
    // The last state wanted is passed in: 3 annuls the voucher and 22 deletes it.
    TResultadoComando r = ComandoAnularEliminar(c, 3, q.p);
    EXPECT_TRUE(r.Hecho) << r.TextosMensajes().join(QLatin1Char('\n')).toStdString();
    // With no other voucher in the index there is nothing left to show, so the command asks for
    // the window to close.
    EXPECT_TRUE(r.Cerrar);
    EXPECT_EQ(Texto(QStringLiteral("SELECT Estado FROM Comprobantes WHERE Id_Comprobante = 14")), "3");
    // Counts the voucher's VAT rows that are in neither state. Zero means that the annulment went
    // beyond the header and reached them.
    EXPECT_EQ(Texto(QStringLiteral("SELECT COUNT(*) FROM ComprobantesTasasIva WHERE Id_Comprobante = 14 AND "
                                   "Estado NOT IN (3, 22)")),
              "0");

    // Deleting a voucher of an index with more rows refreshes instead.
    c = Comp(17);
    // Set by hand to stand for an index with more rows; it changes only whether the window closes,
    // not what is written.
    c.SoloUnComprobante = false;
    r = ComandoAnularEliminar(c, 22, q.p);
    EXPECT_TRUE(r.Hecho);
    EXPECT_FALSE(r.Cerrar);
    EXPECT_EQ(Texto(QStringLiteral("SELECT Estado FROM Comprobantes WHERE Id_Comprobante = 17")), "22");

    // No to the question: nothing written, the window stays.
    Armar(q, {false});
    // The voucher is still in state 1 afterwards, so the question comes before the first write.
    r = ComandoAnularEliminar(Comp(15), 3, q.p);
    EXPECT_FALSE(r.Hecho);
    EXPECT_FALSE(r.Cerrar);
    EXPECT_EQ(Texto(QStringLiteral("SELECT Estado FROM Comprobantes WHERE Id_Comprobante = 15")), "1");
}

TEST_F(ComandosInspector, AnUnsetServiceNamesItsCommand)
{
    const QList<TAplicacionInspector> afectados = LeerComprobanteInspector(51)->Afectados;
    // An empty list would make the report command return without a message, and its case below
    // would then fail for the wrong reason, so the test stops here.
    ASSERT_FALSE(afectados.isEmpty());
    struct Caso {
        const char* caption;
        std::function<TResultadoComando()> comando;
    };
    // No question is set, so the commands that take this must answer that the service is missing
    // before they ask anything.
    const TPreguntasInspector p;
    // Editar appears twice because it leads to two services: voucher 32 goes to the VAT-book form
    // and delivery note 20 to the editor. The balance and seller commands are included because
    // they too depend on a service, one for the balance named in the warning and the other for the
    // company prompt.
    const Caso casos[] = {
        {"Imprimir [F7]", [&] { return ComandoReimprimir(Comp(14)); }},
        // Point of sale 3 is of class 2, the fiscal printer's.
        {"Imprimir [F7]", [&] { return ComandoReimprimir(Comp(2)); }},
        {"Imprimir Resumen", [&] { return ComandoImprimirResumen(Comp(2)); }},
        {"Enviar por EMail", [&] { return ComandoEnviarPorEMail(Comp(2)); }},
        {"Editar", [&] { return ComandoEditar(Comp(32)); }},
        {"Editar", [&] { return ComandoEditar(Comp(20)); }},
        {"Expedición", [&] { return ComandoExpedicion(Comp(2)); }},
        {"Generar Asiento Contable", [&] { return ComandoGenerarAsiento(Comp(2)); }},
        {"Pagar Comision para Yelmo", [&] { return ComandoPagarComision(Comp(2)); }},
        {"Exportar al PAMI", [&] { return ComandoExportarPami(Comp(2), p); }},
        {"Imprimir Etiquetas", [&] { return ComandoImprimirEtiquetas(Comp(32)); }},
        {"Informe - Comprobantes Afectados", [&] { return ComandoInformeAfectados(Comp(51), afectados); }},
        {"Artículos", [&] { return ComandoVerArticulo(1); }},
        {"Cheques", [&] { return ComandoVerCheque(1); }},
        {"Cambiar Saldo", [&] { return ComandoCambiarSaldo(Comp(2), p); }},
        {"Cambiar Vendedor", [&] { return ComandoCambiarVendedor(Comp(2), p); }},
    };
    const QString antes = Huella();
    for (const Caso& c : casos) {
        const TResultadoComando r = c.comando();
        EXPECT_FALSE(r.Hecho) << c.caption;
        // One message and no more, carrying the caption of the command the user chose.
        EXPECT_EQ(r.TextosMensajes(), QStringList{TextoComandoNoDisponible(QString::fromUtf8(c.caption))});
    }
    EXPECT_EQ(Huella(), antes);
}

TEST_F(ComandosInspector, SetServicesGetTheVoucherOnScreen)
{
    // The doubles append to this one list, so the comparison at the end covers which voucher each
    // service got and the order of the calls. It is declared before them and so outlives the
    // lambdas that refer to it.
    QStringList llamadas;
    DobleImpresion impresion;
    DobleFacturacion facturacion;
    DobleImpuestos impuestos;
    DobleComprobantes comprobantes;
    DobleTesoreria tesoreria;
    impresion.Reimprimir = [&](const TRComprobante& c, quint8 prov) {
        llamadas << QStringLiteral("imprimir %1 %2").arg(c.IdComprobante).arg(prov);
    };
    facturacion.EditarComprobante = [&](qint32 id) { llamadas << QStringLiteral("editor %1").arg(id); };
    impuestos.FormLibroIva = [&](qint32 id) { llamadas << QStringLiteral("libro iva %1").arg(id); };
    // The title and the id list are joined with a space, giving a line that ends in "(1)" for
    // voucher 51.
    comprobantes.InformeComprobantes = [&](const QString& t, const QString& ids) {
        llamadas << t + QLatin1Char(' ') + ids;
    };
    tesoreria.PagarComision = [&](qint32 id) { llamadas << QStringLiteral("comision %1").arg(id); };
    impresion.EnviarComprobanteXMail = [&](const TRComprobante& c) {
        llamadas << QStringLiteral("mail %1").arg(c.IdComprobante);
    };
    // This service answers with a result of its own instead of a log line, which shows whether its
    // message reaches the caller.
    impuestos.ExportarPami = [&](qint64 id, const TPreguntasPantalla&) {
        TResultadoPantalla r;
        r.Info(QStringLiteral("pami %1").arg(id));
        return r;
    };

    // Point of sale 2 prints on forms.
    EXPECT_TRUE(ComandoReimprimir(Comp(14)).TextosMensajes().isEmpty());
    // An annulled voucher is not printed again nor mailed.
    ComandoReimprimir(Comp(16));
    ComandoEnviarPorEMail(Comp(16));
    ComandoEnviarPorEMail(Comp(2));
    // The certificate of gross-income withholdings takes its province's form.
    ComandoReimprimir(Comp(63));
    // A delivery note still to deliver opens in the editor; any voucher of
    // another kind in the VAT-book form.
    EXPECT_TRUE(ComandoEditar(Comp(20)).Hecho);
    EXPECT_TRUE(ComandoEditar(Comp(32)).Hecho);
    // Delivery note 19 is already in 42, so it is refused with a message and neither editing
    // service is called.
    const TResultadoComando imposible = ComandoEditar(Comp(19));
    EXPECT_FALSE(imposible.Hecho);
    EXPECT_EQ(imposible.TextosMensajes(), QStringList{kImposibleEditar});
    ComandoInformeAfectados(Comp(51), LeerComprobanteInspector(51)->Afectados);
    // With no affected vouchers there is no message and no call either: only voucher 51's report
    // appears in the list below.
    EXPECT_TRUE(ComandoInformeAfectados(Comp(2), {}).TextosMensajes().isEmpty());
    ComandoPagarComision(Comp(2));
    EXPECT_EQ(ComandoExportarPami(Comp(1), TPreguntasPantalla()).TextosMensajes(), QStringList{"pami 1"});

    // The province expected is that of the voucher's first other-tax row that is not deleted. A
    // NULL comes back as empty text and is then expected as 0.
    const QString provincia =
        Texto(QStringLiteral("SELECT Id_Provincia FROM ComprobantesFacturasOtrosTributos WHERE Id_Comprobante = 63 AND "
                             "Estado <> 22 ORDER BY Id_OtroTributo LIMIT 1"));
    // Seven calls, in order. Annulled voucher 16 is missing although printing and mailing were
    // both tried on it, and the refused edit of 19 left no trace.
    EXPECT_EQ(llamadas,
              (QStringList{"imprimir 14 0", "mail 2",
                           QStringLiteral("imprimir 63 ") + (provincia.isEmpty() ? "0" : provincia), "editor 20",
                           "libro iva 32",
                           QStringLiteral("Comprobantes asociados a ") + GetNombreAbrevYNroComprobante(51) + " (1)",
                           "comision 2"}));
}

TEST_F(ComandosInspector, ReprintPaymentRowsAndMailFollowTheirRules)
{
    struct Reimp {
        quint16 tipo;
        quint8 estado;
        quint8 clase;
        TReimpresion esperado;
    };
    const int imprimible = 12;
    // The loop below skips types that cannot be printed, so without this check the cases of type
    // 12 could pass without having been compared.
    ASSERT_TRUE(ComprobantesImprimibles.contains(imprimible));
    // For type 12 on a class 1 point of sale, state 2 prints the form, while 3 and 22 print
    // nothing. On class 2 the result is a fiscal copy instead, and type 80 has a copy of its own
    // there.
    const Reimp reimp[] = {
        {12, 2, 1, TReimpresion::Formulario},
        {12, 3, 1, TReimpresion::Nada},
        {12, 22, 1, TReimpresion::Nada},
        {12, 1, 2, TReimpresion::CopiaFiscal},
        {80, 1, 2, TReimpresion::CopiaFiscalCierreZ},
    };
    for (const Reimp& c : reimp) {
        if (ComprobantesImprimibles.contains(c.tipo)) {
            EXPECT_EQ(DecidirReimpresion(c.tipo, c.estado, c.clase), c.esperado) << c.tipo << "/" << int(c.estado);
        }
    }
    if (ComprobantesImprimibles.contains(11)) {
        EXPECT_EQ(DecidirReimpresion(11, 20, 1), TReimpresion::Inventario);
    }
    // The expectation follows the set of printable types, so the line holds whether or not 26 is
    // among them.
    EXPECT_EQ(DecidirReimpresion(26, 2, 1),
              ComprobantesImprimibles.contains(26) ? TReimpresion::Formulario : TReimpresion::Nada);
    // Mail accepts what the reprint accepts.
    for (quint16 tipo : {quint16(12), quint16(26), quint16(4)})
        for (quint8 estado : {quint8(1), quint8(2), quint8(3), quint8(22)})
            EXPECT_EQ(AceptaEnviarPorEMail(tipo, estado), DecidirReimpresion(tipo, estado, 1) != TReimpresion::Nada)
                << tipo << "/" << int(estado);

    struct Fila {
        quint8 mov;
        bool su;
        TAccionFormaPago esperado;
    };
    // Movements 4 and 5 open the cheque. For 3 and 6 the flag decides: with it they show a
    // message, without it they do nothing. 7, 8, 10 and 13 open the inspector, and 14 and 15 do
    // nothing even with the flag set.
    const Fila filas[] = {
        {4, false, TAccionFormaPago::Cheque},
        {5, true, TAccionFormaPago::Cheque},
        {6, true, TAccionFormaPago::MensajeCupon},
        {6, false, TAccionFormaPago::Nada},
        {3, true, TAccionFormaPago::MensajeSinDetalle},
        {9, true, TAccionFormaPago::MensajeSinDetalle},
        {3, false, TAccionFormaPago::Nada},
        {7, false, TAccionFormaPago::Inspector},
        {8, false, TAccionFormaPago::Inspector},
        {10, false, TAccionFormaPago::Inspector},
        {13, false, TAccionFormaPago::Inspector},
        {14, true, TAccionFormaPago::Nada},
        {15, true, TAccionFormaPago::Nada},
    };
    for (const Fila& f : filas)
        EXPECT_EQ(AccionFormaPago(f.mov, f.su), f.esperado) << int(f.mov) << "/" << f.su;
    // An empty list still gives the pair of parentheses, in the same form as the "(1)" of a single
    // id.
    EXPECT_EQ(IdsAfectadosIN({}), "()");
}
