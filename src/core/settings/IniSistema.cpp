/*
 * Holds the INI file's full path and the name of its system section in two globals, and answers
 * reads through an IniFile built from them on the spot. InicIni has to run first: until it has set
 * the path, the readers give empty text, 0 or false. The typed readers get their text from
 * RawValue and then convert it. InicIni also installs a provider, so that LocalSetting finds its
 * values in the same system section; LiberarIni clears the two globals and that provider.
 */
#include "core/settings/IniSistema.h"

#include "core/settings/IniFile.h"
#include "core/settings/LocalSettings.h"
#include "core/seam/Captions.h"
#include "core/seam/ExitPath.h"
#include "core/seam/Seam.h"
#include "core/settings/ProgramFolder.h"

#include <QFile>

namespace trv {
namespace {

QString g_nombreIni;
QString g_seccion;

QString RawValue(const QString& seccion, const QString& item)
{
    if (g_nombreIni.isEmpty())
        return QString();
    return IniFile(g_nombreIni).ReadString(seccion, item);
}

QString WithoutBlanks(QString s) { return s.remove(QLatin1Char(' ')); }

} // namespace

QString NombreINI() { return g_nombreIni; }
QString SeccionIniSistema() { return g_seccion; }

QString SeccionIniParaEjecutable(const QString& exeFileName)
{
    QString s = exeFileName;
    // Only the lower-case spelling is removed: "modulo.exe" gives "Modulo", while "modulo.EXE"
    // gives "Modulo.EXE". The emptiness check below keeps s[0] from indexing an empty text.
    s.remove(QStringLiteral(".exe"), Qt::CaseSensitive);
    if (!s.isEmpty())
        s[0] = s[0].toUpper();
    return s;
}

QStringList LineasIniPorDefecto(const QString& seccionSistema)
{
    return {QLatin1Char('[') + seccionSistema + QLatin1Char(']'),
            QStringLiteral("DefaultDB=0"),
            QStringLiteral("SoundsMute=NO"),
            QString(),
            QStringLiteral("[FTPServer]"),
            QStringLiteral("Host1="),
            QStringLiteral("Port1="),
            QStringLiteral("User1="),
            QStringLiteral("Pass1="),
            QStringLiteral("Dir1 =")};
}

void InicIni()
{
    g_nombreIni = FileBesideExecutable(QStringLiteral(".ini"));
    g_seccion = SeccionIniParaEjecutable(ExecutableFileName());
    if (g_nombreIni.isEmpty() || g_seccion.isEmpty()) {
        // The messages sit above the settings, so the box is shown here.
        UserSeam().message(
            OkBox(MsgKind::Error, kCaptionError, QStringLiteral("Error fatal en archivo de configuración INI.")));
        HaltProcess(1);
    }
    if (!QFile::exists(g_nombreIni))
        CrearINI(true);
    // The lambda captures nothing and looks at the globals when it is called. A nullopt sends
    // LocalSetting on to the environment variable and the default.
    SetLocalSettingProvider([](const QString& key) -> std::optional<QString> {
        if (g_nombreIni.isEmpty())
            return std::nullopt;
        return IniFile(g_nombreIni).ReadValue(g_seccion, key);
    });
}

void CrearINI(bool inicializa)
{
    IniFile::WriteLines(g_nombreIni, inicializa ? LineasIniPorDefecto(g_seccion) : QStringList{});
}

bool ExisteSeccion(const QString& seccion)
{
    return !g_nombreIni.isEmpty() && IniFile(g_nombreIni).SectionExists(seccion);
}

QString LeerINIStr(const QString& seccion, const QString& item) { return WithoutBlanks(RawValue(seccion, item)); }

int LeerINIInt(const QString& seccion, const QString& item)
{
    bool ok = false;
    // Unlike the other readers this one keeps the inner blanks, so "1 2" is not a number and gives
    // 0.
    const int v = RawValue(seccion, item).toInt(&ok, 10);
    return ok ? v : 0;
}

bool LeerINIBool(const QString& seccion, const QString& item)
{
    return WithoutBlanks(RawValue(seccion, item)).toUpper() == QLatin1String("SI");
}

QString LeerIniDefaultDB()
{
    // The result has exactly two characters: 7 gives "07", 123 is cut to "12".
    const QString n = QString::number(LeerINIInt(g_seccion, QStringLiteral("DefaultDB")));
    return n.size() >= 2 ? n.left(2) : n.rightJustified(2, QLatin1Char('0'));
}

bool LeerIniDebug() { return LeerINIBool(g_seccion, QStringLiteral("DEBUG")); }
bool LeerIniSoundsMute() { return LeerINIBool(g_seccion, QStringLiteral("SoundsMute")); }
bool LeerIniQueryDebug() { return LeerINIBool(g_seccion, QStringLiteral("QUERYDEBUG")); }

void LiberarIni()
{
    g_nombreIni.clear();
    g_seccion.clear();
    // An empty provider tests false, so LocalSetting goes straight to the environment.
    SetLocalSettingProvider({});
}

} // namespace trv
