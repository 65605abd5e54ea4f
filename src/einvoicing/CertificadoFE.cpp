#include "einvoicing/CertificadoFE.h"

#include "core/data/Consulta.h"
#include "core/data/DataModule.h"
#include "core/settings/ArchivosTexto.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <QSqlRecord>

namespace trv {
namespace {

// Writes bytes into a new file readable and writable by its owner only.
bool EscribirPrivado(const QString& ruta, const QByteArray& bytes)
{
    QFile f(ruta);
    if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return false;
    if (!f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        f.close();
        f.remove();
        return false;
    }
    const bool ok = (bytes.isEmpty() || f.write(bytes) == bytes.size()) && f.flush();
    f.close();
    if (!ok)
        f.remove();
    return ok;
}

// A file name of the row that stays a plain name inside the folder.
QString NombreSeguro(const QString& nombre)
{
    QString r = QFileInfo(nombre.trimmed()).fileName();
    r.replace(QLatin1Char('\\'), QLatin1Char('_'));
    if (r.isEmpty() || r.startsWith(QLatin1Char('.')))
        r = QStringLiteral("certificado") + r + QStringLiteral(".crt");
    return r;
}

} // namespace

TCertificadoFE::TCertificadoFE(qint64 IdEntidad, int IdPtoVta)
{
    if (IdPtoVta == 0)
        return;
    QSqlQuery q = Conexion().query(Lineas({
        QStringLiteral("SELECT FileCRTName, FileCRTBin, FileKEYBin FROM CrtsWSAFIP"),
        QStringLiteral("WHERE(Id_Entidad = ") + N(IdEntidad) + QLatin1Char(')'),
        QStringLiteral("  AND(Id_PtoVta = ") + N(IdPtoVta) + QLatin1Char(')'),
        QStringLiteral("  AND(Estado = 20)"),
        QStringLiteral("ORDER BY Id_CrtsWSAFIP DESC LIMIT 1;"),
    }));
    if (!q.next())
        return;
    const Fila f(q.record());
    // An empty file is written as it is: the signer then says what is wrong.
    const QByteArray crt = f.v("FileCRTBin").toByteArray();
    const QByteArray key = f.v("FileKEYBin").toByteArray();
    const QString temporal = QDir::tempPath();
    LimpiarTemporalesAbandonados(temporal);
    // QTemporaryDir makes its folder readable by its owner only (0700).
    m_dir = std::make_unique<QTemporaryDir>(temporal + QStringLiteral("/.trvcrt.") + MarcaTemporal() +
                                            QStringLiteral("XXXXXX"));
    if (!m_dir->isValid()) {
        m_dir.reset();
        return;
    }
    QFile::setPermissions(m_dir->path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const QString nombre = NombreSeguro(f.s("FileCRTName"));
    const QString rutaCrt = m_dir->filePath(nombre);
    const QString rutaKey = m_dir->filePath(QFileInfo(nombre).completeBaseName() + QStringLiteral(".Key"));
    if (rutaCrt == rutaKey || !EscribirPrivado(rutaCrt, crt) || !EscribirPrivado(rutaKey, key)) {
        m_dir.reset();
        return;
    }
    m_crt = rutaCrt;
    m_key = rutaKey;
}

TCertificadoFE::~TCertificadoFE() = default; // QTemporaryDir removes the folder and both files

QString TCertificadoFE::Carpeta() const { return m_dir ? m_dir->path() : QString(); }

} // namespace trv
