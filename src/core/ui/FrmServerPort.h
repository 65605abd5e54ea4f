#pragma once
// "Default Server Port": this workstation's default server and port, kept
// in the user's settings store.
#include "core/ui/FrmDlgBase.h"

class QLineEdit;

namespace trv {

class TFrmServerPort : public TFrmDlgBase {
    Q_OBJECT
public:
    explicit TFrmServerPort(QWidget* parent = nullptr);

    QLineEdit* EdtServer = nullptr;
    QLineEdit* EdtPort = nullptr;

protected:
    bool Aceptable() override;
};

// Edits the default server and port; true when they were saved. The flag
// asks for a supervisor's key in the host's own flows; this module passes
// false and the form never asks.
bool PrendeFrmDefServerPort(bool PreguntaClaveSupervisor);

} // namespace trv
