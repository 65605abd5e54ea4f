/*
 * Runs two modal dialogs that take a point of sale and a voucher number. Each Prende function
 * gives PrendeModal one lambda that fills the form through PreparaFrm and another that turns the
 * modal result into its return value, so the caller's variables are written only after mrOk. The
 * first dialog takes both parts as text; the second offers an editable list and matches what was
 * typed against the points of sale it loaded. Aceptable holds each dialog's check for empty
 * fields.
 */
#include "vouchers/ui/FrmDlgNroCompLegal.h"

#include "core/messages/AppMessage.h"
#include "core/messages/Mensajes.h"
#include "core/ui/PrendeModal.h"
#include "vouchers/ui/ConEnterMueveFoco.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

namespace trv {

namespace {

// The edit is the validator's parent, so Qt deletes both together. The validator matches the whole
// text, so the patterns need no anchors and their {0,n} bound also limits the length.
void Valida(QLineEdit* e, const QString& patron)
{
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(patron), e));
}

} // namespace

TFrmDlgNroCompLegal::TFrmDlgNroCompLegal(QWidget* parent) : TFrmDlgBase(parent)
{
    setObjectName(QStringLiteral("FrmDlgNroCompLegal"));
    setWindowTitle(QStringLiteral("Número Comprobante"));
    EdtNroSuc = new QLineEdit(this);
    EdtNroSuc->setObjectName(QStringLiteral("EdtNroSuc"));
    EdtNroComp = new QLineEdit(this);
    EdtNroComp->setObjectName(QStringLiteral("EdtNroComp"));
    // Blank, "-", ".", digits, letters and "_" only.
    Valida(EdtNroSuc, QStringLiteral("[ \\-.0-9A-Z_a-z]{0,4}"));
    Valida(EdtNroComp, QStringLiteral("[ \\-.0-9A-Z_a-z]{0,20}"));
    auto* form = new QFormLayout();
    form->addRow(QStringLiteral("Punto de Venta"), EdtNroSuc);
    form->addRow(QStringLiteral("Número"), EdtNroComp);
    cuerpo()->addLayout(form);
    // Qt emits editingFinished on Enter or when the focus leaves, and setText does not emit it
    // again, so completing the text here cannot loop.
    connect(EdtNroSuc, &QLineEdit::editingFinished, this,
            [this] { EdtNroSuc->setText(CompletarNroSuc(EdtNroSuc->text())); });
}

void TFrmDlgNroCompLegal::PreparaFrm(const QString& Titulo, bool EditaSucursal, const QString& NroSuc,
                                     const QString& NroComp)
{
    PoneTitulo(Titulo, QStringLiteral("Número Comprobante"));
    // Set before the validator may refuse it: what the caller gives is shown.
    EdtNroSuc->setText(CompletarNroSuc(NroSuc));
    EdtNroSuc->setEnabled(EditaSucursal);
    EdtNroComp->setText(NroComp);
    // A disabled edit cannot take the focus, so with a fixed point of sale the cursor starts on
    // the number.
    if (EditaSucursal)
        EdtNroSuc->setFocus();
    else
        EdtNroComp->setFocus();
}

bool TFrmDlgNroCompLegal::Aceptable()
{
    if (EdtNroComp->text().isEmpty()) {
        MsjInfo(QStringLiteral("Debe completar Número de comprobante."));
        EdtNroComp->setFocus();
        return false;
    }
    return true;
}

bool PrendeFrmDlgNroCompLegal(const QString& Titulo, bool EditaSucursal, QString& NroSuc, QString& NroComp)
{
    // Named so that it lasts until PrendeModal returns; a temporary would be gone before the
    // window opens.
    const ConEnterMueveFoco conEnter;
    return PrendeModal<TFrmDlgNroCompLegal>(
        nullptr, [&](TFrmDlgNroCompLegal& f) { f.PreparaFrm(Titulo, EditaSucursal, NroSuc, NroComp); },
        [&](TFrmDlgNroCompLegal& f, int r) {
            if (r != mrOk)
                return false;
            NroSuc = f.EdtNroSuc->text();
            NroComp = f.EdtNroComp->text();
            return true;
        });
}

TFrmComprobantesSucursalYNumero::TFrmComprobantesSucursalYNumero(QWidget* parent) : TFrmDlgBase(parent)
{
    setObjectName(QStringLiteral("FrmComprobantesSucursalYNumero"));
    setWindowTitle(QStringLiteral("Comprobante"));
    CmbPtoVta = new QComboBox(this);
    CmbPtoVta->setObjectName(QStringLiteral("CmbPtoVta"));
    // Must come before Valida: lineEdit() is null until the combo is editable.
    CmbPtoVta->setEditable(true);
    CmbPtoVta->setInsertPolicy(QComboBox::NoInsert);
    Valida(CmbPtoVta->lineEdit(), QStringLiteral("[0-9]{0,4}"));
    EdtNroComp = new QLineEdit(this);
    EdtNroComp->setObjectName(QStringLiteral("EdtNroComp"));
    EdtNroComp->setAlignment(Qt::AlignRight);
    Valida(EdtNroComp, QStringLiteral("[0-9]{0,20}"));
    auto* form = new QFormLayout();
    form->addRow(QStringLiteral("Punto de Venta"), CmbPtoVta);
    form->addRow(QStringLiteral("Número"), EdtNroComp);
    cuerpo()->addLayout(form);
}

void TFrmComprobantesSucursalYNumero::PreparaFrm(bool MuestraPtosVtaPpios, quint16 IdPtoVta,
                                                 const QString& NroComprobante)
{
    CmbPtoVta->clear();
    if (MuestraPtosVtaPpios) {
        RunGuarded([&] { m_ptos = GetPuntosDeVentaEmpresaActiva(); });
        for (const TPuntoDeVentaItem& p : m_ptos)
            CmbPtoVta->addItem(p.NroPtoVta, p.IdPtoVta);
        // Qt selects the first item added to an empty combo. Index -1, for id 0 or one not listed,
        // and the cleared text keep that item from looking like a choice.
        const int i = IdPtoVta != 0 ? CmbPtoVta->findData(int(IdPtoVta)) : -1;
        CmbPtoVta->setCurrentIndex(i);
        if (i < 0)
            CmbPtoVta->setEditText(QString());
    }
    EdtNroComp->setText(NroComprobante);
    CmbPtoVta->setFocus();
}

// Goes by the text because typing over an entry need not move the combo's index. The match is
// exact: with "0003" listed, "3" gives 0.
quint16 TFrmComprobantesSucursalYNumero::IdPtoVtaElegido() const
{
    const QString texto = CmbPtoVta->currentText();
    for (const TPuntoDeVentaItem& p : m_ptos)
        if (p.NroPtoVta == texto)
            return quint16(p.IdPtoVta);
    return 0;
}

bool TFrmComprobantesSucursalYNumero::Aceptable()
{
    if (CmbPtoVta->currentText().isEmpty()) {
        MsjError(QStringLiteral("Debe completar punto de venta."));
        CmbPtoVta->setFocus();
        return false;
    }
    if (EdtNroComp->text().isEmpty()) {
        MsjError(QStringLiteral("Debe completar número."));
        EdtNroComp->setFocus();
        return false;
    }
    return true;
}

quint8 PrendeFrmComprobantesSucursalYNumero(bool MuestraPtosVtaPpios, quint16& IdPtoVta, QString& NroPtoVta,
                                            QString& NroComprobante)
{
    const ConEnterMueveFoco conEnter;
    return PrendeModal<TFrmComprobantesSucursalYNumero>(
        nullptr,
        [&](TFrmComprobantesSucursalYNumero& f) { f.PreparaFrm(MuestraPtosVtaPpios, IdPtoVta, NroComprobante); },
        [&](TFrmComprobantesSucursalYNumero& f, int r) {
            if (r != mrOk)
                return quint8(2);
            // With no list loaded IdPtoVtaElegido would give 0 and overwrite the caller's id.
            if (MuestraPtosVtaPpios)
                IdPtoVta = f.IdPtoVtaElegido();
            NroPtoVta = f.CmbPtoVta->currentText();
            NroComprobante = f.EdtNroComp->text();
            return quint8(1);
        });
}

} // namespace trv
