#pragma once
// The delivery places of a company ("Seleccione Lugar de entrega"): the
// list of one company, the carriers offered, the defaults of a new place,
// the branch's own address, the save and the removal of a place, and the
// map markers of a place.
#include "entities/EmpresasAltaRapida.h"
#include "entities/Proveedores.h"
#include "entities/TEmpresas.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace trv {

inline const QString kTituloLugaresEntrega = QStringLiteral("Seleccione Lugar de entrega");
inline const QString kTituloCentrosDeCosto = QStringLiteral("Seleccione Centro de Costo");
// The two wordings of a place without address: "&Grabar" and "&Aceptar [F2]".
inline const QString kLugarSinDireccionGrabar = QStringLiteral("Debe asignar una Direccion");
inline const QString kLugarSinDireccionAceptar = QStringLiteral("Debe asignar una Dirección");
// "Seguro de eliminar lugar de entrega : " + the description.
QString TextoPreguntaEliminarLugar(const QString& Descripcion);

// The window's title: the centres of cost under the system switch EsPendral.
QString TituloLugaresEntrega();

// The carriers to choose from: first the empty choice (key NULL), then the
// active company's carriers (class 'R') neither annulled nor deleted as
// "code - name".
QList<TOpcionLista> ListaTransportesLugar();

// The company's places that are not deleted, in the order they were made.
QList<TRLugarEntrega> LugaresEntregaEmpresa(qint32 IdEmp);

// The places of the company; when it has none, the default place "DF" is
// made first (a failure to make it leaves the list empty).
QList<TRLugarEntrega> LugaresEntregaConDefecto(qint32 IdEmp);

// A new place of the company: country 200 and province 1 with its name.
TRLugarEntrega LugarEntregaNuevo(qint32 IdEmp);

// A cleared place with the active branch's address (address, locality,
// province with its name, postal code), without place id.
TRLugarEntrega LugarEntregaSucursal();

// The text of a place's first character turned to upper case (what leaving
// the name, address and street boxes does).
QString PrimeraMayusculaLugar(const QString& Texto);

// Writes the place: a new one (id 0) is inserted and gets its id back, an
// existing one is updated. Raises ErrorAlUsuario(SinDireccion) when the
// address is empty; nothing is written then.
void GrabarLugarEntrega(TRLugarEntrega& L, const QString& SinDireccion);

// State 22 on the place.
void EliminarLugarEntrega(qint32 IdEmpLugEntrega);

// The address line of the company's place list: the address, " - ", then
// the province alone for province 1, else locality " - " province.
QString DomicilioLugarEntrega(const TRLugarEntrega& L);

// The map markers of a place: the active branch as start, the place of the
// company as marker 1 (title "name (code)" cut to 120).
TRGoogleMapsMark MarcaMapaSucursal();
// The picture bytes of the active company's logo (empty when it has none).
QByteArray LogoEmpresaActiva();
TRGoogleMapsMark MarcaMapaLugar(const TREmpresa& E, const TRLugarEntrega& L);

} // namespace trv
