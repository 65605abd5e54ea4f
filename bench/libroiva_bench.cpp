// Times the digital VAT book against its floor:
// a month of purchases (50,000 by default) and sales (150,000 by default),
// each voucher with one VAT row and every other one with a perception, on a
// throwaway company of the project's database server; then each book built
// and written, the median of the timed runs (5 by default, after one warm-up
// run), beside the median of as many runs of the floor (the vouchers with
// their VAT and perception rows joined by key, no routine, read forward only
// and written to a file; its SQL printed first), and the median time of the
// result report's PDF after each book; the peak memory of the process while
// the book was built and written (VmHWM, reset before each run), and then
// with its PDF.
//
//   source db/env.sh; build/bin/libroiva_bench [purchases] [sales] [runs]
//
// With TRV_BENCH_CARPETA set, the last files written stay in that folder.
#include "Medicion.h"
#include "MemoriaProceso.h"
#include "core/data/DataModule.h"
#include "core/text/Fechas.h"
#include "support/ScriptedSeam.h"
#include "support/TestDb.h"
#include "taxexports/ExportArchivo.h"
#include "taxexports/LibroIVADigital.h"
#include "vouchers/Comprobantes.h"
#include "vouchers/TComprobantes.h"

#include <QGuiApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLocale>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace trv;

namespace {

void Exec(const QString& sql) { DtMod->exec(sql); }

void Sembrar(int compras, int ventas)
{
    // Purchases: type 26, ids 1000001..; sales: type 12, ids 2000001.. (up to 999,999 of each).
    const QString comps = QStringLiteral(
        "INSERT INTO Comprobantes (Id_Comprobante, Id_Entidad, Id_Sucursal, Id_PtoVta, TipoComprobante, NroPtoVta,"
        " NroComprobante, Fecha, FechaLibroIVA, Id_Empresa, CodigoEmpresa, NombreEmpresa, CodCondIva, TipoDocumento,"
        " NroCUIT, SubTotal, IVA, Total, Divisa, CotizacionDivisa, NetoGravado, NetoNoGravado, ImpRetPercImpInternos,"
        " ImpRetPercIngBrutos, ImpRetPercGanancias, ImpRetPercIVA, Estado)\n"
        "SELECT %2 + i, 1, 1, 3, %3, LPAD(1 + i MOD 7, 4, '0'), LPAD(i, 8, '0'),"
        " DATE_ADD('2026-10-01', INTERVAL i MOD 31 DAY), DATE_ADD('2026-10-01', INTERVAL i MOD 31 DAY),"
        " 12, '500', 'HERRAMIENTAS ARGENTINAS S.A.', 2, 80, '30-50012345-8',"
        " 1000 + i MOD 100, (1000 + i MOD 100) * 0.21, (1000 + i MOD 100) * 1.21 + IF(i MOD 2 = 0, 30, 0),"
        " 'P', 1, 1000 + i MOD 100, 0, 0, IF(i MOD 2 = 0, 30, 0), 0, 0, 2\n"
        "FROM (SELECT seq AS i FROM seq_1_to_%1) AS n");
    Exec(comps.arg(compras).arg(1000000).arg(26));
    Exec(comps.arg(ventas).arg(2000000).arg(12));
    Exec(QStringLiteral(
        "INSERT INTO ComprobantesTasasIva (Id_Comprobante, Id_TasaIVA, PorcIVA, BaseImp, ImpNoGrabado, ImporteIVA, Estado)\n"
        "SELECT Id_Comprobante, 5, 21, NetoGravado, 0, IVA, 20 FROM Comprobantes WHERE Id_Comprobante > 1000000"));
    Exec(QStringLiteral(
        "INSERT INTO ComprobantesFacturasOtrosTributos (Id_Entidad, Id_Comprobante, Id_Tributo, Id_GrupoAFIP,"
        " EsCptoNoGravado, Concepto, Importe, Estado)\n"
        "SELECT 1, Id_Comprobante, 2, 2, 0, 'Percepción IIBB', 30, 20 FROM Comprobantes"
        " WHERE Id_Comprobante > 1000000 AND ImpRetPercIngBrutos <> 0"));
}

// The floor of a book: its vouchers with their VAT rows and perception rows
// joined by key, in the order of their type, point of sale and number, read
// forward only and written to a file (Piso).
QString SqlPiso(TRegistroLibroIVA reg)
{
    SetOfTipoComprobante tipos =
        reg == TRegistroLibroIVA::Compras
            ? SetOfTipoComprobante{80, 81, 127} + NotasDeDebitoCompra + FacturasDeCompra + NotasDeCreditoCompra
            : NotasDeDebito + FacturasDeVenta + NotasDeCredito;
    QStringList t;
    for (int n : tipos.members())
        if (n != 51 || reg == TRegistroLibroIVA::Ventas)
            t << QString::number(n);
    return QStringLiteral(
               "SELECT F.Id_Comprobante, F.Fecha, F.TipoComprobante, F.NroPtoVta, F.NroComprobante, F.Id_Empresa,"
               " F.CodigoEmpresa, F.NombreEmpresa, F.NroCUIT, F.CodCondIva, F.FechaLibroIVA, F.Divisa,"
               " F.CotizacionDivisa, F.Vence, F.TipoDocumento, F.SubTotal, F.IVA, F.Total, F.NetoGravado,"
               " F.NetoNoGravado, F.ImpRetPercImpInternos,\n"
               "       I.Id_TasaIVA, I.BaseImp, I.ImporteIVA, I.Estado,\n"
               "       O.Id_Tributo, O.Id_GrupoAFIP, O.EsCptoNoGravado, O.Importe\n"
               "FROM Comprobantes AS F\n"
               "     LEFT JOIN ComprobantesTasasIva AS I ON (I.Id_Comprobante = F.Id_Comprobante)AND NOT(I.Estado = 22)\n"
               "     LEFT JOIN ComprobantesFacturasOtrosTributos AS O ON (O.Id_Comprobante = F.Id_Comprobante)"
               "AND((O.Id_GrupoAFIP = 2) OR O.EsCptoNoGravado)AND NOT(O.Estado IN(3,21,22))\n"
               "WHERE (F.FechaLibroIva >= '2026-10-01')AND(F.FechaLibroIva <= '2026-10-31')\n"
               "AND(F.TipoComprobante IN(%1))\nAND NOT(F.Estado IN(3,22))\nAND (F.Id_Entidad = 1)\n"
               "ORDER BY F.TipoComprobante, F.NroPtoVta, F.NroComprobante, F.Id_Comprobante")
        .arg(t.join(QLatin1Char(',')));
}

// The peak memory of the last book built and written, before its report.
long picoLibro = 0;

// The book's wall time in seconds; `cpu` (when given) gets its CPU seconds,
// the module's and the server's, the report left out.
double Libro(TRegistroLibroIVA reg, const QString& carpeta, int& filas, double& pdf, double* cpu = nullptr)
{
    TLibroIVADigital l;
    TOpcionesLibroIVA o;
    o.IdEntidad = 1;
    o.Mes = 10;
    o.Anio = 2026;
    o.TRegistro = reg;
    const CpuPaso cpuLibro;
    QElapsedTimer timer;
    timer.start();
    l.SetOpciones(o);
    l.ExecQ();
    if (qEnvironmentVariableIsSet("TRV_BENCH_DETALLE"))
        std::printf("  consulta %.3f s\n", timer.nsecsElapsed() / 1e9);
    QDir(carpeta).removeRecursively();
    QDir().mkpath(carpeta);
    const qint64 antes = timer.nsecsElapsed();
    // The records built into temporary files beside the book's files, which
    // then take their places, as a run of the screen does.
    l.ArmarYEscribir(QDir(carpeta).filePath(reg == TRegistroLibroIVA::Compras
                                                ? kLIVACompraCbte + QStringLiteral(".TXT")
                                                : kLIVAVentaCbte + QStringLiteral(".TXT")));
    const double t = timer.nsecsElapsed() / 1e9;
    if (cpu)
        *cpu = cpuLibro.Segundos();
    if (qEnvironmentVariableIsSet("TRV_BENCH_DETALLE"))
        std::printf("  CPU %.3f s, del servidor %.3f s\n", cpuLibro.Segundos(), cpuLibro.SegundosServidor());
    if (qEnvironmentVariableIsSet("TRV_BENCH_DETALLE"))
        std::printf("  registros y archivos %.3f s\n", t - antes / 1e9);
    filas = l.Resultado().VTCompsRes.size() - l.GetCantErrors();
    picoLibro = MemoriaKB("VmHWM");
    QElapsedTimer tpdf;
    tpdf.start();
    if (pdf >= 0)
        l.GuardarReporte();
    pdf = tpdf.nsecsElapsed() / 1e9;
    return t;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv); // the report's fonts
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Argentina));
    QStringList args = app.arguments().mid(1);
    // --sql: prints each book's statements and its floor's, for a run
    // through the mariadb client (with --keep the schema stays).
    const bool soloSql = args.removeAll(QStringLiteral("--sql")) > 0;
    const bool conservar = args.removeAll(QStringLiteral("--keep")) > 0;
    const auto arg = [&](int i, int def) { return args.size() >= i ? std::max(1, args[i - 1].toInt()) : def; };
    const int compras = arg(1, 50000);
    const int ventas = arg(2, 150000);
    const int corridas = arg(3, 5);
    test::ScriptedSeam seam;
    const QString schema = test::FreshCompany(QStringLiteral("bench"), true);
    test::ConnectModule(schema);
    DefinirComprobantesAUtilizar(0);
    std::printf("Sembrando %d compras y %d ventas en octubre de 2026...\n", compras, ventas);
    std::fflush(stdout);
    Sembrar(compras, ventas);
    QTemporaryDir temporal;
    // TRV_BENCH_CARPETA keeps the books and their PDFs in that folder, to
    // compare them with another build's.
    const QString carpeta = qEnvironmentVariable("TRV_BENCH_CARPETA");
    const QDir dir(carpeta.isEmpty() ? temporal.path() : carpeta);
    double totalLibro = 0, totalSelect = 0;
    for (TRegistroLibroIVA reg : {TRegistroLibroIVA::Compras, TRegistroLibroIVA::Ventas}) {
        const char* nombre = reg == TRegistroLibroIVA::Compras ? "Compras" : "Ventas";
        const QString piso = SqlPiso(reg);
        if (soloSql) {
            TLibroIVADigital l;
            TOpcionesLibroIVA o;
            o.IdEntidad = 1;
            o.Mes = 10;
            o.Anio = 2026;
            o.TRegistro = reg;
            l.SetOpciones(o);
            l.ExecQ(); // the types' names the statement writes in
            std::printf("-- %s, book:\n%s\n-- floor:\n%s;\n", nombre, qPrintable(l.ScriptConsulta()), qPrintable(piso));
            continue;
        }
        ImprimirPiso(nombre, piso);
        std::vector<double> sels, libs, pdfs, cpuSels, cpuLibs;
        int filasSel = 0, filasLib = 0;
        long pico = 0, picoPdf = 0;
        // A warm-up round (the server still settles the seed), then the
        // timed rounds, the three measures interleaved.
        for (int i = 0; i <= corridas; ++i) {
            EsperarServidorQuieto();
            const CpuPaso cpuSel;
            const double sel = Piso(piso, dir.filePath(QStringLiteral("piso.txt")), filasSel) / 1000.0;
            const double cSel = cpuSel.Segundos();
            if (qEnvironmentVariableIsSet("TRV_BENCH_DETALLE"))
                std::printf("  piso: CPU %.3f s, del servidor %.3f s\n", cSel, cpuSel.SegundosServidor());
            double pdf = 0;
            ReiniciarPico();
            double cLib = 0;
            const double lib = Libro(reg, dir.filePath(QString::fromLatin1(nombre)), filasLib, pdf, &cLib);
            if (i == 0)
                continue;
            cpuSels.push_back(cSel);
            cpuLibs.push_back(cLib);
            pico = std::max(pico, picoLibro);
            picoPdf = std::max(picoPdf, MemoriaKB("VmHWM"));
            sels.push_back(sel);
            libs.push_back(lib);
            pdfs.push_back(pdf);
        }
        const double mSel = Mediana(sels), mLib = Mediana(libs), pdf = Mediana(pdfs);
        totalLibro += mLib;
        totalSelect += mSel;
        std::printf("%-8s piso %6d filas %7.3f s | libro %6d registros %7.3f s | libro / piso %.2f | informe PDF %.2f s"
                    " (%.2f del libro) | memoria pico %ld MB (con el PDF %ld MB)\n",
                    nombre, filasSel, mSel, filasLib, mLib, mLib / mSel, pdf, pdf / mLib, pico / 1024, picoPdf / 1024);
        ImprimirCpu(cpuSels, cpuLibs);
        std::fflush(stdout);
    }
    if (!soloSql)
        std::printf("Ambos libros: libro / piso %.2f (objetivo: 1.5 o menos)\n", totalLibro / totalSelect);
    if (conservar)
        std::printf("schema %s kept\n", qPrintable(schema));
    else
        test::DropCreatedSchemas();
    return 0;
}
