// The page control on the embedded engine with local pages only: forms by
// index, fields by name, values, links, body, append, load, save, and the
// bounded wait of a page whose script does not answer.
#include "core/seam/AppError.h"
#include "core/settings/IniFile.h"
#include "core/settings/IniSistema.h"
#include "printing/ui/EsperaVentanas.h"
#include "printing/ui/PaginaWeb.h"
#include "support/QStringPrint.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QWebEngineView>

using namespace trv;
using namespace trv::test;

namespace {

// Two forms of the same name; the first holds a text box with id a and
// name b, the field "cuit", a button, a list, a memo and a nameless box.
const QString kPaginaFormularios =
    QStringLiteral("<html><body><p>Consulta de constancia</p>"
                   "<form name=\"datos\"><input type=\"text\" id=\"a\" name=\"b\"><input name=\"cuit\">"
                   "<button id=\"btnEnviar\">Consultar</button>"
                   "<select name=\"tipo\"><option value=\"1\">Uno</option><option value=\"2\">Dos</option></select>"
                   "<textarea name=\"nota\"></textarea><input type=\"text\" id=\"solo\"></form>"
                   "<form name=\"datos\"><input name=\"cuit\"></form>"
                   "<a href=\"http://ejemplo.test/uno\">uno</a> <a href=\"http://ejemplo.test/dos\">dos</a>"
                   "</body></html>");

class PaginaWeb : public ::testing::Test {
protected:
    void SetUp() override
    {
        InicIni();
        vista.resize(800, 600);
        vista.show();
    }
    void TearDown() override
    {
        IniFile(NombreINI()).WriteString(SeccionIniSistema(), kSettingEsperaPaginaWeb, QString());
    }
    QWebEngineView vista;
    TPaginaWebEngine pagina{&vista};
};

} // namespace

TEST_F(PaginaWeb, FormsFieldsAndLinksFollowTheirListingRules)
{
    TWebControl w(&pagina);
    w.WebLoadHTML(kPaginaFormularios);
    w.WebFormNames();
    w.WebFormNames();
    EXPECT_EQ(w.Forms(), (QStringList{"datos", "datos", "datos", "datos"}));
    w.WebFormFields(QStringLiteral("otro nombre"));
    EXPECT_EQ(w.Fields(), (QStringList{"b", "cuit", "btnEnviar", "tipo", "nota"}));
    w.WebLinks();
    w.WebLinks();
    EXPECT_EQ(w.Links(), (QStringList{"http://ejemplo.test/uno", "http://ejemplo.test/dos"}));
    w.Clear();
    EXPECT_TRUE(w.Forms().isEmpty());
    EXPECT_TRUE(w.Fields().isEmpty());
    EXPECT_TRUE(w.Links().isEmpty());
}

TEST_F(PaginaWeb, ValuesReachTheFirstFormOfANameAndOnlyInputsSelectsAndMemos)
{
    TWebControl w(&pagina);
    w.WebLoadHTML(kPaginaFormularios);
    // The fill the look-up windows do: the first form of each name.
    LlenarCampoEnFormularios(pagina, QStringLiteral("cuit"), QStringLiteral("30712345671"));
    EXPECT_EQ(w.WebFormFieldValue(0, QStringLiteral("cuit")), QStringLiteral("30712345671"));
    EXPECT_EQ(w.WebFormFieldValue(1, QStringLiteral("cuit")), QString());
    struct Caso {
        QString campo, valor, leido;
    };
    const Caso casos[] = {
        {QStringLiteral("b"), QStringLiteral("por nombre"), QStringLiteral("por nombre")},
        {QStringLiteral("tipo"), QStringLiteral("2"), QStringLiteral("2")},
        {QStringLiteral("nota"), QStringLiteral("línea \"1\"\n<b>2</b>"), QStringLiteral("línea \"1\"\n<b>2</b>")},
        // A button is no field: nothing is set, nothing is read.
        {QStringLiteral("btnEnviar"), QStringLiteral("x"), QString()},
        // A field the form lacks changes nothing and raises nothing.
        {QStringLiteral("noexiste"), QStringLiteral("x"), QString()},
    };
    for (const Caso& c : casos) {
        EXPECT_NO_THROW(w.WebFormSetFieldValue(0, c.campo, c.valor));
        EXPECT_EQ(w.WebFormFieldValue(0, c.campo), c.leido) << c.campo.toStdString();
    }
    EXPECT_EQ(w.WebFormFieldValue(1, QStringLiteral("cuit")), QString());
    EXPECT_TRUE(w.WebFormGet(1).startsWith(QStringLiteral("<form name=\"datos\">")));
    EXPECT_THROW(w.WebFormGet(2), AppError);
}

TEST_F(PaginaWeb, BodyIsReadAppendedLoadedAsUtf8AndSavedWholeOrNotAtAll)
{
    TWebControl w(&pagina);
    w.WebLoadHTML(QStringLiteral("<html><body><p>Ñandú &amp; cía</p></body></html>"));
    EXPECT_EQ(w.WebContent().trimmed(), QStringLiteral("Ñandú & cía"));
    w.WebAddHTML(QStringLiteral("<p id=\"agregado\">Añadido</p>"));
    EXPECT_TRUE(w.WebHTMLCode().endsWith(QStringLiteral("<p id=\"agregado\">Añadido</p>")));
    EXPECT_EQ(w.WebContent().trimmed(), QStringLiteral("Ñandú & cía\n\nAñadido"));

    QTemporaryDir dir;
    const QString archivo = dir.filePath(QStringLiteral("pagina.html"));
    w.WebSaveAsHTML(archivo);
    QFile f(archivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString guardado = QString::fromUtf8(f.readAll());
    EXPECT_TRUE(guardado.startsWith(QStringLiteral("<!DOCTYPE html>\n<html>")));
    EXPECT_TRUE(guardado.contains(QStringLiteral("<p id=\"agregado\">Añadido</p>")));
    // A file that cannot be written: the error, and nothing left behind.
    const QString imposible = dir.filePath(QStringLiteral("no/existe/pagina.html"));
    try {
        w.WebSaveAsHTML(imposible);
        ADD_FAILURE() << "no error";
    } catch (const AppError& e) {
        EXPECT_EQ(QString::fromUtf8(e.what()), QStringLiteral("SaveAs HTML fail!"));
    }
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"pagina.html"});
    // Without a page nothing happens.
    TWebControl nada(nullptr);
    EXPECT_NO_THROW(nada.WebSaveAsHTML(archivo));
    EXPECT_NO_THROW(nada.WebLinks());
    EXPECT_TRUE(nada.Links().isEmpty());
}

TEST_F(PaginaWeb, APageWhoseScriptDoesNotAnswerEndsTheCallWithItsError)
{
    TWebControl w(&pagina);
    w.WebLoadHTML(kPaginaFormularios);
    IniFile(NombreINI()).WriteString(SeccionIniSistema(), kSettingEsperaPaginaWeb, QStringLiteral("1"));
    // The page's script keeps the page busy for four seconds.
    vista.page()->runJavaScript(
        QStringLiteral("setTimeout(function () { const t = Date.now(); while (Date.now() - t < 4000) {} }, 0);"));
    QThread::msleep(200);
    try {
        w.WebFormFieldValue(0, QStringLiteral("cuit"));
        ADD_FAILURE() << "no error";
    } catch (const AppError& e) {
        EXPECT_EQ(QString::fromUtf8(e.what()),
                  QStringLiteral("La página web no respondió a WebFormFieldValue en 1 segundos."));
    }
    // Once the page is free again, it answers.
    EXPECT_TRUE(EsperarQue([&] {
        try {
            return w.WebFormFieldValue(0, QStringLiteral("cuit")).isEmpty();
        } catch (const AppError&) {
            return false;
        }
    }));
}
