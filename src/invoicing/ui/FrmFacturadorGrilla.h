#pragma once
// A small window of the invoice editor around its detail grid: the work
// header (type, company, total), the grid DBGrdFact, the voucher discount
// box DBEditPorcDesc and the finish button "Terminar [F9]". The editor's
// other buttons and windows that the grid's keys reach are its actions
// (Acciones); until their windows exist, an unset one tells the user that
// it is not available yet.
#include "invoicing/ui/GrdFact.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

namespace trv {

class TFrmFacturadorGrilla : public QWidget {
    Q_OBJECT
public:
    // The window over the editor and its work voucher, both the caller's.
    TFrmFacturadorGrilla(TEditorFacturador& ed, TComprobanteTmp& f, QWidget* parent = nullptr);
    ~TFrmFacturadorGrilla() override;

    TGrdFact Grd;
    TDBGrdFact* DBGrdFact = nullptr;
    QLabel* LblCabecera = nullptr;
    QLabel* LblTotal = nullptr;
    QLineEdit* DBEditPorcDesc = nullptr;
    QPushButton* cxBtnTerminar = nullptr;

    // What the grid's keys open of the editor. The window sets the finish
    // button, the discount box and its own keys (F9 presses "Terminar [F9]");
    // the rest stay unset until their windows are built.
    TAccionesGrdFact Acciones;
    // The user may type descriptions and prices (a stock movement never
    // may): otherwise what is typed in those columns is discarded.
    bool PerEditarDescrip = true;
    bool PerEditarPrecio = true;
    // The cash the customer handed over, as the mixed collection left it.
    double EfectivoRecibido = 0;
    // "Terminar [F9]": the editor's save.
    std::function<void()> AlTerminar;
    // The "..." of the vehicle and the dispatch cells of the current line.
    // The lot cell opens the editor's lot dialog (TServiciosFacturador::SetLote).
    std::function<void()> AlVehiculo;
    std::function<void()> AlDespacho;

    // The header, the total and the grid as they stand now.
    void Mostrar();

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void TeclaEditor(int key);
    void DescuentoEditado();
};

} // namespace trv
