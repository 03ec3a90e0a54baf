#include "screen/mode_line_extras.h"

#include <cstdio>

#include "base/user_io.h"
#include "screen/screen_state.h"
#include "screen/virtual_screen.h"
#include "text/window.h"

namespace {

// 1-based number of the line from the buffer's first to target (the end
// of the buffer is the line after the last).
long count_to(const Line* header, const Line* target)
{
    long n = 1;
    for (const Line* l = header->next; l != header && l != target; l = l->next)
        ++n;
    return n;
}

// The number of the window's point line. Lines come and go only at point
// or where a change marks the window for a full redraw: while neither
// happened above the top line, its number stays what was counted, and
// only the rows from it to point are walked.
long point_line_number(const Window* w)
{
    const Line* header = w->buffer->header_line;
    TopLineNumber& seen = g_screen.top_line_number;
    const bool same = seen.window == w && seen.buffer == w->buffer && seen.top == w->top_line &&
                      !(w->flags & (WFHARD | WFFORCE));
    if (!same)
        seen = {w, w->buffer, w->top_line, count_to(header, w->top_line)};
    long n = seen.number;
    for (const Line* l = w->top_line; l != w->point_line; l = l->next) {
        if (l == header)
            return count_to(header, w->point_line);  // point above the top: count it all
        ++n;
    }
    return n;
}

} // namespace

bool modeinput() { return g_screen.modeinput; }

void set_modeinput(bool on)
{
    g_screen.modeinput = on;
    mark_mode_lines();
}

bool modepos() { return g_screen.modepos; }

void set_modepos(bool on)
{
    g_screen.modepos = on;
    mark_mode_lines();
}


// The command layer knows the input state; the port tells it.
const char* input_label() { return user_port().input_label(); }

void put_mode_line_extras(const Window* w)
{
    if (modeinput()) {
        if (const char* label = input_label(); label && *label) {
            virtual_put_utf8(label);
            virtual_put_char(' ');
        }
    }
    if (modepos()) {
        // The column in cells, as the position command counts it.
        char text[48];
        std::snprintf(text, sizeof text, "(%ld,%ld) ", point_line_number(w),
                      static_cast<long>(line_display_column(w->point_line, w->point_offset,
                                                            w->buffer->encoding)));
        virtual_put_utf8(text);
    }
}
