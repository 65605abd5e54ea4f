// The price dialog and the price-type picker offscreen on the real server:
// the rows of a demo article, typing a final price, accepting with its
// questions, the movement history, the picker's types by permission and the
// current price type moved only on acceptance.
#include "articles/Articulos.h"
#include "articles/ArticulosActPrecios.h"
#include "articles/ui/FrmArticulosActPrecios.h"
#include "articles/ui/FrmTiposDePrecios.h"
#include "core/data/Consulta.h"
#include "core/data/DataModule.h"
#include "core/data/TipoPrecioActual.h"
#include "core/data/UsuarioActivo.h"
#include "core/data/Usuarios.h"
#include "core/text/Decimal.h"
#include "core/ui/FrmDlgBase.h"
#include "support/QStringPrint.h"
#include "support/ScriptedSeam.h"
#include "support/TestDb.h"
#include "vouchers/Comprobantes.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>

using namespace trv;
using namespace trv::test;

namespace {

const QString kSemilla = QStringLiteral("tests/articles/seeds/insumos-precios.sql");

// One company schema, loaded from the seed when the suite starts, serves the tests here, while the
// connection and the active user are set up again for each one. Prices saved by a test therefore
// outlive it, and a test that really accepts the dialog has to put the old values back.
class VentanaPrecios : public ::testing::Test {
protected:
    static void SetUpTestSuite() { schema = new QString(FreshCompany(QStringLiteral("frmprecios"), true, {kSemilla})); }
    static void TearDownTestSuite()
    {
        delete schema;
        schema = nullptr;
    }
    void SetUp() override
    {
        // The expected texts carry a decimal comma, such as "21,00 %", so the default locale is
        // fixed whatever the machine uses. The former one is kept first, because TearDown has to
        // give it back to the tests that follow in the same process.
        m_locale = QLocale();
        QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Argentina));
        VaciarRUsuarios(UsuarioActivo);
        ConnectModule(*schema, 1, 1);
        SetUsuarioActivoById(1);
        DefinirComprobantesAUtilizar(0);
    }
    void TearDown() override
    {
        LiberarDataModule();
        QLocale::setDefault(m_locale);
    }
    // Reads the column from the database and not from the dialog, so a check made with it tells
    // what was stored. The column name goes into the SQL text as it is: pass literals.
    static double Col(const char* columna, qint32 art)
    {
        return Valor<double>(
            QStringLiteral("SELECT %1 FROM Articulos WHERE Id_Articulo = %2").arg(QLatin1String(columna)).arg(art));
    }
    // Types into an edit and leaves it, as the user does.
    static void Tipear(QDoubleSpinBox* e, double v)
    {
        // setValue called from code does not emit editingFinished, so the signal is raised by
        // hand. Without it, whatever the dialog does on leaving a field would not run.
        e->setValue(v);
        emit e->editingFinished();
    }
    static inline QString* schema = nullptr;
    ScriptedSeam seam;

private:
    QLocale m_locale;
};

} // namespace

TEST_F(VentanaPrecios, LaCajaMetalicaDelDemoConSusSeisFilas)
{
    TRArticulo a;
    ASSERT_TRUE(GetRArticulo(ArtOrdXId, 9903, a));
    TFrmArticulosActPrecios f;
    // A cost of 0 with true opens the dialog on the article's own cost, 8400, and leaves it
    // editable. The purchase test passes 96 and false and finds that cost shown but locked.
    ASSERT_TRUE(f.PreparaFrm(a, 0, true));
    EXPECT_EQ(f.windowTitle(), QStringLiteral("CAJ-MET - Caja metálica 5 bandejas"));
    EXPECT_FALSE(f.cxBtnAceptar->isEnabled());
    EXPECT_TRUE(f.EdtNuevoCosto->isEnabled());
    EXPECT_DOUBLE_EQ(f.EdtNuevoCosto->value(), 8400);
    EXPECT_EQ(f.LblFechaUltCompra->text(), QStringLiteral("12-11-2026"));
    EXPECT_EQ(f.LblEncGravado->text(), QStringLiteral("Gravado\n100 %"));
    EXPECT_EQ(f.LblEncIva->text(), QStringLiteral("IVA \n21,00 %"));
    const QStringList titulos{"Público", "Gremio", "Empresa", "Especial A", "Especial B", "Especial C"};
    // Against the cost of 8400 these are markups of 50, 35, 30, 25, 20 and 15 %: 8400 * 1.35 =
    // 11340, for instance. At 21 % the first row shows 2646,00 of tax and 15246 as its final
    // price.
    const double netos[] = {12600, 11340, 10920, 10500, 10080, 9660};
    for (int n = 0; n < kFilasPrecios; ++n) {
        SCOPED_TRACE(n + 1);
        EXPECT_EQ(f.LblTitulos[size_t(n)]->text(), titulos[n]);
        EXPECT_DOUBLE_EQ(f.EdtPrecios[size_t(n)]->value(), netos[n]);
        EXPECT_EQ(f.LblIva[size_t(n)]->text(), FormatFloat(QStringLiteral("#,##0.00"), netos[n] * 0.21));
        // Half a cent of tolerance, because the product is not exact in binary and a spin box
        // rounds its value to its number of decimals.
        EXPECT_NEAR(f.EdtFinales[size_t(n)]->value(), netos[n] * 1.21, 0.005);
    }
}

TEST_F(VentanaPrecios, FinalTipeadoYAceptarConSusPreguntas)
{
    TRArticulo a;
    ASSERT_TRUE(GetRArticulo(ArtOrdXId, 9801, a));
    {
        // Edited without "Calcula al Editar", then ticked: not recalculated.
        TFrmArticulosActPrecios f;
        ASSERT_TRUE(f.PreparaFrm(a, 0, true));
        Tipear(f.EdtPrecios[0], 130);
        // The markup stays at 25 although 130 over the cost of 80 would be 62.5: the price and its
        // markup now disagree, which is the state that Accept has to catch.
        EXPECT_DOUBLE_EQ(f.EdtRecargos[0]->value(), 25);
        f.ChkCalculaAlEditar->setChecked(true);
        EXPECT_TRUE(f.cxBtnAceptar->isEnabled());
        // Accept answers with the message and stores nothing, so the next check still reads 100.
        f.cxBtnAceptar->click();
        EXPECT_EQ(seam.messages(), QStringList{kMsjNoRecalculo});
        EXPECT_DOUBLE_EQ(Col("PrecioVenta1", 9801), 100);
    }
    // The seam goes on collecting messages, so the first dialog's is dropped; otherwise the exact
    // comparison further down would find two.
    seam.clear();
    TFrmArticulosActPrecios f;
    ASSERT_TRUE(f.PreparaFrm(a, 0, true));
    EXPECT_EQ(f.LblGrav[0]->text(), QStringLiteral("100,00"));
    EXPECT_EQ(f.LblIva[0]->text(), QStringLiteral("21,00"));
    EXPECT_DOUBLE_EQ(f.EdtFinales[0]->value(), 121);
    // A final price is worked back through the whole row: 242 / 1.21 = 200 net, and 200 over the
    // cost of 80 is a markup of 150 %.
    Tipear(f.EdtFinales[0], 242);
    EXPECT_DOUBLE_EQ(f.EdtPrecios[0]->value(), 200);
    EXPECT_DOUBLE_EQ(f.EdtRecargos[0]->value(), 150);
    f.BtnCalcularXVenta->click();
    EXPECT_TRUE(f.cxBtnAceptar->isEnabled());
    // The answer has to be queued before the click, because the question is asked and answered
    // inside it.
    seam.answerMessage(mrYes);
    f.cxBtnAceptar->click();
    EXPECT_EQ(f.result(), int(mrOk));
    EXPECT_EQ(seam.messages(), QStringList{kPregActualizaPrecios});
    EXPECT_DOUBLE_EQ(Col("PrecioVenta1", 9801), 200);
    EXPECT_DOUBLE_EQ(Col("Recargos1", 9801), 150);
    // The schema is shared by the suite, and the next test expects to find 100 and a markup of 25
    // on this same article, so the saved values are undone here.
    OtraSesion(*schema).Exec(QStringLiteral("UPDATE Articulos SET PrecioVenta1 = 100, Recargos1 = 25 "
                                            "WHERE Id_Articulo = 9801"));
}

TEST_F(VentanaPrecios, ElCostoDeUnaCompraSeMuestraSinEditarYLaNegativaDescarta)
{
    TRArticulo a;
    ASSERT_TRUE(GetRArticulo(ArtOrdXId, 9801, a));
    TFrmArticulosActPrecios f;
    ASSERT_TRUE(f.PreparaFrm(a, 96, false));
    EXPECT_FALSE(f.EdtNuevoCosto->isEnabled());
    EXPECT_DOUBLE_EQ(f.EdtNuevoCosto->value(), 96);
    // Calculating from the cost applies the stored markup to the cost handed in: 96 * 1.25 = 120.
    f.BtnCalcularXCosto->click();
    EXPECT_DOUBLE_EQ(f.EdtPrecios[0]->value(), 120);
    // Answering No closes the dialog with mrCancel. Neither the calculated 120 nor the purchase's
    // 96 reaches the table, where the price is still 100 and the last cost 80.
    seam.answerMessage(mrNo);
    f.cxBtnAceptar->click();
    EXPECT_EQ(f.result(), int(mrCancel));
    EXPECT_DOUBLE_EQ(Col("PrecioVenta1", 9801), 100);
    EXPECT_DOUBLE_EQ(Col("CostoUltimaCompra", 9801), 80);
}

TEST_F(VentanaPrecios, SinArticuloNoSeAbreYElHistoricoMuestraSusMovimientos)
{
    TRArticulo nadie;
    // An id that the article table does not hold. The entry function then gives 0 after its
    // message, with no window to answer.
    nadie.IdArticulo = 99999;
    EXPECT_EQ(PrendeFrmArticulosActPrecios(nadie, 0, true), 0);
    EXPECT_EQ(seam.messages(), QStringList{kMsjNoExisteArticulo});

    TRArticulo a;
    ASSERT_TRUE(GetRArticulo(ArtOrdXId, 9801, a));
    TFrmArticulosActPrecios f;
    ASSERT_TRUE(f.PreparaFrm(a, 0, true));
    // The period is asked first; the view of the period follows; the period
    // asked again is cancelled. Each window is answered once, as it shows.
    QStringList abiertas;
    // A QPointer turns null when its window is destroyed, so a later window that happens to be
    // allocated at the same address is not taken for the one already answered.
    QPointer<QWidget> ultima;
    int vueltas = 0;
    // The click on BtnHistorico does not return until the last window closes. The timer keeps
    // firing inside the modal event loops and is what answers them, so it has to be running before
    // the click.
    QTimer t;
    t.setInterval(20);
    QObject::connect(&t, &QTimer::timeout, [&] {
        auto* w = qobject_cast<TFrmDlgBase*>(QApplication::activeModalWidget());
        // 500 turns of 20 ms are about ten seconds. From then on the modal dialogs are rejected,
        // so the test ends with a wrong list instead of hanging.
        if (++vueltas > 500 && w) { // a window that does not close ends the test
            w->reject();
            return;
        }
        if (!w || w == ultima)
            return;
        ultima = w;
        abiertas << w->objectName();
        if (w->objectName() != QStringLiteral("FrmFechasDesdeHasta"))
            w->reject();
        else if (abiertas.size() == 1)
            w->cxBtnAceptar->click();
        else
            w->cxBtnCancelar->click();
    });
    t.start();
    f.BtnHistorico->click();
    EXPECT_EQ(abiertas,
              (QStringList{"FrmFechasDesdeHasta", "FrmArticulosMuestraMovDeArticulo", "FrmFechasDesdeHasta"}));
}

TEST_F(VentanaPrecios, ElSelectorOcultaElCostoSinPermisoYMueveElTipoActualSoloAlAceptar)
{
    const auto nombres = [](TFrmTiposDePrecios& f) {
        QStringList l;
        for (int i = 0; i < f.Grilla->rowCount(); ++i)
            l << f.Grilla->item(i, 0)->text();
        return l;
    };
    ASSERT_TRUE(SetUsuarioActivoById(2));
    // Type numbers count from Costo as 1, so Público is 2, Gremio 3 and Empresa 4. They do not
    // shift when Costo is hidden: the row position and the type number then differ by two instead
    // of one.
    SetTipoPrecioActual(3);
    {
        TFrmTiposDePrecios f;
        f.PreparaFrm();
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Tipo de Precios"));
        EXPECT_EQ(nombres(f), (QStringList{"Público", "Gremio", "Empresa", "Especial A", "Especial B", "Especial C"}));
        EXPECT_EQ(f.TipoElegido(), 3); // the current type
        EXPECT_TRUE(f.Grilla->item(0, 0)->font().bold());
        // The filter ignores case, and the choice moves to the first row left, "Especial A", which
        // is type 5.
        f.EdtFiltro->setText(QStringLiteral("especial"));
        EXPECT_EQ(f.TipoElegido(), 5);
    }
    ASSERT_TRUE(SetUsuarioActivoById(3));
    {
        TFrmTiposDePrecios f;
        f.PreparaFrm();
        EXPECT_EQ(nombres(f).first(), QStringLiteral("Costo"));
    }

    // Through the entry procedure: cancelled, then accepted on "Empresa".
    const auto elegir = [](int fila, bool acepta) {
        // Queued before the picker is opened, because the entry function blocks in the dialog's
        // event loop; the zero timer fires there, once the dialog is the active modal window.
        QTimer::singleShot(0, [fila, acepta] {
            auto* f = qobject_cast<TFrmTiposDePrecios*>(QApplication::activeModalWidget());
            ASSERT_NE(f, nullptr);
            f->Grilla->setCurrentCell(fila, 0);
            if (acepta)
                f->cxBtnAceptar->click();
            else
                f->cxBtnCancelar->click();
        });
    };
    // 99 is none of the types, so it shows that a cancelled picker, which gives 2, leaves the
    // output variable alone as well as the current type.
    quint8 tipo = 99;
    elegir(4, false);
    EXPECT_EQ(PrendeFrmTiposDePrecios(tipo), 2);
    EXPECT_EQ(tipo, 99);
    EXPECT_EQ(GetTipoPrecioActual(), 3);
    elegir(3, true); // Costo, Público, Gremio, Empresa
    EXPECT_EQ(PrendeFrmTiposDePrecios(tipo), 1);
    EXPECT_EQ(tipo, 4);
    EXPECT_EQ(GetTipoPrecioActual(), 4);
}
