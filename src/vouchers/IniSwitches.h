#pragma once
// Installation switches of the INI file's system section that decide which
// voucher types the company uses. Read anew on every call.

namespace trv {

// The company issues public-utility vouchers: types 214 and 215 are sales
// invoices.
bool EsEmpresaDeServiciosPublicos();
// F1 in the invoice editor's grid spreads the general discount into the
// lines.
bool EsDumo();
// Orders (type 6) are vouchers to collect.
bool EsQXR();
// Collections of type 90 are checked for duplicates by their point-of-sale
// number text.
bool EsBrisel();

} // namespace trv
