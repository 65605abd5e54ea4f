#pragma once
// The accounting windows as the units below reach them: the entry editor
// (TProveedorEditorAsientos, accounting/AsientosAutomaticos.h), the automatic
// entry of a voucher (TProveedorContabilidad, vouchers/Proveedores.h), the
// account of a new company (TContabilidadEmpresas, accounting/Contab.h) and
// the chart picker.
#include "accounting/AsientosAutomaticos.h"
#include "accounting/Contab.h"
#include "accounting/ui/FrmContabAsientos.h"
#include "accounting/ui/FrmContabPlanDeCuentas.h"
#include "core/ui/Pantalla.h"
#include "vouchers/Proveedores.h"

namespace trv {

// Registers the accounting providers; the program calls it once at start.
void InstalarContabilidadUi();

class TEditorAsientosUi final : public TProveedorEditorAsientos {
public:
    quint8 EditorAsiento(const TAsientoConDetalle& A, const QString& IdsComp, qint32& IdAsiento) override
    {
        return PrendeFrmContabAsientoXParam(A, IdsComp, IdAsiento);
    }
};

class TContabilidadUi final : public TProveedorContabilidad {
public:
    bool UsaAsientosAutomaticos() override { return trv::UsaAsientosAutomaticos(); }
    void AsientaComprobante(const TRComprobante& C) override
    {
        const TPreguntasPantalla p = PreguntasAlUsuario();
        trv::AsientaComprobante(C, &p);
    }
};

} // namespace trv
