// The mail accounts window offscreen: an account made with "&Nuevo" and its
// typed password sends to the local SMTP sink with STARTTLS and AUTH, and the
// password is nowhere else; the picker with nothing to offer; the voucher
// groups' boxes; "&Test" against the sink and against a closed port.
#include "core/data/DataModule.h"
#include "core/data/ServiciosDataModule.h"
#include "core/settings/Log.h"
#include "core/ui/FrmPsw.h"
#include "core/ui/UiKeys.h"
#include "printing/TrvMail.h"
#include "printing/ui/FrmMailCuentasABM.h"
#include "support/QStringPrint.h"
#include "support/ScriptedSeam.h"
#include "support/SmtpSumidero.h"
#include "support/TempProgramFolder.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTableWidget>

using namespace trv;
using namespace trv::test;

namespace {

// Narrows the dialog handed to a callback to the accounts window. It uses the EXPECT form because
// gtest's ASSERT macros return without a value and so cannot stand in a function that returns one:
// a dialog of another class is recorded as a failure and comes back as null.
TFrmMailCuentasABM* Frm(QDialog* d)
{
    auto* f = qobject_cast<TFrmMailCuentasABM*>(d);
    EXPECT_NE(f, nullptr);
    return f;
}

// Every value of every mail table, as one text (what a dump of them holds).
QString VolcadoTablasMail()
{
    QString r;
    // A table name cannot be a bound parameter, so it goes into the text of the query; the three
    // names are literals from this list. Reading with * keeps a column added later inside the
    // search without a change here.
    for (const char* t : {"CuentasMail", "CuentasMailComprobantes", "CuentasMailCompPtosVtas"}) {
        QSqlQuery q = DtMod->query(QStringLiteral("SELECT * FROM %1").arg(QLatin1String(t)));
        while (q.next())
            for (int i = 0; i < q.record().count(); ++i)
                r += q.value(i).toString() + QLatin1Char('|');
    }
    return r;
}

// The schema and the SMTP sink are made once for the suite, while the connection and the seam are
// new for each test. Nothing here puts the rows back between tests, so an account saved by one
// test is still in the schema for the next.
class FrmMailCuentasABM : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        schema = FreshCompany(QStringLiteral("frmmail"), true);
        sumidero = new SmtpSumidero();
    }
    static void TearDownTestSuite()
    {
        delete sumidero;
        sumidero = nullptr;
    }
    void SetUp() override
    {
        // A fatal failure here makes gtest skip the body of the test but still run TearDown, so a
        // sink that did not start shows up as this one failure and not as a row of mail errors.
        ASSERT_TRUE(sumidero->enMarcha());
        // The environment holds bytes, hence encodeName for the path. The variable belongs to the
        // process, so TearDown takes it away again before other suites run.
        qputenv("TRV_CERTIFICADOSCA", QFile::encodeName(sumidero->ca()));
        ConnectModule(schema, 1, 1);
    }
    void TearDown() override
    {
        qunsetenv("TRV_CERTIFICADOSCA");
        LiberarDataModule();
    }
    static QString schema;
    static SmtpSumidero* sumidero;
    ScriptedSeam seam;
};
QString FrmMailCuentasABM::schema;
SmtpSumidero* FrmMailCuentasABM::sumidero = nullptr;

TEST_F(FrmMailCuentasABM, CuentaNuevaEnviaConStarttlsYLaClaveNoQuedaEnNingunLado)
{
    TempProgramFolder carpeta;
    InicLog();
    // An unusual text, so that finding it in the log, the tables or the process files at the end
    // cannot be a chance match with something else.
    const QString clave = QStringLiteral("Zq9-Secreto-Unico");
    // The sink is told to ask for STARTTLS, to offer LOGIN alone and to know just this user and
    // password, so a message it accepts has passed through all of them.
    sumidero->modo({{QStringLiteral("starttls"), true},
                    {QStringLiteral("auth"), QJsonArray{QStringLiteral("LOGIN")}},
                    {QStringLiteral("usuario"), QStringLiteral("ventas")},
                    {QStringLiteral("clave"), clave}});
    int id = -1;
    // Arranged before the window exists, because the call that opens it returns only when the
    // window has closed. Everything in this block therefore runs during that call, and what it
    // captures by reference is still alive.
    AlAbrir([&](QDialog* d) {
        TFrmMailCuentasABM* f = Frm(d);
        EXPECT_EQ(f->windowTitle(), QStringLiteral("ABM Cuentas de sistema"));
        EXPECT_FALSE(f->cxBtnGrabar->isEnabled());
        EXPECT_FALSE(f->EdtCuentaMail->isEnabled());
        f->cxBtnNuevo->click();
        EXPECT_TRUE(f->cxBtnGrabar->isEnabled());
        EXPECT_TRUE(f->EdtCuentaMail->isEnabled());
        // A new account starts with the standard ports of SMTP and POP3; the sink listens on a
        // port of its own, which replaces the 25 below.
        EXPECT_EQ(f->EdtSMTPPort->value(), 25);
        EXPECT_EQ(f->EdtPOP3Port->value(), 110);
        EXPECT_EQ(f->MemPieMensajeDef->toPlainText(),
                  QStringLiteral("Cordialmente.\nCasa Central\nTel/Fax: 0351-4223344/"));
        EXPECT_TRUE(f->ChkConAutenticacion->isChecked());
        EXPECT_TRUE(f->BtnContrasenia->isEnabled());
        f->EdtCuentaMail->setText(QStringLiteral("envios@ferre.test"));
        f->EdtSMTP->setText(QStringLiteral("127.0.0.1"));
        f->EdtSMTPPort->setValue(sumidero->puerto());
        // The user-and-password dialog asks the user (offered as it is) and
        // the password (offered empty, masked).
        bool pregunto = false;
        // The click on the password button does not return until the inner dialog is answered, so
        // its answer has to be arranged first. An ASSERT in here leaves only this lambda, and a
        // dialog that did not open would leave no trace, which is why `pregunto` is checked after
        // the click.
        AlAbrir([&](QDialog* d) {
            auto* p = qobject_cast<TFrmPsw*>(d);
            ASSERT_NE(p, nullptr);
            pregunto = true;
            EXPECT_EQ(p->windowTitle(), QStringLiteral("Ingrese usuario y contraseña"));
            EXPECT_TRUE(p->EdtUsuario->isVisibleTo(p));
            EXPECT_EQ(p->EdtClave->text(), QString());
            EXPECT_EQ(p->EdtClave->echoMode(), QLineEdit::Password);
            p->EdtUsuario->setText(QStringLiteral("ventas"));
            p->EdtClave->setText(clave);
            p->cxBtnAceptar->click();
        });
        f->BtnContrasenia->click();
        EXPECT_TRUE(pregunto);
        f->cxBtnGrabar->click();
        // Saving ends the edit: the button and the boxes go back to the disabled state the window
        // opened with.
        EXPECT_FALSE(f->cxBtnGrabar->isEnabled());
        EXPECT_FALSE(f->EdtCuentaMail->isEnabled());
        // The whole list of messages is compared next, so whatever was said while the account was
        // being made has to go first.
        seam.clear();
        f->cxBtnTest->click();
        EXPECT_EQ(seam.messages(), QStringList{QStringLiteral("Conexión exitosa.")});
        Tecla(Foco(f), Qt::Key_F2);
    });
    EXPECT_EQ(PrendeFrmMailCuentasABM(true, {}, id), mrOk);
    ASSERT_GT(id, 0);

    // The "&Test" click may already have left a session in the sink, so the sending is counted as
    // one more than before: with 1 session here, the list must hold 2 afterwards, and the last is
    // the one looked at.
    const int antes = sumidero->cuantasSesiones();
    TRMail m;
    ASSERT_TRUE(InicRMail(id, m));
    // The account is read back from the database, and the password comes out as it was typed.
    // Together with the table search further down, this shows that it is stored in a form that can
    // be turned back but does not hold the plain text.
    EXPECT_EQ(m.PassW, clave);
    m.MailDestinatario = QStringLiteral("cliente@cliente.test");
    EXPECT_TRUE(EnviarEmail(m));
    const QJsonArray s = sumidero->sesiones();
    ASSERT_EQ(s.size(), antes + 1);
    const QJsonObject o = s.last().toObject();
    EXPECT_TRUE(o[QStringLiteral("aceptado")].toBool());
    EXPECT_EQ(o[QStringLiteral("auth")][QStringLiteral("usuario")].toString(), QStringLiteral("ventas"));
    EXPECT_EQ(o[QStringLiteral("auth")][QStringLiteral("clave")].toString(), clave);
    // The flag sits in the record of the authentication, so it speaks of the moment the user and
    // password were given and not merely of the session.
    EXPECT_TRUE(o[QStringLiteral("auth")][QStringLiteral("tls")].toBool());
    LiberarRMail(m);

    // Nowhere in clear: the log, the tables, this process's arguments and environment.
    const QByteArray c = clave.toUtf8();
    // The log and the two process files are searched as bytes, hence the UTF-8 copy; the process
    // files separate their entries with NUL characters. The dump of the tables is text and is
    // searched with the QString.
    EXPECT_FALSE(ReadAll(NombreLog()).contains(c));
    EXPECT_FALSE(VolcadoTablasMail().contains(clave));
    EXPECT_FALSE(ReadAll(QStringLiteral("/proc/self/cmdline")).contains(c));
    EXPECT_FALSE(ReadAll(QStringLiteral("/proc/self/environ")).contains(c));
}

TEST_F(FrmMailCuentasABM, SelectorSinCuentasNoAbreVentana)
{
    ConnectModule(schema, 1, 2); // the branch has one account, of kind 1
    // A value no account here is expected to have, so the later check shows that a cancelled call
    // leaves the caller's id alone.
    int id = 77;
    bool abrio = false;
    // Should a window open after all, it is closed at once and told.
    QTimer::singleShot(0, [&] {
        if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            abrio = true;
            d->done(mrCancel);
        }
    });
    // Kind 2 is asked for and the branch has none: the call must give the message and return
    // without opening anything. Had a window opened, its event loop would have fired the timer
    // above, which closes it so that the test does not hang.
    EXPECT_EQ(PrendeFrmMailCuentasABM(false, {2}, id), mrCancel);
    EXPECT_EQ(seam.messages(),
              QStringList{
                  QStringLiteral("No se encuentran cuentas E-Mail de sistema disponibles para la operación deseada.")});
    EXPECT_EQ(id, 77);
    // With no window, the zero timer is still waiting. It has to fire here, while there is no
    // dialog; left pending, it would run inside the picker opened next and cancel it.
    QApplication::processEvents();
    EXPECT_FALSE(abrio);

    // With an account to offer it opens as a picker and gives it back.
    AlAbrir([&](QDialog* d) {
        TFrmMailCuentasABM* f = Frm(d);
        EXPECT_EQ(f->windowTitle(), QStringLiteral("Seleccione una cuenta E-Mail de envio"));
        EXPECT_TRUE(f->PnlEdicion->isHidden());
        EXPECT_TRUE(f->PnlBotonesABM->isHidden());
        EXPECT_EQ(f->cxGrid->rowCount(), 1);
        Tecla(Foco(f), Qt::Key_F2);
    });
    // Kind 1 matches the one account of the branch, so F2 takes the only row and the id changes
    // from 77 to 2.
    EXPECT_EQ(PrendeFrmMailCuentasABM(false, {1}, id), mrOk);
    EXPECT_EQ(id, 2);
}

// The copy-to-seller box follows the group; the debit notes' boxes write
// their misspelt columns; "&Test" against a closed port.
TEST_F(FrmMailCuentasABM, GruposYPruebaContraPuertoCerrado)
{
    AlAbrir([&](QDialog* d) {
        TFrmMailCuentasABM* f = Frm(d);
        // The row is looked up by its address so that the test does not depend on the order of the
        // grid; the id is then checked before anything is edited.
        for (int r = 0; r < f->cxGrid->rowCount(); ++r)
            if (f->cxGrid->item(r, 1)->text() == QLatin1String("ventas@ferrecentro.com.ar"))
                f->cxGrid->setCurrentCell(r, 1);
        ASSERT_EQ(f->IdCuentaActual(), 1);
        f->cxBtnEdita->click();
        f->ElegirGrupo(7);
        EXPECT_TRUE(f->ChkAVendedor->isHidden());
        EXPECT_EQ(f->ChkEnvia->text(), QStringLiteral("Enviar Orden de Pago"));
        f->ElegirGrupo(0);
        EXPECT_FALSE(f->ChkAVendedor->isHidden());
        EXPECT_EQ(f->ChkEnvia->text(), QStringLiteral("Enviar Facturas"));
        // Two groups are changed within one edit and saved once. The tick given to group 0 has to
        // survive the move to group 1, and it is seen again when group 0 is chosen after saving.
        f->ChkAVendedor->setChecked(true);
        f->ElegirGrupo(1);
        f->ChkAuto->setChecked(true);
        f->ChkAVendedor->setChecked(true);
        f->cxBtnGrabar->click();
        f->ElegirGrupo(0);
        EXPECT_TRUE(f->ChkAVendedor->isChecked());

        // The stored password is never offered; an empty answer keeps it.
        f->cxBtnEdita->click();
        // The dash differs from any expected answer. Since the password is expected to be empty,
        // starting from an empty text could not tell a dialog that offered nothing from one that
        // did not open.
        QString ofrecido = QStringLiteral("-");
        QString claveOfrecida = QStringLiteral("-");
        AlAbrir([&](QDialog* d) {
            auto* p = qobject_cast<TFrmPsw*>(d);
            ASSERT_NE(p, nullptr);
            ofrecido = p->EdtUsuario->text();
            claveOfrecida = p->EdtClave->text();
            // Accepted without typing, so the password goes back empty; the account read from the
            // database further down must still hold the earlier one.
            p->cxBtnAceptar->click();
        });
        f->BtnContrasenia->click();
        EXPECT_EQ(ofrecido, QStringLiteral("ventas@ferrecentro.com.ar"));
        EXPECT_EQ(claveOfrecida, QString());
        f->cxBtnGrabar->click();
        TRMail r;
        ASSERT_TRUE(InicRMail(1, r));
        EXPECT_EQ(r.PassW, QStringLiteral("correo-demo"));

        // A point of sale attached twice stays once.
        f->cxBtnEdita->click();
        const QString antes = f->EdtPtosVta->text();
        // The window asks this replaceable function for the point of sale, so no picker has to be
        // driven. It answers 2, which the account already has, and the text of the box must stay
        // as it was.
        f->ElegirPtoVta = [] { return qint64(2); };
        f->BtnAgregarPtoVta->click();
        EXPECT_EQ(f->EdtPtosVta->text(), antes);

        seam.clear();
        TMailCuentasABM& m = f->Modelo();
        m.Editar();
        m.Edicion().SMTP = QStringLiteral("127.0.0.1");
        m.Edicion().SMTPPort = 1; // nobody listens there
        // The new server is set through the model and not through the boxes. An empty result from
        // Grabar counts as saved; a value would stop the test before the connection is tried.
        ASSERT_FALSE(m.Grabar().has_value());
        f->cxBtnTest->click();
        EXPECT_EQ(seam.messages(), QStringList{QStringLiteral("Imposible conectar al servidor SMTP : 127.0.0.1:1")});

        seam.clear();
        f->BtnVariables->click();
        ASSERT_EQ(seam.events().size(), 1);
        EXPECT_EQ(seam.events()[0].caption, QStringLiteral("Variables de Mensaje"));
        EXPECT_EQ(seam.events()[0].text.split(QLatin1Char('\n')).mid(5, 4),
                  (QStringList{QStringLiteral("@TELEFONOEMISOR"), QStringLiteral("@WEBEMISOR"), QString(),
                               QStringLiteral("@CODIGOCLIENTE")}));

        // Esc cancels an edit first, then closes.
        f->cxBtnEdita->click();
        ASSERT_TRUE(f->Modelo().Editando());
        Tecla(Foco(f), Qt::Key_Escape);
        EXPECT_FALSE(f->Modelo().Editando());
        EXPECT_TRUE(d->isVisible());
        Tecla(Foco(f), Qt::Key_Escape);
    });
    int id = 0;
    // The window closes with Esc and reports a cancel, yet what was saved along the way stays. Of
    // the three ones read below, the first comes from the box ticked in group 0 and the other two
    // from those ticked in group 1.
    EXPECT_EQ(PrendeFrmMailCuentasABM(true, {}, id), mrCancel);
    QSqlQuery q = DtMod->query(QStringLiteral("SELECT EnviaFacturasAVendedor, EnviaNotasDeDeditoAuto, "
                                              "EnviaNotasDeDeditoAVendedor FROM CuentasMailComprobantes "
                                              "WHERE Id_CuentaMail = 1"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ((QList<int>{q.value(0).toInt(), q.value(1).toInt(), q.value(2).toInt()}), (QList<int>{1, 1, 1}));
}

} // namespace
