#pragma once
// The date-range dialog: a from-date and a to-date, with quick choices
// (today, this month, this year, last 6 and 12 months, no period) and a
// month/year shortcut.
#include "core/text/FechaDesdeHasta.h"
#include "core/ui/FrmDlgBase.h"

#include <QMap>

class QComboBox;
class QDateEdit;
class QLabel;
class QRadioButton;

namespace trv {

class TFrmFechasDesdeHasta : public TFrmDlgBase {
    Q_OBJECT
public:
    explicit TFrmFechasDesdeHasta(QWidget* parent = nullptr);

    // Shows the two dates and the month and year of the from-date; the
    // no-period range selects "[F12] Sin Período".
    void PoneFechas(TDateTime desde, TDateTime hasta);
    // Selects a quick choice and runs its action.
    void Elige(TEleccionFechas eleccion);
    bool SinPeriodo() const;
    TDateTime Desde() const;
    TDateTime Hasta() const;

    QComboBox* CmbxMes = nullptr;
    QComboBox* CmbxAno = nullptr;
    QDateEdit* DTPckFDesde = nullptr;
    QDateEdit* DTPckFHasta = nullptr;
    QLabel* LblMes = nullptr;
    QLabel* LblAno = nullptr;
    QLabel* LblDesde = nullptr;
    QLabel* LblHasta = nullptr;
    QRadioButton* RdBtnHoy = nullptr;
    QRadioButton* RdBtnMesActual = nullptr;
    QRadioButton* RdBtnAnoActual = nullptr;
    QRadioButton* RdBtnUlt6Meses = nullptr;
    QRadioButton* RdBtnUlt12Meses = nullptr;
    QRadioButton* RdBtnSinPeriodo = nullptr;

protected:
    bool Aceptable() override;
    bool TeclaDialogo(QKeyEvent* key) override;

private:
    void Accion(TEleccionFechas eleccion);
    void PoneRango(const TRangoFechas& rango);
    // The month and year boxes on a date's, without moving the range.
    void MesYAnioDe(TDateTime fecha);
    void CambioMes(int index);
    void CambioAnio(const QString& texto);
    void ActivaObj();
    QMap<QRadioButton*, TEleccionFechas> m_elecciones;
    bool m_silencio = false;
};

// On acceptance FDesde and FHasta receive the two dates shown (without
// time), or 1900-01-01 and 2099-12-31 with "[F12] Sin Período". The dialog
// opens on the dates given (an empty one on the server's current date);
// cancelling leaves both untouched. Returns 1 accepted, 2 cancelled.
quint8 PrendeFrmFechasDesdeHasta(const QString& Titulo, TDateTime& FDesde, TDateTime& FHasta);

} // namespace trv
