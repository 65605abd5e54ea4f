/*
 * Edits one article's stock limits, place and remark in one deposit. Preparar opens the row and
 * fills the controls, and must return true before the dialog is run. Aceptable compares the
 * controls with that row and posts only a difference, so accepting untouched values writes
 * nothing.
 */
#include "articles/ui/FrmDepositosArticulos.h"

#include "core/messages/AppMessage.h"
#include "core/messages/Mensajes.h"
#include "core/text/Formatos.h"

#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace trv {

TFrmDepositosArticulos::TFrmDepositosArticulos(QWidget* parent) : TFrmDlgBase(parent)
{
    setObjectName(QStringLiteral("FrmDepositosArticulos"));
    auto* f = new QFormLayout;
    cuerpo()->addLayout(f);
    EdtStockActual = new QLineEdit(this);
    EdtStockActual->setObjectName(QStringLiteral("EdtStockActual"));
    EdtStockActual->setReadOnly(true);
    EdtStockMinimo = new QDoubleSpinBox(this);
    EdtStockMinimo->setObjectName(QStringLiteral("EdtStockMinimo"));
    EdtStockMaximo = new QDoubleSpinBox(this);
    EdtStockMaximo->setObjectName(QStringLiteral("EdtStockMaximo"));
    for (QDoubleSpinBox* e : {EdtStockMinimo, EdtStockMaximo}) {
        // A QDoubleSpinBox starts with the range 0 to 99.99 and setValue clamps to it; without the
        // wider range, a stored 250 would be shown as 99.99 and then count as a change.
        e->setRange(-1e12, 1e12);
        e->setDecimals(2);
        e->setGroupSeparatorShown(true);
    }
    EdtUbicacion = new QLineEdit(this);
    EdtUbicacion->setObjectName(QStringLiteral("EdtUbicacion"));
    EdtUbicacion->setMaxLength(60);
    MemObservacion = new QPlainTextEdit(this);
    MemObservacion->setObjectName(QStringLiteral("MemObservacion"));
    f->addRow(QStringLiteral("Stock Actual"), EdtStockActual);
    f->addRow(QStringLiteral("Stock mínimo"), EdtStockMinimo);
    f->addRow(QStringLiteral("Stock máximo"), EdtStockMaximo);
    f->addRow(QStringLiteral("Ubicación"), EdtUbicacion);
    f->addRow(QStringLiteral("Observación"), MemObservacion);
}

bool TFrmDepositosArticulos::Preparar(qint32 IdDep, qint32 IdArt)
{
    if (!m_modelo.Abrir(IdDep, IdArt))
        return false;
    setWindowTitle(TituloDepositoArticulo(IdDep, IdArt));
    const TRDepositoArt& a = m_modelo.Fila.registro();
    // For display only: Aceptable never reads this field back.
    EdtStockActual->setText(TextoImporte(m_modelo.StockActual));
    EdtStockMinimo->setValue(a.StockMin);
    EdtStockMaximo->setValue(a.StockMax);
    EdtUbicacion->setText(a.Ubicacion.str());
    MemObservacion->setPlainText(a.Observacion);
    return true;
}

bool TFrmDepositosArticulos::Aceptable()
{
    // ok turns true only at the end of the block, so a failed post or a failure inside RunGuarded
    // keeps the dialog open with what was typed.
    bool ok = false;
    RunGuarded([&] {
        const TRDepositoArt& a = m_modelo.Fila.registro();
        const bool cambio = a.StockMin != EdtStockMinimo->value() || a.StockMax != EdtStockMaximo->value() ||
                            a.Ubicacion.str() != EdtUbicacion->text() || a.Observacion != MemObservacion->toPlainText();
        if (cambio) {
            FilaEditable<TRDepositoArt>& f = m_modelo.Fila;
            TRDepositoArt& r = f.cambiar();
            r.StockMin = EdtStockMinimo->value();
            r.StockMax = EdtStockMaximo->value();
            r.Ubicacion = EdtUbicacion->text();
            r.Observacion = MemObservacion->toPlainText();
            if (!f.post())
                return;
        }
        ok = true;
    });
    return ok;
}

int PrendeFrmDepositosArticulos(qint32 IdDep, qint32 IdArt)
{
    if (IdDep == 0 || IdArt == 0)
        return 0;
    // Stays 0 when Preparar refuses or the block fails before exec returns.
    int r = 0;
    RunGuarded([&] {
        TFrmDepositosArticulos f;
        if (!f.Preparar(IdDep, IdArt))
            return;
        r = f.exec();
    });
    return r;
}

} // namespace trv
