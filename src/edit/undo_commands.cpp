// undo and redo: a step of the history taken back or done again.
#include "text/undo.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "base/user_io.h"
#include "screen/text_report.h"
#include "text/buffer.h"
#include "text/line.h"
#include "text/undo_history.h"
#include "text/window.h"

namespace {

enum class Outcome { Done, Outside, Mismatch };

// Whether text stands at (line, offset), its breaks at line ends.
bool text_is_at(const Buffer* b, const Line* line, int32_t offset, const ChangeText& t)
{
    const Line* header = b->header_line;
    size_t from = 0;
    for (size_t k = 0;; ++k) {
        size_t to = k < t.breaks.size() ? static_cast<size_t>(t.breaks[k]) : t.bytes.size();
        size_t n = to - from;
        if (line == header)
            return n == 0 && k == t.breaks.size();
        if (offset + static_cast<int64_t>(n) > line->length ||
            std::memcmp(line->text + offset, t.bytes.data() + from, n) != 0)
            return false;
        from = to;
        offset += static_cast<int32_t>(n);
        if (k == t.breaks.size())
            return true;
        if (offset != line->length)
            return false;
        line = line->next;
        offset = 0;
    }
}

// Puts text in at point; point ends after it.
Status insert_text(Window* w, const ChangeText& t)
{
    Line* header = w->buffer->header_line;
    size_t from = 0;
    for (size_t k = 0; k <= t.breaks.size(); ++k) {
        size_t to = k < t.breaks.size() ? static_cast<size_t>(t.breaks[k]) : t.bytes.size();
        auto n = static_cast<int32_t>(to - from);
        const auto* bytes = reinterpret_cast<const unsigned char*>(t.bytes.data() + from);
        from = to;
        Status s = TRUE;
        if (w->point_line == header) {
            // At the end every piece is a line of its own.
            if (k == t.breaks.size() && n == 0)
                break;
            s = text_reported(line_newline());
            if (s == TRUE && n > 0) {
                w->point_line = header->previous;
                w->point_offset = 0;
                s = text_reported(line_insert_run(bytes, n));
                w->point_line = header;
                w->point_offset = 0;
            }
        } else {
            if (n > 0)
                s = text_reported(line_insert_run(bytes, n));
            if (s == TRUE && k < t.breaks.size())
                s = text_reported(line_newline());
        }
        if (s != TRUE)
            return s;
    }
    return TRUE;
}

// Makes one record's change, forward (redo) or backward (undo). Undo and
// redo change the text unrecorded and tell the journal here; a replay is
// recorded like typing, which tells it once already.
Outcome apply_record(Window* w, UndoHistory& h, const ChangeRecord& r, bool forward,
                     bool observe = true)
{
    Buffer* b = w->buffer;
    const ChangeText& out = forward ? r.removed : r.inserted;
    const ChangeText& in = forward ? r.inserted : r.removed;
    Line* line = line_at(b, h, r.line);
    if (!line)
        return Outcome::Outside;
    if (r.offset > line->length || !text_is_at(b, line, r.offset, out))
        return Outcome::Mismatch;
    w->point_line = line;
    w->point_offset = r.offset;
    if (out.size() > 0) {
        int64_t left = out.size();
        while (left > 0) {
            auto n = static_cast<int32_t>(left > INT32_MAX / 2 ? INT32_MAX / 2 : left);
            if (text_reported(line_delete(n, false)) != TRUE)
                return Outcome::Mismatch;
            left -= n;
        }
    }
    if (insert_text(w, in) != TRUE)
        return Outcome::Mismatch;
    h.cache_line = w->point_line;
    h.cache_index = r.line + static_cast<int64_t>(in.breaks.size());
    if (observe && forward) {
        undo_observe(b, r);
    } else if (observe) {
        ChangeRecord back{r.line, r.offset, r.inserted, r.removed};
        undo_observe(b, back);
    }
    return Outcome::Done;
}

} // namespace

bool undo_replay_record(Window* w, const ChangeRecord& r, UndoHistory& lookup)
{
    return apply_record(w, lookup, r, true, false) == Outcome::Done;
}

namespace {

// Records without line breaks on one line, in order and apart (what a
// replace over a line leaves): made in one pass over the line, as the replace
// made them. Returns how many records from first (forward) or back from
// first (backward) it made; 0 when they do not fit the text.
size_t apply_line_group(Window* w, UndoHistory& h, const std::string& data,
                        const std::vector<size_t>& starts, size_t first, bool forward)
{
    PlainRecord r;
    size_t end;
    if (!decode_plain_record(data, starts[first], r, end))
        return 0;
    const int64_t line_number = r.line;
    // The records of the group in text order.
    std::vector<PlainRecord>& group = h.scratch_group;
    group.clear();
    group.push_back(r);
    for (size_t i = first;;) {
        if (forward ? i + 1 >= starts.size() : i == 0)
            break;
        i = forward ? i + 1 : i - 1;
        PlainRecord next;
        if (!decode_plain_record(data, starts[i], next, end) || next.line != line_number)
            break;
        const PlainRecord& before = forward ? group.back() : next;
        const PlainRecord& after = forward ? next : group.back();
        if (before.offset + before.inserted_length > after.offset)
            break;
        group.push_back(next);
    }
    if (group.size() < 2)
        return 0;
    if (!forward)
        std::reverse(group.begin(), group.end());
    Line* line = line_at(w->buffer, h, line_number);
    if (!line || line == w->buffer->header_line)
        return 0;
    // Offsets in the line as it is now: as recorded for undoing; for redoing,
    // less what the records before in the group added.
    std::vector<LineSplice>& splices = h.scratch_splices;
    splices.clear();
    const auto* base = reinterpret_cast<const unsigned char*>(data.data());
    int64_t shift = 0;
    for (const PlainRecord& g : group) {
        const unsigned char* out = forward ? g.removed : g.inserted;
        int32_t out_length = forward ? g.removed_length : g.inserted_length;
        const unsigned char* in = forward ? g.inserted : g.removed;
        int32_t in_length = forward ? g.inserted_length : g.removed_length;
        int64_t at = g.offset - (forward ? shift : 0);
        if (at < 0 || at + out_length > line->length ||
            std::memcmp(line->text + at, out, static_cast<size_t>(out_length)) != 0)
            return 0;
        if (!splices.empty() && at < splices.back().offset + splices.back().removed)
            return 0;
        splices.push_back({static_cast<int32_t>(at), out_length, in - base, in_length});
        shift += g.inserted_length - g.removed_length;
    }
    w->point_line = line;
    w->point_offset = 0;
    if (text_reported(line_splice(splices.data(), splices.size(), base)) != TRUE)
        return 0;
    h.cache_line = w->point_line;
    h.cache_index = line_number;
    for (const PlainRecord& g : group) {
        ChangeRecord seen;
        seen.line = g.line;
        seen.offset = g.offset;
        seen.removed.bytes.assign(reinterpret_cast<const char*>(forward ? g.removed : g.inserted),
                                  static_cast<size_t>(forward ? g.removed_length : g.inserted_length));
        seen.inserted.bytes.assign(reinterpret_cast<const char*>(forward ? g.inserted : g.removed),
                                   static_cast<size_t>(forward ? g.inserted_length : g.removed_length));
        undo_observe(w->buffer, seen);
    }
    return group.size();
}

// Makes a whole step's changes, or none of them.
Outcome apply_step(Window* w, UndoHistory& h, const UndoStep& step, bool forward)
{
    std::vector<size_t> starts;
    starts.reserve(static_cast<size_t>(step.records));
    for (size_t at = 0; at < step.data.size();) {
        starts.push_back(at);
        PlainRecord plain;
        size_t end;
        if (decode_plain_record(step.data, at, plain, end)) {
            at = end;
        } else {
            ChangeRecord skip;
            at = decode_record_at(step.data, at, skip);
        }
    }
    size_t n = starts.size();
    ChangeRecord r;
    for (size_t done = 0; done < n;) {
        size_t i = forward ? done : n - 1 - done;
        size_t made = apply_line_group(w, h, step.data, starts, i, forward);
        if (made > 0) {
            done += made;
            continue;
        }
        (void)decode_record_at(step.data, starts[i], r);
        Outcome o = apply_record(w, h, r, forward);
        if (o == Outcome::Done) {
            ++done;
            continue;
        }
        // Back to where the step began.
        while (done-- > 0) {
            size_t j = forward ? done : n - 1 - done;
            (void)decode_record_at(step.data, starts[j], r);
            (void)apply_record(w, h, r, !forward);
        }
        return o;
    }
    return Outcome::Done;
}

void show_changed_flag(Buffer* b, UndoHistory& h)
{
    bool changed = current_state(h) != h.saved_state;
    if (changed)
        b->flags |= BUFFER_CHANGED;
    else
        b->flags &= static_cast<uint8_t>(~BUFFER_CHANGED);
    for (Window* w = window_list(); w; w = w->next)
        if (w->buffer == b)
            w->flags |= WFMODE | WFHARD;
}

// Point goes where it was before the step, when that is in view.
void place_point(Window* w, UndoHistory& h, const UndoStep& step)
{
    if (step.point_line < 0)
        return;
    Line* line = line_at(w->buffer, h, step.point_line);
    if (!line || step.point_offset > line->length ||
        (line == w->buffer->header_line && step.point_offset != 0))
        return;
    w->point_line = line;
    w->point_offset = step.point_offset;
}

Status move_through_history(int count, bool forward)
{
    Window* w = current_window();
    if (!w)
        return FALSE;
    Buffer* b = w->buffer;
    if (b->modes & MODE_VIEW)
        return user_read_only();
    undo_complete_records();
    UndoHistory* h = b->undo;
    Status status = TRUE;
    int moved = 0;
    while (count-- > 0) {
        bool none = !h || (forward ? h->applied == h->steps.size() : h->applied == 0);
        if (none) {
            user_message(forward ? Msg::RedoNothing : Msg::UndoNothing);
            status = FALSE;
            break;
        }
        size_t i = forward ? h->applied : h->applied - 1;
        const UndoStep& step = h->steps[i];
        undo_suspend(true);
        Outcome o = apply_step(w, *h, step, forward);
        if (o == Outcome::Done && step.changes_form)
            undo_apply_form(b, forward ? step.form_after : step.form_before);
        if (o == Outcome::Done && !forward)
            place_point(w, *h, step);
        undo_suspend(false);
        if (o == Outcome::Outside) {
            user_message(Msg::UndoOutsideNarrowed);
            status = FALSE;
            break;
        }
        if (o == Outcome::Mismatch) {
            // The history no longer describes this text: keep the text.
            undo_forget(b);
            user_message(Msg::UndoMismatch);
            status = FALSE;
            break;
        }
        h->applied = forward ? h->applied + 1 : h->applied - 1;
        // A change after this goes into a step of its own.
        h->open_serial = 0;
        ++moved;
    }
    if (h)
        show_changed_flag(b, *h);
    w->flags |= WFMOVE | WFHARD;
    if (status == TRUE && moved > 0)
        user_message(forward ? Msg::Redone : Msg::Undone);
    return status;
}

} // namespace

Status undo(int, int count)
{
    return count < 0 ? move_through_history(-count, true) : move_through_history(count, false);
}

Status redo(int, int count)
{
    return count < 0 ? move_through_history(-count, false) : move_through_history(count, true);
}
