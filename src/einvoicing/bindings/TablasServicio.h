#pragma once
// Shorthands shared by the tables of the agency's services: a request named
// like its operation, its response whose one member holds the result, a list
// wrapper "ArrayOf" + item, a parameter table (its result, the row and the
// row's list; the file defines RESULTADO_GET and ERRORES first) and the
// members of a row with an id, a description and the days it is in force.
#define PEDIDO(op, miembros)                                                                                           \
    {                                                                                                                  \
        op, nullptr, nullptr, miembros                                                                                 \
    }
#define RESPUESTA(op, clase)                                                                                           \
    {                                                                                                                  \
        op "Response", nullptr, nullptr, op "Result:" clase "?"                                                        \
    }
#define LISTA(item)                                                                                                    \
    {                                                                                                                  \
        "ArrayOf" item, nullptr, nullptr, item ":[" item "]?"                                                          \
    }
#define TABLA(resultado, fila, miembros)                                                                               \
    {resultado, nullptr, nullptr, RESULTADO_GET ":ArrayOf" fila "?" ERRORES}, {fila, nullptr, nullptr, miembros},      \
        LISTA(fila)
#define VIGENCIA(p, id) p "_Id:" id " " p "_Ds:s? " p "_vig_desde:s? " p "_vig_hasta:s?"
