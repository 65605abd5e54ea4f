#pragma once
// The print preview of a picture as the company windows reach it
// (TProveedorImagenes, entities/Proveedores.h). The map window is not
// provided yet.
#include "entities/Proveedores.h"
#include "printing/ImagenesPrn.h"

#include <QImage>

namespace trv {

// Registers the provider; the program calls it once at start.
void InstalarImpresionUi();

class TImagenesUi final : public TProveedorImagenes {
public:
    void VerImagenImpresion(const QString& Titulo, const QByteArray& Jpeg) override
    {
        const QImage img = QImage::fromData(Jpeg, "JPG");
        PrendeFrmImagenesPrn(Titulo, &img, 1);
    }
};

} // namespace trv
