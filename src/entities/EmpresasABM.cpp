/*
 * Supplies the data and rules behind company editing: option lists for pickers, defaults for a new
 * company, and the taxpayer certificates, registry rates and tax exemptions that hang from it.
 * Reads run SQL text on the shared connection and copy rows into records or key/text pairs, so
 * callers hold plain values rather than open cursors. Removing a certificate or exemption sets
 * state 22 and keeps the row; the readers filter by state or by the presence of the file. An
 * exemption is inserted first and its document attached afterwards by id, then read back and
 * written to a private temporary copy for viewing.
 */
#include "entities/EmpresasABM.h"

#include "core/data/ArchivosServidor.h"

#include "core/data/ColumnMap.h"
#include "core/data/Consulta.h"
#include "core/data/DataModule.h"
#include "core/data/LecturaValores.h"
#include "core/seam/AppError.h"
#include "core/seam/ErrorAlUsuario.h"
#include "core/text/SqlTexto.h"
#include "core/text/Validaciones.h"
#include "entities/Empresas.h"
#include "entities/EmpresasColumnas.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStandardPaths>

namespace trv {

namespace {

// Runs the query and turns each row into an option. The key stays a QVariant, so numeric ids and
// letter codes share one list type; clave and texto must be column names or aliases of the SELECT.
// No rows gives an empty list.
QList<TOpcionLista> Lista(const QStringList& sql, const char* clave, const char* texto)
{
    QList<TOpcionLista> l;
    QSqlQuery q = Conexion().query(Lineas(sql, u"\r\n"));
    while (q.next()) {
        const Fila f(q.record());
        l.append({f.v(clave), f.s(texto)});
    }
    return l;
}

// The exemption row as it is inserted; the concept and the certificate flag
// are read by the list's own query.
const ColumnMap<TRExencionEmpresa>& ColumnasExencion()
{
    using X = TRExencionEmpresa;
    // Built on the first call and shared afterwards. The certificate columns are not mapped, so an
    // insert never writes them; GuardarCertificadoExencion fills them later.
    static const ColumnMap<X> m(QStringLiteral("Empresas_ExencionesImp"),
                                {
                                    Col("Id_EmpExImp", &X::IdEmpExImp).clave(),
                                    Col("Id_Empresa", &X::IdEmpresa),
                                    Col("Id_AgentePercRet", &X::IdAgentePercRet),
                                    ColFecha("FechaAlta", &X::FechaAlta),
                                    ColFecha("FechaHasta", &X::FechaHasta),
                                    Col("Estado", &X::Estado),
                                });
    return m;
}

} // namespace

QString TextoEmpresaNoExiste(const QString& Codigo)
{
    return QStringLiteral("La Empresa \"") + Codigo + QStringLiteral("\" no existe.");
}

QString TextoPreguntaEliminarExencion(const QString& Concepto)
{
    return QStringLiteral("Desea eliminar la exención \"") + Concepto + QStringLiteral("\" ?");
}

QString TextoArchivoDemasiadoGrande(const QString& Ruta)
{
    return QStringLiteral("El archivo ") + Ruta + QStringLiteral(" es demasiado grande.");
}

QString SqlIndiceEmpresa(qint32 IdEmp)
{
    return Lineas({QStringLiteral("SELECT Id_Empresa, Codigo"), QStringLiteral("FROM EMPRESAS"),
                   QStringLiteral("WHERE (Id_Empresa = ") + N(IdEmp) + QLatin1Char(')')});
}

QList<TOpcionLista> ListaEstadosEmpresa()
{
    return Lista({QStringLiteral("SELECT Id_Estado, Nombre AS EstadoNombre"), QStringLiteral("FROM Estados"),
                  QStringLiteral("WHERE Id_Estado IN (20,45,47)"), QStringLiteral("ORDER BY Id_Estado")},
                 "Id_Estado", "EstadoNombre");
}

QList<TOpcionLista> ListaPaisesEmpresa()
{
    return Lista({QStringLiteral("SELECT *"), QStringLiteral("FROM vxtables.afip_paises"),
                  QStringLiteral("ORDER BY Denominacion")},
                 "Codigo", "Denominacion");
}

QList<TOpcionLista> ListaCondicionesPagoEmpresa()
{
    return Lista({QStringLiteral("SELECT Id_CondicionPago, Descripcion"), QStringLiteral("FROM CondicionesPago"),
                  QStringLiteral("WHERE (Estado = 20)")},
                 "Id_CondicionPago", "Descripcion");
}

QList<TOpcionLista> ListaTiposIBB()
{
    return Lista({QStringLiteral("SELECT *"), QStringLiteral("FROM vxtables.Afip_TipoIBB"),
                  QStringLiteral("WHERE (Estado = 20)")},
                 "TipoIBB", "Descripcion");
}

QList<TOpcionLista> ListaListasEspeciales()
{
    // The entry with key 0 comes first and does not depend on the table, so the list is never
    // empty and a company without a special list still has something to select.
    QList<TOpcionLista> l{{QVariant(0), kSinPreciosEspeciales}};
    // Excludes only state 22, unlike the lists that require state 20, so special lists in other
    // states are still offered.
    l += Lista({QStringLiteral("SELECT Id_ListaPrecioEsp, CONCAT(NroLista,' - ', Descripcion) AS Nombre"),
                QStringLiteral("FROM ListasPreciosEspeciales"), QStringLiteral("WHERE NOT(Estado = 22)"),
                QStringLiteral("ORDER BY NroLista")},
               "Id_ListaPrecioEsp", "Nombre");
    return l;
}

QList<TOpcionLista> ListaClasesEmpresaABM()
{
    // Works on a copy, so the shared SoClasesTodas keeps its '*' bit.
    SetOfClasesEmpresas clases = SoClasesTodas;
    clases.reset(size_t('*'));
    // Must run before the SELECT, which reads the temporary table this call rebuilds. It also
    // reopens MyQEmpClasesSis, so anything showing that cursor changes too.
    AbrirClasesEmpresa(clases);
    QList<TOpcionLista> l = Lista({QStringLiteral("SELECT Tipo, Nombre"), QStringLiteral("FROM ClasesEmpTMP"),
                                   QStringLiteral("WHERE NOT(Tipo = '*')")},
                                  "Tipo", "Nombre");
    return l;
}

QString NombreCondicionIVA(quint8 Cod)
{
    return Valor<QString>(QStringLiteral("SELECT Nombre FROM vxtables.CondicionesIVAGes WHERE (Tipo = ") + N(Cod) +
                          QLatin1Char(')'));
}

// Sets only these fields and leaves the rest of E as received. The country 200 is the same value
// InsertREmpresa puts in place of 0.
void DefaultsEmpresaNueva(TREmpresa& E, qint64 IdEntidad, quint8 IdSucursal)
{
    E.IdEntidad = IdEntidad;
    E.IdSucursal = IdSucursal;
    E.TipoPrecio = 2;
    E.Clase = 'C';
    E.CodCondIVA = 2;
    E.TipoDocumento = 80;
    E.IdPais = 200;
    E.CuentaCC = true;
    E.Estado = 20;
}

// Document types 80 and 86 are the ones treated as a CUIT; 80 is also the type
// DefaultsEmpresaNueva gives a new company.
bool DocumentoEsCUIT(quint8 TipoDocumento) { return TipoDocumento == 80 || TipoDocumento == 86; }

bool AceptaCaracterNumeroDoc(QChar c) { return (c >= u'0' && c <= u'9') || c == u'-'; }

// Judges one character, not the whole text. The plus sign lets chained discounts such as "10+5" be
// typed, and the decimal separator comes from the caller so it can follow the user's locale.
bool AceptaCaracterDescuento(QChar c, QChar SeparadorDecimal)
{
    return (c >= u'0' && c <= u'9') || c == u'+' || c == SeparadorDecimal;
}

bool VendedorObligatorio()
{
    return VariantABool(Conexion().MyTSucursales.value(QStringLiteral("VendedorObligatorio")));
}

// ---- Taxpayer register -------------------------------------------------------

QString TextoConfirmacionAFIP(const TREmpresa& Afip, const QString& EstadoClave)
{
    // Not a pure text builder: the name of the tax condition is fetched with a query, so a
    // database error can surface here.
    return QStringLiteral("Incorporar los siguientes datos :\r") + QStringLiteral("Razon Social : ") +
           Afip.Nombre.str() + QLatin1Char('\r') + QStringLiteral("Direccion    : ") + Afip.Direccion.str() +
           QLatin1Char(' ') + Afip.Localidad.str() + QLatin1Char(' ') + Afip.Provincia.str() + QLatin1Char('\r') +
           QStringLiteral("Cond.IVA     : ") + NombreCondicionIVA(Afip.CodCondIVA) + QLatin1Char('\r') +
           QStringLiteral("ESTADO       : ") + EstadoClave;
}

void AplicarDatosAFIP(TREmpresa& Fila, const TREmpresa& Afip)
{
    Fila.Nombre = Afip.Nombre;
    // The address moves as a block, decided by the street alone. Without a street the row keeps
    // its own town, province and postal code too, so parts of two addresses are never mixed. The
    // name, CUIT, document type and tax condition are overwritten in either case.
    if (!Afip.Direccion.str().isEmpty()) {
        Fila.Direccion = Afip.Direccion;
        Fila.Localidad = Afip.Localidad;
        Fila.Provincia = Afip.Provincia;
        Fila.CodigoProvincia = Afip.CodigoProvincia;
        Fila.CodPostal = Afip.CodPostal;
    }
    Fila.CUIT = Afip.CUIT;
    Fila.TipoDocumento = Afip.TipoDocumento;
    Fila.CodCondIVA = Afip.CodCondIVA;
}

// ---- Taxpayer certificates ---------------------------------------------------

QList<TRConstanciaCuit> ConstanciasCuitEmpresa(qint32 IdEmp)
{
    // The image column is left out on purpose of the list's size: ImagenConstanciaCuit fetches it
    // for one row when needed. Ordering by start date and then id gives rows with equal dates a
    // stable order, the later insert last.
    QList<TRConstanciaCuit> l;
    QSqlQuery q = Conexion().query(
        Lineas({QStringLiteral("SELECT Id_EmpConsCUIT, Id_Empresa, Id_Comprobante, FechaHoraAlta, FechaDesde,"),
                QStringLiteral("       FechaHasta, Estado"), QStringLiteral("FROM Empresas_ConstanciasCuit"),
                QStringLiteral("WHERE (Id_Empresa = ") + N(IdEmp) + QStringLiteral(")AND(Estado = 20)"),
                QStringLiteral("ORDER BY FechaDesde, Id_EmpConsCUIT")}));
    while (q.next()) {
        const Fila f(q.record());
        TRConstanciaCuit c;
        c.IdEmpConsCUIT = f.i64("Id_EmpConsCUIT");
        c.IdEmpresa = f.i64("Id_Empresa");
        c.IdComprobante = f.i64("Id_Comprobante");
        c.FechaHoraAlta = f.fecha("FechaHoraAlta");
        c.FechaDesde = f.fecha("FechaDesde");
        c.FechaHasta = f.fecha("FechaHasta");
        c.Estado = quint8(f.u("Estado"));
        l.append(c);
    }
    return l;
}

void QuitarConstanciaCuit(qint64 IdEmpConsCUIT)
{
    // State 22 hides the row both from ConstanciasCuitEmpresa, which wants state 20, and from
    // ImagenConstanciaCuit, which rejects 3 and 22. The image stays in the table.
    Conexion().exec(Lineas({QStringLiteral("UPDATE Empresas_ConstanciasCuit"), QStringLiteral("  SET Estado = 22"),
                            QStringLiteral("WHERE (Id_EmpConsCUIT = ") + N(IdEmpConsCUIT) + QLatin1Char(')')}));
}

qint64 AgregarConstanciaCuit(qint32 IdEmp, double FechaDesde, double FechaHasta, const QByteArray& Jpeg)
{
    TRConstanciaCuit c;
    c.IdEmpresa = IdEmp;
    c.FechaDesde = FechaDesde;
    c.FechaHasta = FechaHasta;
    c.Imagen = Jpeg;
    c.Estado = 20;
    QSqlQuery q = Conexion().query(ColumnasConstanciaCuit().insert(c));
    const QVariant id = q.lastInsertId();
    // The driver's id is preferred. LAST_INSERT_ID() is kept per connection, so the fallback has
    // to come before any other insert on it.
    return id.isValid() ? id.toLongLong() : Valor<qint64>(QStringLiteral("SELECT LAST_INSERT_ID()"));
}

bool ImagenConstanciaCuit(qint64 IdEmpConsCUIT, QByteArray& Jpeg, double& FechaHasta)
{
    QSqlQuery q = Conexion().query(Lineas({QStringLiteral("SELECT Id_EmpConsCUIT, Imagen, FechaHasta"),
                                           QStringLiteral("FROM Empresas_ConstanciasCuit"),
                                           QStringLiteral("WHERE (Id_EmpConsCUIT = ") + N(IdEmpConsCUIT) +
                                               QStringLiteral(")AND NOT(Estado IN (3,22))")}));
    // On false neither output is touched. A row whose Imagen is NULL still returns true, with
    // empty bytes.
    if (!q.next())
        return false;
    const Fila f(q.record());
    Jpeg = f.v("Imagen").toByteArray();
    FechaHasta = f.fecha("FechaHasta");
    return true;
}

QString TituloConstanciaCuit(const QString& Nombre, double FechaHasta)
{
    return QStringLiteral("Constancia de CUIT de ") + Nombre + QStringLiteral(" válido hasta ") +
           FechaAStr(true, FechaHasta);
}

// ---- Registry rates ------------------------------------------------------------

TCamposPadron CamposPadronEmpresa(qint32 IdEmp, TPadronIB Padron, bool ChequearCuit, const QString& Cuit)
{
    TCamposPadron c;
    // A CUIT that fails the check returns blank fields without querying the rates, the same result
    // as a company with no rate row.
    if (ChequearCuit && !EsCUITValido(Cuit, false))
        return c;
    TREmpPercRet t;
    // The enum's numeric value is passed as the province id, so the values of TPadronIB must match
    // the ids stored with the rates.
    if (!GetREmpPercRet(IdEmp, 2, int(Padron), t))
        return c;
    // Always two decimals with a point, whatever the locale: 2.5 becomes "2.50". A rate of zero
    // shows as "0.00", which differs from the blank of a missing row.
    c.Percepcion = QString::number(t.Percepcion, 'f', 2);
    c.Retencion = QString::number(t.Retencion, 'f', 2);
    c.FechaValidez = FechaVacia(t.FHasta) ? QString() : ToQDate(t.FHasta).toString(QStringLiteral("dd-MM-yyyy"));
    return c;
}

// ---- Exemptions ------------------------------------------------------------------

QList<TRExencionEmpresa> ExencionesEmpresa(qint32 IdEmp)
{
    QList<TRExencionEmpresa> l;
    // The LEFT JOIN keeps an exemption whose concept row is gone. The file itself is not brought
    // over, only whether there is one.
    QSqlQuery q = Conexion().query(Lineas(
        {QStringLiteral("SELECT E.Id_EmpExImp, E.Id_Empresa, E.Id_AgentePercRet, E.FechaAlta, E.FechaHasta, E.Estado,"),
         QStringLiteral("       LEFT(A.Concepto, 50) AS Cpto,"),
         QStringLiteral("       (E.CrtFileBin IS NOT NULL) AS TieneCrt"),
         QStringLiteral("FROM Empresas_ExencionesImp E"),
         QStringLiteral("  LEFT JOIN Entidades_AgentePercRet A ON (A.Id_AgentePercRet = E.Id_AgentePercRet)"),
         QStringLiteral("WHERE (E.Id_Empresa = ") + N(IdEmp) + QStringLiteral(")AND NOT(E.Estado IN (3,22))"),
         QStringLiteral("ORDER BY E.Id_EmpExImp")}));
    while (q.next()) {
        const Fila f(q.record());
        TRExencionEmpresa x;
        x.IdEmpExImp = f.i64("Id_EmpExImp");
        x.IdEmpresa = qint32(f.i64("Id_Empresa"));
        x.IdAgentePercRet = qint32(f.i64("Id_AgentePercRet"));
        x.FechaAlta = f.fecha("FechaAlta");
        x.FechaHasta = f.fecha("FechaHasta");
        x.Estado = quint8(f.u("Estado"));
        x.Cpto = f.s("Cpto");
        x.TieneCrt = f.b("TieneCrt");
        l.append(x);
    }
    return l;
}

qint64 AgregarExencionEmpresa(qint32 IdEmp, qint32 IdAgentePercRet, double FechaHasta)
{
    TRExencionEmpresa x;
    x.IdEmpresa = IdEmp;
    x.IdAgentePercRet = IdAgentePercRet;
    // The day comes from the server's clock, so a wrong date on the workstation does not matter;
    // DateOf drops the time.
    x.FechaAlta = DateOf(ToTDateTime(GetServerDateTime()));
    x.FechaHasta = FechaHasta;
    x.Estado = 20;
    QSqlQuery q = Conexion().query(ColumnasExencion().insert(x));
    const QVariant id = q.lastInsertId();
    return id.isValid() ? id.toLongLong() : Valor<qint64>(QStringLiteral("SELECT LAST_INSERT_ID()"));
}

void EliminarExencionEmpresa(qint64 IdEmpExImp)
{
    // Clearing the file along with the state is what makes LeerCertificadoExencion find nothing
    // for a removed exemption, since that query tests the file and not the state.
    Conexion().exec(
        Lineas({QStringLiteral("UPDATE Empresas_ExencionesImp"), QStringLiteral("  SET Estado = 22, CrtFileBin = NULL"),
                QStringLiteral("WHERE (Id_EmpExImp = ") + N(IdEmpExImp) + QLatin1Char(')')}));
}

qint64 TamanoMaximoCertificado()
{
    const qint64 paquete = Valor<qint64>(QStringLiteral("SELECT @@max_allowed_packet"), 1 << 20);
    // The file travels bound, as it is; the rest of the statement is small.
    return qMax<qint64>(0, paquete - 64 * 1024);
}

void GuardarCertificadoExencion(qint64 IdEmpExImp, const QString& Ruta)
{
    QFile f(Ruta);
    if (!f.open(QIODevice::ReadOnly))
        throw ErrorArchivo(Ruta, f.errorString());
    const qint64 limite = TamanoMaximoCertificado();
    // Rejects by size first, before loading a large file into memory.
    if (f.size() > limite)
        throw ErrorAlUsuario(TextoArchivoDemasiadoGrande(Ruta));
    // Asks for one byte beyond the limit, so a file that grew after the size test is detected
    // while memory use stays bounded.
    const QByteArray bytes = f.read(limite + 1);
    if (bytes.size() > limite)
        throw ErrorAlUsuario(TextoArchivoDemasiadoGrande(Ruta));
    // A failed read can return fewer bytes without throwing; without this test a truncated
    // certificate would be stored as complete.
    if (f.error() != QFileDevice::NoError)
        throw ErrorArchivo(Ruta, f.errorString());
    const QString nombre = QFileInfo(Ruta).fileName().left(255);
    // Name and bytes go as bound values because raw file content cannot be placed in SQL text. A
    // certificate already on the row is replaced.
    Conexion().queryBound(Lineas({QStringLiteral("UPDATE Empresas_ExencionesImp"),
                                  QStringLiteral("  SET CrtFileName = ?, CrtFileBin = ?"),
                                  QStringLiteral("WHERE (Id_EmpExImp = ") + N(IdEmpExImp) + QLatin1Char(')')}),
                          {nombre, bytes});
}

bool LeerCertificadoExencion(qint64 IdEmpExImp, QString& Nombre, QByteArray& Bytes)
{
    QSqlQuery q = Conexion().query(Lineas(
        {QStringLiteral("SELECT CrtFileName, CrtFileBin"), QStringLiteral("FROM Empresas_ExencionesImp"),
         QStringLiteral("WHERE (Id_EmpExImp = ") + N(IdEmpExImp) + QStringLiteral(")AND(CrtFileBin IS NOT NULL)")}));
    // False means either no such row or a row without a file; Nombre and Bytes then keep their
    // previous values.
    if (!q.next())
        return false;
    const Fila f(q.record());
    Nombre = f.s("CrtFileName");
    Bytes = f.v("CrtFileBin").toByteArray();
    return true;
}

// Reduces a stored name to one that can be used in a folder: last path part, then ASCII letters,
// digits, blank, point, hyphen and underscore, with anything else turned into an underscore.
// "C:\docs\Año 1.pdf" gives "A_o 1.pdf".
QString NombreArchivoCertificado(const QString& Nombre)
{
    QString base = Nombre;
    // Backslashes become slashes first, so the cut at the last separator also works for Windows
    // paths on other systems.
    base.replace(QLatin1Char('\\'), QLatin1Char('/'));
    base = base.section(QLatin1Char('/'), -1);
    QString r;
    for (QChar c : base) {
        const bool ok = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u' ' ||
                        c == u'.' || c == u'-' || c == u'_';
        r += ok ? c : QLatin1Char('_');
    }
    r = r.trimmed().left(120);
    // Leading points go, so the result is neither a hidden file nor a reference to a parent
    // folder: ".." ends up empty and becomes "certificado".
    while (r.startsWith(QLatin1Char('.')))
        r.remove(0, 1);
    if (r.isEmpty())
        r = QStringLiteral("certificado");
    return r;
}

QString EscribirCertificadoTemporal(const QString& Nombre, const QByteArray& Bytes)
{
    // The stored name comes from whatever file the user chose, so it is cleaned before it becomes
    // part of a path.
    return EscribirCopiaPrivada(CarpetaPrivadaDocumentos(), NombreArchivoCertificado(Nombre), Bytes);
}

} // namespace trv
