/*
 * Gathers export records into text lines and hands them to a GrupoArchivosTxt, which places them
 * in their destination files. Records are held either in memory or in a temporary file filled
 * block by block; both keep a line count, and an export without lines writes nothing in the append
 * mode. The functions that receive a group only add to it, so their caller must call Confirmar,
 * while those that take just a file name confirm a group of their own. The last functions build
 * the user's messages and ask before exporting with an invalid company C.U.I.T.
 */
#include "taxexports/ExportArchivo.h"

#include "core/data/DataCursor.h"
#include "core/data/DataModule.h"
#include "core/data/ArchivoTextoConsulta.h"
#include "core/seam/AppError.h"
#include "core/settings/ArchivosTexto.h"
#include "core/text/Validaciones.h"

#include <QFile>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>

namespace trv {

void TextoExport::Agregar(const QString& linea)
{
    // The CR LF goes before every record but the first, so the text is
    // ready as it stands (the writer ends it with one).
    if (m_lineas > 0)
        m_texto += QStringLiteral("\r\n");
    m_texto += linea;
    // The count decides on the separator, not the text, so an empty first record is still followed
    // by its CR LF.
    ++m_lineas;
}

QString TextoExport::Texto() const { return m_texto; }

// Text and count go together: with the count left above zero, the next text would begin with a CR
// LF.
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

// False means CrearArchivo did not create the file, and nothing is written. Once it exists, any
// exception removes it before going on to the caller, so no half-made file stays behind.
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

// QTemporaryFile deletes its file by itself when destroyed, so m_propio is not set here.
TextoExportTemporal::TextoExportTemporal()
{
    auto f = std::make_unique<QTemporaryFile>(QDir::temp().filePath(QStringLiteral("exportacion-XXXXXX.txt")));
    if (!f->open())
        throw ErrorArchivo(QDir::toNativeSeparators(f->fileTemplate()), f->errorString());
    m_archivo = std::move(f);
}

TextoExportTemporal::TextoExportTemporal(const QString& destino)
{
    auto f = std::make_unique<QFile>(NombreTemporalJunto(destino, ".tmp"));
    // NewOnly makes the open fail if the name is already taken, so no existing file is
    // overwritten.
    if (!f->open(QIODevice::WriteOnly | QIODevice::NewOnly))
        throw ErrorArchivo(QDir::toNativeSeparators(f->fileName()), f->errorString());
    m_archivo = std::move(f);
    // A plain QFile leaves its file on disk; this flag tells the destructor to remove it.
    m_propio = true;
}

// With no file behind it, the object only counts lines: the Agregar methods drop the bytes and
// Cerrar returns an empty name.
TextoExportTemporal::TextoExportTemporal(SinArchivo) {}

// Falls back to the system's temporary folder when the file beside the proposed path cannot be
// opened. If that fails as well, its ErrorArchivo reaches the caller.
std::unique_ptr<TextoExportTemporal> TextoExportTemporal::JuntoAPropuesto(const QString& propuesto)
{
    try {
        return std::make_unique<TextoExportTemporal>(propuesto);
    } catch (const ErrorArchivo&) {
        return std::make_unique<TextoExportTemporal>();
    }
}

TextoExportTemporal::~TextoExportTemporal()
{
    // Moved into its place, the name no longer holds it.
    if (m_archivo && m_propio) {
        m_archivo->close();
        QFile::remove(m_archivo->fileName());
    }
}

namespace {
// What the records gather before they are written.
constexpr qsizetype kBloqueTemporal = 64 * 1024;
} // namespace

void TextoExportTemporal::Pendientes(QByteArrayView bytes)
{
    // The spare 512 bytes take the record that crosses the limit, since the size is tested after
    // the append: 65,500 bytes plus 200 make 65,700, within the 66,048 reserved.
    if (m_pendiente.capacity() < kBloqueTemporal)
        m_pendiente.reserve(kBloqueTemporal + 512);
    m_pendiente.append(bytes.data(), bytes.size());
    if (m_pendiente.size() >= kBloqueTemporal)
        Vaciar();
}

void TextoExportTemporal::Vaciar()
{
    if (m_pendiente.isEmpty())
        return;
    // A short write counts as a failure too, not just an error result.
    if (m_archivo->write(m_pendiente) != m_pendiente.size())
        throw ErrorArchivo(QDir::toNativeSeparators(m_archivo->fileName()), m_archivo->errorString());
    // resize(0) keeps the reserved memory for the next block, where clear() would release it.
    m_pendiente.resize(0);
}

void TextoExportTemporal::Agregar(const QString& linea)
{
    ++m_lineas;
    if (!m_archivo)
        return;
    Pendientes(BytesLineaTxt(linea));
}

// The CR LF is added here, so the line must come without one.
void TextoExportTemporal::AgregarBytes(QByteArrayView linea)
{
    ++m_lineas;
    if (!m_archivo)
        return;
    Pendientes(linea);
    Pendientes("\r\n");
}

// The records must bring their own line ends. The count is taken from cantidad, not worked out
// from the bytes, so the caller has to give the true number.
void TextoExportTemporal::AgregarRegistros(QByteArrayView registros, int cantidad)
{
    m_lineas += cantidad;
    if (!m_archivo || registros.isEmpty())
        return;
    Pendientes(registros);
}

// The pending block goes to the file first and the flush follows; the other way round, the last
// records could be missing when the file is read by name.
QString TextoExportTemporal::Cerrar()
{
    if (!m_archivo)
        return QString();
    Vaciar();
    if (!m_archivo->flush())
        throw ErrorArchivo(QDir::toNativeSeparators(m_archivo->fileName()), m_archivo->errorString());
    return m_archivo->fileName();
}

// Without a file behind it, the destination is replaced with empty content.
void TextoExportTemporal::MoverA(GrupoArchivosTxt& grupo, const QString& archivo)
{
    const QString origen = Cerrar();
    if (origen.isEmpty()) {
        grupo.Reemplazar(archivo, QByteArray());
        return;
    }
    grupo.Mover(archivo, origen);
}

bool EscribirModoAgregar(const QString& archivo, TextoExportTemporal& texto)
{
    GrupoArchivosTxt grupo;
    if (!AgregarModoAgregar(grupo, archivo, texto))
        return false;
    grupo.Confirmar();
    return true;
}

bool AgregarModoAgregar(GrupoArchivosTxt& grupo, const QString& archivo, TextoExportTemporal& texto)
{
    if (texto.Vacio())
        return false;
    // A destination that does not exist yet can take the temporary file whole; an existing one
    // keeps its content and gets the new records added.
    if (!QFileInfo::exists(archivo))
        texto.MoverA(grupo, archivo);
    else
        grupo.AgregarArchivo(archivo, texto.Cerrar());
    return true;
}

bool EscribirModoColumna(const QString& archivo, DataCursor& query, const QString& campo)
{
    return CrearArchivoTxtConCampoStrDeTabla(query, campo, archivo);
}

QString MensajeImportesExcedidos(const QList<TFilaOmitida>& excedidas)
{
    return MensajeFilasOmitidas(
        excedidas, QStringLiteral("No se generó el archivo: el importe de un comprobante no cabe en el archivo:"),
        QStringLiteral("No se generó el archivo: los importes de %1 comprobantes no caben en el archivo:"));
}

QString PreguntaCuitEmpresaInvalido(const QString& cuit)
{
    const QString t = cuit.trimmed().isEmpty() ? QStringLiteral("(vacía)") : cuit.trimmed();
    return QStringLiteral("La C.U.I.T. de la empresa, %1, no es válida: su dígito verificador no corresponde.\n"
                          "El archivo la llevará así y el organismo puede rechazarlo.\n"
                          "¿Generar el archivo de todos modos?")
        .arg(t);
}

// Without an active entity there is nothing to check and the export goes on. The question appears
// only for an invalid number, with No as its default answer.
bool SeguirConCuitEmpresa(const TPreguntasPantalla& preguntas)
{
    const qint64 id = GetIdEntidadActiva();
    if (id == 0)
        return true;
    const QString cuit = GetNroCUITEntidad(id);
    return EsCUITValido(cuit, false) || preguntas.PedirConfirmacionPorDefectoNo(PreguntaCuitEmpresaInvalido(cuit));
}

} // namespace trv
