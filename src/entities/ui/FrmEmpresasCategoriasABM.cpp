/*
 * Lists the company categories and edits them in a small panel, as a set of overrides on
 * TFrmListaABM, which owns the list and the buttons. Abrir runs the query on MyQ, MostrarFila
 * copies a row into the two controls, and GuardarFila takes them back into a record to store.
 * AlMoverse decides from the current row whether it may be changed. In selection mode the caller
 * gets the chosen id back through IdCat.
 */
#include "entities/ui/FrmEmpresasCategoriasABM.h"

#include "core/ui/PrendeModal.h"
#include "entities/EmpresasCategorias.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlRecord>

namespace trv {

TFrmEmpresasCategoriasABM::TFrmEmpresasCategoriasABM(const QString& Titulo, bool ModoABM, QWidget* parent)
    : TFrmListaABM(parent)
{
    setObjectName(QStringLiteral("FrmEmpresasCategoriasABM"));
    PoneTitulo(Titulo, QStringLiteral("ABM de Categorias de Empresas"));
    EdtCategoria = new QLineEdit(PnlEdicion);
    EdtCategoria->setObjectName(QStringLiteral("EdtCategoria"));
    EdtCategoria->setMaxLength(60);
    MemObservacion = new QPlainTextEdit(PnlEdicion);
    MemObservacion->setObjectName(QStringLiteral("MemObservacion"));
    MemObservacion->setMaximumHeight(70);
    formPanel()->addRow(QStringLiteral("Categoria :"), EdtCategoria);
    formPanel()->addRow(QStringLiteral("Observación :"), MemObservacion);
    // In selection mode leaving without a choice keeps the company without
    // a new category.
    if (!ModoABM)
        cxBtnCancelar->setText(QStringLiteral("Sin Categoria"));
    Armar(ModoABM, {ColumnaGrilla(QStringLiteral("Categoria"), QStringLiteral("Categoria"))},
          QStringLiteral("Id_Categoria"));
}

void TFrmEmpresasCategoriasABM::Abrir() { AbrirEmpresasCategorias(MyQ); }

void TFrmEmpresasCategoriasABM::MostrarFila(const QSqlRecord* r)
{
    const TREmpresaCategoria c = r ? EmpresaCategoriaDeFila(*r) : TREmpresaCategoria{};
    EdtCategoria->setText(c.Categoria.str());
    MemObservacion->setPlainText(c.Observacion.str());
}

qint64 TFrmEmpresasCategoriasABM::GuardarFila(qint64 id)
{
    // An existing category starts from its stored row, so values the panel does not show are kept.
    // With id 0 or no current row it starts from a blank record.
    TREmpresaCategoria c = id != 0 && FilaActual() ? EmpresaCategoriaDeFila(*FilaActual()) : TREmpresaCategoria{};
    c.Categoria = EdtCategoria->text().trimmed();
    // A QPlainTextEdit has no length limit of its own, so the text is cut at 200 characters here.
    c.Observacion = MemObservacion->toPlainText().left(200);
    GrabarEmpresaCategoria(c);
    return c.IdCategoria;
}

QString TFrmEmpresasCategoriasABM::PreguntaEliminar(const QSqlRecord&)
{
    return QStringLiteral("Seguro de eliminar la Categoria?");
}

void TFrmEmpresasCategoriasABM::EliminarFila(qint64 id) { EliminarEmpresaCategoria(qint32(id)); }

QWidget* TFrmEmpresasCategoriasABM::PrimerControl() { return EdtCategoria; }

void TFrmEmpresasCategoriasABM::AlMoverse()
{
    const QSqlRecord* r = FilaActual();
    // With no current row both buttons go off as well.
    const bool cambiable = r && !EsCategoriaFija(EmpresaCategoriaDeFila(*r).Categoria.str());
    cxBtnEdita->setEnabled(cambiable);
    cxBtnElimina->setEnabled(cambiable);
}

int PrendeFrmEmpresasCategoriasABM(const QString& Titulo, bool ModoABM, quint16& IdCat)
{
    return PrendeModal<TFrmEmpresasCategoriasABM>(
        nullptr, [&](TFrmEmpresasCategoriasABM& f) { f.Posicionar(IdCat); },
        [&](TFrmEmpresasCategoriasABM& f, int modal) {
            // After any other result IdCat keeps the value the caller passed in.
            if (modal == mrOk)
                IdCat = quint16(f.IdActual());
            return modal;
        },
        Titulo, ModoABM);
}

} // namespace trv
