#pragma once
// The local SMTP server of the mail tests (tests/support/smtp_sumidero.py):
// started on 127.0.0.1 with an ephemeral port and the test authority's
// certificates in a temporary folder, ended when the object goes. A test
// chooses how it behaves and reads back each session it had.
#include <QJsonArray>
#include <QJsonObject>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

namespace trv::test {

class SmtpSumidero {
public:
    SmtpSumidero(); // fails the test (ADD_FAILURE) when it cannot start
    ~SmtpSumidero();
    SmtpSumidero(const SmtpSumidero&) = delete;
    SmtpSumidero& operator=(const SmtpSumidero&) = delete;

    bool enMarcha() const { return m_puerto > 0; }
    int puerto() const { return m_puerto; }
    QString carpeta() const { return m_dir.path() + QLatin1Char('/'); }
    // The authority that signed its certificate, and one that did not.
    QString ca() const { return carpeta() + QStringLiteral("ca.pem"); }
    QString otraCa() const { return carpeta() + QStringLiteral("otra-ca.pem"); }

    // How the next sessions go (see smtp_sumidero.py): {} is plain SMTP
    // without STARTTLS, any login taken.
    void modo(const QJsonObject& modo);

    // The sessions so far, each once it ended (waited for a few seconds).
    QJsonArray sesiones() const;
    int cuantasSesiones() const { return int(sesiones().size()); }

private:
    QTemporaryDir m_dir;
    QProcess m_proceso;
    int m_puerto = 0;
};

} // namespace trv::test
