#pragma once
// A refusal told in the system's own words.
#include "core/seam/AppError.h"

namespace trv {

// A refusal whose text is the message the user is shown ("Parametro
// MySQLHost, sin valor", "No se pudo guardar la planilla ..."): the guard
// shows it as it stands, numbers and signs included, in an error box.
class ErrorAlUsuario : public AppError {
public:
    using AppError::AppError;
};

} // namespace trv
