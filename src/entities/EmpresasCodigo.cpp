/*
 * Keeps the state of a prompt that picks one company, by typed code or by id, among the classes
 * the caller allows. Abrir loads the name list and shows a company given at construction; after
 * that BuscarCodigo and ElegirId look a company up, check its class and hand it to Elegir, which
 * sets record, code, accept flag, status and list row together.
 */
#include "entities/EmpresasCodigo.h"

#include "core/data/Consulta.h"
#include "core/data/DataModule.h"
#include "core/data/Usuarios.h"
#include "core/text/Conjuntos.h"
#include "entities/Empresas.h"

namespace trv {

namespace {

// The "all" mark counts only when alone: {'*'} means every class, while {'*', 'C'} is an ordinary
// set of two.
bool TodasLasClases(const SetOfClasesEmpresas& s)
{
    if (s.none())
        return true;
    SetOfClasesEmpresas todas;
    todas.set(size_t(quint8(ClaseEmpTodas)));
    return s == todas;
}

} // namespace

bool ClaseEmpresaPermitida(const SetOfClasesEmpresas& SoCEmp, char Clase)
{
    // The cast through quint8 keeps a negative char from turning into a huge index: -1 becomes
    // 255.
    return TodasLasClases(SoCEmp) || SoCEmp.test(size_t(quint8(Clase)));
}

QString SqlNombresEmpresasCodigo(const SetOfClasesEmpresas& SoCEmp)
{
    QStringList sql{
        QStringLiteral("SELECT Id_Emp, Nombre"), QStringLiteral("FROM EmpresasInx"),
        QStringLiteral("WHERE ") +
            GetFiltrosUsuarioActivoSQLStr(TFiltrosGrals{fgIdEnt, fgIdSuc, fgIdVendedor, fgEEliminado}, QString())};
    // An empty set never gets here, which matters because MySQL rejects an empty IN ().
    if (!TodasLasClases(SoCEmp))
        sql << QStringLiteral("AND(Clase IN (") + SetOfCharToStrIN(SoCEmp) + QStringLiteral("))");
    sql << QStringLiteral("      AND NOT((Nombre = '')OR(Nombre IS NULL))") << QStringLiteral("ORDER BY Nombre;");
    return Lineas(sql, u"\r\n");
}

QString TextoEmpresaNoDisponible(const QString& Codigo)
{
    return QStringLiteral("La Empresa \"") + Codigo + QStringLiteral("\" no se encuentra disponible");
}

TEmpresasCodigo::TEmpresasCodigo(const SetOfClasesEmpresas& SoCEmp, const TREmpresa& E) : m_clases(SoCEmp), m_emp(E) {}

void TEmpresasCodigo::Abrir()
{
    MyQEmp.close();
    MyQEmp.setSql(SqlNombresEmpresasCodigo(m_clases));
    MyQEmp.open(Conexion().MyConnection);
    if (m_emp.IdEmpresa != 0) {
        m_aceptar = true;
        MyQEmp.locate(QStringLiteral("Id_Emp"), QVariant(qint64(m_emp.IdEmpresa)));
        m_codigo = m_emp.Codigo.str();
    }
}

void TEmpresasCodigo::Elegir(const TREmpresa& E)
{
    m_emp = E;
    m_codigo = E.Codigo.str();
    m_aceptar = true;
    m_estado.clear();
    MyQEmp.locate(QStringLiteral("Id_Emp"), QVariant(qint64(E.IdEmpresa)));
}

bool TEmpresasCodigo::BuscarCodigo(const QString& Codigo)
{
    m_estado.clear();
    const QString codigo = Codigo.trimmed().toUpper();
    // An earlier choice and its accept flag survive an empty code; only the status text has been
    // cleared.
    if (codigo.isEmpty())
        return false;
    TREmpresa e;
    if (GetREmpresa(EmpOrdXCodigo, codigo, e) && ClaseEmpresaPermitida(m_clases, e.Clase)) {
        Elegir(e);
        return true;
    }
    m_aceptar = false;
    m_codigo = codigo;
    m_estado = TextoEmpresaNoDisponible(codigo);
    return false;
}

bool TEmpresasCodigo::ElegirId(qint32 IdEmpresa)
{
    TREmpresa e;
    // A failed pick leaves the whole state untouched, status included.
    if (IdEmpresa == 0 || !GetREmpresa(EmpOrdXId, IdEmpresa, e) || !ClaseEmpresaPermitida(m_clases, e.Clase))
        return false;
    Elegir(e);
    return true;
}

} // namespace trv
