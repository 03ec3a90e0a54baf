// Motion by paragraphs: a paragraph starts after an empty line or at a
// line that begins with a space or a tab.

#include "edit/edit.h"
#include "edit/edit_commands.h"
#include "text/window.h"

namespace {

bool begins_paragraph(const Line* line)
{
    return line->length == 0 || line->text[0] == ' ' || line->text[0] == '\t';
}

// Steps at least once; stops inside a word or when the step fails.
// FALSE when the buffer's edge was reached.
Status forward_to_word()
{
    do {
        if (forward_character(FALSE, 1) != TRUE)
            return FALSE;
    } while (!in_word());
    return TRUE;
}

Status backward_to_word()
{
    do {
        if (backward_character(FALSE, 1) != TRUE)
            return FALSE;
    } while (!in_word());
    return TRUE;
}

}  // namespace

Status previous_paragraph(int flag, int count)
{
    if (count < 0)
        return next_paragraph(flag, -count);
    Window* w = current_window();
    Line* header = w->buffer->header_line;
    while (count-- > 0) {
        (void)backward_to_word();
        w->point_offset = 0;
        while (w->point_line->previous != header && !begins_paragraph(w->point_line))
            w->point_line = w->point_line->previous;
        // A word at the very start of the buffer is the paragraph's first;
        // stepping over it would lose a one-letter word.
        if (!(w->point_line->previous == header && in_word()))
            (void)forward_to_word();
    }
    w->flags |= WFMOVE;
    return TRUE;
}

Status next_paragraph(int flag, int count)
{
    if (count < 0)
        return previous_paragraph(flag, -count);
    Window* w = current_window();
    Line* header = w->buffer->header_line;
    while (count-- > 0) {
        bool at_end = forward_to_word() != TRUE;
        w->point_offset = 0;
        if (!at_end && w->point_line != header)
            w->point_line = w->point_line->next;
        while (w->point_line != header && !begins_paragraph(w->point_line))
            w->point_line = w->point_line->next;
        (void)backward_to_word();
        w->point_offset = w->point_line->length;
    }
    w->flags |= WFMOVE;
    return TRUE;
}
