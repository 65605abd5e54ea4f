/*
 * Shows TextoDlgStock's title and text in a read-only memo, or nothing when it declines.
 */
#include "articles/ui/DlgStockArticulo.h"

#include "articles/ArticulosStock.h"
#include "core/ui/InputDlgs.h"

namespace trv {

void MuestraDlgStock(qint32 IdArt)
{
    QString titulo, texto;
    if (!TextoDlgStock(IdArt, titulo, texto))
        return;
    PrendeFrmMemoDlg(titulo, true, texto);
}

} // namespace trv
