#pragma once
// The dispatch history of a voucher and one of its stages: what a stage's
// definition asks for, the tasks recorded on the stage row, the checks that
// must pass before the stage is confirmed, the confirmation (the next stage
// opened with it, in one transaction), the pick-up at the depot, and the
// e-mail that tells the customer the order left.
//
// Database errors reach the caller; a refusal in the system's words is an
// ErrorAlUsuario.
#include "core/data/ColumnMap.h"
#include "core/reports/ResultadoPantalla.h"
#include "core/text/Fechas.h"

#include <QList>
#include <QString>
#include <QtGlobal>

#include <optional>

namespace trv {

// A stage's definition (a row of ExpedicionEstados, read only here).
struct TRExpedicionEstadoDef {
    quint8 IdEstadoExp = 0;
    QString EstadoExp;
    quint8 Secuencia = 0;
    bool UsaImagenes = false;
    bool UsaScanDocumento = false;
    bool UsaBultos = false;
    bool UsaEtiqueta = false;
    bool UsaZunchos = false;
    bool UsaGuiaTransporte = false;
    bool ChkEmpleado = false;
    bool ChkResponsable = false;
    bool ChkPeso = false;
    bool ChkFilm = false;
    bool ChkReparto = false;
    bool PermiteRetirarPorCliente = false;
    bool PermiteVolverAlEstadoAnterior = false;
    bool EnviarMailAlConfirmar = false;
    qint16 IdCuentaMailEnvio = 0;
    bool Activo = false;
};
const ColumnMap<TRExpedicionEstadoDef>& ColumnasExpedicionEstados();

// A stage reached by a voucher (a row of ExpedicionComprobantesEstadosExp).
struct TRExpCompEstado {
    qint64 IdExpCompEstados = 0;
    qint64 IdExpComp = 0;
    quint8 IdEstadoExp = 0;
    TDateTime FechaHoraAlta = 0;
    TDateTime FechaHoraFin = 0;
    qint64 IdEmpEmpleado = 0;
    qint64 IdEmpResponsable = 0;
    bool ChkImagenes = false;
    bool ChkScanDocumentoExpreso = false;
    bool ChkBultos = false;
    bool ChkEtiqueta = false;
    bool ChkZunchos = false;
    bool ChkGuiaTransporte = false;
    bool ChkEmpleado = false;
    bool ChkResponsable = false;
    bool ChkPeso = false;
    bool ChkFilm = false;
    bool ChkReparto = false;
    qint64 IdReparto = 0;
    qint32 Bultos = 0;
    qint64 IdEmpRetira = 0;
    QString Comentario;
    qint32 IdUsuario = 0;
    quint8 Estado = 5;
};
const ColumnMap<TRExpCompEstado>& ColumnasExpCompEstado();

inline constexpr quint8 kEstadoExpAbierto = 5;
inline constexpr quint8 kEstadoExpConfirmado = 9;

// The voucher's dispatch record (neither 3 nor 22); 0 for id 0 or none.
qint64 GetIdExpCompDeComprobante(qint32 IdComp);

// One line of a record's history, as the history window lists it.
struct TFilaHistorialExp {
    qint64 IdExpCompEstados = 0;
    quint8 IdEstadoExp = 0;
    QString EstadoExpStr;
    TDateTime FAlta = 0;
    TDateTime FBaja = 0;
    QString TTranscurrido;
    QString EstadoSTR;
};
// The stages of the record not hidden (3, 22), in the order reached.
QList<TFilaHistorialExp> HistorialExpedicion(qint64 IdExpComp);

// The definition in use (Activo); an inactive or missing one comes back
// with every flag false and its id.
TRExpedicionEstadoDef LeerDefinicionEstadoExp(quint8 IdEstadoExp);
// The record's row of that stage (its latest); none when missing.
std::optional<TRExpCompEstado> LeerEstadoExpComp(qint64 IdExpComp, quint8 IdEstadoExp);
// Writes the row's tasks, people, packages and comment (one statement).
void GuardarTareasEstadoExpComp(const TRExpCompEstado& E);

// Texts of the confirmation checks.
inline const QString kFaltanBultos = QStringLiteral("Falta indicar la cantidad de bultos del envio.");
inline const QString kFaltaFilm = QStringLiteral("Verfique la coloación del Film.");
inline const QString kFaltaPeso = QStringLiteral("Indique el Peso Total del Envio.");
inline const QString kFaltaGuia = QStringLiteral("Falta emitir la guia de transporte.");
inline const QString kFaltanImagenes = QStringLiteral("Falta incorporar la/s Imagenes del envio.");
inline const QString kFaltaRemitoFirmado =
    QStringLiteral("Falta incorporar la/s Imagenes del Remito ") + QStringLiteral("Firmado por el Cliente");
inline const QString kFaltanEtiquetas = QStringLiteral("Verifique la emision y colocación de etiquetas.");
inline const QString kFaltanZunchos = QStringLiteral("Verifique la colocación de Zunchos en el envio.");
inline const QString kFaltaEmpleado = QStringLiteral("Estado sin Empleado asignado.");
inline const QString kFaltaResponsable = QStringLiteral("Estado no confirmado por un Responsable.");

// The first check that fails, in the order the stage is checked, or empty
// when the stage may be confirmed. RetiraEnDeposito: the check is for a
// pick-up at the depot (the delivery note signed by the customer needed).
QString ChkEstadoExpComp(const TRExpedicionEstadoDef& D, const TRExpCompEstado& E, bool RetiraEnDeposito);

// Confirms the stage row (state 9, end stamped with the server's time) and
// opens the stage that follows, in one transaction; on the last stage
// nothing follows. A failure undoes both and raises: the stage stays open.
void ConfirmarEstadoExpComp(TRExpCompEstado& E);

inline const QString kNoEsElMismoCliente = QStringLiteral(", no es el mismo cliente de la operación.");
// Who may pick the goods up: a company of class 'R' or 'V' whatever the
// customer, or the voucher's own customer; another customer is refused with
// its code + kNoEsElMismoCliente (the text returned; empty when accepted).
QString ChkRetiraEnDeposito(qint32 IdComp, qint64 IdEmpRetira, char ClaseEmpresa, const QString& CodigoEmpresa);
// Records the pick-up (who, the comment, state 9) and opens the last stage,
// in one transaction; a failure undoes both and raises.
void RetiraEnDepositoEstadoExpComp(TRExpCompEstado& E, qint64 IdEmpRetira, const QString& Comentario);

// ---- The customer e-mail -------------------------------------------------

inline const QString kAsuntoExpedicion = QStringLiteral("Pedido despachado");
inline const QString kSinEmailExpedicion = QStringLiteral("No ha establecido EMail para ");
inline const QString kMailExpedicionEnviado = QStringLiteral("Se ha enviado EMail a ");
inline const QString kMailExpedicionFallido = QStringLiteral("Imposible enviar EMail a ");

// An address the message may carry as its only recipient: not empty, no
// CR, LF, comma or semicolon, one '@'.
bool EsDireccionMailUnica(const QString& Direccion);

// Sends the dispatch e-mail of a confirmed stage when its definition asks
// for it (EnviarMailAlConfirmar and an account): to the customer's first
// address, the seller in copy, the file Adjunto attached when it exists
// (empty: no attachment). The question "Desea enviar EMail a <customer>?"
// goes to P.Confirmar; what happened is told through P.Avisar. True when a
// message left.
bool EnviarExpedicionMail(const TRExpedicionEstadoDef& D, qint32 IdComp, const QString& Adjunto,
                          const TPreguntasPantalla& P);

} // namespace trv
