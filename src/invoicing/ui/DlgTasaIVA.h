#pragma once
// "Seleccione un tasa de IVA": the picker of an active VAT rate.
#include "core/ui/FrmDlgBase.h"
#include "invoicing/DialogosTributos.h"

class QComboBox;

namespace trv {

class TDlgTasaIVA : public TFrmDlgBase {
    Q_OBJECT
public:
    explicit TDlgTasaIVA(QWidget* parent = nullptr);
    // The active rates, the list on IdTasaIVA (rate 5 for 0).
    void PreparaFrm(const QString& Titulo, quint8 IdTasaIVA);
    // The rate shown; 0 when the list is empty.
    quint8 TasaElegida() const;

    QComboBox* CbxTasa = nullptr;
};

// True on OK, with the chosen rate in IdTasaIVA; cancelling leaves it.
bool PrendeDlgTasaIVA(const QString& Titulo, quint8& IdTasaIVA);

} // namespace trv
