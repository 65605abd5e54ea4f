#pragma once
// The perception rows of a sales voucher: one row of other taxes per
// perception agent concept of the company that applies to the customer, with
// the rate decided by the customer's VAT condition, the points of sale a
// concept leaves out, the customer's exemptions and, for the gross-income
// perceptions of Ciudad de Buenos Aires (1), Buenos Aires (2) and Misiones
// (14), the published rate registries and their validity. The totals engine
// then computes each row's base and amount (FactCalculo.h).
#include "core/reports/ResultadoPantalla.h"
#include "invoicing/EditorFacturador.h"

#include <QString>

#include <functional>
#include <optional>

namespace trv {

// What the rules ask and tell on the way: the information messages and the
// stop of an out-of-date registry (Pantalla.Avisar), whether the goods or the
// service go to the province of Buenos Aires (Pantalla.Confirmar), and the
// rate dialogs ("Perc.IBB AGIP", "Perc.IBB ARBA", "Perc.IBB Misiones"): the
// rate shown with its decimals, and the rate accepted or nothing when the
// dialog was cancelled.
struct TPreguntasPercepciones {
    TPreguntasPantalla Pantalla;
    std::function<std::optional<double>(const QString& titulo, double tasa, quint8 decimales)> PedirTasa;
};

// The questions asked through the user seam: messages in boxes, the yes-or-no
// question, and the rate as a text dialog (a comma or a point as decimal
// mark; what is not a number counts as cancelled).
TPreguntasPercepciones PreguntasPercepcionesPorSeam();

// Texts of the rules.
inline const QString kRecuerdeActualizarPadron = QStringLiteral("Recuerde actualizar padrón de Percepciones IBB %1.");
inline const QString kActualizarPadronParaProseguir = QStringLiteral(
    "Para proseguir con la operación deberá,\r actualizar padrón de Percepciones IBB %1 de sus Empresas.");

// Rebuilds the work voucher's other-tax rows (hand-entered untaxed concepts
// included) from the company's perception agent concepts, in query order
// (TipoAgente, Concepto), for the customer of the editor (Emp) and the
// header's type, VAT condition and point of sale. Nothing, and false, for a
// purchase editor or a type that is neither a sales voucher nor a quote.
// True when at least one rate was decided by the registry, point-of-sale or
// dialog rules of tax types 2 and 3. A registry whose validity ended in the
// last month stops the process: the message, false, and only the rows of
// the concepts before it are written. The dates are the server's
// (HoraServidorFacturador), compared as whole days. The rows are written in
// one transaction once every question was answered; a database error reaches
// the caller with the rows as they were.
bool InicPercepcionesComp(TEditorFacturador& ed, const TPreguntasPercepciones& preguntas);

} // namespace trv
