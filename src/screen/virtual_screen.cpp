#include "screen/virtual_screen.h"

#include <cstring>
#include <new>

#include "editor_state.h"
#include "screen/terminal.h"
#include "text/line.h"
#include "text/settings.h"

namespace {

ScreenState& state() { return g_editor.screen; }

int tab_width()
{
    int n = tab_size();
    return n < 1 ? 1 : n;  // a zero tab size would never reach a stop
}

void store(int column, unsigned char c)
{
    VirtualRow* row = virtual_row_at(state().virtual_row);
    if (row && column >= 0 && column < screen_columns())
        row->text[column] = c;
}

} // namespace

bool virtual_screen_fit()
{
    ScreenState& s = state();
    const Terminal& t = terminal();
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
    auto* store = new (std::nothrow) unsigned char[static_cast<size_t>(rows) * columns];
    if (!image || !store) {
        delete[] image;
        delete[] store;
        return false;
    }
    std::memset(store, ' ', static_cast<size_t>(rows) * columns);
    for (int i = 0; i < rows; ++i)
        image[i].text = store + static_cast<size_t>(i) * columns;
    virtual_screen_free();
    s.virtual_screen = image;
    s.row_store = store;
    s.allocated_rows = rows;
    s.allocated_columns = columns;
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
    if (!state().virtual_screen || row < 0 || row >= screen_rows())
        return nullptr;
    return &state().virtual_screen[row];
}

void virtual_move(int row, int column)
{
    state().virtual_row = row;
    state().virtual_column = column;
}

void virtual_put(int c)
{
    ScreenState& s = state();
    int columns = screen_columns();
    c &= 0xFF;
    if (c == '\t') {
        int width = tab_width();
        do {
            virtual_put(' ');
        } while ((s.virtual_column + s.tab_offset) % width != 0);
    } else if (s.virtual_column >= columns) {
        ++s.virtual_column;
        store(columns - 1, '$');
    } else if (c < 0x20 || c == 0x7F) {
        virtual_put('^');
        virtual_put(c ^ 0x40);
    } else {
        store(s.virtual_column, static_cast<unsigned char>(c));
        ++s.virtual_column;
    }
}

void virtual_erase_eol()
{
    ScreenState& s = state();
    int columns = screen_columns();
    int column = s.virtual_column < 0 ? 0 : s.virtual_column;
    for (; column < columns; ++column)
        store(column, ' ');
    s.virtual_column = columns;
}

void virtual_draw_line(int row, const Line* line, int32_t first_column, bool set_colours,
                       int foreground, int background)
{
    ScreenState& s = state();
    VirtualRow* vrow = virtual_row_at(row);
    if (!vrow)
        return;
    int columns = screen_columns();
    s.tab_offset = first_column;
    virtual_move(row, -first_column);
    for (int32_t i = 0; i < line->length; ++i) {
        virtual_put(line->text[i]);
        // Past the edge every further character only repeats the "$".
        if (s.virtual_column > columns)
            break;
    }
    if (set_colours) {
        vrow->foreground = static_cast<int16_t>(foreground);
        vrow->background = static_cast<int16_t>(background);
    }
    virtual_erase_eol();
    s.tab_offset = 0;
    vrow->flags |= VFCHANGED;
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
