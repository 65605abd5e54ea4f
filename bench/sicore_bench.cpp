// Times the SICORE export of a large month against its floor on the same
// server, and measures the export's peak memory.
//
// Run by hand with the project's database server up (see the README):
//   source db/env.sh && db/server.sh start && build/bin/sicore_bench [rows] [runs]
// It makes a throwaway company schema, seeds one month of perceptions and one
// month of withholdings (rows each, 100000 by default), and for each prints
// the floor's SQL and the median times of: the floor (one SELECT of the same
// rows with their voucher, certificate and company joined by key, no routine
// and no correlated subquery, read forward only and written to a file), the
// screen's SELECT (the rows and the voucher's name, what the grid shows) and
// the whole export (read the rows forward only with their vouchers, build
// every line, write the file), "export / floor", and the peak memory of the
// process while the export ran (VmHWM, reset before each export).
//
// To time one step as a whole process (with /usr/bin/time -v, say):
//   build/bin/sicore_bench --keep [rows]          seeds, prints the schema, keeps it
//   build/bin/sicore_bench --schema S --solo export-percepciones
//   build/bin/sicore_bench --schema S --solo floor-percepciones
//   (also export-retenciones, floor-retenciones)
//   build/bin/sicore_bench --schema S --sql export-percepciones   prints the SQL
//   (also floor-...: for a run through the mariadb client)
//   build/bin/sicore_bench --drop S               drops the kept schema
#include "MemoriaProceso.h"
#include "core/data/DataCursor.h"
#include "Medicion.h"
#include "core/data/DataModule.h"
#include "taxexports/ExportArchivo.h"
#include "support/TempProgramFolder.h"
#include "support/TestDb.h"
#include "core/text/Fechas.h"
#include "taxexports/Sicore.h"
#include "vouchers/Comprobantes.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLocale>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace trv;

namespace {

QString SeedSql(int filas)
{
    const QString seq = QStringLiteral("seq_1_to_%1").arg(filas);
    QStringList s;
    // May 2025: perceptions charged on invoices and credit notes.
    s << QStringLiteral(
             "INSERT INTO Comprobantes (Id_Comprobante, Id_Entidad, Id_Sucursal, TipoComprobante, NroPtoVta, "
             "NroComprobante, Fecha, Id_Empresa, NombreEmpresa, TipoDocumento, NroCUIT, Total, Estado)\n"
             "SELECT 1000000 + seq, 1, 1, IF(seq MOD 10 = 0, 18, 12), '0003', LPAD(seq, 8, '0'), "
             "DATE('2025-05-01') + INTERVAL (seq MOD 31) DAY, 1 + seq MOD 20, 'CLIENTE', 80, '30-70845612-4', "
             "IF(seq MOD 10 = 0, -1, 1) * (1210 + seq / 100), 2 FROM %1;")
             .arg(seq);
    s << QStringLiteral(
             "INSERT INTO ComprobantesFacturasOtrosTributos (Id_Entidad, Id_Sucursal, Id_Comprobante, "
             "Id_TipoAnticipoTributo, Id_CompCertificado, TipoCompCertificado, Id_Empresa, Fecha, Id_Tributo, "
             "Id_GrupoAFIP, CodigoRegimen, Concepto, Porc, BaseImp, Importe, Estado)\n"
             "SELECT 1, 1, 1000000 + seq, 1, 1000000 + seq, IF(seq MOD 10 = 0, 18, 12), 1 + seq MOD 20, "
             "DATE('2025-05-01') + INTERVAL (seq MOD 31) DAY, 3, 2, '602', 'Percepción IVA', 3, "
             "IF(seq MOD 10 = 0, -1, 1) * (1000 + seq / 100), IF(seq MOD 10 = 0, -1, 1) * (30 + seq / 1000), 20 "
             "FROM %1;")
             .arg(seq);
    // June 2025: VAT withheld in payment orders, with their certificates;
    // one certificate in five has no document type.
    s << QStringLiteral(
             "INSERT INTO Comprobantes (Id_Comprobante, Id_Entidad, Id_Sucursal, TipoComprobante, NroPtoVta, "
             "NroComprobante, Fecha, Id_Empresa, NombreEmpresa, TipoDocumento, NroCUIT, Total, Estado)\n"
             "SELECT 2000000 + seq, 1, 1, 5, '0002', LPAD(seq, 8, '0'), DATE('2025-06-01') + INTERVAL (seq MOD 30) DAY, "
             "1 + seq MOD 20, 'PROVEEDOR', 80, '30-50012345-8', 5000 + seq / 10, 1 FROM %1;")
             .arg(seq);
    s << QStringLiteral(
             "INSERT INTO Comprobantes (Id_Comprobante, Id_Entidad, Id_Sucursal, TipoComprobante, NroPtoVta, "
             "NroComprobante, Fecha, Id_Empresa, NombreEmpresa, TipoDocumento, NroCUIT, Total, Estado)\n"
             "SELECT 3000000 + seq, 1, 1, 116, '0002', LPAD(seq, 8, '0'), DATE('2025-06-01') + INTERVAL (seq MOD 30) DAY, "
             "1 + seq MOD 20, 'PROVEEDOR', IF(seq MOD 5 = 0, NULL, 80), '30-50012345-8', 50 + seq / 1000, 20 FROM %1;")
             .arg(seq);
    s << QStringLiteral(
             "INSERT INTO ComprobantesFacturasOtrosTributos (Id_Entidad, Id_Sucursal, Id_Comprobante, "
             "Id_TipoAnticipoTributo, Id_CompCertificado, TipoCompCertificado, Id_Empresa, Fecha, Id_Tributo, "
             "Id_GrupoAFIP, CodigoRegimen, Concepto, Porc, BaseImp, Importe, Estado)\n"
             "SELECT 1, 1, 2000000 + seq, 2, 3000000 + seq, 116, 1 + seq MOD 20, "
             "DATE('2025-06-01') + INTERVAL (seq MOD 30) DAY, 3, 1, '831', 'Retención IVA', 10, "
             "5000 + seq / 10, 50 + seq / 1000, 20 FROM %1;")
             .arg(seq);
    s << QStringLiteral("ANALYZE TABLE Comprobantes, ComprobantesFacturasOtrosTributos;");
    return s.join(QLatin1Char('\n'));
}

// The export as the file button runs it: the rows read forward only with
// their vouchers, each line written as it is built, the file appended.
double Exportacion(const QStringList& condiciones, TRegimenSicore regimen, TOperacionSicore operacion,
                   const QString& archivo, int& lineas, int& omitidas, long& picoKB)
{
    QFile::remove(archivo);
    ReiniciarPico();
    QElapsedTimer t;
    t.start();
    // As the screen writes it: beside the file, renamed into place.
    TextoExportTemporal texto(archivo);
    const TArchivoSicore a =
        ArmarArchivoSicoreBytes(condiciones, regimen, operacion, [&texto](QByteArrayView l) { texto.AgregarBytes(l); });
    EscribirModoAgregar(archivo, texto);
    const double ms = double(t.nsecsElapsed()) / 1e6;
    picoKB = MemoriaKB("VmHWM");
    lineas = a.Lineas;
    omitidas = int(a.Omitidas.size());
    return ms;
}

struct Escenario {
    const char* nombre;
    const char* clave; // for --solo
    int anio, mes;
    TRegimenSicore regimen;
    TOperacionSicore operacion;

    QStringList Condiciones() const
    {
        const TPeriodo periodo = PeriodoDelMes(anio, mes);
        return CondicionesSQLSicore(regimen, operacion, TMetodoSicore::Practicadas, periodo.Desde, periodo.Hasta);
    }
    QString SqlPantalla() const { return SQLOriSicore + QLatin1Char('\n') + Condiciones().join(QLatin1Char('\n')); }
    // The same rows, their voucher (and for a withholding its certificate
    // and company) joined by key, the types as a list: no routine, no
    // correlated subquery.
    QString SqlPiso() const
    {
        const TPeriodo periodo = PeriodoDelMes(anio, mes);
        const bool ret = operacion == TOperacionSicore::Retenciones;
        QString sql = QStringLiteral(
            "SELECT O.Id_Comprobante, O.Id_CompCertificado, O.BaseImp, O.Importe, O.Fecha, O.CodigoRegimen,\n"
            "       C.TipoComprobante, C.NroPtoVta, C.NroComprobante, C.Fecha, C.Id_Empresa, C.TipoDocumento,"
            " C.NroCUIT, C.Total, C.Divisa, C.CotizacionDivisa");
        if (ret)
            sql +=
                QStringLiteral(",\n       R.TipoDocumento, R.NroCUIT, R.NroPtoVta, R.NroComprobante, E.TipoDocumento");
        sql += QStringLiteral("\nFROM ComprobantesFacturasOtrosTributos AS O\n"
                              "     LEFT JOIN Comprobantes AS C ON (C.Id_Comprobante = O.Id_Comprobante)\n");
        if (ret)
            sql += QStringLiteral("     LEFT JOIN Comprobantes AS R ON (R.Id_Comprobante = O.Id_CompCertificado)\n"
                                  "     LEFT JOIN Empresas AS E ON (E.Id_Empresa = C.Id_Empresa)\n");
        sql += QStringLiteral("WHERE (O.Id_Entidad = 1)AND NOT(O.Estado IN (3,22))AND(O.Fecha BETWEEN %1 AND %2)\n")
                   .arg(FechaMySqlSTR(periodo.Desde), FechaMySqlSTR(periodo.Hasta));
        sql +=
            ret ? QStringLiteral("  AND(O.Id_TipoAnticipoTributo = 2)AND(O.Id_Tributo = 3)"
                                 "AND(O.TipoCompCertificado IN (115,116))\n")
                : QStringLiteral("  AND(O.Id_TipoAnticipoTributo = 1)AND(O.Id_Tributo = 3)AND(O.TipoCompCertificado IN"
                                 " (2,12,13,14,15,16,17,18,19,20,44,45,46,62,63,64,74,86,87,123,124,125,201,202,"
                                 "203,206,207,208,211,212,213,214,215))\n");
        sql += QStringLiteral("  AND NOT(IFNULL(C.Estado, 0) IN (3,21,22))");
        return sql;
    }
};

const Escenario kEscenarios[] = {
    {"VAT perceptions practised (May 2025)", "percepciones", 2025, 5, TRegimenSicore::IVA,
     TOperacionSicore::Percepciones},
    {"VAT withholdings practised (June 2025)", "retenciones", 2025, 6, TRegimenSicore::IVA,
     TOperacionSicore::Retenciones},
};

void Medir(const Escenario& e, int corridas, const QString& archivo)
{
    const QStringList condiciones = e.Condiciones();
    const QString archivoPiso = archivo + QStringLiteral(".piso");
    ImprimirPiso(e.nombre, e.SqlPiso());
    std::vector<double> tPlano, tPantalla, tExport, razones, cpuPlano, cpuExport;
    long pico = 0;
    int filas = 0, filas2 = 0, lineas = 0, omitidas = 0;
    const long base = MemoriaKB("VmRSS");
    // One warm-up round, then the timed ones, interleaved.
    for (int i = 0; i <= corridas; ++i) {
        EsperarServidorQuieto();
        const CpuPaso cpuA;
        const double a = Piso(e.SqlPiso(), archivoPiso, filas);
        const double ca = cpuA.Segundos();
        const double b = Consulta(e.SqlPantalla(), filas2);
        long picoCorrida = 0;
        const CpuPaso cpuC;
        const double c = Exportacion(condiciones, e.regimen, e.operacion, archivo, lineas, omitidas, picoCorrida);
        const double cc = cpuC.Segundos();
        if (i == 0)
            continue;
        cpuPlano.push_back(ca);
        cpuExport.push_back(cc);
        pico = std::max(pico, picoCorrida);
        tPlano.push_back(a);
        tPantalla.push_back(b);
        tExport.push_back(c);
        razones.push_back(c / a);
        std::printf("  run %d: floor %.1f ms, screen SELECT %.1f ms, export %.1f ms (%.2fx), peak %ld MB\n", i, a, b, c,
                    c / a, picoCorrida / 1024);
    }
    const double mp = Mediana(tPlano), ms = Mediana(tPantalla), me = Mediana(tExport);
    std::printf("%s: %d rows, %d lines, %d left out, file %lld bytes\n", e.nombre, filas, lineas, omitidas,
                static_cast<long long>(QFile(archivo).size()));
    std::printf("  floor (read + write)     %9.1f ms (median of %d)\n", mp, corridas);
    std::printf("  screen SELECT            %9.1f ms\n", ms);
    std::printf("  export (read + write)    %9.1f ms\n", me);
    std::printf("  export / floor           %9.2f (median of the runs' ratios %.2f)\n", me / mp, Mediana(razones));
    ImprimirCpu(cpuPlano, cpuExport);
    std::printf("  peak memory in the export %8ld MB (process before: %ld MB)\n", pico / 1024, base / 1024);
    std::fflush(stdout);
}

// The statement of a step, for a run through the mariadb client.
int Sql(const QString& paso)
{
    for (const Escenario& e : kEscenarios) {
        if (paso == QStringLiteral("export-") + QLatin1String(e.clave)) {
            std::printf("%s;\n", qPrintable(SQLExportSicore(e.Condiciones(), e.operacion)));
            return 0;
        }
        if (paso == QStringLiteral("floor-") + QLatin1String(e.clave)) {
            std::printf("%s;\n", qPrintable(e.SqlPiso()));
            return 0;
        }
    }
    std::fprintf(stderr, "unknown step %s\n", qPrintable(paso));
    return 2;
}

// One step alone, for timing the whole process from outside.
int Solo(const QString& paso, const QString& archivo)
{
    for (const Escenario& e : kEscenarios) {
        if (paso == QStringLiteral("export-") + QLatin1String(e.clave)) {
            int lineas = 0, omitidas = 0;
            long pico = 0;
            const double ms = Exportacion(e.Condiciones(), e.regimen, e.operacion, archivo, lineas, omitidas, pico);
            std::printf("%s: export %d lines in %.1f ms, peak %ld MB\n", e.nombre, lineas, ms, pico / 1024);
            return 0;
        }
        if (paso == QStringLiteral("floor-") + QLatin1String(e.clave)) {
            int filas = 0;
            const double ms = Piso(e.SqlPiso(), archivo, filas);
            std::printf("%s: floor %d rows in %.1f ms\n", e.nombre, filas, ms);
            return 0;
        }
    }
    std::fprintf(stderr, "unknown step %s\n", qPrintable(paso));
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    // The module's INI, log and settings go to a throwaway folder.
    test::TempProgramFolder programa;
    QCoreApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Argentina));
    QStringList args = app.arguments().mid(1);
    const auto opcion = [&args](const QString& nombre) {
        const int i = args.indexOf(nombre);
        if (i < 0 || i + 1 >= args.size())
            return QString();
        const QString v = args[i + 1];
        args.remove(i, 2);
        return v;
    };
    const bool conservar = args.removeAll(QStringLiteral("--keep")) > 0;
    const QString existente = opcion(QStringLiteral("--schema"));
    const QString solo = opcion(QStringLiteral("--solo"));
    const QString sql = opcion(QStringLiteral("--sql"));
    const QString borrar = opcion(QStringLiteral("--drop"));
    const int filas = args.size() > 0 ? std::max(1, args[0].toInt()) : 100000;
    const int corridas = args.size() > 1 ? std::max(1, args[1].toInt()) : 5;

    if (!borrar.isEmpty()) {
        test::AdminSql(borrar, QStringLiteral("DROP DATABASE `%1`").arg(borrar));
        return 0;
    }
    QString schema = existente;
    if (schema.isEmpty()) {
        std::printf("seeding %d perception rows and %d withholding rows...\n", filas, filas);
        std::fflush(stdout);
        schema = test::FreshCompany(QStringLiteral("bench"), true);
        test::AdminSql(schema, SeedSql(filas));
        if (conservar) {
            std::printf("schema %s kept\n", qPrintable(schema));
            return 0; // not dropped: the process ends without DropCreatedSchemas
        }
    }
    test::ConnectModule(schema);
    if (!DtMod) {
        std::fprintf(stderr, "no connection\n");
        if (existente.isEmpty())
            test::DropCreatedSchemas();
        return 1;
    }
    DefinirComprobantesAUtilizar(0);

    const QString archivo = programa.file(QStringLiteral("sicore.txt"));
    int rc = 0;
    if (!sql.isEmpty())
        rc = Sql(sql);
    else if (!solo.isEmpty())
        rc = Solo(solo, archivo);
    else
        for (const Escenario& e : kEscenarios)
            Medir(e, corridas, archivo);

    LiberarDataModule();
    if (existente.isEmpty())
        test::DropCreatedSchemas();
    return rc;
}
