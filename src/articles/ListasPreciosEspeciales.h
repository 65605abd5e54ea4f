#pragma once
// Special price lists of the active company: fixed net prices per article
// with validity dates, which a customer can be given instead of the
// article's own prices. The lists are kept here; their article rows are
// edited in a work table of the connection (ListasPreciosEspecialesArticulosTMP)
// and written back together, in one transaction, by "Guardar".
#include "core/data/ColumnMap.h"
#include "core/reports/ReportePaginas.h"
#include "core/text/FixedText.h"
#include "entities/Proveedores.h"

#include <QList>
#include <QString>


namespace trv {

// A row of ListasPreciosEspeciales.
struct TRListaPrecioEsp {
    qint64 IdListaPrecioEsp = 0;
    qint64 IdEntidad = 0;
    qint64 IdEmpresa = 0;
    qint64 NroLista = 0;
    char ClaseEmpresa = 0;
    double FechaAlta = 0;
    double FechaDesde = 0;
    double FechaHasta = 0;
    bool Expira = false;
    QString Observacion;
    qint32 IdUsuario = 0;
    quint8 Estado = 20;
    FixedText<120> Descripcion;
};
const ColumnMap<TRListaPrecioEsp>& ColumnasListaPrecioEsp();

inline const QString kTablaTrabajoListaEsp = QStringLiteral("ListasPreciosEspecialesArticulosTMP");

// The lists of the active company not deleted, in the table's order.
QString SqlListasPreciosEsp();
// The number a new list takes: the highest of the company's lists plus one.
qint64 ProximoNroListaEsp();
// A new list (not stored): the next number, the active company and user,
// created, valid from and until today (the server's date), not expiring,
// described "Precios Expeciales - " and the date.
TRListaPrecioEsp NuevaListaPrecioEsp();
bool GetRListaPrecioEsp(qint64 Id, TRListaPrecioEsp& L);
// Inserts (id 0: L takes the new id) or rewrites the list.
void GuardarListaPrecioEsp(TRListaPrecioEsp& L);
// Marks the list deleted; its article rows stay as they are.
void EliminarListaPrecioEsp(qint64 Id);
// A copy of the list named `Nombre`, with the next number, created today,
// and every article row of the source (all states), in one transaction.
// Returns the new list's id.
qint64 DuplicarListaPrecioEsp(qint64 IdOrigen, const QString& Nombre);
// The name proposed for a copy: "Precios Expeciales del " and today.
QString NombreCopiaListaEsp();

// The article rows of one list in the work table.
class TListaEspTrabajo {
public:
    // Drops and creates the work table, empty.
    void CrearTabla();
    // Moving onto a list: when the work table holds no row of it, it is
    // emptied and filled with every saved row of the list (all states).
    void Abrir(qint64 IdLista);
    qint64 IdLista() const { return m_idLista; }
    // Rows added or deleted, or prices changed, since the last save.
    bool HayCambios() const { return m_cambios; }

    // The grid: the list's rows neither deleted nor without state, with the
    // article's code and description.
    QString SqlArticulos() const;
    // Rows of the list in the grid.
    qint64 CantidadArticulos() const;

    // Adds the articles not already live in the list (price PrecioVenta1,
    // surcharge Recargos1); a surcharge article (type 7) takes its
    // percentage as price. Returns how many were added.
    int AgregarArticulos(const QList<qint32>& Ids);
    // Adds the imported prices of articles not already in the list.
    int AgregarPrecios(const QList<TPrecioImportado>& Precios);
    // "Recargo / Descuento": p percent applied with the exact factor
    // 1 + |p|/100 (multiplied for p > 0, divided for p < 0) to every price
    // that is not 0; optionally rounded to one decimal. Nothing for p 0.
    void RecargoDescuento(double Porcentaje, bool Redondea);
    void CambiarPrecio(qint64 IdDetTmp, double Precio);
    void EliminarArticulo(qint64 IdDetTmp);
    // Writes the work rows back in one transaction (saved rows by their id,
    // new live rows inserted), then reads the list again into the work table.
    void Guardar();
    // Drops the unsaved rows: the work table is filled again from the list.
    void Cancelar();

private:
    void Recargar();
    qint64 m_idLista = 0;
    bool m_cambios = false;
};

// The printout: "Lista de precios " and the list's description, one line per
// row of `datos` (Codigo, Descripcion, Precio).
void ArmarReporteListaEsp(ReporteQr& QR, const QString& Descripcion, DataCursor* datos);

} // namespace trv
