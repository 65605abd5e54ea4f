#include "invoicing/FactColExit.h"

#include "articles/Articulos.h"
#include "articles/ArticulosAnexos.h"
#include "articles/ArticulosInsumos.h"
#include "articles/ArticulosLotes.h"
#include "articles/ArticulosStock.h"
#include "core/data/Consulta.h"
#include "core/data/DataModule.h"
#include "core/data/Estados.h"
#include "core/data/LecturaValores.h"
#include "core/data/Permisos.h"
#include "core/settings/IniSistema.h"
#include "core/text/Decimal.h"
#include "core/text/Numeros.h"
#include "invoicing/ComprobanteBase.h"
#include "invoicing/DirectivasDeVentas.h"
#include "invoicing/FactAuxAsignar.h"
#include "invoicing/FactAuxGuardado.h"
#include "invoicing/FactAuxTrabajo.h"
#include "invoicing/FactCalculo.h"
#include "vouchers/TComprobantes.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>

#include <cmath>
#include <map>
#include <optional>

namespace trv {

namespace {

// How many replacements in a row are offered (a replacement that is itself
// disabled offers its own), and how many times the code column's rules run
// again for a chosen one.
constexpr int kMaxReemplazosSeguidos = 4;
// How many passes the price-type directive gets: it stops by itself once the
// line has the type it asks for.
constexpr int kMaxVueltasDirectivas = 8;

const QString kCampoCodigo = QStringLiteral("codigoarticulo");
const QString kCampoCantidad = QStringLiteral("cantidad");

bool OpcionSucursalCE(const char* campo) { return VariantABool(Conexion().MyTSucursales.value(QLatin1String(campo))); }

// The INI switch EsCorvak: stock is always checked over every deposit.
bool StockSiempreGeneral() { return LeerINIBool(SeccionIniSistema(), QStringLiteral("EsCorvak")); }

QString DeLaTmp(const TGrdFact& g) { return QStringLiteral("(Id_TmpComp = %1)").arg(N(g.ed.IdCompTmp())); }

bool MFCI(const TGrdFact& g) { return MuestraFacturaConIVA(g.ed, g.f); }

// The line recalculated from a unit price and stored.
void Calcular(TGrdFact& g, double importe, bool conIva, bool muestraConIva)
{
    g.Editar();
    CalcularDetalle(&g.f, importe, conIva, muestraConIva);
    g.Post();
}

// The voucher's totals, stored.
void Totales(TGrdFact& g)
{
    g.CalcularComprobante();
    g.Post();
}

// Removes the current line; the totals follow it.
void BorrarLinea(TGrdFact& g)
{
    g.Borrar();
    Totales(g);
    g.SetCambioDBGrid(false);
}

// A column of the stored lines read back into the lines in memory, after a
// statement wrote it on every line.
template <class Asignar>
void LeerDeLasLineas(TGrdFact& g, const char* columna, const QString& filtro, Asignar asignar)
{
    QSqlQuery q = Conexion().query(QStringLiteral("SELECT Id_TmpCompDet, %1\rFROM Tmp_ComprobanteDetalle\r"
                                                  "WHERE %2 AND NOT(Estado = 22)%3;")
                                       .arg(QLatin1String(columna), DeLaTmp(g), filtro));
    std::map<qint64, Fila> filas;
    while (q.next()) {
        const Fila f(q.record());
        filas.emplace(f.i64("Id_TmpCompDet"), f);
    }
    for (TRCompDetTmp& d : g.f.Detalles) {
        const auto it = filas.find(d.IdTmpCompDet);
        if (d.IdTmpCompDet != 0 && it != filas.end())
            asignar(d, it->second);
    }
}

// The discount a quantity directive grants the article, into the line.
void DescuentoXDirectiva(TGrdFact& g, qint32 IdArt)
{
    double dto = 0;
    if (!GetDescuentoXDirectiva(g.ed, IdArt, dto))
        return;
    // The directive was recorded on the stored lines of the article.
    std::optional<qint64> directiva;
    LeerDeLasLineas(g, "Id_DirectivaVenta", QStringLiteral(" AND(Id_Articulo = %1)").arg(N(IdArt)),
                    [&](TRCompDetTmp& d, const Fila& f) {
                        d.IdDirectivaVenta = f.i64("Id_DirectivaVenta");
                        directiva = d.IdDirectivaVenta;
                    });
    g.Editar();
    TRCompDetTmp& d = g.Linea();
    if (directiva && d.IdArticulo == IdArt)
        d.IdDirectivaVenta = *directiva;
    d.PorcDescuento = dto;
    d.YaTieneDescuento = false;
}

// The replacement the user chose for an article, when the branch works with
// replacements and the article has some.
std::optional<TRArticulo> ElegirReemplazo(TGrdFact& g, qint32 IdArt)
{
    if (!OpcionSucursalCE("UsaReemplazosDeArticulos") || !ArticuloTieneReemplazo(IdArt))
        return std::nullopt;
    const std::optional<qint32> id = g.ed.Servicios().ElegirReemplazoArticulo(IdArt);
    TRArticulo r;
    if (!id || !GetRArticulo(ArtOrdXId, *id, r))
        return std::nullopt;
    return r;
}

void Avisos(const TGrdFact& g, const QStringList& textos)
{
    for (const QString& t : textos)
        g.Preguntas.Info(t);
}

// The article of a typed code into the editor's Art: on purchases the
// supplier's own code first, then a composite bar code, then the extended
// code and the code.
bool BuscarArticuloDelCodigo(TGrdFact& g, const QString& T)
{
    TEditorFacturador& ed = g.ed;
    if (ed.EsCompra) {
        const qint32 id = GetIdArticuloPorCodigoProveedor(T, qint32(g.f.Cab.IdEmpresa));
        if (id != 0)
            return GetRArticulo(ArtOrdXId, id, ed.Art);
    }
    if (OpcionSucursalCE("UsaCodigosCompuestosEnArticulos") &&
        GetCodigoArticuloModeloDescompuesto(T, ed.CodArtCompuesto, g.Preguntas.Pantalla)) {
        if (GetRArticulo(ArtOrdXCodigoExt, ed.CodArtCompuesto.Codigo.str(), ed.Art))
            return true;
        GetCodigoArticuloModeloDescompuesto(T, ed.CodArtCompuesto, g.Preguntas.Pantalla);
        if (GetRArticulo(ArtOrdXCodigo, ed.CodArtCompuesto.Codigo.str(), ed.Art))
            return true;
        ed.CodArtCompuesto = TRCodArtCompuesto{};
    }
    if (GetRArticulo(ArtOrdXCodigoExt, T, ed.Art))
        return true;
    return GetRArticulo(ArtOrdXCodigo, T, ed.Art);
}

enum class Fin { Sigue, Termina };

void Correr(TGrdFact& g, int nivel);

// The code column. `reejecutar` is set when a replacement was chosen: the
// code column's rules then run again for its code (the editor's Enter).
Fin ColumnaCodigo(TGrdFact& g, bool& encontrado, bool& reejecutar)
{
    TEditorFacturador& ed = g.ed;
    const QString T = g.Linea().CodigoArticulo;
    VaciarRArticulo(ed.Art);
    encontrado = BuscarArticuloDelCodigo(g, T);

    const int tipo = ed.TipoFacturador();
    if ((tipo == TFIngresoStock || tipo == TFEgresoStock) && !T.isEmpty() && !encontrado && ed.SoloItemsExistentes) {
        g.Preguntas.Error(QStringLiteral("Debe ingresar Artículos existentes."));
        g.Cancelar();
        return Fin::Termina;
    }

    if (encontrado) {
        // A disabled article, and a replacement that is disabled itself,
        // offer their replacements; what is loaded is an active one.
        for (int vuelta = 0; ed.Art.Estado == EstadoDesactivo; ++vuelta) {
            g.Preguntas.Info(QStringLiteral("El Artículo ") + ed.Art.Codigo.str() +
                             QStringLiteral(" se encuentra desactivo."));
            const std::optional<TRArticulo> r =
                vuelta < kMaxReemplazosSeguidos ? ElegirReemplazo(g, ed.Art.IdArticulo) : std::nullopt;
            if (!r) {
                g.Cancelar();
                return Fin::Termina;
            }
            ed.Art = *r;
            g.IrAColumna(ColCodigoArticulo);
            g.Editar();
            g.Linea().CodigoArticulo = ed.Art.Codigo.str();
            reejecutar = true;
        }
        // A replacement is refused like the article it replaces.
        const quint8 tipoCab = g.f.Cab.Tipo;
        if (ComprobantesDeVenta.contains(tipoCab) && !ed.Art.EsPVenta) {
            g.Preguntas.Info(QStringLiteral("El Artículo ") + ed.Art.Codigo.str() +
                             QStringLiteral(" no se encuentra a la venta."));
            g.Cancelar();
            return Fin::Termina;
        }
        if (ComprobantesDeCompra.contains(tipoCab) && !ed.Art.EsPCompra) {
            g.Preguntas.Info(QStringLiteral("El Artículo ") + ed.Art.Codigo.str() +
                             QStringLiteral(" no se encuentra disponible para a la compra."));
            g.Cancelar();
            return Fin::Termina;
        }
    }

    // Initialisation, unless the line already holds this code.
    bool calcular = false;
    {
        const TRCompDetTmp& d = g.Linea();
        if (!(d.Inicializo && d.CodigoArticuloAnterior.toUpper() == d.CodigoArticulo.toUpper())) {
            g.Editar();
            const QStringList avisos = InicDetalle(ed, g.f, ed.Art);
            if (avisos.contains(kArticuloSinCuenta)) {
                // The line went with its article.
                if (g.f.Actual < 0)
                    g.f.Actual = 0;
                g.Preguntas.Error(kArticuloSinCuenta);
                Totales(g);
                g.SetCambioDBGrid(false);
                return Fin::Termina;
            }
            Avisos(g, avisos);
        }
    }
    if (encontrado && ed.CodArtCompuesto.Cantidad != 0) {
        g.Editar();
        g.Linea().CantidadOriginal = ed.CodArtCompuesto.Cantidad;
        g.Linea().Cantidad = ed.CodArtCompuesto.Cantidad;
        g.Post();
        SetDetalleTodosPendientes(ed, g.f.Cab.Tipo, ed.BajaStockSoloConRemito);
        LeerDeLasLineas(g, "Pendiente", QString(),
                        [](TRCompDetTmp& d, const Fila& f) { d.Pendiente = f.d("Pendiente"); });
        calcular = true;
    }

    DescuentoXDirectiva(g, ed.Art.IdArticulo);

    if (g.EnEdicion() || calcular) {
        Calcular(g, g.Linea().PrecioBase, g.f.Cab.FConIVAIncluido, MFCI(g));
        SetNroRenglon(g);
        Totales(g);
        if (!ChkLmtAlFacturar(g)) {
            BorrarLinea(g);
            return Fin::Termina;
        }
    }
    g.SetCambioDBGrid(false);
    if (!ed.CodArtCompuesto.Codigo.str().isEmpty() && !OpcionSucursalCE("UsarSoloCampoCodigoAlFacturar"))
        g.PedirCeldaAnteriorTrasMover();
    return Fin::Sigue;
}

// The quantity column, before the common rules: the lot dialog and a
// discount that no longer holds.
void ColumnaCantidad(TGrdFact& g)
{
    TEditorFacturador& ed = g.ed;
    const TRCompDetTmp& d = g.Linea();
    if (ed.ActArticulosUsaLotesSerie && ArticuloTieneLote(qint32(d.IdArticulo))) {
        const qint64 lotes = d.IdTmpCompDet == 0
                                 ? 0
                                 : Valor<qint64>(QStringLiteral("SELECT COUNT(*) AS Result\rFROM TMP_CompDetalleLotes\r"
                                                                "WHERE %1 AND(Id_TmpCompDet = %2);")
                                                     .arg(DeLaTmp(g), N(d.IdTmpCompDet)));
        if (lotes == 0)
            ed.Servicios().SetLote(d.IdTmpCompDet);
    }
    if (g.Linea().ImportePantallaunitario != g.Linea().ImportePantallaunitarioSD && g.Linea().YaTieneDescuento) {
        g.Editar();
        g.Linea().YaTieneDescuento = false;
        g.Post();
    }
}

// The package column after a typed number of packages.
void ColumnaPaquetes(TGrdFact& g)
{
    const qint32 idArt = qint32(g.Linea().IdArticulo);
    const double c = GetCantidadXPaqueteArticulo(idArt);
    if (g.Linea().Paquetes == 0 || c == 0)
        return;
    g.Editar();
    g.Linea().Cantidad = g.Linea().Paquetes * c;
    g.Post();
    DescuentoXDirectiva(g, idArt);
    const bool mfci = MFCI(g);
    Calcular(g, g.Linea().ImportePantallaunitario, mfci, mfci);
    Totales(g);
    if (!ChkLmtAlFacturar(g)) {
        BorrarLinea(g);
        return;
    }
    g.SetCambioDBGrid(false);
}

// The quantity typed: bounded by its source, marked to order on an edited
// voucher, discounted by directive, recalculated, kept in whole packages.
Fin CantidadTipeada(TGrdFact& g, qint32 idArt)
{
    TEditorFacturador& ed = g.ed;
    if (!g.Linea().PuedeSuperarCantidad && g.Linea().Cantidad > g.Linea().CantidadOriginal) {
        g.Editar();
        g.Linea().Cantidad = g.Linea().CantidadOriginal;
        g.Post();
    }
    g.Editar();
    if (ed.IdCompEdit != 0)
        g.Linea().SoloAPedido = true;
    g.Post();
    DescuentoXDirectiva(g, idArt);
    const bool mfci = MFCI(g);
    Calcular(g, g.Linea().ImportePantallaunitarioSD, mfci, mfci);
    Totales(g);
    if (ed.UsaPaquetes && g.Linea().IdArticulo != 0 && g.Linea().Cantidad != 0) {
        const double c = GetCantidadXPaqueteArticulo(qint32(g.Linea().IdArticulo));
        if (c != 0) {
            g.Editar();
            TRCompDetTmp& d = g.Linea();
            const double paquetes = d.Cantidad / c;
            if (OpcionSucursalCE("RedondeaCantidadXPaquetes") && paquetes != std::trunc(paquetes)) {
                d.Paquetes = std::trunc(paquetes) + 1;
                d.Cantidad = d.Paquetes * c;
            } else {
                d.Paquetes = TruncadoTest(paquetes, 0);
            }
            g.Post();
            Calcular(g, g.Linea().ImportePantallaunitarioSD, mfci, mfci);
            Totales(g);
        }
    }
    if (!ChkLmtAlFacturar(g)) {
        BorrarLinea(g);
        return Fin::Termina;
    }
    g.SetCambioDBGrid(false);
    return Fin::Sigue;
}

// Stock, the directive loop and the column's own rule.
Fin Comunes(TGrdFact& g, const QString& N, int nivel)
{
    TEditorFacturador& ed = g.ed;
    // The rules act on the line's own article: the editor's Art is the
    // article last loaded, perhaps into another line.
    const qint32 idArt = N == kCampoCodigo ? ed.Art.IdArticulo : qint32(g.Linea().IdArticulo);

    // 1. Stock.
    const int tipo = ed.TipoFacturador();
    if ((N == kCampoCantidad || ed.EstaUsandoArtsByLoop) && OpcionSucursalCE("ChkStCritico") && g.Linea().AfectaStock &&
        !ed.EsCompra && tipo != TFNOrdenCompraArticulos && tipo != TFNOrdenCompraConcepto &&
        ComprobantesDecStock.contains(g.f.Cab.Tipo)) {
        const double q = ed.EstaUsandoArtsByLoop ? ed.CantidadTmpByLoop : g.Linea().Cantidad;
        if (!ChkStockArt(g, qint32(g.Linea().IdArticulo), ed.IdDepositoOUT, q)) {
            const std::optional<TRArticulo> r = ElegirReemplazo(g, qint32(g.Linea().IdArticulo));
            if (r) {
                // The replacement goes into the line (the editor's Enter on
                // its code), whatever the user's permissions.
                ed.Art = *r;
                g.IrAColumna(ColCodigoArticulo);
                g.Editar();
                g.Linea().CodigoArticulo = r->Codigo.str();
                if (nivel < kMaxReemplazosSeguidos)
                    Correr(g, nivel + 1);
                return Fin::Termina;
            }
            if (!ChkPermiso(kPermisoFacturarSinStock, false)) {
                BorrarLinea(g);
                return Fin::Termina;
            }
        }
    }

    // 2. The quantity typed, then the sales directives on quantity and
    // price type.
    quint8 P = 0;
    for (int vuelta = 0; vuelta < kMaxVueltasDirectivas; ++vuelta) {
        if (N == kCampoCantidad && g.CambioDBGrid() && CantidadTipeada(g, idArt) == Fin::Termina)
            return Fin::Termina;
        if (ed.EsCompra || g.f.Cab.Tipo == TipoPresupuesto || ed.EsMovIntStk ||
            (N != kCampoCodigo && N != kCampoCantidad))
            break;
        const TRCompTmp& c = g.f.Cab;
        const double total = GetCantidadTotalArt(ed, idArt);
        const TResultadoDirectiva r2 =
            CheckLimitesEnDirectivasDeVenta(DirVentParamHastaSuperarLaCantidad, qint32(c.IdEmpresa),
                                            qint32(c.IdVendedor), idArt, c.IdPtoVta, total, QVariant(), true);
        Avisos(g, r2.Mensajes);
        if (!r2.Permitido) {
            BorrarLinea(g);
            return Fin::Termina;
        }
        double S = GetCantidadTotalArt(ed, idArt);
        if (S <= 1 && ed.EstaUsandoArtsByLoop)
            S = ed.CantidadTmpByLoop;
        const quint8 original = g.Linea().TipoPrecioOriginal;
        const TResultadoDirectiva r7 = CheckLimitesEnDirectivasDeVenta(
            DirVentParamAlSuperarLaCantidadCambiarTipoPrecio, qint32(g.f.Cab.IdEmpresa), qint32(g.f.Cab.IdVendedor),
            idArt, g.f.Cab.IdPtoVta, S, QVariant(original), false);
        Avisos(g, r7.Mensajes);
        if (r7.Permitido)
            break;
        if (g.Linea().TipoPrecio == P)
            break;
        const quint8 v = quint8(r7.ValorInOut.toUInt());
        P = v != original ? v : original;
        const bool mfci = MFCI(g);
        g.Editar();
        TRCompDetTmp& d = g.Linea();
        d.TipoPrecio = P;
        const double precio = GetValorPrecioArticulo(qint32(d.IdArticulo), P);
        d.ImportePantallaunitarioSD = mfci ? AddPorc(precio, d.PorcAlicuotaIVA) : precio;
        d.PrecioBase = precio;
        g.Post();
        // The line and the totals follow the new price.
        Calcular(g, g.Linea().ImportePantallaunitarioSD, mfci, mfci);
        Totales(g);
    }

    // 3. The column's own rule.
    const bool mfci = MFCI(g);
    if (N == QLatin1String("piezas")) {
        if (g.CambioDBGrid()) {
            Calcular(g, g.Linea().ImportePantallaunitario, mfci, mfci);
            Totales(g);
            if (!ChkLmtAlFacturar(g)) {
                BorrarLinea(g);
                return Fin::Termina;
            }
            g.SetCambioDBGrid(false);
        }
    } else if (N == QLatin1String("concepto") || N == QLatin1String("descripcion")) {
        g.SetCambioDBGrid(false);
    } else if (N == QLatin1String("importepantallaunitario")) {
        if (g.CambioDBGrid()) {
            Calcular(g, g.Linea().ImportePantallaunitario, mfci, mfci);
            Totales(g);
            ChkLmtAlFacturar(g); // told; the line stays
            g.SetCambioDBGrid(false);
        }
    } else if (UltimaColumna(g)) {
        if (g.CambioDBGrid()) {
            g.Editar();
            CalcularUltCampo(&g.f);
            g.ed.YaAplicoRecargo = g.f.Estado.YaAplicoRecargo;
            g.SetCambioDBGrid(g.f.Estado.CambioDBGrid);
            g.Post();
        }
        if (!ChkLmtAlFacturar(g)) {
            BorrarLinea(g);
            return Fin::Termina;
        }
    }
    return Fin::Sigue;
}

void Correr(TGrdFact& g, int nivel)
{
    if (!g.HayLineas())
        return;
    TEditorFacturador& ed = g.ed;
    const QString N = g.CampoActual();
    ed.CodArtCompuesto = TRCodArtCompuesto{};

    bool reejecutar = false;
    if (N == kCampoCodigo) {
        bool encontrado = false;
        if (ColumnaCodigo(g, encontrado, reejecutar) == Fin::Termina)
            return;
    } else if (N == kCampoCantidad) {
        ColumnaCantidad(g);
    } else if (N == QLatin1String("paquetes") && g.CambioDBGrid()) {
        ColumnaPaquetes(g);
        return;
    }
    if (Comunes(g, N, nivel) == Fin::Termina)
        return;
    if (reejecutar && nivel < kMaxReemplazosSeguidos && g.HayLineas()) {
        g.IrAColumna(ColCodigoArticulo);
        Correr(g, nivel + 1);
    }
}

} // namespace

void DBGrdFactOnColExitDefault(TGrdFact& g)
{
    g.PedirCeldaAnteriorTrasMover(false);
    Correr(g, 0);
}

bool ChkLmtAlFacturar(TGrdFact& g)
{
    if (g.ed.EsCompra || g.ed.ValorLmtMax == 0)
        return true;
    const quint8 tipo = g.f.Cab.Tipo;
    if ((FacturasDeVenta.contains(tipo) || Presupuestos.contains(tipo)) && g.f.Cab.TotalFinal > g.ed.ValorLmtMax) {
        g.Preguntas.Info(QStringLiteral("Ha superador el límite(") + FormatFloat(GetCDDefStr(), g.ed.ValorLmtMax) +
                         QStringLiteral(") de facturación."));
        return false;
    }
    return true;
}

void SetNroRenglon(TGrdFact& g)
{
    if (!g.HayLineas())
        return;
    g.Editar();
    g.Linea().NroRenglon = quint16(g.NroRegistro());
    g.Post();
}

bool ChkStockArt(TGrdFact& g, qint32 IdArt, qint32 IdDep, double Cant)
{
    // What other open editors hold of the article on vouchers that take it
    // out of stock.
    QStringList tipos;
    for (int t : ComprobantesDecStock.members())
        tipos << QString::number(t);
    QStringList sql{QStringLiteral("SELECT IFNULL(SUM(Cantidad), 0) AS Result"),
                    QStringLiteral("FROM TMP_ComprobanteDetalle"),
                    QStringLiteral("WHERE (Id_Entidad = %1)AND").arg(N(g.f.Cab.IdEntidad)),
                    QStringLiteral("      (Tipo IN (%1))AND")
                        .arg(tipos.isEmpty() ? QStringLiteral("NULL") : tipos.join(QLatin1Char(','))),
                    QStringLiteral("      NOT(Estado = 22)AND"),
                    QStringLiteral("      (Id_Articulo = %1)AND").arg(N(IdArt))};
    if (IdDep != 0)
        sql << QStringLiteral("      (Id_Deposito = %1)AND").arg(N(IdDep));
    sql << QStringLiteral("      NOT(Id_TmpComp = %1);").arg(N(g.ed.IdCompTmp()));
    const double R = Valor<double>(Lineas(sql, u"\r"));

    const double S = (IdDep != 0 && !StockSiempreGeneral()) ? GetStockDeposito(IdArt, IdDep) : GetStockGral(IdArt);
    TRArticulo A;
    GetRArticulo(ArtOrdXId, IdArt, A);
    const QString codigo = A.Codigo.str();
    const double resto = S - (Cant + R);
    const QString formato = GetCDUStr();
    const QString enDeposito = IdDep != 0 ? QStringLiteral(" en Deposito") : QString();
    if (resto < 0) {
        g.Preguntas.Error(QStringLiteral("Artículo (") + codigo + QStringLiteral(") no posee Stock suficiente\r") +
                          QStringLiteral("  Stock actual ") + enDeposito + QStringLiteral(" : ") +
                          FormatFloat(formato, S) + QStringLiteral("\r  Stock reservado : ") + FormatFloat(formato, R));
        return false;
    }
    if (IdDep != 0) {
        const double minimo = GetStockMinimoArticuloFROMDeposito(IdDep, IdArt);
        if (minimo != 0 && resto <= minimo)
            g.Preguntas.Info(QStringLiteral("Artículo (") + codigo + QStringLiteral(") en Stock Crítico") + enDeposito +
                             QStringLiteral(" : ") + FormatFloat(formato, resto));
    }
    return true;
}

} // namespace trv
