#pragma once
// Form files for the printing tests, made with the developer tool's library
// from JSON descriptions, and a voucher form described the way a shop's
// invoice form is laid out.
#include "formtool/FormJson.h"
#include "printing/RegistroFormulario.h"
#include "support/TempProgramFolder.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>

#include <memory>

namespace trv::test {

// A definition on the heap (over half a megabyte).
inline std::unique_ptr<TRegistroFormularioV21> NuevoRegistro() { return std::make_unique<TRegistroFormularioV21>(); }

// The bytes of the file a description makes.
inline QByteArray BytesDeDescripcion(const QByteArray& json)
{
    auto reg = NuevoRegistro();
    const TVersionFrm version = FormularioDesdeJson(json, *reg);
    return CodificarFormulario(*reg, version);
}

// Writes the file a description makes.
inline void EscribirFormulario(const QString& archivo, const QByteArray& json)
{
    WriteAll(archivo, BytesDeDescripcion(json));
}

// An invoice form of a hardware shop: A4, 12 lines a sheet, the issuer, the
// voucher's date, due date and fourth note, the line quantity, description
// and amount, the total, two boxes, the logo, the tax agency's bar code and
// QR code, the article bar code of each line and, but in V1 or when told
// not to, a memo. `extra`: more header fields, each followed by a comma.
inline QByteArray DescripcionFactura(const char* formato, const char* extra = "", bool memo = true)
{
    QByteArray json = R"({
  "Formato": "%FORMATO%", %EXTRA%
  "TipoHoja": 9, "PaginaAnchoMM": 210, "PaginaAltoMM": 297, "Orientacion": 0, "Renglones": 12,
  "Items": [
    {"Caption": "NombreEmisor", "Top": 40, "Left": 30, "Height": 24, "Width": 300,
     "FontName": "Arial", "Alignment": 0, "FontSize": 14, "FontColor": 0, "FontStyle": 1, "FontCharset": 0},
    {"Caption": "CantidadRn", "Top": 320, "Left": 30, "Height": 18, "Width": 80,
     "FontName": "Courier New", "Alignment": 1, "FontSize": 9, "FontColor": 8388608, "FontStyle": 0, "FontCharset": 0},
    {"Caption": "DescripcionRn", "Top": 320, "Left": 120, "Height": 22, "Width": 420, "FontName": "Arial", "FontSize": 9},
    {"Caption": "ImporteTotalRn", "Top": 320, "Left": 620, "Height": 18, "Width": 140, "FontName": "Arial", "FontSize": 9},
    {"n": 10, "Caption": "FechaComprobante", "Top": 60, "Left": 560, "Height": 18, "Width": 120, "FontName": "Arial", "FontSize": 10},
    {"Caption": "FechaVtoComprobante", "Top": 80, "Left": 560, "Height": 18, "Width": 120, "FontName": "Arial", "FontSize": 10},
    {"Caption": "NotaComprobante4", "Top": 900, "Left": 30, "Height": 18, "Width": 700, "FontName": "Arial", "FontSize": 8},
    {"Caption": "Señor/es:", "Top": 200, "Left": 30, "Height": 18, "Width": 80, "FontName": "Arial", "FontSize": 9, "FontCharset": 1},
    {"n": 512, "Caption": "TotalComprobante", "Top": 1000, "Left": 620, "Height": 20, "Width": 140,
     "FontName": "Arial", "Alignment": 1, "FontSize": 12, "FontColor": 255, "FontStyle": 5, "FontCharset": 0}
  ],
  "Cuadros": [
    {"Name": "MarcoCabecera", "Top": 20, "Left": 20, "Height": 260, "Width": 754, "Grosor": 2, "Estilo": 0 %COLOR1%},
    {"n": 3, "Name": "MarcoTotales", "Top": 980, "Left": 600, "Height": 60, "Width": 174, "Grosor": 1, "Estilo": 2 %COLOR3%}
  ],
  "Imagenes": [
    {"Name": "logo_ferreteria.bmp", "Top": 30, "Left": 340, "Height": 80, "Width": 120},
    {"n": 255, "Name": "pie.jpg", "Top": 1080, "Left": 20, "Height": 30, "Width": 754}
  ],
  "BarCodes": [
    {"BarCode": "CodBarrasAFIP", "Top": 1050, "Left": 30, "Height": 40, "Width": 400, "FontName": "Arial",
     "FontSize": 8, "FontColor": 0, "FontStyle": 0, "FontCharset": 0, "ShowLabels": true, "TypeBarCode": 11},
    {"BarCode": "CodQRAFIP", "Top": 1000, "Left": 30, "Height": 100, "Width": 100, "TypeBarCode": 53},
    {"n": 255, "BarCode": "CodBarrasArticuloRn", "Top": 320, "Left": 560, "Height": 30, "Width": 50,
     "FontName": "Arial", "FontSize": 6, "ShowLabels": false, "TypeBarCode": 2}
  ]%MEMOS%
})";
    const bool v21 = QByteArray(formato) == "V21";
    const bool conMemos = memo && QByteArray(formato) != "V1";
    json.replace("%FORMATO%", formato);
    json.replace("%EXTRA%", extra);
    json.replace("%COLOR1%", v21 ? ", \"Color\": 15790320" : "");
    json.replace("%COLOR3%", v21 ? ", \"Color\": 16777215" : "");
    json.replace("%MEMOS%", conMemos ? R"(,
  "Memos": [
    {"Name": "Observaciones", "Top": 940, "Left": 30, "Height": 40, "Width": 500, "FontName": "Arial", "FontSize": 8}
  ])"
                                     : "");
    return json;
}

} // namespace trv::test
