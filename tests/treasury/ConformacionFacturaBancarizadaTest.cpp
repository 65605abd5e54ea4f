// The invoice of a collection's banked part after the save: asked once, with
// the collection's id, only for a collection confirmed in the composition
// window (never for a sale's automatic receipt), only with the switch
// "EsQXR" on and only when the save succeeded; nothing happens while no invoice
// maker is installed; an invoice that fails is told in the save's messages
// and the collection still counts as saved.
#include "PruebaCobrosPagos.h"

#include "core/data/FallasInyectadas.h"
#include "core/seam/AppError.h"
#include "core/seam/DbError.h"
#include "core/settings/IniFile.h"
#include "core/settings/IniSistema.h"
#include "support/TestDb.h"
#include "treasury/CobrosPagosGuardar.h"

#include <gtest/gtest.h>

#include <QList>
#include <QSqlError>

using namespace trv;
using namespace trv::test;

namespace {

class ConformacionFacturaBancarizada : public PruebaCobrosPagos {
protected:
    ConformacionFacturaBancarizada() : PruebaCobrosPagos(QStringLiteral("factbanc")) {}
    void SetUp() override
    {
        PruebaCobrosPagos::SetUp();
        SetSucursal(false, false, false);
    }
    void TearDown() override
    {
        SetFacturarParteBancarizadaDeCobro({});
        QuitarFallasInyectadas();
        PruebaCobrosPagos::TearDown();
    }
    static void Switch(const char* valor)
    {
        IniFile(NombreINI()).WriteString(SeccionIniSistema(), QStringLiteral("EsQXR"), QLatin1String(valor));
    }
    // A composition of the operation in cash for 1210, confirmed in the
    // window unless it stands for an automatic receipt.
    static void Componer(TConformacionCobrosPagos& W, TOperCobranza oper, bool enVentana = true)
    {
        Abrir(W, oper, TOrigenImputacion::TOIMenu, {}, oper == TOperCobranza::TOCPago ? kProveedor : kCliente, 1210);
        ASSERT_TRUE(W.AgregarEfectivo('P', 1, 1210));
        W.ConfirmadaEnVentana = enVentana;
    }
};

TEST_F(ConformacionFacturaBancarizada, OnlyASavedCollectionWithTheSwitchOnIsInvoiced)
{
    struct Caso {
        TOperCobranza oper;
        const char* esQXR;
        bool grabado;
        bool facturado;
        bool enVentana = true;
    };
    const Caso casos[] = {
        {TOperCobranza::TOCCobro, "SI", true, true},
        {TOperCobranza::TOCCobro, "NO", true, false},
        {TOperCobranza::TOCCobro, "", true, false},
        {TOperCobranza::TOCCobro, "SI", false, false},
        {TOperCobranza::TOCPago, "SI", true, false},
        // An automatic receipt of a sale.
        {TOperCobranza::TOCCobro, "SI", true, false, false},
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
        TConformacionCobrosPagos W;
        Componer(W, c.oper, c.enVentana);
        if (!c.grabado)
            InyectarFalla(QStringLiteral("INSERT"), QStringLiteral("Caja"), 1);
        EXPECT_EQ(Cobrar(W), c.grabado) << n << mensajes.join(QStringLiteral(" / ")).toStdString();
        QuitarFallasInyectadas();
        EXPECT_EQ(facturados, c.facturado ? QList<qint32>{resultado.IdOperacion} : QList<qint32>{}) << n;
    }
}

TEST_F(ConformacionFacturaBancarizada, WithoutAnInvoiceMakerTheCollectionIsStillSaved)
{
    Switch("SI");
    TConformacionCobrosPagos W;
    Componer(W, TOperCobranza::TOCCobro);
    EXPECT_TRUE(Cobrar(W));
    EXPECT_TRUE(mensajes.isEmpty()) << mensajes.join(QStringLiteral(" / ")).toStdString();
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
        TConformacionCobrosPagos W;
        Componer(W, TOperCobranza::TOCCobro);
        EXPECT_TRUE(Cobrar(W)) << n;
        EXPECT_NE(
            Valor(
                QStringLiteral("SELECT Estado FROM Comprobantes WHERE Id_Comprobante = %1").arg(resultado.IdOperacion))
                .toInt(),
            22)
            << n << ": the collection stands";
        EXPECT_EQ(facturas, 1) << n;
        EXPECT_EQ(mensajes.size(), 1) << n;
        EXPECT_TRUE(seam.messages().isEmpty()) << n;
    }
}

} // namespace
