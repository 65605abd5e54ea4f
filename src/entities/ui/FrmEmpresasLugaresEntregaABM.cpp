/*
 * Keeps the delivery places of one company: a grid lists them and a panel below edits the current
 * one. m_lugares holds the rows in grid order and m_actual is a working copy of one of them;
 * typing and combo choices change that copy, and GuardarCambios stores it and reads the list
 * again. m_editando tells whether an edit is open, m_modificado whether there is something to
 * save, and m_mostrando silences the slots while code fills the controls. The window closes with a
 * place from the list, with the branch itself (result 6), or cancelled.
 */
#include "entities/ui/FrmEmpresasLugaresEntregaABM.h"

#include "core/messages/AppMessage.h"
#include "core/messages/Disponibilidad.h"
#include "core/messages/Mensajes.h"
#include "core/seam/ErrorAlUsuario.h"
#include "core/seam/Seam.h"
#include "core/ui/PrendeModal.h"
#include "entities/Empresas.h"
#include "entities/EmpresasABM.h"
#include "entities/LugaresEntrega.h"
#include "entities/MarcasMapa.h"
#include "entities/ProvinciasLocalidades.h"
#include "entities/Proveedores.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace trv {

namespace {

// The slots run their work through RunGuarded because methods such as GuardarCambios report a
// missing value by throwing ErrorAlUsuario.
void G(const std::function<void()>& f) { RunGuarded(f); }

// Turns a pointer to a text member into a reading function. N is deduced from the member, so texts
// of different capacity end up with the same std::function type and fit in one list, m_campos.
template <int N>
std::function<QString(const TRLugarEntrega&)> LeerCampo(FixedText<N> TRLugarEntrega::*m)
{
    return [m](const TRLugarEntrega& l) { return (l.*m).str(); };
}

// The counterpart of LeerCampo: it assigns the edit's text to the same member of whichever record
// it is given.
template <int N>
std::function<void(TRLugarEntrega&, const QString&)> EscribirCampo(FixedText<N> TRLugarEntrega::*m)
{
    return [m](TRLugarEntrega& l, const QString& s) { l.*m = s; };
}

} // namespace

TFrmEmpresasLugaresEntregaABM::TFrmEmpresasLugaresEntregaABM(bool MuestraBtnLocal, const TREmpresa& E,
                                                             qint32 IdLugarInicial, QWidget* parent)
    : TFrmDlgBase(parent), m_emp(E)
{
    // The Enter mode belongs to the whole application, so its previous state is remembered; the
    // destructor turns it off only if it was off before.
    m_enterPrevio = AppMovEnterActiva();
    SetAppMoverseConEnter();
    Construir(MuestraBtnLocal);
    setWindowTitle(TituloLugaresEntrega());
    m_mostrando = true;
    // The blank entry at index 0 means no transport. Mostrar selects it for Id_Transporte 0, and
    // ElegirTransporte reads its invalid data back as 0. Entries with a null key are skipped below
    // because this one already stands for them.
    CmbTransporte->addItem(QString(), QVariant());
    for (const TOpcionLista& o : ListaTransportesLugar())
        if (!o.Clave.isNull())
            CmbTransporte->addItem(o.Texto, o.Clave.toString());
    // Keys are stored as strings, so Mostrar must search with QString::number; the same holds for
    // the transports.
    for (const TOpcionLista& o : ListaPaisesEmpresa())
        CmbPais->addItem(o.Texto, o.Clave.toString());
    m_mostrando = false;
    // The rows must be loaded before Leer, which fills the grid from m_lugares and does not query
    // anything itself.
    m_lugares = LugaresEntregaConDefecto(m_emp.IdEmpresa);
    Leer(IdLugarInicial);
    Bloquear(true);
}

TFrmEmpresasLugaresEntregaABM::~TFrmEmpresasLugaresEntregaABM()
{
    if (!m_enterPrevio)
        UnSetAppMoverseConEnter();
}

void TFrmEmpresasLugaresEntregaABM::Construir(bool MuestraBtnLocal)
{
    Grilla = new QTableWidget(0, 5, this);
    Grilla->setHorizontalHeaderLabels({QStringLiteral("Codigo"), QStringLiteral("Lugar de entrega"),
                                       QStringLiteral("Dirección de Entrega"), QStringLiteral("Localidad"),
                                       QStringLiteral("Provincia")});
    Grilla->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grilla->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grilla->setSelectionMode(QAbstractItemView::SingleSelection);
    Grilla->horizontalHeader()->setStretchLastSection(true);
    Grilla->setToolTip(QStringLiteral("Haga click aquí para determinar filtro"));
    cuerpo()->addWidget(Grilla);

    PnlEdicion = new QWidget(this);
    cuerpo()->addWidget(PnlEdicion);
    auto* g = new QGridLayout(PnlEdicion);
    auto linea = [&](int largo) {
        auto* e = new QLineEdit(PnlEdicion);
        e->setMaxLength(largo);
        return e;
    };
    EdtCodigo = linea(10);
    EdtDescripcion = linea(60);
    EdtDireccion = linea(60);
    EdtCodPostal = linea(10);
    CmbPais = new QComboBox(PnlEdicion);
    CmbProvincia = new QComboBox(PnlEdicion);
    for (const TRProvinciaLista& p : VTProvincias())
        CmbProvincia->addItem(p.Provincia, p.IdProvincia);
    EdtProvincia = linea(20);
    CmbLocalidad = new QComboBox(PnlEdicion);
    EdtLocalidad = linea(60);
    CmbTransporte = new QComboBox(PnlEdicion);
    EdtExpreso = linea(80);
    EdtTelefonos = linea(20);
    EdtHorario = linea(30);
    EdtContacto = linea(40);
    EdtCalleEntre1 = linea(60);
    EdtCalleEntre2 = linea(60);
    EdtBarrio = linea(60);
    EdtManzana = linea(60);
    EdtTorre = linea(60);
    EdtPiso = linea(20);
    EdtUF = linea(60);
    EdtObservaciones = linea(200);
    int fila = 0;
    // Adds one labelled line to the panel. A single control spans both columns; with a second one
    // each takes a column.
    auto par = [&](const QString& titulo, QWidget* a, QWidget* b = nullptr) {
        g->addWidget(new QLabel(titulo, PnlEdicion), fila, 0);
        g->addWidget(a, fila, 1, 1, b ? 1 : 2);
        if (b)
            g->addWidget(b, fila, 2);
        ++fila;
    };
    par(QStringLiteral("Código - Descripción"), EdtCodigo, EdtDescripcion);
    par(QStringLiteral("Dirección"), EdtDireccion);
    par(QStringLiteral("CP.:"), EdtCodPostal);
    par(QStringLiteral("País"), CmbPais);
    par(QStringLiteral("Provincia"), CmbProvincia, EdtProvincia);
    par(QStringLiteral("Localidad"), CmbLocalidad, EdtLocalidad);
    par(QStringLiteral("Transporte"), CmbTransporte);
    par(QStringLiteral("Expreso"), EdtExpreso);
    par(QStringLiteral("Tel./Fax"), EdtTelefonos);
    par(QStringLiteral("Horario"), EdtHorario);
    par(QStringLiteral("Contacto"), EdtContacto);
    par(QStringLiteral("Entre calles"), EdtCalleEntre1, EdtCalleEntre2);
    par(QStringLiteral("Barrio"), EdtBarrio);
    par(QStringLiteral("Manzana"), EdtManzana);
    par(QStringLiteral("Torre"), EdtTorre);
    par(QStringLiteral("Piso"), EdtPiso);
    par(QStringLiteral("UF"), EdtUF);
    par(QStringLiteral("Observación"), EdtObservaciones);

    using L = TRLugarEntrega;
    // Registers an edit with its member, so Mostrar, Bloquear and the typing slots treat the
    // fields alike. A new text field needs an entry here, otherwise it is neither shown nor
    // written to m_actual. The flag asks for PrimeraMayusculaLugar when the user leaves the edit.
    auto campo = [&](QLineEdit* e, auto m, bool mayuscula) {
        m_campos.append({e, LeerCampo(m), EscribirCampo(m), mayuscula});
    };
    campo(EdtCodigo, &L::Codigo, true);
    campo(EdtDescripcion, &L::Descripcion, true);
    campo(EdtDireccion, &L::Direccion, true);
    campo(EdtCodPostal, &L::CodPostal, false);
    campo(EdtProvincia, &L::Provincia, true);
    campo(EdtLocalidad, &L::Localidad, true);
    campo(EdtExpreso, &L::Expreso, true);
    campo(EdtTelefonos, &L::Telefonos, false);
    campo(EdtHorario, &L::Horario, false);
    campo(EdtContacto, &L::Contacto, false);
    campo(EdtCalleEntre1, &L::CalleEntre1, true);
    campo(EdtCalleEntre2, &L::CalleEntre2, true);
    campo(EdtBarrio, &L::Barrio, false);
    campo(EdtManzana, &L::Manzana, false);
    campo(EdtTorre, &L::Torre, false);
    campo(EdtPiso, &L::Piso, false);
    campo(EdtUF, &L::UF, false);
    campo(EdtObservaciones, &L::Observaciones, false);
    for (const Campo& c : m_campos) {
        QLineEdit* e = c.edit;
        // The slots capture copies of the edit pointer and the writer, so they do not depend on
        // the loop's reference.
        auto escribir = c.escribir;
        connect(e, &QLineEdit::textEdited, this, [this, escribir](const QString& s) {
            if (m_mostrando || !m_editando)
                return;
            escribir(m_actual, s);
            m_modificado = true;
        });
        if (c.primeraMayuscula)
            connect(e, &QLineEdit::editingFinished, this, [this, e, escribir] {
                if (!m_editando || e->text().isEmpty())
                    return;
                // The correction waits until the edit is left, so it does not disturb typing.
                // setText does not emit textEdited, so the corrected text has to be written to
                // m_actual here too.
                const QString t = PrimeraMayusculaLugar(e->text());
                if (t != e->text()) {
                    e->setText(t);
                    escribir(m_actual, t);
                    m_modificado = true;
                }
            });
    }

    auto* barra = new QHBoxLayout;
    cuerpo()->addLayout(barra);
    auto boton = [&](const QString& t) {
        auto* b = new QPushButton(t, this);
        // Buttons in a dialog are auto-default unless told otherwise, and Enter in an edit could
        // then press one of them.
        b->setAutoDefault(false);
        barra->addWidget(b);
        return b;
    };
    BtnNuevo = boton(QStringLiteral("&Nuevo"));
    BtnEdita = boton(QStringLiteral("&Edita"));
    BtnGrabar = boton(QStringLiteral("&Grabar"));
    BtnElimina = boton(QStringLiteral("&Elimina"));
    BtnMapa = boton(QStringLiteral("&Ver en G&oogleMap"));
    BtnLocal = new QPushButton(QStringLiteral("Retira / Brinda en Sucursal [F4]"), this);
    BtnLocal->setAutoDefault(false);
    botones()->insertWidget(0, BtnLocal);
    BtnLocal->setVisible(MuestraBtnLocal);

    connect(BtnNuevo, &QPushButton::clicked, this, [this] { G([this] { Nuevo(); }); });
    connect(BtnEdita, &QPushButton::clicked, this, [this] { G([this] { Editar(); }); });
    connect(BtnGrabar, &QPushButton::clicked, this, [this] { G([this] { Grabar(); }); });
    connect(BtnElimina, &QPushButton::clicked, this, [this] { G([this] { Eliminar(); }); });
    connect(BtnMapa, &QPushButton::clicked, this, [this] { G([this] { Mapa(); }); });
    connect(BtnLocal, &QPushButton::clicked, this, [this] { G([this] { Local(); }); });
    // Leer changes rows and the current cell while filling the grid; those signals are ignored and
    // Leer calls Mover once at the end.
    connect(Grilla, &QTableWidget::currentCellChanged, this, [this](int r) {
        if (!m_mostrando)
            G([this, r] { Mover(r); });
    });
    // activated is emitted for choices by the user, not for setCurrentIndex, so loading a place
    // does not pass through these slots.
    connect(CmbProvincia, &QComboBox::activated, this, [this](int i) { G([this, i] { ElegirProvincia(i); }); });
    connect(CmbLocalidad, &QComboBox::activated, this, [this](int i) { G([this, i] { ElegirLocalidad(i); }); });
    connect(CmbPais, &QComboBox::activated, this, [this](int i) { G([this, i] { ElegirPais(i); }); });
    connect(CmbTransporte, &QComboBox::activated, this, [this](int i) { G([this, i] { ElegirTransporte(i); }); });
}

// Grid rows and m_lugares share their index, so the grid must not be sorted or filtered
// separately. The result is 0 when no row is current.
qint32 TFrmEmpresasLugaresEntregaABM::IdActual() const
{
    const int r = Grilla->currentRow();
    return r >= 0 && r < m_lugares.size() ? m_lugares.at(r).IdEmpLugEntrega : 0;
}

void TFrmEmpresasLugaresEntregaABM::Leer(qint32 IdPosicion)
{
    m_mostrando = true;
    // Going through zero rows drops the old cells and the old current cell before the new ones are
    // put in.
    Grilla->setRowCount(0);
    Grilla->setRowCount(int(m_lugares.size()));
    // The first row is the fallback. With ids 4, 7 and 9, position 7 selects row 1, while 8 or 0
    // selects row 0; an empty list gives -1.
    int elegida = m_lugares.isEmpty() ? -1 : 0;
    for (int r = 0; r < m_lugares.size(); ++r) {
        const TRLugarEntrega& l = m_lugares.at(r);
        const QStringList celdas{l.Codigo.str(), l.Descripcion.str(), l.Direccion.str(), l.Localidad.str(),
                                 l.Provincia.str()};
        for (int c = 0; c < celdas.size(); ++c)
            Grilla->setItem(r, c, new QTableWidgetItem(celdas.at(c)));
        if (IdPosicion != 0 && l.IdEmpLugEntrega == IdPosicion)
            elegida = r;
    }
    if (elegida >= 0)
        Grilla->setCurrentCell(elegida, 0);
    // The flag is released before Mover, because Mostrar sets and clears it on its own.
    m_mostrando = false;
    Mover(elegida);
}

// Makes a row the working record. An open edit is dropped without saving, and a row outside the
// list gives a blank record, so the panel is emptied when no places are left.
void TFrmEmpresasLugaresEntregaABM::Mover(int fila)
{
    if (m_editando)
        CancelarEdicion();
    m_actual = fila >= 0 && fila < m_lugares.size() ? m_lugares.at(fila) : TRLugarEntrega{};
    Mostrar();
    Habilitar();
}

void TFrmEmpresasLugaresEntregaABM::Mostrar()
{
    // The flag is a plain bool, not a counter: Mostrar leaves it false, so calling it from a
    // stretch that still needs the flag would end that protection early.
    m_mostrando = true;
    for (const Campo& c : m_campos)
        c.edit->setText(c.leer(m_actual));
    CmbPais->setCurrentIndex(CmbPais->findData(QString::number(m_actual.IdPais)));
    CmbProvincia->setCurrentIndex(CmbProvincia->findData(int(m_actual.CodigoProvincia)));
    // The list must be loaded for the province before the locality is looked up in it. A locality
    // that is not listed gives -1 and stays visible in EdtLocalidad.
    CargarLocalidades(m_actual.CodigoProvincia);
    CmbLocalidad->setCurrentIndex(CmbLocalidad->findText(m_actual.Localidad.str()));
    CmbTransporte->setCurrentIndex(
        m_actual.Id_Transporte ? CmbTransporte->findData(QString::number(m_actual.Id_Transporte)) : 0);
    m_mostrando = false;
}

void TFrmEmpresasLugaresEntregaABM::Habilitar()
{
    const bool hay = !m_lugares.isEmpty();
    BtnEdita->setEnabled(hay);
    BtnGrabar->setEnabled(hay && m_editando);
    BtnElimina->setEnabled(hay);
    // Province 1 works without localities, so both locality controls are off for it;
    // ElegirProvincia makes the same test before moving the focus.
    const bool conLocalidades = m_actual.CodigoProvincia != 1;
    CmbLocalidad->setEnabled(conLocalidades);
    EdtLocalidad->setEnabled(conLocalidades);
}

// Switches between browsing and editing. Panel and grid are enabled in opposition, so the user
// cannot move to another row while an edit is open.
void TFrmEmpresasLugaresEntregaABM::Bloquear(bool bloqueado)
{
    for (const Campo& c : m_campos)
        c.edit->setReadOnly(bloqueado);
    for (QComboBox* c : {CmbPais, CmbProvincia, CmbLocalidad, CmbTransporte})
        c->setProperty("soloLectura", bloqueado);
    PnlEdicion->setEnabled(!bloqueado);
    Grilla->setEnabled(bloqueado);
}

void TFrmEmpresasLugaresEntregaABM::CargarLocalidades(quint16 IdProvincia)
{
    CmbLocalidad->clear();
    // The postal code goes along as item data, which is where ElegirLocalidad takes it from.
    for (const TRLocalidadLista& l : LocalidadesDeProvincia(IdProvincia))
        CmbLocalidad->addItem(l.Localidad, l.CodPostal);
}

void TFrmEmpresasLugaresEntregaABM::Nuevo()
{
    if (m_editando)
        CancelarEdicion();
    // The new record replaces m_actual before Mostrar, so the panel shows its starting values and
    // not those of the grid row.
    m_actual = LugarEntregaNuevo(m_emp.IdEmpresa);
    m_editando = true;
    // A new place counts as modified from the start, so Grabar tries to store it even if nothing
    // was typed.
    m_modificado = true;
    Bloquear(false);
    Mostrar();
    Habilitar();
    // Habilitar turns this button off while m_lugares is empty, so it is enabled afterwards for
    // the first place.
    BtnGrabar->setEnabled(true);
    EdtDescripcion->setFocus();
}

void TFrmEmpresasLugaresEntregaABM::Editar()
{
    if (m_lugares.isEmpty())
        return;
    m_editando = true;
    // Starting as unmodified lets Grabar and Aceptable close an edit without touching the database
    // when nothing changed.
    m_modificado = false;
    Bloquear(false);
    Habilitar();
    BtnGrabar->setEnabled(true);
    EdtDescripcion->setFocus();
}

// Ends the edit but leaves m_actual and the controls as they are; a caller that must discard typed
// values has to reload them, as Mover does.
void TFrmEmpresasLugaresEntregaABM::CancelarEdicion()
{
    m_editando = false;
    m_modificado = false;
    Bloquear(true);
    BtnGrabar->setEnabled(false);
}

// Stores the working record and returns to browsing. SinDireccion is the message for a missing
// address, which differs between saving and accepting. If anything throws before the flags are
// cleared, the edit stays open with the user's values.
void TFrmEmpresasLugaresEntregaABM::GuardarCambios(const QString& SinDireccion)
{
    // Spaces alone count as no address. The focus moves first, because the throw leaves the
    // method.
    if (m_actual.Direccion.str().trimmed().isEmpty()) {
        EdtDireccion->setFocus();
        throw ErrorAlUsuario(SinDireccion);
    }
    GrabarLugarEntrega(m_actual, SinDireccion);
    const qint32 id = m_actual.IdEmpLugEntrega;
    m_editando = false;
    m_modificado = false;
    Bloquear(true);
    // The list is read again so the grid shows what was stored; Leer then looks for the saved id
    // and falls back to the first row if it is not listed.
    m_lugares = LugaresEntregaEmpresa(m_emp.IdEmpresa);
    Leer(id);
}

void TFrmEmpresasLugaresEntregaABM::Grabar()
{
    if (!m_editando)
        return;
    if (!m_modificado) {
        CancelarEdicion();
        Habilitar();
        return;
    }
    GuardarCambios(kLugarSinDireccionGrabar);
}

void TFrmEmpresasLugaresEntregaABM::Eliminar()
{
    if (m_lugares.isEmpty() || IdActual() == 0)
        return;
    if (!MsgConfirma(TextoPreguntaEliminarLugar(m_actual.Descripcion.str())))
        return;
    if (m_editando)
        CancelarEdicion();
    EliminarLugarEntrega(IdActual());
    m_lugares = LugaresEntregaEmpresa(m_emp.IdEmpresa);
    // Position 0 matches no id, so the list stands on its first row, or on none when it is empty.
    Leer(0);
}

bool TFrmEmpresasLugaresEntregaABM::Aceptable()
{
    if (!cxBtnAceptar->isEnabled())
        return false;
    // Accepting with pending changes saves them first. grabado becomes true only when
    // GuardarCambios runs to its end, so a missing address makes the answer false. After a save
    // Leer has moved the grid, and IdActual refers to the row it chose.
    if (m_editando && m_modificado) {
        bool grabado = false;
        RunGuarded([&] {
            GuardarCambios(kLugarSinDireccionAceptar);
            grabado = true;
        });
        return grabado;
    }
    if (m_editando)
        CancelarEdicion();
    return true;
}

void TFrmEmpresasLugaresEntregaABM::Local()
{
    // m_local is set before closing, because PrendeFrmEmpresasLugaresEntregaABM reads it when the
    // result is 6.
    m_local = LugarEntregaSucursal();
    done(6);
}

bool TFrmEmpresasLugaresEntregaABM::TeclaDialogo(QKeyEvent* key)
{
    // F4 counts only without modifiers, apart from the keypad one, so Alt+F4 is not taken for it.
    // The visibility test keeps the key from working when the caller asked for no branch button.
    if (key->key() == Qt::Key_F4 && !(key->modifiers() & ~Qt::KeypadModifier) && BtnLocal->isVisibleTo(this)) {
        G([this] { Local(); });
        return true;
    }
    return false;
}

void TFrmEmpresasLugaresEntregaABM::Mapa()
{
    SiDisponible(BtnMapa->text(), [&] {
        // The start marker carries the company logo; its pictures go with the map.
        TRGoogleMapsMark inicio = MarcaMapaSucursal();
        const std::unique_ptr<TCarpetaMarcasMapa> carpeta = CarpetaMarcasConLogo(LogoEmpresaActiva(), inicio);
        // The place sent is m_actual, so the map shows the address as it stands in the panel,
        // including values not saved yet.
        ProveedorImagenes().PrendeGoogleMaps(m_actual.Direccion.str(), inicio, {MarcaMapaLugar(m_emp, m_actual)});
    });
}

void TFrmEmpresasLugaresEntregaABM::ElegirProvincia(int indice)
{
    if (!m_editando || indice < 0)
        return;
    const quint16 id = quint16(CmbProvincia->itemData(indice).toInt());
    m_actual.CodigoProvincia = quint8(id);
    // The name is stored beside the province code, and the edit next to the combo shows that copy.
    m_actual.Provincia = ProvinciaLista(id).Provincia;
    m_modificado = true;
    m_mostrando = true;
    EdtProvincia->setText(m_actual.Provincia.str());
    CargarLocalidades(id);
    m_mostrando = false;
    Habilitar();
    if (id != 1)
        CmbLocalidad->setFocus();
}

void TFrmEmpresasLugaresEntregaABM::ElegirLocalidad(int indice)
{
    if (!m_editando || indice < 0)
        return;
    // One choice fills both the locality and its postal code. The edits are updated by setText,
    // which emits no textEdited, so the record is written here directly.
    m_actual.Localidad = CmbLocalidad->itemText(indice);
    m_actual.CodPostal = CmbLocalidad->itemData(indice).toString();
    m_modificado = true;
    m_mostrando = true;
    EdtLocalidad->setText(m_actual.Localidad.str());
    EdtCodPostal->setText(m_actual.CodPostal.str());
    m_mostrando = false;
}

void TFrmEmpresasLugaresEntregaABM::ElegirPais(int indice)
{
    if (!m_editando || indice < 0)
        return;
    m_actual.IdPais = quint16(CmbPais->itemData(indice).toInt());
    // The country name is stored along with its id, so both must change together.
    m_actual.Pais = CmbPais->itemText(indice);
    m_modificado = true;
}

void TFrmEmpresasLugaresEntregaABM::ElegirTransporte(int indice)
{
    if (!m_editando || indice < 0)
        return;
    const QVariant id = CmbTransporte->itemData(indice);
    m_actual.Id_Transporte = id.isValid() ? id.toString().toInt() : 0;
    // The company code is looked up for a real transport; choosing the blank entry clears both id
    // and code.
    m_actual.Cod_Transporte = m_actual.Id_Transporte ? GetCodigoEmpresa(m_actual.Id_Transporte) : QString();
    m_modificado = true;
}

int PrendeFrmEmpresasLugaresEntregaABM(bool MuestraBtnLocal, const TREmpresa& E, TRLugarEntrega& Lug)
{
    // Without a company there are no places to choose from, so the window is not opened and the
    // result is the same as for the branch button.
    if (E.IdEmpresa == 0) {
        Lug = LugarEntregaSucursal();
        return 6;
    }
    // The id in Lug at the call is the starting position in the list.
    return PrendeModal<TFrmEmpresasLugaresEntregaABM>(
        nullptr, SinPreparar,
        [&](TFrmEmpresasLugaresEntregaABM& f, int modal) {
            if (modal == mrOk) {
                // The place is read again by its id instead of being taken from the window; if
                // that fails the caller gets a blank record, not the old value of Lug.
                if (!GetRLugarEntrega(f.IdActual(), Lug))
                    Lug = TRLugarEntrega{};
            } else if (modal == 6) {
                Lug = f.LugarLocal();
            } else {
                // Any other way of closing is reported as cancelled, and Lug keeps the caller's
                // value.
                modal = mrCancel;
            }
            return modal;
        },
        MuestraBtnLocal, E, Lug.IdEmpLugEntrega);
}

} // namespace trv
