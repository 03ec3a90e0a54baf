#pragma once
#include <cstddef>

struct Line;

// The links of small lines that do not fit in 16 bits, by line: an open
// table with linear probing, grown at three quarters full. Few lines need
// one (a slab's first and last, lines beside edited ones), so a lookup is
// rare; an entry costs 24 bytes.
struct FarLink {
    const Line* line;     // none: an empty slot
    Line* link[2];        // next, previous; meaningful where the line's gap says far
};

// The newest entries are kept in front of the table, the oldest of them
// moving into it to make room: a line rebuilt in place (a replace) is
// linked far to the next line only until that one is rebuilt in turn, and
// such short-lived entries come and go there without hashing.
constexpr int FAR_LINK_FRONT = 4;

struct FarLinkTable {
    FarLink front[FAR_LINK_FRONT] = {};
    int oldest = 0;       // the front entry to move into the table next
    FarLink* slots = nullptr;
    size_t mask = 0;      // slots - 1 (a power of two less one), 0 when none
    size_t count = 0;
};

// The table proper, behind the front (far_links.cpp).
FarLink* far_link_find_behind(FarLinkTable& table, const Line* line);
FarLink* far_link_add_behind(FarLinkTable& table, const Line* line);
void far_link_erase_behind(FarLinkTable& table, FarLink* entry);

// The entry of a line, or none.
inline FarLink* far_link_find(FarLinkTable& table, const Line* line)
{
    for (FarLink& e : table.front)
        if (e.line == line)
            return &e;
    return table.count ? far_link_find_behind(table, line) : nullptr;
}

// A new entry for a line that has none; none only when the table is full
// and cannot grow.
inline FarLink* far_link_add(FarLinkTable& table, const Line* line)
{
    for (FarLink& e : table.front)
        if (!e.line) {
            e.line = line;
            e.link[0] = e.link[1] = nullptr;
            return &e;
        }
    return far_link_add_behind(table, line);
}

// Removes a line's entry, if it has one.
inline void far_link_erase(FarLinkTable& table, const Line* line)
{
    for (FarLink& e : table.front)
        if (e.line == line) {
            e.line = nullptr;
            return;
        }
    if (table.count)
        if (FarLink* e = far_link_find_behind(table, line))
            far_link_erase_behind(table, e);
}

// Frees the table.
void far_link_clear(FarLinkTable& table);
