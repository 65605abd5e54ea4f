/*
 * Runs the shipping windows of a voucher: the history of its stages, the tasks of one stage, and
 * the intake of images from a folder. A double click in the history opens the stage window, where
 * m_d says which tasks the stage uses and m_e holds what has been done. Task changes go into m_e,
 * are saved at once through Guardar and are shown again by MostrarTareas. A stage is closed by
 * confirming it or by a pickup at the warehouse, both after a check for missing tasks. The intake
 * polls its folder while open, one window at a time.
 */
#include "invoicing/ui/FrmExpedicion.h"

#include "core/messages/AppMessage.h"
#include "core/messages/Mensajes.h"
#include "core/seam/ErrorAlUsuario.h"
#include "core/seam/Seam.h"
#include "core/text/Formatos.h"
#include "core/ui/InputDlgs.h"
#include "core/ui/Pantalla.h"
#include "entities/Empresas.h"
#include "entities/Proveedores.h"
#include "invoicing/Expedicion.h"
#include "vouchers/ComprobantesConsultas.h"

#include <QApplication>
#include <algorithm>
#include <QCheckBox>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace trv {

namespace {

// Buttons in a QDialog are auto-default unless told otherwise, and Enter in a field would then
// press one. Turning it off here keeps Enter from starting an action in these windows.
QPushButton* Boton(QWidget* parent, const QString& texto, const char* nombre)
{
    auto* b = new QPushButton(texto, parent);
    b->setObjectName(QString::fromLatin1(nombre));
    b->setAutoDefault(false);
    return b;
}

// An empty date gives empty text, so a stage without an end date shows a blank cell.
QString FechaHora(TDateTime f)
{
    if (FechaVacia(f))
        return QString();
    return TextoFecha(f) + QLatin1Char(' ') + ToQDateTime(f).toString(QStringLiteral("HH:mm"));
}

// Builds the set by using the class letter as a bit number: {'E', 'V'} sets bits 69 and 86. The
// cast through quint8 keeps a char above 127 from becoming a huge index where char is signed.
SetOfClasesEmpresas Clases(std::initializer_list<char> c)
{
    SetOfClasesEmpresas s;
    for (char x : c)
        s.set(size_t(quint8(x)));
    return s;
}

} // namespace

// ---- History ---------------------------------------------------------------------

TFrmExpedicionComprobante::TFrmExpedicionComprobante(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmExpedicionComprobante"));
    auto* v = new QVBoxLayout(this);
    Grid = new QTableWidget(0, 5, this);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->setHorizontalHeaderLabels({QStringLiteral("Estado de Expedición"), QStringLiteral("Alta"),
                                     QStringLiteral("Fin"), QStringLiteral("Tiempo Transcurrido"),
                                     QStringLiteral("Estado")});
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid->horizontalHeader()->setStretchLastSection(true);
    v->addWidget(Grid);
    LblVacio = new QLabel(QStringLiteral("Sin Resultado a Mostrar"), this);
    v->addWidget(LblVacio);
    BtnSalir = Boton(this, QStringLiteral("&Salir"), "BtnSalir");
    v->addWidget(BtnSalir, 0, Qt::AlignRight);
    connect(BtnSalir, &QPushButton::clicked, this, &QDialog::reject);
    connect(Grid, &QTableWidget::cellDoubleClicked, this, [this](int fila, int) { AbrirEstado(fila); });
    resize(640, 320);
}

// Returns false when a read fails or the voucher has no shipping record, and the caller then does
// not open the window. A record without history still opens, with the empty-list label showing.
bool TFrmExpedicionComprobante::Prepara(qint32 IdComp)
{
    m_idComp = IdComp;
    bool ok = RunGuarded([&] {
        // Inside the guard because building the caption looks the voucher up, which can fail like
        // the reads after it.
        setWindowTitle(QStringLiteral("Estado de Expedición del Comprobante : ") +
                       GetNombreAbrevYNroComprobante(IdComp));
        m_idExpComp = GetIdExpCompDeComprobante(IdComp);
        if (m_idExpComp != 0)
            m_filas = HistorialExpedicion(m_idExpComp);
    });
    if (!ok || m_idExpComp == 0)
        return false;
    Grid->setRowCount(int(m_filas.size()));
    for (int i = 0; i < m_filas.size(); ++i) {
        const TFilaHistorialExp& f = m_filas[i];
        const QStringList celdas{f.EstadoExpStr, FechaHora(f.FAlta), FechaHora(f.FBaja), f.TTranscurrido, f.EstadoSTR};
        for (int c = 0; c < celdas.size(); ++c)
            Grid->setItem(i, c, new QTableWidgetItem(celdas[c]));
    }
    LblVacio->setVisible(m_filas.isEmpty());
    return true;
}

// Grid rows follow m_filas one to one, so the row clicked gives the stage directly.
void TFrmExpedicionComprobante::AbrirEstado(int fila)
{
    if (fila < 0 || fila >= m_filas.size())
        return;
    PrendeFrmExpedicionEstado(m_idComp, m_idExpComp, m_filas[fila].IdEstadoExp);
}

void PrendeFrmExpedicionComprobante(qint32 IdComp)
{
    if (IdComp == 0)
        return;
    TFrmExpedicionComprobante frm(QApplication::activeWindow());
    if (!frm.Prepara(IdComp))
        return;
    frm.exec();
}

// ---- One stage -------------------------------------------------------------------

TFrmExpedicionEstado::TFrmExpedicionEstado(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmExpedicionEstado"));
    setWindowTitle(QStringLiteral("Expedición"));
    auto* v = new QVBoxLayout(this);

    auto* tareas = new QGridLayout;
    // Pairs the address of a member pointer with its caption, so the loop can create the boxes and
    // store them in the members. The order here is the order on screen.
    const std::pair<QCheckBox**, const char*> cajas[] = {
        {&ChkFilm, "Film"},
        {&ChkPeso, "Peso"},
        {&ChkResponsable, "Asigno Responsable"},
        {&ChkEmpleado, "Asigno Empleado"},
        {&ChkGuiaTransporte, "Imprimio Guia de Transporte"},
        {&ChkImagenes, "Imagenes del pedido"},
        {&ChkScanDocumentoExpreso, "Scan de Documento del Expreso"},
        {&ChkBultos, "Bultos"},
        {&ChkEtiqueta, "Imprimio Etiquetas"},
        {&ChkZunchos, "Zunchos"},
        {&ChkReparto, "Reparto"},
    };
    int i = 0;
    for (const auto& [caja, texto] : cajas) {
        *caja = new QCheckBox(QString::fromUtf8(texto), this);
        (*caja)->setEnabled(false);
        // Three to a row: the fifth box, with i = 4, goes to row 1, column 1.
        tareas->addWidget(*caja, i / 3, i % 3);
        ++i;
    }
    // The other boxes just show what their own actions have recorded; the weight has no such
    // action and is ticked by hand.
    ChkPeso->setEnabled(true);
    v->addLayout(tareas);

    GrpBultos = new QGroupBox(QStringLiteral("Bultos"), this);
    auto* hb = new QHBoxLayout(GrpBultos);
    SpnBultos = new QSpinBox(GrpBultos);
    SpnBultos->setRange(0, 9999);
    BtnBultos = Boton(GrpBultos, QStringLiteral("Confirmar Bultos"), "BtnBultos");
    // Off until the count changes; CambioBultos turns it on.
    BtnBultos->setEnabled(false);
    hb->addWidget(SpnBultos);
    hb->addWidget(BtnBultos);
    v->addWidget(GrpBultos);

    // Takes the members by reference and fills them, so images and external documents get the same
    // set of controls. The prefix keeps their object names apart, as in BtnImgAgregar and
    // BtnDocAgregar.
    auto grupoImagenes = [this](const QString& titulo, QGroupBox*& g, QListWidget*& l, QPushButton*& a, QPushButton*& b,
                                QPushButton*& ver, const char* prefijo) {
        g = new QGroupBox(titulo, this);
        auto* h = new QHBoxLayout(g);
        l = new QListWidget(g);
        h->addWidget(l);
        auto* bs = new QVBoxLayout;
        a = Boton(g, QStringLiteral("Cargar Imagen de Artículo"), (QByteArray(prefijo) + "Agregar").constData());
        b = Boton(g, QStringLiteral("Borrar Imagen"), (QByteArray(prefijo) + "Borrar").constData());
        ver = Boton(g, QStringLiteral("Ver"), (QByteArray(prefijo) + "Ver").constData());
        bs->addWidget(a);
        bs->addWidget(b);
        bs->addWidget(ver);
        h->addLayout(bs);
    };
    grupoImagenes(QStringLiteral("Imagenes"), GrpImagenes, LstImagenes, BtnImgAgregar, BtnImgBorrar, BtnImgVer,
                  "BtnImg");
    grupoImagenes(QStringLiteral("Documentos Externos"), GrpDocumentos, LstDocumentos, BtnDocAgregar, BtnDocBorrar,
                  BtnDocVer, "BtnDoc");
    v->addWidget(GrpImagenes);
    v->addWidget(GrpDocumentos);

    GrpResponsables = new QGroupBox(QStringLiteral("Responsables"), this);
    auto* gr = new QGridLayout(GrpResponsables);
    EdtEmpleado = new QLineEdit(GrpResponsables);
    EdtEmpleado->setReadOnly(true);
    EdtEmpleado->setPlaceholderText(QStringLiteral("Indique Empleado a cargo"));
    BtnEmpleado = Boton(GrpResponsables, QStringLiteral("..."), "BtnEmpleado");
    BtnEmpleadoBorrar = Boton(GrpResponsables, QStringLiteral("X"), "BtnEmpleadoBorrar");
    EdtResponsable = new QLineEdit(GrpResponsables);
    EdtResponsable->setReadOnly(true);
    EdtResponsable->setPlaceholderText(QStringLiteral("Indique Responsable de la Operación"));
    BtnResponsable = Boton(GrpResponsables, QStringLiteral("..."), "BtnResponsable");
    BtnResponsableBorrar = Boton(GrpResponsables, QStringLiteral("X"), "BtnResponsableBorrar");
    gr->addWidget(new QLabel(QStringLiteral("Empleado [F3] :"), GrpResponsables), 0, 0);
    gr->addWidget(EdtEmpleado, 0, 1);
    gr->addWidget(BtnEmpleado, 0, 2);
    gr->addWidget(BtnEmpleadoBorrar, 0, 3);
    gr->addWidget(new QLabel(QStringLiteral("Responsable [F4] :"), GrpResponsables), 1, 0);
    gr->addWidget(EdtResponsable, 1, 1);
    gr->addWidget(BtnResponsable, 1, 2);
    gr->addWidget(BtnResponsableBorrar, 1, 3);
    v->addWidget(GrpResponsables);

    auto* b = new QHBoxLayout;
    BtnReparto = Boton(this, QStringLiteral("Reparto"), "BtnReparto");
    BtnGuia = Boton(this, QStringLiteral("Guia de Transporte"), "BtnGuia");
    BtnComentario = Boton(this, QStringLiteral("Comentario"), "BtnComentario");
    BtnRetira = Boton(this, QStringLiteral("Retira en depósito"), "BtnRetira");
    BtnConfirmar = Boton(this, QStringLiteral("Confirrmar Estado : "), "BtnConfirmar");
    BtnSalir = Boton(this, QStringLiteral("&Salir"), "BtnSalir");
    for (QPushButton* p : {BtnReparto, BtnGuia, BtnComentario, BtnRetira, BtnConfirmar, BtnSalir})
        b->addWidget(p);
    v->addLayout(b);

    connect(SpnBultos, &QSpinBox::valueChanged, this, [this] { CambioBultos(); });
    connect(BtnBultos, &QPushButton::clicked, this, [this] { ConfirmarBultos(); });
    // Uses clicked and not toggled: MostrarTareas sets the box from code, which raises toggled but
    // not clicked, so redrawing does not save again.
    connect(ChkPeso, &QCheckBox::clicked, this, [this](bool on) {
        m_e.ChkPeso = on;
        Guardar();
    });
    connect(BtnGuia, &QPushButton::clicked, this, [this] {
        m_e.ChkGuiaTransporte = true;
        Guardar();
        MostrarTareas();
    });
    connect(BtnComentario, &QPushButton::clicked, this, [this] {
        // Edited as a copy, so cancelling the memo leaves the comment of m_e alone.
        QString texto = m_e.Comentario;
        if (PrendeFrmMemoDlg(QStringLiteral("Comentario"), false, texto) != mrOk)
            return;
        m_e.Comentario = texto;
        Guardar();
    });
    connect(BtnEmpleado, &QPushButton::clicked, this, [this] { ElegirPersona(true); });
    connect(BtnResponsable, &QPushButton::clicked, this, [this] { ElegirPersona(false); });
    connect(BtnEmpleadoBorrar, &QPushButton::clicked, this, [this] { BorrarPersona(true); });
    connect(BtnResponsableBorrar, &QPushButton::clicked, this, [this] { BorrarPersona(false); });
    connect(BtnImgAgregar, &QPushButton::clicked, this, [this] { GuardarImg2(false); });
    connect(BtnDocAgregar, &QPushButton::clicked, this, [this] { GuardarImg2(true); });
    connect(BtnImgBorrar, &QPushButton::clicked, this, [this] { DelImg(false); });
    connect(BtnDocBorrar, &QPushButton::clicked, this, [this] { DelImg(true); });
    connect(BtnImgVer, &QPushButton::clicked, this, [this] {
        QString f;
        AbrirImg(false, false, f);
    });
    connect(BtnDocVer, &QPushButton::clicked, this, [this] {
        QString f;
        AbrirImg(true, false, f);
    });
    connect(BtnConfirmar, &QPushButton::clicked, this, [this] { Confirmar(); });
    connect(BtnRetira, &QPushButton::clicked, this, [this] { RetiraEnDeposito(); });
    connect(BtnSalir, &QPushButton::clicked, this, &QDialog::reject);
}

// Reads the stage's definition and its record, then shows the controls that the definition asks
// for. Returns false when a read fails or there is no record, and m_e is then not touched.
bool TFrmExpedicionEstado::Prepara(qint32 IdComp, qint64 IdExpComp, quint8 IdEstadoExp)
{
    m_idComp = IdComp;
    std::optional<TRExpCompEstado> e;
    QString nombre;
    if (!RunGuarded([&] {
            m_d = LeerDefinicionEstadoExp(IdEstadoExp);
            e = LeerEstadoExpComp(IdExpComp, IdEstadoExp);
            nombre = GetNombreEstadoExpedicion(IdEstadoExp);
        }) ||
        !e)
        return false;
    m_e = *e;

    ChkFilm->setVisible(m_d.ChkFilm);
    ChkPeso->setVisible(m_d.ChkPeso);
    ChkResponsable->setVisible(m_d.ChkResponsable);
    ChkEmpleado->setVisible(m_d.ChkEmpleado);
    ChkGuiaTransporte->setVisible(m_d.UsaGuiaTransporte);
    ChkImagenes->setVisible(m_d.UsaImagenes);
    // A stage that allows customer pickup shows the documents as well, even when it does not ask
    // for the scan.
    ChkScanDocumentoExpreso->setVisible(m_d.UsaScanDocumento || m_d.PermiteRetirarPorCliente);
    ChkBultos->setVisible(m_d.UsaBultos);
    ChkEtiqueta->setVisible(m_d.UsaEtiqueta);
    ChkZunchos->setVisible(m_d.UsaZunchos);
    ChkReparto->setVisible(m_d.ChkReparto);
    GrpBultos->setVisible(m_d.UsaBultos);
    GrpImagenes->setVisible(m_d.UsaImagenes);
    GrpDocumentos->setVisible(m_d.UsaScanDocumento || m_d.PermiteRetirarPorCliente);
    GrpResponsables->setVisible(m_d.ChkEmpleado || m_d.ChkResponsable);
    BtnReparto->setVisible(m_d.ChkReparto);
    BtnGuia->setVisible(m_d.UsaGuiaTransporte);
    BtnRetira->setVisible(m_d.PermiteRetirarPorCliente);
    BtnConfirmar->setText(QStringLiteral("Confirrmar Estado : ") + nombre.toUpper());

    // Without the flag, filling the field would count as a change by the user. A record with 5
    // confirmed packages would move the field from 0 to 5, and CambioBultos would clear the
    // confirmation and save that.
    m_cargando = true;
    SpnBultos->setValue(m_e.Bultos);
    m_cargando = false;
    CargarImagenes();
    MostrarTareas();
    ActivaObj();
    return true;
}

// Shows m_e in the boxes and has to be called after m_e changes, since nothing links them. It does
// not save.
void TFrmExpedicionEstado::MostrarTareas()
{
    ChkFilm->setChecked(m_e.ChkFilm);
    ChkPeso->setChecked(m_e.ChkPeso);
    ChkResponsable->setChecked(m_e.ChkResponsable);
    ChkEmpleado->setChecked(m_e.ChkEmpleado);
    ChkGuiaTransporte->setChecked(m_e.ChkGuiaTransporte);
    ChkImagenes->setChecked(m_e.ChkImagenes);
    ChkScanDocumentoExpreso->setChecked(m_e.ChkScanDocumentoExpreso);
    ChkBultos->setChecked(m_e.ChkBultos);
    ChkEtiqueta->setChecked(m_e.ChkEtiqueta);
    ChkZunchos->setChecked(m_e.ChkZunchos);
    ChkReparto->setChecked(m_e.ChkReparto);
}

// Turns the two person ids into names, with 0 shown as an empty field. The names are looked up, so
// this can fail and is guarded.
void TFrmExpedicionEstado::ActivaObj()
{
    RunGuarded([&] {
        EdtEmpleado->setText(m_e.IdEmpEmpleado ? GetCodigoYNombreEmpresa(qint32(m_e.IdEmpEmpleado)) : QString());
        EdtResponsable->setText(m_e.IdEmpResponsable ? GetCodigoYNombreEmpresa(qint32(m_e.IdEmpResponsable))
                                                     : QString());
    });
}

// List rows match m_imagenes and m_documentos by position, and AbrirImg and DelImg use the current
// row as the index. Both lists are therefore rebuilt together with their data.
void TFrmExpedicionEstado::CargarImagenes()
{
    RunGuarded([&] {
        m_imagenes = ImagenesEstadoExp(m_e.IdExpCompEstados, false);
        m_documentos = ImagenesEstadoExp(m_e.IdExpCompEstados, true);
    });
    for (auto [lista, imgs] : {std::pair{LstImagenes, &m_imagenes}, std::pair{LstDocumentos, &m_documentos}}) {
        lista->clear();
        for (const TRExpImagen& i : *imgs)
            lista->addItem(i.FileName);
        // With the first row current, the view and delete buttons have something to act on, and so
        // has the mail, which attaches the current document.
        if (lista->count() > 0)
            lista->setCurrentRow(0);
    }
}

// Writes the whole of m_e, so callers change it first. RunGuarded turns a failure into false.
bool TFrmExpedicionEstado::Guardar()
{
    return RunGuarded([&] { GuardarTareasEstadoExpComp(m_e); });
}

// A new count makes an earlier confirmation stale, so the mark is dropped and saved at once.
// Further steps of the spin box find the mark already clear and do not save again.
void TFrmExpedicionEstado::CambioBultos()
{
    if (m_cargando)
        return;
    BtnBultos->setEnabled(true);
    if (m_e.ChkBultos) {
        m_e.ChkBultos = false;
        Guardar();
        MostrarTareas();
    }
}

void TFrmExpedicionEstado::ConfirmarBultos()
{
    const int n = SpnBultos->value();
    // Checked before the button is turned off, so after this message it can still be pressed.
    if (n == 0) {
        MsjError(QStringLiteral("Indique una cantidad de bultos válida."));
        return;
    }
    BtnBultos->setEnabled(false);
    if (MsgConfirmaKeyRandom(QStringLiteral("Confirma que son %1 bultos").arg(n))) {
        m_e.Bultos = n;
        m_e.ChkBultos = true;
        Guardar();
    } else {
        // Refused, so the field goes back to the recorded count: with 5 recorded and 7 entered it
        // shows 5 again. The flag keeps this from being taken as a new change.
        m_cargando = true;
        SpnBultos->setValue(m_e.Bultos);
        m_cargando = false;
    }
    MostrarTareas();
}

// One body for both roles; Empleado selects which id and which mark of m_e are written. Cancelling
// the search or a failure in it returns before m_e is changed.
void TFrmExpedicionEstado::ElegirPersona(bool Empleado)
{
    TREmpresa e;
    int r = 0;
    if (!RunGuarded([&] {
            r = ProveedorEntidades().PrendeFrmEmpresasCodigo(Empleado ? QStringLiteral("Seleccione un Empleado")
                                                                      : QStringLiteral("Seleccione un Responsable"),
                                                             e, false, Clases({'E', 'V'}));
        }) ||
        r != mrOk)
        return;
    (Empleado ? m_e.IdEmpEmpleado : m_e.IdEmpResponsable) = e.IdEmpresa;
    (Empleado ? m_e.ChkEmpleado : m_e.ChkResponsable) = true;
    Guardar();
    MostrarTareas();
    ActivaObj();
}

// Clears id and mark together, so a role is not marked as assigned with nobody in it.
void TFrmExpedicionEstado::BorrarPersona(bool Empleado)
{
    (Empleado ? m_e.IdEmpEmpleado : m_e.IdEmpResponsable) = 0;
    (Empleado ? m_e.ChkEmpleado : m_e.ChkResponsable) = false;
    Guardar();
    MostrarTareas();
    ActivaObj();
}

bool TFrmExpedicionEstado::ChkEstadoExpComp(bool RetiraEnDeposito)
{
    // Qualified because the member of the same name hides the free function; unqualified, the call
    // would look for the member. An empty text means that nothing is missing.
    const QString falta = trv::ChkEstadoExpComp(m_d, m_e, RetiraEnDeposito);
    if (falta.isEmpty())
        return true;
    MsjInfo(falta);
    return false;
}

bool TFrmExpedicionEstado::GuardarImg2(bool EsDocumento)
{
    QStringList fl;
    // 1 is the intake's save button. The list can be filled after a cancel too, so the result has
    // to be tested before fl is used.
    if (PrendeFrmExpedicionImagenesConfirma(QStringLiteral("Esperando Imagenes..."), fl) != 1)
        return false;
    int n = 0;
    RunGuarded([&] { n = GuardarImagenesExp(m_e, EsDocumento, fl, PreguntasAlUsuario()); });
    // Read again even when the guarded save failed, so the lists show what is stored. It also
    // makes the first row current again.
    CargarImagenes();
    MostrarTareas();
    return n > 0;
}

// Downloads the current image or document and opens it, unless SoloDescargar is set. FImg is the
// local copy, and is cleared first so that it stays empty when no row is current or the download
// fails.
void TFrmExpedicionEstado::AbrirImg(bool EsDocumento, bool SoloDescargar, QString& FImg)
{
    FImg.clear();
    const QListWidget* l = EsDocumento ? LstDocumentos : LstImagenes;
    const QList<TRExpImagen>& imgs = EsDocumento ? m_documentos : m_imagenes;
    const int i = l->currentRow();
    if (i < 0 || i >= imgs.size())
        return;
    const TRExpImagen img = imgs[i];
    QString local;
    if (!RunGuarded([&] { local = BajarImagenExp(img); }))
        return;
    FImg = local;
    if (!SoloDescargar)
        UserSeam().openDocument(local);
}

void TFrmExpedicionEstado::DelImg(bool EsDocumento)
{
    const QListWidget* l = EsDocumento ? LstDocumentos : LstImagenes;
    const QList<TRExpImagen>& imgs = EsDocumento ? m_documentos : m_imagenes;
    const int i = l->currentRow();
    // An empty list has current row -1 and ends here, before any question is asked.
    if (i < 0 || i >= imgs.size())
        return;
    const TRExpImagen img = imgs[i];
    if (!MsgConfirma(QStringLiteral("Desea eliminar el documento \"") + img.FileName + QStringLiteral("\" ?")))
        return;
    RunGuarded([&] { BorrarImagenExp(img, m_e); });
    CargarImagenes();
    MostrarTareas();
}

void TFrmExpedicionEstado::Confirmar()
{
    if (!ChkEstadoExpComp(false))
        return;
    // A failure is told and the stage stays open.
    if (!RunGuarded([&] { ConfirmarEstadoExpComp(m_e); }))
        return;
    // Sent after the confirmation is stored, so no mail goes out for a stage that failed to
    // confirm. A failure in sending is caught inside and does not keep the window open.
    EnviarExpedicionMail();
    accept();
}

void TFrmExpedicionEstado::EnviarExpedicionMail()
{
    if (!m_d.EnviarMailAlConfirmar || m_d.IdCuentaMailEnvio == 0)
        return;
    QString adjunto;
    // Downloads without opening. With no document the name stays empty and the mail is still
    // attempted.
    AbrirImg(true, true, adjunto);
    RunGuarded([&] { trv::EnviarExpedicionMail(m_d, m_idComp, adjunto, PreguntasAlUsuario()); });
    // The download was made just for this mail, so it is removed whether or not the sending
    // worked.
    if (!adjunto.isEmpty())
        QFile::remove(adjunto);
}

// Closes the stage by handing the goods over at the warehouse. It checks the tasks under the
// pickup rules, asks who collects, asks for a comment and then stores the three together. Unlike
// Confirmar it sends no mail.
void TFrmExpedicionEstado::RetiraEnDeposito()
{
    if (!ChkEstadoExpComp(true))
        return;
    TREmpresa e;
    // Asks again after a rejected company, with the reason shown. The loop ends with a company
    // that is accepted, or leaves the method when the search is cancelled or something fails.
    for (;;) {
        int r = 0;
        if (!RunGuarded([&] {
                r = ProveedorEntidades().PrendeFrmEmpresasCodigo(QStringLiteral("Seleccione Cliente o Transporte"), e,
                                                                 true, Clases({'C', 'R', 'V'}));
            }) ||
            r != mrOk)
            return;
        QString rechazo;
        if (!RunGuarded([&] { rechazo = ChkRetiraEnDeposito(m_idComp, e.IdEmpresa, e.Clase, e.Codigo.str()); }))
            return;
        if (rechazo.isEmpty())
            break;
        MsjInfo(rechazo);
    }
    QString comentario = m_e.Comentario;
    if (PrendeFrmMemoDlg(QStringLiteral("Comentario"), false, comentario) != mrOk)
        comentario = m_e.Comentario;
    if (!RunGuarded([&] { RetiraEnDepositoEstadoExpComp(m_e, e.IdEmpresa, comentario); }))
        return;
    accept();
}

void TFrmExpedicionEstado::keyPressEvent(QKeyEvent* e)
{
    if (e->modifiers() == Qt::NoModifier) {
        switch (e->key()) {
        case Qt::Key_F2: accept(); return;
        case Qt::Key_F3:
            // The group is hidden when the stage asks for no person. The key is then used up
            // without effect and does not reach QDialog.
            if (GrpResponsables->isVisible())
                ElegirPersona(true);
            return;
        case Qt::Key_F4:
            if (GrpResponsables->isVisible())
                ElegirPersona(false);
            return;
        default: break;
        }
    }
    QDialog::keyPressEvent(e);
}

void PrendeFrmExpedicionEstado(qint32 IdComp, qint64 IdExpComp, quint8 IdEstadoExp)
{
    TFrmExpedicionEstado frm(QApplication::activeWindow());
    if (!frm.Prepara(IdComp, IdExpComp, IdEstadoExp))
        return;
    frm.exec();
}

// ---- Intake -------------------------------------------------------------------------

namespace {
// Points to the intake while it is open and is null otherwise; a second intake is refused by
// testing it.
TFrmExpedicionImagenes* FrmExpedicionImagenes = nullptr;
}

TFrmExpedicionImagenes::TFrmExpedicionImagenes(const QString& Carpeta, QWidget* parent)
    : QDialog(parent), m_carpeta(Carpeta)
{
    setObjectName(QStringLiteral("FrmExpedicionImagenes"));
    setWindowTitle(QStringLiteral("Imagen"));
    auto* v = new QVBoxLayout(this);
    Imagen = new QLabel(this);
    Imagen->setAlignment(Qt::AlignCenter);
    Imagen->setMinimumSize(320, 240);
    Imagen->setScaledContents(true);
    v->addWidget(Imagen, 1);
    LblCantidad = new QLabel(QStringLiteral("Sin Imagenes en ") + Carpeta, this);
    LblCantidad->setObjectName(QStringLiteral("LblCantidad"));
    v->addWidget(LblCantidad);
    auto* nav = new QHBoxLayout;
    BtnPrimero = Boton(this, QStringLiteral("|<"), "BtnPrimero");
    BtnAnterior = Boton(this, QStringLiteral("<"), "BtnAnterior");
    BtnSiguiente = Boton(this, QStringLiteral(">"), "BtnSiguiente");
    BtnUltimo = Boton(this, QStringLiteral(">|"), "BtnUltimo");
    for (QPushButton* p : {BtnPrimero, BtnAnterior, BtnSiguiente, BtnUltimo})
        nav->addWidget(p);
    nav->addStretch();
    BtnGuardar = Boton(this, QStringLiteral("&Guardar"), "BtnGuardar");
    BtnCancelar = Boton(this, QStringLiteral("&Cancelar"), "BtnCancelar");
    nav->addWidget(BtnGuardar);
    nav->addWidget(BtnCancelar);
    v->addLayout(nav);
    Timer = new QTimer(this);
    // Milliseconds, so the folder is listed about every three seconds. The timer is started in
    // showEvent and not here.
    Timer->setInterval(3000);
    connect(Timer, &QTimer::timeout, this, [this] { Sondear(); });
    connect(BtnPrimero, &QPushButton::clicked, this, [this] { Ir(0); });
    connect(BtnAnterior, &QPushButton::clicked, this, [this] { Ir(m_pos - 1); });
    connect(BtnSiguiente, &QPushButton::clicked, this, [this] { Ir(m_pos + 1); });
    connect(BtnUltimo, &QPushButton::clicked, this, [this] { Ir(int(m_lista.size()) - 1); });
    connect(BtnGuardar, &QPushButton::clicked, this, [this] {
        m_resultado = 1;
        done(1);
    });
    connect(BtnCancelar, &QPushButton::clicked, this, [this] { Cancelar(); });
}

void TFrmExpedicionImagenes::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // The timer first fires after a full interval, so this first look shows images that are
    // already there without a wait.
    Sondear();
    Timer->start();
}

// m_listado is the latest listing of the folder, while m_lista grows by the names not seen before,
// up to kMaxImagenesExpedicion. Names are not taken out of m_lista, so positions in it stay valid
// while the user moves through the images.
void TFrmExpedicionImagenes::Sondear()
{
    if (m_carpeta.isEmpty())
        return;
    try {
        m_listado = ListarImagenesCarpeta(m_carpeta);
    } catch (const ErrorAlUsuario& e) {
        // Told once; the polling goes on and takes the folder when it can.
        if (!m_errorMostrado) {
            m_errorMostrado = true;
            MsjError(e.text());
        }
        return;
    }
    bool agregados = false;
    for (const QString& n : m_listado)
        if (!m_lista.contains(n) && m_lista.size() < kMaxImagenesExpedicion) {
            m_lista.append(n);
            agregados = true;
        }
    // Jumps to the newest image when something was added; otherwise the image being looked at
    // stays.
    if (agregados && !m_lista.isEmpty())
        Ir(int(m_lista.size()) - 1);
}

void TFrmExpedicionImagenes::Ir(int pos)
{
    // Needed before the clamp, whose upper bound would be -1 for an empty list, below the lower
    // one.
    if (m_lista.isEmpty())
        return;
    // Lets the buttons pass m_pos - 1 or m_pos + 1 without checking the ends. With three images
    // and the last one shown, next asks for 3, gets 2, and the label still reads "3 de 3".
    m_pos = std::clamp(pos, 0, int(m_lista.size()) - 1);
    LblCantidad->setText(QStringLiteral("%1 de %2").arg(m_pos + 1).arg(m_lista.size()));
    const QString n = m_lista[m_pos];
    if (!n.isEmpty())
        Imagen->setPixmap(QPixmap(n));
}

// Deletes the files of the latest listing after asking. Answering no keeps both the files and the
// window.
void TFrmExpedicionImagenes::Cancelar()
{
    if (!MsgConfirma(QStringLiteral("Eliminar las imagenes temporales.?")))
        return;
    for (const QString& n : m_listado)
        QFile::remove(n);
    m_resultado = 2;
    // Must be done and not reject, because reject comes back to Cancelar and would ask again.
    done(2);
}

// Sends Esc through the same question as the button.
void TFrmExpedicionImagenes::reject() { Cancelar(); }

// Gives 0 without opening when an intake is already open, the folder cannot be read from the
// settings or none is set. Otherwise the result comes from the window.
int PrendeFrmExpedicionImagenesConfirma(const QString& Titulo, QStringList& FL)
{
    FL.clear();
    if (FrmExpedicionImagenes)
        return 0;
    QString carpeta;
    if (!RunGuarded([&] { carpeta = CarpetaImagenesExpedicion(); }))
        return 0;
    if (carpeta.isEmpty()) {
        MsjError(kSinCarpetaImagenes);
        return 0;
    }
    TFrmExpedicionImagenes frm(carpeta, QApplication::activeWindow());
    frm.setWindowTitle(Titulo.isEmpty() ? QStringLiteral("Imagen") : Titulo);
    FrmExpedicionImagenes = &frm;
    frm.exec();
    // The pointer refers to a local object, so it has to be reset before returning; left set, it
    // would dangle and block later intakes.
    FrmExpedicionImagenes = nullptr;
    frm.Timer->stop();
    FL = frm.Listado();
    return frm.Resultado();
}

} // namespace trv
