#pragma once
// Controls the export screens share: the month and year boxes and the
// point-of-sale chooser.
#include "core/data/DataCursor.h"
#include "core/text/Fechas.h"
#include "taxexports/ExportPtosVta.h"

#include <QWidget>

class QCheckBox;
namespace trv {
class ReporteQr;
}
class QComboBox;
class QListWidget;

namespace trv {

// Fills the month box with the twelve month names and the year box with the
// years every period screen offers (kAnioPeriodoPrimero to
// kAnioPeriodoUltimo), then shows the reference date's month and year (the
// year as text, even when the list does not hold it).
void PrepararCajasPeriodo(QComboBox* CmbxMes, QComboBox* CmbxAno, TDateTime referencia);
// The range the boxes give (see PeriodoDeCajas). Throws ConvertError when
// the year box does not hold a whole number.
TPeriodo PeriodoDeCajas(const QComboBox* CmbxMes, const QComboBox* CmbxAno, bool primeraQuincena = false,
                        bool segundaQuincena = false);

// Captions of the columns that show an agency file's line and its length.
inline const QString kTituloLineaExportar = QStringLiteral("Línea a Exportar");
inline const QString kTituloLargoLinea = QStringLiteral("Largo");

// The report button of a screen: the query on its first row, the report's
// preview, and the first row again.
void VerReporteExport(ReporteQr& qr, DataCursor& query, QWidget* parent = nullptr);

// "Todos los Puntos de Ventas" and the list of points of sale to check.
class SelectorPtosVta : public QWidget {
    Q_OBJECT
public:
    explicit SelectorPtosVta(QWidget* parent = nullptr);

    QCheckBox* ChkTodos() const { return m_todos; }
    QListWidget* Lista() const { return m_lista; }
    // The query that fills the list (design text kSQLPtosVta).
    DataCursor& Query() { return m_query; }
    // The list offers only what the active user's filters let through
    // (SQLPtosVtaUsuarioActivo), read each time it is filled.
    void SetFiltrosUsuario(bool filtrar) { m_filtrosUsuario = filtrar; }

    // The ids of the checked points of sale separated by ","; empty when
    // "Todos los Puntos de Ventas" is checked or the list is empty.
    QString IdsSeleccionados() const;

private:
    void TodosClick();

    QCheckBox* m_todos;
    QListWidget* m_lista;
    DataCursor m_query;
    bool m_filtrosUsuario = false;
};

} // namespace trv
