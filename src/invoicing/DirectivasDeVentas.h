#pragma once
// Sales directives: rules a company defines to limit or adjust sales (a most
// amount or quantity over a period, no discounts, another price type or a
// discount above a quantity), each for some or all customers, sellers,
// articles and points of sale. The editor asks, while a sales line is typed
// or discounted, whether the directives of one kind allow it. They are kept
// elsewhere; here they are only read, afresh at every check.
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <vector>

namespace trv {

// Kinds of directive (DirectivasDeVentas.Id_DirectVenParam).
inline constexpr quint8 DirVentParamSinParametro = 0;
inline constexpr quint8 DirVentParamHastaSuperarElImporte = 1;
inline constexpr quint8 DirVentParamHastaSuperarLaCantidad = 2;
inline constexpr quint8 DirVentParamSaldoDeCtaCteSupereriorA = 3;
inline constexpr quint8 DirVentParamHastaUnStockMinimoDe = 4;
inline constexpr quint8 DirVentParamHastaSuperarElImporteDeIVA = 5;
inline constexpr quint8 DirVentParamDenegarDescuentos = 6;
inline constexpr quint8 DirVentParamAlSuperarLaCantidadCambiarTipoPrecio = 7;
inline constexpr quint8 DirVentParamAlSuperarLaCantidadAplicaDescuento = 8;

// One detail row of a directive: the customer, seller, article or point of
// sale it names, with the limit, price type and percentage of an article row.
struct TRDirectivaDetalle {
    qint64 Id = 0;
    QString ValorVariant;
    quint8 TipoPrecio = 0;
    double Porcentaje = 0;
};

struct TRDirectivaVenta {
    qint32 IdDirectiva = 0;
    QString Nombre;
    bool AplicaATodosArt = false, AplicaATodosEmp = false, AplicaATodosVendedor = false, AplicaATodosPtosVts = false;
    quint16 IdPlazo = 0;
    quint8 IdDirectVenParam = 0;
    QDate FechoInicio, FechoVto;
    std::vector<TRDirectivaDetalle> Empresas, Vendedores, Articulos, PtosVtas;
};

// The active directives of one kind the active user sees (of the active
// company when restricted to it, not deleted), each with its detail rows
// that are not deleted.
class TDtModDirectivasDeVentas {
public:
    // Reads the directives of the kind; whether there is at least one.
    bool AbrirTablas(quint8 DirVentParam);
    const std::vector<TRDirectivaVenta>& Directivas() const { return m_directivas; }

private:
    std::vector<TRDirectivaVenta> m_directivas;
};

// What a check answers: whether the operation is allowed (for kinds 7 and 8:
// false when a directive of the article decided the price type or discount),
// the price type or discount decided, the last directive that matched (0:
// none), and the messages for the user when they were asked for (a limit
// that cannot be read is told always, and blocks).
struct TResultadoDirectiva {
    bool Permitido = true;
    QVariant ValorInOut;
    qint32 IdDirectivaVenta = 0;
    QStringList Mensajes;
};

// Checks the operation of the customer, seller, article and point of sale
// against the directives of the kind: ValorAEvaluar is the amount or the
// quantity, ValorInOut the caller's price type or discount (returned changed
// when a directive decides it). The period and validity run to the server's
// current time; an amount directive for all articles counts the period's
// sales of every article.
TResultadoDirectiva CheckLimitesEnDirectivasDeVenta(quint8 DirVentParam, qint32 IdEmp, qint32 IdVendedor, qint32 IdArt,
                                                    qint32 IdPtoVta, double ValorAEvaluar, const QVariant& ValorInOut,
                                                    bool MuestraMensajes);

// Whether the directive is past its period (Id_Plazo) at `ahora`.
bool DirectivaVencida(const TRDirectivaVenta& d, const QDateTime& ahora);
// The start of the history a directive's period counts, at `ahora`.
QDate InicioPeriodoDirectiva(quint16 IdPlazo, const QDateTime& ahora);

// The limit text read as a number in the workstation's format: 0 when it
// holds no digit but zeros; false when it holds other digits and is not a
// number.
bool LeerLimiteDirectiva(const QString& texto, double& limite);
inline const QString kLimiteDirectivaIlegible = QStringLiteral(
    "El límite \"%1\" de la directiva de venta \"%2\" no es un número válido; la operación no se realiza.");

} // namespace trv
