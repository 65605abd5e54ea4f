/*
 * Converts form layouts between JSON and the record TRegistroFormularioV21, and loads the values
 * of form variables from a separate JSON. One table of Campo entries for each record type gives
 * the key, type, capacity, reader and writer of its fields, and both directions run on the same
 * tables. FormularioDesdeJson settles the version, empties the record and fills the header and
 * then the arrays; FormularioAJson walks the tables the other way and leaves out what the version
 * lacks. CargarValoresJson uses no layout and writes to the shared form variables. Input that does
 * not fit is reported by throwing AppError.
 */
#include "formtool/FormJson.h"

#include "core/seam/AppError.h"
#include "core/text/Cp1252.h"
#include "printing/BarCodes.h"
#include "printing/VariablesFormulario.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QSet>

#include <cmath>
#include <functional>
#include <limits>
#include <vector>

namespace trv {
namespace {

// Selects the JSON kind and the range LeerValor accepts: Integer is signed 32 bits, Word goes from
// 0 to 65535 and Byte from 0 to 255.
enum class Tipo { Texto, Integer, Word, Byte, Booleano };

// A value of a field: text, whole number or truth value.
struct Valor {
    // A Valor has just the member that fits the field's Tipo filled in; the other two keep their
    // defaults, so the defaulted comparison comes down to that one member.
    QString texto;
    qint64 numero = 0;
    bool verdad = false;
    bool operator==(const Valor&) const = default;
};

// Describes one field of T by its JSON key and the two functions that reach it. capacidad is
// checked for Tipo::Texto alone and is 0 for the other types.
template <typename T>
struct Campo {
    QString nombre;
    Tipo tipo;
    int capacidad; // characters of a text
    std::function<Valor(const T&)> leer;
    std::function<void(T&, const Valor&)> escribir;
};

// The member name becomes the JSON key through #f, so renaming a member of the record also changes
// the JSON that is read and written.
#define TRV_TEXTO(T, f, n)                                                                                             \
    Campo<T>                                                                                                           \
    {                                                                                                                  \
        QStringLiteral(#f), Tipo::Texto, n, [](const T& e) { return Valor{e.f.str()}; },                               \
            [](T& e, const Valor& v) { e.f = v.texto; }                                                                \
    }
// The writer casts to the member's own type without a check. The value survives because LeerValor
// has tested the range, so tipo must not be wider than the member.
#define TRV_NUMERO(T, f, tipo)                                                                                         \
    Campo<T>                                                                                                           \
    {                                                                                                                  \
        QStringLiteral(#f), tipo, 0,                                                                                   \
            [](const T& e) {                                                                                           \
                return Valor{{}, qint64(e.f)};                                                                         \
            },                                                                                                         \
            [](T& e, const Valor& v) { e.f = decltype(e.f)(v.numero); }                                                \
    }
#define TRV_BOOLEANO(T, f)                                                                                             \
    Campo<T>                                                                                                           \
    {                                                                                                                  \
        QStringLiteral(#f), Tipo::Booleano, 0,                                                                         \
            [](const T& e) {                                                                                           \
                return Valor{{}, 0, e.f};                                                                              \
            },                                                                                                         \
            [](T& e, const Valor& v) { e.f = v.verdad; }                                                               \
    }

const std::vector<Campo<TRegistroFormularioV21>>& CamposCabecera()
{
    using R = TRegistroFormularioV21;
    // The order of the entries does not show in the JSON, since QJsonObject keeps its keys sorted.
    static const std::vector<Campo<R>> c = {
        TRV_TEXTO(R, Version, 10),
        TRV_NUMERO(R, TipoHoja, Tipo::Byte),
        TRV_NUMERO(R, PaginaAnchoMM, Tipo::Word),
        TRV_NUMERO(R, PaginaAltoMM, Tipo::Word),
        TRV_NUMERO(R, Orientacion, Tipo::Byte),
        TRV_NUMERO(R, Renglones, Tipo::Byte),
        TRV_NUMERO(R, LargoMaxDescripcionCpto, Tipo::Byte),
        TRV_BOOLEANO(R, EsMultiPage),
    };
    return c;
}

// Has no general definition, so an array whose record type lacks a table of its own does not
// build.
template <typename T>
const std::vector<Campo<T>>& CamposDe();

template <>
const std::vector<Campo<TRegistroItems>>& CamposDe<TRegistroItems>()
{
    using R = TRegistroItems;
    // Positions and sizes are Integer here and in the tables below, so negative ones are accepted
    // when reading.
    static const std::vector<Campo<R>> c = {
        TRV_TEXTO(R, Caption, 100),
        TRV_NUMERO(R, Top, Tipo::Integer),
        TRV_NUMERO(R, Left, Tipo::Integer),
        TRV_NUMERO(R, Height, Tipo::Integer),
        TRV_NUMERO(R, Width, Tipo::Integer),
        TRV_TEXTO(R, FontName, 100),
        TRV_NUMERO(R, Alignment, Tipo::Byte),
        TRV_NUMERO(R, FontSize, Tipo::Integer),
        TRV_NUMERO(R, FontColor, Tipo::Integer),
        TRV_NUMERO(R, FontStyle, Tipo::Byte),
        TRV_NUMERO(R, FontCharset, Tipo::Byte),
    };
    return c;
}

template <>
const std::vector<Campo<TRegistroCuadros>>& CamposDe<TRegistroCuadros>()
{
    using R = TRegistroCuadros;
    // Color belongs to V21 alone: FaltaEnFormato names it as "Cuadros.Color" for the other two
    // versions.
    static const std::vector<Campo<R>> c = {
        TRV_TEXTO(R, Name, 100),
        TRV_NUMERO(R, Top, Tipo::Integer),
        TRV_NUMERO(R, Left, Tipo::Integer),
        TRV_NUMERO(R, Height, Tipo::Integer),
        TRV_NUMERO(R, Width, Tipo::Integer),
        TRV_NUMERO(R, Grosor, Tipo::Integer),
        TRV_NUMERO(R, Estilo, Tipo::Byte),
        TRV_NUMERO(R, Color, Tipo::Integer),
    };
    return c;
}

template <>
const std::vector<Campo<TRegistroImagenes>>& CamposDe<TRegistroImagenes>()
{
    using R = TRegistroImagenes;
    // Only the name and the rectangle of an image pass through the JSON, not its picture data.
    static const std::vector<Campo<R>> c = {
        TRV_TEXTO(R, Name, 100),
        TRV_NUMERO(R, Top, Tipo::Integer),
        TRV_NUMERO(R, Left, Tipo::Integer),
        TRV_NUMERO(R, Height, Tipo::Integer),
        TRV_NUMERO(R, Width, Tipo::Integer),
    };
    return c;
}

template <>
const std::vector<Campo<TRegistroBarCode>>& CamposDe<TRegistroBarCode>()
{
    using R = TRegistroBarCode;
    static const std::vector<Campo<R>> c = {
        TRV_TEXTO(R, BarCode, 100),
        TRV_NUMERO(R, Top, Tipo::Integer),
        TRV_NUMERO(R, Left, Tipo::Integer),
        TRV_NUMERO(R, Height, Tipo::Integer),
        TRV_NUMERO(R, Width, Tipo::Integer),
        TRV_TEXTO(R, FontName, 100),
        TRV_NUMERO(R, FontSize, Tipo::Integer),
        TRV_NUMERO(R, FontColor, Tipo::Integer),
        TRV_NUMERO(R, FontStyle, Tipo::Byte),
        TRV_NUMERO(R, FontCharset, Tipo::Byte),
        TRV_BOOLEANO(R, ShowLabels),
        TRV_NUMERO(R, TypeBarCode, Tipo::Byte),
    };
    return c;
}

template <>
const std::vector<Campo<TRegistroMemos>>& CamposDe<TRegistroMemos>()
{
    using R = TRegistroMemos;
    // The same fields as an item, with Name in place of Caption. V1 has no Memos array, so this
    // table serves V2 and V21.
    static const std::vector<Campo<R>> c = {
        TRV_TEXTO(R, Name, 100),
        TRV_NUMERO(R, Top, Tipo::Integer),
        TRV_NUMERO(R, Left, Tipo::Integer),
        TRV_NUMERO(R, Height, Tipo::Integer),
        TRV_NUMERO(R, Width, Tipo::Integer),
        TRV_TEXTO(R, FontName, 100),
        TRV_NUMERO(R, Alignment, Tipo::Byte),
        TRV_NUMERO(R, FontSize, Tipo::Integer),
        TRV_NUMERO(R, FontColor, Tipo::Integer),
        TRV_NUMERO(R, FontStyle, Tipo::Byte),
        TRV_NUMERO(R, FontCharset, Tipo::Byte),
    };
    return c;
}

#undef TRV_TEXTO
#undef TRV_NUMERO
#undef TRV_BOOLEANO

// Fields a layout lacks: "Arreglo.Campo", or the header field alone, or the
// array alone.
bool FaltaEnFormato(TVersionFrm version, const QString& lugar)
{
    // V1 lacks these three places and also the one tested below; V2 lacks only that last one, and
    // V21 lacks nothing. The reader turns a hit into an error, while the writer leaves the place
    // out.
    if (version == TVersionFrm::V1 && (lugar == QLatin1String("LargoMaxDescripcionCpto") ||
                                       lugar == QLatin1String("EsMultiPage") || lugar == QLatin1String("Memos")))
        return true;
    return version != TVersionFrm::V21 && lugar == QLatin1String("Cuadros.Color");
}

[[noreturn]] void Error(const QString& donde, const QString& que)
{
    // Both texts go in one arg call, so a "%1" inside a key or message is not taken for a
    // placeholder.
    throw AppError(QStringLiteral("Descripción de formulario: %1: %2").arg(donde, que));
}

// Reads one value strictly, without converting between kinds: the text "12" is refused for a
// number, and 1 is refused for a truth value.
Valor LeerValor(const QJsonValue& j, Tipo tipo, int capacidad, const QString& donde)
{
    Valor v;
    switch (tipo) {
    case Tipo::Texto: {
        if (!j.isString())
            Error(donde, QStringLiteral("se espera un texto"));
        v.texto = j.toString();
        if (!IsCp1252(v.texto))
            Error(donde, QStringLiteral("tiene caracteres que Windows-1252 no tiene"));
        // Once the text is known to be Windows-1252, its length in QString units is also its
        // length in bytes. With a capacity of 100, 100 characters pass and 101 are refused.
        if (v.texto.size() > capacidad)
            Error(donde, QStringLiteral("tiene %1 caracteres y su campo admite %2").arg(v.texto.size()).arg(capacidad));
        return v;
    }
    case Tipo::Booleano:
        if (!j.isBool())
            Error(donde, QStringLiteral("se espera true o false"));
        v.verdad = j.toBool();
        return v;
    case Tipo::Integer:
    case Tipo::Word:
    case Tipo::Byte: {
        const qint64 minimo = tipo == Tipo::Integer ? std::numeric_limits<qint32>::min() : 0;
        const qint64 maximo = tipo == Tipo::Integer ? std::numeric_limits<qint32>::max()
                              : tipo == Tipo::Word  ? 65535
                                                    : 255;
        // A double holds every 32-bit whole number exactly, so the limits compare exactly. For a
        // Byte, 3.0 is stored as 3, 1.5 fails because trunc gives 1, and 256 fails the upper
        // limit.
        const double d = j.toDouble(std::nan(""));
        if (!j.isDouble() || d != std::trunc(d) || d < double(minimo) || d > double(maximo))
            Error(donde, QStringLiteral("se espera un número entero de %1 a %2").arg(minimo).arg(maximo));
        v.numero = qint64(d);
        return v;
    }
    }
    return v;
}

QJsonValue AJson(const Valor& v, Tipo tipo)
{
    switch (tipo) {
    case Tipo::Texto: return v.texto;
    case Tipo::Booleano: return v.verdad;
    // JSON numbers are doubles; the conversion is exact for the ranges of Integer, Word and Byte.
    default: return double(v.numero);
    }
}

// Walks the keys of the object, not the table, so an unknown key is an error and an absent one
// leaves its field untouched. otras holds the keys that may appear but are read by the caller.
// Names must match in case.
template <typename T>
void LeerCampos(const QJsonObject& o, const std::vector<Campo<T>>& campos, T& e, TVersionFrm version,
                const QString& arreglo, const QString& donde, const QSet<QString>& otras)
{
    for (auto it = o.begin(); it != o.end(); ++it) {
        const Campo<T>* campo = nullptr;
        for (const Campo<T>& c : campos)
            if (c.nombre == it.key())
                campo = &c;
        if (!campo) {
            if (!otras.contains(it.key()))
                Error(donde, QStringLiteral("no hay campo %1").arg(it.key()));
            continue;
        }
        // Builds the form FaltaEnFormato expects: Color inside Cuadros becomes "Cuadros.Color",
        // while a header field such as Renglones stays alone.
        const QString lugar = arreglo.isEmpty() ? campo->nombre : arreglo + QLatin1Char('.') + campo->nombre;
        if (FaltaEnFormato(version, lugar))
            Error(donde, QStringLiteral("el formato %1 no tiene %2").arg(NombreVersionFrm(version), campo->nombre));
        campo->escribir(e,
                        LeerValor(it.value(), campo->tipo, campo->capacidad, donde + QLatin1Char('.') + campo->nombre));
    }
}

// Fills places counted from 1. An element goes to the place in its "n" or, without one, to the
// place after the previous element, so gaps and any order are allowed: elements with n 5, no n and
// n 2 land in 5, 6 and 2.
template <typename T, int N>
void LeerArreglo(const QJsonObject& raiz, const QString& nombre, Array1<T, N>& arreglo, TVersionFrm version)
{
    if (!raiz.contains(nombre))
        return;
    // Tested as soon as the key exists, so even an empty Memos array is refused in V1.
    if (FaltaEnFormato(version, nombre))
        Error(nombre, QStringLiteral("el formato %1 no tiene %2").arg(NombreVersionFrm(version), nombre));
    if (!raiz.value(nombre).isArray())
        Error(nombre, QStringLiteral("se espera un arreglo"));
    const QJsonArray elementos = raiz.value(nombre).toArray();
    QSet<int> ocupados;
    int anterior = 0;
    for (int k = 0; k < elementos.size(); ++k) {
        QString donde = QStringLiteral("%1[%2]").arg(nombre).arg(k);
        if (!elementos.at(k).isObject())
            Error(donde, QStringLiteral("se espera un objeto"));
        const QJsonObject o = elementos.at(k).toObject();
        int n = anterior + 1;
        if (o.contains(QLatin1String("n"))) {
            const double d = o.value(QLatin1String("n")).toDouble(std::nan(""));
            if (!o.value(QLatin1String("n")).isDouble() || d != std::trunc(d) || d < 1 || d > N)
                Error(donde, QStringLiteral("n debe ser un número de 1 a %1").arg(N));
            n = int(d);
        } else if (n > N) {
            // Only an implied place can get here: after an element at place N, anterior + 1 is N +
            // 1. A written "n" has its own range check above.
            Error(donde, QStringLiteral("no queda lugar: %1 admite %2 elementos").arg(nombre).arg(N));
        }
        // From here on messages give both the index in the JSON, from 0, and the place in the
        // record, from 1.
        donde = QStringLiteral("%1[%2] (n %3)").arg(nombre).arg(k).arg(n);
        // Implied places can collide too: after n 3 and n 2, an element without "n" would take 3
        // again.
        if (ocupados.contains(n))
            Error(donde, QStringLiteral("el lugar %1 ya está ocupado").arg(n));
        ocupados.insert(n);
        anterior = n;
        LeerCampos(o, CamposDe<T>(), arreglo[n], version, nombre, donde, {QStringLiteral("n")});
    }
}

// Writes only the places that differ from a default-constructed T, each with its "n" so that
// LeerArreglo puts it back where it was. If only places 2 and 7 are used, two objects come out,
// with n 2 and n 7.
template <typename T, int N>
void EscribirArreglo(QJsonObject& raiz, const QString& nombre, const Array1<T, N>& arreglo, TVersionFrm version)
{
    if (FaltaEnFormato(version, nombre))
        return;
    static const T vacio{};
    QJsonArray elementos;
    for (int n = 1; n <= N; ++n) {
        QJsonObject o;
        bool algo = false;
        for (const Campo<T>& c : CamposDe<T>()) {
            // Skipped before the comparison, so a box that differs from an empty one by its Color
            // alone is not written for V1 or V2.
            if (FaltaEnFormato(version, nombre + QLatin1Char('.') + c.nombre))
                continue;
            const Valor v = c.leer(arreglo[n]);
            algo = algo || !(v == c.leer(vacio));
            o.insert(c.nombre, AJson(v, c.tipo));
        }
        if (!algo)
            continue;
        o.insert(QStringLiteral("n"), n);
        elementos.append(o);
    }
    // Inserted even when no place is used, so the key appears with an empty array.
    raiz.insert(nombre, elementos);
}

// The root keys that LeerCampos must let pass because LeerArreglo reads them afterwards. An array
// not listed here would be refused as an unknown header field.
const QString kArreglos[] = {QStringLiteral("Items"), QStringLiteral("Cuadros"), QStringLiteral("Imagenes"),
                             QStringLiteral("BarCodes"), QStringLiteral("Memos")};

} // namespace

TVersionFrm FormularioDesdeJson(const QByteArray& json, TRegistroFormularioV21& reg)
{
    QJsonParseError pe;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &pe);
    if (pe.error != QJsonParseError::NoError)
        Error(QStringLiteral("byte %1").arg(pe.offset), pe.errorString());
    if (!doc.isObject())
        Error(QStringLiteral("raíz"), QStringLiteral("se espera un objeto"));
    const QJsonObject raiz = doc.object();

    // A missing Formato, or one that is not a text, gives an empty string and ends in the same
    // error as an unknown name.
    const QString formato = raiz.value(QLatin1String("Formato")).toString();
    // Left without a value because Error does not return: past the chain below, one of the three
    // has been assigned.
    TVersionFrm version;
    if (formato == QLatin1String("V21"))
        version = TVersionFrm::V21;
    else if (formato == QLatin1String("V2"))
        version = TVersionFrm::V2;
    else if (formato == QLatin1String("V1"))
        version = TVersionFrm::V1;
    else
        Error(QStringLiteral("Formato"), QStringLiteral("debe ser \"V21\", \"V2\" o \"V1\""));

    // Errors up to this point leave reg as it was; a later one leaves it partly filled.
    VaciarRegistroFormulario(reg);
    // Set before the header is read, so a "Version" key in the JSON replaces it and its absence
    // leaves the layout's name.
    reg.Version = NombreVersionFrm(version);
    QSet<QString> otras{QStringLiteral("Formato")};
    for (const QString& a : kArreglos)
        otras.insert(a);
    LeerCampos(raiz, CamposCabecera(), reg, version, QString(), QStringLiteral("cabecera"), otras);
    LeerArreglo(raiz, QStringLiteral("Items"), reg.Items, version);
    LeerArreglo(raiz, QStringLiteral("Cuadros"), reg.Cuadros, version);
    LeerArreglo(raiz, QStringLiteral("Imagenes"), reg.Imagenes, version);
    LeerArreglo(raiz, QStringLiteral("BarCodes"), reg.BarCodes, version);
    LeerArreglo(raiz, QStringLiteral("Memos"), reg.Memos, version);
    return version;
}

QByteArray FormularioAJson(const TRegistroFormularioV21& reg, TVersionFrm version)
{
    QJsonObject raiz;
    raiz.insert(QStringLiteral("Formato"), NombreVersionFrm(version));
    // Header fields are written even when they hold their defaults, unlike the places of the
    // arrays.
    for (const auto& c : CamposCabecera())
        if (!FaltaEnFormato(version, c.nombre))
            raiz.insert(c.nombre, AJson(c.leer(reg), c.tipo));
    EscribirArreglo(raiz, QStringLiteral("Items"), reg.Items, version);
    EscribirArreglo(raiz, QStringLiteral("Cuadros"), reg.Cuadros, version);
    EscribirArreglo(raiz, QStringLiteral("Imagenes"), reg.Imagenes, version);
    EscribirArreglo(raiz, QStringLiteral("BarCodes"), reg.BarCodes, version);
    EscribirArreglo(raiz, QStringLiteral("Memos"), reg.Memos, version);
    return QJsonDocument(raiz).toJson(QJsonDocument::Indented);
}

namespace {

[[noreturn]] void ErrorValor(const QString& nombre, const QString& motivo)
{
    throw AppError(QStringLiteral("Valores: %1: %2").arg(nombre, motivo));
}

void CargarValor(const QString& nombre, int renglon, const QJsonValue& v)
{
    QVariant valor;
    // Goes along with every value, texts included; only an object with "Valor" can change it.
    int decimales = 2;
    if (v.isNull())
        return;
    if (v.isString()) {
        valor = v.toString();
    } else if (v.isDouble()) {
        valor = v.toDouble();
    } else if (v.isObject()) {
        const QJsonObject o = v.toObject();
        // Looked for first, so in an object that has both keys "Valor" is ignored. Without
        // "CheckSum" the flag is false.
        if (o.contains(QStringLiteral("GZCode25"))) {
            valor =
                GZCode25(o.value(QStringLiteral("GZCode25")).toString(), o.value(QStringLiteral("CheckSum")).toBool());
        } else if (o.contains(QStringLiteral("Valor"))) {
            const QJsonValue x = o.value(QStringLiteral("Valor"));
            valor = x.isDouble() ? QVariant(x.toDouble()) : QVariant(x.toString());
            // A missing or fractional "Decimales" gives 2.
            decimales = o.value(QStringLiteral("Decimales")).toInt(2);
            // Must come before the cast to quint8 below, where 256 would turn into 0.
            if (decimales < 0 || decimales > 255)
                ErrorValor(nombre, QStringLiteral("\"Decimales\" fuera de 0..255"));
        } else {
            ErrorValor(nombre, QStringLiteral("un objeto lleva \"Valor\" o \"GZCode25\""));
        }
    } else {
        ErrorValor(nombre, QStringLiteral("el valor debe ser un texto, un número, un objeto o una lista"));
    }
    if (!SetVarFormulario(nombre, renglon, valor, quint8(decimales)))
        ErrorValor(nombre, QStringLiteral("no hay variable de ese nombre"));
}

} // namespace

void CargarValoresJson(const QByteArray& json)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError)
        throw AppError(
            QStringLiteral("Valores: JSON inválido en la posición %1: %2").arg(error.offset).arg(error.errorString()));
    if (!doc.isObject())
        throw AppError(QStringLiteral("Valores: se esperaba un objeto"));
    // Runs after the syntax and root checks, so JSON that fails those leaves the variables alone.
    // An error in a single variable comes later, with the ones before it already set.
    ResetVarFormulario();
    const QJsonObject raiz = doc.object();
    for (auto it = raiz.begin(); it != raiz.end(); ++it) {
        const QString nombre = it.key();
        // Slot 0 means no such variable. Testing it here also catches an unknown name whose value
        // is null, which CargarValor would pass over, and keeps slot 0 from being used as an index
        // into AVarsFrm below.
        if (SlotVarFormulario(nombre, Qt::CaseInsensitive) == 0)
            ErrorValor(nombre, QStringLiteral("no hay variable de ese nombre"));
        if (!it.value().isArray()) {
            CargarValor(nombre, 1, it.value());
            continue;
        }
        const QJsonArray renglones = it.value().toArray();
        if (renglones.size() > kCantRenglonesVarFrm)
            ErrorValor(nombre, QStringLiteral("más de %1 renglones").arg(kCantRenglonesVarFrm));
        // Applies to a list of any length, so even an empty one is refused for a variable that
        // does not go by line.
        if (!EsCategoriaPorRenglon(AVarsFrm[SlotVarFormulario(nombre, Qt::CaseInsensitive)].Categoria))
            ErrorValor(nombre, QStringLiteral("no es una variable por renglón"));
        for (int r = 0; r < renglones.size(); ++r)
            CargarValor(nombre, r + 1, renglones.at(r));
    }
}

} // namespace trv
