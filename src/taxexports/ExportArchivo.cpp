#include "taxexports/ExportArchivo.h"

#include "core/DataCursor.h"
#include "core/Txt.h"

namespace trv {

void TextoExport::Agregar(const QString& linea)
{
    m_texto += linea;
    m_texto += QStringLiteral("\r\n");
    ++m_lineas;
}

QString TextoExport::Texto() const
{
    // The last record's CR LF is dropped: the writer ends the text with one.
    return m_texto.endsWith(QStringLiteral("\r\n")) ? m_texto.left(m_texto.size() - 2) : m_texto;
}

void TextoExport::Limpiar()
{
    m_texto.clear();
    m_lineas = 0;
}

bool EscribirModoAgregar(const QString& archivo, const TextoExport& texto)
{
    if (texto.Vacio())
        return false;
    AgregaTxt(archivo, texto.Texto());
    return true;
}

bool EscribirModoColumna(const QString& archivo, DataCursor& query, const QString& campo)
{
    return CrearArchivoTxtConCampoStrDeTabla(query, campo, archivo);
}

} // namespace trv
