#pragma once
// "Imputar Comprobantes Impagos": how much of a collection's or payment's
// amount settles each unpaid voucher of the counterpart, typed row by row
// or imputed automatically oldest first; what remains stays on account.
#include "core/ui/FrmDlgBase.h"
#include "treasury/CobrosPagosImputacion.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace trv {

class TFrmCobrosPagosImputarComprobantesImpagos : public TFrmDlgBase {
    Q_OBJECT
public:
    explicit TFrmCobrosPagosImputarComprobantesImpagos(QWidget* parent = nullptr);

    TImputacionComprobantesImpagos M;

    // Shows the model as it stands: caption, edits, grid, current row.
    void Refrescar();

    QLineEdit* EdtEmpresa = nullptr;
    QLineEdit* EdtSaldoCtaCte = nullptr;
    QLineEdit* EdtImpAImputar = nullptr;
    QLineEdit* EdtTotImputado = nullptr;
    QLineEdit* EdtResta = nullptr;
    QLineEdit* EdtImporte = nullptr;
    QLabel* LblImporte = nullptr;
    QTableWidget* Grilla = nullptr;
    QPushButton* BtnImputar = nullptr;
    QPushButton* BtnAutomatico = nullptr;
    QPushButton* BtnRestablecer = nullptr;
    QPushButton* BtnRestablecerTodo = nullptr;
    QPushButton* BtnVolver = nullptr;
    QPushButton* BtnVerComprobante = nullptr;
    QPushButton* BtnImprimir = nullptr;

    void reject() override;

protected:
    bool Aceptable() override;
    bool TeclaDialogo(QKeyEvent* key) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Imputar();
    void Automatico();
    void Restablecer();
    void RestablecerTodo();
    void SalirTotal();
    void IrAFila(int fila);
    void MostrarMensajes();
    void MostrarFila(int fila);
    void MostrarTotales();
    bool m_refrescando = false;
};

// Opens the window on the company's unpaid vouchers in the currency (0: the
// company's) to impute the amount. 1 accepted (the array holds the vouchers
// imputed and the amount what the total edit shows), 2 or another value not
// accepted (the array is cleared), 0 when the amount is not above 0. In
// automatic mode the window is not shown: the automatic method runs and the
// result is 1. A company without unpaid vouchers is asked whether to pay on
// account: 1 leaves the array as it came, 2 otherwise.
quint8 PrendeFrmCobrosPagosImputarComprobantesImpagos(TOperCobranza TOperacion, bool ModoAutomatico,
                                                      TDateTime FechaImputacion, char CodDivisa,
                                                      TAComprobantesImpagos& CImpagos, double& ImporteAImputar,
                                                      const TREmpresa& E);

} // namespace trv
