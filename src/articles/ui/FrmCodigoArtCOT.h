#pragma once
// "ARBA - NOMENCLADOR DE RUBROS/CAPITULOS": the transport-code nomenclator
// to pick an article's code from, searched by the beginning of the
// description; only final codes (6 characters) pass "&Aceptar [F2]".
#include "articles/ArbaCOT.h"
#include "core/ui/FrmDlgBase.h"

#include <QAbstractTableModel>

class QLabel;
class QLineEdit;
class QTableView;

namespace trv {

// The list as a read-only table: "Codigo" and "Descripcion".
class TModeloNomencladorCOT : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit TModeloNomencladorCOT(const QList<TRCodigoCOT>& Filas, QObject* parent = nullptr);
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    const QList<TRCodigoCOT>& Filas() const { return m_filas; }

private:
    const QList<TRCodigoCOT>& m_filas;
};

class TFrmCodigoArtCOT : public TFrmDlgBase {
    Q_OBJECT
public:
    explicit TFrmCodigoArtCOT(QWidget* parent = nullptr);

    QLineEdit* EdtBuscar = nullptr;
    QPushButton* BtnBuscar = nullptr;
    QLabel* LblBuscador = nullptr;
    QTableView* cxGrid = nullptr;

    // Stands on the row of that code (the first row when none has it).
    void Posicionar(const QString& Codigo);
    void Buscar();
    // The agency's word-search page through the seam.
    void AbrirBuscador();
    int FilaActual() const;
    const TRCodigoCOT* Actual() const;

protected:
    bool Aceptable() override;
    bool TeclaDialogo(QKeyEvent* key) override;
    // F2 accepts the current row whatever its code (the button does not).
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool AceptaConF2(QKeyEvent* key);
    TModeloNomencladorCOT* m_modelo = nullptr;
};

// The picker; on 1 CodigoArtCOT and DescripcionArtCOT receive the current
// row, otherwise both stay as they were. The modal result (1 or 2).
int PrendeFrmCodigoArtCOT(QString& CodigoArtCOT, QString& DescripcionArtCOT);

} // namespace trv
