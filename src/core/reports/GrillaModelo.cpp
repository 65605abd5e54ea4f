/*
 * Serves the rows of a DataCursor to grid views and exports as a table model. SetQuery and
 * SetColumnas both end in Recargar, which settles the columns and resolves the field position of
 * each into m_fieldIndex; cell, type and sum lookups go through that list, so it must be rebuilt
 * whenever the query's fields or the columns change. data() and headerData() answer from the same
 * text functions the exports call, which keeps screen and file alike. cxGridAddSummary works from
 * outside, switching sums on through Columna().
 */
#include "core/reports/GrillaModelo.h"

#include <QFont>

namespace trv {

GrillaModelo::GrillaModelo(QObject* parent) : QAbstractTableModel(parent) {}

void GrillaModelo::SetQuery(DataCursor* query)
{
    m_query = query;
    Recargar();
}

// Works inside a model reset, so views drop their indexes while columns and positions change. The
// default columns must be settled before the loop that pairs each column with its field; a name
// the query lacks gets -1, and its cells come out empty.
void GrillaModelo::Recargar()
{
    beginResetModel();
    if (!m_columnasPropias)
        ColumnasPorDefecto();
    m_fieldIndex.clear();
    for (const ColumnaGrilla& c : m_columnas)
        m_fieldIndex << (m_query ? m_query->fields().indexOf(c.campo) : -1);
    // Bold flags survive a reload and new positions start plain; SetColumnas clears them instead.
    m_negrita.resize(m_columnas.size(), false);
    endResetModel();
}

// Rebuilds the list from nothing on each reload, so formats or sums set through Columna() outlast
// a Recargar only when the columns came from SetColumnas.
void GrillaModelo::ColumnasPorDefecto()
{
    m_columnas.clear();
    if (!m_query)
        return;
    const QSqlRecord& f = m_query->fields();
    for (int i = 0; i < f.count(); ++i) {
        ColumnaGrilla c;
        c.campo = f.fieldName(i);
        m_columnas << c;
    }
}

void GrillaModelo::SetColumnas(const QList<ColumnaGrilla>& columnas)
{
    m_columnas = columnas;
    // An empty list goes back to the default columns; the flag has to be set before Recargar reads
    // it.
    m_columnasPropias = !columnas.isEmpty();
    m_negrita = QList<bool>(m_columnas.size(), false);
    Recargar();
}

int GrillaModelo::IndiceColumna(const QString& campo) const
{
    for (int i = 0; i < m_columnas.size(); ++i)
        if (m_columnas[i].campo.compare(campo, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

int GrillaModelo::FieldIndex(int col) const { return col >= 0 && col < m_fieldIndex.size() ? m_fieldIndex[col] : -1; }

TipoCampo GrillaModelo::TipoColumna(int col) const
{
    const int f = FieldIndex(col);
    if (!m_query || f < 0)
        return TipoCampo::Texto;
    return GetTipoCampo(m_query->fields().field(f));
}

QVariant GrillaModelo::ValorCelda(int fila, int col) const
{
    const int f = FieldIndex(col);
    if (!m_query || f < 0 || fila < 0 || fila >= m_query->recordCount())
        return QVariant();
    return m_query->record(fila).value(f);
}

QString GrillaModelo::TextoCelda(int fila, int col) const
{
    if (col < 0 || col >= m_columnas.size())
        return QString();
    const TipoCampo tipo = TipoColumna(col);
    const QString& formato = m_columnas[col].formato;
    // formatoReales steps in just for real columns without a format of their own; other kinds
    // without one get the default of TextoCampo.
    return TextoCampo(ValorCelda(fila, col), tipo,
                      formato.isEmpty() && tipo == TipoCampo::Real ? formatoReales : formato);
}

QString GrillaModelo::TituloColumna(int col) const
{
    if (col < 0 || col >= m_columnas.size())
        return QString();
    const ColumnaGrilla& c = m_columnas[col];
    return c.titulo.isEmpty() ? c.campo : c.titulo;
}

void GrillaModelo::SetPieVisible(bool visible)
{
    if (m_pieVisible == visible)
        return;
    m_pieVisible = visible;
    // Without columns the last section would be -1, which is no valid range to announce.
    if (columnCount() > 0)
        emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

double GrillaModelo::SumaColumna(int col) const
{
    double total = 0.0;
    if (!m_query)
        return total;
    const int f = FieldIndex(col);
    if (f < 0)
        return total;
    // A NULL converts to 0.0, so it adds nothing to the sum.
    for (int i = 0; i < m_query->recordCount(); ++i)
        total += m_query->record(i).value(f).toDouble();
    return total;
}

QString GrillaModelo::TextoPie(int col) const
{
    if (col < 0 || col >= m_columnas.size() || !m_columnas[col].sumaPie)
        return QString();
    const ColumnaGrilla& c = m_columnas[col];
    const QString suma = TextoCampo(SumaColumna(col), TipoCampo::Real, c.formatoPie);
    return c.tituloPie.isEmpty() ? suma : c.tituloPie + QLatin1Char(' ') + suma;
}

void GrillaModelo::SetTituloNegrita(int col, bool negrita)
{
    if (col < 0 || col >= m_negrita.size() || m_negrita[col] == negrita)
        return;
    m_negrita[col] = negrita;
    emit headerDataChanged(Qt::Horizontal, col, col);
}

bool GrillaModelo::TituloNegrita(int col) const { return col >= 0 && col < m_negrita.size() && m_negrita[col]; }

void GrillaModelo::Ordenar(const QString& indexFieldNames)
{
    if (!m_query)
        return;
    // Sorting puts other rows under the same row numbers, hence the full reset; the columns stay
    // as they are.
    beginResetModel();
    m_query->setIndexFieldNames(indexFieldNames);
    endResetModel();
}

int GrillaModelo::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid() || !m_query)
        return 0;
    return m_query->recordCount();
}

int GrillaModelo::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_columnas.size()); }

QVariant GrillaModelo::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return QVariant();
    switch (role) {
    case Qt::DisplayRole: return TextoCelda(index.row(), index.column());
    case Qt::TextAlignmentRole: {
        const Qt::Alignment a = m_columnas[index.column()].alineacion;
        return QVariant::fromValue(a ? a : AlineacionCampo(TipoColumna(index.column())));
    }
    case Qt::EditRole: return ValorCelda(index.row(), index.column());
    default: return QVariant();
    }
}

QVariant GrillaModelo::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (role) {
    case Qt::DisplayRole: return TituloColumna(section);
    case Qt::TextAlignmentRole: return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
    case Qt::FontRole:
        if (TituloNegrita(section)) {
            QFont f;
            f.setBold(true);
            return f;
        }
        return QVariant();
    default: return QVariant();
    }
}

void cxGridAddSummary(GrillaModelo* AView)
{
    if (!AView)
        return;
    bool alguna = false;
    for (int col = 1; col < AView->columnCount(); ++col) {
        ColumnaGrilla& c = AView->Columna(col);
        switch (AView->TipoColumna(col)) {
        case TipoCampo::Entero:
            c.sumaPie = true;
            c.formatoPie = QStringLiteral(",0");
            alguna = true;
            break;
        case TipoCampo::Real:
            c.sumaPie = true;
            c.formatoPie = QStringLiteral("#,##0.00");
            alguna = true;
            break;
        default: break;
        }
    }
    AView->SetPieVisible(alguna);
    // SetPieVisible signals only a change of visibility, so a footer that was already shown needs
    // this second signal to announce its new sums.
    if (AView->columnCount() > 0)
        emit AView->headerDataChanged(Qt::Horizontal, 0, AView->columnCount() - 1);
}

} // namespace trv
