/*
 * Takes a snapshot of the articles' stock into the session's temporary table InventTMP, saves it
 * as a voucher with its detail, and lays out the printed list. The calls depend on their order
 * within one database session: ArmarInventarioPrevio builds the table, SqlInventarioPrevio reads
 * it for the grid, and GenerarInventario copies those same rows, so the saved figures are the
 * previewed ones and not the stock at the moment of saving. Printing starts from the voucher's id
 * instead: SqlDetalleInventario gives the query, and ArmarReporteInventario takes its open cursor.
 */
#include "articles/Inventarios.h"

#include "articles/Articulos.h"
#include "articles/ArticulosColumnas.h"
#include "core/data/Bloqueos.h"
#include "core/data/Consulta.h"
#include "core/data/DataModule.h"
#include "core/data/EsperasServidor.h"
#include "core/data/FiltrosGrals.h"
#include "core/data/UsuarioActivo.h"
#include "core/data/Usuarios.h"
#include "core/reports/ReportePaginas.h"
#include "core/seam/AppError.h"
#include "entities/TEmpresas.h"
#include "vouchers/ComprobantesConsultas.h"
#include "vouchers/ComprobantesEscritura.h"
#include "vouchers/ComprobantesLectura.h"
#include "vouchers/ComprobantesNumeracion.h"
#include "vouchers/TComprobantes.h"

#include <QStringList>

namespace trv {

namespace {

constexpr quint8 kEstadoActivoInventario = 20;
constexpr quint8 kEstadoEliminadoInventario = 22;

const QString kInventarioNoGrabado = QStringLiteral("No se pudo grabar el comprobante del inventario.");

// The voucher and its index row, which carries the state it was written
// with, made live.
QStringList SentenciasActivarInventario(qint32 id)
{
    const QString vivo = N(kEstadoActivoInventario);
    const QString eliminado = N(kEstadoEliminadoInventario);
    // Both updates match only rows still in the deleted state, so they change nothing on a voucher
    // that is already live. The state is held in two tables, and changing one alone would leave
    // the voucher and its index row disagreeing.
    return {Lineas({QStringLiteral("UPDATE Comprobantes"), QStringLiteral("SET Estado = ") + vivo,
                    QStringLiteral("WHERE (Id_Comprobante = ") + N(id) + QStringLiteral(") AND (Estado = ") +
                        eliminado + QStringLiteral(");")}),
            Lineas({QStringLiteral("UPDATE ComprobantesINX"), QStringLiteral("SET Estado = ") + vivo,
                    QStringLiteral("WHERE (Id_Comp = ") + N(id) + QStringLiteral(") AND (Estado = ") + eliminado +
                        QStringLiteral(");")})};
}

} // namespace

qint64 ArmarInventarioPrevio(qint32 IdDep)
{
    const EsperaLecturaLarga larga;
    const qint64 empresa = GetIdEntidadActiva();
    // The conditions on Stock belong to the join and not to the WHERE: an article without matching
    // movements keeps its row, and its null sum becomes 0. In the WHERE they would drop that
    // article from the inventory. When the active company is 0 the first half of the OR is true,
    // so movements of every company are summed.
    QStringList stock{QStringLiteral("LEFT JOIN Stock AS S ON (S.Id_Articulo = A.Id_Articulo) AND S.Activo"),
                      QStringLiteral("  AND ((") + N(empresa) + QStringLiteral(" = 0) OR (S.Id_Entidad = ") +
                          N(empresa) + QStringLiteral("))")};
    // Without this condition the movements of all deposits are added up. An article with 12 in
    // deposit 1 and 3 in deposit 2 gives 15 for IdDep 0, and 3 for IdDep 2.
    if (IdDep != 0)
        stock << QStringLiteral("  AND (IFNULL(S.Id_Deposito, 0) = ") + N(IdDep) + QLatin1Char(')');
    // These filters go into the WHERE on alias A, so they remove whole articles, while the join's
    // conditions only remove movements from the sum.
    TFiltrosGrals f;
    f += fgIdEnt;
    f += fgEAnulado;
    f += fgEEliminado;
    // A second preview in the same session would fail on the CREATE if the earlier table were
    // still there. The word TEMPORARY keeps the DROP from reaching a permanent table of that name.
    Conexion().exec(QStringLiteral("DROP TEMPORARY TABLE IF EXISTS InventTMP;"));
    // MySQL matches the selected columns to the declared ones by name, so the aliases Id_Deposito
    // and Stock are needed: under another name they would be added as extra columns. The GROUP BY
    // gives one row per article, which the primary key requires.
    Conexion().exec(Lineas(
        QStringList{QStringLiteral("CREATE TEMPORARY TABLE InventTMP ("),
                    QStringLiteral("  Id_Articulo BIGINT NOT NULL,"), QStringLiteral("  Codigo VARCHAR(20) NULL,"),
                    QStringLiteral("  Descripcion VARCHAR(120) NULL,"), QStringLiteral("  Rubro INT NULL,"),
                    QStringLiteral("  Id_Deposito INT NOT NULL DEFAULT 0,"),
                    QStringLiteral("  Stock DOUBLE NOT NULL DEFAULT 0,"), QStringLiteral("  PRIMARY KEY (Id_Articulo)"),
                    QStringLiteral(") ENGINE=InnoDB"),
                    QStringLiteral("SELECT A.Id_Articulo, A.Codigo, A.Descripcion, A.Rubro,"),
                    QStringLiteral("  ") + N(IdDep) + QStringLiteral(" AS Id_Deposito,"),
                    QStringLiteral("  IFNULL(SUM(S.Stock), 0) AS Stock"), QStringLiteral("FROM Articulos AS A")} +
        stock +
        QStringList{QStringLiteral("WHERE A.ManejaStock AND ") + GetFiltrosUsuarioActivoSQLStr(f, QStringLiteral("A")),
                    QStringLiteral("GROUP BY A.Id_Articulo;")}));
    return Valor<qint64>(QStringLiteral("SELECT COUNT(*) AS Result FROM InventTMP;"));
}

// Id_Articulo settles the order among rows whose code is equal or null.
QString SqlInventarioPrevio()
{
    return QStringLiteral("SELECT Id_Articulo, Codigo, Descripcion, Rubro, Id_Deposito, Stock FROM InventTMP ORDER BY "
                          "Codigo, Id_Articulo;");
}

qint32 GenerarInventario()
{
    // The work table lives as long as the session: a session lost since the
    // preview raises here, before a number is taken.
    Valor<qint64>(QStringLiteral("SELECT COUNT(*) AS Result FROM InventTMP;"));
    // The count above is discarded, since only the table's existence matters there; a table with
    // no rows goes on and gives a voucher without detail.
    TRComprobante C;
    VaciarRComp(C);
    C.TipoComprobante = kTipoCompInventario;
    const TREmpresa sinEmpresa;
    if (!InicializaRComp(sinEmpresa, kTipoCompInventario, C))
        throw AppError(kInventarioNoGrabado);
    // Set after InicializaRComp, so these values replace whatever it left in the same fields.
    C.Fecha = ToTDateTime(GetServerDateTime());
    C.Concepto = QString();
    C.IdUsuario = UsuarioActivo.IdUsuario;
    // Written deleted; it becomes live only together with its detail.
    C.Estado = kEstadoEliminadoInventario;
    if (!InsertRegComprobante(C))
        throw AppError(kInventarioNoGrabado);

    // The voucher is already written at this point, in its deleted state. The detail and the
    // change to live share the transaction, so if a step raises before Confirmar neither is kept.
    const EsperaLecturaLarga larga;
    Transaccion transaccion;
    // The voucher's id is the one value that does not come from the work table; it ties each
    // copied row to this inventory.
    Conexion().exec(ColumnasInventarioDetalle().insertSelect(TRInventarioCopia{C.IdComprobante},
                                                             {QStringLiteral("FROM InventTMP;")}));
    for (const QString& s : SentenciasActivarInventario(C.IdComprobante))
        Conexion().exec(s);
    transaccion.Confirmar();
    return C.IdComprobante;
}

// Code, rubro and stock are those saved with the inventory, while the description is the article's
// current one. The LEFT JOIN keeps a detail row whose article no longer exists, with an empty
// description.
QString SqlDetalleInventario(qint32 IdComp)
{
    return Lineas({QStringLiteral("SELECT D.CodigoArt, IFNULL(A.Descripcion, '') AS Descripcion, D.Rubro, D.Stock,"),
                   QStringLiteral("  D.Fecha, D.Id_Deposito"), QStringLiteral("FROM InvetarioDetalle AS D"),
                   QStringLiteral("LEFT JOIN Articulos AS A ON (A.Id_Articulo = D.Id_Articulo)"),
                   QStringLiteral("WHERE (D.Id_CompInventario = ") + N(IdComp) + QLatin1Char(')'),
                   QStringLiteral("ORDER BY D.Id_InventDet;")});
}

void ArmarReporteInventario(ReporteQr& QR, qint32 IdComp, DataCursor& datos)
{
    QString fecha;
    QString deposito;
    // Date and deposit are taken from the first row, since GenerarInventario copies the rows of
    // one snapshot, all with the same deposit. With no detail the title ends after "del " and no
    // deposit is shown.
    if (datos.recordCount() > 0) {
        datos.first();
        fecha = VariantAQDate(datos.value(QStringLiteral("Fecha"))).toString(QStringLiteral("dd/MM/yyyy"));
        const qint32 idDep = qint32(VariantAEntero(datos.value(QStringLiteral("Id_Deposito"))));
        // Deposit 0 means the general stock, so there is no code or name to look up and the text
        // stays empty.
        if (idDep != 0) {
            QString cod;
            QString nom;
            GetCodNomDeposito(idDep, cod, nom);
            deposito = cod + QStringLiteral(" - ") + nom;
        }
    }
    const QString titulo = GetNombreYNroComprobante(IdComp) + QStringLiteral(" del ") + fecha;
    const QList<ColumnaQr> cols{ColumnaQr(QStringLiteral("Codigo"), QStringLiteral("CodigoArt"), 110),
                                ColumnaQr(QStringLiteral("Descripción"), QStringLiteral("Descripcion"), 0),
                                ColumnaQr(QStringLiteral("Rubro"), QStringLiteral("Rubro"), 60),
                                ColumnaQr(QStringLiteral("Stock"), QStringLiteral("Stock"), 90, QStringLiteral("0.00"),
                                          Qt::AlignRight | Qt::AlignVCenter)};
    ArmarListadoQr(QR, titulo, cols, &datos);
    const double ancho = QR.Pagina().paintRect(QPageLayout::Millimeter).width() * kUnidadesPorMm;
    const auto fuentes = FuentesListadoQr();
    // The second label starts at 20 and is 14 high, so it ends at 34 and needs the band of 38.
    // Without a deposit only the first label shows, which ends at 16 and fits in 20.
    BandaQr* banda = QR.AgregarBanda(TipoBanda::Titulo, deposito.isEmpty() ? 20 : 38);
    ElementoQr& resp = banda->Etiqueta(QStringLiteral("QRLblResponsable"), QRectF(2, 2, ancho - 4, 14),
                                       kPrefijoResponsable + GetUsuarioComprobante(IdComp));
    resp.fuente = fuentes.negrita;
    ElementoQr& dep = banda->Etiqueta(QStringLiteral("QRLblDeposito"), QRectF(2, 20, ancho - 4, 14), deposito);
    dep.fuente = fuentes.negrita;
    // Hidden as well as empty, because its place lies below the end of the shorter band.
    dep.visible = !deposito.isEmpty();
    PreparaQR(QR);
}

} // namespace trv
