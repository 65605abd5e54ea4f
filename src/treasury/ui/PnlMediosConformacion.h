#pragma once
// The cheque and card tabs of the collection and payment composition: a
// received cheque's fields (bank, class, drawer, images) or, in a payment,
// the internal number of a portfolio cheque, the own-cheque dialog (Ins) and
// the portfolio picker (F11); the card coupons of a collection (a brand and
// the issuing bank) or of a payment (one of the company's own cards).
#include "treasury/ConformacionCobrosPagos.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;

namespace trv {

class TPnlChequesConformacion : public QWidget {
    Q_OBJECT
public:
    TPnlChequesConformacion(TConformacionCobrosPagos& conf, QWidget* parent = nullptr);

    // The fields of the kind of operation and the lists.
    void Preparar();
    void Refrescar();
    // The editing cycle of the window.
    void Nuevo();
    void Guardar();
    void Cancelar();
    bool Editando() const { return m_editando; }

    // A collection's cheque fields left.
    void SalirClase();
    void SalirCuit();
    // A payment's entries.
    void EnterNroInterno();
    void AgregarChequePropio();
    void AgregarChequeTerceros();
    // The images of the row being entered: from a file, the scanner or the
    // camera; and "Ver Imagenes".
    void Imagen(int Origen);
    // "Info BCRA Web" for the drawer.
    void InfoBCRA();
    // The banks window; on OK the institutions are read again and the code
    // returned taken.
    void Bancos();

    QTableWidget* Grd = nullptr;
    // Collection.
    QWidget* PnlCobro = nullptr;
    QDateEdit* DtFechaDeposito = nullptr;
    QLineEdit* EdtNroCheque = nullptr;
    QComboBox* CmbEntidad = nullptr;
    QPushButton* BtnBancos = nullptr;
    QComboBox* CmbClase = nullptr;
    QLineEdit* EdtImporte = nullptr;
    QCheckBox* ChkNoALaOrden = nullptr;
    QCheckBox* ChkElectronico = nullptr;
    QGroupBox* GrpTitular = nullptr;
    QLineEdit* EdtCuit = nullptr;
    QLineEdit* EdtRazonSocial = nullptr;
    QPushButton* BtnScanear = nullptr;
    QPushButton* BtnImagen = nullptr;
    QPushButton* BtnFoto = nullptr;
    QPushButton* BtnBCRA = nullptr;
    // Payment.
    QWidget* PnlPago = nullptr;
    QLineEdit* EdtNroInterno = nullptr;
    QPushButton* BtnPropio = nullptr;
    QPushButton* BtnTerceros = nullptr;

signals:
    void Cambio();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TConformacionCobrosPagos& m_conf;
    bool m_editando = false;
    QByteArray m_frente, m_dorso;
};

class TPnlTarjetasConformacion : public QWidget {
    Q_OBJECT
public:
    TPnlTarjetasConformacion(TConformacionCobrosPagos& conf, QWidget* parent = nullptr);

    void Preparar();
    void Refrescar();
    void Nuevo();
    void Guardar();
    void Cancelar();
    bool Editando() const { return m_editando; }
    // The card brands window through its hook; on OK the brands are read
    // again.
    void Marcas();

    QTableWidget* Grd = nullptr;
    QDateEdit* DtFecha = nullptr;
    QComboBox* CmbBancoEmisor = nullptr;
    QComboBox* CmbTarjetaPropia = nullptr;
    QComboBox* CmbMarca = nullptr;
    QPushButton* BtnMarcas = nullptr;
    QLineEdit* EdtNroTarjeta = nullptr;
    QLineEdit* EdtImporte = nullptr;
    QComboBox* CmbCuotas = nullptr;
    QLineEdit* EdtAutorizacion = nullptr;
    QLineEdit* EdtTitular = nullptr;
    QComboBox* CmbTipoDoc = nullptr;
    QLineEdit* EdtNroDoc = nullptr;
    QDateEdit* DtVence = nullptr;
    QLineEdit* EdtNroCupon = nullptr;
    QRadioButton* RbCredito = nullptr;
    QRadioButton* RbDebito = nullptr;

signals:
    void Cambio();

private:
    TConformacionCobrosPagos& m_conf;
    bool m_editando = false;
};

} // namespace trv
