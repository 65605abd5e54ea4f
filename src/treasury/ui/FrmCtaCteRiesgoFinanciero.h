#pragma once
// "Riesgo Financiero": the figures of a credit check of one entity, its
// verdict by available credit, and the ways to its statement, its cheques
// and its delivery notes not invoiced.
#include "core/ui/FrmDlgBase.h"
#include "entities/TEmpresas.h"
#include "treasury/TCuentas.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace trv {

class TFrmCtaCteRiesgoFinanciero : public TFrmDlgBase {
    Q_OBJECT
public:
    explicit TFrmCtaCteRiesgoFinanciero(QWidget* parent = nullptr);

    void PreparaFrm(const TRVerificadorCredito& rvc);

    TREmpresa E;
    QLineEdit* EdtLimite = nullptr;
    QLineEdit* EdtSaldo = nullptr;
    QLineEdit* EdtOperacion = nullptr;
    QLineEdit* EdtChqCartera = nullptr;
    QLineEdit* EdtChqEntregados = nullptr;
    QLineEdit* EdtRemitos = nullptr;
    QLineEdit* EdtDias = nullptr;
    QLineEdit* EdtTotalUtilizado = nullptr;
    QLineEdit* EdtDisponible = nullptr;
    QLabel* LblDisponible = nullptr;
    QLabel* LblInformacion = nullptr;
    QWidget* PnlChqCartera = nullptr;
    QWidget* PnlChqEntregados = nullptr;
    QWidget* PnlRemitos = nullptr;
    QWidget* PnlDias = nullptr;
    QPushButton* BtnCtaCte = nullptr;     // "C&ta.Cte [F8]"
    QPushButton* BtnChqCartera = nullptr; // "Ver Cheques en Cartera"
    QPushButton* BtnChqEntregados = nullptr;
    QPushButton* BtnRemitos = nullptr;

    void VerCtaCte();
    void VerChequesEnCartera();
    void VerChequesEntregados();
    void VerRemitos();

protected:
    bool TeclaDialogo(QKeyEvent* key) override;
};

// Shows the summary of a filled record: 1 accepted, 2 cancelled.
int PrendeFrmCtaCteRiesgoFinanciero(const TRVerificadorCredito& rvc);

} // namespace trv
