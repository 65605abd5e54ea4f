#pragma once
// "Seleccione la Percepción" and "Seleccione el Concepto No Gravado": one
// perception or non-taxed concept line of a voucher (kind, province, rate,
// concept and amount), filling one other-tax record.
#include "core/ui/FrmDlgBase.h"
#include "invoicing/DialogosTributos.h"

class QComboBox;
class QLabel;
class QLineEdit;

namespace trv {

class TDlgPercepciones : public TFrmDlgBase {
    Q_OBJECT
public:
    // Concepto: the non-taxed concept dialog (no base, no province).
    explicit TDlgPercepciones(bool Concepto, QWidget* parent = nullptr);

    // Starts a new line whose only preset is the base.
    void PreparaFrm(const QString& Titulo, double BaseImp);
    // The line as accepted.
    void Escribir(TROtrosTributos& OT) const;

    // The kind chosen last; the first of the list when none was (a concept:
    // nullptr).
    const TTipoTributoDlg* TipoElegido() const;
    void CambioTributo();
    void CambioProvincia();
    void SalirPorc();

    QComboBox* CbxTributo = nullptr;
    QLineEdit* EdtPorc = nullptr;
    QLineEdit* EdtConcepto = nullptr;
    QLabel* LblBaseImp = nullptr;
    QLineEdit* EdtBaseImp = nullptr;
    QLineEdit* EdtImporte = nullptr;
    QLabel* LblProvincia = nullptr;
    QComboBox* CbxProvincia = nullptr;

private:
    bool m_concepto = false;
    double m_base = 0;
    QList<TTipoTributoDlg> m_tipos;
    QList<TProvinciaDlg> m_provincias;
};

// Modal result: 1 accepted (the line in OT), 2 cancelled (OT untouched).
// An empty title keeps the caption.
quint8 PrendeDlgPercepciones(const QString& Titulo, TROtrosTributos& OT);
quint8 PrendeDlgConceptosNoGravados(const QString& Titulo, TROtrosTributos& OT);

} // namespace trv
