/*
 * Spreads the amount of a collection or payment over a company's unpaid vouchers. Preparar must
 * run first: it fills a temporary table, loads it into Filas and sets the running totals. Imputing
 * by hand or automatically then changes a row in memory and writes it back, so the list and the
 * table agree, while TotImputado and Resta move by the same cents in opposite directions.
 * SetACImpagos finally turns the rows into the array that callers work with. Two free functions
 * work without that state: one imputes to a single voucher without the table, the other settles a
 * voucher with a payment order that still has an unapplied part.
 */
#include "treasury/CobrosPagosImputacion.h"

#include "entities/Proveedores.h"

#include "core/data/Consulta.h"
#include "core/data/DataModule.h"
#include "core/data/Divisas.h"
#include "core/data/FiltrosGrals.h"
#include "core/data/LecturaValores.h"
#include "core/messages/Mensajes.h"
#include "core/settings/Log.h"
#include "core/text/Decimal.h"
#include "core/text/ImporteExacto.h"
#include "core/text/Numeros.h"
#include "core/text/SqlTexto.h"
#include "core/text/Textos.h"
#include "treasury/CobrosPagos.h"
#include "treasury/CuentaCorriente.h"
#include "vouchers/Comprobantes.h"
#include "vouchers/ComprobantesAplicaciones.h"
#include "vouchers/ComprobantesConsultas.h"
#include "vouchers/ComprobantesEscritura.h"
#include "vouchers/ComprobantesLectura.h"
#include "vouchers/IniSwitches.h"
#include "vouchers/OtrosTributos.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace trv {

namespace {

const QString kTabla = QStringLiteral("ComprobantesImpagosDeEmpresa");
const QString kSaltoLinea = QStringLiteral("\n");
const QString kFormatoImporte = QStringLiteral("#,##0.00");


// Amounts of the window move in whole cents, added exactly: each term is cut
// to 2 decimals first, so the totals keep TotImputado + Resta = ImpAImputar
// exactly.
ImporteExacto Centavos(double v) { return ImporteExacto::DesdeDecimal(DecimalNumber::FromDouble(v).truncated(2)); }
double DeCentavos(ImporteExacto c) { return c.real(); }

// Amounts compared as the system compares them: formatted with 2 decimals,
// padded to 20 characters with "0" on the left, as texts.
QString Comparable(double v) { return FormatFloat(kFormatoImporte, v).rightJustified(20, QLatin1Char('0')); }

double Minimo(double a, double b) { return a < b ? a : b; }

// Both INSERTs of ArmaTmp and the SELECT of LeerFilas share this list. The VALUES tuple and the
// SELECT from Comprobantes give their values by position, so a column added or moved here must be
// added or moved in both, and in the CREATE.
QString Columnas()
{
    return QStringLiteral("Id_Comprobante, Tipocomprobante, CodigoEmisor, NroPtoVta, NroComprobante, Fecha, Total, "
                          "Saldo, Vence, Estado, Divisa, CotizacionDivisa, NroComprobanteLegal, TipoAbreviado, "
                          "EstadoSTR, EstadoPosSTR, ImporteAImputar, SaldoRestante, EstadoPos");
}

} // namespace

// Turns the typed text into a number: the system's decimal separator becomes a point before
// parsing, so with a decimal comma "12,50" gives 12.5. Text that still does not parse counts as 0,
// which ImputarManual takes as an amount of zero and not as an error.
double LeerImporteEdit(const QString& Texto)
{
    QString s = SacarLetras(Texto);
    s.replace(DecimalSeparator(), QLatin1Char('.'));
    DecimalNumber d;
    return DecimalNumber::Parse(s, d) ? d.toDouble() : 0.0;
}

// Rebuilds the temporary table from one of two sources: the entries of CImpagos when it has been
// assigned, otherwise the company's pending vouchers read from Comprobantes. Filas is not touched,
// so LeerFilas has to follow.
void TImputacionComprobantesImpagos::ArmaTmp(const TAComprobantesImpagos& CImpagos)
{
    // A temporary table lives as long as its connection, so one left by an earlier Preparar would
    // make the CREATE fail.
    const QString drop = QStringLiteral("DROP TEMPORARY TABLE IF EXISTS ComprobantesImpagosDeEmpresa;");
    const QString crear = Lineas({
        QStringLiteral("CREATE TEMPORARY TABLE ComprobantesImpagosDeEmpresa ("),
        QStringLiteral("  Id_Comprobante INT NOT NULL,"),
        QStringLiteral("  Tipocomprobante TINYINT UNSIGNED NULL,"),
        QStringLiteral("  CodigoEmisor VARCHAR(10) NULL,"),
        QStringLiteral("  NroPtoVta VARCHAR(10) NULL,"),
        QStringLiteral("  NroComprobante VARCHAR(30) NULL,"),
        QStringLiteral("  Fecha DATE NULL,"),
        QStringLiteral("  Total DECIMAL(20,2) NULL,"),
        QStringLiteral("  Saldo DECIMAL(20,2) NULL,"),
        QStringLiteral("  Vence DATE NULL,"),
        QStringLiteral("  Estado TINYINT UNSIGNED NULL,"),
        QStringLiteral("  Divisa CHAR(1) NULL,"),
        QStringLiteral("  CotizacionDivisa DOUBLE NULL,"),
        QStringLiteral("  NroComprobanteLegal VARCHAR(30) NULL,"),
        QStringLiteral("  TipoAbreviado VARCHAR(5) NULL,"),
        QStringLiteral("  EstadoSTR VARCHAR(30) NULL,"),
        QStringLiteral("  EstadoPosSTR VARCHAR(30) NULL,"),
        QStringLiteral("  ImporteAImputar DECIMAL(20,9) NOT NULL DEFAULT 0.00,"),
        QStringLiteral("  SaldoRestante DECIMAL(20,2) NULL,"),
        QStringLiteral("  EstadoPos TINYINT UNSIGNED NULL);"),
    });
    QStringList sql;
    if (EsAComprobantesImpagosAsignado(CImpagos)) {
        // Editing the imputation again: the entries as they are, in order.
        QStringList valores;
        // The array is used from 1 to CMaxComprobantesImpagos; unassigned entries are skipped, so
        // gaps do no harm.
        for (int i = 1; i <= CMaxComprobantesImpagos; ++i) {
            const TRComprobanteImpago& e = CImpagos[i];
            if (!EsRComprobanteAsignado(e.C))
                continue;
            const QString estado = IntMySqlStr(e.C.Estado);
            valores << QStringLiteral("(") + QString::number(e.C.IdComprobante) + QLatin1Char(',') +
                           IntMySqlStr(e.C.TipoComprobante) + QLatin1Char(',') + StrMySqlStr(e.C.CodigoEmisor.str()) +
                           QLatin1Char(',') + StrMySqlStr(e.C.NroPtoVta.str()) + QLatin1Char(',') +
                           StrMySqlStr(e.C.NroComprobante.str()) + QLatin1Char(',') + FechaMySqlSTR(e.C.Fecha) +
                           QLatin1Char(',') + RealMySqlStr(2, e.C.Total) + QLatin1Char(',') +
                           RealMySqlStr(2, e.C.Saldo) + QLatin1Char(',') + FechaMySqlSTR(e.C.Vence) + QLatin1Char(',') +
                           QString::number(e.C.Estado) + QLatin1Char(',') + DivisaMySqlStr(e.C.Divisa) +
                           QLatin1Char(',') + RealMySqlStr(CDecDB, e.C.CotizacionDivisa) + QLatin1Char(',') +
                           QStringLiteral("GetNroLegalComprobante(") + StrMySqlStr(e.C.NroPtoVta.str()) +
                           QLatin1Char(',') + StrMySqlStr(e.C.NroComprobante.str()) + QStringLiteral("),") +
                           QStringLiteral("GetNombreAbrevComprobante(") + QString::number(e.C.TipoComprobante) +
                           QStringLiteral("),GetNombreEstado(") + estado + QStringLiteral("),GetNombreEstado(") +
                           estado + QStringLiteral("),") + RealMySqlStr(2, e.ImporteAImputar) + QLatin1Char(',') +
                           RealMySqlStr(2, e.SaldoRestante) + QLatin1Char(',') + QString::number(e.EstadoPos) +
                           QLatin1Char(')');
        }
        sql << QStringLiteral("INSERT INTO ComprobantesImpagosDeEmpresa (") + Columnas() + QStringLiteral(") VALUES")
            << valores.join(QStringLiteral(",\n")) + QLatin1Char(';');
    } else {
        // A payment looks for the types in ComprobantesAPagar; any other operation takes those in
        // ComprobantesACobrar.
        const SetOfTipoComprobante& tipos = TOper == TOperCobranza::TOCPago ? ComprobantesAPagar : ComprobantesACobrar;
        // Nothing is imputed yet, so the truncated balance goes into both Saldo and SaldoRestante
        // and the amount starts at 0. The rows are limited to what the array can hold; as Estado
        // is the same for all of them, the order is by date, and with too many vouchers the latest
        // ones are left out.
        sql << QStringLiteral("INSERT INTO ComprobantesImpagosDeEmpresa (") + Columnas() + QLatin1Char(')')
            << QStringLiteral("SELECT Id_Comprobante, TipoComprobante, CodigoEmisor, NroPtoVta, NroComprobante, Fecha,")
            << QStringLiteral("       TruncadoImporte(Total, 2), TruncadoImporte(Saldo, 2), Vence, Estado, Divisa,")
            << QStringLiteral("       CotizacionDivisa, GetNroLegalComprobante(NroPtoVta, NroComprobante),")
            << QStringLiteral("       GetNombreAbrevComprobante(TipoComprobante), GetNombreEstado(Estado),")
            << QStringLiteral("       GetNombreEstado(Estado), 0.00, TruncadoImporte(Saldo, 2), Estado")
            << QStringLiteral("FROM Comprobantes")
            << QStringLiteral("WHERE ") + GetFiltrosGralesSQLStr({fgIdEnt, fgEEliminado, fgEAnulado}, QString())
            << QStringLiteral("  AND(Divisa = ") + DivisaMySqlStr(CodDivisa) + QLatin1Char(')')
            << QStringLiteral("  AND(Id_Empresa = ") + QString::number(E.IdEmpresa) + QLatin1Char(')')
            << QStringLiteral("  AND(Estado = 2)")
            << QStringLiteral("  AND(TipoComprobante IN (") + SetOfTiposToStrIN(tipos) + QStringLiteral("))")
            << QStringLiteral("ORDER BY Estado, Fecha")
            << QStringLiteral("LIMIT ") + QString::number(CMaxComprobantesImpagos) + QLatin1Char(';');
    }
    const QString insertar = Lineas(sql);
    QueryDebug(QStringLiteral("FrmCobrosPagosImputarComprobantesImpagos"), QStringLiteral("MyScrTmpCompImpagos"),
               Lineas({drop, crear, insertar}));
    // One statement at a time: the driver runs one per call.
    Conexion().exec(drop);
    Conexion().exec(crear);
    Conexion().exec(insertar);
}

// Replaces Filas with the table's contents, so references to its elements do not survive the call.
// The order by date and legal number is the one Fila indexes and the one Automatico follows when
// it hands out the money.
void TImputacionComprobantesImpagos::LeerFilas()
{
    Filas.clear();
    QSqlQuery q = Conexion().query(QStringLiteral("SELECT ") + Columnas() +
                                   QStringLiteral("\nFROM ComprobantesImpagosDeEmpresa\n"
                                                  "ORDER BY Fecha, NroComprobanteLegal;"));
    while (q.next()) {
        const trv::Fila r(q.record());
        TFilaImputacion f;
        f.IdComprobante = qint32(r.i64("Id_Comprobante"));
        f.TipoComprobante = quint8(r.u("Tipocomprobante"));
        f.CodigoEmisor = r.s("CodigoEmisor");
        f.NroPtoVta = r.s("NroPtoVta");
        f.NroComprobante = r.s("NroComprobante");
        f.Fecha = r.fecha("Fecha");
        f.Total = r.d("Total");
        f.Saldo = r.d("Saldo");
        f.Vence = r.fecha("Vence");
        f.Estado = quint8(r.u("Estado"));
        f.Divisa = r.letra("Divisa", 0);
        f.CotizacionDivisa = r.d("CotizacionDivisa");
        f.NroComprobanteLegal = r.s("NroComprobanteLegal");
        f.TipoAbreviado = r.s("TipoAbreviado");
        f.EstadoSTR = r.s("EstadoSTR");
        f.EstadoPosSTR = r.s("EstadoPosSTR");
        f.ImporteAImputar = r.d("ImporteAImputar");
        f.SaldoRestante = r.d("SaldoRestante");
        f.EstadoPos = quint8(r.u("EstadoPos"));
        Filas << f;
    }
}

// Writes back just the columns that change during the imputation, finding the row by voucher id.
// Whoever alters one of these fields in Filas has to call it, because PreguntaAceptar counts in
// the table and Automatico may reload the list from it. MySQL accepts := as well as = in the SET
// of an UPDATE.
void TImputacionComprobantesImpagos::GuardarFila(const TFilaImputacion& f)
{
    Conexion().exec(
        Lineas({QStringLiteral("UPDATE ComprobantesImpagosDeEmpresa"),
                QStringLiteral("  SET Total:= ") + RealMySqlStr(2, f.Total) + QStringLiteral(", Saldo:= ") +
                    RealMySqlStr(2, f.Saldo) + QStringLiteral(", ImporteAImputar:= ") +
                    RealMySqlStr(CDecDB, f.ImporteAImputar) + QStringLiteral(", SaldoRestante:= ") +
                    RealMySqlStr(2, f.SaldoRestante) + QStringLiteral(", EstadoPos:= ") + QString::number(f.EstadoPos) +
                    QStringLiteral(", EstadoPosSTR:= ") + StrMySqlStr(f.EstadoPosSTR),
                QStringLiteral("WHERE (Id_Comprobante = ") + QString::number(f.IdComprobante) + QStringLiteral(");")}));
}

// Sets the row's amount, replacing the one it had, and derives the rest: with a balance of 100.00,
// an amount of 30.00 leaves 70.00 and EstadoPos 2, and 100.00 leaves 0.00 and EstadoPos 1.
// TotImputado and Resta are not touched here; the caller adjusts them.
void TImputacionComprobantesImpagos::AsignarImporte(TFilaImputacion& f, double importe)
{
    f.ImporteAImputar = importe;
    f.SaldoRestante = DeCentavos(Centavos(f.Saldo) - Centavos(importe));
    f.EstadoPos = !Centavos(f.SaldoRestante).esCero() ? 2 : 1;
    f.EstadoPosSTR = GetNombreEstado(f.EstadoPos);
    GuardarFila(f);
}

// Starts the imputation afresh. The order matters: the table is built, then read, then corrected
// for public service companies, and only then copied as the starting point that RestablecerTodo
// goes back to.
void TImputacionComprobantesImpagos::Preparar(TOperCobranza TOperacion, TDateTime Fecha, char CodigoDivisa,
                                              const TAComprobantesImpagos& CImpagos, double Importe,
                                              const TREmpresa& Empresa)
{
    TOper = TOperacion;
    E = Empresa;
    FechaImputacion = Fecha;
    // A zero currency code means the company's own currency. It must be settled before ArmaTmp,
    // which filters the vouchers by it.
    CodDivisa = CodigoDivisa != 0 ? CodigoDivisa : E.Divisa;
    Titulo = QStringLiteral("Imputar Comprobantes Impagos en ") + GetDivisaNombre(CodDivisa);
    Divisa = GetDivisaAbrev(CodDivisa);

    ImpAImputar = Importe;
    TotImputado = 0;
    Resta = Importe;
    EmpresaTexto = E.Codigo.str() + QStringLiteral(" - ") + E.Nombre.str();
    SaldoTexto = FormatFloat(Divisa + QStringLiteral(" 0.00"), E.SaldoCtaCteTMP);
    AutomaticoHabilitado = true;
    Mensajes.clear();

    ArmaTmp(CImpagos);
    LeerFilas();

    if (EsEmpresaDeServiciosPublicos()) {
        // What is owed depends on the due date the imputation date falls in.
        for (TFilaImputacion& f : Filas) {
            // Total and Saldo are replaced by the figures for FechaImputacion, and the remaining
            // balance restarts from the new Saldo. The row is saved at once, or a later LeerFilas
            // would bring the old figures back.
            f.Total = TruncadoTest(GetTotalComprobanteSegunRangoVto(FechaImputacion, f.IdComprobante), 2);
            f.Saldo = TruncadoTest(GetSaldoComprobanteSegunRangoVto(FechaImputacion, f.IdComprobante), 2);
            f.SaldoRestante = f.Saldo;
            GuardarFila(f);
        }
    }

    // Passing false keeps the rows without an imputed amount too, so every row that fits in the
    // array can be restored later.
    SetACImpagos(ACImpagosOri, false);
    Fila = 0;
    if (HayFilas())
        IrAFila(0);
}

// Only builds the question; it does not look at whether there are rows, which is up to the caller.
QString TImputacionComprobantesImpagos::PreguntaSinComprobantes() const
{
    return QStringLiteral("La empresa (") + EmpresaTexto + QStringLiteral(") no posee Comprobantes Impagos en ") +
           GetDivisaNombre(CodDivisa) + kSaltoLinea + QStringLiteral("Desea realizar un Pago a cuenta ?");
}

// Makes the row current and loads its imputed amount into the edit value. An index out of range is
// ignored and the current row stays as it was.
void TImputacionComprobantesImpagos::IrAFila(int fila)
{
    if (fila < 0 || fila >= Filas.size())
        return;
    Fila = fila;
    const TFilaImputacion& f = Filas[Fila];
    ImporteEdit = f.ImporteAImputar;
    LabelImporte =
        QStringLiteral("Imputar importe puntal a ") + f.TipoAbreviado + QLatin1Char(' ') + f.NroComprobanteLegal;
}

// Suggests an amount for the current row without imputing it: the smaller of its balance and what
// is left, so a balance of 80.00 with 50.00 left suggests 50.00. A row that already has an amount,
// or a Resta of zero or less, leaves ImporteEdit alone.
void TImputacionComprobantesImpagos::ProponerImporte()
{
    if (Fila < 0 || Fila >= Filas.size())
        return;
    const TFilaImputacion& f = Filas[Fila];
    if (Centavos(f.ImporteAImputar).esCero() && Centavos(Resta) > ImporteExacto())
        ImporteEdit = Minimo(f.Saldo, Resta);
}

// Imputes the typed amount to the current row in place of its earlier one, then moves to the next
// row. A refusal leaves its reason in Mensajes and sets ImporteEdit to 0, with the row and the
// totals unchanged; without a valid current row it returns false with no message.
bool TImputacionComprobantesImpagos::ImputarManual(const QString& Texto)
{
    Mensajes.clear();
    if (Fila < 0 || Fila >= Filas.size())
        return false;
    TFilaImputacion& f = Filas[Fila];
    const double importe = TruncadoTest(LeerImporteEdit(Texto), quint8(GetCDP()));
    if (importe > f.Saldo) {
        Mensajes << QStringLiteral("No puede Imputar un Importe Mayor al Saldo del Comprobante.");
        ImporteEdit = 0;
        return false;
    }
    // The padding is what makes comparing texts agree with comparing numbers: unpadded, "9.50"
    // would sort after "10.00".
    if (Comparable(importe) > Comparable(Resta)) {
        Mensajes << QStringLiteral("Insuficiente importe imputable, disponible ") +
                        FormatFloat(Divisa + QStringLiteral(" 0.00"), Resta);
        ImporteEdit = 0;
        return false;
    }
    // The earlier amount has to be read before AsignarImporte overwrites it, since the totals move
    // only by the difference. Going from 30.00 to 50.00 with 30.00 imputed and 70.00 left gives
    // 50.00 and 50.00, so the sum stays at 100.00.
    const double previo = f.ImporteAImputar;
    TotImputado = DeCentavos(Centavos(importe) + Centavos(TotImputado) - Centavos(previo));
    Resta = DeCentavos(Centavos(previo) + Centavos(Resta) - Centavos(importe));
    AsignarImporte(f, importe);
    // On the last row it stays there, and IrAFila still refreshes ImporteEdit with the amount just
    // imputed.
    IrAFila(Fila + 1 < Filas.size() ? Fila + 1 : Fila);
    return true;
}

// Hands out what is left from the first row down, skipping rows that already have an amount. With
// 100.00 left and balances of 60.00, 70.00 and 20.00, the first takes 60.00, the second 40.00 and
// keeps 30.00 owing, and the third is not reached.
void TImputacionComprobantesImpagos::Automatico()
{
    int i = 0;
    while (i < Filas.size() && Centavos(Resta) > ImporteExacto()) {
        TFilaImputacion& f = Filas[i];
        if (Centavos(f.ImporteAImputar).esCero()) {
            const double importe = Minimo(f.Saldo, Resta);
            AsignarImporte(f, importe);
            TotImputado = DeCentavos(Centavos(TotImputado) + Centavos(importe));
            Resta = DeCentavos(Centavos(Resta) - Centavos(importe));
        }
        ++i;
    }
    // True when the walk went past the last row, even if that row took the last cent, and also
    // when the list is empty. The rows are then reloaded and the automatic option is switched off
    // until RestablecerTodo or Preparar enables it again.
    if (i >= Filas.size()) {
        LeerFilas();
        ImporteEdit = 0;
        AutomaticoHabilitado = false;
    }
}

// Imputes 0 to the current row, which gives its amount back to Resta. ImputarManual moves on to
// the next row, so the index is kept beforehand and restored, and the freed money can then be
// proposed for the same row.
void TImputacionComprobantesImpagos::Restablecer()
{
    const int fila = Fila;
    ImputarManual(QStringLiteral("0"));
    IrAFila(fila);
    ProponerImporte();
}

// Puts back the amounts and remaining balances copied at the end of Preparar, matching by voucher
// id and not by position. The remaining balance is taken from the copy and not recomputed, which
// is why AsignarImporte is not used.
void TImputacionComprobantesImpagos::RestablecerTodo()
{
    for (int i = 1; i <= CMaxComprobantesImpagos; ++i) {
        const TRComprobanteImpago& o = ACImpagosOri[i];
        if (!EsRComprobanteAsignado(o.C))
            continue;
        for (TFilaImputacion& f : Filas) {
            if (f.IdComprobante != o.C.IdComprobante)
                continue;
            f.ImporteAImputar = o.ImporteAImputar;
            f.SaldoRestante = o.SaldoRestante;
            f.EstadoPos = !Centavos(o.SaldoRestante).esCero() ? 2 : 1;
            f.EstadoPosSTR = GetNombreEstado(f.EstadoPos);
            GuardarFila(f);
        }
    }
    // The totals return to the values Preparar gives them, but with the current ImpAImputar, which
    // SalirTotal may have raised since.
    TotImputado = 0;
    Resta = ImpAImputar;
    IrAFila(Fila);
    ProponerImporte();
    AutomaticoHabilitado = true;
}

// The total can only be raised here. With 100.00 to impute and 60.00 imputed, 150.00 gives a Resta
// of 90.00, while 80.00 changes nothing. The return value is the total in force, which may differ
// from the one passed in.
double TImputacionComprobantesImpagos::SalirTotal(double Valor)
{
    if (Centavos(Valor) > Centavos(ImpAImputar)) {
        ImpAImputar = Valor;
        Resta = DeCentavos(Centavos(ImpAImputar) - Centavos(TotImputado));
    }
    return ImpAImputar;
}

// An empty text means there is nothing to ask: either the whole amount is imputed or no voucher is
// left owing. The question appears only when money remains while some voucher still has a balance.
QString TImputacionComprobantesImpagos::PreguntaAceptar() const
{
    if (Centavos(Resta).esCero())
        return QString();
    // Counted in the table and not in Filas, so it relies on GuardarFila having followed each
    // change of EstadoPos.
    const qint64 owing = VariantAEntero(
        Valor<QVariant>(QStringLiteral("SELECT COUNT(*) FROM ComprobantesImpagosDeEmpresa WHERE (EstadoPos = 2);")));
    if (owing == 0)
        return QString();
    return QStringLiteral("Todavía restan ") + FormatFloat(QStringLiteral("$ 0.00"), Resta) + kSaltoLinea +
           QStringLiteral(" sin aplicar a ningun Comprobante.") + kSaltoLinea +
           QStringLiteral("Desea realizar un pago a cuenta y continuar con la operación ?");
}

// Empties A and fills it from position 1 without gaps. The voucher itself is fetched again by its
// id, while the imputed amount, the remaining balance and the resulting state come from the row.
void TImputacionComprobantesImpagos::SetACImpagos(TAComprobantesImpagos& A, bool SoloImputados) const
{
    VaciarACompImpagos(A);
    int n = 0;
    for (const TFilaImputacion& f : Filas) {
        if (f.IdComprobante == 0)
            continue;
        // A remaining balance equal to the original one, in cents, means that nothing was imputed
        // to the row.
        if (SoloImputados && Centavos(f.SaldoRestante) == Centavos(f.Saldo))
            continue;
        if (n >= CMaxComprobantesImpagos)
            break;
        TRComprobanteImpago& e = A[++n];
        GetRComprobante(f.IdComprobante, e.C);
        e.SaldoRestante = f.SaldoRestante;
        e.ImporteAImputar = f.ImporteAImputar;
        e.EstadoPos = f.EstadoPos;
        // The percentage is taken over the voucher's Total, not over the balance that was pending.
        e.PorcAPagar = GetPorcEntre2Valores(e.C.Total, e.ImporteAImputar);
    }
}

QString TImputacionComprobantesImpagos::IdsFilas() const
{
    QStringList ids;
    for (const TFilaImputacion& f : Filas)
        ids << QString::number(f.IdComprobante);
    return ids.join(QLatin1Char(','));
}

// Does in memory, for one voucher, what the table and Automatico do for a list. False means it
// does not apply and A is left as it was; true means A holds the result, which is empty when
// nothing could be imputed. Public service companies are excluded because their balance depends on
// the imputation date, which is not a parameter here.
bool ImputarComprobanteAutomatico(const TRComprobante& C, double Importe, TAComprobantesImpagos& A)
{
    if (!EsRComprobanteAsignado(C) || C.IdComprobante == 0 || !(Centavos(Importe) > ImporteExacto()) ||
        EsEmpresaDeServiciosPublicos())
        return false;
    // The row as the table holds it: the balance cut to cents, nothing
    // imputed yet.
    const auto columna = [](quint8 decimales, double v) { return RealMySqlStr(decimales, v).toDouble(); };
    const double saldo = columna(2, C.Saldo);
    const double importe = Minimo(saldo, Importe);
    const double resto = DeCentavos(Centavos(saldo) - Centavos(importe));
    const double restante = columna(2, resto);
    VaciarACompImpagos(A);
    // Happens with a zero balance: no cent was imputed, so A stays empty, as SetACImpagos would
    // leave it with SoloImputados. With a balance of 100.00 and 40.00 to impute, 60.00 remains and
    // the code goes on to fill one entry with EstadoPos 2.
    if (Centavos(restante) == Centavos(saldo))
        return true;
    TRComprobanteImpago& e = A[1];
    GetRComprobante(C.IdComprobante, e.C);
    e.SaldoRestante = restante;
    e.ImporteAImputar = columna(CDecDB, importe);
    e.EstadoPos = !Centavos(resto).esCero() ? 2 : 1;
    e.PorcAPagar = GetPorcEntre2Valores(e.C.Total, e.ImporteAImputar);
    return true;
}

// ---- Settling with an unapplied payment order ---------------------------------

bool AplicarComprobanteImpagoACobroPagoSinAplicar(const TRComprobante& CompASaldar)
{
    if (CompASaldar.IdComprobante == 0)
        return false;
    // Repeats the choice until an order with enough unapplied money is picked or the user cancels.
    // The candidates are read again on each turn.
    for (;;) {
        const QString ids = GetIdsOpRcSinAplicarFROMEmpresa(CompASaldar.IdEmpresa, 5);
        const qint32 elegido =
            ProveedorComprobantes().ElegirComprobante(ids, QStringLiteral("Seleccione Orden de Pago sin Aplicar"));
        if (elegido == 0)
            return false;
        const double sinAplicar = GetImporteSinAplicarFromComprobanteCobroPago(elegido);
        const QString nombreElegido = GetNombreAbrevYNroComprobante(elegido);
        const QString nombreSaldado = GetNombreAbrevYNroComprobante(CompASaldar.IdComprobante);
        // A voucher is settled whole or not at all, and against its Total, not its Saldo: a
        // voucher of 500.00 and an order with 300.00 unapplied lead to the notice and a new
        // choice. Equal amounts go through.
        if (Centavos(CompASaldar.Total) > Centavos(sinAplicar)) {
            MsjInfo(QStringLiteral("La parte sin imputar del ") + nombreElegido + QStringLiteral(" : ") +
                    FormatFloat(kFormatoImporte, sinAplicar) + kSaltoLinea +
                    QStringLiteral("este es insuficiente para cubrir el total de ") + nombreSaldado + QLatin1Char(' ') +
                    FormatFloat(kFormatoImporte, CompASaldar.Total));
            continue;
        }

        TRComprobante OP;
        if (!GetRComprobante(elegido, OP))
            return false;
        TAComprobantesImpagos A;
        // A single entry stating the outcome: the full total imputed, nothing remaining and the
        // same state, 1, that AsignarImporte gives a fully covered row.
        A[1].C = CompASaldar;
        A[1].ImporteAImputar = CompASaldar.Total;
        A[1].SaldoRestante = 0;
        A[1].EstadoPos = 1;
        // The link is saved first, so if it fails the voucher has not yet been given state 1 and a
        // zero balance by the calls below.
        if (!GuardaRelacionCobro_CompsAfectadosSaldos(OP, A))
            return false;
        CambiarEstado(CompASaldar.IdComprobante, 1);
        SetSaldoManualComp(CompASaldar.IdComprobante, 0);

        QString concepto = (OP.Concepto.str() + QLatin1Char(' ') + nombreSaldado + QLatin1Char(' ')).left(80);
        // Asked again because the link just saved has used up part of the order. Once nothing is
        // left unapplied, the order is no longer a payment on account and its concept drops those
        // words.
        if (Centavos(GetImporteSinAplicarFromComprobanteCobroPago(elegido)).esCero())
            concepto.remove(QStringLiteral("Pago a Cuenta"));
        // The voucher keeps its concept without the blanks at its ends; its
        // movement takes the same text.
        concepto = concepto.trimmed();
        OP.Concepto = concepto;
        UpdateRegComprobante(OP);
        CambiarConceptoCtaCte(OP.IdComprobante, concepto);
        return true;
    }
}

} // namespace trv
