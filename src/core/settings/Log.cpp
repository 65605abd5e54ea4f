#include "core/settings/Log.h"

#include "core/seam/AppError.h"
#include "core/text/Cp1252.h"
#include "core/seam/ExitPath.h"
#include "core/settings/ProgramFolder.h"
#include "core/settings/IniSistema.h"

#include <QFile>
#include <QSaveFile>
#include <QTime>

namespace trv {
namespace {

QString g_nombreLog;

void Write(const QString& fileName, QIODevice::OpenMode mode, const QString& line)
{
    QFile f(fileName);
    const QByteArray bytes = ToCp1252(line) + "\r\n";
    if (!f.open(mode) || f.write(bytes) != bytes.size() || !f.flush())
        throw AppError(QStringLiteral("No se pudo escribir el archivo %1: %2").arg(fileName, f.errorString()));
}

} // namespace

QString NombreLog() { return g_nombreLog; }

QString LineaLog(const QString& linea, const QDateTime& fechaHora)
{
    const QDateTime when = fechaHora.isValid() ? fechaHora : QDateTime::currentDateTime();
    return when.toString(QStringLiteral("yy-MM-dd HH:mm")) + QStringLiteral(" - ") + linea;
}

void CrearLog()
{
    Write(g_nombreLog, QIODevice::WriteOnly | QIODevice::Truncate, LineaLog(kLogInicio, {}));
}

void AgregaLOG(const QString& linea, const QDateTime& fechaHora)
{
    if (g_nombreLog.isEmpty())
        g_nombreLog = FileBesideExecutable(QStringLiteral(".Log"));
    if (!QFile::exists(g_nombreLog))
        CrearLog();
    Write(g_nombreLog, QIODevice::WriteOnly | QIODevice::Append, LineaLog(linea, fechaHora));
}

void InicLog()
{
    g_nombreLog = FileBesideExecutable(QStringLiteral(".Log"));
    if (QFile::exists(g_nombreLog))
        AgregaLOG(kLogInicio);
    else
        CrearLog();
    AddFinalizer([] {
        if (!g_nombreLog.isEmpty() && QFile::exists(g_nombreLog))
            AgregaLOG(kLogFin);
    });
}

QString QueryDebug(const QString& owner, const QString& component, const QString& sql)
{
    if (!LeerIniQueryDebug())
        return QString();
    const QString name = owner + QLatin1Char('_') + component + QLatin1Char('_')
                         + QTime::currentTime().toString(QStringLiteral("HHmmss")) + QStringLiteral(".Sql");
    QStringList lines = sql.split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    QByteArray bytes;
    for (QString& l : lines) {
        if (l.endsWith(QLatin1Char('\r')))
            l.chop(1);
        bytes += ToCp1252(l) + "\r\n";
    }
    QSaveFile f(name);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit())
        throw AppError(QStringLiteral("No se pudo escribir el archivo %1: %2").arg(name, f.errorString()));
    return name;
}

} // namespace trv
