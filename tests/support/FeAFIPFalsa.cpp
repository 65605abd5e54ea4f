/*
 * Stands in for the electronic invoicing component with objects that record calls and answer from
 * the fields of one shared FeAFIPFalsa. Building it installs it as the factory, so code that asks
 * the factory for a service gets a fake holding a reference back to it. Calls are noted through
 * Anotar under the service's name, and answers are read from the fields at the moment of the call,
 * so a test may change them between calls. The fakes must not outlive the FeAFIPFalsa that made
 * them.
 */
#include "support/FeAFIPFalsa.h"

namespace trv::test {
namespace {

// Amounts are recorded with two decimals and a point whatever the locale: 1234.5 becomes
// "1234.50", and a rate of 1050.128 becomes "1050.13".
QString R(double v) { return QString::number(v, 'f', 2); }

// Its AutorizarRespuesta hands out whatever the test put in the shared fields; nothing is worked
// out from the invoice data added before.
class Wsfev1Falso final : public feafip::Iwsfev1 {
public:
    explicit Wsfev1Falso(FeAFIPFalsa& f) : f(f) {}
    // Going through qint64 keeps all the digits: 30712345671 as a double would be written
    // "3.07123e+10".
    void Set_CUIT(double cuit) override { f.Anotar(o, QStringLiteral("Set_CUIT"), {QString::number(qint64(cuit))}); }
    void Set_URL(const QString& url) override { f.Anotar(o, QStringLiteral("Set_URL"), {url}); }
    bool login(const QString&, const QString& key, const QString& url) override
    {
        // A key path ending in ".Key" is recorded as the fixed text "crt,key", so the expected
        // record does not depend on the folder. The comparison minds case: a path ending in ".key"
        // is recorded as it came. The first argument is not recorded.
        f.Anotar(o, QStringLiteral("login"),
                 {key.endsWith(QStringLiteral(".Key")) ? QStringLiteral("crt,key") : key, url});
        return f.loginOk;
    }
    // Reading the error text leaves no record, so it does not show up among the calls a test
    // compares.
    QString Get_ErrorDesc() override { return f.errorDesc; }
    bool RecuperaLastCMP(int ptoVta, int tipo, double& ultimo) override
    {
        f.Anotar(o, QStringLiteral("RecuperaLastCMP"), {QString::number(ptoVta), QString::number(tipo)});
        // The test's number comes back for any point of sale and type, and the call succeeds even
        // if login was refused.
        ultimo = f.ultimo;
        return true;
    }
    void Reset() override { f.Anotar(o, QStringLiteral("Reset")); }
    void AgregaFactura(int concepto, int docTipo, double docNro, double desde, double hasta, const QString& fecha,
                       double total, double noGravado, double neto, double exento, const QString& servDesde,
                       const QString& servHasta, const QString& vtoPago, const QString& moneda, double cotizacion,
                       int condIvaReceptor) override
    {
        // The texts follow the order of the parameters, so total is at index 6 and condIvaReceptor
        // at 15. Document and voucher numbers are cut to whole numbers, while amounts and the rate
        // go through R; a parameter inserted in the middle would shift every later index a test
        // checks.
        f.Anotar(o, QStringLiteral("AgregaFactura"),
                 {QString::number(concepto), QString::number(docTipo), QString::number(qint64(docNro)),
                  QString::number(qint64(desde)), QString::number(qint64(hasta)), fecha, R(total), R(noGravado),
                  R(neto), R(exento), servDesde, servHasta, vtoPago, moneda, R(cotizacion),
                  QString::number(condIvaReceptor)});
    }
    void AgregaIVA(int id, double baseImp, double importe) override
    {
        f.Anotar(o, QStringLiteral("AgregaIVA"), {QString::number(id), R(baseImp), R(importe)});
    }
    void AgregaTributo(int id, const QString& desc, double baseImp, double alic, double importe) override
    {
        f.Anotar(o, QStringLiteral("AgregaTributo"), {QString::number(id), desc, R(baseImp), R(alic), R(importe)});
    }
    void AgregaOpcional(const QString& id, const QString& valor) override
    {
        f.Anotar(o, QStringLiteral("AgregaOpcional"), {id, valor});
    }
    void AgregaCompAsoc(int tipo, int ptoVta, double nro, double cuit, const QString& fecha) override
    {
        f.Anotar(o, QStringLiteral("AgregaCompAsoc"),
                 {QString::number(tipo), QString::number(ptoVta), QString::number(qint64(nro)),
                  QString::number(qint64(cuit)), fecha});
    }
    bool Autorizar(int ptoVta, int tipo) override
    {
        f.Anotar(o, QStringLiteral("Autorizar"), {QString::number(ptoVta), QString::number(tipo)});
        // The hook runs after the call is recorded and before the answer is read, so it can still
        // change cae, resultado or the other fields that AutorizarRespuesta returns. It is
        // optional, hence the check.
        if (f.alAutorizar)
            f.alAutorizar();
        // Success here means only that the call went through; approval or rejection travels in
        // resultado.
        return true;
    }
    bool AutorizarRespuesta(int indice, QString& cae, QString& vto, QString& resultado, QString& reproceso) override
    {
        f.Anotar(o, QStringLiteral("AutorizarRespuesta"), {QString::number(indice)});
        // The index is recorded but does not choose the answer: every voucher of a batch gets the
        // same one, with reproceso fixed at "N".
        cae = f.cae;
        vto = f.vto;
        resultado = f.resultado;
        reproceso = QStringLiteral("N");
        return true;
    }
    QString AutorizarRespuestaObs(int) override { return f.obs; }

private:
    FeAFIPFalsa& f;
    // The origin given to Anotar, which tells this service's calls from those of the others in the
    // shared record.
    const QString o = QStringLiteral("wsfev1");
};

// Follows the same pattern as the fake above, with its own origin name and no hook in Autorizar.
class Wsfexv1Falso final : public feafip::Iwsfexv1 {
public:
    explicit Wsfexv1Falso(FeAFIPFalsa& f) : f(f) {}
    void Set_CUIT(double cuit) override { f.Anotar(o, QStringLiteral("Set_CUIT"), {QString::number(qint64(cuit))}); }
    void Set_URL(const QString& url) override { f.Anotar(o, QStringLiteral("Set_URL"), {url}); }
    bool login(const QString&, const QString&, const QString& url) override
    {
        // Only the address is recorded here; certificate and key are ignored, unlike in the wsfev1
        // login.
        f.Anotar(o, QStringLiteral("login"), {url});
        return f.loginOk;
    }
    QString Get_ErrorDesc() override { return f.errorDesc; }
    bool RecuperaLastCMP(int ptoVta, int tipo, double& ultimo) override
    {
        f.Anotar(o, QStringLiteral("RecuperaLastCMP"), {QString::number(ptoVta), QString::number(tipo)});
        ultimo = f.ultimo;
        return true;
    }
    void AgregaFactura(double id, const QString& fecha, int tipo, int ptoVta, double nro, int tipoExpo,
                       const QString& permiso, int destino, const QString& cliente, double cuitPais,
                       const QString& domicilio, const QString& idImpositivo, const QString& moneda, double cotizacion,
                       const QString&, double total, const QString&, const QString& formaPago, const QString& incoterms,
                       const QString&, int idioma, const QString& fechaPago) override
    {
        // Three text arguments are left unnamed and out of the record, so positions differ from
        // the signature: total comes right after cotizacion, at index 14, and fechaPago is the
        // last, at 18.
        f.Anotar(o, QStringLiteral("AgregaFactura"),
                 {QString::number(qint64(id)), fecha, QString::number(tipo), QString::number(ptoVta),
                  QString::number(qint64(nro)), QString::number(tipoExpo), permiso, QString::number(destino), cliente,
                  QString::number(qint64(cuitPais)), domicilio, idImpositivo, moneda, R(cotizacion), R(total),
                  formaPago, incoterms, QString::number(idioma), fechaPago});
    }
    void AgregaItem(const QString& codigo, const QString&, double cantidad, int, double, double, double) override
    {
        // Only code and quantity are recorded; a wrong description, unit or price would not show
        // in this record.
        f.Anotar(o, QStringLiteral("AgregaItem"), {codigo, R(cantidad)});
    }
    bool Autorizar() override
    {
        f.Anotar(o, QStringLiteral("Autorizar"));
        return true;
    }
    bool AutorizarRespuesta(QString& cae, QString& vto, QString& resultado, QString& reproceso) override
    {
        f.Anotar(o, QStringLiteral("AutorizarRespuesta"));
        cae = f.cae;
        vto = f.vto;
        resultado = f.resultado;
        reproceso = QStringLiteral("N");
        return true;
    }
    QString AutorizarRespuestaObs() override { return f.obs; }
    QString Get_XMLResponse() override { return QStringLiteral("<respuesta/>"); }
    bool RecuperaCMP(int ptoVta, int tipo, double nro, QString& fecha, double& total, double& cuitCliente, QString& cae,
                     QString& vto) override
    {
        f.Anotar(o, QStringLiteral("RecuperaCMP"),
                 {QString::number(ptoVta), QString::number(tipo), QString::number(qint64(nro))});
        // The agency's numbers before this system's first voucher: none is this one.
        fecha.clear();
        // The outputs are emptied rather than left alone, so values the caller held before cannot
        // pass for an answer. The true result says that the query worked, not that a matching
        // voucher was found.
        total = 0;
        cuitCliente = 0;
        cae.clear();
        vto.clear();
        return true;
    }

private:
    FeAFIPFalsa& f;
    const QString o = QStringLiteral("wsfexv1");
};

// Reads the shared fields on each call and records nothing.
class DomicilioFalso final : public feafip::IDomicilio {
public:
    explicit DomicilioFalso(FeAFIPFalsa& f) : f(f) {}
    QString Get_direccion() override { return f.direccion; }
    QString Get_localidad() override { return f.localidad; }
    QString Get_provincia() override { return f.provincia; }
    int Get_idProvincia() override { return f.idProvincia; }
    QString Get_codPostal() override { return f.codPostal; }

private:
    FeAFIPFalsa& f;
};

class ContribuyenteFalso final : public feafip::IContribuyente {
public:
    // The address object is built on the same FeAFIPFalsa, so both show the same test data.
    explicit ContribuyenteFalso(FeAFIPFalsa& f) : f(f), dom(f) {}
    QString Get_nombre() override { return f.nombre; }
    QString Get_estadoClave() override { return f.estadoClave; }
    // The reference points at a member, so it is good only while this taxpayer object lives.
    feafip::IDomicilio& Get_domicilioFiscal() override { return dom; }
    QString Get_condicionIVADesc() override { return f.condicionIVA; }

private:
    FeAFIPFalsa& f;
    DomicilioFalso dom;
};

class PadronFalso final : public feafip::IwsPadron {
public:
    explicit PadronFalso(FeAFIPFalsa& f) : f(f) {}
    void Set_ModoProduccion(bool p) override
    {
        f.Anotar(o, QStringLiteral("Set_ModoProduccion"), {QString::fromLatin1(p ? "true" : "false")});
    }
    void Set_CUIT(double cuit) override { f.Anotar(o, QStringLiteral("Set_CUIT"), {QString::number(qint64(cuit))}); }
    bool login(const QString&, const QString&) override
    {
        f.Anotar(o, QStringLiteral("login"));
        return f.loginOk;
    }
    // The taxpayer object is left untouched: the fake one already reads its data from the shared
    // fields, whichever CUIT is asked for. The query itself does not fail, so a test makes this
    // service refuse through loginOk.
    bool consultar(double cuit, feafip::IContribuyente&) override
    {
        f.Anotar(o, QStringLiteral("consultar"), {QString::number(qint64(cuit))});
        return true;
    }
    QString Get_ErrorDesc() override { return f.errorDesc; }

private:
    FeAFIPFalsa& f;
    const QString o = QStringLiteral("wsPadron");
};

class CdcFalso final : public feafip::Iwscdc {
public:
    explicit CdcFalso(FeAFIPFalsa& f) : f(f) {}
    void Set_Depurar(bool d) override
    {
        f.Anotar(o, QStringLiteral("Set_Depurar"), {QString::fromLatin1(d ? "true" : "false")});
    }
    void Set_URL(const QString& url) override { f.Anotar(o, QStringLiteral("Set_URL"), {url}); }
    void Set_CUIT(double cuit) override { f.Anotar(o, QStringLiteral("Set_CUIT"), {QString::number(qint64(cuit))}); }
    bool login(const QString&, const QString&, const QString& url) override
    {
        f.Anotar(o, QStringLiteral("login"), {url});
        return f.loginOk;
    }
    bool ComprobanteConstatar(const QString& modo, double cuitEmisor, int ptoVta, int tipo, double nro,
                              const QString& fecha, double total, const QString& codigo, const QString& docTipo,
                              const QString& docNro) override
    {
        f.Anotar(o, QStringLiteral("ComprobanteConstatar"),
                 {modo, QString::number(qint64(cuitEmisor)), QString::number(ptoVta), QString::number(tipo),
                  QString::number(qint64(nro)), fecha, R(total), codigo, docTipo, docNro});
        // Kept apart from loginOk, so a test can let the login pass and have the voucher check
        // fail; errorDesc serves both cases.
        return f.constatarOk;
    }
    QString Get_ErrorDesc() override { return f.errorDesc; }

private:
    FeAFIPFalsa& f;
    const QString o = QStringLiteral("wscdc");
};

} // namespace

// What SetFabrica returns is kept and handed back by the destructor, so nested objects must end in
// the reverse order of their creation.
FeAFIPFalsa::FeAFIPFalsa() : m_anterior(feafip::SetFabrica(this)) {}
FeAFIPFalsa::~FeAFIPFalsa() { feafip::SetFabrica(m_anterior); }

std::unique_ptr<feafip::Iwsfev1> FeAFIPFalsa::Crear_wsfev1()
{
    // The creation is recorded before the object exists, so a test can see when a service was
    // asked for relative to the calls made on it.
    Anotar(QStringLiteral("fabrica"), QStringLiteral("wsfev1"));
    return std::make_unique<Wsfev1Falso>(*this);
}
std::unique_ptr<feafip::Iwsfexv1> FeAFIPFalsa::Crear_wsfexv1()
{
    Anotar(QStringLiteral("fabrica"), QStringLiteral("wsfexv1"));
    return std::make_unique<Wsfexv1Falso>(*this);
}
// This one, the taxpayer and wscdc are created without a "fabrica" record; only the calls made on
// them can show.
std::unique_ptr<feafip::IwsPadron> FeAFIPFalsa::Crear_wsPadron() { return std::make_unique<PadronFalso>(*this); }
std::unique_ptr<feafip::IContribuyente> FeAFIPFalsa::Crear_Contribuyente()
{
    return std::make_unique<ContribuyenteFalso>(*this);
}
std::unique_ptr<feafip::Iwscdc> FeAFIPFalsa::Crear_wscdc() { return std::make_unique<CdcFalso>(*this); }

} // namespace trv::test
