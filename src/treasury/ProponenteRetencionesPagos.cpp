#include "treasury/ProponenteRetencionesPagos.h"

#include "core/data/DataModule.h"
#include "core/data/Divisas.h"
#include "core/data/LecturaValores.h"

#include <optional>

namespace trv {

namespace {

// The database's answers, save that the regime code last used with a
// supplier is given as the agency's list spells it: certificates store it
// with leading zeros ("078") and the list without ("78"); a code the list
// lacks would be computed at no rate, by the scale.
class TConsultasConformacion final : public TConsultasRetenciones {
public:
    QList<TRAgenteRetencion> ConceptosAgente() override { return m_db.ConceptosAgente(); }
    bool SoyAgenteDeAlgunaRetencion() override { return m_db.SoyAgenteDeAlgunaRetencion(); }
    bool ExencionImpuesto(qint32 IdEmpresa, qint32 IdAgentePercRet, TDateTime& FechaHasta) override
    {
        return m_db.ExencionImpuesto(IdEmpresa, IdAgentePercRet, FechaHasta);
    }
    bool RegistroPercRet(qint32 IdEmpresa, quint16 IdTipoTributo, quint16 IdProvincia, TREmpPercRet& Registro) override
    {
        return m_db.RegistroPercRet(IdEmpresa, IdTipoTributo, IdProvincia, Registro);
    }
    QList<TRConceptoRG830> ConceptosRG830() override
    {
        if (!m_rg830)
            m_rg830 = m_db.ConceptosRG830();
        return *m_rg830;
    }
    QList<TREscalaRG830> EscalaRG830() override { return m_db.EscalaRG830(); }
    QList<TRConceptoSUSS> ConceptosSUSS() override { return m_db.ConceptosSUSS(); }
    double BaseImpAcumuladaGanancias(qint32 IdEmpresa, const QString& CodigoRegimen, TDateTime Desde,
                                     TDateTime Hasta) override
    {
        return m_db.BaseImpAcumuladaGanancias(IdEmpresa, CodigoRegimen, Desde, Hasta);
    }
    double RetenidoGanancias(qint32 IdEmpresa, const QString& CodigoRegimen, TDateTime Desde, TDateTime Hasta) override
    {
        return m_db.RetenidoGanancias(IdEmpresa, CodigoRegimen, Desde, Hasta);
    }
    QString UltCodigoRegimenGanancias(qint32 IdEmpresa) override
    {
        const QString cod = m_db.UltCodigoRegimenGanancias(IdEmpresa);
        bool esNumero = false;
        const qint64 n = cod.trimmed().toLongLong(&esNumero);
        if (!esNumero)
            return cod;
        for (const TRConceptoRG830& c : ConceptosRG830()) {
            bool ok = false;
            if (c.Codigo == cod)
                return cod;
            if (c.Codigo.trimmed().toLongLong(&ok) == n && ok)
                return c.Codigo;
        }
        return cod;
    }
    void TotalesNotasCredito(const QString& IdsComps, double& ImporteIVA, double& ImporteOT) override
    {
        m_db.TotalesNotasCredito(IdsComps, ImporteIVA, ImporteOT);
    }
    QString ProxNroComprobante(qint32 IdPtoVta, quint16 Tipo) override { return m_db.ProxNroComprobante(IdPtoVta, Tipo); }
    qint64 ProxNroComprobanteInt(qint32 IdPtoVta, quint16 Tipo) override
    {
        return m_db.ProxNroComprobanteInt(IdPtoVta, Tipo);
    }
    QString NombreAbrevTipo(quint16 Tipo) override { return m_db.NombreAbrevTipo(Tipo); }
    QString NombreProvincia(quint16 IdProvincia) override { return m_db.NombreProvincia(IdProvincia); }
    double PorcTasaIva(quint8 IdTasa) override { return m_db.PorcTasaIva(IdTasa); }
    TDateTime AhoraServidor() override { return m_db.AhoraServidor(); }
    TDateTime Hoy() override { return m_db.Hoy(); }
    bool EsSotrel() override { return m_db.EsSotrel(); }

private:
    TConsultasRetencionesDb m_db;
    std::optional<QList<TRConceptoRG830>> m_rg830;
};

} // namespace

TOperacionRetenciones OperacionRetenciones(const TConformacionCobrosPagos& conf)
{
    TOperacionRetenciones op;
    op.EsPago = conf.TOper == TOperCobranza::TOCPago;
    op.E = conf.E;
    op.FechaImputacion = conf.FechaImputacion;
    op.IdPtoVta = conf.IdPtoVtaConformacion;
    op.ImpAImputar = conf.ImpAImputar;
    op.DivisaDefault = GetCodDivisaDefault();
    op.DivisaOperacion = conf.DivisaOperacion != 0 ? conf.DivisaOperacion : op.DivisaDefault;
    op.CotOperacion = conf.CotizacionOperacion != 0 ? conf.CotizacionOperacion : 1.0;
    op.ACIVA = conf.ACIVA;
    op.TotalOTFacturas = conf.TotalOTFacturas;
    op.TotNCs = conf.TotNCs;
    op.EmpresaInscripta = VariantAEntero(Conexion().MyTEntidades.value(QStringLiteral("CodCondIVA"))) == 2;
    op.FacturaM = conf.FacturaM;
    return op;
}

bool ConMotorRetenciones(TConformacionCobrosPagos& conf,
                         const std::function<bool(TRetencionesConformacion&)>& paso)
{
    TConsultasConformacion consultas;
    TRetencionesConformacion motor(consultas);
    motor.R.Op = OperacionRetenciones(conf);
    motor.R.VTTOT = conf.VTTOT;
    const bool ok = paso(motor);
    conf.VTTOT = motor.R.VTTOT;
    return ok;
}

bool TProponenteRetencionesPagos::Proponer(TConformacionCobrosPagos& conf)
{
    return ConMotorRetenciones(conf, [](TRetencionesConformacion& m) { return m.Proponer(); });
}

TProponenteRetenciones* ProponenteRetencionesPagos()
{
    static TProponenteRetencionesPagos p;
    return &p;
}

} // namespace trv
