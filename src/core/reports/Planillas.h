#pragma once
// Spreadsheet files without an office program: grids exported to .xlsx
// (libxlsxwriter), the first sheet of an .xlsx (zip and XML) or .xls (freexl)
// read back as the texts of its cells, and that sheet turned into a MySQL
// script that loads it into a temporary table.
#include "core/seam/AppError.h"
#include "core/seam/Progreso.h"

#include <QString>
#include <QStringList>
#include <QVector>
#include <QtGlobal>

namespace trv {

class GrillaModelo;

// The cells of a worksheet from A1 to its last used row and column, as the
// texts of their values: texts as written; numbers with up to 15 significant
// digits and the regional decimal separator, no thousands separators; dates
// "dd/MM/yyyy" (with " HH:mm:ss" when they carry a time); empty cells empty.
struct HojaPlanilla {
    QVector<QStringList> filas; // every row holds `columnas` texts
    int columnas = 0;
    int Filas() const { return int(filas.size()); }
    QString Texto(int fila, int col) const { return filas.value(fila).value(col); }
};

// Bounds of what is read: a file beyond them is refused, not read.
inline constexpr int kMaxFilasPlanilla = 1048576;  // the rows of a worksheet
inline constexpr int kMaxColumnasPlanilla = 16384; // its columns, A to XFD
// Rows by columns from A1 to the last cell that holds something.
inline constexpr qint64 kMaxCeldasPlanilla = 2000000;
// What an .xlsx unpacks to, an .xls file itself, and what its reader gives.
inline constexpr qint64 kMaxBytesPlanilla = 100ll * 1024 * 1024;
// Time and memory of the .xls reader's process.
inline constexpr int kSegundosLectorXls = 30;
inline constexpr qint64 kMemoriaLectorXls = 1024ll * 1024 * 1024;

// A file that cannot be read as a spreadsheet: its text is the reason;
// Limite() when it goes beyond the bounds above.
class ErrorPlanilla : public AppError {
public:
    ErrorPlanilla(const QString& motivo, bool limite)
        : AppError(motivo.isEmpty() ? QStringLiteral("no se puede leer la planilla") : motivo), m_limite(limite)
    {}
    bool Limite() const { return m_limite; }

private:
    bool m_limite;
};

// Reads the first worksheet of an .xlsx or .xls file (told apart by their
// content, not by the name). Raises ErrorPlanilla when the file cannot be
// read as a spreadsheet or goes beyond the bounds above (hoja is left
// empty). An .xls file is read by the helper program trv-xls, in a process
// of its own.
void LeerPrimeraHoja(const QString& archivo, HojaPlanilla& hoja);
// The .xls reader: trv-xls beside the running executable, or the one set.
QString ProgramaLectorXls();
void SetProgramaLectorXls(const QString& programa);

// Writes rows of texts as the first sheet of a new .xlsx file; the first row
// in bold when `primeraFilaTitulos`. The file is written whole or not at all:
// an existing file of that name is replaced only once the new one is complete.
// A failure raises ErrorArchivo with the reason.
void EscribirXlsx(const QString& archivo, const QVector<QStringList>& filas, bool primeraFilaTitulos);

// A grid as a new .xlsx file: the captions in bold, then each row with its
// values as the spreadsheet keeps them: amounts and whole numbers as numbers,
// dates, times and date-times as dates, each with its display format below,
// so that a column can be summed or sorted; texts and Booleans as shown.
// The footer's sums are numbers under their columns. Written whole or not
// at all, as EscribirXlsx.
void EscribirXlsxGrilla(const QString& archivo, const GrillaModelo& grilla);
inline constexpr const char* kFormatoPlanillaImporte = "#,##0.00";
inline constexpr const char* kFormatoPlanillaEntero = "0";
inline constexpr const char* kFormatoPlanillaFecha = "dd/mm/yyyy";
inline constexpr const char* kFormatoPlanillaFechaHora = "dd/mm/yyyy hh:mm:ss";
inline constexpr const char* kFormatoPlanillaHora = "hh:mm:ss";

// The rows of a grid as its user sees them: the captions, every row with the
// cells' displayed texts, and the footer texts when the footer is shown.
QVector<QStringList> FilasDeGrilla(const GrillaModelo& grilla);

// Caption, filter and extension of the save dialog of grid exports. The
// files are .xlsx workbooks.
inline const QString kTituloGuardarPlanilla = QStringLiteral("Guardar Consulta como Planilla MsExcel");
inline const QString kFiltroPlanilla = QStringLiteral("Planillas MsExcel (*.XLSX *.xlsx)");
inline const QString kExtensionPlanilla = QStringLiteral(".xlsx");

// Asks for a file name (proposing `ExcelName` when not empty) and exports the
// grid there (EscribirXlsxGrilla), with column sums first when `Totaliza`. Nothing
// happens without a grid or when the dialog is cancelled; a name without the
// .xlsx extension gets it. A file that cannot be written raises
// ErrorAlUsuario "No se pudo guardar la planilla <file>: <reason>".
void cxGridToExcel(GrillaModelo* cxGrdTV, bool Totaliza, const QString& ExcelName);

// Turns the first sheet of a spreadsheet file into the script that creates
// the temporary table `TmpTableName` with one VARCHAR column per sheet column
// and inserts one row per sheet row after the first. Lines end with a
// carriage return alone. True when a complete script was built; false with an
// empty script on a missing table name or a cancel in the progress window.
// A missing file ("No se encuentra la planilla ...") and a file that cannot
// be read ("Imposible Abrir ...", followed by ": " and the reason when it
// goes beyond the bounds of what is read) raise ErrorAlUsuario, the script
// left empty.
bool ExcelToMySQLScript(const QString& XlsFileName, const QString& TmpTableName, QString& SQLScript,
                        Progreso* progreso = nullptr);

} // namespace trv
