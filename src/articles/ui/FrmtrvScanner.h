#pragma once
// "Escanear documento": choose a device, its colour and resolution, scan
// one page and hand it back. A one-second tick advances the scan, so the
// dialog keeps answering between its steps.
#include "articles/Escaner.h"

#include <QByteArray>
#include <QDialog>
#include <QImage>
#include <optional>

class QComboBox;
class QLabel;
class QPushButton;
class QStatusBar;
class QTimer;

namespace trv {

class TFrmtrvScanner : public QDialog {
    Q_OBJECT
public:
    explicit TFrmtrvScanner(QWidget* parent = nullptr);

    // Looks for devices and fills the choices; false when there is none.
    bool BuscarDispositivos();
    // "Escanear": the next tick starts the scan.
    void Escanear();
    // One tick of the scan: handles the current state once.
    void Tick();
    const QString& Estado() const { return m_estado; }
    const QImage& Imagen() const { return m_imagen; }

    QComboBox* CmbDispositivo = nullptr;
    QComboBox* CmbColor = nullptr;
    QComboBox* CmbDpi = nullptr;
    QLabel* LblImagen = nullptr;
    QPushButton* BtnEscanear = nullptr;
    QPushButton* BtnAceptar = nullptr;
    QPushButton* BtnCancelar = nullptr;
    QStatusBar* Barra = nullptr;
    QTimer* tmScan = nullptr;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QString m_estado;
    QString m_error;
    QImage m_imagen;
};

// 0 with "No se encuentran dispositivos disponibles para escanear una
// imagen." when there is no device; otherwise the modal result (1 accepted,
// 2 cancelled). On 1 Img is the page; otherwise Img is untouched. The title
// defaults to "Escanear documento".
quint8 PrendetrvScanner(const QString& Titulo, QImage& Img);

// The scanner under a title as JPEG bytes; nothing when cancelled or without
// a device (told already). The capture hooks of the program use it.
std::optional<QByteArray> EscanearJpeg(const QString& Titulo);

} // namespace trv
