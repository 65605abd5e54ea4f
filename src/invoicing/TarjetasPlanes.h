#pragma once
// Credit and debit cards the business accepts and their payment plans: a
// credit plan fixes its instalments and the interest charged as a surcharge,
// a debit plan names the bank that credits the coupons. The maintenance and
// picking windows (invoicing/ui) work through these routines; the look-ups
// serve the saving of the mixed collection.
#include "core/data/ColumnMap.h"
#include "core/reports/ResultadoPantalla.h"

#include <QList>
#include <QString>

namespace trv {

struct TRTarjeta {
    qint64 IdTarjeta = 0;
    QString CodigoTarjeta;
    QString NombreTarjeta;
    qint16 IdClase = 0;
    qint64 IdBcoAcred = 0;
    bool Activo = true;
};
const ColumnMap<TRTarjeta>& ColumnasTarjeta();

struct TRTarjetaPlan {
    qint64 IdTarjetaPlan = 0;
    qint64 IdEntidad = 0;
    quint8 IdSucursal = 0;
    qint64 IdTarjeta = 0;
    double FechaAlta = 0;
    QString Descripcion;
    quint16 NroPlan = 0;
    quint16 Cuotas = 1;
    double PorcInteres = 0;
    qint64 IdBcoAcred = 0;
    quint16 IdUsuario = 0;
    quint8 Estado = 20;
    bool EsDebito = false;
};
const ColumnMap<TRTarjetaPlan>& ColumnasTarjetaPlan();

// Instalments a plan's editor accepts.
inline constexpr int kCuotasMinimo = 1;
inline constexpr int kCuotasMaximo = 48;

// ---- Cards ------------------------------------------------------------------
// Every card ordered by name, or only the active ones.
QList<TRTarjeta> GetTarjetas(bool SoloActivas);

// An own bank (a company of class 'B') as the card's drop-down shows it.
struct TBancoAcreditacion {
    qint64 IdEmpresa = 0;
    QString Codigo;
    QString Nombre;
};
QList<TBancoAcreditacion> GetBancosPropios();

// Adds the card (id 0; it gets its id) or updates it. The crediting bank is
// stored by the bank's id.
void GrabarTarjeta(TRTarjeta& T);

// Deletes the card after asking. A card with plans is refused (its plans
// would point at nothing): the user is told and nothing changes. True when
// the card was deleted.
bool EliminarTarjeta(qint64 IdTarjeta, const TPreguntasPantalla& Preguntas);

inline const QString kPreguntaEliminarTarjeta = QStringLiteral("Seguro de eliminar la tarjeta?");
inline const QString kTarjetaConPlanes =
    QStringLiteral("La tarjeta tiene planes cargados: elimine sus planes antes de eliminarla.");
inline const QString kTarjetaInexistente = QStringLiteral("La tarjeta ya no existe.");

// The badge of a card code: the exact codes of the known brands give their
// own ("MP" and "MPQR" the one of MP), any other code none (empty).
QString LogoTarjeta(const QString& CodigoTarjeta);

// ---- Plans ------------------------------------------------------------------
// The plans of one kind of a card, of the active company and not deleted,
// by number.
QList<TRTarjetaPlan> GetPlanesTarjeta(qint64 IdTarjeta, bool EsDebito);
// Every plan of the kind not deleted (the list before a card is chosen).
QList<TRTarjetaPlan> GetPlanesDeTipo(bool EsDebito);
// True when the card has a plan that is not deleted, of any kind.
bool TarjetaTienePlanes(qint64 IdTarjeta);

// Saves a plan of the card. A new plan (id 0) is added for the active
// company and branch, dated by the server, and takes the next number of its
// card (its highest number + 1, deleted plans included, so a number is never
// given twice) under a write lock of the plans, in one transaction with its
// insert; it gets its id and number. An existing plan keeps its number.
void GrabarPlanTarjeta(TRTarjetaPlan& P);

// Marks the plan deleted.
void EliminarPlanTarjeta(qint64 IdTarjetaPlan);
inline const QString kPreguntaEliminarPlan = QStringLiteral("Seguro de eliminar el plan?");

// "Codigo-Nombre" of the crediting bank, "Sin Banco Asignado" for none.
QString TextoBancoPlan(qint64 IdBcoAcred);

// ---- Look-ups -----------------------------------------------------------------
// The code of an active card; empty for 0 or not found.
QString GetCodigoTarjeta(qint64 IdTarjeta);
// The plan's description; empty for 0 or not found.
QString GetDescripcionPlanTarjeta(qint64 IdTarjetaPlan);
// The plan's crediting bank; 0 for 0 or not found.
qint64 GetIdBcoAcredPlanTarjeta(qint64 IdTarjetaPlan);

// ---- Instalments and surcharges ------------------------------------------------
// What one plan with interest would cost for an amount.
struct TRCuotaRecargo {
    QString Tarjeta;
    QString Descripcion;
    int Cuotas = 0;
    double PorcInteres = 0;
    double Recargo = 0;
    double ImporteCuota = 0;
    double TotalConRecargo = 0;
};
struct TCuotasRecargos {
    // The amount without VAT (N) and with it (C), the VAT percentage (P).
    double Neto = 0;
    double ConIVA = 0;
    double PorcIVA = 0;
    QList<TRCuotaRecargo> Planes;
};
// For an amount that includes VAT (EsImporteFinal) or not, at the rate of
// IdTasaIVA: every plan not deleted with interest, of every card and
// branch. The surcharge is the plan's interest on the net amount (cut to
// cents); the customer pays it with VAT at the same rate. An amount that
// includes VAT at a rate of 0 has no net: every surcharge is 0. Nothing for
// an amount of 0. Worked in exact decimals.
TCuotasRecargos GetCuotasyRecargos(double Importe, bool EsImporteFinal, quint8 IdTasaIVA);

} // namespace trv
