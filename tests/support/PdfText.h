#pragma once
// The text of a PDF as pdftotext reads it with its layout kept: all pages,
// or pages `desde` to `hasta`. Ligatures the font draws as one glyph ("ﬁ")
// come back as their letters, so tests compare against plain text whatever
// fonts the machine has.
#include <QString>

namespace trv::test {

QString PdfText(const QString& pdf, int desde = 0, int hasta = 0);

}
