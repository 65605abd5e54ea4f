// The chart of accounts driven as a user would: the picker a company's
// assignment opens, its list, search and tree, the refusal of an account that
// is not postable and of an account already open, and the maintenance panel
// adding sub-accounts.
#include "accounting/Contab.h"
#include "accounting/ui/FrmContabPlanDeCuentas.h"
#include "core/data/DataModule.h"
#include "core/ui/UiKeys.h"
#include "support/QStringPrint.h"
#include "support/ScriptedSeam.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTreeWidget>

using namespace trv;
using namespace trv::test;

namespace {

// Narrows the plain dialog that AlAbrir hands over to the accounts form. qobject_cast gives null
// for a window of another class, and the expectation records that here, at the cast, before a
// caller starts using the pointer.
TFrmContabPlanDeCuentasABM* Frm(QDialog* d)
{
    auto* f = qobject_cast<TFrmContabPlanDeCuentasABM*>(d);
    EXPECT_NE(f, nullptr);
    return f;
}

// Takes the codes from the model's rows in their own order, so comparing the result with a
// QStringList checks the sorting of the list as well as its contents.
QStringList Codigos(const TFrmContabPlanDeCuentasABM* f)
{
    QStringList l;
    for (const TRCuentaContable& c : f->Plan.Filas)
        l << c.Codigo;
    return l;
}

// Makes the row of the given code current. It takes grid row r and Plan.Filas[r] to be the same
// account, so the two must stay in step. A code left out by the present filter or search is
// recorded as a failure and the selection stays where it was.
void Pararse(TFrmContabPlanDeCuentasABM* f, const QString& codigo)
{
    for (int r = 0; r < f->GrdCuentas->rowCount(); ++r)
        if (f->Plan.Filas[size_t(r)].Codigo == codigo) {
            f->GrdCuentas->setCurrentCell(r, 0);
            return;
        }
    ADD_FAILURE() << "no row " << codigo.toStdString();
}

// setText replaces what an earlier search left in the box, so searches can follow one another
// without clearing it; the Return key is what sets the search going.
void Buscar(TFrmContabPlanDeCuentasABM* f, QLineEdit* caja, const QString& texto)
{
    caja->setFocus();
    caja->setText(texto);
    Tecla(caja, Qt::Key_Return);
}

class FrmContabPlanDeCuentas : public ::testing::Test {
protected:
    // The schema has to exist before ConnectModule can use it, and DatosAbiertos is cleared after
    // connecting so that accounting data is not taken as already open for this schema.
    void SetUp() override
    {
        schema = FreshCompany(QStringLiteral("frmplan"), true);
        ConnectModule(schema, 1, 1);
        DtModContab->DatosAbiertos = false;
        InstalarSelectorCuentaContable();
    }
    void TearDown() override
    {
        // An empty selector takes the place of the one SetUp installed before the module is
        // released, so a later test does not find it still in place.
        SetSelectorCuentaContable({});
        LiberarDataModule();
    }
    // Reads through a session apart from the form's, so the answer is what was stored in the
    // tables and not what the form holds in memory.
    QString Texto(const QString& sql) { return OtraSesion(schema).Valor(sql).toString(); }

    QString schema;
    ScriptedSeam seam;
};

} // namespace

TEST_F(FrmContabPlanDeCuentas, ThePickerOfACompanysAssignment)
{
    // The script is registered before the call that opens the window, because that call comes back
    // with its result only when the script has closed the window. The checks after it therefore
    // see the finished assignment.
    AlAbrir([this](QDialog* d) {
        TFrmContabPlanDeCuentasABM* f = Frm(d);
        EXPECT_EQ(f->windowTitle(), QStringLiteral("Imputar Cuenta a BULONERA CORDOBESA S.R.L."));
        // The list shown, postable accounts only, by code; the tree holds the same.
        EXPECT_TRUE(f->ListaVisible());
        EXPECT_EQ(f->BtnDetalle->text(), QStringLiteral("Arbol [F4]"));
        EXPECT_EQ(Codigos(f),
                  (QStringList{"11101000", "11102000", "11103000", "11201000", "11301000", "11302000", "11303000",
                               "21101000", "21201000", "21202000", "21301000", "41100000", "51100000"}));
        // Thirteen top-level nodes for thirteen listed accounts: with the control accounts
        // filtered out there is no parent left to hang a postable account from, so each one is a
        // root.
        EXPECT_EQ(f->TreePC->topLevelItemCount(), 13);
        EXPECT_EQ(f->GrdCuentas->item(0, 2)->text(), QStringLiteral("Si"));
        EXPECT_FALSE(f->PnlABM->isVisibleTo(f));
        EXPECT_FALSE(f->PnlEdicion->isVisibleTo(f));
        EXPECT_TRUE(f->ChkSoloImputables->isChecked());

        // F4 twice comes back to the list.
        Tecla(Foco(f), Qt::Key_F4);
        EXPECT_FALSE(f->ListaVisible());
        // The caption names the view that F4 would bring, not the one on screen: "Arbol" while the
        // list is shown, "Detalle" while the tree is.
        EXPECT_EQ(f->BtnDetalle->text(), QStringLiteral("Detalle [F4]"));
        Tecla(Foco(f), Qt::Key_F4);
        EXPECT_TRUE(f->ListaVisible());
        EXPECT_EQ(f->BtnDetalle->text(), QStringLiteral("Arbol [F4]"));

        // Every account holding 11 in its code.
        f->ChkSoloImputables->setChecked(false);
        Buscar(f, f->EdtBuscaCodigo, QStringLiteral("11"));
        // The text is looked for anywhere in the code, not just at its start: 21100000 holds 11 in
        // its second and third digits, while 21000000 has no two ones together.
        const QStringList codigos = Codigos(f);
        EXPECT_TRUE(codigos.contains(QStringLiteral("11000000")));
        EXPECT_TRUE(codigos.contains(QStringLiteral("21100000")));
        EXPECT_FALSE(codigos.contains(QStringLiteral("21000000")));
        EXPECT_FALSE(codigos.contains(QStringLiteral("11104000"))); // deleted

        // A control account is refused; the window stays.
        Pararse(f, QStringLiteral("11000000"));
        // Cleared so that messages() can be compared whole: one refusal and nothing else.
        seam.clear();
        Tecla(Foco(f), Qt::Key_F2);
        EXPECT_EQ(seam.messages(), QStringList{QStringLiteral("Debe seleccionar solo cuentas imputables.")});
        EXPECT_TRUE(f->isVisible());

        // The search for 11 is still in force, and 21101000 is listed under it because 11 appears
        // after the leading 2.
        Pararse(f, QStringLiteral("21101000"));
        Tecla(Foco(f), Qt::Key_F2);
    });
    EXPECT_TRUE(ImputarCuentaContableAEmpresa(13));
    // The newest row holds group 2, type 21, the company passed in (13) and account 16, which is
    // the 21101000 just chosen. CONCAT_WS leaves out NULL values, so a column not filled in would
    // shorten the text and fail the comparison.
    EXPECT_EQ(Texto(QStringLiteral("SELECT CONCAT_WS('|', Id_GrupoImputacionContab, Id_TipoImputContab, Id_Objeto, "
                                   "Id_CuentaContab1) FROM ContabImputacion ORDER BY Id_ImputacionContab DESC "
                                   "LIMIT 1")),
              QStringLiteral("2|21|13|16"));

    // Cancelled: no row.
    AlAbrir([](QDialog* d) { Tecla(Foco(Frm(d)), Qt::Key_Escape); });
    EXPECT_FALSE(ImputarCuentaContableAEmpresa(22));
    // The one row is the assignment company 22 already had; a cancelled pick that wrote anyway
    // would make the count 2.
    EXPECT_EQ(Texto(QStringLiteral("SELECT COUNT(*) FROM ContabImputacion WHERE Id_Objeto = 22")), QStringLiteral("1"));
}

// Characters with a meaning in SQL are searched for literally. As LIKE wildcards, a lone % or _
// would match each account that has a description; here % finds the single account with that sign
// in its name, and _ and the backslash find none. Letter case does not matter: "proveedores" finds
// PROVEEDORES.
TEST_F(FrmContabPlanDeCuentas, SearchTextsAreMatchedAsTyped)
{
    AlAbrir([this](QDialog* d) {
        TFrmContabPlanDeCuentasABM* f = Frm(d);
        // The filter comes off because "caja" must also find 11100000, which is not among the
        // postable accounts.
        f->ChkSoloImputables->setChecked(false);
        struct Caso {
            QString texto;
            QStringList codigos;
        } casos[] = {
            {QStringLiteral("'"), {QStringLiteral("21301000")}},
            {QStringLiteral("%"), {QStringLiteral("11303000")}},
            {QStringLiteral("3%"), {QStringLiteral("11303000")}},
            {QStringLiteral("_"), {}},
            {QStringLiteral("\\"), {}},
            {QStringLiteral("proveedores"), {QStringLiteral("21101000")}},
            {QStringLiteral("caja"), {QStringLiteral("11100000"), QStringLiteral("11101000")}},
        };
        for (const Caso& c : casos) {
            Buscar(f, f->EdtBuscaDescripcion, c.texto);
            EXPECT_EQ(Codigos(f), c.codigos) << c.texto.toStdString();
        }
        // With the tree shown, a search that finds nothing says so.
        Tecla(Foco(f), Qt::Key_F4);
        seam.clear();
        Buscar(f, f->EdtBuscaCodigo, QStringLiteral("77"));
        // The code is shown through its input mask, with blanks for the digits not typed. The
        // slashes of the expected text are changed for what SeparadorFechaPuesto returns, so the
        // check does not depend on the date format in use.
        EXPECT_EQ(
            seam.lastMessage(),
            QStringLiteral("Cuenta ( 7.7._/__/___ ) inexistente.").replace(QLatin1Char('/'), SeparadorFechaPuesto()));
        // Both 21100000 and 21101000 hold 2110. The node made current is DEUDAS COMERCIALES, not
        // PROVEEDORES, which is the name of 21101000.
        Buscar(f, f->EdtBuscaCodigo, QStringLiteral("2110"));
        ASSERT_NE(f->TreePC->currentItem(), nullptr);
        EXPECT_TRUE(f->TreePC->currentItem()->text(0).endsWith(QStringLiteral(" DEUDAS COMERCIALES")));
        Tecla(Foco(f), Qt::Key_Escape);
    });
    qint32 id = 0;
    // The result is 2 when the window is left with Escape and 1 when an account is accepted; on 2
    // the id passed by reference keeps its value.
    EXPECT_EQ(PrendeFrmContabPlanDeCuentasMuestra(QString(), id, false), 2);
    EXPECT_EQ(id, 0);
}

TEST_F(FrmContabPlanDeCuentas, AnAccountAlreadyOpenIsRefused)
{
    // Starts at -1, which is neither of the results 1 and 2, so a script that never ran cannot
    // pass for a refusal.
    qint32 interior = -1;
    AlAbrir([&](QDialog* d) {
        TFrmContabPlanDeCuentasABM* f = Frm(d);
        EXPECT_EQ(f->windowTitle(), QStringLiteral("Plan de Cuentas"));
        // The id passed in positions the model and the tree alike: account 16 is current in both
        // as soon as the window opens.
        EXPECT_EQ(f->Plan.IdCuentaActual(), 16);
        ASSERT_NE(f->TreePC->currentItem(), nullptr);
        EXPECT_TRUE(f->TreePC->currentItem()->text(0).endsWith(QStringLiteral(" PROVEEDORES")));
        qint32 otra = 16;
        seam.clear();
        // A second opening, asked for from inside the first window's script, for the same account
        // 16. It is refused with a message and returns 2, the same result as a cancelled window.
        interior = PrendeFrmContabPlanDeCuentasMuestra(QStringLiteral("Otra"), otra, true);
        EXPECT_EQ(seam.messages(), QStringList{QStringLiteral("La Cuenta, ya se encuentra abierta")});
        // Enter on the list accepts.
        f->GrdCuentas->setFocus();
        Tecla(f->GrdCuentas, Qt::Key_Return);
        // If Enter did not accept, the call that opened the window would go on waiting. Closing it
        // with done(2) turns that into a failed test instead of one that hangs.
        if (f->isVisible()) {
            ADD_FAILURE() << "Enter on the list did not accept";
            f->done(2);
        }
    });
    qint32 id = 16;
    EXPECT_EQ(PrendeFrmContabPlanDeCuentasMuestra(QString(), id, false), 1);
    EXPECT_EQ(interior, 2);
    EXPECT_EQ(id, 16);
}

TEST_F(FrmContabPlanDeCuentas, SubAccountsAddedTwiceUnderAnAccount)
{
    // Company 2: no accounting yet, a chart of two accounts.
    LiberarDataModule();
    // The module is connected again as company 2, and DatosAbiertos is cleared once more so that
    // the data of company 1 does not count as open.
    ConnectModule(schema, 2, 1);
    DtModContab->DatosAbiertos = false;
    // Account 101 is the root and 102 hangs from it through Id_CCPadre1. Imputable is not given,
    // and the query further down reads it back as 0.
    AdminSql(schema, QStringLiteral("INSERT INTO ContabCuentas (Id_CuentaContab, Id_Entidad, Codigo, Descripcion, "
                                    "Id_CCPadre1) VALUES (101, 2, '10000000', 'ACTIVO', NULL), "
                                    "(102, 2, '11000000', 'ACTIVO CORRIENTE', 101);"));
    // The form is built directly and not through the picker, so no script is needed: its buttons
    // are clicked in line. Opened this way it shows the maintenance panel and hides the search.
    TFrmContabPlanDeCuentasABM f;
    f.Abrir(0, false, false);
    EXPECT_TRUE(f.PnlABM->isVisibleTo(&f));
    EXPECT_FALSE(f.PnlBusqueda->isVisibleTo(&f));
    ASSERT_TRUE(f.Plan.Posicionar(102));
    for (int vez = 0; vez < 2; ++vez) {
        // Going back to 102 on each round puts the second account beside the first and not beneath
        // it. The tree's current item is set as well, to keep tree and model on the same account
        // before the button is clicked.
        ASSERT_TRUE(f.Plan.Posicionar(102));
        f.TreePC->setCurrentItem(f.NodoActual());
        f.BtnAgregarSubCuenta->click();
        EXPECT_TRUE(f.BtnGrabar->isEnabled());
        EXPECT_TRUE(f.PnlEdicion->isEnabled());
        f.EdtDescripcion->setText(vez == 0 ? QStringLiteral("CAJA Y BANCOS") : QStringLiteral("CREDITOS"));
        f.BtnGrabar->click();
    }
    // Each sub-account takes the next free digit at the level below its parent: under 11000000
    // come 11100000 and then 11200000. The ancestors are stored from the root down, 101 and then
    // 102, and the new accounts are postable while their parents are not. IFNULL keeps a missing
    // ancestor in its place, since CONCAT_WS would drop it and shift the rest.
    EXPECT_EQ(Texto(QStringLiteral("SELECT GROUP_CONCAT(CONCAT_WS(':', Codigo, Descripcion, Imputable, "
                                   "IFNULL(Id_CCPadre1, 0), IFNULL(Id_CCPadre2, 0), IFNULL(Id_CCPadre3, 0)) "
                                   "ORDER BY Codigo SEPARATOR ' ') FROM ContabCuentas WHERE Id_Entidad = 2")),
              QStringLiteral("10000000:ACTIVO:0:0:0:0 11000000:ACTIVO CORRIENTE:0:101:0:0 "
                             "11100000:CAJA Y BANCOS:1:101:102:0 11200000:CREDITOS:1:101:102:0"));
    // The saved accounts appear in the open form's tree without opening it again. The counts are
    // asserted before child() is used, because child() gives null for an index out of range.
    ASSERT_EQ(f.TreePC->topLevelItemCount(), 1);
    QTreeWidgetItem* activo = f.TreePC->topLevelItem(0);
    ASSERT_EQ(activo->childCount(), 1);
    QTreeWidgetItem* corriente = activo->child(0);
    ASSERT_EQ(corriente->childCount(), 2);
    EXPECT_TRUE(corriente->child(0)->text(0).endsWith(QStringLiteral(" CAJA Y BANCOS")));
    EXPECT_TRUE(corriente->child(1)->text(0).endsWith(QStringLiteral(" CREDITOS")));
    // A new account at the level of a node: after the last code used there,
    // with the node's ancestors.
    ASSERT_TRUE(f.Plan.Posicionar(f.Plan.Filas[2].IdCuentaContab));
    f.TreePC->setCurrentItem(f.NodoActual());
    f.BtnAgregar->click();
    f.EdtDescripcion->setText(QStringLiteral("BIENES DE CAMBIO"));
    f.BtnGrabar->click();
    // The codes at this level end at 11200000, so the new one is 11300000. Its ancestors are again
    // 101 and 102, which shows that BtnAgregar made a sibling and not a child.
    EXPECT_EQ(Texto(QStringLiteral("SELECT CONCAT_WS(':', Codigo, Imputable, IFNULL(Id_CCPadre1, 0), "
                                   "IFNULL(Id_CCPadre2, 0), IFNULL(Id_CCPadre3, 0)) FROM ContabCuentas "
                                   "WHERE Descripcion = 'BIENES DE CAMBIO'")),
              QStringLiteral("11300000:1:101:102:0"));
    ASSERT_EQ(f.TreePC->topLevelItem(0)->child(0)->childCount(), 3);

    // The settings row was made on the way, once.
    EXPECT_EQ(Texto(QStringLiteral("SELECT COUNT(*) FROM ContabDatos WHERE Id_Entidad = 2")), QStringLiteral("1"));

    // An empty name is refused; deleting asks first.
    ASSERT_TRUE(f.Plan.Posicionar(101));
    f.BtnEditar->click();
    f.EdtDescripcion->clear();
    seam.clear();
    f.BtnGrabar->click();
    EXPECT_EQ(seam.messages(), QStringList{QStringLiteral("Debe completar descripción de la Cuenta")});
    // The name is read back from the table: the refusal has to come before anything is written.
    EXPECT_EQ(Texto(QStringLiteral("SELECT Descripcion FROM ContabCuentas WHERE Id_CuentaContab = 101")),
              QStringLiteral("ACTIVO"));
    ASSERT_TRUE(f.Plan.Posicionar(102));
    // The answer is queued before the click because the question is asked while click() is still
    // running.
    seam.answerMessage(mrYes);
    f.BtnElimina->click();
    EXPECT_EQ(seam.lastMessage(), QStringLiteral("Seguro de eliminar la Cuenta : ACTIVO CORRIENTE"));
    // Deleting keeps the row and marks it with Estado 22, so the account can still be read by its
    // id.
    EXPECT_EQ(Texto(QStringLiteral("SELECT Estado FROM ContabCuentas WHERE Id_CuentaContab = 102")),
              QStringLiteral("22"));
}
