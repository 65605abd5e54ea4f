#pragma once
// The scanner in tests: SANE's configuration at a folder of the test whose
// dll.conf names only SANE's own test backend, and, when asked, a stand-in
// scanimage put first on PATH; both taken back at the end.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace trv::test {

class EntornoEscaner {
public:
    EntornoEscaner()
    {
        m_path = qgetenv("PATH");
        m_sane = qgetenv("SANE_CONFIG_DIR");
        QFile conf(m_dir.filePath(QStringLiteral("dll.conf")));
        conf.open(QIODevice::WriteOnly);
        conf.write("test\n");
        conf.close();
        qputenv("SANE_CONFIG_DIR", m_dir.path().toLocal8Bit());
    }
    ~EntornoEscaner()
    {
        qputenv("PATH", m_path);
        if (m_sane.isEmpty())
            qunsetenv("SANE_CONFIG_DIR");
        else
            qputenv("SANE_CONFIG_DIR", m_sane);
    }
    // scanimage becomes this shell script.
    void Sustituto(const QByteArray& cuerpo)
    {
        const QString bin = m_dir.filePath(QStringLiteral("bin"));
        QDir().mkpath(bin);
        QFile f(bin + QStringLiteral("/scanimage"));
        f.open(QIODevice::WriteOnly);
        f.write("#!/bin/sh\n" + cuerpo + "\n");
        f.close();
        f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        qputenv("PATH", bin.toLocal8Bit() + ':' + m_path);
    }

private:
    QTemporaryDir m_dir;
    QByteArray m_path;
    QByteArray m_sane;
};

} // namespace trv::test
