#pragma once
// The program's reversible text scrambler. It hides the start argument and a
// few stored settings from casual reading; it is obfuscation, not encryption:
// anyone holding the key (a local setting) can read the text back.
//
// The text is taken in Windows-1252, combined with a keystream drawn from the
// key, and carried as Base64, so the result is safe as one command-line
// argument. Equal texts give equal results (stored scrambled texts are found
// by comparing them with freshly scrambled ones). Empty stays empty.
#include <QString>

namespace trv {

inline const QString kEncrypException = QStringLiteral("EncrypException");

QString VxEncriptaStr(const QString& str);
// "EncrypException" when the text is not a scrambled text.
QString VxDesencriptaStr(const QString& strEncriptada);

// The same with an explicit key (the host tool and tests).
QString VxEncriptaStrKey(const QString& str, const QString& key);
QString VxDesencriptaStrKey(const QString& strEncriptada, const QString& key);

} // namespace trv
