#pragma once
// Form definitions in use: the one loaded definition of the program, its
// opener, the rewrite of files of the oldest layout, the "forms.ini" look-ups
// of form names and the questions asked of the loaded form and of the form
// variables (VariablesFormulario.h).
//
// Printing goes: a form-choice routine finds the form through "forms.ini"
// and opens it here; a printer routine resets and fills the variables and
// hands the file name to the page renderer, which reads the file again.
#include "core/seam/ErrorAlUsuario.h"
#include "printing/RegistroFormulario.h"
#include "printing/VariablesFormulario.h"

#include <QString>

namespace trv {

// Texts of the opener and of the rewrite; the file name follows each.
inline const QString kErrFrmSinAcceso = QStringLiteral("ERROR: Imposible acceder al Formulario de Impresión ");
inline const QString kErrFrmCorrupto = QStringLiteral("ERROR Archivo corrupto: Imposible acceder al archivo ");
inline const QString kErrFrmNoGuardado = QStringLiteral("ERROR: Imposible guardar el archivo ");

// The definition currently loaded; every open overwrites it.
extern TRegistroFormularioV21 RegistroFormulario;
// The "forms.ini" in use: "Forms.ini" until a form-choice routine points it
// at the forms folder.
extern QString NomArchFormsINI;

// Loads a form file into RegistroFormulario. The file is opened for reading
// only (a read-only file or folder opens); when that fails (missing,
// unreadable, a folder) it raises
// ErrorAlUsuario kErrFrmSinAcceso + name. A file of at least one V21 record
// opens whatever its version tag says (its first record is taken). A
// shorter file is refused with kErrFrmCorrupto + name after it is handed to
// the V1 rewrite (a failed rewrite adds its own line); a record whose texts
// overflow their fields is refused the same way (the reason logged) and
// left alone. On any failure the definition stays empty.
void AbrirFrm(const QString& NombreArchivo);

// Rewrites a file of the "V1" layout as "V2": the header, items, boxes,
// pictures and bar codes copied field by field into an empty record, the tag
// "V2", LargoMaxDescripcionCpto 120, EsMultiPage false, no memos. A file
// whose tag is not "V1" is left untouched; so is a "V1" file that is not one
// whole record or whose texts overflow their fields (refused with
// kErrFrmCorrupto + name). The new content replaces the old one whole or
// not at all (kErrFrmNoGuardado + name). A file that cannot be opened is
// refused with kErrFrmSinAcceso + name. Refusals raise ErrorAlUsuario.
// Nothing for an empty name.
void ConvertirTRegFormV1_A_TRegFormV2(const QString& ArchFrm);

// Form names of "forms.ini" (NomArchFormsINI): the value of the key, with
// ".frm" appended and lower-cased, or empty for a missing file, section or
// key. The result says whether a file of that bare name exists.
// Voucher form: section "Frm" + NroFrm, key the voucher type's name.
bool GetFormINI(quint8 NroFrm, const QString& TipoCompNombre, QString& ArchFrm);
// Label form: section "Etiquetas", key "Eti" + NroEtiqueta.
bool GetEtiquetaINI(quint8 NroEtiqueta, QString& ArchFrm);
// Tax-agency sheet: section "AFIPForms", key TipoAFIPForm.
bool GetAFIPFormINI(const QString& TipoAFIPForm, QString& ArchFrm);

// An item caption of the loaded definition equals the text exactly.
bool ExisteVarFormulario(const QString& VarABuscar);
// The loaded form shows one of "NotaComprobante1" .. "NotaComprobante255".
bool FrmPoseeNota();
// The loaded form shows "FechaVtoComprobante".
bool FrmPoseeFechaVence();

// Height of the tallest item that prints a per-line variable, or of the
// tallest per-line bar code when that is taller; 0 when there is none.
int AlturaRenglonMasAlto();
// Height of the tallest bar code that prints a per-line variable; 0 if none.
int AlturaRenglonCodBarMasAlto();
// Most lines filled in any per-line variable that an item of the form prints.
quint8 GetCantidadMaxDeRenglonesCargados();
// Sheets needed for the filled lines at Renglones lines a sheet (rounded
// up); 0 when Renglones is 0 or no line is filled.
quint8 GetCantidadHojasXRenglones();

} // namespace trv
