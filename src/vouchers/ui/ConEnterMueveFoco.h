#pragma once
// The Enter-moves-to-the-next-control mode switched on for a dialog's life
// and put back as it was when the dialog is gone.
#include "core/messages/AppMessage.h"

namespace trv {

class ConEnterMueveFoco {
public:
    ConEnterMueveFoco() : m_antes(AppMovEnterActiva()) { SetAppMoverseConEnter(); }
    ~ConEnterMueveFoco()
    {
        if (m_antes)
            SetAppMoverseConEnter();
        else
            UnSetAppMoverseConEnter();
    }
    ConEnterMueveFoco(const ConEnterMueveFoco&) = delete;
    ConEnterMueveFoco& operator=(const ConEnterMueveFoco&) = delete;

private:
    bool m_antes;
};

} // namespace trv
