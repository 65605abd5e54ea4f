#pragma once
// The line dialog's rules of the VAT-book voucher form: one voucher line's
// article (by code up to 10 characters, by extended code when longer), its
// quantity, unit price and total, and the taxed net and VAT that follow from
// the article. The dialog (taxexports/ui/FrmDlgComprobanteDetalle.h) shows
// this state and hands its edits to it.
#include "articles/ArticulosCodigos.h"
#include "articles/TArticulos.h"
#include "vouchers/TComprobantesDetalle.h"

#include <QString>

namespace trv {

inline const QString kCaptionDlgComprobanteDetalle = QStringLiteral("Número Comprobante");

// The limits of the three number edits.
inline constexpr double kCantidadMinima = 0;
inline constexpr double kCantidadMaxima = 999999999;
inline constexpr double kImporteMinimo = -999999999;
inline constexpr double kImporteMaximo = 999999999;

// "El Artículo "X" no existe" / "... se encuentra desactivo." are the
// article code prompt's (articles/ArticulosCodigos.h).

class TLineaComprobanteLIva {
public:
    // Which edit the user left.
    enum class TOrigen : quint8 { Cantidad, Precio, Total };

    // The line's values; its article loaded when it has one (and then OK is
    // enabled).
    TLineaComprobanteLIva(const TRCompDetalle& CD, quint8 TipoPrecio);

    // Looks up the article of Codigo unless it is the one already loaded;
    // true when an active article was found (its description and price for
    // the price type taken, the amounts recomputed).
    bool Buscar();
    // An article picked in the finder: its code becomes the code, then the
    // search runs.
    bool Elegir(const TRArticulo& A);
    // The amounts after leaving one of the three edits, when something was
    // typed since the last calculation.
    void Calcular(TOrigen Origen);
    // Something was typed into quantity, price or total.
    void Modificar() { Modifico = true; }
    // Writes the dialog's answer into the caller's line (on OK).
    void Escribir(TRCompDetalle& Destino) const;

    // The edits.
    QString Codigo;
    QString Descripcion;
    double Cantidad = 1;
    double PrecioUnitario = 0;
    double Total = 0;
    // "&Aceptar [F2]" enabled.
    bool AceptarHabilitado = false;
    // The status panel.
    QString Estado;

    // The scratch line of the calculation, the article, the price type.
    TRCompDetalle CDet;
    TRArticulo Art;
    quint8 TipoPrecio = 0;
    QString CodOri;
    bool Modifico = false;
};

} // namespace trv
