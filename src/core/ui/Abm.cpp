/*
 * Runs the edit, save, delete and exit flow of a maintenance screen as plain functions over a
 * TABM. The screen fills the TABM first, then EnlazarABMDefault hangs the default handlers on the
 * row's events, and the button and key handlers drive the row and the index list through small
 * null-tolerant wrappers. A save goes through ABMTablaPost, and the before-post check can still
 * refuse it. GrabarDirectamente carries the user's consent from the handler that posts to that
 * check. The save button follows whether the row reports changes.
 */
#include "core/ui/Abm.h"

#include "core/messages/AppMessage.h"
#include "core/messages/Mensajes.h"
#include "core/seam/Seam.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QCalendarWidget>
#include <QDateTimeEdit>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSpinBox>

namespace trv {

// One flag serves the whole program, not one per TABM, so it is raised just before a post and
// lowered right after it.
bool GrabarDirectamente = false;

namespace {

// "Desea guardar las modificaciones realizadas?" with Yes, No and Cancel.
int PreguntaGuardar()
{
    return CustomMsgDlg(kCaptionConfirmar, kPreguntaGuardarAbm, TMsgDlgType::mtConfirmation,
                        {TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo, TMsgDlgBtn::mbCancel}, {});
}

void Habilita(QAbstractButton* b, bool si)
{
    if (b)
        b->setEnabled(si);
}

QString ColumnaDe(const QObject* control)
{
    // An empty result covers both a null control and one without the property; the callers then
    // write nothing.
    return control ? control->property(kPropiedadColumnaAbm).toString() : QString();
}

} // namespace

// The TABM keeps plain pointers and owns nothing, so the form, the datasets and the controls must
// outlive its use. Call this before EnlazarABMDefault, which reads the row, the code edit and the
// code column when it binds. The two unnamed table names are ignored.
void InicializarABM(TABM& ABM, QDialog* Formulario, DataCursor* TablaIndex, const QString&, FilaEditableBase* Tabla,
                    const QString&, qint32 MaxLimitado, const QString& TablaIdEmpresaGral, qint64 IdEmpresaGral,
                    QLineEdit* DBEditCodigo, const QString& TablaCODIGO, quint8 LongDelCodigo,
                    std::function<QString(const QString&)> FuncNormalizarCodigo, QAbstractButton* BitBtnBorrar,
                    QAbstractButton* BitBtnGrabar, const QString& TablaIdEstado)
{
    ABM.ABMForm = Formulario;
    ABM.ABMTablaIndex = TablaIndex;
    ABM.ABMTabla = Tabla;
    ABM.ABMMaxLimitado = MaxLimitado;
    ABM.ABMTablaIdEmpresaGral = TablaIdEmpresaGral;
    ABM.ABMIdEmpresaGral = IdEmpresaGral;
    ABM.ABMDBEditCodigo = DBEditCodigo;
    ABM.ABMTablaCODIGO = TablaCODIGO;
    ABM.ABMLongDelCodigo = LongDelCodigo;
    ABM.ABMFuncNormalizarCodigo = std::move(FuncNormalizarCodigo);
    ABM.ABMBitBtnBorrar = BitBtnBorrar;
    ABM.ABMBitBtnGrabar = BitBtnGrabar;
    ABM.ABMTablaIdEstado = TablaIdEstado;
    InicObjetos(Formulario);
}

void InicObjetos(QWidget* Frm)
{
    if (!Frm)
        return;
    // Only direct children are listed, so date controls inside a nested panel keep their own
    // values.
    const QList<QWidget*> controles = Frm->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (int i = 1; i < controles.size(); ++i) {
        QWidget* w = controles[i];
        if (auto* fecha = qobject_cast<QDateTimeEdit*>(w)) {
            fecha->setSpecialValueText(QStringLiteral("Sin fecha"));
            fecha->setDateTime(QDateTime::currentDateTime());
        } else if (auto* cal = qobject_cast<QCalendarWidget*>(w)) {
            cal->setSelectedDate(QDate::currentDate());
        }
    }
}

void EnlazarABMDefault(TABM& ABM)
{
    FilaEditableBase* t = ABM.ABMTabla;
    if (!t)
        return;
    // The handlers keep this address, not a copy: the TABM must stay alive and in place for as
    // long as the row or the code edit can fire, and later changes to its fields are seen by them.
    TABM* abm = &ABM;
    t->antesDeGrabar = [abm] { return ABMTablaBeforePostDefault(*abm); };
    t->despuesDeGrabar = [abm] { ABMTablaAfterPostDefault(*abm); };
    t->despuesDeEditar = [abm] { ABMTablaAfterEditDefault(*abm); };
    t->despuesDeCancelar = [abm] { ABMTablaAfterCancelDefault(*abm); };
    t->despuesDeMoverse = [abm] { ABMTablaAfterScrollDefault(*abm); };
    t->alCambiarDatos = [abm] { ABMTablaDSOnDataChangeDefault(*abm); };
    if (ABM.ABMDBEditCodigo && !ABM.ABMTablaCODIGO.isEmpty()) {
        // textEdited comes only from the user's typing, not from setText, so loading a code into
        // the edit does not write it back to the row. A second call of this function would add a
        // second connection.
        QObject::connect(ABM.ABMDBEditCodigo, &QLineEdit::textEdited, ABM.ABMDBEditCodigo, [abm](const QString& s) {
            if (abm->ABMTabla && abm->ABMTabla->activa())
                abm->ABMTabla->setCampo(abm->ABMTablaCODIGO, s);
        });
    }
}

// ---- Dataset operations ---------------------------------------------------

void ABMTablaClose(FilaEditableBase* t)
{
    if (t)
        t->close();
}
void ABMTablaClose(DataCursor* t)
{
    if (t)
        t->close();
}
bool ABMTablaPost(FilaEditableBase* t) { return t && t->post(); }
void ABMTablaCancel(FilaEditableBase* t)
{
    if (t)
        t->cancel();
}
void ABMTablaRefresh(FilaEditableBase* t)
{
    if (t)
        t->refresh();
}
void ABMTablaRefresh(DataCursor* t)
{
    // Unlike the row's version, an inactive list is skipped rather than refreshed.
    if (t && t->active())
        t->refresh();
}
void ABMTablaEdit(FilaEditableBase* t)
{
    if (t)
        t->edit();
}
void ABMTablaDelete(FilaEditableBase* t)
{
    if (t)
        t->borrar();
}
void ABMTablaFirst(DataCursor* t)
{
    if (t)
        t->first();
}
void ABMTablaPrior(DataCursor* t)
{
    // Record numbers start at 0, so on the first row this does nothing.
    if (t && t->recNo() > 0)
        t->setRecNo(t->recNo() - 1);
}
void ABMTablaNext(DataCursor* t)
{
    // With 10 rows the last position is 9, and the list stays there.
    if (t && t->recNo() + 1 < t->recordCount())
        t->setRecNo(t->recNo() + 1);
}
void ABMTablaLast(DataCursor* t)
{
    if (t && t->recordCount() > 0)
        t->setRecNo(t->recordCount() - 1);
}
bool ABMTablaModified(const FilaEditableBase* t) { return t && t->modificada(); }

bool ABMTablaLocateXCodigo(DataCursor* t, const QString& CodigoABuscar)
{
    if (!t)
        return false;
    // Takes the first field of the order and drops a direction after it: "Fecha DESC;Codigo" gives
    // "Fecha".
    QString campo = t->indexFieldNames().section(QLatin1Char(';'), 0, 0).trimmed().section(QLatin1Char(' '), 0, 0);
    if (campo.isEmpty())
        campo = QStringLiteral("Codigo");
    return t->locate(campo, CodigoABuscar);
}

bool ABMTablaLocateXCodigo(FilaEditableBase* t, const QString& CodigoABuscar)
{
    return t && t->localizarCodigo(CodigoABuscar);
}

// ---- Default handlers -----------------------------------------------------

bool FormKeyDownDefault(TABM& ABM, QObject* Sender, QKeyEvent* Key)
{
    if (!Key)
        return false;
    // The keypad bit is removed so that Ctrl+Page Up on the keypad also compares equal to Ctrl
    // alone; Ctrl+Shift does not, and moves one row.
    const Qt::KeyboardModifiers mods = Key->modifiers() & ~Qt::KeypadModifier;
    switch (Key->key()) {
    case Qt::Key_Escape: BitBtnSalirClickDefault(ABM, Sender); return true;
    case Qt::Key_PageUp:
        if (mods == Qt::ControlModifier)
            ABMTablaFirst(ABM.ABMTablaIndex);
        else
            ABMTablaPrior(ABM.ABMTablaIndex);
        return true;
    case Qt::Key_PageDown:
        if (mods == Qt::ControlModifier)
            ABMTablaLast(ABM.ABMTablaIndex);
        else
            ABMTablaNext(ABM.ABMTablaIndex);
        return true;
    default: return false;
    }
}

void FormKeyPressDefault(TABM& ABM, QObject*, QKeyEvent* Key)
{
    // Arrows, function keys and a lone Shift carry no text and leave the button as it is.
    if (Key && !Key->text().isEmpty())
        Habilita(ABM.ABMBitBtnGrabar, true);
}

void DBEditCodigoEnterDefault(TABM& ABM, QObject*)
{
    if (ABM.ABMDBEditCodigo)
        ABM.ABMDBEditCodigo->selectAll();
}

// Posts the row with the question switched off. The list is refreshed whether or not the post was
// accepted, but it is only moved to the code after a real save.
bool BitBtnGrabarClickDefault(TABM& ABM, QObject*)
{
    FilaEditableBase* t = ABM.ABMTabla;
    if (!ABMTablaModified(t))
        return false;
    GrabarDirectamente = true;
    // Read before the post, since the refresh below may lose the list's position and this code is
    // what finds it again.
    const QString codigo = ABM.ABMDBEditCodigo ? ABM.ABMDBEditCodigo->text() : t->codigo();
    bool guardada = false;
    try {
        guardada = ABMTablaPost(t);
    } catch (...) {
        // Without this, a post that throws would leave the flag up and the next post, even of
        // another screen, would skip its question.
        GrabarDirectamente = false;
        throw;
    }
    // A post the check refused never leaves the flag for the next one.
    GrabarDirectamente = false;
    ABMTablaRefresh(ABM.ABMTablaIndex);
    // A true result is not enough: the row must also have no changes left.
    if (guardada && !t->modificada()) {
        ABMTablaLocateXCodigo(ABM.ABMTablaIndex, codigo);
        return true;
    }
    return false;
}

void BitBtnSalirClickDefault(TABM& ABM, QObject*)
{
    const EnterModeScope enterOff(false);
    // A control that had the focus gets its focus-out here, before the row is tested for changes.
    if (ABM.ABMDBEditCodigo)
        ABM.ABMDBEditCodigo->setFocus();
    FilaEditableBase* t = ABM.ABMTabla;
    if (ABMTablaModified(t)) {
        switch (PreguntaGuardar()) {
        case mrYes:
            GrabarDirectamente = true;
            try {
                ABMTablaPost(t);
            } catch (...) {
                GrabarDirectamente = false;
                throw;
            }
            GrabarDirectamente = false;
            break;
        case mrNo: ABMTablaCancel(t); break;
        default:
            // Cancel, or any answer other than Yes or No, returns before the close below, so the
            // row and its changes stay open.
            if (ABM.ABMForm)
                ABM.ABMForm->setResult(mrNone);
            return;
        }
    }
    ABMTablaClose(t);
    if (ABM.ABMForm)
        ABM.ABMForm->done(mrCancel);
}

void BitBtnBorrarClickDefault(TABM& ABM, QObject* Sender, bool BorradoFisico, quint8 IdEstadoEliminado)
{
    if (auto* w = qobject_cast<QWidget*>(Sender))
        w->setFocus();
    FilaEditableBase* t = ABM.ABMTabla;
    if (!t || !t->activa())
        return;
    if (!MsgConfirma(QStringLiteral("¿Borra Código : ") + t->codigo() + QLatin1Char('?')))
        return;
    if (BorradoFisico) {
        ABMTablaDelete(t);
        ABMTablaRefresh(ABM.ABMTablaIndex);
        return;
    }
    // The logical delete is an ordinary save: the state must be written first, because the save
    // handler does not post a row without changes. That handler also raises the flag, so the user
    // is not asked a second time.
    ABMTablaEdit(t);
    t->setCampo(ABM.ABMTablaIdEstado, int(IdEstadoEliminado));
    BitBtnGrabarClickDefault(ABM, Sender);
}

// Decides whether a post goes on. The order matters: the flag is consumed, the company is written,
// the code is tested, and only then is the user asked. ABMTabla must be set, as it is used without
// a test.
bool ABMTablaBeforePostDefault(TABM& ABM)
{
    const EnterModeScope enterOff(false);
    FilaEditableBase* t = ABM.ABMTabla;
    // Copied and cleared at once, so the consent covers this post alone whichever return follows.
    const bool directo = GrabarDirectamente;
    GrabarDirectamente = false;
    if (!ABM.ABMTablaIdEmpresaGral.isEmpty())
        t->setCampo(ABM.ABMTablaIdEmpresaGral, ABM.ABMIdEmpresaGral);
    // Tested before the flag, so even a direct save is refused when the code is only blanks.
    if (t->codigo().trimmed().isEmpty()) {
        // A row without a code is never stored.
        t->cancel();
        return false;
    }
    if (directo)
        return true;
    if (t->modificada()) {
        if (PreguntaGuardar() == mrYes)
            return true;
        // No and Cancel act alike here: the changes are dropped, the row goes back into edit, and
        // false stops the post.
        t->cancel();
        t->edit();
        return false;
    }
    t->cancel();
    t->edit();
    return false;
}

void ABMTablaAfterPostDefault(TABM& ABM)
{
    Habilita(ABM.ABMBitBtnBorrar, true);
    Habilita(ABM.ABMBitBtnGrabar, false);
    if (ABM.ABMDBEditCodigo)
        ABM.ABMDBEditCodigo->setFocus();
}

void ABMTablaAfterEditDefault(TABM& ABM)
{
    Habilita(ABM.ABMBitBtnBorrar, true);
    Habilita(ABM.ABMBitBtnGrabar, ABMTablaModified(ABM.ABMTabla));
}

void ABMTablaAfterCancelDefault(TABM& ABM)
{
    Habilita(ABM.ABMBitBtnBorrar, true);
    Habilita(ABM.ABMBitBtnGrabar, false);
}

void ABMTablaAfterScrollDefault(TABM& ABM)
{
    if (ABM.ABMDBEditCodigo)
        ABM.ABMDBEditCodigo->selectAll();
}

void ABMTablaDSOnDataChangeDefault(TABM& ABM) { Habilita(ABM.ABMBitBtnGrabar, ABMTablaModified(ABM.ABMTabla)); }

void ValiDateEditChangeDefault(const TABM& ABM, QObject* Sender)
{
    const QString columna = ColumnaDe(Sender);
    if (columna.isEmpty() || !ABM.ABMTabla)
        return;
    QVariant valor;
    // The column receives the control's own type: text, double or int. Another kind of sender
    // returns before the row is put into edit.
    if (auto* e = qobject_cast<QLineEdit*>(Sender))
        valor = e->text();
    else if (auto* d = qobject_cast<QDoubleSpinBox*>(Sender))
        valor = d->value();
    else if (auto* s = qobject_cast<QSpinBox*>(Sender))
        valor = s->value();
    else
        return;
    ABM.ABMTabla->edit();
    ABM.ABMTabla->setCampo(columna, valor);
    Habilita(ABM.ABMBitBtnGrabar, true);
}

void ChkBoxClickDefault(const TABM& ABM, QObject* Sender)
{
    // Any QAbstractButton is accepted, so radio buttons and checkable buttons work as well as
    // check boxes; the state is written as a bool.
    auto* chk = qobject_cast<QAbstractButton*>(Sender);
    const QString columna = ColumnaDe(Sender);
    if (!chk || columna.isEmpty() || !ABM.ABMTabla)
        return;
    ABM.ABMTabla->edit();
    ABM.ABMTabla->setCampo(columna, chk->isChecked());
    Habilita(ABM.ABMBitBtnGrabar, true);
}

} // namespace trv
