#pragma once
// Arithmetic that money code shares: truncation and rounding to a number of
// decimals, signs, percentages, discounts, the VAT of an amount, division
// without failure and the amount in Spanish words. Amounts are doubles; their
// digits come from core/text/Decimal.h (15 significant digits, never exponent
// form).
//
// Mind the two names: TruncadoTest TRUNCATES (agency files: 10.999 -> 10.99),
// Truncado ROUNDS (10.999 -> 11).
#include <QString>

namespace trv {

// ---- Truncation and rounding -------------------------------------------
// The value with at most 15 significant digits in plain notation, without
// trailing zeros, with the workstation's decimal separator, then cut after
// `CantDec` decimals. A whole value has no separator; with CantDec 0 and a
// fraction the text ends in the separator.
QString TruncarNumerosFlotantesStr(double N, quint8 CantDec);
// Truncation toward zero at `Decimales` decimals of the 15-digit value
// (2.675 -> 2.67, 0.1 + 0.2 -> 0.3 at one decimal). -0 comes back as 0.
double TruncadoTest(double n, quint8 Decimales);
// Rounding to `Decimales` decimals, half away from zero on the 15-digit
// value (2.675 -> 2.68).
double Truncado(double n, quint8 Decimales);
// 0 stays 0; otherwise rounded to 3..9 decimals when asked, and to 2 for any
// other count.
double RoundTest(double Valor, quint8 Decimales);
// Away from zero to a whole number: 2.1 -> 3, -2.1 -> -3, 2.0 -> 2.
qint64 RoundUp(double Valor);

// ---- Signs and choices -------------------------------------------------
double InvertirSigno(double a);
double PasarANegativo(double a);
double PasarAPositivo(double a);
inline double RealIf(bool c, double a, double b) { return c ? a : b; }

// ---- Percentages and division ------------------------------------------
inline double GetPorc(double i, double p) { return i * p / 100.0; }
inline double AddPorc(double i, double p) { return i * (1.0 + p / 100.0); }
inline double ValorFactor(double Valor) { return Valor / 100.0; }
// V2 as a percentage of V1; 100 when V1 is 0.
double GetPorcEntre2Valores(double V1, double V2);
// num1 / num2, 0 when num2 is 0.
double Dividir0(double num1, double num2);
double AplicarDescuento(double Importe, double Descuento);
// Chained discounts "10+5+2" (workstation's decimal separator); an empty
// text leaves the amount as it is; a piece that is not a number throws
// ConvertError.
double AplicarDescuentoStr(double i, const QString& Dto);

// ---- VAT of an amount --------------------------------------------------
double GetImporteNetoGravado(double ValorSinIva, double ProcGrabado);
double GetImporteIVA(double Valor, double ProcGrabado, double PorcIVA);
void AddImporteIVA(double ProcGrabado, double PorcIVA, double& Valor);
double DelImporteIVA(double PorcIVA, double ValorFinal);

// ---- Amount in words ---------------------------------------------------
// The amount in Spanish words over two lines of 65 characters ("MIL
// DOSCIENTOS TREINTA Y CUATRO CON 50/100.- "). Exactly 0, an amount below one
// peso, or one too large to read gives "CERO" in dl1 (dl2 untouched for an
// exact 0, emptied otherwise). A negative amount is read by its magnitude.
void NumeroEnLetras(double Numero, QString& dl1, QString& dl2);

} // namespace trv
