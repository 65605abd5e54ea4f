#pragma once
// "Reemplazos de Articulos": the articles that may replace a master
// article, to take one of them instead. One open at a time.
#include "articles/TArticulos.h"
#include "core/data/DataCursor.h"
#include "core/ui/FrmDlgBase.h"

class QGroupBox;

namespace trv {

class GrillaVista;

class TFrmArticulosReemplazos : public TFrmDlgBase {
    Q_OBJECT
public:
    explicit TFrmArticulosReemplazos(qint32 IdArtMaster, QWidget* parent = nullptr);

    QGroupBox* GrpReemplazos = nullptr;
    GrillaVista* GrdReemplazos = nullptr;
    DataCursor MyQMaestros;
    DataCursor MyQReemplazos;

    void Abrir();
    // The replacements of the master row.
    void MaestroElegido(int fila);
    // The current replacement's article id (0 for none).
    qint32 IdReemplazoActual() const;

protected:
    bool Aceptable() override;
    void showEvent(QShowEvent* event) override;

private:
    qint32 m_idMaster = 0;
};

// The picker of the master's replacements: 0 when one is already open (told
// as an error), else the modal result. A is cleared; on 1 it holds the
// chosen replacement.
int PrendeFrmArticulosReemplazos(qint32 IdArtMaster, TRArticulo& A);

} // namespace trv
