/*
 * Runs the modal dialog that edits one voucher line: code, description, quantity, unit price and
 * total. The dialog works on its own line object, m_linea, and the caller's record is written only
 * when the dialog is accepted. Leaving a control copies its text into m_linea, lets the line
 * search or calculate, and then Mostrar repaints the controls, the Aceptar button and the status
 * bar from the result. Article search goes through a shared table of callbacks, which
 * InstalarServiciosArticulosLIva must fill before the search button or F8 can open anything.
 */
#include "taxexports/ui/FrmDlgComprobanteDetalle.h"

#include "articles/ui/FrmArticulosMuestra.h"
#include "articles/ui/FrmArticulosRubros.h"
#include "core/data/Permisos.h"
#include "core/messages/AppMessage.h"
#include "core/messages/Mensajes.h"
#include "core/text/Decimal.h"
#include "core/ui/AppHooks.h"
#include "core/ui/FiltroTeclas.h"
#include "core/ui/PrendeModal.h"
#include "entities/EmpresasAltaRapida.h"
#include "vouchers/ui/ConEnterMueveFoco.h"

#include <QDoubleValidator>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>

namespace trv {

namespace {

// The C locale fixes the point as decimal sign and the comma as thousands sign, whatever the
// user's settings: 1234.5 gives "1,234.50". Numero and Mostrar count on this when they strip
// commas.
QString Monto(double v) { return FormatFloat(QStringLiteral("#,##0.00"), v, QLocale::c()); }

// Undoes Monto: "1,234.50" loses its comma and gives 1234.5. Empty or unreadable text gives 0,
// with no error reported.
double Numero(const QString& s)
{
    QString t = s.trimmed();
    t.remove(QLatin1Char(','));
    return t.toDouble();
}

// A number edit of at most 10 characters between the limits; what is
// outside them cannot be typed.
QLineEdit* EdicionNumero(QWidget* padre, const char* nombre, double minimo, double maximo)
{
    auto* e = new QLineEdit(padre);
    e->setObjectName(QLatin1String(nombre));
    e->setMaxLength(10);
    e->setAlignment(Qt::AlignRight);
    auto* v = new QDoubleValidator(minimo, maximo, 2, e);
    v->setNotation(QDoubleValidator::StandardNotation);
    // The validator must agree with Monto and Numero on the point as decimal sign. It also refuses
    // typed thousands separators, so Mostrar has to remove them before filling these edits.
    QLocale c = QLocale::c();
    c.setNumberOptions(QLocale::RejectGroupSeparator);
    v->setLocale(c);
    e->setValidator(v);
    return e;
}

} // namespace

// One instance for the whole program, built on first use and returned by reference, so callbacks
// set through it are seen by every later caller.
TServiciosArticulosLIva& ServiciosArticulosLIva()
{
    static TServiciosArticulosLIva s;
    return s;
}

void InstalarServiciosArticulosLIva()
{
    TServiciosArticulosLIva& s = ServiciosArticulosLIva();
    s.BuscarArticulo = [](quint8 TipoPrecio, const QString& RubrosIN, bool PanelActivos, TRArticulo& A) {
        // Only a result of 1 counts as an article chosen; anything else reaches the caller as
        // false.
        return PrendeFrmArticulosMuestra(ArtOrdXDescripcion, TipoPrecio, RubrosIN, TSOBTiposArticulos{}, true, true,
                                         PanelActivos, A) == 1;
    };
    s.ElegirRubros = [](QString& RubrosIN) {
        // The second text the rubros window fills is dropped here; the caller gets only RubrosIN
        // and the yes or no.
        QString rubros;
        return PrendeFrmRubrosArticulos(RubrosIN, rubros) == 1;
    };
}

TFrmDlgComprobanteDetalle::TFrmDlgComprobanteDetalle(const TRCompDetalle& CD, quint8 TipoPrecio, QWidget* parent)
    : TFrmDlgBase(parent), m_linea(CD, TipoPrecio)
{
    setObjectName(QStringLiteral("FrmDlgComprobanteDetalle"));
    setWindowTitle(kCaptionDlgComprobanteDetalle);
    JvEditCod = new QLineEdit(this);
    JvEditCod->setObjectName(QStringLiteral("JvEditCod"));
    JvEditCod->setMaxLength(20);
    EnMayusculas(JvEditCod);
    BtnBuscar = new QPushButton(QStringLiteral("..."), this);
    BtnBuscar->setObjectName(QStringLiteral("BtnBuscar"));
    BtnBuscar->setAutoDefault(false);
    JvEditDesc = new QLineEdit(this);
    JvEditDesc->setObjectName(QStringLiteral("JvEditDesc"));
    JvEditDesc->setMaxLength(120);
    JvCalcEdtCant = EdicionNumero(this, "JvCalcEdtCant", kCantidadMinima, kCantidadMaxima);
    JvCalcEditPU = EdicionNumero(this, "JvCalcEditPU", kImporteMinimo, kImporteMaximo);
    JvCalcEditTtl = EdicionNumero(this, "JvCalcEditTtl", kImporteMinimo, kImporteMaximo);
    if (TodosLosCamposEnMayuscula())
        EnMayusculas(JvEditDesc);

    auto* cod = new QHBoxLayout();
    cod->addWidget(JvEditCod);
    cod->addWidget(BtnBuscar);
    auto* form = new QFormLayout();
    form->addRow(QStringLiteral("Código"), cod);
    form->addRow(QStringLiteral("Descripción"), JvEditDesc);
    form->addRow(QStringLiteral("Cantidad"), JvCalcEdtCant);
    form->addRow(QStringLiteral("P.Unitario"), JvCalcEditPU);
    form->addRow(QStringLiteral("Total"), JvCalcEditTtl);
    cuerpo()->addLayout(form);
    StBar = new QStatusBar(this);
    StBar->setObjectName(QStringLiteral("StBar"));
    StBar->setSizeGripEnabled(false);
    layout()->addWidget(StBar);
    cxBtnAceptar->setObjectName(QStringLiteral("BitBtnXPAceptar"));
    cxBtnAceptar->setDefault(true);
    cxBtnCancelar->setObjectName(QStringLiteral("cxBtnCancel"));

    using O = TLineaComprobanteLIva::TOrigen;
    connect(JvEditCod, &QLineEdit::editingFinished, this, [this] { SalirCodigo(); });
    connect(BtnBuscar, &QPushButton::clicked, this, [this] { BuscarArticulo(); });
    connect(JvEditDesc, &QLineEdit::textEdited, this, [this](const QString& t) { m_linea.Descripcion = t; });
    // The three number edits share one pattern. Typing marks the line as modified, and leaving the
    // edit passes on which one it was, so that Calcular knows where the change came from.
    // textEdited fires for the user's typing but not for setText, so the repainting in Mostrar
    // does not mark the line as modified.
    for (O o : {O::Cantidad, O::Precio, O::Total}) {
        QLineEdit* e = EdicionDe(o);
        connect(e, &QLineEdit::textEdited, this, [this] { m_linea.Modificar(); });
        connect(e, &QLineEdit::editingFinished, this, [this, o] { SalirNumero(o); });
    }
    Mostrar();
}

QLineEdit* TFrmDlgComprobanteDetalle::EdicionDe(TLineaComprobanteLIva::TOrigen Origen) const
{
    switch (Origen) {
    case TLineaComprobanteLIva::TOrigen::Cantidad: return JvCalcEdtCant;
    case TLineaComprobanteLIva::TOrigen::Precio: return JvCalcEditPU;
    case TLineaComprobanteLIva::TOrigen::Total: return JvCalcEditTtl;
    }
    return JvCalcEdtCant;
}

// Takes everything from m_linea and overwrites what is in the edits, so whatever must survive has
// to be copied into the line first. The amounts lose their commas because the validators reject
// them: 1234.5 is shown as "1234.50".
void TFrmDlgComprobanteDetalle::Mostrar()
{
    JvEditCod->setText(m_linea.Codigo);
    JvEditDesc->setText(m_linea.Descripcion);
    JvCalcEdtCant->setText(Monto(m_linea.Cantidad).remove(QLatin1Char(',')));
    JvCalcEditPU->setText(Monto(m_linea.PrecioUnitario).remove(QLatin1Char(',')));
    JvCalcEditTtl->setText(Monto(m_linea.Total).remove(QLatin1Char(',')));
    cxBtnAceptar->setEnabled(m_linea.AceptarHabilitado);
    StBar->showMessage(m_linea.Estado);
}

void TFrmDlgComprobanteDetalle::SalirCodigo()
{
    m_linea.Codigo = JvEditCod->text().trimmed();
    // The edits' values are the line's before a search replaces them.
    m_linea.Cantidad = Numero(JvCalcEdtCant->text());
    // The quantity is already in the line at this point. Otherwise one typed just before would be
    // replaced by the older value when Mostrar repaints.
    RunGuarded([this] { m_linea.Buscar(); });
    Mostrar();
    // A status text left on the line sends the user back to the code; an empty one lets the focus
    // move on.
    if (!m_linea.Estado.isEmpty())
        JvEditCod->setFocus();
}

// Copies all three numbers as displayed, then recalculates only if something was typed, so tabbing
// through the edits does not run Calcular. Origen tells the line which of the three values was
// just left.
void TFrmDlgComprobanteDetalle::SalirNumero(TLineaComprobanteLIva::TOrigen Origen)
{
    m_linea.Cantidad = Numero(JvCalcEdtCant->text());
    m_linea.PrecioUnitario = Numero(JvCalcEditPU->text());
    m_linea.Total = Numero(JvCalcEditTtl->text());
    if (!m_linea.Modifico)
        return;
    RunGuarded([&] { m_linea.Calcular(Origen); });
    Mostrar();
}

void TFrmDlgComprobanteDetalle::BuscarArticulo()
{
    auto& buscar = ServiciosArticulosLIva().BuscarArticulo;
    // An empty callback means no search window was installed; the user is told and the line stays
    // as it was.
    if (!buscar) {
        ComandoNoDisponible(QStringLiteral("Buscar Artículo"));
        return;
    }
    TRArticulo a;
    QString rubros;
    RunGuarded([&] { rubros = GetRubrosINPermitidos(); });
    // Closing the search without a choice returns before the line or the controls are touched.
    if (!buscar(m_linea.TipoPrecio, rubros, false, a))
        return;
    m_linea.Cantidad = Numero(JvCalcEdtCant->text());
    RunGuarded([&] { m_linea.Elegir(a); });
    Mostrar();
}

// The button's state is the only test, and Mostrar sets it from the line's AceptarHabilitado. A
// change to the line therefore counts here only once Mostrar has run.
bool TFrmDlgComprobanteDetalle::Aceptable() { return cxBtnAceptar->isEnabled(); }

bool TFrmDlgComprobanteDetalle::TeclaDialogo(QKeyEvent* key)
{
    // F8 does the same as the "..." button and is reported as handled; other keys go on to the
    // base dialog.
    if (key->key() == Qt::Key_F8) {
        BuscarArticulo();
        return true;
    }
    return TFrmDlgBase::TeclaDialogo(key);
}

bool PrendeFrmDlgComprobanteDetalle(const QString& Titulo, quint8 TipoPrecio, TRCompDetalle& RCDetalle)
{
    // Held in a local so that it stays in force until the dialog has closed and this function
    // returns.
    const ConEnterMueveFoco conEnter;
    bool aceptado = false;
    RunGuarded([&] {
        aceptado = PrendeModal<TFrmDlgComprobanteDetalle>(
            nullptr,
            [&](TFrmDlgComprobanteDetalle& f) {
                f.PoneTitulo(Titulo, kCaptionDlgComprobanteDetalle);
                f.JvEditCod->setFocus();
            },
            [&](TFrmDlgComprobanteDetalle& f, int modal) {
                // Any result other than mrOk leaves RCDetalle untouched and makes the function
                // return false.
                if (modal != mrOk)
                    return false;
                // The description is taken from the edit once more, so the record gets exactly the
                // text on screen. It must come before Escribir, which copies the line into the
                // caller's record.
                f.Linea().Descripcion = f.JvEditDesc->text();
                f.Linea().Escribir(RCDetalle);
                return true;
            },
            RCDetalle, TipoPrecio);
    });
    return aceptado;
}

} // namespace trv
