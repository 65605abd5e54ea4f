// The log-in forms: the user re-confirmation end to end through its caller,
// the saved connections file and its maintenance, the default server and
// port, the user-and-password dialog.
#include "core/data/ConexionesLocales.h"
#include "core/data/DataModule.h"
#include "core/data/StartArgument.h"
#include "core/data/UsuarioActivo.h"
#include "core/data/Usuarios.h"
#include "core/seam/Seam.h"
#include "core/settings/IdentidadProducto.h"
#include "core/settings/IniSistema.h"
#include "core/settings/Log.h"
#include "core/settings/RegistroUsuario.h"
#include "core/settings/Scrambler.h"
#include "core/ui/FrmConexion.h"
#include "core/ui/FrmConexionesABM.h"
#include "core/ui/FrmPsw.h"
#include "core/ui/FrmServerPort.h"
#include "support/QStringPrint.h"
#include "support/ScriptedSeam.h"
#include "support/TempProgramFolder.h"
#include "support/TestDb.h"
#include "core/ui/UiKeys.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTimer>

#include <deque>
#include <functional>

using namespace trv;
using namespace trv::test;

namespace {

// Drives each modal dialog that opens, in order, with the next step: a timer
// looks for a modal dialog it has not seen yet.
class Guion {
public:
    // The timer keeps firing inside the nested event loop of a modal dialog, so the script must
    // exist before the call that opens the dialog; that call does not return until a step or the
    // form itself closes it.
    explicit Guion(std::deque<std::function<void(QDialog*)>> pasos) : m_pasos(std::move(pasos))
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] { Mirar(); });
        m_timer.start(10);
    }
    // Zero at the end shows that each expected dialog did open. A dialog too many is caught in
    // Mirar instead.
    int pendientes() const { return int(m_pasos.size()); }
    QStringList titulos;

private:
    // Runs every 10 ms and gives each dialog exactly one step. The mark is a property on the
    // dialog itself, so a form that stays open over many ticks is not handed the step meant for
    // the next one, while a newly created form starts without it.
    void Mirar()
    {
        auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!d || !d->isVisible() || d->property("guion-visto").toBool())
            return;
        // Marked before the step runs, because a step may open another dialog or let events run,
        // and the timer would then come back here.
        d->setProperty("guion-visto", true);
        titulos << d->windowTitle();
        if (m_pasos.empty()) {
            ADD_FAILURE() << "an unexpected dialog: " << d->windowTitle().toStdString();
            // Without this the dialog would wait forever and the test would hang instead of
            // failing.
            d->done(mrCancel);
            return;
        }
        // Taken off the queue before it is called, so a dialog opened from within the step gets
        // the following one.
        auto paso = std::move(m_pasos.front());
        m_pasos.pop_front();
        paso(d);
        // A failed ASSERT only leaves the step, with the dialog still open. HasFailure covers the
        // whole test so far, so after any earlier failure too, a dialog its step leaves open is
        // cancelled.
        if (d->isVisible() && ::testing::Test::HasFailure())
            d->done(mrCancel);
    }
    std::deque<std::function<void(QDialog*)>> m_pasos;
    QTimer m_timer;
};

// Sends the keys straight to the widget, so its input filters see each character. Letters use the
// code of their upper case, as Qt's key codes do: "a" goes out as Key_A with the text "a". No
// Shift is sent for capitals; the case travels in the text alone.
void Tipea(QWidget* w, const QString& s)
{
    for (QChar c : s)
        Tecla(w, c.isLetterOrNumber() ? int(c.toUpper().unicode()) : int(c.unicode()), Qt::NoModifier, QString(c));
}

// Types a user and a password into the confirmation form and accepts it.
std::function<void(QDialog*)> Confirma(const QString& usuario, const QString& clave)
{
    // Captures copies, since the step runs later, from the timer. It returns nothing, which the
    // ASSERT macros require of the function they are used in.
    return [usuario, clave](QDialog* d) {
        auto* f = qobject_cast<TFrmConexion*>(d);
        ASSERT_NE(f, nullptr);
        // The form may open with a user already filled in, and the typed name would be added to
        // it.
        f->cxCboBxUsers->setEditText(QString());
        Tipea(f->cxCboBxUsers->lineEdit(), usuario);
        Tipea(f->txtClave, clave);
        Tecla(f->txtClave, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    };
}

std::function<void(QDialog*)> Cancela()
{
    return [](QDialog* d) { d->done(mrCancel); };
}

// Every file under a folder whose bytes hold the text.
QStringList ArchivosCon(const QString& carpeta, const QByteArray& texto)
{
    // Compares raw bytes, so it finds a text written as it is but not one stored scrambled or in
    // another encoding.
    QStringList l;
    QDirIterator it(carpeta, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString f = it.next();
        if (ReadAll(f).contains(texto))
            l << f;
    }
    return l;
}

// The connection in use (its password cleared).
TRMySQLConnection EnUso()
{
    TRMySQLConnection r;
    ParametrosUltimaConexion(r);
    r.Psw.clear();
    return r;
}

} // namespace

// The database is created once for the suite and shared by its tests, while the program folder and
// the message seam are members, built anew for each test before SetUp runs. A connections file
// saved by one test is therefore not there for the next. TearDown lets go of the data module, the
// registry and the security object in the reverse of the order in which SetUp made them ready.
class FrmConexionTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { schema = FreshCompany(QStringLiteral("conexion"), true); }
    void SetUp() override
    {
        InicIni();
        CrearVXSecurity();
        VXSecurity->LaserID = kLaserIdModulo;
        CrearVXWinReg();
        VaciarRUsuarios(UsuarioActivo);
        ConnectModule(schema);
        // Comes after ConnectModule, as the user is looked up by id. A fatal failure here keeps
        // the test body from running.
        ASSERT_TRUE(SetUsuarioActivoById(2));
        // Makes the real form the one that ChkLoginUsuarioPerfil brings up; TearDown takes it out
        // again by setting an empty function.
        InstalarConfirmacionUsuario();
    }
    void TearDown() override
    {
        SetConfirmacionUsuario({});
        VaciarRUsuarios(UsuarioActivo);
        LiberarDataModule();
        LiberarVXWinReg();
        LiberarVXSecurity();
    }
    // A saved connection of the database in use, with users.
    static qint64 GuardarConexionActual(const QStringList& usuarios)
    {
        ArchivoConexiones a;
        // EXPECT and not ASSERT, because this function returns a value and ASSERT can only leave
        // one that returns void.
        EXPECT_TRUE(a.abrir()) << a.razon().toStdString();
        TRConexionLocal c;
        c.Conexion = QStringLiteral("Prueba");
        // The file keeps the prefix apart from the name, so only the rest is stored here. The
        // tests cut the same part with mid(6), six being the length of "kdm00_".
        c.DB = EnUso().DB.mid(VXSecurity->ArmaPrefijoDB().size());
        c.Server = EnUso().Host;
        c.Port = QString::number(EnUso().Port);
        // Guardar fills in c.IdConexion, so the id can be used for the users and returned only
        // after this call.
        a.Guardar(c);
        for (const QString& u : usuarios)
            a.AgregarUsuario(c.IdConexion, u);
        return c.IdConexion;
    }
    static QString schema;
    TempProgramFolder program;
    ScriptedSeam seam;
};
QString FrmConexionTest::schema;

TEST_F(FrmConexionTest, ReconfirmationThroughTheRealForm)
{
    const QString cwd = QDir::currentPath();
    // Anything written under a relative name now lands in the folder that is searched for
    // passwords at the end.
    ASSERT_TRUE(QDir::setCurrent(program.folder()));
    // The setting has to be in the ini before InicLog runs, so that the search for passwords
    // covers what is written with it on. It is added by extending an existing line: without
    // SoundsMute=NO in the file, nothing would change.
    WriteAll(NombreINI(), ReadAll(NombreINI()).replace("SoundsMute=NO", "SoundsMute=NO\r\nQUERYDEBUG=SI"));
    InicLog();
    // Another connection of the same database on another server comes first
    // by name: the form must pick the one of the server in use.
    {
        // The block closes this use of the file before GuardarConexionActual opens it again.
        ArchivoConexiones a;
        ASSERT_TRUE(a.abrir());
        TRConexionLocal otra;
        otra.Conexion = QStringLiteral("Alfa");
        otra.DB = EnUso().DB.mid(6);
        otra.Server = QStringLiteral("10.1.1.1");
        otra.Port = QString::number(EnUso().Port);
        a.Guardar(otra);
        a.AgregarUsuario(otra.IdConexion, QStringLiteral("otro"));
    }
    GuardarConexionActual({QStringLiteral("mlopez"), QStringLiteral("rperez")});
    // mlopez comes first in the list, so seeing rperez in the form shows that the last user was
    // preselected and not simply the first.
    VXWinReg->WRegSetLstUsuario(QStringLiteral("rperez"));
    const QString pista =
        EnUso().DB.mid(6) + QStringLiteral(" en ") + EnUso().Host + QLatin1Char(':') + QString::number(EnUso().Port);

    QStringList vistos; // what each form showed when it opened
    // Three attempts, each in a form of its own. The first has a wrong password, the second a
    // valid user without the profile, and the third passes: "cue-ntañs" loses "-" and "ñ" and
    // becomes "cuentas", and the upper case of RPEREZ does not matter.
    Guion g({
        [&](QDialog* d) {
            auto* f = qobject_cast<TFrmConexion*>(d);
            ASSERT_NE(f, nullptr);
            vistos << f->windowTitle() << f->cxCboBxCnx->currentText() << f->cxEditDB->text()
                   << f->cxCboBxUsers->currentText() << (f->cxCboBxCnx->isEnabled() ? "cnx on" : "cnx off")
                   << (f->ChkBoxGuardaUsrPsw->isChecked() ? "guarda" : "no guarda") << f->cxCboBxCnx->toolTip()
                   << QString::number(f->cxCboBxUsers->count());
            // Called at once on the same dialog, after the fields were recorded, because typing
            // changes them.
            Confirma(QStringLiteral("RPerez"), QStringLiteral("mala"))(d);
        },
        Confirma(QStringLiteral("mlopez"), QStringLiteral("vende2024")),
        // "ñ" and "-" are not taken in the password.
        Confirma(QStringLiteral("RPEREZ"), QStringLiteral("cue-ntañs")),
    });
    EXPECT_TRUE(ChkLoginUsuarioPerfil(20));
    QDir::setCurrent(cwd);
    EXPECT_EQ(g.pendientes(), 0);
    // The count of 2 users also tells the connections apart: Alfa, the one on the other server,
    // has only one.
    EXPECT_EQ(vistos, (QStringList{"Confirmar usuario", "Prueba", EnUso().DB.mid(6), "rperez", "cnx off", "guarda",
                                   pista, "2"}));
    QStringList mensajes;
    for (const SeamEvent& e : seam.events())
        mensajes << e.text;
    // One message for each refused attempt, in order: the wrong password, then the missing
    // profile. The third attempt adds none.
    EXPECT_EQ(mensajes, (QStringList{"Usuario inexistente o contraseña incorrecta.",
                                     "Se necesita la confirmacion de un usuario con perfil Contable para realizar lo "
                                     "operacion deseada."}));
    // The passwords of the refused attempts are searched for as well. Comparing lists of paths,
    // not counts, makes a failure name the files.
    for (const char* clave : {"cuentas", "vende2024", "mala"})
        EXPECT_EQ(ArchivosCon(program.folder(), clave) + ArchivosCon(program.config(), clave), QStringList())
            << "the password " << clave << " was written somewhere";
}

TEST_F(FrmConexionTest, ThreeCancelsRefuseWithoutAMessage)
{
    GuardarConexionActual({QStringLiteral("rperez")});
    // A cancel uses up an attempt. None left pending means the form came up three times, and a
    // fourth would have failed in Mirar, so the limit is exactly three.
    Guion g({Cancela(), Cancela(), Cancela()});
    EXPECT_FALSE(ChkLoginUsuarioPerfil(20));
    EXPECT_EQ(g.pendientes(), 0);
    EXPECT_TRUE(seam.events().isEmpty());
}

TEST_F(FrmConexionTest, WithoutSavedConnectionsTheMaintenanceOpensFirst)
{
    bool listada = false;
    // The first step creates a connection in the maintenance form and accepts it with F2; the
    // second must find that connection already chosen in the log-in form. Cancelling there is what
    // makes PrendeFrmConexion return false.
    Guion g({
        [](QDialog* d) {
            auto* f = qobject_cast<TFrmConexionesABM*>(d);
            ASSERT_NE(f, nullptr);
            EXPECT_EQ(f->windowTitle(), QStringLiteral("Administrar Conexiones"));
            EXPECT_EQ(f->Filas(), 0);
            // An empty list still holds one placeholder item, so rows have to be counted with
            // Filas() and not by the items of the list.
            EXPECT_EQ(f->cxGrid->item(0)->text(), QStringLiteral("Sin conexiones"));
            EXPECT_FALSE(f->BtnEdita->isEnabled());
            EXPECT_FALSE(f->cxBtnAceptar->isEnabled());
            EXPECT_FALSE(f->PnlEdicion->isEnabled());
            f->BtnNuevo->click();
            f->EdtConexion->setText(QStringLiteral("oficina"));
            // setText does not emit editingFinished, nor textEdited further down; Qt keeps those
            // for the user's own editing. They are emitted by hand so that the form reacts as it
            // would to typing.
            Q_EMIT f->EdtConexion->editingFinished();
            f->EdtDB->setText(EnUso().DB.mid(6));
            f->EdtServer->setText(EnUso().Host);
            f->EdtPort->setText(QString::number(EnUso().Port));
            Q_EMIT f->EdtPort->textEdited(f->EdtPort->text());
            EXPECT_TRUE(f->Grabar());
            EXPECT_EQ(f->Filas(), 1);
            EXPECT_EQ(f->cxGrid->item(0)->text(), QStringLiteral("Oficina")) << "first letter in upper case";
            Tecla(d, Qt::Key_F2);
        },
        [&](QDialog* d) {
            auto* f = qobject_cast<TFrmConexion*>(d);
            ASSERT_NE(f, nullptr);
            listada = f->cxCboBxCnx->count() == 1 && f->cxCboBxCnx->currentText() == QStringLiteral("Oficina") &&
                      f->cxEditDB->text() == EnUso().DB.mid(6);
            d->done(mrCancel);
        },
    });
    TRUsuario u;
    EXPECT_FALSE(PrendeFrmConexion(TModoConexion::MCChkUsr, u));
    EXPECT_TRUE(listada);
    EXPECT_EQ(g.titulos, (QStringList{"Administrar Conexiones", "Confirmar usuario"}));

    // Stored scrambled, found by comparing scrambled texts.
    {
        // Reads the raw columns over a connection of its own, past ArchivoConexiones, which would
        // give them back unscrambled. The block destroys db and the query before removeDatabase,
        // which must not be called while either is in use.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("vista"));
        db.setDatabaseName(program.file(kArchivoConexiones));
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        ASSERT_TRUE(q.exec(QStringLiteral("SELECT Conexion, PrefijoDB, DB, Server, Port FROM Conexiones")));
        ASSERT_TRUE(q.next());
        // The same text has to scramble to the same result each time, otherwise neither this check
        // nor a search by scrambled text could match.
        EXPECT_EQ(q.value(QStringLiteral("PrefijoDB")).toString(), VxEncriptaStr(QStringLiteral("kdm00_")));
        EXPECT_EQ(q.value(QStringLiteral("Server")).toString(), VxEncriptaStr(EnUso().Host));
        EXPECT_EQ(q.value(QStringLiteral("Port")).toString(), VxEncriptaStr(QString::number(EnUso().Port)));
        EXPECT_NE(q.value(QStringLiteral("Server")).toString(), EnUso().Host);
        EXPECT_FALSE(q.next());
    }
    QSqlDatabase::removeDatabase(QStringLiteral("vista"));
    ArchivoConexiones a;
    ASSERT_TRUE(a.abrir());
    // Buscar gives the connection's id, or 0 when there is none. The second call differs only in
    // the server, so the server is part of the match.
    EXPECT_NE(a.Buscar(EnUso().DB.mid(6), EnUso().Host, QString::number(EnUso().Port)), 0);
    EXPECT_EQ(a.Buscar(EnUso().DB.mid(6), QStringLiteral("10.0.0.9"), QString::number(EnUso().Port)), 0);
}

TEST_F(FrmConexionTest, ConnectionsMaintenanceRoundTrip)
{
    const qint64 id = GuardarConexionActual({});
    // Receives the id of the row current when the form is accepted. The second connection is
    // deleted before that, so it must be the first one's.
    int elegida = 0;
    Guion g({[](QDialog* d) {
        auto* f = qobject_cast<TFrmConexionesABM*>(d);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->EdtServer->text(), EnUso().Host) << "shown unscrambled";
        // Bad input: empty server, then empty database; nothing saved.
        f->BtnEdita->click();
        f->EdtServer->clear();
        Q_EMIT f->EdtServer->textEdited(QString());
        // A refused save leaves the form editing, which is why the lines below correct the same
        // edit without pressing BtnEdita again.
        EXPECT_FALSE(f->Grabar());
        f->EdtServer->setText(QStringLiteral("192.168.0.10"));
        f->EdtDB->clear();
        EXPECT_FALSE(f->Grabar());
        f->EdtDB->setText(QStringLiteral("Sucursal"));
        f->EdtPort->setText(QStringLiteral("3307"));
        EXPECT_TRUE(f->Grabar());
        // A second one, then deleted after the question.
        f->BtnNuevo->click();
        f->EdtConexion->setText(QStringLiteral("Borrar"));
        f->EdtDB->setText(QStringLiteral("Otra"));
        EXPECT_TRUE(f->Grabar());
        EXPECT_EQ(f->Filas(), 2);
        // The question goes through the seam and not a dialog, so Guion needs no step for it. The
        // count falling from 2 to 1 shows it was answered with yes.
        f->BtnElimina->click();
        EXPECT_EQ(f->Filas(), 1);
        // Esc while editing drops the edit, then a second Esc would close.
        f->BtnEdita->click();
        Tecla(d, Qt::Key_Escape);
        EXPECT_EQ(f->modo(), TFrmConexionesABM::Modo::Navegando);
        EXPECT_TRUE(d->isVisible());
        // Accepting works only because Esc ended the edit and left the form open.
        Tecla(d, Qt::Key_F2);
    }});
    EXPECT_EQ(PrendeFrmConexionesABM(elegida), mrOk);
    EXPECT_EQ(elegida, id);
    QStringList mensajes;
    for (const SeamEvent& e : seam.events())
        mensajes << e.text;
    EXPECT_EQ(mensajes, (QStringList{"Debe especificar un servidor", "Debe especificar una base de Datos.",
                                     "Seguro de eliminar la Conexión  \"Borrar\" ?"}));
    // Opened afresh, so what is checked is the content of the file and not the form's fields.
    ArchivoConexiones a;
    ASSERT_TRUE(a.abrir());
    const QList<TRConexionLocal> l = a.Conexiones();
    ASSERT_EQ(l.size(), 1);
    EXPECT_EQ(l[0].DB, QStringLiteral("Sucursal"));
    EXPECT_EQ(l[0].Server, QStringLiteral("192.168.0.10"));
    EXPECT_EQ(l[0].Port, QStringLiteral("3307"));
}

TEST_F(FrmConexionTest, KeysChecksAndTheUserInLowerCase)
{
    GuardarConexionActual({QStringLiteral("rperez")});
    QStringList pasos;
    // One form takes all of this: the button's keys, the password filter, a refused accept and a
    // good one. The words gathered in pasos are compared once it has closed.
    Guion g({[&](QDialog* d) {
        auto* f = qobject_cast<TFrmConexion*>(d);
        ASSERT_NE(f, nullptr);
        EXPECT_FALSE(f->JvXPBtnServer->isVisible());
        // Ctrl+F7 shows the button and F7 alone hides it, so the modifier decides.
        Tecla(d, Qt::Key_F7, Qt::ControlModifier);
        pasos << (f->JvXPBtnServer->isVisible() ? "visible" : "hidden");
        Tecla(d, Qt::Key_F7);
        pasos << (f->JvXPBtnServer->isVisible() ? "visible" : "hidden");
        // The hyphen, the space, "ñ" and "é" are dropped, which leaves "a@1".
        Tipea(f->txtClave, QStringLiteral("a-ñ@1 é"));
        pasos << f->txtClave->text();
        // No user: told, the form stays.
        f->cxCboBxUsers->setEditText(QString());
        // The refusal must keep the password: the second accept succeeds without typing it again.
        f->cxBtnAceptar->click();
        pasos << (d->isVisible() ? "open" : "closed");
        f->cxCboBxUsers->setEditText(QStringLiteral("MLopez"));
        f->cxBtnAceptar->click();
        pasos << (d->isVisible() ? "open" : "closed");
        // The form is still alive here, as its event loop cannot return before this step does. The
        // password has gone to u and its field is already empty.
        pasos << f->txtClave->text();
    }});
    TRUsuario u;
    // True means only that a user and a password were given. "a@1" is not the password mlopez has
    // in the reconfirmation test, so checking it is left to the caller.
    EXPECT_TRUE(PrendeFrmConexion(TModoConexion::MCChkUsr, u));
    EXPECT_EQ(pasos, (QStringList{"visible", "hidden", "a@1", "open", "closed", ""}));
    EXPECT_EQ(u.Usuario, QStringLiteral("mlopez"));
    EXPECT_EQ(u.PassW, QStringLiteral("a@1"));
    ASSERT_EQ(seam.events().size(), 1);
    EXPECT_EQ(seam.events()[0].text, QStringLiteral("Debe asignar un Usuario."));
    EXPECT_EQ(seam.events()[0].kind, MsgKind::Error);
}

TEST_F(FrmConexionTest, TheFormClosesAloneAfterItsTimeLimit)
{
    GuardarConexionActual({QStringLiteral("rperez")});
    Guion g({[](QDialog* d) {
        auto* f = qobject_cast<TFrmConexion*>(d);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->TmNoConection->interval(), 60000);
        EXPECT_EQ(f->TimerFront->interval(), 4000);
        // Restarting the timer with 30 ms replaces its 60 seconds. The step closes nothing, so the
        // form has to do it alone and count as refused.
        f->TmNoConection->start(30);
    }});
    TRUsuario u;
    EXPECT_FALSE(PrendeFrmConexion(TModoConexion::MCChkUsr, u));
}

TEST_F(FrmConexionTest, AConnectionsFileThatCannotBeMadeIsToldAndTheFormsGoOn)
{
    // Environment variables belong to the whole process, so the fixture's folder is put back right
    // after the last call that needs this one.
    qputenv("TRV_PROGRAM_DIR", QByteArray("/nonexistent/trv-sin-permiso/"));
    int id = 7;
    // No Guion exists yet, so a dialog opened here would wait forever: the call must return 0
    // before showing one, and leave id as it was.
    EXPECT_EQ(PrendeFrmConexionesABM(id), 0);
    EXPECT_EQ(id, 7);
    bool sinLista = false;
    // With no list to choose from, the form must still take a user and a password for the database
    // in use.
    Guion g({Confirma(QStringLiteral("rperez"), QStringLiteral("cuentas"))});
    g.titulos.clear();
    TRUsuario u;
    const bool aceptado = PrendeFrmConexion(TModoConexion::MCChkUsr, u);
    qputenv("TRV_PROGRAM_DIR", program.folder().toUtf8());
    sinLista = true;
    EXPECT_TRUE(aceptado) << "the database in use is the one confirmed";
    EXPECT_TRUE(sinLista);
    EXPECT_EQ(u.Usuario, QStringLiteral("rperez"));
    // One error from each of the two forms, and each must name the file.
    ASSERT_EQ(seam.events().size(), 2);
    for (const SeamEvent& e : seam.events()) {
        EXPECT_TRUE(e.text.contains(QStringLiteral("/nonexistent/trv-sin-permiso/Conexiones.sqlite")))
            << e.text.toStdString();
        EXPECT_EQ(e.kind, MsgKind::Error);
    }
}

TEST_F(FrmConexionTest, DefaultServerAndPort)
{
    {
        // The block ends this Guion before the next is made. Otherwise both timers would watch the
        // second dialog, and this one, out of steps, could report it as unexpected.
        Guion g({[](QDialog* d) {
            auto* f = qobject_cast<TFrmServerPort*>(d);
            ASSERT_NE(f, nullptr);
            EXPECT_EQ(f->windowTitle(), QStringLiteral("Default Server Port"));
            f->EdtServer->clear();
            f->EdtPort->clear();
            Tipea(f->EdtServer, QStringLiteral("10.0.a0.5-x"));
            EXPECT_EQ(f->EdtServer->text(), QStringLiteral("10.0.0.5-"));
            f->EdtServer->setText(QString());
            // F2 is refused twice, first without a server and then without a port, and the form
            // stays open for the missing value. Only the third F2 saves.
            Tecla(d, Qt::Key_F2);
            f->EdtServer->setText(QStringLiteral("10.0.0.5"));
            Tecla(d, Qt::Key_F2);
            Tipea(f->EdtPort, QStringLiteral("33o06"));
            // The letter "o" is dropped, so "33o06" becomes 3306.
            EXPECT_EQ(f->EdtPort->text(), QStringLiteral("3306"));
            Tecla(d, Qt::Key_F2);
        }});
        EXPECT_TRUE(PrendeFrmDefServerPort(false));
    }
    QStringList mensajes;
    for (const SeamEvent& e : seam.events())
        mensajes << e.text;
    EXPECT_EQ(mensajes, (QStringList{"Debe especificar el Servidor.", "Debe especificar el Puerto."}));
    EXPECT_EQ(VXWinReg->WRegGetDefServer(), QStringLiteral("10.0.0.5"));
    EXPECT_EQ(VXWinReg->WRegGetDefPort(), QStringLiteral("3306"));

    Guion cancelado({[](QDialog* d) {
        auto* f = qobject_cast<TFrmServerPort*>(d);
        f->EdtServer->setText(QStringLiteral("1.1.1.1"));
        f->cxBtnCancelar->click();
    }});
    EXPECT_FALSE(PrendeFrmDefServerPort(false));
    // Cancelling must leave the saved server alone, although the field already held another one.
    EXPECT_EQ(VXWinReg->WRegGetDefServer(), QStringLiteral("10.0.0.5"));
}

TEST_F(FrmConexionTest, UserAndPasswordDialog)
{
    struct Caso {
        bool muestraUsuario;
        int resultado;
    };
    // Covers the user field shown with the answer accepted, and hidden with it cancelled; the
    // user's text comes back unchanged in both.
    for (const Caso c : {Caso{true, mrOk}, Caso{false, mrCancel}}) {
        SCOPED_TRACE(c.muestraUsuario);
        QString usuario = QStringLiteral("cuenta@correo.com");
        QString clave;
        Guion g({[&](QDialog* d) {
            auto* f = qobject_cast<TFrmPsw*>(d);
            ASSERT_NE(f, nullptr);
            EXPECT_EQ(f->windowTitle(), QStringLiteral("Correo"));
            EXPECT_EQ(f->EdtUsuario->isVisible(), c.muestraUsuario);
            EXPECT_EQ(f->EdtClave->echoMode(), QLineEdit::Password);
            EXPECT_EQ(f->EdtUsuario->text(), QStringLiteral("cuenta@correo.com"));
            // This field drops "." and "@", giving "Secret1", while the password field of the
            // log-in form keeps "@".
            Tipea(f->EdtClave, QStringLiteral("Se.cr@et1"));
            if (c.resultado == mrOk)
                Tecla(f->EdtClave, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
            else
                f->cxBtnCancelar->click();
        }});
        // The typed password is written to clave even on cancel, so a caller must look at the
        // result before using it.
        EXPECT_EQ(PrendeFrmPsw(QStringLiteral("Correo"), c.muestraUsuario, usuario, clave), c.resultado);
        EXPECT_EQ(usuario, QStringLiteral("cuenta@correo.com"));
        EXPECT_EQ(clave, QStringLiteral("Secret1")) << "written back whatever the answer";
    }
}

TEST_F(FrmConexionTest, TheClearButtonForgetsTheSavedUser)
{
    const qint64 id = GuardarConexionActual({QStringLiteral("mlopez"), QStringLiteral("rperez")});
    QStringList quedan;
    Guion g({[&](QDialog* d) {
        auto* f = qobject_cast<TFrmConexion*>(d);
        ASSERT_NE(f, nullptr);
        // Chooses mlopez, so that the button forgets him and not the user the form opened with.
        f->cxCboBxUsers->setCurrentIndex(0); // mlopez
        f->JvXPBtnClear->click();
        for (int i = 0; i < f->cxCboBxUsers->count(); ++i)
            quedan << f->cxCboBxUsers->itemText(i);
        // Leaves by cancel, and yet the user must be gone from the file as well: the button
        // removes him at once, without waiting for an accept.
        d->done(mrCancel);
    }});
    TRUsuario u;
    EXPECT_FALSE(PrendeFrmConexion(TModoConexion::MCChkUsr, u));
    EXPECT_EQ(quedan, QStringList{QStringLiteral("rperez")});
    ArchivoConexiones a;
    ASSERT_TRUE(a.abrir());
    EXPECT_EQ(a.Usuarios(id), QStringList{QStringLiteral("rperez")});
}

TEST_F(FrmConexionTest, AConnectionsFileThatIsNotADatabaseIsTold)
{
    // SQLite reads a file's header at the first statement and not on opening, so a wrong file can
    // pass the open and fail only later. No Guion is set up, as no dialog may appear.
    WriteAll(program.file(kArchivoConexiones), QByteArray(4096, 'x'));
    int id = 7;
    EXPECT_EQ(PrendeFrmConexionesABM(id), 0);
    EXPECT_EQ(id, 7);
    ASSERT_EQ(seam.events().size(), 1);
    EXPECT_TRUE(seam.events()[0].text.startsWith(QStringLiteral("No se pudo preparar el archivo de conexiones \"") +
                                                 program.file(kArchivoConexiones)))
        << seam.events()[0].text.toStdString();
    // A failure must not end in the file being recreated or cut short, since it may hold something
    // else.
    EXPECT_EQ(ReadAll(program.file(kArchivoConexiones)), QByteArray(4096, 'x')) << "the file is left as it was";
}

TEST_F(FrmConexionTest, AConnectionsFileOfOtherTablesIsToldAndTheFormGoesOn)
{
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("ajena"));
        db.setDatabaseName(program.file(kArchivoConexiones));
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        // A valid database whose table has the right name but other columns, so a check by table
        // name alone would not notice.
        ASSERT_TRUE(q.exec(QStringLiteral("CREATE TABLE Conexiones(Otra INTEGER)")));
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("ajena"));
    int id = 7;
    EXPECT_EQ(PrendeFrmConexionesABM(id), 0);
    // Made only after the maintenance call, which has to return without a dialog; the one step is
    // for the log-in form, which goes on without the list.
    Guion g({Confirma(QStringLiteral("rperez"), QStringLiteral("cuentas"))});
    TRUsuario u;
    EXPECT_TRUE(PrendeFrmConexion(TModoConexion::MCChkUsr, u));
    EXPECT_EQ(u.Usuario, QStringLiteral("rperez"));
    // One message from each form, both naming the file.
    EXPECT_EQ(seam.events().size(), 2);
    for (const SeamEvent& e : seam.events())
        EXPECT_TRUE(e.text.startsWith(QStringLiteral("Archivo de conexiones \"") + program.file(kArchivoConexiones)))
            << e.text.toStdString();
}
