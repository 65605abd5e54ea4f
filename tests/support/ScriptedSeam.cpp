/*
 * Stands in for the user and the system in tests: construction installs the object as the user
 * seam, and each request is logged in m_events before it is answered. Answers wait in one queue
 * shared by the requests that take one, so a test must queue them in the order the code under test
 * will ask. take() removes the front one; an invalid QVariant there means cancel. clear() drops
 * the events but leaves queued answers and piped inputs.
 */
#include "ScriptedSeam.h"

#include <QFileInfo>
#include <QProcess>

#include <stdexcept>

Q_DECLARE_METATYPE(trv::ProgramResult)

namespace trv::test {

namespace {
struct NoValue {};
} // namespace

// Seams nest, so they must be destroyed in reverse order of construction for the right one to come
// back.
ScriptedSeam::ScriptedSeam() { m_previous = SetUserSeam(this); }

ScriptedSeam::~ScriptedSeam() { SetUserSeam(m_previous); }

void ScriptedSeam::answerMessage(int modalResult) { m_answers.emplace_back(modalResult); }

void ScriptedSeam::answerText(std::optional<QString> value)
{
    // An empty optional still takes a place in the queue, so a scripted cancel is spent by one
    // question and not skipped.
    m_answers.emplace_back(value ? QVariant(*value) : QVariant());
}

void ScriptedSeam::answerFile(std::optional<QString> path) { answerText(std::move(path)); }

void ScriptedSeam::answerProgram(ProgramResult result) { m_answers.emplace_back(QVariant::fromValue(result)); }

// Gives nullopt both for an empty queue and for a queued cancel; callers that treat the two
// differently test m_answers first.
template <typename T>
std::optional<T> ScriptedSeam::take()
{
    if (m_answers.empty())
        return std::nullopt;
    QVariant v = m_answers.front();
    m_answers.pop_front();
    if (!v.isValid())
        return std::nullopt;
    // The answer is already off the queue when this throws, for example when message() meets a
    // ProgramResult.
    if (!v.canConvert<T>())
        throw std::logic_error("scripted answer of the wrong kind");
    return v.value<T>();
}

QStringList ScriptedSeam::messages() const
{
    QStringList out;
    for (const SeamEvent& e : m_events)
        if (e.what == QLatin1String("message"))
            out << e.text;
    return out;
}

QStringList ScriptedSeam::steps() const
{
    QStringList out;
    // A proposed /tmp/x/libro.txt gives "saveFileName:libro.txt".
    for (const SeamEvent& e : m_events)
        out << e.what + QLatin1Char(':') +
                   (e.what == QLatin1String("saveFileName") ? QFileInfo(e.text).fileName() : e.text);
    return out;
}

QString ScriptedSeam::lastMessage() const
{
    const QStringList m = messages();
    return m.isEmpty() ? QString() : m.last();
}

int ScriptedSeam::message(const MessageRequest& r)
{
    SeamEvent e;
    e.what = QStringLiteral("message");
    e.caption = r.caption;
    e.text = r.text;
    e.kind = r.kind;
    e.defaultResult = r.defaultResult;
    m_events.append(e);
    // Runs before the queue is looked at, so the callback can still queue the answer to this very
    // message.
    if (onMessage)
        onMessage(r);
    if (m_answers.empty())
        return r.buttons.isEmpty() ? mrOk : r.buttons.first().result;
    return take<int>().value_or(r.escapeResult);
}

std::optional<QString> ScriptedSeam::askText(const TextRequest& r)
{
    m_events.append({QStringLiteral("askText"), r.caption, r.prompt, {}, MsgKind::Plain, r.value, r.masked, mrNone});
    return take<QString>();
}

std::optional<QString> ScriptedSeam::openFileName(const FileDialogRequest& r)
{
    m_events.append({QStringLiteral("openFileName"), r.caption, r.path, {}, MsgKind::Plain, {}, false, mrNone});
    return take<QString>();
}

std::optional<QString> ScriptedSeam::saveFileName(const FileDialogRequest& r)
{
    m_events.append({QStringLiteral("saveFileName"), r.caption, r.path, {}, MsgKind::Plain, {}, false, mrNone});
    return take<QString>();
}

std::optional<QString> ScriptedSeam::chooseFolder(const FileDialogRequest& r)
{
    m_events.append({QStringLiteral("chooseFolder"), r.caption, r.path, {}, MsgKind::Plain, {}, false, mrNone});
    return take<QString>();
}

bool ScriptedSeam::openDocument(const QString& pathOrUrl)
{
    m_events.append({QStringLiteral("openDocument"), {}, pathOrUrl, {}, MsgKind::Plain, {}, false, mrNone});
    return true;
}

ProgramResult ScriptedSeam::startProgram(const QString& program, const QStringList& arguments, bool wait)
{
    m_events.append({QStringLiteral("startProgram"), {}, program, arguments, MsgKind::Plain, {}, false, mrNone});
    // A queued answer wins over really running the program.
    if (m_answers.empty() && m_runPrograms) {
        ProgramResult r;
        if (!wait) {
            r.started = QProcess::startDetached(program, arguments);
            return r;
        }
        QProcess p;
        p.setProcessChannelMode(QProcess::ForwardedChannels);
        p.start(program, arguments);
        if (!p.waitForStarted()) {
            r.error = p.errorString();
            return r;
        }
        r.started = true;
        // -1 waits without limit; the default would give up after 30 seconds.
        p.waitForFinished(-1);
        // A crashed program has no meaningful exit code, so it reports -1.
        r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
        return r;
    }
    if (m_answers.empty())
        return ProgramResult{true, 0, {}};
    return take<ProgramResult>().value_or(ProgramResult{});
}

PipedResult ScriptedSeam::runProgramPiped(const QString& program, const QStringList& arguments, const QByteArray& input,
                                          int timeoutMs)
{
    m_events.append({QStringLiteral("startProgram"), {}, program, arguments, MsgKind::Plain, {}, false, mrNone});
    // Grows only on piped runs, so its indexes don't match those of events().
    m_pipedInputs.append(input);
    if (m_answers.empty() && m_runPrograms)
        return RunProgramPiped(program, arguments, input, timeoutMs);
    PipedResult r;
    const ProgramResult a =
        m_answers.empty() ? ProgramResult{true, 0, {}} : take<ProgramResult>().value_or(ProgramResult{});
    r.started = a.started;
    r.exitCode = a.exitCode;
    r.error = a.error;
    return r;
}

// Takes no answer, so a notice never shifts the script.
void ScriptedSeam::processNotice(const QString& caption, const QString& text)
{
    m_events.append({QStringLiteral("notice"), caption, text, {}, MsgKind::Plain, {}, false, mrNone});
}

} // namespace trv::test
