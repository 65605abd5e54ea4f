// The payment dialogs offscreen on the real server: the payment mode's
// buttons and focus for a set of condition types and its keys; the change
// dialog with either decimal separator (change, OK allowed or not, what the
// caller gets back, 100.129 taken as 100.12) and its "&Cta.Cte (F8)", which
// shows the statement of a customer who keeps a current account.
#include "core/data/DataModule.h"
#include "core/data/Divisas.h"
#include "core/data/UsuarioActivo.h"
#include "core/data/Usuarios.h"
#include "core/ui/UiKeys.h"
#include "invoicing/ui/FrmModoPago.h"
#include "support/QStringPrint.h"
#include "support/ScriptedSeam.h"
#include "support/TestDb.h"
#include "treasury/CuentaCorrienteMuestra.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>

using namespace trv;
using namespace trv::test;

namespace {

// The parameter is the name of a locale, so each test runs once with a decimal comma and once with
// a point. The company is built once for the whole suite and shared by all those runs, while the
// connection and the active user are renewed for each; rows written by one test are therefore seen
// by the next.
class FrmModoPago : public ::testing::TestWithParam<const char*> {
protected:
    static void SetUpTestSuite() { schema = new QString(FreshCompany(QStringLiteral("frmmodopago"), true)); }
    static void TearDownTestSuite()
    {
        delete schema;
        schema = nullptr;
    }
    void SetUp() override
    {
        // Comes before any dialog is made, because widgets take the default locale when they are
        // created, and T() reads that same default.
        QLocale::setDefault(QLocale(QString::fromLatin1(GetParam())));
        VaciarRUsuarios(UsuarioActivo);
        ConnectModule(*schema, 1, 1);
        SetUsuarioActivoById(1);
    }
    void TearDown() override
    {
        LiberarDataModule();
        QLocale::setDefault(m_antes);
    }
    // A number as the workstation types and shows it.
    static QString T(const char* conPunto)
    {
        QString s = QString::fromLatin1(conPunto);
        const int punto = int(s.indexOf(QLatin1Char('.')));
        // A text without a point, such as "1000", is left as it is. With es_AR "100.129" becomes
        // "100,129". No thousands separator is added, so this only serves amounts shown without
        // one.
        if (punto >= 0)
            s[punto] = QLocale().decimalPoint().at(0);
        return s;
    }
    static inline QString* schema = nullptr;
    ScriptedSeam seam;

private:
    // Built together with the fixture, before SetUp changes the default, so it holds the locale
    // that was in force earlier and TearDown can put it back.
    QLocale m_antes;
};

// Customers of the demo company: 3 keeps a current account without
// movements, 4 keeps none.
constexpr qint32 kConCtaCte = 3;
constexpr qint32 kSinCtaCte = 4;

} // namespace

// The keys follow the buttons: F2 the current account, F3 the combined payment, F4 cash. A set
// limits the buttons, {1, 4} leaving out the current account and {2, 5} leaving out cash, while
// the empty set limits nothing.
TEST_P(FrmModoPago, TheTypesEnableTheButtonsAndTheKeysChoose)
{
    struct Caso {
        TSetOfByte tipos;
        bool ctaCte, combinado, contado;
        const char* foco;
        QList<int> teclas; // the last one closes the dialog
        quint8 modo;
    } casos[] = {
        // F2 on the disabled current account does nothing, Esc neither.
        {SetOfByte({1, 4}), false, true, true, "BtnContado", {Qt::Key_F2, Qt::Key_Escape, Qt::Key_F4}, CPContado},
        {TSetOfByte(), true, true, true, "BtnCtaCte", {Qt::Key_F3}, CPCombinado},
        {SetOfByte({2, 5}), true, true, false, "", {Qt::Key_F4, Qt::Key_F2}, CPCtaCte},
    };
    for (const Caso& c : casos) {
        AlAbrir([&c](QDialog* d) {
            auto* f = qobject_cast<TFrmModoPago*>(d);
            ASSERT_NE(f, nullptr);
            EXPECT_EQ(f->windowTitle(), QStringLiteral("Seleccione forma de pago"));
            // The caption is put together from the default currency as the program reads it, so
            // the test doesn't depend on which one the company uses.
            EXPECT_EQ(f->BtnContado->text(), QStringLiteral("Pago Total C&ontado en ") +
                                                 GetDivisaNombre(GetCodDivisaDefault()) + QStringLiteral(" [F4]"));
            EXPECT_EQ(f->BtnCtaCte->isEnabled(), c.ctaCte);
            EXPECT_EQ(f->BtnCombinado->isEnabled(), c.combinado);
            EXPECT_EQ(f->BtnContado->isEnabled(), c.contado);
            // An empty name means the case doesn't check the focus.
            if (*c.foco) {
                EXPECT_EQ(f->focusWidget() ? f->focusWidget()->objectName() : QString(), QString::fromLatin1(c.foco));
            }
            for (int i = 0; i < c.teclas.size(); ++i) {
                // The keys before the last one belong to disabled buttons or to Esc and must leave
                // the window open. After the last key the window is not looked at any more, since
                // that key closes it.
                if (i + 1 < c.teclas.size()) {
                    Tecla(f, c.teclas[i]);
                    EXPECT_TRUE(f->isVisible());
                } else {
                    Tecla(f, c.teclas[i]);
                }
            }
        });
        EXPECT_EQ(PrendeFrmModoPago(c.tipos), c.modo);
    }
}

TEST_P(FrmModoPago, TheChangeAndWhatTheCallerGetsBack)
{
    struct Caso {
        qint32 cliente;
        double debido;
        QString recibido;
        QString vuelto;
        bool ok;
        int tecla;
        int resultado;
        double aCobrar, recibidoFinal;
    } casos[] = {
        {kSinCtaCte, 800, T("1000"), T("200.00"), true, Qt::Key_F2, 1, 800, 1000},
        {kConCtaCte, 800, T("1000"), T("200.00"), true, Qt::Key_Return, 1, 800, 1000},
        // Without current account the amount must be covered: OK stays off.
        {kSinCtaCte, 800, T("500"), T("-300.00"), false, Qt::Key_Escape, 2, 500, 500},
        {kConCtaCte, 800, T("500"), T("-300.00"), true, Qt::Key_F2, 1, 500, 500},
        {kSinCtaCte, 100, T("100.129"), T("0.13"), true, Qt::Key_F2, 1, 100, 100.12},
        {kSinCtaCte, 99.99, T("99.999"), T("0.01"), true, Qt::Key_F2, 1, 99.99, 99.99},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.recibido.toStdString());
        AlAbrir([&c](QDialog* d) {
            auto* f = qobject_cast<TFrmDlgVuelto*>(d);
            ASSERT_NE(f, nullptr);
            EXPECT_EQ(f->windowTitle(), QStringLiteral("Calculo de Importe Vuelto"));
            EXPECT_EQ(f->LblDivRecibido->text(), QStringLiteral("U$S"));
            EXPECT_EQ(f->focusWidget(), f->EdtImporteRecibido);
            // Nothing has been typed yet; OK is decided only once there is an amount.
            EXPECT_FALSE(f->cxBtnAceptar->isEnabled());
            EXPECT_EQ(f->BtnCtaCte->isEnabled(), c.cliente == kConCtaCte);
            Escribe(f, c.recibido);
            EXPECT_EQ(f->EdtImporteRecibido->text(), c.recibido);
            EXPECT_EQ(f->EdtVuelto->text(), c.vuelto);
            EXPECT_EQ(f->cxBtnAceptar->isEnabled(), c.ok);
            // With OK off, neither F2 nor Return may get round it, so both are tried before the
            // Esc that closes the dialog.
            if (!c.ok) {
                Tecla(f->EdtImporteRecibido, Qt::Key_F2);
                Tecla(f->EdtImporteRecibido, Qt::Key_Return);
                EXPECT_TRUE(f->isVisible());
            }
            Tecla(f->EdtImporteRecibido, c.tecla);
        });
        // Goes in as the debt and comes out as the amount to collect, so it is set again for every
        // case.
        double aCobrar = c.debido;
        double recibido = 0;
        // The third argument is true for the customer without current account and makes covering
        // the whole debt a condition for OK.
        EXPECT_EQ(PrendeFrmDlgVuelto(c.cliente, QStringLiteral("U$S"), c.cliente == kSinCtaCte, aCobrar, recibido),
                  c.resultado);
        EXPECT_EQ(aCobrar, c.aCobrar);
        EXPECT_EQ(recibido, c.recibidoFinal);
    }
}

TEST_P(FrmModoPago, F8ShowsTheStatementOfACustomerWithCurrentAccount)
{
    // The statement asks for its permission.
    Conexion().exec(QStringLiteral("DELETE FROM UsuariosPermisos WHERE Id_Usuario = 1 AND Id_Permiso = 30"));
    // The row is deleted before it is inserted because the company is shared: the run with the
    // second locale would find the one left by the first.
    Conexion().exec(QStringLiteral("INSERT INTO UsuariosPermisos (Id_Usuario, Usuario, Id_Permiso, Valor, Estado) "
                                   "VALUES (1, 'admin', 30, NULL, 20)"));
    for (qint32 cliente : {kConCtaCte, kSinCtaCte}) {
        seam.clear();
        AlAbrir([](QDialog* d) {
            auto* f = qobject_cast<TFrmDlgVuelto*>(d);
            // For customer 4 the button is disabled, so the key must do nothing; for customer 3
            // the dialog has to be still open after the statement is done.
            Tecla(f->EdtImporteRecibido, Qt::Key_F8);
            EXPECT_TRUE(f->isVisible());
            Tecla(f->EdtImporteRecibido, Qt::Key_Escape);
        });
        double aCobrar = 800, recibido = 0;
        EXPECT_EQ(PrendeFrmDlgVuelto(cliente, QStringLiteral("$"), cliente == kSinCtaCte, aCobrar, recibido), 2);
        // Customer 3 has no movements: the statement says so.
        EXPECT_EQ(seam.messages(), cliente == kConCtaCte ? QStringList{kSinMovimientosCtaCte} : QStringList{});
    }
}

// es_AR writes the decimals with a comma and en_US with a point.
INSTANTIATE_TEST_SUITE_P(Separadores, FrmModoPago, ::testing::Values("es_AR", "en_US"));
