#pragma once
// The suppliers of one article and the codes each gives it; the chosen code
// goes back to the caller (the voucher editor's purchase lines).
#include "core/data/DataCursor.h"
#include "core/ui/FrmDlgBase.h"

class QLabel;

namespace trv {

class GrillaVista;

class TFrmArticulosCodigoProveedorMuestra : public TFrmDlgBase {
    Q_OBJECT
public:
    explicit TFrmArticulosCodigoProveedorMuestra(qint32 IdArt, QWidget* parent = nullptr);

    QLabel* LblArticulo = nullptr;
    GrillaVista* GrdProveedores = nullptr;
    GrillaVista* GrdCodigos = nullptr;
    DataCursor MyQProveedores;
    DataCursor MyQCodigos;

    void Abrir();
    // The codes of the supplier of the row.
    void ProveedorElegido(int fila);
    QString CodigoActual() const;

protected:
    bool Aceptable() override;

private:
    qint32 m_idArt = 0;
};

// CodArtProv is emptied; 0 without showing anything for id 0, an article
// that does not exist or one without suppliers; otherwise the modal result,
// and on 1 CodArtProv holds the code of the current code row.
int PrendeFrmArticulosCodigoProveedorMuestra(qint32 IdArt, QString& CodArtProv);

} // namespace trv
