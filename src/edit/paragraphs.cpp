// Filling and killing paragraphs.

#include <cstdint>
#include <cstring>
#include <new>

#include "edit/edit.h"
#include "edit/edit_commands.h"
#include "screen/message_line.h"
#include "screen/text_report.h"
#include "screen/message_catalogue.h"
#include "text/characters.h"
#include "text/line.h"
#include "text/window.h"

namespace {

// The joined paragraph and, per byte, whether it became a line break. The
// breaks are kept apart so a carriage return or NUL in the text stays a
// character.
struct Joined {
    unsigned char* text = nullptr;
    bool* breaks = nullptr;
    int32_t length = 0;
    ~Joined()
    {
        delete[] text;
        delete[] breaks;
    }
};

bool is_blank(unsigned char c) { return c == ' ' || c == '\t'; }

// Turns blanks into line breaks so that lines stay below the fill column
// unless a single word is longer. Tabs count to multiples of 8.
void break_lines(Joined& j, int fill, const Codec& codec)
{
    int column = 0;
    int32_t candidate = -1;   // just after the last blank of the output line
    for (int32_t i = 0; i < j.length; ++i) {
        unsigned char c = j.text[i];
        if (is_blank(c)) {
            column = c == ' ' ? column + 1 : (column / 8 + 1) * 8;
            if (column >= fill) {
                j.breaks[i] = true;
                column = 0;
            }
            candidate = i + 1;
            continue;
        }
        if (c >= 0x80 && !codec.single_byte()) {
            // A character of several bytes takes its cells, counted at its first byte.
            const int32_t n = codec.length(j.text, j.length, i);
            column = codec.advance(j.text, j.length, i, column, 8);
            i += n - 1;
        } else {
            ++column;
        }
        // A blank at the text's start would leave an empty first line.
        if (column >= fill && candidate > 1 && !j.breaks[candidate - 1]) {
            j.breaks[candidate - 1] = true;
            column = 0;
            i = candidate - 1;   // the word is counted again on its new line
            candidate = -1;
        }
    }
}

Status insert_joined(const Joined& j)
{
    // Each stretch between breaks goes in as one run.
    int32_t start = 0;
    for (int32_t i = 0; i <= j.length; ++i) {
        if (i < j.length && !j.breaks[i])
            continue;
        Status s = text_reported(line_insert_run(j.text + start, i - start));
        if (s == TRUE)
            s = text_reported(line_newline());
        if (s != TRUE)
            return s;
        start = i + 1;
    }
    return TRUE;
}

void reset_sideways_scroll()
{
    Window* w = current_window();
    if (w->first_column != 0) {
        w->first_column = 0;
        w->flags |= WFMOVE | WFHARD | WFMODE;
    }
}

}  // namespace

Status fill_paragraph(int, int)
{
    if (view_mode_on())
        return report_read_only();
    int fill = fill_column();
    if (fill == 0) {
        message_write(msg(Msg::NoFillColumn));
        return FALSE;
    }
    Window* w = current_window();
    Line* header = w->buffer->header_line;
    Line* saved_line = w->point_line;
    int32_t saved_offset = w->point_offset;
    (void)next_paragraph(FALSE, 1);
    Line* last = w->point_line;
    (void)previous_paragraph(FALSE, 1);
    Line* first = w->point_line;

    // The paragraph's lines, first to last; none when the buffer has no word.
    int64_t total = 0;
    bool found = first != header && last != header;
    for (Line* l = first; found; l = l->next) {
        if (l == header) {
            found = false;
            break;
        }
        total += l->length + 1;
        if (l == last)
            break;
    }
    if (!found || total > INT32_MAX - 100) {
        w->point_line = saved_line;
        w->point_offset = saved_offset;
        return FALSE;
    }
    Joined j;
    j.text = new (std::nothrow) unsigned char[total + 100];
    j.breaks = new (std::nothrow) bool[total + 100]();
    if (!j.text || !j.breaks) {
        message_write(msg(Msg::FillOutOfMemory));
        w->point_line = saved_line;
        w->point_offset = saved_offset;
        return FALSE;
    }

    Line* after = last->next;
    int32_t distance = 0;
    bool point_inside = false;
    mark_changed(WFHARD);
    for (Line* l = first;;) {
        Line* next = l->next;
        std::memcpy(j.text + j.length, l->text, static_cast<size_t>(l->length));
        j.length += l->length;
        j.text[j.length++] = ' ';
        if (l == saved_line) {
            point_inside = true;
            distance = l->length - saved_offset + 1;
        } else if (point_inside) {
            distance += l->length + 1;
        }
        bool was_last = l == last;
        line_free(l);
        if (was_last)
            break;
        l = next;
    }
    --j.length;   // the final space ends the text
    break_lines(j, fill, current_codec());

    w->point_line = after;
    w->point_offset = 0;
    Status s = insert_joined(j);
    if (s == TRUE && point_inside) {
        while (distance > 0) {
            int step = distance > 32000 ? 32000 : static_cast<int>(distance);
            if (backward_character(TRUE, step) != TRUE)
                break;
            distance -= step;
        }
    }
    reset_sideways_scroll();
    return s;
}

Status kill_paragraph(int, int count)
{
    // Prepared once, so every pass stays in the one kill-buffer entry; a
    // negative count would only run until the counter wrapped.
    if (start_kill_ahead(count) != TRUE)
        return FALSE;
    Window* w = current_window();
    while (count-- > 0) {
        (void)next_paragraph(FALSE, 1);
        w->mark_lines[0] = w->point_line;
        w->mark_offsets[0] = w->point_offset;
        (void)previous_paragraph(FALSE, 1);
        w->point_offset = 0;
        Region r;
        Status s = find_region(r);
        if (s != TRUE)
            return s;
        w->point_line = r.line;
        w->point_offset = r.offset;
        s = text_reported(line_delete(r.size, true));
        if (s != TRUE)
            return s;
        (void)text_reported(line_delete(2, true));
    }
    return TRUE;
}
