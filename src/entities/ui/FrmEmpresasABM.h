/*
 * Declares the dialog that shows and edits one company at a time. Fila holds the main record and
 * m_aux the extra personal, work and accounting data; edits to either wait for a save, while
 * places, zones, documents and the cost centre go to storage at once and are read again. The tab
 * methods take Fila.activa() together with a non-zero Fila.id() to mean that there is a company to
 * work on. While controls are being filled m_cargando is true, so that change handlers do not take
 * loaded values for typing.
 */
#pragma once
// "Datos de Empresas": one company at a time, moved by code, saved,
// deleted, created through quick creation, with its tax tab (taxpayer
// certificates, registry rates, exemptions) and the agency look-up.
#include "core/data/DataCursor.h"
#include "core/data/FilaEditable.h"
#include "core/ui/Abm.h"
#include "entities/EmpresasABM.h"
#include "entities/EmpresasAux.h"
#include "entities/EmpresasDocumentos.h"
#include "entities/EmpresasPestanias.h"
#include "entities/Proveedores.h"

#include <QDialog>
#include <QList>

#include <functional>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QTableWidget;

namespace trv {

// The control pointers start null and get their value when the tabs are built, so a method that
// touches a control needs the building to be over. Qt parents own the widgets; the dialog holds
// plain pointers and does not delete them through these members.
class TFrmEmpresasABM : public QDialog {
    Q_OBJECT
public:
    explicit TFrmEmpresasABM(qint32 IdEmp, QWidget* parent = nullptr);
    ~TFrmEmpresasABM() override;

    // Gives m_idEmp, a field apart from Fila.id(), which is what the tab methods test and pass on
    // when they read or store.
    qint32 IdEmpresaActual() const { return m_idEmp; }
    // The record as it is being edited: a seller picked but not yet saved already shows here.
    // EmpresaLeida gives the stored one instead.
    const TREmpresa& Empresa() const { return Fila.registro(); }

    // The commission, salary and interest boxes hand this to ValiDateEditChangeDefault together
    // with the box that changed.
    TABM ABM;
    DataCursor MyQEmpIndex;
    // Writable access goes through cambiar() or setCampo(); registro() is for reading. An id of 0
    // stands for no stored company, and the tab methods then do nothing or show empty lists.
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
    // "Comisiones": codes and names read-only, "..." and removal buttons.
    QLabel* LblVendedor = nullptr;
    QLabel* LblCobrador = nullptr;
    QLabel* LblGarante = nullptr;
    // This panel and the next two are shown or hidden by the class of the company, as
    // PanelesComisiones decides for the current user.
    QGroupBox* PnlVendedor = nullptr;
    QGroupBox* PnlCobrador = nullptr;
    QGroupBox* PnlGarante = nullptr;
    QLineEdit* EdtCodVendedor = nullptr;
    QLineEdit* EdtCodCobrador = nullptr;
    QLineEdit* EdtCodGarante = nullptr;
    QPushButton* BtnElegirVendedor = nullptr;
    QPushButton* BtnQuitarVendedor = nullptr;
    QPushButton* BtnElegirCobrador = nullptr;
    QPushButton* BtnQuitarCobrador = nullptr;
    QPushButton* BtnElegirGarante = nullptr;
    QPushButton* BtnQuitarGarante = nullptr;
    QDoubleSpinBox* EdtComisionVenta = nullptr;
    QDoubleSpinBox* EdtSueldo = nullptr;
    QDoubleSpinBox* EdtComisionCobrador = nullptr;
    QDoubleSpinBox* EdtInteres = nullptr;
    // "Datos Adicionales".
    QTabWidget* SubAdicionales = nullptr;
    QComboBox* CmbSexo = nullptr;
    QComboBox* CmbNacionalidad = nullptr;
    QComboBox* CmbEstadoCivil = nullptr;
    // Its choice decides which work groups are visible, so a change here is followed by
    // MostrarGruposLaborales.
    QComboBox* CmbSituacion = nullptr;
    QComboBox* CmbModoContrat = nullptr;
    QComboBox* CmbTipoActividad = nullptr;
    QComboBox* CmbAutoCondIVA = nullptr;
    QCheckBox* ChkOtrosIngPermanente = nullptr;
    QGroupBox* GrpTrabajaEn = nullptr;
    QGroupBox* GrpAutonomo = nullptr;
    // Visible with either GrpTrabajaEn or GrpAutonomo and hidden when neither applies.
    QGroupBox* GrpDomTrabajo = nullptr;
    // The edits of the tab by column name ("NombrePaterno", "CuentaContable", ...).
    QLineEdit* EdtAux(const QString& columna) const;
    // "Logística".
    QTableWidget* GrdLugares = nullptr;
    // Stays enabled for a company without places, as LugarEditar can open its window with no row
    // chosen.
    QPushButton* BtnLugarEditar = nullptr;
    QPushButton* BtnIrATransporte = nullptr;
    // "Zonas".
    QTableWidget* GrdZonas = nullptr;
    QPushButton* BtnZonaAgregar = nullptr;
    QPushButton* BtnZonaQuitar = nullptr;
    // Cost centre, category and special price list.
    QLineEdit* EdtCentroCosto = nullptr;
    QPushButton* BtnCentroCosto = nullptr;
    QPushButton* BtnCentroCostoQuitar = nullptr;
    QPushButton* BtnCategoria = nullptr;
    QPushButton* BtnListaEspecial = nullptr;
    // Map and web page.
    QPushButton* BtnMapaGenerales = nullptr;
    QPushButton* BtnMapaContacto = nullptr;
    QPushButton* BtnWeb = nullptr;
    // "Documentos".
    QTableWidget* GrdDocumentos = nullptr;
    QPushButton* BtnDocNuevo = nullptr;
    QPushButton* BtnDocEscanear = nullptr;
    QPushButton* BtnDocAbrir = nullptr;
    QPushButton* BtnDocDescargar = nullptr;
    QPushButton* BtnDocEliminar = nullptr;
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
    QPushButton* BtnImprimirFicha = nullptr;
    // Opened by the context menu of BtnCheques; a plain click on the button goes straight to the
    // first of its filters.
    QMenu* MnuCheques = nullptr;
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
    // The other tabs.
    void AuxCambiado();
    // Derives visibility from m_aux alone, so it can be called again at any time without changing
    // data.
    void MostrarGruposLaborales();
    void LugarEditar();
    void IrATransporte();
    void ElegirVendedor();
    void ElegirCobrador();
    void ElegirGarante();
    void QuitarVendedor();
    void QuitarCobrador();
    void QuitarGarante();
    void ZonaAgregar();
    void ZonaQuitar();
    void CentroCostoElegir();
    void CentroCostoQuitar();
    void CategoriaElegir();
    void ListaEspecialElegir();
    void VerMapa();
    void VerPaginaWeb();
    void DocNuevo();
    void DocEscanear();
    void DocAbrir();
    void DocDescargar();
    // Reached by a double click on the document grid, as it has no button of its own.
    void DocRenombrar();
    void DocEliminar();
    // Side buttons.
    void Mensajes();
    void Descuentos();
    void Comisiones();
    void CuentaCorriente();
    void Comprobantes();
    // The filter also decides whether a date range is asked for before the cheques are shown.
    void Cheques(TFiltroChequesEmpresa Filtro);
    void RiesgoFinanciero();
    void ImprimirFicha();
    // The working copy, with edits that may not be stored yet; AuxModificada tells whether there
    // are some.
    const TREmpresaAux& Aux() const { return m_aux; }
    bool AuxModificada() const { return m_auxModificada; }
    // Position in this list equals the row in GrdLugares. The same holds for Zonas and Documentos
    // with their grids, as each list and its grid are filled together.
    const QList<TRLugarEntrega>& Lugares() const { return m_lugares; }
    const QList<TREmpresaZona>& Zonas() const { return m_zonas; }
    const QList<TREmpresaDocumento>& Documentos() const { return m_documentos; }
    const QList<TRConstanciaCuit>& Constancias() const { return m_constancias; }
    const QList<TRExencionEmpresa>& Exenciones() const { return m_exenciones; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void reject() override;

private:
    // Ties a control to a column of the main record: leer takes the value out of a TREmpresa as a
    // QVariant, and columna names the field it belongs to.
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
    // Takes a company id, not a code; IrATransporte uses it to jump to the carrier of a delivery
    // place.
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
    // Must run before ConectarOtrasPestanias, which walks m_enlacesAux and connects buttons
    // without testing them for null.
    void ConstruirOtrasPestanias();
    // Meant to run once: a second call would connect the handlers twice and add the cheque menu
    // entries again.
    void ConectarOtrasPestanias();
    void MostrarOtrasPestanias();
    void MostrarAux();
    void MostrarComisiones();
    // With an id, the row holding that place becomes current; with 0, or an id that is not in the
    // list, the first row does.
    void RefrescarLugares(qint32 IdPosicion = 0);
    void RefrescarZonas();
    void RefrescarCentroCosto();
    void RefrescarDocumentos();
    // The company record read again by id (the side buttons' windows get it).
    TREmpresa EmpresaLeida() const;
    // Points into m_documentos, so the pointer is good until that list is next replaced. Null when
    // no row is current.
    const TREmpresaDocumento* DocumentoElegido() const;
    // False means there was nothing to store, not that storing failed.
    bool GrabarAux();

    qint32 m_idEmp = 0;
    // Methods that raise it save the former value and put that back, so a nested fill does not end
    // the loading state of its caller.
    bool m_cargando = false;
    bool m_mayusculas = false;
    bool m_mostrarArba = false;
    bool m_mostrarAgip = false;
    QList<Enlace> m_enlaces;
    QList<TRConstanciaCuit> m_constancias;
    QList<TRExencionEmpresa> m_exenciones;
    // Like Enlace but two-way and with text as the common form: leer turns a field into text for
    // the control, escribir turns the control's text back into the field.
    struct EnlaceAux {
        QWidget* control;
        std::function<QString(const TREmpresaAux&)> leer;
        std::function<void(TREmpresaAux&, const QString&)> escribir;
    };
    // Filled while the tab is built; ConectarOtrasPestanias and MostrarAux both walk it, so a
    // field added here is shown and stored without more code.
    QList<EnlaceAux> m_enlacesAux;
    // Its IdEmp is compared with Fila.id() to tell whether pending edits belong to the company on
    // screen.
    TREmpresaAux m_aux;
    // Raised by AuxCambiado, lowered after a save or a fresh read.
    bool m_auxModificada = false;
    QList<TRLugarEntrega> m_lugares;
    QList<TREmpresaZona> m_zonas;
    QList<TREmpresaDocumento> m_documentos;
    // Kept so that the picker can open on the current choice and the removal button can tell
    // whether one exists.
    TCentroCostoEmpresa m_centroCosto;
};

// Opens the window on the company (0: the first by code); its modal result.
// A second opening is refused with "El formulario Datos de Empresas, ya se
// encuentra abierto" and gives 0.
int PrendeEmpresasABM(qint32 IdEmp);
// The window that is open, if any.
TFrmEmpresasABM* FrmEmpresasABMAbierto();

} // namespace trv
