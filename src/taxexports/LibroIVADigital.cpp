#include "taxexports/LibroIVADigital.h"

#include "core/seam/AppError.h"
#include "core/data/DataCursor.h"
#include "core/data/DataModule.h"
#include "core/data/LecturaValores.h"
#include "core/seam/DbError.h"
#include "core/seam/Seam.h"
#include "core/data/Divisas.h"
#include "core/reports/FormatoCampo.h"
#include "core/data/ServiciosDataModule.h"
#include "core/settings/IniSistema.h"
#include "core/settings/ArchivosTexto.h"
#include "core/text/Decimal.h"
#include "core/text/Fechas.h"
#include "core/text/ImporteExacto.h"
#include "core/text/Numeros.h"
#include "core/text/Conjuntos.h"
#include "core/text/SqlTexto.h"
#include "core/text/SqlTextoExacto.h"
#include "core/text/Textos.h"
#include "core/text/Validaciones.h"
#include "taxexports/ExportArchivo.h"
#include "taxexports/ExportFormato.h"
#include "vouchers/Comprobantes.h"
#include "vouchers/TComprobantes.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryFile>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <utility>

namespace trv {
namespace {

// The members of a type set as the list inside an SQL IN condition.
QString ListaIN(const SetOfTipoComprobante& s)
{
    TSetOfByte b;
    for (int n : s.members())
        b.set(std::size_t(n));
    return SetOfToStrIN(b);
}

// Magnitude truncated to two decimals.
double Abs2(double v) { return TruncadoTest(std::fabs(v), 2); }

// The first character of the currency code; a missing code is the local one.
QChar CodDivisa(const QString& divisa)
{
    const QString d = divisa.trimmed();
    return d.isEmpty() ? QLatin1Char('P') : d.at(0).toUpper();
}

// The percentage of an agency rate code; -1 for a code the agency's table
// does not hold.
double PorcentajeTasaIVA(int codigo)
{
    switch (codigo) {
    case 3: return 0;
    case 4: return 10.5;
    case 5: return 21;
    case 6: return 27;
    case 8: return 5;
    case 9: return 2.5;
    default: return -1;
    }
}

// A voucher's date as a row left out shows it.
QString FechaFila(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(); }

// The voucher file as written: the chosen name, ".txt" added when it has no
// extension.
QString NombreArchivoCbte(const QString& elegido)
{
    return QFileInfo(elegido).suffix().isEmpty() ? elegido + QStringLiteral(".txt") : elegido;
}

// A column of decimals as the server writes them ("-12.345", at most 9
// decimals); NULL as zero.
ImporteExacto Decimal(const CursorAdelante& q, ColumnaAdelante columna)
{
    return q.nulo(columna) ? ImporteExacto() : ImporteExacto::DesdeBytes(q.bytes(columna));
}

// A text column into a voucher's field, whose buffer is kept from voucher to
// voucher: ASCII bytes (the usual codes, numbers and names) are widened in
// place, anything else decoded; NULL gives a null text, as texto() does.
void LeerTexto(const CursorAdelante& q, ColumnaAdelante columna, QString& destino)
{
    if (q.nulo(columna)) {
        destino = QString();
        return;
    }
    const QByteArrayView b = q.bytes(columna);
    if (!EsAscii(b)) {
        destino = QString::fromUtf8(b);
        return;
    }
    destino.resize(b.size());
    QChar* d = destino.data();
    for (qsizetype i = 0; i < b.size(); ++i)
        d[i] = QChar(char16_t(static_cast<unsigned char>(b[i])));
}

// A number of the voucher's name as the host writes it: without the blanks
// around it (TRIM: blanks only, not tabs), padded on the left with zeros to
// `ancho` characters when it is shorter; NULL as empty. Characters, not
// bytes, as CHAR_LENGTH counts them: a UTF-8 byte that continues a
// character is not counted.
void AgregarNumeroDelNombre(QByteArray& destino, QByteArrayView texto, qsizetype ancho)
{
    qsizetype desde = 0, hasta = texto.size();
    while (desde < hasta && texto[desde] == ' ')
        ++desde;
    while (hasta > desde && texto[hasta - 1] == ' ')
        --hasta;
    const QByteArrayView numero = texto.sliced(desde, hasta - desde);
    qsizetype caracteres = 0;
    for (const char b : numero)
        caracteres += (static_cast<unsigned char>(b) & 0xC0) != 0x80;
    if (caracteres < ancho)
        destino.append(ancho - caracteres, '0');
    destino.append(numero.data(), numero.size());
}

// The voucher's name and number as the statement's order reads them: the
// type's abbreviated name (empty for a type it does not name), a blank, the
// point of sale on 4 characters, a hyphen and the number on 8 ("FA
// 0003-00001531"), built from the bytes of the columns (NULL reads as no
// bytes, as IFNULL makes it empty).
void NombreDelComprobante(QByteArray& destino, QByteArrayView tipo, QByteArrayView pto, QByteArrayView nro)
{
    destino.resize(0);
    destino.append(tipo.data(), tipo.size());
    destino.append(' ');
    AgregarNumeroDelNombre(destino, pto, 4);
    destino.append('-');
    AgregarNumeroDelNombre(destino, nro, 8);
}

// A voucher's perception and non-taxed concept rows, each summed once
// however many times it comes (once per VAT row of the voucher), in the
// columns the host routines give: gross income, income tax, VAT and the
// other perceptions of AFIP group 2, truncated to cents; the non-taxed
// concepts whole. Conditions on a NULL hold as they do in SQL: never.
class PercepcionesLibro {
public:
    struct Columnas {
        ColumnaAdelante id, idTributo, idGrupoAFIP, esCptoNoGravado, importe;
    };

    void Sumar(const CursorAdelante& q, const Columnas& k)
    {
        if (q.nulo(k.id) || q.nulo(k.importe))
            return;
        const qint64 id = q.entero(k.id);
        if (m_vistos.contains(id))
            return;
        m_vistos.append(id);
        const ImporteExacto importe = Decimal(q, k.importe);
        const bool noGravado = !q.nulo(k.esCptoNoGravado) && q.entero(k.esCptoNoGravado) != 0;
        const bool gravado = !q.nulo(k.esCptoNoGravado) && q.entero(k.esCptoNoGravado) == 0;
        if (noGravado)
            m_noGravados += importe;
        if (!gravado || q.nulo(k.idGrupoAFIP) || q.entero(k.idGrupoAFIP) != 2 || q.nulo(k.idTributo))
            return;
        switch (q.entero(k.idTributo)) {
        case 1: break;
        case 2: m_ingBrutos += importe; break;
        case 3: m_iva += importe; break;
        case 4: m_ganancias += importe; break;
        default: m_otras += importe;
        }
    }

    // A voucher of type 52 carries its whole total as VAT perception.
    void Asignar(TRCompLibroIVA& c) const
    {
        c.ImpRetPercIngBrutos = m_ingBrutos.truncado(2).real();
        c.ImpRetPercGanancias = m_ganancias.truncado(2).real();
        c.ImpRetPercIVA = c.TipoComprobante == 52 ? c.Total : m_iva.truncado(2).real();
        c.PercOtrasPercepciones = m_otras.truncado(2).real();
        c.ConceptosNoGravados = m_noGravados.real();
    }

private:
    QVarLengthArray<qint64, 4> m_vistos;
    ImporteExacto m_ingBrutos, m_ganancias, m_iva, m_otras, m_noGravados;
};


} // namespace

// ---- The run -------------------------------------------------------------------

bool TRTasasCompLibroIVA::tieneTasa(int idTasa) const
{
    for (const TRTasaLibroIVA& f : filas)
        if (f.IdTasaIVA == idTasa)
            return true;
    return false;
}

TLibroIVADigital::TLibroIVADigital() = default;
TLibroIVADigital::~TLibroIVADigital() = default;

void TLibroIVADigital::CmbxMesChange()
{
    FDesde = QDate(m_op.Anio, m_op.Mes, 1);
    if (!FDesde.isValid())
        throw ConvertError(QStringLiteral("'%1/%2' no es un mes válido").arg(m_op.Mes).arg(m_op.Anio).toStdString());
    FHasta = QDate(m_op.Anio, m_op.Mes, FDesde.daysInMonth());
}

// The run's vouchers come from one query: each voucher with the columns the
// builders and the report read, followed by its VAT rows. The perception
// columns are the amounts the host routines GetTotalPercepcionesComprobante(
// Id,2,''), GetImportePercComprobante(4,0,Id), GetImportePercComprobante(3,0,
// Id) and GetTotalOtrasPercepcionesComprobante(Id, NULL) give,
// ConceptosNoGravados what GetTotalConceptosNoGravadosComprobante(Id, '')
// gives, and the voucher's name and number those of
// GetNombreAbrevYNroLegalComprobante: the same rows and conditions, instead
// of calling the routines once per voucher and column. The perception rows
// come joined beside the VAT rows, and the walk sums each voucher's as they
// come (PercepcionesLibro); a grouped derived table of them was evaluated
// again for every voucher, and cost the server as much as the rest of the
// statement.
//
// Amounts are stored as reals. Each one is taken as the decimal it was
// written as (CAST to DECIMAL) before it is summed or truncated: TRUNCATE
// on the real itself cuts the binary value, so a stored 38230.13
// (38230.1299999...) would lose its cent. The summary reads the total and
// the VAT as they are (TotalSinTruncar, TasaImporteIVASinTruncar).
SetOfTipoComprobante TLibroIVADigital::TiposDelRegistro() const
{
    SetOfTipoComprobante tipos;
    if (m_op.TRegistro == TRegistroLibroIVA::Compras) {
        tipos = SetOfTipoComprobante{80, 81, 127} + NotasDeDebitoCompra + FacturasDeCompra + NotasDeCreditoCompra;
        tipos.exclude(51);
    } else {
        tipos = NotasDeDebito + FacturasDeVenta + NotasDeCredito;
    }
    return tipos;
}

QStringList TLibroIVADigital::Condiciones() const
{
    const SetOfTipoComprobante tipos = TiposDelRegistro();
    QStringList condiciones;
    condiciones << QStringLiteral("WHERE (F.FechaLibroIva >= %1)AND(F.FechaLibroIva <= %2)")
                       .arg(FechaMySqlSTR(FDesde), FechaMySqlSTR(FHasta));
    const QString ptos = LimpiarWhereINIds(m_op.IdsPtoVta);
    if (!ptos.isEmpty() && !EsListaIdsSQL(ptos))
        throw SqlTextoRechazado(QStringLiteral("Puntos de venta: ") + ptos);
    if (!ptos.isEmpty())
        condiciones << QStringLiteral("     AND(F.Id_PtoVta IN (%1))").arg(ptos);
    condiciones << QStringLiteral("AND(F.TipoComprobante IN(%1))").arg(ListaIN(tipos));
    condiciones << QStringLiteral("AND NOT(F.Estado IN(3,22))");
    if (m_op.IdEntidad != 0)
        condiciones << QStringLiteral("      AND (F.Id_Entidad = %1)").arg(Int64MySqlStr(m_op.IdEntidad));
    return condiciones;
}

QString TLibroIVADigital::SQLHayComprobantes() const
{
    return QStringLiteral("SELECT 1\nFROM Comprobantes AS F\n") + Condiciones().join(QLatin1Char('\n')) +
           QStringLiteral("\nLIMIT 1");
}

bool TLibroIVADigital::TasasPorPorcentaje() const
{
    return m_op.TRegistro == TRegistroLibroIVA::Ventas && m_tasasPorPorcentaje;
}

QString TLibroIVADigital::NombresDeTipos() const
{
    // The abbreviated name of each type of the month (ExecQ read them), an
    // empty one for a type the table does not hold.
    if (m_nombresTipos.isEmpty())
        return QStringLiteral("''");
    QList<quint16> tipos = m_nombresTipos.keys();
    std::sort(tipos.begin(), tipos.end());
    QString s = QStringLiteral("CASE F.TipoComprobante");
    for (quint16 t : std::as_const(tipos))
        s += QStringLiteral(" WHEN %1 THEN %2").arg(t).arg(StrMySqlStrExacto(m_nombresTipos.value(t)));
    return s + QStringLiteral(" ELSE '' END");
}

// The vouchers in the book's order, each followed by its VAT rows not
// deleted in theirs (one row for a voucher without any), each of them joined
// with each of its perception rows: the server sorts
// them once, and the walk reads a voucher's rows one after another, counted
// and summed as they come (TasaBaseImp and TasaImporteIVADecimal: each
// row's amounts as the decimals they were written as). With the
// per-percentage switch of the sales book, the rows of a voucher come summed
// per percentage: their count and totals are those of the rows themselves,
// summed by the server. The voucher's id last: vouchers alike in the other
// keys (two suppliers' invoices of the same number and day) come in the
// order they were entered, whatever plan the server picks. The order reads
// the voucher's own columns only (the type's abbreviated name is written in
// as literals, NombresDeTipos): the server sorts the month's vouchers and
// then joins their rows in that order, with no work table of the joined
// rows; a voucher's VAT rows are put in their order as they are read.
QString TLibroIVADigital::SQLComprobantes() const
{
    const bool porPorcentaje = TasasPorPorcentaje();
    const QString condiciones = Condiciones().join(QLatin1Char('\n'));
    // The month's vouchers, for the derived tables that sum their rows.
    const QString delMes =
        QStringLiteral("(SELECT F.Id_Comprobante\n FROM Comprobantes AS F\n") + condiciones + QStringLiteral(")AS C");
    QString sql =
        QStringLiteral("SELECT F.Id_Comprobante,\n"
                       "       F.Fecha,\n"
                       "       F.TipoComprobante,\n"
                       "       F.NroPtoVta,\n"
                       "       F.NroComprobante,\n"
                       "       F.Id_Empresa,\n"
                       "       F.CodigoEmpresa,\n"
                       "       F.NombreEmpresa,\n"
                       "       F.NroCUIT,\n"
                       "       F.CodCondIva,\n"
                       "       F.FechaLibroIVA,\n"
                       "       F.Divisa,\n"
                       "       F.CotizacionDivisa,\n"
                       "       F.Vence,\n"
                       "       F.TipoDocumento AS TipoDocEmpresa,\n"
                       "       TRUNCATE(CAST(F.SubTotal AS DECIMAL(30,9)), 2)AS SubTotal,\n"
                       "       TRUNCATE(CAST(F.IVA AS DECIMAL(30,9)), 2)AS IVA,\n"
                       "       TRUNCATE(CAST(F.Total AS DECIMAL(30,9)), 2)AS Total,\n"
                       "       F.Total AS TotalSinTruncar,\n"
                       "       CAST(0 AS DECIMAL(20,9))AS Monotributo,\n"
                       "       TRUNCATE(CAST(F.NetoGravado AS DECIMAL(30,9)), 2)AS NetoGravado,\n"
                       "       F.NetoNoGravado,\n"
                       "       TRUNCATE(CAST(F.ImpRetPercImpInternos AS DECIMAL(30,9)), 2)AS ImpRetPercImpInternos,\n"
                       "       O.Id_OtroTributo AS PercId,\n"
                       "       O.Id_Tributo AS PercIdTributo,\n"
                       "       O.Id_GrupoAFIP AS PercIdGrupoAFIP,\n"
                       "       O.EsCptoNoGravado AS PercEsCptoNoGravado,\n"
                       "       CAST(O.Importe AS DECIMAL(30,9))AS PercImporte,\n"
                       "       I.Id_TasaIVA AS TasaIdTasaIVA,\n"
                       "       I.Estado AS TasaEstado,\n"
                       "       I.Orden AS TasaOrden,\n"
                       "       I.Clave AS TasaClave");
    if (porPorcentaje)
        sql += QStringLiteral(",\n"
                              "       I.NetoGravado AS TasaNetoGravado,\n"
                              "       I.ImporteIVA AS TasaImporteIVA,\n"
                              "       S.Cantidad AS CantidadTasas,\n"
                              "       S.TotalBaseImp,\n"
                              "       S.TotalImporteIVA");
    else
        sql += QStringLiteral(",\n"
                              "       I.BaseImp AS TasaBaseImp,\n"
                              "       I.ImporteIVADecimal AS TasaImporteIVADecimal,\n"
                              "       I.ImporteIVASinTruncar AS TasaImporteIVASinTruncar");
    if (m_op.CUITFromEmpresas)
        sql += QStringLiteral(",\n"
                              "       E.CodCondIVA AS EmpCodCondIVA,\n"
                              "       E.TipoDocumento AS EmpTipoDocumento,\n"
                              "       E.CUIT AS EmpCUIT");
    sql += QStringLiteral("\nFROM Comprobantes AS F\n");
    if (porPorcentaje)
        sql +=
            QStringLiteral(
                "     LEFT JOIN (SELECT I.Id_Comprobante,\n"
                "                       COUNT(*)AS Cantidad,\n"
                "                       SUM(IF(I.Estado = 3, NULL, CAST(I.BaseImp AS DECIMAL(30,9))))AS TotalBaseImp,\n"
                "                       SUM(IF(I.Estado = 3, NULL, CAST(I.ImporteIVA AS DECIMAL(30,9))))AS TotalImporteIVA\n"
                "                FROM ") +
            delMes +
            QStringLiteral(
                "\n"
                "                     INNER JOIN ComprobantesTasasIva AS I ON (I.Id_Comprobante = C.Id_Comprobante)\n"
                "                WHERE NOT(I.Estado = 22)\n"
                "                GROUP BY I.Id_Comprobante)AS S ON (S.Id_Comprobante = F.Id_Comprobante)\n"
                "     LEFT JOIN (SELECT I.Id_Comprobante,\n"
                "                       I.Id_TasaIVA,\n"
                "                       TRUNCATE(SUM(CAST(I.BaseImp AS DECIMAL(30,9))), 2)AS NetoGravado,\n"
                "                       TRUNCATE(SUM(CAST(I.ImporteIVA AS DECIMAL(30,9))), 2)AS ImporteIVA,\n"
                "                       0 AS Estado,\n"
                "                       I.Id_TasaIVA AS Orden,\n"
                "                       I.PorcIVA AS Clave\n"
                "                FROM ") +
            delMes +
            QStringLiteral(
                "\n"
                "                     INNER JOIN ComprobantesTasasIVA AS I ON (I.Id_Comprobante = C.Id_Comprobante)\n"
                "                WHERE NOT(I.Estado = 22)\n"
                "                GROUP BY I.Id_Comprobante, I.PorcIVA)AS I ON (I.Id_Comprobante = F.Id_Comprobante)\n");
    else
        sql +=
            QStringLiteral("     LEFT JOIN (SELECT I.Id_Comprobante,\n"
                           "                       I.Id_TasaIVA,\n"
                           "                       I.Estado,\n"
                           "                       I.Id_CompTasasIVA AS Orden,\n"
                           "                       I.Id_CompTasasIVA AS Clave,\n"
                           "                       CAST(I.BaseImp AS DECIMAL(30,9))AS BaseImp,\n"
                           "                       CAST(I.ImporteIVA AS DECIMAL(30,9))AS ImporteIVADecimal,\n"
                           "                       I.ImporteIVA AS ImporteIVASinTruncar\n"
                           "                FROM ComprobantesTasasIva AS I\n"
                           "                WHERE NOT(I.Estado = 22))AS I ON (I.Id_Comprobante = F.Id_Comprobante)\n");
    sql +=
        QStringLiteral("     LEFT JOIN ComprobantesFacturasOtrosTributos AS O ON (O.Id_Comprobante = F.Id_Comprobante)"
                       "AND((O.Id_GrupoAFIP = 2) OR O.EsCptoNoGravado)AND NOT(O.Estado IN(3,21,22))\n");
    if (m_op.CUITFromEmpresas)
        sql += QStringLiteral("     LEFT JOIN Empresas AS E ON (E.Id_Empresa = F.Id_Empresa)\n");
    sql += condiciones;
    // The voucher's name and number as the host writes them first (the walk
    // writes the same text itself, NombreDelComprobante).
    sql +=
        QStringLiteral(
            "\nORDER BY CONCAT(%1, ' ',\n"
            "                 IF(CHAR_LENGTH(IFNULL(TRIM(F.NroPtoVta), '')) >= 4, TRIM(F.NroPtoVta), LPAD(IFNULL(TRIM(F.NroPtoVta), ''), 4, '0')), '-',\n"
            "                 IF(CHAR_LENGTH(IFNULL(TRIM(F.NroComprobante), '')) > 8, TRIM(F.NroComprobante), LPAD(IFNULL(TRIM(F.NroComprobante), ''), 8, '0'))),\n"
            "         F.FechaLibroIva, F.Fecha, F.NroComprobante, F.Id_Comprobante")
            .arg(NombresDeTipos());
    return sql;
}

// Why the order is kept as it is, and what the statement changes instead.
//
// No ORDER BY on the voucher's plain columns gives the order of
// ComprobanteCompleto. Two vouchers alike in every column but NroPtoVta
// and their ids show it: "1" and "0001" are the same point of sale in the
// name (both "0001"), so their order is left to the later keys; "1" comes
// before "0002" in the name and after it as a column, ascending; "0002"
// comes before "3" in the name and after it as a column, descending; and
// leaving NroPtoVta out of the order puts "0001" and "0002" in the order of
// the later keys, whichever way they go. The number behaves the same way
// with its 8 places, and the padding is not all: the separators take part in
// the comparison ("0001#" comes before "0001" in the name, "#" being less
// than "-", and after it as a column, the shorter padded with blanks), as do
// blanks around the numbers (TRIM), names of types that are prefixes of
// each other or that end in a blank ("FA " is not "FA" once the number
// follows), and case and accents, which the column's collation
// (utf8mb4_general_ci) ignores in the whole text at once. Those are data the
// program does not forbid, so the name itself stays the first key.
//
// What the name cost was not its collation key: a sort that carries along
// the columns the statement reads (the sort row: its keys and those columns)
// makes the server read every voucher again by its key after sorting when
// that row may exceed max_length_for_sort_data (1024 bytes by default). With
// the name among the keys the row may reach a few bytes over the limit at
// the columns' declared widths (the same columns sorted by plain ones stay
// under it), so the server read 100,000 vouchers again one by one: about a
// tenth of its time on the statement. The limit is raised for this
// statement alone (SET STATEMENT), with room for wider columns: the same
// ORDER BY, so the same order (its last key, the id, is unique: no two rows
// tie, whatever way the server sorts).
QString TLibroIVADigital::SentenciaComprobantes() const
{
    return QStringLiteral("SET STATEMENT max_length_for_sort_data = 4096 FOR ") + SQLComprobantes();
}

QString TLibroIVADigital::ScriptConsulta() const
{
    return SQLHayComprobantes() + QStringLiteral(";\n") + SentenciaComprobantes() + QStringLiteral(";");
}

bool TLibroIVADigital::ExecQ(const TPreguntasPantalla& preguntas)
{
    m_cantComps = 0;
    m_sumas = SumasCorrida();
    if (m_op.TRegistro == TRegistroLibroIVA::Ventas && !m_tasasPorPorcentaje &&
        LeerINIBool(SeccionIniSistema(), QStringLiteral("EsPalundo")))
        m_tasasPorPorcentaje = true;
    if (m_op.Debug)
        for (const QString& sentencia : DividirScriptSQL(ScriptConsulta()))
            // A statement shown before it runs, as a debug run of a script
            // shows it.
            preguntas.Aviso(MsgKind::Plain, sentencia);

    // Whether the month has a voucher at all; the walk counts them. Counting
    // them here would read the month once more.
    {
        CursorAdelante q(Conexion().MyConnection, SQLHayComprobantes());
        if (!q.next())
            return false;
    }
    // The names and agency codes of the register's types are looked up now:
    // the walk of the vouchers holds the connection.
    QList<quint16> tipos;
    for (int t : TiposDelRegistro().members())
        tipos << quint16(t);
    m_nombresTipos.clear();
    for (quint16 tipo : std::as_const(tipos))
        m_nombresTipos.insert(tipo, QString());
    {
        QStringList lista;
        for (quint16 tipo : std::as_const(tipos))
            lista << QString::number(tipo);
        CursorAdelante q(Conexion().MyConnection,
                         QStringLiteral("SELECT Tipo, NombreAbreviado\nFROM TiposComprobantes\nWHERE Tipo IN (%1)")
                             .arg(lista.join(QLatin1Char(','))));
        const ColumnaAdelante tipo = q.columna("Tipo"), nombre = q.columna("NombreAbreviado");
        while (q.next())
            m_nombresTipos.insert(quint16(q.entero(tipo)), q.texto(nombre));
    }
    for (quint16 tipo : std::as_const(tipos)) {
        TipoAFIP(tipo);
        TipoAFIP(PasarTipoCompraAVenta(quint8(tipo)));
    }
    return true;
}

void TLibroIVADigital::Recorrer(const Recorrido& hacer) const
{
    const bool porPorcentaje = TasasPorPorcentaje();
    CursorAdelante q(Conexion().MyConnection, SentenciaComprobantes());
    const auto col = [&q](const char* nombre) {
        if (q.indexOf(QLatin1String(nombre)) < 0)
            throw AppError(
                QStringLiteral("Falta la columna %1 en la consulta de comprobantes").arg(QLatin1String(nombre)));
        return q.columna(nombre);
    };
    const ColumnaAdelante iId = col("Id_Comprobante"), iTotSinTruncar = col("TotalSinTruncar"), iFecha = col("Fecha"),
                          iTipo = col("TipoComprobante"), iPto = col("NroPtoVta"), iNro = col("NroComprobante"),
                          iIdEmp = col("Id_Empresa"), iCodEmp = col("CodigoEmpresa"), iNomEmp = col("NombreEmpresa"),
                          iCuit = col("NroCUIT"), iCond = col("CodCondIva"), iFLiva = col("FechaLibroIVA"),
                          iDiv = col("Divisa"), iCot = col("CotizacionDivisa"), iVence = col("Vence"),
                          iTDoc = col("TipoDocEmpresa"), iSub = col("SubTotal"), iIva = col("IVA"), iTot = col("Total"),
                          iMono = col("Monotributo"), iNG = col("NetoGravado"), iNNG = col("NetoNoGravado"),
                          iII = col("ImpRetPercImpInternos"), iTasa = col("TasaIdTasaIVA"),
                          iTasaEstado = col("TasaEstado"), iTasaOrden = col("TasaOrden"), iTasaClave = col("TasaClave");
    const PercepcionesLibro::Columnas percCols{col("PercId"), col("PercIdTributo"), col("PercIdGrupoAFIP"),
                                               col("PercEsCptoNoGravado"), col("PercImporte")};
    const ColumnaAdelante iTasaNeto = porPorcentaje ? col("TasaNetoGravado") : ColumnaAdelante(),
                          iTasaIva = porPorcentaje ? col("TasaImporteIVA") : ColumnaAdelante(),
                          iCant = porPorcentaje ? col("CantidadTasas") : ColumnaAdelante(),
                          iTotBase = porPorcentaje ? col("TotalBaseImp") : ColumnaAdelante(),
                          iTotIva = porPorcentaje ? col("TotalImporteIVA") : ColumnaAdelante(),
                          iTasaBase = porPorcentaje ? ColumnaAdelante() : col("TasaBaseImp"),
                          iTasaIvaDec = porPorcentaje ? ColumnaAdelante() : col("TasaImporteIVADecimal"),
                          iTasaIvaSinTruncar = porPorcentaje ? ColumnaAdelante() : col("TasaImporteIVASinTruncar");
    const ColumnaAdelante iEmpCond = m_op.CUITFromEmpresas ? col("EmpCodCondIVA") : ColumnaAdelante(),
                          iEmpTDoc = m_op.CUITFromEmpresas ? col("EmpTipoDocumento") : ColumnaAdelante(),
                          iEmpCuit = m_op.CUITFromEmpresas ? col("EmpCUIT") : ColumnaAdelante();
    // The types' names as the statement writes them in, in UTF-8.
    QHash<quint16, QByteArray> nombres;
    for (auto it = m_nombresTipos.cbegin(); it != m_nombresTipos.cend(); ++it)
        nombres.insert(it.key(), it.value().toUtf8());
    TRCompLibroIVA c;
    TRTasasCompLibroIVA tasas;
    DatosEmp emp;
    // A voucher's rows with their order, and the sums of those not annulled.
    // Each VAT row comes once per perception row of the voucher: it is taken
    // once, by its key.
    QVarLengthArray<std::pair<qint64, TRTasaLibroIVA>, 3> filas;
    QVarLengthArray<QByteArray, 3> claves; // the keys' bytes as the server sends them
    ImporteExacto base, iva;               // the sums of the rows not annulled, exact
    PercepcionesLibro percepciones;
    bool hay = q.next();
    while (hay) {
        c.IdComprobante = q.entero(iId);
        c.Fecha = q.dia(iFecha);
        c.TipoComprobante = quint16(q.entero(iTipo));
        LeerTexto(q, iPto, c.NroPtoVta);
        LeerTexto(q, iNro, c.NroComprobante);
        c.IdEmpresa = q.entero(iIdEmp);
        LeerTexto(q, iCodEmp, c.CodigoEmpresa);
        LeerTexto(q, iNomEmp, c.NombreEmpresa);
        LeerTexto(q, iCuit, c.NroCUIT);
        c.CodCondIva = int(q.entero(iCond));
        c.FechaLibroIVA = q.dia(iFLiva);
        LeerTexto(q, iDiv, c.Divisa);
        c.CotizacionDivisa = q.real(iCot);
        c.Vence = q.dia(iVence);
        c.TipoDocEmpresa = int(q.entero(iTDoc));
        // Its buffer kept from voucher to voucher.
        NombreDelComprobante(c.ComprobanteCompleto, nombres.value(c.TipoComprobante), q.bytes(iPto), q.bytes(iNro));
        c.SubTotal = q.real(iSub);
        c.IVA = q.real(iIva);
        c.Total = q.real(iTot);
        c.Monotributo = q.real(iMono);
        c.NetoGravado = q.real(iNG);
        c.NetoNoGravado = q.real(iNNG);
        c.ImpRetPercImpInternos = q.real(iII);
        if (m_op.CUITFromEmpresas) {
            emp.condIva = int(q.entero(iEmpCond));
            emp.tipoDoc = int(q.entero(iEmpTDoc));
            LeerTexto(q, iEmpCuit, emp.cuit);
        }
        if (porPorcentaje) {
            tasas.cantidad = int(q.entero(iCant));
            tasas.totalBaseImp = q.real(iTotBase);
            tasas.totalImporteIVA = q.real(iTotIva);
        }
        c.CentavosTotal =
            q.nulo(iTotSinTruncar) ? 0 : CentavosEnPesos(q.real(iTotSinTruncar), c.Divisa, c.CotizacionDivisa);
        c.CentavosIVA = 0;
        c.TieneCentavosIVA = !porPorcentaje;
        filas.clear();
        claves.clear();
        base = iva = ImporteExacto();
        percepciones = PercepcionesLibro();
        // The voucher's rows follow one another: its own row carries the
        // first, and the next voucher's id ends them.
        const qint64 id = c.IdComprobante;
        do {
            percepciones.Sumar(q, percCols);
            const QByteArrayView clave = q.bytes(iTasaClave);
            if (!q.nulo(iTasa) && std::none_of(claves.cbegin(), claves.cend(),
                                               [&clave](const QByteArray& k) { return QByteArrayView(k) == clave; })) {
                claves.append(clave.toByteArray());
                const bool anulada = q.entero(iTasaEstado) == 3;
                if (porPorcentaje) {
                    filas.append({q.entero(iTasaOrden),
                                  TRTasaLibroIVA{int(q.entero(iTasa)), q.real(iTasaNeto), q.real(iTasaIva), anulada}});
                } else {
                    // The row's base and VAT as the decimals they were
                    // written as: cut to cents for the row, whole in the sums.
                    const ImporteExacto b = Decimal(q, iTasaBase), i = Decimal(q, iTasaIvaDec);
                    filas.append({q.entero(iTasaOrden), TRTasaLibroIVA{int(q.entero(iTasa)), b.truncado(2).real(),
                                                                       i.truncado(2).real(), anulada}});
                    if (!anulada) {
                        base += b;
                        iva += i;
                        if (!q.nulo(iTasaIvaSinTruncar))
                            c.CentavosIVA += CentavosEnPesos(q.real(iTasaIvaSinTruncar), c.Divisa, c.CotizacionDivisa);
                    }
                }
            }
            hay = q.next();
        } while (hay && q.entero(iId) == id);
        percepciones.Asignar(c);
        std::stable_sort(filas.begin(), filas.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        tasas.filas.clear();
        for (const auto& f : std::as_const(filas))
            tasas.filas.append(f.second);
        if (!porPorcentaje) {
            tasas.cantidad = int(filas.size());
            tasas.totalBaseImp = base.real();
            tasas.totalImporteIVA = iva.real();
        }
        hacer(c, tasas, emp);
    }
}

QVector<TRCompLibroIVA> TLibroIVADigital::Comprobantes() const
{
    QVector<TRCompLibroIVA> l;
    Recorrer([&l](const TRCompLibroIVA& c, const TRTasasCompLibroIVA&, const DatosEmp&) { l.append(c); });
    return l;
}

qint16 TLibroIVADigital::TipoAFIP(quint16 tipo)
{
    auto it = m_tiposAFIP.constFind(tipo);
    if (it != m_tiposAFIP.cend())
        return *it;
    const qint16 codigo = GetEqTipoCompAFIP(tipo);
    m_tiposAFIP.insert(tipo, codigo);
    return codigo;
}

void TLibroIVADigital::DatosEmpresa(const TRCompLibroIVA& c, const DatosEmp& emp, int& condIva, int& tipoDoc,
                                    QString& cuit) const
{
    if (!m_op.CUITFromEmpresas) {
        condIva = c.CodCondIva;
        tipoDoc = c.TipoDocEmpresa;
        cuit = c.NroCUIT;
        return;
    }
    condIva = emp.condIva;
    tipoDoc = emp.tipoDoc;
    cuit = emp.cuit;
}

// The rows go to one file as they are (fixed size, so row i is found by its
// number), the voucher names to another; each is written a block at a time
// and read back a block at a time.
struct TablaVTCompsRes::Archivos {
    static constexpr qsizetype kBloque = 64 * 1024;

    QTemporaryFile filas, textos;
    QByteArray escribirFilas, escribirTextos; // not yet written
    quint64 largoTextos = 0;                  // written and pending
    // What was last read: rows from leidasDesde, texts from textosDesde.
    QByteArray leidas, textosLeidos;
    qsizetype leidasDesde = -1;
    qint64 textosDesde = -1;

    // The file has no name once it is open: nothing of it is seen in the
    // folder, and its room is given back when it is closed, also by a
    // process that dies.
    static void Abrir(QTemporaryFile& f, const QString& carpeta)
    {
        f.setFileTemplate(
            QDir(carpeta.isEmpty() ? QDir::tempPath() : carpeta)
                .filePath(QStringLiteral(".informe-libroiva.") + MarcaTemporal() + QStringLiteral("XXXXXX.tmp")));
        if (!f.open())
            throw ErrorArchivo(QDir::toNativeSeparators(f.fileTemplate()), f.errorString());
        f.setAutoRemove(false);
        QFile::remove(f.fileName());
    }
    explicit Archivos(const QString& carpeta)
    {
        Abrir(filas, carpeta);
        Abrir(textos, carpeta);
    }
    static void Escribir(QTemporaryFile& f, QByteArray& pendiente)
    {
        if (pendiente.isEmpty())
            return;
        if (!f.seek(f.size()) || f.write(pendiente) != pendiente.size())
            throw ErrorArchivo(QDir::toNativeSeparators(f.fileName()), f.errorString());
        pendiente.clear();
    }
    void Vaciar()
    {
        Escribir(filas, escribirFilas);
        Escribir(textos, escribirTextos);
    }
    static QByteArray Leer(QTemporaryFile& f, qint64 desde, qint64 largo)
    {
        if (!f.seek(desde))
            throw ErrorArchivo(QDir::toNativeSeparators(f.fileName()), f.errorString());
        QByteArray b = f.read(largo);
        if (b.isNull() && largo > 0)
            throw ErrorArchivo(QDir::toNativeSeparators(f.fileName()), f.errorString());
        return b;
    }
};

TablaVTCompsRes::TablaVTCompsRes() = default;
TablaVTCompsRes::~TablaVTCompsRes() = default;
TablaVTCompsRes::TablaVTCompsRes(TablaVTCompsRes&&) noexcept = default;
TablaVTCompsRes& TablaVTCompsRes::operator=(TablaVTCompsRes&&) noexcept = default;

void TablaVTCompsRes::clear()
{
    m_archivos.reset();
    m_carpeta.clear();
    m_cantidad = 0;
    m_errores = 0;
    m_empresas.clear();
    m_idxEmpresas.clear();
    m_ultimaEmpresa = -1;
    m_msjs.clear();
}

void TablaVTCompsRes::append(const TRVTCompsRes& r) { Agregar(r, r.ComprobanteCompleto.left(50).toUtf8()); }

void TablaVTCompsRes::append(const TRVTCompsRes& r, QByteArrayView comprobanteUtf8)
{
    // The first 50 characters: of ASCII bytes, the first 50 bytes.
    if (!EsAscii(comprobanteUtf8))
        Agregar(r, QString::fromUtf8(comprobanteUtf8).left(50).toUtf8());
    else
        Agregar(r, comprobanteUtf8.first(std::min<qsizetype>(50, comprobanteUtf8.size())));
}

void TablaVTCompsRes::Agregar(const TRVTCompsRes& r, QByteArrayView texto)
{
    if (!m_archivos)
        m_archivos = std::make_unique<Archivos>(m_carpeta);
    Archivos& a = *m_archivos;
    Fila f;
    f.id = r.IdComprobante;
    f.fechaJd = r.Fecha.toJulianDay();
    f.importes[0] = r.SubTotal;
    f.importes[1] = r.IVA;
    f.importes[2] = r.Total;
    f.importes[3] = r.Monotributo;
    f.importes[4] = r.NetoGravado;
    f.importes[5] = r.NetoNoGravado;
    f.textoIni = a.largoTextos;
    f.textoLen = quint8(qMin<qsizetype>(texto.size(), 255));
    a.escribirTextos.append(texto.constData(), f.textoLen);
    a.largoTextos += f.textoLen;
    // Rows of one company often follow one another: the one before is
    // looked at first.
    const auto esLaUltima = [&] {
        // (a table moved from keeps no companies)
        if (m_ultimaEmpresa < 0 || m_ultimaEmpresa >= m_empresas.size())
            return false;
        const Empresa& e = m_empresas[m_ultimaEmpresa];
        return e.codigo == r.CodigoEmpresa && e.nombre == r.NombreEmpresa && e.cuit == r.NroCUIT;
    };
    if (!esLaUltima()) {
        const QString clave = r.CodigoEmpresa + QChar(0x1F) + r.NombreEmpresa + QChar(0x1F) + r.NroCUIT;
        auto it = m_idxEmpresas.constFind(clave);
        if (it == m_idxEmpresas.cend()) {
            it = m_idxEmpresas.insert(clave, quint32(m_empresas.size()));
            m_empresas.append({r.CodigoEmpresa, r.NombreEmpresa, r.NroCUIT});
        }
        m_ultimaEmpresa = *it;
    }
    f.empresa = quint32(m_ultimaEmpresa);
    qsizetype m = m_msjs.indexOf(r.Msj);
    if (m < 0) {
        m = m_msjs.size();
        m_msjs.append(r.Msj);
    }
    f.msj = quint16(m);
    f.esError = r.EsError;
    f.compras = r.TRegistro == QLatin1String("Compras");
    a.escribirFilas.append(reinterpret_cast<const char*>(&f), sizeof(Fila));
    // A row written after a read must not be served from the old block.
    a.leidasDesde = -1;
    ++m_cantidad;
    m_errores += f.esError ? 1 : 0;
    if (a.escribirFilas.size() >= Archivos::kBloque || a.escribirTextos.size() >= Archivos::kBloque)
        a.Vaciar();
}

TRVTCompsRes TablaVTCompsRes::at(qsizetype i) const
{
    Archivos& a = *m_archivos;
    a.Vaciar();
    constexpr qsizetype kFilasPorBloque = Archivos::kBloque / qsizetype(sizeof(Fila));
    if (a.leidasDesde < 0 || i < a.leidasDesde || i >= a.leidasDesde + a.leidas.size() / qsizetype(sizeof(Fila))) {
        a.leidasDesde = i;
        a.leidas = Archivos::Leer(a.filas, qint64(i) * qint64(sizeof(Fila)), kFilasPorBloque * qint64(sizeof(Fila)));
        if (a.leidas.size() < qsizetype(sizeof(Fila)))
            throw ErrorArchivo(QDir::toNativeSeparators(a.filas.fileName()), QStringLiteral("fila %1 faltante").arg(i));
    }
    Fila f;
    std::memcpy(&f, a.leidas.constData() + (i - a.leidasDesde) * qsizetype(sizeof(Fila)), sizeof(Fila));
    const qint64 ini = qint64(f.textoIni), fin = ini + f.textoLen;
    if (a.textosDesde < 0 || ini < a.textosDesde || fin > a.textosDesde + a.textosLeidos.size()) {
        a.textosDesde = ini;
        a.textosLeidos = Archivos::Leer(a.textos, ini, qMax<qint64>(Archivos::kBloque, f.textoLen));
    }
    TRVTCompsRes r;
    r.IdComprobante = f.id;
    r.Fecha = QDate::fromJulianDay(f.fechaJd);
    r.ComprobanteCompleto =
        QString::fromUtf8(a.textosLeidos.constData() + (ini - a.textosDesde),
                          qMin<qsizetype>(f.textoLen, a.textosLeidos.size() - (ini - a.textosDesde)));
    const Empresa& e = m_empresas[f.empresa];
    r.CodigoEmpresa = e.codigo;
    r.NombreEmpresa = e.nombre;
    r.NroCUIT = e.cuit;
    r.SubTotal = f.importes[0];
    r.IVA = f.importes[1];
    r.Total = f.importes[2];
    r.Monotributo = f.importes[3];
    r.NetoGravado = f.importes[4];
    r.NetoNoGravado = f.importes[5];
    r.TRegistro = f.compras ? QStringLiteral("Compras") : QStringLiteral("Ventas");
    r.Msj = m_msjs[f.msj];
    r.EsError = f.esError;
    return r;
}

struct ListaIds::Archivo {
    QTemporaryFile f;
};

ListaIds::ListaIds() = default;
ListaIds::~ListaIds() = default;
ListaIds::ListaIds(ListaIds&&) noexcept = default;
ListaIds& ListaIds::operator=(ListaIds&&) noexcept = default;

void ListaIds::clear()
{
    m_archivo.reset();
    m_pendiente.clear();
    m_cantidad = 0;
}

void ListaIds::Agregar(qint64 id)
{
    if (m_cantidad > 0)
        m_pendiente += ',';
    char cifras[24];
    const auto fin = std::to_chars(cifras, cifras + sizeof cifras, id).ptr;
    m_pendiente.append(cifras, fin - cifras);
    ++m_cantidad;
    if (m_pendiente.size() < 64 * 1024)
        return;
    if (!m_archivo) {
        m_archivo = std::make_unique<Archivo>();
        // Without a name once open, as the result table's files.
        m_archivo->f.setFileTemplate(
            QDir(m_carpeta.isEmpty() ? QDir::tempPath() : m_carpeta)
                .filePath(QStringLiteral(".ids-libroiva.") + MarcaTemporal() + QStringLiteral("XXXXXX.tmp")));
        if (!m_archivo->f.open())
            throw ErrorArchivo(QDir::toNativeSeparators(m_archivo->f.fileTemplate()), m_archivo->f.errorString());
        m_archivo->f.setAutoRemove(false);
        QFile::remove(m_archivo->f.fileName());
    }
    if (!m_archivo->f.seek(m_archivo->f.size()) || m_archivo->f.write(m_pendiente) != m_pendiente.size())
        throw ErrorArchivo(QDir::toNativeSeparators(m_archivo->f.fileName()), m_archivo->f.errorString());
    m_pendiente.clear();
}

QString ListaIds::Texto() const
{
    QByteArray todo;
    if (m_archivo) {
        if (!m_archivo->f.seek(0))
            throw ErrorArchivo(QDir::toNativeSeparators(m_archivo->f.fileName()), m_archivo->f.errorString());
        todo = m_archivo->f.readAll();
        if (todo.size() != m_archivo->f.size())
            throw ErrorArchivo(QDir::toNativeSeparators(m_archivo->f.fileName()), m_archivo->f.errorString());
    }
    todo += m_pendiente;
    return QString::fromLatin1(todo);
}

void TLibroIVADigital::InsertVTCompsRes(const TRCompLibroIVA& c, const QString& Msj, bool EsError)
{
    TRVTCompsRes r;
    r.IdComprobante = c.IdComprobante;
    r.Fecha = c.Fecha;
    r.CodigoEmpresa = c.CodigoEmpresa.left(10);
    r.NombreEmpresa = c.NombreEmpresa.left(120);
    r.NroCUIT = c.NroCUIT.left(20);
    // The amounts as the files hold them: in pesos, a voucher in another
    // currency at its rate, rounded to the cent.
    const bool enPesos = CodDivisa(c.Divisa) == QLatin1Char('P') || c.CotizacionDivisa <= 0;
    const auto pesos = [&](double v) { return enPesos ? v : ProductoRedondeado(v, c.CotizacionDivisa, 2); };
    r.SubTotal = pesos(c.SubTotal);
    r.IVA = pesos(c.IVA);
    r.Total = pesos(c.Total);
    r.Monotributo = pesos(c.Monotributo);
    r.NetoGravado = pesos(c.NetoGravado);
    r.NetoNoGravado = pesos(c.NetoNoGravado);
    r.TRegistro = m_op.TRegistro == TRegistroLibroIVA::Compras ? QStringLiteral("Compras") : QStringLiteral("Ventas");
    r.Msj = Msj.left(60);
    r.EsError = EsError;
    m_res.VTCompsRes.append(r, c.ComprobanteCompleto);
    m_sumas.total[EsError ? 1 : 0] += c.CentavosTotal;
    m_sumas.iva[EsError ? 1 : 0] += c.CentavosIVA;
    if (EsError)
        m_res.Omitidas.append(
            {FechaFila(c.Fecha) + QStringLiteral(" - ") + QString::fromUtf8(c.ComprobanteCompleto).left(50), Msj});
    ListaIds& lista = m_op.TRegistro == TRegistroLibroIVA::Compras
                          ? (EsError ? m_res.IdsINComprasError : m_res.IdsINComprasOK)
                          : (EsError ? m_res.IdsINVentasError : m_res.IdsINVentasOK);
    lista.Agregar(c.IdComprobante);
}

namespace {

const FormatoImporte kImporte15 = FormatoFFloatL15();
const FormatoImporte kCotizacion = FormatoFFloatL46();

// FStrNum(QString::number(n), ancho): the number's digits, without a sign.
void Cifras(LineaBytes& l, qint64 n, int ancho) { l.Entero(n < 0 ? -n : n, ancho, '0'); }

// "YYYYMMDD"; the empty date that of day 0.
void FechaAMD(LineaBytes& l, const QDate& d) { l.Fecha(d.isValid() ? ToTDateTime(d) : 0, FormatoFecha::AnioMesDia); }

} // namespace

void TLibroIVADigital::NuevasTasas()
{
    m_tasas.resize(0);
    m_cantTasas = 0;
}

void TLibroIVADigital::AgregarTasa(double neto, int codTasa, double iva)
{
    m_tasa.Nueva();
    m_tasa.Agregar(m_prefijo.Bytes());
    m_tasa.Importe(neto, kImporte15);
    Cifras(m_tasa, codTasa, 4);
    m_tasa.Importe(iva, kImporte15);
    m_tasas.append(m_tasa.Bytes().data(), m_tasa.Largo());
    m_tasas.append("\r\n", 2);
    ++m_cantTasas;
}

bool TLibroIVADigital::CuitValido(const QString& cuit)
{
    auto it = m_cuitsValidos.constFind(cuit);
    if (it != m_cuitsValidos.cend())
        return *it;
    const bool ok = EsCUITValido(cuit, false);
    m_cuitsValidos.insert(cuit, ok);
    return ok;
}

void TLibroIVADigital::ArmaCompsCompras(TextoExportTemporal& Cab, TextoExportTemporal& Alicuotas,
                                        TextoExportTemporal& AlicuotasImport)
{
    m_res.IdsINComprasOK.clear();
    m_res.IdsINComprasError.clear();
    m_res.IdsINComprasOK.SetCarpeta(m_res.VTCompsRes.Carpeta());
    m_res.IdsINComprasError.SetCarpeta(m_res.VTCompsRes.Carpeta());
    m_sumas = SumasCorrida();
    m_cantComps = 0;
    Recorrer([&](const TRCompLibroIVA& c, const TRTasasCompLibroIVA& tasas, const DatosEmp& emp) {
        ++m_cantComps;
        // An amount wider than its field leaves the voucher out with its
        // reason, like any check it fails: no record carries it cut. The
        // records are written only once the voucher's are all built.
        try {
            ArmaCompCompras(c, tasas, emp, Cab, Alicuotas, AlicuotasImport);
        } catch (const ImporteExcedido& e) {
            InsertVTCompsRes(c, QStringLiteral("ERROR : ") + e.text(), true);
        }
    });
    m_sumas.validas = !TasasPorPorcentaje();
    m_sumas.registro = TRegistroLibroIVA::Compras;
}

void TLibroIVADigital::ArmaCompCompras(const TRCompLibroIVA& c, const TRTasasCompLibroIVA& tasas, const DatosEmp& emp,
                                       TextoExportTemporal& Cab, TextoExportTemporal& Alicuotas,
                                       TextoExportTemporal& AlicuotasImport)
{
    int condIva = 0, tipoDoc = 0;
    QString cuit;
    DatosEmpresa(c, emp, condIva, tipoDoc, cuit);
    const bool letraA = ComprobantesModeloA.contains(c.TipoComprobante);
    const bool letraB = ComprobantesModeloB.contains(c.TipoComprobante);
    const bool letraC = ComprobantesModeloC.contains(c.TipoComprobante);
    // Both kinds of customs dispatch carry the dispatch number and the
    // import rates, whatever the customs office's VAT condition.
    const bool esDespacho = ComprobantesDeImportacion.contains(c.TipoComprobante);
    const bool cuitValido = CuitValido(cuit);

    // 1. Checks.
    const QString digitosCuit = SoloNumerosEnteros(cuit);
    if (!cuitValido) {
        InsertVTCompsRes(c, kMsjCuitInvalido, true);
        return;
    }
    // A person's or company's CUIT begins with 2 or 3; a supplier abroad
    // has its country's CUIT, which begins with 50, 51 or 55.
    const QChar primero = digitosCuit.isEmpty() ? QChar() : digitosCuit.at(0);
    const bool cuitPais = digitosCuit.startsWith(QLatin1String("50")) || digitosCuit.startsWith(QLatin1String("51")) ||
                          digitosCuit.startsWith(QLatin1String("55"));
    if (!cuitPais && (primero == QLatin1Char('1') || (primero >= QLatin1Char('4') && primero <= QLatin1Char('9')))) {
        InsertVTCompsRes(c, kMsjCuitInvalido, true);
        return;
    }
    // 3. Amount not in the taxed net, never signed: the record's total
    // is a magnitude too.
    double noGravado = std::fabs(c.NetoNoGravado);
    if (letraA && noGravado == 0)
        noGravado = std::fabs(c.ConceptosNoGravados);
    if (letraB || letraC)
        noGravado = 0;
    // 4. Total check (letter A), over every amount the record carries.
    double total = Abs2(c.Total);
    int docCode = tipoDoc;
    if (letraA) {
        // Added exactly: the sum is the record's total.
        SumaExacta partes;
        for (const double v : {noGravado, c.NetoGravado, c.IVA, c.ImpRetPercGanancias, c.ImpRetPercIVA,
                               c.ImpRetPercIngBrutos, c.ImpRetPercImpInternos, c.PercOtrasPercepciones})
            partes.Sumar(std::fabs(v));
        const double suma = partes.Total().truncado(2).real();
        if (std::fabs(suma - total) > 1.0 + 1e-9) {
            InsertVTCompsRes(c, kMsjSumaImportes, true);
            return;
        }
        total = suma;
        if (cuitValido)
            docCode = 80;
    }
    // A supplier without a document type has its CUIT, checked above.
    if (docCode == 0)
        docCode = 80;
    // 5. VAT check.
    const double totalIVA = Abs2(tasas.totalImporteIVA);
    const double totalBase = Abs2(tasas.totalBaseImp);
    if (Abs2(c.IVA) != totalIVA || Abs2(c.NetoGravado) != totalBase) {
        InsertVTCompsRes(c, kMsjSumaIVA, true);
        return;
    }
    // 6. Operation code: "E" only for a voucher all of whose amounts are
    // exempt or not taxed (no VAT at all). An exempt, not taxed or 0 %
    // part beside taxed VAT does not make the operation exempt.
    char codOperacion = ' ';
    if (totalIVA == 0)
        codOperacion = 'E';
    else if (esDespacho)
        codOperacion = 'X';

    // 8. Rate records, gathered first: the voucher record states how
    // many were written. None for letters B and C (no VAT of their own)
    // nor for an exempt or small-taxpayer supplier, unless the voucher
    // is a customs dispatch.
    const qint16 tipoAFIP = TipoAFIP(PasarTipoCompraAVenta(quint8(c.TipoComprobante)));
    const QStringView nro8 = QStringView(c.NroComprobante).right(std::min<qsizetype>(8, c.NroComprobante.size()));
    NuevasTasas();
    double exento = 0;
    if (esDespacho || !(condIva == 4 || condIva == 7 || letraB || letraC)) {
        const int docFila = c.TipoDocEmpresa == 0 && CuitValido(c.NroCUIT) ? 80 : c.TipoDocEmpresa;
        // What the rate records of a voucher start with.
        m_prefijo.Nueva();
        if (esDespacho) {
            m_prefijo.Izq(c.NroComprobante, 16, '0');
        } else {
            Cifras(m_prefijo, tipoAFIP, 3);
            m_prefijo.Digitos(c.NroPtoVta, 5);
            m_prefijo.Digitos(nro8, 20);
            Cifras(m_prefijo, docFila, 2);
            m_prefijo.Digitos(c.NroCUIT, 20);
        }
        if (tasas.filas.isEmpty()) {
            // Taxed at 0%: what of the total no other amount of the
            // record holds already.
            const double resto =
                TruncadoTest(total - noGravado - std::fabs(c.ImpRetPercIVA) - std::fabs(c.ImpRetPercGanancias) -
                                 std::fabs(c.ImpRetPercIngBrutos) - std::fabs(c.ImpRetPercImpInternos) -
                                 std::fabs(c.PercOtrasPercepciones),
                             2);
            AgregarTasa(resto > 0 ? resto : 0, 3, 0);
        }
        for (const TRTasaLibroIVA& f : tasas.filas) {
            // An exempt base beside taxed ones is the exempt amount, not a
            // rate of 0% (alone it stays the voucher's 0% rate).
            if (f.IdTasaIVA == 2 && totalIVA != 0) {
                exento += Abs2(f.NetoGravado);
                continue;
            }
            const int codTasa = CodigoTasaIVAAfip(f.IdTasaIVA);
            if (codTasa == 0) {
                InsertVTCompsRes(c, kMsjAlicuotaSinCodigo, true);
                return;
            }
            AgregarTasa(Abs2(f.NetoGravado), codTasa, Abs2(f.ImporteIVA));
        }
    }

    // 7. The voucher record.
    LineaBytes& reg = m_registro;
    reg.Nueva();
    FechaAMD(reg, c.Fecha);
    Cifras(reg, tipoAFIP, 3);
    if (esDespacho) {
        reg.Repetir('0', 25); // point of sale and number
        reg.Izq(c.NroComprobante, 16, '0');
    } else {
        reg.Digitos(c.NroPtoVta, 5);
        reg.Digitos(nro8, 20);
        reg.Repetir(' ', 16);
    }
    Cifras(reg, docCode, 2);
    reg.Digitos(cuit, 20);
    reg.Mayusculas(c.NombreEmpresa, 30);
    reg.Importe(total, kImporte15);
    reg.Importe(noGravado, kImporte15);
    reg.Importe(exento, kImporte15);
    reg.Importe(std::fabs(c.ImpRetPercIVA), kImporte15);
    reg.Importe(std::fabs(c.ImpRetPercGanancias), kImporte15);
    reg.Importe(std::fabs(c.ImpRetPercIngBrutos), kImporte15);
    reg.Repetir('0', 15);
    reg.Importe(std::fabs(c.ImpRetPercImpInternos), kImporte15);
    reg.Der(GetEqMonedaAFIP(CodDivisa(c.Divisa).toLatin1()), 3);
    reg.Importe(c.CotizacionDivisa, kCotizacion);
    reg.Numero(qMin(m_cantTasas, 9));
    reg.Letra(codOperacion);
    reg.Importe(totalIVA, kImporte15);
    reg.Importe(std::fabs(c.PercOtrasPercepciones), kImporte15);
    reg.Repetir('0', 11);
    reg.Repetir(' ', 30);
    reg.Repetir('0', 15);
    Cab.AgregarBytes(reg.Bytes());
    (esDespacho ? AlicuotasImport : Alicuotas).AgregarRegistros(m_tasas, m_cantTasas);
    // 9.
    InsertVTCompsRes(c, kMsjOK, false);
}

void TLibroIVADigital::ArmaCompsVentas(TextoExportTemporal& Cab, TextoExportTemporal& Alicuotas)
{
    m_res.IdsINVentasOK.clear();
    m_res.IdsINVentasError.clear();
    m_res.IdsINVentasOK.SetCarpeta(m_res.VTCompsRes.Carpeta());
    m_res.IdsINVentasError.SetCarpeta(m_res.VTCompsRes.Carpeta());
    m_sumas = SumasCorrida();
    m_cantComps = 0;
    Recorrer([&](const TRCompLibroIVA& c, const TRTasasCompLibroIVA& tasas, const DatosEmp& emp) {
        ++m_cantComps;
        try {
            ArmaCompVentas(c, tasas, emp, Cab, Alicuotas);
        } catch (const ImporteExcedido& e) {
            InsertVTCompsRes(c, QStringLiteral("ERROR : ") + e.text(), true);
        }
    });
    m_sumas.validas = !TasasPorPorcentaje();
    m_sumas.registro = TRegistroLibroIVA::Ventas;
}

void TLibroIVADigital::ArmaCompVentas(const TRCompLibroIVA& c, const TRTasasCompLibroIVA& tasas, const DatosEmp& emp,
                                      TextoExportTemporal& Cab, TextoExportTemporal& Alicuotas)
{
    int condIva = 0, tipoDoc = 0;
    QString cuit;
    DatosEmpresa(c, emp, condIva, tipoDoc, cuit);
    const QString digitosCuit = SoloNumerosEnteros(cuit);
    // The credit invoices of letter C (211 to 213) carry no VAT either.
    const bool letraC =
        ComprobantesModeloC.contains(c.TipoComprobante) || (c.TipoComprobante >= 211 && c.TipoComprobante <= 213);

    // 1. Checks.
    if (condIva == 1 && c.Total >= 5000 && digitosCuit.isEmpty()) {
        InsertVTCompsRes(c, kMsjFaltaDNI, true);
        return;
    }
    if (condIva != 1 && !CuitValido(cuit)) {
        InsertVTCompsRes(c, kMsjCuitInvalido, true);
        return;
    }
    if (tasas.cantidad == 0 && !letraC) {
        InsertVTCompsRes(c, kMsjSinAlicuotas, true);
        return;
    }
    // The number must be a number the agency's field can hold; a longer
    // one is left out with its message instead of ending the run.
    const QString digitosNro = SoloNumerosEnteros(c.NroComprobante);
    const QString sinCeros = SinCaracterIzq(QLatin1Char('0'), digitosNro);
    const qint64 nro = sinCeros.size() > 10 ? -1 : (sinCeros.isEmpty() ? 0 : sinCeros.toLongLong());
    if (nro < 0 || nro > std::numeric_limits<qint32>::max()) {
        InsertVTCompsRes(c, kMsjNumeroLargo, true);
        return;
    }
    if (nro == 0) {
        InsertVTCompsRes(c, kMsjSinNumero, true);
        return;
    }
    // 2. Document code.
    int docCode = tipoDoc;
    if (cuit.isEmpty() || SacarLetrasInt(cuit) == 0)
        docCode = 99;

    // 3. Amounts, in pesos: a voucher in another currency has each
    // amount converted at its rate and rounded to the cent.
    const bool notaCredito = NotasDeCredito.contains(c.TipoComprobante);
    const bool enPesos = CodDivisa(c.Divisa) == QLatin1Char('P');
    const auto pesos = [&](double v) {
        if (notaCredito)
            v = std::fabs(v);
        return enPesos ? v : ProductoRedondeado(v, c.CotizacionDivisa, 2);
    };
    double total = pesos(c.Total);
    const double noGravado = pesos(std::fabs(c.NetoNoGravado));
    const double nacionales = pesos(std::fabs(c.ImpRetPercIVA) + std::fabs(c.ImpRetPercGanancias));
    const double ingBrutos = pesos(c.ImpRetPercIngBrutos);
    const double impInternos = pesos(c.ImpRetPercImpInternos);
    const double otros = pesos(c.PercOtrasPercepciones);

    // 5. Rate records, gathered first: the voucher record states how
    // many were written. Exempt rows go to the exempt amount, rows
    // without base nor tax give no record; a voucher left without any
    // (all exempt, an export) states one rate of 0% with nothing in it.
    // What the rate records of the voucher start with.
    m_prefijo.Nueva();
    Cifras(m_prefijo, TipoAFIP(PasarTipoCompraAVenta(quint8(c.TipoComprobante))), 3);
    m_prefijo.Digitos(c.NroPtoVta, 5);
    m_prefijo.Digitos(c.NroComprobante, 20);
    NuevasTasas();
    double exento = 0, totalIVA = 0;
    SumaExacta totalTasas;
    bool noGravadoEnTasas = false;
    for (const TRTasaLibroIVA& f : tasas.filas) {
        const double neto = pesos(f.NetoGravado);
        if (f.IdTasaIVA == 2) {
            exento += neto;
            continue;
        }
        // The one table of rates both books write from.
        const int codTasa = CodigoTasaIVAAfip(f.IdTasaIVA);
        if (codTasa == 0) {
            InsertVTCompsRes(c, kMsjAlicuotaSinCodigo, true);
            return;
        }
        noGravadoEnTasas = noGravadoEnTasas || f.IdTasaIVA == 1;
        // The tax in pesos is that of the rate on the base in pesos, so
        // that base and tax agree as they did in the voucher's currency.
        const double porc = PorcentajeTasaIVA(codTasa);
        const double iva =
            enPesos || porc < 0 ? pesos(std::fabs(f.ImporteIVA)) : ProductoRedondeado(neto, porc / 100.0, 2);
        if (neto == 0 && iva == 0)
            continue;
        totalTasas.Sumar(neto);
        totalTasas.Sumar(iva);
        totalIVA += iva;
        AgregarTasa(neto, codTasa, iva);
    }
    if (m_cantTasas == 0 && !letraC)
        AgregarTasa(0, 3, 0);
    // In another currency the total is the sum of its converted parts.
    if (!enPesos && !letraC) {
        SumaExacta partes = totalTasas;
        for (const double v : {noGravado, exento, nacionales, ingBrutos, impInternos, otros})
            partes.Sumar(v);
        total = partes.Total().redondeado(2).real();
    }
    // Operation code: exports, and operations without VAT.
    char codOperacion = '0';
    if (ComprobantesModeloE.contains(c.TipoComprobante))
        codOperacion = 'X';
    else if (totalIVA == 0 && exento != 0)
        codOperacion = 'E';
    else if (totalIVA == 0 && (noGravado != 0 || noGravadoEnTasas))
        codOperacion = 'N';

    // Payment due date: the voucher date; credit invoices carry their
    // own due date, zeros when they have none.
    const bool esFCE = (c.TipoComprobante >= 201 && c.TipoComprobante <= 203) ||
                       (c.TipoComprobante >= 206 && c.TipoComprobante <= 208) ||
                       (c.TipoComprobante >= 211 && c.TipoComprobante <= 213);

    // 4. The voucher record. The amounts are in pesos, so the record
    // says "PES" at the rate 1. The name keeps every character the
    // file's code page holds.
    LineaBytes& reg = m_registro;
    reg.Nueva();
    FechaAMD(reg, c.Fecha);
    Cifras(reg, TipoAFIP(c.TipoComprobante), 3);
    reg.Digitos(c.NroPtoVta, 5);
    reg.Digitos(c.NroComprobante, 20);
    reg.Digitos(c.NroComprobante, 20);
    Cifras(reg, docCode, 2);
    reg.Digitos(cuit, 20);
    reg.Mayusculas(c.NombreEmpresa, 30);
    reg.Importe(total, kImporte15);
    reg.Importe(noGravado, kImporte15);
    reg.Repetir('0', 15);
    reg.Importe(exento, kImporte15);
    reg.Importe(nacionales, kImporte15);
    reg.Importe(ingBrutos, kImporte15);
    reg.Repetir('0', 15);
    reg.Importe(impInternos, kImporte15);
    reg.Ascii("PES");
    reg.Importe(1.0, kCotizacion);
    reg.Numero(qMin(m_cantTasas, 9));
    reg.Letra(codOperacion);
    reg.Importe(otros, kImporte15);
    if (!esFCE)
        FechaAMD(reg, c.Fecha);
    else if (c.Vence.isValid())
        FechaAMD(reg, c.Vence);
    else
        reg.Repetir('0', 8);
    Cab.AgregarBytes(reg.Bytes());
    Alicuotas.AgregarRegistros(m_tasas, m_cantTasas);
    // 6.
    InsertVTCompsRes(c, kMsjOK, false);
}

int TLibroIVADigital::GetCantErrors() const { return int(m_res.VTCompsRes.Errores()); }

const ListaIds& TLibroIVADigital::IdsOK() const
{
    return m_op.TRegistro == TRegistroLibroIVA::Compras ? m_res.IdsINComprasOK : m_res.IdsINVentasOK;
}

const ListaIds& TLibroIVADigital::IdsError() const
{
    return m_op.TRegistro == TRegistroLibroIVA::Compras ? m_res.IdsINComprasError : m_res.IdsINVentasError;
}

QString TLibroIVADigital::TituloReporte() const
{
    const QString periodo = NombreDelMes[m_op.Mes] + QLatin1Char(' ') + QString::number(m_op.Anio);
    if (m_op.TRegistro == TRegistroLibroIVA::Compras)
        return QStringLiteral("Informe de exportacion - LIBRO DE IVA  - COMPRAS - Periodo ") + periodo;
    return QStringLiteral("Informe de exportacion - LIBRO IVA DIFITAL - VENTAS - Periodo ") + periodo;
}

void TLibroIVADigital::SetOpciones(const TOpcionesLibroIVA& opciones)
{
    m_op = opciones;
    CmbxMesChange();
}

QStringList ArchivosLibroIVA(const QString& archivoCbte, TRegistroLibroIVA registro, bool debug)
{
    const QDir carpeta = QFileInfo(archivoCbte).absoluteDir();
    const auto en = [&carpeta](const QString& nombre) { return carpeta.filePath(nombre + QStringLiteral(".TXT")); };
    QStringList l{archivoCbte};
    if (registro == TRegistroLibroIVA::Compras) {
        l << en(kLIVACompraAlicuotas) << en(kLIVACompraImportacion);
        if (debug)
            l << en(QStringLiteral("IdsCompOk")) << en(QStringLiteral("IdsCompError"));
    } else {
        l << en(kLIVAVentaAlicuotas);
    }
    return l;
}

QString PreguntaReemplazarLibroIVA(const QString& carpeta, const QStringList& existentes)
{
    QStringList nombres;
    for (const QString& a : existentes)
        nombres << QStringLiteral("  ") + QFileInfo(a).fileName();
    return QStringLiteral("En la carpeta %1 ya están estos archivos del libro:\n%2\n"
                          "Se reemplazarán por los de esta exportación (lo que tienen se pierde).\n"
                          "¿Reemplazarlos?")
        .arg(QDir::toNativeSeparators(carpeta), nombres.join(QLatin1Char('\n')));
}

const TResultadoLibroIVA& TLibroIVADigital::Exportar(const TOpcionesLibroIVA& opciones,
                                                     const TPreguntasPantalla& preguntas)
{
    SetOpciones(opciones);
    const bool compras = m_op.TRegistro == TRegistroLibroIVA::Compras;
    // What the last run said and wrote goes; its result table and id lists
    // stay until this run has vouchers to check.
    m_res.Mensajes.clear();
    m_res.Archivos.clear();
    m_res.Exportado = false;
    m_res.ArchivoCbte.clear();
    m_res.ArchivoPDF.clear();
    m_reporte.reset();
    // Unticking every point of sale chooses none, not all of them.
    if (!m_op.TodosLosPtosVta && LimpiarWhereINIds(m_op.IdsPtoVta).isEmpty()) {
        m_res.Info(kMsjSinPtosVta);
        return m_res;
    }
    if (!ExecQ(preguntas)) {
        m_res.Info(compras ? QStringLiteral("No se registran comprobantes de Compras en el período")
                           : QStringLiteral("No se registran comprobantes de Ventas en el período"));
        return m_res;
    }
    m_res.VTCompsRes.clear();
    m_res.Omitidas.clear();
    // The records are built once the files' place is known, into temporary
    // files beside them that then take their place. A run given up before
    // that still looks at every voucher: the result table and the id lists
    // hold the outcome of each.
    const auto cancelar = [&]() -> const TResultadoLibroIVA& {
        TextoExportTemporal nada = TextoExportTemporal::Descartar(), nada2 = TextoExportTemporal::Descartar(),
                            nada3 = TextoExportTemporal::Descartar();
        if (compras)
            ArmaCompsCompras(nada, nada2, nada3);
        else
            ArmaCompsVentas(nada, nada2);
        m_res.Info(QStringLiteral("La exportación se ha cancelado"));
        return m_res;
    };

    // An agency file never leaves with a wrong company CUIT unnoticed.
    if (!SeguirConCuitEmpresa(preguntas))
        return cancelar();
    FileDialogRequest dlg;
    dlg.caption = QStringLiteral("Guardar");
    dlg.path = (compras ? kLIVACompraCbte : kLIVAVentaCbte) + QStringLiteral(".TXT");
    dlg.filter = QStringLiteral("Texto (*.txt);;Todos (*)");
    const std::optional<QString> elegido = preguntas.PedirArchivoAGuardar(dlg);
    if (!elegido || elegido->isEmpty())
        return cancelar();
    // The files of an earlier run in that folder are replaced, never added
    // to (that would file every voucher twice): the user says so first.
    const QStringList archivos = ArchivosLibroIVA(NombreArchivoCbte(*elegido), m_op.TRegistro, m_op.Debug);
    QStringList existentes;
    for (const QString& a : archivos)
        if (QFileInfo::exists(a))
            existentes << a;
    if (!existentes.isEmpty() && !preguntas.PedirConfirmacion(PreguntaReemplazarLibroIVA(
                                     QFileInfo(NombreArchivoCbte(*elegido)).absolutePath(), existentes)))
        return cancelar();
    if (!ArmarYEscribir(*elegido))
        return m_res;
    m_res.Exportado = true;
    GuardarReporte();
    return m_res;
}

bool TLibroIVADigital::ArmarYEscribir(const QString& elegido)
{
    const bool compras = m_op.TRegistro == TRegistroLibroIVA::Compras;
    const QStringList archivos = ArchivosLibroIVA(NombreArchivoCbte(elegido), m_op.TRegistro, m_op.Debug);
    try {
        m_res.VTCompsRes.SetCarpeta(QFileInfo(archivos[0]).absolutePath());
        TextoExportTemporal cab(archivos[0]), alicuotas(archivos[1]);
        TextoExportTemporal alicuotasImport =
            compras ? TextoExportTemporal(archivos[2]) : TextoExportTemporal::Descartar();
        if (compras)
            ArmaCompsCompras(cab, alicuotas, alicuotasImport);
        else
            ArmaCompsVentas(cab, alicuotas);
        return EscribirArchivos(elegido, cab, alicuotas, alicuotasImport);
    } catch (const ErrorArchivo& e) {
        m_res.Error(e.text());
        return false;
    }
}

bool TLibroIVADigital::EscribirArchivos(const QString& elegido, TextoExportTemporal& cab,
                                        TextoExportTemporal& alicuotas, TextoExportTemporal& alicuotasImport)
{
    const bool compras = m_op.TRegistro == TRegistroLibroIVA::Compras;
    const QString archivo = NombreArchivoCbte(elegido);
    const QStringList archivos = ArchivosLibroIVA(archivo, m_op.TRegistro, m_op.Debug);
    // The files of the book go in together, each started afresh: all of
    // them whole, or none is changed. They count as written once they all are.
    GrupoArchivosTxt grupo;
    QStringList escritos;
    const auto escribe = [&](const QString& nombre, const QByteArray& bytes) {
        grupo.Reemplazar(nombre, bytes);
        escritos << nombre;
    };
    // The records as they were written, copied in a piece at a time.
    const auto escribeRegistros = [&](const QString& nombre, TextoExportTemporal& texto) {
        texto.MoverA(grupo, nombre);
        escritos << nombre;
    };
    try {
        // The voucher file is always written, also without records (then
        // empty: a blank line would be a record of the wrong length).
        escribeRegistros(archivos[0], cab);
        if (compras) {
            // The rate files only with records, or to empty those an
            // earlier run left.
            for (const auto& [nombre, texto] : {std::pair{archivos[1], &alicuotas}, {archivos[2], &alicuotasImport}})
                if (!texto->Vacio() || QFileInfo::exists(nombre))
                    escribeRegistros(nombre, *texto);
            if (m_op.Debug) {
                escribe(archivos[3], BytesLineaTxt(m_res.IdsINComprasOK.Texto()));
                escribe(archivos[4], BytesLineaTxt(m_res.IdsINComprasError.Texto()));
            }
        } else {
            // Both sales files are always written.
            escribeRegistros(archivos[1], alicuotas);
        }
        grupo.Confirmar();
        m_res.Archivos << escritos;
    } catch (const AppError& e) {
        m_res.Error(e.text());
        return false;
    }
    m_res.ArchivoCbte = archivo;
    return true;
}

bool TLibroIVADigital::GuardarReporte()
{
    m_reporte = ArmarReporte();
    const QString pdf = QFileInfo(m_res.ArchivoCbte).absoluteDir().filePath(TituloReporte() + QStringLiteral(".PDF"));
    try {
        m_reporte->GuardarPDF(pdf);
    } catch (const ErrorArchivo& e) {
        m_res.Error(QStringLiteral("No se pudo guardar el informe %1: %2").arg(pdf, e.motivo()));
        return false;
    }
    m_res.ArchivoPDF = pdf;
    m_res.Archivos << pdf;
    return true;
}

} // namespace trv
