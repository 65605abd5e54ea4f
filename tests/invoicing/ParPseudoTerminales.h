// Two pseudo-terminals joined by socat: the program under test opens one as
// its serial device (Puerto()), the test holds the other (Fd()), raw.
#pragma once

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QTemporaryDir>
#include <QThread>

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

namespace trv::test {

class ParPseudoTerminales {
public:
    // `banderas` are added to the opening of the test's end (O_NONBLOCK).
    explicit ParPseudoTerminales(int banderas = 0)
    {
        const QString lado = m_dir.path() + QStringLiteral("/lado");
        m_puerto = m_dir.path() + QStringLiteral("/puerto");
        m_socat.setProgram(QStandardPaths::findExecutable(QStringLiteral("socat")));
        m_socat.setArguments(
            {QStringLiteral("pty,raw,echo=0,link=") + lado, QStringLiteral("pty,raw,echo=0,link=") + m_puerto});
        m_socat.start();
        if (!m_socat.waitForStarted(5000))
            return;
        for (int i = 0; i < 100 && !(QFileInfo::exists(lado) && QFileInfo::exists(m_puerto)); ++i)
            QThread::msleep(50);
        m_fd = ::open(QFile::encodeName(lado).constData(), O_RDWR | O_NOCTTY | banderas);
        if (m_fd < 0)
            return;
        termios t{};
        if (::tcgetattr(m_fd, &t) == 0) {
            ::cfmakeraw(&t);
            ::tcsetattr(m_fd, TCSANOW, &t);
        }
    }
    ~ParPseudoTerminales()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_socat.terminate();
        m_socat.waitForFinished(3000);
    }
    ParPseudoTerminales(const ParPseudoTerminales&) = delete;
    ParPseudoTerminales& operator=(const ParPseudoTerminales&) = delete;

    bool Abierto() const { return m_fd >= 0; }
    int Fd() const { return m_fd; }
    // The device the program under test opens.
    QString Puerto() const { return m_puerto; }

private:
    QTemporaryDir m_dir;
    QString m_puerto;
    QProcess m_socat;
    int m_fd = -1;
};

} // namespace trv::test
