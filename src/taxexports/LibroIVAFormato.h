#pragma once
// The fields of the digital VAT book's records, appended straight to the
// record being built. Each gives the very characters of the general field
// formatters (FFloatL15, FStrNum, FDate in taxexports/ExportFormato.h) and
// goes to them for what its short way does not cover: the book formats ten
// or more fields per voucher, hundreds of thousands of vouchers a month.
#include <QDate>
#include <QString>
#include <QStringView>

namespace trv {

// FFloatL15(v): truncated to the cent, no separator, zeros to 15 places.
void AgregarImporte15(QString& reg, double v);
// FStrNum(texto, ancho): the digits of the text, zeros to `ancho` places.
void AgregarDigitos(QString& reg, QStringView texto, int ancho);
// FStrNum(QString::number(n), ancho).
void AgregarEntero(QString& reg, qint64 n, int ancho);
// FDate of the date in "yyyyMMdd".
void AgregarFechaAMD(QString& reg, const QDate& d);

} // namespace trv
