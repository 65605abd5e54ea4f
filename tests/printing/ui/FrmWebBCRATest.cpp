// The debtor page window with local pages only: the field "CUIT" filled and
// the picture opened through the seam once the page loads, and a page that
// never completes told on the status line within its time.
#include "core/settings/IniFile.h"
#include "core/settings/IniSistema.h"
#include "core/ui/UiKeys.h"
#include "printing/ConsultasWeb.h"
#include "printing/ui/EsperaVentanas.h"
#include "printing/ui/FrmWebBCRA.h"
#include "printing/ui/PaginaWeb.h"
#include "support/QStringPrint.h"
#include "support/ScriptedSeam.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QWebEngineView>

using namespace trv;
using namespace trv::test;

namespace {

class FrmWebBCRATest : public ::testing::Test {
protected:
    void SetUp() override { InicIni(); }
    void TearDown() override
    {
        // Blanks the wait that the second test shortens. TearDown also runs after a failed
        // assertion, so the short wait does not pass on to later tests.
        IniFile(NombreINI()).WriteString(SeccionIniSistema(), kSettingEsperaPaginaBCRA, QString());
    }
    ScriptedSeam seam;
};

} // namespace

TEST_F(FrmWebBCRATest, TheLoadedPageIsFilledAndItsPictureOpensInTheViewer)
{
    QTemporaryDir dir;
    const QString pagina = dir.filePath(QStringLiteral("deudores.html"));
    QFile f(pagina);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("<html><body><form name=\"consulta\"><input name=\"CUIT\"></form><p>Central de deudores</p></body></html>");
    // Closing writes out what QFile still holds in its buffer; the web engine reads the file from
    // disk.
    f.close();
    QString campo, archivo, estado;
    // Both start as the opposite of what is expected, so a callback that did not run cannot pass
    // the checks after the window.
    bool guardarAntes = true, guardarDespues = false;
    AlAbrirVentana<TFrmWebBCRA>([&](TFrmWebBCRA* w) {
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Comprueba CAI / CAE"));
        guardarAntes = w->BtnGuardar->isEnabled();
        // A failure leaves only the lambda. AlAbrirVentana then sees it and closes the dialog, so
        // the call that opened the window returns.
        ASSERT_TRUE(EsperarQue([&] { return w->DocLoaded(); }));
        // Filling is waited for apart from loading, by reading the field through a wrapper over
        // the same view until it holds something.
        TPaginaWebEngine p(w->wbWeb);
        ASSERT_TRUE(
            EsperarQue([&] { return !TWebControl(&p).WebFormFieldValue(0, QStringLiteral("CUIT")).isEmpty(); }));
        campo = TWebControl(&p).WebFormFieldValue(0, QStringLiteral("CUIT"));
        guardarDespues = w->BtnGuardar->isEnabled();
        estado = w->StPanel0->text();
        w->BtnGuardar->click();
        w->BtnSalir->click();
    });
    // Leaving with the button after a loaded page gives 1; the test below, which leaves with Esc
    // after a failed load, expects 0.
    EXPECT_EQ(PrendeUrlBCRA(QUrl::fromLocalFile(pagina).toString(), QStringLiteral("30708456124")), 1);
    EXPECT_FALSE(guardarAntes);
    EXPECT_TRUE(guardarDespues);
    EXPECT_EQ(estado, QString());
    EXPECT_EQ(campo, QStringLiteral("30708456124"));
    ASSERT_EQ(seam.events().size(), 1);
    EXPECT_EQ(seam.events().at(0).what, QStringLiteral("openDocument"));
    archivo = seam.events().at(0).text;
    EXPECT_TRUE(archivo.endsWith(QStringLiteral("/SituacionBCRA-30708456124.jpg")));
    // An image that could not be read has no size, so this covers both that the file is a JPEG and
    // that it has the full picture, not just the visible part of the window.
    EXPECT_EQ(QImage(archivo, "JPG").size(), QSize(800, 1300));
    // The file outlives the window, so the test takes it away itself.
    QFile::remove(archivo);
}

TEST_F(FrmWebBCRATest, APageThatNeverCompletesIsToldAndTheWindowCloses)
{
    // A server that takes the connection and never answers.
    QTcpServer mudo;
    ASSERT_TRUE(mudo.listen(QHostAddress::LocalHost));
    // The accepted sockets stay open and unanswered, which leaves the request hanging where a
    // refused connection would fail at once. They are children of the server and go with it.
    QList<QTcpSocket*> conexiones;
    QObject::connect(&mudo, &QTcpServer::newConnection, [&] {
        while (QTcpSocket* s = mudo.nextPendingConnection())
            conexiones << s;
    });
    // Has to be set before the window opens. The shortened wait lets the failure text arrive well
    // inside the 10000 ms allowed for it below.
    IniFile(NombreINI()).WriteString(SeccionIniSistema(), kSettingEsperaPaginaBCRA, QStringLiteral("1"));
    const QString url = QStringLiteral("http://127.0.0.1:%1/deudores").arg(mudo.serverPort());
    QString estado, panel;
    bool guardar = true;
    AlAbrirVentana<TFrmWebBCRA>([&](TFrmWebBCRA* w) {
        EXPECT_TRUE(EsperarQue([&] { return w->StPanel0->text().startsWith(QStringLiteral("Cargando....")); }, 5000));
        // Fatal, unlike the check before it, because everything read afterwards depends on the
        // final text being there. Only the beginning is compared here; the address that follows it
        // is checked once the window has closed.
        ASSERT_TRUE(EsperarQue([&] { return w->StPanel0->text().startsWith(QStringLiteral("No se pudo")); }, 10000));
        estado = w->StPanel0->text();
        panel = w->PnlStatus->text();
        guardar = w->BtnGuardar->isEnabled();
        Tecla(w, Qt::Key_Escape);
    });
    EXPECT_EQ(PrendeUrlBCRA(url, QStringLiteral("30708456124")), 0);
    EXPECT_EQ(estado, QStringLiteral("No se pudo cargar la página ") + url);
    EXPECT_EQ(panel, estado);
    EXPECT_FALSE(guardar);
    // A failed load must not open a picture.
    EXPECT_TRUE(seam.events().isEmpty());
}
