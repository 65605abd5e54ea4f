#pragma once
// Message objects of the agency's typed services, described rather than
// coded: each class is a row of a binding's table (its name, the XML name it
// travels under, its base and its members in wire order with their kind),
// and one writer and one reader serve every class of every binding.
//
// A class row lists its members as text, one word a member, in wire order:
//     "Name:kind" or "Name:kind?" (optional)
// where kind is s (text), i16, i32, i64 (signed integers), d (double), dec
// (an exact decimal number, never through a double), date (a day,
// "yyyy-mm-dd"), <A|O|R> (one of the texts listed: an enumeration, whose
// initial value is the first), the name of another class of the table (an
// object), [Item] (an array of Item objects written inline: one child
// element named after the member per item) or [s] (a list of texts written
// the same way). An array wrapper ("ArrayOfTributo") is a class whose one
// member is such an array ("Tributo:[Tributo]?").
//
// Wire rules (document style, literal): every member is an element of the
// service's namespace (or, in a service whose children are unqualified,
// only the body's element is, and every element inside it is in none); a
// required member is always written, an optional one only once set; empty
// text, missing objects and decimals or dates never set are left out either
// way; integers in decimal, doubles with up to 15 significant digits and a
// point whatever the regional settings ("NaN", "INF", "-INF"), decimals as
// their exact digits with a point. On reading, each member is taken from the
// child element of its name; one that is absent keeps its initial value
// (empty text, zero, no object), unless the service asks for its required
// members: then a missing required number, decimal, date, enumeration or
// object is refused (a text reads as empty, a list as none), and elements
// no member names are passed over. A double read must be a finite number
// below 10^15 in magnitude: "NaN", "INF" and the like are written but never
// taken from a message.
#include "core/text/Decimal.h"
#include "einvoicing/Soap.h"

#include <QDate>
#include <QHash>
#include <QStringList>
#include <QString>
#include <memory>
#include <span>
#include <vector>

namespace trv::soap {

// One row of a binding's table of classes.
struct FilaClase {
    const char* nombre;
    const char* xml;  // nullptr: the class's own name
    const char* base; // nullptr: none
    const char* miembros;
};

// One row of a binding's table of operations; the SOAP action is the
// interface's prefix (by default the service's namespace) followed by the
// operation's name.
struct FilaOperacion {
    const char* nombre;
    const char* pedido;    // request class; nullptr: the operation sends an empty body
    const char* respuesta; // response class
};

// One interface of a service and its operations.
struct FilaInterfaz {
    const char* nombre;
    const char* accion; // prefix of its SOAP actions; nullptr: the service's namespace
    bool documentoLiteral;
    std::span<const FilaOperacion> operaciones;
};

// What sets a service apart from the usual document-literal one.
struct OpcionesEsquema {
    // Only the body's element is in the service's namespace; its children
    // and their children are in none.
    bool hijosSinEspacio = false;
    // A reply that lacks a required member (other than a text or a list) is refused.
    bool exigirRequeridos = false;
    // The class of the fault detail the service answers with, and its text
    // member: such a fault is raised as a FallaServicio.
    const char* claseFalla = nullptr;
    const char* textoFalla = nullptr;
};

enum class TipoMiembro : quint8 {
    Texto,
    Int16,
    Int32,
    Int64,
    Doble,
    Objeto,
    Arreglo,
    Decimal,
    Fecha,
    Enumeracion,
    ListaTexto
};

struct ClaseSoap;

struct MiembroSoap {
    QString nombre;
    TipoMiembro tipo = TipoMiembro::Texto;
    bool opcional = false;
    const ClaseSoap* clase = nullptr; // the object's class, or the array's item class
    QStringList valores;              // the values an enumeration takes
};

struct ClaseSoap {
    QString nombre;
    QString xml;
    const ClaseSoap* base = nullptr;
    // Every member in wire order, the base's first.
    std::vector<MiembroSoap> miembros;
    // The position of a member in `miembros`; -1 when the class has none of that name.
    int Indice(const QString& miembro) const;
};

struct OperacionSoap {
    QString nombre;
    QString accion;
    const ClaseSoap* pedido = nullptr; // nullptr: an empty body
    const ClaseSoap* respuesta = nullptr;
};

struct InterfazSoap {
    QString nombre;
    bool documentoLiteral = true;
    std::vector<OperacionSoap> operaciones;
};

// The classes and operations of one service, built once from its tables.
// A table that names a class it lacks, a kind it does not know or a base
// after its derived class is a fault of the program: AppError, naming it.
class EsquemaSoap {
public:
    // A service of one document-literal interface.
    EsquemaSoap(QString espacio, std::span<const FilaClase> clases, std::span<const FilaOperacion> operaciones);
    // A service of several interfaces (the first is its SOAP one).
    EsquemaSoap(QString espacio, std::span<const FilaClase> clases, std::span<const FilaInterfaz> interfaces,
                OpcionesEsquema opciones);
    EsquemaSoap(const EsquemaSoap&) = delete;
    EsquemaSoap& operator=(const EsquemaSoap&) = delete;

    const QString& Espacio() const { return m_espacio; }
    const OpcionesEsquema& Opciones() const { return m_opciones; }
    // The namespace of the elements inside the body's element.
    QString EspacioHijos() const { return m_opciones.hijosSinEspacio ? QString() : m_espacio; }
    // nullptr when there is no such class, operation (of the first
    // interface) or interface.
    const ClaseSoap* Clase(const QString& nombre) const;
    const OperacionSoap* Operacion(const QString& nombre) const;
    const InterfazSoap* Interfaz(const QString& nombre) const;
    const std::vector<std::unique_ptr<ClaseSoap>>& Clases() const { return m_clases; }
    const std::vector<OperacionSoap>& Operaciones() const { return m_interfaces.front().operaciones; }
    const std::vector<InterfazSoap>& Interfaces() const { return m_interfaces; }
    // The class of the service's fault detail; nullptr when it has none.
    const ClaseSoap* ClaseFalla() const { return m_claseFalla; }

private:
    void LeerClases(std::span<const FilaClase> clases);
    void LeerInterfaz(const QString& nombre, const char* accion, bool documentoLiteral,
                      std::span<const FilaOperacion> operaciones);

    QString m_espacio;
    OpcionesEsquema m_opciones;
    std::vector<std::unique_ptr<ClaseSoap>> m_clases;
    QHash<QString, const ClaseSoap*> m_porNombre;
    std::vector<InterfazSoap> m_interfaces;
    const ClaseSoap* m_claseFalla = nullptr;
};

// An object of a described class. Members are reached by name; a name the
// class does not have, or used as another kind, is a fault of the program
// (AppError naming class and member). Setting any member marks it set, which
// is what lets an optional one be written. The object owns the objects and
// items its members hold.
class ObjetoSoap {
public:
    explicit ObjetoSoap(const ClaseSoap& clase);
    ObjetoSoap(const ObjetoSoap& otro);
    ObjetoSoap& operator=(const ObjetoSoap&) = delete;

    const ClaseSoap& Clase() const { return *m_clase; }

    // Texts and enumerations; a value outside an enumeration's set is refused.
    QString Texto(const QString& miembro) const;
    void SetTexto(const QString& miembro, const QString& valor);
    // Integers of any width; a value the member's width cannot hold is refused.
    qint64 Entero(const QString& miembro) const;
    void SetEntero(const QString& miembro, qint64 valor);
    double Doble(const QString& miembro) const;
    void SetDoble(const QString& miembro, double valor);
    // Exact decimals; from text, one that is not a plain decimal number
    // ("-123.45") is refused.
    DecimalNumber Decimal(const QString& miembro) const;
    void SetDecimal(const QString& miembro, const DecimalNumber& valor);
    void SetDecimal(const QString& miembro, const QString& valor);
    // Days; an invalid date is refused. Null when never set.
    QDate Fecha(const QString& miembro) const;
    void SetFecha(const QString& miembro, const QDate& valor);
    // A list of texts, in order, and one appended at the end.
    const QStringList& Textos(const QString& miembro) const;
    void AgregarTexto(const QString& miembro, const QString& valor);
    // The member's object; nullptr when it holds none.
    ObjetoSoap* Objeto(const QString& miembro) const;
    // A new object of the member's class in the member (an older one is freed).
    ObjetoSoap& NuevoObjeto(const QString& miembro);
    // Items of an array member, in order; and a new item appended at the end.
    const std::vector<std::unique_ptr<ObjetoSoap>>& Items(const QString& miembro) const;
    ObjetoSoap& NuevoItem(const QString& miembro);
    // A copy of the item appended at the end (it must be of the item class).
    void AgregarItem(const QString& miembro, const ObjetoSoap& item);
    // The member was set (by a setter or by the reader).
    bool Especificado(const QString& miembro) const;

    // Same class, and every member equal: set flags, values (NaN equal to
    // NaN), objects and items.
    bool operator==(const ObjetoSoap& otro) const;

private:
    struct Valor {
        QString texto;
        qint64 entero = 0;
        double doble = 0;
        DecimalNumber decimal;
        QDate fecha;
        QStringList textos;
        std::unique_ptr<ObjetoSoap> objeto;
        std::vector<std::unique_ptr<ObjetoSoap>> items;
        bool especificado = false;
    };
    const MiembroSoap& Miembro(const QString& nombre, std::initializer_list<TipoMiembro> tipos, int& indice) const;

    const ClaseSoap* m_clase;
    std::vector<Valor> m_valores;
};

// The object as the element `elemento` of namespace `espacio`, by the wire
// rules; its children in `espacioHijos` (by default the same).
ElementoSoap EscribirObjeto(const ObjetoSoap& objeto, const QString& elemento, const QString& espacio);
ElementoSoap EscribirObjeto(const ObjetoSoap& objeto, const QString& elemento, const QString& espacio,
                            const QString& espacioHijos);
// The object as the body's element of a request of the service: the
// class's XML name in the service's namespace, children as the service has them.
ElementoSoap EscribirObjeto(const ObjetoSoap& objeto, const EsquemaSoap& esquema);

// A double as it travels: up to 15 significant digits, a point, never an
// exponent; "NaN", "INF", "-INF". And back: false when the text is no number.
QString TextoDoble(double valor);
bool LeerDoble(const QString& texto, double& valor);
// A double member read from a message must be finite and below this in
// magnitude (fifteen whole digits, the most it travels with); the reader
// refuses anything else, naming the operation and the element.
inline constexpr double kLimiteDobleLeido = 1e15;
bool DobleEnRango(double valor);

// Reads an element into a new object of the class by the wire rules. A
// member's element whose text is not a number of its kind (or does not fit
// it) is refused with an AppError that names the operation and the element's
// path ("Respuesta de FECompUltimoAutorizado ilegible: ...").
// With `exigirRequeridos`, a missing required member is refused too, naming
// the element ("... falta el elemento X/Y."); enumerations outside their
// set, decimals that are not plain decimal numbers and dates that are not
// "yyyy-mm-dd" are refused always. Nothing half read is returned.
std::unique_ptr<ObjetoSoap> LeerObjeto(const ElementoSoap& elemento, const ClaseSoap& clase, const QString& operacion,
                                       bool exigirRequeridos = false);

// A fault whose detail is the service's fault class: its message is the
// detail's text member (the fault string when that is empty), and the detail
// is kept read.
class FallaServicio : public SoapFault {
public:
    FallaServicio(const SoapFault& falla, std::shared_ptr<const ObjetoSoap> detalle, const QString& texto);
    const ObjetoSoap& Detalle() const { return *m_detalle; }

private:
    std::shared_ptr<const ObjetoSoap> m_detalle;
};

// One call of an operation of the service through the proxy: the request
// (which must be of the operation's request class; ignored, and may be
// nullptr, when the operation sends an empty body) as the body's element,
// the operation's SOAP action, and the reply read into a new object of the
// response class. Throws FallaServicio for a fault of the service's fault
// class, SoapFault for any other fault, and AppError naming the operation
// for a transport failure, an HTTP error without a fault, an unreadable
// body, a body whose element is not the operation's response, or a member
// that does not read as its kind.
std::unique_ptr<ObjetoSoap> InvocarOperacion(ProxySoap& proxy, const EsquemaSoap& esquema,
                                             const OperacionSoap& operacion, const ObjetoSoap* pedido);

} // namespace trv::soap
