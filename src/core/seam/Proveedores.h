#pragma once
// What a unit asks of the units above it goes through provider interfaces:
// one abstract class per providing unit, declared in the lowest unit that
// calls it, whose own method bodies are the default: each raises
// ErrorNoDisponible. The providing unit registers its implementation once,
// from its Instalar…() beside its code; until then (and in a test that
// registers nothing) the default answers.
#include "core/seam/ErrorAlUsuario.h"

#include <QString>

namespace trv {

// The text that tells an option this version of the module does not have
// yet, naming its caption.
inline QString TextoOpcionNoDisponible(const QString& caption)
{
    return QStringLiteral("La opción \"%1\" todavía no está disponible en esta versión del módulo.").arg(caption);
}

// Raised by a provider method no unit provides yet. The caller that names
// the option (a window's button, an inspector's command) tells it under its
// own caption (SiDisponible, core/messages/Disponibilidad.h); anywhere else it is a
// refusal told as it stands.
class ErrorNoDisponible : public ErrorAlUsuario {
public:
    explicit ErrorNoDisponible(const QString& caption) : ErrorAlUsuario(TextoOpcionNoDisponible(caption)) {}
};

// The implementation in force of the interface I: the default object until
// a providing unit registers its own.
template <class I>
class Proveedor {
public:
    static I& Actual() { return *Puntero(); }
    // Once, from the providing unit's Instalar…(); tests put their own and
    // give back the one they found.
    static void Registrar(I& p) { Puntero() = &p; }
    static I& Defecto()
    {
        static I d;
        return d;
    }
    static bool EsDefecto() { return Puntero() == &Defecto(); }

private:
    static I*& Puntero()
    {
        static I* p = &Defecto();
        return p;
    }
};

} // namespace trv
