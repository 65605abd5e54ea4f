/*
 * Builds the program's message boxes and sends them through UserSeam(), which shows them and gives
 * back the pressed result. The simple boxes ignore that result, the confirmations compare it with
 * the accepting one, and CustomMsgDlg returns it to the caller. The Yes/No questions also hold an
 * EnterModeScope while the box is up. Process notices take a separate call that is not a question
 * and has no answer.
 */
#include "core/messages/Mensajes.h"

#include "core/messages/AppMessage.h"
#include "core/messages/Disponibilidad.h"
#include "core/seam/ExitPath.h"
#include "core/seam/Proveedores.h"
#include "core/seam/Seam.h"
#include "core/settings/IniSistema.h"
#include "core/settings/ServiciosSistema.h"

#include <QDateTime>
#include <QRandomGenerator>

namespace trv {

namespace {

struct BotonDlg {
    TMsgDlgBtn btn;
    int result;
    QString caption;
};

// Every button of the standard dialog, in the order it holds them.
const QList<BotonDlg>& BotonesDlg()
{
    // The order matters: CustomMsgDlg lays out buttons and hands out captions by it, so moving an
    // entry would shift the captions callers pass.
    static const QList<BotonDlg> botones = {
        {TMsgDlgBtn::mbYes, mrYes, kBotonSi},
        {TMsgDlgBtn::mbNo, mrNo, kBotonNo},
        {TMsgDlgBtn::mbOK, mrOk, kBotonOK},
        {TMsgDlgBtn::mbCancel, mrCancel, kBotonCancel},
        {TMsgDlgBtn::mbAbort, mrAbort, QStringLiteral("Abort")},
        {TMsgDlgBtn::mbRetry, mrRetry, QStringLiteral("&Retry")},
        {TMsgDlgBtn::mbIgnore, mrIgnore, QStringLiteral("&Ignore")},
        {TMsgDlgBtn::mbAll, mrAll, QStringLiteral("&All")},
        {TMsgDlgBtn::mbNoToAll, mrNoToAll, QStringLiteral("N&o to All")},
        {TMsgDlgBtn::mbYesToAll, mrYesToAll, QStringLiteral("Yes to &All")},
        {TMsgDlgBtn::mbClose, mrClose, QStringLiteral("&Close")},
    };
    return botones;
}

MsgKind KindOf(TMsgDlgType t)
{
    // Without a default label the compiler can warn when a new dialog type is not handled;
    // mtCustom leaves the switch for the return below.
    switch (t) {
    case TMsgDlgType::mtWarning: return MsgKind::Warning;
    case TMsgDlgType::mtError: return MsgKind::Error;
    case TMsgDlgType::mtInformation: return MsgKind::Information;
    case TMsgDlgType::mtConfirmation: return MsgKind::Confirmation;
    case TMsgDlgType::mtCustom: break;
    }
    return MsgKind::Custom;
}

QString CaptionOf(TMsgDlgType t)
{
    switch (t) {
    case TMsgDlgType::mtWarning: return kCaptionAtencion;
    case TMsgDlgType::mtError: return kCaptionError;
    case TMsgDlgType::mtInformation: return kCaptionInformacion;
    case TMsgDlgType::mtConfirmation: return kCaptionConfirmar;
    case TMsgDlgType::mtCustom: break;
    }
    return kApplicationTitle;
}

NoticeKind NoticeOf(TMsgProcess t)
{
    switch (t) {
    case TMsgProcess::TMProcMail: return NoticeKind::Mail;
    case TMsgProcess::TMProcWorking: return NoticeKind::Working;
    case TMsgProcess::TMProcDB: return NoticeKind::Database;
    case TMsgProcess::TMFacturaaElectronica: return NoticeKind::ElectronicInvoice;
    }
    return NoticeKind::Working;
}

} // namespace

void Sm(const QString& str) { UserSeam().message(OkBox(MsgKind::Plain, kApplicationTitle, str)); }

void SmInt(qint64 nro) { Sm(QString::number(nro)); }

void MsjInfo(const QString& msj)
{
    if (!LeerIniSoundsMute())
        PlayWinBeep(MsgKind::Information);
    UserSeam().message(OkBox(MsgKind::Information, kCaptionInformacion, msj));
}

QString TextoComandoNoDisponible(const QString& caption) { return TextoOpcionNoDisponible(caption); }

void ComandoNoDisponible(const QString& caption) { MsjInfo(TextoComandoNoDisponible(caption)); }

// Only ErrorNoDisponible is turned into false; any other exception goes on to the caller. It is
// caught wherever llamada raises it, so work done before that point is not undone.
bool SiDisponible(const QString& caption, const std::function<void()>& llamada)
{
    try {
        llamada();
        return true;
    } catch (const ErrorNoDisponible&) {
        ComandoNoDisponible(caption);
        return false;
    }
}

void MsjError(const QString& msj, bool haceHalt)
{
    UserSeam().message(OkBox(MsgKind::Error, kCaptionError, msj));
    // Must follow the box, since the process ends here with exit code 1.
    if (haceHalt)
        HaltProcess(1);
}

bool MsgQuerySinResultado(int recCount, const QString& linea)
{
    // Only 0 counts as empty: a negative count, such as -1, gives false and shows nothing.
    if (recCount != 0)
        return false;
    UserSeam().message(OkBox(MsgKind::Information, kCaptionInformacion,
                             linea.isEmpty() ? QStringLiteral("Consulta sin Resultado.") : linea));
    return true;
}

bool MsgConfirma(const QString& linea)
{
    MessageRequest r;
    r.kind = MsgKind::Confirmation;
    r.caption = kCaptionConfirmar;
    r.text = linea;
    r.buttons = {{mrYes, kBotonSi}, {mrNo, kBotonNo}};
    r.defaultResult = mrYes;
    // Esc counts as No, so closing the question never confirms it.
    r.escapeResult = mrNo;
    // Lives until the function returns, after the answer is in, so the earlier mode comes back
    // even if message() throws.
    const EnterModeScope enterOff(false);
    return UserSeam().message(r) == mrYes;
}

bool MsgConfirmaPorDefectoNo(const QString& linea)
{
    MessageRequest r;
    r.kind = MsgKind::Confirmation;
    r.caption = kCaptionConfirmar;
    r.text = linea;
    r.buttons = {{mrYes, kBotonSi}, {mrNo, kBotonNo}};
    // The one difference from MsgConfirma: an Enter pressed without reading answers No.
    r.defaultResult = mrNo;
    r.escapeResult = mrNo;
    const EnterModeScope enterOff(false);
    return UserSeam().message(r) == mrYes;
}

int CustomMsgDlg(const QString& caption, const QString& msg, TMsgDlgType dlgType, const TMsgDlgButtons& buttons,
                 const QStringList& buttonCaptions)
{
    MessageRequest r;
    r.kind = KindOf(dlgType);
    r.caption = caption.isEmpty() ? CaptionOf(dlgType) : caption;
    r.text = msg;
    // Walks the table, not the caller's list, so the order of buttons does not matter and a
    // repeated one appears once. Asking for {mbCancel, mbYes} with captions {"Guardar", "Salir"}
    // gives Yes "Guardar" and Cancel "Salir".
    for (const BotonDlg& b : BotonesDlg()) {
        if (!buttons.contains(b.btn))
            continue;
        // The position the new button will take, counting only those already added. With fewer
        // captions than buttons the later ones keep their own; an empty caption in the list is
        // still used.
        const qsizetype i = r.buttons.size();
        r.buttons.append({b.result, i < buttonCaptions.size() ? buttonCaptions.at(i) : b.caption});
    }
    // A box always needs a button to close it, and first() and last() below need a list that is
    // not empty.
    if (r.buttons.isEmpty())
        r.buttons.append({mrOk, kBotonOK});
    auto has = [&](int result) {
        for (const MsgButton& b : r.buttons)
            if (b.result == result)
                return true;
        return false;
    };
    // The standard dialog's choice: OK or Yes take the focus, Esc answers
    // Cancel, else No, else OK.
    r.defaultResult = has(mrOk) ? mrOk : has(mrYes) ? mrYes : r.buttons.first().result;
    // With none of the three present Esc answers the last button: for Abort, Retry and Ignore that
    // is Ignore, while the default is Abort.
    r.escapeResult = has(mrCancel) ? mrCancel : has(mrNo) ? mrNo : has(mrOk) ? mrOk : r.buttons.last().result;
    return UserSeam().message(r);
}

// Takes the first range whose upper end reaches the number: 140 is above 129 and not above 150,
// the seventh end, so the result is 112 + 6 = 118, F7. The ranges hold 21 or 22 numbers, except
// the last, 238 to 254, with 17.
int RndKeyDeNumero(int numero)
{
    // Upper ends of the ranges of F1 .. F12.
    static const int hasta[12] = {21, 43, 65, 86, 108, 129, 150, 171, 193, 215, 237, 254};
    for (int i = 0; i < 12; ++i)
        if (numero <= hasta[i])
            return 112 + i;
    // Reached only by numbers above 254, which also give F12.
    return 123;
}

// Subtracting 111 turns the key code into the number on the key: 118 is shown as F7.
QString LineaConfirmaRnd(int rndKey) { return QStringLiteral("(F%1) CONFIRMAR       (N) Anular").arg(rndKey - 111); }

bool MsgConfirmaKeyRandom(const QString& linea)
{
    QRandomGenerator rng(quint32(QDateTime::currentMSecsSinceEpoch()));
    // bounded(255) excludes its limit, so the draw stays within the 0 to 254 that the ranges
    // cover.
    const int rndKey = RndKeyDeNumero(int(rng.bounded(255)));
    MessageRequest r;
    r.kind = MsgKind::Confirmation;
    r.caption = QStringLiteral("Confirme");
    r.text = linea;
    r.footer = LineaConfirmaRnd(rndKey);
    // Qt's codes for F1 to F12 are consecutive but do not start at 112, so the offset from 112 is
    // added to Key_F1. Footer and accepted key come from the same rndKey and must stay in step.
    // The decimal key may send a period or a comma depending on the keyboard layout, hence both.
    r.keys = {{Qt::Key_F1 + (rndKey - 112), false, mrOk},
              {Qt::Key_N, false, mrCancel},
              {Qt::Key_Period, true, mrCancel},
              {Qt::Key_Comma, true, mrCancel}};
    r.defaultResult = mrOk;
    r.escapeResult = mrCancel;
    return UserSeam().message(r) == mrOk;
}

void ShowMsgProcess(TMsgProcess tipoProceso, const QString& msj)
{
    UserSeam().showProcessNotice(NoticeOf(tipoProceso), msj, msj);
}

// The empty texts are what ask for closing, as Working is also a kind that gets shown.
// ShowMsgProcess with TMProcWorking and an empty msj makes this same call.
void HideMsgProcess() { UserSeam().showProcessNotice(NoticeKind::Working, QString(), QString()); }

} // namespace trv
