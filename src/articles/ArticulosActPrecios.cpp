/*
 * Holds the six price rows of one article in memory and converts between cost, surcharge, net
 * price and final price until a single UPDATE writes them. Abrir fills two copies of the row:
 * m_art takes the edits, while m_leido stays as read, both to find the changed columns and to
 * undo. The caller sets NuevoCosto, on which surcharges and prices depend, and CostoEditado, which
 * is what gets stored as the cost. Aceptar writes only after a pending change has also been
 * recalculated. ActualizaAutoPreciosXNuevoCostoArticulo drives the same object without a dialog.
 */
#include "articles/ArticulosActPrecios.h"

#include "articles/ArticulosColumnas.h"
#include "core/data/ConsultasImpositivas.h"
#include "core/data/Consulta.h"
#include "core/data/DataModule.h"
#include "core/data/Permisos.h"
#include "core/text/Decimal.h"
#include "core/text/SqlTexto.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>

namespace trv {

namespace {

// The surcharge and price columns of each row, in the record and in the table.
using CampoArt = double TRArticulo::*;
// Index n means the same row here, in kPrecios and in kTiposPrecioFilas, and ColumnaFila builds
// the column name from it. Reordering the entries would store one row's surcharge under another
// row's column.
constexpr std::array<CampoArt, kFilasPrecios> kRecargos = {&TRArticulo::Recargos1, &TRArticulo::Recargos2,
                                                           &TRArticulo::Recargos3, &TRArticulo::Recargos4,
                                                           &TRArticulo::Recargos5, &TRArticulo::Recargos6};
constexpr std::array<CampoArt, kFilasPrecios> kPrecios = {&TRArticulo::PrecioVenta1, &TRArticulo::PrecioVenta2,
                                                          &TRArticulo::PrecioVenta3, &TRArticulo::PrecioVenta4,
                                                          &TRArticulo::PrecioVenta5, &TRArticulo::PrecioVenta6};

// Rows count from 0 and columns from 1: base "Recargos" with n = 0 gives Recargos1.
QString ColumnaFila(const char* base, int n) { return QLatin1String(base) + QString::number(n + 1); }

// A real as it reads in a header: its decimal digits, the regional separator.
QString Numero(double v) { return DecimalNumber::FromDouble(v).plain(DecimalSeparator()); }

// At most one of these two tests holds, because each needs the other tax to be exactly 0. A
// negative amount satisfies neither.
bool IntFijo(const TRArticulo& a) { return a.ImpIntFijo > 0 && a.ImpIntPorc == 0; }
bool IntPorc(const TRArticulo& a) { return a.ImpIntFijo == 0 && a.ImpIntPorc > 0; }

} // namespace

bool TModeloActPrecios::Abrir(qint32 IdArt)
{
    // Cleared before any return, so a failed open does not leave the previous article's prices in
    // m_art.
    m_art = TRArticulo{};
    m_pendiente = false;
    if (IdArt == 0)
        return false;
    QSqlQuery q = Conexion().query(ColumnasArticulo().selectPorClave(IdArt));
    if (!q.next())
        return false;
    ColumnasArticulo().leer(q.record(), m_art);
    m_leido = m_art;
    // The taxed, tax and final amounts are not computed here; they need a CalcularImportes(1) once
    // the row is open.
    FactorIva = GetPorcTasaIva(m_art.IdTasaIva);
    return true;
}

double TModeloActPrecios::Recargo(int n) const { return m_art.*kRecargos[size_t(n)]; }
double TModeloActPrecios::Precio(int n) const { return m_art.*kPrecios[size_t(n)]; }

void TModeloActPrecios::SetRecargo(int n, double v)
{
    m_art.*kRecargos[size_t(n)] = v;
    m_pendiente = true;
}

void TModeloActPrecios::SetPrecio(int n, double v)
{
    m_art.*kPrecios[size_t(n)] = v;
    m_pendiente = true;
}

// With a surcharge of 50 and a cost of 200 the price is (0.5 + 1) x 200 = 300.
void TModeloActPrecios::PrecioDesdeRecargo(int n) { SetPrecio(n, (Recargo(n) / 100 + 1) * NuevoCosto); }

void TModeloActPrecios::RecargoDesdePrecio(int n)
{
    // A price of 300 over a cost of 200 gives 1.5, hence a surcharge of 50. A cost of 0 avoids the
    // division and gives a surcharge of -100.
    const double cociente = NuevoCosto == 0 ? 0 : Precio(n) / NuevoCosto;
    SetRecargo(n, (cociente - 1) * 100);
}

// Works on all six rows at once and changes only the derived amounts, never m_art. Mode 2 reads
// every row's final amount, so all six must be filled beforehand, not just the one typed.
void TModeloActPrecios::CalcularImportes(int Modo)
{
    const double r = FactorIva;
    const double g = m_art.GravadoIVA;
    const double f = m_art.ImpIntFijo;
    const double p = m_art.ImpIntPorc;
    // The internal tax that applies: fixed, or a percentage of the taxed
    // amount; none when both or neither are set.
    const double fijo = IntFijo(m_art) ? f : 0;
    const double porc = IntPorc(m_art) ? p : 0;
    for (size_t n = 0; n < size_t(kFilasPrecios); ++n) {
        double neto = Precio(int(n));
        if (Modo == 1) {
            m_grav[n] = neto * g / 100;
        } else if (Modo == 2) {
            // final = net + net x g% x (r + porc)% + fijo
            const double divisor = 1 + g / 100 * (r + porc) / 100;
            // With 50 % taxed, VAT 21 and internal tax 10 %, the divisor is 1 + 0.5 x 0.31 =
            // 1.155. A final of 115.5 then gives net 100, taxed 50, VAT 10.5 and internal tax 5,
            // which add up to 115.5 again.
            neto = divisor == 0 ? 0 : (m_final[n] - fijo) / divisor;
            m_grav[n] = neto * g / 100;
        } else {
            // The net is rebuilt from the taxed amount; with nothing taxed that would divide by 0,
            // so the stored net price is taken.
            neto = g == 0 ? neto : m_grav[n] * 100 / g;
        }
        m_iva[n] = m_grav[n] * r / 100;
        m_impInt[n] = IntFijo(m_art) ? fijo : IntPorc(m_art) ? m_grav[n] * porc / 100 : 0;
        m_final[n] = neto + m_iva[n] + m_impInt[n];
    }
}

void TModeloActPrecios::CalcularXCosto()
{
    for (int n = 0; n < kFilasPrecios; ++n)
        PrecioDesdeRecargo(n);
    // Runs after the loop because mode 1 reads the prices the loop has just set.
    CalcularImportes(1);
    ReCalculoPrecios = true;
}

void TModeloActPrecios::CalcularXVenta()
{
    for (int n = 0; n < kFilasPrecios; ++n)
        RecargoDesdePrecio(n);
    CalcularImportes(1);
    ReCalculoPrecios = true;
}

void TModeloActPrecios::SalirRecargo(int n, bool CalculaAlEditar)
{
    if (!CalculaAlEditar)
        return;
    PrecioDesdeRecargo(n);
    ReCalculoPrecios = true;
    CalcularImportes(1);
}

void TModeloActPrecios::SalirPrecio(int n, bool CalculaAlEditar)
{
    if (!CalculaAlEditar)
        return;
    RecargoDesdePrecio(n);
    ReCalculoPrecios = true;
    CalcularImportes(1);
}

void TModeloActPrecios::SalirFinal(int n)
{
    // Must come first: the price below is derived from the taxed amount this call works back from
    // the typed final.
    CalcularImportes(2);
    const double g = m_art.GravadoIVA;
    // The net price the typed final price comes from.
    SetPrecio(n, g == 0 ? 0 : m_grav[size_t(n)] * 100 / g);
    // Comes last, since it divides the price just set by NuevoCosto.
    RecargoDesdePrecio(n);
}

QString TModeloActPrecios::EncabezadoGravado() const
{
    return QStringLiteral("Gravado\n") + Numero(m_art.GravadoIVA) + QStringLiteral(" %");
}

QString TModeloActPrecios::EncabezadoIva() const
{
    return QStringLiteral("IVA \n") + FormatFloat(GetCDDefStr(), FactorIva) + QStringLiteral(" %");
}

QString TModeloActPrecios::EncabezadoImpInt() const
{
    if (IntFijo(m_art))
        return QStringLiteral("Imp.Int Fijo");
    return QStringLiteral("Imp.Int% \n") + FormatFloat(GetCDDefStr(), m_art.ImpIntPorc);
}

TModeloActPrecios::TAceptar TModeloActPrecios::Aceptar(const TPreguntasPantalla& Preguntas)
{
    if (!m_pendiente)
        return TAceptar::Aceptado;
    if (!ReCalculoPrecios) {
        Preguntas.Aviso(MsgKind::Information, kMsjNoRecalculo);
        return TAceptar::SigueAbierto;
    }
    // In ModoAuto the test stops before PedirConfirmacion, so the question is never called.
    if (!ModoAuto && !Preguntas.PedirConfirmacion(kPregActualizaPrecios)) {
        Cancelar();
        return TAceptar::Cancelado;
    }
    // One statement: the prices that changed, the new cost and the date.
    QStringList sets;
    // Values are compared exactly with the row as read, so a price changed and then set back to
    // its old value is left out.
    for (int n = 0; n < kFilasPrecios; ++n) {
        if (Recargo(n) != m_leido.*kRecargos[size_t(n)])
            sets << ColumnaFila("Recargos", n) + QStringLiteral(" = ") + RealMySqlStr(CDecDB, Recargo(n));
        if (Precio(n) != m_leido.*kPrecios[size_t(n)])
            sets << ColumnaFila("PrecioVenta", n) + QStringLiteral(" = ") + RealMySqlStr(CDecDB, Precio(n));
    }
    // These two are always added, so the SET list is never empty even when no price differs.
    sets << QStringLiteral("CostoUltimaCompra = ") + RealMySqlStr(CDecDB, CostoEditado)
         << QStringLiteral("FechaCambioPrecio = CURDATE()");
    Conexion().exec(
        Lineas({QStringLiteral("UPDATE Articulos"), QStringLiteral("  SET ") + sets.join(QStringLiteral(",\n      ")),
                QStringLiteral("WHERE (Id_Articulo = ") + N(m_art.IdArticulo) + QStringLiteral(");")}));
    m_art.CostoUltimaCompra = CostoEditado;
    // The written row becomes the new reference: a later Cancelar returns to it, and a second
    // Aceptar without edits writes nothing.
    m_leido = m_art;
    m_pendiente = false;
    return TAceptar::Aceptado;
}

void TModeloActPrecios::Cancelar()
{
    m_art = m_leido;
    m_pendiente = false;
}

bool ActualizaAutoPreciosXNuevoCostoArticulo(qint32 IdArt, double NuevoCostoCompra)
{
    if (IdArt == 0)
        return false;
    TModeloActPrecios m;
    m.ModoAuto = true;
    m.NuevoCosto = NuevoCostoCompra;
    m.CostoEditado = NuevoCostoCompra;
    if (!m.Abrir(IdArt))
        return false;
    m.CalcularImportes(1);
    m.CalcularXCosto();
    // Empty questions are enough here: CalcularXCosto has set ReCalculoPrecios, so no notice is
    // given, and ModoAuto skips the confirmation. It has also marked the row pending, so the cost
    // and date are written even if the prices come out equal.
    m.Aceptar({});
    return true;
}

QList<TRTipoPrecio> TiposDePreciosOfrecidos()
{
    const bool conCosto = ChkPermiso(kPermisoVerCosto, false);
    // The parentheses around Activo let the optional AND follow without a space.
    QSqlQuery q = Conexion().query(
        Lineas({QStringLiteral("SELECT Tipo, Nombre"), QStringLiteral("FROM TipoDePrecios"),
                QStringLiteral("WHERE (Activo)") + (conCosto ? QString() : QStringLiteral("AND NOT(Tipo = 1)")),
                QStringLiteral("ORDER BY Tipo;")}));
    QList<TRTipoPrecio> l;
    while (q.next()) {
        const Fila f(q.record());
        l.append({quint8(f.i64("Tipo")), f.s("Nombre")});
    }
    return l;
}

} // namespace trv
