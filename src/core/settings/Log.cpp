/*
 * Appends stamped lines to a log whose path is kept in one global, turns caught exceptions into
 * log text and dumps SQL to files of their own. A log line gets its stamp in LineaLog and reaches
 * the disk through Write. AgregaLOG also works before InicLog, since it fills in a missing path
 * and creates a missing log itself. InicLog adds the opening line and registers the closing one.
 */
#include "core/settings/Log.h"
#include "core/settings/LogFalla.h"

#include "core/seam/AppError.h"
#include "core/seam/DbError.h"
#include "core/text/Cp1252.h"
#include "core/seam/ExitPath.h"
#include "core/settings/ProgramFolder.h"
#include "core/settings/IniSistema.h"
#include "core/settings/ArchivosTexto.h"

#include <QFile>
#include <QSaveFile>
#include <QTime>

namespace trv {
namespace {

QString g_nombreLog;

// The log and the query dumps hold SQL with the company's data: only their
// owner reads them.
constexpr QFileDevice::Permissions kSoloDueno = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

// The log is read on this machine's terminals and editors, which take UTF-8.
void Write(const QString& fileName, bool vaciar, const QString& line)
{
    EscribirArchivoDirecto(fileName, line.toUtf8() + "\r\n", vaciar, kSoloDueno);
}

} // namespace

QString NombreLog() { return g_nombreLog; }

void OlvidarNombreLog() { g_nombreLog.clear(); }

QString LineaLog(const QString& linea, const QDateTime& fechaHora)
{
    const QDateTime when = fechaHora.isValid() ? fechaHora : QDateTime::currentDateTime();
    return when.toString(QStringLiteral("yy-MM-dd HH:mm")) + QStringLiteral(" - ") + linea;
}

void CrearLog() { Write(g_nombreLog, true, LineaLog(kLogInicio, {})); }

void AgregaLOG(const QString& linea, const QDateTime& fechaHora)
{
    if (g_nombreLog.isEmpty())
        g_nombreLog = FileBesideExecutable(QStringLiteral(".Log"));
    if (!QFile::exists(g_nombreLog))
        CrearLog();
    Write(g_nombreLog, false, LineaLog(linea, fechaHora));
}

QString LineaFalla(const QString& donde, const std::exception& e)
{
    if (const auto* db = dynamic_cast<const DbError*>(&e)) {
        // The statement's opening words name the table it touched.
        const QString sentencia = db->statement().simplified().left(120);
        // The last two texts go in through a single arg call, so a "%1" or "%4" inside the
        // server's message is not taken for a place marker.
        return QStringLiteral("%1: error %2 del servidor: %3%4")
            .arg(donde)
            .arg(db->nativeCode())
            .arg(db->text(), sentencia.isEmpty() ? QString() : QStringLiteral(" [") + sentencia + QLatin1Char(']'));
    }
    if (const auto* app = dynamic_cast<const AppError*>(&e))
        return donde + QStringLiteral(": ") + app->text();
    return donde + QStringLiteral(": ") + QString::fromUtf8(e.what());
}

void LogFalla(const QString& donde, const std::exception& e)
{
    try {
        AgregaLOG(LineaFalla(donde, e));
    } catch (const AppError&) {
    }
}

void InicLog()
{
    g_nombreLog = FileBesideExecutable(QStringLiteral(".Log"));
    if (QFile::exists(g_nombreLog)) {
        // A log an earlier version left readable by others becomes the owner's.
        QFile::setPermissions(g_nombreLog, kSoloDueno);
        AgregaLOG(kLogInicio);
    } else {
        CrearLog();
    }
    AddFinalizer([] {
        // Checked when the process ends, not at registration: if the name was forgotten or the log
        // deleted meanwhile, no new log is created just to hold a closing line.
        if (!g_nombreLog.isEmpty() && QFile::exists(g_nombreLog))
            AgregaLOG(kLogFin);
    });
}

QString QueryDebug(const QString& owner, const QString& component, const QString& sql)
{
    if (!LeerIniQueryDebug())
        return QString();
    const QString name = owner + QLatin1Char('_') + component + QLatin1Char('_') +
                         QTime::currentTime().toString(QStringLiteral("HHmmss")) + QStringLiteral(".Sql");
    // In the program folder, beside the log, whatever the current folder.
    const QString path = ProgramFolder() + name;
    QStringList lines = sql.split(QLatin1Char('\n'));
    // A final line feed leaves an empty last piece: "a\nb\n" is two lines, not three.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    QByteArray bytes;
    for (QString& l : lines) {
        // Text that already has CR LF ends would otherwise come out as CR CR LF.
        if (l.endsWith(QLatin1Char('\r')))
            l.chop(1);
        bytes += ToCp1252(l) + "\r\n";
    }
    QSaveFile f(path);
    // The permissions are narrowed before the first byte is written, and the dump appears under
    // its name only at commit, so a failed write leaves no partial file there.
    if (!f.open(QIODevice::WriteOnly) || !f.setPermissions(kSoloDueno) || f.write(bytes) != bytes.size() || !f.commit())
        throw ErrorArchivo(path, f.errorString());
    return name;
}

} // namespace trv
