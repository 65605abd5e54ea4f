#pragma once
// The pictures of a map's markers: a private folder of one map showing,
// removed with its object, where the company windows write the company
// logo as the start marker's icon and bubble picture. The map shows a
// marker picture only when it is a file of such a folder.
#include "entities/Proveedores.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <memory>

namespace trv {

class TCarpetaMarcasMapa {
public:
    TCarpetaMarcasMapa();
    bool Valida() const { return m_dir.isValid(); }
    QString Ruta() const { return m_dir.path(); }
    // Writes the logo (picture bytes of any format Qt reads) as the start
    // marker's icon (25 x 25) and as its whole picture, and names both in
    // the marker; a logo that is no picture names nothing.
    void PonerLogo(const QByteArray& Logo, TRGoogleMapsMark& Inicio);

private:
    QTemporaryDir m_dir;
};

// A folder for the logo of the active company written into the start
// marker; nullptr (and nothing named) when the company has no logo.
std::unique_ptr<TCarpetaMarcasMapa> CarpetaMarcasConLogo(const QByteArray& Logo, TRGoogleMapsMark& Inicio);

// Whether the path names an existing regular file directly inside a marker
// folder of this user.
bool EsArchivoDeCarpetaMarcas(const QString& Ruta);

} // namespace trv
