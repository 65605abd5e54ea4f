#pragma once
// The company windows and pickers as the units below and beside them reach
// them (TProveedorEntidades, entities/Proveedores.h): the master window, the
// prompt by code and the prompt limited to one class.
#include "entities/Proveedores.h"
#include "entities/ui/FrmEmpresasABM.h"
#include "entities/ui/FrmEmpresasCodigo.h"

namespace trv {

// Registers the company windows' provider; the program calls it once at start.
void InstalarEntidadesUi();

class TEntidadesUi final : public TProveedorEntidades {
public:
    int PrendeEmpresasABM(qint32 IdEmp) override { return trv::PrendeEmpresasABM(IdEmp); }
    int PrendeFrmEmpresasCodigo(const QString& Titulo, TREmpresa& E, bool PermiteCambiarClase,
                                const SetOfClasesEmpresas& SoCEmp) override
    {
        return trv::PrendeFrmEmpresasCodigo(Titulo, E, PermiteCambiarClase, SoCEmp);
    }
    bool ElegirEmpresaDeClase(char Clase, TREmpresa& E) override
    {
        SetOfClasesEmpresas clases;
        clases.set(size_t(quint8(Clase)));
        return trv::PrendeFrmEmpresasCodigo(QString(), E, false, clases) == 1;
    }
    // The prompt of any class under the title.
    bool PedirEmpresa(const QString& Titulo, TREmpresa& E) override
    {
        return trv::PrendeFrmEmpresasCodigo(Titulo, E, false, SetOfClasesEmpresas{}) == mrOk;
    }
};

} // namespace trv
