/*
 * Runs two modal dialogs used while taking a payment: one returns the payment mode picked by
 * button or function key, the other computes the change for an amount typed by the operator. Each
 * has a free function that hands PrendeModal a step calling PreparaFrm and a step reading the
 * outcome from the dialog, and that holds an Enter-key guard object meanwhile. In the mode dialog,
 * clicks and keys both end in Elegir, which stores the mode and closes. In the change dialog, each
 * edit of the received amount refreshes m_calc, the change box and the OK button together, so
 * these three agree.
 */
#include "invoicing/ui/FrmModoPago.h"

#include "core/data/Divisas.h"
#include "core/messages/AppMessage.h"
#include "core/text/Decimal.h"
#include "core/ui/PrendeModal.h"
#include "entities/Empresas.h"
#include "treasury/ui/FrmCtaCteEmpresa.h"
#include "vouchers/ui/ConEnterMueveFoco.h"

#include <QApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace trv {

namespace {

// Qt sets the keypad flag on keys of the numeric pad, its Enter included, so that flag is masked
// out before the test. Shift+F2 or Ctrl+F4 give false.
bool SinModificadores(const QKeyEvent* e) { return !(e->modifiers() & ~Qt::KeypadModifier); }

} // namespace

// ---- Payment mode -----------------------------------------------------------------

TFrmModoPago::TFrmModoPago(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmModoPago"));
    setWindowTitle(QStringLiteral("Seleccione forma de pago"));
    // CustomizeWindowHint lets the title bar hints be chosen one by one, so the title stays while
    // the close button goes. This matches the empty reject(): the dialog ends through Elegir().
    setWindowFlags((windowFlags() | Qt::CustomizeWindowHint | Qt::WindowTitleHint) & ~Qt::WindowCloseButtonHint);
    BtnCtaCte = new QPushButton(QStringLiteral("Total a C&uenta Corriente [F2]"), this);
    BtnCtaCte->setObjectName(QStringLiteral("BtnCtaCte"));
    BtnCombinado = new QPushButton(QStringLiteral("Pago Com&binado [F3]"), this);
    BtnCombinado->setObjectName(QStringLiteral("BtnCombinado"));
    BtnContado = new QPushButton(this);
    BtnContado->setObjectName(QStringLiteral("BtnContado"));
    BtnContado->setText(QStringLiteral("Pago Total C&ontado en ") + GetDivisaNombre(GetCodDivisaDefault()) +
                        QStringLiteral(" [F4]"));
    // Without autoDefault, QDialog adopts none of the three as its default button, so Enter has no
    // default button to press.
    for (QPushButton* b : {BtnCtaCte, BtnCombinado, BtnContado})
        b->setAutoDefault(false);
    auto* raiz = new QVBoxLayout(this);
    raiz->addWidget(BtnCtaCte);
    raiz->addWidget(BtnCombinado);
    raiz->addWidget(BtnContado);
    connect(BtnCtaCte, &QPushButton::clicked, this, [this] { Elegir(CPCtaCte); });
    connect(BtnCombinado, &QPushButton::clicked, this, [this] { Elegir(CPCombinado); });
    connect(BtnContado, &QPushButton::clicked, this, [this] { Elegir(CPContado); });
}

// Call this before showing the dialog, because showEvent reads the m_foco set here.
void TFrmModoPago::PreparaFrm(const TSetOfByte& TiposCondPagos)
{
    const TBotonesModoPago b = BotonesModoPago(TiposCondPagos);
    BtnCtaCte->setEnabled(b.CtaCte);
    BtnCombinado->setEnabled(b.Combinado);
    BtnContado->setEnabled(b.Contado);
    m_foco = b.Foco;
}

void TFrmModoPago::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // CPCombinado and 0 have no branch, so for them the focus stays where Qt puts it.
    if (m_foco == CPCtaCte)
        BtnCtaCte->setFocus();
    else if (m_foco == CPContado)
        BtnContado->setFocus();
}

void TFrmModoPago::Elegir(quint8 modo)
{
    // Stored before done(), since the caller reads Modo() once the dialog has closed.
    m_modo = modo;
    done(mrOk);
}

void TFrmModoPago::keyPressEvent(QKeyEvent* e)
{
    if (SinModificadores(e)) {
        QPushButton* b = e->key() == Qt::Key_F2   ? BtnCtaCte
                         : e->key() == Qt::Key_F3 ? BtnCombinado
                         : e->key() == Qt::Key_F4 ? BtnContado
                                                  : nullptr;
        if (b) {
            // click() follows the same path as the mouse and ends in Elegir(). The key of a
            // disabled button is swallowed: F3 with BtnCombinado disabled does nothing.
            if (b->isEnabled())
                b->click();
            return;
        }
        if (e->key() == Qt::Key_Escape)
            return;
    }
    QDialog::keyPressEvent(e);
}

quint8 PrendeFrmModoPago(const TSetOfByte& TiposCondPagos)
{
    // The guard must outlive the modal call, so it is a named local and lasts until the function
    // returns.
    const SinEnterMueveFoco sinEnter;
    // Modo() counts when the result is mrOk; other results give 0, the value for no choice.
    return PrendeModal<TFrmModoPago>(
        nullptr, [&](TFrmModoPago& f) { f.PreparaFrm(TiposCondPagos); },
        [](TFrmModoPago& f, int r) { return r == mrOk ? f.Modo() : quint8(0); }, QApplication::activeWindow());
}

// ---- Change -----------------------------------------------------------------------

namespace {

// The part after the semicolon formats negative amounts and carries its own minus sign.
const QString kFormatoImporte = QStringLiteral(",0.00;-,0.00");

// Builds a box for computed amounts. Having no focus, it is skipped when the keyboard moves
// between controls.
QLineEdit* CajaImporte(QWidget* parent, const QString& nombre)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(nombre);
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    e->setAlignment(Qt::AlignRight);
    return e;
}

} // namespace

TFrmDlgVuelto::TFrmDlgVuelto(QWidget* parent) : TFrmDlgBase(parent)
{
    setObjectName(QStringLiteral("FrmDlgVuelto"));
    setWindowTitle(QStringLiteral("Calculo de Importe Vuelto"));
    EdtImporteRecibido = new QLineEdit(this);
    EdtImporteRecibido->setObjectName(QStringLiteral("EdtImporteRecibido"));
    // The limit counts the separator as well: 1234567,89 just fits with its 10 characters.
    EdtImporteRecibido->setMaxLength(10);
    EdtImporteRecibido->setAlignment(Qt::AlignRight);
    EdtImporteRecibido->setToolTip(
        QStringLiteral("El Importe Recibido debe ser ingresado Manualmente por el Operador Obligatoriamente."));
    // Digits and one decimal separator, at most 9999999999.
    EdtImporteRecibido->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9]{0,10}([.,][0-9]{0,9})?")), EdtImporteRecibido));
    EdtImporteACobrar = CajaImporte(this, QStringLiteral("EdtImporteACobrar"));
    EdtVuelto = CajaImporte(this, QStringLiteral("EdtVuelto"));
    // The "$" is a starting text; PreparaFrm replaces it in the three labels with DivAbrev.
    auto etiqueta = [this](const QString& nombre) {
        auto* l = new QLabel(QStringLiteral("$"), this);
        l->setObjectName(nombre);
        return l;
    };
    LblDivRecibido = etiqueta(QStringLiteral("LblDivRecibido"));
    LblDivACobrar = etiqueta(QStringLiteral("LblDivACobrar"));
    LblDivVuelto = etiqueta(QStringLiteral("LblDivVuelto"));
    auto fila = [](QLabel* l, QLineEdit* e) {
        auto* h = new QHBoxLayout();
        h->addWidget(l);
        h->addWidget(e, 1);
        return h;
    };
    auto* form = new QFormLayout();
    form->addRow(QStringLiteral("Importe a Cobrar"), fila(LblDivACobrar, EdtImporteACobrar));
    form->addRow(QStringLiteral("Importe Recibido"), fila(LblDivRecibido, EdtImporteRecibido));
    form->addRow(QStringLiteral("Su Vuelto es"), fila(LblDivVuelto, EdtVuelto));
    cuerpo()->addLayout(form);
    BtnCtaCte = new QPushButton(QStringLiteral("&Cta.Cte (F8)"), this);
    BtnCtaCte->setObjectName(QStringLiteral("BtnCtaCte"));
    BtnCtaCte->setAutoDefault(false);
    botones()->insertWidget(0, BtnCtaCte);
    connect(BtnCtaCte, &QPushButton::clicked, this, [this] { MuestraCtaCte(); });
    // textChanged also fires when the text is set by code, so the change follows the box however
    // it was filled.
    connect(EdtImporteRecibido, &QLineEdit::textChanged, this, [this] { AlCambiarRecibido(); });
    cxBtnAceptar->setEnabled(false);
}

void TFrmDlgVuelto::PreparaFrm(qint32 IdEmp, const QString& DivAbrev, bool ImporteSuperior, double ImpACobrar)
{
    m_idEmp = IdEmp;
    m_calc.ImporteSuperior = ImporteSuperior;
    m_calc.ACobrar = ImporteExacto::DesdeReal(ImpACobrar);
    EdtImporteACobrar->setText(FormatFloat(kFormatoImporte, ImpACobrar));
    for (QLabel* l : {LblDivRecibido, LblDivACobrar, LblDivVuelto})
        l->setText(DivAbrev);
    // With IdEmp 0 the test stops at its first half and no account lookup is made.
    BtnCtaCte->setEnabled(IdEmp != 0 && EmpresaTieneCtaCte(IdEmp));
    AlCambiarRecibido();
    // OK waits for the amount received to be typed.
    cxBtnAceptar->setEnabled(false);
}

void TFrmDlgVuelto::showEvent(QShowEvent* e)
{
    TFrmDlgBase::showEvent(e);
    raise();
    activateWindow();
    EdtImporteRecibido->setFocus();
}

// Text that cannot be read counts as an empty ImporteExacto, so the change box still gets a value,
// but OK goes off. OK needs both a readable amount and the consent of m_calc.
void TFrmDlgVuelto::AlCambiarRecibido()
{
    ImporteExacto recibido;
    const bool lee = LeeImporteTecleado(EdtImporteRecibido->text(), recibido);
    m_calc.Recibido = lee ? recibido : ImporteExacto();
    EdtVuelto->setText(FormatFloat(kFormatoImporte, m_calc.Vuelto().real()));
    cxBtnAceptar->setEnabled(lee && m_calc.PuedeAceptar());
}

// The OK button's state is the single answer to whether the dialog may be accepted, so
// AlCambiarRecibido governs this too.
bool TFrmDlgVuelto::Aceptable() { return cxBtnAceptar->isEnabled(); }

// True means the key was dealt with here. F8 counts as handled even when the statement button is
// disabled, and both Enter keys try to accept.
bool TFrmDlgVuelto::TeclaDialogo(QKeyEvent* key)
{
    if (!SinModificadores(key))
        return false;
    if (key->key() == Qt::Key_F8) {
        MuestraCtaCte();
        return true;
    }
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        IntentaAceptar();
        return true;
    }
    return false;
}

void TFrmDlgVuelto::MuestraCtaCte()
{
    // F8 calls this method directly, without going through the button, so the enabled state has to
    // be tested again.
    if (!BtnCtaCte->isEnabled())
        return;
    RunGuarded([this] {
        TREmpresa e;
        if (GetREmpresa(EmpOrdXId, QVariant(m_idEmp), e))
            PrendeFrmCuentaCorrienteMuestra(e, char(0), false);
    });
}

int PrendeFrmDlgVuelto(qint32 IdEmp, const QString& DivAbrev, bool ImporteSuperior, double& ImpACobrar,
                       double& ImporteRecibido)
{
    const ConEnterMueveFoco conEnter;
    return PrendeModal<TFrmDlgVuelto>(
        nullptr, [&](TFrmDlgVuelto& f) { f.PreparaFrm(IdEmp, DivAbrev, ImporteSuperior, ImpACobrar); },
        [&](TFrmDlgVuelto& f, int r) {
            // Both references are overwritten whatever r is, so a caller that needs the original
            // amount due must keep a copy, and must look at the returned result before using the
            // values.
            ImporteRecibido = f.Calculo().RecibidoFinal().real();
            ImpACobrar = f.Calculo().ACobrarFinal().real();
            return r;
        },
        QApplication::activeWindow());
}

} // namespace trv
