/*
 * Serves the province and locality tables from two lists that are each built on the first call and
 * then shared by reference for the rest of the run. Provinces come from a built-in array,
 * localities from an embedded text file that is parsed line by line. The lookups by province hand
 * out copies, so callers cannot alter the shared lists.
 */
#include "entities/ProvinciasLocalidades.h"

#include <QFile>
#include <QStringList>

namespace trv {

const QList<TRProvinciaLista>& VTProvincias()
{
    static const QList<TRProvinciaLista> lista = [] {
        // A name's position is its province id, so inserting or reordering names would renumber
        // the provinces.
        const char* nombres[] = {" No Definida",
                                 "Capital Federal",
                                 "Buenos Aires",
                                 "Catamarca",
                                 "Cordoba",
                                 "Corrientes",
                                 "Chaco",
                                 "Chubut",
                                 "Entre Rios",
                                 "Formosa",
                                 "Jujuy",
                                 "La Pampa",
                                 "La Rioja",
                                 "Mendoza",
                                 "Misiones",
                                 "Neuquen",
                                 "Rio Negro",
                                 "Salta",
                                 "San Juan",
                                 "San Luis",
                                 "Santa Cruz",
                                 "Santa Fe",
                                 "Santiago Del Estero",
                                 "Tierra Del Fuego",
                                 "Tucuman",
                                 "Exterior"};
        QList<TRProvinciaLista> l;
        // The bound must match the array's length. Id 1 gets 901 and id 24 gets 924, while 25, the
        // last, gets 0.
        for (quint16 id = 0; id < 26; ++id)
            l.append({id, QString::fromLatin1(nombres[id]), quint16(id == 25 ? 0 : 900 + id)});
        return l;
    }();
    return lista;
}

TRProvinciaLista ProvinciaLista(quint16 IdProvincia)
{
    const QList<TRProvinciaLista>& l = VTProvincias();
    // Ids equal list positions, so the id is the index; 26 or more gives the default record, with
    // id 0 and an empty name.
    return IdProvincia < l.size() ? l.at(IdProvincia) : TRProvinciaLista{};
}

QList<TRLocalidadLista> LeerLocalidades(const QString& archivo)
{
    QList<TRLocalidadLista> l;
    QFile f(archivo);
    if (!f.open(QIODevice::ReadOnly))
        return l;
    const QString texto = QString::fromUtf8(f.read(kMaxBytesLocalidades));
    for (const QString& linea : texto.split(QLatin1Char('\n'))) {
        // Trimming also removes the carriage return that a CRLF file leaves after the split.
        const QString t = linea.trimmed();
        if (t.isEmpty() || t.startsWith(QLatin1Char('#')))
            continue;
        const QStringList c = t.split(QLatin1Char(';'));
        // Empty parts count as fields, so a trailing semicolon makes five and drops the line.
        if (c.size() != 4)
            continue;
        bool okProv = false;
        bool okLoc = false;
        TRLocalidadLista loc;
        loc.CodProvincia = c.at(0).trimmed().toUShort(&okProv);
        loc.CodPostal = c.at(1).trimmed().left(10);
        loc.CodLoc = c.at(2).trimmed().toLongLong(&okLoc);
        loc.Localidad = c.at(3).trimmed().toUpper().left(60);
        // An empty postal code is accepted; a province code above 65535 or below 0 fails the
        // conversion.
        if (!okProv || !okLoc || loc.Localidad.isEmpty())
            continue;
        l.append(loc);
    }
    return l;
}

const QList<TRLocalidadLista>& VTLocalidades()
{
    // A file that fails to open gives an empty list, which is kept too.
    static const QList<TRLocalidadLista> lista = LeerLocalidades(QStringLiteral(":/entities/localidades.csv"));
    return lista;
}

QList<TRLocalidadLista> LocalidadesDeProvincia(quint16 IdProvincia)
{
    QList<TRLocalidadLista> l;
    for (const TRLocalidadLista& loc : VTLocalidades())
        if (loc.CodProvincia == IdProvincia)
            l.append(loc);
    return l;
}

} // namespace trv
