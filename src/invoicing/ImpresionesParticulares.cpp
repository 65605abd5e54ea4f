/*
 * Fills the shared form variables and prints three layouts: the lines of the voucher a stock
 * movement applies, box labels, and a summary whose line prices include VAT and the global
 * discount. Values go in through SetVar, ImprimeFormulario draws the form named in
 * FormularioEnCurso, and the resulting messages reach the caller through P. The stock movement
 * queries its own lines; the labels need the calculated copies already open, while the summary
 * opens them itself. The form must be chosen beforehand. Variables keep their values between jobs,
 * hence the resets and the order of the writes.
 */
#include "invoicing/ImpresionesParticulares.h"

#include "core/data/Consulta.h"
#include "core/data/DataModule.h"
#include "core/data/LecturaValores.h"
#include "core/data/RegistroEmpresa.h"
#include "core/settings/RegistroUsuario.h"
#include "core/text/Fechas.h"
#include "core/text/Numeros.h"
#include "core/text/Textos.h"
#include "invoicing/ImpresionComprobante.h"
#include "printing/Formularios.h"
#include "printing/RegistroFormulario.h"
#include "printing/RptForms.h"
#include "printing/VariablesFormulario.h"
#include "vouchers/Comprobantes.h"
#include "vouchers/ComprobantesAplicaciones.h"
#include "vouchers/ComprobantesDetalleDatos.h"
#include "vouchers/ComprobantesLectura.h"
#include "vouchers/ComprobantesNumeracion.h"

#include <QSqlQuery>
#include <QSqlRecord>

#include <cmath>
#include <map>

namespace trv {

namespace {

// Bounds decimales before narrowing it, so -1 gives 0 and 300 gives 255 instead of wrapping to
// another count. Renglon 0 is used for variables of the whole voucher, 1 and up for line
// variables.
void SetVar(const char* var, int renglon, const QVariant& v, int decimales)
{
    SetVarFormulario(QString::fromLatin1(var), renglon, v, quint8(qBound(0, decimales, 255)));
}

void AvisarResultadoImpresion(const TResultadoPantalla& r, const TPreguntasImpresion& P)
{
    for (const TMensajePantalla& m : r.Mensajes)
        P.Aviso(m.Tipo, m.Texto);
}

// The index is bounded to 0..255 before the cast; a plain cast would turn 256 into printer 0 and
// -1 into 255.
quint8 ImpresoraDeTipo(const TRComprobante& C)
{
    return quint8(qBound(0, GetWRegPrinterIndexXTipoComp(C.IdPtoVta, C.TipoComprobante), 255));
}

// A line of the applied voucher as the stock movement prints it.
struct LineaMovimiento {
    QString Codigo, CodigoExtenso, CodigoProveedor, Descripcion, Marca;
    double Cantidad = 0, Piezas = 0;
    QVariant Paquetes; // null when the line has no calculated line
};

// The lines of a voucher in their order, with the brand of their article
// and the packages and supplier code of their calculated line: one query.
std::vector<LineaMovimiento> LineasDeComprobante(qint64 IdComp)
{
    // One column of the calculated line, as a correlated subquery. LIMIT 1 keeps it a single value
    // when a line has several calculated lines (the lowest Id_CompDetalleCalc wins), where a join
    // would repeat the voucher line. Rows in Estado 22 are passed over.
    const QString calc = QStringLiteral("(SELECT C.%1 FROM CompDetallesCalc AS C WHERE (C.Id_CompDetalle = D.Id_Venta) "
                                        "AND NOT(C.Estado IN(22)) ORDER BY C.Id_CompDetalleCalc LIMIT 1)");
    // The LEFT JOINs keep lines whose article or brand has no row; Id_Venta settles the order of
    // lines that share a NroDeRenglon.
    QSqlQuery q = Conexion().query(Lineas(
        {QStringLiteral(
             "SELECT D.CodigoArticulo, D.CodigoArticuloExtenso, D.DescripcionArticulo, D.Cantidad, D.Piezas,"),
         QStringLiteral("       M.Marca, ") + calc.arg(QStringLiteral("Paquetes")) + QStringLiteral(" AS Paquetes,"),
         QStringLiteral("       ") + calc.arg(QStringLiteral("CodigoArticuloProveedor")) +
             QStringLiteral(" AS CodigoProveedor"),
         QStringLiteral("FROM ComprobantesDetalles AS D"),
         QStringLiteral("  LEFT JOIN Articulos AS A ON (A.Id_Articulo = D.Id_Articulo)"),
         QStringLiteral("  LEFT JOIN Articulos_Marcas AS M ON (M.Id_Marca = A.Id_Marca)"),
         QStringLiteral("WHERE (D.Id_Comprobante = ") + N(IdComp) + QLatin1Char(')'),
         QStringLiteral("ORDER BY D.NroDeRenglon, D.Id_Venta")}));
    std::vector<LineaMovimiento> r;
    while (q.next()) {
        const Fila f(q.record());
        LineaMovimiento l;
        l.Codigo = f.s("CodigoArticulo");
        l.CodigoExtenso = f.s("CodigoArticuloExtenso");
        l.CodigoProveedor = f.s("CodigoProveedor");
        l.Descripcion = f.s("DescripcionArticulo");
        l.Marca = f.s("Marca");
        l.Cantidad = f.d("Cantidad");
        l.Piezas = f.d("Piezas");
        // Looked at as a raw value first, because a double cannot tell a missing calculated line
        // from 0 packages.
        const QVariant p = q.record().value(QStringLiteral("Paquetes"));
        if (!p.isNull())
            l.Paquetes = f.d("Paquetes");
        r.push_back(std::move(l));
    }
    return r;
}

// The units per package of the lines' articles: one query.
std::map<qint64, double> UnidadesPorPaquete(const std::vector<TRCompDetalleCalc>& lineas)
{
    // Asks just for the articles that will get at least one label. An article without a row stays
    // out of the map, and its labels then show 0 units.
    std::map<qint64, double> r;
    QStringList ids;
    for (const TRCompDetalleCalc& l : lineas)
        if (l.IdArticulo != 0 && EtiquetasDePaquetes(l.Paquetes) > 0)
            ids << N(l.IdArticulo);
    // Without ids the query would end in an empty IN(), which MySQL rejects.
    if (ids.isEmpty())
        return r;
    ids.removeDuplicates();
    QSqlQuery q = Conexion().query(
        Lineas({QStringLiteral("SELECT Id_Articulo, CantidadXPaquete"), QStringLiteral("FROM Articulos"),
                QStringLiteral("WHERE Id_Articulo IN(") + ids.join(QLatin1Char(',')) + QLatin1Char(')')}));
    while (q.next()) {
        const Fila f(q.record());
        r[f.i64("Id_Articulo")] = f.d("CantidadXPaquete");
    }
    return r;
}

// The closing of the summary, on every path.
class FinResumen {
public:
    explicit FinResumen(QString& nombre) : m_nombre(nombre) {}
    // Runs at whichever return ends the summary. The PDF name is copied out before the module
    // holding it is freed; without a module the caller's string stays as it was. The next print
    // needs a form chosen anew.
    ~FinResumen()
    {
        FormularioEnCurso().Determinado = false;
        FormularioEnCurso().NomArch.clear();
        if (FormularioEnCurso().Impresion) {
            m_nombre = FormularioEnCurso().Impresion->OPDFName;
            LiberarDtModComprobantesImpGral();
        }
    }
    FinResumen(const FinResumen&) = delete;
    FinResumen& operator=(const FinResumen&) = delete;

private:
    QString& m_nombre;
};

// The dot counts only after the last separator: "a/b.frm" gives "a/b", while "forms.v2/b" is
// returned whole because its dot belongs to the folder.
QString SinExtension(const QString& nombre)
{
    const int punto = int(nombre.lastIndexOf(QLatin1Char('.')));
    const int barra = int(std::max(nombre.lastIndexOf(QLatin1Char('/')), nombre.lastIndexOf(QLatin1Char('\\'))));
    return punto > barra ? nombre.left(punto) : nombre;
}

} // namespace

// The header variables come from the movement itself, the quantities and articles from the voucher
// it applies; all of it goes out as one job.
void ImprimirMovStock(const TRComprobante& C, const TPreguntasImpresion& P)
{
    TDtModComprobantesImpGral& dm = CrearDtModComprobantesImpGral();
    const qint32 id = qint32(C.IdComprobante);
    const QString tipoNombre = GetNombreTipoComp(C.TipoComprobante);
    const QString nro = ArmaPtoVtaYNroComp(C.NroPtoVta.str(), C.NroComprobante.str());
    ResetVarFormulario();
    CargarVarsFormDatosEmisor();
    // An empty date goes in as a null value, not as a date.
    SetVar("FechaComprobante", 0, FechaVacia(C.Fecha) ? QVariant() : QVariant(ToQDate(C.Fecha)), 2);
    SetVar("NombreYNroCompleto", 0, tipoNombre + QLatin1Char(' ') + nro, 2);
    SetVar("NroCompYNroPtoVta", 0, nro, 2);
    SetVar("NombreComprobante", 0, tipoNombre, 2);
    SetVar("ConceptoComprobante", 0, C.Concepto.str(), 2);
    SetVar("HoraComprobante", 0, QVariant(ToQDateTime(C.Hora).time()), 2);
    SetVar("UsuarioComprobante", 0, GetUsuarioComprobante(id), 2);

    TAComprobantes aplicados;
    if (!GetAComprobantesAfectadosFromCompAfectante(id, aplicados))
        return;
    // Just one applied voucher is printed, the one at index 1; further ones are left out.
    const qint32 idAplicado = qint32(aplicados[1].Comprobante.IdComprobante);
    const std::vector<LineaMovimiento> lineas = LineasDeComprobante(idAplicado);
    // Checked before a line variable is written, because there are no print lines past
    // kCantRenglonesVarFrm. The reset also drops the header filled above, so nothing of the
    // refused print stays in the shared variables.
    if (int(lineas.size()) > kCantRenglonesVarFrm) {
        ResetVarFormulario();
        P.Aviso(MsgKind::Error, TextoDemasiadosRenglonesComprobante(int(lineas.size())));
        return;
    }
    const int cdu = GetCDU(), cdp = GetCDP();
    SetVar("CantidadArticuloComp", 0, GetCantidadArticulosDeUnComprobante(idAplicado), cdu);
    int n = 0;
    for (const LineaMovimiento& l : lineas) {
        ++n;
        SetVar("CodigoArticuloRn", n, l.Codigo, cdp);
        SetVar("CodigoExtArticuloRn", n, l.CodigoExtenso, cdp);
        SetVar("CodArtProveedorRn", n, l.CodigoProveedor, cdp);
        SetVar("CantidadRn", n, l.Cantidad, cdu);
        SetVar("PiezasRn", n, l.Piezas, cdp);
        // A null count is not written, so the variable stays as the reset left it instead of
        // holding 0.
        if (!l.Paquetes.isNull())
            SetVar("PaquetesRn", n, l.Paquetes, cdp);
        SetVar("DescripcionRn", n, l.Descripcion, cdp);
        SetVar("MarcaArticuloRn", n, l.Marca, cdp);
    }
    // Printer 0 is taken when there is no VXWinReg to read the slot from.
    const quint8 impresora = VXWinReg ? VXWinReg->WRegGetPrinterIndex(1) : 0;
    TResultadoPantalla r;
    if (dm.OnlyPDF) {
        // A name already in the module wins; a built one is stored back there, where the caller
        // can find it.
        if (dm.OPDFName.isEmpty())
            dm.OPDFName = NombrePDFSoloArchivo(tipoNombre, NombreDocumentoComprobante(C));
        r = ImprimeFormulario(C.Concepto.str(), FormularioEnCurso().NomArch, dm.OPDFName, false, false, false, 0,
                              impresora);
    } else {
        r = ImprimeFormulario(C.Concepto.str(), FormularioEnCurso().NomArch, QString(), true, false, false, 0,
                              impresora);
    }
    AvisarResultadoImpresion(r, P);
}

int EtiquetasDePaquetes(double Paquetes)
{
    // Negated so that NaN, which fails the comparison, also gives 0. Thus 0.9 and -3 give 0, 2.7
    // gives 2 and 70000 gives 65535. The cap is applied while the value is still a double, since
    // converting one too large for an int is undefined.
    if (!(Paquetes >= 1))
        return 0;
    return int(std::min(65535.0, std::floor(Paquetes)));
}

void ImprimirEtiquetasParaCaja(const TRComprobante& C, const TPreguntasImpresion& P)
{
    const std::vector<TRCompDetalleCalc>& lineas = CopiasCalculoAbiertas().Lineas;
    if (int(lineas.size()) > kCantRenglonesVarFrm) {
        P.Aviso(MsgKind::Error, TextoDemasiadosRenglonesComprobante(int(lineas.size())));
        return;
    }
    // Empties as many print lines as the voucher has; the form could otherwise draw on a label
    // what an earlier fill left in them.
    for (int i = 1; i <= int(lineas.size()); ++i)
        ResetVarRenglonFormulario(i);
    const int cdp = GetCDP(), cdu = GetCDU(), cdz = GetCDZ();
    const int largoDesc = RegistroFormulario.LargoMaxDescripcionCpto;
    const std::map<qint64, double> porPaquete = UnidadesPorPaquete(lineas);
    const bool vista = GetWRegPrinterPreviewXTipoComp(C.IdPtoVta, C.TipoComprobante);
    const quint8 impresora = ImpresoraDeTipo(C);
    for (const TRCompDetalleCalc& l : lineas) {
        ResetVarRenglonFormulario(1);
        SetVar("CodigoArticuloRn", 1, l.CodigoArticulo, cdp);
        SetVar("CodigoExtArticuloRn", 1, l.CodigoExtensoArticulo, cdp);
        SetVar("CodArtProveedorRn", 1, l.CodigoArticuloProveedor, cdp);
        SetVar("CantidadRn", 1, l.CantTotal, cdu);
        SetVar("PiezasRn", 1, l.Piezas, cdz);
        SetVar("PaquetesRn", 1, l.Paquetes, cdz);
        SetVar("UnidadRn", 1, l.Unidades, cdp);
        SetVar("DescripcionRn", 1, l.Descripcion.left(largoDesc), cdp);
        // The discount on one unit: 10 percent of a TotalSDescFRM of 250 is 25.
        SetVar("ImpDescuentoRn", 1, l.PorcDescuento * l.TotalSDescFRM / 100, cdp);
        SetVar("PorcDescuentoRn", 1, l.PorcDescuento, cdp);
        SetVar("ImporteUnitSinDescRn", 1, l.TotalSDescFRM, cdp);
        SetVar("ImporteUnitRn", 1, l.TotalCDescFRM, cdp);
        SetVar("ImporteUnitFinalRn", 1, l.TotalImpuestoIncluidoFinal, cdp);
        SetVar("PorcIVARn", 1, l.PorcAlicuotaIVA, cdp);
        SetVar("ImporteTotalRn", 1, l.TotalxCantCDescFRM, cdp);
        SetVar("ImporteTotalFinalRn", 1, l.Cantidad * l.TotalImpuestoIncluidoFinal, cdp);
        SetVar("ConceptoRn", 1, l.Concepto.left(largoDesc), cdp);
        SetVar("NroDespachoRn", 1, l.DESPACHO, cdp);
        // As on the voucher forms: the customs office and the origin from
        // their own columns, the whole clearance as number, office and origin.
        SetVar("AduanaDelDespachoRn", 1, l.ADUANA, cdp);
        SetVar("OrigenDespachoRn", 1, l.ORIGEN, cdp);
        // Blank parts are dropped before joining, so no stray separator prints: number 123, no
        // office and origin X give "123 - X".
        QStringList despacho;
        for (const QString& p : {l.DESPACHO, l.ADUANA, l.ORIGEN})
            if (!p.trimmed().isEmpty())
                despacho << p.trimmed();
        SetVar("DespachoCompletoRn", 1, despacho.join(QStringLiteral(" - ")), cdp);
        SetVar("MarcaArticuloRn", 1, l.Marca, cdp);
        SetVar("ObservacionRn", 1, l.Observacion, cdp);
        SetVar("DatosVehiculoRn", 1, QString(), cdp);
        SetVar("DatosLotesRn", 1, QString(), cdp);
        // Below one whole package this is 0 and the line prints no label.
        const int paquetes = EtiquetasDePaquetes(l.Paquetes);
        const auto it = porPaquete.find(l.IdArticulo);
        const double unidades = it == porPaquete.end() ? 0.0 : it->second;
        // A line with 2.7 packages gives two jobs, marked 1/2 and 2/2. The quantity becomes the
        // content of one box; the remaining variables carry over from the fill above.
        for (int k = 1; k <= paquetes; ++k) {
            SetVar("CantidadRn", 1, unidades, 0);
            SetVar("BultosDelComprobante", 0, QStringLiteral("%1/%2").arg(k).arg(paquetes), 2);
            // Messages are passed on job by job and do not stop the loop, so the next label is
            // still tried after a failure.
            AvisarResultadoImpresion(ImprimeFormulario(QStringLiteral("Caja - ") + l.CodigoArticulo,
                                                       FormularioEnCurso().NomArch, QString(), vista, false, false, 1,
                                                       impresora),
                                     P);
        }
    }
}

// Applies the global discount, then VAT, then the rate. With Cantidad 4, TotalSDescFRM 100,
// PorcDescuento 10, TotalxCantCDescFRM 360, a net of 360 with 75.60 of VAT, a global discount of
// "10" and Cotizacion 2: ImpDescuento is 10, 360 falls to 324, VAT lifts it to 392.04, Total is
// 784.08 and Unitario 196.02.
TPreciosResumen PreciosLineaResumen(const TRCompDetalleCalc& L, const QString& DescuentoGlobal, double Cotizacion)
{
    TPreciosResumen r;
    r.ImpDescuento = L.PorcDescuento * L.TotalSDescFRM / 100;
    double t = L.TotalxCantCDescFRM;
    if (!DescuentoGlobal.trimmed().isEmpty())
        t = AplicarDescuentoStr(t, DescuentoGlobal.trimmed());
    // The rate of the line's own VAT; a line with no taxed net carries none.
    const double tasa = L.ImporteNetoTotalBase == 0 ? 0.0 : 100.0 * L.ImporteIVABase / L.ImporteNetoTotalBase;
    // The rate comes from the calculated amounts (100 * 75.60 / 360 = 21), not from
    // PorcAlicuotaIVA.
    t = AddPorc(t, tasa);
    r.Total = t * Cotizacion;
    r.Unitario = Dividir0(t, L.Cantidad) * Cotizacion;
    return r;
}

// Each refusal returns before a job is sent. The summary prices are written over the ordinary
// fill, so a change there can show up here.
void ImprimirComprobanteResumenYelmo(const TRComprobante& C, TImprimeDetalleOrdenadoPor ImpDetOrdX, bool OnlyPDF,
                                     QString& OnlyPDFName, const TPreguntasImpresion& P)
{
    // Declared first, so that even the return for id 0 passes through its destructor.
    FinResumen fin(OnlyPDFName);
    if (C.IdComprobante == 0 || !ComprobantesImprimibles.contains(C.TipoComprobante))
        return;
    TDtModComprobantesImpGral& dm = CrearDtModComprobantesImpGral();
    dm.OnlyPDF = OnlyPDF;
    // The summary is made of the calculated copy: a type without one has
    // nothing to sum up.
    if (!ComprobantesConTablaDeCalculo.contains(C.TipoComprobante))
        return;
    if (!AbrirQuerysCalc(C.IdComprobante, ImpDetOrdX)) {
        P.Aviso(MsgKind::Error, kErrSinCopiaCalculo);
        return;
    }
    // Checked before the fill, which cuts the descriptions to the loaded form's width.
    if (!FormularioEnCurso().Determinado) {
        P.Aviso(MsgKind::Error, kErrNoDeterminoFormulario);
        return;
    }
    const QString tipoNombre = GetNombreTipoComp(C.TipoComprobante);
    const QString documento = QStringLiteral("Resumen_") + NombreDocumentoComprobante(C);
    int copias = GetCantCopiasComprobante(quint16(C.IdPtoVta), C.TipoComprobante);
    // Asked for paper prints only, when the active branch has the setting on; the configured count
    // is the starting figure. A refusal ends the print without a message.
    if (!OnlyPDF && VariantABool(Conexion().MyTSucursales.value(QStringLiteral("PreguntaCantidadCopias")))) {
        if (!P.PedirCopias(QStringLiteral("Copias ") + tipoNombre, copias))
            return;
    }
    // Must come before the loop below, which overwrites its prices and needs the RenglonDeLinea it
    // leaves. It has already told the reason when it gives false.
    if (!CargarVarsFormulario(P))
        return;
    const TCopiasCalculo& c = CopiasCalculoAbiertas();
    const int cdp = GetCDP();
    // A voucher without its rate is taken as one in local currency.
    const double cot = c.Cab.CotizacionDivisaComprobante > 0 ? c.Cab.CotizacionDivisaComprobante : 1.0;
    for (size_t i = 0; i < c.Lineas.size() && i < c.RenglonDeLinea.size(); ++i) {
        const TRCompDetalleCalc& l = c.Lineas[i];
        const int n = c.RenglonDeLinea[i];
        const TPreciosResumen p = PreciosLineaResumen(l, c.Cab.PorcDescuento, cot);
        SetVar("ImpDescuentoRn", n, p.ImpDescuento, cdp);
        SetVar("PorcDescuentoRn", n, l.PorcDescuento, cdp);
        SetVar("ImporteUnitSinDescRn", n, l.TotalSDescFRM, cdp);
        // Both unit variables get the same figure, and both total variables below likewise, so a
        // form shows the summary price whichever one it uses.
        SetVar("ImporteUnitRn", n, p.Unitario, cdp);
        SetVar("ImporteUnitFinalRn", n, p.Unitario, cdp);
        SetVar("PorcIVARn", n, l.PorcAlicuotaIVA, cdp);
        SetVar("ImporteTotalRn", n, p.Total, cdp);
        SetVar("ImporteTotalFinalRn", n, p.Total, cdp);
    }
    // Uses the same rate as the lines, so that total and lines are in one currency.
    SetVar("TotalComprobante", 0, c.Cab.TotalFinal * cot, GetCDDef());
    const quint8 impresora = ImpresoraDeTipo(C);
    TResultadoPantalla r;
    if (OnlyPDF) {
        // The module's name comes first, then the caller's, then a built one; FinResumen hands the
        // result back.
        if (dm.OPDFName.isEmpty())
            dm.OPDFName = OnlyPDFName.isEmpty() ? NombrePDFSoloArchivo(tipoNombre, documento) : OnlyPDFName;
        r = ImprimeFormulario(documento, FormularioEnCurso().NomArch, dm.OPDFName, false, true, false, 0, impresora);
    } else {
        QString pdf;
        // A paper print can also leave a PDF, at folder/type name/document.pdf; pdf stays empty
        // when the setting is off.
        if (GetWRegPrinterPDFXTipoComp(C.IdPtoVta, C.TipoComprobante)) {
            QString carpeta = GetWRegPDFPath(C.IdPtoVta);
            carpeta.replace(QLatin1Char('\\'), QLatin1Char('/'));
            pdf = CompletaPath(carpeta) + ValorArchivoLimpio(tipoNombre) + QLatin1Char('/') +
                  ValorArchivoLimpio(documento) + QStringLiteral(".pdf");
        }
        // "factura.frm" becomes "factura_Resumen.frm". The changed name does not outlast this
        // print, as FinResumen clears it.
        FormularioEnCurso().NomArch = SinExtension(FormularioEnCurso().NomArch) + QStringLiteral("_Resumen.frm");
        r = ImprimeFormulario(documento, FormularioEnCurso().NomArch, pdf,
                              GetWRegPrinterPreviewXTipoComp(C.IdPtoVta, C.TipoComprobante), true, false,
                              quint8(qBound(0, copias, 255)), impresora);
    }
    AvisarResultadoImpresion(r, P);
}

} // namespace trv
