// The article code windows offscreen on the real server, answered by the
// test: quick creation from the finder's F10 (with and without the account
// asked for), the code prompt and its code-only mode, the supplier-code
// search and list, the nomenclator picker, the notes, additional-description
// and replacements dialogs, and the composition editor of the demo's
// two-level kit with a nested editor.
#include "accounting/Contab.h"
#include "articles/ArbaCOT.h"
#include "articles/Articulos.h"
#include "articles/ArticulosInsumosABM.h"
#include "articles/ui/FrmArticuloMensajes.h"
#include "articles/ui/FrmArticulosABMDescripcionAdicional.h"
#include "articles/ui/FrmArticulosAltaRapida.h"
#include "articles/ui/FrmArticulosCodigo.h"
#include "articles/ui/FrmArticulosCodigoProveedor.h"
#include "articles/ui/FrmArticulosCodigoProveedorMuestra.h"
#include "articles/ui/FrmArticulosInsumosABM.h"
#include "articles/ui/FrmArticulosMuestra.h"
#include "articles/ui/FrmArticulosReemplazos.h"
#include "articles/ui/FrmCodigoArtCOT.h"
#include "core/data/Consulta.h"
#include "core/data/DataModule.h"
#include "core/data/TipoPrecioActual.h"
#include "core/data/UsuarioActivo.h"
#include "core/data/Usuarios.h"
#include "core/settings/IniSistema.h"
#include "core/ui/GrillaVista.h"
#include "core/ui/InputDlgs.h"
#include "core/ui/UiKeys.h"
#include "invoicing/ui/FrmFacturador.h"
#include "support/ProveedoresPrueba.h"
#include "support/QStringPrint.h"
#include "support/ScriptedSeam.h"
#include "support/TempProgramFolder.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTableView>
#include <QTimer>

using namespace trv;
using namespace trv::test;

namespace {

// Runs `fn` on the next modal dialog of class T once it shows: for a dialog
// that opens after the one being driven has closed.
template <class T>
void Cuando(std::function<void(T*)> fn, int intentos = 400)
{
    // The function and the count are captured by value because Cuando returns before the timer
    // fires. What `fn` itself refers to must still exist when the dialog opens.
    QTimer::singleShot(5, [fn, intentos] {
        auto* d = qobject_cast<T*>(QApplication::activeModalWidget());
        if (d && d->isVisible()) {
            fn(d);
            // A failed check may have returned from `fn` before it closed the dialog. The modal
            // loop would then never end, so the dialog is closed here and the test can finish with
            // its failure.
            if (d->isVisible() && ::testing::Test::HasFailure())
                d->done(0);
            return;
        }
        // Each attempt waits 5 ms, so the default 400 retries give the dialog about two seconds.
        // Running out adds a failure without stopping the test.
        if (intentos > 0)
            Cuando<T>(fn, intentos - 1);
        else
            ADD_FAILURE() << "no " << T::staticMetaObject.className() << " opened";
    });
}

// Any modal dialog that opens is closed and counted.
struct VigilaQueNadaAbra {
    int abiertas = 0;
    QTimer timer;
    VigilaQueNadaAbra()
    {
        // The timer is a member, so the watch ends with the object. Its scope must therefore
        // enclose just the calls that should open nothing; kept longer, it would close dialogs a
        // test wants to drive.
        QObject::connect(&timer, &QTimer::timeout, [this] {
            if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                ++abiertas;
                d->done(0);
            }
        });
        timer.start(5);
    }
};

// The company is created once and shared by the tests of the suite, so what one test stores is
// there for the next; counters are therefore read at the start of a test instead of being assumed.
// Connection, active user, scripted answers and recorders are set up anew for each test.
class ArticulosCodigosFrm : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        schema = new QString(FreshCompany(QStringLiteral("frmartcod"), true,
                                          {QStringLiteral("tests/articles/seeds/codigos-notas.sql")}));
        // The accounting module is in use.
        AdminSql(*schema, QStringLiteral("INSERT INTO UsuariosAListsEspeciales (Id_Usuario, Id_AListEsp) "
                                         "VALUES (1, 3605)"));
    }
    static void TearDownTestSuite()
    {
        delete schema;
        schema = nullptr;
    }
    void SetUp() override
    {
        // The user left by the previous test is emptied before connecting, and user 1 is loaded
        // after it, because loading needs the new connection.
        VaciarRUsuarios(UsuarioActivo);
        ConnectModule(*schema, 1, 1);
        ASSERT_TRUE(SetUsuarioActivoById(1));
        SetTipoPrecioActual(1);
        // Stands in for the account chooser: it notes the title, checks that only accounts that
        // can take entries are offered, and answers account 8 with 1, accepted. The lambda
        // captures the fixture, so TearDown has to remove it.
        SetSelectorCuentaContable([this](const QString& titulo, qint32& id, bool soloImputables) {
            titulos << titulo;
            EXPECT_TRUE(soloImputables);
            id = 8;
            return quint8(1);
        });
        // The request to view an article is recorded instead of opening a window, so a test can
        // check which id was asked for.
        articulos.VerArticulo = [this](qint64 id) { vistos << id; };
    }
    void TearDown() override
    {
        // The chooser is removed first: it refers to this fixture, which is destroyed after
        // TearDown.
        SetSelectorCuentaContable({});
        LiberarDataModule();
    }
    static qint64 Entero(const QString& sql) { return OtraSesion(*schema).Valor(sql).toLongLong(); }
    static QString Texto(const QString& sql) { return OtraSesion(*schema).Valor(sql).toString(); }
    // Reads one column in the cursor's row order, so comparing the result checks which rows there
    // are and how they are sorted.
    static QStringList Columna(const DataCursor& q, const char* col)
    {
        QStringList l;
        for (int r = 0; r < q.recordCount(); ++r)
            l << q.record(r).value(QLatin1String(col)).toString();
        return l;
    }
    // What the seam showed, without the finder's notice about price types
    // that name no price column.
    QStringList Mensajes() const
    {
        // Used where the finder is opened as part of a longer sequence; other tests compare the
        // seam's messages directly and would fail on any extra one.
        QStringList l;
        for (const QString& m : seam.messages())
            if (!m.startsWith(QStringLiteral("El tipo de precio ")))
                l << m;
        return l;
    }
    // setText alone does not emit editingFinished, the signal the windows look a code up on, so it
    // is sent by hand as if the user had left the field.
    static void Deja(QLineEdit* e, const QString& texto)
    {
        e->setText(texto);
        Q_EMIT e->editingFinished();
    }
    static inline QString* schema = nullptr;
    ScriptedSeam seam;
    DobleArticulos articulos;
    QStringList titulos;
    QList<qint64> vistos;
};

} // namespace

TEST_F(ArticulosCodigosFrm, F10InTheFinderCreatesASuggestedArticleAdvancesTheSeriesOnceAndListsIt)
{
    struct Caso {
        const char* que;
        bool pregunta;
        const char* descripcion;
    } casos[] = {
        {"the settings ask for an account", true, "Espátula acero 8 cm"},
        {"they do not", false, "Espátula acero 10 cm"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        // Both rows create an article in the same company; the setting is changed in the database
        // between them.
        AdminSql(*schema, QStringLiteral("UPDATE ContabDatos SET PreguntaImputacionCtaNuevoObjeto = %1 WHERE "
                                         "Id_Entidad = 1")
                              .arg(c.pregunta ? 1 : 0));
        // Marks the accounting data as not open, so that the setting just changed is read again
        // instead of the values loaded for the row before.
        DtModContab->DatosAbiertos = false;
        titulos.clear();
        vistos.clear();
        seam.clear();
        // The number is read before the window opens, and the expected code follows from it: six
        // digits padded with zeros, so 41 would give ART-000041.
        const qint64 nro = Entero(QStringLiteral("SELECT ProxNroCodigo FROM Codificacion WHERE Id_Codificacion = 40"));
        const QString esperado = QStringLiteral("ART-%1").arg(nro, 6, 10, QLatin1Char('0'));
        QStringList listados;
        QString caption;
        // The handler is registered before the call that opens the finder, since that call does
        // not return until the finder closes. An ASSERT in it leaves only the lambda, not the
        // test.
        AlAbrir([&](QDialog* d) {
            auto* f = qobject_cast<TFrmArticulosMuestra*>(d);
            ASSERT_NE(f, nullptr);
            // The second handler is set from inside the first, before F10, because the key press
            // blocks in the quick creation window in the same way.
            AlAbrir([&](QDialog* d2) {
                auto* a = qobject_cast<TFrmArticulosAltaRapida*>(d2);
                ASSERT_NE(a, nullptr);
                caption = a->windowTitle();
                // The description stays locked until the code has been accepted by leaving its
                // field.
                EXPECT_FALSE(a->EdtDescripcion->isEnabled());
                a->BtnSugerir->click();
                EXPECT_EQ(a->EdtCodigo->text(), esperado);
                Q_EMIT a->EdtCodigo->editingFinished();
                EXPECT_TRUE(a->EdtDescripcion->isEnabled());
                a->EdtDescripcion->setText(QString::fromUtf8(c.descripcion));
                Tecla(a->EdtDescripcion, Qt::Key_F2);
            });
            Tecla(f->cxGrid, Qt::Key_F10);
            // Reached once the quick creation has closed. The finder's list is read before Esc,
            // while its cursor is still that of the open window.
            for (int r = 0; r < f->Modelo().MyQMuestra.recordCount(); ++r)
                listados << f->Modelo().MyQMuestra.record(r).value(QStringLiteral("Codigo")).toString();
            Tecla(f->cxGrid, Qt::Key_Escape);
        });
        TRArticulo a;
        // The finder returns 2 because it was left with Esc; the article created inside it
        // remains.
        EXPECT_EQ(PrendeFrmArticulosMuestra(ArtOrdXCodigo, 1, QString(), {}, true, true, false, a), 2);
        EXPECT_EQ(caption, QStringLiteral("Ingrese Nuevo Código Artículo"));
        EXPECT_EQ(listados, QStringList{esperado});
        // Suggesting the code, leaving the field and accepting must advance the series by one in
        // total.
        EXPECT_EQ(Entero(QStringLiteral("SELECT ProxNroCodigo FROM Codificacion WHERE Id_Codificacion = 40")), nro + 1);
        const qint64 id = Entero(QStringLiteral("SELECT Id_Articulo FROM Articulos WHERE Codigo = '%1'").arg(esperado));
        EXPECT_EQ(vistos, QList<qint64>{id});
        // Account 8 is the scripted chooser's answer, so one matching row shows that the answer
        // reached the stored assignment; rows in state 22 do not count.
        const qint64 asignadas = Entero(QStringLiteral("SELECT COUNT(*) FROM ContabImputacion WHERE Id_Entidad = 1 AND "
                                                       "Id_GrupoImputacionContab = 2 AND Id_TipoImputContab = 22 AND "
                                                       "Id_Objeto = %1 AND Id_CuentaContab1 = 8 AND Estado <> 22")
                                            .arg(id));
        if (c.pregunta) {
            EXPECT_EQ(titulos, QStringList{QStringLiteral("Imputar Cuenta a ") + esperado + QStringLiteral(" - ") +
                                           QString::fromUtf8(c.descripcion)});
            EXPECT_EQ(asignadas, 1);
        } else {
            EXPECT_TRUE(titulos.isEmpty());
            EXPECT_EQ(asignadas, 0);
        }
        EXPECT_TRUE(seam.messages().isEmpty()) << seam.messages().join(QLatin1Char('\n')).toStdString();
    }
}

TEST_F(ArticulosCodigosFrm, QuickCreationRefusesAnExistingCodeAndAnEmptyDescription)
{
    // Kept to show at the end that a suggestion which is not used consumes no number.
    const qint64 nro = Entero(QStringLiteral("SELECT ProxNroCodigo FROM Codificacion WHERE Id_Codificacion = 40"));
    AlAbrir([&](QDialog* d) {
        auto* a = qobject_cast<TFrmArticulosAltaRapida*>(d);
        ASSERT_NE(a, nullptr);
        a->BtnSugerir->click();
        EXPECT_TRUE(a->Modelo().SugNuevoCod());
        // Typing another code over the suggestion clears the mark that it came from the series. It
        // exists already, so accepting is disabled and F2 leaves the window open.
        Deja(a->EdtCodigo, QStringLiteral("PIN-LAT20"));
        EXPECT_FALSE(a->Modelo().SugNuevoCod());
        EXPECT_FALSE(a->cxBtnAceptar->isEnabled());
        EXPECT_EQ(a->LblEstado->text(), QStringLiteral("El Artículo \"PIN-LAT20\" ya existe"));
        Tecla(a->EdtCodigo, Qt::Key_F2);
        EXPECT_TRUE(a->isVisible());
        // A free code clears the error text, which leaves the missing description as the one
        // reason for refusing the next F2.
        Deja(a->EdtCodigo, QStringLiteral("ESP-SIN"));
        EXPECT_TRUE(a->LblEstado->text().isEmpty());
        Tecla(a->EdtDescripcion, Qt::Key_F2);
        EXPECT_TRUE(a->isVisible());
        EXPECT_EQ(seam.messages(), QStringList{QStringLiteral("Debe asignar una Descripción")});
        Tecla(a->EdtDescripcion, Qt::Key_Escape);
    });
    TRArticulo art;
    EXPECT_EQ(PrendeFrmArticulosAltaRapida(QString(), art), 2);
    // After a cancel the caller's record stays without an article and the series stands where it
    // was.
    EXPECT_EQ(art.IdArticulo, 0);
    EXPECT_EQ(Entero(QStringLiteral("SELECT ProxNroCodigo FROM Codificacion WHERE Id_Codificacion = 40")), nro);
}

TEST_F(ArticulosCodigosFrm, TheCodePromptGivesOnlyActiveArticlesAndTheCodeOnlyModeAnyCode)
{
    // Covers an inactive article, an unknown code and a usable one. The refused codes have
    // different texts but the same outcome: accepting is disabled, the result is 2 and no article
    // is returned.
    struct Caso {
        const char* codigo;
        bool acepta;
        const char* estado;
    } casos[] = {
        {"PIN-VIEJA", false, "El Artículo \"PIN-VIEJA\" se encuentra desactivo."},
        {"NO-HAY", false, "El Artículo \"NO-HAY\" no existe"},
        {"7790001002010", true, ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.codigo);
        QString estado;
        bool acepta = false;
        AlAbrir([&](QDialog* d) {
            auto* f = qobject_cast<TFrmArticulosCodigo*>(d);
            ASSERT_NE(f, nullptr);
            // isVisibleTo asks whether the field would show along with its window, so the check
            // tells the two modes of the prompt apart without depending on the window itself being
            // visible.
            EXPECT_FALSE(f->SpnCantidad->isVisibleTo(f));
            Deja(f->EdtCodigo, QString::fromUtf8(c.codigo));
            // Text and button state are copied before F2, because an accepted code closes the
            // prompt.
            estado = f->LblEstado->text();
            acepta = f->cxBtnAceptar->isEnabled();
            // With a refused code F2 must do nothing; the prompt is then still open and one Esc is
            // enough, as no article is loaded.
            Tecla(f->EdtCodigo, Qt::Key_F2);
            if (f->isVisible()) {
                // Esc clears the article, then closes.
                Tecla(f->EdtCodigo, Qt::Key_Escape);
            }
        });
        TRArticulo a;
        const int r = PrendeFrmArticulosCodigo(QString(), a);
        EXPECT_EQ(r, c.acepta ? 1 : 2);
        EXPECT_EQ(acepta, c.acepta);
        EXPECT_EQ(estado, QString::fromUtf8(c.estado));
        EXPECT_EQ(a.IdArticulo, c.acepta ? 8102 : 0);
    }
    // An article loaded: Esc clears it and the prompt stays.
    bool sigue = false;
    AlAbrir([&](QDialog* d) {
        auto* f = qobject_cast<TFrmArticulosCodigo*>(d);
        Deja(f->EdtCodigo, QStringLiteral("PIN-LAT20"));
        EXPECT_EQ(f->EdtDescripcion->text(), QStringLiteral("Pintura látex interior 20 l"));
        Tecla(f->EdtCodigo, Qt::Key_Escape);
        // The state after the first Esc is kept in a variable and checked later. A second Esc is
        // needed to close, and the result is then 2.
        sigue = f->isVisible();
        EXPECT_TRUE(f->EdtCodigo->text().isEmpty());
        EXPECT_FALSE(f->cxBtnAceptar->isEnabled());
        Tecla(f->EdtCodigo, Qt::Key_Escape);
    });
    TRArticulo a;
    EXPECT_EQ(PrendeFrmArticulosCodigo(QStringLiteral("Código"), a), 2);
    EXPECT_TRUE(sigue);
    // Code-only: an unknown code comes back with its quantity.
    QString cod = QStringLiteral("viejo");
    double cantidad = 0;
    AlAbrir([&](QDialog* d) {
        auto* f = qobject_cast<TFrmArticulosCodigo*>(d);
        ASSERT_NE(f, nullptr);
        EXPECT_TRUE(f->SpnCantidad->isVisibleTo(f));
        f->SpnCantidad->setValue(3);
        // No key follows here and the result 1 is still expected: in this mode leaving the code
        // field is enough to accept. The quantity is therefore set first.
        Deja(f->EdtCodigo, QStringLiteral("ZZ-NUEVO"));
    });
    EXPECT_EQ(PrendeFrmArticulosCodigoSoloCodigo(QString(), cod, cantidad), 1);
    // The earlier text "viejo" is replaced by the typed code, although no article has it.
    EXPECT_EQ(cod, QStringLiteral("ZZ-NUEVO"));
    EXPECT_DOUBLE_EQ(cantidad, 3);
}

TEST_F(ArticulosCodigosFrm, TheFindersSupplierSearchListsTheArticleOfTheCode)
{
    QString codigoFinder;
    qint32 actual = 0;
    QStringList grilla;
    AlAbrir([&](QDialog* d) {
        auto* f = qobject_cast<TFrmArticulosMuestra*>(d);
        ASSERT_NE(f, nullptr);
        AlAbrir([&](QDialog* d2) {
            auto* p = qobject_cast<TFrmArticulosCodigoProveedor*>(d2);
            ASSERT_NE(p, nullptr);
            // The steps go through both kinds of refusal: an unknown company, then a known company
            // that does not have the article code. The checks between them show that the status
            // text follows the latest field.
            Deja(p->EdtCodEmpresa, QStringLiteral("999"));
            EXPECT_EQ(p->LblEstado->text(), QStringLiteral("La Empresa \"999\" no existe"));
            Deja(p->EdtCodEmpresa, QStringLiteral("502"));
            EXPECT_EQ(p->LblNombreEmpresa->text(), QStringLiteral("PINTURERIAS DEL LITORAL S.A."));
            p->ChkSimilares->setChecked(true);
            Deja(p->EdtCodArtProv, QStringLiteral("AB-1"));
            EXPECT_EQ(p->LblEstado->text(), QStringLiteral("No se encuentra Códígo de proveedor \"AB-1\""));
            EXPECT_FALSE(p->cxBtnAceptar->isEnabled());
            // Changing the company first matters, because a supplier code is looked up within the
            // company chosen.
            Deja(p->EdtCodEmpresa, QStringLiteral("500"));
            // With similar codes switched on, "AB" lists both "AB" and "AB-100". The article shown
            // is PIN-LAT20, so accepting does not need a row to be picked.
            Deja(p->EdtCodArtProv, QStringLiteral("AB"));
            grilla = Columna(p->MyQCodigos, "CodigoProv");
            EXPECT_EQ(p->EdtCodArtSistema->text(), QStringLiteral("PIN-LAT20"));
            Tecla(p->EdtCodArtProv, Qt::Key_F2);
        });
        f->BtnCodProveedor->click();
        // Accepting hands the article's own code to the finder, not the supplier's, and the finder
        // moves to that article. Both are read before Esc closes it.
        codigoFinder = f->EdtCodigo->text();
        actual = f->IdActual();
        Tecla(f->cxGrid, Qt::Key_Escape);
    });
    TRArticulo a;
    PrendeFrmArticulosMuestra(ArtOrdXCodigo, 1, QString(), {}, true, true, false, a);
    EXPECT_EQ(grilla, (QStringList{"AB", "AB-100"}));
    EXPECT_EQ(codigoFinder, QStringLiteral("PIN-LAT20"));
    EXPECT_EQ(actual, 8101);
}

TEST_F(ArticulosCodigosFrm, TheEditorsServicesOfferSupplierCodesNotesAndReplacements)
{
    TServiciosFrmFacturador s;
    // No suppliers: nothing shown, nothing chosen.
    {
        // The inner block ends the watch before the next part, which opens dialogs on purpose.
        VigilaQueNadaAbra vigila;
        EXPECT_EQ(s.ElegirCodigoProveedor(8103), std::nullopt);
        QString cod = QStringLiteral("x");
        EXPECT_EQ(PrendeFrmArticulosCodigoProveedorMuestra(8103, cod), 0);
        // The caller's text is cleared even though no window was shown, so an old code cannot be
        // taken for a choice.
        EXPECT_TRUE(cod.isEmpty());
        EXPECT_EQ(PrendeFrmArticulosCodigoProveedorMuestra(0, cod), 0);
        EXPECT_EQ(vigila.abiertas, 0);
    }
    QStringList proveedores;
    AlAbrir([&](QDialog* d) {
        auto* f = qobject_cast<TFrmArticulosCodigoProveedorMuestra*>(d);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->LblArticulo->text(), QStringLiteral("PIN-LAT20 - Pintura látex interior 20 l"));
        proveedores = Columna(f->MyQProveedores, "CodProveedor");
        // The second row is selected so that the result "AB-100" proves the current row is
        // returned and not simply the first.
        f->GrdCodigos->setCurrentIndex(f->GrdCodigos->model()->index(1, 0));
        Tecla(f->GrdCodigos, Qt::Key_F2);
    });
    EXPECT_EQ(s.ElegirCodigoProveedor(8101), std::optional<QString>(QStringLiteral("AB-100")));
    EXPECT_EQ(proveedores, QStringList{QStringLiteral("500")});

    // Replacements: the deleted relation is not offered; the first by
    // description is taken.
    QString titulo;
    QStringList reemplazos;
    int segunda = -1;
    AlAbrir([&](QDialog* d) {
        auto* f = qobject_cast<TFrmArticulosReemplazos*>(d);
        ASSERT_NE(f, nullptr);
        titulo = f->GrpReemplazos->title();
        reemplazos = Columna(f->MyQReemplazos, "Codigo");
        TRArticulo otro;
        // Opened while the first editor is still up, the second call has to return at once with 0
        // and a message. Just one replacements editor can be open at a time.
        segunda = PrendeFrmArticulosReemplazos(8101, otro);
        Tecla(Foco(f), Qt::Key_F2);
    });
    EXPECT_EQ(s.ElegirReemplazoArticulo(8101), std::optional<qint32>(8102));
    EXPECT_EQ(titulo, QStringLiteral("Reemplazos de ( PIN-LAT20 - Pintura látex interior 20 l )"));
    EXPECT_EQ(reemplazos, (QStringList{"PIN-LAT10", "PIN-SAT20"}));
    EXPECT_EQ(segunda, 0);
    EXPECT_EQ(seam.messages(), QStringList{QStringLiteral("Editor de Reemplazos, ya se encuentra abierto")});
    // Without replacements "&Aceptar [F2]" is disabled; a cancel clears A.
    bool habilitado = true;
    AlAbrir([&](QDialog* d) {
        auto* f = qobject_cast<TFrmArticulosReemplazos*>(d);
        // Article 8104 has no replacements. F2 must not close the window, which leaves Esc to end
        // it with the result 2.
        habilitado = f->cxBtnAceptar->isEnabled();
        Tecla(Foco(f), Qt::Key_F2);
        Tecla(Foco(f), Qt::Key_Escape);
    });
    TRArticulo a;
    // The id is set beforehand so that the check after the call can tell a cleared record from one
    // that was never touched.
    a.IdArticulo = 5;
    EXPECT_EQ(PrendeFrmArticulosReemplazos(8104, a), 2);
    EXPECT_FALSE(habilitado);
    EXPECT_EQ(a.IdArticulo, 0);

    // Notes: none, then one written through the services.
    QString cantidad, grupo;
    // Each flag starts with the opposite of the value expected. If the handler did not run, the
    // checks below would fail instead of passing on the initial values.
    bool nuevo = false, edita = true, elimina = true;
    AlAbrir([&](QDialog* d) {
        auto* f = qobject_cast<TFrmArticuloMensajes*>(d);
        ASSERT_NE(f, nullptr);
        cantidad = f->LblCantidad->text();
        grupo = f->GrpMensaje->title();
        nuevo = f->BtnNuevo->isEnabled();
        edita = f->BtnEdita->isEnabled();
        elimina = f->BtnElimina->isEnabled();
        // New mode changes the title and unlocks the text, which has to happen before the note is
        // written.
        f->BtnNuevo->click();
        EXPECT_EQ(f->GrpMensaje->title(), QStringLiteral("Mensajes Nuevo"));
        EXPECT_FALSE(f->MemMensaje->isReadOnly());
        f->MemMensaje->setPlainText(QStringLiteral("Controlar el pelo antes de entregar."));
        f->cxBtnAceptar->click();
    });
    s.MostrarMensajesArticulo(8104);
    EXPECT_EQ(cantidad, QStringLiteral("No Posee Notas "));
    EXPECT_EQ(grupo, QStringLiteral("Sin mensajes"));
    EXPECT_TRUE(nuevo);
    EXPECT_FALSE(edita || elimina);
    // Read from the table through another session: the note carries the active user, 1, and state
    // 20.
    EXPECT_EQ(Texto(QStringLiteral("SELECT CONCAT_WS('|', Mensaje, Id_Usuario, Estado) FROM Articulos_Mensajes "
                                   "WHERE Id_Articulo = 8104")),
              QStringLiteral("Controlar el pelo antes de entregar.|1|20"));
}

TEST_F(ArticulosCodigosFrm, DeletingTheOnlyNoteLeavesNoneAndTheAdditionalLinesAreStoredOnAccept)
{
    AlAbrir([&](QDialog* d) {
        auto* f = qobject_cast<TFrmArticuloMensajes*>(d);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->GrpMensaje->title(), QStringLiteral("Mensaje 1 de 1"));
        EXPECT_EQ(f->LblFecha->text(), QStringLiteral("03/11/2026"));
        // The answer is queued before the click, since the click shows the question and waits for
        // its reply.
        seam.answerMessage(mrYes);
        f->BtnElimina->click();
        // The window has to fall back to the same state as for an article that never had notes:
        // nothing to edit or delete, and a new note still possible.
        EXPECT_EQ(f->GrpMensaje->title(), QStringLiteral("Sin mensajes"));
        EXPECT_EQ(f->LblCantidad->text(), QStringLiteral("No Posee Notas "));
        EXPECT_FALSE(f->BtnEdita->isEnabled());
        EXPECT_FALSE(f->BtnElimina->isEnabled());
        EXPECT_TRUE(f->BtnNuevo->isEnabled());
        Tecla(Foco(f), Qt::Key_Escape);
    });
    PrendeFrmArticuloMensajes(8102);
    EXPECT_EQ(seam.messages(), QStringList{QStringLiteral("Eliminar Mensaje?")});
    EXPECT_EQ(
        Entero(QStringLiteral("SELECT COUNT(*) FROM Articulos_Mensajes WHERE Id_Articulo = 8102 AND Estado <> 22")), 0);

    // Cancel comes first because both passes use article 8105: the lines must still be empty after
    // it. In the other order the stored texts would hide whether the cancel had written anything.
    for (bool acepta : {false, true}) {
        SCOPED_TRACE(acepta);
        AlAbrir([&](QDialog* d) {
            auto* f = qobject_cast<TFrmArticulosABMDescripcionAdicional*>(d);
            ASSERT_NE(f, nullptr);
            EXPECT_EQ(f->windowTitle(), QStringLiteral("Observaciones Descripción Adicional"));
            f->EdtRenglon[0]->setText(QStringLiteral("Rinde 10 m2 por litro"));
            f->EdtRenglon[2]->setText(QStringLiteral("Lavable"));
            (acepta ? f->cxBtnAceptar : f->cxBtnCancelar)->click();
        });
        EXPECT_EQ(PrendeFrmArticulosABMDescripcionAdicional(8105), acepta ? 1 : 2);
        // CONCAT_WS leaves out NULL values. Without the dashes the text would be the two filled
        // lines side by side, with no sign of which column holds them.
        EXPECT_EQ(Texto(QStringLiteral("SELECT CONCAT_WS('|', IFNULL(DescripcionAdicional1, '-'), "
                                       "IFNULL(DescripcionAdicional2, '-'), IFNULL(DescripcionAdicional3, '-')) "
                                       "FROM Articulos WHERE Id_Articulo = 8105")),
                  acepta ? QStringLiteral("Rinde 10 m2 por litro|-|Lavable") : QStringLiteral("-|-|-"));
    }
    EXPECT_EQ(PrendeFrmArticulosABMDescripcionAdicional(0), 0);
}

TEST_F(ArticulosCodigosFrm, TheNomenclatorPickerOpensSearchesAndAcceptsOnlyFinalCodesByItsButton)
{
    struct Caso {
        const char* que;
        const char* codigo;
        const char* buscar; // empty: no search
        // The key sets the path in the handler: 0 stands for the button, anything else is sent to
        // the grid.
        int tecla;          // F2, the button (0) or Esc
        int resultado;
        const char* elegido;
        const char* mensaje;
    } casos[] = {
        {"an existing final code, accepted by the button", "440111", "", 0, 1, "440111", ""},
        {"an unknown code opens on the first row, F2 takes it", "999999", "", Qt::Key_F2, 1, "01", ""},
        {"the button refuses chapter 44, F2 takes it", "", "madera", 0, 1, "44",
         "Codigo (44) intermedio invalido, debe seleccionar un codigo final."},
        {"cancelled", "440111", "MADERA", Qt::Key_Escape, 2, "440111", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        seam.clear();
        QString cod = QString::fromUtf8(c.codigo);
        // The old description must be replaced when a code is taken and kept when the window is
        // cancelled, so the text also shows which of the two happened.
        QString desc = QStringLiteral("previa");
        AlAbrir([&](QDialog* d) {
            auto* f = qobject_cast<TFrmCodigoArtCOT*>(d);
            ASSERT_NE(f, nullptr);
            EXPECT_EQ(f->windowTitle(), QStringLiteral("ARBA - NOMENCLADOR DE RUBROS/CAPITULOS"));
            if (*c.buscar) {
                f->EdtBuscar->setText(QString::fromUtf8(c.buscar));
                f->BtnBuscar->click();
            }
            if (c.tecla == 0) {
                f->cxBtnAceptar->click();
                // The button closes the window on a final code. On an intermediate one it shows
                // the message and the window stays on chapter 44, which F2 then accepts; the two
                // ways of accepting have different rules.
                if (f->isVisible()) {
                    EXPECT_EQ(f->Actual()->CodNomenclador, QStringLiteral("44"));
                    Tecla(f->cxGrid, Qt::Key_F2);
                }
            } else {
                Tecla(f->cxGrid, c.tecla);
            }
        });
        EXPECT_EQ(PrendeFrmCodigoArtCOT(cod, desc), c.resultado);
        EXPECT_EQ(cod, QString::fromUtf8(c.elegido));
        EXPECT_EQ(desc == QStringLiteral("previa"), c.resultado == 2);
        // The message is expected just in the row where the button refuses; F2 on "01" or "44"
        // shows none.
        EXPECT_EQ(seam.messages(), *c.mensaje ? QStringList{QString::fromUtf8(c.mensaje)} : QStringList());
    }
}

TEST_F(ArticulosCodigosFrm, TheNomenclatorOfTheSettingIsReadWithTheSameRulesAndTheSearchPageOnlyByHttp)
{
    // The program folder is replaced before the settings are initialised, so the files written
    // here go to a temporary place.
    TempProgramFolder programa;
    InicIni();
    struct Caso {
        const char* que;
        const char* csv;
        const char* buscador;
        int filas; // -1: the built-in list
        const char* mensaje;
        const char* abierto;
    } casos[] = {
        {"the full list", "# ARBA\n01;Animales vivos\n010121;Caballos reproductores\n",
         "https://www.arba.gov.ar/buscar", 2, "", "https://www.arba.gov.ar/buscar"},
        {"a duplicate code", "01;A\n010121;B\n010121;C\n", "ftp://www.arba.gov.ar/", -1,
         "Nomenclador \"%1\" rechazado: línea 3: el código \"010121\" está repetido o fuera de orden", ""},
    };
    // The path is the same for both rows; each rewrites the file with Truncate, so no line of the
    // earlier list is left behind.
    const QString ruta = programa.file(QStringLiteral("nomenclador.csv"));
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        seam.clear();
        QFile f(ruta);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(c.csv);
        // Closing writes the buffered text to disk, which has to happen before the window reads
        // the file. The settings file below needs the same.
        f.close();
        QFile ini(NombreINI());
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ini.write(QStringLiteral("[%1]\r\nDefaultDB=0\r\nNomencladorCOT=%2\r\nBuscadorCodigoCOT=%3\r\n")
                      .arg(SeccionIniSistema(), ruta, QString::fromLatin1(c.buscador))
                      .toUtf8());
        ini.close();
        // The list read for the previous row would otherwise still be in use, and the new file and
        // settings would not be looked at.
        OlvidarNomencladorCOT();
        int filas = 0;
        AlAbrir([&](QDialog* d) {
            auto* frm = qobject_cast<TFrmCodigoArtCOT*>(d);
            ASSERT_NE(frm, nullptr);
            // In the first row the line starting with "#" is not counted, so three lines give two
            // entries.
            filas = frm->cxGrid->model()->rowCount();
            // The link is activated by signal instead of by a mouse click. With the ftp address
            // nothing may be opened, which the filtered seam events show.
            Q_EMIT frm->LblBuscador->linkActivated(QStringLiteral("#"));
            Tecla(frm->cxGrid, Qt::Key_Escape);
        });
        QString cod, desc;
        PrendeFrmCodigoArtCOT(cod, desc);
        QStringList abiertos;
        for (const SeamEvent& e : seam.events())
            if (e.what == QStringLiteral("openDocument"))
                abiertos << e.text;
        EXPECT_EQ(abiertos, *c.abierto ? QStringList{QString::fromUtf8(c.abierto)} : QStringList());
        if (c.filas >= 0) {
            EXPECT_EQ(filas, c.filas);
            EXPECT_TRUE(seam.messages().isEmpty());
        } else {
            // One repeated code rejects the whole file, not just its third line: the window falls
            // back to the built-in list, longer than the file's few entries, and the first message
            // names file, line and code.
            EXPECT_GT(filas, 97);
            ASSERT_FALSE(seam.messages().isEmpty());
            EXPECT_EQ(seam.messages().first(), QString::fromUtf8(c.mensaje).arg(ruta));
        }
    }
    // The list read from the temporary file and its settings are dropped, so that later tests do
    // not work with them.
    OlvidarNomencladorCOT();
    LiberarIni();
}

TEST_F(ArticulosCodigosFrm, TheKitsEditorAndANestedEditorSaveTheirCompositionsApart)
{
    // Reads the stored rows, deleted ones included, as "code:quantity:state". Showing the state
    // tells a supply removed with 22 from one that was never there.
    auto composicion = [](qint32 id) {
        QStringList l;
        QSqlQuery q = Conexion().query(
            QStringLiteral("SELECT CONCAT(A.Codigo, ':', I.Cantidad + 0, ':', I.Estado) AS F FROM Articulos_Insumos I "
                           "JOIN Articulos A ON A.Id_Articulo = I.Id_ArtInsumo WHERE I.Id_Articulo = %1 "
                           "ORDER BY A.Codigo, I.Estado")
                .arg(id));
        while (q.next())
            l << q.value(0).toString();
        return l;
    };
    QStringList arbol, precios, ofrecidos, anidadas, lista;
    QString caption, captionArbol;
    // One handler drives the whole session, since the call that opens the editor returns only when
    // it closes. The lists are copied into variables along the way and compared afterwards.
    AlAbrir([&](QDialog* d) {
        auto* f = qobject_cast<TFrmArticulosInsumosABM*>(d);
        ASSERT_NE(f, nullptr);
        caption = f->windowTitle();
        // A supply added through the finder and its quantity; the same
        // supply again is refused and the finder opens again.
        AlAbrir([&](QDialog* m) {
            auto* mu = qobject_cast<TFrmArticulosMuestra*>(m);
            ASSERT_NE(mu, nullptr);
            mu->EdtDescripcion->setText(QStringLiteral("rodillo"));
            Tecla(mu->EdtDescripcion, Qt::Key_Return);
            // The quantity dialog opens after the finder closes, so the wait for it is started
            // before F2 accepts the row.
            Cuando<TFrmFloatDlg>([&](TFrmFloatDlg* fd) {
                EXPECT_EQ(fd->windowTitle(), QStringLiteral("Indique Cantidad de Unitdades"));
                fd->JvCalcEdit->setValue(2.5);
                Tecla(fd->JvCalcEdit, Qt::Key_F2);
            });
            Tecla(mu->cxGrid, Qt::Key_F2);
        });
        f->BtnNuevo->click();
        AlAbrir([&](QDialog* m) {
            auto* mu = qobject_cast<TFrmArticulosMuestra*>(m);
            ASSERT_NE(mu, nullptr);
            mu->EdtDescripcion->setText(QStringLiteral("rodillo"));
            Tecla(mu->EdtDescripcion, Qt::Key_Return);
            // The same supply is refused and the finder comes back. The class name noted here
            // proves that it did, and Esc then ends the attempt without a change.
            Cuando<TFrmArticulosMuestra>([&](TFrmArticulosMuestra* m2) {
                ofrecidos << QString::fromLatin1(m2->metaObject()->className());
                Tecla(Foco(m2), Qt::Key_Escape);
            });
            Tecla(mu->cxGrid, Qt::Key_F2);
        });
        f->BtnNuevo->click();
        // The click returns after all its dialogs have closed, so the list now holds the added
        // supply once, although it was chosen twice.
        lista = Columna(f->Editor().Lista, "Codigo");
        // The nested editor of the composite supply.
        AlAbrir([&](QDialog* d2) {
            auto* n = qobject_cast<TFrmArticulosInsumosABM*>(d2);
            ASSERT_NE(n, nullptr);
            // Copied before the deletion, so both supplies of the nested kit are in it.
            anidadas = Columna(n->Editor().Lista, "Codigo");
            n->GrdInsumos->setCurrentIndex(n->GrdInsumos->model()->index(1, 0));
            // Two answers are queued, each before the click that needs it: one for deleting
            // BUL-M8, the row at index 1, and one for saving when the nested editor closes.
            seam.answerMessage(mrYes);
            n->BtnElimina->click();
            seam.answerMessage(mrYes);
            n->BtnSalir->click();
        });
        // Row 0 is CAJ-ARM, the composite supply; the nested editor opens for the current row, so
        // the selection has to come first.
        f->GrdInsumos->setCurrentIndex(f->GrdInsumos->model()->index(0, 0));
        f->AbrirAnidado();
        // The parent's pending row is still there.
        EXPECT_EQ(Columna(f->Editor().Lista, "Codigo"), lista);
        f->BtnVerArbol->click();
        // The button's text changes while the tree is shown, so it is read between the click that
        // shows the tree and the one that hides it.
        captionArbol = f->BtnVerArbol->text();
        arbol = Columna(f->Editor().Arbol, "ArbolInsumos");
        f->BtnVerArbol->click();
        AlAbrir([&](QDialog* p) {
            auto* memo = qobject_cast<TFrmMemoDlg*>(p);
            ASSERT_NE(memo, nullptr);
            // Splitting on runs of line breaks leaves out blank lines in the middle, so the count
            // checked below is one of lines with text.
            precios = memo->MNota->toPlainText().split(QRegularExpression(QStringLiteral("[\r\n]+")));
            Tecla(Foco(memo), Qt::Key_Escape);
        });
        f->BtnVerPrecios->click();
        // This yes answers the parent's own question about saving, separate from the one the
        // nested editor has already asked.
        seam.answerMessage(mrYes);
        Tecla(f->GrdInsumos, Qt::Key_F2);
    });
    EXPECT_EQ(PrendeFrmArticulosInsumosABM(QString(), false, 9901), 1);
    EXPECT_EQ(caption, QStringLiteral("Composición de KIT-TALL - Kit de taller completo"));
    EXPECT_EQ(lista, (QStringList{"CAJ-ARM", "DIS-115", "RODILLO-22"}));
    EXPECT_EQ(ofrecidos, QStringList{QStringLiteral("trv::TFrmArticulosMuestra")});
    EXPECT_EQ(anidadas, (QStringList{"CAJ-MET", "BUL-M8"}));
    EXPECT_EQ(captionArbol, QStringLiteral("Ocultar Arbol"));
    // The tree is the stored composition's: the nested save is in it, the
    // parent's pending supply is not.
    EXPECT_EQ(arbol, (QStringList{" CAJ-ARM - Caja de herramientas armada", "- CAJ-MET - Caja metálica 5 bandejas",
                                  " DIS-115 - Disco de corte 115 mm x 25"}));
    EXPECT_EQ(precios.size(), 7);
    EXPECT_TRUE(precios.value(0).contains(QStringLiteral(" : ")));
    // The order shows the course of the session: the refused duplicate, the deletion, then one
    // question for the nested editor and one for the parent.
    EXPECT_EQ(Mensajes(),
              (QStringList{"El Articulo RODILLO-22 - Rodillo antigota 22 cm ya se encuentra asignado.",
                           "Seguro de eliminar el Insumo Bulón hexagonal M8 x 50 x 100?",
                           "Desea guardar los cambios realizados?", "Desea guardar los cambios realizados?"}));
    // The deleted supply keeps its row and its quantity of 10 with state 22; the composition is
    // not rewritten from scratch.
    EXPECT_EQ(composicion(9902), (QStringList{"BUL-M8:10:22", "CAJ-MET:1:20"}));
    // The nested save left the parent's composition alone, and the parent's save adds RODILLO-22
    // with the 2.5 typed in the quantity dialog.
    EXPECT_EQ(composicion(9901), (QStringList{"CAJ-ARM:2:20", "DIS-115:3:20", "RODILLO-22:2.5:20"}));
    // Parent and nested editor each have to give back their slot on closing; a slot left taken
    // would lower the number of editors that can still be opened.
    EXPECT_EQ(RanurasEditorInsumosTomadas(), 0);
}

TEST_F(ArticulosCodigosFrm, ClosingWithoutChangesAsksNothingAndA33rdEditorIsRefused)
{
    AlAbrir([](QDialog* d) { Tecla(Foco(d), Qt::Key_Escape); });
    // Closing with Esc and no changes returns 1, unlike the finder and the code prompt, which
    // return 2.
    EXPECT_EQ(PrendeFrmArticulosInsumosABM(QStringLiteral("Insumos"), false, 6), 1);
    EXPECT_TRUE(seam.messages().isEmpty());
    EXPECT_EQ(PrendeFrmArticulosInsumosABM(QString(), false, 0), 0);
    // The slots are taken directly, without opening windows, until the limit is reached. They are
    // kept in a list because each one is released by its own number.
    QList<int> tomadas;
    for (int i = 0; i < kMaxEditoresInsumos; ++i)
        tomadas << TomarRanuraEditorInsumos();
    {
        VigilaQueNadaAbra vigila;
        // Article 6 opened normally at the start of the test, so the 0 here comes from the lack of
        // a free slot and not from the article.
        EXPECT_EQ(PrendeFrmArticulosInsumosABM(QString(), false, 6), 0);
        EXPECT_EQ(vigila.abiertas, 0);
    }
    // The count of slots outlives the test, so they are given back; left taken, they would block
    // each editor opened later in the same run.
    for (int t : tomadas)
        LiberarRanuraEditorInsumos(t);
    // A single message in total: neither the unchanged close nor the call with article 0 showed
    // one.
    EXPECT_EQ(seam.messages(),
              QStringList{QStringLiteral("Se ha alcanzado el máximo de editores de insumos abiertos.")});
}
