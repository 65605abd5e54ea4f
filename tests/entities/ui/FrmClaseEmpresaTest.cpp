// The class picker: one class from a set, several from ['*'], the current
// row when none is selected, and cancel.
#include "core/data/DataModule.h"
#include "core/messages/AppMessage.h"
#include "core/ui/GrillaVista.h"
#include "core/ui/UiKeys.h"
#include "core/text/Conjuntos.h"
#include "entities/Empresas.h"
#include "entities/ui/FrmClaseEmpresa.h"
#include "support/QStringPrint.h"
#include "support/ScriptedSeam.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>

#include <QCheckBox>

using namespace trv;
using namespace trv::test;

namespace {

const QStringList kSeeds{QStringLiteral("db/demo/010-empresa.sql"), QStringLiteral("db/demo/200-empresas.sql")};

// Uses EXPECT because the ASSERT macros can only return from a function without a result.
TFrmClaseEmpresa* Frm(QDialog* d)
{
    auto* f = qobject_cast<TFrmClaseEmpresa*>(d);
    EXPECT_NE(f, nullptr);
    return f;
}

// Lists the members in ascending code order, so a set can be compared with a literal such as "*U".
QString Letras(const SetOfClasesEmpresas& s)
{
    QString l;
    for (int c = 0; c < 256; ++c)
        if (s.test(size_t(c)))
            l += QChar(c);
    return l;
}

// Puts the list on the row of a class letter.
void EnClase(TFrmClaseEmpresa* f, char letra)
{
    // The row number found in the cursor is used as the row of the grid, so both must hold the
    // same rows in the same order.
    const DataCursor& q = DtModEmpresas->MyQEmpClasesSis;
    for (int r = 0; r < q.recordCount(); ++r)
        if (q.record(r).value(QStringLiteral("Tipo")).toString() == QChar(letra)) {
            f->cxGrid->setCurrentIndex(f->cxGrid->model()->index(r, 0));
            return;
        }
    ADD_FAILURE() << "no class " << letra;
}

class FrmClase : public ::testing::Test {
protected:
    // The schema is made once and shared by the tests of the suite, while each test connects and
    // disconnects on its own. The seam is a member, so every test starts with a new one.
    static void SetUpTestSuite() { schema = FreshCompany(QStringLiteral("frmcla"), false, kSeeds); }
    void SetUp() override { ConnectModule(schema, 1, 1); }
    void TearDown() override { LiberarDataModule(); }
    static QString schema;
    ScriptedSeam seam;
};
QString FrmClase::schema;

} // namespace

TEST_F(FrmClase, OneClassOfTheSetOffered)
{
    SetOfClasesEmpresas s = SetOfByte({'C', 'P', 'V'});
    // Switched on beforehand, so the test can tell that the picker turns it off while open and
    // restores it on closing.
    SetAppMoverseConEnter();
    // The script has to be registered first: the call that opens the picker returns only after it
    // has been closed from inside.
    AlAbrir([](QDialog* d) {
        TFrmClaseEmpresa* f = Frm(d);
        EXPECT_FALSE(AppMovEnterActiva()); // off while the picker is open
        EXPECT_EQ(f->windowTitle(), QStringLiteral("Clase de Empresa"));
        EXPECT_FALSE(f->SeleccionMultiple());
        EXPECT_FALSE(f->ChkSelTodas->isVisibleTo(f));
        EXPECT_EQ(f->cxGrid->Modelo()->TituloColumna(0), QStringLiteral("Clases de Empresas"));
        EXPECT_EQ(f->cxGrid->model()->columnCount(), 1);
        // The three classes of the set plus two rows that are not in it.
        EXPECT_EQ(f->cxGrid->model()->rowCount(), 5); // Todas, Cliente, Proveedor, Vendedor, Aduana
        EnClase(f, 'P');
        Tecla(Foco(f), Qt::Key_F10); // nothing: one class only
        EXPECT_FALSE(f->ChkSelTodas->isChecked());
        Tecla(Foco(f), Qt::Key_F2);
    });
    // The set goes in as the offer and comes back as the choice. The result is 1 when accepted and
    // 2 when cancelled.
    EXPECT_EQ(PrendeFrmClaseEmpresa(s), 1);
    EXPECT_EQ(Letras(s), QStringLiteral("P"));
    EXPECT_TRUE(AppMovEnterActiva()); // and back as it was
    // The setting outlives the window, so it is undone here to keep it from reaching the next
    // test.
    UnSetAppMoverseConEnter();

    // Filled again because accepting reduced it to "P"; cancelling must then leave all three.
    s = SetOfByte({'C', 'P', 'V'});
    AlAbrir([](QDialog* d) { Tecla(Foco(Frm(d)), Qt::Key_Escape); });
    EXPECT_EQ(PrendeFrmClaseEmpresa(s), 2);
    EXPECT_EQ(Letras(s), QStringLiteral("CPV"));
}

TEST_F(FrmClase, EveryClassWithF10AndTheCurrentOneWithoutASelection)
{
    // '*' in the set is what turns on multiple selection and shows the box that selects all.
    SetOfClasesEmpresas s = SetOfByte({'*'});
    QString listadas;
    AlAbrir([&listadas](QDialog* d) {
        TFrmClaseEmpresa* f = Frm(d);
        EXPECT_TRUE(f->SeleccionMultiple());
        EXPECT_TRUE(f->ChkSelTodas->isVisibleTo(f));
        const DataCursor& q = DtModEmpresas->MyQEmpClasesSis;
        // Takes the letters from the rows actually offered, so the choice is compared with the
        // list itself and not with a fixed text.
        for (int r = 0; r < q.recordCount(); ++r)
            listadas += q.record(r).value(QStringLiteral("Tipo")).toString();
        Tecla(Foco(f), Qt::Key_F10);
        EXPECT_TRUE(f->ChkSelTodas->isChecked());
        Tecla(Foco(f), Qt::Key_F2);
    });
    EXPECT_EQ(PrendeFrmClaseEmpresa(s), 1);
    // The rows come in the order of the list, while Letras gives code order, so both are brought
    // to the same one.
    std::sort(listadas.begin(), listadas.end());
    EXPECT_EQ(Letras(s), listadas);
    // Every class offered for this system, and the row of all of them.
    EXPECT_EQ(listadas, QStringLiteral("*U"));

    s = SetOfByte({'*'});
    AlAbrir([](QDialog* d) {
        TFrmClaseEmpresa* f = Frm(d);
        EnClase(f, 'U');
        // Clearing the selection leaves the current row in place, which is the one F2 then takes.
        f->cxGrid->clearSelection();
        Tecla(Foco(f), Qt::Key_F2);
    });
    EXPECT_EQ(PrendeFrmClaseEmpresa(s), 1);
    EXPECT_EQ(Letras(s), QStringLiteral("U"));
}
