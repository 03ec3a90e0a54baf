#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "base/status.h"

struct Buffer;
struct TextForm;
struct Line;

// The text of one change: its bytes, and where line breaks stand among them.
// A line may hold any byte, so a break is kept apart from the bytes.
struct ChangeText {
    std::string bytes;             // the text, its line breaks left out
    std::vector<int32_t> breaks;   // offsets into bytes of each break, ascending
    int64_t size() const { return static_cast<int64_t>(bytes.size() + breaks.size()); }
    bool empty() const { return bytes.empty() && breaks.empty(); }
};

// One change to a buffer's text, complete in itself: at line (counted from
// 0 over the whole buffer, hidden lines of a narrowed buffer included) and
// byte offset, the removed text gave way to the inserted text. A line break
// stands for the end of a line; the end of the buffer is the position just
// after its last line's break.
struct ChangeRecord {
    int64_t line = 0;
    int32_t offset = 0;
    ChangeText removed;
    ChangeText inserted;
};

// Where a record lies, encoded as the history keeps it, in a buffer's
// history: the step (by its id) and the range of the step's bytes.
struct UndoRecordPlace {
    uint64_t step = 0;
    size_t offset = 0;
    size_t length = 0;
};

// Every record a buffer's history keeps passes here once, when it is
// complete (the next change does not extend it), with where it is kept (none
// for a record applied by undo or redo). A journal of changes can listen, and
// read a big record where it is kept instead of copying it; none by default.
using ChangeObserver = void (*)(Buffer* buffer, const ChangeRecord& record,
                                const UndoRecordPlace* kept);
void undo_set_observer(ChangeObserver observer);
// The encoded bytes at a place in b's history, or null once its step is gone.
const char* undo_kept_bytes(const Buffer* b, const UndoRecordPlace& place);
// Told before steps of a buffer's history go, or the whole history: what is
// read in place must be taken from there first. None by default.
void undo_set_dropping_observer(void (*observer)(Buffer* buffer));
// Told when a buffer's text is its file's again (read or saved) and when a
// buffer's history goes (saved false); none by default.
void undo_set_saved_observer(void (*observer)(Buffer* buffer, bool saved));
// Told when a change to a buffer goes unrecorded (no history kept, a step
// too big for $undolimit, a history that no longer fits the text): the
// records seen no longer give its text. None by default.
void undo_set_unrecorded_observer(void (*observer)(Buffer* buffer));
// Completes the record still growing in every buffer, so the observer has
// seen every change made so far.
void undo_complete_records();

// Bytes of history a buffer keeps at most ($undolimit); 0 keeps none.
constexpr int64_t UNDO_LIMIT_DEFAULT = 64LL * 1024 * 1024;
int64_t undo_limit();
void set_undo_limit(int64_t bytes);

// The command loop calls this before each command it reads. typed is the
// character a plain key inserts, or -1; typed characters run together into
// one step (up to 20, or until a pause after a word ends), any other command
// starts a step of its own. While a keyboard macro plays the loop does not
// call it, so the whole replay is one step.
void undo_command_start(int typed);
// The typed value of a key of pasted text: a paste is one step.
constexpr int UNDO_PASTED = -2;
// Tests: the clock that tells a pause, in milliseconds.
void undo_set_clock(int64_t (*now_ms)());

// Recording, called by the text store just before it changes a line. Each
// acts on the buffer's history; none of them changes the text.
void undo_record_insert(Buffer* b, Line* line, int32_t offset, const unsigned char* bytes,
                        int32_t n, int repeat);
void undo_record_break(Buffer* b, Line* line, int32_t offset);
void undo_record_delete(Buffer* b, Line* line, int32_t offset, int32_t n);
// About n characters from offset of line are about to be deleted in one go:
// the record takes room for them at once instead of doubling as it grows,
// or, when they are surely more than the limit keeps, the history goes now
// as it would when the record outgrew the limit.
void undo_expect_removed(Buffer* b, Line* line, int32_t offset, int64_t n);
// The same for n characters about to be inserted in one go.
void undo_expect_inserted(Buffer* b, int64_t n);
// The break at the end of line goes (the next line joins it).
void undo_record_join(Buffer* b, Line* line);
// The whole line and its break go.
void undo_record_line_free(Buffer* b, Line* line);
// A new line of n bytes goes in just before the line before.
void undo_record_line_insert(Buffer* b, Line* before, const unsigned char* bytes, int32_t n);
// Replacements within line, as line_splice makes them.
struct LineSplice;
void undo_record_splice(Buffer* b, Line* line, const LineSplice* splices, size_t count,
                        const unsigned char* texts);
// The byte at offset of line becomes c.
void undo_record_put(Buffer* b, Line* line, int32_t offset, unsigned char c);
// The whole text goes (the buffer is emptied).
void undo_record_clear(Buffer* b);
// b's text form (text_form) was before until now, changed by the command
// being run along with its text: undoing its step gives before back,
// redoing it the form as it is now. A journal of changes, which holds text
// alone, is told as of a change it cannot follow, unless reading: the text
// is its file's again (or, for a filter, about to be the buffer's own form).
void undo_record_form(Buffer* b, const TextForm& before, bool reading = false);
// Undo and redo put a step's form back, with the same word to the journal.
void undo_apply_form(Buffer* b, const TextForm& form);
// Called as a buffer is about to change, while its changed flag still says
// whether the text is the saved one.
void undo_prepare(Buffer* b);
// A line was moved to new storage; a line left the buffer's list.
void undo_line_replaced(Buffer* b, Line* old_line, Line* new_line);
void undo_line_released(Line* line);
// The text was changed in a way not recorded: the history no longer fits it.
void undo_forget(Buffer* b);
// The buffer was narrowed or widened: the lines in view changed.
void undo_view_changed(Buffer* b);
// The text as it is now is what the buffer's file holds (saved or read).
void undo_note_saved(Buffer* b);
// The text as it is now counts as unchanged though the file holds another
// (unmark-buffer): undo marks it so again, and the observer is told, before
// the changed flag is cleared, so that a journal keeps the changes since the
// file's text. None by default.
void undo_note_unmarked(Buffer* b);
void undo_set_unmarked_observer(void (*observer)(Buffer* buffer));
// The state last saved, to be given back after a passing change of it.
int64_t undo_saved_state(Buffer* b);
void undo_set_saved_state(Buffer* b, int64_t state);
// Frees a buffer's history (the buffer goes).
void undo_release(Buffer* b);

// Steps that can be undone and redone (tests, the help).
int undo_steps_available(Buffer* b);
int redo_steps_available(Buffer* b);
// Bytes of history the buffer holds.
int64_t undo_bytes(Buffer* b);

// Commands.
Status undo(int flag, int count);
Status redo(int flag, int count);
