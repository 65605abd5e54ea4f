// The company search's list: the condition of each search edit, the class,
// zone and seller filters and the order, against the real database.
#include "core/data/DataModule.h"
#include "core/data/UsuarioActivo.h"
#include "core/text/ByteSets.h"
#include "core/text/SqlTexto.h"
#include "entities/Empresas.h"
#include "entities/EmpresasMuestra.h"
#include "support/QStringPrint.h"
#include "support/ScriptedSeam.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>

using namespace trv;
using namespace trv::test;

namespace {

const QStringList kSeeds{QStringLiteral("db/demo/010-empresa.sql"), QStringLiteral("db/demo/200-empresas.sql"),
                         QStringLiteral("db/demo/770-codificacion-zonas-categorias.sql"),
                         QStringLiteral("db/demo/840-empresas-zonas.sql")};

// Two customers whose names hold the characters a pattern treats as
// wildcards.
const char* kComodines = R"(
INSERT INTO Empresas (Id_Empresa, Id_Entidad, Id_Sucursal, Codigo, Nombre, CodigoProvincia, Provincia, Localidad,
  CodCondIVA, TipoDocumento, CUIT, Clase, Divisa, Estado) VALUES
  (30, 1, 1, 'D30', 'DESCUENTOS 100% S.A.', 4, 'Cordoba', 'Córdoba', 2, 80, '30-71234567-1', 'C', 'P', 20),
  (31, 1, 1, 'D31', 'PLAN_CANJE S.R.L.', 4, 'Cordoba', 'Córdoba', 2, 80, '30-71234568-0', 'C', 'P', 20);
)";

QList<qint32> Ids(const DataCursor& q)
{
    QList<qint32> ids;
    for (int r = 0; r < q.recordCount(); ++r)
        ids << q.record(r).value(QStringLiteral("Id_Empresa")).toInt();
    return ids;
}

} // namespace

class EmpresasMuestra : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        schema = FreshCompany(QStringLiteral("empmue"), false, kSeeds);
        AdminSql(schema, QString::fromUtf8(kComodines));
    }
    void SetUp() override
    {
        VaciarRUsuarios(UsuarioActivo);
        ConnectModule(schema, 1, 1);
    }
    void TearDown() override { LiberarDataModule(); }
    static QString schema;
    ScriptedSeam seam;
};
QString EmpresasMuestra::schema;

TEST_F(EmpresasMuestra, EachEditFiltersAndOrders)
{
    const SetOfClasesEmpresas todas;
    const struct {
        const char* caso;
        SetOfClasesEmpresas clases;
        qint64 zona;
        qint32 vendedor;
        TEditBusqueda edit;
        const char* texto;
        QList<qint32> ids;
    } casos[] = {
        // Name or fantasy name, by name; the deleted company 8 never shows,
        // companies of other businesses do for a user without restriction.
        {"name", todas, 0, 0, TEditBusqueda::Nombre, "s.r.l.", {13, 1, 23, 16, 11, 7, 31, 21}},
        {"fantasy name", todas, 0, 0, TEditBusqueda::Nombre, "Pinturería Laura", {3}},
        // "%" and "_" match only themselves.
        {"percent", todas, 0, 0, TEditBusqueda::Nombre, "%", {30}},
        {"underscore", todas, 0, 0, TEditBusqueda::Nombre, "n_c", {31}},
        {"underscore not a wildcard", todas, 0, 0, TEditBusqueda::Nombre, "TRANSPORTE_SIERRAS", {}},
        // Code, in code order: numeric codes by value.
        {"code", SetOfByte({'C'}), 0, 0, TEditBusqueda::Codigo, "1", {1, 23, 10, 11, 31}},
        // CUIT typed with hyphens finds it stored with and without them.
        {"cuit with hyphens", todas, 0, 0, TEditBusqueda::Cuit, "30-70845612-4", {1, 23}},
        {"cuit digits", todas, 0, 0, TEditBusqueda::Cuit, "30711234566", {2}},
        // Province by its text or by the name of its code.
        {"province text", todas, 0, 0, TEditBusqueda::Provincia, "santa fe", {14}},
        {"province by code", todas, 0, 0, TEditBusqueda::Provincia, "Autónoma", {11}},
        {"address", todas, 0, 0, TEditBusqueda::Direccion, "Roca 745", {2}},
        // Classes, zone (the deleted row of customer 3 does not count) and seller.
        {"class", SetOfByte({'P', 'B'}), 0, 0, TEditBusqueda::Nombre, "", {22, 13, 16, 12, 25, 14, 17, 26}},
        {"zone", todas, 1, 0, TEditBusqueda::Codigo, "", {1, 4}},
        {"seller", SetOfByte({'C'}), 0, 18, TEditBusqueda::Codigo, "", {4, 5, 6, 9, 11}},
        {"zone and seller", todas, 3, 18, TEditBusqueda::Codigo, "", {5}},
    };
    for (const auto& c : casos) {
        TMuestraEmpresas m(EmpOrdXCodigo, c.clases, false);
        m.IdZona = c.zona;
        m.IdVendedor = c.vendedor;
        EXPECT_EQ(m.Buscar(c.edit, QString::fromUtf8(c.texto)), c.ids.size()) << c.caso;
        EXPECT_EQ(Ids(m.MyQMuestraEmpresas), c.ids) << c.caso;
    }
    EXPECT_TRUE(seam.messages().isEmpty());
}

TEST_F(EmpresasMuestra, CodeAndNameSetTheOrderOthersKeepIt)
{
    TMuestraEmpresas m(EmpOrdXCodigo, SetOfByte({'C'}), false);
    // By locality in the order of the opening (code).
    m.Buscar(TEditBusqueda::Localidad, QStringLiteral("rio"));
    EXPECT_EQ(Ids(m.MyQMuestraEmpresas), (QList<qint32>{2, 5}));
    EXPECT_EQ(m.Orden(), EmpOrdXCodigo);
    m.Buscar(TEditBusqueda::Nombre, QStringLiteral("co"));
    EXPECT_EQ(m.Orden(), EmpOrdXNombre);
    // Now by name: COOPERATIVA before CORRALON.
    m.Buscar(TEditBusqueda::Localidad, QStringLiteral("rio"));
    EXPECT_EQ(Ids(m.MyQMuestraEmpresas), (QList<qint32>{5, 2}));
    EXPECT_EQ(m.Orden(), EmpOrdXNombre);
    m.Buscar(TEditBusqueda::Codigo, QStringLiteral("1"));
    EXPECT_EQ(m.Orden(), EmpOrdXCodigo);
}

TEST_F(EmpresasMuestra, EmptyClassSetIsEveryClassAndCaptionsCarryTheFilters)
{
    TMuestraEmpresas m(EmpOrdXNombre, SetOfClasesEmpresas{}, true);
    EXPECT_TRUE(m.SonTodasLasClases());
    EXPECT_FALSE(m.SqlBusqueda(TEditBusqueda::Nombre, QString()).contains(QStringLiteral("Clase IN")));
    const QString clase = GetNombreClaseEmpresa(SetOfByte({'*'}));
    EXPECT_EQ(m.TituloGrupo(), QStringLiteral("Clase de Empresa : ") + clase);
    EXPECT_EQ(m.TituloReporte(), QStringLiteral("Reporte de Empresas - Clase : ") + clase);
    m.IdZona = 1;
    m.IdVendedor = 18;
    m.Buscar(TEditBusqueda::Codigo, QString());
    const QString sufijos = QStringLiteral(" | Zona: (CEN) - Córdoba Centro | del Vendedor : 901-LUNA MARTIN EZEQUIEL");
    EXPECT_EQ(m.TituloGrupo(), QStringLiteral("Clase de Empresa : ") + clase + sufijos);
    EXPECT_EQ(m.TituloReporte(), QStringLiteral("Reporte de Empresas - Clase : ") + clase + sufijos);
    // A class change names the class set alone.
    m.SetClases(SetOfByte({'B'}));
    EXPECT_TRUE(m.EsSoloBancos());
    EXPECT_EQ(m.TituloGrupo(), QStringLiteral("Clase de Empresa : ") + GetNombreClaseEmpresa(SetOfByte({'B'})));
}

TEST(PatronContiene, EscapesTheWildcardsAndQuotes)
{
    EXPECT_EQ(PatronContieneSql(QStringLiteral("abc")), QStringLiteral("'%abc%' ESCAPE '!'"));
    EXPECT_EQ(PatronContieneSql(QStringLiteral("10%_x!")), QStringLiteral("'%10!%!_x!!%' ESCAPE '!'"));
    EXPECT_EQ(PatronContieneSql(QStringLiteral("O'Brien")), QStringLiteral("'%O´Brien%' ESCAPE '!'"));
    EXPECT_EQ(PatronContieneSql(QString()), QStringLiteral("'%%' ESCAPE '!'"));
}
