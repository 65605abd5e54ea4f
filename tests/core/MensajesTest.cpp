/*
 * Checks what the message functions ask to be shown and how they turn the answer into a result. A
 * ScriptedSeam takes the user's place: it is created before a box is requested, given its answer
 * in advance, and passes each request to onMessage, where the test copies it. Captions, buttons,
 * keys and results are then compared with that copy or with the events the seam recorded. The mode
 * set by SetAppMoverseConEnter outlives a seam, so the test that changes it also clears it.
 */
#include "support/QStringPrint.h"
#include "core/messages/AppMessage.h"
#include "core/messages/Mensajes.h"
#include "core/program/Program.h"
#include "support/ScriptedSeam.h"

#include <gtest/gtest.h>

using namespace trv;
using namespace trv::test;

namespace {

// Keeps the order of the buttons and their & marks, so a comparison covers position and shortcut
// letter as well as wording.
QStringList Captions(const MessageRequest& r)
{
    QStringList out;
    for (const MsgButton& b : r.buttons)
        out << b.caption;
    return out;
}

} // namespace

TEST(Mensajes, InformationAndErrorBoxesHaveTheirCaptionAndOneOkButton)
{
    ScriptedSeam seam;
    QList<MessageRequest> shown;
    seam.onMessage = [&](const MessageRequest& r) { shown << r; };
    MsjInfo(QStringLiteral("Listo."));
    MsjError(QStringLiteral("Falló."), false); // returns: no halt
    Sm(QStringLiteral("Hola"));
    SmInt(-42);
    ASSERT_EQ(shown.size(), 4);
    EXPECT_EQ(shown[0].caption, QStringLiteral("Información"));
    EXPECT_EQ(shown[0].kind, MsgKind::Information);
    EXPECT_EQ(shown[1].caption, QStringLiteral("Error"));
    EXPECT_EQ(shown[1].kind, MsgKind::Error);
    // Only the information and error boxes are held to a single OK button; the plain ones are
    // checked for kind and title.
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(Captions(shown[i]), QStringList{QStringLiteral("OK")});
    EXPECT_EQ(shown[2].kind, MsgKind::Plain);
    EXPECT_EQ(shown[2].caption, kApplicationTitle);
    EXPECT_EQ(seam.messages(), (QStringList{"Listo.", "Falló.", "Hola", "-42"}));
}

TEST(Mensajes, QueryWithoutResultSpeaksOnlyForAnEmptyQuery)
{
    struct Case {
        int count;
        QString linea;
        bool result;
        QString shown;
    };
    // Only a count of exactly 0 speaks, with the given line or, if that is empty, the standard
    // text. A count of -1 stays silent even though a line was given.
    const Case cases[] = {
        {0, QString(), true, QStringLiteral("Consulta sin Resultado.")},
        {0, QStringLiteral("No hay comprobantes."), true, QStringLiteral("No hay comprobantes.")},
        {5, QString(), false, QString()},
        {-1, QStringLiteral("x"), false, QString()},
    };
    for (const Case& c : cases) {
        // A new seam for each row, so messages from earlier rows cannot be counted.
        ScriptedSeam seam;
        EXPECT_EQ(MsgQuerySinResultado(c.count, c.linea), c.result) << c.count;
        if (c.shown.isEmpty()) {
            EXPECT_TRUE(seam.messages().isEmpty());
        } else {
            EXPECT_EQ(seam.messages(), QStringList{c.shown});
            EXPECT_EQ(seam.events().first().caption, QStringLiteral("Información"));
        }
    }
}

TEST(Mensajes, ConfirmationIsYesNoAndSwitchesTheEnterModeOffWhileShown)
{
    // Both starting states are tried, because the mode must return to what it was and not simply
    // be switched on.
    for (bool modoPrevio : {true, false}) {
        ScriptedSeam seam;
        if (modoPrevio)
            SetAppMoverseConEnter();
        else
            UnSetAppMoverseConEnter();
        // Starts as true so that the check below fails if the box was not shown at all.
        bool modoDurante = true;
        MessageRequest pedido;
        seam.onMessage = [&](const MessageRequest& r) {
            modoDurante = AppMovEnterActiva();
            pedido = r;
        };
        // The answer is queued first, since MsgConfirma returns only once the box has been
        // answered.
        seam.answerMessage(mrYes);
        EXPECT_TRUE(MsgConfirma(QStringLiteral("¿Borra?")));
        EXPECT_FALSE(modoDurante);
        EXPECT_EQ(AppMovEnterActiva(), modoPrevio);
        EXPECT_EQ(pedido.caption, QStringLiteral("Confirmar"));
        EXPECT_EQ(pedido.kind, MsgKind::Confirmation);
        EXPECT_EQ(Captions(pedido), (QStringList{"&Sí", "&No"}));
        seam.answerMessage(mrNo);
        EXPECT_FALSE(MsgConfirma(QStringLiteral("¿Borra?")));
    }
    // Leaves the mode off for the tests that follow in the same process.
    UnSetAppMoverseConEnter();
}

TEST(Mensajes, CustomDialogRelabelsItsButtonsInTheDialogsOrder)
{
    ScriptedSeam seam;
    MessageRequest pedido;
    seam.onMessage = [&](const MessageRequest& r) { pedido = r; };
    seam.answerMessage(mrNo);
    // Asked in another order: the dialog holds Yes, No, Cancel.
    const int r = CustomMsgDlg(QStringLiteral("Reintegro"), QStringLiteral("¿Qué hace?"), TMsgDlgType::mtConfirmation,
                               {TMsgDlgBtn::mbCancel, TMsgDlgBtn::mbNo, TMsgDlgBtn::mbYes},
                               {QStringLiteral("Reintegrar"), QStringLiteral("Retener")});
    // Relabelling does not change the results: the button now reading "Retener" still answers
    // mrNo.
    EXPECT_EQ(r, mrNo);
    EXPECT_EQ(pedido.caption, QStringLiteral("Reintegro"));
    EXPECT_EQ(pedido.kind, MsgKind::Confirmation);
    // Captions are dealt out in the dialog's order, not the caller's: the first goes to Yes and
    // the second to No. Cancel has none left and keeps its standard text.
    EXPECT_EQ(Captions(pedido), (QStringList{"Reintegrar", "Retener", "Cancel"}));
    QList<int> results;
    for (const MsgButton& b : pedido.buttons)
        results << b.result;
    EXPECT_EQ(results, (QList<int>{mrYes, mrNo, mrCancel}));
    EXPECT_EQ(pedido.escapeResult, mrCancel);
}

TEST(Mensajes, RandomKeyIsChosenByRanges)
{
    // Number drawn -> virtual key (F1 = 112 .. F12 = 123), at every edge.
    const int casos[][2] = {
        {0, 112},   {21, 112},  {22, 113},  {43, 113},  {44, 114},  {65, 114},  {66, 115},  {86, 115},
        {87, 116},  {108, 116}, {109, 117}, {129, 117}, {130, 118}, {150, 118}, {151, 119}, {171, 119},
        {172, 120}, {193, 120}, {194, 121}, {215, 121}, {216, 122}, {237, 122}, {238, 123}, {254, 123},
    };
    // The pairs are the first and last number of each key's range, so a bound shifted by one
    // fails. For example, 22 to 43 give 113, that is F2. The ranges hold 21 or 22 numbers, except
    // the last, 238 to 254, which holds 17.
    for (const auto& c : casos)
        EXPECT_EQ(RndKeyDeNumero(c[0]), c[1]) << c[0];
    // The label is the virtual key less 111: 118 is F7.
    EXPECT_EQ(LineaConfirmaRnd(118), QStringLiteral("(F7) CONFIRMAR       (N) Anular"));
    EXPECT_EQ(LineaConfirmaRnd(123), QStringLiteral("(F12) CONFIRMAR       (N) Anular"));
}

TEST(Mensajes, RandomKeyConfirmationNamesItsKeyAndAnswersOnlyToIt)
{
    for (int answer : {int(mrOk), int(mrCancel)}) {
        ScriptedSeam seam;
        MessageRequest pedido;
        seam.onMessage = [&](const MessageRequest& r) { pedido = r; };
        seam.answerMessage(answer);
        // Only mrOk confirms; the same call answered with mrCancel gives false.
        EXPECT_EQ(MsgConfirmaKeyRandom(QStringLiteral("¿Anula el comprobante?")), answer == mrOk);
        EXPECT_EQ(pedido.caption, QStringLiteral("Confirme"));
        EXPECT_EQ(pedido.text, QStringLiteral("¿Anula el comprobante?"));
        // There are no buttons to press, so the box can be answered only through its list of keys.
        EXPECT_TRUE(pedido.buttons.isEmpty());
        ASSERT_FALSE(pedido.keys.isEmpty());
        // The confirming key is expected first in the list; the checks below rely on that
        // position.
        const MsgKey confirma = pedido.keys.first();
        EXPECT_EQ(confirma.result, mrOk);
        // The key is drawn at random, so it is tested for its range; the footer arithmetic makes
        // sense only inside it.
        ASSERT_GE(confirma.key, int(Qt::Key_F1));
        ASSERT_LE(confirma.key, int(Qt::Key_F12));
        // Converts the Qt key back to a virtual key by its distance from F1: F7 is 6 keys on, 112
        // + 6 = 118, and the footer must name F7.
        EXPECT_EQ(pedido.footer, LineaConfirmaRnd(112 + confirma.key - Qt::Key_F1));
        int oks = 0;
        bool nCancela = false;
        bool decimalCancela = false;
        for (const MsgKey& k : pedido.keys) {
            // Adds 1 for each confirming key; more than one would let a key not named in the
            // footer confirm.
            oks += k.result == mrOk;
            // N cancels from the main keyboard and the decimal point from the keypad, so the
            // keypad flag has to be compared too.
            nCancela |= k.key == Qt::Key_N && !k.keypad && k.result == mrCancel;
            decimalCancela |= k.keypad && k.key == Qt::Key_Period && k.result == mrCancel;
        }
        EXPECT_EQ(oks, 1);
        EXPECT_TRUE(nCancela);
        EXPECT_TRUE(decimalCancela);
    }
}

TEST(Mensajes, ProcessNoticeShowsTheTextAsCaptionAndHidesWithNoText)
{
    ScriptedSeam seam;
    ShowMsgProcess(TMsgProcess::TMProcMail, QStringLiteral("Enviando correo..."));
    ShowMsgProcess(TMsgProcess::TMProcDB, QStringLiteral("Actualizando..."));
    HideMsgProcess();
    // The second notice replaces the first with no hide in between, and hiding is itself an event,
    // one with empty text.
    ASSERT_EQ(seam.events().size(), 3);
    EXPECT_EQ(seam.events()[0].what, QStringLiteral("notice"));
    EXPECT_EQ(seam.events()[0].caption, QStringLiteral("Enviando correo..."));
    EXPECT_EQ(seam.events()[0].text, QStringLiteral("Enviando correo..."));
    EXPECT_EQ(seam.events()[1].text, QStringLiteral("Actualizando..."));
    EXPECT_TRUE(seam.events()[2].text.isEmpty());
}
