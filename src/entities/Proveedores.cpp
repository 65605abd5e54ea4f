/*
 * Gives the default behaviour of the provider interfaces and the functions through which callers
 * reach them. A call goes through an accessor such as ProveedorTesoreria() to the object that
 * Proveedor<T>::Actual() gives, and from there by virtual dispatch to an override or to the body
 * here. Each default body throws ErrorNoDisponible with the name of the option, so a missing
 * provider never looks like a cancelled window, a zero or an empty answer. A provider may
 * therefore override only the methods it supports.
 */
#include "entities/Proveedores.h"

namespace trv {

TProveedorEntidades& ProveedorEntidades() { return Proveedor<TProveedorEntidades>::Actual(); }
int TProveedorEntidades::PrendeEmpresasABM(qint32) { throw ErrorNoDisponible(QStringLiteral("Datos de Empresas")); }
// Throws before E is touched, so the caller's company stays as it was.
int TProveedorEntidades::PrendeFrmEmpresasCodigo(const QString&, TREmpresa&, bool, const SetOfClasesEmpresas&)
{
    throw ErrorNoDisponible(QStringLiteral("Buscar Empresa"));
}
// Returning false would read as a prompt the user cancelled, so the default throws instead.
bool TProveedorEntidades::ElegirEmpresaDeClase(char, TREmpresa&)
{
    throw ErrorNoDisponible(QStringLiteral("Buscar Empresa"));
}
bool TProveedorEntidades::PedirEmpresa(const QString&, TREmpresa&)
{
    throw ErrorNoDisponible(QStringLiteral("Buscar Empresa"));
}

// Ask for the provider at each use rather than storing the reference, so that the call reaches the
// one in force at that moment.
TProveedorTesoreria& ProveedorTesoreria() { return Proveedor<TProveedorTesoreria>::Actual(); }
void TProveedorTesoreria::CuentaCorrienteEmpresa(const TREmpresa&)
{
    throw ErrorNoDisponible(QStringLiteral("Cuenta Corriente"));
}
void TProveedorTesoreria::ChequesEmpresa(const TREmpresa&, TFiltroChequesEmpresa, TDateTime, TDateTime)
{
    throw ErrorNoDisponible(QStringLiteral("Cheques"));
}
void TProveedorTesoreria::RiesgoFinancieroEmpresa(const TREmpresa&)
{
    throw ErrorNoDisponible(QStringLiteral("Riesgo Financiero"));
}
// Both ids keep the values the caller gave them, since no result code is returned.
int TProveedorTesoreria::ElegirCentroDeCostos(qint32&, qint32&)
{
    throw ErrorNoDisponible(QStringLiteral("Centro de Costos"));
}
void TProveedorTesoreria::VerCheque(qint64) { throw ErrorNoDisponible(QStringLiteral("Detalle de Cheque")); }
void TProveedorTesoreria::PagarComision(qint32) { throw ErrorNoDisponible(QStringLiteral("Pagar Comisión")); }
// A returned 0 would pass for a settled account, and a sum built on it would be wrong without
// notice.
double TProveedorTesoreria::SaldoCtaCteDeEmpresa(qint32)
{
    throw ErrorNoDisponible(QStringLiteral("Saldo de Cuenta Corriente"));
}

TProveedorComprobantes& ProveedorComprobantes() { return Proveedor<TProveedorComprobantes>::Actual(); }
void TProveedorComprobantes::ComprobantesEmpresa(qint32) { throw ErrorNoDisponible(QStringLiteral("Comprobantes")); }
// A count of 0 would tell the caller that the company has no vouchers, which is not known here.
qint32 TProveedorComprobantes::GetCantComprobantesEmpresa(qint32)
{
    throw ErrorNoDisponible(QStringLiteral("Comprobantes"));
}
void TProveedorComprobantes::VerComprobante(qint32)
{
    throw ErrorNoDisponible(QStringLiteral("Estado de Comprobantes"));
}
void TProveedorComprobantes::ComprobantesMuestra(const QString&, const QString&)
{
    throw ErrorNoDisponible(QStringLiteral("Comprobantes"));
}
void TProveedorComprobantes::ComprobantesSinBalancear(const QString&, const QString&)
{
    throw ErrorNoDisponible(QStringLiteral("Comprobantes"));
}
// 0 already means that no voucher was chosen, so it cannot also stand for a missing window.
qint32 TProveedorComprobantes::ElegirComprobante(const QString&, const QString&)
{
    throw ErrorNoDisponible(QStringLiteral("Comprobantes"));
}
void TProveedorComprobantes::ImprimirComprobantes(const QString&)
{
    throw ErrorNoDisponible(QStringLiteral("Imprimir Comprobantes"));
}
void TProveedorComprobantes::InformeComprobantes(const QString&, const QString&)
{
    throw ErrorNoDisponible(QStringLiteral("Informe - Comprobantes"));
}
// Shares its option name with ElegirPuntoDeVentaDe, so the message alone does not tell which of
// the two was called.
qint32 TProveedorComprobantes::ElegirPuntoDeVenta(qint64)
{
    throw ErrorNoDisponible(QStringLiteral("Puntos de ventas disponibles"));
}
qint32 TProveedorComprobantes::ElegirPuntoDeVentaDe(const QString&)
{
    throw ErrorNoDisponible(QStringLiteral("Puntos de ventas disponibles"));
}

TProveedorImpuestos& ProveedorImpuestos() { return Proveedor<TProveedorImpuestos>::Actual(); }
// False would mean that the company's rows were not updated; the throw keeps that apart from a
// registry that could not be asked at all.
bool TProveedorImpuestos::PadronAgipGetPorcDeEmp(qint32, TDateTime)
{
    throw ErrorNoDisponible(QStringLiteral("Actualizar Padrón AGIP"));
}
bool TProveedorImpuestos::PadronArbaGetPorcDeEmp(qint32, TDateTime)
{
    throw ErrorNoDisponible(QStringLiteral("Actualizar Padrón ARBA"));
}
int TProveedorImpuestos::PrendeFrmAgentePercsRetsABM(const QString&, qint32&)
{
    throw ErrorNoDisponible(QStringLiteral("Agentes de Percepción y Retención"));
}
// E is neither cleared nor filled and EstadoClave is not set; data typed before the call survives
// the exception.
bool TProveedorImpuestos::GetDatosFromAFIP(const QString&, TREmpresa&, QString&)
{
    throw ErrorNoDisponible(QStringLiteral("Obtener datos de AFIP"));
}
int TProveedorImpuestos::PrendeFrmWebVerificaCUIT(const TREmpresa&)
{
    throw ErrorNoDisponible(QStringLiteral("Constancia de CUIT"));
}
void TProveedorImpuestos::FormLibroIva(qint32) { throw ErrorNoDisponible(QStringLiteral("Comprobante del Libro IVA")); }
// None of the questions in P is asked, because the throw comes first.
TResultadoPantalla TProveedorImpuestos::ExportarPami(qint64, const TPreguntasPantalla&)
{
    throw ErrorNoDisponible(QStringLiteral("Exportar al PAMI"));
}

TProveedorFacturacion& ProveedorFacturacion() { return Proveedor<TProveedorFacturacion>::Actual(); }
void TProveedorFacturacion::EditarComprobante(qint32) { throw ErrorNoDisponible(QStringLiteral("Editar")); }
void TProveedorFacturacion::Expedicion(qint32) { throw ErrorNoDisponible(QStringLiteral("Expedición")); }
void TProveedorFacturacion::ParametrosFinanciacion(qint32, const QString&)
{
    throw ErrorNoDisponible(QStringLiteral("Parámetros Financiación"));
}
void TProveedorFacturacion::CopiaFiscalComprobante(qint32)
{
    throw ErrorNoDisponible(QStringLiteral("Copia del Controlador Fiscal"));
}
// False has its own meaning here, a closing that cannot be read, after which a copy of the voucher
// is asked. Throwing keeps the caller from taking that path when there is no provider.
bool TProveedorFacturacion::CopiaFiscalCierreZ(qint32)
{
    throw ErrorNoDisponible(QStringLiteral("Copia del Controlador Fiscal"));
}
bool TProveedorFacturacion::MarcasTarjetas() { throw ErrorNoDisponible(QStringLiteral("Marcas de Tarjetas")); }

TProveedorArticulos& ProveedorArticulos() { return Proveedor<TProveedorArticulos>::Actual(); }
void TProveedorArticulos::ImprimirInventario(qint32) { throw ErrorNoDisponible(QStringLiteral("Imprimir Inventario")); }
void TProveedorArticulos::ImprimirEtiquetas(qint32) { throw ErrorNoDisponible(QStringLiteral("Imprimir Etiquetas")); }
void TProveedorArticulos::VerArticulo(qint64) { throw ErrorNoDisponible(QStringLiteral("Artículos")); }
// Ids is left unchanged, neither emptied nor filled.
bool TProveedorArticulos::ElegirArticulos(QList<qint32>&)
{
    throw ErrorNoDisponible(QStringLiteral("Buscar Artículos"));
}
// Precios is likewise unchanged, so rows the caller already had in it remain.
bool TProveedorArticulos::ImportarPrecios(QList<TPrecioImportado>&)
{
    throw ErrorNoDisponible(QStringLiteral("Importar Precios"));
}
// An empty optional would look like a search that ended without a chosen article.
std::optional<qint32> TProveedorArticulos::BuscarArticulo(quint8, const QString&, bool)
{
    throw ErrorNoDisponible(QStringLiteral("Buscar Artículo"));
}
bool TProveedorArticulos::ElegirRubros(QString&) { throw ErrorNoDisponible(QStringLiteral("Rubros")); }
int TProveedorArticulos::ElegirListaPreciosEspeciales(const TREmpresa&, qint32&)
{
    throw ErrorNoDisponible(QStringLiteral("Precio Especial"));
}

TProveedorContabilidadEmpresas& ProveedorContabilidadEmpresas()
{
    return Proveedor<TProveedorContabilidadEmpresas>::Actual();
}
// Even this plain yes-or-no question throws, so code that creates a company must expect the
// exception before any dialog is reached.
bool TProveedorContabilidadEmpresas::PreguntaImputacionCtaNuevoObjeto()
{
    throw ErrorNoDisponible(QStringLiteral("Imputación Contable"));
}
// A 0 here could be taken for a company still without assignments and lead to asking for an
// account.
int TProveedorContabilidadEmpresas::GetCantidadImputacionesEmpresa(qint32)
{
    throw ErrorNoDisponible(QStringLiteral("Imputación Contable"));
}
bool TProveedorContabilidadEmpresas::ImputarCuentaContableAEmpresa(qint32)
{
    throw ErrorNoDisponible(QStringLiteral("Imputación Contable"));
}

TProveedorImagenes& ProveedorImagenes() { return Proveedor<TProveedorImagenes>::Actual(); }
void TProveedorImagenes::VerImagenImpresion(const QString&, const QByteArray&)
{
    throw ErrorNoDisponible(QStringLiteral("Ver Imagen"));
}
// Removes no marker pictures, unlike a real map window on closing; those in a TCarpetaMarcasMapa
// folder go when that object is destroyed.
int TProveedorImagenes::PrendeGoogleMaps(const QString&, const TRGoogleMapsMark&, const QList<TRGoogleMapsMark>&)
{
    throw ErrorNoDisponible(QStringLiteral("Mapa"));
}

TProveedorDispositivos& ProveedorDispositivos() { return Proveedor<TProveedorDispositivos>::Actual(); }
// An empty optional is kept for a cancelled scan; Foto() below follows the same rule for the
// webcam.
std::optional<QByteArray> TProveedorDispositivos::Escanear(const QString&)
{
    throw ErrorNoDisponible(QStringLiteral("Escanear"));
}
std::optional<QByteArray> TProveedorDispositivos::Foto() { throw ErrorNoDisponible(QStringLiteral("Foto")); }

} // namespace trv
