#include "text/encoding_convert.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "base/utf8.h"

namespace {

void append_code_point(std::string& out, int32_t code)
{
    unsigned char bytes[4];
    int n = utf8_encode(code, bytes);
    out.append(reinterpret_cast<const char*>(bytes), static_cast<size_t>(n));
}

} // namespace

int32_t code_page_code_point(unsigned char b)
{
    return static_cast<int32_t>(display_font_map().code_points[b]);
}

std::string code_page_character_utf8(unsigned char b)
{
    std::string out;
    append_code_point(out, code_page_code_point(b));
    return out;
}

int code_page_byte_for(int32_t code)
{
    // A byte whose code point appears twice (a map that is not one-to-one)
    // gives the first byte; the shipped maps are one-to-one.
    return code < 0 ? -1 : display_font_byte(static_cast<char32_t>(code));
}

std::string code_page_to_utf8(std::string_view text)
{
    std::string out;
    out.reserve(text.size() * 3);
    const FontMap& map = display_font_map();
    for (char c : text)
        append_code_point(out, static_cast<int32_t>(map.code_points[static_cast<unsigned char>(c)]));
    return out;
}

bool utf8_to_code_page_exact(std::string_view text, std::string& out, ConversionFault& fault,
                             char line_break)
{
    out.clear();
    out.reserve(text.size());
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const auto n = static_cast<int64_t>(text.size());
    int64_t line = 1;
    int64_t column = 1;
    for (int64_t i = 0; i < n;) {
        int32_t left = n - i > 4 ? 4 : static_cast<int32_t>(n - i);
        Utf8Char c = utf8_decode(p + i, left);
        int b = c.valid ? code_page_byte_for(c.code) : -1;
        if (b < 0) {
            fault.code = c.code;
            fault.invalid_byte = !c.valid;
            fault.line = line;
            fault.column = column;
            return false;
        }
        out += static_cast<char>(b);
        i += c.length;
        if (c.code == static_cast<unsigned char>(line_break)) {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return true;
}

bool convert_text(std::string_view text, Encoding from, Encoding to, std::string& out,
                  ConversionFault& fault, char line_break)
{
    if (from == to) {
        out.assign(text);
        return true;
    }
    if (to == Encoding::Utf8) {
        out = code_page_to_utf8(text);
        return true;
    }
    return utf8_to_code_page_exact(text, out, fault, line_break);
}

std::string fault_character_name(const ConversionFault& fault)
{
    char name[16];
    if (fault.invalid_byte)
        std::snprintf(name, sizeof name, "0x%02X", static_cast<unsigned>(fault.code & 0xFF));
    else
        std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(fault.code));
    return name;
}

namespace {

constexpr uint64_t HIGH_BITS = 0x8080808080808080ULL;

// One bit (the top one) per byte of an 8-byte word whose byte has bit b.
inline uint64_t bit_of_bytes(uint64_t word, int b) { return (word << (7 - b)) & HIGH_BITS; }

// Eight bytes at a time, with no branch per character: true when the whole
// text is valid UTF-8 made of ASCII and sequences whose lead byte needs no
// check of the byte after it (C2-DF, E1-EC, EE-EF, F1-F3); characters then
// gets its multi-byte characters. False sends the text to the exact path.
bool plain_utf8(const unsigned char* text, int64_t length, int64_t& characters)
{
    uint64_t carry = 0;      // continuation bytes the previous word's leads expect
    int64_t leads = 0;
    uint64_t rare = 0;       // lead bytes that need a closer look
    int64_t i = 0;
    for (; i < length; i += 8) {
        // The last few bytes go as one word padded with NULs: a NUL is no
        // continuation byte, so a sequence cut by the end still fails.
        uint64_t w = 0;
        if (length - i >= 8)
            std::memcpy(&w, text + i, sizeof w);
        else
            for (int64_t k = i; k < length; ++k)
                w |= static_cast<uint64_t>(text[k]) << 8 * (k - i);
        uint64_t high = w & HIGH_BITS;
        if (!high && !carry)
            continue;
        uint64_t b6 = bit_of_bytes(w, 6);
        uint64_t b5 = bit_of_bytes(w, 5);
        uint64_t b4 = bit_of_bytes(w, 4);
        uint64_t cont = high & ~b6;
        uint64_t lead = high & b6;
        uint64_t three = lead & b5;
        uint64_t four = three & b4;
        // Each lead expects one, two or three continuation bytes after it;
        // the next byte of a little-endian word is 8 bits up.
        uint64_t expected = carry | lead << 8 | three << 16 | four << 24;
        if (expected != cont)
            return false;
        carry = lead >> 56 | three >> 48 | four >> 40;
        // The lead bits summed by one multiply: a popcount instruction is not
        // in the baseline x86-64 set, and its library call costs more.
        leads += static_cast<int64_t>(((lead >> 7) * 0x0101010101010101ULL) >> 56);
        // C0 C1 (overlong), E0 ED F0 F4 (a range on the next byte), F5-FF.
        auto byte_is = [&](unsigned value) {
            uint64_t x = (w ^ (0x0101010101010101ULL * value));
            return ~(((x & ~HIGH_BITS) + ~HIGH_BITS) | x) & HIGH_BITS;   // bytes equal to value
        };
        // Ethiopic text has only E1 leads: one comparison clears the word.
        if ((lead & byte_is(0xE1)) == lead)
            continue;
        rare |= lead & (byte_is(0xC0) | byte_is(0xC1) | byte_is(0xE0) | byte_is(0xED) | byte_is(0xF0) |
                        byte_is(0xF4) | (four & (bit_of_bytes(w, 3) | (bit_of_bytes(w, 2) & (bit_of_bytes(w, 1) | bit_of_bytes(w, 0))))));
    }
    if (rare)
        return false;
    if (carry)
        return false;
    characters = leads;
    return true;
}

#if defined(__SSE2__)
// Sixteen bytes at a time: true when the whole text is ASCII and three-byte
// sequences led by E1 (U+1000-U+1FFF, Ethiopic among them, every one of them
// valid), as nearly every line of an Amharic file is; characters then gets
// the sequences. False sends the text to plain_utf8.
bool ethiopic_utf8(const unsigned char* text, int64_t length, int64_t& characters)
{
    const __m128i e1 = _mm_set1_epi8(static_cast<char>(0xE1));
    const __m128i below_c0 = _mm_set1_epi8(static_cast<char>(0xC0));
    uint32_t carry = 0;        // continuation bytes the previous block's leads expect
    __m128i counts = _mm_setzero_si128();   // E1 bytes, per lane
    int lane_rounds = 0;
    int64_t leads = 0;
    auto fold = [&] {
        __m128i sums = _mm_sad_epu8(counts, _mm_setzero_si128());
        leads += _mm_cvtsi128_si32(sums) + _mm_cvtsi128_si32(_mm_srli_si128(sums, 8));
        counts = _mm_setzero_si128();
        lane_rounds = 0;
    };
    // One block: false when its bytes are not ASCII and E1-led sequences.
    auto block = [&](__m128i v) {
        uint32_t high = static_cast<uint32_t>(_mm_movemask_epi8(v));
        if (!high && !carry)
            return true;
        __m128i is_e1 = _mm_cmpeq_epi8(v, e1);
        uint32_t lead = static_cast<uint32_t>(_mm_movemask_epi8(is_e1));
        // 80-BF are the signed bytes below C0.
        uint32_t cont = static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmplt_epi8(v, below_c0)));
        if ((lead | cont) != high)
            return false;
        uint32_t expected = carry | lead << 1 | lead << 2;
        if ((expected & 0xFFFF) != cont)
            return false;
        carry = expected >> 16;
        counts = _mm_sub_epi8(counts, is_e1);
        if (++lane_rounds >= 255)
            fold();
        return true;
    };
    // Sixty-four bytes as four blocks with one set of tests: a long run of
    // text (the reader's batch of lines) goes at nearly twice the speed.
    auto bits = [](__m128i a, __m128i b, __m128i c, __m128i d) {
        return static_cast<uint64_t>(static_cast<uint32_t>(_mm_movemask_epi8(a))) |
               static_cast<uint64_t>(static_cast<uint32_t>(_mm_movemask_epi8(b))) << 16 |
               static_cast<uint64_t>(static_cast<uint32_t>(_mm_movemask_epi8(c))) << 32 |
               static_cast<uint64_t>(static_cast<uint32_t>(_mm_movemask_epi8(d))) << 48;
    };
    int64_t i = 0;
    for (; i + 64 <= length; i += 64) {
        const auto* at = reinterpret_cast<const __m128i*>(text + i);
        const __m128i v0 = _mm_loadu_si128(at), v1 = _mm_loadu_si128(at + 1);
        const __m128i v2 = _mm_loadu_si128(at + 2), v3 = _mm_loadu_si128(at + 3);
        const uint64_t high = bits(v0, v1, v2, v3);
        if (!high && !carry)
            continue;
        const __m128i l0 = _mm_cmpeq_epi8(v0, e1), l1 = _mm_cmpeq_epi8(v1, e1);
        const __m128i l2 = _mm_cmpeq_epi8(v2, e1), l3 = _mm_cmpeq_epi8(v3, e1);
        const uint64_t lead = bits(l0, l1, l2, l3);
        const uint64_t cont = bits(_mm_cmplt_epi8(v0, below_c0), _mm_cmplt_epi8(v1, below_c0),
                                   _mm_cmplt_epi8(v2, below_c0), _mm_cmplt_epi8(v3, below_c0));
        if ((lead | cont) != high || (carry | lead << 1 | lead << 2) != cont)
            return false;
        // Leads in the last two bytes expect continuation bytes beyond.
        carry = static_cast<uint32_t>(lead >> 62 | lead >> 63);
        counts = _mm_sub_epi8(counts, _mm_add_epi8(_mm_add_epi8(l0, l1), _mm_add_epi8(l2, l3)));
        lane_rounds += 4;
        if (lane_rounds > 251)
            fold();
    }
    for (; i + 16 <= length; i += 16)
        if (!block(_mm_loadu_si128(reinterpret_cast<const __m128i*>(text + i))))
            return false;
    if (i < length) {
        const auto left = static_cast<int>(length - i);
        __m128i v;
        if (length >= 16) {
            // The last sixteen bytes of the text, those already seen cleared:
            // no copy through memory, whose store the load would wait for.
            alignas(16) static const unsigned char keep[32] = {
                0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
            v = _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(text + length - 16)),
                              _mm_loadu_si128(reinterpret_cast<const __m128i*>(keep + left)));
            // What the last block's leads expect falls on the first new byte.
            carry <<= 16 - left;
        } else {
            alignas(16) unsigned char last[16] = {};
            std::memcpy(last, text + i, static_cast<size_t>(left));
            v = _mm_load_si128(reinterpret_cast<const __m128i*>(last));
        }
        // NUL padding is no continuation byte: a cut sequence still fails.
        if (!block(v))
            return false;
    }
    if (carry)
        return false;
    fold();
    characters = leads;
    return true;
}
#endif

// The length of the valid UTF-8 sequence at text (left bytes there, at
// least one), or 0 when none starts there: as utf8_decode judges it, with
// overlong forms, surrogates and code points past U+10FFFF refused.
inline int valid_sequence_length(const unsigned char* text, int64_t left)
{
    unsigned char lead = text[0];
    if (lead < 0xC2 || lead > 0xF4)
        return 0;
    auto follows = [](unsigned char b) { return (b & 0xC0) == 0x80; };
    if (lead < 0xE0)
        return left >= 2 && follows(text[1]) ? 2 : 0;
    // The second byte's range: narrower after E0 (overlong), ED
    // (surrogates), F0 (overlong) and F4 (past U+10FFFF).
    unsigned char low = 0x80, high = 0xBF;
    if (lead == 0xE0 || lead == 0xF0)
        low = lead == 0xE0 ? 0xA0 : 0x90;
    else if (lead == 0xED || lead == 0xF4)
        high = 0x8F + (lead == 0xED ? 0x10 : 0);
    int need = lead < 0xF0 ? 3 : 4;
    if (left < need || text[1] < low || text[1] > high || !follows(text[2]))
        return 0;
    return need == 3 || follows(text[3]) ? need : 0;
}

// What a lead byte asks of the bytes after it: how many the sequence
// takes (0: it starts none) and the range of the second byte.
struct LeadRule {
    unsigned char need;
    unsigned char low;
    unsigned char high;
};

constexpr std::array<LeadRule, 256> LEAD_RULES = [] {
    std::array<LeadRule, 256> rules{};
    for (int b = 0; b < 256; ++b) {
        LeadRule r{0, 1, 0};
        if (b >= 0xC2 && b <= 0xDF)
            r = {2, 0x80, 0xBF};
        else if (b >= 0xE0 && b <= 0xEF)
            r = {3, static_cast<unsigned char>(b == 0xE0 ? 0xA0 : 0x80),
                 static_cast<unsigned char>(b == 0xED ? 0x9F : 0xBF)};
        else if (b >= 0xF0 && b <= 0xF4)
            r = {4, static_cast<unsigned char>(b == 0xF0 ? 0x90 : 0x80),
                 static_cast<unsigned char>(b == 0xF4 ? 0x8F : 0xBF)};
        rules[static_cast<size_t>(b)] = r;
    }
    return rules;
}();

// valid_sequence_length with at least four bytes at text, without branches:
// random code-page bytes would mispredict nearly every one.
inline int sequence_at(const unsigned char* text)
{
    const LeadRule r = LEAD_RULES[text[0]];
    int second = (text[1] >= r.low) & (text[1] <= r.high);
    int third = (r.need < 3) | ((text[2] & 0xC0) == 0x80);
    int fourth = (r.need < 4) | ((text[3] & 0xC0) == 0x80);
    return r.need * (second & third & fourth);
}

// The evidence of a text that is valid UTF-8 throughout, by the fast paths;
// false (nothing added) when it holds an invalid byte or a rare lead.
bool add_valid_utf8_evidence(const unsigned char* text, int64_t length, Utf8Evidence& evidence)
{
    int64_t plain = 0;
#if defined(__SSE2__)
    if (ethiopic_utf8(text, length, plain)) {
        evidence.characters += plain;
        return true;
    }
#endif
    if (plain_utf8(text, length, plain)) {
        evidence.characters += plain;
        return true;
    }
    return false;
}

} // namespace

void add_utf8_evidence(const unsigned char* text, int64_t length, Utf8Evidence& evidence)
{
    if (add_valid_utf8_evidence(text, length, evidence))
        return;
    // A valid sequence's bytes after its lead are continuation bytes, which
    // start none, so the sequences a left-to-right decoding finds are just
    // the positions where one starts: each is weighed apart, without
    // branches, and every other byte of 0x80 or above is invalid.
    int64_t starts = 0;
    int64_t covered = 0;
    int64_t high = 0;
    int64_t i = 0;
    // Eight positions at a time, each looking at most three bytes past it;
    // a word of ASCII holds no start and no high byte.
    for (; i + 11 <= length; i += 8) {
        uint64_t word;
        std::memcpy(&word, text + i, sizeof word);
        if (!(word & 0x8080808080808080ULL))
            continue;
        for (int k = 0; k < 8; ++k) {
            int n = sequence_at(text + i + k);
            starts += n != 0;
            covered += n;
            high += text[i + k] >> 7;
        }
    }
    for (; i < length; ++i) {
        int n = valid_sequence_length(text + i, length - i);
        starts += n != 0;
        covered += n;
        high += text[i] >> 7;
    }
    evidence.characters += starts;
    evidence.invalid += high - covered;
}

void add_utf8_evidence_until_settled(const unsigned char* text, int64_t length, Utf8Evidence& evidence)
{
    constexpr int64_t PIECE = 64 * 1024;
    int64_t start = 0;
    while (start < length && !evidence_settled(evidence)) {
        int64_t cut = std::min(length, start + PIECE);
        // Cut where no valid sequence runs across: before a byte that is no
        // continuation, at most three back; four continuations in a row are
        // crossed by none.
        for (int back = 1; back <= 3 && cut < length && (text[cut] & 0xC0) == 0x80; ++back)
            if ((text[cut - back] & 0xC0) != 0x80 && cut - back > start) {
                cut -= back;
                break;
            }
        add_utf8_evidence(text + start, cut - start, evidence);
        start = cut;
    }
}

void Utf8EvidenceBatch::add(const unsigned char* text, int64_t length)
{
    // ASCII is evidence of nothing: a short line of it is not gathered.
    if (length <= 256) {
        int64_t i = 0;
        for (uint64_t word; i + 8 <= length; i += 8) {
            std::memcpy(&word, text + i, sizeof word);
            if (word & HIGH_BITS)
                break;
        }
        while (i < length && text[i] < 0x80)
            ++i;
        if (i == length)
            return;
    }
    const auto room = static_cast<int64_t>(sizeof gathered_);
    if (used_ + length + 1 > room)
        flush();
    if (length + 1 > room) {
        add_utf8_evidence(text, length, evidence_);
        return;
    }
    std::memcpy(gathered_ + used_, text, static_cast<size_t>(length));
    used_ += length;
    // An ASCII byte between texts: no sequence runs from one into the next,
    // and one cut at a text's end is as invalid as it is alone.
    gathered_[used_++] = '\n';
}

void Utf8EvidenceBatch::flush()
{
    if (used_ > 0 && !add_valid_utf8_evidence(gathered_, used_, evidence_)) {
        // The slow path, for the texts that need it alone, not for the
        // whole batch.
        int64_t start = 0;
        while (start < used_) {
            const void* end = std::memchr(gathered_ + start, '\n', static_cast<size_t>(used_ - start));
            const int64_t stop = end ? static_cast<const unsigned char*>(end) - gathered_ : used_;
            add_utf8_evidence(gathered_ + start, stop - start, evidence_);
            start = stop + 1;
        }
    }
    used_ = 0;
}

bool evidence_settled(const Utf8Evidence& evidence)
{
    // A text with thousands of bytes that are not UTF-8, and not eight times
    // as many characters that are, is taken as the code page it looks like.
    return evidence.invalid > 4096 && evidence.invalid * 8 > evidence.characters;
}

Encoding encoding_from_evidence(const Utf8Evidence& evidence, Encoding fallback)
{
    if (evidence.characters == 0 && evidence.invalid == 0)
        return fallback;
    // Code-page text is valid UTF-8 only by accident, a sequence here and
    // there among many bytes that are not; UTF-8 with a few stray bytes is
    // the other way round.
    if (evidence.characters > 0 && evidence.invalid * 8 <= evidence.characters)
        return Encoding::Utf8;
    return Encoding::CodePage;
}
