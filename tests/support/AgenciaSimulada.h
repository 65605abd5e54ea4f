#pragma once
// The stand-in tax agency (tests/support/agencia.py) for one test: started
// on 127.0.0.1 with an ephemeral port and throw-away certificates in a
// temporary folder, ended when the object goes. A test chooses how the
// login service answers and reads back what it received.
#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <optional>

namespace trv::test {

class AgenciaSimulada {
public:
    AgenciaSimulada(); // fails the test (ADD_FAILURE) when it cannot start
    ~AgenciaSimulada();
    AgenciaSimulada(const AgenciaSimulada&) = delete;
    AgenciaSimulada& operator=(const AgenciaSimulada&) = delete;

    bool enMarcha() const { return m_puerto > 0; }
    int puerto() const { return m_puerto; }
    // "https://127.0.0.1:<port>" + path.
    QString url(const QString& ruta) const;
    QString urlLogin() const;
    QString urlFactura() const;

    // Files of its folder: the test authority, another authority that signed
    // nothing of it, the issuer's certificate and private key.
    QString carpeta() const { return m_dir.path() + QLatin1Char('/'); }
    QString ca() const { return carpeta() + QStringLiteral("ca.pem"); }
    QString otraCa() const { return carpeta() + QStringLiteral("otra-ca.pem"); }
    QString certificadoEmisor() const { return carpeta() + QStringLiteral("emisor.pem"); }
    QString claveEmisor() const { return carpeta() + QStringLiteral("emisor.key"); }

    // How the login service answers from now on.
    void loginConToken(const QString& token, const QString& sign);
    void loginConFalla(const QString& codigo, const QString& texto);
    void loginSinCredenciales();
    void loginSinRespuesta();
    // Hostile replies: the reply's element, or the ticket inside it, nested
    // `niveles` deep; `bytes` of reply with no length announced; a reply
    // sent one byte every `pausaMs`.
    void loginAnidado(int niveles);
    void loginTicketAnidado(int niveles);
    void loginEnorme(qint64 bytes);
    void loginGoteo(int pausaMs, int bytes);

    // The invoice service's state (estado/fe.json, see agencia.py): one key
    // set to a value, the others kept.
    void fe(const QString& clave, const QJsonValue& valor);
    QJsonObject fe() const;
    // The last number authorised for a CUIT, point of sale and voucher type.
    void ultimoAutorizado(const QString& cuit, int ptoVta, int tipo, int numero);
    // How the invoice service answers from now on ({} for as usual).
    void facturaModo(const QJsonObject& modo) { fe(QStringLiteral("modo"), modo); }
    // Token and sign granted for a CUIT, as a login would grant them.
    void concederCredenciales(const QString& token, const QString& sign, const QString& cuit);

    // How the export-invoice, fiscal-bond or detailed-invoice service at that
    // path answers from now on: this element (a reply or a soap Fault) in an
    // envelope, with that HTTP status.
    void enlaceResponde(const QString& ruta, const QString& cuerpo, int estadoHttp = 200);

    // Requests received so far, and one of them (0 is the first).
    int pedidos() const;
    QJsonObject pedido(int i) const;

private:
    void modo(const QJsonObject& login);

    QTemporaryDir m_dir;
    QProcess m_proceso;
    int m_puerto = 0;
};

// Points the program at a stand-in agency while it lives: its authority is
// the one trusted, every service's testing and production address is the
// stand-in's, and the token cache lives in a folder of its own. What was set
// before comes back when it goes.
class EntornoAgencia {
public:
    explicit EntornoAgencia(const AgenciaSimulada& agencia);
    ~EntornoAgencia();
    EntornoAgencia(const EntornoAgencia&) = delete;
    EntornoAgencia& operator=(const EntornoAgencia&) = delete;

private:
    void Poner(const char* clave, const QByteArray& valor);

    QTemporaryDir m_cache;
    QList<QPair<QByteArray, std::optional<QByteArray>>> m_anteriores;
};

} // namespace trv::test
