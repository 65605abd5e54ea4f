// The code-series window: the active company's series, the set box of the
// article series, a new series stored, and one object never numbered twice.
#include "core/data/Consulta.h"
#include "core/data/DataModule.h"
#include "core/ui/UiKeys.h"
#include "entities/ui/FrmCodificacionABM.h"
#include "support/QStringPrint.h"
#include "support/ScriptedSeam.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

using namespace trv;
using namespace trv::test;

namespace {

const QStringList kSeeds{QStringLiteral("db/demo/010-empresa.sql"), QStringLiteral("db/demo/200-empresas.sql"),
                         QStringLiteral("db/demo/770-codificacion-zonas-categorias.sql")};

TFrmCodificacionABM* Frm(QDialog* d)
{
    auto* f = qobject_cast<TFrmCodificacionABM*>(d);
    EXPECT_NE(f, nullptr);
    return f;
}

// Reads the window's own cursor, so a stored or deleted series shows up here only once the window
// has refreshed its list.
QStringList Objetos(TFrmCodificacionABM* f)
{
    QStringList l;
    for (int r = 0; r < f->MyQ.recordCount(); ++r)
        l << f->MyQ.record(r).value(QStringLiteral("Objeto")).toString();
    return l;
}

// Puts the whole table into one text, ordered by id, so that two snapshots can be compared at
// once. The state is included, so a row merely marked as deleted would show too. CONCAT_WS skips
// NULL columns instead of turning the whole row into NULL.
QString Series()
{
    return Valor<QString>(
        QStringLiteral("SELECT GROUP_CONCAT(CONCAT_WS('|', Id_Entidad, Id_Objeto, Objeto, Id_ConjuntoArt, Prefijo, "
                       "CompletaCharRelleno, CharRelleno, LargoTotal, ProxNroCodigo, Estado) ORDER BY Id_Codificacion) "
                       "FROM Codificacion"));
}

class FrmCodificacion : public ::testing::Test {
protected:
    // One schema serves the whole suite and changes stay in it. The last test adds a series and
    // deletes another, while the first expects the four seeded ones, so the tests depend on their
    // order.
    static void SetUpTestSuite() { schema = FreshCompany(QStringLiteral("frmcod"), false, kSeeds); }
    void SetUp() override { ConnectModule(schema, 1, 1); }
    void TearDown() override { LiberarDataModule(); }
    static QString schema;
    ScriptedSeam seam;
};
QString FrmCodificacion::schema;

} // namespace

TEST_F(FrmCodificacion, ListsTheCompanysSeriesAndShowsTheSetOfArticlesOnly)
{
    AlAbrir([](QDialog* d) {
        TFrmCodificacionABM* f = Frm(d);
        EXPECT_EQ(f->windowTitle(), QStringLiteral("Configurar Codificación"));
        EXPECT_EQ(Objetos(f), (QStringList{"Clientes", "Proveedores", "Vendedores", "Artículos"}));
        // Browsing leaves the edit panel disabled; it is for a series being entered or changed.
        EXPECT_FALSE(f->PnlEdicion->isEnabled());
        EXPECT_EQ(f->CmbConjunto->count(), 2); // the company's sets not deleted
        EXPECT_EQ(f->CmbConjunto->itemText(0), QStringLiteral("FER - Ferretería"));
        // The number is the Id_Codificacion of the series: the last test deletes after the same
        // call and finds row 3 marked.
        ASSERT_TRUE(f->Posicionar(3));
        EXPECT_EQ(f->EdtPrefijo->text(), QStringLiteral("V-"));
        EXPECT_FALSE(f->CmbConjunto->isVisibleTo(f));
        ASSERT_TRUE(f->Posicionar(4));
        EXPECT_TRUE(f->CmbConjunto->isVisibleTo(f));
        EXPECT_TRUE(f->LblConjunto->isVisibleTo(f));
        EXPECT_EQ(f->CmbConjunto->currentText(), QStringLiteral("FER - Ferretería"));
        EXPECT_EQ(f->EdtProxNro->text(), QStringLiteral("123"));
        Tecla(Foco(f), Qt::Key_Escape);
    });
    EXPECT_EQ(PrendeFrmCodificacionABM(), 2);
}

TEST_F(FrmCodificacion, AnObjectWithASeriesIsRefusedEvenForAnotherSet)
{
    // Taken before the window opens, to prove that neither of the two refused attempts wrote
    // anything.
    const QString antes = Series();
    AlAbrir([this](QDialog* d) {
        TFrmCodificacionABM* f = Frm(d);
        f->cxBtnNuevo->click();
        EXPECT_EQ(f->SpnLargoTotal->value(), 10);
        f->ElegirObjeto(1);
        EXPECT_TRUE(f->CmbConjunto->isVisibleTo(f));
        // The existing series belongs to the other set, FER. The refusal shows that the object
        // alone decides, whichever set is chosen.
        f->ElegirConjunto(2); // Pinturería: articles already have a series
        f->EdtPrefijo->setText(QStringLiteral("P"));
        f->cxBtnGrabar->click();
        EXPECT_EQ(seam.lastMessage(), QStringLiteral("Ya existe una codificación para Artículos"));
        // Refused through the save button, the entry is dropped and the panel goes back to
        // disabled.
        EXPECT_FALSE(f->PnlEdicion->isEnabled());

        // On accepting, the window stays open on the object box.
        f->cxBtnNuevo->click();
        f->ElegirObjeto(10);
        // F2 with an entry open tries to store it before closing, so the refusal also keeps the
        // window from closing.
        Tecla(Foco(f), Qt::Key_F2);
        EXPECT_TRUE(f->isVisible());
        EXPECT_EQ(seam.lastMessage(), QStringLiteral("Ya existe una codificación para Clientes"));
        EXPECT_EQ(f->focusWidget(), f->CmbObjeto);
        // This click closes the window, and the call below returns 2, as it does for Escape.
        f->cxBtnCancelar->click();
    });
    EXPECT_EQ(PrendeFrmCodificacionABM(), 2);
    EXPECT_EQ(Series(), antes);
}

TEST_F(FrmCodificacion, ANewSeriesIsStoredForTheCompanyAndDeletedOnYes)
{
    AlAbrir([this](QDialog* d) {
        TFrmCodificacionABM* f = Frm(d);
        f->cxBtnNuevo->click();
        f->ElegirObjeto(16);
        EXPECT_FALSE(f->CmbConjunto->isVisibleTo(f));
        // Escribe sends keys, so the box needs the focus first. Typing, unlike setting the text,
        // goes the way a user's input does, and "tit-" must come out in capitals.
        f->EdtPrefijo->setFocus();
        Escribe(f, QStringLiteral("tit-"));
        EXPECT_EQ(f->EdtPrefijo->text(), QStringLiteral("TIT-"));
        f->ChkCompletar->setChecked(true);
        f->EdtRelleno->setText(QStringLiteral("0"));
        f->SpnLargoTotal->setValue(8);
        // Outside 5 to 10 the length box does not go.
        f->SpnLargoTotal->setValue(12);
        EXPECT_EQ(f->SpnLargoTotal->value(), 10);
        // The value was pulled back from 12 to 10, so it is set to 8 again: the stored row is
        // expected to have that length.
        f->SpnLargoTotal->setValue(8);
        f->EdtProxNro->setText(QStringLiteral("1"));
        f->cxBtnGrabar->click();
        // The new series is listed while the window is still open, before anything has been
        // accepted.
        EXPECT_EQ(Objetos(f).last(), QStringLiteral("Titulares"));

        ASSERT_TRUE(f->Posicionar(3));
        // The answer has to be queued before the click, since the question is asked and answered
        // within it.
        seam.answerMessage(mrYes);
        f->cxBtnElimina->click();
        EXPECT_EQ(seam.lastMessage(), QStringLiteral("Seguro de eliminar la codificación para Vendedores"));
        EXPECT_EQ(Objetos(f), (QStringList{"Clientes", "Proveedores", "Artículos", "Titulares"}));
        // Nothing is being edited now, so F2 simply accepts and the call returns 1.
        Tecla(Foco(f), Qt::Key_F2);
    });
    EXPECT_EQ(PrendeFrmCodificacionABM(), 1);
    // Expected in column order: entity 1, the object, set 0 because this is no article series, the
    // prefix, filling on with character 0, length 8, next number 1 and state 20.
    EXPECT_EQ(Valor<QString>(QStringLiteral("SELECT CONCAT_WS('|', Id_Entidad, Objeto, Id_ConjuntoArt, Prefijo, "
                                            "CompletaCharRelleno, CharRelleno, LargoTotal, ProxNroCodigo, Estado) "
                                            "FROM Codificacion WHERE Id_Objeto = 16")),
              QStringLiteral("1|Titulares|0|TIT-|1|0|8|1|20"));
    // Deleting keeps the row and changes its state to 22.
    EXPECT_EQ(Valor<int>(QStringLiteral("SELECT Estado FROM Codificacion WHERE Id_Codificacion = 3")), 22);
}
