#pragma once
// Financed sales and their interest: the parameter sets that govern a
// financing voucher (type 40), the company's financing defaults, and the
// interest run that books, for each overdue unpaid voucher, one interest
// voucher (type 57) with its current-account entry, its application to the
// financed voucher and one row per interest step (ComprobantesIntereses).
// The same calculation runs as a simulation, writing nothing.
//
// An interest voucher takes its number and is written deleted (22) with
// total 0; its current-account entry, its application, its parameter set,
// its interest rows and its rewrite with the total in force (state 2) are
// then written in one transaction. A failure or a kill at any step leaves
// at most the deleted voucher, which keeps its number, and nothing in force.
//
// Amounts are worked as exact decimals (core/text/ImporteExacto.h): a
// compound step is cut to the decimals asked, and so is the total.
#include "core/data/ColumnMap.h"
#include "core/text/Fechas.h"
#include "core/text/FixedText.h"
#include "vouchers/SetOfTipoComprobante.h"

#include <QString>
#include <QtGlobal>

#include <vector>

namespace trv {

inline constexpr quint8 TipoCompFinanciacion = 40;
inline constexpr quint8 TipoCompIntereses = 57;

inline const QString kMetodoAcumulativo = QStringLiteral("Acumulativo");
inline const QString kMetodoSobreCapital = QStringLiteral("Sobre Capital");
inline const QString kAplicacionMensual = QStringLiteral("Mensual");
inline const QString kAplicacionDiaria = QStringLiteral("Diaria");

// The start of the message of a run in which some bookings failed; the
// vouchers follow.
inline const QString kInteresesNoGenerados =
    QStringLiteral("No se pudieron generar los intereses de los comprobantes: ");

// The caption of the notice shown while interest is generated.
inline const QString kCaptionCalculandoInteres = QStringLiteral("Calculando Interes...");

// One parameter set (a row of FinanciacionParam).
struct TRFinanciacionParametros {
    qint32 IdFinanciacionParam = 0;
    qint32 IdEmpresa = 0;
    TDateTime Fecha = 0;
    bool Cancela = false;
    TDateTime FechaCancela = 0;
    FixedText<20> Metodo;
    FixedText<10> Aplicacion;
    double PorcInteres = 0;
    char Divisa = 0;
    quint8 CantidadDias1erVto = 0;
    quint8 CantidadDias2doVto = 0;
    quint8 CantidadDias3erVto = 0;
    double CotizacionDivisa = 0;
    bool CalculaPorVenc = false;
    quint8 DiaVencimiento = 0;
    quint8 Dia2doVencimiento = 0;
    bool CalculaLunes = false;
    bool CalculaMartes = false;
    bool CalculaMiercoles = false;
    bool CalculaJueves = false;
    bool CalculaViernes = false;
    bool CalculaSabado = false;
    bool CalculaDomingo = false;
    double Importe = 0;
    bool CalculaAutoInicSis = false;
    TDateTime LastUpdate = 0;
    quint8 Estado = 0;
};

// One interest step (a row of ComprobantesIntereses).
struct TRIntereses {
    qint32 IdComprobantesIntereses = 0;
    qint64 IdEntidad = 0;
    quint8 IdSucursal = 0;
    quint16 IdPtoVta = 0;
    qint32 IdCompOwner = 0;
    qint32 IdFinanParam = 0;
    quint8 TipoCompOwner = 0;
    qint32 IdCompInteres = 0;
    qint32 IdEmpresa = 0;
    TDateTime Fecha = 0;
    FixedText<80> Concepto;
    double ImpBase = 0;
    double Porc = 0;
    double Total = 0;
    quint8 Estado = 0;
};

// The company's financing defaults (a row of DatosFinanciacion).
struct TRDatosFinanciacion {
    quint16 IdDatoFinanciacion = 0;
    qint64 IdEntidad = 0;
    FixedText<13> Metodo;
    FixedText<7> Aplicacion;
    double PorcInteresGral = 0;
    char DivisaGral = 0;
    bool CalculaPorVenc = false;
    quint16 DiaVencimiento = 0;
    quint16 Dia2doVencimiento = 0;
    quint16 Dia3erVencimiento = 0;
    bool CalculaLunes = false;
    bool CalculaMartes = false;
    bool CalculaMiercoles = false;
    bool CalculaJueves = false;
    bool CalculaViernes = false;
    bool CalculaSabado = false;
    bool CalculaDomingo = false;
    bool CalculaAutoInicSistema = false;
    QString CompsINAplicaInteres;
    TDateTime FechaUltCalcIntereses = 0;
    TDateTime LastUpdate = 0;
    quint8 Estado = 0;
};

// The attachment of a parameter set to a voucher (a row of
// FinanciacionParamComprobantes).
struct TRFinanParamComprobante {
    qint64 IdFPComp = 0;
    qint32 IdComp = 0;
    qint32 IdFinanciacionParam = 0;
    quint8 Estado = 20;
};

const ColumnMap<TRFinanciacionParametros>& ColumnasFinanciacionParam();
const ColumnMap<TRIntereses>& ColumnasComprobantesIntereses();
const ColumnMap<TRDatosFinanciacion>& ColumnasDatosFinanciacion();
const ColumnMap<TRFinanParamComprobante>& ColumnasFinanParamComprobantes();

// Clears every field.
void VaciarRFinanParams(TRFinanciacionParametros& FinanParam);

// The active company's financing defaults (its first row not deleted) into
// R; false, R cleared, when it has none.
bool AbrirTablaDatosFinanciacion(TRDatosFinanciacion& R);

// The parameter set IdFinanParams, not deleted, into FinanParam; false for
// id 0 or when there is none (FinanParam then untouched). An empty currency
// reads as the character 0; the fields the table does not hold stay 0.
bool GetRFinanciacionParam(qint32 IdFinanParams, TRFinanciacionParametros& FinanParam);

// Attaches the parameter set to the voucher. False when either id is 0 or
// the insert is refused (its reason logged).
bool InsertFinanParamComprobantes(qint32 IdComp, qint32 IdFinanParams);

// The parameter set of the voucher's newest attachment not deleted; 0 when
// none.
qint32 GetIdFinanciacionFromComprobante(qint32 IdComp);

// Inserts one interest step. A refusal of the database reaches the caller.
void InsertComprobantesInteresesDeComprobante(const TRIntereses& RInt);

// The annulment's step for financing vouchers: their attachments stay when
// the voucher is annulled or deleted. Always true.
bool DeleteRegFinanciacionParams(qint32 IdComp, bool BorradoFisico, quint8 EstadoAE);

// The annulment's step for interest vouchers: the interest rows of voucher
// IdComp deleted (BorradoFisico) or given the state EstadoAE. True at once
// for an id of 0 or less; false when the statement is refused (its reason
// logged).
bool DeleteRegComprobantesIntereses(qint32 IdComp, bool BorradoFisico, quint8 EstadoAE);

// The interest of every unpaid voucher of the types TCompsAplicar (of
// company IdEmp, every company for 0) already past due on FechaCalculo that
// has a parameter set, each through CalcularIntereses from its start date:
// for a financing voucher the first day of the month after the customer's
// newest collection, or its due date when there is none; for another type
// its due date. A notice captioned kCaptionCalculandoInteres shows the
// progress. TotalIntereses gets the sum of the vouchers computed. False,
// total 0 and no notice for an empty type set. Reading the vouchers may
// raise a database error. A booking refused by a deadlock or a lock-wait
// timeout of the server (other workstations booking at once) is tried again
// a few times; when a booking still fails the run goes on with the others,
// and at its end raises ErrorAlUsuario (kInteresesNoGenerados) naming the
// vouchers left without their interest (what was booked stands, and
// TotalIntereses holds it).
bool GenerarIntereses(const SetOfTipoComprobante& TCompsAplicar, TDateTime FechaCalculo, qint32 IdEmp,
                      quint8 DecimalesATruncar, bool Emula, double& TotalIntereses);

// The interest of voucher IdComp (or, simulating without a voucher, of
// Importe) from DeFecha to AFecha: one step per whole month ("Mensual",
// dated one, two ... calendar months after DeFecha) or per whole day between
// the two moments ("Diaria", dated the days after DeFecha's date),
// a step on a weekday not enabled giving nothing; "Acumulativo" adds each
// step's interest, cut to DecimalesATruncar, to the capital, "Sobre
// Capital" keeps it. The total is cut to DecimalesATruncar. Unless
// simulating it is booked (see above): a new interest voucher for a
// financing voucher; for another type the interest voucher already raised
// on it, when there is one, whose total grows. False, nothing written and
// the total 0, when not simulating without a parameter set or a voucher,
// for an amount of 0, a start after the end, a voucher or company not
// found, or when the booking failed (its reason logged, nothing left in
// force); a step the server refused for a deadlock or a lock-wait timeout is
// run again a few times first.
bool CalcularIntereses(const TRFinanciacionParametros& FinanParam, qint32 IdComp, TDateTime DeFecha, TDateTime AFecha,
                       double Importe, quint8 DecimalesATruncar, bool Emular, double& TotalInteresesComp);

// Sets DeleteRegComprobantesIntereses and DeleteRegFinanciacionParams as the
// voucher annulment's steps for interest and financing vouchers.
void InstalarAnulacionFinanciacion();

} // namespace trv
