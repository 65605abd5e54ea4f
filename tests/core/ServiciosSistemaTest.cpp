/*
 * Checks the helpers that reach outside the program: opening documents, starting programs, listing
 * folders, reading versions and resources, and downloading. Each test gets its own temporary
 * program folder and a scripted seam, where opened documents and started programs turn up as
 * events to compare. Downloads talk to a small loopback server whose thread serves a single
 * connection, so a test builds one server for each request it expects to be answered.
 */
#include "core/seam/AppError.h"
#include "core/settings/ProgramFolder.h"
#include "core/settings/Recursos.h"
#include "core/settings/ServiciosSistema.h"
#include "support/ScriptedSeam.h"
#include "support/TempProgramFolder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <thread>

using namespace trv;
using namespace trv::test;

namespace {

// A one-request HTTP server on the loopback address, answering with a fixed
// reply.
class OneShotServer {
public:
    // The socket is already listening when the constructor returns, so a client can connect even
    // if the thread has not reached accept yet. The thread starts last because it reads m_fd and
    // m_reply.
    explicit OneShotServer(QByteArray reply) : m_reply(std::move(reply))
    {
        m_fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the system pick a free port; getsockname then reads back the number that
        // url() needs.
        a.sin_port = 0;
        ::bind(m_fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
        ::listen(m_fd, 1);
        socklen_t len = sizeof a;
        ::getsockname(m_fd, reinterpret_cast<sockaddr*>(&a), &len);
        m_port = ntohs(a.sin_port);
        m_thread = std::thread([this] {
            const int c = ::accept(m_fd, nullptr, nullptr);
            if (c < 0)
                return;
            char buf[4096];
            QByteArray request;
            // The headers may come in several pieces, so reading goes on to the blank line that
            // ends them. Closing with unread request bytes could reset the connection and lose the
            // reply.
            while (!request.contains("\r\n\r\n")) {
                const ssize_t n = ::recv(c, buf, sizeof buf, 0);
                if (n <= 0)
                    break;
                request.append(buf, int(n));
            }
            ::send(c, m_reply.constData(), size_t(m_reply.size()), 0);
            ::close(c);
        });
    }
    // On Linux, shutting down the listening socket wakes an accept that no client reached, so the
    // thread can end. The join is needed because destroying a joinable std::thread terminates the
    // process.
    ~OneShotServer()
    {
        ::shutdown(m_fd, SHUT_RDWR);
        ::close(m_fd);
        m_thread.join();
    }
    QString url(const char* path) const
    {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(m_port).arg(QLatin1String(path));
    }

private:
    QByteArray m_reply;
    int m_fd = -1;
    quint16 m_port = 0;
    std::thread m_thread;
};

} // namespace

class WinToolsTest : public ::testing::Test {
protected:
    TempProgramFolder program;
    ScriptedSeam seam;
};

TEST_F(WinToolsTest, FilesAreOpenedAndProgramsStartedThroughTheSeam)
{
    const QString doc = program.file(QStringLiteral("certificado.pdf"));
    ExecFromShell(doc); // missing: nothing
    EXPECT_TRUE(seam.events().isEmpty());
    WriteAll(doc, "%PDF");
    ExecFromShell(doc);
    ASSERT_EQ(seam.events().size(), 1);
    EXPECT_EQ(seam.events()[0].what, QStringLiteral("openDocument"));
    EXPECT_EQ(seam.events()[0].text, doc);

    seam.clear();
    ExecHideCommand(QString(), {QStringLiteral("x")});
    EXPECT_TRUE(seam.events().isEmpty());
    // A shell would split or run these. Comparing the whole list shows that they arrive as three
    // separate, unchanged arguments.
    const QStringList args{QStringLiteral("a b"), QStringLiteral("; rm -rf /"), QStringLiteral("$(x)")};
    ExecHideCommand(QStringLiteral("/usr/bin/programa"), args);
    ASSERT_EQ(seam.events().size(), 1);
    EXPECT_EQ(seam.events()[0].what, QStringLiteral("startProgram"));
    EXPECT_EQ(seam.events()[0].text, QStringLiteral("/usr/bin/programa"));
    EXPECT_EQ(seam.events()[0].arguments, args);
}

TEST_F(WinToolsTest, FolderListingFollowsTheMask)
{
    for (const char* name : {"b.jpg", "A.JPG", "c.png", "d.jpg.txt"})
        WriteAll(program.file(QLatin1String(name)), "x");
    QDir().mkpath(program.file(QStringLiteral("sub.jpg")));
    const QString dir = program.folder().chopped(1); // without the trailing "/"
    // The mask ignores case, so A.JPG is listed, and must fit the whole name, so d.jpg.txt is not.
    // The folder sub.jpg is left out as well, and the paths are complete although dir has no final
    // slash.
    EXPECT_EQ(GetArchivosDirectorio(dir, QStringLiteral("*.jpg"), true),
              (QStringList{program.file(QStringLiteral("A.JPG")), program.file(QStringLiteral("b.jpg"))}));
    // With false as the last argument the names come back without folder or extension.
    EXPECT_EQ(GetArchivosDirectorio(program.folder(), QStringLiteral("*.jpg"), false), (QStringList{"A", "b"}));
    EXPECT_TRUE(GetArchivosDirectorio(program.file(QStringLiteral("nada")), QStringLiteral("*"), true).isEmpty());

    // Makes f000.dat to f259.dat; the list stops at 255 of these 260 matches.
    for (int i = 0; i < 260; ++i)
        WriteAll(program.file(QStringLiteral("f%1.dat").arg(i, 3, 10, QLatin1Char('0'))), "x");
    EXPECT_EQ(GetArchivosDirectorio(program.folder(), QStringLiteral("*.dat"), true).size(), 255);
}

TEST_F(WinToolsTest, TemporaryFolderAndVersions)
{
    const QString tmp = GetWindowsTempDir();
    EXPECT_TRUE(tmp.endsWith(QLatin1Char('/')));
    EXPECT_TRUE(QDir(tmp).exists());

    const QString own = GetVersionExe(ExecutablePath());
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d+\\.\\d+\\.\\d+\\.\\d+$")).match(own).hasMatch())
        << own.toStdString();
    const QString other = program.file(QStringLiteral("otro"));
    WriteAll(other, "sin version");
    EXPECT_EQ(GetVersionExe(other), QString());
    EXPECT_EQ(GetVersionExe(program.file(QStringLiteral("no-existe"))), QString());
}

TEST_F(WinToolsTest, ResourcesThatAreNotThereRaise)
{
    // An empty target gives false without raising. A resource that is missing raises when there is
    // a target, and must not leave an empty file behind.
    EXPECT_FALSE(GetBinFromRES(QStringLiteral("Conexiones"), QString()));
    EXPECT_THROW(GetBinFromRES(QStringLiteral("NoHay"), program.file(QStringLiteral("x.bin"))), AppError);
    EXPECT_FALSE(QFile::exists(program.file(QStringLiteral("x.bin"))));
}

TEST_F(WinToolsTest, DownloadSavesTheBody)
{
    // The length of 5 counts the four letters and the line feed.
    OneShotServer server("HTTP/1.0 200 OK\r\nContent-Length: 5\r\n\r\nhola\n");
    const QString out = program.file(QStringLiteral("bajado.txt"));
    EXPECT_TRUE(DownloadFileFromInternet(server.url("/archivo.txt"), out));
    EXPECT_EQ(ReadAll(out), QByteArray("hola\n"));
}

TEST_F(WinToolsTest, AFailedDownloadLeavesNoFile)
{
    const QString out = program.file(QStringLiteral("bajado.txt"));
    EXPECT_FALSE(DownloadFileFromInternet(QString(), out));
    EXPECT_FALSE(DownloadFileFromInternet(QStringLiteral("http://127.0.0.1:1/"), QString()));
    {
        // The error page has a complete body, so only the status can tell the download to refuse
        // it.
        OneShotServer server("HTTP/1.0 404 Not Found\r\nContent-Length: 3\r\n\r\nno\n");
        EXPECT_FALSE(DownloadFileFromInternet(server.url("/falta"), out));
    }
    EXPECT_FALSE(QFile::exists(out));
    {
        // The connection drops before the promised body arrives.
        OneShotServer server("HTTP/1.0 200 OK\r\nContent-Length: 100\r\n\r\nparcial");
        EXPECT_FALSE(DownloadFileFromInternet(server.url("/corto"), out));
    }
    EXPECT_FALSE(QFile::exists(out));
    // Only web addresses are fetched.
    WriteAll(program.file(QStringLiteral("local.txt")), "x");
    // The local file exists and has content, so the refusal cannot come from a missing source.
    EXPECT_FALSE(DownloadFileFromInternet(QStringLiteral("file://") + program.file(QStringLiteral("local.txt")), out));
    EXPECT_FALSE(QFile::exists(out));
}
