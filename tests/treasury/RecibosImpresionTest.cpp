// Receipts printed on their form, on the real server: a collection saved by
// the save sequence for two invoices, paid with dollars, a customer's cheque
// and a withholding, chosen and printed the way the program prints it, in
// PDF-only mode; the values are read from the form variables and the PDF.
#include "ImpresionPrueba.h"
#include "PruebaCobrosPagos.h"

#include "core/data/DataModule.h"
#include "core/seam/AppError.h"
#include "core/text/Fechas.h"
#include "printing/ComprobantesImpGral.h"
#include "printing/VariablesFormulario.h"
#include "support/PdfText.h"
#include "support/QStringPrint.h"
#include "support/TestDb.h"
#include "treasury/CobrosPagosGuardar.h"
#include "treasury/ImpresionCobrosPagos.h"
#include "treasury/ImpresionRecibos.h"
#include "vouchers/ComprobantesConsultas.h"
#include "vouchers/ComprobantesLectura.h"
#include "vouchers/IniSwitches.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QLocale>
#include <QTemporaryDir>

using namespace trv;
using namespace trv::test;

namespace {

// The text of a variable's line, without the blanks of its width.
QString Var(const QString& nombre, int renglon = 1)
{
    // An unknown name gives a marker text instead of an empty one, so a misspelt variable cannot
    // pass where a blank is expected.
    TVariableFormulario v;
    if (!GetVarFormulario(nombre, v))
        return QStringLiteral("<no existe>");
    // Lines count from 1. Only the blanks on the right are cut; those on the left stay, so a
    // right-aligned amount has to be compared with Importe20 or trimmed by the caller.
    QString s = v.ValorVar[renglon];
    while (s.endsWith(QLatin1Char(' ')))
        s.chop(1);
    return s;
}

// A line of the lists: columns 1..n of the series joined by '|'.
QString Linea(const char* serie, int renglon, int columnas)
{
    QStringList c;
    for (int k = 1; k <= columnas; ++k)
        c << Var(QStringLiteral("%1%2").arg(QLatin1String(serie)).arg(k), renglon);
    return c.join(QLatin1Char('|'));
}

// Right-aligns an amount in 20 characters: "10.000,00" has 9, so 11 blanks go in front. The text
// must not be longer than 20.
QString Importe20(const QString& s) { return QString(20 - s.size(), QLatin1Char(' ')) + s; }

// Offers two ways to a receipt. CobroDeDosFacturas goes through the composition and the save
// sequence; Recibo, Aplicacion and Medio write the rows straight into the tables, for cases that
// are easier to state as data. Either way the test then loads the form variables or prints, and
// reads the result with Var and Linea.
class RecibosImpresion : public PruebaCobrosPagos {
protected:
    RecibosImpresion() : PruebaCobrosPagos(QStringLiteral("recimp")) {}

    void SetUp() override
    {
        // The base goes first, because the update of the dollar rate below needs its database.
        PruebaCobrosPagos::SetUp();
        ASSERT_TRUE(dir.isValid());
        // The expected texts use a point for thousands and a comma for decimals, as in
        // "10.000,00", so the default locale is fixed here and not left to the machine.
        QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Argentina));
        InstalarImpresionCobrosPagos(PreguntasImpresionPrueba());
        // The same rate that CobroDeDosFacturas passes with its cash, so 5 dollars are worth 5,250
        // pesos.
        Exec(QStringLiteral("UPDATE Divisas SET Valor = 1050 WHERE Codigo = 'D'"));
    }
    void TearDown() override
    {
        // The table of printers outlives the fixture, so it is emptied here to keep one test's
        // printers out of the next.
        ImpresoresComprobantes() = {};
        PruebaCobrosPagos::TearDown();
    }

    // The collection of the two invoices (10,000 and 6,000): 5 dollars at
    // 1,050, a customer's cheque of 7,750 and a gross-income withholding of
    // 3,000 withheld on a base of 100,000 at 3 %.
    qint32 CobroDeDosFacturas()
    {
        // Receipts X, numbered at point of sale 3.
        SetSucursal(true, false, false);
        f1 = Factura(12, kCliente, QStringLiteral("00001540"), 10000, EncodeDate(2026, 11, 20));
        f2 = Factura(12, kCliente, QStringLiteral("00001552"), 6000, EncodeDate(2026, 11, 28));
        TAComprobantesImpagos imp;
        // The applied vouchers are held from index 1. Their amounts, 10,000 and 6,000, add up to
        // the 16,000 given to Abrir, and a change to one needs the other changed too.
        imp[1] = Impago(f1, 10000);
        imp[2] = Impago(f2, 6000);
        TConformacionCobrosPagos W;
        Abrir(W, TOperCobranza::TOCCobro, TOrigenImputacion::TOIMenu, imp, kCliente, 16000);
        EXPECT_TRUE(W.AgregarEfectivo('D', 1050, 5));
        const TRChequeConformacion ch = ChequeDelCliente(7750);
        EXPECT_TRUE(W.AgregarCheque(ch));
        // The first withholding of its table gets row 0, and that index is what ModificarRetencion
        // needs to fill in the number, base, rate and amount.
        const int fila = W.NuevaRetencion(TTablaRetencion::IIBB);
        EXPECT_EQ(fila, 0);
        EXPECT_TRUE(W.ModificarRetencion(TTablaRetencion::IIBB, fila, QStringLiteral("00000077"), 100000, 3, 3000));
        W.CalcularTotales();
        // The means have to cover the two invoices exactly: 5,250 in cash, 7,750 by cheque and
        // 3,000 withheld make 16,000.
        EXPECT_DOUBLE_EQ(W.TotalTotal, 16000);
        EXPECT_TRUE(Cobrar(W)) << mensajes.join(QStringLiteral(" / ")).toStdString();
        return idCobro;
    }

    // Chooses the receipt's form and prints it to PDF; the PDF written.
    QString Imprimir(const TRComprobante& C)
    {
        // The test of refused printing shows what the placeholder in the file name becomes: the
        // point of sale and the number, as in 0003-<number>.pdf.
        PtoVtaImprimePDF(C.IdPtoVta, dir.path() + QStringLiteral("/@NROCOMPROBANTE.pdf"), {C.TipoComprobante});
        const TPreguntasImpresion P = PreguntasImpresionPrueba();
        // Without a form, the text returned names the voucher type, the point of sale and the
        // messages shown. The caller looks for a file of that name, does not find it and prints
        // the text as the reason of the failure.
        if (!DeterminarTipoForm(false, false, C.IdPtoVta, C.TipoComprobante, 0, P))
            return QStringLiteral("<sin formulario> %1 %2 ").arg(C.TipoComprobante).arg(C.IdPtoVta) +
                   seam.messages().join(QStringLiteral(" / "));
        QString pdf;
        // Comes after DeterminarTipoForm because printing relies on the form chosen there. The
        // path of the file comes back through pdf.
        ImprimirComprobante(C, GetTipoImprimeDetOrd(), true, pdf, P);
        return pdf;
    }

    // A receipt X of 1,000 to the customer, written by the voucher store,
    // with no lines of its own yet.
    TRComprobante Recibo()
    {
        // Type 90 and this date are repeated as literals in the rows that Aplicacion and Medio
        // insert, so all three must change together.
        TRComprobante r =
            ComprobanteGuardado(90, 1000, kCliente, 'P', 1, QStringLiteral("Cobranza"), EncodeDate(2026, 12, 10));
        return r;
    }
    // An application row of the receipt to a voucher of the given type and
    // state.
    qint32 Aplicacion(const TRComprobante& r, quint8 tipo, quint8 estado, double ant, double aplicado,
                      const QString& concepto = QStringLiteral("Cuota diciembre"))
    {
        // The voucher is created for the amount of its balance before the receipt (ant), and its
        // state is then set by SQL to the one the case asks for.
        TRComprobante a = ComprobanteGuardado(tipo, ant, kCliente, 'P', 1, concepto, EncodeDate(2026, 11, 30));
        Exec(QStringLiteral("UPDATE Comprobantes SET Estado = %1 WHERE Id_Comprobante = %2")
                 .arg(estado)
                 .arg(a.IdComprobante));
        // The balance after is worked out here: 900 before and 280 applied leave 620. Nothing
        // checks that the applied amount is within the balance.
        Exec(QStringLiteral("INSERT INTO ComprobantesAfectadosSaldos (Fecha, Tipo, TipoAfectado, Id_Comprobante, "
                            "Id_ComprobanteAfectado, SaldoAnt, ImporteAplicado, SaldoPos) VALUES ('2026-12-10', 90, "
                            "%1, %2, %3, %4, %5, %6)")
                 .arg(tipo)
                 .arg(r.IdComprobante)
                 .arg(a.IdComprobante)
                 .arg(ant)
                 .arg(aplicado)
                 .arg(ant - aplicado));
        return a.IdComprobante;
    }
    // A means row of the receipt.
    void Medio(const TRComprobante& r, quint8 movCaja, double importe, char divisa, double cot, qint64 idModo,
               quint8 tipoModo)
    {
        // A zero idModo or tipoModo is stored as NULL, which stands for a means with no voucher
        // behind it. The currency amount is importe / cot, so cot must not be 0; for pesos it is 1
        // and both amounts are equal.
        Exec(QStringLiteral("INSERT INTO ComprobantesFormaPagoDetalle (Id_Comprobante, Tipo, Fecha, TipoMovCaja, "
                            "Importe, ImporteDivAplicado, Divisa, Cotizacion, Id_ComprobanteModoPago, "
                            "TipoCompModoPago) VALUES (%1, 90, '2026-12-10', %2, %3, %4, '%5', %6, %7, %8)")
                 .arg(r.IdComprobante)
                 .arg(movCaja)
                 .arg(importe)
                 .arg(importe / cot)
                 .arg(QLatin1Char(divisa))
                 .arg(cot)
                 .arg(idModo == 0 ? QStringLiteral("NULL") : QString::number(idModo))
                 .arg(tipoModo == 0 ? QStringLiteral("NULL") : QString::number(tipoModo)));
    }

    // The directory is removed with its files when the fixture is destroyed, so a PDF has to be
    // read within its own test.
    QTemporaryDir dir;
    // Filled by CobroDeDosFacturas only; a test that builds its receipt with Recibo must not read
    // them.
    TRComprobante f1, f2;
};

// Follows one collection from the save to the page: the receipt is read back from the database,
// printed, and then checked first in the form variables and last in the text of the PDF.
TEST_F(RecibosImpresion, ACollectionOfTwoInvoicesPrintsItsAppliedRowsAndItsMeans)
{
    const qint32 id = CobroDeDosFacturas();
    ASSERT_NE(id, 0);
    TRComprobante C;
    ASSERT_TRUE(GetRComprobante(id, C));
    // Drops what the save may have shown, so the check below sees the messages of the printing
    // alone.
    seam.clear();
    const QString pdf = Imprimir(C);
    EXPECT_TRUE(seam.messages().isEmpty()) << seam.messages().join(QStringLiteral(" / ")).toStdString();
    ASSERT_TRUE(QFile::exists(pdf)) << pdf.toStdString();

    // Both invoices, paid in full, with the running total.
    const QString fa = Valor(QStringLiteral("SELECT GetNombreAbrevComprobante(12)")).toString();
    // The due date is taken from the stored invoice, not assumed; a NULL becomes an empty text,
    // which is how an empty column reads through Var.
    const QString vence = Valor(QStringLiteral("SELECT IFNULL(DATE_FORMAT(Vence, '%d-%m-%Y'), '') FROM Comprobantes "
                                               "WHERE Id_Comprobante = %1")
                                    .arg(f1.IdComprobante))
                              .toString();
    // After the due date come four amounts, the last of them 0,00 as nothing is left owing; then
    // "Total", the name of state 1 and the running total, which is 10.000,00 here and 16.000,00 on
    // the second line.
    EXPECT_EQ(Linea("RValorGenA", 1, 10),
              QStringList({QStringLiteral("20-11-2026"), fa + QStringLiteral(" 0003-00001540"), vence,
                           Importe20(QStringLiteral("10.000,00")), Importe20(QStringLiteral("10.000,00")),
                           Importe20(QStringLiteral("10.000,00")), Importe20(QStringLiteral("0,00")),
                           QStringLiteral("Total"), Valor(QStringLiteral("SELECT GetNombreEstado(1)")).toString(),
                           Importe20(QStringLiteral("10.000,00"))})
                  .join(QLatin1Char('|')));
    EXPECT_EQ(Var(QStringLiteral("RValorGenA2"), 2), fa + QStringLiteral(" 0003-00001552"));
    EXPECT_EQ(Var(QStringLiteral("RValorGenA6"), 2), Importe20(QStringLiteral("6.000,00")));
    EXPECT_EQ(Var(QStringLiteral("RValorGenA10"), 2), Importe20(QStringLiteral("16.000,00")));
    // Two invoices fill two lines, and the third has to stay empty.
    EXPECT_EQ(Var(QStringLiteral("RValorGenA1"), 3), QString());

    // The means, in the order of their vouchers: cash first (it has none).
    QStringList medios;
    // Reads one line more than there are means; the fourth must come out as nine bars, which shows
    // that the list ends after three.
    for (int i = 1; i <= 4; ++i)
        medios << Linea("RValorGenB", i, 10);
    const QString cheque =
        Valor(QStringLiteral("SELECT NroInterno FROM Cheques WHERE Id_Comprobante_Ingreso = %1").arg(id)).toString();
    // The withholding is found by type 91 of its voucher, and its abbreviation is asked of the
    // database so that the test does not fix that text.
    const QString ret = Valor(QStringLiteral("SELECT GetNombreAbrevTipoMovCaja(TipoMovCaja) FROM "
                                             "ComprobantesFormaPagoDetalle WHERE Id_Comprobante = %1 AND "
                                             "TipoCompModoPago = 91")
                                  .arg(id))
                            .toString();
    const QString recibo = GetNombreAbrevYNroComprobante(id);
    // Column 10 holds the pesos for each of the three. Column 9 depends on the kind: the dollars
    // for the cash, the receipt's own number for the cheque, nothing for the withholding. The
    // %3,00 of the withholding is plain text, since arg is called on the cheque's string only.
    EXPECT_EQ(
        medios,
        (QStringList{
            QStringLiteral("Efvo|Dólares Cotización : 1.050,0000|||||||") + Importe20(QStringLiteral("U$S 5,00")) +
                QLatin1Char('|') + Importe20(QStringLiteral("$ 5.250,00")),
            QStringLiteral("Chq|De 3ros|020|15-01-2027|%1|47120990|(2)CORRALON EL PROGRESO S.A.|30711234566|%2|")
                    .arg(cheque, recibo) +
                Importe20(QStringLiteral("$ 7.750,00")),
            ret +
                QStringLiteral("|10-12-2026|Nro. : 00000077 - Cpto.: Ret. IIBB CABA - Base Imp.: 100.000,00 - "
                               "Porc.: %3,00|||||||") +
                Importe20(QStringLiteral("$ 3.000,00")),
            QStringLiteral("|||||||||")}));

    // A column a kind does not use holds a blank, so the columns keep step.
    TVariableFormulario b3;
    ASSERT_TRUE(GetVarFormulario(QStringLiteral("RValorGenB3"), b3));
    EXPECT_EQ(b3.ValorVar[1].trimmed(), QString());
    EXPECT_FALSE(b3.ValorVar[1].isEmpty());
    EXPECT_TRUE(b3.ValorVar[4].isEmpty());

    // The header and the page.
    EXPECT_EQ(Var(QStringLiteral("TotalComprobante")).trimmed(), QStringLiteral("16.000,00"));
    EXPECT_EQ(Var(QStringLiteral("CodYNomCliente")), QStringLiteral("CORRALON EL PROGRESO S.A. (2)"));
    // The variables only show what was loaded; the text of the PDF shows that it reached the page.
    const QString texto = PdfText(pdf);
    for (const char* s : {"CORRALON EL PROGRESO S.A. (2)", "0003-00001540", "0003-00001552", "47120990", "Total:"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(s))) << s << "\n" << texto.toStdString();
}

// The cases cover the three signs of the balance and five condition codes. A negative balance is
// in the customer's favour and is printed without its sign: -1500.5 gives "1.500,50". The last
// case, code 5, marks no box.
TEST_F(RecibosImpresion, TheBalanceLegendAndTheConditionBoxesFollowTheReceipt)
{
    TRComprobante r = Recibo();
    struct Caso {
        double saldo;
        int cond;
        const char* leyenda;
        const char* saldoTexto;
        const char* marcas; // final consumer, registered, monotax, exempt
    } casos[] = {
        {-1500.5, 1, "Saldo a su favor :", "1.500,50", "X|||"}, {0, 2, "Saldo de Cta.Cte :", "0,00", "|X||"},
        {320, 7, "Saldo a nuestro favor :", "320,00", "||X|"},  {320, 4, "Saldo a nuestro favor :", "320,00", "|||X"},
        {320, 5, "Saldo a nuestro favor :", "320,00", "|||"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.cond);
        // The condition is written to the stored voucher while the balance is set on the record in
        // memory, because CargarVarsRecibo is tested with one from each. The same receipt serves
        // all cases, so a mark left from the case before would show up here.
        Exec(QStringLiteral("UPDATE Comprobantes SET CodCondIva = %1 WHERE Id_Comprobante = %2")
                 .arg(k.cond)
                 .arg(r.IdComprobante));
        r.SaldoCtaCte = k.saldo;
        CargarVarsRecibo(r);
        EXPECT_EQ(Var(QStringLiteral("LeyendaSaldoCtaCteCliente")).trimmed(), QString::fromUtf8(k.leyenda));
        EXPECT_EQ(Var(QStringLiteral("SaldoCtaCteCliente")).trimmed(), QString::fromUtf8(k.saldoTexto));
        // An unmarked box reads as empty through Var, so the position of the X among the bars
        // tells which box was marked.
        EXPECT_EQ(QStringList({Var(QStringLiteral("CondIVACliCFinalX")), Var(QStringLiteral("CondIVACliRespInscX")),
                               Var(QStringLiteral("CondIVACliMonoX")), Var(QStringLiteral("CondIVACliExentoX"))})
                      .join(QLatin1Char('|')),
                  QString::fromUtf8(k.marcas));
    }
}

// Four means of different kinds are written directly and loaded without printing; each line is
// compared only as far as the columns that matter for its kind.
TEST_F(RecibosImpresion, EachKindOfMeansFillsItsColumns)
{
    const TRComprobante r = Recibo();
    // An electronic cheque of a third party, an own cheque of class 1, a
    // purchase credit note and a bank deposit by the customer.
    Exec(QStringLiteral(
        "INSERT INTO Cheques (Id_Cheque, Id_Entidad, NroInterno, NroCheque, CodigoBanco, FechaDeposito, "
        "CodigoRecibidoDe, FirmanteNombre1, FirmanteCUIT1, Importe, Clase, EsPropio, EsElectronico, Estado) VALUES "
        "(9001, 1, '501', 'E0001', '011', '2027-01-05', '2', 'CORRALON EL PROGRESO S.A.', '30711234566', 400, 2, 0, 1, "
        "20), (9002, 1, '502', '00012', '007', '2027-01-06', '', '', '', 100, 1, 0, 0, 20)"));
    const TRComprobante nc =
        ComprobanteGuardado(34, 200, kCliente, 'P', 1, QStringLiteral("Devolución"), EncodeDate(2026, 12, 1));
    const TRComprobante dep =
        ComprobanteGuardado(104, 300, kBanco, 'P', 1, QStringLiteral("Depósito"), EncodeDate(2026, 12, 9));
    // The name is longer than its column takes. Its first 30 characters end right after "S.A.",
    // and the last blank among them is the one before it, so "BANCO REGIONAL DEL CENTRO" is
    // expected.
    Exec(QStringLiteral("UPDATE Comprobantes SET CodigoEntregado = '930', NombreEntregado = 'BANCO REGIONAL DEL "
                        "CENTRO S.A. SUCURSAL CORDOBA' WHERE Id_Comprobante = %1")
             .arg(dep.IdComprobante));
    // The cheques are inserted first but carry the high ids 9001 and 9002, so finding them last
    // shows that the lines follow the voucher and not the order of insertion.
    Medio(r, 4, 400, 'P', 1, 9001, 96);
    Medio(r, 4, 100, 'P', 1, 9002, 96);
    Medio(r, 8, 200, 'P', 1, nc.IdComprobante, 34);
    Medio(r, 7, 300, 'P', 1, dep.IdComprobante, 104);
    CargarVarsRecibo(r);
    // In the order of their vouchers: the credit note, the deposit, then
    // the cheques.
    const QStringList filas = {Linea("RValorGenB", 1, 6), Linea("RValorGenB", 2, 7), Linea("RValorGenB", 3, 3),
                               Linea("RValorGenB", 4, 3)};
    const QString numNC = QStringLiteral("0003-") + nc.NroComprobante.str();
    const QString numDep = QStringLiteral("0003-") + dep.NroComprobante.str();
    // Both cheques have EsPropio at 0, so "Propio" for 9002 does not come from that flag. "E-Chq"
    // is expected for 9001, the one stored as electronic.
    EXPECT_EQ(filas, (QStringList{
                         Valor(QStringLiteral("SELECT GetNombreAbrevTipoMovCaja(8)")).toString() +
                             QStringLiteral("|||01-12-2026||") + numNC,
                         Valor(QStringLiteral("SELECT GetNombreAbrevTipoMovCaja(7)")).toString() +
                             QStringLiteral("||930|09-12-2026||") + numDep +
                             QStringLiteral("|BANCO REGIONAL DEL CENTRO"), // cut at its last blank within 30
                         QStringLiteral("E-Chq|De 3ros|011"),
                         QStringLiteral("Chq|Propio|007"),
                     }));
    // The deposit has its amount in column 9 as well, while the credit note leaves that column
    // empty.
    EXPECT_EQ(Var(QStringLiteral("RValorGenB9"), 2), Importe20(QStringLiteral("$ 300,00")));
    EXPECT_EQ(Var(QStringLiteral("RValorGenB9"), 1), QString());
}

// With the switch on, column 10 carries a sentence for the applied row in place of the running
// total. Four rows are applied, and the third, an instalment, has to close the list.
TEST_F(RecibosImpresion, UnderTheInstallationSwitchAppliedRowsAreDescribedAndAnInstalmentEndsTheList)
{
    // Set before CargarVarsRecibo, so that the switch is already on when the lines are built.
    Ini(QStringLiteral("EsBrisel"), QStringLiteral("SI"));
    const TRComprobante r = Recibo();
    Aplicacion(r, 12, 1, 700, 700, QStringLiteral("Servicio noviembre"));
    Aplicacion(r, 57, 2, 50, 20);
    Aplicacion(r, 40, 2, 900, 280);
    // An ordinary invoice that would get a line of its own; it is there to show that nothing
    // follows the instalment.
    Aplicacion(r, 12, 1, 10, 10);
    CargarVarsRecibo(r);
    const QString saldo = QString::number(0);
    // Dots fill the description up to 60 characters before the amount: "Pago Servicio noviembre"
    // has 23, so 37 dots follow. The instalment's text below has 30 and takes 30 dots.
    EXPECT_EQ(Var(QStringLiteral("RValorGenA10"), 1),
              QStringLiteral("Pago Servicio noviembre") + QString(37, QLatin1Char('.')) + QStringLiteral(": $ 700,00"));
    // The interest row of a customer with an open instalment says nothing.
    EXPECT_EQ(Var(QStringLiteral("RValorGenA10"), 2), QString());
    // The instalment: its balance, then nothing more.
    EXPECT_TRUE(Var(QStringLiteral("RValorGenA10"), 3)
                    .startsWith(QStringLiteral("Pago Cuota diciembre ( Saldo )") + QString(30, QLatin1Char('.')) +
                                QStringLiteral(": $ ")))
        << Var(QStringLiteral("RValorGenA10"), 3).toStdString();
    EXPECT_EQ(Var(QStringLiteral("RValorGenA1"), 4), QString());
}

// Three ways in which printing stops without leaving a file. They differ in what the operator is
// told: a missing form and too many lines give a message, a refused question gives none.
TEST_F(RecibosImpresion, NothingIsPrintedWithoutAFormWithTooManyLinesOrWhenTheCopiesAreRefused)
{
    const TRComprobante r = Recibo();
    PtoVtaImprimePDF(r.IdPtoVta, dir.path() + QStringLiteral("/@NROCOMPROBANTE.pdf"), {90});
    const QString pdf = dir.path() + QStringLiteral("/0003-") + r.NroComprobante.str() + QStringLiteral(".pdf");

    // No form chosen.
    seam.clear();
    // Has to run before the first DeterminarTipoForm of this test, since a form already chosen
    // would let the printing go on.
    ImprimeRecibos_OrdenPago(r, PreguntasImpresionPrueba());
    EXPECT_EQ(seam.messages(), QStringList{QStringLiteral("No Determino el formulario previamente")});

    // The copies question refused.
    Exec(QStringLiteral("UPDATE Sucursales SET PreguntaCantidadCopias = 1"));
    // The setting was changed by SQL behind the module's back, so its table of branches is read
    // again before the form is chosen.
    Conexion().MyTSucursales.refresh();
    TPreguntasImpresion no = PreguntasImpresionPrueba();
    // Answers the question about copies with a refusal; the other questions keep the answers of
    // the test set.
    no.CantidadCopias = [](const QString&, int&) { return false; };
    seam.clear();
    ASSERT_TRUE(DeterminarTipoForm(false, false, r.IdPtoVta, 90, 0, no));
    QString nombre;
    ImprimirComprobante(r, GetTipoImprimeDetOrd(), false, nombre, no);
    EXPECT_FALSE(QFile::exists(pdf));
    EXPECT_EQ(seam.messages(), QStringList());

    // More means than a line variable holds: refused whole, and told.
    for (int i = 0; i < kCantRenglonesVarFrm + 1; ++i)
        Medio(r, 3, 1, 'P', 1, 0, 0);
    // The loop wrote one row more than a variable has lines. Called directly, the loading throws;
    // through ImprimirComprobante below, the same receipt ends in a message and no file, so the
    // exception does not reach the caller.
    EXPECT_THROW(CargarVarsRecibo(r), AppError);
    ASSERT_TRUE(DeterminarTipoForm(false, false, r.IdPtoVta, 90, 0, PreguntasImpresionPrueba()));
    ImprimirComprobante(r, GetTipoImprimeDetOrd(), false, nombre, PreguntasImpresionPrueba());
    EXPECT_FALSE(QFile::exists(pdf));
    // The list was last cleared before the refused copies, so this also shows that the direct call
    // above left no message of its own.
    EXPECT_EQ(seam.messages(), QStringList{TextoDemasiadosRenglones(kCantRenglonesVarFrm + 1)});
    EXPECT_TRUE(TextoDemasiadosRenglones(129).contains(QStringLiteral("129")));
    EXPECT_TRUE(TextoDemasiadosRenglones(129).contains(QStringLiteral("128")));
}

} // namespace
