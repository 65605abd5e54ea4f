/*
 * Shows a company's text messages one at a time and its audio recordings in a grid, and lets the
 * user add, edit, delete, print, record and play them. Two data sets hold the rows, m_q for texts
 * and m_qa for audio; Preparar loads both and must run before the window is shown. m_estado tells
 * whether a text is being added, edited or just browsed, and m_grabando whether a recording is
 * running; nearly every action checks them first. After changing the state or the rows, the
 * actions call Mostrar, which derives titles, memo and enabled buttons from them. Data access runs
 * inside RunGuarded, so a failed operation returns control to the window.
 */
#include "entities/ui/FrmEmpresaMensaje.h"

#include "core/data/DataModule.h"
#include "core/data/LecturaValores.h"
#include "core/data/Permisos.h"
#include "core/data/ServiciosDataModule.h"
#include "core/messages/AppMessage.h"
#include "core/messages/Mensajes.h"
#include "core/seam/AppError.h"
#include "core/seam/Seam.h"
#include "core/reports/ReportePaginas.h"
#include "core/text/Fechas.h"
#include "core/ui/ReporteVista.h"
#include "entities/Empresas.h"
#include "entities/MensajesAudio.h"

#include <QAction>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSqlRecord>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace trv {

namespace {

// Adds a button to the layout and returns it. Auto-default is turned off because otherwise Enter
// in a QDialog could press one of these buttons.
QPushButton* Boton(QWidget* padre, QLayout* l, const char* nombre, const QString& texto)
{
    auto* b = new QPushButton(texto, padre);
    b->setObjectName(QLatin1String(nombre));
    b->setAutoDefault(false);
    l->addWidget(b);
    return b;
}

// Whole seconds as hh:mm:ss, with fractions cut off: 3725900 ms is 3725 s and gives 01:02:05.
QString Reloj(qint64 ms)
{
    const qint64 s = ms / 1000;
    return QStringLiteral("%1:%2:%3")
        .arg(s / 3600, 2, 10, QLatin1Char('0'))
        .arg((s / 60) % 60, 2, 10, QLatin1Char('0'))
        .arg(s % 60, 2, 10, QLatin1Char('0'));
}

// A date of 0 counts as "no date" and gives an empty text.
QString Fecha(const QVariant& v, const QString& formato)
{
    const TDateTime f = VariantAFecha(v);
    return f == 0 ? QString() : ToQDateTime(f).toString(formato);
}

} // namespace

namespace {

// Lines of at most `largo` characters, cut at blanks where there are some.
QStringList Renglones(const QString& texto, int largo)
{
    // "\r\n" comes first in the pattern so that a Windows line end counts as one break and not
    // two. An empty text still gives one empty line.
    QStringList r;
    for (QString linea : texto.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")))) {
        while (linea.size() > largo) {
            // The search starts at index `largo`, so a blank just after a full line counts. With
            // largo 5, "abcde fgh" is cut at 5 into "abcde" and "fgh", the blank being trimmed.
            int corte = linea.lastIndexOf(QLatin1Char(' '), largo);
            // A word longer than the line has no usable blank and is cut at `largo`. Without this,
            // -1 would take the whole text and leave the rest unshortened, so the loop would not
            // end.
            if (corte <= 0)
                corte = largo;
            r << linea.left(corte);
            linea = linea.mid(corte).trimmed();
        }
        r << linea;
    }
    return r;
}

// The messages on A4 pages: the listing's page header titled "Mensajes",
// one band per message with its date and its text at full length.
void PrevisualizarMensajes(const QList<TMensajeImpreso>& Mensajes, QWidget* parent)
{
    ReporteQr qr;
    qr.titulo = QStringLiteral("Mensajes");
    qr.margenes = QMarginsF(5, 5, 10, 5);
    // Measured after the margins are set, since the printable width depends on them; header and
    // message bands share this width.
    const double ancho = qr.Pagina().paintRect(QPageLayout::Millimeter).width() * kUnidadesPorMm;
    AgregarEncabezadoListadoQr(*qr.AgregarBanda(TipoBanda::EncabezadoPagina, 0), ancho, qr.titulo, {});
    // The callback holds `ancho` and `Mensajes` by reference, so it must not be run after this
    // function returns.
    qr.cuerpo = [&](ImpresorQr& impresor) {
        constexpr double kRenglon = 16;
        for (const TMensajeImpreso& m : Mensajes) {
            const QStringList renglones = Renglones(m.Mensaje, 110);
            // 24 units above the text for the date, 16 for each line and 4 below: a message of
            // three lines gets 24 + 48 + 4 = 76.
            BandaQr banda(TipoBanda::Grupo, 24 + kRenglon * renglones.size() + 4);
            banda.marcoArriba = true;
            banda.marcoAbajo = true;
            banda.Etiqueta(QStringLiteral("QRLblFechaAlta"), QRectF(0, 4, ancho, kRenglon),
                           QStringLiteral("Fecha de Alta : ") +
                               (m.FechaAlta == 0
                                    ? QString()
                                    : ToQDateTime(m.FechaAlta).toString(QStringLiteral("dd/MM/yyyy HH:mm"))));
            for (int i = 0; i < renglones.size(); ++i)
                banda.Etiqueta(QStringLiteral("QRMensaje%1").arg(i), QRectF(0, 24 + kRenglon * i, ancho, kRenglon),
                               renglones[i]);
            impresor.Imprimir(banda);
        }
    };
    PreparaQR(qr);
    PrevisualizarQR(qr, parent);
}

} // namespace

// A replaceable hook: Imprimir calls whatever is stored here and shows no preview when it is
// empty.
std::function<void(const QList<TMensajeImpreso>&, QWidget*)> PrevisualizarMensajesEmpresa = PrevisualizarMensajes;

TFrmEmpresaMensaje::TFrmEmpresaMensaje(const TREmpresa& E, TModo Modo, QWidget* parent)
    : QDialog(parent), m_emp(E), m_modo(Modo)
{
    setObjectName(QStringLiteral("FrmEmpresaMensaje"));
    const QString codNom = QLatin1Char('"') + GetCodNom(E) + QLatin1Char('"');
    setWindowTitle(Modo == TModo::ABM ? QStringLiteral("ABM Mensajes de la Empresa ") + codNom
                                      : QStringLiteral("Mensajes de la Empresa ") + codNom);
    // Not connected to any button. Preparar asks whether this action is active, and that answer
    // decides if the audio side of the window exists for the user.
    ActEmpresasMensajesAudio = new QAction(QStringLiteral("&Reproducir"), this);
    ActEmpresasMensajesAudio->setObjectName(QStringLiteral("ActEmpresasMensajesAudio"));

    auto* raiz = new QVBoxLayout(this);
    PgcMensajes = new QTabWidget(this);
    PgcMensajes->setObjectName(QStringLiteral("PgcMensajes"));
    raiz->addWidget(PgcMensajes, 1);

    // "Mensajes": one message at a time.
    TabMensajes = new QWidget;
    {
        auto* l = new QVBoxLayout(TabMensajes);
        GrpMensaje = new QGroupBox(QStringLiteral("Sin mensajes"), TabMensajes);
        GrpMensaje->setObjectName(QStringLiteral("GrpMensaje"));
        auto* lg = new QVBoxLayout(GrpMensaje);
        MemMensaje = new QPlainTextEdit(GrpMensaje);
        MemMensaje->setObjectName(QStringLiteral("MemMensaje"));
        lg->addWidget(MemMensaje);
        l->addWidget(GrpMensaje, 1);
        auto* nav = new QHBoxLayout;
        BtnPrimero = Boton(TabMensajes, nav, "BtnPrimero", QStringLiteral("|<"));
        BtnAnterior = Boton(TabMensajes, nav, "BtnAnterior", QStringLiteral("<"));
        BtnSiguiente = Boton(TabMensajes, nav, "BtnSiguiente", QStringLiteral(">"));
        BtnUltimo = Boton(TabMensajes, nav, "BtnUltimo", QStringLiteral(">|"));
        nav->addStretch(1);
        l->addLayout(nav);
    }
    PgcMensajes->addTab(TabMensajes, QStringLiteral("Mensajes"));

    // "Audio": the recorded messages.
    TabAudio = new QWidget;
    {
        auto* l = new QVBoxLayout(TabAudio);
        GrdAudio = new QTableWidget(0, 3, TabAudio);
        GrdAudio->setObjectName(QStringLiteral("GrdAudio"));
        GrdAudio->setHorizontalHeaderLabels(
            {QStringLiteral("FechaAlta"), QStringLiteral("Descripcion"), QStringLiteral("Usuario")});
        GrdAudio->setSelectionBehavior(QAbstractItemView::SelectRows);
        GrdAudio->setSelectionMode(QAbstractItemView::SingleSelection);
        GrdAudio->setEditTriggers(QAbstractItemView::NoEditTriggers);
        GrdAudio->horizontalHeader()->setStretchLastSection(true);
        l->addWidget(GrdAudio, 1);
        // Shown only during a recording. It lies outside PnlBotones, which Mostrar disables
        // meanwhile, so "Detener" stays reachable.
        PnlReloj = new QWidget(TabAudio);
        PnlReloj->setObjectName(QStringLiteral("PnlReloj"));
        auto* lr = new QHBoxLayout(PnlReloj);
        LblReloj = new QLabel(QStringLiteral("00:00:00"), PnlReloj);
        LblReloj->setObjectName(QStringLiteral("LblReloj"));
        LblReloj->setStyleSheet(QStringLiteral("background-color: black; color: lime; font-size: 18pt;"));
        lr->addWidget(LblReloj, 1);
        BtnDetener = Boton(PnlReloj, lr, "BtnDetener", QStringLiteral("Detener"));
        BtnDetener->setToolTip(QStringLiteral("Detiene Grabación"));
        PnlReloj->setVisible(false);
        l->addWidget(PnlReloj);
        auto* la = new QHBoxLayout;
        BtnReproducir = Boton(TabAudio, la, "BtnReproducir", QStringLiteral("&Reproducir"));
        la->addStretch(1);
        l->addLayout(la);
    }
    PgcMensajes->addTab(TabAudio, QStringLiteral("Audio"));

    PnlABM = new QWidget(this);
    PnlABM->setObjectName(QStringLiteral("PnlABM"));
    {
        auto* l = new QHBoxLayout(PnlABM);
        BtnNuevo = Boton(PnlABM, l, "BtnNuevo", QStringLiteral("&Nuevo [Ins]"));
        BtnEliminar = Boton(PnlABM, l, "BtnEliminar", QStringLiteral("&Eliminar [Sup]"));
        BtnEditar = Boton(PnlABM, l, "BtnEditar", QStringLiteral("&Edita [F4]"));
        BtnGuardar = Boton(PnlABM, l, "BtnGuardar", QStringLiteral("&Guardar [F2]"));
        BtnCancelarEdicion = Boton(PnlABM, l, "BtnCancelarEdicion", QStringLiteral("&Cancelar"));
        BtnImprimir = Boton(PnlABM, l, "BtnImprimir", QStringLiteral("&Imprimir [F7]"));
        l->addStretch(1);
    }
    raiz->addWidget(PnlABM);
    PnlBotones = new QWidget(this);
    PnlBotones->setObjectName(QStringLiteral("PnlBotones"));
    {
        auto* l = new QHBoxLayout(PnlBotones);
        l->addStretch(1);
        BtnAceptar = Boton(PnlBotones, l, "BtnAceptar", QStringLiteral("&Aceptar [F2]"));
        BtnCancelar = Boton(PnlBotones, l, "BtnCancelar", QStringLiteral("&Cancelar"));
    }
    raiz->addWidget(PnlBotones);
    if (Modo == TModo::Visor) {
        // The viewer hides the maintenance panel only; its keys still act.
        PnlABM->setVisible(false);
        BtnAceptar->setText(QStringLiteral("&Aceptar"));
        BtnCancelar->setVisible(false);
    }
    resize(560, 400);

    m_reloj = new QTimer(this);
    m_reloj->setInterval(1000);
    connect(m_reloj, &QTimer::timeout, this, [this] { TicReloj(); });
    // Both functions share one timer, kept alive by the shared pointer: m_relojInicio restarts it
    // and RelojGrabacion reads it, giving 0 before the first start.
    auto transcurrido = std::make_shared<QElapsedTimer>();
    RelojGrabacion = [transcurrido] { return transcurrido->isValid() ? transcurrido->elapsed() : 0; };
    m_relojInicio = [transcurrido] { transcurrido->start(); };

    connect(BtnPrimero, &QPushButton::clicked, this, [this] { Mover(0); });
    connect(BtnAnterior, &QPushButton::clicked, this, [this] { Mover(m_q.recNo() - 1); });
    connect(BtnSiguiente, &QPushButton::clicked, this, [this] { Mover(m_q.recNo() + 1); });
    connect(BtnUltimo, &QPushButton::clicked, this, [this] { Mover(m_q.recordCount() - 1); });
    connect(BtnNuevo, &QPushButton::clicked, this, [this] { Nuevo(); });
    connect(BtnEliminar, &QPushButton::clicked, this, [this] { Eliminar(); });
    connect(BtnEditar, &QPushButton::clicked, this, [this] { Editar(); });
    connect(BtnGuardar, &QPushButton::clicked, this, [this] { Guardar(); });
    connect(BtnCancelarEdicion, &QPushButton::clicked, this, [this] { CancelarEdicion(); });
    connect(BtnImprimir, &QPushButton::clicked, this, [this] { Imprimir(); });
    connect(BtnAceptar, &QPushButton::clicked, this, [this] { Aceptar(); });
    connect(BtnCancelar, &QPushButton::clicked, this, [this] { reject(); });
    connect(BtnDetener, &QPushButton::clicked, this, [this] { DetenerGrabacion(); });
    connect(BtnReproducir, &QPushButton::clicked, this, [this] { Reproducir(); });
    connect(GrdAudio, &QTableWidget::cellDoubleClicked, this, [this] { Reproducir(); });
    // Connected last because adding the first tab already emits currentChanged, at a point where
    // Mostrar would touch buttons not yet created.
    connect(PgcMensajes, &QTabWidget::currentChanged, this, [this] { Mostrar(); });
    // Typing while there is no message and none is being added is ignored:
    // the memo is read-only outside an edit.
}

// A window destroyed in the middle of a recording still stops the device; the samples are dropped,
// not stored.
TFrmEmpresaMensaje::~TFrmEmpresaMensaje()
{
    if (m_grabando)
        PuertoAudio().DetenerGrabacion();
}

// Empty until ArchivoNuevo has created the folder for the first time.
QString TFrmEmpresaMensaje::CarpetaGrabaciones() const { return m_carpeta ? m_carpeta->path() : QString(); }

// Loads everything the window shows. Errors are not caught here, so callers wrap it in RunGuarded
// and do not open the window when it fails.
void TFrmEmpresaMensaje::Preparar()
{
    // Must come before the next line, which reads the state of the action that this call
    // processes.
    ProcActionsList(this);
    m_audio = EsActionsListActiva(ActEmpresasMensajesAudio);
    const int iAudio = PgcMensajes->indexOf(TabAudio);
    PgcMensajes->setTabEnabled(iAudio, m_audio);
    PgcMensajes->setTabVisible(iAudio, m_audio);
    BtnReproducir->setVisible(m_audio);
    PgcMensajes->setCurrentWidget(TabMensajes);
    LeerMensajes(0, true);
    LeerAudios(0);
    Mostrar();
}

// Reopens the texts and stands on the message with the given id. With id 0, or one that is no
// longer found, it goes to the last message if Ultimo is set and to the first otherwise.
void TFrmEmpresaMensaje::LeerMensajes(qint32 IdPosicion, bool Ultimo)
{
    AbrirMensajesEmpresa(m_q, m_emp.IdEmpresa);
    if (IdPosicion == 0 || !m_q.locate(QStringLiteral("Id_Empresa_Mensaje"), QVariant(IdPosicion))) {
        if (Ultimo)
            m_q.setRecNo(m_q.recordCount() - 1);
        else
            m_q.first();
    }
}

// Same idea as LeerMensajes, but falling back to the last recording, and the grid is refilled at
// once.
void TFrmEmpresaMensaje::LeerAudios(qint32 IdPosicion)
{
    AbrirMensajesAudioEmpresa(m_qa, m_emp.IdEmpresa);
    if (IdPosicion == 0 || !m_qa.locate(QStringLiteral("Id_Empresa_Mensaje"), QVariant(IdPosicion)))
        m_qa.setRecNo(m_qa.recordCount() - 1);
    MostrarAudio();
}

void TFrmEmpresaMensaje::MostrarAudio()
{
    // Grid row r is record r of m_qa. IdAudioActual and EditarDescripcion rely on this match, so
    // the grid must not be sorted on its own.
    GrdAudio->setRowCount(m_qa.recordCount());
    for (int r = 0; r < m_qa.recordCount(); ++r) {
        const Fila f(m_qa.record(r));
        GrdAudio->setItem(r, 0, new QTableWidgetItem(Fecha(f.v("FechaAlta"), QStringLiteral("dd/MM/yyyy"))));
        GrdAudio->setItem(r, 1, new QTableWidgetItem(VariantATexto(f.v("Descripcion"))));
        GrdAudio->setItem(r, 2, new QTableWidgetItem(VariantATexto(f.v("Usuario"))));
    }
    if (m_qa.recNo() >= 0)
        GrdAudio->selectRow(m_qa.recNo());
}

qint32 TFrmEmpresaMensaje::IdAudioActual() const
{
    // Clicking in the grid does not move m_qa, so the grid's row goes first and the data set's
    // position is only the fallback. 0 means that there is no recording to act on.
    const int fila = GrdAudio->currentRow() >= 0 ? GrdAudio->currentRow() : m_qa.recNo();
    if (fila < 0 || fila >= m_qa.recordCount())
        return 0;
    return qint32(VariantAEntero(Fila(m_qa.record(fila)).v("Id_Empresa_Mensaje")));
}

bool TFrmEmpresaMensaje::EnAudio() const { return PgcMensajes->currentWidget() == TabAudio; }

// Brings every control in line with m_estado, m_grabando and the current rows. It changes no data,
// so it can be called after any step, whether that step succeeded or not.
void TFrmEmpresaMensaje::Mostrar()
{
    // Blocks nested calls, since changing the controls below may emit signals that lead back here.
    if (m_mostrando)
        return;
    m_mostrando = true;
    const int n = m_q.recordCount();
    const bool editando = Editando();
    if (m_estado == TEstadoTexto::Agregando)
        GrpMensaje->setTitle(QStringLiteral("Mensajes Nuevo"));
    else if (n == 0)
        GrpMensaje->setTitle(QStringLiteral("Sin mensajes"));
    else
        GrpMensaje->setTitle(QStringLiteral("Mensaje %1 de %2 - ").arg(m_q.recNo() + 1).arg(n) +
                             Fecha(m_q.value(QStringLiteral("FechaAlta")), QStringLiteral("dd-MM-yyyy")));
    // During an edit the memo holds the user's unsaved text, so it is not overwritten from the
    // data set.
    if (!editando)
        MemMensaje->setPlainText(n == 0 ? QString() : VariantATexto(m_q.value(QStringLiteral("Mensaje"))));
    MemMensaje->setReadOnly(!editando);
    MemMensaje->setEnabled(editando);
    MemMensaje->setStyleSheet(editando ? QStringLiteral("background-color: white;")
                                       : QStringLiteral("background-color: #d4d0c8;"));
    const bool grabando = m_grabando;
    const bool audio = EnAudio();
    // Delete and edit act on the visible tab, so it is that tab's rows that count.
    const bool hayFilas = audio ? m_qa.recordCount() > 0 : n > 0;
    BtnNuevo->setEnabled(!editando && !grabando);
    BtnEliminar->setEnabled(!editando && !grabando && hayFilas);
    BtnEditar->setEnabled(!editando && !grabando && hayFilas);
    BtnGuardar->setEnabled(editando && !grabando);
    BtnCancelarEdicion->setEnabled(editando && !grabando);
    BtnImprimir->setEnabled(!grabando);
    BtnGuardar->setVisible(!audio);
    BtnCancelarEdicion->setVisible(!audio);
    for (QPushButton* b : {BtnPrimero, BtnAnterior, BtnSiguiente, BtnUltimo})
        b->setEnabled(!editando && !grabando && n > 0);
    BtnReproducir->setEnabled(!grabando && m_qa.recordCount() > 0);
    PnlBotones->setEnabled(!grabando);
    // An edit or a recording belongs to its tab, so the tab bar is locked until it ends.
    PgcMensajes->tabBar()->setEnabled(!grabando && !editando);
    m_mostrando = false;
}

// Positions out of range are ignored, so callers can pass recNo() - 1 or + 1 without checking for
// the ends. Moving is also refused during an edit.
void TFrmEmpresaMensaje::Mover(int fila)
{
    if (Editando() || fila < 0 || fila >= m_q.recordCount())
        return;
    m_q.setRecNo(fila);
    Mostrar();
}

void TFrmEmpresaMensaje::Nuevo()
{
    if (Editando() || m_grabando)
        return;
    if (EnAudio()) {
        IniciarGrabacion();
        return;
    }
    // A fresh record, so nothing from an earlier edit, its id included, carries over into the new
    // message.
    m_edicion = TREmpresaMensaje{};
    m_edicion.IdEmpresa = m_emp.IdEmpresa;
    m_edicion.CodEmpresa = m_emp.Codigo.str();
    m_estado = TEstadoTexto::Agregando;
    // Cleared by hand, because Mostrar leaves the memo alone once the state is Agregando.
    MemMensaje->clear();
    Mostrar();
    MemMensaje->setFocus();
}

void TFrmEmpresaMensaje::Editar()
{
    if (Editando() || m_grabando)
        return;
    if (EnAudio()) {
        EditarDescripcion();
        return;
    }
    if (m_q.isEmpty())
        return;
    // Works on a copy of the row. The memo already holds this message from the last Mostrar, so it
    // needs no filling here.
    m_edicion = EmpresaMensajeDeFila(*m_q.current());
    m_estado = TEstadoTexto::Editando;
    Mostrar();
    MemMensaje->setFocus();
}

// Returns true only when the message was written. If permission is denied or writing fails, the
// state stays in edit and the memo keeps the text, so the user can try again or cancel.
bool TFrmEmpresaMensaje::GuardarTexto()
{
    if (!Editando())
        return false;
    if (!ChkPermiso(14, true))
        return false;
    m_edicion.Mensaje = MemMensaje->toPlainText();
    bool grabado = false;
    RunGuarded([&] {
        GrabarMensajeEmpresa(m_edicion);
        grabado = true;
    });
    if (!grabado)
        return false;
    // The state changes before the reload so that Mostrar takes the memo's text from the data set
    // again. The reload is guarded apart from the save: if it fails, the message still counts as
    // saved.
    m_estado = TEstadoTexto::Navegando;
    RunGuarded([&] { LeerMensajes(m_edicion.IdEmpresaMensaje, true); });
    Mostrar();
    return true;
}

void TFrmEmpresaMensaje::Guardar()
{
    // Audio has no edit state to save; EditarDescripcion writes its change directly.
    if (!EnAudio())
        GuardarTexto();
}

void TFrmEmpresaMensaje::CancelarEdicion()
{
    if (!Editando())
        return;
    // Back in browsing state, Mostrar refills the memo from m_q, and that is what discards the
    // typed text.
    m_estado = TEstadoTexto::Navegando;
    Mostrar();
}

void TFrmEmpresaMensaje::Eliminar()
{
    if (Editando() || m_grabando)
        return;
    if (EnAudio()) {
        // The id is taken before the question, so what gets deleted is the recording that was
        // current when the user asked.
        const qint32 id = IdAudioActual();
        if (id == 0 || !MsgConfirma(QStringLiteral("Eliminar Mensaje Audio?")))
            return;
        RunGuarded([&] {
            EliminarMensajeAudio(id);
            // The deleted id can no longer be found, so 0 is passed and the last remaining
            // recording becomes current.
            LeerAudios(0);
        });
    } else {
        if (m_q.isEmpty() || !MsgConfirma(QStringLiteral("Eliminar Mensaje?")))
            return;
        const qint32 id = qint32(VariantAEntero(m_q.value(QStringLiteral("Id_Empresa_Mensaje"))));
        RunGuarded([&] {
            EliminarMensajeEmpresa(id);
            LeerMensajes(0, true);
        });
    }
    Mostrar();
}

void TFrmEmpresaMensaje::Aceptar()
{
    if (m_grabando)
        return;
    if (Editando()) {
        // A new message is compared with an empty text, so one left blank closes without a
        // question.
        const QString antes = m_estado == TEstadoTexto::Agregando ? QString() : m_edicion.Mensaje;
        if (MemMensaje->toPlainText() != antes && MsgConfirma(QStringLiteral("Guardar Mensaje?"))) {
            // Saved as "&Guardar [F2]" saves it; a refused save keeps the
            // window open with the text.
            if (!GuardarTexto())
                return;
        } else {
            // Reached when nothing changed or the user declined to save; the edit is dropped and
            // the window still closes.
            CancelarEdicion();
        }
    }
    done(mrOk);
}

void TFrmEmpresaMensaje::Imprimir()
{
    if (Editando() || m_grabando)
        return;
    const bool todos = MsgConfirma(QStringLiteral("Imprime todos los mensajes?"));
    QList<TMensajeImpreso> lista;
    RunGuarded([&] {
        if (!todos) {
            // To print a single message, m_q itself is reopened with that message's id, or -1 when
            // there is none, and the loop below then serves both cases.
            const qint32 id =
                m_q.isEmpty() ? -1 : qint32(VariantAEntero(m_q.value(QStringLiteral("Id_Empresa_Mensaje"))));
            AbrirMensajesEmpresa(m_q, m_emp.IdEmpresa, id);
        }
        // The messages are copied into a list first, so the preview does not depend on the
        // position or contents of m_q.
        for (int r = 0; r < m_q.recordCount(); ++r) {
            const TREmpresaMensaje m = EmpresaMensajeDeFila(m_q.record(r));
            lista << TMensajeImpreso{m.FechaAlta, m.Mensaje};
        }
        if (PrevisualizarMensajesEmpresa)
            PrevisualizarMensajesEmpresa(lista, this);
        // Undoes the narrowing, otherwise the window would go on browsing a single message. After
        // printing, the first message is the current one in both cases.
        if (!todos)
            AbrirMensajesEmpresa(m_q, m_emp.IdEmpresa);
        m_q.first();
    });
    Mostrar();
}

// Returns an unused path in a temporary folder that is created on first use and deleted along with
// its QTemporaryDir. It does not create the file; the caller has to.
QString TFrmEmpresaMensaje::ArchivoNuevo()
{
    if (!m_carpeta) {
        m_carpeta = std::make_unique<QTemporaryDir>();
        if (!m_carpeta->isValid())
            throw ErrorArchivo(QDir::tempPath(), m_carpeta->errorString());
    }
    QString nombre;
    // Random numbers from 0 to 999999 are drawn until the name is free, so a name already on disk
    // is not reused.
    do
        nombre = m_carpeta->filePath(QStringLiteral("Tmp_%1.wav").arg(QRandomGenerator::global()->bounded(1000000)));
    while (QFile::exists(nombre));
    return nombre;
}

void TFrmEmpresaMensaje::IniciarGrabacion()
{
    // The shortcut keys reach this method through Nuevo without passing the buttons, so the
    // conditions are checked here too.
    if (!m_audio || m_grabando)
        return;
    const bool listo = RunGuarded([&] {
        // The base recording is written once per window and its path remembered. If this step
        // fails, the device is not started.
        if (m_archivoAudioBase.isEmpty()) {
            m_archivoAudioBase = ArchivoNuevo();
            QFile f(m_archivoAudioBase);
            if (!f.open(QIODevice::WriteOnly) || f.write(WaveBase()) != WaveBase().size())
                throw ErrorArchivo(m_archivoAudioBase, f.errorString());
        }
    });
    if (!listo)
        return;
    if (!PuertoAudio().IniciarGrabacion()) {
        MsjInfo(kSinDispositivosAudio);
        return;
    }
    // Set only after the device has started, and before Mostrar, which uses it to lock the other
    // controls.
    m_grabando = true;
    m_relojInicio();
    LblReloj->setText(QStringLiteral("00:00:00"));
    PnlReloj->setVisible(true);
    Mostrar();
    // Focus can move here only now that the clock panel is visible; Mostrar has just disabled most
    // other controls.
    BtnDetener->setFocus();
    m_reloj->start();
}

void TFrmEmpresaMensaje::TicReloj()
{
    if (!m_grabando)
        return;
    // The time comes from the clock function and not from counting ticks, so late or lost ticks do
    // not make the display drift.
    const qint64 ms = RelojGrabacion();
    LblReloj->setText(Reloj(ms));
    if (ms >= kLimiteGrabacionMs) {
        // Stopped and stored before the message appears, so neither the recording nor the ticks go
        // on while the user reads it. As the limit is tested once per tick, a recording can run
        // slightly past it.
        DetenerGrabacion();
        MsjInfo(QStringLiteral("Se ha alcanzado el Limite Max de ") + Reloj(kLimiteGrabacionMs));
    }
}

// Ends the recording, stores it and selects it in the grid. Both the "Detener" button and the time
// limit come here, and a second call does nothing.
void TFrmEmpresaMensaje::DetenerGrabacion()
{
    if (!m_grabando)
        return;
    m_reloj->stop();
    PnlReloj->setVisible(false);
    const QByteArray muestras = PuertoAudio().DetenerGrabacion();
    // Cleared before anything is stored, so a failure while saving does not leave the window
    // locked in recording state.
    m_grabando = false;
    qint32 id = 0;
    RunGuarded([&] {
        // A recording stopped at once is the empty base recording.
        const QByteArray wave = muestras.isEmpty() ? WaveBase() : EscribirWave(muestras);
        m_archivoTmpAudio = ArchivoNuevo();
        QFile f(m_archivoTmpAudio);
        if (!f.open(QIODevice::WriteOnly) || f.write(wave) != wave.size())
            throw ErrorArchivo(m_archivoTmpAudio, f.errorString());
        // Closing flushes the data to disk; the file is then read back, and those bytes are what
        // goes to the database.
        f.close();
        if (!f.open(QIODevice::ReadOnly))
            throw ErrorArchivo(m_archivoTmpAudio, f.errorString());
        const QByteArray guardado = f.readAll();
        f.close();
        id = InsertarMensajeAudio(m_emp, guardado);
        // Reached only after a successful insert. If an earlier step throws, the file stays in the
        // temporary folder until that folder is deleted.
        QFile::remove(m_archivoTmpAudio);
        LeerAudios(id);
    });
    Mostrar();
}

void TFrmEmpresaMensaje::Reproducir()
{
    if (!m_audio || m_grabando)
        return;
    const qint32 id = IdAudioActual();
    if (id == 0)
        return;
    QByteArray wave;
    if (!RunGuarded([&] { wave = GetMensajeAudio(id); }))
        return;
    TAudioPcm pcm;
    // The stored bytes are decoded before the device is used, so an unreadable recording gets its
    // own message, distinct from that of a missing device.
    if (!LeerWave(wave, pcm)) {
        MsjError(kAudioNoReproducible);
        return;
    }
    if (!PuertoAudio().Reproducir(pcm))
        MsjInfo(kSinDispositivosAudio);
}

void TFrmEmpresaMensaje::EditarDescripcion()
{
    const qint32 id = IdAudioActual();
    if (id == 0)
        return;
    // Picks the row by the same rule as IdAudioActual; as the id was not 0, this row is known to
    // lie within m_qa.
    const int fila = GrdAudio->currentRow() >= 0 ? GrdAudio->currentRow() : m_qa.recNo();
    const QString actual = VariantATexto(Fila(m_qa.record(fila)).v("Descripcion"));
    TextRequest pedido;
    pedido.caption = QStringLiteral("Editar descripción del audio");
    pedido.value = actual;
    const std::optional<QString> nueva = UserSeam().askText(pedido);
    // No value means that the dialog was cancelled. An unchanged text is not written, while an
    // emptied one is saved as an empty description.
    if (!nueva || *nueva == actual)
        return;
    RunGuarded([&] {
        GrabarDescripcionAudio(id, *nueva);
        LeerAudios(id);
    });
    Mostrar();
}

void TFrmEmpresaMensaje::keyPressEvent(QKeyEvent* event)
{
    const int k = event->key();
    // Every key that arrives here is swallowed during a recording, Escape included, which would
    // otherwise close the dialog.
    if (m_grabando) {
        event->accept();
        return;
    }
    if (k == Qt::Key_Escape) {
        // The first Escape only leaves the edit; a second one closes the window.
        if (Editando())
            CancelarEdicion();
        else
            done(mrCancel);
        return;
    }
    if (k == Qt::Key_F2) {
        if (Editando())
            Guardar();
        else
            done(mrCancel);
        return;
    }
    if (k == Qt::Key_F7) {
        Imprimir();
        return;
    }
    // isHidden is about the button itself, not its parent. The viewer hides the panel around it,
    // so this test still passes there and the keys keep working.
    if (!Editando() && !BtnNuevo->isHidden()) {
        if (k == Qt::Key_Insert) {
            Nuevo();
            return;
        }
        if (k == Qt::Key_Delete) {
            Eliminar();
            return;
        }
        if (k == Qt::Key_F4) {
            Editar();
            return;
        }
        if (!Editando()) {
            // Outside an edit these keys browse the texts, and Mover ignores a step past either
            // end. During an edit they stay with the base class and the memo.
            if (k == Qt::Key_Home)
                return Mover(0);
            if (k == Qt::Key_PageUp)
                return Mover(m_q.recNo() - 1);
            if (k == Qt::Key_PageDown)
                return Mover(m_q.recNo() + 1);
            if (k == Qt::Key_End)
                return Mover(m_q.recordCount() - 1);
        }
    }
    QDialog::keyPressEvent(event);
}

// QDialog also sends the window's close button here. A recording blocks closing, and an open edit
// is cancelled first, so closing then takes a second request.
void TFrmEmpresaMensaje::reject()
{
    if (m_grabando)
        return;
    if (Editando()) {
        CancelarEdicion();
        return;
    }
    done(mrCancel);
}

// Returns the dialog's result, or mrCancel without showing it when the messages cannot be loaded.
int PrendeFrmEmpresaMensajeABM(const TREmpresa& E)
{
    TFrmEmpresaMensaje f(E, TFrmEmpresaMensaje::TModo::ABM);
    if (!RunGuarded([&] { f.Preparar(); }))
        return mrCancel;
    // The recording files go with the window's private folder.
    return f.exec();
}

void PrendeFrmEmpresaMensaje(const TREmpresa& E)
{
    bool muestra = false;
    // MuestraMensajesEmpresa decides whether there is anything to show; a failure counts as no,
    // and the viewer then does not open.
    if (!RunGuarded([&] { muestra = MuestraMensajesEmpresa(E); }) || !muestra)
        return;
    TFrmEmpresaMensaje f(E, TFrmEmpresaMensaje::TModo::Visor);
    if (!RunGuarded([&] { f.Preparar(); }))
        return;
    f.exec();
}

} // namespace trv
