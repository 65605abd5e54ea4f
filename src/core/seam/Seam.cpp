/*
 * Hands requests to the installed seam, or to a console one when none is installed. UserSeam()
 * looks at g_seam on each call, so a change by SetUserSeam counts from the next request. The
 * console seam cannot ask anybody, so it prints and picks an answer from the request, but it
 * starts programs for real through ProcessSeam.
 */
#include "core/seam/Seam.h"

#include "core/seam/Captions.h"

#include <QDeadlineTimer>
#include <QProcess>
#include <cstdio>

namespace trv {

Seam::~Seam() = default;

MessageRequest OkBox(MsgKind kind, const QString& caption, const QString& text)
{
    MessageRequest r;
    r.kind = kind;
    r.caption = caption;
    r.text = text;
    r.buttons = {{mrOk, kBotonOK}};
    r.defaultResult = mrOk;
    r.escapeResult = mrOk;
    return r;
}

ProgramResult ProcessSeam::startProgram(const QString& program, const QStringList& arguments, bool waitForEnd)
{
    ProgramResult r;
    // A detached program is not followed after its start, so exitCode stays -1.
    if (!waitForEnd) {
        r.started = QProcess::startDetached(program, arguments);
        if (!r.started)
            r.error = QStringLiteral("No se pudo iniciar %1").arg(program);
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
    p.waitForFinished(-1);
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    return r;
}

PipedResult ProcessSeam::runProgramPiped(const QString& program, const QStringList& arguments, const QByteArray& input,
                                         int timeoutMs)
{
    return RunProgramPiped(program, arguments, input, timeoutMs);
}

PipedResult RunProgramPiped(const QString& program, const QStringList& arguments, const QByteArray& input,
                            int timeoutMs)
{
    PipedResult r;
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(program, arguments);
    if (!p.waitForStarted()) {
        r.error = p.errorString();
        return r;
    }
    r.started = true;
    // The bound counts from here; the wait for the start is not part of it.
    QDeadlineTimer limite(timeoutMs);
    p.write(input);
    p.closeWriteChannel(); // once what was written has gone down the pipe
    // The output is gathered as it comes, so a program that writes more than
    // a pipe holds is never stalled.
    while (p.state() != QProcess::NotRunning && !limite.hasExpired()) {
        // Short waits let the output be drained between them: with 450 ms left and the program
        // still running, they last at most 200, 200 and about 50 ms.
        p.waitForFinished(int(qMin<qint64>(limite.remainingTime(), 200)));
        r.output += p.readAllStandardOutput();
    }
    if (p.state() != QProcess::NotRunning) {
        r.timedOut = true;
        p.kill();
        p.waitForFinished(-1);
        // The partial output is dropped so that it cannot be taken for a whole one; exitCode keeps
        // its initial -1.
        r.output.clear();
        return r;
    }
    r.output += p.readAllStandardOutput();
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    return r;
}

namespace {

class ConsoleSeam final : public ProcessSeam {
public:
    int message(const MessageRequest& m) override
    {
        std::fprintf(stderr, "[%s] %s\n", qUtf8Printable(m.caption), qUtf8Printable(m.text));
        if (!m.keys.isEmpty())
            return m.escapeResult;
        if (m.buttons.size() <= 1)
            return m.buttons.isEmpty() ? mrOk : m.buttons.first().result;
        // With several buttons and nobody to press them, the Esc answer stands: the question from
        // PreguntasPantallaPorSeam gets mrNo, and its Confirmar gives false.
        return m.escapeResult;
    }
    std::optional<QString> askText(const TextRequest&) override { return std::nullopt; }
    std::optional<QString> openFileName(const FileDialogRequest&) override { return std::nullopt; }
    std::optional<QString> saveFileName(const FileDialogRequest&) override { return std::nullopt; }
    std::optional<QString> chooseFolder(const FileDialogRequest&) override { return std::nullopt; }
    bool openDocument(const QString&) override { return false; }
    void processNotice(const QString&, const QString& text) override
    {
        if (!text.isEmpty())
            std::fprintf(stderr, "%s\n", qUtf8Printable(text));
    }
};

ConsoleSeam& Console()
{
    static ConsoleSeam console;
    return console;
}

Seam* g_seam = nullptr;

} // namespace

Seam& UserSeam() { return g_seam ? *g_seam : Console(); }

// Passing the returned pointer back restores what was in force, nullptr standing for the console
// seam. Only the pointer is kept, so a seam must be replaced here before it is destroyed.
Seam* SetUserSeam(Seam* seam)
{
    Seam* previous = g_seam;
    g_seam = seam;
    return previous;
}

} // namespace trv
