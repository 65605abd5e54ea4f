#pragma once
// The article as every part of the system sees it: one row of Articulos in
// one record, the article and price types, and the lookup keys.
#include "core/text/ByteSets.h"
#include "core/text/FixedText.h"

#include <QString>

#include <QtGlobal>

namespace trv {

// Article types.
inline constexpr quint8 TTipoArtArticulo = 1;
inline constexpr quint8 TTipoArtServicio = 2;
inline constexpr quint8 TTipoArtGasto = 3;
inline constexpr quint8 TTipoArtInsumo = 4;
inline constexpr quint8 TTipoArtBase = 5;
inline constexpr quint8 TTipoArtVehiculo = 6;
inline constexpr quint8 TTipoArtRecargo = 7;   // a surcharge line
inline constexpr quint8 TTipoArtCompuesto = 8; // priced from its components
inline constexpr quint8 TTipoArtTarifa = 9;

// Price types (TipoDePrecios.Tipo).
inline constexpr quint8 TPrecioCosto = 1;
inline constexpr quint8 TPrecioPublico = 2;
inline constexpr quint8 TPrecioGremio = 3;
inline constexpr quint8 TPrecioEmpresa = 4;
inline constexpr quint8 TPrecioEspecialA = 5;
inline constexpr quint8 TPrecioCostoPromedio = 6;
inline constexpr quint8 TPrecioEspecialB = 7;
inline constexpr quint8 TPrecioEspecialC = 8;
inline constexpr quint8 TPrecioPreguntar = 127; // the user is asked for one

inline constexpr int MaxNivelesInsumos = 10;

inline constexpr quint8 EstadoArticuloDesactivo = 21;

// A set of article types.
using TSOBTiposArticulos = TSetOfByte;
// Every type but expense and tariff: the article finder's default filter.
inline const TSOBTiposArticulos TodosLosTiposArticulos =
    SetOfByte({TTipoArtArticulo, TTipoArtServicio, TTipoArtInsumo, TTipoArtBase, TTipoArtVehiculo, TTipoArtRecargo,
               TTipoArtCompuesto});

inline const QString NombreTablaArticulos = QStringLiteral("Articulos");

// The unit of measure counted in whole pieces.
inline constexpr quint8 IdUnidadUnidad = 7;

// How GetRArticulo looks an article up.
enum TArticulosOrdenadosX : quint8 {
    ArtOrdXId,
    ArtOrdXCodigo,
    ArtOrdXCodigoExt,
    ArtOrdXDescripcion,
    ArtOrdXMayorImporte,
    ArtOrdXOrden,
};

// One row of Articulos. Dates are day numbers (0: none); one-character
// codes are a blank when the column is empty.
struct TRArticulo {
    qint32 IdArticulo = 0;
    qint64 IdEntidad = 0;
    quint8 IdSucursal = 0;
    FixedText<20> Codigo;
    FixedText<20> CodigoExtenso;
    FixedText<120> Descripcion;
    quint8 TipoArticulo = 0;
    qint32 IdArtBase = 0;
    qint32 IdMarca = 0;
    FixedText<40> Modelo;
    qint32 Color = 0;
    FixedText<40> UbicacionFisica;
    FixedText<10> CodListaPrecios;
    double CostoUltimaCompra = 0;
    double PrecioVenta1 = 0, PrecioVenta2 = 0, PrecioVenta3 = 0, PrecioVenta4 = 0;
    double CostoPromedio = 0;
    double PrecioVenta5 = 0, PrecioVenta6 = 0;
    double Precios9 = 0;
    double FechaAlta = 0;
    double FechaUltimoCambio = 0;
    double FechaUltimaCompra = 0;
    double FechaUltimaOperacion = 0;
    double FechaCambioPrecio = 0;
    bool ManejaStock = false;
    double FechaStockInvent = 0;
    double StockMinimo1 = 0, StockInventario = 0, StockMaximo = 0;
    bool EstaEnLista = false;
    bool EsTitulo = false;
    quint16 Rubro = 0;
    char RubroComision = 0;
    char RubroDescuento = 0;
    bool SaltaPagEnLista = false;
    double Recargos1 = 0, Recargos2 = 0, Recargos3 = 0, Recargos4 = 0, Recargos5 = 0;
    double Recargos6 = 0, Recargos7 = 0, Recargos8 = 0, Recargos9 = 0, Recargos10 = 0;
    quint8 IdUnidad = 0;
    FixedText<10> Unidades;
    char Divisa = 0;
    bool EsArticuloImportado = false;
    FixedText<25> Origen;
    qint32 IdUltDespacho = 0;
    FixedText<25> Despacho;
    FixedText<80> DescripcionAdicional1;
    FixedText<40> DescripcionAdicional2;
    FixedText<40> DescripcionAdicional3;
    double GravadoIVA = 0;
    qint32 CodActividadAfip = 0;
    qint32 Id_UltProveedor = 0;
    FixedText<10> CodUltProveedor;
    FixedText<40> NomUltProveedor;
    double ImpIntFijo = 0;
    double ImpIntPorc = 0;
    double RetUnitFija = 0;
    double Peso = 0;
    bool RecargoPorPorcetaje = false;
    bool RecargoSobreTotalFinal = false;
    double Porcentaje = 0;
    bool Descriptivo = false;
    double Volumen = 0;
    bool SoloAPedido = false;
    quint8 TipoPadre = 0;
    FixedText<20> CodigoTablaGeneradora;
    FixedText<10> CuentaContable;
    char TipoCuentaContable = 0;
    bool EsOferta = false;
    bool EsPVenta = false;
    bool EsPCompra = false;
    quint8 IdTasaIva = 0;
    double PorcentajeAlicuotaIVA = 0;
    bool PrecioVentaCambiado = false; // in memory only
    double CantidadXPaquete = 0;
    double DescuentoFijo = 0;
    bool UsaLotes = false;
    bool UsaSeries = false;
    bool TieneMensaje = false;
    FixedText<10> CodigoCOT; // the transport-code nomenclator's code
    quint8 Estado = 0;
};

// An article's settings in one deposit (a row of Depositos_Articulos).
struct TRDepositoArt {
    qint32 IdDeposArts = 0;
    qint64 IdEntidad = 0;
    qint32 IdDeposito = 0;
    qint32 IdArticulo = 0;
    FixedText<60> Ubicacion;
    double StockMin = 0;
    double StockMax = 0;
    QString Observacion;
    quint8 Estado = 0;
};

// A supplier of an article, or one of the supplier's own codes for it (a
// row of Articulos_Proveedores): the row that only relates both has no code.
struct TRArticuloProveedor {
    qint64 IdArtProv = 0;
    qint64 IdEntidad = 0;
    qint64 IdArticulo = 0;
    qint64 IdProveedor = 0;
    FixedText<10> CodigoPropio;
    QString CodigoProv; // NULL on the relating row
    QString Observacion;
    quint8 Estado = 20;
};

// A customs clearance: the import declaration under which goods entered
// (a row of Despachos). The one record of the table: the stock routines read
// it and the clearance windows and the editor's import data write it.
struct TRDespacho {
    qint32 IdDespacho = 0;
    qint64 IdEntidad = 0;
    quint16 IdSucursal = 0;
    qint32 IdComprobante = 0;
    double FechaAlta = 0;
    FixedText<50> Despacho;
    qint32 IdProveedor = 0;
    FixedText<20> CUITProveedor;
    FixedText<120> NombreProveedor;
    double FOficializacion = 0;
    FixedText<20> Via;
    qint16 IdOrigen = 0;
    qint32 IdAduana = 0;
    FixedText<120> Aduana;
    qint32 IdDespachante = 0;
    FixedText<20> CUITDespachante;
    char Divisa = 0;
    double Cotizacion = 0;
    FixedText<3> CondicionVenta;
    quint8 IdUnidad = 0;
    bool EsPropio = false;
    qint32 IdUsuario = 0;
    double LastUpdate = 0;
    quint8 Estado = 20;
};

// A stock-movement type of a company (a row of Stock_TipoMovimientos).
struct TRStockTipoMov {
    qint32 IdStkTMov = 0;
    qint64 IdEntidad = 0;
    bool IncStock = false;
    FixedText<100> Motivo;
    QString Comentario;
    quint8 Estado = 20;
};

// An inventory's detail rows as they are copied from the session's work
// table (InventTMP) under the voucher IdCompInventario.
struct TRInventarioCopia {
    qint32 IdCompInventario = 0;
};

} // namespace trv
