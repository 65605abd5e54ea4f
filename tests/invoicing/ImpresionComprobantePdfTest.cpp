// A whole voucher print on the real server, in PDF-only mode, read back with
// pdftotext and zbarimg: an invoice A written by the work-rows routines,
// authorised against the stand-in agency and printed from factura_FE.frm
// with its QR and bar codes; a delivery note followed by its transport
// guide; the copies question cancelled; a voucher without calculated copy.
#include "core/messages/Mensajes.h"
#include "core/data/Consulta.h"
#include "core/data/DataModule.h"
#include "core/data/RegistroEmpresa.h"
#include "core/data/UsuarioActivo.h"
#include "core/data/Usuarios.h"
#include "core/settings/IniFile.h"
#include "core/settings/IniSistema.h"
#include "core/settings/Log.h"
#include "core/settings/Registry.h"
#include "einvoicing/WsFE.h"
#include "invoicing/Comandera.h"
#include "invoicing/FactAux.h"
#include "invoicing/ImpresionComprobante.h"
#include "printing/ComprobantesImpGral.h"
#include "printing/DestinoPaginas.h"
#include "printing/VariablesFormulario.h"
#include "printing/LecturaCodigos.h"
#include "support/AgenciaSimulada.h"
#include "support/LeerArchivo.h"
#include "support/PdfText.h"
#include "FacturaDeTrabajo.h"
#include "support/QStringPrint.h"
#include "support/Rutas.h"
#include "support/ScriptedSeam.h"
#include "support/TempProgramFolder.h"
#include "support/TestDb.h"
#include "vouchers/Comprobantes.h"
#include "vouchers/ComprobantesEscritura.h"
#include "vouchers/ComprobantesLectura.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QJsonObject>
#include <QLocale>
#include <QTemporaryDir>

using namespace trv;
using namespace trv::test;

namespace {

// The same CUIT that SetUp stores with hyphens as 20-12345678-6. The agency's counter, the bar
// code digits and the QR use it bare, so the two have to be changed together.
const QString kCuit = QStringLiteral("20123456786");

void Exec(const QString& sql) { Conexion().exec(sql); }

// A variable that does not exist gives a marker instead of an empty text, so a failed comparison
// tells a missing variable from one without a value. The value is trimmed, so padding is not
// checked.
QString Var(const QString& nombre, int renglon = 1)
{
    TVariableFormulario v;
    if (!GetVarFormulario(nombre, v))
        return QStringLiteral("<no existe>");
    return v.ValorVar[renglon].trimmed();
}

// A voucher of the type at the point of sale for 1,210 (two lines, 1,000
// net at 21 %) to the demo's customer 2, generated from its work rows, as
// the voucher store holds it.
TRComprobante Generado(quint8 tipo, int pto, bool electronico, int bultos = 0)
{
    TEditorFacturador ed(TFFactArticulos);
    ed.EsWS = electronico;
    TREmpresa e;
    e.IdEmpresa = 2;
    e.IdEntidad = 1;
    e.Codigo = "2";
    e.Nombre = "CORRALON EL PROGRESO S.A.";
    e.CUIT = "30711234566";
    e.CodCondIVA = 2;
    ed.Emp = e;
    ed.InsertNuevoTMP();
    const QString id = QString::number(ed.IdCompTmp());
    // SQL assignments for the work row. The date 2026-11-20 is also the one SetUp gives the agency
    // and the one expected in the QR, so they move together. CantBultos decides the copies of a
    // transport guide, and the amounts must agree: 1000 + 210 = 1210.
    QStringList sets{QStringLiteral("Tipo = %1").arg(tipo),
                     QStringLiteral("Id_PtoVta = %1").arg(pto),
                     QStringLiteral("EsFE = %1").arg(electronico ? 1 : 0),
                     QStringLiteral("Id_Empresa = 2"),
                     QStringLiteral("CodEmpresa = '2'"),
                     QStringLiteral("EmpresaNombre = 'CORRALON EL PROGRESO S.A.'"),
                     QStringLiteral("CUIT = '30711234566'"),
                     QStringLiteral("CodCondIVA = 2"),
                     QStringLiteral("TipoDocEmpresa = 80"),
                     QStringLiteral("DivisaComprobante = 'P'"),
                     QStringLiteral("CotizacionDivisaComprobante = 1"),
                     QStringLiteral("Fecha_y_Hora = '2026-11-20 10:30:00'"),
                     QStringLiteral("VENCE = '2026-12-20'"),
                     QStringLiteral("FechaLibroIVA = '2026-11-20'"),
                     QStringLiteral("CONCEPTO = 'VENTA MOSTRADOR'"),
                     QStringLiteral("CantBultos = %1").arg(bultos),
                     QStringLiteral("NetoGravadoFinal = 1000, NetoTotalFinal = 1000"),
                     QStringLiteral("TotalSinIVAIncluidoFinal = 1000"),
                     QStringLiteral("SubTotal1FRM = 1000, SubTotal2FRM = 1000, Subtotal3FRM = 1000"),
                     QStringLiteral("ImporteIVAFinal = 210, ImporteIVA = 210"),
                     QStringLiteral("TotalFinal = 1210, TotalPantalla = 1210")};
    TRComprobante c;
    // On failure the record goes back as it is and the caller judges by IdComprobante > 0.
    if (!GenerarFacturaDeTrabajo(ed, sets, c))
        return c;
    // Read again by id so that the tests print what the store holds and not what the generation
    // left in memory.
    TRComprobante leido;
    GetRComprobante(c.IdComprobante, leido);
    return leido;
}

// The point of sale prints the types on the build's sample forms, to PDF
// files by the template or, without one, to the page destination.
void PtoVtaImprime(int pto, const QString& plantilla, const QList<int>& tipos)
{
    // The point of sale's settings are written first and the values below then replace those the
    // print reads.
    InicWRegPtoVta(1, pto, tipos);
    Registry reg;
    // A fatal assertion in a helper leaves the helper and not the test, so the test would go on
    // without these settings and show further failures after this one.
    ASSERT_TRUE(reg.OpenKey(ClavePtoVta(1, pto), true));
    reg.WriteString(QStringLiteral("FormsPath"), BuildPath(QStringLiteral("bin")));
    reg.WriteString(QStringLiteral("PDFPath"), plantilla);
    for (int t : tipos) {
        // An empty template turns the type's PDF switch off, which sends its pages to the page
        // destination. With a template the switch is 1 and the print writes a file. The preview
        // stays off in both cases.
        reg.WriteInteger(QStringLiteral("PrnTipoCmpPDF_%1").arg(t), plantilla.isEmpty() ? 0 : 1);
        reg.WriteInteger(QStringLiteral("PrnTipoCmpPrev_%1").arg(t), 0);
    }
}

// Fixture for a voucher's whole way: work rows, store, authorisation at the simulated agency,
// choice of form and printed pages. The tests change the settings with PtoVtaImprime, print with
// Imprimir and then look at the PDF, the page destination, the messages and the copies questions.
class ImpresionComprobantePdf : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(m_agencia.enMarcha());
        // The simulated agency signs with its own authority, so its certificate has to be named
        // here for the connections to be accepted.
        qputenv("TRV_CERTIFICADOSCA", QFile::encodeName(m_agencia.ca()));
        // Production and test addresses both lead to the simulated agency, so whichever the code
        // chooses, the request stays on this machine.
        for (const char* clave : {"TRV_URLLOGINPRODUCCION", "TRV_URLLOGINPRUEBA"})
            qputenv(clave, m_agencia.urlLogin().toUtf8());
        for (const char* clave : {"TRV_URLWSFEPRODUCCION", "TRV_URLWSFEPRUEBA"})
            qputenv(clave, m_agencia.urlFactura().toUtf8());
        qputenv("TRV_HOSTQRAFIP", "qr.agencia.test");
        m_seam.runPrograms(true);
        // The agency's date is set to that of the vouchers, so the result does not depend on the
        // day the test runs.
        m_agencia.fe(QStringLiteral("fecha"), QStringLiteral("20261120"));
        InicIni();
        InicLog();
        QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Argentina));

        schema = FreshCompany(QStringLiteral("imprpdf"), true);
        // Point of sale 5 issues the electronic invoices. In point of sale 2 the delivery note has
        // 2 copies and the transport guide 1, and the tests rely on the difference: the note
        // prints its 2, while the guide follows the packages.
        AdminSql(schema,
                 QStringLiteral(
                     "UPDATE entidades SET NroCUIT = '20-12345678-6' WHERE Id_Entidad = 1;\n"
                     "INSERT INTO PuntosDeVentas (Id_PtoVta, Id_Entidad, Id_PtoVtaClase, NroPtoVta, Descripcion, "
                     "FechaCreacion, Estado) VALUES (5, 1, 4, '0005', 'Factura electrónica web', "
                     "'2026-01-02 09:00:00', 20);\n"
                     "INSERT INTO NumeradoresComprobantes (Id_PtoVta, Tipo, Nombre, NombreAbreviado, Activo, Grupo, "
                     "ProximoNro, Copias) VALUES (5, 12, 'Factura A', 'FA', 1, 'Ventas', 1, 1), "
                     "(2, 25, 'Remito', 'REM', 1, 'Stock', 77, 2), (2, 54, 'Guia de Transporte', 'GT', 1, "
                     "'Stock', 12, 1);"));
        VaciarRUsuarios(UsuarioActivo);
        ConnectModule(schema, 1, 1);
        SetUsuarioActivoById(1);
        DefinirComprobantesAUtilizar(0);
        // Certificate and key are binary, so they are bound as parameters and not written into the
        // SQL text. They belong to entity 1 and point of sale 5, the pair the authorisation is
        // made for.
        Conexion().queryBound(
            QStringLiteral("INSERT INTO CrtsWSAFIP (Id_Entidad, Id_PtoVta, FechaVto, FileCRTName, "
                           "FileCRTBin, FileKEYBin, Estado) VALUES (1, 5, '2027-12-31', 'trvprueba.crt', ?, ?, 20)"),
            {LeerArchivo(m_agencia.certificadoEmisor()), LeerArchivo(m_agencia.claveEmisor())});
        // The last number the agency knows for point of sale 5 and its type 1, the invoice A, is
        // 122, so the next one to authorise is 123.
        m_agencia.ultimoAutorizado(kCuit, 5, 1, 122);
        InstalarImpresionComprobantes();
        P.Avisar = [this](const TMensajePantalla& m) { mensajes << m.Texto; };
        // Records the title with the number of copies offered, as in Copias Remito (2), leaves
        // that number as it is and answers with respuesta.
        P.CantidadCopias = [this](const QString& titulo, int& copias) {
            preguntas << QStringLiteral("%1 (%2)").arg(titulo).arg(copias);
            return respuesta;
        };
    }
    void TearDown() override
    {
        // The installed printers are held outside the fixture, so they are removed for the tests
        // that follow.
        ImpresoresComprobantes() = {};
        // The environment belongs to the process, so an address left set would point later tests
        // to an agency that is no longer running.
        for (const char* clave : {"TRV_CERTIFICADOSCA", "TRV_URLLOGINPRODUCCION", "TRV_URLLOGINPRUEBA",
                                  "TRV_URLWSFEPRODUCCION", "TRV_URLWSFEPRUEBA", "TRV_HOSTQRAFIP"})
            qunsetenv(clave);
        LiberarDataModule();
        LiberarIni();
    }

    // Chooses the voucher's form and prints it; the PDF written.
    QString Imprimir(const TRComprobante& C, bool fe, bool soloPDF, const QString& pdf = QString())
    {
        // The form must be chosen first, because ImprimirComprobante works on the form in course
        // and only reports an error without one. If none is chosen, the text returned carries the
        // messages, so the failed comparison of the file name shows the reason.
        if (!DeterminarTipoForm(fe, false, C.IdPtoVta, C.TipoComprobante, 0, P))
            return QStringLiteral("<sin formulario> ") + mensajes.join(QStringLiteral(" / "));
        QString nombre = pdf;
        // The name goes both ways: the file wanted on the way in, the file written on the way out.
        ImprimirComprobante(C, TImprimeDetalleOrdenadoPor::IDOxRenglon, soloPDF, nombre, P);
        return nombre;
    }

    QTemporaryDir dir;
    TempProgramFolder m_programa;
    AgenciaSimulada m_agencia;
    ScriptedSeam m_seam;
    QString schema;
    TPreguntasImpresion P;
    QStringList mensajes, preguntas;
    // The answer to the copies question; false cancels the print.
    bool respuesta = true;
};

} // namespace

// The longest path: authorise, print, then read the same data back from the page's text, from the
// form's variables and from the codes drawn on it.
TEST_F(ImpresionComprobantePdf, FacturaAAutorizadaConSusCodigos)
{
    // The last invoice A of point of sale 5, authorised: 122 here and there.
    const TRComprobante anterior = Generado(12, 5, true);
    ASSERT_GT(anterior.IdComprobante, 0);
    // The earlier voucher is made to look authorised with 122, the number SetUp gave the agency.
    // With both sides agreeing, the new one is expected to take 123.
    Exec(QStringLiteral("UPDATE Comprobantes SET NroComprobante = '00000122' WHERE Id_Comprobante = %1; "
                        "UPDATE ComprobantesCalc SET Numero = '00000122', Autorizado = 1, "
                        "CAIE = '76543210987654', CAIEVto = '2026-11-28' WHERE Id_Comp = %1")
             .arg(anterior.IdComprobante));
    TRComprobante c = Generado(12, 5, true);
    ASSERT_GT(c.IdComprobante, 0);
    TPreguntasPantalla pa;
    pa.Confirmar = [](const QString&) { return true; };
    pa.Avisar = [this](const TMensajePantalla& m) { mensajes << m.Texto; };
    ASSERT_TRUE(AutorizarComprobanteFE(c.IdComprobante, false, pa))
        << mensajes.join(QStringLiteral(" / ")).toStdString();
    const QString cae =
        Valor<QString>(QStringLiteral("SELECT CAIE FROM ComprobantesCalc WHERE Id_Comp = %1").arg(c.IdComprobante));
    ASSERT_EQ(cae.size(), 14);
    // The authorisation writes the number and the CAE in the store, so the record in memory is out
    // of date until it is read again.
    GetRComprobante(c.IdComprobante, c);

    PtoVtaImprime(5, QString(), {12});
    const QString pdf = Imprimir(c, true, true, dir.filePath(QStringLiteral("factura.pdf")));
    ASSERT_EQ(pdf, dir.filePath(QStringLiteral("factura.pdf"))) << mensajes.join(QStringLiteral(" / ")).toStdString();
    EXPECT_TRUE(mensajes.isEmpty()) << mensajes.join(QStringLiteral(" / ")).toStdString();
    EXPECT_TRUE(preguntas.isEmpty()) << "PDF-only prints ask no copies";

    const QString texto = PdfText(pdf);
    // The text shows the formatted values: number 0005-00000123, date 20/11/2026 and the
    // customer's CUIT with the hyphens that the voucher does not hold.
    for (const char* esperado :
         {"20-12345678-6", "Factura A", "0005-00000123", "20/11/2026", "CORRALON EL PROGRESO S.A. (2)", "30-71123456-6",
          "PIN-LAT20", "LATEX INTERIOR 20 L", "AMOLADORA ANGULAR", "1.000,00", "210,00", "1.210,00"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado << "\n" << texto.toStdString();
    EXPECT_TRUE(texto.contains(cae)) << texto.toStdString();

    // The variables the codes were drawn from.
    EXPECT_EQ(Var(QStringLiteral("NroComprobante")), QStringLiteral("00000123"));
    // The bar code's digits in order: CUIT 11, voucher type 2, point of sale 4, CAE 14 and its
    // expiry date 8, 39 in all.
    const QString digitos = kCuit + QStringLiteral("01") + QStringLiteral("0005") + cae + QStringLiteral("20261130");
    ASSERT_EQ(digitos.size(), 39);
    const QString nro = Var(QStringLiteral("CodNroFEAFIP"));
    // One digit more than the 39 above: a check digit, whose value is not compared here. It also
    // makes the count even, as interleaved 2 of 5 encodes digits in pairs.
    ASSERT_EQ(nro.size(), 40);
    EXPECT_TRUE(nro.startsWith(digitos)) << nro.toStdString();
    EXPECT_TRUE(texto.contains(nro)) << texto.toStdString();

    // The checks on text and variables have already run by now; without zbarimg just the reading
    // of the drawn codes is left out.
    if (!HayZbarimg())
        GTEST_SKIP() << kSinZbarimg;
    const QString png = PaginaPdfComoPng(pdf, 1, dir.filePath(QStringLiteral("pagina")), kDpiLecturaQr);
    ASSERT_FALSE(png.isEmpty());
    const QStringList codigos = LeerCodigos(png);
    // zbarimg puts the kind of code before its content, and the host is the one SetUp placed in
    // TRV_HOSTQRAFIP.
    const QString prefijo = QStringLiteral("QR-Code:https://qr.agencia.test/fe/qr/?p=");
    QString payload;
    for (const QString& s : codigos)
        if (s.startsWith(prefijo))
            payload = s.mid(prefijo.size());
    ASSERT_FALSE(payload.isEmpty()) << codigos.join(QLatin1Char('\n')).toStdString();
    const QString json = QString::fromUtf8(QByteArray::fromBase64(payload.toLatin1()));
    // Compared as text and not as parsed JSON, so the order of the keys and the two decimals of
    // 1210.00 and 1.00 count as well. The type and number appear as the agency's 1 and 123,
    // without the zeros of the printed number.
    EXPECT_EQ(json, QStringLiteral("{\"ver\":1,\"fecha\":\"2026-11-20\",\"cuit\":20123456786,\"ptoVta\":5,"
                                   "\"tipoCmp\":1,\"nroCmp\":123,\"importe\":1210.00,\"moneda\":\"PES\","
                                   "\"ctz\":1.00,\"tipoDocRec\":80,\"nroDocRec\":30711234566,\"tipoCodAut\":\"E\","
                                   "\"codAut\":%1}")
                        .arg(cae));
    EXPECT_TRUE(codigos.contains(QStringLiteral("I2/5:") + nro)) << codigos.join(QLatin1Char('\n')).toStdString();
    // The second bar code is the voucher's id, filled with zeros to 10 digits, again an even
    // count.
    const QString id = QString::number(c.IdComprobante).rightJustified(10, QLatin1Char('0'));
    EXPECT_TRUE(codigos.contains(QStringLiteral("I2/5:") + id)) << codigos.join(QLatin1Char('\n')).toStdString();
}

// One call to print must give two documents, the note and then its guide, each with copies from a
// different source: 2 from the note's numerator and 3 from CantBultos, although the guide's
// numerator says 1.
TEST_F(ImpresionComprobantePdf, RemitoYLuegoSuGuiaConUnaCopiaPorBulto)
{
    // Point of sale 2 issues a transport guide with each delivery note.
    const TRComprobante r = Generado(25, 2, false, 3);
    ASSERT_GT(r.IdComprobante, 0);
    // Type 54 needs its settings too, though the test asks for the note alone, because the guide
    // is printed in the same call.
    PtoVtaImprime(2, QString(), {25, 54});
    TDestinoPaginasArchivo destino(dir.path());
    // The previous destination is put back right after the print, since destino is a local object
    // and must not stay installed once the test ends.
    TDestinoPaginas* antes = SetDestinoPaginas(&destino);
    Imprimir(r, false, false);
    SetDestinoPaginas(antes);
    EXPECT_TRUE(mensajes.isEmpty()) << mensajes.join(QStringLiteral(" / ")).toStdString();
    ASSERT_EQ(destino.Documentos().size(), 2);
    const auto& remito = destino.Documentos()[0];
    const auto& guia = destino.Documentos()[1];
    EXPECT_TRUE(remito.titulo.startsWith(QStringLiteral("Remito 0002-"))) << remito.titulo.toStdString();
    EXPECT_EQ(remito.copias, 2);
    EXPECT_TRUE(guia.titulo.startsWith(QStringLiteral("Guia de Transporte 0002-"))) << guia.titulo.toStdString();
    EXPECT_EQ(guia.copias, 3);
    const QString textoGuia = PdfText(guia.archivo);
    EXPECT_TRUE(textoGuia.contains(QStringLiteral("GUÍA DE TRANSPORTE"))) << textoGuia.toStdString();
    // The guide must name the note it goes with, so the number looked for is that of the note.
    EXPECT_TRUE(textoGuia.contains(GetNroComprobante(r.IdComprobante))) << textoGuia.toStdString();
    EXPECT_TRUE(PdfText(remito.archivo).contains(QStringLiteral("AMOLADORA ANGULAR")));
    // The print uses up the chosen form: after it nothing is determined, and the next voucher has
    // to choose again.
    EXPECT_FALSE(FormularioEnCurso().Determinado);
}

TEST_F(ImpresionComprobantePdf, PreguntaDeCopiasYSinCopiaDelCalculo)
{
    const TRComprobante r = Generado(25, 2, false, 1);
    ASSERT_GT(r.IdComprobante, 0);
    // With this template a print of the note would leave Remito.pdf in the folder, the file the
    // cancelled case checks for.
    PtoVtaImprime(2, dir.filePath(QStringLiteral("@TIPOCOMPROBANTE.pdf")), {25, 54});
    Exec(QStringLiteral("UPDATE Sucursales SET PreguntaCantidadCopias = 1"));
    // The branch table is held open by the module, so the UPDATE made past it is not seen until it
    // is refreshed.
    Conexion().MyTSucursales.refresh();

    // Cancelled: nothing printed, nothing told.
    respuesta = false;
    Imprimir(r, false, false);
    // A single question, for the note with its 2 copies: once it is cancelled the guide is not
    // reached.
    EXPECT_EQ(preguntas, QStringList{QStringLiteral("Copias Remito (2)")});
    EXPECT_TRUE(mensajes.isEmpty()) << mensajes.join(QStringLiteral(" / ")).toStdString();
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("Remito.pdf"))));
    EXPECT_FALSE(FormularioEnCurso().Determinado);

    // PDF-only without a name: the program folder, the type's subfolder
    // and the document name; no question.
    preguntas.clear();
    // The template set above plays no part here: the file goes to the program folder and not to
    // the one the template names.
    const QString pdf = Imprimir(r, false, true);
    EXPECT_EQ(pdf, m_programa.folder() + QStringLiteral("Remito/") + ValorArchivoLimpio(NombreDocumentoComprobante(r)) +
                       QStringLiteral(".pdf"));
    EXPECT_TRUE(QFile::exists(pdf)) << pdf.toStdString();
    EXPECT_TRUE(preguntas.isEmpty());

    // Without its calculated copy.
    Exec(QStringLiteral("DELETE FROM ComprobantesCalc WHERE Id_Comp = %1").arg(r.IdComprobante));
    mensajes.clear();
    // The form is still chosen without trouble, so the message comes from the print itself, which
    // finds no calculated copy to work from.
    Imprimir(r, false, true);
    EXPECT_EQ(mensajes, QStringList{kErrSinCopiaCalculo});

    // Without a chosen form.
    mensajes.clear();
    QString nombre;
    // ImprimirComprobante is called directly here, as Imprimir would choose a form first and the
    // error could not appear.
    const TRComprobante f = Generado(12, 2, false);
    ImprimirComprobante(f, TImprimeDetalleOrdenadoPor::IDOxRenglon, true, nombre, P);
    EXPECT_EQ(mensajes, QStringList{kErrNoDeterminoFormulario});
}

// The installation switches of a voucher print and the printers of
// particular set-ups as each switch reaches them, each on a voucher of its
// own at point of sale 2: the kitchen ticket without its section, the
// summary after the invoice, the labels of a guide whose lines carry no
// packages.
TEST_F(ImpresionComprobantePdf, InterruptoresDelIniYImpresoresPendientes)
{
    // Start of the file name: company CUIT, 01 for the invoice A and the point of sale 0002. The
    // voucher number follows, filled to 8 digits.
    const QString nalvoro = QStringLiteral("20123456786_01_0002_");
    struct Caso {
        const char* nombre;
        QString interruptor;
        quint8 tipo;
        int clasePtoVta;
        bool soloPDF;
        QStringList mensajes;
        int documentos;  // sent to the page destination
        int copias;      // of the last one
        QString archivo; // a PDF the print writes in the program folder
    };
    // The vouchers have 4 packages, which explains the 8 copies of the guide under EsCorvak: twice
    // 4. The same switch adds a second document to an invoice. The kitchen ticket comes from class
    // 6 of the point of sale and not from a switch, and ends in a message with nothing printed.
    // The EsQuiben guide prints nothing and gives no message. EsNalvoro writes a file, so the page
    // destination receives no document.
    const Caso casos[] = {
        {"comanda sin su seccion", QString(), 12, 6, false, {TextoComanderaSinPuerto()}, 0, 0, QString()},
        {"formulario resumen", QStringLiteral("EsCorvak"), 12, 1, false, {}, 2, 2, QString()},
        {"guia con el doble de copias", QStringLiteral("EsCorvak"), 54, 1, false, {}, 1, 8, QString()},
        {"guia con etiquetas, sin paquetes", QStringLiteral("EsQuiben"), 54, 1, false, {}, 0, 0, QString()},
        {"nombre por CUIT impreso", QStringLiteral("EsNalvoro"), 12, 1, false, {}, 0, 0, QStringLiteral("Factura A/")},
        {"nombre por CUIT solo PDF", QStringLiteral("EsNalvoro"), 12, 1, true, {}, 0, 0, QStringLiteral("Factura A/")},
    };
    PtoVtaImprime(2, QString(), {12, 54});
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // The INI file keeps its values between cases, so the three switches go back to NO before
        // the one under test is set to SI.
        for (const char* s : {"EsCorvak", "EsQuiben", "EsNalvoro"})
            IniFile(NombreINI()).WriteString(SeccionIniSistema(), QString::fromLatin1(s), QStringLiteral("NO"));
        if (!c.interruptor.isEmpty())
            IniFile(NombreINI()).WriteString(SeccionIniSistema(), c.interruptor, QStringLiteral("SI"));
        // Written in each turn as well, or the class 6 of the first case would remain for the
        // others.
        Exec(QStringLiteral("UPDATE PuntosDeVentas SET Id_PtoVtaClase = %1 WHERE Id_PtoVta = 2").arg(c.clasePtoVta));
        const TRComprobante v = Generado(c.tipo, 2, false, 4);
        ASSERT_GT(v.IdComprobante, 0);
        mensajes.clear();
        // A folder of its own per case keeps the pages of one print from mixing with those of
        // another.
        TDestinoPaginasArchivo destino(dir.filePath(QString::fromLatin1(c.nombre)));
        TDestinoPaginas* antes = SetDestinoPaginas(&destino);
        const QString pdf = Imprimir(v, false, c.soloPDF);
        SetDestinoPaginas(antes);
        EXPECT_EQ(mensajes, c.mensajes);
        EXPECT_EQ(destino.Documentos().size(), c.documentos);
        // The size was checked without stopping the test, so the list may still be empty here and
        // back() needs a document.
        if (c.documentos > 0 && !destino.Documentos().isEmpty()) {
            EXPECT_EQ(destino.Documentos().back().copias, c.copias);
        }
        if (!c.archivo.isEmpty()) {
            const QString esperado = m_programa.folder() + c.archivo + nalvoro +
                                     v.NroComprobante.str().rightJustified(8, QLatin1Char('0')) +
                                     QStringLiteral(".pdf");
            EXPECT_TRUE(QFile::exists(esperado)) << esperado.toStdString();
            // The name handed back is compared for the PDF-only case; the ordinary print is judged
            // by the file on disk.
            if (c.soloPDF) {
                EXPECT_EQ(pdf, esperado);
            }
        }
        // Checked in each case, including the ones that print nothing: a form left determined
        // would be taken by the next print.
        EXPECT_FALSE(FormularioEnCurso().Determinado);
    }
}
