#pragma once
// Form definitions as JSON, for the developer tool trv-formtool: the system
// has no form editor, so form files for tests and for trying out printing
// are written from a description, and existing files are read back as one.
//
// A description is one object:
//   "Formato"  "V21", "V2" or "V1" (required): the layout of the file
//   "Version", "TipoHoja", "PaginaAnchoMM", "PaginaAltoMM", "Orientacion",
//   "Renglones", "LargoMaxDescripcionCpto", "EsMultiPage": the header
//   "Items", "Cuadros", "Imagenes", "BarCodes", "Memos": arrays of elements,
//   each an object with the fields of its record and "n", its place (1..512
//   for items, 1..255 for the others; by default the place after the
//   element before it, the first being 1).
// Fields are named as in the records (RegistroFormulario.h); a missing one is
// 0, empty or false. "Version" defaults to the layout's name. Unknown names,
// numbers outside their field, texts longer than their field or outside
// Windows-1252, places taken twice and fields the layout lacks (V1: no
// LargoMaxDescripcionCpto, EsMultiPage, Memos; V1 and V2: no box Color) are
// errors.
#include "printing/RegistroFormulario.h"

#include <QByteArray>

namespace trv {

// Reads a description. Throws AppError telling what is wrong and where.
TVersionFrm FormularioDesdeJson(const QByteArray& json, TRegistroFormularioV21& reg);

// The description of a definition: every header field, and the elements that
// hold anything, each with its place.
QByteArray FormularioAJson(const TRegistroFormularioV21& reg, TVersionFrm version);

// Form-variable values for trying a form out: resets every variable, then
// sets those of a JSON object, each name a variable's (any letter case):
//   "NombreEmisor": "Ferretería Núñez"      a text (or a date "2026-12-15")
//   "TotalComprobante": 1234.5              a number, with 2 decimals
//   "TotalComprobante": {"Valor": 1234.5, "Decimales": 3}
//   "CodBarrasAFIP": {"GZCode25": "3071234567801", "CheckSum": true}
//                                           the digits' Interleaved 2 of 5 string
//   "CantidadRn": [1, 2, null, 4]           lines 1, 2, ... of a per-line
//                                           variable, null leaving one empty
// Throws AppError telling what is wrong: an unknown name, a value of the
// wrong kind, more than 128 lines.
void CargarValoresJson(const QByteArray& json);

} // namespace trv
