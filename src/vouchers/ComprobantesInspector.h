#pragma once
// The voucher inspector's logic ("Estado de Comprobantes"): the table of
// open inspectors and the opening rules, one stored voucher read with all
// that hangs from it (header, lines, imputations, applied vouchers, payment
// breakdown, VAT rates and other taxes), which panels, buttons and tabs a
// voucher shows, and the look-up of the number search.
#include "core/text/Fechas.h"

#include <QList>
#include <QString>
#include <QtGlobal>

#include <array>
#include <optional>

namespace trv {

// ---- Open inspectors ---------------------------------------------------------

inline constexpr int kMaxInspectores = 32;
// The permission that lets a user look at vouchers.
inline constexpr int kPermisoInspector = 6;

inline const QString kComprobanteYaAbierto = QStringLiteral("El comprobante, ya se encuentra abierto");
inline const QString kComprobanteEliminado = QStringLiteral("Comprobante eliminado");
inline const QString kDemasiadosInspectores =
    QStringLiteral("Ya hay 32 comprobantes abiertos. Cierre alguno antes de abrir otro.");

// Slots 0 to 31, each free (id 0) or holding the voucher its inspector shows.
class TInspectoresAbiertos {
public:
    // The slot that shows the voucher; -1 when none does.
    int SlotDe(qint32 IdComp) const;
    // The first free slot; -1 when all are taken.
    int SlotLibre() const;
    // Takes the first free slot for the voucher; -1 when all are taken.
    int Ocupar(qint32 IdComp);
    void Liberar(int Slot);
    int Ocupados() const;

private:
    std::array<qint32, kMaxInspectores> m_ids{};
};
// The inspectors of the process.
TInspectoresAbiertos& InspectoresAbiertos();

enum class TAperturaInspector : quint8 {
    Abrir,
    SinId,     // id 0: result 2, nothing shown
    YaAbierto, // kComprobanteYaAbierto, result 2
    SinLugar   // kDemasiadosInspectores, result 2
};
// What opening an inspector on the voucher does, given the open ones (the
// permission is checked by the caller, which reports the refusal).
TAperturaInspector DecidirApertura(qint32 IdComp, const TInspectoresAbiertos& Abiertos);
// The information shown for a refusal; empty when nothing is shown.
QString TextoApertura(TAperturaInspector a);

// ---- The voucher ---------------------------------------------------------------

struct TCabeceraInspector {
    qint32 IdComprobante = 0;
    quint16 TipoComprobante = 0;
    quint8 Estado = 0;
    qint32 IdPtoVta = 0;
    QString NroPtoVta;
    QString NroPtoVtaConCeros; // left-padded to 4
    QString NroComprobante;
    QString NroComprobanteConCeros; // left-padded to 8, kept when longer
    TDateTime Fecha = 0;
    QString Hora;
    TDateTime FechaPago = 0;
    TDateTime Vence = 0;
    TDateTime FechaLibroIva = 0;
    qint32 IdEmpresa = 0;
    QString CodigoEmpresa;
    QString NombreEmpresa;
    QString CodigoEmisor;
    QString NroCuit;
    quint8 CodCondIVA = 0;
    double SubTotal = 0;
    double Total = 0;
    double Saldo = 0;
    double Iva = 0;
    double PorcComisionVendedor = 0;
    double ImporteComisionVendedor = 0;
    double ImpRetPercImpInternos = 0;
    double ImpRetPercunitaria = 0;
    double ImpRetPercIngBrutos = 0;
    double ImpRetPercGanancias = 0;
    double ImpRetPercIVA = 0;
    double NetoGravado = 0;
    double NetoNoGravado = 0;
    QString CodigoVendedor;
    QString NombreVendedor;
    char Divisa = 'P';
    double CotizacionDivisa = 0;
    QString Concepto;
    QString Descuentos;
    QString Usuario;
};

struct TLineaInspector {
    qint64 IdVenta = 0;
    qint64 IdArticulo = 0;
    QString CodigoArticulo;
    QString DescripcionArticulo;
    double Cantidad = 0;
    double PrecioUnitRenglon = 0;
    double PrecioTotalRenglon = 0;
    QString DivisaAbreviacion;
    double Entregado = 0;
    double Pendiente = 0;
};

// One application row: for the imputations the applying voucher, for the
// applied list the voucher this one was applied to.
struct TAplicacionInspector {
    TDateTime Fecha = 0;
    quint16 Tipo = 0;
    qint32 IdComprobante = 0;
    QString TipoNroLegal;
    double SaldoAnt = 0;
    double ImporteAplicado = 0;
    double SaldoPos = 0;
    quint8 Estado = 0;
    QString EstadoPosSTR;
};

struct TFormaPagoInspector {
    quint8 TipoMovCaja = 0;
    qint32 IdComprobanteModoPago = 0;
    QString ModoPagoCompleto;
    QString DivisaAbreviacion;
    double Cotizacion = 0;
    double Importe = 0;
};

struct TTasaIvaInspector {
    qint32 IdTasaIVA = 0;
    QString DescTasaIVA;
    double PorcIVA = 0;
    double NoGravado = 0;
    double Gravado = 0;
    double Importe = 0;
};

struct TOtroTributoInspector {
    QString Concepto;
    double Porc = 0;
    double BaseImp = 0;
    double Importe = 0;
};

struct TComprobanteInspector {
    TCabeceraInspector Cab;
    QString NombreTipo;
    quint8 EstadoTipo = 0;
    QString EstadoNombre;
    QString CondIVANombre;
    bool EsConcepto = false;
    bool EsFEAutorizada = false;
    bool EsFiscal = false;
    bool ConPendientes = false; // the delivered and pending columns apply
    double ImporteDescuento = 0;
    double TotalOtrosTributos = 0;
    QList<TLineaInspector> Lineas;
    QList<TAplicacionInspector> Imputaciones;
    QList<TAplicacionInspector> Afectados;
    QList<TFormaPagoInspector> FormaPago;
    QList<TTasaIvaInspector> TasasIva;
    QList<TOtroTributoInspector> OtrosTributos;
};

// The voucher's index row restricted to its id; nullopt when there is none.
std::optional<TComprobanteInspector> LeerComprobanteInspector(qint32 IdComp);
// Whether the delivered and pending columns apply to the type.
bool InspectorConPendientes(quint16 Tipo, bool BajaStockSoloConRemito);
// The window's title: type name, point of sale and number with their zeros.
QString TituloInspector(const TComprobanteInspector& C);
// The number with zeros: left-padded to 8, unchanged when longer.
QString NroConCerosInspector(const QString& Nro);

// ---- Panels, buttons and tabs ------------------------------------------------------

// What decides them besides the voucher: the user, the branch's settings,
// the installation's switches and the window's actions.
struct TEntornoInspector {
    bool EsSuperusuario = false;
    bool PreguntaDivisaAlFactura = false;
    bool BajaStockSoloConRemito = false;
    bool MuestraIdCompEnCompras = false;
    bool ExportarAPAMI = false;
    bool EsCorvak = false;
    bool ActCobradores = false;
    bool ActCompABMLIva = false;
    bool ActUsaContabilidad = false;
    bool ActCompGuardanDocumentos = false;
    bool ActImprimirEtiquetas = false;
};

// The voucher facts the rules read.
struct THechosInspector {
    quint16 Tipo = 0;
    quint8 Estado = 0;
    bool EsConceptoDeFactura = false; // FacturasDeVenta and a concept voucher
    bool EsFEAutorizada = false;
    bool EsFiscal = false;
    bool TieneConcepto = false;
    bool TieneDescuentos = false;
};
THechosInspector HechosDe(const TComprobanteInspector& C);

enum class TColorCampo : quint8 { Blanco, Crema, Lima, RojoClaro, Amarillo };

struct TReglasInspector {
    TColorCampo ColorEstado = TColorCampo::Blanco;
    TColorCampo ColorSaldo = TColorCampo::Crema;
    bool PanelDivisa = false;
    bool IdVisible = false;
    bool LineasDeConcepto = false; // code, quantity and unit price hidden; "Concepto"
    bool LineasConPendientes = false;
    bool CambiarVendedorVisible = false;
    bool EliminarHabilitado = false;
    bool AnularHabilitado = false;
    bool CambiarEstadoHabilitado = false;
    bool CambiarSaldoVisible = false;
    bool ImprimirHabilitado = false;
    bool FinanciacionHabilitado = false;
    bool TabConformacion = false;
    bool TabsDetalleImputaciones = false;
    bool PanelVendedor = false;
    QString EtiquetaVendedor = QStringLiteral("Vendedor");
    bool PanelConcepto = false;
    bool FechaPagoVisible = false;
    bool FechaLibroIvaVisible = false;
    bool EditarVisible = false;
    bool AsientoVisible = false;
    bool TabDocumentos = false;
    bool ExportarPamiVisible = false;
    bool EtiquetasVisible = false;
    bool PanelDescuento = false;
    bool ImprimirResumenVisible = false;
    bool PagarComisionVisible = false; // the superuser's commission payment and second edit button
    friend bool operator==(const TReglasInspector&, const TReglasInspector&) = default;
};
TReglasInspector ReglasInspector(const THechosInspector& H, const TEntornoInspector& E);

// The branch settings and installation switches of the environment (the
// actions are the window's).
TEntornoInspector EntornoInspectorActual();

// "Comprobante en …", "Cotización …", "Total en …" of the currency panel.
struct TPanelDivisa {
    QString Comprobante;
    QString Cotizacion;
    QString Total;
};
TPanelDivisa PanelDivisaInspector(const TComprobanteInspector& C);
// "Descuento : " and the discount amount.
QString TextoDescuentoInspector(const TComprobanteInspector& C);

// The SQL expression of a voucher's legal number from its point-of-sale and
// number columns: "0003-00001531"; a number stored with other characters
// (a typed legal number such as "00012-00000044") is shown as stored
// instead of failing the whole query.
QString SqlNroLegal(const QString& ColPtoVta, const QString& ColNro);

// ---- Number search -----------------------------------------------------------------

// The voucher of the type, own point of sale and number, or of the type,
// supplier, point of sale and number for a purchase type; 0 when none.
qint32 BuscarComprobanteXNro(quint16 Tipo, qint32 IdPtoVta, const QString& NroPtoVta, const QString& Nro,
                             qint32 IdProveedor);
// "No se encuentra <type> <0003-00000015>" and, for a supplier, " de <name>".
QString TextoNoSeEncuentra(quint16 Tipo, const QString& NroPtoVta, const QString& Nro,
                           const QString& NombreProveedor = QString());

} // namespace trv
