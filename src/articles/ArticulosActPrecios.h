#pragma once
// The six sale prices of an article, each kept as a surcharge over the last
// purchase cost and as the resulting net price: the two-way calculation
// between cost, surcharges, net prices and final prices with VAT and
// internal taxes, and the writing of the changed prices. The price dialog
// (articles/ui/FrmArticulosActPrecios.h) shows a TModeloActPrecios; the
// purchases update prices without showing it
// (ActualizaAutoPreciosXNuevoCostoArticulo).
//
// For n = 1..6: PrecioVenta n = (Recargos n / 100 + 1) x cost, and Recargos
// n = (PrecioVenta n / cost - 1) x 100, the quotient 0 for a cost of 0.
#include "articles/TArticulos.h"
#include "core/reports/ResultadoPantalla.h"

#include <QString>

#include <array>

namespace trv {

inline constexpr int kFilasPrecios = 6;
// The price type whose name titles each row.
inline constexpr std::array<quint8, kFilasPrecios> kTiposPrecioFilas = {
    TPrecioPublico, TPrecioGremio, TPrecioEmpresa, TPrecioEspecialA, TPrecioEspecialB, TPrecioEspecialC};

inline const QString kMsjNoRecalculo = QStringLiteral("No ha recalculado los Precios luego de modificarlos.");
inline const QString kPregActualizaPrecios = QStringLiteral("Actualiza los Precios ?");
inline const QString kMsjNoExisteArticulo = QStringLiteral("No Existe el Artículo");

// The row of the article's prices being edited, the amounts of each row and
// the state of the dialog. Nothing reaches the server before Aceptar.
class TModeloActPrecios {
public:
    // Reads the article's row (any state); false when there is none.
    bool Abrir(qint32 IdArt);

    // The row as edited.
    const TRArticulo& Articulo() const { return m_art; }
    // Some surcharge or price changed since the row was read.
    bool Pendiente() const { return m_pendiente; }

    double NuevoCosto = 0;   // the cost surcharges are applied on
    double CostoEditado = 0; // the new-cost edit's value
    bool ModoAuto = false;   // the unseen run: no question
    bool ReCalculoPrecios = false;
    double FactorIva = 0; // the article's VAT percentage

    // Row n is 0..5.
    double Recargo(int n) const;
    double Precio(int n) const;
    double Grav(int n) const { return m_grav[size_t(n)]; }
    double Iva(int n) const { return m_iva[size_t(n)]; }
    double ImpInt(int n) const { return m_impInt[size_t(n)]; }
    double Final(int n) const { return m_final[size_t(n)]; }

    // Typed by the user (no calculation).
    void SetRecargo(int n, double v);
    void SetPrecio(int n, double v);
    void SetFinal(int n, double v) { m_final[size_t(n)] = v; }

    // 1: from the net prices; 2: from the final prices; any other mode keeps
    // the taxed amounts. VAT is charged on the taxed share of the net price
    // (GravadoIVA %); the final price is the whole net plus VAT plus the
    // internal tax, either fixed or a percentage of the taxed amount (0
    // when both or neither are set); mode 2 is its exact inverse.
    void CalcularImportes(int Modo);

    // "Calcular x &Costo": every price from its surcharge over NuevoCosto.
    void CalcularXCosto();
    // "Calcular x &Venta": every surcharge from its price.
    void CalcularXVenta();
    // Leaving a surcharge or net-price edit: with "Calcula al Editar" the
    // other one of the row is recalculated.
    void SalirRecargo(int n, bool CalculaAlEditar);
    void SalirPrecio(int n, bool CalculaAlEditar);
    // Leaving a final-price edit: every row's amounts from its final price,
    // then the row's net price and surcharge from its final price.
    void SalirFinal(int n);

    // The column headers: "Gravado\n100 %", "IVA \n21,00 %", "Imp.Int Fijo"
    // or "Imp.Int% \n<percentage>".
    QString EncabezadoGravado() const;
    QString EncabezadoIva() const;
    QString EncabezadoImpInt() const;

    enum class TAceptar { Aceptado, Cancelado, SigueAbierto };
    // Writes the changed prices, CostoUltimaCompra = CostoEditado and
    // FechaCambioPrecio = the server's date in one statement. Without
    // changes nothing is written (Aceptado). Changes never recalculated:
    // kMsjNoRecalculo told, SigueAbierto. Outside ModoAuto the user is asked
    // kPregActualizaPrecios; No drops the changes (Cancelado).
    TAceptar Aceptar(const TPreguntasPantalla& Preguntas);
    // Puts back the row as read.
    void Cancelar();

private:
    void PrecioDesdeRecargo(int n);
    void RecargoDesdePrecio(int n);
    TRArticulo m_art{};
    TRArticulo m_leido{};
    bool m_pendiente = false;
    std::array<double, kFilasPrecios> m_grav{}, m_iva{}, m_impInt{}, m_final{};
};

// Recomputes and stores the six sale prices of the article from the new cost
// and the stored surcharges, and the new cost as the last purchase cost,
// without showing anything. False for id 0 (no statement) or a missing
// article.
bool ActualizaAutoPreciosXNuevoCostoArticulo(qint32 IdArt, double NuevoCostoCompra);

// ---- Price types --------------------------------------------------------------

struct TRTipoPrecio {
    quint8 Tipo = 0;
    QString Nombre;
};
inline constexpr int kPermisoVerCosto = 17;
// The active price types by number; the cost (type 1) only for a user with
// permission 17.
QList<TRTipoPrecio> TiposDePreciosOfrecidos();

} // namespace trv
