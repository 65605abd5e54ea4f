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
    for (size_t i = 0; i < miembros.size(); ++i)
        if (miembros[i].nombre == miembro)
            return int(i);
    return -1;
}

namespace {

AppError ErrorTabla(const QString& espacio, const QString& porque)
{
    return AppError(QStringLiteral("Tabla de mensajes de %1 inválida: %2").arg(espacio, porque));
}

} // namespace

EsquemaSoap::EsquemaSoap(QString espacio, std::span<const FilaClase> clases, std::span<const FilaOperacion> operaciones)
    : m_espacio(std::move(espacio))
{
    for (const FilaClase& f : clases) {
        auto c = std::make_unique<ClaseSoap>();
        c->nombre = QString::fromLatin1(f.nombre);
        c->xml = f.xml ? QString::fromLatin1(f.xml) : c->nombre;
        if (m_porNombre.contains(c->nombre))
            throw ErrorTabla(m_espacio, QStringLiteral("la clase %1 está dos veces").arg(c->nombre));
        m_porNombre.insert(c->nombre, c.get());
        m_clases.push_back(std::move(c));
    }
    // Bases before derived classes: a derived class begins with its base's members.
    for (size_t i = 0; i < m_clases.size(); ++i) {
        const FilaClase& f = clases[i];
        ClaseSoap& c = *m_clases[i];
        if (f.base) {
            const ClaseSoap* base = Clase(QString::fromLatin1(f.base));
            if (!base || base == &c)
                throw ErrorTabla(m_espacio,
                                 QStringLiteral("la base %1 de %2 no está").arg(QLatin1String(f.base), c.nombre));
            const bool antes = std::any_of(m_clases.begin(), m_clases.begin() + qsizetype(i),
                                           [&](const auto& p) { return p.get() == base; });
            if (!antes)
                throw ErrorTabla(m_espacio, QStringLiteral("la base %1 va después de %2").arg(base->nombre, c.nombre));
            c.base = base;
            c.miembros = base->miembros;
        }
        const QStringList palabras = QString::fromLatin1(f.miembros).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        for (QString palabra : palabras) {
            MiembroSoap m;
            if (palabra.endsWith(QLatin1Char('?'))) {
                m.opcional = true;
                palabra.chop(1);
            }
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
            else {
                const bool arreglo = tipo.startsWith(QLatin1Char('[')) && tipo.endsWith(QLatin1Char(']'));
                const QString nombreClase = arreglo ? tipo.mid(1, tipo.size() - 2) : tipo;
                m.tipo = arreglo ? TipoMiembro::Arreglo : TipoMiembro::Objeto;
                m.clase = Clase(nombreClase);
                if (!m.clase)
                    throw ErrorTabla(m_espacio, QStringLiteral("el miembro %1 de %2 es de la clase %3, que no está")
                                                    .arg(m.nombre, c.nombre, nombreClase));
            }
            if (c.Indice(m.nombre) >= 0)
                throw ErrorTabla(m_espacio,
                                 QStringLiteral("el miembro %1 de %2 está dos veces").arg(m.nombre, c.nombre));
            c.miembros.push_back(std::move(m));
        }
    }
    for (const FilaOperacion& f : operaciones) {
        OperacionSoap o;
        o.nombre = QString::fromLatin1(f.nombre);
        o.accion = m_espacio + o.nombre;
        o.pedido = Clase(QString::fromLatin1(f.pedido));
        o.respuesta = Clase(QString::fromLatin1(f.respuesta));
        if (!o.pedido || !o.respuesta || Operacion(o.nombre))
            throw ErrorTabla(m_espacio, QStringLiteral("la operación %1").arg(o.nombre));
        m_operaciones.push_back(std::move(o));
    }
}

const ClaseSoap* EsquemaSoap::Clase(const QString& nombre) const { return m_porNombre.value(nombre, nullptr); }

const OperacionSoap* EsquemaSoap::Operacion(const QString& nombre) const
{
    for (const OperacionSoap& o : m_operaciones)
        if (o.nombre == nombre)
            return &o;
    return nullptr;
}

// ---- Objects ------------------------------------------------------------------------

ObjetoSoap::ObjetoSoap(const ClaseSoap& clase) : m_clase(&clase), m_valores(clase.miembros.size()) {}

ObjetoSoap::ObjetoSoap(const ObjetoSoap& otro) : m_clase(otro.m_clase), m_valores(otro.m_valores.size())
{
    for (size_t i = 0; i < m_valores.size(); ++i) {
        const Valor& de = otro.m_valores[i];
        Valor& a = m_valores[i];
        a.texto = de.texto;
        a.entero = de.entero;
        a.doble = de.doble;
        a.especificado = de.especificado;
        if (de.objeto)
            a.objeto = std::make_unique<ObjetoSoap>(*de.objeto);
        for (const auto& item : de.items)
            a.items.push_back(std::make_unique<ObjetoSoap>(*item));
    }
}

namespace {

bool EsEntero(TipoMiembro t) { return t == TipoMiembro::Int16 || t == TipoMiembro::Int32 || t == TipoMiembro::Int64; }

bool CabeEn(TipoMiembro t, qint64 v)
{
    switch (t) {
    case TipoMiembro::Int16: return v >= std::numeric_limits<qint16>::min() && v <= std::numeric_limits<qint16>::max();
    case TipoMiembro::Int32: return v >= std::numeric_limits<qint32>::min() && v <= std::numeric_limits<qint32>::max();
    default: return true;
    }
}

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
    }
    return "";
}

} // namespace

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
    int i = 0;
    Miembro(miembro, {TipoMiembro::Texto}, i);
    return m_valores[size_t(i)].texto;
}

void ObjetoSoap::SetTexto(const QString& miembro, const QString& valor)
{
    int i = 0;
    Miembro(miembro, {TipoMiembro::Texto}, i);
    m_valores[size_t(i)].texto = valor;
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

ObjetoSoap* ObjetoSoap::Objeto(const QString& miembro) const
{
    int i = 0;
    Miembro(miembro, {TipoMiembro::Objeto}, i);
    return m_valores[size_t(i)].objeto.get();
}

ObjetoSoap& ObjetoSoap::NuevoObjeto(const QString& miembro)
{
    int i = 0;
    const MiembroSoap& m = Miembro(miembro, {TipoMiembro::Objeto}, i);
    Valor& v = m_valores[size_t(i)];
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
    v.items.push_back(std::make_unique<ObjetoSoap>(*m.clase));
    v.especificado = true;
    return *v.items.back();
}

void ObjetoSoap::AgregarItem(const QString& miembro, const ObjetoSoap& item)
{
    int i = 0;
    const MiembroSoap& m = Miembro(miembro, {TipoMiembro::Arreglo}, i);
    if (&item.Clase() != m.clase)
        throw AppError(
            QStringLiteral("El miembro %1 de %2 no lleva un %3.").arg(miembro, m_clase->nombre, item.Clase().nombre));
    Valor& v = m_valores[size_t(i)];
    v.items.push_back(std::make_unique<ObjetoSoap>(item));
    v.especificado = true;
}

bool ObjetoSoap::Especificado(const QString& miembro) const
{
    const int i = m_clase->Indice(miembro);
    if (i < 0)
        throw AppError(QStringLiteral("La clase %1 no tiene el miembro %2.").arg(m_clase->nombre, miembro));
    return m_valores[size_t(i)].especificado;
}

bool ObjetoSoap::operator==(const ObjetoSoap& otro) const
{
    if (m_clase != otro.m_clase)
        return false;
    for (size_t i = 0; i < m_valores.size(); ++i) {
        const Valor& a = m_valores[i];
        const Valor& b = otro.m_valores[i];
        const bool doblesIguales = a.doble == b.doble || (std::isnan(a.doble) && std::isnan(b.doble));
        if (a.especificado != b.especificado || a.texto != b.texto || a.entero != b.entero || !doblesIguales)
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
    if (std::isnan(valor))
        return QStringLiteral("NaN");
    if (std::isinf(valor))
        return valor > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
    return DecimalNumber::FromDouble(valor, 15).plain(QLatin1Char('.'));
}

bool LeerDoble(const QString& texto, double& valor)
{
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
    if (!ok || !std::isfinite(v))
        return false;
    valor = v;
    return true;
}

namespace {

bool LeerEntero(const QString& texto, TipoMiembro tipo, qint64& valor)
{
    static const QRegularExpression entero(QStringLiteral("^[+-]?[0-9]+$"));
    const QString t = texto.trimmed();
    if (!entero.match(t).hasMatch())
        return false;
    bool ok = false;
    const qint64 v = t.toLongLong(&ok);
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
    ElementoSoap e{elemento, espacio, {}, {}};
    for (const MiembroSoap& m : objeto.Clase().miembros) {
        if (m.opcional && !objeto.Especificado(m.nombre))
            continue;
        auto hoja = [&](const QString& texto) { e.hijos.append(ElementoSoap{m.nombre, espacio, texto, {}}); };
        switch (m.tipo) {
        case TipoMiembro::Texto:
            if (const QString t = objeto.Texto(m.nombre); !t.isEmpty())
                hoja(t);
            break;
        case TipoMiembro::Int16:
        case TipoMiembro::Int32:
        case TipoMiembro::Int64: hoja(QString::number(objeto.Entero(m.nombre))); break;
        case TipoMiembro::Doble: hoja(TextoDoble(objeto.Doble(m.nombre))); break;
        case TipoMiembro::Objeto:
            if (const ObjetoSoap* o = objeto.Objeto(m.nombre))
                e.hijos.append(EscribirObjeto(*o, m.nombre, espacio));
            break;
        case TipoMiembro::Arreglo:
            for (const auto& item : objeto.Items(m.nombre))
                e.hijos.append(EscribirObjeto(*item, m.nombre, espacio));
            break;
        }
    }
    return e;
}

namespace {

void Leer(const ElementoSoap& elemento, ObjetoSoap& objeto, const QString& operacion, const QString& ruta)
{
    for (const MiembroSoap& m : objeto.Clase().miembros) {
        const QString camino = ruta.isEmpty() ? m.nombre : ruta + QLatin1Char('/') + m.nombre;
        auto ilegible = [&](const ElementoSoap& h) {
            return AppError(QStringLiteral("Respuesta de %1 ilegible: el elemento %2 no es un %3 (\"%4\").")
                                .arg(operacion, camino, QLatin1String(NombreTipo(m.tipo)), h.texto.left(40)));
        };
        if (m.tipo == TipoMiembro::Arreglo) {
            for (const ElementoSoap& h : elemento.hijos)
                if (h.nombre == m.nombre)
                    Leer(h, objeto.NuevoItem(m.nombre), operacion, camino);
            continue;
        }
        const ElementoSoap* h = elemento.Hijo(m.nombre);
        if (!h)
            continue;
        if (m.tipo == TipoMiembro::Texto) {
            objeto.SetTexto(m.nombre, h->texto);
        } else if (EsEntero(m.tipo)) {
            qint64 v = 0;
            if (!h->hijos.isEmpty() || !LeerEntero(h->texto, m.tipo, v))
                throw ilegible(*h);
            objeto.SetEntero(m.nombre, v);
        } else if (m.tipo == TipoMiembro::Doble) {
            double v = 0;
            if (!h->hijos.isEmpty() || !LeerDoble(h->texto, v))
                throw ilegible(*h);
            objeto.SetDoble(m.nombre, v);
        } else {
            Leer(*h, objeto.NuevoObjeto(m.nombre), operacion, camino);
        }
    }
}

} // namespace

std::unique_ptr<ObjetoSoap> LeerObjeto(const ElementoSoap& elemento, const ClaseSoap& clase, const QString& operacion)
{
    auto objeto = std::make_unique<ObjetoSoap>(clase);
    Leer(elemento, *objeto, operacion, elemento.nombre);
    return objeto;
}

} // namespace trv::soap
