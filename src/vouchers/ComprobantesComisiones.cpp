/*
 * Moves a voucher to another seller, or a collection to another collector, by running UPDATE
 * statements built as text and rewriting the commission voucher tied to it. Both public functions
 * go to Cambiar, where Quien picks the branch. The order of steps matters: the voucher row is
 * updated first, then read back for the amount the server computed, and that amount feeds the
 * commission voucher and its CCempre row. One transaction spans the writes and is kept by
 * Confirmar.
 */
#include "vouchers/ComprobantesComisiones.h"

#include "core/data/Bloqueos.h"
#include "core/data/Consulta.h"
#include "core/data/ServiciosDataModule.h"
#include "core/text/SqlTexto.h"
#include "vouchers/Comprobantes.h"
#include "vouchers/ComprobantesEscritura.h"
#include "vouchers/ComprobantesLectura.h"

#include <QStringList>

namespace trv {

namespace {

// The statements go out as one script, so each must carry its own closing semicolon; the newline
// only separates them.
void Script(const QStringList& sentencias) { ExecuteScriptSQL(sentencias.join(QLatin1Char('\n')), false, false); }

enum class Quien { Vendedor, Cobrador };

// Makes E the seller or collector of IdComp. PorcComi counts only when CambiaComi is true;
// otherwise the stored rate and amounts are left alone. The commas in the SET lists depend on the
// branch and on CambiaComi, so a column added to one must leave every combination well formed.
void Cambiar(Quien quien, qint32 IdComp, const TREmpresa& E, bool CambiaComi, double PorcComi)
{
    TRComprobante c;
    // This first read only establishes that the voucher can be read, before a transaction is
    // opened; c is filled again after the update.
    if (!GetRComprobante(IdComp, c))
        return;
    const QString id = N(IdComp);
    const QString idE = N(E.IdEmpresa);
    const QString tasa = RealMySqlStr(2, PorcComi);
    const QString codigo = QuotedStrMySql(E.Codigo.str());
    const bool vendedor = quien == Quien::Vendedor;

    // The seller (or collector) changes everywhere, or nowhere.
    Transaccion transaccion;
    if (vendedor) {
        QStringList cab{
            QStringLiteral("UPDATE Comprobantes"), QStringLiteral("  SET Id_Vendedor   := ") + idE + QLatin1Char(','),
            QStringLiteral("      CodigoVendedor:= ") + codigo + (CambiaComi ? QStringLiteral(",") : QString())};
        // The server computes the amount from the row's own SubTotal: with SubTotal 1000 and a
        // rate of 3.50 it is 1000 * 3.50 / 100 = 35.
        if (CambiaComi)
            cab << QStringLiteral("      PorcComisionVendedor   := ") + tasa + QLatin1Char(',')
                << QStringLiteral("      ImporteComisionVendedor:= SubTotal * ") + tasa + QStringLiteral("/100");
        cab << QStringLiteral("WHERE (Id_Comprobante = ") + id + QStringLiteral(");");
        QStringList calc{QStringLiteral("UPDATE ComprobantesCalc"), QStringLiteral("  SET Id_Vendedor         := ") +
                                                                        idE +
                                                                        (CambiaComi ? QStringLiteral(",") : QString())};
        // The calculated copy takes NetoTotal as its base where the voucher row takes SubTotal.
        // The amount read back below is the voucher row's.
        if (CambiaComi)
            calc << QStringLiteral("      PorcComisionVendedor  := ") + tasa + QLatin1Char(',')
                 << QStringLiteral("      ImporteComisionVendedor:= NetoTotal * ") + tasa + QStringLiteral("/100");
        calc << QStringLiteral("WHERE (Id_Comp = ") + id + QStringLiteral(");");
        Script({Lineas(cab), Lineas(calc)});
    } else {
        QStringList cab{QStringLiteral("UPDATE Comprobantes"),
                        QStringLiteral("  SET Id_Vendedor:= ") + idE + QLatin1Char(',')};
        if (CambiaComi)
            cab << QStringLiteral("      PorcComisionVendedor:= ") + tasa + QLatin1Char(',')
                << QStringLiteral("      ImporteComisionVendedor:= SubTotal*") + tasa + QStringLiteral("/100,");
        cab << QStringLiteral("      CodigoVendedor:= ") + codigo
            << QStringLiteral("WHERE (Id_Comprobante = ") + id + QStringLiteral(");");
        Script({Lineas(cab)});
    }

    // The new commission amount, as the server computed it.
    if (!GetRComprobante(IdComp, c)) {
        transaccion.Confirmar();
        return;
    }
    const double comision = c.ImporteComisionVendedor;

    if (vendedor) {
        // The lines take the seller and, with CambiaComi, the rate; no amount is set on them.
        QStringList det{QStringLiteral("UPDATE ComprobantesDetalles"),
                        QStringLiteral("  SET Id_Vendedor:= ") + idE + (CambiaComi ? QStringLiteral(",") : QString())};
        if (CambiaComi)
            det << QStringLiteral("      ComisionVendedor:= ") + tasa;
        det << QStringLiteral("WHERE (Id_Comprobante = ") + id + QStringLiteral(");");
        Script({Lineas(det)});
    }

    // The commission voucher is found through the application row that has this voucher as the
    // affected one and a sub-voucher of type 113. An id of 0 means none was found, and the rewrite
    // of its record is skipped.
    const qint32 idComision = qint32(Valor<qint64>(Lineas(
        {QStringLiteral("SELECT Id_SubComprobante AS Result"), QStringLiteral("FROM ComprobantesAfectadosSaldos"),
         QStringLiteral("WHERE (Id_ComprobanteAfectado = ") + id +
             (vendedor ? QStringLiteral(") AND (TipoSub = 113)") : QStringLiteral(") AND (TipoSub=113)")),
         QStringLiteral("LIMIT 1;")})));
    TRComprobante cc;
    if (idComision != 0 && GetRComprobante(idComision, cc)) {
        // The new person is both the company and the seller of the commission voucher, so the two
        // sets of fields must change together. Fields not assigned here go back as they were read.
        cc.IdEmpresa = E.IdEmpresa;
        cc.IdVendedor = E.IdEmpresa;
        cc.CodigoEmpresa = E.Codigo.str();
        cc.CodigoVendedor = E.Codigo.str();
        cc.NombreEmpresa = E.Nombre.str().left(40);
        cc.NroCUIT = E.CUIT.str();
        cc.CodCondIva = E.CodCondIVA;
        if (CambiaComi)
            cc.Total = comision;
        UpdateRegComprobante(cc);
    }

    // The comma after Id_Empresa is needed only if another assignment follows: a seller's row gets
    // Importe just with CambiaComi, while a collector's row gets CodigoEmpresa in either case.
    QStringList cte{QStringLiteral("UPDATE CCempre"), QStringLiteral("  SET Id_Empresa:= ") + idE +
                                                          (CambiaComi || !vendedor ? QStringLiteral(",") : QString())};
    if (CambiaComi)
        cte << QStringLiteral("      Importe:= ") + RealMySqlStr(2, comision) +
                   (vendedor ? QString() : QStringLiteral(","));
    if (!vendedor)
        cte << QStringLiteral("      CodigoEmpresa:= ") + codigo;
    cte << QStringLiteral("WHERE (Id_SubComprobante = ") + N(idComision) +
               QStringLiteral(") AND (TipoComprobante=113);");
    Script({Lineas(cte)});
    transaccion.Confirmar();
}

} // namespace

void CambiarVendedorComisionComprobante(qint32 IdComp, const TREmpresa& E, bool CambiaComi, double PorcComi)
{
    Cambiar(Quien::Vendedor, IdComp, E, CambiaComi, PorcComi);
}

void CambiarCobradorComisionComprobante(qint32 IdComp, const TREmpresa& E, bool CambiaComi, double PorcComi)
{
    Cambiar(Quien::Cobrador, IdComp, E, CambiaComi, PorcComi);
}

} // namespace trv
