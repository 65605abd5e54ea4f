#include "core/ui/FrmConexion.h"

#include "core/data/DataModule.h"
#include "core/data/Usuarios.h"
#include "core/messages/Mensajes.h"
#include "core/seam/AppError.h"
#include "core/settings/IdentidadProducto.h"
#include "core/settings/RegistroUsuario.h"
#include "core/settings/Sistemas.h"
#include "core/data/StartArgument.h"
#include "core/ui/FiltroTeclas.h"
#include "core/ui/FrmConexionesABM.h"
#include "core/ui/FrmServerPort.h"
#include "core/ui/GradientPanel.h"
#include "core/ui/PrendeModal.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace trv {

namespace {

// Overwrites the text a line edit holds, then empties it.
void BorrarClave(QLineEdit* e)
{
    if (!e)
        return;
    e->setText(QString(e->text().size(), QLatin1Char(' ')));
    e->clear();
}

void BorrarTexto(QString& s)
{
    s.fill(QLatin1Char(' '));
    s.clear();
}

} // namespace

TFrmConexion::TFrmConexion(QWidget* parent) : TFrmDlgBase(parent)
{
    setWindowTitle(QStringLiteral("Conexión"));
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    auto* titulo = new TGradientPanel(this);
    auto* lt = new QVBoxLayout(titulo);
    JvlblNomSistema = new QLabel(titulo);
    JvLblVersion = new QLabel(titulo);
    lt->addWidget(JvlblNomSistema);
    lt->addWidget(JvLblVersion);
    cuerpo()->addWidget(titulo);

    auto* form = new QFormLayout();
    cxCboBxCnx = new QComboBox(this);
    BtnCnxABM = new QPushButton(QStringLiteral("..."), this);
    auto* filaCnx = new QHBoxLayout();
    filaCnx->addWidget(cxCboBxCnx, 1);
    filaCnx->addWidget(BtnCnxABM);
    LblCnx = new QLabel(QStringLiteral("Conexión"), this);
    form->addRow(LblCnx, filaCnx);
    cxEditDB = new QLineEdit(this);
    LblDB = new QLabel(QStringLiteral("Base de Datos"), this);
    form->addRow(LblDB, cxEditDB);
    cxCboBxUsers = new QComboBox(this);
    cxCboBxUsers->setEditable(true);
    JvXPBtnClear = new QPushButton(QStringLiteral("X"), this);
    auto* filaUsr = new QHBoxLayout();
    filaUsr->addWidget(cxCboBxUsers, 1);
    filaUsr->addWidget(JvXPBtnClear);
    form->addRow(QStringLiteral("Usuario"), filaUsr);
    txtClave = new QLineEdit(this);
    txtClave->setEchoMode(QLineEdit::Password);
    txtClave->setMaxLength(60);
    form->addRow(QStringLiteral("Contraseña"), txtClave);
    ChkBoxGuardaUsrPsw = new QCheckBox(QStringLiteral("&Guardar Usuario"), this);
    form->addRow(QString(), ChkBoxGuardaUsrPsw);
    cuerpo()->addLayout(form);

    JvXPBtnServer = new QPushButton(QStringLiteral("Default Ser&ver"), PnlBotones);
    JvXPBtnServer->setAutoDefault(false);
    JvXPBtnServer->hide();
    botones()->insertWidget(0, JvXPBtnServer);
    cxBtnAceptar->setText(QStringLiteral("&Conectar"));
    cxBtnCancelar->setText(QStringLiteral("&Salir"));

    // Only letters without accents, digits and "@" are typed as a password.
    new FiltroTeclas(txtClave, [](QChar c) { return EsLetraSinAcento(c) || EsDigito(c) || c == QLatin1Char('@'); });

    TimerFront = new QTimer(this);
    TimerFront->setInterval(4000);
    TmNoConection = new QTimer(this);
    TmNoConection->setInterval(60000);
    TmNoConection->setSingleShot(true);
    connect(TimerFront, &QTimer::timeout, this, [this] {
        raise();
        activateWindow();
    });
    connect(TmNoConection, &QTimer::timeout, this, &TFrmConexion::reject);

    connect(cxCboBxCnx, &QComboBox::activated, this, &TFrmConexion::ElegirConexion);
    connect(JvXPBtnClear, &QPushButton::clicked, this, &TFrmConexion::BorrarUsuario);
    connect(JvXPBtnServer, &QPushButton::clicked, this, [] { PrendeFrmDefServerPort(false); });
    connect(BtnCnxABM, &QPushButton::clicked, this, [this] {
        int id = 0;
        PrendeFrmConexionesABM(id);
    });
    connect(txtClave, &QLineEdit::returnPressed, this, &TFrmConexion::IntentaAceptar);
}

TFrmConexion::~TFrmConexion()
{
    BorrarClave(txtClave);
    BorrarTexto(UsuarioInterface.PassW);
}

void TFrmConexion::Preparar()
{
    JvlblNomSistema->setText(GetNombreSistema() + QStringLiteral(" ** Debug Mode **"));
    JvLblVersion->setText(QStringLiteral("v") + GetVersionSistema());
    setWindowTitle(QStringLiteral("Confirmar usuario"));
    for (QWidget* w : {static_cast<QWidget*>(LblCnx), static_cast<QWidget*>(cxCboBxCnx),
                       static_cast<QWidget*>(BtnCnxABM), static_cast<QWidget*>(LblDB), static_cast<QWidget*>(cxEditDB)})
        w->setEnabled(false);
    cxCboBxUsers->setEnabled(true);
    cxCboBxUsers->clear();
    txtClave->setEnabled(true);
    BorrarClave(txtClave);

    AbrirConexiones();

    // The saved connection of the database in use: its name without the
    // product prefix, its server and port compared scrambled.
    TRMySQLConnection enUso;
    if (!ParametrosUltimaConexion(enUso))
        enUso = RMySQLConnection;
    BorrarTexto(enUso.Psw);
    QString db = enUso.DB;
    const QString prefijo = VXSecurity ? VXSecurity->ArmaPrefijoDB() : QString();
    if (!prefijo.isEmpty() && db.startsWith(prefijo, Qt::CaseInsensitive))
        db = db.mid(prefijo.size());
    if (m_archivo && m_archivo->abierto()) {
        const qint64 id = m_archivo->Buscar(db, enUso.Host, QString::number(enUso.Port));
        for (int i = 0; i < m_conexiones.size(); ++i)
            if (id != 0 && m_conexiones[i].IdConexion == id) {
                cxCboBxCnx->setCurrentIndex(i);
                ElegirConexion(i);
            }
    }
    // Without a saved connection the database in use is the one confirmed.
    if (cxEditDB->text().isEmpty())
        cxEditDB->setText(db);

    if (VXWinReg) {
        const QString ultimo = VXWinReg->WRegGetLstUsuario();
        if (!ultimo.isEmpty())
            cxCboBxUsers->setCurrentText(ultimo);
    }
    ChkBoxGuardaUsrPsw->setChecked(true);
}

void TFrmConexion::AbrirConexiones()
{
    m_conexiones.clear();
    cxCboBxCnx->clear();
    for (;;) {
        m_archivo = std::make_unique<ArchivoConexiones>();
        if (!m_archivo->abrir()) {
            // The form goes on without lists; the user is told where and why.
            m_falla = m_archivo->razon();
            MsjError(m_falla);
            return;
        }
        try {
            m_conexiones = m_archivo->Conexiones();
        } catch (const AppError& e) {
            // A file of other tables: told, and the form goes on without lists.
            m_falla = e.text();
            m_archivo.reset();
            MsjError(m_falla);
            return;
        }
        if (!m_conexiones.isEmpty())
            break;
        m_archivo.reset();
        int id = 0;
        if (PrendeFrmConexionesABM(id) != mrOk)
            break;
    }
    for (const TRConexionLocal& c : m_conexiones)
        cxCboBxCnx->addItem(c.Conexion);
    if (!m_conexiones.isEmpty()) {
        cxCboBxCnx->setCurrentIndex(0);
        ElegirConexion(0);
    }
}

qint64 TFrmConexion::IdConexionActual() const
{
    const int i = cxCboBxCnx->currentIndex();
    return i >= 0 && i < m_conexiones.size() ? m_conexiones[i].IdConexion : 0;
}

void TFrmConexion::ElegirConexion(int indice)
{
    if (indice < 0 || indice >= m_conexiones.size())
        return;
    const TRConexionLocal& c = m_conexiones[indice];
    cxCboBxCnx->setToolTip(c.DB + QStringLiteral(" en ") + c.Server + QLatin1Char(':') + c.Port);
    cxEditDB->setText(c.DB);
    CargarUsuarios();
}

void TFrmConexion::CargarUsuarios()
{
    const QSignalBlocker bloqueo(cxCboBxUsers);
    cxCboBxUsers->clear();
    if (m_archivo && m_archivo->abierto())
        cxCboBxUsers->addItems(m_archivo->Usuarios(IdConexionActual()));
    if (cxCboBxUsers->count() > 0)
        cxCboBxUsers->setCurrentIndex(0);
}

void TFrmConexion::BorrarUsuario()
{
    const int i = cxCboBxUsers->currentIndex();
    if (i < 0 || !m_archivo || !m_archivo->abierto())
        return;
    m_archivo->EliminarUsuario(IdConexionActual(), cxCboBxUsers->itemText(i));
    CargarUsuarios();
}

bool TFrmConexion::Aceptable()
{
    if (cxEditDB->text().trimmed().isEmpty()) {
        MsjError(QStringLiteral("Debe asignar una Base de Datos."));
        return false;
    }
    if (cxCboBxUsers->currentText().trimmed().isEmpty()) {
        MsjError(QStringLiteral("Debe asignar un Usuario."));
        cxCboBxUsers->setFocus();
        return false;
    }
    VaciarRUsuarios(UsuarioInterface);
    UsuarioInterface.Usuario = cxCboBxUsers->currentText().trimmed().toLower().left(60);
    UsuarioInterface.PassW = txtClave->text().left(60);
    BorrarClave(txtClave);
    return true;
}

bool TFrmConexion::TeclaDialogo(QKeyEvent* key)
{
    if (key->key() == Qt::Key_F7) {
        JvXPBtnServer->setVisible((key->modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier);
        return true;
    }
    return false;
}

void TFrmConexion::showEvent(QShowEvent* event)
{
    TFrmDlgBase::showEvent(event);
    raise();
    activateWindow();
    cxCboBxUsers->setFocus();
    TimerFront->start();
    TmNoConection->start();
}

void TFrmConexion::done(int r)
{
    TimerFront->stop();
    TmNoConection->stop();
    BorrarClave(txtClave);
    TFrmDlgBase::done(r);
}

bool PrendeFrmConexion(TModoConexion ModoConexion, TRUsuario& UsuarioInterface)
{
    return PrendeModal<TFrmConexion>(
        nullptr,
        [&](TFrmConexion& f) {
            f.MConexion = ModoConexion;
            f.UsuarioInterface = UsuarioInterface;
            BorrarTexto(f.UsuarioInterface.PassW);
            PreparaFrmSistema(&f);
            f.Preparar();
        },
        [&](TFrmConexion& f, int r) {
            const bool aceptado = r == mrOk;
            if (aceptado)
                UsuarioInterface = f.UsuarioInterface;
            BorrarTexto(f.UsuarioInterface.PassW);
            return aceptado;
        });
}

void InstalarConfirmacionUsuario()
{
    SetConfirmacionUsuario({[](TRUsuario& u) { return PrendeFrmConexion(TModoConexion::MCChkUsr, u); },
                            [](MsgKind tipo, const QString& texto) {
                                if (tipo == MsgKind::Error)
                                    MsjError(texto);
                                else
                                    MsjInfo(texto);
                            }});
}

} // namespace trv
