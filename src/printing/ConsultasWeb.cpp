/*
 * Reads the look-up pages' address and wait from the INI system section, with defaults for
 * unusable values, and strips taxpayer numbers for them.
 */
#include "printing/ConsultasWeb.h"

#include "core/settings/IniSistema.h"

namespace trv {

QString DireccionConstanciaCuit()
{
    const QString d = LeerINIStr(SeccionIniSistema(), kSettingUrlConstanciaCuit).trimmed();
    return d.isEmpty() ? kUrlConstanciaCuitPorDefecto : d;
}

int EsperaPaginaBCRAMs()
{
    const int s = LeerINIInt(SeccionIniSistema(), kSettingEsperaPaginaBCRA);
    // Zero, negatives and anything above 600 fall back to 30 seconds; 45 gives 45000 ms, 601 gives
    // 30000.
    return (s > 0 && s <= 600 ? s : kEsperaPaginaBCRASeg) * 1000;
}

QString CuitSinGuiones(const QString& Cuit)
{
    QString s = Cuit;
    s.remove(QLatin1Char('-'));
    return s;
}

std::optional<QString> CuitParaPagina(const QString& Cuit)
{
    QString d;
    for (const QChar c : Cuit) {
        if (c == QLatin1Char('-') || c.isSpace())
            continue;
        // QChar::isDigit would also let other scripts' digits through.
        if (c.unicode() < '0' || c.unicode() > '9')
            return std::nullopt;
        d += c;
    }
    if (d.isEmpty())
        return std::nullopt;
    return d;
}

} // namespace trv
