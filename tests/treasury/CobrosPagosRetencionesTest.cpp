// The withholdings of a collection or payment saved as certificate vouchers,
// on the real server: a collection or payment order written by the voucher
// store, rows put in the composition's withholding tables, and every row the
// save leaves read back (certificate, other-tax, relation, payment detail,
// cash), with the numerators, the printing services and a forced failure at
// each insert.
#include "ImpresionPrueba.h"
#include "PruebaCuentasCaja.h"

#include "core/data/DataModule.h"
#include "core/data/UsuarioActivo.h"
#include "core/seam/AppError.h"
#include "core/seam/DbError.h"
#include "core/text/Fechas.h"
#include "entities/Empresas.h"
#include "entities/TEmpresas.h"
#include "printing/DestinoPaginas.h"
#include "support/PdfText.h"
#include "support/QStringPrint.h"
#include "support/TestDb.h"
#include "treasury/ImpresionCobrosPagos.h"
#include "treasury/CobrosPagos.h"
#include "treasury/CobrosPagosRetenciones.h"
#include "support/ProveedoresPrueba.h"
#include "treasury/ConformacionCobrosPagos.h"
#include "treasury/TablasTemporalesConformacion.h"
#include "vouchers/ComprobantesNumeracion.h"

#include <gtest/gtest.h>

#include <QSqlQuery>
#include <QSqlRecord>
#include <QLocale>
#include <QFile>
#include <QTemporaryDir>

using namespace trv;
using namespace trv::test;

namespace {

// Feeds rows to the withholding tables of a composition, saves them with GuardarConfRetenciones
// and compares what is left in the database. Operacion writes the collection or payment voucher
// and fills the matching composition, the Ret functions insert the withholdings, and Certificados,
// OtrosTributos and Movimientos read the result back from the operation's id. The printing and
// mail services are replaced by recorders that write into imp. Tests that run several operations
// create the temporary tables again before the inserts of the next one, because rows left there
// would be saved a second time.
constexpr qint32 kCliente = 1;    // CONSTRUCTORA MEDITERRANEA S.R.L., registered, code "1"
constexpr qint32 kProveedor = 12; // HERRAMIENTAS ARGENTINAS S.A.

// The rows a query returns, each as its values joined by "|" (NULL as
// "NULL").
QStringList Filas(const QString& sql)
{
    QStringList filas;
    QSqlQuery q = Conexion().query(sql);
    while (q.next()) {
        QStringList v;
        // The columns are counted from the result, so one function serves any query. A NULL and an
        // empty text stay distinct: "NULL||12" is a NULL, an empty value and 12.
        for (int i = 0; i < q.record().count(); ++i)
            v << (q.value(i).isNull() ? QStringLiteral("NULL") : q.value(i).toString());
        filas << v.join(QLatin1Char('|'));
    }
    return filas;
}

// How a save of the withholdings ended, as the screen learns it: false with
// the message already shown, an application error whose text the screen
// shows, or a database error.
struct Desenlace {
    // Stays false when the save ends in an exception, since the assignment is then not reached.
    bool ok = false;
    bool errorDb = false;
    // Left empty after a success and after a database error.
    QString mensaje;
};

// Folds the three ways of failing into one value so that a table of cases can compare them. A
// false return brings no text of its own, so the last message shown is taken; callers clear the
// seam first, or an older message could be taken for the save's.
Desenlace GuardarRetenciones(const TRComprobante& C, TConformacionCobrosPagos& W, const ScriptedSeam& seam)
{
    Desenlace d;
    try {
        d.ok = GuardarConfRetenciones(C, W);
        if (!d.ok)
            d.mensaje = seam.lastMessage();
    } catch (const DbError&) {
        d.errorDb = true;
    } catch (const AppError& e) {
        d.mensaje = e.text();
    }
    return d;
}

// What the printing services were asked.
struct Impresiones {
    QStringList formularios; // "type/province"
    QList<qint32> impresos;
    QList<qint32> enviados;
    // The answer the form chooser's recorder gives. With both flags true, as they start, a
    // certificate is printed and mailed.
    bool hayForm = true;
    bool mail = true;
};

// Adds to the base fixture the two certificate numerators, empty composition tables and recorders
// in place of the printing and mail services. The numerators start at 41 and 7, and the expected
// numbers of the tests are counted from there.
class Retenciones : public PruebaCuentasCaja {
protected:
    Retenciones() : PruebaCuentasCaja(QStringLiteral("retenciones")) {}

    void SetUp() override
    {
        // Runs first because the inserts below go into the database the base prepares.
        PruebaCuentasCaja::SetUp();
        // The certificate numerators of the point of sale of payments.
        Exec(QStringLiteral("INSERT INTO NumeradoresComprobantes (Id_PtoVta, Tipo, Nombre, NombreAbreviado, Activo, "
                            "Grupo, ProximoNro, Copias) VALUES "
                            "(3, 100, 'Certif. Retencion Ganancias', 'CRG', 1, 'Tesoreria', 41, 1),"
                            "(3, 115, 'Certif. Retencion SUSS', 'CRS', 1, 'Tesoreria', 7, 1)"));
        CrearTablasTemporalesConformacion();
        // Notes the request before answering, so formularios counts forms asked for and not
        // certificates printed. The flags are read from imp at the time of the call, so a test may
        // change them after SetUp.
        impresion.DeterminarTipoForm = [this](const TRComprobante& C, quint8 prov) {
            imp.formularios << QStringLiteral("%1/%2").arg(C.TipoComprobante).arg(prov);
            return imp.hayForm;
        };
        impresion.ImprimirComprobante = [this](const TRComprobante& C) { imp.impresos << C.IdComprobante; };
        impresion.MailActivo = [this] { return imp.mail; };
        impresion.EnviarComprobanteXMail = [this](const TRComprobante& C) { imp.enviados << C.IdComprobante; };
    }
    void TearDown() override { PruebaCuentasCaja::TearDown(); }
    // The certificates' printing and mail, recorded.
    DobleImpresion impresion;

    // Uses EXPECT because the ASSERT macros return without a value and cannot be used in a
    // function that returns one. If the company is not found the test fails but still goes on with
    // an empty record.
    static TREmpresa Empresa(qint32 id)
    {
        TREmpresa e;
        EXPECT_TRUE(GetREmpresa(EmpOrdXId, id, e));
        return e;
    }

    // The collection (receipt 42 of the customer) or the payment order (5 to
    // the supplier) as the save sequence leaves it before its withholdings,
    // and the composition that goes with it.
    TRComprobante Operacion(bool cobro, TConformacionCobrosPagos& W, double total = 363000)
    {
        // Certificates take this date unless their row brings one, as the VAT rows do.
        const TDateTime fecha = EncodeDate(2026, 12, 3);
        const TRComprobante C =
            cobro ? ComprobanteGuardado(42, total, kCliente, 'P', 1, QStringLiteral("Cobranza FA 0003-00000245"), fecha)
                  : ComprobanteGuardado(5, total, kProveedor, 'P', 1, QStringLiteral("Pago FAC 0007-00012345"), fecha);
        W.TOper = cobro ? TOperCobranza::TOCCobro : TOperCobranza::TOCPago;
        W.E = Empresa(cobro ? kCliente : kProveedor);
        // The rate that the income-tax rows of OtrosTributos must show as "|5|21|"; the other
        // kinds of withholding are expected with "NULL|0" in those places.
        W.VTTOT.IdTasaIVA = 5;
        W.VTTOT.PorcIVA = 21;
        return C;
    }

    static qint64 N(const QString& sql) { return Valor(sql).toLongLong(); }
    // Fixed to point of sale 3, the one whose numerators SetUp inserts.
    static qint64 Numerador(int tipo)
    {
        return N(QStringLiteral("SELECT ProximoNro FROM NumeradoresComprobantes WHERE Id_PtoVta = 3 AND Tipo = %1")
                     .arg(tipo));
    }
    // Rows of the tables the save writes, to prove "no trace".
    static QString Cuenta()
    {
        // The counts cover whole tables, demo data included, so they are of use when compared
        // before and after a save, not as absolute figures. They come as one text such as
        // "a|b|c|d|e".
        return Filas(QStringLiteral(
                         "SELECT (SELECT COUNT(*) FROM Comprobantes), (SELECT COUNT(*) FROM "
                         "ComprobantesFacturasOtrosTributos), (SELECT COUNT(*) FROM ComprobantesAfectadosSaldos), "
                         "(SELECT COUNT(*) FROM ComprobantesFormaPagoDetalle), (SELECT COUNT(*) FROM Caja)"))
            .value(0);
    }

    // Certificates are reached through their relation to the operation, so one whose relation row
    // was not written does not appear here. The forced-failure test counts the vouchers another
    // way for that reason.
    static QStringList Certificados(qint32 idCobroPago)
    {
        return Filas(
            QStringLiteral("SELECT TipoComprobante, Id_PtoVta, NroPtoVta, NroComprobante, Fecha, Divisa, "
                           "CotizacionDivisa, SubTotal, Total, Estado, Id_Emisor, CodigoEmisor, Id_Empresa, "
                           "CodigoProvincia FROM Comprobantes WHERE Id_Comprobante IN (SELECT Id_Comprobante FROM "
                           "ComprobantesAfectadosSaldos WHERE Id_ComprobanteAfectado = %1) ORDER BY Id_Comprobante")
                .arg(idCobroPago));
    }
    // The certificate's id changes from run to run, so the column is reduced to "con" when there
    // is one and "sin" when it is NULL.
    static QStringList OtrosTributos(qint32 idCobroPago)
    {
        return Filas(
            QStringLiteral("SELECT Id_Entidad, Id_Sucursal, Id_PtoVta, Id_TipoAnticipoTributo, "
                           "IF(Id_CompCertificado IS NULL, 'sin', 'con'), IFNULL(TipoCompCertificado, 0), Id_Empresa, "
                           "Fecha, Id_Emisor, Id_Tributo, Id_GrupoAFIP, Id_AgentePercRet, Id_Provincia, EsInscripto, "
                           "CodigoRegimen, Concepto, Id_TasaIVA, PorcAlicuotaIVA, Porc, BaseImp, Importe, Estado "
                           "FROM ComprobantesFacturasOtrosTributos WHERE Id_Comprobante = %1 ORDER BY Id_OtroTributo")
                .arg(idCobroPago));
    }
    // Relation, detail and cash rows of each certificate, joined on it.
    static QStringList Movimientos(qint32 idCobroPago)
    {
        // The joins are inner ones: a certificate lacking its relation, detail or cash row drops
        // out, and a duplicated row would appear twice. A size of 1 therefore proves one complete
        // set. Another test picks columns by position, 9 for the detail code and 17 to 19 for
        // cash, so new columns belong at the end.
        return Filas(
            QStringLiteral(
                "SELECT V.TipoComprobante, R.Tipo, R.TipoAfectado, IFNULL(R.Id_SubComprobante, 'NULL'), R.SaldoAnt, "
                "R.ImporteAplicado, R.SaldoPos, R.Estado, D.Tipo, D.TipoMovCaja, D.Importe, D.ImporteDivAplicado, "
                "D.Divisa, D.Cotizacion, D.TipoCompModoPago, IFNULL(D.Id_EmpresaModoPago, 'NULL'), D.Estado, "
                "K.TipoRubroCaja, K.TipoMovCaja, K.Importe, K.Divisa, K.Cotizacion, K.TipoCompOri, K.Id_EmpreOri, "
                "K.Detalle, K.Estado, K.Id_UsuarioAlta "
                "FROM ComprobantesAfectadosSaldos R "
                "JOIN Comprobantes V ON V.Id_Comprobante = R.Id_Comprobante "
                "JOIN ComprobantesFormaPagoDetalle D ON D.Id_ComprobanteModoPago = V.Id_Comprobante AND "
                "D.Id_Comprobante = R.Id_ComprobanteAfectado "
                "JOIN Caja K ON K.Id_Comprobante = V.Id_Comprobante "
                "WHERE R.Id_ComprobanteAfectado = %1 ORDER BY V.Id_Comprobante")
                .arg(idCobroPago));
    }

    // Assigning a new Impresiones empties the lists and also puts both flags back to true, so a
    // test sets its flags after the reset.
    Impresiones imp;
};

// importeDiv is in the row's currency and importe in the operation's; nothing here converts one
// into the other. The five texts are replaced in one call and each later arg fills the lowest
// marker left, so the chained calls must keep the order of %6, %7 and %8.
void RetIva(const QString& fecha, const QString& nroPtoVta, const QString& nro, const QString& regimen, char divisa,
            double cot, double importeDiv, double importe)
{
    Conexion().exec(QStringLiteral("INSERT INTO CobroConfRetIva (Fecha, Id_PtoVta, NroPtoVta, NroComprobante, "
                                   "CodigoRegimen, CodDivisa, CotDivisa, ImporteDiv, Importe) VALUES "
                                   "('%1', 3, '%2', '%3', '%4', '%5', %6, %7, %8)")
                        .arg(fecha, nroPtoVta, nro, regimen, QString(QLatin1Char(divisa)))
                        .arg(cot)
                        .arg(importeDiv)
                        .arg(importe));
}

// The amount is inserted as given, without being checked against rate and base. The currency is
// fixed at pesos with rate 1, so the same value fills ImporteDiv and Importe.
void RetGan(const QString& nro, bool inscripto, const QString& regimen, double porc, double base, double importe)
{
    Conexion().exec(QStringLiteral("INSERT INTO CobroConfRetGan (Id_PtoVta, NroPtoVta, NroComprobante, EsInscripto, "
                                   "CodigoRegimen, Porc, BaseImp, CodDivisa, CotDivisa, ImporteDiv, Importe) VALUES "
                                   "(3, '0003', '%1', %2, '%3', %4, %5, 'P', 1, %6, %6)")
                        .arg(nro, inscripto ? QStringLiteral("1") : QStringLiteral("0"), regimen)
                        .arg(porc)
                        .arg(base)
                        .arg(importe));
}

// The row has no printed point of sale, yet the saved certificate must show 0003. What it does
// bring is the province, which decides the agent, the concept and the form.
void RetIB(const QString& nro, int provincia, double porc, double base, double importe)
{
    Conexion().exec(
        QStringLiteral("INSERT INTO CobroConfRetIB (Id_PtoVta, NroComprobante, Id_Provincia, Porc, BaseImp, "
                       "CodDivisa, CotDivisa, ImporteDiv, Importe) VALUES (3, '%1', %2, %3, %4, 'P', 1, %5, %5)")
            .arg(nro)
            .arg(provincia)
            .arg(porc)
            .arg(base)
            .arg(importe));
}

// The regime and concept given here must reach the other-tax row unchanged, while the income-tax
// and gross-income rows have no concept of their own.
void RetSUSS(const QString& nro, const QString& regimen, const QString& concepto, double porc, double base,
             double importe)
{
    Conexion().exec(QStringLiteral("INSERT INTO CobroConfRetSUSS (Id_PtoVta, NroComprobante, CodigoRegimen, Concepto, "
                                   "Porc, BaseImp, CodDivisa, CotDivisa, ImporteDiv, Importe) VALUES "
                                   "(3, '%1', '%2', '%3', %4, %5, 'P', 1, %6, %6)")
                        .arg(nro, regimen, concepto)
                        .arg(porc)
                        .arg(base)
                        .arg(importe));
}

// No regime and no currency columns: a single amount. These rows are saved on a collection and
// left out on a payment, even with a positive amount.
void RetOtra(const QString& nro, const QString& concepto, double porc, double base, double importe)
{
    Conexion().exec(
        QStringLiteral("INSERT INTO CobroConfRetOtraRet (Id_PtoVta, NroComprobante, Concepto, Porc, BaseImp, "
                       "Importe) VALUES (3, '%1', '%2', %3, %4, %5)")
            .arg(nro, concepto)
            .arg(porc)
            .arg(base)
            .arg(importe));
}

} // namespace

// A certificate of 0.15 dollars at 1000 is worth 150 pesos. The voucher, relation, detail and cash
// rows keep the 0.15, and the other-tax row keeps the 150. The number 0012 is the customer's own,
// so it stays beside the internal point of sale 3 instead of being replaced by 0003.
TEST_F(Retenciones, CollectionVatWithholdingCertifiedInAnotherCurrency)
{
    TConformacionCobrosPagos W;
    const TRComprobante C = Operacion(true, W, 1500);
    RetIva(QStringLiteral("2026-12-02"), QStringLiteral("0012"), QStringLiteral("00004567"), QStringLiteral("831"), 'D',
           1000, 0.15, 150.00);

    EXPECT_TRUE(GuardarConfRetenciones(C, W));
    // The certificate the customer issued, in dollars at its own rate.
    EXPECT_EQ(Certificados(C.IdComprobante),
              QStringList{QStringLiteral("52|3|0012|00004567|2026-12-02|D|1000|0.15|0.15|1|1|1|1|4")});
    // The other-tax row keeps the amount in the operation's currency.
    EXPECT_EQ(OtrosTributos(C.IdComprobante),
              QStringList{QStringLiteral("1|1|3|2|con|52|1|2026-12-02|1|3|1|NULL|0|0|831|Ret.IVA|NULL|0|0|0|150|20")});
    EXPECT_EQ(Movimientos(C.IdComprobante),
              QStringList{QStringLiteral("52|52|42|NULL|0|0.15|0|20|42|10|0.15|0|D|1000|52|NULL|1|"
                                         "J|10|0.15|D|1000|52|1|Cobranza FA 0003-00000245|20|1")});
    // Certificates received are not printed.
    EXPECT_TRUE(imp.formularios.isEmpty());
    EXPECT_TRUE(seam.messages().isEmpty()) << seam.lastMessage().toStdString();
}

// The income-tax amount is (300000 - 224000) × 2 % = 1520. Both certificates may bear number 41
// because they are of different types, 100 and 116.
TEST_F(Retenciones, PaymentVatAndIncomeTaxCertificatesAdvanceTheSharedNumeratorAndPrint)
{
    TConformacionCobrosPagos W;
    const TRComprobante C = Operacion(false, W);
    // Income tax: 2 % of what exceeds the non-taxable 224,000 of regime 78.
    RetGan(QStringLiteral("41"), true, QStringLiteral("78"), 2, 300000, 1520.00);
    RetIva(QStringLiteral("2026-12-03"), QStringLiteral("0003"), QStringLiteral("41"), QStringLiteral("831"), 'P', 1,
           31500.00, 31500.00);

    EXPECT_TRUE(GuardarConfRetenciones(C, W));
    // Income tax first, then VAT; the supplier is not their issuer.
    EXPECT_EQ(Certificados(C.IdComprobante),
              (QStringList{QStringLiteral("100|3|0003|41|2026-12-03|P|1|1520|1520|20|NULL||12|2"),
                           QStringLiteral("116|3|0003|41|2026-12-03|P|1|31500|31500|1|NULL||12|2")}));
    // The VAT certificate is of type 116 but moves the numerator of type 100 too: 41 + 1 + 1 = 43.
    EXPECT_EQ(Numerador(100), 43);
    EXPECT_EQ(OtrosTributos(C.IdComprobante),
              (QStringList{
                  QStringLiteral("1|1|3|2|con|100|12|2026-12-03|NULL|4|1|682|0|1|78|Ret. Ganancias RG 830|5|21|2|"
                                 "300000|1520|20"),
                  QStringLiteral("1|1|3|2|con|116|12|2026-12-03|NULL|3|1|NULL|0|0|831|Ret.IVA|NULL|0|0|0|31500|20")}));
    // Cash rows of a payment go out.
    EXPECT_EQ(Movimientos(C.IdComprobante),
              (QStringList{QStringLiteral("100|100|5|NULL|0|1520|0|20|5|11|1520|0|P|1|100|NULL|20|"
                                          "E|11|-1520|P|1|100|12|Pago FAC 0007-00012345|20|1"),
                           QStringLiteral("116|116|5|NULL|0|31500|0|20|5|10|31500|0|P|1|116|NULL|1|"
                                          "E|10|-31500|P|1|116|12|Pago FAC 0007-00012345|20|1")}));
    // Both printed and mailed, in the order written (the supplier's
    // province goes with each).
    EXPECT_EQ(imp.formularios, (QStringList{QStringLiteral("100/2"), QStringLiteral("116/2")}));
    // The ids are taken in ascending order, which is the order of writing, and compared with the
    // recorded calls.
    QList<qint32> ids;
    for (const QString& id : Filas(QStringLiteral("SELECT Id_Comprobante FROM ComprobantesAfectadosSaldos WHERE "
                                                  "Id_ComprobanteAfectado = %1 ORDER BY Id_Comprobante")
                                       .arg(C.IdComprobante)))
        ids << id.toInt();
    // Without this, empty lists on both sides would count as equal and the test would pass with
    // nothing printed.
    ASSERT_EQ(ids.size(), 2);
    EXPECT_EQ(imp.impresos, ids);
    EXPECT_EQ(imp.enviados, ids);
}

// Two certificates are saved in each case. With a form and no mail they are printed and not sent;
// with mail enabled but no form they are neither printed nor sent, so the missing form stops both.
TEST_F(Retenciones, PrintingSkipsACertificateWithoutFormAndMailsOnlyWhenEnabled)
{
    struct Caso {
        bool hayForm;
        bool mail;
        int impresos;
        int enviados;
    } casos[] = {{true, false, 2, 0}, {false, true, 0, 0}};
    for (const Caso& k : casos) {
        imp = Impresiones();
        imp.hayForm = k.hayForm;
        imp.mail = k.mail;
        CrearTablasTemporalesConformacion();
        TConformacionCobrosPagos W;
        const TRComprobante C = Operacion(false, W);
        // The first case has already used 41 and 7, so the numbers are read from the numerators
        // again: the second case proposes 42 and 8.
        const QString nro = QString::number(Numerador(100));
        RetGan(nro, true, QStringLiteral("78"), 2, 300000, 1520.00);
        RetSUSS(QString::number(Numerador(115)), QStringLiteral("755"), QStringLiteral("Ret. SUSS Limpieza"), 6, 50000,
                3000);
        EXPECT_TRUE(GuardarConfRetenciones(C, W));
        // The chooser is asked about both certificates, even when its answer is that there is no
        // form.
        EXPECT_EQ(imp.formularios.size(), 2);
        EXPECT_EQ(imp.impresos.size(), k.impresos);
        EXPECT_EQ(imp.enviados.size(), k.enviados);
    }
}

// With an agent for the province, as for 2, the other-tax row takes the agent's id and concept.
// For 14 there is none, so the id is NULL and the concept is built from the province's name. The
// amount is 300000 × 1.75 % = 5250 in both.
TEST_F(Retenciones, GrossIncomeOnAPaymentTakesTheProvincesAgentOrItsName)
{
    struct Caso {
        int provincia;
        const char* nro;
        const char* concepto;
        // Compared as text, so "NULL" here is what Filas writes for a missing agent.
        const char* agente;
    } casos[] = {
        {2, "15", "Ret. IIBB Buenos Aires", "680"},
        {14, "16", "Ret.Ingresos Brutos - Misiones", "NULL"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.provincia);
        imp = Impresiones();
        CrearTablasTemporalesConformacion();
        TConformacionCobrosPagos W;
        const TRComprobante C = Operacion(false, W);
        RetIB(QString::fromUtf8(k.nro), k.provincia, 1.75, 300000, 5250.00);
        // Read just before the save to prove that it leaves the income-tax numerator where it was.
        const qint64 n100 = Numerador(100);
        EXPECT_TRUE(GuardarConfRetenciones(C, W));
        EXPECT_EQ(Certificados(C.IdComprobante),
                  QStringList{QStringLiteral("105|3|0003|%1|2026-12-03|P|1|5250|5250|1|NULL||12|%2")
                                  .arg(QString::fromUtf8(k.nro))
                                  .arg(k.provincia)});
        EXPECT_EQ(OtrosTributos(C.IdComprobante),
                  QStringList{QStringLiteral(
                                  "1|1|3|2|con|105|12|2026-12-03|NULL|2|2|%1|%2|0|NULL|%3|NULL|0|1.75|300000|5250|20")
                                  .arg(QLatin1String(k.agente))
                                  .arg(k.provincia)
                                  .arg(QString::fromUtf8(k.concepto))});
        EXPECT_EQ(Movimientos(C.IdComprobante).size(), 1);
        EXPECT_EQ(Numerador(100), n100); // gross income has no numerator here
        // The form of the province is asked for.
        EXPECT_EQ(imp.formularios, QStringList{QStringLiteral("105/%1").arg(k.provincia)});
        EXPECT_EQ(imp.impresos.size(), 1);
    }
}

// An income-tax row of 0 gives an other-tax row without certificate when the company is an agent,
// and nothing when it is not. Either way the loop must go on to the next row, which has an amount.
TEST_F(Retenciones, IncomeTaxOfNothingIsRecordedByAnAgentAndTheRowsAfterItAreStillSaved)
{
    struct Caso {
        bool agente;
        int otrosTributos;
    } casos[] = {{true, 2}, {false, 1}};
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.agente);
        // The change stays in the database for the rest of the test, so the case without agent has
        // to be the last one.
        if (!k.agente)
            Exec(QStringLiteral("UPDATE Entidades_AgentePercRet SET Estado = 22 WHERE Id_TipoTributo = 4"));
        CrearTablasTemporalesConformacion();
        TConformacionCobrosPagos W;
        const TRComprobante C = Operacion(false, W);
        RetGan(QString::number(Numerador(100)), true, QStringLiteral("78"), 2, 100000, 0);
        // Proposes the same number as the row before it: that one is worth 0 and takes no
        // certificate, so the number is still free. The amount is 8000 × 28 % = 2240.
        RetGan(QString::number(Numerador(100)), true, QStringLiteral("94"), 28, 8000, 2240.00);
        EXPECT_TRUE(GuardarConfRetenciones(C, W));
        const QStringList ot = OtrosTributos(C.IdComprobante);
        // Stops here on a wrong size, because the lines below index the list and take its last
        // element.
        ASSERT_EQ(ot.size(), k.otrosTributos);
        if (k.agente) {
            // No certificate: the row of nothing stands alone.
            EXPECT_EQ(ot[0],
                      QStringLiteral("1|1|3|2|sin|0|12|2026-12-03|NULL|4|1|682|0|1|78|Ret. Ganancias RG 830|5|21|2|"
                                     "100000|0|20"));
        }
        // The positive row after it has its certificate and every row.
        EXPECT_TRUE(ot.last().contains(QStringLiteral("|con|100|"))) << ot.last().toStdString();
        // The concept shows where it came from: the agent's text when there is an agent, and the
        // plain "Ret.Ganancias" when there is none.
        EXPECT_TRUE(
            ot.last().endsWith(QStringLiteral("|94|") +
                               (k.agente ? QStringLiteral("Ret. Ganancias RG 830") : QStringLiteral("Ret.Ganancias")) +
                               QStringLiteral("|5|21|28|8000|2240|20")))
            << ot.last().toStdString();
        EXPECT_EQ(Certificados(C.IdComprobante).size(), 1);
        EXPECT_EQ(Movimientos(C.IdComprobante).size(), 1);
    }
}

TEST_F(Retenciones, NotPositiveRowsAndOtherWithholdingsOfPaymentsLeaveNoTrace)
{
    for (bool cobro : {true, false}) {
        SCOPED_TRACE(cobro);
        CrearTablasTemporalesConformacion();
        TConformacionCobrosPagos W;
        const TRComprobante C = Operacion(cobro, W);
        RetIva(QStringLiteral("2026-12-03"), QStringLiteral("0003"), QStringLiteral("50"), QStringLiteral("831"), 'P',
               1, 0, 0);
        RetIB(QStringLiteral("51"), 2, 1.75, 1000, -5);
        RetSUSS(QStringLiteral("52"), QStringLiteral("755"), QStringLiteral("SUSS"), 2, 1000, 0);
        // On the payment the amount is a positive 10, so it is the kind of operation that keeps
        // the row out; on the collection it is the 0.
        RetOtra(QStringLiteral("53"), QStringLiteral("Tasa municipal"), 1, 1000,
                cobro ? 0 : 10); // payment: never saved
        // Left out for the payment, where an agent does record an income-tax row of 0, as the test
        // above shows.
        if (cobro)
            RetGan(QStringLiteral("54"), true, QStringLiteral("78"), 2, 1000, 0);
        // Taken after Operacion, whose own voucher would otherwise count as a trace of the
        // withholdings.
        const QString antes = Cuenta();
        EXPECT_TRUE(GuardarConfRetenciones(C, W));
        EXPECT_EQ(Cuenta(), antes);
    }
    EXPECT_TRUE(imp.formularios.isEmpty());
}

// The four lists other than VAT, which has a test of its own above. The rows must come out in the
// order income tax, gross income, social security and other, since the checks below index them by
// position.
TEST_F(Retenciones, CollectionWritesEveryListWithItsOwnTypeCodeAndCurrency)
{
    TConformacionCobrosPagos W;
    const TRComprobante C = Operacion(true, W, 250000);
    RetGan(QStringLiteral("3301"), true, QStringLiteral("78"), 2, 150000, 3000.00);
    RetIB(QStringLiteral("3302"), 4, 3, 150000, 4500.00);
    RetSUSS(QStringLiteral("3303"), QStringLiteral("755"), QStringLiteral("Ret. SUSS Limpieza"), 6, 20000, 1200);
    RetOtra(QStringLiteral("3304"), QStringLiteral("Tasa municipal"), 1, 150000, 1500.00);
    EXPECT_TRUE(GuardarConfRetenciones(C, W));
    const QStringList mov = Movimientos(C.IdComprobante);
    ASSERT_EQ(mov.size(), 4);
    // type | detail code | detail state | cash code and amount (positive)
    const char* const esperados[] = {"92|11|20|J|11|3000", "91|12|1|J|12|4500", "103|13|1|J|13|1200",
                                     "120|14|1|J|14|1500"};
    // Picks from Movimientos the certificate type, the detail's code and state, and the cash side,
    // code and amount. Detail and cash share the code, 11 to 14, and the income-tax row is the one
    // with state 20.
    for (int i = 0; i < 4; ++i) {
        const QStringList v = mov[i].split(QLatin1Char('|'));
        EXPECT_EQ(QStringList({v[0], v[9], v[16], v[17], v[18], v[19]}).join(QLatin1Char('|')),
                  QString::fromUtf8(esperados[i]));
    }
    const QStringList ot = OtrosTributos(C.IdComprobante);
    ASSERT_EQ(ot.size(), 4);
    // The other withholding: tax 127, no kind, no group, no agent, its own
    // concept.
    EXPECT_EQ(ot[3],
              QStringLiteral(
                  "1|1|3|NULL|con|120|1|2026-12-03|1|127|NULL|NULL|0|0|NULL|Tasa municipal|NULL|0|1|150000|1500|20"));
    // Social security keeps the row's regime and concept; the customer issued it.
    EXPECT_EQ(ot[2], QStringLiteral(
                         "1|1|3|2|con|103|1|2026-12-03|1|5|1|683|0|0|755|Ret. SUSS Limpieza|NULL|0|6|20000|1200|20"));
    // A collection's numerators do not move.
    EXPECT_EQ(Numerador(100), 41);
    EXPECT_EQ(Numerador(115), 7);
}

// The proposal is read from the numerator before the save and the save moves it on: 7 is proposed
// and saved, then 8, and 9 is left for the next payment.
TEST_F(Retenciones, SocialSecurityNumeratorMovesSoTheNextPaymentGetsTheNextNumber)
{
    QStringList numeros;
    for (int pago = 0; pago < 2; ++pago) {
        CrearTablasTemporalesConformacion();
        TConformacionCobrosPagos W;
        const TRComprobante C = Operacion(false, W);
        // The composition proposes the numerator's next number.
        const QString nro = GetProxNroComprobante(3, TipoRetSUSSPago);
        RetSUSS(nro, QStringLiteral("755"), QStringLiteral("Ret. SUSS Limpieza"), 6, 50000, 3000);
        ASSERT_TRUE(GuardarConfRetenciones(C, W)) << seam.lastMessage().toStdString();
        numeros << nro;
    }
    EXPECT_EQ(numeros, (QStringList{QStringLiteral("7"), QStringLiteral("8")}));
    EXPECT_EQ(Numerador(115), 9);
    EXPECT_EQ(N(QStringLiteral("SELECT COUNT(DISTINCT NroComprobante) FROM Comprobantes WHERE TipoComprobante = 115")),
              2);
}

// The save does not undo its own work: the rows written before the refused one stay, and the
// caller gets a failure with the reason. The rows after it, the VAT list included, are not tried.
TEST_F(Retenciones, ACertificateNumberAlreadyTakenStopsAtThatRow)
{
    struct Caso {
        bool cobro;
        // Compared character by character, with the number filled to eight digits: 41 becomes
        // 00000041. The text differs between a payment and a collection.
        const char* mensaje;
    } casos[] = {{false, "Ya exite el comprobante Certif. Retencion Ganancias : 0003-00000041"},
                 {true, "Ya existe el comprobante Retencion Ganancias Sufrida : 0003-00000041"}};
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.cobro);
        seam.clear();
        // The first operation takes number 41.
        CrearTablasTemporalesConformacion();
        TConformacionCobrosPagos W1;
        const TRComprobante C1 = Operacion(k.cobro, W1);
        // The second case can use 41 again because a collection's certificate is of type 92 and
        // the payment's of type 100, so they do not collide.
        RetGan(QStringLiteral("41"), true, QStringLiteral("78"), 2, 300000, 1520.00);
        ASSERT_TRUE(GuardarConfRetenciones(C1, W1));

        // The second one proposes 41 again after a good row: it stops there,
        // and the lists after it are not written.
        CrearTablasTemporalesConformacion();
        TConformacionCobrosPagos W2;
        const TRComprobante C2 = Operacion(k.cobro, W2);
        RetGan(QStringLiteral("40"), true, QStringLiteral("78"), 2, 300000, 1520.00);
        RetGan(QStringLiteral("41"), true, QStringLiteral("78"), 2, 300000, 1520.00);
        RetIva(QStringLiteral("2026-12-03"), QStringLiteral("0003"), QStringLiteral("77"), QStringLiteral("831"), 'P',
               1, 100, 100);
        // The first operation may have printed its certificate; the reset leaves just the second
        // one's requests for the check at the end.
        imp = Impresiones();
        const Desenlace d = GuardarRetenciones(C2, W2, seam);
        EXPECT_FALSE(d.ok);
        EXPECT_EQ(d.mensaje, QString::fromUtf8(k.mensaje));
        // Number 40 and its rows stay for the save's annulment.
        const QStringList cert = Certificados(C2.IdComprobante);
        // Checked before the list is indexed: 40 was written and 41 was refused, so one
        // certificate remains.
        ASSERT_EQ(cert.size(), 1);
        EXPECT_TRUE(cert[0].contains(QStringLiteral("|0003|40|"))) << cert[0].toStdString();
        EXPECT_EQ(OtrosTributos(C2.IdComprobante).size(), 1);
        EXPECT_EQ(Movimientos(C2.IdComprobante).size(), 1);
        EXPECT_TRUE(imp.formularios.isEmpty()); // nothing printed
    }
}

TEST_F(Retenciones, AFailedInsertFailsTheStepWithTheRowsBeforeItLeftForTheAnnulment)
{
    // Each case makes the next table fail, so the counts trace the order of writing. The first
    // certificate gives 1 in the five places and the second adds 1 in the tables before the
    // failing one: with the relation table failing the result is "2|2|1|1|1".
    struct Caso {
        const char* tabla;
        // The voucher and cash inserts let the database error through; the three tables between
        // them turn it into a false return.
        bool lanza;          // the database error reaches the caller
        // Empty means that no text is compared, not that the text must be empty.
        const char* mensaje; // what the user is told
        const char* cuenta;  // certificates, other-tax, relation, detail and cash rows of the operation
    } casos[] = {
        {"Comprobantes", true, "", "1|1|1|1|1"},
        {"ComprobantesFacturasOtrosTributos", false, "Error al grabar Otros Tributos del Comprobante.", "2|1|1|1|1"},
        {"ComprobantesAfectadosSaldos", false, "", "2|2|1|1|1"},
        {"ComprobantesFormaPagoDetalle", false, "Error al grabar detalle de operación.", "2|2|2|1|1"},
        {"Caja", true, "", "2|2|2|2|1"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.tabla);
        seam.clear();
        CrearTablasTemporalesConformacion();
        TConformacionCobrosPagos W;
        const TRComprobante C = Operacion(false, W);
        RetGan(QString::number(Numerador(100)), true, QStringLiteral("78"), 2, 300000, 1520.00);
        // One more than the income-tax number, because that certificate moves the shared numerator
        // before this row is saved.
        RetIva(QStringLiteral("2026-12-03"), QStringLiteral("0003"), QString::number(Numerador(100) + 1),
               QStringLiteral("831"), 'P', 1, 31500, 31500);
        // The second certificate's row of the table fails.
        AdminSql(schema,
                 QStringLiteral("DELIMITER $$\nCREATE TRIGGER falla_forzada BEFORE INSERT ON %1 FOR EACH ROW "
                                "BEGIN IF @falla_certificado = 1 THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = "
                                "'falla forzada'; END IF; END$$\nDELIMITER ;")
                     .arg(QLatin1String(k.tabla)));
        // A variable of this session, and triggers run in the session that inserts, so it governs
        // the save made on this connection. At 0 the first certificate goes through.
        Exec(QStringLiteral("SET @falla_certificado = 0"));
        // After the first certificate's rows are written, the trigger arms.
        impresion.DeterminarTipoForm = [](const TRComprobante&, quint8) { return false; };
        // Cash is the last table written for a certificate, so its insert marks the first one as
        // complete and makes the next insert into the chosen table fail. In the Caja case both
        // triggers sit on the same table: the first row passes the check before the variable
        // becomes 1.
        AdminSql(schema, QStringLiteral("CREATE TRIGGER arma_falla AFTER INSERT ON Caja FOR EACH ROW "
                                        "SET @falla_certificado = 1"));
        const Desenlace d = GuardarRetenciones(C, W, seam);
        // Both triggers go before the checks, since the next round creates them under the same
        // names and its Operacion must be able to insert.
        AdminSql(schema, QStringLiteral("DROP TRIGGER falla_forzada"));
        AdminSql(schema, QStringLiteral("DROP TRIGGER arma_falla"));
        // Dropping the triggers does not clear the variable, which would stay at 1 for the rest of
        // the session.
        Exec(QStringLiteral("SET @falla_certificado = 0"));
        EXPECT_EQ(d.errorDb, k.lanza);
        EXPECT_FALSE(d.ok);
        if (*k.mensaje) {
            EXPECT_EQ(d.mensaje, QString::fromUtf8(k.mensaje));
        }
        const QString id = QString::number(C.IdComprobante);
        // The certificates are counted by type and by an id above the operation's, not through the
        // relation, because the one that failed halfway may have no relation row. Cash is counted
        // by id as well, as its rows belong to the certificates. Earlier rounds have lower ids and
        // stay out.
        EXPECT_EQ(
            Filas(QStringLiteral("SELECT (SELECT COUNT(*) FROM Comprobantes WHERE TipoComprobante IN (100, 116) AND "
                                 "Id_Comprobante > %1), (SELECT COUNT(*) FROM ComprobantesFacturasOtrosTributos WHERE "
                                 "Id_Comprobante = %1), (SELECT COUNT(*) FROM ComprobantesAfectadosSaldos WHERE "
                                 "Id_ComprobanteAfectado = %1), (SELECT COUNT(*) FROM ComprobantesFormaPagoDetalle "
                                 "WHERE Id_Comprobante = %1), (SELECT COUNT(*) FROM Caja WHERE Id_Comprobante > %1)")
                      .arg(id))
                .value(0),
            QString::fromUtf8(k.cuenta));
        // Nothing stays locked: another workstation may number certificates.
        EXPECT_TRUE(SinTablasBloqueadas(schema));
        OtraSesion otra(schema);
        // A named lock is not released by a rollback, so it is checked apart from the table locks.
        // IS_FREE_LOCK gives 1 when no session holds it.
        EXPECT_EQ(otra.Valor(QStringLiteral("SELECT IS_FREE_LOCK('trv_certificados_%1_1')").arg(schema)).toInt(), 1);
    }
}

// The row is a good one with a positive amount, so it is the kind of operation that keeps it from
// being saved; the save still reports success.
TEST_F(Retenciones, DepositsAndChequeSalesWriteNoWithholdings)
{
    for (TOperCobranza oper : {TOperCobranza::TOCDepBco, TOperCobranza::TOCVtaChq}) {
        CrearTablasTemporalesConformacion();
        TConformacionCobrosPagos W;
        const TRComprobante C = Operacion(false, W);
        // Changed after Operacion, which sets the payment type itself.
        W.TOper = oper;
        RetGan(QStringLiteral("41"), true, QStringLiteral("78"), 2, 300000, 1520.00);
        const QString antes = Cuenta();
        EXPECT_TRUE(GuardarConfRetenciones(C, W));
        EXPECT_EQ(Cuenta(), antes);
    }
}

// The certificate printed by the program's own services on the national
// form of the build, into the PDF the point of sale's template names: the
// certificate, the supplier, the payment order, the regime and the amount;
// a payment order has no form there, and the chooser says so.
TEST_F(Retenciones, CertificateIsPrintedOnItsFormAndAVoucherWithoutFormIsTold)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The default locale belongs to the whole process, so it is kept and put back right after the
    // save, before an ASSERT can leave the test.
    const QLocale localeAntes;
    // Gives the amounts the form the PDF is searched for, such as "1.520,00".
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Argentina));
    // The names between the separators are filled in for each voucher: the type's name becomes the
    // folder and the number the file, which gives "Certif. Retencion Ganancias/0003-00000041.pdf".
    // The types listed are the payment order, 5, and the income-tax certificate, 100.
    PtoVtaImprimePDF(3, dir.path() + QStringLiteral("/@TIPOCOMPROBANTE\\@NROCOMPROBANTE.pdf"), {5, 100});

    TConformacionCobrosPagos W;
    const TRComprobante C = Operacion(false, W);
    RetGan(QStringLiteral("41"), true, QStringLiteral("78"), 2, 300000, 1520.00);
    // Replaces the recorders installed by SetUp, so this save prints for real and imp is not used
    // here.
    InstalarImpresionCobrosPagos(PreguntasImpresionPrueba());
    seam.clear();
    EXPECT_TRUE(GuardarConfRetenciones(C, W));
    QLocale::setDefault(localeAntes);
    EXPECT_TRUE(seam.messages().isEmpty()) << seam.lastMessage().toStdString();

    const QString pdf = dir.filePath(QStringLiteral("Certif. Retencion Ganancias/0003-00000041.pdf"));
    ASSERT_TRUE(QFile::exists(pdf));
    // Runs of spaces and line breaks become one space, so the phrases are found however the page
    // is laid out.
    const QString texto = PdfText(pdf).simplified();
    for (const char* s :
         {"CERTIFICADO DE RETENCION", "Nro.: 0000-0003-00000041", "Fecha: 03/12/2026", "HERRAMIENTAS ARGENTINAS S.A.",
          "Orden de Pago 0003-00007005", "Impuesto a las Ganancias", "Enajenación de bienes muebles y bienes de cambio",
          "Monto retenido: $ 1.520,00", "Monto del comprobante: $ 363.000,00"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(s))) << s << "\n" << texto.toStdString();

    // A voucher of a type the sample forms have no form for (a voucher of
    // cash, type 110).
    TRComprobante vale = C;
    // Changes the copy alone; the type is what the chooser is expected to find no form for.
    vale.TipoComprobante = 110;
    seam.clear();
    EXPECT_FALSE(ProveedorImpresion().DeterminarTipoForm(vale, 0));
    // Exactly one message, and checked before its text is read.
    ASSERT_EQ(seam.messages().size(), 1);
    EXPECT_TRUE(
        seam.lastMessage().startsWith(QStringLiteral("Imposible Imprimir, no se encuentra Formulario de Impresion : ")))
        << seam.lastMessage().toStdString();
    // The certificate printed before did have a form, so this shows that a failed choice does not
    // leave the earlier one in force.
    EXPECT_FALSE(FormularioEnCurso().Determinado);
}
