#pragma once
// The window destination of printed documents: the preview window (from
// which the user prints) and printing on a printer of the workstation. A
// workstation without printers gets the document as a PDF file opened
// through the seam, where the desktop's viewer can print it.
#include "printing/DestinoPaginas.h"

#include <memory>

namespace trv {

class TDestinoPaginasVentana : public TDestinoPaginas {
public:
    TDestinoPaginasVentana();
    ~TDestinoPaginasVentana() override;

    void VistaPrevia(const TDocumentoPaginas& doc) override;
    bool Imprimir(const TDocumentoPaginas& doc) override;

private:
    std::unique_ptr<TDestinoPaginasArchivo> m_sinImpresora;
};

// Installs the window destination for the rest of the run.
void InstalarDestinoPaginasVentana();

} // namespace trv
