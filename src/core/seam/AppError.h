#pragma once
// An error the module raises itself (files, images, resources, downloads):
// it travels to whoever shows errors, like the database's own.
#include <QString>
#include <stdexcept>

namespace trv {

class AppError : public std::runtime_error {
public:
    explicit AppError(const QString& text) : std::runtime_error(text.toStdString()), m_text(text) {}
    QString text() const { return m_text; }

private:
    QString m_text;
};

// A file that could not be read or written. Its text names the file and
// gives the system's reason ("No space left on device"); it is shown as it
// stands, path and reason whole.
class ErrorArchivo : public AppError {
public:
    ErrorArchivo(const QString& archivo, const QString& motivo)
        : AppError(QStringLiteral("No se pudo escribir el archivo %1: %2").arg(archivo, motivo)), m_archivo(archivo),
          m_motivo(motivo)
    {}
    const QString& archivo() const { return m_archivo; }
    const QString& motivo() const { return m_motivo; }

private:
    QString m_archivo;
    QString m_motivo;
};

} // namespace trv
