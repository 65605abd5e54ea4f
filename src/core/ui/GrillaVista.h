#pragma once
// The grid of the system's screens: a table over a query's rows (a
// GrillaModelo), read-only, with a footer of column sums under the rows and
// a text across the grid while it is empty.
#include "core/reports/GrillaModelo.h"

#include <QTableView>

class QLineEdit;

namespace trv {

class GrillaVista : public QTableView {
    Q_OBJECT
public:
    explicit GrillaVista(QWidget* parent = nullptr);

    GrillaModelo* Modelo() const { return m_modelo; }
    // Shows a query (not owned); call Recargar after each open.
    void SetQuery(DataCursor* query);
    DataCursor* Query() const { return m_modelo->Query(); }
    void SetColumnas(const QList<ColumnaGrilla>& columnas);
    // Reads the query again: rows, sums, the current row.
    void Recargar();

    // Text shown across the grid while it has no rows.
    void SetTextoVacio(const QString& texto);
    QString TextoVacio() const { return m_modelo->textoVacio; }

    // Rows drawn alternately light green (odd record numbers, counting from 1)
    // and in the window colour; the selected row in the product's colour.
    void SetFilasAlternadas(bool alternadas);
    bool FilasAlternadas() const { return m_alternadas; }
    // Background a row is drawn with (record number = fila + 1).
    QColor ColorFila(int fila, bool seleccionada) const;

    // The footer's widget (visible while the model's footer is).
    QWidget* Pie() const { return m_pie; }

    // A filter row under the captions: an edit over each column, `indicacion`
    // shown while the row is empty. Only the rows whose texts hold what is
    // typed in every edit (in any case) stay shown; the row stays after each
    // Recargar.
    void SetFilaFiltro(const QString& indicacion);
    // The filter row's edit over a column (none without a filter row).
    QLineEdit* EditFiltro(int columna) const;
    // Rows the filter leaves shown.
    int FilasVisibles() const;

    // The look of the lists a person reads: the columns with their captions,
    // real amounts without a format of their own in the regional format with
    // two decimals ("1.556,60"), each column at least as wide as its caption
    // and what it shows after every Recargar, and the column `elastica`
    // (a field name; the widest text column when empty) taking what is left
    // of the grid's width whenever the window is resized.
    void SetColumnasLista(const QList<ColumnaGrilla>& columnas, const QString& elastica = QString());
    // Widens each column to its caption and contents and fills the width;
    // Recargar calls it on a list grid.
    void AjustarColumnas();
    int ColumnaElastica() const { return m_elastica; }

signals:
    void FilaDobleClick(int fila);
    void TituloClick(int columna);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void updateGeometries() override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

private:
    void ActualizarPie();
    void LlenarAncho();
    void CrearEditsFiltro();
    void Filtrar();
    void UbicarEditsFiltro();

    GrillaModelo* m_modelo;
    bool m_lista = false;
    QString m_campoElastico;
    int m_elastica = -1;
    QList<int> m_anchosMinimos; // what each column needs, before filling the width
    QWidget* m_pie;
    bool m_alternadas = false;
    QWidget* m_filtro = nullptr; // the filter row, when the grid has one
    QString m_indicacionFiltro;
    QList<QLineEdit*> m_editsFiltro;
};

// Light green of the odd rows.
inline const QColor kColorFilaImpar = QColor(231, 241, 231);

} // namespace trv

#include "core/reports/Planillas.h"

namespace trv {

// Exports the grid as shown (see the model's cxGridToExcel).
inline void cxGridToExcel(GrillaVista* cxGrdTV, bool Totaliza, const QString& ExcelName)
{
    cxGridToExcel(cxGrdTV ? cxGrdTV->Modelo() : nullptr, Totaliza, ExcelName);
}

} // namespace trv
