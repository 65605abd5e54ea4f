#pragma once
// The currency list ("Datos de Divisas": add, edit, delete, pick one) and
// the dialog in which the user records the day's quote of a currency, which
// also becomes the currency's current value.
#include "core/ui/FrmDlgBase.h"

#include <QSqlTableModel>

class QComboBox;
class QDoubleSpinBox;
class QLineEdit;
class QPushButton;
class QTableView;
class QWidget;

namespace trv {

// The currencies that are neither annulled nor deleted, edited in the grid.
class TDivisasModel : public QSqlTableModel {
    Q_OBJECT
public:
    TDivisasModel(QObject* parent, const QSqlDatabase& db);
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    int ColCodigo = -1, ColNombre = -1, ColAbreviacion = -1, ColValor = -1;
};

class TFrmDivisasABM : public TFrmDlgBase {
    Q_OBJECT
public:
    explicit TFrmDivisasABM(bool ModoABM, QWidget* parent = nullptr);

    QTableView* cxGrid = nullptr;
    TDivisasModel* MyQDivisas = nullptr;
    QWidget* PnlABM = nullptr;
    QPushButton* cxBtnNuevo = nullptr;
    QPushButton* cxBtnEditar = nullptr;
    QPushButton* cxBtnElimina = nullptr;
    QPushButton* cxBtnCotizacion = nullptr;

    // Code of the row the list stands on; the character 0 when none.
    char CodigoActual() const;
    // Puts the list on the row of the code (stays when there is none).
    void Posicionar(char Codigo);

    void Nuevo();
    void Editar();
    void Elimina();
    void NuevaCotizacion();
    void Refrescar();

protected:
    // A row still being edited is stored before the list closes.
    bool Aceptable() override;

private:
    bool Guardar();
};

// The currency list; its side panel of edit and quote buttons only in
// ModoABM. On return Divisa is the code of the row the list stands on,
// whatever closed it. Returns 1 (accepted) or 2 (cancelled).
int PrendeFrmDivisasABM(bool ModoABM, char& Divisa);

class TFrmDivisasCotizacion : public TFrmDlgBase {
    Q_OBJECT
public:
    explicit TFrmDivisasCotizacion(QWidget* parent = nullptr);

    QComboBox* CboDivisa = nullptr; // names; the code in the item data
    QLineEdit* EdtFecha = nullptr;  // server date, read-only
    QLineEdit* EdtHora = nullptr;   // workstation time, read-only
    QDoubleSpinBox* EdtPrecioCompra = nullptr;
    QDoubleSpinBox* EdtPrecioVenta = nullptr;

    // Stores the history row and the currency's new value; nothing when
    // no price was entered.
    bool Grabar();

protected:
    bool Aceptable() override;

private:
    QDate m_fecha;
    QTime m_hora;
};

// The quote dialog; returns 1 (accepted) or 2 (cancelled).
int PrendeFrmDivisasCotizacion();

} // namespace trv
