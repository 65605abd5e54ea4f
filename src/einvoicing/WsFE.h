#pragma once
// The system's one entry for authorising a stored voucher, and the two
// look-ups that only the outside e-invoicing library offers (the taxpayer
// register and the verification of a received voucher's code).
//
// The entry chooses by the INI switch "UseBitIngLib": "SI" takes the outside
// library (FeAFIPLib.h), anything else the system's own client
// (trvARCAws.h). Messages and questions go through the caller's
// TPreguntasPantalla, the progress notice through the seam.
#include "core/reports/ResultadoPantalla.h"
#include "entities/TEmpresas.h"
#include "vouchers/TComprobantes.h"

#include <QString>

namespace trv {

// The library's folder ("FEDllDir", by default "C:\trvFeAfip") and its cache
// file in it ("FEDllCache", by default "FEAfip.cache"): installation settings.
QString FEDllDir();
QString ArchivoCacheFEDll();

inline const QString kMsgErrorCargarFeAFIP = QStringLiteral("Error al cargar FeAFIP.dll");

// Authorises voucher IdComp; true when it was authorised and its number
// stored. With BorrarCache the outside library's cache file is removed before
// the run and after a success.
bool AutorizarComprobanteFE(qint32 IdComp, bool BorrarCache, const TPreguntasPantalla& p);

// The outside library's authorisation of the export voucher whose
// calculated rows are open (AbrirQuerysCalc), with the certificate given.
bool AutorizarComprobanteFEx(const QString& Crt, const QString& Key, bool prueba, const TPreguntasPantalla& p);

// Looks a CUIT up in the agency's taxpayer register; on true E is cleared
// and filled and EstadoClave holds the taxpayer's key state.
bool GetDatosFromAFIP(const QString& NroCUIT, TREmpresa& E, QString& EstadoClave, const TPreguntasPantalla& p);

// Verifies a received voucher's code with the agency and tells the answer.
bool CheckCAE(const TRComprobante& C, const TPreguntasPantalla& p);

} // namespace trv
