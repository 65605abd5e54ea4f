/*
 * Runs a modal dialog that scans one page through a small state machine and hands the page back as
 * an image or as JPEG bytes. The scan button only sets the state; a one-second timer calls Tick,
 * which handles one state per call and moves to the next. PrendetrvScanner fills the device list
 * before it opens the dialog, and EscanearJpeg builds on its result.
 */
#include "articles/ui/FrmtrvScanner.h"

#include "core/messages/AppMessage.h"
#include "core/messages/Mensajes.h"
#include "core/seam/AppError.h"

#include <QApplication>
#include <QBuffer>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>

namespace trv {

namespace {

// The normal path is start, scan, done, idle. A failure in start or scan leads to error, which
// stays until Escanear sets start again; the empty state of a new dialog counts as idle.
const QString kEstIdle = QStringLiteral("idle");
const QString kEstStart = QStringLiteral("start");
const QString kEstScan = QStringLiteral("scan");
const QString kEstDone = QStringLiteral("done");
const QString kEstError = QStringLiteral("error");

} // namespace

TFrmtrvScanner::TFrmtrvScanner(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmtrvScanner"));
    setWindowTitle(QStringLiteral("Escanear documento"));
    auto* raiz = new QVBoxLayout(this);
    auto* opciones = new QFormLayout;
    CmbDispositivo = new QComboBox(this);
    CmbDispositivo->setObjectName(QStringLiteral("CmbDispositivo"));
    CmbColor = new QComboBox(this);
    CmbColor->setObjectName(QStringLiteral("CmbColor"));
    // Each entry carries its value as item data, and Tick reads mode and resolution from there, so
    // the texts can change freely.
    CmbColor->addItem(QStringLiteral("Blanco y Negro"), int(TModoColorEscaner::BlancoYNegro));
    CmbColor->addItem(QStringLiteral("Escala de grises"), int(TModoColorEscaner::Grises));
    CmbColor->addItem(QStringLiteral("Color"), int(TModoColorEscaner::Color));
    CmbColor->setCurrentIndex(2);
    CmbDpi = new QComboBox(this);
    CmbDpi->setObjectName(QStringLiteral("CmbDpi"));
    for (int d : {50, 75, 100, 150, 200, 300, 600})
        CmbDpi->addItem(QString::number(d), d);
    // Index 1 is 75, so the dialog opens at colour and 75 DPI.
    CmbDpi->setCurrentIndex(1);
    opciones->addRow(QStringLiteral("Seleccione dispositivo :"), CmbDispositivo);
    opciones->addRow(QStringLiteral("Color :"), CmbColor);
    opciones->addRow(QStringLiteral("DPI"), CmbDpi);
    raiz->addLayout(opciones);
    LblImagen = new QLabel(this);
    LblImagen->setObjectName(QStringLiteral("LblImagen"));
    LblImagen->setAlignment(Qt::AlignCenter);
    LblImagen->setMinimumSize(320, 240);
    raiz->addWidget(LblImagen, 1);
    auto* botones = new QHBoxLayout;
    BtnEscanear = new QPushButton(QStringLiteral("Escanear"), this);
    BtnEscanear->setObjectName(QStringLiteral("BtnEscanear"));
    BtnAceptar = new QPushButton(QStringLiteral("&Aceptar [F2]"), this);
    BtnAceptar->setObjectName(QStringLiteral("BtnAceptar"));
    BtnCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    BtnCancelar->setObjectName(QStringLiteral("BtnCancelar"));
    for (QPushButton* b : {BtnEscanear, BtnAceptar, BtnCancelar}) {
        // Push buttons in a QDialog are auto-default, so without this Enter could press one of
        // them.
        b->setAutoDefault(false);
        botones->addWidget(b);
    }
    raiz->addLayout(botones);
    Barra = new QStatusBar(this);
    Barra->setObjectName(QStringLiteral("Barra"));
    Barra->setSizeGripEnabled(false);
    raiz->addWidget(Barra);
    // Accepting needs a page that came back.
    BtnAceptar->setEnabled(false);
    connect(BtnEscanear, &QPushButton::clicked, this, [this] { Escanear(); });
    connect(BtnAceptar, &QPushButton::clicked, this, [this] {
        if (!m_imagen.isNull())
            done(1);
    });
    connect(BtnCancelar, &QPushButton::clicked, this, [this] { done(2); });
    tmScan = new QTimer(this);
    tmScan->setInterval(1000);
    connect(tmScan, &QTimer::timeout, this, [this] {
        // Stopped while Tick runs, so a step that lets events through is not entered twice, and
        // the next second counts from its end.
        tmScan->stop();
        Tick();
        tmScan->start();
    });
    tmScan->start();
    resize(640, 560);
}

bool TFrmtrvScanner::BuscarDispositivos()
{
    Barra->showMessage(QStringLiteral("Buscando dispositivo..."));
    QList<TDispositivoEscaner> l;
    RunGuarded([&] { l = Escaner().Dispositivos(); });
    CmbDispositivo->clear();
    // The text joins name and product, but the data holds the bare name, which Tick passes on as
    // the device.
    for (const TDispositivoEscaner& d : l)
        CmbDispositivo->addItem(d.Nombre + QStringLiteral(" - ") + d.Producto, d.Nombre);
    // The list is also empty when the guarded search ended before assigning it, so that case is
    // reported as no device.
    if (l.isEmpty()) {
        Barra->showMessage(QStringLiteral("No se encuentran dispositivos"));
        return false;
    }
    Barra->clearMessage();
    CmbDispositivo->setCurrentIndex(0);
    return true;
}

void TFrmtrvScanner::Escanear() { m_estado = kEstStart; }

void TFrmtrvScanner::Tick()
{
    if (m_estado.isEmpty() || m_estado == kEstIdle) {
        Barra->clearMessage();
    } else if (m_estado == kEstError) {
        Barra->showMessage(QStringLiteral("Error: ") + m_error);
    } else if (m_estado == kEstStart) {
        if (CmbDispositivo->currentIndex() < 0) {
            m_error = QStringLiteral("No ha seleccionado ningun dispositivo");
            m_estado = kEstError;
            return;
        }
        Barra->showMessage(QStringLiteral("Scaneando..."));
        // The scan itself waits for the next tick, which gives the event loop time to paint the
        // message before the scan call occupies this thread.
        m_estado = kEstScan;
    } else if (m_estado == kEstScan) {
        TPedidoEscaneo p;
        p.Dispositivo = CmbDispositivo->currentData().toString();
        p.Modo = TModoColorEscaner(CmbColor->currentData().toInt());
        p.Dpi = CmbDpi->currentData().toInt();
        try {
            // The kept page is replaced only after the scan has returned; on an AppError the
            // earlier page and its thumbnail stay.
            QImage img = Escaner().Escanear(p);
            m_imagen = img.convertToFormat(QImage::Format_RGB888);
            LblImagen->setPixmap(
                QPixmap::fromImage(m_imagen).scaled(LblImagen->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
            m_estado = kEstDone;
        } catch (const AppError& e) {
            m_error = e.text();
            m_estado = kEstError;
        }
    } else if (m_estado == kEstDone) {
        // The message lasts about a second, since the next tick finds idle and clears the bar.
        Barra->showMessage(QStringLiteral("Finalizado."));
        m_estado = kEstIdle;
        BtnAceptar->setEnabled(!m_imagen.isNull());
        activateWindow();
    }
}

void TFrmtrvScanner::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F2) {
        if (BtnAceptar->isEnabled())
            BtnAceptar->click();
        return;
    }
    if (event->key() == Qt::Key_Escape) {
        // Ends with 2 like the cancel button, where QDialog itself would reject with 0.
        done(2);
        return;
    }
    QDialog::keyPressEvent(event);
}

quint8 PrendetrvScanner(const QString& Titulo, QImage& Img)
{
    TFrmtrvScanner f(QApplication::activeWindow());
    if (!Titulo.isEmpty())
        f.setWindowTitle(Titulo);
    if (!f.BuscarDispositivos()) {
        MsjError(kSinEscaner);
        return 0;
    }
    // Closing the window by other means gives 0 from exec, which becomes 2 here, so that 0 is left
    // to mean that no device was found.
    const int r = f.exec() == 1 ? 1 : 2;
    if (r == 1)
        Img = f.Imagen();
    return quint8(r);
}

std::optional<QByteArray> EscanearJpeg(const QString& Titulo)
{
    QImage img;
    if (PrendetrvScanner(Titulo, img) != 1 || img.isNull())
        return std::nullopt;
    QByteArray jpeg;
    QBuffer b(&jpeg);
    b.open(QIODevice::WriteOnly);
    // A failed encoding gives the caller the same empty result as a cancelled scan.
    if (!img.save(&b, "JPEG", 90))
        return std::nullopt;
    return jpeg;
}

} // namespace trv
