/*
 * Reads the first sheet of an .xlsx or .xls workbook into a table of texts, writes grids and text
 * rows to new .xlsx files, and turns a sheet into a MySQL script that loads it into a temporary
 * table. LeerHoja picks the reader by the file's first bytes; both readers gather cells in Celdas
 * and pour them out only once the whole sheet was accepted, and they report a reason and whether a
 * size bound caused the refusal. The writers hand a filling function to EscribirLibro, which
 * manages the workbook and its temporary file. The public functions turn reasons into exceptions.
 */
#include "core/reports/Planillas.h"

#include "core/reports/GrillaModelo.h"
#include "core/seam/AppError.h"
#include "core/seam/ErrorAlUsuario.h"
#include "core/seam/Seam.h"
#include "core/settings/ArchivosTexto.h"
#include "core/text/Decimal.h"
#include "core/text/Textos.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QMap>
#include <QProcess>
#include <QRandomGenerator>
#include <QXmlStreamReader>

#include <minizip/unzip.h>
#include <xlsxwriter.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <memory>

#include <sys/resource.h>

namespace trv {

namespace {

// ---------------------------------------------------------------- reading

// The cells read so far, by row and column (0-based); empty texts are not
// kept, so the used range is that of the cells holding something.
class Celdas {
public:
    // False (nothing kept) when the sheet goes beyond the bounds.
    bool Poner(int fila, int col, const QString& texto)
    {
        // An empty text counts as success, because it neither takes up a place in the count nor
        // widens the used range.
        if (texto.isEmpty() || fila < 0 || col < 0)
            return true;
        if (fila >= kMaxFilasPlanilla || col >= kMaxColumnasPlanilla)
            return false;
        QString& celda = m_celdas[fila][col];
        // A null string marks a cell not filled before, since empty texts were turned away above.
        // Writing the same cell twice therefore counts once, and the later text wins.
        if (celda.isNull() && ++m_cantidad > kMaxCeldasPlanilla)
            return false;
        celda = texto;
        m_ultimaFila = qMax(m_ultimaFila, fila);
        m_ultimaCol = qMax(m_ultimaCol, col);
        return true;
    }
    // Tells the two refusals of Poner apart: the count goes past the bound only when the refused
    // cell was one too many, and stays within it when the row or column was out of range.
    bool Muchas() const { return m_cantidad > kMaxCeldasPlanilla; }
    qint64 Filas() const { return qint64(m_ultimaFila) + 1; }
    qint64 Columnas() const { return qint64(m_ultimaCol) + 1; }
    // Whether the table from A1 to the last cell fits the bound.
    bool Cabe() const { return qint64(m_ultimaFila + 1) * qint64(m_ultimaCol + 1) <= kMaxCeldasPlanilla; }
    // Builds a full rectangle from A1 to the last used row and column, with null strings in the
    // gaps. With B2 as the one filled cell it gives 2 rows of 2 texts, three of them empty; with
    // no cells at all it gives no rows and 0 columns. Callers check the size of the rectangle
    // beforehand, because a few distant cells can make it huge.
    void Volcar(HojaPlanilla& hoja) const
    {
        hoja.filas.clear();
        hoja.columnas = m_ultimaCol + 1;
        for (int f = 0; f <= m_ultimaFila; ++f) {
            QStringList fila;
            fila.reserve(hoja.columnas);
            const auto it = m_celdas.constFind(f);
            for (int c = 0; c < hoja.columnas; ++c)
                fila << (it == m_celdas.constEnd() ? QString() : it->value(c));
            hoja.filas << fila;
        }
    }

private:
    // Rows are in a map and cells in a hash per row, so a sparse sheet costs memory for its filled
    // cells and not for its range.
    QMap<int, QHash<int, QString>> m_celdas;
    qint64 m_cantidad = 0;
    // Both start at -1 so that adding one gives 0 rows and 0 columns while nothing has been kept.
    int m_ultimaFila = -1;
    int m_ultimaCol = -1;
};

QString TextoNumero(double v) { return DecimalNumber::FromDouble(v).plain(DecimalSeparator()); }

// Date text of a spreadsheet serial day number (days since 30 December 1899,
// or since 1 January 1904 in the 1904 system).
QString TextoFechaSerie(double serie, bool sistema1904)
{
    // A negative, infinite or too large serial is no day the calendar below can show, so its plain
    // number is kept instead.
    if (!std::isfinite(serie) || serie < 0 || serie > 2958465.0)
        return TextoNumero(serie);
    double dias = std::floor(serie);
    // The fraction is rounded to whole seconds, which absorbs the noise of binary fractions.
    // 45000.75 leaves 0.75, that is 64800 seconds or 18:00:00, and the result is "15/03/2023
    // 18:00:00".
    qint64 ms = qint64(std::llround((serie - dias) * 86400.0)) * 1000;
    // Rounding can reach a full 24 hours, as with a fraction of 0.999999 (86399.9 seconds, rounded
    // to 86400). That is midnight of the next day, and adding it to a QTime would wrap round and
    // lose the day.
    if (ms >= 86400000) {
        ms -= 86400000;
        dias += 1;
    }
    QDate base = sistema1904 ? QDate(1904, 1, 1) : QDate(1899, 12, 30);
    // The 1900 system counts a 29 February 1900 that never was.
    if (!sistema1904 && dias < 61)
        base = QDate(1899, 12, 31);
    const QDate fecha = base.addDays(qint64(dias));
    const QTime hora = QTime(0, 0).addMSecs(int(ms));
    // In the 1900 system a serial below one day is a time with no date, so 0.5 shows as
    // "12:00:00". In the 1904 system day 0 is a real date and keeps it.
    if (dias == 0 && ms > 0 && !sistema1904)
        return hora.toString(QStringLiteral("HH:mm:ss"));
    if (ms == 0)
        return fecha.toString(QStringLiteral("dd/MM/yyyy"));
    return QDateTime(fecha, hora).toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
}

// Whether a number format shows a date or a time.
bool EsFormatoFecha(int numFmtId, const QString& codigo)
{
    // Built-in formats are known by their number alone, as the styles part need not spell out
    // their pattern. Other numbers are judged by their code.
    if ((numFmtId >= 14 && numFmtId <= 22) || (numFmtId >= 27 && numFmtId <= 36) ||
        (numFmtId >= 45 && numFmtId <= 47) || (numFmtId >= 50 && numFmtId <= 58))
        return true;
    if (codigo.isEmpty())
        return false;
    // Letters inside quotes or square brackets do not describe a date: the "d" of [Red]0.00 and
    // that of 0 "unidades" must not turn an amount into a day. A d, m, y, h or s found outside
    // them settles it, as in dd/mm/yyyy.
    bool comillas = false, corchete = false;
    for (int i = 0; i < codigo.size(); ++i) {
        const QChar c = codigo[i];
        if (comillas) {
            comillas = c != QLatin1Char('"');
            continue;
        }
        if (corchete) {
            corchete = c != QLatin1Char(']');
            continue;
        }
        if (c == QLatin1Char('"'))
            comillas = true;
        else if (c == QLatin1Char('['))
            corchete = true;
        else if (c == QLatin1Char('\\') || c == QLatin1Char('_') || c == QLatin1Char('*'))
            ++i; // the next character is written as is
        else if (QStringLiteral("dmyhsDMYHS").contains(c))
            return true;
    }
    return false;
}

// An open zip archive that unpacks entries whole into memory under one shared budget. m_leidos
// adds up what all entries gave, so many middling entries are held to the same bound as a single
// large one. The object owns the handle, and copying is barred because two copies would close it
// twice. Abierto() has to be checked before Leer is used.
class Zip {
public:
    explicit Zip(const QString& archivo) : m_zip(unzOpen64(QFile::encodeName(archivo).constData())) {}
    ~Zip()
    {
        if (m_zip)
            unzClose(m_zip);
    }
    Zip(const Zip&) = delete;
    Zip& operator=(const Zip&) = delete;
    bool Abierto() const { return m_zip != nullptr; }

    // The uncompressed bytes of an entry; false when it is missing or broken,
    // or when the entries read so far would unpack to more than the bound
    // (then Excedido()).
    bool Leer(const QString& nombre, QByteArray& datos)
    {
        datos.clear();
        const QByteArray n = nombre.toUtf8();
        // Tries the exact name first, then ignores case, because some writers spell part names
        // with other capitals than the relationships do.
        if (unzLocateFile(m_zip, n.constData(), 1) != UNZ_OK && unzLocateFile(m_zip, n.constData(), 2) != UNZ_OK)
            return false;
        unz_file_info64 info{};
        if (unzGetCurrentFileInfo64(m_zip, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK)
            return false;
        // Cannot wrap below zero: an entry is never let past what was left, so m_leidos stays at
        // or under the bound.
        const quint64 resto = quint64(kMaxBytesPlanilla) - m_leidos;
        // The size the entry says it has is checked first, and the bytes
        // that come out are counted anyway: the header may lie.
        if (info.uncompressed_size > resto) {
            m_excedido = true;
            return false;
        }
        if (unzOpenCurrentFile(m_zip) != UNZ_OK)
            return false;
        // The reservation follows the declared size, which the check above has already held to the
        // remaining budget.
        datos.reserve(qsizetype(info.uncompressed_size));
        char buffer[65536];
        int leidos = 0;
        bool ok = true;
        while ((leidos = unzReadCurrentFile(m_zip, buffer, sizeof buffer)) > 0) {
            if (quint64(datos.size()) + quint64(leidos) > resto) {
                m_excedido = true;
                ok = false;
                break;
            }
            datos.append(buffer, leidos);
        }
        if (leidos < 0)
            ok = false;
        if (unzCloseCurrentFile(m_zip) != UNZ_OK)
            ok = false; // CRC mismatch
        // Bytes of an entry that failed halfway count too, so repeated broken entries still use up
        // the budget. The sum has to be taken before the data is cleared.
        m_leidos += quint64(datos.size());
        if (!ok)
            datos.clear();
        return ok;
    }
    bool Excedido() const { return m_excedido; }

private:
    unzFile m_zip;
    quint64 m_leidos = 0;
    bool m_excedido = false;
};

const QString kNsRelaciones = QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships");

// Resolves a relationship target against the folder of the part that names it.
QString RutaParte(const QString& carpeta, const QString& destino)
{
    QString ruta = destino.startsWith(QLatin1Char('/')) ? destino.mid(1) : carpeta + destino;
    return QDir::cleanPath(ruta);
}

// "AB12" -> column 27 (0-based), row 11 (0-based); false on a malformed reference.
bool LeerReferencia(QStringView ref, int& fila, int& col)
{
    int i = 0, c = 0, f = 0;
    while (i < ref.size() && ref[i].isLetter()) {
        // Letters are digits in base 26 that run from 1 to 26: "AB" is 1, then 1 * 26 + 2 = 28,
        // which is column 27 counted from 0. The ceiling is tested at each letter, so a long run
        // of them cannot overflow the int.
        c = c * 26 + (ref[i].toUpper().unicode() - 'A' + 1);
        if (c > 16384)
            return false;
        ++i;
    }
    if (i == 0 || i == ref.size())
        return false;
    for (; i < ref.size(); ++i) {
        if (!ref[i].isDigit())
            return false;
        f = f * 10 + ref[i].digitValue();
        if (f > 1048576)
            return false;
    }
    if (f == 0)
        return false;
    // The outputs are written only here, so a malformed reference leaves the caller's position as
    // it was.
    fila = f - 1;
    col = c - 1;
    return true;
}

// How deep the elements inside a string item may nest; a real one goes two
// or three levels down (runs, their properties, their text).
constexpr int kMaxProfundidadItem = 32;

// Every <t> of a string item, leaving out phonetic runs, with the text of
// whatever a <t> holds. Read element by element, never by recursion: false
// when the item nests deeper than any real one, which is how a file made to
// exhaust the stack looks.
bool TextoItem(QXmlStreamReader& xml, QString& texto)
{
    texto.clear();
    // The reader must stand on the item's start element, and it is left on the matching end. In an
    // item with two runs, each holding a <t>, the runs are at level 1 and the texts at level 2,
    // and the pieces "Ho" and "la" join into "Hola".
    int profundidad = 0; // levels below the item's own element
    int fonetico = 0;    // the level of the phonetic run being skipped, 0 when none
    int enTexto = 0;     // the level of the <t> being read, 0 when none
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            if (++profundidad > kMaxProfundidadItem)
                return false;
            // While a phonetic run or a text is open, inner elements change the depth and nothing
            // else, so a <t> within a phonetic run is not picked up.
            if (enTexto == 0 && fonetico == 0) {
                if (xml.name() == QLatin1String("rPh"))
                    fonetico = profundidad;
                else if (xml.name() == QLatin1String("t"))
                    enTexto = profundidad;
            }
        } else if (xml.isCharacters()) {
            if (enTexto != 0)
                texto += xml.text();
        } else if (xml.isEndElement()) {
            if (profundidad == 0)
                break; // the item's own end
            // The levels are compared before going up, while profundidad is still that of the
            // element being closed.
            if (profundidad == enTexto)
                enTexto = 0;
            if (profundidad == fonetico)
                fonetico = 0;
            --profundidad;
        }
    }
    return true;
}

// Why a sheet whose XML is broken, or built to harm the reader, is refused.
QString MotivoHojaDanada() { return QStringLiteral("la primera hoja está dañada"); }

// Why a file beyond the bounds is refused.
QString MotivoTamano()
{
    return QStringLiteral("la planilla ocupa más de %1 MB").arg(kMaxBytesPlanilla / (1024 * 1024));
}

QString MotivoCeldas(qint64 filas, qint64 columnas)
{
    return QStringLiteral("la hoja ocupa %1 filas por %2 columnas, más de las %3 celdas que se leen")
        .arg(filas)
        .arg(columnas)
        .arg(kMaxCeldasPlanilla);
}

QString MotivoMuchasCeldas()
{
    return QStringLiteral("la hoja tiene más de %1 celdas, más de las que se leen").arg(kMaxCeldasPlanilla);
}

QString MotivoFila(qint64 fila)
{
    return QStringLiteral("la hoja usa la fila %1, fuera de las %2 de una planilla").arg(fila).arg(kMaxFilasPlanilla);
}

bool LeerXlsx(const QString& archivo, HojaPlanilla& hoja, QString& error, bool& limite)
{
    Zip zip(archivo);
    // Puts the bound ahead of the given reason: Leer answers false both for a missing entry and
    // for one beyond the budget, and only Excedido() tells them apart. It returns false so that
    // callers can return it directly.
    const auto excedido = [&](const QString& otro) {
        limite = zip.Excedido();
        error = limite ? MotivoTamano() : otro;
        return false;
    };
    if (!zip.Abierto()) {
        error = QStringLiteral("el archivo no es una planilla");
        return false;
    }
    QByteArray datos;

    // The workbook: the first sheet's relationship and the date system.
    if (!zip.Leer(QStringLiteral("xl/workbook.xml"), datos))
        return excedido(QStringLiteral("la planilla no tiene libro"));
    QString idHoja;
    bool sistema1904 = false;
    {
        QXmlStreamReader xml(datos);
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement)
                continue;
            if (xml.name() == QLatin1String("workbookPr")) {
                const QString v = xml.attributes().value(QLatin1String("date1904")).toString();
                sistema1904 = v == QLatin1String("1") || v.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
            } else if (xml.name() == QLatin1String("sheet") && idHoja.isEmpty()) {
                for (const QXmlStreamAttribute& a : xml.attributes())
                    if (a.name() == QLatin1String("id") && a.namespaceUri() == kNsRelaciones)
                        idHoja = a.value().toString();
            }
        }
        if (xml.hasError() || idHoja.isEmpty()) {
            error = QStringLiteral("la planilla no tiene hojas");
            return false;
        }
    }

    QString rutaHoja, rutaCadenas, rutaEstilos;
    // A failed read is not reported here: it leaves rutaHoja empty, and the check after the block
    // then gives the reason, including an exceeded budget.
    if (zip.Leer(QStringLiteral("xl/_rels/workbook.xml.rels"), datos)) {
        QXmlStreamReader xml(datos);
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement || xml.name() != QLatin1String("Relationship"))
                continue;
            const QXmlStreamAttributes a = xml.attributes();
            const QString destino = RutaParte(QStringLiteral("xl/"), a.value(QLatin1String("Target")).toString());
            const QString tipo = a.value(QLatin1String("Type")).toString();
            if (a.value(QLatin1String("Id")) == idHoja)
                rutaHoja = destino;
            else if (tipo.endsWith(QLatin1String("/sharedStrings")))
                rutaCadenas = destino;
            else if (tipo.endsWith(QLatin1String("/styles")))
                rutaEstilos = destino;
        }
    }
    if (rutaHoja.isEmpty())
        return excedido(QStringLiteral("la planilla no tiene hojas"));

    QStringList cadenas;
    if (!rutaCadenas.isEmpty() && zip.Leer(rutaCadenas, datos)) {
        QXmlStreamReader xml(datos);
        while (!xml.atEnd()) {
            if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("si")) {
                // Caps the table of texts as the cells are capped, since a small archive can
                // unpack into a great number of short items.
                if (cadenas.size() >= kMaxCeldasPlanilla) {
                    limite = true;
                    error = MotivoMuchasCeldas();
                    return false;
                }
                QString texto;
                if (!TextoItem(xml, texto)) {
                    error = MotivoHojaDanada();
                    return false;
                }
                // Items are appended even when empty, because cells refer to them by position and
                // a skipped one would shift all that follow.
                cadenas << texto;
            }
        }
    }
    // Without this check a table of texts refused for its size would pass for a missing one, and
    // the cells using it would be reported as having bad indexes.
    if (zip.Excedido())
        return excedido(QString());

    // Styles: which cell formats show dates.
    QList<bool> estiloFecha;
    if (!rutaEstilos.isEmpty() && zip.Leer(rutaEstilos, datos)) {
        QHash<int, QString> formatos;
        QXmlStreamReader xml(datos);
        bool enCellXfs = false;
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement()) {
                const QXmlStreamAttributes a = xml.attributes();
                if (xml.name() == QLatin1String("numFmt"))
                    formatos.insert(a.value(QLatin1String("numFmtId")).toInt(),
                                    a.value(QLatin1String("formatCode")).toString());
                else if (xml.name() == QLatin1String("cellXfs"))
                    enCellXfs = true;
                else if (enCellXfs && xml.name() == QLatin1String("xf")) {
                    const int id = a.value(QLatin1String("numFmtId")).toInt();
                    estiloFecha << EsFormatoFecha(id, formatos.value(id));
                }
            } else if (xml.isEndElement() && xml.name() == QLatin1String("cellXfs")) {
                enCellXfs = false;
            }
        }
    }

    // The budget is checked before reading, as the styles may have used it up without an error of
    // their own.
    if (zip.Excedido() || !zip.Leer(rutaHoja, datos))
        return excedido(QStringLiteral("no se puede leer la primera hoja"));
    Celdas celdas;
    QXmlStreamReader xml(datos);
    // The position of the last row and cell seen. References are optional, so an element without
    // one follows the previous: after a row marked 5, two cells without reference are A5 and B5,
    // and one after a D5 is E5.
    int fila = -1, col = -1;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("row")) {
            const QStringView r = xml.attributes().value(QLatin1String("r"));
            if (r.isEmpty()) {
                ++fila;
            } else {
                bool ok = false;
                const qlonglong n = r.toLongLong(&ok);
                if (!ok || n < 1) {
                    error = QStringLiteral("referencia de fila inválida");
                    return false;
                }
                if (n > kMaxFilasPlanilla) {
                    limite = true;
                    error = MotivoFila(n);
                    return false;
                }
                fila = int(n - 1);
            }
            // Catches rows without a number, which step past the bound one at a time and never go
            // through the check above.
            if (fila >= kMaxFilasPlanilla) {
                limite = true;
                error = MotivoFila(qint64(fila) + 1);
                return false;
            }
            col = -1;
            continue;
        }
        if (xml.name() != QLatin1String("c"))
            continue;
        const QXmlStreamAttributes a = xml.attributes();
        const QStringView ref = a.value(QLatin1String("r"));
        int f = fila, c = col + 1;
        if (!ref.isEmpty() && !LeerReferencia(ref, f, c)) {
            error = QStringLiteral("referencia de celda inválida");
            return false;
        }
        // The cell's own reference wins over the running position, and it becomes the point from
        // which the next cell without one continues.
        fila = f;
        col = c;
        const QString tipo = a.value(QLatin1String("t")).toString();
        const int estilo = a.value(QLatin1String("s")).toInt();
        QString valor;
        bool hayValor = false;
        // Reads up to the end of the cell, taking <v> or an inline <is>. A formula is passed over,
        // so what counts is the result stored with it. Both reading calls stop at the end of their
        // own element, which keeps this loop in step.
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement()) {
                if (xml.name() == QLatin1String("v")) {
                    valor = xml.readElementText();
                    hayValor = true;
                } else if (xml.name() == QLatin1String("is")) {
                    if (!TextoItem(xml, valor)) {
                        error = MotivoHojaDanada();
                        return false;
                    }
                    hayValor = true;
                }
            } else if (xml.isEndElement() && xml.name() == QLatin1String("c")) {
                break;
            }
        }
        // A cell with formatting but no value still moves the position, yet it does not widen the
        // used range.
        if (!hayValor)
            continue;
        QString texto;
        if (tipo == QLatin1String("s")) {
            // The number of one of the shared strings: anything else (a
            // number too large for one, a fraction, an exponent) is refused
            // rather than read as another string.
            bool ok = false;
            const qlonglong indice = valor.trimmed().toLongLong(&ok);
            if (!ok || indice < 0 || indice >= cadenas.size()) {
                error = QStringLiteral("índice de texto compartido inválido");
                return false;
            }
            texto = cadenas.at(qsizetype(indice));
        } else if (tipo == QLatin1String("inlineStr") || tipo == QLatin1String("str") || tipo == QLatin1String("e")) {
            texto = valor;
        } else if (tipo == QLatin1String("b")) {
            texto = valor.trimmed() == QLatin1String("1") ? QStringLiteral("VERDADERO") : QStringLiteral("FALSO");
        } else {
            // No type, or any not named above, means a number written with a point. With a date
            // style 45000 becomes "15/03/2023", without one it stays a number. A style outside the
            // list, as when the styles part is missing, is taken as no date, and text that does
            // not parse is kept as it came.
            bool ok = false;
            const double v = valor.toDouble(&ok);
            if (!ok)
                texto = valor;
            else if (estilo >= 0 && estilo < estiloFecha.size() && estiloFecha[estilo])
                texto = TextoFechaSerie(v, sistema1904);
            else
                texto = TextoNumero(v);
        }
        if (!celdas.Poner(fila, col, texto)) {
            limite = true;
            error = celdas.Muchas() ? MotivoMuchasCeldas() : MotivoCeldas(qint64(fila) + 1, qint64(col) + 1);
            return false;
        }
        // Few cells can span a vast table: one in row 1000 and another in column 500 make 500000
        // places. Checking after each cell stops the reading before Volcar would have to build
        // them.
        if (!celdas.Cabe()) {
            limite = true;
            error = MotivoCeldas(celdas.Filas(), celdas.Columnas());
            return false;
        }
    }
    // Broken XML ends the loop just as the end of the sheet does, so this check must come before
    // Volcar; otherwise the cells read up to the break would pass for the whole sheet.
    if (xml.hasError()) {
        error = MotivoHojaDanada();
        return false;
    }
    celdas.Volcar(hoja);
    return true;
}

// Holds the program chosen through SetProgramaLectorXls; empty means the default one. Being a
// static inside a function, it is built on first use, whatever the start-up order of other
// globals.
QString& ProgramaLectorXlsElegido()
{
    static QString programa;
    return programa;
}

// The output of trv-xls, read with every number and length checked against
// what is left of it.
class SalidaLector {
public:
    explicit SalidaLector(const QByteArray& datos) : m_datos(datos) {}
    bool U8(quint8& v)
    {
        if (m_pos + 1 > m_datos.size())
            return false;
        v = quint8(m_datos[m_pos++]);
        return true;
    }
    bool U16(quint16& v)
    {
        quint8 a, b;
        if (!U8(a) || !U8(b))
            return false;
        v = quint16(a | (quint16(b) << 8));
        return true;
    }
    bool U32(quint32& v)
    {
        quint16 a, b;
        if (!U16(a) || !U16(b))
            return false;
        v = quint32(a) | (quint32(b) << 16);
        return true;
    }
    bool Texto(QString& t)
    {
        quint32 n;
        // The length is compared with what remains instead of being added to the position, so a
        // huge one cannot overflow the sum.
        if (!U32(n) || qsizetype(n) > m_datos.size() - m_pos)
            return false;
        t = QString::fromUtf8(m_datos.constData() + m_pos, qsizetype(n));
        m_pos += qsizetype(n);
        return true;
    }
    bool Bytes(const char* esperado, qsizetype n)
    {
        if (m_pos + n > m_datos.size() || std::memcmp(m_datos.constData() + m_pos, esperado, size_t(n)) != 0)
            return false;
        m_pos += n;
        return true;
    }
    // True when no byte is left over; LeerXls uses it to refuse output that continues after the
    // end mark.
    bool Fin() const { return m_pos == m_datos.size(); }

private:
    const QByteArray& m_datos;
    qsizetype m_pos = 0;
};

// The .xls library is not trusted with a malformed file (it can read past
// its buffers): the file is read by trv-xls in a process of its own, with
// bounded time, memory and output, and whatever goes wrong there is a file
// that cannot be read, never a fault of the module.
bool LeerXls(const QString& archivo, HojaPlanilla& hoja, QString& error, bool& limite)
{
    const QFileInfo info(archivo);
    if (info.size() > kMaxBytesPlanilla) {
        limite = true;
        error = MotivoTamano();
        return false;
    }
    QProcess lector;
    lector.setProgram(ProgramaLectorXls());
    // Arguments go as a list with no shell between, so spaces or quotes in the file name need no
    // escaping. The second one tells the program the cell bound, and exit code 4 reports that it
    // was passed.
    lector.setArguments({archivo, QString::number(kMaxCeldasPlanilla)});
    lector.setProcessChannelMode(QProcess::SeparateChannels);
    // With no input and its error output discarded, the child cannot wait for a keyboard, and its
    // messages cannot mix with the data on standard output.
    lector.setStandardInputFile(QProcess::nullDevice());
    lector.setStandardErrorFile(QProcess::nullDevice());
    // Runs in the child after the fork and before the program starts, so it must keep to plain
    // system calls such as setrlimit. The limits are set for the child alone: no core dump,
    // processor seconds and, where compiled in, address space. Soft and hard limits are equal, so
    // an ordinary process cannot raise them again.
    lector.setChildProcessModifier([] {
        rlimit r{};
        r.rlim_cur = r.rlim_max = 0;
        setrlimit(RLIMIT_CORE, &r);
        r.rlim_cur = r.rlim_max = rlim_t(kSegundosLectorXls);
        setrlimit(RLIMIT_CPU, &r);
#if !defined(__SANITIZE_ADDRESS__) && !defined(TRV_SIN_LIMITE_MEMORIA)
        // (A build with AddressSanitizer maps far more than it uses.)
        r.rlim_cur = r.rlim_max = rlim_t(kMemoriaLectorXls);
        setrlimit(RLIMIT_AS, &r);
#endif
    });
    lector.start();
    if (!lector.waitForStarted(kSegundosLectorXls * 1000)) {
        error = QStringLiteral("no se pudo iniciar el lector de planillas %1: %2")
                    .arg(lector.program(), lector.errorString());
        return false;
    }
    QByteArray salida;
    // The processor limit does not stop a child that merely waits, so this deadline counts real
    // time as well.
    QDeadlineTimer plazo(qint64(kSegundosLectorXls) * 1000);
    bool excedido = false;
    while (lector.state() != QProcess::NotRunning && !plazo.hasExpired()) {
        // Waits at most a second at a time and drains the output each round: a child with a full
        // pipe would block, and the size check has to see the bytes as they arrive.
        lector.waitForReadyRead(int(qMin<qint64>(plazo.remainingTime(), 1000)));
        salida += lector.readAllStandardOutput();
        if (salida.size() > kMaxBytesPlanilla) {
            excedido = true;
            break;
        }
    }
    // Still running here means the deadline or the output bound was reached. The child is killed
    // and waited for, so that no process is left when lector is destroyed, and the refusal counts
    // as one of bounds.
    if (lector.state() != QProcess::NotRunning) {
        lector.kill();
        lector.waitForFinished(5000);
        limite = true;
        error = excedido ? MotivoTamano()
                         : QStringLiteral("la planilla no se pudo leer en %1 segundos").arg(kSegundosLectorXls);
        return false;
    }
    // Output that arrived between the last round and the end of the process is still buffered and
    // belongs to the data.
    salida += lector.readAllStandardOutput();
    // A child ended by a signal, whether by a fault of its own or by a limit, has no meaningful
    // exit code, so this test comes before the switch.
    if (lector.exitStatus() != QProcess::NormalExit) {
        error = QStringLiteral("el archivo no es una planilla");
        return false;
    }
    switch (lector.exitCode()) {
    case 0: break;
    case 3: error = QStringLiteral("no se puede leer la primera hoja"); return false;
    case 4:
        limite = true;
        error = MotivoMuchasCeldas();
        return false;
    default: error = QStringLiteral("el archivo no es una planilla"); return false;
    }

    // The output is the mark TXL1, the number of rows (32 bits) and of columns (16 bits), then one
    // record per cell: row, column, a type byte and the value. A row of 0xFFFFFFFF closes the
    // list.
    SalidaLector in(salida);
    quint32 filas = 0;
    quint16 columnas = 0;
    if (!in.Bytes("TXL1", 4) || !in.U32(filas) || !in.U16(columnas)) {
        error = QStringLiteral("el archivo no es una planilla");
        return false;
    }
    // Multiplied in 64 bits, where a 32-bit count times a 16-bit one always fits. As the records
    // below must lie inside these dimensions, no check with Cabe() is needed afterwards.
    if (qint64(filas) * qint64(columnas) > kMaxCeldasPlanilla) {
        limite = true;
        error = MotivoCeldas(filas, columnas);
        return false;
    }
    Celdas celdas;
    for (;;) {
        quint32 f;
        quint16 c;
        quint8 tipo;
        if (!in.U32(f)) {
            error = QStringLiteral("el archivo no es una planilla");
            return false;
        }
        // The explicit end mark tells complete output from output cut short: without it, running
        // out of bytes at a record boundary would look like a normal end.
        if (f == 0xFFFFFFFFu)
            break;
        if (!in.U16(c) || !in.U8(tipo) || f >= filas || c >= columnas) {
            error = QStringLiteral("el archivo no es una planilla");
            return false;
        }
        QString texto, valor;
        bool ok = true;
        switch (tipo) {
        case 1: {
            quint32 v;
            ok = in.U32(v);
            // The four bytes are a signed number, so 0xFFFFFFFF reads as -1.
            texto = QString::number(qint32(v));
            break;
        }
        case 2: {
            quint32 bajo, alto;
            ok = in.U32(bajo) && in.U32(alto);
            // The real comes as its 64 bits, low half first. They are joined and copied into the
            // double with memcpy, since reading them through a cast pointer would break the
            // aliasing rules.
            const quint64 bits = quint64(bajo) | (quint64(alto) << 32);
            double d;
            std::memcpy(&d, &bits, 8);
            texto = TextoNumero(d);
            break;
        }
        case 3: ok = in.Texto(texto); break;
        case 4:
            ok = in.Texto(valor);
            // Dates travel as year-month-day and are shown day first, as TextoFechaSerie does for
            // .xlsx. Text that is no date gives an empty string, which Poner leaves out.
            texto = QDate::fromString(valor, QStringLiteral("yyyy-MM-dd")).toString(QStringLiteral("dd/MM/yyyy"));
            break;
        case 5: {
            ok = in.Texto(valor);
            const QDateTime dt = QDateTime::fromString(valor, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
            // A date-time at midnight shows as a date alone, the same rule the .xlsx reader
            // applies.
            texto = dt.toString(dt.time() == QTime(0, 0) ? QStringLiteral("dd/MM/yyyy")
                                                         : QStringLiteral("dd/MM/yyyy HH:mm:ss"));
            break;
        }
        case 6: ok = in.Texto(texto); break;
        default: ok = false; break;
        }
        if (!ok) {
            error = QStringLiteral("el archivo no es una planilla");
            return false;
        }
        if (!celdas.Poner(int(f), int(c), texto)) {
            limite = true;
            error = MotivoMuchasCeldas();
            return false;
        }
    }
    if (!in.Fin()) {
        error = QStringLiteral("el archivo no es una planilla");
        return false;
    }
    celdas.Volcar(hoja);
    return true;
}

// ------------------------------------------------------------ the script

QString IdentificadorMySql(const QString& nombre)
{
    QString s = nombre;
    s.replace(QLatin1Char('`'), QStringLiteral("``"));
    return QLatin1Char('`') + s + QLatin1Char('`');
}

// A string literal that no cell text can close early: the apostrophe is
// doubled and the backslash escaped, which holds whatever the session's
// SQL mode.
QString LiteralMySql(const QString& texto)
{
    QString s;
    s.reserve(texto.size() + 2);
    s += QLatin1Char('\'');
    for (const QChar c : texto) {
        if (c == QLatin1Char('\''))
            s += QStringLiteral("''");
        else if (c == QLatin1Char('\\'))
            s += QStringLiteral("\\\\");
        else
            s += c;
    }
    s += QLatin1Char('\'');
    return s;
}

} // namespace

namespace {

// LeerPrimeraHoja, also telling whether the file was refused for going
// beyond the bounds.
bool LeerHoja(const QString& archivo, HojaPlanilla& hoja, QString& motivo, bool& limite)
{
    // The result is emptied here and again after a failure, so a caller never meets rows of an
    // earlier file or half of a refused one.
    hoja = HojaPlanilla();
    limite = false;
    QFile f(archivo);
    // Opening the file here first gives the system's own reason when it cannot be read, before
    // either reader turns to it.
    if (!f.open(QIODevice::ReadOnly)) {
        motivo = f.errorString();
        return false;
    }
    const QByteArray firma = f.read(8);
    f.close();
    bool ok = false;
    // The content decides and not the extension, so an .xlsx saved under an .xls name still goes
    // to the right reader. A file shorter than its signature matches neither and is refused.
    if (firma.startsWith("PK\x03\x04"))
        ok = LeerXlsx(archivo, hoja, motivo, limite);
    else if (firma == QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8))
        ok = LeerXls(archivo, hoja, motivo, limite);
    else
        motivo = QStringLiteral("el archivo no es una planilla");
    if (!ok)
        hoja = HojaPlanilla();
    return ok;
}

} // namespace

// The throwing form of LeerHoja: the exception carries the reason together with the flag for a
// bound, so callers can word the two cases differently.
void LeerPrimeraHoja(const QString& archivo, HojaPlanilla& hoja)
{
    QString motivo;
    bool limite = false;
    if (!LeerHoja(archivo, hoja, motivo, limite))
        throw ErrorPlanilla(motivo, limite);
}

// Looks beside the running executable unless a program was chosen, so the default needs the
// application object to exist. Setting an empty name brings the default back.
QString ProgramaLectorXls()
{
    if (!ProgramaLectorXlsElegido().isEmpty())
        return ProgramaLectorXlsElegido();
    return QCoreApplication::applicationDirPath() + QStringLiteral("/trv-xls");
}

void SetProgramaLectorXls(const QString& programa) { ProgramaLectorXlsElegido() = programa; }

namespace {

// Writes a new .xlsx file whole or not at all: `llenar` fills the first sheet
// (returning the first error of the library), the file is built beside the
// target and put in its place only once complete; ErrorArchivo otherwise.
void EscribirLibro(const QString& archivo, const std::function<lxw_error(lxw_workbook*, lxw_worksheet*)>& llenar)
{
    const QFileInfo destino(archivo);
    QString temporal;
    // Errors about the temporary file are thrown again under the target's name, the one the caller
    // asked for.
    try {
        LimpiarTemporalesAbandonados(destino.absolutePath());
        temporal = NombreTemporalJunto(archivo, ".tmp");
    } catch (const ErrorArchivo& e) {
        throw ErrorArchivo(archivo, e.motivo());
    }
    lxw_workbook* libro = workbook_new(QFile::encodeName(temporal).constData());
    if (!libro)
        throw ErrorArchivo(archivo, QStringLiteral("no se puede crear el archivo"));
    lxw_worksheet* hoja = workbook_add_worksheet(libro, nullptr);
    lxw_error rc = llenar(libro, hoja);
    // Closing is what writes the file, so its result matters even after a clean fill. It is also
    // called after a failed one, because it releases the workbook; the earlier error is the one
    // kept.
    const lxw_error cierre = workbook_close(libro);
    if (rc == LXW_NO_ERROR)
        rc = cierre;
    if (rc != LXW_NO_ERROR) {
        QFile::remove(temporal);
        throw ErrorArchivo(archivo, QString::fromUtf8(lxw_strerror(rc)));
    }
    // QFile::rename does not overwrite, so an existing target has to go first. That happens only
    // after the new file was written in full, and a failed write leaves the old one untouched.
    if (QFile::exists(archivo) && !QFile::remove(archivo)) {
        QFile::remove(temporal);
        throw ErrorArchivo(archivo, QStringLiteral("no se puede reemplazar el archivo existente"));
    }
    if (!QFile::rename(temporal, archivo)) {
        QFile::remove(temporal);
        throw ErrorArchivo(archivo, QStringLiteral("no se puede crear el archivo"));
    }
}

// A text cell; a cell holds at most 32767 characters.
lxw_error CeldaTexto(lxw_worksheet* hoja, int f, int c, const QString& texto, lxw_format* formato)
{
    // The text is cut before it is encoded: the limit counts characters, and cutting the UTF-8
    // bytes could split one in the middle. Longer text would make the library return an error and
    // fail the whole file.
    const QByteArray utf8 = texto.left(32767).toUtf8();
    return worksheet_write_string(hoja, lxw_row_t(f), lxw_col_t(c), utf8.constData(), formato);
}

// Column widths in characters from the longest text of each column.
lxw_error AnchosColumnas(lxw_worksheet* hoja, const QList<int>& anchos)
{
    lxw_error rc = LXW_NO_ERROR;
    // Two characters of margin, held between 8 and 60: a longest text of 3 gives 8, one of 20
    // gives 22 and one of 100 gives 60.
    for (int c = 0; c < anchos.size() && rc == LXW_NO_ERROR; ++c)
        rc = worksheet_set_column(hoja, lxw_col_t(c), lxw_col_t(c), qBound(8, anchos[c] + 2, 60), nullptr);
    return rc;
}

// Fills the list with zeros up to column c before taking the larger length, since empty cells are
// skipped and a column may be met before those to its left.
void Ensanchar(QList<int>& anchos, int c, int largo)
{
    while (anchos.size() <= c)
        anchos << 0;
    anchos[c] = qMax(anchos[c], largo);
}

} // namespace

// Writes each cell as text, numbers included, and leaves empty ones out of the file. Both loops
// stop at the first error of the library, which EscribirLibro then reports. The formats belong to
// the workbook and go away with it.
void EscribirXlsx(const QString& archivo, const QVector<QStringList>& filas, bool primeraFilaTitulos)
{
    EscribirLibro(archivo, [&](lxw_workbook* libro, lxw_worksheet* hoja) {
        lxw_format* negrita = workbook_add_format(libro);
        format_set_bold(negrita);
        QList<int> anchos;
        lxw_error rc = LXW_NO_ERROR;
        for (int f = 0; f < filas.size() && rc == LXW_NO_ERROR; ++f) {
            const QStringList& fila = filas[f];
            for (int c = 0; c < fila.size() && rc == LXW_NO_ERROR; ++c) {
                if (fila[c].isEmpty())
                    continue;
                rc = CeldaTexto(hoja, f, c, fila[c], primeraFilaTitulos && f == 0 ? negrita : nullptr);
                Ensanchar(anchos, c, int(fila[c].size()));
            }
        }
        return rc == LXW_NO_ERROR ? AnchosColumnas(hoja, anchos) : rc;
    });
}

// Writes values with their type, so the spreadsheet can add and sort them. Number and date formats
// are the fixed ones of the export and not those of the grid's columns; the text shown serves for
// column widths and for values that do not convert. Captions take row 0, so grid row n lands in
// row n + 1 and the footer follows the last one.
void EscribirXlsxGrilla(const QString& archivo, const GrillaModelo& grilla)
{
    EscribirLibro(archivo, [&](lxw_workbook* libro, lxw_worksheet* hoja) {
        lxw_format* negrita = workbook_add_format(libro);
        format_set_bold(negrita);
        lxw_format* importe = workbook_add_format(libro);
        format_set_num_format(importe, kFormatoPlanillaImporte);
        lxw_format* entero = workbook_add_format(libro);
        format_set_num_format(entero, kFormatoPlanillaEntero);
        lxw_format* fecha = workbook_add_format(libro);
        format_set_num_format(fecha, kFormatoPlanillaFecha);
        lxw_format* fechaHora = workbook_add_format(libro);
        format_set_num_format(fechaHora, kFormatoPlanillaFechaHora);
        lxw_format* hora = workbook_add_format(libro);
        format_set_num_format(hora, kFormatoPlanillaHora);
        lxw_format* sumaImporte = workbook_add_format(libro);
        format_set_num_format(sumaImporte, kFormatoPlanillaImporte);
        format_set_bold(sumaImporte);

        const int columnas = grilla.columnCount();
        QList<int> anchos;
        lxw_error rc = LXW_NO_ERROR;
        for (int c = 0; c < columnas && rc == LXW_NO_ERROR; ++c) {
            rc = CeldaTexto(hoja, 0, c, grilla.TituloColumna(c), negrita);
            Ensanchar(anchos, c, int(grilla.TituloColumna(c).size()));
        }
        const auto numero = [&](int f, int c, double v, lxw_format* formato) {
            return worksheet_write_number(hoja, lxw_row_t(f), lxw_col_t(c), v, formato);
        };
        const auto momento = [&](int f, int c, const QDateTime& dt, lxw_format* formato) {
            // The library takes seconds as a real, so milliseconds go in as a fraction: 5 s and
            // 250 ms become 5.25.
            lxw_datetime d{dt.date().year(), dt.date().month(),  dt.date().day(),
                           dt.time().hour(), dt.time().minute(), dt.time().second() + dt.time().msec() / 1000.0};
            return worksheet_write_datetime(hoja, lxw_row_t(f), lxw_col_t(c), &d, formato);
        };
        for (int fila = 0; fila < grilla.rowCount() && rc == LXW_NO_ERROR; ++fila) {
            const int f = fila + 1;
            for (int c = 0; c < columnas && rc == LXW_NO_ERROR; ++c) {
                const QVariant v = grilla.ValorCelda(fila, c);
                const QString texto = grilla.TextoCelda(fila, c);
                // What the grid shows as empty stays blank in the sheet, which covers NULL and
                // also a false Boolean.
                if (v.isNull() || texto.isEmpty())
                    continue;
                Ensanchar(anchos, c, int(texto.size()));
                bool ok = false;
                switch (grilla.TipoColumna(c)) {
                case TipoCampo::Real: {
                    const double d = v.toDouble(&ok);
                    rc = ok ? numero(f, c, d, importe) : CeldaTexto(hoja, f, c, texto, nullptr);
                    break;
                }
                case TipoCampo::Entero: {
                    const double d = double(v.toLongLong(&ok));
                    rc = ok ? numero(f, c, d, entero) : CeldaTexto(hoja, f, c, texto, nullptr);
                    break;
                }
                case TipoCampo::Fecha: {
                    const QDate d = v.toDate();
                    rc = d.isValid() ? momento(f, c, QDateTime(d, QTime(0, 0)), fecha)
                                     : CeldaTexto(hoja, f, c, texto, nullptr);
                    break;
                }
                case TipoCampo::FechaHora: {
                    const QDateTime d = v.toDateTime();
                    rc = d.isValid() ? momento(f, c, d, fechaHora) : CeldaTexto(hoja, f, c, texto, nullptr);
                    break;
                }
                case TipoCampo::Hora: {
                    const QTime t = v.toTime();
                    // A time of day is stored as a fraction of the day: 18:00 is 64800000 /
                    // 86400000 = 0.75.
                    rc = t.isValid() ? numero(f, c, t.msecsSinceStartOfDay() / 86400000.0, hora)
                                     : CeldaTexto(hoja, f, c, texto, nullptr);
                    break;
                }
                default: rc = CeldaTexto(hoja, f, c, texto, nullptr); break;
                }
            }
        }
        // The footer: each sum a number under its column, its caption
        // (when it has one) in the cell before.
        if (grilla.PieVisible()) {
            const int f = grilla.rowCount() + 1;
            for (int c = 0; c < columnas && rc == LXW_NO_ERROR; ++c) {
                const ColumnaGrilla& col = grilla.Columnas()[c];
                if (!col.sumaPie)
                    continue;
                // The caption is written only when there is a column to the left without a sum of
                // its own; otherwise it would take the place of that sum, and it is left out.
                if (!col.tituloPie.isEmpty() && c > 0 && !grilla.Columnas()[c - 1].sumaPie)
                    rc = CeldaTexto(hoja, f, c - 1, col.tituloPie, negrita);
                if (rc == LXW_NO_ERROR)
                    rc = numero(f, c, grilla.SumaColumna(c),
                                grilla.TipoColumna(c) == TipoCampo::Entero ? entero : sumaImporte);
                // TextoPie includes the caption, so the column is sized for both even though they
                // go in separate cells.
                Ensanchar(anchos, c, int(grilla.TextoPie(c).size()));
            }
        }
        return rc == LXW_NO_ERROR ? AnchosColumnas(hoja, anchos) : rc;
    });
}

// The grid as plain texts just as it shows them: captions first, then the rows, then the footer if
// visible. Each row has one text per column, empty ones included, so positions line up, and the
// captions in front suit the primeraFilaTitulos of EscribirXlsx.
QVector<QStringList> FilasDeGrilla(const GrillaModelo& grilla)
{
    QVector<QStringList> filas;
    const int columnas = grilla.columnCount();
    QStringList titulos;
    for (int c = 0; c < columnas; ++c)
        titulos << grilla.TituloColumna(c);
    filas << titulos;
    for (int f = 0; f < grilla.rowCount(); ++f) {
        QStringList fila;
        for (int c = 0; c < columnas; ++c)
            fila << grilla.TextoCelda(f, c);
        filas << fila;
    }
    if (grilla.PieVisible()) {
        QStringList pie;
        for (int c = 0; c < columnas; ++c)
            pie << grilla.TextoPie(c);
        filas << pie;
    }
    return filas;
}

// Asks where to save, writes the grid there and turns a failure into a message for the user. A
// null grid or a cancelled dialog ends it quietly.
void cxGridToExcel(GrillaModelo* cxGrdTV, bool Totaliza, const QString& ExcelName)
{
    if (!cxGrdTV)
        return;
    FileDialogRequest pedido;
    pedido.caption = kTituloGuardarPlanilla;
    pedido.filter = kFiltroPlanilla;
    pedido.path = ExcelName;
    const std::optional<QString> elegido = UserSeam().saveFileName(pedido);
    if (!elegido || elegido->isEmpty())
        return;
    QString archivo = *elegido;
    if (!archivo.endsWith(kExtensionPlanilla, Qt::CaseInsensitive))
        archivo += kExtensionPlanilla;
    // Done after the dialog, so cancelling leaves the grid untouched. The sums are added to the
    // model itself and remain on it after the export.
    if (Totaliza)
        cxGridAddSummary(cxGrdTV);
    try {
        EscribirXlsxGrilla(archivo, *cxGrdTV);
    } catch (const ErrorArchivo& e) {
        throw ErrorAlUsuario(QStringLiteral("No se pudo guardar la planilla ") + archivo + QStringLiteral(": ") +
                             e.motivo());
    }
}

// Builds the script that creates the temporary table from the title row and fills it with the
// rest. It returns false for an empty table name or a cancelled run, with SQLScript empty, and
// throws when the file is missing or cannot be read. The table name is written as given, without
// quoting, so it must already be a valid one.
bool ExcelToMySQLScript(const QString& XlsFileName, const QString& TmpTableName, QString& SQLScript, Progreso* progreso)
{
    SQLScript.clear();
    if (TmpTableName.isEmpty())
        return false;
    if (!QFileInfo::exists(XlsFileName))
        throw ErrorAlUsuario(QStringLiteral("No se encuentra la planilla ") + XlsFileName);
    HojaPlanilla hoja;
    QString motivo;
    bool limite = false;
    if (!LeerHoja(XlsFileName, hoja, motivo, limite)) {
        // A file refused for its size says so; any other is one that cannot be opened.
        throw ErrorAlUsuario(QStringLiteral("Imposible Abrir ") + XlsFileName +
                             (limite ? QStringLiteral(": ") + motivo : QString()));
    }

    // Ends the progress display on each way out from here on, exceptions and cancellation
    // included. It is set up after the sheet was read, so a refused file never touches the
    // display.
    struct Cierre {
        Progreso* p;
        ~Cierre()
        {
            if (p)
                p->Terminar();
        }
    } cierre{progreso};
    const auto cancelado = [&] {
        if (progreso && progreso->Cancelado()) {
            SQLScript.clear();
            return true;
        }
        return false;
    };

    const QChar cr = QLatin1Char('\r');
    // An empty sheet still has its first cell: one column and no rows to insert.
    const int columnas = qMax(1, hoja.columnas);
    const int filas = qMax(1, hoja.Filas());
    QString s = QStringLiteral("DROP TEMPORARY TABLE IF EXISTS ") + TmpTableName + QLatin1Char(';') + cr +
                QStringLiteral("CREATE TEMPORARY TABLE ") + TmpTableName + QLatin1Char('(');

    if (progreso)
        progreso->Iniciar(1, columnas);
    for (int n = 1; n <= columnas; ++n) {
        QString nombre = hoja.Texto(0, n - 1);
        // A column without a title is named by its position, so an empty third title becomes
        // Campo3.
        if (nombre.isEmpty())
            nombre = QStringLiteral("Campo") + QString::number(n);
        if (progreso)
            progreso->Avanzar(n, QStringLiteral("Estableciendo Columna \"") + nombre + QStringLiteral("\", (") +
                                     QString::number(n) + QStringLiteral(" de ") + QString::number(columnas) +
                                     QLatin1Char(')'));
        if (cancelado())
            return false;
        // The width is that of the longest text in the column, title row included: under "Precio",
        // the values "100" and "12,5" give VARCHAR(6).
        int ancho = 0;
        for (int f = 0; f < filas; ++f)
            ancho = qMax(ancho, int(hoja.Texto(f, n - 1).size()));
        // An empty cell is stored as '0': the column holds at least that.
        ancho = qMax(ancho, 1);
        s += IdentificadorMySql(nombre) + QStringLiteral(" VARCHAR(") + QString::number(ancho) + QStringLiteral("),");
        if (n < columnas)
            s += cr;
    }
    s = CambiarUltimoCaracter(s, QLatin1Char(')'));
    s += QLatin1Char(';') + QString(cr);

    // A sheet with titles only gives an empty table: there is no row to insert.
    if (filas > 1) {
        s += QStringLiteral("INSERT INTO ") + TmpTableName + QStringLiteral(" VALUES") + cr;
        if (progreso)
            progreso->Iniciar(1, filas);
        // r counts sheet rows from 1 and row 1 holds the titles, while Texto counts from 0, hence
        // r - 1. A sheet of 3 rows runs through r = 2 and 3 and reports 1 of 2 and 2 of 2.
        for (int r = 2; r <= filas; ++r) {
            if (progreso)
                progreso->Avanzar(r, QStringLiteral("Importando Registros  ") + QString::number(r - 1) +
                                         QStringLiteral(" de ") + QString::number(filas - 1));
            if (cancelado())
                return false;
            s += QLatin1Char('(');
            for (int c = 0; c < columnas; ++c) {
                // Values are stored in upper case, and an empty cell becomes '0', so the script
                // never inserts an empty string or a NULL.
                const QString valor = CambiarComasPorPuntos(hoja.Texto(r - 1, c)).toUpper();
                s += LiteralMySql(valor.isEmpty() ? QStringLiteral("0") : valor);
                s += c + 1 < columnas ? QStringLiteral(",") : QStringLiteral("),") + cr;
            }
        }
        s = CambiarUltimoCaracter(s, QLatin1Char(';'));
    }
    // A last look, so that a cancellation during the final row yields no script. SQLScript is
    // assigned only after it and never holds a partial one.
    if (cancelado())
        return false;
    SQLScript = s;
    return true;
}

} // namespace trv
