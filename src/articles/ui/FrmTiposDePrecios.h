#pragma once
// "Tipo de Precios": the price-type picker. The chosen type becomes the
// current price type of the data module.
#include "articles/ArticulosActPrecios.h"
#include "core/ui/FrmDlgBase.h"

class QLineEdit;
class QTableWidget;

namespace trv {

class TFrmTiposDePrecios : public TFrmDlgBase {
    Q_OBJECT
public:
    explicit TFrmTiposDePrecios(QWidget* parent = nullptr);

    // Lists the types offered and places the cursor on the current one.
    void PreparaFrm();
    // The type of the row under the cursor (0 for none).
    quint8 TipoElegido() const;
    // Shows only the rows whose name holds the text (without case).
    void Filtrar(const QString& texto);

    QLineEdit* EdtFiltro = nullptr;
    QTableWidget* Grilla = nullptr;

protected:
    bool Aceptable() override;
    bool TeclaDialogo(QKeyEvent* key) override;

private:
    QList<TRTipoPrecio> m_tipos;
};

// Shows the picker: 1 when a type was chosen (IdTipoPrecio receives it and it
// becomes the current price type), otherwise 2 and nothing changes.
quint8 PrendeFrmTiposDePrecios(quint8& IdTipoPrecio);

} // namespace trv
