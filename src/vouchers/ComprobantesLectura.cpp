/*
 * Answers questions about vouchers with SELECT statements on the shared connection. The public
 * readers test the data module first, many also id 0, and give back an empty result when they
 * cannot ask. Ids enter the SQL as integers; text from the caller passes through
 * ChequearListaDeIds, ColumnaDeComprobantes or QuotedStrMySql before it becomes part of a
 * statement. Whole rows are filled through the column maps, the paired sums go through
 * SumasDosColumnas and single values through Valor.
 */
#include "vouchers/ComprobantesLectura.h"

#include "core/data/Consulta.h"
#include "core/data/DataModule.h"
#include "core/data/ServiciosDataModule.h"
#include "core/text/Textos.h"
#include "entities/Empresas.h"
#include "entities/TEmpresas.h"
#include "vouchers/Comprobantes.h"
#include "vouchers/ComprobantesColumnas.h"

#include <QRegularExpression>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>


namespace trv {

namespace {

// Tested before Conexion() is used, so a call made without the data module ends in an empty result
// instead of a query.
bool HayModulo() { return DtModComprobantes != nullptr && ExisteDataModule(); }

} // namespace

bool EsListaDeIds(const QString& ids)
{
    // The anchors make the whole text match, not a part of it. "1, 2" passes; an empty text,
    // "1,,2", "1,2," and "-1" do not, nor does an id of 20 digits. The expression is built once
    // and kept for later calls.
    static const QRegularExpression re(QStringLiteral("^\\s*\\d{1,19}(\\s*,\\s*\\d{1,19})*\\s*$"));
    return re.match(ids).hasMatch();
}

void ChequearListaDeIds(const QString& ids, const char* rutina)
{
    // After this test the text holds nothing but digits, commas and blanks, which is why callers
    // may put it inside IN (...) unquoted. The message quotes at most 80 characters of a refused
    // text.
    if (!EsListaDeIds(ids))
        throw SqlTextoRechazado(QLatin1String(rutina) +
                                QStringLiteral(": la lista de comprobantes no es una lista de números: ") +
                                ids.left(80));
}

// Uses the connection without testing for the data module, so the caller must have done that.
QString ColumnaDeComprobantes(const QString& FieldName, const char* rutina)
{
    const QString nombre = FieldName.trimmed();
    const QSqlRecord columnas = Conexion().MyConnection.record(NombreTablaComprobante);
    // Returns the name as the table's own record spells it, not the caller's text: " vence " gives
    // "Vence" if that is the column. What reaches the SQL therefore comes from the database.
    for (int i = 0; i < columnas.count(); ++i)
        if (columnas.fieldName(i).compare(nombre, Qt::CaseInsensitive) == 0)
            return columnas.fieldName(i);
    throw SqlTextoRechazado(QLatin1String(rutina) + QStringLiteral(": \"") + nombre.left(80) +
                            QStringLiteral("\" no es una columna de Comprobantes"));
}

QString QuotedStrMySql(const QString& s)
{
    QString t = s;
    t.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    t.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + t + QLatin1Char('\'');
}

bool GetRComprobante(qint32 IdComp, TRComprobante& C)
{
    if (!HayModulo() || IdComp == 0)
        return false;
    // Cleared before the query, so an id without a row leaves no data of a voucher read earlier
    // into the same record.
    VaciarRComp(C);
    QSqlQuery q = Conexion().query(QStringLiteral("SELECT *\nFROM %1\nWHERE (Id_Comprobante = %2)\nLIMIT 1")
                                       .arg(NombreTablaComprobante)
                                       .arg(IdComp));
    return ColumnasComprobante().leerSiguiente(q, C);
}

bool GetRCompIVA(qint32 IdComp, TARCompIVA& A)
{
    if (!HayModulo() || IdComp == 0)
        return false;
    VaciarARCompIVA(A);
    // Leaves out state 22 only, while the totals below also leave out state 3. With a row of 100
    // in state 0 and one of 50 in state 3, both are loaded here but the total base is 100.
    QSqlQuery q = Conexion().query(
        QStringLiteral("SELECT *\nFROM ComprobantesTasasIva\nWHERE (Id_Comprobante = %1)AND NOT(Estado = 22)")
            .arg(IdComp));
    int i = 0;
    while (q.next() && i < TARCompIVA::count) {
        // The increment comes first, so the first row goes to entry 1 and entry 0 is not filled.
        // The last row accepted is written at index count, which must be a valid entry.
        ColumnasCompIVA().leer(q.record(), A[++i]);
    }
    return i > 0;
}

namespace {
// The two sums of the statement, named TtlBaseImp and `importe`.
void SumasDosColumnas(const QString& sql, const char* importe, double& a, double& b)
{
    QSqlQuery q = Conexion().query(sql);
    // Without a row a and b keep their values, so callers set them to 0 beforehand.
    if (q.next()) {
        const Fila f(q.record());
        a = f.d("TtlBaseImp");
        b = f.d(importe);
    }
}
} // namespace

void GetTotalesFromCompTasasIVA(qint32 IdComp, quint8 IdTasa, double& TotalBaseImp, double& TotalImporteIVA)
{
    TotalBaseImp = 0;
    TotalImporteIVA = 0;
    if (IdComp == 0 || !HayModulo())
        return;
    QString sql = QStringLiteral("SELECT SUM(BaseImp)AS TtlBaseImp, SUM(ImporteIVA)AS TtlImporteIVA\n"
                                 "FROM ComprobantesTasasIva\n"
                                 "WHERE (Id_Comprobante = %1)AND NOT(Estado IN(3,22))\n")
                      .arg(IdComp);
    if (IdTasa != 0)
        sql += QStringLiteral("  AND(Id_TasaIVA = %1)\n").arg(IdTasa);
    // With the grouping, a voucher without matching rows yields no row at all, rather than one row
    // of NULL sums, and the zeros set above stand.
    sql += QStringLiteral("GROUP BY Id_Comprobante");
    SumasDosColumnas(sql, "TtlImporteIVA", TotalBaseImp, TotalImporteIVA);
}

void GetTotalesFromWCompsINTasasIVA(const QString& WhereINIdComps, quint8 IdTasa, double& TotalBaseImp,
                                    double& TotalImporteIVA)
{
    TotalBaseImp = 0;
    TotalImporteIVA = 0;
    if (WhereINIdComps.isEmpty() || !HayModulo())
        return;
    // Comes after the test for an empty list, which gives zeros; a list of blanks is not empty and
    // throws here.
    ChequearListaDeIds(WhereINIdComps, "GetTotalesFromWCompsINTasasIVA");
    QString sql = QStringLiteral("SELECT SUM(BaseImp)AS TtlBaseImp, SUM(ImporteIVA)AS TtlImporteIVA\n"
                                 "FROM ComprobantesTasasIva\n"
                                 "WHERE (Id_Comprobante IN (%1))AND NOT(Estado IN(3,22))")
                      .arg(WhereINIdComps);
    if (IdTasa != 0)
        sql += QStringLiteral("\n  AND(Id_TasaIVA = %1)").arg(IdTasa);
    SumasDosColumnas(sql, "TtlImporteIVA", TotalBaseImp, TotalImporteIVA);
}

void GetTotalesFromWCompsINOtrosTributos(const QString& WhereINIdComps, double& TotalBaseImp, double& TotalImporteOT)
{
    TotalBaseImp = 0;
    TotalImporteOT = 0;
    if (WhereINIdComps.isEmpty() || !HayModulo())
        return;
    ChequearListaDeIds(WhereINIdComps, "GetTotalesFromWCompsINOtrosTributos");
    SumasDosColumnas(QStringLiteral("SELECT SUM(BaseImp)AS TtlBaseImp, SUM(Importe)AS TtlImporteOT\n"
                                    "FROM ComprobantesFacturasOtrosTributos\n"
                                    "WHERE (Id_Comprobante IN (%1))AND NOT(Estado IN(3,22))")
                         .arg(WhereINIdComps),
                     "TtlImporteOT", TotalBaseImp, TotalImporteOT);
}

double GetTotalesConceptosNoGravadosComprobante(qint32 IdComp, const QString& ConceptoLike)
{
    if (IdComp == 0 || !HayModulo())
        return 0;
    // The pattern must be filled in last: a LIKE text may contain something like %2, which a later
    // arg call would take for a placeholder.
    return Valor<double>(QStringLiteral("SELECT GetTotalConceptosNoGravadosComprobante(%1,%2)AS Result;")
                             .arg(IdComp)
                             .arg(QuotedStrMySql(ConceptoLike)));
}

// Works on the two records alone, without a query. Empty values and ids of 0 in E also replace
// what C held.
void AsignarEmpresaARComprobante(const TREmpresa& E, TRComprobante& C)
{
    C.IdEmpresa = E.IdEmpresa;
    C.CodigoEmpresa = E.Codigo.str();
    C.NombreEmpresa = E.Nombre.str();
    C.DireccionEmpresa = E.Direccion.str();
    C.LocalidadEmpresa = E.Localidad.str();
    C.ProvinciaEmpresa = E.Provincia.str();
    C.CodCondIva = E.CodCondIVA;
    C.IdCondPago = E.IdCondPago;
    C.NroCUIT = E.CUIT.str();
    C.CodigoProvincia = E.CodigoProvincia;
    C.IdVendedor = E.Id_Vendedor;
    C.CodigoVendedor = E.CodigoVendedor.str();
    C.IdGarante = E.Id_Garante;
    C.CodigoGarante = E.Cod_Garante.str();
}

QString GetNroComprobante(qint32 IdComp)
{
    if (IdComp == 0)
        return QString();
    TRComprobante C;
    // The answer is not tested: for an id without a row C comes back cleared, and the number is
    // built from those fields.
    GetRComprobante(IdComp, C);
    return CompletarPtoVtaYNroCompStr(C.NroPtoVta, C.NroComprobante);
}

TDateTime GetFechaComprobante(qint32 IdComp)
{
    if (!HayModulo())
        return 0;
    return Valor<EnDias>(QStringLiteral("SELECT Fecha AS Result\nFROM %1\nWHERE (Id_Comprobante = %2)")
                             .arg(NombreTablaComprobante)
                             .arg(IdComp));
}

TDateTime GetCampoFechaFROMComprobante(qint32 IdComp, const QString& FieldName)
{
    if (IdComp == 0 || FieldName.trimmed().isEmpty() || !HayModulo())
        return 0;
    // The blank name was answered with 0 above; here it would throw like any unknown column.
    const QString columna = ColumnaDeComprobantes(FieldName, "GetCampoFechaFROMComprobante");
    return Valor<EnDias>(QStringLiteral("SELECT %1 AS Result\nFROM %2\nWHERE (Id_Comprobante = %3)")
                             .arg(columna, NombreTablaComprobante)
                             .arg(IdComp));
}

QString GetUsuarioComprobante(qint32 IdComp)
{
    if (!HayModulo())
        return QString();
    return Valor<QString>(
        QStringLiteral("SELECT GetUsuario(Id_Usuario)AS Result\nFROM %1\nWHERE (Id_Comprobante = %2)\nLIMIT 1")
            .arg(NombreTablaComprobante)
            .arg(IdComp));
}

double GetImporteDescuentoComprobante(qint32 IdComp)
{
    if (!HayModulo())
        return 0;
    return Valor<double>(QStringLiteral("SELECT GetDescuentoComprobante(%1)AS Result;").arg(IdComp));
}

QString GetCAIEComprobante(qint32 IdComp)
{
    if (IdComp == 0 || !HayModulo())
        return QString();
    return Valor<QString>(
        QStringLiteral("SELECT CAIE AS Result\nFROM ComprobantesCalc\nWHERE (Id_Comp = %1)\nLIMIT 1").arg(IdComp));
}

TDateTime GeFVtotCAIEComprobante(qint32 IdComp)
{
    if (!HayModulo())
        return 0;
    return Valor<EnDias>(
        QStringLiteral("SELECT CAIEVto AS Result\nFROM ComprobantesCalc\nWHERE (Id_Comp = %1)").arg(IdComp));
}

void GetTransporteComprobante(qint32 IdComp, qint32& IdTransporte, QString& NomTransp)
{
    // Both results are reset first, so each early return leaves id 0 and an empty name.
    IdTransporte = 0;
    NomTransp.clear();
    if (!HayModulo())
        return;
    QSqlQuery q = Conexion().query(
        QStringLiteral("SELECT Expreso, Id_Transporte\nFROM ComprobantesCalc\nWHERE (Id_Comp = %1)").arg(IdComp));
    if (!q.next())
        return;
    const Fila f(q.record());
    IdTransporte = qint32(f.i64("Id_Transporte"));
    const QString expreso = f.s("Expreso");
    // The text is already held in expreso, so the result set can be released before
    // GetNombreEmpresa is called.
    q.finish();
    // A carrier id wins over the free text: id 45 with "Sur" gives the name of company 45, id 0
    // with "Sur" gives "Sur".
    NomTransp = IdTransporte != 0 ? GetNombreEmpresa(IdTransporte) : expreso;
}

} // namespace trv
