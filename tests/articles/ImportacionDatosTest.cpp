// The spreadsheet import on the real server: sheet headers made safe column
// names, the staging of texts and numbers (a comma decimal, empty cells, no
// number at all), the code check, the marks of the price mode with and
// without a supplier, the price tools, hostile files that leave the staging
// as it was, and the insert and update modes written in one transaction.
#include "articles/ImportacionDatos.h"
#include "core/data/Consulta.h"
#include "core/data/DataModule.h"
#include "core/seam/DbError.h"
#include "core/seam/ErrorAlUsuario.h"
#include "support/EmpresaDeLaSuite.h"
#include "support/QStringPrint.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

using namespace trv;
using namespace trv::test;

namespace {

inline constexpr char kEtiqueta[] = "importacion";
inline constexpr char kSemilla[] = "tests/articles/seeds/listas-precios.sql";

HojaPlanilla Hoja(const QVector<QStringList>& filas)
{
    HojaPlanilla h;
    h.filas = filas;
    for (const QStringList& f : filas)
        h.columnas = std::max(h.columnas, int(f.size()));
    for (QStringList& f : h.filas)
        while (f.size() < h.columnas)
            f << QString();
    return h;
}

// A supplier's price sheet: codes, a name with a comma, prices with a comma
// decimal, an empty cell, a cell that is no number and a header-less column.
HojaPlanilla HojaPrecios()
{
    return Hoja(
        {{QStringLiteral("Codigo"), QStringLiteral("Descripcion"), QStringLiteral("Precio"), QString()},
         {QStringLiteral("PL-100"), QStringLiteral("Taladro, de banco"), QStringLiteral("12,50"), QStringLiteral("x")},
         {QStringLiteral("PL-200"), QString(), QStringLiteral("1234,56"), QString()},
         {QStringLiteral("PL-300"), QStringLiteral("Juego"), QStringLiteral("abc"), QString()},
         {QStringLiteral("XX-999"), QStringLiteral("Sin articulo"), QStringLiteral("12,5,0"), QString()},
         {QStringLiteral("PL-400"), QStringLiteral("Eliminado"), QString(), QString()}});
}

class ImportacionDatos : public EmpresaDeLaSuite<kEtiqueta, kSemilla> {
protected:
    // The seed and the forced failures of the server's side.
    static void SetUpTestSuite()
    {
        schema = new QString(
            FreshCompany(QString::fromLatin1(kEtiqueta), true,
                         {QString::fromLatin1(kSemilla), QStringLiteral("db/testing/810-fallas-provocadas.sql")}));
    }
    void TearDown() override
    {
        Conexion().exec(QStringLiteral("SET @FallaTabla = NULL, @FallaOperacion = NULL, @FallaTras = NULL"));
        EmpresaDeLaSuite::TearDown();
    }
    // The working rows as "code|Id_Articulo|field|mark", in the sheet's order.
    QStringList Trabajo(const QString& campo)
    {
        QStringList r;
        QSqlQuery q = Conexion().query(QStringLiteral("SELECT CONCAT_WS('|', IFNULL(Codigo, ''), Id_Articulo, "
                                                      "IFNULL(CAST(%1 AS CHAR), 'NULL'), DoInsUpt) AS F FROM TMPTable "
                                                      "ORDER BY IdFilaImp")
                                           .arg(campo));
        while (q.next())
            r << q.value(0).toString();
        return r;
    }
};

TEST(ImportacionNombres, HeaderCellsBecomeSafeColumnNames)
{
    const QStringList enc{QStringLiteral(" codigo "),       QString(),
                          QStringLiteral("Pre`cio"),        QStringLiteral("Des\"c"),
                          QStringLiteral("O'Brien"),        QString(65, QLatin1Char('A')),
                          QStringLiteral("CODIGO"),         QStringLiteral("Campo8"),
                          QStringLiteral("IdFilaPlanilla"), QStringLiteral("Precio de lista")};
    EXPECT_EQ(NombresColumnasStaging(enc),
              (QStringList{QStringLiteral("CODIGO"), QStringLiteral("CAMPO2"), QStringLiteral("CAMPO3"),
                           QStringLiteral("CAMPO4"), QStringLiteral("CAMPO5"), QStringLiteral("CAMPO6"),
                           QStringLiteral("CAMPO7"), QStringLiteral("CAMPO8"), QStringLiteral("CAMPO9"),
                           QStringLiteral("PRECIO DE LISTA")}));
}

TEST(ImportacionNombres, PriceTypesAndPercentages)
{
    const struct {
        const char* campo;
        quint8 tipo;
    } tipos[] = {{"CostoUltimaCompra", 1}, {"PrecioVenta1", 2}, {"PrecioVenta2", 3}, {"PrecioVenta3", 4},
                 {"PrecioVenta4", 5},      {"PrecioVenta5", 7}, {"PrecioVenta6", 8}, {"Codigo", 0}};
    for (const auto& t : tipos) {
        EXPECT_EQ(TipoPrecioDeCampo(QString::fromLatin1(t.campo)), t.tipo) << t.campo;
        if (t.tipo) {
            EXPECT_EQ(CampoDeTipoPrecio(t.tipo), QString::fromLatin1(t.campo));
        }
    }
    EXPECT_EQ(PorcentajeHerramienta(10.129), QStringLiteral("10.12"));
    EXPECT_EQ(PorcentajeHerramienta(0), QStringLiteral("0"));
    EXPECT_THROW(PorcentajeHerramienta(-1), ErrorAlUsuario);
}

TEST_F(ImportacionDatos, StagingKeepsTextsAndNumbersGoThroughTheCommaRule)
{
    TImportacionDatos imp(TAImpDataUpdatePrices, 1, 1);
    ASSERT_EQ(imp.CargarHoja(HojaPrecios()), 5);
    EXPECT_EQ(imp.ColumnasStaging(), (QStringList{QStringLiteral("CODIGO"), QStringLiteral("DESCRIPCION"),
                                                  QStringLiteral("PRECIO"), QStringLiteral("CAMPO4")}));
    // Texts keep their commas and an empty cell stays empty.
    EXPECT_EQ(Valor<QString>(QStringLiteral("SELECT GROUP_CONCAT(DESCRIPCION ORDER BY IdFilaPlanilla SEPARATOR '|') "
                                            "FROM DataImpTMP")),
              QStringLiteral("TALADRO, DE BANCO||JUEGO|SIN ARTICULO|ELIMINADO"));
    EXPECT_TRUE(imp.Relacionar(QStringLiteral("CODIGO"), QStringLiteral("Codigo")));
    EXPECT_TRUE(imp.Relacionar(QStringLiteral("DESCRIPCION"), QStringLiteral("Descripcion")));
    EXPECT_TRUE(imp.Relacionar(QStringLiteral("PRECIO"), QStringLiteral("PrecioVenta1")));
    EXPECT_FALSE(imp.Relacionar(QStringLiteral("PRECIO"), QStringLiteral("PrecioVenta2")));
    EXPECT_EQ(imp.ColumnasLibres(), QStringList{QStringLiteral("CAMPO4")});
    const TConteoImportacion c = imp.Previsualizar();
    EXPECT_EQ(c.Procesados, 5);
    EXPECT_EQ(c.Marcados, 3);
    EXPECT_EQ(c.SinMarcar, 2);
    EXPECT_EQ(c.NoNumericos, 2);
    // 12,50 is 12.5; "abc" and "12,5,0" are left at 0, an empty cell is 0;
    // a code without a live article stays unmarked with article 0.
    EXPECT_EQ(Trabajo(QStringLiteral("PrecioVenta1")),
              (QStringList{QStringLiteral("PL-100|9701|12.5|1"), QStringLiteral("PL-200|9702|1234.56|1"),
                           QStringLiteral("PL-300|9703|0|1"), QStringLiteral("XX-999|0|0|0"),
                           QStringLiteral("PL-400|0|0|0")}));
    EXPECT_EQ(Valor<QString>(QStringLiteral("SELECT GROUP_CONCAT(CONCAT('[', Descripcion, ']') ORDER BY IdFilaImp "
                                            "SEPARATOR '') FROM TMPTable")),
              QStringLiteral("[TALADRO, DE BANCO][][JUEGO][SIN ARTICULO][ELIMINADO]"));
    EXPECT_EQ(imp.LineasEstadoConteo(),
              (QStringList{QStringLiteral("Se han procesado 5 Registros."), QStringLiteral("Sincronizados    : 3"),
                           QStringLiteral("No Sincronizados : 2"), QStringLiteral("Valores no numéricos : 2")}));
    // The preview shows the marked rows with the related fields.
    EXPECT_EQ(Valor<qint64>(QStringLiteral("SELECT COUNT(*) FROM (") + imp.SQLPrevisualizacion().chopped(1) +
                            QStringLiteral(") X")),
              3);
}

TEST_F(ImportacionDatos, PriceToolsAndTheRowsHandedBack)
{
    TImportacionDatos imp(TAImpDataUpdatePrices, 1, 1);
    imp.CargarHoja(Hoja({{QStringLiteral("Codigo"), QStringLiteral("Precio"), QStringLiteral("Costo")},
                         {QStringLiteral("PL-100"), QStringLiteral("1234,56"), QStringLiteral("100")},
                         {QStringLiteral("PL-200"), QStringLiteral("1235"), QStringLiteral("200")},
                         {QStringLiteral("PL-300"), QStringLiteral("-1235"), QStringLiteral("300")},
                         {QStringLiteral("NADA"), QStringLiteral("10"), QStringLiteral("10")}}));
    imp.Relacionar(QStringLiteral("CODIGO"), QStringLiteral("Codigo"));
    imp.Relacionar(QStringLiteral("PRECIO"), QStringLiteral("PrecioVenta1"));
    imp.Relacionar(QStringLiteral("COSTO"), QStringLiteral("CostoUltimaCompra"));
    imp.Previsualizar();
    EXPECT_EQ(imp.CamposPrecio(), (QStringList{QStringLiteral("PrecioVenta1"), QStringLiteral("CostoUltimaCompra")}));
    imp.Redondear(QStringLiteral("PrecioVenta1"));
    EXPECT_EQ(Trabajo(QStringLiteral("PrecioVenta1")),
              (QStringList{QStringLiteral("PL-100|9701|1230|1"), QStringLiteral("PL-200|9702|1240|1"),
                           QStringLiteral("PL-300|9703|-1240|1"), QStringLiteral("NADA|0|10|0")}));
    imp.AplicarDescuento(QStringLiteral("CostoUltimaCompra"), 10.129);
    imp.AplicarRecargo(QStringLiteral("PrecioVenta1"), 10);
    EXPECT_EQ(Trabajo(QStringLiteral("CostoUltimaCompra")),
              (QStringList{QStringLiteral("PL-100|9701|89.88|1"), QStringLiteral("PL-200|9702|179.76|1"),
                           QStringLiteral("PL-300|9703|269.64|1"), QStringLiteral("NADA|0|8.988|0")}));
    EXPECT_THROW(imp.AplicarDescuento(QStringLiteral("Codigo`; DROP TABLE Articulos; --"), 1), ErrorAlUsuario);
    EXPECT_THROW(imp.AplicarRecargo(QStringLiteral("PrecioVenta1"), -5), ErrorAlUsuario);
    const QList<TPrecioImportado> p = TomarPreciosImportados(TipoPrecioDeCampo(QStringLiteral("PrecioVenta1")));
    ASSERT_EQ(p.size(), 3);
    EXPECT_EQ(p[0].IdArticulo, 9701);
    EXPECT_DOUBLE_EQ(p[0].Precio, 1353);
    EXPECT_DOUBLE_EQ(p[1].Precio, 1364);
    EXPECT_DOUBLE_EQ(p[2].Precio, -1364);
    // Handed back, the working table is gone.
    EXPECT_THROW(Valor<qint64>(QStringLiteral("SELECT COUNT(*) FROM TMPTable")), DbError);
}

TEST_F(ImportacionDatos, CodeCheckAndSupplierMarks)
{
    TImportacionDatos imp(TAImpDataUpdatePrices, 1, 1);
    imp.CargarHoja(Hoja({{QStringLiteral("Codigo"), QStringLiteral("Precio")},
                         {QStringLiteral("DS-TAL350"), QStringLiteral("150")},
                         {QStringLiteral("PL-100"), QStringLiteral("160")},
                         {QStringLiteral("PL-200"), QStringLiteral("170")}}));
    // Related only to the description, the code check fails.
    imp.Relacionar(QStringLiteral("CODIGO"), QStringLiteral("Descripcion"));
    try {
        imp.Previsualizar();
        ADD_FAILURE() << "no code check";
    } catch (const ErrorAlUsuario& e) {
        EXPECT_EQ(e.text(), kErrSinCampoCodigo);
    }
    imp.EliminarRelacion(0);
    imp.Relacionar(QStringLiteral("CODIGO"), QStringLiteral("Codigo"));
    imp.Relacionar(QStringLiteral("PRECIO"), QStringLiteral("PrecioVenta1"));
    // The supplier's codes without a supplier.
    imp.SetProveedor(0, true);
    try {
        imp.Previsualizar();
        ADD_FAILURE() << "no supplier check";
    } catch (const ErrorAlUsuario& e) {
        EXPECT_EQ(e.text(), kErrSinProveedor);
    }
    imp.SetProveedor(9701, true);
    EXPECT_EQ(imp.Previsualizar().Marcados, 1);
    EXPECT_EQ(Trabajo(QStringLiteral("PrecioVenta1")),
              (QStringList{QStringLiteral("PL-100|9701|150|1"), QStringLiteral("PL-100|0|160|0"),
                           QStringLiteral("PL-200|0|170|0")}));
    // Our codes, of the articles whose last supplier it is.
    imp.SetProveedor(9701, false);
    EXPECT_EQ(imp.Previsualizar().Marcados, 1);
    EXPECT_EQ(Trabajo(QStringLiteral("PrecioVenta1")),
              (QStringList{QStringLiteral("DS-TAL350|0|150|0"), QStringLiteral("PL-100|9701|160|1"),
                           QStringLiteral("PL-200|0|170|0")}));
    DescartarTablaTrabajoImportacion();
}

TEST_F(ImportacionDatos, HostileFilesLeaveTheStagingAsItWas)
{
    TImportacionDatos imp(TAImpDataUpdatePrices, 1, 1);
    QTemporaryDir dir;
    const QString buena = dir.filePath(QStringLiteral("precios.xlsx"));
    EscribirXlsx(buena,
                 {{QStringLiteral("Codigo"), QStringLiteral("Precio")},
                  {QStringLiteral("PL-100"), QStringLiteral("10,5")},
                  {QStringLiteral("PL-200"), QStringLiteral("20")}},
                 true);
    ASSERT_EQ(imp.LeerPlanilla(buena), 2);
    imp.Relacionar(QStringLiteral("CODIGO"), QStringLiteral("Codigo"));
    QFile f(buena);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray xlsx = f.readAll();
    struct Caso {
        const char* nombre;
        QByteArray contenido;
    };
    const Caso casos[] = {
        {"vacio.xlsx", QByteArray()},
        {"texto.xlsx", QByteArray("Codigo;Precio\nPL-100;10\n")},
        {"cortada.xlsx", xlsx.left(xlsx.size() / 2)},
        {"basura.xls", QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + QByteArray(600, 'x')},
    };
    for (const Caso& c : casos) {
        const QString archivo = dir.filePath(QString::fromLatin1(c.nombre));
        QFile o(archivo);
        ASSERT_TRUE(o.open(QIODevice::WriteOnly));
        o.write(c.contenido);
        o.close();
        try {
            imp.LeerPlanilla(archivo);
            ADD_FAILURE() << c.nombre << " was read";
        } catch (const ErrorAlUsuario& e) {
            EXPECT_TRUE(e.text().startsWith(QStringLiteral("Imposible Abrir ") + archivo + QStringLiteral(": ")))
                << e.text().toStdString();
        }
        EXPECT_EQ(Valor<QString>(QStringLiteral("SELECT GROUP_CONCAT(CODIGO, '=', PRECIO ORDER BY IdFilaPlanilla) FROM "
                                                "DataImpTMP")),
                  QStringLiteral("PL-100=10,5,PL-200=20"))
            << c.nombre;
        EXPECT_EQ(imp.Relaciones().size(), 1) << c.nombre;
    }
    try {
        imp.LeerPlanilla(dir.filePath(QStringLiteral("no-esta.xlsx")));
        ADD_FAILURE();
    } catch (const ErrorAlUsuario& e) {
        EXPECT_EQ(e.text(),
                  QStringLiteral("No se encuentra la planilla ") + dir.filePath(QStringLiteral("no-esta.xlsx")));
    }
}

TEST_F(ImportacionDatos, InsertAndUpdateAllRowsOrNone)
{
    TImportacionDatos imp(TAImpDataInsert, 1, 1);
    imp.SetTabla(TTablaImportacion::Proveedores);
    imp.CargarHoja(
        Hoja({{QStringLiteral("Codigo"), QStringLiteral("Nombre"), QStringLiteral("Direccion"), QStringLiteral("CUIT")},
              {QStringLiteral("P9701"), QStringLiteral("Ya existe"), QString(), QString()},
              {QStringLiteral("P9801"), QStringLiteral("Perez, Juan"), QStringLiteral("Calle 7, 450"),
               QStringLiteral("20123456786")},
              {QStringLiteral("P9802"), QStringLiteral("Gomez, Maria"), QString(), QStringLiteral("27234567891")}}));
    imp.Relacionar(QStringLiteral("CODIGO"), QStringLiteral("Codigo"));
    imp.Relacionar(QStringLiteral("NOMBRE"), QStringLiteral("Nombre"));
    imp.Relacionar(QStringLiteral("DIRECCION"), QStringLiteral("Direccion"));
    imp.Relacionar(QStringLiteral("CUIT"), QStringLiteral("CUIT"));
    const TConteoImportacion c = imp.Previsualizar();
    EXPECT_EQ(c.Marcados, 2);
    EXPECT_EQ(imp.LineasMensajeConteo(), (QStringList{QStringLiteral("Se han procesado 3 Registros."),
                                                      QStringLiteral("  Ya existentes : 1 Registros."),
                                                      QStringLiteral("  Nuevos        : 2 Registros.")}));
    const QString empresas = QStringLiteral("SELECT COUNT(*) FROM Empresas WHERE Codigo IN ('P9801', 'P9802')");
    // The second row refused: neither is written.
    Conexion().exec(QStringLiteral("SET @FallaTabla = 'Empresas', @FallaOperacion = 'INSERT', @FallaTras = 1"));
    try {
        imp.EscribirEnTabla();
        ADD_FAILURE() << "the failure was not told";
    } catch (const DbError& e) {
        EXPECT_TRUE(QString::fromStdString(e.what()).contains(QStringLiteral("Falla provocada"))) << e.what();
    }
    Conexion().exec(QStringLiteral("SET @FallaTabla = NULL"));
    EXPECT_EQ(Valor<qint64>(empresas), 0);
    EXPECT_EQ(imp.EscribirEnTabla(), 2);
    EXPECT_EQ(imp.MensajeEscrito(2), QStringLiteral("Se han agregado 2 registros a la tabla Proveedores"));
    EXPECT_EQ(
        Valor<QString>(QStringLiteral("SELECT GROUP_CONCAT(Nombre, '/', IFNULL(Direccion, 'NULL'), '/', Clase, '/', "
                                      "CodCondIVA, '/', TipoDocumento, '/', DoInsUpt ORDER BY Codigo SEPARATOR "
                                      "'|') FROM Empresas WHERE Codigo IN ('P9801', 'P9802')")),
        QStringLiteral("PEREZ, JUAN/CALLE 7, 450/P/2/80/0|GOMEZ, MARIA//P/2/80/0"));

    // Update: the matched rows, the code itself left alone; a failure on the
    // second row leaves both as they were.
    TImportacionDatos upd(TAImpDataUpdate, 1, 1);
    upd.SetTabla(TTablaImportacion::Proveedores);
    upd.CargarHoja(Hoja({{QStringLiteral("Codigo"), QStringLiteral("Nombre")},
                         {QStringLiteral("P9801"), QStringLiteral("Perez Juan SA")},
                         {QStringLiteral("P9802"), QStringLiteral("Gomez Maria SRL")},
                         {QStringLiteral("P9999"), QStringLiteral("No existe")}}));
    upd.Relacionar(QStringLiteral("CODIGO"), QStringLiteral("Codigo"));
    upd.Relacionar(QStringLiteral("NOMBRE"), QStringLiteral("Nombre"));
    EXPECT_EQ(upd.Previsualizar().Marcados, 2);
    Conexion().exec(QStringLiteral("SET @FallaTabla = 'Empresas', @FallaOperacion = 'UPDATE', @FallaTras = 1"));
    EXPECT_THROW(upd.EscribirEnTabla(), DbError);
    Conexion().exec(QStringLiteral("SET @FallaTabla = NULL"));
    const QString nombres = QStringLiteral("SELECT GROUP_CONCAT(Nombre ORDER BY Codigo SEPARATOR '|') FROM Empresas "
                                           "WHERE Codigo IN ('P9801', 'P9802')");
    EXPECT_EQ(Valor<QString>(nombres), QStringLiteral("PEREZ, JUAN|GOMEZ, MARIA"));
    EXPECT_EQ(upd.EscribirEnTabla(), 2);
    EXPECT_EQ(Valor<QString>(nombres), QStringLiteral("PEREZ JUAN SA|GOMEZ MARIA SRL"));
    EXPECT_EQ(upd.MensajeEscrito(2), QStringLiteral("Se han Actualizado 2 registros a la tabla Proveedores"));
}

TEST_F(ImportacionDatos, SampleSheetsReadBack)
{
    QTemporaryDir dir;
    const QStringList archivos = TImportacionDatos::EscribirPlanillasEjemplo(dir.path());
    ASSERT_EQ(archivos.size(), 3);
    const int columnas[] = {12, 3, 17};
    for (int i = 0; i < 3; ++i) {
        HojaPlanilla h;
        LeerPrimeraHoja(archivos[i], h);
        EXPECT_EQ(h.Filas(), 3) << archivos[i].toStdString();
        EXPECT_EQ(h.columnas, columnas[i]) << archivos[i].toStdString();
    }
}

} // namespace
