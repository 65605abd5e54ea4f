#pragma once
// "ABM de Bancos": the list of the banks that issue the cheques the company
// receives, maintained in the grid or in its edit panel, and a picker that
// gives back the code of the bank it stands on.
#include "core/ui/FrmDlgBase.h"

#include <QSqlTableModel>

class QCheckBox;
class QDataWidgetMapper;
class QLineEdit;
class QPushButton;
class QTableView;
class QWidget;

namespace trv {

// Every bank, ordered by name; "Activo" shows "Si" or "---".
class TBancosModel : public QSqlTableModel {
    Q_OBJECT
public:
    TBancosModel(QObject* parent, const QSqlDatabase& db);
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    int ColId = -1, ColCodigo = -1, ColNombre = -1, ColActivo = -1;
};

class TFrmBancosABM : public TFrmDlgBase {
    Q_OBJECT
public:
    explicit TFrmBancosABM(QWidget* parent = nullptr);

    QTableView* cxGrid = nullptr;
    TBancosModel* MyTBancos = nullptr;
    QWidget* PnlEdicion = nullptr;
    QLineEdit* EdtCodigo = nullptr;
    QLineEdit* EdtNombre = nullptr;
    QCheckBox* ChkActivo = nullptr;
    QPushButton* cxBtnNuevo = nullptr;
    QPushButton* cxBtnEdita = nullptr;
    QPushButton* cxBtnElimina = nullptr;
    QPushButton* cxBtnGrabar = nullptr;

    // Code of the row the list stands on; empty when none.
    QString CodigoActual() const;
    // Puts the list on the bank of that code (stays when there is none).
    void Posicionar(const QString& Codigo);

    void Nuevo();
    void Edita();
    void Elimina();
    // Stores the row being edited or added, and the cells changed in the
    // grid, then reads the list again.
    void Grabar();
    void Refrescar();

protected:
    // Pending changes of the rows are stored before the list closes.
    bool Aceptable() override;

private:
    void Editando(bool si);
    void AlMoverse();
    bool m_editando = false;
    QDataWidgetMapper* m_mapper = nullptr;
};

// The bank list. CodEntBancaria is emptied and, on 1 (accepted), receives
// the code of the bank the list stands on. Returns 1 or 2 (cancelled).
quint8 PrendeFrmBancosABM(QString& CodEntBancaria);

} // namespace trv
