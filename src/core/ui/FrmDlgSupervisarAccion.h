#pragma once
// Supervised actions: an action listed as supervised for the active user
// runs only after an authorising user types his code in this dialog.
#include <QDialog>

class QLabel;
class QLineEdit;
class QObject;
class QStackedWidget;
class QTimer;

namespace trv {

class TFrmDlgSupervisarAccion : public QDialog {
    Q_OBJECT
public:
    explicit TFrmDlgSupervisarAccion(QWidget* parent = nullptr);

    QLabel* LblTitulo = nullptr;
    QLabel* LblSubtitulo = nullptr;
    QLineEdit* EditPsw = nullptr; // the code, masked
    QStackedWidget* Imagenes = nullptr;
    QLabel* ImgWait = nullptr;
    QLabel* ImgOk = nullptr;
    QLabel* ImgWrong = nullptr;
    QTimer* TmImg = nullptr;      // 1500 ms: back from the refusal picture
    QTimer* TmOk = nullptr;       // 2000 ms after acceptance: closes as accepted
    QTimer* TmLimitOut = nullptr; // 20000 ms without acceptance: closes as cancelled

    QObject* Action = nullptr; // the action to supervise
    int iTry = 1;
    static constexpr int CTries = 3;
    int IdUsuarioAutorizante = 0; // kept by the form only

    // Looks up the typed code (Enter).
    void ChequearCodigo();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void MostrarImagen(QLabel* img);
    bool TeclaPermitida(const QString& texto, int key) const;
    bool m_aceptado = false;
};

// Shows the dialog modally; true when a valid code was accepted.
bool PrendeFrmDlgSupervisarAccion(QObject* ActionASupervisar);
// True for no action or the superuser; when the action is supervised and the
// active user has it among his supervised ones, the dialog's answer;
// otherwise true. Screens call it first in the handler of such an action.
bool ChkActionSupervisada(QObject* Action);

} // namespace trv
