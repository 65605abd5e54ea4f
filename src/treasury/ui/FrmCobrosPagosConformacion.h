#pragma once
// "Cobro/Pago a Empresa - Conformación": the means with which one amount is
// collected from or paid to one entity (cash, transfers, credit notes, the
// current-account balance) and the withholdings, checked against the amount
// to impute; "Terminar" saves it with CobrarPagar
// (treasury/CobrosPagosGuardar.h) and shows what the save tells.
#include "treasury/CobrosPagosGuardar.h"
#include "treasury/ConformacionCobrosPagos.h"
#include "treasury/ui/PnlMediosConformacion.h"
#include "treasury/ui/PnlRetencionesConformacion.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStatusBar;
class QTabWidget;
class QTableWidget;
class QWidget;

namespace trv {

class TFrmCobrosPagosConformacion : public QDialog {
    Q_OBJECT
public:
    explicit TFrmCobrosPagosConformacion(QWidget* parent = nullptr);

    TConformacionCobrosPagos Conf;

    // Prepares the window on the stored operation: the composition's
    // preparation and concept, the captions and pages of its kind, the
    // temporary tables and lists, the taxes, the proposed withholdings and
    // the totals; false when the withholdings stop the payment.
    bool Preparar(TDateTime Fecha);
    // The status bar's only panel.
    void SetStMsj(const QString& Msj);
    QString StMsj() const;

    QTabWidget* PgCtrl = nullptr;
    QWidget* TabEfectivo = nullptr;
    QWidget* TabTrfBco = nullptr;
    QWidget* TabRetenciones = nullptr;
    QWidget* TabNCs = nullptr;
    // The cheque and card tabs.
    TPnlChequesConformacion* TabCheques = nullptr;
    TPnlTarjetasConformacion* TabTarjetas = nullptr;
    QLabel* LblTotCheques = nullptr;
    QLabel* LblTotTarjetas = nullptr;
    QTableWidget* GrdEfectivo = nullptr;
    QTableWidget* GrdTrfBco = nullptr;
    QTableWidget* GrdNCs = nullptr;

    // The withholdings tab's sub-tabs.
    TPnlRetencionesConformacion* PnlRet = nullptr;
    // The "Tributos" group of a payment and the letter-M box.
    QGroupBox* GrpTributos = nullptr;
    QLineEdit* EdtOtrosTributos = nullptr;
    QLineEdit* EdtIVA = nullptr;
    QPushButton* BtnIVA = nullptr;
    QCheckBox* ChkBoxFactM = nullptr;
    // The point of sale's "..." and the operating (cash) user.
    QPushButton* BtnPtoVta = nullptr;
    QComboBox* CmbUsuario = nullptr;

    // Cash fields.
    QComboBox* CmbMoneda = nullptr;
    QLineEdit* EdtCotEfectivo = nullptr;
    QLineEdit* EdtImporteEfectivo = nullptr;
    QPushButton* BtnCompletaEfectivo = nullptr;
    // Transfer fields.
    QComboBox* CmbBancoPropio = nullptr;
    QDateEdit* DtFechaTrf = nullptr;
    QLineEdit* EdtNroTrf = nullptr;
    QComboBox* CmbMonedaTrf = nullptr;
    QLineEdit* EdtCotTrf = nullptr;
    QLineEdit* EdtImporteTrf = nullptr;

    // Header and totals.
    QLabel* LblImporte = nullptr;
    QLineEdit* EdtImpAImputar = nullptr;
    QLineEdit* EdtConcepto = nullptr;
    QLabel* LblPtoVta = nullptr;
    QDateEdit* DTPckFImputacion = nullptr;
    QGroupBox* GrpCotizacion = nullptr;
    QLabel* LblCotizacion = nullptr;
    QGroupBox* GrpCtaCte = nullptr;
    QLabel* LblSaldoActual = nullptr;
    QLabel* LblSaldoNuevo = nullptr;
    QLineEdit* EdtSaldoCtaCte = nullptr;
    QPushButton* BtnSaldoCtaCte = nullptr;
    QLabel* LblTotEfectivo = nullptr;
    QLabel* LblTotTrfBco = nullptr;
    QLabel* LblTotRet = nullptr;
    QLabel* LblTotNCs = nullptr;
    QLabel* LblTotal = nullptr;
    QLabel* LblRestan = nullptr;

    // The tab's buttons, on the current tab's table.
    QPushButton* BtnNuevo = nullptr;
    QPushButton* BtnGuardar = nullptr;
    QPushButton* BtnCancelar = nullptr;
    QPushButton* BtnElimina = nullptr;
    // The window's buttons.
    QPushButton* JvXPBtnOk = nullptr;     // "&Terminar [F9]"
    QPushButton* BtnCancelarOp = nullptr; // "&Cancelar"
    QPushButton* BtnVolver = nullptr;
    QPushButton* BtnNota = nullptr;
    QStatusBar* StatusBar = nullptr;

    void Nuevo();
    void Guardar();
    void Cancelar();
    void Elimina();
    void Terminar();
    void CancelarOperacion();
    void AplicarSaldoCtaCte();
    void CompletaConEfectivo();
    // The point-of-sale picker; another point of sale proposes again.
    void CambiarPuntoDeVenta();
    // Leaving the other-taxes or the VAT field after a change; the VAT
    // totals dialog; a click on the letter-M box.
    void SalirOtrosTributos();
    void SalirIVA();
    void DialogoIVA();
    void ClickFacturaM();
    // The withholding row under the active sub-tab's cursor into the
    // fields, to edit.
    void EditarRetencion();
    // The active sub-tab's calculation.
    void CalcularRetencion();
    // Refreshes grids, totals, labels and buttons from the composition.
    void Refrescar();
    // The same without the grids.
    void RefrescarTotales();
    // Whether the current tab has a row being entered.
    bool Editando() const { return m_editando; }

private slots:
    // A cheque or coupon added or refused: grids and totals follow.
    void AlCambiarMedio();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // Cancels the edit of a withholding row before the withholdings are
    // proposed again.
    void CancelarEdicionRetencion();
    bool Tecla(QObject* sender, int key);
    void ActivarObjetos(QWidget* tab, bool on);
    void ActivarBtn();
    void AlCambiarTab();
    QTableWidget* GrillaActual() const;
    void LlenarGrilla(QTableWidget* g, const TGrillaConformacion& datos);
    void LlenarMonedas(QComboBox* c);
    void ArmaUsers();
    bool m_editando = false;
};

// The withholding engine the entries use.
void SetProponenteRetenciones(TProponenteRetenciones* proponente);
// The imputation window that re-imputes an excess at "Terminar".
void SetImputarComprobantesImpagos(
    std::function<quint8(TOperCobranza, bool ModoAutomatico, TDateTime FechaImputacion, char CodDivisa,
                         TAComprobantesImpagos& CImpagos, double& ImporteAImputar, const TREmpresa& E)>
        imputar);

// What saving a receipt asks the user outside the window: the messages and
// the number of a receipt typed by hand, through its dialog.
TPreguntasCobroPago PreguntasCobroPagoAlUsuario();

// Opens the window modally: 1 saved, 2 cancelled, 3 back, 0 when the
// withholdings stop the payment. Fecha 0 takes the server's date.
quint8 PrendeFrmCobrosPagosConformacion(TOperCobranza TOper, TOrigenImputacion Origen, TAComprobantesImpagos& CImpagos,
                                        TDateTime Fecha, const TREmpresa& E, char CodDivisa, double Importe);
// Without showing it: saves at once in cash, or from the current account,
// asking the receipt's questions (its number when typed by hand) through
// Preguntas and telling there what the save tells; gives back what the save
// did, so a caller can fail with a receipt that was not saved.
TResultadoCobroPago PrendeFrmCobrosPagosConformacionAutoEnEfectivo(
    TOperCobranza TOper, TOrigenImputacion Origen, TAComprobantesImpagos& CImpagos, TDateTime Fecha, const TREmpresa& E,
    double Importe, const TPreguntasCobroPago& Preguntas = PreguntasCobroPagoAlUsuario());
TResultadoCobroPago
PrendeFrmCobrosPagosConformacionAutoSaldoCtaCte(TOperCobranza TOper, TOrigenImputacion Origen, TDateTime Fecha,
                                                TAComprobantesImpagos& CImpagos, const TREmpresa& E, double Importe,
                                                const TPreguntasCobroPago& Preguntas = PreguntasCobroPagoAlUsuario());

} // namespace trv
