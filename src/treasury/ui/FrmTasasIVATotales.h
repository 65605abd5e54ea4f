#pragma once
// "Totales de IVA": the taxable base and the VAT of a payment per rate, in
// seven slots (slot k for the rate of id k), with their totals; accepting
// after a change writes them back into the payment's VAT rows.
#include "core/ui/FrmDlgBase.h"
#include "treasury/TasasIVATotales.h"

#include <array>

class QLabel;
class QLineEdit;

namespace trv {

class TFrmTasasIVATotales : public TFrmDlgBase {
    Q_OBJECT
public:
    TFrmTasasIVATotales(QList<TRTasaIVA> tasas, std::function<double(quint8)> porcTasa, QWidget* parent = nullptr);

    // Captions of the rates, the values of the array, the totals; the
    // modified flag cleared.
    void PreparaFrm(const TARCompIVA& ACIVA);
    // The slots into the array when something was changed.
    void EscribirSiModifico(TARCompIVA& ACIVA) const;

    bool Modifico = false;
    std::array<QLabel*, TTasasIVATotales::kSlots + 1> LblTasa{};
    std::array<QLineEdit*, TTasasIVATotales::kSlots + 1> JvValBaseImp{};
    std::array<QLineEdit*, TTasasIVATotales::kSlots + 1> JvValTtl{};
    QLineEdit* JvCalcEdtTtlBaseImp = nullptr;
    QLineEdit* JvCalcEdtTtlIVA = nullptr;

    const TTasasIVATotales& Totales() const { return m_t; }

private:
    void SalirBase(int k);
    void SalirIVA(int k);
    void Mostrar(QLineEdit* e, double v);
    void CalcularTotales();
    TTasasIVATotales m_t;
    bool m_cargado = false;
};

// Shows the dialog on the payment's VAT rows; 1 accepted, 2 cancelled.
quint8 PrendeFrmTasasIVATotales(TARCompIVA& ACIVA);

} // namespace trv
