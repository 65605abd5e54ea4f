/*
 * Decides whether a sale operation is allowed by the active sales directives of one kind, and what
 * price type or discount a directive imposes instead. The check loads the directives with their
 * detail rows, drops those that have expired, and keeps those that cover the customer, seller,
 * article and point of sale together. The article's row supplies the limit, which is compared with
 * the value alone or added to what was already sold in the directive's period. Directives are
 * tried in id order and the first one that clears Permitido ends the search. The outcome, the last
 * directive that covered the operation and the messages travel back in one result.
 */
#include "invoicing/DirectivasDeVentas.h"

#include "articles/Articulos.h"
#include "core/data/Consulta.h"
#include "core/data/DataModule.h"
#include "core/data/FiltrosGrals.h"
#include "core/data/ServiciosDataModule.h"
#include "core/data/Usuarios.h"
#include "core/text/Decimal.h"
#include "core/text/Fechas.h"
#include "entities/Empresas.h"
#include "vouchers/ComprobantesDetalleDatos.h"
#include "vouchers/OtrosTributos.h"
#include "vouchers/TComprobantes.h"

#include <QLocale>
#include <QSqlQuery>
#include <QSqlRecord>

#include <map>

namespace trv {

namespace {

const QString Q = QStringLiteral("\"");
// Messages break their lines with a carriage return alone, not a line feed.
const QString LB = QStringLiteral("\r");

// The detail rows of the directives, by directive.
void LeerDetalles(const QString& tabla, const QString& columnaId, bool conArticulo, const QString& ids,
                  std::map<qint32, std::vector<TRDirectivaDetalle>>& porDirectiva)
{
    // The id column is renamed to Id so that one loop can read all four detail tables, whose id
    // columns have different names. ORDER BY 2 sorts on that same column.
    QStringList cols{QStringLiteral("Id_Directiva"), columnaId + QStringLiteral(" AS Id")};
    if (conArticulo)
        cols << QStringLiteral("ValorVariant") << QStringLiteral("TipoPrecio") << QStringLiteral("Porcentaje");
    // The list of ids goes straight into IN (...), so it must not be empty: "IN ()" is a syntax
    // error in MySQL. AbrirTablas returns before calling this when it found no directive.
    QSqlQuery q = Conexion().query(
        Lineas({QStringLiteral("SELECT ") + cols.join(QStringLiteral(", ")), QStringLiteral("FROM ") + tabla,
                QStringLiteral("WHERE (Id_Directiva IN (%1))AND NOT(Estado = 22)").arg(ids),
                QStringLiteral("ORDER BY Id_Directiva, 2;")}));
    while (q.next()) {
        const QSqlRecord r = q.record();
        TRDirectivaDetalle d;
        d.Id = VariantAEntero(r.value(QStringLiteral("Id")));
        if (conArticulo) {
            d.ValorVariant = VariantATexto(r.value(QStringLiteral("ValorVariant")));
            d.TipoPrecio = quint8(VariantAEntero(r.value(QStringLiteral("TipoPrecio"))));
            d.Porcentaje = VariantAReal(r.value(QStringLiteral("Porcentaje")));
        }
        porDirectiva[qint32(VariantAEntero(r.value(QStringLiteral("Id_Directiva"))))].push_back(d);
    }
}

// The row of the operation's id, or the first row when the directive applies
// to all; nothing when the directive does not cover the id.
bool Cubre(const std::vector<TRDirectivaDetalle>& filas, bool aplicaATodos, qint64 id, TRDirectivaDetalle& fila)
{
    // Cleared first, so a directive that applies to all and has no rows still covers the
    // operation, but with Id 0 and no limit text. The check reads Id 0 as "no particular one": no
    // name in the message.
    fila = TRDirectivaDetalle();
    if (aplicaATodos) {
        if (!filas.empty())
            fila = filas.front();
        return true;
    }
    // A directive that neither applies to all nor has rows covers nothing, since the loop finds no
    // match.
    for (const TRDirectivaDetalle& f : filas)
        if (f.Id == id) {
            fila = f;
            return true;
        }
    return false;
}

// Drops the decimals without rounding, for the messages only: 12.7 is shown as "12", while the
// comparison uses the full value.
QString Entero(double v) { return QString::number(qint64(v)); }

// Price times quantity of the sales lines of every article in the period,
// of the customer and seller when they are not 0.
double ImporteVendidoTodosLosArticulos(qint32 IdEmp, qint32 IdVendedor, const QDate& desde, const QDateTime& hasta)
{
    QStringList sql{QStringLiteral("SELECT SUM(Precio * Cantidad)AS Result"),
                    QStringLiteral("FROM ComprobantesDetalles"),
                    QStringLiteral("WHERE (TipoComprobante IN (%1))").arg(SetOfTiposToStrIN(ComprobantesDeVenta)),
                    QStringLiteral("      AND (Fecha >= %1)AND(Fecha <= %2)")
                        .arg(FechaMySqlSTR(desde), FechaMySqlSTR(hasta.date()))};
    if (IdEmp != 0)
        sql << QStringLiteral("      AND (Id_Empresa = %1)").arg(N(IdEmp));
    if (IdVendedor != 0)
        sql << QStringLiteral("      AND (Id_Vendedor = %1)").arg(N(IdVendedor));
    sql << QStringLiteral("      AND NOT(Estado = 22);");
    return Valor<double>(Lineas(sql));
}

} // namespace

// Reads the directives first and then each detail table once for all of them, instead of four
// queries per directive. The list is cleared at the start, so a second call replaces the first
// one's rows. False means that no directive of that kind is active for the user's filters.
bool TDtModDirectivasDeVentas::AbrirTablas(quint8 DirVentParam)
{
    m_directivas.clear();
    TFiltrosGrals f;
    f += fgIdEnt;
    f += fgEEliminado;
    QSqlQuery q = Conexion().query(
        Lineas({QStringLiteral("SELECT Id_Directiva, Nombre, AplicaATodosArt, AplicaATodosEmp, AplicaATodosVendedor,"),
                QStringLiteral("       AplicaATodosPtosVts, Id_Plazo, Id_DirectVenParam, FechoInicio, FechoVto"),
                QStringLiteral("FROM DirectivasDeVentas"),
                QStringLiteral("WHERE (Id_DirectVenParam = %1)AND(Activa)").arg(DirVentParam),
                QStringLiteral("      AND ") + GetFiltrosUsuarioActivoSQLStr(f, QString()),
                QStringLiteral("ORDER BY Id_Directiva;")}));
    QStringList ids;
    while (q.next()) {
        const QSqlRecord r = q.record();
        TRDirectivaVenta d;
        d.IdDirectiva = qint32(VariantAEntero(r.value(QStringLiteral("Id_Directiva"))));
        d.Nombre = VariantATexto(r.value(QStringLiteral("Nombre")));
        d.AplicaATodosArt = VariantABool(r.value(QStringLiteral("AplicaATodosArt")));
        d.AplicaATodosEmp = VariantABool(r.value(QStringLiteral("AplicaATodosEmp")));
        d.AplicaATodosVendedor = VariantABool(r.value(QStringLiteral("AplicaATodosVendedor")));
        d.AplicaATodosPtosVts = VariantABool(r.value(QStringLiteral("AplicaATodosPtosVts")));
        d.IdPlazo = quint16(VariantAEntero(r.value(QStringLiteral("Id_Plazo"))));
        d.IdDirectVenParam = quint8(VariantAEntero(r.value(QStringLiteral("Id_DirectVenParam"))));
        d.FechoInicio = VariantAQDate(r.value(QStringLiteral("FechoInicio")));
        d.FechoVto = VariantAQDate(r.value(QStringLiteral("FechoVto")));
        ids << QString::number(d.IdDirectiva);
        m_directivas.push_back(d);
    }
    if (m_directivas.empty())
        return false;
    const QString lista = ids.join(QLatin1Char(','));
    std::map<qint32, std::vector<TRDirectivaDetalle>> emp, vend, art, ptos;
    LeerDetalles(QStringLiteral("DirectivasDeVentasEmpresas"), QStringLiteral("Id_Empresa"), false, lista, emp);
    LeerDetalles(QStringLiteral("DirectivasDeVentasVendedores"), QStringLiteral("Id_EmpVend"), false, lista, vend);
    LeerDetalles(QStringLiteral("DirectivasDeVentasArticulos"), QStringLiteral("Id_Articulo"), true, lista, art);
    LeerDetalles(QStringLiteral("DirectivasDeVentasPtosVtas"), QStringLiteral("Id_PtoVta"), false, lista, ptos);
    for (TRDirectivaVenta& d : m_directivas) {
        // operator[] gives an empty vector for a directive without rows in that table, so no
        // lookup can fail here.
        d.Empresas = emp[d.IdDirectiva];
        d.Vendedores = vend[d.IdDirectiva];
        d.Articulos = art[d.IdDirectiva];
        d.PtosVtas = ptos[d.IdDirectiva];
    }
    return true;
}

// Codes 1 to 4 count from midnight of the start day: with code 3, a start on the 10th expires at
// 00:00 on the 17th. Code 9 goes by the stored end date instead. The remaining codes do not
// expire, and neither does a directive whose date is missing, because an invalid date fails the
// isValid test.
bool DirectivaVencida(const TRDirectivaVenta& d, const QDateTime& ahora)
{
    const QDateTime inicio(d.FechoInicio, QTime(0, 0));
    switch (d.IdPlazo) {
    case 1: return d.FechoInicio.isValid() && ahora >= inicio.addYears(1);
    case 2: return d.FechoInicio.isValid() && ahora >= inicio.addMonths(1);
    case 3: return d.FechoInicio.isValid() && ahora >= inicio.addDays(7);
    case 4: return d.FechoInicio.isValid() && ahora >= inicio.addDays(1);
    case 9: return d.FechoVto.isValid() && ahora > QDateTime(d.FechoVto, QTime(0, 0));
    default: return false;
    }
}

// Codes 1, 2 and 4 start with the current calendar year, month or day, while 3 and 5 to 8 reach
// back a fixed span from today. On 15 May, code 2 gives 1 May and code 6 gives 15 April. Other
// codes, 9 among them, start in 1900 and so take in practically the whole sales history.
QDate InicioPeriodoDirectiva(quint16 IdPlazo, const QDateTime& ahora)
{
    const QDate hoy = ahora.date();
    switch (IdPlazo) {
    case 1: return QDate(hoy.year(), 1, 1);
    case 2: return QDate(hoy.year(), hoy.month(), 1);
    case 3:
    case 7: return hoy.addDays(-7);
    case 4: return hoy;
    case 5: return hoy.addYears(-1);
    case 6: return hoy.addMonths(-1);
    case 8: return hoy.addDays(-1);
    default: return QDate(1900, 1, 1);
    }
}

// The limit is stored as free text. Returns false only when the text has a digit other than 0 and
// still does not parse, such as "12 u"; limite is then left at 0.
bool LeerLimiteDirectiva(const QString& texto, double& limite)
{
    limite = 0;
    const QString t = texto.trimmed();
    bool otroDigito = false;
    for (QChar c : t)
        if (c.isDigit() && c != QLatin1Char('0'))
            otroDigito = true;
    // Text without a digit from 1 to 9 counts as a limit of 0, not as an error: "", "0,00" and
    // "abc" all end here.
    if (!otroDigito)
        return true;
    // The workstation's format: its decimal separator, and its thousands
    // separator between groups.
    QString s = t;
    const QChar dec = DecimalSeparator();
    const QChar miles = ThousandSeparator();
    // Thousands separators go before the decimal one is changed, or a point used for thousands
    // would be mixed up with the new decimal point: "1.250,50" becomes "1250,50" and then
    // "1250.50". When both separators are the same character nothing is removed, as that would
    // also drop the decimal mark.
    if (miles != dec)
        s.remove(miles);
    if (dec != QLatin1Char('.'))
        s.replace(dec, QLatin1Char('.'));
    bool ok = false;
    const double v = QLocale::c().toDouble(s, &ok);
    if (!ok)
        return false;
    limite = v;
    return true;
}

// ValorInOut comes back as it was passed unless a directive of the price type or discount kind
// replaces it. With no directive loaded the result returns at once. The query filters by
// DirVentParam, so all the directives in the loop are of the kind asked for and take the same case
// of the switch.
TResultadoDirectiva CheckLimitesEnDirectivasDeVenta(quint8 DirVentParam, qint32 IdEmp, qint32 IdVendedor, qint32 IdArt,
                                                    qint32 IdPtoVta, double ValorAEvaluar, const QVariant& ValorInOut,
                                                    bool MuestraMensajes)
{
    TResultadoDirectiva r;
    r.ValorInOut = ValorInOut;
    TDtModDirectivasDeVentas dm;
    if (!dm.AbrirTablas(DirVentParam))
        return r;
    // Read once, so expiry and sales periods are measured from the same instant for all
    // directives.
    const QDateTime ahora = GetServerDateTime();
    for (const TRDirectivaVenta& d : dm.Directivas()) {
        if (!r.Permitido)
            break;
        if (DirectivaVencida(d, ahora))
            continue;
        TRDirectivaDetalle emp, vend, art, pto;
        // All four must cover the operation; one miss skips the directive. From here on the ids
        // come from the matched rows and not from the parameters, so an Id of 0 leaves that filter
        // or text out.
        if (!Cubre(d.Empresas, d.AplicaATodosEmp, IdEmp, emp) ||
            !Cubre(d.Vendedores, d.AplicaATodosVendedor, IdVendedor, vend) ||
            !Cubre(d.Articulos, d.AplicaATodosArt, IdArt, art) ||
            !Cubre(d.PtosVtas, d.AplicaATodosPtosVts, IdPtoVta, pto))
            continue;
        // Set before the limit is tested, so it also names a directive that covered the operation
        // and let it through; a later one that covers it overwrites the value.
        r.IdDirectivaVenta = d.IdDirectiva;

        double limite = 0;
        // A limit that cannot be read refuses the operation rather than letting it pass as
        // unlimited. Its message is added even when MuestraMensajes is false.
        if (!LeerLimiteDirectiva(art.ValorVariant, limite)) {
            r.Permitido = false;
            r.Mensajes << kLimiteDirectivaIlegible.arg(art.ValorVariant, d.Nombre);
            break;
        }
        const QString nombre = Q + d.Nombre + Q;
        // Each part is empty when its id is 0 and otherwise carries its own line break, so the
        // parts can be joined without checking which are present.
        const QString parteEmpresa =
            emp.Id ? QStringLiteral("a la Empresa ") + Q + GetNombreEmpresa(qint32(emp.Id)) + Q + LB : QString();
        const QString nombreVendedor = vend.Id ? Q + GetNombreEmpresa(qint32(vend.Id)) + Q + LB : QString();
        const QString partePto =
            pto.Id ? QStringLiteral("a traves del Punto de Venta ") + Q + GetNroPtoVta(quint16(pto.Id)) + Q + LB
                   : QString();
        const QString partes =
            parteEmpresa + (vend.Id ? QStringLiteral("asignada al Vendedor ") + nombreVendedor : QString()) + partePto;
        const QDate desde = InicioPeriodoDirectiva(d.IdPlazo, ahora);
        const TDateTime fDesde = ToTDateTime(desde);
        const TDateTime fHasta = ToTDateTime(ahora);
        QString mensaje;

        switch (d.IdDirectVenParam) {
        case DirVentParamHastaSuperarElImporte: {
            const bool todos = d.AplicaATodosArt;
            // This break leaves only the switch: with no article to measure, the directive decides
            // nothing and the loop goes on to the next.
            if (!todos && art.Id == 0)
                break;
            // All articles: the period's sales of every article.
            const double h =
                todos ? ImporteVendidoTodosLosArticulos(qint32(emp.Id), qint32(vend.Id), desde, ahora)
                      : GetImporteVendidosEntreFecha(qint32(art.Id), qint32(emp.Id), qint32(vend.Id), fDesde, fHasta);
            // Reaching the limit is still allowed, passing it is not: with a limit of 1000 and 900
            // already sold, 100 more passes and 101 is refused.
            r.Permitido = limite >= h + ValorAEvaluar;
            if (!r.Permitido)
                mensaje = todos ? QStringLiteral("La operación sobrepasa el importe de ") + art.ValorVariant +
                                      QStringLiteral(" establecida en la directiva de venta ") + nombre +
                                      QStringLiteral("que limita la venta al superar dicho importe por un perido de "
                                                     "tiempo") +
                                      LB + partes
                                : QStringLiteral("La operación sobrepasa el importe de ") + art.ValorVariant +
                                      QStringLiteral(" establecida en la directiva de venta ") + nombre +
                                      QStringLiteral("que limita la venta del producto ") + Q +
                                      GetCodYDescripcionArticulo(qint32(art.Id)) + Q + LB + partes;
            break;
        }
        case DirVentParamHastaSuperarLaCantidad: {
            // Quantities are counted per article, so an article id is needed even when the
            // directive applies to all; the amount case can do without one. The point of sale also
            // takes part in this count, which it does not in the amount case.
            if (art.Id == 0)
                break;
            const double h = GetCantidadVendidosDeUnArticuloEntreFecha(qint32(art.Id), qint32(emp.Id), qint32(vend.Id),
                                                                       qint32(pto.Id), fDesde, fHasta);
            r.Permitido = limite >= h + ValorAEvaluar;
            if (!r.Permitido)
                mensaje = QStringLiteral("La operación sobrepasa la cantidad de ") + art.ValorVariant +
                          QStringLiteral(" establecida en la directiva de venta ") + nombre +
                          QStringLiteral("que limita la venta del producto ") + Q +
                          GetCodYDescripcionArticulo(qint32(art.Id)) + Q + LB + partes;
            break;
        }
        // Refuses whatever ValorAEvaluar is; the limit plays no part beyond having to be readable.
        case DirVentParamDenegarDescuentos:
            r.Permitido = false;
            mensaje =
                QStringLiteral("La directiva de venta ") + nombre + QStringLiteral(",") + LB +
                QStringLiteral("limita la aplicación de descuentos ") + parteEmpresa +
                (vend.Id ? QStringLiteral("a través del Vendedor ") + nombreVendedor : QString()) +
                (art.Id ? QStringLiteral("del Artículo ") + Q + GetCodYDescripcionArticulo(qint32(art.Id)) + Q + LB
                        : QString()) +
                partePto;
            break;
        case DirVentParamAlSuperarLaCantidadCambiarTipoPrecio:
            if (art.Id == 0 || art.TipoPrecio == 0)
                break;
            // Here false does not depend on the quantity: it ends the loop, and the new price type
            // travels in ValorInOut. With a limit of 10, a quantity of 11 puts the row's type
            // there with a message, while 10 leaves ValorInOut as passed and adds none.
            r.Permitido = false;
            if (ValorAEvaluar > limite) {
                r.ValorInOut = int(art.TipoPrecio);
                mensaje = QStringLiteral("La cantidad ") + Entero(ValorAEvaluar) +
                          QStringLiteral(" activa la Directiva ") + nombre +
                          QStringLiteral(" que cambia el producto al precio ") + GetNombrePrecio(art.TipoPrecio) +
                          partes;
            }
            break;
        case DirVentParamAlSuperarLaCantidadAplicaDescuento:
            if (art.Id == 0 || art.Porcentaje == 0)
                break;
            // Without a limit the whole check ends here, with ValorInOut as passed and later
            // directives not looked at.
            if (limite == 0)
                return r;
            r.Permitido = false;
            // Unlike the price type case, a quantity within the limit also writes ValorInOut. With
            // a limit of 12 and a percentage of 5, 13 units give 5 and 12 units give 0, without a
            // message.
            if (ValorAEvaluar > limite) {
                r.ValorInOut = art.Porcentaje;
                mensaje = QStringLiteral("La cantidad ") + Entero(ValorAEvaluar) +
                          QStringLiteral(" activa la Directiva ") + nombre +
                          QStringLiteral(" que aplica el descuento ") + QString::number(art.Porcentaje) + partes;
            } else {
                r.ValorInOut = 0.0;
            }
            break;
        default: break;
        }
        // Turning messages off changes only the texts; Permitido and ValorInOut are already
        // settled by the switch.
        if (MuestraMensajes && !mensaje.isEmpty())
            r.Mensajes << mensaje;
    }
    return r;
}

} // namespace trv
