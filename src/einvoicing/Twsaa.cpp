/*
 * Obtains the token and sign that a service of the tax agency asks for, reusing a cached pair
 * while it is in force. Login first consults the per-CUIT cache through TokenValido. Failing that,
 * TOpenSSL builds a ticket and signs it through an external openssl process, the signed text goes
 * to loginCms, and the granted pair is written back to the cache. Cache writers share one pattern:
 * take the lock file, read the sections, change one, rename a new file over the old. Ticket times
 * and expiry checks use AhoraWsaa, so a replaced clock moves them together.
 */
#include "einvoicing/Twsaa.h"

#include "core/settings/LogFalla.h"
#include "core/seam/AppError.h"
#include "core/seam/Seam.h"
#include "core/settings/IniFile.h"
#include "core/settings/ProgramFolder.h"
#include "einvoicing/Soap.h"
#include "einvoicing/XmlObject.h"
#include "einvoicing/bindings/LoginCms1.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <QThread>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <optional>

namespace trv {

// ---- Clock ------------------------------------------------------------------------

namespace {
// Holds the replacement clock in a function-local static, so it is built on first use and does not
// depend on the order in which globals of other translation units are initialised.
std::function<QDateTime()>& Reloj()
{
    static std::function<QDateTime()> reloj;
    return reloj;
}
} // namespace

void SetRelojWsaa(std::function<QDateTime()> reloj) { Reloj() = std::move(reloj); }

// An empty function means the system clock. The replacement governs ticket stamps and expiry
// checks, but not the wait for the cache lock, which runs on QDeadlineTimer.
QDateTime AhoraWsaa() { return Reloj() ? Reloj()() : QDateTime::currentDateTime(); }

// ---- Token cache -----------------------------------------------------------------

namespace {

constexpr QFileDevice::Permissions kSoloDueno = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
// A folder needs the execute bit to be entered, hence 0700 here against 0600 for the files.
constexpr QFileDevice::Permissions kCarpetaSoloDueno = kSoloDueno | QFileDevice::ExeOwner;

const QString kClaveToken = QStringLiteral("Token");
const QString kClaveSign = QStringLiteral("Sign");
const QString kClaveExpiration = QStringLiteral("Expiration");

// Writing and reading the expiration both go through this one format, so what FechaHoraTokenStr
// writes StrFechaHoraToken can read under the same locale.
QString FormatoFechaHoraToken()
{
    QString f = QLocale().dateFormat(QLocale::ShortFormat);
    // Qt reads a two-digit year as one of the 1900s, which would make a fresh token look long
    // expired. A short format of "d/M/yy" therefore becomes "d/M/yyyy HH:mm:ss".
    if (!f.contains(QStringLiteral("yyyy")))
        f.replace(QStringLiteral("yy"), QStringLiteral("yyyy"));
    return f + QStringLiteral(" HH:mm:ss");
}

} // namespace

QString CarpetaTokens()
{
    QString base = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    if (base.isEmpty())
        base = QDir::homePath() + QStringLiteral("/.cache");
    const QString carpeta = QDir(base).absoluteFilePath(QStringLiteral("trv"));
    // Permissions are set on each call, not just on creation, so a folder that already existed
    // with wider access is narrowed before a credential goes into it.
    if (!QDir().mkpath(carpeta) || !QFile::setPermissions(carpeta, kCarpetaSoloDueno))
        throw AppError(QStringLiteral("No se pudo preparar la carpeta de credenciales %1.").arg(carpeta));
    return carpeta + QLatin1Char('/');
}

QString ArchivoTokens(const QString& cuit)
{
    // The CUIT becomes part of a file name, so separators and dots are refused: "20-1" gives
    // "trvARCA20-1.tmp", while "../x" throws. An empty CUIT passes the loop and gives
    // "trvARCA.tmp".
    for (QChar c : cuit) {
        const bool permitido =
            (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
            (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || c == QLatin1Char('-') || c == QLatin1Char('_');
        if (!permitido)
            throw AppError(
                QStringLiteral("El CUIT \"%1\" no sirve para nombrar el archivo de credenciales.").arg(cuit));
    }
    return CarpetaTokens() + QStringLiteral("trvARCA") + cuit + QStringLiteral(".tmp");
}

QString FechaHoraTokenStr(const QDateTime& fechaHora) { return QLocale().toString(fechaHora, FormatoFechaHoraToken()); }

QDateTime StrFechaHoraToken(const QString& texto)
{
    return QLocale().toDateTime(texto.trimmed(), FormatoFechaHoraToken());
}

namespace {

// The file begins with this section: values are base64 of their UTF-8 text,
// so no token or sign can break a line or make a key of its own. A file
// without it (an older one) holds nothing the client uses: its services are
// logged in anew.
const QString kSeccionFormato = QStringLiteral("_Formato");
const QString kClaveVersion = QStringLiteral("Version");
// LeerCache compares this text exactly. Changing it makes existing files read as empty, which
// costs one new login per service and needs no conversion.
const QString kVersionCache = QStringLiteral("2");
// A writer that cannot have the cache to itself within this time fails.
constexpr int kEsperaBloqueoMs = 10000;

// One section as it stands in the file. Values stay in their written form, so entries of other
// services are copied from the old file to the new without being decoded.
struct SeccionCache {
    QString nombre;
    QList<std::pair<QString, QString>> claves;
};

// A service names a section: letters, digits, '-' and '_', beginning with a
// letter or digit (the format section begins with '_').
bool ServicioValido(const QString& servicio)
{
    if (servicio.isEmpty() || servicio.size() > 64)
        return false;
    for (qsizetype i = 0; i < servicio.size(); ++i) {
        const QChar c = servicio.at(i);
        const bool alfanumerico = (c >= QLatin1Char('0') && c <= QLatin1Char('9')) ||
                                  (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
                                  (c >= QLatin1Char('a') && c <= QLatin1Char('z'));
        if (!alfanumerico && (i == 0 || (c != QLatin1Char('-') && c != QLatin1Char('_'))))
            return false;
    }
    return true;
}

// Base64 is plain ASCII, so passing through Latin-1 loses nothing. It may end in "=" padding,
// which LeerCache allows for by splitting at the first "=".
QString Codificar(const QString& valor) { return QString::fromLatin1(valor.toUtf8().toBase64()); }

std::optional<QString> Decodificar(const QString& texto)
{
    // Strict decoding: a damaged value gives nullopt instead of a shortened credential. An empty
    // text does decode, to an empty string.
    const auto r = QByteArray::fromBase64Encoding(texto.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!r)
        return std::nullopt;
    return QString::fromUtf8(*r);
}

// The sections of a cache file of this format, in file order; empty when the
// file is missing, unreadable or of another format.
QList<SeccionCache> LeerCache(const QString& archivo)
{
    QFile f(archivo);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QList<QByteArray> lineas = f.readAll().split('\n');
    QList<SeccionCache> secciones;
    for (const QByteArray& cruda : lineas) {
        // Trimming also drops the "\r" left by splitting CRLF lines at "\n".
        const QString linea = QString::fromLatin1(cruda).trimmed();
        if (linea.isEmpty())
            continue;
        if (linea.startsWith(QLatin1Char('[')) && linea.endsWith(QLatin1Char(']'))) {
            secciones.append({linea.mid(1, linea.size() - 2), {}});
            continue;
        }
        const qsizetype igual = linea.indexOf(QLatin1Char('='));
        // A line with no "=", with an empty key or ahead of the first section rejects the whole
        // file, not just that line; GuardarEntradaToken then starts again from an empty list.
        if (igual <= 0 || secciones.isEmpty())
            return {};
        secciones.last().claves.append({linea.left(igual), linea.mid(igual + 1)});
    }
    // The first section must hold exactly the one pair Version=2. An extra key, another order of
    // sections or another version counts as a foreign format.
    if (secciones.isEmpty() || secciones.first().nombre != kSeccionFormato ||
        secciones.first().claves != QList<std::pair<QString, QString>>{{kClaveVersion, kVersionCache}})
        return {};
    secciones.removeFirst();
    return secciones;
}

QByteArray TextoCache(const QList<SeccionCache>& secciones)
{
    QByteArray texto =
        "[" + kSeccionFormato.toLatin1() + "]\r\n" + kClaveVersion.toLatin1() + "=" + kVersionCache.toLatin1() + "\r\n";
    for (const SeccionCache& s : secciones) {
        texto += "[" + s.nombre.toLatin1() + "]\r\n";
        for (const auto& [clave, valor] : s.claves)
            texto += clave.toLatin1() + "=" + valor.toLatin1() + "\r\n";
    }
    return texto;
}

// Holds the cache file to one writer at a time, across processes: an
// advisory lock on a file beside it (which stays, empty, for the next
// writer), waited for a bounded time, given back when the guard goes.
class BloqueoCache {
public:
    // The lock sits on a separate file because the cache itself is replaced by rename: a lock on
    // the old file would not stop a writer that opens the new one. O_CLOEXEC keeps a started
    // program, such as the signer, from inheriting the descriptor and holding the lock on.
    explicit BloqueoCache(const QString& archivo)
    {
        const QString nombre = archivo + QStringLiteral(".lock");
        m_fd = ::open(QFile::encodeName(nombre).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (m_fd < 0)
            throw ErrorArchivo(nombre, QString::fromLocal8Bit(std::strerror(errno)));
        QDeadlineTimer limite(kEsperaBloqueoMs);
        // A non-blocking attempt repeated every half millisecond, which is what lets the wait have
        // a limit. A lock held elsewhere or an interrupting signal means another try; other errors
        // end the wait at once.
        while (::flock(m_fd, LOCK_EX | LOCK_NB) != 0) {
            if ((errno != EWOULDBLOCK && errno != EINTR) || limite.hasExpired()) {
                ::close(m_fd);
                throw AppError(
                    QStringLiteral("El archivo de credenciales %1 está en uso por otro proceso.").arg(archivo));
            }
            QThread::usleep(500);
        }
    }
    ~BloqueoCache() { ::close(m_fd); } // closing gives the lock back
    // A copy would close the same descriptor a second time.
    BloqueoCache(const BloqueoCache&) = delete;
    BloqueoCache& operator=(const BloqueoCache&) = delete;

private:
    int m_fd = -1;
};

// Replaces the file whole: a new private file beside it, renamed over it, so
// a reader sees the old content or the new, never part of either.
void ReemplazarCache(const QString& archivo, const QByteArray& texto)
{
    // The temporary file is made beside the target because rename is atomic only within one file
    // system.
    QTemporaryFile nuevo(archivo + QStringLiteral(".XXXXXX"));
    if (!nuevo.open())
        throw ErrorArchivo(archivo, nuevo.errorString());
    // Access is narrowed before the credentials are written, and the flush brings out a full disk
    // here, while the old cache is still intact.
    if (!nuevo.setPermissions(kSoloDueno) || nuevo.write(texto) != texto.size() || !nuevo.flush())
        throw ErrorArchivo(archivo, nuevo.errorString());
    nuevo.close();
    if (::rename(QFile::encodeName(nuevo.fileName()).constData(), QFile::encodeName(archivo).constData()) != 0)
        throw ErrorArchivo(archivo, QString::fromLocal8Bit(std::strerror(errno)));
    // Until this point auto-remove is on, so a failure above deletes the half-made file. After the
    // rename that temporary name no longer exists and there is nothing to remove.
    nuevo.setAutoRemove(false);
}

} // namespace

// Reads without the lock: since writers replace the file whole, a reader gets one complete
// version. Service and key names match without regard to case, and the first matching section
// decides.
EntradaToken LeerEntradaToken(const QString& archivo, const QString& servicio)
{
    EntradaToken e;
    if (!ServicioValido(servicio))
        return e;
    for (const SeccionCache& s : LeerCache(archivo)) {
        if (s.nombre.compare(servicio, Qt::CaseInsensitive) != 0)
            continue;
        // The optionals tell a key that is absent or undecodable from one that holds empty text.
        // An unreadable expiration does not drop the entry; it comes back invalid and TokenValido
        // refuses it.
        std::optional<QString> token, sign;
        QDateTime vence;
        for (const auto& [clave, valor] : s.claves) {
            if (clave.compare(kClaveToken, Qt::CaseInsensitive) == 0)
                token = Decodificar(valor);
            else if (clave.compare(kClaveSign, Qt::CaseInsensitive) == 0)
                sign = Decodificar(valor);
            else if (clave.compare(kClaveExpiration, Qt::CaseInsensitive) == 0)
                vence = StrFechaHoraToken(valor);
        }
        // A value that does not decode leaves the whole entry out.
        if (token && sign)
            e = {*token, *sign, vence};
        break;
    }
    return e;
}

void GuardarEntradaToken(const QString& archivo, const QString& servicio, const EntradaToken& e)
{
    if (!ServicioValido(servicio))
        throw AppError(QStringLiteral("El servicio \"%1\" no sirve para nombrar credenciales.").arg(servicio));
    // The lock must come before the read. If two processes read the same old content and then each
    // wrote its own entry, the later rename would lose the earlier entry.
    BloqueoCache bloqueo(archivo);
    // A file of another format reads as no sections, so this write replaces it with one that holds
    // just this service.
    QList<SeccionCache> secciones = LeerCache(archivo);
    const SeccionCache entrada{servicio,
                               {{kClaveToken, Codificar(e.Token)},
                                {kClaveSign, Codificar(e.Sign)},
                                {kClaveExpiration, FechaHoraTokenStr(e.Expiration)}}};
    auto igual = std::find_if(secciones.begin(), secciones.end(), [&](const SeccionCache& s) {
        return s.nombre.compare(servicio, Qt::CaseInsensitive) == 0;
    });
    if (igual != secciones.end())
        *igual = entrada;
    else
        secciones.append(entrada);
    ReemplazarCache(archivo, TextoCache(secciones));
}

void BorrarCache(const QString& archivo)
{
    BloqueoCache bloqueo(archivo);
    // A failed removal counts as an error only if the file is still there. The lock file beside it
    // stays.
    if (!QFile::remove(archivo) && QFile::exists(archivo))
        throw ErrorArchivo(archivo, QStringLiteral("no se pudo borrar"));
}

// ---- Signing ------------------------------------------------------------------

TOpenSSL::TOpenSSL() : FPath(ProgramFolder()) {}

// With no signer in either place the program-folder path is returned all the same, so the start
// fails and Execute's message names a full path. FPath is joined as it is and has to end in a
// separator.
QString TOpenSSL::Programa() const
{
    const QString propio = FPath + QStringLiteral("openssl");
    if (QFileInfo::exists(propio))
        return propio;
    const QString delSistema = QStandardPaths::findExecutable(QStringLiteral("openssl"));
    return delSistema.isEmpty() ? propio : delSistema;
}

QString TOpenSSL::TicketAcceso(const QString& aService)
{
    TTicketAcceso t(kPlantillaTicketAcceso);
    const QDateTime ahora = AhoraWsaa();
    // The bound is exclusive, so the id lies between 0 and 2147483646 and fits a signed int.
    t.SetUniqueId(int(QRandomGenerator::global()->bounded(2147483647u)));
    // The window is centred on now: at 10:00 it runs from 22:00 the day before to 22:00 today. A
    // workstation clock less than twelve hours off the server's still yields a ticket that covers
    // the server's present time.
    t.SetgenerationTime(ahora.addSecs(-kHorasValidezToken * 3600));
    t.SetexpirationTime(ahora.addSecs(kHorasValidezToken * 3600));
    t.Setservice(aService);
    return t.XMLContent();
}

// Uses the paths Execute has already resolved, so it must run after them. The "cms" command writes
// S/MIME by default, which is why Execute has to cut header lines off the output.
QStringList TOpenSSL::GetCmdLine() const
{
    // No -in nor -out: the ticket goes in through standard input and the
    // signed ticket comes out through standard output.
    return {QStringLiteral("cms"),    QStringLiteral("-sign"), QStringLiteral("-signer"),  FCertificado,
            QStringLiteral("-inkey"), FClavePrivada,           QStringLiteral("-nodetach")};
}

bool TOpenSSL::Execute(const QString& aCertificado, const QString& aClavePrivada, const QString& aServicio,
                       QString& Resultado)
{
    Resultado.clear();
    FErrorDesc.clear();
    FServicio = aServicio;
    // A bare name such as "cert.crt" is taken from the program folder, while a path with a "/"
    // stays as given. An empty name stays empty, so the file check below fails instead of testing
    // the folder itself.
    auto conCarpeta = [this](const QString& ruta) {
        return (ruta.isEmpty() || ruta.contains(QLatin1Char('/'))) ? ruta : FPath + ruta;
    };
    FCertificado = conCarpeta(aCertificado);
    FClavePrivada = conCarpeta(aClavePrivada);
    if (!QFileInfo(FCertificado).isFile()) {
        FErrorDesc = kMsgNoCertificado.arg(FCertificado);
        return false;
    }
    if (!QFileInfo(FClavePrivada).isFile()) {
        FErrorDesc = kMsgNoClavePrivada.arg(FClavePrivada);
        return false;
    }
    // The ticket and the signed ticket pass through pipes only: a signer
    // killed half way, or this process with it, leaves no file behind.
    const QString programa = Programa();
    const PipedResult r =
        UserSeam().runProgramPiped(programa, GetCmdLine(), TicketAcceso(FServicio).toUtf8(), FEsperaMs);
    if (!r.started) {
        FErrorDesc = kMsgNoInicioOpenSSL.arg(programa);
        return false;
    }
    QString firmado;
    // A non-zero exit, a timeout and an output without the expected header all leave firmado empty
    // and end in the same error.
    if (r.exitCode == 0 && !r.timedOut) {
        // Line ends are brought to CRLF whatever the signer wrote. The text after the
        // transfer-encoding header is then the base64 body, and trimming removes the blank line
        // before it.
        QStringList lineas = QString::fromLatin1(r.output).split(QLatin1Char('\n'));
        for (QString& l : lineas)
            if (l.endsWith(QLatin1Char('\r')))
                l.chop(1);
        const QString todo = lineas.join(QStringLiteral("\r\n"));
        const QString marca = QStringLiteral("Content-Transfer-Encoding: base64");
        const qsizetype pos = todo.indexOf(marca);
        if (pos >= 0)
            firmado = todo.mid(pos + marca.size()).trimmed();
    }
    if (firmado.isEmpty()) {
        FErrorDesc = kMsgErrorEncriptacion;
        return false;
    }
    Resultado = firmado;
    return true;
}

// ---- Login client ----------------------------------------------------------------

Iwsaa::~Iwsaa() = default;

QString Twsaa::GetTokensFileName() const { return ArchivoTokens(FCuit); }

// Returns false so that a failing caller can record the error and leave in one statement.
bool Twsaa::Falla(int codigo, const QString& texto)
{
    FErrorCode = codigo;
    FErrorDesc = texto;
    return false;
}

bool Twsaa::TokenValido(const QString& Servicio)
{
    EntradaToken e;
    try {
        const QString archivo = GetTokensFileName();
        if (!QFile::exists(archivo))
            return false;
        e = LeerEntradaToken(archivo, Servicio);
    } catch (const AppError& ex) {
        // An unreadable tokens file means asking for a new ticket.
        LogFalla(QStringLiteral("Ticket de acceso de %1 no leído").arg(Servicio), ex);
        return false;
    }
    // The fields take the entry's values even when the test below fails; Login depends on this to
    // compare FExpiration after the call.
    FToken = e.Token;
    FSign = e.Sign;
    FExpiration = e.Expiration;
    // Checks that the login moment has passed, not that the token is still in force. With an
    // expiration of 20:00 the login was at 08:00, so this is true at 08:05 and also at 21:00; the
    // upper limit is Login's own test.
    return !e.Token.isEmpty() && !e.Sign.isEmpty() && e.Expiration.isValid() &&
           e.Expiration.addSecs(-kHorasValidezToken * 3600) < AhoraWsaa();
}

void Twsaa::DeleteTokenFile()
{
    try {
        BorrarCache(GetTokensFileName());
    } catch (const AppError&) {
        // no file can belong to such a CUIT, or it is not this client's to remove
    }
}

bool Twsaa::GenerarCms(QString& cms)
{
    TOpenSSL firmante;
    if (firmante.Execute(FCertificado, FClavePrivada, FServicio, cms))
        return true;
    return Falla(-1, firmante.ErrorDesc());
}

void Twsaa::ResponseService(const QString&, const QByteArray& SOAPResponse) { FXMLResponse = SOAPResponse; }

bool Twsaa::Login(const QString& Certificado, const QString& ClavePrivada, const QString& URL, const QString& Servicio)
{
    FServicio = Servicio;
    FCertificado = Certificado;
    FClavePrivada = ClavePrivada;
    FErrorCode = 0;
    FErrorDesc.clear();
    // A login served from the cache thus leaves an empty reply, not that of an earlier call.
    FXMLResponse.clear();
    FURL = URL.isEmpty() ? DireccionLoginPrueba() : URL;

    QString archivo;
    try {
        // Settled before signing or calling, so a CUIT that cannot name a cache file fails without
        // a request being sent.
        archivo = GetTokensFileName();
    } catch (const AppError& e) {
        return Falla(-1, e.text());
    }
    // The order matters: TokenValido loads FExpiration, which the second test reads.
    if (TokenValido(Servicio) && AhoraWsaa() < FExpiration)
        return true;

    try {
        auto proxy = std::make_shared<soap::ProxySoap>();
        proxy->OnAfterExecute = [this](const QString& metodo, const QByteArray& respuesta) {
            ResponseService(metodo, respuesta);
        };
        QString cms;
        if (!GenerarCms(cms))
            return false;
        const QString respuesta = GetLoginCMS(false, FURL, proxy)->loginCms(cms);
        // The optional lets the parsed ticket outlive the inner try, whose handler exists to say
        // that the reply, not the request, was invalid.
        std::optional<TRespTicketAcceso> leido;
        try {
            leido.emplace(respuesta);
        } catch (const AppError& e) {
            throw AppError(QStringLiteral("El ticket de acceso que devolvió loginCms es inválido: %1").arg(e.text()));
        }
        TRespTicketAcceso& ticket = *leido;
        const QString token = ticket.token();
        const QString sign = ticket.sign();
        if (token.isEmpty() || sign.isEmpty())
            return Falla(-1, kMsgSinCredenciales);
        FToken = token;
        FSign = sign;
        // The expiration is reckoned from the local clock, not read from the ticket, which keeps
        // TokenValido's subtraction of the same twelve hours exact.
        FExpiration = AhoraWsaa().addSecs(kHorasValidezToken * 3600);
        // A cache that cannot be written throws AppError, and the login then reports failure
        // through the handler below.
        GuardarEntradaToken(archivo, Servicio, {FToken, FSign, FExpiration});
        return true;
    } catch (const soap::SoapFault& f) {
        // A fault sent by the service keeps its own numeric code; local failures are reported as
        // -1.
        return Falla(f.codigoNumerico(), f.text());
    } catch (const AppError& e) {
        return Falla(-1, e.text());
    } catch (const std::exception& e) {
        return Falla(-1, QString::fromLocal8Bit(e.what()));
    }
}

} // namespace trv
