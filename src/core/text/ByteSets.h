#pragma once
// Small fixed sets shared by the utility units: sets of byte (voucher types,
// states), sets of character codes 0-255, the set of 2048 flags made of eight
// sets of byte, and the fixed array of 255 integers.
#include <array>
#include <bitset>
#include <initializer_list>

namespace trv {

// Numbers 0 to 255.
using TSetOfByte = std::bitset<256>;
// Character codes 0 to 255; a character with a higher code never belongs.
using TSetOfChar = std::bitset<256>;
// Numbers 0 to 2047: number N is member N mod 256 of set N div 256.
using TipoSet2048 = std::array<TSetOfByte, 8>;
using TArrayOfInt = std::array<int, 255>;

// A set of byte (or of character codes) with the given members; numbers
// outside 0-255 are ignored.
inline TSetOfByte SetOfByte(std::initializer_list<int> members)
{
    TSetOfByte s;
    for (int m : members)
        if (m >= 0 && m < 256)
            s.set(size_t(m));
    return s;
}

// Members from `first` to `last`, both included.
inline TSetOfByte SetOfByteRange(int first, int last)
{
    TSetOfByte s;
    for (int m = first; m <= last; ++m)
        if (m >= 0 && m < 256)
            s.set(size_t(m));
    return s;
}

} // namespace trv
