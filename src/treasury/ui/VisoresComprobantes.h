#pragma once
// The voucher inspector and the voucher list where the imputation of a
// collection or payment opens a voucher or lets the user choose one, and the
// cheque detail the statements open.
namespace trv {

void InstalarVisoresComprobantesImputacion();

} // namespace trv
