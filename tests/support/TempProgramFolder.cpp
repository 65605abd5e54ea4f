/*
 * Points two environment variables at subfolders of a temporary directory for as long as an object
 * lives, and reads or writes whole files for tests. The constructor saves the old values before it
 * sets its own, then calls OlvidarNombreLog; the destructor puts them back and calls it again. Its
 * body runs before m_dir is destroyed, so the variables have stopped naming the directory by the
 * time that is deleted.
 */
#include "TempProgramFolder.h"

#include "core/settings/Log.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

namespace trv::test {

TempProgramFolder::TempProgramFolder()
    : m_oldProgram(qgetenv("TRV_PROGRAM_DIR")), m_oldConfig(qgetenv("XDG_CONFIG_HOME"))
{
    EXPECT_TRUE(m_dir.isValid());
    QDir().mkpath(m_dir.filePath(QStringLiteral("programa")));
    QDir().mkpath(m_dir.filePath(QStringLiteral("config")));
    qputenv("TRV_PROGRAM_DIR", QFile::encodeName(m_dir.filePath(QStringLiteral("programa"))));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_dir.filePath(QStringLiteral("config"))));
    // The log follows the program folder, here and when it is put back.
    OlvidarNombreLog();
}

TempProgramFolder::~TempProgramFolder()
{
    qputenv("TRV_PROGRAM_DIR", m_oldProgram);
    qputenv("XDG_CONFIG_HOME", m_oldConfig);
    OlvidarNombreLog();
}

QString TempProgramFolder::folder() const { return m_dir.filePath(QStringLiteral("programa")) + QLatin1Char('/'); }

QString TempProgramFolder::file(const QString& name) const { return folder() + name; }

QString TempProgramFolder::config() const { return m_dir.filePath(QStringLiteral("config")); }

QByteArray ReadAll(const QString& fileName)
{
    QFile f(fileName);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void WriteAll(const QString& fileName, const QByteArray& bytes)
{
    QFile f(fileName);
    // A failed ASSERT returns from WriteAll only: the calling test is marked failed but goes on.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << fileName.toStdString();
    ASSERT_EQ(f.write(bytes), bytes.size());
}

} // namespace trv::test
