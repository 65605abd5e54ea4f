#pragma once
// The arithmetic of account codes, on the levels and mask of a settings row:
// a code is a string of digits divided from the left into levels of fixed
// lengths. Nothing here reads the database.
#include "accounting/TContab.h"
#include "core/reports/ResultadoPantalla.h"

#include <QChar>
#include <QString>

namespace trv {

// The refusals of a step past the last level or past a level's largest value.
inline const QString MsjMaximoNiveles = QStringLiteral("Se ha alcanzado cantidad máxima de niveles");
inline const QString MsjMaximoValorNivel = QStringLiteral("Se ha alcanzado el valor máximo del nivel ");

// The workstation's date and time separators (from its short formats), shown
// in place of "/" and ":" in a mask.
QChar SeparadorFechaPuesto();
QChar SeparadorHoraPuesto();

// The code as shown: each "#" of the mask takes the next character of the
// code ("_" when the code has run out), "/" and ":" show as the separators
// given, other mask characters as they are; characters beyond the mask stay
// at the end.
QString AplicarMascaraCuenta(const QString& Codigo, const QString& Mask, QChar SepFecha, QChar SepHora);

// The number of "#" in the mask.
int LargoCodigoMascara(const QString& Mask);

// Splits a code into the values of the settings' levels (the rest 0); the
// last level takes every digit that remains. A level that is not a number
// (a code shorter than the levels, a letter) raises ConvertError.
TACuentasInt CodCuentaToACtsInt(const TRContabDatos& D, const QString& Codigo);
// Joins level values into a code: each padded on the left with "0" to its
// level's length, or cut to its leftmost digits when longer.
QString ACtsIntToCodCuentaStr(const TRContabDatos& D, const TACuentasInt& A);

// Steps the code to the next value of level Nivel, the other levels kept.
// An empty code at level 0 or 1 becomes the first account ("1" and zeros to
// the code length). Past the last level or at the level's largest value it
// tells why through Avisos (information), empties the code and returns false.
// A level below 1 steps level 1.
bool IncCodigoCuenta(const TRContabDatos& D, QString& Codigo, int Nivel, const TPreguntasPantalla* Avisos);

// The largest value of level Nivel (as many nines as it has digits).
qint32 MaximoValorNivel(const TRContabDatos& D, int Nivel);

} // namespace trv
