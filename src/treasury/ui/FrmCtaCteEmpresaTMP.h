#pragma once
// "Cuenta Corriente" of movements the caller gathered: listed by date with
// their running balance, the voucher or cheque behind a line, the printed
// list and the way to the entity's full statement.
#include "treasury/CuentaCorrienteMuestraTMP.h"

#include <QDialog>

class QLabel;
class QPushButton;

namespace trv {

class GrillaVista;

class TFrmCtaCteEmpresaTMP : public QDialog {
    Q_OBJECT
public:
    explicit TFrmCtaCteEmpresaTMP(QWidget* parent = nullptr);

    TCuentaCorrienteMuestraTMP M;

    // Entity, caption, the actions the user may see; false (after "No se
    // registran movimientos.") when nothing can be shown.
    bool PreparaFrm(const QString& Titulo, const TREmpresa& E, const TARCtaCte& A);
    void Refrescar();

    void VerComprobante();
    void Imprimir();
    void CtaCte();

    QLabel* LblTitulo = nullptr;
    GrillaVista* Grilla = nullptr;
    QPushButton* BtnVerComprobante = nullptr;
    QPushButton* BtnImprimir = nullptr;
    QPushButton* BtnCtaCte = nullptr;
    QPushButton* BtnAceptar = nullptr;
    QPushButton* BtnCancelar = nullptr;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

// Shows the movements: 1 accepted, 2 cancelled, 0 when there was nothing to
// show.
int PrendeFrmCuentaCorrienteMuestraTMP(const QString& Titulo, const TREmpresa& E, const TARCtaCte& ARCtaCte);

} // namespace trv
