/*
 * Measures characters within a line: their byte length, code and screen columns, in a code page or
 * in UTF-8. Bytes below 0x80 are settled without decoding; other UTF-8 bytes read forward go
 * through utf8_decode, which is told how many bytes are left in the line, so that a sequence cut
 * by the line's end is judged within it.
 */
#include "text/characters.h"

#include "base/utf8.h"

int32_t character_length(const Line* line, int32_t offset, Encoding encoding)
{
    if (encoding != Encoding::Utf8 || line->text[offset] < 0x80)
        return 1;
    Utf8Char c = utf8_decode(line->text + offset, line->length - offset);
    // At least 1, so that a loop stepping by this length always moves on.
    return c.length > 0 ? c.length : 1;
}

int32_t previous_character(const Line* line, int32_t offset, Encoding encoding)
{
    if (encoding != Encoding::Utf8 || line->text[offset - 1] < 0x80)
        return offset - 1;
    return utf8_previous(line->text, offset);
}

int32_t character_code(const Line* line, int32_t offset, Encoding encoding, bool* valid)
{
    if (valid)
        *valid = true;
    unsigned char b = line->text[offset];
    if (encoding != Encoding::Utf8 || b < 0x80)
        return b;
    Utf8Char c = utf8_decode(line->text + offset, line->length - offset);
    if (valid)
        *valid = c.valid;
    return c.code;
}

int character_advance(const Line* line, int32_t offset, Encoding encoding, int col, int tab)
{
    unsigned char b = line->text[offset];
    // From column 10 with tab 8 this gives 16, and so does column 8; tab must not be 0. Tested
    // first because a tab is also below 0x20.
    if (b == '\t')
        return col + tab - col % tab;
    if (b < 0x20 || b == 0x7F)
        return col + 2;
    if (encoding != Encoding::Utf8 || b < 0x80)
        return col + 1;
    Utf8Char c = utf8_decode(line->text + offset, line->length - offset);
    if (!c.valid)
        return col + INVALID_BYTE_CELLS;
    if (c.code >= 0x80 && c.code < 0xA0)
        return col + C1_CONTROL_CELLS;   // C1 controls are drawn as escapes too
    return col + utf8_width(c.code);
}

Encoding current_encoding()
{
    const Buffer* b = current_buffer();
    return b ? b->encoding : Encoding::CodePage;
}

// A line end is one character and one byte: from the start of a line holding only a two-byte
// character, count 2 gives 3.
int32_t bytes_of_characters(const Line* line, int32_t offset, int32_t count)
{
    const Buffer* b = current_buffer();
    if (!b || b->encoding != Encoding::Utf8)
        return count;
    int32_t bytes = 0;
    while (count-- > 0 && line != b->header_line) {
        if (offset >= line->length) {
            line = line->next;
            offset = 0;
            ++bytes;
        } else {
            int32_t n = character_length(line, offset, Encoding::Utf8);
            offset += n;
            bytes += n;
        }
    }
    return bytes + (count > 0 ? count + 1 : 0);
}
