#pragma once
// What the withholdings of a payment look up: the active company's
// withholding-agent concepts, the supplier's exemptions and provincial
// registry rates, the agency's income-tax concepts and scale, the
// social-security concepts, what was already withheld from the supplier in
// the month, certificate numbers, names and the server's clock.
//
// TConsultasRetencionesDb asks the database; TConsultasRetencionesMemoria
// answers from rows kept in memory (the calculation's tests use it).
#include "core/text/Fechas.h"
#include "entities/TEmpresas.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QtGlobal>
#include <optional>

namespace trv {

// Tax kinds of the agent concepts.
inline constexpr quint16 TributoIIBB = 2;
inline constexpr quint16 TributoIVA = 3;
inline constexpr quint16 TributoGanancias = 4;
inline constexpr quint16 TributoSUSS = 5;

// One withholding-agent concept of the active company: a row of
// Entidades_AgentePercRet with TipoAgente 'Retención'.
struct TRAgenteRetencion {
    qint32 IdAgentePercRet = 0;
    quint16 IdTipoTributo = 0;
    quint16 IdProvincia = 0;
    QString Concepto;
    bool UsaPadron = false; // the rate comes from a provincial registry
    double PorcDefault = 0;
    double PorcRetDefPorConvenio = 0; // rate for the inter-provincial agreement
    double ImporteMinimo = 0;
    QString IdsPtosVtsNOT; // points of sale where it does not apply ("1-3,7")

    friend bool operator==(const TRAgenteRetencion&, const TRAgenteRetencion&) = default;
};

// One income-tax withholding concept of the agency: a row of
// vxtables.Afip_RetGanRG830. A rate of 0 means the scale applies.
struct TRConceptoRG830 {
    qint32 IdRetGanRG830 = 0;
    QString RG;
    QString Codigo;
    QString Conceptos;
    QString Descripcion;
    double PorcInscriptos = 0;
    double PorcNoInscriptos = 0;
    double ImporteMinimo = 0;             // not subject to withholding (registered)
    double ImporteMinRetInscripto = 0;    // minimum withholding, registered
    double ImporteMinRetNoInscriptos = 0; // minimum withholding, not registered
    quint8 Estado = 0;

    // "Codigo - Descripcion" cut to 120 characters, as the list shows it.
    QString CodDesc() const;
    friend bool operator==(const TRConceptoRG830&, const TRConceptoRG830&) = default;
};

// One row of the agency's income-tax scale (vxtables.Afip_RetGanRG830_Escala).
struct TREscalaRG830 {
    double ImportesDesde = 0;
    double ImportesHasta = 0;
    double Fijo = 0;
    double Porc = 0;
    double Excedente = 0;
    quint8 Estado = 0;

    friend bool operator==(const TREscalaRG830&, const TREscalaRG830&) = default;
};

class Fila;
// A scale row from a result with the table's column names.
TREscalaRG830 EscalaRG830DeFila(const Fila& f);

// One social-security withholding concept (vxtables.Afip_RetSussRef).
struct TRConceptoSUSS {
    qint32 IdRetSussRef = 0;
    QString RG;
    QString Conceptos;
    double ImpMinMesCal = 0; // minimum withholding of the calendar month
    double ImpMinAnoCal = 0;
    double Porc = 0;
    quint8 Estado = 0;

    friend bool operator==(const TRConceptoSUSS&, const TRConceptoSUSS&) = default;
};

// Two regime codes name the same concept when they differ only in leading
// zeros ("078" and "78").
bool MismoCodigoRegimen(const QString& a, const QString& b);

class TConsultasRetenciones {
public:
    virtual ~TConsultasRetenciones();

    // The active company's withholding concepts, not deleted, by kind and
    // concept (at most 255).
    virtual QList<TRAgenteRetencion> ConceptosAgente() = 0;
    // The active company withholds some tax.
    virtual bool SoyAgenteDeAlgunaRetencion() = 0;
    // The supplier is exempt from the concept; FechaHasta gets the end date of
    // the newest exemption row (0 when it has none).
    virtual bool ExencionImpuesto(qint32 IdEmpresa, qint32 IdAgentePercRet, TDateTime& FechaHasta) = 0;
    // The newest registry row of the supplier for the tax and province.
    virtual bool RegistroPercRet(qint32 IdEmpresa, quint16 IdTipoTributo, quint16 IdProvincia,
                                 TREmpPercRet& Registro) = 0;

    // The income-tax concepts in list order, and the scale.
    virtual QList<TRConceptoRG830> ConceptosRG830() = 0;
    virtual QList<TREscalaRG830> EscalaRG830() = 0;
    virtual QList<TRConceptoSUSS> ConceptosSUSS() = 0;

    // Income-tax base accumulated on the supplier's payments of the dates,
    // for the concept code, and what income-tax certificates withheld.
    virtual double BaseImpAcumuladaGanancias(qint32 IdEmpresa, const QString& CodigoRegimen, TDateTime Desde,
                                             TDateTime Hasta) = 0;
    virtual double RetenidoGanancias(qint32 IdEmpresa, const QString& CodigoRegimen, TDateTime Desde,
                                     TDateTime Hasta) = 0;
    // The regime code last used with the supplier on income-tax certificates
    // (never "099" nor "499"); empty when none.
    virtual QString UltCodigoRegimenGanancias(qint32 IdEmpresa) = 0;
    // VAT and other-tax totals of credit notes (ids "1,2,3").
    virtual void TotalesNotasCredito(const QString& IdsComps, double& ImporteIVA, double& ImporteOT) = 0;

    // Next number of a voucher type at a point of sale.
    virtual QString ProxNroComprobante(qint32 IdPtoVta, quint16 Tipo) = 0;
    virtual qint64 ProxNroComprobanteInt(qint32 IdPtoVta, quint16 Tipo) = 0;
    virtual QString NombreAbrevTipo(quint16 Tipo) = 0;
    virtual QString NombreProvincia(quint16 IdProvincia) = 0;
    virtual double PorcTasaIva(quint8 IdTasa) = 0;

    // The server's date and time, and the workstation's date.
    virtual TDateTime AhoraServidor() = 0;
    virtual TDateTime Hoy() = 0;
    // The installation switch "EsSotrel".
    virtual bool EsSotrel() = 0;
};

// The database answers, on the central connection.
class TConsultasRetencionesDb final : public TConsultasRetenciones {
public:
    QList<TRAgenteRetencion> ConceptosAgente() override;
    bool SoyAgenteDeAlgunaRetencion() override;
    bool ExencionImpuesto(qint32 IdEmpresa, qint32 IdAgentePercRet, TDateTime& FechaHasta) override;
    bool RegistroPercRet(qint32 IdEmpresa, quint16 IdTipoTributo, quint16 IdProvincia, TREmpPercRet& Registro) override;
    QList<TRConceptoRG830> ConceptosRG830() override;
    QList<TREscalaRG830> EscalaRG830() override;
    QList<TRConceptoSUSS> ConceptosSUSS() override;
    double BaseImpAcumuladaGanancias(qint32 IdEmpresa, const QString& CodigoRegimen, TDateTime Desde,
                                     TDateTime Hasta) override;
    double RetenidoGanancias(qint32 IdEmpresa, const QString& CodigoRegimen, TDateTime Desde, TDateTime Hasta) override;
    QString UltCodigoRegimenGanancias(qint32 IdEmpresa) override;
    void TotalesNotasCredito(const QString& IdsComps, double& ImporteIVA, double& ImporteOT) override;
    QString ProxNroComprobante(qint32 IdPtoVta, quint16 Tipo) override;
    qint64 ProxNroComprobanteInt(qint32 IdPtoVta, quint16 Tipo) override;
    QString NombreAbrevTipo(quint16 Tipo) override;
    QString NombreProvincia(quint16 IdProvincia) override;
    double PorcTasaIva(quint8 IdTasa) override;
    TDateTime AhoraServidor() override;
    TDateTime Hoy() override;
    bool EsSotrel() override;
};

// Answers from rows set by the caller.
class TConsultasRetencionesMemoria final : public TConsultasRetenciones {
public:
    struct Exencion {
        qint32 IdEmpresa = 0;
        qint32 IdAgentePercRet = 0;
        TDateTime FechaHasta = 0;
    };
    // An income-tax row of a payment already saved: the month sums read these.
    struct RetencionGuardada {
        qint32 IdEmpresa = 0;
        QString CodigoRegimen;
        TDateTime Fecha = 0;
        double BaseImp = 0;
        double Importe = 0;
    };

    QList<TRAgenteRetencion> Agentes;
    QList<Exencion> Exenciones;
    QList<TREmpPercRet> Registros; // the newest first
    QList<TRConceptoRG830> Rg830;
    QList<TREscalaRG830> Escala;
    QList<TRConceptoSUSS> Suss;
    QList<RetencionGuardada> Guardadas;
    QMap<qint32, QString> UltRegimen;
    double NotasCreditoIVA = 0;
    double NotasCreditoOT = 0;
    QString UltimasNotasCredito;         // the ids last asked for
    QMap<quint16, qint64> ProximoNumero; // by type; 1 when absent
    QMap<quint16, QString> Abreviaturas;
    QMap<quint16, QString> Provincias;
    QMap<quint8, double> TasasIva;
    TDateTime Ahora = 0;
    TDateTime FechaHoy = 0;
    bool Sotrel = false;

    QList<TRAgenteRetencion> ConceptosAgente() override { return Agentes; }
    bool SoyAgenteDeAlgunaRetencion() override { return !Agentes.isEmpty(); }
    bool ExencionImpuesto(qint32 IdEmpresa, qint32 IdAgentePercRet, TDateTime& FechaHasta) override;
    bool RegistroPercRet(qint32 IdEmpresa, quint16 IdTipoTributo, quint16 IdProvincia, TREmpPercRet& Registro) override;
    QList<TRConceptoRG830> ConceptosRG830() override { return Rg830; }
    QList<TREscalaRG830> EscalaRG830() override { return Escala; }
    QList<TRConceptoSUSS> ConceptosSUSS() override { return Suss; }
    double BaseImpAcumuladaGanancias(qint32 IdEmpresa, const QString& CodigoRegimen, TDateTime Desde,
                                     TDateTime Hasta) override;
    double RetenidoGanancias(qint32 IdEmpresa, const QString& CodigoRegimen, TDateTime Desde, TDateTime Hasta) override;
    QString UltCodigoRegimenGanancias(qint32 IdEmpresa) override { return UltRegimen.value(IdEmpresa); }
    void TotalesNotasCredito(const QString& IdsComps, double& ImporteIVA, double& ImporteOT) override;
    QString ProxNroComprobante(qint32 IdPtoVta, quint16 Tipo) override;
    qint64 ProxNroComprobanteInt(qint32 IdPtoVta, quint16 Tipo) override;
    QString NombreAbrevTipo(quint16 Tipo) override { return Abreviaturas.value(Tipo); }
    QString NombreProvincia(quint16 IdProvincia) override { return Provincias.value(IdProvincia); }
    double PorcTasaIva(quint8 IdTasa) override { return TasasIva.value(IdTasa); }
    TDateTime AhoraServidor() override { return Ahora; }
    TDateTime Hoy() override { return FechaHoy; }
    bool EsSotrel() override { return Sotrel; }
};

} // namespace trv
