/*
 * Holds the detail grid's cursor and the edit state of the current line over the work voucher in
 * memory, and decides whether prices show VAT. Cell moves go through IrAColumna and IrALinea, and
 * a change of line posts an open edit first. Editar or Agregar opens an edit; Post stores the
 * voucher, while Cancelar uses the remembered copy, or its absence, to undo. Cursor and line
 * operations end in SincronizarEditor, which copies the column, line id and typing flag to the
 * editor. The voucher and the editor are held by reference, so both must outlive the grid.
 */
#include "invoicing/GrillaFact.h"

#include "core/data/DataModule.h"
#include "core/data/LecturaValores.h"
#include "core/seam/AppError.h"
#include "core/seam/Seam.h"
#include "core/text/Decimal.h"
#include "invoicing/FactCalculo.h"
#include "invoicing/FactTmpDatos.h"

#include <QLocale>

namespace trv {

namespace {

struct ColumnaGrd {
    const char* campo;
    const char* titulo; // null: the field's name
};

// A row's position is its column index, so the order must match ColumnaGrdFact: row 4 is
// "Cantidad", as ColCantidad is 4.
const ColumnaGrd kColumnas[CantColumnasGrdFact] = {
    {"CodigoArticulo", "Código"}, {"Concepto", nullptr},          {"Paquetes", nullptr},
    {"Piezas", nullptr},          {"Cantidad", nullptr},          {"Descripcion", "Descripción"},
    {"Marca", nullptr},           {"TieneVehiculo", "Vehiculo"},  {"TieneLote", "Info.Lote"},
    {"DESPACHO", "Despacho"},     {"Observacion", nullptr},       {"ImportePantallaunitario", "unit."},
    {"PorcDescuento", "%Desc."},  {"ImportePantalla", "Importe"},
};

bool OpcionSucursalGrd(const char* campo) { return VariantABool(Conexion().MyTSucursales.value(QLatin1String(campo))); }

// A number typed in a box: a comma or a point as decimal mark, no negative,
// cut to the decimals.
std::optional<double> LeerNumeroCaja(const QString& texto, quint8 decimales)
{
    QString t = texto.trimmed();
    // "12,5" becomes "12.5". A text with both marks, such as "1.234,5", becomes "1.234.5" and is
    // refused as not a number.
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = QLocale::c().toDouble(t, &ok);
    if (!ok || v < 0)
        return std::nullopt;
    // Cut, not rounded: 12,349 with 2 decimals gives 12.34.
    return DecimalNumber::FromDouble(v).truncated(decimales).toDouble();
}

} // namespace

QString CampoColumnaGrdFact(int col)
{
    if (col < 0 || col >= CantColumnasGrdFact)
        return {};
    return QString::fromLatin1(kColumnas[col].campo);
}

QString TituloColumnaGrdFact(int col)
{
    if (col < 0 || col >= CantColumnasGrdFact)
        return {};
    // The captions hold accented letters and are decoded as UTF-8; the field names are plain
    // ASCII.
    return kColumnas[col].titulo ? QString::fromUtf8(kColumnas[col].titulo) : CampoColumnaGrdFact(col);
}

TPreguntasGrdFact PreguntasGrdFactPorSeam()
{
    TPreguntasGrdFact p;
    p.Pantalla = PreguntasPantallaPorSeam();
    p.PedirNumero = [](const QString& titulo, double valor, quint8 decimales) -> std::optional<double> {
        TextRequest r;
        r.caption = titulo;
        r.prompt = titulo;
        // Written with a point and no thousands separators, so that accepting it unchanged reads
        // back correctly: 1234.5 with 2 decimals is shown as 1234.50.
        r.value = QLocale::c().toString(valor, 'f', decimales);
        const std::optional<QString> texto = UserSeam().askText(r);
        if (!texto)
            return std::nullopt;
        return LeerNumeroCaja(*texto, decimales);
    };
    p.PedirTexto = [](const QString& titulo, const QString& valor, int largo) -> std::optional<QString> {
        TextRequest r;
        r.caption = titulo;
        r.prompt = titulo;
        r.value = valor.left(largo);
        const std::optional<QString> texto = UserSeam().askText(r);
        if (!texto)
            return std::nullopt;
        // The request carries no length limit, so the answer is cut here as the shown value was.
        return texto->left(largo);
    };
    return p;
}

TGrdFact::TGrdFact(TEditorFacturador& editor, TComprobanteTmp& fact) : ed(editor), f(fact)
{
    Visible.fill(true);
    // A current line already in range is kept; otherwise the index becomes 0, also for a voucher
    // without lines, so 0 alone does not prove that a line exists.
    if (f.Actual < 0 || f.Actual >= int(f.Detalles.size()))
        f.Actual = 0;
    ActualizarEstado();
    SincronizarEditor();
}

void TGrdFact::ActualizarEstado()
{
    EstadoDesdeEmpresaActiva(f.Estado);
    f.Estado.EsCompra = ed.EsCompra;
    f.Estado.EsMovIntStk = ed.EsMovIntStk;
    f.Estado.EsVelin = ed.EsVelin;
    f.Estado.YaAplicoRecargo = ed.YaAplicoRecargo;
    f.Estado.BajaStockSoloConRemito = ed.BajaStockSoloConRemito;
    // Comes last because it reads the company's VAT condition from f.Estado, which has to be up to
    // date by then.
    f.Estado.MuestraFacturaConIVA = MuestraFacturaConIVA(ed, f);
}

QString TGrdFact::CampoActual() const { return CampoColumnaGrdFact(m_columna).toLower(); }

void TGrdFact::IrAColumna(int col)
{
    // An index out of range returns before the pending step back is looked at, so that request
    // waits for the next valid move.
    if (col < 0 || col >= CantColumnasGrdFact)
        return;
    m_columna = col;
    SincronizarEditor();
    if (m_celdaAnteriorPendiente) {
        // Withdrawn before the step, because CeldaAnterior calls IrAColumna again and would
        // otherwise keep stepping back. With all columns visible, a pending request and a move to
        // column 4 end in column 3.
        m_celdaAnteriorPendiente = false;
        CeldaAnterior();
    }
}

bool TGrdFact::SiguienteCelda()
{
    for (int c = m_columna + 1; c < CantColumnasGrdFact; ++c)
        if (Visible[size_t(c)]) {
            IrAColumna(c);
            return true;
        }
    if (!HayLineas())
        return false;
    // Looked up before the line changes, so that with every column hidden nothing is posted or
    // appended.
    int primera = 0;
    while (primera < CantColumnasGrdFact && !Visible[size_t(primera)])
        ++primera;
    if (primera == CantColumnasGrdFact)
        return false;
    if (f.Actual + 1 < int(f.Detalles.size())) {
        IrALinea(f.Actual + 1);
    } else {
        if (DetalleVacio(Linea()))
            return false;
        if (m_editando)
            Post();
        Agregar();
    }
    // Agregar leaves the cursor on the code column, which may be hidden; this takes it to the
    // first visible one.
    IrAColumna(primera);
    return true;
}

bool TGrdFact::CeldaAnterior()
{
    for (int c = m_columna - 1; c >= 0; --c)
        if (Visible[size_t(c)]) {
            IrAColumna(c);
            return true;
        }
    if (!HayLineas() || f.Actual == 0)
        return false;
    int ultima = CantColumnasGrdFact - 1;
    while (ultima >= 0 && !Visible[size_t(ultima)])
        --ultima;
    if (ultima < 0)
        return false;
    // The line changes first, posting an open edit, and the column follows.
    IrALinea(f.Actual - 1);
    IrAColumna(ultima);
    return true;
}

TRCompDetTmp& TGrdFact::Linea()
{
    if (!HayLineas())
        throw AppError(QStringLiteral("El comprobante no tiene líneas."));
    return f.Detalles[size_t(f.Actual)];
}

const TRCompDetTmp& TGrdFact::Linea() const
{
    if (!HayLineas())
        throw AppError(QStringLiteral("El comprobante no tiene líneas."));
    return f.Detalles[size_t(f.Actual)];
}

void TGrdFact::IrALinea(int indice)
{
    // Asking for the line that is already current also returns here, so its edit stays open and is
    // not posted.
    if (indice < 0 || indice >= int(f.Detalles.size()) || indice == f.Actual)
        return;
    // The edit flag and the remembered copy belong to the current line. Moving with them still set
    // would let Cancelar write the old line's copy over the new one.
    if (m_editando)
        Post();
    f.Actual = indice;
    SincronizarEditor();
}

bool TGrdFact::IrALineaDeArticulo(qint64 IdArticulo)
{
    for (size_t i = 0; i < f.Detalles.size(); ++i)
        if (f.Detalles[i].IdArticulo == IdArticulo) {
            IrALinea(int(i));
            return true;
        }
    return false;
}

void TGrdFact::Editar()
{
    // A second call must not replace the copy with a half-edited line. For an appended line it
    // also keeps the copy absent, which Cancelar relies on.
    if (m_editando || !HayLineas())
        return;
    m_posteada = Linea();
    m_editando = true;
}

void TGrdFact::Post()
{
    // Stored before the edit state is cleared: if this raises, the edit remains open and can still
    // be cancelled.
    GuardarComprobanteTmp(f);
    m_editando = false;
    m_posteada.reset();
    SincronizarEditor();
}

void TGrdFact::Cancelar()
{
    if (!m_editando)
        return;
    m_editando = false;
    if (m_posteada && HayLineas()) {
        Linea() = *m_posteada;
    } else if (HayLineas()) {
        // No copy means the line was appended and not yet posted, so it is removed from memory.
        f.Detalles.erase(f.Detalles.begin() + f.Actual);
        // With three lines and the last one removed, 2 becomes 1; when no line remains, the index
        // is 0 and not -1.
        if (f.Actual >= int(f.Detalles.size()))
            f.Actual = std::max(0, int(f.Detalles.size()) - 1);
    }
    m_posteada.reset();
    SincronizarEditor();
}

void TGrdFact::Borrar()
{
    if (!HayLineas())
        return;
    f.Detalles.erase(f.Detalles.begin() + f.Actual);
    if (f.Actual >= int(f.Detalles.size()))
        f.Actual = std::max(0, int(f.Detalles.size()) - 1);
    // The copy was of the removed line; if kept, Cancelar would put it over the line that took its
    // place.
    m_editando = false;
    m_posteada.reset();
    GuardarComprobanteTmp(f);
    SincronizarEditor();
}

void TGrdFact::Refrescar()
{
    // Taken before loading, which replaces the lines.
    const qint64 id = HayLineas() ? Linea().IdTmpCompDet : 0;
    const TEstadoFacturador estado = f.Estado;
    if (!CargarComprobanteTmp(ed.IdCompTmp(), f))
        throw AppError(QStringLiteral("No existe el comprobante temporal %1.").arg(ed.IdCompTmp()));
    f.Estado = estado;
    f.Actual = 0;
    // Id 0 marks a line without a stored row, so it matches nothing and the cursor stays on the
    // first line.
    for (size_t i = 0; i < f.Detalles.size(); ++i)
        if (id != 0 && f.Detalles[i].IdTmpCompDet == id)
            f.Actual = int(i);
    m_editando = false;
    m_posteada.reset();
    SincronizarEditor();
}

void TGrdFact::Agregar()
{
    if (m_editando)
        Post();
    TRCompDetTmp d;
    d.IdTmpComp = ed.IdCompTmp();
    d.IdEntidad = f.Cab.IdEntidad;
    d.IdSucursal = f.Cab.IdSucursal;
    d.IdPtoVta = f.Cab.IdPtoVta;
    d.Tipo = f.Cab.Tipo;
    f.Detalles.push_back(d);
    f.Actual = int(f.Detalles.size()) - 1;
    m_editando = true;
    // Without a copy, Cancelar knows it must remove this line instead of restoring it.
    m_posteada.reset();
    // Set directly and not through IrAColumna, so a pending step back is not used up here.
    m_columna = ColCodigoArticulo;
    SincronizarEditor();
}

void TGrdFact::SetCambioDBGrid(bool v)
{
    // Both are written because SincronizarEditor copies f.Estado's flag over the editor's.
    f.Estado.CambioDBGrid = v;
    ed.CambioDBGrid = v;
}

double TGrdFact::CalcularComprobante()
{
    const double total = trv::CalcularComprobante(&f);
    // Passed back because ActualizarEstado copies the editor's flag into f.Estado and would
    // otherwise bring back the old value.
    ed.YaAplicoRecargo = f.Estado.YaAplicoRecargo;
    return total;
}

void TGrdFact::SincronizarEditor()
{
    ed.ColumnaActualEsCodigo = CampoActual() == QLatin1String("codigoarticulo");
    ed.IdTmpCompDetActual = HayLineas() ? Linea().IdTmpCompDet : 0;
    ed.CambioDBGrid = f.Estado.CambioDBGrid;
}

bool MuestraFacturaConIVA(const TEditorFacturador& ed, const TComprobanteTmp& f)
{
    if (ed.TipoFacturador() == TFNOrdenCompraArticulos || ed.TipoFacturador() == TFNOrdenCompraConcepto)
        return false;
    if (f.Estado.CodCondIVAEmpresa == CondMonotributo)
        return true;
    const quint8 cond = f.Cab.CodCondIVA;
    // Decided before the branch's options, so none of them can turn the VAT display on for this
    // condition.
    if (cond == CondRespInsExp)
        return false;
    // The conditions whose vouchers do not itemise VAT, and those the branch
    // or a purchase adds.
    TSetOfByte conIva = SetOfByte({CondConsumidorFinal, CondNoResponsable, CondRespInsExp, CondProveedorDelExterior});
    if (ed.EsCompra)
        conIva.set(CondMonotributo);
    if (OpcionSucursalGrd("PreciosConIVAEnFacturaExento")) {
        conIva.set(CondExento);
        conIva.set(CondIVANoAlcanzado);
    }
    if (OpcionSucursalGrd("PreciosConIVAEnFacturaMonotributo"))
        conIva.set(CondMonotributo);
    if (conIva.test(cond))
        return true;
    // A purchase with condition CondExento and its branch option off is not in the set and gets
    // false here, even when the general option is on.
    return OpcionSucursalGrd("PreciosConIVAEnFactura") && !ed.EsCompra;
}

bool UltimaColumna(const TGrdFact& g)
{
    if (g.ed.EsMovIntStk)
        return g.CampoActual() == QLatin1String("cantidad");
    // Visibility is not considered: just index 13 qualifies, even if that column is hidden.
    return g.Columna() + 1 == CantColumnasGrdFact;
}

bool EsColumnaCodigo(const TGrdFact& g) { return g.CampoActual() == QLatin1String("codigoarticulo"); }

// These three go through IrAColumna, so a pending step back applies to them as well.
void FocusOnUltimaColumna(TGrdFact& g) { g.IrAColumna(CantColumnasGrdFact - 1); }
void FocusOnColumnaCantidad(TGrdFact& g) { g.IrAColumna(ColCantidad); }
void FocusOnColumnaCodigo(TGrdFact& g) { g.IrAColumna(ColCodigoArticulo); }

} // namespace trv
