#pragma once
// Report pages: a small banded report drawn with QPainter on any paged
// device (a printer, the preview), or written as a PDF file by the report's
// own writer (core/reports/EscritorPdf.h) with the same layout. A report is
// a list of bands - page header,
// title, column header, detail, summary, page footer - each a strip of
// labels, data fields, the print date, the page number, pictures and lines,
// placed in report units of 1/96 inch from the band's top left corner.
//
// Printing order: on every page the page header (on the first page only with
// FirstPageHeader), the title (first page only) and the column header; then
// the body - the detail band once per row of the report's query, or whatever
// bands the screen's own body prints - and at the end the summary. A band
// that does not fit in what is left of the page above the page footer goes
// to a new page. The page footer prints at the foot of every page but the
// last, and of the last one too with LastPageFooter.
#include "core/data/DataCursor.h"
#include "core/reports/FuentesImpresion.h"

#include <QDateTime>
#include <QFont>
#include <QImage>
#include <QList>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QRectF>
#include <QString>
#include <functional>
#include <memory>

class QPagedPaintDevice;
class QPainter;

namespace trv {

enum class TipoBanda {
    EncabezadoPagina, // page header
    Titulo,           // first page, under the page header
    EncabezadoColumnas,
    Detalle,  // once per row of the report's query
    Grupo,    // printed by the screen's own body
    Resumen,  // summary, after the body
    PiePagina // page footer
};

struct ElementoQr {
    enum Tipo { Etiqueta, Campo, FechaImpresion, NumeroPagina, Imagen, Linea };
    Tipo tipo = Etiqueta;
    QString nombre;                    // to find it again ("QRLblTotal")
    QRectF rect;                       // report units, from the band's top left
    QString texto;                     // caption; prefix of the date and the page number
    QString campo;                     // field of the band's query (Campo)
    QString formato;                   // display format of the field
    QFont fuente = FuenteImpresion(9); // the printed family (core/reports/FuentesImpresion.h)
    Qt::Alignment alineacion = Qt::AlignLeft | Qt::AlignVCenter;
    QImage imagen;
    bool visible = true;
    // A text wider than its rectangle is drawn in a smaller size of its font
    // (down to 5 points) rather than cut.
    bool ajustarFuente = false;
};

class BandaQr {
public:
    BandaQr(TipoBanda tipo, double alto) : tipo(tipo), alto(alto) {}

    TipoBanda tipo;
    double alto;              // report units
    bool marcoArriba = false; // frame line at the top
    bool marcoAbajo = false;  // frame line at the bottom
    bool visible = true;      // false: the band never prints
    // Query whose current row the band's fields show; the report's when none.
    DataCursor* datos = nullptr;
    // Runs before each print of the band: fills labels; clearing PrintBand
    // skips this print.
    std::function<void(BandaQr&, bool& PrintBand)> AntesDeImprimir;

    QList<ElementoQr> elementos;

    ElementoQr& Agregar(const ElementoQr& e);
    // Shorthands that add an element and return it.
    ElementoQr& Etiqueta(const QString& nombre, const QRectF& rect, const QString& texto,
                         Qt::Alignment alineacion = Qt::AlignLeft | Qt::AlignVCenter);
    ElementoQr& Campo(const QString& campo, const QRectF& rect, const QString& formato = QString(),
                      Qt::Alignment alineacion = {});
    ElementoQr* Elemento(const QString& nombre);
    // Sets the caption of a named element; false when the band has none.
    bool SetTexto(const QString& nombre, const QString& texto);
};

class ReporteQr;

// What a screen's own body uses to print bands in its order.
class ImpresorQr {
public:
    virtual ~ImpresorQr() = default;
    // Prints a band of the report (running its AntesDeImprimir first).
    virtual void Imprimir(BandaQr& banda) = 0;
    virtual int Pagina() const = 0;
};

class ReporteQr {
public:
    ReporteQr();
    ~ReporteQr();
    ReporteQr(const ReporteQr&) = delete;
    ReporteQr& operator=(const ReporteQr&) = delete;

    QString titulo; // the report's title (also the PDF's)
    QPageSize tamanoPagina{QPageSize::A4};
    QPageLayout::Orientation orientacion = QPageLayout::Portrait;
    QMarginsF margenes{10, 10, 10, 10}; // millimetres
    bool FirstPageHeader = false;
    bool LastPageFooter = false;
    // Printer of the workstation's list the report goes to (0: the first).
    int PrinterIndex = 0;
    // Query of the detail band; when empty the detail prints no row.
    DataCursor* datos = nullptr;
    // The screen's own body, printed instead of one detail band per row.
    std::function<void(ImpresorQr&)> cuerpo;
    // Date printed after "Fecha : "; the moment of printing when not set.
    QDateTime fechaImpresion;

    BandaQr* AgregarBanda(TipoBanda tipo, double alto);
    // The first band of a kind, nullptr when there is none.
    BandaQr* Banda(TipoBanda tipo) const;
    QList<BandaQr*> Bandas() const;

    // Draws the report on the device's pages; returns the number of pages.
    int Imprimir(QPagedPaintDevice& dispositivo);
    // Writes the report as a PDF file, whole or not at all; a failure raises
    // ErrorArchivo with the reason. The body runs once: when a font of the bands is of
    // a face the report's own writer does not embed (PostScript outlines),
    // the report goes to Qt's PDF device instead, decided before laying out.
    void GuardarPDF(const QString& archivo);
    // Pages the last print took.
    int Paginas() const { return m_paginas; }

    QPageLayout Pagina() const;

private:
    std::vector<std::unique_ptr<BandaQr>> m_bandas;
    int m_paginas = 0;
};

// Report units (1/96 inch) per millimetre.
inline constexpr double kUnidadesPorMm = 96.0 / 25.4;

// The printer of slot 1 of the user's settings (0 when none is stored).
void SetQRDefaultPrinter(ReporteQr& QR);
// Printer, first-page header and last-page footer, and the page footer with
// the system's name and logo: the report's own footer band, or a new one 22
// units high framed at its top and bottom.
void PreparaQR(ReporteQr& QR);
// Printer and first-page header only.
void PreparaQROnlyHeader(ReporteQr& QR);

// A listing: page header with "Fecha : " and the date at the left, "Página "
// and the number at the right and the title centred under them; a column
// header band with the captions; a detail band with one field per column; a
// summary band with a line on top. Returns nothing; the bands are the
// report's, ready for PreparaQR.
struct ColumnaQr {
    ColumnaQr(const QString& titulo, const QString& campo, double ancho, const QString& formato = QString(),
              Qt::Alignment alineacion = Qt::Alignment())
        : titulo(titulo), campo(campo), ancho(ancho), formato(formato), alineacion(alineacion)
    {}
    QString titulo;
    QString campo;
    double ancho;             // report units
    QString formato;          // display format of the field
    Qt::Alignment alineacion; // by the field's kind when empty
};
// What the page header of a listing says under its title: the company the
// list is of and the period it covers, each on a line of its own when given.
struct EncabezadoListadoQr {
    QString empresa;
    QString periodo;
};
inline const QString kPrefijoEmpresa = QStringLiteral("Empresa : ");
inline const QString kPrefijoPeriodo = QStringLiteral("Período : ");

// A column of width 0 takes what the others leave of the page; texts that do
// not fit their column are drawn smaller rather than cut.
void ArmarListadoQr(ReporteQr& QR, const QString& titulo, const QList<ColumnaQr>& columnas, DataCursor* datos,
                    const EncabezadoListadoQr& encabezado = {});
// The page header every listing shares, added to a page header band: the
// print date and the page number (AgregarFechaYPagina), the title centred
// under them (element "Titulo"), then "Empresa : " and the company and
// "Período : " and the period (elements "Empresa" and "Periodo"). Sets the
// band's height to what it holds.
void AgregarEncabezadoListadoQr(BandaQr& banda, double ancho, const QString& titulo,
                                const EncabezadoListadoQr& encabezado);
// A total in the summary band of a listing, under the detail field of its
// column: same left and right edges, same alignment, the captions' font.
// Returns the label (named "QRLblTotal" + campo).
ElementoQr& AgregarTotalListadoQr(ReporteQr& QR, const QString& campo, const QString& texto);

// Texts of the page header.
inline const QString kPrefijoFecha = QStringLiteral("Fecha : ");
inline const QString kPrefijoPagina = QStringLiteral("Página ");

// The fonts of a listing, of the printed family: 8 points for the rows, the
// same in bold for the captions, 12 points bold for the title.
struct FuentesQr {
    QFont normal;
    QFont negrita;
    QFont grande;
};
FuentesQr FuentesListadoQr();

// Adds to a page header band "Fecha : " and the print date at the top left
// and "Página " and the page number at the top right, each anchoElemento
// units wide and 14 high, named prefijoNombre + "Fecha" and prefijoNombre +
// "Pagina"; ancho is the printable width of the page.
void AgregarFechaYPagina(BandaQr& banda, double ancho, double anchoElemento, const QFont& fuente,
                         const QString& prefijoNombre = QString());

} // namespace trv
