#pragma once
// "Tipo de Comprobantes y Estados": one or several voucher types, grouped by
// family, and the states chosen for them; or, alone, the states a voucher
// may take ("Estados de Comprobantes Posibles").
#include "core/ui/FrmDlgBase.h"
#include "vouchers/ComprobantesTiposEstados.h"

#include <array>

class QCheckBox;
class QGroupBox;
class QListWidget;
class QRadioButton;

namespace trv {

class TFrmComprobantesTiposEstados : public TFrmDlgBase {
    Q_OBJECT
public:
    explicit TFrmComprobantesTiposEstados(QWidget* parent = nullptr);

    void PreparaFrm(const SetOfTipoComprobante& SoTipos, const SetOfEstadoComprobante& SoEstados,
                    bool MuestraCuadrosTipos, bool MuestraCuadrosEstadosPosibles, bool MultiSelect);
    // Selects a family: its types listed, its button checked. Nothing when
    // the family has no types or its button is disabled.
    void ElegirFamilia(TFamiliaComprobantes Familia);
    // The sets of the rows selected.
    void Seleccion(SetOfTipoComprobante& SoTipos, SetOfEstadoComprobante& SoEstados) const;

    std::array<QRadioButton*, kCantFamiliasComprobantes> RdBtnFamilias{};
    QGroupBox* GrpFamilias = nullptr;
    QGroupBox* GrpTipos = nullptr;
    QGroupBox* GrpEstados = nullptr;
    QListWidget* LstTipos = nullptr;
    QListWidget* LstEstados = nullptr;
    QCheckBox* ChkTodosTipos = nullptr;
    QCheckBox* ChkTodosEstados = nullptr;

protected:
    bool TeclaDialogo(QKeyEvent* key) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CargarTipos(const QList<TTipoComprobanteItem>& tipos);
    void CargarEstadosDelTipo();
    void CargarEstados(const QList<TEstadoItem>& estados);
    QList<TTipoComprobanteItem> m_tipos;
    bool m_soloEstados = false;
};

// Shows the picker. On return both sets are emptied first; on acceptance
// they receive the types and states chosen. 1 accepted, 2 cancelled.
quint8 PrendeFrmComprobantesTiposEstados(SetOfTipoComprobante& SoTipos, SetOfEstadoComprobante& SoEstados,
                                         bool MuestraCuadrosTipos, bool MuestraCuadrosEstadosPosibles,
                                         bool MultiSelect);

} // namespace trv
