#pragma once
// Where the newest version of the module can be downloaded.
#include <QString>

namespace trv {

// Empties the three texts, then fills them with URLExeVersion,
// URLExeVersion2 and URLExeVersion3 of the newest DBInfo row not deleted.
// True when at least one of them is not empty; false without a connection.
bool GetURLExeVersion(QString& url1, QString& url2, QString& url3);

} // namespace trv
