// Payment conditions on the real server, over the demo company's (cash,
// current account at 30 and 60 days, "A convenir" of type 5, and a deleted
// one): what the picker lists for a set of types, where it stands for an id,
// and the maintenance of a condition.
#include "core/data/Consulta.h"
#include "core/data/DataModule.h"
#include "core/data/UsuarioActivo.h"
#include "core/data/Usuarios.h"
#include "invoicing/CondicionesPago.h"
#include "invoicing/ModoPago.h"
#include "support/QStringPrint.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>

using namespace trv;
using namespace trv::test;

namespace {

class CondicionesPago : public ::testing::Test {
protected:
    static void SetUpTestSuite() { schema = new QString(FreshCompany(QStringLiteral("condpago"), true)); }
    static void TearDownTestSuite()
    {
        delete schema;
        schema = nullptr;
    }
    void SetUp() override
    {
        VaciarRUsuarios(UsuarioActivo);
        ConnectModule(*schema, 1, 1);
        SetUsuarioActivoById(1);
    }
    void TearDown() override { LiberarDataModule(); }
    static QList<quint16> Ids(const TSetOfByte& tipos)
    {
        QList<quint16> r;
        for (const TRCondicionPago& c : GetCondicionesPagoSeleccion(tipos))
            r.append(c.IdCondicionPago);
        return r;
    }
    static inline QString* schema = nullptr;
};

} // namespace

TEST_F(CondicionesPago, TheTypesOfTheSetAreListed)
{
    struct Caso {
        TSetOfByte tipos;
        const char* sql;
        QList<quint16> ids;
    } casos[] = {
        {TodosTCondPago(), "1,2,4,5", {1, 2, 3, 4}},
        // A customer without current account: type 2 is left out.
        {SetOfByte({1, 4, 5}), "1,4,5", {1, 4}},
        {SetOfByte({0, 1}), "1", {1}},
        {SetOfByte({0}), "", {}},
        {SetOfByte({3}), "3", {}},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(TiposCondPagoSQL(c.tipos), QString::fromLatin1(c.sql));
        EXPECT_EQ(Ids(c.tipos), c.ids) << c.sql;
    }
    // The row of an id, the first one for an id not listed.
    const QList<TRCondicionPago> l = GetCondicionesPagoSeleccion(SetOfByte({1, 4, 5}));
    EXPECT_EQ(FilaDeCondicionPago(l, 4), 1);
    EXPECT_EQ(FilaDeCondicionPago(l, 2), 0);
    EXPECT_EQ(FilaDeCondicionPago(l, 0), 0);
    EXPECT_EQ(FilaDeCondicionPago({}, 1), 0);
}

TEST_F(CondicionesPago, ACombinedConditionIsNeverOfferedToAVoucher)
{
    TRCondicionPago c;
    c.TipoCondicionPago = 0;
    c.Descripcion = QStringLiteral("combinado con recibo");
    c.DiasFVtoComprobante = 15;
    GrabarCondicionPago(c);
    ASSERT_GT(c.IdCondicionPago, 5);
    EXPECT_EQ(Valor<QString>(QStringLiteral("SELECT CONCAT(Descripcion, '|', TipoCondicionPago, '|', "
                                            "DiasFVtoComprobante, '|', Estado) FROM CondicionesPago "
                                            "WHERE Id_CondicionPago = %1")
                                 .arg(c.IdCondicionPago)),
              QStringLiteral("Combinado con recibo|0|15|20"));
    EXPECT_FALSE(Ids(TodosTCondPago()).contains(c.IdCondicionPago));

    c.TipoCondicionPago = 1;
    c.Descripcion = QStringLiteral("contado 15 días");
    GrabarCondicionPago(c);
    EXPECT_TRUE(Ids(TodosTCondPago()).contains(c.IdCondicionPago));
    EXPECT_EQ(GetCondicionesPagoSeleccion(SetOfByte({1})).last().Descripcion, QStringLiteral("Contado 15 días"));

    EliminarCondicionPago(c.IdCondicionPago);
    EXPECT_FALSE(Ids(TSetOfByte()).contains(c.IdCondicionPago));
    EXPECT_EQ(
        Valor<qint64>(
            QStringLiteral("SELECT Estado FROM CondicionesPago WHERE Id_CondicionPago = %1").arg(c.IdCondicionPago)),
        22);
}
