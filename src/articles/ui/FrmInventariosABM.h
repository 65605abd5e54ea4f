#pragma once
// "Generar Inventarios": the deposit chosen (none: every deposit), the
// preview of the stock of every stock-keeping article, the generation of the
// inventory voucher and its print; and ImprimirInventario, the stock list of
// an inventory voucher that the voucher inspector's reprint reaches.
#include "core/data/DataCursor.h"
#include "core/ui/FrmDlgBase.h"

#include <functional>

class QLineEdit;
class QPushButton;

namespace trv {

class GrillaVista;

class TFrmInventariosABM : public TFrmDlgBase {
    Q_OBJECT
public:
    explicit TFrmInventariosABM(QWidget* parent = nullptr);

    QLineEdit* EdtDeposito = nullptr;
    QPushButton* BtnDeposito = nullptr; // "..."
    QPushButton* BtnPrevisualizar = nullptr;
    QPushButton* BtnGenerar = nullptr;
    QPushButton* BtnImprimir = nullptr;
    GrillaVista* cxGrid = nullptr; // "Inventario previsualizo"
    DataCursor MyQ;

    qint32 IdDep() const { return m_idDep; }
    // The voucher of the last inventory generated here; 0 before.
    qint32 IdCompInventario() const { return m_idComp; }

    // "...": the deposit picker; cancelling it leaves every deposit.
    void ElegirDeposito();
    // "Previsualizar Actualización".
    void Previsualizar();
    // "Generar Inventario": true when the inventory was saved (and then
    // printed).
    bool Generar();
    // "&Imprimir".
    void Imprimir();

private:
    qint32 m_idDep = 0;
    qint32 m_idComp = 0;
};

// The deposit picker the "..." button opens, titled "Seleccione el
// deposito": true with IdDep chosen, false when cancelled. The deposits
// window's picker, unless a test sets its own (an empty one puts it back).
using TElegirDepositoInventario = std::function<bool(const QString& titulo, qint32& IdDep)>;
void SetElegirDepositoInventario(TElegirDepositoInventario f);

// Shows the window modally; returns its result (1 "Salir", 2 Esc).
int PrendeFrmInventariosABM();

// Previews the stock list of inventory IdCompInv; nothing for 0.
void ImprimirInventario(qint32 IdCompInv);

} // namespace trv
