/*
 * Lets the user complete and check the tax figures of a purchase voucher before it is accepted. It
 * works on a header of its own, while VAT rates and other taxes live as rows of temporary tables
 * under the work voucher's id. Adding or deleting a row writes to those tables at once, and the
 * totals are then summed again from what the tables hold. Abrir prepares the header and the import
 * figures, Aceptar hands the header back to the work voucher, and Terminar brings that voucher's
 * tax list in line with the rows written meanwhile.
 */
#include "invoicing/VerificadorCompras.h"

#include "core/data/Consulta.h"
#include "core/data/ConsultasImpositivas.h"
#include "core/data/DataModule.h"
#include "core/data/LecturaValores.h"
#include "core/seam/ErrorAlUsuario.h"
#include "core/text/SqlTexto.h"
#include "core/text/SqlTextoExacto.h"
#include "core/text/PorcentajeExacto.h"
#include "einvoicing/WsFE.h"
#include "invoicing/FactTmpDatos.h"
#include "invoicing/TiposFacturador.h"
#include "printing/FormulariosAFIP.h"
#include "treasury/CentrosCosto.h"
#include "vouchers/ComprobantesConsultas.h"
#include "vouchers/ComprobantesNumeracion.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace trv {

namespace {

// The perception kinds the total carries.
constexpr quint8 kTributosDelTotalVerificador[] = {2, 4, 3, 8};

// An exact amount as a statement literal: its plain decimal digits.
QString LiteralVerificador(ImporteExacto v) { return v.texto(); }

// Amounts arrive as doubles and are turned into exact decimals before they are summed, compared or
// written, so that 0.1 + 0.2 gives 0.3 and not a binary approximation.
ImporteExacto ExactoVerificador(double v) { return ImporteExacto::DesdeReal(v); }

} // namespace

// A sub-concept of 0 means none is assigned and is answered without a lookup.
qint32 ConceptoCentroDeCostoVerificador(qint64 IdSubCCCpto)
{
    return IdSubCCCpto == 0 ? 0 : GetCentroDeCostoGetIdCCCptoFromIdSubCCCpto(qint32(IdSubCCCpto));
}

QString TextoCentroDeCostoVerificador(qint64 IdSubCCCpto)
{
    const qint32 cpto = ConceptoCentroDeCostoVerificador(IdSubCCCpto);
    // The fallback text also covers a sub-concept whose concept comes back as 0, so a half-empty
    // "concept - sub-concept" is not shown.
    if (cpto == 0 || IdSubCCCpto == 0)
        return QStringLiteral("Sin centro de costos asignado");
    return GetCentroDeCostoConceptoDescripcion(cpto) + QStringLiteral(" - ") +
           GeCentroDeCostosubConceptoDescripcion(qint32(IdSubCCCpto));
}

// The edits go to this object's Cab, and f.Cab stays as it was until Aceptar copies them back; f
// must therefore outlive this object. Import mode needs both the importer switch and a voucher of
// type TFDespachoAPlaza.
TVerificadorCompras::TVerificadorCompras(TEditorFacturador& ed, TComprobanteTmp& f, const TPreguntasVerificador& p)
    : Cab(f.Cab), m_ed(ed), m_f(f), m_p(p)
{
    ModoImportacion = ed.ActImportador && ed.TipoFacturador() == TFDespachoAPlaza;
}

// Call it before the figures are shown or edited: it fills in the CAIE, loads the import amounts
// and works out the first totals.
void TVerificadorCompras::Abrir()
{
    TRComprobante ult;
    // The CAIE and its expiry are proposed from the last voucher of the same issuer, point of sale
    // and type, replacing those in the header. When there is none, the header keeps its own.
    if (GetUltCAIEEmisorPtoVtaTipoComp(qint32(Cab.IdEmpresa), Cab.NroPtoVta, Cab.Tipo, ult)) {
        Cab.CAIE = ult.CAIE.str();
        Cab.CAIEVto = ult.CAIEVto;
    }
    if (ModoImportacion) {
        CalcularAutomaticamente = true;
        QSqlQuery q = Conexion().query(Lineas({
            QStringLiteral("SELECT FOB, Flete, Seguro, DerechosDeImportacion, TasaEstadistica"),
            QStringLiteral("FROM TMP_CompExpImp"),
            QStringLiteral("WHERE (Id_TmpComp = ") + N(IdTmp()) + QStringLiteral(")"),
            QStringLiteral("LIMIT 1;"),
        }));
        // Whether a row was found is remembered, because Aceptar uses it to choose between UPDATE
        // and INSERT. Without a row the FOB starts as the voucher's total without VAT and the
        // other four amounts as zero.
        m_hayImportacion = q.next();
        if (m_hayImportacion) {
            const Fila x(q.record());
            Importacion = {x.d("FOB"), x.d("Flete"), x.d("Seguro"), x.d("DerechosDeImportacion"),
                           x.d("TasaEstadistica")};
        } else {
            Importacion = {};
            Importacion.FOB = Cab.TotalSinIVAIncluidoFinal;
        }
    }
    CalcularTtl();
}

// Sums the VAT rows again from the table on each call. An empty set means no filter, so the rows
// of all rates count; otherwise only the rates in the set do.
void TVerificadorCompras::GetTotalesFromCompTasasIVATMP(const TSetOfByte& SoBTasaIVA, ImporteExacto& TotalBaseImp,
                                                        ImporteExacto& TotalImpNoGravado,
                                                        ImporteExacto& TotalImporteIVA) const
{
    TotalBaseImp = TotalImpNoGravado = TotalImporteIVA = ImporteExacto();
    for (const TFilaTasaVerificador& r : TasasIVA()) {
        if (SoBTasaIVA.any() && !SoBTasaIVA.test(r.IdTasaIVA))
            continue;
        TotalBaseImp += ExactoVerificador(r.BaseImp);
        TotalImpNoGravado += ExactoVerificador(r.ImpNoGrabado);
        TotalImporteIVA += ExactoVerificador(r.ImporteIVA);
    }
    // The cut to two decimals comes after the sum, not row by row: 0.006 + 0.006 gives 0.012 and
    // so 0.01, where cutting each row first would give 0.
    TotalBaseImp = TotalBaseImp.truncado(2);
    TotalImpNoGravado = TotalImpNoGravado.truncado(2);
    TotalImporteIVA = TotalImporteIVA.truncado(2);
}

// An IdTributo of 0 adds up all the untaxed concepts; any other value takes only the rows of that
// kind. No matching rows gives zero.
ImporteExacto TVerificadorCompras::GetTotalCptoNoGravadoTMP(quint8 IdTributo) const
{
    ImporteExacto t;
    for (const TFilaTributoVerificador& r : ConceptosNoGravados())
        if (IdTributo == 0 || r.IdTributo == IdTributo)
            t += ExactoVerificador(r.Importe);
    return t.truncado(2);
}

// Works like GetTotalCptoNoGravadoTMP, but over the perception rows. CalcularTtl calls it with one
// kind at a time, never with 0.
ImporteExacto TVerificadorCompras::GetTotalPercepcionesTMP(quint8 IdTributo) const
{
    ImporteExacto t;
    for (const TFilaTributoVerificador& r : Percepciones())
        if (IdTributo == 0 || r.IdTributo == IdTributo)
            t += ExactoVerificador(r.Importe);
    return t.truncado(2);
}

// Must run after each change to the tax rows, since the header totals are not updated otherwise.
// With CalcularAutomaticamente off it leaves the header's figures alone.
void TVerificadorCompras::CalcularTtl()
{
    if (!CalcularAutomaticamente)
        return;
    ImporteExacto base, noGravado, iva;
    GetTotalesFromCompTasasIVATMP(TSetOfByte(), base, noGravado, iva);
    Cab.ImporteIVAFinal = iva.real();
    ImporteExacto percepciones;
    // Only the listed kinds enter the total; a perception of another kind appears in the list of
    // rows without adding to TotalFinal.
    for (quint8 t : kTributosDelTotalVerificador)
        percepciones += GetTotalPercepcionesTMP(t);
    // Untaxed amounts come from two tables: the untaxed concepts and the ImpNoGrabado of the VAT
    // rows. With 50 in the first and 20 in the second the header gets 70.
    const ImporteExacto netoNoGravado = GetTotalCptoNoGravadoTMP(0) + noGravado;
    Cab.NetoNoGravadoFinal = netoNoGravado.real();
    // The taxed net is taken from the header, not from the bases of the VAT rows. With 1000 taxed,
    // 70 untaxed, 210 of VAT and 30 of perceptions the total is 1310. Each part is cut to two
    // decimals before adding, so the total matches the parts as shown.
    const ImporteExacto total = netoNoGravado.truncado(2) + ExactoVerificador(Cab.NetoGravadoFinal).truncado(2) +
                                iva.truncado(2) + percepciones.truncado(2);
    Cab.TotalFinal = total.real();
    // For these two voucher types the sum just made is replaced by the total without VAT.
    if (Cab.Tipo == 27 || Cab.Tipo == 28)
        Cab.TotalFinal = Cab.TotalSinIVAIncluidoFinal;
}

// Rows in state 22 are left out: that is the mark EliminarTasaIVA sets, so a deleted rate stays in
// the table but no longer counts in sums or in the duplicate check.
std::vector<TFilaTasaVerificador> TVerificadorCompras::TasasIVA() const
{
    std::vector<TFilaTasaVerificador> filas;
    QSqlQuery q = Conexion().query(Lineas({
        QStringLiteral("SELECT *, GetDescripcionTasaIVA(Id_TasaIVA)AS DescTasaIVA"),
        QStringLiteral("FROM TMP_TasasIVA"),
        QStringLiteral("WHERE (Id_TmpComp = ") + N(IdTmp()) + QStringLiteral(")AND NOT(Estado = 22)"),
        QStringLiteral("ORDER BY Id_TMPTasaIVA;"),
    }));
    while (q.next()) {
        const Fila x(q.record());
        filas.push_back({x.i64("Id_TMPTasaIVA"), quint8(x.u("Id_TasaIVA")), x.s("DescTasaIVA"), x.d("PorcIVA"),
                         x.d("BaseImp"), x.d("ImpNoGrabado"), x.d("ImporteIVA")});
    }
    return filas;
}

// Perceptions and untaxed concepts share one table and are told apart by EsCptoNoGravado: the
// query tests the flag as it is for the concepts and puts NOT before it for the perceptions. Rows
// marked 22 are skipped in both cases.
static std::vector<TFilaTributoVerificador> LeerTributosVerificador(qint64 IdTmp, bool EsCptoNoGravado)
{
    std::vector<TFilaTributoVerificador> filas;
    QSqlQuery q = Conexion().query(Lineas({
        QStringLiteral("SELECT *"),
        QStringLiteral("FROM TMP_CompOtrosTributos"),
        QStringLiteral("WHERE (Id_TmpComp = ") + N(IdTmp) + QStringLiteral(")AND NOT(Estado = 22)AND ") +
            (EsCptoNoGravado ? QString() : QStringLiteral("NOT ")) + QStringLiteral("EsCptoNoGravado"),
        QStringLiteral("ORDER BY Id_TMPOT;"),
    }));
    while (q.next()) {
        const Fila x(q.record());
        filas.push_back({x.i64("Id_TMPOT"), quint8(x.u("Id_Tributo")), quint16(x.u("Id_Provincia")), x.s("Concepto"),
                         x.d("Porc"), x.d("BaseImp"), x.d("Importe")});
    }
    return filas;
}

std::vector<TFilaTributoVerificador> TVerificadorCompras::Percepciones() const
{
    return LeerTributosVerificador(IdTmp(), false);
}

std::vector<TFilaTributoVerificador> TVerificadorCompras::ConceptosNoGravados() const
{
    return LeerTributosVerificador(IdTmp(), true);
}

// Asks for the amount, then the rate, then lets InsAlicuotaIVA write the row. The outer loop works
// out the remainder afresh, and the inner one repeats the questions while keeping the last amount.
// Cancelling at any question, or entering a negative amount, answers false with nothing written.
bool TVerificadorCompras::NuevaTasaIVA()
{
    for (;;) {
        ImporteExacto base, noGravado, iva;
        GetTotalesFromCompTasasIVATMP(TSetOfByte(), base, noGravado, iva);
        // What is still to be assigned: the header's taxed net, by magnitude, less the bases
        // already entered. With a net of 1000 and bases of 600, the dialog proposes 400.
        const ImporteExacto resto = ExactoVerificador(Cab.NetoGravadoFinal).abs() - base;
        // A remainder under half a unit counts as fully taxed.
        if (resto.abs().redondeado(0).esCero()) {
            m_p.Pantalla.Aviso(MsgKind::Information, kYaGravado);
            return false;
        }
        ImporteExacto importe = resto.abs();
        for (;;) {
            if (!m_p.PedirImporte)
                return false;
            const auto elegido = m_p.PedirImporte(QStringLiteral("Indique Neto Gravado"), importe.real(), 2);
            if (!elegido)
                return false;
            if (*elegido < 0)
                return false;
            importe = ExactoVerificador(*elegido);
            // The limit holds only while totals are automatic; when they are entered by hand, an
            // amount above the remainder is let through. With 400 left, 500 is refused and 400 is
            // proposed again.
            if (importe > resto && CalcularAutomaticamente) {
                m_p.Pantalla.Aviso(MsgKind::Information, kGravadoSuperior);
                break; // from the remainder again
            }
            if (!m_p.ElegirTasaIVA)
                return false;
            const auto tasa = m_p.ElegirTasaIVA(QStringLiteral("Alicuota de IVA"), 5);
            if (!tasa)
                return false;
            bool asignada = false;
            // A rate may appear in just one live row of the voucher, so the rows are read again
            // before inserting. A deleted row doesn't block its rate.
            for (const TFilaTasaVerificador& r : TasasIVA())
                asignada = asignada || r.IdTasaIVA == *tasa;
            if (asignada) {
                m_p.Pantalla.Aviso(MsgKind::Information, kAlicuotaAsignada);
                continue; // the amount asked again, as last entered
            }
            // For rate 1 the amount goes to the untaxed column and the base stays at zero, so
            // CalcularTtl adds it to NetoNoGravadoFinal.
            const bool exento = *tasa == 1;
            if (!InsAlicuotaIVA(*tasa, exento ? ImporteExacto() : importe, exento ? importe : ImporteExacto(), true))
                return false;
            CalcularTtl();
            return true;
        }
    }
}

// Writes one VAT row without touching the totals; the caller must run CalcularTtl afterwards.
// False means the user cancelled, or no dialog was available, and no row exists.
bool TVerificadorCompras::InsAlicuotaIVA(quint8 IdTasaIVA, ImporteExacto BaseImp, ImporteExacto ImpNoGrabado,
                                         bool Confirma)
{
    ImporteExacto porc, iva;
    // Rates up to 3 are stored with percentage and VAT at zero and ask nothing. Above that the VAT
    // is worked out from the base, 84 for 400 at 21 %, and with Confirma the user may replace it,
    // so the stored VAT need not equal base times percentage.
    if (IdTasaIVA > 3) {
        porc = ExactoVerificador(GetPorcTasaIva(IdTasaIVA));
        iva = PorcentajeDe(BaseImp, porc);
        if (Confirma) {
            if (!m_p.PedirImporte)
                return false;
            const auto elegido = m_p.PedirImporte(QStringLiteral("Importe de IVA"), iva.real(), 2);
            if (!elegido || *elegido < 0)
                return false;
            iva = ExactoVerificador(*elegido);
        }
    }
    Conexion().exec(
        QStringLiteral("INSERT INTO TMP_TasasIVA(Id_TmpComp, Id_TasaIVA, PorcIVA, BaseImp, ImpNoGrabado, ImporteIVA)"
                       "VALUES\r  (") +
        N(IdTmp()) + QStringLiteral(", ") + N(IdTasaIVA) + QLatin1Char(',') + LiteralVerificador(porc) +
        QLatin1Char(',') + LiteralVerificador(BaseImp) + QLatin1Char(',') + LiteralVerificador(ImpNoGrabado) +
        QLatin1Char(',') + LiteralVerificador(iva) + QStringLiteral(");"));
    return true;
}

// A negative percentage, base or amount raises before anything is written, and the exception also
// skips the recalculation in OtroTributoNuevo.
void TVerificadorCompras::InsertROtrosTributos(const TROtrosTributos& OT)
{
    if (OT.Porc < 0 || OT.BaseImp < 0 || OT.Importe < 0)
        throw ErrorAlUsuario(QStringLiteral("Error al grabar Otros Tributos del Comprobante."));
    Conexion().exec(
        QStringLiteral("INSERT INTO TMP_CompOtrosTributos(Id_TmpComp, Id_TipoAnticipoTributo, Id_Tributo, "
                       "Id_GrupoAFIP, Id_AgentePercRet, Id_Provincia, EsCptoNoGravado,\rConcepto, Porc, BaseImp, "
                       "Importe)VALUES\r(") +
        QStringList{Int64MySqlStr(IdTmp()), Int64MySqlStr(OT.IdTipoAnticipoTributo), Int64MySqlStr(OT.IdTributo),
                    Int64MySqlStr(OT.IdGrupoAFIP), Int64MySqlStr(OT.IdAgentePercRet), Int64MySqlStr(OT.IdProv),
                    BoolMySqlStr(OT.EsCptoNoGravado), StrMySqlStrExactoONull(OT.Concepto.str()),
                    LiteralVerificador(ExactoVerificador(OT.Porc)), LiteralVerificador(ExactoVerificador(OT.BaseImp)),
                    LiteralVerificador(ExactoVerificador(OT.Importe))}
            .join(QLatin1Char(',')) +
        QStringLiteral(");"));
}

// Common path of both kinds: the flag chooses the dialog, which fills in OT starting from the
// proposed base. A missing or cancelled dialog ends it without a row.
bool TVerificadorCompras::OtroTributoNuevo(bool EsCptoNoGravado)
{
    TROtrosTributos OT;
    OT.BaseImp = (ExactoVerificador(Cab.NetoGravadoFinal) - ExactoVerificador(m_f.Cab.NetoNoGravado)).real();
    const auto& dialogo = EsCptoNoGravado ? m_p.ConceptoNoGravado : m_p.Percepcion;
    if (!dialogo || !dialogo(OT))
        return false;
    // A perception is unique by kind and province together, so the same kind may be entered for
    // two provinces. Untaxed concepts have no such check and may repeat.
    if (!EsCptoNoGravado)
        for (const TFilaTributoVerificador& r : Percepciones())
            if (r.IdTributo == OT.IdTributo && r.IdProvincia == OT.IdProv) {
                m_p.Pantalla.Aviso(MsgKind::Information, kPercepcionAsignada);
                return false;
            }
    // Set after the dialog, so the row lands in the list the caller asked for whatever the dialog
    // left in OT.
    OT.EsCptoNoGravado = EsCptoNoGravado;
    InsertROtrosTributos(OT);
    CalcularTtl();
    return true;
}

bool TVerificadorCompras::NuevaPercepcion() { return OtroTributoNuevo(false); }

bool TVerificadorCompras::NuevoConceptoNoGravado() { return OtroTributoNuevo(true); }

// The row is marked, not removed, and the totals are then summed without it. The condition on
// Id_TmpComp keeps the update within this work voucher even if the row's id came from another.
bool TVerificadorCompras::EliminarTasaIVA(const TFilaTasaVerificador& r)
{
    if (!m_p.Pantalla.PedirConfirmacion(QStringLiteral("Seguro de eliminar la Alicuota de IVA ") +
                                        ExactoVerificador(r.PorcIVA).texto()))
        return false;
    Conexion().exec(Lineas({QStringLiteral("UPDATE TMP_TasasIVA"), QStringLiteral("  SET Estado:= 22"),
                            QStringLiteral("WHERE (Id_TMPTasaIVA = ") + N(r.Id) + QStringLiteral(")AND(Id_TmpComp = ") +
                                N(IdTmp()) + QStringLiteral(");")},
                           u"\r"));
    CalcularTtl();
    return true;
}

// Marks a row of either list as deleted once the user agrees. It doesn't recalculate, so its two
// callers run CalcularTtl when it answers true.
static bool EliminarTributoVerificador(qint64 IdTmp, qint64 Id, const QString& pregunta, const TPreguntasPantalla& p)
{
    if (!p.PedirConfirmacion(pregunta))
        return false;
    Conexion().exec(Lineas({QStringLiteral("UPDATE TMP_CompOtrosTributos"), QStringLiteral("  SET Estado:= 22"),
                            QStringLiteral("WHERE (Id_TMPOT = ") + N(Id) + QStringLiteral(")AND(Id_TmpComp = ") +
                                N(IdTmp) + QStringLiteral(");")},
                           u"\r"));
    return true;
}

bool TVerificadorCompras::EliminarPercepcion(const TFilaTributoVerificador& r)
{
    if (!EliminarTributoVerificador(IdTmp(), r.Id, QStringLiteral("Seguro de eliminar la Percepción ") + r.Concepto,
                                    m_p.Pantalla))
        return false;
    CalcularTtl();
    return true;
}

bool TVerificadorCompras::EliminarConceptoNoGravado(const TFilaTributoVerificador& r)
{
    if (!EliminarTributoVerificador(IdTmp(), r.Id, QStringLiteral("Seguro de eliminar ") + r.Concepto, m_p.Pantalla))
        return false;
    CalcularTtl();
    return true;
}

// Empty data is refused silently, too large an image with a message.
bool TVerificadorCompras::AgregarImagen(const QByteArray& jpeg)
{
    if (jpeg.isEmpty())
        return false;
    if (jpeg.size() > kMaxImagenEscaneada) {
        m_p.Pantalla.Aviso(MsgKind::Error, QStringLiteral("La imagen escaneada supera los 64 MiB; no se ha guardado."));
        return false;
    }
    // The bytes travel as a hexadecimal literal, FF D8 as 0xffd8, so nothing needs escaping, but
    // the statement takes about twice the image's size.
    Conexion().exec(QStringLiteral("INSERT INTO CompsDocTmp(IdCompTMP, FileBin)VALUES(") + N(IdTmp()) +
                    QStringLiteral(", 0x") + QString::fromLatin1(jpeg.toHex()) + QStringLiteral(");"));
    return true;
}

// True means that the CAE check passed, not that there is a sheet: if the form can't be determined
// the answer is still true and Pdf stays empty. Callers must look at Pdf before opening it.
bool TVerificadorCompras::ConstatarCAE(QString& Pdf)
{
    Pdf.clear();
    if (Cab.CAIE.trimmed().isEmpty()) {
        m_p.Pantalla.Aviso(MsgKind::Information, kSinCAEVerificador);
        return false;
    }
    // The check gets a voucher record built from the header as edited so far, including the
    // current TotalFinal, with the texts cut to fixed lengths.
    TRComprobante c;
    VaciarRComp(c);
    c.Fecha = Cab.FechaYHora;
    c.NroPtoVta = Cab.NroPtoVta.left(4);
    c.NroComprobante = Cab.Numero.left(20);
    c.TipoComprobante = Cab.Tipo;
    c.NroCUIT = Cab.CUIT.left(20);
    c.Total = Cab.TotalFinal;
    c.CAIE = Cab.CAIE.left(20);
    if (!CheckCAE(c, m_p.Pantalla))
        return false;
    if (!DeterminarTipoFormAFIP(kAFIPFormChkCAE, m_p.Pantalla))
        return true;
    TAROtrosTributos ot;
    VaciarAROtrosTributos(ot);
    // The sheet is kept as a PDF, never previewed.
    ImprimirAFIPForm(kAFIPFormChkCAE, 0, QString(), ot, c, true, Pdf, m_p.Pantalla);
    return true;
}

// The period check and the confirmation come before any write, so a refusal leaves both the tables
// and the work voucher's header as they were.
bool TVerificadorCompras::Aceptar()
{
    if (!CheckFechaEnCompsPeriodoActivo(Cab.FechaYHora, m_p.Pantalla))
        return false;
    if (!m_p.Pantalla.PedirConfirmacion(kRealizaOperacion))
        return false;
    if (ModoImportacion) {
        const QString valores = QStringList{LiteralVerificador(ExactoVerificador(Importacion.FOB)),
                                            LiteralVerificador(ExactoVerificador(Importacion.Flete)),
                                            LiteralVerificador(ExactoVerificador(Importacion.Seguro)),
                                            LiteralVerificador(ExactoVerificador(Importacion.DerechosDeImportacion)),
                                            LiteralVerificador(ExactoVerificador(Importacion.TasaEstadistica))}
                                    .join(QLatin1Char(','));
        // Follows what Abrir found: an existing import row is updated, otherwise one is inserted.
        if (m_hayImportacion)
            Conexion().exec(Lineas({
                QStringLiteral("UPDATE TMP_CompExpImp"),
                QStringLiteral("  SET FOB:= ") + LiteralVerificador(ExactoVerificador(Importacion.FOB)) +
                    QStringLiteral(", Flete:= ") + LiteralVerificador(ExactoVerificador(Importacion.Flete)) +
                    QStringLiteral(", Seguro:= ") + LiteralVerificador(ExactoVerificador(Importacion.Seguro)) +
                    QStringLiteral(", DerechosDeImportacion:= ") +
                    LiteralVerificador(ExactoVerificador(Importacion.DerechosDeImportacion)) +
                    QStringLiteral(", TasaEstadistica:= ") +
                    LiteralVerificador(ExactoVerificador(Importacion.TasaEstadistica)),
                QStringLiteral("WHERE (Id_TmpComp = ") + N(IdTmp()) + QStringLiteral(");"),
            }));
        else
            Conexion().exec(QStringLiteral("INSERT INTO TMP_CompExpImp(Id_TmpComp, FOB, Flete, Seguro, "
                                           "DerechosDeImportacion, TasaEstadistica)VALUES(") +
                            N(IdTmp()) + QLatin1Char(',') + valores + QStringLiteral(");"));
    }
    // From here on the work voucher sees the edited header; until this line it held the one from
    // before the checks.
    m_f.Cab = Cab;
    return true;
}

void TVerificadorCompras::Terminar()
{
    // The rows written or deleted here are read again, so a later store of
    // the work voucher keeps them as they are.
    TComprobanteTmp leido;
    // The voucher is loaded into a separate object and only its other taxes are taken, so the
    // header handed over by Aceptar is not overwritten with the stored one. If the load fails, the
    // list in memory stays unchanged.
    if (CargarComprobanteTmp(IdTmp(), leido))
        m_f.OtrosTributos = leido.OtrosTributos;
}

} // namespace trv
