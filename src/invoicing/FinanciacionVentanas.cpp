/*
 * Backs the financing windows: it loads a parameter set, derives and inserts new ones, turns a
 * calculation into a text of four lines, and keeps the active entity's financing conditions. A new
 * set goes through CopiaNuevosParametros and then InsertarParametrosFinanciacion, which returns
 * the id LeerParametrosFinanciacion takes to read it back. A simulation stores nothing here:
 * SimularFinanciacion runs the interest calculation and hands its total to the text builder. The
 * conditions row is opened, or created on first use, before the two save functions write separate
 * groups of its columns.
 */
#include "invoicing/FinanciacionVentanas.h"

#include "core/data/Bloqueos.h"
#include "core/data/Consulta.h"
#include "core/data/DataModule.h"
#include "core/data/Divisas.h"
#include "core/data/LecturaValores.h"
#include "core/seam/ErrorAlUsuario.h"
#include "core/text/Conjuntos.h"
#include "core/text/Formatos.h"
#include "core/text/Numeros.h"
#include "core/text/SqlTexto.h"
#include "core/text/Textos.h"
#include "vouchers/Comprobantes.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace trv {

bool LeerParametrosFinanciacion(qint32 IdFinanParam, TRFinanciacionParametros& P, QString& Observacion)
{
    // Both early returns leave P and Observacion as the caller passed them, so a false result must
    // not be read as an emptied set.
    if (IdFinanParam == 0)
        return false;
    QSqlQuery q = Conexion().query(
        Lineas({QStringLiteral("SELECT * FROM FinanciacionParam"),
                QStringLiteral("WHERE (Id_FinanciacionParam = ") + N(IdFinanParam) + QStringLiteral(")")}));
    if (!q.next())
        return false;
    // Emptied first, so that a field the column map does not fill cannot keep a value from the set
    // P held before.
    VaciarRFinanParams(P);
    ColumnasFinanciacionParam().leer(q.record(), P);
    Observacion = Fila(q.record()).s("Observacion");
    return true;
}

TRFinanciacionParametros CopiaNuevosParametros(const TRFinanciacionParametros& P)
{
    TRFinanciacionParametros n;
    // A field not copied below stays as VaciarRFinanParams leaves it, so a field added to the
    // record is not carried into new sets until it is added here too.
    VaciarRFinanParams(n);
    n.IdEmpresa = P.IdEmpresa;
    n.Fecha = P.Fecha;
    n.Cancela = P.Cancela;
    n.FechaCancela = P.FechaCancela;
    n.Metodo = P.Metodo;
    n.Aplicacion = P.Aplicacion;
    n.PorcInteres = P.PorcInteres;
    n.Divisa = P.Divisa;
    n.DiaVencimiento = P.DiaVencimiento;
    n.CalculaLunes = P.CalculaLunes;
    n.CalculaMartes = P.CalculaMartes;
    n.CalculaMiercoles = P.CalculaMiercoles;
    n.CalculaJueves = P.CalculaJueves;
    n.CalculaViernes = P.CalculaViernes;
    n.CalculaSabado = P.CalculaSabado;
    n.CalculaDomingo = P.CalculaDomingo;
    n.Importe = P.Importe;
    // The source's state is not read: a copy of a set in another state starts at 20 as well.
    n.Estado = 20;
    return n;
}

qint32 InsertarParametrosFinanciacion(const TRFinanciacionParametros& P, const QString& Observacion)
{
    // The exchange rate and the due-day flag are not carried: the table's
    // defaults stay.
    static const QStringList columnas{
        QStringLiteral("Id_Empresa"),     QStringLiteral("Fecha"),          QStringLiteral("Cancela"),
        QStringLiteral("FechaCancela"),   QStringLiteral("Metodo"),         QStringLiteral("Aplicacion"),
        QStringLiteral("PorcInteres"),    QStringLiteral("Divisa"),         QStringLiteral("DiaVencimiento"),
        QStringLiteral("CalculaLunes"),   QStringLiteral("CalculaMartes"),  QStringLiteral("CalculaMiercoles"),
        QStringLiteral("CalculaJueves"),  QStringLiteral("CalculaViernes"), QStringLiteral("CalculaSabado"),
        QStringLiteral("CalculaDomingo"), QStringLiteral("Importe"),        QStringLiteral("Estado"),
    };

    // Covers the insert and the separate update of the observation, so that a failure in the
    // second cannot leave a confirmed set without its text.
    Transaccion t;
    Conexion().exec(ColumnasFinanciacionParam().insert(P, columnas));
    // The id belongs to this connection's latest insert, so it has to be read before anything else
    // inserts through the same connection.
    const qint32 id = Valor<qint32>(QStringLiteral("SELECT LAST_INSERT_ID();"));
    // With an empty observation no update is sent and the column keeps what the insert gave it.
    if (!Observacion.isEmpty())
        Conexion().exec(QStringLiteral("UPDATE FinanciacionParam SET Observacion = ") + StrMySqlStr(Observacion) +
                        QStringLiteral(" WHERE (Id_FinanciacionParam = ") + N(id) + QStringLiteral(");"));
    t.Confirmar();
    return id;
}

namespace {

QString LineaSimulacion(const QString& etiqueta, const QString& valor)
{
    // "Importe a Financiar" has 19 characters, so it gets 6 blanks; with " : " and a value of up
    // to 15 characters the line is 25 + 3 + 15 = 43 wide.
    return CompletarDer(etiqueta, 25, QLatin1Char(' ')) + QStringLiteral(" : ") +
           CompletarIzq(valor, 15, QLatin1Char(' '));
}

} // namespace

QString TextoSimulacionFinanciacion(const TRFinanciacionParametros& P, TDateTime AFecha, double TotalIntereses)
{
    const QString divisa = GetDivisaAbrev(P.Divisa);
    // Blanks around the stored text are ignored in the comparison; whatever is not the monthly
    // text gets the daily label.
    const bool mensual = P.Aplicacion.str().trimmed() == kAplicacionMensual;
    return QStringList{
        LineaSimulacion(QStringLiteral("Importe a Financiar"), divisa + QLatin1Char(' ') + TextoImporte(P.Importe)),
        LineaSimulacion(QStringLiteral("Tasa de Interes ") + (mensual ? kAplicacionMensual : kAplicacionDiaria),
                        QStringLiteral("% ") + TextoImporte(P.PorcInteres, 4)),
        LineaSimulacion(QStringLiteral("Intereses al ") + ToQDate(AFecha).toString(QStringLiteral("dd/MM/yyyy")),
                        divisa + QLatin1Char(' ') + TextoImporte(TotalIntereses)),
        LineaSimulacion(QStringLiteral("Total Diferencia "),
                        QStringLiteral("% ") + TextoImporte(GetPorcEntre2Valores(P.Importe, TotalIntereses))),
    }
        .join(QLatin1Char('\r'));
}

std::optional<QString> SimularFinanciacion(const TRFinanciacionParametros& P, TDateTime Desde, TDateTime AFecha)
{
    double total = 0;
    // The total is used just when the calculation reports success; otherwise the caller gets no
    // text at all, which differs from a text showing zero interest.
    if (!CalcularIntereses(P, 0, Desde, AFecha, P.Importe, 2, true, total))
        return std::nullopt;
    return TextoSimulacionFinanciacion(P, AFecha, total);
}

QList<QPair<char, QString>> DivisasFinanciacion()
{
    QList<QPair<char, QString>> l;
    // A row whose Estado is NULL is left out too, because NOT(NULL = 3) is not true in SQL.
    QSqlQuery q = Conexion().query(Lineas({QStringLiteral("SELECT *"), QStringLiteral("FROM Divisas"),
                                           QStringLiteral("WHERE NOT(Estado = 3)AND NOT(Estado = 22)")}));
    while (q.next()) {
        const Fila f(q.record());
        l.append({f.letra("Codigo", 0), f.s("Nombre")});
    }
    return l;
}

TRDatosFinanciacion AbrirOCrearDatosFinanciacion()
{
    TRDatosFinanciacion r;
    if (AbrirTablaDatosFinanciacion(r))
        return r;
    TRDatosFinanciacion nuevo;
    nuevo.IdEntidad = GetIdEntidadActiva();
    // Just the entity is given, so the remaining columns take the table's defaults.
    Conexion().exec(ColumnasDatosFinanciacion().insert(nuevo, {QStringLiteral("Id_Entidad")}));
    // Read back instead of returning `nuevo`, which knows nothing of the values the table filled
    // in.
    if (!AbrirTablaDatosFinanciacion(r))
        throw ErrorAlUsuario(kDatosFinanciacionIlegibles);
    return r;
}

void GuardarDatosFinanciacion(const TRDatosFinanciacion& R)
{
    // CompsINAplicaInteres is absent from this list because GuardarCompsINAplicaInteres writes it;
    // saving the other conditions from an older copy of the row does not overwrite the voucher
    // types.
    Conexion().exec(ColumnasDatosFinanciacion().update(
        R, {QStringLiteral("Metodo"), QStringLiteral("Aplicacion"), QStringLiteral("PorcInteresGral"),
            QStringLiteral("DivisaGral"), QStringLiteral("CalculaPorVenc"), QStringLiteral("DiaVencimiento"),
            QStringLiteral("Dia2doVencimiento"), QStringLiteral("Dia3erVencimiento"), QStringLiteral("CalculaLunes"),
            QStringLiteral("CalculaMartes"), QStringLiteral("CalculaMiercoles"), QStringLiteral("CalculaJueves"),
            QStringLiteral("CalculaViernes"), QStringLiteral("CalculaSabado"), QStringLiteral("CalculaDomingo"),
            QStringLiteral("CalculaAutoInicSistema")}));
}

void GuardarCompsINAplicaInteres(const TRDatosFinanciacion& R)
{
    // One column alone, so other changes held in R and not yet saved are not stored along with it.
    Conexion().exec(ColumnasDatosFinanciacion().update(R, {QStringLiteral("CompsINAplicaInteres")}));
}

QString HintComprobantesConIntereses(const QString& CompsIN)
{
    QString h = QStringLiteral("Comprobante/s a los cuales se les aplica Intereses : ") + QLatin1Char('\r');
    TSetOfByte s;
    // A text that cannot be read as a set gives the heading without types.
    if (!StrToSet(CompsIN, s))
        return h;
    // Byte 0 is skipped. The counter is an int because a quint8 would wrap from 255 to 0 and the
    // loop would not end. Types come out in ascending order: a set of 6 and 1 lists type 1 first.
    for (int t = 1; t <= 255; ++t)
        if (s.test(size_t(t)))
            h += GetNombreTipoComp(quint16(t)) + QStringLiteral("; ");
    return h;
}

} // namespace trv
