/*
 * Exercises the application-wide keyboard hook and a few form helpers by sending keystrokes to a
 * live window and checking text, focus and current cell. Each test builds a Form, whose
 * constructor shows and activates the window before any key is sent. The fixture installs the
 * hooks and turns Enter mode off beforehand, so a test that needs the mode switches it on itself.
 * Enter mode and the default locale outlive a single test, so TearDown sets both again.
 */
#include "support/QStringPrint.h"
#include "UiKeys.h"
#include "core/messages/AppMessage.h"
#include "core/ui/AppHooks.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace trv;
using namespace trv::test;

namespace {

// A form with one control of each kind the keyboard hook knows, in tab order.
struct Form {
    // The layout makes win the parent of the controls below, so they are deleted with it and no
    // pointer may be used after the Form is gone.
    QWidget win;
    QLineEdit* e1 = new QLineEdit;
    QLineEdit* e2 = new QLineEdit;
    QPlainTextEdit* memo = new QPlainTextEdit;
    QPushButton* btn = new QPushButton(QStringLiteral("Botón"));
    QComboBox* combo = new QComboBox;
    QDoubleSpinBox* importe = new QDoubleSpinBox;
    QTableWidget* grid = new QTableWidget(2, 3);
    int clicks = 0;

    Form()
    {
        auto* l = new QVBoxLayout(&win);
        // Adding the controls in this order sets the focus chain the Enter and arrow tests count
        // on: e1, e2, memo, btn, combo, importe, grid.
        for (QWidget* w : std::initializer_list<QWidget*>{e1, e2, memo, btn, combo, importe, grid})
            l->addWidget(w);
        combo->addItems({QStringLiteral("Uno"), QStringLiteral("Dos")});
        // Three decimals let the field hold 12.345; with the default two, setValue would round it
        // before Ctrl+F5 could.
        importe->setDecimals(3);
        importe->setRange(-1e9, 1e9);
        QObject::connect(btn, &QPushButton::clicked, [this] { ++clicks; });
        win.show();
        win.activateWindow();
        QApplication::processEvents();
    }
    // The window's own record of its focused child, which holds even while the window is not the
    // active one.
    QWidget* foco() const { return win.focusWidget(); }
};

} // namespace

class AppHooksTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        InstallAppHooks();
        UnSetAppMoverseConEnter();
    }
    void TearDown() override
    {
        UnSetAppMoverseConEnter();
        // One test switches to the C locale; left so, later tests would get a point where they
        // expect a comma.
        QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Argentina));
    }
};

TEST_F(AppHooksTest, KeypadDecimalKeyTypesTheRegionalSeparator)
{
    Form f;
    f.e1->setFocus();
    Escribe(&f.win, QStringLiteral("12"));
    // The event carries a point as its text, yet a comma must arrive: the keypad modifier makes
    // the difference.
    Tecla(f.e1, Qt::Key_Period, Qt::KeypadModifier, QStringLiteral("."));
    Escribe(&f.win, QStringLiteral("5"));
    EXPECT_EQ(f.e1->text(), QStringLiteral("12,5"));
    // The main keyboard's point stays a point.
    Tecla(f.e1, Qt::Key_Period, Qt::NoModifier, QStringLiteral("."));
    EXPECT_EQ(f.e1->text(), QStringLiteral("12,5."));

    // The hooks are already installed here, so the separator has to be looked up at each key and
    // not once at installation.
    QLocale::setDefault(QLocale::c());
    f.e2->setFocus();
    Tecla(f.e2, Qt::Key_Period, Qt::KeypadModifier, QStringLiteral("."));
    EXPECT_EQ(f.e2->text(), QStringLiteral("."));
}

TEST_F(AppHooksTest, CtrlF5WritesTheNumberWithTwoDecimals)
{
    struct Case {
        QString before, after;
    };
    // 12,345 rounds to 12,35 and 3 is padded to 3,00. Two separators, letters or a sign leave the
    // text alone, and an empty field stays empty instead of becoming 0,00.
    const Case cases[] = {
        {QStringLiteral("12,345"), QStringLiteral("12,35")}, {QStringLiteral("3"), QStringLiteral("3,00")},
        {QStringLiteral("0,004"), QStringLiteral("0,00")},   {QStringLiteral("abc"), QStringLiteral("abc")},
        {QStringLiteral("-4"), QStringLiteral("-4")}, // not digits and separator only
        {QStringLiteral("1,2,3"), QStringLiteral("1,2,3")},  {QString(), QString()},
    };
    Form f;
    f.e1->setFocus();
    for (const Case& c : cases) {
        f.e1->setText(c.before);
        Tecla(f.e1, Qt::Key_F5, Qt::ControlModifier);
        EXPECT_EQ(f.e1->text(), c.after) << c.before.toStdString();
    }
    f.importe->setFocus();
    f.importe->setValue(12.345);
    Tecla(f.importe, Qt::Key_F5, Qt::ControlModifier);
    EXPECT_DOUBLE_EQ(f.importe->value(), 12.35);
}

TEST_F(AppHooksTest, CtrlF5LeavesTheConnectionFormAlone)
{
    Form f;
    // The window is a plain QWidget, so its object name alone exempts it.
    f.win.setObjectName(QStringLiteral("FrmConexion"));
    f.e1->setFocus();
    f.e1->setText(QStringLiteral("12,345"));
    Tecla(f.e1, Qt::Key_F5, Qt::ControlModifier);
    EXPECT_EQ(f.e1->text(), QStringLiteral("12,345"));
}

TEST_F(AppHooksTest, EnterMovesToTheNextControlOnlyInEnterMode)
{
    Form f;
    f.e1->setFocus();
    Tecla(f.e1, Qt::Key_Return);
    EXPECT_EQ(f.foco(), f.e1);

    SetAppMoverseConEnter();
    Tecla(f.e1, Qt::Key_Return);
    EXPECT_EQ(f.foco(), f.e2);
    // The keypad's Enter has its own key code, and both codes must move the focus.
    Tecla(f.e2, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(f.foco(), f.memo);
    // Enter in a memo adds a line; Ctrl+Enter moves on.
    Escribe(&f.win, QStringLiteral("a"));
    Tecla(f.memo, Qt::Key_Return);
    Escribe(&f.win, QStringLiteral("b"));
    EXPECT_EQ(f.memo->toPlainText(), QStringLiteral("a\nb"));
    EXPECT_EQ(f.foco(), f.memo);
    Tecla(f.memo, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(f.foco(), f.btn);
    // Enter on a button moves on instead of pressing it.
    Tecla(f.btn, Qt::Key_Return);
    EXPECT_EQ(f.foco(), f.combo);
    EXPECT_EQ(f.clicks, 0);
    // Shift+Enter goes back.
    Tecla(f.combo, Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_EQ(f.foco(), f.btn);
}

TEST_F(AppHooksTest, ArrowsInEnterMode)
{
    Form f;
    SetAppMoverseConEnter();
    f.e1->setFocus();
    // Up goes forward just as Down does: from e1 it lands on e2.
    Tecla(f.e1, Qt::Key_Up);
    EXPECT_EQ(f.foco(), f.e2);
    Tecla(f.e2, Qt::Key_Down);
    EXPECT_EQ(f.foco(), f.memo);
    // Arrow down opens a closed combo box's list.
    f.combo->setFocus();
    Tecla(f.combo, Qt::Key_Down);
    EXPECT_TRUE(f.combo->view()->isVisible());
    f.combo->hidePopup();
    // Opening the list must not also step the selection, so the first item stays current.
    EXPECT_EQ(f.combo->currentIndex(), 0);
}

TEST_F(AppHooksTest, CtrlEnterWalksTheColumnsOfAnEditableGrid)
{
    Form f;
    SetAppMoverseConEnter();
    f.grid->setFocus();
    // Columns wrap within the row: 1 to 2, 2 to 0, and with Shift from 0 back to 2, while the row
    // stays 1.
    f.grid->setCurrentCell(1, 1);
    Tecla(f.grid, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(f.grid->currentColumn(), 2);
    Tecla(f.grid, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(f.grid->currentColumn(), 0);
    Tecla(f.grid, Qt::Key_Return, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(f.grid->currentColumn(), 2);
    EXPECT_EQ(f.grid->currentRow(), 1);
    // A read-only grid passes the focus on.
    f.grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    f.grid->setTabKeyNavigation(false);
    Tecla(f.grid, Qt::Key_Return);
    EXPECT_NE(f.foco(), f.grid);
}

TEST_F(AppHooksTest, SmallFormRoutines)
{
    Form f;
    SetTextEditUpperCase(&f.win);
    f.e1->setFocus();
    Escribe(&f.win, QStringLiteral("abc ñ"));
    EXPECT_EQ(f.e1->text(), QStringLiteral("ABC Ñ"));

    SetDisplayFormatCurrEdits(&f.win, 4);
    EXPECT_EQ(f.importe->decimals(), 4);
    EXPECT_TRUE(f.importe->isGroupSeparatorShown());
    // Neither the 9 asked for nor the earlier 4 is kept; the field ends with one decimal.
    SetDisplayFormatCurrEdits(&f.win, 9);
    EXPECT_EQ(f.importe->decimals(), 1);

    ActivarObjetosPanel(&f.win, false);
    EXPECT_FALSE(f.e1->isEnabled());
    EXPECT_FALSE(f.grid->isEnabled());
    ActivarObjetosPanel(&f.win, true);
    EXPECT_TRUE(f.e1->isEnabled());
}

TEST_F(AppHooksTest, SyntheticKeysReachTheFocusedControl)
{
    Form f;
    f.e1->setFocus();
    // The synthetic key calls name no target, so without this focus the rest of the test would
    // mean nothing.
    ASSERT_EQ(QApplication::focusWidget(), f.e1);
    EmularTeclas(Qt::Key_A, Qt::ShiftModifier);
    // Together the two calls give one b, not two, so the text ends as Ab.
    SendKey(Qt::Key_B, false);
    SendKey(Qt::Key_B, true);
    EmularTeclas(Qt::Key_A, Qt::ControlModifier); // selects all: types nothing
    QApplication::processEvents();
    EXPECT_EQ(f.e1->text(), QStringLiteral("Ab"));
    EXPECT_EQ(f.e1->selectedText(), QStringLiteral("Ab"));
}
