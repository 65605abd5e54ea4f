/*
 * Lists the gross-income withholdings or perceptions of one month for the screen and turns the
 * same rows into text lines for a file. Both queries wrap FilasSifere, so grid and file start from
 * one selection of rows; the file's query adds the fields of the certificate, voucher and applied
 * voucher. ArmarArchivoSifereBytes walks that query forward, folds the several rows of one tax row
 * into one line and hands the line's bytes to a callback. In TSifere, Consultar has to run first:
 * it fixes the period and options that GenerarArchivo then requires unchanged.
 */
#include "taxexports/Sifere.h"

#include "core/data/DataModule.h"
#include "core/data/FiltrosGrals.h"
#include "core/data/LecturaValores.h"
#include "core/settings/CarpetasGuardar.h"
#include "core/text/Conjuntos.h"
#include "core/text/Cp1252.h"
#include "core/text/SqlTexto.h"
#include "core/text/Textos.h"
#include "taxexports/ExportArchivo.h"
#include "taxexports/ExportFormato.h"
#include "taxexports/ExportPeriodo.h"
#include "vouchers/Comprobantes.h"

#include <QFileInfo>

namespace trv {

namespace {

// Copies the voucher types into a byte set, the form SetOfToStrIN takes, to get the list that goes
// between the parentheses of an SQL IN.
QString ListaIN(const SetOfTipoComprobante& s)
{
    TSetOfByte b;
    for (int n : s.members())
        b.set(std::size_t(n));
    return SetOfToStrIN(b);
}

// A voucher's abbreviated name and legal number from the joins of alias
// `c` (voucher) and `t` (its type); NULL when the voucher is missing.
QString NombreYNro(const QString& c, const QString& t)
{
    // Short numbers are padded with zeros and longer ones kept whole: "5" and "123" give
    // "0005-00000123", while a point of sale "00012" stays as it is. The IF around each LPAD is
    // needed because MySQL's LPAD cuts a string longer than the length asked for.
    return QStringLiteral("IF(%1.Id_Comprobante IS NULL, NULL, CONCAT(IFNULL(%2.NombreAbreviado, ''), ' ',"
                          " IF(CHAR_LENGTH(IFNULL(TRIM(%1.NroPtoVta), '')) >= 4, TRIM(%1.NroPtoVta),"
                          " LPAD(IFNULL(TRIM(%1.NroPtoVta), ''), 4, '0')), '-',"
                          " IF(CHAR_LENGTH(IFNULL(TRIM(%1.NroComprobante), '')) > 8, TRIM(%1.NroComprobante),"
                          " LPAD(IFNULL(TRIM(%1.NroComprobante), ''), 8, '0'))))")
        .arg(c, t);
}

// The rows of the month: the operation's condition, the range and the
// active company's rows that are neither deleted nor annulled. A row left
// live on a voucher that was annulled or deleted was never suffered: that
// is told by the joined voucher (NoAnulado), not looked up per row.
QString FilasSifere(TOperacionSifere operacion, TDateTime desde, TDateTime hasta,
                    const QString& columnas = QStringLiteral("*"))
{
    // This text becomes a derived table in both queries, so its columns carry no alias and the
    // month is narrowed before the joins are made.
    QStringList l;
    l << QStringLiteral("SELECT ") + columnas + QStringLiteral(" FROM ComprobantesFacturasOtrosTributos");
    if (operacion == TOperacionSifere::Retenciones)
        l << QStringLiteral("WHERE (TipoCompCertificado = 91)");
    else
        l << QStringLiteral("WHERE (Id_Tributo = 2)AND(Id_TipoAnticipoTributo = 1)AND(TipoCompCertificado IN (") +
                 ListaIN(TiposComprobante().FacturasDeCompra + TiposComprobante().NotasDeDebitoCompra +
                         TiposComprobante().NotasDeCreditoCompra + TiposComprobante().ComprobantesDeImportacion) +
                 QStringLiteral("))");
    // Both ends of the range are included.
    l << QStringLiteral("  AND(Fecha >= ") + FechaMySqlSTR(desde) + QStringLiteral(")AND(Fecha <= ") +
             FechaMySqlSTR(hasta) + QStringLiteral(")");
    l << QStringLiteral("  AND") + GetFiltrosGralesSQLStr({fgIdEnt, fgEEliminado, fgEAnulado}, QString());
    return l.join(QLatin1Char('\n'));
}

// The row's voucher (joined as CN) neither annulled nor deleted; a row whose
// voucher is missing stays.
const QString kNoAnulado = QStringLiteral("WHERE NOT(IFNULL(CN.Estado, 0) IN (3,21,22))\n");

} // namespace

QString SQLSifere(TOperacionSifere operacion, TDateTime desde, TDateTime hasta)
{
    // The arg call binds to the first literal alone, before the texts are concatenated, so the two
    // placeholders are the voucher's and the certificate's names. The joins are LEFT ones: a tax
    // row whose company, voucher or certificate is missing still reaches the grid, with NULL in
    // those columns.
    return QStringLiteral("SELECT OT.*,\n"
                          "       E.TIngBrutos AS CondicionIBB,\n"
                          "       E.NroIngBrutos,\n"
                          "       %1 AS NroCompletoComprobante,\n"
                          "       %2 AS NroCompletoComprobanteRet,\n"
                          "       E.Codigo AS CodEmp,\n"
                          "       E.Nombre AS NomEmp\n"
                          "FROM (")
               .arg(NombreYNro(QStringLiteral("CN"), QStringLiteral("TN")),
                    NombreYNro(QStringLiteral("CR"), QStringLiteral("TR"))) +
           FilasSifere(operacion, desde, hasta) +
           QStringLiteral(")AS OT\n"
                          "     LEFT JOIN Empresas AS E ON (E.Id_Empresa = OT.Id_Empresa)\n"
                          "     LEFT JOIN Comprobantes AS CN ON (CN.Id_Comprobante = OT.Id_Comprobante)\n"
                          "     LEFT JOIN TiposComprobantes AS TN ON (TN.Tipo = CN.TipoComprobante)\n"
                          "     LEFT JOIN Comprobantes AS CR ON (CR.Id_Comprobante = OT.Id_CompCertificado)\n"
                          "     LEFT JOIN TiposComprobantes AS TR ON (TR.Tipo = CR.TipoComprobante)\n") +
           kNoAnulado + QStringLiteral("ORDER BY OT.Fecha, OT.Id_OtroTributo");
}

// Both operations give the same column names, perceptions filling the applied voucher's with NULL,
// so that ArmarArchivoSifereBytes can look up one set of columns for either. A withholding comes
// back once per live application, so result rows are not lines of the file.
QString SQLExportSifere(TOperacionSifere operacion, TDateTime desde, TDateTime hasta)
{
    const bool ret = operacion == TOperacionSifere::Retenciones;
    QString sql = QStringLiteral("SELECT OT.Id_Provincia, OT.Fecha, OT.Importe,\n"
                                 "       C.NroCUIT, C.NroPtoVta, C.NroComprobante, C.TipoComprobante,\n");
    // What names the row to the user, and the currency of the amount.
    const QString nombre =
        QStringLiteral(",\n       %1 AS Nombre, OT.Id_Comprobante, OT.Id_OtroTributo, C.Divisa, C.CotizacionDivisa\n")
            .arg(NombreYNro(QStringLiteral("CN"), QStringLiteral("TN")));
    // The applied voucher of a withholding (none for a perception): every
    // live application row of the row's voucher comes, one result row each,
    // and the walk keeps the first one made (the least id). The rows of one
    // tax row follow one another: the order ends in its id.
    sql +=
        ret ? QStringLiteral("       CS.Id_ComprobanteAfectado AS IdAfectado, CS.Id_CompAfectadoSaldo AS IdAplicacion,"
                             " F.NroCUIT AS AfNroCUIT, F.NroPtoVta AS AfNroPtoVta,"
                             " F.NroComprobante AS AfNroComprobante, F.TipoComprobante AS AfTipoComprobante")
            : QStringLiteral("       NULL AS IdAfectado, NULL AS IdAplicacion, NULL AS AfNroCUIT, NULL AS AfNroPtoVta,"
                             " NULL AS AfNroComprobante, NULL AS AfTipoComprobante");
    // The fragment opens with a comma, so it must follow the applied voucher's columns, which end
    // without one.
    sql += nombre;
    sql += QStringLiteral("FROM (") + FilasSifere(operacion, desde, hasta) + QStringLiteral(")AS OT\n");
    sql += QStringLiteral("     LEFT JOIN Comprobantes AS CN ON (CN.Id_Comprobante = OT.Id_Comprobante)\n"
                          "     LEFT JOIN TiposComprobantes AS TN ON (TN.Tipo = CN.TipoComprobante)\n");
    // Alias C is the voucher that gives the tax id, the numbers and the currency: the certificate
    // for a withholding, the row's own voucher for a perception.
    sql += QStringLiteral("     LEFT JOIN Comprobantes AS C ON (C.Id_Comprobante = OT.%1)\n")
               .arg(ret ? QStringLiteral("Id_CompCertificado") : QStringLiteral("Id_Comprobante"));
    // The state test on the applications sits in the ON clause. In the WHERE it would act after
    // the join; here a withholding whose applications are all excluded still comes back once, with
    // NULL ids.
    if (ret)
        sql +=
            QStringLiteral("     LEFT JOIN ComprobantesAfectadosSaldos AS CS ON (CS.Id_Comprobante = OT.Id_Comprobante)"
                           "AND NOT(CS.Estado IN (3,22))\n"
                           "     LEFT JOIN Comprobantes AS F ON (F.Id_Comprobante = CS.Id_ComprobanteAfectado)\n");
    sql += kNoAnulado;
    // The walk tells one tax row from the next by a change of Id_OtroTributo, so rows of one id
    // must stay together. The application id is not part of the order, which is why the walk
    // compares those ids itself.
    sql += QStringLiteral("ORDER BY OT.Fecha, OT.Id_OtroTributo");
    return sql;
}

QChar LetraSifere(quint8 tipo)
{
    const char c = GetModeloComprobanteChar(tipo);
    // The blank is also a signal: LineaRetencionSifere replaces it with "A", while
    // LineaPercepcionSifere writes it as it is.
    return c == '\0' ? QLatin1Char(' ') : QLatin1Char(c);
}

QChar TipoSifere(quint8 tipo)
{
    // Sales and purchase sets are both tested, since a withholding may apply either kind. The "C"
    // given below also decides the sign of a perception's amount.
    if (NotasDeDebito.contains(tipo) || NotasDeDebitoCompra.contains(tipo))
        return QLatin1Char('D');
    if (NotasDeCredito.contains(tipo) || NotasDeCreditoCompra.contains(tipo))
        return QLatin1Char('C');
    return QLatin1Char('F');
}

namespace {

// Starts the line and writes the fields both designs share. Nueva comes first because the buffer
// is reused from row to row.
void Inicio(LineaBytes& l, int idProvincia, TDateTime fecha, const QString& cuit)
{
    l.Nueva();
    // Province 1 is written as 901.
    l.Numero(idProvincia + 900);
    l.Cuit(cuit);
    l.Fecha(fecha);
}

const FormatoImporte kImporteL11 = FormatoFFloatL11();

// A credit note's amount: "-" and the magnitude on the ten places left.
FormatoImporte FormatoNotaDeCredito()
{
    FormatoImporte f;
    // Ten places plus the "-" that the caller writes make eleven in all. The format's own sign is
    // off so that the minus is not written twice.
    f.ancho = 10;
    f.relleno = QLatin1Char('0');
    f.conSigno = false;
    f.separador = FormatoImporte::Separador::Coma;
    return f;
}
const FormatoImporte kImporteNotaDeCredito = FormatoNotaDeCredito();

} // namespace

void LineaRetencionSifere(LineaBytes& l, int idProvincia, TDateTime fecha, double importe, const TCompSifere& C,
                          const TCompSifere& F)
{
    // Sales invoices (a collection's) and purchase ones alike: the letter
    // is the type's.
    const QChar modelo = LetraSifere(F.TipoComprobante);
    // The fallback applies to the applied voucher's letter in withholdings alone.
    const QChar letra = modelo == QLatin1Char(' ') ? QLatin1Char('A') : modelo;
    Inicio(l, idProvincia, fecha, C.NroCUIT);
    // A point of sale "00012" keeps its last four digits, "0012".
    l.DigitosDer(C.NroPtoVta, 4);
    // The certificate's number takes sixteen places here, against eight for the voucher of a
    // perception.
    l.DigitosDer(C.NroComprobante, 16);
    l.Letra(TipoSifere(F.TipoComprobante).toLatin1());
    l.Letra(letra.toLatin1());
    // From here on the fields are the applied voucher's, with twelve places for the point of sale
    // and eight for the number. When nothing was applied the caller passes the certificate as F,
    // so its numbers appear twice in the line.
    l.DigitosDer(F.NroPtoVta, 12);
    l.DigitosDer(F.NroComprobante, 8);
    l.Importe(importe, kImporteL11);
}

void LineaPercepcionSifere(LineaBytes& l, int idProvincia, TDateTime fecha, double importe, const TCompSifere& C)
{
    const QChar tipo = TipoSifere(C.TipoComprobante);
    Inicio(l, idProvincia, fecha, C.NroCUIT);
    l.DigitosDer(C.NroPtoVta, 4);
    l.DigitosDer(C.NroComprobante, 8);
    l.Letra(tipo.toLatin1());
    l.Letra(LetraSifere(C.TipoComprobante).toLatin1());
    // A credit note lowers the perceptions claimed: "-" and the magnitude
    // on the ten places left, as FFloatL11 writes it otherwise.
    if (tipo == QLatin1Char('C')) {
        // The length is taken before the sign is written, so that an amount that does not fit can
        // be undone together with its "-".
        const qsizetype antes = l.Largo();
        l.Letra('-');
        try {
            l.Importe(importe, kImporteNotaDeCredito);
        } catch (...) {
            l.Recortar(antes);
            // The exception goes on to the caller: ArmarArchivoSifereBytes needs it to record the
            // row as exceeding its field.
            throw;
        }
    } else {
        l.Importe(importe, kImporteL11);
    }
}

QString LineaRetencionSifere(int idProvincia, TDateTime fecha, double importe, const TCompSifere& C,
                             const TCompSifere& F)
{
    // Uses a buffer of its own for a single line; an amount that does not fit raises from here
    // too, and no text is returned.
    LineaBytes l;
    LineaRetencionSifere(l, idProvincia, fecha, importe, C, F);
    return l.Texto();
}

QString LineaPercepcionSifere(int idProvincia, TDateTime fecha, double importe, const TCompSifere& C)
{
    LineaBytes l;
    LineaPercepcionSifere(l, idProvincia, fecha, importe, C);
    return l.Texto();
}

QString NombreArchivoSifere(TOperacionSifere operacion, const QString& nombreMes, const QString& anio)
{
    return (operacion == TOperacionSifere::Retenciones ? QStringLiteral("SIFERE Retenciones - ")
                                                       : QStringLiteral("SIFERE Percepciones - ")) +
           nombreMes + anio + QStringLiteral(".TXT");
}

TArchivoSifere ArmarArchivoSifere(TOperacionSifere operacion, TDateTime desde, TDateTime hasta,
                                  const std::function<void(const QString&)>& escribir)
{
    // Each line is decoded from Windows-1252 back to text for this callback; the counts and the
    // lists of rows left out come unchanged from the byte version.
    return ArmarArchivoSifereBytes(operacion, desde, hasta,
                                   [&escribir](QByteArrayView linea) { escribir(FromCp1252(linea.toByteArray())); });
}

// Writes one line per tax row and reports what was left out. Lines go to the callback as they are
// made and are not withdrawn when a later amount exceeds its field, so the caller must discard its
// output whenever Excedidas is not empty.
TArchivoSifere ArmarArchivoSifereBytes(TOperacionSifere operacion, TDateTime desde, TDateTime hasta,
                                       const EscritorLineasBytes& escribir)
{
    TArchivoSifere a;
    LineaBytes linea;
    CursorAdelante q(Conexion().MyConnection, SQLExportSifere(operacion, desde, hasta));
    // The voucher's columns and those of the applied voucher.
    struct ColumnasComp {
        ColumnaAdelante Cuit, PtoVta, Nro, Tipo;
    };
    // Columns are looked up once, before the walk; the names must match the aliases in
    // SQLExportSifere.
    const ColumnasComp cComp{q.columna("NroCUIT"), q.columna("NroPtoVta"), q.columna("NroComprobante"),
                             q.columna("TipoComprobante")};
    const ColumnasComp cAfectado{q.columna("AfNroCUIT"), q.columna("AfNroPtoVta"), q.columna("AfNroComprobante"),
                                 q.columna("AfTipoComprobante")};
    const ColumnaAdelante cProvincia = q.columna("Id_Provincia"), cFecha = q.columna("Fecha"),
                          cImporte = q.columna("Importe"), cIdAfectado = q.columna("IdAfectado"),
                          cNombre = q.columna("Nombre"), cIdComp = q.columna("Id_Comprobante"),
                          cDivisa = q.columna("Divisa"), cCotizacion = q.columna("CotizacionDivisa"),
                          cIdFila = q.columna("Id_OtroTributo"), cIdAplicacion = q.columna("IdAplicacion");
    // Reads the row the cursor is on, so it has to be called before the cursor moves.
    const auto comp = [&q](const ColumnasComp& col) {
        TCompSifere c;
        c.NroCUIT = q.s(col.Cuit);
        c.NroPtoVta = q.s(col.PtoVta);
        c.NroComprobante = q.s(col.Nro);
        c.TipoComprobante = quint8(q.i64(col.Tipo));
        return c;
    };
    bool hay = q.next();
    // At the top of each turn the cursor stands on the first result row of a tax row not yet
    // handled. The inner loop below leaves it on the next one, which is why the continue
    // statements need no advance of their own.
    while (hay) {
        const int provincia = int(q.i64(cProvincia));
        const TDateTime fecha = q.fecha(cFecha);
        // The amount in pesos: a voucher in another currency at its rate.
        double importe = q.d(cImporte);
        const QString divisa = q.s(cDivisa).trimmed();
        // An empty currency or one starting with P is taken as pesos. Otherwise 100 at a rate of
        // 850.5 becomes 85050; a rate of zero or less leaves the amount as stored.
        if (!divisa.isEmpty() && divisa.at(0).toUpper() != QLatin1Char('P') && q.d(cCotizacion) > 0)
            importe = ProductoRedondeado(importe, q.d(cCotizacion), 2);
        const TCompSifere C = comp(cComp);
        // The applied voucher: that of the first application made, among
        // the rows of this tax row (one for each live application); the
        // voucher itself when there is none or it names none.
        TCompSifere afectado = C;
        bool hayAplicacion = false;
        qint64 primeraAplicacion = 0;
        // Keeps the application with the least id seen so far: ids 12, 7 and 9 in that order end
        // with 7. A NULL id means the join found no application, and one that names no voucher
        // puts C back.
        const auto aplicacion = [&] {
            if (q.nulo(cIdAplicacion) || (hayAplicacion && q.i64(cIdAplicacion) >= primeraAplicacion))
                return;
            hayAplicacion = true;
            primeraAplicacion = q.i64(cIdAplicacion);
            afectado = q.nulo(cIdAfectado) ? C : comp(cAfectado);
        };
        aplicacion();
        // The row as the grid names it, made only for a row left out.
        const QString nombre = q.s(cNombre);
        const qint64 idComp = q.i64(cIdComp);
        // Runs after the cursor has moved on, so it uses the name, date and id already copied from
        // the row rather than the cursor.
        const auto fila = [&] {
            const QString n = nombre.trimmed();
            return FDate(fecha) + QStringLiteral(" - ") +
                   (n.isEmpty() ? QStringLiteral("Comprobante Id %1").arg(idComp) : n);
        };
        const qint64 idFila = q.i64(cIdFila);
        // Consumes the remaining applications of this tax row. At the end of the data hay turns
        // false, and the outer loop stops once this last row is written.
        while ((hay = q.next()) && q.i64(cIdFila) == idFila)
            aplicacion();
        // Tested before the line is built, so a customs perception is reported as left out and its
        // amount is never checked against the field's width.
        if (operacion == TOperacionSifere::Percepciones && ComprobantesDeImportacion.contains(C.TipoComprobante)) {
            a.Omitidas << TFilaOmitida{fila(), kSifereMotivoAduana};
            continue;
        }
        try {
            if (operacion == TOperacionSifere::Retenciones)
                LineaRetencionSifere(linea, provincia, fecha, importe, C, afectado);
            else
                LineaPercepcionSifere(linea, provincia, fecha, importe, C);
            escribir(linea.Bytes());
        } catch (const ImporteExcedido& e) {
            // The walk goes on after an amount that does not fit, so the user gets all such rows
            // at once. Other exceptions, those of the callback included, leave the function.
            a.Excedidas << TFilaOmitida{fila(), e.text()};
            continue;
        }
        ++a.Lineas;
    }
    return a;
}

TSifere::TSifere() = default;

TResultadoPantalla TSifere::Consultar(const TOpcionesSifere& o)
{
    TResultadoPantalla r;
    // Closing the grid first means that a failure further down leaves no rows of an earlier query
    // on show.
    MyQRets.close();
    Total = 0;
    m_periodo = PeriodoDeCajas(o.IndiceMes, o.TextoAnio);
    // Kept with the period for GenerarArchivo, which compares its options with these and takes its
    // dates from here.
    m_opciones = o;
    m_consulta.SetSQLOri(SQLSifere(o.Operacion, m_periodo.Desde, m_periodo.Hasta));
    m_consulta.Nueva();
    m_consulta.Abrir(MyQRets, QStringLiteral("FrmSifereWebIBBRetPerc_Sufridas"), QStringLiteral("MyQRets"));
    if (!HayFilas()) {
        r.Info(kSifereSinOperaciones);
        return r;
    }
    // Adds up the amounts as the grid holds them, customs perceptions included.
    Total = SumarColumna(MyQRets, QStringLiteral("Importe"));
    return r;
}

TResultadoPantalla TSifere::GenerarArchivo(const TOpcionesSifere& o, const TPreguntasPantalla& preguntas)
{
    TResultadoPantalla r;
    // With no rows listed, or options changed since the last Consultar, it returns an empty result
    // without a message; the file is made for the month and operation last consulted.
    if (!HayFilas() || !(o == m_opciones))
        return r;
    // Beside the file proposed: a new file there takes them by a rename.
    const QString propuesto = NombreArchivoSifere(o.Operacion, ItemsMeses().value(o.IndiceMes), o.TextoAnio);
    const std::unique_ptr<TextoExportTemporal> temporal =
        TextoExportTemporal::JuntoAPropuesto(RutaInicialGuardar(propuesto));
    TextoExportTemporal& texto = *temporal;
    // All lines go to the temporary text before the user is asked for a name, so an amount that
    // does not fit is found while the destination is still untouched.
    const TArchivoSifere archivo = ArmarArchivoSifereBytes(o.Operacion, m_periodo.Desde, m_periodo.Hasta,
                                                           [&texto](QByteArrayView l) { texto.AgregarBytes(l); });
    if (!archivo.Excedidas.isEmpty()) {
        r.Omitidas = archivo.Excedidas;
        r.Error(MensajeImportesExcedidos(archivo.Excedidas));
        return r;
    }
    // An agency file never leaves with a wrong company CUIT unnoticed.
    if (!SeguirConCuitEmpresa(preguntas))
        return r;
    FileDialogRequest pedido;
    pedido.caption = QStringLiteral("Guardar como");
    pedido.path = propuesto;
    pedido.filter = QStringLiteral("Archivos de texto (*.txt);;Todos los archivos (*)");
    const std::optional<QString> nombre = preguntas.PedirArchivoAGuardar(pedido);
    // Cancelling or giving an empty name ends here with nothing written.
    if (!nombre || nombre->isEmpty())
        return r;
    // When customs perceptions were all there was, no file is written and no success is told, but
    // the rows left out are still reported below.
    if (!texto.Vacio()) {
        EscribirModoAgregar(*nombre, texto);
        r.Archivos << *nombre;
        r.Info(kSifereGenerado);
    }
    r.Omitidas = archivo.Omitidas;
    if (!r.Omitidas.isEmpty())
        r.Error(MensajeFilasOmitidas(r.Omitidas, QStringLiteral("Una percepción no se incluyó en el archivo:"),
                                     QStringLiteral("%1 percepciones no se incluyeron en el archivo:")));
    return r;
}

} // namespace trv
