#include "taxexports/ExportArchivo.h"

#include "core/data/DataCursor.h"
#include "core/data/ArchivoTextoConsulta.h"
#include "core/settings/ArchivosTexto.h"

#include <QFile>

namespace trv {

void TextoExport::Agregar(const QString& linea)
{
    // The CR LF goes before every record but the first, so the text is
    // ready as it stands (the writer ends it with one).
    if (m_lineas > 0)
        m_texto += QStringLiteral("\r\n");
    m_texto += linea;
    ++m_lineas;
}

QString TextoExport::Texto() const
{
    return m_texto;
}

void TextoExport::Limpiar()
{
    m_texto.clear();
    m_lineas = 0;
}

bool EscribirModoAgregar(const QString& archivo, const TextoExport& texto)
{
    GrupoArchivosTxt grupo;
    if (!AgregarModoAgregar(grupo, archivo, texto))
        return false;
    grupo.Confirmar();
    return true;
}

bool AgregarModoAgregar(GrupoArchivosTxt& grupo, const QString& archivo, const TextoExport& texto)
{
    if (texto.Vacio())
        return false;
    grupo.AgregarLinea(archivo, texto.Texto());
    return true;
}

bool EscribirArchivoNuevo(const QString& archivo, const QStringList& lineas)
{
    if (!CrearArchivo(archivo))
        return false;
    try {
        QByteArray bytes;
        for (const QString& l : lineas)
            bytes += BytesLineaTxt(l);
        GrupoArchivosTxt grupo;
        grupo.Agregar(archivo, bytes);
        grupo.Confirmar();
    } catch (...) {
        QFile::remove(archivo);
        throw;
    }
    return true;
}

bool EscribirModoColumna(const QString& archivo, DataCursor& query, const QString& campo)
{
    return CrearArchivoTxtConCampoStrDeTabla(query, campo, archivo);
}

} // namespace trv
