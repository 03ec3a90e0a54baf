#include "search/code_search.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <utf8proc.h>

#include "base/utf8.h"
#include "edit/case_tables.h"
#include "search/search.h"
#include "text/buffer.h"
#include "text/window.h"

const Codec& search_codec()
{
    const Window* w = current_window();
    return buffer_codec(w ? w->buffer : nullptr);
}

const unsigned char* search_fold_table(bool exact)
{
    static constexpr auto kAscii = [] {
        std::array<unsigned char, 256> t{};
        for (int c = 0; c < 256; ++c)
            t[c] = static_cast<unsigned char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
        return t;
    }();
    if (!search_codec().unicode() || exact)
        return case_fold_table(exact);
    return kAscii.data();
}

int32_t fold_code(int32_t c)
{
    if (c < 0x80)
        return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c;
    if (c >= RAW_BYTE_BASE)
        return c;
    // The Turkic capital dotted I and small dotless i have no simple case
    // folding: through their case mappings they would fold with i and I.
    if (c == 0x130 || c == 0x131)
        return c;
    // Lower of upper: the simple mappings agree with simple folding, and
    // this also brings final sigma and sigma together.
    return utf8proc_tolower(utf8proc_toupper(c));
}

bool codes_match(int32_t a, int32_t b)
{
    if (a == b)
        return true;
    return !exact_mode() && fold_code(a) == fold_code(b);
}

int32_t pattern_code(const unsigned char* text, int32_t length, int& used)
{
    const Codec& codec = search_codec();
    bool valid = true;
    const int32_t c = codec.code(text, length, 0, &valid);
    used = codec.length(text, length, 0);
    return valid ? c : RAW_BYTE_BASE + c;
}

int32_t next_code(Position& p, int direction)
{
    Window* w = current_window();
    const Line* header = w && w->buffer ? w->buffer->header_line : nullptr;
    if (direction == FORWARD) {
        if (p.line == header)
            return -1;
        if (p.offset >= p.line->length) {
            p.line = p.line->next;
            p.offset = 0;
            return 13;
        }
        int used = 1;
        const int32_t c = pattern_code(p.line->text + p.offset, p.line->length - p.offset, used);
        p.offset += used;
        return c;
    }
    if (p.offset == 0) {
        if (p.line->previous == header)
            return -1;
        p.line = p.line->previous;
        p.offset = p.line->length;
        return 13;
    }
    const int32_t start = search_codec().previous(p.line, p.offset);
    int used = 1;
    const int32_t c = pattern_code(p.line->text + start, p.offset - start, used);
    p.offset = start;
    return c;
}

namespace {

struct FoldPair {
    int32_t fold;   // the folded form
    int32_t code;   // a character that folds to it
};

// Every character whose fold class holds more than itself, with its folded
// form, sorted by that form: made once from utf8proc, so that the classes
// follow the library's data and fold_code exactly.
const std::vector<FoldPair>& fold_pairs()
{
    static const std::vector<FoldPair> pairs = [] {
        std::vector<FoldPair> v;
        for (int32_t c = 0; c < CASED_LIMIT; ++c) {
            if (c >= 0xD800 && c <= 0xDFFF)
                continue;
            const int32_t f = fold_code(c);
            if (f != c)
                v.push_back({f, c});
        }
        // A folded form that folds to itself is a member of its class too.
        const size_t n = v.size();
        // The bound is taken beforehand because the loop appends to v. The class of k gets its own
        // entry twice, once through K and once through the Kelvin sign; the duplicates go below.
        for (size_t i = 0; i < n; ++i)
            if (fold_code(v[i].fold) == v[i].fold)
                v.push_back({v[i].fold, v[i].fold});
        auto order = [](const FoldPair& a, const FoldPair& b) {
            return a.fold != b.fold ? a.fold < b.fold : a.code < b.code;
        };
        // The binary search in fold_class needs this order, and std::unique needs equal pairs side
        // by side.
        std::sort(v.begin(), v.end(), order);
        v.erase(std::unique(v.begin(), v.end(),
                            [](const FoldPair& a, const FoldPair& b) {
                                return a.fold == b.fold && a.code == b.code;
                            }),
                v.end());
        return v;
    }();
    return pairs;
}

// For each ASCII character: whether a character beyond ASCII folds with it
// (k and the Kelvin sign, s and the long s), so bytes alone miss matches.
const std::array<bool, 128>& ascii_has_wide_partner()
{
    static const std::array<bool, 128> table = [] {
        std::array<bool, 128> t{};
        for (int32_t c = 0; c < 128; ++c) {
            int32_t members[8];
            // fold_class may report more members than it stored, so the loop below is bounded by
            // both numbers.
            const int n = fold_class(c, members, 8);
            for (int k = 0; k < n && k < 8; ++k)
                t[static_cast<size_t>(c)] = t[static_cast<size_t>(c)] || members[k] >= 0x80;
        }
        return t;
    }();
    return table;
}

} // namespace

// Stores at most room members but returns how many there are, so room for 2 is enough to ask
// whether there is more than one. For k the class is K, k and the Kelvin sign, which gives 3.
int fold_class(int32_t c, int32_t* out, int room)
{
    int n = 0;
    auto put = [&](int32_t x) {
        if (n < room)
            out[n] = x;
        ++n;
    };
    if (c < 0 || c >= RAW_BYTE_BASE) {
        put(c);
        return n;
    }
    const std::vector<FoldPair>& pairs = fold_pairs();
    const int32_t f = fold_code(c);
    auto first = std::lower_bound(pairs.begin(), pairs.end(), f,
                                  [](const FoldPair& p, int32_t v) { return p.fold < v; });
    bool has_c = false;
    for (auto it = first; it != pairs.end() && it->fold == f; ++it) {
        put(it->code);
        has_c = has_c || it->code == c;
    }
    // A character without case partners has no pairs and forms a class of its own.
    if (!has_c)
        put(c);
    return n;
}

// Tells whether ignoring case byte by byte could miss a match. "cat" gives false; "ask" gives
// true, because the long s folds to s. Raw bytes have no partners and are passed over.
bool needs_unicode_folding(const unsigned char* text, int32_t length)
{
    for (int32_t i = 0; i < length;) {
        int used = 1;
        const int32_t c = pattern_code(text + i, length - i, used);
        i += used;
        if (c < 0x80) {
            if (ascii_has_wide_partner()[static_cast<size_t>(c)])
                return true;
        } else if (c < RAW_BYTE_BASE) {
            int32_t members[2];
            if (fold_class(c, members, 2) > 1)
                return true;
        }
    }
    return false;
}

// Collects the bytes that a match of literal can begin with, or end with when the direction is
// backward. With case ignored, U+00E9 is C3 A9 and its capital C3 89: forward that is the one byte
// C3, backward the two bytes A9 and 89.
void candidate_bytes(int32_t literal, bool exact, int direction, CandidateBytes& out)
{
    out = CandidateBytes{};
    int32_t members[16];
    int n = 1;
    members[0] = literal;
    if (!exact)
        n = fold_class(literal, members, 16);
    if (n > 16) {
        // No class is this large; should one be, every byte is a candidate.
        for (bool& m : out.member)
            m = true;
        out.count = 256;
        return;
    }
    // A literal with one spelling can also be sought as a whole. A refusal is no error, as the
    // byte set built below works without the sequence.
    if (n == 1)
        (void)extend_candidate_sequence(out, literal, exact);
    for (int k = 0; k < n; ++k) {
        unsigned char bytes[4];
        int length = 1;
        if (members[k] >= RAW_BYTE_BASE)
            bytes[0] = static_cast<unsigned char>(members[k] - RAW_BYTE_BASE);
        else
            length = utf8_encode(members[k], bytes);
        if (length == 0)
            continue;
        const unsigned char b = direction == FORWARD ? bytes[0] : bytes[length - 1];
        if (out.member[b])
            continue;
        out.member[b] = true;
        // count goes on when bytes is full; find_candidate reads bytes only for small counts and
        // member for larger ones.
        if (out.count < static_cast<int>(sizeof out.bytes))
            out.bytes[out.count] = b;
        ++out.count;
    }
}

// Appends the UTF-8 bytes of literal, provided it has a single spelling. Raw bytes are refused,
// and so is 13, which stands for a line end that no line text contains. On false the sequence
// stays as it was.
bool extend_candidate_sequence(CandidateBytes& out, int32_t literal, bool exact)
{
    if (literal < 0 || literal >= RAW_BYTE_BASE || literal == 13)
        return false;
    int32_t members[2];
    if (!exact && fold_class(literal, members, 2) > 1)
        return false;
    unsigned char bytes[4];
    const int length = utf8_encode(literal, bytes);
    if (length == 0 || out.sequence_length + length > static_cast<int>(sizeof out.sequence))
        return false;
    std::memcpy(out.sequence + out.sequence_length, bytes, static_cast<size_t>(length));
    out.sequence_length += length;
    return true;
}

namespace {

// The first place from `from` where the whole sequence begins, or length.
int32_t find_sequence(const unsigned char* text, int32_t from, int32_t length,
                      const CandidateBytes& set)
{
    const int k = set.sequence_length;
    const unsigned char* s = set.sequence;
    int32_t i = from;
#if defined(__SSE2__)
    // Sixteen places at a time, each byte of the sequence compared at its
    // own shift: only places holding all of it are left.
    __m128i wanted[8];
    for (int j = 0; j < k; ++j)
        wanted[j] = _mm_set1_epi8(static_cast<char>(s[j]));
    // Bit b of the result is set when the whole sequence begins at at + b. The loads reach k - 1
    // bytes past the sixteen places tested.
    auto places = [&](int32_t at) {
        __m128i hit = _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(text + at)), wanted[0]);
        for (int j = 1; j < k; ++j)
            hit = _mm_and_si128(hit, _mm_cmpeq_epi8(
                                         _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + at + j)), wanted[j]));
        return static_cast<unsigned>(_mm_movemask_epi8(hit));
    };
    // A block reads 16 + k - 1 bytes. With length 40 and k 3, last is 22: blocks start at 0 and
    // 16, and i ends at 32.
    const int32_t last = length - (16 + k - 1);   // the last place a block can start
    for (; i <= last; i += 16)
        if (const unsigned mask = places(i))
            return i + __builtin_ctz(mask);
    // The shift drops the places before i. In the same example the block at 22, shifted by 10,
    // leaves places 32 to 37, and 37 is the last where 3 bytes fit. When no block fits after from,
    // the plain loop below does the work.
    if (i < last + 16 && last >= from) {
        // The places left, as one block that overlaps those already seen.
        if (const unsigned mask = places(last) >> (i - last))
            return i + __builtin_ctz(mask);
        return length;
    }
#endif
    for (; i + k <= length; ++i)
        if (text[i] == s[0] && std::memcmp(text + i + 1, s + 1, static_cast<size_t>(k - 1)) == 0)
            return i;
    return length;
}

} // namespace

int32_t find_candidate(const unsigned char* text, int32_t from, int32_t length,
                       const CandidateBytes& set)
{
    // The subtraction for memchr becomes an unsigned size, so a from beyond length would turn into
    // a huge one.
    if (from >= length)
        return length;
    // The sequence comes first because it rules out more places than a single byte does.
    if (set.sequence_length >= 2)
        return find_sequence(text, from, length, set);
    if (set.count == 1) {
        const void* hit = std::memchr(text + from, set.bytes[0], static_cast<size_t>(length - from));
        return hit ? static_cast<int32_t>(static_cast<const unsigned char*>(hit) - text) : length;
    }
    int32_t i = from;
#if defined(__SSE2__)
    if (set.count <= 4) {
        // A letter, its other case and a partner or two beyond ASCII: a few
        // comparisons sixteen bytes at a time.
        __m128i wanted[4];
        // Unused places repeat the first byte, so they add no hits of their own.
        for (int k = 0; k < 4; ++k)
            wanted[k] = _mm_set1_epi8(static_cast<char>(set.bytes[k < set.count ? k : 0]));
        for (; i + 16 <= length; i += 16) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + i));
            __m128i hit = _mm_or_si128(_mm_cmpeq_epi8(v, wanted[0]), _mm_cmpeq_epi8(v, wanted[1]));
            hit = _mm_or_si128(hit, _mm_or_si128(_mm_cmpeq_epi8(v, wanted[2]),
                                                 _mm_cmpeq_epi8(v, wanted[3])));
            // The lowest set bit belongs to the earliest byte, which is why counting trailing
            // zeros gives the first hit.
            const unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(hit));
            if (mask)
                return i + __builtin_ctz(mask);
        }
    }
#endif
    // Handles the larger sets, and the fewer than sixteen bytes left over by the blocks.
    for (; i < length; ++i)
        if (set.member[text[i]])
            return i;
    return length;
}

// Looks at the bytes before end. The result is the index of a candidate's last byte, where
// find_candidate gives the first, and -1 when there is none.
int32_t find_candidate_backward(const unsigned char* text, int32_t end, const CandidateBytes& set)
{
    if (set.sequence_length >= 2) {
        // The sequence's last byte, then the bytes before it.
        const int k = set.sequence_length;
        const unsigned char last = set.sequence[k - 1];
        // Stopping at k - 1 leaves room for the bytes before the hit. For the sequence ab in xabxb
        // with end 5, the b at 4 follows an x, so the search goes on from 3 and returns 2.
        for (int32_t i = end - 1; i >= k - 1; --i) {
            const void* hit = memrchr(text + k - 1, last, static_cast<size_t>(i - (k - 1) + 1));
            if (!hit)
                return -1;
            i = static_cast<int32_t>(static_cast<const unsigned char*>(hit) - text);
            if (std::memcmp(text + i - (k - 1), set.sequence, static_cast<size_t>(k - 1)) == 0)
                return i;
        }
        return -1;
    }
    // An end of 0 falls through to the loop below, which does not run, and gives -1.
    if (set.count == 1 && end > 0) {
        const void* hit = memrchr(text, set.bytes[0], static_cast<size_t>(end));
        return hit ? static_cast<int32_t>(static_cast<const unsigned char*>(hit) - text) : -1;
    }
    for (int32_t i = end - 1; i >= 0; --i)
        if (set.member[text[i]])
            return i;
    return -1;
}
