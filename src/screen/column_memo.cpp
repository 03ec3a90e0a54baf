#include "screen/column_memo.h"

#include <algorithm>
#include <vector>

#include "text/line_watch.h"

namespace {

// Shorter lines are walked whole: it costs less than keeping checkpoints.
constexpr int32_t LONG_LINE = 8192;
// Bytes between checkpoints: the most a query walks past the nearest one.
constexpr int32_t STEP = 4096;
// A character reads at most this many bytes from its start (an invalid
// sequence looks ahead), so an edit there can change it.
constexpr int32_t READ_AHEAD = 4;

struct Checkpoint {
    int32_t offset;   // where a character starts, as the walk from the line's start meets it
    int32_t column;
};

struct ColumnMemo {
    const Line* line = nullptr;
    const Codec* codec = nullptr;
    int tab = 0;
    std::vector<Checkpoint> points;   // by offset
};

ColumnMemo& memo()
{
    static ColumnMemo m;
    return m;
}

// The checkpoints of line that its text still bears out; the watch starts
// anew from them.
std::vector<Checkpoint>& checkpoints(const Line* line, const Codec& codec, int tab)
{
    ColumnMemo& m = memo();
    const int32_t clean = line_watch_clean(line);
    if (m.line != line || m.codec != &codec || m.tab != tab || clean < 0) {
        m.points.clear();
        m.line = line;
        m.codec = &codec;
        m.tab = tab;
    } else {
        while (!m.points.empty() && int64_t{m.points.back().offset} + READ_AHEAD > clean)
            m.points.pop_back();
    }
    line_watch(line);
    return m.points;
}

} // namespace

int32_t memo_line_columns(const Line* line, int32_t offset, const Codec& codec, int tab)
{
    if (line->length < LONG_LINE)
        return codec.columns(line->text, line->length, 0, offset, 0, tab);
    std::vector<Checkpoint>& points = checkpoints(line, codec, tab);
    offset = std::min(offset, static_cast<int32_t>(line->length));
    const auto after = std::partition_point(points.begin(), points.end(),
                                            [&](const Checkpoint& p) { return p.offset <= offset; });
    int32_t at = 0;
    int32_t column = 0;
    if (after != points.begin()) {
        at = std::prev(after)->offset;
        column = std::prev(after)->column;
    }
    if (after == points.end()) {
        // Past the last checkpoint: lay new ones on the way, short of
        // offset by more than a character can read.
        while (int64_t{at} + STEP <= int64_t{offset} - 2 * READ_AHEAD) {
            at = codec.reach(line->text, line->length, at, at + STEP, column, INT32_MAX, tab, &column);
            points.push_back({at, column});
        }
    }
    return codec.columns(line->text, line->length, at, offset, column, tab);
}

int32_t memo_line_reach(const Line* line, int32_t to, int32_t limit, const Codec& codec, int tab,
                        int32_t* start_col)
{
    if (line->length < LONG_LINE)
        return codec.reach(line->text, line->length, 0, to, 0, limit, tab, start_col);
    std::vector<Checkpoint>& points = checkpoints(line, codec, tab);
    // Every character before a checkpoint at or left of limit ends there.
    const auto after = std::partition_point(points.begin(), points.end(), [&](const Checkpoint& p) {
        return p.column <= limit && p.offset <= to;
    });
    int32_t at = 0;
    int32_t column = 0;
    if (after != points.begin()) {
        at = std::prev(after)->offset;
        column = std::prev(after)->column;
    }
    return codec.reach(line->text, line->length, at, to, column, limit, tab, start_col);
}
