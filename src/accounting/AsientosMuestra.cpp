#include "accounting/AsientosMuestra.h"

#include "accounting/Contab.h"
#include "core/data/Consulta.h"
#include "core/data/DataModule.h"
#include "core/data/FiltrosGrals.h"
#include "core/data/LecturaValores.h"
#include "core/text/Decimal.h"
#include "core/text/SqlTexto.h"

#include <QLocale>
#include <QSqlQuery>
#include <QSqlRecord>

namespace trv {

std::vector<TFilaAsientos> ConsultarAsientos(const TFiltroAsientos& F)
{
    QStringList sql{
        QStringLiteral("SELECT A.Id_Asiento, A.NroAsiento, A.Fecha, A.Concepto,"),
        QStringLiteral("  (SELECT SUM(AD.ValorDebe) FROM ContabAsientosDetalle AD WHERE (AD.Id_Asiento = A.Id_Asiento)"
                       " AND (AD.Estado <> 22) AND (AD.Id_Entidad = A.Id_Entidad)) AS Debe,"),
        QStringLiteral("  (SELECT SUM(AD.ValorHaber) FROM ContabAsientosDetalle AD WHERE (AD.Id_Asiento = A.Id_Asiento)"
                       " AND (AD.Estado <> 22) AND (AD.Id_Entidad = A.Id_Entidad)) AS Haber"),
        QStringLiteral("FROM ContabAsientos A"),
        QStringLiteral("WHERE (A.Id_Ejercicio = ") + N(GetIdEjercicioActivo()) + QLatin1Char(')')};
    if (!FechaVacia(F.Desde) || !FechaVacia(F.Hasta))
        sql << QStringLiteral("  AND (A.Fecha BETWEEN ") + FechaMySqlSTR(F.Desde) + QStringLiteral(" AND ") +
                   FechaMySqlSTR(F.Hasta) + QLatin1Char(')');
    if (F.NroDesde != 0 || F.NroHasta != 0)
        sql << QStringLiteral("  AND (A.NroAsiento BETWEEN ") + N(F.NroDesde) + QStringLiteral(" AND ") +
                   N(F.NroHasta) + QLatin1Char(')');
    // The beginning compared as text: no character of it is a wildcard.
    if (!F.Concepto.isEmpty())
        sql << QStringLiteral("  AND (LEFT(A.Concepto, ") + N(F.Concepto.size()) + QStringLiteral(") = ") +
                   StrMySqlStr(F.Concepto) + QLatin1Char(')');
    sql << QStringLiteral("  AND ") + GetFiltrosGralesSQLStr({fgIdEnt, fgEEliminado}, QStringLiteral("A")) +
               QLatin1Char(';');
    std::vector<TFilaAsientos> v;
    QSqlQuery q = Conexion().query(Lineas(sql));
    while (q.next()) {
        const Fila f(q.record());
        TFilaAsientos r;
        r.IdAsiento = qint32(f.i64("Id_Asiento"));
        r.NroAsiento = qint32(f.i64("NroAsiento"));
        r.Fecha = f.fecha("Fecha");
        r.Concepto = f.s("Concepto");
        r.SinLineas = f.v("Debe").isNull();
        r.Debe = f.d("Debe");
        r.Haber = f.d("Haber");
        v.push_back(r);
    }
    return v;
}

std::map<qint32, std::vector<TLineaReporteAsiento>> LineasDeAsientos(const std::vector<TFilaAsientos>& Filas)
{
    std::map<qint32, std::vector<TLineaReporteAsiento>> m;
    if (Filas.empty())
        return m;
    QStringList ids;
    for (const TFilaAsientos& f : Filas)
        ids << N(f.IdAsiento);
    QSqlQuery q = Conexion().query(
        Lineas({QStringLiteral(
                    "SELECT AD.Id_Asiento, C.Codigo AS CodCta, C.Descripcion AS DescCta, AD.ValorDebe, AD.ValorHaber"),
                QStringLiteral("FROM ContabAsientosDetalle AD"),
                QStringLiteral("LEFT JOIN ContabCuentas C ON (C.Id_CuentaContab = AD.Id_CuentaContab)"),
                QStringLiteral("WHERE (AD.Id_Asiento IN (") + ids.join(QLatin1Char(',')) +
                    QStringLiteral(")) AND (AD.Estado <> 22)"),
                QStringLiteral("ORDER BY AD.Id_Asiento, AD.Id_AsientoDet;")}));
    while (q.next()) {
        const Fila f(q.record());
        m[qint32(f.i64("Id_Asiento"))].push_back({f.s("CodCta"), f.s("DescCta"), f.d("ValorDebe"), f.d("ValorHaber")});
    }
    return m;
}

QString TextoPeriodoAsientos(TDateTime Desde, TDateTime Hasta)
{
    if (FechaVacia(Desde) && FechaVacia(Hasta))
        return QStringLiteral("sin Período");
    const QLocale l;
    return QStringLiteral("Período : ") + l.toString(ToQDate(Desde), QLocale::ShortFormat) + QStringLiteral(" hasta ") +
           l.toString(ToQDate(Hasta), QLocale::ShortFormat);
}

QString ImporteReporteAsientos(double Valor)
{
    if (DecimalNumber::FromDouble(Valor).rounded(2).isZero())
        return QString();
    return FormatFloat(QStringLiteral("#,##0.00"), Valor);
}

void ArmarReporteAsientos(ReporteQr& QR, const std::vector<TFilaAsientos>& Filas,
                          const std::map<qint32, std::vector<TLineaReporteAsiento>>& Lineas, TDateTime Desde,
                          TDateTime Hasta)
{
    const QString periodo = TextoPeriodoAsientos(Desde, Hasta);
    QR.titulo = QStringLiteral("Reporte General de Asientos - ") + periodo;
    QR.tamanoPagina = QPageSize(QPageSize::A4);
    QR.orientacion = QPageLayout::Portrait;
    QR.FirstPageHeader = true;
    const FuentesQr fu = FuentesListadoQr();
    const double ancho = QR.Pagina().paintRect(QPageLayout::Millimeter).width() * kUnidadesPorMm;
    const double u = kUnidadesPorMm;

    BandaQr* cab = QR.AgregarBanda(TipoBanda::EncabezadoPagina, 0);
    AgregarFechaYPagina(*cab, ancho, 50 * u, fu.normal);
    ElementoQr& t = cab->Etiqueta(QStringLiteral("Titulo"), QRectF(0, 18, ancho, 20), QR.titulo, Qt::AlignCenter);
    t.fuente = fu.grande;
    ElementoQr& ej =
        cab->Etiqueta(QStringLiteral("Ejercicio"), QRectF(0, 40, ancho, 16),
                      QStringLiteral("Ejercicio ") + GetPeriodoEjercicioStr(GetIdEjercicioActivo()), Qt::AlignCenter);
    ej.fuente = fu.negrita;
    // Column headings: the entry's on the first line, its lines' on the second.
    const QList<std::tuple<QString, double, double, Qt::Alignment>> titulos{
        {QStringLiteral("Fecha"), 0, 22 * u, Qt::AlignLeft},
        {QStringLiteral("Nro.Asiento"), 22 * u, 22 * u, Qt::AlignLeft},
        {QStringLiteral("Concepto"), 44 * u, 100 * u, Qt::AlignLeft},
        {QStringLiteral("Saldo"), ancho - 30 * u, 30 * u, Qt::AlignRight},
    };
    for (const auto& [texto, x, w, al] : titulos)
        cab->Etiqueta(QStringLiteral("Tit") + texto, QRectF(x, 60, w, 14), texto, al | Qt::AlignVCenter).fuente =
            fu.negrita;
    const QList<std::tuple<QString, double, double, Qt::Alignment>> titulos2{
        {QStringLiteral("Cuenta"), 4 * u, 30 * u, Qt::AlignLeft},
        {QStringLiteral("Descripción Cuenta"), 36 * u, 90 * u, Qt::AlignLeft},
        {QStringLiteral("Debe"), ancho - 60 * u, 28 * u, Qt::AlignRight},
        {QStringLiteral("Haber"), ancho - 30 * u, 30 * u, Qt::AlignRight},
    };
    for (const auto& [texto, x, w, al] : titulos2)
        cab->Etiqueta(QStringLiteral("Tit") + texto, QRectF(x, 74, w, 14), texto, al | Qt::AlignVCenter).fuente =
            fu.negrita;
    cab->alto = 90;
    cab->marcoAbajo = true;

    BandaQr* asiento = QR.AgregarBanda(TipoBanda::Grupo, 16);
    asiento->marcoArriba = true;
    for (const auto& [nombre, x, w] :
         {std::tuple{QStringLiteral("Fecha"), 0.0, 22 * u}, std::tuple{QStringLiteral("Nro"), 22 * u, 22 * u},
          std::tuple{QStringLiteral("Concepto"), 44 * u, ancho - 44 * u}})
        asiento->Etiqueta(nombre, QRectF(x, 1, w, 14), QString()).fuente = fu.negrita;
    BandaQr* linea = QR.AgregarBanda(TipoBanda::Grupo, 14);
    linea->Etiqueta(QStringLiteral("Cuenta"), QRectF(4 * u, 0, 30 * u, 14), QString()).fuente = fu.normal;
    linea->Etiqueta(QStringLiteral("Descripcion"), QRectF(36 * u, 0, ancho - 98 * u, 14), QString()).fuente = fu.normal;
    linea
        ->Etiqueta(QStringLiteral("Debe"), QRectF(ancho - 60 * u, 0, 28 * u, 14), QString(),
                   Qt::AlignRight | Qt::AlignVCenter)
        .fuente = fu.normal;
    linea
        ->Etiqueta(QStringLiteral("Haber"), QRectF(ancho - 30 * u, 0, 30 * u, 14), QString(),
                   Qt::AlignRight | Qt::AlignVCenter)
        .fuente = fu.normal;

    // The codes as the chart shows them, read once.
    std::map<QString, QString> codigos;
    for (const auto& [id, ls] : Lineas)
        for (const TLineaReporteAsiento& l : ls)
            codigos.emplace(l.CodCta, QString());
    for (auto& [codigo, formateado] : codigos)
        formateado = FormatCuenta(codigo);

    QR.cuerpo = [Filas, Lineas, codigos, asiento, linea](ImpresorQr& imp) {
        for (const TFilaAsientos& f : Filas) {
            asiento->SetTexto(QStringLiteral("Fecha"), ToQDate(f.Fecha).toString(QStringLiteral("dd/MM/yyyy")));
            asiento->SetTexto(QStringLiteral("Nro"), QString::number(f.NroAsiento));
            asiento->SetTexto(QStringLiteral("Concepto"), f.Concepto);
            imp.Imprimir(*asiento);
            const auto it = Lineas.find(f.IdAsiento);
            if (it == Lineas.end())
                continue;
            for (const TLineaReporteAsiento& l : it->second) {
                linea->SetTexto(QStringLiteral("Cuenta"), codigos.at(l.CodCta));
                linea->SetTexto(QStringLiteral("Descripcion"), l.DescCta);
                linea->SetTexto(QStringLiteral("Debe"), ImporteReporteAsientos(l.Debe));
                linea->SetTexto(QStringLiteral("Haber"), ImporteReporteAsientos(l.Haber));
                imp.Imprimir(*linea);
            }
        }
    };
    PreparaQR(QR);
}

} // namespace trv
