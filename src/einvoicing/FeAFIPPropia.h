#pragma once
// The system's own stand-in for the outside e-invoicing library: the
// library's objects (einvoicing/FeAFIPLib.h) over the system's own clients of
// the agency's services. Each object logs in to its own service through the
// login client (einvoicing/Twsaa.h), so each keeps its own entry in the
// token cache: "wsfe" for invoices, "wsfex" for export invoices, "wscdc" for
// the verification of received vouchers and "ws_sr_padron_a5" for the
// taxpayer register.
//
// Every SOAP call goes through the SOAP layer's limits (LimitesSoap). A
// reply that cannot be read is an error naming the operation and the
// element; nothing read half is kept. The export and register objects answer
// such a failure with false and the reason in Get_ErrorDesc; the invoice and
// verification objects raise it (their callers tell an exception apart).
#include "einvoicing/FeAFIPLib.h"

namespace trv::feafip {

// The factory of the system's own objects (one for the whole process).
IFabrica& FabricaPropia();

// Puts the system's own factory in force (program start).
void InstalarFabricaPropia();

} // namespace trv::feafip
