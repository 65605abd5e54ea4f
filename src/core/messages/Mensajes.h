#pragma once
// Message boxes: how forms, the guard and the program talk to the user.
// Logic never calls them: it raises DbError/AppError or returns its messages,
// and the form shows them. MsjError with its halt flag is the one way to end
// the program after a message.
#include <QList>
#include <QString>
#include <QStringList>

#include "core/seam/Captions.h"

namespace trv {


// Kind of the message form.
enum class TMsj { MsjEspera, MsjConfirmacion, MsjConfirmacionRandomKey, MsjProcess };
// Kind of process notice; decides its picture.
enum class TMsgProcess { TMProcMail, TMProcWorking, TMProcDB, TMFacturaaElectronica };

// Plain message box with the text; SmInt with a number.
void Sm(const QString& str);
void SmInt(qint64 nro);

// Information sound (unless muted), then an information box with an OK button.
void MsjInfo(const QString& msj);
// Error box with an OK button, without sound; with haceHalt the process ends
// after it through the exit path.
void MsjError(const QString& msj, bool haceHalt = false);

// The information of a command whose screen this version of the module
// does not have yet, naming its caption.
QString TextoComandoNoDisponible(const QString& caption);
void ComandoNoDisponible(const QString& caption);

// What a scanning command tells on a workstation without a scanner.
inline const QString kSinEscaner =
    QStringLiteral("No se encuentran dispositivos disponibles para escanear una imagen.");

// When recCount is 0 shows an information box with linea ("Consulta sin
// Resultado." when empty). Returns whether recCount is 0.
bool MsgQuerySinResultado(int recCount, const QString& linea = QString());

// Yes/No confirmation; true on Yes. The Enter-moves-focus mode is off while
// the box is shown and restored afterwards.
bool MsgConfirma(const QString& linea);
// The same question with "No" as the default answer (the button with the
// focus): for a step that is most likely a mistake.
bool MsgConfirmaPorDefectoNo(const QString& linea);

// Type and buttons of CustomMsgDlg, in the order the dialog holds its buttons.
enum class TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };
enum class TMsgDlgBtn {
    mbYes,
    mbNo,
    mbOK,
    mbCancel,
    mbAbort,
    mbRetry,
    mbIgnore,
    mbAll,
    mbNoToAll,
    mbYesToAll,
    mbClose
};
using TMsgDlgButtons = QList<TMsgDlgBtn>;

// A standard message dialog with its own caption whose buttons, in the order
// the dialog holds them, take the captions given (the rest keep theirs).
// Returns the modal result of the pressed button.
int CustomMsgDlg(const QString& caption, const QString& msg, TMsgDlgType dlgType, const TMsgDlgButtons& buttons,
                 const QStringList& buttonCaptions);

// A confirmation that cannot be given by reflex: the user must press a
// function key chosen at random; N or the keypad's decimal key cancel.
bool MsgConfirmaKeyRandom(const QString& linea);
// The function key for a number drawn from 0 to 254, as a virtual key code
// (112 for F1 up to 123 for F12).
int RndKeyDeNumero(int numero);
// The line under the message: "(F7) CONFIRMAR       (N) Anular".
QString LineaConfirmaRnd(int rndKey);

// Shows the modeless process notice (replacing one already shown) and
// returns at once; HideMsgProcess closes it.
void ShowMsgProcess(TMsgProcess tipoProceso, const QString& msj);
void HideMsgProcess();

} // namespace trv
