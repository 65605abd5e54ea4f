// The window's answers to the questions asked before a new voucher is saved.
#include "invoicing/ui/FrmFacturador.h"

namespace trv {

TPreguntasPreGuardado TFrmFacturador::PreguntasPreGuardado()
{
    TPreguntasPreGuardado p;
    p.Pantalla = Preguntas.Pantalla;
    return p;
}

} // namespace trv
