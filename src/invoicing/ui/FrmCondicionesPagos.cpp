/*
 * Lists the payment conditions, either to maintain them or to choose one. PreparaFrm sets the mode
 * and the type filter, and Cargar fills the grid from m_lista, row for row. In maintenance, Editar
 * copies a condition into m_fila and opens the panel, Grabar writes it back, and m_editando tells
 * whether a change is pending. In selection the panel and the maintenance buttons are hidden, and
 * the caller reads the chosen row with Actual after the dialog closes.
 */
#include "invoicing/ui/FrmCondicionesPagos.h"

#include "core/messages/AppMessage.h"
#include "core/ui/Pantalla.h"
#include "core/ui/PrendeModal.h"
#include "entities/EmpresasAltaRapida.h"

#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

namespace trv {

namespace {

QPushButton* Boton(QWidget* parent, const QString& texto, const QString& nombre)
{
    auto* b = new QPushButton(texto, parent);
    b->setObjectName(nombre);
    // In a dialog Qt makes push buttons auto-default, and Enter would then click one of them; here
    // keyPressEvent decides what Enter does.
    b->setAutoDefault(false);
    return b;
}

// The keypad flag is ignored because the Enter of the numeric keypad carries it; Shift, Ctrl or
// Alt make the result false.
bool SinModificadores(const QKeyEvent* e) { return !(e->modifiers() & ~Qt::KeypadModifier); }

} // namespace

TFrmCondicionesPagosABM::TFrmCondicionesPagosABM(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmCondicionesPagosABM"));
    setWindowTitle(QStringLiteral("ABM de Condiciones de Pago"));
    Grilla = new QTableWidget(0, 1, this);
    Grilla->setObjectName(QStringLiteral("Grilla"));
    Grilla->setHorizontalHeaderLabels({QStringLiteral("Condiciones de Pago")});
    Grilla->horizontalHeader()->setStretchLastSection(true);
    Grilla->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grilla->setSelectionMode(QAbstractItemView::SingleSelection);
    Grilla->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grilla->verticalHeader()->hide();
    LblSinDatos = new QLabel(QStringLiteral("Sin datos"), this);
    LblSinDatos->setObjectName(QStringLiteral("LblSinDatos"));
    PnlEdicion = new QGroupBox(this);
    PnlEdicion->setObjectName(QStringLiteral("PnlEdicion"));
    EdtDescripcion = new QLineEdit(PnlEdicion);
    EdtDescripcion->setObjectName(QStringLiteral("EdtDescripcion"));
    EdtDescripcion->setMaxLength(100);
    // The textEdited signal comes only from typing, so the setText inside does not call this
    // handler again. That setText also moves the cursor to the end, hence the position saved and
    // put back for edits in the middle of the text.
    if (TodosLosCamposEnMayuscula())
        connect(EdtDescripcion, &QLineEdit::textEdited, EdtDescripcion, [this](const QString& t) {
            const int pos = EdtDescripcion->cursorPosition();
            EdtDescripcion->setText(t.toUpper());
            EdtDescripcion->setCursorPosition(pos);
        });
    CmbTipo = new QComboBox(PnlEdicion);
    CmbTipo->setObjectName(QStringLiteral("CmbTipo"));
    CmbTipo->setToolTip(QStringLiteral("Tipificación"));
    // The type's number travels as the entry's data: Editar finds the entry by it and Grabar reads
    // it back, so the order of the list does not matter.
    for (const TTipoCondPagoItem& t : TiposCondicionPagoLista())
        CmbTipo->addItem(t.Nombre, int(t.Tipo));
    SpnDias = new QSpinBox(PnlEdicion);
    SpnDias->setObjectName(QStringLiteral("SpnDias"));
    // The upper limit is the largest qint16, the type Grabar converts the days to.
    SpnDias->setRange(0, 32767);
    auto* form = new QFormLayout(PnlEdicion);
    form->addRow(QStringLiteral("Condición de Pago :"), EdtDescripcion);
    form->addRow(QStringLiteral("Tipo :"), CmbTipo);
    form->addRow(QStringLiteral("Cantidad dias Vto. :"), SpnDias);
    BtnNuevo = Boton(this, QStringLiteral("&Nuevo"), QStringLiteral("BtnNuevo"));
    BtnEdita = Boton(this, QStringLiteral("&Edita"), QStringLiteral("BtnEdita"));
    BtnElimina = Boton(this, QStringLiteral("&Elimina"), QStringLiteral("BtnElimina"));
    BtnGrabar = Boton(this, QStringLiteral("&Grabar"), QStringLiteral("BtnGrabar"));
    BtnAceptar = Boton(this, QStringLiteral("&Aceptar [F2]"), QStringLiteral("BtnAceptar"));
    BtnCancelar = Boton(this, QStringLiteral("&Cancelar"), QStringLiteral("BtnCancelar"));
    auto* abm = new QHBoxLayout();
    for (QPushButton* b : {BtnNuevo, BtnEdita, BtnElimina, BtnGrabar})
        abm->addWidget(b);
    abm->addStretch(1);
    auto* botones = new QHBoxLayout();
    botones->addStretch(1);
    botones->addWidget(BtnAceptar);
    botones->addWidget(BtnCancelar);
    auto* raiz = new QVBoxLayout(this);
    raiz->addLayout(abm);
    raiz->addWidget(Grilla, 1);
    raiz->addWidget(LblSinDatos);
    raiz->addWidget(PnlEdicion);
    raiz->addLayout(botones);
    connect(BtnNuevo, &QPushButton::clicked, this, [this] { Editar(true); });
    connect(BtnEdita, &QPushButton::clicked, this, [this] { Editar(false); });
    connect(BtnElimina, &QPushButton::clicked, this, [this] { Eliminar(); });
    connect(BtnGrabar, &QPushButton::clicked, this, [this] { Grabar(); });
    connect(BtnAceptar, &QPushButton::clicked, this, [this] { Aceptar(); });
    connect(BtnCancelar, &QPushButton::clicked, this, [this] { reject(); });
    connect(Grilla, &QTableWidget::cellDoubleClicked, this, [this] { Aceptar(); });
    // Leaves the panel and the save button disabled until Editar opens them.
    FinEdicion();
}

void TFrmCondicionesPagosABM::PreparaFrm(bool Seleccion, const TSetOfByte& Tipos, quint16 IdCondPago)
{
    m_seleccion = Seleccion;
    // Must be set before Cargar, which filters the list by it, also on the reloads after saving or
    // deleting.
    m_tipos = Tipos;
    for (QWidget* w : std::initializer_list<QWidget*>{PnlEdicion, BtnNuevo, BtnEdita, BtnElimina, BtnGrabar})
        w->setVisible(!Seleccion);
    if (Seleccion)
        setWindowTitle(QStringLiteral("Seleccione Condición de pago"));
    Cargar(IdCondPago);
    Grilla->setFocus();
}

// Reads the list again and puts the cursor on the row FilaDeCondicionPago gives for the id. An
// empty list shows the "Sin datos" label and sets no current row.
void TFrmCondicionesPagosABM::Cargar(quint16 IdCondPago)
{
    m_lista = GetCondicionesPagoSeleccion(m_tipos);
    Grilla->setRowCount(int(m_lista.size()));
    for (int i = 0; i < m_lista.size(); ++i)
        Grilla->setItem(i, 0, new QTableWidgetItem(m_lista[i].Descripcion));
    LblSinDatos->setVisible(m_lista.isEmpty());
    if (!m_lista.isEmpty())
        Grilla->setCurrentCell(FilaDeCondicionPago(m_lista, IdCondPago), 0);
}

// Without a current row it returns a blank record, whose id 0 the callers take as "nothing
// chosen".
TRCondicionPago TFrmCondicionesPagosABM::Actual() const
{
    const int f = Grilla->currentRow();
    return f >= 0 && f < m_lista.size() ? m_lista[f] : TRCondicionPago{};
}

// A new condition starts from a blank record with id 0 and an edit from a copy of the current row,
// so m_fila carries the id that Grabar passes on. Nothing in the grid changes before the save.
void TFrmCondicionesPagosABM::Editar(bool Nuevo)
{
    if (m_seleccion)
        return;
    if (Nuevo) {
        m_fila = TRCondicionPago{};
    } else {
        m_fila = Actual();
        if (m_fila.IdCondicionPago == 0)
            return;
    }
    EdtDescripcion->setText(m_fila.Descripcion);
    const int i = CmbTipo->findData(int(m_fila.TipoCondicionPago));
    // A type that is not in the list shows the first entry, and saving then stores that entry's
    // type.
    CmbTipo->setCurrentIndex(i < 0 ? 0 : i);
    SpnDias->setValue(m_fila.DiasFVtoComprobante);
    m_editando = true;
    PnlEdicion->setEnabled(true);
    BtnGrabar->setEnabled(true);
    CmbTipo->setFocus();
}

void TFrmCondicionesPagosABM::FinEdicion()
{
    m_editando = false;
    PnlEdicion->setEnabled(false);
    BtnGrabar->setEnabled(false);
}

void TFrmCondicionesPagosABM::Grabar()
{
    if (!m_editando)
        return;
    m_fila.Descripcion = EdtDescripcion->text();
    m_fila.TipoCondicionPago = qint16(CmbTipo->currentData().toInt());
    m_fila.DiasFVtoComprobante = qint16(SpnDias->value());
    // When the save fails the panel stays open with the user's text and m_editando stays true,
    // which is how Aceptar learns of the failure.
    if (RunGuarded([this] { GrabarCondicionPago(m_fila); })) {
        FinEdicion();
        // Read after the save, so that the grid shows the stored list with the cursor placed by
        // this record's id.
        Cargar(m_fila.IdCondicionPago);
    }
}

void TFrmCondicionesPagosABM::Eliminar()
{
    // A copy, because Cargar replaces the list further down.
    const TRCondicionPago c = Actual();
    if (m_seleccion || c.IdCondicionPago == 0)
        return;
    if (!PreguntasAlUsuario().Confirmar(QStringLiteral("Seguro de eliminar la Condición de Pago?")))
        return;
    RunGuarded([&c] { EliminarCondicionPago(c.IdCondicionPago); });
    // Runs whether or not the deletion succeeded: a pending edit is dropped and the grid shows
    // what is stored now.
    FinEdicion();
    Cargar(0);
}

void TFrmCondicionesPagosABM::Aceptar()
{
    // A pending change is saved first.
    if (m_editando) {
        Grabar();
        // Still editing means that the save failed, so the dialog stays open and the change is not
        // lost.
        if (m_editando)
            return;
    }
    done(mrOk);
}

// Escape, the cancel button and the window's close button all end here, and a pending change is
// dropped without a question.
void TFrmCondicionesPagosABM::reject()
{
    FinEdicion();
    done(mrCancel);
}

void TFrmCondicionesPagosABM::keyPressEvent(QKeyEvent* e)
{
    if (SinModificadores(e)) {
        switch (e->key()) {
        case Qt::Key_F2: Aceptar(); return;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // Enter accepts only when selecting. In maintenance it goes on to QDialog, which finds
            // no default button, so Enter in a field does not close the dialog.
            if (m_seleccion) {
                Aceptar();
                return;
            }
            break;
        case Qt::Key_Escape: reject(); return;
        default: break;
        }
    }
    QDialog::keyPressEvent(e);
}

// Both parameters change together, and only on an OK with a real row; after a cancel or on an
// empty list they keep the values they came with.
int PrendeFrmCondicionesPagosField(const TSetOfByte& InTiposCondPagos, quint16& IdCondPago, qint16& TCondPagoField)
{
    return PrendeModal<TFrmCondicionesPagosABM>(
        nullptr,
        [&](TFrmCondicionesPagosABM& f) {
            // Stays false when PreparaFrm fails before its end, so a half-filled list is reported
            // as not ready.
            bool ok = false;
            RunGuarded([&] {
                f.PreparaFrm(true, InTiposCondPagos, IdCondPago);
                ok = true;
            });
            return ok;
        },
        [&](TFrmCondicionesPagosABM& f, int r) {
            const TRCondicionPago c = f.Actual();
            if (r == mrOk && c.IdCondicionPago != 0) {
                IdCondPago = c.IdCondicionPago;
                TCondPagoField = c.TipoCondicionPago;
            }
            return r;
        },
        QApplication::activeWindow());
}

// Maintenance mode, with an empty type set and no condition to start on; only the modal result
// goes back.
int PrendeFrmCondicionesPagosABM()
{
    return PrendeModal<TFrmCondicionesPagosABM>(
        nullptr,
        [](TFrmCondicionesPagosABM& f) {
            bool ok = false;
            RunGuarded([&] {
                f.PreparaFrm(false, TSetOfByte(), 0);
                ok = true;
            });
            return ok;
        },
        [](TFrmCondicionesPagosABM&, int r) { return r; }, QApplication::activeWindow());
}

} // namespace trv
