// Recorded company messages as WAVE files: the file every recording is
// written as, and what the reader accepts and refuses before anything is
// played.
#include "entities/MensajesAudio.h"

#include <gtest/gtest.h>

#include <QtEndian>

using namespace trv;

namespace {

// Reads four bytes in the file's byte order whatever the host's. There is no bounds check, so the
// caller must know that at + 4 lies within the array; the tests assert or build the size first.
quint32 U32(const QByteArray& b, int at) { return qFromLittleEndian<quint32>(b.constData() + at); }
quint16 U16(const QByteArray& b, int at) { return qFromLittleEndian<quint16>(b.constData() + at); }

// Works on a copy, so one good recording can serve as the base of several damaged ones. Each value
// overwrites four bytes in little-endian order, and its offset must lie at least four bytes before
// the end.
QByteArray Conjunto(std::initializer_list<std::pair<int, quint32>> cambios32, const QByteArray& base)
{
    QByteArray b = base;
    for (auto [at, v] : cambios32)
        qToLittleEndian(v, b.data() + at);
    return b;
}

} // namespace

TEST(Wave, BaseRecordingIs204BytesOf8kHzMonoPcmSilence)
{
    const QByteArray b = WaveBase();
    ASSERT_EQ(b.size(), 204);
    EXPECT_EQ(b.left(4), QByteArray("RIFF"));
    // The RIFF size leaves out its own eight bytes of id and length: 204 - 8 = 196.
    EXPECT_EQ(U32(b, 4), 196u);
    EXPECT_EQ(b.mid(8, 8), QByteArray("WAVEfmt "));
    EXPECT_EQ(U32(b, 16), 18u);   // fmt chunk with its extra-size field
    EXPECT_EQ(U16(b, 20), 1);     // PCM
    EXPECT_EQ(U16(b, 22), 1);     // one channel
    EXPECT_EQ(U32(b, 24), 8000u); // samples per second
    EXPECT_EQ(U32(b, 28), 8000u); // bytes per second
    EXPECT_EQ(U16(b, 32), 1);     // block alignment
    EXPECT_EQ(U16(b, 34), 8);     // bits per sample
    EXPECT_EQ(U16(b, 36), 0);
    EXPECT_EQ(b.mid(38, 4), QByteArray("fact"));
    EXPECT_EQ(U32(b, 42), 4u);
    // With one byte per sample the sample count equals the data length: 204 - 58 header bytes =
    // 146.
    EXPECT_EQ(U32(b, 46), 146u);
    EXPECT_EQ(b.mid(50, 4), QByteArray("data"));
    EXPECT_EQ(U32(b, 54), 146u);
    // Eight-bit PCM is unsigned, so silence is the midpoint 0x80 and not zero.
    EXPECT_EQ(b.mid(58), QByteArray(146, char(0x80)));
}

TEST(Wave, WrittenSamplesReadBackWithTheirFormat)
{
    // An odd number of samples: the data chunk is padded, the samples are not.
    const QByteArray muestras = QByteArray::fromHex("80ff00407f");
    const QByteArray w = EscribirWave(muestras);
    // 58 header bytes, five samples and one pad byte make 64, and the RIFF size of 56 counts the
    // pad.
    EXPECT_EQ(w.size(), 58 + 6);
    EXPECT_EQ(U32(w, 4), quint32(w.size() - 8));
    TAudioPcm p;
    ASSERT_TRUE(LeerWave(w, p));
    EXPECT_EQ(p.Canales, 1);
    EXPECT_EQ(p.MuestrasPorSegundo, 8000u);
    EXPECT_EQ(p.BitsPorMuestra, 8);
    EXPECT_EQ(p.Muestras, muestras);
}

TEST(Wave, ReaderSkipsUnknownChunksAndReadsSixteenBitStereo)
{
    // The explicit length keeps the zero bytes, where a plain literal would end at the first one.
    // The RIFF size is left at zero, and the file must be read all the same.
    QByteArray w("RIFF\0\0\0\0WAVE", 12);
    // The chunk declares 3 bytes but takes 4. A reader that moved on by 3 would look for the next
    // id on the pad byte and miss "fmt ".
    w += QByteArray("LIST\3\0\0\0abc\0", 12); // odd chunk, padded
    w += QByteArray("fmt \x10\0\0\0", 8);
    QByteArray fmt(16, '\0');
    qToLittleEndian<quint16>(1, fmt.data());
    qToLittleEndian<quint16>(2, fmt.data() + 2);
    qToLittleEndian<quint32>(44100, fmt.data() + 4);
    qToLittleEndian<quint32>(44100 * 4, fmt.data() + 8);
    qToLittleEndian<quint16>(4, fmt.data() + 12);
    qToLittleEndian<quint16>(16, fmt.data() + 14);
    w += fmt;
    // Ten bytes at 4 bytes per frame give two whole frames, so 8 bytes are kept and the last two
    // dropped.
    w += QByteArray("data\x0a\0\0\0", 8) + QByteArray::fromHex("01020304050607080910");
    TAudioPcm p;
    ASSERT_TRUE(LeerWave(w, p));
    EXPECT_EQ(p.Canales, 2);
    EXPECT_EQ(p.MuestrasPorSegundo, 44100u);
    EXPECT_EQ(p.BitsPorMuestra, 16);
    EXPECT_EQ(p.Muestras, QByteArray::fromHex("0102030405060708")); // whole frames only
}

TEST(Wave, ReaderRefusesWhatIsNotPlayablePcm)
{
    const QByteArray bueno = EscribirWave(QByteArray(10, char(0x80)));
    struct Caso {
        const char* nombre;
        QByteArray datos;
    };
    // Byte 50 is where the "data" id starts, so fmt and fact stay whole.
    QByteArray sinData = bueno.left(50);
    // A 32-bit write at offset 20 covers two fields: 0x00030001 puts format 1 in the low half and
    // 3 channels in the high one. The oversized chunk lengths must be refused without overflowing:
    // 0xffffff00 read as a signed 32-bit number would be -256.
    const std::vector<Caso> casos{
        {"empty", QByteArray()},
        {"plain text", QByteArray("Dos cheques rechazados en diciembre.")},
        {"not WAVE", QByteArray(bueno).replace(8, 4, "AVI ")},
        {"compressed format", Conjunto({{20, 0x00010002u}}, bueno)}, // ADPCM, mono
        {"three channels", Conjunto({{20, 0x00030001u}}, bueno)},
        {"chunk past the end", Conjunto({{54, 0x7fffffffu}}, bueno)},
        {"fmt past the end", Conjunto({{16, 0xffffff00u}}, bueno)},
        {"no data chunk", sinData},
        {"too big", QByteArray("RIFF") + QByteArray(kMaxBytesWave, '\0')},
    };
    for (const Caso& c : casos) {
        TAudioPcm p;
        // A marker that must survive the call: a refused file leaves the caller's structure as it
        // was.
        p.Muestras = "sin tocar";
        EXPECT_FALSE(LeerWave(c.datos, p)) << c.nombre;
        EXPECT_EQ(p.Muestras, QByteArray("sin tocar")) << c.nombre;
    }
}
