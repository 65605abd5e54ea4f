#pragma once
// Cost centres: concepts and, under each, sub-concepts with an optional
// spending limit; the row a voucher charged to a sub-concept leaves in
// CajaCentroDeCostosDet; and the statements of the concepts window.
#include "core/text/Fechas.h"

#include <QString>
#include <QtGlobal>

namespace trv {

// The concept of a sub-concept; 0 for 0.
qint32 GetCentroDeCostoGetIdCCCptoFromIdSubCCCpto(qint32 IdSubCCCpto);
// Descriptions; empty for 0.
QString GetCentroDeCostoConceptoDescripcion(qint32 IdCCCpto);
QString GeCentroDeCostosubConceptoDescripcion(qint32 IdSubCCCpto);
// The company's default sub-concept; 0 for company 0.
qint32 GetCentroDeCostoGetIdCCSubCptoFromEmpresa(qint32 IdEmpresa);

// Charges a voucher to a sub-concept: one detail row of the active company
// and branch, the concept worked out by the database, the server's time and
// the amount cut (never rounded) to two decimals. False, with nothing
// written, for sub-concept 0 or when the database refuses.
bool InsertCajaCentroDeCostosDet(qint32 IdSubCCCpto, qint32 IdComprobante, qint32 IdEmpresa, TDateTime Fecha,
                                 double Importe);
// Marks the voucher's detail rows deleted (22). False for voucher 0 or
// when the database refuses.
bool DeleteCajaCentroDeCostosDetWithComprobante(qint32 IdComp);

// Gives the voucher annulment its cost-centre step (the voucher's detail
// rows marked deleted), keeping its other steps as they are.
void InstalarAnulacionCentrosCosto();

// ---- Concepts and sub-concepts ---------------------------------------------

// What the concept dialog edits.
struct TRCentroDeCostoCpto {
    QString Codigo;
    QString Descripcion;
    double Limite = 0;
    bool ChkLimite = false;
};

// The refusal of a concept that still has sub-concepts.
inline const QString MsjConceptoConSubConceptos =
    QStringLiteral("El Concepto que deasea elimina contiene Sub-Conceptos, Primero elimine estos.");

// Sub-concepts of the concept that are not deleted.
int GetCantSubConceptos(qint32 IdCCCpto);

// The statements of the window's buttons: texts stored in capitals, the
// limit cut to two decimals. Database errors reach the caller.
// The statements of the window's two grids: the active company's concepts
// and one concept's sub-concepts, not deleted, by code; each row has the id
// (Id_CCCpto / Id_SubCCCpto), Codigo, Descripcion, Limite and ChequearLimite.
QString ConsultaConceptosCentroDeCosto();
QString ConsultaSubConceptosCentroDeCosto(qint32 IdCCCpto);
void InsertCentroDeCostoConcepto(const TRCentroDeCostoCpto& C);
void UpdateCentroDeCostoConcepto(qint32 IdCCCpto, const TRCentroDeCostoCpto& C);
// Marks the concept deleted (22); true. A concept that still has
// sub-concepts is refused with MsjConceptoConSubConceptos (AppError).
bool EliminaCentroDeCostoConcepto(qint32 IdCCCpto);
void InsertCentroDeCostoSubConcepto(qint32 IdCCCpto, const TRCentroDeCostoCpto& C);
void UpdateCentroDeCostoSubConcepto(qint32 IdSubCCCpto, const TRCentroDeCostoCpto& C);
void EliminaCentroDeCostoSubConcepto(qint32 IdSubCCCpto);

} // namespace trv
