// Times the article finder's word search over a large catalogue and the
// article report of many listed ids written to PDF, on a throwaway company
// of the project's database server: the median of the timed runs (5 by
// default, after one warm-up run), the rows each returned, the pages of the
// report and the peak memory of the process during each (VmHWM, reset
// before each run). One query each; the report is laid out once.
//
//   source db/env.sh; build/bin/articulosfinder_bench [articles] [ids] [runs]
//
// 50,000 articles and 20,000 listed ids by default.
#include "Medicion.h"
#include "MemoriaProceso.h"
#include "articles/ArticulosMuestra.h"
#include "articles/ArticulosRpt.h"
#include "core/data/DataModule.h"
#include "core/data/TipoPrecioActual.h"
#include "core/data/Usuarios.h"
#include "core/reports/ReportePaginas.h"
#include "support/TempProgramFolder.h"
#include "support/TestDb.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLocale>
#include <QStringList>

#include <cstdio>
#include <vector>

using namespace trv;

namespace {

// Articles 100001.. with descriptions of three words among a few hundred
// (one in ten a "llave"), a price, a cost, a VAT rate and two stock rows.
QString SemillaSql(int articulos)
{
    return QStringLiteral(
               "INSERT INTO Articulos (Id_Articulo, Id_Entidad, Codigo, CodigoExtenso, Descripcion, TipoArticulo, "
               "Rubro, Id_TasaIVA, GravadoIVA, Divisa, PrecioVenta1, CostoUltimaCompra, EstaEnLista, Estado)\n"
               "SELECT 100000 + seq, 1, CONCAT('B', LPAD(seq, 7, '0')), CONCAT('B', seq),\n"
               "  CONCAT(IF(seq % 10 = 0, 'Llave ', 'Pieza '), ELT(1 + seq % 7, 'combinada', 'tubo', 'francesa', "
               "'allen', 'torx', 'estriada', 'corona'), ' ', 6 + seq % 30, ' mm'),\n"
               "  1, 1 + seq % 9, 5, 100, 'P', 100 + seq % 900, 60 + seq % 500, 1, 20\n"
               "FROM seq_1_to_%1;\n"
               "INSERT INTO Stock (Id_Articulo, Id_Entidad, Id_Deposito, Stock, FechaHora, Activo, Estado)\n"
               "SELECT 100000 + seq, 1, 1 + seq % 2, seq % 17, '2026-11-02 09:00:00', 1, 20 FROM seq_1_to_%1;\n"
               "UPDATE TipoDePrecios SET EqEnTablaArticulos = 'PrecioVenta1' WHERE TIPO = 1;\n")
        .arg(articulos);
}

} // namespace

int main(int argc, char** argv)
{
    test::TempProgramFolder programa;
    // The report's fonts and PDF need a GUI application, not a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Argentina));
    const QStringList args = app.arguments().mid(1);
    const int articulos = args.size() > 0 ? std::max(1, args[0].toInt()) : 50000;
    const int ids = args.size() > 1 ? std::max(1, std::min(articulos, args[1].toInt())) : std::min(articulos, 20000);
    const int corridas = args.size() > 2 ? std::max(1, args[2].toInt()) : 5;

    std::printf("seeding %d articles...\n", articulos);
    std::fflush(stdout);
    const QString schema = EsquemaSembrado(QStringLiteral("benchart"), SemillaSql(articulos));
    if (schema.isEmpty())
        return 1;
    SetUsuarioActivoById(1);
    SetTipoPrecioActual(1);

    // The word search: two words, every kind, for sale and purchase.
    std::vector<double> tiempos;
    long pico = 0;
    int filas = 0;
    for (int i = 0; i <= corridas; ++i) {
        ReiniciarPico();
        QElapsedTimer t;
        t.start();
        TMuestraArticulos m({});
        m.PrepararTipoPrecio(1);
        filas = m.Buscar(TEditBusquedaArt::Descripcion, QStringLiteral("llave   mm"), 0);
        const double ms = double(t.nsecsElapsed()) / 1e6;
        if (i > 0)
            tiempos.push_back(ms);
        pico = std::max(pico, MemoriaKB("VmHWM"));
    }
    std::printf("word search: %d rows, median %.1f ms, peak %ld kB\n", filas, Mediana(tiempos), pico);

    // The report of the first ids, to PDF.
    QStringList lista;
    for (int i = 1; i <= ids; ++i)
        lista << QString::number(100000 + i);
    const QString idsTexto = lista.join(QLatin1Char(','));
    const QString pdf = programa.file(QStringLiteral("articulos.pdf"));
    tiempos.clear();
    pico = 0;
    int paginas = 0;
    for (int i = 0; i <= corridas; ++i) {
        ReiniciarPico();
        QElapsedTimer t;
        t.start();
        TRptArticulos r({true, true, idsTexto});
        filas = r.Abrir();
        ReporteQr qr;
        r.Armar(qr);
        qr.GuardarPDF(pdf);
        paginas = qr.Paginas();
        const double ms = double(t.nsecsElapsed()) / 1e6;
        if (i > 0)
            tiempos.push_back(ms);
        pico = std::max(pico, MemoriaKB("VmHWM"));
    }
    std::printf("report of %d ids: %d rows, %d pages, median %.1f ms, peak %ld kB\n", ids, filas, paginas,
                Mediana(tiempos), pico);
    LiberarDataModule();
    test::DropCreatedSchemas();
    return 0;
}
