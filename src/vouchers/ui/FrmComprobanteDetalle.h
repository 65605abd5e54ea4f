#pragma once
// "Detalle": the lines of one voucher with what was delivered and what is
// pending; the pending quantity of a line may be corrected by hand, or some
// lines chosen to carry into another voucher.
#include "core/ui/FrmDlgBase.h"
#include "vouchers/ComprobanteDetalleLineas.h"

class QCheckBox;
class QDoubleSpinBox;
class QLabel;
class QPushButton;
class QTableWidget;
class QWidget;

namespace trv {

class TFrmComprobanteDetalle : public TFrmDlgBase {
    Q_OBJECT
public:
    explicit TFrmComprobanteDetalle(QWidget* parent = nullptr);

    // Reads the lines; false (after the information) when the voucher has
    // none.
    bool PreparaFrm(const TRComprobante& C, TUsoDetalle Uso, bool SoloPendientes = false,
                    const SetOfTipoComprobante& SoBTipoArticulos = {});
    // The ids of the selected lines, joined.
    QString IdsElegidos() const;
    // Corrects the current line's pending quantity to the value typed.
    void CambiarPendienteLinea();

    QTableWidget* GrdLineas = nullptr;
    QWidget* PnlPendiente = nullptr;
    QDoubleSpinBox* EdtPendiente = nullptr;
    QPushButton* BtnCambiarPendiente = nullptr;
    QWidget* PnlSeleccion = nullptr;
    QCheckBox* ChkSeleccionarTodos = nullptr;

protected:
    bool TeclaDialogo(QKeyEvent* key) override;

private:
    void Cargar();
    void MovioLinea();
    TRComprobante m_c;
    TUsoDetalle m_uso = TUsoDetalle::VerComprobante;
    bool m_soloPendientes = false;
    SetOfTipoComprobante m_tiposArticulo;
    TDetalleComprobante m_detalle;
};

// The lines of C.
void PrendeFrmComprobanteDetalle(const TRComprobante& C);
// Lets the user choose lines of C; on 1 WhereIdsIn holds the chosen line ids
// joined by ",". The caption comes from the voucher.
quint8 PrendeFrmComprobanteDetalleXIds(const QString& Titulo, const TRComprobante& C, bool SoloPendientes,
                                       const SetOfTipoComprobante& SoBTipoArticulos, QString& WhereIdsIn);

} // namespace trv
