#pragma once
// Installation settings that are not part of the INI file's default lines:
// values the host's build carried as constants (the scrambler key, the
// superuser account names) and that an installation may change.
//
// A value is looked up, in this order, in the provider installed by the INI
// unit (the system section of the INI file beside the executable), in the
// environment variable TRV_<NAME> (upper case), and finally in the default.
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace trv {

// Provider: returns the stored value of a key, or nullopt when absent.
using SettingProvider = std::function<std::optional<QString>(const QString& key)>;
void SetLocalSettingProvider(SettingProvider provider);

QString LocalSetting(const QString& key, const QString& defaultValue);

// Key of the start-argument scrambler ("ClaveArgumento").
QString ScramblerKey();
// Account names that pass every permission check ("Superusuarios",
// comma-separated; by default "mantenedor,celador").
QStringList SuperuserAccounts();

} // namespace trv
