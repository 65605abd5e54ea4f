#pragma once
// The consistency rules the tax agency publishes for the files its
// applications import, checked on the bytes an export wrote. Each checker
// returns one line per broken rule (empty: the files pass).
//
// Digital VAT book (purchases: voucher, rates and import rates files; sales:
// voucher and rates files):
// - every record has the width of its layout and ends with CR LF;
// - the document code 80 (CUIT) or 86 (CUIL) comes with an id whose check
//   digit is right, in the voucher records and in the rate records;
// - the voucher date lies inside the month (a purchase may be of an earlier
//   one: it is booked when it arrives, never before its date);
// - the total of each voucher record is the sum of its amount fields and of
//   the taxed net and tax of its rate records (purchases of letters B and C
//   carry only their total, as the agency's own records of them do);
// - each rate record's tax is its taxed net at its rate, within one cent,
//   and its rate code is one of the agency's rate table (0003 0%, 0004
//   10.5%, 0005 21%, 0006 27%, 0008 5%, 0009 2.5%);
// - the number of rates a voucher record states is the number of rate
//   records written for it, and every rate record belongs to a voucher.
//
// SICORE: every line is 159 characters, its dates lie inside the month, its
// amounts are numbers, and its CUIT or CUIL has the right check digit; its
// regime is one (000 is none), and a perception's condition is one the
// agency's table of regimes allows for its tax and regime (0767: 493 and 431
// take 00, 602 takes 13).
//
// SIAP (the four members), SIFERE WEB (withholdings and perceptions),
// ARBANet (perceptions perceived or accrued, withholdings) and the return of
// public-utility vouchers: every line has its layout's width and ends with
// CR LF; every date lies inside the month; every tax id is written in the
// layout's form with the right check digit; points of sale, numbers and
// codes are digits only; every amount is a number of its field's form. The
// amounts (in cents, the sign kept) of a file are added into `total` when
// one is given, so a test compares them with the month's rows that belong
// in it.
#include <QByteArray>
#include <QStringList>

namespace trv::test {

// True when the text's eleven digits carry the right check digit.
bool CuitConDigitoCorrecto(const QByteArray& digitos);

QStringList ReglasLibroIVACompras(const QByteArray& cbte, const QByteArray& alicuotas, const QByteArray& importacion,
                                  int anio, int mes);
QStringList ReglasLibroIVAVentas(const QByteArray& cbte, const QByteArray& alicuotas, int anio, int mes);
QStringList ReglasSicore(const QByteArray& archivo, int anio, int mes);

enum class ArchivoSiap { GananciasRetEnCobros, IVARetEnCobros, IVAPerEnCompras, SUSSRetEnCobros };
QStringList ReglasSiap(ArchivoSiap miembro, const QByteArray& archivo, int anio, int mes, qint64* total = nullptr);
// Withholdings (79 characters) or perceptions (51); the amount with the
// regional separator, a credit note's perception negative.
QStringList ReglasSifere(bool retenciones, const QByteArray& archivo, int anio, int mes, qint64* total = nullptr);
// Perceptions (71 characters perceived, 61 accrued, the voucher's kind F,
// D, C or R and its letter A, B, C or a blank; the total adds the
// perceptions, `base` the bases) and withholdings (47).
QStringList ReglasArbaPercepciones(bool percibido, const QByteArray& archivo, int anio, int mes,
                                   qint64* total = nullptr, qint64* base = nullptr);
QStringList ReglasArbaRetenciones(const QByteArray& archivo, int anio, int mes, qint64* total = nullptr);
// 1455 characters; the total adds the taxed net, the VAT and the non-taxed
// amount of every line.
QStringList ReglasServiciosPublicos(const QByteArray& archivo, int anio, int mes, qint64* total = nullptr);

} // namespace trv::test
