/*
 * Looks a setting up in a replaceable provider, then in the environment, then in the caller's
 * default; the named settings are built on that lookup.
 */
#include "core/settings/LocalSettings.h"

#include <QStringList>
#include <optional>

namespace trv {
namespace {
SettingProvider g_provider;
}

void SetLocalSettingProvider(SettingProvider provider) { g_provider = std::move(provider); }

QString LocalSetting(const QString& key, const QString& defaultValue)
{
    if (g_provider) {
        if (auto v = g_provider(key))
            return *v;
    }
    // "ClaveArgumento" becomes TRV_CLAVEARGUMENTO. The null test means that a variable set to an
    // empty text still counts as found.
    const QByteArray env = qgetenv(("TRV_" + key.toUpper()).toLatin1().constData());
    if (!env.isNull())
        return QString::fromUtf8(env);
    return defaultValue;
}

QString ScramblerKey()
{
    return LocalSetting(QStringLiteral("ClaveArgumento"), QStringLiteral("TRV-ModuloExterno-2007"));
}

QStringList SuperuserAccounts()
{
    QStringList names;
    const QString raw = LocalSetting(QStringLiteral("Superusuarios"), QStringLiteral("mantenedor,celador"));
    for (const QString& n : raw.split(QLatin1Char(','), Qt::SkipEmptyParts))
        names << n.trimmed();
    return names;
}

} // namespace trv
