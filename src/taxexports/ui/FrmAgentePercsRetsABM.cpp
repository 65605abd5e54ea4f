/*
 * Shows the agent concepts in a grid with an edit panel beneath, and either maintains them or lets
 * one be picked. MyQ's current row is the source: FilaMovida turns it into a record, MostrarFila
 * puts that in the controls and keeps it in m_fila, and FilaEditada reads the controls back over
 * m_fila. While a row is added or edited the grid is disabled and FilaMovida does nothing, so code
 * must return to Navegando before it refreshes the panel. Grabar checks and stores the row, then
 * reloads the list on it.
 */
#include "taxexports/ui/FrmAgentePercsRetsABM.h"

#include "core/data/DataModule.h"
#include "core/messages/AppMessage.h"
#include "core/messages/Mensajes.h"
#include "core/ui/GrillaVista.h"
#include "core/ui/PrendeModal.h"
#include "vouchers/ui/FrmPuntosDeVentasMuestra.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlRecord>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

namespace trv {

namespace {

// The item's id travels as user data, which Elegir and Elegido work with. The choice is cleared at
// the end because Qt selects the first item added to an empty box.
QComboBox* Lista(QWidget* padre, const char* nombre, const QList<TItemAgente>& items)
{
    auto* c = new QComboBox(padre);
    c->setObjectName(QString::fromLatin1(nombre));
    for (const TItemAgente& i : items)
        c->addItem(i.Nombre, i.Id);
    c->setCurrentIndex(-1);
    return c;
}

QDoubleSpinBox* Numero(QWidget* padre, const char* nombre, int decimales, double maximo)
{
    auto* e = new QDoubleSpinBox(padre);
    e->setObjectName(QString::fromLatin1(nombre));
    e->setDecimals(decimales);
    e->setRange(0, maximo);
    e->setButtonSymbols(QAbstractSpinBox::NoButtons);
    return e;
}

// Id 0 stands for no choice. An id the list does not hold gives -1 from findData, so the box shows
// blank too.
void Elegir(QComboBox* c, qint64 id) { c->setCurrentIndex(id == 0 ? -1 : c->findData(id)); }

qint64 Elegido(const QComboBox* c) { return c->currentIndex() < 0 ? 0 : c->currentData().toLongLong(); }

// The value shown, or the stored one when the control only shows it rounded.
double ValorEditado(const QDoubleSpinBox* e, double guardado)
{
    // Half a unit of the last decimal is the most that rounding can shift a value. With 4 decimals
    // the limit is 0.00005: a stored 2.123456 shows as 2.1235, differs by 0.000044 and is returned
    // as stored, while a typed 2.1236 differs by 0.000144 and is returned as typed. Without this,
    // Grabar would see a change in a row nobody touched.
    return std::abs(e->value() - guardado) < 0.5 * std::pow(10.0, -e->decimals()) ? guardado : e->value();
}

} // namespace

// An ABMMode other than 2 counts as maintenance. MyQ starts without a text; Refrescar opens it
// through AbrirAgentesPercRet.
TFrmAgentePercsRetsABM::TFrmAgentePercsRetsABM(quint8 ABMMode, QWidget* parent)
    : TFrmDlgBase(parent), MyQ(QString()), m_abmMode(ABMMode == 2 ? 2 : 3)
{
    setObjectName(QStringLiteral("FrmAgentePercsRetsABM"));
    setWindowTitle(QStringLiteral("ABM Percepciones / Retenciones"));

    cxGrid = new GrillaVista(this);
    cxGrid->setObjectName(QStringLiteral("cxGrid"));
    cxGrid->SetTextoVacio(QStringLiteral("Sin datos"));

    // Side panel.
    PnlLateral = new QWidget(this);
    PnlLateral->setObjectName(QStringLiteral("PnlLateral"));
    auto* lateral = new QVBoxLayout(PnlLateral);
    cxBtnNuevo = new QPushButton(QStringLiteral("&Nuevo"), PnlLateral);
    cxBtnEdita = new QPushButton(QStringLiteral("&Edita"), PnlLateral);
    cxBtnElimina = new QPushButton(QStringLiteral("&Elimina"), PnlLateral);
    for (QPushButton* b : {cxBtnNuevo, cxBtnEdita, cxBtnElimina}) {
        b->setAutoDefault(false);
        lateral->addWidget(b);
    }
    lateral->addStretch();

    // Edit panel: the tabs and the save and cancel buttons.
    PnlEdicion = new QWidget(this);
    PnlEdicion->setObjectName(QStringLiteral("PnlEdicion"));
    PgCtrl = new QTabWidget(PnlEdicion);
    auto* generales = new QWidget(PgCtrl);
    auto* condiciones = new QWidget(PgCtrl);
    PgCtrl->addTab(generales, QStringLiteral("Generales"));
    PgCtrl->addTab(condiciones, QStringLiteral("Condiciones"));

    CbxTipoAgente = new QComboBox(generales);
    CbxTipoAgente->setObjectName(QStringLiteral("CbxTipoAgente"));
    CbxTipoAgente->addItems({kTipoAgentePercepcion, kTipoAgenteRetencion});
    CbxTipoAgente->setCurrentIndex(-1);
    LblProvincia = new QLabel(QStringLiteral("Provincia :"), generales);
    CbxProvincia = Lista(generales, "CbxProvincia", ProvinciasAgente());
    const QList<TItemAgente> tributos = TributosActivos();
    CbxTributo = Lista(generales, "CbxTributo", tributos);
    EdtConcepto = new QLineEdit(generales);
    EdtConcepto->setObjectName(QStringLiteral("EdtConcepto"));
    EdtConcepto->setMaxLength(50);
    EdtPorcDefault = Numero(generales, "EdtPorcDefault", 4, 100);
    CbxOrganismo = Lista(generales, "CbxOrganismo", OrganismosActivos());
    ChkUsaPadron = new QCheckBox(QStringLiteral("Utiliza Padrón"), generales);
    ChkUsaPadron->setObjectName(QStringLiteral("ChkUsaPadron"));
    EdtPorcRetConvenio = Numero(generales, "EdtPorcRetConvenio", 4, 100);
    EdtPtosVta = new QLineEdit(generales);
    EdtPtosVta->setObjectName(QStringLiteral("EdtPtosVta"));
    EdtPtosVta->setReadOnly(true);
    BtnPtosVta = new QToolButton(generales);
    BtnPtosVta->setObjectName(QStringLiteral("BtnPtosVta"));
    BtnPtosVta->setText(QStringLiteral("..."));
    BtnLimpiarPtosVta = new QToolButton(generales);
    BtnLimpiarPtosVta->setObjectName(QStringLiteral("BtnLimpiarPtosVta"));
    BtnLimpiarPtosVta->setText(QStringLiteral("X"));
    BtnLimpiarPtosVta->setToolTip(QStringLiteral("Limpiar"));
    auto* filaPtos = new QHBoxLayout;
    filaPtos->addWidget(EdtPtosVta, 1);
    filaPtos->addWidget(BtnPtosVta);
    filaPtos->addWidget(BtnLimpiarPtosVta);

    auto* formGenerales = new QFormLayout(generales);
    formGenerales->addRow(QStringLiteral("Tipo de Agente :"), CbxTipoAgente);
    formGenerales->addRow(LblProvincia, CbxProvincia);
    formGenerales->addRow(QStringLiteral("Tributo :"), CbxTributo);
    formGenerales->addRow(QStringLiteral("Concepto :"), EdtConcepto);
    formGenerales->addRow(QStringLiteral("Alicuota por defecto :"), EdtPorcDefault);
    formGenerales->addRow(QStringLiteral("Organismo :"), CbxOrganismo);
    formGenerales->addRow(QString(), ChkUsaPadron);
    formGenerales->addRow(QStringLiteral("Alicuota Ret. de convenio por defecto :"), EdtPorcRetConvenio);
    formGenerales->addRow(QStringLiteral("Puntos de ventas no Afectados"), filaPtos);

    EdtImporteMinimo = Numero(condiciones, "EdtImporteMinimo", 2, 999999999999.0);
    MemNota = new QPlainTextEdit(condiciones);
    MemNota->setObjectName(QStringLiteral("MemNota"));
    CbxCondIVA = Lista(condiciones, "CbxCondIVA", CondicionesIVAAgente());
    auto* formCondiciones = new QFormLayout(condiciones);
    formCondiciones->addRow(QStringLiteral("Importe Mínimo :"), EdtImporteMinimo);
    formCondiciones->addRow(QStringLiteral("Nota :"), MemNota);
    formCondiciones->addRow(QStringLiteral("Condición del contribuyente :"), CbxCondIVA);

    BtnGrabar = new QToolButton(PnlEdicion);
    BtnGrabar->setObjectName(QStringLiteral("BtnGrabar"));
    BtnGrabar->setText(QStringLiteral("Grabar"));
    BtnGrabar->setToolTip(QStringLiteral("Grabar"));
    BtnCancelar = new QToolButton(PnlEdicion);
    BtnCancelar->setObjectName(QStringLiteral("BtnCancelar"));
    BtnCancelar->setText(QStringLiteral("Cancelar"));
    BtnCancelar->setToolTip(QStringLiteral("Cancelar"));
    auto* botonesEdicion = new QVBoxLayout;
    botonesEdicion->addWidget(BtnGrabar);
    botonesEdicion->addWidget(BtnCancelar);
    botonesEdicion->addStretch();
    auto* edicion = new QHBoxLayout(PnlEdicion);
    edicion->setContentsMargins(0, 0, 0, 0);
    edicion->addWidget(PgCtrl, 1);
    edicion->addLayout(botonesEdicion);

    auto* izquierda = new QVBoxLayout;
    izquierda->addWidget(cxGrid, 1);
    izquierda->addWidget(PnlEdicion);
    auto* fila = new QHBoxLayout;
    fila->addLayout(izquierda, 1);
    fila->addWidget(PnlLateral);
    cuerpo()->addLayout(fila);
    resize(720, 560);

    connect(cxBtnNuevo, &QPushButton::clicked, this, [this] { RunGuarded([this] { Nuevo(); }); });
    connect(cxBtnEdita, &QPushButton::clicked, this, [this] { RunGuarded([this] { Edita(); }); });
    connect(cxBtnElimina, &QPushButton::clicked, this, [this] { RunGuarded([this] { Elimina(); }); });
    // Grabar guards its own steps, because it has to know whether each one failed.
    connect(BtnGrabar, &QToolButton::clicked, this, [this] { Grabar(); });
    connect(BtnCancelar, &QToolButton::clicked, this, [this] { Cancela(); });
    connect(BtnPtosVta, &QToolButton::clicked, this, [this] { RunGuarded([this] { AgregarPtoVta(); }); });
    connect(BtnLimpiarPtosVta, &QToolButton::clicked, this, [this] { LimpiarPtosVta(); });
    // The "&Cancelar" button closes the window, editing or not.
    disconnect(cxBtnCancelar, nullptr, this, nullptr);
    connect(cxBtnCancelar, &QPushButton::clicked, this, [this] { done(mrCancel); });
    // Leaving a list (a choice made in it) names the concept again.
    for (QComboBox* c : {CbxProvincia, CbxTributo, CbxOrganismo, CbxCondIVA})
        connect(c, &QComboBox::activated, this, [this] { ArmarConcepto(); });
    // currentIndexChanged also fires when MostrarFila sets the box, so the province follows the
    // tax in both cases. The activated signal above fires for the user's choice only, so showing a
    // row does not rename its concept.
    connect(CbxTributo, &QComboBox::currentIndexChanged, this, [this] { MostrarProvincia(); });
    connect(cxGrid, &QAbstractItemView::doubleClicked, this, [this] {
        if (m_abmMode == 2)
            IntentaAceptar();
    });

    cxGrid->SetQuery(&MyQ);
    cxGrid->SetColumnasLista({ColumnaGrilla(QStringLiteral("TipoAgente"), QStringLiteral("Tipo Agente")),
                              ColumnaGrilla(QStringLiteral("Concepto"), QStringLiteral("Concepto")),
                              ColumnaGrilla(QStringLiteral("PorcDefault"), QStringLiteral("% Alicuota"))},
                             QStringLiteral("Concepto"));
    // Choice mode hides both panels, and Nuevo, Edita and Elimina refuse to run there as well.
    PnlLateral->setVisible(m_abmMode == 3);
    PnlEdicion->setVisible(m_abmMode == 3);
    Refrescar(0);
    // Connected after the first load, so that load does not reach FilaMovida through the grid; the
    // explicit call below shows the first row, or a blank panel when there are no rows.
    connect(cxGrid->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { FilaMovida(); });
    SetEditando(Modo::Navegando);
    FilaMovida();
    cxGrid->setFocus();
}

qint32 TFrmAgentePercsRetsABM::IdActual() const
{
    const QSqlRecord* r = MyQ.current();
    return r ? r->value(QStringLiteral("Id_AgentePercRet")).toInt() : 0;
}

bool TFrmAgentePercsRetsABM::Posicionar(qint32 id)
{
    if (id == 0 || !MyQ.locate(QStringLiteral("Id_AgentePercRet"), id))
        return false;
    cxGrid->setCurrentIndex(cxGrid->Modelo()->index(MyQ.recNo(), 0));
    // Called by hand because the grid sends no row change when that row was already current.
    FilaMovida();
    return true;
}

// Reopens the query and stands on the first row, then moves to the given id if it is found. With
// an id that is gone, the grid stays on the first row.
void TFrmAgentePercsRetsABM::Refrescar(qint32 posicionar)
{
    AbrirAgentesPercRet(MyQ);
    MyQ.first();
    cxGrid->Recargar();
    if (MyQ.recordCount() > 0)
        cxGrid->setCurrentIndex(cxGrid->Modelo()->index(0, 0));
    if (posicionar != 0)
        Posicionar(posicionar);
}

// The grid is disabled during an edit so that the user cannot move the list off the row in the
// panel. cxBtnElimina is left as it is, since Elimina cancels the edit itself.
void TFrmAgentePercsRetsABM::SetEditando(Modo modo)
{
    m_modo = modo;
    const bool editando = modo != Modo::Navegando;
    PgCtrl->setEnabled(editando);
    BtnGrabar->setEnabled(editando);
    BtnCancelar->setEnabled(editando);
    cxGrid->setEnabled(!editando);
    cxBtnNuevo->setEnabled(!editando);
    cxBtnEdita->setEnabled(!editando);
}

void TFrmAgentePercsRetsABM::FilaMovida()
{
    if (m_modo != Modo::Navegando)
        return;
    const QSqlRecord* r = MyQ.current();
    MostrarFila(r ? AgentePercRetDeFila(*r) : TRAgentePercRet{});
}

// m_fila is the baseline against which Grabar detects changes and from which FilaEditada takes the
// fields that have no control. The points of sale get a working copy of their own, so edits to
// them leave the baseline alone.
void TFrmAgentePercsRetsABM::MostrarFila(const TRAgentePercRet& a)
{
    m_fila = a;
    m_idsPtosVta = a.IdsPtosVtsNOT;
    CbxTipoAgente->setCurrentIndex(CbxTipoAgente->findText(a.TipoAgente));
    Elegir(CbxProvincia, a.IdProvincia);
    Elegir(CbxTributo, a.IdTipoTributo);
    EdtConcepto->setText(a.Concepto.str());
    EdtPorcDefault->setValue(a.PorcDefault);
    Elegir(CbxOrganismo, a.IdOrganismo);
    ChkUsaPadron->setChecked(a.UsaPadron);
    EdtPorcRetConvenio->setValue(a.PorcRetDefPorConvenio);
    EdtImporteMinimo->setValue(a.ImporteMinimo);
    MemNota->setPlainText(a.Nota);
    Elegir(CbxCondIVA, a.CodCondIVA);
    // Needed although the tax box signals its changes: setting the index it already has, such as
    // -1 over -1, sends no signal.
    MostrarProvincia();
    MostrarPtosVta();
}

void TFrmAgentePercsRetsABM::MostrarProvincia()
{
    // The province shows for tax id 2 only; a blank tax box gives 0 and hides it.
    const bool ingresosBrutos = Elegido(CbxTributo) == 2;
    LblProvincia->setVisible(ingresosBrutos);
    CbxProvincia->setVisible(ingresosBrutos);
}

void TFrmAgentePercsRetsABM::MostrarPtosVta() { EdtPtosVta->setText(TextoPtosVtaNoAfectados(m_idsPtosVta)); }

TRAgentePercRet TFrmAgentePercsRetsABM::FilaEditada() const
{
    // Starting from m_fila lets fields the panel does not show, such as IdAgentePercRet and
    // IdEntidad, survive the round trip. Blank lists give 0, and the casts bring the ids back to
    // narrower types.
    TRAgentePercRet a = m_fila;
    a.TipoAgente = CbxTipoAgente->currentIndex() < 0 ? QString() : CbxTipoAgente->currentText();
    a.IdProvincia = quint16(Elegido(CbxProvincia));
    a.IdTipoTributo = quint16(Elegido(CbxTributo));
    a.Concepto = EdtConcepto->text();
    a.PorcDefault = ValorEditado(EdtPorcDefault, m_fila.PorcDefault);
    a.IdOrganismo = quint8(Elegido(CbxOrganismo));
    a.UsaPadron = ChkUsaPadron->isChecked();
    a.PorcRetDefPorConvenio = ValorEditado(EdtPorcRetConvenio, m_fila.PorcRetDefPorConvenio);
    a.ImporteMinimo = ValorEditado(EdtImporteMinimo, m_fila.ImporteMinimo);
    a.Nota = MemNota->toPlainText();
    a.CodCondIVA = quint8(Elegido(CbxCondIVA));
    a.IdsPtosVtsNOT = m_idsPtosVta;
    return a;
}

void TFrmAgentePercsRetsABM::ArmarConcepto()
{
    if (m_modo == Modo::Navegando)
        return;
    TRAgentePercRet a = FilaEditada();
    const QString tributo = CbxTributo->currentIndex() < 0 ? QString() : CbxTributo->currentText();
    const QString provincia = CbxProvincia->currentIndex() < 0 ? QString() : CbxProvincia->currentText();
    // This replaces the whole text of the concept, a hand-typed one included.
    EdtConcepto->setText(ConceptoAgente(a.TipoAgente, a.IdTipoTributo, tributo, provincia, a.IdGrupoAFIP));
    // The group goes into m_fila because no control holds it: the next FilaEditada, and so Grabar,
    // picks it up from there.
    m_fila.IdGrupoAFIP = a.IdGrupoAFIP;
}

void TFrmAgentePercsRetsABM::Nuevo()
{
    if (m_abmMode != 3 || m_modo != Modo::Navegando)
        return;
    // The blank row also resets m_fila, so nothing of the row shown before, its id included, gets
    // into the new one.
    MostrarFila(TRAgentePercRet{});
    SetEditando(Modo::Agregando);
    PgCtrl->setCurrentIndex(0);
    CbxTipoAgente->setFocus();
}

void TFrmAgentePercsRetsABM::Edita()
{
    if (m_abmMode != 3 || m_modo != Modo::Navegando || !MyQ.current())
        return;
    SetEditando(Modo::Editando);
    CbxTipoAgente->setFocus();
}

void TFrmAgentePercsRetsABM::Cancela()
{
    if (m_modo == Modo::Navegando)
        return;
    // The mode changes first, since FilaMovida returns at once during an edit. Nuevo does not move
    // MyQ, so after it too the panel goes back to the row the list stands on.
    SetEditando(Modo::Navegando);
    FilaMovida();
}

bool TFrmAgentePercsRetsABM::Grabar()
{
    if (m_modo == Modo::Navegando)
        return true;
    TRAgentePercRet a = FilaEditada();
    const bool nuevo = m_modo == Modo::Agregando;
    // An untouched row is not written; it just leaves the edit state. A new row goes through the
    // checks even when it is blank.
    if (!nuevo && a == m_fila) {
        Cancela();
        return true;
    }
    QString rechazo;
    // Two different outcomes: the check itself can fail, which ends here with the edit still open,
    // or it can answer with a reason in rechazo, where empty means accepted.
    if (!RunGuarded([&] { rechazo = RechazoAgentePercRet(a, nuevo); }))
        return false;
    if (!rechazo.isEmpty()) {
        MsjInfo(rechazo);
        // The two missing-field refusals lead the user to the control. It sits on the first tab,
        // which has to be opened before the focus is set.
        if (rechazo == kFaltaTipoAgente) {
            PgCtrl->setCurrentIndex(0);
            CbxTipoAgente->setFocus();
        } else if (rechazo == kFaltaTributo) {
            PgCtrl->setCurrentIndex(0);
            CbxTributo->setFocus();
        }
        return false;
    }
    if (!RunGuarded([&] { GrabarAgentePercRet(a); }))
        return false;
    // Navegando comes before the reload so that FilaMovida can show the stored row. The last call
    // refreshes the panel even if the reload sent no row change.
    SetEditando(Modo::Navegando);
    Refrescar(a.IdAgentePercRet);
    FilaMovida();
    return true;
}

void TFrmAgentePercsRetsABM::Elimina()
{
    if (m_abmMode != 3 || !MyQ.current())
        return;
    // An edit under way is dropped before the question, and the row is then read afresh from the
    // query. Answering no does not bring the edit back.
    if (m_modo != Modo::Navegando)
        Cancela();
    const QSqlRecord* r = MyQ.current();
    if (!r)
        return;
    const TRAgentePercRet a = AgentePercRetDeFila(*r);
    if (!MsgConfirma(PreguntaEliminarAgente(a)))
        return;
    EliminarAgentePercRet(a.IdAgentePercRet);
    Refrescar(0);
    FilaMovida();
}

void TFrmAgentePercsRetsABM::AgregarPtoVta()
{
    if (m_modo == Modo::Navegando)
        return;
    quint16 id = 0;
    // A row without a company (0) uses the active one.
    const qint64 empresa = m_fila.IdEntidad != 0 ? m_fila.IdEntidad : GetIdEntidadActiva();
    if (PrendeFrmPuntosDeVentasMuestra(empresa, SetOfTipoComprobante{}, id) != mrOk || id == 0)
        return;
    // Only the working copy changes; Cancela brings the row's own list back through MostrarFila.
    m_idsPtosVta = AgregarIdPtoVta(m_idsPtosVta, id);
    MostrarPtosVta();
}

void TFrmAgentePercsRetsABM::LimpiarPtosVta()
{
    if (m_modo == Modo::Navegando)
        return;
    m_idsPtosVta.clear();
    MostrarPtosVta();
}

void TFrmAgentePercsRetsABM::reject()
{
    // Esc while adding or editing leaves the edit; otherwise it closes.
    if (m_modo != Modo::Navegando) {
        Cancela();
        return;
    }
    TFrmDlgBase::reject();
}

// In Navegando Grabar returns true at once, so accepting a picked row stores nothing.
bool TFrmAgentePercsRetsABM::Aceptable()
{
    // F2 and "&Aceptar [F2]" alike: pending changes are stored (with their
    // checks) before the window closes with OK.
    return Grabar();
}

quint8 PrendeFrmAgentePercsRetsABM(const QString& Titulo, qint32& IdAgPercRet)
{
    EnterModeScope enter(true);
    return PrendeModal<TFrmAgentePercsRetsABM>(
        nullptr,
        [&](TFrmAgentePercsRetsABM& f) {
            if (!Titulo.isEmpty())
                f.setWindowTitle(Titulo);
        },
        [&](TFrmAgentePercsRetsABM& f, int modal) {
            if (modal == mrOk && f.IdActual() != 0)
                IdAgPercRet = f.IdActual();
            // However else the window closes, it is reported as cancelled, so the caller sees two
            // values only.
            return quint8(modal == mrOk ? mrOk : mrCancel);
        },
        quint8(IdAgPercRet == 0 ? 3 : 2));
}

} // namespace trv
