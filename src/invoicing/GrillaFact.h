#pragma once
// The editor's detail grid as the line rules see it: its fourteen columns,
// the cursor, the work voucher in memory with its current line (f.Actual),
// and the posted copy of that line, which a cancelled edit goes back to.
// The window's grid shows what this holds and follows its cursor after every
// rule; the rules move the cursor here instead of sending keystrokes.
//
// The work voucher in memory stands for the editor's line and header data
// sets: "edit" is Editar(), "post" is Post() (the header and the lines are
// stored, FactTmpDatos.h), "cancel" is Cancelar(), "delete" is Borrar()
// (the row goes), "refresh" is Refrescar() (read again from the work rows).
#include "core/reports/ResultadoPantalla.h"
#include "invoicing/EditorFacturador.h"
#include "invoicing/FactTmpRegistros.h"

#include <array>
#include <functional>
#include <optional>

namespace trv {

// The grid's columns in their fixed order; an index counts hidden columns.
enum ColumnaGrdFact : int {
    ColCodigoArticulo = 0,
    ColConcepto = 1,
    ColPaquetes = 2,
    ColPiezas = 3,
    ColCantidad = 4,
    ColDescripcion = 5,
    ColMarca = 6,
    ColTieneVehiculo = 7,
    ColTieneLote = 8,
    ColDespacho = 9,
    ColObservacion = 10,
    ColImportePantallaunitario = 11,
    ColPorcDescuento = 12,
    ColImportePantalla = 13,
};
inline constexpr int CantColumnasGrdFact = 14;

// The field of a column as the work table spells it ("CodigoArticulo", ...,
// "DESPACHO", ..., "ImportePantalla"); empty outside 0 to 13.
QString CampoColumnaGrdFact(int col);
// The caption of a column ("Código", "Descripción", ...): the field's name
// when the column has none of its own.
QString TituloColumnaGrdFact(int col);

// What the line rules ask and tell on the way. Messages go through
// Pantalla.Avisar; the number box (title, value shown, decimals; no
// negatives) and the one-line text box (title, value shown, most
// characters) answer nothing when left without OK, and so does an unset one.
struct TPreguntasGrdFact {
    TPreguntasPantalla Pantalla;
    std::function<std::optional<double>(const QString& titulo, double valor, quint8 decimales)> PedirNumero;
    std::function<std::optional<QString>(const QString& titulo, const QString& valor, int largo)> PedirTexto;

    void Info(const QString& texto) const { Pantalla.Aviso(MsgKind::Information, texto); }
    void Error(const QString& texto) const { Pantalla.Aviso(MsgKind::Error, texto); }
    bool Confirmar(const QString& pregunta) const { return Pantalla.PedirConfirmacion(pregunta); }
    std::optional<double> Numero(const QString& titulo, double valor, quint8 decimales) const
    {
        return PedirNumero ? PedirNumero(titulo, valor, decimales) : std::nullopt;
    }
    std::optional<QString> Texto(const QString& titulo, const QString& valor, int largo) const
    {
        return PedirTexto ? PedirTexto(titulo, valor, largo) : std::nullopt;
    }
};

// The questions through the user seam: boxes for the messages, Yes/No for
// the question, and the number and text boxes as text dialogs (a number
// takes a comma or a point as its decimal mark; a negative or what is not
// a number counts as cancelled; a number is cut to its decimals).
TPreguntasGrdFact PreguntasGrdFactPorSeam();

class TGrdFact {
public:
    // The grid over the editor's work voucher; the cursor on the first line
    // (when there is one) and the code column. Reads the editor's switches
    // into f.Estado (ActualizarEstado).
    TGrdFact(TEditorFacturador& ed, TComprobanteTmp& f);

    TEditorFacturador& ed;
    TComprobanteTmp& f;
    TPreguntasGrdFact Preguntas;

    // f.Estado from the editor (purchase, stock movement, EsVelin, the
    // surcharge flag, stock by delivery notes), the active company and
    // branch (EstadoDesdeEmpresaActiva), and the grid's VAT display
    // (MuestraFacturaConIVA). Call it after the header's company changes.
    void ActualizarEstado();

    // --- Cursor -----------------------------------------------------------
    int Columna() const { return m_columna; }
    // The current column's field in lower case ("codigoarticulo", ...).
    QString CampoActual() const;
    // Moves the cursor to a column (its own index, hidden or not); also keeps
    // the editor's ColumnaActualEsCodigo.
    void IrAColumna(int col);
    // The columns the editor shows for its kind; all at the start.
    std::array<bool, CantColumnasGrdFact> Visible;
    // Whether the grid holds the keyboard focus (the window keeps it).
    bool TieneFoco = true;
    // The next visible cell (Tab): past the last visible column of a line the
    // line is posted and the cursor goes to the first visible column of the
    // next line; from the last line a new line is appended, unless the
    // current one is empty (DetalleVacio). False when it did not move.
    bool SiguienteCelda();
    // The previous visible cell (Shift+Tab); from the first column of a line,
    // the last visible column of the line before. False when it did not move.
    bool CeldaAnterior();
    // The step back one cell that the column-exit rules leave for after the
    // grid's own move (a composite bar code puts the cursor back on its code
    // cell, as a Shift+Tab after the move would): the next IrAColumna, and so
    // the next SiguienteCelda or CeldaAnterior, ends one visible cell before
    // the cell it went to. False withdraws it.
    void PedirCeldaAnteriorTrasMover(bool pedir = true) { m_celdaAnteriorPendiente = pedir; }
    bool CeldaAnteriorPendiente() const { return m_celdaAnteriorPendiente; }

    // --- Lines ------------------------------------------------------------
    bool HayLineas() const { return !f.Detalles.empty(); }
    // The current line; raises AppError when there is none.
    TRCompDetTmp& Linea();
    const TRCompDetTmp& Linea() const;
    // The current line's record number in the grid, 1 for the first; 0
    // without lines.
    int NroRegistro() const { return HayLineas() ? f.Actual + 1 : 0; }
    // Moves to the line of that index (0-based), posting the current line
    // first when it is in edit; also keeps the editor's IdTmpCompDetActual.
    void IrALinea(int indice);
    // Moves to the first line of the article; false when none has it.
    bool IrALineaDeArticulo(qint64 IdArticulo);

    // Whether the current line has changes not posted (edit or insert).
    bool EnEdicion() const { return m_editando; }
    // Puts the current line in edit: remembers it as it stands, so that
    // Cancelar brings it back. Nothing when it already is.
    void Editar();
    // Stores the work voucher (header, lines, other taxes) and ends the edit;
    // a new line gets its id.
    void Post();
    // Ends the edit without storing: the line goes back to its posted copy;
    // a line appended and never posted goes away.
    void Cancelar();
    // Removes the current line (its row is deleted at once); the cursor goes
    // to the line that took its place, or to the last one.
    void Borrar();
    // Reads the work voucher again from the work rows, keeping the cursor on
    // the same line (by id) when it still exists, else on the first; an
    // edit in course is lost.
    void Refrescar();
    // Appends an empty line of the work id (in insert, not stored) and puts
    // the cursor on it, in the code column.
    void Agregar();

    // The one flag the grid keeps between rules: a character was typed in the
    // current cell. Kept in f.Estado and in the editor alike.
    bool CambioDBGrid() const { return f.Estado.CambioDBGrid; }
    void SetCambioDBGrid(bool v);

    // The totals of the voucher (CalcularComprobante, FactCalculo.h) in
    // memory; the editor's surcharge flag follows. Stored by the next Post.
    double CalcularComprobante();

private:
    void SincronizarEditor();

    int m_columna = ColCodigoArticulo;
    bool m_editando = false;
    bool m_celdaAnteriorPendiente = false;
    // The current line as last posted; none for a line appended and never
    // posted.
    std::optional<TRCompDetTmp> m_posteada;
};

// Whether the grid shows prices with VAT included. Never for purchase
// orders (kinds 19 and 20); otherwise:
//  1. the active company is itself Monotributo (7): true;
//  2. the header's condition is 6: false;
//  3. the header's condition is among 1, 5, 6 and 10, with 7 on purchases,
//     4 and 15 under the branch's PreciosConIVAEnFacturaExento and 7 under
//     its PreciosConIVAEnFacturaMonotributo: true;
//  4. else the branch's PreciosConIVAEnFactura, on a voucher that is not a
//     purchase.
bool MuestraFacturaConIVA(const TEditorFacturador& ed, const TComprobanteTmp& f);

// The cursor is in the last column (for an internal stock movement, in the
// quantity column).
bool UltimaColumna(const TGrdFact& g);
// The cursor is in the code column.
bool EsColumnaCodigo(const TGrdFact& g);
void FocusOnUltimaColumna(TGrdFact& g);
void FocusOnColumnaCantidad(TGrdFact& g);
void FocusOnColumnaCodigo(TGrdFact& g);

} // namespace trv
