#pragma once
// The article windows and the capture devices as the units below reach them
// (TProveedorArticulos, TProveedorDispositivos, entities/Proveedores.h).
// What is not built yet keeps its default.
#include "entities/Proveedores.h"

namespace trv {

// Registers both providers; the program calls it once at start.
void InstalarArticulosUi();

class TArticulosUi final : public TProveedorArticulos {
public:
    // The stock list of an inventory voucher, previewed.
    void ImprimirInventario(qint32 IdComp) override;
    // The article's master form.
    void VerArticulo(qint64 IdArticulo) override;
    // The finder's multiple selection by code, of articles and surcharges,
    // the ids in the order they were chosen.
    bool ElegirArticulos(QList<qint32>& Ids) override;
    // The finder by description, for sale and purchase, every kind.
    std::optional<qint32> BuscarArticulo(quint8 TipoPrecio, const QString& RubrosIN, bool PanelActivos) override;
    // The category-set picker.
    bool ElegirRubros(QString& RubrosIN) override;
    // The label formats in selection mode, ordered by code, for the voucher.
    void ImprimirEtiquetas(qint32 IdComp) override;
    // The spreadsheet import in price mode (prices without taxes): the
    // rows with an article and the chosen price column.
    bool ImportarPrecios(QList<TPrecioImportado>& Precios) override;
    // The company's special price lists.
    int ElegirListaPreciosEspeciales(const TREmpresa& E, qint32& IdLista) override;
};

// The scanner (SANE) and the camera.
class TDispositivosUi final : public TProveedorDispositivos {
public:
    std::optional<QByteArray> Escanear(const QString& Titulo) override;
    std::optional<QByteArray> Foto() override;
};

} // namespace trv
