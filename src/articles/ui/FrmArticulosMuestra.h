#pragma once
// "Muestra de ...": find one article, or several, and hand it back; from the
// list the user reaches the printed list, the stock, the movements and the
// images of the current row.
#include "articles/ArticulosMuestra.h"
#include "articles/TArticulos.h"

#include <QDialog>
#include <functional>

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QItemSelection;
class QItemSelectionModel;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;

namespace trv {

class GrillaVista;

class TFrmArticulosMuestra : public QDialog {
    Q_OBJECT
public:
    TFrmArticulosMuestra(const TOpcionesMuestraArticulos& Opciones, bool MuestraPnlActDesAct, bool MultiSel,
                         QWidget* parent = nullptr);
    ~TFrmArticulosMuestra() override;

    TMuestraArticulos& Modelo() { return m_modelo; }
    // Builds the list query of the price type and captions the price column.
    void PrepararTipoPrecio(quint8 TipoPrecio);

    QLineEdit* EdtCodigo = nullptr;
    QLineEdit* EdtDescripcion = nullptr;
    QComboBox* CmbMarca = nullptr;
    QGroupBox* PnlActDesAct = nullptr;
    QRadioButton* RbActivos = nullptr;
    QRadioButton* RbTodos = nullptr;
    GrillaVista* cxGrid = nullptr;
    QCheckBox* ChkSeleccionarTodos = nullptr;
    QGroupBox* PnlPrecios = nullptr;
    QGroupBox* PnlCosto = nullptr;
    QLabel* LblDetalle = nullptr;
    QLabel* LblPrecios = nullptr;
    QLabel* LblCosto = nullptr;
    QLabel* LblTCV = nullptr;
    QLineEdit* EdtRubroComision = nullptr;
    QPushButton* BtnVerPrecios = nullptr;
    QPushButton* BtnImagen = nullptr;
    QPushButton* BtnCodProveedor = nullptr;
    QPushButton* BtnAltaRapida = nullptr;
    QPushButton* BtnImprimir = nullptr;
    QPushButton* BtnCancelar = nullptr;
    QPushButton* BtnAceptar = nullptr;
    QMenu* MnuGrilla = nullptr;
    QAction* ActABM = nullptr;
    QAction* ActMovimientos = nullptr;
    QAction* ActStock = nullptr;
    QAction* ActImagenes = nullptr;

    // A search with one of the edits (or the brand combo), as Enter does.
    void Buscar(QWidget* Origen);
    void Aceptar();
    void Imprimir();
    void VerImagenes();
    void Movimientos();
    void ConsultarStock();
    // The article's master form on the current row; the list is read again
    // when the form stored anything.
    void AbmArticulo();
    void Cuotas();
    // "Alta Rápida [F10]": a new article, then listed by its code.
    void AltaRapida();
    // "&Buscar x Cod.Proveedor": the article of a supplier's code, listed.
    void BuscarXCodProveedor();
    // The article under the cursor (0 for none).
    qint32 IdActual() const { return m_modelo.IdActual(); }
    qint32 IdElegida() const { return m_idElegida; }
    // The selected rows' ids in selection order, comma-separated.
    QString IdsSeleccionados() const;
    bool PuedeVerCosto() const { return m_pCosto; }
    bool MultiSel() const { return m_multiSel; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    bool Tecla(QObject* watched, QKeyEvent* key);
    void Refrescar();
    void MostrarDetalle();
    void MoverFila(int fila);
    void SeleccionCambiada(const QItemSelection& Elegidas, const QItemSelection& Dejadas);
    TMuestraArticulos m_modelo;
    bool m_multiSel = false;
    bool m_pCosto = false;
    bool m_mostrada = false;
    qint32 m_idElegida = 0;
    QList<qint32> m_ordenSeleccion;
    QItemSelectionModel* m_seleccion = nullptr;
};

// The single selection: 1 accepted (A is the chosen article loaded by id), 2
// cancelled, 0 when a finder is already open or the price-type question
// (TipoPrecio 127) was cancelled.
int PrendeFrmArticulosMuestra(TArticulosOrdenadosX ArtOrdX, quint8 TipoPrecio, const QString& RubrosIN,
                              const TSOBTiposArticulos& SoBTipoArticulos, bool EsParaVenta, bool EsParaCompra,
                              bool MuestraPnlActDesAct, TRArticulo& A);
// The multiple selection: the same results; Ids is emptied first and, on
// acceptance, receives the selected rows' ids in selection order. SoloActivos
// has no effect.
int PrendeFrmArticulosMuestraMultiSel(TArticulosOrdenadosX ArtOrdX, quint8 TipoPrecio, const QString& RubrosIN,
                                      const TSOBTiposArticulos& SoBTipoArticulos, bool EsParaVenta, bool EsParaCompra,
                                      bool SoloActivos, bool MuestraPnlActDesAct, QString& Ids);

// The card instalments and surcharges window of the current row (amount,
// whether it is the final amount, VAT rate): set at start by invoicing;
// unset, the key tells it is not available.
void SetCuotasArticuloMuestra(std::function<void(double Importe, bool EsImporteFinal, quint8 IdTasaIVA)> f);

} // namespace trv
