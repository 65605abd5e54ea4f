#pragma once
// The message form: the confirmation answered by a key and the modeless
// notice shown while a long operation runs.
#include "core/messages/Mensajes.h"
#include "core/seam/Seam.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QTimer;

namespace trv {

class TFrmMensajes : public QDialog {
    Q_OBJECT
public:
    explicit TFrmMensajes(TMsj tipo, QWidget* parent = nullptr);

    TMsj TMensaje;
    quint8 Espera = 0;
    // Keys that close the form and the result each gives (confirmations).
    QList<MsgKey> Teclas;

    QLabel* ImageConfirm = nullptr;
    QLabel* ImageCritical = nullptr;
    QLabel* ImageError = nullptr;
    QLabel* ImageInfo = nullptr;
    QLabel* ImgMail = nullptr;
    QLabel* ImgWorking = nullptr;
    QLabel* ImgFE = nullptr;
    QLabel* lblmensaje = nullptr;
    QLabel* LblConfirRnd = nullptr;
    QPushButton* BtnMsjEspera = nullptr;
    QTimer* Timer = nullptr;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
};

// Runs a message answered by keys only (MessageRequest::keys) and returns the
// result of the key pressed.
int EjecutaMensajeConTeclas(const MessageRequest& request);

// Creates and shows the process notice; the caller owns it.
TFrmMensajes* MuestraMsgProcess(NoticeKind kind, const QString& caption, const QString& text);

} // namespace trv
