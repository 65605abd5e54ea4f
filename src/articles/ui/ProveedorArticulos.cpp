#include "articles/ui/ProveedorArticulos.h"

#include "articles/ui/FrmInventariosABM.h"

namespace trv {

void TArticulosUi::ImprimirInventario(qint32 IdComp) { trv::ImprimirInventario(IdComp); }

void InstalarArticulosUi()
{
    static TArticulosUi articulos;
    Proveedor<TProveedorArticulos>::Registrar(articulos);
}

} // namespace trv
