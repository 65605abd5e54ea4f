#pragma once
// What the voucher annulment asks of the current accounts and the cash
// book: the routines it reaches through its hooks.

namespace trv {

// Sets the annulment's current-account and cash hooks (movements by voucher
// and by cheque, cash rows, expense rows) and those of collections and
// payments (their annulment, the means behind a debit note, the commissions
// of a sales credit note), keeping the others as they are.
void InstalarAnulacionCuentasCaja();

} // namespace trv
