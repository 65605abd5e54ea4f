// "Muestra Empresas" on the real server: the keys and buttons around the
// list, the printed list read back from its PDF, the map's markers through a
// recording map window, and quick creation from the search.
#include "core/messages/Mensajes.h"
#include "core/data/Consulta.h"
#include "core/data/DataModule.h"
#include "core/data/UsuarioActivo.h"
#include "core/data/Usuarios.h"
#include "core/text/ByteSets.h"
#include "core/ui/GrillaVista.h"
#include "core/ui/UiKeys.h"
#include "entities/Proveedores.h"
#include "entities/ui/FrmEmpresasAltaRapida.h"
#include "entities/ui/FrmEmpresasMuestra.h"
#include "support/ProveedoresPrueba.h"
#include "support/PdfText.h"
#include "support/QStringPrint.h"
#include "support/ScriptedSeam.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

using namespace trv;
using namespace trv::test;

namespace {

// The ids, names and counts asserted below rest on the rows these scripts load, so an edit to a
// demo script can break a test here.
const QStringList kSeeds{QStringLiteral("db/demo/010-empresa.sql"),
                         QStringLiteral("db/demo/050-usuarios-impuestos.sql"),
                         QStringLiteral("db/demo/200-empresas.sql"),
                         QStringLiteral("db/demo/300-divisas.sql"),
                         QStringLiteral("db/demo/770-codificacion-zonas-categorias.sql"),
                         QStringLiteral("db/demo/840-empresas-zonas.sql")};

// 520 contacts of class 'T', for the map's limit.
const char* kContactos = R"(
INSERT INTO Empresas (Id_Entidad, Id_Sucursal, Codigo, Nombre, Direccion, Localidad, Provincia, Telefono,
  CodigoVendedor, Clase, Estado)
SELECT 1, 1, CONCAT('M', seq), CONCAT('CONTACTO ', LPAD(seq, 4, '0')), CONCAT('Calle ', seq), 'Córdoba', 'Cordoba',
  '0351-4000000', '900', 'T', 20
FROM seq_1_to_520;
)";

// Reads every record by index in the order the query gives, so one comparison with the result
// checks both the filter and the sort. An empty list gives an empty result.
QList<qint32> Ids(TFrmEmpresasMuestra& f)
{
    QList<qint32> ids;
    const DataCursor& q = f.Modelo().MyQMuestraEmpresas;
    for (int r = 0; r < q.recordCount(); ++r)
        ids << q.record(r).value(QStringLiteral("Id_Empresa")).toInt();
    return ids;
}

// The edit that gets the Return decides what is searched: code, name, CUIT or locality. An empty
// text does not narrow the list, which then depends only on the window's classes and its other
// filters.
void Buscar(TFrmEmpresasMuestra& f, QLineEdit* e, const QString& texto)
{
    e->setText(texto);
    Tecla(e, Qt::Key_Return);
}

} // namespace

// All tests work on one schema, created once, so a test that changes rows others would notice has
// to put them back, as the logo and the permission are. The seam and the doubles are members and
// therefore new for each test: a function one test gives to a double is gone in the next.
class FrmMuestra : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        schema = FreshCompany(QStringLiteral("frmmue"), false, kSeeds);
        // The insert selects from seq_1_to_520, which MariaDB's sequence engine generates, so no
        // helper table is needed. The names are padded to four digits, which makes name order
        // equal number order; the map test relies on that for its first and last marks.
        AdminSql(schema, QString::fromUtf8(kContactos));
    }
    void SetUp() override
    {
        // The active user is global, and the quick creation test sets one. Emptying it here is
        // what makes the refusal message there show "" as the user name.
        VaciarRUsuarios(UsuarioActivo);
        ConnectModule(schema, 1, 1);
        // The preview function is global too. The printing test replaces it with a lambda that
        // refers to its own local variables, so the saved one must be back before another test
        // prints.
        previsualizar = PrevisualizarListadoEmpresas;
    }
    void TearDown() override
    {
        PrevisualizarListadoEmpresas = previsualizar;
        LiberarDataModule();
    }
    static QString schema;
    ScriptedSeam seam;
    DobleContabilidadEmpresas provContabilidadEmpresas;
    DobleEntidades provEntidades;
    DobleImagenes provImagenes;
    std::function<void(ReporteQr&, QWidget*)> previsualizar;
};
QString FrmMuestra::schema;

TEST_F(FrmMuestra, EditsCaptionsAndAcceptance)
{
    // The second argument goes with the class button: false leaves it disabled, as checked below,
    // while the tests that change class or create a company pass true. The set holds the classes
    // the search is limited to.
    TFrmEmpresasMuestra f(EmpOrdXCodigo, false, SetOfByte({'C'}));
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Muestra Empresas"));
    EXPECT_EQ(f.LblAyuda->text(),
              QStringLiteral(" F3: Busca por Código | F4: Busca por descripción | F5: ABM de la Empresa"));
    EXPECT_EQ(f.GrpLista->title(), QStringLiteral("Clase de Empresa : Cliente"));
    EXPECT_FALSE(f.BtnCambiarClase->isEnabled());
    EXPECT_FALSE(f.BtnAceptar->isEnabled());
    // By code: the name edit is cleared, the list is in code order.
    f.EdtNombre->setText(QStringLiteral("x"));
    Buscar(f, f.EdtCodigo, QStringLiteral("1"));
    EXPECT_TRUE(f.EdtNombre->text().isEmpty());
    // Id 23 stands between 1 and 10, so rows coming back in id order would fail this check.
    EXPECT_EQ(Ids(f), (QList<qint32>{1, 23, 10, 11}));
    EXPECT_EQ(f.LblCantidad->text(), QStringLiteral("Empresas mostradas : 4"));
    EXPECT_TRUE(f.BtnAceptar->isEnabled());
    EXPECT_TRUE(f.LblDetalle->text().contains(QStringLiteral("Nombre Fantasía : Constructora Mediterránea")));
    EXPECT_TRUE(f.LblDetalle->text().contains(QStringLiteral("Div.: $")));
    // By name: the code edit is cleared.
    Buscar(f, f.EdtNombre, QStringLiteral("progreso"));
    EXPECT_TRUE(f.EdtCodigo->text().isEmpty());
    EXPECT_EQ(Ids(f), QList<qint32>{2});
    // An empty list does not accept.
    Buscar(f, f.EdtCuit, QStringLiteral("99-99999999-9"));
    EXPECT_EQ(f.LblCantidad->text(), QStringLiteral("Empresas mostradas : 0"));
    EXPECT_FALSE(f.BtnAceptar->isEnabled());
    // Both F2 and Return accept on a filled list. Here neither may do so, and the result keeps the
    // 0 a dialog starts with.
    Tecla(f.cxGrid, Qt::Key_F2);
    Tecla(f.cxGrid, Qt::Key_Return);
    EXPECT_EQ(f.result(), 0);
    EXPECT_EQ(f.IdElegida(), 0);
    // A company in the list is accepted.
    Buscar(f, f.EdtLocalidad, QStringLiteral("carlos paz"));
    Tecla(f.cxGrid, Qt::Key_F2);
    EXPECT_EQ(f.result(), 1);
    EXPECT_EQ(f.IdElegida(), 3);
    // The master window and the seller prompt come later.
    Tecla(f.cxGrid, Qt::Key_F5);
    f.BtnVendedor->click();
    // This test gives the doubles no function for the master window or the seller prompt, so both
    // commands end in a message. Comparing the whole list also proves that none of the earlier
    // searches showed one.
    EXPECT_EQ(seam.messages(), (QStringList{TextoComandoNoDisponible(QStringLiteral("ABM de la Empresa")),
                                            TextoComandoNoDisponible(QStringLiteral("Filtra por Vendedor"))}));
}

TEST_F(FrmMuestra, BanksAreListedAtOnceAndASecondOpeningIsRefused)
{
    TREmpresa e;
    QList<qint32> listadas;
    int segunda = -1;
    // The opening call below does not return until its dialog closes, so what happens inside the
    // window has to be registered first. An ASSERT in the lambda leaves only the lambda, not the
    // test.
    AlAbrir([&](QDialog* d) {
        auto* f = qobject_cast<TFrmEmpresasMuestra*>(d);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->windowTitle(), QStringLiteral("Bancos"));
        listadas = Ids(*f);
        TREmpresa otra;
        // Asked while the first window is still open: it must return 0 and show the message
        // instead of opening a dialog.
        segunda = PrendeFrmEmpresasMuestra(QString(), EmpOrdXNombre, false, SetOfByte({'C'}), otra);
        Tecla(f->cxGrid, Qt::Key_Return);
    });
    // No search is made in the handler, so the bank it finds was listed by the opening itself. The
    // title given replaces the default "Muestra Empresas".
    EXPECT_EQ(PrendeFrmEmpresasMuestra(QStringLiteral("Bancos"), EmpOrdXNombre, false, SetOfByte({'B'}), e), 1);
    EXPECT_EQ(listadas, QList<qint32>{22});
    EXPECT_EQ(segunda, 0);
    EXPECT_EQ(seam.messages(),
              QStringList{QStringLiteral("El formulario Muestra de Empresas, ya se encuentra abierto")});
    EXPECT_EQ(e.IdEmpresa, 22);
    EXPECT_EQ(e.Nombre.str(), QStringLiteral("BANCO REGIONAL DEL CENTRO S.A."));
}

TEST_F(FrmMuestra, PrintedListCarriesTheTitleAndTheRows)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QStringList textos;
    // Stands in for the preview and saves the report while the reference to it is valid. Numbering
    // the files by the texts read so far gives a second print its own file.
    PrevisualizarListadoEmpresas = [&](ReporteQr& qr, QWidget*) {
        const QString pdf = dir.filePath(QStringLiteral("lista%1.pdf").arg(textos.size()));
        qr.GuardarPDF(pdf);
        textos << PdfText(pdf);
    };
    TFrmEmpresasMuestra f(EmpOrdXNombre, false, SetOfByte({'C'}));
    // Nothing to print before a search.
    Tecla(f.EdtNombre, Qt::Key_F7);
    EXPECT_TRUE(textos.isEmpty());
    // Set straight on the model instead of through the picker; it takes effect with the next
    // search. The empty name then lists the whole zone.
    f.Modelo().IdZona = 1;
    Buscar(f, f.EdtNombre, QString());
    ASSERT_EQ(Ids(f), (QList<qint32>{1, 4}));
    Tecla(f.cxGrid, Qt::Key_F7);
    ASSERT_EQ(textos.size(), 1);
    // Text taken from a PDF may be broken by line ends and runs of spaces; simplified() turns each
    // into one space so that the phrases below can match.
    const QString t = textos.first().simplified();
    for (const char* s :
         {"Reporte de Empresas - Clase : Cliente | Zona: (CEN) - Córdoba Centro", "Código", "Razón Social", "C.U.I.T.",
          "Teléfono", "Vendedor", "Ult.Operación", "Clase", "Dirección", "Localidad", "Provincia",
          "CONSTRUCTORA MEDITERRANEA S.R.L.", "30-70845612-4", "Av. Vélez Sarsfield 1850", "GARCIA ROBERTO DANIEL",
          "Obispo Trejo 480", "Fecha : ", "Página "})
        EXPECT_TRUE(t.contains(QString::fromUtf8(s))) << s << "\n" << t.toStdString();
    EXPECT_FALSE(t.contains(QStringLiteral("PEREYRA"))); // its row of the zone is deleted
    EXPECT_EQ(f.GrpLista->title(), QStringLiteral("Clase de Empresa : Cliente | Zona: (CEN) - Córdoba Centro"));
}

TEST_F(FrmMuestra, MapGetsTheBranchAndAtMost512CompaniesAndLosesTheLogoFiles)
{
    // A logo for the active company.
    QImage logo(40, 30, QImage::Format_RGB32);
    logo.fill(Qt::darkBlue);
    QByteArray png;
    QBuffer buf(&png);
    buf.open(QIODevice::WriteOnly);
    logo.save(&buf, "PNG");
    // The picture travels as a hexadecimal literal, which needs no quoting or escaping of its
    // bytes inside the statement.
    AdminSql(schema, QStringLiteral("UPDATE Entidades SET Logo = 0x%1, Web = 'www.ferreteriadelcentro.com.ar' "
                                    "WHERE Id_Entidad = 1;")
                         .arg(QString::fromLatin1(png.toHex())));
    // SetUp connected before the logo and the web address were stored, so the module connects
    // again to work with the updated company.
    ConnectModule(schema, 1, 1);

    QString titulo;
    TRGoogleMapsMark inicio;
    QList<TRGoogleMapsMark> marcas;
    QSize icono;
    QSize imagen;
    // The picture files exist only while this call runs, so their sizes are measured here; the
    // marks themselves are copied for the checks that follow.
    provImagenes.PrendeGoogleMaps = [&](const QString& t, const TRGoogleMapsMark& i, const QList<TRGoogleMapsMark>& m) {
        titulo = t;
        inicio = i;
        marcas = m;
        icono = QImage(i.MarkIconPath).size();
        imagen = QImage(i.MarkImagePath).size();
        return 1;
    };
    TFrmEmpresasMuestra f(EmpOrdXNombre, false, SetOfByte({'T'}));
    f.BtnMapa->click(); // nothing listed yet
    EXPECT_TRUE(titulo.isEmpty());
    Buscar(f, f.EdtNombre, QStringLiteral("contacto"));
    // The list holds all 520 contacts, which shows that the cut to 512 further down is made for
    // the map and not by the search.
    ASSERT_EQ(f.Modelo().MyQMuestraEmpresas.recordCount(), 520);
    f.BtnMapa->click();
    EXPECT_EQ(titulo, QStringLiteral("Selección de Empresas"));
    EXPECT_EQ(inicio.Titulo, QStringLiteral("Casa Central"));
    EXPECT_EQ(inicio.Direccion, QStringLiteral("Av. Colón 1234"));
    EXPECT_EQ(inicio.Localidad, QStringLiteral("Córdoba"));
    EXPECT_EQ(inicio.Provincia, QStringLiteral("Córdoba"));
    EXPECT_TRUE(inicio.Pais.isEmpty());
    EXPECT_EQ(inicio.MarkURL, QStringLiteral("www.ferreteriadelcentro.com.ar"));
    // The icon is forced to a 25 by 25 square although the logo is 40 by 30; the larger picture
    // keeps the logo's own size.
    EXPECT_EQ(icono, QSize(25, 25));
    EXPECT_EQ(imagen, QSize(40, 30));
    // The pictures were in a folder of their own, gone with the map.
    EXPECT_FALSE(QFileInfo::exists(inicio.MarkIconPath));
    EXPECT_FALSE(QFileInfo::exists(inicio.MarkImagePath));
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(inicio.MarkIconPath).path()));
    // The rows are taken from the top of the list in its order: the last mark is contact 512, and
    // 513 to 520 are left out.
    ASSERT_EQ(marcas.size(), kMaxMarcasMapa);
    TRGoogleMapsMark primera;
    // The title joins name and code: "CONTACTO 0001" with code "M1".
    primera.Titulo = QStringLiteral("CONTACTO 0001 (M1)");
    primera.Direccion = QStringLiteral("Calle 1");
    primera.Localidad = QStringLiteral("Córdoba");
    primera.Provincia = QStringLiteral("Cordoba");
    primera.Pais = QStringLiteral("Argentina");
    primera.Telefono = QStringLiteral("0351-4000000");
    primera.Vendedor = QStringLiteral("900");
    EXPECT_EQ(marcas.first(), primera);
    EXPECT_EQ(marcas.last().Titulo, QStringLiteral("CONTACTO 0512 (M512)"));
    // The schema outlives this test, so the logo is taken out again.
    AdminSql(schema, QStringLiteral("UPDATE Entidades SET Logo = NULL WHERE Id_Entidad = 1;"));
}

TEST_F(FrmMuestra, QuickCreationFromTheSearchListsTheNewCompany)
{
    // Without permission 13 the user is told so.
    {
        TFrmEmpresasMuestra f(EmpOrdXNombre, true, SetOfByte({'P'}));
        Tecla(f.EdtNombre, Qt::Key_F10);
        EXPECT_EQ(seam.messages(),
                  QStringList{QStringLiteral("El Usuario \"\" no posee permisos para realizar esta operación.")});
        // Drops the refusal just checked; otherwise the test's last check, that creation shows no
        // message, would fail.
        seam.clear();
    }
    // Stored before user 1 becomes active, so the permission is already there whenever it is read.
    AdminSql(schema, QStringLiteral("INSERT INTO UsuariosPermisos (Id_Usuario, Usuario, Id_Permiso, Estado) "
                                    "VALUES (1, 'admin', 13, 20);"));
    ASSERT_TRUE(SetUsuarioActivoById(1));
    // These answers decline any accounting entry for the new company, so the creation goes through
    // without one.
    provContabilidadEmpresas.PreguntaImputacionCtaNuevoObjeto = [] { return false; };
    provContabilidadEmpresas.GetCantidadImputacionesEmpresa = [](qint32) { return 0; };
    provContabilidadEmpresas.ImputarCuentaContableAEmpresa = [](qint32) { return false; };
    TREmpresa e;
    QString creada;
    AlAbrir([&](QDialog* d) {
        auto* f = qobject_cast<TFrmEmpresasMuestra*>(d);
        ASSERT_NE(f, nullptr);
        // F10 opens the quick creation window from inside the search, and that call also waits.
        // Its handler therefore has to be registered here, before the key is sent.
        AlAbrir([&](QDialog* d2) {
            auto* a = qobject_cast<TFrmEmpresasAltaRapida*>(d2);
            ASSERT_NE(a, nullptr);
            // The window was opened for classes V and P; the new company must get P.
            EXPECT_EQ(a->Modelo().Clase(), 'P');
            Tecla(a->EdtCodigo, Qt::Key_F10);
            // F10 in this edit fills in a code. It is kept because the value depends on the codes
            // already in use and cannot be written into the test.
            creada = a->EdtCodigo->text();
            Tecla(a->EdtCodigo, Qt::Key_Return);
            a->EdtNombre->setText(QStringLiteral("ABERTURAS DEL CENTRO S.A."));
            Tecla(a->EdtNombre, Qt::Key_F2);
        });
        Tecla(f->EdtNombre, Qt::Key_F10);
        // By now the creation window has closed and the search has run by the new code, which is
        // why exactly one company is listed and F2 can accept it.
        EXPECT_EQ(f->EdtCodigo->text(), creada);
        EXPECT_EQ(f->LblCantidad->text(), QStringLiteral("Empresas mostradas : 1"));
        Tecla(f->cxGrid, Qt::Key_F2);
    });
    EXPECT_EQ(PrendeFrmEmpresasMuestra(QString(), EmpOrdXNombre, true, SetOfByte({'V', 'P'}), e), 1);
    EXPECT_FALSE(creada.isEmpty());
    EXPECT_EQ(e.Codigo.str(), creada);
    EXPECT_EQ(e.Nombre.str(), QStringLiteral("ABERTURAS DEL CENTRO S.A."));
    EXPECT_EQ(e.Clase, 'P');
    EXPECT_TRUE(seam.messages().isEmpty()) << seam.messages().join(QLatin1Char(10)).toStdString();
    // Only the permission is withdrawn. The new supplier stays in the schema, and the class picker
    // test allows for it.
    AdminSql(schema, QStringLiteral("DELETE FROM UsuariosPermisos WHERE Id_Usuario = 1 AND Id_Permiso = 13;"));
}

TEST_F(FrmMuestra, CancelledZonePickerDropsTheFilterWithoutSearching)
{
    TFrmEmpresasMuestra f(EmpOrdXCodigo, false, SetOfByte({'C'}));
    f.Modelo().IdZona = 1;
    Buscar(f, f.EdtCodigo, QString());
    ASSERT_EQ(Ids(f), (QList<qint32>{1, 4}));
    // Escape goes to whatever control has the focus in the picker, as it would from the keyboard.
    AlAbrir([](QDialog* d) { Tecla(Foco(d), Qt::Key_Escape); });
    f.BtnZonas->click();
    // Zero means no zone, so cancelling is the way to remove the filter.
    EXPECT_EQ(f.Modelo().IdZona, 0);
    EXPECT_EQ(Ids(f), (QList<qint32>{1, 4})); // the list stays until the next search
    Buscar(f, f.EdtCodigo, QString());
    EXPECT_EQ(Ids(f).size(), 12); // customers 1..11 but the deleted one, and 23, 24
}

TEST_F(FrmMuestra, SellerPromptAndClassPickerNarrowTheList)
{
    TFrmEmpresasMuestra f(EmpOrdXCodigo, true, SetOfByte({'C', 'P'}));
    // The seller prompt offers sellers and may change the class.
    int respuesta = 1;
    QString titulo;
    // One double serves both clicks because it reads respuesta by reference: at 1 it picks seller
    // 18, at 2 it cancels and leaves the company untouched.
    provEntidades.PrendeFrmEmpresasCodigo = [&](const QString& t, TREmpresa& e, bool cambia,
                                                const SetOfClasesEmpresas& clases) {
        titulo = t;
        EXPECT_TRUE(cambia);
        EXPECT_EQ(clases, SetOfByte({'V'}));
        if (respuesta == 1)
            e.IdEmpresa = 18;
        return respuesta;
    };
    f.EdtNombre->setText(QStringLiteral("o"));
    // The "o" was only put in the edit, with no Return. Choosing a seller runs the search itself,
    // using that text.
    f.BtnVendedor->click();
    EXPECT_EQ(titulo, QStringLiteral("Seleccion un Vendedor"));
    EXPECT_EQ(f.Modelo().IdVendedor, 18);
    // A search by name: sellers' customers whose name holds "o", by name.
    EXPECT_EQ(Ids(f), (QList<qint32>{5, 11, 6, 4, 9}));
    // The window was opened for customers and suppliers, yet the title names only customers: a
    // seller filter narrows the class as well.
    EXPECT_EQ(f.GrpLista->title(),
              QStringLiteral("Clase de Empresa : Cliente | del Vendedor : 901-LUNA MARTIN EZEQUIEL"));
    respuesta = 2;
    f.BtnVendedor->click();
    EXPECT_EQ(f.Modelo().IdVendedor, 0);

    // The class picker on the window's classes: suppliers only.
    AlAbrir([](QDialog* d) {
        auto* g = d->findChild<GrillaVista*>(QStringLiteral("cxGrid"));
        ASSERT_NE(g, nullptr);
        for (int r = 0; r < g->model()->rowCount(); ++r)
            if (g->model()->index(r, 0).data().toString() == QStringLiteral("Proveedor"))
                g->setCurrentIndex(g->model()->index(r, 0));
        Tecla(Foco(d), Qt::Key_F2);
    });
    Tecla(f.EdtNombre, Qt::Key_F8);
    EXPECT_EQ(f.Modelo().Clases(), SetOfByte({'P'}));
    EXPECT_EQ(f.GrpLista->title(), QStringLiteral("Clase de Empresa : Proveedor"));
    // The demo's suppliers by code (one created by another test of this
    // process may follow them).
    EXPECT_EQ(Ids(f).mid(0, 7), (QList<qint32>{25, 12, 13, 14, 16, 17, 26}));
    const DataCursor& q = f.Modelo().MyQMuestraEmpresas;
    // The check above looks at the first seven rows only; this loop covers the rest, including a
    // supplier left by the creation test.
    for (int r = 0; r < q.recordCount(); ++r)
        EXPECT_EQ(q.record(r).value(QStringLiteral("Clase")).toString(), QStringLiteral("P"));
}

// F5 opens the master window on the company the list stands on, wherever the
// user moved to and whatever control has the focus.
TEST_F(FrmMuestra, F5OpensTheMasterWindowOnTheCompanyFound)
{
    QList<qint32> abiertas;
    provEntidades.PrendeEmpresasABM = [&](qint32 id) {
        abiertas << id;
        return 1;
    };
    struct Caso {
        const char* nombre;
        int bajadas; // rows moved down in the list
        bool desdeLaGrilla;
    };
    const Caso casos[] = {{"first found, from the name edit", 0, false},
                          {"second found, from the grid", 1, true},
                          {"third found, from the name edit", 2, false}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        abiertas.clear();
        TFrmEmpresasMuestra f(EmpOrdXNombre, false, SetOfByte({'C'}));
        Buscar(f, f.EdtNombre, QStringLiteral("a"));
        const QList<qint32> ids = Ids(f);
        // Guards the index used below: a case that moves down two rows needs at least three
        // companies.
        ASSERT_GT(ids.size(), c.bajadas);
        for (int i = 0; i < c.bajadas; ++i)
            Tecla(f.cxGrid, Qt::Key_Down);
        // The two controls have different types, so one is cast to their common base for the
        // conditional to compile.
        Tecla(c.desdeLaGrilla ? static_cast<QWidget*>(f.cxGrid) : f.EdtNombre, Qt::Key_F5);
        EXPECT_EQ(abiertas, QList<qint32>{ids[c.bajadas]});
        // Makes sure the case can tell a right answer from a wrong one. With two moves down, the
        // third id must differ from the first, or an F5 stuck on the first row would pass. value()
        // gives 0 rather than failing if the list has a single row.
        EXPECT_NE(ids[c.bajadas], ids.value(c.bajadas == 0 ? 1 : 0));
    }

    // A code typed into its edit and not searched yet: F5 opens that company,
    // not the first one (the master window's start without a company).
    abiertas.clear();
    TFrmEmpresasMuestra f(EmpOrdXCodigo, false, SetOfByte({'C'}));
    const qint32 buscada = Valor<qint32>(QStringLiteral("SELECT Id_Empresa FROM Empresas WHERE Codigo = '10'"));
    // Id 1 would prove nothing, since it could not be told from a start on the first company.
    ASSERT_GT(buscada, 1);
    f.EdtCodigo->setFocus();
    // Sent key by key, because setText does not emit textEdited as real typing does. No Return
    // follows, so the search is still pending when F5 arrives.
    for (QChar c : QStringLiteral("10"))
        Tecla(f.EdtCodigo, c.unicode(), Qt::NoModifier, QString(c));
    EXPECT_EQ(f.EdtCodigo->text(), QStringLiteral("10"));
    Tecla(f.EdtCodigo, Qt::Key_F5);
    EXPECT_EQ(abiertas, QList<qint32>{buscada});
}

// The company master opened with F5 searches again while the search that
// opened it waits (its seller, collector and guarantor pickers): once, in a
// window of its own; a search asked from that one is refused, and after both
// close the marker is free again.
TEST_F(FrmMuestra, TheMasterItOpensSearchesOnceMore)
{
    QStringList vistos;
    int tercera = -1;
    int segunda = -1;
    // Plays the master window: while the first search waits in F5, it opens a second one, whose
    // handler asks for a third. Only the third is refused, so segunda ends at 2 and tercera at 0.
    provEntidades.PrendeEmpresasABM = [&](qint32) {
        AlAbrir([&](QDialog* d) {
            vistos << d->windowTitle();
            TREmpresa otra;
            tercera = PrendeFrmEmpresasMuestra(QString(), EmpOrdXNombre, false, SetOfByte({'C'}), otra);
            d->reject();
        });
        TREmpresa v;
        segunda = PrendeFrmEmpresasMuestra(QStringLiteral("Seleccione un vendedor"), EmpOrdXCodigo, false,
                                           SetOfByte({'V'}), v);
        return 1;
    };
    AlAbrir([&](QDialog* d) {
        auto* f = qobject_cast<TFrmEmpresasMuestra*>(d);
        ASSERT_NE(f, nullptr);
        vistos << f->windowTitle();
        Tecla(f->EdtNombre, Qt::Key_F5);
        d->reject();
    });
    TREmpresa e;
    // 2 is the answer of a cancelled search and 0 that of a refused one, so the numbers tell
    // whether a window really opened.
    EXPECT_EQ(PrendeFrmEmpresasMuestra(QString(), EmpOrdXNombre, false, SetOfByte({'C'}), e), 2);
    EXPECT_EQ(vistos, (QStringList{QStringLiteral("Muestra Empresas"), QStringLiteral("Seleccione un vendedor")}));
    EXPECT_EQ(segunda, 2);
    EXPECT_EQ(tercera, 0);
    EXPECT_EQ(seam.messages(),
              QStringList{QStringLiteral("El formulario Muestra de Empresas, ya se encuentra abierto")});
    // Nothing is left open.
    AlAbrir([](QDialog* d) { d->reject(); });
    // A marker left set would make this return 0 with a message instead of 2.
    EXPECT_EQ(PrendeFrmEmpresasMuestra(QString(), EmpOrdXNombre, false, SetOfByte({'C'}), e), 2);
}
