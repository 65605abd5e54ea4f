/*
 * Keeps one voucher editor's rows alive in the work tables that the workstations share.
 * InsertNuevoTMP inserts a header, learns its id under a table lock and hands that id to the
 * heartbeat; TimerChkValidateTimer stamps the same row once more on request; CleanTMPs deletes the
 * headers whose stamp is too old and then the rows that hang from them. The stamp column
 * ChkValidate ties the three together: an editor that stops stamping loses its work rows to
 * whichever editor purges next.
 */
#include "invoicing/EditorFacturador.h"

#include "core/data/Bloqueos.h"
#include "core/data/Consulta.h"
#include "core/data/ConsultasImpositivas.h"
#include "core/data/DataModule.h"
#include "core/data/LecturaValores.h"
#include "core/data/ServiciosDataModule.h"
#include "core/text/Fechas.h"
#include "core/text/SqlTexto.h"
#include "invoicing/FactTmpRegistros.h"

#include <QStringList>

namespace trv {

namespace {

// The one clock override of the process, built on first use. While it is empty the server's clock
// is read.
std::function<QDateTime()>& HoraFijada()
{
    static std::function<QDateTime()> hora;
    return hora;
}

// New header: a final consumer (VAT condition 1) without document (99).
constexpr int kCondIVANuevo = CondConsumidorFinal;
constexpr int kTipoDocNuevo = 99;
constexpr int kEstadoHeaderNuevo = 98;

QString BoolSucursal(TDtMod& dm, const char* campo)
{
    return BoolMySqlStr(VariantABool(dm.MyTSucursales.value(QLatin1String(campo))));
}

} // namespace

QDateTime HoraServidorFacturador() { return HoraFijada() ? HoraFijada()() : GetServerDateTime(); }

void SetHoraServidorFacturadorParaPruebas(std::function<QDateTime()> hora) { HoraFijada() = std::move(hora); }

TEditorFacturador::TEditorFacturador(int tipo, TModoEdicionFacturador modo, int intervaloLatidoMs)
    : ModoEdicionFact(modo), m_intervaloLatidoMs(intervaloLatidoMs)
{
    // Goes through the setter so that the kind and its four switches cannot start out of step.
    SetTipoFacturador(tipo);
}

TEditorFacturador::~TEditorFacturador() = default;

void TEditorFacturador::SetTipoFacturador(int tipo)
{
    m_tipo = tipo;
    EsCompra = TFCompras.Contiene(tipo);
    EsConcepto = TFDeConcepto.Contiene(tipo) || tipo == TFFactServiciosPublicos;
    EsMovIntStk = TFMovIntStock.Contiene(tipo);
    EsImprimible = TFImprimibles.Contiene(tipo);
}

void TEditorFacturador::InsertNuevoTMP()
{
    TDtMod& dm = Conexion();
    // The old id is dropped here and in the heartbeat before anything can fail, so an error
    // further down leaves both at 0. The previous header is not deleted: it merely gets no more
    // stamps from this editor and ages until a purge takes it.
    m_idCompTmp = 0;
    if (m_latido)
        m_latido->SetIdCompTmp(0);
    else
        m_latido = std::make_unique<TLatidoFacturador>(m_intervaloLatidoMs);
    FactorIva = GetPorcTasaIva(IdTasaIVA21) / 100.0;

    // The header is born with its defaults and its first heartbeat, so that
    // no purge of another workstation takes it before its first stamp.
    const QString insert =
        QStringList{
            QStringLiteral("INSERT INTO Tmp_Comprobante(Id_Entidad, Id_Sucursal, Estado, CodCondIVA, TipoDocEmpresa,"),
            QStringLiteral("  FConIVAIncluido, PrecioSeleccionado, AfectoStock, ChkValidate)"),
            QStringLiteral("VALUES(%1,%2,%3,%4,%5,%6,%7,%8,NOW());")
                .arg(Int64MySqlStr(GetIdEntidadActiva()), IntMySqlStr(GetIdSucursalActiva()),
                     QString::number(kEstadoHeaderNuevo), QString::number(kCondIVANuevo),
                     QString::number(kTipoDocNuevo), BoolSucursal(dm, "EditarArticulosPrecioFinal"),
                     IntMySqlStr(VariantAEntero(dm.MyTSucursales.value(QStringLiteral("PrecioFactCliente")))),
                     BoolMySqlStr(TFDeArticulos.Contiene(m_tipo)))}
            .join(QLatin1Char('\r'));
    // Declared outside the block so that the lock ends before the id is used. The INSERT text is
    // complete by now because MySQL lets a session that holds table locks reach only the tables it
    // locked.
    qint64 id = 0;
    {
        // Under the lock no other session inserts a header: the highest id
        // is the row just inserted.
        BloqueoTablas bloqueo(QStringLiteral("Tmp_Comprobante WRITE"));
        dm.exec(insert);
        id = Valor<qint64>(QStringLiteral("SELECT Id_TmpComp AS Result\rFROM Tmp_Comprobante\r"
                                          "ORDER BY Id_TmpComp DESC\rLIMIT 1;"));
    }
    // Reached only when the insert and the read of the id both succeeded.
    m_idCompTmp = id;
    m_latido->SetIdCompTmp(id);
    if (EsCompra)
        ExecuteScriptSQL(kScriptCompsDocTmp, false, false);
}

void TEditorFacturador::TimerChkValidateTimer()
{
    if (m_idCompTmp == 0)
        return;
    Conexion().exec(QStringLiteral("UPDATE TMP_Comprobante\r  SET ChkValidate:= NOW()\rWHERE (Id_TmpComp = %1);")
                        .arg(Int64MySqlStr(m_idCompTmp)));
}

void TEditorFacturador::CleanTMPs()
{
    TDtMod& dm = Conexion();
    // With the clock at 10:00:00 the limit is 09:59:00: a header stamped at that very second goes,
    // one stamped at 09:59:01 stays. The stamps are written with the server's NOW(), so the limit
    // must come from the same clock.
    const QDateTime limite = HoraServidorFacturador().addSecs(-kSegundosHeaderAbandonado);
    // Finds rows by the absence of their header, so it also clears rows whose header went in an
    // earlier purge. With no headers left it matches every row that has an id.
    const QString sinHeader =
        QStringLiteral("WHERE Id_TmpComp NOT IN (SELECT T.Id_TmpComp FROM TMP_Comprobante AS T);");
    // The headers must go first: the statements added below look for ids that no longer have one.
    QString script = QStringLiteral("DELETE FROM Tmp_Comprobante\rWHERE (ChkValidate <= %1)OR(ChkValidate IS NULL);")
                         .arg(FechaHoraMySqlSTR(limite));
    for (const char* tabla :
         {"TMP_ComprobanteDetalle", "TMP_CompDetalleLotes", "TMP_CompDetalleLotesSeries", "Tmp_CompOtrosTributos"})
        script += QStringLiteral("\rDELETE FROM %1\r%2").arg(QLatin1String(tabla), sinHeader);
    // This table names its id column Id_CompTmp, so it cannot share the condition above.
    if (VariantABool(dm.MyTSucursales.value(QStringLiteral("UsaCobroMixtoAlFacturar"))))
        script += QStringLiteral("\rDELETE FROM TMP_CompCobroMixto\r"
                                 "WHERE Id_CompTmp NOT IN (SELECT T.Id_TmpComp FROM TMP_Comprobante AS T);");
    if (ActUsaVehiculos)
        script += QStringLiteral("\rDELETE FROM TMP_CompDetalleVehiculos\r") + sinHeader;
    if (ActImportador)
        script += QStringLiteral("\rDELETE FROM TMP_CompExpImp\r") + sinHeader;
    ExecuteScriptSQL(script, false, false);
}

} // namespace trv
