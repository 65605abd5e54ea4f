/*
 * Reads and writes a company's commission and discount percentages, two tables of the same shape
 * handled by one set of functions; the TPorcentajesEmpresa argument picks the table and its column
 * map. A change runs in one transaction: the row in force is read with a lock, marked inactive and
 * followed by a new row, which is how past values survive. AbrirPorcentajesEmpresa selects whole
 * rows into the caller's cursor, so EmpresaPorcentajeDeFila can turn them into structs through the
 * same map that is used for writing.
 */
#include "entities/EmpresasComisiones.h"

#include "core/data/Bloqueos.h"
#include "core/data/Consulta.h"
#include "core/data/DataCursor.h"
#include "core/data/DataModule.h"
#include "core/data/UsuarioActivo.h"
#include "core/text/Fechas.h"
#include "core/text/SqlTexto.h"

#include <QSqlRecord>
#include <cmath>

namespace trv {

namespace {

const QString kCRLF = QStringLiteral("\r\n");

bool EsComision(TPorcentajesEmpresa t) { return t == TPorcentajesEmpresa::Comisiones; }

QString Tabla(TPorcentajesEmpresa t)
{
    return EsComision(t) ? QStringLiteral("Empresas_Comisiones") : QStringLiteral("Empresas_Descuentos");
}

std::unique_ptr<ColumnMap<TREmpresaPorcentaje>> Mapa(TPorcentajesEmpresa t)
{
    using P = TREmpresaPorcentaje;
    const char* id = EsComision(t) ? "Id_EmpComision" : "Id_EmpDescuento";
    // The tables differ in the name of the id column and share the rest. The key has to stay the
    // first entry, because BorrarPorcentajeEmpresa takes the column of its WHERE from
    // entradas().front().
    return std::make_unique<ColumnMap<P>>(Tabla(t), std::initializer_list<Columna<P>>{
                                                        Col(id, &P::Id).clave(),
                                                        Col("Id_Empresa", &P::IdEmpresa),
                                                        Col("CodigoEmpresa", &P::CodigoEmpresa).maximo(10),
                                                        Col("Codigo", &P::Codigo),
                                                        Col("Porcentaje", &P::Porcentaje),
                                                        ColFechaHora("Fecha", &P::Fecha),
                                                        Col("Usuario", &P::Usuario).maximo(20),
                                                        Col("Activo", &P::Activo),
                                                    });
}

// The row in force of a type, read under the transaction's row lock.
bool FilaVigente(TPorcentajesEmpresa Tipo, qint32 IdEmp, char Codigo, TREmpresaPorcentaje& P, bool Bloquear)
{
    // If several rows of the type are active, the one with the latest Fecha counts, as a single
    // row is read. FOR UPDATE is added when Bloquear is set and holds the row until the caller's
    // transaction ends, so two sessions cannot both replace the same one.
    QSqlQuery q = Conexion().query(Lineas(
        {QStringLiteral("SELECT * FROM ") + Tabla(Tipo),
         QStringLiteral("WHERE (Id_Empresa = ") + N(IdEmp) + QStringLiteral(")AND(Activo = 1)AND(Codigo = ") +
             StrMySqlStr(QString(QLatin1Char(Codigo))) + QStringLiteral(")"),
         QStringLiteral("ORDER BY Fecha DESC") + QString(Bloquear ? QStringLiteral("\r\nFOR UPDATE") : QString())},
        kCRLF));
    if (!q.next())
        return false;
    P = EmpresaPorcentajeDeFila(Tipo, q.record());
    return true;
}

} // namespace

const ColumnMap<TREmpresaPorcentaje>& ColumnasEmpresaPorcentaje(TPorcentajesEmpresa Tipo)
{
    // Both maps are built on the first call, whichever type is asked for, and live until the
    // program ends, so a caller may keep the reference.
    static const auto comisiones = Mapa(TPorcentajesEmpresa::Comisiones);
    static const auto descuentos = Mapa(TPorcentajesEmpresa::Descuentos);
    return EsComision(Tipo) ? *comisiones : *descuentos;
}

void AbrirPorcentajesEmpresa(TPorcentajesEmpresa Tipo, DataCursor& q, qint32 IdEmp)
{
    q.close();
    if (EsComision(Tipo))
        q.setSql(
            Lineas({QStringLiteral("SELECT * FROM Empresas_Comisiones AS EC"), QStringLiteral("WHERE EC.Activo AND"),
                    QStringLiteral("      (EC.Id_Empresa=") + N(IdEmp) + QStringLiteral(")"),
                    QStringLiteral("ORDER BY EC.Codigo")},
                   kCRLF));
    else
        q.setSql(Lineas({QStringLiteral("SELECT * "), QStringLiteral("FROM Empresas_Descuentos AS ED"),
                         QStringLiteral("WHERE (ED.Id_Empresa=") + N(IdEmp) + QStringLiteral(")AND(ED.Activo=1)"),
                         QStringLiteral("ORDER BY ED.Codigo")},
                        kCRLF));
    q.open(Conexion().MyConnection);
}

// Either query yields the type letter under the name Tipo, so the caller reads both master tables
// by the same field.
void AbrirTiposPorcentaje(TPorcentajesEmpresa Tipo, DataCursor& q)
{
    q.close();
    if (EsComision(Tipo))
        q.setSql(Lineas({QStringLiteral("SELECT * FROM Comisiones_Maestro"), QStringLiteral("WHERE NOT (Tipo = '-')"),
                         QStringLiteral("ORDER BY Tipo")},
                        kCRLF));
    else
        // Master discounts without a type letter are not the companies'.
        q.setSql(Lineas({QStringLiteral("SELECT TIPO AS Tipo, Nombre, Activo FROM Descuentos_Maestro"),
                         QStringLiteral("WHERE NOT (TIPO IS NULL)"), QStringLiteral("ORDER BY Tipo")},
                        kCRLF));
    q.open(Conexion().MyConnection);
}

TREmpresaPorcentaje EmpresaPorcentajeDeFila(TPorcentajesEmpresa Tipo, const QSqlRecord& r)
{
    TREmpresaPorcentaje p;
    ColumnasEmpresaPorcentaje(Tipo).leer(r, p);
    return p;
}

bool CambiarPorcentajeEmpresa(TPorcentajesEmpresa Tipo, const TREmpresa& E, char Codigo, double Porcentaje)
{
    // Without a company or a type letter there is nothing to key the row on, so it leaves before a
    // transaction is opened.
    if (E.IdEmpresa == 0 || Codigo == 0)
        return false;
    // The box shows two decimals: the value compared and written is that one.
    const double v = std::round(Porcentaje * 100.0) / 100.0;
    Transaccion t;
    TREmpresaPorcentaje vigente;
    const bool hay = FilaVigente(Tipo, E.IdEmpresa, Codigo, vigente, true);
    // Both sides carry two decimals, so different values are at least 0.01 apart and half of that
    // absorbs the noise of doubles: 12.346 becomes 12.35 and matches a stored 12.35, while 12.36
    // is a change.
    if (hay && std::fabs(vigente.Porcentaje - v) < 0.005)
        return false;
    // A 0 is skipped when no row is in force. Over an existing 12.35 it goes on and adds an active
    // row holding 0.
    if (!hay && v == 0)
        return false;
    const ColumnMap<TREmpresaPorcentaje>& m = ColumnasEmpresaPorcentaje(Tipo);
    // The update is limited to Activo, so the old row keeps its percentage, date and user as
    // history.
    if (hay) {
        vigente.Activo = false;
        Conexion().exec(m.update(vigente, {QStringLiteral("Activo")}));
    }
    TREmpresaPorcentaje nuevo;
    nuevo.IdEmpresa = E.IdEmpresa;
    nuevo.CodigoEmpresa = E.Codigo.str();
    nuevo.Codigo = Codigo;
    nuevo.Porcentaje = v;
    // This date makes the new row the first one in FilaVigente's descending order.
    nuevo.Fecha = Now();
    nuevo.Usuario = UsuarioActivo.Usuario.left(20);
    nuevo.Activo = true;
    Conexion().exec(m.insert(nuevo));
    t.Confirmar();
    return true;
}

// A result of 0 does not tell a missing row from one that stores 0. The read takes no lock, so it
// can be used outside a transaction.
double GetPorcentajeEmpresa(TPorcentajesEmpresa Tipo, qint32 IdEmp, char Codigo)
{
    TREmpresaPorcentaje p;
    return FilaVigente(Tipo, IdEmp, Codigo, p, false) ? p.Porcentaje : 0.0;
}

// This is a real DELETE, unlike the replacement above, and no earlier row is set active again in
// its place.
void BorrarPorcentajeEmpresa(TPorcentajesEmpresa Tipo, qint64 Id)
{
    if (Id == 0)
        return;
    Conexion().exec(QStringLiteral("DELETE FROM ") + Tabla(Tipo) + QStringLiteral(" WHERE (") +
                    ColumnasEmpresaPorcentaje(Tipo).entradas().front().nombre + QStringLiteral(" = ") + N(Id) +
                    QStringLiteral(");"));
}

} // namespace trv
