#include "search/line_find.h"

#include "text/line.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// The bytes that fold to key into both places (the same byte twice when it
// has no other case); false when there are more than two. Every search
// asks, a replace once a match: sixteen bytes of the table at a time.
bool bytes_folding_to(unsigned char key, const unsigned char* fold, unsigned char (&out)[2])
{
    int n = 0;
    for (int block = 0; block < 256; block += 16) {
#if defined(__SSE2__)
        __m128i entries = _mm_loadu_si128(reinterpret_cast<const __m128i*>(fold + block));
        auto mask = static_cast<unsigned>(
            _mm_movemask_epi8(_mm_cmpeq_epi8(entries, _mm_set1_epi8(static_cast<char>(key)))));
#else
        unsigned mask = 0;
        for (int i = 0; i < 16; ++i)
            mask |= (fold[block + i] == key ? 1u : 0u) << i;
#endif
        for (; mask != 0; mask &= mask - 1) {
            if (n == 2)
                return false;
            out[n++] = static_cast<unsigned char>(block + __builtin_ctz(mask));
        }
    }
    if (n == 0)
        return false;
    if (n == 1)
        out[1] = out[0];
    return true;
}

bool matches_at(const LineFinder& f, const unsigned char* text)
{
    for (int32_t i = 0; i < f.length; ++i)
        if (f.fold[text[i]] != f.wanted[i])
            return false;
    return true;
}

} // namespace

bool line_finder_prepare(LineFinder& f, const unsigned char* wanted, int32_t length,
                         const unsigned char* fold)
{
    if (length <= 0)
        return false;
    f.wanted = wanted;
    f.fold = fold;
    f.length = length;
    return bytes_folding_to(wanted[0], fold, f.first) &&
           bytes_folding_to(wanted[length - 1], fold, f.last);
}

namespace {

#if defined(__SSE2__)
struct Blocks {
    __m128i first0, first1, last0, last1;
    explicit Blocks(const LineFinder& f)
        : first0(_mm_set1_epi8(static_cast<char>(f.first[0]))),
          first1(_mm_set1_epi8(static_cast<char>(f.first[1]))),
          last0(_mm_set1_epi8(static_cast<char>(f.last[0]))),
          last1(_mm_set1_epi8(static_cast<char>(f.last[1])))
    {
    }
    // One bit for each of the sixteen starts from text where the first and
    // the last byte both stand.
    unsigned candidates(const unsigned char* text, int32_t m) const
    {
        __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text));
        __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + m - 1));
        __m128i at_first = _mm_or_si128(_mm_cmpeq_epi8(a, first0), _mm_cmpeq_epi8(a, first1));
        __m128i at_last = _mm_or_si128(_mm_cmpeq_epi8(b, last0), _mm_cmpeq_epi8(b, last1));
        return static_cast<unsigned>(_mm_movemask_epi8(_mm_and_si128(at_first, at_last)));
    }
};
#endif

// The first start in [from, n - m] of text where the pattern lies; -1 when none.
template <typename B>
inline int32_t find_in(const LineFinder& f, const B& blocks, const unsigned char* text, int32_t n,
                       int32_t from)
{
    const int32_t m = f.length;
    const int32_t last_start = n - m;
    if (from < 0 || from > last_start)
        return -1;
    int32_t i = from;
#if defined(__SSE2__)
    // Sixteen starts at once, reading no byte past the line; the starts
    // left over are the end of one last block that overlaps the one before.
    if (last_start >= 15) {
        for (; i + 15 <= last_start; i += 16) {
            for (unsigned mask = blocks.candidates(text + i, m); mask != 0; mask &= mask - 1) {
                int k = __builtin_ctz(mask);
                if (matches_at(f, text + i + k))
                    return i + k;
            }
        }
        if (i > last_start)
            return -1;
        int32_t at = last_start - 15;
        unsigned mask = blocks.candidates(text + at, m) & (0xFFFFu << (i - at));
        for (; mask != 0; mask &= mask - 1) {
            int k = __builtin_ctz(mask);
            if (matches_at(f, text + at + k))
                return at + k;
        }
        return -1;
    }
#else
    (void)blocks;
#endif
    for (; i <= last_start; ++i)
        if (f.fold[text[i]] == f.wanted[0] && matches_at(f, text + i))
            return i;
    return -1;
}

#if defined(__SSE2__)
using BlocksOf = Blocks;
#else
struct BlocksOf {
    explicit BlocksOf(const LineFinder&) {}
};
#endif

} // namespace

int32_t line_find(const LineFinder& f, const unsigned char* text, int32_t n, int32_t from)
{
    return find_in(f, BlocksOf(f), text, n, from);
}

bool lines_find(const LineFinder& f, Line*& line, int32_t& at, const Line* header)
{
    const BlocksOf blocks(f);
    int32_t from = at;
    for (Line* l = line; l != header; l = l->next, from = 0) {
        int32_t found = find_in(f, blocks, l->text, l->length, from);
        if (found >= 0) {
            line = l;
            at = found;
            return true;
        }
    }
    return false;
}
