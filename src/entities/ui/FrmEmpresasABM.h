#pragma once
// "Datos de Empresas": one company at a time, moved by code, saved,
// deleted, created through quick creation, with its tax tab (taxpayer
// certificates, registry rates, exemptions) and the agency look-up.
#include "core/data/DataCursor.h"
#include "core/data/FilaEditable.h"
#include "core/ui/Abm.h"
#include "entities/EmpresasABM.h"

#include <QDialog>
#include <QList>

#include <functional>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QTableWidget;

namespace trv {

class TFrmEmpresasABM : public QDialog {
    Q_OBJECT
public:
    explicit TFrmEmpresasABM(qint32 IdEmp, QWidget* parent = nullptr);
    ~TFrmEmpresasABM() override;

    qint32 IdEmpresaActual() const { return m_idEmp; }
    const TREmpresa& Empresa() const { return Fila.registro(); }

    TABM ABM;
    DataCursor MyQEmpIndex;
    FilaEditable<TREmpresa> Fila;

    // Header.
    QLineEdit* EdtCodigo = nullptr;
    QLineEdit* EdtNombre = nullptr;
    QLineEdit* EdtNombreFantasia = nullptr;
    QLineEdit* EdtId = nullptr;
    QLineEdit* EdtUltOper = nullptr;
    QLineEdit* EdtUltCambio = nullptr;
    QLineEdit* EdtFechaAlta = nullptr;
    QTabWidget* Tabs = nullptr;
    QWidget* TabGenerales = nullptr;
    QWidget* TabAdicionales = nullptr;
    QWidget* TabContacto = nullptr;
    QWidget* TabFacturacion = nullptr;
    QWidget* TabLogistica = nullptr;
    QWidget* TabImpuestos = nullptr;
    QWidget* TabComisiones = nullptr;
    QWidget* TabZonas = nullptr;
    QWidget* TabDocumentos = nullptr;
    // "Datos Generales".
    QLineEdit* EdtDireccion = nullptr;
    QLineEdit* EdtCodPostal = nullptr;
    QLineEdit* EdtCUIT = nullptr;
    QLineEdit* EdtProvincia = nullptr;
    QComboBox* CmbProvincia = nullptr;
    QLineEdit* EdtLocalidad = nullptr;
    QComboBox* CmbLocalidad = nullptr;
    QComboBox* CmbClase = nullptr;
    QComboBox* CmbCondIVA = nullptr;
    QComboBox* CmbPais = nullptr;
    QComboBox* CmbTipoDoc = nullptr;
    QComboBox* CmbCategoria = nullptr;
    QComboBox* CmbEstado = nullptr;
    QCheckBox* ChkCuentaCC = nullptr;
    QCheckBox* ChkTieneMensaje = nullptr;
    QPushButton* BtnDatosAFIP = nullptr;
    // "Contacto".
    QLineEdit* EdtCuentaBancaria = nullptr;
    QPushButton* BtnChequearCBU = nullptr;
    // "Datos de Facturación".
    QComboBox* CmbTipoPrecio = nullptr;
    QComboBox* CmbDivisa = nullptr;
    QComboBox* CmbCondPago = nullptr;
    QComboBox* CmbListaEspecial = nullptr;
    QDoubleSpinBox* EdtRecargo = nullptr;
    QLineEdit* EdtDescuento = nullptr;
    QCheckBox* ChkMiPyMEs = nullptr;
    // "Comisiones".
    QLabel* LblVendedor = nullptr;
    QLabel* LblCobrador = nullptr;
    QLabel* LblGarante = nullptr;
    // "Impuestos".
    QLineEdit* EdtNroIngBrutos = nullptr;
    QComboBox* CmbTIngBrutos = nullptr;
    QLabel* LblCuitInvalido = nullptr;
    QTableWidget* GrdConstancias = nullptr;
    QPushButton* BtnConstanciaAgregar = nullptr;
    QPushButton* BtnConstanciaQuitar = nullptr;
    QPushButton* BtnConstanciaVer = nullptr;
    QGroupBox* PnlArba = nullptr;
    QGroupBox* PnlAgip = nullptr;
    QLineEdit* EdtPercArba = nullptr;
    QLineEdit* EdtRetArba = nullptr;
    QLineEdit* EdtFValidezArba = nullptr;
    QPushButton* BtnActualizarArba = nullptr;
    QLineEdit* EdtPercAgip = nullptr;
    QLineEdit* EdtRetAgip = nullptr;
    QLineEdit* EdtFValidezAgip = nullptr;
    QPushButton* BtnActualizarAgip = nullptr;
    QTableWidget* GrdExenciones = nullptr;
    QPushButton* BtnExencionAgregar = nullptr;
    QPushButton* BtnExencionEliminar = nullptr;
    QPushButton* BtnExencionCertificado = nullptr;
    QPushButton* BtnExencionAbrir = nullptr;
    QPushButton* BtnExencionDescargar = nullptr;
    // Side and bottom buttons.
    QPushButton* BtnPrimero = nullptr;
    QPushButton* BtnAnterior = nullptr;
    QPushButton* BtnSiguiente = nullptr;
    QPushButton* BtnUltimo = nullptr;
    QPushButton* BtnBuscar = nullptr;
    QPushButton* BtnAltaRapida = nullptr;
    QPushButton* BtnGrabar = nullptr;
    QPushButton* BtnBorrar = nullptr;
    QPushButton* BtnSalir = nullptr;
    QPushButton* BtnMensajes = nullptr;
    QPushButton* BtnDescuentos = nullptr;
    QPushButton* BtnComisiones = nullptr;
    QPushButton* BtnCheques = nullptr;
    QPushButton* BtnCtaCte = nullptr;
    QPushButton* BtnComprobantes = nullptr;
    QPushButton* BtnRiesgo = nullptr;
    QLabel* LblHint = nullptr;
    QLabel* LblCantidad = nullptr;

    // Moving between companies; each asks first about unsaved changes.
    void Primero();
    void Anterior();
    void Siguiente();
    void Ultimo();
    // Leaving the code edit with a typed code.
    void SalirCodigo();
    void Buscar();
    // "Alta Rápida": true when a company was created and is shown.
    bool Crear();
    void Grabar();
    void Borrar();
    void Salir();
    void SalirCUIT();
    void SalirNombre();
    void ElegirProvincia(int indice);
    void ElegirLocalidad(int indice);

    void DatosAFIP();
    void ChequearCBU();
    void ConstanciaAgregar();
    void ConstanciaQuitar();
    void ConstanciaVer();
    void ActualizarPadron(TPadronIB Padron);
    void ExencionAgregar();
    void ExencionEliminar();
    void ExencionCertificado();
    void ExencionAbrir();
    void ExencionDescargar();
    const QList<TRConstanciaCuit>& Constancias() const { return m_constancias; }
    const QList<TRExencionEmpresa>& Exenciones() const { return m_exenciones; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void reject() override;

private:
    struct Enlace {
        QWidget* control;
        QString columna;
        std::function<QVariant(const TREmpresa&)> leer;
    };
    void Construir();
    void Enlazar(QLineEdit* e, const QString& columna, std::function<QVariant(const TREmpresa&)> leer);
    void Enlazar(QComboBox* c, const QString& columna, std::function<QVariant(const TREmpresa&)> leer);
    void Preparar();
    void AbrirIndice(qint32 IdEmp);
    // Unsaved changes before moving: Yes saves, No discards; false (Cancel,
    // or a save refused) stays on the company.
    bool ResolverCambios();
    void IrA(qint32 IdEmp);
    void Mostrar();
    void CargarValoresSueltos();
    void RefrescarCantidad();
    void RefrescarConstancias();
    void RefrescarPadrones();
    void RefrescarExenciones(int filaElegida = -1);
    void HabilitarExenciones();
    void CargarLocalidades(quint16 IdProvincia);
    void DescartarCambios();
    bool Tecla(QKeyEvent* key);
    const TRExencionEmpresa* ExencionElegida() const;

    qint32 m_idEmp = 0;
    bool m_cargando = false;
    bool m_mayusculas = false;
    bool m_mostrarArba = false;
    bool m_mostrarAgip = false;
    QList<Enlace> m_enlaces;
    QList<TRConstanciaCuit> m_constancias;
    QList<TRExencionEmpresa> m_exenciones;
};

// Opens the window on the company (0: the first by code); its modal result.
// A second opening is refused with "El formulario Datos de Empresas, ya se
// encuentra abierto" and gives 0.
int PrendeEmpresasABM(qint32 IdEmp);
// The window that is open, if any.
TFrmEmpresasABM* FrmEmpresasABMAbierto();
// Sets the company services' entry to this window.
void InstalarEmpresasABM();

} // namespace trv
