#pragma once
// The form's half of the screen shape (core/reports/ResultadoPantalla.h):
// the questions of a step answered through the seam, and a step's messages
// shown with the message boxes.
#include "core/reports/ResultadoPantalla.h"

namespace trv {

// Questions answered by the user through the seam (the save dialog).
TPreguntasPantalla PreguntasAlUsuario();

// Shows the step's messages in order: information boxes and error boxes.
void MostrarMensajes(const TResultadoPantalla& resultado);

} // namespace trv
