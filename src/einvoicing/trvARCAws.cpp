/*
 * Authorises a stored sales voucher with the tax agency and records the authorisation code and
 * number it gets. PrepararComprobanteFE loads the voucher's calculated rows into one shared data
 * module, checks them and returns everything the request needs; AutorizarComprobanteFE_trvARCAws
 * then logs in, takes a named lock, asks for the agency's last number, sends the request and
 * stores the outcome in one transaction. If the agency is ahead of the local records, its last
 * voucher is read back and compared first. The rows in the data module belong to whichever voucher
 * was loaded last, so AbrirQuerysCalc must come before ImportesFE.
 */
#include "einvoicing/trvARCAws.h"

#include "core/data/Bloqueos.h"
#include "core/data/Consulta.h"
#include "core/data/ConsultasImpositivas.h"
#include "core/data/DataModule.h"
#include "core/data/Divisas.h"
#include "core/data/FiltrosGrals.h"
#include "core/data/RegistroEmpresa.h"
#include "core/settings/IniSistema.h"
#include "core/settings/Log.h"
#include "core/settings/LogFalla.h"
#include "core/seam/Seam.h"
#include "core/text/ImporteExacto.h"
#include "core/text/SqlTexto.h"
#include "core/text/Textos.h"
#include "core/text/Validaciones.h"
#include "einvoicing/CertificadoFE.h"
#include "einvoicing/Twsfev1.h"
#include "einvoicing/bindings/LoginCms1.h"
#include "einvoicing/bindings/Wsfev1Soap.h"
#include "vouchers/Comprobantes.h"
#include "vouchers/ComprobantesAplicaciones.h"
#include "vouchers/ComprobantesEscritura.h"
#include "vouchers/ComprobantesLectura.h"
#include "vouchers/OtrosTributos.h"
#include "vouchers/TComprobantes.h"

#include <QSqlQuery>
#include <QStringList>

#include <cmath>
#include <memory>

namespace trv {

// Set by SetCRT and by each authorisation run from the point of sale's setting. The run itself
// decides by its own copy, prep->Prueba, so changing this flag midway does not redirect it.
bool trvARCAwsTestMode = false;

// One instance for the whole program, created on first use. It holds a single certificate and a
// single voucher's rows, so work on two vouchers must not be interleaved.
TDtModtrvARCAws& DtModtrvARCAws()
{
    static TDtModtrvARCAws dm;
    return dm;
}

namespace {

// Holds the chooser installed with SetSelectorComprobantesAsociar. While it is empty,
// PrepararComprobanteFE uses SelectorPorDefecto.
TSelectorComprobantes& Selector()
{
    static TSelectorComprobantes s;
    return s;
}

// Copies each record out, so the rows remain usable after the query object is gone. A result
// without rows gives an empty list, not an error.
QList<QSqlRecord> Filas(const QString& sql)
{
    QList<QSqlRecord> r;
    QSqlQuery q = Conexion().query(sql);
    while (q.next())
        r.append(q.record());
    return r;
}

// The digits of a text as a whole number; 0 when there are none (or too many).
qint64 DigitosEntero(const QString& s)
{
    bool ok = false;
    // Only 18 characters are converted: the largest such number, 999999999999999999, is below the
    // qint64 limit of about 9.22e18, so it cannot overflow. Longer input is cut to its first 18
    // digits.
    const qint64 n = SoloNumerosEnteros(s).left(18).toLongLong(&ok);
    return ok ? n : 0;
}

// A date of 0 means no date and gives an empty text instead of a day at the start of the calendar.
// 5 March 2024 becomes "20240305", the form used for dates in the request and in comparisons.
QString Aaaammdd(TDateTime f) { return f == 0 ? QString() : ToQDate(f).toString(QStringLiteral("yyyyMMdd")); }

// Cuts and does not round: 10.999 becomes 10.99. The cents lost this way are what ImportesFE later
// moves into the taxed net. CentavosFE, used for comparing, rounds instead.
ImporteExacto Centavos(double v) { return ImporteExacto::DesdeReal(v).truncado(2); }

// The modeless notice for the run's length.
class AvisoProceso {
public:
    explicit AvisoProceso(const QString& texto)
    {
        UserSeam().showProcessNotice(NoticeKind::ElectronicInvoice, QString(), texto);
    }
    // Being in the destructor, this runs on each early return and on exceptions too, so the notice
    // does not outlast the run.
    ~AvisoProceso() { UserSeam().processNotice(QString(), QString()); }
};

const QString kMsgPendientes =
    QStringLiteral("Existen comprobantes pendientes de Autorizar con Fecha anterior al que se intenta autorizar.\n"
                   "Autorize dichos comprobantes.");
const QString kMsgAsociar = QStringLiteral("Debe asociar alguna Factura para la Autorizar el comprobante.");
const QString kMsgServicioARCA = QStringLiteral("ARCA interrumpió su servicio de Facturación Electrónica.");


// The voucher as the windows name it ("FA A 0005-00000123").
QString NombreComprobanteFE(qint32 IdComp)
{
    return Valor<QString>(QStringLiteral("SELECT GetNombreAbrevYNroLegalComprobante(") + N(IdComp) + QLatin1Char(')'));
}

// The ids offered whole, one voucher a line, through the caller's Confirmar.
std::optional<QString> SelectorPorDefecto(const QString& titulo, const QString& ids, const TPreguntasPantalla& p)
{
    // The user can only accept the whole list or refuse it, there is no picking of single
    // vouchers. Refusal gives nullopt; acceptance returns the ids text unchanged, parentheses
    // included.
    QStringList lineas{titulo};
    // Parentheses are taken off the list first because the IN(...) around it brings its own.
    QSqlQuery q = Conexion().query(Lineas({
        QStringLiteral("SELECT GetNombreAbrevYNroLegalComprobante(Id_Comprobante) AS Nombre, Fecha, Total"),
        QStringLiteral("FROM Comprobantes"),
        QStringLiteral("WHERE (Id_Comprobante IN(") +
            LimpiarWhereINIds(QString(ids).remove(QLatin1Char('(')).remove(QLatin1Char(')'))) + QStringLiteral("))"),
        QStringLiteral("ORDER BY Fecha, Id_Comprobante"),
    }));
    while (q.next()) {
        const Fila f(q.record());
        lineas << f.s("Nombre") + QStringLiteral(" - ") +
                      ToQDate(f.fecha("Fecha")).toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" - ") +
                      QString::number(f.d("Total"), 'f', 2);
    }
    if (!p.PedirConfirmacion(lineas.join(QLatin1Char('\n'))))
        return std::nullopt;
    return ids;
}

} // namespace

// Finds the highest number stored as authorised for one agency type and point of sale in the
// active company. It filters on TipoAFIP and not on the system's own type, since several of those
// may share one agency sequence. The voucher being authorised is left out so it cannot be compared
// with itself.
qint64 UltimoAutorizadoEnSistema(qint32 IdComp, int TC, int PtoVta)
{
    // The number is a text column in effect, hence the CAST: compared as text, "99" would rank
    // above "100" and the maximum would be wrong.
    return Valor<qint64>(Lineas({
        QStringLiteral("SELECT MAX(CAST(c.NroComprobante AS UNSIGNED))"),
        QStringLiteral("FROM Comprobantes c"),
        QStringLiteral("  JOIN TiposComprobantes t ON (t.Tipo = c.TipoComprobante)"),
        QStringLiteral("  JOIN ComprobantesCalc cc ON (cc.Id_Comp = c.Id_Comprobante)"),
        QStringLiteral("WHERE (c.Id_Entidad = ") + N(GetIdEntidadActiva()) + QLatin1Char(')'),
        QStringLiteral("  AND (t.TipoAFIP = ") + N(TC) + QLatin1Char(')'),
        QStringLiteral("  AND (CAST(c.NroPtoVta AS UNSIGNED) = ") + N(PtoVta) + QLatin1Char(')'),
        QStringLiteral("  AND (cc.Autorizado = 1)"),
        QStringLiteral("  AND (c.Id_Comprobante <> ") + N(IdComp) + QLatin1Char(')'),
        QStringLiteral("  AND NOT(c.Estado = 22)"),
    }));
}

// Passing an empty selector brings back the default yes-or-no question.
void SetSelectorComprobantesAsociar(TSelectorComprobantes selector) { Selector() = std::move(selector); }

QString DireccionLoginFE(bool prueba) { return prueba ? DireccionLoginPrueba() : DireccionLoginProduccion(); }

QString DireccionWsfeFE(bool prueba) { return prueba ? DireccionWsfePrueba() : DireccionWsfeProduccion(); }

bool GetCRTFromTable(int IdPtoVta, QString& CrtFile, QString& KeyFile)
{
    TDtModtrvARCAws& dm = DtModtrvARCAws();
    // Old certificate and outputs are dropped before anything can fail, so after a false result no
    // data of another point of sale remains.
    dm.Certificado.reset();
    CrtFile.clear();
    KeyFile.clear();
    if (IdPtoVta == 0)
        return false;
    auto c = std::make_shared<TCertificadoFE>(GetIdEntidadActiva(), IdPtoVta);
    if (!c->Valido())
        return false;
    // Both values are read before c is moved from. The module then keeps the certificate object
    // alive until LiberarCRT or the next call replaces it.
    CrtFile = c->Crt();
    KeyFile = c->Key();
    dm.Certificado = std::move(c);
    return true;
}

// Loads the certificate into the shared module; LiberarCRT is its counterpart. A point of sale of
// 0 returns false with no message and leaves the module as it was, whereas an unusable certificate
// is reported to the user.
bool SetCRT(int IdPtoVta, const TPreguntasPantalla& p)
{
    TDtModtrvARCAws& dm = DtModtrvARCAws();
    if (IdPtoVta == 0)
        return false;
    // The test flag is set before the certificate is looked for, so it changes even when the
    // method goes on to fail.
    trvARCAwsTestMode = GetWRegFETest(IdPtoVta);
    dm.CRT.clear();
    dm.CRTKEY.clear();
    if (!GetCRTFromTable(IdPtoVta, dm.CRT, dm.CRTKEY)) {
        p.Aviso(MsgKind::Error, kMsgSinCertificados);
        return false;
    }
    return true;
}

// Clears the texts and releases the module's share of the certificate. Calling it twice does no
// harm.
void LiberarCRT()
{
    TDtModtrvARCAws& dm = DtModtrvARCAws();
    dm.CRT.clear();
    dm.CRTKEY.clear();
    dm.Certificado.reset();
}

// Empties the module and loads one voucher's rows into it. ImportesFE and PrepararComprobanteFE
// dereference CompCalc without a test, so they may run only after this has returned true.
bool AbrirQuerysCalc(qint32 IdComprobante)
{
    TDtModtrvARCAws& dm = DtModtrvARCAws();
    dm.Vaciar();
    if (IdComprobante == 0)
        return false;
    const QString id = N(IdComprobante);
    const QList<QSqlRecord> calc = Filas(Lineas({QStringLiteral("SELECT *"), QStringLiteral("FROM ComprobantesCalc"),
                                                 QStringLiteral("WHERE (Id_Comp = ") + id + QLatin1Char(')')}));
    dm.CompDetCalc =
        Filas(Lineas({QStringLiteral("SELECT *"), QStringLiteral("FROM CompDetallesCalc"),
                      QStringLiteral("WHERE (Id_Comp = ") + id + QStringLiteral(")AND NOT(Estado = 22)")}));
    dm.CompCalcOTributos = Filas(Lineas({QStringLiteral("SELECT *"), QStringLiteral("FROM CompCalcOtrosTributos"),
                                         QStringLiteral("WHERE (Id_Comp = ") + id + QLatin1Char(')')}));
    // With EsPalundo the rows are grouped into one per PorcIVA. Summing at six decimals before
    // cutting keeps fractions that row-by-row cuts would lose: 0.336 and 0.336 give 0.672, cut to
    // 0.67, while cutting each first would give 0.66.
    if (LeerINIBool(SeccionIniSistema(), QStringLiteral("EsPalundo")))
        dm.CompTasasIVA = Filas(Lineas({
            QStringLiteral("SELECT Id_CompTasasIVA, Id_Comprobante, Id_TasaIVA, PorcIVA,"),
            QStringLiteral("       TRUNCATE(SUM(CAST(BaseImp AS DECIMAL(24,6))),2)AS BaseImp, ImpNoGrabado,"),
            QStringLiteral("       TRUNCATE(SUM(CAST(ImporteIVA AS DECIMAL(24,6))),2)AS ImporteIVA, Estado"),
            QStringLiteral("FROM ComprobantesTasasIVA"),
            QStringLiteral("WHERE (Id_Comprobante = ") + id + QStringLiteral(")AND NOT(Estado = 22)"),
            QStringLiteral("GROUP BY PorcIVA"),
            QStringLiteral("ORDER BY Id_TasaIVA;"),
        }));
    else
        dm.CompTasasIVA =
            Filas(Lineas({QStringLiteral("SELECT *"), QStringLiteral("FROM ComprobantesTasasIva"),
                          QStringLiteral("WHERE (Id_Comprobante = ") + id + QStringLiteral(")AND NOT(Estado = 22)"),
                          QStringLiteral("ORDER BY Id_CompTasasIVA")}));
    dm.CompDatosExpImp = Filas(Lineas({QStringLiteral("SELECT *"), QStringLiteral("FROM CompCalcExpImp"),
                                       QStringLiteral("WHERE (Id_Comp = ") + id + QLatin1Char(')')}));
    // Without a ComprobantesCalc row CompCalc stays unset, though the detail lists above may
    // already be filled; callers should go by the return value alone.
    if (calc.isEmpty())
        return false;
    dm.CompCalc = calc.first();
    return true;
}

namespace {

// Only builds the texts and runs nothing, so that callers can add further statements to the same
// transaction. The Autorizado flag lives in both ComprobantesCalc and ComprobantesINX and the two
// must change together.
QStringList SentenciasAutorizo(qint32 IdComp, bool Autorizado, const QString& CAE, TDateTime FechaVtoCAE)
{
    const QString id = N(IdComp);
    return {
        Lineas({QStringLiteral("UPDATE ComprobantesCalc"),
                QStringLiteral("  SET Autorizado:= ") + QString::number(Autorizado ? 1 : 0) + QLatin1Char(','),
                QStringLiteral("      CAIE      := ") + StrMySqlStr(CAE) + QLatin1Char(','),
                QStringLiteral("      CAIEVto   := ") + FechaMySqlSTR(FechaVtoCAE),
                QStringLiteral("WHERE (Id_Comp = ") + id + QStringLiteral(");")}),
        Lineas({QStringLiteral("UPDATE ComprobantesINX"),
                QStringLiteral("  SET Autorizado:= ") + QString::number(Autorizado ? 1 : 0),
                QStringLiteral("WHERE (Id_Comp = ") + id + QLatin1Char(')')}),
    };
}

// Runs the statements as one unit. An exception in the loop skips Confirmar, so no partial set
// gets committed from here.
void EjecutarJuntas(const QStringList& sentencias)
{
    Transaccion transaccion;
    for (const QString& s : sentencias)
        Conexion().exec(s);
    transaccion.Confirmar();
}

} // namespace

// Writes flag, code and due date but leaves the voucher's number alone, and can also set the flag
// back to 0. After an authorisation that assigned a number use SetAutorizoCompYNumero.
void SetAutorizoComp(qint32 IdComp, bool Autorizado, const QString& CAE, TDateTime FechaVtoCAE)
{
    EjecutarJuntas(SentenciasAutorizo(IdComp, Autorizado, CAE, FechaVtoCAE));
}

// The authorisation statements and those for the number share one transaction: a voucher marked
// authorised under a stale number would mislead UltimoAutorizadoEnSistema the next time.
void SetAutorizoCompYNumero(qint32 IdComp, const QString& CAE, TDateTime FechaVtoCAE, const QString& Nro)
{
    try {
        EjecutarJuntas(SentenciasAutorizo(IdComp, true, CAE, FechaVtoCAE) + SentenciasNroCompEnSistema(IdComp, Nro));
    } catch (const std::exception& e) {
        // The agency authorised it: what it gave must not be lost.
        LogFalla(QStringLiteral("Comprobante autorizado sin guardar: Id_Comp %1, número %2, CAE %3")
                     .arg(IdComp)
                     .arg(Nro, CAE),
                 e);
        // Rethrown after logging, so the caller cannot report success for something that was not
        // stored.
        throw;
    }
}

// The time of day is removed and the comparison is strict, so vouchers of the same day do not
// count: for 5 March at 14:30, only those dated up to 4 March are found.
int GetCantComprobantesNoAutorizadasHastaFecha(TDateTime FHasta)
{
    return Valor<int>(Lineas({
        QStringLiteral("SELECT COUNT(*)AS Result"),
        QStringLiteral("FROM Comprobantes"),
        QStringLiteral("WHERE (Fecha < ") + FechaMySqlSTR(DateOf(FHasta)) + QLatin1Char(')'),
        QStringLiteral("      AND (TipoComprobante IN(") + SetOfTiposToStrIN(FacturasDeVenta) + QStringLiteral("))"),
        QStringLiteral("      AND ") + GetFiltrosGralesSQLStr({fgIdEnt, fgEEliminado}, QString()),
        QStringLiteral("      AND EsComprobanteFENoAutorizado(Id_Comprobante)"),
    }));
}

// Turns the loaded rows into amounts whose parts add up to the total exactly. Needs a successful
// AbrirQuerysCalc. On a mismatch it returns nullopt and puts the explanation in motivo, which is
// otherwise left untouched.
std::optional<TImportesFE> ImportesFE(bool letraC, QString& motivo)
{
    const TDtModtrvARCAws& dm = DtModtrvARCAws();
    const Fila c(*dm.CompCalc);
    const bool palundo = LeerINIBool(SeccionIniSistema(), QStringLiteral("EsPalundo"));
    TImportesFE r;
    // The sign is dropped, so a total stored as -121.00 goes into the request as 121.00.
    const ImporteExacto total = Centavos(std::fabs(c.d("TotalFinal")));
    ImporteExacto iva;
    ImporteExacto trib;
    // Counts the amounts that were cut to cents, starting at one for the net itself; each VAT row
    // and each tax row used adds one. It sets how many cents the final check allows.
    int partes = 1;
    // For letter C no VAT rows are collected, so Ivas stays empty and the tax inside the prices
    // remains part of the net.
    if (!letraC) {
        for (const QSqlRecord& rec : dm.CompTasasIVA) {
            const Fila f(rec);
            TImportesFE::Iva a;
            a.Id = int(f.i64("Id_TasaIVA"));
            if (palundo && a.Id == 8)
                a.Id = 5;
            const ImporteExacto imp = Centavos(std::fabs(f.d("ImporteIVA")));
            a.BaseImp = Centavos(std::fabs(f.d("BaseImp"))).real();
            a.Importe = imp.real();
            iva += imp;
            r.Ivas.append(a);
            ++partes;
        }
    }
    for (const QSqlRecord& rec : dm.CompCalcOTributos) {
        const Fila f(rec);
        // Zero taxes are neither sent nor counted, so they do not widen the tolerance either.
        if (f.d("Importe") == 0)
            continue;
        TImportesFE::Tributo t;
        t.Id = int(f.i64("Id_GrupoAFIP"));
        t.Desc = GetDescripcionTributo(quint16(f.i64("Id_Tributo")));
        t.BaseImp = Centavos(f.d("BaseImp")).real();
        t.Alic = Centavos(f.d("Porc")).real();
        const ImporteExacto imp = Centavos(f.d("Importe"));
        t.Importe = imp.real();
        trib += imp;
        r.Tributos.append(t);
        ++partes;
    }
    const ImporteExacto totConc = letraC ? ImporteExacto() : Centavos(std::fabs(c.d("NetoNoGravadoFinal")));
    // The taxed net takes what the cuts left over, so the parts add up.
    const ImporteExacto neto = total - totConc - iva - trib;
    // For letter C totConc and iva are zero, so neto is already total - trib and the difference is
    // nil. The check below therefore has effect for the other letters only.
    const ImporteExacto netoPropio = letraC ? total - trib : Centavos(std::fabs(c.d("NetoGravadoFinal")));
    const ImporteExacto diferencia = (neto - netoPropio).abs();
    // One cent is allowed per part. With total 121.00 and a single VAT row of 21.00, neto is
    // 100.00 and partes is 2, so a stored net of 99.98 passes and one of 99.97 is refused.
    if (diferencia > ImporteExacto::DesdeReal(0.01 * partes)) {
        motivo = QStringLiteral("Los importes del comprobante no suman su total: neto gravado %1, esperado %2.")
                     .arg(netoPropio.texto(), neto.texto());
        return std::nullopt;
    }
    r.ImpTotal = total.real();
    r.ImpTotConc = totConc.real();
    // The derived net is sent, not the stored one; this is what makes the parts match ImpTotal to
    // the cent.
    r.ImpNeto = neto.real();
    r.ImpIVA = iva.real();
    r.ImpTrib = trib.real();
    return r;
}

// Gathers and checks everything about the voucher before the agency is contacted. It returns
// nullopt when the run must stop, and has then usually told the user why; a voucher without
// calculated rows and a refused CUIT question end silently. It may open dialogs through p.
std::optional<TPreparacionFE> PrepararComprobanteFE(qint32 IdComp, bool exportacionAParte, const TPreguntasPantalla& p)
{
    auto error = [&p](const QString& texto) {
        p.Aviso(MsgKind::Error, texto);
        return std::nullopt;
    };
    TPreparacionFE r;
    // 2
    if (!AbrirQuerysCalc(IdComp))
        return std::nullopt;
    const Fila c(*DtModtrvARCAws().CompCalc);
    const TDateTime fechaHora = c.fecha("FECHA_y_Hora");

    // 3
    if (!LeerINIBool(SeccionIniSistema(), QStringLiteral("NOChequeaComprobantesSinAutorizarPreviamente")) &&
        GetCantComprobantesNoAutorizadasHastaFecha(fechaHora) > 0)
        return error(kMsgPendientes);

    // 4: the company's point of sale's certificate, in a private folder.
    const int idPtoVta = int(c.i64("Id_PtoVta"));
    // The test setting is looked up only for a real point of sale; with id 0 no certificate is
    // created either, and the check below reports it.
    r.Prueba = idPtoVta != 0 && GetWRegFETest(idPtoVta);
    if (idPtoVta != 0)
        r.Certificado = std::make_shared<TCertificadoFE>(GetIdEntidadActiva(), idPtoVta);
    if (!r.Certificado || !r.Certificado->Valido())
        return error(kMsgSinCertificados);

    // 5
    r.EsFEx = c.b("EsFEx");
    // When the caller handles exports apart, the result comes back with only Prueba, Certificado
    // and EsFEx filled in. Such a caller must look at EsFEx before reading any other field.
    if (r.EsFEx) {
        if (exportacionAParte)
            return r;
        return error(QStringLiteral("Error, no existe metodo para Facture de expo"));
    }

    // 6
    r.Tipo = quint8(c.i64("Tipo"));
    r.TC = GetEqTipoCompAFIP(r.Tipo);
    r.PtoVta = int(DigitosEntero(c.s("NroPtoVta")));
    r.CuitEmisor = DigitosEntero(GetNroCUITEntidad(GetIdEntidadActiva()));
    r.NroCliente = DigitosEntero(c.s("CUIT"));
    r.FechaComp = Aaaammdd(fechaHora);

    // 7: the invoices a credit or debit note goes with.
    if (NotasDeCredito.contains(r.Tipo) || NotasDeDebito.contains(r.Tipo)) {
        // Links already stored are preferred. Only when none are found is the user offered the
        // customer's sales invoices, and the list is emptied first so that nothing left by the
        // failed look-up is used.
        if (!GetWhereInIdsComprobantesAfectantosFromCompAfectantes(IdComp, FacturasDeVenta, r.IdsAsociados)) {
            QString idsCliente;
            r.IdsAsociados.clear();
            if (GetWhereInIdsComprobantesFromEmpresa(qint32(c.i64("Id_Empresa")), 0, 0, FacturasDeVenta, {},
                                                     idsCliente)) {
                const TSelectorComprobantes& s = Selector();
                const std::optional<QString> elegidos =
                    s ? s(QStringLiteral("Asociar Comprobantes"), idsCliente, p)
                      : SelectorPorDefecto(QStringLiteral("Asociar Comprobantes"), idsCliente, p);
                // A choice is a list of ids and nothing else: it goes into a statement.
                if (elegidos && EsListaDeIds(QString(*elegidos).remove(QLatin1Char('(')).remove(QLatin1Char(')'))))
                    r.IdsAsociados = *elegidos;
            }
            // Reached with an empty list if the customer has no invoices, the user declined, or
            // the choice was not a plain id list. A note is not sent without an associated
            // invoice.
            if (r.IdsAsociados.isEmpty())
                return error(kMsgAsociar);
        }
    }

    // 8: the customer's document.
    r.DocTipo = 80;
    const double totalFinal = c.d("TotalFinal");
    if (c.i64("CodCondIVA") == 1) {
        const double limite = Valor<double>(
            QStringLiteral("SELECT ImporteLimiteVentaSinIdentificar FROM Entidades WHERE (Id_Entidad = ") +
            N(GetIdEntidadActiva()) + QLatin1Char(')'));
        // The limit itself still counts as within: with a limit of 100000.00, a total of 100000.00
        // goes as DocTipo 99 with number 0, and 100000.01 goes as 96 with the number read from the
        // CUIT column. Exact amounts are compared so that binary fractions cannot tip the
        // boundary.
        if (ImporteExacto::DesdeReal(limite) >= ImporteExacto::DesdeReal(std::fabs(totalFinal))) {
            r.DocTipo = 99;
            r.NroCliente = 0;
        } else {
            r.DocTipo = 96;
        }
    } else if (!EsCUITValido(c.s("CUIT"), false) &&
               !p.PedirConfirmacion(QStringLiteral("CUIT Incorrecto, Continua?."))) {
        return std::nullopt;
    }

    // 12, 13
    if (c.b("EsConcepto")) {
        // Concept vouchers carry a service period; the voucher's own date serves as both its start
        // and its end.
        r.Concepto = 2;
        r.FechaVtoPago = Aaaammdd(c.fecha("VENCE"));
        r.ServDesde = r.FechaComp;
        r.ServHasta = r.FechaComp;
    }
    // Must come after the EsConcepto block because it overrides it: types 201, 206 and 211 get a
    // due date even when they are not concepts, and 203, 208 and 213 lose the one they may just
    // have received.
    if (r.Tipo == 201 || r.Tipo == 206 || r.Tipo == 211)
        r.FechaVtoPago = Aaaammdd(c.fecha("VENCE"));
    else if (r.Tipo == 203 || r.Tipo == 208 || r.Tipo == 213)
        r.FechaVtoPago.clear();

    // 14, 15
    if (totalFinal == 0)
        return error(QStringLiteral("El importe del comprobante no puede ser cero(0)."));
    QString motivo;
    // Model 3 is what ImportesFE treats as letter C, with no VAT breakdown.
    std::optional<TImportesFE> importes = ImportesFE(GetModeloComprobante(r.Tipo) == 3, motivo);
    if (!importes)
        return error(motivo);
    r.Importes = *importes;

    const QString divisa = c.s("DivisaComprobante");
    // Only the first character of the currency is used, and an empty field counts as 'P', the
    // value for which no exchange rate is requested later.
    r.Divisa = divisa.isEmpty() ? 'P' : divisa.at(0).toLatin1();
    r.MonId = GetEqMonedaAFIP(r.Divisa);
    r.CotizacionPropia = c.d("CotizacionDivisaComprobante");
    r.CondIvaReceptor = GetEqCodCondicionIVAAFIP(quint8(c.i64("CodCondIVA")));
    return r;
}

// Works from the agency's type, not the system's. For the types listed it asks the user a question
// each time it is called, so call it once per request; any other type gives an empty list and asks
// nothing.
QList<QPair<QString, QString>> OpcionalesFE(int TC, const TPreguntasPantalla& p)
{
    QList<QPair<QString, QString>> r;
    switch (TC) {
    case 201:
    case 206:
    case 211: {
        const QString cbu = Valor<QString>(QStringLiteral("SELECT CBUMiPymes FROM Entidades WHERE (Id_Entidad = ") +
                                           N(GetIdEntidadActiva()) + QLatin1Char(')'));
        r.append({QStringLiteral("2101"), cbu});
        const bool sca =
            p.PedirConfirmacion(QStringLiteral("SI = TRANSFERENCIA AL SISTEMA DE CIRCULACION ABIERTA (SCA)\n"
                                               "NO = AGENTE DE DEPOSITO COLECTIVO (ADC)"));
        r.append({QStringLiteral("27"), sca ? QStringLiteral("SCA") : QStringLiteral("ADC")});
        break;
    }
    case 202:
    case 203:
    case 207:
    case 208:
    case 212:
    case 213: {
        const bool rechazo = p.PedirConfirmacion(QStringLiteral("La Nota es por Rechazo(SI), o por Ajuste(NO)?."));
        r.append({QStringLiteral("22"), rechazo ? QStringLiteral("S") : QStringLiteral("N")});
        break;
    }
    default: break;
    }
    return r;
}

// An empty text gives an empty list without a query. The ids are checked before they are joined
// into the SQL text, as they may come from a selector supplied from outside.
QList<TCompAsociadoFE> ComprobantesAsociadosFE(const QString& idsAsociados, qint64 cuitEmisor)
{
    QList<TCompAsociadoFE> r;
    if (idsAsociados.isEmpty())
        return r;
    const QString ids = QString(idsAsociados).remove(QLatin1Char('(')).remove(QLatin1Char(')'));
    ChequearListaDeIds(ids, "ComprobantesAsociadosFE");
    QSqlQuery q = Conexion().query(Lineas({
        QStringLiteral("SELECT Id_Comprobante, TipoComprobante, NroPtoVta, NroComprobante, Fecha"),
        QStringLiteral("FROM Comprobantes"),
        QStringLiteral("WHERE (Id_Comprobante IN(") + LimpiarWhereINIds(ids) + QStringLiteral("));"),
    }));
    while (q.next()) {
        const Fila a(q.record());
        // Numbers travel as double here. An eight-digit voucher number and an eleven-digit CUIT
        // are far below 2^53, up to which a double holds whole numbers exactly.
        r.append({GetEqTipoCompAFIP(quint16(a.i64("TipoComprobante"))), int(DigitosEntero(a.s("NroPtoVta"))),
                  double(DigitosEntero(a.s("NroComprobante"))), double(cuitEmisor), Aaaammdd(a.fecha("Fecha"))});
    }
    return r;
}

// The separator keeps pairs apart: point of sale 5 with type 11 gives "FE5_11_", while 51 with
// type 1 gives "FE51_1_". All workstations must build the same name, or the lock would not exclude
// them.
QString ClaseBloqueoAutorizacionFE(int PtoVta, int TipoAFIP)
{
    return QStringLiteral("FE%1_%2_").arg(PtoVta).arg(TipoAFIP);
}

namespace {

// An amount as the agency holds it: to the cent.
QString CentavosFE(double v) { return ImporteExacto::DesdeReal(v).redondeado(2).texto(); }

QString IvasFE(QStringList filas)
{
    // Sorted so that the same VAT rows in another order compare as equal. The list is taken by
    // value, so the caller's order is not disturbed.
    filas.sort();
    return QLatin1Char('[') + filas.join(QStringLiteral("; ")) + QLatin1Char(']');
}

} // namespace

// Compares field by field as text and names each mismatch with both values; an empty list means
// all compared fields agree. The CAE is not among them, so the caller tests it separately. The
// texts end up in the message shown to the user.
QStringList DiferenciasComprobanteFE(const TComprobanteConsultado& agencia, const TComprobanteFE& propio)
{
    QStringList r;
    const auto comparar = [&r](const char* campo, const QString& deAgencia, const QString& deSistema) {
        if (deAgencia != deSistema)
            r << QStringLiteral("%1 (ARCA %2, sistema %3)").arg(QLatin1String(campo), deAgencia, deSistema);
    };
    const TImportesFE& i = propio.Importes;
    // propio.Tipo must hold the agency's type code, which is why the caller fills it with TC and
    // not with the system's own type.
    comparar("CbteTipo", QString::number(agencia.CbteTipo), QString::number(propio.Tipo));
    comparar("PtoVta", QString::number(agencia.PtoVta), QString::number(propio.PtoVta));
    comparar("CbteDesde", QString::number(agencia.CbteDesde), QString::number(propio.Numero));
    comparar("CbteHasta", QString::number(agencia.CbteHasta), QString::number(propio.Numero));
    comparar("CbteFch", agencia.CbteFch, propio.Fecha);
    comparar("DocTipo", QString::number(agencia.DocTipo), QString::number(propio.DocTipo));
    comparar("DocNro", QString::number(agencia.DocNro), QString::number(propio.DocNro));
    // Amounts are compared after rounding to cents, so a double that came back as 120.99999999
    // still equals 121.00.
    comparar("ImpTotal", CentavosFE(agencia.ImpTotal), CentavosFE(i.ImpTotal));
    comparar("ImpNeto", CentavosFE(agencia.ImpNeto), CentavosFE(i.ImpNeto));
    comparar("ImpOpEx", CentavosFE(agencia.ImpOpEx), CentavosFE(i.ImpOpEx));
    comparar("ImpTotConc", CentavosFE(agencia.ImpTotConc), CentavosFE(i.ImpTotConc));
    comparar("ImpIVA", CentavosFE(agencia.ImpIVA), CentavosFE(i.ImpIVA));
    comparar("ImpTrib", CentavosFE(agencia.ImpTrib), CentavosFE(i.ImpTrib));
    QStringList ivasAgencia;
    for (const TComprobanteConsultado::Iva& a : agencia.Ivas)
        ivasAgencia << QStringLiteral("%1: %2 / %3").arg(a.Id).arg(CentavosFE(a.BaseImp), CentavosFE(a.Importe));
    QStringList ivasPropios;
    for (const TImportesFE::Iva& a : i.Ivas)
        ivasPropios << QStringLiteral("%1: %2 / %3").arg(a.Id).arg(CentavosFE(a.BaseImp), CentavosFE(a.Importe));
    comparar("Iva", IvasFE(ivasAgencia), IvasFE(ivasPropios));
    comparar("MonId", agencia.MonId, propio.MonId);
    // The exchange rate gets six decimals, as two would hide real differences between rates.
    comparar("MonCotiz", ImporteExacto::DesdeReal(agencia.MonCotiz).redondeado(6).texto(),
             ImporteExacto::DesdeReal(propio.MonCotiz).redondeado(6).texto());
    return r;
}

// Runs the whole authorisation and returns true only once code and number are stored. Expected
// failures are shown through p and give false, but an exception while storing the result passes on
// to the caller. Nothing is written to the voucher before the agency has answered.
bool AutorizarComprobanteFE_trvARCAws(qint32 IdComp, bool BorrarCache, const TPreguntasPantalla& p)
{
    Q_UNUSED(BorrarCache);
    auto error = [&p](const QString& texto) {
        p.Aviso(MsgKind::Error, texto);
        return false;
    };
    // 1: the notice for the run's length; the certificate goes with the run.
    AvisoProceso aviso(QStringLiteral("Autorizando Comprobante Electrónico"));
    std::optional<TPreparacionFE> prep = PrepararComprobanteFE(IdComp, false, p);
    // No message here: PrepararComprobanteFE has already dealt with the user.
    if (!prep)
        return false;
    trvARCAwsTestMode = prep->Prueba;
    const int TC = prep->TC;
    const int ptoVta = prep->PtoVta;
    const qint64 cuitEmisor = prep->CuitEmisor;
    const int docTipo = prep->DocTipo;
    const qint64 nroCliente = prep->NroCliente;
    const QString fechaComp = prep->FechaComp;
    // Points into prep, which therefore has to stay alive and unchanged to the end; only its
    // certificate is released earlier.
    const TImportesFE* importes = &prep->Importes;

    // 9: the client and its login.
    const bool prueba = prep->Prueba;
    const QString urlLogin = DireccionLoginFE(prueba);
    const QString urlWsfe = DireccionWsfeFE(prueba);
    TTRVWsFEv1 ws;
    ws.SetCUIT(QString::number(cuitEmisor));
    ws.SetURL(urlWsfe);
    try {
        if (!ws.Login(prep->Certificado->Crt(), prep->Certificado->Key(), urlLogin))
            return error(ws.ErrorDesc());
    } catch (const std::exception& e) {
        LogFalla(QStringLiteral("Login"), e);
        // After an exception the stored token is discarded, so the next attempt does not start
        // from one that may be the cause.
        ws.DeleteTokenFile();
        return error(QStringLiteral("Error al logearse en ") + urlLogin);
    }
    // The key is not needed any more.
    prep->Certificado.reset();

    // 10
    AgregaLOG(QStringLiteral("Conectado a WSAA:") + urlLogin);
    AgregaLOG(QStringLiteral("Conectado a WSW :") + urlWsfe);

    // 11: from the agency's last number to the code stored, one workstation
    // at a time for this point of sale and type: two never ask for one number.
    BloqueoNombrado bloqueo(ClaseBloqueoAutorizacionFE(ptoVta, TC));
    const bool depurar = LeerIniDebug();
    if (depurar)
        p.Aviso(MsgKind::Plain, QStringLiteral("LtrvARCAwsv1.RecuperaLastCMP : TC ") + QString::number(TC));
    double ultimo = 0;
    try {
        if (!ws.RecuperaLastCMP(ptoVta, TC, ultimo)) {
            ws.DeleteTokenFile();
            return error(ws.ErrorDesc());
        }
    } catch (const std::exception& e) {
        LogFalla(QStringLiteral("RecuperaLastCMP"), e);
        return error(
            QStringLiteral("Error : RecuperaLastCMP\n") + kMsgServicioARCA +
            QStringLiteral("\nAguarde e intente autorizar nuevamente en Comprobantes - Comprobantes Electrónicos"));
    }
    // The client reports the number as a double; it becomes an integer here so that the comparison
    // and the +1 below are exact.
    const qint64 ultimoAgencia = qint64(ultimo);

    // 16: the rate is what the request carries, and what a voucher read back
    // must carry too.
    double monCotiz = 1;
    if (prep->Divisa != 'P') {
        try {
            double cotizacion = 0;
            QString fecha;
            if (ws.ParamGetCotizacion(prep->MonId, cotizacion, fecha) && cotizacion > 0)
                monCotiz = cotizacion;
        } catch (const std::exception& e) {
            LogFalla(QStringLiteral("ParamGetCotizacion"), e);
        }
    }

    // A reply lost after the agency authorised leaves the agency ahead of
    // what is stored here: read its last voucher back before asking for
    // another number, so that one voucher never gets two. It is taken as
    // this one only when everything the agency holds of it is this voucher's.
    const qint64 ultimoPropio = UltimoAutorizadoEnSistema(IdComp, TC, ptoVta);
    // For example, with 41 stored here and 42 at the agency, voucher 42 is read back. If the
    // agency is not ahead, this whole block is skipped and its last number plus one is used
    // directly.
    if (ultimoAgencia > ultimoPropio) {
        TComprobanteFE propio;
        propio.Tipo = TC;
        propio.PtoVta = ptoVta;
        // Assumes for the comparison that this voucher already received the agency's last number
        // in an earlier run whose reply was lost; the other fields then confirm or refute it.
        propio.Numero = ultimoAgencia;
        propio.Fecha = fechaComp;
        propio.DocTipo = docTipo;
        propio.DocNro = nroCliente;
        propio.Importes = *importes;
        propio.MonId = prep->MonId;
        propio.MonCotiz = monCotiz;
        TComprobanteConsultado consultado;
        bool leido = false;
        QStringList diferencias;
        try {
            leido = ws.CmpConsultarDatos(TC, ptoVta, double(ultimoAgencia), consultado);
            if (leido)
                diferencias = DiferenciasComprobanteFE(consultado, propio);
        } catch (const std::exception& e) {
            LogFalla(QStringLiteral("CmpConsultar"), e);
            // Stops instead of going on: while it is unknown what the last number belongs to,
            // asking for a new one could authorise the same voucher twice.
            return error(QStringLiteral("Error : metodo FECompConsultar\n") + QString::fromUtf8(e.what()) +
                         QLatin1Char('\n') + kMsgServicioARCA);
        }
        // A full match without a CAE is not enough, because there would be no code to store.
        if (leido && diferencias.isEmpty() && !consultado.CAE.isEmpty()) {
            AgregaLOG(QStringLiteral("Comprobante ya autorizado por ARCA: Id_Comp %1, número %2")
                          .arg(IdComp)
                          .arg(ultimoAgencia));
            // Adopts the authorisation the agency already holds, under its number, without sending
            // a new request. In test mode the fixed kCAEModoTesting is stored in place of the code
            // received.
            SetAutorizoCompYNumero(IdComp, prueba ? kCAEModoTesting : consultado.CAE,
                                   ToTDateTime(QDate::fromString(consultado.FchVto, QStringLiteral("yyyyMMdd"))),
                                   QString::number(ultimoAgencia));
            return true;
        }
        // Local vouchers of this sequence exist, yet the agency's last one is neither among them
        // nor this one, so the records disagree and a person has to look.
        if (leido && ultimoPropio > 0) {
            // With no differing field, only a missing CAE can have led here; naming it keeps the
            // message from ending in an empty list.
            if (diferencias.isEmpty())
                diferencias << QStringLiteral("CodAutorizacion (ARCA vacío)");
            AgregaLOG(QStringLiteral("Comprobante de ARCA %1-%2-%3 distinto de Id_Comp %4: %5")
                          .arg(TC)
                          .arg(ptoVta)
                          .arg(ultimoAgencia)
                          .arg(IdComp)
                          .arg(diferencias.join(QStringLiteral(", "))));
            // The calls to arg fill the lowest free places first, and %1 appears twice and is
            // filled twice. Strings passed together in one arg call are replaced in one go, so a
            // percent sign inside one is not taken for a place. Keep the order when changing the
            // text.
            return error(
                QStringLiteral("El último comprobante autorizado por ARCA (%1) no es el último guardado en el sistema "
                               "(%2) ni coincide con el que se intenta autorizar.\n"
                               "ARCA: comprobante tipo %3, punto de venta %4, número %1, del %5, CAE %6.\n"
                               "Sistema: %7 (Id %8), del %9.\n"
                               "Difieren: %10.\n"
                               "Verifique los comprobantes autorizados antes de continuar.")
                    .arg(ultimoAgencia)
                    .arg(ultimoPropio)
                    .arg(consultado.CbteTipo)
                    .arg(consultado.PtoVta)
                    .arg(consultado.CbteFch, consultado.CAE, NombreComprobanteFE(IdComp))
                    .arg(IdComp)
                    .arg(fechaComp, diferencias.join(QStringLiteral(", "))));
        }
        // An unread voucher stops the run even when nothing is stored locally. Past this point the
        // agency's voucher was read and no authorised one exists here.
        if (!leido)
            return error(QStringLiteral("El último comprobante autorizado por ARCA (%1) no es el último guardado "
                                        "en el sistema (%2) ni coincide con el que se intenta autorizar.\n"
                                        "Verifique los comprobantes autorizados antes de continuar.")
                             .arg(ultimoAgencia)
                             .arg(ultimoPropio));
        // The agency's numbers from before this system: the next one is ours.
    }
    // Follows the agency's count and not the local one. The lock taken above is still held, so no
    // other workstation using it can take the same number before this run ends.
    const qint64 numero = ultimoAgencia + 1;

    const QString canMisMonExt = prep->Divisa == 'P' ? QStringLiteral("N") : QStringLiteral("S");

    // 17 to 21: the request.
    try {
        // The client is emptied first, then the invoice is added, and its VAT, taxes, optional
        // data and associated vouchers follow.
        ws.Reset();
        // The number is given as both start and end of the range, so the request covers exactly
        // one voucher.
        ws.AgregaFactura(prep->Concepto, docTipo, double(nroCliente), double(numero), double(numero), fechaComp,
                         importes->ImpTotal, importes->ImpTotConc, importes->ImpNeto, importes->ImpOpEx,
                         prep->ServDesde, prep->ServHasta, prep->FechaVtoPago, prep->MonId, monCotiz, canMisMonExt,
                         prep->CondIvaReceptor);
    } catch (const std::exception& e) {
        LogFalla(QStringLiteral("AgregaFactura"), e);
        return error(QStringLiteral("Error en metodo AgregaFactura"));
    }
    try {
        // Does nothing for letter C vouchers, whose VAT list ImportesFE leaves empty.
        for (const TImportesFE::Iva& a : importes->Ivas)
            ws.AgregaIVA(a.Id, a.BaseImp, a.Importe);
    } catch (const std::exception& e) {
        LogFalla(QStringLiteral("AgregaIVA"), e);
        return error(QStringLiteral("Error en metodo AgregaIVA"));
    }
    try {
        for (const TImportesFE::Tributo& t : importes->Tributos)
            ws.AgregaTributo(t.Id, t.Desc, t.BaseImp, t.Alic, t.Importe);
    } catch (const std::exception& e) {
        LogFalla(QStringLiteral("AgregaTributo"), e);
        return error(QStringLiteral("Error en metodo AgregaTributo"));
    }
    // OpcionalesFE is evaluated once, before the loop starts, so its question appears a single
    // time however many entries it returns.
    for (const auto& [id, valor] : OpcionalesFE(TC, p))
        ws.AgregaOpcional(id, valor);
    for (const TCompAsociadoFE& a : ComprobantesAsociadosFE(prep->IdsAsociados, cuitEmisor))
        ws.AgregaCompAsoc(a.Tipo, a.PtoVta, a.Nro, a.Cuit, a.Fecha);

    // 22
    if (depurar)
        p.Aviso(MsgKind::Plain, QStringLiteral("LtrvARCAwsv1.Autorizar : TC ") + QString::number(TC));
    const QString kReintentar =
        QStringLiteral("\n") + kMsgServicioARCA +
        QStringLiteral("\nINTENTE AUTORIZAR EN UNOS MINUTOS, desde el MENU - Comprobantes - Comprobantes Electrónicos");
    try {
        if (!ws.Autorizar(ptoVta, quint32(TC)))
            return error(ws.ErrorDesc());
    } catch (const std::exception& e) {
        // The agency may have authorised the number before the failure. The voucher stays
        // unauthorised here, and the next run finds the agency ahead and reads that number back
        // instead of using a new one.
        LogFalla(QStringLiteral("Autorizar"), e);
        ws.DeleteTokenFile();
        return error(QStringLiteral("Error : metodo Autorizar") + kReintentar);
    }

    // 23
    QString cae, vencimiento, resultado, reproceso;
    try {
        // Index 0 is the only entry, as a single voucher was added to the request.
        ws.AutorizarRespuesta(0, cae, vencimiento, resultado, reproceso);
    } catch (const std::exception& e) {
        LogFalla(QStringLiteral("AutorizarRespuesta"), e);
        ws.DeleteTokenFile();
        return error(QStringLiteral("Error : metodo AutorizarRespuesta") + kReintentar);
    }
    // Any result but "A" counts as a refusal: the agency's remarks are shown and neither code nor
    // number is stored.
    if (resultado != QLatin1String("A"))
        return error(ws.AutorizarRespuestaObs(0));

    // 24: code, due date, flag and number together.
    SetAutorizoCompYNumero(IdComp, prueba ? kCAEModoTesting : cae,
                           ToTDateTime(QDate::fromString(vencimiento, QStringLiteral("yyyyMMdd"))),
                           QString::number(numero));
    // Reached only after the transaction was confirmed. Had storing failed, the exception would
    // have left the function, and the read-back above would recover the code on a later run.
    return true;
}

} // namespace trv
