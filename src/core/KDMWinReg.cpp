#include "core/KDMWinReg.h"

// The per-user store is not there yet: no branch key exists, so every reader
// answers 0 and the data module falls back to the company's first point of sale.
namespace trv {

int GetWRegDefaultIdPtoVtaGral(qint64, int) { return 0; }
int GetWRegDefaultIdPtoVtaFacturacionGral(qint64, int) { return 0; }
int GetWRegDefaultIdPtoVtaFacturacionGralServicios(qint64, int) { return 0; }
int GetWRegDefaultIdPtoVtaFacturacionFEx(qint64, int) { return 0; }
int GetWRegDefaultIdPtoVtaRemitos(qint64, int) { return 0; }
int GetWRegDefaultIdPtoVtaRecibosX(qint64, int) { return 0; }

} // namespace trv
