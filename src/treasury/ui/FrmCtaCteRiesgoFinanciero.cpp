/*
 * Shows the figures of a finished credit check and opens the lists behind them.
 * PrendeFrmCtaCteRiesgoFinanciero runs the dialog modally and has PreparaFrm fill it first: that
 * loads the entity into E, shows or hides four panels by the branch's options and copies the texts
 * made by ResumenRiesgoFinanciero into the fields. The buttons and F8 then work from E, so they
 * depend on PreparaFrm having run. The record is taken as const and nothing is written back to it.
 */
#include "treasury/ui/FrmCtaCteRiesgoFinanciero.h"

#include "core/data/DataModule.h"
#include "core/data/Divisas.h"
#include "core/data/LecturaValores.h"
#include "core/messages/AppMessage.h"
#include "core/ui/PrendeModal.h"
#include "entities/Empresas.h"
#include "treasury/CreditoCtaCte.h"
#include "treasury/ui/FrmChequesMuestra.h"
#include "treasury/ui/FrmCtaCteEmpresa.h"
#include "treasury/ui/CapturaImagenes.h"
#include "vouchers/ui/ConEnterMueveFoco.h"
#include "vouchers/ui/FrmComprobantesMuestra.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace trv {

namespace {

QLineEdit* Campo(QWidget* parent, const char* nombre)
{
    // Read-only rather than disabled, so a figure can still be selected and copied.
    auto* e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(nombre));
    e->setReadOnly(true);
    e->setAlignment(Qt::AlignRight);
    return e;
}

// A labelled field in a panel of its own, so that it can be hidden whole.
QWidget* Panel(QWidget* parent, const QString& etiqueta, QLineEdit* campo)
{
    auto* w = new QWidget(parent);
    auto* l = new QHBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(new QLabel(etiqueta, w));
    // Adding the field to this layout moves it from the dialog to the panel w, which is why hiding
    // the panel hides caption and figure together.
    l->addWidget(campo);
    return w;
}

// The option is looked up by its text name at each call, so a misspelt name is not caught at
// compile time.
bool OpcionSucursal(const char* campo) { return VariantABool(Conexion().MyTSucursales.value(QLatin1String(campo))); }

} // namespace

TFrmCtaCteRiesgoFinanciero::TFrmCtaCteRiesgoFinanciero(QWidget* parent) : TFrmDlgBase(parent)
{
    setObjectName(QStringLiteral("FrmCtaCteRiesgoFinanciero"));
    setWindowTitle(QStringLiteral("Riesgo Financiero"));
    auto* f = new QFormLayout;
    EdtLimite = Campo(this, "EdtLimite");
    EdtSaldo = Campo(this, "EdtSaldo");
    EdtOperacion = Campo(this, "EdtOperacion");
    EdtChqCartera = Campo(this, "EdtChqCartera");
    EdtChqEntregados = Campo(this, "EdtChqEntregados");
    EdtRemitos = Campo(this, "EdtRemitos");
    EdtDias = Campo(this, "EdtDias");
    EdtTotalUtilizado = Campo(this, "EdtTotalUtilizado");
    EdtDisponible = Campo(this, "EdtDisponible");
    f->addRow(QStringLiteral("Límite Cta.Cte"), EdtLimite);
    f->addRow(QStringLiteral("Saldo Actual Cta.Cte"), EdtSaldo);
    f->addRow(QStringLiteral("Operación Actual"), EdtOperacion);
    PnlChqCartera = Panel(this, QStringLiteral("Cheques en Cartera"), EdtChqCartera);
    PnlChqEntregados = Panel(this, QStringLiteral("Cheques Entregados a 3ros"), EdtChqEntregados);
    PnlRemitos = Panel(this, QStringLiteral("Remitos no facturados"), EdtRemitos);
    PnlDias = Panel(this, QStringLiteral("Dias Ultimo Comp.Impago"), EdtDias);
    // Added without a label, a panel spans both columns of the form; its caption is the one inside
    // it, and hiding the panel leaves no orphan label behind.
    for (QWidget* p : {PnlChqCartera, PnlChqEntregados, PnlRemitos, PnlDias})
        f->addRow(p);
    f->addRow(QStringLiteral("Total Crédito Utilizado"), EdtTotalUtilizado);
    // Kept as a member, unlike the other captions, because PreparaFrm replaces its text with the
    // one that goes with the result.
    LblDisponible = new QLabel(QStringLiteral("Crédito Disponible"), this);
    f->addRow(LblDisponible, EdtDisponible);
    cuerpo()->addLayout(f);
    LblInformacion = new QLabel(this);
    LblInformacion->setObjectName(QStringLiteral("LblInformacion"));
    cuerpo()->addWidget(LblInformacion);

    auto* b = new QHBoxLayout;
    BtnCtaCte = new QPushButton(QStringLiteral("C&ta.Cte [F8]"), this);
    BtnChqCartera = new QPushButton(QStringLiteral("Ver Cheques en Cartera"), this);
    BtnChqEntregados = new QPushButton(QStringLiteral("Ver Cheques Recibidos de Empresa entregados a 3ros"), this);
    BtnRemitos = new QPushButton(QStringLiteral("Ver Remitos No Facturados"), this);
    for (QPushButton* p : {BtnCtaCte, BtnChqCartera, BtnChqEntregados, BtnRemitos}) {
        // Buttons in a QDialog are auto-default unless told otherwise, and Enter could then open
        // one of these lists instead of reaching the dialog's own default button.
        p->setAutoDefault(false);
        b->addWidget(p);
    }
    cuerpo()->addLayout(b);
    connect(BtnCtaCte, &QPushButton::clicked, this, [this] { RunGuarded([this] { VerCtaCte(); }); });
    connect(BtnChqCartera, &QPushButton::clicked, this, [this] { RunGuarded([this] { VerChequesEnCartera(); }); });
    connect(BtnChqEntregados, &QPushButton::clicked, this, [this] { RunGuarded([this] { VerChequesEntregados(); }); });
    connect(BtnRemitos, &QPushButton::clicked, this, [this] { RunGuarded([this] { VerRemitos(); }); });
}

void TFrmCtaCteRiesgoFinanciero::PreparaFrm(const TRVerificadorCredito& rvc)
{
    // Must come first: the title and the currency below read E, and so do the buttons later.
    GetREmpresa(EmpOrdXId, rvc.IdEmpresa, E);
    setWindowTitle(QStringLiteral("Riesgo Financiero de Empresa ") + E.Nombre.str());
    // Visibility depends on the branch's options alone, not on the amounts; the fields in hidden
    // panels still get their texts below.
    PnlChqCartera->setVisible(OpcionSucursal("ChequearLimiteCtaCteCChqCartera"));
    PnlChqEntregados->setVisible(OpcionSucursal("ChequearLimiteCtaCteCChqEntregado"));
    PnlRemitos->setVisible(OpcionSucursal("ChequearLimiteCtaCteCRemitosNF"));
    PnlDias->setVisible(OpcionSucursal("ChequearLimiteCtaCteCantidadDiasComprobantesImpagos"));
    // An entity with currency 0 is shown with the abbreviation of 'P'. E.Divisa itself stays 0,
    // and that is what VerCtaCte passes on.
    const TResumenRiesgoFinanciero r = ResumenRiesgoFinanciero(rvc, GetDivisaAbrev(E.Divisa != 0 ? E.Divisa : 'P'));
    EdtLimite->setText(r.Limite);
    EdtSaldo->setText(r.Saldo);
    EdtOperacion->setText(r.Operacion);
    EdtChqCartera->setText(r.ChqEnCartera);
    EdtChqEntregados->setText(r.ChqEntregados);
    EdtRemitos->setText(r.Remitos);
    EdtDias->setText(r.Dias);
    EdtTotalUtilizado->setText(r.TotalUtilizado);
    EdtDisponible->setText(r.Disponible);
    LblDisponible->setText(r.LabelDisponible);
    LblInformacion->setText(r.Informacion);
    // One flag colours both the message and the available credit, so the two cannot disagree: red
    // tones when r.Excede is set, green ones otherwise.
    LblInformacion->setStyleSheet(r.Excede ? QStringLiteral("color: red;") : QStringLiteral("color: green;"));
    EdtDisponible->setStyleSheet(r.Excede ? QStringLiteral("background-color: rgb(255, 128, 128);")
                                          : QStringLiteral("background-color: rgb(192, 220, 192);"));
}

void TFrmCtaCteRiesgoFinanciero::VerCtaCte() { PrendeFrmCuentaCorrienteMuestra(E, E.Divisa, false); }

void TFrmCtaCteRiesgoFinanciero::VerChequesEnCartera()
{
    // Only there to satisfy the reference parameter: whatever the list leaves in it is dropped on
    // return, so choosing a cheque has no effect on this dialog.
    TRCheque ch;
    PrendeFrmChequesMuestra(true, false, false, true, false, E, 0, 0, ch);
}

void TFrmCtaCteRiesgoFinanciero::VerChequesEntregados()
{
    // Same list as VerChequesEnCartera, told apart by the flags alone: here just the fifth is set,
    // there the first and the fourth.
    TRCheque ch;
    PrendeFrmChequesMuestra(false, false, false, false, true, E, 0, 0, ch);
}

void TFrmCtaCteRiesgoFinanciero::VerRemitos()
{
    // Discarded like the cheque in the methods above; this list takes the entity's id instead of
    // the whole record.
    TRComprobante c;
    PrendeFrmComprobantesMuestra(QStringLiteral("Remitos No Facturados "), false, true, E.IdEmpresa,
                                 SetOfTipoComprobante{25}, SetOfEstadoComprobante{8}, c);
}

bool TFrmCtaCteRiesgoFinanciero::TeclaDialogo(QKeyEvent* key)
{
    // Returning true marks F8 as handled. Other keys must go on to the base class, or the dialog
    // would lose the keys handled there.
    if (key->key() == Qt::Key_F8) {
        RunGuarded([this] { VerCtaCte(); });
        return true;
    }
    return TFrmDlgBase::TeclaDialogo(key);
}

int PrendeFrmCtaCteRiesgoFinanciero(const TRVerificadorCredito& rvc)
{
    // Has to be a named object: a temporary would be destroyed at the end of this line, before the
    // modal run begins.
    const ConEnterMueveFoco conEnter;
    return PrendeModal<TFrmCtaCteRiesgoFinanciero>(
        nullptr, [&](TFrmCtaCteRiesgoFinanciero& f) { f.PreparaFrm(rvc); }, ResultadoModal);
}

} // namespace trv
