#pragma once
// The shared behaviour of the master maintenance screens: one row of a table
// shown with its code, an index list the user browses, save, delete and exit.
// It is not a base class: the screen keeps a TABM that names its form, its
// two datasets (the index list, a DataCursor; the row edited, a FilaEditable)
// and its key controls, fills it once with InicializarABM and calls the
// default handlers from its own events (EnlazarABMDefault wires the row's
// events to them).
//
// A check box or value edit that is not bound to the row by the screen names
// the column it writes in its "HelpKeyword" property.
#include "core/data/DataCursor.h"
#include "core/data/FilaEditable.h"

#include <QString>

#include <functional>

class QAbstractButton;
class QDialog;
class QKeyEvent;
class QLineEdit;
class QObject;
class QWidget;

namespace trv {

// The property that names the column a control writes.
inline constexpr const char* kPropiedadColumnaAbm = "HelpKeyword";

// The question of the exit and of the before-post check.
inline const QString kPreguntaGuardarAbm = QStringLiteral("Desea guardar las modificaciones realizadas?");

struct TABM {
    QDialog* ABMForm = nullptr;
    DataCursor* ABMTablaIndex = nullptr;
    FilaEditableBase* ABMTabla = nullptr;
    qint32 ABMMaxLimitado = 0;
    // Column of the row that receives ABMIdEmpresaGral before each save;
    // empty when the table has none.
    QString ABMTablaIdEmpresaGral;
    qint64 ABMIdEmpresaGral = 0;
    QLineEdit* ABMDBEditCodigo = nullptr;
    // The code column of the row.
    QString ABMTablaCODIGO;
    quint8 ABMLongDelCodigo = 0;
    std::function<QString(const QString&)> ABMFuncNormalizarCodigo;
    QAbstractButton* ABMBitBtnBorrar = nullptr;
    QAbstractButton* ABMBitBtnGrabar = nullptr;
    // The row-state column, set to the deleted state by a logical delete.
    QString ABMTablaIdEstado;
};

// Set by the save paths so that the next before-post check saves without
// asking; every before-post check clears it.
extern bool GrabarDirectamente;

void InicializarABM(TABM& ABM, QDialog* Formulario, DataCursor* TablaIndex, const QString& TablaIndexNombre,
                    FilaEditableBase* Tabla, const QString& TablaNombre, qint32 MaxLimitado,
                    const QString& TablaIdEmpresaGral, qint64 IdEmpresaGral, QLineEdit* DBEditCodigo,
                    const QString& TablaCODIGO, quint8 LongDelCodigo,
                    std::function<QString(const QString&)> FuncNormalizarCodigo, QAbstractButton* BitBtnBorrar,
                    QAbstractButton* BitBtnGrabar, const QString& TablaIdEstado);
// The form's date controls, each direct control but the first: date-time
// edits show "Sin fecha" at their minimum and start at the current date and
// time; calendars at today.
void InicObjetos(QWidget* Frm);
// The row's events go to the default handlers below, and what is typed in
// the code edit goes to the code column.
void EnlazarABMDefault(TABM& ABM);

// Dataset operations; a null dataset is left alone.
void ABMTablaClose(FilaEditableBase* t);
void ABMTablaClose(DataCursor* t);
bool ABMTablaPost(FilaEditableBase* t);
void ABMTablaCancel(FilaEditableBase* t);
void ABMTablaRefresh(FilaEditableBase* t);
void ABMTablaRefresh(DataCursor* t);
void ABMTablaEdit(FilaEditableBase* t);
void ABMTablaDelete(FilaEditableBase* t);
void ABMTablaFirst(DataCursor* t);
void ABMTablaPrior(DataCursor* t);
void ABMTablaNext(DataCursor* t);
void ABMTablaLast(DataCursor* t);
bool ABMTablaModified(const FilaEditableBase* t);
// Exact locate of the code: in the list, in the first field of its order
// (setIndexFieldNames), or in "Codigo" when it has none; in the row, by its
// code column. True when found.
bool ABMTablaLocateXCodigo(DataCursor* t, const QString& CodigoABuscar);
bool ABMTablaLocateXCodigo(FilaEditableBase* t, const QString& CodigoABuscar);

// Esc exits; Page Up / Page Down move the list one row, with only Ctrl held
// to its first / last row. True when the key was one of these.
bool FormKeyDownDefault(TABM& ABM, QObject* Sender, QKeyEvent* Key);
// Any key typed enables the save button.
void FormKeyPressDefault(TABM& ABM, QObject* Sender, QKeyEvent* Key);
void DBEditCodigoEnterDefault(TABM& ABM, QObject* Sender);
// Saves a changed row without asking, reads the list again and puts it on
// the saved code. False when nothing changed (no statement runs) or nothing
// was stored.
bool BitBtnGrabarClickDefault(TABM& ABM, QObject* Sender);
// Closes the form (modal result 2), asking first when the row changed:
// Yes saves, No drops the changes, Cancel keeps the form open.
void BitBtnSalirClickDefault(TABM& ABM, QObject* Sender);
// After "¿Borra Código : <code>?": deletes the row, or (logical delete)
// writes the state and saves it without a question.
void BitBtnBorrarClickDefault(TABM& ABM, QObject* Sender, bool BorradoFisico, quint8 IdEstadoEliminado);
// The row's before-post event: true lets the post go on.
bool ABMTablaBeforePostDefault(TABM& ABM);
void ABMTablaAfterPostDefault(TABM& ABM);
void ABMTablaAfterEditDefault(TABM& ABM);
void ABMTablaAfterCancelDefault(TABM& ABM);
void ABMTablaAfterScrollDefault(TABM& ABM);
void ABMTablaDSOnDataChangeDefault(TABM& ABM);
// A value edit (line edit or spin box) or a check box writes its value into
// the column its HelpKeyword names, the row going into edit; save enabled.
void ValiDateEditChangeDefault(const TABM& ABM, QObject* Sender);
void ChkBoxClickDefault(const TABM& ABM, QObject* Sender);

} // namespace trv
