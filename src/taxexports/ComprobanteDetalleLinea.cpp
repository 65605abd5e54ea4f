/*
 * Holds one voucher line while it is edited: the constructor loads it from a stored detail, a code
 * search swaps in another article with its price, the recalculation derives amounts, and Escribir
 * copies the result out. The steps share Art, CDet and the Modifico flag, which lets a
 * recalculation run and is cleared by it. CodOri keeps the last accepted code, so an unchanged
 * code is not searched again.
 */
#include "taxexports/ComprobanteDetalleLinea.h"

#include "articles/Articulos.h"
#include "core/data/ConsultasImpositivas.h"
#include "core/data/DataModule.h"
#include "core/text/Numeros.h"
#include "vouchers/ComprobantesDetalleDatos.h"

namespace trv {

TLineaComprobanteLIva::TLineaComprobanteLIva(const TRCompDetalle& CD, quint8 Tipo) : CDet(CD), TipoPrecio(Tipo)
{
    VaciarRArticulo(Art);
    if (CD.IdArticulo != 0 && GetRArticulo(ArtOrdXId, CD.IdArticulo, Art))
        AceptarHabilitado = true;
    Modifico = false;
    CodOri = CD.CodigoArticulo.str();
    Codigo = CodOri;
    Descripcion = CD.DescripcionArticulo.str();
    // A stored quantity of zero is not copied; Cantidad keeps its initial value.
    if (CD.Cantidad != 0)
        Cantidad = CD.Cantidad;
    PrecioUnitario = CD.Precio;
    Total = Cantidad * PrecioUnitario;
}

bool TLineaComprobanteLIva::Buscar()
{
    Estado.clear();
    if (Codigo == CodOri)
        return false;
    if (Codigo.isEmpty()) {
        VaciarRArticulo(Art);
        Cantidad = 1;
        Descripcion.clear();
        PrecioUnitario = 0;
        Modifico = true;
        CodOri.clear();
        return false;
    }
    // The search fills a local record, so an unknown or inactive article leaves Art and CodOri as
    // they were.
    TRArticulo a;
    // A code of 10 characters is looked up as the normal code, one of 11 as the extended code.
    const bool hallado =
        Codigo.size() <= 10 ? GetRArticulo(ArtOrdXCodigo, Codigo, a) : GetRArticulo(ArtOrdXCodigoExt, Codigo, a);
    if (!hallado || a.Estado == EstadoArticuloDesactivo) {
        AceptarHabilitado = false;
        Descripcion.clear();
        Estado = hallado ? TextoArticuloDesactivo(Codigo) : TextoArticuloNoExiste(Codigo);
        return false;
    }
    Art = a;
    AceptarHabilitado = true;
    Descripcion = Art.Descripcion.str();
    PrecioUnitario = GetValorPrecioArticulo(Art.IdArticulo, TipoPrecio);
    Modifico = true;
    CodOri = Codigo;
    // Modifico must already be true here, or Calcular would return without doing anything.
    Calcular(TOrigen::Cantidad);
    return true;
}

// Goes through Buscar, so choosing the article whose code equals CodOri returns false and keeps
// the current price.
bool TLineaComprobanteLIva::Elegir(const TRArticulo& A)
{
    Codigo = A.Codigo.str();
    return Buscar();
}

void TLineaComprobanteLIva::Calcular(TOrigen Origen)
{
    if (!Modifico)
        return;
    VaciarRCompDet(CDet);
    const quint8 d = quint8(GetCDP());
    CDet.IdTasaIva = Art.IdTasaIva;
    CDet.PorcIVA = Art.PorcentajeAlicuotaIVA;
    // A given total is kept and the price follows: with 2 decimals, 10 for 3 units gives 3.33, and
    // Total stays 10.
    if (Origen == TOrigen::Total)
        PrecioUnitario = Truncado(Dividir0(Total, Cantidad), d);
    else
        Total = Truncado(PrecioUnitario * Cantidad, d);
    CDet.NetoGravado = Truncado(GetImporteNetoGravado(Total, Art.GravadoIVA), d);
    // The VAT of the total at the article's taxed share and rate: the share
    // is applied once.
    CDet.ImporteIVA = GetImporteIVA(Total, Art.GravadoIVA, GetPorcTasaIva(Art.IdTasaIva));
    Modifico = false;
}

// Net and VAT come from CDet, so they are those of the last calculation, or the loaded ones if
// none ran.
void TLineaComprobanteLIva::Escribir(TRCompDetalle& D) const
{
    D.IdArticulo = Art.IdArticulo;
    D.CodigoArticulo = Art.Codigo.str();
    D.CodigoArticuloExtenso = Art.CodigoExtenso.str();
    D.DescripcionArticulo = Descripcion;
    D.PrecioCosto = Art.CostoUltimaCompra;
    D.DivisaArticulo = Art.Divisa;
    D.Rubro = Art.Rubro;
    D.Peso = Art.Peso;
    D.IdUnidadMedida = Art.IdUnidad;
    D.Cantidad = Cantidad;
    D.Precio = PrecioUnitario;
    D.NetoGravado = CDet.NetoGravado;
    D.ImporteIVA = CDet.ImporteIVA;
}

} // namespace trv
