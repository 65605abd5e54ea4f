#include "core/settings/ArchivosTexto.h"

#include "core/seam/AppError.h"
#include "core/text/Cp1252.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace trv {
namespace {

std::function<int(const char*, const QString&)>& Falla()
{
    static std::function<int(const char*, const QString&)> falla;
    return falla;
}

int Inyectada(const char* paso, const QString& archivo) { return Falla() ? Falla()(paso, archivo) : 0; }

QString Motivo(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

[[noreturn]] void Fallo(const QString& archivo, int error)
{
    throw ErrorArchivo(QDir::toNativeSeparators(archivo), Motivo(error));
}

[[noreturn]] void Fail(const QFile& f) { throw ErrorArchivo(QDir::toNativeSeparators(f.fileName()), f.errorString()); }

void Put(QFile& f, const QString& line)
{
    const QByteArray bytes = BytesLineaTxt(line);
    if (f.write(bytes) != bytes.size())
        Fail(f);
}

QByteArray Nativo(const QString& ruta) { return QFile::encodeName(ruta); }

// The file a name stands for: a link is followed, so that the file it
// points to is the one written and the link stays.
QString Destino(const QString& nombre)
{
    const QFileInfo info(nombre);
    const QString canonico = info.canonicalFilePath();
    return canonico.isEmpty() ? info.absoluteFilePath() : canonico;
}

// 0, or the system error number.
int EscribirTodo(int fd, const QByteArray& bytes, const QString& archivo)
{
    const char* p = bytes.constData();
    qsizetype resto = bytes.size();
    if (const int e = Inyectada("escribir", archivo)) {
        // What a full disk does: part of it goes, then the write fails.
        if (::write(fd, p, size_t(resto / 2)) < 0) {
        }
        return e;
    }
    while (resto > 0) {
        const ssize_t n = ::write(fd, p, size_t(resto));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        if (n == 0)
            return EIO;
        p += n;
        resto -= n;
    }
    return 0;
}

// Whether a file is there and its permissions; 0, or the system error
// number (ENOENT when missing).
int EstadoArchivo(const QString& archivo, mode_t& modo)
{
    struct stat st {};
    if (::stat(Nativo(archivo).constData(), &st) != 0)
        return errno;
    if (!S_ISREG(st.st_mode))
        return S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
    modo = st.st_mode & 07777;
    return 0;
}

// Copies a whole file at the end of an open one, a piece at a time; 0, or
// the system error number.
int CopiarArchivo(int fdDestino, const QString& origen, const QString& paraFallas)
{
    const int fd = ::open(Nativo(origen).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return errno;
    int error = 0;
    QByteArray buffer(1 << 20, Qt::Uninitialized);
    for (;;) {
        const ssize_t n = ::read(fd, buffer.data(), size_t(buffer.size()));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            error = errno;
            break;
        }
        if (n == 0)
            break;
        error = EscribirTodo(fdDestino, QByteArray::fromRawData(buffer.constData(), n), paraFallas);
        if (error != 0)
            break;
    }
    ::close(fd);
    return error;
}

mode_t ModoNuevo()
{
    const mode_t mascara = ::umask(0);
    ::umask(mascara);
    return 0666 & ~mascara;
}

// A name of at most this many bytes can be made in any folder.
constexpr int kMaxNombre = 255;

QString RestoDeNombre(const QString& nombre, int maxBytes)
{
    QString corto = nombre;
    while (!corto.isEmpty() && Nativo(corto).size() > maxBytes) {
        corto.chop(1);
        if (!corto.isEmpty() && corto.back().isHighSurrogate())
            corto.chop(1);
    }
    return corto;
}

// The name of a temporary file or folder of ours: the pid and the host tag
// of its writer, or nothing when it is not one.
struct DuenoTemporal {
    qint64 pid = 0;
    QString host;
};

bool EsTemporalNuestro(const QString& nombre, DuenoTemporal& dueno)
{
    static const QRegularExpression patron(
        QStringLiteral("^\\..*\\.trv([0-9]{1,10})_([0-9a-f]{8})_[0-9A-Za-z]+(\\.tmp|\\.bak)?$"),
        QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch m = patron.match(nombre);
    if (!m.hasMatch())
        return false;
    dueno.pid = m.captured(1).toLongLong();
    dueno.host = m.captured(2);
    return dueno.pid > 0;
}

QString HostTemporal()
{
    static const QString host = [] {
        char nombre[256] = {};
        ::gethostname(nombre, sizeof nombre - 1);
        // FNV-1a: the same tag in every process of this machine.
        quint32 h = 2166136261u;
        for (const char* p = nombre; *p; ++p)
            h = (h ^ quint8(*p)) * 16777619u;
        return QStringLiteral("%1").arg(h, 8, 16, QLatin1Char('0'));
    }();
    return host;
}

bool ProcesoTerminado(qint64 pid)
{
    if (pid <= 0 || pid > std::numeric_limits<pid_t>::max())
        return false;
    if (pid_t(pid) == ::getpid())
        return false;
    return ::kill(pid_t(pid), 0) != 0 && errno == ESRCH;
}

} // namespace

QString MarcaTemporal(qint64 pid) { return QStringLiteral("trv%1_%2_").arg(pid).arg(HostTemporal()); }

QString MarcaTemporal() { return MarcaTemporal(qint64(::getpid())); }

QString NombreTemporalJunto(const QString& archivo, const char* sufijo)
{
    const QFileInfo info(archivo);
    const QString marca = MarcaTemporal();
    for (int intento = 0; intento < 100; ++intento) {
        const QString resto =
            QStringLiteral(".%1%2%3")
                .arg(marca)
                .arg(QRandomGenerator::global()->generate64() & 0xFFFFFFFFFFFFull, 12, 16, QLatin1Char('0'))
                .arg(QLatin1String(sufijo));
        const QString propio = RestoDeNombre(info.fileName(), kMaxNombre - 1 - int(Nativo(resto).size()));
        const QString nombre = info.absoluteDir().filePath(QLatin1Char('.') + propio + resto);
        struct stat st {};
        if (::lstat(Nativo(nombre).constData(), &st) == 0)
            continue; // taken: another random part
        if (errno == ENOENT)
            return nombre;
        // Any other answer (a name too long, a folder that cannot be
        // searched) will not change by trying again.
        Fallo(archivo, errno);
    }
    Fallo(archivo, EEXIST);
}

void LimpiarTemporalesAbandonados(const QString& carpeta)
{
    const QDir dir(carpeta);
    const QStringList nombres = dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& nombre : nombres) {
        DuenoTemporal dueno;
        if (!EsTemporalNuestro(nombre, dueno) || dueno.host != HostTemporal() || !ProcesoTerminado(dueno.pid))
            continue;
        const QString ruta = dir.filePath(nombre);
        struct stat st {};
        if (::lstat(Nativo(ruta).constData(), &st) != 0)
            continue;
        if (S_ISDIR(st.st_mode))
            QDir(ruta).removeRecursively();
        else
            ::unlink(Nativo(ruta).constData());
    }
}

namespace {

// Writes a new file with the mode, its content written by `escribir` (0,
// or the system error number); 0, or the system error number (the file is
// then gone).
int EscribirArchivoNuevo(const QString& nombre, const std::function<int(int fd)>& escribir, mode_t modo,
                         const QString& paraFallas)
{
    if (const int e = Inyectada("abrir", paraFallas))
        return e;
    const int fd = ::open(Nativo(nombre).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return errno;
    int error = escribir(fd);
    if (error == 0 && ::fchmod(fd, modo) != 0)
        error = errno;
    if (error == 0 && ::fsync(fd) != 0)
        error = errno;
    if (::close(fd) != 0 && error == 0)
        error = errno;
    if (error != 0)
        ::unlink(Nativo(nombre).constData());
    return error;
}

// A file written by its owner, made ready to be moved into a group's file:
// the mode given, its bytes on disk. 0, or the system error number.
int PrepararMovido(const QString& nombre, mode_t modo, const QString& paraFallas)
{
    // Its bytes reach the disk here: the last of its writes.
    if (const int e = Inyectada("escribir", paraFallas))
        return e;
    const int fd = ::open(Nativo(nombre).constData(), O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        return errno;
    int error = ::fchmod(fd, modo) != 0 ? errno : 0;
    if (error == 0 && ::fsync(fd) != 0)
        error = errno;
    if (::close(fd) != 0 && error == 0)
        error = errno;
    return error;
}

void SincronizarCarpeta(const QString& archivo)
{
    const int fd = ::open(Nativo(QFileInfo(archivo).absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

QByteArray BytesLineaTxt(const QString& linea) { return ToCp1252(linea) + "\r\n"; }

void CrearTxt(const QString& nombreTxt)
{
    if (const int e = Inyectada("abrir", nombreTxt))
        Fallo(nombreTxt, e);
    const int fd = ::open(Nativo(nombreTxt).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0)
        Fallo(nombreTxt, errno);
    if (::close(fd) != 0)
        Fallo(nombreTxt, errno);
}

void AgregaTxt(const QString& nombreTxt, const QString& linea)
{
    GrupoArchivosTxt grupo;
    grupo.AgregarLinea(nombreTxt, linea);
    grupo.Confirmar();
}

bool CrearArchivo(const QString& nombreArchivoTxt)
{
    if (const int e = Inyectada("abrir", nombreArchivoTxt))
        Fallo(nombreArchivoTxt, e);
    const int fd = ::open(Nativo(nombreArchivoTxt).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
        if (errno == EEXIST)
            return false;
        Fallo(nombreArchivoTxt, errno);
    }
    if (::close(fd) != 0)
        Fallo(nombreArchivoTxt, errno);
    return true;
}

void EscribeLineaTxt(QFile& f, const QString& linea) { Put(f, linea); }

void CierraTxt(QFile& f)
{
    if (!f.flush())
        Fail(f);
    f.close();
}

GrupoArchivosTxt::Archivo& GrupoArchivosTxt::Entrada(const QString& archivo)
{
    const QString destino = Destino(archivo);
    for (Archivo& a : m_archivos)
        if (a.nombre == destino)
            return a;
    m_archivos.push_back(Archivo{destino, {}, false, {}});
    return m_archivos.last();
}

void GrupoArchivosTxt::Agregar(const QString& archivo, const QByteArray& bytes)
{
    Archivo& a = Entrada(archivo);
    SinMover(a);
    if (a.partes.isEmpty() || !a.partes.last().origen.isEmpty())
        a.partes.push_back(Parte{});
    a.partes.last().bytes += bytes;
}

void GrupoArchivosTxt::AgregarArchivo(const QString& archivo, const QString& origen)
{
    Archivo& a = Entrada(archivo);
    SinMover(a);
    a.partes.push_back(Parte{{}, origen});
}

void GrupoArchivosTxt::SinMover(Archivo& a)
{
    // More bytes after the file to move: it is copied with them instead.
    if (a.mover.isEmpty())
        return;
    a.partes.push_front(Parte{{}, a.mover});
    a.mover.clear();
}

void GrupoArchivosTxt::Mover(const QString& archivo, const QString& origen)
{
    Archivo& a = Entrada(archivo);
    a.partes.clear();
    a.reemplazar = true;
    a.mover.clear();
    if (QFileInfo(origen).absolutePath() == QFileInfo(a.nombre).absolutePath())
        a.mover = origen;
    else
        a.partes.push_back(Parte{{}, origen});
}

void GrupoArchivosTxt::Reemplazar(const QString& archivo, const QByteArray& bytes)
{
    Archivo& a = Entrada(archivo);
    a.mover.clear();
    a.partes.clear();
    a.reemplazar = true;
    Agregar(archivo, bytes);
}

void GrupoArchivosTxt::AgregarLinea(const QString& archivo, const QString& linea)
{
    Agregar(archivo, BytesLineaTxt(linea));
}

void GrupoArchivosTxt::Confirmar()
{
    const QList<Archivo> archivos = std::move(m_archivos);
    m_archivos.clear();
    if (archivos.isEmpty())
        return;

    struct Paso {
        QString destino;
        QString temporal; // the new content, complete
        QString respaldo; // the old file under another name, while moving
        bool existia = false;
        mode_t modo = 0;
        bool movido = false;
    };
    QList<Paso> pasos;
    pasos.reserve(archivos.size());

    // What a writer that died left in these folders goes first.
    QSet<QString> carpetas;
    for (const Archivo& a : archivos)
        carpetas.insert(QFileInfo(a.nombre).absolutePath());
    for (const QString& carpeta : carpetas)
        LimpiarTemporalesAbandonados(carpeta);

    // Undoes what was done so far and raises the failure of `archivo`.
    auto abandonar = [&](const QString& archivo, int error) {
        for (auto it = pasos.rbegin(); it != pasos.rend(); ++it) {
            const QByteArray destino = Nativo(it->destino);
            if (it->movido) {
                if (it->existia && !it->respaldo.isEmpty())
                    ::rename(Nativo(it->respaldo).constData(), destino.constData());
                else if (!it->existia)
                    ::unlink(destino.constData());
            } else if (!it->respaldo.isEmpty()) {
                ::unlink(Nativo(it->respaldo).constData());
            }
            if (!it->temporal.isEmpty())
                ::unlink(Nativo(it->temporal).constData());
        }
        Fallo(archivo, error);
    };

    // 1. Every new content complete, each in a temporary file beside its
    // file: the old content and what is added, copied a piece at a time.
    for (const Archivo& a : archivos) {
        Paso p;
        p.destino = a.nombre;
        p.modo = ModoNuevo();
        const int estado = EstadoArchivo(a.nombre, p.modo);
        if (estado != 0 && estado != ENOENT)
            abandonar(a.nombre, estado);
        p.existia = estado == 0;
        if (!a.mover.isEmpty()) {
            // Written whole beside its place: given the mode the file gets
            // (its old one, or a new file's), made durable, and moved in
            // below like a temporary of this group.
            const int error = PrepararMovido(a.mover, p.modo, a.nombre);
            if (error != 0) {
                pasos.push_back(std::move(p));
                abandonar(a.nombre, error);
            }
            p.temporal = a.mover;
            pasos.push_back(std::move(p));
            continue;
        }
        const QString temporal = NombreTemporalJunto(a.nombre, ".tmp");
        const bool existia = p.existia;
        const int error = EscribirArchivoNuevo(
            temporal,
            [&](int fd) {
                int e = existia && !a.reemplazar ? CopiarArchivo(fd, a.nombre, a.nombre) : 0;
                for (const Parte& parte : a.partes) {
                    if (e != 0)
                        break;
                    e = parte.origen.isEmpty() ? EscribirTodo(fd, parte.bytes, a.nombre)
                                               : CopiarArchivo(fd, parte.origen, a.nombre);
                }
                return e;
            },
            p.modo, a.nombre);
        if (error != 0) {
            pasos.push_back(std::move(p));
            abandonar(a.nombre, error);
        }
        p.temporal = temporal;
        pasos.push_back(std::move(p));
    }

    // 2. The old files kept under another name until every new one is in
    // place: a second name for the same file, or a copy where the file
    // system has no such names.
    for (Paso& p : pasos) {
        if (!p.existia)
            continue;
        const QString respaldo = NombreTemporalJunto(p.destino, ".bak");
        int error = Inyectada("enlazar", p.destino);
        if (error == 0 && ::link(Nativo(p.destino).constData(), Nativo(respaldo).constData()) != 0)
            error = errno;
        if (error != 0) {
            const QString destino = p.destino;
            error = EscribirArchivoNuevo(
                respaldo, [&](int fd) { return CopiarArchivo(fd, destino, destino); }, p.modo, p.destino);
            if (error != 0)
                abandonar(p.destino, error);
        }
        p.respaldo = respaldo;
    }

    // 3. Every new file into its place; the first that cannot be moved puts
    // back the ones moved before it.
    for (Paso& p : pasos) {
        int error = Inyectada("renombrar", p.destino);
        if (error == 0 && ::rename(Nativo(p.temporal).constData(), Nativo(p.destino).constData()) != 0)
            error = errno;
        if (error != 0)
            abandonar(p.destino, error);
        p.movido = true;
        p.temporal.clear();
    }
    for (const Paso& p : pasos) {
        if (!p.respaldo.isEmpty())
            ::unlink(Nativo(p.respaldo).constData());
        SincronizarCarpeta(p.destino);
    }
}

void EscribirArchivoDirecto(const QString& archivo, const QByteArray& bytes, bool vaciar,
                            QFileDevice::Permissions permisos)
{
    mode_t modo = 0;
    if (permisos.testFlag(QFileDevice::ReadOwner))
        modo |= S_IRUSR;
    if (permisos.testFlag(QFileDevice::WriteOwner))
        modo |= S_IWUSR;
    if (permisos.testFlag(QFileDevice::ExeOwner))
        modo |= S_IXUSR;
    if (permisos.testFlag(QFileDevice::ReadGroup))
        modo |= S_IRGRP;
    if (permisos.testFlag(QFileDevice::WriteGroup))
        modo |= S_IWGRP;
    if (permisos.testFlag(QFileDevice::ExeGroup))
        modo |= S_IXGRP;
    if (permisos.testFlag(QFileDevice::ReadOther))
        modo |= S_IROTH;
    if (permisos.testFlag(QFileDevice::WriteOther))
        modo |= S_IWOTH;
    if (permisos.testFlag(QFileDevice::ExeOther))
        modo |= S_IXOTH;
    if (const int e = Inyectada("abrir", archivo))
        Fallo(archivo, e);
    const int fd =
        ::open(Nativo(archivo).constData(), O_WRONLY | O_CREAT | O_CLOEXEC | (vaciar ? O_TRUNC : O_APPEND), modo);
    if (fd < 0)
        Fallo(archivo, errno);
    int error = EscribirTodo(fd, bytes, archivo);
    if (::close(fd) != 0 && error == 0)
        error = errno;
    if (error != 0)
        Fallo(archivo, error);
}

void SetFallaArchivosParaPruebas(std::function<int(const char* paso, const QString& archivo)> falla)
{
    Falla() = std::move(falla);
}

} // namespace trv
