/*
 * Works out the folder and the names of the files kept beside the executable, from the
 * application's path or the folder override. QCoreApplication must exist before these functions
 * are called, since it supplies the path.
 */
#include "core/settings/ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace trv {

QString ExecutablePath() { return QCoreApplication::applicationFilePath(); }

QString ExecutableFileName() { return QFileInfo(ExecutablePath()).fileName(); }

QString ProgramFolder()
{
    QString dir = qEnvironmentVariable(kProgramFolderVariable);
    if (dir.isEmpty())
        dir = QCoreApplication::applicationDirPath();
    if (dir.isEmpty())
        return QString();
    // A relative override is resolved against the current folder. cleanPath drops a final slash
    // except at the root, so "/opt/x/" is cleaned and gets its slash back, while "/" stays as it
    // is.
    dir = QDir::cleanPath(QDir(dir).absolutePath());
    if (!dir.endsWith(QLatin1Char('/')))
        dir += QLatin1Char('/');
    return dir;
}

QString NameAfterExecutable(const QString& exeFileName, const QString& extension)
{
    if (exeFileName.isEmpty())
        return QString();
    QString name = exeFileName.toLower();
    if (name.contains(QLatin1String(".exe")))
        return name.replace(QLatin1String(".exe"), extension);
    return name + extension;
}

QString FileBesideExecutable(const QString& extension)
{
    const QString folder = ProgramFolder();
    const QString name = NameAfterExecutable(ExecutableFileName(), extension);
    if (folder.isEmpty() || name.isEmpty())
        return QString();
    return folder + name;
}

} // namespace trv
