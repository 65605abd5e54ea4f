#pragma once
// "Cheques - Datos": one cheque of the register at a time, browsed in
// internal-number order, with its incoming and outgoing data, its images and
// the days left to collect it; it adds own cheques, deletes a cheque no
// voucher moved, changes the deposit date and prints own cheques.
#include "core/ui/FrmDlgBase.h"
#include "treasury/ChequesABM.h"
#include "treasury/TCheques.h"

#include <QList>
#include <QTemporaryDir>

#include <memory>

class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;
class QWidget;

namespace trv {

class TFrmChequesABM : public TFrmDlgBase {
    Q_OBJECT
public:
    explicit TFrmChequesABM(QWidget* parent = nullptr);
    ~TFrmChequesABM() override;

    // Opens the index; with FiltraXCheque positions it on the cheque and
    // is false when the cheque is not in it.
    bool PreparaFrm(bool FiltraXCheque, const TRCheque& Ch);
    // The index and the row shown.
    void Mostrar(int fila);
    void Refrescar(qint32 IdCheque);
    qint32 IdActual() const;
    const TRCheque& Actual() const { return m_ch; }

    // The buttons.
    void Buscar();
    void AgregarChequePropio();
    void Eliminar();
    void Imprimir();
    void VerComprobante(bool Ingreso);
    void CambiarFechaDeposito();
    void NuevaImagen(bool Escanear);
    void AbrirImagen(bool Descargar);
    void EliminarImagen();

    QLineEdit* EdtNroInterno = nullptr;
    QLineEdit* EdtNroCheque = nullptr;
    QLineEdit* EdtBanco = nullptr;
    QLineEdit* EdtImporte = nullptr;
    QLineEdit* EdtClase = nullptr;
    QLineEdit* EdtFechaEmision = nullptr;
    QLineEdit* EdtFechaDeposito = nullptr;
    QCheckBox* ChkEnCartera = nullptr;
    QCheckBox* ChkNoALaOrden = nullptr;
    QCheckBox* ChkElectronico = nullptr;
    QLineEdit* EdtFirmante = nullptr;
    QLineEdit* EdtRecibidoDe = nullptr;
    QLineEdit* EdtCompIngreso = nullptr;
    QLineEdit* EdtEntregadoA = nullptr;
    QLineEdit* EdtCompEgreso = nullptr;
    QLabel* LblDiasCobro = nullptr;
    QLabel* LblIdCheque = nullptr;
    QTabWidget* PgCtrl = nullptr;
    QWidget* TabImagenes = nullptr;
    QWidget* PnlConciliacion = nullptr;
    QTableWidget* GrdImagenes = nullptr;
    QLabel* StatusBar = nullptr;
    QPushButton* BtnPrimero = nullptr;
    QPushButton* BtnAnterior = nullptr;
    QPushButton* BtnSiguiente = nullptr;
    QPushButton* BtnUltimo = nullptr;
    QPushButton* BtnBusca = nullptr;
    QPushButton* BtnChequePropio = nullptr;
    QPushButton* BtnEliminar = nullptr;
    QPushButton* BtnImprimir = nullptr;
    QPushButton* BtnVerCompIngreso = nullptr;
    QPushButton* BtnVerCompEgreso = nullptr;
    QPushButton* BtnFechaDeposito = nullptr;
    QAction* ActChqScan = nullptr;
    QAction* ActBancosConciliacion = nullptr;

protected:
    bool TeclaDialogo(QKeyEvent* key) override;

private:
    QList<TIndiceCheque> m_indice;
    QList<TImagenCheque> m_imagenes;
    int m_fila = -1;
    TRCheque m_ch;
    std::unique_ptr<QTemporaryDir> m_carpeta;
};

// 1 accepted (Ch read from the cheque shown), 2 cancelled, 0 when the cheque
// asked for is not in the register.
quint8 PrendeFrmChequesABM(bool FiltraXCheque, TRCheque& Ch);

} // namespace trv
