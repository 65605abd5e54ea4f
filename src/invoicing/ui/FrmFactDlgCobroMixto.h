#pragma once
// The window "Cobros con recargo": the payment items of a sales voucher being
// saved (cash, credit and debit cards, transfers, current account, favourable
// balance) over the editor's work id, which must add up to the amount to
// collect. Its working is TCobroMixto (invoicing/CobroMixto.h).
#include "invoicing/CobroMixto.h"

#include <QDialog>

#include <functional>
#include <memory>

class QLabel;
class QPushButton;
class QTableWidget;

namespace trv {

// The company search of the transfer's destination bank ("Seleccione el
// Banco destino", own banks by name): the bank's id, or 0 when cancelled.
// The program sets it; unset, the transfer button chooses nothing.
void SetBuscarBancoCobroMixto(std::function<qint64()> buscar);

class TFrmFactDlgCobroMixto : public QDialog {
    Q_OBJECT
public:
    explicit TFrmFactDlgCobroMixto(QWidget* parent = nullptr);
    ~TFrmFactDlgCobroMixto() override;
    // The window for the amount to collect of the editor's voucher of type
    // TipoComprobante; `EfectivoRecibido` is the editor's received cash,
    // which the change dialog keeps.
    void PreparaFrm(const TEditorFacturador& ed, quint8 TipoComprobante, double Importe, double& EfectivoRecibido);
    // What the buttons ask and open: the amount box, the plans window, the
    // bank search and the change dialog (PreparaFrm sets them).
    TPreguntasCobroMixto Preguntas;
    const TCobroMixto& Cobro() const { return *m_cobro; }

    QTableWidget* Grilla = nullptr;
    QLabel* LblSinPlanes = nullptr;
    QLabel* LblTotImporte = nullptr;
    QLabel* LblTotRecargo = nullptr;
    QLabel* LblTotFinal = nullptr;
    QLabel* LblImporte = nullptr;
    QLabel* LblRestan = nullptr;
    QLabel* LblEstado = nullptr;
    QPushButton* BtnEfectivo = nullptr;
    QPushButton* BtnCredito = nullptr;
    QPushButton* BtnDebito = nullptr;
    QPushButton* BtnTransfer = nullptr;
    QPushButton* BtnCtaCte = nullptr;
    QPushButton* BtnSaldo = nullptr;
    QPushButton* BtnEliminar = nullptr;
    QPushButton* BtnAceptar = nullptr;
    QPushButton* BtnCancelar = nullptr;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    // The list read again, keeping the current row where it can, and the
    // buttons and amounts after it.
    void Refrescar();
    void AlMover();
    // Runs an add button's work when it is enabled, then refreshes.
    void Agregar(QPushButton* b, const std::function<bool()>& accion);
    void EliminarItem();
    bool Tecla(QKeyEvent* e);
    std::unique_ptr<TCobroMixto> m_cobro;
    QList<TRCobroMixtoItem> m_items;
    double* m_efectivoRecibido = nullptr;
    double m_sinEditor = 0;
};

// The window for the amount ImporteARecargar of the editor's voucher. Cancel
// (2) at once, without a window, when the editor has no work id or the
// amount is 0. On return, whatever the result, ImporteRecargo is the sum of
// the surcharges and EfectivoRecibido the sum of the cash items. Enter moves
// between controls while it is shown.
quint8 PrendeFrmFactDlgCobroMixto(const TEditorFacturador& ed, quint8 TipoComprobante, double ImporteARecargar,
                                  double& ImporteRecargo, double& EfectivoRecibido);

} // namespace trv
