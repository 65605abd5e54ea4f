// The company and branch chooser over the demo companies: which branches each
// user sees, what accepting and cancelling give back.
#include "core/data/DataModule.h"
#include "core/data/UsuarioActivo.h"
#include "core/data/Usuarios.h"
#include "core/seam/Seam.h"
#include "core/ui/FrmEntidadesSucursales.h"
#include "support/QStringPrint.h"
#include "support/ScriptedSeam.h"
#include "support/TestDb.h"
#include "core/ui/UiKeys.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

using namespace trv;
using namespace trv::test;

namespace {

// The branches listed, "code - name" as the grid shows them.
QStringList Sucursales(const TFrmEntidadesSucursales& f)
{
    QStringList l;
    for (int i = 0; i < f.GrdSucursales->rowCount(); ++i)
        l << f.GrdSucursales->item(i, 0)->text();
    return l;
}

// The grid row of a company id; -1 when not listed.
int FilaEntidad(const TFrmEntidadesSucursales& f, qint64 id)
{
    // The index is looked up in the query but used as a row of GrdEntidades, so both must keep the
    // same order.
    for (int i = 0; i < f.MyQEntidades.recordCount(); ++i)
        if (f.MyQEntidades.record(i).value(QStringLiteral("Id_Entidad")).toLongLong() == id)
            return i;
    return -1;
}

} // namespace

class EntidadesSucursalesTest : public ::testing::Test {
protected:
    // Runs once for the suite, so the company added here, with id 3, is available to every test
    // below.
    static void SetUpTestSuite()
    {
        schema = FreshCompany(QStringLiteral("elegir"), true);
        // A company without branches.
        AdminSql(schema,
                 QStringLiteral("INSERT INTO Entidades(Id_Entidad, FechaAlta, NroCUIT, CodCondIVA, RazonSocial, "
                                "Estado) VALUES (3, '2024-02-01', '30715550004', 1, 'LOGISTICA SUR S.R.L.', 20)"));
    }
    void SetUp() override
    {
        VaciarRUsuarios(UsuarioActivo);
        ConnectModule(schema);
    }
    void TearDown() override
    {
        // The superuser case sets this variable for the whole process; it must not reach later
        // tests.
        qunsetenv("TRV_SUPERUSUARIOS");
        VaciarRUsuarios(UsuarioActivo);
        LiberarDataModule();
    }
    static QString schema;
    ScriptedSeam seam;
};
QString EntidadesSucursalesTest::schema;

TEST_F(EntidadesSucursalesTest, TheBranchesEachUserSees)
{
    struct Caso {
        const char* nombre;
        int usuario; // 0: the superuser
        qint64 entidad;
        QStringList sucursales;
    };
    // Company 1 gives both branches to the superuser but only 001 to user 2. For company 2, user 1
    // has no assignments and gets its branch, while user 3 gets an empty list and not every
    // branch.
    const QList<Caso> casos = {
        {"superuser, every branch", 0, 1, {"001 - Casa Central", "002 - Sucursal Norte"}},
        {"no assigned branches, every branch", 1, 2, {"001 - Villa María"}},
        {"assigned branches only", 2, 1, {"001 - Casa Central"}},
        {"the annulled assignment does not count", 3, 2, {}},
        {"a company without branches", 1, 3, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        if (c.usuario == 0) {
            // The superuser is recognised with no active user loaded: the variable holds the name
            // of the database user instead.
            qputenv("TRV_SUPERUSUARIOS", Server().user.toUtf8());
            VaciarRUsuarios(UsuarioActivo);
        } else {
            // An earlier case may have left the variable set, and the user's own branches would
            // then not be what is tested.
            qunsetenv("TRV_SUPERUSUARIOS");
            ASSERT_TRUE(SetUsuarioActivoById(quint16(c.usuario)));
        }
        TFrmEntidadesSucursales f;
        // Abrir loads the form without running it as a dialog, so the grids can be read directly.
        f.Abrir(c.entidad, 0);
        EXPECT_EQ(f.IdEntidadActual(), c.entidad);
        EXPECT_EQ(Sucursales(f), c.sucursales);
        // The label has to follow the current company, so it is compared with the record of that
        // same company.
        EXPECT_EQ(f.LblRazonSocial->text(),
                  f.MyQEntidades.record(FilaEntidad(f, c.entidad)).value(QStringLiteral("RazonSocial")).toString());
    }
}

TEST_F(EntidadesSucursalesTest, AcceptingCancellingAndTheKeys)
{
    ASSERT_TRUE(SetUsuarioActivoById(1));
    struct Caso {
        const char* nombre;
        qint64 entidadElegida; // the company row chosen in the grid
        int sucursalFila;      // the branch row chosen; -1 none
        const char* como;      // "F2", "doble", "salir"
        quint8 resultado;
        qint64 ent;
        quint16 suc;
    };
    // The results are branch ids, not rows or codes. Row 1 of company 1 is 002 - Sucursal Norte
    // with id 2; row 0 of company 2 is 001 - Villa María with id 3.
    const Caso casos[] = {
        {"F2 on a branch", 1, 1, "F2", mrOk, 1, 2},
        {"double click on a branch", 2, 0, "doble", mrOk, 2, 3},
        {"a company without branches gives branch 0", 3, -1, "F2", mrOk, 3, 0},
        {"cancel leaves the ids", 2, 0, "salir", mrCancel, 1, 1},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        qint64 ent = 1;
        // Both ids start at 1. Each accepting case expects another pair, so a value that was not
        // written back shows up.
        quint16 suc = 1;
        bool posicionado = false;
        // Registered before the chooser is opened, because that call does not return until the
        // dialog is closed.
        AlAbrir([&](QDialog* d) {
            auto* f = static_cast<TFrmEntidadesSucursales*>(d);
            posicionado = f->IdEntidadActual() == 1 && f->IdSucursalActual() == 1;
            // The company goes first, because the branch grid lists the branches of the current
            // company. A branch row picked earlier would refer to the previous list.
            f->GrdEntidades->setCurrentCell(FilaEntidad(*f, c.entidadElegida), 0);
            // With -1 no branch row is touched, so the 0 returned for company 3 comes from the
            // form itself.
            if (c.sucursalFila >= 0)
                f->GrdSucursales->setCurrentCell(c.sucursalFila, 0);
            if (QLatin1String(c.como) == QLatin1String("F2"))
                Tecla(d, Qt::Key_F2);
            else if (QLatin1String(c.como) == QLatin1String("doble"))
                Q_EMIT f->GrdSucursales->cellDoubleClicked(c.sucursalFila, 0);
            else
                f->cxBtnCancelar->click();
        });
        EXPECT_EQ(PrendeFrmEntidadesSucursalesMuestra(ent, suc), c.resultado);
        EXPECT_TRUE(posicionado) << "opens on the given company and branch";
        // In the cancel case company 2 was already chosen in the grid, yet both ids must still be
        // 1.
        EXPECT_EQ(ent, c.ent);
        EXPECT_EQ(suc, c.suc);
    }
}

TEST_F(EntidadesSucursalesTest, LooksAsItShould)
{
    TFrmEntidadesSucursales f;
    f.Abrir(2, 3);
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Seleccione la Entidad y Sucursal a operar"));
    // text() keeps the ampersand that marks the shortcut letter, so it is part of the expected
    // string.
    EXPECT_EQ(f.cxBtnAceptar->text(), QStringLiteral("&Comenzar [F2]"));
    EXPECT_EQ(f.cxBtnCancelar->text(), QStringLiteral("&Salir"));
    EXPECT_EQ(f.GrdEntidades->horizontalHeaderItem(0)->text(), QStringLiteral("Entidades"));
    EXPECT_EQ(f.GrdEntidades->horizontalHeaderItem(1)->text(), QStringLiteral("CUIT"));
    EXPECT_EQ(f.GrdSucursales->horizontalHeaderItem(0)->text(), QStringLiteral("Sucursal"));
    EXPECT_EQ(f.GrdSucursales->horizontalHeaderItem(1)->text(), QStringLiteral("Domicilio"));
    // Abrir takes the branch id as its second argument and makes that branch current.
    EXPECT_EQ(f.IdSucursalActual(), 3);
    // The address column joins the town and the street with a comma.
    EXPECT_EQ(f.GrdSucursales->item(0, 1)->text(), QStringLiteral("Villa María, San Martín 55"));
}
