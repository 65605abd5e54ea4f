#pragma once
// "Muestra Empresas": the company search. The model builds the list query
// from the search edit used and its text, the class set and the zone and
// seller filters, keeps the order, the group caption and the report title,
// lays out the printed list and fills the map markers. The window
// (entities/ui/FrmEmpresasMuestra.h) holds the controls.
#include "core/data/DataCursor.h"
#include "entities/MarcasMapa.h"
#include "entities/Proveedores.h"
#include "entities/TEmpresas.h"

#include <QList>
#include <QString>
#include <memory>


namespace trv {

class ReporteQr;

// The search edit a search runs with.
enum class TEditBusqueda { Codigo, Nombre, Cuit, Direccion, Localidad, Provincia };

// A text as an SQL pattern that holds it anywhere: "%" and "_" of the text
// match only themselves (escaped with "!", the escape character the pattern
// names), then the text literal builder quotes it. `<pattern> ESCAPE '!'`,
// ready to follow LIKE.
QString PatronContieneSql(const QString& texto);

class TMuestraEmpresas {
public:
    // An empty class set stands for ['*'] (every class).
    TMuestraEmpresas(TEmpresasOrdenadasX Orden, const SetOfClasesEmpresas& Clases, bool PuedeCambiarClase);
    ~TMuestraEmpresas();

    TEmpresasOrdenadasX Orden() const { return m_orden; }
    const SetOfClasesEmpresas& Clases() const { return m_clases; }
    // The class set chosen with the class picker; the captions become the
    // class-set name alone.
    void SetClases(const SetOfClasesEmpresas& Clases);
    bool PuedeCambiarClase() const { return m_puedeCambiarClase; }
    // The class set is exactly ['*'] / ['B'].
    bool SonTodasLasClases() const;
    bool EsSoloBancos() const;

    qint64 IdZona = 0;     // 0: no zone filter
    qint32 IdVendedor = 0; // 0: no seller filter

    // The SQL of a search with an edit and its text (changes nothing).
    QString SqlBusqueda(TEditBusqueda Edit, const QString& Texto) const;
    // Runs a search: by code the order becomes by code, by name by name,
    // the others keep the order; the list opens on its first row, and the
    // group caption and the report title take the zone and seller suffixes.
    // Returns the number of rows.
    int Buscar(TEditBusqueda Edit, const QString& Texto);

    // The list: Id_Empresa, Codigo, Nombre, Cuit, Telefono, Contacto, Clase,
    // Direccion, Localidad, Provincia, Vendedor, FechaUltimaOper, DivisaAbrev.
    DataCursor MyQMuestraEmpresas;
    // Every column of the company and DivisaAbrev, for the list's current
    // row (empty without one).
    DataCursor MyQEmpresaDetalle;
    void AbrirDetalle();
    qint32 IdEmpresaActual() const;

    // "Clase de Empresa : " + the class-set name (+ suffixes after a search).
    const QString& TituloGrupo() const { return m_tituloGrupo; }
    // "Reporte de Empresas - Clase : " + the class-set name (+ suffixes).
    const QString& TituloReporte() const { return m_tituloReporte; }
    // " | Zona: (code) - description" and " | del Vendedor : " + code and
    // name, for the filters set.
    QString SufijosFiltros() const;

    // The printed list of the rows, on A4 portrait, printed even when empty.
    void ArmarReporte(ReporteQr& QR);

    // The map: the start marker (the active branch, the active company's
    // logo when it has one) and one marker per listed company, at most
    // kMaxMarcasMapa, in list order. The logo's pictures are written to a
    // private temporary folder that lives as long as the model or until
    // the next call (CarpetaMarcas).
    void ArmarMarcas(TRGoogleMapsMark& Inicio, QList<TRGoogleMapsMark>& Marcas);
    QString CarpetaMarcas() const;
    // Removes the logo's pictures (after the map closes).
    void BorrarMarcas();

private:
    void ActualizarTitulos(bool conSufijos);
    TEmpresasOrdenadasX m_orden;
    SetOfClasesEmpresas m_clases;
    bool m_puedeCambiarClase;
    QString m_tituloGrupo;
    QString m_tituloReporte;
    std::unique_ptr<TCarpetaMarcasMapa> m_carpetaMarcas;
};

} // namespace trv
