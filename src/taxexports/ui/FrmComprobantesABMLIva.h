#pragma once
// "ABM de Comprobantes": one stored voucher as the VAT books see it, browsed
// or corrected in edit mode and saved back. The rules and the data are
// taxexports/ComprobantesABMLIva.h; this window binds them to its controls.
#include "core/ui/FrmDlgBase.h"
#include "taxexports/ComprobantesABMLIva.h"

#include <QMap>

#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStatusBar;
class QTabWidget;
class QTableWidget;
class QWidget;

namespace trv {

class TFrmComprobantesABMLIva : public TFrmDlgBase {
    Q_OBJECT
public:
    explicit TFrmComprobantesABMLIva(int Slot, QWidget* parent = nullptr);
    ~TFrmComprobantesABMLIva() override;

    TComprobanteABMLIva& Modelo() { return *m_m; }
    // Reads the voucher and shows it in browse mode; false when there is none.
    bool AbrirComprobante(qint32 IdComp);

    // Browse (false) or edit (true): buttons, panels, status texts, grids.
    void SetModoEdicion(bool Edicion);
    bool ModoEdicion() const { return m_m->EnEdicion(); }

    // The commands of the buttons and keys.
    void Edita();
    // True when saved (or there was nothing in edit); false when refused or
    // failed, the window staying in edit mode.
    bool Grabar();
    void Cancelar();
    void Eliminar();
    void Salir();
    void BuscarEmpresa();
    void ComprobarCAE();
    void BuscarXNumero();
    // The exits of the header controls.
    void SalirCodigoEmpresa();
    void SalirNumero();
    void SalirCuit();
    void SalirNombre();
    void SalirTipo();
    void SalirEstado();
    void SalirFecha(QLineEdit* e);
    // Copies the company E into the header and shows it.
    void AsignarEmpresa();
    // The amounts: leaving the subtotal runs the assistant; the assistant
    // switch enables the three boxes it fills.
    void SalirSubTotal();
    void CambioAsistente();
    // "&Edita", "&Eliminar" and "Asignar Codigo" of the lines follow
    // "&Agregar" and the rows of the grid.
    void EstadoBotonesDetalle();
    // The questions of the amount and line commands, through their dialogs.
    static TPreguntasABMLIva PreguntasABMLIva();

    QLabel* LblTitulo = nullptr;
    QComboBox* CbxTipo = nullptr;
    QComboBox* CbxPtoVta = nullptr;
    QLineEdit* EdtNroPtoVta = nullptr;
    QLineEdit* EdtNumero = nullptr;
    QLabel* LblHasta = nullptr;
    QLineEdit* EdtHasta = nullptr;
    QLineEdit* EdtFecha = nullptr;
    QLineEdit* EdtFechaLIva = nullptr;
    QLineEdit* EdtVence = nullptr;
    QLineEdit* EdtFechaPago = nullptr;
    QComboBox* CbxEstado = nullptr;
    QLineEdit* EdtCAIE = nullptr;
    QPushButton* BtnChkCAE = nullptr;
    QLineEdit* EdtCodEmp = nullptr;
    QLineEdit* EdtNomEmp = nullptr;
    QLineEdit* EdtCuit = nullptr;
    QPushButton* BtnBuscaEmp = nullptr;
    QLineEdit* EdtDireccion = nullptr;
    QLineEdit* EdtLocalidad = nullptr;
    QComboBox* CbxProvincia = nullptr;
    QComboBox* CbxCondIva = nullptr;
    QComboBox* CbxTipoDoc = nullptr;
    QWidget* PnlCabecera = nullptr;
    QWidget* PnlEmpresa = nullptr;
    QWidget* PnlTotal = nullptr;
    QLineEdit* EdtSubTotal = nullptr;
    QLineEdit* EdtNoGravado = nullptr;
    QLineEdit* EdtGravado = nullptr;
    QLineEdit* EdtIVA = nullptr;
    QLineEdit* EdtTotal = nullptr;
    QCheckBox* ChkAsistente = nullptr;
    QTabWidget* Tabs = nullptr;
    QTableWidget* GrdTasasIva = nullptr;
    QTableWidget* GrdPercepciones = nullptr;
    QTableWidget* GrdConceptos = nullptr;
    QTableWidget* GrdDetalle = nullptr;
    // Footers, empty texts and buttons of the four grids.
    QLabel* PieTasasIva = nullptr;
    QLabel* PiePercepciones = nullptr;
    QLabel* PieConceptos = nullptr;
    QLabel* PieDetalle = nullptr;
    QLabel* VacioTasasIva = nullptr;
    QLabel* VacioPercepciones = nullptr;
    QLabel* VacioConceptos = nullptr;
    QLabel* VacioDetalle = nullptr;
    QPushButton* BtnNuevaTasa = nullptr;
    QPushButton* BtnEliminarTasa = nullptr;
    QPushButton* BtnNuevaPerc = nullptr;
    QPushButton* BtnEliminarPerc = nullptr;
    QPushButton* BtnNuevoCpto = nullptr;
    QPushButton* BtnEliminarCpto = nullptr;
    QPushButton* BtnAgregarDet = nullptr;
    QPushButton* BtnEliminarDet = nullptr;
    QPushButton* BtnEditaDet = nullptr;
    QPushButton* BtnAsignarCodigo = nullptr;
    QLabel* LblBalancea = nullptr;
    QStatusBar* BarraEstado = nullptr;
    QLabel* PnlEstado1 = nullptr;
    QLabel* PnlEstado2 = nullptr;
    QLabel* PnlEstado3 = nullptr;
    QPushButton* BtnEdita = nullptr;
    QPushButton* BtnEliminar = nullptr;
    QPushButton* BtnGrabar = nullptr;
    QPushButton* BtnCancelar = nullptr;
    QPushButton* BtnSalir = nullptr;

    // The last company chosen in the window.
    TREmpresa E;
    // The last check sheet written by "Comprobar CAE".
    QString UltimoPdfCAE;

    void reject() override;

protected:
    bool Aceptable() override;
    bool TeclaDialogo(QKeyEvent* key) override;
    // Closing with unsaved changes asks whether to save them first.
    void closeEvent(QCloseEvent* event) override;

private:
    void MostrarCabecera();
    void LeerControles();
    void LlenarGrillas();
    void ReglasDeFila();
    void ReglasDeTipo(bool MueveFoco);
    void LlenarEstados();
    // One amount or line command: the header read from the controls, the
    // step, then the header and the grids shown again.
    void Importes(const std::function<void(const TPreguntasABMLIva&)>& Paso);
    std::unique_ptr<TComprobanteABMLIva> m_m;
    QList<TFilaTasaABMLIva> m_tasas;
    QList<TFilaOtroTributoABMLIva> m_percs;
    QList<TFilaOtroTributoABMLIva> m_cptos;
    QList<TFilaDetalleABMLIva> m_det;
    bool m_mostrando = false;
};

// Opens the window on the voucher. 2 when it is not shown: id 0, without
// permission 6 (told), already open in another window ("El comprobante, ya
// se encuentra abierto"), 32 windows open, no such voucher (the no-result
// notice) or a deleted one ("Comprobante eliminado"); else its modal result.
quint8 PrendeFrmComprobantesABMLIvaxID(qint32 Id_Comprobante);

} // namespace trv
