#pragma once
// What the master window's other tabs read and write: the panels of the
// "Comisiones" tab by class, the company's zones, its cost centre, the map
// search and the web page of the "Contacto" tab.
#include "entities/TEmpresas.h"

#include <QList>
#include <QString>
#include <QUrl>

namespace trv {

// ---- Seller, collector and guarantor ------------------------------------------

struct TPanelesComisiones {
    bool VendedorVisible = false;
    bool VendedorElegible = false; // its "..." button
    bool ComisionVendedor = false;
    bool CobradorVisible = false;
    bool GaranteVisible = false;
    friend bool operator==(const TPanelesComisiones&, const TPanelesComisiones&) = default;
};
// The panels of a class (not empty); the guarantor's only for the superuser.
TPanelesComisiones PanelesComisiones(char Clase, bool Superuser);

inline const QString kTituloElegirVendedor = QStringLiteral("Seleccione un vendedor");
inline const QString kTituloElegirCobrador = QStringLiteral("Seleccione un cobrador");
inline const QString kTituloElegirGarante = QStringLiteral("Seleccione un garante");
QString TextoPreguntaQuitarVendedor(const QString& Codigo);
QString TextoPreguntaQuitarCobrador(const QString& Codigo);
QString TextoPreguntaQuitarGarante(const QString& Codigo);

// ---- Zones ------------------------------------------------------------------------

struct TREmpresaZona {
    qint64 IdEmpZona = 0;
    qint64 IdEmpresa = 0;
    qint64 IdZona = 0;
    QString CodZona;
    QString DescZona;
    friend bool operator==(const TREmpresaZona&, const TREmpresaZona&) = default;
};
inline const QString kPreguntaQuitarZona = QStringLiteral("Desea quitar la zona asignada?");
// The company's active zones with their code and description.
QList<TREmpresaZona> ZonasDeEmpresa(qint32 IdEmp);
// One more active row; a zone already assigned is added again.
void AgregarZonaEmpresa(qint32 IdEmp, qint32 IdZona);
// State 22 on the row.
void QuitarZonaEmpresa(qint64 IdEmpZona);

// ---- Cost centre ------------------------------------------------------------------

struct TCentroCostoEmpresa {
    qint32 IdCCCpto = 0;
    qint32 IdSubCCCpto = 0;
    QString Descripcion; // concept "-" sub-concept; empty without one
    friend bool operator==(const TCentroCostoEmpresa&, const TCentroCostoEmpresa&) = default;
};
TCentroCostoEmpresa CentroCostoEmpresa(qint32 IdEmp);
// Writes the company's sub-concept; 0 clears it (NULL).
void AsignarCentroCostoEmpresa(qint32 IdEmp, qint32 IdSubCCCpto);

// ---- Map and web page -------------------------------------------------------------

// The map search address: the setting "MapaBusquedaURL" of the system
// section, or the default below.
inline const QString kMapaBusquedaPorDefecto = QStringLiteral("https://www.google.com/maps");
QString DireccionBusquedaMapa();
// The search address with q = address, locality, province, country joined
// by ", " and encoded as a query value.
QUrl UrlMapaEmpresa(const QString& Direccion, const QString& Localidad, const QString& Provincia, const QString& Pais);

// The web page of a company as an address to open: only http and https; a
// text without scheme gets "http://" in front. Any other scheme, or a text
// that is no address, gives an invalid QUrl.
QUrl UrlPaginaWeb(const QString& PaginaWeb);
// "La página web no es una dirección http o https válida : " + the text.
QString TextoPaginaWebInvalida(const QString& PaginaWeb);

} // namespace trv
