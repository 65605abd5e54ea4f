// Financing and interest vouchers on the real server: the column maps, the
// steps of each method and application (dates, bases and interest of every
// row, the interest voucher with its current-account entry, application and
// parameter set), the input refused, a simulation, the run over the demo
// month's overdue financing voucher and its annulment, and a failure at each
// statement of a booking, or a workstation killed at its steps, leaving
// nothing in force.
#include "core/data/Consulta.h"
#include "core/data/DataModule.h"
#include "core/data/FallasInyectadas.h"
#include "core/data/UsuarioActivo.h"
#include "core/data/Usuarios.h"
#include "core/seam/DbError.h"
#include "core/seam/ErrorAlUsuario.h"
#include "core/text/Fechas.h"
#include "core/text/SqlTexto.h"
#include "invoicing/Financiacion.h"
#include "support/ColumnasTabla.h"
#include "support/Puestos.h"
#include "support/QStringPrint.h"
#include "support/ScriptedSeam.h"
#include "support/TestDb.h"
#include "treasury/AnulacionCuentasCaja.h"
#include "vouchers/Comprobantes.h"
#include "vouchers/ComprobantesAnulacion.h"
#include "vouchers/ComprobantesConsultas.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QSqlQuery>

#include <memory>

using namespace trv;
using namespace trv::test;

namespace {

// The demo month's financing voucher of the cooperative (customer 5) and
// its parameter set.
constexpr qint32 kFinanciacionDemo = 71;
constexpr qint32 kParametrosDemo = 1;

qint64 Cuenta(const QString& sql) { return Valor<qint64>(sql); }

TDateTime Dia(int a, int m, int d) { return EncodeDate(a, m, d); }

// A parameter set of the cooperative, every weekday enabled unless said.
TRFinanciacionParametros Parametros(const QString& metodo, const QString& aplicacion, double porc,
                                    bool finDeSemana = true)
{
    TRFinanciacionParametros p;
    p.IdEmpresa = 5;
    p.Fecha = Dia(2026, 11, 2);
    p.Metodo = metodo;
    p.Aplicacion = aplicacion;
    p.PorcInteres = porc;
    p.Divisa = 'P';
    p.CotizacionDivisa = 1;
    p.CalculaLunes = p.CalculaMartes = p.CalculaMiercoles = p.CalculaJueves = p.CalculaViernes = true;
    p.CalculaSabado = p.CalculaDomingo = finDeSemana;
    p.Estado = 20;
    return p;
}

class Financiacion : public ::testing::Test {
protected:
    void SetUp() override
    {
        schema = FreshCompany(QStringLiteral("financiacion"), true);
        VaciarRUsuarios(UsuarioActivo);
        ConnectModule(schema, 1, 1);
        SetUsuarioActivoById(1);
        DefinirComprobantesAUtilizar(0);
    }
    void TearDown() override
    {
        QuitarFallasInyectadas();
        SetAnulacionOtrosSubsistemas({});
        LiberarDataModule();
    }

    // The parameter set stored, with its new id.
    TRFinanciacionParametros Guardar(TRFinanciacionParametros p)
    {
        Conexion().exec(ColumnasFinanciacionParam().insert(p));
        p.IdFinanciacionParam =
            qint32(Cuenta(QStringLiteral("SELECT MAX(Id_FinanciacionParam) FROM FinanciacionParam")));
        return p;
    }

    // A copy of the demo financing voucher with the balance given, due on
    // `vence`, governed by parameter set `idParam`.
    qint32 NuevaFinanciacion(double saldo, TDateTime vence, qint32 idParam)
    {
        const qint32 id = qint32(Cuenta(QStringLiteral("SELECT MAX(Id_Comprobante) + 1 FROM Comprobantes")));
        AdminSql(schema,
                 QStringLiteral("INSERT INTO Comprobantes (Id_Comprobante, Id_Entidad, Id_Sucursal, Id_PtoVta, "
                                "TipoComprobante, NroPtoVta, NroComprobante, Fecha, Vence, Id_Empresa, CodigoEmpresa, "
                                "NombreEmpresa, CodCondIva, SubTotal, IVA, Total, Saldo, Divisa, CotizacionDivisa, "
                                "Concepto, Id_Usuario, Estado) "
                                "SELECT %1, Id_Entidad, Id_Sucursal, Id_PtoVta, TipoComprobante, NroPtoVta, '%1', "
                                "Fecha, %2, Id_Empresa, CodigoEmpresa, NombreEmpresa, CodCondIva, %3, 0, %3, %3, "
                                "Divisa, CotizacionDivisa, 'Plan %1', Id_Usuario, 2 FROM Comprobantes "
                                "WHERE Id_Comprobante = %4; "
                                "INSERT INTO FinanciacionParamComprobantes (Id_Comp, Id_FinanciacionParam) "
                                "VALUES (%1, %5);")
                     .arg(id)
                     .arg(FechaMySqlSTR(vence))
                     .arg(saldo, 0, 'f', 2)
                     .arg(kFinanciacionDemo)
                     .arg(idParam));
        return id;
    }

    // The interest voucher raised on the voucher (its application row); 0
    // when none.
    qint32 InteresDe(qint32 idComp)
    {
        return qint32(Cuenta(QStringLiteral("SELECT MAX(Id_Comprobante) FROM ComprobantesAfectadosSaldos "
                                            "WHERE Tipo = 57 AND Id_ComprobanteAfectado = %1")
                                 .arg(idComp)));
    }

    // The interest rows of the voucher: "date base interest state" each.
    QStringList Filas(qint32 idOwner)
    {
        QStringList l;
        QSqlQuery q = Conexion().query(QStringLiteral("SELECT Fecha, ImpBase, Total, Estado FROM ComprobantesIntereses "
                                                      "WHERE Id_CompOwner = %1 ORDER BY Fecha")
                                           .arg(idOwner));
        while (q.next())
            l << QStringLiteral("%1 %2 %3 %4")
                     .arg(q.value(QStringLiteral("Fecha")).toDate().toString(QStringLiteral("yyyy-MM-dd")))
                     .arg(q.value(QStringLiteral("ImpBase")).toDouble(), 0, 'f', 2)
                     .arg(q.value(QStringLiteral("Total")).toDouble(), 0, 'f', 2)
                     .arg(q.value(QStringLiteral("Estado")).toInt());
        return l;
    }

    // What the booking on voucher idOwner has in force: the interest vouchers
    // not deleted, their current-account entries, applications, parameter
    // attachments and interest rows.
    qint64 EnVigor(qint32 idOwner)
    {
        const QString interes =
            QStringLiteral("(SELECT Id_Comprobante FROM ComprobantesAfectadosSaldos WHERE Tipo = 57 "
                           "AND Id_ComprobanteAfectado = %1)")
                .arg(idOwner);
        const QString nuevos =
            QStringLiteral("(SELECT Id_Comprobante FROM Comprobantes WHERE TipoComprobante = 57 AND Estado <> 22 "
                           "AND Concepto LIKE '%Plan %1')")
                .arg(idOwner);
        return Cuenta(QStringLiteral("SELECT COUNT(*) FROM Comprobantes WHERE Id_Comprobante IN %1").arg(nuevos)) +
               Cuenta(QStringLiteral("SELECT COUNT(*) FROM CCEmpre WHERE Estado = 20 AND Id_Comprobante IN "
                                     "(SELECT Id_Comprobante FROM Comprobantes WHERE TipoComprobante = 57 AND "
                                     "Concepto LIKE '%Plan %1')")
                          .arg(idOwner)) +
               Cuenta(QStringLiteral("SELECT COUNT(*) FROM ComprobantesAfectadosSaldos WHERE Id_Comprobante IN %1")
                          .arg(interes)) +
               Cuenta(QStringLiteral("SELECT COUNT(*) FROM FinanciacionParamComprobantes WHERE Id_Comp IN %1")
                          .arg(interes)) +
               Cuenta(
                   QStringLiteral("SELECT COUNT(*) FROM ComprobantesIntereses WHERE Id_CompOwner = %1").arg(idOwner));
    }

    QString schema;
};

} // namespace

TEST_F(Financiacion, TheMapsMatchTheirTables)
{
    const MapaColumnas* mapas[] = {&ColumnasFinanciacionParam(), &ColumnasComprobantesIntereses(),
                                   &ColumnasDatosFinanciacion(), &ColumnasFinanParamComprobantes()};
    for (const MapaColumnas* m : mapas) {
        SCOPED_TRACE(m->tabla().toStdString());
        EXPECT_EQ(DiferenciasConTabla(*m), QString());
    }
}

TEST_F(Financiacion, TheReadersGiveTheDemoRows)
{
    TRFinanciacionParametros p;
    ASSERT_TRUE(GetRFinanciacionParam(kParametrosDemo, p));
    EXPECT_EQ(p.IdEmpresa, 5);
    EXPECT_EQ(p.Metodo.str(), kMetodoAcumulativo);
    EXPECT_EQ(p.Aplicacion.str(), kAplicacionDiaria);
    EXPECT_DOUBLE_EQ(p.PorcInteres, 0.1);
    EXPECT_EQ(p.Divisa, 'P');
    EXPECT_TRUE(p.CalculaViernes);
    EXPECT_FALSE(p.CalculaSabado);
    EXPECT_EQ(p.DiaVencimiento, 16);
    EXPECT_EQ(p.Dia2doVencimiento, 0);
    EXPECT_FALSE(GetRFinanciacionParam(0, p));
    EXPECT_FALSE(GetRFinanciacionParam(999, p));
    VaciarRFinanParams(p);
    EXPECT_EQ(p.IdEmpresa, 0);
    EXPECT_TRUE(p.Metodo.isEmpty());

    // A set without currency reads the character 0; a deleted one is not
    // found.
    TRFinanciacionParametros sinDivisa = Parametros(kMetodoSobreCapital, kAplicacionMensual, 3);
    sinDivisa.Divisa = 0;
    sinDivisa = Guardar(sinDivisa);
    ASSERT_TRUE(GetRFinanciacionParam(sinDivisa.IdFinanciacionParam, p));
    EXPECT_EQ(p.Divisa, '\0');
    EXPECT_EQ(p.Metodo.str(), kMetodoSobreCapital);
    AdminSql(schema, QStringLiteral("UPDATE FinanciacionParam SET Estado = 22 WHERE Id_FinanciacionParam = %1")
                         .arg(sinDivisa.IdFinanciacionParam));
    EXPECT_FALSE(GetRFinanciacionParam(sinDivisa.IdFinanciacionParam, p));

    TRDatosFinanciacion d;
    ASSERT_TRUE(AbrirTablaDatosFinanciacion(d));
    EXPECT_EQ(d.IdEntidad, 1);
    EXPECT_EQ(d.Metodo.str(), kMetodoAcumulativo);
    EXPECT_EQ(d.CompsINAplicaInteres, QStringLiteral("40"));
    AdminSql(schema, QStringLiteral("UPDATE DatosFinanciacion SET Estado = 22"));
    EXPECT_FALSE(AbrirTablaDatosFinanciacion(d));

    // The newest attachment wins; a deleted one does not count.
    EXPECT_EQ(GetIdFinanciacionFromComprobante(kFinanciacionDemo), kParametrosDemo);
    ASSERT_TRUE(InsertFinanParamComprobantes(kFinanciacionDemo, sinDivisa.IdFinanciacionParam));
    EXPECT_EQ(GetIdFinanciacionFromComprobante(kFinanciacionDemo), sinDivisa.IdFinanciacionParam);
    AdminSql(schema,
             QStringLiteral("UPDATE FinanciacionParamComprobantes SET Estado = 22 WHERE Id_FinanciacionParam = %1")
                 .arg(sinDivisa.IdFinanciacionParam));
    EXPECT_EQ(GetIdFinanciacionFromComprobante(kFinanciacionDemo), kParametrosDemo);
    EXPECT_EQ(GetIdFinanciacionFromComprobante(1), 0);
    EXPECT_FALSE(InsertFinanParamComprobantes(0, 1));
    EXPECT_FALSE(InsertFinanParamComprobantes(1, 0));
}

// Each method and application booked on a financing voucher of its own: the
// rows (date, capital after the step, interest), the total and the interest
// voucher with its entry, application and parameter set.
TEST_F(Financiacion, EachMethodAndApplicationBooksItsSteps)
{
    struct Caso {
        const char* nombre;
        QString metodo;
        QString aplicacion;
        bool finDeSemana;
        TDateTime desde, hasta;
        double total;
        QStringList filas;
    };
    const Caso casos[] = {
        {"compuesto diario",
         kMetodoAcumulativo,
         kAplicacionDiaria,
         true,
         Dia(2026, 11, 16),
         Dia(2026, 11, 19),
         61.20,
         {"2026-11-17 1020.00 20.00 20", "2026-11-18 1040.40 20.40 20", "2026-11-19 1061.20 20.80 20"}},
        {"sobre el capital diario",
         kMetodoSobreCapital,
         kAplicacionDiaria,
         true,
         Dia(2026, 11, 16),
         Dia(2026, 11, 19),
         60.00,
         {"2026-11-17 1000.00 20.00 20", "2026-11-18 1000.00 20.00 20", "2026-11-19 1000.00 20.00 20"}},
        // Monday to Monday with the weekend off: Saturday 21 and Sunday 22
        // give nothing and write no row.
        {"una semana hábil",
         kMetodoSobreCapital,
         kAplicacionDiaria,
         false,
         Dia(2026, 11, 16),
         Dia(2026, 11, 23),
         100.00,
         {"2026-11-17 1000.00 20.00 20", "2026-11-18 1000.00 20.00 20", "2026-11-19 1000.00 20.00 20",
          "2026-11-20 1000.00 20.00 20", "2026-11-23 1000.00 20.00 20"}},
        // One calendar month each: 10 September, 10 October, 10 November.
        {"compuesto mensual",
         kMetodoAcumulativo,
         kAplicacionMensual,
         true,
         Dia(2026, 8, 10),
         Dia(2026, 11, 12),
         61.20,
         {"2026-09-10 1020.00 20.00 20", "2026-10-10 1040.40 20.40 20", "2026-11-10 1061.20 20.80 20"}},
        // From the last day of January: 28 February, 31 March, 30 April.
        {"mensual desde fin de mes",
         kMetodoSobreCapital,
         kAplicacionMensual,
         true,
         Dia(2026, 1, 31),
         Dia(2026, 4, 30),
         60.00,
         {"2026-02-28 1000.00 20.00 20", "2026-03-31 1000.00 20.00 20", "2026-04-30 1000.00 20.00 20"}},
        // A method the system does not know accrues nothing: the rows
        // stay, with interest 0.
        {"método desconocido",
         QStringLiteral("Otro"),
         kAplicacionDiaria,
         true,
         Dia(2026, 11, 16),
         Dia(2026, 11, 17),
         0.00,
         {"2026-11-17 1000.00 0.00 20"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        const TRFinanciacionParametros p = Guardar(Parametros(c.metodo, c.aplicacion, 2, c.finDeSemana));
        const qint32 id = NuevaFinanciacion(1000, c.desde, p.IdFinanciacionParam);
        double total = -1;
        ASSERT_TRUE(CalcularIntereses(p, id, c.desde, c.hasta, 1000, 2, false, total));
        EXPECT_DOUBLE_EQ(total, c.total);
        EXPECT_EQ(Filas(id), c.filas);

        const qint32 idInt = InteresDe(id);
        ASSERT_NE(idInt, 0);
        EXPECT_EQ(Valor<QString>(QStringLiteral("SELECT CONCAT_WS('|', TipoComprobante, Estado, Total, Saldo, "
                                                "SubTotal, Fecha, Id_Empresa) FROM Comprobantes "
                                                "WHERE Id_Comprobante = %1")
                                     .arg(idInt)),
                  QStringLiteral("57|2|%1|%1|1000|%2|5")
                      .arg(QString::number(c.total, 'g', 15), FechaMySqlSTR(c.desde).remove(QLatin1Char('\''))));
        EXPECT_EQ(Valor<QString>(QStringLiteral("SELECT CONCAT_WS('|', Estado, Total) FROM ComprobantesINX "
                                                "WHERE Id_Comp = %1")
                                     .arg(idInt)),
                  QStringLiteral("2|%1").arg(QString::number(c.total, 'g', 15)));
        const QString ultima = c.filas.last().left(10);
        EXPECT_EQ(
            Valor<QString>(QStringLiteral("SELECT Concepto FROM Comprobantes WHERE Id_Comprobante = %1").arg(idInt)),
            QStringLiteral("Intereses al %1-%2-%3 de Plan %4")
                .arg(ultima.mid(8, 2), ultima.mid(5, 2), ultima.left(4))
                .arg(id));
        EXPECT_EQ(Cuenta(QStringLiteral("SELECT COUNT(*) FROM CCEmpre WHERE Id_Comprobante = %1 AND Estado = 20 AND "
                                        "Importe = %2")
                             .arg(idInt)
                             .arg(c.total, 0, 'f', 2)),
                  1);
        EXPECT_EQ(Cuenta(QStringLiteral("SELECT COUNT(*) FROM ComprobantesAfectadosSaldos WHERE Id_Comprobante = %1 "
                                        "AND Id_ComprobanteAfectado = %2 AND ImporteAplicado = 0 AND Estado = 2")
                             .arg(idInt)
                             .arg(id)),
                  1);
        EXPECT_EQ(GetIdFinanciacionFromComprobante(idInt), p.IdFinanciacionParam);
        EXPECT_EQ(Cuenta(QStringLiteral(
                             "SELECT COUNT(*) FROM ComprobantesIntereses WHERE Id_CompOwner = %1 AND "
                             "Id_CompInteres = %2 AND TipoCompOwner = 40 AND Porc = 2 AND "
                             "Id_FinanciacionParam = %3 AND Id_Empresa = 5 AND Concepto LIKE 'Interes Plan %1 al %'")
                             .arg(id)
                             .arg(idInt)
                             .arg(p.IdFinanciacionParam)),
                  c.filas.size());
        // The financed voucher itself is not touched.
        EXPECT_EQ(Valor<QString>(QStringLiteral("SELECT CONCAT_WS('|', Estado, Saldo) FROM Comprobantes "
                                                "WHERE Id_Comprobante = %1")
                                     .arg(id)),
                  QStringLiteral("2|1000"));
    }
    EXPECT_TRUE(SinTablasBloqueadas(schema));
}

// Compound steps are cut to the decimals asked as exact decimals, and so is
// the total: 0.7 % of 1234.57 is 8.64199, cut to 8.64, never a binary
// 8.6419999....
TEST_F(Financiacion, CompoundStepsAreCutAsExactDecimals)
{
    struct Caso {
        const char* nombre;
        QString metodo;
        double importe;
        double porc;
        quint8 decimales;
        double total;
    };
    const Caso casos[] = {
        {"dos decimales", kMetodoAcumulativo, 1234.57, 0.7, 2, 8.64 + 8.70},
        {"sin decimales", kMetodoAcumulativo, 1234.57, 0.7, 0, 8 + 8},
        {"tres decimales", kMetodoAcumulativo, 0.1, 10, 3, 0.01 + 0.011},
        {"capital cortado al final", kMetodoSobreCapital, 1234.57, 0.7, 2, 17.28},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        const TRFinanciacionParametros p = Parametros(c.metodo, kAplicacionDiaria, c.porc);
        double total = -1;
        ASSERT_TRUE(CalcularIntereses(p, 0, Dia(2026, 11, 16), Dia(2026, 11, 18), c.importe, c.decimales, true, total));
        EXPECT_EQ(QString::number(total, 'f', 9), QString::number(c.total, 'f', 9));
    }
}

TEST_F(Financiacion, RefusedInputWritesNothingAndASimulationOnlyCounts)
{
    const TRFinanciacionParametros p = Guardar(Parametros(kMetodoAcumulativo, kAplicacionDiaria, 2));
    const qint32 id = NuevaFinanciacion(1000, Dia(2026, 11, 16), p.IdFinanciacionParam);
    const auto escrito = [&] {
        return Cuenta(QStringLiteral("SELECT COUNT(*) FROM Comprobantes WHERE TipoComprobante = 57")) +
               Cuenta(QStringLiteral("SELECT COUNT(*) FROM ComprobantesIntereses")) +
               Cuenta(QStringLiteral("SELECT COUNT(*) FROM CCEmpre")) +
               Cuenta(QStringLiteral("SELECT COUNT(*) FROM FinanciacionParamComprobantes"));
    };
    const qint64 antes = escrito();
    TRFinanciacionParametros sinId = p;
    sinId.IdFinanciacionParam = 0;
    struct Caso {
        const char* nombre;
        TRFinanciacionParametros param;
        qint32 id;
        TDateTime desde, hasta;
        double importe;
    };
    const Caso casos[] = {
        {"saldo cero", p, id, Dia(2026, 11, 16), Dia(2026, 11, 19), 0},
        {"inicio después del fin", p, id, Dia(2026, 11, 20), Dia(2026, 11, 19), 1000},
        {"sin comprobante", p, 0, Dia(2026, 11, 16), Dia(2026, 11, 19), 1000},
        {"sin parámetros", sinId, id, Dia(2026, 11, 16), Dia(2026, 11, 19), 1000},
        {"comprobante inexistente", p, 999999, Dia(2026, 11, 16), Dia(2026, 11, 19), 1000},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        double total = -1;
        EXPECT_FALSE(CalcularIntereses(c.param, c.id, c.desde, c.hasta, c.importe, 2, false, total));
        EXPECT_EQ(total, 0);
    }
    // A simulation: without a voucher, or with one, only the total.
    double total = 0;
    ASSERT_TRUE(CalcularIntereses(sinId, 0, Dia(2026, 11, 16), Dia(2026, 11, 19), 1000, 2, true, total));
    EXPECT_DOUBLE_EQ(total, 61.20);
    ASSERT_TRUE(CalcularIntereses(p, id, Dia(2026, 11, 16), Dia(2026, 11, 19), 1000, 2, true, total));
    EXPECT_DOUBLE_EQ(total, 61.20);
    // The same day: no step.
    ASSERT_TRUE(CalcularIntereses(p, 0, Dia(2026, 11, 16), Dia(2026, 11, 16), 1000, 2, true, total));
    EXPECT_EQ(total, 0);
    EXPECT_EQ(escrito(), antes);

    // An empty type set: false, total 0 and no notice.
    ScriptedSeam seam;
    total = -1;
    EXPECT_FALSE(GenerarIntereses(SetOfTipoComprobante{}, Dia(2026, 11, 30), 0, 2, false, total));
    EXPECT_EQ(total, 0);
    EXPECT_TRUE(seam.events().isEmpty());
    EXPECT_EQ(escrito(), antes);

    // The financing attachments stay when a voucher is annulled.
    EXPECT_TRUE(DeleteRegFinanciacionParams(kFinanciacionDemo, false, 3));
    EXPECT_TRUE(DeleteRegFinanciacionParams(kFinanciacionDemo, true, 22));
    EXPECT_EQ(GetIdFinanciacionFromComprobante(kFinanciacionDemo), kParametrosDemo);
    EXPECT_TRUE(DeleteRegComprobantesIntereses(0, false, 3));
    InyectarFalla(QStringLiteral("UPDATE"), QStringLiteral("ComprobantesIntereses"));
    EXPECT_FALSE(DeleteRegComprobantesIntereses(id, false, 3));
    InyectarFalla(QStringLiteral("DELETE"), QStringLiteral("ComprobantesIntereses"));
    EXPECT_FALSE(DeleteRegComprobantesIntereses(id, true, 0));
    QuitarFallasInyectadas();
    EXPECT_TRUE(DeleteRegComprobantesIntereses(id, false, 3));
}

// The demo month: the cooperative's plan, due 16 November and unpaid, accrues
// 0.1 % a day compound on the ten working days to 30 November.
TEST_F(Financiacion, TheDemoMonthBooksItsInterestVoucherAndItsAnnulmentMarksTheRows)
{
    const QStringList filas{"2026-11-17 120120.00 120.00 20", "2026-11-18 120240.12 120.12 20",
                            "2026-11-19 120360.36 120.24 20", "2026-11-20 120480.72 120.36 20",
                            "2026-11-23 120601.20 120.48 20", "2026-11-24 120721.80 120.60 20",
                            "2026-11-25 120842.52 120.72 20", "2026-11-26 120963.36 120.84 20",
                            "2026-11-27 121084.32 120.96 20", "2026-11-30 121205.40 121.08 20"};
    ScriptedSeam seam;
    double total = 0;
    // Simulated first: the total, nothing written.
    ASSERT_TRUE(GenerarIntereses(SetOfTipoComprobante{40}, Dia(2026, 11, 30), 0, 2, true, total));
    EXPECT_DOUBLE_EQ(total, 1205.40);
    EXPECT_EQ(InteresDe(kFinanciacionDemo), 0);
    EXPECT_TRUE(Filas(kFinanciacionDemo).isEmpty());
    // Not yet due on its due date.
    ASSERT_TRUE(GenerarIntereses(SetOfTipoComprobante{40}, Dia(2026, 11, 16), 0, 2, false, total));
    EXPECT_EQ(total, 0);
    EXPECT_EQ(InteresDe(kFinanciacionDemo), 0);

    seam.clear();
    ASSERT_TRUE(GenerarIntereses(SetOfTipoComprobante{40, 12}, Dia(2026, 11, 30), 0, 2, false, total));
    EXPECT_DOUBLE_EQ(total, 1205.40);
    ASSERT_FALSE(seam.events().isEmpty());
    EXPECT_EQ(seam.events().first().what, QStringLiteral("notice"));
    EXPECT_EQ(seam.events().first().caption, kCaptionCalculandoInteres);
    EXPECT_TRUE(seam.events().last().text.isEmpty()); // hidden at the end

    const qint32 idInt = InteresDe(kFinanciacionDemo);
    ASSERT_NE(idInt, 0);
    EXPECT_EQ(Valor<QString>(QStringLiteral("SELECT CONCAT_WS('|', TipoComprobante, Estado, Total, Saldo, Fecha, "
                                            "Id_Empresa, Concepto) FROM Comprobantes WHERE Id_Comprobante = %1")
                                 .arg(idInt)),
              QStringLiteral("57|2|1205.4|1205.4|2026-11-16|5|Intereses al 30-11-2026 de Plan de pagos ampliación "
                             "salón comunitario"));
    EXPECT_EQ(Cuenta(QStringLiteral("SELECT COUNT(*) FROM CCEmpre WHERE Id_Comprobante = %1 AND Estado = 20 AND "
                                    "Importe = 1205.40 AND Id_Empresa = 5")
                         .arg(idInt)),
              1);
    EXPECT_EQ(Cuenta(QStringLiteral("SELECT COUNT(*) FROM ComprobantesAfectadosSaldos WHERE Id_Comprobante = %1 AND "
                                    "Id_ComprobanteAfectado = %2 AND Tipo = 57 AND Estado = 2")
                         .arg(idInt)
                         .arg(kFinanciacionDemo)),
              1);
    EXPECT_EQ(Filas(kFinanciacionDemo), filas);
    EXPECT_EQ(GetIdFinanciacionFromComprobante(idInt), kParametrosDemo);

    // Annulling the interest voucher marks its rows, through the hook the
    // program installs at start; the financed voucher keeps its parameters.
    InstalarAnulacionCuentasCaja();
    InstalarAnulacionFinanciacion();
    ASSERT_TRUE(AnularEliminarComprobante(idInt, nullptr, false, 3).Hecho);
    QStringList anuladas;
    for (const QString& f : filas)
        anuladas << f.left(f.size() - 2) + QStringLiteral("3");
    EXPECT_EQ(Filas(kFinanciacionDemo), anuladas);
    EXPECT_EQ(
        Cuenta(QStringLiteral("SELECT COUNT(*) FROM CCEmpre WHERE Id_Comprobante = %1 AND Estado = 20").arg(idInt)), 0);
    EXPECT_EQ(GetIdFinanciacionFromComprobante(kFinanciacionDemo), kParametrosDemo);
    EXPECT_TRUE(DeleteRegComprobantesIntereses(idInt, true, 0));
    EXPECT_TRUE(Filas(kFinanciacionDemo).isEmpty());
    EXPECT_TRUE(SinTablasBloqueadas(schema));
}

// A booking that fails is told to the user by the voucher it was for; what
// failed leaves nothing in force.
TEST_F(Financiacion, ABookingThatFailsIsToldByItsVoucher)
{
    ScriptedSeam seam;
    double total = 0;
    InyectarFalla(QStringLiteral("INSERT"), QStringLiteral("Comprobantes"));
    QString dicho;
    try {
        GenerarIntereses(SetOfTipoComprobante{40}, Dia(2026, 11, 30), 0, 2, false, total);
    } catch (const ErrorAlUsuario& e) {
        dicho = e.text();
    }
    const bool fallo = !HayFallasPendientes();
    QuitarFallasInyectadas();
    ASSERT_TRUE(fallo);
    EXPECT_EQ(dicho, kInteresesNoGenerados + GetNombreYNroComprobante(kFinanciacionDemo) + QLatin1Char('.'));
    EXPECT_EQ(total, 0);
    EXPECT_EQ(InteresDe(kFinanciacionDemo), 0);
    EXPECT_TRUE(Filas(kFinanciacionDemo).isEmpty());
    EXPECT_TRUE(SinTablasBloqueadas(schema));
}

// A collection of the customer moves the start to the first day of the month
// after it.
TEST_F(Financiacion, AFinancingVoucherAccruesFromTheMonthAfterTheNewestCollection)
{
    AdminSql(schema, QStringLiteral("UPDATE Comprobantes SET Id_Empresa = 5 WHERE Id_Comprobante = 55"));
    AdminSql(schema, QStringLiteral("UPDATE Comprobantes SET Vence = '2026-10-10' WHERE Id_Comprobante = 71"));
    // The receipt of 30 November: from 1 December.
    double total = -1;
    ASSERT_TRUE(GenerarIntereses(SetOfTipoComprobante{40}, Dia(2026, 12, 4), 5, 2, true, total));
    // 1 December (Tuesday) to 4 December: 2, 3, 4 December.
    EXPECT_DOUBLE_EQ(total, 120.00 + 120.12 + 120.24);
    // For another company nothing is due.
    ASSERT_TRUE(GenerarIntereses(SetOfTipoComprobante{40}, Dia(2026, 12, 4), 4, 2, true, total));
    EXPECT_EQ(total, 0);
}

// Every statement of a booking failed in turn: false, and nothing of it in
// force; the financed voucher as it was; no table left locked.
TEST_F(Financiacion, AFailureAtAnyStatementLeavesNothingInForce)
{
    const TRFinanciacionParametros p = Guardar(Parametros(kMetodoAcumulativo, kAplicacionDiaria, 2));
    const auto correr = [&](qint32 id, double& total) {
        return CalcularIntereses(p, id, Dia(2026, 11, 16), Dia(2026, 11, 19), 1000, 2, false, total);
    };
    QList<TSentenciaVista> sentencias;
    {
        const qint32 id = NuevaFinanciacion(1000, Dia(2026, 11, 16), p.IdFinanciacionParam);
        RegistrarSentencias();
        double total = 0;
        ASSERT_TRUE(correr(id, total));
        sentencias = SentenciasRegistradas();
        QuitarFallasInyectadas();
        ASSERT_DOUBLE_EQ(total, 61.20);
        ASSERT_EQ(EnVigor(id), 1 + 1 + 1 + 1 + 3);
    }
    ASSERT_GT(sentencias.size(), 8);
    int fallidas = 0;
    for (int i = 0; i < sentencias.size(); ++i) {
        const TSentenciaVista& s = sentencias[i];
        int enesima = 1;
        for (int j = 0; j < i; ++j)
            if (sentencias[j] == s)
                ++enesima;
        SCOPED_TRACE(QStringLiteral("%1 %2 (%3)").arg(s.verbo, s.tabla).arg(enesima).toStdString());
        const qint32 id = NuevaFinanciacion(1000, Dia(2026, 11, 16), p.IdFinanciacionParam);
        InyectarFalla(s.verbo, s.tabla, enesima);
        double total = -1;
        const bool hecho = correr(id, total);
        const bool fallo = !HayFallasPendientes();
        QuitarFallasInyectadas();
        if (hecho) {
            // Only a statement after the work was kept may fail and leave it
            // whole (the release after the COMMIT).
            EXPECT_DOUBLE_EQ(total, 61.20);
            EXPECT_EQ(EnVigor(id), 7);
        } else {
            ++fallidas;
            EXPECT_TRUE(fallo);
            EXPECT_EQ(total, 0);
            EXPECT_EQ(EnVigor(id), 0);
        }
        EXPECT_EQ(Valor<QString>(QStringLiteral("SELECT CONCAT_WS('|', Estado, Saldo) FROM Comprobantes "
                                                "WHERE Id_Comprobante = %1")
                                     .arg(id)),
                  QStringLiteral("2|1000"));
        EXPECT_TRUE(SinTablasBloqueadas(schema));
    }
    EXPECT_GT(fallidas, 8);
}

// Another type keeps one interest voucher: the second calculation adds its
// steps to the one raised by the first.
TEST_F(Financiacion, AnotherTypeAddsToTheInterestVoucherAlreadyRaisedOnIt)
{
    constexpr qint32 kFactura = 7; // invoice A of the metallurgical company (10), unpaid
    TRFinanciacionParametros metalurgica = Parametros(kMetodoSobreCapital, kAplicacionDiaria, 1);
    metalurgica.IdEmpresa = 10;
    const TRFinanciacionParametros p = Guardar(metalurgica);
    ASSERT_TRUE(InsertFinanParamComprobantes(kFactura, p.IdFinanciacionParam));
    double total = 0;
    ASSERT_TRUE(CalcularIntereses(p, kFactura, Dia(2026, 12, 16), Dia(2026, 12, 18), 1000, 2, false, total));
    EXPECT_DOUBLE_EQ(total, 20.00);
    const qint32 idInt = InteresDe(kFactura);
    ASSERT_NE(idInt, 0);
    ASSERT_TRUE(CalcularIntereses(p, kFactura, Dia(2026, 12, 18), Dia(2026, 12, 19), 1000, 2, false, total));
    EXPECT_DOUBLE_EQ(total, 30.00);
    EXPECT_EQ(InteresDe(kFactura), idInt);
    EXPECT_EQ(
        Cuenta(QStringLiteral("SELECT COUNT(*) FROM ComprobantesAfectadosSaldos WHERE Id_ComprobanteAfectado = %1 "
                              "AND Tipo = 57")
                   .arg(kFactura)),
        1);
    EXPECT_EQ(Valor<QString>(QStringLiteral("SELECT CONCAT_WS('|', Estado, Total, Saldo) FROM Comprobantes "
                                            "WHERE Id_Comprobante = %1")
                                 .arg(idInt)),
              QStringLiteral("2|30|30"));
    EXPECT_EQ(
        Cuenta(QStringLiteral("SELECT COUNT(*) FROM CCEmpre WHERE Id_Comprobante = %1 AND Importe = 30").arg(idInt)),
        1);
    EXPECT_EQ(Filas(kFactura), (QStringList{"2026-12-17 1000.00 10.00 20", "2026-12-18 1000.00 10.00 20",
                                            "2026-12-19 1000.00 10.00 20"}));
}

// ---- A workstation killed while it books ------------------------------------

namespace {

const QString kPuestoFinanciacion = QStringLiteral("FinanciacionPuesto.Calcula");

// Where the workstation is held and killed: before the n-th row of a kind
// written into a table.
struct Muerte {
    const char* nombre;
    const char* tabla;
    const char* verbo;
    int enesima;
};

class FinanciacionMuerte : public Financiacion {
protected:
    void SetUp() override
    {
        schema =
            FreshCompany(QStringLiteral("finmuerte"), true, {QStringLiteral("db/testing/810-fallas-provocadas.sql")});
        VaciarRUsuarios(UsuarioActivo);
        ConnectModule(schema, 1, 1);
        SetUsuarioActivoById(1);
        DefinirComprobantesAUtilizar(0);
    }

    // Starts the workstation booking voucher `id`, waits until the server
    // holds it at `m`, and kills it with its session.
    void MatarEn(const Muerte& m, qint32 id, qint32 idParam)
    {
        OtraSesion otra(schema);
        const QList<qint64> propias{Cuenta(QStringLiteral("SELECT CONNECTION_ID()")),
                                    otra.Valor(QStringLiteral("SELECT CONNECTION_ID()")).toLongLong()};
        std::unique_ptr<QProcess> puesto = IniciarPuesto(
            kPuestoFinanciacion, schema, QStringLiteral("f"),
            {{QStringLiteral("TRV_FINANCIACION"), QStringLiteral("%1,%2").arg(id).arg(idParam)},
             {QStringLiteral("TRV_PAUSA"),
              QStringLiteral("%1,%2,%3").arg(QLatin1String(m.tabla), QLatin1String(m.verbo)).arg(m.enesima)}});
        const bool retenido = EsperarPuestoRetenido(*puesto, schema, propias);
        MatarPuesto(*puesto, schema, propias);
        ASSERT_TRUE(retenido) << "the workstation never reached the point: " << puesto->readAll().toStdString();
        ASSERT_TRUE(SesionesAjenas(schema, propias).isEmpty());
    }
};

// The workstation: books the voucher its parent names, held by the server
// where its parent says. Skipped when the suite runs it directly.
class FinanciacionPuesto : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (EsquemaDelPuesto().isEmpty())
            GTEST_SKIP() << "run by FinanciacionMuerte";
        VaciarRUsuarios(UsuarioActivo);
        ConnectModule(EsquemaDelPuesto(), 1, 1);
        SetUsuarioActivoById(1);
        DefinirComprobantesAUtilizar(0);
    }
    void TearDown() override
    {
        if (!EsquemaDelPuesto().isEmpty())
            LiberarDataModule();
    }
};

} // namespace

TEST_F(FinanciacionPuesto, Calcula)
{
    const QStringList pausa = qEnvironmentVariable("TRV_PAUSA").split(QLatin1Char(','));
    ASSERT_EQ(pausa.size(), 3);
    Conexion().exec(QStringLiteral("SET @PausaTabla = %1, @PausaOperacion = %2, @PausaTras = %3")
                        .arg(StrMySqlStr(pausa[0]), StrMySqlStr(pausa[1]))
                        .arg(pausa[2].toInt() - 1));
    const QStringList datos = qEnvironmentVariable("TRV_FINANCIACION").split(QLatin1Char(','));
    ASSERT_EQ(datos.size(), 2);
    TRFinanciacionParametros p;
    ASSERT_TRUE(GetRFinanciacionParam(datos[1].toInt(), p));
    double total = 0;
    CalcularIntereses(p, datos[0].toInt(), Dia(2026, 11, 16), Dia(2026, 11, 19), 1000, 2, false, total);
}

// Killed at the number, at the voucher's insert, and at the first and last
// writes of the transaction that puts it in force: nothing of the booking is
// in force, the financed voucher is as it was, and a booking run afterwards
// is whole.
TEST_F(FinanciacionMuerte, AKilledWorkstationLeavesNothingInForce)
{
    const Muerte muertes[] = {
        {"número", "NumeradoresComprobantes", "UPDATE", 1},
        {"comprobante", "Comprobantes", "INSERT", 1},
        {"índice", "ComprobantesINX", "INSERT", 1},
        {"cuenta corriente", "CCEmpre", "INSERT", 1},
        {"aplicación", "ComprobantesAfectadosSaldos", "INSERT", 1},
        {"reescritura", "Comprobantes", "UPDATE", 1},
        {"cuenta corriente reescrita", "CCEmpre", "UPDATE", 1},
    };
    const TRFinanciacionParametros p = Guardar(Parametros(kMetodoAcumulativo, kAplicacionDiaria, 2));
    for (const Muerte& m : muertes) {
        SCOPED_TRACE(m.nombre);
        const qint32 id = NuevaFinanciacion(1000, Dia(2026, 11, 16), p.IdFinanciacionParam);
        ASSERT_NO_FATAL_FAILURE(MatarEn(m, id, p.IdFinanciacionParam));
        EXPECT_EQ(EnVigor(id), 0);
        EXPECT_EQ(Valor<QString>(QStringLiteral("SELECT CONCAT_WS('|', Estado, Saldo) FROM Comprobantes "
                                                "WHERE Id_Comprobante = %1")
                                     .arg(id)),
                  QStringLiteral("2|1000"));
        EXPECT_TRUE(SinTablasBloqueadas(schema));
        double total = 0;
        ASSERT_TRUE(CalcularIntereses(p, id, Dia(2026, 11, 16), Dia(2026, 11, 19), 1000, 2, false, total));
        EXPECT_DOUBLE_EQ(total, 61.20);
        EXPECT_EQ(EnVigor(id), 7);
    }
}

// ---- Many workstations booking at once ---------------------------------------

// One workstation of ManyWorkstationsBookTheirInterestAtOnce: books the
// voucher its number names ("Plan <id>" among the run's).
TEST_F(FinanciacionPuesto, CalculaAlMismoTiempo)
{
    const QStringList ids = qEnvironmentVariable("TRV_FINANCIACION_IDS").split(QLatin1Char(','));
    const int puesto = PrefijoDelPuesto().toInt();
    ASSERT_TRUE(puesto >= 1 && puesto <= ids.size());
    TRFinanciacionParametros p;
    ASSERT_TRUE(GetRFinanciacionParam(qEnvironmentVariableIntValue("TRV_FINANCIACION_PARAM"), p));
    double total = 0;
    ASSERT_TRUE(
        CalcularIntereses(p, ids[puesto - 1].toInt(), Dia(2026, 11, 16), Dia(2026, 11, 19), 1000, 2, false, total));
    EXPECT_DOUBLE_EQ(total, 61.20);
}

// Sixteen workstations book the interest of sixteen plans of one customer
// at once: every booking completes, whole, each interest voucher with a
// number of its own and no number skipped.
TEST_F(Financiacion, ManyWorkstationsBookTheirInterestAtOnce)
{
    const int puestos = DelEntorno("TRV_FINANCIACION_PUESTOS", 16);
    const TRFinanciacionParametros p = Guardar(Parametros(kMetodoAcumulativo, kAplicacionDiaria, 2));
    QStringList ids;
    for (int i = 0; i < puestos; ++i)
        ids << QString::number(NuevaFinanciacion(1000, Dia(2026, 11, 16), p.IdFinanciacionParam));
    const qint64 desde = Cuenta(QStringLiteral("SELECT MAX(Id_Comprobante) FROM Comprobantes"));
    const QString nuevos =
        QStringLiteral("FROM Comprobantes WHERE TipoComprobante = 57 AND Id_Comprobante > %1").arg(desde);
    qputenv("TRV_FINANCIACION_IDS", ids.join(QLatin1Char(',')).toUtf8());
    qputenv("TRV_FINANCIACION_PARAM", QByteArray::number(p.IdFinanciacionParam));
    ASSERT_NO_FATAL_FAILURE(CorrerPuestos(QStringLiteral("FinanciacionPuesto.CalculaAlMismoTiempo"), schema,
                                          QStringLiteral("%1"), puestos, 300000));
    for (const QString& id : ids) {
        SCOPED_TRACE(id.toStdString());
        EXPECT_EQ(EnVigor(id.toInt()), 7);
    }
    EXPECT_EQ(Cuenta(QStringLiteral("SELECT COUNT(*) ") + nuevos), puestos);
    EXPECT_EQ(Cuenta(QStringLiteral("SELECT COUNT(*) ") + nuevos + QStringLiteral(" AND Estado = 2")), puestos);
    EXPECT_EQ(Cuenta(QStringLiteral("SELECT COUNT(DISTINCT NroComprobante) ") + nuevos), puestos);
    EXPECT_EQ(Cuenta(QStringLiteral("SELECT MAX(CAST(NroComprobante AS UNSIGNED)) - MIN(CAST(NroComprobante AS "
                                    "UNSIGNED)) + 1 ") +
                     nuevos),
              puestos);
    EXPECT_TRUE(SinTablasBloqueadas(schema));
}
