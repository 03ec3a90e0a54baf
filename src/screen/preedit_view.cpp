/*
 * Overlays the input method's preedit on a row of the virtual screen. g_drawn lasts into the next
 * update, so the point line is drawn once more after composing ends and the old preedit goes away.
 */
#include "screen/preedit_view.h"

#include <vector>

#include "input_method/input_method.h"
#include "screen/screen_state.h"
#include "screen/virtual_screen.h"

namespace {

// A preedit was drawn: its row shows it until the row is drawn again.
bool g_drawn = false;

} // namespace

bool preedit_needs_drawing() { return g_drawn || input_method_composing(); }

int draw_preedit(int row, int column)
{
    g_drawn = false;
    const std::u32string_view preedit = input_method_preedit();
    VirtualRow* r = virtual_row_at(row);
    const int columns = screen_columns();
    if (preedit.empty() || !r || column < 0 || column >= columns)
        return 0;
    g_drawn = true;
    // Copied before drawing overwrites them: at column 10, a preedit of 3 cells sends old cell 10
    // to 13.
    const std::vector<VirtualCell> rest(r->text + column, r->text + columns);
    ScreenState& s = g_screen;
    virtual_move(row, column);
    int cursor = 0;
    for (size_t i = 0; i < preedit.size(); ++i) {
        if (static_cast<int>(i) == input_method_preedit_cursor())
            cursor = s.virtual_column - column;
        virtual_put_char(preedit[i]);
    }
    const int end = s.virtual_column < columns ? s.virtual_column : columns;
    // The loop never meets a cursor placed after the last character, so it is set here.
    if (input_method_preedit_cursor() >= static_cast<int>(preedit.size()))
        cursor = end - column;
    virtual_underline(row, column, end);
    for (int c = end, i = 0; c < columns; ++c, ++i)
        r->text[c] = rest[static_cast<size_t>(i)];
    r->flags |= VFCHANGED;
    return cursor;
}
