// Fills a SOAP object for the round-trip tests of the service tables.
#pragma once

#include "einvoicing/MensajesSoap.h"

#include <gtest/gtest.h>

#include <QDate>

#include <initializer_list>
#include <iterator>

namespace trv::test {

// Every member set, with values that change from member to member and test
// the edges of each kind: text with characters XML escapes, integers at the
// ends of their width, the doubles given in turn, decimals longer than a
// double holds, days of several years, each value of an enumeration in turn.
// Arrays and lists get two items. With soloBasicos a member of the kinds the
// invoice service does not use (decimals, days, enumerations, text lists) is
// a failure.
inline void LlenarSoap(soap::ObjetoSoap& o, int& semilla, bool opcionales, std::initializer_list<double> dobles,
                       bool soloBasicos = false)
{
    using soap::TipoMiembro;
    static const char* const decimales[] = {"1234.5678", "0.125", "-0.01",      "123456789012345678901234.123456789",
                                            "0",         "100",   "-98765.4321"};
    for (const soap::MiembroSoap& m : o.Clase().miembros) {
        if (m.opcional && !opcionales)
            continue;
        ++semilla;
        switch (m.tipo) {
        case TipoMiembro::Texto: o.SetTexto(m.nombre, QStringLiteral("v%1 <ñ&é> \"x\"").arg(semilla)); continue;
        case TipoMiembro::Int16: o.SetEntero(m.nombre, semilla % 2 ? 32767 - semilla : -32768 + semilla); continue;
        case TipoMiembro::Int32:
            o.SetEntero(m.nombre, semilla % 2 ? 2147483647 - semilla : -2147483647 - 1 + semilla);
            continue;
        case TipoMiembro::Int64:
            o.SetEntero(m.nombre, semilla % 2 ? 9223372036854775807LL - semilla : 20123456786LL + semilla);
            continue;
        case TipoMiembro::Doble: o.SetDoble(m.nombre, std::data(dobles)[semilla % dobles.size()]); continue;
        case TipoMiembro::Objeto:
            LlenarSoap(o.NuevoObjeto(m.nombre), semilla, opcionales, dobles, soloBasicos);
            continue;
        case TipoMiembro::Arreglo:
            LlenarSoap(o.NuevoItem(m.nombre), semilla, opcionales, dobles, soloBasicos);
            LlenarSoap(o.NuevoItem(m.nombre), semilla, opcionales, dobles, soloBasicos);
            continue;
        default: break;
        }
        if (soloBasicos) {
            ADD_FAILURE() << "the invoice service has no member of this kind: " << qPrintable(m.nombre);
            continue;
        }
        switch (m.tipo) {
        case TipoMiembro::Decimal:
            o.SetDecimal(m.nombre, QString::fromLatin1(decimales[semilla % std::size(decimales)]));
            break;
        case TipoMiembro::Fecha: o.SetFecha(m.nombre, QDate(2024, 2, 29).addDays(semilla * 37)); break;
        case TipoMiembro::Enumeracion: o.SetTexto(m.nombre, m.valores[semilla % m.valores.size()]); break;
        case TipoMiembro::ListaTexto:
            o.AgregarTexto(m.nombre, QStringLiteral("observación %1").arg(semilla));
            o.AgregarTexto(m.nombre, QStringLiteral("otra & más"));
            break;
        default: break;
        }
    }
}

} // namespace trv::test
