/*
 * Carries out the actions of a cheque window and prepares the texts and lists it shows.
 * IndiceChequesABM supplies the ids with which vouchers, images and the date change are then
 * looked up. Questions and the date dialog come in as callbacks: declining a deletion or the date
 * dialog gives false, while a breach of a rule raises ErrorAlUsuario. Deletions here only set
 * state 22, so rows stay in their tables.
 */
#include "treasury/ChequesABM.h"

#include "core/data/Bloqueos.h"
#include "core/data/Consulta.h"
#include "core/data/DataModule.h"
#include "core/data/FiltrosGrals.h"
#include "core/data/LecturaValores.h"
#include "core/seam/ErrorAlUsuario.h"
#include "core/settings/IniSistema.h"
#include "core/text/SqlTexto.h"
#include "core/text/Textos.h"
#include "treasury/Cheques.h"
#include "treasury/CuentaCorriente.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace trv {

TDiasCobroCheque DiasParaCobroCheque(quint8 Estado, bool EnCartera, TDateTime FechaDeposito, TDateTime Ahora)
{
    // Tested before the portfolio, so a rejected cheque shows its state even after it has left the
    // portfolio.
    if (Estado == EstadoChequeRechazado)
        return {QStringLiteral("Rechazado"), TColorDiasCobro::Rojo};
    if (!EnCartera)
        return {};
    // Both branches use n as a distance without sign; the comparison that follows tells on which
    // side of the deposit date the moment lies.
    const int n = DiasEntreFechas(Ahora, FechaDeposito);
    if (FechaDeposito > Ahora)
        return {QStringLiteral("Faltan %1 dias para Fecha Cobro").arg(n), TColorDiasCobro::Normal};
    // The limit day itself still counts: 10 days after the deposit date 18 remain, at 28 days 0
    // remain, and at 30 days the cheque is overdue by 2.
    if (n <= DiasMaxDepositoCheque)
        return {QStringLiteral("Restan %1 dias para Fecha Max. Depósito").arg(DiasMaxDepositoCheque - n),
                TColorDiasCobro::Azul};
    return {QStringLiteral("Cheque VENCIDO por %1 dias de Fecha Max. Depósito").arg(n - DiasMaxDepositoCheque),
            TColorDiasCobro::Rojo};
}

bool EliminarChequeABM(const TRCheque& Ch, const TPreguntasPantalla& Preguntas)
{
    // One voucher on either side is enough to refuse. The test reads the record as passed in, not
    // the table, so the caller should hand over a freshly loaded cheque.
    if (Ch.IdComprobanteIngreso != 0 || Ch.IdComprobanteEgreso != 0)
        throw ErrorAlUsuario(QStringLiteral("El Cheque : ") + Ch.NroInterno.str() +
                             QStringLiteral(", se encuentra afectado por otro/s comprobante/s, \n"
                                            "              anule/elimine estos, e intentelo nuevamente."));
    // False covers both a declined question and a database error, which DeleteRegCheque logs.
    return DeleteRegCheque(Ch.IdCheque, false, &Preguntas, 22);
}

bool CambiarFechaDepositoCheque(qint32 IdCheque, const TPreguntasPantalla& Preguntas,
                                const std::function<std::optional<TDateTime>(TDateTime)>& PedirFecha)
{
    TRCheque ch;
    if (!GetRCheque(IdCheque, ch))
        return false;
    // An own cheque may change its date even when it is out of portfolio.
    if (!ch.EnCartera && !ch.EsPropio)
        throw ErrorAlUsuario(QStringLiteral("Imposible cambiar Fecha Depósito a un Cheque que ya no está en cartera."));
    const QString kImposible = QStringLiteral("Imposible completar la operación.");
    bool conCtaCte = false;
    if (ch.EsPropio && ch.IdBancoPropio != 0) {
        // Declining does not stop the operation: the date is still asked for and changed, and only
        // the bank's line stays as it was.
        conCtaCte = Preguntas.PedirConfirmacion(
            QStringLiteral("Importante operación con cheque propio : \nAl cambiar la fecha de depósito, tambien "
                           "cambia la fecha de imputación en la cta.cte del Banco correspondiente al Cheque, "
                           "Continua?"));
        TRCtaCte cc;
        // Read here only to find a missing line before the user is asked for a date; the record
        // itself is not kept.
        if (conCtaCte && !GetRCtaCteXIdSubComp(ch.IdCheque, cc))
            throw ErrorAlUsuario(kImposible);
    }
    // All the asking happens before the transaction opens, so it is not held while a dialog waits.
    // An empty PedirFecha counts as not accepted.
    const std::optional<TDateTime> nueva = PedirFecha ? PedirFecha(ch.FechaDeposito) : std::nullopt;
    if (!nueva)
        return false;

    // The cheque and its bank line move together or not at all.
    Transaccion t;
    Conexion().exec(Lineas(
        {QStringLiteral("UPDATE Cheques"), QStringLiteral("  SET FechaDeposito:= ") + FechaMySqlSTR(*nueva),
         QStringLiteral("WHERE (Id_Cheque = ") + N(ch.IdCheque) + QStringLiteral(")"), QStringLiteral("LIMIT 1;")}));
    if (conCtaCte) {
        TRCtaCte cc;
        // Read again because time may have passed in the dialog, and the whole record is handed
        // back with its new date. If the line is gone, the exception leaves before Confirmar and
        // the cheque's update is undone with it.
        if (!GetRCtaCteXIdSubComp(ch.IdCheque, cc))
            throw ErrorAlUsuario(kImposible);
        cc.Fecha = *nueva;
        UpdateRegCtaCte(cc);
    }
    t.Confirmar();
    return true;
}

QList<TIndiceCheque> IndiceChequesABM()
{
    QList<TIndiceCheque> l;
    // The number is stored as text, where 10 would sort before 9; the cast puts them in numeric
    // order, and the id settles ties.
    QSqlQuery q = Conexion().query(Lineas(
        {QStringLiteral("SELECT Id_Cheque, NroInterno, CAST(NroInterno AS UNSIGNED) AS NroInternoNumerico"),
         QStringLiteral("FROM Cheques"),
         QStringLiteral("WHERE") + GetFiltrosGralesSQLStr({fgIdEnt, fgIdSuc, fgEEliminado, fgEAnulado}, QString()),
         QStringLiteral("ORDER BY NroInternoNumerico, Id_Cheque;")}));
    while (q.next()) {
        const Fila f(q.record());
        l << TIndiceCheque{qint32(f.i64("Id_Cheque")), f.s("NroInterno").trimmed()};
    }
    return l;
}

TComprobantesCheque ComprobantesDelCheque(qint32 IdCheque)
{
    TComprobantesCheque c;
    // CONCAT gives NULL as soon as one part is NULL, so each part has its own IFNULL. A cheque
    // without a voucher yields just the blank between the parts, which trimmed() reduces to an
    // empty text.
    QSqlQuery q = Conexion().query(
        Lineas({QStringLiteral("SELECT CONCAT(IFNULL(GetNombreAbrevComprobante(CompIngresoTipo), ''), ' ', "
                               "IFNULL(vxtables.GetNroComprobanteLegalGes(CompIngresoSuc, CompIngresoNro), '')) AS "
                               "TipoYNroComprobanteIngreso,"),
                QStringLiteral("  CONCAT(IFNULL(GetNombreAbrevComprobante(CompEgresoTipo), ''), ' ', "
                               "IFNULL(vxtables.GetNroComprobanteLegalGes(CompEgresoSuc, CompEgresoNro), '')) AS "
                               "TipoYNroComprobanteEgreso"),
                QStringLiteral("FROM Cheques WHERE (Id_Cheque = ") + N(IdCheque) + QStringLiteral(");")}));
    if (q.next()) {
        const Fila f(q.record());
        c.Ingreso = f.s("TipoYNroComprobanteIngreso").trimmed();
        c.Egreso = f.s("TipoYNroComprobanteEgreso").trimmed();
    }
    return c;
}

QList<TImagenCheque> ImagenesDeCheque(qint32 IdCheque)
{
    QList<TImagenCheque> l;
    // States 3 and 22 are both left out here, while GetChequeImagenFileNameServer leaves out only
    // 22.
    QSqlQuery q = Conexion().query(
        Lineas({QStringLiteral("SELECT Id_ChqImagenes, FechaHoraAlta, Frente, FileNameServer"),
                QStringLiteral("FROM Cheques_Imagenes"),
                QStringLiteral("WHERE (Id_Cheque = ") + N(IdCheque) + QStringLiteral(")AND NOT(Estado IN (3, 22))"),
                QStringLiteral("ORDER BY Id_ChqImagenes;")}));
    while (q.next()) {
        const Fila f(q.record());
        TImagenCheque i;
        i.IdChqImagenes = qint32(f.i64("Id_ChqImagenes"));
        // A TDateTime counts days, with the time as a fraction, so date and time are read apart
        // and added: 45000 plus 0.5 is noon of day 45000.
        i.FechaHoraAlta = f.fecha("FechaHoraAlta") + f.hora("FechaHoraAlta");
        i.Frente = f.b("Frente");
        i.FileNameServer = f.s("FileNameServer");
        l << i;
    }
    return l;
}

bool EliminarImagenCheque(qint32 IdChqImagenes, const TPreguntasPantalla& Preguntas)
{
    // Id 0 is tested first, so no question appears when there is no image to delete.
    if (IdChqImagenes == 0 || !Preguntas.PedirConfirmacion(QStringLiteral("Desea eliminar la imagen del Cheque ?")))
        return false;
    Conexion().exec(Lineas({QStringLiteral("UPDATE Cheques_Imagenes"), QStringLiteral("  SET Estado:= 22"),
                            QStringLiteral("WHERE (Id_ChqImagenes = ") + N(IdChqImagenes) + QStringLiteral(");")}));
    return true;
}

QString DireccionInfoBCRA(const QString& Cuit)
{
    QString digitos;
    // isDigit also accepts the digits of other scripts, hence the limit to ASCII. 20-12345678-3
    // becomes 20123456783.
    for (const QChar c : Cuit)
        if (c.isDigit() && c.unicode() < 128)
            digitos += c;
    QString base = LeerINIStr(SeccionIniSistema(), QStringLiteral("URLInfoBCRA")).trimmed();
    if (base.isEmpty())
        base = QStringLiteral("https://www.bcra.gob.ar/BCRAyVos/Situacion_Crediticia.asp?CUIT=");
    // The digits are attached directly, so an address set in the INI must end where the tax id
    // belongs, as the default does with CUIT=.
    return base + digitos;
}

QString NombreArchivoImagenCheque(const TRCheque& Ch)
{
    // The numbers and the name may hold characters a file name cannot, so the joined text is
    // cleaned as a whole and the extension is added afterwards.
    return CleanFileName(QStringLiteral("Cheque NroInt ") + Ch.NroInterno.str() + QStringLiteral("_Nro") +
                         Ch.NroCheque.str() + QStringLiteral(" de ") + Ch.RecibidoDe.str()) +
           QStringLiteral(".jpg");
}

} // namespace trv
