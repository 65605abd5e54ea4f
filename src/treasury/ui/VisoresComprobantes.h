#pragma once
// The voucher inspector and the voucher list where the imputation of a
// collection or payment opens a voucher or lets the user choose one.
namespace trv {

void InstalarVisoresComprobantesImputacion();

} // namespace trv
