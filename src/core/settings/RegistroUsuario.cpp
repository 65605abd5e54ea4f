/*
 * Gives the product's settings named accessors over one key of the user's store, plus access to a
 * value of any other key. Each accessor opens a Registry of its own on LocalRegKeyStr, so no open
 * key is shared between calls. The default server and port are scrambled on writing and
 * unscrambled on reading, while the last connection, the last user and the printer values are
 * stored as they are. CrearVXWinReg makes the shared instance and registers its release for the
 * end of the process.
 */
#include "core/settings/RegistroUsuario.h"

#include "core/seam/ExitPath.h"
#include "core/settings/Scrambler.h"
#include "core/settings/Sistemas.h"

namespace trv {

TVXWinReg* VXWinReg = nullptr;

QString ClaveProducto()
{
    return QStringLiteral("Software\\") + kNombreEmpresaSistema + QLatin1Char('\\') + GetNombreSistema() +
           QLatin1Char('\\');
}

namespace {

QString PrnIndex(quint8 n) { return QStringLiteral("PrnIndex") + QString::number(n); }
QString PrnCopies(quint8 n) { return QStringLiteral("PrnCopies") + QString::number(n); }

} // namespace

TVXWinReg::TVXWinReg() : LocalRegKeyStr(ClaveProducto())
{
    Registry reg = Open();
    QList<RegistryEntry> indexes;
    for (int i = 1; i <= CantidadDeImpresoras; ++i)
        indexes << RegistryEntry{PrnIndex(quint8(i)), RegDataType::Integer, {}, 0, {}};
    // With onlyMissing set, indexes already stored keep their value. Passing the nine together
    // means at most one rewrite of the store for them, and none when all are present.
    reg.WriteValues(indexes, true);
}

Registry TVXWinReg::Open() const
{
    // Creates the key when it is missing, so even a getter built on this can write to the store
    // and raise RegistryError.
    Registry reg;
    if (!reg.OpenKey(LocalRegKeyStr, true))
        throw RegistryError(QStringLiteral("No se pudo abrir la clave del registro %1.").arg(LocalRegKeyStr));
    return reg;
}

QString TVXWinReg::WRegGetDefServer() const
{
    Registry reg = Open();
    // The missing value is created as plain empty text, without scrambling, and is then read back
    // through the same unscrambling as a stored one.
    if (!reg.ValueExists(QStringLiteral("DefServer")))
        reg.WriteString(QStringLiteral("DefServer"), QString());
    return VxDesencriptaStr(reg.ReadString(QStringLiteral("DefServer")));
}

void TVXWinReg::WRegSetDefServer(const QString& server) const
{
    Open().WriteString(QStringLiteral("DefServer"), VxEncriptaStr(server));
}

QString TVXWinReg::WRegGetDefPort() const
{
    Registry reg = Open();
    if (!reg.ValueExists(QStringLiteral("DefPort")))
        reg.WriteString(QStringLiteral("DefPort"), QString());
    const QString port = VxDesencriptaStr(reg.ReadString(QStringLiteral("DefPort")));
    return port.isEmpty() ? QStringLiteral("0") : port;
}

void TVXWinReg::WRegSetDefPort(int port) const
{
    Open().WriteString(QStringLiteral("DefPort"), VxEncriptaStr(QString::number(port)));
}

QString TVXWinReg::WRegGetLstConection() const { return Open().ReadString(QStringLiteral("LstConection")); }

void TVXWinReg::WRegSetLstConection(const QString& conexion) const
{
    Open().WriteString(QStringLiteral("LstConection"), conexion);
}

QString TVXWinReg::WRegGetLstUsuario() const { return Open().ReadString(QStringLiteral("LstUser")); }

void TVXWinReg::WRegSetLstUsuario(const QString& nombreUsuario) const
{
    Open().WriteString(QStringLiteral("LstUser"), nombreUsuario);
}

quint8 TVXWinReg::WRegGetPrinterIndex(quint8 printerNro) const
{
    return quint8(Open().ReadInteger(PrnIndex(printerNro)));
}

void TVXWinReg::WRegSetPrinterIndex(quint8 printerNro, quint8 printerIndex) const
{
    Open().WriteInteger(PrnIndex(printerNro), printerIndex);
}

quint8 TVXWinReg::WRegGetPrinterCopies(quint8 printerNro) const
{
    Registry reg;
    // Opens the key here instead of through Open, so that a false answer becomes 0 copies and not
    // an exception.
    if (!reg.OpenKey(LocalRegKeyStr, true))
        return 0;
    // ReadInteger gives 0 for a missing value, so absence has to be tested first to answer 1.
    if (!reg.ValueExists(PrnCopies(printerNro)))
        return 1;
    return quint8(reg.ReadInteger(PrnCopies(printerNro)));
}

void TVXWinReg::WRegSetPrinterCopies(quint8 printerNro, quint8 copies) const
{
    Open().WriteInteger(PrnCopies(printerNro), copies);
}

QVariant TVXWinReg::GetRegistryData(const QString& key, const QString& value) const
{
    Registry reg;
    if (!reg.OpenKey(key, false))
        throw RegistryError(QStringLiteral("No se encontró la clave del registro %1.").arg(key));
    // The stored type decides what the QVariant holds. Unknown stands for a missing value, which
    // ends in the exception below.
    switch (reg.GetDataType(value)) {
    case RegDataType::String:
    case RegDataType::ExpandString: return reg.ReadString(value);
    case RegDataType::Integer: return reg.ReadInteger(value);
    case RegDataType::Binary: return reg.ReadBinaryData(value);
    case RegDataType::Unknown: break;
    }
    throw RegistryError(QStringLiteral("No se pudo leer el valor '%1' de la clave del registro %2.").arg(value, key));
}

void TVXWinReg::SetRegistryData(const QString& key, const QString& value, const QVariant& data,
                                RegDataType regDataType) const
{
    Registry reg;
    if (!reg.OpenKey(key, true))
        throw RegistryError(QStringLiteral("No se pudo abrir la clave del registro %1.").arg(key));
    // A value keeps the type it was created with: an integer cannot replace a stored text. Unknown
    // means the value does not exist yet, so it may be created with any of the four types.
    const RegDataType stored = reg.GetDataType(value);
    if (stored != RegDataType::Unknown && stored != regDataType)
        throw RegistryError(
            QStringLiteral("No se pudo escribir el valor '%1' de la clave del registro %2.").arg(value, key));
    switch (regDataType) {
    case RegDataType::String: reg.WriteString(value, data.toString()); return;
    case RegDataType::ExpandString: reg.WriteExpandString(value, data.toString()); return;
    case RegDataType::Integer: reg.WriteInteger(value, data.toInt()); return;
    case RegDataType::Binary: reg.WriteBinaryData(value, data.toByteArray()); return;
    case RegDataType::Unknown: break;
    }
    throw RegistryError(
        QStringLiteral("No se pudo escribir el valor '%1' de la clave del registro %2.").arg(value, key));
}

void CrearVXWinReg()
{
    // A second call keeps the existing instance and does not register the finalizer twice.
    if (VXWinReg)
        return;
    // If the constructor throws, the pointer stays null and no finalizer is registered.
    VXWinReg = new TVXWinReg;
    AddFinalizer(LiberarVXWinReg);
}

void LiberarVXWinReg()
{
    delete VXWinReg;
    // With the pointer null again, a later run of the finalizer deletes nothing, and CrearVXWinReg
    // can build a new instance.
    VXWinReg = nullptr;
}

} // namespace trv
