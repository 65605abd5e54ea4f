/*
 * Turns a period's withholdings and perceptions into fixed-width text lines for one of four tax
 * exports, with a grid, a file and a printed list. Opening joins a base query to its closing
 * conditions, then reads each row into a plain record, which is either formatted as a line or
 * given a reason for leaving it out. The file is built again from the same grid rows, and the
 * report uses the total and period kept at opening, so the query has to be opened before either.
 * Both paths go through the same row reader and line builder, which keeps grid and file in
 * agreement.
 */
#include "taxexports/SiapRetPer.h"

#include "core/data/DataModule.h"
#include "core/data/FiltrosGrals.h"
#include "core/data/LecturaValores.h"
#include "core/settings/ArchivosTexto.h"
#include "core/text/Decimal.h"
#include "core/text/Textos.h"
#include "core/text/Validaciones.h"
#include "taxexports/ExportArchivo.h"
#include "taxexports/ExportConsulta.h"
#include "taxexports/ExportFormato.h"

#include <QFile>
#include <QFileInfo>

namespace trv {

namespace {

// These two names must match the aliases in kColumnasLinea, because Abrir writes the results into
// the grid rows by column name.
const QString kLinea = QStringLiteral("LineaAExportar");
const QString kCrtExp = QStringLiteral("CrtExp");

// The columns the program fills with each row's line and its length.
const QString kColumnasLinea = QStringLiteral("CAST(NULL AS CHAR(120)) AS LineaAExportar,\r\n"
                                              "CAST(NULL AS SIGNED) AS CrtExp");

// Filled on the left with `relleno` to the width; a longer text keeps its
// first characters.
QString Izq(const QString& s, int ancho, QChar relleno = QLatin1Char('0'))
{
    // ImporteSiap, the one caller, has already rejected anything wider than the field, so an
    // amount's digits are not cut here.
    if (s.size() >= ancho)
        return s.left(ancho);
    return QString(ancho - s.size(), relleno) + s;
}

// The format is a Qt pattern: 5 March 2024 gives "050324" with ddMMyy and "2024/03/05" with
// yyyy/MM/dd.
QString Fecha(TDateTime f, const QString& formato) { return ToQDate(f).toString(formato); }

// The voucher-level query of members 1 and 4: the same columns, their own type.
QString SQLComprobantes(const QString& tipo)
{
    // The arg call binds to the last literal only, so the pieces before it are not searched for
    // %1. The text ends inside a WHERE, which is why the conditions added for these members start
    // with AND.
    return QStringLiteral("SELECT\r\n"
                          "F.Fecha,\r\n") +
           SQLNombreYNroLegal(QStringLiteral("F.Id_Comprobante")) +
           QStringLiteral(" AS Comprobante,\r\n"
                          "F.CodigoEmpresa,\r\n"
                          "F.NombreEmpresa,\r\n"
                          "F.NroCuit,\r\n"
                          "F.Total, \r\n"
                          "F.Id_Comprobante,\r\n"
                          "F.NroComprobante,\r\n") +
           kColumnasLinea +
           QStringLiteral("\r\nFROM Comprobantes AS F\r\n"
                          "WHERE F.TipoComprobante='%1'\r\n"
                          "AND F.Fecha>=:FDesde\r\n"
                          "AND F.Fecha<=:FHasta")
               .arg(tipo);
}

// Active company, neither annulled nor deleted.
QString Filtros(const QString& alias) { return GetFiltrosGralesSQLStr({fgIdEnt, fgEEliminado, fgEAnulado}, alias); }

} // namespace

// The enum value is the index into the table, so the rows must stay in the enum's order: a new
// member needs its row at the same position. The last two values of a row drive the export: the
// column the amount is read from and the width it is written in.
const TDatosSiap& DatosSiap(TSiap miembro)
{
    static const TDatosSiap datos[] = {
        {QStringLiteral("Ganancias - Retenciones en Cobros"), QStringLiteral("frmSiapGanRetEnCobros"),
         QStringLiteral("MyQSiapGanRetEnCobros"), QStringLiteral("RetGan_en_Cobros.txt"),
         QStringLiteral("Retenciones Ganancias en Cobros"), QStringLiteral("Total"), 15},
        {QStringLiteral("IVA - Retenciones en Cobros"), QStringLiteral("frmSiapIVARetEnCobros"),
         QStringLiteral("MyQSiapIvaRetenCobros"), QStringLiteral("Iva-Ret_en_Cobros.txt"),
         QStringLiteral("Retenciones I.V.A. en Cobros"), QStringLiteral("Total"), 16},
        {QStringLiteral("IVA - Percepciones en Compras"), QStringLiteral("frmSiapIvaPerEnVentas"),
         QStringLiteral("MyQSiapIvaPerEnVentas"), QStringLiteral("IVA-Per_en_Compras.txt"),
         QStringLiteral("Percepciones I.V.A. en Compras"), QStringLiteral("Importe"), 16},
        {QStringLiteral("S.U.S.S - Retenciones Patronales en Cobros "), QStringLiteral("frmSiapSUSSRetEnCobros"),
         QStringLiteral("MyQRetPatroEnCobros"), QStringLiteral("Suss-Ret_en_Cobros.txt"),
         QStringLiteral("Retenciones Patronales S.U.S.S.  en Cobros"), QStringLiteral("Total"), 15},
    };
    return datos[int(miembro)];
}

// Each text has to be completed by the lines CondicionesSQLSiap returns for the same member. The
// IVARetEnCobros text stops at its FROM and gets its whole WHERE there; the others already have
// one with :FDesde and :FHasta. Change the two functions together.
QString SQLOriSiap(TSiap miembro)
{
    switch (miembro) {
    case TSiap::GananciasRetEnCobros: return SQLComprobantes(QStringLiteral("92"));
    case TSiap::SUSSRetEnCobros: return SQLComprobantes(QStringLiteral("103"));
    case TSiap::IVARetEnCobros:
        return QStringLiteral("SELECT F.Fecha,\r\n"
                              "(SELECT Nombre from TiposComprobantes\r\n"
                              "WHERE (Tipo = F.TipoComprobante)) AS TipoComprobanteSTR,\r\n"
                              "CONCAT(F.NroPtoVta,'-',LPAD(F.NroComprobante,8,'0'))AS NroComprobanteLegal,\r\n"
                              "F.CodigoEmpresa,\r\n"
                              "F.NombreEmpresa,\r\n"
                              "F.NroCuit,\r\n"
                              "F.Total,\r\n") +
               SQLNombreYNroLegal(QStringLiteral("F.Id_Comprobante")) +
               QStringLiteral(" AS Comprobante,\r\n"
                              "F.Id_Comprobante,\r\n"
                              "F.NroComprobante,\r\n") +
               kColumnasLinea + QStringLiteral("\r\nFROM Comprobantes AS F");
    case TSiap::IVAPerEnCompras: break;
    }
    // Builds a lookup of one voucher column under its own name, as arg replaces both %1 marks:
    // deComp("NroCuit") selects C.NroCuit AS NroCuit. FilaSiap can therefore read the same column
    // names for every member.
    const auto deComp = [](const char* campo) {
        return QStringLiteral(
                   "(SELECT C.%1 FROM Comprobantes AS C WHERE C.Id_Comprobante = COT.Id_Comprobante) AS %1,\r\n")
            .arg(QLatin1String(campo));
    };
    // Here a row is one tax entry and not one voucher, so a voucher with two entries of tributo 3
    // gives two rows and two lines.
    return QStringLiteral("SELECT COT.Fecha,\r\n") + SQLNombreYNroLegal(QStringLiteral("COT.Id_Comprobante")) +
           QStringLiteral(" AS Comprobante,\r\n") + deComp("CodigoEmpresa") + deComp("NombreEmpresa") +
           deComp("NroCuit") + deComp("NroComprobante") + deComp("Divisa") + deComp("CotizacionDivisa") +
           QStringLiteral("COT.CodigoRegimen,\r\n"
                          "COT.Porc,\r\n"
                          "COT.BaseImp,\r\n"
                          "COT.Importe,\r\n"
                          "COT.Id_Comprobante,\r\n") +
           kColumnasLinea +
           QStringLiteral("\r\nFROM ComprobantesFacturasOtrosTributos AS COT\r\n"
                          "WHERE EsComprobanteDeCompra(GetTipoComprobante(COT.Id_Comprobante))\r\n"
                          "AND fecha>=:FDesde and fecha<=:FHasta AND Id_Tributo=3");
}

// The closing lines of the script, in the order they must be appended, with ORDER BY last.
QStringList CondicionesSQLSiap(TSiap miembro, TDateTime desde, TDateTime hasta)
{
    switch (miembro) {
    case TSiap::GananciasRetEnCobros:
    case TSiap::SUSSRetEnCobros:
        return {QStringLiteral("AND ") + Filtros(QStringLiteral("F")), QStringLiteral("ORDER BY F.Fecha")};
    case TSiap::IVARetEnCobros:
        // This member's text has no date parameters, so the period is written in as literals.
        // BETWEEN takes in both end dates, the same range as the >= and <= of the others.
        return {QStringLiteral("WHERE (F.TipoComprobante = 52)"),
                QStringLiteral("      AND") + Filtros(QStringLiteral("F")),
                QStringLiteral("      AND(F.Fecha BETWEEN ") + FechaMySqlSTR(desde) + QStringLiteral(" AND ") +
                    FechaMySqlSTR(hasta) + QStringLiteral(")"),
                QStringLiteral("ORDER BY Fecha")};
    case TSiap::IVAPerEnCompras: break;
    }
    return {QStringLiteral("AND ") + Filtros(QStringLiteral("COT")), QStringLiteral("ORDER BY COT.Fecha")};
}

namespace {

// The magnitude with two decimals and a point.
QString Magnitud(const DecimalNumber& d)
{
    // Expects a number already rounded to two decimals: a short fraction is padded, a longer one
    // would not be cut. The sign is dropped. 1234.5 gives "1234.50", and an empty whole part
    // becomes "0", as in "0.05".
    QString fraccion = d.fraction();
    while (fraccion.size() < 2)
        fraccion += QLatin1Char('0');
    return (d.whole().isEmpty() ? QStringLiteral("0") : d.whole()) + QLatin1Char('.') + fraccion;
}

} // namespace

// An empty result means the amount cannot be written, either because it is not finite or because
// it is too wide; callers must test for it. The minus takes the first place of the field and the
// zeros follow it: -1234.5 in 15 places leaves 14 for "1234.50", giving "-00000001234.50".
QString ImporteSiap(double importe, int ancho)
{
    const DecimalNumber d = DecimalNumber::FromDouble(importe).rounded(2);
    if (!d.finite())
        return QString();
    const QString magnitud = Magnitud(d);
    // Tested after rounding, so -0.001 is written as plain zero, without a minus that would use up
    // a place.
    const bool negativo = d.negative() && !d.isZero();
    const int lugar = negativo ? ancho - 1 : ancho;
    if (magnitud.size() > lugar)
        return QString();
    return (negativo ? QStringLiteral("-") : QString()) + Izq(magnitud, lugar);
}

QString NumeroSiap(const QString& nroComprobante, int ancho)
{
    // A number typed with its point of sale ("0001-00061676") gives the part
    // after it; then its digits, the last ones when there are more.
    const qsizetype guion = nroComprobante.lastIndexOf(QLatin1Char('-'));
    // Only the text after the final hyphen counts, so a number with several prefixes still gives
    // its last part; without a hyphen the whole text is used.
    return FStrNumDer(guion < 0 ? nroComprobante : nroComprobante.mid(guion + 1), ancho);
}

// The checks run in order and the first that fails sets Motivo and returns with Linea empty, so a
// row reports one reason at most. Callers take an empty Motivo as success. ImporteExcedido is set
// only for the amount, because GenerarArchivo treats that case more strictly than the rest.
TLineaSiap ArmarLineaSiap(TSiap miembro, const TFilaSiap& f)
{
    TLineaSiap r;
    const QString digitosCuit = SoloNumerosEnteros(f.NroCuit);
    if (digitosCuit.isEmpty()) {
        r.Motivo = QStringLiteral("no tiene C.U.I.T.");
        return r;
    }
    if (!EsCUITValido(digitosCuit, false)) {
        r.Motivo = QStringLiteral("su C.U.I.T. %1 no es válido (dígito verificador).").arg(f.NroCuit.trimmed());
        return r;
    }
    if (SoloNumerosEnteros(f.NroComprobante).isEmpty()) {
        r.Motivo = QStringLiteral("no tiene número de comprobante.");
        return r;
    }
    // A null amount is refused, but a stored zero goes on and is written as 0.00; that is why the
    // row carries this flag beside the number.
    if (f.SinImporte) {
        r.Motivo = QStringLiteral("no tiene importe.");
        return r;
    }
    const int ancho = DatosSiap(miembro).AnchoImporte;
    const QString importe = ImporteSiap(f.Importe, ancho);
    if (importe.isEmpty()) {
        r.ImporteExcedido = true;
        // Rounded the same way as in ImporteSiap, so the message shows the very figure that did
        // not fit.
        r.Motivo = QStringLiteral("el importe %1 no cabe en los %2 caracteres de su campo.")
                       .arg((f.Importe < 0 ? QStringLiteral("-") : QString()) +
                            Magnitud(DecimalNumber::FromDouble(f.Importe).rounded(2)))
                       .arg(ancho);
        return r;
    }
    // The tax id as the agency writes it, whatever blanks or hyphens it was
    // stored with: "NN-NNNNNNNN-N", or its eleven digits for SUSS.
    const QString cuit = FormatCUIT(digitosCuit);
    // Positions are fixed, so order and widths are the format itself. With each number filling its
    // width, Ganancias adds up to 13 + 10 + 6 + 15 = 44 characters and IVARetEnCobros to 3 + 13 +
    // 10 + 16 + 16 = 58.
    switch (miembro) {
    case TSiap::GananciasRetEnCobros:
        r.Linea = cuit + NumeroSiap(f.NroComprobante, 10) + Fecha(f.Fecha, QStringLiteral("ddMMyy")) + importe;
        break;
    case TSiap::IVARetEnCobros:
        r.Linea = QStringLiteral("214") + cuit + Fecha(f.Fecha, QStringLiteral("dd/MM/yyyy")) +
                  NumeroSiap(f.NroComprobante, 16) + importe;
        break;
    case TSiap::IVAPerEnCompras: {
        // The regime written as stored; "241" when the row has none (empty or 0).
        bool ok = false;
        const QString codigo = f.CodigoRegimen.trimmed();
        // A code that is not a number also converts to 0, but leaves ok false, so it is kept as a
        // real code; "0" and "000" count as no regime.
        const bool sinRegimen = codigo.isEmpty() || (codigo.toLongLong(&ok) == 0 && ok);
        const QString nro = NumeroSiap(f.NroComprobante, 8);
        // The voucher number fills two consecutive fields of 8, both with the same value.
        r.Linea = (sinRegimen ? QStringLiteral("241") : f.CodigoRegimen) + cuit +
                  Fecha(f.Fecha, QStringLiteral("dd/MM/yyyy")) + nro + nro + importe;
        break;
    }
    case TSiap::SUSSRetEnCobros:
        r.Linea =
            digitosCuit + Fecha(f.Fecha, QStringLiteral("yyyy/MM/dd")) + NumeroSiap(f.NroComprobante, 10) + importe;
        break;
    }
    return r;
}

// Reads the record the cursor stands on, so the caller must position it first.
TFilaSiap FilaSiap(TSiap miembro, const DataCursor& q)
{
    TFilaSiap f;
    f.Fecha = VariantAFecha(q.value(QStringLiteral("Fecha")));
    f.NroCuit = q.value(QStringLiteral("NroCuit")).toString();
    f.NroComprobante = q.value(QStringLiteral("NroComprobante")).toString();
    // Only this member's query selects CodigoRegimen.
    if (miembro == TSiap::IVAPerEnCompras)
        f.CodigoRegimen = q.value(QStringLiteral("CodigoRegimen")).toString();
    const QVariant importe = q.value(DatosSiap(miembro).CampoImporte);
    f.SinImporte = importe.isNull();
    f.Importe = importe.toDouble();
    // A perception on a purchase in another currency, in pesos at the
    // voucher's rate (as SICORE writes the same row).
    if (miembro == TSiap::IVAPerEnCompras) {
        // Only the first letter of the currency is looked at, in either case: blank or P stays as
        // it is. Otherwise 100 at a rate of 850.5 becomes 85050.00.
        const QString divisa = q.value(QStringLiteral("Divisa")).toString().trimmed();
        const double cotizacion = q.value(QStringLiteral("CotizacionDivisa")).toDouble();
        if (!divisa.isEmpty() && divisa.at(0).toUpper() != QLatin1Char('P') && cotizacion > 0)
            f.Importe = ProductoRedondeado(f.Importe, cotizacion, 2);
    }
    return f;
}

// Names a row in the messages to the user, falling back on the voucher's id when it has no
// printable name.
QString DescripcionFilaSiap(const DataCursor& q)
{
    QString comp = q.value(QStringLiteral("Comprobante")).toString().trimmed();
    if (comp.isEmpty())
        comp = QStringLiteral("Comprobante Id %1").arg(q.value(QStringLiteral("Id_Comprobante")).toLongLong());
    return FDate(VariantAFecha(q.value(QStringLiteral("Fecha")))) + QStringLiteral(" - ") + comp;
}

// Formats the rows again instead of reading LineaAExportar. A closed query gives an empty result,
// and the cursor is moved along the way and left on the first row. Rows that fail are split in two
// lists: amounts too wide in Excedidas, every other reason in Omitidas.
TArchivoSiap ArmarArchivoSiap(TSiap miembro, DataCursor& query)
{
    TArchivoSiap a;
    if (!query.active())
        return a;
    for (bool hay = query.first(); hay; hay = query.next()) {
        const TLineaSiap l = ArmarLineaSiap(miembro, FilaSiap(miembro, query));
        if (!l.Motivo.isEmpty())
            (l.ImporteExcedido ? a.Excedidas : a.Omitidas) << TFilaOmitida{DescripcionFilaSiap(query), l.Motivo};
        else
            a.Lineas << l.Linea;
    }
    query.first();
    return a;
}

TSiapRetPer::TSiapRetPer(TSiap miembro) : m_miembro(miembro), m_consulta(SQLOriSiap(miembro)) {}

// Keeps the options because ArmarReporte prints their period later. Every row then gets its line,
// or nulls, before the total is added up.
void TSiapRetPer::Abrir(const TOpcionesSiap& o)
{
    m_opciones = o;
    m_consulta.Nueva();
    m_consulta.SetParametroFecha(QStringLiteral("FDesde"), o.Desde);
    m_consulta.SetParametroFecha(QStringLiteral("FHasta"), o.Hasta);
    for (const QString& linea : CondicionesSQLSiap(m_miembro, o.Desde, o.Hasta))
        m_consulta << linea;
    // Cleared before the query runs, so a failed opening does not leave the previous period's
    // total behind.
    TotComprobantes = 0;
    m_consulta.Abrir(MyQ, Datos().NombreForm, Datos().NombreQuery);
    for (int i = 0; i < MyQ.recordCount(); ++i) {
        // FilaSiap reads the current record, while setValue takes the row index; both must point
        // to the same row.
        MyQ.setRecNo(i);
        const TFilaSiap fila = FilaSiap(m_miembro, MyQ);
        // The grid and its total show the amount the file writes: a row of
        // another currency is left holding its amount in pesos, at rate 1.
        if (!fila.SinImporte && m_miembro == TSiap::IVAPerEnCompras) {
            // The three values must change together. FilaSiap runs again on this row when the file
            // is built, and with the old currency and rate still there it would convert twice: 100
            // at 850 would go from 85000 to 72250000.
            MyQ.setValue(i, Datos().CampoImporte, fila.Importe);
            MyQ.setValue(i, QStringLiteral("Divisa"), QStringLiteral("P"));
            MyQ.setValue(i, QStringLiteral("CotizacionDivisa"), 1.0);
        }
        const TLineaSiap l = ArmarLineaSiap(m_miembro, fila);
        // A row that cannot be exported gets typed nulls in both columns, not an empty text and a
        // length of 0.
        MyQ.setValue(i, kLinea, l.Motivo.isEmpty() ? QVariant(l.Linea) : QVariant(QMetaType(QMetaType::QString)));
        MyQ.setValue(i, kCrtExp,
                     l.Motivo.isEmpty() ? QVariant(qlonglong(l.Linea.size()))
                                        : QVariant(QMetaType(QMetaType::LongLong)));
    }
    // Added up after the loop so that it takes the converted amounts. It covers all the grid's
    // rows, including those the file leaves out.
    TotComprobantes = SumarColumna(MyQ, Datos().CampoImporte);
}

// One amount too wide stops the whole file, while rows left out for other reasons only stop it
// when no line remains. The path is asked for last, once there is something to write.
TResultadoPantalla TSiapRetPer::GenerarArchivo(const TPreguntasPantalla& preguntas)
{
    TResultadoPantalla r;
    TArchivoSiap archivo = ArmarArchivoSiap(m_miembro, MyQ);
    // A sworn return never carries a wrong amount: nothing is written.
    if (!archivo.Excedidas.isEmpty()) {
        r.Omitidas = archivo.Excedidas;
        r.Error(MensajeImportesExcedidos(archivo.Excedidas));
        return r;
    }
    // Nothing to declare: no empty file, and the user is told why.
    if (archivo.Lineas.isEmpty()) {
        r.Omitidas = archivo.Omitidas;
        // No lines and no reasons means the query had no rows or was not open, which is plain
        // information; otherwise the user gets the reason for each row.
        if (r.Omitidas.isEmpty())
            r.Info(kSiapSinComprobantes);
        else
            r.Error(MensajeFilasOmitidas(
                r.Omitidas, QStringLiteral("No se generó el archivo: su único comprobante no se puede incluir:"),
                QStringLiteral("No se generó el archivo: ninguno de sus %1 comprobantes se puede incluir:")));
        return r;
    }
    // An agency file never leaves with a wrong company CUIT unnoticed.
    if (!SeguirConCuitEmpresa(preguntas))
        return r;
    FileDialogRequest pedido;
    pedido.caption = QStringLiteral("Guardar como");
    pedido.path = Datos().Archivo;
    pedido.filter = QStringLiteral("Archivos de texto (*.txt);;Todos los archivos (*)");
    const std::optional<QString> nombre = preguntas.PedirArchivoAGuardar(pedido);
    // Cancelling the dialog is not an error: the result goes back with no message and no file.
    if (!nombre || nombre->isEmpty())
        return r;
    QString destino = *nombre;
    // The extension is added before writing, so the check for an existing file applies to the
    // final name: "marzo" becomes "marzo.txt", while "marzo.dat" stays.
    if (QFileInfo(destino).suffix().isEmpty())
        destino += QStringLiteral(".txt");
    if (!EscribirArchivoNuevo(destino, archivo.Lineas)) {
        r.Error(kSiapArchivoExiste);
        return r;
    }
    r.Archivos << destino;
    // The file has been written by now; the message only tells which rows are not in it, and
    // Archivos still names the file.
    r.Omitidas = archivo.Omitidas;
    if (!r.Omitidas.isEmpty())
        r.Error(MensajeFilasOmitidas(r.Omitidas, QStringLiteral("Un comprobante no se incluyó en el archivo:"),
                                     QStringLiteral("%1 comprobantes no se incluyeron en el archivo:")));
    return r;
}

// Prints what Abrir left: the rows of MyQ, the period in m_opciones and the total in
// TotComprobantes, which is not added up again. The listing is given MyQ by address, so this
// object has to outlive the report.
std::unique_ptr<ReporteQr> TSiapRetPer::ArmarReporte()
{
    auto qr = std::make_unique<ReporteQr>();
    ReporteQr& QR = *qr;
    PreparaQR(QR);
    const bool percepciones = m_miembro == TSiap::IVAPerEnCompras;
    const QString importe = Datos().CampoImporte;
    QList<ColumnaQr> columnas = {
        {QStringLiteral("Fecha"), QStringLiteral("Fecha"), 62},
        {QStringLiteral("Comprobante"), QStringLiteral("Comprobante"), 120},
        {QStringLiteral("Empresa"), QStringLiteral("CodigoEmpresa"), 44},
        {QString(), QStringLiteral("NombreEmpresa"), 0},
        {QStringLiteral("C.U.I.T."), QStringLiteral("NroCuit"), 86},
    };
    // The regime column exists only in the perceptions query, and it is added here so that it
    // comes just before the amount.
    if (percepciones)
        columnas << ColumnaQr(QStringLiteral("Cod.Reg"), QStringLiteral("CodigoRegimen"), 44);
    // Rows and total in the one amount format, the total under its column.
    columnas << ColumnaQr(QStringLiteral("Importe"), importe, 90, GetCDDefStr(), Qt::AlignRight | Qt::AlignVCenter);
    ArmarListadoQr(QR, Datos().TituloReporte, columnas, &MyQ,
                   EncabezadoReporteExport(TextoPeriodoReporte(m_opciones.Desde, m_opciones.Hasta)));
    AgregarTotalListadoQr(QR, importe, TotalStr(TotComprobantes)).nombre = QStringLiteral("QRLblTotal");
    return qr;
}

} // namespace trv
