/*
 * Drives the SICORE export screen through its widgets, from the choice of options to the query,
 * the grid and the generated file. Each test gets a new form on a company seeded once for the
 * suite, with dialogs and messages scripted through the seam. The file button depends on a
 * successful query with rows, and a later change of option takes both rows and button away, so
 * tests choose options first, then query, then export. Other cases cover the starting values, the
 * grid's titles and widths, and the sequence of process notices.
 */
#include "core/data/DataModule.h"
#include "core/seam/Seam.h"
#include "core/text/Fechas.h"
#include "core/ui/GrillaVista.h"
#include "support/GoldenExportaciones.h"
#include "support/ImportesVisibles.h"
#include "support/ScriptedSeam.h"
#include "support/TestDb.h"
#include "taxexports/ui/FrmSicore.h"
#include "vouchers/Comprobantes.h"

#include <gtest/gtest.h>

#include <QFileInfo>

#include <QAbstractItemModel>
#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QRegularExpression>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

using namespace trv;
using namespace trv::test;

namespace {

// The events other than the process notice.
QList<SeamEvent> SinAvisos(const QList<SeamEvent>& eventos)
{
    // Keeps the order of the remaining events, so callers can still index them by position.
    QList<SeamEvent> l;
    for (const SeamEvent& e : eventos)
        if (e.what != QStringLiteral("notice"))
            l << e;
    return l;
}

} // namespace

class FrmSicoreTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        schema = FreshCompany(QStringLiteral("sicore"), true, {QStringLiteral("tests/taxexports/seeds/sicore.sql")});
    }
    void SetUp() override
    {
        ConnectModule(schema);
        DefinirComprobantesAUtilizar(0);
        ASSERT_TRUE(dir.isValid());
        frm = std::make_unique<TfrmSicore>();
    }
    void TearDown() override
    {
        // The form owns a query (Sicore.MyQSicore), so it is destroyed while the data module is
        // still there.
        frm.reset();
        LiberarDataModule();
    }

    // Sets every option but the period type, which stays as the last caller left it. Months are
    // given as 1 to 12. The form starts on IVA with Percepciones and the operation box locked, so
    // asking for IVA with Retenciones goes through Ganancias first and comes back with the box
    // open.
    void Elegir(const QString& regimen, const QString& operacion, const QString& metodo, int mes, int anio)
    {
        // As a user does: under "IVA" the operation box opens only after the
        // regime has changed once.
        if (regimen == QStringLiteral("IVA") && !frm->CboBxTipoOper->isEnabled() &&
            frm->CboBxTipoOper->currentText() != operacion)
            frm->CboBxRegimen->setCurrentText(QStringLiteral("Ganancias"));
        frm->CboBxRegimen->setCurrentText(regimen);
        // Under Ganancias the box is locked on Retenciones. The operation is then not set but only
        // checked, so a caller asking for Ganancias with another operation gets a failure on the
        // next line.
        if (frm->CboBxTipoOper->isEnabled())
            frm->CboBxTipoOper->setCurrentText(operacion);
        EXPECT_EQ(frm->CboBxTipoOper->currentText(), operacion);
        frm->CboBxMetodo->setCurrentText(metodo);
        frm->CmbxMes->setCurrentIndex(mes - 1);
        frm->CmbxAno->setCurrentText(QString::number(anio));
    }
    QString Ruta(const QString& name) const { return QDir(dir.path()).filePath(name); }

    static inline QString schema;
    QTemporaryDir dir;
    ScriptedSeam seam;
    std::unique_ptr<TfrmSicore> frm;
};

TEST_F(FrmSicoreTest, StartsWithTheScreenDefaults)
{
    EXPECT_EQ(frm->windowTitle(), QStringLiteral("Modulo de exportacion a Sicore"));
    EXPECT_EQ(frm->CboBxRegimen->currentText(), QStringLiteral("IVA"));
    EXPECT_EQ(frm->CboBxTipoOper->currentText(), QStringLiteral("Percepciones"));
    EXPECT_FALSE(frm->CboBxTipoOper->isEnabled());
    EXPECT_EQ(frm->CboBxMetodo->currentText(), QStringLiteral("Practicadas"));
    EXPECT_EQ(frm->CboBxPeriodo->currentText(), QStringLiteral("Mensual"));
    EXPECT_FALSE(frm->cxRdBtn1er->isChecked());
    EXPECT_FALSE(frm->cxRdBtn2da->isChecked());
    EXPECT_FALSE(frm->cxRdBtn1er->isEnabled());
    EXPECT_EQ(frm->cxBtnQ->text(), QStringLiteral("Consultar"));
    EXPECT_TRUE(frm->cxBtnQ->isEnabled());
    EXPECT_EQ(frm->cxBtnTXT->text(), QStringLiteral("&Generar Archivo para Sicore"));
    EXPECT_FALSE(frm->cxBtnTXT->isEnabled());
    EXPECT_EQ(frm->cxBtnSalir->text(), QStringLiteral("&Salir"));
    EXPECT_EQ(frm->cxGrid->TextoVacio(), QStringLiteral("Sin Operaciones"));
    // 2000 to 2100 with both ends counted makes 101 entries, so the last index is 100.
    EXPECT_EQ(frm->CmbxAno->count(), 101);
    EXPECT_EQ(frm->CmbxAno->itemText(0), QStringLiteral("2000"));
    EXPECT_EQ(frm->CmbxAno->itemText(100), QStringLiteral("2100"));

    // The previous month of today and its year.
    const TDateTime mesAnterior = RestaMes(Date());
    // Month and year must come from the same date: in January the previous month is December,
    // index 11, and the year box shows last year.
    EXPECT_EQ(frm->CmbxMes->currentIndex(), GetMonthInt(mesAnterior) - 1);
    EXPECT_EQ(frm->CmbxAno->currentText(), QString::number(GetYearInt(mesAnterior)));
    // A year outside the list is still shown.
    frm->PrepararPeriodo(EncodeDate(2150, 5, 1));
    // The list ends at 2100, so 2150 can only appear as text in the box.
    EXPECT_EQ(frm->CmbxMes->currentText(), QStringLiteral("Mayo"));
    EXPECT_EQ(frm->CmbxAno->currentText(), QStringLiteral("2150"));
}

TEST_F(FrmSicoreTest, IncomeTaxFixesTheOperationToWithholdings)
{
    frm->CboBxRegimen->setCurrentText(QStringLiteral("Ganancias"));
    EXPECT_FALSE(frm->CboBxTipoOper->isEnabled());
    EXPECT_EQ(frm->CboBxTipoOper->currentText(), QStringLiteral("Retenciones"));
    frm->CboBxRegimen->setCurrentText(QStringLiteral("IVA"));
    EXPECT_TRUE(frm->CboBxTipoOper->isEnabled());
    // Going back to IVA opens the box but keeps the operation that Ganancias had set; it does not
    // return to the initial Percepciones. Elegir relies on the box opening this way.
    EXPECT_EQ(frm->CboBxTipoOper->currentText(), QStringLiteral("Retenciones"));

    frm->CboBxPeriodo->setCurrentText(QStringLiteral("Quincenal"));
    EXPECT_TRUE(frm->cxRdBtn1er->isEnabled());
    EXPECT_TRUE(frm->cxRdBtn2da->isEnabled());
    frm->CboBxPeriodo->setCurrentText(QStringLiteral("Mensual"));
    EXPECT_FALSE(frm->cxRdBtn1er->isEnabled());
    EXPECT_FALSE(frm->cxRdBtn2da->isEnabled());
}

// The screen over its logic (taxexports/SicorePantallaTest.cpp drives the
// logic through every case): a bad year, a run to the file and an empty month,
// through the buttons.
TEST_F(FrmSicoreTest, SmokeRunThroughTheButtons)
{
    frm->CmbxAno->setCurrentText(QStringLiteral("20x5"));
    frm->cxBtnQ->click();
    // The bad year is caught before the query is opened, so there are no rows and the file button
    // stays disabled.
    EXPECT_FALSE(frm->Sicore.MyQSicore.active());
    EXPECT_FALSE(frm->cxBtnTXT->isEnabled());
    // Fatal on purpose: the next line reads the first event, which must exist.
    ASSERT_EQ(seam.messages().size(), 1);
    EXPECT_EQ(seam.events()[0].kind, MsgKind::Error);

    // Drops the error above, so the event counts below start from this run.
    seam.clear();
    Elegir(QStringLiteral("IVA"), QStringLiteral("Retenciones"), QStringLiteral("Sufridas"), 3, 2025);
    frm->cxBtnQ->click();
    ASSERT_TRUE(frm->cxBtnTXT->isEnabled());
    EXPECT_EQ(frm->cxGrid->model()->rowCount(), 2);
    // Amounts with their separators, the amount column whole and summed.
    EXPECT_EQ(ImportesSinSeparadores(frm.get()), QStringList());
    // Looked up by caption, so the checks on the footer and the width still hold if the columns
    // are reordered.
    const int importe = frm->cxGrid->Modelo()->IndiceColumna(QStringLiteral("Importe"));
    EXPECT_FALSE(frm->cxGrid->Modelo()->TextoPie(importe).isEmpty());
    for (int f = 0; f < frm->cxGrid->model()->rowCount(); ++f)
        EXPECT_GE(frm->cxGrid->columnWidth(importe),
                  frm->cxGrid->fontMetrics().horizontalAdvance(frm->cxGrid->Modelo()->TextoCelda(f, importe)));
    const QString ruta = Ruta(QStringLiteral("sicore-iva-retenciones-sufridas-2025-03.txt"));
    seam.answerFile(ruta);
    frm->cxBtnTXT->click();
    const QList<SeamEvent> preguntas = SinAvisos(seam.events()); // the process notice aside
    ASSERT_EQ(preguntas.size(), 1);
    // The only question is where to save. Its text is the name proposed from operation, regime,
    // method and month, while the file goes to the path answered above.
    EXPECT_EQ(preguntas[0].what, QStringLiteral("saveFileName"));
    EXPECT_EQ(QFileInfo(preguntas[0].text).fileName(), QStringLiteral("Retenciones de IVA Sufridas - Marzo2025.txt"));
    EXPECT_EQ(LeerArchivo(ruta), Golden(QStringLiteral("sicore-iva-retenciones-sufridas-2025-03.txt")));

    Elegir(QStringLiteral("IVA"), QStringLiteral("Percepciones"), QStringLiteral("Practicadas"), 1, 2025);
    frm->cxBtnQ->click();
    // The seam was last cleared before the export, so this exact list also shows that writing the
    // file raised no message of its own.
    EXPECT_EQ(seam.messages(), QStringList{QStringLiteral("No se registran operaciones en el periodo.")});
    EXPECT_EQ(seam.events().last().kind, MsgKind::Information);
    EXPECT_FALSE(frm->cxBtnTXT->isEnabled());
    EXPECT_EQ(frm->cxGrid->model()->rowCount(), 0);
}

// Rows queried with one choice never reach the file of another: each change
// of option clears the grid and disables the file button until "Consultar".
TEST_F(FrmSicoreTest, AnyChangeOfOptionClearsTheRowsAndDisablesTheFile)
{
    // Each entry moves one option away from the state set in the loop: IVA, Retenciones, Sufridas,
    // Mensual, March 2025. A new entry must differ from that state too, because setting a combo
    // box to the value it already has signals no change. Index 3 is April, and "202" is a year
    // only half typed.
    const std::vector<std::pair<const char*, std::function<void(TfrmSicore&)>>> cambios = {
        {"régimen", [](TfrmSicore& f) { f.CboBxRegimen->setCurrentText(QStringLiteral("Ganancias")); }},
        {"operación", [](TfrmSicore& f) { f.CboBxTipoOper->setCurrentText(QStringLiteral("Percepciones")); }},
        {"método", [](TfrmSicore& f) { f.CboBxMetodo->setCurrentText(QStringLiteral("Practicadas")); }},
        {"período", [](TfrmSicore& f) { f.CboBxPeriodo->setCurrentText(QStringLiteral("Quincenal")); }},
        {"mes", [](TfrmSicore& f) { f.CmbxMes->setCurrentIndex(3); }},
        {"año de la lista",
         [](TfrmSicore& f) { f.CmbxAno->setCurrentIndex(f.CmbxAno->findText(QStringLiteral("2024"))); }},
        {"año escrito", [](TfrmSicore& f) { f.CmbxAno->setEditText(QStringLiteral("202")); }},
    };
    for (const auto& [nombre, cambiar] : cambios) {
        SCOPED_TRACE(nombre);
        Elegir(QStringLiteral("IVA"), QStringLiteral("Retenciones"), QStringLiteral("Sufridas"), 3, 2025);
        // Elegir leaves the period type alone, so the Quincenal set by one case would otherwise
        // carry over into the next.
        frm->CboBxPeriodo->setCurrentText(QStringLiteral("Mensual"));
        frm->cxBtnQ->click();
        // The rows and the button must be there before the change, or the checks after it would
        // pass without proving anything.
        ASSERT_TRUE(frm->cxBtnTXT->isEnabled());
        ASSERT_EQ(frm->cxGrid->model()->rowCount(), 2);
        cambiar(*frm);
        EXPECT_FALSE(frm->cxBtnTXT->isEnabled());
        EXPECT_EQ(frm->cxGrid->model()->rowCount(), 0);
        // Looks at the logic behind the screen as well: a grid that only seemed empty could still
        // feed the file.
        EXPECT_FALSE(frm->Sicore.HayFilas());
    }
    // The fortnight buttons too.
    Elegir(QStringLiteral("IVA"), QStringLiteral("Retenciones"), QStringLiteral("Sufridas"), 3, 2025);
    frm->CboBxPeriodo->setCurrentText(QStringLiteral("Quincenal"));
    // Chosen before the query, so that the second button is a real change afterwards. Both buttons
    // are enabled only under Quincenal.
    frm->cxRdBtn1er->setChecked(true);
    frm->cxBtnQ->click();
    ASSERT_TRUE(frm->cxBtnTXT->isEnabled());
    frm->cxRdBtn2da->setChecked(true);
    EXPECT_FALSE(frm->cxBtnTXT->isEnabled());
    EXPECT_EQ(frm->cxGrid->model()->rowCount(), 0);

    // The reported case: income-tax rows never go out under VAT codes.
    Elegir(QStringLiteral("Ganancias"), QStringLiteral("Retenciones"), QStringLiteral("Practicadas"), 3, 2025);
    frm->CboBxPeriodo->setCurrentText(QStringLiteral("Mensual"));
    frm->cxBtnQ->click();
    ASSERT_TRUE(frm->cxBtnTXT->isEnabled());
    frm->CboBxRegimen->setCurrentText(QStringLiteral("IVA"));
    // From here on, an event can only come from the click below.
    seam.clear();
    frm->cxBtnTXT->click();
    // The click on the disabled button does nothing, so no file name is asked for. The folder is
    // new for each test and this one writes no file, so it must still be empty.
    EXPECT_TRUE(seam.events().isEmpty());
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
}

TEST_F(FrmSicoreTest, TheGridShowsReadableTitlesRegionalAmountsAndWholeTexts)
{
    Elegir(QStringLiteral("IVA"), QStringLiteral("Retenciones"), QStringLiteral("Sufridas"), 3, 2025);
    frm->cxBtnQ->click();
    QAbstractItemModel* m = frm->cxGrid->model();
    ASSERT_EQ(m->rowCount(), 2);
    QStringList titulos;
    for (int c = 0; c < m->columnCount(); ++c)
        titulos << m->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
    EXPECT_EQ(titulos, (QStringList{QStringLiteral("Fecha"), QStringLiteral("Comprobante"), QStringLiteral("Régimen"),
                                    QStringLiteral("Concepto"), QStringLiteral("Alícuota %"),
                                    QStringLiteral("Base Imponible"), QStringLiteral("Importe"),
                                    QStringLiteral("Moneda Comp."), QStringLiteral("Importe en Moneda Comp.")}));
    // Measured in the grid's own font, so text widths and column widths can be compared in pixels.
    const QFontMetrics fm(frm->cxGrid->font());
    // An optional minus, thousands grouped by dots, then a comma and exactly two decimals:
    // 1.234,50 matches, while 1234,50 and 1.234,5 do not.
    const QRegularExpression importe(QStringLiteral("^-?\\d{1,3}(\\.\\d{3})*,\\d{2}$"));
    for (int r = 0; r < m->rowCount(); ++r) {
        // Counted from 0 in the titles above: rate, taxable base, amount, and amount in the
        // voucher's currency. Column 7 is skipped because it names the currency and holds no
        // amount.
        for (int c : {4, 5, 6, 8}) {
            const QString t = m->data(m->index(r, c)).toString();
            EXPECT_TRUE(importe.match(t).hasMatch()) << r << "," << c << ": " << t.toStdString();
        }
        for (int c = 0; c < m->columnCount(); ++c) {
            const QString t = m->data(m->index(r, c)).toString();
            EXPECT_GE(frm->cxGrid->columnWidth(c), fm.horizontalAdvance(t)) << r << "," << c << ": " << t.toStdString();
        }
    }
}

// The long steps show the module's process notice and put it away before
// any question and before their messages; no wait cursor is left behind.
TEST_F(FrmSicoreTest, TheStepsShowTheProcessNoticeWhileTheyWork)
{
    Elegir(QStringLiteral("IVA"), QStringLiteral("Retenciones"), QStringLiteral("Sufridas"), 3, 2025);
    seam.clear();
    frm->cxBtnQ->click();
    // Each step reads as kind, colon, text. A notice with no text is the one being put away, so a
    // shown notice must be followed by an empty one.
    QStringList vistos = seam.steps();
    EXPECT_EQ(vistos, (QStringList{QStringLiteral("notice:Consultando las operaciones del período..."),
                                   QStringLiteral("notice:")}));
    // Qt returns null when no override cursor is set, so a wait cursor without its matching
    // restore would fail here.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    seam.clear();
    // No file is chosen, as when the user cancels the dialog.
    seam.answerFile(std::nullopt);
    frm->cxBtnTXT->click();
    vistos = seam.steps();
    // The notice goes down before the dialog opens and comes back once it has closed. Even with no
    // file chosen, that second notice must be put away.
    EXPECT_EQ(vistos,
              (QStringList{QStringLiteral("notice:Generando el archivo para Sicore..."), QStringLiteral("notice:"),
                           QStringLiteral("saveFileName:Retenciones de IVA Sufridas - Marzo2025.txt"),
                           QStringLiteral("notice:Generando el archivo para Sicore..."), QStringLiteral("notice:")}));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}
