// Times the voucher listings written as PDF: the general listing of many
// vouchers and the detail listing of vouchers of ten lines each, with their
// pages and the process's peak memory at two sizes, so that the memory can be
// held against the count.
//
// Run by hand with the project's database server up (see the README):
//   source db/env.sh && db/server.sh start && QT_QPA_PLATFORM=offscreen build/bin/listadocomprobantes_bench [vouchers] [runs]
// It makes a throwaway company schema and seeds `vouchers` invoices (20000 by
// default) of forty customers, and ten lines for each of the first tenth of
// them (the detail listing's 2000).
#include "MemoriaProceso.h"
#include "Medicion.h"
#include "core/data/DataModule.h"
#include "core/data/UsuarioActivo.h"
#include "core/data/Usuarios.h"
#include "core/reports/ReportePaginas.h"
#include "support/TempProgramFolder.h"
#include "support/TestDb.h"
#include "vouchers/Comprobantes.h"
#include "vouchers/ListadosComprobantes.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLocale>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace trv;

namespace {

// Seeds numbered vouchers, then builds two kinds of listing from lists of their ids and writes
// each to a PDF, timing it and reading the process's peak memory. The ids tie the steps together:
// the seed numbers vouchers from 500001 and the id lists count from the same base, so changing one
// means changing the other. Each listing runs first on a quarter of its vouchers and then on all
// of them, which gives two points to compare memory against size.
QString SeedSql(int comprobantes)
{
    // Must cover the count main asks the detail listing for; with main's minimum of 40 vouchers
    // both come to 4.
    const int conDetalle = std::max(1, comprobantes / 10);
    QStringList s;
    // Amounts derive from the sequence and add up: voucher 1234 has net 334, VAT 21 + 234 * 0.21 =
    // 70.14 and total 404.14. Its date is 3 November, as 1234 MOD 28 is 2. One voucher in fifty
    // gets state 3, the others state 2.
    s << QStringLiteral("INSERT INTO Comprobantes (Id_Comprobante, Id_Entidad, Id_Sucursal, Id_PtoVta, "
                        "TipoComprobante, NroPtoVta, NroComprobante, Fecha, Vence, Id_Empresa, CodigoEmpresa, "
                        "NombreEmpresa, NroCUIT, NetoGravado, NetoNoGravado, SubTotal, IVA, IvaRni, Total, Saldo, "
                        "Divisa, CotizacionDivisa, Estado)\n"
                        "SELECT 500000 + seq, 1, 1, 2, 1, '0002', LPAD(seq, 8, '0'), "
                        "'2026-11-01' + INTERVAL (seq MOD 28) DAY, '2026-12-01' + INTERVAL (seq MOD 28) DAY, "
                        "1 + seq MOD 8, 1 + seq MOD 8, CONCAT('CLIENTE DE BANCO ', 1 + seq MOD 8), '30-71234567-1', "
                        "100 + seq MOD 1000, 0, 100 + seq MOD 1000, 21 + (seq MOD 1000) * 0.21, 0, "
                        "121 + (seq MOD 1000) * 1.21, 121 + (seq MOD 1000) * 1.21, 'P', 1, IF(seq MOD 50 = 0, 3, 2) "
                        "FROM seq_1_to_%1;")
             .arg(comprobantes);
    // The join has no condition, so each voucher pairs with all ten line numbers: 2000 vouchers
    // give 20000 lines.
    s << QStringLiteral("INSERT INTO ComprobantesDetalles (Id_Comprobante, NroDeRenglon, CodigoArticulo, "
                        "DescripcionArticulo, Cantidad, Precio, Estado)\n"
                        "SELECT 500000 + c.seq, r.seq, CONCAT('ART', r.seq), CONCAT('Artículo de banco ', r.seq), "
                        "r.seq, 2.5 * r.seq, 20 FROM seq_1_to_%1 AS c JOIN seq_1_to_10 AS r;")
             .arg(conDetalle);
    // Refreshes the table statistics after the bulk load, so the server plans the listings'
    // queries on the seeded sizes.
    s << QStringLiteral("ANALYZE TABLE Comprobantes, ComprobantesDetalles;");
    return s.join(QLatin1Char('\n'));
}

// Ids(1, 3) gives "500001,500002,500003"; a count of zero gives an empty string, which main's
// minimums rule out.
QString Ids(int desde, int cuantos)
{
    QStringList l;
    l.reserve(cuantos);
    for (int i = 0; i < cuantos; ++i)
        l << QString::number(500000 + desde + i);
    return l.join(QLatin1Char(','));
}

struct Medida {
    double ms = 0;
    int paginas = 0;
    long picoKB = 0;
};

// The peak is reset before the baseline is read, and the result is the growth between them. The
// listing stays alive until the return, so its memory counts in the peak and is released before
// the next measure.
template <class F>
Medida Medir(F armar, const QString& pdf)
{
    ReiniciarPico();
    const long antes = MemoriaKB("VmRSS");
    QElapsedTimer t;
    t.start();
    const std::unique_ptr<TListadoComprobantes> l = armar();
    l->qr.GuardarPDF(pdf);
    Medida m;
    m.ms = double(t.nsecsElapsed()) / 1e6;
    m.paginas = l->qr.Paginas();
    m.picoKB = MemoriaKB("VmHWM") - antes;
    return m;
}

} // namespace

int main(int argc, char** argv)
{
    test::TempProgramFolder programa;
    QGuiApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Argentina));
    const QStringList args = app.arguments().mid(1);
    // At least 40, so that a tenth is 4 and a quarter of that still leaves one voucher for the
    // smaller detail listing.
    const int comprobantes = args.size() > 0 ? std::max(40, args[0].toInt()) : 20000;
    const int corridas = args.size() > 1 ? std::max(1, args[1].toInt()) : 3;
    const int detalle = std::max(4, comprobantes / 10);

    std::printf("seeding %d vouchers (%d with ten lines)...\n", comprobantes, detalle);
    std::fflush(stdout);
    const QString schema = EsquemaSembrado(QStringLiteral("benchlist"), SeedSql(comprobantes));
    if (schema.isEmpty())
        return 1;
    SetUsuarioActivoById(1);
    DefinirComprobantesAUtilizar(0);
    QTemporaryDir dir;

    for (const int parte : {4, 1}) {
        std::vector<double> general, conLineas;
        // Overwritten on every run: the pages and peak printed below come from the last run, while
        // the times are medians of all of them.
        Medida g, d;
        for (int i = 0; i < corridas; ++i) {
            // The id list is built inside the callable, so its cost is part of the measured time
            // and memory.
            g = Medir([&] { return ArmarListadoComprobantes(Ids(1, comprobantes / parte)); },
                      dir.filePath(QStringLiteral("general.pdf")));
            general.push_back(g.ms);
            d = Medir(
                [&] {
                    // The ids go in wrapped in parentheses here, while the general listing gets
                    // the bare list.
                    return ArmarListadoConDetalle(QStringLiteral("Banco"),
                                                  QStringLiteral("(") + Ids(1, detalle / parte) + QStringLiteral(")"));
                },
                dir.filePath(QStringLiteral("detalle.pdf")));
            conLineas.push_back(d.ms);
        }
        std::printf("general listing of %d vouchers: %d pages, median %.1f ms, peak %ld kB\n", comprobantes / parte,
                    g.paginas, Mediana(general), g.picoKB);
        std::printf("detail listing of %d vouchers x 10 lines: %d pages, median %.1f ms, peak %ld kB\n",
                    detalle / parte, d.paginas, Mediana(conLineas), d.picoKB);
    }
    LiberarDataModule();
    test::DropCreatedSchemas();
    return 0;
}
