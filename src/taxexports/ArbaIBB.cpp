/*
 * Builds the ARBA files of gross-income perceptions in sales and withholdings in payments, and the
 * printed lists of the same rows. In both classes Consultar() comes first: it stores the options,
 * opens MyQ and adds up the totals; GenerarArchivo() and ArmarReporte() then work on those rows
 * and options. Rows become fixed-length lines, and a line of another length is left out and
 * reported. One amount too large for its field stops the whole file. EmpaquetarArba() turns the
 * lines into the zip whose name carries a hash.
 */
#include "taxexports/ArbaIBB.h"

#include "core/data/DataModule.h"
#include "core/data/FiltrosGrals.h"
#include "core/data/LecturaValores.h"
#include "core/settings/ArchivosTexto.h"
#include "core/settings/IdentidadProducto.h"
#include "core/settings/Zip.h"
#include "core/text/Textos.h"
#include "taxexports/ExportArchivo.h"
#include "taxexports/ExportConsulta.h"
#include "taxexports/ExportFormato.h"
#include "taxexports/ExportPeriodo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace trv {

// The code is two characters wide, which is why types 2 and 74 give "F" and a blank. An unlisted
// type, such as 105, gives an empty text; the perception line then comes out two characters short
// and fails the length check in ArmarLineas().
QString GetTipoCompARBA(int tipo)
{
    // The kind (F invoice, D debit note, C credit note, R receipt) and the
    // letter, a blank for a voucher without one.
    switch (tipo) {
    case 2:
    case 74: return QStringLiteral("F ");
    case 12:
    case 86:
    case 201:
    case 214: return QStringLiteral("FA");
    case 13:
    case 87:
    case 206:
    case 215: return QStringLiteral("FB");
    case 14:
    case 211: return QStringLiteral("FC");
    case 15:
    case 202: return QStringLiteral("DA");
    case 16:
    case 207: return QStringLiteral("DB");
    case 17:
    case 212: return QStringLiteral("DC");
    case 18:
    case 203: return QStringLiteral("CA");
    case 19:
    case 208: return QStringLiteral("CB");
    case 20:
    case 213: return QStringLiteral("CC");
    case 24:
    case 62: return QStringLiteral("RA");
    case 29:
    case 63: return QStringLiteral("RB");
    case 30:
    case 64: return QStringLiteral("RC");
    default: return QString();
    }
}

QString MotivoLineaArba(const QString& linea, int largo)
{
    return QStringLiteral("su línea tendría %1 caracteres en lugar de los %2 del diseño de ARBA.")
        .arg(linea.size())
        .arg(largo);
}

// The month is padded to two digits and the period digit follows it directly: year 2024, month 3
// and digit 0 give "2024030". The month counts from 1 here, while the options hold an index from
// 0.
QString NombreArchivoArba(const QString& cuitEmpresa, int anio, int mes, int digitoPeriodo, const QString& tipo,
                          int lote)
{
    return QStringLiteral("AR-") + SacarLetras(cuitEmpresa) + QLatin1Char('-') + QString::number(anio) +
           QStringLiteral("%1").arg(mes, 2, 10, QLatin1Char('0')) + QString::number(digitoPeriodo) + QLatin1Char('-') +
           tipo + QStringLiteral("-LOTE") + QString::number(lote) + QStringLiteral(".txt");
}

// The three file operations are handed over as functions, so a caller of EmpaquetarArba() can
// replace any of them, for example to make one step fail.
TPasosZipArba PasosZipArbaSistema()
{
    TPasosZipArba p;
    p.Comprimir = [](const QString& zip, const QString& txt) { return ComprimirArchivo(TCZip, zip, txt, QString()); };
    p.Borrar = [](const QString& archivo) { return QFile::remove(archivo); };
    p.Renombrar = [](const QString& de, const QString& a) { return QFile::rename(de, a); };
    return p;
}

// Writes the text file, compresses it, deletes it and moves the zip out under its final name. Each
// failed step adds its error to r and returns false; the QTemporaryDir then removes the working
// folder with whatever it holds, so no half-made file stays beside the user's. The name the user
// chose gives the folder and the base of the zip's name; no .txt is left there.
bool EmpaquetarArba(const QString& archivoTxt, const QStringList& lineas, TResultadoPantalla& r,
                    const TPasosZipArba& pasos)
{
    const QFileInfo destino(archivoTxt);
    const QString carpeta = destino.absolutePath();
    const QString nombre = destino.fileName();
    // Every step works in a folder of its own beside the file; only the
    // finished archive leaves it, and the folder goes with what is left.
    // What an earlier run that died left there goes first.
    LimpiarTemporalesAbandonados(carpeta);
    QTemporaryDir trabajo(
        QDir(carpeta).filePath(QStringLiteral(".arbanet.") + MarcaTemporal() + QStringLiteral("XXXXXX")));
    if (!trabajo.isValid()) {
        r.Error(QStringLiteral("No se pudo escribir en la carpeta %1: %2")
                    .arg(QDir::toNativeSeparators(carpeta), trabajo.errorString()));
        return false;
    }
    const QString txt = trabajo.filePath(nombre);
    EscribirArchivoNuevo(txt, lineas);
    const QString zipNombre = CambiarExtension(nombre, QStringLiteral(".zip"));
    const QString zip = trabajo.filePath(zipNombre);
    // The zip must also exist on disk, because a compressor that reports success without a file
    // would make the later steps fail with a misleading message.
    if (!pasos.Comprimir(zip, txt) || !QFileInfo::exists(zip)) {
        r.Error(QStringLiteral("No se pudo comprimir el archivo %1.").arg(nombre));
        return false;
    }
    if (!pasos.Borrar(txt)) {
        r.Error(QStringLiteral("No se pudo borrar el archivo %1.").arg(nombre));
        return false;
    }
    // For "X.txt" the result is "X_" plus the MD5 text plus ".zip". The hash is taken while the
    // zip is still in the working folder, and the zip must not be changed afterwards or its name
    // would no longer match.
    const QString final = QDir(carpeta).filePath(QFileInfo(zipNombre).completeBaseName() + QLatin1Char('_') + MD5(zip) +
                                                 QStringLiteral(".zip"));
    // An archive of that name is not overwritten. The test comes before the rename because a
    // replaced Renombrar step might overwrite, which QFile::rename does not.
    if (QFileInfo::exists(final) || !pasos.Renombrar(zip, final)) {
        r.Error(QStringLiteral("No se pudo renombrar el archivo %1 a %2.").arg(zipNombre, QFileInfo(final).fileName()));
        return false;
    }
    r.Archivos << final;
    r.Info(kArbaGenerado);
    return true;
}

// ---- Perceptions in sales ----------------------------------------------

namespace {

// A row as the user knows it: "dd/mm/yyyy - FA 0003-00000021".
QString DescripcionFilaArba(const DataCursor& q)
{
    // Used for the messages about rows left out. When the voucher has no readable name its id
    // stands in, as in "Comprobante Id 512", so the user can still find it.
    QString comp = q.value(QStringLiteral("Comprobante")).toString().trimmed();
    if (comp.isEmpty())
        comp = QStringLiteral("Comprobante Id %1").arg(q.value(QStringLiteral("Id_Comprobante")).toLongLong());
    return FDate(VariantAFecha(q.value(QStringLiteral("Fecha")))) + QStringLiteral(" - ") + comp;
}

// SQLArbaPer() looks for exactly this text inside SQLOriArbaPer() to put the chosen points of sale
// in its place. Change both together: if they differ, the replacement finds nothing and the query
// keeps 77 and 78.
const QString kPtoVtaDisenio = QStringLiteral("AND (COT.PtoVta IN (77,78))");

// Builds a subselect that brings one field of the voucher into the perception's row. The alias is
// needed when the name is taken, as with Fecha, which the tax row already gives. The text ends in
// a comma, so another column has to follow it.
QString DeComprobante(const char* campo, const char* alias = nullptr)
{
    return QStringLiteral("       (SELECT F.%1 FROM Comprobantes AS F\r\n"
                          "        WHERE F.Id_Comprobante=COT.Id_Comprobante) AS %2,\r\n")
        .arg(QLatin1String(campo), QLatin1String(alias ? alias : campo));
}

} // namespace

// The query before SQLArbaPer() fills it in: :IdSuc is replaced as text there, while :FDesde and
// :FHasta are set as parameters in Consultar(). BaseImp and Importe are converted from the
// voucher's exchange rate to the latest rate of the branch's default currency. The period filters
// on the tax row's date, whereas the exported line carries the voucher's date. The line breaks
// matter, since each "--" comment runs to the end of its line.
QString SQLOriArbaPer()
{
    return QStringLiteral("SELECT COT.Id_Comprobante,\r\n"
                          "       COT.Fecha,\r\n"
                          "       ") +
           SQLNombreYNroLegal(QStringLiteral("COT.Id_Comprobante")) + QStringLiteral(" AS Comprobante,\r\n") +
           DeComprobante("CodigoEmpresa") + DeComprobante("NombreEmpresa") + DeComprobante("NroCuit") +
           DeComprobante("Fecha", "FechaComprobante") + DeComprobante("TipoComprobante") + DeComprobante("NroPtoVta") +
           DeComprobante("NroComprobante") +
           QStringLiteral(
               "       COT.Porc,\r\n"
               "       GetCotizacionDivisaFromComprobante(COT.Id_Comprobante)AS CotizacionDivisaComprobante,\r\n"
               "       PasarADivisaXCotizaciones(COT.BaseImp, GetCotizacionDivisaFromComprobante(COT.Id_Comprobante) "
               ",GetUltimaCotizacionDivisa(GetMonedaDefSucursal(:IdSuc)))AS BaseImp,\r\n"
               "       PasarADivisaXCotizaciones(COT.Importe, GetCotizacionDivisaFromComprobante(COT.Id_Comprobante) "
               ",GetUltimaCotizacionDivisa(GetMonedaDefSucursal(:IdSuc)))AS Importe\r\n"
               "FROM ComprobantesFacturasOtrosTributos AS COT\r\n"
               "WHERE EsComprobanteDeVenta(TipoCompCertificado)\r\n"
               "      -- only authorised electronic vouchers\r\n"
               "      AND NOT EsComprobanteFENoAutorizado(COT.Id_Comprobante) -- es autorizada\r\n"
               "      AND COT.Id_Tributo=2 AND COT.Id_GrupoAfip=2 \r\n"
               "      -- gross income of Buenos Aires\r\n"
               "      AND (COT.Id_Provincia = 2)\r\n"
               "      AND (COT.PtoVta IN (77,78))\r\n"
               "      AND COT.fecha>=:FDesde and COT.fecha<=:FHasta");
}

QString SQLArbaPer(const QString& idsPtosVta, quint16 idSucursal)
{
    QString sql = SQLOriArbaPer();
    // The ids come from the chooser: numbers separated by ",".
    QString ids;
    // Each piece is read as a number and written again from that number, so no other text of the
    // list reaches the SQL: "3, 7" becomes "3,7".
    for (const QString& id : idsPtosVta.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const qlonglong n = id.trimmed().toLongLong(&ok);
        if (ok)
            ids += (ids.isEmpty() ? QString() : QStringLiteral(",")) + QString::number(n);
    }
    // With no ids the condition disappears, and the perceptions of all the company's points of
    // sale are listed.
    sql.replace(kPtoVtaDisenio,
                ids.isEmpty() ? QString() : QStringLiteral("AND (COT.Id_PtoVta IN (") + ids + QStringLiteral("))"),
                Qt::CaseInsensitive);
    sql.replace(QStringLiteral(":IdSuc"), QString::number(idSucursal));
    // The company's own rows, neither annulled nor deleted, of vouchers that
    // are neither: an annulled invoice was never charged.
    return sql + QStringLiteral("\r\n  AND ") +
           GetFiltrosGralesSQLStr({fgIdEnt, fgEEliminado, fgEAnulado}, QStringLiteral("COT")) +
           QStringLiteral("\r\n  AND NOT EXISTS(SELECT 1 FROM Comprobantes AS CA"
                          " WHERE (CA.Id_Comprobante = COT.Id_Comprobante)AND(CA.Estado IN(3,21,22)))"
                          "\r\nORDER BY COT.Fecha");
}

// Joins the fields without separators, so each one has to keep its width for the next to stand in
// its place. A collected perception repeats the date before the final "A", which is why the two
// variants have different lengths. An amount that does not fit throws ImporteExcedido, caught in
// ArmarLineas().
QString LineaArbaPer(const TFilaArbaPer& f, bool percibido)
{
    const QString fecha = FDate(f.Fecha);
    return FormatCUIT(f.NroCuit) + fecha + GetTipoCompARBA(f.TipoComprobante) + FStrNumDer(f.NroPtoVta, 4) +
           FStrNumDer(f.NroComprobante, 8) + FFloatL92(f.BaseImp) + FFloatL82(f.Importe) +
           (percibido ? fecha : QString()) + QStringLiteral("A");
}

// A missing type code also makes the line too short, so it is tested first; otherwise the user
// would be told about a length and not about the cause.
QString MotivoLineaArbaPer(const TFilaArbaPer& fila, const QString& linea, int largo)
{
    if (GetTipoCompARBA(fila.TipoComprobante).isEmpty())
        return QStringLiteral("su tipo de comprobante no tiene código en el diseño de ARBA.");
    return MotivoLineaArba(linea, largo);
}

QString MensajeOmitidasArba(const QList<TFilaOmitida>& omitidas)
{
    return MensajeFilasOmitidas(omitidas, QStringLiteral("Un comprobante no se incluyó en el archivo:"),
                                QStringLiteral("%1 comprobantes no se incluyeron en el archivo:"));
}

TArbaIBBPer::TArbaIBBPer() = default;

// Keeps the options so that the file and the report describe the rows that were queried, even if
// the window's boxes change later. The totals go back to 0 first, so a period without rows does
// not show the previous one's sums.
TResultadoPantalla TArbaIBBPer::Consultar(const TOpcionesArbaPer& o)
{
    TResultadoPantalla r;
    m_opciones = o;
    TotBaseImp = TotImporte = 0;
    const TPeriodo periodo = PeriodoDeCajas(o.IndiceMes, o.TextoAnio);
    m_consulta.SetSQLOri(SQLArbaPer(o.IdsPtosVta, GetIdSucursalActiva()));
    m_consulta.SetParametroFecha(QStringLiteral("FDesde"), periodo.Desde);
    m_consulta.SetParametroFecha(QStringLiteral("FHasta"), periodo.Hasta);
    m_consulta.Abrir(MyQ, QStringLiteral("frmArbaIBBPer_Practicadas"), QStringLiteral("MyQArbaIBBPer_Practicadas"));
    if (!HayFilas()) {
        r.Info(kArbaSinPercepciones);
        return r;
    }
    TotBaseImp = SumarColumna(MyQ, QStringLiteral("BaseImp"));
    TotImporte = SumarColumna(MyQ, QStringLiteral("Importe"));
    return r;
}

// Without lists to fill, an amount that does not fit leaves this method as an ImporteExcedido
// exception.
QStringList TArbaIBBPer::Lineas() { return ArmarLineas(nullptr, nullptr); }

// Walks MyQ from the first row and returns the lines of the right length. Rows with an amount too
// large go to excedidas and those of another length to omitidas, each with the voucher's
// description and the reason. A query that is not open gives no lines.
QStringList TArbaIBBPer::ArmarLineas(QList<TFilaOmitida>* excedidas, QList<TFilaOmitida>* omitidas)
{
    QStringList lineas;
    if (!MyQ.active())
        return lineas;
    const int largo = m_opciones.Percibido ? kArbaLargoPercibido : kArbaLargoDevengado;
    for (bool hay = MyQ.first(); hay; hay = MyQ.next()) {
        TFilaArbaPer f;
        f.NroCuit = MyQ.value(QStringLiteral("NroCuit")).toString();
        f.Fecha = VariantAFecha(MyQ.value(QStringLiteral("FechaComprobante")));
        f.TipoComprobante = MyQ.value(QStringLiteral("TipoComprobante")).toInt();
        f.NroPtoVta = MyQ.value(QStringLiteral("NroPtoVta")).toString();
        f.NroComprobante = MyQ.value(QStringLiteral("NroComprobante")).toString();
        f.BaseImp = MyQ.value(QStringLiteral("BaseImp")).toDouble();
        f.Importe = MyQ.value(QStringLiteral("Importe")).toDouble();
        try {
            const QString linea = LineaArbaPer(f, m_opciones.Percibido);
            // A line of another length than the design's is refused by the
            // agency: it is never written, and the voucher is named.
            if (linea.size() == largo)
                lineas << linea;
            else if (omitidas)
                *omitidas << TFilaOmitida{DescripcionFilaArba(MyQ), MotivoLineaArbaPer(f, linea, largo)};
        } catch (const ImporteExcedido& e) {
            // Without a list to record it in, the exception goes on to the caller, so an amount
            // too large cannot pass unnoticed. With a list the walk continues, and the user gets
            // all such vouchers at once.
            if (!excedidas)
                throw;
            *excedidas << TFilaOmitida{DescripcionFilaArba(MyQ), e.text()};
        }
    }
    // The walk leaves the cursor past the last row; this puts it back at the start for the next
    // reader of MyQ.
    MyQ.first();
    return lineas;
}

// Checks the rows before asking anything: an amount too large, or no usable line at all, ends with
// an error and no file. A declined CUIT question or a cancelled file dialog returns an empty
// result without an error. Rows left out for their length do not stop the file; they are named
// after it is written.
TResultadoPantalla TArbaIBBPer::GenerarArchivo(int lote, const TPreguntasPantalla& preguntas,
                                               const TPasosZipArba& pasos)
{
    TResultadoPantalla r;
    if (!HayFilas())
        return r;
    // No declaration carries a cut amount: nothing is asked nor written.
    QList<TFilaOmitida> excedidas, omitidas;
    const QStringList lineas = ArmarLineas(&excedidas, &omitidas);
    if (!excedidas.isEmpty()) {
        r.Omitidas = excedidas;
        r.Error(MensajeImportesExcedidos(excedidas));
        return r;
    }
    if (lineas.isEmpty()) {
        r.Omitidas = omitidas;
        r.Error(MensajeOmitidasArba(omitidas));
        return r;
    }
    const TPeriodo periodo = PeriodoDeCajas(m_opciones.IndiceMes, m_opciones.TextoAnio);
    // An agency file never leaves with a wrong company CUIT unnoticed.
    if (!SeguirConCuitEmpresa(preguntas))
        return r;
    FileDialogRequest pedido;
    pedido.caption = QStringLiteral("Guardar como");
    // IndiceMes counts from 0, hence the + 1: index 2 gives "03". Perceptions cover the whole
    // month, so the period digit is 0. This is a suggested name, and the user may change it in the
    // dialog.
    pedido.path =
        NombreArchivoArba(GetNroCUITEntidad(GetIdEntidadActiva()), GetYearInt(periodo.Desde), m_opciones.IndiceMes + 1,
                          0, m_opciones.Percibido ? QStringLiteral("P7") : QStringLiteral("D7"), lote);
    pedido.filter = QStringLiteral("Archivos de texto (*.txt);;Todos los archivos (*)");
    const std::optional<QString> nombre = preguntas.PedirArchivoAGuardar(pedido);
    if (!nombre || nombre->isEmpty())
        return r;
    // Rows left out are never dropped in silence.
    if (EmpaquetarArba(*nombre, lineas, r, pasos) && !omitidas.isEmpty()) {
        // Reached after the archive is in place, so r holds both the generated file and the list
        // of vouchers missing from it. If packing failed, its own error stands alone.
        r.Omitidas = omitidas;
        r.Error(MensajeOmitidasArba(omitidas));
    }
    return r;
}

// The second text of each column is a field of the query, so renaming an alias in SQLOriArbaPer()
// means changing it here too. The report gets the address of MyQ and not a copy of the rows, so
// the query should stay open while it is in use.
std::unique_ptr<ReporteQr> TArbaIBBPer::ArmarReporte()
{
    auto qr = std::make_unique<ReporteQr>();
    ReporteQr& QR = *qr;
    PreparaQR(QR);
    // Amounts in the format of the totals, which stand under their columns.
    const QString importe = GetCDDefStr();
    const Qt::Alignment der = Qt::AlignRight | Qt::AlignVCenter;
    const QList<ColumnaQr> columnas = {
        {QStringLiteral("Fecha"), QStringLiteral("Fecha"), 62},
        {QStringLiteral("Comprobante"), QStringLiteral("Comprobante"), 120},
        {QStringLiteral("Empresa"), QStringLiteral("CodigoEmpresa"), 44},
        {QString(), QStringLiteral("NombreEmpresa"), 0},
        {QStringLiteral("C.U.I.T."), QStringLiteral("NroCuit"), 86},
        {QStringLiteral("Base Im"), QStringLiteral("BaseImp"), 80, importe, der},
        {QStringLiteral("% Perc"), QStringLiteral("Porc"), 45, QStringLiteral("0.00"), der},
        {QStringLiteral("Importe"), QStringLiteral("Importe"), 80, importe, der},
    };
    ArmarListadoQr(QR, QStringLiteral("Percepciones en Ventas ARBA"), columnas, &MyQ,
                   EncabezadoReporteExport(TextoPeriodoReporte(m_opciones.IndiceMes, m_opciones.TextoAnio)));
    AgregarTotalListadoQr(QR, QStringLiteral("BaseImp"), TotalStr(TotBaseImp)).nombre =
        QStringLiteral("QRLblTotalBase");
    AgregarTotalListadoQr(QR, QStringLiteral("Importe"), TotalStr(TotImporte)).nombre = QStringLiteral("QRLblTotal");
    return qr;
}

// ---- Withholdings in payments -----------------------------------------

namespace {

// Copies the current row; the caller places the cursor first.
TFilaArbaRet FilaRet(const DataCursor& q)
{
    TFilaArbaRet f;
    f.NroCuit = q.value(QStringLiteral("NroCuit")).toString();
    f.Fecha = VariantAFecha(q.value(QStringLiteral("Fecha")));
    f.NroPtoVta = q.value(QStringLiteral("NroPtoVta")).toString();
    f.NroComprobante = q.value(QStringLiteral("NroComprobante")).toString();
    f.Total = q.value(QStringLiteral("Total")).toDouble();
    return f;
}

} // namespace

// LineaAExportar and CrtExp come back as NULL and are filled in by Consultar(). The casts give
// them a text and an integer type, which a bare NULL would not. The amount exported is the
// voucher's Total, and the province is found by a database function from the voucher's other
// taxes.
QString SQLOriArbaRet()
{
    return QStringLiteral("SELECT\r\n"
                          "F.Fecha,\r\n") +
           SQLNombreYNroLegal(QStringLiteral("F.Id_Comprobante")) +
           QStringLiteral(" AS Comprobante,\r\n"
                          "F.CodigoEmpresa,\r\n"
                          "F.NombreEmpresa,\r\n"
                          "F.NroCuit,\r\n"
                          "F.Total,\r\n"
                          "F.Id_Comprobante,\r\n"
                          "F.NroPtoVta,\r\n"
                          "F.NroComprobante,\r\n"
                          "CAST(NULL AS CHAR(60)) AS LineaAExportar,\r\n"
                          "CAST(NULL AS SIGNED) AS CrtExp\r\n"
                          "FROM Comprobantes AS F\r\n"
                          "WHERE F.Fecha>=:FDesde AND F.Fecha<=:FHasta\r\n"
                          "AND (GetIdProvinciaFromOtrosTributos(F.Id_Comprobante) = 2)\r\n"
                          "-- the line and its length are filled by the program from the row\r\n"
                          "-- (tax id, date, point of sale, number, amount)");
}

// Of the vouchers in the period it keeps type 105, leaving out those with a zero total.
QString SQLArbaRet()
{
    // The company's own vouchers only, whatever the user's filters say,
    // neither annulled nor deleted.
    return SQLOriArbaRet() + QStringLiteral("\r\n  AND ") +
           GetFiltrosGralesSQLStr({fgIdEnt, fgEEliminado, fgEAnulado}, QStringLiteral("F")) +
           QStringLiteral("AND NOT(F.Estado IN(3,21,22))") +
           QStringLiteral("\r\n  AND (F.TipoComprobante = 105)AND NOT(F.Total = 0)\r\nORDER BY F.Fecha");
}

// A CUIT with nothing left after SacarLetras() gives an empty line, which is how GenerarArchivo()
// recognises a voucher without one. Otherwise the fields are joined by position, as in the
// perceptions, but without base or type code.
QString LineaArbaRet(const TFilaArbaRet& f)
{
    if (SacarLetras(f.NroCuit).isEmpty())
        return QString();
    return FormatCUIT(f.NroCuit) + FDate(f.Fecha) + FStrNumDer(f.NroPtoVta, 4) + FStrNumDer(f.NroComprobante, 8) +
           FFloatL82(f.Total) + QStringLiteral("A");
}

TArbaIBBRet::TArbaIBBRet() = default;

// Besides the query and the total, this prepares each row's export line, so the window can show it
// and GenerarArchivo() just collects it. Both lists of problems are cleared first, because they
// belong to the rows of the previous query.
TResultadoPantalla TArbaIBBRet::Consultar(const TOpcionesArbaRet& o)
{
    TResultadoPantalla r;
    m_opciones = o;
    TotRetenciones = 0;
    m_excedidas.clear();
    m_otroLargo.clear();
    // The two flags are opposites, so exactly one fortnight is chosen.
    const TPeriodo periodo = PeriodoDeCajas(o.IndiceMes, o.TextoAnio, o.PrimeraQuincena, !o.PrimeraQuincena);
    m_consulta.SetSQLOri(SQLArbaRet());
    m_consulta.SetParametroFecha(QStringLiteral("FDesde"), periodo.Desde);
    m_consulta.SetParametroFecha(QStringLiteral("FHasta"), periodo.Hasta);
    m_consulta.Abrir(MyQ, QStringLiteral("FrmARBAIBBRet_Practicadas"), QStringLiteral("MyQARBAIBBRet_Practicadas"));
    if (!HayFilas()) {
        r.Info(kArbaSinRetenciones);
        return r;
    }
    for (int i = 0; i < MyQ.recordCount(); ++i) {
        MyQ.setRecNo(i);
        QString linea;
        try {
            linea = LineaArbaRet(FilaRet(MyQ));
        } catch (const ImporteExcedido& e) {
            // The line stays empty, so the row also gets NULL below. That is not mistaken for a
            // missing CUIT later, because GenerarArchivo() stops as soon as m_excedidas has an
            // entry.
            m_excedidas << TFilaOmitida{DescripcionFilaArba(MyQ), e.text()};
        }
        // A line of another length than the design's is not written.
        if (!linea.isEmpty() && linea.size() != kArbaLargoRetencion) {
            // The reason is kept under the row's position, and GenerarArchivo() looks it up with
            // recNo(). The rows must therefore keep their order between the two calls.
            m_otroLargo.insert(i, MotivoLineaArba(linea, kArbaLargoRetencion));
            linea.clear();
        }
        // Rows without a usable line get typed nulls, not an empty text and a 0, so they stay
        // apart from rows that have a line.
        MyQ.setValue(i, QStringLiteral("LineaAExportar"),
                     linea.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(linea));
        MyQ.setValue(i, QStringLiteral("CrtExp"),
                     linea.isEmpty() ? QVariant(QMetaType(QMetaType::LongLong)) : QVariant(qlonglong(linea.size())));
    }
    TotRetenciones = SumarColumna(MyQ, QStringLiteral("Total"));
    return r;
}

// Uses the lines that Consultar() left in MyQ, so it refuses to run before a query. The user
// chooses between the zip with the hash in its name and the plain text file. In both cases the
// vouchers left out are reported after the file is written, and do not stop it.
TResultadoPantalla TArbaIBBRet::GenerarArchivo(int lote, const TPreguntasPantalla& preguntas,
                                               const TPasosZipArba& pasos)
{
    TResultadoPantalla r;
    if (!MyQ.active()) {
        r.Error(kArbaQueryNoEjecutada);
        return r;
    }
    if (!m_excedidas.isEmpty()) {
        r.Omitidas = m_excedidas;
        r.Error(MensajeImportesExcedidos(m_excedidas));
        return r;
    }
    // Just the year of this period is used; the fortnight goes into the name as digit 1 or 2, so
    // the first half of March 2024 gives "2024031".
    const TPeriodo periodo = PeriodoDeCajas(m_opciones.IndiceMes, m_opciones.TextoAnio);
    // An agency file never leaves with a wrong company CUIT unnoticed.
    if (!SeguirConCuitEmpresa(preguntas))
        return r;
    FileDialogRequest pedido;
    pedido.caption = QStringLiteral("Guardar como");
    pedido.path =
        NombreArchivoArba(GetNroCUITEntidad(GetIdEntidadActiva()), GetYearInt(periodo.Desde), m_opciones.IndiceMes + 1,
                          m_opciones.PrimeraQuincena ? 1 : 2, QStringLiteral("6"), lote);
    pedido.filter = QStringLiteral("Archivos de texto (*.txt);;Todos los archivos (*)");
    const std::optional<QString> nombre = preguntas.PedirArchivoAGuardar(pedido);
    if (!nombre || nombre->isEmpty())
        return r;
    // Checked before the zip question, so the user is not asked about a file that will be refused.
    if (QFileInfo::exists(*nombre)) {
        r.Error(kArbaArchivoExiste);
        return r;
    }
    QStringList lineas;
    for (bool hay = MyQ.first(); hay; hay = MyQ.next()) {
        const QString linea = MyQ.value(QStringLiteral("LineaAExportar")).toString();
        // A row without an entry in m_otroLargo has an empty line because its CUIT was empty,
        // which is the default reason given here.
        if (linea.isEmpty())
            r.Omitidas << TFilaOmitida{DescripcionFilaArba(MyQ),
                                       m_otroLargo.value(MyQ.recNo(), QStringLiteral("no tiene C.U.I.T."))};
        else
            lineas << linea;
    }
    MyQ.first();
    const QString omitidas = MensajeOmitidasArba(r.Omitidas);
    if (preguntas.PedirConfirmacion(kArbaHashSeguridad)) {
        // The zip path reports the omitted rows just when packing succeeded; otherwise the packing
        // error is the message that matters.
        if (EmpaquetarArba(*nombre, lineas, r, pasos) && !omitidas.isEmpty())
            r.Error(omitidas);
        return r;
    }
    // The name was free when tested above, but the question in between takes time and the file may
    // have appeared since, so the result of the write is checked as well.
    if (!EscribirArchivoNuevo(*nombre, lineas)) {
        r.Error(kArbaArchivoExiste);
        return r;
    }
    r.Archivos << *nombre;
    r.Info(MensajeArbaSinHash(*nombre, int(lineas.size())));
    if (!omitidas.isEmpty())
        r.Error(omitidas);
    return r;
}

// Both values go into one arg() call, so a "%2" that happens to be part of the path is left as it
// is. The count has its own singular: 1 gives "1 línea.", 5 gives "5 líneas.".
QString MensajeArbaSinHash(const QString& archivo, int lineas)
{
    return QStringLiteral("Se generó el archivo de texto sin Hash de Seguridad (no se comprimió):\n%1\n%2")
        .arg(QDir::toNativeSeparators(archivo),
             lineas == 1 ? QStringLiteral("1 línea.") : QStringLiteral("%1 líneas.").arg(lineas));
}

std::unique_ptr<ReporteQr> TArbaIBBRet::ArmarReporte()
{
    auto qr = std::make_unique<ReporteQr>();
    ReporteQr& QR = *qr;
    PreparaQR(QR);
    const QList<ColumnaQr> columnas = {
        {QStringLiteral("Fecha"), QStringLiteral("Fecha"), 62},
        {QStringLiteral("Comprobante"), QStringLiteral("Comprobante"), 120},
        {QStringLiteral("Empresa"), QStringLiteral("CodigoEmpresa"), 44},
        {QString(), QStringLiteral("NombreEmpresa"), 0},
        {QStringLiteral("C.U.I.T."), QStringLiteral("NroCuit"), 86},
        {QStringLiteral("Importe"), QStringLiteral("Total"), 90, GetCDDefStr(), Qt::AlignRight | Qt::AlignVCenter},
    };
    // The heading takes the fortnight from the stored options with the same pair of opposite flags
    // as the query, so the printed period matches the rows.
    ArmarListadoQr(
        QR, QStringLiteral("Retenciones en Pagos ARBA"), columnas, &MyQ,
        EncabezadoReporteExport(TextoPeriodoReporte(m_opciones.IndiceMes, m_opciones.TextoAnio,
                                                    m_opciones.PrimeraQuincena, !m_opciones.PrimeraQuincena)));
    // The total is tied to the column by the field name Total, so it has to be the same name as in
    // the column list.
    AgregarTotalListadoQr(QR, QStringLiteral("Total"), TotalStr(TotRetenciones)).nombre = QStringLiteral("QRLblTotal");
    return qr;
}

} // namespace trv
