/*
 * Builds a fixed-position text file with one line per sales voucher of a month. SetOpciones turns
 * the chosen month into two dates, ExecQ gathers the vouchers of that range into the temporary
 * table CompsTMP and copies them to m_filas, and three further reads add the rate, the quantity
 * and the authorisation mark. Exportar drives the run: it turns the rows into lines in a temporary
 * text, asks its questions, and touches the chosen file at the very end. The readers depend on
 * CompsTMP and m_filas being filled first, so their order inside ExecQ matters.
 * ScriptTablaCompsTMP stands outside the class and takes its conditions as a parameter.
 */
#include "taxexports/SiapServiciosPublicos.h"

#include "core/data/DataModule.h"
#include "core/data/EsperasServidor.h"
#include "core/data/LecturaValores.h"
#include "core/data/ServiciosDataModule.h"
#include "core/seam/Progreso.h"
#include "core/settings/ArchivosTexto.h"
#include "core/text/Conjuntos.h"
#include "core/text/Fechas.h"
#include "core/text/SqlTexto.h"
#include "core/text/Textos.h"
#include "taxexports/ExportArchivo.h"
#include "taxexports/ExportFormato.h"
#include "taxexports/ExportPeriodo.h"
#include "vouchers/Comprobantes.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QSqlQuery>
#include <QSqlRecord>

#include <cmath>

namespace trv {

namespace {

// Gross-income perception columns, by province id (1 to 24).
const char* const kProvincias[24] = {"Caba",           "BsAs",
                                     "Catamarca",      "Cordoba",
                                     "Corrientes",     "Chaco",
                                     "Chubut",         "EntreRios",
                                     "Formosa",        "Jujuy",
                                     "LaPampa",        "LaRioja",
                                     "Mendoza",        "Misiones",
                                     "Neuquen",        "RioNegro",
                                     "Salta",          "SanJuan",
                                     "SanLuis",        "SantaCruz",
                                     "SantaFe",        "SantiagoDelEstero",
                                     "TierraDelFuego", "Tucuman"};

// VAT rate ids of the per-rate columns.
const struct {
    // The suffix completes the column names GrabadoIVA and IVA, and the id is matched against
    // Id_TasaIVA: the entry "21" with id 5 yields GrabadoIVA21 and IVA21. The table is walked
    // twice, for the helper table and for CompsTMP, so a new entry appears in both.
    const char* sufijo;
    int id;
} kTasas[] = {{"0", 3}, {"025", 7}, {"105", 4}, {"21", 5}, {"27", 6}};

// The members of a type set as the list inside an SQL IN condition.
QString ListaIN(const SetOfTipoComprobante& s)
{
    // The type numbers are copied into a byte set because SetOfToStrIN works on that kind of set.
    TSetOfByte b;
    for (int n : s.members())
        b.set(std::size_t(n));
    return SetOfToStrIN(b);
}

// A stored real taken as the decimal it was written as, then truncated to
// cents (TRUNCATE on the real itself would cut its binary value).
QString Trunc2(const QString& expr) { return QStringLiteral("TRUNCATE(CAST(%1 AS DECIMAL(30,9)), 2)").arg(expr); }

// Keeps all nine decimals, for values that are summed first; Trunc2 is for the finished sum.
// Cutting each row instead would lose cents: 0.005 twice adds up to 0.01, but to 0.00 if each is
// cut.
QString Dec(const QString& expr) { return QStringLiteral("CAST(%1 AS DECIMAL(30,9))").arg(expr); }

// Upper case, filled right with blanks, after LimpiarTexto.
QString Texto(const QString& s, int ancho) { return FStrS(LimpiarTexto(s), ancho); }

QString Blancos(int n) { return QString(n, QLatin1Char(' ')); }

// An invalid date, such as one read from NULL, is handed to FDate as zero instead of being
// converted.
QString Fecha8(const QDate& d) { return FDate(d.isValid() ? ToTDateTime(d) : 0, FormatoFecha::AnioMesDia); }

// The tax id's digits form no number other than zero.
bool SinCuit(const QString& cuit)
{
    // A text without digits skips the loop and counts as having no tax id, the same as
    // "00-00000000-0"; one digit other than zero is enough to return false.
    const QString digitos = SoloNumerosEnteros(cuit);
    for (const QChar c : digitos)
        if (c != QLatin1Char('0'))
            return false;
    return true;
}

// These three stand in for a missing address, town and postal code. They pass through Texto, so
// the file shows them in upper case, and PreguntaRellenosServiciosPublicos quotes them that way:
// change both together.
const QString kDomicilio = QStringLiteral("Domicilio");
const QString kLocalidad = QStringLiteral("Localidad");
const QString kCodPostal = QStringLiteral("7777");

} // namespace

// Maps the voucher's CodCondIva to the two-character code of fields 12 and 18. Several conditions
// share a code (2 and 6 give "01", 4 and 8 give "04"), so the mapping cannot be reversed. An id
// outside the list gives an empty text, which the line pads to two blanks to keep the later fields
// in position.
QString GetIdImpositivo(int codCondIva)
{
    switch (codCondIva) {
    case 1: return QStringLiteral("05");
    case 2: return QStringLiteral("01");
    case 3: return QStringLiteral("02");
    case 4: return QStringLiteral("04");
    case 5: return QStringLiteral("03");
    case 6: return QStringLiteral("01");
    case 7: return QStringLiteral("06");
    case 8: return QStringLiteral("04");
    case 9: return QStringLiteral("07");
    case 10: return QStringLiteral("08");
    case 15: return QStringLiteral("10");
    default: return QString();
    }
}

// The path is shown with the platform's own separators; the caller keeps using the original text
// to open the file.
QString PreguntaReemplazarServiciosPublicos(const QString& archivo)
{
    return QStringLiteral("El archivo %1 ya existe.\n¿Desea reemplazarlo?").arg(QDir::toNativeSeparators(archivo));
}

// The month is padded to two digits, so year 2024 and month 3 give
// CBTES_SERVICIOS_PUBLICOS_202403.TXT.
QString NombreArchivoServiciosPublicos(int anio, int mes)
{
    return QStringLiteral("CBTES_SERVICIOS_PUBLICOS_") + QString::number(anio) +
           QStringLiteral("%1").arg(mes, 2, 10, QLatin1Char('0')) + QStringLiteral(".TXT");
}

// Appends the fields strictly in order, since a reader finds them by position; the numbers at the
// right are the field numbers. Changing one width shifts whatever follows it. The function reads
// nothing but its two arguments, and an ImporteExcedido raised while formatting goes up to
// Exportar, which sets the voucher apart.
QString LineaServiciosPublicos(const TFilaServiciosPublicos& f, const TOpcionesServiciosPublicos& o)
{
    const bool sinCuit = SinCuit(f.CUIT);
    // A voucher without a usable tax id is declared with document type 99, whatever type the
    // company has stored. The type and the number are formatted once and repeated in three places
    // of the line, so the three always agree.
    const QString doc = FStrNum(QString::number(sinCuit ? 99 : f.TipoDocumento), 2);
    const QString cuit = FStrNum(SoloNumerosEnteros(f.CUIT), 20);
    const QString nombre = LimpiarTexto(f.NombreEmpresa);
    const QString n50 = FStrS(nombre, 50);
    const QString kind = Texto(GetIdImpositivo(f.CodCondIva), 2);
    // The trimmed text serves just for the test, so a town made of blanks counts as missing and
    // takes the filler. RellenosServiciosPublicos repeats this test, and those for the address and
    // postal code below, to count the affected vouchers: keep them alike.
    const QString localidad = f.LocalidadEmpresa.trimmed().isEmpty() ? kLocalidad : f.LocalidadEmpresa;
    const QString fecha = Fecha8(f.FechaLibroIVA);
    // The remainder keeps one digit, as fields 70 and 113 are one character wide: code 5 gives
    // "5".
    const QString tasa = QString::number(f.CodigoTasa % 10);
    const QString cero15 = FFloatL15(0);

    QString l;
    // Reserves memory for the whole line up front; it does not check or enforce the final length.
    l.reserve(kAnchoLineaServPub);
    l += FStrNum(QString::number(f.TipoAFIP), 3);                                             // 1, whole
    l += FStrNum(f.NroPtoVta, 5);                                                             // 2
    // The same voucher number is written twice, at width 8 and again at width 50.
    l += FStrNum(f.NroComprobante, 8);                                                        // 3
    l += FStrNum(f.NroComprobante, 50);                                                       // 4
    l += fecha;                                                                               // 5
    l += o.Agua ? QStringLiteral("A") : QStringLiteral("E");                                  // 6
    l += FSiNo(o.DisponeInfoUsuario);                                                         // 7
    l += doc;                                                                                 // 8
    l += cuit;                                                                                // 9
    l += n50;                                                                                 // 10
    l += n50;                                                                                 // 11
    l += kind;                                                                                // 12
    l += QStringLiteral("SS");                                                                // 13, 14
    l += doc + cuit + n50;                                                                    // 15 to 17
    l += kind;                                                                                // 18
    l += QStringLiteral("SS");                                                                // 19, 20
    l += doc + cuit + n50;                                                                    // 21 to 23
    l += QStringLiteral("S");                                                                 // 24
    // Fields 25 to 32 form an address block with widths 30, 6, 5, 5, 8, 30, 50 and 2, 136
    // positions in total. The holder's block (34 to 41) and the property's (43 to 50) repeat those
    // widths, so a change of layout has to be made in all three.
    l += Texto(f.DireccionEmpresa.trimmed().isEmpty() ? kDomicilio : f.DireccionEmpresa, 30); // 25
    l += Texto(QStringLiteral("-"), 6);                                                       // 26
    l += Texto(QStringLiteral("0"), 5);                                                       // 27
    l += Blancos(5);                                                                          // 28
    l += Texto(f.CodPostal.trimmed().isEmpty() ? kCodPostal : f.CodPostal, 8);                // 29
    l += Texto(localidad, 30);                                                                // 30
    l += Texto(localidad, 50);                                                                // 31
    l += Texto(QStringLiteral("01"), 2);                                                      // 32
    l += Texto(QStringLiteral("N"), 1);                                                       // 33
    // The holder's address (34 to 41) and the property's (43 to 49).
    l += Texto(QStringLiteral("Direccion titular"), 30);
    // Both blocks are constant texts, the same for every voucher.
    // PreguntaRellenosServiciosPublicos tells the user about them before the file is written, so a
    // changed text here needs its counterpart there.
    l += Texto(QStringLiteral("B"), 6);
    l += Texto(QStringLiteral("3"), 5);
    l += Blancos(5);
    l += Texto(QStringLiteral("1806"), 8);
    l += Texto(QStringLiteral("LOCtit"), 30);
    l += Texto(QStringLiteral("partidoTit"), 50);
    l += Texto(QStringLiteral("01"), 2);
    l += Texto(QStringLiteral("N"), 1); // 42
    l += Texto(QStringLiteral("Direccion titular"), 30);
    l += Texto(QStringLiteral("B"), 6);
    l += Texto(QStringLiteral("3"), 5);
    l += Blancos(5);
    l += Texto(QStringLiteral("CP"), 8);
    l += Texto(QStringLiteral("LOCimnueble"), 30);
    l += Texto(QStringLiteral("partidoInmue"), 50);
    l += Texto(QStringLiteral("01"), 2);    // 50
    l += Blancos(98);                       // 51
    l += QStringLiteral("1");               // 52
    // The four date fields all carry the VAT book date already used in field 5.
    l += fecha + fecha + fecha + fecha;     // 53 to 56
    l += Blancos(50) + Blancos(50);         // 57, 58
    l += FFloatL15(f.CantidadServicio);     // 59
    l += QStringLiteral("2");               // 60
    l += FSiNo(o.RecibeSubsidios);          // 61
    l += cero15 + cero15 + cero15 + cero15; // 62 to 65
    l += QStringLiteral("0");               // 66
    // The net, the VAT and the untaxed amount cover the whole voucher, while field 70 has room for
    // one rate. A voucher with several rates therefore shows its full VAT beside the rate chosen
    // by LeerTasas.
    l += FFloatL15(f.NetoGravado);          // 67
    l += QStringLiteral("0");               // 68
    l += FFloatL15(f.IVA);                  // 69
    l += tasa;                              // 70
    l += QStringLiteral("0");               // 71
    l += FFloatL15(f.NoGravado);            // 72
    // Twenty pairs of a "0" and a zero amount fill forty fields, 73 to 112. The count must stay at
    // twenty for the last three fields to keep their numbers.
    for (int i = 0; i < 20; ++i)            // 73 to 112
        l += QStringLiteral("0") + cero15;
    l += tasa;                // 113
    l += QStringLiteral("0"); // 114
    l += cero15;              // 115
    return l;
}

// Names the data of the user's address that the line replaces with filler. Exportar looks at
// whether the list is empty, so a voucher lacking all three counts once.
QStringList RellenosServiciosPublicos(const TFilaServiciosPublicos& f)
{
    QStringList r;
    if (f.DireccionEmpresa.trimmed().isEmpty())
        r << QStringLiteral("domicilio");
    if (f.CodPostal.trimmed().isEmpty())
        r << QStringLiteral("código postal");
    if (f.LocalidadEmpresa.trimmed().isEmpty())
        r << QStringLiteral("localidad");
    return r;
}

// The first paragraph appears whatever the count, because the holder's and the property's texts
// are constant in each line. The second depends on the count: none for 0, a singular sentence for
// 1 and the number from 2 on.
QString PreguntaRellenosServiciosPublicos(int sinDomicilio)
{
    QString t = QStringLiteral(
        "El sistema no registra los domicilios del titular del servicio ni del inmueble: el archivo los lleva "
        "con textos de relleno (\"DIRECCION TITULAR\", \"LOCTIT\", \"PARTIDOTIT\", \"CP\", \"LOCIMNUEBLE\", "
        "\"PARTIDOINMUE\").");
    if (sinDomicilio == 1)
        t += QStringLiteral("\nUn comprobante no tiene domicilio, código postal o localidad del usuario: lleva "
                            "\"DOMICILIO\", \"7777\" o \"LOCALIDAD\" en su lugar.");
    else if (sinDomicilio > 1)
        t += QStringLiteral("\n%1 comprobantes no tienen domicilio, código postal o localidad del usuario: llevan "
                            "\"DOMICILIO\", \"7777\" o \"LOCALIDAD\" en su lugar.")
                 .arg(sinDomicilio);
    t += QStringLiteral("\n\n¿Desea generar el archivo igualmente?");
    return t;
}

// Sets the options and the range derived from them together. Call it before ExecQ: the script
// reads FDesde, FHasta and m_op, and the proposed file name uses FDesde.
void TSiapServiciosPublicos::SetOpciones(const TOpcionesServiciosPublicos& o)
{
    m_op = o;
    const TPeriodo p = PeriodoDeCajas(o.IndiceMes, o.TextoAnio);
    FDesde = ToQDate(p.Desde);
    FHasta = ToQDate(p.Hasta);
}

// Selects the vouchers by the VAT book date, both ends included, not by the voucher's own date.
// The conditions name nothing but the alias F because ScriptTablaCompsTMP pastes them in places
// where no other table may be joined.
QString TSiapServiciosPublicos::ScriptCompsTMP() const
{
    const SetOfTipoComprobante tipos = FacturasDeVenta + NotasDeCredito + NotasDeDebito;
    QStringList cond;
    cond << QStringLiteral("WHERE(F.FechaLibroIva >= %1)AND(F.FechaLibroIva <= %2)")
                .arg(FechaMySqlSTR(ToTDateTime(FDesde)), FechaMySqlSTR(ToTDateTime(FHasta)));
    // Id 0 means no filter, so the vouchers of all entities are taken.
    if (m_op.IdEntidad != 0)
        cond << QStringLiteral("      AND (F.Id_Entidad = %1)").arg(Int64MySqlStr(m_op.IdEntidad));
    const QString ptos = LimpiarWhereINIds(m_op.IdsPtosVta);
    // The list goes into the SQL as plain text, not as a bound value, so after cleaning it must
    // still read as a list of ids or the run stops with an exception. An empty list adds no
    // condition and takes all points of sale.
    if (!ptos.isEmpty() && !EsListaIdsSQL(ptos))
        throw SqlTextoRechazado(QStringLiteral("Puntos de venta: ") + ptos);
    if (!ptos.isEmpty())
        cond << QStringLiteral("      AND(F.Id_PtoVta IN(%1))").arg(ptos);
    cond << QStringLiteral("AND(F.TipoComprobante IN(%1))").arg(ListaIN(tipos));
    // Vouchers in state 3 or 22 are left out here; the queries on their VAT rows drop the same two
    // states.
    cond << QStringLiteral("AND NOT(F.Estado IN(3,22))");
    return ScriptTablaCompsTMP(cond, false);
}

// Returns a script that builds CompsTMP with one row per voucher selected by cond. The lines of
// cond must begin with WHERE and refer to F alone, as they are used inside a subquery and again in
// the final SELECT. percIVAComoGuardada chooses between the VAT perception stored in the voucher
// and the sum of its other-tax rows; a voucher of type 52 takes its Total in either case.
QString ScriptTablaCompsTMP(const QStringList& cond, bool percIVAComoGuardada)
{
    // The chosen vouchers become a derived table that is again called F, so the joins after it can
    // use F.Id_Comprobante. Each helper table then groups its own rows. Joining both details
    // directly would multiply them: 2 tax rows and 3 VAT rows would give 6 rows and inflated sums.
    const QString elegidos = QStringLiteral("FROM (SELECT F.Id_Comprobante\n"
                                            "      FROM Comprobantes AS F\n") +
                             cond.join(QLatin1Char('\n')) + QStringLiteral(")AS F\n");

    // The other-tax rows and the VAT rows of the chosen vouchers, summed
    // once for all of them (the same rows the host routines sum).
    QString perc = QStringLiteral("DROP TEMPORARY TABLE IF EXISTS CompsPercTMP;\n"
                                  "CREATE TEMPORARY TABLE CompsPercTMP(PRIMARY KEY (Id_Comprobante))\n"
                                  "SELECT O.Id_Comprobante,\n");
    // A perception is a row of group 2 not marked as an untaxed concept; a NULL mark counts as not
    // marked. The NoGravados sum takes the marked rows of any group, so a row never falls on both
    // sides.
    const QString esPerc = QStringLiteral("(O.Id_GrupoAFIP = 2)AND NOT IFNULL(O.EsCptoNoGravado, 0)");
    // Index i of kProvincias belongs to province id i + 1, so the order of that array must not
    // change: i = 0 sums province 1 into PercIBBCaba. A perception with a province outside 1 to 24
    // enters none of these columns but still counts in IngBrutos.
    for (int i = 0; i < 24; ++i)
        perc +=
            QStringLiteral("       SUM(IF(%1 AND (O.Id_Tributo = 2)AND(O.Id_Provincia = %2), %3, 0))AS PercIBB%4,\n")
                .arg(esPerc)
                .arg(i + 1)
                .arg(Dec(QStringLiteral("O.Importe")), QLatin1String(kProvincias[i]));
    perc += QStringLiteral("       SUM(IF(%1 AND (O.Id_Tributo = 2), %2, 0))AS IngBrutos,\n"
                           "       SUM(IF(%1 AND (O.Id_Tributo = 4), %2, 0))AS Ganancias,\n"
                           "       SUM(IF(%1 AND (O.Id_Tributo = 3), %2, 0))AS PercIVA,\n"
                           "       SUM(IF(%1 AND NOT(O.Id_Tributo IN (1, 2, 3, 4)), %2, 0))AS Otras,\n"
                           "       SUM(IF(IFNULL(O.EsCptoNoGravado, 0), %2, 0))AS NoGravados\n")
                .arg(esPerc, Dec(QStringLiteral("O.Importe")));
    perc += elegidos +
            QStringLiteral(
                "     INNER JOIN ComprobantesFacturasOtrosTributos AS O ON (O.Id_Comprobante = F.Id_Comprobante)\n"
                "WHERE NOT(O.Estado IN(3,21,22))\n"
                "GROUP BY O.Id_Comprobante;");

    QString iva = QStringLiteral("DROP TEMPORARY TABLE IF EXISTS CompsIVATMP;\n"
                                 "CREATE TEMPORARY TABLE CompsIVATMP(PRIMARY KEY (Id_Comprobante))\n"
                                 "SELECT I.Id_Comprobante,\n");
    // The first arg call fills both uses of %1 with the rate id; the second call then fills %2, %3
    // and %4. Rows of other rates add zero, so one pass gives a base and a VAT column per rate.
    for (const auto& t : kTasas)
        iva += QStringLiteral("       SUM(IF(I.Id_TasaIVA = %1, %2, 0))AS GrabadoIVA%3,\n"
                              "       SUM(IF(I.Id_TasaIVA = %1, %4, 0))AS IVA%3,\n")
                   .arg(t.id)
                   .arg(Dec(QStringLiteral("I.BaseImp")), QLatin1String(t.sufijo), Dec(QStringLiteral("I.ImporteIVA")));
    // Sums the VAT without looking at the rate, so it also includes rows whose rate id is not in
    // kTasas.
    iva += QStringLiteral("       SUM(%1)AS IVATasas\n").arg(Dec(QStringLiteral("I.ImporteIVA")));
    iva +=
        elegidos + QStringLiteral("     INNER JOIN ComprobantesTasasIva AS I ON (I.Id_Comprobante = F.Id_Comprobante)\n"
                                  "WHERE NOT(I.Estado IN(3,22))\n"
                                  "GROUP BY I.Id_Comprobante;");

    // Plain columns are copied as stored in the voucher; the amounts added in the loop below are
    // cut to cents under their own names.
    QString tmp = QStringLiteral(
        "DROP TEMPORARY TABLE IF EXISTS CompsTMP;\n"
        "CREATE TEMPORARY TABLE CompsTMP(SELECT F.Id_Comprobante,\n"
        "       F.Fecha, F.TipoComprobante, F.NroPtoVta, F.NroComprobante, F.CodigoVendedor, F.Estado,\n"
        "       F.Id_Empresa, F.CodigoEmpresa, F.NombreEmpresa, F.TipoDocumento AS TipoDocEmpresa, F.NroCUIT,\n"
        "       F.CodCondIva, F.FechaPago, F.FechaLibroIVA, F.Vence, F.PorNroComprobante, F.CodigoProvincia,\n"
        "       F.CodigoEmisor, F.Divisa, F.CotizacionDivisa, F.CodigoGarante, F.DireccionEmpresa,\n"
        "       F.LocalidadEmpresa, F.ProvinciaEmpresa, F.NroCompHasta, F.Hora, F.NetoNoGravado,\n");
    for (const char* c : {"SubTotal", "IVA", "Total", "Saldo", "ImporteComisionVendedor", "NetoGravado",
                          "ImpRetPercImpInternos", "ImpRetPercunitaria"})
        tmp +=
            QStringLiteral("       %1 AS %2,\n").arg(Trunc2(QStringLiteral("F.") + QLatin1String(c)), QLatin1String(c));
    // The length tests are needed because LPAD also shortens: LPAD('12345', 4, '0') gives '1234'.
    // Point of sale 3 and number 587 give 0003-00000587, while a five-digit point of sale stays
    // whole. IFNULL matters as well, since a single NULL would make the whole CONCAT NULL.
    tmp += QStringLiteral(
        "       CONCAT(IFNULL(TC.NombreAbreviado, ''), ' ',\n"
        "              IF(CHAR_LENGTH(IFNULL(TRIM(F.NroPtoVta), '')) >= 4, TRIM(F.NroPtoVta), LPAD(IFNULL(TRIM(F.NroPtoVta), ''), 4, '0')), '-',\n"
        "              IF(CHAR_LENGTH(IFNULL(TRIM(F.NroComprobante), '')) > 8, TRIM(F.NroComprobante), LPAD(IFNULL(TRIM(F.NroComprobante), ''), 8, '0')))AS ComprobanteCompleto,\n"
        "       IFNULL(TC.TipoAFIP, 0)AS TipoAFIP,\n"
        "       E.TipoDocumento AS TipoDocumentoEmp, E.CUIT AS CUITEmp, E.CodPostal AS CodPostalEmp,\n");
    for (const auto& t : kTasas)
        tmp += QStringLiteral("       %2 AS GrabadoIVA%1,\n"
                              "       %3 AS IVA%1,\n")
                   .arg(QLatin1String(t.sufijo),
                        Trunc2(QStringLiteral("IFNULL(I.GrabadoIVA%1, 0)").arg(QLatin1String(t.sufijo))),
                        Trunc2(QStringLiteral("IFNULL(I.IVA%1, 0)").arg(QLatin1String(t.sufijo))));
    // This total is not cut to cents, unlike the columns per rate, so it can differ slightly from
    // their sum.
    tmp += QStringLiteral("       IFNULL(I.IVATasas, 0)AS IVATasas,\n");
    for (const char* p : kProvincias)
        tmp += QStringLiteral("       %2 AS PercIBB%1,\n")
                   .arg(QLatin1String(p), Trunc2(QStringLiteral("IFNULL(P.PercIBB%1, 0)").arg(QLatin1String(p))));
    // Every sum is an exact decimal before it is cut to cents, whatever type
    // the work table gave its column: a real cut as it is stored can lose
    // a cent (4.35 is stored as 4.3499999...).
    tmp += QStringLiteral(
               "       %2 AS ImpRetPercIngBrutos,\n"
               "       %3 AS ImpRetPercGanancias,\n"
               "       TRUNCATE(IF(F.TipoComprobante = 52, CAST(F.Total AS DECIMAL(30,9)), %1), 2)AS ImpRetPercIVA,\n"
               "       %4 AS PercConceptoNoGravados,\n"
               "       %5 AS PercOtrasPercepciones,\n"
               "       IFNULL(P.NoGravados, 0)AS ConceptosNoGravados,\n"
               "       CAST(0 AS DECIMAL(20,9))AS Monotributo\n"
               "FROM Comprobantes AS F\n"
               "     LEFT JOIN TiposComprobantes AS TC ON (TC.Tipo = F.TipoComprobante)\n"
               "     LEFT JOIN Empresas AS E ON (E.Id_Empresa = F.Id_Empresa)\n"
               "     LEFT JOIN CompsIVATMP AS I ON (I.Id_Comprobante = F.Id_Comprobante)\n"
               "     LEFT JOIN CompsPercTMP AS P ON (P.Id_Comprobante = F.Id_Comprobante)\n")
               .arg(percIVAComoGuardada ? QStringLiteral("CAST(F.ImpRetPercIVA AS DECIMAL(30,9))")
                                        : QStringLiteral("CAST(IFNULL(P.PercIVA, 0) AS DECIMAL(30,9))"),
                    Trunc2(QStringLiteral("IFNULL(P.IngBrutos, 0)")), Trunc2(QStringLiteral("IFNULL(P.Ganancias, 0)")),
                    Trunc2(QStringLiteral("IFNULL(P.NoGravados, 0)")), Trunc2(QStringLiteral("IFNULL(P.Otras, 0)")));
    // The same conditions are applied again on the voucher table itself. The helper tables come in
    // by LEFT JOIN, so a voucher without VAT or other-tax rows remains, with its sums turned from
    // NULL to 0.
    tmp += cond.join(QLatin1Char('\n'));
    // The voucher's id last: vouchers alike in the other keys always come
    // in the order they were entered.
    tmp += QStringLiteral(
        "\nORDER BY ComprobanteCompleto, F.FechaLibroIva, F.Fecha, F.NroComprobante, F.Id_Comprobante);\n"
        "DROP TEMPORARY TABLE IF EXISTS CompsPercTMP;\n"
        "DROP TEMPORARY TABLE IF EXISTS CompsIVATMP;");
    // The helper tables must be created before CompsTMP, which joins them and drops them at its
    // end.
    return perc + QLatin1Char('\n') + iva + QLatin1Char('\n') + tmp;
}

// Returns false when the range has no vouchers, and then skips the three further reads. CompsTMP
// is left in place, because those reads join it; being a temporary table, it is visible just to
// the connection that created it.
bool TSiapServiciosPublicos::ExecQ()
{
    // The period's vouchers: the server may take minutes.
    const EsperaLecturaLarga larga;
    // The old rows go first, so a script that fails cannot leave the vouchers of an earlier run
    // behind.
    m_filas.clear();
    ExecuteScriptSQL(ScriptCompsTMP(), m_op.Debug, false);
    QSqlQuery q = Conexion().query(QStringLiteral("SELECT *\nFROM CompsTMP"), QSql::LowPrecisionDouble);
    const QSqlRecord r = q.record();
    const auto col = [&r](const char* n) { return r.indexOf(QLatin1String(n)); };
    // The positions are looked up once, before the loop. The names must match the aliases in
    // ScriptTablaCompsTMP: indexOf returns -1 for an unknown name, and the value read with it is
    // empty instead of stopping the run.
    const int iId = col("Id_Comprobante"), iComp = col("ComprobanteCompleto"), iAfip = col("TipoAFIP"),
              iPto = col("NroPtoVta"), iNro = col("NroComprobante"), iFLiva = col("FechaLibroIVA"),
              iNom = col("NombreEmpresa"), iCond = col("CodCondIva"), iDir = col("DireccionEmpresa"),
              iLoc = col("LocalidadEmpresa"), iTDoc = col("TipoDocumentoEmp"), iCuit = col("CUITEmp"),
              iCP = col("CodPostalEmp"), iNG = col("NetoGravado"), iIva = col("IVATasas"),
              iNoGr = col("ConceptosNoGravados"), iDiv = col("Divisa"), iCot = col("CotizacionDivisa");
    while (q.next()) {
        TFilaServiciosPublicos f;
        f.IdComprobante = q.value(iId).toLongLong();
        f.ComprobanteCompleto = VariantATexto(q.value(iComp));
        f.TipoAFIP = q.value(iAfip).toInt();
        f.NroPtoVta = VariantATexto(q.value(iPto));
        f.NroComprobante = VariantATexto(q.value(iNro));
        f.FechaLibroIVA = q.value(iFLiva).toDate();
        f.NombreEmpresa = VariantATexto(q.value(iNom));
        f.CodCondIva = q.value(iCond).toInt();
        f.DireccionEmpresa = VariantATexto(q.value(iDir));
        f.LocalidadEmpresa = VariantATexto(q.value(iLoc));
        // Document type, tax id and postal code come from the company's record, while name,
        // address and town come from the voucher. If the company is not found the type is 0.
        f.TipoDocumento = q.value(iTDoc).toInt();
        f.CUIT = VariantATexto(q.value(iCuit));
        f.CodPostal = VariantATexto(q.value(iCP));
        f.NetoGravado = VariantAReal(q.value(iNG));
        f.IVA = VariantAReal(q.value(iIva));
        f.NoGravado = VariantAReal(q.value(iNoGr));
        // Every amount of a voucher in another currency in the local one,
        // each at the voucher's rate and rounded to the cent.
        const QString divisa = VariantATexto(q.value(iDiv)).trimmed();
        // An empty currency or one beginning with P, in either case, is taken as the local one and
        // left alone. Otherwise the three amounts are converted: 12.34 at a rate of 900.5 becomes
        // 11112.17. The quantity is read later and is not converted.
        if (!divisa.isEmpty() && divisa.at(0).toUpper() != QLatin1Char('P')) {
            const double cotizacion = VariantAReal(q.value(iCot));
            for (double* importe : {&f.NetoGravado, &f.IVA, &f.NoGravado})
                *importe = ProductoRedondeado(*importe, cotizacion, 2);
        }
        f.SinAutorizar =
            SoloNumerosEnteros(f.NroComprobante).count(QLatin1Char('0')) == SoloNumerosEnteros(f.NroComprobante).size();
        // The row is moved into the list, so f must not be used after this line.
        m_filas.append(std::move(f));
    }
    q.finish();
    if (m_filas.isEmpty())
        return false;
    LeerTasas();
    LeerCantidades();
    LeerSinAutorizar();
    return true;
}

// Adds to the mark set by ExecQ for numbers made up of zeros or without digits ("00000000" is
// marked, "00000587" is not). The result is combined with OR, so a voucher marked there stays
// marked even if this query does not return it.
void TSiapServiciosPublicos::LeerSinAutorizar()
{
    // Electronic vouchers whose calculated copy says they are not
    // authorised yet (the rule of EsComprobanteFENoAutorizado).
    QSqlQuery q =
        Conexion().query(QStringLiteral("SELECT DISTINCT T.Id_Comprobante\n"
                                        "FROM CompsTMP AS T\n"
                                        "     INNER JOIN ComprobantesCalc AS C ON (C.Id_Comp = T.Id_Comprobante)\n"
                                        "WHERE (C.EsFE OR C.EsFEx)AND NOT C.Autorizado"));
    QSet<qint64> ids;
    while (q.next())
        ids.insert(Fila(q.record()).i64("Id_Comprobante"));
    q.finish();
    for (TFilaServiciosPublicos& f : m_filas)
        f.SinAutorizar = f.SinAutorizar || ids.contains(f.IdComprobante);
}

void TSiapServiciosPublicos::LeerTasas()
{
    // The rate of the voucher: the one with the largest taxed base (the
    // first row's rate on a tie); a voucher without VAT rows is at 0 %.
    QSqlQuery q =
        Conexion().query(QStringLiteral("SELECT I.Id_Comprobante,\n"
                                        "       I.Id_TasaIVA,\n"
                                        "       ABS(SUM(CAST(I.BaseImp AS DECIMAL(30,9))))AS Base,\n"
                                        "       MIN(I.Id_CompTasasIVA)AS Primera\n"
                                        "FROM ComprobantesTasasIva AS I\n"
                                        "     INNER JOIN CompsTMP AS T ON (T.Id_Comprobante = I.Id_Comprobante)\n"
                                        "WHERE NOT(I.Estado IN(3,22))\n"
                                        "GROUP BY I.Id_Comprobante, I.Id_TasaIVA\n"
                                        "ORDER BY I.Id_Comprobante, Base DESC, Primera"));
    // The rows arrive with the largest base first within each voucher, so keeping the first one
    // seen picks the rate. Bases of 1000 and 200 choose the rate of 1000; ABS makes a base of
    // -1000 weigh the same. Without the contains test the smallest base would win, as insert
    // replaces the value.
    QHash<qint64, int> codigos;
    while (q.next()) {
        const Fila f(q.record());
        const qint64 id = f.i64("Id_Comprobante");
        if (!codigos.contains(id))
            codigos.insert(id, CodigoTasaIVAAfip(int(f.i64("Id_TasaIVA"))));
    }
    q.finish();
    // Code 3 is the default for vouchers that had no row in the query.
    for (TFilaServiciosPublicos& f : m_filas)
        f.CodigoTasa = codigos.value(f.IdComprobante, 3);
}

// Adds up the quantities of the lines whose article is of type 2 or 9, leaving out lines in state
// 22. Lines without a matching article drop out through the INNER JOIN.
void TSiapServiciosPublicos::LeerCantidades()
{
    QSqlQuery q =
        Conexion().query(QStringLiteral("SELECT D.Id_Comprobante,\n"
                                        "       SUM(CAST(D.Cantidad AS DECIMAL(30,9)))AS Cantidad\n"
                                        "FROM ComprobantesDetalles AS D\n"
                                        "     INNER JOIN CompsTMP AS T ON (T.Id_Comprobante = D.Id_Comprobante)\n"
                                        "     INNER JOIN Articulos AS A ON (A.Id_Articulo = D.Id_Articulo)\n"
                                        "WHERE (A.TipoArticulo IN(2,9))AND NOT(D.Estado = 22)\n"
                                        "GROUP BY D.Id_Comprobante"),
                         QSql::LowPrecisionDouble);
    QHash<qint64, double> cantidades;
    while (q.next())
        cantidades.insert(Fila(q.record()).i64("Id_Comprobante"), Fila(q.record()).d("Cantidad"));
    q.finish();
    // A voucher with no such lines gets 0, and its line is still written.
    for (TFilaServiciosPublicos& f : m_filas)
        f.CantidadServicio = cantidades.value(f.IdComprobante, 0);
}

// Runs the whole export and reports the outcome in the result: a refusal or a cancel returns
// early, before any step on the chosen file. progreso may be null, in which case there is no
// progress and no way to cancel inside the loop.
TResultadoPantalla TSiapServiciosPublicos::Exportar(const TOpcionesServiciosPublicos& o,
                                                    const TPreguntasPantalla& preguntas, Progreso* progreso)
{
    TResultadoPantalla r;
    SetOpciones(o);
    if (!ExecQ()) {
        r.Info(kServPubSinComprobantes);
        return r;
    }

    // The lines, into a temporary file: nothing reaches the chosen file
    // until every voucher has its line.
    TextoExportTemporal texto;
    const int total = int(m_filas.size());
    if (progreso)
        progreso->Iniciar(1, total);
    int sinDomicilio = 0;
    QList<TFilaOmitida> excedidas;
    for (int i = 0; i < total; ++i) {
        // The cancel is checked before each voucher, and Terminar is called before leaving so that
        // the progress does not stay open.
        if (progreso && progreso->Cancelado()) {
            progreso->Terminar();
            r.Info(kServPubCancelada);
            return r;
        }
        if (progreso)
            progreso->Avanzar(i + 1, QStringLiteral("Exportando %1 de %2 Comprobantes").arg(i + 1).arg(total));
        const TFilaServiciosPublicos& f = m_filas.at(i);
        const QString fila = Fecha8(f.FechaLibroIVA) + QStringLiteral(" - ") + f.ComprobanteCompleto;
        // An unauthorised voucher is left out and listed, but does not stop the file, unlike an
        // amount that does not fit.
        if (f.SinAutorizar) {
            r.Omitidas << TFilaOmitida{fila, kServPubSinAutorizar};
            continue;
        }
        try {
            // The line is built completely before Agregar is called, so a voucher whose formatting
            // throws leaves no partial line in the text.
            texto.Agregar(LineaServiciosPublicos(f, o));
        } catch (const ImporteExcedido& e) {
            excedidas << TFilaOmitida{fila, e.text()};
            // The loop goes on after an amount that does not fit, so that one run names all the
            // vouchers concerned instead of stopping at the first.
            continue;
        }
        if (!RellenosServiciosPublicos(f).isEmpty())
            ++sinDomicilio;
    }
    if (progreso) {
        // A cancel pressed on the last step counts too.
        const bool cancelado = progreso->Cancelado();
        progreso->Terminar();
        if (cancelado) {
            r.Info(kServPubCancelada);
            return r;
        }
    }

    // No return carries a cut amount.
    if (!excedidas.isEmpty()) {
        // The vouchers that stopped the file replace the list of those omitted for lack of
        // authorisation, so the result shows the reason why nothing was written.
        r.Omitidas = excedidas;
        r.Error(MensajeImportesExcedidos(excedidas));
        return r;
    }
    // The message is prepared here because it has two uses: as the error when no line remains, and
    // as a notice after a successful export.
    const QString omitidas =
        MensajeFilasOmitidas(r.Omitidas, QStringLiteral("Un comprobante no se incluyó en el archivo:"),
                             QStringLiteral("%1 comprobantes no se incluyeron en el archivo:"));
    // Reached when every voucher was omitted; the user is told why before any question is asked.
    if (texto.Vacio()) {
        r.Error(omitidas);
        return r;
    }
    if (!preguntas.PedirConfirmacion(PreguntaRellenosServiciosPublicos(sinDomicilio))) {
        r.Info(kServPubCancelada);
        return r;
    }
    // An agency file never leaves with a wrong company CUIT unnoticed.
    if (!SeguirConCuitEmpresa(preguntas)) {
        r.Info(kServPubCancelada);
        return r;
    }
    FileDialogRequest pedido;
    pedido.caption = QStringLiteral("Guardar como");
    // The proposed name comes from the first day of the period, not from today's date.
    pedido.path = NombreArchivoServiciosPublicos(FDesde.year(), FDesde.month());
    pedido.filter = QStringLiteral("Archivos de texto (*.txt);;Todos los archivos (*)");
    const std::optional<QString> nombre = preguntas.PedirArchivoAGuardar(pedido);
    // A closed dialog and an empty name are both treated as a cancel.
    if (!nombre || nombre->isEmpty()) {
        r.Info(kServPubCancelada);
        return r;
    }
    // The dialog does not ask before it names a file that exists: the
    // screen asks, and a "no" writes nothing.
    if (QFileInfo::exists(*nombre) && !preguntas.PedirConfirmacion(PreguntaReemplazarServiciosPublicos(*nombre))) {
        r.Info(kServPubCancelada);
        return r;
    }
    // The file starts afresh: a second run never repeats the vouchers.
    GrupoArchivosTxt grupo;
    // Replacing with empty content and then adding the lines are steps of one group, completed by
    // Confirmar. The order matters: the replacement has to come before the addition, or it would
    // discard the lines.
    grupo.Reemplazar(*nombre, QByteArray());
    grupo.AgregarArchivo(*nombre, texto.Cerrar());
    grupo.Confirmar();
    // The file is listed in the result after Confirmar, so an exception there does not announce a
    // file.
    r.Archivos << *nombre;
    r.Info(kServPubExitosa);
    // Omitted vouchers are reported even though the export succeeded, so the result can carry both
    // the success message and this error.
    if (!omitidas.isEmpty())
        r.Error(omitidas);
    return r;
}

} // namespace trv
