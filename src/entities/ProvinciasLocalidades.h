#pragma once
// The province and locality lists of the company windows. The 26 provinces
// are built in; the localities come from a data file among the program's
// resources (":/entities/localidades.csv"), one line per locality and postal
// code: province code;postal code;locality code;upper-case name. Lines
// starting with "#" and blank lines are skipped; a line that does not hold
// four fields with numeric codes is left out. A fuller file of the same form
// replaces the one shipped without a code change.
#include <QList>
#include <QString>

namespace trv {

struct TRProvinciaLista {
    quint16 IdProvincia = 0;
    QString Provincia;     // 20
    quint16 CodProvIB = 0; // gross-income jurisdiction: 900 + id, 0 abroad

    friend bool operator==(const TRProvinciaLista&, const TRProvinciaLista&) = default;
};

struct TRLocalidadLista {
    quint16 CodProvincia = 0;
    QString CodPostal;
    qint64 CodLoc = 0;
    QString Localidad; // 60, upper case

    friend bool operator==(const TRLocalidadLista&, const TRLocalidadLista&) = default;
};

// Id 0 " No Definida" (with its leading blank) to 25 "Exterior", in id order.
const QList<TRProvinciaLista>& VTProvincias();
// The province of an id; an empty record for an id not listed.
TRProvinciaLista ProvinciaLista(quint16 IdProvincia);

// Every locality of the resource file, in the file's order; read once.
const QList<TRLocalidadLista>& VTLocalidades();
// The localities of one province, in the file's order.
QList<TRLocalidadLista> LocalidadesDeProvincia(quint16 IdProvincia);

// Reads a file of the locality form; the resource's reader. Bytes beyond
// kMaxBytesLocalidades are not read.
QList<TRLocalidadLista> LeerLocalidades(const QString& archivo);
inline constexpr qint64 kMaxBytesLocalidades = 16 * 1024 * 1024;

} // namespace trv
