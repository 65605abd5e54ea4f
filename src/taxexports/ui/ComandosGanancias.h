#pragma once
// The main window's income-tax commands run with the user's dialogs: form
// 799/S, the salary withholding and the refund withholding
// (taxexports/AFIPForms.h).
#include "taxexports/AFIPForms.h"

namespace trv {

// The commands' questions answered with the standard dialogs, the voucher
// list, the regime chooser and the kind box through the seam.
TPreguntasAFIPForms PreguntasAFIPFormsAlUsuario();

// The kind box: " Sueldo " or " N.Crédito "; any other way out, nothing.
std::optional<TTipoDevolucion> PreguntarTipoDevolucion();

void GenerarFormulariosAfip(qint64 IdEntidad);
void GenerarRetencionPorSueldos();
void GenerarRetencionPorDevolucion();

} // namespace trv
