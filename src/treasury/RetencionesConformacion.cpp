/*
 * Keeps the withholding rows of a composition in step between its temporary tables and the lists
 * of the calculation engine R. The row actions read a whole table, change one row of that copy and
 * write the whole table back, so a row is known only by its position in the last read. The
 * handlers for taxes, credit notes, point of sale and letter M change R's inputs instead and end
 * in Proponer, which loads four tables, lets R propose and saves the result only for a payment.
 * Totals and counts are asked of the tables, not of R's lists.
 */
#include "treasury/RetencionesConformacion.h"

#include "core/data/Consulta.h"
#include "core/data/DataModule.h"
#include "core/data/LecturaValores.h"
#include "core/text/Decimal.h"
#include "core/text/Formatos.h"
#include "core/text/SqlTexto.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace trv {

namespace {

const QString kSaltoLinea = QStringLiteral("\n");

QString Real(double v) { return RealMySqlStr(9, v); }

QString Numero(qint64 v) { return QString::number(v); }

// A currency letter of 0 goes out as an empty string rather than as a NUL character inside the SQL
// text.
QString Letra(char c) { return StrMySqlStr(c ? QString(QLatin1Char(c)) : QString()); }

// The columns each kind of table has.
bool TieneRegimen(TTablaRetencion t)
{
    // The gross-income and Otra tables are written without a registration flag and a regime code,
    // so their INSERT must not name those columns.
    return t == TTablaRetencion::IVA || t == TTablaRetencion::Ganancias || t == TTablaRetencion::SUSS;
}

// The columns and the values of a row of a table.
void ColumnasValores(TTablaRetencion t, const TRRetencionPago& f, QStringList& cols, QStringList& vals)
{
    // The two lists are assigned, not appended to, so calling this once per row with the same cols
    // does not pile columns up. From here on each branch must add as many values as columns and in
    // the same order, because the INSERT pairs them by position alone.
    cols =
        QStringList{QStringLiteral("Fecha"),     QStringLiteral("TipoComprobante"), QStringLiteral("TipoStr"),
                    QStringLiteral("Id_PtoVta"), QStringLiteral("NroPtoVta"),       QStringLiteral("NroComprobante")};
    vals = QStringList{FechaMySqlSTR(f.Fecha),  Numero(f.TipoComprobante), StrMySqlStr(f.TipoStr),
                       IntMySqlStr(f.IdPtoVta), StrMySqlStr(f.NroPtoVta),  StrMySqlStr(f.NroComprobante)};
    // The Otra table gets the shortest row: 6 voucher columns, Concepto, Porc and BaseImp, and 4
    // of currency and amount, 13 in all. A gross-income row has 18, with the agent, the province,
    // the VAT rate and Minimo but no Concepto.
    if (t != TTablaRetencion::Otra) {
        cols << QStringLiteral("Id_AgentePercRet");
        vals << IntMySqlStr(f.IdAgentePercRet);
    }
    if (TieneRegimen(t)) {
        cols << QStringLiteral("EsInscripto") << QStringLiteral("CodigoRegimen");
        vals << BoolMySqlStr(f.EsInscripto) << StrMySqlStr(f.CodigoRegimen);
    }
    if (t == TTablaRetencion::IIBB) {
        cols << QStringLiteral("Id_Provincia") << QStringLiteral("Provincia");
        vals << Numero(f.IdProvincia) << StrMySqlStr(f.Provincia);
    }
    if (t != TTablaRetencion::IIBB) {
        cols << QStringLiteral("Concepto");
        vals << StrMySqlStr(f.Concepto);
    }
    if (t != TTablaRetencion::Otra) {
        cols << QStringLiteral("Id_TasaIVA") << QStringLiteral("PorcAlicuotaIVA");
        vals << Numero(f.IdTasaIVA) << Real(f.PorcAlicuotaIVA);
    }
    cols << QStringLiteral("Porc") << QStringLiteral("BaseImp");
    vals << Real(f.Porc) << Real(f.BaseImp);
    if (t == TTablaRetencion::IIBB) {
        cols << QStringLiteral("Minimo");
        vals << Real(f.Minimo);
    }
    cols << QStringLiteral("CodDivisa") << QStringLiteral("CotDivisa") << QStringLiteral("ImporteDiv")
         << QStringLiteral("Importe");
    vals << Letra(f.CodDivisa) << Real(f.CotDivisa) << Real(f.ImporteDiv) << Real(f.Importe);
}

// The table name is joined into the SQL as it comes, so pass only fixed names, as the callers here
// do.
double SumaImportes(const QString& tabla) { return Valor<double>(QStringLiteral("SELECT SUM(Importe) FROM ") + tabla); }

} // namespace

QString NombreTablaRetencion(TTablaRetencion t)
{
    // Otra leaves the switch for the final return, which also catches any value without a case, so
    // a new kind of table needs its own case or its rows would land in the Otra table.
    switch (t) {
    case TTablaRetencion::IVA: return QStringLiteral("CobroConfRetIva");
    case TTablaRetencion::Ganancias: return QStringLiteral("CobroConfRetGan");
    case TTablaRetencion::IIBB: return QStringLiteral("CobroConfRetIB");
    case TTablaRetencion::SUSS: return QStringLiteral("CobroConfRetSUSS");
    case TTablaRetencion::Otra: break;
    }
    return QStringLiteral("CobroConfRetOtraRet");
}

// One mapping serves the five tables. Since each save rewrites the whole table from these records,
// a column added to a table has to be added both here and in ColumnasValores, or the next save of
// any row would lose its content.
QList<TRRetencionPago> LeerRetenciones(TTablaRetencion t)
{
    QList<TRRetencionPago> r;
    QSqlQuery q = Conexion().query(QStringLiteral("SELECT * FROM ") + NombreTablaRetencion(t));
    while (q.next()) {
        const Fila x(q.record());
        TRRetencionPago f;
        f.Fecha = x.fecha("Fecha");
        f.TipoComprobante = quint8(x.u("TipoComprobante"));
        f.TipoStr = x.s("TipoStr");
        f.IdPtoVta = qint32(x.i64("Id_PtoVta"));
        f.NroPtoVta = x.s("NroPtoVta");
        f.NroComprobante = x.s("NroComprobante");
        f.IdAgentePercRet = qint32(x.i64("Id_AgentePercRet"));
        f.EsInscripto = x.b("EsInscripto");
        f.CodigoRegimen = x.s("CodigoRegimen");
        f.Concepto = x.s("Concepto");
        f.IdProvincia = quint16(x.u("Id_Provincia"));
        f.Provincia = x.s("Provincia");
        f.IdTasaIVA = quint8(x.u("Id_TasaIVA"));
        f.PorcAlicuotaIVA = x.d("PorcAlicuotaIVA");
        f.Porc = x.d("Porc");
        f.BaseImp = x.d("BaseImp");
        f.Minimo = x.d("Minimo");
        f.CodDivisa = x.letra("CodDivisa", 0);
        f.CotDivisa = x.d("CotDivisa");
        f.ImporteDiv = x.d("ImporteDiv");
        f.Importe = x.d("Importe");
        r.append(f);
    }
    return r;
}

void GuardarRetenciones(TTablaRetencion t, const QList<TRRetencionPago>& filas)
{
    Conexion().exec(QStringLiteral("DELETE FROM ") + NombreTablaRetencion(t));
    // An empty list ends here with the table emptied, which is how deleting the last row works; an
    // INSERT without a single tuple would not be valid SQL.
    if (filas.isEmpty())
        return;
    // All the rows in one statement: either all of them are there or none.
    QStringList cols;
    QStringList filasSql;
    for (const TRRetencionPago& f : filas) {
        QStringList vals;
        // cols is refilled for each row but depends only on the table, so what the last row leaves
        // is right for all the tuples.
        ColumnasValores(t, f, cols, vals);
        filasSql << QStringLiteral("(") + vals.join(QStringLiteral(", ")) + QStringLiteral(")");
    }
    Conexion().exec(QStringLiteral("INSERT INTO ") + NombreTablaRetencion(t) + QStringLiteral(" (") +
                    cols.join(QStringLiteral(", ")) + QStringLiteral(")\nVALUES ") +
                    filasSql.join(QStringLiteral(",\n")));
}

// An unregistered supplier has no exempt amount and pays the other rate. With ImporteMinimo 1000,
// PorcInscriptos 2 and PorcNoInscriptos 10, a registered one is shown 1000 and 2 %, an
// unregistered one 0 and 10 %.
TTextosRG830 TextosRG830(const TRConceptoRG830& c, bool EsInscripto, TDateTime FechaImputacion)
{
    TTextosRG830 x;
    x.NoSujeto = TextoImporte(EsInscripto ? c.ImporteMinimo : 0.0);
    x.Tasa = QStringLiteral("% ") + TextoImporte(EsInscripto ? c.PorcInscriptos : c.PorcNoInscriptos);
    // Code 25 alone lets the user type the current payment, as a commission. The comparison is on
    // the exact text, without the tolerance for leading zeros of MismoCodigoRegimen.
    x.PagoActualEditable = c.Codigo == QStringLiteral("25");
    x.LabelPagoActual = x.PagoActualEditable ? QStringLiteral("Importe Actual Comisión sin Impuestos :")
                                             : QStringLiteral("Pago actual sin impuestos :");
    const QString mes = QString::number(GetMonthInt(FechaImputacion));
    x.LabelBaseMes = QStringLiteral("Total base Imponible del mes ") + mes + QStringLiteral(" :");
    x.LabelRetenidoMes = QStringLiteral("Total retenido del mes ") + mes + QStringLiteral(" :");
    return x;
}

// R gets the same questions object this class keeps by reference, so a replacement has to reach
// both.
TRetencionesConformacion::TRetencionesConformacion(TConsultasRetenciones& consultas,
                                                   const TPreguntasPantalla& preguntas)
    : R(consultas, preguntas), m_preguntas(preguntas)
{}

void TRetencionesConformacion::ProponerYGuardar()
{
    // A refused proposal raises before anything is written: the tables keep
    // the rows they had, never half a proposal.
    R.InicRetencionesPagos();
    // For a collection R still runs, but no table is written. The Otra table is not among the four
    // saved, so its rows survive every new proposal.
    if (R.Op.EsPago) {
        GuardarRetenciones(TTablaRetencion::IIBB, R.RetIB);
        GuardarRetenciones(TTablaRetencion::Ganancias, R.RetGan);
        GuardarRetenciones(TTablaRetencion::IVA, R.RetIVA);
        GuardarRetenciones(TTablaRetencion::SUSS, R.RetSUSS);
    }
}

// The common last step of the handlers below. Set R's inputs before calling it, because the
// proposal is made from them and replaces the rows of a payment.
void TRetencionesConformacion::Proponer()
{
    // What the tables hold now: a proposal that is not made keeps them.
    R.RetIVA = LeerRetenciones(TTablaRetencion::IVA);
    R.RetGan = LeerRetenciones(TTablaRetencion::Ganancias);
    R.RetIB = LeerRetenciones(TTablaRetencion::IIBB);
    R.RetSUSS = LeerRetenciones(TTablaRetencion::SUSS);
    ProponerYGuardar();
}

void TRetencionesConformacion::AlAbrir()
{
    // The VAT comes before the taxable net, here and in each handler that computes both; keep that
    // order, as CambioIVA shows that the net has to be redone when the VAT changes.
    R.CalculaIVA();
    R.CalculaNetoGragado();
    Proponer();
}

void TRetencionesConformacion::CambioOtrosTributos(double ImporteOT)
{
    // Stored first, so that the calculations that follow run with the new amount.
    R.VTTOT.ImporteOT = ImporteOT;
    R.CalculaIVA();
    R.CalculaNetoGragado();
    Proponer();
}

// CalculaIVA is not called here: the amount was typed, so it goes straight into the totals and
// only the net is worked out again.
void TRetencionesConformacion::CambioIVA(double ImporteIVA)
{
    R.VTTOT.ImporteIVA = ImporteIVA;
    R.CalculaNetoGragado();
    Proponer();
}

void TRetencionesConformacion::TrasDialogoIVA()
{
    R.CalculaIVA();
    R.CalculaNetoGragado();
    Proponer();
}

void TRetencionesConformacion::TrasNotaCredito()
{
    QStringList ids;
    QSqlQuery q = Conexion().query(QStringLiteral("SELECT IdCompNC FROM CobroConfNotasCredito"));
    while (q.next()) {
        const qint64 id = Fila(q.record()).i64("IdCompNC");
        // Rows without a voucher id are left out of the list: ids 12, 0 and 15 give "12,15". When
        // no row has an id, the method ends with no correction and no new proposal.
        if (id != 0)
            ids << QString::number(id);
    }
    if (ids.isEmpty())
        return;
    R.CorreccionNotasCredito(ids.join(QLatin1Char(',')), SumaImportes(QStringLiteral("CobroConfNotasCredito")));
    Proponer();
}

// An agent concept can exclude points of sale (IdsPtosVtsNOT), so the proposal is made again; the
// tax figures do not depend on this change and are not recalculated.
void TRetencionesConformacion::CambioPuntoDeVenta(qint32 IdPtoVta)
{
    R.Op.IdPtoVta = IdPtoVta;
    Proponer();
}

void TRetencionesConformacion::CambioFacturaM(bool FacturaM)
{
    R.Op.FacturaM = FacturaM;
    Proponer();
}

// Adds what the tables hold now, Otra included, so a saved or deleted row counts at once even if
// R's list has not been reloaded.
double TRetencionesConformacion::TotalRetenciones() const
{
    double s = 0;
    for (TTablaRetencion t : {TTablaRetencion::IVA, TTablaRetencion::Ganancias, TTablaRetencion::IIBB,
                              TTablaRetencion::SUSS, TTablaRetencion::Otra})
        s += SumaImportes(NombreTablaRetencion(t));
    return s;
}

int TRetencionesConformacion::CantidadRetenciones() const
{
    qint64 n = 0;
    for (TTablaRetencion t : {TTablaRetencion::IVA, TTablaRetencion::Ganancias, TTablaRetencion::IIBB,
                              TTablaRetencion::SUSS, TTablaRetencion::Otra})
        n += Valor<qint64>(QStringLiteral("SELECT COUNT(*) FROM ") + NombreTablaRetencion(t));
    return int(n);
}

bool TRetencionesConformacion::NuevaGananciasPago()
{
    QList<TRRetencionPago> filas = LeerRetenciones(TTablaRetencion::Ganancias);
    // With an empty table the first call adds a row and a second one returns false, because that
    // row is then the one to edit. Two or more rows do not stop the addition.
    if (filas.size() == 1)
        return false;
    // Condition 7 is the monotributo, as the question says. Here the user may still go on, whereas
    // NuevaSUSSPago refuses outright.
    if (R.Op.E.CodCondIVA == 7 &&
        !m_preguntas.PedirConfirmacion(
            QStringLiteral("Sujeto adherido al Monotributo es exento de Retención.") + kSaltoLinea +
            QStringLiteral("Recuerde que para cumplir esta condición, el beneficiario deberá ") + kSaltoLinea +
            QStringLiteral("entregar copia del comprobante de acreditación de inscripción vigente.") + kSaltoLinea +
            QStringLiteral("Aplicar Retención?")))
        return false;
    filas.append(R.NuevaRetGanPago());
    GuardarRetenciones(TTablaRetencion::Ganancias, filas);
    R.RetGan = filas;
    return true;
}

bool TRetencionesConformacion::NuevaSUSSPago()
{
    if (R.Op.E.CodCondIVA == 7) {
        m_preguntas.Aviso(MsgKind::Information,
                          QStringLiteral("Sujeto adherido al Monotributo es exento de Retención."));
        return false;
    }
    // R's list is loaded from the table before the new row is made, so the engine works beside the
    // rows that really exist.
    R.RetSUSS = LeerRetenciones(TTablaRetencion::SUSS);
    TRRetencionPago f = R.NuevaRetSUSS();
    QString mensaje;
    // A failed calculation only shows its message; the row is added and saved all the same. True
    // therefore means that a row was added, not that something is withheld.
    if (!R.CalcularRetSUSS(f, nullptr, mensaje))
        m_preguntas.Aviso(MsgKind::Information, mensaje);
    R.RetSUSS.append(f);
    GuardarRetenciones(TTablaRetencion::SUSS, R.RetSUSS);
    return true;
}

bool TRetencionesConformacion::PresentaCertificadoExencion(int fila)
{
    QList<TRRetencionPago> filas = LeerRetenciones(TTablaRetencion::Ganancias);
    if (filas.isEmpty())
        return false;
    if (!m_preguntas.PedirConfirmacion(
            QStringLiteral("Recuerde que para cumplir esta condición, el beneficiario deberá ") + kSaltoLinea +
            QStringLiteral("entregar copia del comprobante de acreditación de inscripción vigente.") + kSaltoLinea +
            QStringLiteral("Anula la Retención?")))
        return false;
    // The index counts from 0: with three rows, 0 to 2 pass, and -1 or 3 leaves the table
    // untouched.
    if (fila < 0 || fila >= filas.size())
        return false;
    filas.removeAt(fila);
    GuardarRetenciones(TTablaRetencion::Ganancias, filas);
    R.RetGan = filas;
    return true;
}

// Writes only the table and not R's list, which takes the change in when it is next loaded. The
// index is checked before the question, so nothing is asked about a row that does not exist.
bool TRetencionesConformacion::EliminarRetencion(TTablaRetencion t, int fila)
{
    QList<TRRetencionPago> filas = LeerRetenciones(t);
    if (fila < 0 || fila >= filas.size())
        return false;
    if (!m_preguntas.PedirConfirmacion(QStringLiteral("Seguro de Eliminar la Retención?")))
        return false;
    filas.removeAt(fila);
    GuardarRetenciones(t, filas);
    return true;
}

void TRetencionesConformacion::SalirPorcOtraRetencion(int fila, double Porc)
{
    QList<TRRetencionPago> filas = LeerRetenciones(TTablaRetencion::Otra);
    if (fila < 0 || fila >= filas.size())
        return;
    filas[fila].Porc = Porc;
    // The amount is worked out by R from the rate alone and overwrites the one in the row; the
    // row's BaseImp is neither used nor changed here.
    filas[fila].Importe = R.ImporteOtraRetencion(Porc);
    GuardarRetenciones(TTablaRetencion::Otra, filas);
    R.RetOtra = filas;
}

bool TRetencionesConformacion::NuevaIIBB(QString* Mensaje)
{
    QList<TRRetencionPago> filas = LeerRetenciones(TTablaRetencion::IIBB);
    TRRetencionPago f = R.NuevaRetIB();
    // Only a payment's row is calculated; a collection's is added as NuevaRetIB made it. A refusal
    // returns before the append, so neither the table nor R.RetIB changes.
    if (R.Op.EsPago) {
        QString mensaje;
        if (!R.CalcularRetIBB(f, mensaje)) {
            if (Mensaje)
                *Mensaje = mensaje;
            return false;
        }
    }
    filas.append(f);
    GuardarRetenciones(TTablaRetencion::IIBB, filas);
    R.RetIB = filas;
    return true;
}

bool TRetencionesConformacion::CalcularIIBB(int fila, QString& Mensaje)
{
    QList<TRRetencionPago> filas = LeerRetenciones(TTablaRetencion::IIBB);
    if (fila < 0 || fila >= filas.size())
        return false;
    // The calculation works on a local copy, so whatever it did to the row before refusing is
    // dropped with the list.
    if (!R.CalcularRetIBB(filas[fila], Mensaje))
        return false;
    GuardarRetenciones(TTablaRetencion::IIBB, filas);
    R.RetIB = filas;
    return true;
}

bool TRetencionesConformacion::CalcularSUSS(int fila, const TRConceptoSUSS* concepto, QString& Mensaje)
{
    QList<TRRetencionPago> filas = LeerRetenciones(TTablaRetencion::SUSS);
    if (fila < 0 || fila >= filas.size())
        return false;
    // With a concept the row takes that concept, without one it is recalculated as it stands.
    // Unlike CalcularIIBB, the save below happens whatever the result, so a row that is not
    // withheld is stored too.
    const bool ok = concepto ? R.ElegirConceptoSUSS(filas[fila], *concepto, Mensaje)
                             : R.CalcularRetSUSS(filas[fila], nullptr, Mensaje);
    GuardarRetenciones(TTablaRetencion::SUSS, filas);
    R.RetSUSS = filas;
    return ok;
}

TResultadoRG830 TRetencionesConformacion::CalcularGanancias(int fila, double PagoActualSinImp)
{
    QList<TRRetencionPago> filas = LeerRetenciones(TTablaRetencion::Ganancias);
    // A wrong index returns a default-built result and writes nothing, so the caller cannot tell
    // it from the result's own initial values.
    if (fila < 0 || fila >= filas.size())
        return {};
    const TResultadoRG830 r = R.CalcularRG830(filas[fila], PagoActualSinImp);
    GuardarRetenciones(TTablaRetencion::Ganancias, filas);
    R.RetGan = filas;
    return r;
}

void TRetencionesConformacion::CambioInscripto(int fila, bool EsInscripto)
{
    QList<TRRetencionPago> filas = LeerRetenciones(TTablaRetencion::Ganancias);
    if (fila < 0 || fila >= filas.size())
        return;
    // The flag is set before the amount is put to 0, so the engine sees the new condition;
    // CalcularGanancias has to run afterwards to give the row an amount again.
    filas[fila].EsInscripto = EsInscripto;
    R.AplicarImporteCalculado(filas[fila], 0);
    GuardarRetenciones(TTablaRetencion::Ganancias, filas);
    R.RetGan = filas;
}

} // namespace trv
