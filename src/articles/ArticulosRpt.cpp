/*
 * Prepares the printed article list: the constructor settles the price column and tax setting, Sql
 * builds the statement for the chosen ids, Abrir runs it into Datos, and Armar lays the rows out
 * as report columns. Abrir is meant to come before Armar, which only rewinds Datos and doesn't run
 * the query.
 */
#include "articles/ArticulosRpt.h"

#include "articles/Articulos.h"
#include "articles/ArticulosMuestra.h"
#include "core/data/Consulta.h"
#include "core/data/DataModule.h"
#include "core/data/FiltrosGrals.h"
#include "core/data/LecturaValores.h"
#include "core/data/ServiciosDataModule.h"
#include "core/data/TipoPrecioActual.h"
#include "core/data/Usuarios.h"
#include "core/reports/ReportePaginas.h"

namespace trv {

// Price type and tax setting are fixed here, so the heading, the warning and the SQL of one report
// agree even if the active type changes later.
TRptArticulos::TRptArticulos(const TOpcionesRptArticulos& Opciones) : m_op(Opciones)
{
    m_conImps = VariantABool(Conexion().MyTSucursales.value(QStringLiteral("MuestraPreciosConImps")));
    const quint8 tipo = GetTipoPrecioActual();
    m_nombreTipo = GetNombrePrecio(tipo);
    // One of the price columns, never the table's text.
    m_columnaPrecio = ColumnaPrecioDeTipo(tipo);
    if (m_columnaPrecio.isEmpty())
        m_avisoPrecio =
            QStringLiteral("El tipo de precio ") + m_nombreTipo +
            QStringLiteral(" no indica una columna de precios de los artículos: los precios se muestran en 0.");
}

QString TRptArticulos::TituloReporte() const
{
    return m_op.OrdenadosXDescripcion ? QStringLiteral("Reporte de Articulos por Descripción")
                                      : QStringLiteral("Reporte de Articulos por Código");
}

QString TRptArticulos::TituloLinea() const
{
    return m_op.OrdenadosXDescripcion ? QStringLiteral("Articulos por Descripción")
                                      : QStringLiteral("Articulos por Código");
}

QString TRptArticulos::TituloPrecio() const
{
    return QStringLiteral("Precio ") + m_nombreTipo + (m_conImps ? QStringLiteral(" Final") : QString());
}

QString TRptArticulos::Sql() const
{
    // Ids goes unquoted into the IN list. An empty text passes this check, which is why Abrir
    // stops before reaching it.
    ChkListaNumerosSql(m_op.Ids, QStringLiteral("La lista de artículos"));
    const QString col = m_columnaPrecio.isEmpty() ? QStringLiteral("0") : QStringLiteral("A.") + m_columnaPrecio;
    const QString precio = m_conImps ? SqlPrecioConIVA(col, QStringLiteral("A"), QStringLiteral("T"))
                                     : QStringLiteral("IFNULL(%1, 0)").arg(col);
    // The stock conditions sit in the ON clause, not in the WHERE, so articles without matching
    // stock stay listed with 0. An article without an entity adds up all its active stock rows, 5
    // and 3 giving 8; one with an entity counts only that entity's.
    QStringList sql{
        QStringLiteral("SELECT A.Id_Articulo, A.Codigo, A.Descripcion, A.Rubro, IFNULL(SUM(S.Stock), 0) AS Stock,"),
        QStringLiteral("       A.CostoUltimaCompra, %1 AS Precio").arg(precio),
        QStringLiteral("FROM Articulos A"),
        QStringLiteral("     LEFT JOIN TasasIva T ON (T.Id_TasaIVA = A.Id_TasaIVA)"),
        QStringLiteral("     LEFT JOIN Stock S ON (S.Id_Articulo = A.Id_Articulo) AND S.Activo"),
        QStringLiteral("       AND ((IFNULL(A.Id_Entidad, 0) = 0) OR (S.Id_Entidad = A.Id_Entidad))"),
        QStringLiteral("WHERE (A.EstaEnLista)AND(A.Id_Articulo IN (%1))").arg(m_op.Ids)};
    // The user's filters are added to sql here because they belong to the WHERE and must precede
    // GROUP BY.
    SetFiltrosUsuarioActivoSQL(TFiltrosGrals{fgIdEnt, fgEEliminado}, QStringLiteral("A."), sql);
    // Joining Stock gives one row per stock record; grouping brings them back to one line per
    // article for the SUM.
    sql << QStringLiteral("GROUP BY A.Id_Articulo");
    // Padding numeric codes to 20 places puts "2" before "10", which plain text order would
    // reverse.
    sql << (m_op.OrdenadosXDescripcion
                ? QStringLiteral("ORDER BY A.Descripcion, A.Id_Articulo")
                : QStringLiteral("ORDER BY IF(TRIM(A.Codigo) REGEXP '^[0-9]+$', LPAD(TRIM(A.Codigo), 20, ' '), "
                                 "A.Codigo), A.Id_Articulo"));
    return Lineas(sql, QStringLiteral("\r\n"));
}

int TRptArticulos::Abrir()
{
    Datos.close();
    // MySQL rejects an empty IN (), so without ids no query runs and Datos stays closed.
    if (m_op.Ids.isEmpty())
        return 0;
    Datos.setSql(Sql());
    Datos.open(Conexion().MyConnection);
    return Datos.recordCount();
}

void TRptArticulos::Armar(ReporteQr& QR)
{
    QR.orientacion = QPageLayout::Portrait;
    const Qt::Alignment derecha = Qt::AlignRight | Qt::AlignVCenter;
    QList<ColumnaQr> cols{
        ColumnaQr(QStringLiteral("Codigo"), QStringLiteral("Codigo"), 80, QString(), Qt::AlignLeft | Qt::AlignVCenter),
        ColumnaQr(QStringLiteral("Descripción"), QStringLiteral("Descripcion"), 0, QString(),
                  Qt::AlignLeft | Qt::AlignVCenter),
        ColumnaQr(QStringLiteral("Rubro"), QStringLiteral("Rubro"), 45, QString(), derecha),
        ColumnaQr(QStringLiteral("Stock"), QStringLiteral("Stock"), 60, GetCDUStr(), derecha),
        ColumnaQr(TituloPrecio(), QStringLiteral("Precio"), 80, GetCDPStr(), derecha)};
    // The statement selects the cost in any case; this option decides only whether it is printed.
    if (m_op.ConPrecioCosto)
        cols << ColumnaQr(QStringLiteral("Costo"), QStringLiteral("CostoUltimaCompra"), 70, GetCDPStr(), derecha);
    // Goes back to the first row in case Datos was moved since it was opened.
    Datos.first();
    ArmarListadoQr(QR, TituloLinea(), cols, &Datos);
    QR.titulo = TituloReporte();
    PreparaQR(QR);
}

} // namespace trv
