#pragma once
// A fresh program folder and user settings store for one test: points the
// program folder (TRV_PROGRAM_DIR) and the user's configuration folder
// (XDG_CONFIG_HOME) at new empty folders, and puts the previous ones back
// when it goes.
#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

namespace trv::test {

class TempProgramFolder {
public:
    TempProgramFolder();
    ~TempProgramFolder();
    TempProgramFolder(const TempProgramFolder&) = delete;
    TempProgramFolder& operator=(const TempProgramFolder&) = delete;

    // The program folder, with a trailing "/".
    QString folder() const;
    // A file of the program folder.
    QString file(const QString& name) const;
    // The user's configuration folder.
    QString config() const;

private:
    QTemporaryDir m_dir;
    QByteArray m_oldProgram;
    QByteArray m_oldConfig;
};

// The whole content of a file ("" when it cannot be read).
QByteArray ReadAll(const QString& fileName);
// Writes bytes to a file (replacing it); fails the test when it cannot.
void WriteAll(const QString& fileName, const QByteArray& bytes);

} // namespace trv::test
