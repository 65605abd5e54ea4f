#include "accounting/Contab.h"
#include "app/Proveedores.h"
#include "articles/ArticulosLotes.h"
#include "articles/ArticulosStock.h"
#include "audio/PuertoAudioQt.h"
#include "core/data/StartArgument.h"
#include "core/messages/Mensajes.h"
#include "core/program/Program.h"
#include "core/seam/ExitPath.h"
#include "core/ui/AppHooks.h"
#include "core/ui/FrmConexion.h"
#include "core/ui/Traducciones.h"
#include "core/ui/WidgetSeam.h"
#include "einvoicing/FeAFIPPropia.h"
#include "einvoicing/trvARCAws.h"
#include "invoicing/CobroMixtoGuardar.h"
#include "invoicing/DriverFiscalSerie.h"
#include "invoicing/Expedicion.h"
#include "invoicing/Financiacion.h"
#include "invoicing/ImpresionComprobante.h"
#include "printing/ui/PaginaWeb.h"
#include "printing/ui/PreguntasImpresion.h"
#include "printing/ui/VistaPaginas.h"
#include "taxexports/ui/FrmPpal.h"
#include "treasury/AnulacionCuentasCaja.h"
#include "treasury/CentrosCosto.h"
#include "treasury/ProponenteRetencionesPagos.h"
#include "treasury/ui/FrmCobrosPagosConformacion.h"
#include "treasury/ui/FrmCobrosPagosImputarComprobantesImpagos.h"

#include <exception>

int main(int argc, char* argv[])
{
    // Before anything else: the start argument leaves the command line that
    // other accounts can read.
    trv::ResguardoArgumentos argumentos(argc, argv);
    trv::RetenerMemoriaLiberada();
    trv::InstallTerminateHandler();
    // The web engine is set up before the application object exists.
    trv::PrepararMotorWeb();
    trv::TrvApplication app(argumentos.argc(), argumentos.argv());
    trv::TrvApplication::setApplicationName(trv::kApplicationTitle);
    trv::AplicarRegionDelPuesto();
    trv::InstalarAnulacionCentrosCosto();
    trv::InstalarAnulacionContabilidad();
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
    trv::InstalarAnulacionLotesSeries();
    trv::InstalarAnulacionExpedicion();
    trv::InstalarAnulacionFinanciacion();
    // The fiscal printer on its serial port.
    trv::InstalarDriverFiscalSerie();
    trv::InstalarConfirmacionUsuario();
    trv::SetAlIniciarModulo(&trv::RecuperarOperacionesAlIniciar);
    trv::SetProponenteRetenciones(trv::ProponenteRetencionesPagos());
    // What each unit provides to the units below it.
    trv::InstalarProveedores(trv::PreguntasImpresionAlUsuario());
    trv::SetImputarComprobantesImpagos(&trv::PrendeFrmCobrosPagosImputarComprobantesImpagos);
    // A credit note's current-account item of the mixed collection imputes
    // through the same window.
    trv::SetImputarNotaCreditoCobroMixto(&trv::PrendeFrmCobrosPagosImputarComprobantesImpagos);
    // The outside e-invoicing library's objects: the system's own, over its
    // clients of the agency's services.
    trv::feafip::InstalarFabricaPropia();
    // The vouchers a note is associated with, chosen on the voucher list.
    trv::SetSelectorComprobantesAsociar(&trv::ElegirComprobantesAsociar);
    // The sound devices of the company messages.
    trv::InstalarPuertoAudioQt();
    const int code = trv::RunModule(trv::TrvApplication::arguments().mid(1), &trv::PrendePpal);
    trv::HaltProcess(code);
}
