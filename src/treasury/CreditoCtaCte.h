#pragma once
// The credit check of an entity's current account before a sale on account:
// the credit already used (balance and, by branch settings, the entity's
// cheques in portfolio and handed on and its delivery notes not invoiced)
// plus the operation must stay under the limit, and, by another branch
// setting, the oldest unpaid voucher must be younger than the entity's limit
// of days.
#include "treasury/TCuentas.h"

#include <QString>
#include <QtGlobal>

namespace trv {

// Fills rvc for the entity and the operation (ValorAImputar in CodDivisa,
// converted into the entity's currency) and tells whether the entity may
// take it. False with a record of zeros for id 0, an entity without current
// account or one that cannot be read. With the days check on, both the limit
// and the days must allow the operation. With the INI switch "EsVelin" an
// entity whose oldest unpaid voucher is too old is blocked (state 45).
// Database errors reach the caller.
bool CheckLimiteCtaCte(qint32 IdEmp, double ValorAImputar, char CodDivisa, TRVerificadorCredito& rvc);

// The limit verdict of filled figures, exact to the amounts' decimals: sets
// CreditoDisponibleResult and is true when the limit is 0 (no limit) or the
// credit used plus the operation stays strictly under it.
bool VeredictoLimiteCredito(TRVerificadorCredito& rvc);

// The days verdict: the age in whole days stays strictly under the limit.
bool VeredictoDiasCredito(quint16 Dias, quint16 LimiteDias);

// What the "Riesgo Financiero" summary shows of a filled record: amounts
// "#,##0.00", the limit and balance after the currency's abbreviation, and
// the verdict line judged by the available credit alone.
struct TResumenRiesgoFinanciero {
    QString Limite, Saldo, Operacion, ChqEnCartera, ChqEntregados, Remitos, Dias, TotalUtilizado, Disponible;
    QString LabelDisponible; // "Crédito Disponible " + abbreviation
    QString Informacion;
    bool Excede = false; // red line, light red field
};
TResumenRiesgoFinanciero ResumenRiesgoFinanciero(const TRVerificadorCredito& rvc, const QString& AbrevDivisa);

} // namespace trv
