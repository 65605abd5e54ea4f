/*
 * Edits the taxable base and the VAT of each rate and shows their totals. The amounts live in m_t;
 * the edits are views of it, read through LeerImporte when the user leaves them and redrawn by
 * Mostrar. PreparaFrm loads the caller's record and EscribirSiModifico writes it back, but only if
 * something was typed. A rate's id is also its index in the arrays of widgets, from 1 to kSlots.
 */
#include "treasury/ui/FrmTasasIVATotales.h"

#include "core/data/ConsultasImpositivas.h"
#include "core/messages/AppMessage.h"
#include "core/text/Decimal.h"
#include "core/ui/PrendeModal.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace trv {

namespace {

const QString kFormato = QStringLiteral("#,##0.00");

// A number typed with the workstation's separators; 0 for anything else.
double LeerImporte(const QString& texto)
{
    // The order matters. With '.' for thousands and ',' for decimals, "1.234,50" becomes "1234,50"
    // and then "1234.50". Replacing the comma first would let the removal take the decimal point
    // too, giving 123450.
    QString s = texto.trimmed();
    s.remove(ThousandSeparator());
    s.replace(DecimalSeparator(), QLatin1Char('.'));
    DecimalNumber d;
    return DecimalNumber::Parse(s, d) ? d.toDouble() : 0.0;
}

} // namespace

TFrmTasasIVATotales::TFrmTasasIVATotales(QList<TRTasaIVA> tasas, std::function<double(quint8)> porcTasa,
                                         QWidget* parent)
    : TFrmDlgBase(parent), m_t(std::move(tasas), std::move(porcTasa))
{
    setObjectName(QStringLiteral("FrmTasasIVATotales"));
    setWindowTitle(QStringLiteral("Totales de IVA"));
    auto* grid = new QGridLayout();
    for (int k = 1; k <= TTasasIVATotales::kSlots; ++k) {
        LblTasa[k] = new QLabel(QStringLiteral("Tasa IVA %1").arg(k), this);
        LblTasa[k]->setObjectName(QStringLiteral("LblTasa%1").arg(k));
        // Stays greyed until PreparaFrm finds an active rate for the slot; the two edits beside it
        // are not disabled with it.
        LblTasa[k]->setEnabled(false);
        JvValBaseImp[k] = new QLineEdit(this);
        JvValBaseImp[k]->setObjectName(QStringLiteral("JvValBaseImp%1").arg(k));
        JvValTtl[k] = new QLineEdit(this);
        JvValTtl[k]->setObjectName(QStringLiteral("JvValTtl%1").arg(k));
        for (QLineEdit* e : {JvValBaseImp[k], JvValTtl[k]}) {
            e->setProperty("tag", k);
            e->setAlignment(Qt::AlignRight);
            // textEdited comes from the user's changes and not from setText, so redrawing the
            // amounts does not count as a modification.
            connect(e, &QLineEdit::textEdited, this, [this] {
                if (m_cargado)
                    Modifico = true;
            });
        }
        // editingFinished comes with Enter as well as on losing the focus, even with nothing
        // typed, so both handlers check isModified before reading the text.
        connect(JvValBaseImp[k], &QLineEdit::editingFinished, this, [this, k] { SalirBase(k); });
        connect(JvValTtl[k], &QLineEdit::editingFinished, this, [this, k] { SalirIVA(k); });
        grid->addWidget(LblTasa[k], k - 1, 0);
        grid->addWidget(JvValBaseImp[k], k - 1, 1);
        grid->addWidget(JvValTtl[k], k - 1, 2);
    }
    JvCalcEdtTtlBaseImp = new QLineEdit(this);
    JvCalcEdtTtlBaseImp->setObjectName(QStringLiteral("JvCalcEdtTtlBaseImp"));
    JvCalcEdtTtlIVA = new QLineEdit(this);
    JvCalcEdtTtlIVA->setObjectName(QStringLiteral("JvCalcEdtTtlIVA"));
    auto* lblBases = new QLabel(QStringLiteral("Bases Imponibles"), this);
    auto* lblTotales = new QLabel(QStringLiteral("Totales"), this);
    for (QLineEdit* e : {JvCalcEdtTtlBaseImp, JvCalcEdtTtlIVA}) {
        e->setEnabled(false);
        e->setAlignment(Qt::AlignRight);
    }
    // The slots take rows 0 to kSlots - 1, so the headings fall on row kSlots and the totals on
    // the next.
    const int fila = TTasasIVATotales::kSlots;
    grid->addWidget(lblBases, fila, 1);
    grid->addWidget(lblTotales, fila, 2);
    grid->addWidget(JvCalcEdtTtlBaseImp, fila + 1, 1);
    grid->addWidget(JvCalcEdtTtlIVA, fila + 1, 2);
    cuerpo()->addLayout(grid);
}

void TFrmTasasIVATotales::Mostrar(QLineEdit* e, double v) { e->setText(FormatFloat(kFormato, v)); }

void TFrmTasasIVATotales::PreparaFrm(const TARCompIVA& ACIVA)
{
    m_cargado = false;
    for (const TRTasaIVA& t : m_t.Tasas()) {
        // An id outside the slots would index past the arrays of labels, so such a rate is not
        // shown.
        if (!TTasasIVATotales::EsSlot(t.IdTasaIVA))
            continue;
        LblTasa[t.IdTasaIVA]->setText(t.Descripcion);
        LblTasa[t.IdTasaIVA]->setEnabled(t.Activo);
    }
    m_t.Cargar(ACIVA);
    for (int k = 1; k <= TTasasIVATotales::kSlots; ++k) {
        Mostrar(JvValBaseImp[k], m_t.Base(k));
        Mostrar(JvValTtl[k], m_t.IVA(k));
    }
    Modifico = false;
    m_cargado = true;
    CalcularTotales();
}

void TFrmTasasIVATotales::SalirBase(int k)
{
    // The text shows two decimals only. Reading it back untouched would replace the amount in m_t
    // with its rounded form.
    if (JvValBaseImp[k]->isModified()) {
        m_t.SetBase(k, LeerImporte(JvValBaseImp[k]->text()));
        JvValBaseImp[k]->setModified(false);
    }
    // Called whether or not the base was typed. The VAT is redrawn along with the base because
    // this step may change it.
    m_t.SalirBase(k);
    Mostrar(JvValBaseImp[k], m_t.Base(k));
    Mostrar(JvValTtl[k], m_t.IVA(k));
    CalcularTotales();
}

void TFrmTasasIVATotales::SalirIVA(int k)
{
    // Leaving the VAT untouched changes nothing. A typed VAT replaces the slot's amount and the
    // base is not redrawn, so the two may differ from the rate's exact proportion.
    if (!JvValTtl[k]->isModified())
        return;
    m_t.SetIVA(k, LeerImporte(JvValTtl[k]->text()));
    JvValTtl[k]->setModified(false);
    Mostrar(JvValTtl[k], m_t.IVA(k));
    CalcularTotales();
}

void TFrmTasasIVATotales::CalcularTotales()
{
    Mostrar(JvCalcEdtTtlBaseImp, m_t.TotalBases());
    Mostrar(JvCalcEdtTtlIVA, m_t.TotalIVA());
}

void TFrmTasasIVATotales::EscribirSiModifico(TARCompIVA& ACIVA) const
{
    // Once set by typing, the flag stays set even if the old amount is typed again. Accepting
    // without typing leaves the record exactly as it came.
    if (Modifico)
        m_t.Escribir(ACIVA);
}

quint8 PrendeFrmTasasIVATotales(TARCompIVA& ACIVA)
{
    // Named so that it lasts until the function returns and covers the whole modal run.
    const EnterModeScope enterOn(true);
    // The rates and the percentage function at the end of the call are the dialog's constructor
    // arguments, so m_t is ready before PreparaFrm loads the record into it.
    return PrendeModal<TFrmTasasIVATotales>(
        nullptr, [&](TFrmTasasIVATotales& f) { f.PreparaFrm(ACIVA); },
        [&](TFrmTasasIVATotales& f, int r) {
            if (r == mrOk)
                f.EscribirSiModifico(ACIVA);
            return quint8(r);
        },
        LeerTasasIVAEntidad(), [](quint8 id) { return GetPorcTasaIva(id); });
}

} // namespace trv
