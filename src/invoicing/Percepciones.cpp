/*
 * Reads the active company's perception concepts, passes each one through the customer, exemption,
 * point-of-sale and rate rules, and collects the resulting rows in memory. Messages and dialogs go
 * through the callbacks of TPreguntasPercepciones, so the rules themselves open no window. Only
 * after the loop does a transaction replace the work voucher's other-tax rows, so the function
 * holds none open while the user answers. The work header must be stored beforehand, because type,
 * VAT condition and point of sale are read from its table, while the customer comes from the
 * editor.
 */
#include "invoicing/Percepciones.h"

#include "core/data/Bloqueos.h"
#include "core/data/Consulta.h"
#include "core/data/DataModule.h"
#include "core/data/LecturaValores.h"
#include "core/seam/Seam.h"
#include "core/settings/IniSistema.h"
#include "core/text/Conjuntos.h"
#include "core/text/Fechas.h"
#include "core/text/SqlTexto.h"
#include "core/text/Validaciones.h"
#include "entities/Empresas.h"
#include "invoicing/FactTmpColumnas.h"
#include "vouchers/TComprobantes.h"

#include <QLocale>
#include <QSqlQuery>
#include <QSqlRecord>

#include <vector>

namespace trv {

namespace {

// Two values of CodCondIVA are not conditions to compare: 0 admits every customer, and 127 one
// whose CUIT passes the check. Other values must equal the header's condition.
constexpr quint8 kCondIVATodos = 0;
constexpr quint8 kCondIVAConCUIT = 127;
constexpr quint8 kTributoIngresosBrutos = 2;
constexpr quint8 kTributoIVA = 3;
constexpr quint16 kProvinciaCABA = 1;
constexpr quint16 kProvinciaBuenosAires = 2;
constexpr quint16 kProvinciaMisiones = 14;
constexpr qint32 kCategoriaSotrel = 2;

// An agent concept as the rules read it.
struct Concepto {
    qint32 Id = 0;
    quint8 IdTipoTributo = 0;
    quint16 IdGrupoAFIP = 0;
    quint16 IdProvincia = 0;
    QString Texto;
    quint8 CodCondIVA = 0;
    bool UsaPadron = false;
    double PorcDefault = 0;
    QString IdsPtosVtsNOT;
};

// Copies the rows into plain values, so the query is finished before the rules open dialogs or run
// queries of their own. Concepts in state 22 are left out, and the ORDER BY fixes the order in
// which the user is asked.
std::vector<Concepto> LeerConceptos()
{
    std::vector<Concepto> l;
    QSqlQuery q = Conexion().query(
        Lineas({QStringLiteral("SELECT Id_AgentePercRet, Id_TipoTributo, Id_GrupoAFIP, Id_Provincia, Concepto,"),
                QStringLiteral("       CodCondIVA, UsaPadron, PorcDefault, IdsPtosVtsNOT"),
                QStringLiteral("FROM Entidades_AgentePercRet"),
                QStringLiteral("WHERE (Id_Entidad = %1)AND NOT(Estado = 22)AND(TipoAgente = %2)")
                    .arg(Int64MySqlStr(GetIdEntidadActiva()), StrMySqlStr(QStringLiteral("Percepción"))),
                QStringLiteral("ORDER BY TipoAgente, Concepto;")},
               u"\r"));
    while (q.next()) {
        const Fila f(q.record());
        Concepto c;
        c.Id = qint32(f.i64("Id_AgentePercRet"));
        c.IdTipoTributo = quint8(f.i64("Id_TipoTributo"));
        c.IdGrupoAFIP = quint16(f.i64("Id_GrupoAFIP"));
        c.IdProvincia = quint16(f.i64("Id_Provincia"));
        c.Texto = f.s("Concepto");
        c.CodCondIVA = quint8(f.i64("CodCondIVA"));
        c.UsaPadron = f.b("UsaPadron");
        c.PorcDefault = f.d("PorcDefault");
        c.IdsPtosVtsNOT = f.s("IdsPtosVtsNOT");
        l.push_back(c);
    }
    return l;
}

// The concept leaves out the point of sale: its list is not empty, valid and
// names it. A list that does not read leaves out none.
bool PtoVtaExcluido(const Concepto& c, quint16 IdPtoVta)
{
    if (c.IdsPtosVtsNOT.trimmed().isEmpty())
        return false;
    TipoSet2048 s{};
    if (!StrToSet2048(c.IdsPtosVtsNOT, s))
        return false;
    return InSet2048(IdPtoVta, s);
}

QString Dia(TDateTime f, const QString& formato) { return ToQDate(f).toString(formato); }

} // namespace

TPreguntasPercepciones PreguntasPercepcionesPorSeam()
{
    TPreguntasPercepciones p;
    p.Pantalla = PreguntasPantallaPorSeam();
    p.PedirTasa = [](const QString& titulo, double tasa, quint8 decimales) -> std::optional<double> {
        TextRequest r;
        r.caption = titulo;
        r.prompt = QStringLiteral("Porcentaje");
        r.value = QLocale::c().toString(tasa, 'f', decimales);
        const std::optional<QString> texto = UserSeam().askText(r);
        if (!texto)
            return std::nullopt;
        bool ok = false;
        // A comma becomes a point before reading, so "3,5" and "3.5" both give 3.5; "1.234,5"
        // turns into "1.234.5", does not read and counts as cancelled.
        const double v = QLocale::c().toDouble(texto->trimmed().replace(QLatin1Char(','), QLatin1Char('.')), &ok);
        if (!ok)
            return std::nullopt;
        return v;
    };
    return p;
}

bool InicPercepcionesComp(TEditorFacturador& ed, const TPreguntasPercepciones& preguntas)
{
    // Without a work id there is no header to read and there are no rows to replace, so this
    // leaves before touching the database.
    if (ed.EsCompra || ed.IdCompTmp() == 0)
        return false;
    QSqlQuery q = Conexion().query(QStringLiteral("SELECT Tipo, CodCondIVA, Id_PtoVta\rFROM Tmp_Comprobante\r"
                                                  "WHERE (Id_TmpComp = %1);")
                                       .arg(ed.IdCompTmp()));
    if (!q.next())
        return false;
    const Fila cab(q.record());
    const quint8 tipo = quint8(cab.i64("Tipo"));
    const quint8 condIVA = quint8(cab.i64("CodCondIVA"));
    const quint16 ptoVta = quint16(cab.i64("Id_PtoVta"));
    if (!ComprobantesDeVenta.contains(tipo) && !Presupuestos.contains(tipo))
        return false;

    const TPreguntasPantalla& pant = preguntas.Pantalla;
    const auto pedirTasa = [&](const QString& titulo, double tasa) -> std::optional<double> {
        // With no rate dialog set, each rate question counts as cancelled and the rate proposed
        // stands.
        return preguntas.PedirTasa ? preguntas.PedirTasa(titulo, tasa, quint8(GetCDDef())) : std::nullopt;
    };
    const TDateTime hoy = DateOf(ToTDateTime(HoraServidorFacturador()));
    const int hoyDias = FechaToInt(hoy);
    const QString nombre = ed.Emp.Nombre.str().trimmed();

    // Two flags, because a stop does not discard the rows already decided: they are still written,
    // and only the return value changes.
    bool resultado = false;
    bool detenido = false;
    std::vector<TRCompOtroTributoTmp> filas;

    for (const Concepto& c : LeerConceptos()) {
        // 1. The customers the concept applies to.
        if (c.CodCondIVA == kCondIVAConCUIT) {
            if (!EsCUITValido(ed.Emp.CUIT.str(), false))
                continue;
        } else if (c.CodCondIVA != kCondIVATodos && c.CodCondIVA != condIVA) {
            continue;
        }
        // 2. An exemption of the customer.
        TDateTime hasta = 0;
        if (EmpresaTieneExencionDeImpuesto(ed.Emp.IdEmpresa, c.Id, hasta)) {
            // An empty end date is an exemption without limit, and the last day still counts: one
            // that ends on 10 March leaves out the concept on that day. From the 11th the customer
            // only gets the notice below and the concept goes on.
            if (FechaVacia(hasta) || hoyDias <= FechaToInt(hasta)) {
                pant.Aviso(MsgKind::Information, QStringLiteral("La empresa %1 posee exención de %2, \r"
                                                                "no se practicarán Percepciónes.")
                                                     .arg(nombre, c.Texto));
                continue;
            }
            pant.Aviso(MsgKind::Information, QStringLiteral("La empresa %1 posee una exención de %2 expirada en %3.\r"
                                                            "Se practicarán las Percepciónes correspondientes.")
                                                 .arg(nombre, c.Texto, Dia(hasta, QStringLiteral("dd/MM/yyyy"))));
        }
        // 3. The row, at the default rate.
        TRCompOtroTributoTmp t;
        t.IdTmpComp = ed.IdCompTmp();
        t.IdTipoAnticipoTributo = 0;
        t.IdTributo = c.IdTipoTributo;
        t.IdGrupoAFIP = c.IdGrupoAFIP;
        t.IdAgentePercRet = c.Id;
        t.IdProvincia = c.IdProvincia;
        t.Concepto = c.Texto.left(50);
        t.Porc = c.PorcDefault;
        // The rate a dialog will propose, kept apart from t.Porc so that the default can still be
        // restored after tasa was set to 0.
        double tasa = t.Porc;
        // 4. A final consumer is not perceived.
        if (condIVA == CondConsumidorFinal) {
            t.Porc = 0;
            filas.push_back(t);
            continue;
        }
        t.IdTipoAnticipoTributo = TipoAntTributoPerc;
        // 5. By tax type and province.
        const bool iibb = c.IdTipoTributo == kTributoIngresosBrutos;
        // Only these combinations look at the list of excluded points of sale. A gross-income
        // concept of another province keeps its default rate even when its list names the point of
        // sale.
        const bool conExclusion = (iibb && (c.IdProvincia == kProvinciaCABA || c.IdProvincia == kProvinciaBuenosAires ||
                                            c.IdProvincia == kProvinciaMisiones)) ||
                                  c.IdTipoTributo == kTributoIVA;
        if (conExclusion && PtoVtaExcluido(c, ptoVta)) {
            t.Porc = 0;
            filas.push_back(t);
            // An exclusion counts as a decided rate although the rate is 0.
            resultado = true;
            continue;
        }
        if (iibb && (c.IdProvincia == kProvinciaCABA || c.IdProvincia == kProvinciaBuenosAires)) {
            const QString agencia = c.IdProvincia == kProvinciaCABA ? QStringLiteral("AGIP") : QStringLiteral("ARBA");
            TREmpPercRet padron;
            // The registry is consulted only for a concept that uses it; padron holds usable data
            // only when enPadron is true.
            const bool enPadron =
                c.UsaPadron && GetREmpPercRet(ed.Emp.IdEmpresa, kTributoIngresosBrutos, c.IdProvincia, padron);
            QString titulo = QStringLiteral("Perc.IBB ") + agencia;
            if (enPadron) {
                const int fin = FechaToInt(padron.FHasta);
                // With today 15 May, a registry valid until 15 May brings a reminder and goes on,
                // while one that ended on 20 April stops the process.
                if (fin == hoyDias) {
                    pant.Aviso(MsgKind::Information, kRecuerdeActualizarPadron.arg(agencia));
                } else if (fin < hoyDias && fin >= FechaToInt(RestaMes(hoy))) {
                    pant.Aviso(MsgKind::Error, kActualizarPadronParaProseguir.arg(agencia));
                    detenido = true;
                    // Leaves the loop instead of returning, so the rows collected so far still
                    // reach the transaction; this concept and the later ones get none.
                    break;
                }
                tasa = padron.Percepcion;
                titulo += QStringLiteral(" - Válido hasta : ") + Dia(padron.FHasta, QStringLiteral("dd-MM-yyyy"));
            } else if (c.IdProvincia == kProvinciaCABA) {
                // Outside the registry the default stands.
                filas.push_back(t);
                continue;
            } else {
                // A customer outside the registry is proposed 0 unless the delivery is in the
                // province or the customer belongs to it. With a default of 3 the dialog opens at
                // 3 in those cases and at 0 otherwise.
                tasa = 0;
                const QString que = TFDeConcepto.Contiene(ed.TipoFacturador())
                                        ? QStringLiteral("El Servicio de brindará")
                                        : QStringLiteral("La mercadería se entregará");
                const bool si = pant.PedirConfirmacion(que + QStringLiteral(" en Provincia de Buenos Aires?."));
                if (ed.Emp.CodigoProvincia == kProvinciaBuenosAires || si)
                    tasa = t.Porc;
            }
            // Cancelling keeps the proposed rate, and the row counts as decided either way. In the
            // Misiones case below, a cancelled dialog also keeps the default but leaves the result
            // as it was.
            if (const std::optional<double> v = pedirTasa(titulo, tasa))
                tasa = *v;
            t.Porc = tasa;
            filas.push_back(t);
            resultado = true;
        } else if (iibb && c.IdProvincia == kProvinciaMisiones) {
            // With EsSotrel on, only customers of category 2 go on to the dialog; the others get a
            // row at rate 0 without a question.
            if (LeerINIBool(SeccionIniSistema(), QStringLiteral("EsSotrel")) &&
                ed.Emp.IdCategoria != kCategoriaSotrel) {
                t.Porc = 0;
                filas.push_back(t);
                continue;
            }
            if (const std::optional<double> v = pedirTasa(QStringLiteral("Perc.IBB Misiones"), tasa)) {
                t.Porc = *v;
                resultado = true;
            }
            filas.push_back(t);
        } else if (c.IdTipoTributo == kTributoIVA) {
            // Nothing has changed tasa on this path, so the concept's default rate applies without
            // a dialog, yet the row counts as decided.
            t.Porc = tasa;
            filas.push_back(t);
            resultado = true;
        } else {
            filas.push_back(t);
        }
    }

    // The old rows (hand-entered ones too) give way to the rows decided.
    TDtMod& dm = Conexion();
    Transaccion tr(Transaccion::Aislamiento::LecturaConfirmada);
    // Runs even when no row was collected, which clears what an earlier customer or voucher type
    // left on the work voucher.
    dm.execDiferido(QStringLiteral("DELETE FROM TMP_CompOtrosTributos\rWHERE (Id_TmpComp = %1);").arg(ed.IdCompTmp()));
    for (const TRCompOtroTributoTmp& t : filas)
        dm.execDiferido(ColumnasCompOtroTributoTmp().insert(t));
    tr.Confirmar();
    // A stop wins over resultado, which an earlier concept may already have set to true.
    return detenido ? false : resultado;
}

} // namespace trv
