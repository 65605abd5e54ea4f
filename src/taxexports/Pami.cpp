/*
 * Takes a voucher from the database to text records and a PDF on disk. ExportarComp2Pami drives
 * it: TDtPami::ExecQ loads the voucher into memory, ArmaCompPami and NombresPami turn that data
 * into records and paths without touching database or disk, and the drawing function gets the same
 * loaded data. Two pieces of state live outside the objects: the work table CompsTMP, which has to
 * be built before it is read, and the form variables, which are reset and filled before printing.
 * Failures while writing or drawing are gathered as texts, so the final message can tell which
 * files exist and why others do not.
 */
#include "taxexports/Pami.h"

#include "core/data/DataCursor.h"
#include "core/data/DataModule.h"
#include "core/data/Divisas.h"
#include "core/data/LecturaValores.h"
#include "core/data/ServiciosDataModule.h"
#include "core/seam/AppError.h"
#include "core/settings/ArchivosTexto.h"
#include "core/settings/ProgramFolder.h"
#include "core/text/Decimal.h"
#include "core/text/Numeros.h"
#include "core/text/SqlTexto.h"
#include "core/text/Textos.h"
#include "printing/Formularios.h"
#include "printing/RptForms.h"
#include "printing/VariablesFormulario.h"
#include "taxexports/ExportArchivo.h"
#include "taxexports/ExportFormato.h"
#include "taxexports/SiapServiciosPublicos.h"
#include "vouchers/Comprobantes.h"
#include "vouchers/ComprobantesLectura.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlQuery>
#include <QSqlRecord>

namespace trv {

namespace {

// Year, month and day in that order; the second header record relies on it when it takes the first
// six characters as the period.
QString Fecha8(TDateTime f) { return FDate(f, FormatoFecha::AnioMesDia); }

// Only the first letter of the currency counts, in upper case, and an empty or blank currency is
// treated as 'P'. The code is filled with blanks to three characters so that the fields after it
// keep their columns.
QString Moneda(const QString& divisa)
{
    const QString d = divisa.trimmed();
    const char cod = d.isEmpty() ? 'P' : d.at(0).toUpper().toLatin1();
    return CompletarDer(GetEqMonedaAFIP(cod), 3, QLatin1Char(' '));
}

QString Ceros(int n) { return QString(n, QLatin1Char('0')); }

QString Blancos(int n) { return QString(n, QLatin1Char(' ')); }

// The text of the lines file's quantity: "0.00000" with its digits only.
QString Cantidad12(double cantidad)
{
    // The decimal separator is dropped, so the last five digits are the decimals: 2.5 becomes
    // "2.50000", then "250000", then "000000250000".
    return CompletarIzq(SoloNumerosEnteros(FormatFloat(QStringLiteral("0.00000"), cantidad)), 12, QLatin1Char('0'));
}

// The casts make the sum and the product exact decimal arithmetic instead of floating point. ExecQ
// finds PrecioConIVA and ImporteLinea by these aliases, so a rename has to be made in both places.
// Rows in state 22 are left out, and Id_Venta settles the order of rows that share a line number.
const QString kSqlDetalle = QStringLiteral(
    "SELECT D.*,\n"
    "       CAST(D.Precio AS DECIMAL(30,9)) + CAST(D.ImporteIVA AS DECIMAL(30,9))AS PrecioConIVA,\n"
    "       CAST(D.Cantidad AS DECIMAL(30,9)) * (CAST(D.Precio AS DECIMAL(30,9)) + CAST(D.ImporteIVA AS DECIMAL(30,9)))AS ImporteLinea\n"
    "FROM ComprobantesDetalles AS D\n"
    "WHERE (D.Id_Comprobante = %1)AND NOT(D.Estado = 22)\n"
    "ORDER BY D.NroDeRenglon, D.Id_Venta");

} // namespace

// Builds the records by position alone: there are no separators, so adding, removing or resizing
// one piece shifts everything after it. Amounts that several records share are formatted once at
// the top, which keeps the total identical in the header and sales files.
TContenidoPami ArmaCompPami(const TCompPami& c, const QList<TTasaPami>& tasas, const QList<TLineaPami>& lineas,
                            const QString& cuitEmpresaActiva)
{
    TContenidoPami r;
    const QString T = FFloatL15(c.Total);
    const QString cero = FFloatL15(0);
    const QString fecha = Fecha8(c.Fecha);
    const QString codigo = QString::number(c.TipoAFIP);
    const QString moneda = Moneda(c.Divisa);
    const QString cotizacion = FFloatL46(c.CotizacionDivisa);
    // How many rate records the VAT-rate file holds.
    const QString cantTasas = QString::number(qMin<qsizetype>(tasas.size(), 9));
    const QString nombre30 = FStrS(c.NombreEmpresa, 30);

    QString cab = QStringLiteral("1") + fecha + FStrNum(codigo, 2) + QStringLiteral(" ") + FStrNum(c.NroPtoVta, 4) +
                  FStrNum(c.NroComprobante, 8) + FStrNum(c.NroComprobante, 8) + QStringLiteral("001") +
                  FStrNum(QString::number(c.TipoDocEmpresa), 2) + FStrNum(FCuit(c.NroCUIT), 11) + nombre30 + T;
    // The loops hold places for amounts that are written as zero. Together with the two totals
    // they make eleven consecutive amounts: total, four zeros, total, five zeros.
    for (int i = 0; i < 4; ++i)
        cab += cero;
    cab += T;
    for (int i = 0; i < 5; ++i)
        cab += cero;
    cab += FStrNum(QString::number(c.CodCondIva), 2) + moneda + cotizacion + cantTasas + QStringLiteral("E") + c.CAE +
           Fecha8(c.VtoCAE) + Blancos(8);
    r.Cabecera << cab;
    // The date is cut to year and month here, so 20240315 gives 202403. Each run of 60 zeros fills
    // the room of four 15-character amounts.
    r.Cabecera << QStringLiteral("2") + fecha.left(6) + Blancos(13) + QStringLiteral("00000001") + Blancos(17) +
                      FCuit(cuitEmpresaActiva) + Blancos(22) + T + Ceros(60) + T + Ceros(60) + Blancos(62);

    // The same voucher data as in the header, but with other widths: code, point of sale and
    // number take 3, 5 and 20 characters here against 2, 4 and 8 there. The pieces cannot be
    // shared between the two records.
    r.Ventas << fecha + FStrNum(codigo, 3) + FStrNum(c.NroPtoVta, 5) + FStrNum(c.NroComprobante, 20) +
                    FStrNum(c.NroComprobante, 20) + FStrNum(QString::number(c.TipoDocEmpresa), 2) +
                    QStringLiteral("000000000") + FStrNum(FCuit(c.NroCUIT), 11) + nombre30 + T + cero + cero + T +
                    cero + cero + cero + cero + moneda + cotizacion + cantTasas + QStringLiteral("E") + cero +
                    QStringLiteral("00000000");

    // Each record repeats the voucher's code, point of sale and number in the widths of the sales
    // record, which ties the rate to its voucher. The internal rate id is translated to the
    // agency's code. A voucher without rates gives an empty list.
    for (const TTasaPami& t : tasas)
        r.Alicuotas << FStrNum(codigo, 3) + FStrNum(c.NroPtoVta, 5) + FStrNum(c.NroComprobante, 20) +
                           FFloatL15(t.NetoGravado) + FStrNum(QString::number(CodigoTasaIVAAfip(t.IdTasaIVA)), 4) +
                           FFloatL15(t.ImporteIVA);

    // Code, point of sale and number use the narrower widths of the header record, not those of
    // the sales record.
    for (const TLineaPami& l : lineas)
        r.Detalle << FStrNum(codigo, 2) + QStringLiteral(" ") + fecha + FStrNum(c.NroPtoVta, 4) +
                         FStrNum(c.NroComprobante, 8) + FStrNum(c.NroComprobante, 8) + Cantidad12(l.Cantidad) +
                         QStringLiteral("07") + FFloatL15(l.PrecioConIVA) + FFloatL16(0) + FFloatL16(0) +
                         FFloatL15(l.Importe) + QStringLiteral("00000") + QStringLiteral("E ") +
                         FStrS(l.Descripcion, 75);
    return r;
}

TArchivosPami NombresPami(const QString& carpetaPrograma, const QString& cuitEmpresaActiva, const TCompPami& c)
{
    // The prefix names both the folder and every file in it, and depends only on the company's tax
    // id and the voucher's code, point of sale and number. Exporting the same voucher again
    // therefore reaches the same paths, while another company's voucher with the same number gets
    // its own folder.
    TArchivosPami a;
    a.Prefijo = FCuit(cuitEmpresaActiva) + QLatin1Char('_') + FStrNum(QString::number(c.TipoAFIP), 2) +
                QLatin1Char('_') + FStrNum(c.NroPtoVta, 4) + QLatin1Char('_') + FStrNum(c.NroComprobante, 8);
    a.Carpeta = QDir(QDir(carpetaPrograma).filePath(kCarpetaPami)).filePath(a.Prefijo);
    const QDir d(a.Carpeta);
    a.Cabecera = d.filePath(a.Prefijo + QStringLiteral("_CABECERA.txt"));
    a.Alicuotas = d.filePath(a.Prefijo + QStringLiteral("_ALICUOTAS.txt"));
    a.Ventas = d.filePath(a.Prefijo + QStringLiteral("_VENTAS.txt"));
    a.Detalle = d.filePath(a.Prefijo + QStringLiteral("_DETALLE.txt"));
    a.Pdf = d.filePath(a.Prefijo + QStringLiteral(".pdf"));
    return a;
}

QString TDtPami::ScriptCompsTMP(qint64 IdComp)
{
    return ScriptTablaCompsTMP({QStringLiteral("WHERE (F.Id_Comprobante = %1)").arg(Int64MySqlStr(IdComp))}, true);
}

bool TDtPami::ExecQ(qint64 IdComp)
{
    // Everything is emptied first, so an object used again never shows the previous voucher's data
    // after a false result. An id of zero or less ends here without a query.
    Comp = TCompPami{};
    Tasas.clear();
    Lineas.clear();
    if (IdComp <= 0)
        return false;
    // This has to run before the SELECT below, which reads the table the script builds.
    ExecuteScriptSQL(ScriptCompsTMP(IdComp), false, false);
    QSqlQuery q = Conexion().query(QStringLiteral("SELECT *\nFROM CompsTMP"), QSql::LowPrecisionDouble);
    if (!q.next())
        return false;
    const QSqlRecord r = q.record();
    // Reads a column of the current row by name. A name the table lacks gives an invalid value,
    // which toInt turns into 0 without an error, so check the spelling when adding a column. It
    // works on the live query and must not be used after q.finish().
    const auto v = [&](const char* n) { return q.value(r.indexOf(QLatin1String(n))); };
    Comp.IdComprobante = IdComp;
    Comp.Fecha = VariantAFecha(v("Fecha"));
    Comp.TipoComprobante = v("TipoComprobante").toInt();
    Comp.TipoAFIP = v("TipoAFIP").toInt();
    Comp.NroPtoVta = VariantATexto(v("NroPtoVta"));
    Comp.NroComprobante = VariantATexto(v("NroComprobante"));
    Comp.ComprobanteCompleto = VariantATexto(v("ComprobanteCompleto"));
    Comp.TipoDocEmpresa = v("TipoDocEmpresa").toInt();
    Comp.NroCUIT = VariantATexto(v("NroCUIT"));
    Comp.NombreEmpresa = VariantATexto(v("NombreEmpresa"));
    Comp.CodCondIva = v("CodCondIva").toInt();
    Comp.Divisa = VariantATexto(v("Divisa"));
    Comp.CotizacionDivisa = VariantAReal(v("CotizacionDivisa"));
    Comp.Total = VariantAReal(v("Total"));
    q.finish();
    // A credit note's amounts are written without their sign.
    const bool credito = NotasDeCredito.contains(Comp.TipoComprobante);
    if (credito)
        Comp.Total = PasarAPositivo(Comp.Total);
    Comp.CAE = GetCAIEComprobante(qint32(IdComp));
    Comp.VtoCAE = GeFVtotCAIEComprobante(qint32(IdComp));

    // Amounts are cut to cents, not rounded: 12.349 gives 12.34. TRUNCATE cuts toward zero, so
    // -12.349 gives -12.34 and the change of sign below yields the same cents as a positive
    // amount. The order by row id keeps the records in the same sequence on every export.
    QSqlQuery t =
        Conexion().query(QStringLiteral("SELECT I.Id_TasaIVA,\n"
                                        "       TRUNCATE(CAST(I.BaseImp AS DECIMAL(30,9)), 2)AS NetoGravado,\n"
                                        "       TRUNCATE(CAST(I.ImporteIVA AS DECIMAL(30,9)), 2)AS ImporteIVA\n"
                                        "FROM ComprobantesTasasIva AS I\n"
                                        "WHERE (I.Id_Comprobante = %1)AND NOT(I.Estado = 22)\n"
                                        "ORDER BY I.Id_CompTasasIVA")
                             .arg(Int64MySqlStr(IdComp)),
                         QSql::LowPrecisionDouble);
    while (t.next()) {
        const Fila f(t.record());
        TTasaPami x{int(f.i64("Id_TasaIVA")), f.d("NetoGravado"), f.d("ImporteIVA")};
        if (credito) {
            x.NetoGravado = PasarAPositivo(x.NetoGravado);
            x.ImporteIVA = PasarAPositivo(x.ImporteIVA);
        }
        Tasas << x;
    }
    t.finish();

    QSqlQuery d = Conexion().query(kSqlDetalle.arg(Int64MySqlStr(IdComp)), QSql::LowPrecisionDouble);
    const QSqlRecord rd = d.record();
    // Column positions are looked up once, before the loop, instead of by name for each row.
    const int iCant = rd.indexOf(QStringLiteral("Cantidad")), iPrecio = rd.indexOf(QStringLiteral("PrecioConIVA")),
              iImp = rd.indexOf(QStringLiteral("ImporteLinea")),
              iDesc = rd.indexOf(QStringLiteral("DescripcionArticulo"));
    while (d.next())
        Lineas << TLineaPami{VariantAReal(d.value(iCant)), VariantAReal(d.value(iPrecio)), VariantAReal(d.value(iImp)),
                             VariantATexto(d.value(iDesc))};
    d.finish();
    return true;
}

// Works in a fixed order: type name, form, variables, printing. The form is looked up before the
// variables are reset, so a missing form raises its error without disturbing them.
void ImprimirPdfPami(const TDtPami& datos, const QString& archivoPdf)
{
    const TCompPami& c = datos.Comp;
    // The voucher's form: "forms.ini", section Frm1, key the type's name.
    QSqlQuery t =
        Conexion().query(QStringLiteral("SELECT Nombre FROM TiposComprobantes WHERE Tipo = %1").arg(c.TipoComprobante));
    // A type without a row gives an empty name, and the form is then looked up under that empty
    // key.
    const QString nombreTipo = t.next() ? Fila(t.record()).s("Nombre").trimmed() : QString();
    t.finish();
    QString formulario;
    if (!GetFormINI(1, nombreTipo, formulario))
        throw AppError(QStringLiteral("no hay formulario de impresión para \"%1\" en %2 (sección Frm1).")
                           .arg(nombreTipo, NomArchFormsINI));

    // The voucher's values into the form variables.
    ResetVarFormulario();
    // Values that appear once on the form go to row 1 by default; the voucher's lines pass their
    // own row, counted from 1.
    const auto poner = [](const char* nombre, const QVariant& valor, int renglon = 1, quint8 decimales = 2) {
        SetVarFormulario(QLatin1String(nombre), renglon, valor, decimales);
    };
    const qint64 idEntidad = GetIdEntidadActiva();
    poner("NombreEmisor", GetRazonSocialEntidad(idEntidad));
    poner("CuitEmisor", FormatCUIT(GetNroCUITEntidad(idEntidad)));
    poner("FechaComprobante", ToQDate(c.Fecha));
    poner("NombreComprobante", nombreTipo);
    const QString numero = FStrNumDer(c.NroPtoVta, 4) + QLatin1Char('-') + FStrNumDer(c.NroComprobante, 8);
    poner("NroComprobante", numero);
    poner("NroCompYNroPtoVta", numero);
    poner("NombreYNroCompleto", c.ComprobanteCompleto);
    poner("NombreCliente", c.NombreEmpresa);
    poner("NroCUITCliente", c.NroCUIT);
    poner("TotalComprobante", c.Total);
    int renglon = 0;
    for (const TLineaPami& l : datos.Lineas) {
        // The form has a fixed number of rows, and lines beyond it are not drawn. The limit
        // concerns the PDF only: the lines file gets its records from the full list.
        if (++renglon > kCantRenglonesVarFrm)
            break;
        poner("CantidadRn", l.Cantidad, renglon);
        poner("DescripcionRn", l.Descripcion, renglon);
        poner("ImporteUnitFinalRn", l.PrecioConIVA, renglon);
        poner("ImporteTotalRn", l.Importe, renglon);
        poner("ImporteTotalFinalRn", l.Importe, renglon);
    }
    const TResultadoPantalla impreso =
        ImprimeFormulario(c.ComprobanteCompleto, formulario, archivoPdf, false, false, true, 1, 0);
    // Any message from the printing counts as a failure and becomes the error's text, which the
    // export then shows as the reason.
    if (!impreso.Mensajes.isEmpty())
        throw AppError(impreso.TextosMensajes().join(QLatin1Char(' ')));
}

TResultadoPantalla ExportarComp2Pami(qint64 IdComp, const TImprimirPdfPami& imprimir,
                                     const TPreguntasPantalla& preguntas)
{
    TResultadoPantalla r;
    TDtPami dt;
    if (!dt.ExecQ(IdComp)) {
        r.Error(QStringLiteral("No se encontró el comprobante Id %1: no se exportó nada.").arg(IdComp));
        return r;
    }
    // Asked once the voucher is known to exist and before any folder or file is made, so stopping
    // here leaves the disk as it was.
    if (!SeguirConCuitEmpresa(preguntas)) {
        r.Info(QStringLiteral("No se exportó el comprobante: la C.U.I.T. de la empresa no es válida."));
        return r;
    }
    const QString cuitEmpresa = GetNroCUITEntidad(GetIdEntidadActiva());
    const TContenidoPami contenido = ArmaCompPami(dt.Comp, dt.Tasas, dt.Lineas, cuitEmpresa);
    const TArchivosPami a = NombresPami(ProgramFolder(), cuitEmpresa, dt.Comp);

    QStringList fallas;
    // An existing folder counts as success. When it cannot be made, neither the text files nor the
    // PDF are tried, and the message at the end lists all five as not generated.
    if (!QDir().mkpath(a.Carpeta)) {
        fallas << QStringLiteral("No se pudo crear la carpeta %1.").arg(QDir::toNativeSeparators(a.Carpeta));
    } else {
        // The four text files start afresh, together.
        const auto bytes = [](const QStringList& registros) {
            // Joins the records into the whole content of a file; an empty list gives empty
            // content.
            QByteArray b;
            for (const QString& reg : registros)
                b += BytesLineaTxt(reg);
            return b;
        };
        try {
            GrupoArchivosTxt grupo;
            grupo.Reemplazar(a.Cabecera, bytes(contenido.Cabecera));
            grupo.Reemplazar(a.Alicuotas, bytes(contenido.Alicuotas));
            grupo.Reemplazar(a.Ventas, bytes(contenido.Ventas));
            grupo.Reemplazar(a.Detalle, bytes(contenido.Detalle));
            grupo.Confirmar();
            // The names are noted only after Confirmar returns. If any step of the group raises an
            // error, none of the four is reported as written.
            for (const QString& f : {a.Cabecera, a.Alicuotas, a.Ventas, a.Detalle})
                r.Archivos << f;
        } catch (const AppError& e) {
            // The failure is kept and the work goes on, so the PDF is still tried when the text
            // files could not be written.
            fallas << e.text();
        }
        QString error;
        // A PDF of an earlier export never passes for this one's.
        QFile::remove(a.Pdf);
        try {
            if (imprimir)
                imprimir(dt, a.Pdf);
        } catch (const AppError& e) {
            error = e.text();
        }
        // The absence of an error is not enough: the file must also be on disk. With an empty
        // drawing function nothing is drawn, and the PDF is reported as not generated, without a
        // reason.
        if (imprimir && error.isEmpty() && QFileInfo::exists(a.Pdf))
            r.Archivos << a.Pdf;
        else
            fallas << QStringLiteral("No se pudo generar el PDF del comprobante%1")
                          .arg(error.isEmpty() ? QStringLiteral(".") : QStringLiteral(": ") + error);
    }

    const QString carpeta = QDir::toNativeSeparators(a.Carpeta + QLatin1Char('/'));
    if (r.Archivos.size() == 5) {
        r.Info(QStringLiteral("La Exportacion del comprobante ") + a.Prefijo +
               QStringLiteral(" se ha realizado correctamente en ") + carpeta);
        return r;
    }
    QStringList escritos, faltan;
    // Sorts the five paths into written and missing by comparing full paths, so the entries in
    // r.Archivos must be the very strings of NombresPami. The message shows only the file names,
    // since the folder is already in its first line.
    for (const QString& f : a.Todos())
        (r.Archivos.contains(f) ? escritos : faltan) << QFileInfo(f).fileName();
    QString t =
        QStringLiteral("La Exportacion del comprobante ") + a.Prefijo + QStringLiteral(" no se completó en ") + carpeta;
    t += QStringLiteral("\nArchivos generados: ") +
         (escritos.isEmpty() ? QStringLiteral("ninguno") : escritos.join(QStringLiteral(", ")));
    t += QStringLiteral("\nArchivos no generados: ") + faltan.join(QStringLiteral(", "));
    for (const QString& f : fallas)
        t += QLatin1Char('\n') + f;
    r.Error(t);
    return r;
}

} // namespace trv
