#pragma once
// "ABM de TiposMovsStock": the company's stock-movement types kept in the
// edit panel, or the picker of the raising or lowering ones ("Seleccione
// tipo Movimiento Alta de Stock" / "... Baja de Stock").
#include "entities/ui/FrmListaABM.h"

class QComboBox;
class QLineEdit;
class QPlainTextEdit;

namespace trv {

class TFrmTiposMovsStockABM : public TFrmListaABM {
    Q_OBJECT
public:
    // A company without any type gets the four defaults first.
    TFrmTiposMovsStockABM(bool ModoABM, bool MuestraAlta, QWidget* parent = nullptr);

    QComboBox* CbxTipo = nullptr; // "Alta" (raises) / "Baja" (lowers)
    QLineEdit* EdtMotivo = nullptr;
    QPlainTextEdit* MemComentario = nullptr;

protected:
    void Abrir() override;
    void MostrarFila(const QSqlRecord* r) override;
    qint64 GuardarFila(qint64 id) override;
    QString PreguntaEliminar(const QSqlRecord& r) override;
    void EliminarFila(qint64 id) override;
    QWidget* PrimerControl() override;

private:
    bool m_muestraAlta = true;
};

// With ModoABM the maintenance of every type; otherwise the picker of the
// raising (MuestraAlta) or lowering types. On 1 IdTMovStock receives the type
// the list stands on; otherwise it is left as it was. Returns the modal
// result (1 accepted, 2 cancelled).
int PrendeFrmTiposMovsStockABM(bool ModoABM, bool MuestraAlta, quint16& IdTMovStock);

} // namespace trv
