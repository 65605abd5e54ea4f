#pragma once
// The tax agency's login client. It signs a login ticket for one service
// with the taxpayer's certificate and private key (the openssl program,
// "cms -sign ... -nodetach"), sends it to the login service and keeps the
// token and sign it grants in a per-CUIT cache, so that one login serves
// twelve hours of requests.
//
// The cache holds credentials: it lives in the user's own cache folder
// ($XDG_CACHE_HOME/trv, mode 0700), one file per CUIT readable by its owner
// only (0600), and its content is never logged. Its values are written
// encoded (base64), so a token or sign of any text comes back as it was, and
// writers of several processes take turns (a lock file beside it) and
// replace the file whole. The private key is never copied: openssl reads it
// where it is, and the ticket and the signed ticket pass through its standard
// input and output, never through a file.
#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>

namespace trv {

// The workstation's clock as the login client sees it (tests move it);
// nullptr puts the real one back.
void SetRelojWsaa(std::function<QDateTime()> reloj);
QDateTime AhoraWsaa();

// Hours a login serves, and the hours either side of now a ticket spans.
inline constexpr int kHorasValidezToken = 12;

// Time the signer is given before it is killed.
inline constexpr int kEsperaFirmanteMs = 60000;

// Service name of the electronic-invoice service.
inline const QString kServicioWsfe = QStringLiteral("wsfe");

// Texts of the signer's failures ("%1": a full path).
inline const QString kMsgNoCertificado = QStringLiteral("No se encontró el certificado \"%1\"");
inline const QString kMsgNoClavePrivada = QStringLiteral("No se encontró la clave privada \"%1\"");
inline const QString kMsgNoInicioOpenSSL =
    QStringLiteral("Error de encriptación: No se pudo inicializar el proceso \"%1\"");
inline const QString kMsgErrorEncriptacion = QStringLiteral("Error de encriptación");
// A login reply that grants no token or no sign.
inline const QString kMsgSinCredenciales =
    QStringLiteral("El servicio de autenticación no devolvió credenciales (token y sign).");

// ---- Token cache -----------------------------------------------------------------

// The folder of the caches, with a trailing "/", created private when missing.
// Throws AppError when it cannot be made.
QString CarpetaTokens();
// The cache file of a CUIT: "trvARCA" + CUIT + ".tmp" in CarpetaTokens().
// Throws AppError for a CUIT that holds anything but letters, digits, '-'
// and '_' (it could name another file).
QString ArchivoTokens(const QString& cuit);

struct EntradaToken {
    QString Token;
    QString Sign;
    QDateTime Expiration; // invalid when missing or unreadable (long past)
};
// The entry of a service, from one reading of the file; empty when missing,
// when a value does not decode, when the file is of an older format (its
// services then simply log in again) or when the service name is not one a
// section can carry (letters, digits, '-' and '_').
EntradaToken LeerEntradaToken(const QString& archivo, const QString& servicio);
// Writes the three keys of a service, the entries of other services kept:
// under the cache's lock (waited for ten seconds at most), the file is read,
// changed and replaced whole by a new 0600 file. Throws AppError when it
// cannot be written, the lock is not had in time or the service name cannot
// be a section.
void GuardarEntradaToken(const QString& archivo, const QString& servicio, const EntradaToken& e);
// Removes the cache file under its lock; a missing file is no error.
void BorrarCache(const QString& archivo);
// The expiration as written in the cache: the regional short date (with the
// full year) and the time with seconds; and back (invalid when unreadable).
QString FechaHoraTokenStr(const QDateTime& fechaHora);
QDateTime StrFechaHoraToken(const QString& texto);

// ---- Signing ------------------------------------------------------------------

class TOpenSSL {
public:
    TOpenSSL(); // FPath: the program folder

    // Signs a new login ticket for the service. True with the signed
    // ticket (base64 of a CMS signed-data that carries the ticket); false
    // with ErrorDesc() set. A certificate or key without a folder is looked
    // up in the program folder. Nothing is started when either is missing.
    bool Execute(const QString& aCertificado, const QString& aClavePrivada, const QString& aServicio,
                 QString& Resultado);
    const QString& ErrorDesc() const { return FErrorDesc; }

    // The signer: "openssl" in the program folder when there is one, else the
    // one on the search path.
    QString Programa() const;
    // The ticket's XML text for the service, stamped with the clock.
    static QString TicketAcceso(const QString& aService);
    // How long the signer may run before it is killed and the signing fails.
    void SetEsperaMaxima(int milisegundos) { FEsperaMs = milisegundos; }

private:
    // The signer's arguments: the ticket comes on standard input, the signed
    // ticket (S/MIME) goes to standard output.
    QStringList GetCmdLine() const;

    int FEsperaMs = kEsperaFirmanteMs;
    QString FCertificado;
    QString FClavePrivada;
    QString FServicio;
    QString FPath;
    QString FErrorDesc;
};

// ---- Login client ----------------------------------------------------------------

// What the invoice client sees of the login client.
class Iwsaa {
public:
    virtual ~Iwsaa();
    // Token and sign for the service: from the cache while its entry is in
    // force, else from a new login. False with ErrorCode and ErrorDesc set.
    // An empty URL means the agency's testing service.
    virtual bool Login(const QString& Certificado, const QString& ClavePrivada, const QString& URL,
                       const QString& Servicio) = 0;
    // The cache holds token and sign of the service and its login moment has passed.
    virtual bool TokenValido(const QString& Servicio) = 0;
    // Forgets every service of the current CUIT.
    virtual void DeleteTokenFile() = 0;
    virtual QString Token() const = 0;
    virtual QString Sign() const = 0;
    virtual int ErrorCode() const = 0;
    virtual QString ErrorDesc() const = 0;
    virtual QString CUIT() const = 0;
    virtual void SetCUIT(const QString& Value) = 0;
    virtual QByteArray XMLRequest() const = 0;
    // The raw reply of the last call to the login service (it holds the
    // credentials: not for logs).
    virtual QByteArray XMLResponse() const = 0;
};

class Twsaa final : public Iwsaa {
public:
    bool Login(const QString& Certificado, const QString& ClavePrivada, const QString& URL,
               const QString& Servicio) override;
    bool TokenValido(const QString& Servicio) override;
    void DeleteTokenFile() override;
    QString Token() const override { return FToken; }
    QString Sign() const override { return FSign; }
    int ErrorCode() const override { return FErrorCode; }
    QString ErrorDesc() const override { return FErrorDesc; }
    QString CUIT() const override { return FCuit; }
    void SetCUIT(const QString& Value) override { FCuit = Value; }
    QByteArray XMLRequest() const override { return FXMLRequest; }
    QByteArray XMLResponse() const override { return FXMLResponse; }

    QDateTime Expiration() const { return FExpiration; }
    // The cache file of the current CUIT (AppError for an unusable CUIT).
    QString GetTokensFileName() const;

private:
    bool GenerarCms(QString& cms);
    void ResponseService(const QString& MethodName, const QByteArray& SOAPResponse);
    bool Falla(int codigo, const QString& texto);

    QString FCuit;
    QString FCertificado;
    QString FClavePrivada;
    QString FURL;
    QString FToken;
    QString FSign;
    QDateTime FExpiration;
    qint32 FErrorCode = 0;
    QString FErrorDesc;
    QString FServicio;
    QByteArray FXMLRequest;
    QByteArray FXMLResponse;
};

} // namespace trv
