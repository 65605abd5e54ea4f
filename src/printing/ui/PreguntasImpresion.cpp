/*
 * Builds the questions of a print by taking the general screen answers into the base part and
 * adding the copy-count question.
 */
#include "printing/ui/PreguntasImpresion.h"

#include "core/ui/InputDlgs.h"
#include "core/ui/Pantalla.h"

namespace trv {

TPreguntasImpresion PreguntasImpresionAlUsuario()
{
    TPreguntasImpresion p;
    static_cast<TPreguntasPantalla&>(p) = PreguntasAlUsuario();
    p.CantidadCopias = [](const QString& titulo, int& copias) { return PrendeFrmIntDlg(titulo, copias) == mrOk; };
    return p;
}

} // namespace trv
