#pragma once
// Product identity: the module runs as one fixed product of the host's
// family; its code decides the prefix of company database names. Also the MD5
// digest of a file.
#include <QString>

namespace trv {

// The module's fixed product identifier; letters 3 to 5 are the product code.
inline const QString kLaserIdModulo = QStringLiteral("TRKDM026");

class TVXSecurity {
public:
    // Product identifier; the main window sets it to kLaserIdModulo at start.
    QString LaserID;

    // Product code (letters 3 to 5 of LaserID), the "DefaultDB" setting as
    // two digits and "_", lower-cased: "kdm00_" with the default setting.
    QString ArmaPrefijoDB() const;
    // The first six characters of a database name.
    QString GetPrefijoDB(const QString& DB) const;
};

// The process-wide identity object; exists from the start of the module
// (StartUnits) to its end.
extern TVXSecurity* VXSecurity;
void CrearVXSecurity();
void LiberarVXSecurity();

// MD5 digest of a file's whole contents as 32 upper-case hexadecimal digits.
// Throws AppError when the file cannot be read.
QString MD5(const QString& fileName);

} // namespace trv
