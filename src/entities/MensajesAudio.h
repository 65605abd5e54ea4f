#pragma once
// Recorded company messages: the WAVE files they are stored as, and the
// audio port that records and plays them. The windows talk to the port only;
// the program installs the one of the workstation's sound devices at start,
// tests install one of their own.
#include <QByteArray>
#include <QString>
#include <memory>

namespace trv {

// The format every recording is kept in.
inline constexpr quint16 kAudioCanales = 1;
inline constexpr quint32 kAudioMuestrasPorSegundo = 8000;
inline constexpr quint16 kAudioBitsPorMuestra = 8;

// The told text when the workstation has no sound device to use.
inline const QString kSinDispositivosAudio = QStringLiteral("No se encuentran dispositivos de audio disponibles.");
// The told text when a stored message is not a WAVE file that can be played.
inline const QString kAudioNoReproducible =
    QStringLiteral("El mensaje de audio guardado no es un archivo de sonido válido y no se puede reproducir.");

// PCM sound: its format and its samples as stored (8 bit unsigned, 16 bit
// signed little-endian).
struct TAudioPcm {
    quint16 Canales = kAudioCanales;
    quint32 MuestrasPorSegundo = kAudioMuestrasPorSegundo;
    quint16 BitsPorMuestra = kAudioBitsPorMuestra;
    QByteArray Muestras;
};

// A WAVE file of 8 kHz, 8 bit, one channel PCM with the given samples: a
// "RIFF" header, an 18-byte "fmt " chunk, a "fact" chunk with the sample
// count and the "data" chunk (padded to an even length).
QByteArray EscribirWave(const QByteArray& Muestras);
// The empty recording every new one starts from: 146 samples of silence,
// 204 bytes.
QByteArray WaveBase();

// The most bytes a stored message may have to be read (about ten minutes).
inline constexpr qsizetype kMaxBytesWave = 8 * 1024 * 1024;
// Reads a WAVE file of PCM sound (1 or 2 channels, 8 or 16 bit, 1 to 96000
// samples per second). False, with Pcm untouched, for anything else: another
// container, a compressed format, a chunk that runs past the end, no data
// chunk, more than kMaxBytesWave bytes.
bool LeerWave(const QByteArray& Wave, TAudioPcm& Pcm);

// The sound devices as the company messages use them. Everything runs on the
// window thread; recording and playing do not block it.
class TPuertoAudio {
public:
    virtual ~TPuertoAudio() = default;
    // Starts recording from the default input at 8 kHz, 8 bit, one channel;
    // false when there is no input device (nothing is recorded then).
    virtual bool IniciarGrabacion() = 0;
    // Stops the recording and gives the unsigned 8-bit samples taken since
    // it started (empty when none).
    virtual QByteArray DetenerGrabacion() = 0;
    // Starts playing the sound on the default output, replacing what was
    // playing; false when there is no output device.
    virtual bool Reproducir(const TAudioPcm& Pcm) = 0;
};

// The port in use: the one installed last, or one that finds no device.
TPuertoAudio& PuertoAudio();
// Installs a port (nullptr: back to the one without devices).
void SetPuertoAudio(std::unique_ptr<TPuertoAudio> Puerto);

} // namespace trv
