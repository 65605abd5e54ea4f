#pragma once
// The voucher editor, "Editor de Comprobantes": one voucher of its kind at a
// time over the editor's work rows. The header panel (counterpart by code
// or by name, CUIT, VAT condition, seller, point of sale, deposit, currency,
// current account, perceptions, discount and totals), the type picture, the
// detail grid (TDBGrdFact), the status bar and the buttons "Terminar [F9]"
// and "&Salir". What the editor does lives in invoicing/Facturador.h; the
// window asks the user through its TPreguntasFacturador (its dialogs unless
// a caller replaces them) and holds at most one instance (FrmFacturador).
#include "invoicing/Facturador.h"
#include "invoicing/ui/GrdFact.h"

#include <QDialog>

#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStatusBar;
class QTimer;
class QWidget;

namespace trv {

class TFrmFacturador;

// The window's answers to the editor's services: the price-type picker, the
// article finder, the supplier codes, the notes and the replacements of an
// article; the others still answer as the services that choose nothing.
class TServiciosFrmFacturador : public TServiciosFacturador {
public:
    bool HayElectorTipoPrecio() const override { return true; }
    std::optional<quint8> ElegirTipoPrecio() override;
    std::optional<qint32> BuscarArticulo(const TBusquedaArticuloFact& pedido) override;
    std::optional<QString> ElegirCodigoProveedor(qint32 IdArticulo) override;
    void MostrarMensajesArticulo(qint32 IdArticulo) override;
    std::optional<qint32> ElegirReemplazoArticulo(qint32 IdArticulo) override;
};

// The windows the keys open: the company master (F5), the counterpart's
// pending delivery notes (Shift+F6), the voucher look-up (Ctrl+F2) and the
// financial risk of the credit check. The
// window sets its own; a test sets others.
struct TVentanasFacturador {
    std::function<void(qint32 IdEmp)> MaestroEmpresa;
    std::function<void(qint32 IdEmp)> RemitosPendientes;
    std::function<void(quint8 Tipo)> ConsultaComprobante;
    // The financial-risk window of a failed credit check.
    std::function<void(const TRVerificadorCredito& rvc)> RiesgoFinanciero;
};

class TFrmFacturador : public QDialog {
    Q_OBJECT
public:
    explicit TFrmFacturador(int tipoFacturador, QWidget* parent = nullptr);
    ~TFrmFacturador() override;

    TEditorFacturador ed;
    TComprobanteTmp f;
    TGrdFact Grd;
    TServiciosFrmFacturador Servicios;
    // The questions: the window's dialogs; a test sets its own.
    TPreguntasFacturador Preguntas;
    TAccionesGrdFact Acciones;
    TVentanasFacturador Ventanas;
    // The finish of "Terminar [F9]"; unset it says it is not available yet.
    std::function<void()> AlTerminar;

    QLabel* JvLblTitulo = nullptr;
    QLabel* ImgTipoComp = nullptr;
    QWidget* PnlEmpresa = nullptr;
    QLineEdit* DBEditCodigoEmp = nullptr;
    QComboBox* DBLookupNombre = nullptr;
    QLineEdit* DBEditNombre = nullptr;
    QLineEdit* DBEditCUIT = nullptr;
    QLabel* LblCondIVA = nullptr;
    QWidget* PnlVendedor = nullptr;
    QLabel* LblVendedor = nullptr;
    QLineEdit* cxTxtVendedor = nullptr;
    QWidget* PnlPtoVta = nullptr;
    QLineEdit* cxTxtPtoVta = nullptr;
    QPushButton* cxBtnCambiarPtoVta = nullptr;
    QWidget* PnlDeposito = nullptr;
    QLineEdit* cxTxtDeposito = nullptr;
    QPushButton* cxBtnCambiarDep = nullptr;
    QLineEdit* cxTxtDivisa = nullptr;
    QPushButton* cxBtnDivisa = nullptr;
    QLineEdit* cxTxtCtaCte = nullptr;
    QPushButton* cxBtnCtaCte = nullptr;
    QLineEdit* DBEditImpTtlPercs = nullptr;
    QLineEdit* DBEditPorcDesc = nullptr;
    QLabel* LblSubTotal = nullptr;
    QLabel* LblIVA = nullptr;
    QLabel* LblTotal = nullptr;
    TDBGrdFact* DBGrdFact = nullptr;
    QPushButton* BtnBuscar = nullptr;
    QPushButton* cxBtnTerminar = nullptr;
    QPushButton* cxBtnSalir = nullptr;
    QStatusBar* StsBar = nullptr;
    QLabel* StsPanel0 = nullptr;
    QLabel* StsPanel1 = nullptr;
    QTimer* TimerFront = nullptr;

    // A new voucher of the window's kind: the editor's start-up, then the
    // screen for the kind.
    void InicFacturador();
    // The voucher once the counterpart is in the header; the window closes
    // when the editor must.
    void InicComprobante();
    // The counterpart typed in the code field.
    void DBEditCodigoEmpExit();
    // The key table of the whole window.
    void FormKeyDown(int key, Qt::KeyboardModifiers mods);
    // "...": the point-of-sale picker, then the change.
    void cxBtnCambiarPtoVtaClick();
    void CambiarPtoVta(quint16 IdPVNew);
    // "&Salir".
    void cxBtnSalirClick();
    // The credit check of the finish: the risk window or the message.
    bool ChequearLimiteCtaCte();
    bool ChequearMinimoAlFacturar();
    // Writes a panel of the status bar (0 the keys, 1 the voucher).
    void SetStatus(int panel, const QString& msg);
    // The header, the totals and the grid as they stand.
    void Mostrar();
    // Whether the risk window is offered (the action "Riesgo Financiero").
    bool ActEmpCtaCteRiesgoFinancieroVisible = false;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    // Entering the grid with a counterpart chosen initialises the voucher.
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    bool m_iniciando = false;
    void PrepararPantalla();
    void ImgTipoCompSet(quint8 tipo);
    void CancelarYReiniciar();
};

// The window open now, nullptr when none.
extern TFrmFacturador* FrmFacturador;

// Opens the editor modally on a saved quote, order, delivery note or work
// order for editing it; the modal result, 0 when it did not open.
int PrendeFrmFacturadorEditarComprobante(qint32 IdComp, bool PuedeSuperarCantidades,
                                         TModoEdicionFacturador ModoEdicion);

// Text-entry rule of the discount and perceptions boxes: digits, the
// decimal mark and "+" only.
bool TextoDescuentoValido(const QString& t);

} // namespace trv
