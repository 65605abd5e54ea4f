// The result report of the digital VAT book export: one line per voucher of
// the run with its outcome, and the summary of processed, exported and
// rejected vouchers with their totals read from the database, in pesos as
// the files hold them.
#include "taxexports/LibroIVADigital.h"

#include "core/data/DataCursor.h"
#include "core/data/DataModule.h"
#include "core/reports/FormatoCampo.h"
#include "core/reports/FuentesImpresion.h"
#include "core/text/Decimal.h"
#include "core/text/Fechas.h"
#include "core/text/RealCorto.h"
#include "core/text/SqlTexto.h"
#include "taxexports/ExportFormato.h"

#include <QFontMetricsF>
#include <QHash>
#include <QSet>
#include <QSqlQuery>
#include <QVariant>

#include <array>
#include <map>
#include <memory>
#include <tuple>
#include <utility>
#include <vector>

namespace trv {

qint64 CentavosEnPesos(double importe, const QString& divisa, double cotizacion)
{
    const QString d = divisa.trimmed();
    if (!d.isEmpty() && d.at(0).toUpper() != QLatin1Char('P') && cotizacion > 0)
        importe = ProductoRedondeado(importe, cotizacion, 2);
    // A short real (the usual amount) is its shortest text: its cents are
    // read from it, rounded half away from zero by the third decimal.
    if (const auto c = EscaladoDeRealCorto(importe, 2))
        return qint64(*c);
    const DecimalNumber n = DecimalNumber::FromDouble(importe).rounded(2);
    QString fraccion = n.fraction();
    while (fraccion.size() < 2)
        fraccion += QLatin1Char('0');
    const qint64 c = (n.whole().isEmpty() ? 0 : n.whole().toLongLong()) * 100 + fraccion.left(2).toLongLong();
    return n.negative() ? -c : c;
}

namespace {

// Sums in pesos the amounts of a query whose columns are the voucher's id
// (Id_Comprobante), the amount (Importe), the voucher's currency (Divisa)
// and its rate (CotizacionDivisa): an amount in another
// currency is taken at the voucher's rate, rounded to the cent, as the book's
// files write it. All the rows, and those whose voucher is not in
// `excluidos`.
std::pair<double, double> SumaEnPesos(const QString& sql, const QSet<qint64>& excluidos = {})
{
    qint64 todos = 0, resto = 0;
    CursorAdelante q(Conexion().MyConnection, sql);
    const ColumnaAdelante id = q.columna("Id_Comprobante"), importe = q.columna("Importe"),
                          divisa = q.columna("Divisa"), cotizacion = q.columna("CotizacionDivisa");
    while (q.next()) {
        if (q.nulo(importe))
            continue;
        const qint64 c = CentavosEnPesos(q.real(importe), q.texto(divisa), q.real(cotizacion));
        todos += c;
        if (!excluidos.contains(q.entero(id)))
            resto += c;
    }
    return {double(todos) / 100.0, double(resto) / 100.0};
}

const QString kTotales = QStringLiteral("SELECT C.Id_Comprobante, C.Total AS Importe, C.Divisa, C.CotizacionDivisa\n");
const QString kIVAs =
    QStringLiteral("SELECT I.Id_Comprobante, I.ImporteIVA AS Importe, C.Divisa, C.CotizacionDivisa\n");

double TotalDeLista(const QString& ids)
{
    const QString lista = LimpiarWhereINIds(ids);
    if (lista.isEmpty())
        return 0;
    return SumaEnPesos(kTotales + QStringLiteral("FROM Comprobantes AS C\nWHERE (C.Id_Comprobante IN (%1))").arg(lista))
        .first;
}

double IVADeLista(const QString& ids)
{
    const QString lista = LimpiarWhereINIds(ids);
    if (lista.isEmpty())
        return 0;
    return SumaEnPesos(kIVAs +
                       QStringLiteral("FROM ComprobantesTasasIva AS I\n"
                                      "     INNER JOIN Comprobantes AS C ON (C.Id_Comprobante = I.Id_Comprobante)\n"
                                      "WHERE (I.Id_Comprobante IN (%1))\n      AND NOT(I.Estado IN(3,22))")
                           .arg(lista))
        .first;
}

QString Unir(const QString& a, const QString& b)
{
    if (a.isEmpty())
        return b;
    if (b.isEmpty())
        return a;
    return a + QLatin1Char(',') + b;
}

QString Importe(double v, const QString& formato) { return FormatFloat(formato, v); }

QString Importe(double v) { return Importe(v, GetCDDefStr()); }

// A text cut with an ellipsis where it is wider than its column. Most texts
// are narrower than their column: the widths of their characters and of the
// pairs they make (kerning), measured once each, say so without laying the
// whole text out. The others (a supplier's name, its CUIT) come back voucher
// after voucher: each column keeps what its texts became, up to a few
// thousand of them.
class Recorte {
public:
    explicit Recorte(const QFont& fuente) : m_fm(fuente), m_pares(256 * 256, kSinMedir) { m_anchos.fill(kSinMedir); }

    // The text as it fits `ancho` report units in column `col`.
    QString operator()(int col, const QString& t, double ancho)
    {
        const double limite = ancho * m_fm.fontDpi() / 96.0;
        if (Cabe(t, limite))
            return t;
        QHash<QString, QString>& hechos = m_hechos[col];
        if (const auto it = hechos.constFind(t); it != hechos.cend())
            return *it;
        if (hechos.size() >= kMaxHechos)
            hechos.clear();
        return *hechos.insert(t, m_fm.elidedText(t, Qt::ElideRight, limite));
    }

private:
    static constexpr qsizetype kMaxHechos = 4096;
    static constexpr double kSinMedir = -1e9;

    // True when the text is narrower than the limit by half a unit at least:
    // the advances of its characters plus what each pair of them moves
    // (kerning) add up to its width. Characters outside Latin-1 go the exact
    // way.
    bool Cabe(const QString& t, double limite)
    {
        double w = 0;
        for (const QChar c : t) {
            const char16_t u = c.unicode();
            if (u < 0x20 || (u >= 0x7f && u < 0xa0) || u > 0xff)
                return false;
            w += Ancho(u);
        }
        if (w <= limite * 0.9 - 1)
            return true;
        for (qsizetype i = 1; i < t.size(); ++i) {
            const char16_t a = t[i - 1].unicode(), b = t[i].unicode();
            double& par = m_pares[a * 256 + b];
            if (par == kSinMedir) {
                const QChar dos[2] = {QChar(a), QChar(b)};
                par = m_fm.horizontalAdvance(QString(dos, 2)) - Ancho(a) - Ancho(b);
            }
            w += par;
        }
        return w <= limite - 0.5;
    }

    double Ancho(char16_t u)
    {
        double& a = m_anchos[u];
        if (a == kSinMedir)
            a = m_fm.horizontalAdvance(QChar(u));
        return a;
    }

    QFontMetricsF m_fm;
    std::array<double, 256> m_anchos;
    std::vector<double> m_pares;
    std::map<int, QHash<QString, QString>> m_hechos;
};

} // namespace

TResumenLibroIVA TLibroIVADigital::CalcularResumen() const
{
    TResumenLibroIVA r;
    r.cantProcesados = m_cantComps;
    r.cantErrores = GetCantErrors();
    if (!m_sumas.validas || m_sumas.registro != m_op.TRegistro) {
        const QString ok = IdsOK().Texto();
        const QString error = IdsError().Texto();
        const QString todos = Unir(ok, error);
        r.totalProcesados = TotalDeLista(todos);
        r.ivaProcesados = IVADeLista(todos);
        r.totalOK = TotalDeLista(ok);
        r.ivaOK = IVADeLista(ok);
        r.totalError = TotalDeLista(error);
        r.ivaError = IVADeLista(error);
        return r;
    }
    // The last walk added each voucher's amounts to its outcome's as it
    // recorded it: the lists' sums without reading them again.
    const auto pesos = [](qint64 centavos) { return double(centavos) / 100.0; };
    r.totalOK = pesos(m_sumas.total[0]);
    r.totalError = pesos(m_sumas.total[1]);
    r.totalProcesados = pesos(m_sumas.total[0] + m_sumas.total[1]);
    r.ivaOK = pesos(m_sumas.iva[0]);
    r.ivaError = pesos(m_sumas.iva[1]);
    r.ivaProcesados = pesos(m_sumas.iva[0] + m_sumas.iva[1]);
    return r;
}

std::unique_ptr<ReporteQr> TLibroIVADigital::ArmarReporte() const
{
    auto qr = std::make_unique<ReporteQr>();
    ReporteQr& QR = *qr;
    QR.titulo = TituloReporte();
    QR.tamanoPagina = QPageSize(QPageSize::A4);
    QR.orientacion = QPageLayout::Portrait;
    PreparaQR(QR);

    const bool compras = m_op.TRegistro == TRegistroLibroIVA::Compras;
    const QString periodo = NombreDelMes[m_op.Mes] + QLatin1Char(' ') + QString::number(m_op.Anio);
    const double ancho = QR.Pagina().paintRect(QPageLayout::Millimeter).width() * kUnidadesPorMm;
    const QFont normal = FuenteImpresion(7);
    const QFont fila = FuenteImpresion(6);
    const QFont negrita = FuenteImpresion(8, true);
    const QFont grande = FuenteImpresion(11, true);

    // Page header.
    BandaQr* enc = QR.AgregarBanda(TipoBanda::EncabezadoPagina, 120);
    AgregarFechaYPagina(*enc, ancho, 220, normal, QStringLiteral("QRSysData"));
    enc->Etiqueta(QStringLiteral("QRLblTitulo"), QRectF(0, 16, ancho, 22),
                  QStringLiteral("REGIMEN DE INFORMACION DE COMPRAS Y VENTAS RG 3685"), Qt::AlignCenter)
        .fuente = grande;
    const QStringList lineas = {
        compras ? QStringLiteral("Registro : Comprobantes de Compras")
                : QStringLiteral("Registro : Comprobantes de Ventas"),
        QStringLiteral("Período : ") + periodo,
        QStringLiteral("Secuencia : ") + m_op.Secuencia,
        QStringLiteral("Prorrateo Crédito Fiscal  : ") + QStringLiteral("Global"),
        QStringLiteral("CUIT de la Empresa : ") + GetNroCUITEntidad(GetIdEntidadActiva()),
    };
    double y = 42;
    for (int i = 0; i < lineas.size(); ++i, y += 15)
        enc->Etiqueta(QStringLiteral("QRLblEnc%1").arg(i + 1), QRectF(0, y, ancho, 14), lineas[i]).fuente = negrita;

    // Columns: Fecha, Comprobante, Cod.Emp, Razón Social, Nro.Cuit, IVA, Total, Estado.
    struct Col {
        QString titulo;
        double ancho;
        Qt::Alignment al;
    };
    const QList<Col> cols = {
        {QStringLiteral("Fecha"), 38, Qt::AlignLeft | Qt::AlignVCenter},
        {QStringLiteral("Comprobante"), 96, Qt::AlignLeft | Qt::AlignVCenter},
        {QStringLiteral("Cod.Emp"), 44, Qt::AlignLeft | Qt::AlignVCenter},
        {QStringLiteral("Razón Social"), 120, Qt::AlignLeft | Qt::AlignVCenter},
        {QStringLiteral("Nro.Cuit"), 62, Qt::AlignLeft | Qt::AlignVCenter},
        {QStringLiteral("IVA"), 60, Qt::AlignRight | Qt::AlignVCenter},
        {QStringLiteral("Total"), 66, Qt::AlignRight | Qt::AlignVCenter},
        {QStringLiteral("Estado"), 0, Qt::AlignLeft | Qt::AlignVCenter},
    };
    // Between columns a blank of kSeparacion units, wider where an amount
    // (aligned right) meets a text (aligned left); every title fits its column.
    constexpr double kSeparacion = 4;
    constexpr double kSeparacionImporte = 12;
    const QFontMetricsF fmTitulo(negrita);
    const auto unidades = [](const QFontMetricsF& fm, const QString& t) {
        return fm.horizontalAdvance(t) * 96.0 / fm.fontDpi();
    };
    BandaQr* encCols = QR.AgregarBanda(TipoBanda::EncabezadoColumnas, 18);
    encCols->marcoAbajo = true;
    BandaQr* det = QR.AgregarBanda(TipoBanda::Grupo, 13);
    double x = 0;
    QList<double> anchos;
    for (int i = 0; i < cols.size(); ++i) {
        const double izq = i > 0 && (cols[i - 1].al & Qt::AlignRight) && (cols[i].al & Qt::AlignLeft)
                               ? kSeparacionImporte
                               : kSeparacion / 2;
        double w = cols[i].ancho > 0 ? cols[i].ancho : ancho - x;
        w = qMax(w, unidades(fmTitulo, cols[i].titulo) + izq + kSeparacion / 2 + 1);
        const QRectF celda(x + izq, 0, w - izq - kSeparacion / 2, 13);
        encCols->Etiqueta(QStringLiteral("QRLblCol%1").arg(i), celda.adjusted(0, 2, 0, 3), cols[i].titulo, cols[i].al)
            .fuente = negrita;
        det->Etiqueta(QStringLiteral("QRDBText%1").arg(i), celda, QString(), cols[i].al).fuente = fila;
        anchos << celda.width();
        x += w;
    }
    const TablaVTCompsRes* filas = &m_res.VTCompsRes;
    // A text wider than its column is cut with an ellipsis, so every voucher
    // keeps one line (the message column is wide enough for its 60 characters).
    const auto recorte = std::make_shared<Recorte>(fila);
    const auto corto = [recorte, anchos](int col, const QString& t) { return (*recorte)(col, t, anchos[col]); };
    QR.cuerpo = [filas, det, corto](ImpresorQr& imp) {
        const QString formato = GetCDDefStr();
        for (const TRVTCompsRes& r : *filas) {
            det->SetTexto(QStringLiteral("QRDBText0"),
                          r.Fecha.isValid() ? r.Fecha.toString(QStringLiteral("dd/MM/yy")) : QString());
            det->SetTexto(QStringLiteral("QRDBText1"), corto(1, r.ComprobanteCompleto));
            det->SetTexto(QStringLiteral("QRDBText2"), corto(2, r.CodigoEmpresa));
            det->SetTexto(QStringLiteral("QRDBText3"), corto(3, r.NombreEmpresa));
            det->SetTexto(QStringLiteral("QRDBText4"), corto(4, r.NroCUIT));
            det->SetTexto(QStringLiteral("QRDBText5"), Importe(r.IVA, formato));
            det->SetTexto(QStringLiteral("QRDBText6"), Importe(r.Total, formato));
            det->SetTexto(QStringLiteral("QRDBText7"), r.Msj);
            imp.Imprimir(*det);
        }
    };

    // Summary.
    const TResumenLibroIVA s = CalcularResumen();
    const QString op = compras ? QStringLiteral("Compras") : QStringLiteral("Ventas");
    const QString credito = compras ? QStringLiteral("Credito Fiscal") : QStringLiteral("Debito Fiscal");
    const bool sinErrores = IdsError().isEmpty();
    const QStringList resumen = {
        QStringLiteral("Comprobantes Procesados :"),
        QStringLiteral("Cantidad Comprobantes Procesados del Período   :") + QString::number(s.cantProcesados),
        QStringLiteral("Importe Total de comprobantes Procesados               : ") + Importe(s.totalProcesados),
        credito + QStringLiteral(" Fiscal Procesado     : ") + Importe(s.ivaProcesados),
        QStringLiteral("Comprobante Exportados"),
        QStringLiteral("Cantidad         :") + QString::number(s.cantProcesados - s.cantErrores),
        QStringLiteral("Importe Total de ") + op + QStringLiteral("              : ") + Importe(s.totalOK),
        credito + QStringLiteral(" Fiscal a Exportar     : ") + Importe(s.ivaOK),
        QStringLiteral("Comprobante no Exportados con Errores  "),
        QStringLiteral("Cantidad         :") + QString::number(s.cantErrores),
        sinErrores
            ? QStringLiteral("Importe Total de ") + op + QStringLiteral("              : 0.00")
            : QStringLiteral("Importe Total de ") + op + QStringLiteral("              : ") + Importe(s.totalError),
        sinErrores ? credito + QStringLiteral(" Fiscal a Exportar     : 0.00")
                   : credito + QStringLiteral(" Fiscal a Exportar     : ") + Importe(s.ivaError),
    };
    BandaQr* sum = QR.AgregarBanda(TipoBanda::Resumen, 16 + 15 * resumen.size());
    sum->marcoArriba = true;
    y = 6;
    for (int i = 0; i < resumen.size(); ++i, y += 15) {
        const bool grupo = i % 4 == 0;
        sum->Etiqueta(QStringLiteral("QRLblRes%1").arg(i), QRectF(grupo ? 0 : 20, y, ancho - 20, 14), resumen[i])
            .fuente = grupo ? negrita : normal;
    }
    return qr;
}

} // namespace trv
