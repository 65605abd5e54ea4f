// "Datos de Artículos y Servicios" offscreen on the real server with the demo
// data: opened from the inspector's line and the finder, moving by code, the
// mapped numbers and check boxes saved and read back, saving and deleting
// with and without permission, the unknown code, quick creation, the manual
// stock change (one transaction), the final prices, the suppliers and their
// codes, the last supplier, the images, the windows around the article and
// the article's properties in a deposit.
#include "articles/Articulos.h"
#include "articles/ArticulosABM.h"
#include "articles/ArticulosColumnas.h"
#include "articles/ArticulosStock.h"
#include "articles/DepositosColumnas.h"
#include "articles/ui/FrmArticulosABM.h"
#include "articles/ui/FrmArticulosMarcasABM.h"
#include "articles/ui/FrmArticulosMuestra.h"
#include "articles/ui/FrmDepositosABM.h"
#include "articles/ui/FrmDepositosArticulos.h"
#include "articles/ui/ProveedorArticulos.h"
#include "core/data/Consulta.h"
#include "core/data/DataModule.h"
#include "core/data/UsuarioActivo.h"
#include "core/data/Usuarios.h"
#include "core/messages/AppMessage.h"
#include "core/messages/Mensajes.h"
#include "core/text/Formatos.h"
#include "core/ui/GrillaVista.h"
#include "core/ui/InputDlgs.h"
#include "core/ui/UiKeys.h"
#include "support/ColumnasTabla.h"
#include "support/ProveedoresPrueba.h"
#include "support/QStringPrint.h"
#include "support/ScriptedSeam.h"
#include "support/TestDb.h"
#include "vouchers/ComandosInspector.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>

#include <memory>

using namespace trv;
using namespace trv::test;

namespace {

// The text is compared whole, so it depends on the active user being "admin", the name that goes
// with Id_Usuario 1 in the permission rows below.
const QString kSinPermiso = QStringLiteral("El Usuario \"admin\" no posee permisos para realizar esta operación.");

// The window with the windows of other files answered here: quick creation
// stores the article the test names, the others record their call.
class FrmArticulosPrueba : public TFrmArticulosABM {
public:
    using TFrmArticulosABM::TFrmArticulosABM;
    // While this is empty, quick creation answers as if the user had cancelled.
    QString codigoNuevo;
    // Calls are kept in the order they happen, with the article id or code received, so one list
    // comparison checks both which window was asked for and for what.
    QStringList llamadas;

protected:
    bool DialogoAltaRapida(TRArticulo& A) override
    {
        // Recorded before the empty check, so a quick creation that is then refused still shows up
        // in the list.
        llamadas << QStringLiteral("alta");
        if (codigoNuevo.isEmpty())
            return false;
        InicRArticulo(A);
        A.Codigo = codigoNuevo;
        A.Descripcion = QStringLiteral("Artículo nuevo ") + codigoNuevo;
        // The result of the insert is passed on, so the form gets the same false for a failed
        // insert as for a cancelled dialog.
        return InsertRArticulo(A);
    }
    void DialogoInsumos(qint32 IdArt) override { llamadas << QStringLiteral("insumos %1").arg(IdArt); }
    void DialogoDescripcionAdicional(qint32 IdArt) override { llamadas << QStringLiteral("descripcion %1").arg(IdArt); }
    void DialogoNotas(qint32 IdArt) override { llamadas << QStringLiteral("notas %1").arg(IdArt); }
    bool DialogoCodigoCOT(QString& Codigo) override
    {
        // The code received is recorded before it is replaced, which lets a test check what the
        // form handed over as well as what it takes back.
        llamadas << QStringLiteral("cot ") + Codigo;
        Codigo = QStringLiteral("440101");
        return true;
    }
};

// Runs `interact` on the next modal dialog of type T once its loop runs
// (polling, so that a dialog opened after another closes is met too).
template <class T>
void AlAbrirVentana(std::function<void(T*)> interact)
{
    // The timer lives on the heap because this function returns before the dialog exists. It has
    // no parent, so both ways out of the handler must call deleteLater.
    auto* timer = new QTimer;
    // The handler is a non-mutable lambda, so the counter sits behind a shared pointer: it can be
    // increased there and lives as long as the connection does.
    auto intentos = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, [timer, intentos, interact] {
        // qobject_cast gives null both when there is no modal window and when the active one is of
        // another type, so either case just waits for the next tick.
        auto* dlg = qobject_cast<T*>(QApplication::activeModalWidget());
        if (!dlg) {
            // At one tick every 10 ms, the 501st miss comes after about five seconds. The test is
            // then marked failed and the polling ends.
            if (++*intentos > 500) {
                timer->deleteLater();
                timer->stop();
                ADD_FAILURE() << "the dialog did not open";
            }
            return;
        }
        // Stopped before interact runs, because interact may open another modal dialog whose event
        // loop would let this timer fire again.
        timer->stop();
        timer->deleteLater();
        interact(dlg);
        // A failed check may have left interact before it closed the dialog. Closing it here lets
        // the modal loop return, so the test ends instead of hanging. Without a failure, a dialog
        // still open is left alone.
        if (dlg->isVisible() && ::testing::Test::HasFailure())
            dlg->done(0);
    });
    timer->start(10);
}

// Answers the next number dialog with the value.
void ResponderNumero(double valor)
{
    // Must be called before the click that opens the dialog, since that click does not return
    // until the dialog closes. The value is captured by copy because the handler runs after this
    // function has returned.
    AlAbrir([valor](QDialog* d) {
        auto* f = qobject_cast<TFrmFloatDlg*>(d);
        // ASSERT leaves only this handler, not the test that registered it.
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->windowTitle(), QStringLiteral("Cambiar Stock"));
        f->JvCalcEdit->setValue(valor);
        f->cxBtnAceptar->click();
    });
}

} // namespace

// One company is created for the whole suite and shared by its tests, so articles made by one test
// are still there for the next. Tests therefore create articles under codes of their own and avoid
// fixed totals, while SetUp rebuilds the connection, the user and the permissions each time.
class FrmArticulosABMTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        schema = new QString(
            FreshCompany(QStringLiteral("artabm"), true, {QStringLiteral("db/testing/810-fallas-provocadas.sql")}));
    }
    static void TearDownTestSuite()
    {
        delete schema;
        schema = nullptr;
    }
    // The user can only be loaded once the module is connected, and the permission rows are
    // written after that. Later tests change those rows in mid-run and expect the next action to
    // notice.
    void SetUp() override
    {
        VaciarRUsuarios(UsuarioActivo);
        ConnectModule(*schema, 1, 1);
        ASSERT_TRUE(SetUsuarioActivoById(1));
        // Cleared before granting, so a permission taken away or added by the previous test does
        // not carry over and the same rows are not inserted twice.
        AdminSql(*schema, QStringLiteral("DELETE FROM UsuariosPermisos WHERE Id_Usuario = 1;"));
        AdminSql(*schema, QStringLiteral("DELETE FROM UsuariosALists WHERE Id_AList IN (975, 976, 977);"));
        Permitir({1, 10, 15, 16, 17, 18});
    }
    void TearDown() override
    {
        // The variables belong to the database session, so they are cleared through the same
        // connection and before the module is released. This also covers a test that stopped early
        // with a failure still armed.
        Conexion().exec(QStringLiteral("SET @FallaTabla = NULL, @FallaOperacion = NULL, @FallaTras = NULL"));
        UnSetAppMoverseConEnter();
        LiberarDataModule();
    }
    // Writes to the suite's company only. A test connected to another company has to insert its
    // permission rows itself.
    static void Permitir(std::initializer_list<int> permisos)
    {
        for (int p : permisos)
            AdminSql(*schema, QStringLiteral("INSERT INTO UsuariosPermisos (Id_Usuario, Usuario, Id_Permiso, Estado) "
                                             "VALUES (1, 'admin', %1, 20);")
                                  .arg(p));
    }
    static void Prohibir(int permiso)
    {
        AdminSql(*schema,
                 QStringLiteral("DELETE FROM UsuariosPermisos WHERE Id_Usuario = 1 AND Id_Permiso = %1;").arg(permiso));
    }
    static void Acciones()
    {
        AdminSql(*schema, QStringLiteral("INSERT INTO UsuariosALists (Id_Usuario, Usuario, EsSistema, Id_AList, "
                                         "ActionListName, Activo, Estado) VALUES "
                                         "(1, 'admin', 'All', 975, 'ActArticulosImagenes', 1, 20),"
                                         "(1, 'admin', 'All', 882, 'ActArticulosUsaLotesSerie', 1, 20),"
                                         "(1, 'admin', 'All', 883, 'ActUsaDepositos', 1, 20);"));
    }
    // Takes the first value of the query as text, so counts are compared with strings such as "1".
    // It reads from the suite's company through OtraSesion, not through the connection the forms
    // use.
    static QString Texto(const QString& sql) { return OtraSesion(*schema).Valor(sql).toString(); }
    static void Exec(const QString& sql) { OtraSesion(*schema).Exec(sql); }
    // A new article of the company without movements.
    static qint32 Nuevo(const QString& codigo)
    {
        TRArticulo a;
        InicRArticulo(a);
        a.Codigo = codigo;
        a.Descripcion = QStringLiteral("Artículo ") + codigo;
        // EXPECT and not ASSERT, because ASSERT returns without a value and this function must
        // return one. The id returned is the one left in the record after the insert.
        EXPECT_TRUE(InsertRArticulo(a));
        return a.IdArticulo;
    }
    // Joins the article's stock movements in the order they were written, for example "5 -5 8".
    // GROUP_CONCAT gives NULL over no rows, hence the IFNULL.
    static QString Movimientos(qint32 IdArt)
    {
        return Texto(QStringLiteral("SELECT IFNULL(GROUP_CONCAT(Stock ORDER BY Id_Stock SEPARATOR ' '), '') FROM "
                                    "Stock WHERE Id_Articulo = %1")
                         .arg(IdArt));
    }
    static QString LogArticulo(const QString& accion, qint32 id)
    {
        return Texto(QStringLiteral("SELECT COUNT(*) FROM UsuariosLog WHERE Accion = '%1' AND Id_KeyTabla = %2")
                         .arg(accion)
                         .arg(id));
    }
    static inline QString* schema = nullptr;
    ScriptedSeam seam;
    // As a member it is destroyed after TearDown at the end of each test, including those that
    // call InstalarArticulosUi.
    RestauraProveedor<TProveedorArticulos> restauraArticulos;
};

TEST_F(FrmArticulosABMTest, TheColumnMapsMatchTheTables)
{
    // The returned text is compared, not a yes or no, so a failure prints the columns that differ.
    EXPECT_EQ(DiferenciasConTabla(ColumnasArticulo()), QString());
    EXPECT_EQ(DiferenciasConTabla(ColumnasArticuloProveedor()), QString());
    EXPECT_EQ(DiferenciasConTabla(ColumnasDepositoArticulo()), QString());
}

TEST_F(FrmArticulosABMTest, TheFinalPriceAddsVatOnTheTaxedShareOnly)
{
    // The price is 100 and the rate 21. With 50 percent taxed, the tax is 21 percent of 50, that
    // is 10.5, and the final price 110.5. Fully taxed it gives 121, and untaxed it stays at 100.
    const struct {
        double gravado;
        double final;
    } casos[] = {{100, 121}, {50, 110.5}, {0, 100}};
    const qint32 id = Nuevo(QStringLiteral("FIN-IVA"));
    for (const auto& c : casos) {
        SCOPED_TRACE(c.gravado);
        EXPECT_DOUBLE_EQ(PrecioFinalArticulo(100, c.gravado, 21), c.final);
        // The row is changed before the window is built, because the window loads it in
        // PreparaFrm. Expecting the same finals as the function above means that rate 5 must carry
        // 21 percent in the loaded data.
        Exec(QStringLiteral("UPDATE Articulos SET PrecioVenta1 = 100, Id_TasaIVA = 5, GravadoIVA = %1 WHERE "
                            "Id_Articulo = %2")
                 .arg(c.gravado)
                 .arg(id));
        FrmArticulosPrueba f(id);
        f.PreparaFrm();
        EXPECT_EQ(f.EdtFinal[0]->text(), TextoImporte(c.final, quint8(GetCDP())));
    }
}

TEST_F(FrmArticulosABMTest, TheInspectorLineOpensTheFormAndASecondIsRefused)
{
    InstalarArticulosUi();
    // Starts as true so that the check below also fails if the handler never ran.
    bool segunda = true;
    // Registered before the command, which does not return until the form has been closed.
    AlAbrir([&](QDialog* d) {
        auto* f = qobject_cast<TFrmArticulosABM*>(d);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->windowTitle(), QStringLiteral("Datos de Artículos y Servicios"));
        EXPECT_EQ(f->EdtCodigo->text(), QStringLiteral("AMO-230"));
        EXPECT_EQ(f->EdtDescripcion->text(), QStringLiteral("Amoladora angular 230 mm 2200 W"));
        EXPECT_EQ(f->LblCantidad->text(), QStringLiteral("Articulos Mostrados : 1"));
        EXPECT_EQ(f->Tabs->currentWidget(), f->TabGenerales);
        EXPECT_FALSE(f->BtnGrabar->isEnabled()); // loading never enables saving
        EXPECT_TRUE(f->BtnBorrar->isEnabled());
        EXPECT_EQ(f->EdtStock->text(), TextoImporte(13));
        // Tried from inside the first form's modal loop, while that form is still open. The
        // request is refused even though it is for another article.
        segunda = PrendeFrmArticulosABM(3);
        f->BtnSalir->click();
    });
    const TResultadoComando r = ComandoVerArticulo(2);
    EXPECT_TRUE(r.Mensajes.isEmpty()) << r.TextosMensajes().join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(segunda);
    EXPECT_EQ(seam.messages(),
              QStringList{QStringLiteral("El formulario Datos de Artículos, ya se encuentra abierto")});
    // Closing must also clear the record of the open form, or the next opening would be refused
    // too.
    EXPECT_EQ(FrmArticulosABMAbierto(), nullptr);
}

TEST_F(FrmArticulosABMTest, MappedNumbersAndCheckBoxesAreSavedAndReadBack)
{
    const qint32 id = Nuevo(QStringLiteral("MAP-001"));
    {
        FrmArticulosPrueba f(id);
        f.PreparaFrm();
        ASSERT_EQ(f.Articulo().IdArticulo, id);
        EXPECT_FALSE(f.BtnGrabar->isEnabled());
        // The values are all different, so two columns mapped to each other's control would show
        // up in the saved row.
        const struct {
            const char* columna;
            double valor;
        } numeros[] = {{"StockMinimo1", 4},      {"StockMaximo", 40},  {"Peso", 2.5},         {"Volumen", 0.75},
                       {"CantidadXPaquete", 12}, {"DescuentoFijo", 5}, {"RetunitFija", 1.25}, {"GravadoIVA", 50},
                       {"ImpIntFijo", 3},        {"ImpIntPorc", 8}};
        // Setting a spin box from code emits valueChanged when the value changes, so no signal has
        // to be emitted by hand as the text fields in other tests need.
        for (const auto& n : numeros)
            qobject_cast<QDoubleSpinBox*>(f.ControlDeColumna(QLatin1String(n.columna)))->setValue(n.valor);
        for (const char* col : {"SaltaPagEnLista", "EsTitulo", "EsOferta", "UsaLotes"})
            qobject_cast<QCheckBox*>(f.ControlDeColumna(QLatin1String(col)))->click();
        // A new article starts with this box checked, so one click turns it off. This covers the
        // change to 0, while the four boxes above cover the change to 1.
        qobject_cast<QCheckBox*>(f.ControlDeColumna(QStringLiteral("EsPCompra")))->click(); // on to off
        EXPECT_TRUE(f.BtnGrabar->isEnabled());
        Tecla(&f, Qt::Key_F2);
        EXPECT_FALSE(f.BtnGrabar->isEnabled());
    }
    // The expected text is ten numbers, four boxes turned on, EsPCompra turned off, EsPVenta
    // untouched at 1, and a change date that is present. CONCAT_WS leaves out NULLs, so a column
    // saved as NULL would shorten the list and fail the comparison.
    EXPECT_EQ(Texto(QStringLiteral("SELECT CONCAT_WS('|', StockMinimo1, StockMaximo, Peso, Volumen, CantidadXPaquete, "
                                   "DescuentoFijo, RetunitFija, GravadoIVA, ImpIntFijo, ImpIntPorc, SaltaPagEnLista, "
                                   "EsTitulo, EsOFerta, UsaLotes, EsPCompra, EsPVenta, FechaUltimoCambio IS NOT NULL) "
                                   "FROM Articulos WHERE Id_Articulo = %1")
                        .arg(id)),
              QStringLiteral("4|40|2.5|0.75|12|5|1.25|50|3|8|1|1|1|1|0|1|1"));
    // Read back by a new window, without marking the article changed.
    FrmArticulosPrueba g(id);
    g.PreparaFrm();
    EXPECT_DOUBLE_EQ(qobject_cast<QDoubleSpinBox*>(g.ControlDeColumna(QStringLiteral("Peso")))->value(), 2.5);
    EXPECT_TRUE(qobject_cast<QCheckBox*>(g.ControlDeColumna(QStringLiteral("EsOferta")))->isChecked());
    EXPECT_FALSE(qobject_cast<QCheckBox*>(g.ControlDeColumna(QStringLiteral("EsPCompra")))->isChecked());
    EXPECT_FALSE(g.BtnGrabar->isEnabled());
}

TEST_F(FrmArticulosABMTest, SavingWithoutPermissionDiscardsTheEditsAndStays)
{
    const qint32 id = Nuevo(QStringLiteral("PER-016"));
    Prohibir(16);
    FrmArticulosPrueba f(id);
    f.PreparaFrm();
    f.EdtDescripcion->setText(QStringLiteral("X"));
    // QLineEdit emits textEdited only for typing, not for setText, so the signal is sent by hand
    // to have the form see an edit.
    emit f.EdtDescripcion->textEdited(QStringLiteral("X"));
    EXPECT_TRUE(f.BtnGrabar->isEnabled());
    f.BtnGrabar->click();
    EXPECT_EQ(seam.messages(), QStringList{kSinPermiso});
    EXPECT_EQ(f.Articulo().IdArticulo, id);
    // After the refusal the form shows the stored description again, still on the same article, so
    // "X" remains neither on screen nor in the table.
    EXPECT_EQ(f.EdtDescripcion->text(), QStringLiteral("Artículo PER-016"));
    EXPECT_FALSE(f.BtnGrabar->isEnabled());
    EXPECT_EQ(Texto(QStringLiteral("SELECT Descripcion FROM Articulos WHERE Id_Articulo = %1").arg(id)),
              QStringLiteral("Artículo PER-016"));
}

TEST_F(FrmArticulosABMTest, MovesInCodeOrderAndAnUnknownCodeIsTold)
{
    // Opened with id 0, the form starts on the first article in code order.
    FrmArticulosPrueba f(0);
    f.PreparaFrm();
    qint32 primero = 0;
    // The expected ids are asked for at run time, because articles created by other tests in the
    // same company can change which is first, next or last.
    ASSERT_TRUE(GetFirstIdArticuloXCod(primero));
    EXPECT_EQ(f.Articulo().IdArticulo, primero);
    qint32 siguiente = 0;
    // Taken from the code on screen, so it has to be read before the key moves the form.
    ASSERT_TRUE(GetNextIdArticuloXCod(f.EdtCodigo->text(), siguiente));
    Tecla(&f, Qt::Key_PageDown);
    EXPECT_EQ(f.Articulo().IdArticulo, siguiente);
    Tecla(&f, Qt::Key_PageUp);
    EXPECT_EQ(f.Articulo().IdArticulo, primero);
    qint32 ultimo = 0;
    ASSERT_TRUE(GetLastIdArticuloXCod(ultimo));
    f.BtnUltimo->click();
    EXPECT_EQ(f.Articulo().IdArticulo, ultimo);

    // A code typed: found, or told when missing (nothing is created).
    f.EdtCodigo->setText(QStringLiteral("TAL-1320"));
    f.SalirCodigo();
    EXPECT_EQ(f.Articulo().IdArticulo, 1);
    // The apostrophe would end an SQL string if the code were pasted in unescaped. The message
    // must also show it exactly as typed.
    f.EdtCodigo->setText(QStringLiteral("NO'EXISTE"));
    f.SalirCodigo();
    EXPECT_EQ(seam.messages(), QStringList{QStringLiteral("El Artículo \"NO'EXISTE\" no existe.")});
    // The field goes back to the code of the article still loaded, so the text and the record do
    // not disagree.
    EXPECT_EQ(f.EdtCodigo->text(), QStringLiteral("TAL-1320"));
    EXPECT_EQ(f.Articulo().IdArticulo, 1);
    // Quick creation was not even asked for, unlike in the empty company of the next test.
    EXPECT_TRUE(f.llamadas.isEmpty());
}

TEST_F(FrmArticulosABMTest, WithoutArticlesTheWindowOpensEmptyAndACodeCreatesOne)
{
    const QString vacia =
        FreshCompany(QStringLiteral("artabmvacia"), false,
                     {QStringLiteral("db/demo/010-empresa.sql"), QStringLiteral("db/demo/050-usuarios-impuestos.sql"),
                      QStringLiteral("db/demo/300-divisas.sql")});
    // SetUp has already connected to the suite's company, so that module is released before
    // connecting to the empty one. The user is then loaded again from the new company.
    LiberarDataModule();
    ConnectModule(vacia, 1, 1);
    ASSERT_TRUE(SetUsuarioActivoById(1));
    AdminSql(vacia, QStringLiteral("DELETE FROM UsuariosPermisos WHERE Id_Usuario = 1;"));
    FrmArticulosPrueba f(0);
    f.PreparaFrm();
    EXPECT_EQ(f.Articulo().IdArticulo, 0);
    // These buttons act on the loaded article, so with id 0 they must be disabled.
    for (QPushButton* b : {f.BtnInsumos, f.BtnDescAdicional, f.BtnNotas, f.BtnModificarPrecios, f.BtnBorrar})
        EXPECT_FALSE(b->isEnabled()) << b->text().toStdString();

    // Quick creation needs permission 15.
    f.codigoNuevo = QStringLiteral("PRI-001");
    f.EdtCodigo->setText(QStringLiteral("PRI-001"));
    f.SalirCodigo();
    EXPECT_EQ(seam.messages(), QStringList{kSinPermiso});
    EXPECT_EQ(f.Articulo().IdArticulo, 0);
    // Inserted directly because Permitir writes to the suite's company. The open form accepts the
    // new permission without reloading the user.
    AdminSql(vacia, QStringLiteral("INSERT INTO UsuariosPermisos (Id_Usuario, Usuario, Id_Permiso, Estado) VALUES "
                                   "(1, 'admin', 15, 20);"));
    f.EdtCodigo->setText(QStringLiteral("PRI-001"));
    f.SalirCodigo();
    // ASSERT, because the log query below needs a real id.
    ASSERT_NE(f.Articulo().IdArticulo, 0);
    EXPECT_EQ(f.EdtCodigo->text(), QStringLiteral("PRI-001"));
    EXPECT_EQ(f.LblCantidad->text(), QStringLiteral("Artículos Disponibles : 1"));
    // Read through the module's own connection: Texto would look in the suite's company, not in
    // this one.
    EXPECT_EQ(trv::Valor<QString>(
                  QStringLiteral("SELECT COUNT(*) FROM UsuariosLog WHERE Accion = 'Alta Articulo' AND Id_KeyTabla = %1")
                      .arg(f.Articulo().IdArticulo)),
              QStringLiteral("1"));
    EXPECT_TRUE(f.BtnBorrar->isEnabled());
    EXPECT_TRUE(f.HuboCambios());
}

TEST_F(FrmArticulosABMTest, TheManualStockChangeWritesBothMovementsOrNone)
{
    // A change first cancels the current stock and then writes the new one. From 5 to 8 the rows
    // are 5, -5 and 8, which add up to 8; from 3 to -2 they are 3, -3 and -2. From 0 there is
    // nothing to cancel, so a single row is written.
    const struct {
        const char* que;
        double antes;
        double despues;
        const char* movimientos;
    } casos[] = {{"5 to 8", 5, 8, "5 -5 8"}, {"0 to 8", 0, 8, "8"}, {"3 to -2", 3, -2, "3 -3 -2"}};
    int n = 0;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.que);
        const qint32 id = Nuevo(QStringLiteral("STK-%1").arg(++n));
        // With a starting stock of 0 no row is inserted, so the expected "8" also proves that no
        // cancelling movement of zero is written.
        if (c.antes != 0) {
            ASSERT_TRUE(InsertStockArticulo(GetIdEntidadActiva(), 0, 0, id, 0, 0, c.antes));
        }
        FrmArticulosPrueba f(id);
        f.PreparaFrm();
        ResponderNumero(c.despues);
        f.BtnCambiaStock->click();
        EXPECT_EQ(Movimientos(id), QString::fromLatin1(c.movimientos));
        EXPECT_DOUBLE_EQ(GetStockGral(id), c.despues);
        // One log row per change, not one per movement. Each case has its own new article, so the
        // count starts from none.
        EXPECT_EQ(LogArticulo(QStringLiteral("Cambió Manualmente Stock"), id), QStringLiteral("1"));
        EXPECT_EQ(f.EdtStock->text(), TextoImporte(c.despues));
    }

    // The second movement refused by the server: neither stays, no log row.
    const qint32 id = Nuevo(QStringLiteral("STK-FALLA"));
    // The starting stock goes in before the failure is armed, so this insert is not counted.
    ASSERT_TRUE(InsertStockArticulo(GetIdEntidadActiva(), 0, 0, id, 0, 0, 5));
    FrmArticulosPrueba f(id);
    f.PreparaFrm();
    // One INSERT into Stock is let through and the next one refused, so -5 is written and 8 fails.
    // The variables are set on the module's connection because they only affect the session that
    // sets them.
    Conexion().exec(QStringLiteral("SET @FallaTabla = 'Stock', @FallaOperacion = 'INSERT', @FallaTras = 1"));
    ResponderNumero(8);
    f.BtnCambiaStock->click();
    Conexion().exec(QStringLiteral("SET @FallaTabla = NULL"));
    // Only the starting 5 is left, so the -5 already written was undone. Otherwise the article
    // would be left with a stock of 0.
    EXPECT_EQ(Movimientos(id), QStringLiteral("5"));
    EXPECT_EQ(LogArticulo(QStringLiteral("Cambió Manualmente Stock"), id), QStringLiteral("0"));
    EXPECT_EQ(seam.messages().size(), 1);

    // Without permission 1 the dialog does not open.
    Prohibir(1);
    // The message of the failed change is dropped so that the list below holds only the refusal.
    seam.clear();
    // No answer is registered here, and the permission is taken away with the form already open.
    // It must therefore be checked at the click, before any dialog opens.
    f.BtnCambiaStock->click();
    EXPECT_EQ(seam.messages(), QStringList{kSinPermiso});
}

TEST_F(FrmArticulosABMTest, DeletingRefusesAnArticleWithMovementsAndMarksTheOthers)
{
    {
        FrmArticulosPrueba f(1); // on the month's invoices
        f.PreparaFrm();
        f.BtnBorrar->click();
        EXPECT_EQ(seam.messages(),
                  QStringList{QStringLiteral("El Artículo posee Movimientos, imposible de eliminar.")});
        // The refusal comes without a question, and the row keeps its state.
        EXPECT_EQ(Texto(QStringLiteral("SELECT Estado FROM Articulos WHERE Id_Articulo = 1")), QStringLiteral("20"));
    }
    const qint32 id = Nuevo(QStringLiteral("BOR-001"));
    seam.clear();
    FrmArticulosPrueba f(id);
    f.PreparaFrm();
    seam.answerMessage(mrYes);
    f.BtnBorrar->click();
    EXPECT_EQ(seam.messages(), QStringList{QStringLiteral("¿Borra Código : BOR-001?")});
    // Deleting does not remove the row: it stays in the table with Estado 22.
    EXPECT_EQ(Texto(QStringLiteral("SELECT Estado FROM Articulos WHERE Id_Articulo = %1").arg(id)),
              QStringLiteral("22"));
    EXPECT_EQ(LogArticulo(QStringLiteral("Eliminó Articulo"), id), QStringLiteral("1"));
    qint32 primero = 0;
    GetFirstIdArticuloXCod(primero);
    // The deleted article cannot stay on screen, so the form moves to the first one in code order.
    EXPECT_EQ(f.Articulo().IdArticulo, primero);
    EXPECT_TRUE(f.LblCantidad->text().startsWith(QStringLiteral("Articulos Disponibles : ")));
}

TEST_F(FrmArticulosABMTest, EscAsksAboutPendingChanges)
{
    const qint32 id = Nuevo(QStringLiteral("ESC-001"));
    // Cancel keeps the window open, No closes it without saving, and Yes saves and closes. The
    // cases share one article, so Yes must come last: it stores "Z", and the other two expect the
    // original description.
    const struct {
        int respuesta;
        bool abierta;
        const char* descripcion;
    } casos[] = {{mrCancel, true, "Artículo ESC-001"}, {mrNo, false, "Artículo ESC-001"}, {mrYes, false, "Z"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.respuesta);
        FrmArticulosPrueba f(id);
        f.PreparaFrm();
        // Shown without exec, so the test keeps control and isVisible can tell whether reject
        // closed the window.
        f.show();
        f.EdtDescripcion->setText(QStringLiteral("Z"));
        emit f.EdtDescripcion->textEdited(QStringLiteral("Z"));
        seam.clear();
        seam.answerMessage(c.respuesta);
        // Called through QDialog, where reject is public. It is virtual, so the form's own
        // handling still runs.
        static_cast<QDialog&>(f).reject();
        EXPECT_EQ(seam.messages(), QStringList{QStringLiteral("Desea guardar las modificaciones realizadas?")});
        EXPECT_EQ(f.isVisible(), c.abierta);
        EXPECT_EQ(Texto(QStringLiteral("SELECT Descripcion FROM Articulos WHERE Id_Articulo = %1").arg(id)),
                  QString::fromUtf8(c.descripcion));
    }
}

TEST_F(FrmArticulosABMTest, TheVatRateCopiesItsPercentage)
{
    const qint32 id = Nuevo(QStringLiteral("IVA-105"));
    FrmArticulosPrueba f(id);
    f.PreparaFrm();
    // Looked up by the rate's id, not by position, so the order of the list does not matter.
    const int i = f.CmbTasaIVA->findData(QStringLiteral("4"));
    ASSERT_GE(i, 0);
    f.CmbTasaIVA->setCurrentIndex(i);
    // QComboBox emits activated only when the user chooses, not for setCurrentIndex, so it is sent
    // by hand.
    emit f.CmbTasaIVA->activated(i);
    EXPECT_TRUE(f.BtnGrabar->isEnabled());
    f.BtnGrabar->click();
    // The percentage is compared with the rate's own row inside the query, so "4|1" means rate 4
    // was stored with the matching percentage.
    EXPECT_EQ(Texto(QStringLiteral("SELECT CONCAT(A.Id_TasaIVA, '|', A.PorcentajeAlicuotaIVA = T.PorcIVA) FROM "
                                   "Articulos AS A JOIN TasasIva AS T ON T.Id_TasaIVA = A.Id_TasaIVA WHERE "
                                   "A.Id_Articulo = %1")
                        .arg(id)),
              QStringLiteral("4|1"));
}

TEST_F(FrmArticulosABMTest, SuppliersAndTheirCodesAreStoredAsTypedAndUnlinkedPerArticle)
{
    DobleEntidades entidades;
    qint32 proveedor = 12;
    QStringList titulos;
    entidades.PrendeFrmEmpresasCodigo = [&](const QString& t, TREmpresa& E, bool, const SetOfClasesEmpresas& c) {
        titulos << t;
        EXPECT_TRUE(c.test(size_t('P')));
        E.IdEmpresa = proveedor;
        // The second supplier's code and name carry an apostrophe and a backslash, two characters
        // that would be altered or break the statement if they were not escaped.
        E.Codigo = proveedor == 12 ? QStringLiteral("500") : QStringLiteral("O'Br\\1");
        E.Nombre = proveedor == 12 ? QStringLiteral("HERRAMIENTAS ARGENTINAS S.A.") : QStringLiteral("D'Amico \\ Hnos");
        return 1;
    };
    // This article is linked to the same supplier first, to show later that unlinking it from one
    // article does not touch the other.
    const qint32 otro = Nuevo(QStringLiteral("PRV-OTRO"));
    const qint32 id = Nuevo(QStringLiteral("PRV-001"));
    {
        FrmArticulosPrueba g(otro);
        g.PreparaFrm();
        g.BtnProvNuevo->click();
    }
    FrmArticulosPrueba f(id);
    f.PreparaFrm();
    // A supplier code belongs to a supplier, so none can be added while the article has no
    // supplier.
    EXPECT_FALSE(f.BtnCodNuevo->isEnabled());
    f.BtnProvNuevo->click();
    proveedor = 13;
    f.BtnProvNuevo->click();
    ASSERT_EQ(f.ProveedoresMostrados().size(), 2);
    EXPECT_EQ(f.GrdProveedores->item(0, 1)->text(), QStringLiteral("HERRAMIENTAS ARGENTINAS S.A."));
    // One pick came from the other article's window and two from this one.
    EXPECT_EQ(titulos, QStringList(3, QStringLiteral("Seleccione un Proveedor")));

    // A code of the first supplier: capitals, cut to 40, stored as typed.
    f.GrdProveedores->setCurrentCell(0, 0);
    EXPECT_TRUE(f.BtnCodNuevo->isEnabled());
    AlAbrir([](QDialog* d) {
        auto* l = qobject_cast<TFrmLinea*>(d);
        ASSERT_NE(l, nullptr);
        EXPECT_EQ(l->windowTitle(), QStringLiteral("Ingrese nuevo Código producto del Preveedor"));
        l->EditLinea->setText(QStringLiteral("tal'13\\x") + QString(40, QLatin1Char('z')));
        l->cxBtnAceptar->click();
    });
    f.BtnCodNuevo->click();
    ASSERT_EQ(f.CodigosMostrados().size(), 1);
    // Eight characters were typed before the forty z, 48 in all. Cut to 40, the eight stay and 32
    // of the Z remain.
    const QString esperado = QStringLiteral("TAL'13\\X") + QString(32, QLatin1Char('Z'));
    EXPECT_EQ(f.CodigosMostrados().at(0).CodigoProv, esperado);
    EXPECT_EQ(f.GrdCodigos->horizontalHeaderItem(0)->text(), QStringLiteral("Códigos de Proveedor 500"));
    // The filter leaves out the article's rows without a supplier code, so the query returns the
    // new code alone.
    EXPECT_EQ(Texto(QStringLiteral("SELECT CONCAT_WS('|', CodigoPropio, CodigoProv, Estado) FROM "
                                   "Articulos_Proveedores WHERE Id_Articulo = %1 AND CodigoProv IS NOT NULL")
                        .arg(id)),
              QStringLiteral("PRV-001|") + esperado + QStringLiteral("|20"));

    // The code removed after its question.
    seam.answerMessage(mrYes);
    f.BtnCodElimina->click();
    EXPECT_EQ(seam.lastMessage(),
              QStringLiteral("Seguro de borrar Código de Proveedor \"") + esperado + QLatin1Char('"'));
    EXPECT_TRUE(f.CodigosMostrados().isEmpty());
    // With no codes left to show, the heading no longer names the supplier.
    EXPECT_EQ(f.GrdCodigos->horizontalHeaderItem(0)->text(), QStringLiteral("Códigos de Proveedor"));

    // Unlinking the first supplier leaves its row of the other article.
    f.GrdProveedores->setCurrentCell(0, 0);
    seam.answerMessage(mrYes);
    f.BtnProvEliminar->click();
    EXPECT_EQ(seam.lastMessage(),
              QStringLiteral("Seguro de eliminar la realación con el  Proveedor \"HERRAMIENTAS ARGENTINAS S.A.\""));
    ASSERT_EQ(f.ProveedoresMostrados().size(), 1);
    EXPECT_EQ(f.ProveedoresMostrados().at(0).IdProveedor, 13);
    // GROUP_CONCAT would list the state of every row, so a plain "20" means the other article
    // still has exactly one link with a state, and it is unchanged.
    EXPECT_EQ(
        Texto(
            QStringLiteral("SELECT GROUP_CONCAT(Estado) FROM Articulos_Proveedores WHERE Id_Articulo = %1").arg(otro)),
        QStringLiteral("20"));

    // The last supplier: code and name as typed.
    f.BtnUltProveedor->click();
    // Read without pressing the save button first: choosing the last supplier is stored at once.
    EXPECT_EQ(Texto(QStringLiteral("SELECT CONCAT_WS('|', Id_UltProveedor, CodUltProveedor, NomUltProveedor) FROM "
                                   "Articulos WHERE Id_Articulo = %1")
                        .arg(id)),
              QStringLiteral("13|O'Br\\1|D'Amico \\ Hnos"));
    EXPECT_EQ(f.EdtNomUltProv->text(), QStringLiteral("D'Amico \\ Hnos"));
}

TEST_F(FrmArticulosABMTest, AnImageComesBackFromTheServerStoreAndANonImageIsRefused)
{
    // Must come before the window is built, because the images tab is expected to be visible once
    // the form is prepared.
    Acciones();
    QTemporaryDir dir;
    const QString jpeg = dir.filePath(QStringLiteral("taladro.jpg"));
    QImage img(64, 48, QImage::Format_RGB32);
    img.fill(QColor(200, 30, 30));
    ASSERT_TRUE(img.save(jpeg, "JPEG"));
    const QString roto = dir.filePath(QStringLiteral("roto.jpg"));
    {
        QFile r(roto);
        ASSERT_TRUE(r.open(QIODevice::WriteOnly));
        // The name ends in .jpg but the content is text, so the refusal has to come from reading
        // the file. The block closes the file, which writes it to disk before the form opens it.
        r.write("esto no es una imagen");
    }
    const qint32 id = Nuevo(QStringLiteral("IMG-001"));
    FrmArticulosPrueba f(id);
    f.PreparaFrm();
    ASSERT_TRUE(f.Tabs->isTabVisible(f.Tabs->indexOf(f.TabImagenes)));
    f.Tabs->setCurrentWidget(f.TabImagenes);

    seam.answerFile(roto);
    f.BtnCargarImagen->click();
    EXPECT_EQ(seam.lastMessage(), QStringLiteral("La imagen \"roto.jpg\" no es un archivo JPEG o PNG legible."));
    // The refused file left no row behind.
    EXPECT_EQ(Texto(QStringLiteral("SELECT COUNT(*) FROM Articulos_Imagenes WHERE Id_Articulo = %1").arg(id)),
              QStringLiteral("0"));

    seam.answerFile(jpeg);
    f.BtnCargarImagen->click();
    ASSERT_EQ(f.ImagenesMostradas().size(), 1);
    ASSERT_FALSE(f.ImgArticulo->pixmap().isNull());
    const QImage vuelta = f.ImgArticulo->pixmap().toImage();
    // JPEG is lossy, so the colour at the centre is compared with a margin of 12 and not exactly.
    const QColor centro = vuelta.pixelColor(vuelta.width() / 2, vuelta.height() / 2);
    EXPECT_NEAR(centro.red(), 200, 12);
    EXPECT_NEAR(centro.green(), 30, 12);

    seam.answerMessage(mrYes);
    f.BtnBorrarImagen->click();
    EXPECT_EQ(seam.lastMessage(), QStringLiteral("Seguro de eliminar Imagen ?"));
    EXPECT_TRUE(f.ImagenesMostradas().isEmpty());
    // Removing the only image must also clear the picture, not just the list.
    EXPECT_TRUE(f.ImgArticulo->pixmap().isNull());
}

TEST_F(FrmArticulosABMTest, TheButtonsOpenTheirWindows)
{
    Acciones();
    {
        // F9, F5, F8 and "Codigo ARBA" open the supplies editor, the
        // additional description, the notes and the transport codes.
        TFrmArticulosABM real(1);
        real.PreparaFrm();
        QStringList abiertas;
        // Notes the class of the window that opened and cancels it. The name comes from the
        // meta-object, so it includes the namespace.
        auto anota = [&](QDialog* d) {
            abiertas << QString::fromLatin1(d->metaObject()->className());
            d->reject();
        };
        // One answer is registered per key, just before it, because the key press returns only
        // when the dialog has closed.
        for (int k : {Qt::Key_F9, Qt::Key_F5, Qt::Key_F8}) {
            AlAbrir(anota);
            Tecla(&real, k);
        }
        AlAbrir(anota);
        real.BtnCodigoCOT->click();
        EXPECT_EQ(abiertas,
                  (QStringList{QStringLiteral("trv::TFrmArticulosInsumosABM"),
                               QStringLiteral("trv::TFrmArticulosABMDescripcionAdicional"),
                               QStringLiteral("trv::TFrmArticuloMensajes"), QStringLiteral("trv::TFrmCodigoArtCOT")}));
        // The windows were all cancelled, so the article must not count as changed.
        EXPECT_FALSE(real.BtnGrabar->isEnabled());
    }
    FrmArticulosPrueba f(1);
    f.PreparaFrm();
    // The windows of other files: F9, F5, F8 and "Codigo ARBA".
    for (int k : {Qt::Key_F9, Qt::Key_F5, Qt::Key_F8})
        Tecla(&f, k);
    f.BtnCodigoCOT->click();
    // Nothing follows "cot " because the article had no code yet when the form asked for one.
    EXPECT_EQ(f.llamadas, (QStringList{QStringLiteral("insumos 1"), QStringLiteral("descripcion 1"),
                                       QStringLiteral("notas 1"), QStringLiteral("cot ")}));
    EXPECT_EQ(f.EdtCodigoCOT->text(), QStringLiteral("440101"));
    EXPECT_TRUE(f.BtnGrabar->isEnabled());
    f.BtnGrabar->click();
    EXPECT_EQ(Texto(QStringLiteral("SELECT CodigoCOT FROM Articulos WHERE Id_Articulo = 1")), QStringLiteral("440101"));

    // F3: the finder by description; accepting shows the article chosen.
    AlAbrir([](QDialog* d) {
        auto* m = qobject_cast<TFrmArticulosMuestra*>(d);
        ASSERT_NE(m, nullptr);
        m->EdtCodigo->setText(QStringLiteral("DIS-115"));
        m->Buscar(m->EdtCodigo);
        m->Aceptar();
    });
    Tecla(&f, Qt::Key_F3);
    // The steps below depend on this move to article 3: its code appears in the caption and its id
    // in the last query.
    EXPECT_EQ(f.Articulo().IdArticulo, 3);

    // "M&ovimientos": the period of the movement view first.
    QString titulo;
    AlAbrir([&](QDialog* d) {
        titulo = d->windowTitle();
        d->reject();
    });
    f.BtnMovimientos->click();
    EXPECT_EQ(titulo, QStringLiteral("Movimientos de un Artículo entre Fechas"));

    // "Propidades en Depósito": the picker, then the properties, whose row
    // is created on opening.
    ASSERT_TRUE(f.BtnPropDeposito->isVisibleTo(&f));
    EXPECT_FALSE(f.PnlStockMinMax->isVisibleTo(&f));
    QString caption;
    QString stock;
    AlAbrirVentana<TFrmDepositosABM>([&](TFrmDepositosABM* p) {
        EXPECT_EQ(p->windowTitle(), QStringLiteral("Seleccione deposito"));
        // Registered before F2 is sent to the picker, since the properties open as a result of
        // that key. The captured locals stay valid because the click on the button returns only
        // after both windows have closed.
        AlAbrirVentana<TFrmDepositosArticulos>([&](TFrmDepositosArticulos* a) {
            caption = a->windowTitle();
            stock = a->EdtStockActual->text();
            a->EdtStockMinimo->setValue(20);
            a->EdtUbicacion->setText(QStringLiteral("Pasillo 2"));
            a->cxBtnAceptar->click();
        });
        Tecla(p, Qt::Key_F2);
    });
    f.BtnPropDeposito->click();
    EXPECT_EQ(caption, QStringLiteral("Propiedades de \"DIS-115\" en CEN - Depósito central"));
    EXPECT_EQ(stock, TextoImporte(200));
    // A count of 1 shows that accepting updated the row created on opening and did not add a
    // second one.
    EXPECT_EQ(Texto(QStringLiteral("SELECT CONCAT_WS('|', COUNT(*), MAX(StockMin), MAX(Ubicacion)) FROM "
                                   "Depositos_Articulos WHERE Id_Deposito = 1 AND Id_Articulo = 3 AND Estado = 20")),
              QStringLiteral("1|20|Pasillo 2"));
}

TEST_F(FrmArticulosABMTest, PropertiesOfAnArticleNeverSetUpInADepositCreateItsRow)
{
    // With deposit 0 nothing opens and the result is 0. The count that follows also proves that
    // article 2 has no row in any deposit, so the one found later was created by Preparar.
    EXPECT_EQ(PrendeFrmDepositosArticulos(0, 2), 0);
    EXPECT_EQ(Texto(QStringLiteral("SELECT COUNT(*) FROM Depositos_Articulos WHERE Id_Articulo = 2")),
              QStringLiteral("0"));
    TFrmDepositosArticulos f;
    // The window is prepared but never run or accepted, so the row must already be written at this
    // point.
    ASSERT_TRUE(f.Preparar(2, 2));
    // This is the stock in deposit 2 only. The article form shows 13 for the same article.
    EXPECT_EQ(f.EdtStockActual->text(), TextoImporte(3));
    EXPECT_EQ(Texto(QStringLiteral("SELECT CONCAT_WS('|', COUNT(*), MAX(Estado)) FROM Depositos_Articulos WHERE "
                                   "Id_Articulo = 2 AND Id_Deposito = 2")),
              QStringLiteral("1|20"));
    // A second opening reads the same row.
    TFrmDepositosArticulos g;
    ASSERT_TRUE(g.Preparar(2, 2));
    // Equal ids show that the second window found the row and did not insert another.
    EXPECT_EQ(g.Modelo().Fila.id(), f.Modelo().Fila.id());
}

TEST_F(FrmArticulosABMTest, TheFindersF5OpensTheFormOnTheCurrentRow)
{
    InstalarArticulosUi();
    qint32 abierto = 0;
    // Three windows depend on each other here: the finder is running, F5 opens the form over it,
    // and the finder is rejected only after the form has closed.
    AlAbrir([&](QDialog* d) {
        auto* m = qobject_cast<TFrmArticulosMuestra*>(d);
        ASSERT_NE(m, nullptr);
        m->EdtCodigo->setText(QStringLiteral("BUL-M8"));
        m->Buscar(m->EdtCodigo);
        AlAbrirVentana<TFrmArticulosABM>([&](TFrmArticulosABM* f) {
            abierto = f->Articulo().IdArticulo;
            f->BtnSalir->click();
        });
        // The key goes to the grid and not to the dialog, because the shortcut acts on the grid's
        // current row.
        Tecla(m->cxGrid, Qt::Key_F5);
        m->reject();
    });
    TRArticulo a;
    PrendeFrmArticulosMuestra(ArtOrdXCodigo, 2, QString(), TSOBTiposArticulos{}, true, true, false, a);
    EXPECT_EQ(abierto, 5);
}

TEST_F(FrmArticulosABMTest, PricesAndCategoryAskTheirPermissionAndTheBrandPickerSetsTheBrand)
{
    const qint32 id = Nuevo(QStringLiteral("MAR-001"));
    // Both are taken away before the clicks, and each button gives its own refusal, hence the same
    // message twice.
    Prohibir(18);
    Prohibir(16);
    FrmArticulosPrueba f(id);
    f.PreparaFrm();
    f.BtnModificarPrecios->click();
    f.BtnRubro->click();
    EXPECT_EQ(seam.messages(), (QStringList{kSinPermiso, kSinPermiso}));
    EXPECT_FALSE(f.BtnGrabar->isEnabled());

    // F2 accepts whichever brand the picker has current. The test therefore checks only that some
    // brand was set and that the combo box agrees with it, not a fixed id.
    AlAbrirVentana<TFrmArticulosMarcasABM>([](TFrmArticulosMarcasABM* m) { Tecla(m, Qt::Key_F2); });
    f.BtnMarca->click();
    ASSERT_NE(f.Articulo().IdMarca, 0);
    EXPECT_EQ(f.CmbMarca->currentData().toString(), QString::number(f.Articulo().IdMarca));
    // Choosing the brand works with permissions 16 and 18 removed. It only marks the article as
    // changed, and saving would still ask for 16.
    EXPECT_TRUE(f.BtnGrabar->isEnabled());
}
