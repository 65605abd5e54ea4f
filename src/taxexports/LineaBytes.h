#pragma once
// The fixed-width line of an agency file built straight in its bytes: one
// buffer reused for every line of the file, each field appended in
// Windows-1252 (ASCII copied as is), amounts written from their whole
// hundredths (or millionths) without an intermediate text. It writes what
// the field formatters of ExportFormato.h write, byte for byte: each member
// names the formatter it stands for.
#include "core/text/Fechas.h"
#include "taxexports/ExportFormato.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QStringView>

#include <algorithm>
#include <functional>
#include <string>
#include <string_view>

namespace trv {

class LineaBytes {
public:
    LineaBytes() { m_bytes.reserve(512); }

    // Starts a new line; the buffer keeps its room.
    void Nueva() { m_bytes.clear(); }
    QByteArrayView Bytes() const { return QByteArrayView(m_bytes.data(), qsizetype(m_bytes.size())); }
    qsizetype Largo() const { return qsizetype(m_bytes.size()); }
    // Back to the first `largo` bytes (a field given up).
    void Recortar(qsizetype largo)
    {
        m_bytes.resize(std::min(std::size_t(std::max<qsizetype>(largo, 0)), m_bytes.size()));
    }
    // The line decoded back to text (for callers that keep lines as text).
    QString Texto() const;

    // ASCII as it stands (codes, fixed letters).
    LineaBytes& Ascii(std::string_view s)
    {
        m_bytes.append(s.data(), s.size());
        return *this;
    }
    LineaBytes& Letra(char c)
    {
        m_bytes.push_back(c);
        return *this;
    }
    LineaBytes& Repetir(char c, int veces)
    {
        if (veces > 0)
            m_bytes.append(std::size_t(veces), c);
        return *this;
    }
    // Bytes already in the file's code page (a prefix built before).
    LineaBytes& Agregar(QByteArrayView bytes)
    {
        m_bytes.append(bytes.data(), std::size_t(bytes.size()));
        return *this;
    }
    // The text as it stands, in Windows-1252.
    LineaBytes& Cadena(QStringView texto);
    // CompletarDer: the text padded right to the width, or its first
    // characters of that width.
    LineaBytes& Der(QStringView texto, int ancho, char relleno = ' ');
    // CompletarIzq: padded left to the width, or its first characters.
    LineaBytes& Izq(QStringView texto, int ancho, char relleno = ' ');
    // FStrS: padded right with blanks and upper case.
    LineaBytes& Mayusculas(QStringView texto, int ancho);
    // FStrNum: the text's digits padded left with "0" (the first digits kept
    // when longer).
    LineaBytes& Digitos(QStringView texto, int ancho);
    // FStrNumDer: the same keeping the last digits when longer.
    LineaBytes& DigitosDer(QStringView texto, int ancho);
    // CompletarDer(FCuit(texto)): the text's digits padded right with `relleno`.
    LineaBytes& DigitosPadDer(QStringView texto, int ancho, char relleno = ' ');
    // The same three from the text's UTF-8 bytes as the server sends them:
    // only the bytes "0" to "9" are digits, as only those characters are.
    LineaBytes& Digitos(QByteArrayView utf8, int ancho);
    LineaBytes& DigitosDer(QByteArrayView utf8, int ancho);
    LineaBytes& DigitosPadDer(QByteArrayView utf8, int ancho, char relleno = ' ');
    // Mayusculas from the text's UTF-8 bytes.
    LineaBytes& Mayusculas(QByteArrayView utf8, int ancho);
    // CompletarIzq(QString::number(n), ancho, relleno); a width below 0
    // writes the number as it is.
    LineaBytes& Entero(qint64 n, int ancho, char relleno = '0');
    // QString::number(n).
    LineaBytes& Numero(qint64 n) { return Entero(n, -1); }
    // FormatCUIT: the digits (and decimal separators) with "-" after the
    // second and the tenth.
    LineaBytes& Cuit(QStringView texto);
    // FDate.
    LineaBytes& Fecha(TDateTime fecha, FormatoFecha formato = FormatoFecha::DiaMesAnio);
    // FormatearImporte; raises ImporteExcedido as it does, the line then
    // left as it was before the field.
    LineaBytes& Importe(double valor, const FormatoImporte& formato);

private:
    // A standard string rather than a QByteArray: a byte appended is a
    // capacity check and a store, with no shared-data check on each call.
    std::string m_bytes;
};

// True when every byte is ASCII: the text's UTF-8 bytes are then its
// characters, one each.
bool EsAscii(QByteArrayView bytes);

// The whole units of 10^-decimales of an amount, when the amount (as the
// formatters read it: its 15 significant digits) is exactly that many and
// they are fewer than 10^15: the value FormatearImporte's decimal reading
// would give, found without it. False otherwise (the formatter's own road
// is then the one to take).
bool UnidadesExactas(double valor, int decimales, qint64& unidades);

// Where an export hands each line it builds: its Windows-1252 bytes without
// the CR LF, valid for the call only.
using EscritorLineasBytes = std::function<void(QByteArrayView)>;

} // namespace trv
