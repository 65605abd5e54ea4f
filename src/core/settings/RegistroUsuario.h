#pragma once
// The product key of the user's settings store: last connection and user, the
// default server and port, printer indexes and copies, generic value access.
#include "core/settings/Registry.h"

#include <QString>
#include <QVariant>

namespace trv {

inline constexpr int CantidadDeImpresoras = 9;

// "Software\Tarvelon\" + the system name + "\".
QString ClaveProducto();

class TVXWinReg {
public:
    // Opens or creates the product key and writes the printer indexes 1 to 9
    // (0) that are missing.
    TVXWinReg();

    QString LocalRegKeyStr;

    // Default server and port, kept scrambled. Readers write an empty value
    // when it is missing; the port reads "0" when its text is empty.
    QString WRegGetDefServer() const;
    void WRegSetDefServer(const QString& server) const;
    QString WRegGetDefPort() const;
    void WRegSetDefPort(int port) const;
    QString WRegGetLstConection() const;
    void WRegSetLstConection(const QString& conexion) const;
    QString WRegGetLstUsuario() const;
    void WRegSetLstUsuario(const QString& nombreUsuario) const;

    // Printers 1 to 9: index (0 when missing) and copies (1 when missing,
    // 0 when the key cannot be opened).
    quint8 WRegGetPrinterIndex(quint8 printerNro) const;
    void WRegSetPrinterIndex(quint8 printerNro, quint8 printerIndex) const;
    quint8 WRegGetPrinterCopies(quint8 printerNro) const;
    void WRegSetPrinterCopies(quint8 printerNro, quint8 copies) const;

    // One value of any key of the user's store: a text, an integer or bytes.
    // A key that cannot be opened or a value of another kind raises
    // RegistryError.
    QVariant GetRegistryData(const QString& key, const QString& value) const;
    void SetRegistryData(const QString& key, const QString& value, const QVariant& data, RegDataType regDataType) const;

private:
    Registry Open() const;
};

// The process-wide instance; the main window's entry creates it.
extern TVXWinReg* VXWinReg;
void CrearVXWinReg();
void LiberarVXWinReg();

} // namespace trv
