// Times the SIFERE WEB export of a large month (withholdings and
// perceptions) against its floor on the same server.
//
// Run by hand with the project's database server up (see the README):
//   source db/env.sh && db/server.sh start && build/bin/sifere_bench [rows] [runs]
// It makes a throwaway company schema and seeds September 2025: rows
// withholdings (100000 by default), each on a receipt that applies a sales
// invoice, with its certificate; and rows perceptions on purchase invoices
// of letters A, B and C; and as many applications of earlier years, the
// history the month's queries must not read. For each it prints the floor's
// SQL (the same rows with their vouchers and applied voucher joined by key,
// no routine, no correlated subquery, read forward only and written to a
// file), the median times of the floor and of the whole export (read with
// their vouchers, build every line, write the file), "export / floor", and
// the peak memory of the process while the export ran.
#include "MemoriaProceso.h"
#include "Medicion.h"
#include "core/data/DataModule.h"
#include "support/TempProgramFolder.h"
#include "support/TestDb.h"
#include "taxexports/ExportArchivo.h"
#include "taxexports/Sifere.h"
#include "vouchers/Comprobantes.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLocale>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace trv;

namespace {

QString SeedSql(int filas)
{
    const QString seq = QStringLiteral("seq_1_to_%1").arg(filas);
    const QString comp =
        QStringLiteral("INSERT INTO Comprobantes (Id_Comprobante, Id_Entidad, Id_Sucursal, TipoComprobante, NroPtoVta, "
                       "NroComprobante, Fecha, Id_Empresa, NombreEmpresa, TipoDocumento, NroCUIT, Total, Estado)\n");
    QStringList s;
    s << comp + QStringLiteral("SELECT 4000000 + seq, 1, 1, 4, '0001', LPAD(seq, 8, '0'), DATE('2025-09-01') + "
                               "INTERVAL (seq MOD 30) DAY, 1 + seq MOD 20, 'CLIENTE', 80, '30-70845612-4', 1000, 1 "
                               "FROM %1;")
                    .arg(seq);
    s << comp + QStringLiteral("SELECT 5000000 + seq, 1, 1, 13, '0003', LPAD(seq, 8, '0'), DATE('2025-08-01') + "
                               "INTERVAL (seq MOD 30) DAY, 1 + seq MOD 20, 'CLIENTE', 80, '30-70845612-4', 1000, 1 "
                               "FROM %1;")
                    .arg(seq);
    s << comp + QStringLiteral("SELECT 6000000 + seq, 1, 1, 91, '0002', LPAD(seq, 8, '0'), DATE('2025-09-01') + "
                               "INTERVAL (seq MOD 30) DAY, 1 + seq MOD 20, 'CLIENTE', 80, '30-70845612-4', 10, 20 "
                               "FROM %1;")
                    .arg(seq);
    s << comp + QStringLiteral("SELECT 7000000 + seq, 1, 1, 26 + seq MOD 3, '0004', LPAD(seq, 8, '0'), "
                               "DATE('2025-09-01') + INTERVAL (seq MOD 30) DAY, 1 + seq MOD 20, 'PROVEEDOR', 80, "
                               "'30-50012345-8', 1210, 2 FROM %1;")
                    .arg(seq);
    s << QStringLiteral(
             "INSERT INTO ComprobantesAfectadosSaldos (Fecha, Tipo, TipoAfectado, Id_Comprobante, Id_ComprobanteAfectado, "
             "SaldoAnt, ImporteAplicado, SaldoPos, Estado)\n"
             "SELECT DATE('2025-09-01'), 4, 13, 4000000 + seq, 5000000 + seq, 1000, 1000, 0, 1 FROM %1\n"
             "UNION ALL SELECT DATE('2023-01-01') + INTERVAL (seq MOD 600) DAY, 4, 13, 8000000 + seq, 9000000 + seq,"
             " 1000, 1000, 0, 1 FROM %1;")
             .arg(seq);
    s << QStringLiteral(
             "INSERT INTO ComprobantesFacturasOtrosTributos (Id_Entidad, Id_Sucursal, Id_Comprobante, "
             "Id_TipoAnticipoTributo, Id_CompCertificado, TipoCompCertificado, Id_Empresa, Fecha, Id_Tributo, "
             "Id_GrupoAFIP, Id_Provincia, Concepto, Porc, BaseImp, Importe, Estado)\n"
             "SELECT 1, 1, 4000000 + seq, 2, 6000000 + seq, 91, 1 + seq MOD 20, DATE('2025-09-01') + INTERVAL (seq MOD 30) DAY, "
             "2, 2, 1 + seq MOD 24, 'Retención IIBB', 1, 1000, 10 + seq / 1000, 20 FROM %1\n"
             "UNION ALL SELECT 1, 1, 7000000 + seq, 1, 7000000 + seq, 26 + seq MOD 3, 1 + seq MOD 20, "
             "DATE('2025-09-01') + INTERVAL (seq MOD 30) DAY, 2, 2, 1 + seq MOD 24, 'Percepción IIBB', 1, 1000, "
             "10 + seq / 1000, 20 FROM %1;")
             .arg(seq);
    s << QStringLiteral("ANALYZE TABLE Comprobantes, ComprobantesAfectadosSaldos, ComprobantesFacturasOtrosTributos;");
    return s.join(QLatin1Char('\n'));
}

double Exportacion(TOperacionSifere operacion, const QString& archivo, int& lineas, long& picoKB)
{
    QFile::remove(archivo);
    ReiniciarPico();
    QElapsedTimer t;
    t.start();
    // As the screen writes it: beside the file, renamed into place.
    TextoExportTemporal texto(archivo);
    lineas =
        ArmarArchivoSifereBytes(operacion, EncodeDate(2025, 9, 1), EncodeDate(2025, 9, 30), [&texto](QByteArrayView l) {
            texto.AgregarBytes(l);
        }).Lineas;
    EscribirModoAgregar(archivo, texto);
    const double ms = double(t.nsecsElapsed()) / 1e6;
    picoKB = MemoriaKB("VmHWM");
    return ms;
}

// The same rows, their voucher, certificate and (for a withholding) live
// application and applied voucher joined by key, in the file's order.
QString SqlPiso(bool retenciones, const char* condicion)
{
    QString sql = QStringLiteral(
        "SELECT O.Id_Provincia, O.Fecha, O.Importe, O.Id_Comprobante,\n"
        "       C.NroCUIT, C.NroPtoVta, C.NroComprobante, C.TipoComprobante, C.Divisa, C.CotizacionDivisa,\n"
        "       CN.TipoComprobante, CN.NroPtoVta, CN.NroComprobante");
    if (retenciones)
        sql += QStringLiteral(",\n       A.Id_ComprobanteAfectado, F.NroCUIT, F.NroPtoVta, F.NroComprobante,"
                              " F.TipoComprobante");
    sql += QStringLiteral("\nFROM ComprobantesFacturasOtrosTributos AS O\n"
                          "     LEFT JOIN Comprobantes AS CN ON (CN.Id_Comprobante = O.Id_Comprobante)\n");
    sql += retenciones
               ? QStringLiteral("     LEFT JOIN Comprobantes AS C ON (C.Id_Comprobante = O.Id_CompCertificado)\n"
                                "     LEFT JOIN ComprobantesAfectadosSaldos AS A ON (A.Id_Comprobante ="
                                " O.Id_Comprobante)AND NOT(A.Estado IN (3,22))\n"
                                "     LEFT JOIN Comprobantes AS F ON (F.Id_Comprobante = A.Id_ComprobanteAfectado)\n")
               : QStringLiteral("     LEFT JOIN Comprobantes AS C ON (C.Id_Comprobante = O.Id_Comprobante)\n");
    sql += QStringLiteral("WHERE ") +
           QString::fromLatin1(condicion)
               .replace(QStringLiteral("(Id_"), QStringLiteral("(O.Id_"))
               .replace(QStringLiteral("(TipoComp"), QStringLiteral("(O.TipoComp")) +
           QStringLiteral("\n  AND(O.Fecha >= '2025-09-01')AND(O.Fecha <= '2025-09-30')"
                          "\n  AND(O.Id_Entidad = 1)AND NOT(O.Estado IN (3,22))"
                          "\n  AND NOT(IFNULL(CN.Estado, 0) IN (3,21,22))\n"
                          "ORDER BY O.Fecha, O.Id_OtroTributo");
    return sql;
}

} // namespace

int main(int argc, char** argv)
{
    // The module's INI, log and settings go to a throwaway folder.
    test::TempProgramFolder programa;
    QCoreApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Argentina));
    QStringList args = app.arguments().mid(1);
    // --sql: prints the export's and the floor's statements, for a run
    // through the mariadb client (with --keep the schema stays).
    const bool soloSql = args.removeAll(QStringLiteral("--sql")) > 0;
    const bool conservar = args.removeAll(QStringLiteral("--keep")) > 0;
    const int filas = args.size() > 0 ? std::max(1, args[0].toInt()) : 100000;
    const int corridas = args.size() > 1 ? std::max(1, args[1].toInt()) : 5;

    std::printf("seeding %d withholdings and %d perceptions...\n", filas, filas);
    std::fflush(stdout);
    const QString schema = EsquemaSembrado(QStringLiteral("benchsif"), SeedSql(filas));
    if (schema.isEmpty())
        return 1;
    DefinirComprobantesAUtilizar(0);

    struct Escenario {
        const char* nombre;
        TOperacionSifere operacion;
        const char* condicion;
    };
    const Escenario escenarios[] = {
        {"SIFERE withholdings (September 2025)", TOperacionSifere::Retenciones, "(TipoCompCertificado = 91)"},
        {"SIFERE perceptions (September 2025)", TOperacionSifere::Percepciones,
         "(Id_Tributo = 2)AND(Id_TipoAnticipoTributo = 1)AND(TipoCompCertificado IN (26,27,28))"},
    };
    const QString archivo = programa.file(QStringLiteral("sifere.txt"));
    for (const Escenario& e : escenarios) {
        const QString piso = SqlPiso(e.operacion == TOperacionSifere::Retenciones, e.condicion);
        if (soloSql) {
            std::printf("-- %s, export:\n%s;\n-- floor:\n%s;\n", e.nombre,
                        qPrintable(SQLExportSifere(e.operacion, EncodeDate(2025, 9, 1), EncodeDate(2025, 9, 30))),
                        qPrintable(piso));
            continue;
        }
        ImprimirPiso(e.nombre, piso);
        std::vector<double> tPlano, tExport, razones, cpuPlano, cpuExport;
        int leidas = 0, lineas = 0;
        long pico = 0;
        for (int i = 0; i <= corridas; ++i) {
            const CpuPaso cpuA;
            const double a = Piso(piso, archivo + QStringLiteral(".piso"), leidas);
            const double ca = cpuA.Segundos();
            long picoCorrida = 0;
            const CpuPaso cpuB;
            const double b = Exportacion(e.operacion, archivo, lineas, picoCorrida);
            const double cb = cpuB.Segundos();
            if (i == 0)
                continue;
            cpuPlano.push_back(ca);
            cpuExport.push_back(cb);
            pico = std::max(pico, picoCorrida);
            tPlano.push_back(a);
            tExport.push_back(b);
            razones.push_back(b / a);
            std::printf("  run %d: floor %.1f ms, export %.1f ms (%.2fx), peak %ld MB\n", i, a, b, b / a,
                        picoCorrida / 1024);
        }
        const double mp = Mediana(tPlano), me = Mediana(tExport);
        std::printf("%s: %d rows, %d lines, file %lld bytes\n", e.nombre, leidas, lineas,
                    static_cast<long long>(QFile(archivo).size()));
        std::printf("  floor (read + write)     %9.1f ms (median of %d)\n", mp, corridas);
        std::printf("  export (read + write)    %9.1f ms\n", me);
        std::printf("  export / floor           %9.2f (median of the runs' ratios %.2f)\n", me / mp, Mediana(razones));
        ImprimirCpu(cpuPlano, cpuExport);
        std::printf("  peak memory in the export %8ld MB\n", pico / 1024);
        std::fflush(stdout);
    }

    LiberarDataModule();
    if (conservar)
        std::printf("schema %s kept\n", qPrintable(schema));
    else
        test::DropCreatedSchemas();
    return 0;
}
