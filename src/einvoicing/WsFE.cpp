/*
 * Authorises a stored voucher through one of two roads and answers two look-ups, one on a taxpayer
 * and one on a received voucher's code. AutorizarComprobanteFE picks the road: the system's own
 * client, or the outside library, where a prepared voucher goes on to the domestic or the export
 * routine. Both library routines keep the same order: log in, ask the agency's last number, send
 * the next one, store code and number. The look-ups share CertificadoParaConsultas, which finds
 * them a certificate. Failures of the library are shown through the caller's TPreguntasPantalla
 * and end in false, except in the export routine, where exceptions pass on to the caller.
 */
#include "einvoicing/WsFE.h"

#include "core/data/Bloqueos.h"
#include "core/data/Consulta.h"
#include "core/data/ConsultasImpositivas.h"
#include "core/data/DataModule.h"
#include "core/data/FiltrosGrals.h"
#include "core/data/Divisas.h"
#include "core/data/RegistroEmpresa.h"
#include "core/seam/Seam.h"
#include "core/settings/IniSistema.h"
#include "core/settings/LocalSettings.h"
#include "core/settings/Log.h"
#include "core/settings/LogFalla.h"
#include "core/text/ImporteExacto.h"
#include "core/text/SqlTexto.h"
#include "core/text/Textos.h"
#include "core/text/Validaciones.h"
#include "einvoicing/CertificadoFE.h"
#include "einvoicing/FeAFIPLib.h"
#include "einvoicing/bindings/ServiciosAgencia.h"
#include "einvoicing/trvARCAws.h"
#include "vouchers/Comprobantes.h"
#include "vouchers/ComprobantesLectura.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <QSqlRecord>

#include <cmath>
#include <memory>

namespace trv {

QString FEDllDir() { return LocalSetting(QStringLiteral("FEDllDir"), QStringLiteral("C:\\trvFeAfip")).trimmed(); }

QString ArchivoCacheFEDll()
{
    // Only the file name of the setting is used, so a path typed there still ends up in FEDllDir:
    // "otra/FEAfip.cache" gives FEAfip.cache in the library's folder.
    const QString nombre =
        QDir(FEDllDir())
            .filePath(QFileInfo(LocalSetting(QStringLiteral("FEDllCache"), QStringLiteral("FEAfip.cache")).trimmed())
                          .fileName());
    return nombre;
}

namespace {

void BorrarCacheLibreria(bool BorrarCache)
{
    if (!BorrarCache)
        return;
    const QString archivo = ArchivoCacheFEDll();
    if (QFile::exists(archivo))
        QFile::remove(archivo);
}

// Ties the progress notice to a scope: the destructor makes the closing call on every way out,
// early returns and exceptions included, so the object must live as long as the work it announces.
class AvisoProceso {
public:
    AvisoProceso() { UserSeam().showProcessNotice(NoticeKind::ElectronicInvoice, QString(), kTexto); }
    ~AvisoProceso() { UserSeam().processNotice(QString(), QString()); }
    inline static const QString kTexto = QStringLiteral("Autorizando Comprobante Electrónico");
};

// Keeps at most 18 characters because every 18-digit number fits in a qint64, so a long text is
// cut and cannot overflow. A text that leaves no number gives 0, which callers cannot tell from a
// real zero.
qint64 DigitosEntero(const QString& s)
{
    bool ok = false;
    const qint64 n = SoloNumerosEnteros(s).left(18).toLongLong(&ok);
    return ok ? n : 0;
}

const QString kMsgServicioAFIP = QStringLiteral("AFIP interrumpió su servicio de Facturación Electrónica.");

// A text reduced to the characters an export voucher's address may carry.
QString SoloPermitidos(const QString& s, bool conPunto, bool conAcentos)
{
    // The two strings run in parallel: the letter at a position of the first is replaced by the
    // one at the same position of the second, as "ñ" at 10 gives "n". A letter added to one needs
    // its partner in the other.
    static const QString acentos = QStringLiteral("áéíóúÁÉÍÓÚñÑüÜ");
    static const QString planos = QStringLiteral("aeiouAEIOUnNuU");
    QString r;
    for (QChar ch : s) {
        const qsizetype i = acentos.indexOf(ch);
        if (i >= 0) {
            r.append(conAcentos ? ch : planos.at(i));
            continue;
        }
        // Other characters are dropped, not replaced by a blank. With conPunto on and conAcentos
        // off, "Av. Colón 1.234, 2°" becomes "Av. Colon 1.234 2".
        if ((ch >= QLatin1Char('a') && ch <= QLatin1Char('z')) || (ch >= QLatin1Char('A') && ch <= QLatin1Char('Z')) ||
            ch.isDigit() || ch == QLatin1Char(' ') || ch == QLatin1Char('-') || ch == QLatin1Char('_') ||
            (conPunto && ch == QLatin1Char('.')))
            r.append(ch);
    }
    return r;
}

// Cuts at the last blank within the limit so that no word is left in halves: "Calle Larga 12" with
// a limit of 9 is first "Calle Lar" and then "Calle". With no blank after the first position the
// hard cut stays, since otherwise nothing would be left.
QString CortarEnPalabra(const QString& s, int maximo)
{
    if (s.size() <= maximo)
        return s;
    const QString corte = s.left(maximo);
    const qsizetype blanco = corte.lastIndexOf(QLatin1Char(' '));
    return (blanco > 0 ? corte.left(blanco) : corte).trimmed();
}

// The voucher's calculated copy says it is an export voucher.
bool EsComprobanteFEx(qint32 IdComp)
{
    return Valor<qint64>(QStringLiteral("SELECT IFNULL(MAX(EsFEx), 0) FROM ComprobantesCalc WHERE (Id_Comp = ") +
                         N(IdComp) + QLatin1Char(')')) != 0;
}

// The outside library's domestic path, from step 6 on (prepared by the
// caller); the object is released when the function ends.
bool AutorizarConLibreria(qint32 IdComp, const TPreparacionFE& prep, const TPreguntasPantalla& p)
{
    // Shows the text and yields false, so each failing step below can leave with a single return.
    auto error = [&p](const QString& texto) {
        p.Aviso(MsgKind::Error, texto);
        return false;
    };
    const bool depurar = LeerIniDebug();
    std::unique_ptr<feafip::Iwsfev1> ws;
    try {
        ws = feafip::Fabrica().Crear_wsfev1();
    } catch (const std::exception& e) {
        LogFalla(QStringLiteral("FeAFIP"), e);
        return error(kMsgErrorCargarFeAFIP);
    }
    const QString urlLogin = DireccionLoginFE(prep.Prueba);
    const QString urlWsfe = DireccionWsfeFE(prep.Prueba);
    try {
        // The library takes CUITs and voucher numbers as double. An 11-digit CUIT is far below
        // 2^53, the limit up to which a double holds every integer, so nothing is lost.
        ws->Set_CUIT(double(prep.CuitEmisor));
        ws->Set_URL(urlWsfe);
        // The library fails in two ways: a false result carries its own description, which is
        // shown as it is, while an exception is logged and a fixed text shown instead. The later
        // steps follow the same pattern.
        if (!ws->login(prep.Certificado->Crt(), prep.Certificado->Key(), urlLogin))
            return error(ws->Get_ErrorDesc());
    } catch (const std::exception& e) {
        LogFalla(QStringLiteral("FeAFIP login"), e);
        return error(QStringLiteral("Error al logearse en ") + urlLogin);
    }
    AgregaLOG(QStringLiteral("Conectado a WSAA:") + urlLogin);
    AgregaLOG(QStringLiteral("Conectado a WSW :") + urlWsfe);

    // Point of sale and type go together from here on: the pair names the lock, asks for the last
    // number and is authorised. The lock is a local object, so it is held until the function
    // returns, after the result is stored. Released earlier, two workstations could read the same
    // last number and both ask for the next.
    const int TC = prep.TC;
    // One workstation at a time from the agency's last number to the code stored.
    BloqueoNombrado bloqueo(ClaseBloqueoAutorizacionFE(prep.PtoVta, TC));
    if (depurar)
        p.Aviso(MsgKind::Plain, QStringLiteral("LWsFEv1.RecuperaLastCMP : TC ") + QString::number(TC));
    double ultimo = 0;
    try {
        if (!ws->RecuperaLastCMP(prep.PtoVta, TC, ultimo))
            return error(ws->Get_ErrorDesc());
    } catch (const std::exception& e) {
        LogFalla(QStringLiteral("FeAFIP RecuperaLastCMP"), e);
        return error(
            QStringLiteral("Error : RecuperaLastCMP\n") + kMsgServicioAFIP +
            QStringLiteral("\nAguarde e intente autorizar nuevamente en Comprobantes - Comprobantes Electrónicos"));
    }
    // The agency's last number decides, not the one stored here: 41 gives 42, and 0 gives 1.
    const qint64 numero = qint64(ultimo) + 1;
    // Divisa 'P' goes with a rate of exactly 1.0, whatever CotizacionPropia holds.
    const double cotizacion = prep.Divisa == 'P' ? 1.0 : prep.CotizacionPropia;
    const TImportesFE& imp = prep.Importes;
    try {
        if (depurar)
            p.Aviso(MsgKind::Plain, QStringLiteral("LWsFEv1.AgregaFactura : TC ") + QString::number(TC));
        // The request is built up in the library's object over several calls: the voucher first,
        // then its VAT lines, tributes, optional data and associated vouchers, and Autorizar last.
        // The number is passed twice because the service takes a range from first to last, here of
        // one voucher.
        ws->Reset();
        ws->AgregaFactura(prep.Concepto, prep.DocTipo, double(prep.NroCliente), double(numero), double(numero),
                          prep.FechaComp, imp.ImpTotal, imp.ImpTotConc, imp.ImpNeto, imp.ImpOpEx, prep.ServDesde,
                          prep.ServHasta, prep.FechaVtoPago, prep.MonId, cotizacion, prep.CondIvaReceptor);
    } catch (const std::exception& e) {
        LogFalla(QStringLiteral("FeAFIP AgregaFactura"), e);
        return error(QStringLiteral("Error en metodo AgregaFactura"));
    }
    try {
        for (const TImportesFE::Iva& a : imp.Ivas)
            ws->AgregaIVA(a.Id, a.BaseImp, a.Importe);
    } catch (const std::exception& e) {
        LogFalla(QStringLiteral("FeAFIP AgregaIVA"), e);
        return error(QStringLiteral("Error en metodo AgregaIVA"));
    }
    try {
        for (const TImportesFE::Tributo& t : imp.Tributos)
            ws->AgregaTributo(t.Id, t.Desc, t.BaseImp, t.Alic, t.Importe);
    } catch (const std::exception& e) {
        LogFalla(QStringLiteral("FeAFIP AgregaTributo"), e);
        return error(QStringLiteral("Error en metodo AgregaTributo"));
    }
    try {
        // The lists are worked out inside the try as well, so an exception while preparing the
        // optional data or the associated vouchers ends in the same message as one thrown by the
        // library.
        for (const auto& [id, valor] : OpcionalesFE(TC, p))
            ws->AgregaOpcional(id, valor);
        for (const TCompAsociadoFE& a : ComprobantesAsociadosFE(prep.IdsAsociados, prep.CuitEmisor))
            ws->AgregaCompAsoc(a.Tipo, a.PtoVta, a.Nro, a.Cuit, a.Fecha);
    } catch (const std::exception& e) {
        LogFalla(QStringLiteral("FeAFIP AgregaOpcional"), e);
        return error(QStringLiteral("Error en metodo AgregaOpcional"));
    }
    // Shared ending for the two steps where an exception may mean that the service was cut off. A
    // refusal with its own description is shown without it.
    const QString reintentar =
        QStringLiteral("\n") + kMsgServicioAFIP +
        QStringLiteral("\nINTENTE AUTORIZAR EN UNOS MINUTOS, desde el MENU - Comprobantes - Comprobantes Electrónicos");
    if (depurar)
        p.Aviso(MsgKind::Plain, QStringLiteral("LWsFEv1.Autorizar : TC ") + QString::number(TC));
    try {
        if (!ws->Autorizar(prep.PtoVta, TC))
            return error(ws->Get_ErrorDesc());
    } catch (const std::exception& e) {
        LogFalla(QStringLiteral("FeAFIP Autorizar"), e);
        return error(QStringLiteral("Error : metodo Autorizar") + reintentar);
    }
    QString cae, vto, resultado, reproceso;
    try {
        // Index 0 is the single voucher of this request. Only the result "A" counts as authorised;
        // with any other the agency's observations are shown and nothing is stored.
        ws->AutorizarRespuesta(0, cae, vto, resultado, reproceso);
        if (resultado != QLatin1String("A"))
            return error(ws->AutorizarRespuestaObs(0));
    } catch (const std::exception& e) {
        LogFalla(QStringLiteral("FeAFIP AutorizarRespuesta"), e);
        return error(QStringLiteral("Error : metodo AutorizarRespuesta") + reintentar);
    }
    // Stores the number that was asked for, with the expiry read from text such as "20250131" (31
    // January 2025). In test mode kCAEModoTesting is stored in place of the code received. This
    // runs outside the try blocks, so an exception raised while storing reaches the caller.
    SetAutorizoCompYNumero(IdComp, prep.Prueba ? kCAEModoTesting : cae,
                           ToTDateTime(QDate::fromString(vto, QStringLiteral("yyyyMMdd"))), QString::number(numero));
    return true;
}

// The first point of sale of classes 4 and 5 of the active company whose
// certificate can be written out; each one without tells so.
std::unique_ptr<TCertificadoFE> CertificadoParaConsultas(bool& prueba, const TPreguntasPantalla& p)
{
    QSqlQuery q = Conexion().query(Lineas({
        QStringLiteral("SELECT *"),
        QStringLiteral("FROM PuntosDeVentas"),
        QStringLiteral("WHERE (Id_PtoVtaClase IN(4,5))"),
        QStringLiteral("      AND ") + GetFiltrosGralesSQLStr({fgIdEnt, fgEEliminado}, QString()),
        QStringLiteral("ORDER BY Id_PtoVta"),
    }));
    QList<int> puntos;
    while (q.next())
        puntos.append(int(Fila(q.record()).i64("Id_PtoVta")));
    // Tries the points of sale in order of Id_PtoVta and stops at the first valid certificate;
    // prueba is set only then. The caller owns the object returned.
    for (int id : puntos) {
        auto c = std::make_unique<TCertificadoFE>(GetIdEntidadActiva(), id);
        if (c->Valido()) {
            prueba = GetWRegFETest(id);
            return c;
        }
        p.Aviso(MsgKind::Error, kMsgSinCertificados);
    }
    // Reached when no certificate was valid or the query gave no rows; in the second case no
    // message has been shown. Callers must test for null before using the certificate.
    return nullptr;
}

} // namespace

// Tries the cheap decision first: with the switch off, one query tells export vouchers apart, and
// domestic ones leave for the system's own client with BorrarCache handed on. With the switch on
// the query is not made, and the prepared data tells later which library routine applies.
bool AutorizarComprobanteFE(qint32 IdComp, bool BorrarCache, const TPreguntasPantalla& p)
{
    // The switch chooses the road of domestic vouchers; export vouchers have
    // only the library's.
    if (!LeerINIBool(SeccionIniSistema(), QStringLiteral("UseBitIngLib")) && !EsComprobanteFEx(IdComp))
        return AutorizarComprobanteFE_trvARCAws(IdComp, BorrarCache, p);

    // The outside library's path: its cache goes first when asked.
    BorrarCacheLibreria(BorrarCache);
    // Declared before the preparation so that the notice covers it too, and stays up until this
    // function returns.
    AvisoProceso aviso;
    std::optional<TPreparacionFE> prep = PrepararComprobanteFE(IdComp, true, p);
    if (!prep)
        return false;
    // The certificate belongs to prep, which stays alive here during the call, so the paths handed
    // over remain usable until the export routine ends.
    if (prep->EsFEx)
        return AutorizarComprobanteFEx(prep->Certificado->Crt(), prep->Certificado->Key(), prep->Prueba, p);
    const bool ok = AutorizarConLibreria(IdComp, *prep, p);
    // After a success the cache is removed a second time, because the run may have written it
    // anew. A failed run leaves it as it is.
    if (ok)
        BorrarCacheLibreria(BorrarCache);
    return ok;
}

// Takes the voucher not from an argument but from the calculated rows held by DtModtrvARCAws, so
// the caller must have opened those of the right voucher. Library exceptions are not caught here,
// and a caller has to expect them.
bool AutorizarComprobanteFEx(const QString& Crt, const QString& Key, bool prueba, const TPreguntasPantalla& p)
{
    // Besides showing the text it logs it, unlike the helper of the domestic routine.
    auto error = [&p](const QString& texto) {
        p.Aviso(MsgKind::Error, texto);
        AgregaLOG(texto);
        return false;
    };
    // Without an open calculated voucher the answer is false with no message.
    const TDtModtrvARCAws& dm = DtModtrvARCAws();
    if (!dm.CompCalc)
        return false;
    const Fila c(*dm.CompCalc);
    const quint8 tipo = quint8(c.i64("Tipo"));
    const bool esNota = NotasDeCredito.contains(tipo) || NotasDeDebito.contains(tipo);
    const int TC = GetEqTipoCompAFIP(tipo);
    // Only the digits count, so a point of sale stored as "0003" becomes 3.
    const int ptoVta = int(DigitosEntero(c.s("NroPtoVta")));
    const qint64 cuitEmisor = DigitosEntero(GetNroCUITEntidad(GetIdEntidadActiva()));
    const qint32 idComp = qint32(c.i64("Id_Comp"));

    std::unique_ptr<feafip::Iwsfexv1> ws = feafip::Fabrica().Crear_wsfexv1(); // a failure goes to the caller
    const QString urlLogin = DireccionLoginFE(prueba);
    const QString urlWsfex = DireccionWsfex(prueba);
    ws->Set_CUIT(double(cuitEmisor));
    ws->Set_URL(urlWsfex);
    if (!ws->login(Crt, Key, urlLogin))
        return error(ws->Get_ErrorDesc());
    AgregaLOG(QStringLiteral("Conectado a WSAA:") + urlLogin);
    AgregaLOG(QStringLiteral("Conectado a WSW :") + urlWsfex);
    double ultimo = 0;
    if (!ws->RecuperaLastCMP(ptoVta, TC, ultimo))
        return error(ws->Get_ErrorDesc());
    const qint64 ultimoAgencia = qint64(ultimo);
    const QString fecha = ToQDate(c.fecha("FECHA_y_Hora")).toString(QStringLiteral("yyyyMMdd"));
    const qint64 cuitCliente = DigitosEntero(c.s("CUIT"));

    // A reply lost after the agency authorised leaves the agency ahead of
    // what is stored here: its last voucher is read back, and when it is this
    // one it is stored as it stands there, so that it never gets two numbers.
    const qint64 ultimoPropio = UltimoAutorizadoEnSistema(idComp, TC, ptoVta);
    // Example with 58 as the agency's last: if 58 is also the last one stored, this block is
    // skipped and 59 is asked for. If 57 is stored, voucher 58 is read back; when it matches it is
    // stored as 58 with no new request, and otherwise the run stops. If nothing is stored (0), a
    // readable 58 that does not match is taken as a foreign number and the run goes on with 59.
    if (ultimoAgencia > ultimoPropio) {
        QString fechaAgencia, caeAgencia, vtoAgencia;
        double totalAgencia = 0;
        double cuitAgencia = 0;
        const bool leido = ws->RecuperaCMP(ptoVta, TC, double(ultimoAgencia), fechaAgencia, totalAgencia, cuitAgencia,
                                           caeAgencia, vtoAgencia);
        // All of it must agree: a code is present, and date, customer CUIT and total are equal.
        // Totals are compared as exact decimals cut to two places, so 1250.504 and 1250.50 are
        // equal, and the stored one without its sign.
        const bool coincide = leido && !caeAgencia.isEmpty() && fechaAgencia == fecha &&
                              qint64(cuitAgencia) == cuitCliente &&
                              ImporteExacto::DesdeReal(totalAgencia).truncado(2) ==
                                  ImporteExacto::DesdeReal(std::fabs(c.d("TotalFinal"))).truncado(2);
        if (coincide) {
            AgregaLOG(QStringLiteral("Comprobante ya autorizado por AFIP: Id_Comp %1, número %2")
                          .arg(idComp)
                          .arg(ultimoAgencia));
            // Number, code and expiry come from the agency's record, not from a new request; in
            // test mode the code is again replaced by kCAEModoTesting.
            SetAutorizoCompYNumero(idComp, prueba ? kCAEModoTesting : caeAgencia,
                                   ToTDateTime(QDate::fromString(vtoAgencia, QStringLiteral("yyyyMMdd"))),
                                   QString::number(ultimoAgencia));
            return true;
        }
        // With earlier vouchers stored, or with an unreadable last voucher, going on could skip or
        // duplicate a number, so a person has to look first.
        if (ultimoPropio > 0 || !leido)
            return error(QStringLiteral("El último comprobante autorizado por AFIP (%1) no es el último guardado "
                                        "en el sistema (%2) ni coincide con el que se intenta autorizar.\n"
                                        "Verifique los comprobantes autorizados antes de continuar.")
                             .arg(ultimoAgencia)
                             .arg(ultimoPropio));
    }
    const qint64 numero = ultimoAgencia + 1;

    // Only the first row of export data is used. When there is none an empty record takes its
    // place, so the reads from x below still have an object to work on.
    const Fila x = dm.CompDatosExpImp.isEmpty() ? Fila(QSqlRecord()) : Fila(dm.CompDatosExpImp.first());
    // The street keeps its dots and loses its accents, while locality and province keep accents
    // and lose dots: "Av. Colón 10", "Rosario" and "Santa Fe" give "Av. Colon 10 - Rosario - Santa
    // Fe". Empty parts add no separator.
    QString domicilio = SoloPermitidos(c.s("DIRECCION"), true, false);
    if (!c.s("LOCALIDAD").isEmpty())
        domicilio += QStringLiteral(" - ") + SoloPermitidos(c.s("LOCALIDAD"), false, true);
    if (!c.s("PROVINCIA").isEmpty())
        domicilio += QStringLiteral(" - ") + SoloPermitidos(c.s("PROVINCIA"), false, true);
    // Credit and debit notes send the permit field blank; other vouchers send "S" or "N" according
    // to Ape.
    const QString permiso = esNota ? QString() : (x.b("Ape") ? QStringLiteral("S") : QStringLiteral("N"));
    const QString divisa = c.s("DivisaComprobante");
    // The voucher's own id serves as the request's identifier. The address is cut to 300
    // characters at a word boundary, the customer's tax number to 20, and a voucher without a
    // currency goes as 'P'.
    ws->AgregaFactura(
        double(idComp), fecha, TC, ptoVta, double(numero), 1, permiso, int(x.i64("Id_DestinoCmp")),
        c.s("EmpresaNombre"), double(cuitCliente), CortarEnPalabra(domicilio, 300),
        SoloNumerosEnteros(c.s("CUIT")).left(20), GetEqMonedaAFIP(divisa.isEmpty() ? 'P' : divisa.at(0).toLatin1()),
        c.d("CotizacionDivisaComprobante"), x.s("OtrosDatosComerciales"), c.d("TotalFinal"), x.s("OtrosDatosGenerales"),
        c.s("CondPago"), x.s("IncoTerms"), x.s("IncoTerms"), int(x.i64("Id_Idioma")), QString());
    for (const QSqlRecord& rec : dm.CompDetCalc) {
        const Fila d(rec);
        // Lines whose total quantity is zero are not sent as items.
        if (d.d("CantTotal") == 0)
            continue;
        ws->AgregaItem(d.s("CodigoArticulo"), d.s("Descripcion"), d.d("CantTotal"), int(d.i64("Id_Unidad")),
                       d.d("TotalSDescFRM"), d.d("TotalxCantCDescFRM"), c.d("ImporteDescuentoConIVA"));
    }
    // The raw reply is logged before the error is shown, so the log keeps the agency's full answer
    // and not only the short description.
    if (!ws->Autorizar()) {
        AgregaLOG(QStringLiteral("Respuesta WS : \r") + ws->Get_XMLResponse());
        return error(ws->Get_ErrorDesc());
    }
    QString cae, vto, resultado, reproceso;
    if (!ws->AutorizarRespuesta(cae, vto, resultado, reproceso)) {
        AgregaLOG(QStringLiteral("Respuesta WS : \r") + ws->Get_XMLResponse());
        return error(ws->Get_ErrorDesc());
    }
    if (resultado != QLatin1String("A"))
        return error(ws->AutorizarRespuestaObs());
    AgregaLOG(QStringLiteral("Respuesta WS : \r") + ws->Get_XMLResponse());
    SetAutorizoCompYNumero(idComp, prueba ? kCAEModoTesting : cae,
                           ToTDateTime(QDate::fromString(vto, QStringLiteral("yyyyMMdd"))), QString::number(numero));
    return true;
}

// Logs in to the register as the active company and copies the answer into E. Failures before
// VaciarREmpresa leave E as the caller passed it; an exception after that can leave it partly
// filled, so E may be used only when the result is true.
bool GetDatosFromAFIP(const QString& NroCUIT, TREmpresa& E, QString& EstadoClave, const TPreguntasPantalla& p)
{
    const QString digitos = SoloNumerosEnteros(NroCUIT);
    if (digitos.isEmpty())
        return false;
    bool prueba = false;
    const std::unique_ptr<TCertificadoFE> crt = CertificadoParaConsultas(prueba, p);
    if (!crt)
        return false;
    std::unique_ptr<feafip::IwsPadron> padron;
    std::unique_ptr<feafip::IContribuyente> contribuyente;
    try {
        padron = feafip::Fabrica().Crear_wsPadron();
        contribuyente = feafip::Fabrica().Crear_Contribuyente();
    } catch (const std::exception& e) {
        LogFalla(QStringLiteral("FeAFIP"), e);
        p.Aviso(MsgKind::Error, kMsgErrorCargarFeAFIP);
        return false;
    }
    try {
        padron->Set_ModoProduccion(true); // the register is always the production one
        // Two CUITs are in play: the active company's own identifies who asks, and the one being
        // looked up goes only to consultar.
        padron->Set_CUIT(double(DigitosEntero(GetNroCUITEntidad(GetIdEntidadActiva()))));
        if (!padron->login(crt->Crt(), crt->Key())) {
            p.Aviso(MsgKind::Error, padron->Get_ErrorDesc());
            return false;
        }
        // A look-up the register answers with no is shown as information, not as an error, and E
        // is still untouched.
        if (!padron->consultar(double(DigitosEntero(digitos)), *contribuyente)) {
            p.Aviso(MsgKind::Information, padron->Get_ErrorDesc());
            return false;
        }
        VaciarREmpresa(E);
        E.Nombre = contribuyente->Get_nombre();
        E.CUIT = NroCUIT;
        EstadoClave = contribuyente->Get_estadoClave();
        feafip::IDomicilio& dom = contribuyente->Get_domicilioFiscal();
        const QString direccion = dom.Get_direccion();
        // Keeps the address up to its first hyphen, or whole if it has none: "SAN MARTIN 123 -
        // PISO 2" becomes "SAN MARTIN 123".
        const qsizetype guion = direccion.indexOf(QLatin1Char('-'));
        E.Direccion = QStringView(direccion).left(guion < 0 ? direccion.size() : guion).toString().trimmed();
        E.Localidad = dom.Get_localidad();
        QString provincia = dom.Get_provincia();
        // The agency's name for the city is swapped for the one used in this system. The province
        // code is not derived from this text but from the agency's numeric id.
        if (provincia == QStringLiteral("Ciudad Autónoma de Buenos Aires"))
            provincia = QStringLiteral("Capital Federal");
        E.Provincia = provincia;
        E.CodigoProvincia = GetEqCodProvinciaSisEnAFIP(quint8(dom.Get_idProvincia()));
        E.CodPostal = dom.Get_codPostal();
        const QString cond = contribuyente->Get_condicionIVADesc();
        // The match is on the exact text of the agency, accents and capitals included; any other
        // wording falls to 1.
        E.CodCondIVA = cond == QLatin1String("IVA Responsable Inscripto")      ? 2
                       : cond == QLatin1String("IVA Responsable no Inscripto") ? 3
                       : cond == QLatin1String("IVA Sujeto Exento")            ? 4
                       : cond == QLatin1String("Responsable Monotributo")      ? 7
                       : cond == QLatin1String("Sujeto no Categorizado")       ? 9
                                                                               : 1;
    } catch (const std::exception& e) {
        LogFalla(QStringLiteral("FeAFIP padrón"), e);
        p.Aviso(MsgKind::Error, QString::fromUtf8(e.what()));
        return false;
    }
    // A number that is not a valid CUIT gets document type 96, and the VAT condition taken from
    // the register above is overwritten with 1. This must therefore stay after the block that
    // fills E.
    if (EsCUITValido(NroCUIT, false)) {
        E.TipoDocumento = 80;
    } else {
        E.CodCondIVA = 1;
        E.TipoDocumento = 96;
    }
    return true;
}

// Logs in as the active company, sends the data of the received voucher and shows the agency's
// answer. False covers both a rejected voucher and a check that could not be made; only the
// message tells them apart.
bool CheckCAE(const TRComprobante& C, const TPreguntasPantalla& p)
{
    bool prueba = false;
    const std::unique_ptr<TCertificadoFE> crt = CertificadoParaConsultas(prueba, p);
    if (!crt)
        return false;
    std::unique_ptr<feafip::Iwscdc> cdc;
    try {
        cdc = feafip::Fabrica().Crear_wscdc();
    } catch (const std::exception& e) {
        LogFalla(QStringLiteral("FeAFIP"), e);
        p.Aviso(MsgKind::Error, kMsgErrorCargarFeAFIP);
        return false;
    }
    try {
        // Used in two roles: as the CUIT that logs in, and as the receiver of the voucher, with
        // document type "80" in the call below.
        const QString cuitPropio = SoloNumerosEnteros(GetNroCUITEntidad(GetIdEntidadActiva()));
        cdc->Set_Depurar(false);
        // The verification service is the production one, so the login is too.
        cdc->Set_URL(DireccionWscdc(false));
        cdc->Set_CUIT(double(DigitosEntero(cuitPropio)));
        if (!cdc->login(crt->Crt(), crt->Key(), DireccionLoginFE(false))) {
            p.Aviso(MsgKind::Information, cdc->Get_ErrorDesc());
            return false;
        }
        // A code in the record takes precedence; only when it is empty is the stored one fetched
        // by the voucher's id.
        QString codigo = C.CAIE;
        if (codigo.isEmpty())
            codigo = GetCAIEComprobante(C.IdComprobante);
        // C.NroCUIT is the issuer here. The type goes through PasarTipoCompraAVenta before it is
        // mapped to the agency's, because what is a purchase for this company is a sale for the
        // issuer.
        const bool ok = cdc->ComprobanteConstatar(
            QStringLiteral("CAE"), double(DigitosEntero(C.NroCUIT)), int(DigitosEntero(C.NroPtoVta)),
            GetEqTipoCompAFIP(PasarTipoCompraAVenta(C.TipoComprobante)), double(DigitosEntero(C.NroComprobante)),
            ToQDate(C.Fecha).toString(QStringLiteral("yyyyMMdd")), C.Total, codigo, QStringLiteral("80"), cuitPropio);
        if (ok) {
            p.Aviso(MsgKind::Information, QStringLiteral("AFIP : Comprobante constatado con éxito."));
            return true;
        }
        p.Aviso(MsgKind::Information, QStringLiteral("AFIP : ") + cdc->Get_ErrorDesc());
        return false;
    } catch (const std::exception& e) {
        LogFalla(QStringLiteral("FeAFIP constatación"), e);
        p.Aviso(MsgKind::Error, QString::fromUtf8(e.what()));
        return false;
    }
}

} // namespace trv
