#pragma once
#include <cstddef>
#include <vector>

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
};

// One large page: where the system offers large pages a slab costs one
// page fault instead of five hundred.
constexpr size_t LINE_SLAB_BYTES = size_t{2} << 20;
// Emptied slabs kept at most: a buffer killed and yanked back, or read
// again, reuses them instead of mapping and clearing new memory.
constexpr size_t LINE_SPARE_SLABS = 64;
// Lines longer than this are allocated on their own.
constexpr size_t LINE_SLAB_LARGEST = LINE_SLAB_BYTES / 16;
