// Column maps without a database: the SQL text a map writes for each kind of
// field, the UPDATE and SELECT it builds, reading a row by hand, the value
// readers, and the comparison with a table's column list.
#include "core/data/ColumnMap.h"
#include "core/data/Consulta.h"
#include "core/data/ServiciosDataModule.h"
#include "core/seam/AppError.h"
#include "core/data/LecturaValores.h"
#include "core/text/Fechas.h"
#include "support/QStringPrint.h"

#include <gtest/gtest.h>

#include <QSqlField>
#include <QSqlRecord>

#include <stdexcept>

using namespace trv;

namespace {

// A withholding-like row with one field of every kind a map knows.
struct TRPrueba {
    qint32 IdPrueba = 0;
    qint64 IdEntidad = 0;
    quint8 TipoComp = 0;
    quint16 IdProvincia = 0;
    FixedText<5> Codigo;
    FixedText<10> CodigoEmisor;
    QString Nota;
    char Divisa = 0;
    double Importe = 0;
    double Cotizacion = 0;
    double Fecha = 0;
    double Hora = 0;
    double FechaAlta = 0;
    QDate FechaBaja;
    bool Activo = false;
    double ImporteLeido = 0;
    double Interes = 0;
    FixedText<10> SinColumna;

    friend bool operator==(const TRPrueba&, const TRPrueba&) = default;
};

const ColumnMap<TRPrueba>& Mapa()
{
    using P = TRPrueba;
    static const ColumnMap<P> m(QStringLiteral("Pruebas"),
                                {
                                    Col("Id_Prueba", &P::IdPrueba).clave(),
                                    Col("Id_Entidad", &P::IdEntidad),
                                    Col("TipoComp", &P::TipoComp),
                                    Col("Id_Provincia", &P::IdProvincia).ceroComoCero(),
                                    Col("Codigo", &P::Codigo),
                                    Col("CodigoEmisor", &P::CodigoEmisor).vacioComoVacio(),
                                    Col("Nota", &P::Nota).maximo(8).linea(),
                                    Col("Divisa", &P::Divisa).siVacia('P'),
                                    Col("Importe", &P::Importe),
                                    Col("Cotizacion", &P::Cotizacion).decimales(4),
                                    ColFecha("Fecha", &P::Fecha),
                                    ColHora("Hora", &P::Hora).linea(),
                                    ColFechaHora("FechaAlta", &P::FechaAlta),
                                    Col("FechaBaja", &P::FechaBaja),
                                    Col("Activo", &P::Activo),
                                    Col("Importe", &P::ImporteLeido).soloLectura(),
                                    Col("Interes", &P::Interes).soloEscritura().sinActualizar(),
                                    ColFija<P>("Estado", QStringLiteral("20")),
                                },
                                {QStringLiteral("LastUpdate")});
    return m;
}

TRPrueba Lleno()
{
    TRPrueba p;
    p.IdPrueba = 41;
    p.IdEntidad = 30708456124;
    p.TipoComp = 92;
    p.IdProvincia = 2;
    p.Codigo = "R-12";
    p.CodigoEmisor = "E1";
    p.Nota = "Retención O'Higgins \\ 3";
    p.Divisa = 'D';
    p.Importe = 175450.123456789123;
    p.Cotizacion = 1488.123456;
    p.Fecha = EncodeDate(2026, 11, 28) + 0.75;
    p.Hora = EncodeTime(14, 30, 5);
    p.FechaAlta = EncodeDate(2026, 11, 28) + EncodeTime(9, 5, 0);
    p.FechaBaja = QDate(2027, 1, 31);
    p.Activo = true;
    p.Interes = -2.0000000009;
    return p;
}

QSqlField Campo(const char* nombre, QMetaType::Type tipo, const QVariant& valor)
{
    QSqlField f{QLatin1String(nombre), QMetaType(tipo)};
    f.setValue(valor);
    return f;
}

} // namespace

TEST(ColumnMap, InsertWritesEveryKindByItsRule)
{
    const TRPrueba p = Lleno();
    EXPECT_EQ(Mapa().insert(p),
              QStringLiteral("INSERT INTO Pruebas(Id_Entidad, TipoComp, Id_Provincia, Codigo, CodigoEmisor, Nota, "
                             "Divisa, Importe, Cotizacion, Fecha, Hora, FechaAlta, FechaBaja, Activo, Interes, "
                             "Estado)VALUES(30708456124,92,2,'R-12','E1','Retención O´Higgins / 3','D',"
                             "175450.123456789,1488.1234,'2026-11-28','14:30:05','2026-11-28 09:05:00',"
                             "'2027-01-31',True,-2.000000000,20);"));
}

TEST(ColumnMap, CuttingLeavesEachTextAtItsMaximumAndTheRestAsItIs)
{
    TRPrueba p = Lleno();
    TRPrueba e = p;
    Mapa().recortar(p);
    e.Nota = QStringLiteral("Retenció");
    EXPECT_EQ(p, e);
    // A text within its maximum stays whole.
    p.Nota = QStringLiteral("corta");
    Mapa().recortar(p);
    EXPECT_EQ(p.Nota, QStringLiteral("corta"));
}

TEST(ColumnMap, EmptyValuesAreWrittenAsEachColumnSays)
{
    // Whole numbers, texts, chars and dates: NULL; a province that says so
    // and a text that says so: 0 and ''; amounts are never NULL.
    EXPECT_EQ(Mapa().valoresInsert(TRPrueba{}),
              QStringLiteral("NULL,NULL,0,NULL,'',NULL,NULL,0,0,NULL,NULL,NULL,NULL,False,0,20"));
}

TEST(ColumnMap, ListsBreakTheirLinesWhereTheMapSays)
{
    EXPECT_EQ(Mapa().listaInsert(QStringLiteral("\r ")),
              QStringLiteral("Id_Entidad, TipoComp, Id_Provincia, Codigo, CodigoEmisor,\r Nota, Divisa, Importe, "
                             "Cotizacion, Fecha,\r Hora, FechaAlta, FechaBaja, Activo, Interes, Estado"));
    EXPECT_EQ(Mapa().valoresInsert(TRPrueba{}, QStringLiteral("\r")),
              QStringLiteral("NULL,NULL,0,NULL,'',\rNULL,NULL,0,0,NULL,\rNULL,NULL,NULL,False,0,20"));
    // The read list names each column once, the key included, and neither
    // the write-only nor the fixed columns.
    EXPECT_EQ(Mapa().listaLectura(),
              QStringLiteral("Id_Prueba, Id_Entidad, TipoComp, Id_Provincia, Codigo, CodigoEmisor, Nota, Divisa, "
                             "Importe, Cotizacion, Fecha, Hora, FechaAlta, FechaBaja, Activo"));
}

TEST(ColumnMap, UpdateSetsTheWrittenColumnsOfOneRow)
{
    const TRPrueba p = Lleno();
    const QString sql = Mapa().update(p);
    EXPECT_TRUE(sql.startsWith(QStringLiteral("UPDATE Pruebas\r  SET Id_Entidad:= 30708456124,\r"
                                              "      TipoComp:= 92,\r")))
        << sql.toStdString();
    EXPECT_TRUE(sql.endsWith(QStringLiteral("      Activo:= True\rWHERE (Id_Prueba = 41);"))) << sql.toStdString();
    // Neither the key, the read-only, the not-updated nor the fixed column.
    EXPECT_EQ(sql.count(QStringLiteral(":= ")), 14);
    EXPECT_FALSE(sql.contains(QStringLiteral("Interes")));
    EXPECT_FALSE(sql.contains(QStringLiteral("Estado")));

    // An update without its key would reach every row: refused.
    EXPECT_THROW(Mapa().update(TRPrueba{}), AppError);
}

TEST(ColumnMap, PartialUpdateSetsOnlyTheNamedColumns)
{
    const TRPrueba p = Lleno();
    // In the order given, names in any case, the key in the WHERE only.
    EXPECT_EQ(Mapa().update(p, {QStringLiteral("codigo"), QStringLiteral("TipoComp")}),
              QStringLiteral("UPDATE Pruebas\r  SET Codigo:= 'R-12',\r      TipoComp:= 92\rWHERE (Id_Prueba = 41);"));
    // Nothing to set, a column the map does not update (the key, a
    // not-updated, a fixed or an unknown one) and a record without its key
    // are refused: a partial update never writes what the whole one would not.
    for (const QStringList& cols :
         {QStringList{}, QStringList{QStringLiteral("Id_Prueba")}, QStringList{QStringLiteral("Interes")},
          QStringList{QStringLiteral("Estado")}, QStringList{QStringLiteral("Codigo"), QStringLiteral("SinColumna")}})
        EXPECT_THROW(Mapa().update(p, cols), AppError) << cols.join(QLatin1Char(',')).toStdString();
    EXPECT_THROW(Mapa().update(TRPrueba{}, {QStringLiteral("Codigo")}), AppError);
}

TEST(ColumnMap, SelectByKeyAndSingleLiterals)
{
    EXPECT_EQ(Mapa().selectPorClave(41),
              QStringLiteral("SELECT Id_Prueba, Id_Entidad, TipoComp, Id_Provincia, Codigo, CodigoEmisor, Nota, "
                             "Divisa, Importe, Cotizacion, Fecha, Hora, FechaAlta, FechaBaja, Activo\rFROM Pruebas\r"
                             "WHERE (Id_Prueba = 41)\rLIMIT 1;"));
    const TRPrueba p = Lleno();
    EXPECT_EQ(Mapa().literal(p, QStringLiteral("fecha")), QStringLiteral("'2026-11-28'"));
    EXPECT_EQ(Mapa().literal(p, QStringLiteral("Estado")), QStringLiteral("20"));
    EXPECT_THROW(Mapa().literal(p, QStringLiteral("SinColumna")), AppError);

    struct TRSinClave {
        qint32 A = 0;
    };
    const ColumnMap<TRSinClave> sinClave(QStringLiteral("T"), {Col("A", &TRSinClave::A)});
    EXPECT_THROW(sinClave.selectPorClave(1), AppError);
    TRSinClave r;
    r.A = 3;
    EXPECT_THROW(sinClave.update(r), AppError);
}

TEST(ColumnMap, ReadsARowByTheReadingRules)
{
    QSqlRecord fila;
    fila.append(Campo("Id_Prueba", QMetaType::LongLong, 41));
    fila.append(Campo("ID_ENTIDAD", QMetaType::LongLong, QVariant())); // NULL; names match in any case
    fila.append(Campo("TipoComp", QMetaType::Int, 92));
    fila.append(Campo("Codigo", QMetaType::QString, QStringLiteral("R-1234567")));
    fila.append(Campo("Nota", QMetaType::QString, QStringLiteral("una nota larga")));
    fila.append(Campo("Divisa", QMetaType::QString, QString()));
    fila.append(Campo("Importe", QMetaType::Double, 1556.6));
    fila.append(Campo("Fecha", QMetaType::QDate, QDate(2026, 11, 28)));
    fila.append(Campo("Hora", QMetaType::QTime, QTime(12, 0)));
    fila.append(Campo("FechaAlta", QMetaType::QDateTime, QDateTime(QDate(2026, 11, 28), QTime(18, 0))));
    fila.append(Campo("FechaBaja", QMetaType::QDateTime, QDateTime(QDate(2027, 1, 31), QTime(8, 0))));
    fila.append(Campo("Activo", QMetaType::Int, 1));
    fila.append(Campo("Interes", QMetaType::Double, 7.5));
    // No Id_Provincia, CodigoEmisor nor Cotizacion in this row.

    TRPrueba p;
    p.IdEntidad = 9;
    p.SinColumna = "QUEDA";
    Mapa().leer(fila, p);
    TRPrueba e;
    e.IdPrueba = 41;
    e.TipoComp = 92;
    e.Codigo = "R-123";  // cut to the field
    e.Nota = "una nota"; // cut to its maximum
    e.Divisa = 'P';      // empty: the map's letter
    e.Importe = 1556.6;
    e.ImporteLeido = 1556.6;
    e.Fecha = EncodeDate(2026, 11, 28);
    e.Hora = 0.5;
    e.FechaAlta = EncodeDate(2026, 11, 28) + 0.75;
    e.FechaBaja = QDate(2027, 1, 31);
    e.Activo = true;
    e.SinColumna = "QUEDA"; // no column: untouched; Interes is never read
    EXPECT_EQ(p, e);
}

// A map whose read columns all have names of their own.
const ColumnMap<TRPrueba>& MapaCorto()
{
    using P = TRPrueba;
    static const ColumnMap<P> m(QStringLiteral("Pruebas"), {
                                                               Col("Id_Prueba", &P::IdPrueba).clave(),
                                                               Col("Id_Entidad", &P::IdEntidad),
                                                               Col("TipoComp", &P::TipoComp),
                                                               Col("Codigo", &P::Codigo),
                                                               Col("Importe", &P::Importe),
                                                               Col("Activo", &P::Activo),
                                                           });
    return m;
}

// Whatever the order of a row's columns, each field is read from the first
// column of its name: a row in the map's order, shuffled, with a joined
// table's column of the same name before the map's, with a column missing
// and another one more, with names in other case.
TEST(ColumnMap, ARowIsReadByNameWhateverTheOrderOfItsColumns)
{
    struct Caso {
        const char* nombre;
        std::vector<std::pair<const char*, QVariant>> columnas;
        qint32 id;
        qint64 entidad;
        quint8 tipo;
        const char* codigo;
        double importe;
        bool activo;
    } casos[] = {
        {"in the map's order",
         {{"Id_Prueba", 7}, {"Id_Entidad", 30}, {"TipoComp", 13}, {"Codigo", "A-1"}, {"Importe", 12.5}, {"Activo", 1}},
         7,
         30,
         13,
         "A-1",
         12.5,
         true},
        {"shuffled",
         {{"Activo", 1}, {"Importe", 12.5}, {"Codigo", "A-1"}, {"Id_Prueba", 7}, {"TipoComp", 13}, {"Id_Entidad", 30}},
         7,
         30,
         13,
         "A-1",
         12.5,
         true},
        {"a joined column of the same name first",
         {{"Codigo", "J-9"},
          {"Id_Prueba", 7},
          {"Id_Entidad", 30},
          {"TipoComp", 13},
          {"Codigo", "A-1"},
          {"Importe", 12.5},
          {"Activo", 1}},
         7,
         30,
         13,
         "J-9",
         12.5,
         true},
        {"the same name again after the map's",
         {{"Id_Prueba", 7},
          {"Id_Entidad", 30},
          {"TipoComp", 13},
          {"Codigo", "A-1"},
          {"Codigo", "J-9"},
          {"Importe", 12.5}},
         7,
         30,
         13,
         "A-1",
         12.5,
         false},
        {"one missing, one more",
         {{"Id_Prueba", 7}, {"Otra", 99}, {"Id_Entidad", 30}, {"Codigo", "A-1"}, {"Importe", 12.5}, {"Activo", 0}},
         7,
         30,
         0,
         "A-1",
         12.5,
         false},
        {"other case",
         {{"ID_PRUEBA", 7}, {"id_entidad", 30}, {"TIPOCOMP", 13}, {"codigo", "A-1"}, {"IMPORTE", 12.5}, {"activo", 1}},
         7,
         30,
         13,
         "A-1",
         12.5,
         true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        QSqlRecord fila;
        for (const auto& [nombre, valor] : c.columnas)
            fila.append(Campo(nombre, QMetaType::Type(valor.metaType().id()), valor));
        TRPrueba p;
        MapaCorto().leer(fila, p);
        TRPrueba e;
        e.IdPrueba = c.id;
        e.IdEntidad = c.entidad;
        e.TipoComp = c.tipo;
        e.Codigo = c.codigo;
        e.Importe = c.importe;
        e.Activo = c.activo;
        EXPECT_EQ(p, e);
    }
}

TEST(ColumnMap, ValueReaders)
{
    const QVariant nulo;
    const QVariant nuloTexto(QMetaType(QMetaType::QString));
    const QVariant nuloEntero(QMetaType(QMetaType::Int));
    EXPECT_EQ(VariantATexto(nuloEntero), QString());
    EXPECT_EQ(VariantATexto(nuloTexto), QString());
    EXPECT_EQ(VariantATexto(QVariant(12)), QStringLiteral("12"));
    EXPECT_EQ(VariantAEntero(nulo), 0);
    EXPECT_EQ(VariantAEntero(QVariant(QStringLiteral("30708456124"))), 30708456124);
    EXPECT_EQ(VariantAReal(nuloEntero), 0.0);
    EXPECT_EQ(VariantAReal(QVariant(QStringLiteral("1488.5"))), 1488.5);
    EXPECT_FALSE(VariantABool(nulo));
    EXPECT_FALSE(VariantABool(QVariant(0)));
    EXPECT_TRUE(VariantABool(QVariant(2)));
    EXPECT_EQ(VariantAFecha(nulo), 0.0);
    EXPECT_EQ(VariantAFecha(QVariant(QDate(2026, 11, 28))), EncodeDate(2026, 11, 28));
    EXPECT_EQ(VariantAFecha(QVariant(QDateTime(QDate(2026, 11, 28), QTime(6, 0)))), EncodeDate(2026, 11, 28) + 0.25);
    EXPECT_EQ(VariantAFecha(QVariant(QTime(18, 0))), 0.75);
    EXPECT_EQ(VariantAHora(QVariant(QDateTime(QDate(2026, 11, 28), QTime(6, 0)))), 0.25);
    EXPECT_EQ(VariantAHora(nulo), 0.0);
    EXPECT_EQ(VariantALetra(QVariant(QStringLiteral("Dólar")), 'P'), 'D');
    EXPECT_EQ(VariantALetra(nuloTexto, ' '), ' ');
    EXPECT_EQ(VariantAQDate(QVariant(QDateTime(QDate(2026, 1, 2), QTime(23, 59)))), QDate(2026, 1, 2));
    EXPECT_FALSE(VariantAQDate(nulo).isValid());
}

TEST(ColumnMap, DifferencesWithTheTablesColumns)
{
    const QStringList tabla{
        QStringLiteral("Id_Prueba"),    QStringLiteral("Id_Entidad"), QStringLiteral("TipoComp"),
        QStringLiteral("Id_Provincia"), QStringLiteral("Codigo"),     QStringLiteral("CodigoEmisor"),
        QStringLiteral("Nota"),         QStringLiteral("Divisa"),     QStringLiteral("Importe"),
        QStringLiteral("Cotizacion"),   QStringLiteral("Fecha"),      QStringLiteral("Hora"),
        QStringLiteral("FechaAlta"),    QStringLiteral("FechaBaja"),  QStringLiteral("Activo"),
        QStringLiteral("Interes"),      QStringLiteral("Estado"),     QStringLiteral("LastUpdate")};
    EXPECT_EQ(DiferenciasConColumnas(Mapa(), tabla).join(QStringLiteral("; ")), QString());

    const struct {
        QStringList tabla;
        QString diferencias;
    } casos[] = {
        // A column added to the table that the map does not know.
        {tabla + QStringList{QStringLiteral("Id_Vendedor")}, QStringLiteral("sin mapa: Id_Vendedor")},
        // A mapped column the table lacks, and a column left out that it lacks.
        {QStringList(tabla).mid(0, 16), QStringLiteral("sin columna: Estado; sin columna: LastUpdate")},
        // Names are compared without regard to case.
        {QStringList(tabla).replaceInStrings(QStringLiteral("Id_"), QStringLiteral("ID_")), QString()},
    };
    for (const auto& c : casos)
        EXPECT_EQ(DiferenciasConColumnas(Mapa(), c.tabla).join(QStringLiteral("; ")), c.diferencias);
}

// A copied row names each column beside its value, so the two lists of the
// INSERT cannot drift apart; a name that is not a plain identifier never
// reaches the statement.
TEST(ColumnasCopiadas, EachColumnStandsBesideItsValue)
{
    EXPECT_EQ(InsertSelect(QStringLiteral("CompCalcOtrosTributos"),
                           QList<ColumnaCopiada>{{QStringLiteral("Id_Comp"), QStringLiteral("45")}} +
                               ColumnasCopiadas({QStringLiteral("Id_Tributo"), QStringLiteral("Importe")}),
                           {QStringLiteral("FROM TMP_CompOtrosTributos"), QStringLiteral("WHERE (Id_TmpComp = 7);")}),
              QStringLiteral("INSERT INTO CompCalcOtrosTributos(Id_Comp, Id_Tributo, Importe)\r"
                             "SELECT 45, Id_Tributo, Importe\rFROM TMP_CompOtrosTributos\rWHERE (Id_TmpComp = 7);"));
    EXPECT_EQ(InsertValores(QStringLiteral("Empresas_Categorias"),
                            {{QStringLiteral("Id_Entidad"), QStringLiteral("1")},
                             {QStringLiteral("Categoria"), QStringLiteral("'Sin Categoría'")}}),
              QStringLiteral("INSERT INTO Empresas_Categorias(Id_Entidad, Categoria)VALUES(1, 'Sin Categoría');"));

    const QStringList malos = {QStringLiteral("Id_Comp) SELECT 1; --"), QStringLiteral("a b"), QString()};
    for (const QString& malo : malos) {
        EXPECT_THROW(InsertValores(malo, {{QStringLiteral("Id"), QStringLiteral("1")}}), SqlTextoRechazado)
            << malo.toStdString();
        EXPECT_THROW(InsertSelect(QStringLiteral("T"), {{malo, QStringLiteral("1")}}, {}), SqlTextoRechazado)
            << malo.toStdString();
    }
}
