#include "invoicing/FactLineas.h"

#include "articles/Articulos.h"
#include "articles/ArticulosAnexos.h"
#include "core/data/Bloqueos.h"
#include "core/data/Consulta.h"
#include "core/data/DataModule.h"
#include "core/data/LecturaValores.h"
#include "core/data/Permisos.h"
#include "core/data/ServiciosDataModule.h"
#include "core/data/UsuarioActivo.h"
#include "core/text/Decimal.h"
#include "core/text/Numeros.h"
#include "core/text/SqlTexto.h"
#include "core/text/Textos.h"
#include "invoicing/DirectivasDeVentas.h"
#include "invoicing/FactAuxTrabajo.h"
#include "invoicing/FactCalculo.h"
#include "invoicing/FactColExit.h"
#include "invoicing/FactTmpColumnas.h"
#include "vouchers/ComprobantesConsultas.h"
#include "vouchers/TComprobantes.h"

#include <QSqlQuery>
#include <QSqlRecord>

#include <map>
#include <set>
#include <utility>

namespace trv {

namespace {

constexpr int kEstadoLineaBorrada = 22;
constexpr int kEstadoLineaAgrupandose = 98;
// The state the grouped line is written with.
constexpr int kEstadoLineaAgrupada = 2;
constexpr int kPermisoDescuentosYRecargos = 7;

std::function<void(TGrdFact&)>& ReglasSalidaColumna()
{
    static std::function<void(TGrdFact&)> reglas;
    return reglas;
}

// The column-exit rules on the grid's current line.
void SalidaDeColumna(TGrdFact& g)
{
    if (ReglasSalidaColumna())
        ReglasSalidaColumna()(g);
    else
        DBGrdFactOnColExitDefault(g);
}

QString DeLaTmp(const TEditorFacturador& ed) { return QStringLiteral("(Id_TmpComp = %1)").arg(N(ed.IdCompTmp())); }

bool OpcionSucursalLineas(const char* campo)
{
    return VariantABool(Conexion().MyTSucursales.value(QLatin1String(campo)));
}

// Permission 7 (discounts and surcharges); without it the user is told so.
bool TienePermisoDescuentos(const TGrdFact& g)
{
    if (ChkPermiso(kPermisoDescuentosYRecargos, false))
        return true;
    g.Preguntas.Info(QStringLiteral("El Usuario \"") + UsuarioActivo.Usuario +
                     QStringLiteral("\" no posee permisos para realizar esta operación."));
    return false;
}

// What the grid holds in memory reaches the work rows before a statement
// works on them: the header and every line are stored, except a new line
// with nothing typed, which goes away (the grid appends another when the user
// goes on). True when such a line went away.
bool GuardarAntesDeSentencias(TGrdFact& g)
{
    const bool quitada = g.EnEdicion() && g.HayLineas() && g.Linea().IdTmpCompDet == 0 && DetalleVacio(g.Linea());
    if (quitada)
        g.Cancelar();
    g.Post();
    return quitada;
}

// The article of the first line whose article has more lines after it, as
// the grid holds them (in the order they were entered); 0 when none does.
qint64 PrimerArticuloRepetido(const TComprobanteTmp& f)
{
    std::map<qint64, int> cuenta;
    for (const TRCompDetTmp& d : f.Detalles)
        if (d.IdArticulo != 0)
            ++cuenta[d.IdArticulo];
    for (const TRCompDetTmp& d : f.Detalles)
        if (d.IdArticulo != 0 && cuenta[d.IdArticulo] > 1)
            return d.IdArticulo;
    return 0;
}

// YaTieneDescuento := NOT(PorcDescuento = 0) on the lines in memory, as the
// statement of SetYaTieneDescuento2All does on the work rows.
void YaTieneDescuentoEnMemoria(TComprobanteTmp& f)
{
    for (TRCompDetTmp& d : f.Detalles)
        d.YaTieneDescuento = d.PorcDescuento != 0;
}

// The reason a compound discount ("10+5") cannot be applied; empty when it
// can. Each piece must be a percentage from 0 to 100, with the workstation's
// decimal separator or a point.
QString MotivoDescuentoCompuestoInvalido(const QString& texto)
{
    if (texto.trimmed().isEmpty())
        return {};
    const QStringList piezas = texto.split(QLatin1Char('+'));
    for (const QString& pieza : piezas) {
        QString t = pieza.trimmed();
        t.replace(DecimalSeparator(), QLatin1Char('.'));
        DecimalNumber d;
        if (t.isEmpty() || !DecimalNumber::Parse(t, d))
            return QStringLiteral("'%1' no es un porcentaje válido").arg(pieza.trimmed());
        const double v = d.toDouble();
        if (v < 0 || v > 100)
            return QStringLiteral("'%1' no es un porcentaje entre 0 y 100").arg(pieza.trimmed());
    }
    return {};
}

// The one percentage equal to a chain of discounts: the chain applied to 100
// (the same for any price, and defined for a line priced 0), kept at its
// 15-digit decimal value (10+5 gives 14.5, not 14.500000000000014).
double PorcentajeDeDescuentoCompuesto(const QString& texto)
{
    const double resto = AplicarDescuentoStr(100.0, texto);
    return DecimalNumber::FromDouble(GetPorcEntre2Valores(100.0, 100.0 - resto)).toDouble();
}

// A line column summed into the grouped line, added as decimals by the
// server.
QString Suma(const char* columna)
{
    return QStringLiteral("CAST(SUM(CAST(%1 AS DECIMAL(65,15))) AS DOUBLE)").arg(QLatin1String(columna));
}

// The statements that put the lines of one article into one line: the lines
// are marked, one line is inserted from them (quantities and amounts summed,
// the highest prices, the rest taken from the first of them) and the marked
// lines deleted.
QStringList SentenciasAgrupar(const TEditorFacturador& ed, qint64 IdArt)
{
    const QString tmp = N(ed.IdCompTmp());
    const QString art = N(IdArt);
    const QString marcadas = QStringLiteral("(Id_TmpComp = %1)AND(Id_Articulo = %2)AND(Estado = %3)")
                                 .arg(tmp, art)
                                 .arg(kEstadoLineaAgrupandose);

    static const char* const kSumadas[] = {
        "Piezas",
        "Paquetes",
        "ENTREGADO",
        "Pendiente",
        "Peso",
        "Volumen",
        "ImportePantalla",
        "ImportePantallaSD",
        "GananciaPantallaTotal",
        "ImporteNetoGravadoBase",
        "ImporteNetoNoGravadoBase",
        "ImporteNetoTotalBase",
        "ImporteIVABase",
        "ImporteNetoComputableBase",
        "ImporteNetoNoComputableBase",
        "ImporteImpInternoFijoBase",
        "ImporteImpInternoPorcBase",
        "ImporteImpInternoTotalBase",
        "ImporteImpuestosDescontablesBase",
        "TotalImpuestoIncluidoFinal",
        "TotalSinImpuestoIncluidoFinal",
        "TotalImpuestoIncluido",
        "TotalSinImpuestoIncluido",
        "ImporteRetencionunitaria",
        "TotalCDescFRM",
        "TotalSDescFRM",
        "TotalImpDescFRM",
        "TotalxCantCDescFRM",
        "TotalxCantSDescFRM",
        "TotalxCantNetoGravadoCDescFRM",
        "TotalxCantNetoNoGravadoCDescFRM",
        "TotalxCantImpDescFRM",
    };
    static const char* const kMaximos[] = {"ImportePantallaunitario", "ImportePantallaunitarioSD", "PrecioBase"};

    QList<ColumnaCopiada> columnas;
    QStringList agregados{QStringLiteral("MIN(Id_TmpCompDet) AS IdPrimero"),
                          Suma("Cantidad") + QStringLiteral(" AS S_Cantidad")};
    columnas << ColumnaCopiada{QStringLiteral("Cantidad"), QStringLiteral("S.S_Cantidad")}
             << ColumnaCopiada{QStringLiteral("CantTotal"), QStringLiteral("S.S_Cantidad")};
    for (const char* c : kSumadas) {
        const QString col = QLatin1String(c);
        agregados << Suma(c) + QStringLiteral(" AS S_") + col;
        columnas << ColumnaCopiada{col, QStringLiteral("S.S_") + col};
    }
    for (const char* c : kMaximos) {
        const QString col = QLatin1String(c);
        agregados << QStringLiteral("MAX(%1) AS M_%1").arg(col);
        columnas << ColumnaCopiada{col, QStringLiteral("S.M_") + col};
    }
    columnas << ColumnaCopiada{QStringLiteral("CodigoArticuloAnterior"), QStringLiteral("P.CodigoArticulo")}
             << ColumnaCopiada{QStringLiteral("YaTieneDescuento"), QStringLiteral("0")}
             << ColumnaCopiada{QStringLiteral("Estado"), QString::number(kEstadoLineaAgrupada)};
    // Every other column of the work line's map comes from the first line;
    // the key is the new row's own.
    QStringList puestas{ColumnasCompDetTmp().clave().nombre};
    for (const ColumnaCopiada& c : std::as_const(columnas))
        puestas << c.columna;
    for (const QString& col : ColumnasCompDetTmp().columnas())
        if (!puestas.contains(col, Qt::CaseInsensitive))
            columnas << ColumnaCopiada{col, QStringLiteral("P.") + col};

    return {
        // Deleted lines stay as they are: they are not part of the voucher.
        QStringLiteral("UPDATE Tmp_ComprobanteDetalle\r  SET Estado = %1\r"
                       "WHERE %2 AND(Id_Articulo = %3)AND NOT(Estado = %4);")
            .arg(kEstadoLineaAgrupandose)
            .arg(DeLaTmp(ed), art)
            .arg(kEstadoLineaBorrada),
        InsertSelect(QStringLiteral("Tmp_ComprobanteDetalle"), columnas,
                     {QStringLiteral("FROM Tmp_ComprobanteDetalle AS P"),
                      QStringLiteral("INNER JOIN (SELECT ") + agregados.join(QStringLiteral(",\r  ")),
                      QStringLiteral("  FROM Tmp_ComprobanteDetalle"), QStringLiteral("  WHERE ") + marcadas,
                      QStringLiteral("  GROUP BY Id_Articulo) AS S ON (P.Id_TmpCompDet = S.IdPrimero);")}),
        // The lot, serial and vehicle rows of the grouped lines follow the
        // line that takes their place (the row just inserted).
        QStringLiteral("UPDATE TMP_CompDetalleLotes SET Id_TmpCompDet = LAST_INSERT_ID()\r"
                       "WHERE (Id_TmpComp = %1)AND(Id_TmpCompDet IN (SELECT Id_TmpCompDet FROM "
                       "Tmp_ComprobanteDetalle WHERE %2));")
            .arg(tmp, marcadas),
        QStringLiteral("UPDATE TMP_CompDetalleLotesSeries SET Id_TmpCompDet = LAST_INSERT_ID()\r"
                       "WHERE (Id_TmpComp = %1)AND(Id_TmpCompDet IN (SELECT Id_TmpCompDet FROM "
                       "Tmp_ComprobanteDetalle WHERE %2));")
            .arg(tmp, marcadas),
        QStringLiteral("UPDATE TMP_CompDetalleVehiculos SET Id_TmpCompDet = LAST_INSERT_ID()\r"
                       "WHERE (Id_TmpComp = %1)AND(Id_TmpCompDet IN (SELECT Id_TmpCompDet FROM "
                       "Tmp_ComprobanteDetalle WHERE %2));")
            .arg(tmp, marcadas),
        QStringLiteral("DELETE FROM Tmp_ComprobanteDetalle\rWHERE %1;").arg(marcadas),
    };
}

} // namespace

void SetReglasSalidaColumnaFactLineas(std::function<void(TGrdFact&)> reglas)
{
    ReglasSalidaColumna() = std::move(reglas);
}

// ---------------------------------------------------------------------------
// Discount of a line.

void AplicarDescuentoItem(TGrdFact& g, bool MuestraDlg, double Porc)
{
    TEditorFacturador& ed = g.ed;
    if (ed.EsMovIntStk || !g.HayLineas())
        return;
    if (!TienePermisoDescuentos(g))
        return;
    if (!ed.EsCompra && EsArticuloEnOferta(qint32(g.Linea().IdArticulo))) {
        g.Preguntas.Info(QStringLiteral("Artículo(") + g.Linea().CodigoArticulo +
                         QStringLiteral(") en Oferta, imposible aplicar descuento alguno."));
        return;
    }

    double F = Porc;
    SalidaDeColumna(g);
    if (!g.HayLineas())
        return;

    if (!ed.EsCompra) {
        const TResultadoDirectiva r = CheckLimitesEnDirectivasDeVenta(
            DirVentParamDenegarDescuentos, qint32(g.f.Cab.IdEmpresa), qint32(g.f.Cab.IdVendedor),
            qint32(g.Linea().IdArticulo), qint32(g.f.Cab.IdPtoVta), 0, QVariant(), true);
        for (const QString& m : r.Mensajes)
            g.Preguntas.Info(m);
        if (!r.Permitido)
            return;
    }

    // The discount goes only on a line finished up to its last column.
    if (!UltimaColumna(g))
        return;

    QString D = g.Linea().PorcDescuentoStr;
    if (ed.DescuentoCompuestoEnDetalle) {
        if (MuestraDlg) {
            const std::optional<QString> t = g.Preguntas.Texto(QStringLiteral("Descuento Compuesto"), D, 20);
            if (!t)
                return;
            D = t->trimmed();
        }
        const QString motivo = MotivoDescuentoCompuestoInvalido(D);
        if (!motivo.isEmpty()) {
            g.Preguntas.Error(QStringLiteral("El descuento \"%1\" no se aplicó: %2.").arg(D, motivo));
            return;
        }
    } else {
        if (MuestraDlg) {
            const std::optional<double> n = g.Preguntas.Numero(QStringLiteral("% Descuento"), F, 2);
            if (!n)
                return;
            F = *n;
        }
        // Past 100 % the line would be paid to the customer.
        if (!(F >= 0 && F <= 100)) {
            g.Preguntas.Error(QStringLiteral("El descuento \"%1\" no se aplicó: no es un porcentaje entre 0 y 100.")
                                  .arg(DecimalNumber::FromDouble(F).plain(DecimalSeparator())));
            return;
        }
    }

    g.Editar();
    TRCompDetTmp& d = g.Linea();
    d.PorcDescuento = F;
    d.YaTieneDescuento = false;
    d.PorcDescuentoStr = D;
    if (ed.DescuentoCompuestoEnDetalle)
        d.PorcDescuento = PorcentajeDeDescuentoCompuesto(D);

    YaTieneDescuentoEnMemoria(g.f);
    const bool mfci = MuestraFacturaConIVA(ed, g.f);
    CalcularDetalle(&g.f, g.Linea().ImportePantallaunitarioSD, mfci, mfci);
    g.Linea().YaTieneDescuento = g.Linea().PorcDescuento != 0;
    g.CalcularComprobante();
    g.Post();
    SetYaTieneDescuento2All(ed);
    g.SetCambioDBGrid(false);
}

void SetYaTieneDescuento2All(const TEditorFacturador& ed)
{
    ExecuteScriptSQL(
        QStringLiteral("UPDATE Tmp_ComprobanteDetalle\r  SET YaTieneDescuento = NOT(IFNULL(PorcDescuento, 0) = 0)\r"
                       "WHERE %1;")
            .arg(DeLaTmp(ed)),
        false, false);
}

void SetIdDirectivaDeVentaDet(const TEditorFacturador& ed, qint32 IdDirectivaVenta, qint32 IdArt)
{
    if (IdDirectivaVenta == 0 || IdArt == 0)
        return;
    Conexion().exec(QStringLiteral("UPDATE Tmp_ComprobanteDetalle\r  SET Id_DirectivaVenta = %1\r"
                                   "WHERE %2 AND(Id_Articulo = %3)AND NOT(Estado = %4);")
                        .arg(N(IdDirectivaVenta), DeLaTmp(ed), N(IdArt))
                        .arg(kEstadoLineaBorrada));
}

// ---------------------------------------------------------------------------
// Surcharges of the voucher.

void AplicarRecargoGral(TGrdFact& g)
{
    if (!TienePermisoDescuentos(g))
        return;
    if (g.HayLineas())
        SalidaDeColumna(g);
    const double antes = g.f.Cab.PorcRecargo;
    const std::optional<double> v = g.Preguntas.Numero(QStringLiteral("% Recargo General"), antes, 2);
    // Only a higher surcharge is taken: lowering it is not done here.
    if (!v || *v <= antes)
        return;
    g.ed.YaAplicoRecargo = false;
    g.f.Estado.YaAplicoRecargo = false;
    g.f.Cab.PorcRecargo = *v;
    CalcularDetalles(&g.f, false);
    g.CalcularComprobante();
    g.Post();
    g.SetCambioDBGrid(false);
}

void AplicarImporteRecargoFijo(TGrdFact& g)
{
    if (g.HayLineas())
        SalidaDeColumna(g);
    const double antes = g.f.Cab.ImporteRecargoFijo;
    const std::optional<double> v = g.Preguntas.Numero(QStringLiteral("Importe Recargo Fijo"), antes, 2);
    if (!v || *v == antes)
        return;
    g.ed.YaAplicoRecargo = false;
    g.f.Estado.YaAplicoRecargo = false;
    g.f.Cab.ImporteRecargoFijo = *v;
    CalcularDetalles(&g.f, false);
    g.CalcularComprobante();
    g.Post();
    g.SetCambioDBGrid(false);
}

// ---------------------------------------------------------------------------
// Stock and lots.

namespace {

// Whether the voucher of the grid moves stock.
bool VoucherAfectaStock(const TGrdFact& g)
{
    const TEditorFacturador& ed = g.ed;
    const quint8 tipo = g.f.Cab.Tipo;
    bool A = false;
    if (!ed.EsConcepto && !ed.EsFacturacionAgrupadaDeRemitos &&
        !(FacturasDeVenta.contains(tipo) && ed.BajaStockSoloConRemito)) {
        A = ComprobantesIncStock.contains(tipo) || ComprobantesDecStock.contains(tipo);
        if (A) {
            const bool reserva = OpcionSucursalLineas("ReservaStock");
            if (tipo == TipoNotaPedido) {
                A = reserva;
            } else if (Remitos.contains(tipo) && !ed.ProcesandoComprobanteBase) {
                A = true;
            } else if (tipo == TipoPresupuesto) {
                A = false;
            } else if (ed.ProcesandoComprobanteBase) {
                const quint8 origen = GetTipoComp(ed.IdCompOri);
                if (tipo == TipoRemito && FacturasDeVenta.contains(origen))
                    A = ed.BajaStockSoloConRemito;
                else if (Remitos.contains(origen))
                    A = false; // the source already moved it
                else if (origen == TipoPresupuesto || origen == TipoOrdenCompra)
                    A = true;
                else if (origen == TipoNotaPedido)
                    A = !reserva; // a reserving order already moved it
                else
                    A = false;
            }
        }
    }
    return A;
}

// The writes of the flags: the header's, and each line's (the article's
// ManejaStock when the voucher moves stock, a line without article keeping
// its own; false when not).
QStringList SentenciasAfectanStock(const TEditorFacturador& ed, bool A)
{
    const QString tmp = DeLaTmp(ed);
    if (A)
        return {QStringLiteral("UPDATE Tmp_Comprobante\r  SET AfectoStock = TRUE\rWHERE %1;").arg(tmp),
                QStringLiteral("UPDATE Tmp_ComprobanteDetalle AS D\r"
                               "LEFT JOIN Articulos AS A ON (A.Id_Articulo = D.Id_Articulo)\r"
                               "  SET D.AfectaStock = IFNULL(A.ManejaStock, 0)\r"
                               "WHERE (D.Id_TmpComp = %1)AND NOT(D.Id_Articulo IS NULL);")
                    .arg(N(ed.IdCompTmp()))};
    return {QStringLiteral("UPDATE Tmp_Comprobante\r  SET AfectoStock = FALSE\rWHERE %1;").arg(tmp),
            QStringLiteral("UPDATE Tmp_ComprobanteDetalle\r  SET AfectaStock = FALSE\rWHERE %1;").arg(tmp)};
}

void EscribirAfectanStock(const TEditorFacturador& ed, bool A)
{
    Transaccion t;
    for (const QString& sentencia : SentenciasAfectanStock(ed, A))
        Conexion().exec(sentencia);
    t.Confirmar();
}

} // namespace

void GrabarDetalleAfectanStock(TGrdFact& g)
{
    DecidirAfectanStock(g);
    GrabarAfectanStockDecididos(g);
}

void DecidirAfectanStock(TGrdFact& g)
{
    const bool A = VoucherAfectaStock(g);
    // Outside an edit the grid holds the stored rows (every change to it is
    // posted as it is made): only a line being edited is written first.
    if (g.EnEdicion())
        GuardarAntesDeSentencias(g);
    g.f.Cab.AfectoStock = A;
    g.f.Cab.MarcasStockSinGrabar = true;
}

void GrabarAfectanStockDecididos(TGrdFact& g)
{
    if (!g.f.Cab.MarcasStockSinGrabar)
        return;
    EscribirAfectanStock(g.ed, g.f.Cab.AfectoStock);
    g.f.Cab.MarcasStockSinGrabar = false;
}

void SetDetalleAfectanStock(TGrdFact& g)
{
    GrabarDetalleAfectanStock(g);
    g.Refrescar();
}

bool ChkLotes(TGrdFact& g)
{
    if (!g.ed.ActArticulosUsaLotesSerie || !g.HayLineas())
        return true;
    // A line never stored has no lots either.
    std::set<qint64> conLote;
    QSqlQuery q = Conexion().query(QStringLiteral("SELECT DISTINCT Id_TmpCompDet\rFROM TMP_CompDetalleLotes\r"
                                                  "WHERE %1 AND NOT(Id_TmpCompDet IS NULL);")
                                       .arg(DeLaTmp(g.ed)));
    while (q.next())
        conLote.insert(Fila(q.record()).i64("Id_TmpCompDet"));
    for (const TRCompDetTmp& d : g.f.Detalles) {
        if (!d.UsaLotesSeries || conLote.count(d.IdTmpCompDet) != 0)
            continue;
        g.Preguntas.Error(QStringLiteral("Debe establecer el Lote para el Articulo :\r") + d.CodigoArticulo +
                          QStringLiteral(" - ") + d.Descripcion);
        return false;
    }
    return true;
}

// ---------------------------------------------------------------------------
// Grouping and division.

bool AgruparArticulo(TGrdFact& g, qint32& IdArt)
{
    IdArt = 0;
    TEditorFacturador& ed = g.ed;
    // Nothing is written when no article is repeated (the usual case: the
    // editor asks after every line).
    if (PrimerArticuloRepetido(g.f) == 0)
        return false;
    const bool nuevaQuitada = GuardarAntesDeSentencias(g);

    QSqlQuery q = Conexion().query(Lineas(
        {QStringLiteral("SELECT Id_Articulo AS IdArt, COUNT(*) AS Cnt"), QStringLiteral("FROM Tmp_ComprobanteDetalle"),
         QStringLiteral("WHERE %1 AND NOT(Estado = %2)").arg(DeLaTmp(ed)).arg(kEstadoLineaBorrada),
         QStringLiteral("  AND NOT(IFNULL(Id_Articulo, 0) = 0)"), QStringLiteral("GROUP BY Id_Articulo"),
         QStringLiteral("HAVING (Cnt > 1)"),
         // The article typed first is grouped first.
         QStringLiteral("ORDER BY MIN(Id_TmpCompDet)"), QStringLiteral("LIMIT 1;")},
        u"\r"));
    if (!q.next()) {
        if (nuevaQuitada)
            g.Agregar();
        return false;
    }
    IdArt = qint32(Fila(q.record()).i64("IdArt"));

    // Marked, inserted and deleted together: a failure on the way leaves
    // the lines as they were. Read-committed, as the work voucher is stored,
    // so that the statements lock only this voucher's rows.
    {
        Transaccion t(Transaccion::Aislamiento::LecturaConfirmada);
        for (const QString& s : SentenciasAgrupar(ed, IdArt))
            Conexion().execDiferido(s);
        t.Confirmar();
    }

    SetDetalleCantidadOriginalFromCantidad(ed);
    SetYaTieneDescuento2All(ed);
    g.Refrescar();
    g.SetCambioDBGrid(false);
    // The grouped line is repriced by the quantity rules.
    g.IrALineaDeArticulo(IdArt);
    g.IrAColumna(ColCantidad);
    g.SetCambioDBGrid(true);
    SalidaDeColumna(g);
    g.IrAColumna(ColCodigoArticulo);
    g.Agregar();
    SetDetalleCantidadOriginalFromCantidad(ed);
    for (TRCompDetTmp& d : g.f.Detalles)
        d.CantidadOriginal = d.Cantidad;
    return true;
}

void DividirDetalle(TGrdFact& g, double Divisor)
{
    // The divisor as the statement writes it: cut to two decimals.
    const DecimalNumber cortado = DecimalNumber::FromDouble(Divisor).truncated(2);
    if (!cortado.finite() || cortado.negative() || cortado.isZero()) {
        g.Preguntas.Error(
            QStringLiteral("El divisor (%1) debe ser mayor que cero.").arg(cortado.plain(DecimalSeparator())));
        return;
    }
    const QString d = RealMySqlStr(2, Divisor);
    GuardarAntesDeSentencias(g);
    Conexion().exec(QStringLiteral("UPDATE Tmp_ComprobanteDetalle\r"
                                   "  SET Cantidad = Cantidad / %1,\r      CantTotal = CantTotal / %1\r"
                                   "WHERE %2 AND NOT(Estado = %3);")
                        .arg(d, DeLaTmp(g.ed))
                        .arg(kEstadoLineaBorrada));
    g.Refrescar();
    CalcularDetalles(&g.f, false);
    g.CalcularComprobante();
    YaTieneDescuentoEnMemoria(g.f);
    g.Post();
    SetYaTieneDescuento2All(g.ed);
}

// ---------------------------------------------------------------------------
// Article search.

bool BuscarArticulo(TGrdFact& g, TArticulosOrdenadosX BuscarX)
{
    TEditorFacturador& ed = g.ed;
    const int kind = ed.TipoFacturador();
    TBusquedaArticuloFact p;
    p.Orden = BuscarX;
    p.PrecioSeleccionado = g.f.Cab.PrecioSeleccionado;
    p.RubrosIN = GetRubrosINPermitidos();
    if (kind == TFGastoBancario) {
        p.Tipos.set(3);
    } else if (ed.EsConcepto) {
        p.Tipos.set(2);
        if (kind == TFFactServiciosPublicos)
            p.Tipos.set(9);
    }
    p.ParaCompra = ed.EsCompra || kind == TFNOrdenCompraArticulos || kind == TFNOrdenCompraConcepto;
    p.ParaVenta = !p.ParaCompra;
    const std::optional<qint32> id = ed.Servicios().BuscarArticulo(p);
    if (!id || *id == 0)
        return false;
    return GetRArticulo(ArtOrdXId, QVariant(*id), ed.Art);
}

} // namespace trv
