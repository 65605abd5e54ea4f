/*
 * Turns a voucher given as plain records into the editor's work voucher, and uses the same kind of
 * records to invoice the banked part of a collection. RechazoLineasXParams checks the lines
 * without changing anything, AsignarEmpresaXParams sets the counterpart, and
 * CargarComprobanteXParams fills the header and lines through the grid and recalculates. For a
 * collection, FacturarParteBancarizadaDeCobro builds header and line with ArmarFacturaBancarizada,
 * hands them to the Facturar callback, and completes the resulting invoice by id.
 */
#include "invoicing/FacturacionXParams.h"

#include "articles/Articulos.h"
#include "core/data/Consulta.h"
#include "core/data/ConsultasImpositivas.h"
#include "core/data/DataModule.h"
#include "core/data/LecturaValores.h"
#include "core/data/RegistroEmpresa.h"
#include "core/seam/ErrorAlUsuario.h"
#include "core/text/Decimal.h"
#include "core/text/Numeros.h"
#include "core/text/SqlTexto.h"
#include "einvoicing/WsFE.h"
#include "entities/Empresas.h"
#include "invoicing/FactAuxAsignar.h"
#include "invoicing/FactCalculo.h"
#include "invoicing/Facturador.h"
#include "treasury/CuentaCorriente.h"
#include "vouchers/Comprobantes.h"
#include "vouchers/ComprobantesConsultas.h"
#include "vouchers/ComprobantesLectura.h"
#include "vouchers/OtrosTributos.h"

#include <cmath>

namespace trv {

namespace {

QString TextoLineaXParams(int i) { return QStringLiteral("Línea %1: ").arg(i); }

} // namespace

// Returns the text for the first bad line, or nullopt when all the assigned ones pass. Run it
// before loading: CargarComprobanteXParams does not test for non-finite numbers, and finds a
// missing article only after earlier lines have been posted.
std::optional<QString> RechazoLineasXParams(const TACompDetalle& ACD)
{
    for (int i = 1; i <= CMaxCompDetalle; ++i) {
        const TRCompDetalle& d = ACD[i];
        if (!EsRCompDetAsignado(d))
            continue;
        // A NaN or infinity would spread through every total computed from the line.
        if (!std::isfinite(d.Precio))
            return TextoLineaXParams(i) + QStringLiteral("el precio no es un número válido.");
        if (!std::isfinite(d.Cantidad))
            return TextoLineaXParams(i) + QStringLiteral("la cantidad no es un número válido.");
        if (!std::isfinite(d.Paquetes) || !std::isfinite(d.Descuento))
            return TextoLineaXParams(i) + QStringLiteral("los paquetes o el descuento no son un número válido.");
        TRArticulo A;
        if (d.IdArticulo == 0 || !GetRArticulo(ArtOrdXId, d.IdArticulo, A) || A.IdArticulo == 0)
            return TextoLineaXParams(i) + QStringLiteral("el artículo %1 no existe.").arg(d.IdArticulo);
    }
    return std::nullopt;
}

// An id of 0 or a failed lookup still assigns a counterpart, a blank one, so nothing of an earlier
// company stays in the editor.
void AsignarEmpresaXParams(TEditorFacturador& ed, TComprobanteTmp& f, const TRComprobante& CParam)
{
    TREmpresa E;
    if (CParam.IdEmpresa == 0 || !GetREmpresa(EmpOrdXId, CParam.IdEmpresa, E))
        E = TREmpresa();
    ed.Emp = E;
    AsignarEmpresaACompTMP(ed, f, E);
    ed.IdPtoVtaDef = quint16(CParam.IdPtoVta);
}

// Returns the notices InicDetalle gave for the lines. The header's Tipo and PorcRecargo are read
// here but not assigned from CParam.
QStringList CargarComprobanteXParams(TGrdFact& g, const TRComprobante& CParam, const TACompDetalle& ACD,
                                     const QString& Nota)
{
    TEditorFacturador& ed = g.ed;
    TComprobanteTmp& f = g.f;
    QStringList avisos;

    ed.DivisaAlFact = CParam.Divisa;
    SetDivisaComprobante(ed, f);

    TRCompTmp& c = f.Cab;
    c.FechaYHora = CParam.Fecha;
    c.FechaLibroIVA = CParam.FechaLibroIVA;
    c.IdVendedor = CParam.IdVendedor;
    // A blank number or payment condition leaves what the work header already holds.
    if (!CParam.NroComprobante.str().trimmed().isEmpty())
        c.Numero = CParam.NroComprobante.str().trimmed();
    c.Concepto = CParam.Concepto.str();
    if (!CParam.NroCompHasta.str().trimmed().isEmpty())
        c.CondPago = CParam.NroCompHasta.str();
    // Nota is not a field of the work header record, so it goes to the row by its own UPDATE.
    g.Post();
    if (!Nota.isEmpty())
        Conexion().exec(QStringLiteral("UPDATE Tmp_Comprobante SET Nota = %1 WHERE Id_TmpComp = %2")
                            .arg(StrMySqlStr(Nota), N(ed.IdCompTmp())));

    const bool conIva = MuestraFacturaConIVA(ed, f);
    const quint8 modelo = GetModeloComprobante(c.Tipo);
    for (int i = 1; i <= CMaxCompDetalle; ++i) {
        const TRCompDetalle& p = ACD[i];
        if (!EsRCompDetAsignado(p))
            continue;
        TRArticulo A;
        if (!GetRArticulo(ArtOrdXId, p.IdArticulo, A) || A.IdArticulo == 0)
            throw ErrorAlUsuario(TextoLineaXParams(i) + QStringLiteral("el artículo %1 no existe.").arg(p.IdArticulo));
        const QString descripcion = p.DescripcionArticulo.str().left(kLargoDescripcionXParams);
        if (!descripcion.isEmpty())
            A.Descripcion = descripcion;
        // The editor's article already carries the caller's description when InicDetalle starts
        // the line from it.
        ed.Art = A;
        if (g.EnEdicion())
            g.Post();
        // The empty line the grid starts with takes the first article.
        int vacia = -1;
        for (int k = 0; k < int(f.Detalles.size()) && vacia < 0; ++k)
            if (DetalleVacio(f.Detalles[size_t(k)]))
                vacia = k;
        if (vacia >= 0) {
            g.IrALinea(vacia);
            g.Editar();
        } else {
            g.Agregar();
        }
        // InicDetalle comes first; the caller's quantities, price and discount then replace the
        // article's defaults. In the other order they could be lost.
        avisos << InicDetalle(ed, f, A);
        TRCompDetTmp& d = g.Linea();
        if (!descripcion.isEmpty()) {
            // The work line holds 80 characters.
            d.Descripcion = descripcion.left(80);
            // The caller's code is taken only together with a description; without one the line
            // keeps the article's own code.
            d.CodigoArticulo = p.CodigoArticulo.str().left(kLargoCodigoXParams);
        }
        d.Paquetes = p.Paquetes;
        d.Cantidad = p.Cantidad;
        d.CantidadOriginal = p.Cantidad;
        d.PrecioBase = p.Precio;
        // PrecioBase stays as the caller gave it; the surcharge goes only into the prices derived
        // from it.
        d.PrecioOriginalArticulo = AddPorc(d.PrecioBase, c.PorcRecargo);
        d.ImportePantallaunitario = d.ImportePantallaunitarioSD = d.PrecioOriginalArticulo;
        d.PorcDescuento = p.Descuento;
        d.Observacion = p.Observacion.str();
        // VAT is added only to the on-screen prices, over the surcharged price. Models 3 and 4
        // show the price without it.
        if (conIva && modelo != 3 && modelo != 4) {
            const double iva = GetImporteIVA(d.PrecioOriginalArticulo, A.GravadoIVA, GetPorcTasaIva(A.IdTasaIva));
            d.ImportePantallaunitario = d.ImportePantallaunitarioSD = d.PrecioOriginalArticulo + iva;
        }
        g.Post();
    }
    g.Refrescar();
    // Lines are calculated before the totals, and the final Post comes after both so that it
    // covers their results.
    CalcularDetalles(&f, false);
    g.CalcularComprobante();
    g.Post();
    return avisos;
}

// Takes the VAT out of an amount that includes it, then rounds: 121 at 21% gives 121 / 1.21 = 100,
// and 100 at 21% with 2 decimals gives 82.64.
double PrecioSinIvaBancarizado(double Importe, double PorcIVA, int Decimales)
{
    return DecimalNumber::FromDouble(Importe / (1.0 + PorcIVA / 100.0)).rounded(Decimales).toDouble();
}

// Returns nullopt when there is nothing to invoice: no id, not a collection, or no banked amount.
// A missing article setting throws instead, and is looked at only once there is an amount to
// invoice.
std::optional<TFacturaBancarizada> ArmarFacturaBancarizada(qint32 IdCobro)
{
    if (IdCobro == 0)
        return std::nullopt;
    TRComprobante cobro;
    if (!GetRComprobante(IdCobro, cobro) || !ComprobantesCobros.contains(cobro.TipoComprobante))
        return std::nullopt;
    const double importe = GetImporteFromCobroPagoXTipoMovCaja(IdCobro, TiposMovCajaBancarizados());
    if (importe == 0)
        return std::nullopt;
    const qint32 idArt = qint32(VariantAEntero(Conexion().MyTSucursales.value(QStringLiteral("Id_ArtSegunPedido"))));
    if (idArt == 0)
        throw ErrorAlUsuario(kSinArtSegunPedido);
    TRArticulo A;
    if (!GetRArticulo(ArtOrdXId, idArt, A) || A.IdArticulo == 0)
        throw ErrorAlUsuario(kSinArtSegunPedido);

    TFacturaBancarizada r;
    r.ImporteBancarizado = importe;
    TRComprobante& C = r.Cabecera;
    VaciarRComp(C);
    C.IdPtoVta = GetIdPtoVtaFacturacionGral();
    const TDateTime ahora = ToTDateTime(GetServerDateTime());
    C.Fecha = ahora;
    C.FechaLibroIVA = ahora;
    C.IdEmpresa = cobro.IdEmpresa;
    C.IdVendedor = cobro.IdVendedor;
    C.Divisa = cobro.Divisa;
    C.Concepto = GetNombreAbrevYNroComprobante(cobro).left(80);
    // NroCompHasta carries the payment condition; CargarComprobanteXParams copies it to CondPago.
    C.NroCompHasta = kCondPagoBancaria;

    // Lines count from 1, as the loops over TACompDetalle do.
    TRCompDetalle& d = r.Lineas[1];
    d.IdArticulo = A.IdArticulo;
    // The line's counterpart marks it as taken even when the collection's
    // concept is empty.
    d.IdEmpresa = cobro.IdEmpresa;
    d.CodigoArticulo = kCodigoArticuloPedido;
    d.DescripcionArticulo = cobro.Concepto.str().left(kLargoDescripcionXParams);
    d.Cantidad = 1;
    d.Precio = PrecioSinIvaBancarizado(importe, GetPorcTasaIva(A.IdTasaIva), GetCDP());
    return r;
}

// The state change and the current-account removal come before the record is read, so authorising
// and printing start from the updated voucher. Printing goes ahead even if authorisation is
// declined or fails.
void CompletarFacturaBancarizada(qint32 IdFactura, const TPasosFacturaBancarizada& p)
{
    const bool fe = EsComprobanteFE(IdFactura);
    CambiarEstado(IdFactura, 1);
    DeleteRegCtaCte(IdFactura, false, 22);
    TRComprobante C;
    if (!GetRComprobante(IdFactura, C))
        return;
    if (fe && p.Pantalla.PedirConfirmacion(kAutorizarComprobanteFE)) {
        // Read again so that the printed voucher includes what authorisation stored.
        if (AutorizarComprobanteFE(IdFactura, true, p.Pantalla))
            GetRComprobante(IdFactura, C);
    }
    // DeterminarTipoForm is called only when no form has been determined yet.
    const bool hayForm =
        FormularioEnCurso().Determinado || DeterminarTipoForm(fe, false, C.IdPtoVta, C.TipoComprobante, 0, p.Impresion);
    if (!hayForm)
        return;
    QString pdf;
    ImprimirComprobante(C, GetTipoImprimeDetOrd(), false, pdf, p.Impresion);
}

// IdUltCompGenerado is 0 unless an invoice was made. User errors while building it are shown here;
// other exceptions reach the caller.
void FacturarParteBancarizadaDeCobro(qint32 IdCobro, qint32& IdUltCompGenerado, const TPasosFacturaBancarizada& p)
{
    IdUltCompGenerado = 0;
    std::optional<TFacturaBancarizada> fb;
    try {
        fb = ArmarFacturaBancarizada(IdCobro);
    } catch (const ErrorAlUsuario& e) {
        p.Pantalla.Aviso(MsgKind::Error, e.text());
        return;
    }
    if (!fb)
        return;
    // Proceso is optional. Each way out after the progress text is shown clears it through here,
    // before any error message.
    const auto ocultar = [&] {
        if (p.Proceso)
            p.Proceso(QString());
    };
    if (p.Proceso)
        p.Proceso(kHaciendoFactura);
    try {
        qint32 id = 0;
        // A missing callback, a false result and an id of 0 all count as failure.
        const bool hecha = p.Facturar && p.Facturar(fb->Cabecera, fb->Lineas, id) && id != 0;
        if (!hecha) {
            ocultar();
            p.Pantalla.Aviso(MsgKind::Error, kErrorFacturaBancarizada);
            return;
        }
        // Set before completing, so the caller still has the invoice's id if completion throws.
        IdUltCompGenerado = id;
        CompletarFacturaBancarizada(id, p);
    } catch (...) {
        ocultar();
        throw;
    }
    ocultar();
}

} // namespace trv
