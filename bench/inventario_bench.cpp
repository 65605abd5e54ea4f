// Times an inventory of many stock-keeping articles: the preview's work
// table, the generation (voucher and detail) and the stock list written as a
// PDF, with the statements each step ran and the process's peak memory.
//
// Run by hand with the project's database server up (see the README):
//   source db/env.sh && db/server.sh start && QT_QPA_PLATFORM=offscreen build/bin/inventario_bench [articles] [runs]
// It makes a throwaway company schema and seeds `articles` stock-keeping
// articles (10000 by default), each with an entry in deposit 1, a transfer
// to deposit 2 and an inactive movement, and a numerator for the
// inventories. The preview must fill its work table in one statement and the
// generation copy the detail in one; the list is laid out once, its pages
// counted, and the peak memory printed for the list so that it can be held
// against the size of the inventory.
#include "MemoriaProceso.h"
#include "Medicion.h"
#include "articles/Inventarios.h"
#include "core/data/Consulta.h"
#include "core/data/DataModule.h"
#include "core/data/FallasInyectadas.h"
#include "core/reports/ReportePaginas.h"
#include "support/TempProgramFolder.h"
#include "support/TestDb.h"
#include "vouchers/Comprobantes.h"

#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLocale>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace trv;

namespace {

QString SeedSql(int articulos)
{
    const QString seq = QStringLiteral("seq_1_to_%1").arg(articulos);
    QStringList s;
    s << QStringLiteral("INSERT INTO Articulos (Id_Articulo, Id_Entidad, Codigo, CodigoExtenso, Descripcion, "
                        "TipoArticulo, Rubro, Id_TasaIVA, Divisa, ManejaStock, Estado)\n"
                        "SELECT 100000 + seq, 1, CONCAT('B', LPAD(seq, 7, '0')), CONCAT('B', LPAD(seq, 7, '0')), "
                        "CONCAT('Artículo de banco ', seq), 1, 1 + seq MOD 40, 5, 'P', 1, 20 FROM %1;")
             .arg(seq);
    s << QStringLiteral("INSERT INTO Stock (Id_Articulo, Id_Entidad, Id_Deposito, Stock, FechaHora, Activo, Estado)\n"
                        "SELECT 100000 + seq, 1, 1, 10 + seq MOD 90, '2026-11-02 09:00:00', 1, 20 FROM %1\n"
                        "UNION ALL SELECT 100000 + seq, 1, 1, -(seq MOD 7), '2026-11-10 11:30:00', 1, 20 FROM %1\n"
                        "UNION ALL SELECT 100000 + seq, 1, 2, seq MOD 7, '2026-11-10 11:30:00', 1, 20 FROM %1\n"
                        "UNION ALL SELECT 100000 + seq, 1, 1, 500, '2026-11-11 08:00:00', 0, 20 FROM %1;")
             .arg(seq);
    s << QStringLiteral("INSERT INTO NumeradoresComprobantes (Id_PtoVta, Tipo, Nombre, NombreAbreviado, Activo, Grupo, "
                        "ProximoNro, Copias) VALUES (2, 11, 'Ajuste de Stock', 'AST', 1, 'Stock', 1, 1);");
    s << QStringLiteral("ANALYZE TABLE Articulos, Stock;");
    return s.join(QLatin1Char('\n'));
}

// The statements of one kind and first table (empty: any) recorded since
// the last start.
int Contar(const QString& verbo, const QString& tabla = QString())
{
    int n = 0;
    for (const TSentenciaVista& s : SentenciasRegistradas())
        n += s.verbo == verbo && (tabla.isEmpty() || s.tabla.compare(tabla, Qt::CaseInsensitive) == 0);
    return n;
}

} // namespace

int main(int argc, char** argv)
{
    // The module's INI, log and settings go to a throwaway folder.
    test::TempProgramFolder programa;
    QGuiApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Argentina));
    const QStringList args = app.arguments().mid(1);
    const int articulos = args.size() > 0 ? std::max(1, args[0].toInt()) : 10000;
    const int corridas = args.size() > 1 ? std::max(1, args[1].toInt()) : 3;

    std::printf("seeding %d stock-keeping articles...\n", articulos);
    std::fflush(stdout);
    const QString schema = EsquemaSembrado(QStringLiteral("benchinv"), SeedSql(articulos));
    if (schema.isEmpty())
        return 1;
    DefinirComprobantesAUtilizar(0);
    QTemporaryDir dir;

    std::vector<double> previo, generado, listado;
    qint64 filas = 0;
    int paginas = 0;
    long picoListado = 0;
    long picoUltimo = 0;
    bool unaSentencia = true;
    for (int i = 0; i < corridas; ++i) {
        QElapsedTimer t;
        RegistrarSentencias();
        t.start();
        filas = ArmarInventarioPrevio(1);
        previo.push_back(double(t.nsecsElapsed()) / 1e6);
        unaSentencia = unaSentencia && Contar(QStringLiteral("CREATE")) == 1 && Contar(QStringLiteral("INSERT")) == 0;

        RegistrarSentencias();
        t.restart();
        const qint32 id = GenerarInventario();
        generado.push_back(double(t.nsecsElapsed()) / 1e6);
        unaSentencia = unaSentencia && Contar(QStringLiteral("INSERT"), QStringLiteral("InvetarioDetalle")) == 1;
        QuitarFallasInyectadas();

        ReiniciarPico();
        const long antes = MemoriaKB("VmRSS");
        t.restart();
        DataCursor datos(SqlDetalleInventario(id));
        datos.open(Conexion().MyConnection);
        ReporteQr QR;
        ArmarReporteInventario(QR, id, datos);
        QR.GuardarPDF(dir.filePath(QStringLiteral("inventario%1.pdf").arg(i)));
        listado.push_back(double(t.nsecsElapsed()) / 1e6);
        paginas = QR.Paginas();
        picoUltimo = MemoriaKB("VmHWM") - antes;
        picoListado = std::max(picoListado, picoUltimo);
    }
    std::printf("articles in the inventory: %lld\n", filas);
    std::printf("one statement for the work table and one for the detail: %s\n", unaSentencia ? "yes" : "NO");
    std::printf("preview (work table): median %.1f ms\n", Mediana(previo));
    std::printf("generation (voucher and detail): median %.1f ms\n", Mediana(generado));
    std::printf("stock list (%d pages, PDF): median %.1f ms\n", paginas, Mediana(listado));
    std::printf("peak memory of the list above the process: %ld kB (last run %ld kB)\n", picoListado, picoUltimo);
    LiberarDataModule();
    test::DropCreatedSchemas();
    return unaSentencia ? 0 : 1;
}
