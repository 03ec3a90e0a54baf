/*
 * Converts between byte offsets and screen columns on the current line, and keeps the goal column,
 * soft tab and fill column in the shared editing state. Columns count from 0 and are added up from
 * the start of the line through the buffer's codec, because tabs and characters differ in width.
 */
#include "edit/edit.h"

#include "edit/edit_state.h"
#include "text/characters.h"
#include "text/settings.h"
#include "text/window.h"

namespace {

// A $hardtab of 0 or less would divide by zero; such a tab takes one column.
int tab_width()
{
    int t = tab_size();
    return t > 0 ? t : 1;
}

}  // namespace

int goal_column() { return g_edit.goal_column; }
void set_goal_column(int column) { g_edit.goal_column = static_cast<int16_t>(column); }
int soft_tab_size() { return g_edit.soft_tab; }
void set_soft_tab_size(int size) { g_edit.soft_tab = size; }
int fill_column() { return g_edit.fill_column; }
void set_fill_column_value(int column) { g_edit.fill_column = column; }

// With stop_at_text it measures just the indentation before point. With tabs of 8, point after a
// tab and one letter gives 9, or 8 with stop_at_text.
int point_column(bool stop_at_text)
{
    const Window* w = current_window();
    const Line* line = w->point_line;
    const Codec& codec = buffer_codec(w->buffer);
    int col = 0;
    for (int32_t i = 0; i < w->point_offset && i < line->length; i = codec.next(line, i)) {
        unsigned char c = line->text[i];
        if (stop_at_text && c != ' ' && c != '\t')
            break;
        col = codec.advance(line, i, col, tab_width());
    }
    return col;
}

// Stops at the first character boundary at or past column: asked for 3 on a leading tab of 8, it
// lands after the tab and succeeds. On a shorter line point still moves to the end, but the result
// is FALSE.
Status move_to_column(int column)
{
    Window* w = current_window();
    const Line* line = w->point_line;
    const Codec& codec = buffer_codec(w->buffer);
    int col = 0;
    int32_t i = 0;
    while (i < line->length && col < column) {
        col = codec.advance(line, i, col, tab_width());
        i = codec.next(line, i);
    }
    w->point_offset = i;
    return col >= column ? TRUE : FALSE;
}

// Counts from 1. With point on the header line, the result is one more than the number of lines.
int point_line_number()
{
    const Window* w = current_window();
    const Line* header = w->buffer->header_line;
    int n = 1;
    for (const Line* l = header->next; l != header && l != w->point_line; l = l->next)
        ++n;
    return n;
}

// Returns the start of the character that covers the goal, so a goal of 3 inside a leading tab
// gives 0, where move_to_column would go past it.
int32_t offset_for_goal(const Line* line)
{
    const Codec& codec = current_codec();
    int col = 0;
    int goal = goal_column();
    // A combining mark stays with the character it is drawn on.
    for (int32_t i = 0; i < line->length; i = codec.next(line, i)) {
        col = codec.advance(line, i, col, tab_width());
        if (col > goal)
            return i;
    }
    return line->length;
}

// The editing state keeps nothing on the heap: the fresh state is enough.
void edit_release() {}
