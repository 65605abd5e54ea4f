#pragma once
// TEMPORARY until the settings and product-identity unit is merged.
#include <QString>
namespace trv {
inline bool Es(const QString& sistemas) { return sistemas.contains(QStringLiteral("Kd")); }
inline bool NoUsersLog() { return qEnvironmentVariable("TRV_TMP_NOUSERSLOG") == QStringLiteral("SI"); }
}
