#pragma once
// "Ingrese Código Artículo": an active article by its code or bar code, or
// through the finder (F3); in code-only mode the typed code and a quantity,
// without a look-up deciding anything.
#include "articles/ArticulosCodigos.h"
#include "core/ui/FrmDlgBase.h"

class QLabel;
class QLineEdit;
class QSpinBox;

namespace trv {

class TFrmArticulosCodigo : public TFrmDlgBase {
    Q_OBJECT
public:
    explicit TFrmArticulosCodigo(bool SoloCodigo, QWidget* parent = nullptr);

    QLineEdit* EdtCodigo = nullptr;
    QLineEdit* EdtDescripcion = nullptr;
    QLabel* LblCantidad = nullptr;
    QSpinBox* SpnCantidad = nullptr;
    QPushButton* BtnBuscar = nullptr;
    QLabel* LblEstado = nullptr;

    // The look-up of the typed code (leaving the code edit).
    void Buscar();
    // "&Buscar [F3]": the look-up, then the finder when it found nothing.
    void BuscarConMuestra();
    const TRArticulo& Art() const { return m_art; }
    bool EsSoloCodigo() const { return m_soloCodigo; }
    void reject() override;

protected:
    bool Aceptable() override;
    bool TeclaDialogo(QKeyEvent* key) override;

private:
    void CodigoDejado();
    void Mostrar(bool conFoco);
    TRArticulo m_art;
    bool m_soloCodigo = false;
};

// The prompt titled Titulo ("Ingrese Código Artículo" when empty): 1 with A
// the active article found, 2 cancelled (A untouched).
int PrendeFrmArticulosCodigo(const QString& Titulo, TRArticulo& A);
// The code-only prompt: CodArt is emptied first; on 1 it holds the typed
// code and Cantidad the quantity (whether an article has the code or not).
// Placed at the bottom left of the voucher editor's window when one shows.
int PrendeFrmArticulosCodigoSoloCodigo(const QString& Titulo, QString& CodArt, double& Cantidad);

} // namespace trv
