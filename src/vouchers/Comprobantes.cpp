#include "vouchers/Comprobantes.h"

#include "core/data/DataCursor.h"
#include "core/data/DataModule.h"
#include "vouchers/IniSwitches.h"

#include <QSqlQuery>

namespace trv {

namespace {
TDtModComprobantes g_dtModComprobantes;
}

TDtModComprobantes* DtModComprobantes = &g_dtModComprobantes;

QString TDtModComprobantes::QueryString(const QString& sql) const
{
    QSqlQuery q = Conexion().query(sql);
    if (!q.next())
        return QString();
    return q.value(0).toString();
}

void DefinirComprobantesAUtilizar(quint8 IdCondIVA)
{
    Q_UNUSED(IdCondIVA); // no variant by VAT condition exists

    // 1. Sales invoices first: the public-utility types added here reach
    //    every set built from them below.
    VaciarSetOfTipoComprobantes();
    FacturasDeVenta = {2, Rango{12, 14}, 44, 86, 87, 123, Rango{201, 203}, Rango{206, 208}, Rango{211, 213}};
    if (EsEmpresaDeServiciosPublicos()) {
        FacturasDeVenta.include(214);
        FacturasDeVenta.include(215);
    }

    // 2. The sets given by their own lists.
    FacturasDeCompra = {Rango{26, 28}, 47, 51, 53, 88, 89, 117};
    NotasDeCredito = {Rango{18, 20}, 46, 125, 203, 208, 213};
    NotasDeDebito = {Rango{15, 17}, 45, 124, 202, 207, 212};
    NotasDeCreditoCompra = {Rango{34, 36}, 50, 119};
    NotasDeDebitoCompra = {Rango{31, 33}, 49};
    Remitos = {25, 54, 114};
    Recibos = {4, 24, 29, 30, 42, 48, 90};
    ComprobantesExportacion = {Rango{44, 46}, 48};
    ComprobantesFactCredito = {74};
    ComprobantesFactCreditoCompra = {75};
    ComprobantesFactCreditoEndosada = {76};
    RecibosFactura = {Rango{62, 64}};
    RecibosFacturaCompra = {Rango{70, 72}};
    ComprobantesBancarios = {55, 56, 104, 106, 107, 127};
    ComprobantesFiscales = {79, 80};
    ComprobantesDeRetencion = {52, 91, 92, 103};
    ComprobantesDeRetencionPagos = {100, 105, 115, 116};
    ComprobantesPagos = {5};
    ComprobantesDeCaja = {101, 108, 109};
    ComprobantesDeFinanciacion = {39, 40, 57};
    CierresDeCajaFiscal = {79, 80, 101};
    ComprobantesElectronicos = {Rango{12, 20}, Rango{123, 125}, Rango{201, 203}, Rango{206, 208}, Rango{211, 213}};
    ComprobantesElectronicosExportacion = {Rango{44, 46}};
    ComprobantesDeImportacion = {53, 81};
    Presupuestos = {6, 10, 22, 95};
    ComprobantesCtaCte = {111, 112};
    Comisiones = {113};
    ComprobantesMovimientoStock = {11, 84, 85, 122};
    ComprobantesModeloA = {12, 15, 18, 24, 26, 31, 34, 62, 66, 69, 70, 86, 88};
    ComprobantesModeloB = {13, 16, 19, 27, 29, 32, 35, 63, 67, 71, 87, 89};
    ComprobantesModeloC = {14, 17, 20, 28, 30, 33, 36, 64, 68, 72};
    ComprobantesModeloE = {Rango{44, 50}, 69, 73};
    ComprobantesModeloM = {117, 119, Rango{123, 125}};
    // CamposHabilitadosFactura, ComprobantesUsados, ComprobantesUsadosEmitidos,
    // ComprobantesUsadosRecibidos and the letter-M sales and purchase sets
    // stay empty.

    // 3.
    ComprobantesInternos = SetOfTipoComprobante{43, 93, 94, 95, 99, 102, 110, 121, 126}
        + ComprobantesMovimientoStock + Presupuestos + ComprobantesCtaCte + Comisiones
        + ComprobantesDeCaja + ComprobantesPagos + ComprobantesDeFinanciacion;
    ComprobantesSinNumerador = {39, 100, Rango{104, 107}};
    ComprobantesCertifSicore = {100, 116};

    // 4.
    ComprobantesCobros = Recibos;

    // 5.
    ComprobantesImprimibles = (SetOfTipoComprobante{11, 43, 80, 96, 106, 110, 121, 122, 126}
                               + ComprobantesDeRetencionPagos + RecibosFactura + ComprobantesPagos
                               + ComprobantesCobros + Presupuestos + Remitos + NotasDeDebito
                               + FacturasDeVenta + NotasDeCredito)
        - SetOfTipoComprobante{42, 95, 114};
    ComprobantesConTablaDeCalculo = SetOfTipoComprobante{5, 106, 110, 126} + Recibos + NotasDeDebitoCompra
        + NotasDeCreditoCompra + FacturasDeCompra + Presupuestos + Remitos + NotasDeDebito
        + FacturasDeVenta + NotasDeCredito;
    ComprobantesDeVenta = ComprobantesFactCredito + RecibosFactura + NotasDeDebito + FacturasDeVenta + NotasDeCredito;
    ComprobantesDeCompra = SetOfTipoComprobante{3, 38, Rango{65, 69}, 75, 83} + ComprobantesDeImportacion
        + NotasDeDebitoCompra + FacturasDeCompra + NotasDeCreditoCompra;
    ComprobantesIncStock = (Remitos + ComprobantesMovimientoStock + ComprobantesDeImportacion
                            + NotasDeDebitoCompra + FacturasDeCompra + NotasDeCredito)
        - SetOfTipoComprobante{25, 54, 81, 85};
    ComprobantesDecStock = (ComprobantesMovimientoStock + Presupuestos + Remitos + NotasDeCreditoCompra
                            + FacturasDeVenta + NotasDeDebito)
        - SetOfTipoComprobante{10, 11, 22, 54, 84, 114};
    ComprobantesConArticulos = SetOfTipoComprobante{43, 126} + NotasDeDebitoCompra + NotasDeCreditoCompra
        + Presupuestos + ComprobantesMovimientoStock + ComprobantesDeCompra + Remitos + NotasDeDebito
        + ComprobantesDeVenta + NotasDeCredito;
    ComprobantesConStock = NotasDeDebitoCompra + NotasDeCreditoCompra + ComprobantesMovimientoStock
        + ComprobantesDeCompra + Remitos + NotasDeDebito + ComprobantesDeVenta + NotasDeCredito;
    ComprobantesConSaldo = SetOfTipoComprobante{39, 57, 93} + ComprobantesCtaCte + ComprobantesDeImportacion
        + NotasDeDebitoCompra + NotasDeCreditoCompra + FacturasDeCompra + Comisiones + NotasDeDebito
        + FacturasDeVenta + NotasDeCredito;
    ComprobantesConConformacion = ComprobantesBancarios + ComprobantesCobros + ComprobantesPagos;

    // 6.
    const SetOfTipoComprobante noVenta = Recibos + ComprobantesDeCompra + RecibosFactura;
    ComprobantesDeVentaModeloA = ComprobantesModeloA - noVenta;
    ComprobantesDeVentaModeloB = ComprobantesModeloB - noVenta;
    ComprobantesDeVentaModeloC = ComprobantesModeloC - noVenta;
    ComprobantesDeVentaModeloE = ComprobantesModeloE - noVenta;
    const SetOfTipoComprobante noCompra = ComprobantesDeVenta + RecibosFacturaCompra;
    ComprobantesDeCompraModeloA = ComprobantesModeloA - noCompra;
    ComprobantesDeCompraModeloB = ComprobantesModeloB - noCompra;
    ComprobantesDeCompraModeloC = ComprobantesModeloC - noCompra;
    ComprobantesDeCompraModeloE = ComprobantesModeloE - noCompra;

    // 7.
    ComprobantesACobrar = SetOfTipoComprobante{93, 94, 111} + ComprobantesDeFinanciacion
        + (ComprobantesDeVenta - NotasDeCredito);
    if (EsQXR())
        ComprobantesACobrar.include(6);
    ComprobantesAPagar = SetOfTipoComprobante{102, 112} + Comisiones + (ComprobantesDeCompra - NotasDeCreditoCompra);

    // 8.
    TodosLosComprobantes = ComprobantesDecStock + ComprobantesIncStock + ComprobantesInternos + ComprobantesCtaCte
        + Presupuestos + ComprobantesElectronicosExportacion + ComprobantesElectronicos + CierresDeCajaFiscal
        + ComprobantesUsadosRecibidos + ComprobantesUsadosEmitidos + ComprobantesDeRetencionPagos
        + ComprobantesDeRetencion + ComprobantesFiscales + ComprobantesConStock + ComprobantesConArticulos
        + CamposHabilitadosFactura + ComprobantesBancarios + RecibosFacturaCompra + RecibosFactura
        + ComprobantesFactCreditoEndosada + ComprobantesFactCreditoCompra + ComprobantesFactCredito
        + ComprobantesExportacion + Recibos + Remitos + NotasDeDebitoCompra + NotasDeCreditoCompra
        + NotasDeDebito + NotasDeCredito + ComprobantesDeVenta + ComprobantesDeCompra;
    if (!EsSuperuser())
        TodosLosComprobantes -= SetOfTipoComprobante{39, 40, 43, 57};
}

quint8 GetModeloComprobante(quint8 TipoComp)
{
    static constexpr SetOfTipoComprobante A{12, 15, 18, Rango{24, 26}, 31, 34, 62, 86, Rango{201, 203}, 214};
    static constexpr SetOfTipoComprobante B{13, 16, 19, 27, 29, 32, 35, 63, 87, Rango{206, 208}, 215};
    static constexpr SetOfTipoComprobante C{14, 17, 20, 28, 30, 33, 36, 64, Rango{211, 213}};
    static constexpr SetOfTipoComprobante E{Rango{44, 50}};
    static constexpr SetOfTipoComprobante M{117, 118, 119};
    if (A.contains(TipoComp)) return 1;
    if (B.contains(TipoComp)) return 2;
    if (C.contains(TipoComp)) return 3;
    if (E.contains(TipoComp)) return 4;
    if (M.contains(TipoComp)) return 5;
    if (TipoComp == 90) return 6;
    return 0;
}

char GetModeloComprobanteChar(quint8 TipoComp)
{
    static constexpr char letras[] = {'\0', 'A', 'B', 'C', 'E', 'M', 'X'};
    const quint8 m = GetModeloComprobante(TipoComp);
    return m < sizeof(letras) ? letras[m] : '\0';
}

quint8 Modelo(quint8 de, quint8 a)
{
    quint8 result = 0;
    if (de == 0 || a == 0)
        return result;
    auto in = [](quint8 v, std::initializer_list<quint8> l) { return std::find(l.begin(), l.end(), v) != l.end(); };
    if (de == 2 && in(a, {2, 3, 7, 8})) {
        const bool emiteM = ExisteDataModule() && DtMod->MyTEntidades.value(QStringLiteral("EmiteFacturaM")).toBool();
        result = emiteM ? 5 : 1;
    }
    if (de == 2 && in(a, {1, 4, 5, 9, 15}))
        result = 2;
    if (in(de, {3, 4, 5, 7, 8, 9, 15}))
        result = 3;
    if (de == 6 || a == 6 || a == 10)
        result = 4;
    return result;
}

quint8 PasarTipoCompraAVenta(quint8 TipoCompra)
{
    switch (TipoCompra) {
    case 26: return 12;
    case 27: return 13;
    case 28: return 14;
    case 31: return 15;
    case 32: return 16;
    case 33: return 17;
    case 34: return 18;
    case 35: return 19;
    case 36: return 20;
    case 47: return 44;
    case 49: return 45;
    case 50: return 46;
    case 51: return 2;
    case 117: return 123;
    case 119: return 125;
    default: return TipoCompra;
    }
}

qint16 GetEqTipoCompAFIP(quint16 Tipo)
{
    if (!ExisteDataModule() || !DtModComprobantes)
        return 0;
    DataCursor q(QStringLiteral("SELECT *\nFROM TiposComprobantes"));
    q.open(Conexion().MyConnection);
    qint16 result = 0;
    if (q.locate(QStringLiteral("Tipo"), Tipo))
        result = qint16(q.value(QStringLiteral("TipoAFIP")).toInt());
    q.close();
    return result;
}

bool GetArrayTiposComprobantes(Array1<quint8, 255>& ATipos)
{
    ATipos = Array1<quint8, 255>{};
    if (!DtModComprobantes)
        return false;
    if (!ExisteDataModule())
        return true;
    QSqlQuery q = Conexion().query(QStringLiteral("SELECT * \nFROM TiposComprobantes"));
    int n = 0;
    // The array holds 255 types: a longer table is not read past it.
    while (n < ATipos.size() && q.next())
        ATipos[++n] = quint8(q.value(QStringLiteral("Tipo")).toUInt());
    return true;
}

static QString NombrePorFuncion(const char* funcion, int valor)
{
    if (!DtModComprobantes)
        return QString();
    return DtModComprobantes->QueryString(
        QStringLiteral("SELECT %1(%2)AS Result;").arg(QLatin1String(funcion)).arg(valor));
}

QString GetNombreTipoComp(quint16 IdTipoComp) { return NombrePorFuncion("GetNombreComprobante", IdTipoComp); }
QString GetNombreAbrevTipoComp(quint16 IdTipoComp) { return NombrePorFuncion("GetNombreAbrevComprobante", IdTipoComp); }
QString GetNombreEstado(quint8 IdEstado) { return NombrePorFuncion("GetNombreEstado", IdEstado); }

QString GetNombreCondIVA(quint8 CodCondIVA)
{
    if (!DtModComprobantes)
        return QString();
    return DtModComprobantes->QueryString(QStringLiteral("SELECT Nombre AS Result\n"
                                                         "FROM vxtables.condicionesivaGes\n"
                                                         "WHERE (Tipo = %1)\n"
                                                         "LIMIT 1;")
                                              .arg(CodCondIVA));
}

bool EsRCompAsignado(const TRComprobante& C)
{
    QString s = QString::number(C.IdComprobante) + C.NroPtoVta.str() + QString::number(C.TipoComprobante)
        + QString::number(C.IdEmpresa);
    s.remove(QLatin1Char('0'));
    return !s.isEmpty();
}

} // namespace trv
