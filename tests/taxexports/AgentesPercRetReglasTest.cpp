// The rules of the agents' concepts that need no database: the concept's
// name, the agent kind as number, the points-of-sale lists.
#include "core/seam/ErrorAlUsuario.h"
#include "taxexports/AgentesPercRet.h"

#include <gtest/gtest.h>

namespace trv {
namespace {

TEST(AgentesPercRetReglas, ConceptNameAndAgencyGroup)
{
    // Tax 2 sets group 2 and adds the province to the name; taxes 1, 3 and 4 set group 1 and leave
    // the province out, even when one is given. The first column of numbers after the province is
    // the group before the call, the last one the group expected after it.
    const struct {
        const char* tipo;
        quint16 tributo;
        const char* descripcion;
        const char* provincia;
        quint8 grupoAntes;
        const char* concepto;
        quint8 grupo;
    } casos[] = {
        {"Retención", 2, "Ingresos Brutos", "Buenos Aires", 0, "Ret.Ingresos Brutos de Buenos Aires", 2},
        {"Percepción", 2, "Ingresos Brutos", "Córdoba", 1, "Perc.Ingresos Brutos de Córdoba", 2},
        {"Percepción", 1, "Impuestos nacionales", "Buenos Aires", 0, "Perc.Impuestos nacionales", 1},
        {"Retención", 3, "Impuestos municipales", "", 2, "Ret.Impuestos municipales", 1},
        {"Retención", 4, "Impuestos internos", "", 0, "Ret.Impuestos internos", 1},
        // Another tax leaves the group as it was; no kind counts as a withholding.
        {"Percepción", 6, "Percepción de IVA", "Salta", 7, "Perc.Percepción de IVA", 7},
        {"", 12, "Retención de Ingresos Brutos", "", 0, "Ret.Retención de Ingresos Brutos", 0},
        // The name is cut to the column's 50 characters.
        {"Retención", 2, "Ingresos Brutos Convenio Multilateral", "Santiago del Estero", 0,
         "Ret.Ingresos Brutos Convenio Multilateral de Santi", 2},
    };
    for (const auto& c : casos) {
        // The group goes in and comes back through the same argument, so it needs a fresh variable
        // for each case.
        quint8 grupo = c.grupoAntes;
        EXPECT_EQ(ConceptoAgente(QString::fromUtf8(c.tipo), c.tributo, QString::fromUtf8(c.descripcion),
                                 QString::fromUtf8(c.provincia), grupo),
                  QString::fromUtf8(c.concepto))
            << c.concepto;
        EXPECT_EQ(grupo, c.grupo) << c.concepto;
    }
}

TEST(AgentesPercRetReglas, AgentKindAsTextAndNumber)
{
    EXPECT_EQ(NumeroTipoAgente(QStringLiteral("Percepción")), 1);
    EXPECT_EQ(NumeroTipoAgente(QStringLiteral("Retención")), 2);
    EXPECT_EQ(NumeroTipoAgente(QString()), 0);
    // The accent counts: the word without it is no known kind and gives 0, like an empty text.
    EXPECT_EQ(NumeroTipoAgente(QStringLiteral("Retencion")), 0);
    EXPECT_EQ(TextoTipoAgente(1), QStringLiteral("Percepción"));
    EXPECT_EQ(TextoTipoAgente(2), QStringLiteral("Retención"));
    EXPECT_EQ(TextoTipoAgente(3), QString());
}

TEST(AgentesPercRetReglas, PointsOfSaleAreAppendedRepeatsKept)
{
    QString ids;
    ids = AgregarIdPtoVta(ids, 3);
    EXPECT_EQ(ids, QStringLiteral("3"));
    ids = AgregarIdPtoVta(ids, 7);
    EXPECT_EQ(ids, QStringLiteral("3,7"));
    ids = AgregarIdPtoVta(ids, 3);
    EXPECT_EQ(ids, QStringLiteral("3,7,3"));

    // Empty pieces are skipped and "3-5" becomes 3, 4, 5. In "2, x ,0,5-3,4-4" the letter, the
    // zero and the backward range drop out, leaving 2 and 4. A range that ends above 65535, the
    // most a quint16 holds, gives nothing instead of being cut.
    const struct {
        const char* lista;
        QList<quint16> ids;
    } lecturas[] = {
        {"", {}},         {",3,7", {3, 7}}, {"3,7,3", {3, 7, 3}}, {"1,3-5", {1, 3, 4, 5}}, {"2, x ,0,5-3,4-4", {2, 4}},
        {"1-999999", {}},
    };
    for (const auto& l : lecturas)
        EXPECT_EQ(IdsPtosVta(QString::fromLatin1(l.lista)), l.ids) << l.lista;
}

TEST(AgentesPercRetReglas, PointsOfSaleListBeyondItsColumnIsRefused)
{
    QString ids;
    // The 6 is a comma and five digits. Sixteen ids take 16 x 5 digits and 15 commas, 95
    // characters; a seventeenth would make 101, so the loop stops there, while a comma and a
    // single digit still fit at 97.
    while (ids.size() + 6 <= kLargoIdsPtosVtsNOT)
        ids = AgregarIdPtoVta(ids, 12345);
    const QString antes = ids;
    EXPECT_EQ(ids.size(), 95);
    EXPECT_EQ(AgregarIdPtoVta(ids, 9).size(), 97);
    EXPECT_THROW(AgregarIdPtoVta(ids, 12345), ErrorAlUsuario);
    EXPECT_EQ(ids, antes);
}

} // namespace
} // namespace trv
