/*
 * Client of the electronic-invoice service, working over generic SOAP objects whose members are
 * addressed by name. Invoices are gathered first: AgregaFactura adds a detail to CAESolicitar, the
 * other Agrega methods extend the last detail, and Autorizar or CAEAInformar sends the set. Other
 * operations build a request with Pedido, send it with Llamar and check it with ResultadoDe and
 * SinErrores. A false return generally means the service listed errors, with code and text kept in
 * the object, while a malformed reply throws AppError. Login supplies the token and sign that
 * requests carry.
 */
#include "einvoicing/Twsfev1.h"

#include "core/seam/AppError.h"
#include "core/text/Decimal.h"
#include "einvoicing/Twsaa.h"

#include <QStringList>

#include <cmath>

namespace trv {

using soap::ObjetoSoap;

namespace {

// A real argument that stands for a whole number travels truncated; one that
// no 64-bit integer holds is refused rather than wrapped.
qint64 Truncar(double valor, const char* nombre)
{
    // The limit of 9.2e18 lies just under 2^63, about 9.223e18, so the conversion cannot overflow.
    // NaN and infinities fail the first test. The fraction is cut toward zero: 12.9 gives 12 and
    // -12.9 gives -12.
    if (!std::isfinite(valor) || std::fabs(valor) >= 9.2e18)
        throw AppError(QStringLiteral("%1 no es un número entero válido: %2.")
                           .arg(QLatin1String(nombre), soap::TextoDoble(valor)));
    return qint64(std::trunc(valor));
}

// A running total of amounts, kept at its decimal value (15 significant
// digits) after each addition.
double Sumar(double total, double importe) { return DecimalNumber::FromDouble(total + importe, 15).toDouble(); }

// Builds the exception without throwing it, so the throw stays visible at the caller.
AppError SinResultado(const QString& operacion, const QString& elemento)
{
    return AppError(QStringLiteral("Respuesta de %1 ilegible: falta el elemento %2.").arg(operacion, elemento));
}

// The result element every reply carries (FEDummyResult, ...).
const ObjetoSoap& ResultadoDe(const ObjetoSoap& respuesta, const QString& operacion)
{
    // The name follows the operation: "FECompConsultar" is looked up as "FECompConsultarResult". A
    // reply without it is malformed and throws, which keeps it apart from a refusal by the
    // service, reported as false. The returned reference points into the reply, so callers must
    // keep the reply alive while they use it.
    const QString miembro = operacion + QStringLiteral("Result");
    const ObjetoSoap* r = respuesta.Objeto(miembro);
    if (!r)
        throw SinResultado(operacion, respuesta.Clase().xml + QLatin1Char('/') + miembro);
    return *r;
}

// The ResultGet a successful reply must carry.
const ObjetoSoap& ResultGet(const ObjetoSoap& resultado, const QString& operacion)
{
    // Callers run SinErrores first, so a reply that reports errors returns false before ResultGet
    // is demanded.
    const ObjetoSoap* r = resultado.Objeto(QStringLiteral("ResultGet"));
    if (!r)
        throw SinResultado(operacion, operacion + QStringLiteral("Result/ResultGet"));
    return *r;
}

// No newline follows the last line, and an empty list gives an empty string.
QString Unir(const QStringList& lineas) { return lineas.join(QLatin1Char('\n')); }

} // namespace

// The proxy is made first because both the callback and the service object need it. The callback
// holds this object's address, so the proxy must not make calls once the object is gone.
Twsfev1::Twsfev1() : FHTTPRIO(std::make_shared<soap::ProxySoap>())
{
    FHTTPRIO->OnAfterExecute = [this](const QString& metodo, const QByteArray& respuesta) {
        ResponseService(metodo, respuesta);
    };
    Fwsfev1 = Getwsfev1Soap(false, QString(), FHTTPRIO);
}

Twsfev1::~Twsfev1() = default;

// Keeps the raw reply of the latest exchange; Llamar empties it beforehand.
void Twsfev1::ResponseService(const QString&, const QByteArray& SOAPResponse) { FxmlResponse = SOAPResponse; }

QString Twsfev1::URL() const { return FHTTPRIO->URL; }

// The address lives in the proxy shared with the service object, with no second copy here to keep
// in step.
void Twsfev1::SetURL(const QString& Value) { FHTTPRIO->URL = Value; }

// Overwrites the last error. A later success does not reset these fields, so they describe a call
// only after that call has returned false.
void Twsfev1::ProcesaError(const ObjetoSoap& Err)
{
    FErrorCode = qint32(Err.Entero(QStringLiteral("Code")));
    FErrorDesc = Err.Texto(QStringLiteral("Msg"));
}

// Writes the credentials as they are at this moment. A request built before a login would carry
// the old ones, which is why Autorizar fills them in just before sending.
void Twsfev1::SetTokenSignCuit(ObjetoSoap& pedido) const
{
    ObjetoSoap& auth = pedido.NuevoObjeto(QStringLiteral("Auth"));
    auth.SetTexto(QStringLiteral("Token"), FToken);
    auth.SetTexto(QStringLiteral("Sign"), FSign);
    auth.SetTexto(QStringLiteral("Cuit"), FCUIT);
}

// A new request for each operation with Auth already filled. Requests made here share nothing with
// the invoices gathered in CAESolicitar.
std::unique_ptr<ObjetoSoap> Twsfev1::Pedido(const QString& operacion) const
{
    auto pedido = Fwsfev1->NuevoPedido(operacion);
    SetTokenSignCuit(*pedido);
    return pedido;
}

std::unique_ptr<ObjetoSoap> Twsfev1::Llamar(const QString& operacion, const ObjetoSoap& pedido)
{
    // Emptied before the call, so a call that fails on the way does not leave an earlier reply to
    // be read as its own. Exceptions from the call are not caught here and reach the caller.
    FxmlResponse.clear();
    return Fwsfev1->Invocar(operacion, pedido);
}

// True when the reply has no Errors element or an empty one. With several errors just the first is
// kept; the rest can be read in the raw reply.
bool Twsfev1::SinErrores(const ObjetoSoap& resultado)
{
    const ObjetoSoap* errores = resultado.Objeto(QStringLiteral("Errors"));
    if (!errores || errores->Items(QStringLiteral("Err")).empty())
        return true;
    ProcesaError(*errores->Items(QStringLiteral("Err")).front());
    return false;
}

// ---- The authorisation request ---------------------------------------------------------

void Twsfev1::Reset()
{
    // Starts an empty batch, dropping earlier details and the earlier reply. It builds the nested
    // elements up front because Autorizar uses FeCAEReq and FeCabReq without testing for them.
    const soap::EsquemaSoap& e = EsquemaWsfev1();
    CAESolicitar = std::make_unique<ObjetoSoap>(*e.Clase(QStringLiteral("PFECAESolicitar")));
    CAESolicitar->NuevoObjeto(QStringLiteral("Auth"));
    ObjetoSoap& req = CAESolicitar->NuevoObjeto(QStringLiteral("FeCAEReq"));
    req.NuevoObjeto(QStringLiteral("FeCabReq"));
    req.NuevoObjeto(QStringLiteral("FeDetReq"));
    // A blank reply, so the reading methods find no result and give zero or empty texts instead of
    // a previous batch's values.
    CAESolicitarResponse = std::make_unique<ObjetoSoap>(*e.Clase(QStringLiteral("FECAESolicitarResponse")));
}

void Twsfev1::AgregaFactura(int Concepto, int DocTipo, double DocNro, double CbteDesde, double CbteHasta,
                            const QString& CbteFch, double ImpTotal, double ImpTotConc, double ImpNeto, double ImpOpEx,
                            const QString& FchServDesde, const QString& FchServHasta, const QString& FchVtoPago,
                            const QString& MonId, double MonCotiz, const QString& CanMisMonExt,
                            int CondicionIVAReceptorId)
{
    // The first invoice starts the batch by itself. Details then pile up until Reset: sending does
    // not empty the request, so a second batch begins with a Reset.
    if (!CAESolicitar)
        Reset();
    // Everything is checked before the detail joins the request.
    ObjetoSoap d(*EsquemaWsfev1().Clase(QStringLiteral("FECAEDetRequest")));
    d.SetEntero(QStringLiteral("Concepto"), Concepto);
    d.SetEntero(QStringLiteral("DocTipo"), DocTipo);
    // Document and voucher numbers come as doubles and leave as 64-bit integers; a value out of
    // range throws while the detail is still outside the request.
    d.SetEntero(QStringLiteral("DocNro"), Truncar(DocNro, "DocNro"));
    d.SetEntero(QStringLiteral("CbteDesde"), Truncar(CbteDesde, "CbteDesde"));
    d.SetEntero(QStringLiteral("CbteHasta"), Truncar(CbteHasta, "CbteHasta"));
    d.SetTexto(QStringLiteral("CbteFch"), CbteFch);
    // The total is sent as the caller gives it. It is not recomputed from the parts, nor adjusted
    // when taxes are added later.
    d.SetDoble(QStringLiteral("ImpTotal"), ImpTotal);
    d.SetDoble(QStringLiteral("ImpTotConc"), ImpTotConc);
    d.SetDoble(QStringLiteral("ImpNeto"), ImpNeto);
    d.SetDoble(QStringLiteral("ImpOpEx"), ImpOpEx);
    // Both tax totals start at zero because AgregaTributo and AgregaIVA add to them row by row.
    // Setting them elsewhere would put them out of step with the rows.
    d.SetDoble(QStringLiteral("ImpTrib"), 0);
    d.SetDoble(QStringLiteral("ImpIVA"), 0);
    d.SetTexto(QStringLiteral("FchServDesde"), FchServDesde);
    d.SetTexto(QStringLiteral("FchServHasta"), FchServHasta);
    d.SetTexto(QStringLiteral("FchVtoPago"), FchVtoPago);
    d.SetTexto(QStringLiteral("MonId"), MonId);
    d.SetDoble(QStringLiteral("MonCotiz"), MonCotiz);
    d.SetTexto(QStringLiteral("CanMisMonExt"), CanMisMonExt);
    d.SetEntero(QStringLiteral("CondicionIVAReceptorId"), CondicionIVAReceptorId);
    ObjetoSoap* req = CAESolicitar->Objeto(QStringLiteral("FeCAEReq"));
    ObjetoSoap* lista = req->Objeto(QStringLiteral("FeDetReq"));
    if (!lista)
        lista = &req->NuevoObjeto(QStringLiteral("FeDetReq"));
    // The detail goes to the end of the list, which makes it the one UltimoDetalle hands to the
    // other Agrega methods.
    lista->AgregarItem(QStringLiteral("FECAEDetRequest"), d);
}

// Gives the detail the Agrega methods extend, so rows must be added straight after their own
// invoice and before the next one. The list is read as const, yet the detail can be changed, since
// the items are held by pointer. The operation name serves the error text alone.
ObjetoSoap& Twsfev1::UltimoDetalle(const QString& operacion)
{
    const ObjetoSoap* req = CAESolicitar ? CAESolicitar->Objeto(QStringLiteral("FeCAEReq")) : nullptr;
    const ObjetoSoap* lista = req ? req->Objeto(QStringLiteral("FeDetReq")) : nullptr;
    if (!lista || lista->Items(QStringLiteral("FECAEDetRequest")).empty())
        throw AppError(
            QStringLiteral("%1: no hay un comprobante al que agregarlo; falta AgregaFactura.").arg(operacion));
    return *lista->Items(QStringLiteral("FECAEDetRequest")).back();
}

void Twsfev1::AgregaIVA(int Id, double BaseImp, double Importe)
{
    ObjetoSoap& d = UltimoDetalle(QStringLiteral("AgregaIVA"));
    ObjetoSoap* lista = d.Objeto(QStringLiteral("Iva"));
    // The row is filled before the list is created, so a value that is refused leaves the detail
    // with neither an empty list nor a changed total.
    ObjetoSoap fila(*EsquemaWsfev1().Clase(QStringLiteral("AlicIva")));
    fila.SetEntero(QStringLiteral("Id"), Id);
    fila.SetDoble(QStringLiteral("BaseImp"), BaseImp);
    fila.SetDoble(QStringLiteral("Importe"), Importe);
    if (!lista)
        lista = &d.NuevoObjeto(QStringLiteral("Iva"));
    lista->AgregarItem(QStringLiteral("AlicIva"), fila);
    // The detail's total follows its rows, rounded after each addition: 0.1 plus 0.2 is stored as
    // 0.3, not 0.30000000000000004, so binary residue does not build up over many rows.
    d.SetDoble(QStringLiteral("ImpIVA"), Sumar(d.Doble(QStringLiteral("ImpIVA")), Importe));
}

// Follows the steps of AgregaIVA with the Tributos list and ImpTrib. Importe is taken as given and
// is not checked against BaseImp and Alic.
void Twsfev1::AgregaTributo(int Id, const QString& Desc, double BaseImp, double Alic, double Importe)
{
    ObjetoSoap& d = UltimoDetalle(QStringLiteral("AgregaTributo"));
    ObjetoSoap fila(*EsquemaWsfev1().Clase(QStringLiteral("Tributo")));
    fila.SetEntero(QStringLiteral("Id"), Id); // a 16-bit code: a wider one is refused
    fila.SetTexto(QStringLiteral("Desc"), Desc);
    fila.SetDoble(QStringLiteral("BaseImp"), BaseImp);
    fila.SetDoble(QStringLiteral("Alic"), Alic);
    fila.SetDoble(QStringLiteral("Importe"), Importe);
    ObjetoSoap* lista = d.Objeto(QStringLiteral("Tributos"));
    if (!lista)
        lista = &d.NuevoObjeto(QStringLiteral("Tributos"));
    lista->AgregarItem(QStringLiteral("Tributo"), fila);
    // Added last, once the row is in the list, so a refused row does not count towards ImpTrib.
    d.SetDoble(QStringLiteral("ImpTrib"), Sumar(d.Doble(QStringLiteral("ImpTrib")), Importe));
}

void Twsfev1::AgregaOpcional(const QString& Id, const QString& Valor)
{
    ObjetoSoap& d = UltimoDetalle(QStringLiteral("AgregaOpcional"));
    ObjetoSoap* lista = d.Objeto(QStringLiteral("Opcionales"));
    if (!lista)
        lista = &d.NuevoObjeto(QStringLiteral("Opcionales"));
    // Both values are texts, so the row is created in place and no total changes.
    ObjetoSoap& fila = lista->NuevoItem(QStringLiteral("Opcional"));
    fila.SetTexto(QStringLiteral("Id"), Id);
    fila.SetTexto(QStringLiteral("Valor"), Valor);
}

// Links an earlier voucher to the last detail, as a credit note needs, without touching its
// amounts.
void Twsfev1::AgregaCompAsoc(int Tipo, int PtoVta, double Nro, double Cuit, const QString& CbteFch)
{
    ObjetoSoap& d = UltimoDetalle(QStringLiteral("AgregaCompAsoc"));
    ObjetoSoap fila(*EsquemaWsfev1().Clase(QStringLiteral("CbteAsoc")));
    fila.SetEntero(QStringLiteral("Tipo"), Tipo);
    fila.SetEntero(QStringLiteral("PtoVta"), PtoVta);
    fila.SetEntero(QStringLiteral("Nro"), Truncar(Nro, "Nro"));
    // A CUIT has eleven digits, well under 2^53, so the double carries it exactly and truncation
    // changes nothing.
    fila.SetEntero(QStringLiteral("Cuit"), Truncar(Cuit, "Cuit"));
    fila.SetTexto(QStringLiteral("CbteFch"), CbteFch);
    ObjetoSoap* lista = d.Objeto(QStringLiteral("CbtesAsoc"));
    if (!lista)
        lista = &d.NuevoObjeto(QStringLiteral("CbtesAsoc"));
    lista->AgregarItem(QStringLiteral("CbteAsoc"), fila);
}

bool Twsfev1::Autorizar(int ptoVenta, quint32 CbteTipo)
{
    const QString operacion = QStringLiteral("FECAESolicitar");
    if (!CAESolicitar)
        Reset();
    // Not tested for null: Reset has created these two elements. The detail list alone is treated
    // as possibly absent, and then counts as zero records.
    ObjetoSoap* req = CAESolicitar->Objeto(QStringLiteral("FeCAEReq"));
    ObjetoSoap* cab = req->Objeto(QStringLiteral("FeCabReq"));
    const ObjetoSoap* lista = req->Objeto(QStringLiteral("FeDetReq"));
    cab->SetEntero(QStringLiteral("PtoVta"), ptoVenta);
    cab->SetEntero(QStringLiteral("CbteTipo"), qint64(CbteTipo));
    // The count is taken from the list at sending time, so it agrees with the details whatever was
    // added before.
    cab->SetEntero(QStringLiteral("CantReg"),
                   lista ? qint64(lista->Items(QStringLiteral("FECAEDetRequest")).size()) : 0);
    SetTokenSignCuit(*CAESolicitar);
    // The reply of an earlier call is gone before this one is read: a call
    // that fails leaves no reply to take for its own.
    CAESolicitarResponse =
        std::make_unique<ObjetoSoap>(*EsquemaWsfev1().Clase(QStringLiteral("FECAESolicitarResponse")));
    auto respuesta = Llamar(operacion, *CAESolicitar);
    // Checked before the reply is stored: one without its result element throws and leaves the
    // blank reply set above.
    const ObjetoSoap& resultado = ResultadoDe(*respuesta, operacion);
    // Moving the pointer does not move the object it owns, so resultado still refers to valid
    // data. The reply is stored before errors are looked at, so its details can be read even when
    // this method returns false.
    CAESolicitarResponse = std::move(respuesta);
    return SinErrores(resultado);
}

// ---- Reading the reply -----------------------------------------------------------------

const ObjetoSoap* Twsfev1::DetalleRespuesta(int Indice) const
{
    // Finds the detail at a zero-based index, giving null for a negative or too large index or a
    // missing level of the reply. The pointer belongs to the stored reply and is good until the
    // next Autorizar or Reset.
    if (!CAESolicitarResponse || Indice < 0)
        return nullptr;
    const ObjetoSoap* r = CAESolicitarResponse->Objeto(QStringLiteral("FECAESolicitarResult"));
    const ObjetoSoap* lista = r ? r->Objeto(QStringLiteral("FeDetResp")) : nullptr;
    if (!lista)
        return nullptr;
    const auto& items = lista->Items(QStringLiteral("FECAEDetResponse"));
    return size_t(Indice) < items.size() ? items[size_t(Indice)].get() : nullptr;
}

// Reports the count stated in the reply's header, not the length of its detail list, so readers by
// index still have to cope with a detail that is not there.
int Twsfev1::AutorizarRespCount() const
{
    const ObjetoSoap* r =
        CAESolicitarResponse ? CAESolicitarResponse->Objeto(QStringLiteral("FECAESolicitarResult")) : nullptr;
    const ObjetoSoap* cab = r ? r->Objeto(QStringLiteral("FeCabResp")) : nullptr;
    return cab ? int(cab->Entero(QStringLiteral("CantReg"))) : 0;
}

bool Twsfev1::AutorizarRespuesta(int Indice, QString& CAE, QString& Vencimiento, QString& Resultado, QString& Reproceso)
{
    // Cleared first, so a false return leaves empty texts and not the caller's earlier values.
    CAE.clear();
    Vencimiento.clear();
    Resultado.clear();
    Reproceso.clear();
    const ObjetoSoap* d = DetalleRespuesta(Indice);
    if (!d)
        return false;
    CAE = d->Texto(QStringLiteral("CAE"));
    Vencimiento = d->Texto(QStringLiteral("CAEFchVto"));
    Resultado = d->Texto(QStringLiteral("Resultado"));
    // The result element needs no test, because d was reached through it. Reproceso comes from the
    // header, so it is the same for each index of one reply.
    const ObjetoSoap* cab =
        CAESolicitarResponse->Objeto(QStringLiteral("FECAESolicitarResult"))->Objeto(QStringLiteral("FeCabResp"));
    if (cab)
        Reproceso = cab->Texto(QStringLiteral("Reproceso"));
    return true;
}

namespace {

// Joins the remarks of one detail, one per line, as codes or as messages: remarks 101 and 102 give
// "101" and "102" on two lines. A null detail, or one without remarks, gives an empty text.
QString Observaciones(const ObjetoSoap* detalle, bool codigos)
{
    const ObjetoSoap* lista = detalle ? detalle->Objeto(QStringLiteral("Observaciones")) : nullptr;
    if (!lista)
        return QString();
    QStringList lineas;
    for (const auto& obs : lista->Items(QStringLiteral("Obs")))
        lineas << (codigos ? QString::number(obs->Entero(QStringLiteral("Code"))) : obs->Texto(QStringLiteral("Msg")));
    return Unir(lineas).trimmed();
}

} // namespace

QString Twsfev1::AutorizarRespuestaObs(int Indice) const { return Observaciones(DetalleRespuesta(Indice), false); }

QString Twsfev1::AutorizarRespuestaObsCode(int Indice) const { return Observaciones(DetalleRespuesta(Indice), true); }

// The SF readers return the value directly, so an index without a detail and a detail with an
// empty value look alike; AutorizarRespuesta tells them apart by its return value.
QString Twsfev1::SFCAE(int Indice) const
{
    const ObjetoSoap* d = DetalleRespuesta(Indice);
    return d ? d->Texto(QStringLiteral("CAE")) : QString();
}

QString Twsfev1::SFVencimiento(int Indice) const
{
    const ObjetoSoap* d = DetalleRespuesta(Indice);
    return d ? d->Texto(QStringLiteral("CAEFchVto")) : QString();
}

QString Twsfev1::SFResultado(int Indice) const
{
    const ObjetoSoap* d = DetalleRespuesta(Indice);
    return d ? d->Texto(QStringLiteral("Resultado")) : QString();
}

// ---- Other operations ----------------------------------------------------------------------

bool Twsfev1::RecuperaLastCMP(int PtoVta, int TipoComp, double& Cmp)
{
    // Asks for the last authorised voucher number of a point of sale and voucher type. Cmp is
    // written only on success.
    const QString operacion = QStringLiteral("FECompUltimoAutorizado");
    auto pedido = Pedido(operacion);
    pedido->SetEntero(QStringLiteral("PtoVta"), PtoVta);
    pedido->SetEntero(QStringLiteral("CbteTipo"), TipoComp);
    const auto respuesta = Llamar(operacion, *pedido);
    const ObjetoSoap& r = ResultadoDe(*respuesta, operacion);
    if (!SinErrores(r))
        return false;
    // An absent number throws instead of being passed on as if it were a voucher number.
    if (!r.Especificado(QStringLiteral("CbteNro")))
        throw SinResultado(operacion, operacion + QStringLiteral("Result/CbteNro"));
    Cmp = double(r.Entero(QStringLiteral("CbteNro")));
    return true;
}

bool Twsfev1::RecuperaQTYRequest(int) { return true; }

bool Twsfev1::CmpConsultar(int tipo_cbte, int punto_vta, double cbt_nro, QString& CAE, QString& Vencimiento)
{
    const QString operacion = QStringLiteral("FECompConsultar");
    auto pedido = Pedido(operacion);
    ObjetoSoap& consulta = pedido->NuevoObjeto(QStringLiteral("FeCompConsReq"));
    consulta.SetEntero(QStringLiteral("CbteTipo"), tipo_cbte);
    // The number is converted before the call, so one that does not fit throws without a request
    // being sent.
    consulta.SetEntero(QStringLiteral("CbteNro"), Truncar(cbt_nro, "cbt_nro"));
    consulta.SetEntero(QStringLiteral("PtoVta"), punto_vta);
    const auto respuesta = Llamar(operacion, *pedido);
    const ObjetoSoap& r = ResultadoDe(*respuesta, operacion);
    // On false the two outputs keep what the caller had in them; SFCmpConsultar clears its own
    // fields first for that reason.
    if (!SinErrores(r))
        return false;
    const ObjetoSoap& comprobante = ResultGet(r, operacion);
    // This reply names the code CodAutorizacion and its expiry FchVto, where the authorisation
    // reply uses CAE and CAEFchVto.
    CAE = comprobante.Texto(QStringLiteral("CodAutorizacion"));
    Vencimiento = comprobante.Texto(QStringLiteral("FchVto"));
    return true;
}

bool Twsfev1::CmpConsultarDatos(int tipo_cbte, int punto_vta, double cbt_nro, TComprobanteConsultado& Datos)
{
    // Unlike CmpConsultar, the output is reset at once, so a false return or an exception leaves a
    // blank record.
    Datos = {};
    const QString operacion = QStringLiteral("FECompConsultar");
    auto pedido = Pedido(operacion);
    ObjetoSoap& consulta = pedido->NuevoObjeto(QStringLiteral("FeCompConsReq"));
    consulta.SetEntero(QStringLiteral("CbteTipo"), tipo_cbte);
    consulta.SetEntero(QStringLiteral("CbteNro"), Truncar(cbt_nro, "cbt_nro"));
    consulta.SetEntero(QStringLiteral("PtoVta"), punto_vta);
    const auto respuesta = Llamar(operacion, *pedido);
    const ObjetoSoap& r = ResultadoDe(*respuesta, operacion);
    if (!SinErrores(r))
        return false;
    const ObjetoSoap& c = ResultGet(r, operacion);
    Datos.CbteTipo = int(c.Entero(QStringLiteral("CbteTipo")));
    Datos.PtoVta = int(c.Entero(QStringLiteral("PtoVta")));
    // Voucher and document numbers stay 64-bit; the small codes are narrowed to int.
    Datos.CbteDesde = c.Entero(QStringLiteral("CbteDesde"));
    Datos.CbteHasta = c.Entero(QStringLiteral("CbteHasta"));
    Datos.CbteFch = c.Texto(QStringLiteral("CbteFch"));
    Datos.DocTipo = int(c.Entero(QStringLiteral("DocTipo")));
    Datos.DocNro = c.Entero(QStringLiteral("DocNro"));
    Datos.ImpTotal = c.Doble(QStringLiteral("ImpTotal"));
    Datos.ImpTotConc = c.Doble(QStringLiteral("ImpTotConc"));
    Datos.ImpNeto = c.Doble(QStringLiteral("ImpNeto"));
    Datos.ImpOpEx = c.Doble(QStringLiteral("ImpOpEx"));
    Datos.ImpTrib = c.Doble(QStringLiteral("ImpTrib"));
    Datos.ImpIVA = c.Doble(QStringLiteral("ImpIVA"));
    Datos.MonId = c.Texto(QStringLiteral("MonId"));
    Datos.MonCotiz = c.Doble(QStringLiteral("MonCotiz"));
    // A voucher without VAT rows has no Iva element, and the list then stays empty.
    if (const ObjetoSoap* ivas = c.Objeto(QStringLiteral("Iva")))
        for (const auto& a : ivas->Items(QStringLiteral("AlicIva")))
            Datos.Ivas.append(TComprobanteConsultado::Iva{int(a->Entero(QStringLiteral("Id"))),
                                                          a->Doble(QStringLiteral("BaseImp")),
                                                          a->Doble(QStringLiteral("Importe"))});
    Datos.CAE = c.Texto(QStringLiteral("CodAutorizacion"));
    Datos.FchVto = c.Texto(QStringLiteral("FchVto"));
    Datos.Resultado = c.Texto(QStringLiteral("Resultado"));
    return true;
}

bool Twsfev1::Dummy(QString& appserver, QString& authserver, QString& dbserver)
{
    const QString operacion = QStringLiteral("FEDummy");
    const auto pedido = Fwsfev1->NuevoPedido(operacion); // the health check carries no credentials
    const auto respuesta = Llamar(operacion, *pedido);
    // A missing result gives false here instead of an exception, and no error list is examined. An
    // answer that cannot be read thus counts as the service being unavailable.
    const ObjetoSoap* r = respuesta->Objeto(QStringLiteral("FEDummyResult"));
    if (!r)
        return false;
    appserver = r->Texto(QStringLiteral("AppServer"));
    authserver = r->Texto(QStringLiteral("AuthServer"));
    dbserver = r->Texto(QStringLiteral("DbServer"));
    return true;
}

// Shared body of the two CAEA calls, whose requests and replies have the same members. The
// operation name selects both the request and the result element, so "FECAEASolicitar" is answered
// in "FECAEASolicitarResult". The outputs are written only on success, as the texts received.
bool Twsfev1::CAEAGet(const QString& operacion, int Periodo, int Orden, QString& CAEA, QString& FchVigDesde,
                      QString& FchVigHasta, QString& FchTopeInf, QString& FchProceso)
{
    auto pedido = Pedido(operacion);
    pedido->SetEntero(QStringLiteral("Periodo"), Periodo);
    pedido->SetEntero(QStringLiteral("Orden"), Orden);
    const auto respuesta = Llamar(operacion, *pedido);
    const ObjetoSoap& r = ResultadoDe(*respuesta, operacion);
    if (!SinErrores(r))
        return false;
    const ObjetoSoap& g = ResultGet(r, operacion);
    CAEA = g.Texto(QStringLiteral("CAEA"));
    FchVigDesde = g.Texto(QStringLiteral("FchVigDesde"));
    FchVigHasta = g.Texto(QStringLiteral("FchVigHasta"));
    FchTopeInf = g.Texto(QStringLiteral("FchTopeInf"));
    FchProceso = g.Texto(QStringLiteral("FchProceso"));
    return true;
}

// Differs from CAEAConsultar in the operation name alone; a change in how the reply is read
// belongs in CAEAGet.
bool Twsfev1::CAEASolicitar(int Periodo, int Orden, QString& CAEA, QString& FchVigDesde, QString& FchVigHasta,
                            QString& FchTopeInf, QString& FchProceso)
{
    return CAEAGet(QStringLiteral("FECAEASolicitar"), Periodo, Orden, CAEA, FchVigDesde, FchVigHasta, FchTopeInf,
                   FchProceso);
}

bool Twsfev1::CAEAConsultar(int Periodo, int Orden, QString& CAEA, QString& FchVigDesde, QString& FchVigHasta,
                            QString& FchTopeInf, QString& FchProceso)
{
    return CAEAGet(QStringLiteral("FECAEAConsultar"), Periodo, Orden, CAEA, FchVigDesde, FchVigHasta, FchTopeInf,
                   FchProceso);
}

bool Twsfev1::CAEASinMovimientoInformar(int PtoVta, const QString& CAEA, QString& Resultado)
{
    const QString operacion = QStringLiteral("FECAEASinMovimientoInformar");
    auto pedido = Pedido(operacion);
    pedido->SetEntero(QStringLiteral("PtoVta"), PtoVta);
    pedido->SetTexto(QStringLiteral("CAEA"), CAEA);
    const auto respuesta = Llamar(operacion, *pedido);
    const ObjetoSoap& r = ResultadoDe(*respuesta, operacion);
    if (!SinErrores(r))
        return false;
    // The outcome sits directly in the result element here, with no ResultGet level between.
    Resultado = r.Texto(QStringLiteral("Resultado"));
    return true;
}

bool Twsfev1::CAEASinMovimientoConsultar(int PtoVta, const QString& CAEA, QString& Resultado)
{
    const QString operacion = QStringLiteral("FECAEASinMovimientoConsultar");
    auto pedido = Pedido(operacion);
    pedido->SetTexto(QStringLiteral("CAEA"), CAEA);
    pedido->SetEntero(QStringLiteral("PtoVta"), PtoVta);
    const auto respuesta = Llamar(operacion, *pedido);
    const ObjetoSoap& r = ResultadoDe(*respuesta, operacion);
    if (!SinErrores(r))
        return false;
    QStringList lineas;
    // An absent ResultGet means no entries, so the output is an empty text and the call still
    // succeeds. Each entry makes one line of CAEA, process date and point of sale, such as
    // "12345678901234, 20240115, 5".
    if (const ObjetoSoap* lista = r.Objeto(QStringLiteral("ResultGet")))
        for (const auto& m : lista->Items(QStringLiteral("FECAEASinMov")))
            lineas << QStringLiteral("%1, %2, %3")
                          .arg(m->Texto(QStringLiteral("CAEA")), m->Texto(QStringLiteral("FchProceso")))
                          .arg(m->Entero(QStringLiteral("PtoVta")));
    Resultado = Unir(lineas);
    return true;
}

bool Twsfev1::ParamGetCotizacion(const QString& MonId, double& MonCotiz, QString& FchCotiz)
{
    const QString operacion = QStringLiteral("FEParamGetCotizacion");
    auto pedido = Pedido(operacion);
    pedido->SetTexto(QStringLiteral("MonId"), MonId);
    const auto respuesta = Llamar(operacion, *pedido);
    const ObjetoSoap& r = ResultadoDe(*respuesta, operacion);
    if (!SinErrores(r))
        return false;
    const ObjetoSoap& c = ResultGet(r, operacion);
    // A rate that is absent throws before either output is written, so it cannot be taken for a
    // real exchange rate.
    if (!c.Especificado(QStringLiteral("MonCotiz")))
        throw SinResultado(operacion, operacion + QStringLiteral("Result/ResultGet/MonCotiz"));
    MonCotiz = c.Doble(QStringLiteral("MonCotiz"));
    FchCotiz = c.Texto(QStringLiteral("FchCotiz"));
    return true;
}

bool Twsfev1::ParamGetTiposConcepto(QString& Resultado)
{
    const QString operacion = QStringLiteral("FEParamGetTiposConcepto");
    const auto pedido = Pedido(operacion);
    const auto respuesta = Llamar(operacion, *pedido);
    const ObjetoSoap& r = ResultadoDe(*respuesta, operacion);
    if (!SinErrores(r))
        return false;
    QStringList lineas;
    // The id is put in first and the three texts together in one arg call, so a "%" followed by a
    // digit in a description is not taken for a placeholder. A reply without the list gives an
    // empty text.
    if (const ObjetoSoap* lista = r.Objeto(QStringLiteral("ResultGet")))
        for (const auto& c : lista->Items(QStringLiteral("ConceptoTipo")))
            lineas << QStringLiteral("%1, %2, %3, %4")
                          .arg(c->Entero(QStringLiteral("Id")))
                          .arg(c->Texto(QStringLiteral("Desc")), c->Texto(QStringLiteral("FchDesde")),
                               c->Texto(QStringLiteral("FchHasta")));
    Resultado = Unir(lineas);
    return true;
}

bool Twsfev1::ParamGetTiposMonedas(QString& Resultado)
{
    const QString operacion = QStringLiteral("FEParamGetTiposMonedas");
    const auto pedido = Pedido(operacion);
    const auto respuesta = Llamar(operacion, *pedido);
    const ObjetoSoap& r = ResultadoDe(*respuesta, operacion);
    if (!SinErrores(r))
        return false;
    QStringList lineas;
    if (const ObjetoSoap* lista = r.Objeto(QStringLiteral("ResultGet")))
        for (const auto& m : lista->Items(QStringLiteral("Moneda")))
            lineas << QStringList{m->Texto(QStringLiteral("Id")), m->Texto(QStringLiteral("Desc")),
                                  m->Texto(QStringLiteral("FchDesde")), m->Texto(QStringLiteral("FchHasta"))}
                          .join(QStringLiteral(", "));
    Resultado = Unir(lineas);
    return true;
}

// Keeps the number in the object for callers that cannot take an output argument. After a false
// return the field still holds the earlier number.
bool Twsfev1::SFRecuperaLastCMP(int PtoVta, int TipoComp) { return RecuperaLastCMP(PtoVta, TipoComp, FSFLastCMP); }

bool Twsfev1::SFCmpConsultar(int tipo_cbte, int punto_vta, double cbt_nro)
{
    // CmpConsultar leaves its outputs alone on failure, so without this a failed query would show
    // the previous voucher's data.
    FSFCmpConsultarCAE.clear();
    FSFCmpConsultarVencimiento.clear();
    return CmpConsultar(tipo_cbte, punto_vta, cbt_nro, FSFCmpConsultarCAE, FSFCmpConsultarVencimiento);
}

bool Twsfev1::CAEAInformar(int ptoVenta, int CbteTipo, const QString& CAEA)
{
    const QString operacion = QStringLiteral("FECAEARegInformativo");
    // Reports the invoices gathered by AgregaFactura, the same batch Autorizar would send. With
    // none gathered, an empty batch is created and the count sent is zero.
    if (!CAESolicitar)
        Reset();
    const ObjetoSoap* lista = CAESolicitar->Objeto(QStringLiteral("FeCAEReq"))->Objeto(QStringLiteral("FeDetReq"));
    // Gives the reference below something lasting to refer to when there is no list. The vector
    // holds unique pointers and cannot be copied, so both branches must be existing objects of the
    // same type.
    static const std::vector<std::unique_ptr<ObjetoSoap>> ninguno;
    const auto& detalles = lista ? lista->Items(QStringLiteral("FECAEDetRequest")) : ninguno;

    // The details are copied into a separate request, so CAESolicitar stays unchanged and can
    // still be sent or extended.
    auto pedido = Pedido(operacion);
    ObjetoSoap& req = pedido->NuevoObjeto(QStringLiteral("FeCAEARegInfReq"));
    ObjetoSoap& cab = req.NuevoObjeto(QStringLiteral("FeCabReq"));
    cab.SetEntero(QStringLiteral("PtoVta"), ptoVenta);
    cab.SetEntero(QStringLiteral("CbteTipo"), CbteTipo);
    cab.SetEntero(QStringLiteral("CantReg"), qint64(detalles.size()));
    ObjetoSoap& salida = req.NuevoObjeto(QStringLiteral("FeDetReq"));
    for (const auto& de : detalles) {
        ObjetoSoap& a = salida.NuevoItem(QStringLiteral("FECAEADetRequest"));
        // The same code is repeated in each detail, since it covers the batch and is not granted
        // per invoice.
        a.SetTexto(QStringLiteral("CAEA"), CAEA);
        // Members are copied by name, grouped by their type. A member newly added in AgregaFactura
        // does not reach this request until it is named in one of these groups.
        for (const char* m : {"Concepto", "DocTipo", "DocNro", "CbteDesde", "CbteHasta"})
            a.SetEntero(QLatin1String(m), de->Entero(QLatin1String(m)));
        for (const char* m : {"CbteFch", "FchServDesde", "FchServHasta", "FchVtoPago", "MonId"})
            a.SetTexto(QLatin1String(m), de->Texto(QLatin1String(m)));
        for (const char* m : {"ImpTotal", "ImpTotConc", "ImpNeto", "ImpOpEx", "ImpTrib", "ImpIVA", "MonCotiz"})
            a.SetDoble(QLatin1String(m), de->Doble(QLatin1String(m)));
        // Each list is copied only when the detail has one, with the
        // members the informative registration carries.
        auto copiar = [&](const char* lista_, const char* item, std::initializer_list<const char*> miembros) {
            const ObjetoSoap* origen = de->Objeto(QLatin1String(lista_));
            if (!origen)
                return;
            ObjetoSoap& destino = a.NuevoObjeto(QLatin1String(lista_));
            for (const auto& fila : origen->Items(QLatin1String(item))) {
                ObjetoSoap& nueva = destino.NuevoItem(QLatin1String(item));
                for (const char* m : miembros) {
                    const QString nombre = QLatin1String(m);
                    // The type comes from the row's own class, so one loop serves lists with mixed
                    // members. The index is used without a test, so each name passed to copiar
                    // must be a member of that class.
                    switch (fila->Clase().miembros[size_t(fila->Clase().Indice(nombre))].tipo) {
                    case soap::TipoMiembro::Texto: nueva.SetTexto(nombre, fila->Texto(nombre)); break;
                    case soap::TipoMiembro::Doble: nueva.SetDoble(nombre, fila->Doble(nombre)); break;
                    // Whatever is neither text nor double is copied as an integer.
                    default: nueva.SetEntero(nombre, fila->Entero(nombre)); break;
                    }
                }
            }
        };
        copiar("CbtesAsoc", "CbteAsoc", {"Tipo", "PtoVta", "Nro"});
        copiar("Tributos", "Tributo", {"Id", "Desc", "Alic", "Importe"});
        copiar("Iva", "AlicIva", {"Id", "BaseImp", "Importe"});
        copiar("Opcionales", "Opcional", {"Id", "Valor"});
    }
    const auto respuesta = Llamar(operacion, *pedido);
    // The reply stays in a local variable because the result is a reference into it. As in
    // Autorizar, false means the service listed errors, but here the reply is not kept for reading
    // by index.
    return SinErrores(ResultadoDe(*respuesta, operacion));
}

// ---- Login -----------------------------------------------------------------------------------

bool Twsfev1::Login(const QString& Certificado, const QString& ClavePrivada, const QString& URL_)
{
    // A client made for this one call is enough: the credentials persist in the cache file, so a
    // new object does not mean a new login.
    Twsaa wsaa;
    Iwsaa& login = wsaa;
    // Has to come before Login, because the CUIT names the cache file.
    login.SetCUIT(FCUIT);
    const bool ok = login.Login(Certificado, ClavePrivada, URL_, kServicioWsfe);
    // Copied whether or not the login worked, so a refusal can be examined. When the cache served
    // the login, the reply copied is empty.
    FXmlRequest = login.XMLRequest();
    FxmlResponse = login.XMLResponse();
    if (ok) {
        // Taken only on success, so a failed login leaves the credentials held before it in place.
        FToken = login.Token();
        FSign = login.Sign();
    } else {
        FErrorCode = login.ErrorCode();
        FErrorDesc = login.ErrorDesc();
    }
    return ok;
}

void Twsfev1::DeleteTokenFile()
{
    Twsaa wsaa;
    Iwsaa& login = wsaa;
    // The CUIT picks the file, and removing it forgets the tokens of its other services too. The
    // token and sign already held by this object are not changed.
    login.SetCUIT(FCUIT);
    login.DeleteTokenFile();
}

} // namespace trv
