#pragma once
#include <cstdint>

#include "base/code_page.h"
#include "base/status.h"
#include "base/utf8.h"
#include "text/buffer.h"
#include "text/line.h"

// Characters of a text as its buffer's encoding reads them. A code-page
// character is one byte; a UTF-8 character is a whole sequence, and a byte
// that begins none is a character of its own, kept as it is.
//
// Every walk over characters asks the buffer's codec (buffer_codec,
// current_codec); a byte loop of its own reads UTF-8 wrong. Only the codec
// decides what a byte means: callers ask it, never the encoding.

// Terminal cells an invalid byte of a UTF-8 line takes: one escape cell, as
// the screen draws it. A C1 control (U+0080-U+009F), and a code point that
// is no assigned character (a noncharacter, a gap in a block), is drawn as
// an escape for each of its bytes.
constexpr int INVALID_BYTE_CELLS = 1;
constexpr int C1_CONTROL_CELLS = 2;
// What a combining mark with nothing before it on its line is drawn on.
constexpr char32_t LONE_MARK_BASE = 0x25CC;

// One character of a text, decoded.
struct Character {
    int32_t code;     // code(): a code point (UTF-8) or the byte (code page)
    int32_t length;   // bytes, at least 1
    bool escaped;     // drawn as an escape for each byte: an invalid byte, a
                      // C1 control, a code point that is no character
    bool lone_mark = false;   // a combining mark that starts the text: drawn
                              // on LONE_MARK_BASE, one cell
};

class Codec {
public:
    constexpr explicit Codec(Encoding encoding) : utf8_(encoding == Encoding::Utf8) {}

    Encoding encoding() const { return utf8_ ? Encoding::Utf8 : Encoding::CodePage; }
    // Every character is one byte: paths that go a byte at a time (search's
    // jump tables, the letter and case tables) may run as they are.
    bool single_byte() const { return !utf8_; }
    // Character codes are Unicode code points, classed and cased by Unicode;
    // else they are code-page bytes, classed and cased by the byte tables.
    bool unicode() const { return utf8_; }

    // On text[0..length). offset < length unless said.
    // Bytes of the character at offset, at least 1.
    int32_t length(const unsigned char* text, int32_t length, int32_t offset) const
    {
        if (!utf8_ || text[offset] < 0x80)
            return 1;
        const Utf8Char c = utf8_decode(text + offset, length - offset);
        return c.length > 0 ? c.length : 1;
    }
    // Where the character after the one at offset starts.
    int32_t next(const unsigned char* text, int32_t length, int32_t offset) const
    {
        return offset + this->length(text, length, offset);
    }
    // Where the character before offset starts (offset > 0).
    int32_t previous(const unsigned char* text, int32_t offset) const
    {
        if (!utf8_ || text[offset - 1] < 0x80)
            return offset - 1;
        return utf8_previous(text, offset);
    }
    // The character at offset: a code point of UTF-8 text (or an invalid
    // byte's value, valid then false), the byte of code-page text.
    int32_t code(const unsigned char* text, int32_t length, int32_t offset, bool* valid = nullptr) const
    {
        if (valid)
            *valid = true;
        const unsigned char b = text[offset];
        if (!utf8_ || b < 0x80)
            return b;
        const Utf8Char c = utf8_decode(text + offset, length - offset);
        if (valid)
            *valid = c.valid;
        return c.code;
    }
    // The Unicode code point the character stands for (a code-page byte's
    // through the code page), -1 for an invalid byte.
    int32_t code_point(const unsigned char* text, int32_t length, int32_t offset) const
    {
        if (!utf8_)
            return static_cast<int32_t>(display_font_map().code_points[text[offset]]);
        bool valid = true;
        const int32_t c = code(text, length, offset, &valid);
        return valid ? c : -1;
    }
    // Characters in text[0..length).
    int32_t count(const unsigned char* text, int32_t length) const
    {
        if (!utf8_)
            return length;
        int32_t n = 0;
        for (int32_t i = 0; i < length; i = next(text, length, i))
            ++n;
        return n;
    }
    // Whether offset (0 <= offset <= length) lies between characters, not
    // inside one.
    bool boundary(const unsigned char* text, int32_t length, int32_t offset) const;
    // The character at offset, with how the screen draws it.
    Character at(const unsigned char* text, int32_t length, int32_t offset) const;
    // The column after the character at offset when it starts at column col:
    // tabs to the next stop, control characters two cells (^X), wide East
    // Asian characters two, combining marks none (one at the start of a
    // line: it is drawn on LONE_MARK_BASE), escapes a cell a byte.
    int advance(const unsigned char* text, int32_t length, int32_t offset, int col, int tab) const
    {
        const unsigned char b = text[offset];
        if (b == '\t')
            return col + tab - col % tab;
        if (b < 0x20 || b == 0x7F)
            return col + 2;
        if (!utf8_ || b < 0x80)
            return col + 1;
        return col + unicode_cells(text, length, offset);
    }
    // The column after the characters that start in text[from..to), the
    // one at from starting at column col: what advance gives a character
    // at a time, over runs of plain characters at once (a long line costs
    // about what a short one does).
    int32_t columns(const unsigned char* text, int32_t length, int32_t from, int32_t to, int32_t col,
                    int tab) const
    {
        int32_t end_col = col;
        (void)reach(text, length, from, to, col, INT32_MAX, tab, &end_col);
        return end_col;
    }
    // The first character starting in text[from..to) that would end past
    // column limit (to when none does), the one at from starting at column
    // col; *start_col gets the column it starts at.
    int32_t reach(const unsigned char* text, int32_t length, int32_t from, int32_t to, int32_t col,
                  int32_t limit, int tab, int32_t* start_col) const;
    // Writes the bytes that hold cp in this encoding to out; their number,
    // 0 when the encoding cannot hold it (a code page without it, a value
    // that is no scalar).
    int encode(char32_t cp, unsigned char out[4]) const;

    // Grapheme clusters (UAX #29) of UTF-8 text, what the user takes for one
    // character: a letter and its marks, an emoji sequence. Code-page text
    // has a cluster for each byte. An invalid byte is a cluster of its own.
    // Where the cluster that starts at offset ends.
    int32_t cluster_end(const unsigned char* text, int32_t length, int32_t offset) const;
    // Where the cluster that ends at offset (offset > 0, a cluster end)
    // starts.
    int32_t cluster_start(const unsigned char* text, int32_t length, int32_t offset) const;

    // The same on a line.
    int32_t length(const Line* line, int32_t offset) const { return length(line->text, line->length, offset); }
    int32_t next(const Line* line, int32_t offset) const { return next(line->text, line->length, offset); }
    int32_t previous(const Line* line, int32_t offset) const { return previous(line->text, offset); }
    int32_t code(const Line* line, int32_t offset, bool* valid = nullptr) const
    {
        return code(line->text, line->length, offset, valid);
    }
    int32_t code_point(const Line* line, int32_t offset) const { return code_point(line->text, line->length, offset); }
    bool boundary(const Line* line, int32_t offset) const { return boundary(line->text, line->length, offset); }
    Character at(const Line* line, int32_t offset) const { return at(line->text, line->length, offset); }
    int advance(const Line* line, int32_t offset, int col, int tab) const
    {
        return advance(line->text, line->length, offset, col, tab);
    }
    int32_t cluster_end(const Line* line, int32_t offset) const { return cluster_end(line->text, line->length, offset); }
    int32_t cluster_start(const Line* line, int32_t offset) const
    {
        return cluster_start(line->text, line->length, offset);
    }

private:
    // Cells of the non-ASCII UTF-8 character at offset.
    int unicode_cells(const unsigned char* text, int32_t length, int32_t offset) const;
    // Cells of the two- or three-byte UTF-8 character at offset (not 0)
    // from a table of the BMP, its bytes in *bytes; -1 when it is none.
    int bmp_cells(const unsigned char* text, int32_t length, int32_t offset, int32_t* bytes) const;

    bool utf8_;
};

// The codec of an encoding, of a buffer (the code page for none), of the
// current buffer.
const Codec& codec_for(Encoding encoding);
const Codec& buffer_codec(const Buffer* buffer);
const Codec& current_codec();

// Inserts cp count times at point in the current buffer's encoding, as one
// run (point moves after it). When the encoding cannot hold cp nothing goes
// in: the bell, and in a code-page buffer a message naming it; FALSE. Every
// way a character arrives as itself (a typed or pasted letter, an input
// method) comes through here.
Status insert_character(char32_t cp, int32_t count);

// The older forms, on a line in an encoding: as codec_for(encoding) does.
int32_t character_length(const Line* line, int32_t offset, Encoding encoding);
int32_t previous_character(const Line* line, int32_t offset, Encoding encoding);
int32_t character_code(const Line* line, int32_t offset, Encoding encoding, bool* valid = nullptr);
int character_advance(const Line* line, int32_t offset, Encoding encoding, int col, int tab);

// The current buffer's encoding (the code page when there is none).
Encoding current_encoding();

// Bytes that count characters as the user sees them (grapheme clusters)
// forward from (line, offset) take in the current buffer, a line end
// counting one byte; count itself in a code-page buffer. Stops at the
// buffer's end.
int32_t bytes_of_characters(const Line* line, int32_t offset, int32_t count);
