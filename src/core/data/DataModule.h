#pragma once
// The central data module: the one MySQL connection, the active company and
// branch rows, and the look-ups every part of the module asks of them.
#include "core/data/DataCursor.h"
#include "core/data/StartArgument.h"
#include "core/seam/AppError.h"

#include <functional>

#include <QDateTime>
#include <QSqlDatabase>
#include <QSqlError>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

namespace trv {

// Decimals with which amounts are written into SQL text.
inline constexpr int CDecDB = 9;

class TDtMod {
public:
    TDtMod();
    ~TDtMod();
    TDtMod(const TDtMod&) = delete;
    TDtMod& operator=(const TDtMod&) = delete;

    // The one connection of the process.
    QSqlDatabase MyConnection;
    // Every company; the current row is the active company.
    DataCursor MyTEntidades;
    // Every branch of every company; the current row is the active branch.
    DataCursor MyTSucursales;
    // Active rows of the action lists (the product family's and the users'
    // grants), read by the first ProcActionsList and kept.
    DataCursor MyQActionsLists;
    DataCursor MyQAListsUsuarios;
    DataCursor MyQActionsListsEspeciales;
    DataCursor MyQAListsEspecialesUsuarios;

    // Runs a statement that returns rows, read forward only; throws DbError
    // on failure. Bulk readers that want amounts as reals ask for
    // QSql::LowPrecisionDouble: the driver then reads each amount's text
    // once instead of handing the text over to be read again.
    QSqlQuery query(const QString& sql, QSql::NumericalPrecisionPolicy precision = QSql::HighPrecision) const;
    // Runs a statement that returns nothing; throws DbError on failure.
    void exec(const QString& sql) const;
    // Statements sent together. A round trip to the server costs about as
    // much as a small statement, and a save sends dozens of them.
    //
    // Inside a transaction (TransaccionAbierta), a statement whose result
    // nobody reads waits and goes with the next statement the connection
    // sends, in the same round trip; the transaction's end sends it at the
    // latest. Its error is raised where it goes, as a DbError naming it;
    // the server runs nothing after it, and the transaction is undone as
    // after any error. Outside a transaction, and for CALL (a procedure
    // answers with a result of its own besides its rows), it runs at once.
    void execDiferido(const QString& sql) const;
    // Several statements in one round trip, in order; the rows of the last
    // come back. The first that fails raises its DbError and the server runs
    // none after it; `fallida` then tells its place in `sentencias` (-1 for
    // a statement that was waiting). None but the last may be a CALL.
    QSqlQuery queryLote(const QStringList& sentencias, int* fallida = nullptr) const;
    // Sends what waits, if anything does.
    void enviarDiferidas() const;
    // Drops what waits: the transaction it belongs to is being undone.
    void descartarDiferidas() const noexcept { m_diferidas.clear(); }
    bool hayDiferidas() const { return !m_diferidas.isEmpty(); }

    // Runs a statement with "?" placeholders and the values bound to them
    // (values that must reach the server exactly as given and never stand in
    // the statement's text); throws DbError on failure.
    QSqlQuery queryBound(const QString& sql, const QVariantList& values) const;
    // Runs the hook set with SetAlDesconectar (the users unit writes the
    // user's "Fin de sesion" log row there), then closes the connection. The end of the process does not come through here.
    void Disconnect();

    static const QString kConnectionName;

private:
    // Raises the DbError of a statement the server refused, marking the
    // connection lost when the server went away.
    [[noreturn]] void Fallo(const QSqlQuery& q, const QString& sql) const;
    [[noreturn]] void FalloError(const QSqlError& e, const QString& sql) const;
    // Sends `todas` as one text; the first `esperando` of them were waiting.
    QSqlQuery Enviar(const QStringList& todas, int esperando, QSql::NumericalPrecisionPolicy precision,
                     int* fallida) const;
    // What waits for the next round trip (execDiferido).
    mutable QStringList m_diferidas;

public:
    // What the connection holds now, kept by the lock and transaction
    // guards (core/data/Bloqueos.h): table locks taken, a transaction open.
    bool BloqueoTomado = false;
    bool TransaccionAbierta = false;
    // The server went away under a statement (errors 2006 and 2013: killed,
    // restarted, or the link cut): the next Conexion() connects again.
    mutable bool ConexionPerdida = false;
};

// The text of the one error of a data access without a connection.
inline const QString kSinConexion = QStringLiteral("No hay conexión con la base de datos.");

// Raised by Conexion() when there is no data module or its connection is not
// open.
class SinConexionError : public AppError {
public:
    SinConexionError() : AppError(kSinConexion) {}
};

// What runs just before the data module closes its connection. Units above
// the data module set it, so that the data module never calls them.
void SetAlDesconectar(std::function<void()> hook);

// The process-wide data module; nullptr before the start connects.
extern TDtMod* DtMod;

// The central data module with its connection open: every data access goes
// through here. Raises SinConexionError when the data module does not exist
// or its connection is not open. After the server went away under a
// statement it first connects again with the parameters of the last
// ConnectByParam, restores the active company and branch and tells the user
// once ("kConexionRecuperada"); when the server still does not answer it
// raises SinConexionError and tries again on the next call.
TDtMod& Conexion();
inline const QString kConexionRecuperada =
    QStringLiteral("Se perdió la conexión con el servidor de base de datos; se ha vuelto a conectar.");
// The server's error numbers of a connection lost under a statement.
bool EsConexionPerdida(int errorServidor);

// Whether the central data module exists. Only the routines whose stated
// answer without it is a plain value (0, an empty text, false) ask this,
// before going through Conexion().
bool ExisteDataModule();

// Creates the data module into DtMod (replacing one that exists). Raises
// AppError "ERROR : Conector no inicializado. No encuentro db en Localhost"
// when the database driver cannot be had.
void PrendeDataModule();
// Frees the data module and closes its connection (tests and the exit path).
void LiberarDataModule();

// Checks the record, creates the data module and connects; it returns with
// the connection open. A failure raises ErrorAlUsuario with the user's
// message (the server's reason logged); a server that does not answer within
// EsperaConexionSegundos (its name's look-up included) is told as such.
void ConnectByParam(const TRMySQLConnection& r);
// How long the start waits for the server: 10 seconds (tests shorten it).
int EsperaConexionSegundos();
void SetEsperaConexionSegundos(int segundos);
// Tests stand in for the system's look-up of host names (nullptr: the
// system's).
void SetResolvedorHostParaPruebas(std::function<bool(const QString&)> resolvedor);

// The parameters of the module's last connection, for a connection of its
// own that work on another thread opens (a connection belongs to the thread
// that opened it). False, with the record cleared, before any connection.
// The password is handed over in the copy: the caller clears it once used.
bool ParametrosUltimaConexion(TRMySQLConnection& r);

bool EsSuperuser();
QDateTime GetServerDateTime();

bool SetIdEntidadActiva(qint64 idEnt);
bool SetIdSucursalActiva(quint16 idSuc);
qint64 GetIdEntidadActiva();
QString GetIdEntidadActivaStr();
quint8 GetIdSucursalActiva();
QString GetRazonSocialEntidad(qint64 idEnt);
QString GetTituloPantallaSucursal(int idSuc);
QString GetNroCUITEntidad(qint64 idEnt);
QString GetCodSucursal(quint16 idSuc);
int GetDefaultIdDepositoIN();
int GetDefaultIdDepositoOUT();

int GetPrimerIdPtoVta(qint64 idEnt);
QString GetNroPtoVta(quint16 idPtoVta);
// The class of a point of sale (PuntosDeVentas_clases): how its vouchers
// are issued.
quint8 GetIdClasePtoVta(quint16 idPtoVta);
inline constexpr quint8 kClasePtoVtaFiscal = 2;                 // a fiscal printer
inline constexpr quint8 kClasePtoVtaElectronico = 4;            // electronic authorisation
inline constexpr quint8 kClasePtoVtaElectronicoExportacion = 5; // electronic export authorisation

int GetCDP();
int GetCDU();
int GetCDZ();
inline int GetCDDef() { return 2; }
inline int GetCDCot() { return 4; }
// Display patterns for those decimals (SetDisplayFormatXCantDecimales):
// price and quantity decimals of the active branch, 2 and 4 decimals.
QString GetCDPStr();
QString GetCDUStr();
QString GetCDDefStr();
QString GetCDCotStr();

// Do nothing; callers rely on that.
inline void SeteaClaseEmpresaProveedor() {}
inline void SeteaClaseEmpresaCobrador() {}
inline void SeteaClaseEmpresaGarante() {}
inline void SeteaClaseEmpresaTransporte() {}

} // namespace trv
