// The taxpayer-certificate page from the company master window on the real
// server, with a local page in place of the agency's: the field "cuit"
// filled with the company's digits, the clipboard, and the certificate
// stored as an 800 x 1300 JPEG with the dates the user confirms.
#include "core/data/Consulta.h"
#include "core/data/DataModule.h"
#include "core/data/UsuarioActivo.h"
#include "core/data/Usuarios.h"
#include "core/settings/IniFile.h"
#include "core/settings/IniSistema.h"
#include "core/text/Fechas.h"
#include "core/ui/InputDlgs.h"
#include "core/ui/UiKeys.h"
#include "entities/EmpresasColumnas.h"
#include "support/ProveedoresPrueba.h"
#include "taxexports/ui/ProveedorImpuestos.h"
#include "entities/ui/FrmEmpresasABM.h"
#include "printing/ConsultasWeb.h"
#include "printing/ui/EsperaVentanas.h"
#include "printing/ui/FrmGoogleMaps.h"
#include "printing/ui/FrmWebVerificaCUIT.h"
#include "printing/ui/PaginaWeb.h"
#include "support/ColumnasTabla.h"
#include "support/QStringPrint.h"
#include "support/ScriptedSeam.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QDateEdit>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QWebEngineView>

using namespace trv;
using namespace trv::test;

namespace {

const QStringList kSeeds{QStringLiteral("db/demo/010-empresa.sql"),
                         QStringLiteral("db/demo/050-usuarios-impuestos.sql"),
                         QStringLiteral("db/demo/200-empresas.sql"),
                         QStringLiteral("db/demo/300-divisas.sql"),
                         QStringLiteral("db/demo/750-estados-puntosdeventa-clases.sql"),
                         QStringLiteral("db/demo/770-codificacion-zonas-categorias.sql")};

// The agency's page as far as the window cares: a form with the field
// "cuit" and a page taller than the window.
const char* kPaginaConstancia = R"html(<html><body>
<h1>Constancia de Inscripción</h1>
<form name="consulta" action="#"><input type="text" name="cuit" id="cuit"><input type="submit" value="Consultar"></form>
<div style="height: 2000px; background: linear-gradient(white, navy)"></div>
</body></html>)html";

// Reads a field of the first form on the page. The wrapper is made anew for each call, so this can
// be polled while the page is still loading or being filled.
QString ValorCampo(TFrmWebVerificaCUIT* w, const QString& campo)
{
    TPaginaWebEngine p(w->WebBrowserAFIP);
    return TWebControl(&p).WebFormFieldValue(0, campo);
}

// Counts the stored certificates of one company, for comparing before and after.
int Constancias(qint32 idEmp)
{
    return Valor<int>(QStringLiteral("SELECT COUNT(*) FROM Empresas_ConstanciasCuit WHERE Id_Empresa = %1").arg(idEmp));
}

// Answers the next date dialog of that title: accepted (F2) or cancelled (Esc),
// telling the date it proposed.
void FechaDialogo(const QString& titulo, bool aceptar, QDate* propuesta)
{
    // This only arms the answer and returns at once; the dialog is handled later, when it becomes
    // active. The title is needed because both dates are asked by the same class: it lets an
    // answer wait past the other dialog. It is compared exactly, including the space at the end of
    // "Vigencia hasta ". What `propuesta` points to must live until then.
    AlAbrirVentana<TFrmDlgFecha>(
        [aceptar, propuesta](TFrmDlgFecha* d) {
            if (propuesta)
                *propuesta = d->DtTmPckFecha->date();
            Tecla(Foco(d), aceptar ? Qt::Key_F2 : Qt::Key_Escape);
        },
        titulo);
}

} // namespace

class FrmWebVerificaCUITTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { schema = FreshCompany(QStringLiteral("webcuit"), false, kSeeds); }
    void SetUp() override
    {
        VaciarRUsuarios(UsuarioActivo);
        ConnectModule(schema, 1, 1);
        // A fatal failure in SetUp skips the body of the test, so no window is opened without an
        // active user.
        ASSERT_TRUE(SetUsuarioActivoById(1));
        InstalarImpuestosUi();
        InicIni();
        const QString pagina = dir.filePath(QStringLiteral("constancia.html"));
        QFile f(pagina);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(kPaginaConstancia);
        f.close();
        // Points the window at the local page through the same setting the program reads. The
        // folder is new for each test, so TearDown blanks the setting and leaves no path to a
        // deleted file.
        IniFile(NombreINI())
            .WriteString(SeccionIniSistema(), kSettingUrlConstanciaCuit, QUrl::fromLocalFile(pagina).toString());
    }
    void TearDown() override
    {
        IniFile(NombreINI()).WriteString(SeccionIniSistema(), kSettingUrlConstanciaCuit, QString());
        LiberarDataModule();
    }
    static QString schema;
    ScriptedSeam seam;
    RestauraProveedor<TProveedorImpuestos> restaura;
    QTemporaryDir dir;
};
QString FrmWebVerificaCUITTest::schema;

TEST_F(FrmWebVerificaCUITTest, AddFillsTheDigitsAndStoresTheCertificatePicture)
{
    // An empty text means that the columns the code lists and those of the real table agree; if
    // they did not, the storing below would fail for that reason.
    EXPECT_EQ(DiferenciasConTabla(ColumnasConstanciaCuit()), QString());
    // Leaves the table empty, so that the single row expected later is the one stored here,
    // whatever order the tests run in.
    AdminSql(schema, QStringLiteral("DELETE FROM Empresas_ConstanciasCuit;"));
    TFrmEmpresasABM f(1);
    QString campo, cabecera, portapapeles, titulo;
    QDate desde, hasta;
    AlAbrirVentana<TFrmWebVerificaCUIT>([&](TFrmWebVerificaCUIT* w) {
        titulo = w->windowTitle();
        // Loaded and filled are waited for together. The texts after the assertion are put
        // together only when it fails, to show which of the two was missing and where the view had
        // got to.
        ASSERT_TRUE(EsperarQue([&] { return w->DocLoaded() && !ValorCampo(w, QStringLiteral("cuit")).isEmpty(); }))
            << w->DocLoaded() << " " << seam.messages().join(QLatin1Char('|')).toStdString() << " "
            << w->WebBrowserAFIP->url().toString().toStdString();
        campo = ValorCampo(w, QStringLiteral("cuit"));
        cabecera = w->EdtEmpresa->text();
        portapapeles = QGuiApplication::clipboard()->text();
        // The question and both dates are answered in advance, because the click on save runs
        // through all three before it returns. The two date answers are armed together and sort
        // themselves out by title.
        seam.answerMessage(mrYes);
        FechaDialogo(QStringLiteral("Vigencia a partir de"), true, &desde);
        FechaDialogo(QStringLiteral("Vigencia hasta "), true, &hasta);
        w->BtnGuardar->click();
        w->BtnSalir->click();
    });
    f.BtnConstanciaAgregar->click();
    EXPECT_EQ(titulo, QStringLiteral("Constancia C.U.I.T - Afip"));
    // Stored as 30-70845612-4: the page, the header and the clipboard get digits.
    EXPECT_EQ(campo, QStringLiteral("30708456124"));
    EXPECT_EQ(cabecera, QStringLiteral("1  CONSTRUCTORA MEDITERRANEA S.R.L.  30708456124"));
    EXPECT_EQ(portapapeles, QStringLiteral("30708456124"));
    EXPECT_TRUE(seam.messages().contains(QStringLiteral("Desea guardar Contancia de CUIT?")));
    const QDate hoy = GetServerDateTime().date();
    // The proposed start follows the clock of the server and the proposed end that of this
    // machine, six months on. addMonths stays inside the month: from 31 August it gives the last
    // day of February.
    EXPECT_EQ(desde, hoy);
    EXPECT_EQ(hasta, QDate::currentDate().addMonths(6));

    QSqlQuery q = Conexion().query(QStringLiteral("SELECT Imagen, FechaDesde, FechaHasta, Estado, Id_Comprobante "
                                                  "FROM Empresas_ConstanciasCuit WHERE Id_Empresa = 1"));
    ASSERT_TRUE(q.next());
    const QImage imagen = QImage::fromData(q.value(0).toByteArray(), "JPG");
    // The picture is decoded from the stored bytes, so the size holds for what is in the database
    // and not for what was on the screen.
    EXPECT_EQ(imagen.size(), QSize(800, 1300));
    EXPECT_EQ(q.value(1).toDate(), hoy);
    EXPECT_EQ(q.value(2).toDate(), QDate::currentDate().addMonths(6));
    EXPECT_EQ(q.value(3).toInt(), 20);
    EXPECT_TRUE(q.value(4).isNull());
    // One save makes one row.
    EXPECT_FALSE(q.next());
    // The tab's grid shows it.
    ASSERT_EQ(f.GrdConstancias->rowCount(), 1);
    EXPECT_EQ(f.GrdConstancias->item(0, 0)->text(), hoy.toString(QStringLiteral("dd/MM/yyyy")));
}

TEST_F(FrmWebVerificaCUITTest, DecliningOrCancellingADateStoresNothing)
{
    struct Caso {
        const char* nombre;
        int respuesta;
        int fechasAceptadas; // -1: no date dialog opens
    };
    const Caso casos[] = {
        {"declined", mrNo, -1}, {"first date cancelled", mrYes, 0}, {"second date cancelled", mrYes, 1}};
    // The number before is the reference, not zero, since the first test may have left its row in
    // the shared schema.
    const int antes = Constancias(1);
    for (const Caso& c : casos) {
        TREmpresa e;
        e.IdEmpresa = 1;
        e.Codigo = "1";
        e.Nombre = "CONSTRUCTORA MEDITERRANEA S.R.L.";
        e.CUIT = "30-70845612-4";
        // Starts as true so that a callback that did not run fails the check for false.
        bool guardo = true;
        QSize tamanio, tamanioDespues;
        AlAbrirVentana<TFrmWebVerificaCUIT>([&](TFrmWebVerificaCUIT* w) {
            ASSERT_TRUE(EsperarQue([&] { return w->DocLoaded(); }));
            tamanio = w->WebBrowserAFIP->size();
            seam.answerMessage(c.respuesta);
            // With -1 no dialog is armed. With 0 the first date is armed and 0 > 0 is false, so it
            // gets Esc and no second one is expected. With 1 the first gets F2 and the second,
            // armed below, gets Esc.
            if (c.fechasAceptadas >= 0)
                FechaDialogo(QStringLiteral("Vigencia a partir de"), c.fechasAceptadas > 0, nullptr);
            if (c.fechasAceptadas >= 1)
                FechaDialogo(QStringLiteral("Vigencia hasta "), false, nullptr);
            // Called directly, without the button, to have its result; it returns only after the
            // question and any date dialogs have been answered.
            guardo = w->GuardarConstancia();
            tamanioDespues = w->WebBrowserAFIP->size();
            Tecla(w, Qt::Key_Escape);
        });
        PrendeFrmWebVerificaCUIT(e);
        EXPECT_FALSE(guardo) << c.nombre;
        // The view must have its earlier size again after every refusal, so that the page can
        // still be used in the open window.
        EXPECT_EQ(tamanioDespues, tamanio) << c.nombre;
        EXPECT_EQ(Constancias(1), antes) << c.nombre;
    }
}

TEST_F(FrmWebVerificaCUITTest, ACuitWithLettersLeavesThePageAsLoaded)
{
    TREmpresa e;
    e.IdEmpresa = 1;
    e.Codigo = "1";
    e.Nombre = "CONSTRUCTORA MEDITERRANEA S.R.L.";
    // A letter stands in place of one digit. Dropping the dashes gives 307084A6124, which still
    // has eleven characters, so the length alone would not give it away.
    e.CUIT = "30-7084A612-4";
    // Differs from the empty text expected, which shows that the field was really read and found
    // empty.
    QString campo = QStringLiteral("sin leer");
    QString cabecera;
    AlAbrirVentana<TFrmWebVerificaCUIT>([&](TFrmWebVerificaCUIT* w) {
        // Only loading is waited for: the field is expected to stay empty, so waiting for a value
        // would run until the time is over.
        ASSERT_TRUE(EsperarQue([&] { return w->DocLoaded(); }));
        campo = ValorCampo(w, QStringLiteral("cuit"));
        cabecera = w->EdtEmpresa->text();
        w->BtnSalir->click();
    });
    EXPECT_EQ(PrendeFrmWebVerificaCUIT(e), 1);
    EXPECT_EQ(campo, QString());
    // The header still shows the number without its dashes, letter included; only the page is left
    // unfilled.
    EXPECT_EQ(cabecera, QStringLiteral("1  CONSTRUCTORA MEDITERRANEA S.R.L.  307084A6124"));
}
