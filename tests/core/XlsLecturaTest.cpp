// Reading the legacy .xls format: a small workbook is built here byte by
// byte (a compound file holding a BIFF8 stream) and read back.
#include "core/reports/Planillas.h"
#include "support/Rechazo.h"
#include "support/ScriptedSeam.h"
#include "support/QStringPrint.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <cstring>

using namespace trv;
using namespace trv::test;

namespace {

// Little-endian byte writer shared by the workbook stream and the compound file. Wider values are
// split into U8 calls, low byte first, so the output does not depend on the host's byte order.
class Bytes {
public:
    void U8(quint8 v) { m_b.append(char(v)); }
    void U16(quint16 v)
    {
        U8(quint8(v & 0xFF));
        U8(quint8(v >> 8));
    }
    void U32(quint32 v)
    {
        U16(quint16(v & 0xFFFF));
        U16(quint16(v >> 16));
    }
    void F64(double v)
    {
        // memcpy takes the bit pattern of the double without breaking aliasing rules. The low half
        // goes out first, as in the integers.
        quint64 u;
        std::memcpy(&u, &v, 8);
        U32(quint32(u & 0xFFFFFFFFu));
        U32(quint32(u >> 32));
    }
    void Add(const QByteArray& b) { m_b.append(b); }
    // A BIFF record is its type, the payload length and the payload. The length field has 16 bits,
    // so datos must stay below 65536 bytes.
    void Registro(quint16 tipo, const QByteArray& datos)
    {
        U16(tipo);
        U16(quint16(datos.size()));
        Add(datos);
    }
    // Returns a reference, not a copy: Libro uses it to patch bytes that are already written.
    QByteArray& b() { return m_b; }

private:
    QByteArray m_b;
};

// A cell of the sheet: a shared text, or a number with a date format or not.
struct CeldaXls {
    // Aggregate order matters, as the tests fill cells by position. A null texto makes the cell
    // numeric, so number cells pass QString() before the value.
    int fila, col;
    QString texto;
    double numero = 0;
    bool esFecha = false;
};

// Opens a substream: Libro passes 0x0005 for the globals and 0x0010 for the sheet. 0x0600 is the
// BIFF8 version mark.
QByteArray Bof(quint16 tipo)
{
    Bytes d;
    d.U16(0x0600);
    d.U16(tipo);
    d.U16(0x0DBB);
    d.U16(0x07CC);
    d.U32(0);
    d.U32(6);
    return d.b();
}

// The BIFF8 workbook stream: globals (code page, date system, fonts, cell
// formats, the shared texts, one sheet), then the sheet.
QByteArray Libro(const QList<CeldaXls>& celdas, int filas, int columnas)
{
    // Each distinct text is kept once. Text cells store only an index into this list, so its order
    // must match the shared table written below.
    QStringList textos;
    for (const CeldaXls& c : celdas)
        if (!c.texto.isNull() && !textos.contains(c.texto))
            textos << c.texto;

    Bytes g;
    g.Registro(0x0809, Bof(0x0005));
    {
        Bytes d;
        d.U16(1200);
        g.Registro(0x0042, d.b());
    } // CODEPAGE
    {
        Bytes d;
        d.U16(0);
        g.Registro(0x0022, d.b());
    }                             // DATEMODE 1900
    for (int i = 0; i < 5; ++i) { // FONT
        Bytes d;
        d.U16(200);
        d.U16(0);
        d.U16(0x7FFF);
        d.U16(400);
        d.U16(0);
        d.U8(0);
        d.U8(0);
        d.U8(0);
        d.U8(0);
        d.U8(5);
        d.U8(1); // "Arial", uncompressed
        for (QChar ch : QStringLiteral("Arial"))
            d.U16(ch.unicode());
        g.Registro(0x0031, d.b());
    }
    // XF 0-15 styles, 16 a general cell, 17 a date cell (built-in format 14).
    for (int i = 0; i < 18; ++i) {
        Bytes d;
        d.U16(0);
        d.U16(i == 17 ? 14 : 0);
        d.U16(i < 16 ? 0xFFF5 : 0x0001);
        d.U16(0x20);
        d.U16(0);
        d.U32(0);
        d.U32(0);
        d.U16(0x20C0);
        g.Registro(0x00E0, d.b());
    }
    // Where the sheet offset will sit: the + 4 skips the type and length that Registro puts before
    // the payload. It has to be taken before the record is appended.
    const int posBoundSheet = g.b().size() + 4;
    {
        Bytes d;
        // Placeholder for the sheet's position, which is unknown until the globals are complete.
        d.U32(0);
        d.U8(0);
        d.U8(0);
        d.U8(5);
        d.U8(0);
        d.Add("Hoja1");
        g.Registro(0x0085, d.b());
    }
    {
        Bytes d;
        d.U32(quint32(textos.size()));
        d.U32(quint32(textos.size()));
        for (const QString& t : textos) {
            // The length counts UTF-16 units, not bytes, so it agrees with the loop that writes
            // one U16 per QChar.
            d.U16(quint16(t.size()));
            d.U8(1); // UTF-16LE characters
            for (QChar ch : t)
                d.U16(ch.unicode());
        }
        g.Registro(0x00FC, d.b());
    }
    g.Registro(0x000A, {});

    const quint32 posHoja = quint32(g.b().size());
    // The globals have ended, so the stream size is now the offset of the sheet's opening record.
    // Writing it over the placeholder lets a reader find the sheet.
    qToLittleEndian(posHoja, g.b().data() + posBoundSheet);
    g.Registro(0x0809, Bof(0x0010));
    {
        Bytes d;
        d.U32(0);
        // Row and column limits are one past the last used index. They come from the caller, not
        // from the cells, so a test can declare a large sheet while storing very little.
        d.U32(quint32(filas));
        d.U16(0);
        d.U16(quint16(columnas));
        d.U16(0);
        g.Registro(0x0200, d.b());
    }
    for (const CeldaXls& c : celdas) {
        Bytes d;
        d.U16(quint16(c.fila));
        d.U16(quint16(c.col));
        if (!c.texto.isNull()) {
            d.U16(16);
            d.U32(quint32(textos.indexOf(c.texto)));
            g.Registro(0x00FD, d.b()); // LABELSST
        } else {
            d.U16(c.esFecha ? 17 : 16);
            d.F64(c.numero);
            g.Registro(0x0203, d.b()); // NUMBER
        }
    }
    g.Registro(0x000A, {});
    // Large enough to live in ordinary sectors (no mini stream).
    QByteArray s = g.b();
    // Rounds up to whole 512-byte sectors with a floor of 4096, the mini stream cutoff written in
    // the compound header. A stream of 1000 bytes becomes 4096 and one of 5000 becomes 5120.
    const int largo = qMax(4096, (int(s.size()) + 511) / 512 * 512);
    s.append(QByteArray(largo - s.size(), '\0'));
    return s;
}

// A compound file with one stream "Workbook": header, FAT sector, the
// stream's sectors, the directory sector.
QByteArray ArchivoCompuesto(const QByteArray& stream)
{
    // The stream must be a whole number of sectors, which Libro's padding ensures. With 4096 bytes
    // n is 8: the FAT is sector 0, the stream sectors 1 to 8 and the directory sector 9. One FAT
    // sector holds 128 entries, so n can be at most 126 in this layout.
    const quint32 n = quint32(stream.size() / 512);
    const quint32 fin = 0xFFFFFFFEu, libre = 0xFFFFFFFFu;
    Bytes h;
    h.Add(QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8));
    h.Add(QByteArray(16, '\0'));
    h.U16(0x003E);
    h.U16(0x0003);
    h.U16(0xFFFE);
    h.U16(9);
    h.U16(6);
    h.Add(QByteArray(6, '\0'));
    h.U32(0);
    h.U32(1);
    // First directory sector, right after the stream. It must agree with the order in which the
    // parts are joined at the end.
    h.U32(n + 1);
    h.U32(0);
    h.U32(4096);
    h.U32(fin);
    h.U32(0);
    h.U32(fin);
    h.U32(0);
    // First of the 109 FAT locations in the header: the FAT is in sector 0. The loop marks the
    // other 108 as free, which brings the header to exactly 512 bytes.
    h.U32(0);
    for (int i = 1; i < 109; ++i)
        h.U32(libre);

    Bytes fat;
    // Sector 0 is marked as belonging to the FAT itself. Each stream sector then points to the
    // next and the last one ends the chain: for n = 8, entry 1 holds 2 and entry 8 holds the end
    // mark.
    fat.U32(0xFFFFFFFDu);
    for (quint32 i = 1; i <= n; ++i)
        fat.U32(i < n ? i + 1 : fin);
    fat.U32(fin); // directory
    while (fat.b().size() < 512)
        fat.U32(libre);

    // Writes one 128-byte directory entry, so the four calls below fill a sector exactly. The name
    // field is 64 bytes, which leaves room for 31 characters and the terminator.
    const auto entrada = [&](Bytes& d, const QString& nombre, quint8 tipo, quint32 hijo, quint32 inicio,
                             quint32 largo) {
        QByteArray n16(64, '\0');
        for (int i = 0; i < nombre.size(); ++i)
            qToLittleEndian(quint16(nombre[i].unicode()), n16.data() + 2 * i);
        d.Add(n16);
        // The name length is in bytes and includes the terminator: "Workbook" gives (8 + 1) * 2 =
        // 18. An unused entry has 0.
        d.U16(quint16(nombre.isEmpty() ? 0 : (nombre.size() + 1) * 2));
        d.U8(tipo);
        d.U8(1);
        d.U32(libre);
        d.U32(libre);
        d.U32(hijo);
        d.Add(QByteArray(16, '\0'));
        d.U32(0);
        d.Add(QByteArray(16, '\0'));
        d.U32(inicio);
        d.U32(largo);
        d.U32(0);
    };
    Bytes dir;
    // The root's child is 1, the index of the entry written next. It has no mini stream, hence the
    // end mark as start and a size of 0.
    entrada(dir, QStringLiteral("Root Entry"), 5, 1, fin, 0);
    entrada(dir, QStringLiteral("Workbook"), 2, libre, 1, quint32(stream.size()));
    entrada(dir, QString(), 0, libre, 0, 0);
    entrada(dir, QString(), 0, libre, 0, 0);

    return h.b() + fat.b() + stream + dir.b();
}

} // namespace

TEST(XlsLecturaTest, TheFirstSheetOfAnXlsFileReadsAsItsCellsTexts)
{
    ScriptedSeam seam;
    QTemporaryDir dir;
    const QString f = dir.filePath(QStringLiteral("precios.xls"));
    QFile out(f);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    // Cells (1,2) and (2,1) are left out on purpose, to show that gaps read as empty texts. Serial
    // 45356 is 5 March 2024 in the 1900 date system and is told from a plain number only by its
    // cell format.
    out.write(ArchivoCompuesto(Libro({{0, 0, QStringLiteral("Codigo")},
                                      {0, 1, QStringLiteral("Precio")},
                                      {0, 2, QStringLiteral("Alta")},
                                      {1, 0, QStringLiteral("a,b ñandú")},
                                      {1, 1, QString(), 12.5},
                                      {2, 0, QString(), 7},
                                      {2, 2, QString(), 45356, true}},
                                     3, 3)));
    out.close();

    HojaPlanilla hoja;
    QString error;
    ASSERT_EQ(test::Rechazo([&] { LeerPrimeraHoja(f, hoja); }), QString());
    ASSERT_EQ(hoja.Filas(), 3);
    ASSERT_EQ(hoja.columnas, 3);
    EXPECT_EQ(hoja.filas[0].join(QLatin1Char('|')), QStringLiteral("Codigo|Precio|Alta"));
    EXPECT_EQ(hoja.filas[1].join(QLatin1Char('|')), QStringLiteral("a,b ñandú|12,5|"));
    EXPECT_EQ(hoja.filas[2].join(QLatin1Char('|')), QStringLiteral("7||05/03/2024"));

    QString script;
    ASSERT_TRUE(ExcelToMySQLScript(f, QStringLiteral("T"), script));
    // The script differs from the cell texts: upper case, commas turned into points and '0' for
    // empty cells. Column widths fit the longest text including the heading: 9 for "a,b ñandú", 6
    // for "Precio" and 10 for the date.
    EXPECT_EQ(script, QStringLiteral("DROP TEMPORARY TABLE IF EXISTS T;\r"
                                     "CREATE TEMPORARY TABLE T(`Codigo` VARCHAR(9),\r"
                                     "`Precio` VARCHAR(6),\r"
                                     "`Alta` VARCHAR(10));\r"
                                     "INSERT INTO T VALUES\r"
                                     "('A.B ÑANDÚ','12.5','0'),\r"
                                     "('7','0','05/03/2024');\r"));
}

TEST(XlsLecturaTest, ABrokenCompoundFileIsNotASpreadsheet)
{
    ScriptedSeam seam;
    QTemporaryDir dir;
    const QString f = dir.filePath(QStringLiteral("roto.xls"));
    QFile out(f);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    // The signature is right but what follows is filler, so recognising the first eight bytes is
    // not enough to accept the file.
    out.write(QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + QByteArray(600, '\x01'));
    out.close();
    HojaPlanilla hoja;
    EXPECT_FALSE(test::Rechazo([&] { LeerPrimeraHoja(f, hoja); }).isEmpty());
    QString script;
    EXPECT_EQ(test::Rechazo([&] { ExcelToMySQLScript(f, QStringLiteral("T"), script); }),
              QStringLiteral("Imposible Abrir ") + f);
}

// The .xls library is only ever run in the reader's own process: a sheet
// beyond the bound is refused there, before any cell is read.
TEST(XlsLecturaTest, AnXlsSheetBeyondTheBoundIsRefused)
{
    ScriptedSeam seam;
    QTemporaryDir dir;
    const QString f = dir.filePath(QStringLiteral("grande.xls"));
    QFile out(f);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    // The declared size is 65536 * 256 = 16777216 cells, and the rectangle up to the far cell is
    // 60001 * 201 = 12060201. Both exceed the bound although only two cells are stored, so the
    // file stays small.
    out.write(
        ArchivoCompuesto(Libro({{0, 0, QStringLiteral("Codigo")}, {60000, 200, QStringLiteral("lejos")}}, 65536, 256)));
    out.close();
    QString script;
    EXPECT_EQ(test::Rechazo([&] { ExcelToMySQLScript(f, QStringLiteral("T"), script); }),
              QStringLiteral("Imposible Abrir ") + f +
                  QStringLiteral(": la hoja tiene más de 2000000 celdas, más de las que se leen"));
}

// Whatever happens to the reader (it dies, it says nonsense, it is missing),
// the module only learns that the file cannot be read.
TEST(XlsLecturaTest, AReaderThatDiesOrTalksNonsenseIsAFileThatCannotBeRead)
{
    ScriptedSeam seam;
    QTemporaryDir dir;
    const QString f = dir.filePath(QStringLiteral("precios.xls"));
    QFile out(f);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(ArchivoCompuesto(Libro({{0, 0, QStringLiteral("Codigo")}}, 1, 1)));
    out.close();
    // Makes a shell script that stands in for the reader. It uses EXPECT because an ASSERT cannot
    // return from a lambda that yields a value.
    auto lector = [&](const QString& nombre, const QByteArray& cuerpo) {
        const QString p = dir.filePath(nombre);
        QFile s(p);
        EXPECT_TRUE(s.open(QIODevice::WriteOnly));
        s.write("#!/bin/sh\n" + cuerpo + "\n");
        s.close();
        // Without the execute permission the script could not start, and the cases would exercise
        // the launch failure instead of a bad reply.
        s.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        return p;
    };
    // The reader program is a setting that outlives each call, so the current one is kept to be
    // put back at the end. The checks in between are EXPECTs, which let a failing case still reach
    // that restore.
    const QString propio = ProgramaLectorXls();
    struct Caso {
        QString programa;
        QString motivo;
    };
    // The doubled backslashes reach the shell as octal escapes, which printf turns into raw bytes.
    // "mudo" exits with 0 and no output, so a successful exit alone does not count as a reading.
    const Caso casos[] = {
        {lector(QStringLiteral("muere"), "kill -SEGV $$"), QStringLiteral("el archivo no es una planilla")},
        {lector(QStringLiteral("basura"), "printf 'TXL1\\001\\000\\000\\000\\001\\000\\377'"),
         QStringLiteral("el archivo no es una planilla")},
        {lector(QStringLiteral("fuera"),
                "printf 'TXL1\\001\\000\\000\\000\\001\\000\\007\\000\\000\\000\\000\\000\\003\\377\\377\\377\\377'"),
         QStringLiteral("el archivo no es una planilla")},
        {lector(QStringLiteral("mudo"), "exit 0"), QStringLiteral("el archivo no es una planilla")},
    };
    for (const Caso& c : casos) {
        SetProgramaLectorXls(c.programa);
        HojaPlanilla hoja;
        QString error;
        error = test::Rechazo([&] { LeerPrimeraHoja(f, hoja); });
        EXPECT_FALSE(error.isEmpty()) << c.programa.toStdString();
        EXPECT_EQ(error, c.motivo) << c.programa.toStdString();
        EXPECT_EQ(hoja.Filas(), 0);
    }
    SetProgramaLectorXls(dir.filePath(QStringLiteral("no-existe")));
    HojaPlanilla hoja;
    QString error;
    error = test::Rechazo([&] { LeerPrimeraHoja(f, hoja); });
    EXPECT_FALSE(error.isEmpty());
    EXPECT_TRUE(error.startsWith(QStringLiteral("no se pudo iniciar el lector de planillas"))) << error.toStdString();
    // Reading the same file again shows that the earlier failures leave nothing behind.
    SetProgramaLectorXls(propio);
    EXPECT_EQ(test::Rechazo([&] { LeerPrimeraHoja(f, hoja); }), QString());
}

// Damaged copies of a good file: read or refused, never a fault here.
TEST(XlsLecturaTest, DamagedFilesAreReadOrRefusedInTheReadersProcess)
{
    QTemporaryDir dir;
    const QByteArray bueno = ArchivoCompuesto(Libro({{0, 0, QStringLiteral("Codigo")},
                                                     {1, 0, QStringLiteral("a,b ñandú")},
                                                     {1, 1, QString(), 12.5},
                                                     {2, 2, QString(), 45356, true}},
                                                    3, 3));
    // A fixed seed repeats the same damage on every run, so a failing index can be reproduced. The
    // unsigned arithmetic wraps by definition, and the shift drops the low bits, which vary least
    // in this kind of generator. The argument n must not be 0.
    quint32 semilla = 19;
    auto azar = [&](quint32 n) {
        semilla = semilla * 1103515245u + 12345u;
        return (semilla >> 8) % n;
    };
    for (int i = 0; i < 60; ++i) {
        QByteArray b = bueno;
        // Overwrites 1 to 16 bytes. n is drawn once, in the loop's initialiser, so the bound stays
        // put while azar is called for offsets and values.
        for (int k = 0, n = 1 + int(azar(16)); k < n; ++k)
            b[int(azar(quint32(b.size())))] = char(azar(256));
        const QString f = dir.filePath(QStringLiteral("danado%1.xls").arg(i));
        QFile out(f);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(b);
        out.close();
        HojaPlanilla hoja;
        QString error;
        error = test::Rechazo([&] { LeerPrimeraHoja(f, hoja); });
        // Either outcome is accepted. What must hold after a successful reading is that the sheet
        // is rectangular, each row having as many texts as there are columns.
        if (error.isEmpty()) {
            for (const QStringList& fila : hoja.filas)
                EXPECT_EQ(fila.size(), hoja.columnas);
        } else {
            EXPECT_FALSE(error.isEmpty());
        }
    }
}
