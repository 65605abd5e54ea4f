#pragma once
// The voucher line record and the array of the lines of one voucher.
#include "core/text/FixedText.h"
#include "vouchers/TComprobantes.h"

#include <QString>
#include <QtGlobal>

namespace trv {

// One voucher line: a row of table ComprobantesDetalles.
struct TRCompDetalle {
    qint32 IdVenta = 0;
    qint64 IdEntidad = 0;
    quint16 IdSucursal = 0;
    qint32 IdPtoVta = 0;
    qint32 IdComprobante = 0;
    qint32 IdEmisor = 0;
    FixedText<10> CodigoEmisor;
    quint8 TipoComprobante = 0;
    quint16 NroDeRenglon = 0;
    qint32 IdEmpresa = 0;
    qint32 IdArticulo = 0;
    FixedText<20> CodigoArticulo;
    qint32 IdArtBase = 0;
    double Fecha = 0;
    double Hora = 0;
    qint32 IdProveedor = 0;
    quint16 IdTipoPrecio = 0;
    FixedText<20> CodigoArticuloExtenso;
    FixedText<120> DescripcionArticulo;
    double Cantidad = 0;
    double Paquetes = 0;
    quint8 IdUnidadMedida = 0;
    double Precio = 0;
    double PrecioCosto = 0;
    qint32 IdVendedor = 0;
    FixedText<10> CodigoVendedor;
    quint16 Rubro = 0;
    char Divisa = 0;
    char DivisaArticulo = 0;
    double CotizacionDivisa = 0;
    double ComisionVendedor = 0;
    qint32 IdDespacho = 0;
    FixedText<20> Despacho;
    FixedText<20> Origen;
    FixedText<10> Aduana;
    double Descuento = 0;
    FixedText<20> DescuentoStr;
    double PrecioBruto = 0;
    double Piezas = 0;
    double FechaDesde = 0;
    double FechaHasta = 0;
    double FechaVence = 0;
    double NetoGravado = 0;
    double NetoNoGravado = 0;
    quint8 IdTasaIva = 0;
    double PorcIVA = 0;
    double ImporteIVA = 0;
    double ImpInternoFijoImporte = 0;
    double ImpInternoPorc = 0;
    double ImpInternoPorcImporte = 0;
    double NetoComputable = 0;
    double NetoNoComputable = 0;
    double DescuentoTotal = 0;
    FixedText<20> NroSerie;
    FixedText<42> Observacion;
    double CostoNoGravado = 0;
    double RecargoPublico = 0;
    double Peso = 0;
    bool AfectoStock = false;
    quint16 IdDeposito = 0;
    quint8 Estado = 0;

    friend bool operator==(const TRCompDetalle&, const TRCompDetalle&) = default;
};

inline constexpr int CMaxCompDetalle = 128;

// The lines of one voucher, indexed from 1.
using TACompDetalle = Array1<TRCompDetalle, CMaxCompDetalle>;

// A header with its lines. Part of the model; no operation takes it.
struct TRComprobanteConDetalle {
    TRComprobante Comprobante;
    TACompDetalle Detalle;
};

// Name of the line table.
inline const QString NombreTablaComprobanteDetalle = QStringLiteral("ComprobantesDetalles");

void VaciarRCompDet(TRCompDetalle& CD);

// Does the line hold data? IdComprobante, TipoComprobante, IdEmpresa and
// DescripcionArticulo concatenated, every "0" dropped, anything left.
bool EsRCompDetAsignado(const TRCompDetalle& CD);
// Whether any of the 128 lines is assigned.
bool EsACompDetAsignado(const TACompDetalle& A);

} // namespace trv
