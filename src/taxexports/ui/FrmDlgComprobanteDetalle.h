#pragma once
// The VAT-book voucher form's line dialog: the article of one line by code
// or from the finder, its quantity, unit price and total. The rules are
// taxexports/ComprobanteDetalleLinea.h.
#include "core/ui/FrmDlgBase.h"
#include "taxexports/ComprobanteDetalleLinea.h"

#include <functional>
#include <optional>

class QLineEdit;
class QPushButton;
class QStatusBar;

namespace trv {

// The article windows the VAT-book form reaches (the article finder and the
// rubro picker of the article screens), set by their unit; unset, the
// command tells it is not available yet.
struct TServiciosArticulosLIva {
    // The finder ordered by description, for sale and purchase, of the given
    // rubros (an SQL list; empty: the user's permitted ones), with or
    // without the active/inactive panel; the chosen article in A.
    std::function<bool(quint8 TipoPrecio, const QString& RubrosIN, bool PanelActivos, TRArticulo& A)> BuscarArticulo;
    // The rubro picker: the SQL list of the chosen rubros.
    std::function<bool(QString& RubrosIN)> ElegirRubros;
};
TServiciosArticulosLIva& ServiciosArticulosLIva();
// Sets both to the article finder (by description, every kind, for sale and
// purchase) and the category-set picker; the program does it at start.
void InstalarServiciosArticulosLIva();

class TFrmDlgComprobanteDetalle : public TFrmDlgBase {
    Q_OBJECT
public:
    TFrmDlgComprobanteDetalle(const TRCompDetalle& CD, quint8 TipoPrecio, QWidget* parent = nullptr);

    TLineaComprobanteLIva& Linea() { return m_linea; }
    // Shows the state of the line in the controls.
    void Mostrar();
    // The exits of the controls.
    void SalirCodigo();
    void SalirNumero(TLineaComprobanteLIva::TOrigen Origen);
    // "..." or F8.
    void BuscarArticulo();

    QLineEdit* JvEditCod = nullptr;
    QPushButton* BtnBuscar = nullptr;
    QLineEdit* JvEditDesc = nullptr;
    QLineEdit* JvCalcEdtCant = nullptr;
    QLineEdit* JvCalcEditPU = nullptr;
    QLineEdit* JvCalcEditTtl = nullptr;
    QStatusBar* StBar = nullptr;

protected:
    // F2 accepts only while "&Aceptar [F2]" is enabled.
    bool Aceptable() override;
    bool TeclaDialogo(QKeyEvent* key) override;

private:
    QLineEdit* EdicionDe(TLineaComprobanteLIva::TOrigen Origen) const;
    TLineaComprobanteLIva m_linea;
};

// True, with the line updated, when the dialog ends with OK; cancelled,
// the line is untouched.
bool PrendeFrmDlgComprobanteDetalle(const QString& Titulo, quint8 TipoPrecio, TRCompDetalle& RCDetalle);

} // namespace trv
