/*
 * Asks for two sets of answers about a purchase voucher: its three dates, and which prices the
 * purchase updates. Both dialogs put their controls into the body that TFrmDlgBase supplies and
 * run through PrendeModal, whose closing callback copies the answers into the caller's references.
 * A cancelled date dialog leaves those references as they came, while a cancelled price dialog
 * leaves its three flags false.
 */
#include "invoicing/ui/FrmDlgCompras.h"

#include "core/ui/EditFecha.h"

#include "core/ui/PrendeModal.h"
#include "vouchers/ui/ConEnterMueveFoco.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFormLayout>

#include <cmath>

namespace trv {

namespace {

QDateEdit* EditFecha(QWidget* parent, const QString& nombre)
{
    auto* e = new TEditFecha(parent);
    e->setObjectName(nombre);
    e->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    e->setCalendarPopup(true);
    return e;
}

// The date shown with the time of day the value came with.
TDateTime ConHora(const QDateEdit* e, TDateTime original)
{
    // A TDateTime keeps the day in its whole part and the time in its fraction, and the field
    // gives back just the day. If 45000.75 came in and the date was moved ten days on, hora is
    // 0.75 and the result 45010.75.
    const double hora = original - std::floor(original);
    return ToTDateTime(e->date()) + (hora > 0 ? hora : 0);
}

} // namespace

TFrmArticulosCompras3Fechas::TFrmArticulosCompras3Fechas(QWidget* parent) : TFrmDlgBase(parent)
{
    setObjectName(QStringLiteral("FrmArticulosCompras3Fechas"));
    setWindowFlag(Qt::Tool, true);
    setWindowTitle(QStringLiteral("Condiciones de Comprobante"));
    DTPckFCompra = EditFecha(this, QStringLiteral("DTPckFCompra"));
    DTPckFLiva = EditFecha(this, QStringLiteral("DTPckFLiva"));
    DTPckFVence = EditFecha(this, QStringLiteral("DTPckFVence"));
    auto* form = new QFormLayout();
    form->addRow(QStringLiteral("Fecha Comprobante"), DTPckFCompra);
    form->addRow(QStringLiteral("Fecha Libro I.V.A."), DTPckFLiva);
    form->addRow(QStringLiteral("Fecha Vencimineto"), DTPckFVence);
    cuerpo()->addLayout(form);
    // Leaving the voucher date sets the other two to it, over any change.
    connect(DTPckFCompra, &QDateEdit::editingFinished, this, [this] {
        DTPckFLiva->setDate(DTPckFCompra->date());
        DTPckFVence->setDate(DTPckFCompra->date());
    });
}

// setDate does not raise editingFinished, so the dates come up as given even when they differ.
// Copying to the other two starts when the user leaves the voucher date, which has the focus
// first.
void TFrmArticulosCompras3Fechas::PreparaFrm(TDateTime FCompra, TDateTime FLiva, TDateTime FVence)
{
    DTPckFCompra->setDate(ToQDate(FCompra));
    DTPckFLiva->setDate(ToQDate(FLiva));
    DTPckFVence->setDate(ToQDate(FVence));
    DTPckFCompra->setFocus();
}

int PrendeFrmArticulosCompras3Fechas(TDateTime& FCompra, TDateTime& FLiva, TDateTime& FVence)
{
    const ConEnterMueveFoco conEnter;
    return PrendeModal<TFrmArticulosCompras3Fechas>(
        nullptr, [&](TFrmArticulosCompras3Fechas& f) { f.PreparaFrm(FCompra, FLiva, FVence); },
        [&](TFrmArticulosCompras3Fechas& f, int r) {
            if (r == mrOk) {
                // The references still hold their incoming values when ConHora reads them, so each
                // date gets its own time of day back.
                FCompra = ConHora(f.DTPckFCompra, FCompra);
                FLiva = ConHora(f.DTPckFLiva, FLiva);
                FVence = ConHora(f.DTPckFVence, FVence);
            }
            return r;
        });
}

TFrmFactDlgPreciosCompras::TFrmFactDlgPreciosCompras(QWidget* parent) : TFrmDlgBase(parent)
{
    setObjectName(QStringLiteral("FrmFactDlgPreciosCompras"));
    setWindowFlag(Qt::Tool, true);
    setWindowTitle(QStringLiteral("Actualizar Precios"));
    ChkBxPrecioCompra = new QCheckBox(QStringLiteral("Actualizar Precios de Compra"), this);
    ChkBxPrecioCompra->setObjectName(QStringLiteral("ChkBxPrecioCompra"));
    ChkBxPonderando = new QCheckBox(QStringLiteral("Actualizar ponderando precios de Compra"), this);
    ChkBxPonderando->setObjectName(QStringLiteral("ChkBxPonderando"));
    ChkBxPreciosVenta = new QCheckBox(QStringLiteral("Actualizar precios de ventas por su recargo"), this);
    ChkBxPreciosVenta->setObjectName(QStringLiteral("ChkBxPreciosVenta"));
    ChkBxPrecioCompra->setChecked(true);
    cuerpo()->addWidget(ChkBxPrecioCompra);
    cuerpo()->addWidget(ChkBxPonderando);
    cuerpo()->addWidget(ChkBxPreciosVenta);
    // The weighted cost and the sale prices start from the purchase price:
    // ticking either ticks it; clearing them changes nothing else.
    for (QCheckBox* c : {ChkBxPonderando, ChkBxPreciosVenta})
        connect(c, &QCheckBox::toggled, this, [this](bool marcado) {
            // Acts on ticking alone, so clearing either box leaves the purchase price ticked.
            if (marcado)
                ChkBxPrecioCompra->setChecked(true);
        });
}

int PrendeFrmFactDlgPreciosCompras(bool& UpDatePrecioCompra, bool& UpDatePrecioCompraPonderando,
                                   bool& UpDatePreciosVenta)
{
    // Cleared before the window opens because the callback writes them on OK alone. The values
    // passed in do not reach the boxes.
    UpDatePrecioCompra = false;
    UpDatePrecioCompraPonderando = false;
    UpDatePreciosVenta = false;
    return PrendeModal<TFrmFactDlgPreciosCompras>(nullptr, SinPreparar, [&](TFrmFactDlgPreciosCompras& f, int r) {
        if (r == mrOk) {
            UpDatePrecioCompra = f.ChkBxPrecioCompra->isChecked();
            UpDatePrecioCompraPonderando = f.ChkBxPonderando->isChecked();
            UpDatePreciosVenta = f.ChkBxPreciosVenta->isChecked();
        }
        return r;
    });
}

} // namespace trv
