#pragma once
// The article windows as the units below reach them (TProveedorArticulos,
// entities/Proveedores.h). What is not built yet keeps its default.
#include "entities/Proveedores.h"

namespace trv {

// Registers the article provider; the program calls it once at start.
void InstalarArticulosUi();

class TArticulosUi final : public TProveedorArticulos {
public:
    // The stock list of an inventory voucher, previewed.
    void ImprimirInventario(qint32 IdComp) override;
};

} // namespace trv
