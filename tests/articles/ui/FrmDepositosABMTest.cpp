// "ABM Depósitos" offscreen on the demo's deposits: a new deposit in country
// 200 and province 1, its street capitalised and its number digits only,
// edited and deleted (state 22, gone from the list); the picker with and
// without deposits; the map hook's branch and deposit markers.
#include "articles/Depositos.h"
#include "articles/DepositosColumnas.h"
#include "articles/ui/FrmDepositosABM.h"
#include "core/data/DataModule.h"
#include "core/data/UsuarioActivo.h"
#include "core/data/Usuarios.h"
#include "core/ui/GrillaVista.h"
#include "core/ui/UiKeys.h"
#include "support/ProveedoresPrueba.h"
#include "support/ColumnasTabla.h"
#include "support/QStringPrint.h"
#include "support/ScriptedSeam.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

using namespace trv;
using namespace trv::test;

namespace {

// The tests share one company and its rows, so a test that hides deposits must bring CEN and SUC
// back to state 20 before it ends: the others expect to find both in the list. The connection and
// the active user, in contrast, are set up anew for each test.
class FrmDepositos : public ::testing::Test {
protected:
    // gtest runs this once, before the first test, and needs it static; hence the static pointer,
    // which stays null outside the suite's life.
    static void SetUpTestSuite() { schema = new QString(FreshCompany(QStringLiteral("frmdepos"), true)); }
    static void TearDownTestSuite()
    {
        delete schema;
        schema = nullptr;
    }
    void SetUp() override
    {
        // The active user is a global, so it is emptied before user 1 is loaded; nothing of the
        // previous test's user can remain.
        VaciarRUsuarios(UsuarioActivo);
        ConnectModule(*schema, 1, 1);
        SetUsuarioActivoById(1);
    }
    void TearDown() override { LiberarDataModule(); }
    // Reads through a session of its own rather than through the window's cursor, so a check sees
    // what was written to the table and not what the window still holds.
    static QString Texto(const QString& sql) { return OtraSesion(*schema).Valor(sql).toString(); }
    // The codes in the order of the window's query. Rows are read by number, which spares moving
    // the cursor the window works with.
    static QStringList Codigos(TFrmDepositosABM& f)
    {
        QStringList l;
        const DataCursor& q = f.Modelo().MyQDepositos;
        for (int r = 0; r < q.recordCount(); ++r)
            l << q.record(r).value(QStringLiteral("Codigo")).toString();
        return l;
    }
    static inline QString* schema = nullptr;
    ScriptedSeam seam;
};

} // namespace

// The helper answers with the differences as text; comparing with an empty string makes a failure
// print them.
TEST_F(FrmDepositos, TheColumnMapMatchesTheTable) { EXPECT_EQ(DiferenciasConTabla(ColumnasDeposito()), QString()); }

TEST_F(FrmDepositos, CreateEditAndDeleteADeposit)
{
    TFrmDepositosABM f(true);
    ASSERT_EQ(f.Preparar(0), 2);
    EXPECT_EQ(Codigos(f), (QStringList{QStringLiteral("CEN"), QStringLiteral("SUC")}));
    // The window opens for reading: the panel and the save button stay off until "Nuevo" or
    // "Edita" is pressed.
    EXPECT_FALSE(f.PnlEdicion->isEnabled());
    EXPECT_FALSE(f.BtnGrabar->isEnabled());
    EXPECT_EQ(f.BtnCancelar->text(), QStringLiteral("&Cancelar"));

    // A new deposit: country 200, province 1 ("Capital Federal").
    f.BtnNuevo->click();
    EXPECT_TRUE(f.PnlEdicion->isEnabled());
    EXPECT_TRUE(f.BtnGrabar->isEnabled());
    // The defaults are already in the record before anything is typed.
    EXPECT_EQ(f.Modelo().Fila.registro().IdPais, 200);
    EXPECT_EQ(f.Modelo().Fila.registro().CodigoProvincia, 1);
    f.EdtCodigo->setText(QStringLiteral("OES"));
    f.EdtNombre->setText(QStringLiteral("Depósito Oeste"));
    f.EdtCalle->setText(QStringLiteral("avenida Colón"));
    // setText does not emit editingFinished, so it is emitted by hand to run the capitalising.
    // Just the first letter changes.
    emit f.EdtCalle->editingFinished();
    EXPECT_EQ(f.EdtCalle->text(), QStringLiteral("Avenida Colón"));
    // A letter typed in the number does nothing.
    f.EdtNumero->setFocus();
    // Qt's key codes for letters are those of the capitals, hence toUpper for the code, while the
    // text sent is the character as typed. Of 1, a, 5 and - the edit keeps 15.
    for (const QString& k : {QStringLiteral("1"), QStringLiteral("a"), QStringLiteral("5"), QStringLiteral("-")})
        Tecla(f.EdtNumero, k.at(0).toUpper().unicode(), Qt::NoModifier, k);
    EXPECT_EQ(f.EdtNumero->text(), QStringLiteral("15"));
    f.EdtHorario->setText(QStringLiteral("Lun a Vie 8 a 17"));
    f.BtnGrabar->click();
    EXPECT_FALSE(f.PnlEdicion->isEnabled());
    // The list is read again after saving and is ordered by code, so OES falls between the two old
    // ones.
    EXPECT_EQ(Codigos(f), (QStringList{QStringLiteral("CEN"), QStringLiteral("OES"), QStringLiteral("SUC")}));
    // One string compares eight columns. CONCAT_WS skips nulls, so a column left null would
    // shorten the result and fail the comparison. The province's name is stored beside its code.
    EXPECT_EQ(Texto(QStringLiteral("SELECT CONCAT_WS('|', Id_Entidad, Id_Pais, CodigoProvincia, Provincia, Calle, "
                                   "Numero, Horario, Estado) FROM Depositos WHERE Codigo = 'OES'")),
              QStringLiteral("1|200|1|Capital Federal|Avenida Colón|15|Lun a Vie 8 a 17|20"));

    // Edited: the telephone.
    f.BtnEdita->click();
    f.EdtTelefono->setText(QStringLiteral("0351-4223344"));
    Tecla(&f, Qt::Key_F2); // the key posts, the window stays
    // A result of 0 means the dialog was neither accepted nor rejected.
    EXPECT_EQ(f.result(), 0);
    EXPECT_EQ(Texto(QStringLiteral("SELECT Telefono FROM Depositos WHERE Codigo = 'OES'")),
              QStringLiteral("0351-4223344"));

    // Deleted: asked, marked 22, gone from the list.
    seam.answerMessage(mrYes);
    f.BtnElimina->click();
    // The question names the deposit by its street, with the capital letter it got above.
    EXPECT_EQ(seam.lastMessage(), QStringLiteral("Seguro de eliminar Depostio : Avenida Colón"));
    // The row stays in the table; state 22 is what keeps it out of the list.
    EXPECT_EQ(Texto(QStringLiteral("SELECT Estado FROM Depositos WHERE Codigo = 'OES'")), QStringLiteral("22"));
    EXPECT_EQ(Codigos(f), (QStringList{QStringLiteral("CEN"), QStringLiteral("SUC")}));
}

TEST_F(FrmDepositos, ThePickerReturnsTheIdUnderTheCursorEvenWhenCancelled)
{
    const struct {
        const char* que;
        int tecla;
        int resultado;
    } casos[] = {{"accepted", Qt::Key_F2, 1}, {"cancelled", Qt::Key_Escape, 2}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.que);
        // The id starts at 1, so ending at 2 shows that it came from the second row and was not
        // just left alone.
        qint32 id = 1;
        QString titulo, cancelar;
        bool edicion = true;
        // The call below blocks until the window closes, so what to do in it is set beforehand.
        // The window's texts are copied out here and checked once the call has returned.
        AlAbrir([&](QDialog* d) {
            auto* f = qobject_cast<TFrmDepositosABM*>(d);
            ASSERT_NE(f, nullptr);
            titulo = f->windowTitle();
            cancelar = f->BtnCancelar->text();
            edicion = f->PnlEdicion->isVisible() || f->BtnNuevo->isVisible();
            f->cxGrid->setCurrentIndex(f->cxGrid->model()->index(1, 0));
            Tecla(d, c.tecla);
        });
        EXPECT_EQ(PrendeFrmDepositosABM(QString(), false, id), c.resultado);
        EXPECT_EQ(id, 2);
        EXPECT_EQ(titulo, QStringLiteral("Seleccione Depósito"));
        EXPECT_EQ(cancelar, QStringLiteral("Sin Deposito"));
        EXPECT_FALSE(edicion);
    }
    // Without deposits: the notice and 2, no window.
    OtraSesion(*schema).Exec(QStringLiteral("UPDATE Depositos SET Estado = 22 WHERE Id_Entidad = 1"));
    qint32 id = 0;
    // The result is 2, as when cancelled; the caller tells the two apart by the id, which a
    // cancelled pick still fills.
    EXPECT_EQ(PrendeFrmDepositosABM(QString(), false, id), 2);
    EXPECT_EQ(seam.messages(), QStringList{QStringLiteral("No se encuentran depósitos disponibles.")});
    // The codes are named because the deposit deleted by the first test is in this table too, and
    // must not come back.
    OtraSesion(*schema).Exec(
        QStringLiteral("UPDATE Depositos SET Estado = 20 WHERE Id_Entidad = 1 AND Codigo IN ('CEN', 'SUC')"));
}

TEST_F(FrmDepositos, TheFilterRowNarrowsThePickerToWhatIsTyped)
{
    // Typed in any case into a column's edit: only the rows holding it stay,
    // the cursor on the first of them, and the pick is that row.
    qint32 id = 0;
    QStringList indicaciones;
    // -1 is no possible row count, so a hook that never ran cannot pass for an empty list.
    int filasFiltradas = -1, filasSinFiltro = -1;
    AlAbrir([&](QDialog* d) {
        auto* f = qobject_cast<TFrmDepositosABM*>(d);
        ASSERT_NE(f, nullptr);
        GrillaVista* g = f->cxGrid;
        const int colCodigo = g->Modelo()->IndiceColumna(QStringLiteral("Codigo"));
        ASSERT_NE(g->EditFiltro(colCodigo), nullptr);
        indicaciones << g->EditFiltro(colCodigo)->placeholderText();
        // The cursor starts on the first row, CEN; a pick of SUC then proves that the filter moved
        // it.
        g->setCurrentIndex(g->model()->index(0, colCodigo));
        for (const QString& k : {QStringLiteral("s"), QStringLiteral("u")})
            Tecla(g->EditFiltro(colCodigo), k.at(0).toUpper().unicode(), Qt::NoModifier, k);
        filasFiltradas = g->FilasVisibles();
        Tecla(d, Qt::Key_F2);
        // The window still exists after F2, since the call that opened it has not returned; the
        // emptied filter shows both rows again.
        g->EditFiltro(colCodigo)->clear();
        filasSinFiltro = g->FilasVisibles();
    });
    EXPECT_EQ(PrendeFrmDepositosABM(QString(), false, id), 1);
    EXPECT_EQ(indicaciones, QStringList{QStringLiteral("Haga click aquí para determinar filtro")});
    EXPECT_EQ(filasFiltradas, 1);
    EXPECT_EQ(filasSinFiltro, 2);
    EXPECT_EQ(QString::number(id), Texto(QStringLiteral("SELECT Id_Deposito FROM Depositos WHERE Codigo = 'SUC'")));
}

TEST_F(FrmDepositos, TheMapGetsTheBranchAndTheDeposit)
{
    OtraSesion(*schema).Exec(QStringLiteral(
        "UPDATE Depositos SET Calle = 'Ruta 9', Numero = 1234, Localidad = 'Córdoba', Provincia = 'Córdoba' "
        "WHERE Codigo = 'SUC'"));
    QString titulo;
    TRGoogleMapsMark inicio;
    QList<TRGoogleMapsMark> marcas;
    DobleImagenes imagenes;
    // Stands in for the map window: it keeps what it is given and answers 1, so nothing is opened.
    imagenes.PrendeGoogleMaps = [&](const QString& t, const TRGoogleMapsMark& i, const QList<TRGoogleMapsMark>& m) {
        titulo = t;
        inicio = i;
        marcas = m;
        return 1;
    };
    TFrmDepositosABM f(true);
    // The 2 is the id of the deposit to stand on, SUC; the map button works on the row under the
    // cursor.
    ASSERT_EQ(f.Preparar(2), 2);
    f.BtnMapa->click();
    EXPECT_EQ(titulo, QStringLiteral("Ubicación del depósito Depósito sucursal Norte"));
    EXPECT_FALSE(inicio.Titulo.isEmpty());
    EXPECT_TRUE(inicio.MarkAnimado);
    ASSERT_EQ(marcas.size(), 1);
    EXPECT_EQ(marcas.at(0).Titulo, QStringLiteral("Depósito sucursal Norte"));
    // Street and number travel as one text: "Ruta 9" and 1234 give "Ruta 9 1234".
    EXPECT_EQ(marcas.at(0).Direccion, QStringLiteral("Ruta 9 1234"));
    EXPECT_EQ(marcas.at(0).Localidad, QStringLiteral("Córdoba"));
    EXPECT_EQ(marcas.at(0).Pais, QStringLiteral("Argentina"));
    EXPECT_FALSE(marcas.at(0).MarkAnimado);
    // The logo's pictures are gone with the map.
    EXPECT_TRUE(f.Modelo().CarpetaMarcas().isEmpty());
}
