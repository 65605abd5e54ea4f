#pragma once
// "Suma Comprobantes": the count and totals of one voucher type's paid,
// unpaid and annulled vouchers over a date range.
#include "vouchers/ComprobantesTiposEstados.h"

#include <QDialog>

class QPushButton;
class QTableWidget;

namespace trv {

class TFrmComprobantesEstadoSuma : public QDialog {
    Q_OBJECT
public:
    explicit TFrmComprobantesEstadoSuma(QWidget* parent = nullptr);
    void PreparaFrm(const QString& Titulo, const TSumasComprobantes& Sumas);

    QTableWidget* GrdSumas = nullptr;
    QPushButton* BtnSalir = nullptr;
};

// Sums the type's vouchers from FDesde to FHasta and shows them; with none,
// the information "Consulta sin Respuesta." and no window.
void PrendeFrmComprobantesEstadoSuma(quint8 TipoC, TDateTime FDesde, TDateTime FHasta);

} // namespace trv
