#pragma once
// The address map's logic: the address each marker is looked up by, the
// bubble each placed marker shows, and the geocoder that turns an address
// into coordinates (a service over HTTP; tests install their own).
#include "entities/Proveedores.h"

#include <QByteArray>
#include <QString>
#include <QUrl>

namespace trv {

// Clears the start marker and every company marker; callers clear them
// before filling.
void VaciarRGoogleMapsDirs(TRGoogleMapsMark& InicMark, QList<TRGoogleMapsMark>& GMapMarks);

// The text a marker is looked up by: the street, then the town and the
// province when given, then the country (Argentina when empty), separated by
// blanks.
QString DireccionGeocodificar(const TRGoogleMapsMark& GM);

// The bubble of a placed marker, as HTML: the picture (only a file of a
// marker folder, see ArchivoDeCarpetaMarcas), the title, the address line, the
// phone, the seller and the web address. Every text is escaped; the web
// address becomes a link only when it is a plain http or https address, and
// shows as text otherwise.
QString SetHtmlMark(const TRGoogleMapsMark& GM);

// The link a marker's web address gives: the address as typed, with
// "http://" put first when it names no scheme; empty when it is not an http
// or https address with a host (another scheme, blanks inside, no host).
QUrl EnlaceMarca(const QString& MarkURL);

// What the geocoder answers for one address.
struct TResultadoGeocodificacion {
    QString Estado;   // "OK" when found; otherwise the service's status or the failure
    int Cantidad = 0; // how many places the address matched
    double Latitud = 0;
    double Longitud = 0;
    bool Ok() const { return Estado == QStringLiteral("OK") && Cantidad > 0; }
};

class TGeocodificador {
public:
    virtual ~TGeocodificador();
    // One address at a time; never raises (a failure is a status not OK).
    virtual TResultadoGeocodificacion Geocodificar(const QString& Direccion) = 0;
};

// Settings (system section of the INI file): the service's address, its
// key (optional), and how many seconds one request may take.
inline const QString kSettingUrlGeocodificacion = QStringLiteral("URLGeocodificacion");
inline const QString kSettingClaveGeocodificacion = QStringLiteral("ClaveGeocodificacion");
inline const QString kSettingEsperaGeocodificacion = QStringLiteral("EsperaGeocodificacion");
inline constexpr int kEsperaGeocodificacionSeg = 10;
// The most bytes of one reply that are read.
inline constexpr qint64 kBytesRespuestaGeocodificacion = 1024 * 1024;

// The request for an address: the service's address with the address, the
// region (Argentina), the language (Spanish) and the key when given, each
// percent-encoded. Empty when the service's address is not http or https.
QUrl ConsultaGeocodificacion(const QString& Servicio, const QString& Direccion, const QString& Clave);
// Reads a reply of the service ({"status": ..., "results": [{"geometry":
// {"location": {"lat": ..., "lng": ...}}}, ...]}); anything else is a
// status naming the fault.
TResultadoGeocodificacion LeerRespuestaGeocodificacion(const QByteArray& Respuesta);

// The geocoder over HTTP to the address of the settings.
class TGeocodificadorHttp : public TGeocodificador {
public:
    TResultadoGeocodificacion Geocodificar(const QString& Direccion) override;
};

// The geocoder in use: the HTTP one unless another was set. Set returns the
// previous one (not owned; nullptr puts back the HTTP one).
TGeocodificador& Geocodificador();
TGeocodificador* SetGeocodificador(TGeocodificador* g);

} // namespace trv
