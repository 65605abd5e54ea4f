#pragma once
// The per-rate VAT figures of a payment, reviewed and corrected by the
// operator: seven slots, slot k for the rate of id k, each with a taxable
// base and its VAT, the totals of both, and the write-back into the
// payment's array of VAT rows.
//
// The rate table is expected to hold the ids 1 to 7 in ascending order:
// the totals and the write-back walk the slots by the position of the rate
// rows (the i-th row uses slot i), while captions, loaded values and the
// VAT of a base use the slot of the rate id.
#include "vouchers/TComprobantes.h"

#include <QList>
#include <QString>
#include <QtGlobal>
#include <array>
#include <functional>

namespace trv {

// One VAT rate of the active company: a row of TasasIva.
struct TRTasaIVA {
    quint8 IdTasaIVA = 0;
    qint64 IdEntidad = 0;
    QString Descripcion;
    double PorcIVA = 0;
    bool Activo = false;

    friend bool operator==(const TRTasaIVA&, const TRTasaIVA&) = default;
};

// The rates of the active company, in id order (at most 255).
QList<TRTasaIVA> LeerTasasIVAEntidad();

class TTasasIVATotales {
public:
    static constexpr int kSlots = 7;

    // `porcTasa` answers the rate of an id for rows added on write-back.
    TTasasIVATotales(QList<TRTasaIVA> tasas, std::function<double(quint8)> porcTasa);

    const QList<TRTasaIVA>& Tasas() const { return m_tasas; }
    static bool EsSlot(int k) { return k >= 1 && k <= kSlots; }

    // The values of slot k (1..7); 0 outside.
    double Base(int k) const;
    double IVA(int k) const;
    void SetBase(int k, double v);
    void SetIVA(int k, double v);

    // The used rows of the array into the slots of their rate ids.
    void Cargar(const TARCompIVA& a);
    // Leaving the base of slot k: its VAT at the rate of id k.
    void SalirBase(int k);
    // Bases and VAT of the slots 1 .. number of rate rows.
    double TotalBases() const;
    double TotalIVA() const;
    // The slots into the array (see the header).
    void Escribir(TARCompIVA& a) const;

private:
    QList<TRTasaIVA> m_tasas;
    std::function<double(quint8)> m_porcTasa;
    std::array<double, kSlots + 1> m_base{};
    std::array<double, kSlots + 1> m_iva{};
};

} // namespace trv
