/*
 * Reads the active company's VAT rates and keeps an editable base and VAT amount for each rate id.
 * Cargar copies a payment's VAT rows into the slots, the setters and SalirBase change them, and
 * Escribir puts the result back into the array. The totals and Escribir go through the rate list,
 * so a slot whose id has no rate there is neither added nor written.
 */
#include "treasury/TasasIVATotales.h"

#include "core/data/DataModule.h"
#include "core/data/LecturaValores.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace trv {

// Inactive rates are returned too, with Activo telling them apart. With no rows the list is empty,
// and the totals are then 0.
QList<TRTasaIVA> LeerTasasIVAEntidad()
{
    QList<TRTasaIVA> r;
    QSqlQuery q = Conexion().query(QStringLiteral("SELECT Id_TasaIVA, Id_Entidad, Descripcion, PorcIVA, Activo\n"
                                                  "FROM TasasIva\nWHERE (Id_Entidad = %1)\n"
                                                  "ORDER BY Id_TasaIVA\nLIMIT 255")
                                       .arg(GetIdEntidadActiva()));
    while (q.next()) {
        const Fila f(q.record());
        TRTasaIVA t;
        t.IdTasaIVA = quint8(f.u("Id_TasaIVA"));
        t.IdEntidad = f.i64("Id_Entidad");
        t.Descripcion = f.s("Descripcion");
        t.PorcIVA = f.d("PorcIVA");
        t.Activo = f.b("Activo");
        r.append(t);
    }
    return r;
}

TTasasIVATotales::TTasasIVATotales(QList<TRTasaIVA> tasas, std::function<double(quint8)> porcTasa)
    : m_tasas(std::move(tasas)), m_porcTasa(std::move(porcTasa))
{}

double TTasasIVATotales::Base(int k) const { return EsSlot(k) ? m_base[std::size_t(k)] : 0.0; }

double TTasasIVATotales::IVA(int k) const { return EsSlot(k) ? m_iva[std::size_t(k)] : 0.0; }

void TTasasIVATotales::SetBase(int k, double v)
{
    if (EsSlot(k))
        m_base[std::size_t(k)] = v;
}

void TTasasIVATotales::SetIVA(int k, double v)
{
    if (EsSlot(k))
        m_iva[std::size_t(k)] = v;
}

// Rows with id 0 are free places in the array. Slots without a row keep their earlier values, and
// if an id is repeated the last row wins.
void TTasasIVATotales::Cargar(const TARCompIVA& a)
{
    for (const TRCompIVA& r : a) {
        if (r.IdTasaIVA == 0 || !EsSlot(r.IdTasaIVA))
            continue;
        SetBase(r.IdTasaIVA, r.BaseImp);
        SetIVA(r.IdTasaIVA, r.ImporteIVA);
    }
}

// Replaces any VAT typed by hand: a base of 1000 at 21 gives 210, unrounded. An id missing from
// the rate list leaves the VAT as it was.
void TTasasIVATotales::SalirBase(int k)
{
    for (const TRTasaIVA& t : m_tasas) {
        if (t.IdTasaIVA == k) {
            SetIVA(k, Base(k) * t.PorcIVA / 100.0);
            return;
        }
    }
}

// Every rate walks the slot of its own id, so a table whose ids are not 1 to
// 7 in order still adds and writes each slot with its own rate; rates
// without a slot are left out.
double TTasasIVATotales::TotalBases() const
{
    double s = 0;
    for (const TRTasaIVA& t : m_tasas)
        s += Base(t.IdTasaIVA);
    return s;
}

double TTasasIVATotales::TotalIVA() const
{
    double s = 0;
    for (const TRTasaIVA& t : m_tasas)
        s += IVA(t.IdTasaIVA);
    return s;
}

// Updates the row a rate already has, or takes the first free one if its base is not 0. A base of
// 0 clears the row, whatever its VAT.
void TTasasIVATotales::Escribir(TARCompIVA& a) const
{
    for (const TRTasaIVA& t : m_tasas) {
        const quint8 r = t.IdTasaIVA;
        if (r == 0 || !EsSlot(r))
            continue;
        const double base = Base(r);
        const double iva = IVA(r);
        TRCompIVA* fila = nullptr;
        for (TRCompIVA& x : a)
            if (x.IdTasaIVA == r) {
                fila = &x;
                break;
            }
        if (fila) {
            if (base != 0) {
                // PorcIVA stays as the row had it; m_porcTasa is asked only for new rows.
                fila->BaseImp = base;
                fila->ImporteIVA = iva;
            } else {
                *fila = TRCompIVA{};
            }
            continue;
        }
        if (base == 0)
            continue;
        for (TRCompIVA& x : a)
            if (x.IdTasaIVA == 0) {
                x.IdTasaIVA = r;
                x.PorcIVA = m_porcTasa ? m_porcTasa(r) : 0.0;
                x.BaseImp = base;
                x.ImporteIVA = iva;
                break;
            }
    }
}

} // namespace trv
