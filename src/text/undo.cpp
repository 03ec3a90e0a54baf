// The change history of a buffer: recording at the text store's primitives,
// grouping into steps, and the memory bound.
#include "text/undo.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <deque>
#include <new>

#include "base/user_io.h"
#include "text/text_state.h"
#include "text/buffer.h"
#include "text/line.h"
#include "text/undo_history.h"
#include "text/window.h"

namespace {

UndoState& state() { return g_text.undo; }

// What a step costs beyond its records.
constexpr int64_t STEP_OVERHEAD = static_cast<int64_t>(sizeof(UndoStep));
constexpr int TYPED_RUN = 20;
constexpr int64_t PAUSE_MS = 1000;

int64_t now_ms()
{
    if (state().clock)
        return state().clock();
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

bool ends_word(int c)
{
    if (c >= 0x80)
        return false;
    return !((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'));
}

// Whether changes to b are kept at all.
bool keeps_history(const Buffer* b)
{
    return b && !(b->modes & MODE_VIEW) && !(b->flags & BUFFER_INVISIBLE) && state().limit > 0;
}

UndoHistory* history_of(Buffer* b)
{
    if (!b->undo) {
        b->undo = new (std::nothrow) UndoHistory{};
        if (b->undo) {
            b->undo->base_state = state().next_state++;
            b->undo->saved_state = (b->flags & BUFFER_CHANGED) ? -1 : b->undo->base_state;
            undo_view_changed(b);
        }
    }
    return b->undo;
}

int64_t pending_cost(const UndoHistory& h)
{
    return h.has_pending ? static_cast<int64_t>(h.pending.removed.size() + h.pending.inserted.size() +
                                                4 * (h.pending.removed.breaks.size() +
                                                     h.pending.inserted.breaks.size()) + 16)
                         : 0;
}

// A change to b goes unrecorded: a journal of its changes can no longer
// give its text.
void tell_unrecorded(Buffer* b)
{
    if (b && state().unrecorded_observer)
        state().unrecorded_observer(b);
}

void tell_trimmed(UndoHistory& h)
{
    if (h.told_trimmed)
        return;
    h.told_trimmed = true;
    user_message(Msg::UndoTrimmed);
}

// Before steps of b's history go.
void tell_dropping(Buffer* b)
{
    if (b && state().dropping_observer)
        state().dropping_observer(b);
}

// Drops everything: the text as it is becomes the first state.
void clear_history(Buffer* b, UndoHistory& h)
{
    tell_dropping(b);
    bool saved_now = h.saved_state == current_state(h);
    h.steps.clear();
    h.applied = 0;
    h.has_pending = false;
    h.pending = ChangeRecord{};
    h.bytes = 0;
    h.base_state = state().next_state++;
    h.saved_state = saved_now ? h.base_state : -1;
    h.open_serial = 0;
}

void seal(Buffer* b, UndoHistory& h)
{
    if (!h.has_pending)
        return;
    UndoStep& step = h.steps.back();
    size_t before = step.data.size();
    encode_record(step.data, h.pending);
    ++step.records;
    h.bytes += static_cast<int64_t>(step.data.size() - before);
    h.has_pending = false;
    h.check_at = h.bytes;
    if (state().observer) {
        UndoRecordPlace kept{step.id, before, step.data.size() - before};
        state().observer(b, h.pending, &kept);
    }
}

// The step being made cannot be kept: nothing before it can be undone
// either, and the rest of its changes are not recorded.
void drop_open_step(Buffer* b, UndoHistory& h, bool tell)
{
    int64_t serial = h.open_serial;
    if (tell)
        tell_unrecorded(b);
    clear_history(b, h);
    h.discard_serial = serial;
    h.saved_state = -1;
}

// Keeps the history within the limit: the oldest steps go first, then the
// newest undone ones; a step still being made that is alone too big goes too.
void enforce_limit(Buffer* b, UndoHistory& h)
{
    int64_t limit = state().limit;
    if (h.bytes + pending_cost(h) <= limit)
        return;
    bool dropped = false;
    while (h.bytes + pending_cost(h) > limit && h.steps.size() > 1) {
        if (h.applied > 1) {
            tell_dropping(b);
            h.bytes -= static_cast<int64_t>(h.steps.front().data.size()) + STEP_OVERHEAD;
            h.base_state = h.steps.front().state_after;
            h.steps.pop_front();
            --h.applied;
        } else if (h.applied < h.steps.size()) {
            tell_dropping(b);
            h.bytes -= static_cast<int64_t>(h.steps.back().data.size()) + STEP_OVERHEAD;
            h.steps.pop_back();
        } else {
            break;
        }
        dropped = true;
    }
    if (h.bytes + pending_cost(h) > limit) {
        drop_open_step(b, h, h.has_pending);
        dropped = true;
    }
    if (dropped)
        tell_trimmed(h);
}

// The step this command's changes go into, or none when they are not kept.
UndoHistory* open_step_slow(Buffer* b)
{
    // While the text store changes unrecorded, the buffer may be one being
    // taken apart: not looked at.
    if (state().suspended > 0)
        return nullptr;
    // The common case first: this command's step is open already.
    const UndoState& s = state();
    UndoHistory* open = b ? b->undo : nullptr;
    if (open && open->open_serial == s.serial && s.suspended == 0 && s.limit > 0 &&
        open->applied == open->steps.size() && !open->steps.empty() &&
        !(b->modes & MODE_VIEW) && !(b->flags & BUFFER_INVISIBLE))
        return open;
    if (!keeps_history(b) || state().suspended > 0) {
        if (b && state().suspended == 0)
            tell_unrecorded(b);
        if (b && b->undo && state().suspended == 0)
            clear_history(b, *b->undo);
        return nullptr;
    }
    UndoHistory* h = history_of(b);
    if (!h) {
        tell_unrecorded(b);
        return nullptr;
    }
    if (h->discard_serial == state().serial) {
        tell_unrecorded(b);
        return nullptr;
    }
    if (h->applied < h->steps.size()) {
        seal(b, *h);
        keep_undone_steps(*h);
        h->open_serial = 0;
    }
    if (h->open_serial != state().serial || h->steps.empty()) {
        seal(b, *h);
        UndoStep step;
        step.serial = state().serial;
        step.state_after = state().next_state++;
        if (state().point_buffer == b) {
            step.point_line = index_of(b, *h, state().point_line);
            step.point_offset = state().point_offset;
        }
        h->steps.push_back(std::move(step));
        h->applied = h->steps.size();
        h->bytes += STEP_OVERHEAD;
        h->open_serial = state().serial;
    }
    return h;
}

// The common case, a step of this command open already, without a call.
inline UndoHistory* open_step(Buffer* b)
{
    const UndoState& s = state();
    // While the text store changes unrecorded, b may be a buffer being taken
    // apart: not looked at.
    if (s.suspended > 0)
        return nullptr;
    UndoHistory* open = b ? b->undo : nullptr;
    if (open && open->open_serial == s.serial && s.limit > 0 && open->applied != 0 &&
        open->applied == open->steps.size() && !(b->modes & MODE_VIEW) && !(b->flags & BUFFER_INVISIBLE))
        return open;
    return open_step_slow(b);
}

int64_t end_line(const ChangeRecord& r)
{
    return r.line + static_cast<int64_t>(r.inserted.breaks.size());
}

int32_t end_offset(const ChangeRecord& r)
{
    const ChangeText& t = r.inserted;
    if (t.breaks.empty())
        return r.offset + static_cast<int32_t>(t.bytes.size());
    return static_cast<int32_t>(t.bytes.size()) - t.breaks.back();
}

// A piece of text as the text store hands it over: n bytes (or n copies of
// fill), with a line break before or after it. Appended in place, so that
// recording a keystroke allocates nothing once the record has grown.
struct Piece {
    const unsigned char* bytes;   // none: n copies of fill
    int32_t n;
    unsigned char fill;
    bool break_before;
    bool break_after;
};

Piece bytes_piece(const unsigned char* bytes, int32_t n) { return {bytes, n, 0, false, false}; }
Piece break_piece() { return {nullptr, 0, 0, false, true}; }

void append_piece(ChangeText& t, const Piece& p)
{
    if (p.n == 1 && !p.break_before && !p.break_after) {
        // One typed character.
        t.bytes.push_back(static_cast<char>(p.bytes ? p.bytes[0] : p.fill));
        return;
    }
    if (p.break_before)
        t.breaks.push_back(static_cast<int32_t>(t.bytes.size()));
    if (p.n > 0) {
        if (p.bytes)
            t.bytes.append(reinterpret_cast<const char*>(p.bytes), static_cast<size_t>(p.n));
        else
            t.bytes.append(static_cast<size_t>(p.n), static_cast<char>(p.fill));
    }
    if (p.break_after)
        t.breaks.push_back(static_cast<int32_t>(t.bytes.size()));
}

// Whether the piece put at (line, offset) ends at (end_line, end_offset).
bool piece_ends_at(const Piece& p, int64_t line, int32_t offset, int64_t end_line,
                   int32_t end_offset)
{
    int64_t breaks = (p.break_before ? 1 : 0) + (p.break_after ? 1 : 0);
    int64_t last = p.break_after ? 0 : (p.break_before ? p.n : offset + static_cast<int64_t>(p.n));
    return line + breaks == end_line && last == end_offset;
}

// The limit is looked at as a record completes and every 4 KB it grows by.
void check_limit(Buffer* b, UndoHistory& h)
{
    const ChangeRecord& p = h.pending;
    int64_t growing = static_cast<int64_t>(p.removed.bytes.size() + p.inserted.bytes.size() +
                                           p.removed.breaks.size() + p.inserted.breaks.size());
    if (h.bytes + growing < h.check_at + 4096 && h.bytes + growing + 4096 < state().limit)
        return;
    h.check_at = h.bytes + growing;
    enforce_limit(b, h);
}

// A new record at (line, offset), the one before it complete.
ChangeRecord& start_record(Buffer* b, UndoHistory& h, int64_t line, int32_t offset)
{
    seal(b, h);
    ChangeRecord& r = h.pending;
    r.line = line;
    r.offset = offset;
    r.removed.bytes.clear();
    r.removed.breaks.clear();
    r.inserted.bytes.clear();
    r.inserted.breaks.clear();
    h.has_pending = true;
    return r;
}

// A record's texts keep their room from one record to the next. A big
// text goes where the other side's room is when that is the larger, so a
// kill and the yank after it share one allocation instead of mapping
// fresh memory for each.
void take_larger_room(ChangeText& to, ChangeText& other, const Piece& piece)
{
    if (to.bytes.empty() && other.bytes.empty() &&
        to.bytes.capacity() < static_cast<size_t>(piece.n) &&
        other.bytes.capacity() > to.bytes.capacity())
        to.bytes.swap(other.bytes);
}

// Adds removed text at (line, offset) to the step: joined to the record
// still growing where it follows on from it.
void add_removed(Buffer* b, UndoHistory& h, int64_t line, int32_t offset, const Piece& piece)
{
    ChangeRecord& p = h.pending;
    if (h.has_pending && line == end_line(p) && offset == end_offset(p)) {
        take_larger_room(p.removed, p.inserted, piece);
        append_piece(p.removed, piece);
    } else if (h.has_pending && p.inserted.empty() &&
               piece_ends_at(piece, line, offset, p.line, p.offset)) {
        // Deleting backwards: the text goes in front.
        ChangeText before;
        append_piece(before, piece);
        text_prepend(p.removed, before);
        p.line = line;
        p.offset = offset;
    } else {
        ChangeRecord& r = start_record(b, h, line, offset);
        take_larger_room(r.removed, r.inserted, piece);
        append_piece(r.removed, piece);
    }
    check_limit(b, h);
}

void add_inserted(Buffer* b, UndoHistory& h, int64_t line, int32_t offset, const Piece& piece)
{
    ChangeRecord& p = h.pending;
    ChangeRecord& r = h.has_pending && line == end_line(p) && offset == end_offset(p)
                          ? p : start_record(b, h, line, offset);
    take_larger_room(r.inserted, r.removed, piece);
    append_piece(r.inserted, piece);
    check_limit(b, h);
}

// A line not found in its own buffer: the history cannot go on.
void lost(Buffer* b, UndoHistory& h)
{
    tell_unrecorded(b);
    clear_history(b, h);
}

void set_cache(UndoHistory& h, Line* line, int64_t index)
{
    h.cache_line = line;
    h.cache_index = index;
}

// Whether the rest of this command's changes go unrecorded: its step grew
// past the limit, or the buffer has no history any more.
bool step_dropped(const Buffer* b, const UndoHistory& h)
{
    return !b->undo || h.discard_serial == state().serial;
}

// The step a change of line goes into, and line's number in the text; null
// when nothing is recorded, or when line is not found (the history is then
// gone).
template <int64_t (*find)(Buffer*, UndoHistory&, Line*) = index_of>
inline UndoHistory* open_step_at(Buffer* b, Line* line, int64_t& index)
{
    UndoHistory* h = open_step(b);
    if (!h)
        return nullptr;
    index = find(b, *h, line);
    if (index < 0) {
        lost(b, *h);
        return nullptr;
    }
    return h;
}

} // namespace

void undo_set_observer(ChangeObserver observer) { state().observer = observer; }
void undo_set_saved_observer(void (*observer)(Buffer*, bool)) { state().saved_observer = observer; }
void undo_set_unrecorded_observer(void (*observer)(Buffer*)) { state().unrecorded_observer = observer; }
void undo_set_dropping_observer(void (*observer)(Buffer*)) { state().dropping_observer = observer; }
void undo_set_unmarked_observer(void (*observer)(Buffer*)) { state().unmarked_observer = observer; }

const char* undo_kept_bytes(const Buffer* b, const UndoRecordPlace& place)
{
    if (!b || !b->undo)
        return nullptr;
    // The place is nearly always in the newest steps.
    const auto& steps = b->undo->steps;
    for (auto it = steps.rbegin(); it != steps.rend(); ++it)
        if (it->id == place.step)
            return place.offset + place.length <= it->data.size() ? it->data.data() + place.offset
                                                                    : nullptr;
    return nullptr;
}

void undo_complete_records()
{
    for (Buffer* b = buffer_list(); b; b = b->next)
        if (b->undo)
            seal(b, *b->undo);
}

int64_t undo_limit() { return state().limit; }

void set_undo_limit(int64_t bytes)
{
    // Records still growing are told of before any history goes.
    undo_complete_records();
    state().limit = bytes < 0 ? 0 : bytes;
    for (Buffer* b = buffer_list(); b; b = b->next)
        if (b->undo) {
            if (state().limit == 0)
                clear_history(b, *b->undo);
            else
                enforce_limit(b, *b->undo);
        }
}

void undo_set_clock(int64_t (*now)()) { state().clock = now; }

void undo_command_start(int typed)
{
    UndoState& s = state();
    Buffer* b = current_buffer();
    bool pasting = typed == UNDO_PASTED;
    if (pasting && s.pasting && s.typed_buffer == b)
        return;
    s.pasting = pasting;
    if (pasting) {
        typed = -1;
        s.typed_count = 0;
    }
    // The clock matters only around the end of a word: a pause after it.
    bool timed = (typed >= 0 && ends_word(typed)) || (s.last_typed >= 0 && ends_word(s.last_typed));
    int64_t now = timed ? now_ms() : s.last_typed_ms;
    bool continues = typed >= 0 && s.typed_buffer == b && b && s.typed_count > 0 &&
                     s.typed_count < TYPED_RUN &&
                     !(ends_word(s.last_typed) && now - s.last_typed_ms >= PAUSE_MS);
    if (typed >= 0) {
        s.typed_count = continues ? s.typed_count + 1 : 1;
        s.typed_buffer = b;
        s.last_typed = typed;
        s.last_typed_ms = now;
    } else {
        s.typed_count = 0;
        s.typed_buffer = pasting ? b : nullptr;
    }
    if (continues)
        return;
    ++s.serial;
    undo_complete_records();
    Window* w = current_window();
    s.point_buffer = w ? w->buffer : nullptr;
    s.point_line = w ? w->point_line : nullptr;
    s.point_offset = w ? w->point_offset : 0;
}

void undo_record_insert(Buffer* b, Line* line, int32_t offset, const unsigned char* bytes,
                        int32_t n, int repeat)
{
    if (n <= 0)
        return;
    // A typed character right after the text typed before it, in the step
    // being made: it only grows the record.
    UndoHistory* typing = b ? b->undo : nullptr;
    if (n == 1 && typing && typing->has_pending && line == typing->cache_line &&
        typing->open_serial == state().serial && state().suspended == 0 &&
        !(b->modes & MODE_VIEW)) {
        ChangeRecord& p = typing->pending;
        if (p.line == typing->cache_index && p.inserted.breaks.empty() &&
            offset == p.offset + static_cast<int64_t>(p.inserted.bytes.size()) &&
            (p.inserted.bytes.size() & 1023) != 1023) {
            p.inserted.bytes.push_back(static_cast<char>(bytes ? bytes[0] : repeat));
            return;
        }
    }
    int64_t index = 0;
    UndoHistory* h = open_step_at(b, line, index);
    if (!h)
        return;
    Piece piece{bytes, n, static_cast<unsigned char>(repeat), false, false};
    if (line == b->header_line) {
        // A line of its own at the end: first its break, then its text.
        add_inserted(b, *h, index, 0, break_piece());
        if (step_dropped(b, *h))
            return;
        add_inserted(b, *h, index, 0, piece);
        set_cache(*h, line, index + 1);
        return;
    }
    add_inserted(b, *h, index, offset, piece);
    set_cache(*h, line, index);
}

void undo_record_break(Buffer* b, Line* line, int32_t offset)
{
    int64_t index = 0;
    UndoHistory* h = open_step_at(b, line, index);
    if (!h)
        return;
    add_inserted(b, *h, index, offset, break_piece());
    // The text before offset becomes a new line above: line moves down.
    set_cache(*h, line, index + 1);
}

void undo_record_delete(Buffer* b, Line* line, int32_t offset, int32_t n)
{
    if (n <= 0)
        return;
    int64_t index = 0;
    UndoHistory* h = open_step_at(b, line, index);
    if (!h)
        return;
    add_removed(b, *h, index, offset, bytes_piece(line->text + offset, n));
    set_cache(*h, line, index);
}

namespace {

// A change of about n characters is about to be recorded in one go, into
// the removed or the inserted text of a record; sure says whether all n
// will surely be recorded. Every character costs a record a byte at least:
// when n surely outgrows the limit, the history goes now as the limit
// would take it then, without copying the text first. Else the record
// takes room for it at once instead of doubling as it grows (past the
// limit the room would never be used).
void expect_change(Buffer* b, int64_t n, bool removed_side, bool (*sure)(Buffer*, int64_t))
{
    // Only a big change pays for the look.
    if (n < (int64_t{1} << 20) || !keeps_history(b) || state().suspended > 0)
        return;
    UndoHistory* h = open_step(b);
    if (!h)
        return;
    if (!h->has_pending && n > state().limit && sure(b, n)) {
        drop_open_step(b, *h, true);
        tell_trimmed(*h);
        return;
    }
    ChangeText& text = removed_side ? h->pending.removed : h->pending.inserted;
    ChangeText& other = removed_side ? h->pending.inserted : h->pending.removed;
    int64_t room = std::min(n, state().limit + 4096);
    size_t want = text.bytes.size() + static_cast<size_t>(room);
    // Room the other side holds already is touched memory: better than new,
    // even a little short (n counts line breaks, which take no byte there).
    if (text.bytes.empty() && other.bytes.empty() && other.bytes.capacity() > text.bytes.capacity())
        text.bytes.swap(other.bytes);
    if (text.bytes.capacity() < want - want / 16) {
        try {
            text.bytes.reserve(want);
        } catch (const std::bad_alloc&) {
            // Only a saving: the record grows as it would have.
        }
    }
}

// Where a delete of n characters starts: whether the text holds them.
Line* expected_line = nullptr;
int32_t expected_offset = 0;

bool text_holds(Buffer* b, int64_t n)
{
    int64_t there = 0;
    int32_t offset = expected_offset;
    for (Line* l = expected_line; l != b->header_line && there < n; l = l->next, offset = 0)
        there += l->length - offset + 1;
    return there >= n;
}

bool always(Buffer*, int64_t) { return true; }

} // namespace

void undo_expect_removed(Buffer* b, Line* line, int32_t offset, int64_t n)
{
    expected_line = line;
    expected_offset = offset;
    expect_change(b, n, true, text_holds);
}

void undo_expect_inserted(Buffer* b, int64_t n)
{
    expect_change(b, n, false, always);
}

void undo_record_join(Buffer* b, Line* line)
{
    int64_t index = 0;
    UndoHistory* h = open_step_at(b, line, index);
    if (!h)
        return;
    add_removed(b, *h, index, line->length, break_piece());
    set_cache(*h, line, index);
}

void undo_record_line_free(Buffer* b, Line* line)
{
    int64_t index = 0;
    UndoHistory* h = open_step_at(b, line, index);
    if (!h)
        return;
    add_removed(b, *h, index, 0, {line->text, line->length, 0, false, true});
    set_cache(*h, line->next, index);
}

void undo_record_line_insert(Buffer* b, Line* before, const unsigned char* bytes, int32_t n)
{
    int64_t index = 0;
    UndoHistory* h = open_step_at(b, before, index);
    if (!h)
        return;
    add_inserted(b, *h, index, 0, {bytes, n, 0, false, true});
    set_cache(*h, before, index + 1);
}

void undo_record_put(Buffer* b, Line* line, int32_t offset, unsigned char c)
{
    if (line->text[offset] == c)
        return;
    int64_t index = 0;
    UndoHistory* h = open_step_at(b, line, index);
    if (!h)
        return;
    add_removed(b, *h, index, offset, bytes_piece(line->text + offset, 1));
    if (step_dropped(b, *h))
        return;
    add_inserted(b, *h, index, offset, {nullptr, 1, c, false, false});
    set_cache(*h, line, index);
}

void undo_record_splice(Buffer* b, Line* line, const LineSplice* splices, size_t count,
                        const unsigned char* texts)
{
    int64_t index = 0;
    UndoHistory* h = open_step_at<index_near>(b, line, index);
    if (!h)
        return;
    // Each in turn, at its place in the line as the ones before left it.
    int64_t shift = 0;
    if (!state().observer && count > 0) {
        // Replacements apart from each other, packed as they are: none can
        // join the next.
        seal(b, *h);
        // The line's records put together on the stack and added to the
        // step a run at a time; one too big for it goes straight in.
        UndoStep& step = h->steps.back();
        size_t before = step.data.size();
        char small[2048];
        char* at = small;
        for (size_t i = 0; i < count; ++i) {
            const LineSplice& sp = splices[i];
            auto offset = static_cast<int32_t>(sp.offset + shift);
            shift += sp.text_length - sp.removed;
            size_t need = plain_record_room(sp.removed, sp.text_length);
            if (need > static_cast<size_t>(small + sizeof small - at)) {
                step.data.append(small, static_cast<size_t>(at - small));
                at = small;
                if (need > sizeof small) {
                    encode_plain_record(step.data, index, offset, line->text + sp.offset,
                                        sp.removed, texts + sp.text_at, sp.text_length);
                    continue;
                }
            }
            at = write_plain_record(at, index, offset, line->text + sp.offset, sp.removed,
                                    texts + sp.text_at, sp.text_length);
        }
        step.data.append(small, static_cast<size_t>(at - small));
        auto written = step.data.size() - before;
        step.records += static_cast<int32_t>(count);
        h->bytes += static_cast<int64_t>(written);
        if (h->bytes + 4096 >= state().limit)
            enforce_limit(b, *h);
        set_cache(*h, line, index);
        return;
    }
    for (size_t i = 0; i < count && !step_dropped(b, *h); ++i) {
        const LineSplice& sp = splices[i];
        auto at = static_cast<int32_t>(sp.offset + shift);
        if (sp.removed > 0)
            add_removed(b, *h, index, at, bytes_piece(line->text + sp.offset, sp.removed));
        if (sp.text_length > 0 && h->discard_serial != state().serial)
            add_inserted(b, *h, index, at, bytes_piece(texts + sp.text_at, sp.text_length));
        shift += sp.text_length - sp.removed;
    }
    set_cache(*h, line, index);
}

void undo_prepare(Buffer* b)
{
    if (b && !b->undo && keeps_history(b) && state().suspended == 0)
        (void)history_of(b);
}

void undo_record_clear(Buffer* b)
{
    if (!keeps_history(b) || state().suspended > 0) {
        if (state().suspended == 0)
            tell_unrecorded(b);
        if (b->undo && state().suspended == 0)
            clear_history(b, *b->undo);
        return;
    }
    Line* header = b->header_line;
    // Nothing to record in an empty buffer; a too big text is not copied.
    int64_t total = 0;
    auto each_line = [&](auto f) {
        for (Line* l = b->narrow_top; l; l = l->next)
            f(l);
        for (Line* l = header->next; l != header; l = l->next)
            f(l);
        for (Line* l = b->narrow_bottom; l; l = l->next)
            f(l);
    };
    each_line([&](Line* l) { total += l->length + 1; });
    if (total == 0)
        return;
    UndoHistory* h = open_step(b);
    if (!h)
        return;
    if (total + h->bytes > state().limit) {
        drop_open_step(b, *h, true);
        tell_trimmed(*h);
        return;
    }
    ChangeText t;
    t.bytes.reserve(static_cast<size_t>(total));
    each_line([&](Line* l) {
        t.bytes.append(reinterpret_cast<const char*>(l->text), static_cast<size_t>(l->length));
        t.breaks.push_back(static_cast<int32_t>(t.bytes.size()));
    });
    ChangeRecord& r = start_record(b, *h, 0, 0);
    r.removed = std::move(t);
    enforce_limit(b, *h);
    set_cache(*h, nullptr, 0);
}

void undo_record_form(Buffer* b, const TextForm& before, bool reading)
{
    const TextForm now = text_form(b);
    UndoHistory* known = b->undo;
    bool in_step = known && known->open_serial == state().serial && !known->steps.empty() &&
                   known->steps.back().changes_form;
    if (now == before && !in_step)
        return;
    if (!(now == before) && !reading)
        tell_unrecorded(b);
    UndoHistory* h = open_step(b);
    if (!h)
        return;
    UndoStep& step = h->steps.back();
    if (!step.changes_form) {
        step.changes_form = true;
        step.form_before = before;
    }
    step.form_after = now;
}

void undo_apply_form(Buffer* b, const TextForm& form)
{
    if (!(text_form(b) == form))
        tell_unrecorded(b);
    set_text_form(b, form);
}

void undo_line_replaced(Buffer* b, Line* old_line, Line* new_line)
{
    if (b && b->undo && b->undo->cache_line == old_line)
        b->undo->cache_line = new_line;
}

void undo_line_released(Line* line)
{
    for (Buffer* b = buffer_list(); b; b = b->next)
        if (b->undo && b->undo->cache_line == line)
            b->undo->cache_line = nullptr;
}

void undo_forget(Buffer* b)
{
    tell_unrecorded(b);
    if (b && b->undo)
        clear_history(b, *b->undo);
}

void undo_view_changed(Buffer* b)
{
    UndoHistory* h = b->undo;
    if (!h)
        return;
    int64_t hidden = 0;
    for (Line* l = b->narrow_top; l; l = l->next)
        ++hidden;
    h->hidden_above = hidden;
    set_cache(*h, nullptr, 0);
}

void undo_note_saved(Buffer* b)
{
    if (state().saved_observer)
        state().saved_observer(b, true);
    UndoHistory* h = b->undo;
    if (h)
        h->saved_state = current_state(*h);
}

void undo_note_unmarked(Buffer* b)
{
    if (state().unmarked_observer)
        state().unmarked_observer(b);
    if (b->undo)
        b->undo->saved_state = current_state(*b->undo);
}

int64_t undo_saved_state(Buffer* b) { return b->undo ? b->undo->saved_state : -1; }

void undo_set_saved_state(Buffer* b, int64_t saved)
{
    if (b->undo)
        b->undo->saved_state = saved;
}

void undo_release(Buffer* b)
{
    if (state().saved_observer)
        state().saved_observer(b, false);
    tell_dropping(b);
    delete b->undo;
    b->undo = nullptr;
}

int undo_steps_available(Buffer* b)
{
    return b && b->undo ? static_cast<int>(b->undo->applied) : 0;
}

int redo_steps_available(Buffer* b)
{
    return b && b->undo ? static_cast<int>(b->undo->steps.size() - b->undo->applied) : 0;
}

int64_t undo_bytes(Buffer* b) { return b && b->undo ? b->undo->bytes + pending_cost(*b->undo) : 0; }

void undo_suspend(bool on) { state().suspended += on ? 1 : -1; }

void undo_observe(Buffer* b, const ChangeRecord& record)
{
    if (state().observer)
        state().observer(b, record, nullptr);
}
