#pragma once
// "Actualizar Precios Artículo": the six sale prices of an article as
// surcharges over the cost, net prices, taxed amounts, VAT, internal tax and
// final prices, calculated either way (articles/ArticulosActPrecios.h).
#include "articles/ArticulosActPrecios.h"
#include "core/ui/FrmDlgBase.h"

#include <array>
#include <functional>

class QCheckBox;
class QDoubleSpinBox;
class QLabel;
class QPushButton;

namespace trv {

class TFrmArticulosActPrecios : public TFrmDlgBase {
    Q_OBJECT
public:
    explicit TFrmArticulosActPrecios(QWidget* parent = nullptr);

    // Reads the article and fills the window; false when it does not exist.
    bool PreparaFrm(const TRArticulo& Art, double NuevoCostoCompra, bool ModificaNvoCosto);

    // Shows the model's amounts in the rows and the rows' titles.
    void ActualizarPreciosPantalla();
    void CalcularXCosto();
    void CalcularXVenta();
    void Historico();

    TModeloActPrecios Modelo;
    // Opens the article's movement view ("F5 &Historico").
    std::function<void(const TRArticulo&)> AbrirHistorico;

    QDoubleSpinBox* EdtNuevoCosto = nullptr;
    QCheckBox* ChkCalculaAlEditar = nullptr;
    QLabel* LblCostoUltCompra = nullptr;
    QLabel* LblFechaUltCompra = nullptr;
    QLabel* LblPreciosEn = nullptr;
    QLabel* LblEncGravado = nullptr;
    QLabel* LblEncIva = nullptr;
    QLabel* LblEncImpInt = nullptr;
    std::array<QLabel*, kFilasPrecios> LblTitulos{};
    std::array<QDoubleSpinBox*, kFilasPrecios> EdtRecargos{};
    std::array<QDoubleSpinBox*, kFilasPrecios> EdtPrecios{};
    std::array<QLabel*, kFilasPrecios> LblGrav{};
    std::array<QLabel*, kFilasPrecios> LblIva{};
    std::array<QLabel*, kFilasPrecios> LblImpInt{};
    std::array<QDoubleSpinBox*, kFilasPrecios> EdtFinales{};
    QPushButton* BtnCalcularXCosto = nullptr;
    QPushButton* BtnCalcularXVenta = nullptr;
    QPushButton* BtnHistorico = nullptr;

protected:
    bool Aceptable() override;

private:
    QDoubleSpinBox* NuevoEdit(const QString& nombre);
    void Mostrar(QDoubleSpinBox* e, double v);
    // The edit was typed into since it was last filled.
    bool Cambiado(QDoubleSpinBox* e) const;
    void SalirEdit(QDoubleSpinBox* e);
    void Encabezados();
    TRArticulo m_articulo{};
};

// Opens the dialog for Art.IdArticulo: 1 accepted, 2 cancelled, 0 when the
// article does not exist ("No Existe el Artículo" shown). With
// ModificaNvoCosto the new cost starts from the stored last purchase cost
// and may be edited; without it NuevoCostoCompra is shown read-only.
quint8 PrendeFrmArticulosActPrecios(const TRArticulo& Art, double NuevoCostoCompra, bool ModificaNvoCosto);

} // namespace trv
