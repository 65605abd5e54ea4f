/*
 * Builds and runs the two entry tabs, cheques and cards, of a collection or a payment: the widgets
 * gather values, while the rows belong to the TConformacionCobrosPagos that both tabs hold by
 * reference. Preparar has to run first, because it loads the combos from which Guardar later takes
 * ids and codes. A row then goes through Nuevo, which opens the fields and sets m_editando, and
 * ends in Guardar, which hands a filled record to m_conf, or in Cancelar. A payment's cheques skip
 * that cycle and enter by internal number or through a dialog. After an accepted entry the grid is
 * filled again from m_conf and Cambio is emitted for the owner of the tab.
 */
#include "treasury/ui/PnlMediosConformacion.h"

#include "core/text/Formatos.h"
#include "core/ui/EditFecha.h"

#include "core/messages/AppMessage.h"
#include "core/messages/Disponibilidad.h"
#include "core/messages/Mensajes.h"
#include "core/seam/AppError.h"
#include "core/seam/ErrorAlUsuario.h"
#include "core/seam/Seam.h"
#include "core/text/Decimal.h"
#include "core/text/Fechas.h"
#include "core/text/Textos.h"
#include "core/text/Validaciones.h"
#include "entities/Proveedores.h"
#include "printing/ui/FrmWebBCRA.h"
#include "treasury/ChequesABM.h"
#include "treasury/ui/CamposConformacion.h"
#include "treasury/ui/CapturaImagenes.h"
#include "treasury/ui/FrmBancos.h"
#include "treasury/ui/FrmChequeNuevo.h"
#include "treasury/ui/FrmChequesMuestra.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QTableWidget>
#include <QVBoxLayout>

#include <array>

namespace trv {

namespace {

QString Monto(double v) { return TextoImporte(v); }

// Number fields: digits, '-' and '/'.
void SoloNumeros(QLineEdit* e, int largo)
{
    // The length counts separators too: the 13 given for the C.U.I.T. holds its 11 digits and two
    // dashes. The validator is a child of the field, so it is freed with it.
    e->setMaxLength(largo);
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9/-]*")), e));
}

// Rebuilds the whole grid from the data, so nothing typed or selected in it survives. A row must
// not have more values than there are columns, because the same index reads the value and the
// column title.
void Llenar(QTableWidget* g, const TGrillaConformacion& datos)
{
    // QTableWidget::clear drops the items and headers but keeps the dimensions, so the rows are
    // removed separately before the new ones are inserted.
    g->clear();
    g->setRowCount(0);
    g->setColumnCount(int(datos.Columnas.size()));
    g->setHorizontalHeaderLabels(datos.Columnas);
    for (const QVariantList& valores : datos.Filas) {
        const int fila = g->rowCount();
        g->insertRow(fila);
        for (int c = 0; c < valores.size(); ++c) {
            const QVariant& v = valores[c];
            // The title decides as well as the type: an amount that arrives as text or as an
            // integer under "Importe" or "Total" is still formatted as money. Under those titles a
            // value that is no number shows as zero.
            const bool numero = v.typeId() == QMetaType::Double || datos.Columnas[c] == QLatin1String("Importe") ||
                                datos.Columnas[c] == QLatin1String("Total");
            g->setItem(fila, c, new QTableWidgetItem(numero ? Monto(v.toDouble()) : v.toString()));
        }
    }
    if (g->rowCount() > 0 && g->currentRow() < 0)
        g->setCurrentCell(0, 0);
}

// findChildren searches at every depth, so a call on PnlCobro also reaches the fields inside
// GrpTitular. The widget passed in keeps its own state; only its descendants are switched.
void Activar(QWidget* w, bool on)
{
    for (QWidget* c : w->findChildren<QWidget*>())
        if (qobject_cast<QTableWidget*>(c) == nullptr)
            c->setEnabled(on);
}

} // namespace

// ---- Cheques -----------------------------------------------------------------

TPnlChequesConformacion::TPnlChequesConformacion(TConformacionCobrosPagos& conf, QWidget* parent)
    : QWidget(parent), m_conf(conf)
{
    setObjectName(QStringLiteral("PnlCheques"));
    auto* l = new QVBoxLayout(this);
    Grd = NuevaGrilla(this);
    Grd->setObjectName(QStringLiteral("GrdCheques"));
    l->addWidget(Grd, 1);

    // The collection panel and the payment panel are both built once, and Preparar shows the one
    // of the current operation. The widgets of the hidden panel therefore exist all the time and
    // may be read or filled.
    PnlCobro = new QWidget(this);
    {
        auto* f = new QFormLayout(PnlCobro);
        DtFechaDeposito = new TEditFecha(PnlCobro);
        EdtNroCheque = new QLineEdit(PnlCobro);
        EdtNroCheque->setObjectName(QStringLiteral("EdtNroCheque"));
        SoloNumeros(EdtNroCheque, 10);
        CmbEntidad = new QComboBox(PnlCobro);
        CmbEntidad->setObjectName(QStringLiteral("CmbEntidad"));
        BtnBancos = new QPushButton(QStringLiteral("..."), PnlCobro);
        // In a dialog a push button is auto-default, and Enter in a field could press it; the
        // other buttons of these tabs are set the same way.
        BtnBancos->setAutoDefault(false);
        CmbClase = new QComboBox(PnlCobro);
        CmbClase->setObjectName(QStringLiteral("CmbClase"));
        EdtImporte = new QLineEdit(PnlCobro);
        EdtImporte->setObjectName(QStringLiteral("EdtImporteCheque"));
        ChkNoALaOrden = new QCheckBox(QStringLiteral("No a la Orden"), PnlCobro);
        ChkElectronico = new QCheckBox(QStringLiteral("Es Electrónico"), PnlCobro);
        auto* banco = new QHBoxLayout;
        banco->addWidget(CmbEntidad, 1);
        banco->addWidget(BtnBancos);
        f->addRow(QStringLiteral("F.Deposito :"), DtFechaDeposito);
        f->addRow(QStringLiteral("Nro. Cheque :"), EdtNroCheque);
        f->addRow(QStringLiteral("Entidad Bancaria :"), banco);
        f->addRow(QStringLiteral("Clase :"), CmbClase);
        f->addRow(QStringLiteral("Importe :"), EdtImporte);
        auto* checks = new QHBoxLayout;
        checks->addWidget(ChkNoALaOrden);
        checks->addWidget(ChkElectronico);
        f->addRow(checks);
        GrpTitular = new QGroupBox(QStringLiteral("Datos Titular de la Cuenta"), PnlCobro);
        auto* t = new QFormLayout(GrpTitular);
        EdtCuit = new QLineEdit(GrpTitular);
        EdtCuit->setObjectName(QStringLiteral("EdtCuitFirmante"));
        SoloNumeros(EdtCuit, 13);
        EdtRazonSocial = new QLineEdit(GrpTitular);
        EdtRazonSocial->setMaxLength(40);
        t->addRow(QStringLiteral("C.U.I.T. :"), EdtCuit);
        t->addRow(QStringLiteral("Razón Social:"), EdtRazonSocial);
        f->addRow(GrpTitular);
        auto* img = new QHBoxLayout;
        BtnScanear = new QPushButton(QStringLiteral("&Scanear"), PnlCobro);
        BtnImagen = new QPushButton(QStringLiteral("&Imagen"), PnlCobro);
        BtnFoto = new QPushButton(QStringLiteral("&Foto"), PnlCobro);
        BtnBCRA = new QPushButton(QStringLiteral("Info BCRA Web"), PnlCobro);
        BtnBCRA->setVisible(false);
        for (QPushButton* b : {BtnScanear, BtnImagen, BtnFoto, BtnBCRA}) {
            b->setAutoDefault(false);
            img->addWidget(b);
        }
        f->addRow(img);
    }
    l->addWidget(PnlCobro);

    PnlPago = new QWidget(this);
    {
        auto* h = new QHBoxLayout(PnlPago);
        h->addWidget(new QLabel(QStringLiteral("Nro.Interno :"), PnlPago));
        EdtNroInterno = new QLineEdit(PnlPago);
        EdtNroInterno->setObjectName(QStringLiteral("EdtNroInterno"));
        EdtNroInterno->setMaxLength(10);
        h->addWidget(EdtNroInterno);
        BtnPropio = new QPushButton(QStringLiteral("Agregar Cheque &Propio [Ins]"), PnlPago);
        BtnTerceros = new QPushButton(QStringLiteral("Agregar Cheque de &Terceros [F11]"), PnlPago);
        for (QPushButton* b : {BtnPropio, BtnTerceros}) {
            b->setAutoDefault(false);
            h->addWidget(b);
        }
    }
    l->addWidget(PnlPago);

    EdtNroInterno->installEventFilter(this);
    // activated is emitted for a choice made by the user, not for setCurrentIndex; code that moves
    // the combo has to call SalirClase itself, as Nuevo does.
    connect(CmbClase, &QComboBox::activated, this, [this] { SalirClase(); });
    connect(EdtCuit, &QLineEdit::editingFinished, this, [this] { SalirCuit(); });
    // An exception must not travel out of a slot into Qt's event loop, so the actions that open
    // windows, read files or add rows run inside RunGuarded.
    connect(BtnBancos, &QPushButton::clicked, this, [this] { RunGuarded([this] { Bancos(); }); });
    // The number picks the source inside Imagen: 1 is the scanner, 2 the camera, and 0 falls to
    // its last branch, the file chooser.
    connect(BtnScanear, &QPushButton::clicked, this,
            [this] { RunGuarded([this] { Imagen(m_conf.TOper == TOperCobranza::TOCPago ? 0 : 1); }); });
    connect(BtnImagen, &QPushButton::clicked, this, [this] { RunGuarded([this] { Imagen(0); }); });
    connect(BtnFoto, &QPushButton::clicked, this, [this] { RunGuarded([this] { Imagen(2); }); });
    connect(BtnBCRA, &QPushButton::clicked, this, [this] { RunGuarded([this] { InfoBCRA(); }); });
    connect(BtnPropio, &QPushButton::clicked, this, [this] { RunGuarded([this] { AgregarChequePropio(); }); });
    connect(BtnTerceros, &QPushButton::clicked, this, [this] { RunGuarded([this] { AgregarChequeTerceros(); }); });
}

// Must run again when the kind of operation changes, since the choice of panel is made here and
// not in Refrescar. It also drops the current choice of both combos by loading them anew.
void TPnlChequesConformacion::Preparar()
{
    const bool pago = m_conf.TOper == TOperCobranza::TOCPago;
    PnlCobro->setVisible(!pago);
    PnlPago->setVisible(pago);
    CmbEntidad->clear();
    // The item data is a pair in fixed order, id first and code second. Guardar reads it by
    // position and Bancos takes the last element as the code, so the order has to stay the same in
    // all three places.
    for (const TBancoPropio& b : TConformacionCobrosPagos::EntidadesBancarias())
        CmbEntidad->addItem(b.Texto, QVariantList{b.IdEmpresa, b.Codigo});
    CmbClase->clear();
    for (const auto& [id, nombre] : TConformacionCobrosPagos::ClasesCheques())
        CmbClase->addItem(nombre, id);
    Activar(PnlCobro, false);
    Refrescar();
}

void TPnlChequesConformacion::Refrescar() { Llenar(Grd, m_conf.GrillaCheques()); }

void TPnlChequesConformacion::Nuevo()
{
    // A payment has no fields to open here: m_editando is not set, and the number typed is added
    // by EnterNroInterno without passing through Guardar.
    if (m_conf.TOper == TOperCobranza::TOCPago) {
        EdtNroInterno->setFocus();
        return;
    }
    Activar(PnlCobro, true);
    DtFechaDeposito->setDate(ToQDate(m_conf.FechaImputacion));
    EdtNroCheque->clear();
    EdtImporte->clear();
    ChkNoALaOrden->setChecked(false);
    ChkElectronico->setChecked(false);
    // findData gives -1 when the list lacks that class; the combo then has no choice and its data
    // reads as class 0.
    CmbClase->setCurrentIndex(CmbClase->findData(int(ClaseChequePropio)));
    // Called by hand because moving the combo from code does not emit activated. It must come
    // after Activar, which has just enabled GrpTitular along with the rest and would otherwise
    // leave the drawer open for an own cheque.
    SalirClase();
    // The images are held outside the widgets until Guardar; without this, the pictures of the
    // previous cheque would be stored with the new one.
    m_frente.clear();
    m_dorso.clear();
    m_editando = true;
    DtFechaDeposito->setFocus();
}

// Puts the drawer that m_conf gives for the class into both fields, replacing whatever was typed
// there. When m_conf leaves the two strings untouched the fields end up empty.
void TPnlChequesConformacion::SalirClase()
{
    const quint8 clase = quint8(CmbClase->currentData().toInt());
    GrpTitular->setEnabled(clase != ClaseChequePropio);
    QString cuit, nombre;
    m_conf.FirmanteSegunClase(clase, cuit, nombre);
    EdtCuit->setText(cuit);
    EdtRazonSocial->setText(nombre);
}

void TPnlChequesConformacion::SalirCuit()
{
    if (EdtCuit->text().isEmpty())
        return;
    // The text is formatted first, so the check and the user both see the formatted number. A
    // failed check only warns: the text stays in the field and Guardar passes it on.
    EdtCuit->setText(FormatCUIT(EdtCuit->text()));
    if (!EsCUITValido(EdtCuit->text(), false))
        MsjError(QStringLiteral("El Nro.de C.U.I.T. del firmante no es válido."));
}

void TPnlChequesConformacion::Guardar()
{
    if (!m_editando)
        return;
    // The edit is closed before anything is read or sent, so a second call does nothing and a
    // cheque that m_conf refuses also ends the edit. To try again the user starts from Nuevo.
    m_editando = false;
    TRChequeConformacion ch;
    ch.FechaDeposito = ToTDateTime(DtFechaDeposito->date());
    ch.NroCheque = EdtNroCheque->text().trimmed();
    const QVariantList ent = CmbEntidad->currentData().toList();
    // With no institution chosen the data is an invalid QVariant and gives an empty list, so the
    // record keeps its default bank id and code.
    if (ent.size() == 2) {
        ch.IdEntidadBancaria = ent[0].toInt();
        ch.CodigoBanco = ent[1].toString();
    }
    // An operation without a currency, that is a zero DivisaOperacion, is recorded as 'P'; the
    // rate is copied as it stands.
    ch.CodDivisa = m_conf.DivisaOperacion ? m_conf.DivisaOperacion : 'P';
    ch.CotDivisa = m_conf.CotizacionOperacion;
    ch.Importe = LeerMonto(EdtImporte);
    ch.Clase = quint8(CmbClase->currentData().toInt());
    // Derived from the class and not asked for separately, so the flag and the class cannot
    // disagree.
    ch.EsPropio = ch.Clase == ClaseChequePropio;
    ch.EsNoALaOrden = ChkNoALaOrden->isChecked();
    ch.EsElectronico = ChkElectronico->isChecked();
    ch.FirmanteCuit = EdtCuit->text().trimmed();
    ch.FirmanteNombre = EdtRazonSocial->text().trimmed();
    ch.ImagenFrente = m_frente;
    ch.ImagenDorso = m_dorso;
    Activar(PnlCobro, false);
    // The refusal is kept and shown last, so the grid is already refreshed and Cambio already
    // emitted when the message appears.
    QString rechazo;
    try {
        m_conf.AgregarCheque(ch);
    } catch (const AppError& e) {
        rechazo = e.text();
    }
    Refrescar();
    emit Cambio();
    if (!rechazo.isEmpty())
        MsjError(rechazo);
}

// The fields and images keep their contents, but Guardar returns while m_editando is false, so
// they cannot be saved. Nuevo empties the images before the next entry.
void TPnlChequesConformacion::Cancelar()
{
    m_editando = false;
    Activar(PnlCobro, false);
}

// Adds a cheque by its internal number; an empty field or a plain 0 is ignored without a message.
void TPnlChequesConformacion::EnterNroInterno()
{
    const QString nro = EdtNroInterno->text().trimmed();
    if (nro.isEmpty() || nro == QLatin1String("0"))
        return;
    QString rechazo;
    // Only ErrorAlUsuario is turned into a message here. Any other exception leaves before the
    // field is cleared and goes to the RunGuarded around the call.
    try {
        m_conf.AgregarChequeXNroInterno(nro);
    } catch (const ErrorAlUsuario& e) {
        rechazo = e.text();
    }
    // The field is emptied and focused again after a refusal as well as after a success, so
    // numbers can be entered one after another.
    EdtNroInterno->clear();
    EdtNroInterno->setFocus();
    Refrescar();
    emit Cambio();
    if (!rechazo.isEmpty())
        MsjError(rechazo);
}

void TPnlChequesConformacion::AgregarChequePropio()
{
    // The cheque books and numbers to leave out are asked from m_conf and given to the dialog,
    // which thereby knows what the composition already excludes.
    QString chequeras, numeros;
    m_conf.ExclusionesChequesPropios(chequeras, numeros);
    TRCheque ch;
    if (PrendeFrmChequeNuevo(ch, chequeras, numeros) != 1)
        return;
    // The grid and the owner are brought up to date even when the addition fails, in whatever
    // state m_conf was left. The bare throw then passes on the same exception with its type
    // intact.
    try {
        m_conf.AgregarChequePropio(ch);
    } catch (...) {
        Refrescar();
        emit Cambio();
        throw;
    }
    Refrescar();
    emit Cambio();
}

void TPnlChequesConformacion::AgregarChequeTerceros()
{
    // The picker takes a fixed array of 255 ids, zero-filled: with three cheques in the
    // composition, slots 0 to 2 hold their ids and the other 252 stay 0. The loop bound keeps a
    // longer list from writing past the end.
    std::array<qint32, 255> excluidos{};
    const QList<qint32> ids = m_conf.IdsChequesEnConformacion();
    for (int i = 0; i < ids.size() && i < 255; ++i)
        excluidos[std::size_t(i)] = ids[i];
    QString elegidos;
    if (PrendeFrmChequesMuestraEnCarteraMultiSel(excluidos, elegidos) != 1)
        return;
    m_conf.InsertChequePagoMultiIds(elegidos);
    Refrescar();
    emit Cambio();
}

void TPnlChequesConformacion::Imagen(int Origen)
{
    // An image belongs to the row being entered, so outside an edit there is nothing to attach it
    // to.
    if (!m_editando)
        return;
    // The side is asked before the capture because the scanner's title names it; the answer also
    // chooses between m_frente and m_dorso at the end.
    const bool frente = MsgConfirma(QStringLiteral("La imagen es el frente del Cheque?"));
    std::optional<QByteArray> bytes;
    if (Origen == 1) {
        bytes =
            EscanearImagen(QStringLiteral("Escanear ") + (frente ? QStringLiteral("Frente") : QStringLiteral("Dorso")) +
                           QStringLiteral(" del Cheque"));
    } else if (Origen == 2) {
        bytes = FotoImagen();
    } else {
        const std::optional<QString> archivo =
            UserSeam().openFileName({QStringLiteral("Imagen del Cheque"), QString(),
                                     QStringLiteral("Imágenes (*.jpg *.jpeg *.png *.bmp);;Todos (*)")});
        if (archivo) {
            QFile f(*archivo);
            // The throw ends the capture only: the edit stays open and both images already taken
            // are kept.
            if (!f.open(QIODevice::ReadOnly))
                throw ErrorAlUsuario(QStringLiteral("No se puede leer el archivo ") + *archivo);
            bytes = f.readAll();
        }
    }
    // A cancelled window gives no value and an empty file gives no bytes; in both cases the
    // picture already held for that side is kept.
    if (!bytes || bytes->isEmpty())
        return;
    (frente ? m_frente : m_dorso) = *bytes;
}

// Looks up the company's own C.U.I.T. for an own cheque and the typed drawer's for any other
// class; an invalid number ends the call before the page is opened.
void TPnlChequesConformacion::InfoBCRA()
{
    const quint8 clase = quint8(CmbClase->currentData().toInt());
    const QString cuit = clase == ClaseChequePropio ? m_conf.E.CUIT.str() : EdtCuit->text();
    if (!EsCUITValido(cuit, true))
        return;
    // The debtor page, its field filled with the drawer's digits.
    QString digitos;
    // Strips the separators, so 20-12345678-9 becomes 20123456789. The range test lets through
    // ASCII digits only, which QChar::isDigit would not guarantee.
    for (const QChar c : cuit)
        if (c.unicode() >= '0' && c.unicode() <= '9')
            digitos += c;
    PrendeUrlBCRA(DireccionInfoBCRA(cuit), digitos);
}

void TPnlChequesConformacion::Bancos()
{
    QString codigo;
    if (PrendeFrmBancosABM(codigo) != 1)
        return;
    // Clearing the combo loses the institution chosen before, so during an edit the code returned
    // by the window is looked up and selected below. If several institutions share the code, the
    // last one stays selected, because the loop does not stop at the first match.
    CmbEntidad->clear();
    for (const TBancoPropio& b : TConformacionCobrosPagos::EntidadesBancarias())
        CmbEntidad->addItem(b.Texto, QVariantList{b.IdEmpresa, b.Codigo});
    if (m_editando)
        for (int i = 0; i < CmbEntidad->count(); ++i)
            if (CmbEntidad->itemData(i).toList().last().toString() == codigo)
                CmbEntidad->setCurrentIndex(i);
}

// Catches Enter, from the main keys or the keypad, in the internal number field. Returning true
// consumes the key, so neither the field nor a default button of the dialog sees it; other events
// follow their normal way.
bool TPnlChequesConformacion::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == EdtNroInterno && event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            RunGuarded([this] { EnterNroInterno(); });
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// ---- Cards ------------------------------------------------------------------

TPnlTarjetasConformacion::TPnlTarjetasConformacion(TConformacionCobrosPagos& conf, QWidget* parent)
    : QWidget(parent), m_conf(conf)
{
    setObjectName(QStringLiteral("PnlTarjetas"));
    auto* l = new QVBoxLayout(this);
    Grd = NuevaGrilla(this);
    Grd->setObjectName(QStringLiteral("GrdTarjetas"));
    l->addWidget(Grd, 1);
    auto* f = new QFormLayout;
    DtFecha = new TEditFecha(this);
    CmbBancoEmisor = new QComboBox(this);
    CmbTarjetaPropia = new QComboBox(this);
    CmbTarjetaPropia->setObjectName(QStringLiteral("CmbTarjetaPropia"));
    CmbTarjetaPropia->setPlaceholderText(QStringLiteral("Seleccione un Banco propio"));
    CmbMarca = new QComboBox(this);
    CmbMarca->setObjectName(QStringLiteral("CmbMarca"));
    BtnMarcas = new QPushButton(QStringLiteral("..."), this);
    BtnMarcas->setAutoDefault(false);
    EdtNroTarjeta = new QLineEdit(this);
    // Accepts up to 16 digits and nothing else, the empty text included.
    EdtNroTarjeta->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,16}")), EdtNroTarjeta));
    EdtImporte = new QLineEdit(this);
    EdtImporte->setObjectName(QStringLiteral("EdtImporteTarjeta"));
    CmbCuotas = new QComboBox(this);
    // The item data is the number of instalments itself, so index 0, which Nuevo selects, means 1
    // and not 0.
    for (int i = 1; i <= 50; ++i)
        CmbCuotas->addItem(QString::number(i), i);
    EdtAutorizacion = new QLineEdit(this);
    EdtAutorizacion->setMaxLength(10);
    EdtTitular = new QLineEdit(this);
    EdtTitular->setMaxLength(40);
    CmbTipoDoc = new QComboBox(this);
    for (int i = 1; i <= 5; ++i)
        CmbTipoDoc->addItem(QString::number(i), i);
    EdtNroDoc = new QLineEdit(this);
    EdtNroDoc->setMaxLength(20);
    DtVence = new TEditFecha(this);
    EdtNroCupon = new QLineEdit(this);
    EdtNroCupon->setObjectName(QStringLiteral("EdtNroCupon"));
    EdtNroCupon->setMaxLength(10);
    // The two radio buttons share a parent and so exclude each other; Guardar needs to read only
    // RbDebito.
    RbCredito = new QRadioButton(QStringLiteral("Crédito"), this);
    RbDebito = new QRadioButton(QStringLiteral("Débito"), this);
    RbDebito->setObjectName(QStringLiteral("RbDebito"));
    RbCredito->setChecked(true);
    auto* marca = new QHBoxLayout;
    marca->addWidget(CmbMarca, 1);
    marca->addWidget(BtnMarcas);
    auto* clase = new QHBoxLayout;
    clase->addWidget(RbCredito);
    clase->addWidget(RbDebito);
    f->addRow(QStringLiteral("Fecha :"), DtFecha);
    f->addRow(QStringLiteral("Cod.Banco :"), CmbBancoEmisor);
    f->addRow(QStringLiteral("Tarjeta propia :"), CmbTarjetaPropia);
    f->addRow(QStringLiteral("Tarjeta :"), marca);
    f->addRow(QStringLiteral("Nro.Tarjeta :"), EdtNroTarjeta);
    f->addRow(QStringLiteral("Importe :"), EdtImporte);
    f->addRow(QStringLiteral("Cuotas :"), CmbCuotas);
    f->addRow(QStringLiteral("Cod.Autorización :"), EdtAutorizacion);
    f->addRow(QStringLiteral("Titular :"), EdtTitular);
    f->addRow(QStringLiteral("Tipo Doc. :"), CmbTipoDoc);
    f->addRow(QStringLiteral("Nro.Doc. :"), EdtNroDoc);
    f->addRow(QStringLiteral("F.Vence :"), DtVence);
    f->addRow(QStringLiteral("Nro.CUpon :"), EdtNroCupon);
    f->addRow(clase);
    l->addLayout(f);
    connect(BtnMarcas, &QPushButton::clicked, this, [this] { RunGuarded([this] { Marcas(); }); });
}

// Loads the lists for both kinds of operation and then hides what a payment does not ask for. The
// own cards and the brands carry the same {id, code} pair, which lets Guardar read either combo in
// one way.
void TPnlTarjetasConformacion::Preparar()
{
    const bool pago = m_conf.TOper == TOperCobranza::TOCPago;
    CmbBancoEmisor->clear();
    for (const TBancoPropio& b : TConformacionCobrosPagos::EntidadesBancarias())
        CmbBancoEmisor->addItem(b.Texto, QVariantList{b.IdEmpresa, b.Codigo});
    CmbTarjetaPropia->clear();
    for (const TTarjetaConformacion& t : TConformacionCobrosPagos::TarjetasPropias())
        CmbTarjetaPropia->addItem(t.Texto, QVariantList{t.Id, t.Codigo});
    CmbMarca->clear();
    for (const TTarjetaConformacion& t : TConformacionCobrosPagos::MarcasTarjetas())
        CmbMarca->addItem(t.Texto, QVariantList{t.Id, t.Codigo});
    // A payment's coupon names only the company's card.
    for (QWidget* w :
         {static_cast<QWidget*>(CmbBancoEmisor), static_cast<QWidget*>(CmbMarca), static_cast<QWidget*>(BtnMarcas),
          static_cast<QWidget*>(EdtNroTarjeta), static_cast<QWidget*>(EdtAutorizacion),
          static_cast<QWidget*>(EdtTitular), static_cast<QWidget*>(CmbTipoDoc), static_cast<QWidget*>(EdtNroDoc),
          static_cast<QWidget*>(DtVence)})
        w->setVisible(!pago);
    CmbTarjetaPropia->setVisible(pago);
    Activar(this, false);
    Refrescar();
}

void TPnlTarjetasConformacion::Refrescar() { Llenar(Grd, m_conf.GrillaTarjetas()); }

void TPnlTarjetasConformacion::Nuevo()
{
    // Without an own card a payment's coupon would name no card, so the entry is refused here and
    // no edit is started.
    if (m_conf.TOper == TOperCobranza::TOCPago && CmbTarjetaPropia->count() == 0) {
        Activar(this, false);
        MsjInfo(QStringLiteral("No se encuentran Tarjetas de Credito / Debito propias disponibles."));
        return;
    }
    // The fields are enabled first because a disabled widget does not take the focus, which
    // DtFecha is given at the end.
    Activar(this, true);
    DtFecha->setDate(ToQDate(m_conf.FechaImputacion));
    DtVence->setDate(ToQDate(m_conf.FechaImputacion));
    CmbCuotas->setCurrentIndex(0);
    EdtImporte->clear();
    EdtNroCupon->clear();
    EdtNroTarjeta->clear();
    RbCredito->setChecked(true);
    // A combo with a placeholder text can remain without a choice after being filled, and Guardar
    // would then find no card; the first one is taken instead.
    if (CmbTarjetaPropia->count() > 0 && CmbTarjetaPropia->currentIndex() < 0)
        CmbTarjetaPropia->setCurrentIndex(0);
    m_editando = true;
    DtFecha->setFocus();
}

void TPnlTarjetasConformacion::Guardar()
{
    if (!m_editando)
        return;
    // As with the cheques, the edit is closed before the coupon is sent, so a refused coupon is
    // not left half open.
    m_editando = false;
    const bool pago = m_conf.TOper == TOperCobranza::TOCPago;
    TRCuponTarjetaConformacion t;
    t.Fecha = ToTDateTime(DtFecha->date());
    t.Debito = RbDebito->isChecked();
    const QVariantList tarjeta = (pago ? CmbTarjetaPropia : CmbMarca)->currentData().toList();
    if (tarjeta.size() == 2) {
        t.IdTarjeta = tarjeta[0].toInt();
        t.CodigoTarjeta = tarjeta[1].toString();
    }
    const QVariantList emisor = CmbBancoEmisor->currentData().toList();
    // The issuing bank combo is filled in a payment too and may have a current item, though
    // hidden; the test on pago keeps that bank out of the coupon.
    if (!pago && emisor.size() == 2) {
        t.IdBancoEmisor = emisor[0].toInt();
        t.CodigoBancoEmisor = emisor[1].toString();
    }
    // These fields are read for a payment as well, although several are hidden there. Its
    // FechaVence, for example, is the imputation date that Nuevo put in the field.
    t.NroTarjeta = EdtNroTarjeta->text();
    t.FechaVence = ToTDateTime(DtVence->date());
    t.CodAutorizacion = EdtAutorizacion->text();
    t.Cuotas = quint8(CmbCuotas->currentData().toInt());
    t.Importe = LeerMonto(EdtImporte);
    t.TitularNombre = EdtTitular->text();
    t.TitularTipoDoc = quint8(CmbTipoDoc->currentData().toInt());
    t.TitularNroDoc = EdtNroDoc->text();
    t.NroCupon = EdtNroCupon->text();
    Activar(this, false);
    QString rechazo;
    try {
        m_conf.AgregarCupon(t);
    } catch (const AppError& e) {
        rechazo = e.text();
    }
    Refrescar();
    emit Cambio();
    if (!rechazo.isEmpty())
        MsjError(rechazo);
}

void TPnlTarjetasConformacion::Cancelar()
{
    m_editando = false;
    Activar(this, false);
}

void TPnlTarjetasConformacion::Marcas()
{
    // Starts false so that a window that did not run counts as not accepted; both the result of
    // SiDisponible and this flag have to be true before the brands are loaded again.
    bool aceptada = false;
    if (!SiDisponible(QStringLiteral("Tarjetas"), [&] { aceptada = ProveedorFacturacion().MarcasTarjetas(); }) ||
        !aceptada)
        return;
    // The brand chosen before is not restored after the reload, so it has to be picked again if it
    // was not the default one.
    CmbMarca->clear();
    for (const TTarjetaConformacion& t : TConformacionCobrosPagos::MarcasTarjetas())
        CmbMarca->addItem(t.Texto, QVariantList{t.Id, t.Codigo});
}

} // namespace trv
