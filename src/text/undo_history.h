#pragma once
#include <cstdint>
#include <cstring>
#include <deque>
#include <string>
#include <vector>

#include "text/buffer.h"
#include "text/line.h"
#include "text/undo.h"

// A record without line breaks, read in place: its texts point into the step.
struct PlainRecord {
    int64_t line;
    int32_t offset;
    const unsigned char* removed;
    int32_t removed_length;
    const unsigned char* inserted;
    int32_t inserted_length;
};
// A name for a new step, not given before.
uint64_t new_step_id();

// One step: the records of one command (or of one run of typing), packed.
struct UndoStep {
    std::string data;              // encoded records, oldest first
    uint64_t id = new_step_id();   // never reused: what an observer reads in place names it
    int32_t records = 0;
    int64_t serial = 0;            // the command that made it
    int64_t state_after = 0;       // the name of the text it leads to
    int64_t point_line = -1;       // point before it, when known
    int32_t point_offset = 0;
    // How the text becomes bytes, before and after the step, when the step
    // changed it (convert-encoding, a read over text).
    bool changes_form = false;
    TextForm form_before;
    TextForm form_after;
};

// A buffer's history. steps[0, applied) are in the text; the rest were
// undone and can be redone. A change made after undoing first adds the
// undone steps again, reversed, as steps of their own, so every earlier
// text stays reachable by undoing.
struct UndoHistory {
    std::deque<UndoStep> steps;
    size_t applied = 0;
    int64_t base_state = 0;        // the text before steps[0]
    int64_t saved_state = -1;      // the text last saved; -1 none kept
    int64_t bytes = 0;             // what the steps cost
    ChangeRecord pending;          // the newest record, still growing
    bool has_pending = false;      // (it belongs to steps.back())
    int64_t open_serial = 0;       // the command whose step is steps.back()
    int64_t discard_serial = 0;    // a command whose changes were too big
    bool told_trimmed = false;
    int64_t check_at = 0;          // bytes when the limit was last looked at
    // A line whose number is known: numbers are found by walking from it.
    Line* cache_line = nullptr;
    int64_t cache_index = 0;
    int64_t hidden_above = 0;      // lines hidden above a narrowed view
    // Room reused while undoing a line's records in one pass.
    std::vector<PlainRecord> scratch_group;
    std::vector<LineSplice> scratch_splices;
};

// The name of the text as it stands.
int64_t current_state(const UndoHistory& h);
// The text before steps[i].
int64_t state_before(const UndoHistory& h, size_t i);

void encode_record(std::string& out, const ChangeRecord& record);
// The same for a record without line breaks, from its bytes where they lie.
void encode_plain_record(std::string& out, int64_t line, int32_t offset,
                         const unsigned char* removed, int32_t removed_length,
                         const unsigned char* inserted, int32_t inserted_length);

// Writes v as a number of 7-bit groups, low first; returns the end.
inline char* write_number(char* at, uint64_t v)
{
    while (v >= 0x80) {
        *at++ = static_cast<char>((v & 0x7F) | 0x80);
        v >>= 7;
    }
    *at++ = static_cast<char>(v);
    return at;
}

// Writes a record's length after it, high group first, so that a step can
// be read from its end; returns the end.
[[gnu::always_inline]] inline char* write_length_back(char* at, uint64_t length)
{
    if (length < 0x80) {
        *at++ = static_cast<char>(length);
        return at;
    }
    char groups[10];
    int n = 0;
    do {
        groups[n++] = static_cast<char>((length & 0x7F) | (length >= 0x80 ? 0x80 : 0));
        length >>= 7;
    } while (length != 0);
    while (n > 0)
        *at++ = groups[--n];
    return at;
}

// The most bytes a plain record of these lengths takes: five numbers, two
// break counts, the texts and the length written backwards.
constexpr size_t plain_record_room(int32_t removed_length, int32_t inserted_length)
{
    return 5 * 10 + 2 + static_cast<size_t>(removed_length) + static_cast<size_t>(inserted_length);
}

// Packs a plain record at at, which has plain_record_room bytes; returns
// its end. A replace over a big file makes millions of these, each written
// where it stays.
[[gnu::always_inline]] inline char* write_plain_record(char* at, int64_t line, int32_t offset,
                                const unsigned char* removed, int32_t removed_length,
                                const unsigned char* inserted, int32_t inserted_length)
{
    char* first = at;
    // Short texts (nearly all) as two copies of fixed size that overlap,
    // reading nothing past the text.
    auto copy = [&](const unsigned char* bytes, int32_t n) {
        auto size = static_cast<size_t>(n);
        if (size < 4) {
            if (size > 0) {
                // First, middle and last: every byte of 1 to 3.
                at[0] = static_cast<char>(bytes[0]);
                at[size / 2] = static_cast<char>(bytes[size / 2]);
                at[size - 1] = static_cast<char>(bytes[size - 1]);
            }
        } else if (size < 8) {
            std::memcpy(at, bytes, 4);
            std::memcpy(at + size - 4, bytes + size - 4, 4);
        } else if (size <= 16) {
            std::memcpy(at, bytes, 8);
            std::memcpy(at + size - 8, bytes + size - 8, 8);
        } else {
            std::memcpy(at, bytes, size);
        }
        at += n;
    };
    at = write_number(at, static_cast<uint64_t>(line));
    at = write_number(at, static_cast<uint64_t>(offset));
    at = write_number(at, static_cast<uint64_t>(removed_length));
    *at++ = 0;
    copy(removed, removed_length);
    at = write_number(at, static_cast<uint64_t>(inserted_length));
    *at++ = 0;
    copy(inserted, inserted_length);
    return write_length_back(at, static_cast<uint64_t>(at - first));
}

// Reads the record at start as plain; false (nothing read) when it holds a
// line break. end is where the next record starts.
bool decode_plain_record(const std::string& data, size_t start, PlainRecord& record, size_t& end);
// Decodes the record ending at end (just past its last byte) into record;
// returns where it starts.
size_t decode_record_before(const std::string& data, size_t end, ChangeRecord& record);
size_t decode_record_at(const std::string& data, size_t start, ChangeRecord& record);
// Decodes the record at at from outside input (a journal), moving at past
// it; false when a length, count or offset does not fit the bytes there.
bool decode_record_checked(const std::string& data, size_t& at, ChangeRecord& record);

void text_prepend(ChangeText& to, const ChangeText& more);

// The line number of line in b's whole text; -1 when it is not in view.
int64_t index_of(Buffer* b, UndoHistory& h, Line* line);
// The same without a call when line is the one known or a few after it.
inline int64_t index_near(Buffer* b, UndoHistory& h, Line* line)
{
    Line* l = h.cache_line;
    int64_t at = h.cache_index;
    for (int steps = 0; l && steps < 4; ++steps) {
        if (l == line)
            return at;
        if (l == b->header_line)
            break;
        l = l->next;
        ++at;
    }
    return index_of(b, h, line);
}
// The line of that number, the header line for the end; none when it is
// not in view.
Line* line_at(Buffer* b, UndoHistory& h, int64_t index);

// Adds the undone steps back, reversed, as steps of their own.
void keep_undone_steps(UndoHistory& h);

// Recording off while the text store changes for undo itself, or for a read
// that starts a history.
void undo_suspend(bool on);
// Tells the observer of a change undo or redo made.
void undo_observe(Buffer* b, const ChangeRecord& record);

struct Window;
// Makes one record's change forward in w's buffer at point (a journal read
// back); lookup caches line numbers between calls. False when it does not fit.
bool undo_replay_record(Window* w, const ChangeRecord& r, UndoHistory& lookup);
