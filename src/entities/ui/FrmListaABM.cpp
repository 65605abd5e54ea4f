/*
 * Runs a list with an edit panel as a small state machine over one query, leaving what a row holds
 * to the virtual methods of the window derived from it. The constructor builds the widgets; Armar
 * then opens the query, connects row changes and starts in browsing mode. Nuevo and Edita switch
 * the mode and unlock the panel, Grabar and Cancela switch it back. m_modo decides whether a row
 * change may refill the panel.
 */
#include "entities/ui/FrmListaABM.h"

#include "core/data/DataModule.h"
#include "core/messages/AppMessage.h"
#include "core/messages/Mensajes.h"
#include "core/ui/GrillaVista.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QSqlRecord>
#include <QVBoxLayout>

namespace trv {

TFrmListaABM::TFrmListaABM(QWidget* parent) : TFrmDlgBase(parent), MyQ(QString())
{
    cxGrid = new GrillaVista(this);
    cxGrid->setObjectName(QStringLiteral("cxGrid"));
    cxGrid->SetTextoVacio(QStringLiteral("Sin datos"));
    PnlEdicion = new QWidget(this);
    PnlEdicion->setObjectName(QStringLiteral("PnlEdicion"));
    m_form = new QFormLayout(PnlEdicion);

    auto* botonera = new QVBoxLayout;
    cxBtnNuevo = new QPushButton(QStringLiteral("&Nuevo"), this);
    cxBtnEdita = new QPushButton(QStringLiteral("&Edita"), this);
    cxBtnElimina = new QPushButton(QStringLiteral("&Elimina"), this);
    cxBtnGrabar = new QPushButton(QStringLiteral("&Grabar"), this);
    for (QPushButton* b : {cxBtnNuevo, cxBtnEdita, cxBtnElimina, cxBtnGrabar}) {
        // Buttons in a dialog are auto-default unless told otherwise, and Enter in an edit could
        // then press one of these.
        b->setAutoDefault(false);
        botonera->addWidget(b);
    }
    botonera->addStretch();
    connect(cxBtnNuevo, &QPushButton::clicked, this, [this] { RunGuarded([this] { Nuevo(); }); });
    connect(cxBtnEdita, &QPushButton::clicked, this, [this] { RunGuarded([this] { Edita(); }); });
    connect(cxBtnElimina, &QPushButton::clicked, this, [this] { RunGuarded([this] { Elimina(); }); });
    // Connected without RunGuarded because Grabar wraps GuardarFila itself and needs to know
    // whether it failed.
    connect(cxBtnGrabar, &QPushButton::clicked, this, [this] { Grabar(); });

    auto* izquierda = new QVBoxLayout;
    izquierda->addWidget(PnlEdicion);
    izquierda->addWidget(cxGrid, 1);
    auto* fila = new QHBoxLayout;
    fila->addLayout(izquierda, 1);
    fila->addLayout(botonera);
    cuerpo()->addLayout(fila);
    resize(560, 420);
    // In selection mode a double click chooses the row.
    connect(cxGrid, &QAbstractItemView::doubleClicked, this, [this] {
        if (!m_modoABM)
            IntentaAceptar();
    });
}

// Must come last in the derived constructor: it reaches Abrir, MostrarFila and AlMoverse, which
// need that class's overrides in force and its edits created.
void TFrmListaABM::Armar(bool ModoABM, const QList<ColumnaGrilla>& columnas, const QString& campoId)
{
    m_modoABM = ModoABM;
    m_campoId = campoId;
    cxGrid->SetQuery(&MyQ);
    cxGrid->SetColumnasLista(columnas);
    for (QWidget* w :
         {static_cast<QWidget*>(PnlEdicion), static_cast<QWidget*>(cxBtnNuevo), static_cast<QWidget*>(cxBtnEdita),
          static_cast<QWidget*>(cxBtnElimina), static_cast<QWidget*>(cxBtnGrabar)})
        w->setVisible(ModoABM);
    Refrescar(0);
    connect(cxGrid->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { FilaMovida(); });
    SetEditando(Modo::Navegando);
    FilaMovida();
    cxGrid->setFocus();
}

const QSqlRecord* TFrmListaABM::FilaActual() const { return MyQ.current(); }

qint64 TFrmListaABM::IdActual() const
{
    const QSqlRecord* r = FilaActual();
    return r ? r->value(m_campoId).toLongLong() : 0;
}

bool TFrmListaABM::Posicionar(qint64 id)
{
    if (id == 0 || !MyQ.locate(m_campoId, id))
        return false;
    cxGrid->setCurrentIndex(cxGrid->Modelo()->index(MyQ.recNo(), 0));
    // Called directly because currentRowChanged is not emitted when the grid already stood on that
    // row.
    FilaMovida();
    return true;
}

void TFrmListaABM::Refrescar(qint64 posicionar)
{
    Abrir();
    MyQ.first();
    cxGrid->Recargar();
    if (posicionar != 0)
        Posicionar(posicionar);
}

void TFrmListaABM::SetEditando(Modo modo)
{
    // The grid is locked while the panel is open, so IdActual in Grabar still names the row that
    // Edita started on.
    m_modo = modo;
    const bool editando = modo != Modo::Navegando;
    PnlEdicion->setEnabled(editando);
    cxBtnGrabar->setEnabled(editando);
    cxGrid->setEnabled(!editando);
}

void TFrmListaABM::FilaMovida()
{
    if (m_modo != Modo::Navegando)
        return;
    MostrarFila(FilaActual());
    AlMoverse();
}

void TFrmListaABM::Nuevo()
{
    MostrarFila(nullptr);
    SetEditando(Modo::Agregando);
    PrimerControl()->setFocus();
}

void TFrmListaABM::Edita()
{
    if (!FilaActual())
        return;
    SetEditando(Modo::Editando);
    PrimerControl()->setFocus();
}

void TFrmListaABM::Cancela()
{
    // The mode goes first: FilaMovida returns at once outside browsing, and the typed text would
    // stay in the panel.
    SetEditando(Modo::Navegando);
    FilaMovida();
}

bool TFrmListaABM::Grabar()
{
    if (m_modo == Modo::Navegando)
        return true;
    if (m_modo == Modo::Agregando) {
        const QString rechazo = RechazoNueva();
        if (!rechazo.isEmpty()) {
            MsjInfo(rechazo);
            Cancela();
            return false;
        }
    }
    const qint64 id = m_modo == Modo::Agregando ? 0 : IdActual();
    qint64 guardado = 0;
    // A failed store leaves the mode and the typed text as they are, so the user can correct and
    // try again.
    if (!RunGuarded([&] { guardado = GuardarFila(id); }))
        return false;
    SetEditando(Modo::Navegando);
    Refrescar(guardado);
    // Needed when Refrescar could not find the stored id, since Posicionar then returns before
    // showing a row.
    FilaMovida();
    return true;
}

void TFrmListaABM::Elimina()
{
    const QSqlRecord* r = FilaActual();
    if (!r)
        return;
    if (m_modo != Modo::Navegando)
        Cancela();
    r = FilaActual();
    if (!r || !MsgConfirma(PreguntaEliminar(*r)))
        return;
    EliminarFila(IdActual());
    Refrescar(0);
    FilaMovida();
}

bool TFrmListaABM::Aceptable()
{
    // Asked here before Grabar asks again, because Grabar discards a refused new row through
    // Cancela; this way the text stays for correction.
    if (m_modo == Modo::Agregando) {
        const QString rechazo = RechazoNueva();
        if (!rechazo.isEmpty()) {
            MsjInfo(rechazo);
            PrimerControl()->setFocus();
            return false;
        }
    }
    return Grabar();
}

} // namespace trv
