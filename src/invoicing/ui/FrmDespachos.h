#pragma once
// The customs dispatch windows: "ABM de Despachos", which adds or edits one
// dispatch, and the list of dispatches to pick one from, where dispatches
// are also added and edited.
#include "articles/TArticulos.h"
#include "invoicing/DespachosAduana.h"

#include <QDialog>

#include <functional>
#include <vector>

class QComboBox;
class QDateEdit;
class QDoubleSpinBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QToolButton;

namespace trv {

// The company search the "..." button of the supplier opens (by name, of
// suppliers): the chosen company's id, or 0 when cancelled. The program
// sets it; unset, the button chooses nothing.
using BuscarEmpresaDespacho = std::function<qint64()>;
void SetBuscarProveedorDespacho(BuscarEmpresaDespacho buscar);

class TFrmDespachosABM : public QDialog {
    Q_OBJECT
public:
    explicit TFrmDespachosABM(QWidget* parent = nullptr);
    // Shows the dispatch (a new one for 0). False when it does not exist.
    bool PreparaFrm(qint32 IdDespacho);
    // Shows the import data of a work voucher: the number and the customs
    // office fixed, no "&Borrar", F2 accepts. False when it has none.
    bool PreparaFrmFacturador(qint64 IdTmpComp);
    const TRDespacho& Despacho() const { return m_d; }
    // Closes with the modal result of "&Cancelar" (2).
    void reject() override;

    QGroupBox* GrpBxDatos = nullptr;
    QLineEdit* EdtDespacho = nullptr;
    QDateEdit* DTPckFOficializacion = nullptr;
    QComboBox* CmbVia = nullptr;
    QComboBox* CmbAduana = nullptr;
    QComboBox* CmbDivisa = nullptr;
    QDoubleSpinBox* EdtCotizacion = nullptr;
    QComboBox* CmbOrigen = nullptr;
    QComboBox* CmbProveedor = nullptr;
    QToolButton* BtnBuscarProveedor = nullptr;
    QComboBox* CmbDespachante = nullptr;
    QPushButton* BtnAceptar = nullptr;
    QPushButton* BtnBorrar = nullptr;
    QPushButton* BtnCancelar = nullptr;

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void Aceptar();
    void Borrar();
    void Leer();
    void Mostrar();
    TRDespacho m_d;
    qint64 m_idTmpComp = 0;
};

// With 0 adds a dispatch, with an id edits it (and offers "&Borrar"). On
// OK IdDespachoInOUT is the dispatch's id (the new row's own for a new
// one); on any other result 0.
int PrendeFrmDespachosABM_InsertTMP(qint32& IdDespachoInOUT);
// Edits the import data of the work voucher IdTmpComp, captioned "Detalle
// del Despacho : " and its number; 0 without import data.
int PrendeFrmDespachosABMFacturador(qint64 IdTmpComp);

class TFrmDespachosMuestra : public QDialog {
    Q_OBJECT
public:
    explicit TFrmDespachosMuestra(QWidget* parent = nullptr);
    void PreparaFrm(const QString& Titulo, bool SoloActivos, std::vector<TFilaDespacho> Filas, qint32 IdDespacho);
    qint32 IdElegido() const;
    // Reads the list again (restricted to numbers holding the text).
    void Refrescar(const QString& Contiene = QString());
    void reject() override;

    QLineEdit* EdtBuscar = nullptr;
    QTableWidget* Grilla = nullptr;
    QLabel* StatusBar = nullptr;
    QPushButton* BtnNuevo = nullptr;
    QPushButton* BtnAceptar = nullptr;
    QPushButton* BtnCancelar = nullptr;

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void Mostrar(qint32 IdDespacho);
    void Editar(qint32 IdDespacho);
    bool m_soloActivos = false;
    std::vector<TFilaDespacho> m_filas;
};

// The list, captioned Titulo ("Despachos disponibles" when empty). On OK
// IdDespacho is the chosen dispatch; F7 gives 12 and 0; another result 0.
// An empty list tells "No se encuentran Despachos disponibles.", opens
// nothing, returns 0 and leaves IdDespacho as it was.
int PrendeFrmDespachosMuestra(const QString& Titulo, bool XArticulo, qint32 IdArt, qint32& IdDespacho);

} // namespace trv
