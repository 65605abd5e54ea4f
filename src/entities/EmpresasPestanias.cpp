/*
 * Stateless helpers behind the tabs of a company: which commission panels show, the confirmation
 * texts, the zone and cost-centre rows, and the addresses to open for the map and the web page.
 * The database functions build their SQL as text and run it on the shared connection at once. A
 * zone assignment lives by its state: it is inserted with 20, listed while it is 20 and set to 22
 * on removal, so its row is never deleted here. The address functions only build a QUrl; opening
 * it is left to the caller.
 */
#include "entities/EmpresasPestanias.h"

#include "core/data/Consulta.h"
#include "core/data/DataModule.h"
#include "core/data/LecturaValores.h"
#include "core/settings/IniSistema.h"
#include "core/text/SqlTexto.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace trv {

// Class 'C' with the superuser turns on all five flags, and without him all but the guarantor's.
// 'E' gets the seller panel with its button, 'V' the same panel without the button. The test is on
// the exact capital letter, and another class leaves every flag at its false default.
TPanelesComisiones PanelesComisiones(char Clase, bool Superuser)
{
    TPanelesComisiones p;
    p.VendedorVisible = Clase == 'C' || Clase == 'E' || Clase == 'V';
    p.VendedorElegible = Clase == 'C' || Clase == 'E';
    p.ComisionVendedor = p.VendedorVisible;
    p.CobradorVisible = Clase == 'C';
    p.GaranteVisible = Clase == 'C' && Superuser;
    return p;
}

QString TextoPreguntaQuitarVendedor(const QString& Codigo)
{
    return QStringLiteral("¿Elimina la asignación del Vendedor : ") + Codigo + QLatin1Char('?');
}

QString TextoPreguntaQuitarCobrador(const QString& Codigo)
{
    return QStringLiteral("¿Elimina la asignación del Cobrador : ") + Codigo + QLatin1Char('?');
}

QString TextoPreguntaQuitarGarante(const QString& Codigo)
{
    return QStringLiteral("¿Elimina la asignación del Garante : ") + Codigo + QLatin1Char('?');
}

QList<TREmpresaZona> ZonasDeEmpresa(qint32 IdEmp)
{
    QList<TREmpresaZona> l;
    // The LEFT JOIN keeps an assignment whose zone row no longer exists; its code and description
    // then come back NULL. An inner join would hide it, and it could not be picked for removal.
    QSqlQuery q = Conexion().query(Lineas(
        {QStringLiteral("SELECT EZ.Id_EmpZona, EZ.Id_Empresa, EZ.Id_Zona, EZ.Estado,"),
         QStringLiteral("       Z.Codigo AS CodZona, Z.Descripcion AS DescZona"),
         QStringLiteral("FROM Empresas_Zonas EZ"), QStringLiteral("LEFT JOIN ZONAS Z ON (Z.Id_Zona = EZ.Id_Zona)"),
         QStringLiteral("WHERE (EZ.Id_Empresa = ") + N(IdEmp) + QStringLiteral(")AND(EZ.Estado = 20)"),
         QStringLiteral("ORDER BY EZ.Id_EmpZona;")}));
    while (q.next()) {
        const Fila f(q.record());
        l.append({f.i64("Id_EmpZona"), f.i64("Id_Empresa"), f.i64("Id_Zona"), f.s("CodZona"), f.s("DescZona")});
    }
    return l;
}

void AgregarZonaEmpresa(qint32 IdEmp, qint32 IdZona)
{
    Conexion().exec(
        InsertValores(QStringLiteral("Empresas_Zonas"), {{QStringLiteral("Id_Empresa"), N(IdEmp)},
                                                         {QStringLiteral("Id_Zona"), N(IdZona)},
                                                         {QStringLiteral("Estado"), QStringLiteral("20")}}));
}

void QuitarZonaEmpresa(qint64 IdEmpZona)
{
    // The key is the assignment's own id, not the zone's, so when a zone was assigned twice only
    // the chosen row goes.
    Conexion().exec(Lineas({QStringLiteral("UPDATE Empresas_Zonas"), QStringLiteral("  SET Estado = 22"),
                            QStringLiteral("WHERE (Id_EmpZona = ") + N(IdEmpZona) + QStringLiteral(");")}));
}

TCentroCostoEmpresa CentroCostoEmpresa(qint32 IdEmp)
{
    TCentroCostoEmpresa c;
    // CONCAT gives NULL as soon as one argument is NULL, so each half has its own IFNULL: a
    // missing concept with sub-concept "B" still reads "-B".
    QSqlQuery q = Conexion().query(Lineas(
        {QStringLiteral("SELECT Id_SubCCCpto,"),
         QStringLiteral("       GetCentroDeCostoGetIdCCCptoFromIdSubCCCpto(Id_SubCCCpto) AS Id_CCCpto,"),
         QStringLiteral("       CONCAT(IFNULL(GetCentroDeCostoConceptoDescripcion("
                        "GetCentroDeCostoGetIdCCCptoFromIdSubCCCpto(Id_SubCCCpto)), ''), '-',"),
         QStringLiteral("              IFNULL(GetCentroDeCostoSubConceptoDescripcion(Id_SubCCCpto), ''))"
                        " AS CentroDeCostosDesc"),
         QStringLiteral("FROM Empresas"), QStringLiteral("WHERE (Id_Empresa = ") + N(IdEmp) + QStringLiteral(");")}));
    if (!q.next())
        return c;
    const Fila f(q.record());
    c.IdSubCCCpto = qint32(f.i64("Id_SubCCCpto"));
    // Without a sub-concept the result stays at its defaults; going on could show the lone "-"
    // that two empty halves make.
    if (c.IdSubCCCpto == 0)
        return c;
    c.IdCCCpto = qint32(f.i64("Id_CCCpto"));
    c.Descripcion = f.s("CentroDeCostosDesc");
    return c;
}

void AsignarCentroCostoEmpresa(qint32 IdEmp, qint32 IdSubCCCpto)
{
    Conexion().exec(
        Lineas({QStringLiteral("UPDATE Empresas"),
                QStringLiteral("  SET Id_SubCCCpto = ") + (IdSubCCCpto != 0 ? N(IdSubCCCpto) : QStringLiteral("NULL")),
                QStringLiteral("WHERE (Id_Empresa = ") + N(IdEmp) + QStringLiteral(");")}));
}

QString DireccionBusquedaMapa()
{
    const QString s = LeerINIStr(SeccionIniSistema(), QStringLiteral("MapaBusquedaURL"));
    const QUrl u(s, QUrl::StrictMode);
    // The setting counts only as a strictly valid address with scheme http or https. An empty one,
    // one without scheme or one with ftp gives way to the default.
    if (!s.isEmpty() && u.isValid() && (u.scheme() == QLatin1String("https") || u.scheme() == QLatin1String("http")))
        return s;
    return kMapaBusquedaPorDefecto;
}

QUrl UrlMapaEmpresa(const QString& Direccion, const QString& Localidad, const QString& Provincia, const QString& Pais)
{
    QUrl u(DireccionBusquedaMapa());
    // An empty part keeps its separator: A, an empty locality, C and D give "A, , C, D".
    const QString texto =
        Direccion + QStringLiteral(", ") + Localidad + QStringLiteral(", ") + Provincia + QStringLiteral(", ") + Pais;
    // Every reserved character of the text is encoded, the blank too; a
    // query the setting brings stays in front.
    QString consulta = u.query(QUrl::FullyEncoded);
    if (!consulta.isEmpty())
        consulta += QLatin1Char('&');
    // Encoding the value keeps an "&" or "#" inside an address from ending it early. With a
    // setting query "a=1" the result is "a=1&q=...".
    consulta += QStringLiteral("q=") + QString::fromLatin1(QUrl::toPercentEncoding(texto));
    u.setQuery(consulta, QUrl::StrictMode);
    return u;
}

QUrl UrlPaginaWeb(const QString& PaginaWeb)
{
    const QString t = PaginaWeb.trimmed();
    if (t.isEmpty())
        return {};
    QString texto = t;
    const qsizetype dosPuntos = t.indexOf(QLatin1Char(':'));
    const qsizetype barra = t.indexOf(QLatin1Char('/'));
    // "host:8080" is a port, not a scheme.
    const bool conEsquema = dosPuntos > 0 && (barra < 0 || dosPuntos < barra) &&
                            !(dosPuntos + 1 < t.size() && t.at(dosPuntos + 1).isDigit());
    if (!conEsquema)
        texto = QStringLiteral("http://") + t;
    const QUrl u(texto, QUrl::StrictMode);
    const QString esquema = u.scheme().toLower();
    if (!u.isValid() || (esquema != QLatin1String("http") && esquema != QLatin1String("https")) || u.host().isEmpty())
        return {};
    return u;
}

QString TextoPaginaWebInvalida(const QString& PaginaWeb)
{
    return QStringLiteral("La página web no es una dirección http o https válida : ") + PaginaWeb;
}

} // namespace trv
