// Display columns over runs of characters: the fast form of a walk with
// Codec::advance, for lines far too long to walk on every keystroke.
#include "text/characters.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace {

constexpr uint64_t kOnes = 0x0101010101010101ull;
constexpr uint64_t kHigh = 0x8080808080808080ull;

uint64_t load8(const unsigned char* p)
{
    uint64_t x;
    std::memcpy(&x, p, sizeof x);
    return x;
}

// Whether any of the eight bytes is below n (n <= 128), above n (n < 128),
// equal to b.
bool any_below(uint64_t x, unsigned n) { return ((x - kOnes * n) & ~x & kHigh) != 0; }
bool any_above(uint64_t x, unsigned n) { return (((x + kOnes * (127 - n)) | x) & kHigh) != 0; }
bool any_equal(uint64_t x, unsigned char b)
{
    const uint64_t y = x ^ (kOnes * b);
    return ((y - kOnes) & ~y & kHigh) != 0;
}

// Eight characters of a cell each: no tab, no control, and in UTF-8 no
// byte past ASCII.
bool plain8(uint64_t x, bool utf8)
{
    if (any_below(x, 0x20))
        return false;
    return utf8 ? !any_above(x, 0x7E) : !any_equal(x, 0x7F);
}

// The code point of a well-formed two- or three-byte sequence at p (n bytes
// left), its length in *bytes; -1 for anything else.
int32_t short_sequence(const unsigned char* p, int32_t n, int32_t* bytes)
{
    const int32_t b0 = p[0];
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        if (n < 2 || (p[1] & 0xC0) != 0x80)
            return -1;
        *bytes = 2;
        return ((b0 & 0x1F) << 6) | (p[1] & 0x3F);
    }
    if (b0 < 0xE0 || b0 > 0xEF || n < 3 || (p[1] & 0xC0) != 0x80 || (p[2] & 0xC0) != 0x80)
        return -1;
    const int32_t cp = ((b0 & 0x0F) << 12) | ((p[1] & 0x3F) << 6) | (p[2] & 0x3F);
    if (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF))
        return -1;   // overlong, or a surrogate: invalid bytes
    *bytes = 3;
    return cp;
}

// Cells of each BMP code point away from a line's start, plus one; 0 not
// yet known, kSlow where the table cannot say.
constexpr unsigned char kSlow = 0xFF;
std::array<unsigned char, 0x10000>& bmp_table()
{
    static std::array<unsigned char, 0x10000> table{};
    return table;
}

} // namespace

int Codec::bmp_cells(const unsigned char* text, int32_t length, int32_t offset, int32_t* bytes) const
{
    const int32_t cp = short_sequence(text + offset, length - offset, bytes);
    if (cp < 0)
        return -1;
    unsigned char& entry = bmp_table()[static_cast<size_t>(cp)];
    if (entry == 0) {
        // Filled from the character-by-character answer, so the two agree.
        const int cells = unicode_cells(text, length, offset);
        const bool same = this->length(text, length, offset) == *bytes && cells >= 0 && cells < 0x7F;
        entry = same ? static_cast<unsigned char>(cells + 1) : kSlow;
    }
    return entry == kSlow ? -1 : entry - 1;
}

int32_t Codec::reach(const unsigned char* text, int32_t length, int32_t from, int32_t to, int32_t col,
                     int32_t limit, int tab, int32_t* start_col) const
{
    to = std::min(to, length);
    int32_t i = from;
    while (i < to) {
        if (i + 8 <= to && int64_t{col} + 8 <= limit && plain8(load8(text + i), utf8_)) {
            i += 8;
            col += 8;
            continue;
        }
        int32_t bytes = 1;
        int cells = -1;
        // At a line's start a mark is drawn on a base of its own: the slow way.
        if (utf8_ && text[i] >= 0x80 && i > 0)
            cells = bmp_cells(text, length, i, &bytes);
        int32_t after;
        if (cells >= 0) {
            after = col + cells;
        } else {
            after = advance(text, length, i, col, tab);
            bytes = this->length(text, length, i);
        }
        if (after > limit)
            break;
        col = after;
        i += bytes;
    }
    *start_col = col;
    return i;
}
