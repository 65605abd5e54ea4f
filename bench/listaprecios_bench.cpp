// Times the price list of a format grouped by category sets, categories and
// brands over many articles, written as a PDF, with the group queries it
// ran, its pages and the peak memory as the count grows; then the labels of
// a voucher of many units on the sample label form.
//
// Run by hand with the project's database server up (see the README):
//   source db/env.sh && db/server.sh start && QT_QPA_PLATFORM=offscreen build/bin/listaprecios_bench [articles] [units]
// It seeds `articles` articles (10000 by default) in 40 categories of 5 sets
// and 6 brands, and a voucher whose lines add up to `units` units (2000).
#include "MemoriaProceso.h"
#include "Medicion.h"
#include "articles/ListasPrecios.h"
#include "articles/ui/ListasDePrecioRpt.h"
#include "core/data/Consulta.h"
#include "core/data/DataModule.h"
#include "core/data/RegistroEmpresa.h"
#include "core/settings/Registry.h"
#include "printing/DestinoPaginas.h"
#include "support/Rutas.h"
#include "support/TempProgramFolder.h"
#include "support/TestDb.h"
#include "vouchers/Comprobantes.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLocale>
#include <QTemporaryDir>

#include <cstdio>

using namespace trv;

namespace {

QString SeedSql(int articulos, int unidades)
{
    QStringList s;
    s << QStringLiteral("INSERT IGNORE INTO Articulos_Rubros (CodRubro, Nombre, Activo) SELECT 100 + seq, "
                        "CONCAT('Rubro ', 100 + seq), 1 FROM seq_0_to_39;");
    s << QStringLiteral(
        "INSERT INTO Articulos_Conjuntos (Id_Conjunto, Id_Entidad, CodConjunto, Nombre, ConjuntoRubros, "
        "Estado) SELECT 900 + seq, 1, 900 + seq, CONCAT('Conjunto ', seq), CONCAT(100 + seq * 8, '-', "
        "107 + seq * 8), 20 FROM seq_0_to_4;");
    s << QStringLiteral("INSERT INTO Articulos_Marcas (Id_Marca, Id_Entidad, Marca, Estado) SELECT 900 + seq, 1, "
                        "CONCAT('Marca ', seq), 20 FROM seq_0_to_5;");
    s << QStringLiteral("INSERT INTO Articulos (Id_Articulo, Id_Entidad, Codigo, CodigoExtenso, Descripcion, "
                        "TipoArticulo, Rubro, Id_Marca, Divisa, GravadoIVA, PorcentajeAlicuotaIVA, CostoUltimaCompra, "
                        "PrecioVenta1, PrecioVenta2, EsOFerta, Estado)\n"
                        "SELECT 200000 + seq, 1, CONCAT('L', LPAD(seq, 7, '0')), CONCAT('L', LPAD(seq, 7, '0')), "
                        "CONCAT('Artículo de lista ', seq), 1, 100 + seq MOD 40, 900 + seq MOD 6, 'P', 100, 21, "
                        "10 + seq MOD 90, 20 + seq MOD 90, 18 + seq MOD 90, seq MOD 17 = 0, 20 FROM seq_1_to_%1;")
             .arg(articulos);
    s << QStringLiteral("INSERT INTO ComprobantesDetalles (Id_Entidad, Id_Sucursal, Id_Comprobante, NroDeRenglon, "
                        "Id_Articulo, Cantidad, Estado) SELECT 1, 1, 990001, seq, 200000 + seq, 10, 20 FROM "
                        "seq_1_to_%1;")
             .arg(std::max(1, unidades / 10));
    s << QStringLiteral("ANALYZE TABLE Articulos;");
    return s.join(QLatin1Char('\n'));
}

qint32 Formato(quint8 tipo)
{
    TRListaPrecio L = NuevaListaPrecio(1, 1, 0);
    L.TipoLista = tipo;
    L.Titulo = tipo == kTipoListaEtiquetas ? QStringLiteral("Etiquetas banco") : QStringLiteral("Lista banco");
    L.NroEtiFomrsIni = 1;
    L.RecargoLista = 10;
    L.PreciosConIva = true;
    L.AgrupaXConjYRubros = true;
    L.AgrupaXMarca = true;
    L.EncuadraDetalle = true;
    L.EnfatizaOfertas = true;
    L.Preciocol2EqEnArticulos = QStringLiteral("PrecioVenta2");
    L.TituloCol2 = QStringLiteral("Gremio");
    L.Col2Activa = true;
    GuardarListaPrecio(L);
    return L.IdListaPrecio;
}

} // namespace

int main(int argc, char** argv)
{
    test::TempProgramFolder programa;
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Argentina));
    const QStringList args = app.arguments().mid(1);
    const int articulos = args.size() > 0 ? std::max(1, args[0].toInt()) : 10000;
    const int unidades = args.size() > 1 ? std::max(10, args[1].toInt()) : 2000;
    std::printf("seeding %d articles and a voucher of %d units...\n", articulos, unidades);
    std::fflush(stdout);
    const QString schema = EsquemaSembrado(QStringLiteral("benchlp"), SeedSql(articulos, unidades));
    if (schema.isEmpty())
        return 1;
    DefinirComprobantesAUtilizar(0);
    QTemporaryDir dir;
    const qint32 lista = Formato(kTipoListaStandard);
    const qint32 etiquetas = Formato(kTipoListaEtiquetas);

    // The list at a quarter, half and all of the articles: memory flat.
    for (int parte : {4, 2, 1}) {
        Conexion().exec(
            QStringLiteral("UPDATE Articulos SET EstaEnLista = (Id_Articulo - 200000) <= %1").arg(articulos / parte));
        ReiniciarPico();
        const long antes = MemoriaKB("VmRSS");
        QElapsedTimer t;
        t.start();
        TFrmListasDePrecioRpt f;
        f.Prepara(lista, ArtOrdXCodigo);
        f.Reporte().GuardarPDF(dir.filePath(QStringLiteral("lista%1.pdf").arg(parte)));
        std::printf("list of %d articles: %.1f ms, %d pages, %d group queries, peak %ld kB above the process\n",
                    articulos / parte, double(t.nsecsElapsed()) / 1e6, f.Reporte().Paginas(), f.ConsultasGrupo(),
                    MemoriaKB("VmHWM") - antes);
    }

    Registry reg;
    if (reg.OpenKey(ClaveSucursal(1, 1), true))
        reg.WriteString(QStringLiteral("DefaultFormsPath"), BuildPath(QStringLiteral("bin")));
    TDestinoPaginasArchivo destino(dir.path());
    TDestinoPaginas* antes = SetDestinoPaginas(&destino);
    QElapsedTimer t;
    t.start();
    const int paginas = PrendeFrmListasDePrecioEtiquetas(etiquetas, ArtOrdXCodigo, 990001);
    std::printf("labels of %d units: %.1f ms, %d pages printed\n", unidades, double(t.nsecsElapsed()) / 1e6, paginas);
    SetDestinoPaginas(antes);
    LiberarDataModule();
    test::DropCreatedSchemas();
    return 0;
}
