#pragma once
// Reading bar codes and QR codes back from what the printing draws: pictures
// and PDF pages go through zbarimg (and pdftoppm for a PDF). Tests that need
// them skip when the programs are not installed.
#include "support/QStringPrint.h"

#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

namespace trv::test {

inline bool HayZbarimg() { return !QStandardPaths::findExecutable(QStringLiteral("zbarimg")).isEmpty(); }

inline const char* kSinZbarimg = "zbarimg is not installed (package zbar-tools): the codes cannot be read back";

// What zbarimg reads in a picture file, one "<symbology>:<data>" per code
// ("I2/5:0123", "QR-Code:texto"), sorted; empty when it reads nothing.
inline QStringList LeerCodigos(const QString& imagen)
{
    QProcess p;
    p.start(QStringLiteral("zbarimg"), {QStringLiteral("-q"), imagen});
    if (!p.waitForFinished(60000))
        return {};
    QStringList r = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    r.sort();
    return r;
}

// The resolution to read a form's QR code at. pdftoppm smooths a picture
// it enlarges less than four times, and a QR code stretched onto its
// 105-pixel picture has modules of one or two pixels: smoothed, some texts
// read back and some don't. At 600 dpi the picture is enlarged more than
// that and keeps its square modules.
inline constexpr int kDpiLecturaQr = 600;

// Page `pagina` (from 1) of a PDF as a PNG file beside `base` at the
// resolution given; the file name, empty when pdftoppm failed.
inline QString PaginaPdfComoPng(const QString& pdf, int pagina, const QString& base, int dpi = 300)
{
    QProcess p;
    p.start(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QString::number(dpi),
                                         QStringLiteral("-f"), QString::number(pagina), QStringLiteral("-l"),
                                         QString::number(pagina), QStringLiteral("-singlefile"), pdf, base});
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return QString();
    return base + QStringLiteral(".png");
}

// How each picture of a PDF is stored, one pdfimages "enc" word per picture
// ("image" for lossless, "jpeg", ...), in page order.
inline QStringList CodificacionImagenesPdf(const QString& pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf});
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return {QStringLiteral("pdfimages failed")};
    QStringList r;
    const QStringList lineas =
        QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (qsizetype i = 2; i < lineas.size(); ++i) {
        const QStringList campos = lineas[i].split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (campos.size() > 8)
            r << campos[8];
    }
    return r;
}

// What pdfinfo says of a PDF, "Pages" and "Page size" among it.
inline QString PdfInfo(const QString& pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {pdf});
    if (!p.waitForFinished(60000))
        return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace trv::test
