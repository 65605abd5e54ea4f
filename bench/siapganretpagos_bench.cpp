// Times the SICORE export of the withholdings made in payments for a large
// month against its floor on the same server.
//
// Run by hand with the project's database server up (see the README):
//   source db/env.sh && db/server.sh start && build/bin/siapganretpagos_bench [rows] [runs]
// It makes a throwaway company schema and seeds one month (August 2025) of
// certificates (rows, 100000 by default), each applied to its payment order
// (one in ten applied twice, the first application annulled) and with its
// other-tax row; and as many applications of earlier years, the history the
// month's query must not read. It prints the floor's SQL (the same
// certificates with their live application, order, company and other-tax
// row joined by key, no routine and no correlated subquery, read forward
// only and written to a file), the median times of the floor and of the
// whole export (build every line, write the file), "export / floor", and the
// peak memory of the process while the export ran. With --sql it prints the
// export's and the floor's statements instead (for the mariadb client), and
// with --keep it keeps the schema.
#include "MemoriaProceso.h"
#include "Medicion.h"
#include "core/data/DataModule.h"
#include "support/TempProgramFolder.h"
#include "support/TestDb.h"
#include "taxexports/ExportArchivo.h"
#include "taxexports/SiapGanRetEnPagos.h"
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
    QStringList s;
    // The payment orders and their certificates (income tax, VAT one in four).
    s << QStringLiteral(
             "INSERT INTO Comprobantes (Id_Comprobante, Id_Entidad, Id_Sucursal, TipoComprobante, NroPtoVta, "
             "NroComprobante, Fecha, Id_Empresa, NombreEmpresa, TipoDocumento, NroCUIT, Total, Concepto, Estado)\n"
             "SELECT 2000000 + seq, 1, 1, 5, '0002', LPAD(seq, 8, '0'), DATE('2025-08-01') + INTERVAL (seq MOD 31) DAY, "
             "1 + seq MOD 20, 'PROVEEDOR', 80, '30-50012345-8', 5000 + seq / 10, 'Pago', 1 FROM %1;")
             .arg(seq);
    s << QStringLiteral(
             "INSERT INTO Comprobantes (Id_Comprobante, Id_Entidad, Id_Sucursal, TipoComprobante, NroPtoVta, "
             "NroComprobante, Fecha, Id_Empresa, CodigoEmpresa, NombreEmpresa, TipoDocumento, NroCUIT, Total, Concepto, "
             "Estado)\n"
             "SELECT 3000000 + seq, 1, 1, IF(seq MOD 4 = 0, 116, 100), '0001', LPAD(seq, 8, '0'), "
             "DATE('2025-08-01') + INTERVAL (seq MOD 31) DAY, 1 + seq MOD 20, '500', 'PROVEEDOR', 80, '30-50012345-8', "
             "50 + seq / 1000, 'Retención', 20 FROM %1;")
             .arg(seq);
    s << QStringLiteral(
             "INSERT INTO ComprobantesAfectadosSaldos (Fecha, Tipo, TipoAfectado, Id_Comprobante, Id_ComprobanteAfectado, "
             "SaldoAnt, ImporteAplicado, SaldoPos, Estado)\n"
             "SELECT DATE('2025-08-01'), 100, 5, 3000000 + seq, 2000000 + seq, 0, 50, 0, 20 FROM %1\n"
             "UNION ALL SELECT DATE('2023-01-01') + INTERVAL (seq MOD 600) DAY, 100, 5, 8000000 + seq, 9000000 + seq,"
             " 0, 50, 0, 20 FROM %1\n"
             "UNION ALL SELECT DATE('2025-08-01'), 100, 5, 3000000 + seq, 2000000 + seq, 0, 50, 0, 3 FROM %1"
             " WHERE seq MOD 10 = 0;")
             .arg(seq);
    s << QStringLiteral(
             "INSERT INTO ComprobantesFacturasOtrosTributos (Id_Entidad, Id_Sucursal, Id_Comprobante, "
             "Id_TipoAnticipoTributo, Id_CompCertificado, TipoCompCertificado, Id_Empresa, Fecha, Id_Tributo, "
             "Id_GrupoAFIP, CodigoRegimen, Concepto, Porc, BaseImp, Importe, EsInscripto, Estado)\n"
             "SELECT 1, 1, 2000000 + seq, 2, 3000000 + seq, IF(seq MOD 4 = 0, 116, 100), 1 + seq MOD 20, "
             "DATE('2025-08-01') + INTERVAL (seq MOD 31) DAY, 1, 1, '78', 'Retención', 2, "
             "5000 + seq / 10, 50 + seq / 1000, seq MOD 2, 20 FROM %1;")
             .arg(seq);
    s << QStringLiteral("ANALYZE TABLE Comprobantes, ComprobantesAfectadosSaldos, ComprobantesFacturasOtrosTributos;");
    return s.join(QLatin1Char('\n'));
}

double Exportacion(const QStringList& condiciones, const QString& archivo, int& lineas, long& picoKB)
{
    QFile::remove(archivo);
    ReiniciarPico();
    QElapsedTimer t;
    t.start();
    // As the screen writes it: beside the file, renamed into place.
    TextoExportTemporal texto(archivo);
    lineas = ArmarArchivoSiapGanRetEnPagosBytes(condiciones, [&texto](QByteArrayView l) { texto.AgregarBytes(l); });
    EscribirModoAgregar(archivo, texto);
    const double ms = double(t.nsecsElapsed()) / 1e6;
    picoKB = MemoriaKB("VmHWM");
    return ms;
}

// The month's certificates with their live application, payment order,
// company and other-tax row joined by key, in the file's order.
const QString kPiso = QStringLiteral(
    "SELECT F.TipoComprobante, F.Fecha, F.Concepto, F.NroCuit, F.Total, F.NroPtoVta, F.NroComprobante,\n"
    "       OP.Id_Comprobante, OP.NroPtoVta, OP.NroComprobante, OP.Total, E.TipoDocumento,\n"
    "       OT.Id_OtroTributo, OT.CodigoRegimen, OT.BaseImp, OT.EsInscripto, OT.EsDevolucion\n"
    "FROM Comprobantes AS F\n"
    "     LEFT JOIN ComprobantesAfectadosSaldos AS A ON (A.Id_Comprobante = F.Id_Comprobante)"
    "AND NOT(A.Estado IN (3,22))\n"
    "     LEFT JOIN Comprobantes AS OP ON (OP.Id_Comprobante = A.Id_ComprobanteAfectado)\n"
    "     LEFT JOIN Empresas AS E ON (E.Id_Empresa = F.Id_Empresa)\n"
    "     LEFT JOIN ComprobantesFacturasOtrosTributos AS OT ON (OT.Id_CompCertificado = F.Id_Comprobante)"
    "AND NOT(OT.Estado = 22)\n"
    "WHERE (F.TipoComprobante IN (100,116))AND(F.Id_Entidad = 1)AND NOT(F.Estado IN (3,22))\n"
    "  AND(F.Fecha >= '2025-08-01')AND(F.Fecha <= '2025-08-31')\n"
    "ORDER BY F.Fecha, F.NroPtoVta, F.NroComprobante");

} // namespace

int main(int argc, char** argv)
{
    // The module's INI, log and settings go to a throwaway folder.
    test::TempProgramFolder programa;
    QCoreApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Argentina));
    QStringList args = app.arguments().mid(1);
    const bool soloSql = args.removeAll(QStringLiteral("--sql")) > 0;
    const bool conservar = args.removeAll(QStringLiteral("--keep")) > 0;
    const int filas = args.size() > 0 ? std::max(1, args[0].toInt()) : 100000;
    const int corridas = args.size() > 1 ? std::max(1, args[1].toInt()) : 5;

    std::printf("seeding %d certificates...\n", filas);
    std::fflush(stdout);
    const QString schema = EsquemaSembrado(QStringLiteral("benchgrp"), SeedSql(filas));
    if (schema.isEmpty())
        return 1;
    DefinirComprobantesAUtilizar(0);

    const QStringList condiciones = CondicionesSQLSiapGanRetEnPagos(1, EncodeDate(2025, 8, 1), EncodeDate(2025, 8, 31));
    const QString archivo = programa.file(QStringLiteral("082025.TXT"));
    if (soloSql) {
        std::printf("-- export:\n%s;\n-- floor:\n%s;\n", qPrintable(SQLExportSiapGanRetEnPagos(condiciones)),
                    qPrintable(kPiso));
    } else {
        ImprimirPiso("SICORE withholdings in payments", kPiso);
        std::vector<double> tPlano, tExport, razones, cpuPlano, cpuExport;
        int leidas = 0, lineas = 0;
        long pico = 0;
        for (int i = 0; i <= corridas; ++i) {
            const CpuPaso cpuA;
            const double a = Piso(kPiso, archivo + QStringLiteral(".piso"), leidas);
            const double ca = cpuA.Segundos();
            long picoCorrida = 0;
            const CpuPaso cpuB;
            const double b = Exportacion(condiciones, archivo, lineas, picoCorrida);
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
        std::printf("SICORE withholdings in payments (August 2025): %d rows, %d lines, file %lld bytes\n", leidas,
                    lineas, static_cast<long long>(QFile(archivo).size()));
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
