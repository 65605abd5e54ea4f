#pragma once
// The one seam between the module and the person or the machine around it.
// Everything that asks the user something or leaves the process goes through
// UserSeam(): message boxes, input and file dialogs, opening a document with
// the desktop, starting another program, the modeless process notice. The
// program installs the widget implementation; tests install a scripted one.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace trv {

// Modal results, numbered as the host's dialogs number them.
enum ModalResult : int {
    mrNone = 0,
    mrOk = 1,
    mrCancel = 2,
    mrAbort = 3,
    mrRetry = 4,
    mrIgnore = 5,
    mrYes = 6,
    mrNo = 7,
    mrClose = 8,
    mrAll = 12,
    mrNoToAll = 13,
    mrYesToAll = 14
};

enum class MsgKind { Plain, Information, Warning, Error, Confirmation, Custom };

struct MsgButton {
    int result = mrOk; // modal result returned when pressed
    QString caption;   // the text on the button
};

// A key that closes a message with a result (Qt::Key value; keypad for the
// keys of the numeric keypad).
struct MsgKey {
    int key = 0;
    bool keypad = false;
    int result = mrOk;
};

struct MessageRequest {
    MsgKind kind = MsgKind::Information;
    QString caption;          // window caption
    QString text;             // the message
    QList<MsgButton> buttons; // in the order shown
    int defaultResult = mrOk; // button with the focus
    int escapeResult = mrCancel;
    // A message answered by keys only: no buttons, only these keys close it,
    // every other key does nothing. The footer line tells which keys.
    QList<MsgKey> keys;
    QString footer;
};

// A box with the one button "OK", which Enter and Esc both answer.
MessageRequest OkBox(MsgKind kind, const QString& caption, const QString& text);

// Picture of the modeless process notice.
enum class NoticeKind { Mail, Working, Database, ElectronicInvoice };

struct FileDialogRequest {
    QString caption;
    QString path;   // folder to start in, or proposed file name
    QString filter; // "Text (*.txt);;All (*)"
};

struct TextRequest {
    QString caption;
    QString prompt;
    QString value;          // initial value
    bool masked = false;    // password echo
    bool multiline = false; // several lines, edited in the memo dialog
};

struct ProgramResult {
    bool started = false;
    int exitCode = -1; // meaningful only when waited for
    QString error;     // why it did not start
};

// A program run through pipes: what ProgramResult tells, and its output.
struct PipedResult {
    bool started = false;
    int exitCode = -1;     // -1 when it crashed or was killed
    QString error;         // why it did not start
    QByteArray output;     // its standard output
    bool timedOut = false; // it was still running at the bound and was killed
};

class Seam {
public:
    virtual ~Seam();

    // Shows a modal message and returns the modal result of the pressed button.
    virtual int message(const MessageRequest& request) = 0;
    // A one-line input; nullopt when cancelled.
    virtual std::optional<QString> askText(const TextRequest& request) = 0;
    virtual std::optional<QString> openFileName(const FileDialogRequest& request) = 0;
    virtual std::optional<QString> saveFileName(const FileDialogRequest& request) = 0;
    virtual std::optional<QString> chooseFolder(const FileDialogRequest& request) = 0;
    // Opens a file or an address with the desktop's associated program.
    virtual bool openDocument(const QString& pathOrUrl) = 0;
    // Starts a program by path with an argument list (never a shell line).
    virtual ProgramResult startProgram(const QString& program, const QStringList& arguments, bool waitForEnd) = 0;
    // Starts a program by path with an argument list, hands it `input` on its
    // standard input (then closed) and waits for its end at most `timeoutMs`
    // milliseconds; its standard output comes back in `output`, its error
    // output goes to the module's own. One still running at the bound is
    // killed (timedOut, exitCode -1). Nothing passes through a file.
    virtual PipedResult runProgramPiped(const QString& program, const QStringList& arguments, const QByteArray& input,
                                        int timeoutMs) = 0;
    // Modeless notice shown while a long operation runs; empty text hides it.
    virtual void processNotice(const QString& caption, const QString& text) = 0;
    // The same notice with the picture of its kind; by default the plain one.
    virtual void showProcessNotice(NoticeKind kind, const QString& caption, const QString& text)
    {
        processNotice(caption, text);
    }
};

// The installed seam. Before any is installed, a console seam answers: it
// prints messages to stderr and cancels every question.
Seam& UserSeam();
// Installs a seam (not owned); nullptr goes back to the console seam.
// Returns the previous one.
Seam* SetUserSeam(Seam* seam);

// Base for real seams: starts programs with QProcess.
class ProcessSeam : public Seam {
public:
    ProgramResult startProgram(const QString& program, const QStringList& arguments, bool waitForEnd) override;
    PipedResult runProgramPiped(const QString& program, const QStringList& arguments, const QByteArray& input,
                                int timeoutMs) override;
};

// What ProcessSeam::runProgramPiped does, for seams that really run programs.
PipedResult RunProgramPiped(const QString& program, const QStringList& arguments, const QByteArray& input,
                            int timeoutMs);

} // namespace trv
