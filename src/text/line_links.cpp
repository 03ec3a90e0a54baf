/*
 * Stores a line's two links as signed 16-bit byte distances from the line itself, so a nearby
 * neighbour costs no full pointer. A target too far away is marked in the gap and its pointer kept
 * elsewhere: in the LineOwn header before a line that owns its sizes, else in the shared far-link
 * table. Lines start linked to themselves, line_set_link then moves each link between the two
 * forms, and line_forget_links must run before a line's memory is reused.
 */
#include "text/line_record.h"
#include "text/line_links.h"

#include <cstdlib>

#include "text/far_links.h"
#include "text/text_state.h"

namespace {

FarLinkTable& far_links() { return g_text.line_pool.far_links; }

int16_t gap_of(const Line* line, LineLinkSide side)
{
    return side == LineLinkSide::Next ? line->next.gap : line->previous.gap;
}

void set_gap(Line* line, LineLinkSide side, int16_t gap)
{
    if (side == LineLinkSide::Next)
        line->next.gap = gap;
    else
        line->previous.gap = gap;
}

// One table entry serves both sides, so it must stay while either gap is far.
bool has_far_entry(const Line* line)
{
    return !line_owns_sizes(line) &&
           (line->next.gap == LINE_GAP_FAR || line->previous.gap == LINE_GAP_FAR);
}

} // namespace

Line* line_far_link(const Line* line, LineLinkSide side)
{
    // The gap decides: a pointer left in LineOwn after its link became near is not read.
    if (gap_of(line, side) != LINE_GAP_FAR)
        return nullptr;
    int which = static_cast<int>(side);
    if (line_owns_sizes(line)) {
        const LineOwn* own = reinterpret_cast<const LineOwn*>(line) - 1;
        return which == 0 ? own->next : own->previous;
    }
    FarLink* e = far_link_find(far_links(), line);
    return e ? e->link[which] : nullptr;
}

void line_set_link(Line* line, LineLinkSide side, Line* to)
{
    bool was_far = gap_of(line, side) == LINE_GAP_FAR;
    int which = static_cast<int>(side);
    bool owns = line_owns_sizes(line);
    if (to) {
        auto d = reinterpret_cast<char*>(to) - reinterpret_cast<char*>(line);
        // A target 400 bytes ahead is stored as 400; one 40000 ahead exceeds 32767 and goes far.
        if (d > LINE_GAP_NONE && d <= INT16_MAX) {
            set_gap(line, side, static_cast<int16_t>(d));
            // Tested after the new gap is set, so the entry goes only if the other side is not far
            // either.
            if (was_far && !owns && !has_far_entry(line))
                far_link_erase(far_links(), line);
            return;
        }
        if (owns) {
            LineOwn* own = reinterpret_cast<LineOwn*>(line) - 1;
            (which == 0 ? own->next : own->previous) = to;
            set_gap(line, side, LINE_GAP_FAR);
            return;
        }
        FarLink* e = has_far_entry(line) ? far_link_find(far_links(), line)
                                         : far_link_add(far_links(), line);
        if (!e)
            std::abort();   // no memory for a link: the emergency save takes over
        e->link[which] = to;
        set_gap(line, side, LINE_GAP_FAR);
        return;
    }
    set_gap(line, side, LINE_GAP_NONE);
    if (was_far && !owns && !has_far_entry(line))
        far_link_erase(far_links(), line);
}

void line_forget_links(Line* line)
{
    // Must precede the reset, since the gaps tell whether an entry exists.
    if (has_far_entry(line))
        far_link_erase(far_links(), line);
    line->next.gap = line->previous.gap = 0;
}

Line* line_in_block(void* block, int32_t capacity, int32_t length)
{
    auto* own = static_cast<LineOwn*>(block);
    own->next = own->previous = nullptr;
    own->capacity = capacity;
    own->length = length;
    auto* line = reinterpret_cast<Line*>(own + 1);
    line->next.gap = line->previous.gap = 0;   // linked to itself
    line->capacity.raw = LINE_OWN_SIZES;
    line->length.raw = 0;
    return line;
}

// The capacity must fit in 16 bits, as the casts would silently cut a larger one.
Line* line_small_at(void* record, int32_t capacity, int32_t length)
{
    auto* line = static_cast<Line*>(record);
    line->next.gap = line->previous.gap = 0;
    line->capacity.raw = static_cast<uint16_t>(capacity);
    line->length.raw = static_cast<uint16_t>(length);
    return line;
}
