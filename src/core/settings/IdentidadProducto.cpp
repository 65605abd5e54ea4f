/*
 * Builds and cuts database name prefixes through one shared object, which CrearVXSecurity must
 * create before it is used, and computes file digests.
 */
#include "core/settings/IdentidadProducto.h"

#include "core/seam/AppError.h"
#include "core/settings/IniSistema.h"

#include <QCryptographicHash>
#include <QFile>

namespace trv {

TVXSecurity* VXSecurity = nullptr;

QString TVXSecurity::ArmaPrefijoDB() const
{
    // mid counts from 0: "TRKDM026" gives "KDM", and with "00" the result is "kdm00_", the six
    // characters GetPrefijoDB takes.
    return (LaserID.mid(2, 3) + LeerIniDefaultDB() + QLatin1Char('_')).toLower();
}

QString TVXSecurity::GetPrefijoDB(const QString& DB) const { return DB.left(6); }

void CrearVXSecurity()
{
    if (!VXSecurity)
        VXSecurity = new TVXSecurity;
}

void LiberarVXSecurity()
{
    delete VXSecurity;
    // Cleared so that a later CrearVXSecurity builds a new object instead of keeping a dangling
    // pointer.
    VXSecurity = nullptr;
}

QString MD5(const QString& fileName)
{
    QFile f(fileName);
    QCryptographicHash hash(QCryptographicHash::Md5);
    if (!f.open(QIODevice::ReadOnly) || !hash.addData(&f) || f.error() != QFileDevice::NoError)
        throw AppError(QStringLiteral("No se pudo leer el archivo %1: %2").arg(fileName, f.errorString()));
    return QString::fromLatin1(hash.result().toHex().toUpper());
}

} // namespace trv
