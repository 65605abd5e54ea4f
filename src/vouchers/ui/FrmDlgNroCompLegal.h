#pragma once
// "Número Comprobante": a point-of-sale text of four digits and a voucher
// number, and "Comprobante": a point of sale (one of the company's, or any
// typed) and a number to search a voucher by its legal number.
#include "core/ui/FrmDlgBase.h"
#include "vouchers/ComprobantesNroLegal.h"

class QComboBox;
class QLineEdit;

namespace trv {

class TFrmDlgNroCompLegal : public TFrmDlgBase {
    Q_OBJECT
public:
    explicit TFrmDlgNroCompLegal(QWidget* parent = nullptr);
    void PreparaFrm(const QString& Titulo, bool EditaSucursal, const QString& NroSuc, const QString& NroComp);

    QLineEdit* EdtNroSuc = nullptr;
    QLineEdit* EdtNroComp = nullptr;

protected:
    bool Aceptable() override;
};

// True when accepted; then NroSuc and NroComp hold the two texts.
bool PrendeFrmDlgNroCompLegal(const QString& Titulo, bool EditaSucursal, QString& NroSuc, QString& NroComp);

class TFrmComprobantesSucursalYNumero : public TFrmDlgBase {
    Q_OBJECT
public:
    explicit TFrmComprobantesSucursalYNumero(QWidget* parent = nullptr);
    void PreparaFrm(bool MuestraPtosVtaPpios, quint16 IdPtoVta, const QString& NroComprobante);
    // The id of the listed point of sale whose number is typed; 0 when the
    // text is none of them.
    quint16 IdPtoVtaElegido() const;

    QComboBox* CmbPtoVta = nullptr;
    QLineEdit* EdtNroComp = nullptr;

protected:
    bool Aceptable() override;

private:
    QList<TPuntoDeVentaItem> m_ptos;
};

// 1 accepted (NroPtoVta and NroComprobante hold the texts; IdPtoVta the
// point of sale chosen from the list when MuestraPtosVtaPpios, otherwise
// left as it was), 2 cancelled.
quint8 PrendeFrmComprobantesSucursalYNumero(bool MuestraPtosVtaPpios, quint16& IdPtoVta, QString& NroPtoVta,
                                            QString& NroComprobante);

} // namespace trv
