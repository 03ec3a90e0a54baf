// How a history is kept: records packed into bytes (a replace over a big
// file makes millions of them), and line numbers found by walking from the
// last one known.
#include "text/undo_history.h"

#include <climits>
#include <cstring>

#include "text/text_state.h"
#include "text/buffer.h"
#include "text/line.h"

// Ids start at 1, so the step 0 of a default UndoRecordPlace names no step. One counter serves all
// buffers, so no two histories share an id.
uint64_t new_step_id()
{
    static uint64_t next = 0;
    return ++next;
}

namespace {

// A number of 7-bit groups, low first; false when it runs past the end or
// past 64 bits (a damaged journal), v then what was read.
bool get_number(const std::string& data, size_t& at, uint64_t& v)
{
    v = 0;
    for (int shift = 0; shift < 64; shift += 7) {
        if (at >= data.size())
            return false;
        auto c = static_cast<unsigned char>(data[at++]);
        const uint64_t group = c & 0x7F;
        if (shift == 63 && group > 1)
            return false;
        v |= group << shift;
        if (!(c & 0x80))
            return true;
    }
    return false;
}

uint64_t get_number(const std::string& data, size_t& at)
{
    uint64_t v;
    (void)get_number(data, at, v);
    return v;
}

// A text of a record; false when its lengths, break count or break offsets
// do not fit the bytes that remain (t then holds no more than they give).
bool get_text(const std::string& data, size_t& at, ChangeText& t)
{
    uint64_t bytes = 0;
    uint64_t breaks = 0;
    t.breaks.clear();
    t.bytes.clear();
    if (!get_number(data, at, bytes) || !get_number(data, at, breaks))
        return false;
    // Each break takes a byte at least, and the text follows them.
    if (breaks > data.size() - at || bytes > data.size() - at)
        return false;
    t.breaks.reserve(breaks);
    uint64_t previous = 0;
    for (uint64_t i = 0; i < breaks; ++i) {
        uint64_t step = 0;
        // Ascending, within the text: the text store walks them as lengths.
        if (!get_number(data, at, step) || step > bytes - previous)
            return false;
        previous += step;
        if (previous > INT32_MAX)
            return false;
        t.breaks.push_back(static_cast<int32_t>(previous));
    }
    if (bytes > data.size() - at)
        return false;
    t.bytes.assign(data, at, bytes);
    at += bytes;
    return true;
}

// Line and offset stay as they are, since both texts start at the same place.
ChangeRecord inverse(ChangeRecord r)
{
    std::swap(r.removed, r.inserted);
    return r;
}

} // namespace

// A step names only the text it leads to, so the text before it is the one its predecessor led to.
// i may be steps.size(), which gives the newest text.
int64_t state_before(const UndoHistory& h, size_t i)
{
    return i == 0 ? h.base_state : h.steps[i - 1].state_after;
}

int64_t current_state(const UndoHistory& h) { return state_before(h, h.applied); }

namespace {

// Writes what get_text reads before the bytes; the caller copies the bytes in behind it.
char* write_text_head(char* at, const ChangeText& t)
{
    at = write_number(at, t.bytes.size());
    at = write_number(at, t.breaks.size());
    int32_t previous = 0;
    for (int32_t b : t.breaks) {
        at = write_number(at, static_cast<uint64_t>(b - previous));
        previous = b;
    }
    return at;
}

} // namespace

void encode_record(std::string& out, const ChangeRecord& r)
{
    // Small records (nearly all) are put together on the stack and go in
    // with one append; numbers take at most 10 bytes each. A large one is
    // written where it stays: a killed megabyte is not copied twice.
    size_t most = (8 + r.removed.breaks.size() + r.inserted.breaks.size()) * 10 +
                  r.removed.bytes.size() + r.inserted.bytes.size();
    char small[512];
    char* first = small;
    size_t start = out.size();
    if (most > sizeof small) {
        out.resize(start + most);
        // Taken after the resize, which may move the bytes. The resize at the end only cuts off
        // the unused room.
        first = out.data() + start;
    }
    char* at = write_number(first, static_cast<uint64_t>(r.line));
    at = write_number(at, static_cast<uint64_t>(r.offset));
    at = write_text_head(at, r.removed);
    std::memcpy(at, r.removed.bytes.data(), r.removed.bytes.size());
    at += r.removed.bytes.size();
    at = write_text_head(at, r.inserted);
    std::memcpy(at, r.inserted.bytes.data(), r.inserted.bytes.size());
    at += r.inserted.bytes.size();
    // The length covers the record from its line number to its last inserted byte, but not the
    // length's own bytes; decode_record_before subtracts it from where they begin.
    at = write_length_back(at, static_cast<uint64_t>(at - first));
    if (first == small)
        out.append(first, static_cast<size_t>(at - first));
    else
        out.resize(start + static_cast<size_t>(at - first));
}

// Gives the same layout as encode_record with both break counts 0, so decode_record_at and
// decode_record_before read these records too. The texts must not lie in out, whose bytes the
// resize may move.
void encode_plain_record(std::string& out, int64_t line, int32_t offset,
                         const unsigned char* removed, int32_t removed_length,
                         const unsigned char* inserted, int32_t inserted_length)
{
    size_t start = out.size();
    out.resize(start + plain_record_room(removed_length, inserted_length));
    char* first = out.data() + start;
    char* end = write_plain_record(first, line, offset, removed, removed_length, inserted,
                                   inserted_length);
    out.resize(start + static_cast<size_t>(end - first));
}

// The texts in r point into data and hold only until data changes. On false, end is untouched but
// r is already partly filled, and the record has to be read with decode_record_at.
bool decode_plain_record(const std::string& data, size_t start, PlainRecord& r, size_t& end)
{
    size_t at = start;
    const auto* base = reinterpret_cast<const unsigned char*>(data.data());
    r.line = static_cast<int64_t>(get_number(data, at));
    r.offset = static_cast<int32_t>(get_number(data, at));
    r.removed_length = static_cast<int32_t>(get_number(data, at));
    if (get_number(data, at) != 0)
        return false;
    r.removed = base + at;
    at += static_cast<size_t>(r.removed_length);
    r.inserted_length = static_cast<int32_t>(get_number(data, at));
    if (get_number(data, at) != 0)
        return false;
    r.inserted = base + at;
    at += static_cast<size_t>(r.inserted_length);
    // The closing length can't be read forwards, as its high group comes first: 300 stands as 02
    // AC, and get_number would stop at 02. Its size is worked out from the record's length
    // instead: one byte up to 127, two up to 16383.
    size_t groups = 1;
    for (uint64_t length = at - start; length >= 0x80; length >>= 7)
        ++groups;
    end = at + groups;
    return true;
}

bool decode_record_checked(const std::string& data, size_t& at, ChangeRecord& r)
{
    const size_t start = at;
    uint64_t line = 0;
    uint64_t offset = 0;
    if (!get_number(data, at, line) || line > INT64_MAX || !get_number(data, at, offset) ||
        offset > INT32_MAX)
        return false;
    r.line = static_cast<int64_t>(line);
    r.offset = static_cast<int32_t>(offset);
    if (!get_text(data, at, r.removed) || !get_text(data, at, r.inserted))
        return false;
    // The length written backwards must be this record's, as written.
    char back[10];
    const auto n = static_cast<size_t>(write_length_back(back, at - start) - back);
    if (n > data.size() - at || data.compare(at, n, back, n) != 0)
        return false;
    at += n;
    return true;
}

size_t decode_record_at(const std::string& data, size_t start, ChangeRecord& r)
{
    size_t at = start;
    r.line = static_cast<int64_t>(get_number(data, at));
    r.offset = static_cast<int32_t>(get_number(data, at));
    (void)get_text(data, at, r.removed);
    (void)get_text(data, at, r.inserted);
    // Past the length written backwards.
    size_t groups = 1;
    for (uint64_t length = at - start; length >= 0x80; length >>= 7)
        ++groups;
    return at + groups;
}

// Going backwards meets the low group first: for 02 AC it reads AC (44, more to come), then 02
// (256), which makes 300. A return of 0 means that this was the first record of the step.
size_t decode_record_before(const std::string& data, size_t end, ChangeRecord& r)
{
    uint64_t length = 0;
    int shift = 0;
    size_t at = end;
    while (at > 0) {
        auto c = static_cast<unsigned char>(data[--at]);
        length |= static_cast<uint64_t>(c & 0x7F) << shift;
        if (!(c & 0x80))
            break;
        shift += 7;
    }
    // at is now the first byte of the length, which is also the end of the record's texts.
    size_t start = at - length;
    (void)decode_record_at(data, start, r);
    return start;
}

// The breaks of more go first and those of to move up by its byte count, which keeps the offsets
// ascending.
void text_prepend(ChangeText& to, const ChangeText& more)
{
    auto base = static_cast<int32_t>(more.bytes.size());
    std::vector<int32_t> breaks = more.breaks;
    for (int32_t at : to.breaks)
        breaks.push_back(base + at);
    to.breaks = std::move(breaks);
    to.bytes.insert(0, more.bytes);
}

namespace {

// Where a walk between lines and their numbers starts: the line known, else
// the first line in view.
inline void walk_start(const Buffer* b, const UndoHistory& h, Line*& line, int64_t& index)
{
    line = h.cache_line;
    index = h.cache_index;
    if (!line) {
        line = b->header_line->next;
        // Numbers count hidden lines too: with 10 hidden above, the first line in view is number
        // 10.
        index = h.hidden_above;
    }
}

} // namespace

// Leaves the known line as it is when it finds the number; line_at is what moves it. For the
// header line it gives the number just past the last line in view.
int64_t index_of(Buffer* b, UndoHistory& h, Line* line)
{
    Line* header = b->header_line;
    Line* from = nullptr;
    int64_t at = 0;
    walk_start(b, h, from, at);
    // A command going down the text changes the line known or the next.
    if (line == from)
        return at;
    // The list is a ring, so the line after the header is the first one in view and not number at
    // + 1.
    if (from != header && line == from->next)
        return at + 1;
    // Both ways at once from the line known: near changes cost little.
    Line* forward = from;
    int64_t forward_at = at;
    Line* backward = from;
    int64_t backward_at = at;
    bool forward_on = true;
    bool backward_on = true;
    while (forward_on || backward_on) {
        if (forward_on) {
            if (forward == line)
                return forward_at;
            if (forward == header) {
                forward_on = false;
            } else {
                forward = forward->next;
                ++forward_at;
            }
        }
        if (backward_on) {
            if (backward == line)
                return backward_at;
            backward = backward->previous;
            --backward_at;
            // Stopping here keeps the header from being matched from the top, where it would get
            // the number before the first line.
            if (backward == header)
                backward_on = false;
        }
    }
    // The line known was no longer in view: count from the top.
    if (h.cache_line) {
        // Cleared before the second call, which then starts at the first line in view and can't
        // come back here.
        h.cache_line = nullptr;
        return index_of(b, h, line);
    }
    return -1;
}

// A number above the view or past its end gives null and leaves the known line unchanged.
Line* line_at(Buffer* b, UndoHistory& h, int64_t index)
{
    Line* header = b->header_line;
    Line* l = nullptr;
    int64_t at = 0;
    walk_start(b, h, l, at);
    while (at < index && l != header) {
        l = l->next;
        ++at;
    }
    // The header is tested after each step back, since the walk may start on it when the known
    // line is the end of the buffer.
    while (at > index) {
        l = l->previous;
        --at;
        if (l == header)
            return nullptr;
    }
    if (at != index)
        return nullptr;
    h.cache_line = l;
    h.cache_index = at;
    return l;
}

void keep_undone_steps(UndoHistory& h)
{
    size_t end = h.steps.size();
    for (size_t j = end; j-- > h.applied;) {
        const UndoStep& done = h.steps[j];
        UndoStep back;
        back.serial = 0;
        back.state_after = state_before(h, j);
        ChangeRecord r;
        for (size_t at = done.data.size(); at > 0;) {
            at = decode_record_before(done.data, at, r);
            encode_record(back.data, inverse(r));
            ++back.records;
        }
        back.point_line = r.line;
        back.point_offset = r.offset;
        back.changes_form = done.changes_form;
        back.form_before = done.form_after;
        back.form_after = done.form_before;
        h.bytes += static_cast<int64_t>(back.data.size() + sizeof(UndoStep));
        h.steps.push_back(std::move(back));
    }
    h.applied = h.steps.size();
}
