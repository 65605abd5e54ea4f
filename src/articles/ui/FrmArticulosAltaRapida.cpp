/*
 * Builds the dialog that creates an article from a code and a description. Leaving the code edit
 * runs VerificarCodigo, which either blocks acceptance or opens the description edit; Sugerir just
 * fills the code edit and leaves that check for later. Aceptable hands both texts to
 * m_modelo.Guardar and keeps the stored article in m_art, from where PrendeFrmArticulosAltaRapida
 * copies it to the caller after mrOk. The enabled state of cxBtnAceptar carries a refused code
 * from the check into Aceptable.
 */
#include "articles/ui/FrmArticulosAltaRapida.h"

#include "core/messages/AppMessage.h"
#include "core/ui/FiltroTeclas.h"
#include "core/ui/Pantalla.h"
#include "core/ui/PrendeModal.h"
#include "entities/EmpresasAltaRapida.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace trv {

TFrmArticulosAltaRapida::TFrmArticulosAltaRapida(QWidget* parent) : TFrmDlgBase(parent)
{
    setObjectName(QStringLiteral("FrmArticulosAltaRapida"));
    setWindowTitle(kTituloAltaRapidaArticulo);
    auto* form = new QFormLayout;
    EdtCodigo = new QLineEdit(this);
    EdtCodigo->setObjectName(QStringLiteral("EdtCodigo"));
    EdtCodigo->setMaxLength(20);
    form->addRow(QStringLiteral("Nuevo Código :"), EdtCodigo);
    EdtDescripcion = new QLineEdit(this);
    EdtDescripcion->setObjectName(QStringLiteral("EdtDescripcion"));
    EdtDescripcion->setMaxLength(120);
    // Stays closed until VerificarCodigo has found a code that is free.
    EdtDescripcion->setEnabled(false);
    EdtDescripcion->setMinimumWidth(360);
    form->addRow(QStringLiteral("Descripción :"), EdtDescripcion);
    cuerpo()->addLayout(form);
    BtnSugerir = new QPushButton(QStringLiteral("&Sugerir Código"), this);
    BtnSugerir->setObjectName(QStringLiteral("BtnSugerir"));
    BtnSugerir->setAutoDefault(false);
    cuerpo()->addWidget(BtnSugerir, 0, Qt::AlignLeft);
    LblEstado = new QLabel(this);
    LblEstado->setObjectName(QStringLiteral("LblEstado"));
    // The label repeats the typed code, so plain text keeps characters such as < from being read
    // as markup.
    LblEstado->setTextFormat(Qt::PlainText);
    cuerpo()->addWidget(LblEstado);
    if (TodosLosCamposEnMayuscula())
        for (QLineEdit* e : {EdtCodigo, EdtDescripcion})
            EnMayusculas(e);
    connect(BtnSugerir, &QPushButton::clicked, this, [this] { Sugerir(); });
    connect(EdtCodigo, &QLineEdit::editingFinished, this, [this] { VerificarCodigo(); });
}

void TFrmArticulosAltaRapida::Sugerir()
{
    RunGuarded([&] {
        QString codigo;
        if (m_modelo.SugerirCodigo(codigo)) {
            // The suggested text triggers no connected slot; its check comes when the user leaves
            // the edit.
            const QSignalBlocker b(EdtCodigo);
            EdtCodigo->setText(codigo);
            EdtCodigo->setFocus();
        }
    });
}

void TFrmArticulosAltaRapida::VerificarCodigo()
{
    LblEstado->clear();
    const QString codigo = EdtCodigo->text();
    if (codigo.isEmpty())
        return;
    bool existe = false;
    // A look-up that fails leaves the button and the description edit as they were.
    if (!RunGuarded([&] { existe = m_modelo.CodigoExiste(codigo); }))
        return;
    if (existe) {
        cxBtnAceptar->setEnabled(false);
        EdtDescripcion->clear();
        LblEstado->setText(TextoArticuloYaExiste(codigo));
        EdtCodigo->setFocus();
        return;
    }
    cxBtnAceptar->setEnabled(true);
    EdtDescripcion->setEnabled(true);
    EdtDescripcion->setFocus();
}

bool TFrmArticulosAltaRapida::Aceptable()
{
    // A code found taken leaves the button disabled, which also stops an acceptance that does not
    // come from a click on it.
    if (!cxBtnAceptar->isEnabled())
        return false;
    TGuardadoAltaArticulo r = TGuardadoAltaArticulo::Fallido;
    TRArticulo a;
    const bool ok =
        RunGuarded([&] { r = m_modelo.Guardar(EdtCodigo->text(), EdtDescripcion->text(), a, PreguntasAlUsuario()); });
    // r starts as Fallido. A failed store closes the dialog as cancelled, while Detenido below
    // keeps it open with both texts in place.
    if (!ok || r == TGuardadoAltaArticulo::Fallido) {
        done(mrCancel);
        return false;
    }
    if (r == TGuardadoAltaArticulo::Detenido)
        return false;
    m_art = a;
    return true;
}

int PrendeFrmArticulosAltaRapida(const QString& Titulo, TRArticulo& A)
{
    const EnterModeScope enter(true);
    return PrendeModal<TFrmArticulosAltaRapida>(
        nullptr, [&](TFrmArticulosAltaRapida& f) { f.PoneTitulo(Titulo, kTituloAltaRapidaArticulo); },
        [&](TFrmArticulosAltaRapida& f, int modal) {
            if (modal == mrOk)
                A = f.Creado();
            return modal == mrOk ? 1 : 2;
        });
}

} // namespace trv
