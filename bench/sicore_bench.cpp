// Times the SICORE export of a large month against the bare SELECT of the
// same rows on the same server.
//
// Run by hand with the project's database server up:
//   source db/env.sh && db/server.sh start && build/bin/sicore_bench [rows] [runs]
// It makes a throwaway company schema, seeds one month of perceptions and one
// month of withholdings (rows each, 100000 by default), and for each prints
// the median times of: the screen's SELECT alone (read to the last row), the
// same SELECT without the voucher-name column, and the whole export (open the
// screen's query, build every line, write the file), with their ratios.
#include "core/data/DataCursor.h"
#include "core/data/DataModule.h"
#include "support/TestDb.h"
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
#include <QTemporaryDir>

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

double Mediana(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// The SELECT alone: run and read to the last row.
double Consulta(const QString& sql, int& filas)
{
    QElapsedTimer t;
    t.start();
    QSqlQuery q(DtMod->MyConnection);
    q.setForwardOnly(true);
    if (!q.exec(sql)) {
        std::fprintf(stderr, "%s\n", qPrintable(q.lastError().text()));
        return -1;
    }
    filas = 0;
    while (q.next())
        ++filas;
    return double(t.nsecsElapsed()) / 1e6;
}

// The export as the screen runs it: open its query, build the lines, write.
// msBoton: the file button's part alone (the query already open).
double Exportacion(const QString& sql, TRegimenSicore regimen, TOperacionSicore operacion, const QString& archivo,
                   int& lineas, int& omitidas, double& msBoton)
{
    QFile::remove(archivo);
    QElapsedTimer t;
    t.start();
    DataCursor q(sql);
    q.open(DtMod->MyConnection);
    const qint64 abierta = t.nsecsElapsed();
    const TArchivoSicore a = ArmarArchivoSicore(q, regimen, operacion);
    EscribirModoAgregar(archivo, a.Texto);
    const double ms = double(t.nsecsElapsed()) / 1e6;
    msBoton = double(t.nsecsElapsed() - abierta) / 1e6;
    lineas = a.Texto.Lineas();
    omitidas = int(a.Omitidas.size());
    return ms;
}

void Escenario(const char* nombre, int anio, int mes, TRegimenSicore regimen, TOperacionSicore operacion, int corridas,
               const QString& archivo)
{
    const TPeriodo periodo = PeriodoDelMes(anio, mes);
    const QStringList condiciones =
        CondicionesSQLSicore(regimen, operacion, TMetodoSicore::Practicadas, periodo.Desde, periodo.Hasta);
    const QString sql = SQLOriSicore + QLatin1Char('\n') + condiciones.join(QLatin1Char('\n'));
    const QString sqlSinNombre = QStringLiteral("SELECT *\nFROM ComprobantesFacturasOtrosTributos\n")
                                 + condiciones.join(QLatin1Char('\n'));

    std::vector<double> tConsulta, tSinNombre, tExport, tBoton;
    int filas = 0, filas2 = 0, lineas = 0, omitidas = 0;
    // One warm-up round, then the timed ones, interleaved.
    for (int i = 0; i <= corridas; ++i) {
        const double a = Consulta(sql, filas);
        const double b = Consulta(sqlSinNombre, filas2);
        double boton = 0;
        const double c = Exportacion(sql, regimen, operacion, archivo, lineas, omitidas, boton);
        if (i == 0)
            continue;
        tConsulta.push_back(a);
        tSinNombre.push_back(b);
        tExport.push_back(c);
        tBoton.push_back(boton);
        std::printf("  run %d: SELECT %.1f ms, export %.1f ms (file button %.1f ms)\n", i, a, c, boton);
    }
    const double mc = Mediana(tConsulta), ms = Mediana(tSinNombre), me = Mediana(tExport), mb = Mediana(tBoton);
    std::printf("%s: %d rows, %d lines, %d left out, file %lld bytes\n", nombre, filas, lineas, omitidas,
                static_cast<long long>(QFile(archivo).size()));
    std::printf("  screen SELECT          %9.1f ms (median of %d)\n", mc, corridas);
    std::printf("  SELECT without name    %9.1f ms\n", ms);
    std::printf("  export (query + file)  %9.1f ms\n", me);
    std::printf("  file button alone      %9.1f ms\n", mb);
    std::printf("  export / screen SELECT %9.2f\n", me / mc);
    std::printf("  export / SELECT w/o name %7.2f\n", me / ms);
}

} // namespace

int main(int argc, char** argv)
{
    QTemporaryDir home;
    if (home.isValid()) {
        qputenv("TRV_PROGRAM_DIR", QFile::encodeName(home.filePath(QStringLiteral("programa"))));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath(QStringLiteral("config"))));
        QDir().mkpath(home.filePath(QStringLiteral("programa")));
    }
    QCoreApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Argentina));
    const int filas = argc > 1 ? std::max(1, atoi(argv[1])) : 100000;
    const int corridas = argc > 2 ? std::max(1, atoi(argv[2])) : 5;

    std::printf("seeding %d perception rows and %d withholding rows...\n", filas, filas);
    std::fflush(stdout);
    const QString schema = test::FreshCompany(QStringLiteral("bench"), true);
    test::AdminSql(schema, SeedSql(filas));
    test::ConnectModule(schema);
    if (!DtMod) {
        std::fprintf(stderr, "no connection\n");
        test::DropCreatedSchemas();
        return 1;
    }
    DefinirComprobantesAUtilizar(0);

    const QString archivo = home.filePath(QStringLiteral("sicore.txt"));
    Escenario("VAT perceptions practised (May 2025)", 2025, 5, TRegimenSicore::IVA, TOperacionSicore::Percepciones,
              corridas, archivo);
    Escenario("VAT withholdings practised (June 2025)", 2025, 6, TRegimenSicore::IVA, TOperacionSicore::Retenciones,
              corridas, archivo);

    LiberarDataModule();
    test::DropCreatedSchemas();
    return 0;
}
