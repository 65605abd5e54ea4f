// The financing windows' work on the real server: the simulation's four
// lines for each method and application (whole days counted from the
// moment it starts, weekdays left out, whole calendar months), a new
// parameter set copying only the fields it carries, and the company's
// conditions row created once.
#include "core/data/Consulta.h"
#include "core/data/DataModule.h"
#include "core/data/FallasInyectadas.h"
#include "core/seam/DbError.h"
#include "core/text/Fechas.h"
#include "invoicing/FinanciacionVentanas.h"
#include "support/EmpresaDeLaSuite.h"
#include "support/QStringPrint.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>

using namespace trv;
using namespace trv::test;

namespace {

// Checks financing functions in two ways: by comparing the text and records they return with
// values worked out by hand, and by reading the stored rows back with SQL. The simulation gets
// plans built in memory, while the other two tests read and change rows in the company's schema.
// One schema serves the whole suite, but the data module and the active user are set up again for
// each test. Rows written by one test therefore stay for the next, so a test that needs a clean
// table must empty it itself.
inline constexpr char kEtiqueta[] = "finventanas";

class FinanciacionVentanas : public ::testing::Test {
protected:
    static void SetUpTestSuite() { schema = new QString(FreshCompany(QString::fromLatin1(kEtiqueta), true)); }
    static void TearDownTestSuite()
    {
        delete schema;
        schema = nullptr;
    }
    void SetUp() override
    {
        // The global active user outlives a test, so it is emptied before the new one is loaded;
        // emptying it last would wipe user 1.
        VaciarRUsuarios(UsuarioActivo);
        ConnectModule(*schema, 1, 1);
        SetUsuarioActivoById(1);
    }
    void TearDown() override
    {
        QuitarFallasInyectadas();
        LiberarDataModule();
    }
    // Owned by the suite: allocated once before the first test and deleted after the last, so no
    // test may free or replace it.
    static inline QString* schema = nullptr;
};

TDateTime Dia(int a, int m, int d) { return EncodeDate(a, m, d); }

TRFinanciacionParametros Plan(const QString& metodo, const QString& aplicacion, double porc, bool domingo = true)
{
    TRFinanciacionParametros p;
    // Must come before the assignments, since it resets the whole record. The capital of 1000 set
    // below makes 1 percent worth 10.00 per day or month.
    VaciarRFinanParams(p);
    p.Metodo = metodo;
    p.Aplicacion = aplicacion;
    p.PorcInteres = porc;
    p.Divisa = 'P';
    p.Importe = 1000;
    p.CalculaLunes = p.CalculaMartes = p.CalculaMiercoles = p.CalculaJueves = p.CalculaViernes = true;
    p.CalculaSabado = true;
    p.CalculaDomingo = domingo;
    return p;
}

// One line as the memo shows it, padded here by hand: the label to 25, the
// value on the right of 15.
QString Linea(const QString& etiqueta, const QString& valor)
{
    // The true argument also cuts text that is too long, so a line is always 25 + 3 + 15 = 43
    // characters.
    return etiqueta.leftJustified(25, QLatin1Char(' '), true) + QStringLiteral(" : ") +
           valor.rightJustified(15, QLatin1Char(' '), true);
}

} // namespace

TEST_F(FinanciacionVentanas, TheSimulationShowsItsFourLines)
{
    const TDateTime manana = Dia(2026, 12, 1);              // a Tuesday, at midnight
    // A TDateTime counts days, so 15:00 adds 0.625. From here to midnight on the 11th is 9.375
    // days, of which nine count.
    const TDateTime tarde = Dia(2026, 12, 1) + 15.0 / 24.0; // the same day at 15:00
    // The compound case tells cutting from rounding: on the fifth day 1 percent of 1040.60 is
    // 10.406, kept as 10.40. Cutting every day ends at 104.59, while rounding every day would give
    // 104.63. The percentage is rounded instead: 10.459 shows as 10.46.
    struct Caso {
        const char* nombre;
        TRFinanciacionParametros p;
        TDateTime desde;
        TDateTime hasta;
        const char* tasa;
        const char* intereses;
        const char* diferencia;
    } casos[] = {
        // Ten whole days of 10.00.
        {"sobre capital", Plan(kMetodoSobreCapital, kAplicacionDiaria, 1), manana, Dia(2026, 12, 11), "Diaria",
         "$ 100,00", "% 10,00"},
        // 10.00, 10.10 ... 10.93, each cut and added to the capital.
        {"acumulativo", Plan(kMetodoAcumulativo, kAplicacionDiaria, 1), manana, Dia(2026, 12, 11), "Diaria", "$ 104,59",
         "% 10,46"},
        // Chosen in the afternoon: nine whole days.
        {"afternoon", Plan(kMetodoSobreCapital, kAplicacionDiaria, 1), tarde, Dia(2026, 12, 11), "Diaria", "$ 90,00",
         "% 9,00"},
        // Sunday 6 December adds nothing.
        {"sunday off", Plan(kMetodoSobreCapital, kAplicacionDiaria, 1, false), manana, Dia(2026, 12, 11), "Diaria",
         "$ 90,00", "% 9,00"},
        // Twelve calendar months.
        {"monthly", Plan(kMetodoSobreCapital, kAplicacionMensual, 1), Dia(2026, 1, 15), Dia(2027, 1, 15), "Mensual",
         "$ 120,00", "% 12,00"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        const std::optional<QString> texto = SimularFinanciacion(c.p, c.desde, c.hasta);
        // An assertion rather than an expectation, because the text is dereferenced below. A
        // failure here ends the whole test, not just this case.
        ASSERT_TRUE(texto.has_value());
        const QString fecha = ToQDate(c.hasta).toString(QStringLiteral("dd/MM/yyyy"));
        // Comparing whole lists also fixes the number of lines: a lone carriage return separates
        // them, and one at the end would add a fifth, empty item.
        EXPECT_EQ(texto->split(QLatin1Char('\r')),
                  (QStringList{Linea(QStringLiteral("Importe a Financiar"), QStringLiteral("$ 1.000,00")),
                               Linea(QStringLiteral("Tasa de Interes ") + QString::fromLatin1(c.tasa),
                                     QStringLiteral("% 1,0000")),
                               Linea(QStringLiteral("Intereses al ") + fecha, QString::fromUtf8(c.intereses)),
                               Linea(QStringLiteral("Total Diferencia "), QString::fromUtf8(c.diferencia))}));
    }
    // A target before the start shows nothing.
    EXPECT_FALSE(SimularFinanciacion(Plan(kMetodoSobreCapital, kAplicacionDiaria, 1), manana, Dia(2026, 11, 30)));
}

TEST_F(FinanciacionVentanas, ANewSetCopiesTheListedFieldsAndNoOthers)
{
    TRFinanciacionParametros p;
    QString obs;
    ASSERT_TRUE(LeerParametrosFinanciacion(1, p, obs));
    EXPECT_EQ(obs, QStringLiteral("Acordado con el consejo de administración"));
    // Set before copying so the stored row can show that both cancellation fields are carried
    // over.
    p.Cancela = true;
    p.FechaCancela = Dia(2027, 3, 31);

    const TRFinanciacionParametros n = CopiaNuevosParametros(p);
    EXPECT_EQ(n.IdFinanciacionParam, 0);
    EXPECT_EQ(n.CotizacionDivisa, 0);
    EXPECT_FALSE(n.CalculaPorVenc);
    const qint32 id = InsertarParametrosFinanciacion(n, QStringLiteral("Nuevo plan"));
    // Row 1 is the set that was read, so a higher id shows that a new row was added.
    ASSERT_GT(id, 1);
    // CONCAT_WS skips nulls, so IFNULL keeps the two columns expected to be null visible in their
    // places. The rate that is 0 in the record is stored as null.
    EXPECT_EQ(
        Valor<QString>(
            QStringLiteral(
                "SELECT CONCAT_WS('|', Id_Empresa, Fecha, Cancela, FechaCancela, Metodo, Aplicacion, PorcInteres, "
                "Divisa, IFNULL(CotizacionDivisa, 'null'), CalculaPorVenc, DiaVencimiento, CalculaLunes, "
                "CalculaSabado, CalculaDomingo, Importe, Estado, IFNULL(Id_CompFinanciacion, 'null'), Observacion) "
                "FROM FinanciacionParam WHERE Id_FinanciacionParam = %1")
                .arg(id)),
        QStringLiteral("5|2026-11-02|1|2027-03-31|Acumulativo|Diaria|0.1|P|null|0|16|1|0|0|120000|20|null|"
                       "Nuevo plan"));
}

TEST_F(FinanciacionVentanas, TheConditionsRowIsCreatedOnceAndItsTypesStored)
{
    // Emptying the table forces the first call to create the row; the second must then find that
    // same row.
    Conexion().exec(QStringLiteral("DELETE FROM DatosFinanciacion"));
    const TRDatosFinanciacion r = AbrirOCrearDatosFinanciacion();
    EXPECT_GT(r.IdDatoFinanciacion, 0);
    EXPECT_EQ(r.IdEntidad, 1);
    EXPECT_EQ(AbrirOCrearDatosFinanciacion().IdDatoFinanciacion, r.IdDatoFinanciacion);
    EXPECT_EQ(Valor<qint64>(QStringLiteral("SELECT COUNT(*) FROM DatosFinanciacion")), 1);

    TRDatosFinanciacion t = r;
    t.CompsINAplicaInteres = QStringLiteral("1-2,40");
    GuardarCompsINAplicaInteres(t);
    EXPECT_EQ(Valor<QString>(QStringLiteral("SELECT CompsINAplicaInteres FROM DatosFinanciacion")),
              QStringLiteral("1-2,40"));
    const QString hint = HintComprobantesConIntereses(t.CompsINAplicaInteres);
    EXPECT_TRUE(hint.startsWith(QStringLiteral("Comprobante/s a los cuales se les aplica Intereses : \r")));
    // The range 1-2 counts as two types and 40 as one, which gives three separators.
    EXPECT_EQ(hint.count(QStringLiteral("; ")), 3) << hint.toStdString();
}
