#pragma once
// The dispatch windows: "Estado de Expedición del Comprobante", a voucher's
// dispatch history, and "Expedición", one stage of it where the operator
// records the tasks and confirms the stage or records the pick-up at the
// depot; and the intake window that waits for the pictures of a stage in
// the watched folder.
#include "invoicing/ExpedicionEstados.h"
#include "invoicing/ExpedicionImagenes.h"

#include <QDialog>
#include <QStringList>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;
class QTableWidget;
class QTimer;

namespace trv {

class TFrmExpedicionComprobante : public QDialog {
    Q_OBJECT
public:
    explicit TFrmExpedicionComprobante(QWidget* parent = nullptr);
    // False when the voucher has no dispatch record.
    bool Prepara(qint32 IdComp);
    QTableWidget* Grid = nullptr;
    QLabel* LblVacio = nullptr;
    QPushButton* BtnSalir = nullptr;

private:
    void AbrirEstado(int fila);
    qint32 m_idComp = 0;
    qint64 m_idExpComp = 0;
    QList<TFilaHistorialExp> m_filas;
};

// Nothing for 0 or a voucher without dispatch record; otherwise its
// history, modally.
void PrendeFrmExpedicionComprobante(qint32 IdComp);

class TFrmExpedicionEstado : public QDialog {
    Q_OBJECT
public:
    explicit TFrmExpedicionEstado(QWidget* parent = nullptr);
    // Loads the definition and the stage row and lays the window out; false
    // when the record has no row of that stage.
    bool Prepara(qint32 IdComp, qint64 IdExpComp, quint8 IdEstadoExp);
    // The first failing check told (RetiraEnDeposito: for the pick-up); true
    // when the stage may be confirmed.
    bool ChkEstadoExpComp(bool RetiraEnDeposito);
    // Refreshes the employee and responsible texts.
    void ActivaObj();
    // Takes pictures in and stores them as photos or documents; true when
    // some were stored.
    bool GuardarImg2(bool EsDocumento);
    // Fetches the current photo or document into the private folder (and
    // opens it unless SoloDescargar); FImg the local path, empty when none.
    void AbrirImg(bool EsDocumento, bool SoloDescargar, QString& FImg);
    // Marks the current photo or document deleted after the question.
    void DelImg(bool EsDocumento);
    const TRExpCompEstado& Fila() const { return m_e; }

    QCheckBox* ChkFilm = nullptr;
    QCheckBox* ChkPeso = nullptr;
    QCheckBox* ChkResponsable = nullptr;
    QCheckBox* ChkEmpleado = nullptr;
    QCheckBox* ChkGuiaTransporte = nullptr;
    QCheckBox* ChkImagenes = nullptr;
    QCheckBox* ChkScanDocumentoExpreso = nullptr;
    QCheckBox* ChkBultos = nullptr;
    QCheckBox* ChkEtiqueta = nullptr;
    QCheckBox* ChkZunchos = nullptr;
    QCheckBox* ChkReparto = nullptr;
    QGroupBox* GrpBultos = nullptr;
    QSpinBox* SpnBultos = nullptr;
    QPushButton* BtnBultos = nullptr;
    QGroupBox* GrpImagenes = nullptr;
    QListWidget* LstImagenes = nullptr;
    QPushButton* BtnImgAgregar = nullptr;
    QPushButton* BtnImgBorrar = nullptr;
    QPushButton* BtnImgVer = nullptr;
    QGroupBox* GrpDocumentos = nullptr;
    QListWidget* LstDocumentos = nullptr;
    QPushButton* BtnDocAgregar = nullptr;
    QPushButton* BtnDocBorrar = nullptr;
    QPushButton* BtnDocVer = nullptr;
    QGroupBox* GrpResponsables = nullptr;
    QLineEdit* EdtEmpleado = nullptr;
    QPushButton* BtnEmpleado = nullptr;
    QPushButton* BtnEmpleadoBorrar = nullptr;
    QLineEdit* EdtResponsable = nullptr;
    QPushButton* BtnResponsable = nullptr;
    QPushButton* BtnResponsableBorrar = nullptr;
    QPushButton* BtnReparto = nullptr;
    QPushButton* BtnGuia = nullptr;
    QPushButton* BtnComentario = nullptr;
    QPushButton* BtnRetira = nullptr;
    QPushButton* BtnConfirmar = nullptr;
    QPushButton* BtnSalir = nullptr;

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    bool Guardar();
    void MostrarTareas();
    void CargarImagenes();
    void CambioBultos();
    void ConfirmarBultos();
    void ElegirPersona(bool Empleado);
    void BorrarPersona(bool Empleado);
    void Confirmar();
    void RetiraEnDeposito();
    void EnviarExpedicionMail();
    qint32 m_idComp = 0;
    TRExpedicionEstadoDef m_d;
    TRExpCompEstado m_e;
    QList<TRExpImagen> m_imagenes;
    QList<TRExpImagen> m_documentos;
    bool m_cargando = false;
};

// Shows the stage of the voucher's dispatch record modally.
void PrendeFrmExpedicionEstado(qint32 IdComp, qint64 IdExpComp, quint8 IdEstadoExp);

// ---- The intake of pictures -----------------------------------------------------

class TFrmExpedicionImagenes : public QDialog {
    Q_OBJECT
public:
    explicit TFrmExpedicionImagenes(const QString& Carpeta, QWidget* parent = nullptr);
    // Lists the folder and takes the new names in (the timer calls it).
    void Sondear();
    const QStringList& Listado() const { return m_listado; }
    const QStringList& Lista() const { return m_lista; }
    int Resultado() const { return m_resultado; }
    void reject() override;

    QLabel* Imagen = nullptr;
    QLabel* LblCantidad = nullptr;
    QPushButton* BtnPrimero = nullptr;
    QPushButton* BtnAnterior = nullptr;
    QPushButton* BtnSiguiente = nullptr;
    QPushButton* BtnUltimo = nullptr;
    QPushButton* BtnGuardar = nullptr;
    QPushButton* BtnCancelar = nullptr;
    QTimer* Timer = nullptr;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void Ir(int pos);
    void Cancelar();
    QString m_carpeta;
    QStringList m_listado; // the folder's latest listing
    QStringList m_lista;   // every name seen, in order
    int m_pos = -1;
    int m_resultado = 0;
    bool m_errorMostrado = false;
};

// 1 saved, 2 cancelled (the listed pictures deleted), 0 otherwise (another
// intake open, no folder set). FL gets the latest listing.
int PrendeFrmExpedicionImagenesConfirma(const QString& Titulo, QStringList& FL);

} // namespace trv
