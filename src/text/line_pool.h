#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "text/far_links.h"
#include "text/line_record.h"

// Lines of a file being read are carved one after another out of large
// slabs, with no allocator header and no padding between them, so a
// big file costs little more than its text. A slab is given back when its
// last line is freed; lines are still freed one by one (line_release).
struct LineSlab {
    size_t live;    // lines of this slab not yet freed
    size_t size;    // bytes of the slab, this header included
};

struct LinePool {
    std::vector<LineSlab*> slabs;   // every slab, in address order
    LineSlab* filling = nullptr;    // the slab new lines come from, if any
    size_t used = 0;                // bytes of it taken
    size_t expected = 0;            // file bytes still to come, by the reader's word
    std::vector<LineSlab*> spare;   // emptied slabs kept for reuse, their pages given back
    Line* spare_line = nullptr;     // a long line's storage, freed, kept for the next
    long large_page_delay_ns = 0;   // time large pages took beyond a quick fault, so far
    FarLinkTable far_links;         // the links of small lines too far for their record
};

// A freed line at least this long keeps its storage for the next long line
// (a killed line yanked back, a line rebuilt by a replace) instead of giving
// it back and having new memory cleared; one at most, and none beyond the
// most.
constexpr int32_t SPARE_LINE_LEAST = 256 * 1024;
constexpr int32_t SPARE_LINE_MOST = 64 * 1024 * 1024;

// The kept storage when it suits a line of n bytes (not more than twice
// as big), or none.
Line* line_pool_take_spare(int32_t n);

// One large page: where the system offers large pages a slab costs one
// page fault instead of five hundred.
constexpr size_t LINE_SLAB_BYTES = size_t{2} << 20;
// A large page's first fault takes well under this when the system has
// one at hand (a twentieth of what five hundred small pages cost). Where it
// must first find or bring in the memory (a virtual machine that gave free
// memory back to its host does so for large pages, in some runs a quarter
// second on 100 MB) it takes several milliseconds; once such delays add up
// to the budget, slabs take small pages, mapped in one call each, steady.
constexpr long LINE_LARGE_PAGE_QUICK_NS = 500'000;
constexpr long LINE_LARGE_PAGE_BUDGET_NS = 8'000'000;
// Emptied slabs kept at most: a buffer killed and yanked back, or read
// again, reuses them instead of mapping and clearing new memory.
constexpr size_t LINE_SPARE_SLABS = 64;
// Lines with more room than a small line's record can say are allocated on
// their own.
constexpr size_t LINE_SLAB_LARGEST = sizeof(Line) + LINE_SMALL_MOST;
