#pragma once
// Progress of a long operation with a cancel button. Logic reports its steps
// here; a window (core/ui/FrmProgreso.h) shows them, and lets the pending
// window messages run between steps.
#include <QString>

namespace trv {

class Progreso {
public:
    virtual ~Progreso() = default;
    // Starts a stage: the bar at `posicion` of `maximo`.
    virtual void Iniciar(int posicion, int maximo) = 0;
    // Moves the bar and shows the caption.
    virtual void Avanzar(int posicion, const QString& texto) = 0;
    // True once the user pressed the cancel button.
    virtual bool Cancelado() = 0;
    // Hides the window.
    virtual void Terminar() = 0;
};

} // namespace trv
