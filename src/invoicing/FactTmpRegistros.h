#pragma once
// The voucher editor's work voucher as the arithmetic sees it: the work
// header (Tmp_Comprobante), its lines (Tmp_ComprobanteDetalle), its
// other-tax rows (TMP_CompOtrosTributos), the editor's switches the
// arithmetic reads, and the look-ups it needs (VAT rates, perception agent
// concepts). Plain values; FactCalculo.h works on them in memory and
// FactTmpDatos.h loads and stores them.
#include <QString>
#include <QtGlobal>

#include <map>
#include <vector>

namespace trv {

// VAT rate ids of TasasIva.
inline constexpr quint8 IdTasaIVANoGrabado = 1;
inline constexpr quint8 IdTasaIVAExento = 2;
inline constexpr quint8 IdTasaIVA0 = 3;
inline constexpr quint8 IdTasaIVA105 = 4;
inline constexpr quint8 IdTasaIVA21 = 5;
inline constexpr quint8 IdTasaIVA27 = 6;
inline constexpr quint8 IdTasaIVA5 = 8;
inline constexpr quint8 IdTasaIVA025 = 9;

// VAT conditions the arithmetic names.
inline constexpr quint8 CondConsumidorFinal = 1;
inline constexpr quint8 CondRespInscripto = 2;
inline constexpr quint8 CondRespNoInscripto = 3;
inline constexpr quint8 CondExento = 4;
inline constexpr quint8 CondNoResponsable = 5;
inline constexpr quint8 CondRespInsExp = 6;
inline constexpr quint8 CondMonotributo = 7;
inline constexpr quint8 CondExentoLey = 8;
inline constexpr quint8 CondNoCategorizado = 9;
inline constexpr quint8 CondProveedorDelExterior = 10;
inline constexpr quint8 CondIVANoAlcanzado = 15;

// Other-tax rows: kind of advance and the internal taxes.
inline constexpr quint8 TipoAntTributoPerc = 1;
inline constexpr quint8 TipoAntTributoRet = 2;
inline constexpr quint8 IdTributoImpuestosInternos = 1;

// Voucher types whose lines keep their quantity pending.
inline constexpr quint8 TipoNotaPedido = 6;
inline constexpr quint8 TipoOrdenCompra = 10;
inline constexpr quint8 TipoPresupuesto = 22;
inline constexpr quint8 TipoRemito = 25;
inline constexpr quint8 TipoInvoice = 53;
inline constexpr quint8 TipoPresupuestoCompra = 95;
inline constexpr quint8 TipoOrdenTrabajo = 126;

// The most lines a work voucher has.
inline constexpr int CMaxDetallesFacturador = 512;

// The work header: one row of Tmp_Comprobante. Dates are day numbers as
// LecturaValores.h reads them.
struct TRCompTmp {
    qint64 IdTmpComp = 0;
    // Issuer, point of sale, type and number.
    qint64 IdEntidad = 0;
    quint8 IdSucursal = 0;
    quint16 IdPtoVta = 0;
    QString NroPtoVta;
    qint64 IdEmisor = 0;
    QString CodigoEmisor;
    double FechaYHora = 0;
    quint8 Tipo = 0;
    QString Numero;
    // The counterpart, its address, contact and current account.
    qint64 IdEmpresa = 0;
    QString CodEmpresa, EmpresaNombre, CUIT;
    quint8 TipoDocEmpresa = 0;
    quint8 CodCondIVA = 0;
    quint8 IdConcepto = 0;
    QString NroIngBrutos, Direccion, Localidad, Provincia;
    quint8 CodProv = 0;
    quint16 IdPais = 0;
    QString Telefono, CodPostal, Contacto, Horario, Observaciones;
    bool EmpresaTieneCtaCte = false;
    char DivisaCtaCte = 0;
    double SaldoCtaCte = 0, LimiteCtaCte = 0;
    // Seller, guarantor and the supplier code the customer knows us by.
    qint64 IdVendedor = 0;
    QString CodigoVendedor;
    qint64 IdGarante = 0;
    QString CodigoGarante;
    QString CodigoProveedorParaElCliente;
    QString PorcDescuento; // voucher discount: percentages joined by "+"
    double PorcRecargo = 0;
    double ImporteRecargoFijo = 0;
    quint8 PrecioSeleccionado = 0;
    // Currencies.
    char DivisaComprobante = 0;
    double CotizacionDivisaComprobante = 0;
    char DivisaEq = 0;
    double CotizacionDivisaEQ = 0;
    // Carrier and delivery place.
    QString Expreso;
    qint64 IdEmpLugEntrega = 0;
    QString DireccionEntrega, LocalidadEntrega;
    quint8 CodigoProvinciaEntrega = 0;
    QString ProvinciaEntrega;
    quint16 IdPaisEntrega = 0;
    qint64 IdTransporte = 0;
    QString CodTransporte;
    // The numbers of the vouchers this one comes from, and its concept.
    QString NroRemito, NroPresup, NroPedido, NroOCompra, NroOTrabajo, Concepto;
    bool MultPiezas = false;
    double PorcComisionVendedor = 0;
    bool FConIVAIncluido = false;
    double Vence = 0, FechaEntregaMax = 0, FechaLibroIVA = 0;
    double Tasa = 0;

    // Nets.
    double NetoGravado = 0, NetoNoGravado = 0, NetoTotal = 0;
    double NetoGravadoFinal = 0, NetoNoGravadoFinal = 0, NetoTotalFinal = 0;
    double NetoComputableFinal = 0, NetoNoComputableFinal = 0;
    // VAT and its nine slots, one per rate id.
    double ImporteIVA = 0, ImporteIVAFinal = 0;
    double PorcIVA1 = 0, BaseImpIVA1 = 0, NoGrabadoIVA1 = 0, ImporteIVA1 = 0;
    double PorcIVA2 = 0, BaseImpIVA2 = 0, NoGrabadoIVA2 = 0, ImporteIVA2 = 0;
    double PorcIVA3 = 0, BaseImpIVA3 = 0, NoGrabadoIVA3 = 0, ImporteIVA3 = 0;
    double PorcIVA4 = 0, BaseImpIVA4 = 0, NoGrabadoIVA4 = 0, ImporteIVA4 = 0;
    double PorcIVA5 = 0, BaseImpIVA5 = 0, NoGrabadoIVA5 = 0, ImporteIVA5 = 0;
    double PorcIVA6 = 0, BaseImpIVA6 = 0, NoGrabadoIVA6 = 0, ImporteIVA6 = 0;
    double PorcIVA7 = 0, BaseImpIVA7 = 0, NoGrabadoIVA7 = 0, ImporteIVA7 = 0;
    double PorcIVA8 = 0, BaseImpIVA8 = 0, NoGrabadoIVA8 = 0, ImporteIVA8 = 0;
    double PorcIVA9 = 0, BaseImpIVA9 = 0, NoGrabadoIVA9 = 0, ImporteIVA9 = 0;
    // Internal taxes and amounts withheld per unit.
    double ImporteImpInternoFijo = 0, ImporteImpInternoPorc = 0, ImporteImpInternoPorcFinal = 0;
    double ImporteImpInternoTotal = 0, ImporteImpInternoTotalFinal = 0;
    double ImporteRetencionunitaria = 0;
    // Totals.
    double TotalSinIVAIncluidoFinal = 0, TotalIVAIncluidoFinal = 0;
    double ImportePercepcionesTotal = 0, TotalFinal = 0;
    // Discounts and the seller's commission.
    double ImporteDescuentoSinIVA = 0, ImporteDescuentoConIVA = 0;
    double ImporteComisionVendedor = 0, PorcComisionVendedorCalculada = 0;
    // Quantities, cost and margin.
    double Peso = 0, Volumen = 0, Piezas = 0, CantArticulos = 0, TotalCosto = 0, TotalGanancia = 0;
    // The editor's "SubTotal :", "IVA :" and "Total :" boxes.
    double SubTotalPantalla = 0, IVAPantalla = 0, TotalPantalla = 0;
    // Figures the voucher forms print.
    double SubTotal1FRM = 0, SubTotal2FRM = 0, Subtotal3FRM = 0, ImporteIVAFRM = 0, ImporteDescuentoFRM = 0;
    qint16 CantBultos = 0;
    // Payment condition and cost-centre sub-concept.
    quint16 IdCondicionPago = 0;
    QString CondPago;
    quint16 TipoCondPagoSeleccionado = 0;
    qint64 IdSubCCCpto = 0;
    // What the voucher is and does: concept, electronic (export), fiscal
    // printer, stock; its authorisation.
    bool Preguntar = false;
    bool EsConcepto = false, EsFE = false, EsFEx = false, EsFiscal = false;
    bool AfectoStock = false;
    bool Autorizado = false;
    QString CAIE;
    double CAIEVto = 0;
    // The owner's last heartbeat (date and time); read only: the heartbeat
    // and the reservation write it.
    double ChkValidate = 0;
    quint8 Estado = 98;
    // Not a column. Set by the generation when it decided AfectoStock here
    // without writing it, nor the lines' AfectaStock (DecidirAfectanStock):
    // the writes of the voucher take the header's flag from this record and
    // each line's from what the write of the flags would have left in it
    // (LineaAfectaStock).
    bool MarcasStockSinGrabar = false;
};

// The four columns of VAT slot k (1 to 9) of a header.
struct SlotIVA {
    double& Porc;
    double& BaseImp;
    double& NoGrabado;
    double& Importe;
};
SlotIVA SlotIVADe(TRCompTmp& c, int k);

// One line: a row of Tmp_ComprobanteDetalle.
struct TRCompDetTmp {
    qint64 IdTmpCompDet = 0;
    qint64 IdTmpComp = 0;
    // The header's company, branch, point of sale, type and date.
    qint64 IdEntidad = 0;
    quint8 IdSucursal = 0;
    quint16 IdPtoVta = 0;
    quint8 Tipo = 0;
    double Fecha = 0;
    quint16 NroRenglon = 0;
    // The saved line it became and the lines it came from.
    qint64 IdCompDetalle = 0, IdComprobanteOri = 0, IdCompDetalleOri = 0;
    qint64 IdCompDetalleCalc = 0, IdCompDetalleCalcOri = 0;
    bool Inicializo = false;
    qint64 IdArticulo = 0;
    // Text columns of the grid.
    QString CodigoArticulo, Concepto, Descripcion, Marca, Despacho, Observacion;
    QString CodigoArticuloAnterior, CodigoExtensoArticulo, CodigoArticuloProveedor;
    quint8 TipoArticulo = 0;
    QString Unidades;
    char DivisaArticulo = 0;
    quint32 CodActividadAfip = 0;
    double PorcAlicuotaIVA = 0;
    double CostoNeto = 0;
    // Customs dispatch of an imported article.
    bool EsArticuloImportado = false;
    qint64 IdDespacho = 0;
    QString Origen, Aduana;
    quint8 IdUnidad = 0;
    bool UsarCantTotal = false;
    qint32 IdMarca = 0;
    double CantidadDias = 0, Paquetes = 0, UnidadesXPaquete = 0;
    // Price list and public surcharges.
    quint8 TipoPrecio = 0, TipoPrecioOriginal = 0;
    double RecargoPublico = 0, RecargoFijoPublico = 0, PrecioOriginalArticulo = 0;
    char RubroComision = 0, RubroDescuento = 0;
    bool YaTieneDescuento = false;
    QString PorcDescuentoStr;
    double PorcDescuentoRubro = 0, Porcentaje = 0;
    qint32 Rubro = 0;
    // Delivery.
    double Entrega = 0, Entregado = 0;
    bool NoFacturar = false, SoloAPedido = false;
    double FechaVto = 0, FechaEntregaMax = 0, FechaDesde = 0, FechaHasta = 0;
    qint64 IdProveedor = 0;
    bool PuedeSuperarCantidad = false;
    double CantidadOriginal = 0;
    // Stock, vehicles, lots and the sales directive.
    bool AfectaStock = false;
    quint16 IdDeposito = 0;
    QString TieneVehiculo;
    bool UsaLotesSeries = false;
    QString TieneLote;
    qint64 IdDirectivaVenta = 0;

    double Cantidad = 0, Piezas = 0, CantTotal = 0;
    double PorcDescuento = 0;
    quint8 IdTasaIva = 0;
    double PorcGravadoIVA = 0;
    double PorcImpuestoInterno = 0;
    double ImporteImpInternoFijoBase = 0;
    double CotizacionDivisa = 0;
    double PrecioBase = 0;

    // Per-unit bases.
    double ImporteNetoTotalBase = 0, ImporteNetoGravadoBase = 0, ImporteNetoNoGravadoBase = 0;
    double ImporteIVABase = 0;
    double ImporteImpInternoPorcBase = 0, ImporteImpInternoTotalBase = 0;
    double ImporteImpuestosDescontablesBase = 0;
    double ImporteNetoComputableBase = 0, ImporteNetoNoComputableBase = 0;
    double ImporteRetencionunitaria = 0;
    double ImporteComisionVendedor = 0;

    // Grid figures.
    double ImportePantallaunitario = 0, ImportePantallaunitarioSD = 0, ImportePantalla = 0, ImportePantallaSD = 0;
    double CostoNoGravado = 0, CostoPantallaunitario = 0, CostoPantallaTotal = 0;
    double GananciaPantallaunitario = 0, GananciaPantallaTotal = 0;

    // Per-unit prices without and with taxes, before and after the discount.
    double TotalSinImpuestoIncluido = 0, TotalImpuestoIncluido = 0;
    double TotalSinImpuestoIncluidoFinal = 0, TotalImpuestoIncluidoFinal = 0;
    // Form figures.
    double TotalCDescFRM = 0, TotalSDescFRM = 0, TotalImpDescFRM = 0;
    double TotalxCantCDescFRM = 0, TotalxCantSDescFRM = 0, TotalxCantImpDescFRM = 0;
    double TotalxCantNetoGravadoCDescFRM = 0, TotalxCantNetoNoGravadoCDescFRM = 0;

    double PesoOriginal = 0, Peso = 0, Volumen = 0;
    double Pendiente = 0;
    quint8 Estado = 20;
};

// One other-tax row: a row of TMP_CompOtrosTributos.
struct TRCompOtroTributoTmp {
    qint64 IdTMPOT = 0;
    qint64 IdTmpComp = 0;
    quint8 IdTipoAnticipoTributo = TipoAntTributoPerc;
    quint8 IdTributo = 0;
    quint16 IdGrupoAFIP = 0;
    qint32 IdAgentePercRet = 0;
    quint16 IdProvincia = 0;
    bool EsCptoNoGravado = false;
    QString Concepto;
    double Porc = 0;
    double BaseImp = 0;
    double Importe = 0;
    quint8 Estado = 20;
};

// What the arithmetic reads of a perception agent concept of the active
// company: its id and the base below which it is not perceived (0: none).
struct TRAgentePercepcion {
    qint32 IdAgentePercRet = 0;
    double ImporteMinimo = 0;
};

// The editor's switches the arithmetic reads and the one it writes
// (YaAplicoRecargo).
struct TEstadoFacturador {
    bool EsCompra = false;
    bool EsMovIntStk = false;
    bool EsVelin = false;                         // the INI switch, as the editor read it
    bool YaAplicoRecargo = false;                 // the surcharge is already in the line prices
    bool BajaStockSoloConRemito = false;          // stock goes down with delivery notes only
    bool CambioDBGrid = false;                    // a grid cell was changed
    bool MuestraFacturaConIVA = false;            // the grid shows prices with VAT
    quint8 CDP = 2;                               // decimals of prices, the branch's
    quint8 CodCondIVAEmpresa = CondRespInscripto; // the active company's own condition
};

// The work voucher of the editor: what the editor holds open while a voucher
// is built. `Actual` is the line the line routines work on.
struct TComprobanteTmp {
    TRCompTmp Cab;
    std::vector<TRCompDetTmp> Detalles;
    std::vector<TRCompOtroTributoTmp> OtrosTributos;
    std::vector<TRAgentePercepcion> AgentesPercepcion;
    std::map<quint8, double> TasasIva; // PorcIVA by rate id
    TEstadoFacturador Estado;
    int Actual = 0;

    // PorcIVA of a rate id; 0 for a rate without row.
    double PorcTasaIva(quint8 id) const;
};

} // namespace trv
