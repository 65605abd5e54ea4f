#pragma once
// What the editor's line and header routines ask of units above them or of
// the user: the price-type picker, the supplier codes of an article, an
// article's notes, the surcharge of a mixed collection and the accounting
// imputation of an article. The window and the later units derive from it
// and hand their object to the editor (TEditorFacturador::SetServicios);
// until then every question is answered with "nothing chosen".
#include "articles/TArticulos.h"
#include "core/text/ByteSets.h"

#include <QString>
#include <QtGlobal>

#include <optional>

namespace trv {

class TEditorFacturador;
struct TComprobanteTmp;

// The surcharge line of a mixed collection: its description and amount.
struct TRecargoCobroMixto {
    QString Descripcion;
    double Importe = 0;
};

// What the article search of the detail grid opens with: its order (by code
// or by description), the header's price type, the article groups the user
// may see (an SQL IN list), the article types offered (all when empty), and
// whether it searches for a sale or for a purchase.
struct TBusquedaArticuloFact {
    TArticulosOrdenadosX Orden = ArtOrdXCodigo;
    quint8 PrecioSeleccionado = 0;
    QString RubrosIN;
    TSetOfByte Tipos;
    bool ParaVenta = true;
    bool ParaCompra = false;
};

class TServiciosFacturador {
public:
    virtual ~TServiciosFacturador() = default;

    // Whether a price-type picker can be shown; without one a header that
    // must ask for its price type is refused.
    virtual bool HayElectorTipoPrecio() const { return false; }
    // The price type the user confirmed; nothing when the picker was left
    // without one.
    virtual std::optional<quint8> ElegirTipoPrecio() { return std::nullopt; }

    // The supplier's code the user chose from the article's suppliers, when
    // the voucher's form prints it; nothing otherwise.
    virtual std::optional<QString> ElegirCodigoProveedor(qint32 IdArticulo) { return std::nullopt; }

    // Shows the notes of an article that has them.
    virtual void MostrarMensajesArticulo(qint32 IdArticulo) {}

    // The surcharge line of a mixed collection; nothing while the mixed
    // collection does not compute one.
    virtual std::optional<TRecargoCobroMixto> RecargoCobroMixto() { return std::nullopt; }

    // Whether the article lacks the accounting imputation the accounting
    // module requires; false while no accounting check is set.
    virtual bool ArticuloSinImputacionContable(qint32 IdArticulo) { return false; }

    // The article search (PrendeFrmArticulosMuestra): the id of the article
    // the user picked; nothing when cancelled or while no search is set.
    virtual std::optional<qint32> BuscarArticulo(const TBusquedaArticuloFact& pedido) { return std::nullopt; }

    // The replacements window of an article (PrendeFrmArticulosReemplazos):
    // the id of the replacement the user chose; nothing otherwise.
    virtual std::optional<qint32> ElegirReemplazoArticulo(qint32 IdArticulo) { return std::nullopt; }

    // The editor's lot dialog (SetLote) for the current line of the work id.
    virtual void SetLote(qint64 IdTmpCompDet) {}

    // The article code prompt under its title: the id of the article typed;
    // nothing when cancelled. Raises ErrorNoDisponible where no prompt is
    // set (the services that choose nothing).
    virtual std::optional<qint32> PedirArticuloCodigo(const QString& titulo);

    // The check of a purchase before it is generated ("Verifique los
    // Totales del Comprobante") over the work voucher: true when accepted,
    // the header then as checked. Raises ErrorNoDisponible where no check
    // is set.
    virtual bool VerificarCompra(TEditorFacturador& ed, TComprobanteTmp& f);
};

// The services that choose nothing.
TServiciosFacturador& ServiciosFacturadorNulos();

} // namespace trv
