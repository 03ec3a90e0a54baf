#include "text/line_pool.h"
#include "text/line_watch.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <sys/mman.h>
#include <time.h>

#include "text/text_state.h"
#include "text/line.h"
#include "text/line_links.h"
#include "text/undo.h"

namespace {

LinePool& pool() { return g_text.line_pool; }

constexpr size_t LINE_ALIGN = alignof(Line);

constexpr size_t aligned(size_t n) { return (n + LINE_ALIGN - 1) / LINE_ALIGN * LINE_ALIGN; }

constexpr size_t SLAB_HEADER = aligned(sizeof(LineSlab));

uintptr_t address(const void* p) { return reinterpret_cast<uintptr_t>(p); }

// The slab a line was carved from, or none.
std::vector<LineSlab*>::iterator slab_of(const Line* line)
{
    auto& slabs = pool().slabs;
    uintptr_t a = address(line);
    auto it = std::upper_bound(slabs.begin(), slabs.end(), a,
                               [](uintptr_t x, const LineSlab* s) { return x < address(s); });
    if (it == slabs.begin())
        return slabs.end();
    --it;
    return a < address(*it) + (*it)->size ? it : slabs.end();
}

// A line and its line end take at most this many more bytes in the file
// than its text; a record takes more than that in memory, so lines still to
// come fill at least as many bytes of slab as the file has left.
constexpr size_t LINE_END_BYTES = 2;

long elapsed_ns(const timespec& from, const timespec& to)
{
    return (to.tv_sec - from.tv_sec) * 1'000'000'000L + (to.tv_nsec - from.tv_nsec);
}

// A new slab's memory, mapped on its own so that freeing it gives it back
// to the system. Only a slab the rest of the file will fill is made
// resident at once (a large page is resident whole), with a large page
// while they come quickly, else with small pages in one call.
void* map_slab()
{
    LinePool& p = pool();
    bool filled = p.expected >= LINE_SLAB_BYTES;
    bool large = p.large_page_delay_ns <= LINE_LARGE_PAGE_BUDGET_NS;
    int populate = 0;
#ifdef MAP_POPULATE
    if (filled && !large)
        populate = MAP_POPULATE;
#endif
    void* memory = ::mmap(nullptr, LINE_SLAB_BYTES, PROT_READ | PROT_WRITE,
                          MAP_PRIVATE | MAP_ANONYMOUS | populate, -1, 0);
    if (memory == MAP_FAILED)
        return nullptr;
#ifdef MADV_HUGEPAGE
    if (filled && large) {
        (void)::madvise(memory, LINE_SLAB_BYTES, MADV_HUGEPAGE);
        timespec before, after;
        ::clock_gettime(CLOCK_MONOTONIC, &before);
        static_cast<volatile unsigned char*>(memory)[0] = 0;   // the page fault
        ::clock_gettime(CLOCK_MONOTONIC, &after);
        p.large_page_delay_ns += std::max(0L, elapsed_ns(before, after) - LINE_LARGE_PAGE_QUICK_NS);
    }
#endif
    return memory;
}

LineSlab* new_slab()
{
    void* memory;
    if (!pool().spare.empty()) {
        memory = pool().spare.back();
        pool().spare.pop_back();
    } else if ((memory = map_slab()) == nullptr) {
        return nullptr;
    }
    auto* slab = static_cast<LineSlab*>(memory);
    auto& slabs = pool().slabs;
    auto at = std::upper_bound(slabs.begin(), slabs.end(), slab,
                               [](const LineSlab* x, const LineSlab* s) {
                                   return address(x) < address(s);
                               });
    // The registry's own growth can fail too; then the slab is not used.
    try {
        slabs.insert(at, slab);
    } catch (const std::bad_alloc&) {
        ::munmap(slab, LINE_SLAB_BYTES);
        return nullptr;
    }
    slab->live = 0;
    slab->size = LINE_SLAB_BYTES;
    return slab;
}

} // namespace

void line_pool_expect(int64_t bytes)
{
    pool().expected = bytes > 0 ? static_cast<size_t>(bytes) : 0;
}

bool line_pool_too_long(int32_t n)
{
    return n > 0 && aligned(sizeof(Line) + static_cast<size_t>(n)) > LINE_SLAB_LARGEST;
}

bool line_pool_loose(const Line* line)
{
    LinePool& p = pool();
    if (p.slabs.empty())
        return false;
    auto it = slab_of(line);
    return it != p.slabs.end() && *it != p.filling;
}

void line_pool_skip(int32_t n)
{
    LinePool& p = pool();
    p.expected -= std::min(p.expected, static_cast<size_t>(n < 0 ? 0 : n) + LINE_END_BYTES);
}

Line* line_alloc_packed(int32_t n)
{
    if (n < 0)
        n = 0;
    LinePool& p = pool();
    p.expected -= std::min(p.expected, static_cast<size_t>(n) + LINE_END_BYTES);
    size_t bytes = aligned(sizeof(Line) + static_cast<size_t>(n));
    if (bytes > LINE_SLAB_LARGEST)
        return line_alloc(n);
    if (!p.filling || p.used + bytes > p.filling->size) {
        p.filling = new_slab();
        p.used = SLAB_HEADER;
        if (!p.filling)
            return line_alloc(n);
    }
    auto* line = reinterpret_cast<Line*>(reinterpret_cast<unsigned char*>(p.filling) + p.used);
    p.used += bytes;
    ++p.filling->live;
    return line_small_at(line, static_cast<int32_t>(bytes - sizeof(Line)), n);
}

namespace {

// Keeps a long line's storage as the spare, its pages given back only when
// the system needs them; the spare it replaces goes.
void keep_spare_line(Line* line)
{
    LinePool& p = pool();
    if (p.spare_line)
        std::free(line_own_block(p.spare_line));
    p.spare_line = line;
#ifdef MADV_FREE
    constexpr uintptr_t PAGE = 4096;
    uintptr_t first = (address(line->text) + PAGE - 1) & ~(PAGE - 1);
    uintptr_t end = (address(line->text) + static_cast<uintptr_t>(line->capacity)) & ~(PAGE - 1);
    if (end > first)
        (void)::madvise(reinterpret_cast<void*>(first), end - first, MADV_FREE);
#endif
}

} // namespace

Line* line_pool_take_spare(int32_t n)
{
    LinePool& p = pool();
    Line* line = p.spare_line;
    if (!line || n < SPARE_LINE_LEAST || line->capacity < n || line->capacity / 2 > n)
        return nullptr;
    p.spare_line = nullptr;
    line->next = line->previous = line;
    line->length = n;
    return line;
}

void line_release(Line* line)
{
    if (!line)
        return;
    undo_line_released(line);
    line_note_change(line, 0);   // its memory may hold another line next
    line_forget_links(line);
    LinePool& p = pool();
    auto it = p.slabs.empty() ? p.slabs.end() : slab_of(line);
    if (it == p.slabs.end()) {
        if (line->capacity >= SPARE_LINE_LEAST && line->capacity <= SPARE_LINE_MOST)
            keep_spare_line(line);
        else
            std::free(line_own_block(line));
        return;
    }
    LineSlab* slab = *it;
    if (--slab->live != 0)
        return;
    if (slab == p.filling)
        p.filling = nullptr;
    p.slabs.erase(it);
#ifdef MADV_FREE
    // Kept mapped for the next slab: the system takes its pages back only
    // when it needs them, and until then reusing them costs no clearing.
    if (slab->size == LINE_SLAB_BYTES && p.spare.size() < LINE_SPARE_SLABS) {
        try {
            p.spare.push_back(slab);
            (void)::madvise(slab, slab->size, MADV_FREE);
            return;
        } catch (const std::bad_alloc&) {
        }
    }
#endif
    ::munmap(slab, slab->size);
}

void line_pool_release()
{
    LinePool& p = pool();
    for (LineSlab* slab : p.slabs)
        ::munmap(slab, slab->size);
    p.slabs.clear();
    for (LineSlab* slab : p.spare)
        ::munmap(slab, LINE_SLAB_BYTES);
    p.spare.clear();
    if (p.spare_line)
        std::free(line_own_block(p.spare_line));
    p.spare_line = nullptr;
    far_link_clear(p.far_links);
    p.filling = nullptr;
    p.used = 0;
    p.expected = 0;
}
