#pragma once
// The form variables: 1024 named slots built into the program, each with up
// to 128 line values. The printing routines fill them; the page renderer
// prints the value of a variable wherever a form item's caption is its name.
// Names, groups, kinds, widths and justification are fixed; only the values
// change, and they last until the next reset.
#include "core/text/FixedText.h"

#include <QString>
#include <QVariant>
#include <QtGlobal>

namespace trv {

// Group of a variable.
enum class TCategoriaVariable : quint8 {
    Emisor,
    Comprobante,
    Renglon,
    Totales,
    Divisa,
    Cliente,
    Transporte,
    Cartas,
    ChequePropio,
    TarjetaCredito,
    Sueldos,
    RenglonSueldos,
    ValoresGenericos,
    RenglonesValoresGenericosA,
    RenglonesValoresGenericosB,
    RenglonesValoresGenericosC,
    EtiquetasEmpresas,
    EtiquetasArticulos,
    SinCategoria
};

// How a value is formatted and drawn.
enum class TTipoDato : quint8 { tdTexto, tdImporte, tdNota, tdFecha, tdHora, tdCodBarras, tdCodRQ };

// Padding side of a value, and the alignment of its label on the page.
enum class TAlignment : quint8 { taLeftJustify, taRightJustify, taCenter };

inline constexpr int kCantVariablesFrm = 1024;
inline constexpr int kCantRenglonesVarFrm = 128;

struct TVariableFormulario {
    TCategoriaVariable Categoria = TCategoriaVariable::SinCategoria;
    QString NombreVar; // the name form items use (at most 40 characters)
    TTipoDato TipoDato = TTipoDato::tdTexto;
    quint8 LargoFVar = 0; // field width in characters
    TAlignment Justificado = TAlignment::taLeftJustify;
    // Line n of a per-line variable; element 1 for every other variable.
    Array1<QString, kCantRenglonesVarFrm> ValorVar;
};

using TAVariablesFormulario = Array1<TVariableFormulario, kCantVariablesFrm>;

// The table of the whole program.
extern TAVariablesFormulario AVarsFrm;

// Renglon, RenglonSueldos and RenglonesValoresGenericosA to C hold one value
// per line; every other group holds one value.
bool EsCategoriaPorRenglon(TCategoriaVariable categoria);

// Slot (1..1024) of the first variable of that name, 0 when none (the empty
// name of the unused slots included). A name borne by two slots always
// resolves to the first.
int SlotVarFormulario(const QString& nombre, Qt::CaseSensitivity cs = Qt::CaseSensitive);

// Copy of the named variable (exact name, case matters) with its values;
// false, and VarFrmTmp emptied, when no slot bears the name.
bool GetVarFormulario(const QString& VarABuscar, TVariableFormulario& VarFrmTmp);

// Formats the value by the variable's kind and stores it (name compared
// without regard to case). Amounts are truncated to CantDecimales decimals
// and written with the locale's separators, dates "dd/mm/yyyy" with the
// locale's date separator, times "hh:nn:ss"; the text is then fitted to the
// variable's width (QR codes excepted): left-justified cut or padded on the
// right, right-justified cut to its first characters or padded on the left,
// centred unchanged. A per-line variable stores into line NroRenglon
// (1..128), any other into element 1 whatever NroRenglon says.
// False, and nothing stored, for an unknown name or, for a per-line
// variable, a line outside 1..128. Throws AppError when an amount, date or
// time is given a value that is not one.
bool SetVarFormulario(const QString& VarACargar, int NroRenglon, const QVariant& Valor, quint8 CantDecimales);

// Empties lines 1..128 of every variable.
void ResetVarFormulario();
// Empties line NroRenglon of every per-line variable (nothing outside 1..128).
void ResetVarRenglonFormulario(int NroRenglon);

} // namespace trv
