/*
 * Supplies the data behind the new own-cheque dialog: chequebooks, free numbers, the cheque record
 * and the bank's deferred cheques. Free numbers depend on the temporary table that
 * ArmaTMPChequesChequera builds on the connection, so it must run just before they are read.
 * Numbers go through NroChequeTipeado both when listed and when typed, which gives them one form
 * to compare.
 */
#include "treasury/ChequeNuevo.h"

#include "core/data/Consulta.h"
#include "core/data/DataModule.h"
#include "core/data/Divisas.h"
#include "core/data/FiltrosGrals.h"
#include "core/data/LecturaValores.h"
#include "core/data/RegistroEmpresa.h"
#include "core/text/SqlTexto.h"
#include "treasury/Chequeras.h"
#include "treasury/CuentaCorriente.h"

#include <QRegularExpression>
#include <QSqlQuery>
#include <QSqlRecord>

namespace trv {

// Items have 1 to 18 digits, which fits a 64-bit integer. "12,7" passes; "12,,7", "12," and "12,
// 7" do not.
bool ListaExclusionValida(const QString& Lista)
{
    static const QRegularExpression re(QStringLiteral("^[0-9]{1,18}(,[0-9]{1,18})*$"));
    return Lista.isEmpty() || re.match(Lista).hasMatch();
}

QList<TNumeroLibreCheque> NumerosLibresChequera(qint32 IdChequera, const QString& NOTIdChequeraIN,
                                                const QString& NOTNroChequesIN)
{
    QList<TNumeroLibreCheque> l;
    // The lists go into the query as they stand: only digits and commas.
    if (!ListaExclusionValida(NOTIdChequeraIN) || !ListaExclusionValida(NOTNroChequesIN))
        return l;
    // Rebuilds the temporary table for this chequebook. On failure the table may still be that of
    // an earlier chequebook, so it must not be read.
    if (!ArmaTMPChequesChequera(IdChequera))
        return l;
    QStringList sql{QStringLiteral("SELECT NroCheque, EsElectronico"), QStringLiteral("FROM TMPChqChequera"),
                    QStringLiteral("WHERE (EstadoStr = 'Disponible')")};
    // A number is left out when it is both of a listed chequebook and a
    // listed number; with either list empty nothing is.
    if (!NOTIdChequeraIN.isEmpty() && !NOTNroChequesIN.isEmpty())
        sql << QStringLiteral("   AND NOT( (Id_Chequera IN(") + NOTIdChequeraIN +
                   QStringLiteral(")) AND (NroCheque IN(") + NOTNroChequesIN + QStringLiteral(")))");
    // NroCheque is text, so the order is taken from CompletarCodigo and not from the bare column,
    // where "10" would come before "9".
    sql << QStringLiteral("ORDER BY CompletarCodigo(NroCheque);");
    QSqlQuery q = Conexion().query(Lineas(sql));
    while (q.next()) {
        const Fila f(q.record());
        l << TNumeroLibreCheque{NroChequeTipeado(f.s("NroCheque")), f.b("EsElectronico")};
    }
    return l;
}

QList<QPair<qint32, QString>> ChequerasDeBanco(qint32 IdBanco)
{
    QList<QPair<qint32, QString>> l;
    QSqlQuery q =
        Conexion().query(Lineas({QStringLiteral("SELECT Id_Chequera, NroChequera"), QStringLiteral("FROM Chequeras"),
                                 QStringLiteral("WHERE (Id_BancoPropio = ") + N(IdBanco) + QStringLiteral(")AND") +
                                     GetFiltrosGralesSQLStr({fgEAnulado, fgEEliminado}, QString()),
                                 QStringLiteral("ORDER BY NroChequera;")}));
    while (q.next()) {
        const Fila f(q.record());
        l << qMakePair(qint32(f.i64("Id_Chequera")), f.s("NroChequera"));
    }
    return l;
}

// "00-123" gives "00123" and then "123"; "000" gives "0".
QString NroChequeTipeado(const QString& Texto)
{
    QString d;
    // QChar::isDigit also accepts digits of other scripts; the limit of 128 keeps only 0 to 9.
    for (const QChar c : Texto)
        if (c.isDigit() && c.unicode() < 128)
            d += c;
    // The cut to 10 comes before the zeros are removed, so leading zeros use up places: ten zeros
    // followed by 12 end as "0".
    d = d.left(10);
    int i = 0;
    // Stops one short of the end so that a text of zeros keeps its last one. With an empty text
    // the loop does not start.
    while (i < d.size() - 1 && d[i] == QLatin1Char('0'))
        ++i;
    return d.mid(i);
}

// Sets only the fields listed here; the others keep what Ch already held. NroCheque is cut to 10
// characters but not otherwise tidied.
void LlenarChequeNuevo(TRCheque& Ch, const TREmpresa& Banco, qint32 IdChequera, const QString& NroCheque,
                       TDateTime FechaCobro, double Importe, bool EsElectronico)
{
    const TDtMod& dm = Conexion();
    Ch.IdEntidad = GetIdEntidadActiva();
    Ch.IdSucursal = GetIdSucursalActiva();
    Ch.IdPtoVta = GetIdPtoVtaGral();
    Ch.NroPtoVta = GetNroPtoVta(quint16(Ch.IdPtoVta));
    Ch.IdRecibidoDe = Ch.IdBancoPropio = Banco.IdEmpresa;
    Ch.RecibidoDe = Ch.Banco = Banco.Nombre.str().left(40);
    Ch.CodigoBanco = Banco.Codigo.str().left(10);
    Ch.FirmanteCUIT1 = VariantATexto(dm.MyTEntidades.value(QStringLiteral("NroCUIT")));
    Ch.FirmanteNombre1 = VariantATexto(dm.MyTSucursales.value(QStringLiteral("Nombre"))).left(40);
    Ch.IdChequera = IdChequera;
    Ch.NroCheque = NroCheque.left(10);
    Ch.FechaRecibido = Ch.FechaDeposito = FechaCobro;
    // A bank without a currency takes 'P'. This must come before the next line, which looks up the
    // rate by the cheque's own currency.
    Ch.Divisa = Banco.Divisa != 0 ? Banco.Divisa : 'P';
    Ch.Cotizacion = GetDivisaValor(Ch.Divisa);
    Ch.Clase = ClaseChequePropio;
    Ch.EsPropio = true;
    Ch.EsElectronico = EsElectronico;
    Ch.Importe = Importe;
}

int ChequesDiferidosDeBanco(qint32 IdBanco, TARCtaCte& A)
{
    // The ids are collected first and the inner block closes the query before each line is read in
    // full by its own call.
    QList<qint32> ids;
    {
        QSqlQuery q = Conexion().query(
            Lineas({QStringLiteral("SELECT Id_CCEmpre"), QStringLiteral("FROM CCEmpre"),
                    QStringLiteral("WHERE (Id_Empresa = ") + N(IdBanco) + QStringLiteral(")AND(TipoComprobante = 96)"),
                    QStringLiteral("  AND(Fecha >= CURDATE())AND") +
                        GetFiltrosGralesSQLStr({fgIdEnt, fgEAnulado, fgEEliminado}, QString()),
                    QStringLiteral("ORDER BY Fecha, Id_CCEmpre"),
                    QStringLiteral("LIMIT ") + N(CMaxCtaCte) + QLatin1Char(';')}));
        while (q.next())
            ids << qint32(Fila(q.record()).i64("Id_CCEmpre"));
    }
    int n = 0;
    for (qint32 id : ids) {
        TRCtaCte r;
        // A is filled from position 1, and n grows only when the line is read, so there are no
        // gaps: of three ids with the second unreadable, A[1] and A[2] are set and 2 is returned.
        // The query's LIMIT keeps n within CMaxCtaCte.
        if (GetRCtaCteXIdCCEmpre(id, r))
            A[++n] = r;
    }
    return n;
}

QString TituloChequesDiferidos(const TREmpresa& Banco)
{
    return QStringLiteral("Cheques entregados diferidos del banco ") + Banco.Codigo.str() + QStringLiteral(" - ") +
           Banco.Nombre.str();
}

} // namespace trv
