// The composition and the withholding engine on the real server: a payment
// to a supplier with two unpaid invoices gets the engine's proposal in the
// withholding tables, the tax figures of every kind of operation, what the
// "Tributos" group, the point of sale and the credit notes set off, the
// withholding rows edited on the tab, and the excess re-imputed at the end.
#include "PruebaCuentasCaja.h"

#include "core/data/ConsultasImpositivas.h"
#include "core/data/DataModule.h"
#include "core/data/UsuarioActivo.h"
#include "core/text/Fechas.h"
#include "core/text/Decimal.h"
#include "core/ui/Pantalla.h"
#include "entities/Empresas.h"
#include "entities/TEmpresas.h"
#include "support/QStringPrint.h"
#include "support/Rechazo.h"
#include "support/TestDb.h"
#include "treasury/ConformacionCobrosPagos.h"
#include "treasury/ProponenteRetencionesPagos.h"
#include "vouchers/ComprobantesEscritura.h"

#include <gtest/gtest.h>

using namespace trv;
using namespace trv::test;

namespace {

constexpr qint32 kProveedor = 12; // HERRAMIENTAS ARGENTINAS S.A., Buenos Aires, registered
constexpr qint32 kCliente = 3;    // PEREYRA MARIA LAURA

// A voucher of the entity with one VAT row and, when given, one perception.
TRComprobante ConIVA(quint8 tipo, qint32 idEmpresa, const QString& nro, quint8 idTasa, double porc, double neto,
                     double percepcion)
{
    const double iva = neto * porc / 100.0;
    TRComprobante c = ComprobanteGuardado(tipo, neto + iva + percepcion, idEmpresa, 'P', 1,
                                          QStringLiteral("Mercadería"), EncodeDate(2026, 11, 20));
    c.NroComprobante = nro;
    EXPECT_TRUE(UpdateRegComprobante(c));
    Conexion().exec(QStringLiteral("INSERT INTO ComprobantesTasasIva (Id_Comprobante, Id_TasaIVA, PorcIVA, BaseImp, "
                                   "ImpNoGrabado, ImporteIVA) VALUES (%1, %2, %3, %4, 0, %5)")
                        .arg(c.IdComprobante)
                        .arg(idTasa)
                        .arg(porc, 0, 'f', 2)
                        .arg(neto, 0, 'f', 2)
                        .arg(iva, 0, 'f', 2));
    if (percepcion != 0)
        Conexion().exec(QStringLiteral("INSERT INTO ComprobantesFacturasOtrosTributos (Id_Entidad, Id_Sucursal, "
                                       "Id_Comprobante, Id_Empresa, Id_Tributo, Id_GrupoAFIP, Concepto, Importe) "
                                       "VALUES (1, 1, %1, %2, 7, 2, 'Percepción IIBB', %3)")
                            .arg(c.IdComprobante)
                            .arg(idEmpresa)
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

class ConformacionRetenciones : public PruebaCuentasCaja {
protected:
    ConformacionRetenciones() : PruebaCuentasCaja(QStringLiteral("confret")) {}

    void SetUp() override
    {
        PruebaCuentasCaja::SetUp();
        // The supplier's ARBA rate, published for good.
        Exec(QStringLiteral("INSERT INTO Empresas_PercRet (Id_Entidad, Id_Sucursal, FechaAlta, Id_Empresa, CUIT, "
                            "Id_TipoTributo, Id_Provincia, FPublicacion, FDesde, FHasta, Percepcion, Retencion, "
                            "Usuario, Estado) VALUES (1, 1, '2026-12-10 09:00:00', 12, '30500123458', 2, 2, "
                            "'2026-12-10', '2026-12-01', '2099-12-31', 1, 0.5, 'admin', 20)"));
        a = ConIVA(26, kProveedor, QStringLiteral("00004411"), 5, 21, 400000, 5000); // 489000
        b = ConIVA(26, kProveedor, QStringLiteral("00004420"), 5, 21, 200000, 3000); // 245000
        impagos[1] = Impago(a, a.Total, 100);
        impagos[2] = Impago(b, b.Total / 2, 50);
    }

    static TREmpresa Empresa(qint32 id)
    {
        TREmpresa e;
        EXPECT_TRUE(GetREmpresa(EmpOrdXId, id, e));
        return e;
    }

    // The payment of the whole first invoice and half the second: 611500.
    void AbrirPago(TConformacionCobrosPagos& c, double importe = 611500)
    {
        c.Retenciones = ProponenteRetencionesPagos();
        // Asked as the window asks: through the scripted seam.
        c.Preguntas = PreguntasAlUsuario();
        ASSERT_TRUE(c.Abrir(TOperCobranza::TOCPago, TOrigenImputacion::TOIMenu, impagos, EncodeDate(2026, 12, 1),
                            Empresa(kProveedor), 0, importe));
    }

    // The rows of a withholding table: type, regime (gross income has
    // none), rate, base and amount.
    static QString Filas(const QString& tabla)
    {
        const QString regimen = tabla == QLatin1String("CobroConfRetIB") ? QStringLiteral("''")
                                                                         : QStringLiteral("IFNULL(CodigoRegimen, '')");
        return Valor(
                   QStringLiteral("SELECT GROUP_CONCAT(CONCAT_WS('|', TipoComprobante, %1, Porc * 1e0, BaseImp * 1e0, "
                                  "Importe * 1e0)) FROM %2")
                       .arg(regimen, tabla))
            .toString();
    }

    TRComprobante a, b;
    TAComprobantesImpagos impagos;
};

TEST_F(ConformacionRetenciones, PaymentOfTwoInvoicesGetsTheEngineProposalInTheTables)
{
    TConformacionCobrosPagos c;
    AbrirPago(c);
    EXPECT_EQ(c.Concepto, QStringLiteral("FAC 00004411,FAC 00004420"));
    // The figures: VAT of the whole first and half the second invoice, their
    // perceptions in proportion, and the net left.
    EXPECT_EQ(c.VTTOT.IdTasaIVA, 5);
    EXPECT_DOUBLE_EQ(c.VTTOT.PorcIVA, 21);
    EXPECT_DOUBLE_EQ(c.VTTOT.ImporteIVA, 105000);
    EXPECT_DOUBLE_EQ(c.VTTOT.ImporteOT, 6500);
    EXPECT_DOUBLE_EQ(c.VTTOT.NetoGravado, 500000);
    EXPECT_EQ(c.CaptionBotonIVA, QStringLiteral("IVA %") + FormatFloat(QStringLiteral("0.00"), 21));

    // At point of sale 3 both gross income of Buenos Aires and income tax.
    ASSERT_TRUE(c.CambioPuntoDeVenta(3));
    // Income tax at the regime last used with the supplier ("078" on its
    // certificates, "78" in the agency's list): (500000 - 224000) at 2 %.
    EXPECT_EQ(Filas(QStringLiteral("CobroConfRetGan")), QStringLiteral("100|78|2|500000|5520"));
    // ARBA at the registry's 0.5 % of the net.
    EXPECT_EQ(Filas(QStringLiteral("CobroConfRetIB")), QStringLiteral("105||0.5|500000|2500"));
    EXPECT_DOUBLE_EQ(c.TotRet, 8020);
    EXPECT_EQ(c.CantRetenciones, 2);
    EXPECT_DOUBLE_EQ(c.Restan, 611500 - 8020);
    EXPECT_FALSE(c.TerminarHabilitado);

    // Point of sale 2 is left out of the ARBA concept: proposed again
    // without it; back at 3 it is there again.
    ASSERT_TRUE(c.CambioPuntoDeVenta(2));
    EXPECT_EQ(c.IdPtoVtaConformacion, 2);
    EXPECT_EQ(Filas(QStringLiteral("CobroConfRetIB")), QString());
    EXPECT_DOUBLE_EQ(c.TotRet, 5520);
    ASSERT_TRUE(c.CambioPuntoDeVenta(3));
    EXPECT_DOUBLE_EQ(c.TotRet, 8020);

    // Paid with the rest in cash, the supplier's current account takes it.
    ASSERT_TRUE(c.CompletaConEfectivo());
    EXPECT_DOUBLE_EQ(c.Restan, 0);
    EXPECT_TRUE(c.TerminarHabilitado);
}

TEST_F(ConformacionRetenciones, TributosChangesMoveTheBaseAndProposeAgain)
{
    TConformacionCobrosPagos c;
    AbrirPago(c);
    ASSERT_TRUE(c.CambioPuntoDeVenta(3));
    struct Paso {
        const char* que;
        std::function<bool()> hacer;
        double ot, iva, neto, gan, iibb;
    } pasos[] = {
        {"perceptions typed", [&] { return c.CambioOtrosTributos(10000); }, 10000, 105000, 496500, 5450, 2482.5},
        {"VAT typed stays", [&] { return c.CambioIVA(100000); }, 10000, 100000, 501500, 5550, 2507.5},
        {"VAT dialog gives it again", [&] { return c.TrasDialogoIVA(); }, 10000, 105000, 496500, 5450, 2482.5},
    };
    for (const Paso& p : pasos) {
        ASSERT_TRUE(p.hacer()) << p.que;
        EXPECT_DOUBLE_EQ(c.VTTOT.ImporteOT, p.ot) << p.que;
        EXPECT_DOUBLE_EQ(c.VTTOT.ImporteIVA, p.iva) << p.que;
        EXPECT_DOUBLE_EQ(c.VTTOT.NetoGravado, p.neto) << p.que;
        EXPECT_DOUBLE_EQ(Valor(QStringLiteral("SELECT Importe FROM CobroConfRetGan")).toDouble(), p.gan) << p.que;
        EXPECT_DOUBLE_EQ(Valor(QStringLiteral("SELECT Importe FROM CobroConfRetIB")).toDouble(), p.iibb) << p.que;
        EXPECT_DOUBLE_EQ(c.TotRet, p.gan + p.iibb) << p.que;
    }
}

TEST_F(ConformacionRetenciones, ACreditNoteLowersTheBaseAndItsDeletionRestoresIt)
{
    const TRComprobante nc = ConIVA(34, kProveedor, QStringLiteral("00000318"), 5, 21, -10000, 0); // -12100
    TConformacionCobrosPagos c;
    AbrirPago(c);
    ASSERT_TRUE(c.CambioPuntoDeVenta(3));
    ASSERT_TRUE(c.AgregarNotaCredito(nc.IdComprobante));
    EXPECT_DOUBLE_EQ(c.TotNCs, 12100);
    EXPECT_DOUBLE_EQ(c.VTTOT.ImporteIVA, 102900);
    EXPECT_DOUBLE_EQ(c.VTTOT.ImporteOT, 6500);
    EXPECT_DOUBLE_EQ(c.VTTOT.NetoGravado, 490000);
    EXPECT_EQ(Filas(QStringLiteral("CobroConfRetGan")), QStringLiteral("100|78|2|490000|5320"));
    EXPECT_EQ(Filas(QStringLiteral("CobroConfRetIB")), QStringLiteral("105||0.5|490000|2450"));
    EXPECT_DOUBLE_EQ(c.Restan, 611500 - 12100 - 5320 - 2450);

    c.EliminarFila(TListaConformacion::NotasCredito, 0);
    EXPECT_DOUBLE_EQ(c.TotNCs, 0);
    EXPECT_DOUBLE_EQ(c.VTTOT.ImporteIVA, 105000);
    EXPECT_DOUBLE_EQ(c.VTTOT.NetoGravado, 500000);
    EXPECT_EQ(Filas(QStringLiteral("CobroConfRetGan")), QStringLiteral("100|78|2|500000|5520"));
    EXPECT_DOUBLE_EQ(c.Restan, 611500 - 8020);
}

TEST_F(ConformacionRetenciones, EveryOperationHasItsTaxFiguresAndTheActiveCashUser)
{
    // A sales invoice at 10.5 %, 60 % of it collected.
    const TRComprobante f = ConIVA(1, kCliente, QStringLiteral("00012001"), 4, 10.5, 10000, 0); // 11050
    TAComprobantesImpagos cobro;
    cobro[1] = Impago(f, 6630, 60);
    TConformacionCobrosPagos c;
    ASSERT_TRUE(c.Abrir(TOperCobranza::TOCCobro, TOrigenImputacion::TOIFacturador, cobro, EncodeDate(2026, 12, 1),
                        Empresa(kCliente), 0, 6630));
    const TRTotalesTributos esperado{4, 10.5, 0, 630, 6000};
    EXPECT_EQ(c.VTTOT, esperado);
    EXPECT_EQ(c.IdUsuarioCaja, UsuarioActivo.IdUsuario);
    EXPECT_EQ(c.CantRetenciones, 0);

    // Nothing imputed: the VAT of the amount at 21 %.
    TConformacionCobrosPagos aCuenta;
    ASSERT_TRUE(aCuenta.Abrir(TOperCobranza::TOCCobro, TOrigenImputacion::TOIMenu, {}, EncodeDate(2026, 12, 1),
                              Empresa(kCliente), 0, 1000));
    EXPECT_DOUBLE_EQ(aCuenta.VTTOT.NetoGravado, 826.44);
    EXPECT_NEAR(aCuenta.VTTOT.ImporteIVA, 173.5524, 1e-9);

    // The automatic entries hand the save the same figures.
    TConformacionCobrosPagos autoCobro;
    ConformacionAutoEnEfectivo(autoCobro, TOperCobranza::TOCCobro, TOrigenImputacion::TOIFacturador, cobro,
                               EncodeDate(2026, 12, 1), Empresa(kCliente), 6630);
    EXPECT_EQ(autoCobro.VTTOT, esperado);
    EXPECT_EQ(autoCobro.IdUsuarioCaja, UsuarioActivo.IdUsuario);
    TConformacionCobrosPagos autoPago;
    ConformacionAutoSaldoCtaCte(autoPago, TOperCobranza::TOCPago, TOrigenImputacion::TOIFacturador,
                                EncodeDate(2026, 12, 1), impagos, Empresa(kProveedor), 611500);
    const TRTotalesTributos visto = autoPago.VTTOT;
    EXPECT_DOUBLE_EQ(visto.NetoGravado, 500000);
    EXPECT_DOUBLE_EQ(visto.ImporteOT, 6500);
    // No proposal in the automatic entries.
    EXPECT_EQ(TConformacionCobrosPagos::CantidadFilas(QStringLiteral("CobroConfRetGan")), 0);
}

TEST_F(ConformacionRetenciones, WithholdingRowsEditedOnTheTabMoveTheTotals)
{
    // A collection in dollars: the customer's withholdings typed in pesos.
    Exec(QStringLiteral("UPDATE Divisas SET Valor = 1000 WHERE Codigo = 'D'"));
    TConformacionCobrosPagos c;
    ASSERT_TRUE(c.Abrir(TOperCobranza::TOCCobro, TOrigenImputacion::TOIMenu, {}, EncodeDate(2026, 12, 1),
                        Empresa(kCliente), 'D', 500));
    struct Caso {
        TTablaRetencion t;
        quint8 tipo;
        double pesos;
    } casos[] = {{TTablaRetencion::IVA, 52, 15000},
                 {TTablaRetencion::Ganancias, 92, 2500},
                 {TTablaRetencion::IIBB, 91, 7500},
                 {TTablaRetencion::SUSS, 0, 1000},
                 {TTablaRetencion::Otra, 120, 4000}};
    double total = 0;
    for (const Caso& k : casos) {
        const int fila = c.NuevaRetencion(k.t);
        ASSERT_EQ(fila, 0);
        const QList<TRRetencionPago> filas = LeerRetenciones(k.t);
        ASSERT_EQ(filas.size(), 1);
        EXPECT_EQ(filas[0].TipoComprobante, k.tipo);
        EXPECT_EQ(filas[0].Fecha, k.t == TTablaRetencion::Otra ? filas[0].Fecha : EncodeDate(2026, 12, 1));
        ASSERT_TRUE(c.ModificarRetencion(k.t, fila, QStringLiteral("00000077"), 100000, 1, k.pesos));
        const TRRetencionPago r = LeerRetenciones(k.t)[0];
        EXPECT_EQ(r.NroComprobante, QStringLiteral("00000077"));
        EXPECT_DOUBLE_EQ(r.ImporteDiv, k.pesos);
        EXPECT_DOUBLE_EQ(r.Importe, k.pesos / 1000); // in dollars
        total += k.pesos / 1000;
        EXPECT_DOUBLE_EQ(c.TotRet, total);
    }
    EXPECT_EQ(c.CantRetenciones, 5);
    EXPECT_DOUBLE_EQ(c.Restan, 500 - 30);
    // A row that is not there is not edited.
    EXPECT_FALSE(c.ModificarRetencion(TTablaRetencion::IVA, 3, QString(), 0, 0, 10));
}

TEST_F(ConformacionRetenciones, APaymentsRowsAreComputedAgainByTheEngine)
{
    TConformacionCobrosPagos c;
    AbrirPago(c);
    ASSERT_TRUE(c.CambioPuntoDeVenta(3));
    // Typed over, then computed again.
    ASSERT_TRUE(c.ModificarRetencion(TTablaRetencion::Ganancias, 0, QString(), 500000, 2, 1));
    ASSERT_TRUE(c.ModificarRetencion(TTablaRetencion::IIBB, 0, QString(), 500000, 0.5, 1));
    EXPECT_DOUBLE_EQ(c.TotRet, 2);
    QString msj;
    EXPECT_TRUE(c.CalcularRetencion(TTablaRetencion::Ganancias, 0, msj));
    EXPECT_TRUE(c.CalcularRetencion(TTablaRetencion::IIBB, 0, msj));
    EXPECT_EQ(msj, QString());
    EXPECT_DOUBLE_EQ(c.TotRet, 8020);

    // A smaller payment: income tax under its minimum keeps amount 0 and
    // says why.
    ASSERT_TRUE(c.CambioIVA(595000)); // net 10000
    EXPECT_EQ(Filas(QStringLiteral("CobroConfRetGan")), QStringLiteral("100|78|2|10000|0"));
    EXPECT_FALSE(c.CalcularRetencion(TTablaRetencion::Ganancias, 0, msj));
    EXPECT_TRUE(msj.contains(QStringLiteral("no supera el monto mínimo de retención")));
    // Social security without a concept: no rate, nothing withheld.
    seam.clear();
    ASSERT_EQ(c.NuevaRetencion(TTablaRetencion::SUSS), 0);
    EXPECT_EQ(Filas(QStringLiteral("CobroConfRetSUSS")), QStringLiteral("115|1556/03|0|0|0"));
    EXPECT_FALSE(c.CalcularRetencion(TTablaRetencion::SUSS, 0, msj));
    EXPECT_EQ(msj, QStringLiteral("El cálculo no supera el monto mínimo($ ") + FormatFloat(QStringLiteral("0.00"), 40) +
                       QStringLiteral(")de retención. No debe Retener."));
    // A collection computes nothing.
    TConformacionCobrosPagos cobro;
    ASSERT_TRUE(cobro.Abrir(TOperCobranza::TOCCobro, TOrigenImputacion::TOIMenu, {}, EncodeDate(2026, 12, 1),
                            Empresa(kCliente), 0, 100));
    EXPECT_FALSE(cobro.CalcularRetencion(TTablaRetencion::Ganancias, 0, msj));
}

TEST_F(ConformacionRetenciones, AnExcessIsReimputedThroughTheImputationWindow)
{
    struct Llamada {
        int veces = 0;
        TOperCobranza oper{};
        bool automatico = true;
        char divisa = 'x';
        double importe = 0;
        bool vacio = false;
    } ll;
    quint8 resultado = 1;
    // The question is answered by the test and counted.
    bool reimputar = true;
    QStringList preguntado;
    TPreguntasPantalla preguntas;
    preguntas.Confirmar = [&](const QString& q) {
        preguntado << q;
        return reimputar;
    };
    const TImputarComprobantesImpagos imputar = [&](TOperCobranza oper, bool automatico, TDateTime, char divisa,
                                                    TAComprobantesImpagos& ci, double& importe, const TREmpresa&) {
        ++ll.veces;
        ll.oper = oper;
        ll.automatico = automatico;
        ll.divisa = divisa;
        ll.importe = importe;
        ll.vacio = !EsAComprobantesImpagosAsignado(ci);
        if (resultado == 1) {
            ci[1] = Impago(a, a.Total, 100);
            ci[2] = Impago(b, b.Total, 100);
            importe = a.Total + b.Total;
        }
        return resultado;
    };

    // 650000 composed on 611500 (no proposal here): 38500 over.
    auto abrir = [&](TConformacionCobrosPagos& c) {
        ASSERT_TRUE(c.Abrir(TOperCobranza::TOCPago, TOrigenImputacion::TOIMenu, impagos, EncodeDate(2026, 12, 1),
                            Empresa(kProveedor), 0, 611500));
        ASSERT_TRUE(c.AgregarEfectivo('P', 1, 650000));
        ASSERT_DOUBLE_EQ(c.Restan, -38500);
    };
    {
        TConformacionCobrosPagos c;
        abrir(c);
        reimputar = false;
        EXPECT_EQ(c.AplicaSaldoExcedente2(imputar, preguntas), 0);
        EXPECT_EQ(ll.veces, 0);
    }
    {
        TConformacionCobrosPagos c;
        abrir(c);
        reimputar = true;
        resultado = 3;
        EXPECT_EQ(c.AplicaSaldoExcedente2(imputar, preguntas), 3);
        EXPECT_DOUBLE_EQ(c.ImpAImputar, 611500);
    }
    {
        TConformacionCobrosPagos c;
        abrir(c);
        resultado = 1;
        EXPECT_EQ(c.AplicaSaldoExcedente2(imputar, preguntas), 1);
        EXPECT_EQ(ll.oper, TOperCobranza::TOCPago);
        EXPECT_FALSE(ll.automatico);
        EXPECT_EQ(ll.divisa, 0);
        EXPECT_DOUBLE_EQ(ll.importe, 650000);
        EXPECT_TRUE(ll.vacio);
        // Both invoices whole now: the amount, the concept and the figures.
        EXPECT_DOUBLE_EQ(c.ImpAImputar, 734000);
        EXPECT_EQ(c.Concepto, QStringLiteral("FAC 00004411,FAC 00004420"));
        EXPECT_DOUBLE_EQ(c.CImpagos[2].ImporteAImputar, b.Total);
        EXPECT_DOUBLE_EQ(c.VTTOT.ImporteIVA, 126000);
        EXPECT_DOUBLE_EQ(c.VTTOT.ImporteOT, 8000);
        EXPECT_DOUBLE_EQ(c.VTTOT.NetoGravado, 600000);
        EXPECT_DOUBLE_EQ(c.Restan, 84000);
    }
    EXPECT_EQ(ll.veces, 2);
    EXPECT_EQ(preguntado.count(QStringLiteral("La Operación actual, posee un valor Excedente, desea reeimputar el "
                                              "nuevo Valor?")),
              3);

    // Nothing left unpaid of the vouchers and no other unpaid voucher of the
    // supplier: nothing is asked.
    impagos[2] = Impago(b, b.Total, 100);
    Exec(QStringLiteral("UPDATE Comprobantes SET Estado = 1 WHERE Id_Empresa = 12 AND Estado = 2"));
    TConformacionCobrosPagos c;
    ASSERT_TRUE(c.Abrir(TOperCobranza::TOCPago, TOrigenImputacion::TOIMenu, impagos, EncodeDate(2026, 12, 1),
                        Empresa(kProveedor), 0, 734000));
    ASSERT_TRUE(c.AgregarEfectivo('P', 1, 800000));
    preguntado.clear();
    EXPECT_EQ(c.AplicaSaldoExcedente2(imputar, preguntas), 0);
    EXPECT_TRUE(preguntado.isEmpty());
    // Without vouchers settled there is nothing to re-impute either.
    TConformacionCobrosPagos sin;
    ASSERT_TRUE(sin.Abrir(TOperCobranza::TOCPago, TOrigenImputacion::TOIMenu, {}, EncodeDate(2026, 12, 1),
                          Empresa(kProveedor), 0, 100));
    ASSERT_TRUE(sin.AgregarEfectivo('P', 1, 200));
    EXPECT_EQ(sin.AplicaSaldoExcedente2(imputar, preguntas), 0);
    EXPECT_EQ(ll.veces, 2);
}

} // namespace

namespace {

TRRetencionPago Fila(TTablaRetencion t, int fila)
{
    TRRetencionPago f;
    EXPECT_TRUE(TConformacionCobrosPagos::LeerRetencion(t, fila, f));
    return f;
}

TEST_F(ConformacionRetenciones, TheSubTabsEntriesWorkWithoutTheWindow)
{
    TConformacionCobrosPagos c;
    AbrirPago(c);
    ASSERT_TRUE(c.CambioPuntoDeVenta(3)); // where ARBA is withheld
    // Net 500000: income tax (500000 - 224000) at 2 %, ARBA at 0.5 %.
    EXPECT_DOUBLE_EQ(Fila(TTablaRetencion::Ganancias, 0).Importe, 5520);
    EXPECT_DOUBLE_EQ(Fila(TTablaRetencion::IIBB, 0).Importe, 2500);

    // Another concept: no amount until it is computed.
    c.CambioConceptoRG830(0, QStringLiteral("94"));
    EXPECT_EQ(Fila(TTablaRetencion::Ganancias, 0).CodigoRegimen, QStringLiteral("94"));
    EXPECT_DOUBLE_EQ(c.TotRet, 2500);
    TResultadoRG830 r = c.CalcularRG830(0, 500000);
    EXPECT_TRUE(r.Ok);
    EXPECT_DOUBLE_EQ(r.Importe, 8656.60); // (500000 - 67170) at 2 %
    EXPECT_DOUBLE_EQ(c.TotRet, 2500 + 8656.60);
    // Not registered: 28 % of the whole payment.
    c.CambioInscripto(0, false);
    EXPECT_DOUBLE_EQ(c.TotRet, 2500);
    r = c.CalcularRG830(0, 500000);
    EXPECT_DOUBLE_EQ(Fila(TTablaRetencion::Ganancias, 0).Importe, 140000);
    EXPECT_DOUBLE_EQ(Fila(TTablaRetencion::Ganancias, 0).Porc, 28);
    double base = -1;
    double retenido = -1;
    c.TotalesMesRG830(QStringLiteral("094"), base, retenido);
    EXPECT_DOUBLE_EQ(base, 0);
    EXPECT_DOUBLE_EQ(retenido, 0);

    // Gross income moved to the City of Buenos Aires at 1 %.
    c.CambioProvinciaIIBB(0, 1);
    EXPECT_EQ(Fila(TTablaRetencion::IIBB, 0).Provincia, GetProvincia(1));
    QString msj;
    EXPECT_TRUE(c.CambioPorcRetencion(TTablaRetencion::IIBB, 0, 1, msj));
    EXPECT_DOUBLE_EQ(Fila(TTablaRetencion::IIBB, 0).Importe, 5000);
    // Typed over by the operator: the number without its blanks.
    TRRetencionPago ib = Fila(TTablaRetencion::IIBB, 0);
    ib.NroComprobante = QStringLiteral(" 00000077 ");
    ASSERT_TRUE(c.GuardarRetencion(TTablaRetencion::IIBB, 0, ib, 4800));
    EXPECT_EQ(Fila(TTablaRetencion::IIBB, 0).NroComprobante, QStringLiteral("00000077"));
    EXPECT_DOUBLE_EQ(Fila(TTablaRetencion::IIBB, 0).Importe, 4800);
    EXPECT_DOUBLE_EQ(c.TotRet, 140000 + 4800);

    // Social security by its concept: engineering at 1.2 %.
    ASSERT_EQ(c.NuevaRetencion(TTablaRetencion::SUSS), 0);
    TRConceptoSUSS ing;
    ing.RG = QStringLiteral("2682/09");
    ing.Conceptos = QStringLiteral("Ingeniería, arquitectura y agrimensura");
    ing.Porc = 1.2;
    EXPECT_TRUE(c.ElegirConceptoSUSS(0, ing, msj));
    EXPECT_EQ(Fila(TTablaRetencion::SUSS, 0).CodigoRegimen, QStringLiteral("2682/09"));
    EXPECT_DOUBLE_EQ(Fila(TTablaRetencion::SUSS, 0).Importe, 6000);
    EXPECT_DOUBLE_EQ(c.TotRet, 140000 + 4800 + 6000);

    // The exemption certificate: No keeps the row, Yes deletes it.
    seam.answerMessage(mrNo);
    EXPECT_FALSE(c.PresentaCertificadoExencion(0));
    seam.answerMessage(mrYes);
    EXPECT_TRUE(c.PresentaCertificadoExencion(0));
    EXPECT_EQ(TConformacionCobrosPagos::CantidadFilas(QStringLiteral("CobroConfRetGan")), 0);
    EXPECT_DOUBLE_EQ(c.TotRet, 4800 + 6000);
}

// The engine asks and tells through the composition's questions, in order,
// and their answers take effect; left empty, every question counts as No and
// nothing reaches the user.
TEST_F(ConformacionRetenciones, TheEngineAsksThroughTheCompositionsQuestions)
{
    QStringList preguntado;
    QList<bool> respuestas;
    TConformacionCobrosPagos c;
    c.Retenciones = ProponenteRetencionesPagos();
    c.Preguntas.Confirmar = [&](const QString& p) {
        preguntado << p;
        return !respuestas.isEmpty() && respuestas.takeFirst();
    };
    c.Preguntas.Avisar = [&](const TMensajePantalla& m) { preguntado << QStringLiteral("aviso: ") + m.Texto; };
    const QString noProveedor =
        QStringLiteral("La Empresa 3 - PEREYRA MARIA LAURA no es un Proveedor, desea practicar retenciónes?");

    // A payment to a customer, a monotributo one: No proposes nothing.
    respuestas = {false};
    ASSERT_TRUE(c.Abrir(TOperCobranza::TOCPago, TOrigenImputacion::TOIMenu, {}, EncodeDate(2026, 12, 1),
                        Empresa(kCliente), 0, 121000));
    EXPECT_EQ(preguntado, QStringList{noProveedor});
    EXPECT_EQ(c.CantRetenciones, 0);

    // Yes: each withholding is asked for the monotributo supplier in turn;
    // No to each leaves it out.
    preguntado.clear();
    respuestas = {true, false, false};
    ASSERT_TRUE(c.CambioPuntoDeVenta(3));
    EXPECT_EQ(preguntado,
              (QStringList{noProveedor, PreguntaMonotributo(QStringLiteral("Aplicar Retención de Ganancias?")),
                           PreguntaMonotributo(QStringLiteral("Aplicar Retención de IBB?"))}));
    EXPECT_EQ(c.CantRetenciones, 0);
    // Yes to the income tax: its row is proposed.
    preguntado.clear();
    respuestas = {true, true, false};
    ASSERT_TRUE(c.CambioFacturaM(false));
    EXPECT_EQ(preguntado.size(), 3);
    EXPECT_EQ(TConformacionCobrosPagos::CantidadFilas(QStringLiteral("CobroConfRetGan")), 1);
    EXPECT_EQ(TConformacionCobrosPagos::CantidadFilas(QStringLiteral("CobroConfRetIB")), 0);

    // Without questions nothing is asked of the user and nothing proposed.
    c.Preguntas = {};
    ASSERT_TRUE(c.CambioPuntoDeVenta(2));
    EXPECT_EQ(TConformacionCobrosPagos::CantidadFilas(QStringLiteral("CobroConfRetGan")), 1);
    EXPECT_TRUE(seam.messages().isEmpty()) << seam.lastMessage().toStdString();
}

// An out-of-date registry stops the payment in the user's words, and the
// rows proposed before stay whole: never half a proposal.
TEST_F(ConformacionRetenciones, AnOutOfDateRegistryIsRefusedAndKeepsTheRowsProposedBefore)
{
    TConformacionCobrosPagos c;
    AbrirPago(c);
    ASSERT_TRUE(c.CambioPuntoDeVenta(3));
    ASSERT_DOUBLE_EQ(c.TotRet, 8020);
    Exec(QStringLiteral("UPDATE Empresas_PercRet SET FHasta = '2026-11-30' WHERE Id_Empresa = 12"));
    seam.clear();
    EXPECT_EQ(Rechazo([&] { c.CambioIVA(100000); }),
              QStringLiteral("Para proseguir con la operación deberá\n"
                             "actualizar el padrón de %RetIBB ARBA de sus Empresas."));
    EXPECT_EQ(Filas(QStringLiteral("CobroConfRetGan")), QStringLiteral("100|78|2|500000|5520"));
    EXPECT_EQ(Filas(QStringLiteral("CobroConfRetIB")), QStringLiteral("105||0.5|500000|2500"));
    EXPECT_DOUBLE_EQ(c.TotRet, 8020);
    EXPECT_TRUE(seam.messages().isEmpty()) << seam.lastMessage().toStdString();
}

} // namespace
