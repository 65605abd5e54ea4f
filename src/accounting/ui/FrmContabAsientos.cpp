/*
 * Shows one journal entry and passes what the user does to Editor, which holds the header, the
 * lines, the chosen side and the mode. An edit goes from a button, key or cell to a call on
 * Editor, and then Mostrar redraws the window from Editor's state. While Mostrar fills the grid,
 * m_llenando keeps the grid's change signal from coming back as user edits. The two functions at
 * the end open the window modally, one at a time, and turn its outcome into a small result code.
 */
#include "accounting/ui/FrmContabAsientos.h"

#include "core/text/Formatos.h"
#include "core/ui/EditFecha.h"

#include "accounting/AsientosAutomaticos.h"
#include "accounting/Contab.h"
#include "accounting/ui/FrmContabAsientosMuestra.h"
#include "core/messages/AppMessage.h"
#include "core/messages/Disponibilidad.h"
#include "core/messages/Mensajes.h"
#include "core/ui/Pantalla.h"
#include "core/ui/PrendeModal.h"
#include "entities/Proveedores.h"

#include <QCloseEvent>
#include <QColor>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace trv {

TFrmContabAsientos* FrmContabAsientos = nullptr;

namespace {

// The numbers are the grid's column positions, in the order of the header labels and of the texts
// in Mostrar. The test with >= ColDebe there needs the amounts to come last.
enum Columna { ColCuenta = 0, ColDescripcion = 1, ColDebe = 2, ColHaber = 3 };

QPushButton* Boton(QWidget* padre, QLayout* l, const QString& texto, const char* nombre)
{
    auto* b = new QPushButton(texto, padre);
    b->setObjectName(QLatin1String(nombre));
    // Buttons in a QDialog are auto-default unless told otherwise, and Enter typed in a field
    // could then press one of them.
    b->setAutoDefault(false);
    l->addWidget(b);
    return b;
}

// An amount typed with either separator.
double Importe(const QString& texto)
{
    QString t = texto.trimmed();
    t.remove(QLatin1Char(' '));
    // As the grid shows it, in the regional format; else either separator.
    bool ok = false;
    const double regional = QLocale().toDouble(t, &ok);
    if (ok)
        return regional;
    if (t.contains(QLatin1Char(','))) {
        t.remove(QLatin1Char('.'));
        t.replace(QLatin1Char(','), QLatin1Char('.'));
    }
    return t.toDouble();
}

QString Monto(double v) { return TextoImporte(v); }

} // namespace

TFrmContabAsientos::TFrmContabAsientos(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmContabAsientos"));
    setWindowTitle(QStringLiteral("Ingreso de Asientos"));
    auto* v = new QVBoxLayout(this);

    PnlCabecera = new QWidget(this);
    auto* cab = new QHBoxLayout(PnlCabecera);
    cab->addWidget(new QLabel(QStringLiteral("Fecha :"), PnlCabecera));
    EdtFecha = new TEditFecha(PnlCabecera);
    EdtFecha->setObjectName(QStringLiteral("EdtFecha"));
    EdtFecha->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    cab->addWidget(EdtFecha);
    cab->addWidget(new QLabel(QStringLiteral("Concepto :"), PnlCabecera));
    EdtConcepto = new QLineEdit(PnlCabecera);
    EdtConcepto->setObjectName(QStringLiteral("EdtConcepto"));
    EdtConcepto->setMaxLength(120);
    cab->addWidget(EdtConcepto, 1);
    cab->addWidget(new QLabel(QStringLiteral("Número :"), PnlCabecera));
    EdtNumero = new QLineEdit(PnlCabecera);
    EdtNumero->setObjectName(QStringLiteral("EdtNumero"));
    EdtNumero->setReadOnly(true);
    cab->addWidget(EdtNumero);
    v->addWidget(PnlCabecera);

    PnlTitulos = new QWidget(this);
    auto* tit = new QHBoxLayout(PnlTitulos);
    tit->addWidget(new QLabel(QStringLiteral("Cuenta"), PnlTitulos));
    tit->addWidget(new QLabel(QStringLiteral("Descripción Cuenta"), PnlTitulos), 1);
    RbDebe = new QRadioButton(QStringLiteral("Debe [F5]"), PnlTitulos);
    RbDebe->setObjectName(QStringLiteral("RbDebe"));
    RbDebe->setChecked(true);
    RbHaber = new QRadioButton(QStringLiteral("Haber [F6]"), PnlTitulos);
    RbHaber->setObjectName(QStringLiteral("RbHaber"));
    tit->addWidget(RbDebe);
    tit->addWidget(RbHaber);
    v->addWidget(PnlTitulos);

    Grilla = new QTableWidget(0, 4, this);
    Grilla->setObjectName(QStringLiteral("Grilla"));
    Grilla->setHorizontalHeaderLabels(
        {QStringLiteral("Cuenta"), QStringLiteral("Descripción"), QStringLiteral("Debe"), QStringLiteral("Haber")});
    Grilla->horizontalHeader()->setSectionResizeMode(ColDescripcion, QHeaderView::Stretch);
    Grilla->verticalHeader()->hide();
    Grilla->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grilla->setEditTriggers(QAbstractItemView::NoEditTriggers);
    v->addWidget(Grilla, 1);

    PnlTotales = new QWidget(this);
    auto* tot = new QHBoxLayout(PnlTotales);
    tot->addWidget(new QLabel(QStringLiteral("Saldo :"), PnlTotales));
    LblSaldo = new QLabel(QStringLiteral("0.00"), PnlTotales);
    LblSaldo->setObjectName(QStringLiteral("LblSaldo"));
    tot->addWidget(LblSaldo);
    tot->addStretch(1);
    tot->addWidget(new QLabel(QStringLiteral("Totales :"), PnlTotales));
    LblTotalDebe = new QLabel(QStringLiteral("0.00"), PnlTotales);
    LblTotalDebe->setObjectName(QStringLiteral("LblTotalDebe"));
    LblTotalHaber = new QLabel(QStringLiteral("0.00"), PnlTotales);
    LblTotalHaber->setObjectName(QStringLiteral("LblTotalHaber"));
    tot->addWidget(LblTotalDebe);
    tot->addWidget(LblTotalHaber);
    v->addWidget(PnlTotales);

    auto* bot = new QHBoxLayout();
    BtnAgregarCuenta = Boton(this, bot, QStringLiteral("&Agregar Cuenta [F8]"), "BtnAgregarCuenta");
    BtnEliminarItem = Boton(this, bot, QStringLiteral("&Eliminar Item"), "BtnEliminarItem");
    BtnCopiarAsiento = Boton(this, bot, QStringLiteral("Copiar Asiento"), "BtnCopiarAsiento");
    BtnTerminar = Boton(this, bot, QStringLiteral("Terminar [F9]"), "BtnTerminar");
    BtnModificar = Boton(this, bot, QStringLiteral("Modificar Asiento"), "BtnModificar");
    BtnEliminarAsiento = Boton(this, bot, QStringLiteral("Eliminar Asiento"), "BtnEliminarAsiento");
    BtnComprobantes = Boton(this, bot, QStringLiteral("Comprobantes Procesados"), "BtnComprobantes");
    // This button has the same caption as the one before it; the object name and the handler tell
    // them apart.
    BtnComprobantesSinBalancear =
        Boton(this, bot, QStringLiteral("Comprobantes Procesados"), "BtnComprobantesSinBalancear");
    BtnSalir = Boton(this, bot, QStringLiteral("&Salir"), "BtnSalir");
    v->addLayout(bot);
    LblItems = new QLabel(this);
    LblItems->setObjectName(QStringLiteral("LblItems"));
    v->addWidget(LblItems);

    connect(BtnAgregarCuenta, &QPushButton::clicked, this, [this] { AgregarCuenta(); });
    connect(BtnEliminarItem, &QPushButton::clicked, this, [this] { EliminarItem(); });
    connect(BtnCopiarAsiento, &QPushButton::clicked, this, [this] { CopiarAsiento(); });
    connect(BtnTerminar, &QPushButton::clicked, this, [this] { Terminar(); });
    connect(BtnModificar, &QPushButton::clicked, this, [this] { Modificar(); });
    connect(BtnEliminarAsiento, &QPushButton::clicked, this, [this] { EliminarAsiento(); });
    connect(BtnComprobantes, &QPushButton::clicked, this, [this] { ComprobantesProcesados(); });
    connect(BtnComprobantesSinBalancear, &QPushButton::clicked, this, [this] { ComprobantesSinBalancear(); });
    connect(BtnSalir, &QPushButton::clicked, this, [this] { Salir(); });
    // setChecked does not emit clicked, so Mostrar can set both buttons without starting
    // ElegirLado again.
    connect(RbDebe, &QRadioButton::clicked, this, [this] { ElegirLado(TLadoAsiento::Debe); });
    connect(RbHaber, &QRadioButton::clicked, this, [this] { ElegirLado(TLadoAsiento::Haber); });
    connect(EdtFecha, &QDateEdit::editingFinished, this,
            [this] { Editor.Cabecera.Fecha = ToTDateTime(EdtFecha->date()); });
    // textEdited leaves out changes made by setText, so a redraw does not write the concept back
    // into Editor.
    connect(EdtConcepto, &QLineEdit::textEdited, this, [this](const QString& t) { Editor.Cabecera.Concepto = t; });
    // itemChanged also fires for items the program sets, hence the m_llenando test. Row, column
    // and text are taken out first, because CeldaEditada redraws and replaces the item the signal
    // refers to.
    connect(Grilla, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* it) {
        if (!m_llenando)
            CeldaEditada(it->row(), it->column(), it->text());
    });
    Editable(false);
}

TFrmContabAsientos::~TFrmContabAsientos() = default;

// An entry opened for viewing (EsMuestra) has its panels disabled and its entry buttons hidden
// until editing starts; another entry keeps them whatever si says. The grid follows si alone:
// whole rows to read, single cells to edit.
void TFrmContabAsientos::Editable(bool si)
{
    PnlCabecera->setEnabled(si || !Editor.EsMuestra);
    PnlTitulos->setEnabled(si || !Editor.EsMuestra);
    PnlTotales->setEnabled(si || !Editor.EsMuestra);
    for (QPushButton* b : {BtnAgregarCuenta, BtnEliminarItem, BtnCopiarAsiento, BtnTerminar})
        b->setVisible(si || !Editor.EsMuestra);
    Grilla->setSelectionBehavior(si ? QAbstractItemView::SelectItems : QAbstractItemView::SelectRows);
    // The triggers apply to the grid as a whole; the item flags set in Mostrar then limit typing
    // to the account and the amount on the chosen side.
    Grilla->setEditTriggers(si ? QAbstractItemView::AllEditTriggers : QAbstractItemView::NoEditTriggers);
}

void TFrmContabAsientos::Mostrar()
{
    m_llenando = true;
    const TRAsiento& c = Editor.Cabecera;
    EdtFecha->setDate(ToQDate(c.Fecha));
    EdtConcepto->setText(c.Concepto);
    EdtNumero->setText(c.NroAsiento == 0 ? QString() : QString::number(c.NroAsiento));
    EdtNumero->setVisible(Editor.EsMuestra);
    Grilla->setRowCount(int(Editor.Lineas.size()));
    for (int i = 0; i < int(Editor.Lineas.size()); ++i) {
        const TLineaAsiento& l = Editor.Lineas[size_t(i)];
        const QStringList textos{l.CodigoCta, l.DescripcionCta, Monto(l.ValorDebe), Monto(l.ValorHaber)};
        for (int col = 0; col < 4; ++col) {
            auto* it = new QTableWidgetItem(textos[col]);
            Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
            const bool lado = (col == ColDebe && Editor.Lado == TLadoAsiento::Debe) ||
                              (col == ColHaber && Editor.Lado == TLadoAsiento::Haber);
            if (Editor.Editando && (col == ColCuenta || lado))
                f |= Qt::ItemIsEditable;
            it->setFlags(f);
            if (col >= ColDebe)
                it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // Odd rows light green, as the printed journal's bands.
            if (i % 2 == 1)
                it->setBackground(QColor(231, 241, 231));
            // The grid owns the item from here on and deletes the one it replaces, so a redraw can
            // make new items each time.
            Grilla->setItem(i, col, it);
        }
    }
    m_llenando = false;
    LblTotalDebe->setText(TEditorAsiento::FormatoTotal(Editor.TotalDebe()));
    LblTotalHaber->setText(TEditorAsiento::FormatoTotal(Editor.TotalHaber()));
    // The sign is dropped, so the label tells the size of the difference and not its side: a
    // balance of -30 is formatted as 30.
    LblSaldo->setText(TEditorAsiento::FormatoTotal(qAbs(Editor.TotalSaldo())));
    RbDebe->setChecked(Editor.Lado == TLadoAsiento::Debe);
    RbHaber->setChecked(Editor.Lado == TLadoAsiento::Haber);
    // Terminar reads this state back, so it also decides whether F9 works.
    BtnTerminar->setEnabled(Editor.HayLineas());
    BtnEliminarItem->setEnabled(!Editor.Lineas.empty());
    BtnEliminarAsiento->setVisible(Editor.EsMuestra || Editor.XParam);
    BtnModificar->setVisible(Editor.EsMuestra || Editor.XParam);
    LblItems->setText(QStringLiteral("Items ") + QString::number(Editor.Lineas.size()));
    setWindowTitle(Editor.Titulo());
    Editable(Editor.Editando);
}

void TFrmContabAsientos::Modificar()
{
    Editor.Modificar();
    Mostrar();
}

void TFrmContabAsientos::CeldaEditada(int fila, int columna, const QString& texto)
{
    bool cuentaValida = false;
    RunGuarded([&] {
        const TPreguntasPantalla p = PreguntasAlUsuario();
        // A row past the last line gets a new line first, and fila then takes that line's index
        // for the calls below.
        if (fila >= int(Editor.Lineas.size()))
            fila = Editor.AgregarLineaVacia();
        switch (columna) {
        case ColCuenta: cuentaValida = Editor.SalirColumnaCuenta(fila, texto, p); break;
        case ColDebe: Editor.SetDebe(fila, Importe(texto)); break;
        case ColHaber: Editor.SetHaber(fila, Importe(texto)); break;
        default: break;
        }
    });
    Mostrar();
    // A good account goes on to the amount of its usual balance; a refused
    // one back to the account.
    if (columna == ColCuenta && fila < Grilla->rowCount())
        Grilla->setCurrentCell(fila,
                               cuentaValida ? (Editor.Lado == TLadoAsiento::Debe ? ColDebe : ColHaber) : ColCuenta);
}

void TFrmContabAsientos::AgregarCuenta()
{
    // F8 gets here even when the button is hidden, so the mode is tested here.
    if (!Editor.Editando)
        return;
    RunGuarded([this] {
        const int f = Grilla->currentRow();
        // The picker starts on the account of the current line, or on the last one consulted when
        // there is no such line or its account is 0. The same variable brings the choice back,
        // used when the picker returns 1.
        qint32 id = f >= 0 && f < int(Editor.Lineas.size()) && Editor.Lineas[size_t(f)].IdCuentaContab != 0
                        ? Editor.Lineas[size_t(f)].IdCuentaContab
                        : Editor.IdUltCtaConsultada;
        if (SeleccionarCuentaContable(QStringLiteral("Seleccione un Cuenta Imputable"), id, true) == 1)
            Editor.AgregarCuenta(id, PreguntasAlUsuario());
    });
    Mostrar();
    Grilla->setFocus();
    // The cursor goes to the last line after a cancelled choice too; with no lines the row is -1,
    // which is no cell.
    Grilla->setCurrentCell(int(Editor.Lineas.size()) - 1, Editor.Lado == TLadoAsiento::Debe ? ColDebe : ColHaber);
}

void TFrmContabAsientos::EliminarItem()
{
    RunGuarded([this] { Editor.EliminarLinea(Grilla->currentRow(), PreguntasAlUsuario()); });
    Mostrar();
    Grilla->setCurrentCell(qMax(0, Grilla->currentRow()), ColCuenta);
}

void TFrmContabAsientos::CopiarAsiento()
{
    qint32 id = 0;
    if (PrendeFrmContabAsientosMuestra(id) != 1 || id == 0)
        return;
    RunGuarded([&] { Editor.CopiarDe(id); });
    Mostrar();
    EdtConcepto->setFocus();
}

void TFrmContabAsientos::Terminar()
{
    // F9 calls this method directly, so the button's state is what stops an entry with no lines.
    if (!BtnTerminar->isEnabled())
        return;
    // F9 does not move the focus, so the date field may not have sent editingFinished yet; both
    // fields are read once more before saving.
    Editor.Cabecera.Fecha = ToTDateTime(EdtFecha->date());
    Editor.Cabecera.Concepto = EdtConcepto->text();
    // A disabled window takes no second click or F9 while the entry is stored. It has to be
    // enabled again before setFocus, which does nothing on a disabled widget.
    setEnabled(false);
    bool ok = false;
    RunGuarded([&] { ok = Editor.Terminar(PreguntasAlUsuario()); });
    setEnabled(true);
    if (!ok) {
        EdtFecha->setFocus();
        return;
    }
    // An entry opened by its id or handed over by a caller ends the window here; otherwise the
    // window stays open with a fresh entry, for typing one after another.
    if (Editor.EsMuestra || Editor.XParam) {
        done(mrOk);
        return;
    }
    RunGuarded([this] { Editor.Nuevo(); });
    Mostrar();
    EdtFecha->setFocus();
}

void TFrmContabAsientos::EliminarAsiento()
{
    bool ok = false;
    RunGuarded([&] { ok = Editor.Eliminar(PreguntasAlUsuario()); });
    if (ok)
        done(mrOk);
}

void TFrmContabAsientos::ComprobantesProcesados()
{
    QString ids;
    // The ids come as one text, empty when there is nothing to open; the entry itself is not
    // redrawn.
    RunGuarded([&] { ids = Editor.ComprobantesProcesados(PreguntasAlUsuario()); });
    if (!ids.isEmpty())
        SiDisponible(QStringLiteral("Comprobantes Procesados"), [&] {
            ProveedorComprobantes().ComprobantesMuestra(QStringLiteral("Comprobantes Procesados"), ids);
        });
}

void TFrmContabAsientos::ComprobantesSinBalancear()
{
    QString ids;
    RunGuarded([&] { ids = Editor.ComprobantesSinBalancear(PreguntasAlUsuario()); });
    if (!ids.isEmpty())
        SiDisponible(QStringLiteral("Comprobantes Procesados que no Balancean"), [&] {
            ProveedorComprobantes().ComprobantesSinBalancear(QStringLiteral("Comprobantes Procesados que no Balancean"),
                                                             ids);
        });
}

void TFrmContabAsientos::Salir()
{
    // Editor decides whether the window may close; a false answer keeps it open with the entry as
    // it is.
    if (Editor.Salir(PreguntasAlUsuario()))
        done(mrCancel);
}

void TFrmContabAsientos::ElegirLado(TLadoAsiento lado)
{
    // A click has already moved the radio button when Editor refuses the side, so the redraw sets
    // it back to Editor.Lado.
    if (!Editor.ElegirLado(Grilla->currentRow(), lado)) {
        Mostrar();
        return;
    }
    Mostrar();
    Grilla->setCurrentCell(Grilla->currentRow(), lado == TLadoAsiento::Debe ? ColDebe : ColHaber);
}

void TFrmContabAsientos::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    // QDialog's own handling of Escape would reject the dialog at once; through Salir, Editor is
    // asked first.
    case Qt::Key_Escape: Salir(); return;
    case Qt::Key_F5: ElegirLado(TLadoAsiento::Debe); return;
    case Qt::Key_F6: ElegirLado(TLadoAsiento::Haber); return;
    case Qt::Key_F8: AgregarCuenta(); return;
    case Qt::Key_F9: Terminar(); return;
    default: QDialog::keyPressEvent(event);
    }
}

void TFrmContabAsientos::closeEvent(QCloseEvent* event)
{
    Editor.Editando = false;
    QDialog::closeEvent(event);
}

// The result is 0 when a window is already open or Editor finds nothing to show, else the dialog's
// result. IdUltAsientoGenerado changes only with mrOk, so after a cancel the caller still has its
// old value.
quint8 PrendeFrmContabAsientoXParam(const TAsientoConDetalle& AsientoConDetalle, const QString& IdsCompProc,
                                    qint32& IdUltAsientoGenerado)
{
    if (FrmContabAsientos) {
        MsjError(MsjEditorAsientosAbierto);
        return 0;
    }
    // Both lambdas share this flag by reference: the first sets it while loading, and the second
    // uses it to tell a window with nothing to show from one the user closed.
    bool hay = false;
    return PrendeModal(
        &FrmContabAsientos,
        [&](TFrmContabAsientos& f) {
            hay = f.Editor.AbrirXParam(AsientoConDetalle, IdsCompProc);
            if (hay)
                f.Mostrar();
            return hay;
        },
        [&](TFrmContabAsientos& f, int r) {
            if (!hay)
                return quint8(0);
            if (r == mrOk)
                IdUltAsientoGenerado = f.Editor.IdUltAsientoGenerado;
            return quint8(r);
        });
}

// Works as the function above, with a stored entry loaded by its id. mrOk comes back after a save
// or a deletion and mrCancel after Salir, so the caller can tell whether the entry may have
// changed.
quint8 PrendeFrmContabAsientoMuestra(qint32 IdAsiento)
{
    if (FrmContabAsientos) {
        MsjError(MsjEditorAsientosAbierto);
        return 0;
    }
    bool hay = false;
    return PrendeModal(
        &FrmContabAsientos,
        [&](TFrmContabAsientos& f) {
            hay = f.Editor.AbrirMuestra(IdAsiento);
            if (hay)
                f.Mostrar();
            return hay;
        },
        [&](TFrmContabAsientos&, int r) { return hay ? quint8(r) : quint8(0); });
}

} // namespace trv
