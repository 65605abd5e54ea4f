/*
 * Runs one dialog in two modes: maintenance, where the current deposit is edited in a panel of
 * fields, and picker, where panel and editing buttons are hidden. m_modelo holds both the listed
 * query and the row being edited. Moving in the grid moves the model, MostrarFila copies the row
 * to the controls, and LeerControles copies the controls back just before Grabar posts.
 * m_mostrando marks the spans in which code, not the user, changes the grid or the controls.
 * Botones derives what is enabled from the row count and the edit state, so it must run after
 * either changes.
 */
#include "articles/ui/FrmDepositosABM.h"

#include "core/data/DataModule.h"
#include "core/messages/AppMessage.h"
#include "core/messages/Mensajes.h"
#include "core/ui/GrillaVista.h"
#include "entities/ProvinciasLocalidades.h"
#include "core/messages/Disponibilidad.h"
#include "entities/Proveedores.h"

#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace trv {

namespace {

QLineEdit* EditDeposito(QWidget* parent, const char* nombre, int maximo)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(nombre));
    e->setMaxLength(maximo);
    return e;
}

// Without autoDefault(false) a QPushButton in a QDialog may be pressed by Enter typed in a field.
QPushButton* BotonDeposito(QWidget* parent, const char* nombre, const QString& texto)
{
    auto* b = new QPushButton(texto, parent);
    b->setObjectName(QString::fromLatin1(nombre));
    b->setAutoDefault(false);
    return b;
}

} // namespace

TFrmDepositosABM::TFrmDepositosABM(bool ModoABM, QWidget* parent) : QDialog(parent), m_modoABM(ModoABM)
{
    setObjectName(QStringLiteral("FrmDepositosABM"));
    setWindowTitle(QStringLiteral("Seleccione Depósito"));
    auto* raiz = new QVBoxLayout(this);
    cxGrid = new GrillaVista(this);
    cxGrid->setObjectName(QStringLiteral("cxGrid"));
    cxGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    cxGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    cxGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The grid reads the model's own query, so a row number in the grid can be handed straight to
    // m_modelo.MoverA.
    cxGrid->SetQuery(&m_modelo.MyQDepositos);
    cxGrid->SetFilaFiltro(QStringLiteral("Haga click aquí para determinar filtro"));
    raiz->addWidget(cxGrid, 1);

    PnlEdicion = new QGroupBox(this);
    PnlEdicion->setObjectName(QStringLiteral("PnlEdicion"));
    auto* g = new QGridLayout(PnlEdicion);
    // The maximum lengths limit what can be typed; for the two street numbers, 9 digits also keep
    // toInt in range: 999999999 is below the 32-bit limit of 2147483647.
    EdtCodigo = EditDeposito(PnlEdicion, "EdtCodigo", 10);
    EdtNombre = EditDeposito(PnlEdicion, "EdtNombre", 60);
    CmbProvincia = new QComboBox(PnlEdicion);
    CmbProvincia->setObjectName(QStringLiteral("CmbProvincia"));
    // Each item carries its province id as data; MostrarFila finds the item by that id and
    // ElegirProvincia reads it back, so the order of the list doesn't matter.
    for (const TRProvinciaLista& p : VTProvincias())
        CmbProvincia->addItem(p.Provincia, p.IdProvincia);
    CmbLocalidad = new QComboBox(PnlEdicion);
    CmbLocalidad->setObjectName(QStringLiteral("CmbLocalidad"));
    // Editable so that a locality outside the list can be typed. It must come before the
    // connection to lineEdit() further down, which is null in a combo that isn't editable.
    CmbLocalidad->setEditable(true);
    EdtCodPostal = EditDeposito(PnlEdicion, "EdtCodPostal", 10);
    EdtCalle = EditDeposito(PnlEdicion, "EdtCalle", 60);
    EdtNumero = EditDeposito(PnlEdicion, "EdtNumero", 9);
    EdtNumeroHasta = EditDeposito(PnlEdicion, "EdtNumeroHasta", 9);
    EdtEntre1 = EditDeposito(PnlEdicion, "EdtEntre1", 60);
    EdtEntre2 = EditDeposito(PnlEdicion, "EdtEntre2", 60);
    EdtBarrio = EditDeposito(PnlEdicion, "EdtBarrio", 60);
    EdtManzana = EditDeposito(PnlEdicion, "EdtManzana", 60);
    EdtTorre = EditDeposito(PnlEdicion, "EdtTorre", 60);
    EdtUF = EditDeposito(PnlEdicion, "EdtUF", 60);
    EdtPiso = EditDeposito(PnlEdicion, "EdtPiso", 10);
    EdtHorario = EditDeposito(PnlEdicion, "EdtHorario", 60);
    EdtTelefono = EditDeposito(PnlEdicion, "EdtTelefono", 60);
    EdtContacto = EditDeposito(PnlEdicion, "EdtContacto", 60);
    // The order here is the order on screen, and the accented captions are read as UTF-8.
    const struct {
        const char* texto;
        QWidget* w;
    } campos[] = {{"Código :", EdtCodigo},
                  {"Depósito :", EdtNombre},
                  {"Provincia :", CmbProvincia},
                  {"Localidad :", CmbLocalidad},
                  {"C.P. :", EdtCodPostal},
                  {"Calle :", EdtCalle},
                  {"Nro. :", EdtNumero},
                  {"al :", EdtNumeroHasta},
                  {"Entre :", EdtEntre1},
                  {"y :", EdtEntre2},
                  {"Barrio :", EdtBarrio},
                  {"Manzana :", EdtManzana},
                  {"Torre :", EdtTorre},
                  {"UF :", EdtUF},
                  {"Piso :", EdtPiso},
                  {"Horario :", EdtHorario},
                  {"Telefono/Fax :", EdtTelefono},
                  {"Contacto :", EdtContacto}};
    int i = 0;
    for (const auto& c : campos) {
        auto* f = new QFormLayout;
        f->addRow(QString::fromUtf8(c.texto), c.w);
        g->addLayout(f, i / 3, i % 3);
        ++i;
    }
    raiz->addWidget(PnlEdicion);

    auto* botones = new QHBoxLayout;
    BtnNuevo = BotonDeposito(this, "BtnNuevo", QStringLiteral("&Nuevo"));
    BtnEdita = BotonDeposito(this, "BtnEdita", QStringLiteral("&Edita"));
    BtnGrabar = BotonDeposito(this, "BtnGrabar", QStringLiteral("&Grabar"));
    BtnElimina = BotonDeposito(this, "BtnElimina", QStringLiteral("&Elimina"));
    BtnMapa = BotonDeposito(this, "BtnMapa", QStringLiteral("&Ver en G&oogleMap"));
    BtnAceptar = BotonDeposito(this, "BtnAceptar", QStringLiteral("&Aceptar [F2]"));
    BtnCancelar =
        BotonDeposito(this, "BtnCancelar", ModoABM ? QStringLiteral("&Cancelar") : QStringLiteral("Sin Deposito"));
    for (QPushButton* b : {BtnNuevo, BtnEdita, BtnGrabar, BtnElimina, BtnMapa, BtnAceptar, BtnCancelar})
        botones->addWidget(b);
    raiz->addLayout(botones);
    // The picker keeps the grid, the map, accept and cancel. The hidden controls still exist and
    // are still filled by MostrarFila, so no other method has to test for null.
    if (!ModoABM) {
        PnlEdicion->hide();
        for (QPushButton* b : {BtnNuevo, BtnEdita, BtnGrabar, BtnElimina})
            b->hide();
    }

    connect(BtnNuevo, &QPushButton::clicked, this, [this] { Nuevo(); });
    connect(BtnEdita, &QPushButton::clicked, this, [this] { Editar(); });
    connect(BtnGrabar, &QPushButton::clicked, this, [this] { Grabar(); });
    connect(BtnElimina, &QPushButton::clicked, this, [this] { Eliminar(); });
    connect(BtnMapa, &QPushButton::clicked, this, [this] { VerMapa(); });
    connect(BtnAceptar, &QPushButton::clicked, this, [this] { Aceptar(); });
    connect(BtnCancelar, &QPushButton::clicked, this, [this] { done(2); });
    // activated comes only from the user's choice; setCurrentIndex in MostrarFila doesn't raise
    // it.
    connect(CmbProvincia, &QComboBox::activated, this, [this](int i) { ElegirProvincia(i); });
    // Leaving a street field capitalises its first letter.
    for (QLineEdit* e : {EdtCalle, EdtEntre1, EdtEntre2})
        connect(e, &QLineEdit::editingFinished, this, [this, e] {
            // Outside an edit the text belongs to the row shown and is left as stored.
            if (m_modelo.Fila.enEdicion())
                e->setText(CalleConMayuscula(e->text()));
        });
    connect(CmbLocalidad->lineEdit(), &QLineEdit::editingFinished, this, [this] {
        if (m_modelo.Fila.enEdicion())
            CmbLocalidad->setEditText(CalleConMayuscula(CmbLocalidad->currentText()));
    });
    // Sends the keys of both number fields through eventFilter before the fields see them.
    for (QLineEdit* e : {EdtNumero, EdtNumeroHasta})
        e->installEventFilter(this);
    resize(900, 600);
}

// n stays 0 when Abrir fails, which the picker then treats as having no deposits.
int TFrmDepositosABM::Preparar(qint64 IdDep)
{
    int n = 0;
    RunGuarded([&] { n = m_modelo.Abrir(IdDep); });
    Refrescar();
    return n;
}

// Rebuilds the grid after the query changed and puts its cursor on the model's row, then refreshes
// the fields.
void TFrmDepositosABM::Refrescar()
{
    cxGrid->SetColumnasLista({ColumnaGrilla(QStringLiteral("Codigo"), QStringLiteral("Codigo")),
                              ColumnaGrilla(QStringLiteral("Nombre"), QStringLiteral("Depósito")),
                              ColumnaGrilla(QStringLiteral("Calle"), QStringLiteral("Calle")),
                              ColumnaGrilla(QStringLiteral("Horario"), QStringLiteral("Horario")),
                              ColumnaGrilla(QStringLiteral("Telefono"), QStringLiteral("Telefono"))},
                             QStringLiteral("Nombre"));
    // Read before the grid reloads, so that the position to restore is the model's and not one the
    // reload may leave behind.
    const int fila = m_modelo.MyQDepositos.recNo();
    cxGrid->Recargar();
    // A view gets a new selection model when its model is set again. Comparing with m_seleccion
    // connects each one once; connecting on every refresh would run the slot several times for one
    // move.
    if (cxGrid->selectionModel() && cxGrid->selectionModel() != m_seleccion) {
        m_seleccion = cxGrid->selectionModel();
        connect(m_seleccion, &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& i) {
            if (m_mostrando || i.row() < 0)
                return;
            // The model moves first because MostrarFila shows whatever row the model stands on.
            RunGuarded([&] { m_modelo.MoverA(i.row()); });
            MostrarFila();
        });
    }
    if (m_modelo.MyQDepositos.recordCount() > 0) {
        // setCurrentIndex raises currentRowChanged; the flag keeps the slot from moving the model
        // to the row it already has. A negative position falls back to row 0.
        m_mostrando = true;
        cxGrid->setCurrentIndex(cxGrid->model()->index(qMax(0, fila), 0));
        m_mostrando = false;
    }
    MostrarFila();
}

// Refills the list without losing the text: clear() empties it, and the first item added to an
// empty combo becomes the current one, so the saved text is put back at the end.
void TFrmDepositosABM::LlenarLocalidades(quint16 IdProvincia)
{
    const QString texto = CmbLocalidad->currentText();
    CmbLocalidad->clear();
    for (const TRLocalidadLista& l : LocalidadesDeProvincia(IdProvincia))
        CmbLocalidad->addItem(l.Localidad);
    CmbLocalidad->setEditText(texto);
}

// Copies the model's row to the controls, also for a new row.
void TFrmDepositosABM::MostrarFila()
{
    m_mostrando = true;
    const TRDeposito& d = m_modelo.Fila.registro();
    EdtCodigo->setText(d.Codigo);
    EdtNombre->setText(d.Nombre);
    // findData gives -1 for a province outside the list, and index -1 leaves the combo with
    // nothing chosen.
    const int p = CmbProvincia->findData(d.CodigoProvincia);
    CmbProvincia->setCurrentIndex(p);
    LlenarLocalidades(quint16(d.CodigoProvincia));
    // Set after LlenarLocalidades, which would otherwise put back the locality of the row shown
    // before.
    CmbLocalidad->setEditText(d.Localidad);
    EdtCodPostal->setText(d.CodPostal);
    EdtCalle->setText(d.Calle);
    // 0 is shown as an empty field; LeerControles turns an empty field into 0 again, so the value
    // survives the round trip.
    EdtNumero->setText(d.Numero ? QString::number(d.Numero) : QString());
    EdtNumeroHasta->setText(d.NumeroHasta ? QString::number(d.NumeroHasta) : QString());
    EdtEntre1->setText(d.CalleEntre1);
    EdtEntre2->setText(d.CalleEntre2);
    EdtBarrio->setText(d.Barrio);
    EdtManzana->setText(d.Manzana);
    EdtTorre->setText(d.Torre);
    EdtUF->setText(d.UF);
    EdtPiso->setText(d.Piso);
    EdtHorario->setText(d.Horario);
    EdtTelefono->setText(d.Telefono);
    EdtContacto->setText(d.Contaco);
    m_mostrando = false;
    Botones();
}

// Copies the controls to the row, trimmed. The province is missing on purpose of the copy:
// ElegirProvincia already wrote its id and name when it was chosen. Grabar calls this only while
// the row is being edited.
void TFrmDepositosABM::LeerControles()
{
    TRDeposito& d = m_modelo.Fila.cambiar();
    d.Codigo = EdtCodigo->text().trimmed();
    d.Nombre = EdtNombre->text().trimmed();
    d.Localidad = CmbLocalidad->currentText().trimmed();
    d.CodPostal = EdtCodPostal->text().trimmed();
    d.Calle = EdtCalle->text().trimmed();
    d.Numero = EdtNumero->text().toInt();
    d.NumeroHasta = EdtNumeroHasta->text().toInt();
    d.CalleEntre1 = EdtEntre1->text().trimmed();
    d.CalleEntre2 = EdtEntre2->text().trimmed();
    d.Barrio = EdtBarrio->text().trimmed();
    d.Manzana = EdtManzana->text().trimmed();
    d.Torre = EdtTorre->text().trimmed();
    d.UF = EdtUF->text().trimmed();
    d.Piso = EdtPiso->text().trimmed();
    d.Horario = EdtHorario->text().trimmed();
    d.Telefono = EdtTelefono->text().trimmed();
    d.Contaco = EdtContacto->text().trimmed();
}

void TFrmDepositosABM::Botones()
{
    const bool hay = m_modelo.MyQDepositos.recordCount() > 0;
    const bool edicion = m_modelo.Fila.enEdicion();
    for (QPushButton* b : {BtnEdita, BtnElimina, BtnMapa, BtnAceptar})
        b->setEnabled(hay && !edicion);
    // Replaces the value the loop gave to BtnAceptar, which also works during an edit because
    // Aceptar posts first. With no deposits and a new row being typed, hay is false and edicion
    // true: Grabar and Aceptar are on, Edita, Elimina and Mapa off.
    BtnAceptar->setEnabled(hay || edicion);
    BtnGrabar->setEnabled(edicion);
    PnlEdicion->setEnabled(edicion);
}

void TFrmDepositosABM::Nuevo()
{
    RunGuarded([&] { m_modelo.Nuevo(); });
    MostrarFila();
    // Comes after MostrarFila, whose Botones enables the panel; a disabled field doesn't take the
    // focus.
    EdtCodigo->setFocus();
}

void TFrmDepositosABM::Editar()
{
    if (!m_modelo.Fila.activa())
        return;
    RunGuarded([&] { m_modelo.Editar(); });
    // The fields already show this row, so only the enabled state changes, and it must do so
    // before the focus is set.
    Botones();
    EdtCalle->setFocus();
}

// Does nothing outside an edit, so F2 can call it at any time.
void TFrmDepositosABM::Grabar()
{
    if (!m_modelo.Fila.enEdicion())
        return;
    LeerControles();
    RunGuarded([&] { m_modelo.Grabar(); });
    Refrescar();
}

void TFrmDepositosABM::Eliminar()
{
    if (m_modelo.IdActual() == 0)
        return;
    if (!MsgConfirma(QStringLiteral("Seguro de eliminar Depostio : ") + m_modelo.Fila.registro().Calle))
        return;
    RunGuarded([&] { m_modelo.Eliminar(); });
    Refrescar();
}

// Writes the chosen province to the row at once and offers its localities. For ids other than 1
// the locality text stays until the user changes it.
void TFrmDepositosABM::ElegirProvincia(int Indice)
{
    if (m_mostrando || !m_modelo.Fila.enEdicion() || Indice < 0)
        return;
    const quint16 id = quint16(CmbProvincia->itemData(Indice).toUInt());
    TRDeposito& d = m_modelo.Fila.cambiar();
    d.CodigoProvincia = id;
    d.Provincia = ProvinciaLista(id).Provincia;
    LlenarLocalidades(id);
    if (id == 1) {
        // Both the text and the row are emptied, since LlenarLocalidades has just put the old text
        // back and LeerControles will read it again.
        CmbLocalidad->setEditText(QString());
        d.Localidad.clear();
        CmbLocalidad->setEnabled(false);
    } else {
        CmbLocalidad->setEnabled(true);
    }
}

void TFrmDepositosABM::VerMapa()
{
    if (m_modelo.IdActual() == 0)
        return;
    // BorrarMarcas stands after this guarded block, not in it, so it also runs when building the
    // marks or opening the map fails.
    RunGuarded([&] {
        SiDisponible(BtnMapa->text(), [&] {
            TRGoogleMapsMark inicio;
            QList<TRGoogleMapsMark> marcas;
            m_modelo.ArmarMarcas(inicio, marcas);
            ProveedorImagenes().PrendeGoogleMaps(
                QStringLiteral("Ubicación del depósito ") + m_modelo.Fila.registro().Nombre, inicio, marcas);
        });
    });
    // The logo's pictures go with the map.
    m_modelo.BorrarMarcas();
}

void TFrmDepositosABM::Aceptar()
{
    if (m_modoABM && m_modelo.Fila.enEdicion())
        Grabar();
    done(1);
}

void TFrmDepositosABM::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_F2:
        // In maintenance the key only posts; in the picker it accepts.
        if (m_modoABM)
            Grabar();
        else
            done(1);
        return;
    // Gives 2 as BtnCancelar does; QDialog's own handling of Escape would reject with 0.
    case Qt::Key_Escape: done(2); return;
    default: QDialog::keyPressEvent(event);
    }
}

// Swallows, by returning true, a typed character that CaracterNumeroDeposito refuses. Backspace,
// Enter, Tab and keys without text, such as the arrows, go on to the field.
bool TFrmDepositosABM::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && (watched == EdtNumero || watched == EdtNumeroHasta)) {
        auto* k = static_cast<QKeyEvent*>(event);
        const QString t = k->text();
        const bool control = k->key() == Qt::Key_Backspace || k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter ||
                             k->key() == Qt::Key_Tab || t.isEmpty();
        if (!control && !(t.size() == 1 && CaracterNumeroDeposito(t.at(0))))
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

int PrendeFrmDepositosABM(const QString& Titulo, bool ModoABM, qint32& IdDep)
{
    const EnterModeScope enter(true);
    int r = 2;
    TFrmDepositosABM f(ModoABM, QApplication::activeWindow());
    if (!Titulo.isEmpty())
        f.setWindowTitle(Titulo);
    const int n = f.Preparar(IdDep);
    if (!ModoABM && n == 0) {
        MsjInfo(QStringLiteral("No se encuentran depósitos disponibles."));
        return 2;
    }
    // Closing the window by its frame gives 0, which becomes 2 here, so callers see just 1 or 2.
    r = f.exec() == 1 ? 1 : 2;
    IdDep = qint32(f.Modelo().IdActual());
    return r;
}

} // namespace trv
