/*
 * Builds and reads WAVE files in memory and holds the program's one audio port. EscribirWave and
 * LeerWave go through small helpers that keep the numbers little-endian on any machine. The port
 * lives in the static of Instalado(), which PuertoAudio reads and SetPuertoAudio replaces; it
 * starts as one that reports no device.
 */
#include "entities/MensajesAudio.h"

#include <QtEndian>

namespace trv {

namespace {

void Agrega32(QByteArray& b, quint32 v)
{
    char d[4];
    qToLittleEndian(v, d);
    b.append(d, 4);
}

void Agrega16(QByteArray& b, quint16 v)
{
    char d[2];
    qToLittleEndian(v, d);
    b.append(d, 2);
}

// Neither reader checks bounds; LeerWave makes sure the bytes exist before it calls them.
quint32 Lee32(const QByteArray& b, qsizetype at) { return qFromLittleEndian<quint32>(b.constData() + at); }
quint16 Lee16(const QByteArray& b, qsizetype at) { return qFromLittleEndian<quint16>(b.constData() + at); }

constexpr int kMuestrasBase = 146;

class PuertoSinDispositivos final : public TPuertoAudio {
public:
    bool IniciarGrabacion() override { return false; }
    QByteArray DetenerGrabacion() override { return {}; }
    bool Reproducir(const TAudioPcm&) override { return false; }
};

std::unique_ptr<TPuertoAudio>& Instalado()
{
    static std::unique_ptr<TPuertoAudio> p = std::make_unique<PuertoSinDispositivos>();
    return p;
}

} // namespace

QByteArray EscribirWave(const QByteArray& Muestras)
{
    const quint32 datos = quint32(Muestras.size());
    const quint32 relleno = datos % 2;
    QByteArray b;
    b.reserve(qsizetype(58 + datos + relleno));
    b.append("RIFF", 4);
    // Counts everything after the first 8 bytes: for 146 samples 4 + 26 + 12 + 154 = 196, so the
    // file has 204.
    Agrega32(b, 4 + (8 + 18) + (8 + 4) + (8 + datos + relleno));
    b.append("WAVE", 4);
    b.append("fmt ", 4);
    Agrega32(b, 18);
    Agrega16(b, 1); // PCM
    Agrega16(b, kAudioCanales);
    Agrega32(b, kAudioMuestrasPorSegundo);
    Agrega32(b, kAudioMuestrasPorSegundo * kAudioCanales * kAudioBitsPorMuestra / 8);
    Agrega16(b, kAudioCanales * kAudioBitsPorMuestra / 8);
    Agrega16(b, kAudioBitsPorMuestra);
    Agrega16(b, 0); // no extra format bytes
    b.append("fact", 4);
    Agrega32(b, 4);
    // The byte count serves as the sample count because the format is one channel of 8 bits.
    Agrega32(b, datos);
    b.append("data", 4);
    Agrega32(b, datos);
    b.append(Muestras);
    // The pad byte counts in the RIFF size but not in the data size.
    if (relleno)
        b.append('\0');
    return b;
}

// 0x80 is the midpoint of unsigned 8-bit sound, hence silence; zero would be the lowest level.
QByteArray WaveBase() { return EscribirWave(QByteArray(kMuestrasBase, char(0x80))); }

bool LeerWave(const QByteArray& Wave, TAudioPcm& Pcm)
{
    if (Wave.size() < 12 || Wave.size() > kMaxBytesWave || !Wave.startsWith("RIFF") ||
        Wave.mid(8, 4) != QByteArrayLiteral("WAVE"))
        return false;
    TAudioPcm leido;
    bool hayFormato = false;
    qsizetype at = 12;
    while (at + 8 <= Wave.size()) {
        const QByteArray id = Wave.mid(at, 4);
        const quint32 largo = Lee32(Wave, at + 4);
        const qsizetype cuerpo = at + 8;
        // The loop condition keeps the remainder from being negative, and the size limit above
        // makes it fit in quint32.
        if (largo > quint32(Wave.size() - cuerpo))
            return false;
        if (id == QByteArrayLiteral("fmt ")) {
            if (largo < 16)
                return false;
            const quint16 formato = Lee16(Wave, cuerpo);
            leido.Canales = Lee16(Wave, cuerpo + 2);
            leido.MuestrasPorSegundo = Lee32(Wave, cuerpo + 4);
            const quint16 alineacion = Lee16(Wave, cuerpo + 12);
            leido.BitsPorMuestra = Lee16(Wave, cuerpo + 14);
            if (formato != 1 || leido.Canales < 1 || leido.Canales > 2 ||
                (leido.BitsPorMuestra != 8 && leido.BitsPorMuestra != 16) || leido.MuestrasPorSegundo < 1 ||
                leido.MuestrasPorSegundo > 96000 || alineacion != leido.Canales * leido.BitsPorMuestra / 8)
                return false;
            hayFormato = true;
        } else if (id == QByteArrayLiteral("data")) {
            if (!hayFormato)
                return false;
            const int alineacion = leido.Canales * leido.BitsPorMuestra / 8;
            // Drops an incomplete last frame: 16-bit stereo takes 4 bytes a frame, so 10 bytes
            // give 8.
            leido.Muestras = Wave.mid(cuerpo, qsizetype(largo - largo % quint32(alineacion)));
            Pcm = leido;
            return true;
        }
        // Steps over the pad byte of an odd chunk: a length of 5 advances 6.
        at = cuerpo + qsizetype(largo) + qsizetype(largo % 2);
    }
    return false;
}

TPuertoAudio& PuertoAudio() { return *Instalado(); }

void SetPuertoAudio(std::unique_ptr<TPuertoAudio> Puerto)
{
    // The old port is destroyed here, so a reference taken from PuertoAudio() must not be kept
    // across this call.
    Instalado() = Puerto ? std::move(Puerto) : std::make_unique<PuertoSinDispositivos>();
}

} // namespace trv
