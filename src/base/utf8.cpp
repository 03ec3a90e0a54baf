/*
 * Converts between UTF-8 bytes and code points, and gives a character's width in cells. The
 * validity rules are in utf8_decode, and utf8_previous and utf8_valid call it instead of repeating
 * them, so that they agree on what a sequence is. A caller can step through any bytes by adding
 * the returned length, which is 0 only when no byte is left.
 */
#include "base/utf8.h"

#include <utf8proc.h>

Utf8Char utf8_decode(const unsigned char* text, int32_t length) {
    if (length <= 0) return {0, 0, false};
    const unsigned char first = text[0];
    if (first < 0x80) return {first, 1, true};
    int need;
    int32_t code;
    int32_t minimum;
    // C0 and C1 could begin only overlong forms, and F5 and above only values past U+10FFFF, so
    // both fall through to the invalid case, as do stray continuation bytes.
    if (first >= 0xC2 && first <= 0xDF) {
        need = 1, code = first & 0x1F, minimum = 0x80;
    } else if (first >= 0xE0 && first <= 0xEF) {
        need = 2, code = first & 0x0F, minimum = 0x800;
    } else if (first >= 0xF0 && first <= 0xF4) {
        need = 3, code = first & 0x07, minimum = 0x10000;
    } else {
        return {first, 1, false};
    }
    if (length < need + 1) return {first, 1, false};
    for (int k = 1; k <= need; ++k) {
        if ((text[k] & 0xC0) != 0x80) return {first, 1, false};
        // Each continuation byte adds six bits: E1 88 80 starts as 1, becomes 0x48 and ends as
        // U+1200.
        code = (code << 6) | (text[k] & 0x3F);
    }
    // The minimum catches overlong forms: E0 80 80 gives 0, below 0x800, so E0 alone is returned
    // as an invalid byte.
    if (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return {first, 1, false};
    return {code, need + 1, true};
}

int32_t utf8_previous(const unsigned char* text, int32_t offset) {
    // A valid sequence is at most 4 bytes; try the longest start that decodes
    // to exactly the bytes before offset, else the last byte alone.
    for (int back = 4; back >= 2; --back) {
        if (offset - back < 0) continue;
        // In 61 C3 A9 with offset 3, three bytes back decodes only the 61, whose length 1 is not
        // 3; two bytes back gives C3 A9, so the answer is 1.
        const Utf8Char c = utf8_decode(text + offset - back, back);
        if (c.valid && c.length == back) return offset - back;
    }
    return offset - 1;
}

int utf8_encode(int32_t code, unsigned char out[4]) {
    if (code < 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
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

bool utf8_valid(const unsigned char* text, int64_t length) {
    int64_t at = 0;
    while (at < length) {
        if (text[at] < 0x80) {
            ++at;
            continue;
        }
        // Four bytes are enough for any sequence, and the cap keeps a 64-bit remainder within the
        // decoder's int32_t.
        const int32_t left = length - at > 4 ? 4 : static_cast<int32_t>(length - at);
        const Utf8Char c = utf8_decode(text + at, left);
        if (!c.valid) return false;
        at += c.length;
    }
    return true;
}

int utf8_width(int32_t code) {
    if (code < 0x80) return 1;
    const int width = utf8proc_charwidth(code);
    return width < 0 ? 1 : width;
}
