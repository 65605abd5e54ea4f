#include "vouchers/ComprobantesColumnas.h"

namespace trv {

const ColumnMap<TRComprobante>& ColumnasComprobante()
{
    using C = TRComprobante;
    static const ColumnMap<C> m(
        NombreTablaComprobante,
        {
            Col("Id_Comprobante", &C::IdComprobante).clave(),
            Col("Id_Entidad", &C::IdEntidad),
            Col("Id_Sucursal", &C::IdSucursal),
            Col("Id_PtoVta", &C::IdPtoVta),
            Col("TipoComprobante", &C::TipoComprobante),
            Col("NroPtoVta", &C::NroPtoVta),
            Col("NroComprobante", &C::NroComprobante),
            ColFecha("Fecha", &C::Fecha),
            ColFecha("FechaLibroIVA", &C::FechaLibroIVA),
            ColFecha("FechaPago", &C::FechaPago),
            ColFecha("Vence", &C::Vence),
            ColFecha("Vence2", &C::Vence2),
            ColFecha("Vence3", &C::Vence3).sinInsertar(),
            Col("Id_Emisor", &C::IdEmisor),
            Col("CodigoEmisor", &C::CodigoEmisor).vacioComoVacio(),
            Col("Id_Empresa", &C::IdEmpresa),
            Col("CodigoEmpresa", &C::CodigoEmpresa),
            Col("NombreEmpresa", &C::NombreEmpresa),
            Col("CodCondIva", &C::CodCondIva),
            Col("Id_CondicionPago", &C::IdCondPago),
            Col("TipoDocumento", &C::TipoDoc),
            Col("NroCUIT", &C::NroCUIT),
            Col("DireccionEmpresa", &C::DireccionEmpresa),
            Col("LocalidadEmpresa", &C::LocalidadEmpresa),
            Col("CodigoProvincia", &C::CodigoProvincia),
            Col("ProvinciaEmpresa", &C::ProvinciaEmpresa),
            Col("Id_PaisEmpresa", &C::IdPaisEmpresa),
            Col("Id_Vendedor", &C::IdVendedor),
            Col("CodigoVendedor", &C::CodigoVendedor),
            Col("SubTotal", &C::SubTotal),
            Col("IVA", &C::IVA),
            Col("Total", &C::Total),
            Col("TotalVto", &C::TotalVto),
            Col("Total2Vto", &C::Total2Vto),
            Col("Total3Vto", &C::Total3Vto).soloLectura(),
            Col("Saldo", &C::Saldo),
            Col("SaldoCtaCte", &C::SaldoCtaCte),
            Col("Divisa", &C::Divisa).siVacia(' '),
            Col("CotizacionDivisa", &C::CotizacionDivisa).decimales(4),
            Col("PorcComisionVendedor", &C::PorcComisionVendedor),
            Col("ImporteComisionVendedor", &C::ImporteComisionVendedor),
            Col("PorTipoComprobante", &C::PorTipoComprobante),
            Col("PorNroComprobante", &C::PorNroComprobante),
            Col("NetoGravado", &C::NetoGravado),
            Col("NetoNoGravado", &C::NetoNoGravado),
            Col("Id_Garante", &C::IdGarante),
            Col("CodigoGarante", &C::CodigoGarante),
            Col("ImpRetPercImpInternos", &C::ImpRetPercImpInternos),
            Col("ImpRetPercunitaria", &C::ImpRetPercUnitaria),
            Col("ImpRetPercIngBrutos", &C::ImpRetPercIngBrutos),
            Col("ImpRetPercGanancias", &C::ImpRetPercGanancias),
            Col("ImpRetPercIVA", &C::ImpRetPercIVA),
            Col("TotalOtrosTributos", &C::TotalOtrosTributos),
            Col("NroCompHasta", &C::NroCompHasta),
            Col("Descuentos", &C::Descuentos),
            Col("Id_CodigoEntregado", &C::IdCodigoEntregado),
            Col("CodigoEntregado", &C::CodigoEntregado),
            Col("NombreEntregado", &C::NombreEntregado),
            ColFecha("FechaRecibido", &C::FechaRecibido),
            Col("Id_CodigoRecibido", &C::IdCodigoRecibido),
            Col("CodigoRecibido", &C::CodigoRecibido),
            Col("NombreRecibido", &C::NombreRecibido),
            Col("Concepto", &C::Concepto),
            ColHora("Hora", &C::Hora),
            Col("CostoGravadoTotal", &C::CostoGravadoTotal),
            Col("CostoNoGravadoTotal", &C::CostoNoGravadoTotal),
            Col("TotalCierreTarjetas", &C::TotalCierreTarjetas),
            Col("TotalCierreContado", &C::TotalCierreContado),
            Col("TotalCierreDivisa", &C::TotalCierreDivisa),
            Col("TotalCierreCheques", &C::TotalCierreCheques),
            Col("AfectoStock", &C::AfectoStock),
            Col("CAIE", &C::CAIE),
            ColFecha("CAIEVto", &C::CAIEVto),
            Col("Id_Usuario", &C::IdUsuario),
            Col("Estado", &C::Estado),
        },
        {QStringLiteral("IvaRni"), QStringLiteral("LastUpdate")});
    return m;
}

const ColumnMap<TRCompIVA>& ColumnasCompIVA()
{
    using I = TRCompIVA;
    static const ColumnMap<I> m(QStringLiteral("ComprobantesTasasIva"),
                                {
                                    Col("Id_CompTasasIVA", &I::IdCompTasasIVA).clave(),
                                    Col("Id_Comprobante", &I::IdComprobante),
                                    Col("Id_TasaIVA", &I::IdTasaIVA),
                                    Col("PorcIVA", &I::PorcIVA),
                                    Col("BaseImp", &I::BaseImp),
                                    Col("ImpNoGrabado", &I::ImpNoGrabado),
                                    Col("ImporteIVA", &I::ImporteIVA),
                                },
                                // The row's state is kept by the voucher's state changes.
                                {QStringLiteral("Estado")});
    return m;
}

const ColumnMap<TROtrosTributos>& ColumnasOtrosTributos()
{
    using O = TROtrosTributos;
    // Lines break where the insert's column list does.
    static const ColumnMap<O> m(QStringLiteral("ComprobantesFacturasOtrosTributos"),
                                {
                                    Col("Id_OtroTributo", &O::IdOT).clave(),
                                    Col("Id_Entidad", &O::IdEntidad).soloEscritura(),
                                    Col("Id_Sucursal", &O::IdSucursal).soloEscritura(),
                                    Col("Id_PtoVta", &O::IdPtoVta).soloEscritura(),
                                    Col("Id_Comprobante", &O::IdComp),
                                    Col("Id_TipoAnticipoTributo", &O::IdTipoAnticipoTributo),
                                    Col("Id_CompCertificado", &O::IdCompCertif),
                                    Col("TipoCompCertificado", &O::TipoCompCertif),
                                    Col("Id_Empresa", &O::IdEmpresa).soloEscritura(),
                                    ColFecha("Fecha", &O::Fecha),
                                    Col("Id_Emisor", &O::IdEmisor),
                                    Col("Id_Tributo", &O::IdTributo).linea(),
                                    Col("Id_GrupoAFIP", &O::IdGrupoAFIP),
                                    Col("Id_AgentePercRet", &O::IdAgentePercRet).soloEscritura(),
                                    // Province 0 is stored as 0.
                                    Col("Id_Provincia", &O::IdProv).ceroComoCero(),
                                    Col("EsInscripto", &O::EsInscripto).linea(),
                                    Col("EsDevolucion", &O::EsDevolucion),
                                    Col("EsCptoNoGravado", &O::EsCptoNoGravado).soloEscritura(),
                                    Col("CodigoRegimen", &O::CodigoRegimen),
                                    Col("Concepto", &O::Concepto),
                                    Col("Id_TasaIVA", &O::IdTasaIVA),
                                    Col("PorcAlicuotaIVA", &O::PorcAlicuotaIVA),
                                    Col("Porc", &O::Porc).linea(),
                                    Col("BaseImp", &O::BaseImp),
                                    Col("Importe", &O::Importe),
                                    ColFija<O>("Estado", QStringLiteral("20")),
                                });
    return m;
}

const ColumnMap<TRFormaPagoDetalle>& ColumnasFormaPagoDetalle()
{
    using F = TRFormaPagoDetalle;
    static const ColumnMap<F> m(QStringLiteral("ComprobantesFormaPagoDetalle"),
                                {
                                    Col("Id_CompFormaPagoDetalle", &F::IdFormaPagoDetalle).clave(),
                                    Col("Id_Comprobante", &F::IdComprobante),
                                    Col("Tipo", &F::Tipo),
                                    ColFecha("Fecha", &F::Fecha),
                                    Col("TipoMovCaja", &F::TipoMovCaja),
                                    Col("Importe", &F::Importe),
                                    Col("ImporteDivAplicado", &F::ImporteDivAplicado),
                                    Col("Divisa", &F::Divisa),
                                    Col("Cotizacion", &F::Cotizacion),
                                    Col("Id_ComprobanteModoPago", &F::IdComprobanteModoPago),
                                    Col("TipoCompModoPago", &F::TipoCompModoPago),
                                    Col("Id_EmpresaModoPago", &F::IdEmpresaModoPago),
                                    Col("Estado", &F::Estado),
                                });
    return m;
}

} // namespace trv
