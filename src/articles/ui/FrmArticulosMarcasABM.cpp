/*
 * Keeps the company's brands or picks one of them, with ModoABM deciding which of the two uses the
 * dialog serves. The constructor builds the edit field and the search line and hands the grid
 * column and the key to Armar; the overrides supply the query, the panel's contents, saving and
 * deleting by id. The search text reaches the query through m_busca, which Abrir reads whenever it
 * reopens the list.
 */
#include "articles/ui/FrmArticulosMarcasABM.h"

#include "articles/RubrosMarcas.h"
#include "core/data/DataModule.h"
#include "core/data/LecturaValores.h"
#include "core/ui/GrillaVista.h"
#include "core/ui/PrendeModal.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlRecord>

namespace trv {

TFrmArticulosMarcasABM::TFrmArticulosMarcasABM(bool ModoABM, QWidget* parent) : TFrmListaABM(parent)
{
    setObjectName(QStringLiteral("FrmArticulosMarcasABM"));
    setWindowTitle(ModoABM ? QStringLiteral("ABM de Marcas de Articulos") : QStringLiteral("Seleccione Marca"));
    EdtMarca = new QLineEdit(PnlEdicion);
    EdtMarca->setObjectName(QStringLiteral("EdtMarca"));
    EdtMarca->setMaxLength(60);
    formPanel()->addRow(QStringLiteral("Marca :"), EdtMarca);
    auto* busca = new QHBoxLayout;
    auto* lbl = new QLabel(QStringLiteral("Buscar :"), this);
    EdtBuscar = new QLineEdit(this);
    EdtBuscar->setObjectName(QStringLiteral("EdtBuscar"));
    busca->addWidget(lbl);
    busca->addWidget(EdtBuscar, 1);
    cuerpo()->insertLayout(0, busca);
    lbl->setVisible(!ModoABM);
    EdtBuscar->setVisible(!ModoABM);
    if (!ModoABM)
        cxBtnCancelar->setText(QStringLiteral("Sin Marca"));
    // The text is copied to m_busca on Enter, so half-typed text does not change the filter used
    // by a reopening in between.
    connect(EdtBuscar, &QLineEdit::returnPressed, this, [this] {
        m_busca = EdtBuscar->text();
        Refrescar(0);
    });
    Armar(ModoABM, {ColumnaGrilla(QStringLiteral("Marca"), QStringLiteral("Marca"))}, QStringLiteral("Id_Marca"));
}

void TFrmArticulosMarcasABM::Abrir()
{
    MyQ.close();
    MyQ.setSql(SqlMarcas(m_busca));
    MyQ.open(Conexion().MyConnection);
}

void TFrmArticulosMarcasABM::MostrarFila(const QSqlRecord* r)
{
    EdtMarca->setText(r ? VariantATexto(r->value(QStringLiteral("Marca"))) : QString());
}

qint64 TFrmArticulosMarcasABM::GuardarFila(qint64 id)
{
    TRMarca m;
    // An existing brand is read first, so fields this panel does not show go back as they were; id
    // 0 is a new brand and starts from a blank record.
    if (id != 0)
        GetRMarca(qint32(id), m);
    m.Marca = EdtMarca->text();
    GrabarMarca(m);
    return m.IdMarca;
}

QString TFrmArticulosMarcasABM::PreguntaEliminar(const QSqlRecord& r)
{
    return QStringLiteral("Seguro de eliminar la Marca ") + VariantATexto(r.value(QStringLiteral("Marca"))) +
           QStringLiteral(" ?");
}

void TFrmArticulosMarcasABM::EliminarFila(qint64 id) { EliminarMarca(qint32(id)); }

QWidget* TFrmArticulosMarcasABM::PrimerControl() { return EdtMarca; }

quint8 PrendeFrmArticulosMarcasABM(bool ModoABM, quint16& IdMarca)
{
    return PrendeModal<TFrmArticulosMarcasABM>(
        nullptr, [&](TFrmArticulosMarcasABM& f) { f.Posicionar(IdMarca); },
        [&](TFrmArticulosMarcasABM& f, int modal) {
            // With another result the caller's IdMarca keeps its value, so the returned modal
            // result must be looked at first.
            if (modal == mrOk)
                IdMarca = quint16(f.IdActual());
            return quint8(modal);
        },
        ModoABM);
}

} // namespace trv
