/*
 * Packs one file into a new ZIP archive, encrypted when a password is given. ComprimirArchivo
 * works on a temporary file and renames it at the end; Zip does the packing and reads the source
 * twice, first for its CRC and then to deflate it. The CRC has to come first because the
 * encryption header, written ahead of the data, carries two of its bytes. ZipCrypto changes its
 * keys with each byte, so the header and the deflated blocks must pass through it once and in
 * archive order.
 */
#include "core/settings/Zip.h"

#include "core/settings/ArchivosTexto.h"
#include "core/text/Cp1252.h"
#include "core/seam/Seam.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryFile>

#include <cstdio>
#include <optional>
#include <minizip/zip.h>
#include <zlib.h>

namespace trv {
namespace {

constexpr qint64 kChunk = 64 * 1024;

// Hides the notice on every way out.
struct Notice {
    explicit Notice(const QString& text) { UserSeam().processNotice(QString(), text); }
    ~Notice() { UserSeam().processNotice(QString(), QString()); }
};

// CRC-32 of the whole file, read in chunks through a handle of its own. After a false result the
// value in crc must not be used, since it may cover only part of the file.
bool Crc(const QString& fileName, uLong& crc)
{
    QFile in(fileName);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    crc = crc32(0L, Z_NULL, 0);
    QByteArray buf(kChunk, Qt::Uninitialized);
    for (;;) {
        const qint64 n = in.read(buf.data(), kChunk);
        if (n < 0)
            return false;
        if (n == 0)
            return true;
        crc = crc32(crc, reinterpret_cast<const Bytef*>(buf.constData()), uInt(n));
    }
}

// The ZIP format's traditional encryption. The packaged minizip's own one
// reads zlib's CRC table with the wrong element width on 64-bit systems and
// writes archives no program can open, so the entry is deflated and
// encrypted here and handed to minizip as raw data.
class ZipCrypto {
public:
    // The password is not stored; its bytes, in order, only move the three keys from their fixed
    // start to the state in which the first header byte is encrypted.
    explicit ZipCrypto(const QByteArray& password)
    {
        for (char c : password)
            Update(quint8(c));
    }
    quint8 Encode(quint8 c)
    {
        // In unsigned 32 bits: the product of two 16-bit values overflows an int.
        const quint32 t = quint32(quint16(m_k[2] | 2));
        // The mask comes from the keys as they stand before this byte, and the keys then advance
        // with the plain byte, not the encrypted one. A reader recovers the plain byte first and
        // can so follow the same key sequence.
        const quint8 mask = quint8((t * (t ^ 1u)) >> 8);
        Update(c);
        return mask ^ c;
    }
    void Encode(QByteArray& bytes)
    {
        for (char& c : bytes)
            c = char(Encode(quint8(c)));
    }

private:
    // One table step of CRC-32 without the inversions that zlib's crc32() applies before and
    // after, so that function cannot replace it.
    quint32 Crc(quint32 c, quint8 b) const { return quint32(m_table[(c ^ b) & 0xff]) ^ (c >> 8); }
    void Update(quint8 c)
    {
        // The order matters: the second key uses the new first key, and the third uses the top
        // byte of the new second key.
        m_k[0] = Crc(m_k[0], c);
        m_k[1] = (m_k[1] + (m_k[0] & 0xff)) * 134775813u + 1;
        m_k[2] = Crc(m_k[2], quint8(m_k[1] >> 24));
    }
    const z_crc_t* m_table = get_crc_table();
    quint32 m_k[3] = {0x12345678u, 0x23456789u, 0x34567890u};
};

// Once the archive is open a failure only clears ok, so that the closing calls still run. A partly
// written archive is left for the caller to remove.
bool Zip(const QString& archive, const QString& fileName, const QByteArray& password)
{
    QFile in(fileName);
    const QFileInfo info(fileName);
    if (!info.isFile() || !in.open(QIODevice::ReadOnly))
        return false;
    uLong crc = 0;
    if (!Crc(fileName, crc))
        return false;
    std::optional<ZipCrypto> crypto;
    if (!password.isEmpty())
        crypto.emplace(password);

    zip_fileinfo zi{};
    const QDateTime m = info.lastModified();
    zi.tmz_date.tm_sec = uInt(m.time().second());
    zi.tmz_date.tm_min = uInt(m.time().minute());
    zi.tmz_date.tm_hour = uInt(m.time().hour());
    zi.tmz_date.tm_mday = uInt(m.date().day());
    // Qt counts months from 1 and minizip from 0, so March is passed as 2.
    zi.tmz_date.tm_mon = uInt(m.date().month() - 1);
    zi.tmz_date.tm_year = uInt(m.date().year());

    // Names outside ASCII are stored in UTF-8 and flagged as such.
    const QString name = info.fileName();
    bool ascii = true;
    for (QChar c : name)
        ascii = ascii && c.unicode() < 0x80;
    const QByteArray storedName = ascii ? name.toLatin1() : name.toUtf8();
    uLong flagBase = ascii ? 0 : (1u << 11);
    if (crypto)
        flagBase |= 1; // encrypted
    // Decided before writing, because the entry's header precedes its data. 0xffffffff itself is
    // the ZIP64 marker in the 32-bit size field, hence >= and not >.
    const int zip64 = info.size() >= 0xffffffffLL ? 1 : 0;

    zipFile zf = zipOpen64(QFile::encodeName(archive).constData(), APPEND_STATUS_CREATE);
    if (!zf)
        return false;
    // The 1 after the level selects raw mode: minizip stores the bytes as they come. Negative
    // window bits mean bare deflate data without the zlib header, which is what a ZIP entry holds.
    bool ok = zipOpenNewFileInZip4_64(zf, storedName.constData(), &zi, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                      Z_DEFAULT_COMPRESSION, 1, -MAX_WBITS, DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY, nullptr,
                                      0, 0, flagBase, zip64) == ZIP_OK;
    // Takes the block by value, so encrypting it leaves the caller's buffer alone. An empty block
    // counts as written, since deflate may consume input without giving output yet.
    auto put = [&](QByteArray bytes) {
        if (crypto)
            crypto->Encode(bytes);
        return bytes.isEmpty() || zipWriteInFileInZip(zf, bytes.constData(), unsigned(bytes.size())) == ZIP_OK;
    };
    quint64 total = 0;
    if (ok && crypto) {
        // Encryption header: ten random bytes and the check bytes of the CRC.
        QByteArray head(12, Qt::Uninitialized);
        for (int i = 0; i < 10; ++i)
            head[i] = char(QRandomGenerator::system()->bounded(256));
        // For a CRC of 0x12345678 these bytes are 0x34 and 0x12. Unzip programs use the end of the
        // header to notice a wrong password before inflating.
        head[10] = char((crc >> 16) & 0xff);
        head[11] = char((crc >> 24) & 0xff);
        ok = put(head);
    }
    if (ok) {
        z_stream zs{};
        ok =
            deflateInit2(&zs, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -MAX_WBITS, DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY) == Z_OK;
        QByteArray inBuf(kChunk, Qt::Uninitialized);
        QByteArray outBuf(kChunk, Qt::Uninitialized);
        bool finished = !ok;
        while (!finished) {
            const qint64 n = in.read(inBuf.data(), kChunk);
            if (n < 0) {
                ok = false;
                break;
            }
            total += quint64(n);
            // A read of 0 bytes marks the end of the file and makes deflate write out what it
            // still holds. An empty file comes here on its first pass and still gets a valid,
            // empty deflate stream.
            const int flush = n == 0 ? Z_FINISH : Z_NO_FLUSH;
            zs.next_in = reinterpret_cast<Bytef*>(inBuf.data());
            zs.avail_in = uInt(n);
            // A full output buffer may mean that more output is waiting, so deflate is called
            // again before the next read reuses inBuf.
            do {
                zs.next_out = reinterpret_cast<Bytef*>(outBuf.data());
                zs.avail_out = uInt(kChunk);
                const int rc = deflate(&zs, flush);
                // Z_BUF_ERROR is not a failure here: it only says there was nothing left to do, as
                // when the previous call filled the buffer exactly.
                if (rc == Z_STREAM_ERROR || !put(outBuf.left(int(kChunk - zs.avail_out)))) {
                    ok = false;
                    break;
                }
                if (rc == Z_STREAM_END)
                    finished = true;
            } while (ok && zs.avail_out == 0);
            if (!ok)
                break;
        }
        deflateEnd(&zs);
        // In raw mode minizip cannot work out the original size and CRC, so both are passed in. ok
        // stands last so that the entry is closed even after a failure.
        ok = zipCloseFileInZipRaw64(zf, ZPOS64_T(total), crc) == ZIP_OK && ok;
    }
    ok = zipClose(zf, nullptr) == ZIP_OK && ok;
    return ok;
}

} // namespace

bool ComprimirArchivo(TCompresor tipoCompresor, const QString& destinationFileName, const QString& fileToCompress,
                      const QString& psw)
{
    if (destinationFileName.isEmpty() || fileToCompress.isEmpty())
        return false;
    Notice notice(QStringLiteral("Comprimiendo ") + QFileInfo(fileToCompress).fileName());
    if (tipoCompresor != TCZip)
        return false;

    // Built under a temporary name beside the archive, then put in its place.
    const QFileInfo dest(destinationFileName);
    LimpiarTemporalesAbandonados(dest.absolutePath());
    // The same folder keeps both names on one file system, which rename needs. QTemporaryFile
    // replaces the XXXXXX with characters that make the name unique.
    QTemporaryFile tmp(dest.absolutePath() + QStringLiteral("/.") + dest.fileName() + QLatin1Char('.') +
                       MarcaTemporal() + QStringLiteral("XXXXXX"));
    // Until the rename succeeds, every early return deletes the unfinished archive through the
    // destructor of tmp.
    tmp.setAutoRemove(true);
    if (!tmp.open())
        return false;
    tmp.close();
    // A temporary file is private; the archive gets the usual permissions.
    tmp.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                       QFileDevice::ReadOther);
    if (!Zip(tmp.fileName(), fileToCompress, ToCp1252(psw)))
        return false;
    // On POSIX systems this replaces an existing archive in one step, whereas QFile::rename
    // refuses when the target exists.
    if (std::rename(QFile::encodeName(tmp.fileName()).constData(),
                    QFile::encodeName(dest.absoluteFilePath()).constData()) != 0)
        return false;
    tmp.setAutoRemove(false);
    return true;
}

} // namespace trv
