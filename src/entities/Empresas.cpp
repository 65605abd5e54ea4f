/*
 * Reads and writes the company records and the tables around them: messages, tax rates and
 * exemptions, delivery places, classes, categories, zones, auxiliary data and profile photo. Most
 * functions put together one statement, run it on the shared connection and return either a single
 * value through Valor or a first row that a column map copies into a record. The shared state is
 * the DtModEmpresas module, whose class cursor reads a temporary table that AbrirClasesEmpresa has
 * to build first, and the default class set. Temporary tables and table locks belong to the
 * connection, so the steps that use them must all run on the same one.
 */
#include "entities/Empresas.h"

#include "core/settings/LogFalla.h"
#include "core/data/Bloqueos.h"
#include "core/data/Consulta.h"
#include "core/data/DataModule.h"
#include "core/data/LecturaValores.h"
#include "core/seam/AppError.h"
#include "core/seam/DbError.h"
#include "core/data/Estados.h"
#include "core/data/FiltrosGrals.h"
#include "core/messages/Mensajes.h"
#include "core/seam/Seam.h"
#include "core/data/ServiciosDataModule.h"
#include "core/settings/Log.h"
#include "core/data/Usuarios.h"
#include "core/text/Conjuntos.h"
#include "core/text/SqlTexto.h"
#include "core/text/Textos.h"
#include "entities/EmpresasColumnas.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>


namespace trv {

namespace {

TDtModEmpresas& Instancia()
{
    static TDtModEmpresas dm;
    return dm;
}

} // namespace

// Set during static initialisation, which also runs the constructor. The constructor may therefore
// only store texts and defaults; there is no connection to query yet.
TDtModEmpresas* DtModEmpresas = &Instancia();

// The line breaks are written out because kCRLF is defined further down and is initialised after
// DtModEmpresas. The table name ClasesEmpTMP must match the one AbrirClasesEmpresa creates.
TDtModEmpresas::TDtModEmpresas()
    : MyQEmpClasesSis(QStringLiteral("SELECT *\r\nFROM ClasesEmpTMP\r\nORDER BY Orden")),
      MyQEmpGeoRef(QStringLiteral("SELECT *\r\nFROM Empresas_GeoRef\r\nLIMIT 1;"))
{
    // The unit's start-up: the classes offered by default.
    SoClasesTodas = ClasesEmpresasXDefecto();
}

namespace {

const QString kCRLF = QStringLiteral("\r\n");

// The connection every statement of the unit runs on (Conexion(): the one
// "no connection" error when there is none).
const TDtMod& Db() { return Conexion(); }

// Functions that ask this first answer false or do nothing without a data module; those that go
// straight to Db() get its "no connection" error instead.
bool HayDataModule() { return DtModEmpresas != nullptr && ExisteDataModule(); }


// The user filter: company, branch, seller and not deleted as restricted by
// the active user.
QString FiltroUsuario()
{
    return GetFiltrosUsuarioActivoSQLStr(TFiltrosGrals{fgIdEnt, fgIdSuc, fgIdVendedor, fgEEliminado}, QString());
}

// The company filter: the user's company restriction and not deleted.
QString FiltroEmpresaUsuario()
{
    return GetFiltrosUsuarioActivoSQLStr(TFiltrosGrals{fgIdEnt, fgEEliminado}, QString());
}

// Carries no company condition: it is meant for statements that already pick their rows by an id.
QString NoEliminado() { return GetFiltrosGralesSQLStr(TFiltrosGrals{fgEEliminado}, QString()); }

// A code as the navigation compares it: through the text builder, an empty
// code being the empty literal rather than NULL.
QString CodigoSql(const QString& cod) { return StrMySqlStrEspecial(cod, QStringLiteral("''")); }

// Runs a query and hands its first row over; false when there is none.
bool PrimeraFila(const QString& sql, QSqlRecord& r)
{
    QSqlQuery q = Db().query(sql);
    if (!q.next())
        return false;
    // The record is copied out, so it stays usable after the query is gone. When there is no row,
    // r is left as it was.
    r = q.record();
    return true;
}

qint32 IdNavegacion(const QStringList& lineas) { return Valor<qint32>(Lineas(lineas, kCRLF)); }

} // namespace

// ---------------------------------------------------------------------------
// Records

bool GetREmpresa(TEmpresasOrdenadasX BuscarX, const QVariant& Valor, TREmpresa& E)
{
    if (!HayDataModule())
        return false;
    // Emptied before the search, so a company that is not found leaves an empty record and not the
    // previous one. Without a data module E is not touched.
    VaciarREmpresa(E);
    QStringList sql{QStringLiteral("SELECT *"), QStringLiteral("FROM ") + NombreTablaEmpresas};
    // The search by id applies no user filter, so it also finds deleted companies and those of
    // other branches or sellers; the other searches see only what the active user may see.
    if (BuscarX == EmpOrdXId) {
        bool ok = false;
        const qint64 id = Valor.toLongLong(&ok);
        // A value that is not a number searches for id 0 instead of failing.
        sql << QStringLiteral("WHERE(Id_Empresa = ") + N(ok ? id : 0) + QStringLiteral(")");
    } else {
        sql << QStringLiteral("WHERE ") + FiltroUsuario();
        const QString v = StrMySqlStr(Valor.toString());
        switch (BuscarX) {
        case EmpOrdXCodigo: sql << QStringLiteral("     AND(Codigo     = ") + v + QStringLiteral(")"); break;
        case EmpOrdXNombre: sql << QStringLiteral("     AND(Nombre     = ") + v + QStringLiteral(")"); break;
        // Dashes and blanks are taken out of the stored number only, so the caller has to pass the
        // value without them: a stored "30-111-2" is found by "301112".
        case EmpOrdXNroCuit:
            sql << QStringLiteral("     AND(Replace(Replace(Cuit,'-',''),' ','') = ") + v + QStringLiteral(")");
            break;
        default: break;
        }
    }
    sql << QStringLiteral("LIMIT 1");
    QSqlRecord r;
    if (!PrimeraFila(Lineas(sql, kCRLF), r))
        return false;
    ColumnasEmpresa().leer(r, E);
    return true;
}

bool InsertREmpresa(TREmpresa& E)
{
    if (E.IdPais == 0)
        E.IdPais = 200;
    // The column and value groups each start a line of the statement.
    const ColumnMap<TREmpresa>& mapa = ColumnasEmpresa();
    const QString insert = QStringLiteral("INSERT INTO ") + NombreTablaEmpresas + QLatin1Char('(') +
                           mapa.listaInsert(QStringLiteral("\r ")) + QStringLiteral(")\rVALUES\r(") +
                           mapa.valoresInsert(E, QStringLiteral("\r")) + QStringLiteral(");");

    const QString lock = NombreTablaEmpresas + QStringLiteral(" WRITE");
    // With the QUERYDEBUG switch the script is kept for diagnosis.
    QString script = QStringLiteral("LOCK TABLES ") + lock + QStringLiteral(";\r") + insert;
    // Only this copy of the script gets its line ends changed, and it is only logged; the text in
    // `insert` is what runs, with the lock taken separately by BloqueoTablas.
    QueryDebug(QStringLiteral("DtModEmpresas"), QStringLiteral("MySptEmpresa"),
               script.replace(QLatin1Char('\r'), QStringLiteral("\r\n")));
    const TDtMod& db = Db();
    qint64 nuevoId = 0;
    {
        // The new id is read back while the table is still locked.
        BloqueoTablas bloqueo(lock);
        db.exec(insert);
        const QVariant v = Valor<QVariant>(
            Lineas({QStringLiteral("SELECT Id_Empresa AS Result"), QStringLiteral("FROM ") + NombreTablaEmpresas,
                    QStringLiteral("ORDER BY Id_Empresa DESC"), QStringLiteral("LIMIT 1;")},
                   kCRLF));
        nuevoId = v.toLongLong();
    }
    // The record is read back from the table, so E ends up with its new id and the values as the
    // server stored them. This works whatever the user's filters are, since a search by id ignores
    // them.
    return GetREmpresa(EmpOrdXId, nuevoId, E);
}

QString GetCodNom(const TREmpresa& E) { return E.Codigo.str() + QStringLiteral(" - ") + E.Nombre.str(); }

// ---------------------------------------------------------------------------
// Single values by id

namespace {

// The statement that reads one column (or expression) of a company by id.
QString ColumnaDeEmpresa(const QString& columna, qint32 IdEmp)
{
    // `columna` goes into the statement as it stands, so it has to be a fixed text from the code
    // and never a user's input. The company is found by id alone, whatever its state.
    return Lineas({QStringLiteral("SELECT ") + columna + QStringLiteral(" AS Result"),
                   QStringLiteral("FROM ") + NombreTablaEmpresas,
                   QStringLiteral("WHERE (Id_Empresa = ") + N(IdEmp) + QStringLiteral(")"), QStringLiteral("LIMIT 1")},
                  kCRLF);
}

} // namespace

QString GetCodigoEmpresa(qint32 IdEmp) { return Valor<QString>(ColumnaDeEmpresa(QStringLiteral("Codigo"), IdEmp)); }

QString GetNombreEmpresa(qint32 IdEmp) { return Valor<QString>(ColumnaDeEmpresa(QStringLiteral("Nombre"), IdEmp)); }

QString GetCodigoYNombreEmpresa(qint32 IdEmp)
{
    if (IdEmp == 0)
        return QString();
    // CONCAT gives NULL as soon as one of its parts is NULL, so a company without a code yields no
    // name either. The separator has no blanks here, while GetCodNom uses " - ".
    return Valor<QString>(ColumnaDeEmpresa(QStringLiteral("CONCAT(Codigo, '-', Nombre)"), IdEmp));
}

char GetDivisaDeEmpresa(qint32 IdEmp)
{
    const QString s = Valor<QString>(ColumnaDeEmpresa(QStringLiteral("Divisa"), IdEmp));
    // A company without a currency, or one that does not exist, counts as 'P'; otherwise only the
    // first character of the column matters.
    if (s.isEmpty())
        return 'P';
    return s.at(0).toLatin1();
}

quint8 GetTipoDocEmpresa(qint32 IdEmp)
{
    if (IdEmp == 0)
        return 0;
    return quint8(Valor<quint32>(ColumnaDeEmpresa(QStringLiteral("TipoDocumento"), IdEmp)));
}

bool EmpresaTieneCtaCte(qint32 IdEmp)
{
    // Id 0 stands for no company and is answered without a query; the other functions that test
    // for 0 follow the same rule.
    if (IdEmp == 0)
        return false;
    return Valor<int>(ColumnaDeEmpresa(QStringLiteral("CuentaCC"), IdEmp)) != 0;
}

double GetPorcComisionCobrador(qint32 IdEmp)
{
    return Valor<double>(ColumnaDeEmpresa(QStringLiteral("ComisionCobrador"), IdEmp));
}

bool EmpresaRecibeComprobantesMiPyMEs(qint32 IdEmp)
{
    if (IdEmp == 0)
        return false;
    return Valor<int>(ColumnaDeEmpresa(QStringLiteral("RecibeComprobantesMiPyMEs"), IdEmp)) != 0;
}

bool EmpresaTieneMensajes(qint32 IdEmp)
{
    const QVariant v = Valor<QVariant>(
        Lineas({QStringLiteral("SELECT COUNT(Id_Empresa_Mensaje) AS Result"), QStringLiteral("FROM Empresas_Mensajes"),
                QStringLiteral("WHERE (Id_Empresa = ") + N(IdEmp) + QStringLiteral(")"),
                QStringLiteral("      AND") + NoEliminado()},
               kCRLF));
    return v.toLongLong() > 0;
}

// ---------------------------------------------------------------------------
// Navigation by code

namespace {

bool Navegar(const QString& condicion, const QString& orden, qint32& Id)
{
    // Shared by the five searches below. `condicion` is either empty or a complete line that
    // starts with WHERE, because the user filter is joined to it with AND. Id is 0 whenever the
    // result is false.
    Id = 0;
    if (!HayDataModule())
        return false;
    QStringList sql{QStringLiteral("SELECT Id_Empresa AS Id"), QStringLiteral("FROM ") + NombreTablaEmpresas};
    if (condicion.isEmpty())
        sql << QStringLiteral("WHERE ") + FiltroUsuario();
    else
        sql << condicion << QStringLiteral("      AND ") + FiltroUsuario();
    if (!orden.isEmpty())
        sql << orden;
    sql << QStringLiteral("LIMIT 1");
    Id = IdNavegacion(sql);
    return Id != 0;
}

// The same server function is used for sorting and in the comparisons of GetNextIdEmpresaXCod and
// GetPriorIdEmpresaXCod. If one of them changed alone, stepping through the companies would skip
// or repeat some.
const QString kOrdenAsc = QStringLiteral("ORDER BY CompletarCodigo(Codigo)ASC");
const QString kOrdenDesc = QStringLiteral("ORDER BY CompletarCodigo(Codigo)DESC");

} // namespace

bool GetFirstIdEmpresaXCod(qint32& Id) { return Navegar(QString(), kOrdenAsc, Id); }

bool GetLastIdEmpresaXCod(qint32& Id) { return Navegar(QString(), kOrdenDesc, Id); }

bool GetNextIdEmpresaXCod(const QString& CodActual, qint32& Id)
{
    // Ascending order makes the first row the nearest one above: with codes A, B and C, the next
    // of B is C, and the next of C gives false with Id 0.
    return Navegar(QStringLiteral("WHERE (CompletarCodigo(Codigo) > CompletarCodigo(") + CodigoSql(CodActual) +
                       QStringLiteral("))"),
                   kOrdenAsc, Id);
}

bool GetPriorIdEmpresaXCod(const QString& CodActual, qint32& Id)
{
    // The order has to be descending here. Ascending would return the first company of all and not
    // the one just before: from C it would give A instead of B.
    return Navegar(QStringLiteral("WHERE (CompletarCodigo(Codigo) < CompletarCodigo(") + CodigoSql(CodActual) +
                       QStringLiteral("))"),
                   kOrdenDesc, Id);
}

bool GetIdEmpresaXCod(const QString& Cod, qint32& Id)
{
    // Compares the code as stored, without CompletarCodigo, and needs no order.
    return Navegar(QStringLiteral("WHERE (Codigo = ") + CodigoSql(Cod) + QStringLiteral(")"), QString(), Id);
}

// ---------------------------------------------------------------------------
// Counts, states and dates

qint64 GetCantidadEmpresas()
{
    return Valor<qint64>(
        Lineas({QStringLiteral("SELECT COUNT(Id_Empresa)AS Result"), QStringLiteral("FROM ") + NombreTablaEmpresas,
                QStringLiteral("WHERE ") + GetFiltrosGralesSQLStr(TFiltrosGrals{fgIdEnt, fgEEliminado}, QString())},
               kCRLF));
}

namespace {

int EstadoEmpresa(qint32 IdEmp)
{
    // Read as text so that a missing company can be told apart from state 0: no row gives an empty
    // text, which is not a number and becomes -1. No quint8 state equals -1, so the callers'
    // comparisons are then false.
    const QString s = Valor<QString>(Lineas({QStringLiteral("SELECT CAST(Estado AS CHAR(80))AS RESULT"),
                                             QStringLiteral("FROM ") + NombreTablaEmpresas,
                                             QStringLiteral("WHERE (Id_Empresa = ") + N(IdEmp) + QStringLiteral(")")},
                                            kCRLF));
    bool ok = false;
    const int n = s.trimmed().toInt(&ok);
    return ok ? n : -1;
}

void UpdateEmpresa(qint32 IdEmp, const QString& set)
{
    // `set` must be the whole SET line. Only the id selects the row, so no filter by user or
    // active company applies here.
    Db().exec(QStringList{QStringLiteral("UPDATE ") + NombreTablaEmpresas, set,
                          QStringLiteral("WHERE (Id_Empresa = ") + N(IdEmp) + QStringLiteral(");")}
                  .join(QLatin1Char('\r')));
}

} // namespace

bool EsEmpresaBloqueada(qint32 IdEmp, bool EmiteMsj)
{
    if (IdEmp == 0)
        return false;
    const bool bloqueada = EstadoEmpresa(IdEmp) == EstadoBloqueado;
    // The message is shown only for a blocked company and only on request, so checks made in a
    // loop can stay silent.
    if (bloqueada && EmiteMsj)
        MsjInfo(QStringLiteral("Empresa bloqueada para realizar cualquier tipo de Operación"));
    return bloqueada;
}

bool EsEmpresaSupervisada(qint32 IdEmp)
{
    if (IdEmp == 0)
        return false;
    return EstadoEmpresa(IdEmp) == EstadoSupervisado;
}

void SetEmpresaEstado(qint32 IdEmp, quint8 Estado)
{
    if (IdEmp == 0)
        return;
    UpdateEmpresa(IdEmp, QStringLiteral("  SET Estado:= ") + N(Estado));
}

void SetEmpresaFechaCambioDatos(qint32 IdEmp, TDateTime Fecha)
{
    if (IdEmp == 0)
        return;
    UpdateEmpresa(IdEmp, QStringLiteral("  SET FechaCambioDatos:= ") + FechaMySqlSTR(Fecha));
}

void ActualizarFechaUltOpEmpresa(qint32 IdEmp, TDateTime Fecha)
{
    const QString f = FechaMySqlSTR(Fecha);
    // The date only moves forward: with 10 May stored, an operation of 3 May changes nothing. The
    // test for NULL is needed because a comparison with NULL is never true, and a company without
    // operations would stay without a date. Comparing within the UPDATE avoids reading the date
    // first.
    Db().execDiferido(
        Lineas({QStringLiteral("UPDATE ") + NombreTablaEmpresas, QStringLiteral("  SET FechaUltimaOper:= ") + f,
                QStringLiteral("WHERE (Id_Empresa = ") + N(IdEmp) + QStringLiteral(") AND"),
                QStringLiteral("      ((") + f + QStringLiteral(" > FechaUltimaOper) OR (FechaUltimaOper IS NULL));")},
               kCRLF));
}

bool ExisteEmpresaXCuit(const QString& Cuit, const SetOfClasesEmpresas& SoCEmp, bool EmiteMsj)
{
    if (Cuit.isEmpty())
        return false;
    // The column and the argument each go through a routine that keeps the numbers, so the same
    // document matches however it was punctuated.
    QStringList sql{QStringLiteral("SELECT Id_Empresa AS Result"), QStringLiteral("FROM ") + NombreTablaEmpresas,
                    QStringLiteral("WHERE (vxtables.GetSoloNumerosStr(CUIT) = ") +
                        StrMySqlStr(SoloNumerosEnteros(Cuit)) + QStringLiteral(")")};
    // An empty set of classes means no restriction by class.
    if (SoCEmp.any())
        sql << QStringLiteral("      AND(Clase IN (") + SetOfCharToStrIN(SoCEmp) + QStringLiteral("))");
    // The wider of the two user filters is used: it has no branch or seller condition, so a number
    // already held by another seller's company is found as well. No company is left out of the
    // search, so one already stored with this number finds itself.
    sql << QStringLiteral("      AND") + FiltroEmpresaUsuario();
    const qint32 id = qint32(Valor<qint64>(Lineas(sql, kCRLF)));
    if (id == 0)
        return false;
    if (EmiteMsj)
        MsjInfo(QStringLiteral("La Empresa ") + GetCodigoEmpresa(id) + QStringLiteral(" - ") + GetNombreEmpresa(id) +
                QStringLiteral("\nya posee ese número de documento."));
    return true;
}

// ---------------------------------------------------------------------------
// Registry rates and exemptions

bool GetREmpPercRet(qint32 IdEmp, qint32 IdTTributo, qint32 IdProv, TREmpPercRet& PREmp)
{
    if (IdEmp == 0 || !HayDataModule())
        return false;
    // PREmp is emptied once the id is accepted, so false after the query means an empty record,
    // while false for id 0 leaves it as it was.
    PREmp = TREmpPercRet{};
    QSqlRecord r;
    // A company can have several rates for one tax and province; the one with the latest
    // FPublicacion wins, and annulled or deleted ones do not take part.
    const QString sql = Lineas(
        {QStringLiteral("SELECT *"), QStringLiteral("FROM Empresas_PercRet"),
         QStringLiteral("WHERE (Id_Empresa = ") + N(IdEmp) + QStringLiteral(")"),
         QStringLiteral("      AND(Id_TipoTributo = ") + N(IdTTributo) + QStringLiteral(")AND(Id_Provincia = ") +
             N(IdProv) + QStringLiteral(")"),
         QStringLiteral("      AND") + GetFiltrosGralesSQLStr(TFiltrosGrals{fgEAnulado, fgEEliminado}, QString()),
         QStringLiteral("ORDER BY FPublicacion DESC LIMIT 1")},
        kCRLF);
    if (!PrimeraFila(sql, r))
        return false;
    ColumnasEmpPercRet().leer(r, PREmp);
    return true;
}

bool EmpresaTieneExencionDeImpuesto(qint32 IdEmp, qint32 IdAgentePercRet, TDateTime& FechaHasta)
{
    FechaHasta = 0;
    if (IdEmp == 0 || IdAgentePercRet == 0)
        return false;
    QSqlRecord r;
    // Of several exemptions the one with the highest id is taken, whatever its dates. True means
    // that a row exists; whether it is still in force has to be decided by the caller from
    // FechaHasta.
    const QString sql =
        Lineas({QStringLiteral("SELECT Id_EmpExImp, FechaHasta"), QStringLiteral("FROM Empresas_ExencionesImp"),
                QStringLiteral("WHERE (Id_Empresa = ") + N(IdEmp) + QStringLiteral(")"),
                QStringLiteral("      AND(Id_AgentePercRet = ") + N(IdAgentePercRet) + QStringLiteral(")"),
                QStringLiteral("      AND ") + NoEliminado(), QStringLiteral("ORDER BY Id_EmpExImp DESC LIMIT 1;")},
               kCRLF);
    if (!PrimeraFila(sql, r))
        return false;
    FechaHasta = VariantAFecha(r.value(QStringLiteral("FechaHasta")));
    return true;
}

// ---------------------------------------------------------------------------
// Delivery places

bool GetRLugarEntrega(qint32 IdEmpLug, TRLugarEntrega& L)
{
    if (!HayDataModule())
        return false;
    VaciarRLugarEntrega(L);
    QSqlRecord r;
    const QString sql = Lineas({QStringLiteral("SELECT *"), QStringLiteral("FROM Empresas_LugaresEntrega"),
                                QStringLiteral("WHERE ") + NoEliminado(),
                                QStringLiteral("     AND(Id_EmpLugEntrega = ") + N(IdEmpLug) + QStringLiteral(");")},
                               kCRLF);
    if (!PrimeraFila(sql, r))
        return false;
    ColumnasLugarEntrega().leer(r, L);
    return true;
}

bool InicLugaresEntregaEmpresa(qint32 IdEmp)
{
    if (IdEmp == 0)
        return true;
    try {
        // One statement copies the address from the company's own row, so that row must already be
        // stored. Entries with a single name take the column of the same name; "Telefonos" is
        // filled from Telefono, and code and description are fixed texts.
        Db().exec(InsertSelect(QStringLiteral("Empresas_LugaresEntrega"),
                               {{QStringLiteral("Id_Empresa")},
                                {QStringLiteral("Codigo"), StrMySqlStr(QStringLiteral("DF"))},
                                {QStringLiteral("Descripcion"), StrMySqlStr(QStringLiteral("Domicilio Fiscal"))},
                                {QStringLiteral("Id_Pais")},
                                {QStringLiteral("Pais")},
                                {QStringLiteral("CodigoProvincia")},
                                {QStringLiteral("Provincia")},
                                {QStringLiteral("Localidad")},
                                {QStringLiteral("CodPostal")},
                                {QStringLiteral("Direccion")},
                                {QStringLiteral("Expreso")},
                                {QStringLiteral("Telefonos"), QStringLiteral("Telefono")},
                                {QStringLiteral("Contacto")},
                                {QStringLiteral("Id_Transporte")}},
                               {QStringLiteral("FROM ") + NombreTablaEmpresas + QStringLiteral(" WHERE(Id_Empresa = ") +
                                N(IdEmp) + QStringLiteral(");")},
                               kCRLF));
    } catch (const DbError& e) {
        // A database error is logged and reported as false instead of being passed on, so a
        // failure here does not interrupt the caller. Other kinds of error still get through.
        LogFalla(QStringLiteral("Lugar de entrega fiscal de la empresa %1 no escrito").arg(IdEmp), e);
        return false;
    }
    return true;
}

// ---------------------------------------------------------------------------
// Classes

void AbrirClasesEmpresa(const SetOfClasesEmpresas& SoCEmp)
{
    if (!HayDataModule())
        return;
    // An empty set asks for the default classes.
    const SetOfClasesEmpresas pedidas = SoCEmp.any() ? SoCEmp : SoClasesTodas;
    const QString idEnt = N(GetIdEntidadActiva());
    SetOfClasesEmpresas elegidas;
    {
        QSqlQuery q =
            Db().query(Lineas({QStringLiteral("SELECT * FROM Empresas_Clases"),
                               QStringLiteral("WHERE Activo AND (Id_Entidad = ") + idEnt + QStringLiteral(")")},
                              kCRLF));
        while (q.next()) {
            const QString tipo = q.value(QStringLiteral("Tipo")).toString();
            const QString esSistema = q.value(QStringLiteral("EsSistema")).toString();
            // The set of classes is indexed by a single byte, so a class whose letter lies beyond
            // 255 cannot be represented and is passed over.
            if (tipo.isEmpty() || tipo.at(0).unicode() > 255)
                continue;
            const size_t letra = tipo.at(0).unicode();
            // With only 'C' asked for, and rows C "All", P "All" and X with "Kd", the result is C
            // and X: "Kd" brings a class in without being asked for, "All" only when it was, and
            // any other text leaves it out.
            if (esSistema.contains(QStringLiteral("Kd")))
                elegidas.set(letra);
            else if (esSistema == QStringLiteral("All") && pedidas.test(letra))
                elegidas.set(letra);
        }
    }
    // The '*' also ensures that the IN list below has at least one item; an empty list would be a
    // syntax error.
    elegidas.set(size_t('*'));
    const TDtMod& db = Db();
    // A temporary table lasts as long as its connection, so the one from an earlier call has to go
    // before the name can be used again.
    db.exec(QStringLiteral("DROP TEMPORARY TABLE IF EXISTS ClasesEmpTMP;"));
    db.exec(Lineas({QStringLiteral("CREATE TEMPORARY TABLE ClasesEmpTMP"), QStringLiteral("  SELECT *"),
                    QStringLiteral("  FROM Empresas_Clases"),
                    QStringLiteral("WHERE (Tipo IN (") + SetOfCharToStrIN(elegidas) +
                        QStringLiteral(")) AND Activo AND (Id_Entidad = ") + idEnt + QStringLiteral(")"),
                    QStringLiteral("ORDER BY Orden")},
                   kCRLF));
    DataCursor& q = DtModEmpresas->MyQEmpClasesSis;
    // The cursor is opened again because its rows come from the table just replaced; until then it
    // would show the earlier selection.
    q.close();
    q.open(db.MyConnection);
}

QString GetNombreClaseEmpresa(const SetOfClasesEmpresas& SoCEmp)
{
    if (SoCEmp.none())
        return QStringLiteral("Todas");
    // Only one letter is taken from the set, so a set with several classes is still named after a
    // single one.
    const QChar letra = GetItemFromSetOfChar(SoCEmp);
    return Valor<QString>(
        Lineas({QStringLiteral("SELECT Nombre AS Result"), QStringLiteral("FROM Empresas_Clases"),
                QStringLiteral("WHERE (Tipo = ") + StrMySqlStr(QString(letra)) + QStringLiteral(")AND(Id_Entidad = ") +
                    N(GetIdEntidadActiva()) + QStringLiteral(");")},
               kCRLF));
}

// ---------------------------------------------------------------------------
// Categories

void InicEmpresasCategorias()
{
    const qint64 n = Valor<qint64>(
        Lineas({QStringLiteral("SELECT COUNT(Id_Categoria)AS Result"), QStringLiteral("FROM Empresas_Categorias"),
                QStringLiteral("WHERE ") + GetFiltrosGralesSQLStr(TFiltrosGrals{fgIdEnt, fgEEliminado}, QString())},
               kCRLF));
    // The default category is added only when the active company has no category left that is not
    // deleted, so repeated calls add nothing more.
    if (n == 0)
        Db().exec(InsertValores(QStringLiteral("Empresas_Categorias"),
                                {{QStringLiteral("Id_Entidad"), Int64MySqlStr(GetIdEntidadActiva())},
                                 {QStringLiteral("Categoria"), StrMySqlStr(QStringLiteral("Sin Categoría"))}}));
}

qint32 GetPrimerIdCategoria()
{
    const QString sql =
        Lineas({QStringLiteral("SELECT CAST(Id_Categoria AS CHAR(20))AS Result"),
                QStringLiteral("FROM Empresas_Categorias"), QStringLiteral("ORDER BY Id_Categoria ASC LIMIT 1;")},
               kCRLF);
    // Asked again once after the default category is made; never loops.
    for (int intento = 0; intento < 2; ++intento) {
        // Read as text so that "no row" is an empty string. With an empty table the first pass
        // creates the category, the second reads its id, and 0 is returned only if that fails too.
        const QString s = Valor<QString>(sql);
        if (!s.isEmpty())
            return s.toInt();
        InicEmpresasCategorias();
    }
    return 0;
}

QString GetNombreCategoriaEmpresa(quint16 IdCat)
{
    return Valor<QString>(
        Lineas({QStringLiteral("SELECT Categoria AS Result"), QStringLiteral("FROM Empresas_Categorias"),
                QStringLiteral("WHERE (Id_Categoria = ") + N(IdCat) + QStringLiteral(")"), QStringLiteral("LIMIT 1")},
               kCRLF));
}

// ---------------------------------------------------------------------------
// Zones

QString GetZonaDescripcion(qint32 IdZona)
{
    // Searched by id alone, so a zone is described whatever its state or company.
    return Valor<QString>(
        Lineas({QStringLiteral("SELECT Descripcion AS Result"), QStringLiteral("FROM Zonas"),
                QStringLiteral("WHERE (Id_Zona = ") + N(IdZona) + QStringLiteral(")"), QStringLiteral("LIMIT 1")},
               kCRLF));
}

QString GetZonaCodigo(qint32 IdZona)
{
    return Valor<QString>(
        Lineas({QStringLiteral("SELECT Codigo AS Result"), QStringLiteral("FROM Zonas"),
                QStringLiteral("WHERE (Id_Zona = ") + N(IdZona) + QStringLiteral(")"), QStringLiteral("LIMIT 1")},
               kCRLF));
}

// ---------------------------------------------------------------------------
// E-mail addresses

quint8 GetCantEmailEmpresa(qint32 IdEmp)
{
    if (IdEmp == 0)
        return 0;
    QSqlRecord r;
    if (!PrimeraFila(
            Lineas({QStringLiteral("SELECT EMail, EMail2, EMailCC"), QStringLiteral("FROM ") + NombreTablaEmpresas,
                    QStringLiteral("WHERE (Id_Empresa = ") + N(IdEmp) + QStringLiteral(");")},
                   kCRLF),
            r))
        return 0;
    const QString email = VariantATexto(r.value(QStringLiteral("EMail")));
    const QString lower = email.toLower();
    // These two words in the main address mean that the user is to be asked, so the result is 0
    // even when the other two addresses are filled in.
    if (lower == QStringLiteral("preguntar") || lower == QStringLiteral("pregunta"))
        return 0;
    quint8 n = 0;
    // The result, 0 to 3, is a count and not the index of the last address: with EMail and EMailCC
    // filled in it is 2, while index 2 of GetEmailEmpresa is always EMail2.
    for (const char* c : {"EMail", "EMail2", "EMailCC"})
        if (!VariantATexto(r.value(QLatin1String(c))).isEmpty())
            ++n;
    return n;
}

QString GetEmailEmpresa(qint32 IdEmp, quint8 Index)
{
    if (IdEmp == 0)
        return QString();
    // 0 and 1 give the main address, 2 the second, and 3 or more the copy address. The text is
    // returned as stored, including the words that GetCantEmailEmpresa treats as no address.
    const QString columna = Index <= 1   ? QStringLiteral("Email")
                            : Index == 2 ? QStringLiteral("Email2")
                                         : QStringLiteral("EmailCC");
    return Valor<QString>(ColumnaDeEmpresa(columna, IdEmp));
}

// ---------------------------------------------------------------------------
// Auxiliary data and photo

namespace {

// The name of the EmpresasAux column that `campo` names (letter case
// ignored), as the table spells it; empty when the table has no such column.
QString ColumnaEmpresasAux(const QString& campo)
{
    const QSqlRecord r = Db().MyConnection.record(QStringLiteral("EmpresasAux"));
    for (int i = 0; i < r.count(); ++i)
        if (r.fieldName(i).compare(campo, Qt::CaseInsensitive) == 0)
            return r.fieldName(i);
    return QString();
}

QString TextoDeValor(const QVariant& v)
{
    // Dates get a fixed format that does not depend on the workstation's settings; a date with
    // time has a blank between both parts and no milliseconds.
    if (v.isNull())
        return QString();
    switch (v.metaType().id()) {
    case QMetaType::QDate: return v.toDate().toString(QStringLiteral("yyyy-MM-dd"));
    case QMetaType::QDateTime: return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    default: return v.toString();
    }
}

void RecrearEmpProfileImgTmp()
{
    const TDtMod& db = Db();
    // Dropped and created again so that it starts empty: SetEmpresaFotoPerfil writes its file with
    // INTO DUMPFILE, which accepts a single row only. Being temporary, the table is private to
    // this connection, and workstations do not disturb each other.
    db.exec(QStringLiteral("DROP TEMPORARY TABLE If EXISTS EmpProfileImgTmp;"));
    db.exec(
        Lineas({QStringLiteral("CREATE TEMPORARY TABLE EmpProfileImgTmp"),
                QStringLiteral("(Id_Emp   BIGINT DEFAULT NULL,"), QStringLiteral("FileBin  LONGBLOB DEFAULT NULL);")},
               kCRLF));
}

QString CarpetaTemporal()
{
    QString dir = QDir::tempPath();
    if (!dir.endsWith(QLatin1Char('/')))
        dir += QLatin1Char('/');
    return dir;
}

} // namespace

QString GetValorEmpresasAux(qint32 IdEmp, const QString& Campo)
{
    if (IdEmp == 0 || Campo.isEmpty())
        return QString();
    // The column comes from the caller: only a column of the table itself
    // ever reaches the SQL text.
    const QString columna = ColumnaEmpresasAux(Campo.trimmed());
    if (columna.isEmpty())
        return QString();
    const QVariant v = Valor<QVariant>(
        Lineas({QStringLiteral("SELECT ") + columna + QStringLiteral(" AS Result"), QStringLiteral("FROM EmpresasAux"),
                QStringLiteral("WHERE (Id_Emp = ") + N(IdEmp) + QStringLiteral(");")},
               kCRLF));
    // A company without an auxiliary row and a column that is NULL both come back as an empty
    // text.
    return TextoDeValor(v);
}

bool GetEmpresaFotoPerfil(qint32 IdEmp, QString& ImgFileTmp)
{
    // Cleared first and set only after the file is complete, so a false result never leaves a path
    // behind.
    ImgFileTmp.clear();
    if (IdEmp == 0)
        return false;
    const QString nombre = Valor<QString>(
        Lineas({QStringLiteral("SELECT FotoPerfilFileNameServer AS Result"), QStringLiteral("FROM EmpresasAux"),
                QStringLiteral("WHERE (Id_Emp = ") + N(IdEmp) + QStringLiteral(");")},
               kCRLF));
    if (nombre.isEmpty())
        return false;
    // A name that leaves the store's folder is never handed to the server.
    if (!EsNombreArchivoServidorValido(nombre))
        return false;
    RecrearEmpProfileImgTmp();
    // LOAD_FILE runs on the server: the path refers to the server's disk, and the image travels to
    // this workstation through the temporary table.
    Db().exec(Lineas({QStringLiteral("INSERT INTO EmpProfileImgTmp(Id_Emp, FileBin)"),
                      QStringLiteral("       VALUES(") + N(IdEmp) + QStringLiteral(", LOAD_FILE(") +
                          StrMySqlStr(nombre) + QStringLiteral("));")},
                     kCRLF));
    QSqlQuery q =
        Db().query(QStringLiteral("SELECT * FROM EmpProfileImgTmp WHERE(Id_Emp = ") + N(IdEmp) + QStringLiteral(");"));
    if (!q.next())
        return false;
    const QVariant bin = q.value(QStringLiteral("FileBin"));
    // The server gives NULL when it cannot read the file: no photo.
    if (bin.isNull())
        return false;
    // The random part, 0 to 9998, makes it likely that a second call for the same company writes
    // another file and not the one a window may still be showing. The name ends in .jpg whatever
    // the image format, and removing the file is left to the caller.
    const QString local = CarpetaTemporal() + QStringLiteral("EmpProfileImgTmp") + CleanFileName(N(IdEmp)) +
                          QStringLiteral("_") + N(QRandomGenerator::global()->bounded(9999)) + QStringLiteral(".jpg");
    QFile f(local);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    const QByteArray bytes = bin.toByteArray();
    const bool escrito = f.write(bytes) == bytes.size();
    f.close();
    // A partly written image, for example on a full disk, is removed rather than handed over.
    if (!escrito) {
        QFile::remove(local);
        return false;
    }
    ImgFileTmp = local;
    return QFileInfo::exists(local);
}

bool SetEmpresaFotoPerfil(qint32 IdEmp)
{
    if (IdEmp == 0)
        return false;
    FileDialogRequest pedido;
    pedido.caption = QStringLiteral("Seleccione la imagen");
    pedido.filter = QStringLiteral("Imágenes (*.jpg *.jpeg *.png *.bmp);;Todos los archivos (*)");
    const std::optional<QString> archivo = UserSeam().openFileName(pedido);
    // Cancelling the dialog is not an error: the result is false with no message. A file that was
    // chosen but cannot be read raises AppError instead.
    if (!archivo || archivo->isEmpty())
        return false;
    QFile f(*archivo);
    if (!f.open(QIODevice::ReadOnly))
        throw AppError(QStringLiteral("No se puede leer el archivo ") + *archivo);
    // The whole image is in memory before the database is touched, so a problem with the local
    // file leaves nothing half done on the server.
    const QByteArray bytes = f.readAll();
    f.close();

    // A company without its auxiliary row could not keep the name: nothing
    // is written to the server for it.
    const qint64 filas = Valor<qint64>(QStringLiteral("SELECT COUNT(*) AS Result FROM EmpresasAux WHERE (Id_Emp = ") +
                                       N(IdEmp) + QStringLiteral(");"));
    if (filas == 0)
        return false;

    RecrearEmpProfileImgTmp();
    // Entity 3, company 42 and random number 517 give "3EmpPF_0000000042@517" before cleaning. The
    // random part matters because INTO DUMPFILE refuses to overwrite an existing file, so each new
    // photo needs a name of its own.
    const QString nombre = CarpetaArchivosServidor +
                           CleanFileName(N(GetIdEntidadActiva()) + QStringLiteral("EmpPF") + QStringLiteral("_") +
                                         CompletarIzq(N(IdEmp), 10, QLatin1Char('0')) + QStringLiteral("@") +
                                         N(QRandomGenerator::global()->bounded(99999))) +
                           QStringLiteral(".jpg");
    const TDtMod& db = Db();
    {
        // The image is passed as a bound value, so its bytes need no quoting. This statement does
        // not go through db.exec, so its failure has to be turned into a DbError here by hand.
        QSqlQuery ins(db.MyConnection);
        ins.prepare(QStringLiteral("INSERT INTO EmpProfileImgTmp(Id_Emp, FileBin) VALUES(?, ?)"));
        ins.addBindValue(qint64(IdEmp));
        ins.addBindValue(bytes);
        if (!ins.exec())
            throw DbError(ins.lastError(), ins.lastQuery());
    }
    // DUMPFILE writes the bytes exactly as they are, whereas OUTFILE would add escapes and a line
    // end and spoil the image. The server writes the file on its own disk.
    db.exec(QStringLiteral("SELECT FileBin INTO DUMPFILE ") + StrMySqlStr(nombre) +
            QStringLiteral(" FROM EmpProfileImgTmp;"));
    db.exec(QStringLiteral("DROP TEMPORARY TABLE IF EXISTS EmpProfileImgTmp;"));
    // The name is stored last: if writing the file fails, the error leaves before this point and
    // the company keeps its previous photo.
    db.exec(Lineas({QStringLiteral("UPDATE EmpresasAux"),
                    QStringLiteral("  SET FotoPerfilFileNameServer:= ") + StrMySqlStr(nombre),
                    QStringLiteral("WHERE(Id_Emp = ") + N(IdEmp) + QStringLiteral(");")},
                   kCRLF));
    return true;
}

} // namespace trv
