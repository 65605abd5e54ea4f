// A new voucher in the editor's work rows, ready for the save's writing
// part, and what a save may leave in force: a sale to Corralón El Progreso (or a purchase from it) of two
// rollers at 250 and a tray at 500, 1,000 net at 21 % for 1,210, moving
// stock in deposit 1, on the seeds of the side records and the payment.
#pragma once

#include "articles/ArticulosLotes.h"
#include "articles/ArticulosStock.h"
#include "core/data/Consulta.h"
#include "core/data/UsuarioActivo.h"
#include "core/data/Usuarios.h"
#include "core/data/DataModule.h"
#include "entities/Empresas.h"
#include "invoicing/EditorFacturador.h"
#include "invoicing/TiposFacturador.h"
#include "support/QStringPrint.h"
#include "treasury/AnulacionCuentasCaja.h"
#include "treasury/CentrosCosto.h"
#include "treasury/Cheques.h"
#include "treasury/OperacionesInterrumpidas.h"
#include "vouchers/Comprobantes.h"
#include "vouchers/OperacionesEnCurso.h"
#include "FacturaDeTrabajo.h"
#include "VentaCobroMixto.h"

#include <QList>
#include <QMap>
#include <QSqlQuery>
#include <QStringList>

#include <functional>
#include <memory>

namespace trv::test {

// The connection of a workstation or test of the editor's save, with the
// annulments of the other subsystems that recovery cascades through.
inline void ConectarConAnulaciones(const QString& schema)
{
    VaciarRUsuarios(UsuarioActivo);
    ConnectModule(schema, 1, 1);
    SetUsuarioActivoById(1);
    DefinirComprobantesAUtilizar(0);
    InstalarAnulacionCuentasCaja();
    InstalarAnulacionArticulos();
    InstalarAnulacionLotesSeries();
    InstalarAnulacionCentrosCosto();
}

// The articles the work lines carry (tests/invoicing/seeds/fact-aux-procesos.sql).
inline constexpr qint32 kRodilloRegistro = 7701, kBandejaRegistro = 7702;

// The editor of `kind` with the work header of `tipo` paid by `tipoCond`
// (1 cash, 2 current account) and the two lines; a purchase carries the
// supplier's number `numero`.
inline std::unique_ptr<TEditorFacturador> EditorDeTrabajo(int kind, quint8 tipo, quint8 tipoCond, int numero,
                                                          const QStringList& extra = {})
{
    auto ed = std::make_unique<TEditorFacturador>(kind);
    ed->InsertNuevoTMP();
    GetREmpresa(EmpOrdXId, QVariant(kCorralon), ed->Emp);
    ed->IdDepositoIN = ed->IdDepositoOUT = 1;
    const QString id = QString::number(ed->IdCompTmp());
    QStringList cab = CabeceraVentaCorralon(tipo);
    // A number of its own only when given (the supplier's, on a purchase);
    // else the point of sale's numerator gives it.
    if (numero != 0)
        cab << QStringLiteral("NroPtoVta = '0003'")
            << QStringLiteral("Numero = '%1'").arg(numero, 8, 10, QLatin1Char('0'));
    cab << QStringLiteral("TipoCondPagoSeleccionado = %1").arg(tipoCond) << QStringLiteral("Saldo_CtaCte = 0");
    for (int k = 1; k <= 9; ++k)
        cab << QStringLiteral("PorcIVA%1 = 0, BaseImpIVA%1 = 0, NoGrabadoIVA%1 = 0, ImporteIVA%1 = 0").arg(k);
    cab << QStringLiteral("PorcIVA5 = 21, BaseImpIVA5 = 1000, ImporteIVA5 = 210");
    cab << extra;
    Conexion().exec(
        QStringLiteral("UPDATE Tmp_Comprobante SET %1 WHERE Id_TmpComp = %2").arg(cab.join(QStringLiteral(", ")), id));
    Conexion().exec(
        QStringLiteral("INSERT INTO Tmp_ComprobanteDetalle (Id_TmpComp, Id_Entidad, NroRenglon, Id_Articulo, "
                       "CodigoArticulo, Descripcion, TipoArticulo, Cantidad, Piezas, CantTotal, "
                       "TotalSinImpuestoIncluido, TotalSDescFRM, TotalCDescFRM, TotalxCantCDescFRM, ImportePantalla, "
                       "ImportePantallaunitario, CotizacionDivisa, Id_TasaIva, PorcAlicuotaIVA, "
                       "ImporteNetoGravadoBase, ImporteIVABase, DivisaArticulo, AfectaStock, Estado) VALUES "
                       "(%1, 1, 1, 7701, 'RODILLO-22', 'RODILLO LANA 22 CM', 1, 2, 1, 2, 250, 250, 250, 500, 500, "
                       "250, 1, 5, 21, 250, 52.5, 'P', 1, 20), "
                       "(%1, 1, 2, 7702, 'BANDEJA-30', 'BANDEJA PINTOR 30 CM', 1, 1, 1, 1, 500, 500, 500, 500, 500, "
                       "500, 1, 5, 21, 500, 105, 'P', 1, 20)")
            .arg(id));
    return ed;
}

// Everything a save may leave in force, for the vouchers after `desde`:
// vouchers and their lines, VAT rows and calculated copies in force, stock
// by article, the lot, serial number and vehicle of the seed, the cheques,
// the current accounts and cash, the applications, the balances of the
// vouchers before, the cost centres, the vehicle links and the journal.
inline QStringList EnVigor(qint32 desde)
{
    const QString d = QString::number(desde);
    const QString vigente = QStringLiteral("Estado NOT IN (3, 21, 22)");
    const auto filas = [&](const char* sql) {
        return Filas(QString::fromLatin1(sql).replace(QLatin1String("%1"), d).replace(QLatin1String("%2"), vigente));
    };
    return {
        QStringLiteral("comprobantes: ") + filas("SELECT COUNT(*) FROM Comprobantes WHERE Id_Comprobante > %1 AND %2"),
        QStringLiteral("filas bajo anulados: ") +
            filas("SELECT (SELECT COUNT(*) FROM ComprobantesDetalles X JOIN Comprobantes C USING (Id_Comprobante) "
                  "WHERE X.%2 AND NOT C.%2), (SELECT COUNT(*) FROM ComprobantesTasasIVA X JOIN Comprobantes C USING "
                  "(Id_Comprobante) WHERE X.%2 AND NOT C.%2), (SELECT COUNT(*) FROM ComprobantesCalc X JOIN "
                  "Comprobantes C ON C.Id_Comprobante = X.Id_Comp WHERE X.%2 AND NOT C.%2), (SELECT COUNT(*) FROM "
                  "CompDetallesCalc X JOIN Comprobantes C ON C.Id_Comprobante = X.Id_Comp WHERE X.%2 AND NOT C.%2), "
                  "(SELECT COUNT(*) FROM Caja X JOIN Comprobantes C USING (Id_Comprobante) WHERE X.%2 AND NOT C.%2), "
                  "(SELECT COUNT(*) FROM CCEmpre X JOIN Comprobantes C USING (Id_Comprobante) WHERE X.%2 AND NOT "
                  "C.%2), (SELECT COUNT(*) FROM ComprobantesFormaPagoDetalle X JOIN Comprobantes C USING "
                  "(Id_Comprobante) WHERE X.%2 AND NOT C.%2), (SELECT COUNT(*) FROM VehiculosComprobantes X JOIN "
                  "Comprobantes C USING (Id_Comprobante) WHERE X.%2 AND NOT C.%2)"),
        QStringLiteral("stock: ") +
            filas("SELECT Id_Articulo, CAST(SUM(CAST(Stock AS DECIMAL(20,6))) AS DECIMAL(12,2)) "
                  "FROM Stock WHERE %2 GROUP BY Id_Articulo HAVING SUM(CAST(Stock AS DECIMAL(20,6))) <> 0 "
                  "ORDER BY Id_Articulo"),
        QStringLiteral("lote, serie, vehículo: ") +
            filas("SELECT (SELECT Estado FROM Articulos_Lotes WHERE Id_Lote = 7711), (SELECT Estado FROM "
                  "Articulos_LotesSeries WHERE Id_LoteSerie = 7712), (SELECT Estado FROM Vehiculos WHERE "
                  "Id_Vehiculo = 7721)"),
        QStringLiteral("cheques: ") +
            filas("SELECT Id_Cheque, Estado, EnCartera, IFNULL(FechaRechazo, '-'), IFNULL(Id_ComprobanteRechazo, 0), "
                  "IFNULL(Id_Comprobante_Egreso, 0), IFNULL(CompEgresoNro, '-') FROM Cheques WHERE Id_Cheque > 7730 "
                  "ORDER BY 1"),
        QStringLiteral("cta.cte.: ") +
            filas("SELECT Id_Empresa, CAST(SUM(CAST(Importe AS DECIMAL(20,6))) AS DECIMAL(12,2)), COUNT(*) FROM "
                  "CCEmpre WHERE %2 GROUP BY Id_Empresa ORDER BY 1"),
        QStringLiteral("caja: ") +
            filas("SELECT CAST(IFNULL(SUM(CAST(Importe AS DECIMAL(20,6))), 0) AS DECIMAL(12,2)), "
                  "COUNT(*) FROM Caja WHERE %2"),
        QStringLiteral("aplicaciones: ") + filas("SELECT COUNT(*) FROM ComprobantesAfectadosSaldos WHERE %2"),
        QStringLiteral("saldos: ") +
            filas("SELECT Id_Comprobante, Estado, CAST(Saldo AS DECIMAL(12,2)) FROM Comprobantes WHERE "
                  "Id_Comprobante <= %1 ORDER BY 1"),
        QStringLiteral("centros de costos: ") + filas("SELECT COUNT(*) FROM CajaCentroDeCostosDet WHERE %2"),
        QStringLiteral("diario: ") + filas("SELECT COUNT(*) FROM OperacionesEnCurso"),
    };
}

// A save undone by hand through the recovery of its voucher alone (the
// states its own journal recorded are gone with it): the seed's lot, serial
// number, vehicle and cheques are put back as they were.
inline void DeshacerAMano(const TRComprobante& c)
{
    TOperacionEnCurso op(kClaseOperacionEditor, 22);
    RegistrarComprobanteEnOperacion(&op, c.IdComprobante, c.TipoComprobante);
    QStringList sueltos;
    CompensarOperacion(op, sueltos);
    Conexion().exec(QStringLiteral("UPDATE Articulos_Lotes SET Estado = 33 WHERE Id_Lote = 7711"));
    Conexion().exec(QStringLiteral("UPDATE Articulos_LotesSeries SET Estado = 33 WHERE Id_LoteSerie = 7712"));
    Conexion().exec(QStringLiteral("UPDATE Vehiculos SET Estado = 33 WHERE Id_Vehiculo = 7721"));
    Conexion().exec(QStringLiteral("UPDATE Cheques SET Estado = 20, EnCartera = 0, FechaRechazo = NULL, "
                                   "Id_ComprobanteRechazo = NULL, Id_Comprobante_Egreso = NULL, CompEgresoTipo = NULL, "
                                   "CompEgresoSuc = NULL, CompEgresoNro = NULL, ConceptoEgreso = NULL WHERE Id_Cheque "
                                   "> 7730"));
    Conexion().exec(
        QStringLiteral("UPDATE CCEmpre SET Estado = 20 WHERE Id_SubComprobante > 7730 AND TipoComprobante = 96"));
}

// The numerators of the active company's points of sale: "pto,type" → next.
inline QMap<QString, qint64> Numeradores()
{
    QMap<QString, qint64> m;
    QSqlQuery q = Conexion().query(QStringLiteral("SELECT Id_PtoVta, Tipo, ProximoNro FROM NumeradoresComprobantes"));
    while (q.next())
        m.insert(q.value(0).toString() + QLatin1Char(',') + q.value(1).toString(), q.value(2).toLongLong());
    return m;
}

// The numbers taken since `antes` that no voucher carries and `contados`
// (what the user was told) does not name.
inline QStringList NumerosPerdidos(const QMap<QString, qint64>& antes, const QString& contados)
{
    QStringList perdidos;
    const QMap<QString, qint64> ahora = Numeradores();
    for (auto it = ahora.begin(); it != ahora.end(); ++it) {
        const QStringList k = it.key().split(QLatin1Char(','));
        for (qint64 n = antes.value(it.key()); n < it.value(); ++n) {
            const bool usado = Valor<qint64>(QStringLiteral("SELECT COUNT(*) FROM Comprobantes WHERE Id_PtoVta = %1 "
                                                            "AND TipoComprobante = %2 AND TRIM(LEADING '0' FROM "
                                                            "NroComprobante) = '%3'")
                                                 .arg(k[0], k[1])
                                                 .arg(n)) > 0;
            const QString texto = QStringLiteral("tipo %1, punto de venta %2, número %3").arg(k[1], k[0]).arg(n);
            if (!usado && !contados.contains(texto))
                perdidos << texto;
        }
    }
    return perdidos;
}

// A save of the table below: its editor, ready in the work rows.
struct Guardado {
    const char* nombre;
    std::function<std::unique_ptr<TEditorFacturador>(int numero)> editor;
};

// The work rows of the cases: a cash sale that takes a lot, a serial
// number and a vehicle out; a purchase on the current account charged to a
// cost centre; a debit note for two bounced cheques.
inline QList<Guardado> Guardados()
{
    const quint8 compra = quint8(FacturasDeCompra.members().value(0));
    const quint8 nd = quint8(NotasDeDebito.members().value(0));
    return {
        {"cash sale with a lot, a serial number and a vehicle",
         [](int numero) {
             auto ed = EditorDeTrabajo(TFFactArticulos, kFacturaB, 1, numero);
             ed->ActUsaVehiculos = true;
             const QString id = QString::number(ed->IdCompTmp());
             const QString linea =
                 QStringLiteral("(SELECT Id_TmpCompDet FROM Tmp_ComprobanteDetalle WHERE Id_TmpComp = %1 AND "
                                "NroRenglon = %2)");
             Conexion().exec(QStringLiteral("INSERT INTO TMP_CompDetalleLotes (Id_TmpComp, Id_TmpCompDet, "
                                            "Id_Articulo, Id_Lote) VALUES (%1, %2, 7701, 7711)")
                                 .arg(id, linea.arg(id).arg(1)));
             Conexion().exec(QStringLiteral("INSERT INTO TMP_CompDetalleLotesSeries (Id_TmpComp, Id_TmpCompDet, "
                                            "Id_Articulo, Id_Lote, Id_LoteSerie) VALUES (%1, %2, 7701, 7711, 7712)")
                                 .arg(id, linea.arg(id).arg(1)));
             Conexion().exec(QStringLiteral("INSERT INTO TMP_CompDetalleVehiculos (Id_TmpComp, Id_TmpCompDet, "
                                            "Id_Articulo, Id_Vehiculo) VALUES (%1, %2, 7702, 7721)")
                                 .arg(id, linea.arg(id).arg(2)));
             return ed;
         }},
        {"purchase on the current account with a cost centre",
         [compra](int numero) {
             const qint64 sub = Valor<qint64>(QStringLiteral("SELECT IFNULL(MIN(Id_SubCCCpto), 0) FROM "
                                                             "CajaCentroDeCostosSubConceptos WHERE Estado = 20"));
             return EditorDeTrabajo(TFFCompraArticulos, compra, 2, numero,
                                    {QStringLiteral("Id_SubCCCpto = %1").arg(sub)});
         }},
        {"debit note for two bounced cheques",
         [nd](int numero) {
             auto ed = EditorDeTrabajo(TFNDebChequesRech, nd, 2, numero);
             for (int i = 1; i <= 2; ++i) {
                 GetRCheque(7730 + i, ed->AChequesRech[i]);
                 ed->IdTmpCompDetChequeRech[i] =
                     Valor<qint64>(QStringLiteral("SELECT Id_TmpCompDet FROM Tmp_ComprobanteDetalle WHERE "
                                                  "Id_TmpComp = %1 AND NroRenglon = %2")
                                       .arg(ed->IdCompTmp())
                                       .arg(i));
             }
             return ed;
         }},
    };
}

} // namespace trv::test
