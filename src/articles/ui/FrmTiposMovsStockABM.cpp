#include "articles/ui/FrmTiposMovsStockABM.h"

#include "articles/TiposMovsStock.h"
#include "core/data/DataModule.h"
#include "core/data/LecturaValores.h"
#include "core/ui/GrillaVista.h"
#include "core/ui/PrendeModal.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSqlRecord>

namespace trv {

TFrmTiposMovsStockABM::TFrmTiposMovsStockABM(bool ModoABM, bool MuestraAlta, QWidget* parent)
    : TFrmListaABM(parent), m_muestraAlta(MuestraAlta)
{
    setObjectName(QStringLiteral("FrmTiposMovsStockABM"));
    setWindowTitle(ModoABM ? QStringLiteral("ABM de TiposMovsStock")
                           : QStringLiteral("Seleccione tipo Movimiento ") +
                                 (MuestraAlta ? kTipoMovAlta : kTipoMovBaja) + QStringLiteral(" de Stock"));
    CbxTipo = new QComboBox(PnlEdicion);
    CbxTipo->setObjectName(QStringLiteral("CbxTipo"));
    CbxTipo->addItem(kTipoMovAlta, true);
    CbxTipo->addItem(kTipoMovBaja, false);
    EdtMotivo = new QLineEdit(PnlEdicion);
    EdtMotivo->setObjectName(QStringLiteral("EdtMotivo"));
    EdtMotivo->setMaxLength(100);
    MemComentario = new QPlainTextEdit(PnlEdicion);
    MemComentario->setObjectName(QStringLiteral("MemComentario"));
    MemComentario->setMaximumHeight(70);
    formPanel()->addRow(QStringLiteral("Tipo :"), CbxTipo);
    formPanel()->addRow(QStringLiteral("Motivo :"), EdtMotivo);
    formPanel()->addRow(QStringLiteral("Comentario :"), MemComentario);
    PrepararTiposMovsStock();
    Armar(ModoABM,
          {ColumnaGrilla(QStringLiteral("IncStockSTR"), QStringLiteral("Tipo")),
           ColumnaGrilla(QStringLiteral("Motivo"), QStringLiteral("Motivo"))},
          QStringLiteral("Id_StkTMov"));
}

void TFrmTiposMovsStockABM::Abrir()
{
    MyQ.close();
    MyQ.setSql(SqlTiposMovsStock(ModoABM(), m_muestraAlta));
    MyQ.open(Conexion().MyConnection);
}

void TFrmTiposMovsStockABM::MostrarFila(const QSqlRecord* r)
{
    const bool alta = r ? VariantABool(r->value(QStringLiteral("IncStock"))) : true;
    CbxTipo->setCurrentIndex(alta ? 0 : 1);
    EdtMotivo->setText(r ? VariantATexto(r->value(QStringLiteral("Motivo"))) : QString());
    MemComentario->setPlainText(r ? VariantATexto(r->value(QStringLiteral("Comentario"))) : QString());
}

qint64 TFrmTiposMovsStockABM::GuardarFila(qint64 id)
{
    TRStockTipoMov t;
    if (id != 0)
        GetRTipoMovStock(qint32(id), t);
    t.IncStock = CbxTipo->currentIndex() == 0;
    t.Motivo = EdtMotivo->text();
    t.Comentario = MemComentario->toPlainText();
    GrabarTipoMovStock(t);
    return t.IdStkTMov;
}

QString TFrmTiposMovsStockABM::PreguntaEliminar(const QSqlRecord&) { return kPreguntaEliminarTipoMovStock; }

void TFrmTiposMovsStockABM::EliminarFila(qint64 id) { EliminarTipoMovStock(qint32(id)); }

QWidget* TFrmTiposMovsStockABM::PrimerControl() { return CbxTipo; }

int PrendeFrmTiposMovsStockABM(bool ModoABM, bool MuestraAlta, quint16& IdTMovStock)
{
    return PrendeModal<TFrmTiposMovsStockABM>(
        nullptr, SinPreparar,
        [&](TFrmTiposMovsStockABM& f, int modal) {
            if (modal == mrOk)
                IdTMovStock = quint16(f.IdActual());
            return modal;
        },
        ModoABM, MuestraAlta);
}

} // namespace trv
