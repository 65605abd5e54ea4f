/*
 * Runs a modal window that registers a company in two steps: first its code is typed or suggested
 * and accepted, then the data panel opens and the row is saved. The rules live in m_modelo, and
 * the window copies its Fila to the controls with MostrarFila and back with LeerFila, so a handler
 * reads the controls before it calls the model and shows the row again when the model may have
 * changed it. Model calls that can fail go through RunGuarded. The window ends with 1 when the row
 * was saved; PrendeFrmEmpresasAltaRapida turns other results into 2 and hands the saved row to its
 * caller.
 */
#include "entities/ui/FrmEmpresasAltaRapida.h"

#include "core/data/Permisos.h"
#include "core/messages/AppMessage.h"
#include "core/text/ByteSets.h"
#include "core/text/Fechas.h"
#include "core/ui/InputDlgs.h"
#include "core/ui/Pantalla.h"
#include "entities/Empresas.h"
#include "entities/ProvinciasLocalidades.h"
#include "entities/ui/FrmCodificacionABM.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace trv {

namespace {

// Shown in LblEstado from the start until the code edit loses focus or the code is accepted; it is
// not put back afterwards.
const QString kEstadoInicial = QStringLiteral("Sugerir nuevo Código [F10]   ");
const QString kHintPadron =
    QStringLiteral("Para Ingresar los % de Ing Brutos su firma debe ser Agente de Perc/Ret IB. Verifique en el Menu de "
                   "Datos-Condiciones Generales.");

// Appends without clearing, so it suits lists filled once. Clave travels as the item's data, which
// is what Elegir searches for and LeerFila reads back. Qt selects the first item added to an empty
// combo, so a filled list shows a choice before MostrarFila has run.
void Llenar(QComboBox* c, const QList<TOpcionLista>& l)
{
    for (const TOpcionLista& o : l)
        c->addItem(o.Texto, o.Clave);
}

// findData gives -1 for a value missing from the list, and the combo is then left without a
// choice. LeerFila skips such a combo, so an unlisted value in the row survives being shown and
// read back.
void Elegir(QComboBox* c, const QVariant& v) { c->setCurrentIndex(c->findData(v)); }

QLineEdit* SoloLectura(QWidget* parent, const QString& nombre, const QString& texto)
{
    auto* e = new QLineEdit(texto, parent);
    e->setObjectName(nombre);
    e->setReadOnly(true);
    return e;
}

} // namespace

// The model is made in the initialiser list because Construir already asks it for the company
// class, for the title and for EdtClase.
TFrmEmpresasAltaRapida::TFrmEmpresasAltaRapida(const QString& Titulo, char ClaseEmpresa, const TREmpresa& E,
                                               QWidget* parent)
    : QDialog(parent), m_modelo(std::make_unique<TAltaRapidaEmpresa>(ClaseEmpresa, E, PreguntasAlUsuario()))
{
    setObjectName(QStringLiteral("FrmEmpresasAltaRapida"));
    Construir(Titulo);
}

TFrmEmpresasAltaRapida::~TFrmEmpresasAltaRapida() = default;

// Builds the controls, fills the lists, sets the first step's state and connects the signals. The
// order matters: the passes over findChildren reach just the widgets that exist when they run, so
// a new control has to be created before them.
void TFrmEmpresasAltaRapida::Construir(const QString& Titulo)
{
    // Read once here; it decides further down whether the data edits get their capitals handler,
    // so a later change of the setting does not reach an open window.
    m_mayusculas = TodosLosCamposEnMayuscula();
    InicEmpresasCategorias();
    setWindowTitle(TituloAltaRapida(Titulo, m_modelo->Clase()));
    auto* raiz = new QVBoxLayout(this);

    // Top panel: the code.
    PnlCodigo = new QWidget(this);
    auto* top = new QHBoxLayout(PnlCodigo);
    top->addWidget(new QLabel(QStringLiteral("Nuevo Código :"), PnlCodigo));
    EdtCodigo = new QLineEdit(PnlCodigo);
    EdtCodigo->setObjectName(QStringLiteral("EdtCodigo"));
    EdtCodigo->setMaxLength(10);
    top->addWidget(EdtCodigo);
    BtnSugerir = new QPushButton(QStringLiteral("&Sugerir Código [F10]"), PnlCodigo);
    BtnSugerir->setObjectName(QStringLiteral("BtnSugerir"));
    top->addWidget(BtnSugerir);
    BtnPost = new QPushButton(PnlCodigo);
    BtnPost->setObjectName(QStringLiteral("BtnPost"));
    BtnPost->setIcon(style()->standardIcon(QStyle::SP_DialogApplyButton));
    top->addWidget(BtnPost);
    BtnCodificacion = new QPushButton(PnlCodigo);
    BtnCodificacion->setObjectName(QStringLiteral("BtnCodificacion"));
    BtnCodificacion->setToolTip(QStringLiteral("Configurar Codificacion"));
    BtnCodificacion->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    // Disabled on the button itself, so it stays disabled for other profiles when Guardar enables
    // PnlCodigo again.
    BtnCodificacion->setEnabled(EsPerfilUsuario(SetOfByte({1}), false));
    top->addWidget(BtnCodificacion);
    raiz->addWidget(PnlCodigo);

    // Data panel.
    PnlDatos = new QWidget(this);
    auto* form = new QFormLayout(PnlDatos);
    ChkCuentaCC = new QCheckBox(QStringLiteral("Tiene Cuenta Corriente"), PnlDatos);
    ChkCuentaCC->setObjectName(QStringLiteral("ChkCuentaCC"));
    form->addRow(QString(), ChkCuentaCC);
    EdtNombre = new QLineEdit(PnlDatos);
    EdtNombre->setObjectName(QStringLiteral("EdtNombre"));
    EdtNombre->setMaxLength(120);
    form->addRow(QStringLiteral("Razón Social"), EdtNombre);
    // Read-only because the class is fixed when the window is created; LeerFila does not read it
    // back.
    EdtClase = SoloLectura(PnlDatos, QStringLiteral("EdtClase"),
                           GetNombreClaseEmpresa(SetOfByte({quint8(m_modelo->Clase())})));
    CmbCategoria = new QComboBox(PnlDatos);
    CmbCategoria->setObjectName(QStringLiteral("CmbCategoria"));
    CmbCategoria->setToolTip(QStringLiteral("Categorias"));
    auto* clase = new QHBoxLayout;
    clase->addWidget(EdtClase);
    clase->addWidget(new QLabel(QStringLiteral("Categoria : "), PnlDatos));
    clase->addWidget(CmbCategoria);
    form->addRow(QStringLiteral("Clase"), clase);
    CmbCondIVA = new QComboBox(PnlDatos);
    CmbCondIVA->setObjectName(QStringLiteral("CmbCondIVA"));
    form->addRow(QStringLiteral("Condición IVA"), CmbCondIVA);
    CmbTipoDoc = new QComboBox(PnlDatos);
    CmbTipoDoc->setObjectName(QStringLiteral("CmbTipoDoc"));
    CmbTipoDoc->setToolTip(QStringLiteral("Tipos de Documentos"));
    form->addRow(QStringLiteral("Tipo Documento"), CmbTipoDoc);
    EdtCUIT = new QLineEdit(PnlDatos);
    EdtCUIT->setObjectName(QStringLiteral("EdtCUIT"));
    EdtCUIT->setMaxLength(20);
    form->addRow(QStringLiteral("Nro.Documento"), EdtCUIT);
    EdtDireccion = new QLineEdit(PnlDatos);
    EdtDireccion->setObjectName(QStringLiteral("EdtDireccion"));
    EdtDireccion->setMaxLength(60);
    form->addRow(QStringLiteral("Dirección"), EdtDireccion);
    CmbProvincia = new QComboBox(PnlDatos);
    CmbProvincia->setObjectName(QStringLiteral("CmbProvincia"));
    CmbProvincia->setPlaceholderText(QStringLiteral("Seleccione Provincia"));
    EdtProvincia = new QLineEdit(PnlDatos);
    EdtProvincia->setObjectName(QStringLiteral("EdtProvincia"));
    EdtProvincia->setMaxLength(20);
    auto* prov = new QHBoxLayout;
    prov->addWidget(CmbProvincia);
    prov->addWidget(EdtProvincia);
    form->addRow(QStringLiteral("Provincia"), prov);
    CmbLocalidad = new QComboBox(PnlDatos);
    CmbLocalidad->setObjectName(QStringLiteral("CmbLocalidad"));
    CmbLocalidad->setPlaceholderText(QStringLiteral("Seleccione una Localidad"));
    EdtLocalidad = new QLineEdit(PnlDatos);
    EdtLocalidad->setObjectName(QStringLiteral("EdtLocalidad"));
    EdtLocalidad->setMaxLength(60);
    EdtCodPostal = new QLineEdit(PnlDatos);
    EdtCodPostal->setObjectName(QStringLiteral("EdtCodPostal"));
    EdtCodPostal->setMaxLength(8);
    auto* loc = new QHBoxLayout;
    loc->addWidget(CmbLocalidad);
    loc->addWidget(EdtLocalidad);
    loc->addWidget(new QLabel(QStringLiteral("CP.:"), PnlDatos));
    loc->addWidget(EdtCodPostal);
    form->addRow(QStringLiteral("Localidad"), loc);
    EdtTelefono = new QLineEdit(PnlDatos);
    EdtTelefono->setObjectName(QStringLiteral("EdtTelefono"));
    EdtTelefono->setMaxLength(20);
    form->addRow(QStringLiteral("Tel./Fax"), EdtTelefono);
    EdtEMail = new QLineEdit(PnlDatos);
    EdtEMail->setObjectName(QStringLiteral("EdtEMail"));
    EdtEMail->setMaxLength(80);
    form->addRow(QStringLiteral("E-Mail"), EdtEMail);
    CmbTipoPrecio = new QComboBox(PnlDatos);
    CmbTipoPrecio->setObjectName(QStringLiteral("CmbTipoPrecio"));
    CmbDivisa = new QComboBox(PnlDatos);
    CmbDivisa->setObjectName(QStringLiteral("CmbDivisa"));
    CmbDivisa->setPlaceholderText(QStringLiteral("Seleccione Divisa"));
    auto* precio = new QHBoxLayout;
    precio->addWidget(CmbTipoPrecio);
    precio->addWidget(new QLabel(QStringLiteral("Divisa"), PnlDatos));
    precio->addWidget(CmbDivisa);
    form->addRow(QStringLiteral("Tipo de Precio"), precio);
    raiz->addWidget(PnlDatos);

    // Rate panels.
    const auto panel = [this](const QString& titulo, QLineEdit*& perc, QLineEdit*& ret, QLineEdit*& validez,
                              QPushButton*& boton) {
        auto* g = new QGroupBox(titulo, this);
        g->setObjectName(QStringLiteral("Pnl") + titulo);
        g->setToolTip(kHintPadron);
        auto* l = new QHBoxLayout(g);
        l->addWidget(new QLabel(QStringLiteral("Percepción %"), g));
        // The rates are display only: Actualizar writes them and LeerFila never copies them to the
        // row.
        perc = SoloLectura(g, QStringLiteral("EdtPerc") + titulo, QStringLiteral("0.00"));
        l->addWidget(perc);
        l->addWidget(new QLabel(QStringLiteral("Retención %"), g));
        ret = SoloLectura(g, QStringLiteral("EdtRet") + titulo, QStringLiteral("0.00"));
        l->addWidget(ret);
        l->addWidget(new QLabel(QStringLiteral("F.Validez"), g));
        validez = SoloLectura(g, QStringLiteral("EdtFValidez") + titulo, QString());
        l->addWidget(validez);
        boton = new QPushButton(QStringLiteral("Actualizar"), g);
        boton->setObjectName(QStringLiteral("BtnActualizar") + titulo);
        l->addWidget(boton);
        return g;
    };
    PnlAgip = panel(QStringLiteral("AGIP"), EdtPercAgip, EdtRetAgip, EdtFValidezAgip, BtnActualizarAgip);
    PnlArba = panel(QStringLiteral("ARBA"), EdtPercArba, EdtRetArba, EdtFValidezArba, BtnActualizarArba);
    raiz->addWidget(PnlAgip);
    raiz->addWidget(PnlArba);
    BtnAFIP = new QPushButton(QStringLiteral("Obtener datos de AFIP"), this);
    BtnAFIP->setObjectName(QStringLiteral("BtnAFIP"));
    raiz->addWidget(BtnAFIP);

    auto* abajo = new QHBoxLayout;
    BtnMasDatos = new QPushButton(QStringLiteral("mas datos..."), this);
    BtnMasDatos->setObjectName(QStringLiteral("BtnMasDatos"));
    BtnGuardar = new QPushButton(QStringLiteral("&Guardar [F2]"), this);
    BtnGuardar->setObjectName(QStringLiteral("BtnGuardar"));
    BtnSalir = new QPushButton(QStringLiteral("&Salir"), this);
    BtnSalir->setObjectName(QStringLiteral("BtnSalir"));
    abajo->addWidget(BtnMasDatos);
    abajo->addStretch(1);
    abajo->addWidget(BtnGuardar);
    abajo->addWidget(BtnSalir);
    raiz->addLayout(abajo);
    LblEstado = new QLabel(kEstadoInicial, this);
    LblEstado->setObjectName(QStringLiteral("LblEstado"));
    raiz->addWidget(LblEstado);
    // QDialog lets Enter press an auto-default button. With that off, Enter in the code edit is
    // left to Tecla and Enter in a data field does not set off a button by accident.
    for (QPushButton* b : findChildren<QPushButton*>())
        b->setAutoDefault(false);

    // Look-up lists.
    Llenar(CmbCategoria, ListaCategoriasEmpresa());
    Llenar(CmbCondIVA, ListaCondicionesIVA());
    Llenar(CmbTipoDoc, ListaTiposDocumento());
    Llenar(CmbTipoPrecio, ListaTiposPrecio());
    Llenar(CmbDivisa, ListaDivisas());
    for (const TRProvinciaLista& p : VTProvincias())
        CmbProvincia->addItem(p.Provincia, p.IdProvincia);
    // Adding the first item made it current. Without this reset the first province would look
    // chosen and the placeholder would not show.
    CmbProvincia->setCurrentIndex(-1);

    PnlAgip->setVisible(MuestraPanelPadron(TPadronIB::Agip));
    PnlArba->setVisible(MuestraPanelPadron(TPadronIB::Arba));
    // The data controls are still blank here. Keeping them disabled until AceptarCodigo has called
    // MostrarFila stops LeerFila from copying those blanks over the row the caller passed in.
    HabilitarDatos(false);
    BtnMasDatos->setVisible(false);

    connect(BtnSugerir, &QPushButton::clicked, this, [this] { Sugerir(); });
    connect(BtnPost, &QPushButton::clicked, this, [this] { AceptarCodigo(); });
    connect(BtnCodificacion, &QPushButton::clicked, this, [] { PrendeFrmCodificacionABM(); });
    connect(BtnGuardar, &QPushButton::clicked, this, [this] { Guardar(false); });
    connect(BtnMasDatos, &QPushButton::clicked, this, [this] { Guardar(true); });
    // Closes with 2, the same result as Escape and as a failed save.
    connect(BtnSalir, &QPushButton::clicked, this, [this] { done(2); });
    connect(BtnAFIP, &QPushButton::clicked, this, [this] { ObtenerDatosAFIP(); });
    connect(BtnActualizarAgip, &QPushButton::clicked, this, [this] { Actualizar(TPadronIB::Agip); });
    connect(BtnActualizarArba, &QPushButton::clicked, this, [this] { Actualizar(TPadronIB::Arba); });
    // The code is typed in capitals; typing it ends the suggestion.
    connect(EdtCodigo, &QLineEdit::textEdited, this, [this](const QString& t) {
        // setText moves the caret to the end, so its place is kept and restored. With x typed
        // between A and B the caret is at 2; without this it would jump to 3 and the next letter
        // would land after the B. setText does not emit textEdited, so the handler does not call
        // itself.
        const int pos = EdtCodigo->cursorPosition();
        m_modelo->SetCodigo(t);
        EdtCodigo->setText(m_modelo->Codigo());
        EdtCodigo->setCursorPosition(pos);
    });
    // Covers the edits inside PnlDatos, the e-mail included; EdtCodigo sits in another panel and
    // has its own handler. As textEdited comes from the user's typing alone, values that
    // MostrarFila puts in the edits keep their case.
    if (m_mayusculas)
        for (QLineEdit* e : PnlDatos->findChildren<QLineEdit*>())
            connect(e, &QLineEdit::textEdited, e, [e](const QString& t) {
                const int pos = e->cursorPosition();
                e->setText(t.toUpper());
                e->setCursorPosition(pos);
            });
    // Emitted on Enter or when the edit loses focus, which can also happen while the window is
    // closing or before the data step, hence the check. The row is read first so that
    // SalirDocumento works on the number just typed, and the CUIT is copied back because the model
    // may have rewritten it.
    connect(EdtCUIT, &QLineEdit::editingFinished, this, [this] {
        if (!m_modelo->CodigoAceptado())
            return;
        LeerFila();
        RunGuarded([&] { m_modelo->SalirDocumento(); });
        EdtCUIT->setText(m_modelo->Fila.CUIT);
    });
    // activated is emitted for a user's choice and not for setCurrentIndex, so MostrarFila can set
    // the combo without starting this handler again. LeerFila goes first; otherwise MostrarFila
    // would overwrite what was typed in the other fields with the row's older values.
    connect(CmbProvincia, &QComboBox::activated, this, [this](int i) {
        LeerFila();
        m_modelo->ElegirProvincia(quint16(CmbProvincia->itemData(i).toUInt()));
        MostrarFila();
        CmbLocalidad->setFocus();
    });
    // Name and postal code are taken from the same index, so two localities with equal names each
    // keep their own code.
    connect(CmbLocalidad, &QComboBox::activated, this, [this](int i) {
        LeerFila();
        m_modelo->ElegirLocalidad(CmbLocalidad->itemText(i), CmbLocalidad->itemData(i).toString());
        MostrarFila();
    });

    // Every control sends its keys here first.
    installEventFilter(this);
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
    resize(640, 560);
}

// PnlDatos doubles as the mark of the current step: Sugerir and Tecla test whether it is enabled.
// The AFIP, save and rate buttons lie outside that panel, so they have to be switched one by one.
void TFrmEmpresasAltaRapida::HabilitarDatos(bool on)
{
    PnlDatos->setEnabled(on);
    BtnAFIP->setEnabled(on);
    BtnGuardar->setEnabled(on);
    BtnActualizarAgip->setEnabled(on);
    BtnActualizarArba->setEnabled(on);
}

// Fills the list for the province code held in the row, with the postal code as item data. The
// list ends without a choice, so that its first locality does not look picked.
void TFrmEmpresasAltaRapida::CargarLocalidades()
{
    CmbLocalidad->clear();
    for (const TRLocalidadLista& l : LocalidadesDeProvincia(m_modelo->Fila.CodigoProvincia))
        CmbLocalidad->addItem(l.Localidad, l.CodPostal);
    CmbLocalidad->setCurrentIndex(-1);
}

// Copies the row to the controls, overwriting whatever they hold. Call LeerFila first if the user
// may have typed something since the last copy.
void TFrmEmpresasAltaRapida::MostrarFila()
{
    const TREmpresa& f = m_modelo->Fila;
    ChkCuentaCC->setChecked(f.CuentaCC);
    EdtNombre->setText(f.Nombre);
    Elegir(CmbCategoria, f.IdCategoria);
    Elegir(CmbCondIVA, f.CodCondIVA);
    Elegir(CmbTipoDoc, f.TipoDocumento);
    EdtCUIT->setText(f.CUIT);
    EdtDireccion->setText(f.Direccion);
    const int prov = CmbProvincia->currentIndex();
    if (prov < 0 || CmbProvincia->itemData(prov).toUInt() != f.CodigoProvincia) {
        CargarLocalidades();
        // The list shows the province picked; the row's code alone (the
        // default) leaves it unselected.
        if (!f.Provincia.isEmpty())
            Elegir(CmbProvincia, f.CodigoProvincia);
    }
    EdtProvincia->setText(f.Provincia);
    EdtLocalidad->setText(f.Localidad);
    EdtCodPostal->setText(f.CodPostal);
    EdtTelefono->setText(f.Telefono);
    EdtEMail->setText(f.EMail);
    Elegir(CmbTipoPrecio, f.TipoPrecio);
    // The row keeps the currency as one character, while the list's data is compared as text, so
    // it is turned into a one-letter string; LeerFila does the reverse.
    Elegir(CmbDivisa, QString(QChar(f.Divisa)));
}

// Copies the controls to the row. The province code is not read here: it reaches the model through
// the handler of CmbProvincia, and just the province's text comes from its edit. Must not run
// before MostrarFila has filled the controls.
void TFrmEmpresasAltaRapida::LeerFila()
{
    TREmpresa& f = m_modelo->Fila;
    // A list without a choice leaves the row's value as it is.
    const auto elegido = [](QComboBox* c, auto& campo) {
        // campo is a reference, so its reference is stripped to get a type the number can be
        // converted to; one lambda then serves fields of different integer types.
        if (c->currentIndex() >= 0)
            campo = std::remove_reference_t<decltype(campo)>(c->currentData().toLongLong());
    };
    f.CuentaCC = ChkCuentaCC->isChecked();
    f.Nombre = EdtNombre->text();
    elegido(CmbCategoria, f.IdCategoria);
    elegido(CmbCondIVA, f.CodCondIVA);
    elegido(CmbTipoDoc, f.TipoDocumento);
    f.CUIT = EdtCUIT->text();
    f.Direccion = EdtDireccion->text();
    f.Provincia = EdtProvincia->text();
    f.Localidad = EdtLocalidad->text();
    f.CodPostal = EdtCodPostal->text();
    f.Telefono = EdtTelefono->text();
    f.EMail = EdtEMail->text();
    elegido(CmbTipoPrecio, f.TipoPrecio);
    const QString divisa = CmbDivisa->currentData().toString();
    if (CmbDivisa->currentIndex() >= 0 && !divisa.isEmpty())
        f.Divisa = char(divisa.at(0).toLatin1());
}

// F10 arrives here from any control, so the check on PnlDatos refuses a suggestion once the data
// step is open, when the code has already been accepted.
void TFrmEmpresasAltaRapida::Sugerir()
{
    if (PnlDatos->isEnabled())
        return;
    RunGuarded([&] {
        if (m_modelo->Sugerir()) {
            EdtCodigo->setText(m_modelo->Codigo());
            if (EdtCodigo->isEnabled())
                EdtCodigo->setFocus();
        }
    });
}

// Moves the window from the code step to the data step. The data panel is enabled before EdtNombre
// gets the focus, because a disabled widget cannot take it.
void TFrmEmpresasAltaRapida::AceptarCodigo()
{
    // The edit's text as it stands, the suggestion kept when untouched.
    if (EdtCodigo->text() != m_modelo->Codigo())
        m_modelo->SetCodigo(EdtCodigo->text());
    // Stays false both when the model refuses the code and when the call fails, so either way the
    // user goes back to the code edit and the first step remains open.
    bool abierto = false;
    RunGuarded([&] { abierto = m_modelo->AceptarCodigo(); });
    if (!abierto) {
        EdtCodigo->setFocus();
        return;
    }
    m_appEnter = AppMovEnterActiva();
    // Until now Enter had to accept the code, so the mode was held off by the scope in
    // PrendeFrmEmpresasAltaRapida; that scope also undoes this change when the window closes.
    SetAppMoverseConEnter();
    HabilitarDatos(true);
    BtnMasDatos->setVisible(true);
    MostrarFila();
    BtnPost->setVisible(false);
    PnlCodigo->setEnabled(false);
    LblEstado->clear();
    EdtNombre->setFocus();
}

void TFrmEmpresasAltaRapida::Guardar(bool MasDatos)
{
    // F2 calls this directly, without passing through the button, so the button's state has to be
    // tested here as well.
    if (!BtnGuardar->isEnabled() || !m_modelo->CodigoAceptado())
        return;
    // The code panel is enabled at this point just when an earlier save found the code in use and
    // reopened it, so the corrected code is taken from the edit.
    if (PnlCodigo->isEnabled())
        m_modelo->SetCodigo(EdtCodigo->text());
    LeerFila();
    TGuardadoAltaRapida g = TGuardadoAltaRapida::Detenido;
    // When the call fails the window stays open with the typed data in place, and the user can try
    // again.
    if (!RunGuarded([&] { g = m_modelo->Guardar(MasDatos); }))
        return;
    switch (g) {
    case TGuardadoAltaRapida::Guardado: done(1); return;
    case TGuardadoAltaRapida::Fallido: done(2); return;
    // The save stopped without closing, and the focus goes to the field to correct: the code if it
    // is in use, else the name if it is empty, else the document number. With a free code and the
    // name "X", for example, the focus lands on EdtCUIT.
    case TGuardadoAltaRapida::Detenido:
        EdtCodigo->setText(m_modelo->Codigo());
        if (m_modelo->CodigoEnUso()) {
            PnlCodigo->setEnabled(true);
            BtnGuardar->setEnabled(true);
            EdtCodigo->setFocus();
        } else if (m_modelo->Fila.Nombre.isEmpty()) {
            EdtNombre->setFocus();
        } else {
            EdtCUIT->setFocus();
        }
        return;
    }
}

void TFrmEmpresasAltaRapida::ObtenerDatosAFIP()
{
    // The controls are read first so that the proposed number comes from what is on screen; nro is
    // both that proposal and the user's answer. Cancelling or entering 0 leaves the row as read,
    // and the controls are refreshed only when data was taken.
    LeerFila();
    qint64 nro = m_modelo->NroDocumentoPropuesto();
    if (PrendeFrmInt64Dlg(QStringLiteral("Indique Nro.Documento"), nro) != 1 || nro == 0)
        return;
    bool tomados = false;
    RunGuarded([&] { tomados = m_modelo->ObtenerDatosAFIP(nro); });
    if (tomados)
        MostrarFila();
}

// Asks the model for the rates of one register. That call can also end in a save, so its result
// may close the window just as in Guardar; with Detenido the window stays open showing the rates.
void TFrmEmpresasAltaRapida::Actualizar(TPadronIB Padron)
{
    if (PnlCodigo->isEnabled())
        m_modelo->SetCodigo(EdtCodigo->text());
    LeerFila();
    TREmpPercRet tasas;
    TGuardadoAltaRapida g = TGuardadoAltaRapida::Detenido;
    if (!RunGuarded([&] { g = m_modelo->ActualizarPadron(Padron, tasas); }))
        return;
    // tasas starts out fresh, and an IdEmpresa of 0 is taken to mean that no rates came back, so
    // the figures on screen stay. A rate of 2.5 is shown as "2.50".
    if (tasas.IdEmpresa != 0) {
        const bool agip = Padron == TPadronIB::Agip;
        (agip ? EdtPercAgip : EdtPercArba)->setText(QString::number(tasas.Percepcion, 'f', 2));
        (agip ? EdtRetAgip : EdtRetArba)->setText(QString::number(tasas.Retencion, 'f', 2));
        (agip ? EdtFValidezAgip : EdtFValidezArba)
            ->setText(ToQDate(tasas.FHasta).toString(QStringLiteral("dd-MM-yyyy")));
    }
    if (g == TGuardadoAltaRapida::Guardado)
        done(1);
    else if (g == TGuardadoAltaRapida::Fallido)
        done(2);
}

// Returns true when the key is used up. Escape is taken here so that the window ends with 2
// instead of QDialog's own 0.
bool TFrmEmpresasAltaRapida::Tecla(QObject* watched, int key)
{
    switch (key) {
    case Qt::Key_Escape: done(2); return true;
    case Qt::Key_F2: Guardar(false); return true;
    case Qt::Key_F10: Sugerir(); return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter accepts the code only from the code edit and only in the first step. Once PnlDatos
        // is enabled it passes through, even if Guardar has opened the code panel again.
        if (watched == EdtCodigo && PnlCodigo->isEnabled() && !PnlDatos->isEnabled()) {
            AceptarCodigo();
            return true;
        }
        return false;
    default: return false;
    }
}

bool TFrmEmpresasAltaRapida::eventFilter(QObject* watched, QEvent* event)
{
    // Returning true stops the key here, so the focused control and the dialog do not act on it a
    // second time.
    if (event->type() == QEvent::KeyPress && Tecla(watched, static_cast<QKeyEvent*>(event)->key()))
        return true;
    if (event->type() == QEvent::FocusOut && watched == EdtCodigo)
        LblEstado->clear();
    return QDialog::eventFilter(watched, event);
}

// Opens the window and returns 1 if the company was saved, 2 otherwise. E supplies the initial row
// and is overwritten only on 1, so after a cancel the caller still has its own values.
int PrendeFrmEmpresasAltaRapida(const QString& Titulo, char ClaseEmpresa, TREmpresa& E)
{
    // Enter does not move between controls while the code is typed; the
    // caller's mode comes back when the window closes.
    const EnterModeScope enter(false);
    // Starts as 2 so that a failure while the window is being built counts as not saved.
    int r = 2;
    RunGuarded([&] {
        TFrmEmpresasAltaRapida f(Titulo, ClaseEmpresa, E);
        // Closing the window from its title bar makes exec return 0, which becomes 2 here.
        r = f.exec() == 1 ? 1 : 2;
        if (r == 1)
            E = f.Modelo().Emp();
    });
    return r;
}

} // namespace trv
