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
    FarLinkTable grown{fresh, slots - 1, 0};
    for (size_t i = 0; table.slots && i <= table.mask; ++i) {
        const FarLink& e = table.slots[i];
        if (!e.line)
            continue;
        size_t s = slot_of(grown, e.line);
        while (fresh[s].line)
            s = (s + 1) & grown.mask;
        fresh[s] = e;
        ++grown.count;
    }
    std::free(table.slots);
    table = grown;
    return true;
}

} // namespace

FarLink* far_link_find(FarLinkTable& table, const Line* line)
{
    if (!table.slots)
        return nullptr;
    for (size_t s = slot_of(table, line);; s = (s + 1) & table.mask) {
        if (table.slots[s].line == line)
            return &table.slots[s];
        if (!table.slots[s].line)
            return nullptr;
    }
}

FarLink* far_link_put(FarLinkTable& table, const Line* line)
{
    if (FarLink* e = far_link_find(table, line))
        return e;
    size_t slots = table.slots ? table.mask + 1 : 0;
    if ((table.count + 1) * 4 > slots * 3 && !resize(table, slots ? slots * 2 : LEAST_SLOTS)) {
        // Without memory to grow, a table with an empty slot left still
        // takes the entry; one slot always stays empty to end a probe.
        if (table.count + 2 > slots)
            return nullptr;
    }
    size_t s = slot_of(table, line);
    while (table.slots[s].line)
        s = (s + 1) & table.mask;
    table.slots[s] = FarLink{line, {nullptr, nullptr}};
    ++table.count;
    return &table.slots[s];
}

void far_link_erase(FarLinkTable& table, const Line* line)
{
    FarLink* e = far_link_find(table, line);
    if (!e)
        return;
    // Backward-shift deletion: entries after the hole that would no longer
    // be reached from their home slot move into it.
    size_t hole = static_cast<size_t>(e - table.slots);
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
