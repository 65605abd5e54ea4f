#pragma once
// Per-user settings of a company's branch and point of sale.
#include <QtGlobal>

namespace trv {

// The branch key's default point of sale of each kind; 0 when the branch key
// does not exist.
int GetWRegDefaultIdPtoVtaGral(qint64 IdEntidad, int IdSuc);
int GetWRegDefaultIdPtoVtaFacturacionGral(qint64 IdEntidad, int IdSuc);
int GetWRegDefaultIdPtoVtaFacturacionGralServicios(qint64 IdEntidad, int IdSuc);
int GetWRegDefaultIdPtoVtaFacturacionFEx(qint64 IdEntidad, int IdSuc);
int GetWRegDefaultIdPtoVtaRemitos(qint64 IdEntidad, int IdSuc);
int GetWRegDefaultIdPtoVtaRecibosX(qint64 IdEntidad, int IdSuc);

} // namespace trv
