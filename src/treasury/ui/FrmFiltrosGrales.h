#pragma once
// "Filtros Entidades - Sucursales": the company and branch whose movements
// a list shows, and its period.
#include "core/text/Fechas.h"
#include "core/ui/FrmDlgBase.h"
#include "treasury/CuentaCorrienteMuestra.h"

class QComboBox;
class QLineEdit;
class QPushButton;

namespace trv {

class TFrmFiltrosGrales : public TFrmDlgBase {
    Q_OBJECT
public:
    explicit TFrmFiltrosGrales(QWidget* parent = nullptr);

    // The companies of the list (all active ones when empty), the branches
    // allowed, the period (an empty start is today, an empty end the start).
    void PreparaFrm(const QString& Titulo, const QString& IdsEntsIn, const QString& IdsSucsIn, TDateTime Desde,
                    TDateTime Hasta);
    // The company and branch chosen, empty for "Todas".
    QString IdEntidad() const;
    QString IdSucursal() const;

    TDateTime FDesde = 0;
    TDateTime FHasta = 0;

    QComboBox* CmbEntidades = nullptr;
    QComboBox* CmbSucursales = nullptr;
    QLineEdit* EdtDesde = nullptr;
    QLineEdit* EdtHasta = nullptr;
    QPushButton* BtnPeriodo = nullptr;

private:
    void CambioEntidad();
    void MostrarFechas();
    QString m_idsSucs;
};

// 1 accepted (the company and branch chosen, each one id or empty for
// "Todas", and the dates given back), 2 cancelled.
int PrendeFrmFiltrosGrales(const QString& Titulo, QString& IdsEntsIn, QString& IdsSucsIn, TDateTime& FDesde,
                           TDateTime& FHasta);

} // namespace trv
