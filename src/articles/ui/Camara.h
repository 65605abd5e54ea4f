#pragma once
// The camera as the webcam dialog sees it: a live picture shown in a
// widget of the dialog and one frame grabbed on request. The program's
// camera is the first video input of Qt Multimedia; tests make their own
// with SetFabricaCamara.
#include <QImage>
#include <QObject>
#include <functional>
#include <memory>

class QWidget;

namespace trv {

class TCamara : public QObject {
    Q_OBJECT
public:
    // Starts the live picture inside Vista (which it fills); false when
    // there is no camera.
    virtual bool Iniciar(QWidget* Vista) = 0;
    // Asks for the current frame: Cuadro or Falla follows.
    virtual void Capturar() = 0;
    // Stops the camera (nothing when stopped).
    virtual void Detener() = 0;
    virtual bool Activa() const = 0;

signals:
    void Cuadro(const QImage& Img);
    void Falla(const QString& Texto);
};

// A new camera of the installed kind.
std::unique_ptr<TCamara> CrearCamara();
// Tests install their own kind; an empty function takes the program's back.
void SetFabricaCamara(std::function<std::unique_ptr<TCamara>()> Fabrica);

} // namespace trv
