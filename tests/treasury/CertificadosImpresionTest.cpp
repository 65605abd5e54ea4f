// Withholding certificates printed on their forms, on the real server: a
// certificate voucher with its other-tax row and its link to the payment (or
// to the refunded certificate), chosen and printed the way the payment save
// prints it, in PDF-only mode; the values the form prints are read from the
// form variables and the PDF.
#include "ImpresionPrueba.h"
#include "PruebaCuentasCaja.h"

#include "core/data/DataModule.h"
#include "core/data/UsuarioActivo.h"
#include "core/text/Fechas.h"
#include "printing/CertificadosRetencion.h"
#include "printing/ComprobantesImpGral.h"
#include "printing/DestinoPaginas.h"
#include "printing/VariablesFormulario.h"
#include "support/PdfText.h"
#include "support/QStringPrint.h"
#include "support/TestDb.h"
#include "treasury/ImpresionCheques.h"
#include "vouchers/Comprobantes.h"
#include "vouchers/ComprobantesAplicaciones.h"
#include "vouchers/ComprobantesEscritura.h"
#include "vouchers/OtrosTributos.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QLocale>
#include <QTemporaryDir>

using namespace trv;
using namespace trv::test;

namespace {

// Prints withholding certificates and an own cheque, then checks the values left in the form
// variables, the text of the PDF and the settings of the print job. A certificate needs three
// things in order: its saved voucher, the other-tax row that documents it, and usually a link to
// the payment order or refunded certificate. A form must then be chosen before printing, and the
// print uses that choice up, so each print chooses again. Form variables, page destination and
// default locale are shared state; the last two are put back after use.
constexpr qint32 kProveedor = 12; // HERRAMIENTAS ARGENTINAS S.A.

// The text a variable holds, without the blanks of its width.
QString Var(const char* nombre)
{
    TVariableFormulario v;
    // An unknown variable gives a text of its own, so a mistyped name is not taken for an empty
    // value.
    if (!GetVarFormulario(QString::fromLatin1(nombre), v))
        return QStringLiteral("<no existe>");
    QString s = v.ValorVar[1];
    // Only blanks at the end are cut. Trimming both ends would lose the leading blank of values
    // such as " 5", which the cheque test expects.
    while (s.endsWith(QLatin1Char(' ')))
        s.chop(1);
    return s;
}

class CertificadosImpresion : public PruebaCuentasCaja {
protected:
    CertificadosImpresion() : PruebaCuentasCaja(QStringLiteral("certimp")) {}

    void SetUp() override
    {
        // The base fixture goes first, since what follows adds to the company it prepares.
        PruebaCuentasCaja::SetUp();
        ASSERT_TRUE(dir.isValid());
        // The expected texts use the Argentine format, with a point for thousands and a comma for
        // decimals, as in "$ 1.520,00". Fixing the locale keeps them independent of the machine.
        QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Argentina));
        PtoVtaImprimePDF(3, dir.path() + QStringLiteral("/@TIPOCOMPROBANTE\\@NROCOMPROBANTE.pdf"),
                         {100, 105, 115, 116});
    }
    void TearDown() override
    {
        // The default locale belongs to the whole process, so it is put back for the tests that
        // follow.
        QLocale::setDefault(localeAntes);
        PruebaCuentasCaja::TearDown();
    }

    // A voucher of the supplier at point of sale 3 with its number.
    static TRComprobante Voucher(quint8 tipo, int nro, double total, const QString& concepto)
    {
        TRComprobante c = ComprobanteGuardado(tipo, total, kProveedor, 'P', 1, concepto, EncodeDate(2026, 12, 3));
        // The number is set in the table and again in the returned record so that both agree. It
        // is padded to eight digits: 101 becomes 00000101.
        Exec(QStringLiteral("UPDATE Comprobantes SET NroComprobante = '%1' WHERE Id_Comprobante = %2")
                 .arg(nro, 8, 10, QLatin1Char('0'))
                 .arg(c.IdComprobante));
        c.NroComprobante = QStringLiteral("%1").arg(nro, 8, 10, QLatin1Char('0'));
        return c;
    }
    // The other-tax row the certificate documents, of the voucher it was
    // withheld on.
    static void Fila(const TRComprobante& cert, qint32 idComp, const QString& regimen, const QString& concepto,
                     bool devolucion, double porc, double base)
    {
        TAROtrosTributos OT;
        // The array is emptied first so that only entry 1 holds data when the whole array is
        // inserted.
        VaciarAROtrosTributos(OT);
        TROtrosTributos& o = OT[1];
        o.IdEntidad = 1;
        o.IdSucursal = 1;
        o.IdPtoVta = 3;
        // Two vouchers meet in this row: IdComp is the one the tax was withheld on, IdCompCertif
        // the certificate that documents it.
        o.IdComp = idComp;
        o.IdCompCertif = cert.IdComprobante;
        o.TipoCompCertif = cert.TipoComprobante;
        o.IdEmpresa = kProveedor;
        o.Fecha = cert.Fecha;
        o.IdTributo = 4;
        o.IdGrupoAFIP = 1;
        o.CodigoRegimen = regimen;
        o.Concepto = concepto;
        o.EsDevolucion = devolucion;
        o.Porc = porc;
        o.BaseImp = base;
        // The amount keeps the sign of the certificate, so the refund case stores -1520 here.
        o.Importe = cert.Total;
        // A failed ASSERT returns from this helper only, and it can be used here because the
        // helper returns nothing.
        ASSERT_TRUE(InsertAROtrosTributos(OT));
    }
    // Chosen and printed as the payment save does, in PDF-only mode; the PDF
    // written.
    QString Imprimir(const TRComprobante& cert, quint8 provincia = 0)
    {
        const TPreguntasImpresion P = PreguntasImpresionPrueba();
        // This sets the current form that the print call relies on. EXPECT is used because ASSERT
        // cannot be used in a function that returns a value.
        EXPECT_TRUE(DeterminarTipoForm(false, false, cert.IdPtoVta, cert.TipoComprobante, provincia, P))
            << seam.lastMessage().toStdString();
        QString pdf;
        ImprimirComprobante(cert, TImprimeDetalleOrdenadoPor::IDOxRenglon, true, pdf, P);
        // Printing must clear the choice even when nothing was written, otherwise a later document
        // could go out on this form.
        EXPECT_FALSE(FormularioEnCurso().Determinado);
        return pdf;
    }

    // The directory is removed with the fixture object, so files written to it last only for one
    // test.
    QTemporaryDir dir;
    // Default construction copies the locale in force while the fixture is being built, before
    // SetUp changes it. Later changes to the default do not alter this copy.
    const QLocale localeAntes;
};

} // namespace

TEST_F(CertificadosImpresion, NationalCertificatesFillTheirValuesByTypeRegimeAndConcept)
{
    // The break falls after 50 characters, counting the blank that follows "en", and is a carriage
    // return alone.
    const QString wrap94 =
        QStringLiteral("Locaciones de obra y/o servicios no ejecutados en \rrelación de dependencia");
    const QString kAviso = kAvisoRegimenDesconocido;
    struct Caso {
        const char* que;
        quint8 tipo;
        const char* regimen;
        const char* conceptoCert;
        const char* conceptoFila;
        bool devolucion;
        int vinculado; // 0 none, 5 the payment order, 100 a certificate refunded
        double total;
        // expected
        QString nro, g1, g2, g3, g4, g5, g7, aviso;
    };
    // What the expected values show: types 100 and 116 print the long number, 115 only its eight
    // digits. ValorGen4 is the total of the linked voucher, 363000 for an order or 1520 for a
    // refunded certificate. ValorGen5 is the certificate's amount without sign, so -1520 prints as
    // "$ 1.520,00". A salary certificate shows its own concept and leaves ValorGen4 empty although
    // it is linked. A regime with no known text, such as 999, leaves ValorGen2 empty and gives a
    // notice.
    const QList<Caso> casos = {
        {"income tax", 100, "78", "Pago a proveedor", "Ret. Ganancias RG 830", false, 5, 1520, "0000-0003-00000101",
         "Impuesto a las Ganancias", "Enajenación de bienes muebles y bienes de cambio", "Orden de Pago 0003-00000501",
         "$ 363.000,00", "$ 1.520,00", "", ""},
        {"VAT regime 499", 116, "499", "Pago a proveedor", "Ret. IVA", false, 5, 31500, "0000-0003-00000102",
         "Impuesto al Valor Agregado", "", "Orden de Pago 0003-00000502", "$ 363.000,00", "$ 31.500,00", "",
         kAviso + QStringLiteral("499")},
        {"another regime on a VAT certificate, wrapped at 50", 116, "94", "Pago a proveedor", "Ret. Ganancias", false,
         5, 2240, "0000-0003-00000103", "Impuesto a las Ganancias", wrap94, "Orden de Pago 0003-00000503",
         "$ 363.000,00", "$ 2.240,00", "", ""},
        {"social security", 115, "755", "Pago a proveedor", "Ret. SUSS Limpieza", false, 5, 3000, "00000104",
         "Contribución SUSS", "Ret. SUSS Limpieza", "Orden de Pago 0003-00000504", "$ 363.000,00", "$ 3.000,00", "",
         ""},
        {"salary, in any case", 100, "78", "Retención recibo de SUELDO 11/2026", "Ret. Ganancias", false, 5, 850,
         "0000-0003-00000105", "Impuesto a las Ganancias", kValorGen2Sueldo, "Retención recibo de SUELDO 11/2026", "",
         "$ 850,00", "", ""},
        {"refund", 100, "78", "Devolución retención", "Ret. Ganancias", true, 100, -1520, "0000-0003-00000106",
         "Impuesto a las Ganancias", "Enajenación de bienes muebles y bienes de cambio", "Devolución retención",
         "$ 1.520,00", "$ 1.520,00", "0000-0003-00000906", ""},
        {"unknown regime", 100, "999", "Pago a proveedor", "Ret. Ganancias", false, 5, 100, "0000-0003-00000107",
         "Impuesto a las Ganancias", "", "Orden de Pago 0003-00000507", "$ 363.000,00", "$ 100,00", "",
         kAviso + QStringLiteral("999")},
        {"no linked voucher", 100, "78", "Pago a proveedor", "Ret. Ganancias", false, 0, 1520, "0000-0003-00000108",
         "Impuesto a las Ganancias", "Enajenación de bienes muebles y bienes de cambio", "", "", "$ 1.520,00", "", ""},
    };
    int n = 0;
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.que);
        ++n;
        // Messages add up in the seam, and each case compares the full list with its own notice.
        seam.clear();
        // The row is always of a payment order; the certificate applies it,
        // the refunded certificate, or nothing.
        const qint32 idOrden = Voucher(5, 500 + n, 363000, QStringLiteral("Pago FAC 0007-00012345")).IdComprobante;
        qint32 idVinculado = 0;
        if (k.vinculado == 5)
            idVinculado = idOrden;
        else if (k.vinculado == 100)
            idVinculado = Voucher(100, 900 + n, 1520, QStringLiteral("Pago a proveedor")).IdComprobante;
        const TRComprobante cert = Voucher(k.tipo, 100 + n, k.total, QString::fromUtf8(k.conceptoCert));
        Fila(cert, idOrden, QString::fromLatin1(k.regimen), QString::fromUtf8(k.conceptoFila), k.devolucion, 2, 100000);
        // With no link the row still exists, so the certificate prints but leaves ValorGen3 and
        // ValorGen4 empty.
        if (idVinculado != 0) {
            // The applied amount is positive even for a refund, whose total is negative.
            ASSERT_TRUE(InsertRegRelacionCompsSaldos(cert.IdComprobante, 0, idVinculado, 0, qAbs(k.total), 0, 20));
        }

        const QString pdf = Imprimir(cert);
        // The variables keep their values after the print, which is why they can be read here. The
        // next case overwrites them.
        EXPECT_EQ(Var("NroCompYNroPtoVta"), k.nro);
        EXPECT_EQ(Var("ValorGen1"), k.g1);
        EXPECT_EQ(Var("ValorGen2"), k.g2);
        EXPECT_EQ(Var("ValorGen3"), k.g3);
        EXPECT_EQ(Var("ValorGen4"), k.g4);
        EXPECT_EQ(Var("ValorGen5"), k.g5);
        EXPECT_EQ(Var("ValorGen6"), QStringLiteral("NO"));
        EXPECT_EQ(Var("ValorGen7"), k.g7);
        EXPECT_EQ(seam.messages(), k.aviso.isEmpty() ? QStringList() : QStringList{k.aviso});
        // PDF-only: the program folder, the document's name.
        EXPECT_EQ(pdf, Programa() + QStringLiteral("%1 0003-%2_03-12-26_HERRAMIENTAS ARGENTINAS S.A..pdf")
                                        .arg(GetNombreTipoComp(k.tipo))
                                        .arg(100 + n, 8, 10, QLatin1Char('0')));
        ASSERT_TRUE(QFile::exists(pdf));
        // The variables alone do not prove that the form prints them, so the name of the tax is
        // also looked for in the PDF.
        EXPECT_TRUE(PdfText(pdf).contains(k.g1)) << PdfText(pdf).toStdString();
    }
}

TEST_F(CertificadosImpresion, GrossIncomeCertificateUsesItsProvincesFormAndKeepsTheSign)
{
    // Unlike on the national certificates, a negative total keeps its sign here: -1500 prints as
    // "-$ 1.500,00".
    struct Caso {
        double total;
        const char* importe;
    } casos[] = {{1500, "$ 1.500,00"}, {-1500, "-$ 1.500,00"}};
    int n = 0;
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.total);
        ++n;
        const TRComprobante orden = Voucher(5, 600 + n, 363000, QStringLiteral("Pago FAC 0007-00012345"));
        const TRComprobante cert = Voucher(105, 200 + n, k.total, QStringLiteral("Pago a proveedor"));
        // The regime is left empty; the values checked below come from the base, 300000, and the
        // rate, 0.5, which prints as "% 0,50".
        Fila(cert, orden.IdComprobante, QString(), QStringLiteral("Ret. IIBB Buenos Aires"), false, 0.5, 300000);
        ASSERT_TRUE(InsertRegRelacionCompsSaldos(cert.IdComprobante, 0, orden.IdComprobante, 0, 1500, 0, 20));
        // Province 2 is passed to the choice of form, which for this type depends on it.
        const QString pdf = Imprimir(cert, 2);
        EXPECT_EQ(Var("NroCompYNroPtoVta"), QStringLiteral("%1").arg(200 + n, 8, 10, QLatin1Char('0')));
        EXPECT_EQ(Var("ValorGen1"), QStringLiteral("Orden de Pago 0003-%1").arg(600 + n, 8, 10, QLatin1Char('0')));
        EXPECT_EQ(Var("ValorGen2"), QStringLiteral("$ 300.000,00"));
        EXPECT_EQ(Var("ValorGen3"), QStringLiteral("% 0,50"));
        EXPECT_EQ(Var("ValorGen4"), QString::fromUtf8(k.importe));
        EXPECT_EQ(Var("DomicilioCompletoCliente").isEmpty(), false);
        // Runs of blanks and line breaks become single blanks, so that a phrase is found however
        // the PDF text is broken up.
        const QString texto = PdfText(pdf).simplified();
        EXPECT_TRUE(texto.contains(QStringLiteral("INGRESOS BRUTOS"))) << texto.toStdString();
        EXPECT_TRUE(texto.contains(QString::fromUtf8(k.importe))) << texto.toStdString();
    }
    // The seam is not cleared between the cases, so this one check covers both.
    EXPECT_TRUE(seam.messages().isEmpty()) << seam.lastMessage().toStdString();
}

TEST_F(CertificadosImpresion, WithoutAChosenFormOrAnOtherTaxRowNothingIsPrinted)
{
    // Fila is not called for this certificate, which is what the second half of the test depends
    // on.
    const TRComprobante cert = Voucher(100, 301, 1520, QStringLiteral("Pago a proveedor"));
    const TPreguntasImpresion P = PreguntasImpresionPrueba();
    // No form chosen: told, nothing written.
    QString pdf;
    // The call goes straight to the print, without DeterminarTipoForm, because Imprimir would
    // choose a form first.
    ImprimirComprobante(cert, TImprimeDetalleOrdenadoPor::IDOxRenglon, true, pdf, P);
    EXPECT_EQ(seam.messages(), QStringList{QStringLiteral("No Determino el formulario previamente")});
    EXPECT_TRUE(pdf.isEmpty());
    // A form but no other-tax row: silent, nothing written.
    seam.clear();
    // Here the form is chosen without trouble and the print stops for want of the row. Imprimir
    // also checks that the choice was cleared in that case.
    pdf = Imprimir(cert);
    EXPECT_TRUE(seam.messages().isEmpty()) << seam.lastMessage().toStdString();
    EXPECT_TRUE(pdf.isEmpty()) << pdf.toStdString();
}

// An own cheque on the sample cheque form of its point of sale (2, paper 1),
// previewed: a day below 10 filled with a blank, the month by name.
TEST_F(CertificadosImpresion, OwnChequePrintsItsDaysFilledAndItsMonthsByName)
{
    PtoVtaImprimePDF(2, QString(), {96});
    // The fifth of March gives a payment day of one digit, needed to see the filling blank.
    Exec(QStringLiteral("UPDATE Cheques SET FechaDeposito = '2027-03-05' WHERE Id_Cheque = 4"));
    TDestinoPaginasArchivo destino(dir.path());
    // The destination is a local object, so the earlier one must be put back before this test ends
    // and the pointer goes stale.
    TDestinoPaginas* antes = SetDestinoPaginas(&destino);
    const TPreguntasImpresion P = PreguntasImpresionPrueba();
    // Neither 0 nor 999 produces a document. The later check on messages covers them too, so they
    // are also passed over in silence.
    ImprimirCheque(0, P);
    ImprimirCheque(999, P);
    EXPECT_TRUE(destino.Documentos().isEmpty());
    ImprimirCheque(4, P);
    SetDestinoPaginas(antes);
    EXPECT_TRUE(seam.messages().isEmpty()) << seam.lastMessage().toStdString();
    EXPECT_FALSE(FormularioEnCurso().Determinado);
    // One digit is filled to two places with a blank in front, while the issue day 25 below needs
    // none.
    EXPECT_EQ(Var("ChqDiaPago"), QStringLiteral(" 5"));
    EXPECT_EQ(Var("ChqMesLetrasPago"), QStringLiteral("Marzo"));
    EXPECT_EQ(Var("ChqAnoPago"), QStringLiteral("2027"));
    EXPECT_EQ(Var("ChqDiaEmision"), QStringLiteral("25"));
    EXPECT_EQ(Var("ChqMesLetrasEmision"), QStringLiteral("Noviembre"));
    EXPECT_EQ(Var("ChqPagueseA"), QStringLiteral("BULONERA CORDOBESA S.R.L."));
    // The size is asserted because the lines below read the first document.
    ASSERT_EQ(destino.Documentos().size(), 1);
    EXPECT_TRUE(destino.Documentos()[0].vistaPrevia);
    const QString texto = PdfText(destino.Documentos()[0].archivo).simplified();
    for (const char* s : {"120", "Marzo", "2027", "Noviembre", "BULONERA CORDOBESA S.R.L."})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(s))) << s << "\n" << texto.toStdString();
}

// Printed, not to PDF: every certificate goes to the printer of type 100 at
// its point of sale, with the preview, PDF and copies of its own type.
TEST_F(CertificadosImpresion, ACertificatePrintsOnTheIncomeTaxPrinterWithItsOwnTypesSettings)
{
    // The two types get different copies, 1 and 2, so the count in the finished job tells whose
    // setting was used.
    Exec(QStringLiteral(
        "INSERT INTO NumeradoresComprobantes (Id_PtoVta, Tipo, Nombre, NombreAbreviado, Activo, Grupo, "
        "ProximoNro, Copias) VALUES (3, 100, 'Certif. Retencion Ganancias', 'CRG', 1, 'Tesoreria', 1, 1), "
        "(3, 105, 'Certif. Retencion IIBB', 'CRIB', 1, 'Tesoreria', 1, 2)"));
    Registry reg;
    ASSERT_TRUE(reg.OpenKey(ClavePtoVta(1, 3), false));
    // The printers differ on purpose: 4 for type 100 and 2 for type 105. A job for a type 105
    // certificate must end up on 4.
    reg.WriteInteger(QStringLiteral("PrnTipoCmp_100"), 4);
    reg.WriteInteger(QStringLiteral("PrnTipoCmp_105"), 2);
    // SetUp included type 105 among the PDF types, so PDF and preview are switched off here to let
    // the job reach the printer.
    reg.WriteInteger(QStringLiteral("PrnTipoCmpPDF_105"), 0);
    reg.WriteInteger(QStringLiteral("PrnTipoCmpPrev_105"), 0);
    const TRComprobante orden = Voucher(5, 701, 363000, QStringLiteral("Pago FAC 0007-00012345"));
    const TRComprobante cert = Voucher(105, 401, 1500, QStringLiteral("Pago a proveedor"));
    Fila(cert, orden.IdComprobante, QString(), QStringLiteral("Ret. IIBB Buenos Aires"), false, 0.5, 300000);
    TDestinoPaginasArchivo destino(dir.path());
    TDestinoPaginas* antes = SetDestinoPaginas(&destino);
    const TPreguntasImpresion P = PreguntasImpresionPrueba();
    // The form is chosen directly and not through Imprimir, which always prints in PDF-only mode.
    ASSERT_TRUE(DeterminarTipoForm(false, false, 3, 105, 2, P));
    QString pdf;
    ImprimirComprobante(cert, TImprimeDetalleOrdenadoPor::IDOxRenglon, false, pdf, P);
    SetDestinoPaginas(antes);
    EXPECT_TRUE(pdf.isEmpty());
    ASSERT_EQ(destino.Documentos().size(), 1);
    EXPECT_FALSE(destino.Documentos()[0].vistaPrevia);
    // The printer is that of type 100, while the copies checked next, 2, are those of type 105.
    EXPECT_EQ(destino.Documentos()[0].PrinterIndex, 4);
    EXPECT_EQ(destino.Documentos()[0].copias, 2);
    // The title starts with the Nombre inserted above for type 105 and goes on like the PDF names,
    // without an extension.
    EXPECT_EQ(destino.Documentos()[0].titulo,
              QStringLiteral("Certif. Retencion IIBB 0003-00000401_03-12-26_HERRAMIENTAS ARGENTINAS S.A."));
}
