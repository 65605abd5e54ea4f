#pragma once
// The rows of a query as a grid shows them: one model per grid, over the
// query's rows in memory. Columns name their field, caption, display format
// and alignment; the footer holds column sums. Nothing here draws: the grid
// view (core/ui/GrillaVista.h) and the spreadsheet export read this model.
#include "core/data/DataCursor.h"
#include "core/reports/FormatoCampo.h"

#include <QAbstractTableModel>
#include <QList>
#include <QString>

namespace trv {

struct ColumnaGrilla {
    ColumnaGrilla(const QString& campo = QString(), const QString& titulo = QString(),
                  const QString& formato = QString())
        : campo(campo), titulo(titulo), formato(formato)
    {}
    QString campo;            // field of the query
    QString titulo;           // caption; the field name when empty
    QString formato;          // display format; by the field's kind when empty
    Qt::Alignment alineacion; // by the field's kind when empty
    int ancho = 0;            // in pixels; 0 leaves it to the view
    // Footer: the sum of the column over all rows, in its own format.
    bool sumaPie = false;
    QString formatoPie; // number pattern of the sum ("0.00")
    QString tituloPie;  // text written before the sum ("Total")
};

class GrillaModelo : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit GrillaModelo(QObject* parent = nullptr);

    // The query whose rows are shown (not owned); call Recargar after it is
    // opened or reopened.
    void SetQuery(DataCursor* query);
    DataCursor* Query() const { return m_query; }
    // Reads the query again into the grid (rows, footer sums).
    void Recargar();

    // The columns shown, in order. Without columns every field of the query
    // is shown with its name as caption.
    void SetColumnas(const QList<ColumnaGrilla>& columnas);
    const QList<ColumnaGrilla>& Columnas() const { return m_columnas; }
    ColumnaGrilla& Columna(int col) { return m_columnas[col]; }
    int IndiceColumna(const QString& campo) const;

    // Kind of a column's field (text when the query lacks the field).
    TipoCampo TipoColumna(int col) const;
    // A cell exactly as shown; row in the query's current order.
    QString TextoCelda(int fila, int col) const;
    QVariant ValorCelda(int fila, int col) const;
    QString TituloColumna(int col) const;

    // Footer.
    bool PieVisible() const { return m_pieVisible; }
    void SetPieVisible(bool visible);
    double SumaColumna(int col) const;
    // The footer text of a column: its caption and sum, empty when it has none.
    QString TextoPie(int col) const;

    // Text shown across an empty grid ("Sin Operaciones").
    QString textoVacio;
    // Display format of the real columns that have none of their own; empty
    // shows their plain digits.
    QString formatoReales;

    // The caption of a column in bold (the column the rows are sorted by).
    void SetTituloNegrita(int col, bool negrita);
    bool TituloNegrita(int col) const;

    // Client-side order: "campo ASC"/"campo DESC", empty for the query's own.
    void Ordenar(const QString& indexFieldNames);

    // QAbstractTableModel
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    int FieldIndex(int col) const;
    void ColumnasPorDefecto();

    DataCursor* m_query = nullptr;
    QList<ColumnaGrilla> m_columnas;
    QList<int> m_fieldIndex; // field position of each column, -1 when missing
    QList<bool> m_negrita;
    bool m_columnasPropias = false;
    bool m_pieVisible = false;
};

// Adds sums to the numeric columns of a grid and shows its footer: every
// column but the first whose field is a whole number gets a sum in the
// format ",0", a real one in "#,##0.00". The footer is shown when at least
// one column got a sum, hidden otherwise.
void cxGridAddSummary(GrillaModelo* AView);

} // namespace trv
