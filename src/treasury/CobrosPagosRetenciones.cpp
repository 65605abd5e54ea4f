#include "treasury/CobrosPagosRetenciones.h"

#include "core/data/Bloqueos.h"
#include "core/data/Consulta.h"
#include "core/data/ConsultasImpositivas.h"
#include "core/data/DataModule.h"
#include "core/data/LecturaValores.h"
#include "core/data/ServiciosDataModule.h"
#include "core/data/UsuarioActivo.h"
#include "core/messages/AppMessage.h"
#include "core/messages/Mensajes.h"
#include "core/seam/AppError.h"
#include "core/seam/DbError.h"
#include "core/settings/Log.h"
#include "core/text/SqlTexto.h"
#include "treasury/Caja.h"
#include "treasury/CobrosPagos.h"
#include "treasury/CobrosPagosMedios.h"
#include "vouchers/Proveedores.h"
#include "treasury/ConformacionCobrosPagos.h"
#include "treasury/RetencionesPagos.h"
#include "vouchers/Comprobantes.h"
#include "vouchers/ComprobantesAnulacion.h"
#include "vouchers/ComprobantesAplicaciones.h"
#include "vouchers/ComprobantesEscritura.h"
#include "vouchers/ComprobantesNumeracion.h"
#include "vouchers/OtrosTributos.h"
#include "vouchers/OperacionesEnCurso.h"

#include <QSqlQuery>

#include <algorithm>
#include <initializer_list>
#include <QSqlRecord>

#include <exception>
#include <optional>
#include <vector>

namespace trv {

namespace {

enum class TClaseRet { IVA, Ganancias, IB, SUSS, Otra };

// What each list writes.
struct TImpuestoRet {
    TClaseRet clase;
    const char* tabla;
    const char* columnas;
    quint8 tipoCobro;
    quint8 tipoPago; // 0: not saved on payments
    quint8 IdTributo;
    quint8 IdTipoAnticipoTributo;
    quint16 IdGrupoAFIP;
    quint8 codigo;        // payment-detail and cash code
    quint8 estado;        // the certificate's state
    quint8 tributoAgente; // 0: no agent look-up
    const char* conceptoDefecto;
};

const TImpuestoRet kGanancias{TClaseRet::Ganancias,
                              "CobroConfRetGan",
                              "Id_PtoVta, NroPtoVta, NroComprobante, EsInscripto, CodigoRegimen, Porc, BaseImp, "
                              "CodDivisa, CotDivisa, ImporteDiv, Importe",
                              TipoRetGanCobro,
                              TipoRetGanPago,
                              4,
                              2,
                              1,
                              TipoMovCajaRetGanancias,
                              20,
                              4,
                              "Ret.Ganancias"};
const TImpuestoRet kIVA{TClaseRet::IVA,
                        "CobroConfRetIva",
                        "Fecha, Id_PtoVta, NroPtoVta, NroComprobante, CodigoRegimen, CodDivisa, CotDivisa, ImporteDiv, "
                        "Importe",
                        TipoRetIVACobro,
                        TipoRetIVAPago,
                        3,
                        2,
                        1,
                        TipoMovCajaRetIVA,
                        1,
                        3,
                        "Ret.IVA"};
const TImpuestoRet kIB{
    TClaseRet::IB,
    "CobroConfRetIB",
    "Id_PtoVta, NroComprobante, Id_Provincia, Porc, BaseImp, CodDivisa, CotDivisa, ImporteDiv, Importe",
    TipoRetIIBBCobro,
    TipoRetIIBBPago,
    2,
    2,
    2,
    TipoMovCajaRetIB,
    1,
    2,
    "Ret.Ingresos Brutos - "};
const TImpuestoRet kSUSS{TClaseRet::SUSS,
                         "CobroConfRetSUSS",
                         "Id_PtoVta, NroComprobante, CodigoRegimen, Concepto, Porc, BaseImp, CodDivisa, CotDivisa, "
                         "ImporteDiv, Importe",
                         TipoRetSUSSCobro,
                         TipoRetSUSSPago,
                         5,
                         2,
                         1,
                         TipoMovCajaRetSUSS,
                         1,
                         5,
                         ""};
const TImpuestoRet kOtra{TClaseRet::Otra,
                         "CobroConfRetOtraRet",
                         "Id_PtoVta, NroComprobante, Concepto, Porc, BaseImp, Importe",
                         TipoRetOtra,
                         0,
                         127,
                         0,
                         0,
                         TipoMovCajaRetOtra,
                         1,
                         0,
                         ""};

// One row of a withholding list; the columns a list does not have stay
// empty.
struct TFilaRet {
    TDateTime Fecha = 0;
    qint32 IdPtoVta = 0;
    QString NroPtoVta;
    QString NroComprobante;
    bool EsInscripto = false;
    QString CodigoRegimen;
    QString Concepto;
    quint8 IdProvincia = 0;
    double Porc = 0;
    double BaseImp = 0;
    char CodDivisa = 0;
    double CotDivisa = 0;
    double ImporteDiv = 0;
    double Importe = 0;
};

// The rows of a list in the order they were entered, read whole before any
// of them is written.
std::vector<TFilaRet> LeerLista(const TImpuestoRet& t)
{
    std::vector<TFilaRet> filas;
    QSqlQuery q = Conexion().query(QStringLiteral("SELECT ") + QLatin1String(t.columnas) + QStringLiteral("\nFROM ") +
                                   QLatin1String(t.tabla));
    while (q.next()) {
        const Fila f(q.record());
        TFilaRet r;
        r.Fecha = f.fecha("Fecha");
        r.IdPtoVta = qint32(f.i64("Id_PtoVta"));
        r.NroPtoVta = f.s("NroPtoVta");
        r.NroComprobante = f.s("NroComprobante");
        r.EsInscripto = f.b("EsInscripto");
        r.CodigoRegimen = f.s("CodigoRegimen");
        r.Concepto = f.s("Concepto");
        r.IdProvincia = quint8(f.i64("Id_Provincia"));
        r.Porc = f.d("Porc");
        r.BaseImp = f.d("BaseImp");
        r.CodDivisa = f.letra("CodDivisa", 0);
        r.CotDivisa = f.d("CotDivisa");
        r.ImporteDiv = f.d("ImporteDiv");
        r.Importe = f.d("Importe");
        filas.push_back(r);
    }
    return filas;
}

// While it lives no other workstation of the company checks or writes a
// certificate number: the check of the number and the insert of the
// certificate (each with its own table locks) happen as one. A named lock of
// the server, waited for as long as a table lock is, then reported as a
// table another workstation holds.
class BloqueoCertificados : public BloqueoNombrado {
public:
    BloqueoCertificados() : BloqueoNombrado(QStringLiteral("trv_certificados_")) {}
};

// The certificate types a payment issues whose numbers the preparation of a
// voucher does not check (it numbers them outside the numerators): an income-
// tax certificate must still not take a number its point of sale already
// gave, nor a gross-income one a number of its province. A number taken
// raises the refusal that names it, as the preparation does.
void ExigirNumeroCertificadoLibre(const TRComprobante& V)
{
    if (!ComprobantesSinNumerador.contains(V.TipoComprobante))
        return;
    const QString nro = V.NroComprobante.str();
    const quint16 pto = quint16(V.IdPtoVta);
    if (V.TipoComprobante == TipoRetGanPago) {
        const QString tomado = ComprobanteTomadoXNro(pto, V.TipoComprobante, nro);
        if (!tomado.isEmpty())
            throw AppError(tomado);
        return;
    }
    if (V.TipoComprobante != TipoRetIIBBPago)
        return;
    const bool tomado =
        Valor<qint64>(QStringLiteral("SELECT COUNT(*) AS Result\nFROM Comprobantes\n"
                                     "WHERE (Id_Entidad = ") +
                      Int64MySqlStr(V.IdEntidad) + QStringLiteral(")AND(Id_PtoVta = ") + IntMySqlStr(V.IdPtoVta) +
                      QStringLiteral(")AND(TipoComprobante = ") + IntMySqlStr(V.TipoComprobante) +
                      QStringLiteral(")\n  AND(CodigoProvincia = ") + IntMySqlStr(V.CodigoProvincia) +
                      QStringLiteral(")AND(IFNULL(Estado, 0) <> 22)\n  AND(TRIM(LEADING '0' FROM NroComprobante) = "
                                     "TRIM(LEADING '0' FROM ") +
                      StrMySqlStrEspecial(nro, QStringLiteral("''")) + QStringLiteral("))")) > 0;
    if (tomado)
        throw AppError(QStringLiteral("Ya exite el comprobante ") + GetNombreTipoComp(V.TipoComprobante) +
                       QStringLiteral(" : ") + ArmaPtoVtaYNroComp(GetNroPtoVta(pto), nro));
}

class TGuardadoRetenciones {
public:
    TGuardadoRetenciones(const TRComprobante& C, TConformacionCobrosPagos& W)
        : m_C(C), m_W(W), m_cobro(W.TOper == TOperCobranza::TOCCobro)
    {
        VaciarAComp(m_certificados);
    }

    bool GuardarLista(const TImpuestoRet& t);
    void Imprimir();

private:
    bool GuardarFila(const TImpuestoRet& t, const TFilaRet& r);
    void SetEmisorRet(TRComprobante& V) const;
    bool GuardarOtroTributo(const TImpuestoRet& t, const TFilaRet& r, const TRComprobante& V) const;

    const TRComprobante& m_C;
    TConformacionCobrosPagos& m_W;
    bool m_cobro;
    TAComprobantes m_certificados;
};

void TGuardadoRetenciones::SetEmisorRet(TRComprobante& V) const
{
    if (m_cobro) {
        // The customer issued the certificate.
        V.IdEmisor = m_W.E.IdEmpresa;
        V.CodigoEmisor = m_W.E.Codigo.str();
    } else {
        V.IdEmisor = 0;
        V.CodigoEmisor.clear();
    }
}

bool TGuardadoRetenciones::GuardarOtroTributo(const TImpuestoRet& t, const TFilaRet& r, const TRComprobante& V) const
{
    const bool ganancias = t.clase == TClaseRet::Ganancias;
    const bool ib = t.clase == TClaseRet::IB;

    int idAgente = 0;
    QString concepto;
    if (t.tributoAgente != 0) {
        const quint8 provincia = ib ? r.IdProvincia : 0;
        if (!GetIdAgenteCptoPercRet(false, t.tributoAgente, provincia, idAgente, concepto)) {
            idAgente = 0;
            concepto = QString::fromUtf8(t.conceptoDefecto);
            if (ib)
                concepto += GetProvincia(provincia);
        }
    }

    TAROtrosTributos OT;
    VaciarAROtrosTributos(OT);
    TROtrosTributos& o = OT[1];
    o.IdEntidad = m_C.IdEntidad;
    o.IdSucursal = m_C.IdSucursal;
    o.IdPtoVta = m_C.IdPtoVta;
    o.IdComp = m_C.IdComprobante;
    o.IdTipoAnticipoTributo = t.IdTipoAnticipoTributo;
    o.IdTributo = t.IdTributo;
    o.IdGrupoAFIP = t.IdGrupoAFIP;
    o.IdCompCertif = V.IdComprobante;
    o.TipoCompCertif = V.TipoComprobante;
    o.IdEmpresa = m_C.IdEmpresa;
    o.Fecha = ganancias ? m_C.Fecha : V.Fecha;
    o.IdEmisor = ganancias ? m_C.IdEmisor : V.IdEmisor;
    o.IdAgentePercRet = quint16(idAgente);
    o.IdProv = ib ? r.IdProvincia : 0;
    o.EsInscripto = ganancias && r.EsInscripto;
    if (t.clase == TClaseRet::IVA || ganancias || t.clase == TClaseRet::SUSS)
        o.CodigoRegimen = r.CodigoRegimen;
    if (t.clase == TClaseRet::SUSS || t.clase == TClaseRet::Otra)
        o.Concepto = r.Concepto;
    else
        o.Concepto = concepto;
    if (ganancias) {
        o.IdTasaIVA = m_W.VTTOT.IdTasaIVA;
        o.PorcAlicuotaIVA = m_W.VTTOT.PorcIVA;
    }
    if (t.clase != TClaseRet::IVA) {
        o.Porc = r.Porc;
        o.BaseImp = r.BaseImp;
    }
    o.Importe = r.Importe;
    return InsertAROtrosTributos(OT);
}

bool TGuardadoRetenciones::GuardarFila(const TImpuestoRet& t, const TFilaRet& r)
{
    const bool ganancias = t.clase == TClaseRet::Ganancias;
    const quint8 tipo = m_cobro ? t.tipoCobro : t.tipoPago;

    TRComprobante V;
    VaciarRComp(V);
    std::optional<TDeshacerPaso> deshacer;
    {
        // The number is checked and the certificate written before another
        // workstation may check the same number.
        BloqueoCertificados bloqueo;
        switch (t.clase) {
        case TClaseRet::IVA:
            V.Fecha = r.Fecha;
            V.FechaPago = r.Fecha;
            V.FechaLibroIVA = r.Fecha;
            V.IdPtoVta = r.IdPtoVta;
            V.NroPtoVta = r.NroPtoVta;
            break;
        case TClaseRet::Ganancias:
            V.Fecha = m_C.Fecha;
            V.FechaPago = m_C.Fecha;
            V.FechaLibroIVA = m_C.Fecha;
            V.IdPtoVta = r.IdPtoVta;
            V.NroPtoVta = r.NroPtoVta;
            break;
        default:
            V.Fecha = m_C.Fecha;
            V.FechaPago = m_C.Fecha;
            V.FechaLibroIVA = m_C.Fecha;
            V.IdPtoVta = r.IdPtoVta;
            V.NroPtoVta = GetNroPtoVta(quint16(r.IdPtoVta));
            if (t.clase == TClaseRet::IB)
                V.CodigoProvincia = r.IdProvincia;
            break;
        }
        V.NroComprobante = r.NroComprobante;

        if (!InicializaRComp(m_W.E, tipo, V, m_W.Operacion))
            return false; // the number is taken
        if (t.clase == TClaseRet::IB)
            V.CodigoProvincia = r.IdProvincia;
        if (!m_cobro)
            ExigirNumeroCertificadoLibre(V);
        SetEmisorRet(V);

        if (m_cobro && t.clase != TClaseRet::Otra) {
            // The certificate in the currency it was made out in.
            V.Divisa = r.CodDivisa;
            V.CotizacionDivisa = r.CotDivisa;
            V.SubTotal = r.ImporteDiv;
            V.Total = r.ImporteDiv;
        } else {
            V.Divisa = m_C.Divisa;
            V.CotizacionDivisa = m_C.CotizacionDivisa;
            V.SubTotal = r.Importe;
            V.Total = r.Importe;
        }
        V.Estado = t.estado;
        if (!InsertRegComprobante(V, m_W.Operacion))
            return false;
        // The collection's annulment finds a certificate through its
        // payment-detail row only: until that row is written, a failure
        // takes the certificate back here.
        deshacer.emplace([id = V.IdComprobante] { DeleteRegComprobante(id, false, nullptr, 22); });
        AgregarItem2ArrayRComprobantes(m_certificados, V);

        if (!m_cobro) {
            // The VAT certificate of payments shares the income-tax
            // numerator; the social-security one has its own, which must move
            // on too or the next payment proposes the same number again.
            if (t.clase == TClaseRet::IVA || ganancias)
                IncProxNroComprobante(quint16(V.IdPtoVta), TipoRetGanPago);
            else if (t.clase == TClaseRet::SUSS)
                IncProxNroComprobante(quint16(V.IdPtoVta), TipoRetSUSSPago);
        }
    }

    if (!GuardarOtroTributo(t, r, V))
        return false;
    // The certificate applied to the collection or payment.
    if (!InsertRegRelacionCompsSaldos(V.IdComprobante, 0, m_C.IdComprobante, 0, V.Total, 0, 20))
        return false;
    if (!InsertRegFormaPagoDetalle(m_C, V, t.codigo))
        return false;
    if (deshacer)
        deshacer->Listo();

    TRCaja Ca;
    InicializaRCaja(V, m_W.CajaRubrosIntCodOper(), Ca);
    Ca.TipoMovCaja = t.codigo;
    Ca.Detalle = m_C.Concepto.str();
    Ca.Divisa = V.Divisa;
    Ca.Cotizacion = V.CotizacionDivisa;
    Ca.Importe = m_cobro ? V.Total : -V.Total;
    Ca.Estado = 20;
    Ca.IdUsuarioAlta = UsuarioActivo.IdUsuario;
    InsertRegCaja(Ca);
    return true;
}

bool TGuardadoRetenciones::GuardarLista(const TImpuestoRet& t)
{
    if (!m_cobro && t.tipoPago == 0)
        return true; // not saved on payments
    const bool ganancias = t.clase == TClaseRet::Ganancias;
    for (const TFilaRet& r : LeerLista(t)) {
        if (r.Importe > 0) {
            if (!GuardarFila(t, r))
                return false;
            continue;
        }
        // An income-tax agent records a payment's withholding of nothing
        // too: its other-tax row, without certificate. The rows after it
        // are still saved.
        if (ganancias && !m_cobro && SoyAgentePercRet(false, t.tributoAgente, 0)) {
            TRComprobante sinCertificado;
            VaciarRComp(sinCertificado);
            if (!GuardarOtroTributo(t, r, sinCertificado))
                return false;
        }
    }
    return true;
}

void TGuardadoRetenciones::Imprimir()
{
    if (m_cobro)
        return; // certificates received on a collection are not printed
    TProveedorImpresion& s = ProveedorImpresion();
    for (int i = m_certificados.low(); i <= m_certificados.high(); ++i) {
        const TRComprobante& V = m_certificados[i].Comprobante;
        if (!EsRCompAsignado(V))
            break;
        // The save stands: a certificate that cannot be printed or mailed
        // is told with its result and does not undo it.
        try {
            if (!s.DeterminarTipoForm(V, V.CodigoProvincia))
                continue;
            s.ImprimirComprobante(V);
            if (s.MailActivo())
                s.EnviarComprobanteXMail(V);
        } catch (const DbError& e) {
            m_W.AvisosGuardado << e.text();
        } catch (const AppError& e) {
            m_W.AvisosGuardado << e.text();
        }
    }
}

} // namespace

bool GuardarConfRetenciones(const TRComprobante& C, TConformacionCobrosPagos& W,
                            const TContenidoConformacion* Contenido)
{
    if (W.TOper != TOperCobranza::TOCCobro && W.TOper != TOperCobranza::TOCPago)
        return true;
    const std::initializer_list<const TImpuestoRet*> listas{&kGanancias, &kIVA, &kIB, &kSUSS, &kOtra};
    if (Contenido && std::none_of(listas.begin(), listas.end(), [Contenido](const TImpuestoRet* t) {
            return Contenido->TieneFilas(QLatin1String(t->tabla));
        })) {
        // Nothing withheld: no certificate to write or print; the save
        // ends here all the same.
        if (W.Operacion)
            W.Operacion->Terminar();
        return true;
    }
    TGuardadoRetenciones g(C, W);
    for (const TImpuestoRet* t : listas) {
        if (Contenido && !Contenido->TieneFilas(QLatin1String(t->tabla)))
            continue;
        if (!g.GuardarLista(*t))
            return false;
    }
    // The last write of the save is done: the operation's journal row goes
    // (the save stands) before anything is printed. A row that cannot be
    // removed raises, and the save is undone with nothing printed.
    if (W.Operacion)
        W.Operacion->Terminar();
    g.Imprimir();
    return true;
}

} // namespace trv
