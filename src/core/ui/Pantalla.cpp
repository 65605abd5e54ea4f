#include "core/ui/Pantalla.h"

#include "core/messages/Mensajes.h"
#include "core/seam/Seam.h"

namespace trv {

TPreguntasPantalla PreguntasAlUsuario()
{
    TPreguntasPantalla p;
    p.ArchivoAGuardar = [](const FileDialogRequest& pedido) { return UserSeam().saveFileName(pedido); };
    return p;
}

void MostrarMensajes(const TResultadoPantalla& resultado)
{
    for (const TMensajePantalla& m : resultado.Mensajes) {
        if (m.Tipo == MsgKind::Error)
            MsjError(m.Texto);
        else
            MsjInfo(m.Texto);
    }
}

} // namespace trv
