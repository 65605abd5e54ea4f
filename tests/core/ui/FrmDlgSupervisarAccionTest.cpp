/*
 * Exercises the modal dialog that asks for an authorising code, and ChkActionSupervisada, which
 * decides whether an action needs it. Most tests build the dialog, shorten its timers, queue their
 * steps with a zero timer and then enter exec(), which blocks until a key or a timer closes it.
 * The steps send key events to the code field and spin a nested event loop when a timer has to
 * fire. The active user and the TRV_SUPERUSUARIOS variable are global to the process, so the
 * fixture clears them around the tests.
 */
#include "core/data/DataModule.h"
#include "core/seam/Seam.h"
#include "core/data/UsuarioActivo.h"
#include "core/data/Usuarios.h"
#include "core/ui/FrmDlgSupervisarAccion.h"
#include "support/ScriptedSeam.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTimer>

using namespace trv;
using namespace trv::test;

namespace {

// sendEvent delivers directly and returns once the event is handled, so a caller can check the
// effect on its next line.
void Tecla(QWidget* w, int key, const QString& text = QString())
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(w, &release);
}

void Tipear(QWidget* w, const QString& s)
{
    // Qt key codes for these letters are those of the upper case character, so 'a' is sent as key
    // 0x41. The text keeps the character as typed, and that is what preserves the case of the
    // code.
    for (QChar c : s)
        Tecla(w, c.isLetterOrNumber() ? int(c.toUpper().unicode()) : int(c.unicode()), QString(c));
}

void Enter(TFrmDlgSupervisarAccion* d) { Tecla(d->EditPsw, Qt::Key_Return, QStringLiteral("\r")); }

// Lets the dialog's timers run for a while.
void Esperar(int ms)
{
    // A nested loop holds up the calling step while timers and events go on, without leaving the
    // dialog's own exec().
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

bool MuestraRechazo(TFrmDlgSupervisarAccion* d) { return d->Imagenes->currentWidget() == d->ImgWrong; }

} // namespace

// The schema is created once for the suite and shared, while the connection and the active user
// are renewed for each test.
class SupervisarAccionTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { schema = FreshCompany(QStringLiteral("supervisar"), true); }
    void SetUp() override
    {
        VaciarRUsuarios(UsuarioActivo);
        ConnectModule(schema);
    }
    void TearDown() override
    {
        VaciarRUsuarios(UsuarioActivo);
        // The variable belongs to the process; left set, it would still be there for the tests
        // that run next.
        qunsetenv("TRV_SUPERUSUARIOS");
        LiberarDataModule();
    }
    // Short timers: the refusal picture goes back after 20 ms, an accepted
    // code closes after 30 ms; the time limit as given.
    static void Rapido(TFrmDlgSupervisarAccion& d, int limite = 60000)
    {
        d.TmImg->setInterval(20);
        d.TmOk->setInterval(30);
        // The default of one minute keeps the limit from firing in tests that wait only 60 ms at a
        // time.
        d.TmLimitOut->setInterval(limite);
    }
    static QString schema;
    ScriptedSeam seam;
};
QString SupervisarAccionTest::schema;

TEST_F(SupervisarAccionTest, LooksAndMasksTheCode)
{
    // The dialog is never run here, so these are the values it has straight after construction,
    // before Rapido changes any interval.
    TFrmDlgSupervisarAccion d;
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Codigo Supervisor"));
    EXPECT_EQ(d.LblTitulo->text(), QStringLiteral("Ingrese validación"));
    EXPECT_TRUE(d.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(d.EditPsw->echoMode(), QLineEdit::Password);
    EXPECT_EQ(d.TmImg->interval(), 1500);
    EXPECT_EQ(d.TmOk->interval(), 2000);
    EXPECT_EQ(d.TmLimitOut->interval(), 20000);
    EXPECT_EQ(d.iTry, 1);
    EXPECT_EQ(d.CTries, 3);
}

TEST_F(SupervisarAccionTest, ThreeWrongCodesCancelOnTheThirdEnter)
{
    TFrmDlgSupervisarAccion d;
    Rapido(d);
    QStringList pasos;
    // Capturing by reference works because exec() below blocks until the dialog closes, so the
    // locals are still alive when the steps run.
    QTimer::singleShot(0, [&] {
        EXPECT_EQ(d.Imagenes->currentWidget(), d.ImgWait);
        EXPECT_EQ(d.focusWidget(), d.EditPsw);
        for (const char* malo : {"malo1", "Malo2", "malo3"}) {
            Tipear(d.EditPsw, QString::fromUtf8(malo));
            pasos << d.EditPsw->text();
            Enter(&d);
            pasos << (d.isVisible() ? "open" : "closed");
            // The third refusal closes the dialog at once, so there is no picture or emptied field
            // to check after it.
            if (!d.isVisible())
                break;
            EXPECT_TRUE(MuestraRechazo(&d));
            EXPECT_TRUE(d.EditPsw->text().isEmpty());
            Tipear(d.EditPsw, QStringLiteral("x")); // ignored while the refusal shows
            EXPECT_TRUE(d.EditPsw->text().isEmpty());
            // 60 ms is well over the 20 ms of TmImg, so the waiting picture is back and keys are
            // accepted for the next try.
            Esperar(60);
            EXPECT_EQ(d.Imagenes->currentWidget(), d.ImgWait);
        }
    });
    EXPECT_EQ(d.exec(), mrCancel);
    EXPECT_EQ(pasos, (QStringList{"malo1", "open", "Malo2", "open", "malo3", "closed"}));
    EXPECT_EQ(d.IdUsuarioAutorizante, 0);
}

TEST_F(SupervisarAccionTest, ARightCodeOnTheSecondTryAcceptsAfterTheOkTimer)
{
    TFrmDlgSupervisarAccion d;
    Rapido(d);
    bool abiertoTrasEnter = false;
    bool limiteDetenido = false;
    QTimer::singleShot(0, [&] {
        Tipear(d.EditPsw, QStringLiteral("nada"));
        Enter(&d);
        // Without this wait the right code would be typed while the refusal shows, and its keys
        // would be ignored.
        Esperar(60);
        Tipear(d.EditPsw, QStringLiteral("Contab9"));
        Enter(&d);
        abiertoTrasEnter = d.isVisible() && d.Imagenes->currentWidget() == d.ImgOk;
        // An accepted code stays on screen until TmOk fires. The limit timer is stopped by then,
        // so it cannot turn the acceptance into a cancel.
        limiteDetenido = !d.TmLimitOut->isActive();
        Enter(&d); // an accepted code is not checked again
    });
    EXPECT_EQ(d.exec(), mrOk);
    EXPECT_TRUE(abiertoTrasEnter);
    EXPECT_TRUE(limiteDetenido);
    // The id of the user whose code was typed, not of the active user, which SetUp has cleared.
    EXPECT_EQ(d.IdUsuarioAutorizante, 3);
}

TEST_F(SupervisarAccionTest, LeftAloneItCancelsAtTheTimeLimit)
{
    TFrmDlgSupervisarAccion d;
    Rapido(d, 50);
    EXPECT_EQ(d.exec(), mrCancel);

    // Typing does not extend the limit; a code of a deleted user is refused.
    TFrmDlgSupervisarAccion e;
    Rapido(e, 80);
    QTimer::singleShot(0, [&] {
        Tipear(e.EditPsw, QStringLiteral("Viejo1"));
        Enter(&e);
    });
    EXPECT_EQ(e.exec(), mrCancel);
    // One refusal moved the counter from 1 to 2, short of the three tries, so it was the 80 ms
    // limit that closed the dialog.
    EXPECT_EQ(e.iTry, 2);
}

TEST_F(SupervisarAccionTest, OnlyLettersDigitsBackspaceAndEnterReachTheCode)
{
    TFrmDlgSupervisarAccion d;
    Rapido(d);
    QString escrito;
    QTimer::singleShot(0, [&] {
        // Space, hyphen, exclamation mark and full stop are dropped, and so is ü, while ñ, Á and é
        // pass. What remains is aZ9ñÁé, and Backspace then takes off the é.
        Tipear(d.EditPsw, QStringLiteral("aZ 9-ñÁ!é.ü"));
        escrito = d.EditPsw->text();
        Tecla(d.EditPsw, Qt::Key_Backspace);
        escrito += QLatin1Char('|') + d.EditPsw->text();
        Tecla(d.EditPsw, Qt::Key_Escape);
    });
    EXPECT_EQ(d.exec(), mrCancel);
    EXPECT_EQ(escrito, QStringLiteral("aZ9ñÁé|aZ9ñÁ"));
}

TEST_F(SupervisarAccionTest, AnEmptyCodeIsNotATry)
{
    TFrmDlgSupervisarAccion d;
    Rapido(d);
    QTimer::singleShot(0, [&] {
        // Three Enters would use up all the tries if an empty code counted as one.
        Enter(&d);
        Enter(&d);
        Enter(&d);
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(d.iTry, 1);
        Tecla(d.EditPsw, Qt::Key_Escape);
    });
    EXPECT_EQ(d.exec(), mrCancel);
}

TEST_F(SupervisarAccionTest, SupervisedActionsAskForTheCodeOfTheirUsersOnly)
{
    QAction estado(nullptr);
    estado.setObjectName(QStringLiteral("ActCompEstado"));
    QAction otra(nullptr);
    otra.setObjectName(QStringLiteral("ActCompAnular"));
    int dialogos = 0;
    // Call it before ChkActionSupervisada, which blocks while its dialog is open. The code is
    // captured by copy because the parameter may be gone when the timer fires; the other captures
    // are locals of the test.
    auto responder = [&](const QString& codigo) {
        QTimer::singleShot(0, [&, codigo] {
            auto* d = qobject_cast<TFrmDlgSupervisarAccion*>(QApplication::activeModalWidget());
            if (!d) {
                ADD_FAILURE() << "no authorisation dialog";
                return;
            }
            ++dialogos;
            EXPECT_EQ(d->Action, &estado);
            // The dialog is already running here; a QTimer takes a new interval even while active.
            Rapido(*d);
            Tipear(d->EditPsw, codigo);
            Enter(d);
            // A wrong code leaves the dialog open, so it is closed with Escape. An accepted one
            // closes by itself through TmOk.
            if (d->isVisible() && d->Imagenes->currentWidget() != d->ImgOk) {
                Esperar(60); // keys wait until the refusal picture is gone
                Tecla(d->EditPsw, Qt::Key_Escape);
            }
        });
    };

    // Without an action there is nothing to supervise, and the answer is yes.
    EXPECT_TRUE(ChkActionSupervisada(nullptr));
    ASSERT_TRUE(SetUsuarioActivoById(3)); // the action is not supervised for this user
    EXPECT_TRUE(ChkActionSupervisada(&estado));
    EXPECT_EQ(dialogos, 0);

    ASSERT_TRUE(SetUsuarioActivoById(2));
    // Both actions differ only in their object name, so the name is what decides whether a code is
    // asked for.
    EXPECT_TRUE(ChkActionSupervisada(&otra)); // not a supervised action
    responder(QStringLiteral("Sup4rv"));
    EXPECT_TRUE(ChkActionSupervisada(&estado));
    responder(QStringLiteral("mal"));
    EXPECT_FALSE(ChkActionSupervisada(&estado));
    EXPECT_EQ(dialogos, 2);

    // With the server's user named in the variable, user 2 passes the same action without a dialog
    // and the count stays at 2.
    qputenv("TRV_SUPERUSUARIOS", Server().user.toUtf8());
    EXPECT_TRUE(ChkActionSupervisada(&estado));
    EXPECT_EQ(dialogos, 2);
}
