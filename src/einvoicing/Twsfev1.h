#pragma once
// Client of the tax agency's electronic-invoice service. It logs in through
// the login client (service "wsfe"), builds an authorisation request of one
// or more voucher details step by step (AgregaFactura, then the detail's VAT
// rows, other taxes, optional fields and associated vouchers), sends it and
// answers questions about the reply; it also asks the last authorised
// number, a voucher's code, exchange rates, parameter lists and the advance
// codes (CAEA).
//
// Operations that call the service answer false when the agency refused the
// request (its Errors list not empty; ErrorCode and ErrorDesc then hold the
// first error); transport failures, faults, unreadable replies and replies
// without their result raise AppError (soap::SoapFault for a fault) naming
// the operation. The Agrega operations other than AgregaFactura raise when
// there is no detail to add to.
#include "einvoicing/MensajesSoap.h"
#include "einvoicing/Soap.h"
#include "einvoicing/bindings/Wsfev1Soap.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <memory>

namespace trv {

// What the agency keeps of one authorised voucher (FECompConsultar): what
// identifies it, its figures as they were sent, and its code.
struct TComprobanteConsultado {
    int CbteTipo = 0;
    int PtoVta = 0;
    qint64 CbteDesde = 0;
    qint64 CbteHasta = 0;
    QString CbteFch; // "yyyymmdd"
    int DocTipo = 0;
    qint64 DocNro = 0;
    double ImpTotal = 0;
    double ImpTotConc = 0; // not taxed
    double ImpNeto = 0;
    double ImpOpEx = 0; // exempt
    double ImpTrib = 0;
    double ImpIVA = 0;
    QString MonId;
    double MonCotiz = 0;
    // Its VAT rows, in the agency's order.
    struct Iva {
        int Id = 0;
        double BaseImp = 0;
        double Importe = 0;
    };
    QList<Iva> Ivas;
    QString CAE;
    QString FchVto; // "yyyymmdd"
    QString Resultado;
};

class Twsfev1 {
public:
    Twsfev1();
    virtual ~Twsfev1();
    Twsfev1(const Twsfev1&) = delete;
    Twsfev1& operator=(const Twsfev1&) = delete;

    // Adds a detail to the pending request (starting one when there is
    // none). Dates are "yyyymmdd"; empty ones, and an empty CanMisMonExt, are
    // not sent. DocNro, CbteDesde and CbteHasta are truncated to whole numbers.
    void AgregaFactura(int Concepto, int DocTipo, double DocNro, double CbteDesde, double CbteHasta,
                       const QString& CbteFch, double ImpTotal, double ImpTotConc, double ImpNeto, double ImpOpEx,
                       const QString& FchServDesde, const QString& FchServHasta, const QString& FchVtoPago,
                       const QString& MonId, double MonCotiz, const QString& CanMisMonExt, int CondicionIVAReceptorId);
    // Token and sign for the service through the login client (its cache or a
    // new signed login). False with the login client's ErrorCode and ErrorDesc.
    bool Login(const QString& Certificado, const QString& ClavePrivada, const QString& URL);
    // Sends the pending request (FECAESolicitar) with this header; the
    // request stays pending. True when the agency raised no error, also when
    // it rejected a voucher (see AutorizarRespuesta).
    bool Autorizar(int ptoVenta, quint32 CbteTipo);
    int ErrorCode() const { return FErrorCode; }
    QString ErrorDesc() const { return FErrorDesc; }
    // A new, empty pending request; the last reply is forgotten.
    void Reset();
    QString URL() const;
    void SetURL(const QString& Value);
    QString CUIT() const { return FCUIT; }
    void SetCUIT(const QString& Value) { FCUIT = Value; }
    // CantReg of the last reply's header; 0 without one.
    int AutorizarRespCount() const;
    // Detail Indice (from 0) of the last reply: its CAE, due date
    // ("yyyymmdd") and result ("A" approved), and the header's Reproceso.
    // False, with the four empty, when there is no such detail.
    bool AutorizarRespuesta(int Indice, QString& CAE, QString& Vencimiento, QString& Resultado, QString& Reproceso);
    // The last number the agency authorised for the point of sale and type.
    bool RecuperaLastCMP(int PtoVta, int TipoComp, double& Cmp);
    // Does nothing.
    bool RecuperaQTYRequest(int qty);
    // One request per call: the code and due date of an authorised voucher.
    bool CmpConsultar(int tipo_cbte, int punto_vta, double cbt_nro, QString& CAE, QString& Vencimiento);
    // The same request, with everything the agency returns of the voucher.
    bool CmpConsultarDatos(int tipo_cbte, int punto_vta, double cbt_nro, TComprobanteConsultado& Datos);
    // The service's health check; true when its result came back.
    bool Dummy(QString& appserver, QString& authserver, QString& dbserver);
    bool CAEASolicitar(int Periodo, int Orden, QString& CAEA, QString& FchVigDesde, QString& FchVigHasta,
                       QString& FchTopeInf, QString& FchProceso);
    // The observations of detail Indice of the last reply, one a line
    // (their texts, or their codes); empty when there are none.
    QString AutorizarRespuestaObs(int Indice) const;
    QString AutorizarRespuestaObsCode(int Indice) const;
    bool CAEAConsultar(int Periodo, int Orden, QString& CAEA, QString& FchVigDesde, QString& FchVigHasta,
                       QString& FchTopeInf, QString& FchProceso);
    bool CAEASinMovimientoInformar(int PtoVta, const QString& CAEA, QString& Resultado);
    bool CAEASinMovimientoConsultar(int PtoVta, const QString& CAEA, QString& Resultado);
    // The agency's rate of a currency ("DOL") and its date.
    bool ParamGetCotizacion(const QString& MonId, double& MonCotiz, QString& FchCotiz);
    bool ParamGetTiposConcepto(QString& Resultado);
    bool ParamGetTiposMonedas(QString& Resultado);
    // Rows of the last detail of the pending request. The amounts add up
    // into the detail's ImpTrib and ImpIVA.
    void AgregaTributo(int Id, const QString& Desc, double BaseImp, double Alic, double Importe);
    void AgregaIVA(int Id, double BaseImp, double Importe);
    void AgregaCompAsoc(int Tipo, int PtoVta, double Nro, double Cuit, const QString& CbteFch);
    void AgregaOpcional(const QString& Id, const QString& Valor);
    // The last raw request (never kept) and response (of the invoice service
    // or of the login service).
    QByteArray XmlRequest() const { return FXmlRequest; }
    QByteArray XmlResponse() const { return FxmlResponse; }
    QString Token() const { return FToken; }
    void SetToken(const QString& Value) { FToken = Value; }
    QString Sign() const { return FSign; }
    void SetSign(const QString& Value) { FSign = Value; }
    // Removes the token cache of this client's CUIT, so that the next Login
    // signs a new ticket.
    void DeleteTokenFile();
    bool SFRecuperaLastCMP(int PtoVta, int TipoComp);
    double SFLastCMP() const { return FSFLastCMP; }
    QString SFCAE(int Indice) const;
    QString SFVencimiento(int Indice) const;
    QString SFResultado(int Indice) const;
    bool SFCmpConsultar(int tipo_cbte, int punto_vta, double cbt_nro);
    QString SFCmpConsultarCAE() const { return FSFCmpConsultarCAE; }
    QString SFCmpConsultarVencimiento() const { return FSFCmpConsultarVencimiento; }
    // Informs the pending details as vouchers issued under an advance code.
    bool CAEAInformar(int ptoVenta, int CbteTipo, const QString& CAEA);

    // The pending request (nullptr before the first Reset) and the last reply.
    const soap::ObjetoSoap* PedidoPendiente() const { return CAESolicitar.get(); }
    const soap::ObjetoSoap* UltimaRespuesta() const { return CAESolicitarResponse.get(); }

private:
    void SetTokenSignCuit(soap::ObjetoSoap& pedido) const;
    void ProcesaError(const soap::ObjetoSoap& Err);
    void ResponseService(const QString& MethodName, const QByteArray& SOAPResponse);
    // The request of the operation with its authentication part.
    std::unique_ptr<soap::ObjetoSoap> Pedido(const QString& operacion) const;
    std::unique_ptr<soap::ObjetoSoap> Llamar(const QString& operacion, const soap::ObjetoSoap& pedido);
    // No error in the result's Errors list; else the first one is kept.
    bool SinErrores(const soap::ObjetoSoap& resultado);
    soap::ObjetoSoap& UltimoDetalle(const QString& operacion);
    const soap::ObjetoSoap* DetalleRespuesta(int Indice) const;
    bool CAEAGet(const QString& operacion, int Periodo, int Orden, QString& CAEA, QString& FchVigDesde,
                 QString& FchVigHasta, QString& FchTopeInf, QString& FchProceso);

    qint32 FErrorCode = 0;
    QString FErrorDesc;
    QString FToken;
    QString FSign;
    std::shared_ptr<soap::ProxySoap> FHTTPRIO;
    std::unique_ptr<Iwsfev1Soap> Fwsfev1;
    std::unique_ptr<soap::ObjetoSoap> CAESolicitar;
    std::unique_ptr<soap::ObjetoSoap> CAESolicitarResponse;
    QString FCUIT;
    QByteArray FXmlRequest;
    QByteArray FxmlResponse;
    double FSFLastCMP = 0;
    QString FSFCmpConsultarCAE;
    QString FSFCmpConsultarVencimiento;
};

// The client the authorisation flow uses.
class TTRVWsFEv1 final : public Twsfev1 {};

} // namespace trv
