/*
 * Loads and saves the export data of a temporary voucher, one row of TMP_CompExpImp, and reads the
 * lists of countries, concepts, incoterms and languages from the vxtables tables. The load notes
 * in Existe whether the row was found, and the save relies on it to choose between UPDATE and
 * INSERT. The voucher's header is saved in the same transaction.
 */
#include "invoicing/ExportacionTmp.h"

#include "core/data/Bloqueos.h"
#include "core/data/Consulta.h"
#include "core/data/DataModule.h"
#include "core/data/LecturaValores.h"
#include "core/text/SqlTexto.h"
#include "invoicing/FactTmpColumnas.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace trv {

namespace {

// A null id or codigo means the table has no such column to offer: the item then gets 0 or an
// empty text. texto is required.
std::vector<TItemLista> Lista(const QString& sql, const char* id, const char* codigo, const char* texto)
{
    std::vector<TItemLista> l;
    QSqlQuery q = Conexion().query(sql);
    while (q.next()) {
        const Fila r(q.record());
        l.push_back({id ? r.i64(id) : 0, codigo ? r.s(codigo) : QString(), r.s(texto)});
    }
    return l;
}

} // namespace

TRExportacionTmp LeerExportacionTmp(qint64 IdTmpComp)
{
    TRExportacionTmp R;
    R.IdTmpComp = IdTmpComp;
    QSqlQuery q = Conexion().query(
        QStringLiteral("SELECT * FROM TMP_CompExpImp WHERE (Id_TmpComp = %1) LIMIT 1;").arg(Int64MySqlStr(IdTmpComp)));
    // With no row the caller gets the default values with the id filled in, ready to be edited and
    // inserted.
    if (!q.next())
        return R;
    const Fila r(q.record());
    R.Existe = true;
    R.IdDestinoCmp = quint16(r.i64("Id_DestinoCmp"));
    R.IdIdioma = quint8(r.i64("Id_Idioma"));
    R.IncoTerms = r.s("IncoTerms");
    R.DetalleIncoTerms = r.s("DetalleIncoTerms");
    R.OtrosDatosComerciales = r.s("OtrosDatosComerciales");
    R.OtrosDatosGenerales = r.s("OtrosDatosGenerales");
    R.Ape = r.b("Ape");
    return R;
}

void GuardarExportacionTmp(TRExportacionTmp& R, TComprobanteTmp& f)
{
    // The texts are cut in R itself, so the caller sees what was really saved: an IncoTerms of
    // "FOBX" becomes "FOB".
    R.OtrosDatosComerciales = R.OtrosDatosComerciales.left(kLargoMemoExportacion);
    R.OtrosDatosGenerales = R.OtrosDatosGenerales.left(kLargoMemoExportacion);
    R.IncoTerms = R.IncoTerms.left(3);
    R.DetalleIncoTerms = R.DetalleIncoTerms.left(20);
    // Giving arg() all the texts in one call fills the places in a single pass, so a "%2" typed
    // into a memo stays as typed.
    const QString valores = QStringLiteral("Id_DestinoCmp = %1, Id_Idioma = %2, IncoTerms = %3, DetalleIncoTerms = %4, "
                                           "OtrosDatosComerciales = %5, OtrosDatosGenerales = %6, Ape = %7")
                                .arg(IntMySqlStr(R.IdDestinoCmp), IntMySqlStr(R.IdIdioma), StrMySqlStr(R.IncoTerms),
                                     StrMySqlStr(R.DetalleIncoTerms), StrMySqlStr(R.OtrosDatosComerciales),
                                     StrMySqlStr(R.OtrosDatosGenerales), BoolMySqlStr(R.Ape));
    Transaccion t;
    TDtMod& dm = Conexion();
    if (R.Existe)
        dm.exec(QStringLiteral("UPDATE TMP_CompExpImp SET %1 WHERE (Id_TmpComp = %2);")
                    .arg(valores, Int64MySqlStr(R.IdTmpComp)));
    else
        dm.exec(QStringLiteral("INSERT INTO TMP_CompExpImp SET Id_TmpComp = %1, %2;")
                    .arg(Int64MySqlStr(R.IdTmpComp), valores));
    dm.exec(ColumnasCompTmp().update(f.Cab));
    t.Confirmar();
    // Set after the commit, so a second save of the same R updates the row, and a failed insert is
    // tried again as an insert.
    R.Existe = true;
}

std::vector<TItemLista> PaisesExportacion()
{
    return Lista(
        Lineas({QStringLiteral("SELECT * FROM vxtables.afip_paises"), QStringLiteral("ORDER BY Denominacion")}),
        "Codigo", nullptr, "Denominacion");
}

std::vector<TItemLista> ConceptosIncluidos()
{
    return Lista(Lineas({QStringLiteral("SELECT *"), QStringLiteral("FROM vxtables.afip_conceptosincluidos")}),
                 "Codigo", nullptr, "Descripcion");
}

std::vector<TItemLista> IncotermsExportacion()
{
    // The code goes into the text field here, not the numeric id, which stays 0 for these items.
    return Lista(QStringLiteral("SELECT * FROM vxtables.afip_incoterms"), nullptr, "Codigo", "Descripcion");
}

std::vector<TItemLista> IdiomasExportacion()
{
    return Lista(Lineas({QStringLiteral("SELECT *"), QStringLiteral("FROM vxtables.afip_idiomas")}), "Codigo", nullptr,
                 "Descripcion");
}

} // namespace trv
