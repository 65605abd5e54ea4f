#pragma once
// The cheque lists and pickers without their window: the query of each of
// the three entries (the filtered list, the portfolio multi-selection picker,
// the picker of a company's cheques for a rejected-cheque note), the rows,
// the portfolio totals and the colour of each row.
#include "core/text/Fechas.h"
#include "entities/TEmpresas.h"

#include <QList>
#include <QString>

namespace trv {

// One row of the list.
struct TFilaChequeMuestra {
    qint32 IdCheque = 0;
    QString NroInterno;
    qint64 NroInternoNumerico = 0;
    QString NroCheque;
    QString RecibidoDe;
    TDateTime FechaDeposito = 0;
    double Importe = 0;
    QString CodigoBanco;
    TDateTime FechaRecibido = 0;
    quint8 Estado = 0;
    bool EsElectronico = false;
    bool EnCartera = false;
    QString NoALaOrdenSTR; // "X" when not to order
    QString EnCarteraSTR;  // "Sí" or a blank
    QString EsElectronicoSTR;
};

// What one entry shows: the caption, the query, the panels and what an
// empty result tells.
struct TConsultaChequesMuestra {
    QString Titulo;
    QString Sql;
    bool FiltraEnCartera = false; // the portfolio totals are computed
    bool MuestraTotales = false;
    bool EsMultiSel = false;
    bool MuestraFechaRecibido = false;
    QString MensajeVacio;
};

// The filtered list: portfolio, one company, its cheques handed to third
// parties, received or deposit dates between FDesde and FHasta.
TConsultaChequesMuestra ConsultaChequesMuestra(bool FiltraEnCartera, bool FiltraXFechaRecibido,
                                               bool FiltraXFechaDeposito, bool FiltraXEmpresa,
                                               bool FiltraXEntregadosDeTerceros, const TREmpresa& E, TDateTime FDesde,
                                               TDateTime FHasta);
// The portfolio picker, leaving out the ids of NotIds (zeros ignored).
TConsultaChequesMuestra ConsultaChequesEnCarteraMultiSel(const QList<qint32>& NotIds);
// The cheques received from (Recibidos) or handed to the company, leaving
// out NotIds.
TConsultaChequesMuestra ConsultaChequesRechazados(bool Recibidos, const TREmpresa& E, const QList<qint32>& NotIds);

QList<TFilaChequeMuestra> LeerChequesMuestra(const QString& Sql);

struct TTotalesChequesMuestra {
    int EnCarteraCant = 0;
    double EnCarteraImporteTotal = 0;
    int ADepoHoyCant = 0;
    double ADepoHoyImporteTotal = 0;
};

// A deposit date within the 30 days up to Ahora, both ends included.
bool ChequeADepositarHoy(TDateTime FechaDeposito, TDateTime Ahora);
// Over the rows in portfolio: all counted, the amounts of those not
// rejected added, and those of them to deposit today counted apart.
TTotalesChequesMuestra TotalesChequesMuestra(const QList<TFilaChequeMuestra>& Filas, TDateTime Ahora);

enum class TColorFilaCheque { Normal, Naranja, Negro };
// Rejected rows on black, rows to deposit today on orange.
TColorFilaCheque ColorFilaCheque(const TFilaChequeMuestra& F, TDateTime Ahora);

// The ids joined by commas ("" for none), zeros left out.
QString IdsSeparadosPorComa(const QList<qint32>& Ids);

} // namespace trv
