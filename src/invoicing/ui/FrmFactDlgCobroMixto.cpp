/*
 * Runs the modal dialog where the operator splits an amount over several payment modes, each with
 * its own surcharge. A TCobroMixto object makes the changes and works out which actions are
 * possible; the dialog asks it to act, then reads the items and the state back to redraw. Buttons
 * and function keys end in the same click handlers. PreparaFrm has to run before an action can
 * take effect, because it creates that object and fills in the questions it puts to the operator.
 * The totals handed to the caller are read by temporary voucher id after the window closes.
 */
#include "invoicing/ui/FrmFactDlgCobroMixto.h"

#include "core/text/Formatos.h"
#include "core/data/Divisas.h"
#include "core/messages/AppMessage.h"
#include "core/text/Decimal.h"
#include "core/ui/Pantalla.h"
#include "core/ui/PrendeModal.h"
#include "invoicing/ui/FrmModoPago.h"
#include "invoicing/ui/FrmTarjetas.h"
#include "vouchers/ui/ConEnterMueveFoco.h"

#include <QApplication>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace trv {

namespace {

// The static lives inside the function, so it exists from the first call on, whatever order the
// program's static objects are built in. It stays empty until SetBuscarBancoCobroMixto fills it.
std::function<qint64()>& BuscadorBanco()
{
    static std::function<qint64()> f;
    return f;
}

QString F2(double v) { return FormatFloat(QStringLiteral("0.00"), v); }
QString F2(ImporteExacto v) { return F2(v.real()); }
// What the grid and its footers show: the amounts with their separators.
QString Monto(double v) { return TextoImporte(v); }
QString Monto(ImporteExacto v) { return Monto(v.real()); }

// A number typed in the amount box: a comma or a point as decimal mark; a
// negative or what is not a number counts as cancelled.
std::optional<double> LeerImporte(const QString& texto)
{
    // Both decimal marks end up as a point: "12,50" is parsed as "12.50" and gives 12.5. Zero
    // passes, since only negative numbers are refused here.
    QString t = texto.trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    DecimalNumber d;
    if (t.isEmpty() || !DecimalNumber::Parse(t, d) || d.negative())
        return std::nullopt;
    return d.toDouble();
}

// The order must match the header labels in the constructor and the cell list in Refrescar, which
// are both filled by position. CantColumnas has to stay last because it serves as the column
// count, and the columns from CCuotas on are right-aligned.
enum ColumnasCMixto {
    CModoPago,
    CCodBanco,
    CTarjeta,
    CDescripcion,
    CCuotas,
    CImporte,
    CInteres,
    CRecargo,
    CCuota,
    CTotal,
    CantColumnas
};

} // namespace

// The function given returns the id of the chosen bank, or 0 when none was chosen.
void SetBuscarBancoCobroMixto(std::function<qint64()> buscar) { BuscadorBanco() = std::move(buscar); }

TFrmFactDlgCobroMixto::TFrmFactDlgCobroMixto(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmFactDlgCobroMixto"));
    setWindowTitle(QStringLiteral("Cobros con recargo"));
    resize(860, 420);
    auto boton = [this](const QString& texto, const char* nombre) {
        auto* b = new QPushButton(texto, this);
        b->setObjectName(QLatin1String(nombre));
        // In a QDialog, push buttons are auto-default, so Enter would press one of them; this
        // turns that off.
        b->setAutoDefault(false);
        b->installEventFilter(this);
        return b;
    };
    BtnEfectivo = boton(QStringLiteral("Efectivo [F10]"), "BtnEfectivo");
    BtnCredito = boton(QStringLiteral("T.Credito [F5]"), "BtnCredito");
    BtnDebito = boton(QStringLiteral("T.Debito [F6]"), "BtnDebito");
    BtnTransfer = boton(QStringLiteral("Transfer [F7]"), "BtnTransfer");
    BtnCtaCte = boton(QStringLiteral("Cta.Cte.[F8]"), "BtnCtaCte");
    BtnSaldo = boton(QStringLiteral("Saldo [F9]"), "BtnSaldo");
    BtnEliminar = boton(QStringLiteral("Eliminar [DEL]"), "BtnEliminar");
    BtnAceptar = boton(QStringLiteral("&Aceptar [F2]"), "BtnAceptar");
    BtnCancelar = boton(QStringLiteral("&Cancelar"), "BtnCancelar");

    Grilla = new QTableWidget(0, CantColumnas, this);
    Grilla->setObjectName(QStringLiteral("GrdCMixto"));
    Grilla->setHorizontalHeaderLabels({QStringLiteral("ModoPago"), QStringLiteral("CodBanco"),
                                       QStringLiteral("Tarjeta"), QStringLiteral("Descripcion"),
                                       QStringLiteral("Cuotas"), QStringLiteral("Importe"), QStringLiteral("% Interes"),
                                       QStringLiteral("Recargo"), QStringLiteral("Imp.Cuota"),
                                       QStringLiteral("Total Final")});
    Grilla->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grilla->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grilla->setSelectionMode(QAbstractItemView::SingleSelection);
    // Row i of the grid must stay item i of m_items. Refrescar and EliminarItem use the row number
    // as an index into that list, so sorting the view would select or delete the wrong item.
    Grilla->setSortingEnabled(false);
    Grilla->verticalHeader()->hide();
    // While the table has the focus it receives the keys first; the filter lets the shortcuts act
    // before the table's own key handling.
    Grilla->installEventFilter(this);
    LblSinPlanes = new QLabel(QStringLiteral("Sin Planes"), this);
    LblSinPlanes->setObjectName(QStringLiteral("LblSinPlanes"));
    LblSinPlanes->setAlignment(Qt::AlignCenter);

    auto etiqueta = [this](const char* nombre) {
        auto* l = new QLabel(this);
        l->setObjectName(QLatin1String(nombre));
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return l;
    };
    LblTotImporte = etiqueta("LblTotImporte");
    LblTotRecargo = etiqueta("LblTotRecargo");
    LblTotFinal = etiqueta("LblTotFinal");
    LblImporte = etiqueta("LblImporte");
    LblRestan = etiqueta("LblRestan");
    LblEstado = new QLabel(this);
    LblEstado->setObjectName(QStringLiteral("LblEstado"));

    auto* botones = new QHBoxLayout();
    for (QPushButton* b : {BtnEfectivo, BtnCredito, BtnDebito, BtnTransfer, BtnCtaCte, BtnSaldo, BtnEliminar})
        botones->addWidget(b);
    auto* pie = new QHBoxLayout();
    pie->addStretch(1);
    for (auto [texto, l] : {std::pair{"Importe", LblTotImporte}, std::pair{"Recargo", LblTotRecargo},
                            std::pair{"Total Final", LblTotFinal}}) {
        pie->addWidget(new QLabel(QLatin1String(texto) + QStringLiteral(" :"), this));
        pie->addWidget(l);
    }
    auto* abajo = new QHBoxLayout();
    abajo->addWidget(new QLabel(QStringLiteral("Importe :"), this));
    abajo->addWidget(LblImporte);
    abajo->addSpacing(24);
    abajo->addWidget(new QLabel(QStringLiteral("Restan :"), this));
    abajo->addWidget(LblRestan);
    abajo->addStretch(1);
    abajo->addWidget(BtnAceptar);
    abajo->addWidget(BtnCancelar);
    auto* raiz = new QVBoxLayout(this);
    raiz->addLayout(botones);
    raiz->addWidget(Grilla, 1);
    raiz->addWidget(LblSinPlanes);
    raiz->addLayout(pie);
    raiz->addLayout(abajo);
    raiz->addWidget(LblEstado);

    connect(Grilla, &QTableWidget::currentCellChanged, this, [this] { AlMover(); });
    connect(BtnAceptar, &QPushButton::clicked, this, [this] {
        if (BtnAceptar->isEnabled())
            done(mrOk);
    });
    connect(BtnCancelar, &QPushButton::clicked, this, [this] { done(mrCancel); });
    connect(BtnEliminar, &QPushButton::clicked, this, [this] { EliminarItem(); });
    // The inner lambda only touches m_cobro when Agregar calls it, after its check that the object
    // exists. The other payment buttons follow the same pattern.
    connect(BtnCredito, &QPushButton::clicked, this,
            [this] { Agregar(BtnCredito, [this] { return m_cobro->AgregarTarjetaCredito(Preguntas); }); });
    connect(BtnDebito, &QPushButton::clicked, this,
            [this] { Agregar(BtnDebito, [this] { return m_cobro->AgregarTarjetaDebito(Preguntas); }); });
    connect(BtnTransfer, &QPushButton::clicked, this,
            [this] { Agregar(BtnTransfer, [this] { return m_cobro->AgregarTransferencia(Preguntas); }); });
    connect(BtnCtaCte, &QPushButton::clicked, this,
            [this] { Agregar(BtnCtaCte, [this] { return m_cobro->AgregarCtaCte(Preguntas); }); });
    connect(BtnSaldo, &QPushButton::clicked, this,
            [this] { Agregar(BtnSaldo, [this] { return m_cobro->AgregarSaldo(Preguntas); }); });
    connect(BtnEfectivo, &QPushButton::clicked, this, [this] {
        Agregar(BtnEfectivo, [this] { return m_cobro->AgregarEfectivo(Preguntas, *m_efectivoRecibido); });
    });
    // Points at a member of the dialog until PreparaFrm redirects it to the caller's variable, so
    // the pointer is valid from construction on.
    m_efectivoRecibido = &m_sinEditor;
}

TFrmFactDlgCobroMixto::~TFrmFactDlgCobroMixto() = default;

// Keeps the address of EfectivoRecibido, so the caller's variable must live as long as the dialog
// can still take cash.
void TFrmFactDlgCobroMixto::PreparaFrm(const TEditorFacturador& ed, quint8 TipoComprobante, double Importe,
                                       double& EfectivoRecibido)
{
    m_efectivoRecibido = &EfectivoRecibido;
    m_cobro = std::make_unique<TCobroMixto>(ed, TipoComprobante, Importe);
    LblEstado->setText(m_cobro->TextoEstado());

    Preguntas.Pantalla = PreguntasAlUsuario();
    Preguntas.PedirImporte = [](const QString& titulo, ImporteExacto propuesta) -> std::optional<double> {
        TextRequest r;
        r.caption = titulo;
        r.prompt = titulo;
        // The proposal is written without thousands separators because the text comes back through
        // LeerImporte, which turns each comma into a point.
        r.value = F2(propuesta);
        const std::optional<QString> t = UserSeam().askText(r);
        // A closed box and a text that LeerImporte refuses give the same empty result, so both
        // count as cancelled.
        return t ? LeerImporte(*t) : std::nullopt;
    };
    Preguntas.ElegirPlan = [](bool debito) -> std::optional<qint64> {
        qint64 id = 0;
        if (PrendeFrmTarjetasPlanesABM(false, debito, id) != mrOk)
            return std::nullopt;
        return id;
    };
    // Empty both when no bank finder has been registered and when the finder returns 0.
    Preguntas.ElegirBanco = []() -> std::optional<qint64> {
        if (!BuscadorBanco())
            return std::nullopt;
        const qint64 id = BuscadorBanco()();
        return id == 0 ? std::nullopt : std::optional<qint64>(id);
    };
    Preguntas.Vuelto = [](qint32 IdEmp, bool superior, double aCobrar, double& recibido) -> std::optional<double> {
        // Works on a copy of the amount, which is returned only if the change window ends with
        // mrOk.
        double a = aCobrar;
        if (PrendeFrmDlgVuelto(IdEmp, GetAbrevDivisaDefault(), superior, a, recibido) != mrOk)
            return std::nullopt;
        return a;
    };
    Refrescar();
}

// Rebuilds the grid and the footers from the items of m_cobro and keeps the selection by item id,
// not by row number.
void TFrmFactDlgCobroMixto::Refrescar()
{
    if (!m_cobro)
        return;
    // Must be read before m_items is replaced, while the rows still match the old list; 0 stands
    // for no current row.
    const qint64 actual = Grilla->currentRow() >= 0 && Grilla->currentRow() < m_items.size()
                              ? m_items[Grilla->currentRow()].IdCompCMixto
                              : 0;
    m_items = m_cobro->Items();
    // Filling the grid would emit currentCellChanged and run AlMover on a half-filled table. With
    // the signals blocked, AlMover is called once by hand at the end.
    const QSignalBlocker bloqueo(Grilla);
    Grilla->setRowCount(int(m_items.size()));
    SumaExacta importe, recargo, total;
    // The first row is the fallback when the selected item is gone. With ids 7, 8 and 9 and 8
    // deleted, no id matches and row 0 is selected; after an addition, 8 is found again and stays
    // selected.
    int fila = m_items.isEmpty() ? -1 : 0;
    for (int i = 0; i < m_items.size(); ++i) {
        const TRCobroMixtoItem& it = m_items[i];
        const QStringList celdas{it.ModoPago,
                                 it.CodBanco,
                                 it.CodTarjeta,
                                 it.DescripcionPlan,
                                 QString::number(it.Cuotas),
                                 Monto(it.Importe),
                                 Monto(it.PorcInteres),
                                 Monto(it.ImporteRecargo),
                                 Monto(it.ImporteCuota),
                                 Monto(it.TotalConRecargo)};
        for (int c = 0; c < CantColumnas; ++c) {
            auto* item = new QTableWidgetItem(celdas[c]);
            if (c >= CCuotas)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // The table takes ownership of the item and deletes the one that was in the cell.
            Grilla->setItem(i, c, item);
        }
        // The footers add the item amounts themselves, not the formatted texts of the cells.
        importe.Sumar(it.Importe);
        recargo.Sumar(it.ImporteRecargo);
        total.Sumar(it.TotalConRecargo);
        if (it.IdCompCMixto == actual)
            fila = i;
    }
    if (fila >= 0)
        Grilla->setCurrentCell(fila, 0);
    LblSinPlanes->setVisible(m_items.isEmpty());
    LblTotImporte->setText(Monto(importe.Total()));
    LblTotRecargo->setText(Monto(recargo.Total()));
    LblTotFinal->setText(Monto(total.Total()));
    AlMover();
}

// Copies the state from m_cobro to the buttons and labels. The enabled flags govern the keys too,
// since Tecla checks them. Card and transfer buttons are not touched here and stay enabled.
void TFrmFactDlgCobroMixto::AlMover()
{
    if (!m_cobro)
        return;
    const TEstadoCobroMixto e = m_cobro->Estado();
    BtnEliminar->setEnabled(e.Eliminar);
    BtnEfectivo->setEnabled(e.Efectivo);
    BtnCtaCte->setEnabled(e.CtaCte);
    BtnSaldo->setEnabled(e.Saldo);
    BtnSaldo->setToolTip(e.HintSaldo);
    LblImporte->setText(e.Importe);
    LblRestan->setText(e.Restan);
    BtnAceptar->setEnabled(e.Aceptar);
}

// The result of the action is not used: the grid is reloaded whether something was added or the
// operator cancelled.
void TFrmFactDlgCobroMixto::Agregar(QPushButton* b, const std::function<bool()>& accion)
{
    if (!m_cobro || !b->isEnabled())
        return;
    RunGuarded([&] { accion(); });
    Refrescar();
}

void TFrmFactDlgCobroMixto::EliminarItem()
{
    if (!m_cobro || !BtnEliminar->isEnabled())
        return;
    // The current row is -1 when the grid is empty, hence the range check before indexing.
    const int fila = Grilla->currentRow();
    if (fila < 0 || fila >= m_items.size())
        return;
    const qint64 id = m_items[fila].IdCompCMixto;
    RunGuarded([&] { m_cobro->Eliminar(id); });
    Refrescar();
}

// True means the key is used up, which includes a shortcut whose button is disabled, so it does
// not go on to the focused widget.
bool TFrmFactDlgCobroMixto::Tecla(QKeyEvent* e)
{
    // The keypad flag is ignored so that Del on the numeric keypad also deletes. Any other
    // modifier, as in Ctrl+F5, leaves the key to the normal handling.
    if (e->modifiers() & ~Qt::KeypadModifier)
        return false;
    QPushButton* b = nullptr;
    switch (e->key()) {
    case Qt::Key_F2: b = BtnAceptar; break;
    case Qt::Key_F5: b = BtnCredito; break;
    case Qt::Key_F6: b = BtnDebito; break;
    case Qt::Key_F7: b = BtnTransfer; break;
    case Qt::Key_F8: b = BtnCtaCte; break;
    case Qt::Key_F9: b = BtnSaldo; break;
    case Qt::Key_F10: b = BtnEfectivo; break;
    case Qt::Key_Delete: b = BtnEliminar; break;
    case Qt::Key_Escape: done(mrCancel); return true;
    default: return false;
    }
    if (b->isEnabled())
        b->click();
    return true;
}

// Returning true keeps the key from the watched button or grid.
bool TFrmFactDlgCobroMixto::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::KeyPress && Tecla(static_cast<QKeyEvent*>(e)))
        return true;
    return QDialog::eventFilter(o, e);
}

// Serves the keys that reach the dialog itself, for example when no filtered widget has the focus.
void TFrmFactDlgCobroMixto::keyPressEvent(QKeyEvent* e)
{
    if (!Tecla(e))
        QDialog::keyPressEvent(e);
}

quint8 PrendeFrmFactDlgCobroMixto(const TEditorFacturador& ed, quint8 TipoComprobante, double ImporteARecargar,
                                  double& ImporteRecargo, double& EfectivoRecibido)
{
    // Without a temporary voucher or an amount there is nothing to split; both output values are
    // left as they were.
    if (ed.IdCompTmp() == 0 || ImporteARecargar == 0)
        return quint8(mrCancel);
    // Has to stay a named local: its lifetime spans the modal window below.
    const ConEnterMueveFoco conEnter;
    const int r = PrendeModal<TFrmFactDlgCobroMixto>(
        nullptr,
        [&](TFrmFactDlgCobroMixto& f) {
            // Stays false if PreparaFrm throws, so the setup step reports failure.
            bool ok = false;
            RunGuarded([&] {
                f.PreparaFrm(ed, TipoComprobante, ImporteARecargar, EfectivoRecibido);
                ok = true;
            });
            return ok;
        },
        [](TFrmFactDlgCobroMixto&, int r) { return r; }, QApplication::activeWindow());
    // Runs whatever the result of the window was, and replaces any cash figure written while it
    // was open. If the query throws, neither output is changed here, because both are assigned
    // after it.
    RunGuarded([&] {
        const TSumasCobroMixto s = GetSumasCobroMixto(ed.IdCompTmp());
        ImporteRecargo = s.Recargo.real();
        EfectivoRecibido = s.Efectivo.real();
    });
    return quint8(r);
}

} // namespace trv
