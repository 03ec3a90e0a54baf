// The tab conversions and the trimming of trailing blanks, each over the
// lines of the region or over a counted number of lines from point.

#include "edit/edit.h"
#include "edit/edit_commands.h"
#include "screen/message_line.h"
#include "screen/text_report.h"
#include "text/line.h"
#include "text/settings.h"
#include "text/window.h"

namespace {

int tab_width() { return tab_size() > 0 ? tab_size() : 1; }

// Replaces every tab of point's line by spaces up to the next multiple of
// $hardtab, counted in bytes.
Status detab_point_line()
{
    Window* w = current_window();
    for (int32_t i = 0; i < w->point_line->length; ++i) {
        if (w->point_line->text[i] != '\t')
            continue;
        int spaces = tab_width() - i % tab_width();
        w->point_offset = i;
        if (text_reported(line_delete(1, false)) != TRUE || text_reported(line_insert(spaces, ' ')) != TRUE)
            return FALSE;
        i += spaces - 1;
    }
    return TRUE;
}

Status entab_point_line()
{
    if (detab_point_line() != TRUE)
        return FALSE;
    Window* w = current_window();
    const int tab = tab_width();
    w->point_offset = 0;
    int run_start = -1;
    int column = 0;
    while (w->point_offset < w->point_line->length) {
        if (run_start >= 0 && column >= run_start - run_start % tab + tab) {
            int run = column - run_start;
            if (run >= 2) {
                w->point_offset -= run;
                if (text_reported(line_delete(run, false)) != TRUE || text_reported(line_insert(1, '\t')) != TRUE)
                    return FALSE;
            }
            run_start = -1;
        }
        unsigned char c = w->point_line->text[w->point_offset];
        if (c == '\t') {
            column += tab - column % tab;
        } else if (c == ' ') {
            if (run_start == -1)
                run_start = column;
            ++column;
        } else {
            ++column;
            run_start = -1;
        }
        ++w->point_offset;
    }
    return TRUE;
}

// Trailing blanks go, but never those before point.
Status trim_point_line()
{
    Window* w = current_window();
    Line* line = w->point_line;
    int32_t end = line->length;
    while (end > w->point_offset && (line->text[end - 1] == ' ' || line->text[end - 1] == '\t'))
        --end;
    if (end == line->length)
        return TRUE;
    int32_t saved = w->point_offset;
    w->point_offset = end;
    // The ordinary deletion keeps other windows' positions inside the line.
    Status s = text_reported(line_delete(line->length - end, false));
    w->point_offset = saved;
    return s;
}

// Applies convert to the region's lines (no argument) or to count lines
// from point's line, backwards when count is negative.
Status over_lines(int flag, int count, Status (*convert)(), bool reset_offset)
{
    if (view_mode_on())
        return report_read_only();
    Window* w = current_window();
    int n = flag ? count : region_line_count();
    int d = n > 0 ? 1 : -1;
    while (n != 0) {
        if (reset_offset)
            w->point_offset = 0;
        Status s = convert();
        if (s != TRUE)
            return s;
        // At the buffer's edge the move fails and the same line comes again,
        // which changes nothing more.
        (void)(d > 0 ? next_text_line(TRUE, 1) : previous_text_line(TRUE, 1));
        n -= d;
    }
    if (reset_offset)
        w->point_offset = 0;
    set_this_command_flags(this_command_flags() & ~COMMAND_LINE_MOTION);
    mark_changed(WFEDIT);
    return TRUE;
}

}  // namespace

Status detab_line(int flag, int count) { return over_lines(flag, count, detab_point_line, true); }
Status entab_line(int flag, int count) { return over_lines(flag, count, entab_point_line, true); }
Status trim_line(int flag, int count) { return over_lines(flag, count, trim_point_line, false); }
