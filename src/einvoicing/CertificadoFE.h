#pragma once
// The certificate and private key a point of sale signs its logins with,
// copied out of table CrtsWSAFIP for the length of one run. The key is a
// secret: the two files live in a folder of their own in the temporary
// folder (mode 0700, files 0600, carrying this process's mark so that a run
// that was killed is cleaned away by the next one) and the folder goes with
// the object, on every exit. Their content is never logged.
#include <QString>
#include <QTemporaryDir>

#include <memory>

namespace trv {

class TCertificadoFE {
public:
    // The newest active certificate of the company's point of sale, written
    // out; empty (Valido() false) when the company's point of sale has none
    // or when the files cannot be written.
    TCertificadoFE(qint64 IdEntidad, int IdPtoVta);
    ~TCertificadoFE();
    TCertificadoFE(const TCertificadoFE&) = delete;
    TCertificadoFE& operator=(const TCertificadoFE&) = delete;

    bool Valido() const { return !m_crt.isEmpty(); }
    QString Crt() const { return m_crt; }
    QString Key() const { return m_key; }
    QString Carpeta() const;

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_crt;
    QString m_key;
};

// The two lines shown when a point of sale has no certificate.
inline const QString kMsgSinCertificados =
    QStringLiteral("No se han establecido Certificados digtales de AFIP\npara el Punto De Venta");

} // namespace trv
