/*
 * Builds a two-field credentials dialog and runs it through PrendeModal, with one callback that
 * loads the caller's strings into the edits and another that copies them back. Enter moves from
 * the user to the password, and there it tries to accept the dialog.
 */
#include "core/ui/FrmPsw.h"

#include "core/ui/FiltroTeclas.h"
#include "core/ui/PrendeModal.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>

namespace trv {

TFrmPsw::TFrmPsw(QWidget* parent) : TFrmDlgBase(parent)
{
    setWindowTitle(QStringLiteral("Admins"));
    auto* form = new QFormLayout();
    LblUsuario = new QLabel(QStringLiteral("Usuario"), this);
    EdtUsuario = new QLineEdit(this);
    EdtUsuario->setMaxLength(60);
    EdtClave = new QLineEdit(this);
    EdtClave->setMaxLength(40);
    EdtClave->setEchoMode(QLineEdit::Password);
    form->addRow(LblUsuario, EdtUsuario);
    form->addRow(QStringLiteral("Contraseña"), EdtClave);
    cuerpo()->addLayout(form);
    // The user's predicate admits '@' and '.' besides letters and digits, so an e-mail address can
    // be typed; the password's admits neither.
    new FiltroTeclas(EdtUsuario, [](QChar c) {
        return EsLetraSinAcento(c) || EsDigito(c) || c == QLatin1Char('@') || c == QLatin1Char('.');
    });
    new FiltroTeclas(EdtClave, [](QChar c) { return EsLetraSinAcento(c) || EsDigito(c); });
    connect(EdtUsuario, &QLineEdit::returnPressed, EdtClave, qOverload<>(&QWidget::setFocus));
    connect(EdtClave, &QLineEdit::returnPressed, this, &TFrmPsw::IntentaAceptar);
    EdtUsuario->setFocus();
}

void TFrmPsw::OcultarUsuario()
{
    // The window shrinks by the edit's preferred height, so the hidden row leaves no gap.
    const int alto = EdtUsuario->sizeHint().height();
    LblUsuario->hide();
    EdtUsuario->hide();
    resize(width(), height() - alto);
    EdtClave->setFocus();
}

quint8 PrendeFrmPsw(const QString& Titulo, bool MuestraUsuario, QString& Usuario, QString& Clave)
{
    return PrendeModal<TFrmPsw>(
        nullptr,
        [&](TFrmPsw& f) {
            f.PoneTitulo(Titulo, QStringLiteral("Admins"));
            f.EdtUsuario->clear();
            f.EdtClave->clear();
            if (!Usuario.isEmpty())
                f.EdtUsuario->setText(Usuario);
            if (!Clave.isEmpty())
                f.EdtClave->setText(Clave);
            if (!MuestraUsuario)
                f.OcultarUsuario();
        },
        [&](TFrmPsw& f, int r) {
            // Both texts are copied out first, because the lines below overwrite the password edit
            // with as many spaces as it had characters and then empty it.
            Usuario = f.EdtUsuario->text().left(60);
            Clave = f.EdtClave->text().left(40);
            f.EdtClave->setText(QString(f.EdtClave->text().size(), QLatin1Char(' ')));
            f.EdtClave->clear();
            return quint8(r);
        });
}

} // namespace trv
