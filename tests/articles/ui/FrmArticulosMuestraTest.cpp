// The article finder offscreen on the real server: single and multiple
// selection through their entry routines, the price-type question, the
// second opening refused, the keys of the list, the panels by permission,
// and the printed list of the listed articles read back from its PDF.
#include "articles/Articulos.h"
#include "articles/ui/FrmArticulosABM.h"
#include "articles/ui/FrmArticulosMuestra.h"
#include "articles/ui/FrmArticulosRptArticulos.h"
#include "articles/ui/FrmTiposDePrecios.h"
#include "core/data/DataModule.h"
#include "invoicing/ui/FrmFacturador.h"
#include "core/data/TipoPrecioActual.h"
#include "core/data/UsuarioActivo.h"
#include "core/data/Usuarios.h"
#include "core/messages/Mensajes.h"
#include "core/text/ByteSets.h"
#include "core/ui/GrillaVista.h"
#include "core/ui/UiKeys.h"
#include "support/PdfText.h"
#include "support/QStringPrint.h"
#include "support/ScriptedSeam.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

using namespace trv;
using namespace trv::test;

namespace {

const QString kSemillaFinder = QStringLiteral("tests/articles/seeds/muestra-articulos.sql");

// Each test starts as user 1 with price type 1 over one shared schema. The finder is driven by
// keys, as a user would, and modal windows are answered by handlers set with AlAbrir before the
// call that opens them, since that call returns only when its window has closed.
class FrmMuestraArticulos : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        schema = new QString(FreshCompany(QStringLiteral("frmartmue"), true, {kSemillaFinder}));
    }
    static void TearDownTestSuite()
    {
        delete schema;
        schema = nullptr;
    }
    void SetUp() override
    {
        // The preview hook is global. It is kept here so that TearDown can put back whatever a
        // test replaces.
        previsualizar = PrevisualizarReporteArticulos;
        Conectar(1);
    }
    void TearDown() override
    {
        // Tests set this hook and the instalment callback to lambdas that capture their local
        // variables by reference. Left in place, they would be called later with references to
        // variables that no longer exist.
        PrevisualizarReporteArticulos = previsualizar;
        SetCuotasArticuloMuestra({});
        LiberarDataModule();
    }
    // Also called in the middle of a test to change user: it connects anew and goes back to price
    // type 1, so nothing of the former user's choice is carried along.
    void Conectar(quint16 usuario)
    {
        VaciarRUsuarios(UsuarioActivo);
        ConnectModule(*schema, 1, 1);
        SetUsuarioActivoById(usuario);
        SetTipoPrecioActual(1);
    }
    static QStringList Codigos(TFrmArticulosMuestra& f)
    {
        QStringList l;
        // Rows are read by number through a const cursor, so collecting the codes does not move
        // the current row that other checks depend on.
        const DataCursor& q = f.Modelo().MyQMuestra;
        for (int r = 0; r < q.recordCount(); ++r)
            l << q.record(r).value(QStringLiteral("Codigo")).toString();
        return l;
    }
    static void Buscar(QLineEdit* e, const QString& texto)
    {
        e->setText(texto);
        // It is the Return key that starts the search; setting the text alone does not.
        Tecla(e, Qt::Key_Return);
    }
    static void Seleccionar(TFrmArticulosMuestra& f, const QString& codigo)
    {
        DataCursor& q = f.Modelo().MyQMuestra;
        // locate moves the cursor, and its record number serves as the grid's row. A failed
        // assertion leaves just this helper, not the test that called it.
        ASSERT_TRUE(q.locate(QStringLiteral("Codigo"), codigo));
        // Select without Clear adds to what is already chosen, so repeated calls build up a
        // selection in the order of the calls.
        f.cxGrid->selectionModel()->select(f.cxGrid->model()->index(q.recNo(), 0),
                                           QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    static inline QString* schema = nullptr;
    ScriptedSeam seam;
    std::function<void(ReporteQr&, QWidget*)> previsualizar;
};

} // namespace

TEST_F(FrmMuestraArticulos, EnterInTheGridAcceptsTheArticleAndASecondFinderIsRefused)
{
    TRArticulo a;
    QString caption, tituloPrecio;
    // -1 is none of the results the entry function gives in these tests (0 not shown, 1 accepted,
    // 2 cancelled), so it would reveal that the second call was never made.
    int segunda = -1;
    AlAbrir([&](QDialog* d) {
        auto* f = qobject_cast<TFrmArticulosMuestra*>(d);
        ASSERT_NE(f, nullptr);
        caption = f->windowTitle();
        tituloPrecio = f->cxGrid->Modelo()->TituloColumna(f->cxGrid->Modelo()->IndiceColumna(QStringLiteral("Precio")));
        TRArticulo otro;
        // Called while the first finder is still open. It comes back at once with 0 and a message,
        // and opens no window that would need an answer.
        segunda = PrendeFrmArticulosMuestra(ArtOrdXCodigo, 1, QString(), {}, true, true, false, otro);
        // Enter in an edit searches with it; the code edit is cleared.
        f->EdtCodigo->setText(QStringLiteral("x"));
        // Repeated spaces between the words do not matter: both combination wrenches are found.
        Buscar(f->EdtDescripcion, QStringLiteral("llave   combinada"));
        EXPECT_TRUE(f->EdtCodigo->text().isEmpty());
        EXPECT_EQ(Codigos(*f), (QStringList{QStringLiteral("LLA-10"), QStringLiteral("LLA-12")}));
        // PageDown moves to the last row; Enter in the grid accepts it.
        Tecla(f->cxGrid, Qt::Key_PageDown);
        // PageDown left the cursor on the last of the two rows, LLA-12, so the article handed back
        // is 7702.
        Tecla(f->cxGrid, Qt::Key_Return);
    });
    EXPECT_EQ(PrendeFrmArticulosMuestra(ArtOrdXDescripcion, 1, QString(), SetOfByte({TTipoArtArticulo}), true, true,
                                        false, a),
              1);
    EXPECT_EQ(caption, QStringLiteral("Muestra de Artículos"));
    EXPECT_EQ(tituloPrecio, QStringLiteral("Precio Lista 1"));
    EXPECT_EQ(segunda, 0);
    EXPECT_EQ(seam.messages(), QStringList{QStringLiteral("El formulario Muestra Artículos, ya se encuentra abierto")});
    EXPECT_EQ(a.IdArticulo, 7702);
    EXPECT_EQ(a.Codigo.str(), QStringLiteral("LLA-12"));

    // Cancelled: 2, the article untouched.
    AlAbrir([](QDialog* d) { Tecla(Foco(d), Qt::Key_Escape); });
    // The record still holds the article chosen before, which is how the test sees that cancelling
    // does not touch it.
    EXPECT_EQ(PrendeFrmArticulosMuestra(ArtOrdXCodigo, 1, QString(), {}, true, true, false, a), 2);
    EXPECT_EQ(a.IdArticulo, 7702);
}

TEST_F(FrmMuestraArticulos, PriceTypeAskedFirstACancelShowsNothing)
{
    TRArticulo a;
    QString abierto;
    AlAbrir([&](QDialog* d) {
        abierto = QString::fromLatin1(d->metaObject()->className());
        Tecla(Foco(d), Qt::Key_Escape);
    });
    // With TPrecioPreguntar the price-type picker opens before the finder. Cancelling it gives 0,
    // as the finder was never shown, and not the 2 of a cancelled finder.
    EXPECT_EQ(PrendeFrmArticulosMuestra(ArtOrdXCodigo, TPrecioPreguntar, QString(), {}, true, true, false, a), 0);
    EXPECT_EQ(abierto, QStringLiteral("trv::TFrmTiposDePrecios"));
    // Starts with ids in it to show that the multiple selection empties its list even when the
    // picker is cancelled, whereas the single one leaves its article alone after a cancel.
    QString ids = QStringLiteral("1,2");
    AlAbrir([](QDialog* d) { Tecla(Foco(d), Qt::Key_Escape); });
    EXPECT_EQ(
        PrendeFrmArticulosMuestraMultiSel(ArtOrdXCodigo, TPrecioPreguntar, QString(), {}, true, true, true, false, ids),
        0);
    EXPECT_TRUE(ids.isEmpty());
}

TEST_F(FrmMuestraArticulos, MultipleSelectionGivesTheIdsInSelectionOrder)
{
    struct Caso {
        const char* que;
        QStringList elegir;
        bool todos;
        QString ids;
    } casos[] = {
        {"in the order chosen", {"LLA-T10", "LLA-10"}, false, QStringLiteral("7703,7701")},
        {"nothing selected", {}, false, QString()},
        {"select all", {}, true, QStringLiteral("7701,7709,7710,7703")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        // A leftover value, so that accepting with nothing selected is seen to empty the list
        // while still giving 1.
        QString ids = QStringLiteral("old");
        bool visible = false;
        AlAbrir([&](QDialog* d) {
            auto* f = qobject_cast<TFrmArticulosMuestra*>(d);
            ASSERT_NE(f, nullptr);
            // Noted while the finder is open and checked after the call, when the form is gone.
            visible = f->ChkSeleccionarTodos->isVisible();
            Buscar(f->EdtDescripcion, QStringLiteral("llave 10"));
            for (const QString& cod : c.elegir)
                Seleccionar(*f, cod);
            if (c.todos)
                f->ChkSeleccionarTodos->setChecked(true);
            Tecla(f->cxGrid, Qt::Key_F2);
        });
        EXPECT_EQ(PrendeFrmArticulosMuestraMultiSel(ArtOrdXDescripcion, 1, QString(), {}, true, true, true, false, ids),
                  1);
        EXPECT_TRUE(visible);
        EXPECT_EQ(ids, c.ids);
    }
}

TEST_F(FrmMuestraArticulos, PanelsByPermissionAndProfile)
{
    const struct {
        quint16 usuario;
        bool costo;
        bool activos;
    } casos[] = {{1, true, true}, {3, false, false}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.usuario);
        // The user has to be in place before the form is built, because its panels are already
        // settled when the constructor returns.
        Conectar(c.usuario);
        TOpcionesMuestraArticulos op;
        TFrmArticulosMuestra f(op, true, false);
        EXPECT_EQ(f.PuedeVerCosto(), c.costo);
        // isVisibleTo looks at the panel's own state; plain isVisible would be false for both
        // users, as the form is never shown.
        EXPECT_EQ(f.PnlCosto->isVisibleTo(&f), c.costo);
        EXPECT_EQ(f.PnlActDesAct->isVisibleTo(&f), c.activos);
        EXPECT_FALSE(f.CmbMarca->isVisibleTo(&f));
    }
}

TEST_F(FrmMuestraArticulos, F7PrintsTheListedArticlesAndTheCommandsNotYetBuiltSaySo)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QString texto;
    QString titulo;
    // In place of the preview window the report is saved as a PDF and its text read back, so the
    // checks see what would be printed.
    PrevisualizarReporteArticulos = [&](ReporteQr& qr, QWidget*) {
        const QString pdf = dir.filePath(QStringLiteral("lista.pdf"));
        qr.GuardarPDF(pdf);
        texto = PdfText(pdf);
        titulo = qr.titulo;
    };
    TOpcionesMuestraArticulos op;
    TFrmArticulosMuestra f(op, false, false);
    f.PrepararTipoPrecio(1);
    // Nothing listed, nothing printed.
    Tecla(f.cxGrid, Qt::Key_F7);
    EXPECT_TRUE(texto.isEmpty());
    Buscar(f.EdtDescripcion, QStringLiteral("llave 10"));
    // The current row is moved to the end before printing, so a report that walked the list and
    // left the cursor elsewhere would show in the comparison of IdActual afterwards.
    Tecla(f.cxGrid, Qt::Key_End);
    const qint32 actual = f.IdActual();
    Tecla(f.cxGrid, Qt::Key_F7);
    EXPECT_EQ(titulo, QStringLiteral("Reporte de Articulos por Descripción"));
    for (const char* cod : {"LLA-10", "LLA-G10", "LLA-T10", "Costo"})
        EXPECT_TRUE(texto.contains(QString::fromLatin1(cod))) << cod << "\n" << texto.toStdString();
    // Out of the price list: no line.
    EXPECT_FALSE(texto.contains(QStringLiteral("LLA-F10")));
    EXPECT_EQ(f.IdActual(), actual);
    // F5: the article form on the current row.
    qint32 enFormulario = 0;
    AlAbrir([&](QDialog* d) {
        auto* abm = qobject_cast<TFrmArticulosABM*>(d);
        ASSERT_NE(abm, nullptr);
        // The id is noted while the form is open, and its own exit button then lets the F5 call
        // return.
        enFormulario = abm->Articulo().IdArticulo;
        abm->BtnSalir->click();
    });
    Tecla(f.cxGrid, Qt::Key_F5);
    EXPECT_EQ(enFormulario, actual);
    seam.clear();
    // With no instalment callback set, Ctrl+F3 can only say that the command is not available.
    // This relies on TearDown having cleared the callback after earlier tests.
    Tecla(f.cxGrid, Qt::Key_F3, Qt::ControlModifier);
    EXPECT_EQ(seam.messages(), (QStringList{TextoComandoNoDisponible(QStringLiteral("Cuotas y Recargos"))}));
    // F10 and the supplier-code search open their dialogs; cancelled, the
    // list stays as it was.
    const QStringList antes = Codigos(f);
    QStringList abiertos;
    auto anota = [&](QDialog* d) {
        abiertos << QString::fromLatin1(d->metaObject()->className());
        Tecla(Foco(d), Qt::Key_Escape);
    };
    // F10 needs permission 15.
    seam.clear();
    Tecla(f.cxGrid, Qt::Key_F10);
    EXPECT_EQ(seam.messages(),
              QStringList{QStringLiteral("El Usuario \"admin\" no posee permisos para realizar esta operación.")});
    // The permission is written straight to the table and the next F10 already opens its dialog
    // with no new login, so it is looked up when the key is pressed. The row stays in the suite's
    // schema, and user 1 keeps the permission from here on.
    AdminSql(*schema, QStringLiteral("INSERT INTO UsuariosPermisos (Id_Usuario, Usuario, Id_Permiso, Valor, Estado) "
                                     "VALUES (1, 'admin', 15, NULL, 20)"));
    AlAbrir(anota);
    Tecla(f.cxGrid, Qt::Key_F10);
    // The handler is set again for the second dialog, before the click that opens it.
    AlAbrir(anota);
    f.BtnCodProveedor->click();
    EXPECT_EQ(abiertos, (QStringList{"trv::TFrmArticulosAltaRapida", "trv::TFrmArticulosCodigoProveedor"}));
    EXPECT_EQ(Codigos(f), antes);
    // Ctrl+F3 with its window set: the price and the article's rate.
    double importe = -1;
    bool final = true;
    quint8 tasa = 0;
    SetCuotasArticuloMuestra([&](double i, bool f2, quint8 t) {
        importe = i;
        final = f2;
        tasa = t;
    });
    // Home returns to the first row, whose price and rate are the ones expected.
    Tecla(f.cxGrid, Qt::Key_Home);
    Tecla(f.cxGrid, Qt::Key_F3, Qt::ControlModifier);
    EXPECT_DOUBLE_EQ(importe, 100);
    EXPECT_FALSE(final);
    EXPECT_EQ(tasa, 5);
}

TEST_F(FrmMuestraArticulos, TheReportOfIdsOutsideThePriceListOnlyTellsTheEmptyResult)
{
    bool mostrado = false;
    PrevisualizarReporteArticulos = [&](ReporteQr&, QWidget*) { mostrado = true; };
    // The id exists, but its article is outside the price list: the report comes out empty, and a
    // message takes the place of the preview.
    PrendeFrmArticulosRptArticulosXIds(true, true, QStringLiteral("7709"));
    EXPECT_FALSE(mostrado);
    EXPECT_EQ(seam.messages(), QStringList{QStringLiteral("Consulta sin Resultado.")});
    seam.clear();
    // An empty list of ids is not an empty result: it ends with neither preview nor message.
    PrendeFrmArticulosRptArticulosXIds(true, true, QString());
    EXPECT_FALSE(mostrado);
    EXPECT_TRUE(seam.messages().isEmpty());
}

TEST_F(FrmMuestraArticulos, TheVoucherEditorsSearchHandsBackTheChosenArticle)
{
    TServiciosFrmFacturador s;
    TBusquedaArticuloFact p;
    p.Orden = ArtOrdXCodigo;
    p.PrecioSeleccionado = 1;
    p.ParaVenta = true;
    p.ParaCompra = false;
    bool foco = false;
    AlAbrir([&](QDialog* d) {
        auto* f = qobject_cast<TFrmArticulosMuestra*>(d);
        ASSERT_NE(f, nullptr);
        // The order asked for decides where the finder starts: by code, the focus is on the code
        // edit. It is noted before the search, which takes the focus's place in the test with keys
        // sent directly.
        foco = f->focusWidget() == f->EdtCodigo;
        Buscar(f->EdtCodigo, QStringLiteral("LLA-12"));
        Tecla(f->cxGrid, Qt::Key_Return);
    });
    EXPECT_EQ(s.BuscarArticulo(p), std::optional<qint32>(7702));
    EXPECT_TRUE(foco);
    AlAbrir([](QDialog* d) { Tecla(Foco(d), Qt::Key_Escape); });
    // Cancelling gives an empty optional, so the editor can tell it from an article id.
    EXPECT_FALSE(s.BuscarArticulo(p).has_value());
}

TEST_F(FrmMuestraArticulos, TheCurrentRowOpensItsStockMovementsAndImages)
{
    TOpcionesMuestraArticulos op;
    TFrmArticulosMuestra f(op, false, false);
    f.PrepararTipoPrecio(1);
    Buscar(f.EdtCodigo, QStringLiteral("LLA-10"));
    // The commands below act on the current row, so there is no point in going on if the search
    // did not land on this article.
    ASSERT_EQ(f.IdActual(), 7701);
    // The stock dialog and the movement view's period question.
    QStringList abiertos;
    AlAbrir([&](QDialog* d) {
        abiertos << d->windowTitle();
        Tecla(Foco(d), Qt::Key_Escape);
    });
    f.ActStock->trigger();
    AlAbrir([&](QDialog* d) {
        abiertos << d->windowTitle();
        Tecla(Foco(d), Qt::Key_Escape);
    });
    // F7 with Ctrl asks the period for the movements, unlike the plain F7 that prints. Escape at
    // that question ends the command before the view opens.
    Tecla(f.cxGrid, Qt::Key_F7, Qt::ControlModifier);
    // Both titles are read by position next, so a window that failed to open has to stop the test
    // here.
    ASSERT_EQ(abiertos.size(), 2);
    EXPECT_TRUE(abiertos.at(0).contains(QStringLiteral("LLA-10"))) << abiertos.at(0).toStdString();
    EXPECT_EQ(abiertos.at(1), QStringLiteral("Movimientos de un Artículo entre Fechas"));
    // No images stored: the viewer says so.
    seam.clear();
    f.BtnImagen->click();
    EXPECT_EQ(seam.messages(), QStringList{QStringLiteral("Artículo sin Images")});
}
