#pragma once
// The form page renderer: a form file (Formularios.h) and the current values
// of the form variables become sheets that are printed, previewed or written
// to a PDF file. The page is built from the definition: one label per text
// item (a line item gives one label per filled line of the first sheet), one
// picture per picture slot, one box per box slot and one bar code or QR code
// per bar-code slot. The sheet repeats once per sheet a multi-sheet form
// needs; before each one the line labels take that sheet's lines, totals read
// "** Continua **" but on the last sheet, the sheet number reads "Página n de
// m" and the copy name "Original", "Duplicado", "Triplicado".
#include "core/reports/ResultadoPantalla.h"
#include "printing/DestinoPaginas.h"
#include "printing/VariablesFormulario.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QRect>
#include <QString>

#include <deque>
#include <vector>

namespace trv {

class ReporteQr;

inline const QString kErrImposibleImprimir = QStringLiteral("Imposible Imprimir Comprobante");
// Followed by the folder in double quotes.
inline const QString kErrDirectorioPDF = QStringLiteral("Imposible crear el Directorio Destino del PDF : ");
inline const QString kContinua = QStringLiteral("** Continua **");
inline const QString kTituloRptForms = QStringLiteral("Impresion de Formularios");

// "Original" for 1, "Duplicado" for 2, "Triplicado" for 3, empty otherwise.
QString NombreCopiaFrm(int nro);

// One element of the page. Positions and sizes are pixels of the form at
// 100 % (96 per inch) from the sheet's top left corner.
struct TElementoRpt {
    enum Tipo { Etiqueta, Imagen, Cuadro, CodigoBarras };
    Tipo tipo = Etiqueta;
    QString nombre; // "QRLbl_3", "QRLblTotal_7", "QRLblRen_12", "QrEanImg_1", ...
    QRect rect;
    QString caption;          // text of a label; value of a bar code
    QFont fuente;             // size in points at 100 %
    QColor color = Qt::black; // text, bars
    TAlignment alineacion = TAlignment::taLeftJustify;
    QString variable; // the variable a label or line bar code prints
    int renglon = 0;  // its line within the sheet (1..Renglones), 0 if none
    QImage imagen;
    bool estirar = false;  // picture stretched to the rectangle
    bool autoSize = false; // picture at its own size
    int grosor = 1;        // box line width
    QColor relleno;        // box fill, none when not valid
};

// The rendering of one document: exists only while ImprimeFormulario runs.
class TFrmRptForms {
public:
    QString ArchivoFrm;
    quint8 NroCopia = 0;
    quint8 ZoomGral = 100; // percentage applied to every element
    int iLNombreCopia = 0; // label number of "NombreCopia", 0 when none
    int iLNroHoja = 0;     // label number of "NroHoja", 0 when none
    bool MultiFormulario = false;
    bool ZeroIfEmptyInFrm = false;
    bool EmbebedFontsForPDF = false;
    int PrintCount = 1; // sheets (0: the sheet is not printed)
    QString Titulo;
    int PrinterIndex = 0;
    int Copias = 1;

    // Builds the page from RegistroFormulario and the variables.
    void CargarRpt();
    // Before the document: the copy-name label by NroCopia.
    void QRFrmBeforePrint();
    // Before sheet n (0 the first): sheet number, copy names, totals, lines.
    void TitleBandBeforePrint(int n);

    // Elements bottom first, as they are drawn.
    std::vector<const TElementoRpt*> Elementos() const;
    // Label of a label number (1 the first created); nullptr when none.
    TElementoRpt* Etiqueta(int nro);
    int CantidadEtiquetas() const { return int(m_etiquetas.size()); }
    // The page of the definition's paper and orientation.
    QPageLayout Pagina() const { return m_pagina; }
    // The document of the sheets, for a destination or a PDF file.
    TDocumentoPaginas Documento();
    // Draws sheet n as it is now (TitleBandBeforePrint run before).
    void DibujarHoja(QPainter& p, double k) const;

private:
    int Agregar(const TElementoRpt& e, bool alFondo);
    void CodigosDeBarras();
    void Items();
    void Imagenes();
    void Cuadros();
    void RenglonesDeItem(int item, const TVariableFormulario& var);
    void RenglonesDeCodBarras(int slot, const TVariableFormulario& var);

    QPageLayout m_pagina;
    std::vector<TElementoRpt> m_elementos; // in creation order
    std::deque<int> m_orden;               // bottom first
    std::vector<int> m_etiquetas;          // label number - 1 -> element
};

// The rendering of the document being printed; nullptr otherwise.
extern TFrmRptForms* FrmRptForms;

// Renders the form file with the current variables. With no PDF name, no
// preview and no copies it previews. The file is opened again
// (AbrirFrm); when it cannot be, the result holds its refusal and
// kErrImposibleImprimir, and nothing is printed. The form file's EsMultiPage replaces MultiFormulario; a
// multi-sheet form prints as many sheets as its lines need. With a PDF name
// the folder of the file is created when missing (when it cannot be,
// kErrDirectorioPDF and the folder in double quotes in the result, nothing
// written) and the PDF is written (listed among the result's files), then
// previewed when Preview is set, never printed.
// Without one, the document is previewed or printed on printer PrinterIndex
// with Copias copies (1 when 0). The preview zoom of the user's settings
// scales every element; the INI switch "ZeroIfEmptyInFrm" prints zero
// amounts of the lines instead of blanking them. Throws AppError when the
// PDF cannot be written.
// The messages for the caller to show are in the result; nothing is shown
// here.
TResultadoPantalla ImprimeFormulario(const QString& DescripcionComprobante, const QString& ArchivoFormulario,
                                     const QString& PDFExportDefault, bool Preview, bool MultiFormulario,
                                     bool EmbebedFontsForPDF, quint8 Copias, quint8 PrinterIndex);

// Writes every page of a report into a PDF file, on the report's paper when
// it is Letter, Legal, A3, A4 or A5 and on A4 otherwise. Throws AppError
// naming the file when it cannot be written.
void ExportAsPdf(ReporteQr& QuickRep, const QString& aFileName);
// ExportAsPdf when there is a report, a file name and the file's folder
// exists (no folder is created); true when the file exists afterwards.
bool GenerarQrPDF(ReporteQr* Qr, const QString& PDFFile);

} // namespace trv
