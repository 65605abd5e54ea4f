// The categories window in both modes: the fixed row, what is stored and
// the id given back.
#include "core/data/Consulta.h"
#include "core/data/DataModule.h"
#include "core/ui/GrillaVista.h"
#include "core/ui/UiKeys.h"
#include "entities/EmpresasColumnas.h"
#include "entities/ui/FrmEmpresasCategoriasABM.h"
#include "support/ColumnasTabla.h"
#include "support/QStringPrint.h"
#include "support/ScriptedSeam.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace trv;
using namespace trv::test;

namespace {

const QStringList kSeeds{QStringLiteral("db/demo/010-empresa.sql"), QStringLiteral("db/demo/200-empresas.sql"),
                         QStringLiteral("db/demo/770-codificacion-zonas-categorias.sql")};

TFrmEmpresasCategoriasABM* Frm(QDialog* d)
{
    auto* f = qobject_cast<TFrmEmpresasCategoriasABM*>(d);
    EXPECT_NE(f, nullptr);
    return f;
}

QStringList Nombres(TFrmEmpresasCategoriasABM* f)
{
    QStringList l;
    for (int r = 0; r < f->MyQ.recordCount(); ++r)
        l << f->MyQ.record(r).value(QStringLiteral("Categoria")).toString();
    return l;
}

class FrmCategorias : public ::testing::Test {
protected:
    static void SetUpTestSuite() { schema = FreshCompany(QStringLiteral("frmcat"), false, kSeeds); }
    void SetUp() override { ConnectModule(schema, 1, 1); }
    void TearDown() override { LiberarDataModule(); }
    static QString schema;
    ScriptedSeam seam;
};
QString FrmCategorias::schema;

} // namespace

TEST_F(FrmCategorias, TheMapAgreesWithTheTable)
{
    EXPECT_EQ(DiferenciasConTabla(ColumnasEmpresaCategoria()), QString());
    EXPECT_EQ(DiferenciasConTabla(ColumnasZona()), QString());
}

TEST_F(FrmCategorias, PickingStandsOnTheCompanysCategoryAndCancelKeepsIt)
{
    quint16 id = 2;
    AlAbrir([](QDialog* d) {
        TFrmEmpresasCategoriasABM* f = Frm(d);
        EXPECT_EQ(f->windowTitle(), QStringLiteral("Seleccione una Categoria"));
        // Every business's categories that are not deleted.
        EXPECT_EQ(Nombres(f), (QStringList{"Mayoristas", "Minoristas", "Empresas constructoras", "Sin Categoría",
                                           "Sin Categoría"}));
        EXPECT_EQ(f->IdActual(), 2);
        EXPECT_EQ(f->cxBtnCancelar->text(), QStringLiteral("Sin Categoria"));
        EXPECT_FALSE(f->cxBtnNuevo->isVisibleTo(f));
        f->cxBtnCancelar->click();
    });
    EXPECT_EQ(PrendeFrmEmpresasCategoriasABM(QStringLiteral("Seleccione una Categoria"), false, id), 2);
    EXPECT_EQ(id, 2);

    // The fixed row can be chosen.
    AlAbrir([](QDialog* d) {
        TFrmEmpresasCategoriasABM* f = Frm(d);
        ASSERT_TRUE(f->Posicionar(5));
        emit f->cxGrid->doubleClicked(f->cxGrid->currentIndex());
    });
    EXPECT_EQ(PrendeFrmEmpresasCategoriasABM(QString(), false, id), 1);
    EXPECT_EQ(id, 5);
}

TEST_F(FrmCategorias, TheFixedRowStaysAndANewOneIsStoredBeforeItsIdIsGiven)
{
    quint16 id = 0;
    AlAbrir([this](QDialog* d) {
        TFrmEmpresasCategoriasABM* f = Frm(d);
        EXPECT_EQ(f->windowTitle(), QStringLiteral("ABM de Categorias de Empresas"));
        ASSERT_TRUE(f->Posicionar(5));
        EXPECT_FALSE(f->cxBtnEdita->isEnabled());
        EXPECT_FALSE(f->cxBtnElimina->isEnabled());
        ASSERT_TRUE(f->Posicionar(2));
        EXPECT_TRUE(f->cxBtnEdita->isEnabled());
        EXPECT_TRUE(f->cxBtnElimina->isEnabled());

        seam.answerMessage(mrYes);
        f->cxBtnElimina->click();
        EXPECT_EQ(seam.lastMessage(), QStringLiteral("Seguro de eliminar la Categoria?"));
        EXPECT_FALSE(Nombres(f).contains(QStringLiteral("Minoristas")));

        f->cxBtnNuevo->click();
        EXPECT_TRUE(f->PnlEdicion->isEnabled());
        f->EdtCategoria->setText(QStringLiteral("distribuidores zona sur"));
        f->MemObservacion->setPlainText(QStringLiteral("Entregas martes y viernes"));
        Tecla(Foco(f), Qt::Key_F2); // stored first, then its id is the answer
    });
    EXPECT_EQ(PrendeFrmEmpresasCategoriasABM(QString(), true, id), 1);
    EXPECT_EQ(Valor<QString>(QStringLiteral("SELECT CONCAT_WS('|', Id_Entidad, Categoria, Observacion, Estado) FROM "
                                            "Empresas_Categorias WHERE Id_Categoria = %1")
                                 .arg(id)),
              QStringLiteral("1|Distribuidores zona sur|Entregas martes y viernes|20"));
    EXPECT_EQ(Valor<int>(QStringLiteral("SELECT Estado FROM Empresas_Categorias WHERE Id_Categoria = 2")), 22);
    // A company that used it keeps its id.
    EXPECT_EQ(Valor<int>(QStringLiteral("SELECT COUNT(*) FROM Empresas WHERE Id_Categoria = 2")) > 0, true);
}
