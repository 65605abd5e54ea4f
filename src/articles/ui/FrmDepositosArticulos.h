#pragma once
// "Propiedades de "<code>" en <deposit>": an article's minimum and maximum
// stock, place and remark in one deposit, with its stock there.
#include "articles/ArticulosABM.h"
#include "core/ui/FrmDlgBase.h"

class QDoubleSpinBox;
class QLineEdit;
class QPlainTextEdit;

namespace trv {

class TFrmDepositosArticulos : public TFrmDlgBase {
    Q_OBJECT
public:
    explicit TFrmDepositosArticulos(QWidget* parent = nullptr);
    // Reads (or creates) the article's row in the deposit; false for an id 0.
    bool Preparar(qint32 IdDep, qint32 IdArt);
    const TDepositoArticulo& Modelo() const { return m_modelo; }

    QLineEdit* EdtStockActual = nullptr;
    QDoubleSpinBox* EdtStockMinimo = nullptr;
    QDoubleSpinBox* EdtStockMaximo = nullptr;
    QLineEdit* EdtUbicacion = nullptr;
    QPlainTextEdit* MemObservacion = nullptr;

protected:
    // Posts the row when it changed.
    bool Aceptable() override;

private:
    TDepositoArticulo m_modelo;
};

// The article's properties in the deposit; the modal result, 0 without
// showing anything when either id is 0.
int PrendeFrmDepositosArticulos(qint32 IdDep, qint32 IdArt);

} // namespace trv
