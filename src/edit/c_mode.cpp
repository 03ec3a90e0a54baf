// Help with bracketed program text: indentation after a newline, closing
// braces lined up with their opening ones, '#' at column 0 and the flash
// of the matching fence.
#include "edit/c_mode.h"

#include "edit/edit.h"
#include "edit/edit_commands.h"
#include "screen/display.h"
#include "screen/message_line.h"
#include "screen/terminal.h"
#include "screen/text_report.h"
#include "text/line.h"
#include "text/settings.h"
#include "text/window.h"

namespace {

// The end of a line reads as '\r', which is neither a blank nor a fence, so scans can stand there
// without reading past the text.
int byte_at_point()
{
    const Window* w = current_window();
    return w->point_offset < w->point_line->length ? w->point_line->text[w->point_offset] : '\r';
}

bool is_blank(int c) { return c == ' ' || c == '\t'; }

// Also true at offset 0, where nothing precedes point.
bool only_blanks_before_point()
{
    const Window* w = current_window();
    for (int32_t i = 0; i < w->point_offset; ++i)
        if (!is_blank(w->point_line->text[i]))
            return false;
    return true;
}

int opening_of(int c)
{
    switch (c) {
    case ')': return '(';
    case ']': return '[';
    case '}': return '{';
    default: return 0;
    }
}

// Scans from point, one character at a time, for the fence that closes
// the nesting of start with target; every byte is read, the buffer's first
// and last included. Point ends on the match (true) or where the scan
// stopped. The scan also stops on reaching limit, when one is given.
bool find_match(int start, int target, bool forward, const Line* limit)
{
    const Window* w = current_window();
    // Depth starts at 1 for the fence the caller has already stepped off. Going back from the last
    // ')' of "(a(b))", the inner ')' raises it to 2, the inner '(' lowers it to 1 and the first
    // '(' brings it to 0, the match.
    int depth = 1;
    while (true) {
        if (limit && w->point_line == limit)
            return false;
        int b = byte_at_point();
        if (b == start)
            ++depth;
        else if (b == target && --depth == 0)
            return true;
        Status moved = forward ? forward_character(FALSE, 1) : backward_character(FALSE, 1);
        if (moved != TRUE)
            return false;
    }
}

void restore_point(Line* line, int32_t offset)
{
    Window* w = current_window();
    w->point_line = line;
    w->point_offset = offset;
}

}  // namespace

// Starts a new line with the indentation of the nearest non-empty line above, plus one tab step
// after an opening brace. Blanks before point are deleted first, so a line holding nothing else
// becomes empty and the search for indentation passes over it.
Status c_mode_newline()
{
    Window* w = current_window();
    while (w->point_offset > 0 && is_blank(w->point_line->text[w->point_offset - 1]))
        if (delete_previous_character(FALSE, 1) != TRUE)
            return FALSE;
    // Tested after the trimming, so "{" followed by blanks still counts, and before the newline
    // moves point away from it.
    bool brace = w->point_offset > 0 && w->point_line->text[w->point_offset - 1] == '{';
    if (text_reported(line_newline()) != TRUE)
        return FALSE;
    // Text carried down from a split line stays as it is and gets no indentation.
    if (w->point_line->length != 0)
        return TRUE;
    const Line* header = w->buffer->header_line;
    const Line* source = w->point_line;
    while (source->length == 0 && source != header)
        source = source->previous;
    char indent[128];
    int n = 0;
    // Copies the blanks byte for byte, so tabs stay tabs. The limit of 127 leaves room for the
    // closing zero.
    while (n < source->length && n < 127 && is_blank(source->text[n])) {
        indent[n] = static_cast<char>(source->text[n]);
        ++n;
    }
    indent[n] = '\0';
    if (n > 0 && text_reported(line_insert_string(indent)) != TRUE)
        return FALSE;
    if (brace)
        return handle_tab(FALSE, 1);
    return TRUE;
}

// A fence typed after other text is simply inserted. When it is the first thing on its line, the
// blanks before it are first changed to match the indentation of the line holding its opening
// fence. Without a match the blanks stay as they are.
Status insert_closing_fence(int count, int c)
{
    if (!only_blanks_before_point())
        return text_reported(line_insert(count, c));
    int o = opening_of(c);
    if (o == 0)
        return FALSE;
    Window* w = current_window();
    Line* saved_line = w->point_line;
    int32_t saved_offset = w->point_offset;
    // The step back comes first because point is just after the blanks and the new fence is not in
    // the text yet; its nesting is the starting depth of the scan.
    bool found = backward_character(FALSE, 1) == TRUE && find_match(c, o, false, nullptr);
    if (found) {
        // The scan left point on the opening fence; the column wanted is that of the first
        // non-blank on its line, which may lie before the fence.
        w->point_offset = 0;
        while (w->point_offset < w->point_line->length && is_blank(byte_at_point()))
            ++w->point_offset;
        int target = point_column(false);
        restore_point(saved_line, saved_offset);
        int tab = tab_size() > 0 ? tab_size() : 1;
        // Deleting a tab can overshoot to the left, so the column is measured again and filled up.
        // With tabs of 8 and a target of 4, a single tab goes from 8 to 0, then four blanks are
        // inserted.
        while (point_column(false) != target) {
            int column = point_column(false);
            if (column > target) {
                while (point_column(false) > target)
                    if (delete_previous_character(FALSE, 1) != TRUE)
                        return FALSE;
                continue;
            }
            // A tab moves at most tab columns, so this cannot pass the target: from column 3 to 12
            // with tabs of 8, one tab reaches 8 and four blanks do the rest.
            while (target - column >= tab) {
                if (text_reported(line_insert(1, '\t')) != TRUE)
                    return FALSE;
                column = point_column(false);
            }
            if (target - column > 0 && text_reported(line_insert(target - column, ' ')) != TRUE)
                return FALSE;
        }
    } else {
        restore_point(saved_line, saved_offset);
    }
    return text_reported(line_insert(count, c));
}

// After other text on the line the mark goes in where point is; otherwise the leading blanks are
// deleted so that it lands at column 0.
Status insert_hash_mark(int, int)
{
    if (only_blanks_before_point())
        while (point_column(false) > 0)
            if (delete_previous_character(FALSE, 1) != TRUE)
                return FALSE;
    return text_reported(line_insert(1, '#'));
}

Status flash_matching_fence(int c)
{
    (void)update_display(true);
    Window* w = current_window();
    Line* saved_line = w->point_line;
    int32_t saved_offset = w->point_offset;
    int o = c == ')' ? '(' : c == '}' ? '{' : '[';
    // Taken after the display update, which may scroll the window. The line above the top one ends
    // the scan, so a fence out of sight is not flashed.
    const Line* limit = w->top_line->previous;
    // Two steps back: the first lands on the fence just typed, the second gets past it, as
    // find_match already counts it in its starting depth.
    if (backward_character(FALSE, 2) == TRUE && find_match(c, o, false, limit)) {
        // Repeated updates keep the cursor on the match for a while before point goes back.
        for (int i = 0; i < terminal().pause; ++i)
            (void)update_display(true);
    }
    restore_point(saved_line, saved_offset);
    return TRUE;
}

Status goto_matching_fence(int, int)
{
    int start = byte_at_point();
    int target;
    bool forward;
    switch (start) {
    case '(': target = ')'; forward = true; break;
    case '[': target = ']'; forward = true; break;
    case '{': target = '}'; forward = true; break;
    case ')': target = '('; forward = false; break;
    case ']': target = '['; forward = false; break;
    case '}': target = '{'; forward = false; break;
    default:
        ring_bell();
        return FALSE;
    }
    Window* w = current_window();
    Line* saved_line = w->point_line;
    int32_t saved_offset = w->point_offset;
    // Steps off the fence at point first; otherwise find_match would count it a second time and
    // look one level too far.
    Status moved = forward ? forward_character(FALSE, 1) : backward_character(FALSE, 1);
    if (moved != TRUE || !find_match(start, target, forward, nullptr)) {
        restore_point(saved_line, saved_offset);
        ring_bell();
        return FALSE;
    }
    w->flags |= WFMOVE;
    return TRUE;
}
