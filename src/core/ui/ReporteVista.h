#pragma once
// Report pages on the screen and on paper: the preview window and printing
// on the printer the report was prepared for.
#include "core/reports/ReportePaginas.h"

class QPrinter;
class QWidget;

namespace trv {

// Sets up a printer for the report: the workstation's printer at the
// report's PrinterIndex (the default printer when the list has no such
// entry), the report's page size, orientation and margins.
void ConfigurarImpresora(const ReporteQr& QR, QPrinter& printer);

// Shows the report in the preview window (maximised, zoomed to the page
// width, on the top of the first page), from which the user may print it.
// Returns when the window closes.
void PrevisualizarQR(ReporteQr& QR, QWidget* parent = nullptr);

// Prints the report on its printer without asking; false when the printer
// could not be used.
bool ImprimirQR(ReporteQr& QR);

} // namespace trv
