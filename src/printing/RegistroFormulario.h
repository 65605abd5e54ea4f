#pragma once
// The form-definition file (".frm"): one record written byte for byte, no
// header, no count, no checksum. Three layouts exist; the current one (V21)
// is the only one printed, the oldest (V1) is rewritten once as V2 by the
// opener (Formularios.h).
//
// Texts are short strings: a length byte, then that many bytes of
// Windows-1252 text inside a field of fixed size; the bytes after the text
// mean nothing. Integers are little-endian. In memory every layout is held
// in the record of the current one: what an older layout lacks stays zero.
//
// A form file comes from outside: the decoder checks that every length byte
// fits its field and never reads outside the record it is given.
#include "core/text/FixedText.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

namespace trv {

// Layouts of the file, oldest first.
enum class TVersionFrm : quint8 { V1, V2, V21 };

// Size of one record of each layout.
inline constexpr qint64 kTamRegFormV1 = 244270;
inline constexpr qint64 kTamRegFormV2 = 304452;
inline constexpr qint64 kTamRegFormV21 = 305472;

inline constexpr int kCantItemsFrm = 512;
inline constexpr int kCantCuadrosFrm = 255;
inline constexpr int kCantImagenesFrm = 255;
inline constexpr int kCantBarCodesFrm = 255;
inline constexpr int kCantMemosFrm = 255;

// A text item: a fixed caption or the name of a form variable.
struct TRegistroItems {
    FixedText<100> Caption;
    qint32 Top = 0;
    qint32 Left = 0;
    qint32 Height = 0;
    qint32 Width = 0;
    FixedText<100> FontName;
    quint8 Alignment = 0;   // 0 left, 1 right, 2 centre
    qint32 FontSize = 0;    // points
    qint32 FontColor = 0;   // Windows colour value
    quint8 FontStyle = 0;   // bit 0 bold, 1 italic, 2 underline, 3 strike-out
    quint8 FontCharset = 0; // Windows character-set number
};

// A box. Layouts V1 and V2 have no fill colour.
struct TRegistroCuadros {
    FixedText<100> Name;
    qint32 Top = 0;
    qint32 Left = 0;
    qint32 Height = 0;
    qint32 Width = 0;
    qint32 Grosor = 0; // line width
    quint8 Estilo = 0; // pen style: 0 solid .. 8 alternate
    qint32 Color = 0;  // fill colour
};

// A picture file beside the form.
struct TRegistroImagenes {
    FixedText<100> Name;
    qint32 Top = 0;
    qint32 Left = 0;
    qint32 Height = 0;
    qint32 Width = 0;
};

// A bar code or QR code; BarCode is the name of the variable encoded.
struct TRegistroBarCode {
    FixedText<100> BarCode;
    qint32 Top = 0;
    qint32 Left = 0;
    qint32 Height = 0;
    qint32 Width = 0;
    FixedText<100> FontName;
    qint32 FontSize = 0;
    qint32 FontColor = 0;
    quint8 FontStyle = 0;
    quint8 FontCharset = 0;
    bool ShowLabels = false;
    quint8 TypeBarCode = 0; // symbology ordinal of the form editor
};

// A multi-line text (carried, not drawn). Only layouts V2 and V21 have them.
struct TRegistroMemos {
    FixedText<100> Name;
    qint32 Top = 0;
    qint32 Left = 0;
    qint32 Height = 0;
    qint32 Width = 0;
    FixedText<100> FontName;
    quint8 Alignment = 0;
    qint32 FontSize = 0;
    qint32 FontColor = 0;
    quint8 FontStyle = 0;
    quint8 FontCharset = 0;
};

// One form definition. Arrays are indexed from 1.
struct TRegistroFormularioV21 {
    FixedText<10> Version; // tag written by the form editor
    quint8 TipoHoja = 0;   // paper-size ordinal (9 A4)
    quint16 PaginaAnchoMM = 0;
    quint16 PaginaAltoMM = 0;
    quint8 Orientacion = 0;             // 0 portrait, 1 landscape
    quint8 Renglones = 0;               // detail lines per sheet
    quint8 LargoMaxDescripcionCpto = 0; // not in V1
    bool EsMultiPage = false;           // not in V1
    Array1<TRegistroItems, kCantItemsFrm> Items;
    Array1<TRegistroCuadros, kCantCuadrosFrm> Cuadros;
    Array1<TRegistroImagenes, kCantImagenesFrm> Imagenes;
    Array1<TRegistroBarCode, kCantBarCodesFrm> BarCodes;
    Array1<TRegistroMemos, kCantMemosFrm> Memos; // not in V1
};

// Size of one record of the layout.
qint64 TamRegistroFormulario(TVersionFrm version);
// "V1", "V2", "V21".
QString NombreVersionFrm(TVersionFrm version);

// Decodes one record of the layout. `bytes` must hold exactly the record's
// size; `nombre` names the file in the error. Throws AppError naming the
// file when the size is wrong or a text's length byte exceeds its field.
// On failure `reg` holds part of the file: the caller clears it.
void DecodificarFormulario(const QByteArray& bytes, TVersionFrm version, const QString& nombre,
                           TRegistroFormularioV21& reg);

// How far from the page's corner, in pixels, a place or a size of an element
// may go; a form is drawn on a page of a few thousand.
inline constexpr qint32 kMaxMedidaFrm = 100000;
// Throws the damaged-form AppError naming the file when an element that is
// drawn (an item, a box, a picture, a bar code) has its top, left, width or
// height beyond kMaxMedidaFrm either way: the lines of a form are laid out
// from those numbers, and such values do not fit the page's arithmetic.
void VerificarMedidasFormulario(const TRegistroFormularioV21& reg, const QString& nombre);

// Encodes the definition in the layout, every byte not written by a field
// being zero; what the layout lacks is left out. Throws AppError when a text
// has a character that Windows-1252 cannot hold.
QByteArray CodificarFormulario(const TRegistroFormularioV21& reg, TVersionFrm version);

// Reads a form file of any layout, told by its size, which must be exactly
// that of one record. Throws AppError naming the file when it cannot be read,
// its size is not that of any layout, or it is damaged.
TVersionFrm LeerArchivoFormulario(const QString& nombre, TRegistroFormularioV21& reg);

// Empties the definition (every number 0, every text empty).
void VaciarRegistroFormulario(TRegistroFormularioV21& reg);

} // namespace trv
