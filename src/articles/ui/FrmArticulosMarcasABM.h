#pragma once
// "ABM de Marcas de Articulos": the company's brands, kept in the edit panel
// or picked ("Seleccione Marca", "Sin Marca" to choose none).
#include "entities/ui/FrmListaABM.h"

class QLineEdit;

namespace trv {

class TFrmArticulosMarcasABM : public TFrmListaABM {
    Q_OBJECT
public:
    TFrmArticulosMarcasABM(bool ModoABM, QWidget* parent = nullptr);

    QLineEdit* EdtMarca = nullptr;
    QLineEdit* EdtBuscar = nullptr;

protected:
    void Abrir() override;
    void MostrarFila(const QSqlRecord* r) override;
    qint64 GuardarFila(qint64 id) override;
    QString PreguntaEliminar(const QSqlRecord& r) override;
    void EliminarFila(qint64 id) override;
    QWidget* PrimerControl() override;

private:
    QString m_busca;
};

// On 1 IdMarca receives the brand the list stands on.
quint8 PrendeFrmArticulosMarcasABM(bool ModoABM, quint16& IdMarca);

} // namespace trv
