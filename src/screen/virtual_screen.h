#pragma once
#include <cstddef>
#include <cstdint>

#include "text/buffer.h"

struct Line;
struct VirtualRow;

// The screen image in memory, one VirtualRow per row above the message line.
// Cells hold characters: code-page text is drawn through the display font
// map, UTF-8 text decoded, the editor's own texts (names, messages) as the
// UTF-8 they are.

// The glyph of an invalid UTF-8 byte: one cell (INVALID_BYTE_CELLS), in
// colours of its own; a C1 control shows one for each of its two bytes.
constexpr char32_t ESCAPE_GLYPH = 0xFFFD;

// A control character (below 20h) or DEL is drawn as "^" and the letter
// caret_letter gives (^J for a line feed, ^? for DEL): in rows, on mode
// lines and in the names messages show.
bool drawn_as_caret(char32_t c);
char32_t caret_letter(char32_t c);

// Makes room for the terminal's current geometry; FALSE when memory for a
// larger image cannot be had (the old one is kept).
bool virtual_screen_fit();
void virtual_screen_free();
// Rows and columns the update draws: the terminal's, within what is allocated.
int screen_rows();
int screen_columns();
// Row r of the image, none when r is outside it.
VirtualRow* virtual_row_at(int row);

void virtual_move(int row, int column);
// Stores one code-page byte at the virtual cursor, drawn through the display
// font map: tabs expand, control characters show as "^" and a letter, text
// past the edge shows as "$".
void virtual_put(int c);
// The same for one Unicode character: a wide one takes two cells, a
// combining mark joins the cell before it.
void virtual_put_char(char32_t c);
// An invalid byte of UTF-8 text: its escape cell.
void virtual_put_escape(unsigned char byte);
// UTF-8 text, each invalid byte an escape.
void virtual_put_utf8(const char* text, std::size_t length);
void virtual_put_utf8(const char* text);
// Underlines the cells of row r from column first up to (not including)
// column end, after the row is drawn; columns outside the row are ignored.
void virtual_underline(int row, int first, int end);
// Blanks from the virtual cursor (column 0 when it is left of the row) to
// the right edge.
void virtual_erase_eol();
// Rebuilds row r from a line read in encoding, the line's column
// first_column at the left edge; with set_colours the row takes the given
// colours.
void virtual_draw_line(int row, const Line* line, Encoding encoding, int32_t first_column,
                       bool set_colours, int foreground, int background);
// Rebuilds row r from bytes [from, to) of a line (a wrapped row): from at
// the left edge, tab stops counted from it.
void virtual_draw_line_part(int row, const Line* line, Encoding encoding, int32_t from, int32_t to,
                            bool set_colours, int foreground, int background);
// Blanks row r (a row past the end of the buffer).
void virtual_blank_row(int row, bool set_colours, int foreground, int background);

// Screen columns of a line read in encoding, as virtual_draw_line draws it.
// The display column where the character at offset starts.
int32_t line_display_column(const Line* line, int32_t offset, Encoding encoding);
// The offset of the character drawn over display column, the line's length
// past its end.
int32_t line_offset_at_display_column(const Line* line, int32_t column, Encoding encoding);
