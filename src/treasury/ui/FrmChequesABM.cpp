/*
 * Shows one cheque of an in-memory index at a time and runs the actions offered on it. PreparaFrm
 * loads the index and has to run before the window is used. After that Mostrar alone moves the
 * position: it reads the full record into m_ch and repaints the fields, buttons and image list
 * from it. The actions work on m_ch and then call Refrescar when the index may have changed, or
 * Mostrar on the same row when only the images did. An IdCheque of 0 in m_ch stands for no cheque.
 * PrendeFrmChequesABM wraps this in a modal call and gives the cheque shown back to the caller.
 */
#include "treasury/ui/FrmChequesABM.h"

#include "core/data/DataModule.h"
#include "core/data/Divisas.h"
#include "core/data/ServiciosDataModule.h"
#include "core/messages/AppMessage.h"
#include "core/messages/Mensajes.h"
#include "core/seam/ErrorAlUsuario.h"
#include "core/seam/Seam.h"
#include "core/text/Decimal.h"
#include "core/text/Fechas.h"
#include "core/ui/InputDlgs.h"
#include "core/ui/Pantalla.h"
#include "core/ui/PrendeModal.h"
#include "printing/ui/PreguntasImpresion.h"
#include "treasury/Cheques.h"
#include "treasury/CuentaCorrienteMuestra.h"
#include "treasury/ImpresionCheques.h"
#include "treasury/RelojTesoreria.h"
#include "treasury/ui/CapturaImagenes.h"
#include "treasury/ui/FrmChequeNuevo.h"
#include "vouchers/ui/FrmComprobantesABM.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>

namespace trv {

namespace {

// The fields are read-only because the window only displays the record; changes go through the
// buttons. The name is read as Latin-1, so it should stay plain ASCII.
QLineEdit* Campo(QWidget* parent, const char* nombre)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(nombre));
    e->setReadOnly(true);
    return e;
}

// A date of 0 means not set and gives an empty text; converted as a Delphi-style date it would
// show as 30/12/1899.
QString Fecha(TDateTime f) { return f == 0 ? QString() : ToQDateTime(f).date().toString(QStringLiteral("dd/MM/yyyy")); }

QPushButton* Boton(QWidget* parent, const QString& texto, const char* nombre)
{
    auto* b = new QPushButton(texto, parent);
    b->setObjectName(QLatin1String(nombre));
    // Push buttons in a Qt dialog are auto-default, so without this Enter could press whichever of
    // them has the focus instead of the dialog's own default button.
    b->setAutoDefault(false);
    return b;
}

} // namespace

TFrmChequesABM::TFrmChequesABM(QWidget* parent) : TFrmDlgBase(parent)
{
    setObjectName(QStringLiteral("FrmChequesABM"));
    setWindowTitle(QStringLiteral("Cheques - Datos"));
    // The two actions are connected to nothing here. They are the keys PreparaFrm passes to
    // EsActionsListActiva to decide whether the images tab and the reconciliation panel are shown.
    ActChqScan = new QAction(QStringLiteral("ActChqScan"), this);
    ActChqScan->setObjectName(QStringLiteral("ActChqScan"));
    ActBancosConciliacion = new QAction(QStringLiteral("ActBancosConciliacion"), this);
    ActBancosConciliacion->setObjectName(QStringLiteral("ActBancosConciliacion"));

    auto* nav = new QHBoxLayout;
    BtnPrimero = Boton(this, QStringLiteral("|<"), "BtnPrimero");
    BtnAnterior = Boton(this, QStringLiteral("<"), "BtnAnterior");
    BtnSiguiente = Boton(this, QStringLiteral(">"), "BtnSiguiente");
    BtnUltimo = Boton(this, QStringLiteral(">|"), "BtnUltimo");
    BtnBusca = Boton(this, QStringLiteral("&Busca"), "BtnBusca");
    BtnChequePropio = Boton(this, QStringLiteral("Agregar Cheque &Propio"), "BtnChequePropio");
    BtnEliminar = Boton(this, QStringLiteral("&Eliminar"), "BtnEliminar");
    BtnImprimir = Boton(this, QStringLiteral("&Imprimir"), "BtnImprimir");
    for (QPushButton* b :
         {BtnPrimero, BtnAnterior, BtnSiguiente, BtnUltimo, BtnBusca, BtnChequePropio, BtnEliminar, BtnImprimir})
        nav->addWidget(b);
    cuerpo()->addLayout(nav);

    auto* f = new QFormLayout;
    EdtNroInterno = Campo(this, "EdtNroInterno");
    EdtNroCheque = Campo(this, "EdtNroCheque");
    EdtBanco = Campo(this, "EdtBanco");
    EdtImporte = Campo(this, "EdtImporte");
    EdtClase = Campo(this, "EdtClase");
    EdtFechaEmision = Campo(this, "EdtFechaEmision");
    EdtFechaDeposito = Campo(this, "EdtFechaDeposito");
    EdtFirmante = Campo(this, "EdtFirmante");
    f->addRow(QStringLiteral("Nro.Interno :"), EdtNroInterno);
    f->addRow(QStringLiteral("Nro.Cheque :"), EdtNroCheque);
    f->addRow(QStringLiteral("Banco :"), EdtBanco);
    f->addRow(QStringLiteral("Importe :"), EdtImporte);
    f->addRow(QStringLiteral("Clase :"), EdtClase);
    f->addRow(QStringLiteral("Fecha de Emision"), EdtFechaEmision);
    auto* dep = new QHBoxLayout;
    dep->addWidget(EdtFechaDeposito);
    BtnFechaDeposito = Boton(this, QStringLiteral("..."), "BtnFechaDeposito");
    BtnFechaDeposito->setToolTip(QStringLiteral("Cambiar fecha Libro de IVA"));
    dep->addWidget(BtnFechaDeposito);
    f->addRow(QStringLiteral("Fecha Depósito"), dep);
    auto* checks = new QHBoxLayout;
    ChkEnCartera = new QCheckBox(QStringLiteral("en Cartera"), this);
    ChkNoALaOrden = new QCheckBox(QStringLiteral("No a la Orden"), this);
    ChkElectronico = new QCheckBox(QStringLiteral("Es Electrónico"), this);
    for (QCheckBox* c : {ChkEnCartera, ChkNoALaOrden, ChkElectronico}) {
        // Ignoring the mouse and refusing the focus makes the boxes read-only while they keep
        // their normal look; disabling them would grey them out.
        c->setAttribute(Qt::WA_TransparentForMouseEvents);
        c->setFocusPolicy(Qt::NoFocus);
        checks->addWidget(c);
    }
    f->addRow(checks);
    f->addRow(QStringLiteral("Firmante :"), EdtFirmante);
    cuerpo()->addLayout(f);
    LblDiasCobro = new QLabel(this);
    LblDiasCobro->setObjectName(QStringLiteral("LblDiasCobro"));
    cuerpo()->addWidget(LblDiasCobro);

    PgCtrl = new QTabWidget(this);
    // The page is created without a parent because addTab hands it to the tab widget, which then
    // owns and deletes it. The other two pages follow the same pattern.
    auto* ingreso = new QWidget;
    {
        auto* l = new QFormLayout(ingreso);
        EdtRecibidoDe = Campo(ingreso, "EdtRecibidoDe");
        EdtCompIngreso = Campo(ingreso, "EdtCompIngreso");
        BtnVerCompIngreso = Boton(ingreso, QStringLiteral("Ver Comprobante"), "BtnVerCompIngreso");
        l->addRow(QStringLiteral("Recibido de :"), EdtRecibidoDe);
        l->addRow(QStringLiteral("Comprobante Ingreso :"), EdtCompIngreso);
        l->addRow(BtnVerCompIngreso);
    }
    PgCtrl->addTab(ingreso, QStringLiteral("Ingreso"));
    auto* egreso = new QWidget;
    {
        auto* l = new QFormLayout(egreso);
        EdtEntregadoA = Campo(egreso, "EdtEntregadoA");
        EdtCompEgreso = Campo(egreso, "EdtCompEgreso");
        BtnVerCompEgreso = Boton(egreso, QStringLiteral("Ver Comprobante"), "BtnVerCompEgreso");
        l->addRow(QStringLiteral("Entregado a :"), EdtEntregadoA);
        l->addRow(QStringLiteral("Comprobante Egreso :"), EdtCompEgreso);
        l->addRow(BtnVerCompEgreso);
    }
    PgCtrl->addTab(egreso, QStringLiteral("Egreso"));
    TabImagenes = new QWidget;
    {
        auto* l = new QVBoxLayout(TabImagenes);
        GrdImagenes = new QTableWidget(0, 2, TabImagenes);
        GrdImagenes->setObjectName(QStringLiteral("GrdImagenes"));
        GrdImagenes->setHorizontalHeaderLabels({QStringLiteral("Fecha Alta"), QStringLiteral("Frente del cheque")});
        GrdImagenes->setEditTriggers(QAbstractItemView::NoEditTriggers);
        // Whole rows are selected because the image actions work on the current row, whichever
        // cell was clicked.
        GrdImagenes->setSelectionBehavior(QAbstractItemView::SelectRows);
        GrdImagenes->verticalHeader()->hide();
        l->addWidget(GrdImagenes);
        auto* b = new QHBoxLayout;
        QPushButton* nueva = Boton(TabImagenes, QStringLiteral("Nueva Imagen"), "BtnNuevaImagen");
        QPushButton* scan = Boton(TabImagenes, QStringLiteral("Scanear Cheque"), "BtnScanearCheque");
        QPushButton* abrir = Boton(TabImagenes, QStringLiteral("Abrir"), "BtnAbrirImagen");
        QPushButton* bajar = Boton(TabImagenes, QStringLiteral("Descargar"), "BtnDescargarImagen");
        QPushButton* borrar = Boton(TabImagenes, QStringLiteral("Eliminar"), "BtnEliminarImagen");
        for (QPushButton* p : {nueva, scan, abrir, bajar, borrar})
            b->addWidget(p);
        l->addLayout(b);
        // The image actions run inside RunGuarded because NuevaImagen and AbrirImagen throw
        // ErrorAlUsuario, and Qt does not support exceptions escaping from a slot.
        connect(nueva, &QPushButton::clicked, this, [this] { RunGuarded([this] { NuevaImagen(false); }); });
        connect(scan, &QPushButton::clicked, this, [this] { RunGuarded([this] { NuevaImagen(true); }); });
        connect(abrir, &QPushButton::clicked, this, [this] { RunGuarded([this] { AbrirImagen(false); }); });
        connect(bajar, &QPushButton::clicked, this, [this] { RunGuarded([this] { AbrirImagen(true); }); });
        connect(borrar, &QPushButton::clicked, this, [this] { RunGuarded([this] { EliminarImagen(); }); });
    }
    PgCtrl->addTab(TabImagenes, QStringLiteral("Imagenes"));
    cuerpo()->addWidget(PgCtrl);
    PnlConciliacion = new QWidget(this);
    (new QHBoxLayout(PnlConciliacion))->addWidget(new QLabel(QStringLiteral("Fecha Conciliación :"), PnlConciliacion));
    cuerpo()->addWidget(PnlConciliacion);
    LblIdCheque = new QLabel(this);
    cuerpo()->addWidget(LblIdCheque);
    StatusBar = new QLabel(this);
    cuerpo()->addWidget(StatusBar);

    connect(BtnPrimero, &QPushButton::clicked, this, [this] { Mostrar(0); });
    // The navigation buttons ask for the neighbouring row without checking the ends; Mostrar
    // brings the number back into range.
    connect(BtnAnterior, &QPushButton::clicked, this, [this] { Mostrar(m_fila - 1); });
    connect(BtnSiguiente, &QPushButton::clicked, this, [this] { Mostrar(m_fila + 1); });
    connect(BtnUltimo, &QPushButton::clicked, this, [this] { Mostrar(int(m_indice.size()) - 1); });
    connect(BtnBusca, &QPushButton::clicked, this, [this] { RunGuarded([this] { Buscar(); }); });
    connect(BtnChequePropio, &QPushButton::clicked, this, [this] { RunGuarded([this] { AgregarChequePropio(); }); });
    connect(BtnEliminar, &QPushButton::clicked, this, [this] { RunGuarded([this] { Eliminar(); }); });
    connect(BtnImprimir, &QPushButton::clicked, this, [this] { RunGuarded([this] { Imprimir(); }); });
    connect(BtnVerCompIngreso, &QPushButton::clicked, this, [this] { RunGuarded([this] { VerComprobante(true); }); });
    connect(BtnVerCompEgreso, &QPushButton::clicked, this, [this] { RunGuarded([this] { VerComprobante(false); }); });
    connect(BtnFechaDeposito, &QPushButton::clicked, this, [this] { RunGuarded([this] { CambiarFechaDeposito(); }); });
    resize(640, 560);
}

// Destroying m_carpeta also deletes the temporary folder with the images opened from this window,
// since QTemporaryDir removes its contents by default.
TFrmChequesABM::~TFrmChequesABM() = default;

// Applies the permissions, loads the index and picks the first row to show. The cheque is searched
// by Ch.IdCheque alone; Ch.NroInterno only feeds the error message, so a caller that filters
// should fill both. On failure it returns before Mostrar, leaving m_fila and m_ch as they were.
bool TFrmChequesABM::PreparaFrm(bool FiltraXCheque, const TRCheque& Ch)
{
    ProcActionsList(this);
    // Only the tab is hidden: the page and its grid still exist, so Mostrar can fill them without
    // asking about the permission.
    PgCtrl->setTabVisible(PgCtrl->indexOf(TabImagenes), EsActionsListActiva(ActChqScan));
    PnlConciliacion->setVisible(EsActionsListActiva(ActBancosConciliacion));
    LblIdCheque->setVisible(EsSuperuser());
    PgCtrl->setCurrentIndex(0);
    m_indice = IndiceChequesABM();
    StatusBar->setText(QStringLiteral("Cantidad de Registros Mostrados : %1").arg(m_indice.size()));
    int fila = m_indice.isEmpty() ? -1 : 0;
    if (FiltraXCheque) {
        // Starting again from -1 lets the search tell a missing cheque from one found at row 0.
        fila = -1;
        for (int i = 0; i < m_indice.size(); ++i)
            if (m_indice[i].IdCheque == Ch.IdCheque)
                fila = i;
        if (fila < 0) {
            MsjError(QStringLiteral("No Existe el Cheque Número : ") + Ch.NroInterno.str());
            return false;
        }
    }
    Mostrar(fila);
    return true;
}

// Gives 0 when no row is shown, which is the case before the first Mostrar and with an empty
// index.
qint32 TFrmChequesABM::IdActual() const
{
    return m_fila >= 0 && m_fila < m_indice.size() ? m_indice[m_fila].IdCheque : 0;
}

// Reloads the index and stays on the given cheque if it is still there. Otherwise it keeps the old
// row number, cut to the new size: deleting row 2 shows the cheque that moved up into row 2, and
// deleting row 4 of 0 to 4 shows row 3.
void TFrmChequesABM::Refrescar(qint32 IdCheque)
{
    m_indice = IndiceChequesABM();
    StatusBar->setText(QStringLiteral("Cantidad de Registros Mostrados : %1").arg(m_indice.size()));
    int fila = m_indice.isEmpty() ? -1 : qBound(0, m_fila, int(m_indice.size()) - 1);
    for (int i = 0; i < m_indice.size(); ++i)
        if (m_indice[i].IdCheque == IdCheque)
            fila = i;
    Mostrar(fila);
}

// Moves to a row and repaints the whole window. The record is read again on each call, so calling
// it with the current row also serves as a refresh of one cheque.
void TFrmChequesABM::Mostrar(int fila)
{
    // The empty case comes first because qBound needs a maximum that is not below its minimum, and
    // here the last row would be -1. Clearing m_ch keeps the fields and actions from using the
    // previous cheque.
    if (m_indice.isEmpty()) {
        m_fila = -1;
        VaciarRCheque(m_ch);
    } else {
        // With five cheques, Next on the last one asks for row 5 and gets 4, and Previous on the
        // first asks for -1 and gets 0, so browsing stops at the ends without wrapping round.
        m_fila = qBound(0, fila, int(m_indice.size()) - 1);
        GetRCheque(m_indice[m_fila].IdCheque, m_ch);
    }
    const TComprobantesCheque comps = ComprobantesDelCheque(m_ch.IdCheque);
    EdtNroInterno->setText(m_ch.NroInterno.str());
    EdtNroCheque->setText(m_ch.NroCheque.str());
    EdtBanco->setText(m_ch.CodigoBanco.str() + QStringLiteral(" - ") + m_ch.Banco.str());
    // The amount stays blank when there is no cheque, instead of showing a zero. A record without
    // a currency is shown with the one coded 'P'.
    EdtImporte->setText(m_ch.IdCheque == 0 ? QString()
                                           : GetDivisaAbrev(m_ch.Divisa ? m_ch.Divisa : 'P') + QLatin1Char(' ') +
                                                 FormatFloat(QStringLiteral(",0.00"), m_ch.Importe));
    EdtClase->setText(GetClaseChequesNombre(m_ch.Clase));
    EdtFechaEmision->setText(Fecha(m_ch.FechaRecibido));
    EdtFechaDeposito->setText(Fecha(m_ch.FechaDeposito));
    ChkEnCartera->setChecked(m_ch.EnCartera);
    ChkNoALaOrden->setChecked(m_ch.NoALaOrden);
    ChkElectronico->setChecked(m_ch.EsElectronico);
    EdtFirmante->setText(m_ch.FirmanteNombre1.str() + QStringLiteral("  ") + m_ch.FirmanteCUIT1.str());
    EdtRecibidoDe->setText(m_ch.CodigoRecibidoDe.str() + QStringLiteral(" - ") + m_ch.RecibidoDe.str());
    EdtCompIngreso->setText(comps.Ingreso);
    EdtEntregadoA->setText(m_ch.CodigoEntregadoA.str() + QStringLiteral(" - ") + m_ch.EntregadoA.str());
    EdtCompEgreso->setText(comps.Egreso);
    // A voucher id of 0 means there is none to open. Printing is offered only when the cheque is
    // tied to an own bank.
    BtnVerCompIngreso->setEnabled(m_ch.IdComprobanteIngreso != 0);
    BtnVerCompEgreso->setEnabled(m_ch.IdComprobanteEgreso != 0);
    BtnImprimir->setVisible(m_ch.IdBancoPropio != 0);
    LblIdCheque->setText(QStringLiteral("Id.Cheque : %1").arg(m_ch.IdCheque));

    // The days are worked out against the time given by HoraServidorTesoreria, not Qt's local
    // clock. The label is hidden when the result says so and also when there is no cheque.
    const TDiasCobroCheque d =
        DiasParaCobroCheque(m_ch.Estado, m_ch.EnCartera, m_ch.FechaDeposito, ToTDateTime(HoraServidorTesoreria()));
    LblDiasCobro->setVisible(d.Color != TColorDiasCobro::Oculto && m_ch.IdCheque != 0);
    LblDiasCobro->setText(d.Texto);
    switch (d.Color) {
    case TColorDiasCobro::Rojo: LblDiasCobro->setStyleSheet(QStringLiteral("color: red;")); break;
    case TColorDiasCobro::Azul: LblDiasCobro->setStyleSheet(QStringLiteral("color: blue;")); break;
    // Clearing the style matters because the label is reused: a red left by the previous cheque
    // would otherwise stay on this one.
    default: LblDiasCobro->setStyleSheet(QString()); break;
    }

    // m_imagenes and the grid are filled together in the same order, so a grid row is the index of
    // its image. AbrirImagen and EliminarImagen depend on this.
    m_imagenes = ImagenesDeCheque(m_ch.IdCheque);
    GrdImagenes->setRowCount(int(m_imagenes.size()));
    for (int i = 0; i < m_imagenes.size(); ++i) {
        const QDateTime alta = ToQDateTime(m_imagenes[i].FechaHoraAlta);
        GrdImagenes->setItem(i, 0, new QTableWidgetItem(alta.toString(QStringLiteral("dd/MM/yyyy hh:mm"))));
        GrdImagenes->setItem(i, 1, new QTableWidgetItem(m_imagenes[i].Frente ? QStringLiteral("Sí") : QString()));
    }
    // Selecting the first image gives Abrir, Descargar and Eliminar a target at once. With no
    // images the grid has no rows, and those actions return on the row check.
    if (!m_imagenes.isEmpty())
        GrdImagenes->setCurrentCell(0, 0);
}

// Searches the loaded index, not the database, and shows the first match. With no match, or if the
// entry is cancelled, the window stays on the same cheque.
void TFrmChequesABM::Buscar()
{
    int nro = 0;
    if (PrendeFrmIntDlg(QStringLiteral("Ingrese número Interno del cheque"), nro) != 1)
        return;
    for (int i = 0; i < m_indice.size(); ++i)
        if (m_indice[i].NroInterno.toLongLong() == nro) {
            Mostrar(i);
            return;
        }
}

// Prepares a blank record, lets the dialog fill it and stores it only if accepted. Leaving at
// either of the first two steps writes nothing and keeps the current position.
void TFrmChequesABM::AgregarChequePropio()
{
    TRCheque ch;
    if (!InicializaRCheque(ch))
        return;
    if (PrendeFrmChequeNuevo(ch, QString(), QString()) != 1)
        return;
    ch.EnCartera = true;
    InsertRegCheque(ch);
    // The index was loaded before the insert, so it has to be read again before the window can
    // move to the new cheque. The id is the one ch carries after InsertRegCheque.
    Refrescar(ch.IdCheque);
}

void TFrmChequesABM::Eliminar()
{
    if (m_ch.IdCheque == 0)
        return;
    if (EliminarChequeABM(m_ch, PreguntasAlUsuario()))
        Refrescar(0);
}

void TFrmChequesABM::Imprimir()
{
    if (m_ch.IdCheque != 0)
        ImprimirCheque(m_ch.IdCheque, PreguntasImpresionAlUsuario());
}

void TFrmChequesABM::VerComprobante(bool Ingreso)
{
    // The button is already disabled when the id is 0, but the method is public and can be called
    // directly, so it checks again.
    const qint32 id = Ingreso ? m_ch.IdComprobanteIngreso : m_ch.IdComprobanteEgreso;
    if (id != 0)
        PrendeFrmComprobantesABMxId(id);
}

void TFrmChequesABM::CambiarFechaDeposito()
{
    // The id is taken before the step so that the refresh returns to the same cheque even if its
    // place in the index changes.
    const qint32 id = m_ch.IdCheque;
    PasoYRefresco(
        [&] {
            // The date dialog is passed in as a function: it starts from the current deposit date
            // and returns no value when cancelled, which keeps a cancel distinct from a chosen
            // date.
            CambiarFechaDepositoCheque(id, PreguntasAlUsuario(), [](TDateTime actual) -> std::optional<TDateTime> {
                TDateTime f = actual;
                if (PrendeFrmDlgFecha(QStringLiteral("Fecha Depósito"), f) != 1)
                    return std::nullopt;
                return f;
            });
        },
        [&] { Refrescar(id); });
}

// Gets the image from the scanner or from a file and stores it for the cheque shown. Both routes
// leave their result in the same optional, so a cancelled choice and an empty file end the same
// way, with nothing stored.
void TFrmChequesABM::NuevaImagen(bool Escanear)
{
    if (m_ch.IdCheque == 0)
        return;
    // The side is asked first because the scan title names it and the insert stores it.
    const bool frente = MsgConfirma(QStringLiteral("La imagen es el frente del Cheque?"));
    std::optional<QByteArray> bytes;
    if (Escanear) {
        bytes =
            EscanearImagen(QStringLiteral("Escanear ") + (frente ? QStringLiteral("Frente") : QStringLiteral("Dorso")) +
                           QStringLiteral(" del Cheque"));
    } else {
        const std::optional<QString> archivo = UserSeam().openFileName({QStringLiteral("Imagen del Cheque"), QString(),
                                                                        QStringLiteral("Imágenes (*.jpg *.jpeg "
                                                                                       "*.png *.bmp);;Todos (*)")});
        if (archivo) {
            QFile f(*archivo);
            if (!f.open(QIODevice::ReadOnly))
                throw ErrorAlUsuario(QStringLiteral("No se puede leer el archivo ") + *archivo);
            bytes = f.readAll();
        }
    }
    if (!bytes || bytes->isEmpty())
        return;
    InsertChequeImagen(m_ch.IdCheque, frente, *bytes);
    // The index does not change with a new image, so showing the same row again is enough to
    // reload the image list.
    Mostrar(m_fila);
}

// Fetches the selected image and writes it to a file: one the user chooses when downloading, or
// one in the temporary folder that is then opened with the system's program. It returns without a
// message if there is no image selected or no content came back.
void TFrmChequesABM::AbrirImagen(bool Descargar)
{
    const int r = GrdImagenes->currentRow();
    if (m_ch.IdCheque == 0 || r < 0 || r >= m_imagenes.size())
        return;
    QByteArray bytes;
    if (!GetChequeImagen(m_ch.IdCheque, m_imagenes[r].FileNameServer, bytes) || bytes.isEmpty())
        return;
    const QString nombre = NombreArchivoImagenCheque(m_ch);
    QString destino;
    if (Descargar) {
        const std::optional<QString> elegido = UserSeam().saveFileName(
            {QStringLiteral("Descargar"), nombre, QStringLiteral("Archivos de Imagen (*.jpg)")});
        if (!elegido)
            return;
        destino = *elegido;
        // The extension is added unless the name already ends in it, in either case: foto becomes
        // foto.jpg, FOTO.JPG is kept, and foto.png becomes foto.png.jpg.
        if (!destino.endsWith(QStringLiteral(".jpg"), Qt::CaseInsensitive))
            destino += QStringLiteral(".jpg");
    } else {
        // A folder of this window alone, not the shared temporary one.
        if (!m_carpeta)
            m_carpeta = std::make_unique<QTemporaryDir>();
        if (!m_carpeta->isValid())
            throw ErrorAlUsuario(QStringLiteral("No se puede crear la carpeta temporal."));
        destino = QDir(m_carpeta->path()).filePath(nombre);
    }
    QFile f(destino);
    // Comparing the count written with the size also catches a partial write, for example on a
    // full disk.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
        throw ErrorAlUsuario(QStringLiteral("No se puede escribir el archivo ") + destino);
    // Closing flushes the buffered bytes, so the file is complete before another program opens it.
    f.close();
    if (!Descargar)
        UserSeam().openDocument(destino);
}

void TFrmChequesABM::EliminarImagen()
{
    const int r = GrdImagenes->currentRow();
    if (r < 0 || r >= m_imagenes.size())
        return;
    // The image is deleted by its own id, not its row, and the list is reloaded only when the
    // deletion reports true.
    if (EliminarImagenCheque(m_imagenes[r].IdChqImagenes, PreguntasAlUsuario()))
        Mostrar(m_fila);
}

// Handles the four browsing keys itself and leaves the others to the base dialog. End on an empty
// index asks for row -1, which Mostrar treats as no cheque.
bool TFrmChequesABM::TeclaDialogo(QKeyEvent* key)
{
    switch (key->key()) {
    case Qt::Key_PageUp: Mostrar(m_fila - 1); return true;
    case Qt::Key_PageDown: Mostrar(m_fila + 1); return true;
    case Qt::Key_Home: Mostrar(0); return true;
    case Qt::Key_End: Mostrar(int(m_indice.size()) - 1); return true;
    default: return TFrmDlgBase::TeclaDialogo(key);
    }
}

quint8 PrendeFrmChequesABM(bool FiltraXCheque, TRCheque& Ch)
{
    // Shared by both functions below: the second needs it to return 0 for a cheque that was not
    // found, which the dialog result alone would not tell apart from a cancel.
    bool existe = true;
    return PrendeModal<TFrmChequesABM>(
        nullptr,
        [&](TFrmChequesABM& f) {
            existe = f.PreparaFrm(FiltraXCheque, Ch);
            return existe;
        },
        [&](TFrmChequesABM& f, int r) -> quint8 {
            if (!existe)
                return 0;
            if (r == mrOk)
                GetRCheque(f.IdActual(), Ch);
            return quint8(r);
        });
}

} // namespace trv
