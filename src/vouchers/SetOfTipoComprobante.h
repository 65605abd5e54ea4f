#pragma once
// A set of the numbers 0..255: voucher types and voucher states are asked for
// by membership ("is this type a sales invoice?"), never by a list written at
// the point of use.
#include <QList>
#include <QString>
#include <QtGlobal>

#include <array>
#include <initializer_list>

namespace trv {

// A range of members with both ends included, for set literals:
// SetOfTipoComprobante{2, Rango{12, 14}, 44}.
struct Rango {
    int desde;
    int hasta;
};

class SetOfTipoComprobante {
public:
    struct Item {
        constexpr Item(int n) : desde(n), hasta(n) {}               // NOLINT: implicit on purpose
        constexpr Item(Rango r) : desde(r.desde), hasta(r.hasta) {} // NOLINT
        int desde;
        int hasta;
    };

    constexpr SetOfTipoComprobante() = default;
    constexpr SetOfTipoComprobante(std::initializer_list<Item> items)
    {
        for (const Item& it : items)
            for (int n = it.desde; n <= it.hasta; ++n)
                include(n);
    }

    // Numbers outside 0..255 are never members; adding one does nothing.
    constexpr bool contains(int n) const
    {
        return n >= 0 && n <= 255 && (m_bits[std::size_t(n / 64)] >> (n % 64)) & 1u;
    }
    constexpr void include(int n)
    {
        if (n >= 0 && n <= 255)
            m_bits[std::size_t(n / 64)] |= quint64(1) << (n % 64);
    }
    constexpr void exclude(int n)
    {
        if (n >= 0 && n <= 255)
            m_bits[std::size_t(n / 64)] &= ~(quint64(1) << (n % 64));
    }
    constexpr void clear() { m_bits = {}; }
    constexpr bool isEmpty() const { return m_bits == std::array<quint64, 4>{}; }
    int count() const;

    // Members in ascending order.
    QList<int> members() const;
    // Members grouped in runs, "2-6, 10, 12-14" (for messages and test output).
    QString toRangeText() const;

    constexpr SetOfTipoComprobante& operator+=(const SetOfTipoComprobante& o)
    {
        for (std::size_t i = 0; i < 4; ++i)
            m_bits[i] |= o.m_bits[i];
        return *this;
    }
    constexpr SetOfTipoComprobante& operator-=(const SetOfTipoComprobante& o)
    {
        for (std::size_t i = 0; i < 4; ++i)
            m_bits[i] &= ~o.m_bits[i];
        return *this;
    }
    constexpr SetOfTipoComprobante& operator*=(const SetOfTipoComprobante& o)
    {
        for (std::size_t i = 0; i < 4; ++i)
            m_bits[i] &= o.m_bits[i];
        return *this;
    }
    friend constexpr SetOfTipoComprobante operator+(SetOfTipoComprobante a, const SetOfTipoComprobante& b)
    {
        return a += b;
    }
    friend constexpr SetOfTipoComprobante operator-(SetOfTipoComprobante a, const SetOfTipoComprobante& b)
    {
        return a -= b;
    }
    friend constexpr SetOfTipoComprobante operator*(SetOfTipoComprobante a, const SetOfTipoComprobante& b)
    {
        return a *= b;
    }
    friend constexpr bool operator==(const SetOfTipoComprobante&, const SetOfTipoComprobante&) = default;

private:
    std::array<quint64, 4> m_bits{};
};

// Voucher states use the same kind of set.
using SetOfEstadoComprobante = SetOfTipoComprobante;

} // namespace trv
