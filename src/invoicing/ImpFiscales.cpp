/*
 * Prints a voucher on a fiscal printer through a driver, and asks that printer for copies of a
 * voucher or of a Z closing. The rows come from the database into one shared TDtTrvImpFiscales,
 * whose contents are those of the last call, so each operation loads what it needs before it reads
 * it. The system's codes are then turned into the driver's codes, and an Operacion makes the
 * driver, reports progress and cleans up on every exit. Sending keeps a fixed order: customer,
 * referenced vouchers, opening, items, general discount, payments, footer, closing. The printer
 * assigns the number, which is read back after the closing and stored on the voucher.
 */
#include "invoicing/ImpFiscales.h"

#include "core/data/Consulta.h"
#include "core/data/DataModule.h"
#include "core/settings/Log.h"
#include "core/text/Decimal.h"
#include "core/text/Textos.h"
#include "invoicing/DriverFiscal.h"
#include "invoicing/FactCalcColumnas.h"
#include "vouchers/ComprobantesAplicaciones.h"
#include "vouchers/ComprobantesColumnas.h"
#include "vouchers/ComprobantesEscritura.h"

#include <QSqlQuery>
#include <QSqlRecord>

#include <memory>

namespace trv {

namespace {

// Each row fills a newly built R, so no value carries over from the row before. The vector keeps
// the order of the query and is empty when nothing matches.
template <class R>
std::vector<R> LeerFilas(const ColumnMap<R>& mapa, const QString& sql)
{
    std::vector<R> filas;
    QSqlQuery q = Conexion().query(sql);
    while (q.next()) {
        R r;
        mapa.leer(q.record(), r);
        filas.push_back(std::move(r));
    }
    return filas;
}

// Model 24 prints names and addresses of at most 24 characters and no
// article codes.
constexpr int kModeloCorto = 24;

// Serves the log texts only; the driver receives the doubles themselves.
QString Real(double v) { return FormatFloat(QString(), v); }

// The log block of a call the printer refused: the call, the driver's text
// and the arguments sent.
void LogFallaFiscal(const QString& metodo, bool blanco, const QString& errorDesc, const QStringList& params)
{
    // The flag blanco only decides whether a space follows the method name; it changes nothing
    // else in the block.
    QString t = QStringLiteral("Error Controlador Fiscal metodo : ") + metodo +
                (blanco ? QStringLiteral(" ") : QString()) + QLatin1Char('\r') + QStringLiteral("Msj: ") + errorDesc +
                QLatin1Char('\r') + QStringLiteral("Params : ");
    // Each argument takes its own line; the indent and the name are already in the text the caller
    // passes.
    for (const QString& p : params)
        t += QLatin1Char('\r') + p;
    AgregaLOG(t);
}

// One bridge operation on the driver: its progress, its error box, and the
// closing step that always hides the progress and ends the driver.
class Operacion {
public:
    // Keeps a reference to P, not a copy, so the caller's P must outlive the operation. A null
    // progreso is accepted and simply shows nothing.
    Operacion(const TPreguntasPantalla& P, Progreso* progreso, const QString& caption)
        : m_p(P), m_progreso(progreso), m_caption(caption)
    {}
    // Runs on every return after the object is built, a refused call included, so the senders can
    // return early without any cleanup of their own. The driver is still null if Preparar never
    // got to make it.
    ~Operacion()
    {
        if (m_progreso)
            m_progreso->Terminar();
        if (m_driver)
            m_driver->Finalizar();
    }
    // Not copyable, because the destructor ends the progress and the driver, which must happen
    // once per operation.
    Operacion(const Operacion&) = delete;
    Operacion& operator=(const Operacion&) = delete;

    // The common setup: progress at 1, the driver made on the point of
    // sale's model and port and started, a document left open discarded.
    // False, with the driver's text told, when it cannot be used.
    bool Preparar(const TRPtoVtaDatosFiscales& df)
    {
        Avanzar(1);
        m_driver = CrearDriverFiscal();
        // An identifier such as " 24 " gives model 24; empty text or text that is not a whole
        // number gives 0, and the driver then decides whether it accepts that model.
        bool esNumero = false;
        const int modelo = df.IdImpFiscal.trimmed().toInt(&esNumero);
        m_driver->SetModelo(esNumero ? modelo : 0);
        // SetModelo is checked through Error(), unlike Inicializar below, which answers with its
        // result.
        if (m_driver->Error() != 0) {
            Avisar();
            return false;
        }
        // The port and the speed have to be set before Inicializar, which starts the driver with
        // them.
        m_driver->SetPuerto(df.Puerto);
        m_driver->SetBaudios(9600);
        if (!m_driver->Inicializar()) {
            Avisar();
            return false;
        }
        m_driver->CancelarComprobante();
        return true;
    }
    void Avanzar(int posicion)
    {
        // Long vouchers would run past the end, so the position is clamped. Sending stands at 1 +
        // 20 + 30 = 51 when the items begin and adds 2 for each; the 25th would make 101 and stays
        // at 100.
        m_pos = qBound(0, posicion, 100);
        if (m_progreso) {
            // Iniciar is called once, at the first position reported; later calls only move the
            // bar.
            if (!m_iniciado)
                m_progreso->Iniciar(m_pos, 100);
            m_iniciado = true;
            m_progreso->Avanzar(m_pos, m_caption);
        }
    }
    void Sumar(int n) { Avanzar(m_pos + n); }
    // Reads the text from the driver, so it may be called only once Preparar has made one; the
    // same holds for Fallo and D().
    void Avisar() const { m_p.Aviso(MsgKind::Error, m_driver->ErrorDesc()); }
    // A refused call: its log block and the driver's text told.
    void Fallo(const QString& metodo, bool blanco, const QStringList& params) const
    {
        LogFallaFiscal(metodo, blanco, m_driver->ErrorDesc(), params);
        Avisar();
    }
    TDriverFiscal& D() { return *m_driver; }

private:
    const TPreguntasPantalla& m_p;
    Progreso* m_progreso;
    QString m_caption;
    // Empty until Preparar makes the driver; owned here, and ended by the destructor before it is
    // freed.
    std::unique_ptr<TDriverFiscal> m_driver;
    int m_pos = 0;
    bool m_iniciado = false;
};

} // namespace

// A type not listed gives 0, which belongs to neither group below and does not count as a credit
// note.
quint8 GetEqTipoCompIFUniversal(quint8 TipoSis)
{
    switch (TipoSis) {
    case 12: return 1;
    case 13: return 2;
    case 15: return 4;
    case 16: return 5;
    case 18: return 7;
    case 19: return 8;
    default: return 0;
    }
}

// Several system codes share one driver code: 4 and 5 both give 3, 9 and 16 both give 6. Any code
// not listed is sent as 99, so an unknown payment kind does not stop the voucher.
quint8 GetEqTipoModoPagoIFUniversal(quint8 TipoModoPagoSis)
{
    switch (TipoModoPagoSis) {
    case 3: return 8;
    case 4:
    case 5: return 3;
    case 6: return 20;
    case 7: return 23;
    case 9:
    case 16: return 6;
    case 15: return 21;
    default: return 99;
    }
}

// Code 2 and any unlisted code both give 0, so the result does not tell them apart.
int GetEqRespIVAIFUniversal(int CodCondIVA)
{
    switch (CodCondIVA) {
    case 1: return 4;
    case 2: return 0;
    case 4: return 3;
    case 7: return 1;
    default: return 0;
    }
}

// Only 99 depends on the kind of voucher: it gives 1 on a credit note and 4 otherwise. Unlisted
// codes are treated as 80.
int GetEqTipoDocIFUniversal(int TipoDocEmpresa, bool NotaCredito)
{
    switch (TipoDocEmpresa) {
    case 80: return 0;
    case 96: return 1;
    case 99: return NotaCredito ? 1 : 4;
    default: return 0;
    }
}

// These take the driver's type, not the system's, so GetEqTipoCompIFUniversal comes first. System
// type 18, for example, becomes 7, which is both first group and credit note. The first group
// decides the price figure and whether customer data is compulsory; the second group gets the
// footer.
bool EsPrimerGrupoIFUniversal(int TipoIF) { return TipoIF == 1 || TipoIF == 4 || TipoIF == 7; }
bool EsSegundoGrupoIFUniversal(int TipoIF) { return TipoIF == 2 || TipoIF == 5 || TipoIF == 8; }
bool EsNotaCreditoIFUniversal(int TipoIF) { return TipoIF == 7 || TipoIF == 8; }

bool TDtTrvImpFiscales::AbrirQuerysCalc(qint32 IdComprobante)
{
    // Everything is emptied before the id is checked, because the object is reused: otherwise a
    // failed load would leave the previous voucher's rows in place.
    Cab = TRComprobanteCalc();
    PorcDescuentoNulo = true;
    Lineas.clear();
    OtrosTributos.clear();
    TasasIva.clear();
    Cobros.clear();
    if (IdComprobante == 0)
        return false;
    const QString id = N(IdComprobante);
    bool hay = false;
    {
        QSqlQuery q = Conexion().query(trv::Lineas({QStringLiteral("SELECT *"), QStringLiteral("FROM ComprobantesCalc"),
                                                    QStringLiteral("WHERE (Id_Comp = ") + id + QLatin1Char(')')}));
        if (q.next()) {
            hay = true;
            ColumnasComprobanteCalc().leer(q.record(), Cab);
            // Kept apart from the mapped record because the general discount is sent whenever this
            // column is not null, even if its amount is zero.
            PorcDescuentoNulo = Fila(q.record()).v("PorcDescuento").isNull();
        }
    }
    // The order matters for printing: a line with negative quantity is applied to the item just
    // sent, so it must come right after that item. Rows marked deleted (22) are left out.
    Lineas = LeerFilas(ColumnasCompDetalleCalc(),
                       trv::Lineas({QStringLiteral("SELECT *"), QStringLiteral("FROM CompDetallesCalc"),
                                    QStringLiteral("WHERE (Id_Comp = ") + id + QStringLiteral(")AND NOT(Estado = 22)"),
                                    QStringLiteral("ORDER BY Id_CompDetalleCalc")}));
    OtrosTributos = LeerFilas(ColumnasCompCalcOtroTributo(),
                              trv::Lineas({QStringLiteral("SELECT *"), QStringLiteral("FROM CompCalcOtrosTributos"),
                                           QStringLiteral("WHERE (Id_Comp = ") + id + QLatin1Char(')')}));
    TasasIva = LeerFilas(
        ColumnasCompIVA(),
        trv::Lineas({QStringLiteral("SELECT *"), QStringLiteral("FROM ComprobantesTasasIva"),
                     QStringLiteral("WHERE (Id_Comprobante = ") + id + QStringLiteral(")AND NOT(Estado = 22)")}));
    // Read field by field, since ModoPago is worked out by a database function in the query.
    QSqlQuery q = Conexion().query(trv::Lineas(
        {QStringLiteral("SELECT *,"), QStringLiteral("       GetNombreAbrevTipoMovCaja(TipoMovCaja)AS ModoPago"),
         QStringLiteral("FROM CompCalcCobroMixto"),
         QStringLiteral("WHERE (Id_Comp = ") + id + QStringLiteral(")AND NOT(Estado = 22)"),
         QStringLiteral("ORDER BY Id_CompCalcCobroMixto")}));
    while (q.next()) {
        const Fila f(q.record());
        TRCobroParteFiscal c;
        c.Importe = f.d("Importe");
        c.TipoMovCaja = quint8(f.u("TipoMovCaja"));
        c.Cuotas = qint16(f.i64("Cuotas"));
        c.ModoPago = f.s("ModoPago");
        Cobros.push_back(c);
    }
    // Tells only whether the header was found; a voucher without lines or payments still returns
    // true.
    return hay;
}

bool TDtTrvImpFiscales::PreparaDatosFiscales(qint32 IdPtoVta)
{
    // Cleared first, so that a point of sale without data does not keep the printer settings of
    // the one before.
    DatosFiscales = TRPtoVtaDatosFiscales();
    if (IdPtoVta == 0)
        return false;
    // If a point of sale has several rows not marked deleted, the one with the lowest
    // Id_PtoVtaFiscal is used.
    QSqlQuery q = Conexion().query(
        trv::Lineas({QStringLiteral("SELECT * FROM PuntosDeVentasDatosFiscales"),
                     QStringLiteral("WHERE (Id_PtoVta = ") + N(IdPtoVta) + QStringLiteral(")AND NOT(Estado = 22)"),
                     QStringLiteral("ORDER BY Id_PtoVtaFiscal LIMIT 1")}));
    if (!q.next())
        return false;
    ColumnasPtoVtaDatosFiscales().leer(q.record(), DatosFiscales);
    return true;
}

TDtTrvImpFiscales& DtTrvImpFiscales()
{
    // Built on first use and kept for the rest of the run. Operations must not overlap, since
    // loading another voucher replaces the lines and payments being sent.
    static TDtTrvImpFiscales dm;
    return dm;
}

bool EnviarComprobanteAControladorFiscal(qint32 IdComp, const TPreguntasPantalla& P, Progreso* progreso)
{
    TDtTrvImpFiscales& dm = DtTrvImpFiscales();
    // A missing header, or missing fiscal data further down, returns false with no message from
    // here; a driver refusal that ends the sending is told first.
    if (!dm.AbrirQuerysCalc(IdComp))
        return false;
    const TRComprobanteCalc cab = dm.Cab;
    const int tipo = GetEqTipoCompIFUniversal(cab.Tipo);
    const bool notaCredito = EsNotaCreditoIFUniversal(tipo);
    const bool primerGrupo = EsPrimerGrupoIFUniversal(tipo);
    const int respIva = GetEqRespIVAIFUniversal(cab.CodCondIVA);
    int tipoDoc = GetEqTipoDocIFUniversal(cab.TipoDocEmpresa, notaCredito);
    if (!dm.PreparaDatosFiscales(cab.IdPtoVta))
        return false;
    const TRPtoVtaDatosFiscales df = dm.DatosFiscales;

    Operacion op(P, progreso, kCaptionEnvioFiscal);
    if (!op.Preparar(df))
        return false;
    TDriverFiscal& d = op.D();
    const bool modeloCorto = d.Modelo() == kModeloCorto;
    op.Sumar(20);

    // The comparison is strict: with a limit of 1000, a total of 999.99 goes without customer data
    // and a total of 1000 needs it. First-group vouchers and credit notes send the data whatever
    // the total.
    const bool anonima = !primerGrupo && !notaCredito && df.ImporteMaxVentaAnonima > cab.TotalFinal;
    if (!anonima) {
        QString nombre = cab.EmpresaNombre;
        QString documento = SoloNumerosEnteros(cab.CUIT);
        QString direccion = cab.DIRECCION;
        // Credit notes get placeholders for blank customer fields; other vouchers send them as
        // they are.
        if (notaCredito) {
            if (nombre.isEmpty())
                nombre = QStringLiteral("Cliente");
            if (documento.isEmpty())
                documento = QStringLiteral("0");
            if (direccion.isEmpty())
                direccion = QStringLiteral("-");
            if (tipoDoc == 4)
                tipoDoc = 1;
        }
        // The constant serves here as a length, while above it is compared as a model number, so
        // the two uses cannot be changed separately. The cut comes before the call, so the log
        // shows the text actually sent.
        if (modeloCorto) {
            nombre = nombre.left(kModeloCorto);
            direccion = direccion.left(kModeloCorto);
        }
        if (!d.DatosCliente(nombre, tipoDoc, documento, respIva, direccion)) {
            op.Fallo(QStringLiteral("DatosCliente"), true,
                     {QStringLiteral("  aNombre = ") + nombre,
                      QStringLiteral("  aTipoDeDocumento = ") + QString::number(tipoDoc),
                      QStringLiteral("  aDocumento = ") + documento,
                      QStringLiteral("  aResponsIVA = ") + QString::number(respIva),
                      QStringLiteral("  aDireccion = ") + direccion});
            return false;
        }
    }

    if (notaCredito) {
        QString ids;
        // The list is placed directly after IN, so it has to bring its own parentheses. Without
        // affected invoices the credit note goes on with no reference.
        if (GetWhereInIdsComprobantesAfectantosFromCompAfectantes(IdComp, FacturasDeVenta, ids)) {
            QSqlQuery q = Conexion().query(trv::Lineas(
                {QStringLiteral("SELECT TipoComprobante AS Tipo, "),
                 QStringLiteral("       CONCAT(LPAD(NroPtoVta,5,'0'),'-',LPAD(NroComprobante,8,'0'))AS Nro"),
                 QStringLiteral("FROM Comprobantes"),
                 QStringLiteral("WHERE (Id_Comprobante IN") + ids + QStringLiteral(");")}));
            // The query is read to its end before the driver is called. Point of sale 3 with
            // number 145 arrives as 00003-00000145.
            std::vector<std::pair<int, QString>> refs;
            while (q.next()) {
                const Fila f(q.record());
                refs.emplace_back(GetEqTipoCompIFUniversal(quint8(f.u("Tipo"))), f.s("Nro"));
            }
            for (const auto& [t, nro] : refs)
                d.DocumentoDeReferencia2g(t, nro);
        }
    }

    // Customer data and references are given before this call, the items after it.
    if (!d.AbrirComprobante(tipo)) {
        op.Fallo(QStringLiteral("AbrirComprobante"), true,
                 {QStringLiteral("  aTipoDeComprobante = ") + QString::number(tipo)});
        return false;
    }
    op.Sumar(30);

    for (const TRCompDetalleCalc& l : dm.Lineas) {
        op.Sumar(2);
        const QString codigo = modeloCorto || l.CodigoArticulo.isEmpty() ? QStringLiteral("--") : l.CodigoArticulo;
        // First-group vouchers send TotalSinImpuestoIncluido, the rest TotalImpuestoIncluidoFinal;
        // a discount line takes its amount by the same rule.
        const double precio = primerGrupo ? l.TotalSinImpuestoIncluido : l.TotalImpuestoIncluidoFinal;
        // The negative quantity only marks the line as a discount; it is not sent itself. A
        // quantity of zero still goes as an item.
        if (l.Cantidad < 0) {
            // A discount on the item before it; the lines after it are
            // printed as well.
            d.ImprimirDescuentoUltimoItem(l.Descripcion, precio);
            continue;
        }
        if (!d.ImprimirItem2g(l.Descripcion, l.Cantidad, precio, l.PorcAlicuotaIVA, 0, 0, 7, 0, 1, codigo, 0, 7)) {
            op.Fallo(QStringLiteral("ImprimirItem2g"), true,
                     {QStringLiteral("  Descripcion = ") + l.Descripcion,
                      QStringLiteral("  Cantidad = ") + Real(l.Cantidad),
                      QStringLiteral("  Precio = ") + FormatFloat(QStringLiteral("0.000"), precio),
                      QStringLiteral("  IVA = ") + Real(l.PorcAlicuotaIVA),
                      QStringLiteral("  g2CodigoInterno = ") + codigo});
            // Leaves without closing the document; the CancelarComprobante in the next Preparar
            // discards whatever is still open.
            return false;
        }
    }

    op.Sumar(10);
    if (!dm.PorcDescuentoNulo) {
        // The percentage travels as the description text and the amount as the figure. It has to
        // follow the last item and precede the payments.
        if (!d.ImprimirDescuentoGeneral(cab.PorcDescuento, cab.ImporteDescuentoFRM)) {
            op.Fallo(QStringLiteral("ImprimirDescuentoGeneral"), false,
                     {QStringLiteral("  aDescripcion = ") + cab.PorcDescuento,
                      QStringLiteral("  aMonto = ") + Real(cab.ImporteDescuentoFRM)});
            return false;
        }
    }

    for (const TRCobroParteFiscal& c : dm.Cobros) {
        op.Sumar(2);
        // The driver's code is worked out once, so the log shows the one that was sent.
        const int codigo = GetEqTipoModoPagoIFUniversal(c.TipoMovCaja);
        if (!d.ImprimirPago2g(QString(), c.Importe, QString(), codigo, c.Cuotas, QString(), QString())) {
            op.Fallo(QStringLiteral("ImprimirPago2g"), false,
                     {QStringLiteral("  g2Descripcion = "), QStringLiteral("  g2monto = ") + Real(c.Importe),
                      QStringLiteral("  g2DescripcionAdicional = "),
                      QStringLiteral("  g2CodigoFormaPago = ") + QString::number(codigo),
                      QStringLiteral("  g2Cuotas = ") + QString::number(c.Cuotas), QStringLiteral("  g2Cupones = "),
                      QStringLiteral("  g2Referencia = ")});
            return false;
        }
    }

    // The footer must be in place before the closing below. Only types 2, 5 and 8 carry it, the
    // second line showing the VAT contained in the total.
    if (EsSegundoGrupoIFUniversal(tipo)) {
        d.EspecificarPie(1, kPieFiscalLinea1);
        d.EspecificarPie(2,
                         QStringLiteral("IVA Contenido : ") + FormatFloat(QStringLiteral("0.000"), cab.ImporteIVAFRM));
    }

    // A voucher the printer did not close has no number of its own: the
    // last number would be the previous voucher's.
    d.CerrarComprobante();
    // Success of the closing is judged by Error(), and checked before the number is asked for.
    if (d.Error() != 0) {
        op.Avisar();
        return false;
    }
    const double numero = d.UltimoComprobante(tipo);
    // A zero or negative number is refused as well, so it never reaches the voucher.
    if (d.Error() != 0 || numero <= 0) {
        op.Avisar();
        return false;
    }
    // Passing through qint64 gives plain digits: 1234567 stays 1234567, whereas Qt's default text
    // for a double would be 1.23457e+06. The document is already printed by now, so a false result
    // here does not mean that nothing came out.
    const bool hecho = SetNroCompEnSistema(IdComp, QString::number(qint64(numero)));
    op.Avanzar(100);
    return hecho;
}

bool ObtenerCopiaComprobanteDeControladorFiscal(qint32 IdComprobante, const TPreguntasPantalla& P, Progreso* progreso)
{
    TDtTrvImpFiscales& dm = DtTrvImpFiscales();
    if (!dm.AbrirQuerysCalc(IdComprobante))
        return false;
    const int tipo = GetEqTipoCompIFUniversal(dm.Cab.Tipo);
    // Text that is not entirely a number becomes 0, and the copy is still requested with it.
    const double numero = dm.Cab.Numero.trimmed().toDouble();
    if (!dm.PreparaDatosFiscales(dm.Cab.IdPtoVta))
        return false;
    Operacion op(P, progreso, kCaptionCopiaFiscal);
    if (!op.Preparar(dm.DatosFiscales))
        return false;
    op.Sumar(50);
    const bool hecho = op.D().CopiarComprobante(tipo, numero);
    // A refusal is told but does not return at once: the progress still reaches 100 before the
    // destructor hides it.
    if (!hecho)
        op.Avisar();
    op.Avanzar(100);
    return hecho;
}

bool ObtenerCopiaCierreZDeControladorFiscal(const TRComprobante& Cierre, const TPreguntasPantalla& P,
                                            Progreso* progreso)
{
    TDtTrvImpFiscales& dm = DtTrvImpFiscales();
    // The number and point of sale come from the closing passed in, so AbrirQuerysCalc is not
    // called and dm.Cab must not be used here.
    const int numero = Cierre.NroComprobante.str().trimmed().toInt();
    if (!dm.PreparaDatosFiscales(Cierre.IdPtoVta))
        return false;
    Operacion op(P, progreso, kCaptionCopiaFiscal);
    if (!op.Preparar(dm.DatosFiscales))
        return false;
    op.Sumar(50);
    // The call takes a range, so giving the same number at both ends asks for one closing: 12 to
    // 12 copies only number 12.
    const bool hecho = op.D().ReporteZNumeros(numero, numero, 0);
    if (!hecho)
        op.Avisar();
    op.Avanzar(100);
    return hecho;
}

} // namespace trv
