#include "invoicing/GuardadoEdicion.h"

#include "core/data/Bloqueos.h"
#include "core/data/Consulta.h"
#include "core/data/DataModule.h"
#include "core/data/LecturaValores.h"
#include "core/data/UsuarioActivo.h"
#include "core/seam/AppError.h"
#include "core/seam/DbError.h"
#include "core/settings/LogFalla.h"
#include "core/text/SqlTexto.h"
#include "invoicing/FactAux.h"
#include "vouchers/Comprobantes.h"
#include "vouchers/ComprobantesConsultas.h"
#include "vouchers/ComprobantesEscritura.h"
#include "vouchers/ComprobantesLectura.h"
#include "vouchers/ComprobantesSentencias.h"
#include "vouchers/TComprobantesDetalle.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>

#include <optional>

namespace trv {

namespace {

constexpr quint8 kEstadoBorradoEdicion = 22;
constexpr quint8 kEstadoAnuladoEdicion = 3;
constexpr quint8 kTipoArticuloCompuestoEdicion = 8;

QString TextoIdEdicion(qint64 id) { return QString::number(id); }

// The voucher's state, its row locked until the transaction ends; nothing
// when there is no such voucher of the active company.
std::optional<quint8> EstadoBloqueadoEdicion(qint32 IdComp)
{
    QSqlQuery q = Conexion().query(Lineas({QStringLiteral("SELECT Estado"), QStringLiteral("FROM Comprobantes"),
                                           QStringLiteral("WHERE (Id_Comprobante = %1)AND(Id_Entidad = %2)")
                                               .arg(TextoIdEdicion(IdComp), Int64MySqlStr(GetIdEntidadActiva())),
                                           QStringLiteral("FOR UPDATE;")},
                                          u"\r"));
    if (!q.next())
        return std::nullopt;
    return quint8(Fila(q.record()).i64("Estado"));
}

std::optional<quint8> EstadoComprobanteEditado(qint32 IdComp)
{
    QSqlQuery q = Conexion().query(QStringLiteral("SELECT Estado FROM Comprobantes\rWHERE (Id_Comprobante = %1)AND"
                                                  "(Id_Entidad = %2);")
                                       .arg(TextoIdEdicion(IdComp), Int64MySqlStr(GetIdEntidadActiva())));
    if (!q.next())
        return std::nullopt;
    return quint8(Fila(q.record()).i64("Estado"));
}

bool EstadoDeBaja(quint8 estado) { return estado == kEstadoAnuladoEdicion || estado == kEstadoBorradoEdicion; }

// What the voucher's lines move now, per article and deposit, less what
// the voucher has moved so far; one movement per article and deposit whose
// difference is not zero. A composite article moves its components, never
// itself, as the generation moves them; a line without deposit takes the
// editor's deposit of the direction the type moves.
QStringList SentenciasDiferenciaStock(const TEditorFacturador& ed, const TRComprobante& C)
{
    const bool egreso = ComprobantesDecStock.contains(C.TipoComprobante);
    const QString deposito = TextoIdEdicion(egreso ? ed.IdDepositoOUT : ed.IdDepositoIN);
    const QString signo = egreso ? QStringLiteral("-") : QString();
    const QString tmp = TextoIdEdicion(ed.IdCompTmp());
    const QString depLinea = QStringLiteral("IF(IFNULL(TD.Id_Deposito, 0) > 0, TD.Id_Deposito, %1)").arg(deposito);
    const QString decimal = QStringLiteral("DECIMAL(30,8)");
    // The differences are worked out into a table of the session first: the
    // stock routine cannot write the table the statement that calls it reads.
    const QString tabla = QStringLiteral("DiferenciasStockEdicion");
    const QString diferencias =
        Lineas({QStringLiteral("CREATE TEMPORARY TABLE %1 ENGINE=MEMORY AS").arg(tabla),
                QStringLiteral("SELECT M.Id_Articulo, M.Id_Deposito, CAST(SUM(M.Cantidad) AS DOUBLE) AS Diferencia"),
                QStringLiteral("      FROM (SELECT TD.Id_Articulo, %1 AS Id_Deposito,").arg(depLinea),
                QStringLiteral("                   CAST(%1(TD.CantTotal) AS %2) AS Cantidad").arg(signo, decimal),
                QStringLiteral("            FROM Tmp_ComprobanteDetalle AS TD"),
                QStringLiteral("            INNER JOIN Articulos AS A ON (A.Id_Articulo = TD.Id_Articulo)"),
                QStringLiteral("            WHERE (TD.Id_TmpComp = %1)AND NOT(TD.Estado = %2)AND A.ManejaStock")
                    .arg(tmp)
                    .arg(kEstadoBorradoEdicion),
                QStringLiteral("                  AND NOT(IFNULL(TD.TipoArticulo, 0) = %1)")
                    .arg(kTipoArticuloCompuestoEdicion),
                QStringLiteral("            UNION ALL"),
                QStringLiteral("            SELECT I.Id_ArtInsumo, %1,").arg(depLinea),
                QStringLiteral("                   CAST(%1(I.Cantidad * TD.CantTotal) AS %2)").arg(signo, decimal),
                QStringLiteral("            FROM Tmp_ComprobanteDetalle AS TD"),
                QStringLiteral("            INNER JOIN Articulos AS A ON (A.Id_Articulo = TD.Id_Articulo)"),
                QStringLiteral("            INNER JOIN Articulos_Insumos AS I ON (I.Id_Articulo = TD.Id_Articulo)"),
                QStringLiteral("            WHERE (TD.Id_TmpComp = %1)AND NOT(TD.Estado = %2)AND A.ManejaStock")
                    .arg(tmp)
                    .arg(kEstadoBorradoEdicion),
                QStringLiteral("                  AND(TD.TipoArticulo = %1)").arg(kTipoArticuloCompuestoEdicion),
                QStringLiteral("                  AND(I.Id_Entidad = TD.Id_Entidad)AND NOT(I.Estado = %1)")
                    .arg(kEstadoBorradoEdicion),
                QStringLiteral("            UNION ALL"),
                QStringLiteral("            SELECT S.Id_Articulo, S.Id_Deposito, CAST(-S.Stock AS %1)").arg(decimal),
                QStringLiteral("            FROM Stock AS S"),
                QStringLiteral("            WHERE (S.Id_Comprobante = %1)AND NOT(IFNULL(S.Estado, 0) = %2)")
                    .arg(TextoIdEdicion(C.IdComprobante))
                    .arg(kEstadoBorradoEdicion),
                QStringLiteral("                  AND(S.Id_Articulo IS NOT NULL)) AS M"),
                QStringLiteral("GROUP BY M.Id_Articulo, M.Id_Deposito;")},
               u"\r");
    const QString borrar = QStringLiteral("DROP TEMPORARY TABLE IF EXISTS %1;").arg(tabla);
    return {borrar, diferencias,
            Lineas({QStringLiteral("SELECT InsertStockFunc(D.Id_Articulo, %1, D.Id_Deposito, 0, 0, 0, %2, "
                                   "D.Diferencia) AS Hecho")
                        .arg(Int64MySqlStr(C.IdEntidad), TextoIdEdicion(C.IdComprobante)),
                    QStringLiteral("FROM %1 AS D").arg(tabla), QStringLiteral("WHERE NOT(D.Diferencia = 0);")},
                   u"\r"),
            borrar};
}

// Whether the voucher moved stock when it was made, so that its edit moves
// the difference: a delivery note that moved it.
bool MueveDiferenciaStock(const TRComprobante& antes)
{
    return Remitos.contains(antes.TipoComprobante) && antes.AfectoStock &&
           (ComprobantesDecStock.contains(antes.TipoComprobante) ||
            ComprobantesIncStock.contains(antes.TipoComprobante));
}

} // namespace

QString PreguntaGuardarCambios(qint32 IdComp)
{
    return QStringLiteral("Desea guardar los cambios efectuados en el ") + GetNombreYNroComprobante(IdComp) +
           QStringLiteral(" ?");
}

TFinGuardadoEdicion GuardarComprobante(TEditorFacturador& ed, const TPasosGuardadoEdicion& pasos)
{
    const qint32 id = ed.IdCompEdit;
    const auto refusal = [&](std::optional<quint8> estado) -> std::optional<TFinGuardadoEdicion> {
        if (!estado) {
            pasos.Pantalla.Aviso(MsgKind::Error, kCompEdicionNoExiste);
            return TFinGuardadoEdicion::NoExiste;
        }
        if (EstadoDeBaja(*estado)) {
            pasos.Pantalla.Aviso(MsgKind::Error, kCompEdicionDadoDeBaja);
            return TFinGuardadoEdicion::DadoDeBaja;
        }
        return std::nullopt;
    };
    // Nothing is asked about a voucher that is gone.
    if (const auto fin = refusal(id != 0 ? EstadoComprobanteEditado(id) : std::nullopt))
        return *fin;
    DepurarDetTMP(ed);
    if (pasos.Notas && !pasos.Notas())
        return TFinGuardadoEdicion::NotaCancelada;
    // The work VAT rows from the header's figures as the edit left them, so
    // the voucher gets its new VAT rows (an edit's work rows have none).
    InicRegsCompTasaIvaTMP(ed);

    TRComprobante C;
    {
        TDtMod& dm = Conexion();
        // Read-committed: only the rows the statements touch are locked,
        // not the gaps where other editors write their work rows.
        Transaccion t(Transaccion::Aislamiento::LecturaConfirmada);
        // The voucher as it stands now, held until the commit: another
        // workstation's annulment waits for the save, or the save sees it.
        if (const auto fin = refusal(EstadoBloqueadoEdicion(id)))
            return *fin;
        if (!GetRComprobante(id, C))
            return *refusal(std::nullopt);
        const TRComprobante antes = C;
        AsignaTMPComprobante(ed, C);
        C.IdUsuario = UsuarioActivo.IdUsuario;
        UpdateRegComprobante(C);
        // The component lines of composite articles go in with the lines
        // and are marked deleted with the old ones right after.
        AsignaDetTMPADetalle(ed, C);
        dm.exec(SentenciaBorrarOMarcar(NombreTablaComprobanteDetalle, QStringLiteral("Id_Comprobante"), id, false,
                                       kEstadoBorradoEdicion, QStringLiteral(";")));
        for (const QString& s : SentenciasDetalleComprobante(ed, C))
            dm.exec(s);
        dm.exec(SentenciaBorrarOMarcar(QStringLiteral("ComprobantesFacturasOtrosTributos"),
                                       QStringLiteral("Id_Comprobante"), id, false, kEstadoBorradoEdicion,
                                       QStringLiteral(";")));
        dm.exec(SentenciaBorrarOMarcar(QStringLiteral("ComprobantesTasasIVA"), QStringLiteral("Id_Comprobante"), id,
                                       false, kEstadoBorradoEdicion, QStringLiteral(";")));
        for (const QString& s : SentenciasImpuestosComprobante(ed, C))
            dm.exec(s);
        for (const QString& s : SentenciasCambiosCalculadas(ed, C))
            dm.exec(s);
        if (MueveDiferenciaStock(antes))
            for (const QString& s : SentenciasDiferenciaStock(ed, C))
                dm.exec(s);
        t.Confirmar();
    }

    // Printed again only on a form chosen earlier in the run. The save is
    // done whatever the print does: a print that fails is told.
    if (ComprobantesImprimibles.contains(C.TipoComprobante) && FormularioEnCurso().Determinado) {
        try {
            QString pdf;
            ImprimirComprobante(C, GetTipoImprimeDetOrd(), false, pdf, pasos.Impresion);
        } catch (const AppError& e) {
            LogFalla(QStringLiteral("Impresión del comprobante editado %1").arg(C.IdComprobante), e);
            pasos.Pantalla.Aviso(MsgKind::Error, e.text());
        } catch (const DbError& e) {
            LogFalla(QStringLiteral("Impresión del comprobante editado %1").arg(C.IdComprobante), e);
            pasos.Pantalla.Aviso(MsgKind::Error, e.text());
        }
    }
    return TFinGuardadoEdicion::Guardado;
}

} // namespace trv
