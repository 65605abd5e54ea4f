#include "invoicing/FactAux.h"

#include "core/data/Bloqueos.h"
#include "core/data/Consulta.h"
#include "core/data/DataModule.h"
#include "core/data/LecturaValores.h"
#include "core/seam/AppError.h"
#include "core/text/Fechas.h"
#include "core/text/SqlTexto.h"
#include "invoicing/FactCalcColumnas.h"
#include "invoicing/FactTmpColumnas.h"
#include "vouchers/ComprobantesColumnas.h"
#include "vouchers/ComprobantesDetalleDatos.h"
#include "vouchers/ComprobantesNumeracion.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>

#include <cmath>

namespace trv {

namespace {

constexpr quint8 kEstadoBorrado = 22;
constexpr quint8 kEstadoCompEditado = 98;
constexpr quint8 kTipoArticuloCompuesto = 8;

QString Id(qint64 id) { return QString::number(id); }


// An expression with the credit-note sign in front when `negativo`.
QString ConSigno(bool negativo, const QString& expresion)
{
    return negativo ? QStringLiteral("-(%1)").arg(expresion) : expresion;
}

bool EsNotaDeCredito(quint8 tipo) { return NotasDeCredito.contains(tipo) || NotasDeCreditoCompra.contains(tipo); }

bool EsKindNotaDeCredito(const TEditorFacturador& ed) { return TFNotasCredito.Contiene(ed.TipoFacturador()); }

QString Letra(char c) { return StrMySqlStr(c ? QString(QChar::fromLatin1(c)) : QString()); }

// Runs the statements in one transaction. Read-committed isolation locks
// only the rows the statements touch, not the gaps after the work id's rows
// where another workstation is writing its own (FactTmpDatos.cpp).
void EnTransaccion(const QStringList& sentencias)
{
    if (sentencias.isEmpty())
        return;
    TDtMod& dm = Conexion();
    Transaccion t(Transaccion::Aislamiento::LecturaConfirmada);
    for (const QString& s : sentencias)
        dm.execDiferido(s);
    t.Confirmar();
}

TRCompTmp LeerCabecera(const TEditorFacturador& ed)
{
    QSqlQuery q = Conexion().query(ColumnasCompTmp().selectPorClave(ed.IdCompTmp()));
    if (!q.next())
        throw AppError(QStringLiteral("No existe el comprobante temporal %1.").arg(ed.IdCompTmp()));
    TRCompTmp c;
    ColumnasCompTmp().leer(q.record(), c);
    return c;
}

QString DeLaTmp(const TEditorFacturador& ed) { return QStringLiteral("(Id_TmpComp = %1)").arg(Id(ed.IdCompTmp())); }

// The work lines the user removed, as a condition on a lot or serial row.
QString LineaNoBorrada(const TEditorFacturador& ed)
{
    return QStringLiteral("NOT(Id_TmpCompDet IN (SELECT D.Id_TmpCompDet FROM Tmp_ComprobanteDetalle AS D\r"
                          "                       WHERE (D.Id_TmpComp = %1)AND(D.Estado = %2)))")
        .arg(Id(ed.IdCompTmp()))
        .arg(kEstadoBorrado);
}

// What the header of a new voucher takes from the other work rows, in one
// statement: the sum of the amounts of the work other-tax rows of each tax
// kind 1 to 4 (added as decimals by the server) and, when asked, whether
// the voucher has lines with an article and whether the work id has lot or
// serial rows.
struct TotalesTrabajo {
    double Tributo[5] = {};
    bool ConArticulos = false;
    bool ConLotes = false;
};

TotalesTrabajo LeerTotalesTrabajo(const TEditorFacturador& ed, bool conArticulos, bool conLotes)
{
    QStringList columnas;
    for (int k = 1; k <= 4; ++k)
        columnas << QStringLiteral("CAST(IFNULL(SUM(IF(Id_Tributo = %1, CAST(Importe AS DECIMAL(65,15)), NULL)), 0) "
                                   "AS DOUBLE) AS T%1")
                        .arg(k);
    // Whether any live line has an article: the first one found is enough.
    if (conArticulos)
        columnas << QStringLiteral("EXISTS(SELECT 1 FROM Tmp_ComprobanteDetalle\r"
                                   "  WHERE %1 AND(Id_Articulo > 0)AND NOT(Estado = %2)) AS Articulos")
                        .arg(DeLaTmp(ed))
                        .arg(kEstadoBorrado);
    if (conLotes)
        columnas << QStringLiteral("(EXISTS(SELECT 1 FROM TMP_CompDetalleLotes WHERE %1)\r"
                                   "  OR EXISTS(SELECT 1 FROM TMP_CompDetalleLotesSeries WHERE %1)) AS Lotes")
                        .arg(DeLaTmp(ed));
    QSqlQuery q = Conexion().query(QStringLiteral("SELECT %1\rFROM TMP_CompOtrosTributos\r"
                                                  "WHERE %2 AND NOT(Estado = %3);")
                                       .arg(columnas.join(QStringLiteral(",\r       ")), DeLaTmp(ed))
                                       .arg(kEstadoBorrado));
    TotalesTrabajo t;
    if (!q.next())
        return t;
    const Fila f(q.record());
    const char* const nombres[] = {"T1", "T2", "T3", "T4"};
    for (int k = 1; k <= 4; ++k)
        t.Tributo[k] = f.d(nombres[k - 1]);
    t.ConArticulos = conArticulos && f.i64("Articulos") > 0;
    t.ConLotes = conLotes && f.i64("Lotes") != 0;
    return t;
}

double Negado(double v) { return v == 0 ? 0 : -v; }

// ---------------------------------------------------------------------------
// Statements.

// The stock deposit of a voucher type: the editor's exit deposit for a type
// that takes stock out, its entry deposit for one that brings it in, else 0.
quint16 DepositoDelTipo(const TEditorFacturador& ed, quint8 tipo)
{
    if (ComprobantesDecStock.contains(tipo))
        return ed.IdDepositoOUT;
    if (ComprobantesIncStock.contains(tipo))
        return ed.IdDepositoIN;
    return 0;
}

// The same as a literal, from the work header.
QString DepositoDe(const TEditorFacturador& ed, const TRCompTmp& cab)
{
    return QString::number(DepositoDelTipo(ed, cab.Tipo));
}

QStringList SentenciasDeposito(const TEditorFacturador& ed)
{
    const bool hayLineas =
        Valor<qint64>(
            QStringLiteral("SELECT COUNT(*) AS Result\rFROM Tmp_ComprobanteDetalle\rWHERE %1;").arg(DeLaTmp(ed))) > 0;
    if (!hayLineas)
        return {};
    const quint8 tipo = quint8(
        Valor<qint64>(QStringLiteral("SELECT Tipo AS Result\rFROM Tmp_Comprobante\rWHERE %1;").arg(DeLaTmp(ed))));
    const quint16 deposito = DepositoDelTipo(ed, tipo);
    return {Lineas({QStringLiteral("UPDATE Tmp_ComprobanteDetalle"),
                    QStringLiteral("SET Id_Deposito:= %1").arg(deposito), QStringLiteral("WHERE %1;").arg(DeLaTmp(ed))},
                   u"\r")};
}

// The one copy of the rules that make a voucher line of a work line: each
// column of ComprobantesDetalles beside the expression over the work line
// that fills it. The insert of the lines and the records of an edit
// (AsignaDetTMPADetalle) are both built from it. With `deposito` the lines
// take that deposit instead of the work lines' own; with the work header
// (`cab`) the stock flag of each line is the one its flags would hold
// (LineaAfectaStock).
QList<ColumnaCopiada> ReglasLineaComprobante(const TEditorFacturador& ed, const TRComprobante& C,
                                             const QString& deposito = QString(), const TRCompTmp* cab = nullptr)
{
    const bool neg = EsKindNotaDeCredito(ed);
    const QString dto = StrMySqlStr(C.Descuentos.str());
    // Without a discount text the chained discount takes nothing off: the
    // total discount is 0, with no routine called for every line.
    const bool sinTexto = dto == QLatin1String("NULL");
    const QString divisa = Letra(C.Divisa);
    const QList<ColumnaCopiada> pares = {
        {"Id_Entidad", Int64MySqlStr(C.IdEntidad)},
        {"Id_Sucursal", IntMySqlStr(C.IdSucursal)},
        {"Id_PtoVta", IntMySqlStr(C.IdPtoVta)},
        {"Id_Comprobante", IntMySqlStr(C.IdComprobante)},
        {"CodigoEmisor", StrMySqlStrEspecial(C.CodigoEmisor.str(), QStringLiteral("''"))},
        {"TipoComprobante", QString::number(C.TipoComprobante)},
        {"NroDeRenglon", QStringLiteral("NroRenglon")},
        {"Id_Empresa", IntMySqlStr(C.IdEmpresa)},
        {"Id_Articulo", QStringLiteral("Id_Articulo")},
        {"CodigoArticulo", QStringLiteral("CodigoArticulo")},
        {"Id_ArtBase", QStringLiteral("IFNULL(Art.ArtBase, 0)")},
        {"Fecha", FechaMySqlSTR(C.Fecha)},
        {"Id_Proveedor", QStringLiteral("Id_Proveedor")},
        {"DescripcionArticulo", ed.EsConcepto ? QStringLiteral("Concepto") : QStringLiteral("Descripcion")},
        {"Cantidad", QStringLiteral("IFNULL(%1, 0)").arg(ConSigno(neg, QStringLiteral("Cantidad")))},
        {"Precio", QStringLiteral("IFNULL(TotalSinImpuestoIncluido, 0)")},
        {"Id_Vendedor", IntMySqlStr(C.IdVendedor)},
        {"Rubro", QStringLiteral("Rubro")},
        {"PrecioCosto",
         QStringLiteral("IF(DivisaArticulo <=> %1, CostoNeto, CostoNeto * GetValorDivisa(DivisaArticulo))")
             .arg(divisa)},
        {"Divisa", divisa},
        {"DivisaArticulo", QStringLiteral("DivisaArticulo")},
        {"CotizacionDivisa", QStringLiteral("CotizacionDivisa")},
        {"Id_Despacho", QStringLiteral("Id_Despacho")},
        {"Despacho", QStringLiteral("Despacho")},
        // A commission of 0 or none stays 0 whatever the discounts take off:
        // the two routines run only for a line that has one.
        {"ComisionVendedor",
         QStringLiteral("IF(IFNULL(ImporteComisionVendedor, 0) = 0, 0, "
                        "IFNULL(AplicarDescuentoStr(AplicarDescuento(ImporteComisionVendedor, PorcDescuento), %1), 0))")
             .arg(dto)},
        {"Origen", QStringLiteral("Origen")},
        {"Aduana", QStringLiteral("Aduana")},
        {"Descuento", QStringLiteral("PorcDescuento")},
        {"PorcDescuentoStr", QStringLiteral("PorcDescuentoStr")},
        {"Piezas", ConSigno(neg, QStringLiteral("Piezas"))},
        {"PrecioBruto", ConSigno(neg, RealMySqlStr(CDecDB, C.Total))},
        {"NetoGravado", QStringLiteral("IFNULL(ImporteNetoGravadoBase, 0)")},
        {"NetoNoGravado", QStringLiteral("IFNULL(ImporteNetoNoGravadoBase, 0)")},
        {"Id_TasaIva", QStringLiteral("Id_TasaIva")},
        {"PorcIVA", QStringLiteral("PorcAlicuotaIVA")},
        {"ImporteIVA", QStringLiteral("IFNULL(ImporteIVABase, 0)")},
        {"ImpInternoFijoImporte", QStringLiteral("IFNULL(ImporteImpInternoFijoBase, 0)")},
        {"ImpInternoPorc", QStringLiteral("IFNULL(PorcImpuestoInterno, 0)")},
        {"ImpInternoPorcImporte", QStringLiteral("IFNULL(ImporteImpInternoPorcBase, 0)")},
        {"NetoComputable", QStringLiteral("IFNULL(ImporteNetoGravadoBase, 0)")},
        {"NetoNoComputable", QStringLiteral("IFNULL(ImporteNetoNoGravadoBase, 0)")},
        // The percentage the text takes off, from 100 so that it is exact.
        {"DescuentoTotal",
         sinTexto ? QStringLiteral("0") : QStringLiteral("(100 - AplicarDescuentoStr(100, %1))").arg(dto)},
        {"Id_TipoPrecio", QStringLiteral("TipoPrecio")},
        {"CostoNoGravado", QStringLiteral("IFNULL(CostoNoGravado, 0)")},
        {"RecargoPublico", QStringLiteral("RecargoPublico")},
        {"Peso", QStringLiteral("IFNULL(Peso, 0)")},
        {"AfectoStock",
         cab ? LineaAfectaStock(*cab, QString(), QStringLiteral("Art.ArtManejaStock")) : QStringLiteral("AfectaStock")},
        {"Id_Deposito", deposito.isEmpty() ? QStringLiteral("Id_Deposito") : deposito},
        {"Estado", QStringLiteral("Estado")},
        {"Id_DetTMP", QStringLiteral("Id_TmpCompDet")},
    };
    return pares;
}

// The work lines a voucher takes, in line order, each beside its article
// (Art: its id, base article and stock keeping under names of their own, so
// that the lines' columns keep theirs; the key finds at most one).
QStringList DeLasLineasDeTrabajo(const TEditorFacturador& ed)
{
    return {QStringLiteral("FROM TMP_ComprobanteDetalle"),
            QStringLiteral("  LEFT JOIN (SELECT Id_Articulo AS ArtId, Id_ArtBase AS ArtBase, ManejaStock AS "
                           "ArtManejaStock FROM Articulos)AS Art"),
            QStringLiteral("    ON (Art.ArtId = TMP_ComprobanteDetalle.Id_Articulo)"),
            QStringLiteral("WHERE %1 AND NOT(Estado = %2)").arg(DeLaTmp(ed)).arg(kEstadoBorrado),
            QStringLiteral("ORDER BY NroRenglon;")};
}

// With `lineasDeTrabajo` false the work lines are not told the voucher line
// each became: a caller whose readers of that id take it from the voucher's
// lines themselves saves the write of every work line.
QStringList SentenciasDetalle(const TEditorFacturador& ed, const TRComprobante& C, const QString& deposito = QString(),
                              bool conLotes = true, bool lineasDeTrabajo = true, const TRCompTmp* cab = nullptr)
{
    const QString tmp = Id(ed.IdCompTmp());
    QStringList s{InsertSelect(NombreTablaComprobanteDetalle, ReglasLineaComprobante(ed, C, deposito, cab),
                               DeLasLineasDeTrabajo(ed))};
    if (lineasDeTrabajo || conLotes)
        // Each work line learns the voucher line it became: the voucher's
        // lines (by their voucher) lead, each to its work line by the work
        // line's key; a search of the voucher's lines for each work line
        // costs as many reads as lines squared.
        s << Lineas(
            {QStringLiteral("UPDATE %1 AS CD STRAIGHT_JOIN TMP_ComprobanteDetalle AS DT")
                 .arg(NombreTablaComprobanteDetalle),
             QStringLiteral("  ON (DT.Id_TmpCompDet = CD.Id_DetTMP)"),
             QStringLiteral("  SET DT.Id_CompDetalle:= CD.Id_Venta"),
             QStringLiteral("WHERE (CD.Id_Comprobante = %2)AND(DT.Id_TmpComp = %1);").arg(tmp, Id(C.IdComprobante))},
            u"\r");
    if (!conLotes)
        return s;
    // ... and so do its lots and their serial numbers.
    return s +
           QStringList{
               Lineas({QStringLiteral("UPDATE TMP_CompDetalleLotes AS TL, TMP_ComprobanteDetalle AS TD"),
                       QStringLiteral("  SET TL.Id_CompDetalle:= TD.Id_CompDetalle"),
                       QStringLiteral("WHERE (TL.Id_TmpComp = %1)AND(TL.Id_TmpCompDet = TD.Id_TmpCompDet);").arg(tmp)},
                      u"\r"),
               Lineas({QStringLiteral("UPDATE TMP_CompDetalleLotesSeries AS TS, TMP_ComprobanteDetalle AS TD"),
                       QStringLiteral("  SET TS.Id_CompDetalle:= TD.Id_CompDetalle"),
                       QStringLiteral("WHERE (TS.Id_TmpComp = %1)AND(TS.Id_TmpCompDet = TD.Id_TmpCompDet);").arg(tmp)},
                      u"\r"),
           };
}

// The statements of InicRegsCompTasaIvaTMP.
QStringList SentenciasTasasIvaTmp(const TEditorFacturador& ed, const TRCompTmp& cab)
{
    TRCompTmp t = cab; // the buckets are read through references
    QStringList filas;
    for (int k = 1; k <= 9; ++k) {
        const SlotIVA s = SlotIVADe(t, k);
        const bool enUso = k == 1 ? s.NoGrabado != 0 : s.BaseImp != 0;
        if (!enUso)
            continue;
        filas << QStringLiteral("(%1, %2, %3, %4, %5, %6)")
                     .arg(Id(ed.IdCompTmp()))
                     .arg(k)
                     .arg(RealMySqlStr(2, s.Porc), RealMySqlStr(2, s.BaseImp), RealMySqlStr(2, s.NoGrabado),
                          RealMySqlStr(2, s.Importe));
    }
    // Rows of an earlier pass go whether or not a bucket is in use now.
    QStringList sentencias{QStringLiteral("DELETE FROM TMP_TasasIVA\rWHERE %1;").arg(DeLaTmp(ed))};
    if (!filas.isEmpty())
        sentencias << QStringLiteral("INSERT INTO TMP_TasasIVA(Id_TmpComp, Id_TasaIVA, PorcIVA, BaseImp, ImpNoGrabado, "
                                     "ImporteIVA)VALUES\r") +
                          filas.join(QStringLiteral(",\r")) + QLatin1Char(';');
    return sentencias;
}

QStringList SentenciasTasasIva(const TEditorFacturador& ed, const TRComprobante& C)
{
    const bool neg = EsNotaDeCredito(C.TipoComprobante);
    return {InsertSelect(QStringLiteral("ComprobantesTasasIVA"),
                         {{QStringLiteral("Id_Comprobante"), Id(C.IdComprobante)},
                          {QStringLiteral("Id_TasaIVA")},
                          {QStringLiteral("PorcIVA")},
                          {QStringLiteral("BaseImp"), ConSigno(neg, QStringLiteral("BaseImp"))},
                          {QStringLiteral("ImpNoGrabado"), ConSigno(neg, QStringLiteral("ImpNoGrabado"))},
                          {QStringLiteral("ImporteIVA"), ConSigno(neg, QStringLiteral("ImporteIVA"))}},
                         {QStringLiteral("  FROM TMP_TasasIVA"),
                          QStringLiteral("  WHERE %1 AND NOT(Estado = %2);").arg(DeLaTmp(ed)).arg(kEstadoBorrado)})};
}

QStringList SentenciasOtrosTributos(const TEditorFacturador& ed, const TRComprobante& C)
{
    if (C.IdComprobante == 0 ||
        !(ComprobantesDeVenta.contains(C.TipoComprobante) || ComprobantesDeCompra.contains(C.TipoComprobante)))
        return {};
    const bool neg = EsNotaDeCredito(C.TipoComprobante);
    const auto sinNulo = [](const char* c) {
        return ColumnaCopiada{QLatin1String(c), QStringLiteral("vxtables.IfNullZero(%1)").arg(QLatin1String(c))};
    };
    return {InsertSelect(
        QStringLiteral("ComprobantesFacturasOtrosTributos"),
        {{QStringLiteral("Id_Entidad"), Int64MySqlStr(C.IdEntidad)},
         {QStringLiteral("Id_Sucursal"), IntMySqlStr(C.IdSucursal)},
         {QStringLiteral("Id_PtoVta"), IntMySqlStr(C.IdPtoVta)},
         {QStringLiteral("Id_Comprobante"), Id(C.IdComprobante)},
         {QStringLiteral("Id_TipoAnticipoTributo")},
         {QStringLiteral("TipoCompCertificado"), QString::number(C.TipoComprobante)},
         {QStringLiteral("Id_Empresa"), IntMySqlStr(C.IdEmpresa)},
         {QStringLiteral("Fecha"), FechaMySqlSTR(C.Fecha)},
         {QStringLiteral("Id_Emisor"), IntMySqlStr(C.IdEmisor)},
         sinNulo("Id_Tributo"),
         sinNulo("Id_GrupoAFIP"),
         sinNulo("Id_AgentePercRet"),
         sinNulo("Id_Provincia"),
         {QStringLiteral("EsCptoNoGravado")},
         {QStringLiteral("Concepto")},
         {QStringLiteral("Porc")},
         {QStringLiteral("BaseImp"), ConSigno(neg, QStringLiteral("BaseImp"))},
         {QStringLiteral("Importe"), ConSigno(neg, QStringLiteral("Importe"))}},
        {QStringLiteral("  FROM TMP_CompOtrosTributos"),
         QStringLiteral("  WHERE %1 AND NOT(Importe = 0)AND NOT(Estado = %2);").arg(DeLaTmp(ed)).arg(kEstadoBorrado)})};
}

QStringList SentenciasDespachos(const TEditorFacturador& ed, const TRComprobante& C)
{
    if (ed.TipoFacturador() != TFDespachoAPlaza || C.IdComprobante == 0)
        return {};
    return {InsertSelect(QStringLiteral("Despachos"),
                         {{QStringLiteral("Id_Entidad"), Int64MySqlStr(C.IdEntidad)},
                          {QStringLiteral("Id_Sucursal"), IntMySqlStr(C.IdSucursal)},
                          {QStringLiteral("Id_Comprobante"), Id(C.IdComprobante)},
                          {QStringLiteral("FechaAlta"), FechaMySqlSTR(C.Fecha)},
                          {QStringLiteral("Despacho")},
                          {QStringLiteral("Id_Proveedor")},
                          {QStringLiteral("CUITProveedor"), QStringLiteral("GetNroDocEmpresa(Id_Proveedor)")},
                          {QStringLiteral("NombreProveedor"), QStringLiteral("GetNombreEmpresaXId(Id_Proveedor)")},
                          {QStringLiteral("FOficializacion")},
                          {QStringLiteral("Via")},
                          {QStringLiteral("Id_Origen")},
                          {QStringLiteral("Id_Aduana")},
                          {QStringLiteral("Aduana"), QStringLiteral("GetNombreEmpresaXId(Id_Aduana)")},
                          {QStringLiteral("Id_Despachante")},
                          {QStringLiteral("CUITDespachante"), QStringLiteral("GetNroDocEmpresa(Id_Despachante)")},
                          {QStringLiteral("Divisa")},
                          {QStringLiteral("Cotizacion")},
                          {QStringLiteral("CondicionVenta")},
                          {QStringLiteral("Id_Unidad")},
                          {QStringLiteral("EsPropio")},
                          {QStringLiteral("Id_Usuario"), IntMySqlStr(C.IdUsuario)}},
                         {QStringLiteral("  FROM TMP_CompExpImp"),
                          QStringLiteral("  WHERE %1 AND NOT(Estado = %2);").arg(DeLaTmp(ed)).arg(kEstadoBorrado)})};
}

// The insert of calculated lines from the work lines that pass `condicion`;
// with `deposito` they take that deposit instead of the work lines' own.
// With `delComprobante` each takes the id of its voucher line from the
// voucher's lines (the one of its work line: its voucher, line number and
// work key, on the index of the voucher's line numbers), not from the work
// line; with `afectaDelComprobante` too its stock flag, which that line took
// from the work line (the flags of the work lines are then not written:
// TRCompTmp::MarcasStockSinGrabar).
QString InsertLineasCalc(const TEditorFacturador& ed, const TRComprobante& C, const QString& condicion,
                         const QString& deposito = QString(), bool delComprobante = false,
                         bool afectaDelComprobante = false)
{
    const QStringList fuera = {QStringLiteral("Id_CompDetalleCalc"), QStringLiteral("CodigoExtensoArticulo"),
                               QStringLiteral("TipoPrecioOriginal")};
    const QString t = delComprobante ? QStringLiteral("T.") : QString();
    QStringList columnas, valores;
    for (const QString& col : ColumnasCompDetalleCalc().columnas()) {
        if (fuera.contains(col, Qt::CaseInsensitive))
            continue;
        columnas << col;
        if (col == QLatin1String("Id_Comp"))
            valores << Id(C.IdComprobante);
        else if (col == QLatin1String("CodigoArticuloAnterior"))
            valores << t + QStringLiteral("CodigoArticulo");
        else if (col == QLatin1String("Fecha"))
            valores << FechaMySqlSTR(C.Fecha);
        else if (!deposito.isEmpty() && col == QLatin1String("Id_Deposito"))
            valores << deposito;
        else if (delComprobante && col == QLatin1String("Id_CompDetalle"))
            valores << QStringLiteral("CD.Id_Venta");
        else if (delComprobante && afectaDelComprobante && col == QLatin1String("AfectaStock"))
            valores << QStringLiteral("CD.AfectoStock");
        else
            valores << t + col;
    }
    QStringList desde{QStringLiteral("FROM Tmp_ComprobanteDetalle")};
    if (delComprobante)
        desde = QStringList{
            QStringLiteral("FROM Tmp_ComprobanteDetalle AS T"),
            QStringLiteral("  LEFT JOIN %1 AS CD ON (CD.Id_Comprobante = %2)AND(CD.NroDeRenglon <=> T.NroRenglon)")
                .arg(NombreTablaComprobanteDetalle, Id(C.IdComprobante)),
            QStringLiteral("                     AND(CD.Id_DetTMP = T.Id_TmpCompDet)")};
    return Lineas(
        QStringList{QStringLiteral("INSERT INTO CompDetallesCalc(%1)").arg(columnas.join(QStringLiteral(", "))),
                    QStringLiteral("SELECT %1").arg(valores.join(QStringLiteral(", ")))} +
            desde +
            QStringList{QStringLiteral("WHERE (%1Id_TmpComp = %2)AND NOT(%1Estado = %3)%4")
                            .arg(t, Id(ed.IdCompTmp()))
                            .arg(kEstadoBorrado)
                            .arg(condicion),
                        QStringLiteral("ORDER BY %1NroRenglon;").arg(t)},
        u"\r");
}

} // namespace

// ---------------------------------------------------------------------------

QString LineaAfectaStock(const TRCompTmp& cab, const QString& linea, const QString& manejaStock)
{
    if (!cab.MarcasStockSinGrabar)
        return linea + QStringLiteral("AfectaStock");
    if (!cab.AfectoStock)
        return QStringLiteral("FALSE");
    return QStringLiteral("IF(%1Id_Articulo IS NULL, %1AfectaStock, IFNULL(%2, 0))").arg(linea, manejaStock);
}

bool AsignaTMPComprobante(TEditorFacturador& ed, TRComprobante& C, TOperacionEnCurso* op)
{
    return AsignaTMPComprobante(ed, C, op, LeerCabecera(ed));
}

bool AsignaTMPComprobante(TEditorFacturador& ed, TRComprobante& C, TOperacionEnCurso* op, const TRCompTmp& t,
                          bool* hayLotes)
{
    if (!ed.EsEdit)
        VaciarRComp(C);

    C.IdEntidad = t.IdEntidad;
    C.IdSucursal = t.IdSucursal;
    C.IdPtoVta = t.IdPtoVta;
    C.NroPtoVta = t.NroPtoVta.left(4);
    C.NroComprobante = t.Numero.left(20);
    C.Fecha = t.FechaYHora;
    C.Vence = ed.EsConcepto ? std::floor(t.FechaYHora) : t.Vence;
    C.FechaLibroIVA = t.FechaLibroIVA;
    C.EsFE = ed.EsWS || ed.ESWSFex;
    bool resultado = true;
    if (!ed.EsEdit) {
        // The number: the heartbeat stamps the header on a connection of its
        // own, so nothing of it stands in the way of the numbering locks.
        resultado = InicializaRComp(ed.Emp, t.Tipo, C, op);
        if (!resultado)
            return false;
    }

    const quint8 tipo = C.TipoComprobante != 0 ? C.TipoComprobante : t.Tipo;
    if (EsNotaDeCredito(tipo))
        C.FechaPago = std::floor(t.FechaYHora);
    if (!ed.EsMovIntStk) {
        C.Divisa = t.DivisaComprobante;
        C.CotizacionDivisa = t.CotizacionDivisaComprobante;
    }
    C.NroCUIT = t.CUIT.left(20);
    C.CodCondIva = t.CodCondIVA;
    C.TipoDoc = t.TipoDocEmpresa;
    C.NombreEmpresa = t.EmpresaNombre.left(40);
    C.DireccionEmpresa = t.Direccion.left(40);
    C.LocalidadEmpresa = t.Localidad.left(20);
    C.ProvinciaEmpresa = t.Provincia.left(20);
    C.CodigoProvincia = t.CodProv;
    C.IdCondPago = quint8(t.IdCondicionPago);
    C.IdVendedor = qint32(t.IdVendedor);
    C.CodigoVendedor = t.CodigoVendedor.left(10);
    C.PorcComisionVendedor = t.PorcComisionVendedor;
    C.ImporteComisionVendedor = t.ImporteComisionVendedor;
    C.IdGarante = qint32(t.IdGarante);
    C.CodigoGarante = t.CodigoGarante.left(10);
    C.Concepto = t.Concepto.left(80);
    if (ed.EsCompra) {
        C.IdEmisor = C.IdEmpresa;
        C.CodigoEmisor = C.CodigoEmpresa;
    }
    C.SubTotal = t.TotalSinIVAIncluidoFinal;
    C.NetoGravado = t.NetoGravadoFinal;
    C.NetoNoGravado = t.NetoNoGravadoFinal;
    const TotalesTrabajo totales = LeerTotalesTrabajo(ed, t.AfectoStock, hayLotes != nullptr);
    if (hayLotes)
        *hayLotes = totales.ConLotes;
    C.ImpRetPercImpInternos = totales.Tributo[1];
    C.ImpRetPercIngBrutos = totales.Tributo[2];
    C.ImpRetPercIVA = totales.Tributo[3];
    C.ImpRetPercGanancias = totales.Tributo[4];
    C.Descuentos = t.PorcDescuento.left(10);
    C.IVA = t.ImporteIVAFinal;
    C.Saldo = t.TotalFinal;
    C.Total = t.TotalFinal;
    C.AfectoStock = t.AfectoStock && totales.ConArticulos;
    C.EsFE = t.EsFE || t.EsFEx;
    C.CAIE = t.CAIE.left(20);
    C.CAIEVto = t.CAIEVto;
    if ((ComprobantesDeVenta.contains(tipo) || ComprobantesDeCompra.contains(tipo)) && C.Saldo == 0 && C.Total == 0)
        C.Estado = 1;

    if (ed.Emp.IdEmpresa == 0) {
        ed.Emp.Nombre = t.EmpresaNombre.left(120);
        ed.Emp.Direccion = t.Direccion.left(60);
        ed.Emp.Localidad = t.Localidad.left(60);
        ed.Emp.CUIT = t.CUIT.left(20);
        ed.Emp.CodCondIVA = t.CodCondIVA;
        ed.Emp.Divisa = t.DivisaComprobante;
    }

    if (EsNotaDeCredito(tipo)) {
        for (double* v :
             {&C.ImporteComisionVendedor, &C.SubTotal, &C.NetoGravado, &C.NetoNoGravado, &C.ImpRetPercImpInternos,
              &C.ImpRetPercUnitaria, &C.ImpRetPercIngBrutos, &C.ImpRetPercGanancias, &C.ImpRetPercIVA, &C.IVA})
            *v = Negado(*v);
        C.Saldo = Negado(C.Total);
        C.Total = Negado(C.Total);
    }
    return resultado;
}

void AsignaPtoVta_Nro_Fechas_ATmp(const TEditorFacturador& ed, const TRComprobante& C)
{
    Conexion().exec(Lineas({QStringLiteral("UPDATE Tmp_Comprobante"),
                            QStringLiteral("  SET NroPtoVta:= %1,").arg(StrMySqlStr(C.NroPtoVta.str())),
                            QStringLiteral("      Numero:= %1,").arg(StrMySqlStr(C.NroComprobante.str())),
                            QStringLiteral("      Fecha_y_Hora:= %1,").arg(FechaHoraMySqlSTR(C.Fecha)),
                            QStringLiteral("      VENCE:= %1").arg(FechaMySqlSTR(C.Vence)),
                            QStringLiteral("WHERE %1;").arg(DeLaTmp(ed))},
                           u"\r"));
}

void AsignaDepositoTMPDetalle(const TEditorFacturador& ed) { EnTransaccion(SentenciasDeposito(ed)); }

void DetTMPA2DetalleTable(const TEditorFacturador& ed, const TRComprobante& C)
{
    EnTransaccion(SentenciasDetalle(ed, C));
}

void InsertRegsCompTasaIva(const TEditorFacturador& ed, const TRComprobante& C)
{
    EnTransaccion(SentenciasTasasIva(ed, C));
}

void InsertOtrosTributos(const TEditorFacturador& ed, const TRComprobante& C)
{
    EnTransaccion(SentenciasOtrosTributos(ed, C));
}

void InsertDespachos(const TEditorFacturador& ed, const TRComprobante& C) { EnTransaccion(SentenciasDespachos(ed, C)); }

void GrabarDetallesComprobante(const TEditorFacturador& ed, const TRComprobante& C)
{
    EnTransaccion(SentenciasDeposito(ed) + SentenciasDetalle(ed, C) + SentenciasTasasIva(ed, C) +
                  SentenciasOtrosTributos(ed, C) + SentenciasDespachos(ed, C));
}

void InicRegsCompTasaIvaTMP(const TEditorFacturador& ed) { InicRegsCompTasaIvaTMP(ed, LeerCabecera(ed)); }

void InicRegsCompTasaIvaTMP(const TEditorFacturador& ed, const TRCompTmp& cab)
{
    EnTransaccion(SentenciasTasasIvaTmp(ed, cab));
}


void DepurarDetTMP(const TEditorFacturador& ed)
{
    if (ed.EsConcepto)
        return;
    Conexion().exec(
        Lineas({QStringLiteral("DELETE FROM TMP_ComprobanteDetalle"), QStringLiteral("WHERE %1").arg(DeLaTmp(ed)),
                QStringLiteral("      AND(IFNULL(Id_Articulo, 0) = 0)"),
                QStringLiteral("      AND((Descripcion = '')OR(Descripcion IS NULL))"),
                QStringLiteral("      AND(IFNULL(ImportePantalla, 0) = 0);")},
               u"\r"));
}

std::vector<TRCompDetalle> AsignaDetTMPADetalle(const TEditorFacturador& ed, const TRComprobante& C)
{
    TDtMod& dm = Conexion();
    const bool neg = EsKindNotaDeCredito(ed);
    // Each line as the insert of the voucher lines writes it: the same rules
    // read back through the lines' map, on a record the voucher prepared.
    QStringList valores;
    for (const ColumnaCopiada& r : ReglasLineaComprobante(ed, C))
        valores << QStringLiteral("%1 AS %2").arg(r.valor.isEmpty() ? r.columna : r.valor, r.columna);
    std::vector<TRCompDetalle> lineas;
    QSqlQuery q = dm.query(Lineas(QStringList{QStringLiteral("SELECT ") + valores.join(QStringLiteral(",\r       "))} +
                                      DeLasLineasDeTrabajo(ed),
                                  u"\r"));
    while (q.next()) {
        const QSqlRecord fila = q.record();
        TRCompDetalle d;
        InicializaRCompDet(C, d);
        for (const Columna<TRCompDetalle>& c : ColumnasCompDetalle().entradas()) {
            const int i = fila.indexOf(c.nombre);
            if (c.lee && i >= 0)
                c.cargar(d, fila.value(i), c);
        }
        lineas.push_back(d);
    }

    if (ComprobantesIncStock.contains(C.TipoComprobante) || ComprobantesDecStock.contains(C.TipoComprobante)) {
        const QString cantidad = QStringLiteral("vxtables.%1((I.Cantidad * TD.CantTotal))")
                                     .arg(neg ? QStringLiteral("PasarANegativo") : QStringLiteral("PasarAPositivo"));
        dm.exec(Lineas(
            {QStringLiteral(
                 "INSERT INTO %1(Id_Entidad, Id_Sucursal, Id_PtoVta, Id_Comprobante, Fecha, TipoComprobante, "
                 "Id_Empresa, Id_Articulo, CodigoArticulo, DescripcionArticulo, Rubro, Id_Deposito, Cantidad, "
                 "AfectoStock, Estado)")
                 .arg(NombreTablaComprobanteDetalle),
             QStringLiteral(
                 "SELECT TD.Id_Entidad, TD.Id_Sucursal, TD.Id_PtoVta, %1, DATE(TD.Fecha), %2, %3, I.Id_ArtInsumo,")
                 .arg(Id(C.IdComprobante), QString::number(C.TipoComprobante), IntMySqlStr(C.IdEmpresa)),
             // The line's category is the component's category id (the
             // column is a number; GetRubroArticulo gives its name).
             QStringLiteral(
                 "       GetCodArticulo(I.Id_ArtInsumo), GetDescripcionArticulo(I.Id_ArtInsumo), "
                 "(SELECT A.Rubro FROM Articulos AS A WHERE A.Id_Articulo = I.Id_ArtInsumo LIMIT 1), TD.Id_Deposito, "
                 "%1, TRUE, 20")
                 .arg(cantidad),
             QStringLiteral("FROM Tmp_ComprobanteDetalle AS TD, Articulos_Insumos AS I"),
             QStringLiteral("WHERE (TD.Id_TmpComp = %1)AND(TD.TipoArticulo = %2)AND NOT(TD.Estado = %3)")
                 .arg(Id(ed.IdCompTmp()))
                 .arg(kTipoArticuloCompuesto)
                 .arg(kEstadoBorrado),
             QStringLiteral("      AND(I.Id_Articulo = TD.Id_Articulo)AND(I.Id_Entidad = %1)AND NOT(I.Estado = %2);")
                 .arg(Int64MySqlStr(C.IdEntidad))
                 .arg(kEstadoBorrado)},
            u"\r"));
    }
    return lineas;
}

namespace {

QStringList SentenciasCalculadas(const TEditorFacturador& ed, const TRComprobante& C, const QString& deposito,
                                 bool conLotes, bool lineasDelComprobante = false, const TRCompTmp* cab = nullptr)
{
    // Flags decided but not written to the work rows: the header's from the
    // record, the lines' from the voucher's lines.
    const bool marcasSinGrabar = cab && cab->MarcasStockSinGrabar;
    const QString comp = Id(C.IdComprobante);
    const QString tmp = Id(ed.IdCompTmp());

    // 1. The header.
    const QStringList fueraCab = {QStringLiteral("Id_ComprobanteCalc"), QStringLiteral("Id_Emisor"),
                                  QStringLiteral("CodigoEmisor"), QStringLiteral("EfectivoRecibido")};
    QStringList columnas, valores;
    for (const QString& col : ColumnasComprobanteCalc().columnas()) {
        if (fueraCab.contains(col, Qt::CaseInsensitive))
            continue;
        columnas << col;
        if (col == QLatin1String("Id_Comp"))
            valores << comp;
        else if (col == QLatin1String("Fecha"))
            valores << QStringLiteral("DATE(FECHA_y_Hora)");
        else if (col == QLatin1String("Estado"))
            valores << QString::number(GetEstadoDefaultComprobante(C.TipoComprobante));
        else if (marcasSinGrabar && col == QLatin1String("AfectoStock"))
            valores << (cab->AfectoStock ? QStringLiteral("TRUE") : QStringLiteral("FALSE"));
        else
            valores << col;
    }
    QStringList script{Lineas(
        {QStringLiteral("INSERT INTO ComprobantesCalc(%1)").arg(columnas.join(QStringLiteral(", "))),
         QStringLiteral("SELECT %1").arg(valores.join(QStringLiteral(", "))), QStringLiteral("FROM Tmp_Comprobante"),
         QStringLiteral("WHERE %1").arg(DeLaTmp(ed)), QStringLiteral("LIMIT 1;")},
        u"\r")};
    // 2. The lines.
    script << InsertLineasCalc(ed, C, QString(), deposito, lineasDelComprobante, marcasSinGrabar);
    // 3-4. Lots and serial numbers, tied to the voucher lines.
    const ColumnaCopiada idComp{QStringLiteral("Id_Comp"), comp};
    if (conLotes) {
        script << InsertSelect(
            QStringLiteral("CompDetalleCalcLotes"),
            QList<ColumnaCopiada>{{QStringLiteral("Id_Entidad"), Int64MySqlStr(C.IdEntidad)}, idComp} +
                ColumnasCopiadas({QStringLiteral("Id_CompDetalle"), QStringLiteral("Id_Articulo"),
                                  QStringLiteral("Id_Lote"), QStringLiteral("Lote"), QStringLiteral("FVtoLote"),
                                  QStringLiteral("Partida"), QStringLiteral("FVtoPartida")}),
            {QStringLiteral("  FROM TMP_CompDetalleLotes"),
             QStringLiteral("  WHERE %1 AND %2;").arg(DeLaTmp(ed), LineaNoBorrada(ed))});
        script << InsertSelect(QStringLiteral("CompDetalleCalcLotesSeries"),
                               QList<ColumnaCopiada>{idComp} +
                                   ColumnasCopiadas({QStringLiteral("Id_CompDetalle"), QStringLiteral("Id_Lote"),
                                                     QStringLiteral("Id_LoteSerie"), QStringLiteral("NroSerie"),
                                                     QStringLiteral("Id_Articulo")}),
                               {QStringLiteral("  FROM TMP_CompDetalleLotesSeries"),
                                QStringLiteral("  WHERE %1 AND %2;").arg(DeLaTmp(ed), LineaNoBorrada(ed))});
    }
    // 5. Other taxes as computed; a perception of 0 is none.
    script << InsertSelect(
        QStringLiteral("CompCalcOtrosTributos"),
        QList<ColumnaCopiada>{idComp} +
            ColumnasCopiadas({QStringLiteral("Id_Tributo"), QStringLiteral("Id_GrupoAFIP"),
                              QStringLiteral("Id_AgentePercRet"), QStringLiteral("Id_Provincia"),
                              QStringLiteral("Concepto"), QStringLiteral("Porc"), QStringLiteral("BaseImp"),
                              QStringLiteral("Importe")}),
        {QStringLiteral("  FROM TMP_CompOtrosTributos"),
         QStringLiteral("  WHERE %1 AND NOT(Importe = 0)AND NOT(Estado = %2);").arg(DeLaTmp(ed)).arg(kEstadoBorrado)});
    // 6. Export data.
    script << InsertSelect(
        QStringLiteral("CompCalcExpImp"),
        QList<ColumnaCopiada>{idComp} +
            ColumnasCopiadas({QStringLiteral("Id_DestinoCmp"), QStringLiteral("Id_Idioma"), QStringLiteral("Ape"),
                              QStringLiteral("IncoTerms"), QStringLiteral("DetalleIncoTerms"),
                              QStringLiteral("OtrosDatosComerciales"), QStringLiteral("OtrosDatosGenerales"),
                              QStringLiteral("FOB"), QStringLiteral("Flete"), QStringLiteral("Seguro"),
                              QStringLiteral("DerechosDeImportacion"), QStringLiteral("TasaEstadistica")}),
        {QStringLiteral("  FROM TMP_CompExpImp"),
         QStringLiteral("  WHERE %1 AND NOT(Estado = %2);").arg(DeLaTmp(ed)).arg(kEstadoBorrado)});
    // 7. The mixed collection (its work table names the work id Id_CompTmp).
    script << InsertSelect(
        QStringLiteral("CompCalcCobroMixto"),
        QList<ColumnaCopiada>{idComp} +
            ColumnasCopiadas({QStringLiteral("Id_Entidad"), QStringLiteral("TipoMovCaja"), QStringLiteral("Id_Banco"),
                              QStringLiteral("Id_TarjetaPlan"), QStringLiteral("Id_Tarjeta"), QStringLiteral("NroPlan"),
                              QStringLiteral("Cuotas"), QStringLiteral("Importe"), QStringLiteral("PorcInteres"),
                              QStringLiteral("ImporteRecargo"), QStringLiteral("ImporteCuota"),
                              QStringLiteral("TotalConRecargo"), QStringLiteral("Estado")}),
        {QStringLiteral("  FROM TMP_CompCobroMixto"),
         QStringLiteral("  WHERE (Id_CompTmp = %1)AND NOT(Importe = 0)AND NOT(Estado = %2);")
             .arg(tmp)
             .arg(kEstadoBorrado)});
    return script;
}

} // namespace

void Insert_TablasTMP2TablasCalculadas(const TEditorFacturador& ed, const TRComprobante& C)
{
    EnTransaccion(SentenciasCalculadas(ed, C, QString(), true));
}

void GrabarDetallesComprobante(const TEditorFacturador& ed, const TRComprobante& C, const TRCompTmp& cab, bool conLotes)
{
    // The deposit of the voucher's type goes into the lines as they are
    // inserted; the work lines keep theirs. They learn the voucher line each
    // became only for the lots and the vehicles, which take it from them;
    // the calculated lines take it from the voucher's lines. One
    // transaction for the rows and their calculated copies.
    const QString deposito = DepositoDe(ed, cab);
    const bool lineasDeTrabajo = conLotes || ed.ActUsaVehiculos;
    EnTransaccion(SentenciasTasasIvaTmp(ed, cab) + SentenciasDetalle(ed, C, deposito, conLotes, lineasDeTrabajo, &cab) +
                  SentenciasTasasIva(ed, C) + SentenciasOtrosTributos(ed, C) + SentenciasDespachos(ed, C) +
                  SentenciasCalculadas(ed, C, deposito, conLotes, true, &cab));
}

QStringList SentenciasDetalleComprobante(const TEditorFacturador& ed, const TRComprobante& C)
{
    return SentenciasDetalle(ed, C);
}

QStringList SentenciasImpuestosComprobante(const TEditorFacturador& ed, const TRComprobante& C)
{
    return SentenciasTasasIva(ed, C) + SentenciasOtrosTributos(ed, C);
}

void GuardarCambios_TablasTMP2TablasCalculadas(const TEditorFacturador& ed, const TRComprobante& C)
{
    EnTransaccion(SentenciasCambiosCalculadas(ed, C));
}

QStringList SentenciasCambiosCalculadas(const TEditorFacturador& ed, const TRComprobante& C)
{
    const QString comp = Id(C.IdComprobante);
    const QString tmp = Id(ed.IdCompTmp());

    // 1. The header's figures; its identity, number and dates but VENCE stay.
    QStringList sets{QStringLiteral("CL.Estado:= %1").arg(kEstadoCompEditado)};
    for (const QString& c : ColumnasCifrasCabecera())
        sets << QStringLiteral("CL.%1:= Tmp.%1").arg(c);
    QStringList script{Lineas({QStringLiteral("UPDATE ComprobantesCalc AS CL, Tmp_Comprobante AS Tmp"),
                               QStringLiteral("  SET ") + sets.join(QStringLiteral(",\r      ")),
                               QStringLiteral("  WHERE (CL.Id_Comp = %1)AND(Tmp.Id_TmpComp = %2);").arg(comp, tmp)},
                              u"\r")};

    // 2. Lines already copied, in place.
    const QStringList fueraDet = {QStringLiteral("Id_CompDetalleCalc"),
                                  QStringLiteral("Id_Comp"),
                                  QStringLiteral("Id_Entidad"),
                                  QStringLiteral("Inicializo"),
                                  QStringLiteral("TipoArticulo"),
                                  QStringLiteral("EsArticuloImportado"),
                                  QStringLiteral("Fecha")};
    QStringList setsDet{QStringLiteral("CL.Id_Comp:= %1").arg(comp)};
    for (const QString& col : ColumnasCompDetalleCalc().columnas()) {
        if (fueraDet.contains(col, Qt::CaseInsensitive))
            continue;
        setsDet << (col == QLatin1String("CodigoArticuloAnterior")
                        ? QStringLiteral("CL.%1:= Tmp.CodigoArticulo").arg(col)
                        : QStringLiteral("CL.%1:= Tmp.%1").arg(col));
    }
    script << Lineas(
        {QStringLiteral("UPDATE CompDetallesCalc AS CL, Tmp_ComprobanteDetalle AS Tmp"),
         QStringLiteral("  SET ") + setsDet.join(QStringLiteral(",\r      ")),
         QStringLiteral("  WHERE (CL.Id_CompDetalleCalc = Tmp.Id_CompDetalleCalc)AND(Tmp.Id_TmpComp = %1);").arg(tmp)},
        u"\r");
    // 3. Lines no work line stands for any more (grouped with another line,
    // or removed) are deleted with the rest of what the edit left out, so
    // none stays live and pending.
    script << Lineas(
        {QStringLiteral("UPDATE CompDetallesCalc AS CL"), QStringLiteral("  SET CL.Estado:= %1").arg(kEstadoBorrado),
         QStringLiteral("  WHERE (CL.Id_Comp = %1)AND NOT(CL.Estado = %2)").arg(comp).arg(kEstadoBorrado),
         QStringLiteral("        AND NOT EXISTS(SELECT 1 FROM Tmp_ComprobanteDetalle AS Tmp"),
         QStringLiteral("                       WHERE (Tmp.Id_TmpComp = %1)").arg(tmp),
         QStringLiteral("                             AND(Tmp.Id_CompDetalleCalc = CL.Id_CompDetalleCalc));")},
        u"\r");
    // 4. Lines added in the edit.
    script << InsertLineasCalc(ed, C, QStringLiteral("AND(Id_CompDetalleCalc IS NULL)"));
    return script;
}

} // namespace trv
