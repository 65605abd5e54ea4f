#pragma once
// "Observaciones Descripción Adicional": the three additional-description
// lines of the article its caller shows.
#include "core/ui/FrmDlgBase.h"

class QLineEdit;

namespace trv {

class TFrmArticulosABMDescripcionAdicional : public TFrmDlgBase {
    Q_OBJECT
public:
    explicit TFrmArticulosABMDescripcionAdicional(qint32 IdArticulo, QWidget* parent = nullptr);

    QLineEdit* EdtRenglon[3] = {};
    void Abrir();

protected:
    // Stores the three lines in one statement.
    bool Aceptable() override;

private:
    qint32 m_idArt = 0;
};

// The lines of the article: "&Aceptar" stores them, "&Cancelar" nothing.
// 0 without showing anything for article 0; otherwise 1 or 2.
int PrendeFrmArticulosABMDescripcionAdicional(qint32 IdArticulo);

} // namespace trv
