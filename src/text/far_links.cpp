#include "text/far_links.h"

#include <cstdint>
#include <cstdlib>

namespace {

constexpr size_t LEAST_SLOTS = 64;

size_t slot_of(const FarLinkTable& table, const Line* line)
{
    // Lines lie at least 8 bytes apart; Fibonacci hashing spreads them.
    auto key = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(line));
    return static_cast<size_t>((key * 0x9E3779B97F4A7C15ull) >> 20) & table.mask;
}

// Moves every entry into a table of the given number of slots; false when
// there is no memory for it (the table stays as it was).
bool resize(FarLinkTable& table, size_t slots)
{
    auto* fresh = static_cast<FarLink*>(std::calloc(slots, sizeof(FarLink)));
    if (!fresh)
        return false;
    FarLink* old = table.slots;
    size_t old_slots = old ? table.mask + 1 : 0;
    table.slots = fresh;
    table.mask = slots - 1;
    for (size_t i = 0; i < old_slots; ++i) {
        if (!old[i].line)
            continue;
        size_t s = slot_of(table, old[i].line);
        while (fresh[s].line)
            s = (s + 1) & table.mask;
        fresh[s] = old[i];
    }
    std::free(old);
    return true;
}

} // namespace

FarLink* far_link_find_behind(FarLinkTable& table, const Line* line)
{
    for (size_t s = slot_of(table, line);; s = (s + 1) & table.mask) {
        if (table.slots[s].line == line)
            return &table.slots[s];
        if (!table.slots[s].line)
            return nullptr;
    }
}

namespace {

// An entry in the table proper; none when it is full and cannot grow.
FarLink* table_put(FarLinkTable& table, const FarLink& entry)
{
    size_t slots = table.slots ? table.mask + 1 : 0;
    if ((table.count + 1) * 4 > slots * 3 && !resize(table, slots ? slots * 2 : LEAST_SLOTS)) {
        // Without memory to grow, a table with an empty slot left still
        // takes the entry; one slot always stays empty to end a probe.
        if (table.count + 2 > slots)
            return nullptr;
    }
    size_t s = slot_of(table, entry.line);
    while (table.slots[s].line)
        s = (s + 1) & table.mask;
    table.slots[s] = entry;
    ++table.count;
    return &table.slots[s];
}

} // namespace

FarLink* far_link_add_behind(FarLinkTable& table, const Line* line)
{
    // The front is full: its oldest entry moves into the table.
    FarLink* room = &table.front[table.oldest];
    if (!table_put(table, *room)) {
        FarLink fresh{line, {nullptr, nullptr}};
        return table_put(table, fresh);
    }
    table.oldest = (table.oldest + 1) % FAR_LINK_FRONT;
    room->line = line;
    room->link[0] = room->link[1] = nullptr;
    return room;
}

void far_link_erase_behind(FarLinkTable& table, FarLink* entry)
{
    // Backward-shift deletion: entries after the hole that would no longer
    // be reached from their home slot move into it.
    size_t hole = static_cast<size_t>(entry - table.slots);
    for (size_t s = (hole + 1) & table.mask; table.slots[s].line; s = (s + 1) & table.mask) {
        size_t home = slot_of(table, table.slots[s].line);
        bool reachable = hole <= s ? (home > hole && home <= s) : (home > hole || home <= s);
        if (!reachable) {
            table.slots[hole] = table.slots[s];
            hole = s;
        }
    }
    table.slots[hole] = FarLink{};
    --table.count;
}

void far_link_clear(FarLinkTable& table)
{
    std::free(table.slots);
    table = FarLinkTable{};
}
