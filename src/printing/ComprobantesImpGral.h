#pragma once
// Choosing the form a document prints on and printing a voucher with it.
//
// Printing always goes in two steps: a choice (DeterminarTipoForm and its
// label and tax-agency sheet kin) finds the form file through "forms.ini" and
// opens it; a printer then fills the form variables and hands the file to the
// page renderer (RptForms.h), which prints, previews or writes the PDF as the
// point of sale's settings for the voucher type say. The chosen form stays
// loaded until the end of the next print, which forgets it: every print needs
// a fresh choice.
//
// Nothing here shows anything: refusals and the notices of the DEBUG switch
// are told through the caller's questions (TPreguntasImpresion), and the
// copies question is asked there too.
#include "core/reports/ResultadoPantalla.h"
#include "vouchers/TComprobantes.h"

#include <QString>
#include <QtGlobal>

#include <functional>
#include <memory>

namespace trv {

// What a print asks and tells on the way.
struct TPreguntasImpresion : TPreguntasPantalla {
    // The number of copies, starting from the proposed one, under the title
    // ("Copias " + type name); false (or unset) cancels the print.
    std::function<bool(const QString& titulo, int& copias)> CantidadCopias;

    bool PedirCopias(const QString& titulo, int& copias) const
    {
        return CantidadCopias && CantidadCopias(titulo, copias);
    }
};

// Order of the printed lines of a voucher.
enum class TImprimeDetalleOrdenadoPor : quint8 { IDOxRenglon, IDOxCodigo, IDOxCantidad, IDOxDescripcion, IDOxImporte };

// The print in progress: created by the first choice or print and freed at
// the end of every voucher, cheque or sheet print.
struct TDtModComprobantesImpGral {
    bool OnlyPDF = false; // the current print only writes a PDF
    QString OPDFName;     // the PDF the current print wrote or will write
};

// The form chosen for the next print and the print in progress: what the
// choice (DeterminarTipoForm and the like) leaves for the print its caller
// asks next, one object for the process, emptied by TerminarImpresion.
struct TFormularioEnCurso {
    // A form was found and opened by the last choice.
    bool Determinado = false;
    // Full path of the chosen form file.
    QString NomArch;
    // Detail lines of the chosen form: its Renglones, or 127 for a form that
    // runs over several sheets.
    quint16 CantRenglones = 0;
    // The print in progress, while there is one.
    std::unique_ptr<TDtModComprobantesImpGral> Impresion;
};
TFormularioEnCurso& FormularioEnCurso();
// Creates the print in progress when missing; the one in force.
TDtModComprobantesImpGral& CrearDtModComprobantesImpGral();
void LiberarDtModComprobantesImpGral();
inline constexpr quint16 kRenglonesFormMultiPagina = 127;

// Texts told by the choice and the voucher print.
inline const QString kErrSinFormulario =
    QStringLiteral("Imposible Imprimir, no se encuentra Formulario de Impresion : ");
inline const QString kErrSinCopiaCalculo =
    QStringLiteral("Imposible imprimir comprobante, no se encuentra copia del cálculo.");
inline const QString kErrNoDeterminoFormulario = QStringLiteral("No determino el formulario previamente.");

// The form file a base name becomes for a voucher: type 105 adds the
// province code, an electronic voucher "_FE", a concept voucher (types 214
// and 215 aside) "_Cpto", and one both electronic and of concept "_FECpto"
// after that, each before the extension ".frm".
QString NombreFormularioComprobante(const QString& base, bool EsFE, bool EsConcepto, int IdTipoComp, int CodProvincia);

// Chooses and opens the form of a voucher type at a point of sale. A type
// that is not printable gives false with the choice as it was. The point of
// sale's forms folder is its FormsPath (a point of sale without settings
// gets them, FormsPath the branch's default forms folder); its "forms.ini"
// is used when it has one, the default folder's otherwise. A missing form
// file is told (kErrSinFormulario, the file in double quotes and seven lines
// naming what was looked for) and gives false; so does a form that does not
// open (the opener's refusal is told).
bool DeterminarTipoForm(bool EsFE, bool EsConcepto, int IdPtoVta, int IdTipoComp, int CodProvincia,
                        const TPreguntasImpresion& P);
// The label form "Eti" + number, from the branch's default forms folder.
bool DeterminarTipoFormEtiqueta(quint8 NroEtiqueta, const TPreguntasImpresion& P);
// A tax-agency sheet: 780 (form 799/S list), 781 (CAE check sheet), 900
// (ARBA COT); any other number has no form name.
bool DeterminarTipoFormAFIP(quint16 TipoAFIPForm, const TPreguntasImpresion& P);

// The line order of the active branch's "OrdenImpresionComprobantes".
TImprimeDetalleOrdenadoPor GetTipoImprimeDetOrd();

// The PDF name template of a point of sale filled for a voucher. Each value
// is cleaned for a file name (no "/", "\\", "..", nor the other characters a
// file name cannot hold), so only the template's own separators ("\\" or
// "/") make folders.
QString ReemplazarPlantillaPDF(const QString& plantilla, const TRComprobante& C);
// The cleaned form of one value of the template ("_" for a value that
// cleans to nothing).
QString ValorArchivoLimpio(const QString& valor);

// Document name of a voucher print: type name, a blank, the legal number,
// "_", the date "dd-mm-yy", "_", the counterpart's name.
QString NombreDocumentoComprobante(const TRComprobante& C);

// The PDF file a print writes when the point of sale prints the type to PDF:
// its template filled for the voucher; empty otherwise.
QString NombrePDFComprobante(const TRComprobante& C);
// The PDF of a print in PDF-only mode: the program folder + the cleaned
// document name + ".pdf" (within the subfolder, when given).
QString NombrePDFSoloArchivo(const QString& subcarpeta, const QString& DocumentoNombre);

// Printers that live in the units above this one and read what this unit
// cannot (balances, cheques), set by those units when the program starts.
struct TImpresoresComprobantes {
    using Impresor = std::function<void(const TRComprobante& C, const TPreguntasImpresion& P)>;
    // Receipts and payment orders (the receipt types and 5, 106 and 110).
    Impresor RecibosOrdenPago;
    // The voucher's print data (invoicing): opening its calculated copies
    // (false when it has none), filling the form variables from them (false,
    // told, when nothing may print) and the package count of the open copy.
    std::function<bool(qint64 IdComp, TImprimeDetalleOrdenadoPor orden)> AbrirQuerysCalc;
    std::function<bool(const TPreguntasImpresion& P)> CargarVarsFormulario;
    std::function<int()> CantBultosCalc;
    // The kitchen ticket (points of sale of class 6), the box labels of a
    // transport guide, the summary form after an invoice (it ends the print
    // itself) and the stock movement (in PDF-only mode it leaves its PDF in
    // the print's module); unset, the print tells they are not available
    // yet.
    Impresor Comandera;
    Impresor EtiquetasBultos;
    std::function<void(const TRComprobante& C, const QString& PDFName, const TPreguntasImpresion& P)> FormularioResumen;
    Impresor MovimientoStock;
};
TImpresoresComprobantes& ImpresoresComprobantes();

// The types the receipt printer prints.
bool EsTipoReciboOrdenPago(quint8 TipoComp);

// Renders the chosen form for a voucher with its point of sale's settings:
// in PDF-only mode to the print's PDF (the program folder + the cleaned
// document name when none was given), with no copies and no preview;
// otherwise after the copies question (when the branch asks it), with the
// preview, PDF template and copies of the voucher's type. The printer is
// that of type TipoImpresora at point of sale IdPtoVtaImpresora. False when
// the copies question was cancelled; the renderer's messages go to P.
bool RenderizarComprobante(const TRComprobante& C, int IdPtoVtaImpresora, quint8 TipoImpresora, bool MultiPagina,
                           const TPreguntasImpresion& P);

// The kitchen-ticket class of a point of sale, and the types the print
// tells apart.
inline constexpr quint8 kClasePtoVtaComandera = 6;
inline constexpr quint8 kTipoGuiaTransporte = 54;
inline constexpr quint8 kTipoRemito = 25;
inline constexpr quint8 kTipoMovimientoStock = 122;

// The document name under the INI switch "EsNalvoro": the digits of the
// company's CUIT, "_", the agency's type code in two digits, "_", the point
// of sale, "_", the number in eight digits.
QString NombreDocumentoNalvoro(const TRComprobante& C);

// Prints a voucher on the form chosen before: certificates (types 100, 115,
// 116 and 105) and the stock movement on their own printers, receipts and
// payment orders on the receipt printer; every other voucher from its
// calculated copies ("Imposible imprimir comprobante, no se encuentra copia
// del cálculo." without them): the kitchen ticket at a point of sale of
// class 6, otherwise the chosen form ("No determino el formulario
// previamente." without one) with the numerator's copies (a transport
// guide: its packages, twice under "EsCorvak"; under "EsQuiben" its box
// labels instead), after the copies question when the branch asks it
// (cancelled: nothing printed). In PDF-only mode the PDF is OnlyPDFName, or
// the program folder + type name + the cleaned document name; otherwise the
// type's settings decide. A delivery note at a point of sale whose notes
// issue a transport guide prints the guide after it; a sales invoice or
// credit note under "EsCorvak" prints the summary form after it.
// Always ends by forgetting the chosen form; OnlyPDFName gets the PDF
// written in PDF-only mode.
void ImprimirComprobante(const TRComprobante& C, TImprimeDetalleOrdenadoPor ImpDetOrdX, bool OnlyPDF,
                         QString& OnlyPDFName, const TPreguntasImpresion& P);

// The end of every print: the chosen form is forgotten and the print's
// module freed.
void TerminarImpresion();

// The issuer's variables from the active company and branch (both read
// again first).
void CargarVarsFormDatosEmisor();

} // namespace trv
