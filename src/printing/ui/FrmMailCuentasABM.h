#pragma once
// "ABM Cuentas de sistema": the company's mail accounts, edited in their
// pages, or picked for a send ("Seleccione una cuenta E-Mail de envio").
// The work is TMailCuentasABM's (printing/MailCuentas.h); this form shows it.
#include "core/ui/FrmDlgBase.h"
#include "printing/MailCuentas.h"

#include <QSet>
#include <functional>
#include <memory>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QTableWidget;
class QWidget;

namespace trv {

class TFrmMailCuentasABM : public TFrmDlgBase {
    Q_OBJECT
public:
    TFrmMailCuentasABM(bool modoABM, const QSet<quint8>& soCuentas, QWidget* parent = nullptr);
    ~TFrmMailCuentasABM() override;

    // Reads the accounts; false in picker mode when there is none to offer.
    bool PreparaFrm();
    TMailCuentasABM& Modelo() { return *m_modelo; }
    int IdCuentaActual() const;

    QTableWidget* cxGrid = nullptr;
    QTabWidget* PgCtrl = nullptr;
    QWidget* PnlEdicion = nullptr;
    QWidget* PnlBotonesABM = nullptr;
    // Generales
    QLineEdit* EdtCuentaMail = nullptr;
    QLineEdit* EdtOrganizacion = nullptr;
    QLineEdit* EdtCuentaCC = nullptr;
    QLineEdit* EdtCuentaCCO = nullptr;
    QComboBox* CmbTipoCuenta = nullptr;
    QLineEdit* EdtUrlLogo = nullptr;
    QCheckBox* ChkSystemOwnerSign = nullptr;
    QCheckBox* ChkCuentaDefault = nullptr;
    // Conexión
    QLineEdit* EdtSMTP = nullptr;
    QSpinBox* EdtSMTPPort = nullptr;
    QLineEdit* EdtPOP3 = nullptr;
    QSpinBox* EdtPOP3Port = nullptr;
    QCheckBox* ChkConAutenticacion = nullptr;
    QPushButton* BtnContrasenia = nullptr;
    // Mensaje, Pie del mensaje
    QLineEdit* EdtAsuntoDef = nullptr;
    QPlainTextEdit* MemMensajeDef = nullptr;
    QPushButton* BtnVariables = nullptr;
    QPlainTextEdit* MemPieMensajeDef = nullptr;
    // Comprobantes
    QWidget* TabComprobantes = nullptr;
    QButtonGroup* RgGrupo = nullptr;
    QCheckBox* ChkEnvia = nullptr;
    QCheckBox* ChkAuto = nullptr;
    QCheckBox* ChkAVendedor = nullptr;
    QCheckBox* ChkAdjuntaPDF = nullptr;
    QPlainTextEdit* MemMensajeGrupo = nullptr;
    QLineEdit* EdtPtosVta = nullptr;
    QPushButton* BtnAgregarPtoVta = nullptr;
    QPushButton* BtnQuitarPtoVta = nullptr;
    // Buttons
    QPushButton* cxBtnNuevo = nullptr;
    QPushButton* cxBtnEdita = nullptr;
    QPushButton* cxBtnGrabar = nullptr;
    QPushButton* cxBtnElimina = nullptr;
    QPushButton* cxBtnTest = nullptr;
    QPushButton* cxBtnSmsMail = nullptr;
    QPushButton* BtnGrabarPanel = nullptr;

    // The point of sale "..." attaches, and the one the delete button takes
    // from the attached ids ("3 ,7"); 0 when none is chosen. The form asks
    // with a list of the company's points of sale; tests set their own.
    std::function<qint64()> ElegirPtoVta;
    std::function<qint64(const QString& ids)> ElegirPtoVtaDe;

    void Nuevo();
    void Edita();
    void Grabar();      // "&Grabar"
    void GrabarPanel(); // the edit panel's "Grabar"
    void Elimina();
    void Test();
    void SmsMail();
    void Contrasenia();
    void VerVariables();
    void ElegirGrupo(int grupo);
    void AgregarPtoVta();
    void QuitarPtoVta();

protected:
    bool Aceptable() override;
    // Esc cancels an edit; with none it closes the window.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Mostrar();
    void MostrarGrupo();
    void LeerEdicion();
    void LeerGrupo();
    void Habilitar(bool edicion);
    void AlMoverse(int fila);

    std::unique_ptr<TMailCuentasABM> m_modelo;
    int m_grupo = 0;
    bool m_mostrando = false;
    QList<QWidget*> m_controlesEdicion;
};

// Opens the accounts window. Returns 1 when accepted (IdCuenta receives the
// current account) or 2; in picker mode without accounts it says so and
// returns 2 without a window.
quint8 PrendeFrmMailCuentasABM(bool ModoABM, const QSet<quint8>& SoCuentas, int& IdCuenta);

} // namespace trv
