#include "articles/ArticulosInsumos.h"

#include "core/data/Consulta.h"
#include "core/data/DataModule.h"
#include "core/data/ServiciosDataModule.h"
#include "core/text/SqlTexto.h"
#include "core/text/SqlTextoExacto.h"

#include <QLocale>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>

namespace trv {

namespace {

// Supply rows that count: neither annulled nor deleted.
const QString kInsumoVigente = QStringLiteral("NOT(Estado IN (3, 22))");

QString Nivel(int n) { return QStringLiteral("N") + QString::number(n); }

// A level's work table. Nodo keeps the order the rows went in and names one
// row; NodoPadre names the row of the level above it came from, so a supply
// met twice on a level (under two parents) is expanded and costed once for
// each place. Neither is part of the tree handed out.
QString CrearNivel(int n)
{
    return QStringLiteral("CREATE TEMPORARY TABLE ") + Nivel(n) +
           QStringLiteral(" (Orden VARCHAR(80) DEFAULT NULL, Id_InsPadre BIGINT, Id_Insumo BIGINT, "
                          "TieneInsumos BOOLEAN DEFAULT FALSE, CantOriIns DECIMAL(20,9), CantParaProd DECIMAL(20,9), "
                          "CostoUnit DECIMAL(20,9), CostoxCant DECIMAL(20,9), "
                          "Nodo INT NOT NULL AUTO_INCREMENT, NodoPadre INT NOT NULL DEFAULT 0, PRIMARY KEY (Nodo), "
                          "KEY (NodoPadre));");
}

QString BorrarNiveles()
{
    QStringList l;
    for (int n = 1; n <= MaxNivelesInsumos; ++n)
        l << Nivel(n);
    return QStringLiteral("DROP TEMPORARY TABLE IF EXISTS ") + l.join(QStringLiteral(", ")) + QLatin1Char(';');
}

// The supplies of article `padre` (the node `nodoPadre` of the level above)
// inserted into a level's table as unexpanded nodes: parent, supply and its
// row's quantity per unit; Orden as given.
QString InsertarHijos(int n, const QString& orden, qint64 padre, qint64 nodoPadre, const QString& cantParaProd)
{
    return Lineas({QStringLiteral("INSERT INTO ") + Nivel(n) +
                       QStringLiteral(" (Orden, Id_InsPadre, Id_Insumo, TieneInsumos, CantOriIns, CantParaProd, "
                                      "CostoUnit, CostoxCant, NodoPadre)"),
                   QStringLiteral("SELECT ") + orden +
                       QStringLiteral(", Id_Articulo, Id_ArtInsumo, FALSE, Cantidad, ") + cantParaProd +
                       QStringLiteral(", 0, 0, ") + N(nodoPadre),
                   QStringLiteral("FROM Articulos_Insumos"),
                   QStringLiteral("WHERE (Id_Articulo = ") + N(padre) + QStringLiteral(")AND ") + kInsumoVigente,
                   QStringLiteral("ORDER BY IFNULL(Orden, 0), Id_Insumo;")},
                  u" ");
}

// The server fills a level's nodes of one parent node: whether each has
// supplies, the quantity needed (its row's quantity per unit of the parent
// times the parent's) and, for the leaves, unit cost and cost.
QStringList CompletarHijos(int n, qint64 nodoPadre, const QString& cantPadre)
{
    const QString t = QStringLiteral("UPDATE ") + Nivel(n);
    const QString w = QStringLiteral(" WHERE (NodoPadre = ") + N(nodoPadre) + QLatin1Char(')');
    return {t + QStringLiteral(" SET TieneInsumos = ArticuloPoseeInsumos(Id_Insumo)") + w + QLatin1Char(';'),
            t + QStringLiteral(" SET CantParaProd = CantOriIns * ") + cantPadre + w + QLatin1Char(';'),
            t + QStringLiteral(" SET CostoUnit = GetPrecioCostoArticulo(Id_Insumo)") + w +
                QStringLiteral("AND NOT(TieneInsumos);"),
            t + QStringLiteral(" SET CostoxCant = CostoUnit * CantParaProd") + w +
                QStringLiteral("AND NOT(TieneInsumos);")};
}

QString Script(const QStringList& sentencias) { return sentencias.join(QLatin1Char('\n')); }

// Drops the work tables of a tree that could not be built and tells why.
bool Rechazar(const QString& motivo, const TPreguntasPantalla& Preguntas)
{
    Conexion().exec(BorrarNiveles());
    Preguntas.Aviso(MsgKind::Error, motivo);
    return false;
}

} // namespace

bool ArticuloTieneInsumos(qint32 IdArt, qint32& Cant)
{
    if (IdArt == 0)
        return false;
    Cant =
        qint32(Valor<qint64>(QStringLiteral("SELECT COUNT(*)AS Result FROM Articulos_Insumos WHERE (Id_Articulo = ") +
                             N(IdArt) + QStringLiteral(")AND ") + kInsumoVigente + QLatin1Char(';')));
    return Cant > 0;
}

bool GetArbolDeInsumos(qint32 IdArtPadre, double CantidadAProducir, double& CostoTotal, TARInsumos& ARInsumos,
                       const TPreguntasPantalla& Preguntas)
{
    CostoTotal = 0;
    ARInsumos.fill(TRInsumo{});
    qint32 cant = 0;
    if (!ArticuloTieneInsumos(IdArtPadre, cant))
        return false;
    const QString qNeed = RealMySqlStr(2, CantidadAProducir);

    // The work tables, and the direct supplies with their quantity for the
    // quantity to produce; the leaves priced.
    QStringList primero{BorrarNiveles(), QStringLiteral("DROP TEMPORARY TABLE IF EXISTS InsTMP;")};
    for (int n = 1; n <= MaxNivelesInsumos; ++n)
        primero << CrearNivel(n);
    primero << InsertarHijos(1, QStringLiteral("NULL"), IdArtPadre, 0, QStringLiteral("Cantidad * ") + qNeed)
            << QStringLiteral("UPDATE N1 SET TieneInsumos = ArticuloPoseeInsumos(Id_Insumo);")
            << QStringLiteral("UPDATE N1 SET CostoUnit = GetPrecioCostoArticulo(Id_Insumo) WHERE NOT(TieneInsumos);")
            << QStringLiteral("UPDATE N1 SET CostoxCant = CostoUnit * CantParaProd WHERE NOT(TieneInsumos);");
    ExecuteScriptSQL(Script(primero), false, false);

    // Expansion: each level's nodes with supplies put their own supplies on
    // the next level; every node gets its ordering code.
    int nodos = 0;
    int hondo = 0; // the deepest level with nodes
    for (int n = 1; n <= MaxNivelesInsumos; ++n) {
        QSqlQuery q =
            Conexion().query(QStringLiteral("SELECT Nodo, Orden, Id_Insumo, TieneInsumos, CantParaProd FROM ") +
                             Nivel(n) + QStringLiteral(" ORDER BY Nodo;"));
        QStringList script;
        int i = 0;
        while (q.next()) {
            const Fila f(q.record());
            ++i;
            if (++nodos > MaxInsumosArbol)
                return Rechazar(kErrArbolInsumosNodos, Preguntas);
            const QString pos = QString::number(i);
            const QString orden = n == 1 ? pos : f.s("Orden");
            const QString fila = QStringLiteral(" WHERE (Nodo = ") + N(f.i64("Nodo")) + QStringLiteral(");");
            const qint64 insumo = f.i64("Id_Insumo");
            const qint64 nodo = f.i64("Nodo");
            if (f.b("TieneInsumos")) {
                // Its supplies would need a level below the last one: a tree
                // this deep (or one that loops) cannot be computed.
                if (n >= MaxNivelesArbolInsumos)
                    return Rechazar(kErrArbolInsumosNiveles, Preguntas);
                if (n == 1)
                    script << QStringLiteral("UPDATE N1 SET Orden = ") + StrMySqlStrExacto(orden) + fila;
                script << InsertarHijos(n + 1, StrMySqlStrExacto(orden + QLatin1Char('0') + pos), insumo, nodo,
                                        QStringLiteral("0"))
                       << CompletarHijos(n + 1, nodo, RealMySqlStr(2, f.d("CantParaProd")));
            } else {
                script << QStringLiteral("UPDATE ") + Nivel(n) + QStringLiteral(" SET Orden = ") +
                              StrMySqlStrExacto(orden + pos) + fila;
            }
        }
        if (i == 0)
            break;
        hondo = n;
        ExecuteScriptSQL(Script(script), false, false);
    }

    // Roll-up: from the deepest level up, a node with supplies costs the sum
    // of its children's costs.
    for (int n = hondo - 1; n >= 1; --n) {
        QSqlQuery q = Conexion().query(QStringLiteral("SELECT Nodo FROM ") + Nivel(n) +
                                       QStringLiteral(" WHERE (TieneInsumos) ORDER BY Id_InsPadre, Nodo;"));
        QStringList script;
        while (q.next()) {
            const QString nodo = N(Fila(q.record()).i64("Nodo"));
            script << QStringLiteral("UPDATE ") + Nivel(n) +
                          QStringLiteral(" SET CostoxCant = IFNULL((SELECT SUM(CostoxCant) FROM ") + Nivel(n + 1) +
                          QStringLiteral(" WHERE (NodoPadre = ") + nodo + QStringLiteral(")), 0) WHERE (Nodo = ") +
                          nodo + QStringLiteral(");");
        }
        if (!script.isEmpty())
            ExecuteScriptSQL(Script(script), false, false);
    }

    CostoTotal = Valor<double>(QStringLiteral("SELECT SUM(CostoxCant)AS CostoXInsumos FROM N1;"));

    // Every node, level after level, in one table the caller may read again.
    QStringList uniones;
    for (int n = 1; n <= MaxNivelesInsumos; ++n)
        uniones << QStringLiteral("SELECT Orden, Id_InsPadre, Id_Insumo, TieneInsumos, CantOriIns, CantParaProd, "
                                  "CostoUnit, CostoxCant, ") +
                       QString::number(n) + QStringLiteral(" AS Nivel FROM ") + Nivel(n);
    ExecuteScriptSQL(Script({QStringLiteral("DROP TEMPORARY TABLE IF EXISTS InsTMP;"),
                             QStringLiteral("CREATE TEMPORARY TABLE InsTMP ") +
                                 uniones.join(QStringLiteral(" UNION ")) + QLatin1Char(';')}),
                     false, false);
    QSqlQuery q = Conexion().query(QStringLiteral("SELECT * FROM InsTMP;"));
    int k = 0;
    while (q.next() && k < MaxInsumosArbol) {
        const Fila f(q.record());
        TRInsumo& r = ARInsumos[size_t(k++)];
        r.Orden = f.s("Orden");
        r.IdArticulo = qint32(f.i64("Id_InsPadre"));
        r.Nivel = quint8(f.i64("Nivel"));
        r.IdArtInsumo = qint32(f.i64("Id_Insumo"));
        r.TieneInsumos = f.i64("TieneInsumos") > 0;
        r.Cantidad = f.d("CantParaProd");
        r.CostoUnit = f.d("CostoUnit");
        r.CostoXCantidad = f.d("CostoxCant");
    }
    Conexion().exec(BorrarNiveles());
    return true;
}

bool GetCodigoArticuloModeloDescompuesto(const QString& ValorCodBarras, TRCodArtCompuesto& CodCompuesto,
                                         const TPreguntasPantalla& Preguntas)
{
    CodCompuesto = TRCodArtCompuesto{};
    if (ValorCodBarras.isEmpty() || !ValorCodBarras.at(0).isDigit() || ValorCodBarras.at(0).unicode() > 127)
        return false;
    QSqlQuery q = Conexion().query(
        Lineas({QStringLiteral("SELECT PosStartCod, CantCharsCod, PosStartQty, CantEnterosQty, CantDecimalesQty, "
                               "PosStartUnidadMedida"),
                QStringLiteral("FROM ArticulosCodigosCompuestosModelos"),
                QStringLiteral("WHERE (Id_Entidad = ") + N(GetIdEntidadActiva()) + QStringLiteral(")AND(CodModelo = ") +
                    StrMySqlStrExacto(ValorCodBarras.left(1)) + QStringLiteral(")AND NOT(Estado IN (3, 22))"),
                QStringLiteral("ORDER BY Id_CodsCompuestosMod"), QStringLiteral("LIMIT 1;")}));
    if (!q.next())
        return false;
    const Fila m(q.record());
    // Positions are 1-based; a position of 0 reads from the first character.
    const auto trozo = [&](const char* pos, qint64 largo) {
        return ValorCodBarras.mid(int(qMax<qint64>(m.i64(pos), 1) - 1), int(largo));
    };
    QString codigo = trozo("PosStartCod", m.i64("CantCharsCod")).left(20);
    while (codigo.size() > 1 && codigo.startsWith(QLatin1Char('0')))
        codigo.remove(0, 1);
    CodCompuesto.Codigo = codigo;

    const qint64 enteros = m.i64("CantEnterosQty");
    const QString cantidad =
        trozo("PosStartQty", enteros) + QLatin1Char(',') +
        ValorCodBarras.mid(int(qMax<qint64>(m.i64("PosStartQty"), 1) - 1 + enteros), int(m.i64("CantDecimalesQty")));
    bool ok = false;
    const double c = QLocale().toDouble(cantidad, &ok);
    if (!ok) {
        Preguntas.Aviso(MsgKind::Error, kErrCantidadCodCompuesto);
        CodCompuesto = TRCodArtCompuesto{};
        return false;
    }
    if (c == 0) {
        CodCompuesto = TRCodArtCompuesto{};
        return false;
    }
    CodCompuesto.Cantidad = c;

    const QString unidad = trozo("PosStartUnidadMedida", 1);
    const int u = unidad.toInt(&ok);
    if (!ok || unidad.size() != 1 || u < 0) {
        Preguntas.Aviso(MsgKind::Error, kErrUnidadCodCompuesto);
        CodCompuesto = TRCodArtCompuesto{};
        return false;
    }
    CodCompuesto.UnidadMedida = quint8(u);
    return true;
}

} // namespace trv
