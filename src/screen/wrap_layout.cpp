#include "screen/wrap_layout.h"

#include <vector>

#include "screen/screen_state.h"
#include "screen/display.h"
#include "screen/screen_settings.h"
#include "screen/spell_marks.h"
#include "screen/update.h"
#include "screen/wrap_pass.h"
#include "spell/spell.h"
#include "screen/virtual_screen.h"
#include "text/characters.h"
#include "text/line.h"
#include "text/settings.h"
#include "text/window.h"

namespace {

int tab_width()
{
    int n = tab_size();
    return n < 1 ? 1 : n;
}

// A row may break after these: blanks, and Ethiopic punctuation (the
// word space ፡, full stop ።, comma ፣, semicolon ፤, colon ፥, preface
// colon ፦, question mark ፧, paragraph separator ፨).
bool word_end(char32_t c) { return c == ' ' || c == '\t' || (c >= 0x1361 && c <= 0x1368); }

// The same for the character at offset, as the screen shows it (a
// code-page byte through the display font). In UTF-8 only a blank or a
// character of U+1340-U+137F (E1 8D ..) can be one: the others are not
// decoded a second time.
bool word_end_at(const Codec& codec, const Line* line, int32_t offset)
{
    const unsigned char b = line->text[offset];
    if (!codec.single_byte() && b >= 0x80 &&
        (b != 0xE1 || offset + 1 >= line->length || line->text[offset + 1] != 0x8D))
        return false;
    return word_end(static_cast<char32_t>(codec.code_point(line, offset)));
}

// Where a row that must break at offset (a character's start) may: there,
// or before the cluster (a letter and its marks, an emoji sequence) it
// falls inside, or after that cluster when it is the row's first.
int32_t cluster_break(const Codec& codec, const Line* line, int32_t offset, int32_t start)
{
    if (codec.single_byte() || offset <= 0 || offset >= line->length)
        return offset;
    const int32_t first = codec.cluster_start(line, offset);
    const int32_t end = codec.cluster_end(line, first);
    if (end <= offset)
        return offset;   // offset ends that cluster: a boundary already
    return first > start ? first : end;
}

int width_or_one(int width) { return width < 1 ? 1 : width; }

// The row after row, whose end is end.
WrapRow following(const WrapRow& row, int32_t end)
{
    if (end < row.line->length)
        return {row.line, end};
    return {row.line->next, 0};
}

// The row starts of line before limit, in order.
std::vector<int32_t> row_starts_before(const Line* line, int32_t limit, Encoding encoding, int width)
{
    std::vector<int32_t> starts;
    int32_t start = 0;
    while (start < limit) {
        starts.push_back(start);
        int32_t end = wrap_row_end(line, start, encoding, width);
        if (end >= line->length)
            break;
        start = end;
    }
    return starts;
}

// Whether point lies in the row [row.start, end) of its line.
bool holds_point(const Window* w, const WrapRow& row, int32_t end)
{
    if (row.line != w->point_line)
        return false;
    if (row.line == w->buffer->header_line)
        return true;
    return w->point_offset >= row.start && (w->point_offset < end || end >= row.line->length);
}

int32_t row_end(const Window* w, const WrapRow& row)
{
    if (row.line == w->buffer->header_line)
        return 0;
    return wrap_pass_row_end(row.line, row.start, w->buffer->encoding, wrap_width());
}

// The window row that holds point (-1 for none); point_row gets that row.
int find_point(const Window* w, int rows, WrapRow* point_row)
{
    const Line* header = w->buffer->header_line;
    WrapRow row = wrap_top(w);
    if (rows > 0 && row.line == w->point_line && row.start == w->point_offset) {
        if (point_row)
            *point_row = row;  // point starts the first row (a page, a reframe)
        return 0;
    }
    for (int i = 0; i < rows; ++i) {
        const int32_t end = row_end(w, row);
        if (holds_point(w, row, end)) {
            if (point_row)
                *point_row = row;
            return i;
        }
        if (row.line == header)
            return -1;
        row = following(row, end);
    }
    return -1;
}

// Whether point comes after the row top in the buffer.
bool point_after(const Window* w, const WrapRow& top)
{
    if (w->point_line == top.line)
        return w->point_offset >= top.start;
    const Line* header = w->buffer->header_line;
    const Line* forward = top.line;
    const Line* backward = top.line;
    while (forward != header || backward != header) {
        if (forward != header) {
            forward = forward->next;
            if (forward == w->point_line)
                return true;
        }
        if (backward != header) {
            backward = backward->previous;
            if (backward == w->point_line && backward != header)
                return false;
        }
        if (forward == top.line || backward == top.line)
            break;  // a broken ring: never loop on it
    }
    return true;
}

bool listed(const Window* w)
{
    for (const Window* l = window_list(); l; l = l->next)
        if (l == w)
            return true;
    return false;
}

WrapRowsDrawn& drawn_rows_of(const Window* w)
{
    std::vector<WrapRowsDrawn>& all = g_screen.wrap_drawn;
    for (WrapRowsDrawn& d : all)
        if (d.window == w)
            return d;
    // A new window: those of windows since deleted go first.
    std::erase_if(all, [](const WrapRowsDrawn& d) { return !listed(d.window); });
    return all.emplace_back(WrapRowsDrawn{w, 0, {}});
}

// Row k of the window as last drawn, when nothing has changed since: no
// edit (every edit marks the windows on its buffer), the same first row
// and width.
bool drawn_row(const Window* w, int k, WrapRow& row)
{
    if (w->flags & (WFEDIT | WFHARD | WFFORCE))
        return false;
    for (const WrapRowsDrawn& d : g_screen.wrap_drawn) {
        if (d.window != w)
            continue;
        const WrapRow top = wrap_top(w);
        if (d.width != wrap_width() || d.rows.empty() || d.rows[0].first != top.line ||
            d.rows[0].second != top.start || k < 0 || k >= static_cast<int>(d.rows.size()))
            return false;
        row = {d.rows[static_cast<size_t>(k)].first, d.rows[static_cast<size_t>(k)].second};
        return true;
    }
    return false;
}

} // namespace

bool window_wraps(const Window* w) { return w && w->softwrap; }

void set_window_wraps(Window* w, bool on)
{
    if (!w || w->softwrap == on)
        return;
    w->softwrap = on;
    w->first_column = 0;
    w->wrap_top_line = nullptr;
    w->flags |= WFHARD | WFMODE | WFFORCE;
}

int wrap_width()
{
    int columns = screen_columns();
    return columns > 1 ? columns - 1 : 1;
}

int32_t wrap_row_end(const Line* line, int32_t start, Encoding encoding, int width)
{
    width = width_or_one(width);
    const Codec& codec = codec_for(encoding);
    const int tab = tab_width();
    const int32_t length = line->length;
    int column = 0;
    int32_t candidate = -1;   // where a row may break after a word end
    int candidate_column = 0;
    bool after_word_end = false;
    // A character at a time (the cheap walk); where it breaks is then kept
    // off the inside of a cluster.
    for (int32_t i = start, step_end = start; i < length; i = step_end) {
        // One character: reach decodes it once, from the codec's table.
        int32_t next = column;
        step_end = codec.reach(line->text, length, i, i + 1, column, INT32_MAX, tab, &next);
        if (next == column && line->text[i] != '\t')
            continue;  // a mark takes no cell: it goes where its letter goes
        if (after_word_end) {
            candidate = i;
            candidate_column = column;
            after_word_end = false;
        }
        if (next > width && i > start) {
            // A blank that would only just overflow hangs in the spare last
            // cell, so the word before it stays whole (not the line's last:
            // the cursor after it needs a cell).
            const int32_t after = i + 1;
            if (line->text[i] == ' ' && after < length && cluster_break(codec, line, after, start) == after)
                return after;
            // A word end in the row's second half is near enough.
            if (candidate > start && candidate_column * 2 >= width)
                return cluster_break(codec, line, candidate, start);
            return cluster_break(codec, line, i, start);
        }
        if (word_end_at(codec, line, i))
            after_word_end = true;
        column = next;
    }
    return length;
}

int32_t wrap_row_start(const Line* line, int32_t offset, Encoding encoding, int width)
{
    int32_t start = 0;
    for (;;) {
        int32_t end = wrap_row_end(line, start, encoding, width);
        if (end >= line->length || offset < end)
            return start;
        start = end;
    }
}

int32_t wrap_row_count(const Line* line, Encoding encoding, int width)
{
    int32_t rows = 1;
    for (int32_t start = 0;; ++rows) {
        start = wrap_row_end(line, start, encoding, width);
        if (start >= line->length)
            return rows;
    }
}

int wrap_row_column(const Line* line, int32_t start, int32_t offset, Encoding encoding)
{
    if (offset <= start)
        return 0;
    return codec_for(encoding).columns(line->text, line->length, start, offset, 0, tab_width());
}

int32_t wrap_offset_at_column(const Line* line, int32_t start, int32_t end, int target,
                              Encoding encoding)
{
    const Codec& codec = codec_for(encoding);
    const int tab = tab_width();
    int column = 0;
    int32_t last = start;   // the row's last character that takes a cell
    int32_t found = -1;
    for (int32_t i = start; i < end && found < 0; i = codec.next(line, i)) {
        const int next = codec.advance(line, i, column, tab);
        if (next == column && line->text[i] != '\t')
            continue;  // a mark stays with its letter
        if (next > target)
            found = i;
        else
            last = i;
        column = next;
    }
    if (found < 0)
        found = end >= line->length ? line->length : last;
    if (found <= start || found >= line->length || codec.single_byte())
        return found;
    // Onto the start of the cluster the cell shows.
    const int32_t first = codec.cluster_start(line, found);
    return codec.cluster_end(line, first) <= found ? found : first;
}

int wrap_move_rows(const Buffer* buffer, WrapRow& row, int count, int width)
{
    const Line* header = buffer->header_line;
    int moved = 0;
    for (; count > 0 && row.line != header; --count, ++moved)
        row = following(row, wrap_row_end(row.line, row.start, buffer->encoding, width));
    while (count < 0) {
        int32_t limit = row.start;
        if (limit == 0) {
            if (row.line->previous == header)
                break;
            row.line = row.line->previous;
            limit = row.line->length + 1;
        }
        std::vector<int32_t> starts = row_starts_before(row.line, limit, buffer->encoding, width);
        int take = -count < static_cast<int>(starts.size()) ? -count : static_cast<int>(starts.size());
        row.start = starts[starts.size() - static_cast<size_t>(take)];
        count += take;
        moved += take;
    }
    return moved;
}

int wrap_scroll_top(Window* w, int count)
{
    WrapRow top = wrap_top(w);
    int moved;
    if (count > 0 && drawn_row(w, count, top)) {
        moved = count;  // a row of the window as drawn: no layout needed
    } else {
        top = wrap_top(w);
        moved = wrap_move_rows(w->buffer, top, count, wrap_width());
    }
    set_wrap_top(w, top);
    return moved;
}

WrapRow wrap_point_row(const Window* w)
{
    if (w->point_line == w->buffer->header_line)
        return {w->point_line, 0};
    return {w->point_line,
            wrap_row_start(w->point_line, w->point_offset, w->buffer->encoding, wrap_width())};
}

WrapRow wrap_top(const Window* w)
{
    Line* line = w->top_line;
    if (line != w->wrap_top_line || line == w->buffer->header_line)
        return {line, 0};
    // Edits may have moved the text under a remembered start: keep it on
    // a character of the line.
    int32_t start = w->wrap_top_offset;
    if (start <= 0)
        return {line, 0};
    if (start >= line->length)
        return {line, wrap_row_start(line, line->length, w->buffer->encoding, wrap_width())};
    const Codec& codec = buffer_codec(w->buffer);
    while (start > 0 && !codec.boundary(line, start))
        --start;  // back to the start of the character it fell into
    return {line, start};
}

void set_wrap_top(Window* w, WrapRow row)
{
    w->top_line = row.line;
    w->wrap_top_line = row.line;
    w->wrap_top_offset = row.start;
}

void wrap_reframe(Window* w)
{
    const int rows = text_rows(w);
    if (rows < 1 || !w->buffer)
        return;
    int n;
    if (w->flags & WFFORCE) {
        n = reframe_row(w, rows);
    } else {
        if (find_point(w, rows, nullptr) >= 0)
            return;
        if (sscroll())
            n = point_after(w, wrap_top(w)) ? rows - 1 : 0;
        else
            n = reframe_row(w, rows);
    }
    WrapRow top = wrap_point_row(w);
    (void)wrap_move_rows(w->buffer, top, -n, wrap_width());
    set_wrap_top(w, top);
    w->flags = (w->flags | WFHARD) & ~WFFORCE;
}

void wrap_update_window(Window* w)
{
    const Line* header = w->buffer->header_line;
    const int rows = text_rows(w);
    WrapRow row = wrap_top(w);
    WrapRowsDrawn& drawn = drawn_rows_of(w);
    drawn.width = wrap_width();
    drawn.rows.clear();
    // Only point's line was edited: rows whose text is as it was keep what
    // they show (a spelling mark may span rows: then all are drawn).
    const bool edit_only = (w->flags & ~WFMODE) == WFEDIT && !spell_enabled();
    wrap_shown_begin(w, edit_only, find_point(w, rows, nullptr));
    for (int i = 0; i < rows; ++i) {
        const int r = w->top_row + i;
        drawn.rows.emplace_back(row.line, row.start);
        if (row.line == header) {
            virtual_blank_row(r, true, w->foreground, w->background);
            wrap_shown_drawn(i, nullptr, 0, 0);
            continue;
        }
        const int32_t end = row_end(w, row);
        if (wrap_shown_same(i, row.line, row.start, end)) {
            row = following(row, end);
            continue;
        }
        wrap_shown_drawn(i, row.line, row.start, end);
        virtual_draw_line_part(r, row.line, w->buffer->encoding, row.start, end, true,
                               w->foreground, w->background);
        mark_misspellings_part(w, r, row.line, row.start, end);
        row = following(row, end);
    }
}

void wrap_place_point(Window* w, int& screen_row, int& screen_column)
{
    const int rows = text_rows(w);
    WrapRow point{w->point_line, 0};
    int k = find_point(w, rows, &point);
    if (k < 0) {
        wrap_reframe(w);
        k = find_point(w, rows, &point);
    }
    screen_row = w->top_row + (k < 0 ? 0 : k);
    screen_column = point.line == w->buffer->header_line
                        ? 0
                        : wrap_row_column(point.line, point.start, w->point_offset, w->buffer->encoding);
    if (w->flags & WFHARD)
        update_window(w);
    if (w->flags & WFMODE)
        draw_mode_line(w);
    w->flags = 0;
}

bool wrap_position_at(const Window* w, int row_in_window, int column, Line** line, int32_t* offset)
{
    WrapRow row = wrap_top(w);
    if (row_in_window < 0 || wrap_move_rows(w->buffer, row, row_in_window, wrap_width()) < row_in_window)
        return false;
    if (row.line == w->buffer->header_line)
        return false;
    *line = row.line;
    *offset = wrap_offset_at_column(row.line, row.start, row_end(w, row), column, w->buffer->encoding);
    return true;
}
