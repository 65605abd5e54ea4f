#pragma once
// Application hooks, the part without windows: the Enter-moves-to-the-next-
// control mode that the keyboard hook reads, and the exception hook that logs
// every unhandled error and tells the user in plain words. The keyboard hook
// itself (an application-wide event filter) and the application object that
// sends escaping exceptions here live in core/ui/AppHooks.h.
#include <QString>
#include <exception>
#include <functional>

namespace trv {

// --- Enter-moves-to-the-next-control mode ---------------------------------

// True while a form has switched the mode on.
bool AppMovEnterActiva();
void SetAppMoverseConEnter();
void UnSetAppMoverseConEnter();

// Remembers the mode, sets it as asked and puts back what it was when the
// scope ends (the pattern of every form that changes it around its loop).
class EnterModeScope {
public:
    explicit EnterModeScope(bool activa);
    ~EnterModeScope();
    EnterModeScope(const EnterModeScope&) = delete;
    EnterModeScope& operator=(const EnterModeScope&) = delete;

private:
    bool m_previa;
};

// --- Exception hook --------------------------------------------------------

// Switches of the exception hook; nothing changes them.
inline constexpr bool MsjEnExcepcion = true;
inline constexpr bool HaltEnExcepcion = false;

// Counts connection losses, starting at 1; never reset while the program runs.
int NoConnectionTries();
void ResetNoConnectionTriesForTests();

enum class AccionExcepcion {
    Ninguna,        // nothing is shown
    Mensaje,        // an error box with the text
    PerdidaConexion // the connection was lost: the text is the interruption message
};

struct RespuestaExcepcion {
    AccionExcepcion accion = AccionExcepcion::Mensaje;
    QString texto;
};

// Server error of a lock wait that ran out (LOCK TABLES, a row another
// transaction holds), and what the user is told about it.
inline constexpr int kErrorEsperaBloqueo = 1205;
inline const QString kTablaBloqueadaPorOtraEstacion =
    QStringLiteral("Otra estación de trabajo tiene bloqueada la tabla. Intente nuevamente en unos instantes.");

// The message kept to show: only letters, digits, blanks, "-" and "_", then
// without digits.
QString LimpiaMensajeExcepcion(const QString& mensaje);

// What the hook does with an error message. nativeCode is the database
// server's or client's error number (0 when the error has none): known
// numbers decide first, then the message's wording.
RespuestaExcepcion ClasificaExcepcion(const QString& mensaje, int nativeCode);

// The hook: logs "Excepción : " and the message, then tells the user. The
// eighth connection loss of the run ends the program through the exit path.
// A file's failure (ErrorArchivo) and a refusal in the system's own words
// (ErrorAlUsuario, core/seam/ErrorAlUsuario.h) are shown as they stand.
void CapturaException(const std::exception& e);
void CapturaExceptionMsg(const QString& mensaje, int nativeCode);

// The one guard of forms and entry procedures. Runs work as the application
// runs an event handler: an exception that leaves it goes to the hook
// (logged, then told in plain words). True when none did. The logic below
// raises DbError or AppError and leaves telling the user to this guard.
bool RunGuarded(const std::function<void()>& work);
// The guard of a routine whose failure has a message of its own: a DbError
// or AppError that leaves work is logged with its text, shown as `mensaje`
// in an error box, and the answer is false. Others go on to the caller.
bool RunGuarded(const std::function<void()>& work, const QString& mensaje);

} // namespace trv
