#pragma once
// Message objects of the agency's typed services, described rather than
// coded: each class is a row of a binding's table (its name, the XML name it
// travels under, its base and its members in wire order with their kind),
// and one writer and one reader serve every class of every binding.
//
// A class row lists its members as text, one word a member, in wire order:
//     "Name:kind" or "Name:kind?" (optional)
// where kind is s (text), i16, i32, i64 (signed integers), d (double), the
// name of another class of the table (an object) or [Item] (an array of
// Item objects written inline: one child element named after the member per
// item). An array wrapper ("ArrayOfTributo") is a class whose one member is
// such an array ("Tributo:[Tributo]?").
//
// Wire rules (document style, literal): every member is an element of the
// service's namespace; a required member is always written, an optional one
// only once set; empty text and missing objects are left out either way;
// integers in decimal, doubles with up to 15 significant digits and a point
// whatever the regional settings ("NaN", "INF", "-INF"). On reading, each
// member is taken from the child element of its name; one that is absent
// keeps its initial value (empty text, zero, no object), and elements no
// member names are passed over.
#include "einvoicing/Soap.h"

#include <QHash>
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
// service's namespace followed by the operation's name.
struct FilaOperacion {
    const char* nombre;
    const char* pedido;    // request class
    const char* respuesta; // response class
};

enum class TipoMiembro : quint8 { Texto, Int16, Int32, Int64, Doble, Objeto, Arreglo };

struct ClaseSoap;

struct MiembroSoap {
    QString nombre;
    TipoMiembro tipo = TipoMiembro::Texto;
    bool opcional = false;
    const ClaseSoap* clase = nullptr; // the object's class, or the array's item class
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
    const ClaseSoap* pedido = nullptr;
    const ClaseSoap* respuesta = nullptr;
};

// The classes and operations of one service, built once from its tables.
// A table that names a class it lacks, a kind it does not know or a base
// after its derived class is a fault of the program: AppError, naming it.
class EsquemaSoap {
public:
    EsquemaSoap(QString espacio, std::span<const FilaClase> clases, std::span<const FilaOperacion> operaciones);
    EsquemaSoap(const EsquemaSoap&) = delete;
    EsquemaSoap& operator=(const EsquemaSoap&) = delete;

    const QString& Espacio() const { return m_espacio; }
    // nullptr when there is no such class or operation.
    const ClaseSoap* Clase(const QString& nombre) const;
    const OperacionSoap* Operacion(const QString& nombre) const;
    const std::vector<std::unique_ptr<ClaseSoap>>& Clases() const { return m_clases; }
    const std::vector<OperacionSoap>& Operaciones() const { return m_operaciones; }

private:
    QString m_espacio;
    std::vector<std::unique_ptr<ClaseSoap>> m_clases;
    QHash<QString, const ClaseSoap*> m_porNombre;
    std::vector<OperacionSoap> m_operaciones;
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

    QString Texto(const QString& miembro) const;
    void SetTexto(const QString& miembro, const QString& valor);
    // Integers of any width; a value the member's width cannot hold is refused.
    qint64 Entero(const QString& miembro) const;
    void SetEntero(const QString& miembro, qint64 valor);
    double Doble(const QString& miembro) const;
    void SetDoble(const QString& miembro, double valor);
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
        std::unique_ptr<ObjetoSoap> objeto;
        std::vector<std::unique_ptr<ObjetoSoap>> items;
        bool especificado = false;
    };
    const MiembroSoap& Miembro(const QString& nombre, std::initializer_list<TipoMiembro> tipos, int& indice) const;

    const ClaseSoap* m_clase;
    std::vector<Valor> m_valores;
};

// The object as the element `elemento` of namespace `espacio`, by the wire rules.
ElementoSoap EscribirObjeto(const ObjetoSoap& objeto, const QString& elemento, const QString& espacio);

// A double as it travels: up to 15 significant digits, a point, never an
// exponent; "NaN", "INF", "-INF". And back: false when the text is no number.
QString TextoDoble(double valor);
bool LeerDoble(const QString& texto, double& valor);

// Reads an element into a new object of the class by the wire rules. A
// member's element whose text is not a number of its kind (or does not fit
// it) is refused with an AppError that names the operation and the element's
// path ("Respuesta de FECompUltimoAutorizado ilegible: ...").
std::unique_ptr<ObjetoSoap> LeerObjeto(const ElementoSoap& elemento, const ClaseSoap& clase, const QString& operacion);

} // namespace trv::soap
