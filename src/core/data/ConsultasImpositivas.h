#pragma once
// Short read-only questions about tax codes, agency equivalences, provinces
// and countries, the active company's role as perception or withholding
// agent, and the rules of points of sale and branches. Each runs one short
// query on the central connection; without it they answer 0, empty or false.
// (The agency's code of a voucher type is GetEqTipoCompAFIP of the voucher
// unit.)
#include <QString>

namespace trv {

// PorcIVA of the VAT rate; 0 when absent.
double GetPorcTasaIva(quint8 IdTasa);
// The agency's code of one of the system's VAT conditions; 0 when absent.
quint8 GetEqCodCondicionIVAAFIP(quint8 IdCondSis);
// The system's province code of a province code of the agency's taxpayer
// register; 0 for a code the agency does not use (15, above 24).
quint8 GetEqCodProvinciaSisEnAFIP(quint8 CodProvAFIP);
QString GetDescripcionTributo(quint16 IdTributo);
QString GetProvincia(quint16 IdProvincia);
// Empty for 0, without asking the server.
QString GetPais(quint16 IdPais);
// The agency's activity code of the company's first activity not deleted;
// 0 when none.
int GetPrimerCodActividadAfip(qint64 IdEnt);

// The active company is a perception (or withholding) agent of the tax, in
// the province when IdProvincia is not 0.
bool SoyAgentePercRet(bool EsPercepcion, quint8 IdTributo, quint8 IdProvincia);
// The active company withholds some tax.
bool SoyAgenteDeAlgunaRetencion();
// The same search as SoyAgentePercRet; when found IdAgPercRet and Concepto
// receive the row's id and concept. Not found: false, Concepto empty and
// IdAgPercRet as it was.
bool GetIdAgenteCptoPercRet(bool EsPercepcion, quint8 IdTTributo, quint8 IdProvincia, int& IdAgPercRet,
                            QString& Concepto);

// Rules of a point of sale and of a branch; a rule without row is false.
quint8 GetTipoPapelPtoVta(int IdPtoVta);
QString GetTipoCompNota(int IdPtoVta, quint8 TipoComp);
bool EsMismoNroFactNDebNCre(int IdPtoVta);
bool ConfirmaAlAutorizarFE(int IdPtoVta);
bool RemitoEmiteGuiaTransporte(int IdPtoVta);
bool EmiteReciboX(int IdSuc);
bool EmiteRecibosLegales(int IdSuc);

} // namespace trv
