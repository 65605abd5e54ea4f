/*
 * Tests the two period dialogs through the functions that open them, which take the dates by
 * reference and return 1 when accepted and 2 when cancelled. The steps given to AlAbrir act on the
 * open dialog with keys and clicks, and the checks after the call look at what came back in the
 * variables. Refusals are read from the messages that the ScriptedSeam collects while the dialog
 * stays open. The Enter-moves-focus mode is application-wide state that the dialogs switch on and
 * then restore, so the fixtures turn it off around the tests.
 */
#include "support/QStringPrint.h"
#include "UiKeys.h"
#include "core/messages/AppMessage.h"
#include "core/data/DataModule.h"
#include "core/text/FechaDesdeHasta.h"
#include "core/text/Fechas.h"
#include "core/ui/AppHooks.h"
#include "core/ui/FrmDlgPeriodo.h"
#include "core/ui/FrmFechasDesdeHasta.h"
#include "support/ScriptedSeam.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

using namespace trv;
using namespace trv::test;

namespace {

// Prints the time as well as the date, so a time of day left in a result makes the comparison
// fail.
std::string D(TDateTime f) { return ToQDateTime(f).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toStdString(); }

// Uses EXPECT because a gtest ASSERT cannot be used in a function that returns a value. A dialog
// of another class gives null, which callers stop on with an ASSERT of their own.
template <typename T>
T* Dlg(QDialog* d)
{
    auto* t = qobject_cast<T*>(d);
    EXPECT_NE(t, nullptr) << "the open dialog is " << d->metaObject()->className();
    return t;
}

// Types a year into the year combo, as the user would.
void TecleaAnio(QDialog* dlg, QComboBox* combo, const QString& anio)
{
    combo->setFocus();
    // Ctrl+A selects the old year so that what is typed replaces it instead of being added to it.
    Tecla(combo, Qt::Key_A, Qt::ControlModifier);
    Escribe(dlg, anio);
}

} // namespace

// Needs no database: the dialog works from the dates it is handed. The scripted seam stands in for
// the user's message boxes, so a refusal is recorded and the test can go on.
class FrmDlgPeriodoTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        InstallAppHooks();
        // Starts from a known state, as the first test expects the mode to be off again once the
        // dialog has closed.
        UnSetAppMoverseConEnter();
    }
    void TearDown() override { UnSetAppMoverseConEnter(); }
    ScriptedSeam seam;
};

TEST_F(FrmDlgPeriodoTest, MonthAndFortnightGiveTheTextAndTheDays)
{
    struct Case {
        int anio, mes;
        bool q1, q2;
        QString texto;
        std::string desde, hasta;
    };
    // February appears in a leap year and a common one, so the second fortnight must end on the
    // 29th and then on the 28th. Ticking neither fortnight or both gives the whole month, with no
    // fortnight in the text.
    const Case cases[] = {
        {2024, 2, false, true, QStringLiteral("02/2024 2da.Quincena"), "2024-02-16 00:00:00", "2024-02-29 00:00:00"},
        {2023, 2, false, true, QStringLiteral("02/2023 2da.Quincena"), "2023-02-16 00:00:00", "2023-02-28 00:00:00"},
        {2024, 3, false, false, QStringLiteral("03/2024"), "2024-03-01 00:00:00", "2024-03-31 00:00:00"},
        {2024, 3, true, false, QStringLiteral("03/2024 1er.Quincena"), "2024-03-01 00:00:00", "2024-03-15 00:00:00"},
        {2024, 11, true, true, QStringLiteral("11/2024"), "2024-11-01 00:00:00", "2024-11-30 00:00:00"},
    };
    for (const Case& c : cases) {
        QString texto = QStringLiteral("viejo");
        // Noon on 20 June 2022: the month and year must show in the boxes when the dialog opens,
        // while the day and the half day must not reach the result. The old text must be
        // overwritten too.
        TDateTime desde = EncodeDate(2022, 6, 20) + 0.5;
        TDateTime hasta = 0;
        AlAbrir([&](QDialog* d) {
            auto* frm = Dlg<TFrmDlgPeriodo>(d);
            ASSERT_TRUE(frm);
            EXPECT_EQ(frm->windowTitle(), QStringLiteral("Seleccione un Periodo"));
            EXPECT_TRUE(AppMovEnterActiva());
            EXPECT_EQ(frm->CmbxMes->count(), 12);
            EXPECT_EQ(frm->CmbxMes->itemText(8), QStringLiteral("Septiembre"));
            EXPECT_EQ(frm->CmbxMes->currentText(), QStringLiteral("Junio"));
            EXPECT_EQ(frm->CmbxAno->currentText(), QStringLiteral("2022"));
            EXPECT_EQ(frm->cxChkBx1erQ->text(), QStringLiteral("Primer Quincena"));
            EXPECT_EQ(frm->cxChkBx2daQ->text(), QStringLiteral("Segunda Quincena"));
            // The combo counts from 0, so month 2 is index 1.
            frm->CmbxMes->setCurrentIndex(c.mes - 1);
            TecleaAnio(frm, frm->CmbxAno, QString::number(c.anio));
            // Enter moves on to the check boxes; space ticks them.
            Tecla(Foco(frm), Qt::Key_Return);
            EXPECT_EQ(Foco(frm), frm->cxChkBx1erQ);
            if (c.q1)
                Tecla(Foco(frm), Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
            Tecla(Foco(frm), Qt::Key_Return);
            EXPECT_EQ(Foco(frm), frm->cxChkBx2daQ);
            if (c.q2)
                Tecla(Foco(frm), Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
            Tecla(Foco(frm), Qt::Key_F2);
        });
        EXPECT_EQ(PrendeFrmDlgPeriodo(QString(), texto, desde, hasta), 1);
        EXPECT_EQ(texto, c.texto);
        EXPECT_EQ(D(desde), c.desde);
        EXPECT_EQ(D(hasta), c.hasta);
        EXPECT_FALSE(AppMovEnterActiva()); // restored
    }
}

// Cancelling is not neutral for the text: it comes back empty even though it held a period, while
// both dates keep their values.
TEST_F(FrmDlgPeriodoTest, CancelEmptiesTheTextAndKeepsTheDates)
{
    QString texto = QStringLiteral("03/2024");
    TDateTime desde = EncodeDate(2024, 3, 1);
    TDateTime hasta = EncodeDate(2024, 3, 31);
    // Turned on beforehand, so that the last check tells restoring the earlier state from simply
    // switching the mode off.
    SetAppMoverseConEnter();
    AlAbrir([](QDialog* d) {
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Retenciones en Pagos"));
        // Moves to January first, so dates that stay in March show that the change was dropped.
        Dlg<TFrmDlgPeriodo>(d)->CmbxMes->setCurrentIndex(0);
        Tecla(Foco(d), Qt::Key_Escape);
    });
    EXPECT_EQ(PrendeFrmDlgPeriodo(QStringLiteral("Retenciones en Pagos"), texto, desde, hasta), 2);
    EXPECT_TRUE(texto.isEmpty());
    EXPECT_EQ(D(desde), "2024-03-01 00:00:00");
    EXPECT_EQ(D(hasta), "2024-03-31 00:00:00");
    EXPECT_TRUE(AppMovEnterActiva()); // on again, as it was
}

TEST_F(FrmDlgPeriodoTest, AYearThatIsNotANumberIsRefused)
{
    QString texto;
    TDateTime desde = EncodeDate(2024, 5, 1);
    TDateTime hasta = 0;
    AlAbrir([&](QDialog* d) {
        auto* frm = Dlg<TFrmDlgPeriodo>(d);
        ASSERT_TRUE(frm);
        // Covers text that is not a number, numbers of the wrong length, and the years just
        // outside 1900 to 2100. A two-digit year is refused here, not completed to 2026.
        for (const QString& malo : {QStringLiteral("20x4"), QString(), QStringLiteral("0"), QStringLiteral("12345"),
                                    QStringLiteral("1899"), QStringLiteral("2101"), QStringLiteral("26")}) {
            TecleaAnio(frm, frm->CmbxAno, malo);
            Tecla(Foco(frm), Qt::Key_F2);
            EXPECT_TRUE(frm->isVisible()) << malo.toStdString();
            EXPECT_EQ(seam.lastMessage(), QStringLiteral("El año ingresado es Incorrecto."));
            EXPECT_EQ(Foco(frm), frm->CmbxAno);
        }
        // One message for each of the seven refused values, so no refusal was silent or reported
        // twice.
        EXPECT_EQ(seam.messages().size(), 7);
        // The dialog is still usable after the refusals. The month box was not touched, so May
        // from the starting date joins the new year as 05/2025.
        TecleaAnio(frm, frm->CmbxAno, QStringLiteral("2025"));
        frm->cxBtnAceptar->click();
    });
    EXPECT_EQ(PrendeFrmDlgPeriodo(QString(), texto, desde, hasta), 1);
    EXPECT_EQ(texto, QStringLiteral("05/2025"));
    EXPECT_EQ(D(hasta), "2025-05-31 00:00:00");
}

// Needs a database because the dialog falls back on the server's date. The company schema is
// created once for the suite, while the data module is connected and released around each test.
class FrmFechasDesdeHastaTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { schema = FreshCompany(QStringLiteral("fechas"), true); }
    void SetUp() override
    {
        InstallAppHooks();
        UnSetAppMoverseConEnter();
        ConnectModule(schema);
        // Taken from the server, not from the local clock, and only after ConnectModule has given
        // the module its connection.
        hoy = ToQDate(ToTDateTime(GetServerDateTime()));
    }
    void TearDown() override
    {
        UnSetAppMoverseConEnter();
        LiberarDataModule();
    }
    // Static because SetUpTestSuite, which fills it, runs before any fixture object exists.
    static QString schema;
    ScriptedSeam seam;
    QDate hoy;
};
QString FrmFechasDesdeHastaTest::schema;

// Checks the opening state twice, with dates given and with empty ones, and cancels both times.
// The first run changes the range with F7 before Esc, so unchanged variables prove that the edits
// were discarded.
TEST_F(FrmFechasDesdeHastaTest, OpensOnTheDatesGivenAndCancelLeavesThemAlone)
{
    TDateTime desde = EncodeDate(2024, 7, 10);
    TDateTime hasta = EncodeDate(2024, 8, 20);
    AlAbrir([](QDialog* d) {
        auto* frm = Dlg<TFrmFechasDesdeHasta>(d);
        ASSERT_TRUE(frm);
        EXPECT_EQ(frm->windowTitle(), QStringLiteral("Fechas"));
        EXPECT_TRUE(AppMovEnterActiva());
        EXPECT_EQ(frm->DTPckFDesde->date(), QDate(2024, 7, 10));
        EXPECT_EQ(frm->DTPckFHasta->date(), QDate(2024, 8, 20));
        EXPECT_EQ(frm->DTPckFDesde->displayFormat(), QStringLiteral("dd/MM/yyyy"));
        EXPECT_EQ(frm->DTPckFDesde->text(), QStringLiteral("10/07/2024"));
        EXPECT_EQ(frm->CmbxMes->currentText(), QStringLiteral("Julio"));
        EXPECT_EQ(frm->CmbxAno->currentText(), QStringLiteral("2024"));
        EXPECT_EQ(Foco(frm), frm->DTPckFDesde);
        EXPECT_FALSE(frm->RdBtnHoy->isChecked());
        Tecla(Foco(frm), Qt::Key_F7); // the year, then cancelled
        EXPECT_EQ(frm->DTPckFDesde->date(), QDate(QDate::currentDate().year(), 1, 1));
        Tecla(Foco(frm), Qt::Key_Escape);
    });
    EXPECT_EQ(PrendeFrmFechasDesdeHasta(QString(), desde, hasta), 2);
    EXPECT_EQ(D(desde), "2024-07-10 00:00:00");
    EXPECT_EQ(D(hasta), "2024-08-20 00:00:00");
    EXPECT_FALSE(AppMovEnterActiva());

    // Empty dates open on the server's month, the one the boxes show, and
    // stay empty when cancelled.
    TDateTime vacia1 = 0;
    TDateTime vacia2 = 0;
    AlAbrir([this](QDialog* d) {
        auto* frm = Dlg<TFrmFechasDesdeHasta>(d);
        ASSERT_TRUE(frm);
        // An empty date is 0 in the variables but cannot be shown as such, so the edits open on
        // the first and last day of the server's month.
        EXPECT_EQ(frm->DTPckFDesde->date(), QDate(hoy.year(), hoy.month(), 1));
        EXPECT_EQ(frm->DTPckFHasta->date(), QDate(hoy.year(), hoy.month(), hoy.daysInMonth()));
        EXPECT_EQ(frm->CmbxMes->currentText(), NombreDelMes[hoy.month()]);
        EXPECT_EQ(frm->CmbxAno->currentText(), QString::number(hoy.year()));
        frm->cxBtnCancelar->click();
    });
    EXPECT_EQ(PrendeFrmFechasDesdeHasta(QStringLiteral("Período"), vacia1, vacia2), 2);
    // The month shown on opening was only a proposal: cancelling must not write it into the
    // caller's empty dates.
    EXPECT_EQ(vacia1, 0);
    EXPECT_EQ(vacia2, 0);
}

// Runs the function keys F5 to F9, each in a dialog of its own, and compares the range returned
// after F2.
TEST_F(FrmFechasDesdeHastaTest, QuickChoicesByTheirKeys)
{
    struct Case {
        int key;
        QDate desde, hasta;
    };
    // Adding a month to the first and taking a day off gives the month's last day whatever its
    // length: 1 February 2024 goes to 1 March and back to the 29th.
    const QDate primero(hoy.year(), hoy.month(), 1);
    const Case cases[] = {
        {Qt::Key_F5, hoy, hoy},
        {Qt::Key_F6, primero, primero.addMonths(1).addDays(-1)},
        {Qt::Key_F7, QDate(hoy.year(), 1, 1), QDate(hoy.year(), 12, 31)},
        {Qt::Key_F8, ToQDate(RestaMeses(6, ToTDateTime(hoy))), ToQDate(SumaMeses(6, RestaMeses(6, ToTDateTime(hoy))))},
        {Qt::Key_F9, ToQDate(RestaAnio(1, ToTDateTime(hoy))), hoy},
    };
    for (const Case& c : cases) {
        // A range in 2020, far from the expected ones, so a key that did nothing cannot pass.
        TDateTime desde = EncodeDate(2020, 1, 1);
        TDateTime hasta = EncodeDate(2020, 1, 2);
        AlAbrir([&](QDialog* d) {
            Tecla(Foco(d), c.key);
            Tecla(Foco(d), Qt::Key_F2);
        });
        EXPECT_EQ(PrendeFrmFechasDesdeHasta(QString(), desde, hasta), 1);
        EXPECT_EQ(ToQDate(desde), c.desde) << c.key;
        EXPECT_EQ(ToQDate(hasta), c.hasta) << c.key;
        EXPECT_EQ(desde, DateOf(desde)); // dates without time
    }
}

// Follows the choice without a period through a full round: choosing it, accepting it, and opening
// the dialog again on the result. The second call receives the same two variables, so it depends
// on what the first one wrote.
TEST_F(FrmFechasDesdeHastaTest, NoPeriodGreysTheDatesAndGivesTheWholeRange)
{
    TDateTime desde = EncodeDate(2024, 7, 10);
    TDateTime hasta = EncodeDate(2024, 7, 31);
    AlAbrir([](QDialog* d) {
        auto* frm = Dlg<TFrmFechasDesdeHasta>(d);
        ASSERT_TRUE(frm);
        Tecla(Foco(frm), Qt::Key_F12);
        EXPECT_TRUE(frm->RdBtnSinPeriodo->isChecked());
        // The element type is spelled out because the list mixes combos, edits and labels, from
        // which the compiler could not deduce a single pointer type.
        for (QWidget* w :
             std::initializer_list<QWidget*>{frm->CmbxMes, frm->CmbxAno, frm->DTPckFDesde, frm->DTPckFHasta,
                                             frm->LblMes, frm->LblAno, frm->LblDesde, frm->LblHasta})
            EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
        EXPECT_EQ(frm->DTPckFDesde->date(), QDate(2024, 7, 10)); // the edits stay
        EXPECT_EQ(frm->LblDesde->text(), QStringLiteral("Desde :"));
        EXPECT_EQ(frm->RdBtnSinPeriodo->text(), QStringLiteral("[F12] Sin Período"));
        frm->cxBtnAceptar->click();
    });
    EXPECT_EQ(PrendeFrmFechasDesdeHasta(QString(), desde, hasta), 1);
    // Having no period is expressed as a range wide enough to take in everything from 1900 to
    // 2099, so the caller still receives two real dates. The edits kept July 2024, which shows
    // that the result does not come from them.
    EXPECT_EQ(D(desde), "1900-01-01 00:00:00");
    EXPECT_EQ(D(hasta), "2099-12-31 00:00:00");

    // Opened again on that range, the choice is back and the rest greyed.
    AlAbrir([](QDialog* d) {
        auto* frm = Dlg<TFrmFechasDesdeHasta>(d);
        ASSERT_TRUE(frm);
        EXPECT_TRUE(frm->RdBtnSinPeriodo->isChecked());
        EXPECT_FALSE(frm->DTPckFDesde->isEnabled());
        Tecla(Foco(frm), Qt::Key_F6); // any other choice brings them back
        EXPECT_TRUE(frm->DTPckFDesde->isEnabled());
        EXPECT_TRUE(frm->CmbxMes->isEnabled());
        Tecla(Foco(frm), Qt::Key_Escape);
    });
    EXPECT_EQ(PrendeFrmFechasDesdeHasta(QString(), desde, hasta), 2);
    // Leaving with Esc after F6 must keep the wide range, although the edits had already moved to
    // the current month.
    EXPECT_TRUE(EsSinPeriodo(desde, hasta));
}

TEST_F(FrmFechasDesdeHastaTest, NoPeriodDoesNotCheckTheDatesItLeavesUnused)
{
    // The edits hold a to-date before the from-date; with no period chosen
    // they are not used, so they are not checked either.
    TDateTime desde = EncodeDate(2024, 7, 31);
    // One day range reversed within July: accepting it with a period chosen would bring up the
    // message about the order of the dates.
    TDateTime hasta = EncodeDate(2024, 7, 1);
    AlAbrir([](QDialog* d) {
        auto* frm = Dlg<TFrmFechasDesdeHasta>(d);
        ASSERT_TRUE(frm);
        Tecla(Foco(frm), Qt::Key_F12);
        Tecla(Foco(frm), Qt::Key_F2);
    });
    EXPECT_EQ(PrendeFrmFechasDesdeHasta(QString(), desde, hasta), 1);
    EXPECT_TRUE(seam.messages().isEmpty()) << seam.lastMessage().toStdString();
    EXPECT_TRUE(EsSinPeriodo(desde, hasta));
}

// Typing a year normally moves the range at once. A year outside 1900 to 2100 must leave both
// dates where they were, and is reported only when F2 tries to accept.
TEST_F(FrmFechasDesdeHastaTest, AYearOutsideTheModulesRangeMovesNothingAndIsRefused)
{
    TDateTime desde = EncodeDate(2026, 2, 1);
    TDateTime hasta = EncodeDate(2026, 2, 28);
    AlAbrir([&](QDialog* d) {
        auto* frm = Dlg<TFrmFechasDesdeHasta>(d);
        ASSERT_TRUE(frm);
        for (const QString& malo : {QStringLiteral("1899"), QStringLiteral("2101"), QStringLiteral("26")}) {
            // Emptied on every turn so that the comparison below sees exactly one message, caused
            // by this value alone.
            seam.clear();
            TecleaAnio(frm, frm->CmbxAno, malo);
            EXPECT_EQ(frm->DTPckFDesde->date(), QDate(2026, 2, 1)) << malo.toStdString();
            EXPECT_EQ(frm->DTPckFHasta->date(), QDate(2026, 2, 28)) << malo.toStdString();
            Tecla(Foco(frm), Qt::Key_F2);
            EXPECT_TRUE(frm->isVisible()) << malo.toStdString();
            EXPECT_EQ(seam.messages(), QStringList{QStringLiteral("El año ingresado es Incorrecto.")});
        }
        // The date fields take no date outside the module's years.
        frm->DTPckFDesde->setDate(QDate(1899, 10, 1));
        // The field moves the date to its minimum instead of ignoring it: October 1899 becomes the
        // first day of 1900.
        EXPECT_EQ(frm->DTPckFDesde->date(), QDate(1900, 1, 1));
        frm->DTPckFDesde->setDate(QDate(2026, 2, 1));
        // The year box still holds the refused "26", so a valid year has to be typed before F2 can
        // accept.
        TecleaAnio(frm, frm->CmbxAno, QStringLiteral("2026"));
        Tecla(Foco(frm), Qt::Key_F2);
    });
    EXPECT_EQ(PrendeFrmFechasDesdeHasta(QString(), desde, hasta), 1);
    EXPECT_EQ(D(desde), "2026-02-01 00:00:00");
    EXPECT_EQ(D(hasta), "2026-02-28 00:00:00");
}

// A date that cannot be used must be reported on Enter and again on F2, without moving the focus
// or correcting the text. Only after another date has been typed over it does the dialog accept.
TEST_F(FrmFechasDesdeHastaTest, ATypedImpossibleDateIsRefusedAndKeptAsTyped)
{
    TDateTime desde = EncodeDate(2026, 2, 1);
    TDateTime hasta = EncodeDate(2026, 2, 28);
    AlAbrir([&](QDialog* d) {
        auto* frm = Dlg<TFrmFechasDesdeHasta>(d);
        ASSERT_TRUE(frm);
        // One wrong entry: the field, what is typed, the message expected, and the valid date that
        // replaces it.
        struct Caso {
            QDateEdit* campo;
            const char* escrito;
            const char* mensaje;
            const char* arreglo; // typed over it then
        };
        // The first entry is a day that February does not have; the second is a real date outside
        // the admitted years, so it gets a different message. The replacements also try a year of
        // two digits and one of four: "27/02/26" is taken as 2026.
        const Caso casos[] = {
            {frm->DTPckFHasta, "31/02/26", "\"31/02/26\" no es una fecha válida.", "27/02/26"},
            {frm->DTPckFDesde, "01/10/1899",
             "La fecha \"01/10/1899\" está fuera del rango admitido (años 1900 a 2100).", "15/02/2026"},
        };
        for (const Caso& c : casos) {
            SCOPED_TRACE(c.escrito);
            seam.clear();
            c.campo->setFocus();
            Escribe(frm, QString::fromUtf8(c.escrito));
            // Enter moves to the next control in this dialog: not from a
            // refused date.
            Tecla(Foco(frm), Qt::Key_Return);
            EXPECT_EQ(seam.messages(), QStringList{QString::fromUtf8(c.mensaje)});
            EXPECT_EQ(Foco(frm), c.campo);
            EXPECT_EQ(c.campo->text(), QString::fromUtf8(c.escrito));
            seam.clear();
            Tecla(Foco(frm), Qt::Key_F2);
            EXPECT_TRUE(frm->isVisible());
            EXPECT_EQ(seam.messages(), QStringList{QString::fromUtf8(c.mensaje)});
            EXPECT_EQ(c.campo->text(), QString::fromUtf8(c.escrito));
            // The typed text and the stored date differ at this point: the field shows the refused
            // entry while date() still gives the last valid value.
            EXPECT_EQ(c.campo->date(), c.campo == frm->DTPckFDesde ? QDate(2026, 2, 1) : QDate(2026, 2, 28));
            Escribe(frm, QString::fromUtf8(c.arreglo));
        }
        Tecla(Foco(frm), Qt::Key_F2);
    });
    EXPECT_EQ(PrendeFrmFechasDesdeHasta(QString(), desde, hasta), 1);
    // Both corrections arrive, which shows that each replacement was read when the dialog was
    // accepted.
    EXPECT_EQ(D(desde), "2026-02-15 00:00:00");
    EXPECT_EQ(D(hasta), "2026-02-27 00:00:00");
}

// The month and year boxes never show another month than the range's: a
// quick choice moves them to the month its range starts in.
TEST_F(FrmFechasDesdeHastaTest, QuickChoicesMoveTheMonthAndYearBoxes)
{
    const QDate primero(hoy.year(), hoy.month(), 1);
    const QDate seisAtras = ToQDate(RestaMeses(6, ToTDateTime(hoy)));
    const QDate anioAtras = ToQDate(RestaAnio(1, ToTDateTime(hoy)));
    struct Caso {
        int key;
        QDate desde;
    };
    const Caso casos[] = {
        {Qt::Key_F5, hoy},       {Qt::Key_F6, primero},   {Qt::Key_F7, QDate(hoy.year(), 1, 1)},
        {Qt::Key_F8, seisAtras}, {Qt::Key_F9, anioAtras},
    };
    for (const Caso& c : casos) {
        // May 2020 is the month shown at first; the check before the key confirms it, so the later
        // one sees a real move.
        TDateTime desde = EncodeDate(2020, 5, 1);
        TDateTime hasta = EncodeDate(2020, 5, 31);
        AlAbrir([&](QDialog* d) {
            auto* frm = Dlg<TFrmFechasDesdeHasta>(d);
            ASSERT_TRUE(frm);
            // NombreDelMes is indexed by month number, so 5 is May, while the combo's own indexes
            // start at 0.
            EXPECT_EQ(frm->CmbxMes->currentText(), NombreDelMes[5]);
            Tecla(Foco(frm), c.key);
            EXPECT_EQ(frm->DTPckFDesde->date(), c.desde) << c.key;
            EXPECT_EQ(frm->CmbxMes->currentText(), NombreDelMes[c.desde.month()]) << c.key;
            EXPECT_EQ(frm->CmbxAno->currentText(), QString::number(c.desde.year())) << c.key;
            // The boxes moved without moving the range.
            EXPECT_EQ(frm->DTPckFDesde->date(), c.desde) << c.key;
            // Another month chosen then gives that month's range in the year
            // shown.
            const QDate otro(c.desde.year(), c.desde.month() % 12 + 1, 1);
            // December wraps to January of the same year, since 12 % 12 + 1 is 1, and any other
            // month goes to the next. The new index therefore differs from the one shown, and the
            // combo reports a change.
            frm->CmbxMes->setCurrentIndex(otro.month() - 1);
            EXPECT_EQ(frm->DTPckFDesde->date(), otro) << c.key;
            EXPECT_EQ(frm->DTPckFHasta->date(), otro.addMonths(1).addDays(-1)) << c.key;
            Tecla(Foco(frm), Qt::Key_Escape);
        });
        EXPECT_EQ(PrendeFrmFechasDesdeHasta(QString(), desde, hasta), 2);
    }
}

// Changing the year or the month replaces the whole range with that full month, dropping the days
// the dialog opened on. The second half breaks the order of the dates by hand and checks that F2
// refuses it.
TEST_F(FrmFechasDesdeHastaTest, MonthAndYearShortcutsAndTheOrderCheck)
{
    TDateTime desde = EncodeDate(2024, 7, 10);
    TDateTime hasta = EncodeDate(2024, 7, 12);
    AlAbrir([&](QDialog* d) {
        auto* frm = Dlg<TFrmFechasDesdeHasta>(d);
        ASSERT_TRUE(frm);
        TecleaAnio(frm, frm->CmbxAno, QStringLiteral("2025"));
        // The 10 to 12 July 2024 range becomes all of July 2025: the month stays and the days are
        // lost.
        EXPECT_EQ(frm->DTPckFDesde->date(), QDate(2025, 7, 1));
        EXPECT_EQ(frm->DTPckFHasta->date(), QDate(2025, 7, 31));
        TecleaAnio(frm, frm->CmbxAno, QStringLiteral("x"));
        EXPECT_EQ(frm->DTPckFDesde->date(), QDate(2025, 7, 1)); // no year, no change
        TecleaAnio(frm, frm->CmbxAno, QStringLiteral("2025"));  // accepting would refuse the year typed
        // Index 1 is February, and it is combined with the 2025 typed just before.
        frm->CmbxMes->setCurrentIndex(1);
        EXPECT_EQ(frm->DTPckFDesde->date(), QDate(2025, 2, 1));
        EXPECT_EQ(frm->DTPckFHasta->date(), QDate(2025, 2, 28));
        // A to-date before the from-date is refused.
        frm->DTPckFHasta->setDate(QDate(2025, 1, 31));
        Tecla(Foco(frm), Qt::Key_F2);
        EXPECT_TRUE(frm->isVisible());
        EXPECT_EQ(seam.lastMessage(), QStringLiteral("La fecha \"Desde\" no puede ser superior a la fecha \"Hasta\"."));
        // The focus goes to the from-date, even though it was the to-date that was changed.
        EXPECT_EQ(Foco(frm), frm->DTPckFDesde);
        frm->DTPckFHasta->setDate(QDate(2025, 2, 1)); // the same day is fine
        Tecla(Foco(frm), Qt::Key_F2);
    });
    EXPECT_EQ(PrendeFrmFechasDesdeHasta(QStringLiteral("Libro IVA"), desde, hasta), 1);
    EXPECT_EQ(D(desde), "2025-02-01 00:00:00");
    EXPECT_EQ(D(hasta), "2025-02-01 00:00:00");
}
