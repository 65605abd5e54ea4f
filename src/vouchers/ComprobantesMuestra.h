#pragma once
// The voucher list ("Muestra Comprobantes"): the vouchers of a filter or of
// an id list with their legal number, counterpart, totals, balance, state,
// due days and observation; the message when a filter finds nothing; the
// observation typed on a voucher.
#include "core/text/Fechas.h"
#include "vouchers/SetOfTipoComprobante.h"

#include <QList>
#include <QString>

namespace trv {

inline const QString kCaptionMuestraComprobantes = QStringLiteral("Muestra Comprobantes");
inline const QString kSinComprobantesParaMostrar = QStringLiteral("Sin Comprobantes para mostrar");
inline constexpr int kLargoObservacionMuestra = 80;
inline constexpr int kLargoNombreBuscado = 120;

// What the list shows: with an id list those vouchers; without one the
// vouchers of the filter.
struct TFiltroMuestra {
    TDateTime FDesde = 0;
    TDateTime FHasta = 0;
    qint32 IdEmpresa = 0;
    SetOfTipoComprobante SoTipos;
    SetOfEstadoComprobante SoEstados;
    QString WIdsCompIn;      // "1,2,3": no parentheses, no blanks
    QString WhereNombreLike; // the company name searched, as typed
    bool EsSinBalancear = false;
};

struct TFilaMuestra {
    qint32 IdComprobante = 0;
    QString TipoAbreviado;
    QString NroComprobanteLegal;
    TDateTime Fecha = 0;
    TDateTime Vence = 0;
    qint32 IdEmpresa = 0;
    QString CodigoEmpresa;
    QString NombreEmpresa;
    double Total = 0;
    double SinBalancear = 0;
    double Saldo = 0;
    quint8 Estado = 0;
    qint32 DiasAlVenc = 0;
    qint32 DiasCondPago = 0;
    QString Observaciones;
    QString EstadoSTR;
};

// An id list may hold only digits, commas and parentheses (blanks around
// them are allowed); anything else is refused before any SQL.
bool EsListaIdsMuestra(const QString& Ids);
// The list without its parentheses and blanks. Raises ErrorAlUsuario for a
// list EsListaIdsMuestra refuses.
QString LimpiarListaIdsMuestra(const QString& Ids);

// The statement of the list for the filter's id list (which must not be
// empty).
QString ArmaQMuestra(const TFiltroMuestra& F, bool UsaObservaciones);
// The text literal of the name search: the text between "%" signs, its own
// "%" and "_" matching literally ("|" escapes them).
QString PatronNombreMuestra(const QString& Nombre);

// Fills the id list from the filter when it is empty (vouchers of the active
// company, not deleted) and reads the rows; none when the list stays empty.
QList<TFilaMuestra> LeerMuestra(TFiltroMuestra& F);
// The voucher id column is shown to the superuser or with the installation
// switch MuestraIdCompEnCompras.
bool IdComprobanteVisible();
// Whether the active branch uses voucher observations.
bool UsaObservacionEnComprobantes();

// The information shown when the filter finds nothing:
// No se encuentran "<types> <state>" (the closing quote only with a state).
QString MensajeSinComprobantes(const SetOfTipoComprobante& SoTipos, const SetOfEstadoComprobante& SoEstados);

// The ids joined by "," in the order given.
QString UnirIdsMuestra(const QList<qint32>& Ids);

// "Observacion de <type> <legal number>".
QString TituloObservacion(const TFilaMuestra& Fila);
// Stores the observation as typed (cut to 80 characters) on the voucher's
// calculated copy.
void GuardarObservacionComprobante(qint32 IdComp, const QString& Texto);

} // namespace trv
