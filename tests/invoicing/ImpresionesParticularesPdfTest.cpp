// The prints of particular set-ups on the real server, from the voucher print
// and the voucher inspector: a stock movement with the lines of the delivery
// note it applies, the kitchen ticket read at the other end of a socat
// pseudo-terminal pair, the box labels of a transport guide and the summary
// form of an invoice; PDFs read back with pdftotext.
#include "ComandaDorada.h"
#include "ImpresionesParticularesPrueba.h"
#include "ParPseudoTerminales.h"
#include "core/data/Consulta.h"
#include "core/data/DataModule.h"
#include "core/data/RegistroEmpresa.h"
#include "core/data/UsuarioActivo.h"
#include "core/data/Usuarios.h"
#include "core/settings/IniFile.h"
#include "core/settings/IniSistema.h"
#include "core/settings/Log.h"
#include "core/settings/Registry.h"
#include "invoicing/Comandera.h"
#include "invoicing/FactAux.h"
#include "invoicing/ImpresionComprobante.h"
#include "invoicing/ImpresionesParticulares.h"
#include "printing/ComprobantesImpGral.h"
#include "printing/DestinoPaginas.h"
#include "printing/VariablesFormulario.h"
#include "support/ProveedoresPrueba.h"
#include "support/PdfText.h"
#include "support/QStringPrint.h"
#include "support/Rutas.h"
#include "support/TempProgramFolder.h"
#include "support/TestDb.h"
#include "treasury/ImpresionCobrosPagos.h"
#include "vouchers/ComandosInspector.h"
#include "vouchers/Comprobantes.h"
#include "vouchers/ComprobantesLectura.h"

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

using namespace trv;
using namespace trv::test;

namespace {

void ExecSql(const QString& sql) { Conexion().exec(sql); }

QString VarImpresa(const QString& nombre, int renglon = 1)
{
    TVariableFormulario v;
    if (!GetVarFormulario(nombre, v))
        return QStringLiteral("<no existe>");
    return v.ValorVar[renglon].trimmed();
}

// The far end of a serial line: socat joins two pseudo-terminals, the
// printer opens one and this end reads what arrives at the other.
class PuertoSerieFalso {
public:
    PuertoSerieFalso() : m_par(O_NONBLOCK) {}
    PuertoSerieFalso(const PuertoSerieFalso&) = delete;
    PuertoSerieFalso& operator=(const PuertoSerieFalso&) = delete;

    bool Listo() const { return m_par.Abierto(); }
    QString Puerto() const { return m_par.Puerto(); }

    // What arrived until `bytes` did or the line stayed silent for the wait.
    QByteArray Leer(qsizetype bytes, int esperaMs = 3000)
    {
        QByteArray r;
        QDeadlineTimer plazo(esperaMs);
        while (r.size() < bytes && !plazo.hasExpired()) {
            pollfd p{m_par.Fd(), POLLIN, 0};
            if (::poll(&p, 1, 50) <= 0 || !(p.revents & POLLIN))
                continue;
            char b[512];
            const ssize_t n = ::read(m_par.Fd(), b, sizeof b);
            if (n > 0) {
                r.append(b, qsizetype(n));
                plazo.setRemainingTime(esperaMs);
            }
        }
        // Anything after the expected bytes is more than was sent.
        pollfd p{m_par.Fd(), POLLIN, 0};
        if (::poll(&p, 1, 200) > 0 && (p.revents & POLLIN)) {
            char b[512];
            const ssize_t n = ::read(m_par.Fd(), b, sizeof b);
            if (n > 0)
                r.append(b, qsizetype(n));
        }
        return r;
    }

private:
    ParPseudoTerminales m_par;
};

class ImpresionesParticularesPdf : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        InicIni();
        InicLog();
        QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Argentina));
        schema = FreshCompany(QStringLiteral("imppart"), true);
        AdminSql(schema, kSemillaImpresionesParticulares);
        VaciarRUsuarios(UsuarioActivo);
        ConnectModule(schema, 1, 1);
        SetUsuarioActivoById(1);
        DefinirComprobantesAUtilizar(0);
        for (const char* s : {"EsCorvak", "EsQuiben", "EsNalvoro"})
            Interruptor(s, false);
        P.Avisar = [this](const TMensajePantalla& m) { mensajes << m.Texto; };
        P.CantidadCopias = [this](const QString& titulo, int& copias) {
            preguntas << QStringLiteral("%1 (%2)").arg(titulo).arg(copias);
            return respuesta;
        };
        // As the program sets them at start: the inspector reprints through them.
        InstalarImpresionCobrosPagos(P);
        InstalarImpresionComprobantes(P);
        antes = SetDestinoPaginas(&destino);
    }
    void TearDown() override
    {
        SetDestinoPaginas(antes);
        ImpresoresComprobantes() = {};
        LiberarDataModule();
        LiberarIni();
    }

    QString Mensajes() const { return mensajes.join(QStringLiteral(" / ")); }

    QTemporaryDir dir;
    TempProgramFolder m_programa;
    QString schema;
    TPreguntasImpresion P;
    QStringList mensajes, preguntas;
    bool respuesta = true;
    TDestinoPaginasArchivo destino{dir.path()};
    TDestinoPaginas* antes = nullptr;
    RestauraProveedor<TProveedorImpresion> restauraImpresion;
};

} // namespace

// A movement (type 122) applying a delivery note, then another: the header
// is the movement's, the lines the first note's with their brand and the
// packages of their calculated lines.
TEST_F(ImpresionesParticularesPdf, MovimientoDeStockConLasLineasDelRemito)
{
    const TRComprobante remito = Generado(25);
    const TRComprobante otro = Generado(25);
    ASSERT_GT(remito.IdComprobante, 0);
    ASSERT_GT(otro.IdComprobante, 0);
    const QString r = QString::number(remito.IdComprobante);
    ExecSql(QStringLiteral("UPDATE CompDetallesCalc SET Paquetes = 4 WHERE Id_Comp = %1 AND NroRenglon = 1").arg(r));
    // The other note's lines must not show: a description of its own.
    ExecSql(QStringLiteral(
                "UPDATE ComprobantesDetalles SET DescripcionArticulo = 'NO DEBE SALIR' WHERE Id_Comprobante = %1")
                .arg(otro.IdComprobante));
    const qint64 idMov = MovimientoDeStock(remito);
    TRComprobante mov;
    ASSERT_TRUE(GetRComprobante(qint32(idMov), mov));
    PtoVtaImprime(2, {122}, true);

    // Without an applied voucher: nothing printed, nothing said.
    ProveedorImpresion().Reimprimir(mov, 0);
    EXPECT_TRUE(destino.Documentos().isEmpty());
    EXPECT_TRUE(mensajes.isEmpty()) << Mensajes().toStdString();

    Aplicar(idMov, {remito.IdComprobante, otro.IdComprobante});

    // The inspector's "Imprimir [F7]": the preview on printer slot 1, titled
    // by the movement's concept.
    const TResultadoComando rc = ComandoReimprimir(Comando(mov));
    EXPECT_TRUE(mensajes.isEmpty()) << Mensajes().toStdString();
    ASSERT_EQ(destino.Documentos().size(), 1);
    const auto& doc = destino.Documentos()[0];
    EXPECT_TRUE(doc.vistaPrevia);
    EXPECT_EQ(doc.titulo, QStringLiteral("TRASLADO A DEPOSITO NORTE"));
    EXPECT_EQ(VarImpresa(QStringLiteral("PaquetesRn"), 1), QStringLiteral("4,000"));
    EXPECT_EQ(VarImpresa(QStringLiteral("PaquetesRn"), 2), QString());
    EXPECT_EQ(VarImpresa(QStringLiteral("CantidadArticuloComp")), QStringLiteral("3,00"));
    const QString texto = PdfText(doc.archivo);
    for (const char* esperado :
         {"Transferencia de Deposito 0002-00000045", "11/12/2026", "16:40", "TRASLADO A DEPOSITO NORTE", "PIN-LAT20",
          "LATEX INTERIOR 20 L", "ALBA PROFESIONAL", "AMO-115", "AMOLADORA ANGULAR", "4,00", "2,00", "3,00"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado << "\n" << texto.toStdString();
    EXPECT_FALSE(texto.contains(QStringLiteral("NO DEBE SALIR"))) << texto.toStdString();
    EXPECT_FALSE(FormularioEnCurso().Determinado);

    // PDF-only (as the mail asks): the file, no preview, its name returned.
    ASSERT_TRUE(DeterminarTipoForm(false, false, 2, 122, 0, P)) << Mensajes().toStdString();
    QString pdf;
    ImprimirComprobante(mov, TImprimeDetalleOrdenadoPor::IDOxRenglon, true, pdf, P);
    EXPECT_EQ(destino.Documentos().size(), 1);
    ASSERT_FALSE(pdf.isEmpty()) << Mensajes().toStdString();
    EXPECT_TRUE(pdf.startsWith(m_programa.folder() + QStringLiteral("Transferencia de Deposito/")))
        << pdf.toStdString();
    const QString soloPdf = PdfText(pdf);
    for (const char* esperado : {"Transferencia de Deposito 0002-00000045", "LATEX INTERIOR 20 L", "ALBA PROFESIONAL"})
        EXPECT_TRUE(soloPdf.contains(QString::fromUtf8(esperado))) << esperado << "\n" << soloPdf.toStdString();
}

// A point of sale of the kitchen class: the ticket of the invoice, two
// copies in one write, read at the far end of the line.
TEST_F(ImpresionesParticularesPdf, ComandaAlPuertoSerie)
{
    PuertoSerieFalso linea;
    ASSERT_TRUE(linea.Listo());
    const TRComprobante f = Generado(12);
    ASSERT_GT(f.IdComprobante, 0);
    const QString id = QString::number(f.IdComprobante);
    // The grill's ticket: its business, header and three lines.
    ExecSql(QStringLiteral("UPDATE entidades SET NombreFantasia = 'PARRILLA DON JULIO' WHERE Id_Entidad = 1; "
                           "UPDATE Sucursales SET Direccion = 'Av. Colón 1234', Telefono = '0351-4223344'; "
                           "UPDATE PuntosDeVentas SET Id_PtoVtaClase = 6 WHERE Id_PtoVta = 2; "
                           "UPDATE ComprobantesCalc SET Numero = '1532', EmpresaNombre = 'CONSUMIDOR FINAL', "
                           "CodEmpresa = '1', TELEFONO = NULL, DIRECCION = 'Mesa 4', "
                           "Fecha_y_Hora = '2026-11-20 21:05:00', TotalFinal = 170601.5, EfectivoRecibido = 170000 "
                           "WHERE Id_Comp = %1; "
                           "CREATE TEMPORARY TABLE tlin AS SELECT * FROM CompDetallesCalc WHERE Id_Comp = %1 AND "
                           "NroRenglon = 2; UPDATE tlin SET Id_CompDetalleCalc = 0, NroRenglon = 3; "
                           "INSERT INTO CompDetallesCalc SELECT * FROM tlin; DROP TEMPORARY TABLE tlin; "
                           "UPDATE CompDetallesCalc SET CodigoArticulo = 'BIFE01', "
                           "Descripcion = 'Bife de chorizo con guarnición', Cantidad = 2, "
                           "TotalImpuestoIncluidoFinal = 8500 WHERE Id_Comp = %1 AND NroRenglon = 1; "
                           "UPDATE CompDetallesCalc SET CodigoArticulo = 'AGU', Descripcion = 'Agua mineral', "
                           "Cantidad = 3, TotalImpuestoIncluidoFinal = 1200.5 WHERE Id_Comp = %1 AND NroRenglon = 2; "
                           "UPDATE CompDetallesCalc SET CodigoArticulo = 'VINO1', Descripcion = 'Vino Malbec reserva', "
                           "Cantidad = 1, TotalImpuestoIncluidoFinal = 150000 WHERE Id_Comp = %1 AND NroRenglon = 3")
                .arg(id));
    QTemporaryDir temporal;
    const QByteArray tmpAntes = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(temporal.path()));
    const auto imprimir = [&] {
        mensajes.clear();
        QString nombre;
        ImprimirComprobante(f, TImprimeDetalleOrdenadoPor::IDOxRenglon, false, nombre, P);
    };

    // Without the section: nothing sent, the printer is not set.
    imprimir();
    EXPECT_EQ(mensajes, QStringList{TextoComanderaSinPuerto()});

    IniFile(NombreINI())
        .WriteStrings(kSeccionComandera, {{kClavePuertoComandera, QStringLiteral("7")}, {kClaveCopiasComandera, "2"}});
    qputenv("TRV_PUERTOCOMANDERA7", QFile::encodeName(linea.Puerto()));
    imprimir();
    EXPECT_TRUE(mensajes.isEmpty()) << Mensajes().toStdString();
    const QByteArray dorada = ComandaParrillaDorada() + ComandaParrillaDorada();
    EXPECT_EQ(linea.Leer(dorada.size()), dorada);
    EXPECT_TRUE(destino.Documentos().isEmpty());

    // A value the byte cannot hold: refused naming its key, nothing sent.
    IniFile(NombreINI()).WriteString(kSeccionComandera, kClaveCopiasComandera, QStringLiteral("300"));
    imprimir();
    EXPECT_EQ(mensajes, QStringList{TextoComanderaValorInvalido(kClaveCopiasComandera, QStringLiteral("300"))});
    EXPECT_TRUE(linea.Leer(1, 300).isEmpty());

    // A device that does not exist: told by its name; nothing left behind.
    IniFile(NombreINI()).WriteString(kSeccionComandera, kClaveCopiasComandera, QStringLiteral("1"));
    const QString falta = dir.filePath(QStringLiteral("no-existe/ttyS9"));
    qputenv("TRV_PUERTOCOMANDERA7", QFile::encodeName(falta));
    imprimir();
    ASSERT_EQ(mensajes.size(), 1);
    EXPECT_TRUE(mensajes[0].startsWith(TextoComanderaNoEnviada(falta, QString()))) << Mensajes().toStdString();
    EXPECT_TRUE(QDir(temporal.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty());
    qunsetenv("TRV_PUERTOCOMANDERA7");
    if (tmpAntes.isEmpty())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", tmpAntes);
}

// A transport guide under "EsQuiben": a line of none gives no label, the
// next of 3 packages three jobs.
TEST_F(ImpresionesParticularesPdf, EtiquetasDeLaGuia)
{
    Interruptor("EsQuiben", true);
    const TRComprobante g = Generado(54, 3);
    ASSERT_GT(g.IdComprobante, 0);
    const QString id = QString::number(g.IdComprobante);
    ExecSql(
        QStringLiteral("UPDATE CompDetallesCalc SET Paquetes = IF(NroRenglon = 2, 3, 0) WHERE Id_Comp = %1").arg(id));
    PtoVtaImprime(2, {54});
    ASSERT_TRUE(DeterminarTipoForm(false, false, 2, 54, 0, P)) << Mensajes().toStdString();
    QString nombre;
    ImprimirComprobante(g, TImprimeDetalleOrdenadoPor::IDOxRenglon, false, nombre, P);
    EXPECT_TRUE(mensajes.isEmpty()) << Mensajes().toStdString();
    ASSERT_EQ(destino.Documentos().size(), 3);
    for (int k = 0; k < 3; ++k) {
        const auto& d = destino.Documentos()[k];
        EXPECT_EQ(d.titulo, QStringLiteral("Caja - AMO-115"));
        EXPECT_EQ(d.copias, 1);
        const QString texto = PdfText(d.archivo);
        EXPECT_TRUE(texto.contains(QStringLiteral("%1/3").arg(k + 1))) << texto.toStdString();
        EXPECT_TRUE(texto.contains(GetNroComprobante(qint32(g.IdComprobante)))) << texto.toStdString();
    }
    EXPECT_EQ(VarImpresa(QStringLiteral("CantidadRn")), QStringLiteral("12"));
    EXPECT_EQ(VarImpresa(QStringLiteral("CodigoArticuloRn")), QStringLiteral("AMO-115"));
    EXPECT_FALSE(FormularioEnCurso().Determinado);
}

// An invoice under "EsCorvak" prints its summary after itself; the
// inspector's "Imprimir Resumen" prints the same.
TEST_F(ImpresionesParticularesPdf, ResumenDeLaFacturaYDelInspector)
{
    Interruptor("EsCorvak", true);
    const TRComprobante f = Generado(12);
    ASSERT_GT(f.IdComprobante, 0);
    const QString id = QString::number(f.IdComprobante);
    CopiaParaResumen(f);
    PtoVtaImprime(2, {12});
    ASSERT_TRUE(DeterminarTipoForm(false, false, 2, 12, 0, P)) << Mensajes().toStdString();
    QString nombre;
    ImprimirComprobante(f, TImprimeDetalleOrdenadoPor::IDOxRenglon, false, nombre, P);
    EXPECT_TRUE(mensajes.isEmpty()) << Mensajes().toStdString();
    ASSERT_EQ(destino.Documentos().size(), 2);
    const auto comprobar = [](const TDestinoPaginasArchivo::Documento& d) {
        EXPECT_TRUE(d.titulo.startsWith(QStringLiteral("Resumen_Factura A 0002-"))) << d.titulo.toStdString();
        const QString texto = PdfText(d.archivo);
        // 100 less 10 % plus 21 %, for two; the exempt line less 10 % and
        // without VAT (never doubled); the voucher's total.
        for (const char* esperado : {"RESUMEN", "108,90", "54,45", "FLETE EXENTO", "45,00", "158,90"})
            EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado << "\n" << texto.toStdString();
        EXPECT_FALSE(texto.contains(QStringLiteral("90,00"))) << texto.toStdString();
        EXPECT_FALSE(texto.contains(QStringLiteral("100,00"))) << texto.toStdString();
    };
    EXPECT_TRUE(destino.Documentos()[0].titulo.startsWith(QStringLiteral("Factura A 0002-")));
    comprobar(destino.Documentos()[1]);
    EXPECT_FALSE(FormularioEnCurso().Determinado);
    EXPECT_TRUE(FormularioEnCurso().NomArch.isEmpty());
    EXPECT_FALSE(FormularioEnCurso().Impresion);

    ComandoImprimirResumen(Comando(f));
    EXPECT_TRUE(mensajes.isEmpty()) << Mensajes().toStdString();
    ASSERT_EQ(destino.Documentos().size(), 3);
    comprobar(destino.Documentos()[2]);

    // PDF-only: no copies question, the chosen form itself, the program
    // folder + type name + the cleaned document name, given back.
    ExecSql(QStringLiteral("UPDATE Sucursales SET PreguntaCantidadCopias = 1"));
    Conexion().MyTSucursales.refresh();
    ASSERT_TRUE(DeterminarTipoForm(false, false, 2, 12, 0, P)) << Mensajes().toStdString();
    QString soloPdf;
    ImprimirComprobanteResumenYelmo(f, TImprimeDetalleOrdenadoPor::IDOxRenglon, true, soloPdf, P);
    EXPECT_TRUE(preguntas.isEmpty());
    EXPECT_EQ(soloPdf, m_programa.folder() + QStringLiteral("Factura A/") +
                           ValorArchivoLimpio(QStringLiteral("Resumen_") + NombreDocumentoComprobante(f)) +
                           QStringLiteral(".pdf"));
    const QString textoPdf = PdfText(soloPdf);
    EXPECT_TRUE(textoPdf.contains(QStringLiteral("108,90"))) << textoPdf.toStdString();
    EXPECT_FALSE(textoPdf.contains(QStringLiteral("RESUMEN"))) << textoPdf.toStdString();
    EXPECT_EQ(destino.Documentos().size(), 3);
    EXPECT_FALSE(FormularioEnCurso().Impresion);

    // The copies question cancelled: nothing printed, the print ended.
    respuesta = false;
    ComandoImprimirResumen(Comando(f));
    EXPECT_EQ(preguntas.size(), 1);
    EXPECT_EQ(destino.Documentos().size(), 3);
    EXPECT_FALSE(FormularioEnCurso().Determinado);
    EXPECT_TRUE(FormularioEnCurso().NomArch.isEmpty());
}

// More lines than a line variable holds: the movement, the labels and the
// summary refuse with the count and the limit and print nothing.
TEST_F(ImpresionesParticularesPdf, MasRenglonesQueLosDelFormularioNoSeImprimen)
{
    // 127 more copies of a voucher's first line: 129 lines.
    const auto masLineas = [](const QString& tabla, const char* id, const char* clave, qint64 comp) {
        QString sql = QStringLiteral("CREATE TEMPORARY TABLE tl AS SELECT * FROM %1 WHERE %2 = %3 LIMIT 1; "
                                     "UPDATE tl SET %4 = 0; ")
                          .arg(tabla, QString::fromLatin1(clave))
                          .arg(comp)
                          .arg(QString::fromLatin1(id));
        for (int i = 0; i < 127; ++i)
            sql += QStringLiteral("INSERT INTO %1 SELECT * FROM tl; ").arg(tabla);
        ExecSql(sql + QStringLiteral("DROP TEMPORARY TABLE tl"));
    };
    const QStringList demasiados{TextoDemasiadosRenglonesComprobante(129)};
    PtoVtaImprime(2, {12, 54, 122}, true);

    // The stock movement of a delivery note of 129 lines.
    const TRComprobante remito = Generado(25);
    ASSERT_GT(remito.IdComprobante, 0);
    masLineas(QStringLiteral("ComprobantesDetalles"), "Id_Venta", "Id_Comprobante", remito.IdComprobante);
    const qint64 idMov = MovimientoDeStock(remito);
    Aplicar(idMov, {remito.IdComprobante});
    TRComprobante mov;
    ASSERT_TRUE(GetRComprobante(qint32(idMov), mov));
    ProveedorImpresion().Reimprimir(mov, 0);
    EXPECT_EQ(mensajes, demasiados);
    EXPECT_TRUE(destino.Documentos().isEmpty());

    // The labels of a guide of 129 lines of one package.
    mensajes.clear();
    Interruptor("EsQuiben", true);
    const TRComprobante g = Generado(54, 129);
    ASSERT_GT(g.IdComprobante, 0);
    ExecSql(QStringLiteral("UPDATE CompDetallesCalc SET Paquetes = 1 WHERE Id_Comp = %1").arg(g.IdComprobante));
    masLineas(QStringLiteral("CompDetallesCalc"), "Id_CompDetalleCalc", "Id_Comp", g.IdComprobante);
    ProveedorImpresion().Reimprimir(g, 0);
    EXPECT_EQ(mensajes, demasiados);
    EXPECT_TRUE(destino.Documentos().isEmpty());

    // The summary of an invoice of 129 lines, from the inspector.
    mensajes.clear();
    Interruptor("EsCorvak", true);
    const TRComprobante f = Generado(12);
    ASSERT_GT(f.IdComprobante, 0);
    masLineas(QStringLiteral("CompDetallesCalc"), "Id_CompDetalleCalc", "Id_Comp", f.IdComprobante);
    ComandoImprimirResumen(Comando(f));
    EXPECT_EQ(mensajes, demasiados);
    EXPECT_TRUE(destino.Documentos().isEmpty());
    EXPECT_FALSE(FormularioEnCurso().Determinado);
}
