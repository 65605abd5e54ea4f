// Times the SIFERE WEB export of a large month (withholdings and
// perceptions) against the plain SELECT of the same other-tax rows on the
// same server.
//
// Run by hand with the project's database server up (see the README):
//   source db/env.sh && db/server.sh start && build/bin/sifere_bench [rows] [runs]
// It makes a throwaway company schema and seeds September 2025: rows
// withholdings (100000 by default), each on a receipt that applies a sales
// invoice, with its certificate; and rows perceptions on purchase invoices
// of letters A, B and C. For each it prints the median times of the plain
// SELECT of the rows (every column, read to the last row) and of the whole
// export (read with their vouchers, build every line, write the file), and
// the export's ratio to the plain SELECT.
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
             "SELECT DATE('2025-09-01'), 4, 13, 4000000 + seq, 5000000 + seq, 1000, 1000, 0, 1 FROM %1;")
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

double Exportacion(TOperacionSifere operacion, const QString& archivo, int& lineas)
{
    QFile::remove(archivo);
    QElapsedTimer t;
    t.start();
    TextoExportTemporal texto;
    lineas = ArmarArchivoSifere(operacion, EncodeDate(2025, 9, 1), EncodeDate(2025, 9, 30), [&texto](const QString& l) {
                 texto.Agregar(l);
             }).Lineas;
    EscribirModoAgregar(archivo, texto);
    return double(t.nsecsElapsed()) / 1e6;
}

} // namespace

int main(int argc, char** argv)
{
    // The module's INI, log and settings go to a throwaway folder.
    test::TempProgramFolder programa;
    QCoreApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Argentina));
    const QStringList args = app.arguments().mid(1);
    const int filas = args.size() > 0 ? std::max(1, args[0].toInt()) : 100000;
    const int corridas = args.size() > 1 ? std::max(1, args[1].toInt()) : 5;

    std::printf("seeding %d withholdings and %d perceptions...\n", filas, filas);
    std::fflush(stdout);
    const QString schema = test::FreshCompany(QStringLiteral("benchsif"), true);
    test::AdminSql(schema, SeedSql(filas));
    test::ConnectModule(schema);
    if (!DtMod) {
        std::fprintf(stderr, "no connection\n");
        test::DropCreatedSchemas();
        return 1;
    }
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
        const QString plano = QStringLiteral("SELECT *\nFROM ComprobantesFacturasOtrosTributos\nWHERE ") +
                              QLatin1String(e.condicion) +
                              QStringLiteral("\n  AND(Fecha >= '2025-09-01')AND(Fecha <= '2025-09-30')"
                                             "\n  AND(Id_Entidad = 1)AND NOT(Estado IN (3,22))");
        std::vector<double> tPlano, tExport;
        int leidas = 0, lineas = 0;
        for (int i = 0; i <= corridas; ++i) {
            const double a = Consulta(plano, leidas);
            const double b = Exportacion(e.operacion, archivo, lineas);
            if (i == 0)
                continue;
            tPlano.push_back(a);
            tExport.push_back(b);
            std::printf("  run %d: plain SELECT %.1f ms, export %.1f ms (%.2fx)\n", i, a, b, b / a);
        }
        const double mp = Mediana(tPlano), me = Mediana(tExport);
        std::printf("%s: %d rows, %d lines, file %lld bytes\n", e.nombre, leidas, lineas,
                    static_cast<long long>(QFile(archivo).size()));
        std::printf("  plain SELECT of the rows %9.1f ms (median of %d)\n", mp, corridas);
        std::printf("  export (read + write)    %9.1f ms\n", me);
        std::printf("  export / plain SELECT    %9.2f\n", me / mp);
        std::fflush(stdout);
    }

    LiberarDataModule();
    test::DropCreatedSchemas();
    return 0;
}
