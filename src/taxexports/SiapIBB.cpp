/*
 * Lists the IBB perceptions or withholdings of a period and prints them by voucher and by
 * province. Consultar runs a script that fills a temporary table, turns foreign-currency amounts
 * into pesos there and opens the grid on it. Imprimir, the report and the sums then read that same
 * table instead of the vouchers, so Consultar has to come first. A temporary table is seen only by
 * the connection that made it, which ties these steps to one connection. The four lists share the
 * code and differ in the entry of DatosListaIBB they use.
 */
#include "taxexports/SiapIBB.h"

#include "core/data/Consulta.h"
#include "core/data/DataModule.h"
#include "core/data/EsperasServidor.h"
#include "core/data/FiltrosGrals.h"
#include "core/data/LecturaValores.h"
#include "core/data/ServiciosDataModule.h"
#include "core/text/Decimal.h"
#include "core/text/SqlTexto.h"
#include "taxexports/ExportConsulta.h"
#include "taxexports/ExportFormato.h"
#include "taxexports/ExportPeriodo.h"

#include <QFont>

namespace trv {

namespace {

// Gives the opening of the WHERE clause, which later text extends with more AND conditions. The
// trailing "-- Perc." or "-- Ret." comments out the rest of its line, so whatever follows has to
// start on a new line; the callers join with line breaks for that reason. An anticipo of 1 selects
// perceptions and 2 withholdings.
QStringList Seleccion(const QString& condicionTipo, int anticipo)
{
    return {QStringLiteral("WHERE ") + condicionTipo + QStringLiteral("AND"),
            QStringLiteral("      (COT.Id_Tributo = 2)AND(COT.Id_TipoAnticipoTributo = %1)").arg(anticipo) +
                (anticipo == 1 ? QStringLiteral("-- Perc.") : QStringLiteral("-- Ret."))};
}

bool EsRetencion(TListaIBB l) { return l == TListaIBB::RetEnCobros || l == TListaIBB::RetEnPagos; }

QString Importe(double v) { return TotalStr(v); }

} // namespace

// The entry is picked by the enum's integer value, so the entries must stand in the order of
// TListaIBB; a new list needs its entry at the same position. Each list has a work table of its
// own, so querying one leaves the rows of another alone.
const TDatosListaIBB& DatosListaIBB(TListaIBB lista)
{
    static const TDatosListaIBB datos[] = {
        {QStringLiteral("IB - Percepciones en Compras"), QStringLiteral("frmSiapIBPerEnCompras"),
         QStringLiteral("MyQIBBPerEnCompras"), QStringLiteral("IBBTmpPerEnCompras"),
         Seleccion(QStringLiteral("EsComprobanteDeCompra(COT.TipoCompCertificado)"), 1),
         QStringLiteral("Percepciones en Compras de "), QStringLiteral("Percepciones en Compras"),
         QStringLiteral("Percepción IBB de "), QStringLiteral("No se registran Percepciones en el periodo.")},
        {QStringLiteral("IB - Percepciones en Ventas"), QStringLiteral("frmSiapIBPerEnVentas"),
         QStringLiteral("MyQIBBPerEnVentas"), QStringLiteral("IBBTmpPerEnVentas"),
         Seleccion(QStringLiteral("EsComprobanteDeVenta(COT.TipoCompCertificado)"), 1),
         QStringLiteral("Percepciones en Ventas de "), QStringLiteral("Percepciones en Ventas"),
         QStringLiteral("Percepción IBB de "), QStringLiteral("No se registran Percepciones en el periodo.")},
        {QStringLiteral("IB - Retenciones en Cobros"), QStringLiteral("frmSiapIBRetEnCobros"),
         QStringLiteral("MyQIBBRetEnCobros"), QStringLiteral("IBBTmpRetEnCobros"),
         Seleccion(QStringLiteral("EsComprobanteDeCobro(GetTipoComprobante(COT.Id_Comprobante))"), 2),
         QStringLiteral("Retenciones en Cobros de "), QStringLiteral("Retenciones en Cobros"),
         QStringLiteral("Retención IBB de "), QStringLiteral("No se registran Retenciones en el periodo.")},
        {QStringLiteral("IB - Retenciones en Pagos"), QStringLiteral("frmSiapIBRetEnPagos"),
         QStringLiteral("MyQIBBRetEnPagos"), QStringLiteral("IBBTmpRetEnPagos"),
         Seleccion(QStringLiteral("EsComprobanteDePago(GetTipoComprobante(COT.Id_Comprobante))"), 2),
         QStringLiteral("Retenciones en Pagos de "), QStringLiteral("Retenciones en Pagos"),
         QStringLiteral("Retención IBB de "), QStringLiteral("No se registran Retenciones en el periodo.")},
    };
    return datos[int(lista)];
}

// Builds the script's fixed part: it drops the old work table and starts the CREATE with a
// parenthesis that stays open. The final ORDER BY is commented out, so this text can't run alone;
// ScriptListaIBB adds the period, the filters and the real closing line.
QString SQLOriListaIBB(TListaIBB lista)
{
    const TDatosListaIBB& d = DatosListaIBB(lista);
    // Withholdings are named by their certificate; the company always comes
    // from the voucher that carries the row.
    const QString comp =
        EsRetencion(lista) ? QStringLiteral("COT.Id_CompCertificado") : QStringLiteral("COT.Id_Comprobante");
    // Makes one column from a field of the row's voucher, the field name serving also as alias.
    // Being a subquery and not a join, it gives NULL when the voucher is not found and the tax row
    // stays in the list.
    const auto deComp = [](const char* campo) {
        return QStringLiteral("       (SELECT C.%1 FROM Comprobantes AS C"
                              " WHERE C.Id_Comprobante = COT.Id_Comprobante) AS %1,\r\n")
            .arg(QLatin1String(campo));
    };
    // Importe is selected twice: ImporteDivisa keeps the amount in the voucher's currency, while
    // PasarAPesosListaIBB later overwrites Importe and BaseImp. CodProvAfip is the province id
    // plus 900, so province 4 gives 904.
    return QStringLiteral("DROP TEMPORARY TABLE IF EXISTS %1;\r\n"
                          "CREATE TEMPORARY TABLE %1(\r\n"
                          "SELECT COT.Id_Comprobante,\r\n"
                          "       COT.Fecha,\r\n"
                          "       %2 AS Comprobante,\r\n")
               .arg(d.Tabla, SQLNombreYNroLegal(comp)) +
           deComp("CodigoEmpresa") + deComp("NombreEmpresa") + deComp("NroCuit") + deComp("Divisa") +
           deComp("CotizacionDivisa") +
           QStringLiteral("       COT.Id_OtroTributo,\r\n"
                          "       COT.Importe AS ImporteDivisa,\r\n"
                          "       COT.Id_Provincia,\r\n"
                          "       (COT.Id_Provincia + 900) AS CodProvAfip,\r\n"
                          "       COT.Porc,\r\n"
                          "       COT.BaseImp,\r\n"
                          "       COT.Importe\r\n"
                          "FROM ComprobantesFacturasOtrosTributos AS COT\r\n") +
           d.Seleccion.join(QStringLiteral("\r\n")) +
           QStringLiteral("\r\n-- The period and the filters follow.\r\n"
                          "-- ORDER BY COT.Fecha);");
}

// Purchase perceptions are placed in the period by the date GetFechaLivaComprobanteId gives for
// the voucher, the other lists by the tax row's own date. Both ends of the range are included. The
// text starts with AND because it continues the WHERE that Seleccion opened.
QString CondicionFechaListaIBB(TListaIBB lista, TDateTime desde, TDateTime hasta)
{
    if (lista == TListaIBB::PerEnCompras)
        return QStringLiteral("AND (GetFechaLivaComprobanteId(COT.Id_Comprobante) BETWEEN ") + FechaMySqlSTR(desde) +
               QStringLiteral(" AND ") + FechaMySqlSTR(hasta) + QStringLiteral(")");
    return QStringLiteral("AND (COT.Fecha >= ") + FechaMySqlSTR(desde) + QStringLiteral(")AND(COT.Fecha <= ") +
           FechaMySqlSTR(hasta) + QStringLiteral(")");
}

QString ScriptListaIBB(TListaIBB lista, TDateTime desde, TDateTime hasta)
{
    QStringList l;
    l << SQLOriListaIBB(lista);
    l << CondicionFechaListaIBB(lista, desde, hasta);
    l << QStringLiteral("AND") + GetFiltrosGralesSQLStr({fgIdEnt, fgEEliminado, fgEAnulado}, QStringLiteral("COT"));
    // Closes the parenthesis that CREATE TEMPORARY TABLE opened in SQLOriListaIBB; without this
    // line the statement is incomplete.
    l << QStringLiteral("ORDER BY COT.Fecha);");
    return l.join(QStringLiteral("\r\n"));
}

// Multiplies the base and the amount by the voucher's rate, in place. It may run only once on a
// freshly built table, since a second run would multiply again. A currency that is NULL, blank or
// begins with P counts as pesos and is left alone, as is a row whose rate is NULL, zero or
// negative.
void PasarAPesosListaIBB(const QString& tabla)
{
    // The rows of another currency, read whole before they are written.
    struct Fila {
        qint64 id;
        // Kept as variants so that a NULL amount is told from a zero and is written back as NULL.
        QVariant base, importe;
        double cotizacion;
    };
    QList<Fila> filas;
    {
        // The cursor lives only in this inner block, so it is gone before the updates below use
        // the same connection.
        CursorAdelante q(Conexion().MyConnection,
                         QStringLiteral("SELECT Id_OtroTributo, BaseImp, Importe, CotizacionDivisa\r\nFROM %1\r\n"
                                        "WHERE NOT(UPPER(LEFT(IFNULL(TRIM(Divisa), ''), 1)) IN ('', 'P'))"
                                        "AND(CotizacionDivisa > 0)")
                             .arg(tabla));
        const ColumnaAdelante id = q.columna("Id_OtroTributo"), base = q.columna("BaseImp"),
                              importe = q.columna("Importe"), cotizacion = q.columna("CotizacionDivisa");
        while (q.next())
            filas << Fila{q.entero(id), q.nulo(base) ? QVariant() : QVariant(q.real(base)),
                          q.nulo(importe) ? QVariant() : QVariant(q.real(importe)), q.real(cotizacion)};
    }
    // With a base of 100 and a rate of 950.5 the row gets 95050.00. The product is rounded to two
    // decimals before it becomes SQL text.
    const auto pesos = [](const QVariant& v, double cotizacion) {
        return v.isNull() ? QStringLiteral("NULL") : RealMySqlStr(2, ProductoRedondeado(v.toDouble(), cotizacion, 2));
    };
    for (const Fila& f : filas)
        Conexion().exec(
            QStringLiteral("UPDATE %1\r\n   SET BaseImp = %2, Importe = %3\r\nWHERE (Id_OtroTributo = %4)")
                .arg(tabla, pesos(f.base, f.cotizacion), pesos(f.importe, f.cotizacion), Int64MySqlStr(f.id)));
}

TSiapIBB::TSiapIBB(TListaIBB lista) : m_lista(lista) {}

void TSiapIBB::AbrirGrilla(const QString& sql)
{
    MyQ.close();
    MyQ.setSql(sql);
    MyQ.open(Conexion().MyConnection);
}

// Rebuilds the work table for the period and shows it. m_consultado goes back to true only after
// the script, the conversion and the grid have all succeeded, so an exception on the way leaves
// the listing marked as not queried. A period without rows is no failure: it gives the list's own
// message.
TResultadoPantalla TSiapIBB::Consultar(const TOpcionesListaIBB& o)
{
    // The period's work table and its rows: the server may take minutes.
    const EsperaLecturaLarga larga;
    TResultadoPantalla r;
    const TPeriodo periodo = PeriodoDeCajas(o.IndiceMes, o.TextoAnio, o.PrimeraQuincena, o.SegundaQuincena);
    // The rows of an earlier query go first: a failure leaves nothing to
    // print or export.
    m_consultado = false;
    MyQ.close();
    ExecuteScriptSQL(ScriptListaIBB(m_lista, periodo.Desde, periodo.Hasta), false, false);
    // Converted before the grid opens, so the grid, the sums and the report all see pesos.
    PasarAPesosListaIBB(Datos().Tabla);
    AbrirGrilla(QStringLiteral("SELECT * FROM %1;").arg(Datos().Tabla));
    m_consultado = true;
    // The report takes its title and period from this copy, so it names the period of the rows on
    // hand even if other options are chosen later.
    m_ultimas = o;
    if (!HayFilas())
        r.Info(Datos().MensajeSinFilas);
    return r;
}

// The condition is appended straight after the table name, so it must begin with a space or line
// break, as "\r\nWHERE ..." does. An empty one sums the whole table.
double TSiapIBB::Suma(const QString& condicion) const
{
    // Each amount taken as the decimal it was written as and added in
    // decimal: a sum of the reals themselves drifts.
    return Valor<double>(QStringLiteral("SELECT SUM(CAST(Importe AS DECIMAL(30,9)))AS Result\r\nFROM %1%2")
                             .arg(Datos().Tabla, condicion));
}

// Borrows the grid's own query for the report, regrouped to one row per voucher, and puts the full
// listing back afterwards. The report has to be rendered inside `ver`: once that returns, the
// detail and totals queries are closed and the report is destroyed. With an empty `ver` it is
// built but not shown.
TResultadoPantalla TSiapIBB::Imprimir(const std::function<void(ReporteQr&)>& ver)
{
    TResultadoPantalla r;
    if (!HayFilas()) {
        r.Info(kNadaParaImprimir);
        return r;
    }
    const QString todas = QStringLiteral("SELECT * FROM %1").arg(Datos().Tabla);
    const auto restaurar = [&] {
        MyQDet.close();
        MyQTotales.close();
        AbrirGrilla(todas);
    };
    try {
        AbrirGrilla(todas + QStringLiteral("\r\nGROUP BY Id_Comprobante"));
        MyQTotales.close();
        // The alias Pronicia is the name the report body reads, so both have to change together.
        MyQTotales.setSql(QStringLiteral("SELECT vxtables.GetNombreProvincia(Id_Provincia)AS Pronicia,\r\n"
                                         "       SUM(CAST(Importe AS DECIMAL(30,9)))AS TotalProv\r\n"
                                         "FROM %1\r\n"
                                         "GROUP BY Id_Provincia;")
                              .arg(Datos().Tabla));
        MyQTotales.open(Conexion().MyConnection);
        std::unique_ptr<ReporteQr> qr = ArmarReporte();
        if (ver)
            ver(*qr);
    } catch (...) {
        // Puts the grid back even after a failure; the inner try keeps a second error from
        // replacing the one rethrown below.
        try {
            restaurar();
        } catch (...) {
            // The first failure is the one reported.
        }
        throw;
    }
    restaurar();
    return r;
}

// Lays out the bands with empty texts and hands over a body that fills and prints them later. That
// body holds `this` and pointers to the bands, so it needs this object alive and the queries open
// as Imprimir left them.
std::unique_ptr<ReporteQr> TSiapIBB::ArmarReporte()
{
    auto qr = std::make_unique<ReporteQr>();
    ReporteQr& QR = *qr;
    PreparaQR(QR);
    QR.titulo =
        Datos().TituloReporte + ItemsMeses().value(m_ultimas.IndiceMes) + QLatin1Char(' ') + m_ultimas.TextoAnio;

    // Printable width in the report's units; the amount columns are placed back from it, so they
    // stay at the right edge on other paper sizes.
    const double ancho = QR.Pagina().paintRect(QPageLayout::Millimeter).width() * kUnidadesPorMm;
    const auto [normal, negrita, grande] = FuentesListadoQr();
    const Qt::Alignment der = Qt::AlignRight | Qt::AlignVCenter;

    // Page header: the listings' own, with the company and the period.
    BandaQr* enc = QR.AgregarBanda(TipoBanda::EncabezadoPagina, 44);
    AgregarEncabezadoListadoQr(
        *enc, ancho, QR.titulo,
        EncabezadoReporteExport(TextoPeriodoReporte(m_ultimas.IndiceMes, m_ultimas.TextoAnio, m_ultimas.PrimeraQuincena,
                                                    m_ultimas.SegundaQuincena)));

    // Voucher band: date, voucher, company code and name, tax id, base.
    BandaQr* comp = QR.AgregarBanda(TipoBanda::Grupo, 18);
    comp->marcoArriba = true;
    // A width of 0 means the rest of the line, aligned right: with a page 740 wide, the base
    // starts at 540 and gets 200.
    const struct {
        const char* nombre;
        double x, w;
    } cols[] = {{"QRDBTextFecha", 0, 60},     {"QRDBTextComprobante", 62, 130}, {"QRDBTextCodigo", 194, 50},
                {"QRDBTextNombre", 246, 200}, {"QRDBTextCuit", 448, 90},        {"QRDBTextBaseImp", 540, 0}};
    for (const auto& c : cols) {
        const double w = c.w > 0 ? c.w : ancho - c.x;
        ElementoQr& e = comp->Etiqueta(QLatin1String(c.nombre), QRectF(c.x, 2, w, 14), QString(),
                                       c.w > 0 ? Qt::AlignLeft | Qt::AlignVCenter : der);
        e.fuente = negrita;
        e.ajustarFuente = true; // names and vouchers whole, in a smaller size when long
    }
    // One line per province of the voucher.
    BandaQr* det = QR.AgregarBanda(TipoBanda::Grupo, 15);
    ElementoQr& concepto = det->Etiqueta(QStringLiteral("QRDBTextConcepto"), QRectF(40, 1, 300, 13), QString());
    concepto.fuente = normal;
    concepto.ajustarFuente = true;
    det->Etiqueta(QStringLiteral("QRDBTextPorc"), QRectF(350, 1, 80, 13), QString(), der).fuente = normal;
    det->Etiqueta(QStringLiteral("QRDBTextImporte"), QRectF(ancho - 120, 1, 120, 13), QString(), der).fuente = normal;
    // The voucher's total.
    BandaQr* totComp = QR.AgregarBanda(TipoBanda::Grupo, 17);
    ElementoQr& totalComp =
        totComp->Etiqueta(QStringLiteral("QRLblTotalComp"), QRectF(40, 1, ancho - 170, 14), QString(), der);
    totalComp.fuente = negrita;
    totalComp.ajustarFuente = true;
    totComp->Etiqueta(QStringLiteral("QRLblTotalCompImp"), QRectF(ancho - 120, 1, 120, 14), QString(), der).fuente =
        negrita;
    // Totals by province.
    BandaQr* encProv = QR.AgregarBanda(TipoBanda::Grupo, 40);
    encProv->marcoArriba = true;
    encProv
        ->Etiqueta(QStringLiteral("QRLblTotProv"), QRectF(0, 4, ancho, 16), QStringLiteral("Totales por Provincias"),
                   Qt::AlignCenter)
        .fuente = grande;
    encProv->Etiqueta(QStringLiteral("QRLblProvincia"), QRectF(40, 22, 200, 14), QStringLiteral("Provincia")).fuente =
        negrita;
    encProv->Etiqueta(QStringLiteral("QRLblTotal"), QRectF(ancho - 120, 22, 120, 14), QStringLiteral("Total"), der)
        .fuente = negrita;
    BandaQr* prov = QR.AgregarBanda(TipoBanda::Grupo, 15);
    prov->Etiqueta(QStringLiteral("QRDBTextProvincia"), QRectF(40, 1, 300, 13), QString()).fuente = normal;
    prov->Etiqueta(QStringLiteral("QRDBTextTotalProv"), QRectF(ancho - 120, 1, 120, 13), QString(), der).fuente =
        normal;
    // Summary: the total of every row.
    BandaQr* resumen = QR.AgregarBanda(TipoBanda::Resumen, 20);
    resumen->marcoArriba = true;
    // Under the amounts' column, as every other amount of the list.
    resumen->Etiqueta(QStringLiteral("QRLblTotalGral"), QRectF(ancho - 120, 3, 120, 14), QString(), der).fuente =
        negrita;

    // For each voucher it prints the heading, a line per tax row and the total, then the province
    // totals. Bands are reused, so their texts must be set before each Imprimir call.
    QR.cuerpo = [this, comp, det, totComp, encProv, prov, resumen](ImpresorQr& imp) {
        const QString prefijo = Datos().PrefijoConcepto;
        for (bool hay = MyQ.first(); hay; hay = MyQ.next()) {
            const qint64 id = MyQ.value(QStringLiteral("Id_Comprobante")).toLongLong();
            const QString donde = QStringLiteral("\r\nWHERE (Id_Comprobante = %1)").arg(id);
            MyQDet.close();
            // The prefix goes between SQL quotes as it is, so the texts in DatosListaIBB must not
            // contain an apostrophe. With the province's name added it reads "Percepción IBB de "
            // and the province.
            MyQDet.setSql(QStringLiteral("SELECT *,\r\n"
                                         "       CONCAT('%1', vxtables.GetNombreProvincia(Id_Provincia))AS Concepto\r\n"
                                         "FROM %2")
                              .arg(prefijo, Datos().Tabla) +
                          donde + QStringLiteral("\r\nORDER BY Id_Provincia"));
            MyQDet.open(Conexion().MyConnection);
            const QString nombre = MyQ.value(QStringLiteral("Comprobante")).toString();
            comp->SetTexto(QStringLiteral("QRDBTextFecha"), FDate(VariantAFecha(MyQ.value(QStringLiteral("Fecha")))));
            comp->SetTexto(QStringLiteral("QRDBTextComprobante"), nombre);
            comp->SetTexto(QStringLiteral("QRDBTextCodigo"), MyQ.value(QStringLiteral("CodigoEmpresa")).toString());
            comp->SetTexto(QStringLiteral("QRDBTextNombre"), MyQ.value(QStringLiteral("NombreEmpresa")).toString());
            comp->SetTexto(QStringLiteral("QRDBTextCuit"), MyQ.value(QStringLiteral("NroCuit")).toString());
            // The heading shows the base of the first detail row, the one with the lowest province
            // id, and not a sum over provinces. This moves the detail query, so the loop below
            // goes back to its first row.
            comp->SetTexto(QStringLiteral("QRDBTextBaseImp"),
                           MyQDet.first() ? Importe(MyQDet.value(QStringLiteral("BaseImp")).toDouble()) : QString());
            imp.Imprimir(*comp);
            for (bool d = MyQDet.first(); d; d = MyQDet.next()) {
                det->SetTexto(QStringLiteral("QRDBTextConcepto"), MyQDet.value(QStringLiteral("Concepto")).toString());
                det->SetTexto(QStringLiteral("QRDBTextPorc"),
                              FormatFloat(QStringLiteral("0.00"), MyQDet.value(QStringLiteral("Porc")).toDouble()));
                det->SetTexto(QStringLiteral("QRDBTextImporte"),
                              Importe(MyQDet.value(QStringLiteral("Importe")).toDouble()));
                imp.Imprimir(*det);
            }
            totComp->SetTexto(QStringLiteral("QRLblTotalComp"),
                              QStringLiteral("Total IBB ") + nombre + QStringLiteral(" :"));
            // Summed by the server under the same condition as the detail rows, so it does not add
            // up the figures as printed.
            totComp->SetTexto(QStringLiteral("QRLblTotalCompImp"), Importe(Suma(donde)));
            imp.Imprimir(*totComp);
        }
        imp.Imprimir(*encProv);
        for (bool hay = MyQTotales.first(); hay; hay = MyQTotales.next()) {
            prov->SetTexto(QStringLiteral("QRDBTextProvincia"),
                           MyQTotales.value(QStringLiteral("Pronicia")).toString());
            prov->SetTexto(QStringLiteral("QRDBTextTotalProv"),
                           Importe(MyQTotales.value(QStringLiteral("TotalProv")).toDouble()));
            imp.Imprimir(*prov);
        }
        // Adds up the whole table and not the province figures. The body only sets this text;
        // unlike the group bands, it does not print the summary band itself.
        resumen->SetTexto(QStringLiteral("QRLblTotalGral"), Importe(Suma(QString())));
    };
    return qr;
}

} // namespace trv
