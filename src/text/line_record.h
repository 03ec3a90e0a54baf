#pragma once
#include <cstddef>
#include <cstdint>

// How a line is laid out in memory. A line read from a file lies in a slab
// right after the line before it, so its links are short distances and its
// sizes small: the record is 8 bytes, where two pointers and two 32-bit
// sizes would be 24 (a million short lines took twice the memory). What
// does not fit is held elsewhere:
// - a link too far for 16 bits is held in the far-link table (a slab's
//   first and last lines, a line beside an edited one);
// - a line made by editing, the header and every line too long for a slab
//   keep 32-bit sizes and full links in a record in front of the line
//   (LineOwn), and its 16-bit capacity says so.
// The members below read and write like the plain fields they stand for
// (line->next, line->length = n); each knows its place in the record.

struct Line;

constexpr int16_t LINE_GAP_FAR = INT16_MIN;       // the link is held elsewhere
constexpr int16_t LINE_GAP_NONE = INT16_MIN + 1;  // no line (a narrowed-off end)
constexpr uint16_t LINE_OWN_SIZES = 0xFFFF;       // the sizes are in the LineOwn

// The record in front of a line with its own sizes.
struct LineOwn {
    Line* next;
    Line* previous;
    int32_t capacity;
    int32_t length;
};

enum class LineLinkSide : int { Next = 0, Previous = 1 };

// A link that is not a short distance (far, none, or in the LineOwn).
Line* line_far_link(const Line* line, LineLinkSide side);
// Points a line's link at another line (none for a narrowed-off end).
void line_set_link(Line* line, LineLinkSide side, Line* to);

template <LineLinkSide Side, size_t Offset>
struct [[gnu::packed]] LineLink {
    int16_t gap;

    LineLink(const LineLink&) = delete;   // a link means something only in its line

    Line* owner() const
    {
        return reinterpret_cast<Line*>(
            reinterpret_cast<char*>(const_cast<LineLink*>(this)) - Offset);
    }
    operator Line*() const
    {
        if (gap > LINE_GAP_NONE)
            return reinterpret_cast<Line*>(reinterpret_cast<char*>(owner()) + gap);
        return line_far_link(owner(), Side);
    }
    Line* operator->() const { return *this; }
    Line* operator=(Line* to)
    {
        // A short link replacing one that was not far is all there is to it.
        if (to && gap != LINE_GAP_FAR) {
            auto d = reinterpret_cast<char*>(to) - reinterpret_cast<char*>(owner());
            if (d > LINE_GAP_NONE && d <= INT16_MAX) {
                gap = static_cast<int16_t>(d);
                return to;
            }
        }
        line_set_link(owner(), Side, to);
        return to;
    }
    Line* operator=(const LineLink& other) { return *this = static_cast<Line*>(other); }
};

// A line's capacity: read only; the allocators set it.
struct [[gnu::packed]] LineCapacity {
    uint16_t raw;

    LineCapacity(const LineCapacity&) = delete;
    LineCapacity& operator=(const LineCapacity&) = delete;

    const LineOwn* own() const
    {
        return reinterpret_cast<const LineOwn*>(reinterpret_cast<const char*>(this) - 4) - 1;
    }
    operator int32_t() const { return raw == LINE_OWN_SIZES ? own()->capacity : raw; }
};

struct [[gnu::packed]] LineLength {
    uint16_t raw;

    LineLength(const LineLength&) = delete;

    bool own_sizes() const
    {
        return reinterpret_cast<const LineCapacity*>(reinterpret_cast<const char*>(this) - 2)->raw
               == LINE_OWN_SIZES;
    }
    LineOwn* own() const
    {
        return reinterpret_cast<LineOwn*>(
                   reinterpret_cast<char*>(const_cast<LineLength*>(this)) - 6) - 1;
    }
    operator int32_t() const { return own_sizes() ? own()->length : raw; }
    int32_t operator=(int32_t n)
    {
        if (own_sizes())
            own()->length = n;
        else
            raw = static_cast<uint16_t>(n);
        return n;
    }
    int32_t operator=(const LineLength& other) { return *this = static_cast<int32_t>(other); }
    int32_t operator+=(int32_t n) { return *this = *this + n; }
    int32_t operator-=(int32_t n) { return *this = *this - n; }
    int32_t operator++() { return *this += 1; }
    int32_t operator--() { return *this -= 1; }
    int32_t operator++(int)
    {
        int32_t was = *this;
        *this = was + 1;
        return was;
    }
    int32_t operator--(int)
    {
        int32_t was = *this;
        *this = was - 1;
        return was;
    }
};

// One text line: a circular doubly-linked list per buffer, closed by a
// header line that holds no text. The line break itself is not stored.
struct [[gnu::packed]] Line {
    LineLink<LineLinkSide::Next, 0> next;           // the following line
    LineLink<LineLinkSide::Previous, 2> previous;   // the preceding line
    LineCapacity capacity;    // bytes available in text
    LineLength length;        // bytes in use, 0 <= length <= capacity
    unsigned char text[];     // capacity bytes, code-page characters, no terminator
};

static_assert(offsetof(Line, next) == 0 && offsetof(Line, previous) == 2 &&
              offsetof(Line, capacity) == 4 && offsetof(Line, length) == 6 &&
              offsetof(Line, text) == 8 && sizeof(Line) == 8);

// A line in a slab has at most this many bytes of room; a longer one has
// its own sizes.
constexpr int32_t LINE_SMALL_MOST = 0x3FFF;
// Bytes in front of a line's text in a line with its own sizes.
constexpr size_t LINE_OWN_LEAD = sizeof(LineOwn) + sizeof(Line);

// Whether a line has its own sizes (and so a LineOwn in front).
inline bool line_owns_sizes(const Line* line)
{
    return line->capacity.raw == LINE_OWN_SIZES;
}
// The block a line with its own sizes was allocated as.
inline void* line_own_block(Line* line)
{
    return reinterpret_cast<LineOwn*>(line) - 1;
}
// Makes a line with its own sizes of a block of at least LINE_OWN_LEAD +
// capacity bytes; it is linked to itself.
Line* line_in_block(void* block, int32_t capacity, int32_t length);
// Makes a small line (capacity at most LINE_SMALL_MOST) of the memory at
// record; it is linked to itself.
Line* line_small_at(void* record, int32_t capacity, int32_t length);
