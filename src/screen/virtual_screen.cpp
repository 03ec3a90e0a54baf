/*
 * Keeps the screen image in memory and draws text into it cell by cell, and converts between a
 * line's byte offsets and its display columns. Drawing follows a virtual cursor in g_screen:
 * virtual_move sets it, each put stores a cell there and advances it, and virtual_erase_eol blanks
 * what is left of the row. The column may be negative for text scrolled off to the left, and it
 * goes on counting past the right edge, where the last cell becomes "$". Without an image from
 * virtual_screen_fit, drawing does nothing.
 */
#include "screen/virtual_screen.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "screen/column_memo.h"
#include "screen/screen_state.h"
#include "platform/font_map.h"
#include "platform/screen_cell.h"
#include "screen/terminal.h"
#include "text/characters.h"
#include "text/line.h"
#include "text/settings.h"

namespace {

ScreenState& state() { return g_screen; }

// put_tab also takes a remainder by this width, so it must not be 0.
int tab_width()
{
    int n = tab_size();
    return n < 1 ? 1 : n;  // a zero tab size would never reach a stop
}

bool c0_control(char32_t c) { return drawn_as_caret(c); }
// C1 controls cannot be drawn; they show as escapes.
bool c1_control(char32_t c) { return c >= 0x80 && c <= 0x9F; }

// Stores a cell in the current row, keeping wide characters whole: a cell
// written over half of one blanks its other half.
void store(int column, const VirtualCell& cell)
{
    VirtualRow* row = virtual_row_at(state().virtual_row);
    const int columns = screen_columns();
    if (!row || column < 0 || column >= columns)
        return;
    VirtualCell* t = row->text;
    // The new cell lands on the right half of a wide character, so the left half is blanked. A
    // tail stored over a tail leaves its neighbour alone, since that is the half it belongs to.
    if (t[column].ch == WIDE_TAIL && cell.ch != WIDE_TAIL && column > 0)
        t[column - 1] = VirtualCell{};
    // The new cell lands on the left half of a wide character, so the right half is blanked.
    if (t[column].ch != WIDE_TAIL && column + 1 < columns && t[column + 1].ch == WIDE_TAIL)
        t[column + 1] = VirtualCell{};
    t[column] = cell;
}

void store(int column, char32_t c, bool escape = false) { store(column, VirtualCell{c, {}, escape}); }

void put_tab()
{
    ScreenState& s = state();
    int width = tab_width();
    // A tab gives at least one space, even on a stop. The offset turns the virtual column into the
    // line's own column: with an offset of 10, width 8 and virtual column 3, the tab starts at
    // line column 13 and ends at 16, virtual column 6.
    do {
        virtual_put(' ');
    } while ((s.virtual_column + s.tab_offset) % width != 0);
}

// A zero-width mark joins the character drawn last.
void put_mark(char32_t mark)
{
    ScreenState& s = state();
    VirtualRow* row = virtual_row_at(s.virtual_row);
    int column = s.virtual_column - 1;
    if (!row || column < 0 || column >= screen_columns())
        return;
    // After a wide character the cell before the cursor is its tail; the mark belongs on the left
    // half.
    if (row->text[column].ch == WIDE_TAIL && column > 0)
        --column;
    // The first free slot takes the mark; once all are filled, further marks on this cell are
    // dropped.
    for (char32_t& m : row->text[column].marks)
        if (m == 0) {
            m = mark;
            return;
        }
}

} // namespace

bool virtual_screen_fit()
{
    ScreenState& s = state();
    const Terminal& t = terminal();
    // Room is made for the largest geometry the terminal reports, so a change of size within it
    // needs no new image.
    int rows = t.max_last_row > t.last_row ? t.max_last_row : t.last_row;
    int columns = t.max_columns > t.columns ? t.max_columns : t.columns;
    if (rows < 1)
        rows = 1;
    if (columns < 1)
        columns = 1;
    if (s.virtual_screen && rows <= s.allocated_rows && columns <= s.allocated_columns)
        return true;
    if (s.virtual_screen) {
        // Never shrink: keep the larger of the old and the new size.
        if (rows < s.allocated_rows)
            rows = s.allocated_rows;
        if (columns < s.allocated_columns)
            columns = s.allocated_columns;
    }
    auto* image = new (std::nothrow) VirtualRow[rows];
    auto* store = new (std::nothrow) VirtualCell[static_cast<size_t>(rows) * columns];
    // Either allocation may have failed alone, and deleting a null pointer does nothing. The old
    // image has not been touched yet, so it stays usable.
    if (!image || !store) {
        delete[] image;
        delete[] store;
        return false;
    }
    // All rows share one block of cells, each pointing at its own stretch, so only row_store owns
    // that memory.
    for (int i = 0; i < rows; ++i)
        image[i].text = store + static_cast<size_t>(i) * columns;
    // This must come before the new pointers are stored, as it frees whatever the state holds and
    // sets the sizes to 0.
    virtual_screen_free();
    s.virtual_screen = image;
    s.row_store = store;
    s.allocated_rows = rows;
    s.allocated_columns = columns;
    // The new cells hold nothing of what the terminal shows, so the next update has to erase and
    // write everything.
    s.screen_garbage = true;
    return true;
}

void virtual_screen_free()
{
    ScreenState& s = state();
    delete[] s.virtual_screen;
    delete[] s.row_store;
    s.virtual_screen = nullptr;
    s.row_store = nullptr;
    s.allocated_rows = 0;
    s.allocated_columns = 0;
}

int screen_rows()
{
    // After a failed growth the terminal can be larger than the image, and with no image at all
    // this gives 0.
    int rows = terminal().last_row;
    if (rows > state().allocated_rows)
        rows = state().allocated_rows;
    return rows < 0 ? 0 : rows;
}

int screen_columns()
{
    int columns = terminal().columns;
    if (columns > state().allocated_columns)
        columns = state().allocated_columns;
    return columns < 0 ? 0 : columns;
}

VirtualRow* virtual_row_at(int row)
{
    // Callers rely on the null result to drop drawing outside the image. The pointer is good only
    // until virtual_screen_fit replaces the image.
    if (!state().virtual_screen || row < 0 || row >= screen_rows())
        return nullptr;
    return &state().virtual_screen[row];
}

void virtual_move(int row, int column)
{
    // Any position is accepted; the range is checked where a cell is stored.
    state().virtual_row = row;
    state().virtual_column = column;
}

void virtual_put(int c)
{
    ScreenState& s = state();
    int columns = screen_columns();
    // Only the low byte counts, so a negative value from a signed char, such as -23, becomes E9h.
    c &= 0xFF;
    if (c == '\t') {
        put_tab();
    } else if (s.virtual_column >= columns) {
        // The column goes on counting past the edge, which lets the line drawing see that it can
        // stop.
        ++s.virtual_column;
        store(columns - 1, '$');
    } else if (c0_control(static_cast<char32_t>(c))) {
        // Each half meets the edge on its own: with 80 columns, a "^" put in column 79 is replaced
        // by "$" when its letter follows at column 80.
        virtual_put('^');
        virtual_put(static_cast<int>(caret_letter(static_cast<char32_t>(c))));
    } else {
        store(s.virtual_column, display_font_map().code_points[static_cast<std::size_t>(c)]);
        ++s.virtual_column;
    }
}

void virtual_put_char(char32_t c)
{
    ScreenState& s = state();
    const int columns = screen_columns();
    if (c == '\t') {
        put_tab();
        return;
    }
    if (c1_control(c)) {
        // Its two bytes, an escape each, as the columns count them.
        for (int i = 0; i < C1_CONTROL_CELLS; ++i)
            virtual_put_escape(static_cast<unsigned char>(i == 0 ? 0xC2 : c & 0xFF));
        return;
    }
    // Values beyond Unicode's range and surrogates are not characters, so they show as a single
    // escape.
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
        virtual_put_escape(static_cast<unsigned char>(c & 0xFF));
        return;
    }
    const int width = c0_control(c) ? 2 : cell_width(c);
    if (width == 0) {
        // At exactly the edge, the character in the last cell can still take its mark. Further on
        // that cell holds "$": with 80 columns, a wide character at 79 leaves the column at 81,
        // and its marks are dropped.
        if (s.virtual_column <= columns)
            put_mark(c);
        return;
    }
    if (s.virtual_column >= columns) {
        s.virtual_column += width;
        store(columns - 1, '$');
    } else if (c0_control(c)) {
        virtual_put_char('^');
        virtual_put_char(caret_letter(c));
    } else if (width == 2) {
        if (s.virtual_column + 1 >= columns) {
            store(columns - 1, '$');  // half of it would not fit before the edge
        } else if (s.virtual_column == -1) {
            // Only the right half falls inside the row, and a tail without its left half must not
            // be stored. Further left, both stores below are dropped by the range check.
            store(0, ' ');  // its left half is scrolled off
        } else {
            store(s.virtual_column, c);
            store(s.virtual_column + 1, WIDE_TAIL);
        }
        s.virtual_column += 2;
    } else {
        store(s.virtual_column, c);
        ++s.virtual_column;
    }
}

void virtual_put_escape(unsigned char)
{
    ScreenState& s = state();
    const int columns = screen_columns();
    for (int i = 0; i < INVALID_BYTE_CELLS; ++i) {
        if (s.virtual_column >= columns) {
            ++s.virtual_column;
            store(columns - 1, '$');
        } else {
            store(s.virtual_column, ESCAPE_GLYPH, true);
            ++s.virtual_column;
        }
    }
}

namespace {

// Draws the character of text[0..length) at offset as the codec reads it;
// where the next one starts.
int32_t put_character(const Codec& codec, const unsigned char* text, int32_t length, int32_t offset)
{
    // The loops over the text move on by the length found here, so the codec must give at least 1.
    const Character c = codec.at(text, length, offset);
    if (c.escaped) {
        for (int32_t k = 0; k < c.length; ++k)
            virtual_put_escape(text[offset + k]);
        return offset + c.length;
    }
    // A mark that starts the text has no character to be drawn on: it gets
    // the dotted circle terminals draw lone marks on.
    if (c.lone_mark)
        virtual_put_char(LONE_MARK_BASE);
    // After the dotted circle the mark has zero width, so it joins that cell through put_mark.
    virtual_put_char(static_cast<char32_t>(c.code));
    return offset + c.length;
}

} // namespace

void virtual_put_utf8(const char* text, std::size_t length)
{
    const auto* p = reinterpret_cast<const unsigned char*>(text);
    const auto n = static_cast<int32_t>(length < INT32_MAX ? length : INT32_MAX);
    const Codec& utf8 = codec_for(Encoding::Utf8);  // messages and names are UTF-8
    for (int32_t i = 0; i < n;)
        i = put_character(utf8, p, n, i);
}

void virtual_put_utf8(const char* text)
{
    if (text)
        virtual_put_utf8(text, std::strlen(text));
}

void virtual_underline(int row, int first, int end)
{
    VirtualRow* r = virtual_row_at(row);
    if (!r)
        return;
    first = std::max(first, 0);
    end = std::min(end, screen_columns());
    // Storing a cell replaces it whole, underline included, so a later drawing would lose this.
    // The row is not marked changed here; that is left to the drawing before it.
    for (int c = first; c < end; ++c)
        r->text[c].underline = true;
}

void virtual_erase_eol()
{
    ScreenState& s = state();
    int columns = screen_columns();
    int column = s.virtual_column < 0 ? 0 : s.virtual_column;
    // Blanks go through store, so a wide character cut by the first of them loses both halves.
    for (; column < columns; ++column)
        store(column, ' ');
    s.virtual_column = columns;
}

namespace {

// Row r shows bytes [from, to) of the line, its column first_column at
// the left edge; tab stops count from the row's first byte.
void draw_line_bytes(int row, const Line* line, Encoding encoding, int32_t from, int32_t to,
                     int32_t first_column, bool set_colours, int foreground, int background)
{
    ScreenState& s = state();
    VirtualRow* vrow = virtual_row_at(row);
    if (!vrow)
        return;
    int columns = screen_columns();
    // Tabs are measured from the line's start although the row starts at first_column. It goes
    // back to 0 at the end, so that texts drawn afterwards count tabs from their own column.
    s.tab_offset = first_column;
    const Codec& codec = codec_for(encoding);
    // What lies wholly left of the edge draws nothing: skip it at once.
    int32_t column = 0;
    if (first_column > 0 && from == 0)
        from = memo_line_reach(line, to, first_column, codec, tab_width(), &column);
    else if (first_column > 0)
        from = codec.reach(line->text, line->length, from, to, 0, first_column, tab_width(), &column);
    // A character that straddles the left edge starts at a negative column. With first_column 5
    // and a tab covering columns 0 to 7, drawing starts at -5 and only the blanks in row columns 0
    // to 2 are stored.
    virtual_move(row, column - first_column);
    if (!codec.single_byte()) {
        int32_t i = from;
        // A row that is exactly full needs one more character: a mark joins the last cell, while
        // anything that takes a column turns it into "$".
        while (i < to && s.virtual_column <= columns)
            i = put_character(codec, line->text, line->length, i);
    } else {
        // A code-page byte is drawn through the font map, a byte at a time.
        for (int32_t i = from; i < to; ++i) {
            virtual_put(line->text[i]);
            // Past the edge every further character only repeats the "$".
            if (s.virtual_column > columns)
                break;
        }
    }
    if (set_colours) {
        vrow->foreground = static_cast<int16_t>(foreground);
        vrow->background = static_cast<int16_t>(background);
    }
    // The row still holds its former text right of the new end.
    virtual_erase_eol();
    s.tab_offset = 0;
    vrow->flags |= VFCHANGED;
}

} // namespace

void virtual_draw_line(int row, const Line* line, Encoding encoding, int32_t first_column,
                       bool set_colours, int foreground, int background)
{
    draw_line_bytes(row, line, encoding, 0, line->length, first_column, set_colours, foreground,
                    background);
}

void virtual_draw_line_part(int row, const Line* line, Encoding encoding, int32_t from, int32_t to,
                            bool set_colours, int foreground, int background)
{
    draw_line_bytes(row, line, encoding, from, to, 0, set_colours, foreground, background);
}

void virtual_blank_row(int row, bool set_colours, int foreground, int background)
{
    VirtualRow* vrow = virtual_row_at(row);
    if (!vrow)
        return;
    virtual_move(row, 0);
    if (set_colours) {
        vrow->foreground = static_cast<int16_t>(foreground);
        vrow->background = static_cast<int16_t>(background);
    }
    virtual_erase_eol();
    vrow->flags |= VFCHANGED;
}

int32_t line_display_column(const Line* line, int32_t offset, Encoding encoding)
{
    // The column matches what is drawn only because the codec and tab width are the ones
    // draw_line_bytes uses.
    return memo_line_columns(line, offset, codec_for(encoding), tab_width());
}

int32_t line_offset_at_display_column(const Line* line, int32_t target, Encoding encoding)
{
    int32_t column = 0;
    return memo_line_reach(line, line->length, target, codec_for(encoding), tab_width(), &column);
}

// A tab passes this test as well, so virtual_put and virtual_put_char look for it first.
bool drawn_as_caret(char32_t c) { return c < 0x20 || c == 0x7F; }

// Flipping one bit takes 0Ah to 4Ah, "J", and 7Fh to 3Fh, "?". For a control character the result
// is never another one, which ends the recursion in virtual_put.
char32_t caret_letter(char32_t c) { return c ^ 0x40; }
