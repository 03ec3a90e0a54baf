// Cursor motion by characters, lines, pages and to absolute places.

#include <cstdlib>

#include "base/user_io.h"
#include "edit/edit.h"
#include "edit/edit_commands.h"
#include "edit/row_motion.h"
#include "screen/wrap_layout.h"
#include "screen/message_line.h"
#include "screen/message_catalogue.h"
#include "screen/window_commands.h"
#include "text/characters.h"
#include "text/settings.h"
#include "text/window.h"

namespace {

// A buffer's lines form a ring closed by the header line: its next is the first line and its
// previous the last. Point on the header is the end of the buffer.
Line* header() { return current_window()->buffer->header_line; }

// The flags are added to those already set, so a stronger redraw still pending for the window is
// not lost.
void move_point(Line* line, int32_t offset, int flags)
{
    Window* w = current_window();
    w->point_line = line;
    w->point_offset = offset;
    w->flags |= flags;
}

// Measures the goal column only when the previous command was not a line motion, so a run of them
// keeps its aim across short lines: from column 40 over a 10-character line, point goes to 10 and
// then back to 40. Call it before point moves.
void take_goal_column()
{
    if (!(last_command_flags() & COMMAND_LINE_MOTION))
        set_goal_column(point_column(false));
    // Marks this command too, so that the next line motion keeps the goal.
    set_this_command_flags(this_command_flags() | COMMAND_LINE_MOTION);
}

// One screenful: rows - 2 (at least 1) without an argument, whole windows with one.
int page_lines(int flag, int count)
{
    int rows = current_window()->rows;
    // Two lines stay in view between pages: 24 rows give a step of 22, while 2 rows still give 1.
    if (!flag)
        return rows - 2 > 0 ? rows - 2 : 1;
    return count * rows;
}

// A typed line number: leading blanks, one sign, digits up to the first
// other character. Kept within 16 bits so a huge number means "the end".
int parse_line_number(const char* s)
{
    // For example, "  -12x" gives -12, and an answer without digits gives 0, which goto_line
    // refuses.
    while (*s == ' ' || *s == '\t')
        ++s;
    bool negative = false;
    if (*s == '-' || *s == '+')
        negative = *s++ == '-';
    long value = 0;
    while (*s >= '0' && *s <= '9') {
        value = value * 10 + (*s++ - '0');
        // Clamping after each digit also keeps the next multiplication by ten far from overflow.
        if (value > 32767)
            value = 32767;
    }
    return static_cast<int>(negative ? -value : value);
}

}  // namespace

Status beginning_of_line(int, int)
{
    current_window()->point_offset = 0;
    return TRUE;
}

Status end_of_line(int, int)
{
    Window* w = current_window();
    w->point_offset = w->point_line->length;
    return TRUE;
}

// A line end counts as one character: a step there goes to offset 0 of the next line, and from the
// last line onto the header.
Status forward_character(int flag, int count)
{
    if (count < 0)
        return backward_character(flag, -count);
    Window* w = current_window();
    while (count-- > 0) {
        if (w->point_offset < w->point_line->length) {
            // A letter and its marks are one character to the user.
            w->point_offset = current_codec().cluster_end(w->point_line, w->point_offset);
        } else if (w->point_line == header()) {
            // The steps already taken are kept, so a count that is too large leaves point at the
            // end of the buffer.
            return FALSE;
        } else {
            move_point(w->point_line->next, 0, WFMOVE);
        }
    }
    return TRUE;
}

Status backward_character(int flag, int count)
{
    if (count < 0)
        return forward_character(flag, -count);
    Window* w = current_window();
    while (count-- > 0) {
        if (w->point_offset > 0) {
            w->point_offset = current_codec().cluster_start(w->point_line, w->point_offset);
        } else if (w->point_line->previous == header()) {
            return FALSE;
        } else {
            Line* p = w->point_line->previous;
            move_point(p, p->length, WFMOVE);
        }
    }
    return TRUE;
}

namespace {

// In a window that wraps, the keys move by screen rows; a macro's command
// lines keep to buffer lines, as they always did.
bool by_rows() { return window_wraps(current_window()) && !answers_scripted(); }

}  // namespace

Status next_line(int flag, int count)
{
    if (by_rows())
        return move_by_rows(count);
    return next_text_line(flag, count);
}

Status previous_line(int flag, int count)
{
    if (by_rows())
        return move_by_rows(-count);
    return previous_text_line(flag, count);
}

// Fails only when point starts at the end of the buffer. A count that is too large stops on the
// header and still returns TRUE.
Status next_text_line(int flag, int count)
{
    if (count < 0)
        return previous_text_line(flag, -count);
    Window* w = current_window();
    if (w->point_line == header())
        return FALSE;
    // Taken after the edge test, so a refused motion neither changes the goal nor marks itself as
    // a line motion.
    take_goal_column();
    Line* line = w->point_line;
    while (count-- > 0 && line != header())
        line = line->next;
    move_point(line, offset_for_goal(line), WFMOVE);
    return TRUE;
}

// Mirrors next_text_line, but stops on the first line and so does not reach the header.
Status previous_text_line(int flag, int count)
{
    if (count < 0)
        return next_text_line(flag, -count);
    Window* w = current_window();
    if (w->point_line->previous == header())
        return FALSE;
    take_goal_column();
    Line* line = w->point_line;
    while (count-- > 0 && line->previous != header())
        line = line->previous;
    move_point(line, offset_for_goal(line), WFMOVE);
    return TRUE;
}

Status next_page(int flag, int count)
{
    // The sign matters only with an argument, since page_lines ignores count without one.
    if (flag && count < 0)
        return previous_page(flag, -count);
    Window* w = current_window();
    int n = page_lines(flag, count);
    if (by_rows())
        return page_by_rows(n);
    Line* line = w->top_line;
    // This walk may end on the header, past the last line, whereas previous_page stops at the
    // first line.
    while (n-- > 0 && line != header())
        line = line->next;
    w->top_line = line;
    // Point goes to the start of the new top line, so it is inside the window whatever its old
    // place.
    move_point(line, 0, WFHARD);
    return TRUE;
}

Status previous_page(int flag, int count)
{
    if (flag && count < 0)
        return next_page(flag, -count);
    Window* w = current_window();
    int n = page_lines(flag, count);
    if (by_rows())
        return page_by_rows(-n);
    Line* line = w->top_line;
    while (n-- > 0 && line->previous != header())
        line = line->previous;
    w->top_line = line;
    move_point(line, 0, WFHARD);
    return TRUE;
}

Status beginning_of_file(int, int)
{
    // In an empty buffer this is the header itself.
    move_point(header()->next, 0, WFHARD);
    return TRUE;
}

Status end_of_file(int, int)
{
    move_point(header(), 0, WFHARD);
    return TRUE;
}

Status goto_line(int flag, int count)
{
    if (!flag) {
        char answer[129] = {};  // one spare byte whichever way the size is counted
        Status s = ask_string(msg(Msg::GotoLinePrompt), answer, 128);
        if (s != TRUE) {
            message_write(msg(Msg::EditAborted));
            return s;
        }
        count = parse_line_number(answer);
    }
    // Refused before point moves, so zero, a negative number or an answer without digits leaves it
    // in place.
    if (count < 1)
        return FALSE;
    move_point(header()->next, 0, WFMOVE);
    return next_text_line(flag, count - 1);
}

// The next window scrolls by pages; the current one stays current.
Status scroll_next_up(int flag, int count)
{
    (void)next_window(FALSE, 1);
    (void)previous_page(flag, count);
    // The result is that of the return to the first window; how the paging went is not reported.
    return previous_window(FALSE, 1);
}

Status scroll_next_down(int flag, int count)
{
    (void)next_window(FALSE, 1);
    (void)next_page(flag, count);
    return previous_window(FALSE, 1);
}
