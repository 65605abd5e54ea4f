/*
 * Supplies the camera behind the TCamara interface: CrearCamara asks the installed factory first
 * and otherwise makes the Qt Multimedia one. Iniciar builds camera, capture and session anew,
 * Capturar answers later through the Cuadro or Falla signal, and Detener frees the three objects
 * but keeps the picture widget for the next start.
 */
#include "articles/ui/Camara.h"

#include <QCamera>
#include <QImageCapture>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QVBoxLayout>
#include <QVideoWidget>

namespace trv {

namespace {

// The first video input through Qt Multimedia (on a Linux workstation,
// GStreamer's V4L2 source).
class TCamaraQt final : public TCamara {
public:
    bool Iniciar(QWidget* Vista) override
    {
        const QList<QCameraDevice> entradas = QMediaDevices::videoInputs();
        if (entradas.isEmpty())
            return false;
        // Made once and reused on a restart; Vista is its parent and deletes it.
        if (!m_vista) {
            m_vista = new QVideoWidget(Vista);
            auto* l = Vista->layout() ? Vista->layout() : new QVBoxLayout(Vista);
            l->setContentsMargins(0, 0, 0, 0);
            l->addWidget(m_vista);
        }
        m_camara = std::make_unique<QCamera>(entradas.first());
        m_captura = std::make_unique<QImageCapture>();
        m_sesion = std::make_unique<QMediaCaptureSession>();
        m_sesion->setCamera(m_camara.get());
        m_sesion->setImageCapture(m_captura.get());
        m_sesion->setVideoOutput(m_vista);
        // These connections end with the capture object, so each start has to make them again.
        connect(m_captura.get(), &QImageCapture::imageCaptured, this,
                [this](int, const QImage& img) { emit Cuadro(img); });
        connect(m_captura.get(), &QImageCapture::errorOccurred, this,
                [this](int, QImageCapture::Error, const QString& t) { emit Falla(t); });
        m_camara->start();
        if (m_camara->error() != QCamera::NoError) {
            // Frees the half-started objects, so Activa stays false after a failed start.
            Detener();
            return false;
        }
        return true;
    }
    void Capturar() override
    {
        if (m_captura)
            m_captura->capture();
    }
    void Detener() override
    {
        if (m_camara)
            m_camara->stop();
        // The session refers to the other two, so it goes first.
        m_sesion.reset();
        m_captura.reset();
        m_camara.reset();
    }
    bool Activa() const override { return m_camara && m_camara->isActive(); }
    ~TCamaraQt() override { Detener(); }

private:
    QVideoWidget* m_vista = nullptr;
    std::unique_ptr<QCamera> m_camara;
    std::unique_ptr<QImageCapture> m_captura;
    std::unique_ptr<QMediaCaptureSession> m_sesion;
};

std::function<std::unique_ptr<TCamara>()>& Fabrica()
{
    // A local static exists from its first use, whatever the order in which globals are built.
    static std::function<std::unique_ptr<TCamara>()> f;
    return f;
}

} // namespace

std::unique_ptr<TCamara> CrearCamara()
{
    if (Fabrica())
        return Fabrica()();
    return std::make_unique<TCamaraQt>();
}

void SetFabricaCamara(std::function<std::unique_ptr<TCamara>()> f) { Fabrica() = std::move(f); }

} // namespace trv
