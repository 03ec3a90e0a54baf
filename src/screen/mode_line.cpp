/*
 * Draws a window's mode line into the virtual screen, on the row just below the window's text.
 * draw_mode_line sets the row's colours and flags, moves the virtual cursor to column 0, then
 * appends the parts from left to right. The put helpers advance g_screen.virtual_column, and the
 * closing fill relies on that column to know how much of the row is left.
 */
#include "screen/update.h"

#include <cstring>

#include "screen/screen_state.h"
#include "screen/message_catalogue.h"
#include "screen/mode_line_extras.h"
#include "screen/screen_settings.h"
#include "screen/terminal.h"
#include "screen/terminal_driver.h"
#include "screen/virtual_screen.h"
#include "spell/spell.h"
#include "text/window.h"

namespace {

constexpr const char* PROGRAM_NAME = "Ovrelwrite";
constexpr const char* PROGRAM_VERSION = "3.10";

// The mode line's texts (program, modes, names, the label) are UTF-8:
// Latin letters stay Latin whichever font draws the buffers.
void put_text(const char* text) { virtual_put_utf8(text); }

void put_text(const char* text, size_t n) { virtual_put_utf8(text, n); }

void put(int c) { virtual_put_char(static_cast<char32_t>(c)); }

// Recursion writes the higher digits first: 123 puts 12, then '3'. It expects n of 0 or more; the
// caller passes only a column above 0.
void put_decimal(int32_t n)
{
    if (n >= 10)
        put_decimal(n / 10);
    put('0' + n % 10);
}

} // namespace

void draw_mode_line(Window* w)
{
    if (!modeflag() || !w->buffer)
        return;
    int r = w->top_row + w->rows;
    VirtualRow* row = virtual_row_at(r);
    if (!row)
        return;
    const Buffer* b = w->buffer;
    row->flags |= VFCHANGED | VFCOLOUR;
    row->foreground = 0;
    row->background = 7;
    virtual_move(r, 0);

    // The fill tells windows apart: '=' for the current one, a space for others where the terminal
    // has reverse video, '-' for others without it.
    int fill = '-';
    if (w == current_window())
        fill = '=';
    else if (terminal_has_reverse_video())
        fill = ' ';

    put((b->flags & BUFFER_INCOMPLETE) ? '#' : fill);
    put((b->flags & BUFFER_CHANGED) ? '*' : fill);
    if (b->flags & BUFFER_NARROWED) {
        put('<');
        put('>');
    } else {
        put(fill);
        put(fill);
    }

    put(' ');
    put_text(PROGRAM_NAME);
    put(' ');
    put_text(PROGRAM_VERSION);
    put(' ');
    if (w->first_column > 0) {
        put_text("[<");
        put_decimal(w->first_column);
        put(']');
    }
    put('(');
    bool first = true;
    // Bit k of modes selects MODE_NAMES[k]: modes 5 shows names 0 and 2 with one space between.
    for (int k = 0; k < NUMBER_OF_MODES; ++k) {
        if (!(b->modes & (1 << k)))
            continue;
        if (!first)
            put(' ');
        put_text(MODE_NAMES[k]);
        first = false;
    }
    if (spell_enabled()) {
        if (!first)
            put(' ');
        put_text("SPELL");
    }
    put_text(") ");
    // Code-page buffers keep the mode line they always had.
    if (b->encoding != Encoding::CodePage) {
        put_text(encoding_name(b->encoding));
        put(' ');
    }
    put_mode_line_extras(w);

    put(fill);
    put(fill);
    put(' ');
    // strnlen stops at BUFFER_NAME_SIZE, so a name that fills its array needs no terminator.
    put_text(b->name, strnlen(b->name, BUFFER_NAME_SIZE));
    put(' ');
    put(fill);
    put(fill);

    if (!b->file_name.empty()) {
        put(' ');
        put_text(msg(Msg::FileLabel));
        put_text(b->file_name.data(), b->file_name.size());
        put(' ');
    }

    // Columns, not characters, so that a control character in a name does
    // not push the edge out of view.
    int columns = screen_columns();
    while (g_screen.virtual_column < columns)
        put(fill);
}
