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

} // namespace trv
