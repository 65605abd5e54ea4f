// The digital VAT book's files go in together: a failure on any of them
// leaves every file of the folder as it was, and no report is made.
#include "core/data/DataModule.h"
#include "core/settings/ArchivosTexto.h"
#include "taxexports/LibroIVADigital.h"
#include "vouchers/Comprobantes.h"
#include "support/ScriptedSeam.h"
#include "support/TempProgramFolder.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>

#include <cerrno>
#include <cstring>

using namespace trv;
using namespace trv::test;

namespace {

// Maps each file name in the folder to its full bytes, so two snapshots compare with a single ==.
// Hidden files are listed too, so a leftover temporary file shows up as an extra key. A file that
// can't be opened is kept with "?" as its content instead of dropping out of the map.
QMap<QString, QByteArray> Foto(const QString& carpeta)
{
    QMap<QString, QByteArray> foto;
    for (const QFileInfo& f : QDir(carpeta).entryInfoList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot)) {
        QFile a(f.filePath());
        foto.insert(f.fileName(), a.open(QIODevice::ReadOnly) ? a.readAll() : QByteArray("?"));
    }
    return foto;
}

} // namespace

class LibroIVAEscrituraTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // Built once for the suite and shared through the static schema name; each test still gets
        // its own connection and temporary folder.
        schema = FreshCompany(QStringLiteral("libroivafull"), true,
                              {QStringLiteral("tests/taxexports/seeds/libroiva/010-compras-agosto.sql"),
                               QStringLiteral("tests/taxexports/seeds/libroiva/020-ventas-agosto.sql")});
    }
    void SetUp() override
    {
        ConnectModule(schema);
        DefinirComprobantesAUtilizar(0);
        ASSERT_TRUE(dir.isValid());
        op.IdEntidad = 1;
        // Month 8 matches the August purchases and sales that the seed scripts load.
        op.Mes = 8;
        op.Anio = 2026;
        op.TRegistro = TRegistroLibroIVA::Compras;
    }
    void TearDown() override
    {
        // The hook set by a test captures that test's locals by reference, so it must be cleared
        // here even when an ASSERT returns early.
        SetFallaArchivosParaPruebas(nullptr);
        LiberarDataModule();
    }
    // A run into the folder; true when it wrote its files.
    bool Exportar()
    {
        TPreguntasPantalla p;
        const QString cbte = QDir(dir.path()).filePath(QStringLiteral("LIBRO_IVA_DIGITAL_COMPRAS_CBTE.TXT"));
        p.ArchivoAGuardar = [cbte](const FileDialogRequest&) { return std::optional<QString>(cbte); };
        p.Confirmar = [](const QString&) { return true; }; // the earlier run's files are replaced
        return exp.Exportar(op, p).Exportado;
    }
    QString UltimoMensaje() const
    {
        // exp is reused between runs, so this is read straight after the run being checked.
        const QStringList m = exp.Resultado().TextosMensajes();
        return m.isEmpty() ? QString() : m.last();
    }
    static inline QString schema;
    TempProgramFolder program;
    ScriptedSeam seam;
    QTemporaryDir dir;
    TOpcionesLibroIVA op;
    TLibroIVADigital exp;
};

// The voucher file written and its rate file empty was what a full disk did.
TEST_F(LibroIVAEscrituraTest, AFailureOnAnyFileOfTheBookLeavesTheFolderAsItWas)
{
    ASSERT_TRUE(Exportar());
    const QMap<QString, QByteArray> antes = Foto(dir.path());
    // The loops below skip files missing from the first run; without this check the rate file
    // could drop out of the test unnoticed.
    ASSERT_TRUE(antes.contains(QStringLiteral("LIBRO_IVA_DIGITAL_COMPRAS_ALICUOTAS.TXT")));
    const QStringList archivos = {QStringLiteral("LIBRO_IVA_DIGITAL_COMPRAS_CBTE.TXT"),
                                  QStringLiteral("LIBRO_IVA_DIGITAL_COMPRAS_ALICUOTAS.TXT"),
                                  QStringLiteral("LIBRO_IVA_DIGITAL_IMPORTACION_BIENES_ALICUOTA.TXT")};
    for (const char* paso : {"escribir", "renombrar"}) {
        for (const QString& archivo : archivos) {
            // A file the book doesn't produce would never trigger the hook, and the run expected
            // to fail would succeed.
            if (!antes.contains(archivo))
                continue;
            SCOPED_TRACE(std::string(paso) + " " + archivo.toStdString());
            // Returns an errno for one step on one file and 0 for the rest. With "renombrar" and
            // the rate file, the voucher file's steps get 0 and only the rate file's rename gets
            // ENOSPC.
            SetFallaArchivosParaPruebas([&](const char* p, const QString& nombre) {
                return std::strcmp(p, paso) == 0 && QFileInfo(nombre).fileName() == archivo ? ENOSPC : 0;
            });
            EXPECT_FALSE(Exportar());
            EXPECT_EQ(Foto(dir.path()), antes);
            // The message must carry the final path of the file that failed. Both values go in one
            // arg() call, so a % sequence in the path isn't taken for a placeholder.
            EXPECT_EQ(UltimoMensaje(),
                      QStringLiteral("No se pudo escribir el archivo %1: %2")
                          .arg(QDir(dir.path()).filePath(archivo), QString::fromLocal8Bit(std::strerror(ENOSPC))));
        }
    }
    // Room again: every file holds this run, once.
    SetFallaArchivosParaPruebas(nullptr);
    ASSERT_TRUE(Exportar());
    for (const QString& archivo : archivos) {
        if (!antes.contains(archivo))
            continue;
        QFile f(QDir(dir.path()).filePath(archivo));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        // Same data and options, so the bytes must equal the first run's; appended output would
        // come out longer.
        EXPECT_EQ(f.readAll(), antes.value(archivo)) << archivo.toStdString();
    }
}
