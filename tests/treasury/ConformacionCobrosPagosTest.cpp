// A collection or payment being composed, on the real server: the concept
// and the proportional VAT of the settled vouchers, the withholdings the
// engine proposes, the remaining amount and when the operation may be
// finished (with and without current account, to the cent), cheque rows
// that look alike, the entries that fill the composition and the automatic
// entries.
#include "core/seam/AppError.h"
#include "PruebaCuentasCaja.h"

#include "core/data/DataModule.h"
#include "core/data/FallasInyectadas.h"
#include "core/data/RegistroEmpresa.h"
#include "core/text/Fechas.h"
#include "entities/Empresas.h"
#include "entities/TEmpresas.h"
#include "support/QStringPrint.h"
#include "support/TestDb.h"
#include "treasury/ConformacionCobrosPagos.h"
#include "treasury/TablasTemporalesConformacion.h"
#include "vouchers/Comprobantes.h"
#include "vouchers/ComprobantesEscritura.h"

#include <gtest/gtest.h>

#include <QSqlQuery>

using namespace trv;
using namespace trv::test;

namespace {

// The text of the refusal an entry raises; empty when it raised none.
template <class F>
QString Rechazo(F&& entrada)
{
    try {
        entrada();
    } catch (const AppError& e) {
        return e.text();
    }
    return QString();
}

constexpr qint32 kProveedor = 12; // HERRAMIENTAS ARGENTINAS S.A., current account in pesos
constexpr qint32 kCliente = 3;    // PEREYRA MARIA LAURA

// A purchase invoice "A" of the supplier: its VAT row at 21 % and one
// perception row.
TRComprobante FacturaCompra(const QString& nro, double neto, double percepcion)
{
    TRComprobante c = ComprobanteGuardado(26, neto * 1.21 + percepcion, kProveedor, 'P', 1, QStringLiteral("Compra"),
                                          EncodeDate(2026, 11, 20));
    c.NroComprobante = nro;
    EXPECT_TRUE(UpdateRegComprobante(c));
    Conexion().exec(QStringLiteral("INSERT INTO ComprobantesTasasIva (Id_Comprobante, Id_TasaIVA, PorcIVA, BaseImp, "
                                   "ImpNoGrabado, ImporteIVA) VALUES (%1, 5, 21, %2, 0, %3)")
                        .arg(c.IdComprobante)
                        .arg(neto, 0, 'f', 2)
                        .arg(neto * 0.21, 0, 'f', 2));
    Conexion().exec(
        QStringLiteral("INSERT INTO ComprobantesFacturasOtrosTributos (Id_Entidad, Id_Sucursal, Id_Comprobante, "
                       "Id_Empresa, Id_Tributo, Id_GrupoAFIP, Concepto, Importe) "
                       "VALUES (1, 1, %1, %2, 7, 2, 'Percepción IIBB', %3)")
            .arg(c.IdComprobante)
            .arg(kProveedor)
            .arg(percepcion, 0, 'f', 2));
    return c;
}

TRComprobanteImpago Impago(const TRComprobante& c, double imputado, double porc)
{
    TRComprobanteImpago i;
    i.C = c;
    i.ImporteAImputar = imputado;
    i.PorcAPagar = porc;
    i.SaldoRestante = c.Total - imputado;
    return i;
}

// The withholding engine's place: one income-tax row of 35.
class RetencionPropuesta : public TProponenteRetenciones {
public:
    bool Proponer(TConformacionCobrosPagos&) override
    {
        ++veces;
        Conexion().exec(QStringLiteral("INSERT INTO CobroConfRetGan (Fecha, Concepto, BaseImp, Porc, Importe) "
                                       "VALUES ('2026-12-01', 'Locaciones de obra', 1000, 3.5, 35)"));
        return resultado;
    }
    bool resultado = true;
    int veces = 0;
};

class Conformacion : public PruebaCuentasCaja {
protected:
    Conformacion() : PruebaCuentasCaja(QStringLiteral("conformacion")) {}

    static TREmpresa Empresa(qint32 id)
    {
        TREmpresa e;
        EXPECT_TRUE(GetREmpresa(EmpOrdXId, id, e));
        return e;
    }
};

TEST_F(Conformacion, PaymentOfTwoInvoicesGivesConceptVatAndProposedWithholdings)
{
    const TRComprobante a = FacturaCompra(QStringLiteral("00001234"), 1000, 50);
    const TRComprobante b = FacturaCompra(QStringLiteral("00001240"), 2000, 30);
    TAComprobantesImpagos imp;
    imp[1] = Impago(a, a.Total, 100);
    imp[2] = Impago(b, b.Total / 2, 50);
    const double imputado = a.Total + b.Total / 2; // 1260 + 1225

    RetencionPropuesta ret;
    struct Caso {
        double importe;
        const char* concepto;
    } casos[] = {
        {imputado, "FAC 00001234,FAC 00001240"},
        {3000, "FAC 00001234,FAC 00001240, Pago a Cuenta"},
    };
    for (const Caso& k : casos) {
        TConformacionCobrosPagos c;
        c.Retenciones = &ret;
        ASSERT_TRUE(c.Abrir(TOperCobranza::TOCPago, TOrigenImputacion::TOIMenu, imp, EncodeDate(2026, 12, 1),
                            Empresa(kProveedor), 0, k.importe));
        EXPECT_EQ(c.Concepto, QString::fromUtf8(k.concepto));
        EXPECT_EQ(c.IdsCompsIN, QStringLiteral("%1,%2").arg(a.IdComprobante).arg(b.IdComprobante));
        EXPECT_EQ(c.Titulo,
                  QStringLiteral("Conformación de Pago en Pesos a Empresa : ") + GetCodNom(Empresa(kProveedor)));
        // One VAT row: the whole of the first invoice and half the second.
        EXPECT_EQ(c.ACIVA[1].IdTasaIVA, 5);
        EXPECT_DOUBLE_EQ(c.ACIVA[1].BaseImp, 2000);
        EXPECT_DOUBLE_EQ(c.ACIVA[1].ImporteIVA, 420);
        EXPECT_EQ(c.ACIVA[2].IdTasaIVA, 0);
        EXPECT_DOUBLE_EQ(c.TotalOTFacturas, 65);
        EXPECT_DOUBLE_EQ(c.SaldoNoImputado, b.Total / 2);
        // The proposal is in the tables and counts in the composition.
        EXPECT_DOUBLE_EQ(c.TotRet, 35);
        EXPECT_EQ(c.CantRetenciones, 1);
        EXPECT_DOUBLE_EQ(c.Restan, k.importe - 35);
        EXPECT_FALSE(c.TerminarHabilitado);
    }
    EXPECT_EQ(ret.veces, 2);

    // A proposal that stops the payment stops the opening.
    ret.resultado = false;
    TConformacionCobrosPagos c;
    c.Retenciones = &ret;
    EXPECT_FALSE(c.Abrir(TOperCobranza::TOCPago, TOrigenImputacion::TOIMenu, imp, EncodeDate(2026, 12, 1),
                         Empresa(kProveedor), 0, imputado));
    // A collection proposes nothing.
    TConformacionCobrosPagos cobro;
    cobro.Retenciones = &ret;
    EXPECT_TRUE(cobro.Abrir(TOperCobranza::TOCCobro, TOrigenImputacion::TOIMenu, {}, EncodeDate(2026, 12, 1),
                            Empresa(kCliente), 0, 100));
    EXPECT_EQ(ret.veces, 3);
    EXPECT_DOUBLE_EQ(cobro.TotRet, 0);
}

TEST_F(Conformacion, ImputedVouchersAddUpToTheAmountToTheCent)
{
    // A large invoice and 86 of six cents, imputed whole: added in binary
    // their sum reads 1000000000005.16, a cent over the amount, and the
    // concept would call the rest a payment on account.
    TAComprobantesImpagos imp;
    for (int i = 1; i <= 87; ++i) {
        TRComprobanteImpago& f = imp[i];
        f.C.IdComprobante = 990000 + i; // no VAT nor other tax rows
        f.C.TipoComprobante = 1;
        f.C.IdEmpresa = kCliente;
        f.C.NroComprobante = QStringLiteral("%1").arg(i, 8, 10, QLatin1Char('0'));
        f.C.Total = f.ImporteAImputar = i == 1 ? 999999999999.99 : 0.06;
        f.PorcAPagar = 100;
        f.SaldoRestante = i == 1 ? 0.01 : 0.02;
    }
    TConformacionCobrosPagos c;
    ASSERT_TRUE(c.Abrir(TOperCobranza::TOCCobro, TOrigenImputacion::TOIMenu, imp, EncodeDate(2026, 12, 1),
                        Empresa(kCliente), 0, 1000000000005.15));
    EXPECT_TRUE(c.Concepto.endsWith(QStringLiteral(" 00000087"))) << c.Concepto.right(40).toStdString();
    EXPECT_FALSE(c.Concepto.contains(QStringLiteral("Pago a Cuenta")));
    EXPECT_EQ(c.SaldoNoImputado, 1.73); // 0.01 + 86 times 0.02
}

// The types' names in the concept and the general point of sale are read
// with the composition's first statement, and are those their own look-ups
// give (a type without a row gives an empty name).
TEST_F(Conformacion, TheConceptsNamesAndThePointOfSaleAreThoseOfTheirLookUps)
{
    const quint8 tipos[] = {12, 13, 18, 13, 250};
    TAComprobantesImpagos imp;
    for (int i = 1; i <= 5; ++i) {
        TRComprobanteImpago& f = imp[i];
        f.C.IdComprobante = 990000 + i; // no VAT nor other tax rows
        f.C.TipoComprobante = tipos[i - 1];
        f.C.IdEmpresa = kCliente;
        f.C.NroComprobante = QStringLiteral("%1").arg(i, 8, 10, QLatin1Char('0'));
        f.C.Total = f.ImporteAImputar = 100;
        f.PorcAPagar = 100;
    }
    RegistrarSentencias(true);
    TConformacionCobrosPagos c;
    const bool abierta = c.Abrir(TOperCobranza::TOCCobro, TOrigenImputacion::TOIMenu, imp, EncodeDate(2026, 12, 1),
                                 Empresa(kCliente), 0, 500);
    const QList<TSentenciaTrazada> enviadas = SentenciasTrazadas();
    QuitarFallasInyectadas();
    ASSERT_TRUE(abierta);
    QStringList esperado;
    for (int i = 1; i <= 5; ++i)
        esperado << GetNombreAbrevTipoComp(tipos[i - 1]) + QLatin1Char(' ') + imp[i].C.NroComprobante.str();
    EXPECT_EQ(c.Concepto, esperado.join(QLatin1Char(',')));
    EXPECT_TRUE(c.Concepto.startsWith(QStringLiteral("FA 00000001,FB 00000002,NCA 00000003,FB ")));
    EXPECT_EQ(c.IdPtoVtaGral, GetIdPtoVtaGral());
    EXPECT_NE(c.IdPtoVtaGral, 0);
    for (const TSentenciaTrazada& t : enviadas) {
        EXPECT_FALSE(t.sql.contains(QStringLiteral("MIN(Id_PtoVta)")) && !t.sql.contains(QStringLiteral("D.*")))
            << t.sql.toStdString();
        EXPECT_FALSE(t.sql.startsWith(QStringLiteral("SELECT GetNombreAbrevComprobante"))) << t.sql.toStdString();
    }
}

TEST_F(Conformacion, NothingImputedIsPaymentOnAccountWithOneVatRowAt21)
{
    for (TOperCobranza op : {TOperCobranza::TOCCobro, TOperCobranza::TOCPago}) {
        TConformacionCobrosPagos c;
        ASSERT_TRUE(c.Abrir(op, TOrigenImputacion::TOIMenu, {}, EncodeDate(2026, 12, 1), Empresa(kCliente), 0, 1000));
        EXPECT_EQ(c.Concepto, QStringLiteral("Pago a Cuenta"));
        EXPECT_EQ(c.ACIVA[1].IdTasaIVA, 5);
        EXPECT_DOUBLE_EQ(c.ACIVA[1].PorcIVA, 21);
        EXPECT_DOUBLE_EQ(c.ACIVA[1].BaseImp, 826.44); // 826.446... truncated
        EXPECT_NEAR(c.ACIVA[1].ImporteIVA, 173.5524, 1e-9);
        EXPECT_EQ(c.ACIVA[2].IdTasaIVA, 0);
        EXPECT_EQ(c.IdsCompsIN, QString());
    }
    TConformacionCobrosPagos d;
    d.Abrir(TOperCobranza::TOCDepBco, TOrigenImputacion::TOIMenu, {}, EncodeDate(2026, 12, 1), Empresa(22), 0, 500);
    EXPECT_EQ(d.Concepto, QStringLiteral("Depósito en Banco"));
    EXPECT_EQ(d.ACIVA[1].IdTasaIVA, 0);
    EXPECT_TRUE(d.Titulo.startsWith(QStringLiteral("Conformación de Depósito en Pesos en Banco : ")));
    TConformacionCobrosPagos v;
    v.Abrir(TOperCobranza::TOCVtaChq, TOrigenImputacion::TOIMenu, {}, EncodeDate(2026, 12, 1), Empresa(22), 0, 500);
    EXPECT_EQ(v.Concepto, QStringLiteral("Venta de Cheques"));
}

TEST_F(Conformacion, RemainingAndTerminarWithAndWithoutCurrentAccount)
{
    struct Caso {
        double importe;
        double efectivo;
        double restan;
        bool conCC;
        bool sinCC;
    } casos[] = {
        {100, 100, 0, true, true},         {100, 100.01, -0.01, true, false},
        {100, 99.99, 0.01, false, false},  {100.004, 100.009, 0, true, false}, // both truncated to cents first
        {100.004, 100.001, 0, true, true}, {250.5, 300, -49.5, true, false},
    };
    for (const Caso& k : casos) {
        for (bool cc : {true, false}) {
            TREmpresa e = Empresa(kCliente);
            e.CuentaCC = cc;
            TConformacionCobrosPagos c;
            c.Abrir(TOperCobranza::TOCCobro, TOrigenImputacion::TOIMenu, {}, EncodeDate(2026, 12, 1), e, 'P',
                    k.importe);
            ASSERT_TRUE(c.AgregarEfectivo('P', 1, k.efectivo));
            const std::string que = std::to_string(k.importe) + " / " + std::to_string(k.efectivo) + (cc ? " cc" : "");
            EXPECT_DOUBLE_EQ(c.Restan, k.restan) << que;
            EXPECT_EQ(c.TerminarHabilitado, cc ? k.conCC : k.sinCC) << que;
            EXPECT_EQ(c.MensajeEstado, !cc && !k.sinCC
                                           ? QStringLiteral("El Importe a Aplicar debe ser Igual al Importe a Imputar.")
                                           : QString())
                << que;
        }
    }
}

TEST_F(Conformacion, MeansAddUpAndMoveTheNewBalance)
{
    TConformacionCobrosPagos c;
    c.Abrir(TOperCobranza::TOCCobro, TOrigenImputacion::TOIMenu, {}, EncodeDate(2026, 12, 1), Empresa(kCliente), 0,
            10000);
    const double antes = c.CtaCteSaldoActual;
    EXPECT_TRUE(c.AgregarEfectivo('D', 1000, 2)); // two dollars at 1000
    EXPECT_EQ(Rechazo([&] {
                  c.AgregarTransferencia(0, QString(), EncodeDate(2026, 12, 1), QStringLiteral("55"), 'P', 1, 3000);
              }),
              QStringLiteral("Debe especificar un Banco para la transferencia."));
    EXPECT_TRUE(
        c.AgregarTransferencia(22, QStringLiteral("930"), EncodeDate(2026, 12, 1), QStringLiteral("55"), 'P', 1, 3000));
    c.AplicarSaldoCtaCte(1500);
    EXPECT_DOUBLE_EQ(c.TotEfectivo, 2000);
    EXPECT_DOUBLE_EQ(c.TotTrfBco, 3000);
    EXPECT_EQ(c.CantTransferencias, 1);
    EXPECT_DOUBLE_EQ(c.TotalPantalla, 6500);
    EXPECT_DOUBLE_EQ(c.TotalTotal, 5000);
    EXPECT_DOUBLE_EQ(c.Restan, 3500);
    EXPECT_DOUBLE_EQ(c.CtaCteSaldoNuevo, antes - 5000);
    // "Completa con efectivo" puts the remaining as cash.
    EXPECT_TRUE(c.CompletaConEfectivo());
    EXPECT_DOUBLE_EQ(c.Restan, 0);
    EXPECT_TRUE(c.TerminarHabilitado);
    EXPECT_FALSE(c.CompletaConEfectivo());
    // Deleting the transfer takes it out of the totals.
    c.EliminarFila(TListaConformacion::Transferencias, 0);
    EXPECT_EQ(c.CantTransferencias, 0);
    EXPECT_DOUBLE_EQ(c.Restan, 3000);
    EXPECT_EQ(Valor(QStringLiteral(
                        "SELECT GROUP_CONCAT(CONCAT_WS('|', CodDivisa, DivisaAbrev, CotDivisa * 1e0, ImporteDiv * 1e0, "
                        "Importe * 1e0) ORDER BY Importe) FROM CobroConfEfectivo"))
                  .toString(),
              QStringLiteral("D|U$S|1000|2|2000,P|$|1|3500|3500"));
}

TEST_F(Conformacion, TwinChequesOnlyWhenBankAndDrawerMatchToo)
{
    TConformacionCobrosPagos c;
    c.Abrir(TOperCobranza::TOCCobro, TOrigenImputacion::TOIMenu, {}, EncodeDate(2026, 12, 1), Empresa(kCliente), 0,
            100000);
    TRChequeConformacion ch;
    ch.FechaDeposito = EncodeDate(2026, 12, 20);
    ch.IdEntidadBancaria = 7;
    ch.CodigoBanco = QStringLiteral("007");
    ch.NroCheque = QStringLiteral("40012345");
    ch.Importe = 15000;
    ch.FirmanteCuit = QStringLiteral("27-31456987-9");
    ch.FirmanteNombre = QStringLiteral("PEREYRA MARIA LAURA");
    ASSERT_TRUE(c.AgregarCheque(ch));
    ASSERT_TRUE(c.AgregarCheque(ch)); // the same cheque twice: one goes
    EXPECT_EQ(c.CantCheques, 1);
    EXPECT_DOUBLE_EQ(c.TotCheques, 15000);

    TRChequeConformacion otroBanco = ch; // same number and amount, another bank
    otroBanco.IdEntidadBancaria = 11;
    otroBanco.CodigoBanco = QStringLiteral("011");
    ASSERT_TRUE(c.AgregarCheque(otroBanco));
    TRChequeConformacion otroFirmante = ch; // same bank, another drawer
    otroFirmante.FirmanteCuit = QStringLiteral("20-17654321-1");
    otroFirmante.FirmanteNombre = QStringLiteral("GARCIA ROBERTO DANIEL");
    ASSERT_TRUE(c.AgregarCheque(otroFirmante));
    EXPECT_EQ(c.CantCheques, 3);
    EXPECT_DOUBLE_EQ(c.TotCheques, 45000);

    // Rows without number or amount are refused on entry and dropped by the
    // totals when they reach the table.
    TRChequeConformacion sinNro = ch;
    sinNro.NroCheque.clear();
    EXPECT_EQ(Rechazo([&] { c.AgregarCheque(sinNro); }), QStringLiteral("Debe especificar el número del cheque."));
    TRChequeConformacion sinImporte = ch;
    sinImporte.Importe = 0;
    EXPECT_EQ(Rechazo([&] { c.AgregarCheque(sinImporte); }), QStringLiteral("Debe especificar el importe del cheque."));
    Exec(QStringLiteral("INSERT INTO CobroConfCheques (NroCheque, Importe) VALUES ('', 500), ('123', 0), (NULL, 10)"));
    c.CalcularTotales();
    EXPECT_EQ(c.CantCheques, 3);
    EXPECT_DOUBLE_EQ(c.TotCheques, 45000);
}

TEST_F(Conformacion, CreditNoteCountsByItsTotalMadePositive)
{
    TRComprobante nc =
        ComprobanteGuardado(18, -1210, kCliente, 'P', 1, QStringLiteral("Devolución"), EncodeDate(2026, 11, 28));
    TConformacionCobrosPagos c;
    c.Abrir(TOperCobranza::TOCCobro, TOrigenImputacion::TOIMenu, {}, EncodeDate(2026, 12, 1), Empresa(kCliente), 0,
            5000);
    EXPECT_TRUE(c.NotasCreditoDisponibles().split(QLatin1Char(',')).contains(QString::number(nc.IdComprobante)));
    ASSERT_TRUE(c.AgregarNotaCredito(nc.IdComprobante));
    EXPECT_DOUBLE_EQ(c.TotNCs, 1210);
    EXPECT_DOUBLE_EQ(c.Restan, 3790);
    EXPECT_TRUE(Valor(QStringLiteral("SELECT NombreCompletoComp FROM CobroConfNotasCredito"))
                    .toString()
                    .startsWith(QStringLiteral("NCA ")));
}

TEST_F(Conformacion, AutomaticEntriesAreReadyToSave)
{
    TAComprobantesImpagos imp;
    TConformacionCobrosPagos saldo;
    ConformacionAutoSaldoCtaCte(saldo, TOperCobranza::TOCPago, TOrigenImputacion::TOIFacturador,
                                EncodeDate(2026, 12, 1), imp, Empresa(kProveedor), 742.5);
    EXPECT_DOUBLE_EQ(saldo.TotSaldoCtaCte, 742.5);
    EXPECT_DOUBLE_EQ(saldo.TotalPantalla, 742.5);
    EXPECT_EQ(saldo.DivisaOperacion, 'P');
    EXPECT_TRUE(saldo.TerminarHabilitado);
    TConformacionCobrosPagos efectivo;
    ConformacionAutoEnEfectivo(efectivo, TOperCobranza::TOCCobro, TOrigenImputacion::TOIFacturador, imp,
                               EncodeDate(2026, 12, 1), Empresa(kCliente), 300);
    EXPECT_DOUBLE_EQ(efectivo.TotSaldoCtaCte, 0);
    // The whole amount in cash: one cash row, nothing left to compose.
    EXPECT_DOUBLE_EQ(efectivo.TotEfectivo, 300);
    EXPECT_DOUBLE_EQ(efectivo.TotalPantalla, 300);
    EXPECT_DOUBLE_EQ(efectivo.Restan, 0);
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM CobroConfEfectivo")).toInt(), 1);
    EXPECT_TRUE(efectivo.TerminarHabilitado);
}

// The totals of tables just made, worked out without reading them, are
// those read from them, with and without a current account and a balance
// used; and the automatic cash entry totals as the tables say.
TEST_F(Conformacion, TotalsOfNewTablesAreThoseReadFromThem)
{
    const auto figuras = [](const TConformacionCobrosPagos& c) {
        return QStringList{QString::number(c.TotEfectivo),
                           QString::number(c.TotCheques),
                           QString::number(c.TotTrfBco),
                           QString::number(c.TotTarjetas),
                           QString::number(c.TotNCs),
                           QString::number(c.TotRet),
                           QString::number(c.CantRetenciones),
                           QString::number(c.TotalPantalla),
                           QString::number(c.TotalTotal),
                           QString::number(c.Restan),
                           QString::number(c.CtaCteSaldoNuevo),
                           QString::number(c.CantCheques),
                           QString::number(c.CantTransferencias),
                           QString::number(c.CantTarjetas),
                           QString::number(c.TerminarHabilitado),
                           c.MensajeEstado};
    };
    for (const bool cc : {true, false}) {
        for (const double saldo : {0.0, 120.35}) {
            TREmpresa e = Empresa(kCliente);
            e.CuentaCC = cc;
            TConformacionCobrosPagos c;
            c.Abrir(TOperCobranza::TOCCobro, TOrigenImputacion::TOIMenu, {}, EncodeDate(2026, 12, 1), e, 'P', 484.12);
            c.TotSaldoCtaCte = saldo;
            c.CalcularTotales();
            const QStringList leidas = figuras(c);
            c.CalcularTotalesTablasVacias();
            EXPECT_EQ(figuras(c), leidas) << cc << " " << saldo;
        }
    }
    TConformacionCobrosPagos efectivo;
    ConformacionAutoEnEfectivo(efectivo, TOperCobranza::TOCCobro, TOrigenImputacion::TOIFacturador, {},
                               EncodeDate(2026, 12, 1), Empresa(kCliente), 1210.07);
    const QStringList automaticas = figuras(efectivo);
    efectivo.CalcularTotales();
    EXPECT_EQ(figuras(efectivo), automaticas);
    EXPECT_DOUBLE_EQ(efectivo.TotEfectivo, 1210.07);
}

// The automatic cash entry keeps its one row as its table holds it (the
// save writes the payment and cash rows from it without reading the table),
// in pesos and in dollars, for amounts with more decimals than the table
// keeps; and it sets up only the cash table, whose totals and contents are
// those read from it, whatever rows an earlier composition left in it.
TEST_F(Conformacion, TheAutomaticCashRowIsTheRowItsTableHolds)
{
    Conexion().exec(QStringLiteral("UPDATE Divisas SET Valor = 1234.5678 WHERE Codigo = 'D'"));
    CrearTablasTemporalesConformacion();
    Conexion().exec(
        QStringLiteral("INSERT INTO CobroConfEfectivo (CodDivisa, Importe) VALUES ('P', 1), ('P', 2), ('D', 3)"));
    struct Caso {
        char divisa;
        double importe;
    } casos[] = {{'P', 300}, {'P', 1210.07}, {'P', 0.1}, {'P', 98765432.123456789}, {'D', 45.5}, {'D', 0.01}};
    for (const Caso& k : casos) {
        SCOPED_TRACE(std::string(1, k.divisa) + " " + QString::number(k.importe, 'g', 17).toStdString());
        TREmpresa e = Empresa(kCliente);
        e.Divisa = k.divisa;
        TConformacionCobrosPagos c;
        ConformacionAutoEnEfectivo(c, TOperCobranza::TOCCobro, TOrigenImputacion::TOIFacturador, {},
                                   EncodeDate(2026, 12, 1), e, k.importe);
        ASSERT_TRUE(c.EfectivoAuto.has_value());
        EXPECT_EQ(c.Tablas, QStringList{QStringLiteral("CobroConfEfectivo")});
        ASSERT_TRUE(c.TablasConFilas.has_value());
        EXPECT_EQ(*c.TablasConFilas, QStringList{QStringLiteral("CobroConfEfectivo")});
        EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM CobroConfEfectivo")).toInt(), 1);
        QSqlQuery q =
            Conexion().query(QStringLiteral("SELECT CodDivisa, CotDivisa, ImporteDiv, Importe FROM CobroConfEfectivo"));
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toString(), QString(QLatin1Char(k.divisa)));
        EXPECT_EQ(c.EfectivoAuto->CodDivisa, k.divisa);
        EXPECT_EQ(q.value(1).toString().toDouble(), c.EfectivoAuto->CotDivisa);
        EXPECT_EQ(q.value(2).toString().toDouble(), c.EfectivoAuto->ImporteDiv);
        EXPECT_EQ(q.value(3).toString().toDouble(), c.EfectivoAuto->Importe);
        EXPECT_GT(c.EfectivoAuto->Importe, 0);
        const double total = c.TotEfectivo;
        c.CalcularTotales();
        EXPECT_EQ(c.TotEfectivo, total);
        // Read again, the composition no longer takes its contents as known.
        EXPECT_FALSE(c.TablasConFilas.has_value());
    }
}

} // namespace
