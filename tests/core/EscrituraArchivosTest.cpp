// Files written whole or not at all: a failure at any step of a group of
// files (a full disk, a folder that cannot be written) leaves the folder as
// it was, byte for byte, and the message names the file and the system's
// reason.
#include "core/messages/AppMessage.h"
#include "core/seam/AppError.h"
#include "core/settings/ArchivosTexto.h"
#include "core/text/Textos.h"
#include "support/QStringPrint.h"
#include "support/ScriptedSeam.h"
#include "support/TempProgramFolder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <cerrno>
#include <cstring>
#include <csignal>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace trv;
using namespace trv::test;

namespace {

// Every file of a folder, hidden ones too: name, permissions and bytes.
QMap<QString, QByteArray> Foto(const QString& carpeta)
{
    QMap<QString, QByteArray> foto;
    const QDir d(carpeta);
    for (const QFileInfo& f : d.entryInfoList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
        foto.insert(f.fileName(), QByteArray::number(int(f.permissions()), 16) + ':' + ReadAll(f.filePath()));
    return foto;
}

QString Razon(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

class EscrituraTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        WriteAll(Ruta(QStringLiteral("a.txt")), "primera corrida A\r\n");
        WriteAll(Ruta(QStringLiteral("b.txt")), "primera corrida B\r\n");
        QFile::setPermissions(Ruta(QStringLiteral("b.txt")),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup);
    }
    void TearDown() override { SetFallaArchivosParaPruebas(nullptr); }
    QString Ruta(const QString& nombre) const { return QDir(dir.path()).filePath(nombre); }

    // A group of two existing files and a new one.
    void Grupo(GrupoArchivosTxt& g) const
    {
        g.AgregarLinea(Ruta(QStringLiteral("a.txt")), QStringLiteral("segunda A ñ"));
        g.AgregarLinea(Ruta(QStringLiteral("b.txt")), QString(20000, QLatin1Char('b')));
        g.AgregarLinea(Ruta(QStringLiteral("c.txt")), QStringLiteral("nueva C"));
    }

    QTemporaryDir dir;
};

} // namespace

TEST_F(EscrituraTest, AGroupChangesEveryFileAndKeepsTheirPermissions)
{
    GrupoArchivosTxt g;
    Grupo(g);
    g.AgregarLinea(Ruta(QStringLiteral("a.txt")), QStringLiteral("otra A"));
    g.Confirmar();
    EXPECT_TRUE(g.Vacio());
    EXPECT_EQ(ReadAll(Ruta(QStringLiteral("a.txt"))), QByteArray("primera corrida A\r\nsegunda A \xF1\r\notra A\r\n"));
    EXPECT_EQ(ReadAll(Ruta(QStringLiteral("b.txt"))),
              QByteArray("primera corrida B\r\n") + QByteArray(20000, 'b') + "\r\n");
    EXPECT_EQ(ReadAll(Ruta(QStringLiteral("c.txt"))), QByteArray("nueva C\r\n"));
    EXPECT_EQ(QFile::permissions(Ruta(QStringLiteral("b.txt"))), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                                     QFileDevice::ReadUser | QFileDevice::WriteUser |
                                                                     QFileDevice::ReadGroup);
    // Nothing else is left in the folder.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 3);
}

// A file started afresh holds only the new bytes (and lines added after),
// with its permissions; an empty one is written empty; the others of the
// group are appended to as usual.
TEST_F(EscrituraTest, AFileReplacedInAGroupHoldsOnlyItsNewContent)
{
    GrupoArchivosTxt g;
    g.AgregarLinea(Ruta(QStringLiteral("a.txt")), QStringLiteral("se pierde"));
    g.Reemplazar(Ruta(QStringLiteral("a.txt")), BytesLineaTxt(QStringLiteral("nueva A")));
    g.AgregarLinea(Ruta(QStringLiteral("a.txt")), QStringLiteral("otra A"));
    g.Reemplazar(Ruta(QStringLiteral("b.txt")), QByteArray());
    g.AgregarLinea(Ruta(QStringLiteral("c.txt")), QStringLiteral("nueva C"));
    g.Confirmar();
    EXPECT_EQ(ReadAll(Ruta(QStringLiteral("a.txt"))), QByteArray("nueva A\r\notra A\r\n"));
    EXPECT_EQ(ReadAll(Ruta(QStringLiteral("b.txt"))), QByteArray());
    EXPECT_TRUE(QFile::exists(Ruta(QStringLiteral("b.txt"))));
    EXPECT_EQ(QFile::permissions(Ruta(QStringLiteral("b.txt"))), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                                     QFileDevice::ReadUser | QFileDevice::WriteUser |
                                                                     QFileDevice::ReadGroup);
    EXPECT_EQ(ReadAll(Ruta(QStringLiteral("c.txt"))), QByteArray("nueva C\r\n"));

    // A failure leaves the old content: nothing is emptied before every file is whole.
    const QMap<QString, QByteArray> antes = Foto(dir.path());
    SetFallaArchivosParaPruebas([](const char* paso, const QString& archivo) {
        return std::strcmp(paso, "renombrar") == 0 && QFileInfo(archivo).fileName() == QStringLiteral("c.txt") ? ENOSPC
                                                                                                               : 0;
    });
    g.Reemplazar(Ruta(QStringLiteral("a.txt")), QByteArray());
    g.Reemplazar(Ruta(QStringLiteral("c.txt")), BytesLineaTxt(QStringLiteral("x")));
    EXPECT_THROW(g.Confirmar(), ErrorArchivo);
    EXPECT_EQ(Foto(dir.path()), antes);
}

// A value typed in a field that does not convert is shown whole, quotes and
// digits included, not cleaned as other failures are.
TEST_F(EscrituraTest, AFieldValueThatDoesNotConvertIsShownAsItStands)
{
    TempProgramFolder program;
    ScriptedSeam seam;
    const QString texto = QStringLiteral("El valor \"20x6\" del campo Año no es un número entero válido.");
    EXPECT_FALSE(RunGuarded([&] { throw ErrorValorCampo(texto); }));
    EXPECT_EQ(seam.messages(), QStringList{texto});
}

TEST_F(EscrituraTest, AFailureAtAnyStepOfAnyFileLeavesTheFolderAsItWas)
{
    // "aparte": the old file can be kept aside neither under a second name
    // nor as a copy (the copy's write fails).
    struct Paso {
        const char* paso;
        int error;
    };
    const Paso pasos[] = {{"abrir", EACCES}, {"escribir", ENOSPC}, {"aparte", ENOSPC}, {"renombrar", EROFS}};
    const QStringList archivos = {QStringLiteral("a.txt"), QStringLiteral("b.txt"), QStringLiteral("c.txt")};
    const QMap<QString, QByteArray> antes = Foto(dir.path());
    for (const Paso& p : pasos) {
        for (const QString& archivo : archivos) {
            const bool aparte = std::strcmp(p.paso, "aparte") == 0;
            if (aparte && archivo == QStringLiteral("c.txt"))
                continue; // a new file has no old one to keep
            SCOPED_TRACE(std::string(p.paso) + " " + archivo.toStdString());
            int escrituras = 0;
            SetFallaArchivosParaPruebas([&](const char* paso, const QString& nombre) {
                if (QFileInfo(nombre).fileName() != archivo)
                    return 0;
                if (aparte) {
                    if (std::strcmp(paso, "enlazar") == 0)
                        return EPERM;
                    // The first write is the new content; the second, the copy.
                    return std::strcmp(paso, "escribir") == 0 && ++escrituras == 2 ? p.error : 0;
                }
                return std::strcmp(paso, p.paso) == 0 ? p.error : 0;
            });
            GrupoArchivosTxt g;
            Grupo(g);
            try {
                g.Confirmar();
                ADD_FAILURE() << "no failure raised";
            } catch (const ErrorArchivo& e) {
                EXPECT_EQ(e.archivo(), QDir::toNativeSeparators(Ruta(archivo)));
                EXPECT_EQ(e.motivo(), Razon(p.error));
                EXPECT_EQ(e.text(),
                          QStringLiteral("No se pudo escribir el archivo %1: %2").arg(Ruta(archivo), Razon(p.error)));
            }
            SetFallaArchivosParaPruebas(nullptr);
            EXPECT_EQ(Foto(dir.path()), antes);
        }
    }
}

TEST_F(EscrituraTest, WhereTheFolderHasNoSecondNamesTheOldFileIsKeptAsACopy)
{
    // "enlazar" failing for every file: the old contents are copied aside,
    // and a later failure still puts them back.
    SetFallaArchivosParaPruebas([](const char* paso, const QString& nombre) {
        if (std::strcmp(paso, "enlazar") == 0)
            return EPERM;
        if (std::strcmp(paso, "renombrar") == 0 && nombre.endsWith(QLatin1String("c.txt")))
            return ENOSPC;
        return 0;
    });
    const QMap<QString, QByteArray> antes = Foto(dir.path());
    GrupoArchivosTxt g;
    Grupo(g);
    EXPECT_THROW(g.Confirmar(), ErrorArchivo);
    EXPECT_EQ(Foto(dir.path()), antes);
}

TEST_F(EscrituraTest, AppendingALineIsWholeOrNothing)
{
    const QString a = Ruta(QStringLiteral("a.txt"));
    SetFallaArchivosParaPruebas(
        [](const char* paso, const QString&) { return std::strcmp(paso, "escribir") == 0 ? ENOSPC : 0; });
    try {
        AgregaTxt(a, QStringLiteral("registro de 159 caracteres"));
        ADD_FAILURE() << "no failure raised";
    } catch (const ErrorArchivo& e) {
        EXPECT_EQ(e.text(), QStringLiteral("No se pudo escribir el archivo %1: %2").arg(a, Razon(ENOSPC)));
    }
    EXPECT_EQ(ReadAll(a), QByteArray("primera corrida A\r\n"));
    SetFallaArchivosParaPruebas(nullptr);
    AgregaTxt(a, QStringLiteral("B"));
    EXPECT_EQ(ReadAll(a), QByteArray("primera corrida A\r\nB\r\n"));
}

TEST_F(EscrituraTest, ALinkIsFollowedAndStaysALink)
{
    const QString enlace = Ruta(QStringLiteral("enlace.txt"));
    ASSERT_TRUE(QFile::link(Ruta(QStringLiteral("a.txt")), enlace));
    AgregaTxt(enlace, QStringLiteral("por el enlace"));
    EXPECT_TRUE(QFileInfo(enlace).isSymLink());
    EXPECT_EQ(ReadAll(Ruta(QStringLiteral("a.txt"))), QByteArray("primera corrida A\r\npor el enlace\r\n"));
}

// The hook shows a file's failure as it stands: its path and the reason.
TEST_F(EscrituraTest, TheHookShowsThePathAndTheReasonWhole)
{
    TempProgramFolder program;
    ScriptedSeam seam;
    const QString ruta = QStringLiteral("/tmp/rel.full/sicore-2025.txt");
    EXPECT_FALSE(RunGuarded([&] { throw ErrorArchivo(ruta, Razon(ENOSPC)); }));
    EXPECT_EQ(
        seam.messages(),
        QStringList{QStringLiteral("No se pudo escribir el archivo /tmp/rel.full/sicore-2025.txt: ") + Razon(ENOSPC)});
}

// A real full disk: a small memory file system (needs the administrator;
// skipped otherwise).
TEST_F(EscrituraTest, ARealFullDiskLeavesTheFileAsItWas)
{
    QTemporaryDir montaje;
    ASSERT_TRUE(montaje.isValid());
    const QByteArray punto = QFile::encodeName(montaje.path());
    if (geteuid() != 0 || ::mount("tmpfs", punto.constData(), "tmpfs", 0, "size=64k") != 0)
        GTEST_SKIP() << "no small file system can be mounted here";
    auto desmontar = qScopeGuard([&] { ::umount2(punto.constData(), MNT_DETACH); });
    const QString archivo = QDir(montaje.path()).filePath(QStringLiteral("Retenciones de IVA - Marzo2025.txt"));
    const QByteArray viejo = QByteArray(20000, 'r') + "\r\n";
    WriteAll(archivo, viejo);
    const QMap<QString, QByteArray> antes = Foto(montaje.path());
    GrupoArchivosTxt g;
    g.AgregarLinea(archivo, QString(30000, QLatin1Char('n')));
    try {
        g.Confirmar();
        ADD_FAILURE() << "the disk did not fill";
    } catch (const ErrorArchivo& e) {
        EXPECT_EQ(e.text(), QStringLiteral("No se pudo escribir el archivo %1: %2").arg(archivo, Razon(ENOSPC)));
    }
    EXPECT_EQ(Foto(montaje.path()), antes);
    EXPECT_EQ(ReadAll(archivo), viejo);
}

// A temporary file's name is made from its file's: a name near the system's
// limit still gets one, and a name beyond it ends at once with the system's
// reason instead of looking for a free name forever.
TEST_F(EscrituraTest, NamesNearTheSystemsLimitAreWrittenAndOnesBeyondItFailAtOnce)
{
    const struct {
        QString nombre;
        int error; // 0: written
    } casos[] = {
        {QString(232, QLatin1Char('a')) + QStringLiteral(".txt"), 0},
        {QString(119, QChar(0x00D1)), 0},
        {QString(300, QLatin1Char('a')), ENAMETOOLONG},
        {QString(128, QChar(0x00D1)), ENAMETOOLONG},
    };
    for (const auto& c : casos) {
        const QString archivo = Ruta(c.nombre);
        const auto antes = Foto(dir.path());
        try {
            AgregaTxt(archivo, QStringLiteral("una línea"));
            EXPECT_EQ(c.error, 0) << c.nombre.size();
            EXPECT_EQ(ReadAll(archivo), QByteArray("una l\xEDnea\r\n"));
            auto despues = Foto(dir.path());
            despues.remove(c.nombre);
            EXPECT_EQ(despues, antes) << "nothing else is left in the folder";
        } catch (const ErrorArchivo& e) {
            EXPECT_EQ(e.motivo(), Razon(c.error)) << c.nombre.size();
            EXPECT_EQ(Foto(dir.path()), antes);
        }
    }
}

// An export killed while writing leaves its temporary file beside the file.
// The next write into that folder removes it; while its writer lives, it stays.
// Temporaries of another machine or without the mark of this program stay.
TEST_F(EscrituraTest, TemporariesOfAKilledWriterGoWithTheNextWriteAndALiveWritersStay)
{
    const pid_t hijo = ::fork();
    ASSERT_GE(hijo, 0);
    if (hijo == 0) {
        // The writer stops for good just before its file would be moved into place.
        SetFallaArchivosParaPruebas([](const char* paso, const QString&) {
            if (std::strcmp(paso, "renombrar") == 0)
                for (;;)
                    ::pause();
            return 0;
        });
        try {
            AgregaTxt(Ruta(QStringLiteral("hijo.txt")), QStringLiteral("del hijo"));
        } catch (...) {
        }
        ::_exit(0);
    }
    auto terminar = qScopeGuard([&] {
        ::kill(hijo, SIGKILL);
        ::waitpid(hijo, nullptr, 0);
    });
    const QString marcaHijo = MarcaTemporal(hijo);
    auto temporalesDelHijo = [&] {
        return QDir(dir.path())
            .entryList({QStringLiteral(".hijo.txt.") + marcaHijo + QStringLiteral("*.tmp")},
                       QDir::Files | QDir::Hidden);
    };
    for (int i = 0; i < 3000 && temporalesDelHijo().isEmpty(); ++i)
        ::usleep(10000);
    ASSERT_EQ(temporalesDelHijo().size(), 1) << "the writer never got to its temporary file";

    // Others that stay whatever happens: names of the user's and one of
    // another machine whose process had the same id.
    const QString otraMaquina = marcaHijo.section(QLatin1Char('_'), 1, 1) == QLatin1String("00000000")
                                    ? QStringLiteral("11111111")
                                    : QStringLiteral("00000000");
    const QStringList ajenos = {QStringLiteral(".hijo.txt.tmp"), QStringLiteral("hijo.txt.trv%1.tmp").arg(hijo),
                                QStringLiteral(".hijo.txt.trv%1_%2_0123456789ab.tmp").arg(hijo).arg(otraMaquina)};
    for (const QString& n : ajenos)
        WriteAll(Ruta(n), "ajeno");

    AgregaTxt(Ruta(QStringLiteral("a.txt")), QStringLiteral("mientras vive"));
    EXPECT_EQ(temporalesDelHijo().size(), 1) << "a live writer's temporary file stays";

    terminar.dismiss();
    ASSERT_EQ(::kill(hijo, SIGKILL), 0);
    ASSERT_EQ(::waitpid(hijo, nullptr, 0), hijo);
    // A work folder of the dead writer, with what it held.
    const QString carpeta = Ruta(QStringLiteral(".arbanet.") + marcaHijo + QStringLiteral("Ab12Cd"));
    ASSERT_TRUE(QDir().mkpath(carpeta));
    WriteAll(QDir(carpeta).filePath(QStringLiteral("lote.txt")), "a medias");

    AgregaTxt(Ruta(QStringLiteral("a.txt")), QStringLiteral("muerto"));
    EXPECT_TRUE(temporalesDelHijo().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(carpeta));
    for (const QString& n : ajenos)
        EXPECT_TRUE(QFileInfo::exists(Ruta(n))) << qPrintable(n);
    EXPECT_FALSE(QFileInfo::exists(Ruta(QStringLiteral("hijo.txt"))));
    EXPECT_EQ(ReadAll(Ruta(QStringLiteral("a.txt"))), QByteArray("primera corrida A\r\nmientras vive\r\nmuerto\r\n"));
}

// A file written whole beside its place takes that place as it is (the same
// file, not a copy), with the permissions of the file it replaces and the old
// content gone; with a line added after it, or from another folder, it is
// copied and stays its owner's.
// A failure of any file of the group leaves the folder as it was before the
// file was written.
TEST_F(EscrituraTest, AFileWrittenBesideItsPlaceIsMovedInWhole)
{
    const auto escribirJunto = [&](const QString& destino, const QByteArray& bytes) {
        const QString nombre = NombreTemporalJunto(destino, ".tmp");
        WriteAll(nombre, bytes);
        return nombre;
    };
    const auto inodo = [](const QString& nombre) {
        struct stat st {};
        return ::stat(QFile::encodeName(nombre).constData(), &st) == 0 ? st.st_ino : ino_t(0);
    };
    const QMap<QString, QByteArray> antes = Foto(dir.path());
    const QString a = Ruta(QStringLiteral("a.txt")), b = Ruta(QStringLiteral("b.txt")),
                  c = Ruta(QStringLiteral("c.txt"));

    // A failure: nothing moved, the written files gone with it.
    SetFallaArchivosParaPruebas([](const char* paso, const QString& archivo) {
        return std::strcmp(paso, "renombrar") == 0 && QFileInfo(archivo).fileName() == QStringLiteral("c.txt") ? EROFS
                                                                                                               : 0;
    });
    {
        GrupoArchivosTxt g;
        g.Mover(a, escribirJunto(a, "movido A\r\n"));
        g.Mover(c, escribirJunto(c, "movido C\r\n"));
        EXPECT_THROW(g.Confirmar(), ErrorArchivo);
        EXPECT_EQ(Foto(dir.path()), antes);
    }
    SetFallaArchivosParaPruebas(nullptr);

    GrupoArchivosTxt g;
    const QString nuevoA = escribirJunto(a, "movido A\r\n");
    const ino_t inodoA = inodo(nuevoA);
    g.Mover(a, nuevoA);
    const QString nuevoB = escribirJunto(b, "movido B\r\n");
    g.Mover(b, nuevoB);
    g.AgregarLinea(b, QStringLiteral("después de B"));
    QTemporaryDir otra;
    const QString deOtra = QDir(otra.path()).filePath(QStringLiteral("c.txt"));
    WriteAll(deOtra, "copiado C\r\n");
    g.Mover(c, deOtra);
    g.Confirmar();
    EXPECT_EQ(ReadAll(a), QByteArray("movido A\r\n"));
    EXPECT_EQ(inodo(a), inodoA);
    EXPECT_EQ(ReadAll(b), QByteArray("movido B\r\ndespu\xE9s de B\r\n"));
    EXPECT_EQ(ReadAll(c), QByteArray("copiado C\r\n"));
    EXPECT_TRUE(QFileInfo::exists(deOtra));
    EXPECT_EQ(QFile::permissions(b), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser |
                                         QFileDevice::WriteUser | QFileDevice::ReadGroup);
    EXPECT_EQ(ReadAll(nuevoB), QByteArray("movido B\r\n"));
    QFile::remove(nuevoB);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name),
              (QStringList{QStringLiteral("a.txt"), QStringLiteral("b.txt"), QStringLiteral("c.txt")}));
}
