/*
 * Plays the user's part against the small modal input dialogs and checks what they hand back. Each
 * scenario gives AlAbrir a script and then calls a PrendeFrm function. The script runs on the open
 * dialog, types through the focused widget and closes it, and the checks after the call then read
 * the return code and the variable passed in. The codes are 1 for accepted, 2 for cancelled and,
 * from the list dialog, 0 when there is nothing to choose from. The script has to be handed over
 * before the call, because the call does not come back until the dialog is closed.
 */
#include "support/QStringPrint.h"
#include "UiKeys.h"
#include "core/messages/AppMessage.h"
#include "core/settings/Sistemas.h"
#include "core/text/Fechas.h"
#include "core/ui/AppHooks.h"
#include "core/ui/GradientPanel.h"
#include "core/ui/InputDlgs.h"
#include "support/ScriptedSeam.h"

#include <gtest/gtest.h>

#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

using namespace trv;
using namespace trv::test;

// gtest builds a new fixture object for each test, so the seam is not shared between them. The
// Enter-moves-focus setting is different: it belongs to the application and not to this object, so
// it is switched off both before and after each test.
class InputDlgsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        InstallAppHooks();
        UnSetAppMoverseConEnter();
    }
    // Runs even when an assertion ended the test early, so a test that switched the setting on
    // cannot leave it on for the next one.
    void TearDown() override { UnSetAppMoverseConEnter(); }
    // Collects the messages shown to the user. Tests compare the whole list, so one message too
    // many fails them just as a missing one does.
    ScriptedSeam seam;
};

namespace {

// Gives the open dialog as the class the test expects. A dialog of another class is reported as a
// failure with its real class name and comes back as null, which is why the scripts check the
// pointer with ASSERT_TRUE before reading several fields. That ASSERT leaves the script's lambda,
// not the test around it.
template <typename T>
T* Dlg(QDialog* d)
{
    auto* t = qobject_cast<T*>(d);
    EXPECT_NE(t, nullptr) << "the open dialog is " << d->metaObject()->className();
    return t;
}

// Ctrl+A selects what the field holds, so the typed text replaces it instead of joining it: over
// an initial 5, "-123" gives -123. The keys go to whichever widget has the focus at that moment,
// so the field wanted must already have it.
void SelectAllAndType(QDialog* dlg, const QString& text)
{
    Tecla(Foco(dlg), Qt::Key_A, Qt::ControlModifier);
    Escribe(dlg, text);
}

} // namespace

TEST_F(InputDlgsTest, IntegerDialogAcceptsWithEnterAndCancelsWithEsc)
{
    int valor = 5;
    AlAbrir([](QDialog* d) {
        auto* frm = Dlg<TFrmIntDlg>(d);
        ASSERT_TRUE(frm);
        EXPECT_EQ(frm->windowTitle(), QStringLiteral("Cantidad"));
        EXPECT_EQ(frm->JvSpnEditCant->value(), 5);
        // QTimer counts in milliseconds, so the timer is set to 4 seconds and must already be
        // running when the script looks.
        EXPECT_EQ(frm->TimerFront->interval(), 4000);
        EXPECT_TRUE(frm->TimerFront->isActive());
        EXPECT_EQ(Foco(frm), frm->JvSpnEditCant);
        // The test switched the setting on just before the call, so finding it off here shows that
        // the dialog suspends it while open. The Return below can then mean acceptance.
        EXPECT_FALSE(AppMovEnterActiva());
        SelectAllAndType(frm, QStringLiteral("-123"));
        Tecla(Foco(frm), Qt::Key_Return);
    });
    // Set here so that the dialog has something to suspend and to put back; starting from the
    // fixture's off state, the check after the call would prove nothing.
    SetAppMoverseConEnter();
    EXPECT_EQ(PrendeFrmIntDlg(QStringLiteral("Cantidad"), valor), 1);
    EXPECT_EQ(valor, -123);
    EXPECT_TRUE(AppMovEnterActiva()); // restored

    AlAbrir([](QDialog* d) {
        EXPECT_TRUE(d->windowTitle().isEmpty()); // the caption is always the title
        SelectAllAndType(d, QStringLiteral("77"));
        Tecla(Foco(d), Qt::Key_Escape);
    });
    // The 77 typed before Esc is dropped: the variable still holds the -123 accepted by the first
    // dialog.
    EXPECT_EQ(PrendeFrmIntDlg(QString(), valor), 2);
    EXPECT_EQ(valor, -123);
}

TEST_F(InputDlgsTest, SixtyFourBitDialogTakesLargeNumbersAndF2)
{
    qint64 valor = 1;
    AlAbrir([](QDialog* d) {
        // This number fits in 64 signed bits, whose top is 9223372036854775807, but it is far
        // above 2^53. Passing it through a double anywhere on the way would lose the final 1.
        SelectAllAndType(d, QStringLiteral("9000000000000000001"));
        Tecla(Foco(d), Qt::Key_F2);
    });
    EXPECT_EQ(PrendeFrmInt64Dlg(QStringLiteral("Lote"), valor), 1);
    EXPECT_EQ(valor, Q_INT64_C(9000000000000000001));
    // A 32-bit dialog cannot go past its range.
    int chico = 0;
    AlAbrir([](QDialog* d) {
        // Eleven nines are typed. Nine of them make 999999999, which is below 2147483647, while
        // ten would be above it. The last two keys are therefore ignored, and the value is not
        // pushed to the maximum.
        SelectAllAndType(d, QStringLiteral("99999999999"));
        Tecla(Foco(d), Qt::Key_F2);
    });
    EXPECT_EQ(PrendeFrmIntDlg(QStringLiteral("Cantidad"), chico), 1);
    EXPECT_EQ(chico, 999999999); // the tenth digit would pass the range
}

TEST_F(InputDlgsTest, AmountDialogAndItsSign)
{
    // One accepted entry: the flag that allows negatives, the starting value, the keys typed and
    // the number expected back. The comma is the decimal separator, so "-5,5" must come back as
    // -5.5.
    struct Case {
        bool negativos;
        double inicial;
        QString tecleado;
        double resultado;
    };
    const Case cases[] = {
        {true, 0, QStringLiteral("-5,5"), -5.5},
        {false, 10, QStringLiteral("1234,56"), 1234.56},
    };
    for (const Case& c : cases) {
        double valor = c.inicial;
        AlAbrir([&](QDialog* d) {
            auto* frm = Dlg<TFrmFloatDlg>(d);
            ASSERT_TRUE(frm);
            // The call passes an empty caption, and this dialog then falls back to a title of its
            // own, unlike the integer dialog, which leaves the title empty.
            EXPECT_EQ(frm->windowTitle(), QStringLiteral("Valor"));
            // Two decimals are expected although the call passes 4 as its third argument, so that
            // argument does not set the decimals of the editor.
            EXPECT_EQ(frm->JvCalcEdit->decimals(), 2);
            EXPECT_EQ(Foco(frm), frm->JvCalcEdit);
            SelectAllAndType(frm, c.tecleado);
            Tecla(Foco(frm), Qt::Key_F2);
        });
        EXPECT_EQ(PrendeFrmFloatDlg(QString(), c.negativos, 4, valor), 1);
        EXPECT_DOUBLE_EQ(valor, c.resultado) << c.tecleado.toStdString();
    }
    // Without negatives the minus cannot be typed.
    double positivo = 3;
    AlAbrir([](QDialog* d) {
        auto* frm = Dlg<TFrmFloatDlg>(d);
        ASSERT_TRUE(frm);
        // The refused minus is checked in the text of the editor, before acceptance, so the test
        // shows that the key itself is blocked and not that the sign is lost later. The next entry
        // selects everything again and starts clean.
        SelectAllAndType(frm, QStringLiteral("-"));
        EXPECT_FALSE(frm->JvCalcEdit->text().contains(QLatin1Char('-')));
        SelectAllAndType(frm, QStringLiteral("5,5"));
        Tecla(Foco(frm), Qt::Key_F2);
    });
    EXPECT_EQ(PrendeFrmFloatDlg(QString(), false, 2, positivo), 1);
    EXPECT_DOUBLE_EQ(positivo, 5.5);
    // Accepted untouched, a value with more decimals than shown comes back whole.
    double valor = 1.239;
    // With two decimals 1.239 is shown rounded to 1.24. Pressing F2 without editing must give back
    // 1.239, so the dialog cannot simply read its own display back.
    AlAbrir([](QDialog* d) { Tecla(Foco(d), Qt::Key_F2); });
    EXPECT_EQ(PrendeFrmFloatDlg(QStringLiteral("Saldo"), false, 2, valor), 1);
    EXPECT_DOUBLE_EQ(valor, 1.239);
    AlAbrir([](QDialog* d) {
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Saldo"));
        SelectAllAndType(d, QStringLiteral("8"));
        Tecla(Foco(d), Qt::Key_Escape);
    });
    EXPECT_EQ(PrendeFrmFloatDlg(QStringLiteral("Saldo"), false, 2, valor), 2);
    EXPECT_DOUBLE_EQ(valor, 1.239);
}

TEST_F(InputDlgsTest, ObligatoryLineRefusesBlanks)
{
    // Three blanks rather than an empty text: the obligation looks for something other than
    // blanks, not just for a length above zero.
    QString linea = QStringLiteral("   ");
    AlAbrir([&](QDialog* d) {
        auto* frm = Dlg<TFrmLinea>(d);
        ASSERT_TRUE(frm);
        EXPECT_FALSE(frm->cxBtnCancelar->isVisible());
        EXPECT_TRUE(frm->cxBtnAceptar->isVisible());
        EXPECT_EQ(frm->cxBtnAceptar->text(), QStringLiteral("&Aceptar [F2]"));
        // The refused acceptance leaves the dialog open, shows exactly one message and puts the
        // focus back on the line, so the user can go on typing at once.
        Tecla(Foco(frm), Qt::Key_Return);
        EXPECT_TRUE(frm->isVisible());
        EXPECT_EQ(seam.messages(), QStringList{QStringLiteral("El texto ingresado es Incorrecto.")});
        EXPECT_EQ(Foco(frm), frm->EditLinea);
        // End drops any selection and puts the cursor after the blanks, so the "x" is appended.
        // The result "   x" also shows that the blanks are tested but not trimmed from the text
        // returned.
        Tecla(Foco(frm), Qt::Key_End);
        Escribe(frm, QStringLiteral("x"));
        Tecla(Foco(frm), Qt::Key_Return);
    });
    EXPECT_EQ(PrendeFrmLinea(QStringLiteral("Nombre"), linea, true), 1);
    EXPECT_EQ(linea, QStringLiteral("   x"));

    // Esc cancels even when input is obligatory.
    AlAbrir([](QDialog* d) {
        SelectAllAndType(d, QStringLiteral("otro"));
        Tecla(Foco(d), Qt::Key_Escape);
    });
    EXPECT_EQ(PrendeFrmLinea(QStringLiteral("Nombre"), linea, true), 2);
    EXPECT_EQ(linea, QStringLiteral("   x"));
}

TEST_F(InputDlgsTest, LineWithoutObligationAcceptsEmptyAndTheFixedLengthLimitsTyping)
{
    QString linea = QStringLiteral("algo");
    AlAbrir([](QDialog* d) {
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Buscar"));
        EXPECT_TRUE(Dlg<TFrmLinea>(d)->cxBtnCancelar->isVisible());
        // Empties the line and then accepts with a click, which covers the button as well as the
        // keys used elsewhere. With the last argument false the empty text is a valid answer and
        // returns 1.
        Tecla(Foco(d), Qt::Key_A, Qt::ControlModifier);
        Tecla(Foco(d), Qt::Key_Delete);
        Dlg<TFrmLinea>(d)->cxBtnAceptar->click();
    });
    EXPECT_EQ(PrendeFrmLinea(QStringLiteral("Buscar"), linea, false), 1);
    EXPECT_EQ(linea, QString());

    // A length of 13 keeps the first 13 of the 20 characters typed, and 0 means no limit, so all
    // 20 stay. The length travels as a quint8, so it cannot go above 255.
    for (int largo : {13, 0}) {
        QString lote;
        AlAbrir([](QDialog* d) {
            Escribe(d, QStringLiteral("12345678901234567890"));
            Tecla(Foco(d), Qt::Key_F2);
        });
        EXPECT_EQ(PrendeFrmLineaLargoFijo(QStringLiteral("Lote"), lote, quint8(largo), false), 1);
        EXPECT_EQ(lote, largo ? QStringLiteral("1234567890123") : QStringLiteral("12345678901234567890"));
    }
}

TEST_F(InputDlgsTest, MemoGivesItsWholeTextWithCrLf)
{
    QString nota = QStringLiteral("primera\r\nsegunda");
    AlAbrir([](QDialog* d) {
        auto* frm = Dlg<TFrmMemoDlg>(d);
        ASSERT_TRUE(frm);
        EXPECT_EQ(frm->windowTitle(), QStringLiteral("Nota"));
        EXPECT_TRUE(frm->windowFlags() & Qt::WindowMaximizeButtonHint);
        // The editor holds its lines separated by a bare \n. The \r\n pairs are turned into \n on
        // the way in and rebuilt on the way out, as the text compared after the call shows.
        EXPECT_EQ(frm->MNota->toPlainText(), QStringLiteral("primera\nsegunda"));
        // The focus and the cursor are placed explicitly so that the new line is added after
        // "segunda", wherever the dialog starts them.
        frm->MNota->setFocus();
        frm->MNota->moveCursor(QTextCursor::End);
        Tecla(Foco(frm), Qt::Key_Return); // a new line, not acceptance
        EXPECT_TRUE(frm->isVisible());
        Escribe(frm, QStringLiteral("tercera"));
        Tecla(Foco(frm), Qt::Key_F2);
    });
    EXPECT_EQ(PrendeFrmMemoDlg(QString(), false, nota), 1);
    EXPECT_EQ(nota, QStringLiteral("primera\r\nsegunda\r\ntercera"));

    AlAbrir([](QDialog* d) {
        auto* frm = Dlg<TFrmMemoDlg>(d);
        ASSERT_TRUE(frm);
        // In read-only mode the typed "zz" must not reach the text, and Esc leaves the caller's
        // note exactly as the first dialog returned it.
        EXPECT_TRUE(frm->MNota->isReadOnly());
        frm->MNota->setFocus();
        Escribe(frm, QStringLiteral("zz"));
        Tecla(Foco(frm), Qt::Key_Escape);
    });
    EXPECT_EQ(PrendeFrmMemoDlg(QStringLiteral("Script"), true, nota), 2);
    EXPECT_EQ(nota, QStringLiteral("primera\r\nsegunda\r\ntercera"));
}

TEST_F(InputDlgsTest, NoteHasFourLinesAlwaysWrittenBack)
{
    QString nota = QStringLiteral("uno\r\ndos");
    AlAbrir([](QDialog* d) {
        auto* frm = Dlg<TFrmNotaDlg>(d);
        ASSERT_TRUE(frm);
        EXPECT_EQ(frm->windowTitle(), QStringLiteral("Nota"));
        EXPECT_EQ(frm->cxTxtEdtNota[0]->text(), QStringLiteral("uno"));
        EXPECT_EQ(frm->cxTxtEdtNota[1]->text(), QStringLiteral("dos"));
        EXPECT_TRUE(frm->cxTxtEdtNota[2]->text().isEmpty());
        EXPECT_TRUE(frm->cxTxtEdtNota[3]->text().isEmpty());
        EXPECT_EQ(frm->cxTxtEdtNota[0]->maxLength(), 120);
        EXPECT_TRUE(frm->PnlNota->isEnabled());
        // Accepted without touching anything, the two-line note still grows: the four fields are
        // joined with three \r\n, so "uno", "dos" and two empty fields end in two extra line
        // breaks.
        Tecla(Foco(frm), Qt::Key_F2);
    });
    EXPECT_EQ(PrendeFrmNotaDlg(QString(), false, nota), 1);
    EXPECT_EQ(nota, QStringLiteral("uno\r\ndos\r\n\r\n"));

    // Mixes the three kinds of line break, and each counts as one break, giving a, b, c, d and e.
    // There are four fields, so "e" has no place and is missing from the accepted text, which
    // comes back with \r\n throughout.
    QString larga = QStringLiteral("a\nb\rc\r\nd\r\ne");
    AlAbrir([](QDialog* d) {
        auto* frm = Dlg<TFrmNotaDlg>(d);
        ASSERT_TRUE(frm);
        EXPECT_EQ(frm->cxTxtEdtNota[3]->text(), QStringLiteral("d"));
        frm->cxTxtEdtNota[2]->setFocus();
        Escribe(frm, QStringLiteral("X"));
        Tecla(Foco(frm), Qt::Key_F2);
    });
    EXPECT_EQ(PrendeFrmNotaDlg(QStringLiteral("Observación"), false, larga), 1);
    EXPECT_EQ(larga, QStringLiteral("a\r\nb\r\ncX\r\nd"));

    QString fija = QStringLiteral("solo lectura");
    AlAbrir([](QDialog* d) {
        EXPECT_FALSE(Dlg<TFrmNotaDlg>(d)->PnlNota->isEnabled());
        // The key goes to the dialog itself and not to Foco(d), because the fields sit in a
        // disabled panel and cannot take the focus.
        Tecla(d, Qt::Key_Escape);
    });
    EXPECT_EQ(PrendeFrmNotaDlg(QString(), true, fija), 2);
    EXPECT_EQ(fija, QStringLiteral("solo lectura"));
}

TEST_F(InputDlgsTest, DateDialogStartsTodayOnAnEmptyDate)
{
    // Zero stands for no date, and the dialog then offers today.
    TDateTime fecha = 0;
    AlAbrir([](QDialog* d) {
        auto* frm = Dlg<TFrmDlgFecha>(d);
        ASSERT_TRUE(frm);
        EXPECT_EQ(frm->windowTitle(), QStringLiteral("Fecha"));
        EXPECT_EQ(frm->DtTmPckFecha->date(), QDate::currentDate());
        EXPECT_EQ(frm->DtTmPckFecha->displayFormat(), QStringLiteral("dd/MM/yyyy"));
        Tecla(Foco(frm), Qt::Key_F2);
    });
    EXPECT_EQ(PrendeFrmDlgFecha(QString(), fecha), 1);
    EXPECT_EQ(ToQDate(fecha), QDate::currentDate());
    // Compares the raw value and not just the calendar day, so a time of day left in the result
    // would fail here.
    EXPECT_EQ(fecha, Date());

    fecha = EncodeDate(2024, 3, 5);
    AlAbrir([](QDialog* d) {
        auto* frm = Dlg<TFrmDlgFecha>(d);
        ASSERT_TRUE(frm);
        EXPECT_EQ(frm->DtTmPckFecha->date(), QDate(2024, 3, 5));
        frm->DtTmPckFecha->setFocus();
        Tecla(Foco(frm), Qt::Key_Up); // one day later: the day section has the cursor
        Tecla(Foco(frm), Qt::Key_F2);
    });
    EXPECT_EQ(PrendeFrmDlgFecha(QStringLiteral("Fecha del 799"), fecha), 1);
    EXPECT_EQ(ToQDate(fecha), QDate(2024, 3, 6));

    // The Up key moves the date in the editor to the 7th, but Esc discards it and the 6th remains.
    AlAbrir([](QDialog* d) {
        Tecla(Foco(d), Qt::Key_Up);
        Tecla(Foco(d), Qt::Key_Escape);
    });
    EXPECT_EQ(PrendeFrmDlgFecha(QString(), fecha), 2);
    EXPECT_EQ(ToQDate(fecha), QDate(2024, 3, 6));
}

// A date typed into the date dialog is read by its acceptance: a refused
// one keeps the dialog open with the text as typed; a good one is returned.
TEST_F(InputDlgsTest, TheDateDialogReadsTheTypedDateOnAcceptance)
{
    TDateTime fecha = EncodeDate(2024, 3, 5);
    AlAbrir([this](QDialog* d) {
        auto* frm = Dlg<TFrmDlgFecha>(d);
        ASSERT_TRUE(frm);
        frm->DtTmPckFecha->setFocus();
        // Nothing is selected first: the typed text takes the place of the whole date shown, as
        // the check on text() confirms. February has no 31st, so acceptance must refuse it.
        Escribe(frm, QStringLiteral("31/02/26"));
        Tecla(Foco(frm), Qt::Key_F2);
        EXPECT_TRUE(frm->isVisible());
        EXPECT_EQ(seam.messages(), QStringList{QStringLiteral("\"31/02/26\" no es una fecha válida.")});
        EXPECT_EQ(frm->DtTmPckFecha->text(), QStringLiteral("31/02/26"));
        // The editor keeps two things apart: the text still shows the refused entry, while its
        // date stays at the last good one.
        EXPECT_EQ(frm->DtTmPckFecha->date(), QDate(2024, 3, 5));
        EXPECT_EQ(Foco(frm), frm->DtTmPckFecha);
        // Typing again replaces the refused text. The two-digit year 26 is read as 2026.
        Escribe(frm, QStringLiteral("28/02/26"));
        Tecla(Foco(frm), Qt::Key_F2);
    });
    EXPECT_EQ(PrendeFrmDlgFecha(QString(), fecha), 1);
    EXPECT_EQ(ToQDate(fecha), QDate(2026, 2, 28));
    // Still the one message from the refusal, so the good date was accepted silently.
    EXPECT_EQ(seam.messages().size(), 1);

    // Cancelled, nothing typed is taken.
    AlAbrir([](QDialog* d) {
        Escribe(d, QStringLiteral("01/01/2020"));
        Tecla(Foco(d), Qt::Key_Escape);
    });
    EXPECT_EQ(PrendeFrmDlgFecha(QString(), fecha), 2);
    EXPECT_EQ(ToQDate(fecha), QDate(2026, 2, 28));
}

TEST_F(InputDlgsTest, ListDialogPreselectsTheLastItem)
{
    QString item = QStringLiteral("previo");
    // No script is prepared, because with no items the function returns 0 without opening a
    // dialog. It still empties the variable, so "previo" does not survive.
    EXPECT_EQ(PrendeFrmListBoxDlg(QStringLiteral("Elija"), {}, item), 0);
    EXPECT_TRUE(item.isEmpty());

    const QStringList items{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")};
    AlAbrir([](QDialog* d) {
        auto* frm = Dlg<TFrmListBoxDlg>(d);
        ASSERT_TRUE(frm);
        EXPECT_EQ(frm->windowTitle(), QStringLiteral("Lista"));
        EXPECT_EQ(frm->cxListBox->currentRow(), 2);
        EXPECT_EQ(Foco(frm), frm->cxListBox);
        Tecla(Foco(frm), Qt::Key_F2);
    });
    EXPECT_EQ(PrendeFrmListBoxDlg(QString(), items, item), 1);
    EXPECT_EQ(item, QStringLiteral("c"));

    AlAbrir([](QDialog* d) {
        // The selection starts on row 2, so two steps up reach row 0, which is "a".
        Tecla(Foco(d), Qt::Key_Up);
        Tecla(Foco(d), Qt::Key_Up);
        Tecla(Foco(d), Qt::Key_F2);
    });
    EXPECT_EQ(PrendeFrmListBoxDlg(QString(), items, item), 1);
    EXPECT_EQ(item, QStringLiteral("a"));

    AlAbrir([](QDialog* d) { Tecla(Foco(d), Qt::Key_Escape); });
    // Unlike the other dialogs here, cancelling does not keep the earlier value: the "a" chosen
    // before is lost.
    EXPECT_EQ(PrendeFrmListBoxDlg(QString(), items, item), 2);
    EXPECT_TRUE(item.isEmpty()); // emptied on entry
}

TEST_F(InputDlgsTest, DialogsThatShowTheProductColoursPaintTheirButtonPanel)
{
    QString linea;
    AlAbrir([](QDialog* d) {
        auto* frm = Dlg<TFrmLinea>(d);
        ASSERT_TRUE(frm);
        // The line dialog paints its button panel with the two product colours. The integer dialog
        // below leaves the start colour unset, which Qt reports as an invalid QColor.
        EXPECT_EQ(frm->PnlBotones->colorInicio(), SetColor1());
        EXPECT_EQ(frm->PnlBotones->colorFin(), SetColor2());
        Tecla(Foco(d), Qt::Key_Escape);
    });
    PrendeFrmLinea(QStringLiteral("x"), linea, false);
    int n = 0;
    AlAbrir([](QDialog* d) {
        EXPECT_FALSE(Dlg<TFrmIntDlg>(d)->PnlBotones->colorInicio().isValid());
        Tecla(Foco(d), Qt::Key_Escape);
    });
    PrendeFrmIntDlg(QStringLiteral("x"), n);
}
