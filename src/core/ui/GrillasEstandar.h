#pragma once
// The standard look and behaviour of the plain data grids: a grid registered
// in one of 32 slots gets the system's options, colours and field formats,
// alternating row colours, and sorting by a click on a column title.
#include "core/ui/GrillaVista.h"

#include <QObject>
#include <QPointer>
#include <array>

namespace trv {

inline constexpr int kSlotsDBGrid = 32;

// One registered grid: the grid, its query and the order table (the field
// of each of the first 32 columns and whether its next sort is descending).
class TtrvDBGrids : public QObject {
    Q_OBJECT
public:
    struct EntradaOrden {
        QString campo;
        bool descendente = false;
    };

    TtrvDBGrids(GrillaVista* grid, DataCursor* query);

    GrillaVista* Grid() const { return m_grid; }
    DataCursor* Query() const { return m_query; }
    const std::array<EntradaOrden, kSlotsDBGrid>& Orden() const { return m_orden; }

    // Sorts the query by the clicked column: ascending on the first click,
    // then descending, and so on; each column keeps its own turn.
    void OnTitleClick(int columna);

private:
    QPointer<GrillaVista> m_grid;
    DataCursor* m_query;
    std::array<EntradaOrden, kSlotsDBGrid> m_orden;
};

// Position of the last clicked column title, for the whole program; -1
// before the first click.
extern int PreviousColumnIndex;

// Registers and styles a grid over its query (called once the query's
// fields exist). Without `Editar` the grid is read-only with whole-row
// selection; with it, cells take the focus one by one and the row indicator
// is shown. When all slots are taken the grid gets the look but no
// title-click sorting.
void InicializarDBGrid(GrillaVista* Grid, bool Editar, DataCursor& Q);
// Frees the slot of a grid; nothing for a grid that is not registered.
void LiberarDBGrid(GrillaVista* DBGrid);
// The slot number (1 to 32) holding the grid, 0 when none does.
quint8 GetArrayDbGrid(GrillaVista* DBGrid);
// The object in a slot (1 to 32), nullptr for an empty one.
TtrvDBGrids* GetDBGridSlot(int slot);

} // namespace trv
