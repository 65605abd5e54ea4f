/*
 * Turns the open form definition (RegistroFormulario) and the values in AVarsFrm into a list of
 * page elements, then paints that list once per sheet. ImprimeFormulario opens the form file,
 * counts the sheets, has CargarRpt build the elements and passes the result of Documento to a PDF
 * file, the preview or the printer. The elements are built once; for each sheet the drawing
 * callback rewrites the changing captions with TitleBandBeforePrint and then paints with
 * DibujarHoja. That callback works on the TFrmRptForms object itself, so the object has to outlive
 * each use of the document. ExportAsPdf and GenerarQrPDF are separate and serve ReporteQr reports.
 */
#include "printing/RptForms.h"

#include "core/data/RegistroEmpresa.h"
#include "core/reports/FuentesImpresion.h"
#include "core/reports/ReportePaginas.h"
#include "core/seam/AppError.h"
#include "core/seam/ErrorAlUsuario.h"
#include "core/settings/Imagenes.h"
#include "core/settings/IniSistema.h"
#include "printing/BarCodes.h"
#include "printing/Formularios.h"
#include "printing/QrCodes.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <optional>

namespace trv {

TFrmRptForms* FrmRptForms = nullptr;

namespace {

// The sheet starts 5 mm below the top of the paper; no other margin.
constexpr double kMargenSuperiorMm = 5.0;
// At 96 pixels per inch this is 5 * 96 / 25.4, about 18.9 pixels. DibujarHoja adds it after the
// zoom, so the margin stays 5 mm at any percentage.
constexpr double kMargenSuperior = kMargenSuperiorMm * kPixelesPorPulgada / 25.4;

// A Windows colour value (0x00BBGGRR); system colours and "none" give an
// invalid colour.
QColor ColorWindows(qint32 valor)
{
    // Unsigned, so that the mask and shifts also hold for negative values. Red is the lowest byte:
    // 0x00FF8000 gives red 0, green 128, blue 255.
    const quint32 v = quint32(valor);
    if (v & 0xFF000000u)
        return QColor();
    return QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF));
}

// Text and bars need some colour, so an invalid one becomes black here. Cuadros calls ColorWindows
// directly, because there an invalid colour means a box without fill.
QColor ColorTexto(qint32 valor)
{
    const QColor c = ColorWindows(valor);
    return c.isValid() ? c : QColor(Qt::black);
}

QFont FuenteFrm(const QString& nombre, qint32 tamano, quint8 estilo)
{
    QFont f = FuenteNombrada(nombre);
    // A size of zero or less keeps the size the named font came with, since Qt refuses such point
    // sizes.
    if (tamano > 0)
        f.setPointSizeF(tamano);
    // The style is a set of bits: 1 bold, 2 italic, 4 underline, 8 strike-out. A value of 5 is
    // bold and underlined.
    f.setBold(estilo & 1);
    f.setItalic(estilo & 2);
    f.setUnderline(estilo & 4);
    f.setStrikeOut(estilo & 8);
    return f;
}

// The item's caption names a variable of a group printed one label a line.
bool EsCategoriaDeRenglones(TCategoriaVariable c)
{
    return EsCategoriaPorRenglon(c) || c == TCategoriaVariable::EtiquetasArticulos;
}

// The slot of the variable a caption names exactly, 0 when none.
int SlotDe(const QString& nombre) { return nombre.isEmpty() ? 0 : SlotVarFormulario(nombre, Qt::CaseSensitive); }

QString SinBlancos(QString s)
{
    s.remove(QLatin1Char(' '));
    return s;
}

// An amount whose digits read 0 (no digit counting as 0).
bool ImporteCero(const QString& valor)
{
    // Only the digits 1 to 9 count, so signs and separators need no parsing: "-0,00" and an empty
    // text are zero, "10,00" is not.
    for (const QChar c : valor)
        if (c >= QLatin1Char('1') && c <= QLatin1Char('9'))
            return false;
    return true;
}

// The value of a line of a variable; empty past the last line it holds.
QString ValorRenglon(const TVariableFormulario& var, int renglon)
{
    // Lines count from 1. The upper check matters on later sheets, where TitleBandBeforePrint
    // computes line numbers that can pass the end of the array.
    if (renglon < 1 || renglon > kCantRenglonesVarFrm)
        return QString();
    return var.ValorVar[renglon];
}

// Puts FrmRptForms back when the rendering ends, however it ends.
struct RenderActivo {
    explicit RenderActivo(TFrmRptForms* f) { FrmRptForms = f; }
    ~RenderActivo() { FrmRptForms = nullptr; }
};

} // namespace

QString NombreCopiaFrm(int nro)
{
    switch (nro) {
    case 1: return QStringLiteral("Original");
    case 2: return QStringLiteral("Duplicado");
    case 3: return QStringLiteral("Triplicado");
    default: return QString();
    }
}

// ------------------------------------------------------------ building

int TFrmRptForms::Agregar(const TElementoRpt& e, bool alFondo)
{
    // The index is taken before the push, so it is the new element's position. The order and label
    // lists hold indices rather than pointers because the vector moves its elements as it grows.
    const int i = int(m_elementos.size());
    m_elementos.push_back(e);
    // Each background element goes to the very bottom, below those added before it. With a bar
    // code 0, a label 1, a picture 2 and a box 3 the drawing order is 3, 2, 0, 1.
    if (alFondo)
        m_orden.push_front(i);
    else
        m_orden.push_back(i);
    // Only labels take a label number, which is their position in this list plus one. Items and
    // RenglonesDeItem work out that number in advance from the list's size.
    if (e.tipo == TElementoRpt::Etiqueta)
        m_etiquetas.push_back(i);
    return i;
}

// Needs RegistroFormulario already loaded and the variables filled. It empties the lists but
// leaves iLNombreCopia and iLNroHoja alone, so the caller sets those to 0 first.
void TFrmRptForms::CargarRpt()
{
    m_elementos.clear();
    m_orden.clear();
    m_etiquetas.clear();
    m_pagina = PaginaDeTipoHoja(RegistroFormulario.TipoHoja, RegistroFormulario.Orientacion);
    VerificarMedidasFormulario(RegistroFormulario, ArchivoFrm);
    // The order of these four calls decides what covers what: labels lie over bar codes, pictures
    // go beneath both, and boxes, added last, go beneath the pictures.
    CodigosDeBarras();
    Items();
    Imagenes();
    Cuadros();
}

void TFrmRptForms::CodigosDeBarras()
{
    for (int n = 1; n <= kCantBarCodesFrm; ++n) {
        const TRegistroBarCode& bc = RegistroFormulario.BarCodes[n];
        // A name made only of blanks counts as no name, but a real one is looked up untrimmed
        // because the match is exact.
        const int slot = SlotDe(bc.BarCode.str().trimmed().isEmpty() ? QString() : bc.BarCode.str());
        if (slot == 0)
            continue;
        const TVariableFormulario& var = AVarsFrm[slot];
        if (var.Categoria == TCategoriaVariable::Renglon) {
            RenglonesDeCodBarras(n, var);
            continue;
        }
        TElementoRpt e;
        e.variable = var.NombreVar;
        // A QR code becomes an ordinary stretched picture, rendered once here.
        // TitleBandBeforePrint changes captions only, so the same code appears on each sheet.
        if (var.TipoDato == TTipoDato::tdCodRQ) {
            e.tipo = TElementoRpt::Imagen;
            e.nombre = QStringLiteral("QrQRCodImg_%1").arg(n);
            e.rect = QRect(bc.Left, bc.Top, bc.Width, bc.Height);
            e.estirar = true;
            GetQrCode2BMP(var.ValorVar[1], e.imagen);
        } else {
            e.tipo = TElementoRpt::CodigoBarras;
            e.nombre = QStringLiteral("QrEanImg_%1").arg(n);
            // The 20 extra pixels are taken off again in DibujarHoja when it works out the bar
            // width, so both places must change together. RenglonesDeCodBarras adds the same
            // amount.
            e.rect = QRect(bc.Left, bc.Top, bc.Width + 20, bc.Height);
            e.caption = SinBlancos(var.ValorVar[1]);
            e.fuente = FuenteFrm(bc.FontName.str(), bc.FontSize, bc.FontStyle);
            e.color = ColorTexto(bc.FontColor);
        }
        Agregar(e, false);
    }
}

void TFrmRptForms::RenglonesDeCodBarras(int slot, const TVariableFormulario& var)
{
    // A line variable of another type, a QR code included, puts nothing in a bar-code slot.
    if (var.TipoDato != TTipoDato::tdCodBarras)
        return;
    const TRegistroBarCode& bc = RegistroFormulario.BarCodes[slot];
    const int alto = AlturaRenglonMasAlto();
    int top = bc.Top;
    for (int r = 1; r <= RegistroFormulario.Renglones; ++r) {
        const QString valor = ValorRenglon(var, r);
        if (valor.isEmpty())
            continue;
        TElementoRpt e;
        e.tipo = TElementoRpt::CodigoBarras;
        e.nombre = QStringLiteral("QrEanImg_%1_%2").arg(slot).arg(r);
        e.variable = var.NombreVar;
        e.renglon = r;
        e.rect = QRect(bc.Left, top, bc.Width + 20, bc.Height);
        e.caption = SinBlancos(valor);
        e.fuente = FuenteFrm(bc.FontName.str(), bc.FontSize, bc.FontStyle);
        e.color = ColorTexto(bc.FontColor);
        Agregar(e, false);
        top += alto;
    }
}

void TFrmRptForms::Items()
{
    for (int n = 1; n <= kCantItemsFrm; ++n) {
        const TRegistroItems& item = RegistroFormulario.Items[n];
        const QString caption = item.Caption.str();
        if (caption.isEmpty())
            continue;
        // A caption is either the exact name of a variable, whose value is printed, or plain text
        // printed as it stands.
        const int slot = SlotDe(caption);
        if (slot != 0 && EsCategoriaDeRenglones(AVarsFrm[slot].Categoria)) {
            RenglonesDeItem(n, AVarsFrm[slot]);
            continue;
        }
        TElementoRpt e;
        e.fuente = FuenteFrm(item.FontName.str(), item.FontSize, item.FontStyle);
        e.color = ColorTexto(item.FontColor);
        // The width stays 0 because DibujarHoja lets a label run to the right as far as its text
        // needs.
        e.rect = QRect(item.Left, item.Top, 0, item.Height);
        // The number this label will get from Agregar, so no other label may be added in between.
        const int nro = int(m_etiquetas.size()) + 1;
        if (slot != 0) {
            const TVariableFormulario& var = AVarsFrm[slot];
            // The prefix is more than a name: TitleBandBeforePrint finds the totals by
            // "QRLblTotal_" and rewrites them on each sheet.
            e.nombre = (var.Categoria == TCategoriaVariable::Totales ? QStringLiteral("QRLblTotal_")
                                                                     : QStringLiteral("QRLbl_")) +
                       QString::number(nro);
            e.variable = var.NombreVar;
            e.caption = var.ValorVar[1];
            e.alineacion = var.Justificado;
            // These two labels are remembered by number because their text depends on the copy or
            // the sheet, not on a stored value. If a name occurs twice, the last label is the one
            // kept.
            if (caption == QLatin1String("NombreCopia"))
                iLNombreCopia = nro;
            else if (caption == QLatin1String("NroHoja"))
                iLNroHoja = nro;
        } else {
            e.nombre = QStringLiteral("QRLbl_") + QString::number(nro);
            e.caption = caption;
        }
        Agregar(e, false);
    }
}

void TFrmRptForms::RenglonesDeItem(int item, const TVariableFormulario& var)
{
    const TRegistroItems& it = RegistroFormulario.Items[item];
    // Labels of a line item take the common line height, not the item's own, so that the columns
    // of a form advance by the same step.
    const int alto = AlturaRenglonMasAlto();
    int top = it.Top;
    for (int r = 1; r <= RegistroFormulario.Renglones; ++r) {
        const QString valor = ValorRenglon(var, r);
        if (valor.isEmpty())
            continue;
        TElementoRpt e;
        e.nombre = QStringLiteral("QRLblRen_") + QString::number(m_etiquetas.size() + 1);
        e.variable = var.NombreVar;
        e.renglon = r;
        // The value of the first sheet. It decides whether the line gets a label at all;
        // TitleBandBeforePrint writes the text that is finally printed.
        e.caption = valor;
        e.fuente = FuenteFrm(it.FontName.str(), it.FontSize, it.FontStyle);
        e.color = ColorTexto(it.FontColor);
        e.rect = QRect(it.Left, top, 0, alto);
        e.alineacion = var.Justificado;
        Agregar(e, false);
        top += alto;
    }
}

void TFrmRptForms::Imagenes()
{
    const QFileInfo frm(ArchivoFrm);
    // Pictures lie beside the form file and share its name without the last suffix: for
    // factura.frm, slot 1 looks for factura_1.jpg and then factura_1.png.
    const QString base = QDir(frm.path()).filePath(frm.completeBaseName());
    for (int n = 1; n <= kCantImagenesFrm; ++n) {
        const TRegistroImagenes& im = RegistroFormulario.Imagenes[n];
        if (im.Name.str().trimmed().isEmpty())
            continue;
        QString archivo = base + QStringLiteral("_%1.jpg").arg(n);
        if (!QFileInfo::exists(archivo))
            archivo = base + QStringLiteral("_%1.png").arg(n);
        if (!QFileInfo::exists(archivo))
            continue;
        TElementoRpt e;
        e.tipo = TElementoRpt::Imagen;
        e.nombre = QStringLiteral("QRImg_%1").arg(n);
        e.rect = QRect(im.Left, im.Top, im.Width, im.Height);
        e.estirar = true;
        // A file that exists but cannot be decoded gives a null image, which DibujarHoja passes
        // over.
        e.imagen = QImage(archivo);
        Agregar(e, true);
    }
}

void TFrmRptForms::Cuadros()
{
    for (int n = 1; n <= kCantCuadrosFrm; ++n) {
        const TRegistroCuadros& c = RegistroFormulario.Cuadros[n];
        if (c.Name.str().trimmed().isEmpty())
            continue;
        TElementoRpt e;
        e.tipo = TElementoRpt::Cuadro;
        e.nombre = QStringLiteral("QRShp_%1").arg(n);
        e.rect = QRect(c.Left, c.Top, c.Width, c.Height);
        e.grosor = c.Grosor;
        e.relleno = ColorWindows(c.Color);
        Agregar(e, true);
    }
}

// ------------------------------------------------------------ sheets

void TFrmRptForms::QRFrmBeforePrint()
{
    // With NroCopia at 0 this blanks the label; TitleBandBeforePrint then writes the name that
    // belongs to the sheet being drawn.
    if (TElementoRpt* e = Etiqueta(iLNombreCopia))
        e->caption = NombreCopiaFrm(NroCopia);
}

// Works out each changing caption from n and the variables, never from the caption's previous
// text, so sheets can be drawn in any order and more than once, as a preview may ask.
void TFrmRptForms::TitleBandBeforePrint(int n)
{
    if (MultiFormulario)
        if (TElementoRpt* e = Etiqueta(iLNroHoja))
            e->caption = QStringLiteral("Página %1 de %2").arg(n + 1).arg(PrintCount);
    const int renglones = RegistroFormulario.Renglones;
    for (TElementoRpt& e : m_elementos) {
        // The copy name follows the sheet: the first reads "Original", the third "Triplicado", and
        // from the fourth on it is empty.
        if (e.variable == QLatin1String("NombreCopia") && e.tipo == TElementoRpt::Etiqueta)
            e.caption = NombreCopiaFrm(n + 1);
        const bool total = e.nombre.startsWith(QLatin1String("QRLblTotal_"));
        const bool renglon = e.renglon > 0;
        if (!total && !renglon)
            continue;
        // Cleared first, so that an element whose variable is no longer found prints nothing
        // instead of the text of another sheet.
        e.caption.clear();
        const int slot = SlotDe(e.variable);
        if (slot == 0)
            continue;
        const TVariableFormulario& var = AVarsFrm[slot];
        if (total) {
            if (MultiFormulario)
                e.caption = n + 1 == PrintCount ? var.ValorVar[1] : kContinua;
            else
                e.caption = var.ValorVar[1];
            continue;
        }
        const int indice = MultiFormulario && n > 0 ? n * renglones + e.renglon : e.renglon;
        QString valor = ValorRenglon(var, indice);
        // Bar codes lose their blanks, as when they were built. Zero amounts are blanked only in
        // line labels; totals have already left the loop and keep their zeros.
        if (e.tipo == TElementoRpt::CodigoBarras)
            valor = SinBlancos(valor);
        else if (var.TipoDato == TTipoDato::tdImporte && !ZeroIfEmptyInFrm && ImporteCero(valor))
            valor.clear();
        e.caption = valor;
    }
}

TElementoRpt* TFrmRptForms::Etiqueta(int nro)
{
    if (nro < 1 || nro > int(m_etiquetas.size()))
        return nullptr;
    // The pointer holds only until the next Agregar, which may move the elements.
    return &m_elementos[std::size_t(m_etiquetas[std::size_t(nro - 1)])];
}

std::vector<const TElementoRpt*> TFrmRptForms::Elementos() const
{
    std::vector<const TElementoRpt*> r;
    r.reserve(m_orden.size());
    for (int i : m_orden)
        r.push_back(&m_elementos[std::size_t(i)]);
    return r;
}

TDocumentoPaginas TFrmRptForms::Documento()
{
    QRFrmBeforePrint();
    TDocumentoPaginas doc;
    doc.titulo = Titulo;
    doc.pagina = m_pagina;
    // A report prints even when empty: a form with no sheet to print gives
    // one blank page.
    doc.paginas = std::max(1, PrintCount);
    doc.PrinterIndex = PrinterIndex;
    doc.copias = Copias;
    doc.fuentesIncrustadas = EmbebedFontsForPDF;
    // The callback keeps this pointer and reads the members when a page is drawn, whereas the
    // fields above are copied now and must be set before.
    doc.dibujar = [this](QPainter& p, double k, int n) {
        // With PrintCount 0 the document still has one page, and leaving here keeps it blank.
        if (n >= PrintCount)
            return;
        TitleBandBeforePrint(n);
        DibujarHoja(p, k);
    };
    return doc;
}

void TFrmRptForms::DibujarHoja(QPainter& p, double k) const
{
    const double z = (ZoomGral == 0 ? 100 : ZoomGral) / 100.0;
    auto disp = [&](const QRect& r) {
        // Positions and sizes are zoomed first, then the margin is added, then k converts to the
        // painter's units. At 50 % an element at y = 100 lands at (50 + 18.9) * k.
        return QRectF(r.x() * z * k, (r.y() * z + kMargenSuperior) * k, r.width() * z * k, r.height() * z * k);
    };
    // Pictures go to a PDF without lossy compression: a QR code's modules are
    // a pixel or two wide, and JPEG blurs them past what a reader decodes.
    auto dibujar = [&p](const QRectF& destino, const QImage& imagen) {
        const bool antes = p.testRenderHint(QPainter::LosslessImageRendering);
        p.setRenderHint(QPainter::LosslessImageRendering);
        p.drawImage(destino, imagen);
        p.setRenderHint(QPainter::LosslessImageRendering, antes);
    };
    for (const TElementoRpt* e : Elementos()) {
        const QRectF r = disp(e->rect);
        switch (e->tipo) {
        case TElementoRpt::Etiqueta: {
            if (e->caption.isEmpty())
                break;
            QFont f = e->fuente;
            // The size is scaled by the zoom but not by k, because Qt already converts points to
            // the resolution of the device. A font sized in pixels reports -1 and is left as it
            // is.
            if (f.pointSizeF() > 0)
                f.setPointSizeF(f.pointSizeF() * z);
            p.setFont(f);
            p.setPen(e->color);
            // The huge width and the missing clip let the text run past its item on one line; only
            // the left and top of the rectangle place it.
            p.drawText(QRectF(r.left(), r.top(), 1e6, r.height()),
                       Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip, e->caption);
            break;
        }
        case TElementoRpt::Imagen:
            if (e->imagen.isNull())
                break;
            if (e->estirar)
                dibujar(r, e->imagen);
            else
                dibujar(QRectF(r.topLeft(), QSizeF(e->imagen.width() * z * k, e->imagen.height() * z * k)), e->imagen);
            break;
        case TElementoRpt::Cuadro: {
            QPen pen(Qt::black);
            // A width of 0 or less is drawn as 1 pixel before scaling, so a box keeps a visible
            // outline.
            const double ancho = std::max(1, e->grosor) * z * k;
            pen.setWidthF(ancho);
            pen.setJoinStyle(Qt::MiterJoin);
            p.setPen(pen);
            p.setBrush(e->relleno.isValid() ? QBrush(e->relleno) : QBrush(Qt::NoBrush));
            // The pen is centred on the path, so the rectangle shrinks by half the line width on
            // each side and the outer edge falls on the box. A 100-pixel box with a line of 4 is
            // traced from 2 to 98.
            p.drawRect(r.adjusted(ancho / 2, ancho / 2, -ancho / 2, -ancho / 2));
            p.setBrush(Qt::NoBrush);
            break;
        }
        case TElementoRpt::CodigoBarras: {
            if (e->caption.isEmpty())
                break;
            if (const std::optional<QString> digitos = DigitosCode25(e->caption)) {
                // Narrow bars as wide as the slot allows, one pixel at least.
                const int modulos = ModulosCode25(*digitos);
                // Whole pixels keep the bars even. A slot of 200 pixels and 90 modules give
                // floor(2.22) = 2; with 250 modules the result would be 0, so 1 is used and the
                // code grows wider than its slot.
                const double modulo =
                    modulos > 0 ? std::max(1.0, std::floor(double(e->rect.width() - 20) / modulos)) : 1.0;
                PintarCode25(p, r, e->caption, modulo * z * k, e->color);
            } else {
                // Not a bar-code string: the text itself in the slot's font.
                QImage png;
                TextToPng(e->caption, e->fuente, png);
                dibujar(QRectF(r.topLeft(), QSizeF(png.width() * z * k, png.height() * z * k)), png);
            }
            break;
        }
        }
    }
}

// ------------------------------------------------------------ printing

TResultadoPantalla ImprimeFormulario(const QString& DescripcionComprobante, const QString& ArchivoFormulario,
                                     const QString& PDFExportDefault, bool Preview, bool MultiFormulario,
                                     bool EmbebedFontsForPDF, quint8 Copias, quint8 PrinterIndex)
{
    TResultadoPantalla r;
    if (PDFExportDefault.isEmpty() && !Preview && Copias == 0)
        Preview = true;
    TFrmRptForms frm;
    // Declared after frm and therefore destroyed before it, so FrmRptForms never points to a
    // destroyed object.
    RenderActivo activo(&frm);
    frm.ArchivoFrm = ArchivoFormulario;
    frm.iLNombreCopia = 0;
    frm.iLNroHoja = 0;
    frm.ZeroIfEmptyInFrm = LeerINIBool(SeccionIniSistema(), QStringLiteral("ZeroIfEmptyInFrm"));
    frm.EmbebedFontsForPDF = EmbebedFontsForPDF;
    frm.ZoomGral = GetWRegZoomReportsComprobantes();
    try {
        AbrirFrm(ArchivoFormulario);
    } catch (const ErrorAlUsuario& e) {
        // The specific refusal goes first and the general message after it. Only ErrorAlUsuario is
        // turned into messages; other exceptions reach the caller.
        r.Error(e.text());
        r.Error(kErrImposibleImprimir);
        return r;
    }
    // Has to follow AbrirFrm, which loads the definition this flag is read from. The value passed
    // by the caller is not used beyond this point.
    frm.MultiFormulario = MultiFormulario = RegistroFormulario.EsMultiPage;
    frm.PrintCount = frm.MultiFormulario ? GetCantidadHojasXRenglones() : 1;
    frm.CargarRpt();
    frm.PrinterIndex = PrinterIndex;
    frm.Titulo = DescripcionComprobante;
    frm.Copias = Copias == 0 ? 1 : Copias;
    // Titulo, Copias, PrinterIndex and PrintCount are copied into the document here, so later
    // changes to those members would not reach it.
    const TDocumentoPaginas doc = frm.Documento();
    if (!PDFExportDefault.isEmpty()) {
        const QString carpeta = QFileInfo(PDFExportDefault).path();
        // mkpath also succeeds when the folder already exists, so only a real failure ends here.
        if (!QDir().mkpath(carpeta)) {
            r.Error(kErrDirectorioPDF + QLatin1Char('"') + carpeta + QLatin1Char('"'));
            return r;
        }
        GuardarDocumentoPDF(doc, PDFExportDefault);
        // Reached only if the PDF was written: on failure the exception leaves before the name is
        // listed.
        r.Archivos << PDFExportDefault;
        if (Preview)
            DestinoPaginas().VistaPrevia(doc);
        return r;
    }
    if (Preview)
        DestinoPaginas().VistaPrevia(doc);
    else
        DestinoPaginas().Imprimir(doc);
    return r;
}

void ExportAsPdf(ReporteQr& QuickRep, const QString& aFileName)
{
    // The report belongs to the caller, so its paper is put back both after a normal end and
    // before an exception is passed on.
    const QPageSize antes = QuickRep.tamanoPagina;
    switch (antes.id()) {
    case QPageSize::Letter:
    case QPageSize::Legal:
    case QPageSize::A3:
    case QPageSize::A4:
    case QPageSize::A5: break;
    default: QuickRep.tamanoPagina = QPageSize(QPageSize::A4); break;
    }
    try {
        QuickRep.GuardarPDF(aFileName);
    } catch (...) {
        QuickRep.tamanoPagina = antes;
        throw;
    }
    QuickRep.tamanoPagina = antes;
}

bool GenerarQrPDF(ReporteQr* Qr, const QString& PDFFile)
{
    // A bare file name has "." as its folder and passes this check. False covers a missing report,
    // name or folder; a failed write arrives as the exception from ExportAsPdf.
    if (!Qr || PDFFile.isEmpty() || !QFileInfo(QFileInfo(PDFFile).path()).isDir())
        return false;
    ExportAsPdf(*Qr, PDFFile);
    return QFileInfo::exists(PDFFile);
}

} // namespace trv
