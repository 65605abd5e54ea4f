/*
 * Records from the default input and plays to the default output, with the samples held in memory
 * buffers. A recording runs from IniciarGrabacion until DetenerGrabacion, which hands over the
 * bytes gathered; playback goes on after Reproducir returns. Each direction has its own stream and
 * buffer, and starting one again ends the earlier stream of that direction.
 */
#include "audio/PuertoAudioQt.h"

#include "entities/MensajesAudio.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QAudioSource>
#include <QBuffer>
#include <QMediaDevices>

#include <memory>

namespace trv {

namespace {

// 8-bit samples are unsigned; any other width is taken as 16-bit signed.
QAudioFormat FormatoDe(const TAudioPcm& p)
{
    QAudioFormat f;
    f.setSampleRate(int(p.MuestrasPorSegundo));
    f.setChannelCount(p.Canales);
    f.setSampleFormat(p.BitsPorMuestra == 8 ? QAudioFormat::UInt8 : QAudioFormat::Int16);
    return f;
}

class PuertoAudioQt final : public TPuertoAudio {
public:
    bool IniciarGrabacion() override
    {
        // Ends a recording still running; its samples are dropped.
        DetenerGrabacion();
        const QAudioDevice entrada = QMediaDevices::defaultAudioInput();
        if (entrada.isNull())
            return false;
        const QAudioFormat f = FormatoDe(TAudioPcm{});
        if (!entrada.isFormatSupported(f))
            return false;
        m_grabado = std::make_unique<QBuffer>();
        m_grabado->open(QIODevice::WriteOnly);
        m_fuente = std::make_unique<QAudioSource>(entrada, f);
        // The source keeps only a plain pointer to the buffer, so m_grabado must outlive m_fuente.
        m_fuente->start(m_grabado.get());
        return m_fuente->error() == QAudio::NoError;
    }

    QByteArray DetenerGrabacion() override
    {
        QByteArray muestras;
        if (m_fuente) {
            // The source is stopped and destroyed before the buffer it writes to is read and
            // released. With no recording the result is empty.
            m_fuente->stop();
            m_fuente.reset();
        }
        if (m_grabado) {
            muestras = m_grabado->data();
            m_grabado.reset();
        }
        return muestras;
    }

    bool Reproducir(const TAudioPcm& Pcm) override
    {
        if (m_salida)
            m_salida->stop();
        // The old sink must go before m_sonando is replaced below, because it reads from that
        // buffer.
        m_salida.reset();
        const QAudioDevice salida = QMediaDevices::defaultAudioOutput();
        if (salida.isNull())
            return false;
        // The copy played lives until the next playback.
        m_sonando = std::make_unique<QBuffer>();
        m_sonando->setData(Pcm.Muestras);
        m_sonando->open(QIODevice::ReadOnly);
        m_salida = std::make_unique<QAudioSink>(salida, FormatoDe(Pcm));
        m_salida->start(m_sonando.get());
        return m_salida->error() == QAudio::NoError;
    }

    ~PuertoAudioQt() override
    {
        DetenerGrabacion();
        if (m_salida)
            m_salida->stop();
    }

private:
    // Each buffer is declared before its stream: members are destroyed in reverse order, so the
    // stream goes first.
    std::unique_ptr<QBuffer> m_grabado;
    std::unique_ptr<QAudioSource> m_fuente;
    std::unique_ptr<QBuffer> m_sonando;
    std::unique_ptr<QAudioSink> m_salida;
};

} // namespace

void InstalarPuertoAudioQt() { SetPuertoAudio(std::make_unique<PuertoAudioQt>()); }

} // namespace trv
