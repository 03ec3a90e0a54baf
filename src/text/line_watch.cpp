/*
 * Keeps the lowest changed offset of a single watched line; watching another line replaces it.
 */
#include "text/line_watch.h"

namespace {

struct LineWatch {
    const Line* line = nullptr;
    int32_t clean = -1;
};

LineWatch& watch()
{
    static LineWatch w;
    return w;
}

} // namespace

void line_watch(const Line* line)
{
    watch().line = line;
    watch().clean = line ? INT32_MAX : -1;
}

int32_t line_watch_clean(const Line* line)
{
    return line && line == watch().line ? watch().clean : -1;
}

void line_note_change(const Line* line, int32_t offset)
{
    LineWatch& w = watch();
    if (line != w.line)
        return;
    if (offset < 0)
        offset = 0;
    // Changes at 40, 12 and 30 leave 12; line_watch starts it afresh.
    if (offset < w.clean)
        w.clean = offset;
}
