// Documents attached to a voucher, through the test server's own file
// store: a.pdf uploaded to voucher 345 lands under its generated plain name
// and comes back byte for byte; a file the server refuses (the name taken)
// leaves no row; one whose server file is gone is an error, not an empty
// file; a removed document leaves the list and keeps its file; the names
// that reach the server and the local copies stay plain.
#include "core/data/ArchivosServidor.h"
#include "core/data/Consulta.h"
#include "core/data/DataModule.h"
#include "core/seam/AppError.h"
#include "core/seam/DbError.h"
#include "core/seam/ErrorAlUsuario.h"
#include "support/QStringPrint.h"
#include "support/TestDb.h"
#include "vouchers/ComprobantesDocs.h"
#include "PruebaComprobantes.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

using namespace trv;
using namespace trv::test;

namespace {

class DocumentosComprobantes : public PruebaComprobantes {
protected:
    DocumentosComprobantes() : PruebaComprobantes(QStringLiteral("docscomp"), true) {}
    void TearDown() override
    {
        for (const QString& f : m_archivos)
            QFile::remove(Servidor(f));
        PruebaComprobantes::TearDown();
    }
    // Where the server keeps a name of its store.
    QString Servidor(const QString& nombre)
    {
        QString datos = Valor<QString>(QStringLiteral("SELECT @@datadir"));
        if (!datos.endsWith(QLatin1Char('/')))
            datos += QLatin1Char('/');
        return datos + nombre;
    }
    QString Texto(const QString& sql) { return OtraSesion(schema).Valor(sql).toString(); }
    QStringList m_archivos;
};

QByteArray Pdf()
{
    QByteArray b("%PDF-1.4\n");
    for (int i = 0; i < 256; ++i)
        b.append(char(i)); // every byte value, NUL included
    b.append("\n%%EOF\n");
    return b;
}

} // namespace

TEST_F(DocumentosComprobantes, AnUploadedFileComesBackByteForByteAndARemovedOneKeepsItsFile)
{
    const TRComprobanteDoc d = SubirDocComprobante(345, QStringLiteral("/home/ana/escaneos/a.pdf"), Pdf());
    m_archivos << d.FileNameServer;
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^_DBsFiles/1Comp_0000000345@\\d{1,5}\\.pdf$"))
                    .match(d.FileNameServer)
                    .hasMatch())
        << d.FileNameServer.toStdString();
    QFile f(Servidor(d.FileNameServer));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), Pdf());
    f.close();

    QList<TRComprobanteDoc> docs = GetComprobanteDocs(345);
    ASSERT_EQ(docs.size(), 1);
    EXPECT_EQ(docs[0].FileName, "a.pdf");
    EXPECT_EQ(docs[0].IdUsuario, 1);
    EXPECT_EQ(docs[0].Estado, 20);
    EXPECT_EQ(Texto(QStringLiteral("SELECT TIMESTAMPDIFF(MINUTE, FechaHoraAlta, NOW()) < 2 FROM ComprobantesDocs")),
              "1");
    EXPECT_EQ(BajarDocComprobante(docs[0]), Pdf());
    EXPECT_EQ(TituloTabDocumentos(int(docs.size())), "Documentos (1)");

    EliminarDocComprobante(docs[0].IdCompsDoc);
    EXPECT_TRUE(GetComprobanteDocs(345).isEmpty());
    EXPECT_EQ(Texto(QStringLiteral("SELECT Estado FROM ComprobantesDocs")), "22");
    EXPECT_TRUE(QFile::exists(Servidor(d.FileNameServer)));
}

TEST_F(DocumentosComprobantes, AServerThatRefusesTheFileLeavesNoRow)
{
    const TRComprobanteDoc d = SubirDocComprobante(346, QStringLiteral("b.png"), QByteArray("uno"), 77);
    m_archivos << d.FileNameServer;
    EXPECT_EQ(d.FileNameServer, "_DBsFiles/1Comp_0000000346@77.png");
    // The same name again: the server does not overwrite its files.
    EXPECT_THROW(SubirDocComprobante(346, QStringLiteral("c.png"), QByteArray("dos"), 77), DbError);
    EXPECT_EQ(Texto(QStringLiteral("SELECT COUNT(*) FROM ComprobantesDocs WHERE Id_Comprobante = 346")), "1");
    EXPECT_EQ(BajarDocComprobante(d), QByteArray("uno"));
    // No temporary table is left behind on the connection.
    EXPECT_NO_THROW(Conexion().exec(QStringLiteral("CREATE TEMPORARY TABLE ArchivoServidorTmp (x INT)")));
    Conexion().exec(QStringLiteral("DROP TEMPORARY TABLE ArchivoServidorTmp"));
}

TEST_F(DocumentosComprobantes, AMissingServerFileIsToldNotGivenAsAnEmptyFile)
{
    const TRComprobanteDoc d = SubirDocComprobante(347, QStringLiteral("c.txt"), QByteArray("texto"));
    ASSERT_TRUE(QFile::remove(Servidor(d.FileNameServer)));
    try {
        BajarDocComprobante(d);
        ADD_FAILURE() << "no error";
    } catch (const ErrorAlUsuario& e) {
        EXPECT_EQ(e.text(), kErrArchivoServidorIlegible + d.FileNameServer);
    }
    // A stored server name outside the store never reaches the server.
    for (const char* nombre : {"../../etc/passwd", "_DBsFiles/../mysql/user.frm", "_DBsFiles/sub/x.pdf",
                               "_DBsFiles/x.pdf' OR '1", "/tmp/x", ""}) {
        TRComprobanteDoc malo = d;
        malo.FileNameServer = QString::fromUtf8(nombre);
        EXPECT_THROW(BajarDocComprobante(malo), ErrorAlUsuario) << nombre;
        EXPECT_THROW(GuardarArchivoServidor(malo.FileNameServer, QByteArray("x")), AppError) << nombre;
    }
}

TEST_F(DocumentosComprobantes, NamesReachingTheServerAndLocalCopiesStayPlain)
{
    struct Caso {
        const char* subido;
        const char* extension;
        const char* local;
    };
    const Caso casos[] = {
        {"a.pdf", ".pdf", "a.pdf"},
        {"C:\\Docs\\Factura 12.PNG", ".PNG", "Factura 12.PNG"},
        {"../../.bashrc", ".bashrc", ".bashrc"},
        {"../../x", "", "x"},
        {"informe.p/../df", "", "df"},
        {"raro.p'd;f", ".pdf", "raro.p'd;f"},
        {"sin_extension", "", "sin_extension"},
        {"..", "", "documento"},
        {"", "", "documento"},
        {"a.muyextensionlarga", ".muyextensi", "a.muyextensionlarga"},
    };
    for (const Caso& c : casos) {
        const QString subido = QString::fromUtf8(c.subido);
        EXPECT_EQ(ExtensionArchivoServidor(subido), QString::fromUtf8(c.extension)) << c.subido;
        EXPECT_EQ(NombreLocalSeguro(subido), QString::fromUtf8(c.local)) << c.subido;
        const QString servidor = NombreServidorDocComprobante(9, 5, ExtensionArchivoServidor(subido));
        EXPECT_TRUE(EsNombreArchivoServidorValido(servidor)) << servidor.toStdString();
        EXPECT_TRUE(servidor.startsWith(QStringLiteral("_DBsFiles/1Comp_0000000009@5"))) << servidor.toStdString();
    }
    EXPECT_EQ(NombreEscaneo(QDateTime(QDate(2026, 12, 16), QTime(8, 5, 9))), "Escaneo_20261216_080509.jpg");
    EXPECT_EQ(FiltroDescargaDoc(QStringLiteral("a.pdf")), "Archivos .pdf|*.pdf");
    EXPECT_EQ(FiltroDescargaDoc(QStringLiteral("x")), "Archivos|*");
}

// Names longer than a file name may be are cut by the bytes of their encoded
// name, never in the middle of a character, keeping a short extension: 300
// "Ñ" are 600 bytes, and a cut by characters left 360. The copy is written;
// the store's name of a long base stays within the store's bound.
TEST_F(DocumentosComprobantes, LongNamesAreCutByTheBytesOfTheirEncodedName)
{
    const QString enie(300, QChar(0x00D1));
    QString emoji;
    for (int i = 0; i < 100; ++i)
        emoji += QString::fromUtf8("\xF0\x9F\x98\x80"); // four bytes, two UTF-16 units
    const struct {
        QString subido;
        QString local;
    } casos[] = {
        {enie, QString(90, QChar(0x00D1))},
        {enie + QStringLiteral(".pdf"), QString(88, QChar(0x00D1)) + QStringLiteral(".pdf")},
        {QStringLiteral("a") + enie,
         QStringLiteral("a") + QString(89, QChar(0x00D1))}, // 179 bytes: the next one does not fit
        {emoji + QStringLiteral(".png"), emoji.left(2 * 44) + QStringLiteral(".png")},
        {QString(179, QLatin1Char('x')) + QStringLiteral(" ") + enie, QString(179, QLatin1Char('x'))},
        {QString(180, QLatin1Char('x')), QString(180, QLatin1Char('x'))},
        {enie + QStringLiteral(".una-extension-muy-larga"), QString(90, QChar(0x00D1))},
    };
    const QString carpeta = CarpetaPrivadaDocumentos();
    for (const auto& c : casos) {
        const QString local = NombreLocalSeguro(c.subido);
        EXPECT_EQ(local, c.local) << local.size();
        EXPECT_LE(QFile::encodeName(local).size(), 180);
        EXPECT_FALSE(local.isEmpty() || local.back().isHighSurrogate());
        const QString copia = EscribirCopiaPrivada(carpeta, c.subido, QByteArray("uno"));
        EXPECT_EQ(copia, QDir(carpeta).filePath(c.local));
        QFile f(copia);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), QByteArray("uno"));
        f.close();
        QFile::remove(copia);
    }
    // The store keeps its files from run to run: each name of its own.
    const QString unico = QString::number(QCoreApplication::applicationPid()) + QLatin1Char('_') +
                          QString::number(QDateTime::currentMSecsSinceEpoch()) + QLatin1Char('_');
    for (const QString& base : {unico + QString(300, QLatin1Char('x')),
                                unico + QStringLiteral("Comp_") + enie + QString(200, QLatin1Char('y'))}) {
        const QString servidor = NombreArchivoServidor(base, QStringLiteral(".pdf"));
        EXPECT_TRUE(EsNombreArchivoServidorValido(servidor)) << servidor.toStdString();
        EXPECT_EQ(servidor.size(), 180);
        EXPECT_TRUE(servidor.endsWith(QStringLiteral(".pdf")));
        EXPECT_NO_THROW(GuardarArchivoServidor(servidor, QByteArray("dos")));
        EXPECT_EQ(LeerArchivoServidor(servidor), QByteArray("dos"));
    }
}

TEST_F(DocumentosComprobantes, ACopyIsWrittenInsideThePrivateFolderOnly)
{
    const QString carpeta = CarpetaPrivadaDocumentos();
    EXPECT_EQ(QFileInfo(carpeta).permissions() &
                  (QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther |
                   QFileDevice::WriteOther | QFileDevice::ExeOther),
              QFileDevice::Permissions());
    const QString a = EscribirCopiaPrivada(carpeta, QStringLiteral("../../x"), QByteArray("uno"));
    EXPECT_EQ(a, QDir(carpeta).filePath(QStringLiteral("x")));
    // An earlier copy of that name is overwritten; a link in its place is
    // replaced, not followed.
    QTemporaryDir otra;
    const QString blanco = otra.filePath(QStringLiteral("blanco"));
    QFile::remove(a);
    ASSERT_TRUE(QFile::link(blanco, a));
    EXPECT_EQ(EscribirCopiaPrivada(carpeta, QStringLiteral("x"), QByteArray("dos")), a);
    EXPECT_FALSE(QFile::exists(blanco));
    EXPECT_FALSE(QFileInfo(a).isSymLink());
    QFile f(a);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("dos"));
    const QFileDevice::Permissions otros = QFileDevice::ExeOwner | QFileDevice::ExeUser | QFileDevice::ReadGroup |
                                           QFileDevice::WriteGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                           QFileDevice::WriteOther | QFileDevice::ExeOther;
    EXPECT_EQ(QFileInfo(a).permissions() & otros, QFileDevice::Permissions());
    EXPECT_FALSE(QFileInfo(a).isExecutable());
    QFile::remove(a);
}
