#include "taxexports/SiapGanRetEnPagos.h"

#include "core/data/DataModule.h"
#include "core/data/LecturaValores.h"
#include "core/text/Conjuntos.h"
#include "core/text/Cp1252.h"
#include "core/text/Decimal.h"
#include "core/text/SqlTexto.h"
#include "core/text/Textos.h"
#include "taxexports/ExportArchivo.h"
#include "taxexports/ExportFormato.h"
#include "core/settings/ArchivosTexto.h"
#include "vouchers/Comprobantes.h"

#include <QDir>
#include <QFileInfo>

#include <cmath>

namespace trv {

namespace {

QString ListaIN(const SetOfTipoComprobante& s)
{
    TSetOfByte b;
    for (int n : s.members())
        b.set(std::size_t(n));
    return SetOfToStrIN(b);
}

// The month's certificates (their types and range): what the grouped
// derived tables below read, instead of grouping the whole history.
QString CertificadosDelMes(TDateTime desde, TDateTime hasta)
{
    return QStringLiteral("FROM Comprobantes AS M\n"
                          "                     INNER JOIN %1\n"
                          "                WHERE (M.TipoComprobante IN(%2))AND(M.Fecha >= %3)AND(M.Fecha <= %4)")
        .arg(QStringLiteral("%1"), ListaIN(TiposComprobante().ComprobantesCertifSicore), FechaMySqlSTR(desde),
             FechaMySqlSTR(hasta));
}

// The certificate's number as the grid shows it: "0000-", the point of
// sale, "-" and the number on six places, a longer number kept whole (a
// cut one would name another certificate).
const QString kNroRetencion =
    QStringLiteral("CONCAT('0000-',F.NroPtoVta,'-',"
                   "IF(CHAR_LENGTH(F.NroComprobante) > 6, F.NroComprobante, LPAD(F.NroComprobante,6,'0')))");

} // namespace

// The applied voucher's abbreviated name and legal number ("OP 0001-00000123")
// from the joins, or the certificate's concept when it is applied to none.
const QString SQLOriSiapGanRetEnPagos =
    QStringLiteral(
        "SELECT F.Id_Comprobante,\n"
        "       F.TipoComprobante,\n"
        "       A.Id_ComprobanteAfectado AS IdOrden,\n"
        "       F.Fecha,\n"
        "       %1 AS NroComprobanteLegal,\n"
        "       IF((A.Id_ComprobanteAfectado IS NULL),\n"
        "          F.Concepto,\n"
        "          IF(OP.Id_Comprobante IS NULL, NULL,\n"
        "             CONCAT(IFNULL(TOP.NombreAbreviado, ''), ' ',\n"
        "                    IF(CHAR_LENGTH(IFNULL(TRIM(OP.NroPtoVta), '')) >= 4, TRIM(OP.NroPtoVta),"
        " LPAD(IFNULL(TRIM(OP.NroPtoVta), ''), 4, '0')), '-',\n"
        "                    IF(CHAR_LENGTH(IFNULL(TRIM(OP.NroComprobante), '')) > 8, TRIM(OP.NroComprobante),"
        " LPAD(IFNULL(TRIM(OP.NroComprobante), ''), 8, '0')))))AS NroOrdenPago,\n"
        "       F.NroComprobante,\n"
        "       F.Id_Empresa,\n"
        "       F.CodigoEmpresa,\n"
        "       F.NombreEmpresa,\n"
        "       F.NroCuit,\n"
        "       F.Total\n"
        "-- FROM Facturas AS F")
        .arg(kNroRetencion);

QStringList CondicionesSQLSiapGanRetEnPagos(qint64 idEntidad, TDateTime desde, TDateTime hasta)
{
    const QString mes = CertificadosDelMes(desde, hasta);
    QStringList l;
    // The voucher a certificate is applied to: its live application row (an
    // application annulled and made again leaves an annulled row beside the
    // live one), the latest when there are several. Its tax row: the first
    // not deleted. Both grouped once over the month's certificates and
    // joined by key.
    l << QStringLiteral("FROM Comprobantes AS F\n"
                        "     LEFT JOIN (SELECT CS.Id_Comprobante, MAX(CS.Id_CompAfectadoSaldo)AS Ultima\n"
                        "                ") +
             mes.arg(QStringLiteral("ComprobantesAfectadosSaldos AS CS ON (CS.Id_Comprobante = M.Id_Comprobante)")) +
             QStringLiteral("\n"
                            "                      AND NOT(CS.Estado IN (3,22))\n"
                            "                GROUP BY CS.Id_Comprobante)AS U ON (U.Id_Comprobante = F.Id_Comprobante)\n"
                            "     LEFT JOIN ComprobantesAfectadosSaldos AS A ON (A.Id_CompAfectadoSaldo = U.Ultima)\n"
                            "     LEFT JOIN Comprobantes AS OP ON (OP.Id_Comprobante = A.Id_ComprobanteAfectado)\n"
                            "     LEFT JOIN TiposComprobantes AS TOP ON (TOP.Tipo = OP.TipoComprobante)\n"
                            "     LEFT JOIN (SELECT O.Id_CompCertificado, MIN(O.Id_OtroTributo)AS Primero\n"
                            "                ") +
             mes.arg(QStringLiteral(
                 "ComprobantesFacturasOtrosTributos AS O ON (O.Id_CompCertificado = M.Id_Comprobante)")) +
             QStringLiteral(
                 "\n"
                 "                      AND NOT(O.Estado = 22)\n"
                 "                GROUP BY O.Id_CompCertificado)AS P ON (P.Id_CompCertificado = F.Id_Comprobante)");
    l << QStringLiteral("WHERE (F.TipoComprobante IN(") + ListaIN(TiposComprobante().ComprobantesCertifSicore) +
             QStringLiteral("))");
    if (idEntidad != 0)
        l << QStringLiteral("      AND (F.Id_Entidad = ") + QString::number(idEntidad) + QStringLiteral(")");
    l << QStringLiteral("      AND NOT(F.Estado IN (3,22))");
    l << QStringLiteral("      AND (F.Fecha >= ") + FechaMySqlSTR(desde) + QStringLiteral(")AND (F.Fecha <= ") +
             FechaMySqlSTR(hasta) + QStringLiteral(")");
    l << QStringLiteral("ORDER BY F.Fecha, NroComprobanteLegal;");
    return l;
}

QString SQLExportSiapGanRetEnPagos(const QStringList& condiciones)
{
    QStringList filtro = condiciones;
    if (!filtro.isEmpty() && filtro.last().startsWith(QStringLiteral("ORDER BY")))
        filtro.removeLast();
    // The file reads the certificates with every live application and every
    // other-tax row not deleted, joined by key (one result row for each pair
    // of them), and keeps the latest application and the first tax row as
    // the rows come (ArmarArchivoSiapGanRetEnPagos): the joins below take
    // the place of the screen's grouped tables. A certificate's rows follow
    // one another: the order ends in its type and id (certificates of two
    // types can share a day and a number).
    if (!filtro.isEmpty() && filtro.first().startsWith(QStringLiteral("FROM ")))
        filtro.removeFirst();
    return QStringLiteral(
               "SELECT F.Id_Comprobante AS CertificadoId, F.TipoComprobante, F.Fecha, F.Concepto, F.NroCuit,"
               " F.Total,\n"
               "       CS.Id_CompAfectadoSaldo AS IdAplicacion,\n"
               "       OP.Id_Comprobante AS OrdenId, OP.NroPtoVta AS OrdenNroPtoVta,"
               " OP.NroComprobante AS OrdenNroComprobante, OP.Total AS OrdenTotal,\n"
               "       E.TipoDocumento,\n"
               "       OT.Id_OtroTributo, OT.CodigoRegimen, OT.BaseImp, OT.EsInscripto, OT.EsDevolucion,\n"
               "       %1 AS NroComprobanteLegal\n"
               "FROM Comprobantes AS F\n"
               "     LEFT JOIN ComprobantesAfectadosSaldos AS CS ON (CS.Id_Comprobante = F.Id_Comprobante)"
               "AND NOT(CS.Estado IN (3,22))\n"
               "     LEFT JOIN Comprobantes AS OP ON (OP.Id_Comprobante = CS.Id_ComprobanteAfectado)\n"
               "     LEFT JOIN Empresas AS E ON (E.Id_Empresa = F.Id_Empresa)\n"
               "     LEFT JOIN ComprobantesFacturasOtrosTributos AS OT ON (OT.Id_CompCertificado = F.Id_Comprobante)"
               "AND NOT(OT.Estado = 22)\n")
               .arg(kNroRetencion) +
           filtro.join(QLatin1Char('\n')) +
           QStringLiteral("\nORDER BY F.Fecha, NroComprobanteLegal, F.TipoComprobante, F.Id_Comprobante");
}

namespace {

FormatoImporte FormatoSiap(int ancho)
{
    FormatoImporte f;
    f.ancho = ancho;
    f.relleno = QLatin1Char(' ');
    f.cifras = FormatoImporte::Cifras::Redondeadas;
    f.separador = FormatoImporte::Separador::Punto;
    f.signoJunto = true;
    return f;
}

const FormatoImporte kSiap16 = FormatoSiap(16), kSiap14 = FormatoSiap(14), kSiap6 = FormatoSiap(6);

} // namespace

QString ImporteSiapGanRetEnPagos(double importe, int ancho) { return FormatearImporte(importe, FormatoSiap(ancho)); }

void LineaSiapGanRetEnPagos(LineaBytes& l, const TFilaSiapGanRetEnPagos& f)
{
    const bool sueldo = f.Concepto.contains(QStringLiteral("Recibo de Sueldo"), Qt::CaseInsensitive);
    const bool devolucion = f.HayOtroTributo && f.EsDevolucion;
    l.Nueva();
    l.Ascii(devolucion ? "03" : sueldo ? "08" : "06");
    l.Fecha(f.Fecha);
    if (devolucion || sueldo)
        l.Entero(SacarLetrasInt(f.Concepto), 16, ' ');
    else
        l.Izq(f.HayOrden ? QStringView(f.OrdenNroComprobante) : QStringView(), 16, ' ');
    // SICORE's amounts are magnitudes: a refund is told by its code (03),
    // not by a sign, so its base is written as its amount is.
    l.Importe(f.HayOrden ? std::fabs(f.OrdenTotal) : 0, kSiap16);
    // VAT certificates (115 and 116) under the VAT tax code, the others
    // under income tax.
    l.Ascii(f.TipoComprobante == 116 || f.TipoComprobante == 115 ? "0767" : "0217");
    l.Izq(f.HayOtroTributo ? QStringView(f.CodigoRegimen) : QStringView(), 3, '0');
    l.Letra('1');
    l.Importe(f.HayOtroTributo ? std::fabs(f.BaseImp) : 0, kSiap14);
    l.Fecha(f.Fecha);
    l.Ascii((f.HayOtroTributo && f.EsInscripto) ? "01" : "02");
    l.Letra('0');
    l.Importe(std::fabs(f.Total), kSiap14);
    l.Importe(0, kSiap6);
    l.Repetir(' ', 10);
    l.Entero(f.TipoDocumento, 2, ' ');
    l.Der(SacarLetras(f.NroCuit), 20);
    // The applied voucher's point of sale and number keep their low-order
    // digits: a number stored on eight places is still itself.
    if (devolucion && f.HayOrden) {
        l.Ascii("0000");
        l.DigitosDer(f.OrdenNroPtoVta, 4);
        l.DigitosDer(f.OrdenNroComprobante, 6);
    } else {
        l.Repetir('0', 14);
    }
}

QString LineaSiapGanRetEnPagos(const TFilaSiapGanRetEnPagos& f)
{
    LineaBytes l;
    LineaSiapGanRetEnPagos(l, f);
    return l.Texto();
}

QString NombreArchivoSiapGanRetEnPagos(const QString& periodoStr)
{
    return CleanFileName(periodoStr).remove(QLatin1Char('.')) + QStringLiteral(".TXT");
}

QString PreguntaReemplazarSiapGanRetEnPagos(const QString& archivo)
{
    return QStringLiteral("El archivo %1 ya existe.\n¿Desea reemplazarlo?").arg(QDir::toNativeSeparators(archivo));
}

QString NroOrigenSiapGanRetEnPagos(const TFilaSiapGanRetEnPagos& f)
{
    const bool sueldo = f.Concepto.contains(QStringLiteral("Recibo de Sueldo"), Qt::CaseInsensitive);
    if (sueldo || (f.HayOtroTributo && f.EsDevolucion))
        return QString::number(SacarLetrasInt(f.Concepto));
    return f.HayOrden ? f.OrdenNroComprobante.trimmed() : QString();
}

int ArmarArchivoSiapGanRetEnPagos(const QStringList& condiciones, const std::function<void(const QString&)>& escribir,
                                  QList<TFilaOmitida>* excedidas, QList<TFilaOmitida>* sinNumero)
{
    return ArmarArchivoSiapGanRetEnPagosBytes(
        condiciones, [&escribir](QByteArrayView linea) { escribir(FromCp1252(linea.toByteArray())); }, excedidas,
        sinNumero);
}

int ArmarArchivoSiapGanRetEnPagosBytes(const QStringList& condiciones, const EscritorLineasBytes& escribir,
                                       QList<TFilaOmitida>* excedidas, QList<TFilaOmitida>* sinNumero)
{
    int lineas = 0;
    LineaBytes linea;
    CursorAdelante q(Conexion().MyConnection, SQLExportSiapGanRetEnPagos(condiciones));
    const ColumnaAdelante cTipo = q.columna("TipoComprobante"), cFecha = q.columna("Fecha"),
                          cConcepto = q.columna("Concepto"), cCuit = q.columna("NroCuit"), cTotal = q.columna("Total"),
                          cOrden = q.columna("OrdenId"), cOrdenPtoVta = q.columna("OrdenNroPtoVta"),
                          cOrdenNro = q.columna("OrdenNroComprobante"), cOrdenTotal = q.columna("OrdenTotal"),
                          cTipoDoc = q.columna("TipoDocumento"), cOtroTributo = q.columna("Id_OtroTributo"),
                          cRegimen = q.columna("CodigoRegimen"), cBase = q.columna("BaseImp"),
                          cInscripto = q.columna("EsInscripto"), cDevolucion = q.columna("EsDevolucion"),
                          cNroLegal = q.columna("NroComprobanteLegal");
    const ColumnaAdelante cCertificado = q.columna("CertificadoId"), cAplicacion = q.columna("IdAplicacion");
    bool hay = q.next();
    while (hay) {
        TFilaSiapGanRetEnPagos f;
        f.TipoComprobante = quint8(q.i64(cTipo));
        f.Fecha = q.fecha(cFecha);
        f.Concepto = q.s(cConcepto);
        f.NroCuit = q.s(cCuit);
        f.Total = q.d(cTotal);
        f.TipoDocumento = quint8(q.i64(cTipoDoc));
        const QString nroLegal = q.s(cNroLegal);
        // Of the certificate's rows, the order of its latest live
        // application and its first tax row.
        qint64 aplicacion = 0, otroTributo = 0;
        bool hayAplicacion = false;
        const auto leer = [&] {
            if (!q.nulo(cAplicacion) && (!hayAplicacion || q.i64(cAplicacion) > aplicacion)) {
                hayAplicacion = true;
                aplicacion = q.i64(cAplicacion);
                f.HayOrden = !q.nulo(cOrden);
                f.OrdenNroPtoVta = q.s(cOrdenPtoVta);
                f.OrdenNroComprobante = q.s(cOrdenNro);
                f.OrdenTotal = q.d(cOrdenTotal);
            }
            if (!q.nulo(cOtroTributo) && (!f.HayOtroTributo || q.i64(cOtroTributo) < otroTributo)) {
                f.HayOtroTributo = true;
                otroTributo = q.i64(cOtroTributo);
                f.CodigoRegimen = q.s(cRegimen);
                f.BaseImp = q.d(cBase);
                f.EsInscripto = q.i64(cInscripto) != 0;
                f.EsDevolucion = q.i64(cDevolucion) != 0;
            }
        };
        leer();
        const qint64 certificado = q.i64(cCertificado);
        while ((hay = q.next()) && q.i64(cCertificado) == certificado)
            leer();
        // A line without the number of the voucher it comes from is never
        // written: the row is told instead.
        const QString origen = NroOrigenSiapGanRetEnPagos(f);
        if (origen.isEmpty() || SoloNumerosEnteros(origen).remove(QLatin1Char('0')).isEmpty()) {
            if (!sinNumero)
                continue;
            *sinNumero << TFilaOmitida{FDate(f.Fecha) + QStringLiteral(" - ") + nroLegal,
                                       f.HayOrden ? QStringLiteral("su orden de pago no tiene número.")
                                                  : QStringLiteral("no está aplicado a una orden de pago.")};
            continue;
        }
        try {
            LineaSiapGanRetEnPagos(linea, f);
        } catch (const ImporteExcedido& e) {
            if (!excedidas)
                throw;
            *excedidas << TFilaOmitida{FDate(f.Fecha) + QStringLiteral(" - ") + nroLegal, e.text()};
            continue;
        }
        escribir(linea.Bytes());
        ++lineas;
    }
    return lineas;
}

TSiapGanRetEnPagos::TSiapGanRetEnPagos() : m_consulta(SQLOriSiapGanRetEnPagos) {}

void TSiapGanRetEnPagos::Abrir(const TOpcionesSiapGanRetEnPagos& o)
{
    m_consulta.Nueva();
    for (const QString& linea : CondicionesSQLSiapGanRetEnPagos(o.IdEntidad, o.Desde, o.Hasta))
        m_consulta << linea;
    m_condiciones.clear();
    m_periodoStr = o.PeriodoStr;
    Total = 0;
    m_consulta.Abrir(MyQSiapGanRetPagos, QStringLiteral("FrmSiapGanRetEnPagos"), QStringLiteral("MyQSiapGanRetPagos"));
    m_condiciones = m_consulta.Lineas().mid(1);
    Total = SumarColumna(MyQSiapGanRetPagos, QStringLiteral("Total"));
}

TResultadoPantalla TSiapGanRetEnPagos::GenerarArchivo(const TPreguntasPantalla& preguntas)
{
    TResultadoPantalla r;
    if (!HayFilas())
        return r;
    // An agency file never leaves with a wrong company CUIT unnoticed.
    if (!SeguirConCuitEmpresa(preguntas))
        return r;
    FileDialogRequest pedido;
    pedido.caption = QStringLiteral("Guardar como");
    pedido.path = NombreArchivoSiapGanRetEnPagos(m_periodoStr);
    pedido.filter = QStringLiteral("Archivo de exportación al Sicore (*.txt)");
    const std::optional<QString> nombre = preguntas.PedirArchivoAGuardar(pedido);
    if (!nombre || nombre->isEmpty())
        return r;
    QString destino = *nombre;
    if (QFileInfo(destino).suffix().isEmpty())
        destino += QStringLiteral(".txt");
    if (QFileInfo::exists(destino) && !preguntas.PedirConfirmacion(PreguntaReemplazarSiapGanRetEnPagos(destino)))
        return r;
    // The lines are written as they are built, then replace the old file in
    // one move: a failure leaves the old file as it was, and so does an
    // amount that does not fit its field.
    TextoExportTemporal texto(destino);
    QList<TFilaOmitida> excedidas;
    QList<TFilaOmitida> sinNumero;
    ArmarArchivoSiapGanRetEnPagosBytes(
        m_condiciones, [&texto](QByteArrayView linea) { texto.AgregarBytes(linea); }, &excedidas, &sinNumero);
    if (!excedidas.isEmpty()) {
        r.Omitidas = excedidas;
        r.Error(MensajeImportesExcedidos(excedidas));
        return r;
    }
    // Written beside the file, the records take its place by a rename.
    GrupoArchivosTxt grupo;
    texto.MoverA(grupo, destino);
    grupo.Confirmar();
    r.Archivos << destino;
    r.Omitidas = sinNumero;
    if (!sinNumero.isEmpty())
        r.Error(MensajeFilasOmitidas(
            sinNumero,
            QStringLiteral(
                "Un certificado no se incluyó en el archivo porque le falta el número de su comprobante de origen:"),
            QStringLiteral(
                "%1 certificados no se incluyeron en el archivo porque les falta el número de su comprobante de origen:")));
    return r;
}

} // namespace trv
