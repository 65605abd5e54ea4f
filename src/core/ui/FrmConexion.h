#pragma once
// The connection form. This module opens it only to have a user confirm who
// they are ("Confirmar usuario"): the saved connection of the database in
// use is shown but not changed, the user is chosen among the saved ones or
// typed, and the password typed; nothing is saved and the database
// connection is not touched. The typed password leaves the form only in the
// record handed back, and the form's own copy is wiped when it closes.
#include "core/data/ConexionesLocales.h"
#include "core/data/UsuarioActivo.h"
#include "core/ui/FrmDlgBase.h"

#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

namespace trv {

// The host's other log-in flows have other modes; this module has one.
enum class TModoConexion { MCChkUsr };

class TFrmConexion : public TFrmDlgBase {
    Q_OBJECT
public:
    explicit TFrmConexion(QWidget* parent = nullptr);
    ~TFrmConexion() override;

    QLabel* JvlblNomSistema = nullptr;
    QLabel* JvLblVersion = nullptr;
    QLabel* LblCnx = nullptr;
    QComboBox* cxCboBxCnx = nullptr;
    QPushButton* BtnCnxABM = nullptr;
    QLabel* LblDB = nullptr;
    QLineEdit* cxEditDB = nullptr;
    QComboBox* cxCboBxUsers = nullptr;
    QPushButton* JvXPBtnClear = nullptr;
    QLineEdit* txtClave = nullptr;
    QCheckBox* ChkBoxGuardaUsrPsw = nullptr;
    QPushButton* JvXPBtnServer = nullptr;
    // Every 4 seconds the form comes to the front; after 60 seconds alone it
    // closes as cancelled.
    QTimer* TimerFront = nullptr;
    QTimer* TmNoConection = nullptr;

    TModoConexion MConexion = TModoConexion::MCChkUsr;
    TRUsuario UsuarioInterface;

    // Prepares the form for its mode: labels, the saved connections (opening
    // "Administrar Conexiones" first when there is none), the connection of
    // the database in use, the registry's last user.
    void Preparar();
    // Id of the saved connection shown; 0 when none.
    qint64 IdConexionActual() const;
    // Why the connections file could not be used (empty when it was).
    const QString& FallaArchivo() const { return m_falla; }

protected:
    bool Aceptable() override;
    bool TeclaDialogo(QKeyEvent* key) override;
    void showEvent(QShowEvent* event) override;
    void done(int r) override;

private:
    void AbrirConexiones();
    void ElegirConexion(int indice);
    void CargarUsuarios();
    void BorrarUsuario();
    std::unique_ptr<ArchivoConexiones> m_archivo;
    QList<TRConexionLocal> m_conexiones;
    QString m_falla;
};

// Shows the form in the mode; on acceptance the record receives the typed
// user (lower case) and password. True when accepted.
bool PrendeFrmConexion(TModoConexion ModoConexion, TRUsuario& UsuarioInterface);

// Makes the connection form the one the re-confirmation of a user opens
// (ChkLoginUsuarioPerfil), its notices shown as message boxes.
void InstalarConfirmacionUsuario();

} // namespace trv
