// Code series on the real server: the codes they give, the first code no
// company holds, moving the series on, and the company each one belongs to.
#include "core/data/Consulta.h"
#include "core/data/DataModule.h"
#include "entities/Codificacion.h"
#include "entities/EmpresasColumnas.h"
#include "support/ColumnasTabla.h"
#include "support/QStringPrint.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>

using namespace trv;
using namespace trv::test;

namespace {

const QStringList kSeeds{QStringLiteral("db/demo/010-empresa.sql"), QStringLiteral("db/demo/200-empresas.sql"),
                         QStringLiteral("db/demo/770-codificacion-zonas-categorias.sql")};

// Company 1's article series of the sets 10 to 15, one per way of building
// a code, and a holders' series whose only code is taken.
const char* kSeriesPrueba = R"(
INSERT INTO Codificacion (Id_Entidad, Id_Objeto, Objeto, Id_ConjuntoArt, Prefijo, CompletaCharRelleno,
  CharRelleno, LargoTotal, ProxNroCodigo, Estado) VALUES
  (1, 1, 'Artículos', 10, 'CL', 1, '0', 8, 42, 20),
  (1, 1, 'Artículos', 11, 'F@CS-', 1, '0', 10, 123, 20),
  (1, 1, 'Artículos', 12, 'F@CS-', 0, '0', 10, 123, 20),
  (1, 1, 'Artículos', 13, 'CL', 1, '0', 5, 1234, 20),
  (1, 1, 'Artículos', 14, 'ABCDE', 1, '0', 5, 5, 20),
  (1, 1, 'Artículos', 15, 'P', 0, '0', 5, 0, 20),
  (1, 16, 'Titulares', 0, 'TIT01', 1, '0', 5, 1, 20);
INSERT INTO Empresas (Id_Entidad, Id_Sucursal, Codigo, Nombre, Clase, CodCondIVA, TipoDocumento, CUIT, Estado)
VALUES (1, 1, 'TIT01', 'SUAREZ ANDREA NOEMI', 'K', 1, 96, '28456123', 20);
)";

class Codificaciones : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        schema = FreshCompany(QStringLiteral("codif"), false, kSeeds);
        AdminSql(schema, QString::fromUtf8(kSeriesPrueba));
    }
    void SetUp() override { ConnectModule(schema, 1, 1); }
    void TearDown() override { LiberarDataModule(); }
    static qint64 Proximo(qint64 idEnt, int objeto)
    {
        return Valor<qint64>(QStringLiteral("SELECT ProxNroCodigo FROM Codificacion WHERE Id_Entidad = %1 AND "
                                            "Id_Objeto = %2 AND Id_ConjuntoArt = 0 AND Estado <> 22")
                                 .arg(idEnt)
                                 .arg(objeto));
    }
    static QString Huella()
    {
        return Valor<QString>(QStringLiteral("SELECT GROUP_CONCAT(CONCAT_WS('|', Id_Codificacion, Id_Entidad, "
                                             "ProxNroCodigo, Estado) ORDER BY Id_Codificacion) FROM Codificacion"));
    }
    static QString schema;
};
QString Codificaciones::schema;

} // namespace

TEST_F(Codificaciones, TheMapAgreesWithTheTable) { EXPECT_EQ(DiferenciasConTabla(ColumnasCodificacion()), QString()); }

TEST_F(Codificaciones, FormatCodBuildsEachKindOfSeries)
{
    const struct {
        quint8 conjunto;
        qint32 numero;
        const char* codigo;
    } casos[] = {
        {10, 42, "CL000042"}, {11, 123, "F001-00123"}, {12, 123, "F001-123"}, {13, 1234, "CL123"},
        {14, 77, "ABCDE"},    {15, 7, "P7"},           {10, 0, ""},           {99, 5, ""}, // no such series
    };
    for (const auto& c : casos)
        EXPECT_EQ(FormatCod(ObjCodArticulos, c.conjunto, c.numero), QString::fromUtf8(c.codigo))
            << int(c.conjunto) << " " << c.numero;

    // The next code is built from the next number, 0 included.
    QString codigo;
    EXPECT_TRUE(GetNuevoCodigo(ObjCodArticulos, 10, codigo));
    EXPECT_EQ(codigo, QStringLiteral("CL000042"));
    EXPECT_TRUE(GetNuevoCodigo(ObjCodArticulos, 15, codigo));
    EXPECT_EQ(codigo, QStringLiteral("P0"));
    EXPECT_EQ(GetNextNro(ObjCodArticulos, 13), 1234);
}

TEST_F(Codificaciones, TheFirstFreeCodeSkipsTheCodesCompaniesHold)
{
    // Customers 10 and 11 exist; suppliers 500 to 505 too.
    const QString antes = Huella();
    QString codigo;
    EXPECT_TRUE(GetNuevoCodigoInexistente(ObjCodClientes, 0, codigo));
    EXPECT_EQ(codigo, QStringLiteral("12"));
    EXPECT_TRUE(GetNuevoCodigoInexistente(ObjCodProveedores, 0, codigo));
    EXPECT_EQ(codigo, QStringLiteral("506"));
    // The plain next code does not look.
    EXPECT_TRUE(GetNuevoCodigo(ObjCodClientes, 0, codigo));
    EXPECT_EQ(codigo, QStringLiteral("10"));
    EXPECT_EQ(Huella(), antes); // nothing moved

    // Moving on from a saved code skips the taken ones; customer 8 is deleted
    // and its code still taken, 9 to 11 are live.
    SetProxNroCodigo(ObjCodClientes, 0, 8);
    EXPECT_EQ(Proximo(1, ObjCodClientes), 12);
    SetProxNroCodigo(ObjCodClientes, 0, ExtractNroFromCodigo(QStringLiteral("10")) + 1);
    EXPECT_EQ(Proximo(1, ObjCodClientes), 12);
    IncProxNroCodigo(ObjCodClientes, 0);
    EXPECT_EQ(Proximo(1, ObjCodClientes), 13);
}

TEST_F(Codificaciones, EachCompanyUsesItsOwnSeriesOnly)
{
    // Company 2, branch 3: its customers series is VM0001 ...; it has no
    // sellers series, company 1 has one.
    const qint64 deLaPrimera = Proximo(1, ObjCodClientes);
    LiberarDataModule();
    ConnectModule(schema, 2, 3);
    const QString antes = Huella();
    QString codigo = QStringLiteral("previo");
    EXPECT_TRUE(GetNuevoCodigoInexistente(ObjCodClientes, 0, codigo));
    EXPECT_EQ(codigo, QStringLiteral("VM0001"));
    EXPECT_FALSE(GetNuevoCodigo(ObjCodVendedores, 0, codigo));
    EXPECT_EQ(codigo, QString());
    EXPECT_FALSE(GetNuevoCodigoInexistente(ObjCodVendedores, 0, codigo));
    EXPECT_EQ(GetNextNro(ObjCodVendedores, 0), 0);
    EXPECT_EQ(FormatCod(ObjCodVendedores, 0, 5), QString());
    IncProxNroCodigo(ObjCodVendedores, 0);
    SetProxNroCodigo(ObjCodVendedores, 0, 40);
    EXPECT_EQ(Huella(), antes);

    // Company 1's customer codes 1 and 2 do not count for company 2's series,
    // whose own customers hold 1, 2 and 100.
    IncProxNroCodigo(ObjCodClientes, 0);
    EXPECT_EQ(Proximo(2, ObjCodClientes), 2);
    EXPECT_EQ(Proximo(1, ObjCodClientes), deLaPrimera);
}

TEST_F(Codificaciones, ASeriesWithEveryCodeTakenGivesNothingWithinTheBound)
{
    // The holders' prefix fills the whole length: every number gives TIT01,
    // which a company holds.
    const QString antes = Huella();
    QElapsedTimer reloj;
    reloj.start();
    QString codigo = QStringLiteral("previo");
    EXPECT_FALSE(GetNuevoCodigoInexistente(ObjCodTitulares, 0, codigo));
    EXPECT_EQ(codigo, QString());
    SetProxNroCodigo(ObjCodTitulares, 0, 1);
    EXPECT_LT(reloj.elapsed(), 20000);
    EXPECT_EQ(Huella(), antes);
    EXPECT_EQ(Proximo(1, ObjCodTitulares), 1);
}

TEST_F(Codificaciones, ObjectZeroGivesNothingAndWritesNothing)
{
    const QString antes = Huella();
    QString codigo = QStringLiteral("previo");
    EXPECT_FALSE(GetNuevoCodigo(0, 0, codigo));
    EXPECT_EQ(codigo, QString());
    codigo = QStringLiteral("previo");
    EXPECT_FALSE(GetNuevoCodigoInexistente(0, 0, codigo));
    EXPECT_EQ(codigo, QString());
    EXPECT_EQ(GetNextNro(0, 0), 0);
    EXPECT_EQ(FormatCod(0, 0, 5), QString());
    IncProxNroCodigo(0, 0);
    SetProxNroCodigo(0, 0, 5);
    EXPECT_EQ(Huella(), antes);
}
