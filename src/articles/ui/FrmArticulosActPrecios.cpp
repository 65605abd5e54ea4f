/*
 * Recalculates and edits the rows of prices of one article, starting from a cost. PreparaFrm has
 * to run first: it resets the model, loads the article and fills the window. From then on the
 * model owns the figures: an edit the user leaves hands its value over, the model works out the
 * rest, and the rows are redrawn from it. Accepting stays disabled until a calculation button is
 * used or the check box is ticked, and the model then decides whether the window closes.
 */
#include "articles/ui/FrmArticulosActPrecios.h"

#include "articles/ui/FrmArticulosMuestraMov.h"
#include "core/data/DataModule.h"
#include "core/data/Divisas.h"
#include "core/data/ServiciosDataModule.h"
#include "core/messages/AppMessage.h"
#include "core/messages/Mensajes.h"
#include "core/text/Decimal.h"
#include "core/text/Fechas.h"
#include "core/ui/AppHooks.h"
#include "core/ui/Pantalla.h"
#include "core/ui/GradientPanel.h"
#include "core/ui/PrendeModal.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>

namespace trv {

namespace {

// Dynamic property on each edit that tells a value entered by the user, still to be handed to the
// model, from one the window has put there itself.
const char* const kTocado = "tocado";

QLabel* Etiqueta(QWidget* padre, const QString& nombre, const QString& texto = QString())
{
    auto* l = new QLabel(texto, padre);
    l->setObjectName(nombre);
    return l;
}

QString Importe(double v) { return FormatFloat(GetCDDefStr(), v); }

} // namespace

TFrmArticulosActPrecios::TFrmArticulosActPrecios(QWidget* parent) : TFrmDlgBase(parent)
{
    setObjectName(QStringLiteral("FrmArticulosActPrecios"));
    setWindowTitle(QStringLiteral("Actualizar Precios Artículo"));

    auto* arriba = new QHBoxLayout();
    arriba->addWidget(Etiqueta(this, QStringLiteral("LblNuevoCosto"), QStringLiteral("Nuevo Costo :")));
    EdtNuevoCosto = NuevoEdit(QStringLiteral("EdtNuevoCosto"));
    arriba->addWidget(EdtNuevoCosto);
    ChkCalculaAlEditar = new QCheckBox(QStringLiteral("Calcula al Editar"), this);
    ChkCalculaAlEditar->setObjectName(QStringLiteral("ChkCalculaAlEditar"));
    arriba->addWidget(ChkCalculaAlEditar);
    arriba->addStretch(1);
    arriba->addWidget(Etiqueta(this, QStringLiteral("LblCostoUlt"), QStringLiteral("Costo Ult. Compra")));
    LblCostoUltCompra = Etiqueta(this, QStringLiteral("LblCostoUltCompra"));
    LblFechaUltCompra = Etiqueta(this, QStringLiteral("LblFechaUltCompra"));
    arriba->addWidget(LblCostoUltCompra);
    arriba->addWidget(LblFechaUltCompra);
    cuerpo()->addLayout(arriba);

    auto* g = new QGridLayout();
    LblPreciosEn = Etiqueta(this, QStringLiteral("LblPreciosEn"), QStringLiteral("Precios en "));
    LblEncGravado = Etiqueta(this, QStringLiteral("LblEncGravado"));
    LblEncIva = Etiqueta(this, QStringLiteral("LblEncIva"));
    LblEncImpInt = Etiqueta(this, QStringLiteral("LblEncImpInt"));
    g->addWidget(LblPreciosEn, 0, 0);
    g->addWidget(Etiqueta(this, QStringLiteral("LblEncRecargo"), QStringLiteral("% de Recargo")), 0, 1);
    g->addWidget(Etiqueta(this, QStringLiteral("LblEncNeto"), QStringLiteral("Precio Neto")), 0, 2);
    g->addWidget(LblEncGravado, 0, 3);
    g->addWidget(LblEncIva, 0, 4);
    g->addWidget(LblEncImpInt, 0, 5);
    g->addWidget(Etiqueta(this, QStringLiteral("LblEncFinal"), QStringLiteral("Precio \nBruto Final")), 0, 6);
    // Grid row 0 holds the headings, so price n sits in row n + 1; object names count from 1 as
    // well, so n = 0 gives EdtRecargo1.
    for (int n = 0; n < kFilasPrecios; ++n) {
        const QString s = QString::number(n + 1);
        LblTitulos[size_t(n)] = Etiqueta(this, QStringLiteral("LblTitulo") + s);
        EdtRecargos[size_t(n)] = NuevoEdit(QStringLiteral("EdtRecargo") + s);
        EdtPrecios[size_t(n)] = NuevoEdit(QStringLiteral("EdtPrecio") + s);
        LblGrav[size_t(n)] = Etiqueta(this, QStringLiteral("LblGrav") + s);
        LblIva[size_t(n)] = Etiqueta(this, QStringLiteral("LblIva") + s);
        LblImpInt[size_t(n)] = Etiqueta(this, QStringLiteral("LblImpInt") + s);
        EdtFinales[size_t(n)] = NuevoEdit(QStringLiteral("EdtFinal") + s);
        for (QLabel* l : {LblGrav[size_t(n)], LblIva[size_t(n)], LblImpInt[size_t(n)]})
            l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        g->addWidget(LblTitulos[size_t(n)], n + 1, 0);
        g->addWidget(EdtRecargos[size_t(n)], n + 1, 1);
        g->addWidget(EdtPrecios[size_t(n)], n + 1, 2);
        g->addWidget(LblGrav[size_t(n)], n + 1, 3);
        g->addWidget(LblIva[size_t(n)], n + 1, 4);
        g->addWidget(LblImpInt[size_t(n)], n + 1, 5);
        g->addWidget(EdtFinales[size_t(n)], n + 1, 6);
    }
    cuerpo()->addLayout(g);

    BtnCalcularXCosto = new QPushButton(QStringLiteral("Calcular x &Costo"), PnlBotones);
    BtnCalcularXCosto->setObjectName(QStringLiteral("BtnCalcularXCosto"));
    BtnCalcularXVenta = new QPushButton(QStringLiteral("Calcular x &Venta"), PnlBotones);
    BtnCalcularXVenta->setObjectName(QStringLiteral("BtnCalcularXVenta"));
    BtnHistorico = new QPushButton(QStringLiteral("F5 &Historico"), PnlBotones);
    BtnHistorico->setObjectName(QStringLiteral("BtnHistorico"));
    for (QPushButton* b : {BtnCalcularXCosto, BtnCalcularXVenta, BtnHistorico}) {
        // Without this, a focused button would become the dialog's default and take Enter in place
        // of the accept button set below.
        b->setAutoDefault(false);
        // The index is taken again on each pass, so the buttons go in before the last two layout
        // items and keep their order: with 2 items to begin with, they land at 0, 1 and 2.
        botones()->insertWidget(botones()->count() - 2, b);
    }
    cxBtnAceptar->setDefault(true);

    connect(BtnCalcularXCosto, &QPushButton::clicked, this, [this] { CalcularXCosto(); });
    connect(BtnCalcularXVenta, &QPushButton::clicked, this, [this] { CalcularXVenta(); });
    connect(BtnHistorico, &QPushButton::clicked, this, [this] { Historico(); });
    // The accept button follows the box both ways: unticking it disables accepting again, even
    // after a calculation had enabled it.
    connect(ChkCalculaAlEditar, &QCheckBox::toggled, cxBtnAceptar, &QPushButton::setEnabled);
    // Kept as a replaceable callable; Historico does nothing when it is empty.
    AbrirHistorico = [](const TRArticulo& A) { PrendeFrmArticulosMuestraMovDeArticulo(A); };
}

// Builds a numeric edit wired to the handover to the model. With keyboard tracking off,
// valueChanged waits until the entry is committed, not each keystroke, and it comes before
// editingFinished, so the mark is already set when SalirEdit looks at it.
QDoubleSpinBox* TFrmArticulosActPrecios::NuevoEdit(const QString& nombre)
{
    auto* e = new QDoubleSpinBox(this);
    e->setObjectName(nombre);
    e->setButtonSymbols(QAbstractSpinBox::NoButtons);
    e->setRange(-1e12, 1e12);
    e->setAlignment(Qt::AlignRight);
    e->setKeyboardTracking(false);
    e->setProperty(kTocado, false);
    // Only what the user types marks the edit: the window fills it with the
    // signals blocked.
    connect(e, &QDoubleSpinBox::valueChanged, this, [e] { e->setProperty(kTocado, true); });
    connect(e, &QDoubleSpinBox::editingFinished, this, [this, e] { RunGuarded([&] { SalirEdit(e); }); });
    return e;
}

// Puts a model figure on screen without it counting as user input. The spin box rounds to its
// decimals, so with two decimals 10.126 shows as 10.13; since the mark is cleared, merely passing
// through the edit does not send the rounded figure back to the model.
void TFrmArticulosActPrecios::Mostrar(QDoubleSpinBox* e, double v)
{
    const QSignalBlocker b(e);
    e->setValue(v);
    e->setProperty(kTocado, false);
}

bool TFrmArticulosActPrecios::Cambiado(QDoubleSpinBox* e) const { return e->property(kTocado).toBool(); }

// Hands the edit just left to the model. The edit is found by comparing pointers with each row,
// and after a match all rows are redrawn, because one figure can change others.
void TFrmArticulosActPrecios::SalirEdit(QDoubleSpinBox* e)
{
    const bool calcula = ChkCalculaAlEditar->isChecked();
    if (e == EdtNuevoCosto) {
        if (Cambiado(e)) {
            Modelo.NuevoCosto = e->value();
            Modelo.CostoEditado = e->value();
            // Cleared by hand, since this branch returns without the redraw that resets the marks
            // of the row edits. A new cost alone recalculates nothing here; it waits for the
            // calculation buttons.
            e->setProperty(kTocado, false);
        }
        return;
    }
    for (int n = 0; n < kFilasPrecios; ++n) {
        const size_t i = size_t(n);
        if (e == EdtRecargos[i]) {
            if (Cambiado(e))
                Modelo.SetRecargo(n, e->value());
            // Runs even when the value was not touched, unlike the final price below; the check
            // box state is passed on so that the model knows whether to calculate on leaving.
            Modelo.SalirRecargo(n, calcula);
        } else if (e == EdtPrecios[i]) {
            if (Cambiado(e))
                Modelo.SetPrecio(n, e->value());
            Modelo.SalirPrecio(n, calcula);
        } else if (e == EdtFinales[i]) {
            // A final price left as shown changes nothing.
            if (!Cambiado(e))
                return;
            Modelo.SetFinal(n, e->value());
            Modelo.SalirFinal(n);
        } else {
            continue;
        }
        ActualizarPreciosPantalla();
        return;
    }
}

void TFrmArticulosActPrecios::Encabezados()
{
    LblEncGravado->setText(Modelo.EncabezadoGravado());
    LblEncIva->setText(Modelo.EncabezadoIva());
    LblEncImpInt->setText(Modelo.EncabezadoImpInt());
}

// Overwrites every row edit and clears its mark, so anything typed must have reached the model
// before this is called, or it is lost.
void TFrmArticulosActPrecios::ActualizarPreciosPantalla()
{
    for (int n = 0; n < kFilasPrecios; ++n) {
        const size_t i = size_t(n);
        Mostrar(EdtRecargos[i], Modelo.Recargo(n));
        Mostrar(EdtPrecios[i], Modelo.Precio(n));
        LblGrav[i]->setText(Importe(Modelo.Grav(n)));
        LblIva[i]->setText(Importe(Modelo.Iva(n)));
        LblImpInt[i]->setText(Importe(Modelo.ImpInt(n)));
        Mostrar(EdtFinales[i], Modelo.Final(n));
        LblTitulos[i]->setText(GetNombrePrecio(kTiposPrecioFilas[i]));
    }
    Encabezados();
}

// Prepares the window for an article and returns false when the model cannot open it, in which
// case the caller reports it. Decimals are set before any value is shown because a spin box rounds
// what it receives to its current decimals.
bool TFrmArticulosActPrecios::PreparaFrm(const TRArticulo& Art, double NuevoCostoCompra, bool ModificaNvoCosto)
{
    Modelo.ModoAuto = false;
    Modelo.ReCalculoPrecios = false;
    Modelo.NuevoCosto = NuevoCostoCompra;
    Modelo.CostoEditado = NuevoCostoCompra;
    cxBtnAceptar->setEnabled(false);
    SetDisplayFormatCurrEdits(this, GetCDP());
    // The final prices take their own number of decimals, so this has to follow the general
    // formatting of the window's edits.
    for (QDoubleSpinBox* e : EdtFinales)
        e->setDecimals(GetCDDef());
    LblPreciosEn->setText(QStringLiteral("Precios en ") + GetDivisaNombre(Art.Divisa));
    Mostrar(EdtNuevoCosto, NuevoCostoCompra);
    setWindowTitle(Art.Codigo.str() + QStringLiteral(" - ") + Art.Descripcion.str());
    m_articulo = Art;

    if (!Modelo.Abrir(Art.IdArticulo))
        return false;
    Modelo.CalcularImportes(1);
    ActualizarPreciosPantalla();
    LblCostoUltCompra->setText(FormatFloat(GetCDPStr(), Modelo.Articulo().CostoUltimaCompra));
    // A zero date means there is none and is shown as empty text.
    LblFechaUltCompra->setText(
        Modelo.Articulo().FechaUltimaCompra == 0 ? QString() : FechaAStr(true, Modelo.Articulo().FechaUltimaCompra));
    EdtNuevoCosto->setReadOnly(!ModificaNvoCosto);
    EdtNuevoCosto->setEnabled(ModificaNvoCosto);
    // When the cost may be edited, the article's last purchase cost replaces the one passed in as
    // the starting value; otherwise the passed cost stays, read-only. The rows were already worked
    // out above and are not recalculated here.
    if (ModificaNvoCosto) {
        Modelo.NuevoCosto = Modelo.Articulo().CostoUltimaCompra;
        Modelo.CostoEditado = Modelo.NuevoCosto;
        Mostrar(EdtNuevoCosto, Modelo.NuevoCosto);
    }
    return true;
}

// Recalculates through the model, redraws the rows from the result and only then allows accepting;
// CalcularXVenta follows the same steps with the other calculation.
void TFrmArticulosActPrecios::CalcularXCosto()
{
    Modelo.CalcularXCosto();
    ActualizarPreciosPantalla();
    cxBtnAceptar->setEnabled(true);
}

void TFrmArticulosActPrecios::CalcularXVenta()
{
    Modelo.CalcularXVenta();
    ActualizarPreciosPantalla();
    cxBtnAceptar->setEnabled(true);
}

void TFrmArticulosActPrecios::Historico()
{
    if (AbrirHistorico)
        AbrirHistorico(m_articulo);
}

bool TFrmArticulosActPrecios::Aceptable()
{
    // Accepting can also be asked for from the keyboard, so the disabled button alone would not
    // stop it.
    if (!cxBtnAceptar->isEnabled())
        return false;
    // F2 does not leave the edit being typed into: what was typed counts.
    if (auto* e = qobject_cast<QDoubleSpinBox*>(focusWidget())) {
        // Commits the pending text, which fires valueChanged and sets the mark if the value
        // differs. SalirEdit then passes it on before the model is asked to accept.
        e->interpretText();
        if (Cambiado(e))
            SalirEdit(e);
    }
    // Starts as "still open", the outcome that closes nothing, until the model gives its own.
    TModeloActPrecios::TAceptar r = TModeloActPrecios::TAceptar::SigueAbierto;
    if (!RunGuarded([&] { r = Modelo.Aceptar(PreguntasAlUsuario()); }))
        return false;
    // The window closes itself here with the cancel result, and false keeps the accept path from
    // going on. A "still open" outcome also gives false, but leaves the window as it is.
    if (r == TModeloActPrecios::TAceptar::Cancelado) {
        done(mrCancel);
        return false;
    }
    return r == TModeloActPrecios::TAceptar::Aceptado;
}

// Gives 0 when the article could not be opened, 1 when the window was accepted and 2 when it was
// left any other way. The flag is shared by both callbacks, so the last one can tell a missing
// article from a cancelled window.
quint8 PrendeFrmArticulosActPrecios(const TRArticulo& Art, double NuevoCostoCompra, bool ModificaNvoCosto)
{
    bool existe = false;
    return PrendeModal<TFrmArticulosActPrecios>(
        nullptr,
        [&](TFrmArticulosActPrecios& f) {
            existe = f.PreparaFrm(Art, NuevoCostoCompra, ModificaNvoCosto);
            if (!existe)
                MsjInfo(kMsjNoExisteArticulo);
            return existe;
        },
        [&](TFrmArticulosActPrecios&, int r) { return existe ? quint8(r == mrOk ? 1 : 2) : quint8(0); });
}

} // namespace trv
