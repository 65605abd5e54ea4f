#pragma once
// The outside electronic-invoicing library ("FeAFIP.dll", an optional
// separate product): the objects and members the system calls, as
// interfaces. The library is reached through a factory; the one in force by
// default has no library, so creating any object fails ("not available")
// and the system says "Error al cargar FeAFIP.dll". The program installs the
// system's own objects at start (einvoicing/FeAFIPPropia.h); a test installs
// its own factory, or none to see the failure.
//
// Every member may raise (the library's automation failure); callers treat
// a raise as the library's failure.
#include <QString>

#include <memory>

namespace trv::feafip {

// The invoice object. AgregaFactura takes, after the rate, the agency's code
// of the receiver's VAT condition, which the agency asks of every voucher.
class Iwsfev1 {
public:
    virtual ~Iwsfev1() = default;
    virtual void Set_CUIT(double cuit) = 0;
    virtual void Set_URL(const QString& url) = 0;
    virtual bool login(const QString& crt, const QString& key, const QString& url) = 0;
    virtual QString Get_ErrorDesc() = 0;
    virtual bool RecuperaLastCMP(int ptoVta, int tipo, double& ultimo) = 0;
    virtual void Reset() = 0;
    virtual void AgregaFactura(int concepto, int docTipo, double docNro, double desde, double hasta,
                               const QString& fecha, double total, double noGravado, double neto, double exento,
                               const QString& servDesde, const QString& servHasta, const QString& vtoPago,
                               const QString& moneda, double cotizacion, int condIvaReceptor) = 0;
    virtual void AgregaIVA(int id, double baseImp, double importe) = 0;
    virtual void AgregaTributo(int id, const QString& desc, double baseImp, double alic, double importe) = 0;
    virtual void AgregaOpcional(const QString& id, const QString& valor) = 0;
    virtual void AgregaCompAsoc(int tipo, int ptoVta, double nro, double cuit, const QString& fecha) = 0;
    virtual bool Autorizar(int ptoVta, int tipo) = 0;
    virtual bool AutorizarRespuesta(int indice, QString& cae, QString& vto, QString& resultado, QString& reproceso) = 0;
    virtual QString AutorizarRespuestaObs(int indice) = 0;
};

class Iwsfexv1 {
public:
    virtual ~Iwsfexv1() = default;
    virtual void Set_CUIT(double cuit) = 0;
    virtual void Set_URL(const QString& url) = 0;
    virtual bool login(const QString& crt, const QString& key, const QString& url) = 0;
    virtual QString Get_ErrorDesc() = 0;
    virtual bool RecuperaLastCMP(int ptoVta, int tipo, double& ultimo) = 0;
    virtual void AgregaFactura(double id, const QString& fecha, int tipo, int ptoVta, double nro, int tipoExpo,
                               const QString& permisoExiste, int destino, const QString& cliente, double cuitPais,
                               const QString& domicilio, const QString& idImpositivo, const QString& moneda,
                               double cotizacion, const QString& obsComerciales, double total, const QString& obs,
                               const QString& formaPago, const QString& incoterms, const QString& incotermsDs,
                               int idioma, const QString& fechaPago) = 0;
    virtual void AgregaItem(const QString& codigo, const QString& descripcion, double cantidad, int unidad,
                            double precio, double importe, double bonificacion) = 0;
    virtual bool Autorizar() = 0;
    virtual bool AutorizarRespuesta(QString& cae, QString& vto, QString& resultado, QString& reproceso) = 0;
    virtual QString AutorizarRespuestaObs() = 0;
    virtual QString Get_XMLResponse() = 0;
    // The voucher the agency keeps under that point of sale, type and number:
    // its date "yyyymmdd", total, customer's CUIT, code and due date. A reply
    // lost after an authorisation is read back with it.
    virtual bool RecuperaCMP(int ptoVta, int tipo, double nro, QString& fecha, double& total, double& cuitCliente,
                             QString& cae, QString& vto) = 0;
};

class IDomicilio {
public:
    virtual ~IDomicilio() = default;
    virtual QString Get_direccion() = 0;
    virtual QString Get_localidad() = 0;
    virtual QString Get_provincia() = 0;
    virtual int Get_idProvincia() = 0;
    virtual QString Get_codPostal() = 0;
};

class IContribuyente {
public:
    virtual ~IContribuyente() = default;
    virtual QString Get_nombre() = 0;
    virtual QString Get_estadoClave() = 0;
    virtual IDomicilio& Get_domicilioFiscal() = 0;
    virtual QString Get_condicionIVADesc() = 0;
};

class IwsPadron {
public:
    virtual ~IwsPadron() = default;
    virtual void Set_ModoProduccion(bool produccion) = 0;
    virtual void Set_CUIT(double cuit) = 0;
    virtual bool login(const QString& crt, const QString& key) = 0;
    virtual bool consultar(double cuit, IContribuyente& contribuyente) = 0;
    virtual QString Get_ErrorDesc() = 0;
};

class Iwscdc {
public:
    virtual ~Iwscdc() = default;
    virtual void Set_Depurar(bool depurar) = 0;
    virtual void Set_URL(const QString& url) = 0;
    virtual void Set_CUIT(double cuit) = 0;
    virtual bool login(const QString& crt, const QString& key, const QString& url) = 0;
    virtual bool ComprobanteConstatar(const QString& modo, double cuitEmisor, int ptoVta, int tipo, double nro,
                                      const QString& fecha, double total, const QString& codigo,
                                      const QString& docTipoReceptor, const QString& docNroReceptor) = 0;
    virtual QString Get_ErrorDesc() = 0;
};

// Creates the library's objects; each raises when the library cannot give one.
class IFabrica {
public:
    virtual ~IFabrica() = default;
    virtual std::unique_ptr<Iwsfev1> Crear_wsfev1() = 0;
    virtual std::unique_ptr<Iwsfexv1> Crear_wsfexv1() = 0;
    virtual std::unique_ptr<IwsPadron> Crear_wsPadron() = 0;
    virtual std::unique_ptr<IContribuyente> Crear_Contribuyente() = 0;
    virtual std::unique_ptr<Iwscdc> Crear_wscdc() = 0;
};

// The factory in force (not owned); nullptr puts back the one without a
// library. Returns the previous one.
IFabrica* SetFabrica(IFabrica* fabrica);
IFabrica& Fabrica();

} // namespace trv::feafip
