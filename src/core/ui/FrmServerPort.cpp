/*
 * Edits a server and a port and keeps them through VXWinReg. The constructor loads the stored
 * pair, Aceptable checks and writes it, and PrendeFrmDefServerPort turns the dialog's result into
 * a bool. Without VXWinReg the edits start empty and a valid pair is accepted but not written.
 */
#include "core/ui/FrmServerPort.h"

#include "core/messages/Mensajes.h"
#include "core/settings/RegistroUsuario.h"
#include "core/ui/FiltroTeclas.h"
#include "core/ui/PrendeModal.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

namespace trv {

TFrmServerPort::TFrmServerPort(QWidget* parent) : TFrmDlgBase(parent)
{
    setWindowTitle(QStringLiteral("Default Server Port"));
    auto* form = new QFormLayout();
    EdtServer = new QLineEdit(this);
    EdtServer->setMaxLength(200);
    EdtPort = new QLineEdit(this);
    EdtPort->setMaxLength(20);
    form->addRow(QStringLiteral("Server"), EdtServer);
    form->addRow(QStringLiteral("Port"), EdtPort);
    cuerpo()->addLayout(form);
    new FiltroTeclas(EdtServer, [](QChar c) { return EsDigito(c) || c == QLatin1Char('.') || c == QLatin1Char('-'); });
    new FiltroTeclas(EdtPort, [](QChar c) { return EsDigito(c); });
    connect(EdtServer, &QLineEdit::returnPressed, EdtPort, qOverload<>(&QWidget::setFocus));
    connect(EdtPort, &QLineEdit::returnPressed, cxBtnAceptar, qOverload<>(&QWidget::setFocus));
    if (VXWinReg) {
        EdtServer->setText(VXWinReg->WRegGetDefServer());
        const QString port = VXWinReg->WRegGetDefPort();
        // A stored port of "0" counts as none: the edit is left empty, and Aceptable then refuses
        // until something is typed.
        EdtPort->setText(port == QLatin1String("0") ? QString() : port);
    }
    resize(width(), 120);
}

// Both checks come before either write, so a refusal leaves the stored pair as it was. The edit at
// fault gets the focus after its message.
bool TFrmServerPort::Aceptable()
{
    if (EdtServer->text().trimmed().isEmpty()) {
        MsjError(QStringLiteral("Debe especificar el Servidor."));
        EdtServer->setFocus();
        return false;
    }
    if (EdtPort->text().trimmed().isEmpty()) {
        MsjError(QStringLiteral("Debe especificar el Puerto."));
        EdtPort->setFocus();
        return false;
    }
    if (VXWinReg) {
        VXWinReg->WRegSetDefServer(EdtServer->text().trimmed());
        VXWinReg->WRegSetDefPort(EdtPort->text().trimmed().toInt());
    }
    return true;
}

bool PrendeFrmDefServerPort(bool)
{
    return PrendeModal<TFrmServerPort>(nullptr, SinPreparar, [](TFrmServerPort&, int r) { return r == mrOk; });
}

} // namespace trv
