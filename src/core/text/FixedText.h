#pragma once
// Building blocks of the plain records in which business data travels between
// units: a text with a fixed capacity that cuts what does not fit, and a
// fixed-size array indexed from 1 whose index is checked.
//
// Both are trivially copyable: a record made of them and of numbers is copied
// whole by assignment and cleared by assigning a value-initialised record.
#include <QString>
#include <QStringView>

#include <array>
#include <cstddef>
#include <string>
#include <stdexcept>
#include <type_traits>

namespace trv {

// Text of at most N characters. Assigning a longer value keeps its first N
// characters (a character outside the basic plane counts as one and is never
// split). A default or cleared value is empty.
template <int N>
class FixedText {
    static_assert(N > 0 && N < 65536);

public:
    static constexpr int capacity = N;

    FixedText() = default;
    FixedText(const QString& s) { assign(s); }                       // NOLINT: implicit on purpose
    FixedText(const char* utf8) { assign(QString::fromUtf8(utf8)); } // NOLINT

    FixedText& operator=(const QString& s)
    {
        assign(s);
        return *this;
    }
    FixedText& operator=(const char* utf8)
    {
        assign(QString::fromUtf8(utf8));
        return *this;
    }

    QString str() const { return QString(reinterpret_cast<const QChar*>(m_data.data()), m_len); }
    operator QString() const { return str(); } // NOLINT
    // The text held, without a copy (valid while the value lives).
    QStringView view() const { return QStringView(reinterpret_cast<const QChar*>(m_data.data()), m_len); }

    // Number of UTF-16 units held (equal to the characters for every text
    // the host's code page can hold).
    int size() const { return m_len; }
    bool isEmpty() const { return m_len == 0; }
    void clear() { *this = FixedText(); }

    friend bool operator==(const FixedText& a, const FixedText& b) { return a.str() == b.str(); }
    friend bool operator==(const FixedText& a, const QString& b) { return a.str() == b; }

private:
    void assign(const QString& s)
    {
        m_data.fill(0);
        int units = 0;
        int chars = 0;
        const int n = int(s.size());
        while (units < n && chars < N) {
            const int step =
                (s.at(units).isHighSurrogate() && units + 1 < n && s.at(units + 1).isLowSurrogate()) ? 2 : 1;
            if (units + step > N)
                break; // a pair that would not fit whole
            units += step;
            ++chars;
        }
        for (int i = 0; i < units; ++i)
            m_data[std::size_t(i)] = s.at(i).unicode();
        m_len = decltype(m_len)(units);
    }

    // Room for N characters; a pair outside the basic plane takes two units,
    // so a text of such characters holds fewer of them.
    std::array<char16_t, std::size_t(N)> m_data{};
    quint16 m_len = 0;
};

// Fixed-size array with indexes 1..N; an index outside that range throws
// std::out_of_range instead of touching a neighbour's memory.
template <typename T, int N>
class Array1 {
    static_assert(N > 0);

public:
    static constexpr int count = N;

    T& operator[](int i)
    {
        check(i);
        return m_items[std::size_t(i - 1)];
    }
    const T& operator[](int i) const
    {
        check(i);
        return m_items[std::size_t(i - 1)];
    }

    static constexpr int low() { return 1; }
    static constexpr int high() { return N; }
    static constexpr int size() { return N; }

    T* begin() { return m_items.data(); }
    T* end() { return m_items.data() + N; }
    const T* begin() const { return m_items.data(); }
    const T* end() const { return m_items.data() + N; }

    friend bool operator==(const Array1&, const Array1&) = default;

private:
    static void check(int i)
    {
        if (i < 1 || i > N)
            throw std::out_of_range("array index outside 1.." + std::to_string(N) + ": " + std::to_string(i));
    }
    std::array<T, std::size_t(N)> m_items{};
};

} // namespace trv
