#include "invoicing/FactTmpDatos.h"

#include "core/data/Bloqueos.h"
#include "core/data/Consulta.h"
#include "core/data/DataModule.h"
#include "core/data/LecturaValores.h"
#include "core/text/SqlTexto.h"
#include "invoicing/FactCalculo.h"
#include "invoicing/FactTmpColumnas.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>

namespace trv {

namespace {

QString DeLaTmp(qint64 IdTmpComp) { return QStringLiteral("WHERE (Id_TmpComp = %1)").arg(IdTmpComp); }

// The stored work lines one statement rewrites.
constexpr size_t kLineasPorReescritura = 500;

} // namespace

void EstadoDesdeEmpresaActiva(TEstadoFacturador& e)
{
    TDtMod& dm = Conexion();
    e.CDP = quint8(GetCDP());
    e.CodCondIVAEmpresa = quint8(VariantAEntero(dm.MyTEntidades.value(QStringLiteral("CodCondIVA"))));
}

bool CargarComprobanteTmp(qint64 IdTmpComp, TComprobanteTmp& f)
{
    TDtMod& dm = Conexion();
    f.Cab = TRCompTmp{};
    f.Detalles.clear();
    f.OtrosTributos.clear();
    f.AgentesPercepcion.clear();
    f.TasasIva.clear();
    f.Actual = 0;

    if (!CargarCabeceraTmp(IdTmpComp, f.Cab))
        return false;

    QSqlQuery q = dm.query(QStringLiteral("SELECT %1\rFROM Tmp_ComprobanteDetalle\r%2 AND NOT(Estado = 22)\r"
                                          "ORDER BY Id_TmpCompDet")
                               .arg(ColumnasCompDetTmp().listaLectura(), DeLaTmp(IdTmpComp)));
    ColumnasCompDetTmp().leerFilasEn(q, f.Detalles);

    q = dm.query(QStringLiteral("SELECT %1\rFROM TMP_CompOtrosTributos\r%2 AND NOT(Estado = 22)\rORDER BY Id_TMPOT")
                     .arg(ColumnasCompOtroTributoTmp().listaLectura(), DeLaTmp(IdTmpComp)));
    ColumnasCompOtroTributoTmp().leerFilasEn(q, f.OtrosTributos);

    q = dm.query(QStringLiteral("SELECT Id_AgentePercRet, ImporteMinimo\rFROM Entidades_AgentePercRet\r"
                                "WHERE (Id_Entidad = %1)AND NOT(Estado = 22)AND(TipoAgente = %2)\r"
                                "ORDER BY TipoAgente, Concepto")
                     .arg(Int64MySqlStr(GetIdEntidadActiva()), StrMySqlStr(QStringLiteral("Percepción"))));
    while (q.next()) {
        const Fila r(q.record());
        f.AgentesPercepcion.push_back({qint32(r.i64("Id_AgentePercRet")), r.d("ImporteMinimo")});
    }

    q = dm.query(QStringLiteral("SELECT Id_TasaIVA, PorcIVA\rFROM TasasIva"));
    while (q.next()) {
        const Fila r(q.record());
        f.TasasIva[quint8(r.i64("Id_TasaIVA"))] = r.d("PorcIVA");
    }
    return true;
}

bool CargarCabeceraTmp(qint64 IdTmpComp, TRCompTmp& cab)
{
    QSqlQuery q = Conexion().query(ColumnasCompTmp().selectPorClave(IdTmpComp));
    return ColumnasCompTmp().leerSiguiente(q, cab);
}

void GuardarComprobanteTmp(TComprobanteTmp& f)
{
    // Each workstation stores only its own work voucher. Under the server's
    // default isolation the DELETE by voucher also locks the gap after the
    // newest voucher's lines, where another workstation is inserting its
    // own, and the two sessions deadlock; read-committed locks only the rows
    // the statements touch. It applies to this one transaction.
    Transaccion t(Transaccion::Aislamiento::LecturaConfirmada);
    TComprobanteTmp escrito = f;
    EscribirComprobanteTmp(escrito);
    t.Confirmar();
    // Only what the server kept is given its id.
    f = std::move(escrito);
}

void EscribirComprobanteTmp(TComprobanteTmp& f)
{
    TDtMod& dm = Conexion();
    const qint64 id = f.Cab.IdTmpComp;
    dm.exec(ColumnasCompTmp().update(f.Cab));

    QStringList ids;
    for (const TRCompDetTmp& d : f.Detalles)
        if (d.IdTmpCompDet != 0)
            ids << QString::number(d.IdTmpCompDet);
    QString borrar = QStringLiteral("DELETE FROM Tmp_ComprobanteDetalle\r%1 AND NOT(Estado = 22)").arg(DeLaTmp(id));
    if (!ids.isEmpty())
        borrar += QStringLiteral("\rAND NOT(Id_TmpCompDet IN (%1))").arg(ids.join(QLatin1Char(',')));
    dm.exec(borrar);
    // The stored lines are rewritten together, a few hundred a statement;
    // a new line is inserted alone, for the id the server gives it.
    std::vector<qint64> nuevos(f.Detalles.size(), 0);
    std::vector<TRCompDetTmp> guardadas;
    const auto reescribir = [&] {
        dm.exec(ColumnasCompDetTmp().update(guardadas));
        guardadas.clear();
    };
    for (size_t i = 0; i < f.Detalles.size(); ++i) {
        TRCompDetTmp d = f.Detalles[i];
        d.IdTmpComp = id;
        if (d.IdTmpCompDet == 0) {
            dm.exec(ColumnasCompDetTmp().insert(d));
            nuevos[i] = Valor<qint64>(QStringLiteral("SELECT LAST_INSERT_ID()"));
        } else {
            guardadas.push_back(std::move(d));
            if (guardadas.size() == kLineasPorReescritura)
                reescribir();
        }
    }
    if (!guardadas.empty())
        reescribir();

    if (!f.OtrosTributos.empty())
        dm.exec(ColumnasCompOtroTributoTmp().update(f.OtrosTributos));

    // The new lines get their ids.
    for (size_t i = 0; i < f.Detalles.size(); ++i) {
        f.Detalles[i].IdTmpComp = id;
        if (nuevos[i] != 0)
            f.Detalles[i].IdTmpCompDet = nuevos[i];
    }
}

double RecalcularComprobanteTmp(qint64 IdTmpComp, TEstadoFacturador& estado, bool RecalcularDetalles)
{
    TComprobanteTmp f;
    f.Estado = estado;
    if (!CargarComprobanteTmp(IdTmpComp, f))
        return 0;
    if (RecalcularDetalles)
        CalcularDetalles(&f, true);
    const double total = CalcularComprobante(&f);
    GuardarComprobanteTmp(f);
    estado = f.Estado;
    return total;
}

} // namespace trv
