#pragma once
// Small text routines used everywhere: fixed-width fields for the agency
// files, character filters, trimming, replacement, word wrap, file names,
// number tests and a few display helpers. All are plain functions without
// state. Texts are 16-bit Unicode; "blank" is the character 32. A character
// set holds codes 0 to 255 only: a character above 255 never belongs to it.
//
// The SQL literal builders are in core/text/SqlTexto.h, numbers in
// core/text/Numeros.h, dates in core/text/Fechas.h, sets in
// core/text/Conjuntos.h, CUIT and CBU checks in core/text/Validaciones.h.
#include "core/seam/AppError.h"
#include "core/text/ByteSets.h"

#include <QChar>
#include <QString>
#include <QStringList>
#include <string>

namespace trv {

// A value that does not convert to the number, date or text asked of it.
class ConvertError : public AppError {
public:
    explicit ConvertError(const QString& text) : AppError(text) {}
    explicit ConvertError(const std::string& text) : AppError(QString::fromStdString(text)) {}
    explicit ConvertError(const char* text) : AppError(QString::fromUtf8(text)) {}
};

// What was typed in a field of a screen does not convert: the text names the
// field and quotes the whole value, and is shown as it stands.
class ErrorValorCampo : public ConvertError {
public:
    using ConvertError::ConvertError;
};

// Character sets of the unit.
extern const TSetOfChar Digitos;       // "0"-"9"
extern const TSetOfChar AnsiDefChars;  // blank - . 0-9 A-Z _ a-z
extern const TSetOfChar LetrasMin;     // a-z á é í ñ ó ú
extern const TSetOfChar LetrasMay;     // A-Z Á É Í Ñ Ó Ú
extern const TSetOfChar TeclasValidas; // backspace, carriage return, blank

// True when the character belongs to the set (codes above 255 never do).
bool EnSet(QChar c, const TSetOfChar& set);

// ---- Fixed-width fields -------------------------------------------------
// Right-aligned field: the first `Longitud` characters of a longer text, or
// the fill repeated on the left up to `Longitud`.
QString CompletarIzq(const QString& s, quint8 Longitud, QChar Caracter);
// Left-aligned field: cut like CompletarIzq, or filled on the right.
QString CompletarDer(const QString& s, quint8 Longitud, QChar Caracter);
// Cut to `Ancho`, or (Ancho - length) div 2 blanks on the left only.
QString TextoCentrado(const QString& s, quint8 Ancho);
QString Repetir(QChar Caracter, quint8 Cantidad);
// Legal voucher number: 4 digits of point of sale, "-", 8 digits of number
// (a longer number is kept whole).
QString CompletarPtoVtaYNroCompStr(const QString& NroPtoVta, const QString& NroComp);
// The digits (and decimal separators) of the text with "-" before the 3rd
// and the 12th character: 20-12345678-6.
QString FormatCUIT(const QString& cuit);

// ---- Character filters -------------------------------------------------
QString SoloNumerosEnteros(const QString& s); // keeps 0-9
QString SacarLetras(const QString& s);        // keeps 0-9 and the decimal separator
QString SacarNumeros(const QString& s);       // drops 0-9
QString SoloSetOfChar(const QString& s, const TSetOfChar& SoChar);
// Keeps blank, -, 0-9, A-Z, _, a-z and the accented vowels and ñ of both cases.
QString LimpiarTexto(const QString& s);
// Plain ASCII: accented vowels and ñ lose their marks, other characters
// outside AnsiDefChars are dropped.
QString LimpiarTextoToAnsiDefChars(const QString& s);
QChar AMayusculasChar(QChar C);
QString PrimerLetraMayuscula(const QString& s);

// ---- Trimming and removal ----------------------------------------------
QString SinEspacios(const QString& s);    // every blank removed
QString SinEspaciosIzq(const QString& s); // leading codes <= 32 removed
QString SinEspaciosDer(const QString& s); // trailing codes <= 32 removed
QString SinCaracter(QChar Caracter, const QString& s);
// Leading occurrences removed, but at least one character is kept.
QString SinCaracterIzq(QChar Caracter, const QString& s);
QString SacarUltimoCaracter(const QString& Linea);
QString SacarPrimerCaracter(const QString& Linea);
// Replaces the last character that is not CR, LF or backspace; those that
// follow it stay after the new one.
QString CambiarUltimoCaracter(const QString& Linea, QChar UltChar);

// ---- Replacement and search --------------------------------------------
// Every occurrence of S1, left to right, case-sensitive, inserted text not
// searched again. An empty S1 leaves the text as it is.
QString CambiarTexto(const QString& Linea, const QString& S1, const QString& S2);
QString CambiarComasPorPuntos(const QString& Linea);
QString CambiarPuntosPorComas(const QString& Linea);
// Every occurrence, ignoring case.
QString ReemplazarTodos(const QString& Linea, const QString& S1, const QString& S2);
// Overwrites at the 1-based position as many characters as s has; a
// position outside the text leaves it as it was.
QString Reemplazar(const QString& Linea, const QString& s, quint8 Posicion);
// Patron occurs in Texto, both lower-cased (an empty pattern does not occur).
bool ContieneTexto(const QString& Texto, const QString& Patron);
// "*" matches the rest, "?" any one character; case ignored.
bool Like(const QString& s, const QString& Patron);

// ---- Words and lines ---------------------------------------------------
// Cut to `Longitud` at the last blank (kept); the plain cut when there is none.
QString TruncarTexto(const QString& s, int Longitud);
// Word wrap into lines separated by a lone CR; words longer than the width
// are broken.
QString SeparaStrEnRenglones(quint8 LargoMax, const QString& s);
QString FmtCnxUser(const QString& User);
// One item per piece between delimiters (empty pieces included); an empty
// text gives no item.
void ParseDelimited(QStringList& SL, const QString& Texto, const QString& Delimiter);
// The part of L before the first `divisor`; L keeps what follows it (at most
// 255 characters), or becomes empty when there is no divisor.
QString GetParam(const QString& divisor, QString& L);

// ---- Files and folders -------------------------------------------------
// Folders end in the platform's separator ("/"); both "/" and "\" are taken
// as separators when a name is cut from its folder.
QString CompletaPath(const QString& Path);
QString CambiarPath(const QString& NombreArchivoConPath, const QString& NuevoPath);
QString SacarPath(const QString& ExeConPath);
// Replaces the extension (the new one includes its dot), or adds it.
QString CambiarExtension(const QString& NomArchivo, const QString& NuevaExtension);
// Folder of the running program with a trailing separator.
QString GetApiExePath();
// Without tab, LF, CR, " * / : ? \ | ; throws AppError
// "Nombre de archivo vacio" when nothing is left.
QString CleanFileName(const QString& InputString);
// A name not yet taken: FileName_<0..9998><ext> ("Tmp" and ".Tmp" by default).
QString RandFileName(const QString& FileName = QString(), const QString& ExtFileName = QString());

// ---- Number tests ------------------------------------------------------
bool EsNumeroEntero(const QString& s);
bool EsNumeroFloat(const QString& s);
// The digits of the text read as a 64-bit integer (0 without digits);
// throws ConvertError when they do not fit.
qint64 SacarLetrasInt(const QString& s);

// ---- Small routines ----------------------------------------------------
inline QString StrIf(bool B, const QString& Texto1, const QString& Texto2) { return B ? Texto1 : Texto2; }
inline bool StrVacio(const QString& Str) { return Str.isEmpty(); }
// Display pattern for a number of decimals: 0 gives "#,##", 1 to 9
// "#,##0." and that many zeros, any other count "#,##0.00".
QString SetDisplayFormatXCantDecimales(quint8 CantDecimales);
// The value formatted with the workstation's settings, then "," -> ".".
QString FFloatDOT(const QString& Format, double Value);
// One-line address: "Dir - Loc - Prov - Pais (CP)".
QString ArmaDomicilioCompleto(const QString& Dir, const QString& Loc, const QString& Prov, const QString& Pais,
                              const QString& CodPostal);

} // namespace trv
