/*
 * Wraps desktop and system services as free functions that share no state. Opening a document and
 * starting a program are handed to UserSeam(), while folders, listings and versions are worked out
 * here with Qt. Downloads run through libcurl, which feeds each received block to a callback that
 * writes into a QSaveFile, and the target file appears on commit. Failures come back as an empty
 * result or false, except that a missing temporary folder throws.
 */
#include "core/settings/ServiciosSistema.h"

#include "core/seam/AppError.h"
#include "core/settings/ProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <curl/curl.h>

#ifndef TRV_VERSION_TEXT
#define TRV_VERSION_TEXT "0.0.0.0"
#endif

namespace trv {

QString GetWindowsTempDir()
{
    // Candidates are tried in order and the first that exists or can be created wins, since mkpath
    // also succeeds on an existing folder.
    for (const QString& dir : {QDir::tempPath(), QStringLiteral("/tmp"), QStringLiteral("/var/tmp")}) {
        if (!dir.isEmpty() && QDir().mkpath(dir)) {
            QString path = QDir(dir).absolutePath();
            if (!path.endsWith(QLatin1Char('/')))
                path += QLatin1Char('/');
            return path;
        }
    }
    throw AppError(QStringLiteral("No se pudo crear la carpeta temporal %1.").arg(QDir::tempPath()));
}

void ExecFromShell(const QString& fileName)
{
    if (fileName.isEmpty() || !QFileInfo::exists(fileName))
        return;
    UserSeam().openDocument(fileName);
}

void ExecHideCommand(const QString& program, const QStringList& arguments)
{
    if (program.isEmpty())
        return;
    UserSeam().startProgram(program, arguments, false);
}

QString GetVersionExe(const QString& exeFile)
{
    const QFileInfo f(exeFile);
    if (exeFile.isEmpty() || !f.isFile())
        return QString();
    // Canonical paths resolve symbolic links, so a link to the running program still counts as the
    // program itself.
    if (f.canonicalFilePath() != QFileInfo(ExecutablePath()).canonicalFilePath())
        return QString();
    return QStringLiteral(TRV_VERSION_TEXT);
}

QStringList GetArchivosDirectorio(const QString& dir, const QString& mascara, bool soloNombres)
{
    QDir d(dir);
    const QFileInfoList files =
        d.entryInfoList({mascara}, QDir::Files | QDir::Hidden | QDir::System, QDir::Name | QDir::IgnoreCase);
    QStringList out;
    for (const QFileInfo& f : files) {
        // The list is already sorted, so the cap keeps the first names in order.
        if (out.size() >= kMaxArchivosDirectorio)
            break;
        // completeBaseName drops just the last extension: "a.tar.gz" gives "a.tar".
        out << (soloNombres ? f.absoluteFilePath() : f.completeBaseName());
    }
    return out;
}

namespace {

size_t WriteBody(char* data, size_t size, size_t count, void* target)
{
    auto* out = static_cast<QSaveFile*>(target);
    const qint64 n = qint64(size * count);
    // Any count other than the one received makes libcurl abort the transfer with an error, so a
    // failed disk write ends the download.
    return out->write(data, n) == n ? size_t(n) : 0;
}

} // namespace

bool DownloadFileFromInternet(const QString& link, const QString& outFile)
{
    if (link.isEmpty() || outFile.isEmpty())
        return false;
    // Data goes to a temporary file until commit, so an existing outFile survives a failed
    // download.
    QSaveFile out(outFile);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    CURL* curl = curl_easy_init();
    if (!curl)
        return false;
    const QByteArray url = link.toUtf8();
    curl_easy_setopt(curl, CURLOPT_URL, url.constData());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 10L);
    // Without this, the body of a 404 reply would be saved as if it were the file.
    curl_easy_setopt(curl, CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, 30L);
    // A transfer that stalls for a minute is given up.
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, 60L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &WriteBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &out);
    const CURLcode rc = curl_easy_perform(curl);
    curl_easy_cleanup(curl);
    if (rc != CURLE_OK) {
        out.cancelWriting();
        return false;
    }
    return out.commit() && QFile::exists(outFile);
}

void PlayWinBeep(MsgKind)
{
    // no sound output in this build
}

} // namespace trv
