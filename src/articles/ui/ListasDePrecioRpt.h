#pragma once
// The printed price list of a format ("Lista de Precios", a banded report
// grouped by category sets, categories and brands) and the price labels of
// a format, filled into its label form and printed page by page.
#include "articles/ListasPrecios.h"
#include "core/reports/ReportePaginas.h"

#include <functional>

class QWidget;

namespace trv {

// Prepares and previews the list of the format (nothing for id 0). Without
// grouping an empty selection tells "Consulta sin Resultado." instead.
// After the preview the format's FechaUltImp is today.
void PrendeFrmListasDePrecioRpt(qint32 IdListaPrecio, TArticulosOrdenadosX OrdX);
// The labels of a label format (nothing for id 0 or another kind): of the
// voucher's lines, one per whole unit, when IdComprobanteEtiquetas is not 0,
// else of the format's selection. One print per page of the label form,
// titled Titulo + "_Pag" + page, on the printer of slot 1. The pages printed.
int PrendeFrmListasDePrecioEtiquetas(qint32 IdListaPrecio, TArticulosOrdenadosX OrdX, qint32 IdComprobanteEtiquetas);

// The report of a format, built and ready to print (PrendeFrmListasDePrecioRpt
// previews it); false when there is nothing to print.
class TFrmListasDePrecioRpt {
public:
    TFrmListasDePrecioRpt();
    bool Prepara(qint32 IdLista, TArticulosOrdenadosX OrdX);
    ReporteQr& Reporte() { return m_qr; }
    const TRListaPrecio& Lista() const { return m_lista; }
    // Group queries run by the last print (one per band printed or skipped).
    int ConsultasGrupo() const { return m_consultas; }

private:
    void Bandas();
    void Cuerpo(ImpresorQr& I);
    void Linea(ImpresorQr& I, const TArticuloLista& A);
    // The selection with one more condition, in the article order.
    QList<TArticuloLista> Articulos(const QString& Condicion);
    void Marcas(ImpresorQr& I, const QString& CondicionRubro);

    ReporteQr m_qr;
    TRListaPrecio m_lista;
    TArticulosOrdenadosX m_ordX = ArtOrdXCodigo;
    QString m_sqlArtOri;
    QString m_whereInRubros;
    TConversorDivisa m_conversor;
    int m_decimales = 2;
    int m_registro = 0;
    int m_consultas = 0;
    BandaQr* m_bConjunto = nullptr;
    BandaQr* m_bRubro = nullptr;
    BandaQr* m_bMarca = nullptr;
    BandaQr* m_bDetalle = nullptr;
};

// What shows the price list: the preview; tests put a writer of PDF files
// in its place.
extern std::function<void(ReporteQr&, QWidget*)> PrevisualizarListaPrecios;

} // namespace trv
