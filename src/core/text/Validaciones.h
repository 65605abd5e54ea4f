#pragma once
// Checks of the identifiers that reach the tax agency: the 11-digit tax id
// (CUIT, also CUIL) and the 22-digit bank account key (CBU).
#include <QString>

namespace trv {

// True when the digits of Num (hyphens, blanks and other characters are
// ignored) form a valid CUIT: 11 digits, digits 3 to 10 not all zero, and
// the check digit of the weights 5,4,3,2,7,6,5,4,3,2 (a remainder that
// asks for check digit 10 never matches). On failure with MuestraDlg the
// user is asked "CUIT Incorrecto, Continua?." and OK lets it pass.
bool EsCUITValido(const QString& Num, bool MuestraDlg);
// True when the text is exactly 22 digits whose two blocks (digits 1-7
// with check digit 8, digits 9-21 with check digit 22) carry their check
// digits (weights 3,1,7,9 from the right). No message.
bool EsCBUValido(const QString& cbu);

} // namespace trv
