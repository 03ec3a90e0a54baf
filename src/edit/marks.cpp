// The ten marks of the current window.

#include "screen/message_line.h"
#include "screen/message_catalogue.h"
#include "text/window.h"

namespace {

// count modulo 10 with an argument, else 0; a negative count selects the
// mark of its absolute value, so -13 means mark 3.
int mark_number(int flag, int count)
{
    if (!flag)
        return 0;
    // The remainder keeps the sign of count, so the sign is dropped afterwards; the result is 0 to
    // 9, a valid index into the mark arrays.
    int k = count % 10;
    return k < 0 ? -k : k;
}

}  // namespace

Status set_mark(int flag, int count)
{
    Window* w = current_window();
    int k = mark_number(flag, count);
    w->mark_lines[k] = w->point_line;
    w->mark_offsets[k] = w->point_offset;
    message_write(msg(Msg::MarkSet), k);
    return TRUE;
}

Status remove_mark(int flag, int count)
{
    Window* w = current_window();
    int k = mark_number(flag, count);
    // A null line is what tells the other commands that the mark is unset.
    w->mark_lines[k] = nullptr;
    w->mark_offsets[k] = 0;
    message_write(msg(Msg::MarkRemoved), k);
    return TRUE;
}

Status exchange_point_and_mark(int flag, int count)
{
    Window* w = current_window();
    int k = mark_number(flag, count);
    if (!w->mark_lines[k]) {
        message_write(msg(Msg::NoMarkInWindow), k);
        return FALSE;
    }
    // Point is saved before being overwritten, then becomes the mark; giving the command again
    // with the same argument swaps back.
    Line* line = w->point_line;
    int32_t offset = w->point_offset;
    w->point_line = w->mark_lines[k];
    w->point_offset = w->mark_offsets[k];
    w->mark_lines[k] = line;
    w->mark_offsets[k] = offset;
    w->flags |= WFMOVE;
    return TRUE;
}

Status goto_mark(int flag, int count)
{
    Window* w = current_window();
    int k = mark_number(flag, count);
    if (!w->mark_lines[k]) {
        message_write(msg(Msg::NoMarkInWindow), k);
        return FALSE;
    }
    // Unlike the exchange, this leaves the mark in place, so it can be visited again.
    w->point_line = w->mark_lines[k];
    w->point_offset = w->mark_offsets[k];
    w->flags |= WFMOVE;
    return TRUE;
}
