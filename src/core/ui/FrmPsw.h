#pragma once
// A user name and a password asked together (the mail-account maintenance
// asks the account's credentials with it).
#include "core/ui/FrmDlgBase.h"

class QLabel;
class QLineEdit;

namespace trv {

class TFrmPsw : public TFrmDlgBase {
    Q_OBJECT
public:
    explicit TFrmPsw(QWidget* parent = nullptr);

    QLabel* LblUsuario = nullptr;
    QLineEdit* EdtUsuario = nullptr;
    QLineEdit* EdtClave = nullptr;

    // Hides the user row and gives the password the focus.
    void OcultarUsuario();
};

// The caption is Titulo. Whatever the answer, Usuario and Clave receive what
// the edits hold when the dialog closes (at most 60 and 40 characters).
// Returns 1 (accepted) or 2.
quint8 PrendeFrmPsw(const QString& Titulo, bool MuestraUsuario, QString& Usuario, QString& Clave);

} // namespace trv
