#pragma once
// The month-period dialog: one month of one year, optionally narrowed to its
// first or second fortnight.
#include "core/text/Fechas.h"
#include "core/ui/FrmDlgBase.h"

class QCheckBox;
class QComboBox;

namespace trv {

class TFrmDlgPeriodo : public TFrmDlgBase {
    Q_OBJECT
public:
    explicit TFrmDlgPeriodo(QWidget* parent = nullptr);

    // Fills the month names and shows the month and year of the date.
    void PreparaFrm(TDateTime fecha);
    // The year typed or chosen; false when it is not a whole number that
    // makes a date.
    bool LeeAnio(int& anio) const;

    QComboBox* CmbxMes = nullptr;
    QComboBox* CmbxAno = nullptr;
    QCheckBox* cxChkBx1erQ = nullptr;
    QCheckBox* cxChkBx2daQ = nullptr;

protected:
    bool Aceptable() override;
};

// The period text ("03/2024", "02/2024 2da.Quincena") and, on acceptance,
// the first and last day of the period. FechaPerDesde on entry chooses the
// month shown first; PeriodoStr is emptied on entry. Returns 1 accepted,
// 2 cancelled.
quint8 PrendeFrmDlgPeriodo(const QString& Titulo, QString& PeriodoStr, TDateTime& FechaPerDesde,
                           TDateTime& FechaPerHasta);

} // namespace trv
