#include "core/seam/ExitPath.h"
#include "accounting/Contab.h"
#include "accounting/ui/FrmContabPlanDeCuentas.h"
#include "articles/ArticulosStock.h"
#include "core/data/StartArgument.h"
#include "core/messages/Mensajes.h"
#include "treasury/CentrosCosto.h"
#include "core/program/Program.h"
#include "core/ui/Pantalla.h"
#include "core/ui/AppHooks.h"
#include "core/ui/FrmConexion.h"
#include "core/ui/Traducciones.h"
#include "core/ui/WidgetSeam.h"
#include "einvoicing/WsFE.h"
#include "entities/ServiciosEmpresas.h"
#include "einvoicing/trvARCAws.h"
#include "printing/ui/PreguntasImpresion.h"
#include "printing/ui/VistaPaginas.h"
#include "taxexports/ui/ActualizarPadrones.h"
#include "taxexports/ui/FrmAgentePercsRetsABM.h"
#include "taxexports/ui/FrmPpal.h"
#include "treasury/AnulacionCuentasCaja.h"
#include "treasury/ImpresionCobrosPagos.h"
#include "invoicing/ImpresionComprobante.h"
#include "treasury/ProponenteRetencionesPagos.h"
#include "treasury/ui/FrmCobrosPagosConformacion.h"
#include "treasury/ui/FrmCobrosPagosImputarComprobantesImpagos.h"
#include "treasury/OperacionesInterrumpidas.h"
#include "treasury/ui/VisoresComprobantes.h"
#include "vouchers/ui/FrmComprobantesMuestra.h"

#include <exception>

namespace {

// The voucher inspector and the voucher list where the units below them
// open a voucher or let the user choose some.
void InstalarVisoresComprobantes()
{
    trv::InstalarVisoresComprobantesImputacion();
    trv::SetSelectorComprobantesAsociar(
        [](const QString& Titulo, const QString& Ids, const trv::TPreguntasPantalla&) -> std::optional<QString> {
            QString lista = Ids;
            if (trv::PrendeFrmComprobantesMuestraXIds(Titulo, lista) != 1)
                return std::nullopt;
            return QStringLiteral("(") + lista + QStringLiteral(")");
        });
}

} // namespace

int main(int argc, char* argv[])
{
    // Before anything else: the start argument leaves the command line that
    // other accounts can read.
    trv::ResguardoArgumentos argumentos(argc, argv);
    trv::InstallTerminateHandler();
    trv::TrvApplication app(argumentos.argc(), argumentos.argv());
    trv::TrvApplication::setApplicationName(trv::kApplicationTitle);
    trv::AplicarRegionDelPuesto();
    trv::InstalarAnulacionCentrosCosto();
    trv::InstalarAnulacionContabilidad();
    trv::InstalarSelectorCuentaContable();
    trv::CargarTraduccionesQt();
    trv::WidgetSeam seam;
    trv::SetUserSeam(&seam);
    trv::InstalarDestinoPaginasVentana();
    try {
        trv::StartUnits();
    } catch (const std::exception& e) {
        trv::MsjError(QString::fromUtf8(e.what()), true);
    }
    trv::InstallAppHooks();
    trv::InstalarAnulacionCuentasCaja();
    trv::InstalarAnulacionArticulos();
    trv::InstalarConfirmacionUsuario();
    trv::SetAlIniciarModulo([] { trv::MostrarMensajes(trv::RecuperarOperacionesInterrumpidas()); });
    trv::SetProponenteRetenciones(trv::ProponenteRetencionesPagos());
    trv::InstalarImpresionCobrosPagos(trv::PreguntasImpresionAlUsuario());
    trv::InstalarImpresionComprobantes();
    trv::SetImputarComprobantesImpagos(&trv::PrendeFrmCobrosPagosImputarComprobantesImpagos);
    // The company windows' taxpayer register.
    trv::ServiciosEmpresas().GetDatosFromAFIP = [](const QString& nro, trv::TREmpresa& e, QString& estado) {
        return trv::GetDatosFromAFIP(nro, e, estado, trv::PreguntasAlUsuario());
    };
    // Their registry updates and agent concepts.
    trv::ServiciosEmpresas().PadronArbaGetPorcDeEmp = [](qint32 id, trv::TDateTime periodo) {
        return trv::ActualizarPadronArba(id, trv::ToQDate(periodo));
    };
    trv::ServiciosEmpresas().PadronAgipGetPorcDeEmp = [](qint32 id, trv::TDateTime periodo) {
        return trv::ActualizarPadronAgip(id, trv::ToQDate(periodo));
    };
    trv::ServiciosEmpresas().PrendeFrmAgentePercsRetsABM = [](const QString& titulo, qint32& id) {
        return int(trv::PrendeFrmAgentePercsRetsABM(titulo, id));
    };
    InstalarVisoresComprobantes();
    const int code = trv::RunModule(trv::TrvApplication::arguments().mid(1), &trv::PrendePpal);
    trv::HaltProcess(code);
}
