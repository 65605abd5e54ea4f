/*
 * Asks for one perception or one non-taxed concept and writes it into an other-tax record. A
 * single dialog class serves both, the constructor's flag hiding the base and leaving the
 * provinces out for concepts. PreparaFrm fills the lists and keeps the base; from then on a chosen
 * kind or province rewrites the concept text, and leaving the rate recomputes the amount. Escribir
 * reads the fields back, and Prende runs it only after an OK.
 */
#include "invoicing/ui/DlgPercepciones.h"

#include "core/messages/AppMessage.h"
#include "core/text/Decimal.h"
#include "core/text/Formatos.h"
#include "core/ui/PrendeModal.h"

#include <QComboBox>
#include <QDoubleValidator>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>

namespace trv {

namespace {

// Reads a rate or amount as typed: a percent sign is dropped and a decimal comma becomes a point,
// so "21,5 %" passes through "21.5 " and gives 21.5. The second trim is for the blank left before
// the percent sign. Empty or unreadable text gives 0.
double Numero(const QString& s)
{
    QString t = s.trimmed();
    t.remove(QLatin1Char('%'));
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    return t.trimmed().toDouble();
}

QString Monto(double v) { return FormatFloat(QStringLiteral("0.00"), v); }

} // namespace

TDlgPercepciones::TDlgPercepciones(bool Concepto, QWidget* parent) : TFrmDlgBase(parent), m_concepto(Concepto)
{
    setObjectName(Concepto ? QStringLiteral("DlgConceptosNoGravados") : QStringLiteral("DlgPercepciones"));
    setWindowTitle(Concepto ? kCaptionDlgConceptosNoGravados : kCaptionDlgPercepciones);
    CbxTributo = new QComboBox(this);
    CbxTributo->setObjectName(QStringLiteral("CbxTributo"));
    EdtPorc = new QLineEdit(this);
    EdtPorc->setObjectName(QStringLiteral("EdtPorc"));
    // No rate above 100.
    auto* v = new QDoubleValidator(0, kPorcMaximoTributo, 2, EdtPorc);
    v->setNotation(QDoubleValidator::StandardNotation);
    // The C locale makes the point the decimal sign whatever the regional settings of the system,
    // which is also what Monto's text and Numero work with.
    v->setLocale(QLocale::c());
    EdtPorc->setValidator(v);
    EdtPorc->setPlaceholderText(QStringLiteral("0,00"));
    EdtConcepto = new QLineEdit(this);
    EdtConcepto->setObjectName(QStringLiteral("EdtConcepto"));
    EdtConcepto->setMaxLength(50);
    EdtBaseImp = new QLineEdit(this);
    EdtBaseImp->setObjectName(QStringLiteral("EdtBaseImp"));
    EdtBaseImp->setReadOnly(true);
    EdtImporte = new QLineEdit(this);
    EdtImporte->setObjectName(QStringLiteral("EdtImporte"));
    auto* vi = new QDoubleValidator(-999999999, 999999999, 2, EdtImporte);
    vi->setNotation(QDoubleValidator::StandardNotation);
    vi->setLocale(QLocale::c());
    EdtImporte->setValidator(vi);
    CbxProvincia = new QComboBox(this);
    CbxProvincia->setObjectName(QStringLiteral("CbxProvincia"));

    auto* form = new QFormLayout();
    form->addRow(QStringLiteral("Tributo :"), CbxTributo);
    form->addRow(QStringLiteral("Porc. % :"), EdtPorc);
    form->addRow(QStringLiteral("Concepto :"), EdtConcepto);
    LblBaseImp = new QLabel(QStringLiteral("Base Imponible :"), this);
    form->addRow(LblBaseImp, EdtBaseImp);
    form->addRow(QStringLiteral("Importe :"), EdtImporte);
    LblProvincia = new QLabel(QStringLiteral("Provincia :"), this);
    form->addRow(LblProvincia, CbxProvincia);
    cuerpo()->addLayout(form);
    LblProvincia->setVisible(false);
    CbxProvincia->setVisible(false);
    LblBaseImp->setVisible(!Concepto);
    EdtBaseImp->setVisible(!Concepto);

    // The activated signal comes only from the user's choice, so filling the combos and setting
    // their index in PreparaFrm does not run these handlers.
    connect(CbxTributo, &QComboBox::activated, this, [this] { CambioTributo(); });
    connect(CbxProvincia, &QComboBox::activated, this, [this] { CambioProvincia(); });
    connect(EdtPorc, &QLineEdit::editingFinished, this, [this] { SalirPorc(); });
}

// To be called once for each dialog: the entries are appended to the combos without clearing them
// first.
void TDlgPercepciones::PreparaFrm(const QString& Titulo, double BaseImp)
{
    PoneTitulo(Titulo, m_concepto ? kCaptionDlgConceptosNoGravados : kCaptionDlgPercepciones);
    // The combo is filled in the order of m_tipos, and TipoElegido relies on that by using the
    // combo index as the list index.
    m_tipos = TiposTributosDlg(!m_concepto);
    for (const TTipoTributoDlg& t : m_tipos)
        CbxTributo->addItem(t.Descripcion, int(t.IdTipoTributo));
    // Qt selects the first entry added to an empty combo; going back to -1 makes the user choose
    // one.
    CbxTributo->setCurrentIndex(-1);
    if (!m_concepto) {
        m_provincias = ProvinciasDlg();
        for (const TProvinciaDlg& p : m_provincias)
            CbxProvincia->addItem(p.Provincia, int(p.IdProvincia));
        CbxProvincia->setCurrentIndex(-1);
    }
    // The amount is worked out from this number, not from the text shown in the read-only field.
    m_base = BaseImp;
    EdtBaseImp->setText(TextoImporte(BaseImp));
    CbxTributo->setFocus();
}

const TTipoTributoDlg* TDlgPercepciones::TipoElegido() const
{
    const int i = CbxTributo->currentIndex();
    if (i >= 0 && i < m_tipos.size())
        return &m_tipos[i];
    if (!m_concepto && !m_tipos.isEmpty())
        return &m_tipos.first();
    return nullptr;
}

void TDlgPercepciones::CambioTributo()
{
    const TTipoTributoDlg* t = TipoElegido();
    if (!t)
        return;
    if (m_concepto) {
        EdtConcepto->setText(t->Descripcion);
        return;
    }
    // For a kind charged by province the concept text is left as it is here, and CambioProvincia
    // writes it once the province is known.
    const bool porProvincia = t->IdTipoTributo == kTributoPorProvincia;
    LblProvincia->setVisible(porProvincia);
    CbxProvincia->setVisible(porProvincia);
    if (!porProvincia)
        EdtConcepto->setText(ConceptoPercepcion(*t, QString()));
}

void TDlgPercepciones::CambioProvincia()
{
    const TTipoTributoDlg* t = TipoElegido();
    if (!t)
        return;
    EdtConcepto->setText(ConceptoPercepcion(*t, CbxProvincia->currentText()));
}

// Replaces whatever amount was there, so an amount typed by hand must come after the rate.
void TDlgPercepciones::SalirPorc() { EdtImporte->setText(Monto(ImporteDeTributo(m_base, Numero(EdtPorc->text())))); }

// Runs once the dialog has been accepted and may be hidden already. That is why the province's
// visibility is asked relative to the dialog with isVisibleTo: isVisible would be false for every
// field of a hidden dialog.
void TDlgPercepciones::Escribir(TROtrosTributos& OT) const
{
    const TTipoTributoDlg* t = TipoElegido();
    OT.IdTipoAnticipoTributo = 1;
    // Only a concept dialog with nothing chosen, or an empty list of kinds, has no kind here, and
    // then the tax id is 0.
    OT.IdTributo = t ? t->IdTipoTributo : 0;
    OT.IdGrupoAFIP = (t && !m_concepto) ? t->IdGrupoAFIP : 0;
    OT.IdAgentePercRet = 0;
    // A province counts only for a kind charged by province.
    OT.IdProv = (!m_concepto && CbxProvincia->isVisibleTo(this) && CbxProvincia->currentIndex() >= 0)
                    ? quint8(CbxProvincia->currentData().toInt())
                    : 0;
    OT.Concepto = EdtConcepto->text().left(50);
    OT.Porc = Numero(EdtPorc->text());
    OT.BaseImp = m_base;
    // The amount is taken from its field and not computed again, so a correction made by the user
    // after the rate stands.
    OT.Importe = Numero(EdtImporte->text());
}

namespace {

quint8 Prende(bool Concepto, const QString& Titulo, TROtrosTributos& OT)
{
    return quint8(PrendeModal<TDlgPercepciones>(
        nullptr,
        [&](TDlgPercepciones& f) {
            // Turns true only after PreparaFrm has returned, so a load that fails midway reports
            // false.
            bool ok = false;
            RunGuarded([&] {
                f.PreparaFrm(Titulo, OT.BaseImp);
                ok = true;
            });
            return ok;
        },
        [&](TDlgPercepciones& f, int r) {
            if (r == mrOk)
                f.Escribir(OT);
            return r == mrOk ? 1 : 2;
        },
        Concepto));
}

} // namespace

quint8 PrendeDlgPercepciones(const QString& Titulo, TROtrosTributos& OT) { return Prende(false, Titulo, OT); }

quint8 PrendeDlgConceptosNoGravados(const QString& Titulo, TROtrosTributos& OT) { return Prende(true, Titulo, OT); }

} // namespace trv
