#pragma once
// "ABM de Zonas": the active company's zones, kept in its edit panel or
// picked from the list ("Seleccione la Zona").
#include "entities/ui/FrmListaABM.h"

class QLineEdit;

namespace trv {

class TFrmZonasABM : public TFrmListaABM {
    Q_OBJECT
public:
    TFrmZonasABM(bool ModoABM, QWidget* parent = nullptr);

    QLineEdit* EdtCodigo = nullptr;
    QLineEdit* EdtDescripcion = nullptr;

protected:
    void Abrir() override;
    void MostrarFila(const QSqlRecord* r) override;
    QString RechazoNueva() override;
    qint64 GuardarFila(qint64 id) override;
    QString PreguntaEliminar(const QSqlRecord& r) override;
    void EliminarFila(qint64 id) override;
    QWidget* PrimerControl() override;
};

// Opens the zones window, for maintenance (ModoABM) or to pick one; on 1
// IdZona receives the zone the list stands on, otherwise it is unchanged.
// Returns 1 (accepted) or 2 (cancelled).
int PrendeFrmZonasABM(bool ModoABM, qint32& IdZona);

} // namespace trv
