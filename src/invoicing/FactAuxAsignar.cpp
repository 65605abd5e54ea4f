/*
 * Fills the work voucher of an editor in memory: the header from a company and its price type, and
 * the current line from an article. The two header routines save the header row at once, while the
 * line routines change only the line in memory. A line's price starts from the header's price
 * type, surcharge and currency, so company and price type have to be in the header before an
 * article is assigned. InicDetalle resets the line and hands over to AsignarArticuloADetTMP, which
 * prices it in numbered steps that build on each other. Percentage surcharges read the lines
 * already stored in the work table through GetTotalDetalle.
 */
#include "invoicing/FactAuxAsignar.h"

#include "articles/Articulos.h"
#include "core/data/Consulta.h"
#include "core/data/ConsultasImpositivas.h"
#include "core/data/DataModule.h"
#include "core/data/Divisas.h"
#include "core/data/ServiciosDataModule.h"
#include "core/seam/AppError.h"
#include "core/seam/ErrorAlUsuario.h"
#include "core/settings/IniSistema.h"
#include "core/text/Conjuntos.h"
#include "core/text/Numeros.h"
#include "core/text/Textos.h"
#include "entities/Empresas.h"
#include "invoicing/FactTmpColumnas.h"
#include "invoicing/FactAuxGuardado.h"
#include "printing/ComprobantesImpGral.h"
#include "printing/Formularios.h"
#include "treasury/CentrosCosto.h"
#include "treasury/CuentaCorriente.h"
#include "vouchers/IniSwitches.h"
#include "vouchers/TComprobantes.h"

#include <cmath>

namespace trv {

namespace {

constexpr quint8 kEstadoBorrado = 22;

QVariant CampoSucursal(const char* campo) { return Conexion().MyTSucursales.value(QLatin1String(campo)); }

// Writes the row from f.Cab, so a change to the header has to be made there before this call to be
// stored.
void GrabarCabecera(const TComprobanteTmp& f) { Conexion().exec(ColumnasCompTmp().update(f.Cab)); }

// The header's CUIT as its document type writes it.
QString CuitPorTipoDoc(const QString& cuit, quint8 tipoDoc)
{
    if (SoloNumerosEnteros(cuit).isEmpty())
        return cuit; // nothing to format: no hyphens on an empty number
    // CUIT and CUIL share one format, a DNI is stored as digits only, and a number of another
    // document type stays as it was typed.
    switch (tipoDoc) {
    case TDocCUIT:
    case TDocCUIL: return FormatCUIT(cuit);
    case TDocDNI: return SoloNumerosEnteros(cuit);
    default: return cuit;
    }
}

// Copies the company into the header in memory only; the caller saves it. The delivery address and
// the voucher's own currency are not touched: the company's currency goes to DivisaCtaCte alone.
void EscribirEmpresa(TEditorFacturador& ed, TRCompTmp& c, const TREmpresa& E)
{
    c.IdEmpresa = E.IdEmpresa;
    // On a purchase the company is also the issuer; on other vouchers IdEmisor keeps what the
    // header held.
    if (ed.EsCompra)
        c.IdEmisor = E.IdEmpresa;
    c.CodEmpresa = E.Codigo.str();
    c.EmpresaNombre = E.Nombre.str();
    c.CUIT = E.CUIT.str();
    c.CodCondIVA = E.CodCondIVA;
    c.TipoDocEmpresa = E.TipoDocumento;
    c.IdCondicionPago = E.IdCondPago;
    c.PrecioSeleccionado = E.TipoPrecio;
    c.Direccion = E.Direccion.str();
    c.Localidad = E.Localidad.str();
    c.Provincia = E.Provincia.str();
    c.Telefono = E.Telefono.str();
    c.Contacto = E.Contacto.str();
    c.Horario = E.Horario.str();
    c.CodPostal = E.CodPostal.str();
    c.Observaciones = E.Observaciones.str();
    c.PorcRecargo = E.Recargo;
    c.PorcDescuento = E.Descuento.str();
    c.IdVendedor = E.Id_Vendedor;
    c.CodigoVendedor = E.CodigoVendedor.str();
    c.PorcComisionVendedor = E.PorcComisionVendedor;
    c.IdGarante = E.Id_Garante;
    c.Expreso = E.Expreso.str();
    c.IdTransporte = E.Id_Transporte;
    c.EmpresaTieneCtaCte = E.CuentaCC;
    c.DivisaCtaCte = E.Divisa;
    c.CodProv = E.CodigoProvincia;
    c.IdPais = E.IdPais;
    c.CodigoProveedorParaElCliente = E.CodigoParaElCliente.str();
    c.NroIngBrutos = E.NroIngBrutos.str();
    // Looked up at the moment of assignment, so the header holds a copy of the balance and not a
    // live figure.
    c.SaldoCtaCte = GetSaldoCtaCteDeEmpresa(E.IdEmpresa);
    c.IdSubCCCpto = ed.EsCompra ? GetCentroDeCostoGetIdCCSubCptoFromEmpresa(E.IdEmpresa) : 0;
    // The company's texts are wider than the work header's columns (a
    // carrier of 80 characters, a name of 120): a customer's longer carrier,
    // address or name keeps what fits instead of failing the statement.
    ColumnasCompTmp().recortar(c);
}

// The header of a voucher without any company: a final consumer located in the branch's province
// and in Argentina. Unlike EscribirEmpresa it also clears the delivery address. Fields it does not
// name, such as the price type, the payment condition and the observations, keep their earlier
// values.
void EscribirSinEmpresa(TRCompTmp& c)
{
    c.IdEmpresa = 0;
    c.CodEmpresa.clear();
    c.EmpresaNombre.clear();
    c.CUIT.clear();
    c.CodCondIVA = CondConsumidorFinal;
    c.Direccion.clear();
    c.Localidad.clear();
    c.Provincia.clear();
    c.Telefono.clear();
    c.Contacto.clear();
    c.Horario.clear();
    c.CodPostal.clear();
    c.PorcRecargo = 0;
    c.IdVendedor = 0;
    c.CodigoVendedor.clear();
    c.PorcComisionVendedor = 0;
    c.IdGarante = 0;
    c.Expreso.clear();
    c.IdTransporte = 0;
    c.DireccionEntrega.clear();
    c.LocalidadEntrega.clear();
    c.CodigoProvinciaEntrega = 0;
    c.ProvinciaEntrega.clear();
    c.IdPaisEntrega = 0;
    c.EmpresaTieneCtaCte = false;
    c.DivisaCtaCte = 0;
    c.CodProv = quint8(VariantAEntero(CampoSucursal("CodigoProvincia")));
    c.IdPais = IdPaisArgentina;
    c.CodigoProveedorParaElCliente.clear();
    c.NroIngBrutos.clear();
    c.SaldoCtaCte = 0;
}

// An unset currency, null or blank, counts as pesos. Article and voucher currency both pass
// through here before a conversion, so a blank on one side and 'P' on the other are the same
// currency.
char DivisaOPesos(char d) { return (d == 0 || d == ' ') ? 'P' : d; }

} // namespace

// The line f.Actual points at, counted from 0. The reference points into f.Detalles, so it must
// not be used after a line is added to or removed from that vector.
TRCompDetTmp& LineaActual(TComprobanteTmp& f)
{
    if (f.Actual < 0 || f.Actual >= int(f.Detalles.size()))
        throw AppError(QStringLiteral("El comprobante temporal no tiene la línea %1.").arg(f.Actual + 1));
    return f.Detalles[size_t(f.Actual)];
}

// Tries the given company, then the branch's default customer, and last a header without company.
// Only the default customer is put into ed.Emp here; with a given company ed.Emp stays as the
// caller has it.
void AsignarEmpresaACompTMP(TEditorFacturador& ed, TComprobanteTmp& f, const TREmpresa& E)
{
    TRCompTmp& c = f.Cab;
    if (E.IdEmpresa != 0) {
        EscribirEmpresa(ed, c, E);
    } else {
        const qint64 idDefault = VariantAEntero(CampoSucursal("Id_ClientePorDefault"));
        TREmpresa porDefecto;
        // An id that finds no company falls through to the header without company, the same as an
        // id of 0.
        if (idDefault != 0 && GetREmpresa(EmpOrdXId, idDefault, porDefecto) && porDefecto.IdEmpresa != 0) {
            ed.Emp = porDefecto;
            EscribirEmpresa(ed, c, porDefecto);
        } else {
            EscribirSinEmpresa(c);
        }
    }
    // Done after the branches because it needs the document type they leave in the header, and
    // before the save so that the formatted number is what gets stored.
    c.CUIT = CuitPorTipoDoc(c.CUIT, c.TipoDocEmpresa);
    c.DivisaComprobante = ed.DivisaAlFact;
    GrabarCabecera(f);
}

// Purchases and article purchase orders work at cost. Other vouchers take the company's price
// type, or the branch's when there is no company, and the user is asked if that type says so. The
// choice is stored in the header, from which each article assigned later takes its price type.
void AsignarTipoPrecioACompTMP(TEditorFacturador& ed, TComprobanteTmp& f, const TREmpresa& E)
{
    quint8 tipo = 0;
    if (ed.EsCompra || ed.TipoFacturador() == TFNOrdenCompraArticulos) {
        tipo = TPrecioCosto;
    } else {
        tipo = E.IdEmpresa != 0 ? E.TipoPrecio : quint8(VariantAEntero(CampoSucursal("PrecioFactCliente")));
        TServiciosFacturador& s = ed.Servicios();
        // Asks again until a concrete type is chosen: a picker closed without a choice, or one
        // that returns the asking type itself, goes round once more. Without a picker it throws
        // before f.Cab is changed, so the header keeps its earlier type.
        while (tipo == TPrecioPreguntar) {
            if (!s.HayElectorTipoPrecio())
                throw ErrorAlUsuario(kDebeElegirTipoPrecio);
            if (const std::optional<quint8> elegido = s.ElegirTipoPrecio())
                tipo = *elegido;
        }
    }
    f.Cab.PrecioSeleccionado = tipo;
    GrabarCabecera(f);
}

// Resets the current line to defaults and then assigns the article, if there is one. The returned
// texts are notices for the user. An empty list does not mean the article was set, since an
// article with id 0 just leaves the defaults.
QStringList InicDetalle(TEditorFacturador& ed, TComprobanteTmp& f, const TRArticulo& A)
{
    TRCompDetTmp& d = LineaActual(f);
    const TRCompTmp& c = f.Cab;
    d.IdTmpComp = ed.IdCompTmp();
    d.IdEntidad = c.IdEntidad;
    d.IdSucursal = c.IdSucursal;
    d.IdPtoVta = c.IdPtoVta;
    d.Tipo = c.Tipo;
    d.IdArticulo = 0;
    d.IdDespacho = 0;
    d.IdMarca = 0;
    d.TipoArticulo = TTipoArtArticulo;
    d.Cantidad = 1;
    d.CantTotal = 1;
    d.Piezas = 0;
    d.PorcDescuento = 0;
    d.CostoPantallaunitario = 0;
    d.CostoNeto = 0;
    d.PrecioOriginalArticulo = 0;
    d.PrecioBase = 0;
    d.RecargoPublico = 0;
    d.UnidadesXPaquete = 0;
    d.Entregado = 0;
    d.Pendiente = 0;
    d.Descripcion.clear();
    d.PorcDescuentoStr.clear();
    d.CodigoArticuloProveedor.clear();
    // These VAT values stand for a line without article; AsignarArticuloADetTMP replaces them with
    // the article's own.
    d.IdTasaIva = IdTasaIVA21;
    d.PorcAlicuotaIVA = 21;
    d.PorcGravadoIVA = 100;
    d.CodActividadAfip = quint32(GetPrimerCodActividadAfip(c.IdEntidad));
    d.DivisaArticulo = ed.DivisaAlFact ? ed.DivisaAlFact : GetCodDivisaDefault();
    d.CotizacionDivisa = c.CotizacionDivisaComprobante;
    d.PuedeSuperarCantidad = true;
    d.IdUnidad = 7;
    d.Estado = GetEstadoDefaultComprobante(c.Tipo);

    QStringList avisos;
    if (A.IdArticulo != 0) {
        avisos = AsignarArticuloADetTMP(ed, f, A);
        if (A.TieneMensaje)
            ed.Servicios().MostrarMensajesArticulo(ed.Art.IdArticulo);
    }
    // Runs after the assignment because it asks about ed.Art, which AsignarArticuloADetTMP sets.
    if (DetalleConArticulos(ed) && UsaModuloContabilidad() && EsBrisel() &&
        ed.Servicios().ArticuloSinImputacionContable(ed.Art.IdArticulo)) {
        f.Detalles.erase(f.Detalles.begin() + f.Actual);
        // Removing a middle line leaves Actual on the one that followed it. Removing the last
        // moves it back: with three lines and Actual 2, two remain and Actual becomes 1. Removing
        // the only line leaves -1, which LineaActual rejects.
        if (f.Actual >= int(f.Detalles.size()))
            f.Actual = int(f.Detalles.size()) - 1;
        // The notices gathered so far are dropped with the line; the caller gets this text alone.
        return {kArticuloSinCuenta};
    }
    // Set last, so an exception in the steps above leaves the flag as it was.
    LineaActual(f).Inicializo = true;
    return avisos;
}

QString MensajeTipoPrecioSinColumna(quint8 TipoPrecio)
{
    return QStringLiteral("El tipo de precio %1 no corresponde a una columna de precios de los artículos; "
                          "el precio queda en 0.")
        .arg(TipoPrecio);
}

// Fills the current line from the article and makes it the editor's ed.Art; an article with id 0
// changes neither. The order of the steps matters: PrecioBase is written by several of them and
// the last one that applies wins, while PrecioOriginalArticulo keeps the list price before
// surcharge, special list and currency conversion.
QStringList AsignarArticuloADetTMP(TEditorFacturador& ed, TComprobanteTmp& f, const TRArticulo& A)
{
    if (A.IdArticulo == 0)
        return {};
    QStringList avisos;
    TRCompDetTmp& d = LineaActual(f);
    const TRCompTmp& c = f.Cab;
    ed.Art = A;

    // 1. Identity, classification, taxes, brand, unit and cost.
    d.IdArticulo = A.IdArticulo;
    d.CodigoArticulo = A.Codigo.str();
    d.CodigoArticuloAnterior = A.Codigo.str();
    d.TipoArticulo = A.TipoArticulo;
    d.Rubro = A.Rubro;
    d.RubroComision = A.RubroComision;
    d.RubroDescuento = A.RubroDescuento;
    d.IdTasaIva = A.IdTasaIva;
    d.PorcAlicuotaIVA = A.PorcentajeAlicuotaIVA;
    d.PorcGravadoIVA = A.GravadoIVA;
    d.IdMarca = A.IdMarca;
    d.Marca = GetMarcaNombre(A.IdMarca);
    d.CodActividadAfip = quint32(A.CodActividadAfip);
    d.PorcImpuestoInterno = A.ImpIntPorc;
    d.PesoOriginal = A.Peso;
    d.Volumen = A.Volumen;
    d.Porcentaje = A.Porcentaje;
    d.NoFacturar = A.Descriptivo;
    d.SoloAPedido = A.SoloAPedido;
    d.IdProveedor = A.Id_UltProveedor;
    d.CostoPantallaunitario = A.CostoUltimaCompra;
    d.CostoNeto = A.CostoUltimaCompra;
    d.EsArticuloImportado = A.EsArticuloImportado;
    d.IdDespacho = A.IdUltDespacho;
    d.Despacho = A.Despacho.str();
    d.RecargoPublico = A.Recargos1;
    d.UnidadesXPaquete = A.CantidadXPaquete;
    d.IdUnidad = A.IdUnidad;
    d.Unidades = GetUnidadAbrev(A.IdUnidad);

    // 2. Text.
    if (ed.EsConcepto) {
        d.Concepto = A.Descripcion.str();
    } else {
        d.Descripcion = A.Descripcion.str();
        if (Remitos.contains(c.Tipo) &&
            LeerINIBool(SeccionIniSistema(), QStringLiteral("UsaDescripcionAdicional1EnRemitos")) &&
            !A.DescripcionAdicional1.str().trimmed().isEmpty())
            d.Descripcion = A.DescripcionAdicional1.str();
    }

    // 3. Currency.
    const char divisa = DivisaOPesos(A.Divisa);
    // On a purchase in the editor's DivisaEq, the rate held by the editor is used instead of the
    // currency table's, both on the line and in the conversion of step 10.
    const bool divisaEq = ed.EsCompra && ed.DivisaEq == divisa;
    d.DivisaArticulo = divisa;
    d.CotizacionDivisa = divisaEq ? ed.CotizacionDivisaEq : GetDivisaValor(divisa);

    // 4. Cost of a composite article.
    if (A.TipoArticulo == TTipoArtCompuesto) {
        // Replaces the last purchase cost written in step 1 with the cost price worked out for the
        // composite.
        d.CostoPantallaunitario = GetPrecioArticuloCompuesto(A.IdArticulo, TPrecioCosto);
        d.CostoNeto = d.CostoPantallaunitario;
    }

    // 5. Price type.
    d.TipoPrecio = (ed.EsMovIntStk && ed.EsVelin) ? TPrecioCosto : c.PrecioSeleccionado;
    d.TipoPrecioOriginal = d.TipoPrecio;

    // 6. List price.
    if (ColumnaPrecioDeTipo(d.TipoPrecio).isEmpty())
        avisos << MensajeTipoPrecioSinColumna(d.TipoPrecio);
    d.PrecioOriginalArticulo = GetValorPrecioArticulo(A.IdArticulo, d.TipoPrecio);
    // A composite with a price of its own keeps it; only a price of 0 is worked out by
    // GetPrecioArticuloCompuesto.
    if (A.TipoArticulo == TTipoArtCompuesto && d.PrecioOriginalArticulo == 0)
        d.PrecioOriginalArticulo = GetPrecioArticuloCompuesto(A.IdArticulo, d.TipoPrecio);

    // 7. The customer's surcharge.
    d.PrecioBase = AddPorc(d.PrecioOriginalArticulo, c.PorcRecargo);

    // 8. The customer's special price list, on sales.
    double porcentaje = A.Porcentaje;
    // A price from the special list takes the place of the surcharged price, so the customer's
    // surcharge is not added to it. For a surcharge article the list value is a percentage and
    // serves only step 14. A value of 0 or less is ignored.
    double especial = 0;
    if (!ed.EsCompra && UsaListaPreciosEspeciales() &&
        GetPrecioFromListaEspecial(ed.Emp.IdListaEspecial, A.IdArticulo, especial) && especial > 0) {
        if (A.TipoArticulo == TTipoArtRecargo)
            porcentaje = especial;
        else
            d.PrecioBase = especial;
    }

    // 9.
    f.Estado.YaAplicoRecargo = d.PrecioBase != 0;

    // 10. Into the voucher's currency.
    if (!ed.EsMovIntStk) {
        // An internal stock movement skips this and keeps the price in the article's currency.
        if (divisaEq)
            d.PrecioBase = CotizacionADivisa(d.PrecioBase, d.CotizacionDivisa, c.DivisaComprobante);
        else
            d.PrecioBase = PasarADivisa(d.PrecioBase, divisa, DivisaOPesos(c.DivisaComprobante));
        d.PrecioBase = Truncado(d.PrecioBase, quint8(GetCDP()));
    }

    // 11. The supplier's code, on sales whose form prints it.
    if (!ed.EsCompra && FormularioEnCurso().Determinado && ExisteVarFormulario(QStringLiteral("CodArtProveedorRn")))
        if (const std::optional<QString> cod = ed.Servicios().ElegirCodigoProveedor(A.IdArticulo))
            d.CodigoArticuloProveedor = *cod;

    // 12. Not invoiced.
    if (d.NoFacturar) {
        // Comes after the pricing steps so that the price they worked out is dropped; the line
        // stays with its text and quantity.
        d.ImporteImpInternoFijoBase = 0;
        d.ImporteRetencionunitaria = 0;
        d.PrecioBase = 0;
    } else {
        d.ImporteImpInternoFijoBase = A.ImpIntFijo;
        d.ImporteRetencionunitaria = A.RetUnitFija;
    }

    // 13. Stock, lots and the fixed discount.
    d.AfectaStock = GetManejaStockArticulo(A.IdArticulo);
    d.UsaLotesSeries = A.UsaLotes;
    d.PorcDescuento = A.DescuentoFijo;
    d.YaTieneDescuento = false;

    // 14. A surcharge article as a percentage of the lines already typed.
    if (d.TipoArticulo == TTipoArtRecargo && A.RecargoPorPorcetaje)
        d.PrecioBase =
            GetPorc(GetTotalDetalle(ed, A.RecargoSobreTotalFinal,
                                    SetOfByte({TTipoArtArticulo, TTipoArtServicio, TTipoArtBase, TTipoArtVehiculo})),
                    porcentaje);

    // 15. The surcharge of a mixed collection.
    if (d.TipoArticulo == TTipoArtRecargo && VariantABool(CampoSucursal("UsaCobroMixtoAlFacturar")))
        if (const std::optional<TRecargoCobroMixto> r = ed.Servicios().RecargoCobroMixto()) {
            // Comes after step 14, so the collection's amount replaces a percentage worked out
            // there.
            d.Descripcion = r->Descripcion;
            d.PrecioBase = r->Importe;
        }

    // 16. The last purchase's compound discount.
    if (ed.EsCompra && ed.DescuentoCompuestoEnDetalle) {
        const QString dto = GetUltDescuentoCompuestoArticuloCompra(A.IdArticulo, ed.Emp.IdEmpresa);
        // Without an earlier compound discount from this supplier, the price from the steps above
        // and the article's fixed discount of step 13 stay. With one, net price, discount and its
        // text are taken together from the last purchase so that they match.
        if (!dto.isEmpty()) {
            d.PrecioBase = GetUltNetoGravadoArticuloCompraAEmpresa(A.IdArticulo, ed.Emp.IdEmpresa);
            d.PorcDescuento = GetUltDescuentoArticuloCompraAEmpresa(A.IdArticulo, ed.Emp.IdEmpresa);
            d.PorcDescuentoStr = dto;
        }
    }
    return avisos;
}

// Adds the unit total times the quantity over the work lines stored in the database, leaving out
// removed ones: 3 units at 100 and 1 at 50 give 350. Changes still only in f.Detalles are not
// counted.
double GetTotalDetalle(const TEditorFacturador& ed, bool ConImpuestos, const TSetOfByte& SoBTipoArticulos)
{
    QStringList sql{
        QStringLiteral("SELECT SUM(%1 * Cantidad)AS Result")
            .arg(ConImpuestos ? QStringLiteral("TotalImpuestoIncluidoFinal")
                              : QStringLiteral("TotalSinImpuestoIncluidoFinal")),
        QStringLiteral("FROM TMP_ComprobanteDetalle"),
        QStringLiteral("WHERE (Id_TmpComp = %1)AND NOT(Estado = %2)").arg(N(ed.IdCompTmp())).arg(kEstadoBorrado)};
    // An empty set means no filter: lines of every article type are added.
    if (SoBTipoArticulos.any())
        sql << QStringLiteral("      AND (TipoArticulo IN (%1))").arg(SetOfToStrIN(SoBTipoArticulos));
    return Valor<double>(Lineas(sql));
}

} // namespace trv
