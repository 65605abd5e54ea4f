#include "articles/ui/FrmTrvWebCam.h"

#include "articles/ui/Camara.h"
#include "articles/ui/FrmtrvImagenes.h"
#include "core/messages/Mensajes.h"

#include <QApplication>
#include <QBuffer>
#include <QEvent>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace trv {

namespace {

const QString kErrCamara = QStringLiteral("Error al conectar al driver de la cámara.");

} // namespace

TFrmTrvWebCam::TFrmTrvWebCam(QWidget* parent) : QDialog(parent), m_camara(CrearCamara())
{
    setObjectName(QStringLiteral("FrmTrvWebCam"));
    setWindowTitle(QStringLiteral("Capturar Imagen"));
    auto* raiz = new QVBoxLayout(this);
    PnlVista = new QWidget(this);
    PnlVista->setObjectName(QStringLiteral("PnlVista"));
    PnlVista->setMinimumSize(641, 479);
    raiz->addWidget(PnlVista, 1);
    auto* botones = new QHBoxLayout;
    botones->addStretch(1);
    BtnCapturar = new QPushButton(QStringLiteral("Capturar Imagen"), this);
    BtnCapturar->setObjectName(QStringLiteral("BtnCapturar"));
    BtnCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    BtnCancelar->setObjectName(QStringLiteral("BtnCancelar"));
    botones->addWidget(BtnCapturar);
    botones->addWidget(BtnCancelar);
    raiz->addLayout(botones);
    connect(BtnCapturar, &QPushButton::clicked, this, [this] { Capturar(); });
    connect(BtnCancelar, &QPushButton::clicked, this, [this] { done(2); });
    connect(m_camara.get(), &TCamara::Cuadro, this, [this](const QImage& img) { Cuadro(img); });
    connect(m_camara.get(), &TCamara::Falla, this, [](const QString& t) { MsjError(t); });
}

TFrmTrvWebCam::~TFrmTrvWebCam() { DetenerCamara(); }

bool TFrmTrvWebCam::CamaraActiva() const { return m_camara->Activa(); }

void TFrmTrvWebCam::IniciarCamara()
{
    if (m_camara->Activa() || m_confirmando || m_sinCamara)
        return;
    if (!m_camara->Iniciar(PnlVista)) {
        m_sinCamara = true;
        MsjError(kErrCamara);
        // Ends the dialog once its loop runs.
        QTimer::singleShot(0, this, [this] { done(2); });
    }
}

void TFrmTrvWebCam::DetenerCamara() { m_camara->Detener(); }

void TFrmTrvWebCam::Capturar()
{
    if (m_camara->Activa())
        m_camara->Capturar();
}

void TFrmTrvWebCam::Cuadro(const QImage& img)
{
    if (m_confirmando || img.isNull())
        return;
    m_img = img.convertToFormat(QImage::Format_RGB888);
    DetenerCamara();
    m_confirmando = true;
    hide();
    const quint8 r = PrendeFrmtrvImagenesConfirma(QStringLiteral("Guardar Imagen"), m_img);
    m_confirmando = false;
    if (r == 1) {
        done(1);
        return;
    }
    // Back to the live picture.
    m_img = QImage();
    show();
    IniciarCamara();
}

void TFrmTrvWebCam::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        IniciarCamara();
}

void TFrmTrvWebCam::done(int r)
{
    DetenerCamara();
    QDialog::done(r);
}

quint8 PrendeFrmTrvWebCam(QImage& Img)
{
    TFrmTrvWebCam f(QApplication::activeWindow());
    // Modal, waited on by a loop of its own: the dialog hides while its frame
    // is confirmed, which would end a dialog's own loop.
    f.setWindowModality(Qt::ApplicationModal);
    QEventLoop espera;
    QObject::connect(&f, &QDialog::finished, &espera, &QEventLoop::quit);
    // Started at once: offscreen and on some desktops no activation comes.
    QTimer::singleShot(0, &f, [&f] { f.IniciarCamara(); });
    f.show();
    espera.exec();
    const int r = f.result();
    f.DetenerCamara();
    if (r == 1 && !f.ImgTMP().isNull()) {
        Img = f.ImgTMP();
        return 1;
    }
    return 2;
}

std::optional<QByteArray> FotoJpeg()
{
    QImage img;
    if (PrendeFrmTrvWebCam(img) != 1)
        return std::nullopt;
    QByteArray jpeg;
    QBuffer b(&jpeg);
    b.open(QIODevice::WriteOnly);
    if (!img.save(&b, "JPEG", 90))
        return std::nullopt;
    return jpeg;
}

} // namespace trv
