#pragma once
// The provincial agency's product nomenclator for transport codes: chapters
// (2 digits), headings (4 and 5) and final codes (6), the only ones an
// article may take. The list is fixed data read once per process: the one
// among the program's resources, or the agency's full list from the CSV the
// setting NomencladorCOT names (same rules; a file that breaks them is
// refused whole and the built-in list stays in use).
#include <QByteArray>
#include <QList>
#include <QString>

namespace trv {

struct TRCodigoCOT {
    QString CodNomenclador; // 10 characters at most
    QString Descripcion;    // 60 characters at most
    friend bool operator==(const TRCodigoCOT&, const TRCodigoCOT&) = default;
};

inline constexpr int kLargoCodigoCOT = 10;
inline constexpr int kLargoDescripcionCOT = 60;
inline constexpr int kLargoCodigoCOTFinal = 6;
// Bounds of a list read from a file.
inline constexpr qint64 kBytesMaxNomencladorCOT = 4 * 1024 * 1024;
inline constexpr int kFilasMaxNomencladorCOT = 50000;
inline const QString kRecursoNomencladorCOT = QStringLiteral(":/articles/nomenclador-cot.csv");
// Settings of the system's section: the file of the full list and the
// agency's word-search page (http or https).
inline const QString kIniNomencladorCOT = QStringLiteral("NomencladorCOT");
inline const QString kIniBuscadorCOT = QStringLiteral("BuscadorCodigoCOT");
inline const QString kBuscadorCOTPorDefecto = QStringLiteral("https://www.arba.gov.ar/");

// Reads a nomenclator: UTF-8 lines "code;description", lines starting with
// "#" and blank lines skipped; descriptions cut to 60 characters. A code
// empty, wider than 10 or not ascending and unique, a line without ";", or
// more than the bounds refuse the whole text: false, Error naming the line.
bool LeerNomencladorCOT(const QByteArray& Texto, QList<TRCodigoCOT>& Filas, QString& Error);

// The list in use, read the first time it is asked for. Aviso receives,
// that first time only, why the setting's file was refused.
const QList<TRCodigoCOT>& NomencladorCOT(QString* Aviso = nullptr);
// Reads the list again at the next call (tests change the setting).
void OlvidarNomencladorCOT();

// The row whose code is exactly Codigo; -1 when none.
int FilaCodigoCOT(const QList<TRCodigoCOT>& Lista, const QString& Codigo);
// The first row whose description begins with Texto, ignoring case; -1.
int FilaDescripcionCOT(const QList<TRCodigoCOT>& Lista, const QString& Texto);
inline bool EsCodigoCOTFinal(const QString& Codigo) { return Codigo.size() == kLargoCodigoCOTFinal; }
// "Codigo (<code>) intermedio invalido, debe seleccionar un codigo final."
QString TextoCodigoCOTIntermedio(const QString& Codigo);
// The word-search page from the setting, when it is an http or https
// address; empty otherwise.
QString DireccionBuscadorCOT();

} // namespace trv
