#pragma once
// Chequebooks of the company's own accounts: the cheques drawn from each,
// when a chequebook is used up, and the list of its numbers with the cheque
// (if any) each one went to.
#include "core/text/ByteSets.h"

#include <QtGlobal>

namespace trv {

// Cheques of the chequebook that are not deleted, only those whose state is
// in SoEstados when the set is not empty.
int GetCantidadChequesAsignadosAChequera(qint32 IdChequera, const TSetOfByte& SoEstados);
// After an own cheque is written: a chequebook in use (33) whose cheques
// have taken every number of its range, both ends included, is finished
// (42). Nothing for id 0.
void SetChequeraFinalizada(qint32 IdChequera);
// The temporary table TMPChqChequera: one row per number of the chequebook's
// range, both ends included, marked 'Disponible', then filled from the
// chequebook's cheque with that number. False, with nothing built, for id 0
// or a chequebook that does not exist.
bool ArmaTMPChequesChequera(qint32 IdChequera);

} // namespace trv
