/*
 * Keeps the delivery places of a company: lists them, prepares new ones, saves them and marks them
 * as removed. Reading, inserting and updating all go through the column map ColumnasLugarEntrega,
 * so a record and its row stay in step. The rest turns places, the active branch and the active
 * entity into address texts and map markers. The branch and entity values come from the current
 * rows of tables held by the data module, so those functions first ask whether it exists and
 * return an empty result if not.
 */
#include "entities/LugaresEntrega.h"

#include "core/data/ColumnMap.h"
#include "core/data/Consulta.h"
#include "core/data/DataModule.h"
#include "core/data/FiltrosGrals.h"
#include "core/data/LecturaValores.h"
#include "core/seam/ErrorAlUsuario.h"
#include "core/settings/IniSistema.h"
#include "core/text/SqlTexto.h"
#include "entities/Empresas.h"
#include "entities/EmpresasColumnas.h"
#include "entities/ProvinciasLocalidades.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace trv {

namespace {

// Both helpers reach into the data module without a check; callers test ExisteDataModule first.
QVariant CampoSucursal(const char* campo) { return Conexion().MyTSucursales.value(QLatin1String(campo)); }
QVariant CampoEntidad(const char* campo) { return Conexion().MyTEntidades.value(QLatin1String(campo)); }

} // namespace

QString TextoPreguntaEliminarLugar(const QString& Descripcion)
{
    return QStringLiteral("Seguro de eliminar lugar de entrega : ") + Descripcion;
}

QString TituloLugaresEntrega()
{
    return LeerINIBool(SeccionIniSistema(), QStringLiteral("EsPendral")) ? kTituloCentrosDeCosto
                                                                         : kTituloLugaresEntrega;
}

QList<TOpcionLista> ListaTransportesLugar()
{
    QList<TOpcionLista> l;
    // The first SELECT adds an entry with a null id and no text, which lets the user leave the
    // choice blank. UNION drops equal rows, and without an ORDER BY the order of the list is not
    // guaranteed.
    const QString sql = Lineas(
        {QStringLiteral("SELECT NULL AS Id_Empresa, NULL AS CodNom"), QStringLiteral("UNION"),
         QStringLiteral("SELECT Id_Empresa, CONCAT(Codigo,' - ', Nombre)AS CodNom"), QStringLiteral("FROM Empresas"),
         QStringLiteral("WHERE (Clase = 'R')AND") +
             GetFiltrosGralesSQLStr(TFiltrosGrals{fgIdEnt, fgEAnulado, fgEEliminado}, QString()) + QLatin1Char(';')},
        u"\r\n");
    QSqlQuery q = Conexion().query(sql);
    while (q.next()) {
        const Fila f(q.record());
        l.append({f.v("Id_Empresa"), f.s("CodNom")});
    }
    return l;
}

QList<TRLugarEntrega> LugaresEntregaEmpresa(qint32 IdEmp)
{
    QList<TRLugarEntrega> l;
    // The map writes the column list and also reads the record below, so a column added to the map
    // reaches both.
    const QString sql =
        Lineas({QStringLiteral("SELECT ") + ColumnasLugarEntrega().listaLectura(),
                QStringLiteral("FROM Empresas_LugaresEntrega"),
                QStringLiteral("WHERE ") + GetFiltrosGralesSQLStr(TFiltrosGrals{fgEEliminado}, QString()),
                QStringLiteral("      AND(Id_Empresa = ") + N(IdEmp) + QStringLiteral(")"),
                QStringLiteral("ORDER BY Id_EmpLugEntrega;")},
               u"\r\n");
    QSqlQuery q = Conexion().query(sql);
    while (q.next()) {
        TRLugarEntrega L;
        ColumnasLugarEntrega().leer(q.record(), L);
        l.append(L);
    }
    return l;
}

QList<TRLugarEntrega> LugaresEntregaConDefecto(qint32 IdEmp)
{
    QList<TRLugarEntrega> l = LugaresEntregaEmpresa(IdEmp);
    // Runs only for a real company with an empty list; the second read is made only when the call
    // reports success. A company that already has places costs one read.
    if (l.isEmpty() && IdEmp != 0 && InicLugaresEntregaEmpresa(IdEmp))
        l = LugaresEntregaEmpresa(IdEmp);
    return l;
}

// Fills a record in memory only. The province code and its name are set as a pair, and state 20 is
// the one GrabarLugarEntrega also gives.
TRLugarEntrega LugarEntregaNuevo(qint32 IdEmp)
{
    TRLugarEntrega L;
    L.IdEmpresa = IdEmp;
    L.IdPais = 200;
    L.CodigoProvincia = 1;
    L.Provincia = ProvinciaLista(1).Provincia;
    L.Estado = 20;
    return L;
}

// Only the address fields are filled; the company, the country and the state are left for the
// caller. The province name is looked up from the code, not read from the branch.
TRLugarEntrega LugarEntregaSucursal()
{
    TRLugarEntrega L;
    if (!ExisteDataModule())
        return L;
    L.Direccion = VariantATexto(CampoSucursal("Direccion"));
    L.Localidad = VariantATexto(CampoSucursal("Localidad"));
    L.CodigoProvincia = quint8(VariantAEntero(CampoSucursal("CodigoProvincia")));
    L.Provincia = ProvinciaLista(L.CodigoProvincia).Provincia;
    L.CodPostal = VariantATexto(CampoSucursal("CodPostal"));
    return L;
}

// Just the first character changes: "san JUAN" becomes "San JUAN".
QString PrimeraMayusculaLugar(const QString& Texto)
{
    if (Texto.isEmpty())
        return Texto;
    return Texto.left(1).toUpper() + Texto.mid(1);
}

void GrabarLugarEntrega(TRLugarEntrega& L, const QString& SinDireccion)
{
    // An address of blanks counts as missing. The caller's text is thrown before anything is
    // written.
    if (L.Direccion.str().trimmed().isEmpty())
        throw ErrorAlUsuario(SinDireccion);
    // Only state 0 is replaced; another state is saved as it stands.
    if (L.Estado == 0)
        L.Estado = 20;
    if (L.IdEmpLugEntrega != 0) {
        Conexion().exec(ColumnasLugarEntrega().update(L));
        return;
    }
    // The new id is written back to the record, so saving it again updates this row and adds no
    // second one. LAST_INSERT_ID() is kept per connection, so no other insert may come in between
    // on it.
    QSqlQuery q = Conexion().query(ColumnasLugarEntrega().insert(L));
    const QVariant id = q.lastInsertId();
    L.IdEmpLugEntrega =
        qint32(id.isValid() ? id.toLongLong() : Valor<qint64>(QStringLiteral("SELECT LAST_INSERT_ID()")));
}

void EliminarLugarEntrega(qint32 IdEmpLugEntrega)
{
    Conexion().exec(Lineas({QStringLiteral("UPDATE Empresas_LugaresEntrega"), QStringLiteral("  SET Estado = 22"),
                            QStringLiteral("WHERE (Id_EmpLugEntrega = ") + N(IdEmpLugEntrega) + QStringLiteral(");")}));
}

QString DomicilioLugarEntrega(const TRLugarEntrega& L)
{
    // Province code 1 leaves the locality out: D, L and P give "D - P" with code 1 and "D - L - P"
    // with another.
    const QString resto =
        L.CodigoProvincia == 1 ? L.Provincia.str() : L.Localidad.str() + QStringLiteral(" - ") + L.Provincia.str();
    return L.Direccion.str() + QStringLiteral(" - ") + resto;
}

// Name and address come from the branch, the link from the entity's web field. Unlike
// MarcaMapaLugar, it switches the animation on and sets no country.
TRGoogleMapsMark MarcaMapaSucursal()
{
    TRGoogleMapsMark m;
    if (!ExisteDataModule())
        return m;
    m.Titulo = VariantATexto(CampoSucursal("Nombre"));
    m.Direccion = VariantATexto(CampoSucursal("Direccion"));
    m.Localidad = VariantATexto(CampoSucursal("Localidad"));
    m.Provincia = ProvinciaLista(quint16(VariantAEntero(CampoSucursal("CodigoProvincia")))).Provincia;
    m.MarkAnimado = true;
    m.MarkURL = VariantATexto(CampoEntidad("Web"));
    return m;
}

QByteArray LogoEmpresaActiva()
{
    if (!ExisteDataModule())
        return {};
    // A NULL logo also gives an empty array, so callers need to test only for empty.
    return CampoEntidad("Logo").toByteArray();
}

TRGoogleMapsMark MarcaMapaLugar(const TREmpresa& E, const TRLugarEntrega& L)
{
    TRGoogleMapsMark m;
    // The limit of 120 covers the code and brackets too: a name of 117 characters with code 25
    // makes 122, and the title ends in "(2".
    m.Titulo = (E.Nombre.str() + QStringLiteral(" (") + E.Codigo.str() + QLatin1Char(')')).left(120);
    m.Direccion = L.Direccion.str();
    m.Localidad = L.Localidad.str();
    m.Provincia = L.Provincia.str();
    m.Pais = QStringLiteral("Argentina");
    return m;
}

} // namespace trv
