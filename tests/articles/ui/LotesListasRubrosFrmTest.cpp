// The lots, special price lists, category and brand windows offscreen on
// the real server: maintenance saves a lot and a range, the closing question
// keeps, saves or drops; selection answers ids in the order chosen, refuses
// more serial numbers than units and refreshes after "&ABM"; a special list
// is created, filled through the finder hook, raised, saved, duplicated and
// accepted; moving to another list asks about unsaved rows; the set picker
// and the brand list.
#include "articles/ArticulosLotes.h"
#include "articles/Articulos.h"
#include "articles/ListasPreciosEspeciales.h"
#include "articles/ui/FrmArticulosLotesSeriesABM.h"
#include "articles/ui/FrmArticulosMarcasABM.h"
#include "articles/ui/FrmArticulosRubros.h"
#include "articles/ui/FrmArticulosMuestra.h"
#include "articles/ui/FrmListaDePreciosEspeciales.h"
#include "core/data/Consulta.h"
#include "core/data/DataModule.h"
#include "core/data/UsuarioActivo.h"
#include "core/data/Usuarios.h"
#include "core/ui/GrillaVista.h"
#include "articles/ui/ProveedorArticulos.h"
#include "support/ProveedoresPrueba.h"
#include "core/ui/UiKeys.h"
#include "support/QStringPrint.h"
#include "support/ScriptedSeam.h"
#include "support/TestDb.h"
#include "vouchers/Comprobantes.h"

#include <gtest/gtest.h>

#include <memory>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QToolButton>
#include <QValidator>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTimer>
#include <QItemSelectionModel>

using namespace trv;
using namespace trv::test;

namespace {

// Drives real window objects by setting their fields and calling their methods, then compares what
// the windows show with what the database holds. The fixture creates one company schema for the
// suite and, before each test, connects the data module to it and loads a user. Modal questions
// are answered in advance through a ScriptedSeam, so each answer has to be queued before the call
// that asks. Modal windows block their caller, so the code that operates them is scheduled before
// the call that opens them. Saved rows are read back through a separate session.
const QString kSemilla = QStringLiteral("tests/articles/seeds/lotes-listas-rubros.sql");

class VentanasArticulos : public ::testing::Test {
protected:
    // The schema is built once for the suite and held by pointer, because it can't be created
    // before the suite starts. SetUp reconnects to it without rebuilding it, so tests run in the
    // same process share its rows.
    static void SetUpTestSuite() { schema = new QString(FreshCompany(QStringLiteral("lotesfrm"), true, {kSemilla})); }
    static void TearDownTestSuite()
    {
        delete schema;
        schema = nullptr;
    }
    void SetUp() override
    {
        // UsuarioActivo is global and outlives a test, so it is emptied before user 1 is loaded.
        // The connection comes before the loading of the user.
        VaciarRUsuarios(UsuarioActivo);
        ConnectModule(*schema, 1, 1);
        SetUsuarioActivoById(1);
        DefinirComprobantesAUtilizar(0);
    }
    void TearDown() override { LiberarDataModule(); }
    // Opens a session of its own for each query instead of using the data module's connection, so
    // the value comes from the database and not from what a window holds in memory. The result is
    // the first value as text, which is why the queries below pack several columns into one
    // string.
    QString Texto(const QString& sql) { return OtraSesion(*schema).Valor(sql).toString(); }
    // A lot L1 with serial numbers of the chainsaw, saved from the
    // maintenance window.
    void GuardarL1(ScriptedSeam& seam)
    {
        // The lot is added before the serial numbers are generated, and both stay pending until
        // reject() asks whether to save. The Yes queued just before it turns that close into a
        // save, so the result is mrOk although the window was closed through reject().
        TFrmArticulosLotesSeriesABM f;
        ASSERT_TRUE(f.Preparar(9801, 0, 3, {}, true, false));
        f.EdtLote->setText(QStringLiteral("L1"));
        f.EdtUnidades->setValue(3);
        f.AgregarLote();
        f.EdtPrefijo->setText(QStringLiteral("A-"));
        f.EdtNroInicial->setValue(5);
        f.EdtNroFinal->setValue(7);
        f.GenerarSeries();
        ASSERT_TRUE(f.BtnGuardar->isEnabled());
        seam.answerMessage(mrYes);
        f.reject();
        EXPECT_EQ(f.result(), int(mrOk));
    }
    static inline QString* schema = nullptr;
};

} // namespace

TEST_F(VentanasArticulos, MantenimientoGuardaLoteYSeriesYPreguntaAlCerrar)
{
    ScriptedSeam seam;
    {
        TFrmArticulosLotesSeriesABM f;
        ASSERT_TRUE(f.Preparar(9801, 0, 3, {}, true, false));
        EXPECT_TRUE(f.PnlAltaLote->isVisibleTo(&f));
        EXPECT_TRUE(f.PnlAltaSerie->isVisibleTo(&f));
        EXPECT_FALSE(f.cxBtnAceptar->isVisibleTo(&f));
        EXPECT_FALSE(f.BtnABM->isVisibleTo(&f));
        EXPECT_EQ(f.cxBtnCancelar->text(), QStringLiteral("Salir"));
        EXPECT_FALSE(f.BtnGuardar->isEnabled());
        // The final number moves with the first one and the units.
        f.EdtUnidades->setValue(3);
        f.EdtNroInicial->setValue(5);
        // The range is derived from the first number and the units: 5 + 3 - 1 = 7 is the lowest
        // final number that covers three units, and the upper limit is 5 + 3 = 8.
        EXPECT_EQ(f.EdtNroFinal->minimum(), 7);
        EXPECT_EQ(f.EdtNroFinal->maximum(), 8);
        f.EdtLote->setText(QStringLiteral("TEMPORAL"));
        f.AgregarLote();
        ASSERT_EQ(f.GrdLotes->rowCount(), 1);
        // Cancel keeps the window; No closes without saving.
        seam.answerMessage(mrCancel);
        f.reject();
        // A result still at 0 means that reject() returned without closing the dialog, so the same
        // window can be asked again with No, which ends it with mrCancel.
        EXPECT_EQ(f.result(), 0);
        seam.answerMessage(mrNo);
        f.reject();
        EXPECT_EQ(f.result(), int(mrCancel));
    }
    EXPECT_EQ(Texto(QStringLiteral("SELECT COUNT(*) FROM Articulos_Lotes WHERE Id_Articulo = 9801")),
              QStringLiteral("0"));
    // An ASSERT inside a helper leaves just the helper. This wrapper stops the test as well, so
    // the queries below don't run on a lot that was never saved.
    ASSERT_NO_FATAL_FAILURE(GuardarL1(seam));
    // Each serial number reads as lot/number:state of the number:state of the lot. Prefix "A-"
    // with the range 5 to 7 gives A-5, A-6 and A-7, with both states at 36.
    EXPECT_EQ(Texto(QStringLiteral("SELECT GROUP_CONCAT(CONCAT(L.Lote, '/', S.NroSerie, ':', S.Estado, ':', L.Estado) "
                                   "ORDER BY S.Id_LoteSerie) FROM Articulos_LotesSeries S JOIN Articulos_Lotes L ON "
                                   "L.Id_Lote = S.Id_Lote")),
              QStringLiteral("L1/A-5:36:36,L1/A-6:36:36,L1/A-7:36:36"));
    EXPECT_TRUE(SinTablasBloqueadas(*schema));
    EXPECT_TRUE(seam.messages().contains(QStringLiteral("Desea guardar los cambios hechos?")));
}

TEST_F(VentanasArticulos, SeleccionDevuelveIdsEnOrdenLimitaUnidadesYRefrescaTrasABM)
{
    ScriptedSeam seam;
    ASSERT_NO_FATAL_FAILURE(GuardarL1(seam));
    // Drops the messages left by the saving window, so that what is read from here on comes from
    // the selection window.
    seam.clear();
    TFrmArticulosLotesSeriesABM f;
    // Asks for two units in state 36, the state that the rows saved by GuardarL1 carry, so the lot
    // and its three numbers are listed.
    ASSERT_TRUE(f.Preparar(9801, 0, 2, SetOfByte({36}), false, true));
    EXPECT_TRUE(f.BtnABM->isVisibleTo(&f));
    EXPECT_FALSE(f.PnlAltaLote->isVisibleTo(&f));
    EXPECT_EQ(f.cxBtnAceptar->text(), QStringLiteral("&Aceptar [F2]"));
    ASSERT_EQ(f.GrdLotes->rowCount(), 1);
    ASSERT_EQ(f.GrdSeries->rowCount(), 3);
    EXPECT_EQ(f.ChkSeleccionarTodos->isVisibleTo(&f), true);
    // Nothing chosen: refused.
    f.IntentaAceptar();
    EXPECT_EQ(f.result(), 0);
    EXPECT_EQ(seam.lastMessage(), QStringLiteral("Debe seleccionar al menos un Lote"));
    f.GrdLotes->selectRow(0);
    // Row 2 is chosen before row 0 on purpose: the second selectRow adds to the first, and the ids
    // must come back as chosen, not in grid order. The query sorts by id, so ids[2] and ids[0]
    // stand for those two rows.
    f.GrdSeries->selectRow(2);
    f.GrdSeries->selectRow(0);
    const QStringList ids = Texto(QStringLiteral("SELECT GROUP_CONCAT(Id_LoteSerie ORDER BY Id_LoteSerie) FROM "
                                                 "Articulos_LotesSeries"))
                                .split(QLatin1Char(','));
    ASSERT_EQ(ids.size(), 3);
    EXPECT_EQ(f.Trabajo().IdsSeries(f.SeriesElegidasEnModelo()), ids[2] + QLatin1Char(',') + ids[0]);
    EXPECT_EQ(f.Trabajo().IdsLotes(f.LotesElegidos()),
              Texto(QStringLiteral("SELECT Id_Lote FROM Articulos_Lotes WHERE Lote = 'L1'")));
    // A third one is more than the two units.
    f.GrdSeries->selectRow(1);
    EXPECT_EQ(seam.lastMessage(), QStringLiteral("Ha superado la cantidad de 2 unidades a seleccionar."));
    // Going over the limit empties the whole selection; the two numbers chosen earlier are not
    // kept.
    EXPECT_TRUE(f.SeriesElegidas().isEmpty());

    // "&ABM": a lot added and saved there shows on return.
    QTimer::singleShot(0, [] {
        auto* abm = qobject_cast<TFrmArticulosLotesSeriesABM*>(QApplication::activeModalWidget());
        ASSERT_NE(abm, nullptr);
        abm->EdtLote->setText(QStringLiteral("L9"));
        abm->AgregarLote();
        abm->Guardar();
        abm->reject();
    });
    f.BtnABM->click();
    EXPECT_EQ(f.GrdLotes->rowCount(), 2);
    EXPECT_TRUE(SinTablasBloqueadas(*schema));
}

TEST_F(VentanasArticulos, SeleccionSinNadaQueMostrar)
{
    ScriptedSeam seam;
    // The "x" and "y" are markers: both calls that return 0 must leave the caller's texts
    // untouched, which the joined "xy" proves afterwards.
    QString lotes = QStringLiteral("x"), series = QStringLiteral("y");
    // Neither lots nor series: nothing shown, 0.
    EXPECT_EQ(PrendeFrmArticulosLotesSeriesMuestra(9804, 0, 1, {}, false, lotes, series), 0);
    EXPECT_TRUE(seam.messages().isEmpty());
    // Nothing in the states asked and no maintenance allowed: told, 0.
    EXPECT_EQ(PrendeFrmArticulosLotesSeriesMuestra(9803, 0, 1, SetOfByte({42}), false, lotes, series), 0);
    EXPECT_EQ(seam.messages(), QStringList{QStringLiteral("El artículo no posee lotes ni series.")});
    EXPECT_EQ(lotes + series, QStringLiteral("xy"));
    // An empty list accepted: 1 and two empty texts.
    lotes.clear();
    series.clear();
    QTimer::singleShot(0, [] {
        auto* f = qobject_cast<TFrmArticulosLotesSeriesABM*>(QApplication::activeModalWidget());
        ASSERT_NE(f, nullptr);
        // Accepting with nothing chosen goes through here because there are no lots to choose
        // from. With a lot listed, the same call is refused, as the previous test shows.
        f->IntentaAceptar();
    });
    EXPECT_EQ(PrendeFrmArticulosLotesSeriesMuestra(9803, 0, 1, SetOfByte({42}), true, lotes, series), 1);
    EXPECT_EQ(lotes + series, QString());
}

TEST_F(VentanasArticulos, ListaEspecialCreadaLlenadaRecargadaGuardadaYDuplicada)
{
    ScriptedSeam seam;
    QList<qint32> elegidos{9801, 9804};
    auto articulos = std::make_unique<DobleArticulos>();
    // The double captures elegidos by reference, so changing that list later in the test changes
    // what the next import receives. Returning true counts as an accepted choice.
    articulos->ElegirArticulos = [&elegidos](QList<qint32>& ids) {
        ids = elegidos;
        return true;
    };
    qint64 nueva = 0;
    {
        TFrmListaDePreciosEspeciales f(0);
        EXPECT_TRUE(f.BtnSalir->isVisibleTo(&f));
        EXPECT_EQ(f.MyQListas.recordCount(), 1);
        f.NuevosPrecios();
        f.EdtDescripcion->setText(QStringLiteral("Obras 2027"));
        f.GuardarLista();
        // Saving the header of a new list leaves the window in insertion mode with a real id, and
        // that is when the button for adding articles appears.
        EXPECT_EQ(f.Modo(), TFrmListaDePreciosEspeciales::ModoArticulos::Insertando);
        nueva = f.IdListaActual();
        ASSERT_GT(nueva, 1);
        EXPECT_TRUE(f.BtnAgregarArticulos->isVisibleTo(&f));
        f.ImportarDeLaBase();
        EXPECT_EQ(f.MyQArticulos.recordCount(), 2);
        // The percentage is typed with a decimal comma: 12,5 means a factor of 1.125. The No that
        // follows declines the rounding, so 14344.3125 keeps its four decimals further down; it is
        // 12750.5 x 1.125, and 213738.75 is 189990 x 1.125.
        seam.answerText(QStringLiteral("12,5"));
        seam.answerMessage(mrNo); // not rounded
        f.RecargoDescuento();
        // Moving to the other list asks first: Cancel stays.
        seam.answerMessage(mrCancel);
        // IrALista takes a row number, and locate() is used to learn it, but locate() also moves
        // the cursor. The next line puts the cursor back on the new list, so that the move under
        // test starts from there.
        const int otra = f.MyQListas.locate(QStringLiteral("Id_ListaPrecioEsp"), 1) ? f.MyQListas.recNo() : -1;
        f.MyQListas.locate(QStringLiteral("Id_ListaPrecioEsp"), nueva);
        EXPECT_FALSE(f.IrALista(otra));
        EXPECT_EQ(f.IdListaActual(), nueva);
        EXPECT_TRUE(f.Trabajo().HayCambios());
        f.GuardarArticulos();
        EXPECT_EQ(f.Modo(), TFrmListaDePreciosEspeciales::ModoArticulos::Navegando);
        double precio = 0;
        ASSERT_TRUE(GetPrecioFromListaEspecial(qint32(nueva), 9801, precio));
        EXPECT_DOUBLE_EQ(precio, 213738.75);
        ASSERT_TRUE(GetPrecioFromListaEspecial(qint32(nueva), 9804, precio));
        EXPECT_DOUBLE_EQ(precio, 14344.3125);

        seam.answerMessage(mrYes);
        seam.answerText(QStringLiteral("Obras 2028"));
        f.DuplicarLista();
        EXPECT_EQ(seam.lastMessage(), QStringLiteral("Lista de Percios copiada con Exito"));
        // After duplicating, the window stands on the copy, so its current id must differ from the
        // original's while the price saved for article 9801 is the same.
        const qint64 copia = f.IdListaActual();
        ASSERT_NE(copia, nueva);
        ASSERT_TRUE(GetPrecioFromListaEspecial(qint32(copia), 9801, precio));
        EXPECT_DOUBLE_EQ(precio, 213738.75);

        // Unsaved rows dropped with No when moving away.
        elegidos = {9805};
        f.Editar();
        f.ImportarDeLaBase();
        ASSERT_TRUE(f.Trabajo().HayCambios());
        seam.answerMessage(mrNo);
        const int primera = f.MyQListas.locate(QStringLiteral("Id_ListaPrecioEsp"), 1) ? f.MyQListas.recNo() : -1;
        f.MyQListas.locate(QStringLiteral("Id_ListaPrecioEsp"), copia);
        EXPECT_TRUE(f.IrALista(primera));
        EXPECT_EQ(f.IdListaActual(), 1);
        EXPECT_FALSE(f.Trabajo().HayCambios());
        ASSERT_TRUE(f.cxBtnAceptar);
        f.IntentaAceptar();
        EXPECT_EQ(f.result(), int(mrOk));
    }
    TFrmListaDePreciosEspeciales conEmpresa(12);
    EXPECT_FALSE(conEmpresa.BtnSalir->isVisibleTo(&conEmpresa));
    // With the program's article provider the window opens the article
    // finder's multiple selection, by code, of articles and surcharges: the
    // rows chosen there are added.
    articulos.reset();
    RestauraProveedor<TProveedorArticulos> restaura;
    InstalarArticulosUi();
    conEmpresa.Editar();
    seam.clear();
    QString caption;
    QStringList listados;
    // Registered before ImportarDeLaBase, which blocks while the finder is open. The caption and
    // the codes are copied into outer variables because they are checked after the finder has
    // closed.
    AlAbrir([&](QDialog* d) {
        auto* m = qobject_cast<TFrmArticulosMuestra*>(d);
        ASSERT_NE(m, nullptr);
        caption = m->windowTitle();
        // The codes this test looks for contain a hyphen, so searching for "-" lists them
        // together, and Return starts the search.
        m->EdtCodigo->setText(QStringLiteral("-"));
        Tecla(m->EdtCodigo, Qt::Key_Return);
        DataCursor& q = m->Modelo().MyQMuestra;
        for (int r = 0; r < q.recordCount(); ++r)
            listados << q.record(r).value(QStringLiteral("Codigo")).toString();
        for (const char* codigo : {"REC-FLE", "MAR-500"}) {
            ASSERT_TRUE(q.locate(QStringLiteral("Codigo"), QString::fromLatin1(codigo)));
            // The cursor's record number serves as the grid row. Select is used without Clear, so
            // the second code joins the first instead of replacing it.
            m->cxGrid->selectionModel()->select(m->cxGrid->model()->index(q.recNo(), 0),
                                                QItemSelectionModel::Select | QItemSelectionModel::Rows);
        }
        m->BtnAceptar->click();
    });
    conEmpresa.ImportarDeLaBase();
    EXPECT_EQ(caption, QStringLiteral("Muestra de Artículos"));
    EXPECT_TRUE(listados.contains(QStringLiteral("REC-FLE")));
    EXPECT_FALSE(listados.contains(QStringLiteral("KIT-AMO"))); // a composite article
    // The demo's price type 1 names no price column: the finder says so.
    EXPECT_EQ(seam.messages(), QStringList{QStringLiteral("El tipo de precio Lista 1 no indica una columna de precios "
                                                          "de los artículos: los precios se muestran en 0.")});
    QStringList agregados;
    for (int r = 0; r < conEmpresa.MyQArticulos.recordCount(); ++r)
        agregados << conEmpresa.MyQArticulos.record(r).value(QStringLiteral("Codigo")).toString();
    EXPECT_TRUE(agregados.contains(QStringLiteral("REC-FLE"))) << agregados.join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(agregados.contains(QStringLiteral("MAR-500")));
}

TEST_F(VentanasArticulos, ElegirRubrosConPermisoYConjuntosGuardados)
{
    ScriptedSeam seam;
    // SetUp has already loaded user 1. It is emptied and replaced by user 3 before the window is
    // built, since the constructor fills the field with that user's range, 1-10.
    VaciarRUsuarios(UsuarioActivo);
    SetUsuarioActivoById(3);
    TFrmRubrosArticulos f;
    EXPECT_EQ(f.EdtRubros->text(), QStringLiteral("1-10"));
    ASSERT_EQ(f.CmbConjuntos->count(), 3);
    EXPECT_EQ(f.CmbConjuntos->itemText(0), QStringLiteral("FER - Ferretería"));
    // The full range 0-2047 is replaced by the chosen set, giving 1-2, while a narrower text is
    // kept and the set is appended to it: 5 becomes 5,1-2.
    f.EdtRubros->setText(QStringLiteral("0-2047"));
    f.ElegirConjunto(0);
    EXPECT_EQ(f.EdtRubros->text(), QStringLiteral("1-2"));
    f.EdtRubros->setText(QStringLiteral("5"));
    f.ElegirConjunto(0);
    EXPECT_EQ(f.EdtRubros->text(), QStringLiteral("5,1-2"));
    // Only digits, "," and "-" can be typed.
    int pos = 0;
    QString malo = QStringLiteral("1;2");
    EXPECT_EQ(f.EdtRubros->validator()->validate(malo, pos), QValidator::Invalid);
    // Category 5 lies within the user's 1-10 but 18-20 does not. One range outside is enough to
    // refuse the whole text, and the field returns to 1-10.
    f.EdtRubros->setText(QStringLiteral("5,18-20"));
    f.IntentaAceptar();
    EXPECT_EQ(f.result(), 0);
    EXPECT_EQ(seam.lastMessage(),
              QStringLiteral("El Usuario \"rperez\", no posee permisos para relizar esta consulta."));
    EXPECT_EQ(f.EdtRubros->text(), QStringLiteral("1-10"));

    // "&Rubros" twice accumulates what is chosen in the category list.
    for (int fila : {2, 1}) {
        QTimer::singleShot(0, [fila] {
            auto* l = qobject_cast<TFrmArticulosRubrosMuestra*>(QApplication::activeModalWidget());
            ASSERT_NE(l, nullptr);
            l->cxGrid->selectRow(fila);
            l->IntentaAceptar();
        });
        f.ElegirRubros();
    }
    EXPECT_EQ(f.EdtRubros->text(), QStringLiteral("2,1"));
    f.IntentaAceptar();
    EXPECT_EQ(f.result(), int(mrOk));
    EXPECT_EQ(f.WhereInRubros, QStringLiteral("1,2"));
}

TEST_F(VentanasArticulos, ListaDeRubrosEnEdicionYMarcas)
{
    ScriptedSeam seam;
    {
        TFrmArticulosRubrosMuestra f(true, false, false);
        // The 2048 rows match the category range 0 to 2047. MostrarTodos works as a switch between
        // these and the 5 active ones, and the button's caption names what the next press will
        // show, not what is on screen.
        EXPECT_EQ(f.MyQ.recordCount(), 2048);
        EXPECT_TRUE(f.BtnActivaTodos->isVisibleTo(&f));
        f.MostrarTodos();
        EXPECT_EQ(f.MyQ.recordCount(), 5);
        EXPECT_EQ(f.BtnMostrarTodos->text(), QStringLiteral("Mostrar Todos"));
        f.MostrarTodos();
        EXPECT_EQ(f.MyQ.recordCount(), 2048);
        EXPECT_EQ(f.BtnMostrarTodos->text(), QStringLiteral("&Mostrar Activos"));
        f.Buscar(QStringLiteral("Herr"));
        EXPECT_EQ(f.MyQ.recordCount(), 1);
    }
    {
        TFrmArticulosMarcasABM f(true);
        f.Nuevo();
        f.EdtMarca->setText(QStringLiteral("stanley"));
        ASSERT_TRUE(f.Grabar());
        // The brand was typed in lower case and is stored with a capital, so the comparison covers
        // the change made on saving as well as the entity and the state.
        EXPECT_EQ(Texto(QStringLiteral("SELECT CONCAT(Marca, '|', Id_Entidad, '|', Estado) FROM Articulos_Marcas WHERE "
                                       "Id_Marca = %1")
                            .arg(f.IdActual())),
                  QStringLiteral("Stanley|1|20"));
    }
    {
        // Built with false, the same class becomes a picker: cancelling stands for choosing no
        // brand, and the search field is visible.
        TFrmArticulosMarcasABM f(false);
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Seleccione Marca"));
        EXPECT_EQ(f.cxBtnCancelar->text(), QStringLiteral("Sin Marca"));
        EXPECT_TRUE(f.EdtBuscar->isVisibleTo(&f));
        f.EdtBuscar->setText(QStringLiteral("mak"));
        // The signal is emitted directly in place of pressing Enter, which starts the search
        // without the window being shown or having the focus.
        emit f.EdtBuscar->returnPressed();
        EXPECT_EQ(f.MyQ.recordCount(), 1);
    }
}
