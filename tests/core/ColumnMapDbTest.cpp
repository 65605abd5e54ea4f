// Column maps on the real database. A record of sixty columns that has
// nothing but its map is inserted, read back and updated, and the comparison
// with its table catches a column the map lacks; the core's own maps agree
// with their tables; a user is read without the stored password.
#include "core/data/ColumnMap.h"
#include "core/data/Consulta.h"
#include "core/data/DataModule.h"
#include "core/data/DivisasColumnas.h"
#include "core/data/UsuarioActivo.h"
#include "core/data/Usuarios.h"
#include "core/data/UsuariosColumnas.h"
#include "core/seam/AppError.h"
#include "core/text/Fechas.h"
#include "support/ColumnasTabla.h"
#include "support/QStringPrint.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>

#include <QSqlQuery>

#include <bit>
#include <vector>

using namespace trv;
using namespace trv::test;

namespace {

// An employee's file: sixty columns of every kind.
struct TRLegajo {
    // A record not yet stored keeps 0 here. INSERT leaves the key column out, so the server
    // numbers the row, and the tests copy that number back before comparing or updating. An update
    // whose key is still 0 is refused with AppError.
    qint32 IdLegajo = 0;
    qint64 IdEntidad = 0;
    quint8 IdSucursal = 0;
    qint32 IdEmpresa = 0;
    // The template argument is the field's capacity, and a longer stored text is cut to it on
    // reading.
    FixedText<10> NroLegajo;
    FixedText<60> Apellido;
    FixedText<60> Nombres;
    FixedText<20> CUIL;
    quint8 TipoDocumento = 0;
    FixedText<20> NroDocumento;
    // Dates, times and date-times held as double count days, with the time as the fraction. 0
    // stands for no value: it is written NULL, and NULL reads back as 0.
    double FechaNacimiento = 0;
    char Sexo = 0;
    FixedText<20> EstadoCivil;
    quint16 IdNacionalidad = 0;
    FixedText<60> Direccion;
    FixedText<60> Localidad;
    quint8 CodigoProvincia = 0;
    FixedText<20> Provincia;
    FixedText<10> CodPostal;
    FixedText<20> Telefono;
    FixedText<20> Celular;
    // The table gives this column 120 characters against 80 here, and the comparison with the
    // table still reports nothing: it does not check widths. A stored address longer than 80 would
    // be cut on reading.
    FixedText<80> EMail;
    double FechaIngreso = 0;
    double FechaEgreso = 0;
    FixedText<20> Categoria;
    FixedText<30> Convenio;
    FixedText<40> Puesto;
    quint8 ModalidadContrato = 0;
    quint16 HorasSemanales = 0;
    double SueldoBasico = 0;
    double PorcAntiguedad = 0;
    double Presentismo = 0;
    double AdicionalTitulo = 0;
    FixedText<40> ObraSocial;
    FixedText<10> CodigoObraSocial;
    FixedText<40> NroAfiliado;
    FixedText<40> Sindicato;
    bool AfiliadoSindicato = false;
    FixedText<40> Banco;
    FixedText<22> CBU;
    FixedText<30> AliasCBU;
    char FormaPago = 0;
    FixedText<40> ART;
    double PorcJubilacion = 0;
    double PorcObraSocial = 0;
    double PorcLey19032 = 0;
    double PorcSindicato = 0;
    bool DeduceConyuge = false;
    quint8 CantHijos = 0;
    double GananciaNoImponible = 0;
    char Divisa = 0;
    double CotizacionDivisa = 0;
    double HoraEntrada = 0;
    double HoraSalida = 0;
    double FechaAltaAFIP = 0;
    // Nothing in the type limits this text, so the map sets the limit with maximo(120).
    QString Observaciones;
    FixedText<10> CodigoEmisor;
    qint32 IdUsuario = 0;
    // The one date held as QDate instead of a day count. Its empty value is an invalid QDate,
    // which is also stored as NULL.
    QDate FechaUltLiquidacion;
    quint8 Estado = 0;

    // Compares member by member, doubles included and without tolerance, so a round trip through
    // the table must return each amount and time exactly. A field added to the struct enters the
    // comparison by itself, and one the map forgets shows up as soon as a test gives it a value
    // other than its default.
    friend bool operator==(const TRLegajo&, const TRLegajo&) = default;
};

// Returns a new list at each call, so a test can take a column out of its copy and build a faulty
// map without touching the one MapaLegajo keeps.
std::vector<Columna<TRLegajo>> ColumnasLegajo()
{
    using L = TRLegajo;
    // By default zeros in whole numbers, empty texts, letters and dates are written NULL, while
    // amounts keep their 0. The entries that add a rule depart from this: CodigoProvincia stores 0
    // as 0, CodigoEmisor stores '' and not NULL, and FormaPago and Divisa read back as 'E' and 'P'
    // when the column is empty.
    return {
        Col("Id_Legajo", &L::IdLegajo).clave(),
        Col("Id_Entidad", &L::IdEntidad),
        Col("Id_Sucursal", &L::IdSucursal),
        Col("Id_Empresa", &L::IdEmpresa),
        Col("NroLegajo", &L::NroLegajo),
        Col("Apellido", &L::Apellido),
        Col("Nombres", &L::Nombres),
        Col("CUIL", &L::CUIL),
        Col("TipoDocumento", &L::TipoDocumento),
        Col("NroDocumento", &L::NroDocumento),
        ColFecha("FechaNacimiento", &L::FechaNacimiento),
        Col("Sexo", &L::Sexo),
        Col("EstadoCivil", &L::EstadoCivil),
        Col("Id_Nacionalidad", &L::IdNacionalidad),
        Col("Direccion", &L::Direccion),
        Col("Localidad", &L::Localidad),
        Col("CodigoProvincia", &L::CodigoProvincia).ceroComoCero(),
        Col("Provincia", &L::Provincia),
        Col("CodPostal", &L::CodPostal),
        Col("Telefono", &L::Telefono),
        Col("Celular", &L::Celular),
        Col("EMail", &L::EMail),
        ColFecha("FechaIngreso", &L::FechaIngreso),
        ColFecha("FechaEgreso", &L::FechaEgreso),
        Col("Categoria", &L::Categoria),
        Col("Convenio", &L::Convenio),
        Col("Puesto", &L::Puesto),
        Col("ModalidadContrato", &L::ModalidadContrato),
        Col("HorasSemanales", &L::HorasSemanales),
        Col("SueldoBasico", &L::SueldoBasico),
        Col("PorcAntiguedad", &L::PorcAntiguedad),
        Col("Presentismo", &L::Presentismo),
        Col("AdicionalTitulo", &L::AdicionalTitulo),
        Col("ObraSocial", &L::ObraSocial),
        Col("CodigoObraSocial", &L::CodigoObraSocial),
        Col("NroAfiliado", &L::NroAfiliado),
        Col("Sindicato", &L::Sindicato),
        Col("AfiliadoSindicato", &L::AfiliadoSindicato),
        Col("Banco", &L::Banco),
        Col("CBU", &L::CBU),
        Col("AliasCBU", &L::AliasCBU),
        Col("FormaPago", &L::FormaPago).siVacia('E'),
        Col("ART", &L::ART),
        Col("PorcJubilacion", &L::PorcJubilacion),
        Col("PorcObraSocial", &L::PorcObraSocial),
        Col("PorcLey19032", &L::PorcLey19032),
        Col("PorcSindicato", &L::PorcSindicato),
        Col("DeduceConyuge", &L::DeduceConyuge),
        Col("CantHijos", &L::CantHijos),
        Col("GananciaNoImponible", &L::GananciaNoImponible),
        Col("Divisa", &L::Divisa).siVacia('P'),
        Col("CotizacionDivisa", &L::CotizacionDivisa).decimales(4),
        ColHora("HoraEntrada", &L::HoraEntrada),
        ColHora("HoraSalida", &L::HoraSalida),
        ColFechaHora("FechaAltaAFIP", &L::FechaAltaAFIP),
        Col("Observaciones", &L::Observaciones).maximo(120),
        Col("CodigoEmisor", &L::CodigoEmisor).vacioComoVacio(),
        Col("Id_Usuario", &L::IdUsuario),
        Col("FechaUltLiquidacion", &L::FechaUltLiquidacion),
        Col("Estado", &L::Estado),
    };
}

const ColumnMap<TRLegajo>& MapaLegajo()
{
    // LastUpdate is named as left out on purpose, because the server fills it by itself. Without
    // this entry the comparison with the table would report it as "sin mapa: LastUpdate".
    static const ColumnMap<TRLegajo> m(QStringLiteral("LegajosPrueba"), ColumnasLegajo(),
                                       {QStringLiteral("LastUpdate")});
    return m;
}

// The column names must match those in ColumnasLegajo, or the comparison reports them.
// Observaciones is wider (200) than the 120 its map reads, so a text of 150 fits the column and
// the cut is the map's own. Estado is NOT NULL while a 0 in a whole number is written NULL, so the
// test records give it a nonzero value.
const char* const kTablaLegajos =
    "CREATE TABLE LegajosPrueba (\n"
    "  Id_Legajo INT NOT NULL AUTO_INCREMENT,\n"
    "  Id_Entidad BIGINT NULL,\n"
    "  Id_Sucursal TINYINT UNSIGNED NULL,\n"
    "  Id_Empresa INT NULL,\n"
    "  NroLegajo VARCHAR(10) NULL,\n"
    "  Apellido VARCHAR(60) NULL,\n"
    "  Nombres VARCHAR(60) NULL,\n"
    "  CUIL VARCHAR(20) NULL,\n"
    "  TipoDocumento TINYINT UNSIGNED NULL,\n"
    "  NroDocumento VARCHAR(20) NULL,\n"
    "  FechaNacimiento DATE NULL,\n"
    "  Sexo CHAR(1) NULL,\n"
    "  EstadoCivil VARCHAR(20) NULL,\n"
    "  Id_Nacionalidad SMALLINT UNSIGNED NULL,\n"
    "  Direccion VARCHAR(60) NULL,\n"
    "  Localidad VARCHAR(60) NULL,\n"
    "  CodigoProvincia TINYINT UNSIGNED NULL,\n"
    "  Provincia VARCHAR(20) NULL,\n"
    "  CodPostal VARCHAR(10) NULL,\n"
    "  Telefono VARCHAR(20) NULL,\n"
    "  Celular VARCHAR(20) NULL,\n"
    "  EMail VARCHAR(120) NULL,\n"
    "  FechaIngreso DATE NULL,\n"
    "  FechaEgreso DATE NULL,\n"
    "  Categoria VARCHAR(20) NULL,\n"
    "  Convenio VARCHAR(30) NULL,\n"
    "  Puesto VARCHAR(40) NULL,\n"
    "  ModalidadContrato TINYINT UNSIGNED NULL,\n"
    "  HorasSemanales SMALLINT UNSIGNED NULL,\n"
    "  SueldoBasico DOUBLE NULL,\n"
    "  PorcAntiguedad DOUBLE NULL,\n"
    "  Presentismo DOUBLE NULL,\n"
    "  AdicionalTitulo DOUBLE NULL,\n"
    "  ObraSocial VARCHAR(40) NULL,\n"
    "  CodigoObraSocial VARCHAR(10) NULL,\n"
    "  NroAfiliado VARCHAR(40) NULL,\n"
    "  Sindicato VARCHAR(40) NULL,\n"
    "  AfiliadoSindicato TINYINT(1) NOT NULL DEFAULT 0,\n"
    "  Banco VARCHAR(40) NULL,\n"
    "  CBU VARCHAR(22) NULL,\n"
    "  AliasCBU VARCHAR(30) NULL,\n"
    "  FormaPago CHAR(1) NULL,\n"
    "  ART VARCHAR(40) NULL,\n"
    "  PorcJubilacion DOUBLE NULL,\n"
    "  PorcObraSocial DOUBLE NULL,\n"
    "  PorcLey19032 DOUBLE NULL,\n"
    "  PorcSindicato DOUBLE NULL,\n"
    "  DeduceConyuge TINYINT(1) NOT NULL DEFAULT 0,\n"
    "  CantHijos TINYINT UNSIGNED NULL,\n"
    "  GananciaNoImponible DOUBLE NULL,\n"
    "  Divisa CHAR(1) NULL,\n"
    "  CotizacionDivisa DOUBLE NULL,\n"
    "  HoraEntrada TIME NULL,\n"
    "  HoraSalida TIME NULL,\n"
    "  FechaAltaAFIP DATETIME NULL,\n"
    "  Observaciones VARCHAR(200) NULL,\n"
    "  CodigoEmisor VARCHAR(10) NULL,\n"
    "  Id_Usuario INT NULL,\n"
    "  FechaUltLiquidacion DATE NULL,\n"
    "  Estado TINYINT UNSIGNED NOT NULL DEFAULT 20,\n"
    "  LastUpdate TIMESTAMP NOT NULL DEFAULT CURRENT_TIMESTAMP ON UPDATE CURRENT_TIMESTAMP,\n"
    "  PRIMARY KEY (Id_Legajo)\n"
    ") ENGINE=InnoDB\n";

// The time as a fraction of a day: 9:00 is 32400000 ms of 86400000, which gives 0.375. The result
// is compared with no tolerance against what the map reads from a TIME column.
TDateTime Hora(int h, int m) { return QTime(h, m).msecsSinceStartOfDay() / 86400000.0; }

// Each call gives an equal record without a key. FechaEgreso, DeduceConyuge and CodigoEmisor are
// not set, so even this full record covers a NULL date, a False and a text stored as ''.
TRLegajo Legajo()
{
    TRLegajo l;
    l.IdEntidad = 1;
    l.IdSucursal = 1;
    l.IdEmpresa = 31;
    l.NroLegajo = "0042";
    l.Apellido = "GIMENEZ";
    l.Nombres = "Ana Lucía";
    l.CUIL = "27-30123456-8";
    l.TipoDocumento = 96;
    l.NroDocumento = "30123456";
    l.FechaNacimiento = EncodeDate(1983, 5, 14);
    l.Sexo = 'F';
    l.EstadoCivil = "Casada";
    l.IdNacionalidad = 200;
    l.Direccion = "Bv. San Juan 1450 3°B";
    l.Localidad = "Córdoba";
    l.CodigoProvincia = 3;
    l.Provincia = "Córdoba";
    l.CodPostal = "X5000";
    l.Telefono = "0351-4223344";
    l.Celular = "351-6123456";
    l.EMail = "agimenez@ejemplo.com.ar";
    l.FechaIngreso = EncodeDate(2019, 3, 1);
    l.Categoria = "Administrativo B";
    l.Convenio = "CCT 130/75";
    l.Puesto = "Liquidación de haberes";
    l.ModalidadContrato = 1;
    l.HorasSemanales = 44;
    l.SueldoBasico = 1185430.55;
    l.PorcAntiguedad = 7;
    l.Presentismo = 98786.21;
    l.AdicionalTitulo = 35562.92;
    l.ObraSocial = "OSECAC";
    l.CodigoObraSocial = "126205";
    l.NroAfiliado = "126205/30123456/00";
    l.Sindicato = "Empleados de Comercio";
    l.AfiliadoSindicato = true;
    l.Banco = "Banco de la Nación Argentina";
    l.CBU = "0110599520000012345678";
    l.AliasCBU = "ANA.GIMENEZ.NACION";
    l.FormaPago = 'T';
    l.ART = "Provincia ART";
    l.PorcJubilacion = 11;
    l.PorcObraSocial = 3;
    l.PorcLey19032 = 3;
    l.PorcSindicato = 2;
    l.CantHijos = 2;
    l.GananciaNoImponible = 301769.88;
    l.Divisa = 'P';
    l.CotizacionDivisa = 1;
    l.HoraEntrada = Hora(9, 0);
    l.HoraSalida = Hora(17, 48);
    l.FechaAltaAFIP = ToTDateTime(QDateTime(QDate(2019, 2, 27), QTime(10, 15)));
    l.Observaciones = "Jornada completa, lunes a viernes; vacaciones pendientes: 14 días de 2025";
    l.IdUsuario = 2;
    l.FechaUltLiquidacion = QDate(2026, 11, 30);
    l.Estado = 20;
    return l;
}

// Reads through the map alone. When the row does not exist the result is a default record with
// IdLegajo 0, so a lost row shows up as a failed comparison, or as a failed check of the key, and
// not as an error here.
TRLegajo Leer(qint64 id)
{
    QSqlQuery q = DtMod->query(MapaLegajo().selectPorClave(id));
    TRLegajo l;
    if (q.next())
        MapaLegajo().leer(q.record(), l);
    return l;
}

qint64 Insertar(const TRLegajo& l)
{
    DtMod->exec(MapaLegajo().insert(l));
    // LAST_INSERT_ID belongs to the connection and changes with its next INSERT that generates a
    // key, so it is asked for through the same module right after the insert.
    return Valor<qint64>(QStringLiteral("SELECT LAST_INSERT_ID()"));
}

// The company database and the table are made once for the whole suite, while the connection is
// opened and closed around each test. Nothing here empties LegajosPrueba between tests, so each
// test finds its rows by the ids it got or by a NroLegajo of its own.
class ColumnMapDb : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // The database has to exist first, since the next statement creates the table inside it.
        // The name is kept for the tests that alter the table and for the connection each SetUp
        // opens.
        schema = FreshCompany(QStringLiteral("colmap"), true);
        AdminSql(schema, QString::fromUtf8(kTablaLegajos));
    }
    void SetUp() override { ConnectModule(schema, 1, 1); }
    void TearDown() override
    {
        // UsuarioActivo is a global record that outlives the test, so it is emptied here lest one
        // test's user reach the next.
        VaciarRUsuarios(UsuarioActivo);
        LiberarDataModule();
    }
    static QString schema;
};
QString ColumnMapDb::schema;

} // namespace

TEST_F(ColumnMapDb, ARecordOfSixtyColumnsReadsInsertsAndUpdatesFromItsMapAlone)
{
    // Pins the number of mapped columns to that of the struct's fields. A field added without its
    // column would be neither written nor read.
    ASSERT_EQ(MapaLegajo().entradas().size(), 60u);
    EXPECT_EQ(DiferenciasConTabla(MapaLegajo()), QString());

    const TRLegajo nuevo = Legajo();
    const qint64 id = Insertar(nuevo);
    ASSERT_GT(id, 0);
    // The key is the one field expected to differ after the round trip, as the server assigned it.
    TRLegajo esperado = nuevo;
    esperado.IdLegajo = qint32(id);
    EXPECT_EQ(Leer(id), esperado);

    // A second file, changed: emptied values come back by the reading rules,
    // the other row stays as it was.
    TRLegajo otro = Legajo();
    otro.NroLegajo = "0043";
    otro.CUIL = "20-28456789-8";
    const qint64 id2 = Insertar(otro);
    TRLegajo cambiado = Leer(id2);
    // Stops here if the row was not found: the record would then have key 0, and the update
    // further on would throw instead of showing the real cause.
    ASSERT_EQ(cambiado.IdLegajo, id2);
    cambiado.Apellido = "GIMENEZ DE PAZ";
    cambiado.FechaEgreso = EncodeDate(2026, 12, 15);
    cambiado.SueldoBasico = 1250000.1;
    cambiado.CodigoProvincia = 0;  // stored 0
    cambiado.Telefono = QString(); // stored NULL
    cambiado.Divisa = 0;           // stored NULL, read as 'P'
    cambiado.FormaPago = 0;        // stored NULL, read as 'E'
    cambiado.AfiliadoSindicato = false;
    cambiado.HoraSalida = 0;
    cambiado.FechaUltLiquidacion = QDate();
    cambiado.Observaciones = QString(150, QLatin1Char('x')); // read back cut to 120
    cambiado.Estado = 22;
    DtMod->exec(MapaLegajo().update(cambiado));
    // Starts from what was written and changes just the three fields that the reading rules alter.
    // The other emptied values, such as Telefono, HoraSalida and FechaUltLiquidacion, must come
    // back as empty as they went.
    TRLegajo leido = cambiado;
    leido.Divisa = 'P';
    leido.FormaPago = 'E';
    leido.Observaciones = QString(120, QLatin1Char('x'));
    EXPECT_EQ(Leer(id2), leido);
    // The first row still equals its own record, so the UPDATE reached one row and no more.
    EXPECT_EQ(Leer(id), esperado);

    // Looks at the table without the map, because reading through it gives the same field for NULL
    // as for 0 or ''. The amount is turned into text by the server, so the digits compared are
    // those it stored and no conversion in the driver takes part.
    QSqlQuery q = DtMod->query(QStringLiteral("SELECT CodigoProvincia, Telefono, CodigoEmisor, Divisa, "
                                              "CAST(SueldoBasico AS CHAR) FROM LegajosPrueba WHERE Id_Legajo = %1")
                                   .arg(id2));
    ASSERT_TRUE(q.next());
    EXPECT_FALSE(q.value(0).isNull());
    EXPECT_EQ(q.value(0).toInt(), 0);
    EXPECT_TRUE(q.value(1).isNull());
    EXPECT_FALSE(q.value(2).isNull()); // an empty emitter code is stored ''
    EXPECT_TRUE(q.value(3).isNull());
    EXPECT_EQ(q.value(4).toString(), QStringLiteral("1250000.1"));
}

TEST_F(ColumnMapDb, TheComparisonWithTheTableCatchesAColumnMissingFromTheMap)
{
    // The same map without its mobile-phone column.
    std::vector<Columna<TRLegajo>> sinCelular = ColumnasLegajo();
    // The names are compared with their exact case here, unlike in the map's own lookups.
    std::erase_if(sinCelular, [](const Columna<TRLegajo>& c) { return c.nombre == QLatin1String("Celular"); });
    const ColumnMap<TRLegajo> incompleto(QStringLiteral("LegajosPrueba"), std::move(sinCelular),
                                         {QStringLiteral("LastUpdate")});
    EXPECT_EQ(DiferenciasConTabla(incompleto), QStringLiteral("sin mapa: Celular"));

    // A column the table gains, and one the map names that the table lacks.
    AdminSql(schema, QStringLiteral("ALTER TABLE LegajosPrueba ADD COLUMN Id_Vendedor INT NULL"));
    // The result is kept and the table put back before anything is checked. The table is shared by
    // the suite, and a column left over or missing would upset the other tests.
    const QString conVendedor = DiferenciasConTabla(MapaLegajo());
    AdminSql(schema, QStringLiteral("ALTER TABLE LegajosPrueba DROP COLUMN Id_Vendedor"));
    EXPECT_EQ(conVendedor, QStringLiteral("sin mapa: Id_Vendedor"));
    // Dropping the column also loses its values in the rows already stored, and adding it again
    // leaves them NULL. The other tests are not affected because they compare rows they insert
    // themselves.
    AdminSql(schema, QStringLiteral("ALTER TABLE LegajosPrueba DROP COLUMN Celular"));
    const QString sinColumna = DiferenciasConTabla(MapaLegajo());
    AdminSql(schema, QStringLiteral("ALTER TABLE LegajosPrueba ADD COLUMN Celular VARCHAR(20) NULL AFTER Telefono"));
    EXPECT_EQ(sinColumna, QStringLiteral("sin columna: Celular"));
    // Confirms that both alterations were undone.
    EXPECT_EQ(DiferenciasConTabla(MapaLegajo()), QString());
}

TEST_F(ColumnMapDb, NamedColumnsAndSeveralRowsAreWrittenByTheMapAlone)
{
    // Two files in one statement, then a third with its names alone: the
    // columns left out keep the table's defaults (NULL).
    TRLegajo a = Legajo();
    a.NroLegajo = "0101";
    TRLegajo b = Legajo();
    b.NroLegajo = "0102";
    b.Apellido = "SOSA";
    DtMod->exec(MapaLegajo().insert(std::vector<TRLegajo>{a, b}));
    // After an INSERT of several rows this function gives the key of the first one, which is that
    // of record a.
    const qint64 primero = Valor<qint64>(QStringLiteral("SELECT LAST_INSERT_ID()"));
    a.IdLegajo = qint32(primero);
    // The second row is looked up by its number instead of assuming that its key follows the
    // first, so 0102 must stay unique in the suite.
    b.IdLegajo = qint32(Valor<qint64>(QStringLiteral("SELECT Id_Legajo FROM LegajosPrueba WHERE NroLegajo = '0102'")));
    EXPECT_EQ(Leer(a.IdLegajo), a);
    EXPECT_EQ(Leer(b.IdLegajo), b);
    // With no rows there is nothing to run and the text is empty, whereas an empty list of columns
    // further on throws.
    EXPECT_EQ(MapaLegajo().insert(std::vector<TRLegajo>{}), QString());

    TRLegajo c = Legajo();
    c.NroLegajo = "0103";
    // The second name is in lower case on purpose: columns are found without regard to case.
    DtMod->exec(MapaLegajo().insert(c, {QStringLiteral("NroLegajo"), QStringLiteral("apellido")}));
    const qint64 idC = Valor<qint64>(QStringLiteral("SELECT LAST_INSERT_ID()"));
    // CONCAT_WS skips NULL arguments, so without the IFNULL calls the missing values would vanish
    // from the text. With them the row must read 0103|GIMENEZ|-|-, which shows that the CUIL and
    // the salary in the record were not written.
    EXPECT_EQ(Valor<QString>(QStringLiteral("SELECT CONCAT_WS('|', NroLegajo, Apellido, IFNULL(CUIL, '-'), "
                                            "IFNULL(SueldoBasico, '-')) FROM LegajosPrueba WHERE Id_Legajo = %1")
                                 .arg(idC)),
              QStringLiteral("0103|") + c.Apellido.str() + QStringLiteral("|-|-"));
    EXPECT_THROW(MapaLegajo().insert(c, {}), AppError);
    // The key cannot be named, because the map does not write it in an INSERT.
    EXPECT_THROW(MapaLegajo().insert(c, {QStringLiteral("Id_Legajo")}), AppError);

    // Changing one column leaves the rest of the row as the table has it,
    // even where the record holds something else.
    TRLegajo cambio = b;
    cambio.Apellido = "SOSA DE PAZ";
    // Changed in the record but not named in the update, so the row has to keep 0102.
    cambio.NroLegajo = "9999";
    DtMod->exec(MapaLegajo().update(cambio, {QStringLiteral("Apellido")}));
    TRLegajo esperado = b;
    esperado.Apellido = "SOSA DE PAZ";
    EXPECT_EQ(Leer(b.IdLegajo), esperado);
    EXPECT_EQ(Leer(a.IdLegajo), a);
}

// A file's stored columns (all but its key), each as the server gives it
// and NULL apart, for comparing two rows.
QString Crudo(qint64 id)
{
    // The column names come from the map, so a column added to it enters the comparison too. The
    // key is taken out because the two rows compared never share it.
    QStringList cols = MapaLegajo().columnas();
    cols.removeAll(QStringLiteral("Id_Legajo"));
    QSqlQuery q = DtMod->query(QStringLiteral("SELECT %1 FROM LegajosPrueba WHERE Id_Legajo = %2")
                                   .arg(cols.join(QStringLiteral(", ")))
                                   .arg(id));
    if (!q.next())
        return QStringLiteral("(no row)");
    QStringList v;
    // A NULL value converts to an empty text just like a stored '', so it gets a mark of its own.
    // This is what lets the test tell a column emptied to NULL from one emptied to ''.
    for (int i = 0; i < cols.size(); ++i)
        v << cols[i] + QLatin1Char('=') + (q.value(i).isNull() ? QStringLiteral("NULL") : q.value(i).toString());
    return v.join(QLatin1Char('|'));
}

// Several files updated in one statement end exactly as when each is
// updated by its own: every kind of value, emptied values, an apostrophe,
// a long text and nine decimals; a key whose row is gone adds no row.
TEST_F(ColumnMapDb, SeveralRowsUpdatedInOneStatementEndAsEachUpdatedAlone)
{
    TRLegajo completo = Legajo();
    completo.Apellido = "D'ALESSANDRO";
    completo.Observaciones = QString(150, QLatin1Char('y'));
    completo.SueldoBasico = 1250000.123456789;
    completo.FechaEgreso = EncodeDate(2026, 12, 15);
    completo.HoraSalida = Hora(17, 45);
    completo.Estado = 22;
    // Its emptied values travel in the same statement as the full ones of the record before it.
    // The batch must therefore keep each column's rule row by row: IdEmpresa ends as NULL and
    // CodigoProvincia as 0, while the other rows keep 31 and 3.
    TRLegajo vaciado = Legajo();
    vaciado.Telefono = QString();
    vaciado.CodigoProvincia = 0;
    vaciado.IdEmpresa = 0;
    vaciado.Divisa = 0;
    vaciado.FechaNacimiento = 0;
    vaciado.FechaUltLiquidacion = QDate();
    vaciado.AfiliadoSindicato = !vaciado.AfiliadoSindicato;
    vaciado.SueldoBasico = 0;
    // A record with no change apart from its key, so the batch also holds a row that must end as
    // it began.
    const TRLegajo igual = Legajo();
    const std::vector<TRLegajo> cambios{completo, vaciado, igual};

    std::vector<TRLegajo> solos, juntos;
    // The loop works on a copy, since its key changes twice. Each change gets two new rows with
    // the same starting content, one to be updated alone and one in the batch, so any difference
    // at the end comes from the way of updating.
    for (TRLegajo c : cambios) {
        c.IdLegajo = qint32(Insertar(Legajo()));
        solos.push_back(c);
        c.IdLegajo = qint32(Insertar(Legajo()));
        juntos.push_back(c);
    }
    for (const TRLegajo& c : solos)
        DtMod->exec(MapaLegajo().update(c));
    // Counted after all the inserts and before the batch, so a row created by the batch for the
    // missing key would raise the number.
    const qint64 filas = Valor<qint64>(QStringLiteral("SELECT COUNT(*) FROM LegajosPrueba"));
    TRLegajo ido = Legajo();
    ido.IdLegajo = qint32(Valor<qint64>(QStringLiteral("SELECT MAX(Id_Legajo) + 1000 FROM LegajosPrueba")));
    // From here juntos has one record more than solos, 4 against 3, which is why the checks run
    // over the size of solos.
    juntos.push_back(ido);
    DtMod->exec(MapaLegajo().update(juntos));

    EXPECT_EQ(Valor<qint64>(QStringLiteral("SELECT COUNT(*) FROM LegajosPrueba")), filas);
    for (size_t i = 0; i < solos.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Crudo(juntos[i].IdLegajo), Crudo(solos[i].IdLegajo));
        TRLegajo leido = Leer(juntos[i].IdLegajo);
        // The two rows have keys of their own, so the key is made equal before the whole records
        // are compared.
        leido.IdLegajo = solos[i].IdLegajo;
        EXPECT_EQ(leido, Leer(solos[i].IdLegajo));
    }
    EXPECT_EQ(MapaLegajo().update(std::vector<TRLegajo>{}), QString());
    // Without a key it would reach every row: refused.
    EXPECT_THROW(MapaLegajo().update(std::vector<TRLegajo>{completo}), AppError);
}

TEST_F(ColumnMapDb, CoreMapsAgreeWithTheirTables)
{
    // Maps of different record types can share one list because the comparison needs just their
    // common base, which knows the table and its columns.
    const MapaColumnas* mapas[] = {&ColumnasDivisa(),         &ColumnasDivisaHistorico(), &ColumnasUsuario(),
                                   &ColumnasUsuarioPermiso(), &ColumnasUsuarioAList(),    &ColumnasUsuarioLog()};
    for (const MapaColumnas* m : mapas)
        EXPECT_EQ(DiferenciasConTabla(*m), QString()) << m->tabla().toStdString();
}

TEST_F(ColumnMapDb, AUserIsReadWithoutTheStoredPassword)
{
    EXPECT_FALSE(ColumnasUsuario().listaLectura().contains(QStringLiteral("PassW"), Qt::CaseInsensitive));
    EXPECT_FALSE(ColumnasUsuario().columnas().contains(QStringLiteral("PassW"), Qt::CaseInsensitive));
    // Even a row that carries the password leaves it out of the record.
    QSqlQuery q = DtMod->query(QStringLiteral("SELECT * FROM Usuarios WHERE PassW IS NOT NULL LIMIT 1"));
    ASSERT_TRUE(q.next());
    // Makes sure the row really brings a password. Otherwise the empty field checked below would
    // prove nothing about the map.
    ASSERT_FALSE(q.value(QStringLiteral("PassW")).toString().isEmpty());
    TRUsuario u;
    ColumnasUsuario().leer(q.record(), u);
    // A nonzero key shows that the record was filled, so the empty password is not due to a read
    // that did nothing.
    EXPECT_NE(u.IdUsuario, 0);
    EXPECT_TRUE(u.PassW.isEmpty());

    TRUsuario porId;
    // The same rule is checked along the path the program uses to load a user by id.
    ASSERT_TRUE(GetRUsuarios(u.IdUsuario, porId));
    EXPECT_EQ(porId.Usuario, u.Usuario);
    EXPECT_TRUE(porId.PassW.isEmpty());
}

namespace {

// One field of every kind a map reads, each fed by the same column.
struct TRCeldas {
    qint64 Entero = 0;
    quint16 Corto = 0;
    bool Marca = false;
    double Importe = 0;
    double Fecha = 0;
    char Letra = 0;
    QString Texto;
    FixedText<6> Fijo;
    QDate Dia;
};

const ColumnMap<TRCeldas>& MapaCeldas()
{
    using C = TRCeldas;
    // No column is marked as key, since this map is used for reading. The two limits make cuts
    // visible: T keeps 4 characters by its rule and X keeps 6 by its type.
    static const ColumnMap<TRCeldas> m(QStringLiteral("CeldasPrueba"),
                                       {Col("E", &C::Entero), Col("S", &C::Corto), Col("B", &C::Marca),
                                        Col("R", &C::Importe), ColFechaHora("F", &C::Fecha),
                                        Col("L", &C::Letra).siVacia('P'), Col("T", &C::Texto).maximo(4),
                                        Col("X", &C::Fijo), Col("D", &C::Dia)});
    return m;
}

// The fields as text, doubles by their bits: a -0 or a last digit apart
// counts.
QString Celdas(const TRCeldas& c)
{
    // Comparing with == would take 0.0 and -0.0 as equal. Their bits give "0" and
    // "8000000000000000", so the texts differ.
    const auto bits = [](double d) { return QString::number(std::bit_cast<quint64>(d), 16); };
    // A null text and an empty one both print as [], so the null one gets the word after the
    // brackets and the two ways of reading must agree on that as well.
    return QStringLiteral("E=%1 S=%2 B=%3 R=%4 F=%5 L=%6 T=[%7]%8 X=[%9] D=%10")
        .arg(c.Entero)
        .arg(c.Corto)
        .arg(c.Marca)
        .arg(bits(c.Importe), bits(c.Fecha))
        .arg(int(c.Letra))
        .arg(c.Texto, c.Texto.isNull() ? QStringLiteral("null") : QString(), c.Fijo.str(), c.Dia.toString(Qt::ISODate));
}

} // namespace

// Rows read from the server's bytes (leerFilas) and through the driver
// (leer on each row's record) give the same fields, for every server type a
// column can have and values at its edges.
TEST_F(ColumnMapDb, ColumnsReadFromTheirBytesGiveWhatTheDriverGives)
{
    // Each row has its purpose: 1 holds zeros and empty texts, 2 and 3 the ends of the ranges, 4
    // small values, outer spaces and zero dates, 5 nothing but NULL, and 6 tiny amounts and texts
    // that look like numbers. Id gives the order that lets separate queries be compared row by
    // row.
    AdminSql(schema, QStringLiteral(R"(
DROP TABLE IF EXISTS CeldasPrueba;
CREATE TABLE CeldasPrueba (
  Id INT NOT NULL PRIMARY KEY,
  Ti TINYINT NULL, Tu TINYINT UNSIGNED NULL, Si SMALLINT NULL, Me MEDIUMINT NULL, Ii INT NULL,
  Iu INT UNSIGNED NULL, Bi BIGINT NULL, Bu BIGINT UNSIGNED NULL, Zf INT(6) UNSIGNED ZEROFILL NULL,
  Ye YEAR NULL, Bt BIT(8) NULL,
  Fl FLOAT NULL, Db DOUBLE NULL, D2 DECIMAL(15,2) NULL, D9 DECIMAL(65,30) NULL,
  Ch CHAR(3) NULL, Vc VARCHAR(40) NULL, Tx TEXT NULL, Vb VARBINARY(20) NULL, En ENUM('P','D','E') NULL,
  Fe DATE NULL, Fh DATETIME NULL, Ho TIME NULL
) ENGINE=InnoDB;
INSERT INTO CeldasPrueba VALUES
 (1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2000, b'0', 0, 0, 0, 0, '', '', '', '', 'P', '2026-12-10', '2026-12-10 10:30:00', '10:30:00'),
 (2, -128, 255, -32768, -8388608, -2147483648, 4294967295, -9223372036854775808, 18446744073709551615, 42,
     2155, b'11111111', -1.5, -0.0, -1234567890123.45, -0.000000000000000000000000000001,
     'ñu', 'Corralón El Progreso', 'línea uno\nlínea dos', 'AB', 'D', '1000-01-01', '9999-12-31 23:59:59', '-838:59:59'),
 (3, 127, 1, 32767, 8388607, 2147483647, 1, 9223372036854775807, 7, 999999,
     1901, b'1', 3.4e38, 1.7976931348623157e308, 9999999999999.99, 12345678901234567890123456789012345.123456789012345678901234567891,
     '0', 'false', '0.1', '', 'E', '2024-02-29', '2024-02-29 00:00:00', '00:00:01'),
 (4, 1, 2, 3, 4, 5, 6, 7, 8, 9, 1999, b'10', 0.1, 0.1, 0.1, 0.1,
     'x', '  con espacios  ', '1e3', 'ñ', NULL, '0000-00-00', '0000-00-00 00:00:00', '838:59:59'),
 (5, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL,
     NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
 (6, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2001, b'1', 1e-7, 2.2250738585072014e-308, 0.01, 100.0000000001,
     'abc', '121.999999999999999999', '-0', 'xyz', 'P', '2026-01-31', '2026-01-31 08:05:09', '23:59:59');
)"));
    const QStringList columnas = {"Ti", "Tu", "Si", "Me", "Ii", "Iu", "Bi", "Bu", "Zf", "Ye", "Bt", "Fl",
                                  "Db", "D2", "D9", "Ch", "Vc", "Tx", "Vb", "En", "Fe", "Fh", "Ho"};
    // Counts the columns whose bytes are read directly, so the test cannot pass by sending
    // everything through the driver. Of the 23 columns, 5 are expected to go that way (Bu, Bt, Fe,
    // Fh and Ho), which leaves 18.
    int leidasDeBytes = 0;
    for (const QString& col : columnas) {
        // One column feeds the nine fields under nine names, so every server type meets every kind
        // of field, even pairs no real table would have, such as a text read as a date. Two of the
        // names are in lower case to check that the match ignores it.
        const QString sql =
            QStringLiteral("SELECT %1 AS E, %1 AS s, %1 AS B, %1 AS R, %1 AS F, %1 AS l, %1 AS T, %1 AS X, %1 AS D "
                           "FROM CeldasPrueba ORDER BY Id")
                .arg(col);
        QStringList porDriver;
        QSqlQuery q = DtMod->query(sql);
        while (q.next()) {
            TRCeldas c;
            MapaCeldas().leer(q.record(), c);
            porDriver << Celdas(c);
        }
        QStringList deBytes;
        // Each way of reading runs the query again, because reading the rows moves a query to its
        // end.
        QSqlQuery q2 = DtMod->query(sql);
        MapaCeldas().leerFilas(q2, [&deBytes](TRCeldas&& c) { deBytes << Celdas(c); });
        // Without this check two empty lists would compare equal and the column would pass
        // untested.
        ASSERT_EQ(porDriver.size(), 6) << col.toStdString();
        EXPECT_EQ(deBytes, porDriver) << col.toStdString();
        // Rows made in place after a record already in the list.
        std::vector<TRCeldas> enLugar(1);
        enLugar[0].Texto = QStringLiteral("previa");
        QSqlQuery q4 = DtMod->query(sql);
        MapaCeldas().leerFilasEn(q4, enLugar);
        // The six rows are added after the one already there, 1 + 6 = 7, and the first must keep
        // its text. The list is extended, not replaced.
        ASSERT_EQ(enLugar.size(), 7u) << col.toStdString();
        EXPECT_EQ(enLugar[0].Texto, QStringLiteral("previa"));
        QStringList enSitio;
        for (size_t i = 1; i < enLugar.size(); ++i)
            enSitio << Celdas(enLugar[i]);
        EXPECT_EQ(enSitio, porDriver) << col.toStdString();

        QSqlQuery q3 = DtMod->query(sql);
        // A fourth run of the query, just to ask how its rows are read. All nine values come from
        // the same column, so the class of the first one speaks for the rest.
        FilasCrudas filas(q3);
        ASSERT_TRUE(filas.siguiente());
        if (filas.crudo() && filas.clase(0) != FilasCrudas::Clase::Otra)
            ++leidasDeBytes;
    }
    // The bytes are really read: every number and text column but the
    // unsigned BIGINT and the BIT; not the dates and the time.
    EXPECT_EQ(leidasDeBytes, 18);

    // One row read into a record that already holds values: the row's, as
    // the driver reads it; past the last row the record is left alone.
    const QString unaFila =
        QStringLiteral("SELECT Bi AS E, Si AS S, Ti AS B, D9 AS R, Fh AS F, En AS L, Vc AS T, Ch AS X, Fe AS D "
                       "FROM CeldasPrueba WHERE Id = 2");
    QSqlQuery qd = DtMod->query(unaFila);
    ASSERT_TRUE(qd.next());
    TRCeldas porDriver;
    MapaCeldas().leer(qd.record(), porDriver);
    QSqlQuery qb = DtMod->query(unaFila);
    TRCeldas previo;
    previo.Texto = QStringLiteral("antes");
    previo.Entero = 99;
    // It advances the query by itself, so there is no call to next() before it: that would skip
    // the only row. The values 99 and "antes" must be gone afterwards.
    ASSERT_TRUE(MapaCeldas().leerSiguiente(qb, previo));
    EXPECT_EQ(Celdas(previo), Celdas(porDriver));
    // "Corralón El Progreso" cut to the 4 characters the map allows, so the cut applies on this
    // path too.
    EXPECT_EQ(previo.Texto, QStringLiteral("Corr"));
    const TRCeldas leido = previo;
    // The single row is used up, so the call returns false. The copy taken before it shows that
    // the record was not cleared on the way.
    EXPECT_FALSE(MapaCeldas().leerSiguiente(qb, previo));
    EXPECT_EQ(Celdas(previo), Celdas(leido));

    // A statement with bound values is read through the driver alone.
    QSqlQuery b = DtMod->queryBound(QStringLiteral("SELECT Vc AS T FROM CeldasPrueba WHERE Id = ?"), {2});
    FilasCrudas filas(b);
    // It moves to the row even when the bytes are not available, so the value can then be taken
    // from the query itself.
    ASSERT_TRUE(filas.siguiente());
    EXPECT_FALSE(filas.crudo() && filas.clase(0) != FilasCrudas::Clase::Otra);
    EXPECT_EQ(b.value(0).toString(), QStringLiteral("Corralón El Progreso"));
}
