/*
 * Turns errors into a log entry and a message for the user, and keeps the Enter mode of the forms.
 * RunGuarded catches what leaves a piece of work; the form without a message passes it to
 * CapturaException, which picks text and error number by the exception's type and calls Informar.
 * Informar logs first, then either shows the text as it stands or lets ClasificaExcepcion choose
 * the wording. The Enter mode and the count of connection losses are globals that last for the
 * whole run.
 */
#include "core/messages/AppMessage.h"

#include "core/seam/AppError.h"
#include "core/seam/ErrorAlUsuario.h"
#include "core/seam/DbError.h"
#include "core/messages/Mensajes.h"
#include "core/settings/Log.h"
#include "core/settings/LogFalla.h"
#include "core/text/Textos.h"

namespace trv {

namespace {

bool g_movEnterActiva = false;
// Holds the number of the next loss, not of those already seen: 1 means none so far.
int g_noConnectionTries = 1;

// Error numbers of the MariaDB/MySQL server and client library.
enum : int {
    ER_DUP_ENTRY = 1062,
    ER_ACCESS_DENIED_ERROR = 1045,
    ER_BAD_DB_ERROR = 1049,
    ER_SERVER_SHUTDOWN = 1053,
    ER_CONNECTION_KILLED = 1927,
    ER_CLIENT_INTERACTION_TIMEOUT = 4031,
    CR_SOCKET_CREATE_ERROR = 2001,
    CR_CONNECTION_ERROR = 2002,
    CR_CONN_HOST_ERROR = 2003,
    CR_IPSOCK_ERROR = 2004,
    CR_UNKNOWN_HOST = 2005,
    CR_SERVER_GONE_ERROR = 2006,
    CR_SERVER_LOST = 2013,
    CR_SERVER_LOST_EXTENDED = 2055,
};

const QString kDuplicado = QStringLiteral("El Codigo o la Clave, ya existen. Intente otro valor.");
const QString kSinServidor = QStringLiteral("Servidor no encontrado.");
const QString kSinUsuario = QStringLiteral("El Usuario no se encuentra registrado o Contraseña incorrecta");
const QString kSinDB = QStringLiteral("La DB no se encuentra registrada.");

// Expects text already cleaned by LimpiaMensajeExcepcion. The carriage return puts the server's
// own message on a second line.
QString TextoPerdida(const QString& limpio)
{
    return QStringLiteral("Se ha interrumpido la conexión con el Servidor.") + QLatin1Char('\r') +
           QStringLiteral("Mensaje : ") + limpio;
}

RespuestaExcepcion Mostrar(const QString& texto) { return {AccionExcepcion::Mensaje, texto}; }

} // namespace

bool AppMovEnterActiva() { return g_movEnterActiva; }

void SetAppMoverseConEnter() { g_movEnterActiva = true; }

void UnSetAppMoverseConEnter() { g_movEnterActiva = false; }

// m_previa takes the old mode in the initializer list, before the body changes it. Scopes can
// nest, since each puts back what it found: a box opened with the mode on runs with it off and
// leaves it on.
EnterModeScope::EnterModeScope(bool activa) : m_previa(g_movEnterActiva)
{
    if (activa)
        SetAppMoverseConEnter();
    else
        UnSetAppMoverseConEnter();
}

EnterModeScope::~EnterModeScope()
{
    if (m_previa)
        SetAppMoverseConEnter();
    else
        UnSetAppMoverseConEnter();
}

int NoConnectionTries() { return g_noConnectionTries; }

void ResetNoConnectionTriesForTests() { g_noConnectionTries = 1; }

// The patterns of ClasificaExcepcion are matched against this form. "Can't connect" loses its
// apostrophe and becomes "Cant connect", and the quotes and digits of a duplicate key's value go
// too, so a new pattern must be written without punctuation or digits.
QString LimpiaMensajeExcepcion(const QString& mensaje) { return SacarNumeros(LimpiarTexto(mensaje)); }

RespuestaExcepcion ClasificaExcepcion(const QString& mensaje, int nativeCode)
{
    const QString limpio = LimpiaMensajeExcepcion(mensaje);
    if (!MsjEnExcepcion)
        return {AccionExcepcion::Ninguna, QString()};

    // The number comes before the wording because it does not depend on the language or phrasing
    // of the server's message.
    switch (nativeCode) {
    case ER_DUP_ENTRY: return Mostrar(kDuplicado);
    case kErrorEsperaBloqueo: return Mostrar(kTablaBloqueadaPorOtraEstacion);
    case ER_ACCESS_DENIED_ERROR: return Mostrar(kSinUsuario);
    case ER_BAD_DB_ERROR: return Mostrar(kSinDB);
    // A server that cannot be reached gets a plain message and does not count as a loss; only the
    // group below feeds the counter in Informar.
    case CR_CONNECTION_ERROR:
    case CR_CONN_HOST_ERROR: return Mostrar(kSinServidor);
    case CR_SOCKET_CREATE_ERROR:
    case CR_IPSOCK_ERROR:
    case CR_UNKNOWN_HOST:
    case CR_SERVER_GONE_ERROR:
    case CR_SERVER_LOST:
    case CR_SERVER_LOST_EXTENDED:
    case ER_SERVER_SHUTDOWN:
    case ER_CONNECTION_KILLED:
    case ER_CLIENT_INTERACTION_TIMEOUT: return {AccionExcepcion::PerdidaConexion, TextoPerdida(limpio)};
    default: break;
    }

    // Errors without a known number: by their wording.
    auto like = [&](const char* patron) { return Like(limpio, QString::fromLatin1(patron)); };
    if (like("Access violation at address*"))
        return Mostrar(QStringLiteral("\"Access violation\" - Clase no inicializada."));
    // The same outcome as the numbered losses, for errors that arrive with code 0, so these also
    // count towards ending the program.
    if (like("Unknown host*") || like("Socket Error Code*") || like("Lost connection to MySQL server during*"))
        return {AccionExcepcion::PerdidaConexion, TextoPerdida(limpio)};
    if (like("Unknown database*"))
        return Mostrar(kSinDB);
    if (like("Cant connect to MySQL server on*"))
        return Mostrar(kSinServidor);
    if (like("Access denied for user*"))
        return Mostrar(kSinUsuario);
    if (like("Duplicate entry*"))
        return Mostrar(kDuplicado);
    // Anything unrecognized is shown cleaned, so digits and punctuation missing from the box have
    // to be looked up in the log.
    return Mostrar(limpio);
}

namespace {

// Logs the message, then tells the user: a file's failure (its path and the
// system's reason) or a field's value that does not convert as it stands
// (comoEsta), any other by the rules of the hook.
void Informar(const QString& mensaje, int nativeCode, bool comoEsta)
{
    QString texto = mensaje;
    int codigo = nativeCode;
    try {
        // Logging comes first, so the original message is on record before a box waits for the
        // user or the program ends.
        AgregaLOG(kLogExcepcion + mensaje);
    } catch (const ErrorArchivo& e) {
        // The log could not be written: that failure is the one reported.
        texto = e.text();
        codigo = 0;
        comoEsta = true;
    } catch (const std::exception& e) {
        texto = QString::fromUtf8(e.what());
        // The old number belongs to the original error. Kept, a 1062 would make ClasificaExcepcion
        // announce a duplicate key when it was the log that failed.
        codigo = 0;
        comoEsta = false;
    }
    // Skips ClasificaExcepcion, whose cleaning would strip the slashes, dots and digits from a
    // file's path.
    if (comoEsta) {
        if (MsjEnExcepcion)
            MsjError(texto, HaltEnExcepcion);
        return;
    }
    const RespuestaExcepcion r = ClasificaExcepcion(texto, codigo);
    switch (r.accion) {
    case AccionExcepcion::Ninguna: return;
    case AccionExcepcion::Mensaje: MsjError(r.texto, HaltEnExcepcion); return;
    case AccionExcepcion::PerdidaConexion:
        // Every loss is told: the operation under way has stopped. The
        // eighth of the run ends the program.
        if (g_noConnectionTries <= 7) {
            // Losses one to seven raise the counter from 1 to 8. The eighth finds 8, fails the
            // test above and takes the halting branch.
            ++g_noConnectionTries;
            MsjError(r.texto, HaltEnExcepcion);
        } else {
            MsjError(r.texto, true);
        }
        return;
    }
}

} // namespace

void CapturaExceptionMsg(const QString& mensaje, int nativeCode) { Informar(mensaje, nativeCode, false); }

void CapturaException(const std::exception& e)
{
    // DbError is the only type that brings an error number. The next three are shown as they
    // stand, and whatever is left is read through what() as UTF-8 and classified by wording alone.
    if (const auto* db = dynamic_cast<const DbError*>(&e))
        Informar(db->text(), db->nativeCode(), false);
    else if (const auto* archivo = dynamic_cast<const ErrorArchivo*>(&e))
        Informar(archivo->text(), 0, true);
    else if (const auto* campo = dynamic_cast<const ErrorValorCampo*>(&e))
        Informar(campo->text(), 0, true);
    else if (const auto* usuario = dynamic_cast<const ErrorAlUsuario*>(&e))
        Informar(usuario->text(), 0, true);
    else
        Informar(QString::fromUtf8(e.what()), 0, false);
}

bool RunGuarded(const std::function<void()>& work)
{
    try {
        work();
        return true;
    } catch (const std::exception& e) {
        CapturaException(e);
    } catch (...) {
        // Something thrown that is not a std::exception carries no text to read, so a fixed one is
        // logged and shown.
        CapturaExceptionMsg(QStringLiteral("Error desconocido"), 0);
    }
    return false;
}

// Does not call the hook: the user sees mensaje whatever the error number says, and a lost
// connection caught here does not raise the counter of Informar. Any other exception type passes
// through to the caller.
bool RunGuarded(const std::function<void()>& work, const QString& mensaje)
{
    try {
        work();
        return true;
    } catch (const DbError& e) {
        LogFalla(mensaje, e);
    } catch (const AppError& e) {
        LogFalla(mensaje, e);
    }
    MsjError(mensaje);
    return false;
}

} // namespace trv
