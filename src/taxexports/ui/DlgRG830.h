#pragma once
// "Seleccione RG830": the income-tax withholding regimes of the agency, with
// the non-taxable minimum, the rate for registered payees and the scale of
// the regime on the list.
#include "core/ui/FrmDlgBase.h"
#include "taxexports/RG830.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QTableWidget;

namespace trv {

class TFrmDlgRG830 : public TFrmDlgBase {
    Q_OBJECT
public:
    explicit TFrmDlgRG830(QWidget* parent = nullptr);

    // Reads the regimes and shows the first.
    void PreparaFrm();
    // The regime on the list; 0 when there is none.
    int IdActual() const;
    const QList<TRRetGanRG830>& Regimenes() const { return m_regimenes; }

    QComboBox* CbxConcepto = nullptr;
    QLineEdit* EdtMinimo = nullptr;
    QLineEdit* EdtTasa = nullptr;
    QGroupBox* GrpEscala = nullptr;
    QTableWidget* GrdEscala = nullptr;
    QLabel* LblSinEscala = nullptr;

private:
    void Mostrar();
    QList<TRRetGanRG830> m_regimenes;
};

// The chooser titled Titulo ("Seleccione RG830" when empty); IdRG830 is 0
// on entry and, on 1 (accepted), the regime on the list. 2: cancelled.
quint8 PrendeFrmDlgRG830(const QString& Titulo, int& IdRG830);

} // namespace trv
