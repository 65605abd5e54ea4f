#pragma once
// What the cheque detail window ("Cheques - Datos") does besides showing a
// cheque: the line of days left to collect it, the delete guard, the change
// of the deposit date (with an own cheque's bank line), the images of the
// images tab and the name an image is saved under.
#include "core/reports/ResultadoPantalla.h"
#include "core/text/Fechas.h"
#include "treasury/TCheques.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace trv {

// State of a rejected cheque.
inline constexpr quint8 EstadoChequeRechazado = 44;
// Days after the deposit date on which a cheque can still be deposited.
inline constexpr int DiasMaxDepositoCheque = 28;

enum class TColorDiasCobro { Oculto, Normal, Azul, Rojo };
struct TDiasCobroCheque {
    QString Texto;
    TColorDiasCobro Color = TColorDiasCobro::Oculto;
};

// The days-to-collect line of a cheque at the moment Ahora: "Rechazado"
// (red) for state 44, nothing for a cheque out of portfolio, "Faltan n dias
// para Fecha Cobro" before the deposit date, "Restan n dias para Fecha Max.
// Depósito" (blue) within the 28 days after it, "Cheque VENCIDO por n dias
// de Fecha Max. Depósito" (red) later; n counts whole days.
TDiasCobroCheque DiasParaCobroCheque(quint8 Estado, bool EnCartera, TDateTime FechaDeposito, TDateTime Ahora);

// "&Eliminar": a cheque that no voucher brought in or took out is marked
// deleted after "Borrar Cheque?"; true when it was. A cheque a voucher moved
// raises ErrorAlUsuario ("El Cheque : n, se encuentra afectado ...") and
// nothing changes.
bool EliminarChequeABM(const TRCheque& Ch, const TPreguntasPantalla& Preguntas);

// The deposit-date change. PedirFecha shows the date dialog "Fecha Depósito"
// on the current date and gives the new one, nothing when not accepted.
// A cheque neither in portfolio nor own is refused (ErrorAlUsuario). An own
// cheque with an own bank asks whether the bank's current-account line moves
// too; when it does, the cheque and the line are written in one transaction,
// both or neither ("Imposible completar la operación." when the line cannot
// be read). True when the date changed.
bool CambiarFechaDepositoCheque(qint32 IdCheque, const TPreguntasPantalla& Preguntas,
                                const std::function<std::optional<TDateTime>(TDateTime)>& PedirFecha);

// One entry of the window's index: the active company's and branch's
// cheques, not annulled nor deleted, in internal-number order.
struct TIndiceCheque {
    qint32 IdCheque = 0;
    QString NroInterno;
};
QList<TIndiceCheque> IndiceChequesABM();

// The short name of the voucher type, a blank and its legal number, as the
// tabs "Ingreso" and "Egreso" show the vouchers that moved the cheque.
struct TComprobantesCheque {
    QString Ingreso;
    QString Egreso;
};
TComprobantesCheque ComprobantesDelCheque(qint32 IdCheque);

// One image row of a cheque (not annulled nor deleted), newest last.
struct TImagenCheque {
    qint32 IdChqImagenes = 0;
    TDateTime FechaHoraAlta = 0;
    bool Frente = false;
    QString FileNameServer;
};
QList<TImagenCheque> ImagenesDeCheque(qint32 IdCheque);
// "Eliminar" of the images tab: the row is marked deleted after "Desea
// eliminar la imagen del Cheque ?"; the server's file stays.
bool EliminarImagenCheque(qint32 IdChqImagenes, const TPreguntasPantalla& Preguntas);
// The local name of an image: "Cheque NroInt n_Nro m de name.jpg", cleaned
// to a plain file name.
QString NombreArchivoImagenCheque(const TRCheque& Ch);

// The central bank's public page on a drawer's credit situation for a tax
// id (digits only): the address is the INI key "URLInfoBCRA" of the system
// section, the public page when it is empty.
QString DireccionInfoBCRA(const QString& Cuit);

} // namespace trv
