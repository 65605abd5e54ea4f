// A payment order saved whole, on the real server, the way the composition
// window drives it: the supplier's invoice of 300,000 plus VAT, the
// withholding engine's proposal (income tax and the province's gross
// income), the rest in cash (and, for the failure cases, a portfolio cheque
// as well), then the save sequence. Read back: every row the save leaves.
// Then every write of that save failed in its turn, by the data layer's
// injected failure and by the server's own trigger, and the same payment
// annulled by hand through the voucher annulment: nothing of it left in
// force, the invoice owing exactly what it owed, the cheque back in the
// portfolio.
#include "ImpresionPrueba.h"
#include "PruebaCobrosPagos.h"

#include "core/data/DataModule.h"
#include "core/data/FallasInyectadas.h"
#include "core/ui/Pantalla.h"
#include "support/PdfText.h"
#include "support/QStringPrint.h"
#include "support/Rutas.h"
#include "support/TestDb.h"
#include "treasury/AnulacionCuentasCaja.h"
#include "treasury/CobrosPagos.h"
#include "treasury/CobrosPagosGuardar.h"
#include "treasury/ImpresionCobrosPagos.h"
#include "treasury/ProponenteRetencionesPagos.h"
#include "vouchers/ComprobantesAnulacion.h"
#include "vouchers/ComprobantesEscritura.h"

#include <gtest/gtest.h>

#include <QDirIterator>
#include <QLocale>
#include <QMap>
#include <QTemporaryDir>
#include <QRegularExpression>

using namespace trv;
using namespace trv::test;

namespace {

// The tables a payment writes rows of its own into (each with a state).
const QStringList kTablasConEstado{QStringLiteral("Comprobantes"),
                                   QStringLiteral("CCEmpre"),
                                   QStringLiteral("ComprobantesAfectadosSaldos"),
                                   QStringLiteral("ComprobantesFormaPagoDetalle"),
                                   QStringLiteral("ComprobantesFacturasOtrosTributos"),
                                   QStringLiteral("Caja")};

class CobrosPagosCompleto : public PruebaCobrosPagos {
protected:
    CobrosPagosCompleto()
        : PruebaCobrosPagos(QStringLiteral("cpcompleto"), {QStringLiteral("db/testing/810-fallas-provocadas.sql")})
    {}

    void SetUp() override
    {
        PruebaCobrosPagos::SetUp();
        // The payment order and the income-tax certificate at point of sale 3.
        Exec(QStringLiteral(
            "INSERT INTO NumeradoresComprobantes (Id_PtoVta, Tipo, Nombre, NombreAbreviado, Activo, Grupo, "
            "ProximoNro, Copias) VALUES (3, 5, 'Orden de Pago', 'OP', 1, 'Pagos', 310, 1), "
            "(3, 100, 'Certif. Retencion Ganancias', 'CRG', 1, 'Tesoreria', 41, 1)"));
        // The supplier's gross-income rate in the province's register.
        Exec(QStringLiteral("INSERT INTO Empresas_PercRet (Id_Entidad, Id_Sucursal, FechaAlta, Id_Empresa, CUIT, "
                            "Id_TipoTributo, Id_Provincia, FPublicacion, FDesde, FHasta, Percepcion, Retencion, "
                            "Usuario, Estado) VALUES (1, 1, '2026-12-10 09:00:00', 12, '30500123458', 2, 2, "
                            "'2026-12-10', '2026-12-01', '2099-12-31', 1, 0.5, 'admin', 20)"));
        // The supplier's invoice: 300,000 net at 21 %.
        fac =
            ComprobanteGuardado(26, 363000, kProveedor, 'P', 1, QStringLiteral("Mercadería"), EncodeDate(2026, 11, 20));
        fac.NroComprobante = QStringLiteral("00004411");
        fac.Estado = 2;
        ASSERT_TRUE(UpdateRegComprobante(fac));
        Exec(QStringLiteral(
                 "INSERT INTO ComprobantesTasasIva (Id_Comprobante, Id_TasaIVA, PorcIVA, BaseImp, ImpNoGrabado, "
                 "ImporteIVA) VALUES (%1, 5, 21, 300000, 0, 63000)")
                 .arg(fac.IdComprobante));
    }

    // The composition of the payment as the window leaves it: the engine's
    // proposal at point of sale 3, a portfolio cheque when asked, the rest
    // in cash.
    void Componer(TConformacionCobrosPagos& W, bool conCheque)
    {
        Exec(QStringLiteral(
                 "UPDATE Comprobantes SET Saldo = Total, Estado = 2, FechaPago = NULL WHERE Id_Comprobante = %1")
                 .arg(fac.IdComprobante));
        TAComprobantesImpagos imp;
        imp[1] = Impago(fac, 363000);
        W.Retenciones = ProponenteRetencionesPagos();
        W.Preguntas = PreguntasAlUsuario();
        ASSERT_TRUE(W.Abrir(TOperCobranza::TOCPago, TOrigenImputacion::TOIMenu, imp, EncodeDate(2026, 12, 10),
                            Empresa(kProveedor), 'P', 363000));
        W.IdUsuarioCaja = 1;
        ASSERT_TRUE(W.CambioPuntoDeVenta(3));
        if (conCheque) {
            Exec(QStringLiteral(
                "INSERT INTO CobroConfCheques (Id_Cheque, FechaDeposito, Id_EntidadBancaria, Id_Banco, "
                "CodigoBanco, Id_Chequera, NroCheque, CodDivisa, CotDivisa, Importe, Clase, EsPropio) VALUES "
                "(2, '2027-01-10', 2, NULL, '007', NULL, '00981276', 'P', 1, 96250.5, 3, FALSE)"));
            W.CalcularTotales();
        }
        ASSERT_TRUE(W.CompletaConEfectivo());
        ASSERT_TRUE(W.TerminarHabilitado);
    }

    // Rows of each table not deleted (and, for an annulment, not annulled).
    static QMap<QString, int> Vivas(int estado)
    {
        QMap<QString, int> m;
        for (const QString& t : kTablasConEstado)
            m[t] = Valor(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Estado NOT IN (22, %2)").arg(t).arg(estado))
                       .toInt();
        return m;
    }
    QString Factura() const
    {
        return Filas(QStringLiteral("SELECT Saldo, Estado FROM Comprobantes WHERE Id_Comprobante = %1")
                         .arg(fac.IdComprobante))
            .value(0);
    }
    static QString ChequeCartera()
    {
        return Filas(QStringLiteral("SELECT EnCartera, Estado, IFNULL(Id_Comprobante_Egreso, '-') FROM Cheques "
                                    "WHERE Id_Cheque = 2"))
            .value(0);
    }
    // The vouchers the payment wrote: itself and its certificates.
    static QStringList Escritos(qint32 id)
    {
        return Filas(QStringLiteral("SELECT TipoComprobante, Estado FROM Comprobantes WHERE Id_Comprobante = %1 OR "
                                    "Id_Comprobante IN (SELECT Id_Comprobante FROM ComprobantesAfectadosSaldos WHERE "
                                    "Id_ComprobanteAfectado = %1) ORDER BY Id_Comprobante")
                         .arg(id));
    }

    // Nothing the payment wrote is left in force: the rows of every table
    // that are neither deleted nor annulled are those there were before,
    // every voucher it wrote carries the state, the invoice and the
    // portfolio cheque are as they were.
    void NadaEnVigor(qint32 id, int estado, const QMap<QString, int>& antes, const QString& factura,
                     const QString& cheque)
    {
        EXPECT_EQ(Vivas(estado), antes);
        EXPECT_EQ(Factura(), factura);
        EXPECT_EQ(ChequeCartera(), cheque);
        if (id == 0)
            return;
        for (const QString& e : Escritos(id))
            EXPECT_EQ(e.section(QLatin1Char('|'), 1), QString::number(estado)) << e.toStdString();
        for (const QString& t : kTablasConEstado.mid(1))
            EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Id_Comprobante = %2 AND Estado <> %3")
                                .arg(t)
                                .arg(id)
                                .arg(estado))
                          .toInt(),
                      0)
                << t.toStdString();
        // The certificates' own relation and cash rows.
        EXPECT_EQ(
            Valor(QStringLiteral("SELECT COUNT(*) FROM Caja K JOIN ComprobantesAfectadosSaldos R ON R.Id_Comprobante = "
                                 "K.Id_Comprobante WHERE R.Id_ComprobanteAfectado = %1 AND K.Estado <> %2")
                      .arg(id)
                      .arg(estado))
                .toInt(),
            0);
    }

    TRComprobante fac;
};

// The payment order with the proposed withholdings, saved whole.
TEST_F(CobrosPagosCompleto, PaymentOrderWithProposedWithholdingsInCashLeavesEveryRow)
{
    TConformacionCobrosPagos W;
    Componer(W, false);
    // Income tax: 2 % of what exceeds 224,000; gross income 0.5 % of the net.
    EXPECT_EQ(Filas(QStringLiteral("SELECT Importe + 0e0 FROM CobroConfRetGan")), QStringList{QStringLiteral("1520")});
    EXPECT_EQ(Filas(QStringLiteral("SELECT Importe + 0e0 FROM CobroConfRetIB")), QStringList{QStringLiteral("1500")});
    const qint64 n5 = Numerador(3, 5), n100 = Numerador(3, 100);
    seam.clear();
    ASSERT_TRUE(Cobrar(W)) << mensajes.join(QStringLiteral(" / ")).toStdString();
    const qint32 id = idCobro;

    // The order and its two certificates, linked to it.
    EXPECT_EQ(
        Filas(QStringLiteral("SELECT TipoComprobante, Id_PtoVta, Total, Estado, Id_Empresa FROM Comprobantes WHERE "
                             "Id_Comprobante = %1")
                  .arg(id)),
        QStringList{QStringLiteral("5|3|363000|1|12")});
    EXPECT_EQ(
        Filas(QStringLiteral("SELECT V.TipoComprobante, V.Total, V.Estado, R.ImporteAplicado, R.Estado FROM "
                             "ComprobantesAfectadosSaldos R JOIN Comprobantes V ON V.Id_Comprobante = R.Id_Comprobante "
                             "WHERE R.Id_ComprobanteAfectado = %1 ORDER BY V.Id_Comprobante")
                  .arg(id)),
        (QStringList{QStringLiteral("100|1520|20|1520|20"), QStringLiteral("105|1500|1|1500|20")}));
    // Their other-tax rows.
    EXPECT_EQ(
        Filas(QStringLiteral("SELECT TipoCompCertificado, Id_Tributo, Importe, Estado FROM "
                             "ComprobantesFacturasOtrosTributos WHERE Id_Comprobante = %1 ORDER BY Id_OtroTributo")
                  .arg(id)),
        (QStringList{QStringLiteral("100|4|1520|20"), QStringLiteral("105|2|1500|20")}));
    // The link to the invoice, paid whole.
    EXPECT_EQ(Filas(QStringLiteral("SELECT Id_ComprobanteAfectado, SaldoAnt, ImporteAplicado, SaldoPos, Estado FROM "
                                   "ComprobantesAfectadosSaldos WHERE Id_Comprobante = %1")
                        .arg(id)),
              QStringList{QStringLiteral("%1|363000|363000|0|1").arg(fac.IdComprobante)});
    // Payment detail: the cash and the two certificates.
    EXPECT_EQ(
        Filas(QStringLiteral("SELECT TipoMovCaja, Importe, TipoCompModoPago, Estado FROM ComprobantesFormaPagoDetalle "
                             "WHERE Id_Comprobante = %1 ORDER BY TipoMovCaja")
                  .arg(id)),
        (QStringList{QStringLiteral("3|359980|-|20"), QStringLiteral("11|1520|100|20"),
                     QStringLiteral("12|1500|105|1")}));
    // Cash: the cash paid out and the certificates.
    EXPECT_EQ(
        Filas(QStringLiteral("SELECT K.TipoMovCaja, K.Importe, K.Estado FROM Caja K WHERE K.Id_Comprobante = %1 OR "
                             "K.Id_Comprobante IN (SELECT Id_Comprobante FROM ComprobantesAfectadosSaldos WHERE "
                             "Id_ComprobanteAfectado = %1) ORDER BY K.TipoMovCaja")
                  .arg(id)),
        (QStringList{QStringLiteral("3|-359980|20"), QStringLiteral("11|-1520|20"), QStringLiteral("12|-1500|20")}));
    // The supplier's current account.
    EXPECT_EQ(Filas(QStringLiteral(
                        "SELECT Id_Empresa, TipoComprobante, Importe, Estado FROM CCEmpre WHERE Id_Comprobante = %1")
                        .arg(id)),
              QStringList{QStringLiteral("12|5|363000|20")});
    // The invoice paid on the day.
    EXPECT_EQ(Factura(), QStringLiteral("0|1"));
    EXPECT_EQ(
        Valor(QStringLiteral("SELECT FechaPago FROM Comprobantes WHERE Id_Comprobante = %1").arg(fac.IdComprobante))
            .toString(),
        QStringLiteral("2026-12-10"));
    // Each numerator once.
    EXPECT_EQ(Numerador(3, 5), n5 + 1);
    EXPECT_EQ(Numerador(3, 100), n100 + 1);
    // The order and both certificates printed.
    EXPECT_EQ(impresos.size(), 3) << impresos.join(QStringLiteral(", ")).toStdString();
    EXPECT_TRUE(impresos.filter(QRegularExpression(QStringLiteral("^100 "))).size() == 1)
        << impresos.join(QStringLiteral(", ")).toStdString();
    EXPECT_TRUE(impresos.filter(QRegularExpression(QStringLiteral("^105 "))).size() == 1)
        << impresos.join(QStringLiteral(", ")).toStdString();
}

// The same payment printed by the program's own services on the sample
// forms of the build, each certificate into a PDF by the point of sale's
// template: the income-tax certificate on the national form, the gross-income
// one on the form of its province. The order itself has no form: the
// chooser says so, through the seam, in its seven lines.
TEST_F(CobrosPagosCompleto, PaymentOrderWithWithholdingsPrintsBothCertificatesOnTheirForms)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QLocale localeAntes;
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Argentina));
    PtoVtaImprimePDF(3, dir.path() + QStringLiteral("/@TIPOCOMPROBANTE\\@NROCOMPROBANTE.pdf"), {5, 100, 105});
    InstalarImpresionCobrosPagos(PreguntasImpresionPrueba());
    TConformacionCobrosPagos W;
    Componer(W, false);
    seam.clear();
    const bool guardado = Cobrar(W);
    QLocale::setDefault(localeAntes);
    ASSERT_TRUE(guardado) << mensajes.join(QStringLiteral(" / ")).toStdString();
    // (Income-tax certificates are numbered by year.)

    QStringList pdfs;
    for (QDirIterator it(dir.path(), {QStringLiteral("*.pdf")}, QDir::Files, QDirIterator::Subdirectories);
         it.hasNext();)
        pdfs << it.next().mid(dir.path().size() + 1);
    pdfs.sort();
    const QString nroIB =
        Valor(QStringLiteral("SELECT NroComprobante FROM Comprobantes WHERE TipoComprobante = 105 AND "
                             "Id_Comprobante > %1")
                  .arg(idCobro))
            .toString();
    ASSERT_EQ(pdfs, (QStringList{QStringLiteral("Certif. Retencion Ganancias/2026-00000041.pdf"),
                                 QStringLiteral("Certif. Retencion IIBB/0003-%1.pdf").arg(nroIB, 8, QLatin1Char('0')),
                                 QStringLiteral("Orden de Pago/0003-00000310.pdf")}))
        << seam.messages().join(QStringLiteral(" / ")).toStdString();

    const QString ganancias = PdfText(dir.filePath(pdfs[0])).simplified();
    for (const char* s : {"CERTIFICADO DE RETENCION", "0000-2026-00000041", "Impuesto a las Ganancias",
                          "Enajenación de bienes muebles y bienes de cambio", "Orden de Pago 0003-00000310",
                          "$ 363.000,00", "$ 1.520,00", "Anulado: NO", "HERRAMIENTAS ARGENTINAS S.A.",
                          "Calle: Av. Colón 1234", "10 de Diciembre de 2026"})
        EXPECT_TRUE(ganancias.contains(QString::fromUtf8(s))) << s << "\n" << ganancias.toStdString();
    const QString ibb = PdfText(dir.filePath(pdfs[1])).simplified();
    for (const char* s : {"INGRESOS BRUTOS", "Orden de Pago 0003-00000310", "$ 300.000,00", "% 0,50", "$ 1.500,00"})
        EXPECT_TRUE(ibb.contains(QString::fromUtf8(s))) << s << "\n" << ibb.toStdString();

    // The payment order on the receipt form: the invoice it pays, its cash
    // and both certificates among its means.
    const QString op = PdfText(dir.filePath(pdfs[2])).simplified();
    for (const char* s : {"Nro.: 0003-00000310", "HERRAMIENTAS ARGENTINAS S.A. (500)", "0003-00004411",
                          "Efvo Pesos $ 359.980,00", "$ 1.520,00", "$ 1.500,00"})
        EXPECT_TRUE(op.contains(QString::fromUtf8(s))) << s << "\n" << op.toStdString();
    EXPECT_EQ(seam.messages(), QStringList());
}

// Every write of the save failed in its turn: the save fails, the window
// comes back, the user is told to mend the numbering, and nothing of the
// payment is left in force.
TEST_F(CobrosPagosCompleto, EveryWriteOfAPaymentWithWithholdingsAndAChequeFailedInTurn)
{
    const QString factura = Factura(), cheque = ChequeCartera();
    QList<TSentenciaVista> sentencias;
    {
        TConformacionCobrosPagos W;
        Componer(W, true);
        RegistrarSentencias();
        ASSERT_TRUE(Cobrar(W)) << mensajes.join(QStringLiteral(" / ")).toStdString();
        sentencias = SentenciasRegistradas();
        QuitarFallasInyectadas();
        InstalarAnulacionCuentasCaja();
        {
            const TResultadoAnulacion anulacion = AnularEliminarComprobante(idCobro, nullptr, false, 22);
            ASSERT_TRUE(anulacion.Hecho) << anulacion.TextosMensajes().join(QLatin1Char('\n')).toStdString();
        }
        ASSERT_EQ(Factura(), factura);
        ASSERT_EQ(ChequeCartera(), cheque);
    }
    const QStringList escrituras{QStringLiteral("INSERT"), QStringLiteral("UPDATE"), QStringLiteral("DELETE"),
                                 QStringLiteral("CALL")};

    struct Caso {
        QString nombre;
        std::function<void()> inyectar;
    };
    QList<Caso> casos;
    QMap<QString, int> vistas;
    for (const TSentenciaVista& v : sentencias) {
        const int enesima = ++vistas[v.verbo + QLatin1Char(' ') + v.tabla];
        if (!escrituras.contains(v.verbo))
            continue;
        casos.append({QStringLiteral("%1 %2 #%3").arg(v.verbo, v.tabla).arg(enesima),
                      [v, enesima] { InyectarFalla(v.verbo, v.tabla, enesima); }});
    }
    // The server's own refusal, for the rows a payment adds.
    for (const auto& [tabla, tras] :
         std::initializer_list<std::pair<const char*, int>>{{"Comprobantes", 0},
                                                            {"Comprobantes", 1},
                                                            {"Comprobantes", 2},
                                                            {"CCEmpre", 0},
                                                            {"ComprobantesFacturasOtrosTributos", 0},
                                                            {"ComprobantesFacturasOtrosTributos", 1},
                                                            {"ComprobantesFormaPagoDetalle", 2},
                                                            {"Caja", 1},
                                                            {"Caja", 2}})
        casos.append({QStringLiteral("server INSERT %1 after %2").arg(QString::fromLatin1(tabla)).arg(tras),
                      [t = QString::fromLatin1(tabla), tras] {
                          Conexion().exec(
                              QStringLiteral("SET @FallaTabla = '%1', @FallaOperacion = 'INSERT', @FallaTras = %2")
                                  .arg(t)
                                  .arg(tras));
                      }});
    casos.append({QStringLiteral("server UPDATE Cheques"), [] {
                      Conexion().exec(
                          QStringLiteral("SET @FallaTabla = 'Cheques', @FallaOperacion = 'UPDATE', @FallaTras = 0"));
                  }});

    int fallidas = 0;
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre.toStdString());
        TConformacionCobrosPagos W;
        Componer(W, true);
        const QMap<QString, int> antes = Vivas(22);
        const qint32 anterior = idCobro;
        seam.clear();
        impresos.clear();
        k.inyectar();
        const bool ok = Cobrar(W);
        QuitarFallasInyectadas();
        Conexion().exec(QStringLiteral("SET @FallaTabla = NULL, @FallaOperacion = NULL, @FallaTras = NULL"));
        const qint32 id = idCobro != anterior ? idCobro : 0;
        if (ok) {
            // A write the save may do without: it stands whole; taken back
            // for the next case.
            ASSERT_NE(id, 0);
            EXPECT_EQ(Factura(), QStringLiteral("0|1"));
            EXPECT_EQ(Escritos(id).size(), 3);
            {
                const TResultadoAnulacion anulacion = AnularEliminarComprobante(id, nullptr, false, 22);
                ASSERT_TRUE(anulacion.Hecho) << anulacion.TextosMensajes().join(QLatin1Char('\n')).toStdString();
            }
            continue;
        }
        ++fallidas;
        const bool nadaEscrito = k.nombre.startsWith(QStringLiteral("INSERT OperacionesEnCurso "));
        EXPECT_EQ(UltimoMensaje(), nadaEscrito ? kCobroCanceladoSinComprobantes : kMensajeFinal)
            << mensajes.join(QStringLiteral(" / ")).toStdString();
        EXPECT_TRUE(impresos.isEmpty());
        NadaEnVigor(id, 22, antes, factura, cheque);
    }
    EXPECT_GT(fallidas, 12);
}

// The same payment annulled by hand (state 3) through the voucher
// annulment, as the voucher inspector does.
TEST_F(CobrosPagosCompleto, ThePaymentAnnulledByHandLeavesNothingInForce)
{
    const QString factura = Factura(), cheque = ChequeCartera();
    TConformacionCobrosPagos W;
    Componer(W, true);
    const QMap<QString, int> antes = Vivas(3);
    ASSERT_TRUE(Cobrar(W)) << mensajes.join(QStringLiteral(" / ")).toStdString();
    const qint32 id = idCobro;
    ASSERT_EQ(ChequeCartera().section(QLatin1Char('|'), 0, 0), QStringLiteral("0"));
    InstalarAnulacionCuentasCaja();
    seam.clear();
    {
        const TResultadoAnulacion anulacion = AnularEliminarComprobante(id, nullptr, false, 3);
        ASSERT_TRUE(anulacion.Hecho) << anulacion.TextosMensajes().join(QLatin1Char('\n')).toStdString();
    }
    EXPECT_EQ(Escritos(id).size(), 3);
    NadaEnVigor(id, 3, antes, factura, cheque);
}

} // namespace
