// A payment order saved from the menu with automatic journal entries on:
// the save asks accounting for the entry, the editor (scripted to save)
// gets the supplier and cash lines, and the entry records the voucher; the
// voucher annulment is then refused until the entry is deleted.
#include "PruebaCobrosPagos.h"

#include "accounting/Asientos.h"
#include "accounting/AsientosAutomaticos.h"
#include "accounting/Contab.h"
#include "core/data/DataModule.h"
#include "support/QStringPrint.h"
#include "support/TestDb.h"
#include "treasury/AnulacionCuentasCaja.h"
#include "vouchers/ComprobantesAnulacion.h"

#include <gtest/gtest.h>

using namespace trv;
using namespace trv::test;

namespace {

class AsientosCobrosPagos : public PruebaCobrosPagos {
protected:
    AsientosCobrosPagos() : PruebaCobrosPagos(QStringLiteral("asicp")) {}
    void SetUp() override
    {
        PruebaCobrosPagos::SetUp();
        antes = AnulacionOtrosSubsistemas();
        DtModContab->DatosAbiertos = false;
        contabilidad.UsaAsientosAutomaticos = [] { return UsaAsientosAutomaticos(); };
        contabilidad.AsientaComprobante = [this](const TRComprobante& C) {
            TPreguntasPantalla p;
            p.Avisar = [this](const TMensajePantalla& m) { avisos << m.Texto; };
            AsientaComprobante(C, &p);
        };
        editor.EditorAsiento = [this](const TAsientoConDetalle& A, const QString& ids, qint32& id) -> quint8 {
            TEditorAsiento e;
            if (!e.AbrirXParam(A, ids))
                return 0;
            lineas = e.Lineas;
            TPreguntasPantalla p;
            p.Avisar = [this](const TMensajePantalla& m) { avisos << m.Texto; };
            if (!e.Terminar(p))
                return 2;
            id = e.IdUltAsientoGenerado;
            return 1;
        };
    }
    void TearDown() override
    {
        SetAnulacionOtrosSubsistemas(antes);
        PruebaCobrosPagos::TearDown();
    }

    TAnulacionOtrosSubsistemas antes;
    DobleEditorAsientos editor;
    QStringList avisos;
    std::vector<TLineaAsiento> lineas;
};

} // namespace

TEST_F(AsientosCobrosPagos, APaymentOrderIsJournalisedAndItsEntryBlocksTheAnnulmentUntilDeleted)
{
    Exec(QStringLiteral("INSERT INTO UsuariosAListsEspeciales (Id_Usuario, Id_AListEsp) VALUES (1, 3605)"));
    Exec(QStringLiteral("UPDATE ContabDatos SET GeneraAsientosAuto = 1 WHERE Id_Entidad = 1"));
    const TRComprobante f = Factura(26, kProveedor, QStringLiteral("00012345"), 121000, EncodeDate(2026, 11, 12));
    TAComprobantesImpagos imp;
    imp[1] = Impago(f, 121000);
    TConformacionCobrosPagos W;
    Abrir(W, TOperCobranza::TOCPago, TOrigenImputacion::TOIMenu, imp, kProveedor, 121000);
    ASSERT_TRUE(W.CompletaConEfectivo());
    ASSERT_TRUE(Cobrar(W)) << mensajes.join(QStringLiteral(" / ")).toStdString();
    const qint32 id = idCobro;
    ASSERT_NE(id, 0);

    // Cash credited, the supplier debited; the entry records the order.
    ASSERT_EQ(lineas.size(), 2u) << avisos.join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(lineas[0].IdCuentaContab, 4);
    EXPECT_DOUBLE_EQ(lineas[0].ValorHaber, 121000);
    EXPECT_EQ(lineas[1].IdCuentaContab, 16);
    EXPECT_DOUBLE_EQ(lineas[1].ValorDebe, 121000);
    const qint32 asiento =
        qint32(Valor(QStringLiteral("SELECT Id_Asiento FROM ContabRAsientosComprobantes WHERE Id_Comp = %1 AND "
                                    "Estado = 20")
                         .arg(id))
                   .toLongLong());
    ASSERT_NE(asiento, 0);
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM ContabAsientosDetalle WHERE Id_Asiento = %1").arg(asiento))
                  .toLongLong(),
              2);

    // The annulment is refused while the entry stands.
    InstalarAnulacionContabilidad();
    InstalarAnulacionCuentasCaja();
    {
        const TResultadoAnulacion r = AnularEliminarComprobante(id, nullptr, false, 3);
        EXPECT_FALSE(r.Hecho);
        EXPECT_TRUE(r.TextosMensajes().join(QString()).contains(QStringLiteral("relacionado a un Asiento Contable")));
    }
    ASSERT_TRUE(EliminarAsiento(asiento));
    {
        const TResultadoAnulacion r = AnularEliminarComprobante(id, nullptr, false, 3);
        EXPECT_TRUE(r.Hecho) << r.TextosMensajes().join(QLatin1Char('\n')).toStdString();
    }
}
