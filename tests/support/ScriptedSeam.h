#pragma once
// A seam that answers from a script and records everything it was shown.
#include "core/seam/Seam.h"

#include <QList>
#include <QStringList>
#include <QVariant>
#include <deque>
#include <functional>

namespace trv::test {

struct SeamEvent {
    QString what; // "message", "askText", "openFileName", "saveFileName", "chooseFolder",
                  // "openDocument", "startProgram" (piped runs too), "notice"
    QString caption;
    QString text;          // message text, prompt, proposed path, document, program
    QStringList arguments; // program arguments
    MsgKind kind = MsgKind::Plain;
    QString value;              // a text question's initial value
    bool masked = false;        // a text question that hides what is typed
    int defaultResult = mrNone; // a message's answer proposed (the button with the focus)
};

class ScriptedSeam final : public Seam {
public:
    ScriptedSeam();           // installs itself
    ~ScriptedSeam() override; // puts back the previous seam

    // Answers, taken in order by the next question of any kind. A question
    // with no answer queued gets the default: the first button of a message,
    // cancel for dialogs, success for documents and programs.
    void answerMessage(int modalResult);
    void answerText(std::optional<QString> value);
    void answerFile(std::optional<QString> path);
    void answerProgram(ProgramResult result);
    // With this on, a program start that has no answer queued really starts
    // the program (and waits for it when asked to); it is recorded all the same.
    void runPrograms(bool on) { m_runPrograms = on; }
    // Called whenever a message is shown (after recording it).
    std::function<void(const MessageRequest&)> onMessage;

    const QList<SeamEvent>& events() const { return m_events; }
    QStringList messages() const; // texts of the messages shown, in order
    QString lastMessage() const;
    // "what:text" of every event in order; a save dialog shows the file name
    // it proposes without the folder it opens in (a setting of the user).
    QStringList steps() const;
    void clear() { m_events.clear(); }

    int message(const MessageRequest& request) override;
    std::optional<QString> askText(const TextRequest& request) override;
    std::optional<QString> openFileName(const FileDialogRequest& request) override;
    std::optional<QString> saveFileName(const FileDialogRequest& request) override;
    std::optional<QString> chooseFolder(const FileDialogRequest& request) override;
    bool openDocument(const QString& pathOrUrl) override;
    ProgramResult startProgram(const QString& program, const QStringList& arguments, bool waitForEnd) override;
    // Recorded as a start; the input handed over is kept in pipedInputs().
    // A queued program answer serves it too (with no output).
    PipedResult runProgramPiped(const QString& program, const QStringList& arguments, const QByteArray& input,
                                int timeoutMs) override;
    const QList<QByteArray>& pipedInputs() const { return m_pipedInputs; }
    void processNotice(const QString& caption, const QString& text) override;

private:
    std::deque<QVariant> m_answers;
    QList<SeamEvent> m_events;
    QList<QByteArray> m_pipedInputs;
    Seam* m_previous = nullptr;
    bool m_runPrograms = false;
    template <typename T>
    std::optional<T> take();
};

} // namespace trv::test
