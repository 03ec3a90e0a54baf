/*
 * Converts between UTF-8 bytes and code points for buffers, strings and streams. utf8_decode holds
 * the rules of validity, and the backward step, the whole-text check and the stream decoder are
 * all built on it. Encoding shares encode_bits, which does no checking: utf8_encode refuses what
 * is not a scalar value first, while append_utf8 lets surrogates and large values through.
 */
#include "base/utf8.h"

#include <cstdio>

#include <utf8proc.h>

Utf8Char utf8_decode(const unsigned char* text, int32_t length) {
    if (length <= 0) return {0, 0, false};
    const unsigned char first = text[0];
    if (first < 0x80) return {first, 1, true};
    int need;
    int32_t code;
    int32_t minimum;
    // C0 and C1 could only begin overlong forms of ASCII, and F5 and above only values past
    // U+10FFFF, so none of them is accepted as a lead byte.
    if (first >= 0xC2 && first <= 0xDF) {
        need = 1, code = first & 0x1F, minimum = 0x80;
    } else if (first >= 0xE0 && first <= 0xEF) {
        need = 2, code = first & 0x0F, minimum = 0x800;
    } else if (first >= 0xF0 && first <= 0xF4) {
        need = 3, code = first & 0x07, minimum = 0x10000;
    } else {
        return {first, 1, false};
    }
    // A failed sequence takes one byte, not the bytes examined, so the caller goes on at the very
    // next byte and loses no character that starts there.
    if (length < need + 1) return {first, 1, false};
    for (int k = 1; k <= need; ++k) {
        if ((text[k] & 0xC0) != 0x80) return {first, 1, false};
        // Each continuation byte adds six bits: E1 88 80 gives 0x1, then 0x48, then 0x1200.
        code = (code << 6) | (text[k] & 0x3F);
    }
    // The minimum catches overlong forms that the lead byte lets through: E0 80 80 comes to 0,
    // below 0x800.
    if (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return {first, 1, false};
    return {code, need + 1, true};
}

int32_t utf8_previous(const unsigned char* text, int32_t offset) {
    // A valid sequence is at most 4 bytes; try the longest start that decodes
    // to exactly the bytes before offset, else the last byte alone.
    for (int back = 4; back >= 2; --back) {
        if (offset - back < 0) continue;
        const Utf8Char c = utf8_decode(text + offset - back, back);
        // The length must match as well: before the end of 41 C3 A9, three bytes back decodes as
        // "A" of length 1 and is refused, and two back gives the two-byte character.
        if (c.valid && c.length == back) return offset - back;
    }
    return offset - 1;
}

namespace {

// The bytes of any value up to 0x1FFFFF, scalar or not.
int encode_bits(uint32_t code, unsigned char out[4]) {
    if (code < 0x80) {
        out[0] = static_cast<unsigned char>(code);
        return 1;
    }
    if (code < 0x800) {
        out[0] = static_cast<unsigned char>(0xC0 | (code >> 6));
        out[1] = static_cast<unsigned char>(0x80 | (code & 0x3F));
        return 2;
    }
    if (code < 0x10000) {
        out[0] = static_cast<unsigned char>(0xE0 | (code >> 12));
        out[1] = static_cast<unsigned char>(0x80 | ((code >> 6) & 0x3F));
        out[2] = static_cast<unsigned char>(0x80 | (code & 0x3F));
        return 3;
    }
    out[0] = static_cast<unsigned char>(0xF0 | (code >> 18));
    out[1] = static_cast<unsigned char>(0x80 | ((code >> 12) & 0x3F));
    out[2] = static_cast<unsigned char>(0x80 | ((code >> 6) & 0x3F));
    out[3] = static_cast<unsigned char>(0x80 | (code & 0x3F));
    return 4;
}

// Whether text[0..length) is the start of a sequence cut short: a lead
// byte and only continuation bytes after it, fewer than it needs.
bool cut_short(const unsigned char* text, int32_t length) {
    const unsigned char first = text[0];
    const int need = first >= 0xC2 && first <= 0xDF ? 1
                     : first >= 0xE0 && first <= 0xEF ? 2
                     : first >= 0xF0 && first <= 0xF4 ? 3
                                                      : 0;
    // E1 88 is cut short, as E1 needs two more bytes; E1 41 is not, because 41 cannot continue it.
    if (need == 0 || length >= need + 1) return false;
    for (int k = 1; k < length; ++k)
        if ((text[k] & 0xC0) != 0x80) return false;
    return true;
}

} // namespace

int utf8_encode(int32_t code, unsigned char out[4]) {
    if (code < 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
    return encode_bits(static_cast<uint32_t>(code), out);
}

bool utf8_valid(const unsigned char* text, int64_t length) {
    int64_t at = 0;
    while (at < length) {
        if (text[at] < 0x80) {
            ++at;
            continue;
        }
        // Four bytes are enough for any sequence, and the limit keeps the 64-bit remainder within
        // int32_t.
        const int32_t left = length - at > 4 ? 4 : static_cast<int32_t>(length - at);
        const Utf8Char c = utf8_decode(text + at, left);
        if (!c.valid) return false;
        at += c.length;
    }
    return true;
}

int utf8_width(int32_t code) {
    // Settles ASCII without a lookup, control characters included: they count one cell.
    if (code < 0x80) return 1;
    const int width = utf8proc_charwidth(code);
    return width < 0 ? 1 : width;
}

// Needs i below text.size(), since cut_short reads the first byte unasked. After -2 the caller
// must add bytes or stop, for i has not moved.
int32_t decode_utf8(std::string_view text, std::size_t& i) {
    const auto* p = reinterpret_cast<const unsigned char*>(text.data()) + i;
    const int64_t left = static_cast<int64_t>(text.size() - i);
    const int32_t n = left > 4 ? 4 : static_cast<int32_t>(left);
    const Utf8Char c = utf8_decode(p, n);
    if (c.valid) {
        i += static_cast<std::size_t>(c.length);
        return c.code;
    }
    if (cut_short(p, n)) return -2;
    ++i;
    return -1;
}

std::string utf8_of(std::u32string_view text)
{
    std::string out;
    for (char32_t c : text)
        append_utf8(out, c);
    return out;
}

void append_utf8(std::string& out, char32_t cp) {
    unsigned char bytes[4];
    // The mask keeps the 21 bits that four bytes can carry, so n is always 1 to 4 and something is
    // appended.
    const int n = encode_bits(static_cast<uint32_t>(cp) & 0x1FFFFF, bytes);
    out.append(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(n));
}

void code_point_name(char32_t cp, char* text, int size) {
    (void)std::snprintf(text, static_cast<std::size_t>(size), "U+%04X", static_cast<unsigned>(cp));
}
