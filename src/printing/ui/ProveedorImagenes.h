#pragma once
// The print preview of a picture as the company windows reach it
// and the map window as the company windows reach them (TProveedorImagenes,
// entities/Proveedores.h).
#include "entities/Proveedores.h"
#include "printing/ImagenesPrn.h"
#include "printing/ui/FrmGoogleMaps.h"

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
    int PrendeGoogleMaps(const QString& TituloFrm, const TRGoogleMapsMark& Inicio,
                         const QList<TRGoogleMapsMark>& Marcas) override
    {
        return trv::PrendeGoogleMaps(TituloFrm, Inicio, Marcas);
    }
};

} // namespace trv
