#pragma once
// Field formatters of the agency files. Every export builds its fixed-width
// fields with this one family: dates, digit-only numbers, tax ids, texts,
// yes/no flags and amounts. The amount formatters differ only in their
// parameters (width, fill, truncation or rounding, separator, sign), so each
// export names its variant instead of keeping its own copy.
//
// A text longer than its width is cut to its first characters of that width
// (CompletarIzq and CompletarDer). An amount never is: one whose digits do
// not fit its field raises ImporteExcedido, and the export names the voucher
// and writes no file.
#include "core/seam/AppError.h"
#include "core/text/Fechas.h"

#include <QString>

namespace trv {

enum class FormatoFecha {
    DiaMesAnio, // "DD/MM/YYYY"
    AnioMesDia  // "YYYYMMDD"
};

// The date in the given layout (the empty date writes 30 December 1899).
QString FDate(TDateTime fecha, FormatoFecha formato = FormatoFecha::DiaMesAnio);
// The text's decimal digits only, padded left with "0" to the width.
QString FStrNum(const QString& texto, int ancho);
// The text's decimal digits, padded left with "0" to the width; a longer run
// of digits keeps its last digits of that width, the low-order end of a
// number (a point of sale typed before it, "0004-00001234", or leading
// zeros beyond the field fall off on the left).
QString FStrNumDer(const QString& texto, int ancho);
// The text's decimal digits only.
QString FCuit(const QString& texto);
// Padded right with blanks to the width, then upper case (letter by letter,
// so the width stays).
QString FStrS(const QString& texto, int ancho);
// "S" for true, "N" for false.
QString FSiNo(bool b);

// An amount wider than its field. Its text is the reason an export gives
// after the voucher's name: "el importe 1000000000.00 no cabe en los 11
// caracteres de su campo."
class ImporteExcedido : public AppError {
public:
    ImporteExcedido(const QString& importe, int ancho);
    const QString& importe() const { return m_importe; }
    int ancho() const { return m_ancho; }

private:
    QString m_importe;
    int m_ancho;
};

// How an amount becomes a field.
struct FormatoImporte {
    enum class Cifras { Truncadas, Redondeadas };
    enum class Separador { Regional, Punto, Coma, Ninguno };
    int ancho = 0;
    QChar relleno = QLatin1Char(' ');
    Cifras cifras = Cifras::Truncadas;
    int decimales = 2;
    Separador separador = Separador::Regional;
    // With a sign, a negative amount is "-" and its magnitude filled to the
    // width minus one; without, the sign is never written.
    bool conSigno = true;
    // The "-" right before the digits, the fill before it; otherwise in the
    // first column.
    bool signoJunto = false;
};

// The amount truncated toward zero (TruncadoTest) or rounded half away from
// zero to the decimals, written with that many decimals and the separator
// asked for (none leaves only the digits: the amount in hundredths for two
// decimals), then filled on the left to the width. Raises ImporteExcedido
// when the amount (its sign included) is wider than the field.
QString FormatearImporte(double valor, const FormatoImporte& formato);

// Blanks, regional separator, truncated, sign in the first column.
QString FFloat(double valor, int ancho);
// Zeros to 11, a comma whatever the workstation's separator (SIFERE's
// import reads no other), truncated, never a sign.
QString FFloatL11(double valor);
// Zeros to 12 and 11, a point, rounded, with sign.
QString FFloatL92(double valor);
QString FFloatL82(double valor);
// Zeros to 15 and 16, the amount in hundredths without separator, truncated.
QString FFloatL15(double valor);
QString FFloatL16(double valor);
// Zeros to 10, six implied decimals without separator, rounded.
QString FFloatL46(double valor);
// The formats of those formatters, for the byte line writer (LineaBytes.h).
FormatoImporte FormatoFFloat(int ancho);
FormatoImporte FormatoFFloatL11();
FormatoImporte FormatoFFloatL92();
FormatoImporte FormatoFFloatL82();
FormatoImporte FormatoFFloatL15();
FormatoImporte FormatoFFloatL16();
FormatoImporte FormatoFFloatL46();

// The agency's code of one of the host's VAT rates (`Id_TasaIVA`), the one
// table every file of rates writes from: 0003 for 0 % (1 not taxed, 2
// exempt, 3 at 0 %), 0004 for 10.5 %, 0005 for 21 %, 0006 for 27 %, 0008
// for 5 % (the host's 7 and 8), 0009 for 2.5 %. 0 for a rate the agency's
// table has no code for: a voucher with it is left out with its reason.
int CodigoTasaIVAAfip(int idTasaIVA);

// a times b worked on their decimal values (15 significant digits each, as
// the amount formatters read them), rounded half away from zero to the
// decimals: an amount at an exchange rate or a percentage of a base, exact
// to the cent.
double ProductoRedondeado(double a, double b, int decimales = 2);

} // namespace trv
