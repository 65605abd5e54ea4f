#include "invoicing/FactLineas.h"

#include "core/seam/AppError.h"

namespace trv {

namespace {
[[noreturn]] void NoHecho(const char* que)
{
    throw AppError(QStringLiteral("%1: todavía no está disponible.").arg(QLatin1String(que)));
}
} // namespace

void AplicarDescuentoItem(TGrdFact&, bool, double) { NoHecho("AplicarDescuentoItem"); }
void SetYaTieneDescuento2All(const TEditorFacturador&) { NoHecho("SetYaTieneDescuento2All"); }
void SetIdDirectivaDeVentaDet(const TEditorFacturador&, qint32, qint32) { NoHecho("SetIdDirectivaDeVentaDet"); }
void AplicarRecargoGral(TGrdFact&) { NoHecho("AplicarRecargoGral"); }
void AplicarImporteRecargoFijo(TGrdFact&) { NoHecho("AplicarImporteRecargoFijo"); }
void SetDetalleAfectanStock(TGrdFact&) { NoHecho("SetDetalleAfectanStock"); }
bool ChkLotes(TGrdFact&) { NoHecho("ChkLotes"); }
bool AgruparArticulo(TGrdFact&, qint32&) { NoHecho("AgruparArticulo"); }
void DividirDetalle(TGrdFact&, double) { NoHecho("DividirDetalle"); }
bool BuscarArticulo(TGrdFact&, TArticulosOrdenadosX) { NoHecho("BuscarArticulo"); }

} // namespace trv
