/*
 * Collects the data of a new cheque drawn on one of the company's own banks and copies it into a
 * TRCheque when accepted. PreparaFrm must run first: it fills the banks and stores the exclusions
 * used when looking for free numbers. Choosing a bank loads its cheque books and its Banco record;
 * the number is then typed or taken from a cheque book, and a valid amount finally enables
 * Aceptar. Banco.IdEmpresa equal to 0 means "no valid bank" and blocks acceptance.
 */
#include "treasury/ui/FrmChequeNuevo.h"

#include "core/ui/EditFecha.h"

#include "core/data/DataModule.h"
#include "core/data/Divisas.h"
#include "core/messages/AppMessage.h"
#include "core/text/Decimal.h"
#include "core/text/Fechas.h"
#include "core/ui/PrendeModal.h"
#include "entities/Empresas.h"
#include "treasury/ChequeNuevo.h"
#include "treasury/ConformacionCobrosPagos.h"
#include "treasury/RelojTesoreria.h"
#include "treasury/ui/FrmCtaCteEmpresaTMP.h"
#include "treasury/ui/CapturaImagenes.h"
#include "vouchers/ui/ConEnterMueveFoco.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

#include <memory>

namespace trv {

namespace {

// Returns 0 for text that is not a number, such as an empty field or a lone point, so callers need
// only one test for a bad amount. Commas are dropped first: 1,234.5 reads as 1234.5.
double LeerImporte(const QLineEdit* e)
{
    QString t = e->text().trimmed();
    t.remove(QLatin1Char(','));
    bool ok = false;
    const double v = t.toDouble(&ok);
    return ok ? v : 0;
}

} // namespace

TFrmChequeNuevo::TFrmChequeNuevo(QWidget* parent) : TFrmDlgBase(parent)
{
    setObjectName(QStringLiteral("FrmChequeNuevo"));
    setWindowTitle(QStringLiteral("Datos Cheque"));
    auto* f = new QFormLayout;
    CmbBanco = new QComboBox(this);
    CmbBanco->setObjectName(QStringLiteral("CmbBanco"));
    CmbBanco->setPlaceholderText(QStringLiteral("Bancos disponibles"));
    f->addRow(QStringLiteral("Banco :"), CmbBanco);
    ChkUsaChequera = new QCheckBox(QStringLiteral("Usa Chequera"), this);
    f->addRow(ChkUsaChequera);
    cuerpo()->addLayout(f);

    PnlCheque = new QWidget(this);
    auto* fc = new QFormLayout(PnlCheque);
    PnlChequera = new QWidget(PnlCheque);
    {
        auto* l = new QHBoxLayout(PnlChequera);
        l->setContentsMargins(0, 0, 0, 0);
        CmbChequera = new QComboBox(PnlChequera);
        CmbChequera->setObjectName(QStringLiteral("CmbChequera"));
        BtnConsultarNro = new QPushButton(QStringLiteral("Consultar Nro."), PnlChequera);
        // Keeps Enter from pressing this button while the user is filling in the fields.
        BtnConsultarNro->setAutoDefault(false);
        CmbNroLibre = new QComboBox(PnlChequera);
        CmbNroLibre->setObjectName(QStringLiteral("CmbNroLibre"));
        CmbNroLibre->setPlaceholderText(QStringLiteral("Cheques disponibles"));
        l->addWidget(new QLabel(QStringLiteral("Chequeras :"), PnlChequera));
        l->addWidget(CmbChequera);
        l->addWidget(BtnConsultarNro);
        l->addWidget(CmbNroLibre);
    }
    fc->addRow(PnlChequera);
    EdtNumero = new QLineEdit(PnlCheque);
    EdtNumero->setObjectName(QStringLiteral("EdtNumero"));
    EdtNumero->setMaxLength(10);
    // Accepts digits only, and also the empty text; SalirNumero and Aceptable deal with a missing
    // number.
    EdtNumero->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,10}")), EdtNumero));
    fc->addRow(QStringLiteral("Número :"), EdtNumero);
    DtFechaCobro = new TEditFecha(PnlCheque);
    DtFechaCobro->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    fc->addRow(QStringLiteral("Fecha Cobro :"), DtFechaCobro);
    LblImporte = new QLabel(QStringLiteral("Importe :"), PnlCheque);
    EdtImporte = new QLineEdit(PnlCheque);
    EdtImporte->setObjectName(QStringLiteral("EdtImporte"));
    EdtImporte->setMaxLength(10);
    EdtImporte->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,9}([.][0-9]{0,2})?")), EdtImporte));
    fc->addRow(LblImporte, EdtImporte);
    ChkElectronico = new QCheckBox(QStringLiteral("Es Electrónico"), PnlCheque);
    fc->addRow(ChkElectronico);
    cuerpo()->addWidget(PnlCheque);
    BtnDiferidos = new QPushButton(QStringLiteral("Ver cheques diferidos del Banco"), this);
    BtnDiferidos->setAutoDefault(false);
    cuerpo()->addWidget(BtnDiferidos);
    StatusBar = new QLabel(this);
    StatusBar->setObjectName(QStringLiteral("StatusBar"));
    cuerpo()->addWidget(StatusBar);
    // Aceptar starts disabled; SalirImporte is the step that enables it.
    cxBtnAceptar->setEnabled(false);

    // A change of index, by user or code, reloads the cheque books, while activated comes only
    // from a choice by the user and loads the bank record. Code that sets the index itself must
    // therefore call SalirBanco too.
    connect(CmbBanco, &QComboBox::currentIndexChanged, this, [this] { RunGuarded([this] { CambioBanco(); }); });
    connect(CmbBanco, &QComboBox::activated, this, [this] { RunGuarded([this] { SalirBanco(); }); });
    connect(ChkUsaChequera, &QCheckBox::toggled, this, [this] { MostrarPaneles(); });
    // Free numbers belong to the cheque book they were looked up for, so another book empties the
    // list until the user asks again.
    connect(CmbChequera, &QComboBox::currentIndexChanged, this, [this] {
        CmbNroLibre->clear();
        CmbNroLibre->setEnabled(false);
    });
    connect(BtnConsultarNro, &QPushButton::clicked, this, [this] { RunGuarded([this] { ConsultarNro(); }); });
    connect(CmbNroLibre, &QComboBox::activated, this, [this] { SalirNroLibre(); });
    connect(EdtNumero, &QLineEdit::editingFinished, this, [this] { SalirNumero(); });
    connect(EdtImporte, &QLineEdit::editingFinished, this, [this] { SalirImporte(); });
    connect(BtnDiferidos, &QPushButton::clicked, this, [this] { RunGuarded([this] { VerChequesDiferidos(); }); });
}

// Prepares the dialog before it is shown. The two exclusion strings are kept as received and used
// later by ConsultarNro.
void TFrmChequeNuevo::PreparaFrm(const QString& NOTIdChequeraIN, const QString& NOTNroChequesIN)
{
    m_notChequeras = NOTIdChequeraIN;
    m_notNros = NOTNroChequesIN;
    DtFechaCobro->setDate(HoraServidorTesoreria().date());
    // Without the blocker, filling the combo would run CambioBanco for intermediate states. As the
    // signals are silent, both bank steps are called by hand below, in the order a user's choice
    // would run them.
    const QSignalBlocker b(CmbBanco);
    CmbBanco->clear();
    for (const TBancoPropio& p : TConformacionCobrosPagos::BancosPropios())
        CmbBanco->addItem(p.Texto, p.IdEmpresa);
    CmbBanco->setCurrentIndex(CmbBanco->count() > 0 ? 0 : -1);
    CambioBanco();
    SalirBanco();
}

// Loads the cheque books of the selected bank and turns their use on when there is at least one.
// With no bank selected the id passed is 0.
void TFrmChequeNuevo::CambioBanco()
{
    // The blocker also silences the handler that empties the free numbers, so they are emptied
    // here explicitly.
    const QSignalBlocker b(CmbChequera);
    CmbChequera->clear();
    for (const auto& [id, nro] : ChequerasDeBanco(CmbBanco->currentData().toInt()))
        CmbChequera->addItem(nro, id);
    CmbChequera->setCurrentIndex(CmbChequera->count() > 0 ? 0 : -1);
    CmbNroLibre->clear();
    CmbNroLibre->setEnabled(false);
    const bool hay = CmbChequera->count() > 0;
    ChkUsaChequera->setEnabled(hay);
    ChkUsaChequera->setChecked(hay);
    // Called directly because toggled is not emitted when the check keeps its value, although the
    // enabled state may have changed.
    MostrarPaneles();
}

// Loads the chosen bank into Banco, which the amount, deferred-cheque and acceptance steps rely
// on.
void TFrmChequeNuevo::SalirBanco()
{
    const qint32 id = CmbBanco->currentData().toInt();
    // The test for 0 comes first, so an empty combo never reaches the lookup.
    if (id != 0 && GetREmpresa(EmpOrdXId, id, Banco) && Banco.IdEmpresa != 0) {
        // The label shows the currency of the bank, with 'P' used when its Divisa is zero.
        LblImporte->setText(QStringLiteral("Importe ") + GetDivisaAbrev(Banco.Divisa ? Banco.Divisa : 'P') +
                            QStringLiteral(" :"));
        PnlCheque->setEnabled(true);
        if (EdtNumero->isVisible())
            EdtNumero->setFocus();
        else
            CmbChequera->setFocus();
    } else {
        // A failed lookup could leave earlier data behind; a fresh record brings IdEmpresa back to
        // the value the other methods reject.
        Banco = TREmpresa();
        cxBtnAceptar->setEnabled(false);
        PnlCheque->setEnabled(false);
        StatusBar->setText(QStringLiteral("El banco no existe"));
    }
}

void TFrmChequeNuevo::MostrarPaneles()
{
    // Both conditions are needed: a disabled box does not count even if ticked. LlenarCheque uses
    // the same test, and the two must stay in step. While a cheque book is in use the number
    // cannot be typed.
    const bool chequera = ChkUsaChequera->isEnabled() && ChkUsaChequera->isChecked();
    PnlChequera->setVisible(chequera);
    EdtNumero->setEnabled(!chequera);
}

// Looks up the free numbers of the selected cheque book, passing on the exclusions received by
// PreparaFrm, and takes the first one at once.
void TFrmChequeNuevo::ConsultarNro()
{
    CmbNroLibre->clear();
    const QList<TNumeroLibreCheque> libres =
        NumerosLibresChequera(CmbChequera->currentData().toInt(), m_notChequeras, m_notNros);
    for (const TNumeroLibreCheque& n : libres)
        CmbNroLibre->addItem(n.NroCheque, n.EsElectronico);
    CmbNroLibre->setEnabled(!libres.isEmpty());
    if (!libres.isEmpty()) {
        CmbNroLibre->setCurrentIndex(0);
        ChkElectronico->setChecked(libres[0].EsElectronico);
        // When the first number is electronic the box is ticked and locked; otherwise it is
        // cleared and left to the user.
        ChkElectronico->setEnabled(!libres[0].EsElectronico);
        // Setting the index by code does not emit activated, so the number is copied to EdtNumero
        // by this call.
        SalirNroLibre();
        CmbNroLibre->setFocus();
    }
}

void TFrmChequeNuevo::SalirNroLibre()
{
    if (CmbNroLibre->currentIndex() < 0)
        return;
    // EdtNumero holds the number whichever way it was chosen; the later steps read only that
    // field.
    EdtNumero->setText(NroChequeTipeado(CmbNroLibre->currentText()));
    SalirNumero();
}

void TFrmChequeNuevo::SalirNumero()
{
    // setText does not emit editingFinished, so rewriting the field here does not call this method
    // again.
    EdtNumero->setText(NroChequeTipeado(EdtNumero->text()));
    if (EdtNumero->text().isEmpty()) {
        cxBtnAceptar->setEnabled(false);
        StatusBar->setText(QStringLiteral("Debe asignar un Número al Cheque."));
    }
}

// Checks the amount and decides whether Aceptar can be used, which also takes a number and a valid
// bank. Zero, unreadable text and anything above 999999999 are refused.
void TFrmChequeNuevo::SalirImporte()
{
    const double v = LeerImporte(EdtImporte);
    if (v <= 0 || v > 999999999) {
        cxBtnAceptar->setEnabled(false);
        StatusBar->setText(QStringLiteral("El Importe debe ser superior a Cero(0)."));
        return;
    }
    // Rewrites the amount with two decimals, 1234.5 as 1234.50. The C locale keeps the point as
    // separator, so LeerImporte can read the text again on any system.
    EdtImporte->setText(FormatFloat(QStringLiteral("0.00"), v, QLocale::c()));
    StatusBar->clear();
    cxBtnAceptar->setEnabled(!EdtNumero->text().isEmpty() && Banco.IdEmpresa != 0);
    if (cxBtnAceptar->isEnabled())
        cxBtnAceptar->setFocus();
}

// Opens the list only if there is a valid bank and at least one deferred cheque; otherwise it
// returns without a message. The unique_ptr frees the lines on every exit, exceptions included.
void TFrmChequeNuevo::VerChequesDiferidos()
{
    if (Banco.IdEmpresa == 0)
        return;
    auto lineas = std::make_unique<TARCtaCte>();
    if (ChequesDiferidosDeBanco(Banco.IdEmpresa, *lineas) == 0)
        return;
    PrendeFrmCuentaCorrienteMuestraTMP(TituloChequesDiferidos(Banco), Banco, *lineas);
}

bool TFrmChequeNuevo::Aceptable()
{
    // The button's state dates from the last field handler that ran, so number, bank and amount
    // are checked again as they stand now.
    return cxBtnAceptar->isEnabled() && Banco.IdEmpresa != 0 && !EdtNumero->text().isEmpty() &&
           LeerImporte(EdtImporte) > 0;
}

// Copies the form into Ch without validating, so it belongs after acceptance. A cheque book id of
// 0 tells LlenarChequeNuevo that the number was typed and not taken from a book.
void TFrmChequeNuevo::LlenarCheque(TRCheque& Ch) const
{
    const bool chequera = ChkUsaChequera->isEnabled() && ChkUsaChequera->isChecked();
    LlenarChequeNuevo(Ch, Banco, chequera ? CmbChequera->currentData().toInt() : 0, EdtNumero->text(),
                      ToTDateTime(DtFechaCobro->date()), LeerImporte(EdtImporte), ChkElectronico->isChecked());
}

quint8 PrendeFrmChequeNuevo(TRCheque& Ch, const QString& NOTIdChequeraIN, const QString& NOTNroChequesIN)
{
    // Must be a named local: it has to live until PrendeModal returns, and a temporary would be
    // destroyed at the end of this line.
    const ConEnterMueveFoco conEnter;
    return PrendeModal<TFrmChequeNuevo>(
        nullptr, [&](TFrmChequeNuevo& f) { f.PreparaFrm(NOTIdChequeraIN, NOTNroChequesIN); },
        [&](TFrmChequeNuevo& f, int r) -> quint8 {
            // On any result but mrOk this function leaves Ch as it was.
            if (r == mrOk)
                f.LlenarCheque(Ch);
            return quint8(r);
        });
}

} // namespace trv
