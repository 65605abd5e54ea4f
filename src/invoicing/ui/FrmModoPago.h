#pragma once
// The two small dialogs of the payment of a sales voucher: the payment mode
// ("Seleccione forma de pago") and the change of a cash payment ("Calculo de
// Importe Vuelto"), whose "&Cta.Cte (F8)" shows the customer's statement.
#include "core/text/ByteSets.h"
#include "core/ui/FrmDlgBase.h"
#include "invoicing/ModoPago.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace trv {

class TFrmModoPago : public QDialog {
    Q_OBJECT
public:
    explicit TFrmModoPago(QWidget* parent = nullptr);
    // The buttons the set of payment-condition types enables.
    void PreparaFrm(const TSetOfByte& TiposCondPagos);
    // CPCtaCte, CPCombinado or CPContado; 0 while none was chosen.
    quint8 Modo() const { return m_modo; }
    // The dialog has no cancel: Esc and the close request are ignored.
    void reject() override {}

    QPushButton* BtnCtaCte = nullptr;
    QPushButton* BtnCombinado = nullptr;
    QPushButton* BtnContado = nullptr;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void Elegir(quint8 modo);
    quint8 m_modo = 0;
    quint8 m_foco = 0;
};

// Shows the payment-mode dialog and returns the mode chosen (0 for none).
// Enter does not move between controls while it is shown.
quint8 PrendeFrmModoPago(const TSetOfByte& TiposCondPagos);

class TFrmDlgVuelto : public TFrmDlgBase {
    Q_OBJECT
public:
    explicit TFrmDlgVuelto(QWidget* parent = nullptr);
    void PreparaFrm(qint32 IdEmp, const QString& DivAbrev, bool ImporteSuperior, double ImpACobrar);
    const TCalculoVuelto& Calculo() const { return m_calc; }
    // The customer's statement (F8), while the button is enabled.
    void MuestraCtaCte();

    QLineEdit* EdtImporteRecibido = nullptr;
    QLineEdit* EdtImporteACobrar = nullptr;
    QLineEdit* EdtVuelto = nullptr;
    QLabel* LblDivRecibido = nullptr;
    QLabel* LblDivACobrar = nullptr;
    QLabel* LblDivVuelto = nullptr;
    QPushButton* BtnCtaCte = nullptr;

protected:
    bool Aceptable() override;
    bool TeclaDialogo(QKeyEvent* key) override;
    void showEvent(QShowEvent* e) override;

private:
    void AlCambiarRecibido();
    TCalculoVuelto m_calc;
    qint32 m_idEmp = 0;
};

// The change dialog for the amount due ImpACobrar in the currency DivAbrev.
// On return, whatever the result: ImporteRecibido is the amount typed and
// ImpACobrar the amount typed when it falls short of the amount due (the
// rest stays on the current account), the amount due otherwise; both cut,
// not rounded, to two decimals. ImporteSuperior: the amount received must
// cover the amount due. Enter moves between controls while it is shown.
int PrendeFrmDlgVuelto(qint32 IdEmp, const QString& DivAbrev, bool ImporteSuperior, double& ImpACobrar,
                       double& ImporteRecibido);

} // namespace trv
