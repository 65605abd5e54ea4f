/*
 * Completes the work header of a voucher before it is generated: asks for what is lacking, fills
 * in defaults and stores the answers. Preparar clears the editor's payment amounts and runs
 * TPreparacion::Preguntar, whose steps vary with the kind of voucher and answer false when the
 * preparation must stop. The steps share cab, the header in memory, and cambios, the queue of
 * columns to write, and a changed value usually goes to both. The queue is stored at the end, also
 * after a stop or a failure, and earlier only when the voucher may move to another point of sale.
 */
#include "invoicing/FactAuxPreGuardado.h"

#include "articles/ArticulosStock.h"
#include "core/data/Consulta.h"
#include "core/data/ConsultasImpositivas.h"
#include "core/data/DataModule.h"
#include "core/data/Divisas.h"
#include "core/data/LecturaValores.h"
#include "core/data/Permisos.h"
#include "core/settings/IniSistema.h"
#include "core/text/Decimal.h"
#include "core/text/ImporteExacto.h"
#include "core/text/Textos.h"
#include "entities/Empresas.h"
#include "invoicing/CobroMixto.h"
#include "invoicing/FactAux.h"
#include "invoicing/FactAuxTrabajo.h"
#include "invoicing/FactTmpColumnas.h"
#include "invoicing/FactTmpDatos.h"
#include "invoicing/ModoPago.h"
#include "invoicing/TiposFacturador.h"
#include "printing/ComprobantesImpGral.h"
#include "printing/Formularios.h"
#include "vouchers/Comprobantes.h"
#include "vouchers/ComprobantesConsultas.h"
#include "vouchers/ComprobantesLectura.h"

#include <QList>
#include <QPair>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>

#include <algorithm>
#include <optional>

namespace trv {

namespace {

// Settings come from two places: the columns of the branch's record, through the first two
// helpers, and the keys of the system INI section, through the third.
QVariant SucursalPreGuardado(const char* campo) { return Conexion().MyTSucursales.value(QLatin1String(campo)); }
bool SucursalSiPreGuardado(const char* campo) { return VariantABool(SucursalPreGuardado(campo)); }
bool IniSiPreGuardado(const char* clave) { return LeerINIBool(SeccionIniSistema(), QLatin1String(clave)); }

// The answers waiting to be written to the work header: one UPDATE of every
// column answered, each value bound. A column answered twice keeps the last.
// With the header as stored (Seguir), each write is also made in it, as the
// header's reading would load the column: the server stores what is bound
// or refuses it (strict mode, no trigger, no column changed on update).
class TCambiosCabecera {
public:
    explicit TCambiosCabecera(qint64 IdTmpComp) : m_id(IdTmpComp) {}
    // The header as stored, kept as the answers are written; none: not kept.
    void Seguir(TRCompTmp* almacenada) { m_almacenada = almacenada; }
    void Poner(const QString& columna, const QVariant& valor)
    {
        // Names are compared exactly, capitals included, so the steps must spell a column alike
        // (CONCEPTO, VENCE) or the UPDATE would set it twice. Keeping the last value is what lets
        // LugarEntrega replace the address queued by DomicilioEntrega.
        for (auto& c : m_cambios)
            if (c.first == columna) {
                c.second = valor;
                return;
            }
        m_cambios.append({columna, valor});
    }
    // A text typed, cut to the column's width.
    void Texto(const QString& columna, const QString& texto, int largo) { Poner(columna, texto.left(largo)); }
    // A date of 0 or less is stored as NULL.
    void Fecha(const QString& columna, TDateTime f) { Poner(columna, f > 0 ? QVariant(ToQDate(f)) : QVariant()); }
    void Guardar()
    {
        // With nothing queued no statement is sent, so this can be called at any point.
        if (m_cambios.isEmpty())
            return;
        QStringList sets;
        QVariantList valores;
        for (const auto& [columna, valor] : m_cambios) {
            sets << columna + QStringLiteral(" = ?");
            valores << valor;
        }
        // The values are bound in the order of the column names. If the statement raises, the
        // queue is not cleared and the answers remain pending.
        Conexion().queryBound(QStringLiteral("UPDATE Tmp_Comprobante SET ") + sets.join(QStringLiteral(", ")) +
                                  QStringLiteral(" WHERE (Id_TmpComp = ") + N(m_id) + QStringLiteral(")"),
                              valores);
        // Done only once the UPDATE has gone through. Here capitals do not matter, and a column
        // that the header's map does not read is left alone in the copy.
        if (m_almacenada)
            for (const auto& [columna, valor] : m_cambios)
                for (const Columna<TRCompTmp>& c : ColumnasCompTmp().entradas())
                    if (c.lee && c.nombre.compare(columna, Qt::CaseInsensitive) == 0)
                        c.cargar(*m_almacenada, valor, c);
        m_cambios.clear();
    }

private:
    qint64 m_id;
    QList<QPair<QString, QVariant>> m_cambios;
    TRCompTmp* m_almacenada = nullptr;
};

// The work header of the editor; false when it has no row.
bool LeerCabeceraPreGuardado(const TEditorFacturador& ed, TRCompTmp& cab)
{
    QSqlQuery q = Conexion().query(ColumnasCompTmp().selectPorClave(ed.IdCompTmp()));
    if (!q.next())
        return false;
    ColumnasCompTmp().leer(q.record(), cab);
    return true;
}

// What the preparation reads once with the note, for the company and the
// province the header names then: whether the company keeps a current
// account (EmpresaTieneCtaCte) and the province's name (GetProvincia).
struct TLeidasConNota {
    bool hay = false;
    qint32 idEmpresa = 0;
    bool ctaCte = false;
    quint16 codProv = 0;
    QString provincia;
};

// The note of the voucher's type at its point of sale (GetTipoCompNota),
// else the work header's: both in one read, with what `leidas` asks for.
QString NotaDelTipoOCabecera(qint64 IdTmpComp, const TRCompTmp& cab, TLeidasConNota* leidas)
{
    // Both notes are scalar subqueries, so the query gives its row even when neither exists; a
    // missing one comes as NULL.
    QStringList columnas{QStringLiteral("SELECT (SELECT Nota FROM NumeradoresComprobantes WHERE (Id_PtoVta = ") +
                             N(cab.IdPtoVta) + QStringLiteral(")AND(Tipo = ") + N(cab.Tipo) +
                             QStringLiteral(") LIMIT 1)AS NotaTipo,"),
                         QStringLiteral("  (SELECT Nota FROM Tmp_Comprobante WHERE (Id_TmpComp = ") + N(IdTmpComp) +
                             QStringLiteral("))AS NotaCabecera")};
    const qint32 idEmpresa = qint32(cab.IdEmpresa);
    const quint16 codProv = cab.CodProv;
    if (leidas)
        columnas << QStringLiteral(", (SELECT CuentaCC FROM Empresas WHERE (Id_Empresa = ") + N(idEmpresa) +
                        QStringLiteral(") LIMIT 1)AS CuentaCC,")
                 << QStringLiteral("  (SELECT Provincia FROM vxtables.Provincias WHERE (Id_Provincia = ") + N(codProv) +
                        QStringLiteral(") LIMIT 1)AS Provincia");
    QSqlQuery q = Conexion().query(Lineas(columnas));
    if (!q.next())
        return QString();
    const Fila f(q.record());
    // The two ids are kept beside the values so that a later step can tell whether the header
    // still names the same company and province, and query again if not. Company 0 has no current
    // account whatever the subquery gives.
    if (leidas)
        *leidas = {true, idEmpresa, idEmpresa != 0 && VariantAEntero(f.v("CuentaCC")) != 0, codProv,
                   f.v("Provincia").toString()};
    const QString delTipo = QString::fromUtf8(f.v("NotaTipo").toByteArray());
    return !delTipo.isEmpty() ? delTipo : VariantATexto(f.v("NotaCabecera"));
}

// The base voucher: that of the current work line, or of the last line
// brought from a base voucher. The current line is looked for first among
// the live lines the caller has just read (`lineas`, when given).
TRComprobante ComprobanteOrigen(const TEditorFacturador& ed, const std::vector<TRCompDetTmp>* lineas)
{
    // Three sources in order: the current line among those given, the same line in the table, and
    // ed.IdCompOri. A line found in memory is not looked up again; if its origin is 0 the last
    // source is used directly.
    qint64 id = 0;
    const TRCompDetTmp* actual = nullptr;
    if (ed.IdTmpCompDetActual != 0 && lineas)
        for (const TRCompDetTmp& d : *lineas)
            if (d.IdTmpCompDet == ed.IdTmpCompDetActual && d.IdTmpComp == ed.IdCompTmp())
                actual = &d;
    if (actual)
        id = actual->IdComprobanteOri;
    else if (ed.IdTmpCompDetActual != 0)
        id = Valor<qint64>(QStringLiteral("SELECT Id_ComprobanteOri FROM Tmp_ComprobanteDetalle WHERE "
                                          "(Id_TmpCompDet = ") +
                           N(ed.IdTmpCompDetActual) + QStringLiteral(") AND (Id_TmpComp = ") + N(ed.IdCompTmp()) +
                           QStringLiteral(")"));
    if (id == 0)
        id = ed.IdCompOri;
    // Without an origin the record goes back as constructed, which is why Numeros checks
    // IdComprobante before using it.
    TRComprobante C;
    if (id != 0)
        GetRComprobante(qint32(id), C);
    return C;
}

// Whether the form chosen for the voucher prints the variable.
struct TFormaElegida {
    bool Hay = false;
    // Without a chosen form no variable counts as printed, so the questions tied to a printed
    // field are not asked.
    bool Imprime(const QString& var) const { return Hay && ExisteVarFormulario(var); }
};

bool SetNotasCon(TEditorFacturador& ed, const TRCompTmp& cab, bool hayForm, const TPreguntasPreGuardado& p,
                 TCambiosCabecera& cambios, TLeidasConNota* leidas = nullptr)
{
    QString nota = NotaDelTipoOCabecera(ed.IdCompTmp(), cab, leidas);
    // For ESWSFex the note just read is replaced by the text kept in TMP_CompExpImp, whatever that
    // holds.
    if (ed.ESWSFex)
        nota = Valor<QString>(QStringLiteral("SELECT OtrosDatosComerciales FROM TMP_CompExpImp WHERE (Id_TmpComp = ") +
                              N(ed.IdCompTmp()) + QStringLiteral(") LIMIT 1"));
    // The window opens only with dialogs on and a form that has a note. Cancelled or unset, it
    // queues nothing and the stored note stays. When it does not open, the note read above is
    // queued as it is.
    if (ed.MuestraDlgs && hayForm && FrmPoseeNota()) {
        if (!p.Nota || !p.Nota(QStringLiteral("Nota del Comprobante ") + GetNombreTipoComp(cab.Tipo), nota))
            return false;
    }
    cambios.Poner(QStringLiteral("Nota"), nota);
    return true;
}

// What the steps share.
struct TPreparacion {
    // Preparar fills these members by position, so a change in their order has to be made there
    // too.
    TEditorFacturador& ed;
    const TPreguntasPreGuardado& p;
    TRCompTmp cab;
    // Whether `cab` already holds the work header as stored.
    bool cabLeida = false;
    // The live lines as stored, when the caller has just read them.
    const std::vector<TRCompDetTmp>* lineas = nullptr;
    TCambiosCabecera cambios;
    TFormaElegida form;
    TRComprobante COri;
    // The payment condition chosen (0: none), for the due date.
    quint16 condElegida = 0;
    // Read with the note.
    TLeidasConNota leidas;
    // The work header as stored, the answers written included, while
    // nothing but the answers writes it (`almacenadaExacta`).
    TRCompTmp almacenada;
    // Turned false when something besides the queue may have written the header and the row was
    // not read again; Preparar then hands no copy back.
    bool almacenadaExacta = true;
    // Takes the header just read as the stored one. The queue keeps a pointer to a member of this
    // same object, so a TPreparacion must not be copied or moved after this has run.
    void Almacenada(const TRCompTmp& leida)
    {
        almacenada = leida;
        cambios.Seguir(&almacenada);
    }

    // The editor's kind of voucher, not the numeric type in cab.Tipo. The steps use one or the
    // other, and MiPyME changes only the numeric one.
    int Tipo() const { return ed.TipoFacturador(); }
    bool EsNotaCredito() const { return TFNotasCredito.Contiene(Tipo()); }

    // Steps 1 to 21 of the preparation; false when a question stopped it.
    bool Preguntar();
    bool MovimientoStock();
    bool Compra();
    bool ConsumidorFinal();
    // The payment condition; false when cancelled. `saltarFechas` when the
    // credit balance was applied (no dates asked).
    bool CondicionPago(bool& saltarFechas);
    bool Fechas();
    bool Numeros();
    void DomicilioEntrega();
    void MiPyME();
    bool LugarEntrega();
    bool Texto(const std::function<bool(const QString&, QString&, int)>& q, const QString& titulo, QString& t,
               int largo) const
    {
        // An unset question counts as cancelled. After true the text is already within its width.
        if (!q || !q(titulo, t, largo))
            return false;
        t = t.left(largo);
        return true;
    }
};

bool TPreparacion::MovimientoStock()
{
    // Repeats until there is a concept: a cancelled window is opened again, and so it is after a
    // type whose text is empty. Only an unset question ends the loop with false. A header that
    // already has a concept is asked neither for the type nor for the note.
    while (cab.Concepto.isEmpty()) {
        if (!p.TipoMovStock)
            return false;
        const std::optional<quint16> id = p.TipoMovStock(Tipo() == TFIngresoStock);
        if (!id)
            continue;
        cab.Concepto = GetMotivoTipoMovStock(*id).left(kLargoConcepto);
        cambios.Texto(QStringLiteral("CONCEPTO"), cab.Concepto, kLargoConcepto);
        // The note is offered with the type chosen; a cancelled note keeps
        // the header's.
        SetNotasCon(ed, cab, form.Hay, p, cambios);
    }
    return true;
}

bool TPreparacion::Compra()
{
    // Cleared first because several ways out below never reach the price question, and flags left
    // by an earlier purchase would still be set in the editor.
    ed.UpDatePrecioCompra = false;
    ed.UpDatePrecioCompraPonderando = false;
    ed.UpDatePreciosVenta = false;
    // This kind skips both the check and the price question.
    if (Tipo() == TFRemitoCompraArticulos) {
        SetDetalleTodosPendientes(ed, cab.Tipo, ed.BajaStockSoloConRemito);
        return true;
    }
    TComprobanteTmp f;
    if (!CargarComprobanteTmp(ed.IdCompTmp(), f))
        return false;
    // The check gets the whole work voucher and may change it. False, or an unset check, stops
    // here before this step writes the header.
    if (!p.VerificarCompra || !p.VerificarCompra(ed, f))
        return false;
    // The header as checked; the rows the check wrote are already there.
    // What the server keeps of the whole record is only known by reading it.
    almacenadaExacta = false;
    // The id is set again so that the UPDATE reaches the editor's row whatever the check left in
    // the record.
    f.Cab.IdTmpComp = ed.IdCompTmp();
    Conexion().exec(ColumnasCompTmp().update(f.Cab));
    cab = f.Cab;
    const int k = Tipo();
    // These kinds, the express layout and a user without permission 18 are not asked about prices,
    // and the three flags stay false.
    if (k == TFDespachoAPlaza || k == TFGastoBancario || k == TFPresupuestoCompraArticulos || ed.EsExpress ||
        !ChkPermiso(18, false))
        return true;
    return p.PreciosCompra &&
           p.PreciosCompra(ed.UpDatePrecioCompra, ed.UpDatePrecioCompraPonderando, ed.UpDatePreciosVenta);
}

bool TPreparacion::ConsumidorFinal()
{
    // Only a final consumer without a number goes on; a CUIT of two dashes counts as empty.
    if (cab.CodCondIVA != CondConsumidorFinal ||
        !(cab.CUIT.trimmed().isEmpty() || cab.CUIT.trimmed() == QStringLiteral("--")))
        return true;
    const double limite =
        Valor<double>(QStringLiteral("SELECT ImporteLimiteVentaSinIdentificar FROM Entidades WHERE (Id_Entidad = ") +
                      N(GetIdEntidadActiva()) + QStringLiteral(")"));
    // Reaching the limit is enough to require a document: with a limit of 1000, a total of 999.99
    // takes the generic number and one of 1000 asks for it. With a limit of 0, any total from 0 up
    // asks.
    if (ImporteExacto::DesdeReal(limite) > ImporteExacto::DesdeReal(cab.TotalFinal)) {
        cab.CUIT = kCUITConsumidorFinal;
        cambios.Texto(QStringLiteral("CUIT"), cab.CUIT, 20);
        return true;
    }
    // This is also one of the two document types that SetModoPago accepts for a cash sale straight
    // to the cash box.
    cab.TipoDocEmpresa = 96;
    cambios.Poner(QStringLiteral("TipoDocEmpresa"), 96);
    int dni = 0;
    if (!p.Dni || !p.Dni(dni))
        return false;
    // A number below 1 stops the preparation with an error message, unlike a cancelled window,
    // which stops it without one.
    if (dni < 1) {
        p.Pantalla.Aviso(MsgKind::Error, kDebeIndicarDocumento);
        return false;
    }
    cab.CUIT = QString::number(dni);
    cambios.Texto(QStringLiteral("CUIT"), cab.CUIT, 20);
    return true;
}

bool TPreparacion::CondicionPago(bool& saltarFechas)
{
    const int k = Tipo();
    if (k == TFRemitoArticulos)
        return true;
    // Shared by sales and credit notes. When accepted, the editor keeps the surcharge and the cash
    // received, and the condition's text is built from the payments entered. When cancelled, none
    // of them changes.
    const auto cobroMixto = [&] {
        double recargo = 0;
        double efectivo = 0;
        if (!p.CobroMixto || !p.CobroMixto(cab.TotalFinal, recargo, efectivo))
            return false;
        ed.ImporteRecargoCobroMixto = recargo;
        ed.EfectivoRecibido = efectivo;
        cab.CondPago = ArmaDescripcionCobroMixto(ed.IdCompTmp(), false).left(kLargoCondPago);
        cambios.Texto(QStringLiteral("CondPago"), cab.CondPago, kLargoCondPago);
        return true;
    };
    if (!EsNotaCredito()) {
        // Takes the condition of ed.Emp without offering another; only its text can be edited. The
        // id also goes to condElegida, from which Fechas counts the days.
        if (k == TFNOrdenCompraArticulos) {
            const quint16 cond = ed.Emp.IdCondPago;
            QString texto = GetDescripcionCondPago(cond);
            if (!p.CondicionPagoTexto || !p.CondicionPagoTexto(kTituloCondicionPago, texto))
                return false;
            condElegida = cond;
            cab.IdCondicionPago = cond;
            cab.CondPago = texto.left(kLargoCondPago);
            cambios.Poner(QStringLiteral("Id_CondicionPago"), cond);
            cambios.Texto(QStringLiteral("CondPago"), cab.CondPago, kLargoCondPago);
            return true;
        }
        // The header's own condition comes first; the branch's default serves only when the header
        // has 0.
        quint16 cond = cab.IdCondicionPago != 0 ? cab.IdCondicionPago
                                                : quint16(VariantAEntero(SucursalPreGuardado("Id_CondicionPago")));
        quint16 tipoCond = cab.TipoCondPagoSeleccionado;
        const bool ctaCte = leidas.hay && leidas.idEmpresa == qint32(cab.IdEmpresa)
                                ? leidas.ctaCte
                                : EmpresaTieneCtaCte(qint32(cab.IdEmpresa));
        TSetOfByte tipos = TodosTCondPago();
        // Kind 2 is withheld without a current account, in line with SetModoPago, which falls back
        // on it only for customers who have one.
        if (!ctaCte)
            tipos.reset(2);
        const bool usaMixto = UsaCobroMixtoAlFacturar();
        // A balance below 0 is in the customer's favour. It is not offered for the two kinds named
        // here, under the INI switch or with mixed collection. Without dialogs it is applied
        // unasked.
        if (k != TFPresupuestoArticulos && k != TFNPedidoArticulos &&
            !IniSiPreGuardado("EsCorvaComisionaPorCuentaYOrden") && !usaMixto && ctaCte && cab.SaldoCtaCte < 0 &&
            (!ed.MuestraDlgs || p.Pantalla.PedirConfirmacion(PreguntaSaldoAFavor(cab.EmpresaNombre)))) {
            condElegida = cond;
            // Kind 3 is what later makes SetModoPago pay from the balance. As the dates are
            // skipped, this way writes no delivery or due date.
            cab.TipoCondPagoSeleccionado = 3;
            cab.IdCondicionPago = cond;
            cab.CondPago = GetDescripcionCondPago(cond).left(kLargoCondPago);
            cambios.Poner(QStringLiteral("TipoCondPagoSeleccionado"), 3);
            cambios.Poner(QStringLiteral("Id_CondicionPago"), cond);
            cambios.Texto(QStringLiteral("CondPago"), cab.CondPago, kLargoCondPago);
            saltarFechas = true;
            return true;
        }
        bool elegir = true;
        if (!ed.MuestraDlgs) {
            // Without dialogs, a payment handed in as a parameter is stored as a mixed collection
            // of the total, and the condition's id and kind stay as the header had them. Without
            // that parameter, the condition found above is used unasked.
            if (ed.FormaPagoParam.TipoMovCaja != 0) {
                InsertCobroMixtoXParam(ed.IdCompTmp(), ed.FormaPagoParam, cab.TotalFinal);
                cab.CondPago = ArmaDescripcionCobroMixto(ed.IdCompTmp(), false).left(kLargoCondPago);
                cambios.Texto(QStringLiteral("CondPago"), cab.CondPago, kLargoCondPago);
                return true;
            }
            elegir = false;
        } else if (usaMixto && (FacturasDeVenta.contains(cab.Tipo) || cab.Tipo == TipoNotaPedido)) {
            // The mixed window takes the place of the condition window. condElegida stays 0, so
            // Fechas adds no days for the due date.
            if (!cobroMixto())
                return false;
            const quint16 pvEfectivo =
                quint16(VariantAEntero(SucursalPreGuardado("IdPuntoDeVentaCobroMixtoTotalEnEfectivo")));
            // The move is tried only when the branch names another point of sale, the type's model
            // is not 1 and the whole total was paid in cash.
            if (pvEfectivo != 0 && pvEfectivo != cab.IdPtoVta && GetModeloComprobante(cab.Tipo) != 1 &&
                EsPagoTotalEnEfectivo(ed.IdCompTmp(), cab.TotalFinal) && p.CambiarPtoVta) {
                // The move reads and writes the header: the answers go
                // first, the header is read again after it.
                cambios.Guardar();
                // After a move that was made and read back, the copy starts again from the new
                // row. Otherwise what the row holds is not known for certain, and no copy is
                // handed back.
                if (p.CambiarPtoVta(pvEfectivo) && LeerCabeceraPreGuardado(ed, cab))
                    Almacenada(cab);
                else
                    almacenadaExacta = false;
            }
            return true;
        }
        if (elegir && (!p.CondicionPago || !p.CondicionPago(tipos, cond, tipoCond)))
            return false;
        // Reached with the window's answer or, without dialogs, with the values found above; both
        // are stored the same way.
        condElegida = cond;
        cab.IdCondicionPago = cond;
        cab.TipoCondPagoSeleccionado = tipoCond;
        cab.CondPago = GetDescripcionCondPago(cond).left(kLargoCondPago);
        cambios.Poner(QStringLiteral("Id_CondicionPago"), cond);
        cambios.Poner(QStringLiteral("TipoCondPagoSeleccionado"), tipoCond);
        cambios.Texto(QStringLiteral("CondPago"), cab.CondPago, kLargoCondPago);
        // The text typed for kind 5 replaces the description queued just before, since the queue
        // keeps the last value of a column.
        if (tipoCond == 5) {
            QString texto;
            if (!p.CondicionPagoTexto || !p.CondicionPagoTexto(kTituloCondicionPago, texto))
                return false;
            cab.CondPago = texto.left(kLargoCondPago);
            cambios.Texto(QStringLiteral("CondPago"), cab.CondPago, kLargoCondPago);
        } else if (tipoCond == 1) {
            // In a cash sale SetModoPago pays this amount if it is above 0 and the whole voucher
            // otherwise. The change window may alter it, and is opened only for sales and when the
            // branch asks for it.
            ed.ImporteAImputar = ImporteExacto::DesdeReal(cab.TotalFinal).truncado(ed.CDP).real();
            if (ComprobantesDeVenta.contains(cab.Tipo) && SucursalSiPreGuardado("PreguntaVuelto")) {
                if (!p.Vuelto || !p.Vuelto(qint32(cab.IdEmpresa), GetAbrevDivisaDefault(), !ctaCte, ed.ImporteAImputar,
                                           ed.EfectivoRecibido))
                    return false;
            }
        }
    }
    // Other kinds also come this far after their condition; the test on the type lets only credit
    // notes go on to the mixed window.
    if (UsaCobroMixtoAlFacturar() && NotasDeCredito.contains(cab.Tipo))
        return cobroMixto();
    return true;
}

bool TPreparacion::Fechas()
{
    const int k = Tipo();
    // Without dialogs, and for credit notes, nothing is queued and the header keeps the dates it
    // had.
    if (!ed.MuestraDlgs || EsNotaCredito())
        return true;
    TDateTime fecha = DateOf(cab.FechaYHora);
    if ((k == TFFactArticulos || k == TFPresupuestoArticulos || k == TFNPedidoArticulos ||
         k == TFNOrdenCompraArticulos) &&
        form.Imprime(QStringLiteral("FechaMaxEntrega"))) {
        // The day after the voucher is proposed.
        TDateTime entrega = SumaDias(fecha, 1);
        if (!p.FechaEntregaMax || !p.FechaEntregaMax(kTituloFechaEntregaMax, entrega))
            return false;
        cab.FechaEntregaMax = entrega;
        cambios.Fecha(QStringLiteral("FechaEntregaMax"), entrega);
        // Only a budget goes on to a due date after giving a delivery date, and counts it from
        // there: dated the 10th, delivered the 11th, with 30 days, it falls due 30 days after the
        // 11th. The other kinds end here without a due date.
        if (k != TFPresupuestoArticulos)
            return true;
        fecha = entrega;
    }
    // With no condition chosen, 0 days are added and the proposed due date is the starting date
    // itself.
    TDateTime vence = SumaDias(fecha, condElegida != 0 ? GetCantDiasVenceCondPago(condElegida) : 0);
    // The form decides only whether the date is asked; it is stored in either case.
    if (form.Hay && FrmPoseeFechaVence()) {
        if (!p.FechaVence || !p.FechaVence(kTituloFechaVence, vence))
            return false;
    }
    cab.Vence = vence;
    cambios.Fecha(QStringLiteral("VENCE"), vence);
    return true;
}

bool TPreparacion::Numeros()
{
    const int k = Tipo();
    QString pedido = cab.NroPedido;
    // A voucher generated from a budget carries the budget's number as its order number. The
    // question offers it, and it is stored as it is when nothing is asked.
    if (ed.ProcesandoComprobanteBase && COri.IdComprobante != 0 && Presupuestos.contains(COri.TipoComprobante))
        pedido = CompletarPtoVtaYNroCompStr(COri.NroPtoVta.str(), COri.NroComprobante.str());
    if (ed.MuestraDlgs && form.Imprime(QStringLiteral("NroPedido")) &&
        !Texto(p.NroPedido, kTituloNroPedido, pedido, kLargoNroPedido))
        return false;
    cab.NroPedido = pedido.left(kLargoNroPedido);
    cambios.Texto(QStringLiteral("NroPedido"), cab.NroPedido, kLargoNroPedido);

    // A delivery note is not asked for a delivery note's number, and the column is left alone.
    if (k != TFRemitoArticulos) {
        QString remito = cab.NroRemito;
        if (ed.MuestraDlgs && form.Imprime(QStringLiteral("NroRemito")) &&
            !Texto(p.NroRemito, kTituloNroRemito, remito, kLargoNroRemito))
            return false;
        cab.NroRemito = remito.left(kLargoNroRemito);
        cambios.Texto(QStringLiteral("NroRemito"), cab.NroRemito, kLargoNroRemito);
    }

    if (k != TFPresupuestoArticulos && k != TFPresupuestoConcepto) {
        // The default caption is put in the editor itself, so it stays there for later uses.
        if (ed.CustomFieldCaptionNroPresupuesto.isEmpty())
            ed.CustomFieldCaptionNroPresupuesto = kTituloNroPresupuesto;
        QString presup = cab.NroPresup;
        // Under this switch the field takes the header's weight, whatever number it had, and the
        // question then offers that weight.
        if (IniSiPreGuardado("EsCorvak"))
            presup = FormatFloat(GetCDDefStr(), cab.Peso);
        if (ed.MuestraDlgs && form.Imprime(QStringLiteral("NroPresup")) &&
            !Texto(p.NroPresup, ed.CustomFieldCaptionNroPresupuesto, presup, kLargoNroPresup))
            return false;
        cab.NroPresup = presup.left(kLargoNroPresup);
        cambios.Texto(QStringLiteral("NroPresup"), cab.NroPresup, kLargoNroPresup);
    }
    return true;
}

// Starts the delivery address as a copy of the header's address, over whatever it held.
// LugarEntrega may then queue other values for the same columns, so the two steps cannot change
// places.
void TPreparacion::DomicilioEntrega()
{
    cab.DireccionEntrega = cab.Direccion;
    cab.LocalidadEntrega = cab.Localidad;
    cab.CodigoProvinciaEntrega = cab.CodProv;
    // The name read with the note serves only while the province code is still the same, and is
    // cut to the column's 20 characters.
    cab.ProvinciaEntrega =
        (leidas.hay && leidas.codProv == cab.CodProv ? leidas.provincia : GetProvincia(cab.CodProv)).left(20);
    cab.IdPaisEntrega = cab.IdPais;
    cambios.Texto(QStringLiteral("DireccionEntrega"), cab.DireccionEntrega, 60);
    cambios.Texto(QStringLiteral("LocalidadEntrega"), cab.LocalidadEntrega, 20);
    cambios.Poner(QStringLiteral("CodigoProvinciaEntrega"), cab.CodigoProvinciaEntrega);
    cambios.Texto(QStringLiteral("ProvinciaEntrega"), cab.ProvinciaEntrega, 20);
    cambios.Poner(QStringLiteral("Id_PaisEntrega"), cab.IdPaisEntrega);
}

void TPreparacion::MiPyME()
{
    const quint8 convencional = TipoConvencionalDeMiPyME(cab.Tipo);
    if (convencional == 0)
        return;
    // A header without a currency is taken as being in 'P'.
    const char divisa = cab.DivisaComprobante ? cab.DivisaComprobante : 'P';
    const double enPesos = PasarADivisa(cab.TotalPantalla, divisa, 'P');
    // Exactly the minimum keeps the type. Only a smaller amount in pesos changes it, for example
    // from 201 to 12, after telling the user.
    if (!(ImporteExacto::DesdeReal(enPesos) < ImporteExacto::DesdeReal(kMinimoMiPyME)))
        return;
    p.Pantalla.Aviso(MsgKind::Information, kMiPyMENoSuperaMinimo);
    cab.Tipo = convencional;
    cambios.Poner(QStringLiteral("Tipo"), convencional);
}

bool TPreparacion::LugarEntrega()
{
    const int k = Tipo();
    // Not asked when the header already has a delivery place, or for kinds other than these two.
    if (!ed.MuestraDlgs || !SucursalSiPreGuardado("PreguntaLugarDeEntrega") || cab.IdEmpLugEntrega != 0 ||
        !(k == TFFactArticulos || k == TFRemitoArticulos))
        return true;
    TRLugarEntrega lug;
    const int r = p.LugarEntrega ? p.LugarEntrega(ed.Emp, lug) : kLugarEntregaCancelado;
    if (r == kLugarEntregaCancelado)
        return false;
    // A blank address is not a cancellation: the preparation goes on with the address copied by
    // DomicilioEntrega.
    if (lug.Direccion.str().trimmed().isEmpty())
        return true;
    cambios.Poner(QStringLiteral("Id_EmpLugEntrega"), lug.IdEmpLugEntrega);
    // The locality-only answer leaves street, carrier, contact and hours alone and changes just
    // the locality, province and country below. A full answer also replaces CodPROV, the province
    // of the header itself.
    if (r != kLugarEntregaSoloLocalidad) {
        cambios.Poner(QStringLiteral("CodPROV"), lug.CodigoProvincia);
        cambios.Poner(QStringLiteral("Id_Transporte"), lug.Id_Transporte);
        cambios.Texto(QStringLiteral("Expreso"), lug.Expreso.str(), 20);
        cambios.Texto(QStringLiteral("CONTACTO"), lug.Contacto.str(), 40);
        cambios.Texto(QStringLiteral("HORARIO"), lug.Horario.str(), 30);
        cambios.Texto(QStringLiteral("DireccionEntrega"), lug.Direccion.str(), 60);
        // Replaces the purchase order number queued by Preguntar. Up to 60 characters of
        // description and 3 of separator make 63, and 40 of contact fill the 103; a longer
        // description cuts into the separator.
        if (IniSiPreGuardado("EsPendral"))
            cambios.Texto(QStringLiteral("NroOCOMPRA"),
                          (lug.Descripcion.str() + QStringLiteral(" - ")).left(63) + lug.Contacto.str(), 103);
    }
    cambios.Texto(QStringLiteral("LocalidadEntrega"), lug.Localidad.str(), 20);
    cambios.Poner(QStringLiteral("CodigoProvinciaEntrega"), lug.CodigoProvincia);
    cambios.Texto(QStringLiteral("ProvinciaEntrega"), lug.Provincia.str(), 20);
    cambios.Poner(QStringLiteral("Id_PaisEntrega"), lug.IdPais);
    return true;
}

bool TPreparacion::Preguntar()
{
    const int k = Tipo();
    // This kind is asked nothing. The copy is exact only if the caller passed the header, as it is
    // not read just for that.
    if (k == TFNPedidoArticulosExpress) {
        if (cabLeida)
            Almacenada(cab);
        else
            almacenadaExacta = false;
        return true;
    }
    if (!cabLeida && !LeerCabeceraPreGuardado(ed, cab))
        return false;
    Almacenada(cab);
    // A form chosen earlier in the run is not this voucher's.
    FormularioEnCurso().Determinado = false;
    if (ed.EsMovIntStk) {
        TPreguntasImpresion pi;
        // Only the screen part of the questions is handed to the printing side; the rest stays as
        // constructed.
        static_cast<TPreguntasPantalla&>(pi) = p.Pantalla;
        form.Hay = ComprobantesImprimibles.contains(cab.Tipo) &&
                   DeterminarTipoForm(ed.EsWS || ed.ESWSFex, ed.EsConcepto, cab.IdPtoVta, cab.Tipo, 0, pi);
        return MovimientoStock();
    }
    COri = ComprobanteOrigen(ed, lineas);
    // The purchase's check reads the work VAT rows; the generation writes
    // them again from the header as the questions leave it.
    if (ed.EsCompra) {
        InicRegsCompTasaIvaTMP(ed, cab);
        return Compra();
    }

    TPreguntasImpresion pi;
    static_cast<TPreguntasPantalla&>(pi) = p.Pantalla;
    // A type that is not printable gets no form. The answer governs the questions on the note,
    // dates and numbers, so it has to be settled before them.
    form.Hay = ComprobantesImprimibles.contains(cab.Tipo) &&
               DeterminarTipoForm(ed.EsWS || ed.ESWSFex, ed.EsConcepto, cab.IdPtoVta, cab.Tipo, 0, pi);
    if (!ConsumidorFinal())
        return false;
    // The period of a public services invoice is kept in the concept column.
    if (ed.MuestraDlgs && k == TFFactServiciosPublicos) {
        QString periodo = cab.Concepto;
        if (!p.Periodo || !p.Periodo(QStringLiteral("Periodo ") + GetNombreTipoComp(cab.Tipo), periodo))
            return false;
        cab.Concepto = periodo.left(kLargoConcepto);
        cambios.Texto(QStringLiteral("CONCEPTO"), cab.Concepto, kLargoConcepto);
    }
    // This read also brings the current-account flag and the province name. Placed after
    // CondicionPago and DomicilioEntrega, it would leave each of them to make its own query.
    if (!SetNotasCon(ed, cab, form.Hay, p, cambios, &leidas))
        return false;

    QString ocompra = cab.NroOCompra;
    if (ed.MuestraDlgs && form.Imprime(QStringLiteral("NroOrdenCompra"))) {
        if (ed.CustomFieldCaptionOrdenCompra.isEmpty())
            ed.CustomFieldCaptionOrdenCompra = kTituloOrdenCompra;
        if (!Texto(p.OrdenCompra, ed.CustomFieldCaptionOrdenCompra, ocompra, kLargoNroOCompra))
            return false;
    }
    cab.NroOCompra = ocompra.left(kLargoNroOCompra);
    cambios.Texto(QStringLiteral("NroOCOMPRA"), cab.NroOCompra, kLargoNroOCompra);
    // A work order ends here, without packages, payment condition, dates or numbers.
    if (k == TFOrdenTrabajo)
        return true;

    int bultos = 0;
    if (ed.MuestraDlgs && form.Imprime(QStringLiteral("BultosDelComprobante")) && (!p.Bultos || !p.Bultos(bultos)))
        return false;
    // Held within the range of the 16-bit field: 40000 becomes 32767 and −3 becomes 0. When the
    // question is not asked, 0 is stored.
    cab.CantBultos = qint16(std::clamp(bultos, 0, 32767));
    cambios.Poner(QStringLiteral("CantBultos"), cab.CantBultos);

    bool saltarFechas = false;
    if (!CondicionPago(saltarFechas))
        return false;
    if (!saltarFechas && !Fechas())
        return false;
    // These kinds end with their dates; the related numbers, the delivery address and the change
    // of MiPyME type are for the others.
    if (EsNotaCredito() || k == TFNPedidoArticulos || k == TFNOrdenCompraArticulos)
        return true;
    if (!Numeros())
        return false;
    DomicilioEntrega();
    MiPyME();
    return LugarEntrega();
}

} // namespace

QString PreguntaSaldoAFavor(const QString& EmpresaNombre)
{
    return QStringLiteral("La empresa \"") + EmpresaNombre + QStringLiteral("\" posee saldo a favor, \r") +
           QStringLiteral("desea aplicar este saldo al comprobante actual ?");
}

// An answer of 0 tells MiPyME that the type has no conventional counterpart and stays as it is.
quint8 TipoConvencionalDeMiPyME(quint8 Tipo)
{
    switch (Tipo) {
    case 201: return 12;
    case 202: return 15;
    case 203: return 18;
    case 206: return 13;
    case 207: return 16;
    case 208: return 19;
    case 211: return 14;
    case 212: return 17;
    case 213: return 20;
    default: return 0;
    }
}

namespace {

bool Preparar(TEditorFacturador& ed, const TPreguntasPreGuardado& p, const TRCompTmp* cab,
              const std::vector<TRCompDetTmp>* lineas = nullptr, std::optional<TRCompTmp>* almacenada = nullptr)
{
    // Cleared so that the amounts of an earlier voucher do not reach this one; with
    // ImporteAImputar at 0, SetModoPago pays a cash sale in full.
    ed.ImporteAImputar = 0;
    ed.EfectivoRecibido = 0;
    ed.ImporteRecargoCobroMixto = 0;
    TPreparacion prep{ed,
                      p,
                      cab ? *cab : TRCompTmp(),
                      cab != nullptr,
                      lineas,
                      TCambiosCabecera(ed.IdCompTmp()),
                      TFormaElegida(),
                      TRComprobante(),
                      0,
                      TLeidasConNota(),
                      TRCompTmp(),
                      true};
    // The answers given stay in the header whatever the end, written
    // together: a failure on the way still writes those given before it.
    bool ok = false;
    try {
        ok = prep.Preguntar();
    } catch (...) {
        // A second failure while writing is dropped, so that the first one is what reaches the
        // caller.
        try {
            prep.cambios.Guardar();
        } catch (...) {
        }
        throw;
    }
    // Also runs when a question stopped the preparation. A failure here is not caught and reaches
    // the caller.
    prep.cambios.Guardar();
    // Taken after the last write, so the copy includes the answers just stored. It is not given
    // after a stop.
    if (almacenada && ok && prep.almacenadaExacta)
        *almacenada = prep.almacenada;
    return ok;
}

} // namespace

bool PreparaCompTMP(TEditorFacturador& ed, const TPreguntasPreGuardado& p) { return Preparar(ed, p, nullptr); }

// The header and lines in f stand in for reading them again, so they must be what is stored for
// this editor's work id at the time of the call.
bool PreparaCompTMP(TEditorFacturador& ed, const TPreguntasPreGuardado& p, const TComprobanteTmp& f)
{
    return Preparar(ed, p, &f.Cab, &f.Detalles);
}

bool PreparaCompTMP(TEditorFacturador& ed, const TPreguntasPreGuardado& p, const TComprobanteTmp& f,
                    std::optional<TRCompTmp>& almacenada)
{
    // Emptied first, so that a value from an earlier call cannot pass for this one's when the
    // preparation stops or raises.
    almacenada.reset();
    return Preparar(ed, p, &f.Cab, &f.Detalles, &almacenada);
}

// Asks for the note on its own, outside the preparation. It relies on the form already determined
// in the run instead of choosing one. A cancelled note queues nothing, so no UPDATE is sent;
// without a header row it answers false.
bool SetNotas(TEditorFacturador& ed, const TPreguntasPreGuardado& p)
{
    TRCompTmp cab;
    if (!LeerCabeceraPreGuardado(ed, cab))
        return false;
    TCambiosCabecera cambios(ed.IdCompTmp());
    const bool ok = SetNotasCon(ed, cab, FormularioEnCurso().Determinado, p, cambios);
    cambios.Guardar();
    return ok;
}

} // namespace trv
