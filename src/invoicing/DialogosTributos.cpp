/*
 * Loads the option lists for choosing a tax and works out the concept text and the amount that
 * follow from a choice. Each list function runs its own query and copies the rows into plain
 * structs, so the caller holds values and no open query, and no rows gives an empty list. The text
 * and amount functions use only their arguments and read no table.
 */
#include "invoicing/DialogosTributos.h"

#include "core/data/DataModule.h"
#include "core/data/LecturaValores.h"
#include "core/text/ImporteExacto.h"
#include "core/text/Numeros.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace trv {

QList<TTipoTributoDlg> TiposTributosDlg(bool Gravados)
{
    QList<TTipoTributoDlg> l;
    QSqlQuery q =
        Conexion().query(Gravados ? QStringLiteral("SELECT *\nFROM vxtables.TiposTributos\n"
                                                   "WHERE Activo AND EsGravado\nORDER BY Id_TipoTributo;")
                                  : QStringLiteral("SELECT *\nFROM vxtables.TiposTributos\n"
                                                   "WHERE Activo AND NOT EsGravado\nORDER BY Id_TipoTributo;"));
    while (q.next()) {
        const Fila f(q.record());
        TTipoTributoDlg t;
        // Ids are narrowed to the width of the struct fields, so these two must stay within 255
        // and the group id within 65535.
        t.IdTipoTributo = quint8(f.i64("Id_TipoTributo"));
        t.IdTipoTributoAFIP = quint8(f.i64("Id_TipoTributoAFIP"));
        t.IdGrupoAFIP = quint16(f.i64("Id_GrupoAFIP"));
        t.EsGravado = f.b("EsGravado");
        t.Descripcion = f.s("Descripcion");
        t.DescAbrev = f.s("DescAbrev");
        l.append(t);
    }
    return l;
}

QList<TProvinciaDlg> ProvinciasDlg()
{
    QList<TProvinciaDlg> l;
    QSqlQuery q = Conexion().query(QStringLiteral("SELECT * \nFROM vxtables.provincias\nORDER BY Id_Provincia"));
    while (q.next()) {
        const Fila f(q.record());
        l.append({quint8(f.i64("Id_Provincia")), f.s("Provincia")});
    }
    return l;
}

QList<TTasaIVADlg> TasasIVAActivas()
{
    QList<TTasaIVADlg> l;
    QSqlQuery q = Conexion().query(QStringLiteral("SELECT * FROM TasasIva WHERE Activo ORDER BY Id_TasaIVA"));
    while (q.next()) {
        const Fila f(q.record());
        l.append({quint8(f.i64("Id_TasaIVA")), f.s("Descripcion"), f.d("PorcIVA")});
    }
    return l;
}

QString ConceptoPercepcion(const TTipoTributoDlg& Tipo, const QString& Provincia)
{
    if (Tipo.IdTipoTributo != kTributoPorProvincia)
        return QStringLiteral("Perc. ") + Tipo.Descripcion;
    // For a kind described as "Ingresos Brutos", the province "Salta" gives "Ingresos Brutos
    // Salta"; without a province the description goes alone, with no trailing blank.
    if (Provincia.isEmpty())
        return Tipo.Descripcion;
    return Tipo.Descripcion + QLatin1Char(' ') + Provincia;
}

double ImporteDeTributo(double BaseImp, double Porc)
{
    // A base of 200 at 10.5 gives 21; the product passes through DecimalNumber before it returns
    // to double.
    return DecimalNumber::FromDouble(GetPorc(BaseImp, Porc)).toDouble();
}

} // namespace trv
