/*
 * Edits the program's e-mail accounts, or lets the user pick one, depending on the mode given to
 * the constructor. The accounts and the edit state live in m_modelo; the controls are a copy that
 * Mostrar fills from the model and LeerEdicion reads back while an edit is open. An action
 * therefore reads the screen first when typed text must survive, then changes the model, then
 * calls Mostrar. The settings by voucher group share one set of controls, with m_grupo telling
 * which group they show. m_mostrando silences the grid and type slots while the controls are being
 * filled.
 */
#include "printing/ui/FrmMailCuentasABM.h"

#include "core/data/DataModule.h"
#include "core/data/LecturaValores.h"
#include "core/data/ServiciosDataModule.h"
#include "core/messages/AppMessage.h"
#include "core/messages/Mensajes.h"
#include "core/settings/LocalSettings.h"
#include "core/ui/FrmPsw.h"
#include "core/ui/PrendeModal.h"
#include "entities/Proveedores.h"
#include "printing/TrvMail.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace trv {
namespace {

// The object name lets the control be found by name, with findChild or from a style sheet; the
// parent owns the button.
QPushButton* Boton(const QString& texto, const char* nombre, QWidget* padre)
{
    auto* b = new QPushButton(texto, padre);
    b->setObjectName(QLatin1String(nombre));
    return b;
}

// Same as Boton for any widget type whose constructor takes just a parent.
template <class W>
W* Control(const char* nombre, QWidget* padre)
{
    auto* w = new W(padre);
    w->setObjectName(QLatin1String(nombre));
    return w;
}

} // namespace

// The model is created before the body runs because the slots and pickers set up here all reach it
// through m_modelo.
TFrmMailCuentasABM::TFrmMailCuentasABM(bool modoABM, const QSet<quint8>& soCuentas, QWidget* parent)
    : TFrmDlgBase(parent), m_modelo(std::make_unique<TMailCuentasABM>(modoABM, soCuentas))
{
    setObjectName(QStringLiteral("FrmMailCuentasABM"));
    setWindowTitle(QStringLiteral("ABM Cuentas de sistema"));
    auto* fila = new QHBoxLayout;
    cuerpo()->addLayout(fila);

    auto* izquierda = new QVBoxLayout;
    cxGrid = Control<QTableWidget>("cxGrid", this);
    cxGrid->setColumnCount(3);
    cxGrid->setHorizontalHeaderLabels(
        {QStringLiteral("Cuentas"), QStringLiteral("EMails"), QStringLiteral("Predeterminada")});
    cxGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    cxGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    cxGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    cxGrid->verticalHeader()->hide();
    // The address column takes the spare width; the other two keep their own.
    cxGrid->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    izquierda->addWidget(cxGrid);

    PnlEdicion = Control<QWidget>("PnlEdicion", this);
    auto* pnl = new QVBoxLayout(PnlEdicion);
    PgCtrl = Control<QTabWidget>("PgCtrl", PnlEdicion);
    pnl->addWidget(PgCtrl);

    auto* gen = new QWidget(PgCtrl);
    auto* fg = new QFormLayout(gen);
    EdtCuentaMail = Control<QLineEdit>("EdtCuentaMail", gen);
    EdtCuentaMail->setMaxLength(100);
    EdtOrganizacion = Control<QLineEdit>("EdtOrganizacion", gen);
    EdtOrganizacion->setMaxLength(100);
    EdtCuentaCC = Control<QLineEdit>("EdtCuentaCC", gen);
    EdtCuentaCC->setMaxLength(100);
    EdtCuentaCCO = Control<QLineEdit>("EdtCuentaCCO", gen);
    EdtCuentaCCO->setMaxLength(100);
    CmbTipoCuenta = Control<QComboBox>("CmbTipoCuenta", gen);
    CmbTipoCuenta->setToolTip(QStringLiteral("Seleccione el tipo de cuenta"));
    EdtUrlLogo = Control<QLineEdit>("EdtUrlLogo", gen);
    EdtUrlLogo->setMaxLength(200);
    ChkSystemOwnerSign = new QCheckBox(QStringLiteral("System Owner Sign"), gen);
    ChkSystemOwnerSign->setObjectName(QStringLiteral("ChkSystemOwnerSign"));
    fg->addRow(QStringLiteral("Cuenta E-Mail :"), EdtCuentaMail);
    fg->addRow(QStringLiteral("Organización :"), EdtOrganizacion);
    fg->addRow(QStringLiteral("Copia a :"), EdtCuentaCC);
    fg->addRow(QStringLiteral("Copia oculta a :"), EdtCuentaCCO);
    fg->addRow(QStringLiteral("Tipo de Cuenta :"), CmbTipoCuenta);
    fg->addRow(QStringLiteral("URL Logo :"), EdtUrlLogo);
    fg->addRow(ChkSystemOwnerSign);
    // GrabarPanel selects this tab by its position, 0, and the connection tab by 1, so a tab
    // inserted before them would send the user to the wrong one.
    PgCtrl->addTab(gen, QStringLiteral("Generales"));

    auto* con = new QWidget(PgCtrl);
    auto* fc = new QFormLayout(con);
    EdtSMTP = Control<QLineEdit>("EdtSMTP", con);
    EdtSMTP->setMaxLength(100);
    EdtSMTPPort = Control<QSpinBox>("EdtSMTPPort", con);
    // The whole range of TCP ports, with 0 allowed as well; setValue brings a stored number
    // outside it to the nearest end.
    EdtSMTPPort->setRange(0, 65535);
    EdtPOP3 = Control<QLineEdit>("EdtPOP3", con);
    EdtPOP3->setMaxLength(100);
    EdtPOP3Port = Control<QSpinBox>("EdtPOP3Port", con);
    EdtPOP3Port->setRange(0, 65535);
    ChkConAutenticacion = new QCheckBox(QStringLiteral("Servidor SMTP requiere autenticación"), con);
    ChkConAutenticacion->setObjectName(QStringLiteral("ChkConAutenticacion"));
    BtnContrasenia = Boton(QStringLiteral("Contraseña"), "BtnContrasenia", con);
    fc->addRow(QStringLiteral("Servidor SMTP :"), EdtSMTP);
    fc->addRow(QStringLiteral("Puerto SMTP :"), EdtSMTPPort);
    fc->addRow(QStringLiteral("Servidor POP3 :"), EdtPOP3);
    fc->addRow(QStringLiteral("Puerto POP3 :"), EdtPOP3Port);
    fc->addRow(ChkConAutenticacion);
    fc->addRow(BtnContrasenia);
    PgCtrl->addTab(con, QStringLiteral("Conexión"));

    auto* men = new QWidget(PgCtrl);
    auto* fm = new QFormLayout(men);
    EdtAsuntoDef = Control<QLineEdit>("EdtAsuntoDef", men);
    EdtAsuntoDef->setMaxLength(100);
    MemMensajeDef = Control<QPlainTextEdit>("MemMensajeDef", men);
    BtnVariables = Boton(QStringLiteral("Ver Variables de Mensajes"), "BtnVariables", men);
    fm->addRow(QStringLiteral("Asunto :"), EdtAsuntoDef);
    fm->addRow(QStringLiteral("Mensaje :"), MemMensajeDef);
    fm->addRow(BtnVariables);
    PgCtrl->addTab(men, QStringLiteral("Mensaje"));

    auto* pie = new QWidget(PgCtrl);
    auto* fp = new QVBoxLayout(pie);
    MemPieMensajeDef = Control<QPlainTextEdit>("MemPieMensajeDef", pie);
    fp->addWidget(MemPieMensajeDef);
    PgCtrl->addTab(pie, QStringLiteral("Pie del mensaje"));

    TabComprobantes = new QWidget(PgCtrl);
    auto* fcp = new QGridLayout(TabComprobantes);
    RgGrupo = new QButtonGroup(TabComprobantes);
    auto* grupos = new QWidget(TabComprobantes);
    grupos->setObjectName(QStringLiteral("RgGrupo"));
    grupos->setToolTip(QStringLiteral("Grupo de comprobantes"));
    auto* lg = new QVBoxLayout(grupos);
    for (int g = 0; g < kGruposComprobantesMail; ++g) {
        // The button's id is the group's index, so the value idClicked delivers serves directly as
        // m_grupo and as the index into the arrays of TRCuentaMailComps.
        auto* r = new QRadioButton(GruposComprobantesMail()[size_t(g)].titulo, grupos);
        RgGrupo->addButton(r, g);
        lg->addWidget(r);
    }
    RgGrupo->button(0)->setChecked(true);
    fcp->addWidget(grupos, 0, 0, 6, 1);
    // Created without a text because its wording depends on the group; MostrarGrupo sets it.
    ChkEnvia = Control<QCheckBox>("ChkEnvia", TabComprobantes);
    ChkAuto = new QCheckBox(QStringLiteral("Enviar sin preguntar"), TabComprobantes);
    ChkAuto->setObjectName(QStringLiteral("ChkAuto"));
    ChkAVendedor = new QCheckBox(QStringLiteral("Enviar copia a Vendedor"), TabComprobantes);
    ChkAVendedor->setObjectName(QStringLiteral("ChkAVendedor"));
    ChkAdjuntaPDF = new QCheckBox(QStringLiteral("Adjuntar PDF"), TabComprobantes);
    ChkAdjuntaPDF->setObjectName(QStringLiteral("ChkAdjuntaPDF"));
    MemMensajeGrupo = Control<QPlainTextEdit>("MemMensajeGrupo", TabComprobantes);
    EdtPtosVta = Control<QLineEdit>("EdtPtosVta", TabComprobantes);
    // Shows the text the model makes of the list. Changes go through the two buttons beside it, so
    // LeerEdicion does not read this field.
    EdtPtosVta->setReadOnly(true);
    BtnAgregarPtoVta = Boton(QStringLiteral("..."), "BtnAgregarPtoVta", TabComprobantes);
    BtnQuitarPtoVta = Boton(QStringLiteral("Eliminar"), "BtnQuitarPtoVta", TabComprobantes);
    fcp->addWidget(ChkEnvia, 0, 1);
    fcp->addWidget(ChkAuto, 1, 1);
    fcp->addWidget(ChkAVendedor, 2, 1);
    fcp->addWidget(ChkAdjuntaPDF, 3, 1);
    fcp->addWidget(new QLabel(QStringLiteral("Pie del mensaje por defecto :"), TabComprobantes), 4, 1);
    fcp->addWidget(MemMensajeGrupo, 5, 1);
    auto* pv = new QHBoxLayout;
    pv->addWidget(new QLabel(QStringLiteral("Puntos de venta :"), TabComprobantes));
    pv->addWidget(EdtPtosVta);
    pv->addWidget(BtnAgregarPtoVta);
    pv->addWidget(BtnQuitarPtoVta);
    fcp->addLayout(pv, 6, 0, 1, 2);
    PgCtrl->addTab(TabComprobantes, QStringLiteral("Comprobantes"));

    ChkCuentaDefault = new QCheckBox(QStringLiteral("Cuenta predeterminada"), PnlEdicion);
    ChkCuentaDefault->setObjectName(QStringLiteral("ChkCuentaDefault"));
    BtnGrabarPanel = Boton(QStringLiteral("Grabar"), "BtnGrabarPanel", PnlEdicion);
    auto* pieP = new QHBoxLayout;
    pieP->addWidget(ChkCuentaDefault);
    pieP->addStretch();
    pieP->addWidget(BtnGrabarPanel);
    pnl->addLayout(pieP);
    izquierda->addWidget(PnlEdicion);
    fila->addLayout(izquierda, 1);

    PnlBotonesABM = Control<QWidget>("PnlBotonesABM", this);
    auto* col = new QVBoxLayout(PnlBotonesABM);
    cxBtnNuevo = Boton(QStringLiteral("&Nuevo"), "cxBtnNuevo", PnlBotonesABM);
    cxBtnEdita = Boton(QStringLiteral("&Edita"), "cxBtnEdita", PnlBotonesABM);
    cxBtnGrabar = Boton(QStringLiteral("&Grabar"), "cxBtnGrabar", PnlBotonesABM);
    cxBtnElimina = Boton(QStringLiteral("&Elimina"), "cxBtnElimina", PnlBotonesABM);
    cxBtnTest = Boton(QStringLiteral("&Test"), "cxBtnTest", PnlBotonesABM);
    cxBtnSmsMail = Boton(QStringLiteral("Sms Mail"), "cxBtnSmsMail", PnlBotonesABM);
    for (QPushButton* b : {cxBtnNuevo, cxBtnEdita, cxBtnGrabar, cxBtnElimina, cxBtnTest, cxBtnSmsMail})
        col->addWidget(b);
    col->addStretch();
    fila->addWidget(PnlBotonesABM);

    // The pages are listed rather than PgCtrl itself: disabling a page disables what is on it,
    // while the tabs can still be turned to look at an account without editing it.
    m_controlesEdicion = {gen, con, men, pie, TabComprobantes, ChkCuentaDefault, BtnGrabarPanel};

    connect(cxBtnNuevo, &QPushButton::clicked, this, [this] { RunGuarded([this] { Nuevo(); }); });
    connect(cxBtnEdita, &QPushButton::clicked, this, [this] { RunGuarded([this] { Edita(); }); });
    connect(cxBtnGrabar, &QPushButton::clicked, this, [this] { RunGuarded([this] { Grabar(); }); });
    connect(BtnGrabarPanel, &QPushButton::clicked, this, [this] { RunGuarded([this] { GrabarPanel(); }); });
    connect(cxBtnElimina, &QPushButton::clicked, this, [this] { RunGuarded([this] { Elimina(); }); });
    connect(cxBtnTest, &QPushButton::clicked, this, [this] { RunGuarded([this] { Test(); }); });
    connect(cxBtnSmsMail, &QPushButton::clicked, this, [this] { RunGuarded([this] { SmsMail(); }); });
    connect(BtnContrasenia, &QPushButton::clicked, this, [this] { RunGuarded([this] { Contrasenia(); }); });
    connect(BtnVariables, &QPushButton::clicked, this, [this] { VerVariables(); });
    connect(BtnAgregarPtoVta, &QPushButton::clicked, this, [this] { RunGuarded([this] { AgregarPtoVta(); }); });
    connect(BtnQuitarPtoVta, &QPushButton::clicked, this, [this] { RunGuarded([this] { QuitarPtoVta(); }); });
    // idClicked comes from the user's clicks and not from setChecked, so MostrarGrupo can check a
    // button without calling ElegirGrupo again.
    connect(RgGrupo, &QButtonGroup::idClicked, this, [this](int g) { ElegirGrupo(g); });
    // Keeps the password button in step with the box while the user edits, without waiting for the
    // next Mostrar.
    connect(ChkConAutenticacion, &QCheckBox::toggled, BtnContrasenia, &QWidget::setEnabled);
    connect(CmbTipoCuenta, &QComboBox::activated, this, [this](int i) {
        if (m_mostrando || !m_modelo->Editando())
            return;
        // The order matters: the typed fields go into the model before the type is applied, and
        // Mostrar then repaints from the model. Without this read, Mostrar would put back the old
        // values and lose what was typed.
        LeerEdicion();
        m_modelo->ElegirTipo(CmbTipoCuenta->itemData(i).toInt());
        Mostrar();
    });
    connect(cxGrid, &QTableWidget::currentCellChanged, this, [this](int fila) {
        // Mostrar moves the current cell itself; without this test, filling the grid would change
        // the model's current account halfway through.
        if (!m_mostrando)
            RunGuarded([this, fila] { AlMoverse(fila); });
    });
    connect(cxGrid, &QTableWidget::cellDoubleClicked, this, [this] {
        // When picking an account a double click accepts it. When maintaining accounts it does
        // nothing.
        if (!m_modelo->ModoABM())
            IntentaAceptar();
    });

    // The pickers are held in members, and AgregarPtoVta and QuitarPtoVta check that they are set
    // before calling them. Without a current account the picker gets 0 as the entity.
    ElegirPtoVta = [this] {
        const TRCuentaMail* c = m_modelo->Cuenta();
        return qint64(ProveedorComprobantes().ElegirPuntoDeVenta(c ? c->IdEntidad : 0));
    };
    ElegirPtoVtaDe = [](const QString& ids) { return qint64(ProveedorComprobantes().ElegirPuntoDeVentaDe(ids)); };
}

// Defined here, where the model's header is included, so that the unique_ptr can delete it.
TFrmMailCuentasABM::~TFrmMailCuentasABM() = default;

// Has to run before the dialog is used: it opens the model, fills the type list and adapts the
// window to the mode. It returns false, with nothing loaded on screen, when the model does not
// open.
bool TFrmMailCuentasABM::PreparaFrm()
{
    const bool super = EsSuperuser();
    cxBtnSmsMail->setVisible(super);
    ChkSystemOwnerSign->setVisible(super);
    if (!m_modelo->Abrir())
        return false;
    // Filled before Mostrar, which looks up the account's type in this list. The type number is
    // stored as item data, so the order of the descriptions does not matter.
    CmbTipoCuenta->clear();
    for (const TipoCuentaMail& t : m_modelo->Tipos())
        CmbTipoCuenta->addItem(t.Descripcion, t.TipoCuenta);
    if (!m_modelo->ModoABM())
        setWindowTitle(QStringLiteral("Seleccione una cuenta E-Mail de envio"));
    // When picking an account only the grid remains, without the edit panel and the column of
    // buttons.
    PnlEdicion->setVisible(m_modelo->ModoABM());
    PnlBotonesABM->setVisible(m_modelo->ModoABM());
    Mostrar();
    return true;
}

// Gives 0 when there is no current account.
int TFrmMailCuentasABM::IdCuentaActual() const
{
    const TRCuentaMail* c = m_modelo->Cuenta();
    return c ? c->IdCuentaMail : 0;
}

// Repaints the whole window from the model, and is called after the actions that change the
// account or the edit state. Text typed but not yet read by LeerEdicion is lost here.
void TFrmMailCuentasABM::Mostrar()
{
    m_mostrando = true;
    const auto& cuentas = m_modelo->Cuentas();
    cxGrid->setRowCount(int(cuentas.size()));
    for (int i = 0; i < cuentas.size(); ++i) {
        const TRCuentaMail& c = cuentas[i];
        // The table takes ownership of the new item and deletes the one it replaces, so repeated
        // calls do not pile up items.
        cxGrid->setItem(i, 0, new QTableWidgetItem(c.Organizacion));
        cxGrid->setItem(i, 1, new QTableWidgetItem(c.CuentaMail));
        cxGrid->setItem(i, 2, new QTableWidgetItem(c.CuentaDefault ? QStringLiteral("Si") : QString()));
    }
    cxGrid->setToolTip(cuentas.isEmpty() ? QStringLiteral("Sin cuentas disponibles") : QString());
    // With no current account Actual is negative and the grid's cell is left alone.
    if (m_modelo->Actual() >= 0)
        cxGrid->setCurrentCell(m_modelo->Actual(), 1);
    // An empty record stands in when there is no account, so the fields are cleared instead of
    // keeping the data of the account shown before.
    const TRCuentaMail vacia;
    const TRCuentaMail& c = m_modelo->Cuenta() ? *m_modelo->Cuenta() : vacia;
    EdtCuentaMail->setText(c.CuentaMail);
    EdtOrganizacion->setText(c.Organizacion);
    EdtCuentaCC->setText(c.CuentaCC);
    EdtCuentaCCO->setText(c.CuentaCCO);
    // A type that is not in the list gives index -1 and leaves the combo without a choice;
    // LeerEdicion then keeps the type the account had.
    CmbTipoCuenta->setCurrentIndex(CmbTipoCuenta->findData(c.TipoCuenta));
    EdtUrlLogo->setText(c.UrlLogo);
    ChkSystemOwnerSign->setChecked(c.SystemOwnerSign);
    ChkCuentaDefault->setChecked(c.CuentaDefault);
    EdtSMTP->setText(c.SMTP);
    EdtSMTPPort->setValue(c.SMTPPort);
    EdtPOP3->setText(c.POP3);
    EdtPOP3Port->setValue(c.POP3Port);
    ChkConAutenticacion->setChecked(c.ConAutenticacion);
    // Set by hand because toggled is not emitted when the box already had this value.
    BtnContrasenia->setEnabled(c.ConAutenticacion);
    EdtAsuntoDef->setText(c.AsuntoDef);
    // The texts are stored with a carriage return as line break and the editor works with line
    // feeds: "Hola\rSaludos" shows as two lines. LeerEdicion makes the opposite change.
    MemMensajeDef->setPlainText(QString(c.MensajeDef).replace(QLatin1Char('\r'), QLatin1Char('\n')));
    MemPieMensajeDef->setPlainText(QString(c.PieMensajeDef).replace(QLatin1Char('\r'), QLatin1Char('\n')));
    PgCtrl->setTabVisible(PgCtrl->indexOf(TabComprobantes), m_modelo->ConComprobantes());
    EdtPtosVta->setText(m_modelo->TextoPtosVta());
    m_mostrando = false;
    // Called once the flag is down, because MostrarGrupo raises and lowers the same flag; called
    // earlier, it would leave the rest of the filling unprotected.
    MostrarGrupo();
    Habilitar(m_modelo->Editando());
    const bool hay = !cuentas.isEmpty();
    cxBtnTest->setEnabled(hay);
    cxBtnElimina->setEnabled(hay);
    // Editing also needs at least one account type to choose from.
    cxBtnEdita->setEnabled(hay && !m_modelo->Tipos().isEmpty());
    // An empty list leaves nothing to accept; Aceptable relies on this state.
    cxBtnAceptar->setEnabled(hay);
}

// Fills the shared controls with the settings of group m_grupo. It does not read what they held
// before, so during an edit LeerGrupo has to come first.
void TFrmMailCuentasABM::MostrarGrupo()
{
    m_mostrando = true;
    const GrupoComprobantesMail& g = GruposComprobantesMail()[size_t(m_grupo)];
    const TRCuentaMailComps& c = m_modelo->Comprobantes();
    const size_t i = size_t(m_grupo);
    RgGrupo->button(m_grupo)->setChecked(true);
    ChkEnvia->setText(g.enviar);
    ChkEnvia->setChecked(c.Envia[i]);
    ChkAuto->setChecked(c.Auto[i]);
    // A group with no colVendedor has no copy to the salesman, so the box is hidden and unchecked
    // whatever the record holds.
    ChkAVendedor->setVisible(!g.colVendedor.isEmpty());
    ChkAVendedor->setChecked(!g.colVendedor.isEmpty() && c.AVendedor[i]);
    ChkAdjuntaPDF->setChecked(c.AdjuntaPDF[i]);
    MemMensajeGrupo->setPlainText(QString(c.Mensaje[i]).replace(QLatin1Char('\r'), QLatin1Char('\n')));
    m_mostrando = false;
}

// The reverse of MostrarGrupo: it writes the controls into the entry of group m_grupo in the
// record being edited. The other groups are not touched.
void TFrmMailCuentasABM::LeerGrupo()
{
    const GrupoComprobantesMail& g = GruposComprobantesMail()[size_t(m_grupo)];
    TRCuentaMailComps& c = m_modelo->ComprobantesEdicion();
    const size_t i = size_t(m_grupo);
    c.Envia[i] = ChkEnvia->isChecked();
    c.Auto[i] = ChkAuto->isChecked();
    // For a group without that column the hidden box says nothing about the data, so the value in
    // the record is left as it was.
    if (!g.colVendedor.isEmpty())
        c.AVendedor[i] = ChkAVendedor->isChecked();
    c.AdjuntaPDF[i] = ChkAdjuntaPDF->isChecked();
    c.Mensaje[i] = MemMensajeGrupo->toPlainText().replace(QLatin1Char('\n'), QLatin1Char('\r'));
}

void TFrmMailCuentasABM::ElegirGrupo(int grupo)
{
    // Ids outside 0..kGruposComprobantesMail - 1 are ignored, since m_grupo is used as an array
    // index without further checks.
    if (grupo < 0 || grupo >= kGruposComprobantesMail)
        return;
    // The controls still show the old group here. Going from group 0 to 2, the screen is saved
    // into entry 0 and then m_grupo becomes 2; the other way round, the values of group 0 would
    // overwrite entry 2.
    if (m_modelo->Editando())
        LeerGrupo();
    m_grupo = grupo;
    MostrarGrupo();
}

// Copies the controls into the record being edited, and does nothing outside an edit. Addresses,
// servers and the logo's URL lose their surrounding blanks; the organization, the subject and the
// message texts are kept as typed.
void TFrmMailCuentasABM::LeerEdicion()
{
    if (!m_modelo->Editando())
        return;
    TRCuentaMail& c = m_modelo->Edicion();
    c.CuentaMail = EdtCuentaMail->text().trimmed();
    c.Organizacion = EdtOrganizacion->text();
    c.CuentaCC = EdtCuentaCC->text().trimmed();
    c.CuentaCCO = EdtCuentaCCO->text().trimmed();
    // With no type chosen, currentData would convert to 0 and replace the account's type.
    if (CmbTipoCuenta->currentIndex() >= 0)
        c.TipoCuenta = CmbTipoCuenta->currentData().toInt();
    c.UrlLogo = EdtUrlLogo->text().trimmed();
    c.SystemOwnerSign = ChkSystemOwnerSign->isChecked();
    c.CuentaDefault = ChkCuentaDefault->isChecked();
    c.SMTP = EdtSMTP->text().trimmed();
    c.SMTPPort = EdtSMTPPort->value();
    c.POP3 = EdtPOP3->text().trimmed();
    c.POP3Port = EdtPOP3Port->value();
    c.ConAutenticacion = ChkConAutenticacion->isChecked();
    c.AsuntoDef = EdtAsuntoDef->text();
    c.MensajeDef = MemMensajeDef->toPlainText().replace(QLatin1Char('\n'), QLatin1Char('\r'));
    c.PieMensajeDef = MemPieMensajeDef->toPlainText().replace(QLatin1Char('\n'), QLatin1Char('\r'));
    // Only the group on screen is still unread; ElegirGrupo stored the others when the user left
    // them.
    LeerGrupo();
}

void TFrmMailCuentasABM::Habilitar(bool edicion)
{
    for (QWidget* w : m_controlesEdicion)
        w->setEnabled(edicion);
    cxBtnGrabar->setEnabled(edicion);
    // The password button follows the authentication box as well as the edit state, so it is set
    // from the box after its page is enabled.
    if (edicion)
        BtnContrasenia->setEnabled(ChkConAutenticacion->isChecked());
}

void TFrmMailCuentasABM::AlMoverse(int fila)
{
    // Moving between columns of one row, or to the row already current, must not repaint the
    // window.
    if (fila == m_modelo->Actual())
        return;
    m_modelo->SetActual(fila);
    Mostrar();
}

void TFrmMailCuentasABM::Nuevo()
{
    m_modelo->Nuevo();
    Mostrar();
}

void TFrmMailCuentasABM::Edita()
{
    m_modelo->Editar();
    Mostrar();
}

// Both save buttons take the same path.
void TFrmMailCuentasABM::Grabar() { GrabarPanel(); }

void TFrmMailCuentasABM::GrabarPanel()
{
    if (!m_modelo->Editando())
        return;
    // The screen is read before saving, as the model knows nothing of the text typed since the
    // last read.
    LeerEdicion();
    // A copy taken before Grabar: it keeps the voucher settings just read from the screen, so they
    // can be put back below whatever the model holds after saving the account.
    const TRCuentaMailComps comps = m_modelo->Comprobantes();
    if (const auto rechazo = m_modelo->Grabar()) {
        // On a rejection the window is not repainted, so the typed data stays. The focus and the
        // tab go to the field at fault: SMTP is on tab 1, and anything else is sent to the address
        // on tab 0.
        MsjInfo(rechazo->mensaje);
        (rechazo->campo == QLatin1String("SMTP") ? EdtSMTP : EdtCuentaMail)->setFocus();
        PgCtrl->setCurrentIndex(rechazo->campo == QLatin1String("SMTP") ? 1 : 0);
        return;
    }
    // The voucher settings are saved only if they have a record of their own (a nonzero id) and
    // belong to the account that is current after the save; otherwise they would be written to
    // another account.
    if (comps.IdCuentaMailComps && comps.IdCuentaMail == IdCuentaActual()) {
        m_modelo->ComprobantesEdicion() = comps;
        m_modelo->GrabarComprobantes();
    }
    Mostrar();
}

void TFrmMailCuentasABM::Elimina()
{
    const TRCuentaMail* c = m_modelo->Cuenta();
    if (!c)
        return;
    // c points to the model's own account, so its address is used here, before Eliminar, and not
    // afterwards.
    if (!MsgConfirma(QStringLiteral("Seguro de eliminar cuenta : %1 ?").arg(c->CuentaMail)))
        return;
    m_modelo->Eliminar();
    Mostrar();
}

void TFrmMailCuentasABM::Test()
{
    TRMail m;
    // When the mail record cannot be prepared the test ends here, with no message from this
    // method.
    if (!InicRMail(IdCuentaActual(), m))
        return;
    m.UsaSSL = true;
    // The result is kept instead of returning at once, so that LiberarRMail runs whether or not
    // the connection worked; the success message comes after it.
    const bool ok = RunGuarded([&] { EMailSMTPTestConnect(m); });
    LiberarRMail(m);
    if (ok)
        MsjInfo(QStringLiteral("Conexión exitosa."));
}

void TFrmMailCuentasABM::SmsMail()
{
    TRMail m;
    if (!InicRMail(IdCuentaActual(), m))
        return;
    // Releases the mail record on every way out from here: sent, not sent, cancelled by the user
    // or left by an exception.
    struct Libera {
        TRMail& m;
        ~Libera() { LiberarRMail(m); }
    } libera{m};
    m.URLLogoEmisor.clear();
    // The recipient comes from the local setting, not from the account, and is empty when the
    // setting is missing.
    m.MailDestinatario = LocalSetting(QStringLiteral("SmsMailDestino"), QString()).trimmed();
    TextRequest r;
    r.caption = QStringLiteral("Mensaje");
    r.value = QStringLiteral("Prueba sms");
    r.multiline = true;
    const auto texto = UserSeam().askText(r);
    // Cancelling sends nothing. An empty text that was accepted is still sent.
    if (!texto)
        return;
    // The whole text goes as a single element, line breaks included.
    m.Mensaje = QStringList{*texto};
    if (EnviarEmail(m))
        MsjInfo(QStringLiteral("Se ha enviado el smsMail"));
    else
        MsjError(QStringLiteral("Imposible enviar smsMail"));
}

void TFrmMailCuentasABM::Contrasenia()
{
    // The user and password belong to the record being edited, so there is nowhere to put them
    // outside an edit.
    if (!m_modelo->Editando())
        return;
    LeerEdicion();
    // The stored password is never shown: the dialog offers the user with an
    // empty password, and an empty answer keeps the one stored.
    QString usuario = m_modelo->Edicion().Usr;
    QString clave;
    if (PrendeFrmPsw(QStringLiteral("Ingrese usuario y contraseña"), true, usuario, clave) != mrOk)
        return;
    // The change goes into the model; the account itself is saved by GrabarPanel. A text returned
    // here is the reason for a refusal and is shown as an error.
    const QString rechazo = m_modelo->SetUsuarioYClave(usuario, clave);
    clave.fill(QLatin1Char(' '));
    if (!rechazo.isEmpty())
        MsjError(rechazo);
}

void TFrmMailCuentasABM::VerVariables()
{
    // The empty entries become blank lines that split the list into issuer, customer and voucher
    // variables. The names are only displayed here; nothing in this method replaces them.
    const QStringList l{QStringLiteral("@FECHAACTUAL"),
                        QStringLiteral("@NOMBREEMISOR"),
                        QStringLiteral("@NOMBREFANTASIAEMISOR"),
                        QStringLiteral("@CUITEMISOR"),
                        QStringLiteral("@DIRECCIONEMISOR"),
                        QStringLiteral("@TELEFONOEMISOR"),
                        QStringLiteral("@WEBEMISOR"),
                        QString(),
                        QStringLiteral("@CODIGOCLIENTE"),
                        QStringLiteral("@NOMBRECLIENTE"),
                        QStringLiteral("@SALDOCTACTECLIENTE"),
                        QString(),
                        QStringLiteral("@FECHACOMPROBANTE"),
                        QStringLiteral("@COMPROBANTE"),
                        QStringLiteral("@NROCOMPROBANTE"),
                        QStringLiteral("@CONDICIONDEPAGO"),
                        QStringLiteral("@TOTALCOMPROBANTE"),
                        QStringLiteral("@CONCEPTOCOMPROBANTE")};
    UserSeam().message(OkBox(MsgKind::Information, QStringLiteral("Variables de Mensaje"), l.join(QLatin1Char('\n'))));
}

void TFrmMailCuentasABM::AgregarPtoVta()
{
    // No picker, or no choice made, gives 0, and the list stays as it is.
    const qint64 id = ElegirPtoVta ? ElegirPtoVta() : 0;
    // The field is refreshed only when the model reports that it took the point of sale.
    if (id > 0 && m_modelo->AgregarPtoVta(id))
        EdtPtosVta->setText(m_modelo->TextoPtosVta());
}

void TFrmMailCuentasABM::QuitarPtoVta()
{
    const QString ids = m_modelo->IdsPtosVta();
    // With no points of sale linked there is nothing to choose from, so the picker is not opened.
    if (ids.isEmpty())
        return;
    const qint64 id = ElegirPtoVtaDe ? ElegirPtoVtaDe(ids) : 0;
    // The question is asked only when a point of sale was chosen, because the second condition is
    // not evaluated for an id of 0 or less.
    if (id <= 0 || !MsgConfirma(QStringLiteral("Seguro de eliminar Punto de venta asociado ?")))
        return;
    m_modelo->QuitarPtoVta(id);
    EdtPtosVta->setText(m_modelo->TextoPtosVta());
}

bool TFrmMailCuentasABM::Aceptable()
{
    // Mostrar disables the button when the list is empty, so accepting is refused here too,
    // however it was requested.
    if (!cxBtnAceptar->isEnabled())
        return false;
    if (m_modelo->Editando()) {
        bool ok = true;
        RunGuarded([this, &ok] {
            GrabarPanel();
            ok = !m_modelo->Editando();
        });
        return ok;
    }
    return true;
}

// During an edit Escape cancels the edit and leaves the window open; a second Escape then goes to
// the base class as usual.
bool TFrmMailCuentasABM::eventFilter(QObject* watched, QEvent* event)
{
    auto* w = qobject_cast<QWidget*>(watched);
    // One key press can pass through several widgets, from the focused one up to its parents.
    // Acting just on the focused widget, or on the dialog when none has the focus, handles it
    // once. The window test leaves out keys that belong to another window, such as an open combo
    // list.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape &&
        m_modelo->Editando() && w && w->window() == this && isVisible() &&
        (w == focusWidget() || (!focusWidget() && w == this))) {
        m_modelo->Cancelar();
        Mostrar();
        return true;
    }
    return TFrmDlgBase::eventFilter(watched, event);
}

// Runs the dialog and returns its modal result as a quint8. IdCuenta is both the answer and the
// caller's own value: it is written only when the user accepts, so a cancelled dialog leaves it
// unchanged.
quint8 PrendeFrmMailCuentasABM(bool ModoABM, const QSet<quint8>& SoCuentas, int& IdCuenta)
{
    EnterModeScope enter(true);
    return PrendeModal<TFrmMailCuentasABM>(
        nullptr,
        [&](TFrmMailCuentasABM& f) {
            // Stays false if PreparaFrm returns false or does not finish. The notice about missing
            // accounts is given only when picking one.
            bool listo = false;
            RunGuarded([&] { listo = f.PreparaFrm(); });
            if (!listo && !ModoABM)
                MsjInfo(TMailCuentasABM::MensajeSinCuentas());
            return listo;
        },
        [&](TFrmMailCuentasABM& f, int r) {
            if (r == mrOk)
                IdCuenta = f.IdCuentaActual();
            return quint8(r);
        },
        ModoABM, SoCuentas);
}

} // namespace trv
