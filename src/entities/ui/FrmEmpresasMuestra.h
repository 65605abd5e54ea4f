#pragma once
// "Muestra Empresas": find one company among those of a set of classes and
// hand it back; the list can be filtered by zone and seller, printed, put on
// a map, and a company can be created on the spot.
#include "core/reports/ReportePaginas.h"
#include "entities/EmpresasMuestra.h"

#include <QDialog>
#include <functional>

class QGroupBox;
class QItemSelectionModel;
class QLabel;
class QLineEdit;
class QPushButton;

namespace trv {

class GrillaVista;

class TFrmEmpresasMuestra : public QDialog {
    Q_OBJECT
public:
    TFrmEmpresasMuestra(TEmpresasOrdenadasX Orden, bool PuedeCambiarClase, const SetOfClasesEmpresas& Clases,
                        QWidget* parent = nullptr);
    ~TFrmEmpresasMuestra() override;

    TMuestraEmpresas& Modelo() { return m_modelo; }

    QLineEdit* EdtCodigo = nullptr;
    QLineEdit* EdtNombre = nullptr;
    QLineEdit* EdtCuit = nullptr;
    QLineEdit* EdtDireccion = nullptr;
    QLineEdit* EdtLocalidad = nullptr;
    QLineEdit* EdtProvincia = nullptr;
    QGroupBox* GrpLista = nullptr;
    GrillaVista* cxGrid = nullptr;
    QLabel* LblDetalle = nullptr;
    QPushButton* BtnAltaRapida = nullptr;
    QPushButton* BtnCancelar = nullptr;
    QPushButton* BtnAceptar = nullptr;
    QPushButton* BtnImprimir = nullptr;
    QPushButton* BtnCambiarClase = nullptr;
    QPushButton* BtnZonas = nullptr;
    QPushButton* BtnMapa = nullptr;
    QPushButton* BtnVendedor = nullptr;
    QLabel* LblAyuda = nullptr;
    QLabel* LblCantidad = nullptr;

    // A search with one of the edits, as Enter in it does.
    void Buscar(QLineEdit* Edit);
    void Aceptar();
    void Imprimir();
    void CambiarClase();
    void FiltrarZonas();
    void FiltrarVendedor();
    void AltaRapida();
    void Mapa();
    void AbrirABM();
    qint32 IdElegida() const { return m_idElegida; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    bool Tecla(QObject* watched, int key);
    void Refrescar();
    void MostrarDetalle();
    void MoverFila(int fila);
    TEditBusqueda EditDe(QLineEdit* e) const;
    TMuestraEmpresas m_modelo;
    qint32 m_idElegida = 0;
    bool m_mostrada = false;
    QItemSelectionModel* m_seleccion = nullptr;
};

// Opens the window; 0 when it is already open (unless the searches come from
// the company master that window opened), otherwise its modal result
// (1 accepted, 2 cancelled). On 1 Empresa is the chosen company. An empty
// title keeps "Muestra Empresas"; an empty class set means ['*'].
int PrendeFrmEmpresasMuestra(const QString& Titulo, TEmpresasOrdenadasX EmpOrdX, bool PuedeCambiarClase,
                             const SetOfClasesEmpresas& SoCEmp, TREmpresa& Empresa);

// What shows the printed list: the report preview; tests put a writer of
// PDF files in its place.
extern std::function<void(ReporteQr&, QWidget*)> PrevisualizarListadoEmpresas;

} // namespace trv
