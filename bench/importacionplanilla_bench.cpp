// Times the spreadsheet import in price mode: an .xlsx of many rows by
// eight columns read, staged, previewed (working table and marks) and its
// preview rows read, with the peak memory.
//
// Run by hand with the project's database server up (see the README):
//   source db/env.sh && db/server.sh start && build/bin/importacionplanilla_bench [rows]
// It seeds 10000 articles and writes a sheet of `rows` rows (50000 by
// default) whose codes name them in turn.
#include "MemoriaProceso.h"
#include "Medicion.h"
#include "articles/ImportacionDatos.h"
#include "core/data/Consulta.h"
#include "core/data/DataModule.h"
#include "support/TempProgramFolder.h"
#include "support/TestDb.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>

using namespace trv;

// Builds a price sheet in memory, writes it as an .xlsx and runs the import on it in two timed
// halves: reading with staging, then the preview with the opening of its rows. The column mapping
// sits between the halves and counts in neither. One memory baseline, taken before the import
// object exists, serves both halves, so the peak printed at the end covers the whole import.
int main(int argc, char** argv)
{
    test::TempProgramFolder programa;
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    // An argument that is not a number converts to 0 and is raised to 1, so the sheet has at least
    // one data row.
    const int filas = args.size() > 0 ? std::max(1, args[0].toInt()) : 50000;
    const QString schema = EsquemaSembrado(
        QStringLiteral("benchimp"),
        QStringLiteral("INSERT INTO Articulos (Id_Articulo, Id_Entidad, Codigo, Descripcion, TipoArticulo, Rubro, "
                       "Divisa, PrecioVenta1, Estado) SELECT 300000 + seq, 1, CONCAT('I', LPAD(seq, 6, '0')), "
                       "CONCAT('Articulo ', seq), 1, 1, 'P', 100, 20 FROM seq_1_to_10000;"));
    if (schema.isEmpty())
        return 1;
    QTemporaryDir dir;
    const QString archivo = dir.filePath(QStringLiteral("precios.xlsx"));
    QVector<QStringList> hoja{{QStringLiteral("Codigo"), QStringLiteral("Descripcion"), QStringLiteral("Costo"),
                               QStringLiteral("Publico"), QStringLiteral("Gremio"), QStringLiteral("Rubro"),
                               QStringLiteral("Marca"), QStringLiteral("Observacion")}};
    // The code number runs from 1 to 12000 while the seed stops at 10000, so the sheet holds both
    // known and unknown codes: row 9999 gives I010000, which exists, row 10000 gives I010001,
    // which does not, and row 12000 starts again at I000001. With 50000 rows, 8000 name no seeded
    // article and the codes repeat.
    for (int i = 1; i <= filas; ++i)
        hoja << QStringList{QStringLiteral("I%1").arg(1 + i % 12000, 6, 10, QLatin1Char('0')),
                            QStringLiteral("ARTICULO, NRO %1").arg(i),
                            QStringLiteral("%1,25").arg(i % 1000),
                            QStringLiteral("%1,50").arg(i % 1500),
                            QStringLiteral("%1").arg(i % 1200),
                            QString::number(i % 40),
                            QStringLiteral("MARCA %1").arg(i % 7),
                            i % 9 ? QString() : QStringLiteral("sin stock")};
    EscribirXlsx(archivo, hoja, true);
    // Dropped before the baseline is read, so the source rows are not held during the measured
    // import.
    hoja.clear();

    ReiniciarPico();
    const long antes = MemoriaKB("VmRSS");
    QElapsedTimer t;
    t.start();
    TImportacionDatos imp(TAImpDataUpdatePrices, 1, 1);
    const int leidas = imp.LeerPlanilla(archivo);
    const double leer = double(t.nsecsElapsed()) / 1e6;
    // Five of the eight columns are related; Rubro, Marca and Observacion are written to the sheet
    // but get no target here.
    imp.Relacionar(QStringLiteral("CODIGO"), QStringLiteral("Codigo"));
    imp.Relacionar(QStringLiteral("DESCRIPCION"), QStringLiteral("Descripcion"));
    imp.Relacionar(QStringLiteral("COSTO"), QStringLiteral("CostoUltimaCompra"));
    imp.Relacionar(QStringLiteral("PUBLICO"), QStringLiteral("PrecioVenta1"));
    imp.Relacionar(QStringLiteral("GREMIO"), QStringLiteral("PrecioVenta2"));
    t.restart();
    const TConteoImportacion c = imp.Previsualizar();
    DataCursor previa(imp.SQLPrevisualizacion());
    previa.open(Conexion().MyConnection);
    const double ver = double(t.nsecsElapsed()) / 1e6;
    std::printf("read and staged %d rows: %.1f ms\n", leidas, leer);
    std::printf("preview: %.1f ms (%lld processed, %lld synchronised, %lld not, %d rows shown)\n", ver, c.Procesados,
                c.Marcados, c.SinMarcar, previa.recordCount());
    std::printf("peak memory above the process: %ld kB\n", MemoriaKB("VmHWM") - antes);
    LiberarDataModule();
    test::DropCreatedSchemas();
    return 0;
}
