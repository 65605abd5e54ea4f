#pragma once
// "Datos de Artículos y Servicios": one article at a time, moved by code,
// saved, deleted, created through quick creation, with its prices, taxes,
// images, suppliers and lot switches, and the article's windows around it
// (finder, movements, stock, deposits, prices, brands, categories).
#include "articles/ArticulosABM.h"
#include "core/ui/Abm.h"

#include <QDialog>
#include <QList>

class QAbstractButton;
class QAction;
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;
class QWidget;

namespace trv {

struct TREmpresa;

class TFrmArticulosABM : public QDialog {
    Q_OBJECT
public:
    explicit TFrmArticulosABM(qint32 IdArt, QWidget* parent = nullptr);
    ~TFrmArticulosABM() override;

    // Loads the look-up lists and shows the article given (0: the first by
    // code); the constructor's caller runs it before showing.
    void PreparaFrm();

    TArticuloABM& Modelo() { return m_modelo; }
    const TRArticulo& Articulo() const { return m_modelo.Fila.registro(); }
    // Whether the window stored anything (the callers refresh their lists).
    bool HuboCambios() const { return m_huboCambios; }

    TABM ABM;

    // Header.
    QLineEdit* EdtCodigo = nullptr;
    QPushButton* BtnAltaRapida = nullptr;
    QLineEdit* EdtCodigoExtenso = nullptr;
    QLineEdit* EdtDescripcion = nullptr;
    QLineEdit* EdtId = nullptr;
    QWidget* PnlDescripcionAdicional = nullptr;
    QLineEdit* EdtDescripcionAdicional = nullptr;
    QComboBox* CmbDivisa = nullptr;
    QComboBox* CmbUnidad = nullptr;
    QLineEdit* EdtRubro = nullptr;
    QPushButton* BtnRubro = nullptr;
    QWidget* PnlMarca = nullptr;
    QComboBox* CmbMarca = nullptr;
    QPushButton* BtnMarca = nullptr;
    QLineEdit* EdtModelo = nullptr;
    QLineEdit* EdtDespacho = nullptr;
    QLineEdit* EdtUbicacion = nullptr;
    QComboBox* CmbTipoArticulo = nullptr;
    QComboBox* CmbEstado = nullptr;
    QLineEdit* EdtArtBase = nullptr;
    QLabel* LblRubroDescuento = nullptr;
    QComboBox* CmbRubroDescuento = nullptr;
    QLineEdit* EdtFechaAlta = nullptr;
    QLineEdit* EdtUltOper = nullptr;
    QLineEdit* EdtUltCambio = nullptr;
    QLineEdit* EdtCambioPrecio = nullptr;
    // Stock strip.
    QWidget* PnlStock = nullptr;
    QLineEdit* EdtStock = nullptr;
    QPushButton* BtnStock = nullptr;
    QPushButton* BtnCambiaStock = nullptr;
    QWidget* PnlStockMinMax = nullptr;
    QPushButton* BtnPropDeposito = nullptr;
    // Last supplier.
    QLineEdit* EdtCodUltProv = nullptr;
    QLineEdit* EdtNomUltProv = nullptr;
    QLineEdit* EdtUltCompra = nullptr;
    QPushButton* BtnUltProveedor = nullptr;

    QTabWidget* Tabs = nullptr;
    QWidget* TabGenerales = nullptr;
    QWidget* TabPrecios = nullptr;
    QWidget* TabImpuestos = nullptr;
    QWidget* TabImagenes = nullptr;
    QWidget* TabProveedores = nullptr;
    QWidget* TabLotes = nullptr;
    QLineEdit* EdtNroOrden = nullptr;
    // "Precios".
    QGroupBox* PnlCosto = nullptr;
    QLineEdit* EdtCosto = nullptr;
    QLabel* LblRecargo[3] = {};
    QLabel* LblPrecio[3] = {};
    QLineEdit* EdtRecargo[3] = {};
    QLineEdit* EdtPrecio[3] = {};
    QLineEdit* EdtFinal[3] = {};
    QPushButton* BtnModificarPrecios = nullptr;
    // "Impuestos".
    QComboBox* CmbTasaIVA = nullptr;
    QComboBox* CmbActividad = nullptr;
    QLineEdit* EdtCodigoCOT = nullptr;
    QPushButton* BtnCodigoCOT = nullptr;
    QGroupBox* PnlImpInternos = nullptr;
    QLabel* LblPorcentaje = nullptr;
    // "Imagenes".
    QLabel* ImgArticulo = nullptr;
    QLabel* LblImagenes = nullptr;
    QPushButton* BtnCargarImagen = nullptr;
    QPushButton* BtnBorrarImagen = nullptr;
    QPushButton* BtnImgPrimera = nullptr;
    QPushButton* BtnImgAnterior = nullptr;
    QPushButton* BtnImgSiguiente = nullptr;
    QPushButton* BtnImgUltima = nullptr;
    // "Proveedores".
    QTableWidget* GrdProveedores = nullptr;
    QTableWidget* GrdCodigos = nullptr;
    QPushButton* BtnProvNuevo = nullptr;
    QPushButton* BtnProvEliminar = nullptr;
    QPushButton* BtnCodNuevo = nullptr;
    QPushButton* BtnCodElimina = nullptr;
    // Side buttons.
    QPushButton* BtnBuscar = nullptr;
    QPushButton* BtnGrabar = nullptr;
    QPushButton* BtnBorrar = nullptr;
    QPushButton* BtnInsumos = nullptr;
    QPushButton* BtnDescAdicional = nullptr;
    QPushButton* BtnNotas = nullptr;
    QPushButton* BtnMovimientos = nullptr;
    QPushButton* BtnPrimero = nullptr;
    QPushButton* BtnAnterior = nullptr;
    QPushButton* BtnSiguiente = nullptr;
    QPushButton* BtnUltimo = nullptr;
    QPushButton* BtnSalir = nullptr;
    QLabel* LblHint = nullptr;
    QLabel* LblCantidad = nullptr;

    // The mapped value edit or check box of a column.
    QWidget* ControlDeColumna(const QString& Columna) const;

    // Actions of the buttons and keys.
    void Primero();
    void Anterior();
    void Siguiente();
    void Ultimo();
    void SalirCodigo();
    void Buscar();
    // Quick creation: true when an article was created and is shown.
    bool AltaArticulo();
    void Grabar();
    void Borrar();
    void Salir();
    void CambiarStock();
    void ModificarPrecios();
    void CambiarUltimoProveedor();
    bool ElegirProveedor(TREmpresa& E);
    void Movimientos();
    void VerStock();
    void PropiedadesEnDeposito();
    void ElegirMarca();
    void ElegirRubro();
    // Images.
    void CargarImagen();
    void BorrarImagen();
    void MoverImagen(int Donde); // 0 first, 1 prior, 2 next, 3 last
    int ImagenActual() const { return m_imagen; }
    const QList<TImagenDeArticulo>& ImagenesMostradas() const { return m_imagenes; }
    // Suppliers.
    void ProveedorNuevo();
    void ProveedorEliminar();
    void CodigoNuevo();
    void CodigoElimina();
    const QList<TProveedorDeArticulo>& ProveedoresMostrados() const { return m_proveedores; }
    const QList<TCodigoProveedorArticulo>& CodigosMostrados() const { return m_codigos; }

protected:
    // ---- Windows of the article built in their own files ------------------
    // The quick-creation dialog (on true A holds the new article), the
    // supplies editor, the additional description, the notes and the
    // transport-code picker (on true Codigo holds the chosen code).
    virtual bool DialogoAltaRapida(TRArticulo& A);
    virtual void DialogoInsumos(qint32 IdArt);
    virtual void DialogoDescripcionAdicional(qint32 IdArt);
    virtual void DialogoNotas(qint32 IdArt);
    virtual bool DialogoCodigoCOT(QString& Codigo);
    // -------------------------------------------------------------------------

    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void reject() override;

private:
    void Construir();
    void ConstruirPestanias();
    void Conectar();
    void AbrirArticulo(qint32 IdArt);
    void Mostrar();
    void AsignarValoresAValidate();
    void SetPreciosFinales();
    void RefrescarCantidad(const QString& Texto);
    void RefrescarImagenes();
    void MostrarImagen();
    void RefrescarProveedores();
    void RefrescarCodigos();
    void DescartarCambios();
    bool ResolverCambios();
    void IrA(qint32 IdArt);
    void EditarCampo(const QString& Columna, const QVariant& Valor);
    void HabilitarGrabar();
    bool Tecla(QKeyEvent* key);
    qint64 ProveedorElegido() const;

    TArticuloABM m_modelo;
    qint32 m_idArt = 0;
    bool m_cargando = false;
    bool m_mayusculas = false;
    bool m_huboCambios = false;
    int m_imagen = -1;
    QList<TImagenDeArticulo> m_imagenes;
    QList<TProveedorDeArticulo> m_proveedores;
    QList<TCodigoProveedorArticulo> m_codigos;
    QAction* ActArticulosImagenes = nullptr;
    QAction* ActArticulosUsaLotesSerie = nullptr;
    QAction* ActUsaDepositos = nullptr;
};

// Opens the window on the article (0: the first by code). A second opening
// is refused with "El formulario Datos de Artículos, ya se encuentra
// abierto" and gives false; otherwise true when the window stored anything.
bool PrendeFrmArticulosABM(qint32 IdArt);
// The window that is open, if any.
TFrmArticulosABM* FrmArticulosABMAbierto();

} // namespace trv
