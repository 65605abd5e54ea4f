#pragma once
// The two ways the export screens write an agency file (Windows-1252 text,
// CR LF line ends):
//
// - append mode: the screen gathers its records in memory, one line each,
//   and the whole text is appended to the file chosen (created when
//   missing); a file of that name that already exists is extended, never
//   replaced, so running the same export twice leaves both runs' lines;
// - column mode: the query builds each line itself in the text column
//   `LineaAExportar`, and its rows are written into a new file; an existing
//   file is refused and never touched.
#include "core/reports/ResultadoPantalla.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <memory>

class QFile;

namespace trv {

class DataCursor;
class GrupoArchivosTxt;

// Column of the queries that build their lines themselves.
inline const QString kCampoLineaAExportar = QStringLiteral("LineaAExportar");

// Records gathered for an append-mode file.
class TextoExport {
public:
    // Adds one record (a line).
    void Agregar(const QString& linea);
    bool Vacio() const { return m_lineas == 0; }
    int Lineas() const { return m_lineas; }
    // The records, each followed by CR LF except the last.
    QString Texto() const;
    void Limpiar();

private:
    QString m_texto;
    int m_lineas = 0;
};

// Records of an append-mode file written as they are built, into a
// temporary file: an export of any size holds no more than one line in
// memory. The file chosen afterwards receives them whole (EscribirModoAgregar
// below); the temporary file goes with the object.
class TextoExportTemporal {
public:
    // In the system's temporary folder. Throws ErrorArchivo when the file
    // cannot be created.
    TextoExportTemporal();
    // Beside `destino`, the file the records are for, under a temporary name
    // of this process (NombreTemporalJunto): the file then takes its place
    // whole, moved instead of copied (MoverA). Throws ErrorArchivo.
    explicit TextoExportTemporal(const QString& destino);
    // For a file the user is yet to choose: beside `propuesto`, the path the
    // save dialog opens on, so a new file chosen there takes the records by
    // a rename; in the system's temporary folder when that folder cannot be
    // written.
    static std::unique_ptr<TextoExportTemporal> JuntoAPropuesto(const QString& propuesto);
    // Records counted and thrown away: a run that only looks at its rows.
    static TextoExportTemporal Descartar() { return TextoExportTemporal(SinArchivo{}); }
    ~TextoExportTemporal();
    TextoExportTemporal(const TextoExportTemporal&) = delete;
    TextoExportTemporal& operator=(const TextoExportTemporal&) = delete;

    // Adds one record (the line and its CR LF); throws ErrorArchivo.
    void Agregar(const QString& linea);
    // The same from the line's Windows-1252 bytes, written as they are.
    void AgregarBytes(QByteArrayView linea);
    // Several records at once: their bytes, each ended by CR LF.
    void AgregarRegistros(QByteArrayView registros, int cantidad);
    bool Vacio() const { return m_lineas == 0; }
    int Lineas() const { return m_lineas; }
    // Every record written out; throws ErrorArchivo. The name of the file.
    QString Cerrar();
    // The records become `archivo` in the group, old content replaced: moved
    // there when the file is beside it, else copied. Throws ErrorArchivo.
    void MoverA(GrupoArchivosTxt& grupo, const QString& archivo);

private:
    struct SinArchivo {};
    explicit TextoExportTemporal(SinArchivo);
    // The records not yet written: they go to the file a block at a time.
    void Pendientes(QByteArrayView bytes);
    void Vaciar();
    std::unique_ptr<QFile> m_archivo;
    QByteArray m_pendiente;
    bool m_propio = false; // a file of ours beside its destination, removed here
    int m_lineas = 0;
};

// Appends the records to the file (created when missing), the last one
// ended by CR LF like the others. Nothing is written, and false is returned,
// when there is no record. The records go in whole or not at all: a write
// failure raises ErrorArchivo and leaves the file as it was.
bool EscribirModoAgregar(const QString& archivo, const TextoExport& texto);
// The same into a group of files written together (GrupoArchivosTxt): an
// export of several files changes all of them or none.
bool AgregarModoAgregar(GrupoArchivosTxt& grupo, const QString& archivo, const TextoExport& texto);
// The same with records written as they were built: a file that does not
// exist yet takes the temporary file itself, renamed into place when it was
// written beside it.
bool EscribirModoAgregar(const QString& archivo, TextoExportTemporal& texto);
bool AgregarModoAgregar(GrupoArchivosTxt& grupo, const QString& archivo, TextoExportTemporal& texto);

// The message of an export that wrote no file because the amounts of some
// vouchers do not fit their fields (ImporteExcedido): each voucher with its
// amount and the field's width.
QString MensajeImportesExcedidos(const QList<TFilaOmitida>& excedidas);

// The question asked before an agency file is written for a company whose
// CUIT fails its check digit.
QString PreguntaCuitEmpresaInvalido(const QString& cuit);
// True when an agency file may be written: the active company's CUIT carries
// its check digit, or the user chose to go on anyway (asked with "No"
// proposed, PreguntaCuitEmpresaInvalido). Without an active company there is
// nothing to check.
bool SeguirConCuitEmpresa(const TPreguntasPantalla& preguntas);

// Writes the lines into a NEW file, all of them or none (no line: an empty
// file). False, and nothing is touched, when the file already exists; a
// failure raises ErrorArchivo and leaves no file behind.
bool EscribirArchivoNuevo(const QString& archivo, const QStringList& lineas);

// Writes the `LineaAExportar` column of every row of the query into a new
// file, one line per row. Refuses an existing file with "No se pudo crear el
// archivo, o ya existe." and a query that is not open with "La query no fue
// ejecutada." (AppError in both cases).
bool EscribirModoColumna(const QString& archivo, DataCursor& query, const QString& campo = kCampoLineaAExportar);

} // namespace trv
