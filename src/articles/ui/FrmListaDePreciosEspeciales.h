#pragma once
// "Precios Especiales": the special price lists of the active company, their
// editor, and the article rows of the list under the cursor, changed in the
// work table and written back by "Guardar".
#include "articles/ListasPreciosEspeciales.h"
#include "core/data/DataCursor.h"
#include "core/ui/FrmDlgBase.h"

class QCheckBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QStackedWidget;
class QToolButton;

namespace trv {

class GrillaVista;

class TFrmListaDePreciosEspeciales : public TFrmDlgBase {
    Q_OBJECT
public:
    enum class ModoArticulos { Navegando, Editando, Insertando };

    explicit TFrmListaDePreciosEspeciales(qint32 IdEmp, QWidget* parent = nullptr);

    DataCursor MyQListas;
    DataCursor MyQArticulos;
    GrillaVista* GrdListas = nullptr;
    GrillaVista* GrdArticulos = nullptr;
    QStackedWidget* Arriba = nullptr;
    QPushButton* BtnNuevosPrecios = nullptr;
    QPushButton* BtnEliminar = nullptr;
    QPushButton* BtnEditar = nullptr;
    QPushButton* BtnImprimir = nullptr;
    QPushButton* BtnDuplicar = nullptr;
    QCheckBox* ChkExpira = nullptr;
    QDateEdit* EdtDesde = nullptr;
    QDateEdit* EdtHasta = nullptr;
    QLineEdit* EdtDescripcion = nullptr;
    QPlainTextEdit* EdtObservacion = nullptr;
    QPushButton* BtnGuardarLista = nullptr;
    QPushButton* BtnCancelarLista = nullptr;
    QGroupBox* PnlArticulos = nullptr;
    QToolButton* BtnAgregarArticulos = nullptr;
    QAction* AccImportarBase = nullptr;
    QAction* AccImportarExcel = nullptr;
    QPushButton* BtnGuardarArts = nullptr;
    QPushButton* BtnCancelarArts = nullptr;
    QPushButton* BtnEliminarArt = nullptr;
    QPushButton* BtnRecargo = nullptr;
    QLineEdit* EdtPrecio = nullptr;
    QPushButton* BtnSalir = nullptr;

    ModoArticulos Modo() const { return m_modo; }
    TListaEspTrabajo& Trabajo() { return m_trabajo; }
    qint64 IdListaActual() const;

    // Moves onto a list row; a list left with unsaved article rows asks
    // "Desea guardar los cambios hechos?" first (Cancel stays). False when
    // the move did not happen.
    bool IrALista(int fila);
    void NuevosPrecios();
    void Editar();
    void GuardarLista();
    void CancelarLista();
    void EliminarLista();
    void DuplicarLista();
    void Imprimir();
    void ImportarDeLaBase();
    void ImportarDeExcel();
    void GuardarArticulos();
    void CancelarArticulos();
    void EliminarArticulo();
    void RecargoDescuento();
    void CambiarPrecio();

    void reject() override;

protected:
    bool Aceptable() override;

private:
    void AbrirListas(qint64 posicionar);
    void AbrirArticulos();
    void ReglasPanel();
    // Unsaved article rows: true to go on (saved or dropped), false to stay.
    bool ResolverCambios();
    qint32 m_idEmp = 0;
    ModoArticulos m_modo = ModoArticulos::Navegando;
    TListaEspTrabajo m_trabajo;
    TRListaPrecioEsp m_editada;
    int m_filaLista = -1;
};

// The window for the company IdEmp (0: none, "&Salir" shown). IdListaPrecioEsp
// is 0, and on result 1 the id of the list under the cursor.
quint8 PrendeFrmListaDePreciosEspeciales(qint32 IdEmp, qint32& IdListaPrecioEsp);

} // namespace trv
