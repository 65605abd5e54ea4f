// The points of sale the number dialogs offer and the pickers list, and the
// next free number proposed on a point of sale, over the demo company.
#include "core/data/DataModule.h"
#include "core/data/Usuarios.h"
#include "core/seam/ErrorAlUsuario.h"
#include "support/QStringPrint.h"
#include "support/TestDb.h"
#include "PruebaComprobantes.h"
#include "vouchers/ComprobantesNroLegal.h"

#include <gtest/gtest.h>

using namespace trv;
using namespace trv::test;

namespace {

class NroLegalPuntosDeVenta : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_schema = FreshCompany(QStringLiteral("nrolegalptos"), true);
        AbrirComprobantes(s_schema, false);
    }
    static void TearDownTestSuite() { LiberarDataModule(); }
    void TearDown() override { SetUsuarioActivoById(1); }
    static QString s_schema;
};
QString NroLegalPuntosDeVenta::s_schema;

QList<int> Ids(const QList<TPuntoDeVentaItem>& l)
{
    QList<int> r;
    for (const TPuntoDeVentaItem& p : l)
        r << p.IdPtoVta;
    return r;
}

TEST_F(NroLegalPuntosDeVenta, PointsOfSaleOfTheActiveCompany)
{
    // The annulled 1 and the other company's 4 are left out.
    EXPECT_EQ(Ids(GetPuntosDeVentaEmpresaActiva()), (QList<int>{2, 3}));
    // Point of sale 3 is denied to user 2.
    SetUsuarioActivoById(2);
    EXPECT_EQ(Ids(GetPuntosDeVentaEmpresaActiva()), (QList<int>{2}));
}

TEST_F(NroLegalPuntosDeVenta, PickerListsByCompanyClassOrIds)
{
    struct Caso {
        const char* nombre;
        qint64 empresa;
        SetOfTipoComprobante clases;
        QList<int> esperado;
    };
    const Caso casos[] = {
        {"every class", 1, {}, {1, 2, 3}},
        {"electronic class", 1, {kClasePtoVtaElectronico}, {3}},
        {"fiscal class", 2, {kClasePtoVtaFiscal}, {4}},
        {"other company", 2, {}, {4}},
        {"company without points of sale", 9, {}, {}},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(Ids(GetPuntosDeVentasEmpresa(c.empresa, c.clases)), c.esperado) << c.nombre;
    const QList<TPuntoDeVentaItem> l = GetPuntosDeVentasEmpresa(1, {kClasePtoVtaElectronico});
    ASSERT_EQ(l.size(), 1);
    EXPECT_EQ(l[0].Metodo, QStringLiteral("Factura Electrónica Web Service"));

    EXPECT_EQ(Ids(GetPuntosDeVentasXIds(QStringLiteral("3,2"))), (QList<int>{2, 3}));
    EXPECT_EQ(Ids(GetPuntosDeVentasXIds(QString())), QList<int>{});
    // Anything but ids never reaches the statement.
    for (const char* malo : {"2);DELETE FROM PuntosDeVentas;(", "2,,3", "2 OR 1=1"})
        EXPECT_THROW(GetPuntosDeVentasXIds(QString::fromLatin1(malo)), ErrorAlUsuario) << malo;
}

TEST_F(NroLegalPuntosDeVenta, NextFreeNumberByIdOrByNumber)
{
    const TPuntoDeVentaItem p3{3, QStringLiteral("0003"), QString(), QString()};
    // Invoices A on point of sale 3 end at 00001536.
    EXPECT_EQ(ProxNroCompPtoVta(12, p3, false).toLongLong(), 1537);
    EXPECT_EQ(ProxNroCompPtoVta(12, p3, true).toLongLong(), 1537);
    // Type 0: nothing proposed, the number given stays.
    EXPECT_EQ(ProxNroCompPtoVta(0, p3, false), QString());
    EXPECT_EQ(PtoVtaInicialNroComp(2), 2);
}

} // namespace
