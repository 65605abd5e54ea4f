#include "einvoicing/FeAFIPLib.h"

#include "core/seam/AppError.h"

namespace trv::feafip {
namespace {

// No library in this build: nothing can be created.
class FabricaSinLibreria final : public IFabrica {
public:
    std::unique_ptr<Iwsfev1> Crear_wsfev1() override { Falta(); }
    std::unique_ptr<Iwsfexv1> Crear_wsfexv1() override { Falta(); }
    std::unique_ptr<IwsPadron> Crear_wsPadron() override { Falta(); }
    std::unique_ptr<IContribuyente> Crear_Contribuyente() override { Falta(); }
    std::unique_ptr<Iwscdc> Crear_wscdc() override { Falta(); }

private:
    [[noreturn]] static void Falta() { throw AppError(QStringLiteral("La librería FeAFIP no está disponible.")); }
};

FabricaSinLibreria g_sinLibreria;
IFabrica* g_fabrica = nullptr;

} // namespace

IFabrica* SetFabrica(IFabrica* fabrica)
{
    IFabrica* anterior = g_fabrica;
    g_fabrica = fabrica;
    return anterior;
}

IFabrica& Fabrica() { return g_fabrica ? *g_fabrica : g_sinLibreria; }

} // namespace trv::feafip
