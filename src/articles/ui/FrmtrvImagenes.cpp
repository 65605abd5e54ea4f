/*
 * Shows one picture in a top-level window and blocks the caller in a local event loop until that
 * window is hidden. The buttons store their answer in mr and then hide the window, while Escape
 * hides it without an answer. Each of these ends in hideEvent, whose Oculta signal quits the loop.
 * A file-level pointer to the open window makes a second request return 0 at once.
 */
#include "articles/ui/FrmtrvImagenes.h"

#include <QApplication>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace trv {

namespace {

// The single-instance marker.
TFrmtrvImagenes* FrmtrvImagenes = nullptr;

} // namespace

TFrmtrvImagenes::TFrmtrvImagenes(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("FrmtrvImagenes"));
    auto* raiz = new QVBoxLayout(this);
    Imagen = new QLabel(this);
    Imagen->setObjectName(QStringLiteral("Imagen"));
    Imagen->setAlignment(Qt::AlignCenter);
    raiz->addWidget(Imagen, 1);
    auto* botones = new QHBoxLayout;
    botones->addStretch(1);
    BtnGuardar = new QPushButton(QStringLiteral("&Guardar"), this);
    BtnGuardar->setObjectName(QStringLiteral("BtnGuardar"));
    BtnCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    BtnCancelar->setObjectName(QStringLiteral("BtnCancelar"));
    botones->addWidget(BtnGuardar);
    botones->addWidget(BtnCancelar);
    raiz->addLayout(botones);
    connect(BtnGuardar, &QPushButton::clicked, this, [this] {
        mr = 1;
        hide();
    });
    connect(BtnCancelar, &QPushButton::clicked, this, [this] {
        mr = 2;
        hide();
    });
}

void TFrmtrvImagenes::Mostrar(const QString& Titulo, const QImage& Img)
{
    setWindowTitle(Titulo.isEmpty() ? QStringLiteral("Imagen") : Titulo);
    QPixmap p = QPixmap::fromImage(Img);
    // Only larger pictures are shrunk, keeping their proportions: 2048 x 1024 becomes 1024 x 512,
    // and the window is then sized 1048 x 582.
    if (p.width() > 1024 || p.height() > 768)
        p = p.scaled(1024, 768, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    Imagen->setPixmap(p);
    resize(qMax(320, p.width() + 24), p.height() + 70);
}

void TFrmtrvImagenes::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        hide();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TFrmtrvImagenes::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    emit Oculta();
}

quint8 PrendeFrmtrvImagenesConfirma(const QString& Titulo, const QImage& Img)
{
    if (Img.isNull() || FrmtrvImagenes)
        return 0;
    TFrmtrvImagenes f;
    FrmtrvImagenes = &f;
    // Clears the marker on every way out, an exception included; declared after f, it is destroyed
    // before the window.
    struct Limpia {
        ~Limpia() { FrmtrvImagenes = nullptr; }
    } limpia;
    f.Mostrar(Titulo, Img);
    QEventLoop espera;
    QObject::connect(&f, &TFrmtrvImagenes::Oculta, &espera, &QEventLoop::quit);
    f.show();
    // Once the window is hidden Oculta has already been emitted, and nothing would be left to quit
    // the loop.
    if (f.isVisible())
        espera.exec();
    return f.mr;
}

} // namespace trv
