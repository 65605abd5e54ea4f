#pragma once
// "Mensaje Empresa": a company's text messages and recorded messages, kept
// by the maintenance entry and shown by the viewer that pops up when a
// company with messages is chosen.
#include "core/data/DataCursor.h"
#include "entities/EmpresasMensajes.h"

#include <QDialog>
#include <QTemporaryDir>
#include <functional>
#include <memory>

class QAction;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;
class QTimer;
class QWidget;

namespace trv {

class TFrmEmpresaMensaje : public QDialog {
    Q_OBJECT
public:
    enum class TModo { ABM, Visor };
    enum class TEstadoTexto { Navegando, Agregando, Editando };

    TFrmEmpresaMensaje(const TREmpresa& E, TModo Modo, QWidget* parent = nullptr);
    ~TFrmEmpresaMensaje() override;

    QTabWidget* PgcMensajes = nullptr;
    QWidget* TabMensajes = nullptr;
    QWidget* TabAudio = nullptr;
    QGroupBox* GrpMensaje = nullptr;
    QPlainTextEdit* MemMensaje = nullptr;
    QPushButton* BtnPrimero = nullptr;
    QPushButton* BtnAnterior = nullptr;
    QPushButton* BtnSiguiente = nullptr;
    QPushButton* BtnUltimo = nullptr;
    QTableWidget* GrdAudio = nullptr;
    QPushButton* BtnReproducir = nullptr;
    QWidget* PnlReloj = nullptr;
    QLabel* LblReloj = nullptr;
    QPushButton* BtnDetener = nullptr;
    // The maintenance buttons' panel.
    QWidget* PnlABM = nullptr;
    QPushButton* BtnNuevo = nullptr;
    QPushButton* BtnEliminar = nullptr;
    QPushButton* BtnEditar = nullptr;
    QPushButton* BtnGuardar = nullptr;
    QPushButton* BtnCancelarEdicion = nullptr;
    QPushButton* BtnImprimir = nullptr;
    // The bottom panel.
    QWidget* PnlBotones = nullptr;
    QPushButton* BtnAceptar = nullptr;
    QPushButton* BtnCancelar = nullptr;
    QAction* ActEmpresasMensajesAudio = nullptr;

    // The most a recording lasts, in milliseconds (30.24 seconds, shown as
    // "00:00:30").
    static constexpr qint64 kLimiteGrabacionMs = 30240;
    // The clock of a recording: milliseconds since it started. Tests set it.
    std::function<qint64()> RelojGrabacion;

    // Reads both lists; each stands on its last row.
    void Preparar();

    TEstadoTexto EstadoTexto() const { return m_estado; }
    bool Grabando() const { return m_grabando; }
    const DataCursor& Mensajes() const { return m_q; }
    const DataCursor& MensajesAudio() const { return m_qa; }

    void Nuevo();
    void Editar();
    void Guardar();
    void CancelarEdicion();
    void Eliminar();
    void Aceptar();
    void Imprimir();
    void Mover(int fila);
    // Recording and playing (the "Audio" tab).
    void IniciarGrabacion();
    void DetenerGrabacion();
    void TicReloj();
    void Reproducir();
    void EditarDescripcion();
    bool AudioHabilitado() const { return m_audio; }
    // The private folder of the recording files (empty before the first one).
    QString CarpetaGrabaciones() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void reject() override;

private:
    bool EnAudio() const;
    bool Editando() const { return m_estado != TEstadoTexto::Navegando; }
    void LeerMensajes(qint32 IdPosicion, bool Ultimo);
    void LeerAudios(qint32 IdPosicion);
    void Mostrar();
    void MostrarAudio();
    bool GuardarTexto();
    qint32 IdAudioActual() const;
    QString ArchivoNuevo();

    TREmpresa m_emp;
    TModo m_modo;
    DataCursor m_q;
    DataCursor m_qa;
    TEstadoTexto m_estado = TEstadoTexto::Navegando;
    TREmpresaMensaje m_edicion;
    bool m_audio = false;
    bool m_grabando = false;
    bool m_mostrando = false;
    QTimer* m_reloj = nullptr;
    std::function<void()> m_relojInicio;
    std::unique_ptr<QTemporaryDir> m_carpeta;
    QString m_archivoAudioBase;
    QString m_archivoTmpAudio;
};

// The maintenance window; its modal result. The recording files are gone
// when it returns.
int PrendeFrmEmpresaMensajeABM(const TREmpresa& E);
// The viewer: opens only when the active branch shows messages, the company
// has TieneMensaje set and at least one text message not deleted.
void PrendeFrmEmpresaMensaje(const TREmpresa& E);

// Where the printed messages go: the report preview; tests put a writer of
// their own.
struct TMensajeImpreso {
    double FechaAlta = 0;
    QString Mensaje;
};
extern std::function<void(const QList<TMensajeImpreso>&, QWidget*)> PrevisualizarMensajesEmpresa;

} // namespace trv
