#pragma once
// "Datos Adicionales de Exportación": the export data of the voucher the
// editor builds (destination, concepts, commercial terms, language, two
// memos, the shipping permit) and the voucher's rate. Accepted, they are
// stored; cancelled, nothing is.
#include "core/ui/FrmDlgBase.h"
#include "invoicing/ExportacionTmp.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLineEdit;
class QPlainTextEdit;

namespace trv {

class TFrmFactDlgExportacion : public TFrmDlgBase {
    Q_OBJECT
public:
    explicit TFrmFactDlgExportacion(QWidget* parent = nullptr);

    QComboBox* CmbDestino = nullptr;
    QComboBox* CmbConcepto = nullptr;
    QComboBox* CmbIncoTerms = nullptr;
    QLineEdit* EdtDetalleIncoTerms = nullptr;
    QComboBox* CmbIdioma = nullptr;
    QPlainTextEdit* MemoComerciales = nullptr;
    QPlainTextEdit* MemoGenerales = nullptr;
    QCheckBox* ChkApe = nullptr;
    QLineEdit* EdtMoneda = nullptr;
    QDoubleSpinBox* EdtTipoCambio = nullptr;

    void Cargar(const TRExportacionTmp& R, const TRCompTmp& cab, char divisa);
    void Leer(TRExportacionTmp& R, TRCompTmp& cab) const;
};

// The dialog over the editor's work voucher; true when accepted (the row
// and the header stored).
bool PrendeFrmFactDlgExportacion(TEditorFacturador& ed, TComprobanteTmp& f);

} // namespace trv
