/*
 * Builds the export data form and moves its values both ways between the widgets and two records,
 * the export row and the voucher header. PrendeFrmFactDlgExportacion reads the stored row first,
 * Cargar puts it and the header on screen, and after acceptance Leer takes the widgets back into
 * the records before they are saved. The combos carry an id or a code as item data, and that data,
 * not the visible text, is what Cargar looks up and Leer returns.
 */
#include "invoicing/ui/FrmFactDlgExportacion.h"

#include "core/data/Divisas.h"
#include "core/messages/AppMessage.h"
#include "core/ui/PrendeModal.h"
#include "vouchers/ui/ConEnterMueveFoco.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace trv {

namespace {

// With `porCodigo` the item data is the text code, otherwise the numeric id. Cargar must look up
// the same kind of value: only CmbIncoTerms goes by code.
QComboBox* Combo(const char* nombre, QWidget* parent, const std::vector<TItemLista>& items, bool porCodigo)
{
    auto* c = new QComboBox(parent);
    c->setObjectName(QLatin1String(nombre));
    for (const TItemLista& i : items)
        c->addItem(i.Nombre, porCodigo ? QVariant(i.Codigo) : QVariant(i.Id));
    return c;
}

// A memo that keeps at most its width: what goes over is cut as it is typed
// or pasted.
QPlainTextEdit* Memo(const char* nombre, QWidget* parent)
{
    auto* m = new QPlainTextEdit(parent);
    m->setObjectName(QLatin1String(nombre));
    // setPlainText fires textChanged again, but the nested call finds the text already at the
    // limit and returns, so the cut happens once. It also sends the cursor to the start, hence the
    // move to the end. Texts set by Cargar pass through here too.
    QObject::connect(m, &QPlainTextEdit::textChanged, m, [m] {
        const QString t = m->toPlainText();
        if (t.size() <= kLargoMemoExportacion)
            return;
        m->setPlainText(t.left(kLargoMemoExportacion));
        m->moveCursor(QTextCursor::End);
    });
    return m;
}

// A value that is not in the list gives index -1, which leaves the combo with nothing chosen.
void Elegir(QComboBox* c, const QVariant& v) { c->setCurrentIndex(c->findData(v)); }

} // namespace

TFrmFactDlgExportacion::TFrmFactDlgExportacion(QWidget* parent) : TFrmDlgBase(parent)
{
    setObjectName(QStringLiteral("FrmFactDlgExportacion"));
    setWindowTitle(QStringLiteral("Datos Adicionales de Exportación"));
    auto* form = new QFormLayout;
    CmbDestino = Combo("CmbDestino", this, PaisesExportacion(), false);
    CmbConcepto = Combo("CmbConcepto", this, ConceptosIncluidos(), false);
    CmbIncoTerms = Combo("CmbIncoTerms", this, IncotermsExportacion(), true);
    EdtDetalleIncoTerms = new QLineEdit(this);
    EdtDetalleIncoTerms->setObjectName(QStringLiteral("EdtDetalleIncoTerms"));
    EdtDetalleIncoTerms->setMaxLength(20);
    CmbIdioma = Combo("CmbIdioma", this, IdiomasExportacion(), false);
    MemoComerciales = Memo("MemoComerciales", this);
    MemoGenerales = Memo("MemoGenerales", this);
    ChkApe = new QCheckBox(QStringLiteral("Permiso de Embarque se generá antes que la Factura"), this);
    ChkApe->setObjectName(QStringLiteral("ChkApe"));
    ChkApe->setToolTip(
        QStringLiteral("Indica si la obtención del Permiso de Embarque se genera antes que el comprobante."));
    EdtMoneda = new QLineEdit(this);
    EdtMoneda->setObjectName(QStringLiteral("EdtMoneda"));
    EdtMoneda->setReadOnly(true);
    EdtTipoCambio = new QDoubleSpinBox(this);
    EdtTipoCambio->setObjectName(QStringLiteral("EdtTipoCambio"));
    // The box rounds to two decimals and holds the value within its range, so Leer returns the
    // rate in that form: 1234.567 loaded comes back as 1234.57.
    EdtTipoCambio->setDecimals(2);
    EdtTipoCambio->setRange(0, 1e9);
    auto* inco = new QHBoxLayout;
    inco->addWidget(CmbIncoTerms);
    inco->addWidget(EdtDetalleIncoTerms);
    form->addRow(QStringLiteral("País Destino del Comprobante :"), CmbDestino);
    form->addRow(QStringLiteral("Concepto :"), CmbConcepto);
    form->addRow(QStringLiteral("Términos internacionales de comercio / Detalle :"), inco);
    form->addRow(QStringLiteral("Idioma :"), CmbIdioma);
    form->addRow(QStringLiteral("Otros datos comerciales :"), MemoComerciales);
    form->addRow(QStringLiteral("Otros datos generales :"), MemoGenerales);
    form->addRow(ChkApe);
    form->addRow(QStringLiteral("Moneda :"), EdtMoneda);
    form->addRow(QStringLiteral("Tipo de Cambio :"), EdtTipoCambio);
    cuerpo()->addLayout(form);
}

void TFrmFactDlgExportacion::Cargar(const TRExportacionTmp& R, const TRCompTmp& cab, char divisa)
{
    Elegir(CmbDestino, qint64(R.IdDestinoCmp));
    Elegir(CmbConcepto, qint64(cab.IdConcepto));
    Elegir(CmbIncoTerms, R.IncoTerms);
    EdtDetalleIncoTerms->setText(R.DetalleIncoTerms);
    Elegir(CmbIdioma, qint64(R.IdIdioma));
    MemoComerciales->setPlainText(R.OtrosDatosComerciales);
    MemoGenerales->setPlainText(R.OtrosDatosGenerales);
    ChkApe->setChecked(R.Ape);
    // Shown only: Leer does not read the currency back.
    EdtMoneda->setText(GetDivisaNombre(divisa));
    EdtTipoCambio->setValue(cab.CotizacionDivisaComprobante);
}

void TFrmFactDlgExportacion::Leer(TRExportacionTmp& R, TRCompTmp& cab) const
{
    // A combo with nothing chosen has no data, so the numeric fields become 0 and IncoTerms an
    // empty text.
    R.IdDestinoCmp = quint16(CmbDestino->currentData().toLongLong());
    cab.IdConcepto = quint8(CmbConcepto->currentData().toLongLong());
    R.IncoTerms = CmbIncoTerms->currentData().toString();
    R.DetalleIncoTerms = EdtDetalleIncoTerms->text();
    R.IdIdioma = quint8(CmbIdioma->currentData().toLongLong());
    R.OtrosDatosComerciales = MemoComerciales->toPlainText();
    R.OtrosDatosGenerales = MemoGenerales->toPlainText();
    R.Ape = ChkApe->isChecked();
    cab.CotizacionDivisaComprobante = EdtTipoCambio->value();
}

bool PrendeFrmFactDlgExportacion(TEditorFacturador& ed, TComprobanteTmp& f)
{
    const ConEnterMueveFoco conEnter;
    TRExportacionTmp R;
    // When the stored row cannot be read the dialog is not opened, so blank data cannot be
    // accepted over it.
    if (!RunGuarded([&] { R = LeerExportacionTmp(ed.IdCompTmp()); }))
        return false;
    return PrendeModal<TFrmFactDlgExportacion>(
        nullptr,
        [&](TFrmFactDlgExportacion& d) {
            // The editor's invoicing currency wins when it is set; a zero char falls back to the
            // voucher's own currency.
            d.Cargar(R, f.Cab, ed.DivisaAlFact ? ed.DivisaAlFact : f.Cab.DivisaComprobante);
        },
        [&](TFrmFactDlgExportacion& d, int r) {
            if (r != 1)
                return false; // a cancel stores nothing
            // Leer works on a copy of the header, changing just the concept and the rate. The copy
            // goes into `f` before saving because GuardarExportacionTmp takes the whole voucher;
            // if saving fails, the earlier header is put back and the caller's voucher stays as it
            // was.
            TRCompTmp cab = f.Cab;
            d.Leer(R, cab);
            const TRCompTmp antes = f.Cab;
            f.Cab = cab;
            if (!RunGuarded([&] { GuardarExportacionTmp(R, f); })) {
                f.Cab = antes;
                return false;
            }
            return true;
        });
}

} // namespace trv
