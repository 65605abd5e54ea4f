#pragma once
// "Saldos por Moneda": the entity's balance in each currency, to choose the
// one whose statement is shown.
#include "core/ui/FrmDlgBase.h"
#include "treasury/CuentaCorrienteMuestra.h"

class QTableWidget;

namespace trv {

class TFrmCtaCteDivisasSaldos : public TFrmDlgBase {
    Q_OBJECT
public:
    explicit TFrmCtaCteDivisasSaldos(QWidget* parent = nullptr);

    // Fills the list from the balances and goes to its first row.
    void PreparaFrm(const TARCtaCteSaldos& A);
    // The code of the current row; character 0 when the list is empty.
    char DivisaElegida() const;

    QTableWidget* Grilla = nullptr;

private:
    QList<TFilaSaldoDivisa> m_filas;
};

// The currency chosen; character 0 when cancelled or nothing was listed.
char PrendeFrmCtaCteDivisasSaldos(const TARCtaCteSaldos& ARCtaCteSaldos);

} // namespace trv
