/*
 * Writes a company logo as two BMP files in a temporary folder, puts their paths into a map
 * marker, and tests whether a path is such a file. The caller of CarpetaMarcasConLogo must keep
 * the returned object while the pictures are in use, as QTemporaryDir deletes the folder with it.
 * The test recognises a folder by the prefix the constructor gave it.
 */
#include "entities/MarcasMapa.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QRandomGenerator>
#include <unistd.h>

namespace trv {

namespace {

const QString kPrefijoCarpetaMarcas = QStringLiteral("trv-marcas-");

QString NombreImagenMarca(const QTemporaryDir& dir)
{
    for (;;) {
        const QString n =
            dir.filePath(QStringLiteral("IconTMP_%1.bmp").arg(QRandomGenerator::global()->bounded(1000000)));
        if (!QFileInfo::exists(n))
            return n;
    }
}

} // namespace

TCarpetaMarcasMapa::TCarpetaMarcasMapa()
    : m_dir(QDir(QDir::tempPath()).filePath(kPrefijoCarpetaMarcas + QStringLiteral("XXXXXX")))
{}

void TCarpetaMarcasMapa::PonerLogo(const QByteArray& Logo, TRGoogleMapsMark& Inicio)
{
    const QImage logo = QImage::fromData(Logo);
    if (logo.isNull() || !Valida())
        return;
    const QString icono = NombreImagenMarca(m_dir);
    if (logo.scaled(25, 25).save(icono, "BMP"))
        Inicio.MarkIconPath = icono;
    // Chosen only after the icon is saved: the search skips existing files only, so earlier it
    // could give the same name twice.
    const QString imagen = NombreImagenMarca(m_dir);
    if (logo.save(imagen, "BMP"))
        Inicio.MarkImagePath = imagen;
}

std::unique_ptr<TCarpetaMarcasMapa> CarpetaMarcasConLogo(const QByteArray& Logo, TRGoogleMapsMark& Inicio)
{
    if (QImage::fromData(Logo).isNull())
        return nullptr;
    auto c = std::make_unique<TCarpetaMarcasMapa>();
    if (!c->Valida())
        return nullptr;
    c->PonerLogo(Logo, Inicio);
    return c;
}

bool EsArchivoDeCarpetaMarcas(const QString& Ruta)
{
    if (Ruta.isEmpty())
        return false;
    const QFileInfo f(Ruta);
    if (f.isSymLink() || !f.isFile())
        return false;
    const QFileInfo carpeta(f.absolutePath());
    if (carpeta.isSymLink() || !carpeta.fileName().startsWith(kPrefijoCarpetaMarcas) ||
        carpeta.ownerId() != uint(geteuid()))
        return false;
    // Both sides are canonical, so a temporary directory reached through a symlink still compares
    // equal.
    return QFileInfo(carpeta.canonicalFilePath()).absolutePath() == QDir(QDir::tempPath()).canonicalPath();
}

} // namespace trv
