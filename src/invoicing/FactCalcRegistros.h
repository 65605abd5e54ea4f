#pragma once
// The calculated copies of a saved voucher, as records: the editor's work
// header and lines as they were when the voucher was saved (every figure of
// the totals engine and every attribute printing needs), the lots and serial
// numbers of the lines, the other taxes as computed, the export data and the
// parts of a mixed collection; and the customs clearance an import voucher
// records. Field names are the column names without underscores; dates are
// day numbers as LecturaValores.h reads them.
#include "vouchers/ComprobantesCalc.h"

#include <QString>
#include <QtGlobal>

namespace trv {

// A calculated line: the work line as it was saved, with what is pending and delivered. A row of CompDetallesCalc.
struct TRCompDetalleCalc {
    qint64 IdCompDetalleCalc = 0;
    qint64 IdComp = 0;
    qint64 IdCompDetalle = 0;
    qint64 IdEntidad = 0;
    qint16 IdSucursal = 0;
    qint16 IdPtoVta = 0;
    qint64 IdComprobanteOri = 0;
    qint64 IdCompDetalleOri = 0;
    qint64 IdCompDetalleCalcOri = 0;
    bool Inicializo = false;
    quint8 Tipo = 0;
    double Fecha = 0;
    qint16 NroRenglon = 0;
    double ImportePantalla = 0;
    double ImportePantallaSD = 0;
    double ImportePantallaunitario = 0;
    double ImportePantallaunitarioSD = 0;
    double CostoPantallaunitario = 0;
    double CostoPantallaTotal = 0;
    double GananciaPantallaunitario = 0;
    double GananciaPantallaTotal = 0;
    double PrecioBase = 0;
    quint32 CodActividadAfip = 0;
    double PorcGravadoIVA = 0;
    quint8 IdTasaIVA = 0;
    double PorcAlicuotaIVA = 0;
    double ImporteNetoGravadoBase = 0;
    double ImporteNetoNoGravadoBase = 0;
    double ImporteNetoTotalBase = 0;
    double ImporteIVABase = 0;
    double ImporteNetoComputableBase = 0;
    double ImporteNetoNoComputableBase = 0;
    double CostoNoGravado = 0;
    double CostoNeto = 0;
    double PorcImpuestoInterno = 0;
    double ImporteImpInternoFijoBase = 0;
    double ImporteImpInternoPorcBase = 0;
    double ImporteImpInternoTotalBase = 0;
    double ImporteImpuestosDescontablesBase = 0;
    double TotalImpuestoIncluidoFinal = 0;
    double TotalSinImpuestoIncluidoFinal = 0;
    double TotalImpuestoIncluido = 0;
    double TotalSinImpuestoIncluido = 0;
    double ImporteRetencionunitaria = 0;
    double TotalCDescFRM = 0;
    double TotalSDescFRM = 0;
    double TotalxCantCDescFRM = 0;
    double TotalxCantSDescFRM = 0;
    double TotalxCantNetoGravadoCDescFRM = 0;
    double TotalxCantNetoNoGravadoCDescFRM = 0;
    qint64 IdArticulo = 0;
    QString CodigoArticulo;
    QString CodigoArticuloAnterior;
    QString CodigoExtensoArticulo;
    QString CodigoArticuloProveedor;
    quint8 TipoArticulo = 0;
    QString Unidades;
    QString Descripcion;
    QString Observacion;
    char DivisaArticulo = 0;
    double CotizacionDivisa = 0;
    QString Concepto;
    bool EsArticuloImportado = false;
    qint64 IdDespacho = 0;
    QString DESPACHO;
    QString ORIGEN;
    QString ADUANA;
    qint16 IdUnidad = 0;
    double Cantidad = 0;
    double CantTotal = 0;
    qint32 IdMarca = 0;
    QString Marca;
    bool USARCantTotal = false;
    double Piezas = 0;
    double CantidadDias = 0;
    double Paquetes = 0;
    double UnidadesXPaquete = 0;
    qint16 TipoPrecio = 0;
    qint16 TipoPrecioOriginal = 0;
    double RecargoPublico = 0;
    double RecargoFijoPublico = 0;
    double PrecioOriginalArticulo = 0;
    double ImporteComisionVendedor = 0;
    char RubroComision = 0;
    char RubroDescuento = 0;
    double PorcDescuento = 0;
    QString PorcDescuentoStr;
    double PorcDescuentoRubro = 0;
    double Porcentaje = 0;
    qint32 RUBRO = 0;
    double ENTREGA = 0;
    double Entregado = 0;
    double Pendiente = 0;
    double Peso = 0;
    double Volumen = 0;
    bool NOFACTURAR = false;
    bool SOLOAPEDIDO = false;
    double FechaVto = 0;
    double FechaEntregaMax = 0;
    double FechaDesde = 0;
    double FechaHasta = 0;
    qint64 IdProveedor = 0;
    bool PuedeSuperarCantidad = false;
    double CantidadOriginal = 0;
    bool AfectaStock = false;
    qint16 IdDeposito = 0;
    qint64 IdDirectivaVenta = 0;
    quint8 Estado = 20;
};

// A lot or batch of a saved line. A row of CompDetalleCalcLotes.
struct TRCompDetalleCalcLote {
    qint64 IdCompDetalleCalcLote = 0;
    qint64 IdEntidad = 0;
    qint64 IdComp = 0;
    qint64 IdCompDetalle = 0;
    qint64 IdArticulo = 0;
    qint64 IdLote = 0;
    QString Lote;
    double FVtoLote = 0;
    QString Partida;
    double FVtoPartida = 0;
    double Cantidad = 0;
    quint8 Estado = 20;
};

// A serial number of a lot of a saved line. A row of CompDetalleCalcLotesSeries.
struct TRCompDetalleCalcLoteSerie {
    qint64 IdCompDetalleCalcLoteSerie = 0;
    qint64 IdComp = 0;
    qint64 IdCompDetalle = 0;
    qint64 IdLote = 0;
    qint64 IdLoteSerie = 0;
    QString NroSerie;
    qint64 IdArticulo = 0;
};

// A perception or other tax as the totals engine computed it. A row of CompCalcOtrosTributos.
struct TRCompCalcOtroTributo {
    qint64 IdCompCalcOT = 0;
    qint64 IdComp = 0;
    qint16 IdTributo = 0;
    qint16 IdGrupoAFIP = 0;
    qint16 IdAgentePercRet = 0;
    qint16 IdProvincia = 0;
    QString Concepto;
    double Porc = 0;
    double BaseImp = 0;
    double Importe = 0;
};

// The export data of an export voucher. A row of CompCalcExpImp.
struct TRCompCalcExpImp {
    qint64 IdCompCalcExpImp = 0;
    qint64 IdComp = 0;
    qint16 IdDestinoCmp = 0;
    qint16 IdIdioma = 0;
    bool Ape = false;
    QString IncoTerms;
    QString DetalleIncoTerms;
    QString OtrosDatosComerciales;
    QString OtrosDatosGenerales;
    double FOB = 0;
    double Flete = 0;
    double Seguro = 0;
    double DerechosDeImportacion = 0;
    double TasaEstadistica = 0;
};

// A part of a mixed collection. A row of CompCalcCobroMixto.
struct TRCompCalcCobroMixto {
    qint64 IdCompCalcCobroMixto = 0;
    qint64 IdComp = 0;
    qint64 IdEntidad = 0;
    quint8 TipoMovCaja = 0;
    qint64 IdBanco = 0;
    qint64 IdTarjetaPlan = 0;
    qint64 IdTarjeta = 0;
    qint16 NroPlan = 0;
    qint16 Cuotas = 0;
    double Importe = 0;
    double PorcInteres = 0;
    double ImporteRecargo = 0;
    double ImporteCuota = 0;
    double TotalConRecargo = 0;
    quint8 Estado = 20;
};

} // namespace trv
