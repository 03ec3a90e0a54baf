// Narrowing a buffer to the lines of the region, and widening it again.

#include "edit/edit.h"
#include "edit/edit_commands.h"
#include "screen/message_line.h"
#include "screen/message_catalogue.h"
#include "text/undo.h"
#include "text/window.h"

namespace {

// Hidden lines are kept as a chain ending in null, unlike the buffer's own circular list. The
// chain must have at least one line.
Line* last_of_fragment(Line* line)
{
    while (line->next)
        line = line->next;
    return line;
}

}  // namespace

Status narrow_to_region(int, int)
{
    Window* cw = current_window();
    Buffer* b = cw->buffer;
    Line* header = b->header_line;
    if (b->flags & BUFFER_NARROWED) {
        message_write(msg(Msg::AlreadyNarrowed));
        return FALSE;
    }
    Region r;
    Status s = find_region(r);
    if (s != TRUE)
        return s;
    Line* first = r.line;
    cw->point_line = first;
    cw->point_offset = 0;
    cw->flags |= WFMOVE;
    // Point now stands at the start of the first line, so the part before the region is added:
    // offset 3 and size 10 make 13.
    int32_t size = r.size + r.offset;
    // The region has to take in the first line's end; otherwise no whole line would remain to
    // show.
    if (size <= first->length) {
        message_write(msg(Msg::AtLeastOneLine));
        return FALSE;
    }
    if (first != header->next) {
        b->narrow_top = header->next;
        // The upper chain is cut through first->previous, so this must come before that link is
        // turned to the header.
        first->previous->next = nullptr;
        header->next = first;
        first->previous = header;
    }
    while (size > 0) {
        int step = size > 32000 ? 32000 : static_cast<int>(size);
        if (forward_character(TRUE, step) != TRUE)
            break;
        size -= step;
    }
    // The line where point stops is the first one hidden below, so a region ending part way
    // through a line leaves that line out. Stopping on the header means nothing follows the
    // region.
    Line* below = cw->point_line;
    if (below != header) {
        b->narrow_bottom = below;
        // The old last line is saved before header->previous changes, as the lower chain needs its
        // null end there.
        Line* last = header->previous;
        below->previous->next = header;
        header->previous = below->previous;
        last->next = nullptr;
    }
    // No position may stay in the hidden lines.
    for (Window* w = window_list(); w; w = w->next) {
        if (w->buffer != b)
            continue;
        // Point, top line and marks all go to the first visible line, even where they were already
        // visible; searches from a hidden line would never meet the header.
        w->top_line = w->point_line = first;
        w->point_offset = 0;
        for (int k = 0; k < NUMBER_OF_MARKS; ++k) {
            w->mark_lines[k] = first;
            w->mark_offsets[k] = 0;
        }
        w->flags |= WFHARD | WFMODE;
    }
    // The buffer keeps its own point and marks apart from the windows, and these need the same
    // reset.
    b->point_line = first;
    b->point_offset = 0;
    for (int k = 0; k < NUMBER_OF_MARKS; ++k) {
        b->mark_lines[k] = first;
        b->mark_offsets[k] = 0;
    }
    b->flags |= BUFFER_NARROWED;
    undo_view_changed(b);
    message_write(msg(Msg::Narrowed));
    return TRUE;
}

Status widen_from_region(int, int)
{
    Buffer* b = current_window()->buffer;
    Line* header = b->header_line;
    if (!(b->flags & BUFFER_NARROWED)) {
        message_write(msg(Msg::NotNarrowed));
        return FALSE;
    }
    if (b->narrow_top) {
        Line* last = last_of_fragment(b->narrow_top);
        last->next = header->next;
        // The first visible line is still reached through header->next here, so it is linked
        // before that pointer is replaced.
        header->next->previous = last;
        header->next = b->narrow_top;
        b->narrow_top->previous = header;
        b->narrow_top = nullptr;
    }
    if (b->narrow_bottom) {
        Line* last = last_of_fragment(b->narrow_bottom);
        last->next = header;
        // Likewise header->previous must still be the last visible line until both links to it are
        // made.
        header->previous->next = b->narrow_bottom;
        b->narrow_bottom->previous = header->previous;
        header->previous = last;
        b->narrow_bottom = nullptr;
    }
    // Points and marks stay valid, since their lines remain in the list; the windows just need
    // redrawing.
    for (Window* w = window_list(); w; w = w->next)
        if (w->buffer == b)
            w->flags |= WFHARD | WFMODE;
    b->flags &= static_cast<uint8_t>(~BUFFER_NARROWED);
    undo_view_changed(b);
    message_write(msg(Msg::Widened));
    return TRUE;
}
