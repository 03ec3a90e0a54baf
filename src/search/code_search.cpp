#include "search/code_search.h"

#include <array>

#include <utf8proc.h>

#include "base/utf8.h"
#include "edit/case_tables.h"
#include "search/search.h"
#include "text/buffer.h"
#include "text/window.h"

bool searching_utf8()
{
    Window* w = current_window();
    return w && w->buffer && w->buffer->encoding == Encoding::Utf8;
}

const unsigned char* search_fold_table(bool exact)
{
    static constexpr auto kAscii = [] {
        std::array<unsigned char, 256> t{};
        for (int c = 0; c < 256; ++c)
            t[c] = static_cast<unsigned char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
        return t;
    }();
    if (!searching_utf8() || exact)
        return case_fold_table(exact);
    return kAscii.data();
}

int32_t fold_code(int32_t c)
{
    if (c < 0x80)
        return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c;
    if (c >= RAW_BYTE_BASE)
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
    const Utf8Char c = utf8_decode(text, length);
    used = c.length;
    return c.valid ? c.code : RAW_BYTE_BASE + c.code;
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
    const int32_t start = utf8_previous(p.line->text, p.offset);
    int used = 1;
    const int32_t c = pattern_code(p.line->text + start, p.offset - start, used);
    p.offset = start;
    return c;
}

bool on_character_boundary(const Line* line, int32_t offset)
{
    if (offset <= 0 || offset >= line->length)
        return true;
    for (int32_t start = offset - 1; start >= 0 && start >= offset - 3; --start) {
        const Utf8Char c = utf8_decode(line->text + start, line->length - start);
        if (c.valid && c.length > 1 && start + c.length > offset)
            return false;
    }
    return true;
}

bool needs_unicode_folding(const unsigned char* text, int32_t length)
{
    for (int32_t i = 0; i < length;) {
        int used = 1;
        const int32_t c = pattern_code(text + i, length - i, used);
        if (c >= 0x80 && c < RAW_BYTE_BASE &&
            (fold_code(c) != c || utf8proc_toupper(c) != c))
            return true;
        i += used;
    }
    return false;
}
