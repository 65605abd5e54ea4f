#pragma once
// The company master window's side buttons that open treasury and voucher
// windows: current account, cheques, credit risk, cost-centre picker and the
// company's vouchers with the inspector.
namespace trv {

void InstalarServiciosEmpresasTesoreria();

} // namespace trv
