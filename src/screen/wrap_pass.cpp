/*
 * Keeps two memories for wrapped windows: row ends laid out during a screen update, and the text
 * each row showed when last drawn. Row ends last only while a WrapLayoutPass object lives; without
 * one, wrap_pass_row_end lays out afresh on each call. For drawing, wrap_shown_begin must come
 * first, as it settles whether old rows count; each row is then either confirmed by
 * wrap_shown_same or recorded by wrap_shown_drawn. Both memories are static and shared by all
 * callers, and the drawing one holds a single window at a time.
 */
#include "screen/wrap_pass.h"

#include <algorithm>
#include <vector>

#include "screen/wrap_layout.h"
#include "text/settings.h"

namespace {

struct RowEnd {
    const Line* line;
    const unsigned char* text;   // the line's text and length as laid out
    int32_t length;
    int32_t start;
    int32_t end;
    Encoding encoding;
    int width;
    int tab;
};

struct Pass {
    int depth = 0;
    std::vector<RowEnd> rows;
    size_t last = 0;   // where the last look-up hit: walks go row after row
};

Pass& pass()
{
    static Pass p;
    return p;
}

} // namespace

WrapLayoutPass::WrapLayoutPass() { ++pass().depth; }

WrapLayoutPass::~WrapLayoutPass()
{
    Pass& p = pass();
    // Passes may nest: only the outermost one's end empties the rows, so an inner pass leaves them
    // to the outer.
    if (--p.depth == 0) {
        p.rows.clear();
        p.last = 0;
    }
}

int32_t wrap_pass_row_end(const Line* line, int32_t start, Encoding encoding, int width)
{
    Pass& p = pass();
    if (p.depth == 0)
        return wrap_row_end(line, start, encoding, width);
    const int tab = tab_size();
    const size_t n = p.rows.size();
    // The search goes round from the last hit: with 5 rows and last at 3 it tries 3, 4, 0, 1, 2.
    // With no rows the modulo is never reached.
    for (size_t k = 0; k < n; ++k) {
        const size_t i = (p.last + k) % n;
        const RowEnd& r = p.rows[i];
        // Bytes changed in place would still match here, so text must not be edited during a pass.
        if (r.start == start && r.line == line && r.text == line->text && r.length == line->length &&
            r.encoding == encoding && r.width == width && r.tab == tab) {
            p.last = i + 1;
            return r.end;
        }
    }
    const int32_t end = wrap_row_end(line, start, encoding, width);
    p.rows.push_back({line, line->text, line->length, start, end, encoding, width, tab});
    p.last = p.rows.size();
    return end;
}

#include <string>

#include "text/window.h"

namespace {

struct ShownRow {
    const Line* line = nullptr;
    int32_t start = 0;
    int32_t end = 0;
    std::string bytes;   // the row's text and the few after it a decode reads
};

struct Shown {
    const Window* window = nullptr;
    int top_row = -1;
    int width = 0;
    Encoding encoding{};
    int foreground = 0;
    int background = 0;
    int tab = 0;
    int point_row = -1;       // as drawn last time
    int old_point_row = -1;   // the time before: its row drew the cursor's extras
    bool reuse = false;
    std::vector<ShownRow> rows;
};

Shown& shown()
{
    static Shown s;
    return s;
}

constexpr int32_t READ_AHEAD = 4;

std::string row_bytes(const Line* line, int32_t start, int32_t end)
{
    // Stops at the line's end: for a row ending at 8 in a line of 10 bytes, last is 10, not 12.
    const int32_t last = std::min(static_cast<int32_t>(line->length), end + READ_AHEAD);
    return std::string(reinterpret_cast<const char*>(line->text + start), static_cast<size_t>(last - start));
}

} // namespace

void wrap_shown_begin(const Window* w, bool reuse, int point_row)
{
    Shown& s = shown();
    const int width = wrap_width();
    const int tab = tab_size();
    const bool same = s.window == w && s.top_row == w->top_row && s.width == width &&
                      s.encoding == w->buffer->encoding && s.foreground == w->foreground &&
                      s.background == w->background && s.tab == tab;
    s.reuse = reuse && same;
    if (!same)
        s.rows.clear();
    s.window = w;
    s.top_row = w->top_row;
    s.width = width;
    s.encoding = w->buffer->encoding;
    s.foreground = w->foreground;
    s.background = w->background;
    s.tab = tab;
    s.old_point_row = s.point_row;
    s.point_row = point_row;
    if (!s.reuse)
        s.old_point_row = -1;
}

bool wrap_shown_same(int k, const Line* line, int32_t start, int32_t end)
{
    const Shown& s = shown();
    // The rows that hold point now and held it last time are drawn even when their text is
    // unchanged.
    if (!s.reuse || k < 0 || k >= static_cast<int>(s.rows.size()) || k == s.point_row ||
        k == s.old_point_row)
        return false;
    const ShownRow& r = s.rows[static_cast<size_t>(k)];
    // Lengths are compared, not offsets: after one byte is inserted earlier in the line, a row
    // once at 80-160 and now at 81-161 can still match.
    if (r.line != line || (r.start == 0) != (start == 0) || r.end - r.start != end - start)
        return false;
    const std::string now = row_bytes(line, start, end);
    return now == r.bytes;
}

void wrap_shown_drawn(int k, const Line* line, int32_t start, int32_t end)
{
    Shown& s = shown();
    if (k < 0)
        return;
    if (static_cast<size_t>(k) >= s.rows.size())
        s.rows.resize(static_cast<size_t>(k) + 1);
    ShownRow& r = s.rows[static_cast<size_t>(k)];
    r.line = line;
    r.start = start;
    r.end = end;
    // The row past the buffer's end has no line, so there is no text to copy.
    r.bytes = line ? row_bytes(line, start, end) : std::string();
}
