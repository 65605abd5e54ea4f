#pragma once
// The Enter-moves-to-the-next-control mode switched on (or off) for a
// dialog's life and put back as it was when the dialog is gone.
#include "core/messages/AppMessage.h"

namespace trv {

class ModoEnterMueveFoco {
public:
    explicit ModoEnterMueveFoco(bool activo) : m_antes(AppMovEnterActiva()) { Poner(activo); }
    ~ModoEnterMueveFoco() { Poner(m_antes); }
    ModoEnterMueveFoco(const ModoEnterMueveFoco&) = delete;
    ModoEnterMueveFoco& operator=(const ModoEnterMueveFoco&) = delete;

private:
    static void Poner(bool activo)
    {
        if (activo)
            SetAppMoverseConEnter();
        else
            UnSetAppMoverseConEnter();
    }
    bool m_antes;
};

// Enter moves between controls while the dialog is shown.
class ConEnterMueveFoco : public ModoEnterMueveFoco {
public:
    ConEnterMueveFoco() : ModoEnterMueveFoco(true) {}
};

// Enter keeps its own meaning (accept) while the dialog is shown.
class SinEnterMueveFoco : public ModoEnterMueveFoco {
public:
    SinEnterMueveFoco() : ModoEnterMueveFoco(false) {}
};

} // namespace trv
