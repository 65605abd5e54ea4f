/*
 * Shows the stored pictures of one article, one at a time, in a top-level window that holds up
 * only its caller. The entry routine builds the window on its stack, has it read the list of image
 * ids and then runs a local event loop until the window is hidden. Buttons and arrow keys both go
 * through Mostrar, which moves the position, gets the picture as a file, decodes it and removes
 * the file. A file-level pointer marks an open viewer, so a second call returns at once.
 */
#include "articles/ui/FrmArticulosImagenesMuestra.h"

#include "articles/Articulos.h"
#include "articles/ArticulosAnexos.h"
#include "core/messages/AppMessage.h"
#include "core/messages/Mensajes.h"

#include <QEventLoop>
#include <QFile>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImage>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace trv {

namespace {

// The single-instance marker.
TFrmArticulosImagenesMuestra* FrmArticulosImagenesMuestra = nullptr;

// Pictures larger than this are refused rather than decoded.
constexpr int kMaxLadoImagenArticulo = 12000;

} // namespace

TFrmArticulosImagenesMuestra::TFrmArticulosImagenesMuestra(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("FrmArticulosImagenesMuestra"));
    // The entry routine owns the window on its stack, so closing must not delete it.
    setAttribute(Qt::WA_DeleteOnClose, false);
    auto* raiz = new QVBoxLayout(this);
    GrpImagen = new QGroupBox(this);
    GrpImagen->setObjectName(QStringLiteral("GrpImagen"));
    auto* g = new QVBoxLayout(GrpImagen);
    Imagen = new QLabel(GrpImagen);
    Imagen->setObjectName(QStringLiteral("Imagen"));
    Imagen->setAlignment(Qt::AlignCenter);
    Imagen->setMinimumSize(320, 240);
    g->addWidget(Imagen, 1);
    raiz->addWidget(GrpImagen, 1);
    auto* botones = new QHBoxLayout;
    BtnAnterior = new QPushButton(QStringLiteral("<"), this);
    BtnAnterior->setObjectName(QStringLiteral("BtnAnterior"));
    BtnSiguiente = new QPushButton(QStringLiteral(">"), this);
    BtnSiguiente->setObjectName(QStringLiteral("BtnSiguiente"));
    for (QPushButton* b : {BtnAnterior, BtnSiguiente}) {
        b->setAutoDefault(false);
        // Without focus on the buttons, the arrow keys reach keyPressEvent instead of moving
        // between them.
        b->setFocusPolicy(Qt::NoFocus);
        botones->addWidget(b);
    }
    raiz->addLayout(botones);
    connect(BtnAnterior, &QPushButton::clicked, this, [this] { Mostrar(m_pos - 1); });
    connect(BtnSiguiente, &QPushButton::clicked, this, [this] { Mostrar(m_pos + 1); });
    resize(640, 520);
}

bool TFrmArticulosImagenesMuestra::Preparar(qint32 IdArt)
{
    TRArticulo a;
    GetRArticulo(ArtOrdXId, IdArt, a);
    setWindowTitle(QStringLiteral("Imagenes de Artículo ") + a.Codigo.str() + QStringLiteral(" - ") +
                   a.Descripcion.str());
    m_ids = GetIdsImagenesArticulo(IdArt);
    m_pos = -1;
    if (m_ids.isEmpty())
        return false;
    Mostrar(0);
    return true;
}

void TFrmArticulosImagenesMuestra::Mostrar(int Posicion)
{
    if (m_ids.isEmpty())
        return;
    // With 3 images, asking for 3 stays at 2 and asking for -1 stays at 0, so callers may step
    // past either end.
    m_pos = qBound(0, Posicion, int(m_ids.size()) - 1);
    GrpImagen->setTitle(QStringLiteral("Imagen ") + QString::number(m_pos + 1) + QStringLiteral(" de ") +
                        QString::number(m_ids.size()));
    // Cleared first, so an id of 0 or a failed read leaves a blank area, not the previous picture
    // under the new title.
    Imagen->clear();
    const qint32 id = m_ids.at(m_pos);
    if (id == 0)
        return;
    RunGuarded([&] {
        QString archivo;
        GetImgArticuloByIdImg(id, archivo);
        if (archivo.isEmpty())
            return;
        QImage img;
        {
            // The inner block closes the file before it is removed; Windows does not delete a file
            // that is open. The size comes from the reader before decoding, and an unknown size is
            // refused as well.
            QImageReader lector(archivo);
            const QSize tam = lector.size();
            if (tam.isValid() && tam.width() <= kMaxLadoImagenArticulo && tam.height() <= kMaxLadoImagenArticulo)
                img = lector.read();
        }
        QFile::remove(archivo);
        if (!img.isNull())
            Imagen->setPixmap(
                QPixmap::fromImage(img).scaled(Imagen->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    });
}

void TFrmArticulosImagenesMuestra::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Left: Mostrar(m_pos - 1); return;
    case Qt::Key_Right: Mostrar(m_pos + 1); return;
    case Qt::Key_Escape: close(); return;
    default: QWidget::keyPressEvent(event);
    }
}

void TFrmArticulosImagenesMuestra::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    emit Oculta();
}

void PrendeFrmArticulosImagenesMuestra(qint32 IdArt)
{
    if (IdArt == 0 || FrmArticulosImagenesMuestra)
        return;
    TFrmArticulosImagenesMuestra f;
    FrmArticulosImagenesMuestra = &f;
    // Clears the marker on each way out, including the return for an article without images;
    // otherwise no viewer could open again.
    struct Limpia {
        ~Limpia() { FrmArticulosImagenesMuestra = nullptr; }
    } limpia;
    bool hay = false;
    RunGuarded([&] { hay = f.Preparar(IdArt); });
    if (!hay) {
        MsjInfo(QStringLiteral("Artículo sin Images"));
        return;
    }
    // Waits while the window shows, the rest of the program answering.
    QEventLoop espera;
    QObject::connect(&f, &TFrmArticulosImagenesMuestra::Oculta, &espera, &QEventLoop::quit);
    f.show();
    // A quit sent before exec() is lost, so the loop starts only while the window is still
    // visible.
    if (f.isVisible())
        espera.exec();
}

} // namespace trv
