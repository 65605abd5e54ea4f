#pragma once
// "Ingreso de Asientos": one journal entry, its header and its lines, for
// saving an automatic entry or viewing, changing and deleting an existing
// one. Only one is open at a time.
#include "accounting/Asientos.h"

#include <QDialog>

class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;
class QWidget;

namespace trv {

class TFrmContabAsientos : public QDialog {
    Q_OBJECT
public:
    explicit TFrmContabAsientos(QWidget* parent = nullptr);
    ~TFrmContabAsientos() override;

    TEditorAsiento Editor;

    QWidget* PnlCabecera = nullptr;
    QDateEdit* EdtFecha = nullptr;
    QLineEdit* EdtConcepto = nullptr;
    QLineEdit* EdtNumero = nullptr;
    QWidget* PnlTitulos = nullptr;
    QRadioButton* RbDebe = nullptr;
    QRadioButton* RbHaber = nullptr;
    QTableWidget* Grilla = nullptr;
    QWidget* PnlTotales = nullptr;
    QLabel* LblSaldo = nullptr;
    QLabel* LblTotalDebe = nullptr;
    QLabel* LblTotalHaber = nullptr;
    QPushButton* BtnAgregarCuenta = nullptr;
    QPushButton* BtnEliminarItem = nullptr;
    QPushButton* BtnCopiarAsiento = nullptr;
    QPushButton* BtnTerminar = nullptr;
    QPushButton* BtnModificar = nullptr;
    QPushButton* BtnEliminarAsiento = nullptr;
    QPushButton* BtnComprobantes = nullptr;
    QPushButton* BtnComprobantesSinBalancear = nullptr;
    QPushButton* BtnSalir = nullptr;
    QLabel* LblItems = nullptr;

    // The window as the editor's state is: header, lines, totals, buttons.
    void Mostrar();
    void Modificar();
    void AgregarCuenta();
    void EliminarItem();
    void CopiarAsiento();
    void Terminar();
    void EliminarAsiento();
    void ComprobantesProcesados();
    void ComprobantesSinBalancear();
    void Salir();
    void ElegirLado(TLadoAsiento lado);
    // A cell of the grid typed over (the column's exit rules).
    void CeldaEditada(int fila, int columna, const QString& texto);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void Editable(bool si);
    bool m_llenando = false;
};

// The open editor; nullptr when none.
extern TFrmContabAsientos* FrmContabAsientos;

// Shows an automatic entry for saving as a new one: 1 when saved (IdUltAsientoGenerado
// the new id), 0 when it has no lines or an editor is already open ("Editor de
// Asientos, ya se encuentra abierto"), another value when left.
quint8 PrendeFrmContabAsientoXParam(const TAsientoConDetalle& AsientoConDetalle, const QString& IdsCompProc,
                                    qint32& IdUltAsientoGenerado);
// Shows an existing entry: 1 after a change was saved or the entry deleted, 0
// when it has no lines or an editor is already open.
quint8 PrendeFrmContabAsientoMuestra(qint32 IdAsiento);

} // namespace trv
