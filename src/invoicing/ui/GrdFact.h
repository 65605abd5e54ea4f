#pragma once
// The editor's detail grid as a window control: DBGrdFact, a table over the
// lines of the work voucher (TGrdFact, invoicing/GrillaFact.h) with its
// fourteen columns, and the routines of its keys and typed characters.
//
// The grid follows TGrdFact's cursor: every key and every rule moves the
// cursor there and the grid shows where it went. A cell typed into edits the
// current line in memory (TGrdFact::Editar); leaving a column runs the
// column's rules (DBGrdFactOnColExitDefault); leaving the line posts it.
// What the keys open of the editor window (its buttons, the instalments
// window) are the editor's actions, TAccionesGrdFact.
#include "invoicing/GrillaFact.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QStyledItemDelegate>
#include <QTableView>

#include <functional>

namespace trv {

// The family of the grid's titles: the Tahoma-like sans the program installs
// with itself (scripts/packages.txt), asked for by name so the titles look
// alike on every workstation. Bold, 13 pixels; rows 20 pixels high.
inline const QString kFamiliaTitulosGrdFact = QStringLiteral("DejaVu Sans");
inline constexpr int kPixelesTitulosGrdFact = 13;
inline constexpr int kAltoFilaGrdFact = 20;
// The colours of the lines: a line only to order in the edit of a saved
// voucher (bold), and the tint of the odd lines.
inline constexpr QRgb kColorLineaAPedidoGrdFact = 0xFFFFB871;
inline constexpr QRgb kColorLineaImparGrdFact = 0xFFE7F1E7;

// Columns the user may not type into, and columns with a "..." button.
bool EsColumnaSoloLecturaGrdFact(int col);
bool EsColumnaConBotonGrdFact(int col);
// The most characters a text column takes (the work table's width); 0 for a
// numeric column.
int LargoColumnaGrdFact(int col);

// The lines of the work voucher as a table of fourteen columns. Writing a
// cell puts the cursor on it, puts its line in edit and changes the line in
// memory; nothing reaches the server before the line is posted.
class TModeloGrdFact : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit TModeloGrdFact(TGrdFact& g, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // Shows the lines again as they stand now.
    void Refrescar();

private:
    TGrdFact& m_g;
};

// What the grid's keys reach of the editor window. Unset, a key tells the
// user that the option is not available yet.
struct TAccionesGrdFact {
    std::function<void()> Salir; // the exit button (Esc on a stock movement)
    // Esc confirmed: the editor window cancels the voucher and starts the
    // next one; unset, the grid cancels it and reserves a new work id.
    std::function<void()> CancelarYReiniciar;
    std::function<void()> InsertArtsByLoop;    // Insert, when only the code field is used
    std::function<void()> BorrarLinea;         // Ctrl+Delete
    std::function<void()> SetDtoGralEnDetalle; // F1 with the EsDumo switch
    std::function<void()> FocoDescuento;       // F1: the voucher discount box
    // F2, F9 and F12, passed on to the editor window's key handler.
    std::function<void(int key, Qt::KeyboardModifiers mods)> TeclaEditor;
    // Ctrl+F3: the instalments and surcharges window on the total.
    std::function<void(double TotalFinal, bool ConIVA, quint8 IdTasaIVA)> PrendeFrmCuotasyRecargos;
    std::function<void()> Presupuestos;        // Shift+F4 ("Presupuestos")
    std::function<void()> Pedidos;             // Shift+F5 ("Pedidos")
    std::function<void()> MovimientosArticulo; // Ctrl+F7
    std::function<void()> CopiarSimilar;       // Ctrl+F8 ("Copiar Similar")
    std::function<void()> CobroMixto;          // F11 ("Cobro Mixto")
    // The editor's own filter of typed characters, before the grid's rule:
    // true discards the character typed in that column.
    std::function<bool(int columna)> DescartaTecla;
    // The finish button "Terminar [F9]" on or off (a typed character turns it
    // off until the editor turns it on again).
    std::function<void(bool)> HabilitarTerminar;
};

class TDBGrdFact;

// The cell editor of the grid: a line edit as wide as the column's text
// allows. Its keys go through the grid's key routines before the editor
// sees them.
class TDelegadoGrdFact : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit TDelegadoGrdFact(TDBGrdFact* grilla);
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    TDBGrdFact* m_grilla;
};

class TDBGrdFact : public QTableView {
    Q_OBJECT
public:
    // The grid over `g`; the concept column hidden, as designed.
    explicit TDBGrdFact(TGrdFact& g, QWidget* parent = nullptr);

    TGrdFact& g;
    TAccionesGrdFact* Acciones = nullptr;
    // Grid row (1 for the first line) and column of the last typed character.
    int CurR = 0;
    int CurC = 0;

    TModeloGrdFact* Modelo() const { return m_modelo; }
    // Shows or hides a column (and tells TGrdFact which columns are visible).
    void MostrarColumna(int col, bool visible);
    // Shows the lines as they stand and puts the current cell where
    // TGrdFact's cursor is; a grid without lines gets an empty one to type in.
    void Sincronizar();

    // The grid's own moves, as its Tab and Shift+Tab: the column's rules run,
    // then the cursor goes to the next (previous) cell.
    void MoverCelda(bool adelante);
    // The rules of the column being left (DBGrdFactOnColExitDefault) under the
    // application's guard; then SalioDeColumna.
    void SalirDeColumna();

    // One key as the grid receives it, from itself or from its cell editor:
    // the key table, then the grid's own handling. True when it was used up.
    bool ProcesarTecla(QKeyEvent* e, QWidget* editor);

    // The grid is closing its cell editor: the focus it takes back from the
    // editor is no entering the grid.
    bool CerrandoEditor() const { return m_cerrandoEditor; }

signals:
    // The column's rules ran (the editor may turn its finish button on again).
    void SalioDeColumna();
    // The "..." button of a cell was pressed (vehicle, lot, dispatch).
    void BotonCelda(int columna);
    // Tab past the last line appended a new one (the line before is posted).
    void LineaAgregada();

protected:
    bool event(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void currentChanged(const QModelIndex& actual, const QModelIndex& anterior) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;

private:
    void CerrarEditor(QWidget* editor, bool guardar);
    TModeloGrdFact* m_modelo;
    bool m_siguiendo = false;
    bool m_reenviando = false;
    bool m_cerrandoEditor = false;
};

// The grid's key-down routine: the key table of the editor's grid. May
// change Key: 0 when it was used up (Up), Qt::Key_Tab for Down.
void DBGrdFactKeyDownDefault(TDBGrdFact& grd, int& Key, Qt::KeyboardModifiers Shift);
// The typed-character routine: a letter, a digit or the decimal separator
// marks the cell as changed (CambioDBGrid, CurR, CurC) and turns the finish
// button off; with the branch's TodosLosCamposEnMayuscula a lower-case letter
// becomes upper case. Any other character passes unchanged.
void DBGrdFactKeyPressDefault(TDBGrdFact& grd, QChar& Key);

} // namespace trv
