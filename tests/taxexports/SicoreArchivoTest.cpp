#include "core/data/DataCursor.h"
#include "core/data/DataModule.h"
#include "support/ReglasAgencia.h"
#include "support/TestDb.h"
#include "taxexports/ExportPeriodo.h"
#include "taxexports/Sicore.h"
#include "vouchers/Comprobantes.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QSet>

using namespace trv;
using namespace trv::test;

namespace {

QByteArray Golden(const QString& name)
{
    QFile f(SourcePath(QStringLiteral("tests/taxexports/golden/") + name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing ") + name.toUtf8() + ">";
}

struct Eleccion {
    TRegimenSicore regimen;
    TOperacionSicore operacion;
    TMetodoSicore metodo;
    const char* golden;
};

} // namespace

class SicoreArchivoTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        schema = FreshCompany(QStringLiteral("sicorearch"), true, {QStringLiteral("tests/taxexports/seeds/sicore-casos.sql")});
    }
    void SetUp() override
    {
        ConnectModule(schema);
        DefinirComprobantesAUtilizar(0);
    }
    void TearDown() override { LiberarDataModule(); }

    // The file's bytes as the screen writes them: the query of the choice,
    // its lines, CR LF after each.
    static QByteArray Archivo(const Eleccion& e, int anio, int mes, int* filas = nullptr)
    {
        const TPeriodo periodo = PeriodoDelMes(anio, mes);
        DataCursor q(SQLOriSicore + QLatin1Char('\n')
                     + CondicionesSQLSicore(e.regimen, e.operacion, e.metodo, periodo.Desde, periodo.Hasta)
                           .join(QLatin1Char('\n')));
        q.open(DtMod->MyConnection);
        if (filas)
            *filas = q.recordCount();
        const TArchivoSicore a = ArmarArchivoSicore(q, e.regimen, e.operacion);
        EXPECT_TRUE(a.Omitidas.isEmpty());
        return a.Texto.Vacio() ? QByteArray() : (a.Texto.Texto() + QStringLiteral("\r\n")).toLatin1();
    }

    static inline QString schema;
};

TEST_F(SicoreArchivoTest, LinesInPesosWithWholeNumbersAndTheRowsOwnRegime)
{
    // Perceptions: the dollar sale in pesos, the annulled sale left out;
    // the five-digit point of sale and the number typed with its point of
    // sale whole. Withholdings: every certificate its own number, each row
    // its own regime, the screen's where the row has none.
    const Eleccion casos[] = {
        {TRegimenSicore::IVA, TOperacionSicore::Percepciones, TMetodoSicore::Practicadas,
         "sicore-iva-percepciones-practicadas-2025-05.txt"},
        {TRegimenSicore::IVA, TOperacionSicore::Percepciones, TMetodoSicore::Sufridas,
         "sicore-iva-percepciones-sufridas-2025-05.txt"},
        {TRegimenSicore::IVA, TOperacionSicore::Retenciones, TMetodoSicore::Practicadas,
         "sicore-iva-retenciones-practicadas-2025-05.txt"},
        {TRegimenSicore::Ganancias, TOperacionSicore::Retenciones, TMetodoSicore::Practicadas,
         "sicore-ganancias-retenciones-practicadas-2025-05.txt"},
    };
    for (const Eleccion& c : casos) {
        SCOPED_TRACE(c.golden);
        EXPECT_EQ(Archivo(c, 2025, 5), Golden(QLatin1String(c.golden)));
        EXPECT_EQ(ReglasSicore(Golden(QLatin1String(c.golden)), 2025, 5), QStringList());
    }
    // The annulled sale's live row is not even listed.
    int filas = 0;
    Archivo(casos[0], 2025, 5, &filas);
    EXPECT_EQ(filas, 1);
}

TEST_F(SicoreArchivoTest, RegimeCodeOfTheRowOrOfTheScreen)
{
    const struct {
        const char* fila;
        const char* esperado;
    } casos[] = {{"831", "831"}, {"94", "094"}, {" 078 ", "078"}, {"", "000"}, {"1234", "000"}, {"RG2", "000"}};
    for (const auto& c : casos)
        EXPECT_EQ(CodigoRegimenSicore(QLatin1String(c.fila), QStringLiteral("000")), QLatin1String(c.esperado)) << c.fila;
}

TEST_F(SicoreArchivoTest, TheDemoOctoberPassesTheAgencysRules)
{
    const Eleccion todas[] = {
        {TRegimenSicore::IVA, TOperacionSicore::Percepciones, TMetodoSicore::Practicadas, ""},
        {TRegimenSicore::IVA, TOperacionSicore::Percepciones, TMetodoSicore::Sufridas, ""},
        {TRegimenSicore::IVA, TOperacionSicore::Retenciones, TMetodoSicore::Practicadas, ""},
        {TRegimenSicore::IVA, TOperacionSicore::Retenciones, TMetodoSicore::Sufridas, ""},
        {TRegimenSicore::Ganancias, TOperacionSicore::Retenciones, TMetodoSicore::Practicadas, ""},
        {TRegimenSicore::Ganancias, TOperacionSicore::Retenciones, TMetodoSicore::Sufridas, ""},
    };
    QList<QByteArray> archivos;
    for (const Eleccion& e : todas) {
        archivos << Archivo(e, 2026, 10);
        EXPECT_FALSE(archivos.last().isEmpty());
        EXPECT_EQ(ReglasSicore(archivos.last(), 2026, 10), QStringList());
    }
    const QList<QByteArray> percepciones = archivos[0].split('\n');
    // Sales 1001, 1006 (in dollars), 1008 and 1017; not the annulled 1016.
    EXPECT_EQ(percepciones.size() - 1, 4);
    for (const QByteArray& l : percepciones)
        EXPECT_FALSE(l.contains("00001505")) << l.constData();
    // The dollar sale's perception at 1448.75: 37.04 dollars.
    bool dolar = false;
    for (const QByteArray& l : percepciones)
        if (l.mid(17, 8) == "00001503") {
            dolar = true;
            EXPECT_EQ(l.mid(79, 14), QByteArray("      53661,70"));
        }
    EXPECT_TRUE(dolar);
    // The suffered perceptions of the supplier whose point of sale has five digits.
    EXPECT_TRUE(archivos[1].contains("0001200004567"));
    // Four certificates of the company, four numbers.
    QSet<QByteArray> certificados;
    for (const int i : {2, 4})
        for (const QByteArray& l : archivos[i].split('\n'))
            if (l.size() > 159)
                certificados.insert(l.mid(153, 6));
    EXPECT_EQ(certificados, (QSet<QByteArray>{"001461", "001462", "001463", "001464"}));
}
