#include "invoicing/ui/ProveedorFacturacion.h"

#include "articles/ui/FrmArticulosMuestra.h"
#include "core/ui/FrmProgreso.h"
#include "core/ui/Pantalla.h"
#include "entities/Proveedores.h"
#include "entities/ui/FrmEmpresasMuestra.h"
#include "invoicing/Financiacion.h"
#include "invoicing/ImpFiscales.h"
#include "invoicing/ui/FrmDespachos.h"
#include "invoicing/ui/FacturadorXParams.h"
#include "invoicing/ui/FrmExpedicion.h"
#include "invoicing/ui/FrmFactDlgCobroMixto.h"
#include "invoicing/ui/FrmFacturador.h"
#include "invoicing/ui/FrmFinanciacion.h"
#include "invoicing/ui/FrmTarjetas.h"
#include "treasury/CobrosPagosGuardar.h"
#include "vouchers/ComprobantesLectura.h"

namespace trv {

namespace {

// The company search of one class, by name, under the title: the chosen id, 0
// when none.
qint64 BuscarEmpresaDeClase(const QString& Titulo, char Clase)
{
    TREmpresa e;
    SetOfClasesEmpresas clases;
    clases.set(size_t(quint8(Clase)));
    return PrendeFrmEmpresasMuestra(Titulo, EmpOrdXNombre, false, clases, e) == 1 ? e.IdEmpresa : 0;
}

qint64 BuscarProveedorDespacho() { return BuscarEmpresaDeClase(QString(), ClaseEmpProveedor); }
qint64 BuscarBancoPlanTarjeta() { return BuscarEmpresaDeClase(QString(), ClaseEmpBanco); }
qint64 BuscarBancoCobroMixto()
{
    return BuscarEmpresaDeClase(QStringLiteral("Seleccione el Banco destino"), ClaseEmpBanco);
}

} // namespace

void TFacturacionUi::EditarComprobante(qint32 IdComp)
{
    PrendeFrmFacturadorEditarComprobante(IdComp, true, TMEFNormal);
}

void TFacturacionUi::Expedicion(qint32 IdComp) { PrendeFrmExpedicionComprobante(IdComp); }

void TFacturacionUi::ParametrosFinanciacion(qint32 IdComp, const QString& Titulo)
{
    const qint32 id = GetIdFinanciacionFromComprobante(IdComp);
    qint32 nuevo = id;
    PrendeFrmFinanciacionABM(Titulo, id, nuevo);
    if (nuevo != id && nuevo != 0)
        InsertFinanParamComprobantes(IdComp, nuevo);
}

void InstalarFacturacionUi()
{
    static TFacturacionUi facturacion;
    Proveedor<TProveedorFacturacion>::Registrar(facturacion);
    // The dispatch window's supplier search; the card plans window's "..."
    // looks for an own bank, the mixed collection's transfer for its
    // destination bank.
    SetBuscarProveedorDespacho(&BuscarProveedorDespacho);
    SetBuscarBancoPlanTarjeta(&BuscarBancoPlanTarjeta);
    SetBuscarBancoCobroMixto(&BuscarBancoCobroMixto);
    // The article finder's card instalments (Ctrl+F3).
    SetCuotasArticuloMuestra(&PrendeFrmCuotasyRecargos);
    // A collection saved from the composition with "EsQXR" on has its banked
    // part invoiced by the hidden editor.
    SetFacturarParteBancarizadaDeCobro(&FacturarParteBancarizadaDeCobroVentana);
}

} // namespace trv
