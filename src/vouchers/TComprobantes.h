#pragma once
// The voucher model: the header, VAT-rate and other-tax records in which a
// voucher travels between units, the fixed arrays in which vouchers are
// passed in bulk, the voucher-type sets and the constants of the model.
//
// Records are plain values: copied whole, cleared by assigning a
// value-initialised record (every number 0, every text empty, every flag
// false, every single character the character with code 0). Dates and times
// are the day-count doubles of the date routines (0 = no date).
#include "core/text/FixedText.h"
#include "vouchers/SetOfTipoComprobante.h"

#include <QString>
#include <QtGlobal>

namespace trv {

// Kind of settlement operation; the first argument of the collection and
// payment screens.
enum class TOperCobranza : quint8 { TOCCobro, TOCPago, TOCDepBco, TOCVtaChq };

// One voucher header: a row of table Comprobantes.
struct TRComprobante {
    qint32 IdComprobante = 0;
    qint32 IdSubComprobante = 0; // carried between callers, no column
    qint64 IdEntidad = 0;
    quint8 IdSucursal = 0;
    qint32 IdPtoVta = 0;
    quint8 TipoComprobante = 0;
    FixedText<4> NroPtoVta;
    FixedText<20> NroComprobante;
    double Fecha = 0;
    double Vence = 0;
    double Vence2 = 0;
    double Vence3 = 0;
    qint32 IdVendedor = 0;
    FixedText<10> CodigoVendedor;
    qint32 IdEmpresa = 0;
    FixedText<10> CodigoEmpresa;
    FixedText<40> NombreEmpresa;
    quint8 CodCondIva = 0;
    quint8 IdCondPago = 0;
    quint8 TipoDoc = 0;
    FixedText<20> NroCUIT;
    double FechaPago = 0;
    double FechaLibroIVA = 0;
    double SubTotal = 0;
    double IVA = 0;
    double Total = 0;
    double TotalVto = 0;
    double Total2Vto = 0;
    double Total3Vto = 0;
    double Saldo = 0;
    double SaldoCtaCte = 0;
    double PorcComisionVendedor = 0;
    double ImporteComisionVendedor = 0;
    quint8 PorTipoComprobante = 0;
    FixedText<10> PorNroComprobante;
    quint8 CodigoProvincia = 0;
    qint32 IdEmisor = 0;
    FixedText<10> CodigoEmisor;
    double NetoGravado = 0;
    double NetoNoGravado = 0;
    char Divisa = 0;
    qint32 IdGarante = 0;
    FixedText<10> CodigoGarante;
    FixedText<40> DireccionEmpresa;
    FixedText<20> LocalidadEmpresa;
    FixedText<20> ProvinciaEmpresa;
    quint16 IdPaisEmpresa = 0;
    FixedText<10> NroCompHasta;
    FixedText<10> Descuentos;
    qint32 IdCodigoEntregado = 0;
    FixedText<10> CodigoEntregado;
    FixedText<40> NombreEntregado;
    qint32 IdCodigoRecibido = 0;
    FixedText<10> CodigoRecibido;
    FixedText<40> NombreRecibido;
    double FechaRecibido = 0;
    FixedText<80> Concepto;
    FixedText<22> Responsable; // no column
    double Hora = 0;
    double CostoGravadoTotal = 0;
    double CostoNoGravadoTotal = 0;
    double CotizacionDivisa = 0;
    double TotalCierreTarjetas = 0;
    double TotalCierreContado = 0;
    double TotalCierreDivisa = 0;
    double TotalCierreCheques = 0;
    double ImpRetPercImpInternos = 0;
    double ImpRetPercUnitaria = 0;
    double ImpRetPercIngBrutos = 0;
    double ImpRetPercGanancias = 0;
    double ImpRetPercIVA = 0;
    double TotalOtrosTributos = 0;
    bool AfectoStock = false;
    FixedText<20> CAIE;
    double CAIEVto = 0;
    quint8 Estado = 0;
    qint32 IdUsuario = 0;
    bool EsFE = false;     // electronic voucher; no column
    bool EsFiscal = false; // printed on a fiscal printer; no column

    friend bool operator==(const TRComprobante&, const TRComprobante&) = default;
};

// One VAT-rate total of a voucher: a row of table ComprobantesTasasIva.
struct TRCompIVA {
    qint32 IdCompTasasIVA = 0;
    qint32 IdComprobante = 0;
    quint8 IdTasaIVA = 0;
    double PorcIVA = 0;
    double BaseImp = 0;
    double ImpNoGrabado = 0;
    double ImporteIVA = 0;

    friend bool operator==(const TRCompIVA&, const TRCompIVA&) = default;
};

// One other-tax row of a voucher (perception, withholding, internal tax or
// untaxed concept).
struct TROtrosTributos {
    qint32 IdOT = 0;
    qint64 IdEntidad = 0;
    quint8 IdSucursal = 0;
    qint32 IdPtoVta = 0;
    qint32 IdComp = 0;
    quint8 IdTipoAnticipoTributo = 0;
    qint32 IdCompCertif = 0;
    quint8 TipoCompCertif = 0;
    qint32 IdEmpresa = 0;
    double Fecha = 0;
    qint32 IdEmisor = 0;
    quint8 IdTributo = 0;
    quint16 IdGrupoAFIP = 0; // 1 withholding, 2 perception
    quint16 IdAgentePercRet = 0;
    quint8 IdProv = 0;
    bool EsInscripto = false;
    bool EsDevolucion = false;
    bool EsCptoNoGravado = false;
    FixedText<10> CodigoImpuesto;
    FixedText<20> CodigoRegimen;
    FixedText<50> Concepto;
    quint8 IdTasaIVA = 0;
    double PorcAlicuotaIVA = 0;
    double Porc = 0;
    double BaseImp = 0;
    double Importe = 0;

    friend bool operator==(const TROtrosTributos&, const TROtrosTributos&) = default;
};

// One line of a collection's or payment's breakdown: a row of
// ComprobantesFormaPagoDetalle.
struct TRFormaPagoDetalle {
    qint32 IdFormaPagoDetalle = 0;
    qint32 IdComprobante = 0;      // the collection or payment
    quint8 Tipo = 0;               // its type
    double Fecha = 0;              // its date
    quint8 TipoMovCaja = 0;        // the payment means
    double Importe = 0;            // the part voucher's total
    double ImporteDivAplicado = 0; // the part voucher's TotalVto
    char Divisa = 0;
    double Cotizacion = 0;
    qint32 IdComprobanteModoPago = 0; // the part voucher
    quint8 TipoCompModoPago = 0;
    qint32 IdEmpresaModoPago = 0;
    quint8 Estado = 0;

    friend bool operator==(const TRFormaPagoDetalle&, const TRFormaPagoDetalle&) = default;
};

// An unpaid voucher chosen for a collection or payment.
struct TRComprobanteImpago {
    TRComprobante C;
    double ImporteAImputar = 0;
    double SaldoRestante = 0;
    double PorcAPagar = 0;
    quint8 EstadoPos = 0;

    friend bool operator==(const TRComprobanteImpago&, const TRComprobanteImpago&) = default;
};

// Printed-invoice authorisation of a numerator (point of sale and type).
struct TRCAI {
    quint16 IdPtoVta = 0;
    FixedText<4> NroPtoVta;
    quint8 TipoComp = 0;
    FixedText<60> CAI;
    double FechaVto = 0;
    qint32 CompHasta = 0;

    friend bool operator==(const TRCAI&, const TRCAI&) = default;
};

// An entry of a voucher list.
struct TRComprobanteEnLista {
    TRComprobante Comprobante;

    friend bool operator==(const TRComprobanteEnLista&, const TRComprobanteEnLista&) = default;
};

// Fixed arrays, indexed from 1. Their sizes are limits of the model that
// every producer respects.
inline constexpr int CMaxComprobantes = 255;
inline constexpr int CMaxCompIVA = 20;
inline constexpr int CMaxOtrosTributos = 88;
inline constexpr int CMaxComprobantesImpagos = 128;

// A list of vouchers, filled from entry 1; an entry is free when its voucher
// is not assigned (EsRComprobanteAsignado).
using TAComprobantes = Array1<TRComprobanteEnLista, CMaxComprobantes>;
using TARCompIVA = Array1<TRCompIVA, CMaxCompIVA>;
using TAROtrosTributos = Array1<TROtrosTributos, CMaxOtrosTributos>;
using TAComprobantesImpagos = Array1<TRComprobanteImpago, CMaxComprobantesImpagos>;

// Annulment states: 3 annulled, 21 annulment, 22 deleted.
inline constexpr SetOfEstadoComprobante EstadosAnulacion{3, 21, 22};
// Every voucher state.
inline constexpr SetOfEstadoComprobante TodosLosEstados{Rango{0, 14}, 20, 21, 22, Rango{30, 43}, 98};

// Invoice, debit-note and credit-note type of each letter model
// (0 none, 1 A, 2 B, 3 C, 4 E).
inline constexpr quint8 FacturaModelo[5] = {1, 12, 13, 14, 44};
inline constexpr quint8 NotaDebitoModelo[5] = {7, 15, 16, 17, 45};
inline constexpr quint8 NotaCreditoModelo[5] = {18, 18, 19, 20, 46};

// Name of the voucher table, put after "FROM " in the voucher queries.
inline const QString NombreTablaComprobante = QStringLiteral("Comprobantes");

// Clearing.
void VaciarRComp(TRComprobante& C);
void VaciarAComp(TAComprobantes& A);
void VaciarACompImpagos(TAComprobantesImpagos& A);
void VaciarARCompIVA(TARCompIVA& A);
void VaciarAROtrosTributos(TAROtrosTributos& A);

// Does the header hold a voucher? Concatenates IdComprobante, NroPtoVta,
// NroComprobante, CodigoEmpresa, NombreEmpresa, TipoComprobante, IdEmpresa
// and Total as a whole number, drops every "0" and answers whether anything
// is left.
bool EsRComprobanteAsignado(const TRComprobante& C);
// Whether any of the 128 entries holds an assigned voucher.
bool EsAComprobantesImpagosAsignado(const TAComprobantesImpagos& A);

// Total written as a whole number, rounded half away from zero; a negative
// amount that rounds to zero keeps its sign ("-0").
QString FormatoEnteroTotal(double total);

// ---------------------------------------------------------------------------
// Voucher-type sets: one object, built in one go by DefinirComprobantesAUtilizar
// (every set empty before that) and read only everywhere else. Each build
// starts from scratch, so the entry procedures that build it again get the
// same sets.

struct TTiposComprobante {
    SetOfTipoComprobante TodosLosComprobantes;
    SetOfTipoComprobante ComprobantesDeVenta;
    SetOfTipoComprobante ComprobantesDeCompra;
    SetOfTipoComprobante FacturasDeVenta;
    SetOfTipoComprobante FacturasDeCompra;
    SetOfTipoComprobante NotasDeCredito;
    SetOfTipoComprobante NotasDeDebito;
    SetOfTipoComprobante NotasDeCreditoCompra;
    SetOfTipoComprobante NotasDeDebitoCompra;
    SetOfTipoComprobante Remitos;
    SetOfTipoComprobante Recibos;
    SetOfTipoComprobante ComprobantesExportacion;
    SetOfTipoComprobante ComprobantesFactCredito;
    SetOfTipoComprobante ComprobantesFactCreditoCompra;
    SetOfTipoComprobante ComprobantesFactCreditoEndosada;
    SetOfTipoComprobante RecibosFactura;
    SetOfTipoComprobante RecibosFacturaCompra;
    SetOfTipoComprobante ComprobantesInternos;
    SetOfTipoComprobante ComprobantesBancarios;
    SetOfTipoComprobante CamposHabilitadosFactura;
    SetOfTipoComprobante ComprobantesConArticulos;
    SetOfTipoComprobante ComprobantesConStock;
    SetOfTipoComprobante ComprobantesIncStock;
    SetOfTipoComprobante ComprobantesDecStock;
    SetOfTipoComprobante ComprobantesFiscales;
    SetOfTipoComprobante ComprobantesDeRetencion;
    SetOfTipoComprobante ComprobantesDeRetencionPagos;
    SetOfTipoComprobante ComprobantesCobros;
    SetOfTipoComprobante ComprobantesPagos;
    SetOfTipoComprobante ComprobantesUsados;
    SetOfTipoComprobante ComprobantesUsadosEmitidos;
    SetOfTipoComprobante ComprobantesUsadosRecibidos;
    SetOfTipoComprobante ComprobantesDeCaja;
    SetOfTipoComprobante ComprobantesDeFinanciacion;
    SetOfTipoComprobante CierresDeCajaFiscal;
    SetOfTipoComprobante ComprobantesElectronicos;
    SetOfTipoComprobante ComprobantesElectronicosExportacion;
    SetOfTipoComprobante ComprobantesDeImportacion;
    SetOfTipoComprobante ComprobantesImprimibles;
    SetOfTipoComprobante ComprobantesConTablaDeCalculo;
    SetOfTipoComprobante Presupuestos;
    SetOfTipoComprobante ComprobantesCtaCte;
    SetOfTipoComprobante Comisiones;
    SetOfTipoComprobante ComprobantesMovimientoStock;
    SetOfTipoComprobante ComprobantesConSaldo;
    SetOfTipoComprobante ComprobantesConConformacion;
    SetOfTipoComprobante ComprobantesModeloA;
    SetOfTipoComprobante ComprobantesModeloB;
    SetOfTipoComprobante ComprobantesModeloC;
    SetOfTipoComprobante ComprobantesModeloE;
    SetOfTipoComprobante ComprobantesModeloM;
    SetOfTipoComprobante ComprobantesDeVentaModeloA;
    SetOfTipoComprobante ComprobantesDeVentaModeloB;
    SetOfTipoComprobante ComprobantesDeVentaModeloC;
    SetOfTipoComprobante ComprobantesDeVentaModeloE;
    SetOfTipoComprobante ComprobantesDeVentaModeloM;
    SetOfTipoComprobante ComprobantesDeCompraModeloA;
    SetOfTipoComprobante ComprobantesDeCompraModeloB;
    SetOfTipoComprobante ComprobantesDeCompraModeloC;
    SetOfTipoComprobante ComprobantesDeCompraModeloE;
    SetOfTipoComprobante ComprobantesDeCompraModeloM;
    SetOfTipoComprobante ComprobantesACobrar;
    SetOfTipoComprobante ComprobantesAPagar;
    SetOfTipoComprobante ComprobantesSinNumerador;
    SetOfTipoComprobante ComprobantesCertifSicore;
};

// The sets in force.
const TTiposComprobante& TiposComprobante();

// The names every subsystem reads the sets by: read-only views of the
// members of the object in force.
extern const SetOfTipoComprobante& TodosLosComprobantes;
extern const SetOfTipoComprobante& ComprobantesDeVenta;
extern const SetOfTipoComprobante& ComprobantesDeCompra;
extern const SetOfTipoComprobante& FacturasDeVenta;
extern const SetOfTipoComprobante& FacturasDeCompra;
extern const SetOfTipoComprobante& NotasDeCredito;
extern const SetOfTipoComprobante& NotasDeDebito;
extern const SetOfTipoComprobante& NotasDeCreditoCompra;
extern const SetOfTipoComprobante& NotasDeDebitoCompra;
extern const SetOfTipoComprobante& Remitos;
extern const SetOfTipoComprobante& Recibos;
extern const SetOfTipoComprobante& ComprobantesExportacion;
extern const SetOfTipoComprobante& ComprobantesFactCredito;
extern const SetOfTipoComprobante& ComprobantesFactCreditoCompra;
extern const SetOfTipoComprobante& ComprobantesFactCreditoEndosada;
extern const SetOfTipoComprobante& RecibosFactura;
extern const SetOfTipoComprobante& RecibosFacturaCompra;
extern const SetOfTipoComprobante& ComprobantesInternos;
extern const SetOfTipoComprobante& ComprobantesBancarios;
extern const SetOfTipoComprobante& CamposHabilitadosFactura;
extern const SetOfTipoComprobante& ComprobantesConArticulos;
extern const SetOfTipoComprobante& ComprobantesConStock;
extern const SetOfTipoComprobante& ComprobantesIncStock;
extern const SetOfTipoComprobante& ComprobantesDecStock;
extern const SetOfTipoComprobante& ComprobantesFiscales;
extern const SetOfTipoComprobante& ComprobantesDeRetencion;
extern const SetOfTipoComprobante& ComprobantesDeRetencionPagos;
extern const SetOfTipoComprobante& ComprobantesCobros;
extern const SetOfTipoComprobante& ComprobantesPagos;
extern const SetOfTipoComprobante& ComprobantesUsados;
extern const SetOfTipoComprobante& ComprobantesUsadosEmitidos;
extern const SetOfTipoComprobante& ComprobantesUsadosRecibidos;
extern const SetOfTipoComprobante& ComprobantesDeCaja;
extern const SetOfTipoComprobante& ComprobantesDeFinanciacion;
extern const SetOfTipoComprobante& CierresDeCajaFiscal;
extern const SetOfTipoComprobante& ComprobantesElectronicos;
extern const SetOfTipoComprobante& ComprobantesElectronicosExportacion;
extern const SetOfTipoComprobante& ComprobantesDeImportacion;
extern const SetOfTipoComprobante& ComprobantesImprimibles;
extern const SetOfTipoComprobante& ComprobantesConTablaDeCalculo;
extern const SetOfTipoComprobante& Presupuestos;
extern const SetOfTipoComprobante& ComprobantesCtaCte;
extern const SetOfTipoComprobante& Comisiones;
extern const SetOfTipoComprobante& ComprobantesMovimientoStock;
extern const SetOfTipoComprobante& ComprobantesConSaldo;
extern const SetOfTipoComprobante& ComprobantesConConformacion;
extern const SetOfTipoComprobante& ComprobantesModeloA;
extern const SetOfTipoComprobante& ComprobantesModeloB;
extern const SetOfTipoComprobante& ComprobantesModeloC;
extern const SetOfTipoComprobante& ComprobantesModeloE;
extern const SetOfTipoComprobante& ComprobantesModeloM;
extern const SetOfTipoComprobante& ComprobantesDeVentaModeloA;
extern const SetOfTipoComprobante& ComprobantesDeVentaModeloB;
extern const SetOfTipoComprobante& ComprobantesDeVentaModeloC;
extern const SetOfTipoComprobante& ComprobantesDeVentaModeloE;
extern const SetOfTipoComprobante& ComprobantesDeVentaModeloM;
extern const SetOfTipoComprobante& ComprobantesDeCompraModeloA;
extern const SetOfTipoComprobante& ComprobantesDeCompraModeloB;
extern const SetOfTipoComprobante& ComprobantesDeCompraModeloC;
extern const SetOfTipoComprobante& ComprobantesDeCompraModeloE;
extern const SetOfTipoComprobante& ComprobantesDeCompraModeloM;
extern const SetOfTipoComprobante& ComprobantesACobrar;
extern const SetOfTipoComprobante& ComprobantesAPagar;
extern const SetOfTipoComprobante& ComprobantesSinNumerador;
extern const SetOfTipoComprobante& ComprobantesCertifSicore;

// Every type set with its name, in declaration order (65 entries).
struct TipoSetNombrado {
    const char* nombre;
    const SetOfTipoComprobante* set;
};
const QList<TipoSetNombrado>& TodosLosSetsDeTipos();

// Puts the empty object in force: every type set empty, as before the
// first DefinirComprobantesAUtilizar.
void VaciarSetOfTipoComprobantes();

// Letter of a type: 'A', 'B', 'C', 'E', 'M', 'X', or the character with
// code 0 for a type without letter.
char GetModelo(quint8 TipoComp);

// Initial state of a new voucher of the type (reads the type sets).
quint8 GetEstadoDefaultComprobante(quint8 TipoComp);

} // namespace trv
