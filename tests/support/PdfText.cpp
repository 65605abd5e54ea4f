/*
 * Runs pdftotext as a child process and returns its standard output, or a fixed failure text when
 * it cannot start, exits with an error or takes over 60 seconds.
 */
#include "PdfText.h"

#include <QProcess>
#include <QStringList>

namespace trv::test {

QString PdfText(const QString& pdf, int desde, int hasta)
{
    QStringList args{QStringLiteral("-layout")};
    // hasta counts only when desde is above 0.
    if (desde > 0)
        args << QStringLiteral("-f") << QString::number(desde) << QStringLiteral("-l") << QString::number(hasta);
    args << pdf << QStringLiteral("-");
    QProcess p;
    p.start(QStringLiteral("pdftotext"), args);
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return QStringLiteral("<pdftotext failed>");
    return QString::fromUtf8(p.readAllStandardOutput()).normalized(QString::NormalizationForm_KC);
}

} // namespace trv::test
