#pragma once
// The refusal a piece of work raises: the text of its AppError, empty when
// it raises none. Logic tells what went wrong this way and shows nothing.
#include "core/seam/AppError.h"

#include <QString>

#include <functional>

namespace trv::test {

inline QString Rechazo(const std::function<void()>& trabajo)
{
    try {
        trabajo();
    } catch (const AppError& e) {
        return e.text();
    }
    return QString();
}

} // namespace trv::test
