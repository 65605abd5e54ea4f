// The invoice of a collection's banked part after the composition is saved:
// asked once, with the collection's id, only for a collection, only with
// the switch "EsQXR" on and only when the save succeeded; nothing happens
// while no invoice maker is installed; an invoice that fails is told and the
// collection still counts as saved.
#include "core/settings/IniFile.h"
#include "core/settings/IniSistema.h"
#include "core/seam/AppError.h"
#include "core/seam/DbError.h"
#include "support/ScriptedSeam.h"
#include "support/TempProgramFolder.h"
#include "treasury/CobrosPagos.h"
#include "treasury/ConformacionCobrosPagos.h"

#include <gtest/gtest.h>

#include <QList>
#include <QSqlError>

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
    ScriptedSeam seam;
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

TEST_F(ConformacionFacturaBancarizada, AFailingInvoiceIsToldAndTheCollectionStaysSaved)
{
    Switch("SI");
    const QSqlError duplicado(QStringLiteral("Duplicate entry '0003-00001517' for key 'Numero'"), QString(),
                              QSqlError::StatementError, QStringLiteral("1062"));
    const std::function<void()> fallas[] = {
        [] { throw AppError(QStringLiteral("No se pudo emitir la factura")); },
        [&] { throw DbError(duplicado, QStringLiteral("INSERT INTO Comprobantes")); },
    };
    int n = 0;
    for (const auto& falla : fallas) {
        ++n;
        seam.clear();
        int facturas = 0;
        SetFacturarParteBancarizadaDeCobro([&](qint32, qint32&) {
            ++facturas;
            falla();
        });
        TConformacionCobrosPagos conf;
        conf.TOper = TOperCobranza::TOCCobro;
        int grabados = 0;
        conf.Grabar = [&](TConformacionCobrosPagos&) {
            IdCobroPago = 7200 + n;
            return ++grabados > 0;
        };
        EXPECT_TRUE(conf.GrabarYFacturar()) << n;
        EXPECT_EQ(grabados, 1) << n;
        EXPECT_EQ(facturas, 1) << n;
        EXPECT_EQ(seam.messages().size(), 1) << n;
    }
}

} // namespace
