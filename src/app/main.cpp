#include "core/seam/ExitPath.h"
#include "accounting/Contab.h"
#include "accounting/AsientosAutomaticos.h"
#include "accounting/ui/FrmContabAsientos.h"
#include "treasury/CobrosPagosServicios.h"
#include "vouchers/ui/FrmComprobantesABM.h"
#include "accounting/ui/FrmContabPlanDeCuentas.h"
#include "articles/ArticulosStock.h"
#include "articles/ArticulosLotes.h"
#include "articles/ui/FrmArticulosMuestra.h"
#include "articles/ui/FrmListaDePreciosEspeciales.h"
#include "articles/ui/FrmTrvWebCam.h"
#include "articles/ui/FrmtrvScanner.h"
#include "core/data/StartArgument.h"
#include "core/messages/Mensajes.h"
#include "treasury/CentrosCosto.h"
#include "core/program/Program.h"
#include "core/ui/Pantalla.h"
#include "core/ui/AppHooks.h"
#include "core/ui/FrmConexion.h"
#include "core/ui/Traducciones.h"
#include "core/ui/WidgetSeam.h"
#include "einvoicing/FeAFIPPropia.h"
#include "einvoicing/WsFE.h"
#include "audio/PuertoAudioQt.h"
#include "entities/ServiciosEmpresas.h"
#include "entities/ui/FrmEmpresasCodigo.h"
#include "entities/ui/FrmEmpresasABM.h"
#include "printing/ImagenesPrn.h"
#include "vouchers/ComprobantesConsultas.h"
#include "einvoicing/trvARCAws.h"
#include "printing/ui/FrmGoogleMaps.h"
#include "printing/ui/PaginaWeb.h"
#include "printing/ui/PreguntasImpresion.h"
#include "printing/ui/VistaPaginas.h"
#include "taxexports/ui/ActualizarPadrones.h"
#include "taxexports/ui/FrmAgentePercsRetsABM.h"
#include "taxexports/ui/FrmComprobantesABMLIva.h"
#include "taxexports/ui/FrmDlgComprobanteDetalle.h"
#include "taxexports/ui/FrmPpal.h"
#include "treasury/AnulacionCuentasCaja.h"
#include "treasury/ImpresionCobrosPagos.h"
#include "invoicing/CobroMixtoGuardar.h"
#include "invoicing/ImpresionComprobante.h"
#include "core/ui/FrmProgreso.h"
#include "entities/ui/FrmEmpresasMuestra.h"
#include "invoicing/DriverFiscalSerie.h"
#include "invoicing/Expedicion.h"
#include "invoicing/Financiacion.h"
#include "invoicing/ImpFiscales.h"
#include "invoicing/ui/FrmDespachos.h"
#include "invoicing/ui/FrmFactDlgCobroMixto.h"
#include "invoicing/ui/FrmTarjetas.h"
#include "treasury/ProponenteRetencionesPagos.h"
#include "treasury/ui/FrmCobrosPagosConformacion.h"
#include "treasury/ui/FrmCobrosPagosImputarComprobantesImpagos.h"
#include "treasury/OperacionesInterrumpidas.h"
#include "treasury/ui/VisoresComprobantes.h"
#include "treasury/ui/ServiciosEmpresasTesoreria.h"
#include "treasury/ui/CapturaImagenes.h"
#include "treasury/ui/FrmCtaCteEmpresa.h"
#include "vouchers/ui/FrmComprobantesABM.h"
#include "vouchers/ui/FrmComprobantesMuestra.h"
#include "taxexports/Pami.h"
#include "treasury/CobrosPagosComisiones.h"
#include "treasury/CobrosPagosServicios.h"
#include "treasury/CuentaCorriente.h"
#include "treasury/CuentaCorrienteMuestra.h"
#include "vouchers/ComandosInspector.h"

#include <QImage>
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

// The journal entries: the editor and the voucher windows the automatic
// entries open, and the entry a saved collection or payment order asks for.
void InstalarAsientosContables()
{
    trv::TServiciosAsientos& s = trv::ServiciosAsientos();
    s.EditorAsiento = &trv::PrendeFrmContabAsientoXParam;
    s.InspectorComprobante = [](qint32 IdComp) { trv::PrendeFrmComprobantesABMxId(IdComp); };
    s.ComprobantesMuestra = [](const QString& Titulo, const QString& Ids) {
        QString lista = Ids;
        trv::PrendeFrmComprobantesMuestraXIds(Titulo, lista);
    };
    s.ComprobantesSinBalancear = [](const QString& Titulo, const QString& Ids) {
        QString lista = Ids;
        trv::PrendeFrmComprobantesMuestraSinBalancearXIds(Titulo, lista);
    };
    trv::TServiciosCobrosPagos& c = trv::ServiciosCobrosPagos();
    c.UsaAsientosAutomaticos = [] { return trv::UsaAsientosAutomaticos(); };
    c.AsientaComprobante = [](const trv::TRComprobante& C) {
        const trv::TPreguntasPantalla p = trv::PreguntasAlUsuario();
        trv::AsientaComprobante(C, &p);
    };
}

// What the voucher inspector reaches above the vouchers, for the parts the
// program holds; the others tell that they are not available yet.
void InstalarServiciosInspector()
{
    trv::TServiciosInspector& s = trv::ServiciosInspector();
    s.Reimprimir = [](const trv::TRComprobante& c, quint8 provincia) {
        const trv::TServiciosCobrosPagos& p = trv::ServiciosCobrosPagos();
        if (p.DeterminarTipoForm && p.ImprimirComprobante && p.DeterminarTipoForm(c, provincia))
            p.ImprimirComprobante(c);
    };
    s.PagarComision = [](const trv::TRComprobante& c) {
        trv::TAComprobantesImpagos impagos;
        trv::VaciarACompImpagos(impagos);
        impagos[1].C = c;
        trv::PagarComisionVendedor(c, impagos);
    };
    s.SaldoCtaCteDeEmpresa = [](qint32 id) { return trv::GetSaldoCtaCteDeEmpresa(id); };
    s.GenerarAsiento = [](const trv::TRComprobante& C) {
        const trv::TPreguntasPantalla p = trv::PreguntasAlUsuario();
        trv::AsientaComprobante(C, &p);
    };
    s.ExportarPami = [](qint64 id, const trv::TPreguntasPantalla& p) {
        return trv::ExportarComp2Pami(id, trv::ImprimirPdfPami, p);
    };
    // The fiscal printer's copies, with the progress window.
    s.CopiaFiscalComprobante = [](qint32 id) {
        trv::FrmProgreso progreso(trv::kCaptionCopiaFiscal);
        trv::ObtenerCopiaComprobanteDeControladorFiscal(id, trv::PreguntasAlUsuario(), &progreso);
    };
    s.CopiaFiscalCierreZ = [](const trv::TRComprobante& c) {
        trv::FrmProgreso progreso(trv::kCaptionCopiaFiscal);
        return trv::ObtenerCopiaCierreZDeControladorFiscal(c, trv::PreguntasAlUsuario(), &progreso);
    };
}

// The company prompt by code limited to one class; true when a company was chosen.
bool ElegirEmpresaDeClase(char Clase, trv::TREmpresa& E)
{
    trv::SetOfClasesEmpresas clases;
    clases.set(size_t(quint8(Clase)));
    return trv::PrendeFrmEmpresasCodigo(QString(), E, false, clases) == 1;
}

} // namespace

int main(int argc, char* argv[])
{
    // Before anything else: the start argument leaves the command line that
    // other accounts can read.
    trv::ResguardoArgumentos argumentos(argc, argv);
    trv::InstallTerminateHandler();
    // The web engine is set up before the application object exists.
    trv::PrepararMotorWeb();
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
    trv::InstalarAnulacionLotesSeries();
    trv::InstalarAnulacionExpedicion();
    trv::InstalarAnulacionFinanciacion();
    // The fiscal printer on its serial port; the dispatch window's supplier
    // search.
    trv::InstalarDriverFiscalSerie();
    trv::SetBuscarProveedorDespacho([]() -> qint64 {
        trv::TREmpresa e;
        trv::SetOfClasesEmpresas clases;
        clases.set(size_t(quint8(trv::ClaseEmpProveedor)));
        return trv::PrendeFrmEmpresasMuestra(QString(), trv::EmpOrdXNombre, false, clases, e) == 1 ? e.IdEmpresa : 0;
    });
    // The collection composition's card brands open the cards window; the
    // plans window's "..." looks for an own bank.
    trv::ServiciosCapturaImagen().MarcasTarjetas = [] { return trv::PrendeFrmTarjetasABM() == trv::mrOk; };
    // The article finder: the VAT-book voucher's article and category
    // searches, and its card instalments (Ctrl+F3).
    trv::InstalarServiciosArticulosLIva();
    trv::SetCuotasArticuloMuestra([](double Importe, bool EsImporteFinal, quint8 IdTasaIVA) {
        trv::PrendeFrmCuotasyRecargos(Importe, EsImporteFinal, IdTasaIVA);
    });
    trv::SetBuscarBancoPlanTarjeta([]() -> qint64 {
        trv::TREmpresa e;
        trv::SetOfClasesEmpresas clases;
        clases.set(size_t(quint8(trv::ClaseEmpBanco)));
        return trv::PrendeFrmEmpresasMuestra(QString(), trv::EmpOrdXNombre, false, clases, e) == 1 ? e.IdEmpresa : 0;
    });
    // The mixed collection's transfer looks for its destination bank.
    trv::SetBuscarBancoCobroMixto([]() -> qint64 {
        trv::TREmpresa e;
        trv::SetOfClasesEmpresas clases;
        clases.set(size_t(quint8(trv::ClaseEmpBanco)));
        return trv::PrendeFrmEmpresasMuestra(QStringLiteral("Seleccione el Banco destino"), trv::EmpOrdXNombre, false,
                                             clases, e) == 1
                   ? e.IdEmpresa
                   : 0;
    });
    trv::InstalarConfirmacionUsuario();
    trv::SetAlIniciarModulo([] { trv::MostrarMensajes(trv::RecuperarOperacionesInterrumpidas()); });
    trv::SetProponenteRetenciones(trv::ProponenteRetencionesPagos());
    trv::InstalarImpresionCobrosPagos(trv::PreguntasImpresionAlUsuario());
    trv::InstalarImpresionComprobantes(trv::PreguntasImpresionAlUsuario());
    trv::SetImputarComprobantesImpagos(&trv::PrendeFrmCobrosPagosImputarComprobantesImpagos);
    // A credit note's current-account item of the mixed collection imputes
    // through the same window.
    trv::SetImputarNotaCreditoCobroMixto(&trv::PrendeFrmCobrosPagosImputarComprobantesImpagos);
    // The outside e-invoicing library's objects: the system's own, over its
    // clients of the agency's services.
    trv::feafip::InstalarFabricaPropia();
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
    // The company master window and what it needs of the units above it.
    trv::InstalarEmpresasABM();
    trv::ServiciosEmpresas().GetCantComprobantesEmpresa = [](qint32 id) {
        return trv::GetCantComprobantesTipoXEmpresa(id, 0, 0, {}, {});
    };
    trv::ServiciosEmpresas().VerImagenImpresion = [](const QString& titulo, const QByteArray& jpeg) {
        const QImage img = QImage::fromData(jpeg, "JPG");
        trv::PrendeFrmImagenesPrn(titulo, &img, 1);
    };
    // Its side buttons' treasury and voucher windows and the documents' scanner.
    trv::InstalarServiciosEmpresasTesoreria();
    trv::InstalarVentanasWebEmpresas();
    // The account a new company asks for, and the statement's entity prompt.
    trv::InstalarImputacionContableEmpresas(trv::PreguntasAlUsuario());
    trv::InstalarPedirEmpresaCtaCte();
    // The scanner (SANE) and the camera: the cheque windows', the company
    // documents' (through EscanearImagen) and the inspector's documents.
    trv::ServiciosCapturaImagen().Escanear = [](const QString& titulo) { return trv::EscanearJpeg(titulo); };
    trv::ServiciosCapturaImagen().Foto = [] { return trv::FotoJpeg(); };
    // The company tab's "Precio Especial" picks one of its special lists.
    trv::ServiciosEmpresas().ElegirListaPreciosEspeciales = [](const trv::TREmpresa& e, qint32& IdLista) {
        return int(trv::PrendeFrmListaDePreciosEspeciales(e.IdEmpresa, IdLista));
    };
    trv::ServiciosEmpresas().Escanear = [](const QString& titulo) { return trv::EscanearImagen(titulo); };
    InstalarVisoresComprobantes();
    InstalarAsientosContables();
    InstalarServiciosInspector();
    trv::ServiciosInspector().Escanear = [](const QString& titulo) { return trv::EscanearJpeg(titulo); };
    // The company prompt by code, where the company search and the voucher
    // inspector's purchase number search ask for a company; the sound devices
    // of the company messages.
    trv::InstalarPrendeFrmEmpresasCodigo();
    trv::SetElegirProveedorInspector([](qint32& IdEmpresa, QString& Nombre) {
        trv::TREmpresa e;
        if (!ElegirEmpresaDeClase(trv::ClaseEmpProveedor, e) || e.IdEmpresa == 0)
            return false;
        IdEmpresa = e.IdEmpresa;
        Nombre = e.Nombre.str();
        return true;
    });
    trv::InstalarPuertoAudioQt();
    // The VAT-book voucher form, where the inspector's "Editar" and the
    // journal entries' offers open a voucher that is not an order.
    trv::ServiciosInspector().FormLibroIva = [](qint32 IdComp) { trv::PrendeFrmComprobantesABMLIvaxID(IdComp); };
    trv::ServiciosAsientos().ComprobanteLibroIva = [](qint32 IdComp) { trv::PrendeFrmComprobantesABMLIvaxID(IdComp); };
    // The inspector's cheque rows open the cheque detail the statements open.
    trv::ServiciosInspector().VerCheque = [](qint64 IdCheque) {
        if (trv::ServiciosCtaCte().VerCheque)
            trv::ServiciosCtaCte().VerCheque(qint32(IdCheque));
    };
    // The inspector's seller and collector change asks through the same prompt.
    trv::ServiciosInspector().ElegirEmpresa = &ElegirEmpresaDeClase;
    const int code = trv::RunModule(trv::TrvApplication::arguments().mid(1), &trv::PrendePpal);
    trv::HaltProcess(code);
}
