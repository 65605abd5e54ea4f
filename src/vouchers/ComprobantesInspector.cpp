/*
 * Gathers what the voucher inspector window shows and decides which of its parts are visible or
 * enabled. A small table of open windows is consulted before opening; then the header is read
 * first, and its id and type steer the reading of lines, applications, means of payment, VAT rates
 * and other taxes into one TComprobanteInspector. HechosDe reduces that to a few facts, which
 * ReglasInspector combines with the settings of EntornoInspectorActual to give the visibility
 * rules without any query of its own. The rest builds captions and finds a voucher by its number.
 */
#include "vouchers/ComprobantesInspector.h"

#include "core/data/Consulta.h"
#include "core/data/DataModule.h"
#include "core/data/Divisas.h"
#include "core/settings/IniSistema.h"
#include "core/text/Decimal.h"
#include "core/text/Formatos.h"
#include "vouchers/Comprobantes.h"
#include "vouchers/ComprobantesAplicaciones.h"
#include "vouchers/ComprobantesConsultas.h"
#include "vouchers/ComprobantesLectura.h"
#include "vouchers/ComprobantesNumeracion.h"
#include "vouchers/OtrosTributos.h"
#include "vouchers/TComprobantes.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace trv {

// ---- Open inspectors ---------------------------------------------------------

int TInspectoresAbiertos::SlotDe(qint32 IdComp) const
{
    // 0 marks a free slot in m_ids, so looking it up would return an empty slot as if a voucher
    // were open there.
    if (IdComp == 0)
        return -1;
    for (int i = 0; i < kMaxInspectores; ++i)
        if (m_ids[std::size_t(i)] == IdComp)
            return i;
    return -1;
}

// Returns the lowest free slot, or -1 when every slot holds an id. Slots are not shifted when one
// is released, so a window can keep its number while it is open.
int TInspectoresAbiertos::SlotLibre() const
{
    for (int i = 0; i < kMaxInspectores; ++i)
        if (m_ids[std::size_t(i)] == 0)
            return i;
    return -1;
}

// Takes the first free slot and returns it, or -1 with nothing changed when the table is full. It
// does not look for the id among the taken slots, so DecidirApertura must be asked first or one
// voucher could hold two slots. An id of 0 would leave the slot free.
int TInspectoresAbiertos::Ocupar(qint32 IdComp)
{
    const int s = SlotLibre();
    if (s >= 0)
        m_ids[std::size_t(s)] = IdComp;
    return s;
}

void TInspectoresAbiertos::Liberar(int Slot)
{
    // The range check lets a caller hand back the -1 of a failed Ocupar without effect.
    if (Slot >= 0 && Slot < kMaxInspectores)
        m_ids[std::size_t(Slot)] = 0;
}

int TInspectoresAbiertos::Ocupados() const
{
    int n = 0;
    for (qint32 id : m_ids)
        n += id != 0 ? 1 : 0;
    return n;
}

TInspectoresAbiertos& InspectoresAbiertos()
{
    // Built on the first call and shared by the whole process, so all callers see the same slots.
    static TInspectoresAbiertos abiertos;
    return abiertos;
}

// The order of the tests matters: a voucher that is already open answers YaAbierto even when every
// slot is taken, and SinLugar is left for one that would need a new slot. Nothing is reserved
// here; the caller still has to call Ocupar.
TAperturaInspector DecidirApertura(qint32 IdComp, const TInspectoresAbiertos& Abiertos)
{
    if (IdComp <= 0)
        return TAperturaInspector::SinId;
    if (Abiertos.SlotDe(IdComp) >= 0)
        return TAperturaInspector::YaAbierto;
    if (Abiertos.SlotLibre() < 0)
        return TAperturaInspector::SinLugar;
    return TAperturaInspector::Abrir;
}

QString TextoApertura(TAperturaInspector a)
{
    switch (a) {
    case TAperturaInspector::YaAbierto: return kComprobanteYaAbierto;
    case TAperturaInspector::SinLugar: return kDemasiadosInspectores;
    // Abrir and SinId have no message, so the caller gets an empty text.
    default: return QString();
    }
}

// ---- The voucher ---------------------------------------------------------------

namespace {

// Trims the text and pads it on the left with zeros up to the width: "125" with width 8 becomes
// "00000125". A longer text is returned whole, never cut, and an empty one becomes all zeros.
QString Ceros(const QString& s, int ancho)
{
    const QString t = s.trimmed();
    return t.size() >= ancho ? t : QString(ancho - t.size(), QLatin1Char('0')) + t;
}

// Fills the header and the names that go with it from a single row. Seller, user, type and VAT
// condition come through LEFT JOINs, so a voucher lacking one of them is still found. When there
// is no such voucher, hay is false and C is left as it was.
void LeerCabecera(qint32 IdComp, TComprobanteInspector& C, bool& hay)
{
    const QString sql = Lineas(
        {QStringLiteral("SELECT C.Id_Comprobante, CAST(C.TipoComprobante AS UNSIGNED) AS TipoComprobante, C.Estado,"),
         QStringLiteral("       C.Id_PtoVta, C.NroPtoVta, C.NroComprobante, C.Fecha, C.Hora, C.FechaPago, C.Vence,"),
         QStringLiteral(
             "       C.FechaLibroIVA, C.Id_Empresa, C.CodigoEmpresa, C.NombreEmpresa, C.CodigoEmisor, C.NroCUIT,"),
         QStringLiteral("       C.CodCondIva, C.SubTotal, C.Total, C.Saldo, C.IVA, C.PorcComisionVendedor,"),
         QStringLiteral("       C.ImporteComisionVendedor, C.ImpRetPercImpInternos, C.ImpRetPercunitaria,"),
         QStringLiteral("       C.ImpRetPercIngBrutos, C.ImpRetPercGanancias, C.ImpRetPercIVA, C.NetoGravado,"),
         QStringLiteral("       C.NetoNoGravado, V.Codigo AS CodigoVendedor, V.Nombre AS NombreVendedor, C.Divisa,"),
         QStringLiteral("       C.CotizacionDivisa, C.Concepto, C.Descuentos, U.Usuario AS Usuario,"),
         QStringLiteral("       T.Nombre AS NombreTipo, CI.Nombre AS CondIVANombre"),
         QStringLiteral("FROM Comprobantes AS C"),
         QStringLiteral("LEFT JOIN Empresas AS V ON (V.Id_Empresa = C.Id_Vendedor)"),
         QStringLiteral("LEFT JOIN Usuarios AS U ON (U.Id_Usuario = C.Id_Usuario)"),
         QStringLiteral("LEFT JOIN TiposComprobantes AS T ON (T.Tipo = C.TipoComprobante)"),
         QStringLiteral("LEFT JOIN vxtables.CondicionesIVAGes AS CI ON (CI.Tipo = C.CodCondIva)"),
         QStringLiteral("WHERE (C.Id_Comprobante = ") + N(IdComp) + QStringLiteral(")")});
    QSqlQuery q = Conexion().query(sql);
    hay = q.next();
    if (!hay)
        return;
    const Fila f(q.record());
    TCabeceraInspector& c = C.Cab;
    c.IdComprobante = qint32(f.i64("Id_Comprobante"));
    c.TipoComprobante = quint16(f.u("TipoComprobante"));
    c.Estado = quint8(f.u("Estado"));
    c.IdPtoVta = qint32(f.i64("Id_PtoVta"));
    c.NroPtoVta = f.s("NroPtoVta");
    c.NroPtoVtaConCeros = Ceros(c.NroPtoVta, 4);
    c.NroComprobante = f.s("NroComprobante");
    c.NroComprobanteConCeros = NroConCerosInspector(c.NroComprobante);
    c.Fecha = f.fecha("Fecha");
    // Keeps the first five characters, so "14:35:20" is shown as "14:35"; a NULL time stays an
    // empty text.
    c.Hora = f.v("Hora").isNull() ? QString() : f.s("Hora").left(5);
    c.FechaPago = f.fecha("FechaPago");
    c.Vence = f.fecha("Vence");
    c.FechaLibroIva = f.fecha("FechaLibroIVA");
    c.IdEmpresa = qint32(f.i64("Id_Empresa"));
    c.CodigoEmpresa = f.s("CodigoEmpresa");
    c.NombreEmpresa = f.s("NombreEmpresa");
    c.CodigoEmisor = f.s("CodigoEmisor");
    c.NroCuit = f.s("NroCUIT");
    c.CodCondIVA = quint8(f.u("CodCondIva"));
    c.SubTotal = f.d("SubTotal");
    c.Total = f.d("Total");
    c.Saldo = f.d("Saldo");
    c.Iva = f.d("IVA");
    c.PorcComisionVendedor = f.d("PorcComisionVendedor");
    c.ImporteComisionVendedor = f.d("ImporteComisionVendedor");
    c.ImpRetPercImpInternos = f.d("ImpRetPercImpInternos");
    c.ImpRetPercunitaria = f.d("ImpRetPercunitaria");
    c.ImpRetPercIngBrutos = f.d("ImpRetPercIngBrutos");
    c.ImpRetPercGanancias = f.d("ImpRetPercGanancias");
    c.ImpRetPercIVA = f.d("ImpRetPercIVA");
    c.NetoGravado = f.d("NetoGravado");
    c.NetoNoGravado = f.d("NetoNoGravado");
    c.CodigoVendedor = f.s("CodigoVendedor");
    c.NombreVendedor = f.s("NombreVendedor");
    // A voucher without a currency letter is taken as 'P', the same default the SQL for lines and
    // means of payment applies.
    c.Divisa = f.letra("Divisa", 'P');
    c.CotizacionDivisa = f.d("CotizacionDivisa");
    c.Concepto = f.s("Concepto");
    c.Descuentos = f.s("Descuentos");
    c.Usuario = f.s("Usuario");
    C.NombreTipo = f.s("NombreTipo");
    C.CondIVANombre = f.s("CondIVANombre");
    C.EstadoTipo = c.Estado;
    C.EstadoNombre = GetNombreEstado(c.Estado);
}

// Appends the voucher's lines, leaving out those in state 3 or 22. It relies on the header and on
// C.ConPendientes being set already, since they choose the price rule and the columns of the
// query.
void LeerLineas(TComprobanteInspector& C)
{
    const QString id = N(C.Cab.IdComprobante);
    // Asked once for the whole voucher, because the answer depends on its type and not on the
    // line.
    const bool deCobro =
        Valor<bool>(QStringLiteral("SELECT EsComprobanteDeCobro(") + N(C.Cab.TipoComprobante) + QStringLiteral(")"));
    QStringList sql{
        QStringLiteral("SELECT V.Id_Venta, V.Id_Articulo, V.CodigoArticulo, V.DescripcionArticulo, V.Cantidad,"),
        QStringLiteral("       V.Precio, V.ImporteIVA, V.Descuento, D.Abreviacion AS DivisaAbreviacion,")};
    // Both branches give the same two column names, so the reading loop below need not know which
    // one ran.
    if (C.ConPendientes)
        sql << QStringLiteral("       IFNULL(CDC.Entregado, 0) AS Entregado, IFNULL(CDC.Pendiente, 0) AS Pendiente");
    else
        sql << QStringLiteral("       0.00 AS Entregado, 0.00 AS Pendiente");
    // The state test on CompDetallesCalc sits in the ON clause: in the WHERE it would drop every
    // line that has no calculated row, while here such a line stays and IFNULL turns its
    // quantities into 0.
    sql << QStringLiteral("FROM ComprobantesDetalles AS V")
        << QStringLiteral("LEFT JOIN CompDetallesCalc AS CDC ON (CDC.Id_Comp = V.Id_Comprobante)AND"
                          "(CDC.Id_CompDetalle = V.Id_Venta)AND NOT(CDC.Estado = 22)")
        << QStringLiteral("LEFT JOIN Divisas AS D ON (D.Codigo = IF(IFNULL(V.Divisa, '') = '', 'P', V.Divisa))")
        << QStringLiteral("WHERE (V.Id_Comprobante = ") + id + QStringLiteral(")AND NOT(V.Estado IN (3, 22))")
        << QStringLiteral("ORDER BY V.NroDeRenglon, V.Id_Venta");
    QSqlQuery q = Conexion().query(Lineas(sql));
    while (q.next()) {
        const Fila f(q.record());
        TLineaInspector l;
        l.IdVenta = f.i64("Id_Venta");
        l.IdArticulo = f.i64("Id_Articulo");
        l.CodigoArticulo = f.s("CodigoArticulo").trimmed();
        l.DescripcionArticulo = f.s("DescripcionArticulo");
        l.Cantidad = f.d("Cantidad");
        const double precio = f.d("Precio");
        const double desc = f.d("Descuento");
        // On collection vouchers the unit price carries the line's tax and the discount is not
        // applied: price 100 with ImporteIVA 21 and quantity 2 gives 121 and 242.
        if (deCobro) {
            l.PrecioUnitRenglon = precio + f.d("ImporteIVA");
            l.PrecioTotalRenglon = l.PrecioUnitRenglon * l.Cantidad;
        } else {
            // Elsewhere the tax is left out and the discount is a percentage: price 200, discount
            // 10 and quantity 3 give a unit price of 180 and a total of 600 - 60 = 540.
            l.PrecioUnitRenglon = precio - precio * desc / 100.0;
            const double total = precio * l.Cantidad;
            l.PrecioTotalRenglon = total - total * desc / 100.0;
        }
        l.DivisaAbreviacion = f.s("DivisaAbreviacion");
        l.Entregado = f.d("Entregado");
        l.Pendiente = f.d("Pendiente");
        C.Lineas.append(l);
    }
}

// Imputations (the vouchers applied to this one) or the vouchers this one was
// applied to; commission rows (with a sub-voucher) are not shown.
QList<TAplicacionInspector> LeerAplicaciones(qint32 IdComp, bool Imputaciones)
{
    // One table serves both directions by swapping the columns. For imputations this voucher is
    // the affected side, Id_ComprobanteAfectado, and the other one is Id_Comprobante; for the
    // second list the roles are reversed. The three names must change together, or rows would be
    // matched on one side and described from the other.
    const QString otro = Imputaciones ? QStringLiteral("A.Id_Comprobante") : QStringLiteral("A.Id_ComprobanteAfectado");
    const QString tipo = Imputaciones ? QStringLiteral("A.Tipo") : QStringLiteral("A.TipoAfectado");
    const QString propio =
        Imputaciones ? QStringLiteral("A.Id_ComprobanteAfectado") : QStringLiteral("A.Id_Comprobante");
    const QString sql = Lineas(
        {QStringLiteral("SELECT A.Fecha, ") + tipo + QStringLiteral(" AS Tipo, ") + otro +
             QStringLiteral(" AS Id_Otro,"),
         QStringLiteral("       CONCAT(IFNULL(T.NombreAbreviado, ''), ' ', ") +
             SqlNroLegal(QStringLiteral("O.NroPtoVta"), QStringLiteral("O.NroComprobante")) +
             QStringLiteral(") AS TipoNroLegal,"),
         QStringLiteral(
             "       A.SaldoAnt, A.ImporteAplicado, A.SaldoPos, A.Estado, GetNombreEstado(A.Estado) AS EstadoPosSTR"),
         QStringLiteral("FROM ComprobantesAfectadosSaldos AS A"),
         QStringLiteral("LEFT JOIN Comprobantes AS O ON (O.Id_Comprobante = ") + otro + QStringLiteral(")"),
         QStringLiteral("LEFT JOIN TiposComprobantes AS T ON (T.Tipo = O.TipoComprobante)"),
         QStringLiteral("WHERE (") + propio + QStringLiteral(" = ") + N(IdComp) +
             QStringLiteral(")AND(IFNULL(A.Id_SubComprobante, 0) = 0)AND NOT(A.Estado IN (3, 22))"),
         Imputaciones ? QStringLiteral("ORDER BY A.Fecha, A.Id_CompAfectadoSaldo")
                      : QStringLiteral("ORDER BY A.Fecha, TipoNroLegal")});
    QList<TAplicacionInspector> r;
    QSqlQuery q = Conexion().query(sql);
    while (q.next()) {
        const Fila f(q.record());
        TAplicacionInspector a;
        a.Fecha = f.fecha("Fecha");
        a.Tipo = quint16(f.u("Tipo"));
        a.IdComprobante = qint32(f.i64("Id_Otro"));
        a.TipoNroLegal = f.s("TipoNroLegal");
        a.SaldoAnt = f.d("SaldoAnt");
        a.ImporteAplicado = f.d("ImporteAplicado");
        a.SaldoPos = f.d("SaldoPos");
        a.Estado = quint8(f.u("Estado"));
        a.EstadoPosSTR = f.s("EstadoPosSTR");
        r.append(a);
    }
    return r;
}

// Id_ComprobanteModoPago holds a cheque id for kinds 4 and 5 and a voucher id for the other kinds
// that use it. The kind tests in the two joins keep a cheque from being matched with a voucher
// that happens to have the same number. A NULL state counts as 20, because NOT(NULL IN (3, 22))
// would be NULL and hide the lines written without a part voucher, such as cash.
void LeerFormaPago(TComprobanteInspector& C)
{
    // The description of each means by its kind: cash names its currency,
    // cheques their internal and printed numbers, a transfer its voucher's
    // number and concept, withholdings their certificate's legal number.
    const QString sql = Lineas(
        {QStringLiteral("SELECT F.TipoMovCaja, F.Id_ComprobanteModoPago, F.Importe, F.Cotizacion,"),
         QStringLiteral("       D.Abreviacion AS DivisaAbreviacion,"), QStringLiteral("       CASE"),
         QStringLiteral(
             "         WHEN F.TipoMovCaja = 3 THEN CONCAT(GetNombreTipoMovCaja(3), ' en ', IFNULL(D.Nombre, ''))"),
         QStringLiteral(
             "         WHEN F.TipoMovCaja IN (4, 5) THEN CONCAT(GetNombreTipoMovCaja(F.TipoMovCaja), '.', 'Int.',"),
         QStringLiteral("              IFNULL(TRIM(CH.NroInterno), ''), ' - Nro.', IFNULL(CH.NroCheque, ''))"),
         QStringLiteral("         WHEN F.TipoMovCaja IN (6, 8, 9, 15) THEN GetNombreTipoMovCaja(F.TipoMovCaja)"),
         QStringLiteral(
             "         WHEN F.TipoMovCaja = 7 THEN CONCAT(GetNombreTipoMovCaja(7), '.', IFNULL(M.NroComprobante, ''),"),
         QStringLiteral("              ' ', IFNULL(M.Concepto, ''))"),
         QStringLiteral("         ELSE CONCAT(IFNULL(GetNombreTipoMovCaja(F.TipoMovCaja), ''), '.',"),
         QStringLiteral("              IFNULL(") +
             SqlNroLegal(QStringLiteral("M.NroPtoVta"), QStringLiteral("M.NroComprobante")) + QStringLiteral(", ''))"),
         QStringLiteral("       END AS ModoPagoCompleto"), QStringLiteral("FROM ComprobantesFormaPagoDetalle AS F"),
         QStringLiteral("LEFT JOIN Divisas AS D ON (D.Codigo = IF(IFNULL(F.Divisa, '') = '', 'P', F.Divisa))"),
         QStringLiteral(
             "LEFT JOIN Cheques AS CH ON (F.TipoMovCaja IN (4, 5))AND(CH.Id_Cheque = F.Id_ComprobanteModoPago)"),
         QStringLiteral("LEFT JOIN Comprobantes AS M ON NOT(F.TipoMovCaja IN (3, 4, 5))AND"
                        "(M.Id_Comprobante = F.Id_ComprobanteModoPago)"),
         QStringLiteral("WHERE (F.Id_Comprobante = ") + N(C.Cab.IdComprobante) +
             QStringLiteral(")AND NOT(IFNULL(F.Estado, 20) IN (3, 22))"),
         QStringLiteral("ORDER BY F.Id_CompFormaPagoDetalle")});
    QSqlQuery q = Conexion().query(sql);
    while (q.next()) {
        const Fila f(q.record());
        TFormaPagoInspector p;
        p.TipoMovCaja = quint8(f.u("TipoMovCaja"));
        p.IdComprobanteModoPago = qint32(f.i64("Id_ComprobanteModoPago"));
        p.ModoPagoCompleto = f.s("ModoPagoCompleto");
        p.DivisaAbreviacion = f.s("DivisaAbreviacion");
        p.Cotizacion = f.d("Cotizacion");
        p.Importe = f.d("Importe");
        C.FormaPago.append(p);
    }
}

// Reads the breakdown by VAT rate in the order the rows were numbered. Unlike the voucher's lines,
// only state 22 is left out here, so rows in state 3 are still shown.
void LeerTasasIva(TComprobanteInspector& C)
{
    const QString sql = Lineas({QStringLiteral("SELECT R.*, GetDescripcionTasaIVA(R.Id_TasaIVA) AS DescTasaIVA"),
                                QStringLiteral("FROM ComprobantesTasasIva AS R"),
                                QStringLiteral("WHERE (R.Id_Comprobante = ") + N(C.Cab.IdComprobante) +
                                    QStringLiteral(")AND NOT(R.Estado = 22)"),
                                QStringLiteral("ORDER BY R.Id_CompTasasIVA")});
    QSqlQuery q = Conexion().query(sql);
    while (q.next()) {
        const Fila f(q.record());
        TTasaIvaInspector t;
        t.IdTasaIVA = qint32(f.i64("Id_TasaIVA"));
        t.DescTasaIVA = f.s("DescTasaIVA");
        t.PorcIVA = f.d("PorcIVA");
        // The table spells this column ImpNoGrabado, unlike the field; the text must match the
        // database.
        t.NoGravado = f.d("ImpNoGrabado");
        t.Gravado = f.d("BaseImp");
        t.Importe = f.d("ImporteIVA");
        C.TasasIva.append(t);
    }
}

void LeerOtrosTributos(TComprobanteInspector& C)
{
    const QString sql = Lineas(
        {QStringLiteral("SELECT Concepto, Porc, BaseImp, Importe"),
         QStringLiteral("FROM ComprobantesFacturasOtrosTributos"),
         QStringLiteral("WHERE (Id_Comprobante = ") + N(C.Cab.IdComprobante) + QStringLiteral(")AND NOT(Estado = 22)"),
         QStringLiteral("ORDER BY Id_OtroTributo")});
    QSqlQuery q = Conexion().query(sql);
    while (q.next()) {
        const Fila f(q.record());
        // The values are given by position, so they must follow the order the element type
        // expects: concept, percentage, base, amount.
        C.OtrosTributos.append({f.s("Concepto"), f.d("Porc"), f.d("BaseImp"), f.d("Importe")});
    }
}

} // namespace

// The header reading and the number search both pad through this function, so what is shown and
// what is searched have the same eight-digit form.
QString NroConCerosInspector(const QString& Nro) { return Ceros(Nro, 8); }

// Tells whether the lines show delivered and pending quantities. The first group of types has them
// always; sales invoices only when stock is lowered by delivery notes alone.
// LeerComprobanteInspector uses it to choose the query and ReglasInspector to choose the columns,
// so both must pass the same setting.
bool InspectorConPendientes(quint16 Tipo, bool BajaStock)
{
    if (Tipo == 10 || Tipo == 126 || Presupuestos.contains(Tipo) || Remitos.contains(Tipo))
        return true;
    return BajaStock && FacturasDeVenta.contains(Tipo);
}

// Returns nullopt when the voucher does not exist. The header must come first, as the other
// readers take the id from C.Cab, and ConPendientes must be set before LeerLineas. Each part is a
// separate query and no transaction is opened here, so a change made by another workstation
// meanwhile can show in some parts and not in others.
std::optional<TComprobanteInspector> LeerComprobanteInspector(qint32 IdComp)
{
    TComprobanteInspector C;
    bool hay = false;
    LeerCabecera(IdComp, C, hay);
    if (!hay)
        return std::nullopt;
    const quint16 t = C.Cab.TipoComprobante;
    // The database is asked about concept lines only for sales invoices; for other types the &&
    // stops first and the flag is false.
    C.EsConcepto = FacturasDeVenta.contains(t) && EsComprobanteDeConcepto(IdComp);
    C.EsFEAutorizada = EsComprobanteFEAutorizada(IdComp);
    C.EsFiscal = EsComprobanteFiscal(IdComp);
    C.ConPendientes = InspectorConPendientes(t, BajaStockSoloConRemito());
    // Without a discount text the amount is 0 and no query is made.
    C.ImporteDescuento = C.Cab.Descuentos.trimmed().isEmpty() ? 0 : GetImporteDescuentoComprobante(IdComp);
    C.TotalOtrosTributos = GetImporteTotalFromOtrosTibutos(IdComp);
    LeerLineas(C);
    C.Imputaciones = LeerAplicaciones(IdComp, true);
    C.Afectados = LeerAplicaciones(IdComp, false);
    LeerFormaPago(C);
    LeerTasasIva(C);
    LeerOtrosTributos(C);
    return C;
}

QString TituloInspector(const TComprobanteInspector& C)
{
    // Point of sale "3" and number "125" appear after the type name as "0003-00000125".
    return C.NombreTipo + QLatin1Char(' ') + C.Cab.NroPtoVtaConCeros + QLatin1Char('-') + C.Cab.NroComprobanteConCeros;
}

// ---- Panels, buttons and tabs ------------------------------------------------------

THechosInspector HechosDe(const TComprobanteInspector& C)
{
    // Copies just what the rules look at, turning the texts into yes or no; a concept or discount
    // made of blanks counts as none. This lets ReglasInspector be called with facts built by hand.
    THechosInspector h;
    h.Tipo = C.Cab.TipoComprobante;
    h.Estado = C.Cab.Estado;
    h.EsConceptoDeFactura = C.EsConcepto;
    h.EsFEAutorizada = C.EsFEAutorizada;
    h.EsFiscal = C.EsFiscal;
    h.TieneConcepto = !C.Cab.Concepto.trimmed().isEmpty();
    h.TieneDescuentos = !C.Cab.Descuentos.trimmed().isEmpty();
    return h;
}

// Works only from its two arguments and the fixed sets of types, so equal input gives equal rules.
// Whatever is not assigned keeps the initial value of TReglasInspector, which is why several
// branches have no else.
TReglasInspector ReglasInspector(const THechosInspector& H, const TEntornoInspector& E)
{
    const quint16 T = H.Tipo;
    const quint8 Es = H.Estado;
    // States 3 and 22 both close a voucher: annulling, changing the state and printing are
    // disabled for either.
    const bool anuladoOEliminado = Es == 3 || Es == 22;
    const bool cobroOPago = ComprobantesCobros.contains(T) || ComprobantesPagos.contains(T);
    TReglasInspector r;
    // State 2 is the one that also colours the balance; states not listed keep the default
    // colours.
    switch (Es) {
    case 1: r.ColorEstado = TColorCampo::Lima; break;
    case 2:
        r.ColorEstado = TColorCampo::RojoClaro;
        r.ColorSaldo = TColorCampo::RojoClaro;
        break;
    case 3: r.ColorEstado = TColorCampo::Amarillo; break;
    default: break;
    }
    r.PanelDivisa = E.PreguntaDivisaAlFactura;
    r.IdVisible = E.EsSuperusuario || E.MuestraIdCompEnCompras;
    r.LineasDeConcepto = H.EsConceptoDeFactura;
    r.LineasConPendientes = InspectorConPendientes(T, E.BajaStockSoloConRemito);
    r.CambiarVendedorVisible = T == 6 || T == 22 || ComprobantesDeVenta.contains(T) || Remitos.contains(T);
    // Depends only on the authorisation and fiscal flags, not on the state, so a voucher in state
    // 3 can still have this enabled.
    r.EliminarHabilitado = !H.EsFEAutorizada && !H.EsFiscal;
    // Builds on EliminarHabilitado, so it must be computed after it: an authorised or fiscal
    // voucher can be neither deleted nor annulled. The type and the state narrow it further.
    r.AnularHabilitado = r.EliminarHabilitado &&
                         (T == 6 || Remitos.contains(T) || ComprobantesDeVenta.contains(T) || Recibos.contains(T)) &&
                         !anuladoOEliminado;
    r.CambiarEstadoHabilitado = (T == 10 || Presupuestos.contains(T) || Remitos.contains(T)) && !anuladoOEliminado;
    r.CambiarSaldoVisible = ComprobantesConSaldo.contains(T);
    r.ImprimirHabilitado = ComprobantesImprimibles.contains(T) && !anuladoOEliminado;
    r.FinanciacionHabilitado = ComprobantesDeFinanciacion.contains(T);
    // Collections and payments have this tab and lose the imputations tabs set just below; debit
    // notes and types 101, 106 and 110 can have both.
    r.TabConformacion =
        T == 101 || T == 106 || T == 110 || NotasDeDebitoCompra.contains(T) || NotasDeDebito.contains(T) || cobroOPago;
    r.TabsDetalleImputaciones = !cobroOPago;
    // A sales invoice shows the panel with its default label. A collection shows it only when
    // collectors are in use, and then relabelled; for the remaining types the panel keeps its
    // initial value.
    if (FacturasDeVenta.contains(T)) {
        r.PanelVendedor = true;
    } else if (ComprobantesCobros.contains(T) && E.ActCobradores) {
        r.PanelVendedor = true;
        r.EtiquetaVendedor = QStringLiteral("Cobrador");
    }
    r.PanelConcepto = H.TieneConcepto;
    r.FechaPagoVisible = Es == 1;
    r.FechaLibroIvaVisible = T == 52 || ComprobantesDeVenta.contains(T) || ComprobantesDeCompra.contains(T);
    r.EditarVisible = E.EsSuperusuario || E.ActCompABMLIva;
    r.AsientoVisible = E.ActUsaContabilidad;
    // Printable types get no documents tab even when the setting is on.
    r.TabDocumentos = E.ActCompGuardanDocumentos && !ComprobantesImprimibles.contains(T);
    r.ExportarPamiVisible = E.ExportarAPAMI && H.EsFEAutorizada;
    r.EtiquetasVisible = E.ActImprimirEtiquetas && ComprobantesDeCompra.contains(T);
    r.PanelDescuento = H.TieneDescuentos;
    r.ImprimirResumenVisible = E.EsCorvak;
    r.PagarComisionVisible = E.EsSuperusuario;
    return r;
}

// Queries the database and the system settings on each call and caches nothing here, so a changed
// setting counts from the next call. BajaStockSoloConRemito comes from the same function
// LeerComprobanteInspector uses, which keeps the columns in step with the quantities read.
TEntornoInspector EntornoInspectorActual()
{
    TEntornoInspector e;
    e.EsSuperusuario = EsSuperuser();
    e.PreguntaDivisaAlFactura =
        Valor<bool>(QStringLiteral("SELECT PreguntaDivisaAlFactura FROM Sucursales WHERE (Id_Sucursal = ") +
                    N(GetIdSucursalActiva()) + QStringLiteral(")"));
    e.BajaStockSoloConRemito = BajaStockSoloConRemito();
    const QString sec = SeccionIniSistema();
    e.MuestraIdCompEnCompras = LeerINIBool(sec, QStringLiteral("MuestraIdCompEnCompras"));
    e.ExportarAPAMI = LeerINIBool(sec, QStringLiteral("ExportarAPAMI"));
    e.EsCorvak = LeerINIBool(sec, QStringLiteral("EsCorvak"));
    return e;
}

// Builds the three texts of the currency panel: the voucher's own currency, the rate of the
// equivalent one, and the total expressed in the latter. The equivalent currency and its rate are
// looked up by the voucher's id.
TPanelDivisa PanelDivisaInspector(const TComprobanteInspector& C)
{
    TPanelDivisa p;
    const char propia = C.Cab.Divisa ? C.Cab.Divisa : 'P';
    const char eq = GetDivisaEqComprobante(C.Cab.IdComprobante);
    const double cot = GetCotizacionDivisaEqComprobante(C.Cab.IdComprobante);
    p.Comprobante = QStringLiteral("Comprobante en ") + GetDivisaNombre(propia);
    p.Cotizacion = QStringLiteral("Cotización ") + GetDivisaNombre(eq) + QLatin1Char(' ') + GetDivisaAbrev(eq) +
                   QLatin1Char(' ') + TextoImporte(cot);
    // The rate divides the total: 150000 at a rate of 1000 gives 150. With the same currency there
    // is nothing to convert, and a rate of 0 would divide by zero, so in both cases the total is
    // left as it is.
    const double total = (eq == propia || cot == 0) ? C.Cab.Total : C.Cab.Total / cot;
    p.Total = QStringLiteral("Total en ") + GetDivisaNombre(eq) + QLatin1Char(' ') + TextoImporte(total);
    return p;
}

QString TextoDescuentoInspector(const TComprobanteInspector& C)
{
    // ImporteDescuento was worked out when the voucher was read; it is only formatted here.
    return QStringLiteral("Descuento : ") + C.Cab.Descuentos.trimmed() + QLatin1Char(' ') +
           TextoImporte(C.ImporteDescuento);
}

// Returns an SQL expression, not a number. Only when both columns hold nothing but digits, or are
// empty or NULL, are they passed to the database function; otherwise the number is given as
// stored, so "A-12" stays "A-12". Both arguments go into the statement unquoted and must be column
// names or SQL expressions, never typed text.
QString SqlNroLegal(const QString& ColPtoVta, const QString& ColNro)
{
    return QStringLiteral("IF((IFNULL(%1, '') REGEXP '^[0-9]*$')AND(IFNULL(%2, '') REGEXP '^[0-9]*$'), "
                          "vxtables.GetNroComprobanteLegalGes(%1, %2), %2)")
        .arg(ColPtoVta, ColNro);
}

// ---- Number search -----------------------------------------------------------------

qint32 BuscarComprobanteXNro(quint16 Tipo, qint32 IdPtoVta, const QString& NroPtoVta, const QString& Nro,
                             qint32 IdProveedor)
{
    // Numbers are stored with their zeros; the dialog gives them without.
    const QString nro = NroConCerosInspector(Nro);
    // Purchase vouchers are looked up by supplier and by the point of sale as text padded to four,
    // "3" becoming "0003". Other types ignore both and use IdPtoVta, which is narrowed to 16 bits
    // and so must not exceed 65535.
    if (ComprobantesDeCompra.contains(Tipo))
        return GetIdComprobanteCompraXNro(Tipo, IdProveedor, Ceros(NroPtoVta, 4), nro);
    return GetIdComprobanteXNro(Tipo, quint16(IdPtoVta), nro);
}

// Puts together the message for a failed search from the type's name and the number; the supplier
// is added only when a name is given, so searches without one can pass an empty text.
QString TextoNoSeEncuentra(quint16 Tipo, const QString& NroPtoVta, const QString& Nro, const QString& NombreProveedor)
{
    QString t = QStringLiteral("No se encuentra ") + GetNombreTipoComp(Tipo) + QLatin1Char(' ') +
                ArmaPtoVtaYNroComp(NroPtoVta, Nro);
    if (!NombreProveedor.isEmpty())
        t += QStringLiteral(" de ") + NombreProveedor;
    return t;
}

} // namespace trv
