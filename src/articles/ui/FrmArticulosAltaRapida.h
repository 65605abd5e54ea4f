#pragma once
// "Ingrese Nuevo Código Artículo": a new article from a code (typed, or
// suggested by the articles' numbering series) and a description.
#include "articles/ArticulosCodigos.h"
#include "core/ui/FrmDlgBase.h"

class QLabel;
class QLineEdit;

namespace trv {

class TFrmArticulosAltaRapida : public TFrmDlgBase {
    Q_OBJECT
public:
    explicit TFrmArticulosAltaRapida(QWidget* parent = nullptr);

    QLineEdit* EdtCodigo = nullptr;
    QLineEdit* EdtDescripcion = nullptr;
    QPushButton* BtnSugerir = nullptr;
    QLabel* LblEstado = nullptr;

    // "&Sugerir Código".
    void Sugerir();
    // Leaving the code edit: whether an article already has the code.
    void VerificarCodigo();
    TAltaRapidaArticulo& Modelo() { return m_modelo; }
    // The article stored on acceptance.
    const TRArticulo& Creado() const { return m_art; }

protected:
    bool Aceptable() override;

private:
    TAltaRapidaArticulo m_modelo;
    TRArticulo m_art;
};

// The dialog titled Titulo ("Ingrese Nuevo Código Artículo" when empty): 1
// when the article was stored (A receives it as stored, with its id), 2 when
// cancelled or the store failed (A untouched).
int PrendeFrmArticulosAltaRapida(const QString& Titulo, TRArticulo& A);

} // namespace trv
