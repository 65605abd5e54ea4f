/*
 * Asks for a voucher number on one of the active company's points of sale. PreparaFrm loads the
 * list and proposes a number; after that, a change in the combo goes to CambioPtoVta, which
 * replaces the number with the one for the new point of sale, provided a voucher type was given.
 * m_cargando holds that reaction back during the load. On acceptance the item chosen and the
 * number without leading zeros go to the caller's variables, which a cancel leaves untouched.
 */
#include "vouchers/ui/FrmDlgNroCompLegalPtsVtas.h"

#include "core/messages/AppMessage.h"
#include "core/messages/Mensajes.h"
#include "core/ui/PrendeModal.h"
#include "vouchers/IniSwitches.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

namespace trv {

TFrmDlgNroCompLegalPtsVtas::TFrmDlgNroCompLegalPtsVtas(QWidget* parent) : TFrmDlgBase(parent)
{
    setObjectName(QStringLiteral("FrmDlgNroCompLegalPtsVtas"));
    setWindowTitle(QStringLiteral("Número Comprobante"));
    CmbxPtoVta = new QComboBox(this);
    CmbxPtoVta->setObjectName(QStringLiteral("CmbxPtoVta"));
    EdtNroComp = new QLineEdit(this);
    EdtNroComp->setObjectName(QStringLiteral("EdtNroComp"));
    EdtNroComp->setMaxLength(20);
    EdtNroComp->setAlignment(Qt::AlignRight);
    // Digits and capital letters only.
    EdtNroComp->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9A-Z]{0,20}")), EdtNroComp));
    auto* form = new QFormLayout();
    form->addRow(QStringLiteral("Punto de Venta"), CmbxPtoVta);
    form->addRow(QStringLiteral("Número"), EdtNroComp);
    cuerpo()->addLayout(form);
    connect(CmbxPtoVta, &QComboBox::currentIndexChanged, this, [this](int i) { CambioPtoVta(i); });
}

void TFrmDlgNroCompLegalPtsVtas::PreparaFrm(const QString& Titulo, bool EditaPtoVta, quint8 TipoComprobante,
                                            qint32 IdPtoVta, const QString& NroComp)
{
    PoneTitulo(Titulo, QStringLiteral("Número Comprobante"));
    m_tipo = TipoComprobante;
    // Filling the combo emits currentIndexChanged, and without this flag CambioPtoVta would ask
    // for a number in the middle of the load.
    m_cargando = true;
    CmbxPtoVta->clear();
    EdtNroComp->setText(NroComp);
    RunGuarded([&] {
        m_ptos = GetPuntosDeVentaEmpresaActiva();
        const qint32 inicial = PtoVtaInicialNroComp(IdPtoVta);
        // Added in the order of m_ptos, since PtoVtaElegido uses the combo index to read that
        // list.
        for (const TPuntoDeVentaItem& p : m_ptos)
            CmbxPtoVta->addItem(p.NroPtoVta, p.IdPtoVta);
        // When the starting id is not listed, the first item, which Qt selected on insertion,
        // stays chosen.
        const int i = CmbxPtoVta->findData(inicial);
        if (i >= 0)
            CmbxPtoVta->setCurrentIndex(i);
        if (m_tipo != 0 && CmbxPtoVta->currentIndex() >= 0)
            EdtNroComp->setText(ProxNroCompPtoVta(m_tipo, PtoVtaElegido(), false));
    });
    // Outside the guarded block, so the flag also drops after a failed load; otherwise the combo
    // would stop proposing numbers.
    m_cargando = false;
    CmbxPtoVta->setEnabled(EditaPtoVta);
    EdtNroComp->setFocus();
}

void TFrmDlgNroCompLegalPtsVtas::CambioPtoVta(int indice)
{
    if (m_cargando || indice < 0 || m_tipo == 0)
        return;
    RunGuarded([&] { EdtNroComp->setText(ProxNroCompPtoVta(m_tipo, PtoVtaElegido(), EsBrisel())); });
}

TPuntoDeVentaItem TFrmDlgNroCompLegalPtsVtas::PtoVtaElegido() const
{
    const int i = CmbxPtoVta->currentIndex();
    return i >= 0 && i < m_ptos.size() ? m_ptos[i] : TPuntoDeVentaItem{};
}

// setText is not held to the validator, so a number given by the caller may bring blanks; they go
// before the zeros are cut.
QString TFrmDlgNroCompLegalPtsVtas::NroElegido() const { return NroCompSinCerosIzq(EdtNroComp->text().trimmed()); }

bool TFrmDlgNroCompLegalPtsVtas::Aceptable()
{
    if (EdtNroComp->text().trimmed().isEmpty()) {
        MsjInfo(QStringLiteral("Debe completar Número de comprobante."));
        EdtNroComp->setFocus();
        return false;
    }
    return true;
}

bool PrendeFrmDlgNroCompLegalPtsVtas(const QString& Titulo, bool EditaPtoVta, quint8 TipoComprobante, qint32& IdPtoVta,
                                     QString& NroPtoVta, QString& NroComp)
{
    return PrendeModal<TFrmDlgNroCompLegalPtsVtas>(
        nullptr,
        [&](TFrmDlgNroCompLegalPtsVtas& f) { f.PreparaFrm(Titulo, EditaPtoVta, TipoComprobante, IdPtoVta, NroComp); },
        [&](TFrmDlgNroCompLegalPtsVtas& f, int r) {
            if (r != mrOk)
                return false;
            const TPuntoDeVentaItem p = f.PtoVtaElegido();
            IdPtoVta = p.IdPtoVta;
            NroPtoVta = p.NroPtoVta;
            NroComp = f.NroElegido();
            return true;
        });
}

} // namespace trv
