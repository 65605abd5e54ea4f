#pragma once
// The article movement views: the movements of one article between two
// dates (incoming, outgoing, running balance, unit cost and price), the same
// window for one article with one entity, and the purchase and sale lines of
// one entity. Each shows its totals and averages below the grid, swaps the
// grid for a chart and opens the voucher inspector on a line.
#include "articles/ArticulosMovimientos.h"
#include "core/data/DataCursor.h"
#include "core/ui/FrmDlgBase.h"

#include <QList>

class QCheckBox;
class QChart;
class QChartView;
class QLabel;
class QAbstractSeries;
class QStackedWidget;

namespace trv {

class GrillaVista;

class TFrmArticulosMuestraMovDeArticulo : public TFrmDlgBase {
    Q_OBJECT
public:
    explicit TFrmArticulosMuestraMovDeArticulo(QWidget* parent = nullptr);

    // The article view over one period.
    void PreparaArticulo(const TRArticulo& A, TDateTime Desde, TDateTime Hasta);
    // The article-and-entity view over one period.
    void PreparaArticuloAEmpresa(quint8 TipoComp, const TRArticulo& A, qint32 IdEmpresa, const QString& CodEmpresa,
                                 const QString& NombreEmpresa, TDateTime Desde, TDateTime Hasta);

    const TTotalesMovArticulo& Totales() const { return m_totales; }
    GrillaVista* cxGrdMovs = nullptr;
    QLabel* LblTotIngresos = nullptr;
    QLabel* LblTotEgresos = nullptr;
    QLabel* LblDiferencia = nullptr;
    QLabel* LblTotCosto = nullptr;
    QLabel* LblTotPrecio = nullptr;
    QLabel* LblPromCosto = nullptr;
    QLabel* LblPromPrecio = nullptr;
    QPushButton* BtnVerComprobante = nullptr;
    QPushButton* BtnGrafico = nullptr;
    QPushButton* BtnExcel = nullptr;
    QCheckBox* ChkPUVenta = nullptr;
    QCheckBox* ChkPUCosto = nullptr;
    QCheckBox* ChkIngresos = nullptr;
    QCheckBox* ChkEgresos = nullptr;
    QChart* Grafico = nullptr;

    void MostrarOcultarGrafico();
    bool GraficoVisible() const;
    void ExportarExcel();
    void VerComprobante();

private:
    void Columnas(bool deArticulo, bool descuentoCompuesto);
    void Mostrar();
    void ArmarGrafico();
    DataCursor MyQArtMovs;
    TTotalesMovArticulo m_totales;
    QStackedWidget* m_vista = nullptr;
    QChartView* m_chartView = nullptr;
    QList<QCheckBox*> m_checks;
    QWidget* m_panelTotales = nullptr;
    QWidget* m_cantidades = nullptr;
};

class TFrmArticulosMuestraMovXEmpresa : public TFrmDlgBase {
    Q_OBJECT
public:
    explicit TFrmArticulosMuestraMovXEmpresa(QWidget* parent = nullptr);

    void PreparaEmpresa(qint32 IdEmp, const QString& CodEmpresa, const QString& NombreEmpresa, TDateTime Desde,
                        TDateTime Hasta);

    const TTotalesMovArticulo& Totales() const { return m_totales; }
    GrillaVista* cxGrdMovs = nullptr;
    QLabel* LblTotales = nullptr;
    QPushButton* BtnVerComprobante = nullptr;
    QPushButton* BtnGrafico = nullptr;
    QCheckBox* ChkTotVenta = nullptr;
    QCheckBox* ChkTotCosto = nullptr;
    QChart* Grafico = nullptr;

    void MostrarOcultarGrafico();
    bool GraficoVisible() const;
    void VerComprobante();

private:
    void ArmarGrafico();
    DataCursor MyQMovs;
    TTotalesMovArticulo m_totales;
    QStackedWidget* m_vista = nullptr;
    QChartView* m_chartView = nullptr;
};

// The article view, asked again for new periods until the period dialog is
// cancelled; false.
bool PrendeFrmArticulosMuestraMovDeArticulo(const TRArticulo& A);
// The article-and-entity view for one period; EsCompra is not used; false.
bool PrendeFrmArticulosMuestraMovDeArticuloAEmpresa(bool EsCompra, quint8 TipoComp, qint32 IdArticulo,
                                                    qint32 IdEmpresa);
// The entity view for IdEmp (XEmpresa) or an entity chosen in the list; the
// modal result, 0 when the entity or the period was not given.
int PrendeFrmArticulosMuestraMovXEmpresa(bool XEmpresa, qint32 IdEmp);

} // namespace trv
