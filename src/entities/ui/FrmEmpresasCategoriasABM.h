#pragma once
// "ABM de Categorias de Empresas": the company categories, kept in its edit
// panel or picked from the list. "Sin Categoría" is listed and can be
// chosen, never edited or deleted.
#include "entities/ui/FrmListaABM.h"

class QLineEdit;
class QPlainTextEdit;

namespace trv {

class TFrmEmpresasCategoriasABM : public TFrmListaABM {
    Q_OBJECT
public:
    TFrmEmpresasCategoriasABM(const QString& Titulo, bool ModoABM, QWidget* parent = nullptr);

    QLineEdit* EdtCategoria = nullptr;
    QPlainTextEdit* MemObservacion = nullptr;

protected:
    void Abrir() override;
    void MostrarFila(const QSqlRecord* r) override;
    qint64 GuardarFila(qint64 id) override;
    QString PreguntaEliminar(const QSqlRecord& r) override;
    void EliminarFila(qint64 id) override;
    QWidget* PrimerControl() override;
    void AlMoverse() override;
};

// Opens the categories window; a non-empty title replaces the caption. The
// list stands on IdCat when it is listed; on 1 IdCat receives the category
// the list stands on. Returns 1 (accepted) or 2 (cancelled: "Sin Categoria"
// in selection mode).
int PrendeFrmEmpresasCategoriasABM(const QString& Titulo, bool ModoABM, quint16& IdCat);

} // namespace trv
