#pragma once
// The stand-in tax-rate registry (tests/support/padrones.py) for one test:
// started on 127.0.0.1 with an ephemeral port in a temporary folder, ended
// when the object goes. A test says which periods are available, which
// CUITs are registered and how requests are answered, and reads back what
// the registry received.
#include <QDate>
#include <QJsonObject>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

namespace trv::test {

class PadronesSimulado {
public:
    PadronesSimulado(); // fails the test (ADD_FAILURE) when it cannot start
    ~PadronesSimulado();
    PadronesSimulado(const PadronesSimulado&) = delete;
    PadronesSimulado& operator=(const PadronesSimulado&) = delete;

    bool enMarcha() const { return m_puerto > 0; }
    // "http://127.0.0.1:<port>" (the client adds the service's path).
    QString url() const;

    // The registry of the agency for the month "yyyy-MM" is available.
    void disponible(const QString& organismo, const QString& periodo);
    // The CUIT (11 digits) is in the agency's registry with those values.
    void registrado(const QString& organismo, const QString& cuit, const QDate& publicacion, const QDate& desde,
                    const QDate& hasta, double percepcion, double retencion);
    // How every request is answered from now on ({"modo": "normal"} as usual;
    // see padrones.py).
    void modo(const QJsonObject& modo);

    // Requests received so far, and one of them (0 is the first).
    int pedidos() const;
    QJsonObject pedido(int i) const;

private:
    QJsonObject estado() const;
    void guardar(const QJsonObject& estado);

    QTemporaryDir m_dir;
    QProcess m_proceso;
    int m_puerto = 0;
};

} // namespace trv::test
