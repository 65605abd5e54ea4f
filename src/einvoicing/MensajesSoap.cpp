/*
 * Turns compact tables of classes and operations into a schema, and uses that schema to write
 * requests and read replies of SOAP services. A schema is built and checked once, and a fault in
 * the tables raises an AppError. Each message object then points at its class in the schema and
 * keeps one value slot per member, reached by name with a check of the type. A call writes the
 * request object as an element tree, sends it through the proxy, checks the outer element of the
 * reply and reads it back into a new object. Objects hold plain pointers into the schema, so the
 * schema must outlive them.
 */
#include "einvoicing/MensajesSoap.h"

#include "core/seam/AppError.h"
#include "core/text/Decimal.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <limits>

namespace trv::soap {

// ---- Tables into classes ------------------------------------------------------------

int ClaseSoap::Indice(const QString& miembro) const
{
    // The position found here also picks the slot in an object's m_valores, since both lists run
    // in the same order. The comparison is exact, upper and lower case included.
    for (size_t i = 0; i < miembros.size(); ++i)
        if (miembros[i].nombre == miembro)
            return int(i);
    return -1;
}

namespace {

// Returns the error instead of throwing it, so that the throw stands at the check that failed.
AppError ErrorTabla(const QString& espacio, const QString& porque)
{
    return AppError(QStringLiteral("Tabla de mensajes de %1 inválida: %2").arg(espacio, porque));
}

} // namespace

// For a service with a single interface: its operations go into one interface with an empty name,
// and their action prefix is the namespace itself. The options stay at their defaults.
EsquemaSoap::EsquemaSoap(QString espacio, std::span<const FilaClase> clases, std::span<const FilaOperacion> operaciones)
    : m_espacio(std::move(espacio))
{
    LeerClases(clases);
    LeerInterfaz(QString(), nullptr, true, operaciones);
}

EsquemaSoap::EsquemaSoap(QString espacio, std::span<const FilaClase> clases, std::span<const FilaInterfaz> interfaces,
                         OpcionesEsquema opciones)
    : m_espacio(std::move(espacio)), m_opciones(opciones)
{
    // Classes come first, because the operations and the fault class below are looked up by name
    // among them.
    LeerClases(clases);
    if (interfaces.empty())
        throw ErrorTabla(m_espacio, QStringLiteral("no tiene interfaces"));
    for (const FilaInterfaz& f : interfaces) {
        // Interfaz sees just the interfaces read so far, so the second row with the same name is
        // the one that fails.
        if (Interfaz(QString::fromLatin1(f.nombre)))
            throw ErrorTabla(m_espacio, QStringLiteral("la interfaz %1 está dos veces").arg(QLatin1String(f.nombre)));
        LeerInterfaz(QString::fromLatin1(f.nombre), f.accion, f.documentoLiteral, f.operaciones);
    }
    // The fault class is optional. When it is given, it and its text member are checked here, so
    // that InvocarOperacion can read the text of a fault without meeting a missing member.
    if (m_opciones.claseFalla) {
        m_claseFalla = Clase(QString::fromLatin1(m_opciones.claseFalla));
        if (!m_claseFalla)
            throw ErrorTabla(m_espacio, QStringLiteral("la clase de falla %1 no está").arg(m_opciones.claseFalla));
        // A text member left null in the options becomes an empty name, which no class can have as
        // a member, so it ends in the error below.
        const int i = m_claseFalla->Indice(QString::fromLatin1(m_opciones.textoFalla ? m_opciones.textoFalla : ""));
        if (i < 0 || m_claseFalla->miembros[size_t(i)].tipo != TipoMiembro::Texto)
            throw ErrorTabla(m_espacio, QStringLiteral("la clase de falla %1 no tiene el texto %2")
                                            .arg(m_claseFalla->nombre, QLatin1String(m_opciones.textoFalla)));
    }
}

// Works in two passes: the first registers the names, the second reads bases and members. A member
// may therefore name a class that stands later in the table, while a base must stand earlier.
void EsquemaSoap::LeerClases(std::span<const FilaClase> clases)
{
    for (const FilaClase& f : clases) {
        // Each class has its own allocation, so the pointers kept in m_porNombre, in members and
        // in operations stay good while m_clases grows.
        auto c = std::make_unique<ClaseSoap>();
        c->nombre = QString::fromLatin1(f.nombre);
        // The element name on the wire is the class name unless the row gives another one.
        c->xml = f.xml ? QString::fromLatin1(f.xml) : c->nombre;
        if (m_porNombre.contains(c->nombre))
            throw ErrorTabla(m_espacio, QStringLiteral("la clase %1 está dos veces").arg(c->nombre));
        m_porNombre.insert(c->nombre, c.get());
        m_clases.push_back(std::move(c));
    }
    // Bases before derived classes: a derived class begins with its base's members.
    for (size_t i = 0; i < m_clases.size(); ++i) {
        // Both lists run in step, since the first pass added exactly one class per row.
        const FilaClase& f = clases[i];
        ClaseSoap& c = *m_clases[i];
        if (f.base) {
            const ClaseSoap* base = Clase(QString::fromLatin1(f.base));
            if (!base || base == &c)
                throw ErrorTabla(m_espacio,
                                 QStringLiteral("la base %1 de %2 no está").arg(QLatin1String(f.base), c.nombre));
            // Just the classes before position i have their members complete. A later base would
            // be copied while still empty, and the derived class would lose those members without
            // notice.
            const bool antes = std::any_of(m_clases.begin(), m_clases.begin() + qsizetype(i),
                                           [&](const auto& p) { return p.get() == base; });
            if (!antes)
                throw ErrorTabla(m_espacio, QStringLiteral("la base %1 va después de %2").arg(base->nombre, c.nombre));
            c.base = base;
            // A copy, so the base's members take the first positions and the writer puts them out
            // before the class's own.
            c.miembros = base->miembros;
        }
        // Members are separated by spaces, each as name:type with an optional question mark at the
        // end. "Id:i32 Nota:s?" gives a required 32-bit Id and an optional text Nota. No type may
        // hold a space, enumeration values included.
        const QStringList palabras = QString::fromLatin1(f.miembros).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        for (QString palabra : palabras) {
            MiembroSoap m;
            // The mark is taken off before the type is read, otherwise "s?" would be looked up as
            // a class name.
            if (palabra.endsWith(QLatin1Char('?'))) {
                m.opcional = true;
                palabra.chop(1);
            }
            // The first colon divides name from type. Position 0 means an empty name and -1 means
            // no colon, and both are refused.
            const qsizetype dos = palabra.indexOf(QLatin1Char(':'));
            if (dos <= 0)
                throw ErrorTabla(m_espacio, QStringLiteral("miembro \"%1\" de %2 sin tipo").arg(palabra, c.nombre));
            m.nombre = palabra.left(dos);
            const QString tipo = palabra.mid(dos + 1);
            if (tipo == QLatin1String("s"))
                m.tipo = TipoMiembro::Texto;
            else if (tipo == QLatin1String("i16"))
                m.tipo = TipoMiembro::Int16;
            else if (tipo == QLatin1String("i32"))
                m.tipo = TipoMiembro::Int32;
            else if (tipo == QLatin1String("i64"))
                m.tipo = TipoMiembro::Int64;
            else if (tipo == QLatin1String("d"))
                m.tipo = TipoMiembro::Doble;
            else if (tipo == QLatin1String("dec"))
                m.tipo = TipoMiembro::Decimal;
            else if (tipo == QLatin1String("date"))
                m.tipo = TipoMiembro::Fecha;
            else if (tipo == QLatin1String("[s]"))
                m.tipo = TipoMiembro::ListaTexto;
            else if (tipo.startsWith(QLatin1Char('<')) && tipo.endsWith(QLatin1Char('>'))) {
                m.tipo = TipoMiembro::Enumeracion;
                // "<A|B>" gives the values A and B in that order, and the first becomes the
                // starting value of a new object.
                m.valores = tipo.mid(1, tipo.size() - 2).split(QLatin1Char('|'));
                // Catches "<>" as well as a doubled or trailing bar, such as "<A||B>".
                if (m.valores.contains(QString()))
                    throw ErrorTabla(
                        m_espacio,
                        QStringLiteral("la enumeración de %1 de %2 tiene un valor vacío").arg(m.nombre, c.nombre));
            } else {
                // What is left is a class name, in brackets for a list: "[Item]" is a list of
                // Item, "Item" a single object. "[s]" had to be tested earlier, or it would be
                // taken for a list of a class named s.
                const bool arreglo = tipo.startsWith(QLatin1Char('[')) && tipo.endsWith(QLatin1Char(']'));
                const QString nombreClase = arreglo ? tipo.mid(1, tipo.size() - 2) : tipo;
                m.tipo = arreglo ? TipoMiembro::Arreglo : TipoMiembro::Objeto;
                // The lookup finds the class even when its own members have not been read yet,
                // because just the pointer is kept.
                m.clase = Clase(nombreClase);
                if (!m.clase)
                    throw ErrorTabla(m_espacio, QStringLiteral("el miembro %1 de %2 es de la clase %3, que no está")
                                                    .arg(m.nombre, c.nombre, nombreClase));
            }
            // The inherited members are already in the list, so a derived class cannot repeat a
            // name of its base either.
            if (c.Indice(m.nombre) >= 0)
                throw ErrorTabla(m_espacio,
                                 QStringLiteral("el miembro %1 de %2 está dos veces").arg(m.nombre, c.nombre));
            c.miembros.push_back(std::move(m));
        }
    }
}

void EsquemaSoap::LeerInterfaz(const QString& nombre, const char* accion, bool documentoLiteral,
                               std::span<const FilaOperacion> operaciones)
{
    // Built apart and added to m_interfaces at the end, so a bad row leaves no half-read interface
    // there.
    InterfazSoap interfaz;
    interfaz.nombre = nombre;
    interfaz.documentoLiteral = documentoLiteral;
    // A null prefix means the namespace, while an empty one means that the operations carry no
    // action at all. With the prefix "p/" the operation "Alta" gets the action "p/Alta".
    const QString prefijo = accion ? QString::fromLatin1(accion) : m_espacio;
    for (const FilaOperacion& f : operaciones) {
        OperacionSoap o;
        o.nombre = QString::fromLatin1(f.nombre);
        o.accion = prefijo.isEmpty() ? QString() : prefijo + o.nombre;
        // An operation may have no request class, and is then called with an empty body. The
        // response class is required.
        o.pedido = f.pedido ? Clase(QString::fromLatin1(f.pedido)) : nullptr;
        o.respuesta = Clase(QString::fromLatin1(f.respuesta));
        const bool repetida = std::any_of(interfaz.operaciones.begin(), interfaz.operaciones.end(),
                                          [&](const OperacionSoap& otra) { return otra.nombre == o.nombre; });
        // A request class that was named but not found is an error, unlike one that was left out.
        // Repeated names are looked for within this interface alone.
        if ((f.pedido && !o.pedido) || !o.respuesta || repetida)
            throw ErrorTabla(m_espacio, QStringLiteral("la operación %1").arg(o.nombre));
        interfaz.operaciones.push_back(std::move(o));
    }
    m_interfaces.push_back(std::move(interfaz));
}

// Returns null for an unknown name, and the callers in the table reader turn that into their own
// errors.
const ClaseSoap* EsquemaSoap::Clase(const QString& nombre) const { return m_porNombre.value(nombre, nullptr); }

const OperacionSoap* EsquemaSoap::Operacion(const QString& nombre) const
{
    for (const OperacionSoap& o : Operaciones())
        if (o.nombre == nombre)
            return &o;
    return nullptr;
}

const InterfazSoap* EsquemaSoap::Interfaz(const QString& nombre) const
{
    for (const InterfazSoap& i : m_interfaces)
        if (i.nombre == nombre)
            return &i;
    return nullptr;
}

// ---- Objects ------------------------------------------------------------------------

ObjetoSoap::ObjetoSoap(const ClaseSoap& clase) : m_clase(&clase), m_valores(clase.miembros.size())
{
    // An enumeration starts at its first value, as the service's default.
    for (size_t i = 0; i < m_valores.size(); ++i)
        if (clase.miembros[i].tipo == TipoMiembro::Enumeracion)
            m_valores[i].texto = clase.miembros[i].valores.isEmpty() ? QString() : clase.miembros[i].valores.first();
}

// A deep copy: nested objects and list items are owned through unique_ptr, so each is cloned by
// this same constructor. The class pointer is shared, which leaves both copies tied to the same
// schema.
ObjetoSoap::ObjetoSoap(const ObjetoSoap& otro) : m_clase(otro.m_clase), m_valores(otro.m_valores.size())
{
    for (size_t i = 0; i < m_valores.size(); ++i) {
        const Valor& de = otro.m_valores[i];
        Valor& a = m_valores[i];
        a.texto = de.texto;
        a.entero = de.entero;
        a.doble = de.doble;
        a.decimal = de.decimal;
        a.fecha = de.fecha;
        a.textos = de.textos;
        a.especificado = de.especificado;
        // An object member that was never created stays null in the copy too.
        if (de.objeto)
            a.objeto = std::make_unique<ObjetoSoap>(*de.objeto);
        for (const auto& item : de.items)
            a.items.push_back(std::make_unique<ObjetoSoap>(*item));
    }
}

namespace {

// Int16 takes -32768 to 32767, so 32768 does not fit. Int64 falls to the default, as a qint64
// cannot exceed it.
bool CabeEn(TipoMiembro t, qint64 v)
{
    switch (t) {
    case TipoMiembro::Int16: return v >= std::numeric_limits<qint16>::min() && v <= std::numeric_limits<qint16>::max();
    case TipoMiembro::Int32: return v >= std::numeric_limits<qint32>::min() && v <= std::numeric_limits<qint32>::max();
    default: return true;
    }
}

// The words are put into the Spanish error messages, after "es" or "no es un".
const char* NombreTipo(TipoMiembro t)
{
    switch (t) {
    case TipoMiembro::Texto: return "texto";
    case TipoMiembro::Int16: return "entero de 16 bits";
    case TipoMiembro::Int32: return "entero de 32 bits";
    case TipoMiembro::Int64: return "entero de 64 bits";
    case TipoMiembro::Doble: return "número real";
    case TipoMiembro::Objeto: return "objeto";
    case TipoMiembro::Arreglo: return "lista";
    case TipoMiembro::Decimal: return "número decimal";
    case TipoMiembro::Fecha: return "fecha (aaaa-mm-dd)";
    case TipoMiembro::Enumeracion: return "valor de la lista";
    case TipoMiembro::ListaTexto: return "lista de textos";
    }
    return "";
}

} // namespace

// The gate that the typed getters and setters pass through: it finds the member, checks that its
// type is one of those allowed and hands back its position in indice. An unknown name or a wrong
// type raises an AppError, so a misspelt member does not read as empty.
const MiembroSoap& ObjetoSoap::Miembro(const QString& nombre, std::initializer_list<TipoMiembro> tipos,
                                       int& indice) const
{
    indice = m_clase->Indice(nombre);
    if (indice < 0)
        throw AppError(QStringLiteral("La clase %1 no tiene el miembro %2.").arg(m_clase->nombre, nombre));
    const MiembroSoap& m = m_clase->miembros[size_t(indice)];
    if (std::find(tipos.begin(), tipos.end(), m.tipo) == tipos.end())
        throw AppError(QStringLiteral("El miembro %1 de %2 es %3.")
                           .arg(nombre, m_clase->nombre, QLatin1String(NombreTipo(m.tipo))));
    return m;
}

QString ObjetoSoap::Texto(const QString& miembro) const
{
    // A member that was never set gives its starting value without an error; Especificado tells
    // the two cases apart.
    int i = 0;
    Miembro(miembro, {TipoMiembro::Texto, TipoMiembro::Enumeracion}, i);
    return m_valores[size_t(i)].texto;
}

void ObjetoSoap::SetTexto(const QString& miembro, const QString& valor)
{
    int i = 0;
    const MiembroSoap& m = Miembro(miembro, {TipoMiembro::Texto, TipoMiembro::Enumeracion}, i);
    // The value must equal one of the table's values exactly. The reader trims its text before
    // coming here for that reason.
    if (m.tipo == TipoMiembro::Enumeracion && !m.valores.contains(valor))
        throw AppError(QStringLiteral("El valor \"%1\" no es uno de %2 de %3 (%4).")
                           .arg(valor, miembro, m_clase->nombre, m.valores.join(QStringLiteral(", "))));
    m_valores[size_t(i)].texto = valor;
    // Marked even when the value equals the starting one, which is how an optional member holding
    // a default still gets written.
    m_valores[size_t(i)].especificado = true;
}

qint64 ObjetoSoap::Entero(const QString& miembro) const
{
    int i = 0;
    Miembro(miembro, {TipoMiembro::Int16, TipoMiembro::Int32, TipoMiembro::Int64}, i);
    return m_valores[size_t(i)].entero;
}

void ObjetoSoap::SetEntero(const QString& miembro, qint64 valor)
{
    int i = 0;
    const MiembroSoap& m = Miembro(miembro, {TipoMiembro::Int16, TipoMiembro::Int32, TipoMiembro::Int64}, i);
    // Checked before storing, so a refused value leaves the earlier one in place. Without it 70000
    // would go out in a 16-bit member.
    if (!CabeEn(m.tipo, valor))
        throw AppError(QStringLiteral("El valor %1 no cabe en %2 de %3 (%4).")
                           .arg(valor)
                           .arg(miembro, m_clase->nombre, QLatin1String(NombreTipo(m.tipo))));
    m_valores[size_t(i)].entero = valor;
    m_valores[size_t(i)].especificado = true;
}

double ObjetoSoap::Doble(const QString& miembro) const
{
    int i = 0;
    Miembro(miembro, {TipoMiembro::Doble}, i);
    return m_valores[size_t(i)].doble;
}

void ObjetoSoap::SetDoble(const QString& miembro, double valor)
{
    int i = 0;
    Miembro(miembro, {TipoMiembro::Doble}, i);
    m_valores[size_t(i)].doble = valor;
    m_valores[size_t(i)].especificado = true;
}

DecimalNumber ObjetoSoap::Decimal(const QString& miembro) const
{
    int i = 0;
    Miembro(miembro, {TipoMiembro::Decimal}, i);
    return m_valores[size_t(i)].decimal;
}

void ObjetoSoap::SetDecimal(const QString& miembro, const DecimalNumber& valor)
{
    int i = 0;
    Miembro(miembro, {TipoMiembro::Decimal}, i);
    // The writer puts decimals out as plain digits, which a number that is not finite does not
    // have.
    if (!valor.finite())
        throw AppError(QStringLiteral("%1 de %2 no puede llevar un número no finito.").arg(miembro, m_clase->nombre));
    m_valores[size_t(i)].decimal = valor;
    m_valores[size_t(i)].especificado = true;
}

// Parses the text and leaves the finite check and the storing to the other overload.
void ObjetoSoap::SetDecimal(const QString& miembro, const QString& valor)
{
    DecimalNumber d;
    if (!DecimalNumber::Parse(valor, d))
        throw AppError(
            QStringLiteral("\"%1\" no es un número decimal para %2 de %3.").arg(valor, miembro, m_clase->nombre));
    SetDecimal(miembro, d);
}

QDate ObjetoSoap::Fecha(const QString& miembro) const
{
    int i = 0;
    Miembro(miembro, {TipoMiembro::Fecha}, i);
    return m_valores[size_t(i)].fecha;
}

void ObjetoSoap::SetFecha(const QString& miembro, const QDate& valor)
{
    int i = 0;
    Miembro(miembro, {TipoMiembro::Fecha}, i);
    // The wire form has four digits for the year, so just the years 1 to 9999 are accepted.
    if (!valor.isValid() || valor.year() < 1 || valor.year() > 9999)
        throw AppError(QStringLiteral("%1 de %2 no puede llevar una fecha inválida.").arg(miembro, m_clase->nombre));
    m_valores[size_t(i)].fecha = valor;
    m_valores[size_t(i)].especificado = true;
}

const QStringList& ObjetoSoap::Textos(const QString& miembro) const
{
    int i = 0;
    Miembro(miembro, {TipoMiembro::ListaTexto}, i);
    return m_valores[size_t(i)].textos;
}

void ObjetoSoap::AgregarTexto(const QString& miembro, const QString& valor)
{
    int i = 0;
    Miembro(miembro, {TipoMiembro::ListaTexto}, i);
    m_valores[size_t(i)].textos.append(valor);
    m_valores[size_t(i)].especificado = true;
}

ObjetoSoap* ObjetoSoap::Objeto(const QString& miembro) const
{
    int i = 0;
    Miembro(miembro, {TipoMiembro::Objeto}, i);
    // Null until NuevoObjeto has created it. The pointer is not const even though the method is,
    // so the nested object can be changed through it; the parent keeps ownership.
    return m_valores[size_t(i)].objeto.get();
}

ObjetoSoap& ObjetoSoap::NuevoObjeto(const QString& miembro)
{
    int i = 0;
    const MiembroSoap& m = Miembro(miembro, {TipoMiembro::Objeto}, i);
    Valor& v = m_valores[size_t(i)];
    // Replaces and destroys an object already held there, so references taken from an earlier call
    // for this member must not be used afterwards.
    v.objeto = std::make_unique<ObjetoSoap>(*m.clase);
    v.especificado = true;
    return *v.objeto;
}

const std::vector<std::unique_ptr<ObjetoSoap>>& ObjetoSoap::Items(const QString& miembro) const
{
    int i = 0;
    Miembro(miembro, {TipoMiembro::Arreglo}, i);
    return m_valores[size_t(i)].items;
}

ObjetoSoap& ObjetoSoap::NuevoItem(const QString& miembro)
{
    int i = 0;
    const MiembroSoap& m = Miembro(miembro, {TipoMiembro::Arreglo}, i);
    Valor& v = m_valores[size_t(i)];
    // Each item is allocated on its own, so a reference returned here stays good when more items
    // are added.
    v.items.push_back(std::make_unique<ObjetoSoap>(*m.clase));
    v.especificado = true;
    return *v.items.back();
}

void ObjetoSoap::AgregarItem(const QString& miembro, const ObjetoSoap& item)
{
    int i = 0;
    const MiembroSoap& m = Miembro(miembro, {TipoMiembro::Arreglo}, i);
    // Classes are compared by address: an item of a derived class, or of an equally named class
    // from another schema, is refused.
    if (&item.Clase() != m.clase)
        throw AppError(
            QStringLiteral("El miembro %1 de %2 no lleva un %3.").arg(miembro, m_clase->nombre, item.Clase().nombre));
    Valor& v = m_valores[size_t(i)];
    // Stores a deep copy, so later changes to the caller's item do not reach the list.
    v.items.push_back(std::make_unique<ObjetoSoap>(item));
    v.especificado = true;
}

bool ObjetoSoap::Especificado(const QString& miembro) const
{
    // Does not go through Miembro, because the question makes sense for a member of whatever type.
    const int i = m_clase->Indice(miembro);
    if (i < 0)
        throw AppError(QStringLiteral("La clase %1 no tiene el miembro %2.").arg(m_clase->nombre, miembro));
    return m_valores[size_t(i)].especificado;
}

// Compares slot by slot and goes down into nested objects and lists, where the order of the items
// counts.
bool ObjetoSoap::operator==(const ObjetoSoap& otro) const
{
    // The same class also means the same number of slots in the same order, which the loop below
    // relies on.
    if (m_clase != otro.m_clase)
        return false;
    for (size_t i = 0; i < m_valores.size(); ++i) {
        const Valor& a = m_valores[i];
        const Valor& b = otro.m_valores[i];
        // NaN is not equal to itself in floating point, so two slots that both hold NaN need their
        // own test; otherwise an object would differ from its own copy.
        const bool doblesIguales = a.doble == b.doble || (std::isnan(a.doble) && std::isnan(b.doble));
        // The mark counts too: a member set to 0 differs from one that was never set, as the
        // writer may treat them differently.
        if (a.especificado != b.especificado || a.texto != b.texto || a.entero != b.entero || !doblesIguales)
            return false;
        if (a.decimal.plain() != b.decimal.plain() || a.fecha != b.fecha || a.textos != b.textos)
            return false;
        if (bool(a.objeto) != bool(b.objeto) || (a.objeto && !(*a.objeto == *b.objeto)))
            return false;
        if (a.items.size() != b.items.size())
            return false;
        for (size_t j = 0; j < a.items.size(); ++j)
            if (!(*a.items[j] == *b.items[j]))
                return false;
    }
    return true;
}

// ---- Numbers on the wire ----------------------------------------------------------------

QString TextoDoble(double valor)
{
    // The special values are spelled as XML Schema does and must be caught before the conversion
    // to decimal.
    if (std::isnan(valor))
        return QStringLiteral("NaN");
    if (std::isinf(valor))
        return valor > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
    // The point is passed explicitly, so the decimal separator on the wire does not depend on the
    // locale.
    return DecimalNumber::FromDouble(valor, 15).plain(QLatin1Char('.'));
}

// On failure valor is left as it was. NaN and the infinities are accepted at this level; Leer
// refuses them afterwards through DobleEnRango.
bool LeerDoble(const QString& texto, double& valor)
{
    // Accepts "12", "12.", ".5" and "1.2e3". Refuses an empty text, a lone point, a decimal comma
    // such as "1,5" and thousands separators.
    static const QRegularExpression numero(QStringLiteral("^[+-]?([0-9]+(\\.[0-9]*)?|\\.[0-9]+)([eE][+-]?[0-9]+)?$"));
    const QString t = texto.trimmed();
    if (t == QLatin1String("NaN")) {
        valor = std::numeric_limits<double>::quiet_NaN();
        return true;
    }
    if (t == QLatin1String("INF") || t == QLatin1String("+INF") || t == QLatin1String("-INF")) {
        valor = t.startsWith(QLatin1Char('-')) ? -std::numeric_limits<double>::infinity()
                                               : std::numeric_limits<double>::infinity();
        return true;
    }
    if (!numero.match(t).hasMatch())
        return false;
    bool ok = false;
    const double v = t.toDouble(&ok); // always the C locale's point
    // A text of the right form can still be too large, as "1e999" is.
    if (!ok || !std::isfinite(v))
        return false;
    valor = v;
    return true;
}

// The limit itself is already out of range, on both signs.
bool DobleEnRango(double valor) { return std::isfinite(valor) && std::fabs(valor) < kLimiteDobleLeido; }

namespace {

bool LeerEntero(const QString& texto, TipoMiembro tipo, qint64& valor)
{
    // Digits with an optional sign, so "5.0" is not taken for an integer.
    static const QRegularExpression entero(QStringLiteral("^[+-]?[0-9]+$"));
    const QString t = texto.trimmed();
    if (!entero.match(t).hasMatch())
        return false;
    bool ok = false;
    const qint64 v = t.toLongLong(&ok);
    // Two limits apply: the conversion fails beyond 64 bits, and CabeEn then applies the member's
    // own size, so "40000" is refused for a 16-bit member.
    if (!ok || !CabeEn(tipo, v))
        return false;
    valor = v;
    return true;
}

} // namespace

// ---- Writer and reader --------------------------------------------------------------------
// Both walk the class's own members, so how deep they go is bounded by the
// table (a handful of levels), never by what a reply carries.

ElementoSoap EscribirObjeto(const ObjetoSoap& objeto, const QString& elemento, const QString& espacio)
{
    // One namespace for the outer element and for everything below it.
    return EscribirObjeto(objeto, elemento, espacio, espacio);
}

ElementoSoap EscribirObjeto(const ObjetoSoap& objeto, const QString& elemento, const QString& espacio,
                            const QString& espacioHijos)
{
    // Just this outer element takes espacio; its children, at whatever depth, take espacioHijos.
    // Children follow the order of the table, not the order in which the caller set the members.
    ElementoSoap e{elemento, espacio, {}, {}};
    for (const MiembroSoap& m : objeto.Clase().miembros) {
        // An optional member is written just when it was set. A required integer never set goes
        // out as 0, while an optional one leaves no element.
        if (m.opcional && !objeto.Especificado(m.nombre))
            continue;
        auto hoja = [&](const QString& texto) { e.hijos.append(ElementoSoap{m.nombre, espacioHijos, texto, {}}); };
        switch (m.tipo) {
        case TipoMiembro::Texto:
            // An empty text produces no element, even when it was set to empty on purpose.
            if (const QString t = objeto.Texto(m.nombre); !t.isEmpty())
                hoja(t);
            break;
        case TipoMiembro::Enumeracion: hoja(objeto.Texto(m.nombre)); break;
        case TipoMiembro::Int16:
        case TipoMiembro::Int32:
        case TipoMiembro::Int64: hoja(QString::number(objeto.Entero(m.nombre))); break;
        case TipoMiembro::Doble: hoja(TextoDoble(objeto.Doble(m.nombre))); break;
        case TipoMiembro::Decimal:
            // A required decimal that was never set is left out instead of being written as zero,
            // unlike the integers and doubles above.
            if (objeto.Especificado(m.nombre))
                hoja(objeto.Decimal(m.nombre).plain(QLatin1Char('.')));
            break;
        case TipoMiembro::Fecha:
            // A date that was never set is a null QDate, hence invalid, and is left out.
            if (const QDate f = objeto.Fecha(m.nombre); f.isValid())
                hoja(f.toString(QStringLiteral("yyyy-MM-dd")));
            break;
        case TipoMiembro::ListaTexto:
            // One element per text, all named after the member and with no wrapper around them.
            // Empty texts are kept here, so the number of entries does not change.
            for (const QString& t : objeto.Textos(m.nombre))
                hoja(t);
            break;
        case TipoMiembro::Objeto:
            if (const ObjetoSoap* o = objeto.Objeto(m.nombre))
                e.hijos.append(EscribirObjeto(*o, m.nombre, espacioHijos, espacioHijos));
            break;
        case TipoMiembro::Arreglo:
            // List items too are repeated elements with the member's name, not the name of their
            // class. An empty list writes nothing.
            for (const auto& item : objeto.Items(m.nombre))
                e.hijos.append(EscribirObjeto(*item, m.nombre, espacioHijos, espacioHijos));
            break;
        }
    }
    return e;
}

ElementoSoap EscribirObjeto(const ObjetoSoap& objeto, const EsquemaSoap& esquema)
{
    return EscribirObjeto(objeto, objeto.Clase().xml, esquema.Espacio(), esquema.EspacioHijos());
}

namespace {

bool LeerFecha(const QString& texto, QDate& valor)
{
    static const QRegularExpression dia(QStringLiteral("^[0-9]{4}-[0-9]{2}-[0-9]{2}$"));
    const QString t = texto.trimmed();
    if (!dia.match(t).hasMatch())
        return false;
    // The pattern fixes the digits and QDate then checks the calendar, so "2023-02-30" passes the
    // first and fails here.
    const QDate f = QDate::fromString(t, QStringLiteral("yyyy-MM-dd"));
    if (!f.isValid())
        return false;
    valor = f;
    return true;
}

// Goes through the members of the class and looks each one up in the reply. Elements the table
// does not know are therefore ignored, and the order of the reply's members does not matter. Slots
// are filled as it goes, so after an exception the object is partly read and has to be discarded.
void Leer(const ElementoSoap& elemento, ObjetoSoap& objeto, const QString& operacion, const QString& ruta,
          bool exigirRequeridos)
{
    for (const MiembroSoap& m : objeto.Clase().miembros) {
        // The path of the element from the top, such as "Resultado/Detalle/Id", so that an error
        // tells which of several equal names failed.
        const QString camino = ruta.isEmpty() ? m.nombre : ruta + QLatin1Char('/') + m.nombre;
        auto ilegible = [&](const ElementoSoap& h) {
            // The text is cut to 40 characters to keep the message short when the reply carries
            // something long.
            return AppError(QStringLiteral("Respuesta de %1 ilegible: el elemento %2 no es un %3 (\"%4\").")
                                .arg(operacion, camino, QLatin1String(NombreTipo(m.tipo)), h.texto.left(40)));
        };
        // Lists are read before the lookup of a single child because they take every child of that
        // name. None at all is an empty list, not a missing element, even when required members
        // are demanded.
        if (m.tipo == TipoMiembro::Arreglo) {
            for (const ElementoSoap& h : elemento.hijos)
                if (h.nombre == m.nombre)
                    Leer(h, objeto.NuevoItem(m.nombre), operacion, camino, exigirRequeridos);
            continue;
        }
        if (m.tipo == TipoMiembro::ListaTexto) {
            for (const ElementoSoap& h : elemento.hijos)
                if (h.nombre == m.nombre) {
                    // A text entry with elements inside has another shape than the table says, and
                    // is refused rather than read in part.
                    if (!h.hijos.isEmpty())
                        throw ilegible(h);
                    objeto.AgregarTexto(m.nombre, h.texto);
                }
            continue;
        }
        const ElementoSoap* h = elemento.Hijo(m.nombre);
        if (!h) {
            // A missing text is accepted even when required members are demanded, and stays empty.
            // Without that demand other missing members keep their starting values and remain
            // unmarked.
            if (exigirRequeridos && !m.opcional && m.tipo != TipoMiembro::Texto)
                throw AppError(
                    QStringLiteral("Respuesta de %1 ilegible: falta el elemento %2.").arg(operacion, camino));
            continue;
        }
        // A number, date or enumeration must be a plain leaf. Texts are not held to this, and
        // objects are expected to have children.
        if (m.tipo != TipoMiembro::Objeto && m.tipo != TipoMiembro::Texto && !h->hijos.isEmpty())
            throw ilegible(*h);
        switch (m.tipo) {
        case TipoMiembro::Texto: objeto.SetTexto(m.nombre, h->texto); break;
        case TipoMiembro::Enumeracion:
            // Checked here although SetTexto checks as well, because this error names the
            // operation and the path in the reply.
            if (!m.valores.contains(h->texto.trimmed()))
                throw ilegible(*h);
            objeto.SetTexto(m.nombre, h->texto.trimmed());
            break;
        case TipoMiembro::Int16:
        case TipoMiembro::Int32:
        case TipoMiembro::Int64: {
            qint64 v = 0;
            if (!LeerEntero(h->texto, m.tipo, v))
                throw ilegible(*h);
            objeto.SetEntero(m.nombre, v);
            break;
        }
        case TipoMiembro::Doble: {
            double v = 0;
            if (!LeerDoble(h->texto, v))
                throw ilegible(*h);
            // What a reply carries is an amount: a non-number, an infinity or
            // a value beyond the digits a double travels with is refused
            // here, so no caller meets one.
            if (!DobleEnRango(v))
                throw AppError(QStringLiteral("Respuesta de %1 ilegible: el elemento %2 está fuera del rango de un "
                                              "número real (\"%3\").")
                                   .arg(operacion, camino, h->texto.trimmed().left(40)));
            objeto.SetDoble(m.nombre, v);
            break;
        }
        case TipoMiembro::Decimal: {
            DecimalNumber v;
            if (!DecimalNumber::Parse(h->texto.trimmed(), v))
                throw ilegible(*h);
            objeto.SetDecimal(m.nombre, v);
            break;
        }
        case TipoMiembro::Fecha: {
            QDate v;
            if (!LeerFecha(h->texto, v))
                throw ilegible(*h);
            objeto.SetFecha(m.nombre, v);
            break;
        }
        case TipoMiembro::Objeto: Leer(*h, objeto.NuevoObjeto(m.nombre), operacion, camino, exigirRequeridos); break;
        case TipoMiembro::Arreglo:
        case TipoMiembro::ListaTexto: break; // read above
        }
    }
}

} // namespace

// Reads into a fresh object that reaches the caller just when the whole element was read; an
// exception destroys it on the way out. The path in the errors begins with the name of the
// element.
std::unique_ptr<ObjetoSoap> LeerObjeto(const ElementoSoap& elemento, const ClaseSoap& clase, const QString& operacion,
                                       bool exigirRequeridos)
{
    auto objeto = std::make_unique<ObjetoSoap>(clase);
    Leer(elemento, *objeto, operacion, elemento.nombre, exigirRequeridos);
    return objeto;
}

// ---- Calls --------------------------------------------------------------------------------

FallaServicio::FallaServicio(const SoapFault& falla, std::shared_ptr<const ObjetoSoap> detalle, const QString& texto)
    : SoapFault(falla.codigo(), texto.isEmpty() ? falla.text() : texto, falla.actor(), falla.detalle(),
                falla.elementoDetalle()),
      m_detalle(std::move(detalle))
{}

// Makes one call from start to end: checks and writes the request, sends it, sorts out faults and
// reads the reply. The result belongs to the caller but still points into esquema.
std::unique_ptr<ObjetoSoap> InvocarOperacion(ProxySoap& proxy, const EsquemaSoap& esquema,
                                             const OperacionSoap& operacion, const ObjetoSoap* pedido)
{
    const QString& nombre = operacion.nombre;
    ElementoSoap cuerpo;
    // For an operation without a request class the body stays an empty element, and a pedido
    // passed in is not looked at.
    if (operacion.pedido) {
        // The class must be the very one in the table, compared by address, so a request from
        // another schema is refused before anything is sent.
        if (!pedido || &pedido->Clase() != operacion.pedido)
            throw AppError(QStringLiteral("%1 no se pide con un %2.")
                               .arg(nombre, pedido ? pedido->Clase().nombre : QStringLiteral("pedido vacío")));
        cuerpo = EscribirObjeto(*pedido, esquema);
    }
    ElementoSoap respuesta;
    try {
        respuesta = proxy.Invocar(nombre, operacion.accion, cuerpo);
    } catch (const SoapFault& f) {
        const ClaseSoap* clase = esquema.ClaseFalla();
        // Just a fault whose detail is the schema's fault class is translated. Others go on
        // unchanged, with their own code and text.
        if (!clase || f.detalle() != clase->xml)
            throw;
        // An exception raised while reading the detail leaves the function as it is: the handler
        // for AppError below belongs to the same try and does not catch what this one throws.
        std::shared_ptr<const ObjetoSoap> detalle =
            LeerObjeto(f.elementoDetalle(), *clase, nombre, esquema.Opciones().exigirRequeridos);
        // Taken before detalle is moved away in the next statement. If it is blank, FallaServicio
        // keeps the text of the original fault.
        const QString texto = detalle->Texto(QString::fromLatin1(esquema.Opciones().textoFalla)).trimmed();
        throw FallaServicio(f, std::move(detalle), texto);
    } catch (const AppError& e) {
        // Transport failures and HTTP errors name the address; the
        // operation is named too.
        if (e.text().contains(nombre))
            throw;
        // Both texts go in through one call to arg, so a percent sign followed by a digit inside
        // the original message is not replaced.
        throw AppError(QStringLiteral("Error en %1: %2").arg(nombre, e.text()));
    }
    const QString& espacio = esquema.Espacio();
    // Name and namespace must both match; otherwise an unrelated element could be read as an
    // object full of starting values when required members are not demanded.
    if (respuesta.nombre != operacion.respuesta->xml || respuesta.espacio != espacio)
        throw AppError(QStringLiteral("Respuesta de %1 ilegible: trae el elemento {%2}%3 en lugar de {%4}%5.")
                           .arg(nombre, respuesta.espacio, respuesta.nombre, espacio, operacion.respuesta->xml));
    return LeerObjeto(respuesta, *operacion.respuesta, nombre, esquema.Opciones().exigirRequeridos);
}

} // namespace trv::soap
