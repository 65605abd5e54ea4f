/*
 * Answers the questions of the withholding calculation behind one interface, either from the
 * database or from lists filled by the caller. The database class keeps no state: its list queries
 * go through PorFila, which hands each result row to a lambda that builds a record, and the rest
 * passes to shared helpers. The memory class scans its lists with the matching rules written out,
 * so those rules must follow the database's answers for a calculation to give the same result with
 * both.
 */
#include "treasury/RetencionesConsultas.h"

#include "core/data/ConsultasImpositivas.h"
#include "core/data/DataModule.h"
#include "core/data/FiltrosGrals.h"
#include "core/data/LecturaValores.h"
#include "core/settings/IniSistema.h"
#include "entities/Empresas.h"
#include "vouchers/Comprobantes.h"
#include "vouchers/ComprobantesLectura.h"
#include "vouchers/ComprobantesNumeracion.h"
#include "vouchers/OtrosTributos.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace trv {

TConsultasRetenciones::~TConsultasRetenciones() = default;

// Trims the blanks and drops the leading zeros of both codes before comparing: "078" and " 78"
// both become "78". Zeros elsewhere count, so "780" is another code. A code of zeros only becomes
// empty and so equals an empty one, which is why the sums below test for an empty code first.
bool MismoCodigoRegimen(const QString& a, const QString& b)
{
    const auto sinCeros = [](const QString& c) {
        const QString t = c.trimmed();
        qsizetype i = 0;
        while (i < t.size() && t.at(i) == QLatin1Char('0'))
            ++i;
        return t.mid(i);
    };
    return sinCeros(a) == sinCeros(b);
}

// The cut applies to the whole text: with code "078" the code and separator take 6 characters,
// leaving 114 for the description.
QString TRConceptoRG830::CodDesc() const { return (Codigo + QStringLiteral(" - ") + Descripcion).left(120); }

// ---- Database -----------------------------------------------------------------

namespace {

// The withheld total and the last regime code must look at the same type of certificate, so both
// take it from here.
constexpr quint8 kTipoCertificadoGanancias = 100;

// Calls f once per row and not at all for an empty result, so the lists built with it come back
// empty. The Fila is a temporary of each turn: f must copy what it needs and keep no reference to
// it.
template <typename F>
void PorFila(const QString& sql, F&& f)
{
    QSqlQuery q = Conexion().query(sql);
    while (q.next())
        f(Fila(q.record()));
}

} // namespace

QList<TRAgenteRetencion> TConsultasRetencionesDb::ConceptosAgente()
{
    QList<TRAgenteRetencion> r;
    // The filter text stands between WHERE and AND, so it must hold at least one condition or the
    // statement is not valid. As the last condition leaves a single TipoAgente, the order is in
    // effect by Concepto, and beyond 255 rows the last concepts are the ones dropped.
    PorFila(QStringLiteral("SELECT Id_AgentePercRet, Id_TipoTributo, Id_Provincia, Concepto, UsaPadron,\n"
                           "  PorcDefault, PorcRetDefPorConvenio, ImporteMinimo, IdsPtosVtsNOT\n"
                           "FROM Entidades_AgentePercRet\nWHERE") +
                GetFiltrosGralesSQLStr({fgIdEnt, fgEEliminado}, QString()) +
                QStringLiteral("\n  AND(TipoAgente = 'Retención')\nORDER BY TipoAgente, Concepto\nLIMIT 255"),
            [&](const Fila& f) {
                TRAgenteRetencion a;
                a.IdAgentePercRet = qint32(f.i64("Id_AgentePercRet"));
                a.IdTipoTributo = quint16(f.u("Id_TipoTributo"));
                a.IdProvincia = quint16(f.u("Id_Provincia"));
                a.Concepto = f.s("Concepto");
                a.UsaPadron = f.b("UsaPadron");
                a.PorcDefault = f.d("PorcDefault");
                a.PorcRetDefPorConvenio = f.d("PorcRetDefPorConvenio");
                a.ImporteMinimo = f.d("ImporteMinimo");
                a.IdsPtosVtsNOT = f.s("IdsPtosVtsNOT");
                r.append(a);
            });
    return r;
}

// The trv:: is needed: without it the name would find this very method, which would call itself
// without end.
bool TConsultasRetencionesDb::SoyAgenteDeAlgunaRetencion() { return trv::SoyAgenteDeAlgunaRetencion(); }

bool TConsultasRetencionesDb::ExencionImpuesto(qint32 IdEmpresa, qint32 IdAgentePercRet, TDateTime& FechaHasta)
{
    return EmpresaTieneExencionDeImpuesto(IdEmpresa, IdAgentePercRet, FechaHasta);
}

bool TConsultasRetencionesDb::RegistroPercRet(qint32 IdEmpresa, quint16 IdTipoTributo, quint16 IdProvincia,
                                              TREmpPercRet& Registro)
{
    return GetREmpPercRet(IdEmpresa, IdTipoTributo, IdProvincia, Registro);
}

// Codes are text, and plain text order would put "110" before "78"; the order goes through
// CompletarCodigo, a function the database must have. Estado is read but not filtered on, here and
// in the next two lists, so the caller sees rows of any state.
QList<TRConceptoRG830> TConsultasRetencionesDb::ConceptosRG830()
{
    QList<TRConceptoRG830> r;
    PorFila(
        QStringLiteral("SELECT Id_RetGanRG830, RG, Codigo, Conceptos, Descripcion, PorcInscriptos,\n"
                       "  PorcNoInscriptos, ImporteMinimo, ImporteMinRetInscripto, ImporteMinRetNoInscriptos, Estado\n"
                       "FROM vxtables.Afip_RetGanRG830\nORDER BY CompletarCodigo(Codigo)"),
        [&](const Fila& f) {
            TRConceptoRG830 c;
            c.IdRetGanRG830 = qint32(f.i64("Id_RetGanRG830"));
            c.RG = f.s("RG");
            c.Codigo = f.s("Codigo");
            c.Conceptos = f.s("Conceptos");
            c.Descripcion = f.s("Descripcion");
            c.PorcInscriptos = f.d("PorcInscriptos");
            c.PorcNoInscriptos = f.d("PorcNoInscriptos");
            c.ImporteMinimo = f.d("ImporteMinimo");
            c.ImporteMinRetInscripto = f.d("ImporteMinRetInscripto");
            c.ImporteMinRetNoInscriptos = f.d("ImporteMinRetNoInscriptos");
            c.Estado = quint8(f.u("Estado"));
            r.append(c);
        });
    return r;
}

QList<TREscalaRG830> TConsultasRetencionesDb::EscalaRG830()
{
    QList<TREscalaRG830> r;
    // Sorted by lower limit, so the brackets reach the caller from the lowest to the highest.
    PorFila(QStringLiteral("SELECT ImportesDesde, ImportesHasta, Fijo, Porc, Excedente, Estado\n"
                           "FROM vxtables.Afip_RetGanRG830_Escala\nORDER BY ImportesDesde"),
            [&](const Fila& f) { r.append(EscalaRG830DeFila(f)); });
    return r;
}

// Works on any result that has these six column names, so a column added to the record must also
// be added to each SELECT that feeds it.
TREscalaRG830 EscalaRG830DeFila(const Fila& f)
{
    TREscalaRG830 e;
    e.ImportesDesde = f.d("ImportesDesde");
    e.ImportesHasta = f.d("ImportesHasta");
    e.Fijo = f.d("Fijo");
    e.Porc = f.d("Porc");
    e.Excedente = f.d("Excedente");
    e.Estado = quint8(f.u("Estado"));
    return e;
}

QList<TRConceptoSUSS> TConsultasRetencionesDb::ConceptosSUSS()
{
    QList<TRConceptoSUSS> r;
    PorFila(QStringLiteral("SELECT Id_RetSussRef, RG, Conceptos, ImpMinMesCal, ImpMinAnoCal, Porc, Estado\n"
                           "FROM vxtables.Afip_RetSussRef\nORDER BY Id_RetSussRef"),
            [&](const Fila& f) {
                TRConceptoSUSS c;
                c.IdRetSussRef = qint32(f.i64("Id_RetSussRef"));
                c.RG = f.s("RG");
                c.Conceptos = f.s("Conceptos");
                c.ImpMinMesCal = f.d("ImpMinMesCal");
                c.ImpMinAnoCal = f.d("ImpMinAnoCal");
                c.Porc = f.d("Porc");
                c.Estado = quint8(f.u("Estado"));
                r.append(c);
            });
    return r;
}

double TConsultasRetencionesDb::BaseImpAcumuladaGanancias(qint32 IdEmpresa, const QString& CodigoRegimen,
                                                          TDateTime Desde, TDateTime Hasta)
{
    // The 4 is the value of TributoGanancias. This base is summed over payment vouchers and
    // RetenidoGanancias over certificates, so both must use the same tax, code and dates for the
    // figures to belong together.
    return GetBaseImpAcumuladaXTipoTributo(true, IdEmpresa, ComprobantesPagos, false, 4, CodigoRegimen, Desde, Hasta);
}

double TConsultasRetencionesDb::RetenidoGanancias(qint32 IdEmpresa, const QString& CodigoRegimen, TDateTime Desde,
                                                  TDateTime Hasta)
{
    return GetTotalImporteRetencion(true, IdEmpresa, kTipoCertificadoGanancias, 4, CodigoRegimen, Desde, Hasta);
}

QString TConsultasRetencionesDb::UltCodigoRegimenGanancias(qint32 IdEmpresa)
{
    return GetUltCodigoRegimenRetPerc(IdEmpresa, kTipoCertificadoGanancias);
}

void TConsultasRetencionesDb::TotalesNotasCredito(const QString& IdsComps, double& ImporteIVA, double& ImporteOT)
{
    // Only fills a parameter both helpers require; the taxable base is not given back to the
    // caller.
    double base = 0;
    GetTotalesFromWCompsINTasasIVA(IdsComps, 0, base, ImporteIVA);
    GetTotalesFromWCompsINOtrosTributos(IdsComps, base, ImporteOT);
}

QString TConsultasRetencionesDb::ProxNroComprobante(qint32 IdPtoVta, quint16 Tipo)
{
    // The point of sale is narrowed to 16 bits, here and in the numeric version, so the id must
    // lie between 0 and 65535; 65537 would ask for point of sale 1.
    return GetProxNroComprobante(quint16(IdPtoVta), Tipo);
}

qint64 TConsultasRetencionesDb::ProxNroComprobanteInt(qint32 IdPtoVta, quint16 Tipo)
{
    return GetProxNroComprobanteInt(quint16(IdPtoVta), Tipo);
}

QString TConsultasRetencionesDb::NombreAbrevTipo(quint16 Tipo) { return GetNombreAbrevTipoComp(Tipo); }

QString TConsultasRetencionesDb::NombreProvincia(quint16 IdProvincia) { return GetProvincia(IdProvincia); }

double TConsultasRetencionesDb::PorcTasaIva(quint8 IdTasa) { return GetPorcTasaIva(IdTasa); }

TDateTime TConsultasRetencionesDb::AhoraServidor() { return ToTDateTime(GetServerDateTime()); }

// This comes from the workstation's clock and AhoraServidor from the server's, so the two can fall
// on different days; do not swap one for the other.
TDateTime TConsultasRetencionesDb::Hoy() { return Date(); }

bool TConsultasRetencionesDb::EsSotrel() { return LeerINIBool(SeccionIniSistema(), QStringLiteral("EsSotrel")); }

// ---- Memory -------------------------------------------------------------------

bool TConsultasRetencionesMemoria::ExencionImpuesto(qint32 IdEmpresa, qint32 IdAgentePercRet, TDateTime& FechaHasta)
{
    // An id of 0 stands for no supplier or no concept and is never exempt; without this test a
    // default-built Exencion would match a query with two zeros.
    if (IdEmpresa == 0 || IdAgentePercRet == 0)
        return false;
    // Goes from the end so that the row added last wins: of two rows for the same pair, the later
    // one gives the date. An expired exemption also returns true, and judging FechaHasta is left
    // to the caller. The index is signed, so an empty list starts at -1 and ends at once.
    for (qsizetype i = Exenciones.size() - 1; i >= 0; --i) {
        const Exencion& e = Exenciones[i];
        if (e.IdEmpresa == IdEmpresa && e.IdAgentePercRet == IdAgentePercRet) {
            FechaHasta = e.FechaHasta;
            return true;
        }
    }
    return false;
}

bool TConsultasRetencionesMemoria::RegistroPercRet(qint32 IdEmpresa, quint16 IdTipoTributo, quint16 IdProvincia,
                                                   TREmpPercRet& Registro)
{
    // The first match wins, so this list must have the newest row in front, the opposite of
    // Exenciones. With no match Registro keeps what the caller had in it.
    for (const TREmpPercRet& r : Registros) {
        if (r.IdEmpresa == IdEmpresa && r.IdTipoTributo == IdTipoTributo && r.IdProvincia == IdProvincia) {
            Registro = r;
            return true;
        }
    }
    return false;
}

double TConsultasRetencionesMemoria::BaseImpAcumuladaGanancias(qint32 IdEmpresa, const QString& CodigoRegimen,
                                                               TDateTime Desde, TDateTime Hasta)
{
    double s = 0;
    // Both dates are included, and an empty code takes every code. With bases 1000 under "078",
    // 500 under "78" and 300 under "110", asking for "78" gives 1500 and asking for no code gives
    // 1800.
    for (const RetencionGuardada& g : Guardadas)
        if (g.IdEmpresa == IdEmpresa &&
            (CodigoRegimen.isEmpty() || MismoCodigoRegimen(g.CodigoRegimen, CodigoRegimen)) && g.Fecha >= Desde &&
            g.Fecha <= Hasta)
            s += g.BaseImp;
    return s;
}

double TConsultasRetencionesMemoria::RetenidoGanancias(qint32 IdEmpresa, const QString& CodigoRegimen, TDateTime Desde,
                                                       TDateTime Hasta)
{
    double s = 0;
    // The same filter as the base above, adding Importe instead; change the two together or the
    // month's base and withheld amount would cover different rows.
    for (const RetencionGuardada& g : Guardadas)
        if (g.IdEmpresa == IdEmpresa &&
            (CodigoRegimen.isEmpty() || MismoCodigoRegimen(g.CodigoRegimen, CodigoRegimen)) && g.Fecha >= Desde &&
            g.Fecha <= Hasta)
            s += g.Importe;
    return s;
}

void TConsultasRetencionesMemoria::TotalesNotasCredito(const QString& IdsComps, double& ImporteIVA, double& ImporteOT)
{
    // Recorded even when empty, so a caller can check what was asked. The totals are fixed amounts
    // that do not depend on which ids come, only on there being some.
    UltimasNotasCredito = IdsComps;
    ImporteIVA = IdsComps.isEmpty() ? 0 : NotasCreditoIVA;
    ImporteOT = IdsComps.isEmpty() ? 0 : NotasCreditoOT;
}

QString TConsultasRetencionesMemoria::ProxNroComprobante(qint32 IdPtoVta, quint16 Tipo)
{
    // Built on the numeric version, so both agree; the number is written without padding, 7 as
    // "7".
    return QString::number(ProxNroComprobanteInt(IdPtoVta, Tipo));
}

qint64 TConsultasRetencionesMemoria::ProxNroComprobanteInt(qint32, quint16 Tipo)
{
    // The point of sale is ignored, and asking does not use the number up: two calls in a row give
    // the same one until the caller changes ProximoNumero.
    return ProximoNumero.value(Tipo, 1);
}

} // namespace trv
