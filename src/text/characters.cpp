#include "text/characters.h"

#include <algorithm>
#include <array>

#include <utf8proc.h>

#include "base/unicode_class.h"
#include "text/text_fault.h"
#include "platform/host.h"

namespace {

constexpr Codec kCodePage{Encoding::CodePage};
constexpr Codec kUtf8{Encoding::Utf8};

bool c1_control(int32_t code) { return code >= 0x80 && code < 0xA0; }

// A mark with nothing before it on its line is drawn on a base of its own.
bool lone_mark(int32_t code, int32_t offset)
{
    return offset == 0 && utf8_width(code) == 0 && unicode_combining_mark(code);
}

// Whether code is drawn as escapes (a C1 control, no assigned character).
// The screen asks for every character it draws: the answers for the BMP
// are kept (0 not yet known, 1 no, 2 yes).
bool escaped_code(int32_t code)
{
    static std::array<unsigned char, 0x10000> known{};
    if (code < 0 || code >= 0x10000)
        return c1_control(code) || unicode_unassigned(code);
    unsigned char& entry = known[static_cast<size_t>(code)];
    if (entry == 0)
        entry = c1_control(code) || unicode_unassigned(code) ? 2 : 1;
    return entry == 2;
}

} // namespace

const Codec& codec_for(Encoding encoding) { return encoding == Encoding::Utf8 ? kUtf8 : kCodePage; }

const Codec& buffer_codec(const Buffer* buffer) { return buffer ? codec_for(buffer->encoding) : kCodePage; }

const Codec& current_codec() { return buffer_codec(current_buffer()); }

bool Codec::boundary(const unsigned char* text, int32_t length, int32_t offset) const
{
    if (!utf8_ || offset <= 0 || offset >= length)
        return true;
    for (int32_t start = offset - 1; start >= 0 && start >= offset - 3; --start) {
        const Utf8Char c = utf8_decode(text + start, length - start);
        if (c.valid && c.length > 1 && start + c.length > offset)
            return false;
    }
    return true;
}

Character Codec::at(const unsigned char* text, int32_t length, int32_t offset) const
{
    const unsigned char b = text[offset];
    if (!utf8_ || b < 0x80)
        return {b, 1, false};
    const Utf8Char c = utf8_decode(text + offset, length - offset);
    if (!c.valid)
        return {c.code, 1, true};
    return {c.code, c.length, escaped_code(c.code), lone_mark(c.code, offset)};
}

int Codec::unicode_cells(const unsigned char* text, int32_t length, int32_t offset) const
{
    const Utf8Char c = utf8_decode(text + offset, length - offset);
    if (!c.valid)
        return INVALID_BYTE_CELLS;
    if (c1_control(c.code))
        return C1_CONTROL_CELLS;   // C1 controls are drawn as escapes too
    // A terminal gives what is no character no agreed width: escapes.
    if (unicode_unassigned(c.code))
        return c.length * INVALID_BYTE_CELLS;
    return lone_mark(c.code, offset) ? 1 : utf8_width(c.code);
}

int Codec::encode(char32_t cp, unsigned char out[4]) const
{
    if (utf8_)
        return utf8_encode(static_cast<int32_t>(cp), out);
    // The byte the display draws as cp: in the editor the code page itself
    // (the host draws through the map the code page was filled from).
    Host* host = current_host();
    const int byte = host ? host->display_byte(cp) : display_font_byte(cp);
    if (byte < 0)
        return 0;
    out[0] = static_cast<unsigned char>(byte);
    return 1;
}

namespace {

int boundclass(int32_t code) { return utf8proc_get_property(code)->boundclass; }

// Whether a cluster surely begins between before and after, whatever came
// earlier: the rules that look further back (emoji after a joiner, pairs of
// regional indicators, conjuncts after a linker) cannot apply.
bool sure_break(int32_t before, int32_t after)
{
    const int b = boundclass(before);
    const int a = boundclass(after);
    if (b == UTF8PROC_BOUNDCLASS_ZWJ || b == UTF8PROC_BOUNDCLASS_E_ZWG || b == UTF8PROC_BOUNDCLASS_EXTEND ||
        b == UTF8PROC_BOUNDCLASS_REGIONAL_INDICATOR || a == UTF8PROC_BOUNDCLASS_REGIONAL_INDICATOR)
        return false;
    return utf8proc_grapheme_break(before, after);
}

} // namespace

int32_t Codec::cluster_end(const unsigned char* text, int32_t length, int32_t offset) const
{
    bool valid = true;
    int32_t before = code(text, length, offset, &valid);
    int32_t end = next(text, length, offset);
    if (!utf8_ || !valid)
        return end;   // an invalid byte stands alone
    utf8proc_int32_t state = 0;
    while (end < length) {
        const int32_t after = code(text, length, end, &valid);
        if (!valid || utf8proc_grapheme_break_stateful(before, after, &state))
            break;
        before = after;
        end = next(text, length, end);
    }
    return end;
}

int32_t Codec::cluster_start(const unsigned char* text, int32_t length, int32_t offset) const
{
    if (!utf8_)
        return offset - 1;
    // Back to where a cluster surely begins (an invalid byte, the text's
    // start, a sure break), then forward a cluster at a time.
    int32_t anchor = previous(text, offset);
    while (anchor > 0) {
        bool valid = true;
        const int32_t after = code(text, length, anchor, &valid);
        const int32_t p = previous(text, anchor);
        bool before_valid = true;
        const int32_t before = code(text, length, p, &before_valid);
        if (!valid || !before_valid || sure_break(before, after))
            break;
        anchor = p;
    }
    for (;;) {
        const int32_t end = cluster_end(text, length, anchor);
        if (end >= offset)
            return anchor;
        anchor = end;
    }
}

Status insert_character(char32_t cp, int32_t count)
{
    const Codec& codec = current_codec();
    unsigned char bytes[4];
    const int n = codec.encode(cp, bytes);
    if (n == 0) {
        if (!codec.single_byte())
            return text_fault(TextFault::NotEncoded);
        char name[16];
        code_point_name(cp, name, sizeof name);
        return text_fault(TextFault::NotInCodePage, name);
    }
    if (count <= 0)
        return count == 0 ? TRUE : FALSE;
    if (n == 1)
        return line_insert(count, bytes[0]);
    // Copies enough for most counts, a run for each filling of the block.
    unsigned char run[4 * 1024];
    const int32_t per_run = static_cast<int32_t>(sizeof run) / n;
    for (int32_t k = 0; k < std::min(count, per_run); ++k)
        std::copy(bytes, bytes + n, run + k * n);
    while (count > 0) {
        const int32_t now = std::min(count, per_run);
        if (line_insert_run(run, now * n) != TRUE)
            return FALSE;
        count -= now;
    }
    return TRUE;
}

int32_t character_length(const Line* line, int32_t offset, Encoding encoding)
{
    return codec_for(encoding).length(line, offset);
}

int32_t previous_character(const Line* line, int32_t offset, Encoding encoding)
{
    return codec_for(encoding).previous(line, offset);
}

int32_t character_code(const Line* line, int32_t offset, Encoding encoding, bool* valid)
{
    return codec_for(encoding).code(line, offset, valid);
}

int character_advance(const Line* line, int32_t offset, Encoding encoding, int col, int tab)
{
    return codec_for(encoding).advance(line, offset, col, tab);
}

Encoding current_encoding() { return current_codec().encoding(); }

int32_t bytes_of_characters(const Line* line, int32_t offset, int32_t count)
{
    const Buffer* b = current_buffer();
    const Codec& codec = buffer_codec(b);
    if (codec.single_byte())
        return count;
    int32_t bytes = 0;
    while (count-- > 0 && line != b->header_line) {
        if (offset >= line->length) {
            line = line->next;
            offset = 0;
            ++bytes;
        } else {
            int32_t n = codec.cluster_end(line, offset) - offset;
            offset += n;
            bytes += n;
        }
    }
    return bytes + (count > 0 ? count + 1 : 0);
}
