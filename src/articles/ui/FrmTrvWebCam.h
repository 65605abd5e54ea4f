#pragma once
// "Capturar Imagen": a live picture from the camera and one frame grabbed,
// kept after the confirmation. The camera runs only while the dialog shows.
#include <QByteArray>
#include <QDialog>
#include <QImage>
#include <memory>
#include <optional>

class QPushButton;
class QWidget;

namespace trv {

class TCamara;

class TFrmTrvWebCam : public QDialog {
    Q_OBJECT
public:
    explicit TFrmTrvWebCam(QWidget* parent = nullptr);
    ~TFrmTrvWebCam() override;

    // Starts the camera; without one tells so and ends the dialog with 2.
    void IniciarCamara();
    void DetenerCamara();
    // "Capturar Imagen".
    void Capturar();
    bool CamaraActiva() const;
    const QImage& ImgTMP() const { return m_img; }

    QWidget* PnlVista = nullptr;
    QPushButton* BtnCapturar = nullptr;
    QPushButton* BtnCancelar = nullptr;

protected:
    void changeEvent(QEvent* event) override;
    void done(int r) override;

private:
    void Cuadro(const QImage& img);
    std::unique_ptr<TCamara> m_camara;
    QImage m_img;
    bool m_confirmando = false;
    bool m_sinCamara = false;
};

// 1 when a frame was grabbed and kept (Img receives it), otherwise 2; the
// camera is stopped before it returns.
quint8 PrendeFrmTrvWebCam(QImage& Img);

// A webcam picture as JPEG bytes; nothing when cancelled or without camera.
std::optional<QByteArray> FotoJpeg();

} // namespace trv
