/*
 * Underlines misspelled words on rows of the virtual screen, but leaves the word under the point
 * of the current window unmarked while it is being typed. The two row functions get the words from
 * the speller and record the one left out in the held word, which they share with mark_left_word.
 * That function runs after the windows are drawn and, once the point is outside the held word, has
 * its row marked.
 */
#include "screen/spell_marks.h"

#include <algorithm>
#include <vector>

#include "screen/update.h"
#include "screen/virtual_screen.h"
#include "screen/wrap_layout.h"
#include "spell/spell.h"
#include "text/settings.h"
#include "text/window.h"

namespace {

int tab_width()
{
    int n = tab_size();
    return n < 1 ? 1 : n;
}

// The screen row of window w showing line, -1 when none does. Pointers are
// compared, never followed: the line may be gone.
int row_of(const Window* w, const Line* line)
{
    if (!w->buffer)
        return -1;
    int n = lines_between(w->top_line, line, w->buffer->header_line, text_rows(w));
    return n < 0 ? -1 : w->top_row + n;
}

// Finds w by comparing pointers along the window list, so a window that has gone is never
// followed.
Window* live_window(const Window* w)
{
    for (Window* each = window_list(); each; each = each->next)
        if (each == w)
            return each;
    return nullptr;
}

} // namespace

void mark_misspellings(const Window* w, int row, const Line* line, int32_t first_column)
{
    if (!spell_enabled() || !w || !w->buffer || !line)
        return;
    HeldWord& held = spell_held_word();
    // Other rows pass -1 as the point, so no word waits there.
    const bool at_point = w == current_window() && line == w->point_line;
    static std::vector<SpellMark> marks;   // kept between rows: no allocation per row
    int32_t start = -1;
    int32_t end = -1;
    spell_row_marks(line, w->buffer->encoding, first_column, screen_columns(), tab_width(),
                    at_point ? w->point_offset : -1, marks, start, end);
    for (const SpellMark& m : marks)
        virtual_underline(row, m.first, m.end);
    // A row without a waiting word clears only a hold on its own window and line; other rows leave
    // it alone.
    if (start >= 0)
        held = HeldWord{w, line, start, end};
    else if (held.window == w && held.line == line)
        held = HeldWord{};
}

void mark_misspellings_part(const Window* w, int row, const Line* line, int32_t from, int32_t to)
{
    if (!spell_enabled() || !w || !w->buffer || !line)
        return;
    HeldWord& held = spell_held_word();
    const bool at_point = w == current_window() && line == w->point_line;
    static std::vector<std::pair<int32_t, int32_t>> words;
    int32_t start = -1;
    int32_t end = -1;
    const Encoding encoding = w->buffer->encoding;
    spell_part_marks(line, encoding, from, to, at_point ? w->point_offset : -1, words, start, end);
    // Words are clipped to the part: with from 80, a word at 75 to 83 is underlined here from 80
    // to 83.
    for (auto [first, last] : words)
        virtual_underline(row, wrap_row_column(line, from, std::max(first, from), encoding),
                          wrap_row_column(line, from, std::min(last, to), encoding));
    // One line may fill several rows, so the hold is dropped only by a part that overlaps it: a
    // hold on 10 to 15 survives the part 80 to 160.
    if (start >= 0)
        held = HeldWord{w, line, start, end};
    else if (held.window == w && held.line == line && held.end > from && held.start < to)
        held = HeldWord{};
}

void mark_left_word()
{
    HeldWord& held = spell_held_word();
    if (!held.line)
        return;
    if (!spell_enabled()) {
        held = HeldWord{};
        return;
    }
    Window* w = live_window(held.window);
    if (!w) {
        held = HeldWord{};
        return;
    }
    // Both ends count: a word held at 4 to 9 still waits with the point at 9.
    if (w == current_window() && w->point_line == held.line && w->point_offset >= held.start &&
        w->point_offset <= held.end)
        return;   // still typing it
    // held is a reference, so the line is copied out before the hold is cleared.
    const Line* line = held.line;
    held = HeldWord{};
    if (window_wraps(w)) {
        wrap_update_window(w);   // the line's rows are the layout's to find
        return;
    }
    // Nothing has followed the line pointer yet; a row found here shows that the window still
    // displays it.
    int row = row_of(w, line);
    if (row < 0)
        return;
    virtual_draw_line(row, line, w->buffer->encoding, w->first_column, true, w->foreground, w->background);
    mark_misspellings(w, row, line, w->first_column);
}
