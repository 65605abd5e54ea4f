#pragma once
// "Estado de Comprobantes": one stored voucher, read-only, with its header,
// counterpart, seller, totals and taxes, lines, imputations, applied
// vouchers and payment breakdown. Opened by voucher id from every list of
// vouchers; related vouchers open further inspectors on top of it.
#include "core/messages/Mensajes.h"
#include "core/ui/FrmDlgBase.h"
#include "vouchers/ComandosInspector.h"
#include "vouchers/ComprobantesDocs.h"
#include "vouchers/ComprobantesInspector.h"

#include <QMap>

#include <functional>
#include <optional>

class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QStatusBar;
class QTabWidget;
class QTableWidget;
class QWidget;

namespace trv {

class TFrmComprobantesABM : public TFrmDlgBase {
    Q_OBJECT
public:
    explicit TFrmComprobantesABM(QWidget* parent = nullptr);
    ~TFrmComprobantesABM() override;

    // Reads the voucher and fills the window; false when there is none.
    bool AbrirComprobante(qint32 IdComp);
    // The voucher's rules applied to the controls.
    void AplicarReglas();
    // F3: the number search.
    void BuscarXNumero();
    const TComprobanteInspector& Comprobante() const { return m_c; }
    const TReglasInspector& Reglas() const { return m_reglas; }
    // The tab of that caption; -1 when none.
    int IndiceTab(const QString& caption) const;
    bool TabVisible(const QString& caption) const;

    QLabel* LblTitulo = nullptr;
    QLineEdit* EdtTipo = nullptr;
    QLineEdit* EdtNumero = nullptr;
    QLineEdit* EdtFecha = nullptr;
    QLineEdit* EdtHora = nullptr;
    QLineEdit* EdtVence = nullptr;
    QWidget* PnlFechaLIva = nullptr;
    QLineEdit* EdtFechaLIva = nullptr;
    QPushButton* BtnFechaLIva = nullptr;
    QLineEdit* EdtEstado = nullptr;
    QWidget* PnlFechaPago = nullptr;
    QLineEdit* EdtFechaPago = nullptr;
    QLineEdit* EdtEmpresa = nullptr;
    QLineEdit* EdtCuit = nullptr;
    QLineEdit* EdtCondIva = nullptr;
    QWidget* PnlVendedor = nullptr;
    QLabel* LblVendedor = nullptr;
    QLineEdit* EdtVendedor = nullptr;
    QLineEdit* EdtComision = nullptr;
    QWidget* PnlConcepto = nullptr;
    QLineEdit* EdtConcepto = nullptr;
    QLineEdit* EdtTotal = nullptr;
    QLineEdit* EdtSaldo = nullptr;
    QWidget* PnlId = nullptr;
    QLineEdit* EdtId = nullptr;
    QLineEdit* EdtResponsable = nullptr;
    QWidget* PnlDivisa = nullptr;
    QLabel* LblDivisaComp = nullptr;
    QLabel* LblDivisaCotizacion = nullptr;
    QLabel* LblDivisaTotal = nullptr;
    QWidget* PnlDescuento = nullptr;
    QLabel* LblDescuento = nullptr;

    QTabWidget* Tabs = nullptr;
    QLineEdit* EdtNetoNoGravado = nullptr;
    QLineEdit* EdtNetoGravado = nullptr;
    QLineEdit* EdtSubTotal = nullptr;
    QLineEdit* EdtTotalIva = nullptr;
    QLineEdit* EdtOtrosTributos = nullptr;
    QGroupBox* GrpTasasIva = nullptr;
    QTableWidget* GrdTasasIva = nullptr;
    QGroupBox* GrpOtrosTributos = nullptr;
    QTableWidget* GrdOtrosTributos = nullptr;
    QTableWidget* GrdLineas = nullptr;
    QTableWidget* GrdImputaciones = nullptr;
    QTableWidget* GrdAfectados = nullptr;
    QTableWidget* GrdFormaPago = nullptr;
    // Tab "Documentos".
    QWidget* TabDocumentos = nullptr;
    QListWidget* LstDocumentos = nullptr;
    const QList<TRComprobanteDoc>& Documentos() const { return m_docs; }

    // The command buttons, by caption.
    QMap<QString, QPushButton*> Botones;
    QPushButton* Boton(const QString& caption) const { return Botones.value(caption); }
    // The buttons of the documents tab, by caption.
    QMap<QString, QPushButton*> BotonesDocs;
    QPushButton* BotonDocs(const QString& caption) const { return BotonesDocs.value(caption); }
    QStatusBar* BarraEstado = nullptr;

    // The window's actions, for the action lists.
    QAction* ActCobradores = nullptr;
    QAction* ActCompABMLIva = nullptr;
    QAction* ActUsaContabilidad = nullptr;
    QAction* ActCompGuardanDocumentos = nullptr;
    QAction* ActImprimirEtiquetas = nullptr;

protected:
    bool TeclaDialogo(QKeyEvent* key) override;
    void showEvent(QShowEvent* event) override;

private:
    QPushButton* NuevoBoton(const QString& caption);
    // Runs a command on the voucher on screen, shows its messages, then reads
    // the voucher again or closes the window as the command says.
    void Ejecutar(const std::function<TResultadoComando(const TComprobanteComando&)>& comando);
    void Comando(const QString& caption);
    TComprobanteComando Actual() const;
    void CargarDocumentos();
    void DocSubir();
    void DocEscanear();
    void DocAbrir();
    void DocDescargar();
    void DocEliminar();
    const TRComprobanteDoc* DocActual() const;
    QList<TRComprobanteDoc> m_docs;
    void Llenar();
    void LlenarGrillas();
    quint8 AbrirAnidado(qint32 IdComp);
    TComprobanteInspector m_c;
    TReglasInspector m_reglas;
    TEntornoInspector m_entorno;
};

// Opens the inspector on the voucher. 2 without permission 6 (reported),
// for id 0, for a voucher already open ("El comprobante, ya se encuentra
// abierto"), when 32 inspectors are open, for a missing voucher ("Consulta
// sin Resultado.") and for a deleted one ("Comprobante eliminado"); else the
// window's modal result.
quint8 PrendeFrmComprobantesABMxId(qint32 IdComp);

// A voucher's scan through the workstation's scanner: the page, nothing when
// cancelled or when the workstation has no scanner (the user is told so).
std::optional<QByteArray> EscanearComprobante();

// The inspector's questions answered by the user: the yes-or-no and save
// dialogs of the seam, the states-only picker, the number and date dialogs.
TPreguntasInspector PreguntasInspectorAlUsuario();

// The largest file "Subir" takes.
inline constexpr qint64 kMaxBytesDocumento = qint64(64) * 1024 * 1024;

} // namespace trv
