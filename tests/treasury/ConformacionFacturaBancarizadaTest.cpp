// The invoice of a collection's banked part after the composition is saved:
// asked once, with the collection's id, only for a collection, only with
// the switch "EsQXR" on and only when the save succeeded; nothing happens
// while no invoice maker is installed.
#include "core/settings/IniFile.h"
#include "core/settings/IniSistema.h"
#include "support/TempProgramFolder.h"
#include "treasury/CobrosPagos.h"
#include "treasury/ConformacionCobrosPagos.h"

#include <gtest/gtest.h>

#include <QList>

using namespace trv;
using namespace trv::test;

namespace {

class ConformacionFacturaBancarizada : public ::testing::Test {
protected:
    void SetUp() override { InicIni(); }
    void TearDown() override
    {
        SetFacturarParteBancarizadaDeCobro({});
        IdCobroPago = 0;
        LiberarIni();
    }
    static void Switch(const char* valor)
    {
        IniFile(NombreINI()).WriteString(SeccionIniSistema(), QStringLiteral("EsQXR"), QLatin1String(valor));
    }
    TempProgramFolder programa;
};

TEST_F(ConformacionFacturaBancarizada, OnlyASavedCollectionWithTheSwitchOnIsInvoiced)
{
    struct Caso {
        TOperCobranza oper;
        const char* esQXR;
        bool grabado;
        bool facturado;
    };
    const Caso casos[] = {
        {TOperCobranza::TOCCobro, "SI", true, true},
        {TOperCobranza::TOCCobro, "NO", true, false},
        {TOperCobranza::TOCCobro, "", true, false},
        {TOperCobranza::TOCCobro, "SI", false, false},
        {TOperCobranza::TOCPago, "SI", true, false},
        {TOperCobranza::TOCDepBco, "SI", true, false},
        {TOperCobranza::TOCVtaChq, "SI", true, false},
    };
    int n = 0;
    for (const Caso& c : casos) {
        ++n;
        Switch(c.esQXR);
        QList<qint32> facturados;
        SetFacturarParteBancarizadaDeCobro([&](qint32 idCobro, qint32& idUlt) {
            facturados << idCobro;
            idUlt = 0;
        });
        TConformacionCobrosPagos conf;
        conf.TOper = c.oper;
        conf.Grabar = [&](TConformacionCobrosPagos&) {
            IdCobroPago = 7100 + n;
            return c.grabado;
        };
        EXPECT_EQ(conf.GrabarYFacturar(), c.grabado) << n;
        EXPECT_EQ(facturados, c.facturado ? QList<qint32>{7100 + n} : QList<qint32>{}) << n;
    }
}

TEST_F(ConformacionFacturaBancarizada, WithoutAnInvoiceMakerTheCollectionIsStillSaved)
{
    Switch("SI");
    TConformacionCobrosPagos conf;
    conf.TOper = TOperCobranza::TOCCobro;
    int grabados = 0;
    conf.Grabar = [&](TConformacionCobrosPagos&) { return ++grabados > 0; };
    EXPECT_TRUE(conf.GrabarYFacturar());
    EXPECT_EQ(grabados, 1);
    // No save interface: nothing saved, nothing invoiced.
    int facturas = 0;
    SetFacturarParteBancarizadaDeCobro([&](qint32, qint32&) { ++facturas; });
    conf.Grabar = {};
    EXPECT_FALSE(conf.GrabarYFacturar());
    EXPECT_EQ(facturas, 0);
}

} // namespace
