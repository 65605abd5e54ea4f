/*
 * Gives grids a common look and sorting by a click on the title. InicializarDBGrid attaches the
 * query, sets options, colours and formats, and then connects the titles to a TtrvDBGrids kept in
 * a fixed table of slots. The slot is freed by LiberarDBGrid or by the grid's destruction. Callers
 * see slots numbered from 1, with 0 meaning that the grid has none.
 */
#include "core/ui/GrillasEstandar.h"

#include <QHeaderView>

namespace trv {

// Column whose title was last made bold, or -1 before the first sort; one value serves all grids.
int PreviousColumnIndex = -1;

namespace {

std::array<TtrvDBGrids*, kSlotsDBGrid> trvDBGrids{};

} // namespace

TtrvDBGrids::TtrvDBGrids(GrillaVista* grid, DataCursor* query) : m_grid(grid), m_query(query)
{
    // The field of each column in column order, the next sort ascending.
    const QList<ColumnaGrilla>& columnas = grid->Modelo()->Columnas();
    // The field names are copied here, so columns set afterwards do not reach this table.
    // InicializarDBGrid therefore sets its columns before it creates the object.
    for (int i = 0; i < columnas.size() && i < kSlotsDBGrid; ++i)
        m_orden[i] = {columnas[i].campo, false};
}

void TtrvDBGrids::OnTitleClick(int columna)
{
    if (!m_grid)
        return;
    GrillaModelo* modelo = m_grid->Modelo();
    if (PreviousColumnIndex != -1)
        modelo->SetTituloNegrita(PreviousColumnIndex, false);
    // Past the order table there is nothing to sort by.
    if (columna < 0 || columna >= kSlotsDBGrid || m_orden[columna].campo.isEmpty())
        return;
    modelo->Ordenar(QString());
    EntradaOrden& e = m_orden[columna];
    modelo->SetTituloNegrita(columna, true);
    PreviousColumnIndex = columna;
    // The flag holds the direction of the next click: the first click sorts ascending and sets it,
    // the second sorts descending and clears it. Each column keeps its own flag while others are
    // sorted.
    if (e.descendente) {
        modelo->Ordenar(e.campo + QStringLiteral(" DESC"));
        e.descendente = false;
    } else {
        modelo->Ordenar(e.campo + QStringLiteral(" ASC"));
        e.descendente = true;
    }
}

void InicializarDBGrid(GrillaVista* Grid, bool Editar, DataCursor& Q)
{
    if (!Grid)
        return;
    if (Grid->Query() != &Q)
        Grid->SetQuery(&Q);

    int slot = -1;
    for (int i = 0; i < kSlotsDBGrid && slot < 0; ++i)
        if (!trvDBGrids[i])
            slot = i;

    // Options.
    Grid->setTabKeyNavigation(true);
    Grid->horizontalHeader()->setSectionsMovable(false);
    Grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    Grid->setShowGrid(true);
    if (Editar) {
        Grid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                              QAbstractItemView::AnyKeyPressed);
        Grid->setSelectionBehavior(QAbstractItemView::SelectItems);
        Grid->verticalHeader()->show();
    } else {
        Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
        Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
        Grid->verticalHeader()->hide();
    }

    // Colours: white grid, titles on the button face in black.
    QPalette p = Grid->palette();
    p.setColor(QPalette::Base, Qt::white);
    p.setColor(QPalette::Window, Qt::white);
    Grid->setPalette(p);
    QPalette t = Grid->horizontalHeader()->palette();
    t.setColor(QPalette::Button, QColor(240, 240, 240));
    t.setColor(QPalette::ButtonText, Qt::black);
    Grid->horizontalHeader()->setPalette(t);
    Grid->SetFilasAlternadas(true);

    // Field formats: the model shows reals as "0.00", dates as "dd/MM/yyyy"
    // and Booleans as "Sí" or nothing, aligned by their kind.
    GrillaModelo* m = Grid->Modelo();
    // Works on a copy that is handed back whole. Only empty formats are filled, so a column's own
    // format wins.
    QList<ColumnaGrilla> columnas = m->Columnas();
    for (int i = 0; i < columnas.size(); ++i) {
        switch (m->TipoColumna(i)) {
        case TipoCampo::Real:
            if (columnas[i].formato.isEmpty())
                columnas[i].formato = kFormatoRealGrilla;
            break;
        case TipoCampo::Fecha:
            if (columnas[i].formato.isEmpty())
                columnas[i].formato = kFormatoFechaGrilla;
            break;
        default: break;
        }
    }
    if (!columnas.isEmpty())
        m->SetColumnas(columnas);

    // With the table full, the grid keeps the look set above but its titles do not sort.
    if (slot < 0)
        return;
    auto* obj = new TtrvDBGrids(Grid, &Q);
    trvDBGrids[slot] = obj;
    QObject::connect(Grid, &GrillaVista::TituloClick, obj, &TtrvDBGrids::OnTitleClick);
    // A grid that goes away without being released gives its slot back.
    QObject::connect(Grid, &QObject::destroyed, obj, [obj] {
        for (auto& s : trvDBGrids)
            if (s == obj)
                s = nullptr;
        // Deletion is deferred because obj is the receiver of the connection now running. If
        // LiberarDBGrid deletes obj first, the connection goes with it and this code does not run.
        obj->deleteLater();
    });
}

void LiberarDBGrid(GrillaVista* DBGrid)
{
    const quint8 slot = GetArrayDbGrid(DBGrid);
    if (slot == 0)
        return;
    delete trvDBGrids[slot - 1];
    trvDBGrids[slot - 1] = nullptr;
}

quint8 GetArrayDbGrid(GrillaVista* DBGrid)
{
    if (!DBGrid)
        return 0;
    // Index 0 is returned as 1, which leaves 0 free to mean not found; LiberarDBGrid and
    // GetDBGridSlot subtract the 1 again.
    for (int i = 0; i < kSlotsDBGrid; ++i)
        if (trvDBGrids[i] && trvDBGrids[i]->Grid() == DBGrid)
            return quint8(i + 1);
    return 0;
}

TtrvDBGrids* GetDBGridSlot(int slot) { return slot >= 1 && slot <= kSlotsDBGrid ? trvDBGrids[slot - 1] : nullptr; }

} // namespace trv
