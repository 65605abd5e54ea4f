/*
 * Hands the accounting windows to the units below; both provider objects are static, so they
 * outlive the call that registers them.
 */
#include "accounting/ui/ProveedorContabilidad.h"

namespace trv {

void InstalarContabilidadUi()
{
    static TEditorAsientosUi editor;
    static TContabilidadUi contabilidad;
    Proveedor<TProveedorEditorAsientos>::Registrar(editor);
    Proveedor<TProveedorContabilidad>::Registrar(contabilidad);
    InstalarSelectorCuentaContable();
    InstalarImputacionContableEmpresas(PreguntasAlUsuario());
}

} // namespace trv
