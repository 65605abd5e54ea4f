#pragma once
// The printed listings of vouchers: the general listing of an id list (one
// line each, page and grand totals), the unpaid vouchers of one entity, and
// the vouchers of an id list with their detail lines. Each is built as
// report pages (core/reports/ReportePaginas.h) over the active user's
// vouchers only; the windows preview them (vouchers/ui/ListadosComprobantesUi.h)
// and the e-mail of a voucher writes the detail listing to a PDF. Sums are
// exact to the cent.
#include "core/data/DataCursor.h"
#include "core/reports/ReportePaginas.h"
#include "core/reports/ResultadoPantalla.h"
#include "core/text/ImporteExacto.h"
#include "vouchers/SetOfTipoComprobante.h"

#include <QHash>
#include <QList>
#include <QString>

#include <memory>

namespace trv {

// "12,15,20": digits and commas only, no empty item.
bool ListaIdsValida(const QString& ids);
// The same enclosed in parentheses: "(12,15,20)".
bool ListaIdsEntreParentesisValida(const QString& ids);

// A listing ready to show: its pages and what it counted.
class TListadoComprobantes {
public:
    TListadoComprobantes() = default;
    TListadoComprobantes(const TListadoComprobantes&) = delete;
    TListadoComprobantes& operator=(const TListadoComprobantes&) = delete;

    ReporteQr qr;
    // Vouchers the query gave (0: "Consulta sin Resultado.").
    int Filas() const { return m_vouchers.recordCount(); }
    // The grand totals of the last print, by the column's name ("Total",
    // "Saldo", "SubTotal", "Gravado", "NoGravado", "IvaMasRni").
    ImporteExacto TotalFinal(const QString& columna) const { return m_final.value(columna); }

    // ---- the building's state, for the report's bands -----------------
    DataCursor m_vouchers;
    DataCursor m_lineas;
    QHash<QString, ImporteExacto> m_pagina, m_final, m_pendiente;
    int m_cantPagina = 0;
    int m_cantPendiente = 0;
    bool m_fin = false;
    ImporteExacto m_totalEmpresa;
};

// The general listing of the ids ("12,15,20"), landscape: nothing for an
// empty list; ErrorAlUsuario for a list that is not ids, before any SQL.
std::unique_ptr<TListadoComprobantes> ArmarListadoComprobantes(const QString& IdsIN);
// The entity's vouchers in state 2 of the given types (portrait): nothing
// for entity 0 or no type.
std::unique_ptr<TListadoComprobantes> ArmarListadoImpagos(qint32 IdEmp, const SetOfTipoComprobante& STC);
// The vouchers of "(12,15,20)" with their lines, one group per entity, under
// the title: nothing for an empty list; ErrorAlUsuario for a list that is
// not ids.
std::unique_ptr<TListadoComprobantes> ArmarListadoConDetalle(const QString& Titulo, const QString& IdsIN);

inline const QString kMsgDirectorioPdf = QStringLiteral("Imposible crear el Directorio Destino del PDF : ");
// The detail listing written to the PDF file (its folder made, one level,
// when missing). False after telling through P: "Consulta sin Resultado.",
// or the folder that could not be made. Nothing for an empty list.
bool GenerarPdfComprobantesConDetalle(const QString& Titulo, const QString& IdsIN, const QString& OnlyPDFName,
                                      const TPreguntasPantalla& P = {});

} // namespace trv
