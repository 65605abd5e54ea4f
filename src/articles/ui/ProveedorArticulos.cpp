/*
 * Forwards provider calls to the article windows and capture devices, and turns each window's
 * answer into what the caller expects. A picker counts as accepted only when its window returns 1;
 * anything else becomes false or an empty optional. Neither class adds fields of its own, so one
 * object of each, registered by InstalarArticulosUi, serves the whole program.
 */
#include "articles/ui/ProveedorArticulos.h"

#include "articles/ui/FrmArticulosABM.h"
#include "articles/ui/FrmArticulosMuestra.h"
#include "articles/ui/FrmArticulosRubros.h"
#include "articles/ui/FrmImportacionDatos.h"
#include "articles/ui/FrmInventariosABM.h"
#include "articles/ui/FrmListaDePreciosFormatos.h"
#include "articles/ui/FrmListaDePreciosEspeciales.h"
#include "articles/ui/FrmTrvWebCam.h"
#include "articles/ui/FrmtrvScanner.h"
#include "core/data/TipoPrecioActual.h"

namespace trv {

// The trv:: prefix picks the free function; the bare name would find this member and call itself
// without end.
void TArticulosUi::ImprimirInventario(qint32 IdComp) { trv::ImprimirInventario(IdComp); }

void TArticulosUi::VerArticulo(qint64 IdArticulo) { PrendeFrmArticulosABM(qint32(IdArticulo)); }

bool TArticulosUi::ElegirArticulos(QList<qint32>& Ids)
{
    // The window answers with ids joined by commas: "12,7" becomes 12 and then 7. Ids keeps its
    // old content unless the window is accepted; an accepted but empty list clears it and still
    // returns false.
    QString lista;
    if (PrendeFrmArticulosMuestraMultiSel(ArtOrdXCodigo, GetTipoPrecioActual(), QString(),
                                          SetOfByte({TTipoArtArticulo, TTipoArtRecargo}), true, true, true, false,
                                          lista) != 1)
        return false;
    Ids.clear();
    for (const QString& id : lista.split(QLatin1Char(','), Qt::SkipEmptyParts))
        Ids << id.toInt();
    return !Ids.isEmpty();
}

std::optional<qint32> TArticulosUi::BuscarArticulo(quint8 TipoPrecio, const QString& RubrosIN, bool PanelActivos)
{
    TRArticulo a;
    if (PrendeFrmArticulosMuestra(ArtOrdXDescripcion, TipoPrecio, RubrosIN, TSOBTiposArticulos{}, true, true,
                                  PanelActivos, a) != 1)
        return std::nullopt;
    return a.IdArticulo;
}

bool TArticulosUi::ElegirRubros(QString& RubrosIN)
{
    // Only fills the window's second parameter; the caller sees just what the window does to
    // RubrosIN.
    QString rubros;
    return PrendeFrmRubrosArticulos(RubrosIN, rubros) == 1;
}

void TArticulosUi::ImprimirEtiquetas(qint32 IdComp)
{
    qint32 id = 0;
    PrendeFrmListaDePreciosFormatos(false, ArtOrdXCodigo, kTipoListaEtiquetas, id, IdComp);
}

bool TArticulosUi::ImportarPrecios(QList<TPrecioImportado>& Precios)
{
    QString tabla;
    quint8 tipo = 0;
    if (PrendeFrmDataImportPrices(tabla, false, tipo) != 1 || tabla.isEmpty())
        return false;
    // Precios is replaced before tipo is tested, so a price type of 0 returns false with Precios
    // already changed.
    Precios = TomarPreciosImportados(tipo);
    return tipo != 0;
}

int TArticulosUi::ElegirListaPreciosEspeciales(const TREmpresa& E, qint32& IdLista)
{
    return int(PrendeFrmListaDePreciosEspeciales(E.IdEmpresa, IdLista));
}

std::optional<QByteArray> TDispositivosUi::Escanear(const QString& Titulo) { return EscanearJpeg(Titulo); }

std::optional<QByteArray> TDispositivosUi::Foto() { return FotoJpeg(); }

void InstalarArticulosUi()
{
    // Static, so both objects outlive this call and stay usable through the registry.
    static TArticulosUi articulos;
    static TDispositivosUi dispositivos;
    Proveedor<TProveedorArticulos>::Registrar(articulos);
    Proveedor<TProveedorDispositivos>::Registrar(dispositivos);
}

} // namespace trv
