/*
 * Implements the electronic-invoicing interfaces on the system's own SOAP clients, so callers
 * reach the agency's services without the outside library. The invoice object forwards to an
 * existing client, while the export, verification and register objects each own a channel for
 * calls and a session for credentials. Set the CUIT and log in before any query, because the
 * stored token, sign and CUIT go into each request these three build. Export invoicing also
 * gathers state: a voucher, then its items, then the authorisation, whose reply is kept to be read
 * afterwards. Failures come back as false with a text in Get_ErrorDesc or as a raise, depending on
 * the class and on the kind of failure.
 */
#include "einvoicing/FeAFIPPropia.h"

#include "core/seam/AppError.h"
#include "core/settings/LogFalla.h"
#include "core/text/Decimal.h"
#include "core/text/Validaciones.h"
#include "einvoicing/MensajesSoap.h"
#include "einvoicing/Soap.h"
#include "einvoicing/Twsaa.h"
#include "einvoicing/Twsfev1.h"
#include "einvoicing/bindings/ServiciosAgencia.h"
#include "einvoicing/trvARCAws.h"

#include <QStringList>

#include <cmath>
#include <memory>

namespace trv::feafip {
namespace {

using soap::ObjetoSoap;

// Writes a CUIT as exactly 11 digits, padded with zeros on the left and with any fraction dropped:
// 20123456789.0 gives "20123456789" and 123 gives "00000000123". An empty result means the value
// was negative, not finite or longer than 11 digits; nothing is raised, so the caller has to
// handle it.
QString CuitTexto(double cuit)
{
    // This must come before the cast below: converting NaN or a value too large for qint64 is
    // undefined in C++.
    if (!std::isfinite(cuit) || cuit < 0 || cuit >= 1e11)
        return QString();
    return QStringLiteral("%1").arg(qint64(cuit), 11, 10, QLatin1Char('0'));
}

// A real argument that stands for a whole number: truncated; one that no
// 64-bit integer holds is refused.
qint64 Entero(double valor, const char* nombre)
{
    // The limit sits a little below 2^63 (about 9.223e18), so rounding of the double near the edge
    // can't let through a value that overflows the cast. Within it, 12.9 becomes 12 and -12.9
    // becomes -12.
    if (!std::isfinite(valor) || std::fabs(valor) >= 9.2e18)
        throw AppError(QStringLiteral("%1 no es un número entero válido: %2.")
                           .arg(QLatin1String(nombre), soap::TextoDoble(valor)));
    return qint64(std::trunc(valor));
}

// Turns a real into a decimal with the given number of places, which is how amounts, quantities
// and rates enter the requests without binary noise: with 2 places, 0.1 + 0.2 goes out as 0.30.
// NaN and infinities raise, since no decimal can stand for them.
DecimalNumber Decimal(double valor, int decimales)
{
    if (!std::isfinite(valor))
        throw AppError(QStringLiteral("Importe no válido: %1.").arg(soap::TextoDoble(valor)));
    return DecimalNumber::FromDouble(valor).rounded(decimales);
}

// Only builds the error; the caller throws it. It is for replies that arrived but lack a part the
// code can't do without, as distinct from a refusal by the service.
AppError SinElemento(const QString& operacion, const QString& elemento)
{
    return AppError(QStringLiteral("Respuesta de %1 ilegible: falta el elemento %2.").arg(operacion, elemento));
}

// Takes a child that the reply must have and raises with its full path when it is absent. With
// ruta "FEXGetCMPResponse" and miembro "FEXGetCMPResult" the error names
// "FEXGetCMPResponse/FEXGetCMPResult". The reference points inside o, so the reply object has to
// outlive it.
const ObjetoSoap& Hijo(const ObjetoSoap& o, const QString& miembro, const QString& operacion, const QString& ruta)
{
    const ObjetoSoap* h = o.Objeto(miembro);
    if (!h)
        throw SinElemento(operacion, ruta + QLatin1Char('/') + miembro);
    return *h;
}

// The credentials of one service, from the token cache or a new login.
class Sesion {
public:
    explicit Sesion(QString servicio) : m_servicio(std::move(servicio)) {}
    // The old token and sign are dropped first, so a failed login leaves the session empty rather
    // than holding credentials of an earlier CUIT or address. Only a refusal reported as false
    // fills Error(); a raise from the login client passes through to the caller.
    bool Login(const QString& cuit, const QString& crt, const QString& key, const QString& url)
    {
        m_token.clear();
        m_sign.clear();
        Twsaa wsaa;
        Iwsaa& login = wsaa;
        login.SetCUIT(cuit);
        if (!login.Login(crt, key, url, m_servicio)) {
            m_error = login.ErrorDesc();
            return false;
        }
        m_token = login.Token();
        m_sign = login.Sign();
        return true;
    }
    const QString& Token() const { return m_token; }
    const QString& Sign() const { return m_sign; }
    // Holds the text of the last refused login. A later successful login doesn't clear it, so read
    // it only after Login has returned false.
    const QString& Error() const { return m_error; }

private:
    // The service the ticket is asked for. It is fixed at construction, so one session can't serve
    // two services.
    QString m_servicio;
    QString m_token;
    QString m_sign;
    QString m_error;
};

// A proxy of one of the agency's services whose raw replies are kept.
class Canal {
public:
    explicit Canal(const soap::EsquemaSoap& esquema) : m_esquema(esquema), m_proxy(std::make_shared<soap::ProxySoap>())
    {
        // The handler captures this, so a Canal must stay where it was built: a copied or moved
        // one would share the proxy while the handler still wrote to the first object's
        // m_respuesta. The owners hold it as a plain member for that reason.
        m_proxy->OnAfterExecute = [this](const QString&, const QByteArray& r) { m_respuesta = r; };
    }
    void SetURL(const QString& url) { m_proxy->URL = url; }
    const QString& URL() const { return m_proxy->URL; }
    // Makes an empty object of a class in the service's schema. An unknown name is a programming
    // error rather than a service failure, so it raises.
    std::unique_ptr<ObjetoSoap> Nuevo(const QString& clase) const
    {
        const soap::ClaseSoap* c = m_esquema.Clase(clase);
        if (!c)
            throw AppError(QStringLiteral("Clase desconocida: %1").arg(clase));
        return std::make_unique<ObjetoSoap>(*c);
    }
    // Runs one operation and returns its parsed reply, which the caller owns. The operation is
    // looked up in the schema before anything is sent.
    std::unique_ptr<ObjetoSoap> Invocar(const QString& operacion, const ObjetoSoap& pedido)
    {
        const soap::OperacionSoap* o = m_esquema.Operacion(operacion);
        if (!o)
            throw AppError(QStringLiteral("Operación desconocida: %1").arg(operacion));
        // Cleared before the call, so that if no reply arrives Respuesta() is empty instead of
        // showing the reply of the previous operation.
        m_respuesta.clear();
        return soap::InvocarOperacion(*m_proxy, m_esquema, *o, &pedido);
    }
    const QByteArray& Respuesta() const { return m_respuesta; }

private:
    // A reference, not a copy: the schema has to live at least as long as the channel.
    const soap::EsquemaSoap& m_esquema;
    std::shared_ptr<soap::ProxySoap> m_proxy;
    QByteArray m_respuesta;
};

// ---- Invoices: the system's own client ------------------------------------------------

class Wsfev1Propio final : public Iwsfev1 {
public:
    // A number that is no 11-digit CUIT reaches the client as an empty text, because CuitTexto
    // doesn't raise.
    void Set_CUIT(double cuit) override { m_ws.SetCUIT(CuitTexto(cuit)); }
    void Set_URL(const QString& url) override { m_ws.SetURL(url); }
    bool login(const QString& crt, const QString& key, const QString& url) override
    {
        return m_ws.Login(crt, key, url);
    }
    QString Get_ErrorDesc() override { return m_ws.ErrorDesc(); }
    bool RecuperaLastCMP(int ptoVta, int tipo, double& ultimo) override
    {
        return m_ws.RecuperaLastCMP(ptoVta, tipo, ultimo);
    }
    void Reset() override { m_ws.Reset(); }
    void AgregaFactura(int concepto, int docTipo, double docNro, double desde, double hasta, const QString& fecha,
                       double total, double noGravado, double neto, double exento, const QString& servDesde,
                       const QString& servHasta, const QString& vtoPago, const QString& moneda, double cotizacion,
                       int condIvaReceptor) override
    {
        // The library's road sends no foreign-currency flag.
        m_ws.AgregaFactura(concepto, docTipo, docNro, desde, hasta, fecha, total, noGravado, neto, exento, servDesde,
                           servHasta, vtoPago, moneda, cotizacion, QString(), condIvaReceptor);
    }
    void AgregaIVA(int id, double baseImp, double importe) override { m_ws.AgregaIVA(id, baseImp, importe); }
    void AgregaTributo(int id, const QString& desc, double baseImp, double alic, double importe) override
    {
        m_ws.AgregaTributo(id, desc, baseImp, alic, importe);
    }
    void AgregaOpcional(const QString& id, const QString& valor) override { m_ws.AgregaOpcional(id, valor); }
    void AgregaCompAsoc(int tipo, int ptoVta, double nro, double cuit, const QString& fecha) override
    {
        m_ws.AgregaCompAsoc(tipo, ptoVta, nro, cuit, fecha);
    }
    bool Autorizar(int ptoVta, int tipo) override
    {
        // The client takes the type unsigned. Without this check -1 would be converted to
        // 4294967295 and go on as if it were a real type.
        if (tipo < 0)
            throw AppError(QStringLiteral("Tipo de comprobante no válido: %1.").arg(tipo));
        return m_ws.Autorizar(ptoVta, quint32(tipo));
    }
    bool AutorizarRespuesta(int indice, QString& cae, QString& vto, QString& resultado, QString& reproceso) override
    {
        return m_ws.AutorizarRespuesta(indice, cae, vto, resultado, reproceso);
    }
    QString AutorizarRespuestaObs(int indice) override { return m_ws.AutorizarRespuestaObs(indice); }

private:
    TTRVWsFEv1 m_ws;
};

// ---- Export invoices --------------------------------------------------------------------

class Wsfexv1Propio final : public Iwsfexv1 {
public:
    Wsfexv1Propio() : m_canal(EsquemaWsfexv1()) {}
    // Kept as given and checked only where it is used: login turns it into text with CuitTexto,
    // and each request turns it into an integer with Entero, which raises on a value it can't
    // hold.
    void Set_CUIT(double cuit) override { m_cuit = cuit; }
    void Set_URL(const QString& url) override { m_canal.SetURL(url); }
    // Falla returns false, so a refused login keeps the session's own text, while a raise is
    // logged and turned into false by Intentar.
    bool login(const QString& crt, const QString& key, const QString& url) override
    {
        return Intentar(QStringLiteral("login"), [&] {
            if (!m_sesion.Login(CuitTexto(m_cuit), crt, key, url))
                return Falla(m_sesion.Error());
            return true;
        });
    }
    // Meaningful right after a call that returned false. A success doesn't clear it, so an older
    // text may still be there.
    QString Get_ErrorDesc() override { return m_error; }
    // Asks for the last voucher number of a point of sale and type. ultimo is written only once
    // the whole reply has been read; on failure it keeps the caller's value.
    bool RecuperaLastCMP(int ptoVta, int tipo, double& ultimo) override
    {
        const QString op = QStringLiteral("FEXGetLast_CMP");
        return Intentar(op, [&] {
            auto pedido = m_canal.Nuevo(op);
            // Built here instead of with Auth() because this operation wants the point of sale and
            // the voucher type inside the credentials block itself.
            ObjetoSoap& auth = pedido->NuevoObjeto(QStringLiteral("Auth"));
            auth.SetTexto(QStringLiteral("Token"), m_sesion.Token());
            auth.SetTexto(QStringLiteral("Sign"), m_sesion.Sign());
            auth.SetEntero(QStringLiteral("Cuit"), Entero(m_cuit, "Cuit"));
            auth.SetEntero(QStringLiteral("Pto_venta"), ptoVta);
            auth.SetEntero(QStringLiteral("Cbte_Tipo"), tipo);
            const auto r = m_canal.Invocar(op, *pedido);
            const QString ruta = op + QStringLiteral("Response");
            const ObjetoSoap& res = Hijo(*r, op + QStringLiteral("Result"), op, ruta);
            if (!SinError(res))
                return false;
            // The path passed to Hijo is only for the error text; the search is in res. The cast
            // to double is exact for numbers up to 2^53.
            ultimo = double(Hijo(res, QStringLiteral("FEXResult_LastCMP"), op,
                                 ruta + QStringLiteral("/") + op + QStringLiteral("Result"))
                                .Entero(QStringLiteral("Cbte_nro")));
            return true;
        });
    }
    void AgregaFactura(double id, const QString& fecha, int tipo, int ptoVta, double nro, int tipoExpo,
                       const QString& permisoExiste, int destino, const QString& cliente, double cuitPais,
                       const QString& domicilio, const QString& idImpositivo, const QString& moneda, double cotizacion,
                       const QString& obsComerciales, double total, const QString& obs, const QString& formaPago,
                       const QString& incoterms, const QString& incotermsDs, int idioma,
                       const QString& fechaPago) override
    {
        // Everything is checked before the voucher replaces the pending one;
        // a value the request cannot carry fails the authorisation, not the caller.
        m_pendiente.clear();
        // The earlier request and reply go before the new voucher is built. If building fails,
        // Autorizar can't send the old voucher and AutorizarRespuesta can't return the old code
        // under the new invoice.
        m_pedido.reset();
        m_respuesta.reset();
        try {
            m_pedido = Comprobante(id, fecha, tipo, ptoVta, nro, tipoExpo, permisoExiste, destino, cliente, cuitPais,
                                   domicilio, idImpositivo, moneda, cotizacion, obsComerciales, total, obs, formaPago,
                                   incoterms, incotermsDs, idioma);
        } catch (const std::exception& e) {
            // The failure is stored, not reported: this method returns nothing, so the caller
            // learns of it when Autorizar returns false with this text.
            m_pendiente = QStringLiteral("AgregaFactura: ") + QString::fromUtf8(e.what());
        }
        Q_UNUSED(fechaPago); // the service version described has no payment date
    }
    // Adds a line to the pending voucher. A line that can't be built spoils the whole voucher, so
    // an invoice is never sent with one of its lines left out.
    void AgregaItem(const QString& codigo, const QString& descripcion, double cantidad, int unidad, double precio,
                    double importe, double bonificacion) override
    {
        // Keeps the first failure. If the voucher or an earlier line already failed, trying this
        // one would replace the cause with a consequence, such as the missing voucher.
        if (!m_pendiente.isEmpty())
            return;
        try {
            Item(codigo, descripcion, cantidad, unidad, precio, importe, bonificacion);
        } catch (const std::exception& e) {
            m_pendiente = QStringLiteral("AgregaItem: ") + QString::fromUtf8(e.what());
        }
    }

private:
    // Builds the whole authorisation request except for the credentials and the items. It touches
    // no member, so a raise halfway leaves nothing half made. Whole numbers given as reals pass
    // through Entero and amounts through Decimal, which are the two ways a value is refused here.
    std::unique_ptr<ObjetoSoap> Comprobante(double id, const QString& fecha, int tipo, int ptoVta, double nro,
                                            int tipoExpo, const QString& permisoExiste, int destino,
                                            const QString& cliente, double cuitPais, const QString& domicilio,
                                            const QString& idImpositivo, const QString& moneda, double cotizacion,
                                            const QString& obsComerciales, double total, const QString& obs,
                                            const QString& formaPago, const QString& incoterms,
                                            const QString& incotermsDs, int idioma) const
    {
        auto pedido = m_canal.Nuevo(QStringLiteral("FEXAuthorize"));
        ObjetoSoap* c = &pedido->NuevoObjeto(QStringLiteral("Cmp"));
        // Provisional: Autorizar overwrites this id with one taken from the agency just before
        // sending. It still has to be a valid number, or building the voucher fails.
        c->SetEntero(QStringLiteral("Id"), Entero(id, "Id"));
        c->SetTexto(QStringLiteral("Fecha_cbte"), fecha);
        c->SetEntero(QStringLiteral("Cbte_Tipo"), tipo);
        c->SetEntero(QStringLiteral("Punto_vta"), ptoVta);
        c->SetEntero(QStringLiteral("Cbte_nro"), Entero(nro, "Cbte_nro"));
        c->SetEntero(QStringLiteral("Tipo_expo"), tipoExpo);
        c->SetTexto(QStringLiteral("Permiso_existente"), permisoExiste);
        c->SetEntero(QStringLiteral("Dst_cmp"), destino);
        c->SetTexto(QStringLiteral("Cliente"), cliente);
        c->SetEntero(QStringLiteral("Cuit_pais_cliente"), Entero(cuitPais, "Cuit_pais_cliente"));
        c->SetTexto(QStringLiteral("Domicilio_cliente"), domicilio);
        c->SetTexto(QStringLiteral("Id_impositivo"), idImpositivo);
        c->SetTexto(QStringLiteral("Moneda_Id"), moneda);
        // The exchange rate carries 6 decimals and the total 2, so 1050.5 goes as a rate of
        // 1050.500000 and a total of 1234.567 goes as 1234.57.
        c->SetDecimal(QStringLiteral("Moneda_ctz"), Decimal(cotizacion, 6));
        c->SetTexto(QStringLiteral("Obs_comerciales"), obsComerciales);
        c->SetDecimal(QStringLiteral("Imp_total"), Decimal(total, 2));
        c->SetTexto(QStringLiteral("Obs"), obs);
        c->SetTexto(QStringLiteral("Forma_pago"), formaPago);
        c->SetTexto(QStringLiteral("Incoterms"), incoterms);
        c->SetTexto(QStringLiteral("Incoterms_Ds"), incotermsDs);
        c->SetEntero(QStringLiteral("Idioma_cbte"), idioma);
        return pedido;
    }
    void Item(const QString& codigo, const QString& descripcion, double cantidad, int unidad, double precio,
              double importe, double bonificacion)
    {
        // Reached when no AgregaFactura came before. AgregaItem stores the text, and it stays as
        // the reason of failure until the next AgregaFactura clears it.
        if (!m_pedido)
            throw AppError(QStringLiteral("no hay un comprobante al que agregarlo; falta AgregaFactura."));
        auto item = m_canal.Nuevo(QStringLiteral("Item"));
        item->SetTexto(QStringLiteral("Pro_codigo"), codigo);
        item->SetTexto(QStringLiteral("Pro_ds"), descripcion);
        // Quantity and unit price keep 6 decimals; the discount and the line total keep 2. The
        // line total is the caller's and isn't worked out again from the other values.
        item->SetDecimal(QStringLiteral("Pro_qty"), Decimal(cantidad, 6));
        item->SetEntero(QStringLiteral("Pro_umed"), unidad);
        item->SetDecimal(QStringLiteral("Pro_precio_uni"), Decimal(precio, 6));
        item->SetDecimal(QStringLiteral("Pro_bonificacion"), Decimal(bonificacion, 2));
        item->SetDecimal(QStringLiteral("Pro_total_item"), Decimal(importe, 2));
        // Cmp needs no check, since Comprobante creates it in every request it returns. The line
        // is filled before this point, so a value that raises leaves the request as it was.
        ObjetoSoap* cmp = m_pedido->Objeto(QStringLiteral("Cmp"));
        ObjetoSoap* lista = cmp->Objeto(QStringLiteral("Items"));
        // The list is created with the first line, so a voucher without lines carries no Items
        // element.
        if (!lista)
            lista = &cmp->NuevoObjeto(QStringLiteral("Items"));
        lista->AgregarItem(QStringLiteral("Item"), *item);
    }

public:
    // Sends the pending voucher in two calls: first the last request id, then the authorisation.
    // True means that the service answered without an error and with a result block; it doesn't
    // mean approval, as Resultado isn't looked at here and has to be read with AutorizarRespuesta.
    bool Autorizar() override
    {
        // Dropped before any check, so that after a failed attempt AutorizarRespuesta reports no
        // reply instead of an earlier one.
        m_respuesta.reset();
        if (!m_pendiente.isEmpty())
            return Falla(m_pendiente);
        if (!m_pedido)
            return Falla(QStringLiteral("FEXAuthorize: no hay un comprobante que autorizar; falta AgregaFactura."));
        // The request's id: the one after the last the agency received.
        qint64 ultimoId = 0;
        // UltimoId has already set the error text. Without a known last id nothing is sent.
        if (!UltimoId(ultimoId))
            return false;
        const QString op = QStringLiteral("FEXAuthorize");
        return Intentar(op, [&] {
            // If the agency's last id is 41, this request goes as 42. Asking each time, instead of
            // counting here, keeps the sequence right when another program or an earlier run has
            // used ids too.
            m_pedido->Objeto(QStringLiteral("Cmp"))->SetEntero(QStringLiteral("Id"), ultimoId + 1);
            // The credentials are added at sending time, so they are those of the session and CUIT
            // in force now, not of when the voucher was built.
            Auth(*m_pedido);
            auto r = m_canal.Invocar(op, *m_pedido);
            const ObjetoSoap& res = Hijo(*r, op + QStringLiteral("Result"), op, op + QStringLiteral("Response"));
            if (!SinError(res))
                return false;
            // Called only for its check: a reply without the result block raises here, so
            // m_respuesta never holds one that AutorizarRespuesta couldn't read.
            Hijo(res, QStringLiteral("FEXResultAuth"), op,
                 op + QStringLiteral("Response/") + op + QStringLiteral("Result"));
            // Moving the pointer doesn't move the reply object, so res stays valid up to the
            // return.
            m_respuesta = std::move(r);
            return true;
        });
    }
    // Reads the kept reply and makes no call, so it can be repeated. The outputs are emptied
    // first: with no reply the caller gets false and four empty texts.
    bool AutorizarRespuesta(QString& cae, QString& vto, QString& resultado, QString& reproceso) override
    {
        cae.clear();
        vto.clear();
        resultado.clear();
        reproceso.clear();
        const ObjetoSoap* a = ResultadoAutorizacion();
        if (!a)
            return Falla(QStringLiteral("No hay respuesta de FEXAuthorize."));
        cae = a->Texto(QStringLiteral("Cae"));
        vto = a->Texto(QStringLiteral("Fch_venc_Cae"));
        resultado = a->Texto(QStringLiteral("Resultado"));
        reproceso = a->Texto(QStringLiteral("Reproceso"));
        return true;
    }
    // With no kept reply it returns an empty text and leaves the error alone, so empty may mean
    // either no remarks or nothing authorised.
    QString AutorizarRespuestaObs() override
    {
        const ObjetoSoap* a = ResultadoAutorizacion();
        return a ? a->Texto(QStringLiteral("Motivos_Obs")).trimmed() : QString();
    }
    // The raw reply of the last operation of any kind on this object, not only of an
    // authorisation. If Autorizar stops at the request id, this is the reply to that first query.
    QString Get_XMLResponse() override { return QString::fromUtf8(m_canal.Respuesta()); }
    // Reads back a voucher from the agency by point of sale, type and number. The outputs are
    // reset before the call and count only when it returns true.
    bool RecuperaCMP(int ptoVta, int tipo, double nro, QString& fecha, double& total, double& cuitCliente, QString& cae,
                     QString& vto) override
    {
        fecha.clear();
        total = 0;
        cuitCliente = 0;
        cae.clear();
        vto.clear();
        const QString op = QStringLiteral("FEXGetCMP");
        return Intentar(op, [&] {
            auto pedido = m_canal.Nuevo(op);
            Auth(*pedido);
            ObjetoSoap& cmp = pedido->NuevoObjeto(QStringLiteral("Cmp"));
            cmp.SetEntero(QStringLiteral("Cbte_tipo"), tipo);
            cmp.SetEntero(QStringLiteral("Punto_vta"), ptoVta);
            cmp.SetEntero(QStringLiteral("Cbte_nro"), Entero(nro, "Cbte_nro"));
            const auto r = m_canal.Invocar(op, *pedido);
            const ObjetoSoap& res = Hijo(*r, op + QStringLiteral("Result"), op, op + QStringLiteral("Response"));
            if (!SinError(res))
                return false;
            const ObjetoSoap& c = Hijo(res, QStringLiteral("FEXResultGet"), op,
                                       op + QStringLiteral("Response/") + op + QStringLiteral("Result"));
            fecha = c.Texto(QStringLiteral("Fecha_cbte"));
            // Read as a decimal and only then turned into a double, since the interface hands
            // amounts over as reals.
            total = c.Decimal(QStringLiteral("Imp_total")).toDouble();
            cuitCliente = double(c.Entero(QStringLiteral("Cuit_pais_cliente")));
            cae = c.Texto(QStringLiteral("Cae"));
            vto = c.Texto(QStringLiteral("Fch_venc_Cae"));
            return true;
        });
    }

private:
    // Runs one operation so that no standard exception leaves it: a raise is logged and becomes
    // false with its text in m_error. A plain false from f, a refusal already described by Falla,
    // passes through unlogged.
    template <class F>
    bool Intentar(const QString& op, F&& f)
    {
        try {
            return f();
        } catch (const std::exception& e) {
            LogFalla(QStringLiteral("wsfexv1 ") + op, e);
            const QString texto = QString::fromUtf8(e.what());
            // Puts the operation in front unless the text names it already: "timeout" in FEXGetCMP
            // becomes "FEXGetCMP: timeout", while a SinElemento text, which includes the
            // operation, stays as it is.
            return Falla(texto.contains(op) ? texto : op + QStringLiteral(": ") + texto);
        }
    }
    // Always returns false, so a failing path can store its text and leave in one statement.
    bool Falla(const QString& texto)
    {
        m_error = texto;
        return false;
    }
    // The service's error: ErrCode 0 is its "OK".
    bool SinError(const ObjetoSoap& resultado)
    {
        // An absent FEXErr counts as success too. Otherwise the text joins code and message: code
        // 7 with " Dato " gives "7 - Dato".
        const ObjetoSoap* err = resultado.Objeto(QStringLiteral("FEXErr"));
        if (!err || err->Entero(QStringLiteral("ErrCode")) == 0)
            return true;
        return Falla(QStringLiteral("%1 - %2")
                         .arg(err->Entero(QStringLiteral("ErrCode")))
                         .arg(err->Texto(QStringLiteral("ErrMsg")).trimmed()));
    }
    // Adds the credentials block shared by most of the export operations. It raises if the CUIT
    // isn't a number an integer can hold, so call it inside Intentar.
    void Auth(ObjetoSoap& pedido) const
    {
        ObjetoSoap& auth = pedido.NuevoObjeto(QStringLiteral("Auth"));
        auth.SetTexto(QStringLiteral("Token"), m_sesion.Token());
        auth.SetTexto(QStringLiteral("Sign"), m_sesion.Sign());
        auth.SetEntero(QStringLiteral("Cuit"), Entero(m_cuit, "Cuit"));
    }
    // Asks for the last request id the agency has for these credentials. id is written only on
    // success.
    bool UltimoId(qint64& id)
    {
        const QString op = QStringLiteral("FEXGetLast_ID");
        return Intentar(op, [&] {
            auto pedido = m_canal.Nuevo(op);
            Auth(*pedido);
            const auto r = m_canal.Invocar(op, *pedido);
            const ObjetoSoap& res = Hijo(*r, op + QStringLiteral("Result"), op, op + QStringLiteral("Response"));
            if (!SinError(res))
                return false;
            id = Hijo(res, QStringLiteral("FEXResultGet"), op,
                      op + QStringLiteral("Response/") + op + QStringLiteral("Result"))
                     .Entero(QStringLiteral("Id"));
            return true;
        });
    }
    // Null when there is no kept reply. The pointer goes into m_respuesta, so it is valid only
    // until the next AgregaFactura or Autorizar drops that reply.
    const ObjetoSoap* ResultadoAutorizacion() const
    {
        const ObjetoSoap* r = m_respuesta ? m_respuesta->Objeto(QStringLiteral("FEXAuthorizeResult")) : nullptr;
        return r ? r->Objeto(QStringLiteral("FEXResultAuth")) : nullptr;
    }

    Canal m_canal;
    Sesion m_sesion{kServicioWsfex};
    double m_cuit = 0;
    QString m_error;
    // The voucher being built. It stays after Autorizar, so a further AgregaItem without a new
    // AgregaFactura would add to the same voucher.
    std::unique_ptr<ObjetoSoap> m_pedido;
    // Set only by a successful FEXAuthorize; the replies of other operations are never kept here.
    std::unique_ptr<ObjetoSoap> m_respuesta;
    // Why the pending voucher could not be made (it is then not sent).
    QString m_pendiente;
};

// ---- Verification of received vouchers ----------------------------------------------------

QString Lineas(const ObjetoSoap* lista, const QString& item)
{
    // Gives one "code - message" line for each entry: codes 10 and 11 with messages X and Y give
    // "10 - X" and "11 - Y" on two lines. A null list gives an empty text, which callers take as
    // no entries, so they needn't check whether the element came.
    QStringList r;
    if (lista)
        for (const auto& o : lista->Items(item))
            r << QStringLiteral("%1 - %2")
                     .arg(o->Entero(QStringLiteral("Code")))
                     .arg(o->Texto(QStringLiteral("Msg")).trimmed());
    return r.join(QLatin1Char('\n'));
}

// Checks a received voucher against the agency. Unlike the export class it catches nothing: a
// refusal returns false, but a failed call or an unreadable reply raises, and the caller must be
// ready for both.
class WscdcPropio final : public Iwscdc {
public:
    WscdcPropio() : m_canal(EsquemaWscdc()) {}
    // Accepted because the interface has it; it has no effect here.
    void Set_Depurar(bool) override {}
    void Set_URL(const QString& url) override { m_canal.SetURL(url); }
    void Set_CUIT(double cuit) override { m_cuit = cuit; }
    bool login(const QString& crt, const QString& key, const QString& url) override
    {
        if (!m_sesion.Login(CuitTexto(m_cuit), crt, key, url)) {
            m_error = m_sesion.Error();
            return false;
        }
        return true;
    }
    // True only when the agency's result is "A". False means that the agency answered and didn't
    // confirm the voucher, with the reason in Get_ErrorDesc; anything that prevented an answer
    // raises, so the two aren't confused.
    bool ComprobanteConstatar(const QString& modo, double cuitEmisor, int ptoVta, int tipo, double nro,
                              const QString& fecha, double total, const QString& codigo, const QString& docTipoReceptor,
                              const QString& docNroReceptor) override
    {
        m_error.clear();
        const QString op = QStringLiteral("ComprobanteConstatar");
        auto pedido = m_canal.Nuevo(op);
        ObjetoSoap& auth = pedido->NuevoObjeto(QStringLiteral("Auth"));
        auth.SetTexto(QStringLiteral("Token"), m_sesion.Token());
        auth.SetTexto(QStringLiteral("Sign"), m_sesion.Sign());
        auth.SetEntero(QStringLiteral("Cuit"), Entero(m_cuit, "Cuit"));
        ObjetoSoap& c = pedido->NuevoObjeto(QStringLiteral("CmpReq"));
        c.SetTexto(QStringLiteral("CbteModo"), modo);
        c.SetEntero(QStringLiteral("CuitEmisor"), Entero(cuitEmisor, "CuitEmisor"));
        c.SetEntero(QStringLiteral("PtoVta"), ptoVta);
        c.SetEntero(QStringLiteral("CbteTipo"), tipo);
        c.SetEntero(QStringLiteral("CbteNro"), Entero(nro, "CbteNro"));
        c.SetTexto(QStringLiteral("CbteFch"), fecha);
        // Goes as a double, unlike the export amounts, but is rounded to cents first: 100.456 is
        // sent as 100.46.
        c.SetDoble(QStringLiteral("ImpTotal"), Decimal(total, 2).toDouble());
        c.SetTexto(QStringLiteral("CodAutorizacion"), codigo);
        c.SetTexto(QStringLiteral("DocTipoReceptor"), docTipoReceptor);
        c.SetTexto(QStringLiteral("DocNroReceptor"), docNroReceptor);
        const auto r = m_canal.Invocar(op, *pedido);
        const QString ruta = op + QStringLiteral("Response");
        const ObjetoSoap& res = Hijo(*r, op + QStringLiteral("Result"), op, ruta);
        // Errors are looked at before the result: with one of them present the voucher wasn't
        // judged, so a missing result must not be reported as an unreadable reply.
        const QString errores = Lineas(res.Objeto(QStringLiteral("Errors")), QStringLiteral("Err"));
        if (!errores.isEmpty()) {
            m_error = errores;
            return false;
        }
        const QString resultado = res.Texto(QStringLiteral("Resultado")).trimmed();
        // No errors and no result leaves nothing to decide on, so it raises instead of passing for
        // a rejected voucher.
        if (resultado.isEmpty())
            throw SinElemento(op, ruta + QLatin1Char('/') + op + QStringLiteral("Result/Resultado"));
        if (resultado == QLatin1String("A"))
            return true;
        // The remarks explain the rejection. When there are none the result itself is quoted, as
        // in "resultado R", so the caller has a text after each false.
        m_error = Lineas(res.Objeto(QStringLiteral("Observaciones")), QStringLiteral("Obs"));
        if (m_error.isEmpty())
            m_error = QStringLiteral("Comprobante no constatado (resultado %1).").arg(resultado);
        return false;
    }
    QString Get_ErrorDesc() override { return m_error; }

private:
    Canal m_canal;
    Sesion m_sesion{kServicioWscdc};
    double m_cuit = 0;
    QString m_error;
};

// ---- Taxpayer register ------------------------------------------------------------------------

class DomicilioPropio final : public IDomicilio {
public:
    // Plain values filled by PadronPropio::consultar. If the register gives no address they stay
    // as here, with idProvincia 0 and provincia empty; an address in the autonomous city also has
    // 0 but carries the city's name.
    QString direccion, localidad, provincia, codPostal;
    int idProvincia = 0;
    QString Get_direccion() override { return direccion; }
    QString Get_localidad() override { return localidad; }
    QString Get_provincia() override { return provincia; }
    int Get_idProvincia() override { return idProvincia; }
    QString Get_codPostal() override { return codPostal; }
};

// The taxpayer that consultar fills. The interface only has getters, so the register class writes
// to these fields through the concrete type.
class ContribuyentePropio final : public IContribuyente {
public:
    QString nombre, estadoClave, condicionIVA;
    DomicilioPropio domicilio;
    QString Get_nombre() override { return nombre; }
    QString Get_estadoClave() override { return estadoClave; }
    // Refers to the member, so it is valid while the taxpayer lives and shows the new address
    // after another consultar on the same object.
    IDomicilio& Get_domicilioFiscal() override { return domicilio; }
    QString Get_condicionIVADesc() override { return condicionIVA; }
};

// The register's province 0 is the autonomous city.
const QString kCiudadAutonoma = QStringLiteral("Ciudad Autónoma de Buenos Aires");

// The VAT condition by the taxes the taxpayer is registered in.
QString CondicionIVA(const ObjetoSoap& persona)
{
    // This block alone decides, whatever taxes come in the general regime. The order of the tests
    // below matters as well: a taxpayer with both 30 and 32 is "IVA Responsable Inscripto",
    // because 30 is looked for first.
    if (persona.Objeto(QStringLiteral("datosMonotributo")))
        return QStringLiteral("Responsable Monotributo");
    QList<qint64> ids;
    if (const ObjetoSoap* g = persona.Objeto(QStringLiteral("datosRegimenGeneral")))
        for (const auto& i : g->Items(QStringLiteral("impuesto")))
            ids << i->Entero(QStringLiteral("idImpuesto"));
    if (ids.contains(20))
        return QStringLiteral("Responsable Monotributo");
    if (ids.contains(30))
        return QStringLiteral("IVA Responsable Inscripto");
    if (ids.contains(32))
        return QStringLiteral("IVA Sujeto Exento");
    if (ids.contains(33))
        return QStringLiteral("IVA Responsable no Inscripto");
    // The fallback for a taxpayer with none of those taxes, including one whose reply has no
    // general regime block.
    return QStringLiteral("Consumidor Final");
}

// Queries the taxpayer register. The mode picks both the service address and the login address, so
// it has to be set before login; changing it later moves the queries but keeps the token already
// obtained.
class PadronPropio final : public IwsPadron {
public:
    // Starts in production, so the channel has an address even if the caller never sets the mode.
    // The class is final, so the virtual call in the constructor runs this class's own version.
    PadronPropio() : m_canal(EsquemaPadronA5()) { Set_ModoProduccion(true); }
    void Set_ModoProduccion(bool produccion) override
    {
        m_produccion = produccion;
        // The address functions take the opposite flag, hence the negation here and in login.
        m_canal.SetURL(DireccionPadronA5(!produccion));
    }
    void Set_CUIT(double cuit) override { m_cuit = cuit; }
    // Standard exceptions are logged and become false with their text, so here, unlike in
    // consultar, a failed connection doesn't reach the caller as a raise.
    bool login(const QString& crt, const QString& key) override
    {
        try {
            if (m_sesion.Login(CuitTexto(m_cuit), crt, key, DireccionLoginFE(!m_produccion)))
                return true;
            m_error = m_sesion.Error();
        } catch (const std::exception& e) {
            LogFalla(QStringLiteral("padrón login"), e);
            m_error = QString::fromUtf8(e.what());
        }
        return false;
    }
    // Fills the taxpayer and returns true only for one that exists and whose key is active.
    // Refusals, including the service's SOAP faults, return false with a text. Other failures,
    // such as a reply with a needed element missing, raise.
    bool consultar(double cuit, IContribuyente& contribuyente) override
    {
        m_error.clear();
        // The interface offers no way to write, so only an object made by this factory's
        // Crear_Contribuyente can be filled. Another implementation is refused before any call.
        auto* destino = dynamic_cast<ContribuyentePropio*>(&contribuyente);
        if (!destino) {
            m_error = QStringLiteral("El contribuyente no es de esta librería.");
            return false;
        }
        // The check works on the padded text, so a short number such as 123 is tested as
        // "00000000123".
        const QString nro = CuitTexto(cuit);
        // A number that is no CUIT never reaches the agency.
        if (nro.isEmpty() || !EsCUITValido(nro, false)) {
            m_error = QStringLiteral("El número %1 no es una CUIT válida.")
                          .arg(std::isfinite(cuit) ? QString::number(qint64(cuit)) : QString());
            return false;
        }
        const QString op = QStringLiteral("getPersona_v2");
        try {
            auto pedido = m_canal.Nuevo(op);
            pedido->SetTexto(QStringLiteral("token"), m_sesion.Token());
            pedido->SetTexto(QStringLiteral("sign"), m_sesion.Sign());
            pedido->SetEntero(QStringLiteral("cuitRepresentada"), Entero(m_cuit, "cuitRepresentada"));
            // Two different CUITs travel: cuitRepresentada is the one the session acts for, and
            // idPersona is the one being asked about.
            pedido->SetEntero(QStringLiteral("idPersona"), Entero(cuit, "idPersona"));
            const auto r = m_canal.Invocar(op, *pedido);
            const QString ruta = op + QStringLiteral("Response");
            const ObjetoSoap& persona = Hijo(*r, QStringLiteral("personaReturn"), op, ruta);
            const ObjetoSoap* generales = persona.Objeto(QStringLiteral("datosGenerales"));
            // Without general data the reply is either a refusal, with its reasons in
            // errorConstancia, or unreadable. The reasons go to the caller one per line; with none
            // it raises.
            if (!generales) {
                QStringList errores;
                if (const ObjetoSoap* e = persona.Objeto(QStringLiteral("errorConstancia")))
                    errores = e->Textos(QStringLiteral("error"));
                if (errores.isEmpty())
                    throw SinElemento(op, ruta + QStringLiteral("/personaReturn/datosGenerales"));
                m_error = errores.join(QLatin1Char('\n'));
                return false;
            }
            // Filled apart: nothing reaches the caller's taxpayer unless all of it was read.
            ContribuyentePropio c;
            const QString razonSocial = generales->Texto(QStringLiteral("razonSocial")).trimmed();
            // A company comes with razonSocial, a person with surname and given name. The last
            // trim removes the joining space when one of them is empty: "PEREZ" and "" give
            // "PEREZ", not "PEREZ ".
            c.nombre = !razonSocial.isEmpty() ? razonSocial
                                              : QStringList{generales->Texto(QStringLiteral("apellido")).trimmed(),
                                                            generales->Texto(QStringLiteral("nombre")).trimmed()}
                                                    .join(QLatin1Char(' '))
                                                    .trimmed();
            c.estadoClave = generales->Texto(QStringLiteral("estadoClave")).trimmed();
            if (c.estadoClave.isEmpty())
                throw SinElemento(op, ruta + QStringLiteral("/personaReturn/datosGenerales/estadoClave"));
            // Any state other than exactly "ACTIVO" is refused, and the caller's taxpayer keeps
            // its earlier contents.
            if (c.estadoClave != QLatin1String("ACTIVO")) {
                m_error = QStringLiteral("La CUIT %1 tiene la clave en estado %2.").arg(nro, c.estadoClave);
                return false;
            }
            // The address is optional: without it the taxpayer is still accepted and the address
            // fields keep their defaults.
            if (const ObjetoSoap* d = generales->Objeto(QStringLiteral("domicilioFiscal"))) {
                c.domicilio.direccion = d->Texto(QStringLiteral("direccion"));
                c.domicilio.localidad = d->Texto(QStringLiteral("localidad"));
                c.domicilio.codPostal = d->Texto(QStringLiteral("codPostal"));
                c.domicilio.idProvincia = int(d->Entero(QStringLiteral("idProvincia")));
                // For province 0 the name is the fixed one, whatever description the reply brings;
                // for the rest the register's text is used.
                c.domicilio.provincia =
                    c.domicilio.idProvincia == 0 ? kCiudadAutonoma : d->Texto(QStringLiteral("descripcionProvincia"));
            }
            c.condicionIVA = CondicionIVA(persona);
            *destino = c;
            return true;
        } catch (const soap::SoapFault& f) {
            // "No existe persona con ese Id" and the register's other refusals.
            m_error = f.text();
            return false;
        }
    }
    QString Get_ErrorDesc() override { return m_error; }

private:
    Canal m_canal;
    Sesion m_sesion{kServicioPadronA5};
    bool m_produccion = true;
    double m_cuit = 0;
    QString m_error;
};

// Each call makes a new object that the caller owns. The objects share no session, so each one
// needs its own CUIT and login, even two of the same service.
class FabricaPropiaImpl final : public IFabrica {
public:
    std::unique_ptr<Iwsfev1> Crear_wsfev1() override { return std::make_unique<Wsfev1Propio>(); }
    std::unique_ptr<Iwsfexv1> Crear_wsfexv1() override { return std::make_unique<Wsfexv1Propio>(); }
    std::unique_ptr<IwsPadron> Crear_wsPadron() override { return std::make_unique<PadronPropio>(); }
    std::unique_ptr<IContribuyente> Crear_Contribuyente() override { return std::make_unique<ContribuyentePropio>(); }
    std::unique_ptr<Iwscdc> Crear_wscdc() override { return std::make_unique<WscdcPropio>(); }
};

} // namespace

IFabrica& FabricaPropia()
{
    // Built on the first call and kept until the program ends. It has to last that long because
    // SetFabrica stores the pointer without owning it.
    static FabricaPropiaImpl fabrica;
    return fabrica;
}

// Replaces whatever factory is in force and drops the pointer to the previous one. A caller that
// wants to restore it later should use SetFabrica directly and keep what it returns.
void InstalarFabricaPropia() { SetFabrica(&FabricaPropia()); }

} // namespace trv::feafip
