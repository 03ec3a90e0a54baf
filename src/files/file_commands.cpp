#include "files/recovery.h"
#include "files/file_commands.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "base/user_io.h"
#include "files/files_state.h"
#include "files/byte_order_mark.h"
#include "files/crypt.h"
#include "files/disk_identity.h"
#include "files/emergency_save.h"
#include "files/file_io.h"
#include "files/safe_save.h"
#include "screen/display.h"
#include "screen/message_line.h"
#include "screen/message_catalogue.h"
#include "screen/terminal.h"
#include "screen/text_report.h"
#include "text/buffer.h"
#include "text/convert_lines.h"
#include "text/encoding_convert.h"
#include "text/hooks.h"
#include "text/line.h"
#include "text/moved_text.h"
#include "text/undo.h"
#include "text/undo_history.h"
#include "text/settings.h"
#include "text/window.h"
#include "text/window_positions.h"

namespace {


// The keyboard is closed only while a file is open.
void keyboard_close()
{
    if (terminal().key_close)
        terminal().key_close();
}

void keyboard_open()
{
    if (terminal().key_open)
        terminal().key_open();
}

// "[" note word count word "]", without the closing bracket; the word after
// the count in its Amharic plural for more than one.
// "[3 መስመሮች ተነበቡ": the count, its noun, then the verb, plural for more
// than one.
std::string count_message(const char* note, Msg verb, Msg verb_plural, long count)
{
    const bool many = count > 1;
    std::string text = "[";
    if (note)
        text += note;
    text += std::to_string(count);
    text += ' ';
    text += msg(many ? Msg::FileCountLinesPlural : Msg::FileCountLines);
    text += ' ';
    text += msg(many ? verb_plural : verb);
    return text;
}

void write_text_message(const std::string& text)
{
    message_write("%s", text.c_str());
}

constexpr int32_t LONG_EVIDENCE_LINE = 64 * 1024;

// Reads every line of the open file after where; counts them and gathers
// what their bytes say of the encoding while they are still in the cache.
// Returns the last file status and leaves where at the last line added.
int read_lines_after(Line*& where, long& count, Utf8Evidence& evidence)
{
    int status;
    Utf8EvidenceBatch batch(evidence);
    // The lines read are chained on their own and put in place at the end:
    // each lies beside the one before, so its links stay short, where a
    // line linked to the one after the read (the header) would need a far
    // link for a moment.
    Line* const after = where->next;
    Buffer* const buffer = current_buffer();
    Line* first = nullptr;
    Line* last = nullptr;
    line_pool_expect(file_bytes_left());
    while ((status = file_read_line()) == FILE_OK) {
        int32_t n = file_line_length();
        // A line too long for the pool's slabs keeps the storage it was
        // gathered in.
        Line* line = line_pool_too_long(n) ? file_take_line() : nullptr;
        if (line) {
            line_pool_skip(n);
        } else if ((line = line_alloc_packed(n)) != nullptr) {
            std::memcpy(line->text, file_line_text(), static_cast<size_t>(n));
        } else {
            report_text_faults();
            status = FILE_NO_MEMORY;
            break;
        }
        if (n > 0 && !evidence_settled(evidence)) {
            // A long line is looked at only until it settles the question.
            if (n >= LONG_EVIDENCE_LINE) {
                batch.flush();
                add_utf8_evidence_until_settled(line->text, n, evidence);
            } else {
                batch.add(line->text, n);
            }
        }
        undo_record_line_insert(buffer, after, line->text, n);
        if (last) {
            last->next = line;
            line->previous = last;
        } else {
            first = line;
        }
        last = line;
        ++count;
    }
    if (first) {
        first->previous = where;
        last->next = after;
        where->next = first;
        after->previous = last;
        where = last;
    }
    line_pool_expect(0);
    batch.flush();
    return status;
}

// The note of a read that stopped early, or none; marks the buffer.
const char* read_note(int status, Buffer* b)
{
    const char* note = nullptr;
    if (status == FILE_ERROR)
        note = msg(Msg::FileNoteReadError);
    else if (status == FILE_NO_MEMORY)
        note = msg(Msg::FileNoteNoMemory);
    else if (file_text_after_ctrl_z())
        note = msg(Msg::FileNoteCtrlZ);
    if (note)
        b->flags |= BUFFER_INCOMPLETE;
    return note;
}

// The encoding of text just read: the forced one, or what its bytes say
// (fallback for pure ASCII).
Encoding read_encoding(const Utf8Evidence& evidence, Encoding fallback)
{
    if (!encoding_detected())
        return default_encoding();
    return encoding_from_evidence(evidence, fallback);
}

// The read message's word on the encoding: which one, when the bytes had
// to be read to choose, and how many stray bytes a UTF-8 text keeps.
std::string encoding_note(const Utf8Evidence& evidence, Encoding encoding)
{
    if (evidence.characters == 0 && evidence.invalid == 0)
        return "";
    char text[160];
    std::snprintf(text, sizeof text, msg(Msg::EncodingNote), encoding_name(encoding));
    std::string note = text;
    if (encoding == Encoding::Utf8 && evidence.invalid > 0) {
        std::string count = std::to_string(evidence.invalid);
        std::snprintf(text, sizeof text, msg(Msg::EncodingInvalidBytes), count.c_str());
        note += text;
    }
    return note;
}

} // namespace

Status prepare_cipher()
{
    set_crypt_active(false);
    Buffer* b = current_buffer();
    if (!b || !(b->modes & MODE_CRYPT))
        return TRUE;
    if (b->key[0] == 0) {
        Status s = set_encryption_key(FALSE, 0);
        if (s != TRUE)
            return s;
    }
    set_crypt_active(true);
    cipher_start(b->key);
    return TRUE;
}

Status read_into_buffer(const char* file_name)
{
    std::string name = file_name;   // may be the buffer's own field
    Buffer* b = current_buffer();
    if (!b)
        return FALSE;
    // A first read into an empty buffer is where its history starts; a read
    // over text can be undone.
    bool fresh = b->header_line->next == b->header_line && !b->narrow_top && !b->narrow_bottom &&
                 undo_steps_available(b) == 0 && redo_steps_available(b) == 0 && !recovery_held(b);
    const TextForm form = text_form(b);
    Status s = text_reported(buffer_clear(b));
    if (s != TRUE)
        return s;
    b->flags &= ~(BUFFER_INVISIBLE | BUFFER_CHANGED | BUFFER_INCOMPLETE);
    b->file_name = name;
    (void)run_hook(Hook::Read);
    s = prepare_cipher();
    if (s != TRUE)
        return s;
    keyboard_close();
    int status = file_open_read(name.c_str());
    if (status == FILE_OK)
        disk_identity_from_descriptor(b, g_files.fd, name.c_str());
    else if (status == FILE_NOT_FOUND)
        disk_identity_from_path(b, name.c_str());
    else
        disk_identity_forget(b);
    if (status == FILE_NOT_FOUND) {
        message_write(msg(Msg::FileNew));
        set_new_file_form(b, default_encoding());
    } else if (status == FILE_ERROR) {
        // It exists but cannot be read: saving the empty buffer over it
        // must not happen unasked.
        b->flags |= BUFFER_INCOMPLETE;
    } else {
        message_write(msg(Msg::FileReading));
        Line* where = b->header_line->previous;
        long count = 0;
        Utf8Evidence evidence;
        if (fresh)
            undo_suspend(true);
        status = read_lines_after(where, count, evidence);
        int closed = file_close();
        if (status == FILE_END && closed != FILE_OK)
            status = closed;
        b->encoding = read_encoding(evidence, default_encoding());
        b->byte_order_mark =
            b->encoding == Encoding::Utf8 && take_byte_order_mark(b, b->header_line->next);
        if (fresh)
            undo_suspend(false);
        int style = file_line_end_style();
        // A UTF-8 text of one line without an end gets LF, as new files do.
        b->lf_line_ends = style == LINE_END_LF || (style == LINE_END_NONE && b->encoding == Encoding::Utf8);
        std::string text =
            count_message(read_note(status, b), Msg::FileCountRead, Msg::FileCountReadPlural, count);
        write_text_message(text + encoding_note(evidence, b->encoding) + "]");
    }
    // Text an earlier run could not save lies beside the file: the user
    // must hear of it before editing the file again.
    if (status != FILE_ERROR) {
        std::string copy = newer_emergency_copy(name.c_str());
        if (!copy.empty())
            message_write(msg(Msg::FileEmergencyCopyFound), copy.c_str());
    }
    keyboard_open();
    for (Window* w = window_list(); w; w = w->next)
        if (w->buffer == b)
            show_from_line(w, b->header_line->next);
    // Undoing a read over text gives back how it was read, too.
    if (!fresh)
        undo_record_form(b, form, true);
    undo_note_saved(b);
    if (status != FILE_ERROR)
        recovery_after_read(b);
    return status == FILE_NOT_FOUND || status == FILE_ERROR ? FALSE : TRUE;
}

Status find_or_read_file(const char* file_name)
{
    std::string name = file_name;
    Window* w = current_window();
    if (!w)
        return FALSE;
    for (Buffer* b = buffer_list(); b; b = b->next) {
        if ((b->flags & BUFFER_INVISIBLE) || b->file_name != name)
            continue;
        (void)buffer_switch(b);
        w = current_window();
        Line* top = w->point_line;
        for (int i = w->rows / 2; i > 0 && top->previous != b->header_line; --i)
            top = top->previous;
        w->top_line = top;
        w->flags |= WFHARD | WFMODE;
        message_write(msg(Msg::FileOldBuffer));
        return TRUE;
    }
    char buffer_name[BUFFER_NAME_SIZE];
    buffer_name_from_file(buffer_name, name.c_str());
    Buffer* reuse = nullptr;
    while (buffer_named(buffer_name)) {
        NameAnswer as_name;
        Status s = ask_string(msg(Msg::FileBufferNamePrompt), buffer_name, BUFFER_NAME_SIZE);
        if (s == ABORT)
            return ABORT;
        if (s == FALSE) {
            buffer_name_from_file(buffer_name, name.c_str());
            reuse = text_reported(buffer_find(buffer_name, false, 0));
            break;
        }
    }
    Buffer* b = reuse ? reuse : text_reported(buffer_find(buffer_name, true, 0));
    if (!b) {
        message_write(msg(Msg::FileCannotCreateBuffer));
        return FALSE;
    }
    Buffer* old = w->buffer;
    if (old && --old->window_count == 0)
        store_window_position(old, w);
    set_current_buffer(b);
    w->buffer = b;
    ++b->window_count;
    // The window must name lines of its new buffer even if the read below
    // stops before replacing the text.
    show_from_line(w, b->header_line->next);
    return read_into_buffer(name.c_str());
}

Status insert_file_at_point(const char* file_name)
{
    std::string name = file_name;
    Buffer* b = current_buffer();
    Window* w = current_window();
    if (!b || !w)
        return FALSE;
    const bool was_changed = (b->flags & BUFFER_CHANGED) != 0;
    b->flags |= BUFFER_CHANGED;
    b->flags &= ~BUFFER_INVISIBLE;
    int status = file_open_read(name.c_str());
    if (status == FILE_NOT_FOUND) {
        message_write(msg(Msg::FileNoSuchFile));
        return FALSE;
    }
    if (status != FILE_OK)
        return FALSE;
    message_write(msg(Msg::FileInserting));
    Status s = prepare_cipher();
    if (s != TRUE) {
        (void)file_close();
        return s;
    }
    Line* before = w->point_line->previous;
    Line* marks[NUMBER_OF_MARKS];
    int32_t mark_offsets[NUMBER_OF_MARKS];
    for (int i = 0; i < NUMBER_OF_MARKS; ++i) {
        marks[i] = w->mark_lines[i];
        mark_offsets[i] = w->mark_offsets[i];
    }
    w->point_line = before;
    w->point_offset = 0;
    for (int i = 0; i < NUMBER_OF_MARKS; ++i) {
        w->mark_lines[i] = before;
        w->mark_offsets[i] = 0;
    }
    Line* where = before;
    long count = 0;
    Utf8Evidence evidence;
    status = read_lines_after(where, count, evidence);
    int closed = file_close();
    if (status == FILE_END && closed != FILE_OK)
        status = closed;
    Line* after = where->next;
    // A pure-ASCII file is taken as the buffer's own text.
    Encoding from = evidence.characters == 0 && evidence.invalid == 0 ? b->encoding
                                                                      : read_encoding(evidence, b->encoding);
    // The inserted file's byte order mark is its own, not text.
    if (from == Encoding::Utf8 && before->next != after)
        (void)take_byte_order_mark(b, before->next);
    if (from != b->encoding && text_reported(convert_line_range(before, after, from, b->encoding)) != TRUE) {
        // Nothing of the file stays.
        while (before->next != after)
            line_free(before->next);
        w->point_line = after;
        w->point_offset = 0;
        for (int i = 0; i < NUMBER_OF_MARKS; ++i) {
            w->mark_lines[i] = marks[i];
            w->mark_offsets[i] = mark_offsets[i];
        }
        if (!was_changed)
            b->flags &= ~BUFFER_CHANGED;
        for (Window* v = window_list(); v; v = v->next)
            if (v->buffer == b)
                v->flags |= WFHARD | WFMODE;
        return FALSE;
    }
    where = after->previous;
    w->mark_lines[0] = before->next;
    std::string text =
        count_message(read_note(status, b), Msg::FileCountInserted, Msg::FileCountInsertedPlural,
                          count);
    write_text_message(text + "]");
    w->point_line = where->next;
    w->point_offset = 0;
    for (Window* v = window_list(); v; v = v->next)
        if (v->buffer == b)
            v->flags |= WFHARD | WFMODE;
    store_window_position(b, w);
    return status == FILE_ERROR ? FALSE : TRUE;
}

Status write_buffer_file(const char* file_name)
{
    std::string name = file_name;
    Buffer* b = current_buffer();
    if (!b)
        return FALSE;
    const bool own_file = name == b->file_name;
    if (own_file && confirm_overwrite_if_changed(b, name.c_str()) != TRUE)
        return FALSE;
    (void)run_hook(Hook::Write);
    Status s = prepare_cipher();
    if (s != TRUE)
        return s;
    s = write_line_list(name.c_str(), b->header_line, b->lf_line_ends, writes_byte_order_mark(b));
    if (s == TRUE && own_file)
        disk_identity_from_path(b, name.c_str());
    return s;
}

Status write_line_list(const char* file_name, const Line* header, bool lf_line_ends,
                       bool byte_order_mark)
{
    SavePlan plan;
    if (save_plan(file_name, safe_save_enabled(), plan) != FILE_OK)
        return FALSE;
    keyboard_close();
    if (save_open(plan) != FILE_OK) {
        keyboard_open();
        return FALSE;
    }
    message_write(msg(Msg::FileWriting));
    file_set_lf_line_ends(lf_line_ends);
    int status = byte_order_mark ? file_write_bytes(BYTE_ORDER_MARK, BYTE_ORDER_MARK_LENGTH) : FILE_OK;
    long count = 0;
    for (const Line* l = header->next; l != header && status == FILE_OK; l = l->next) {
        status = file_write_line(l->text, l->length);
        if (status != FILE_OK)
            break;
        ++count;
    }
    if (status == FILE_OK && plan.safe)
        status = file_sync();
    int closed = file_close();
    if (status == FILE_OK)
        status = closed;
    if (status == FILE_OK) {
        std::string text = count_message(nullptr, Msg::FileCountWritten, Msg::FileCountWrittenPlural, count);
        status = save_commit(plan);
        if (status == FILE_RENAME_FAILED) {
            text += msg(Msg::FileNoteSavedAs);
            text += plan.temporary;
        }
        if (status != FILE_ERROR)   // else the error stays on the message line
            write_text_message(text + "]");
    } else {
        save_abandon(plan);
    }
    keyboard_open();
    return status == FILE_OK ? TRUE : FALSE;
}

namespace {

// A command that opens the file the user names: refused in restricted mode
// (and, when it changes the current buffer, in a read-only one); an empty
// answer does nothing.
Status open_named_file(Msg prompt, Status (*open)(const char*), bool changes_buffer = false)
{
    if (restricted_mode())
        return report_restricted();
    const Buffer* b = current_buffer();
    if (changes_buffer && b && (b->modes & MODE_VIEW))
        return report_read_only();
    const char* name = ask_file_name(msg(prompt));
    if (!name || !*name)
        return FALSE;
    return open(name);
}

} // namespace

Status read_file(int, int) { return open_named_file(Msg::FileReadPrompt, read_into_buffer); }

Status insert_file(int, int)
{
    return open_named_file(Msg::FileInsertPrompt, insert_file_at_point, true);
}

Status find_file(int, int) { return open_named_file(Msg::FileFindPrompt, find_or_read_file); }

Status view_file(int, int)
{
    return open_named_file(Msg::FileViewPrompt, [](const char* name) {
        Status s = find_or_read_file(name);
        if (s == TRUE) {
            current_buffer()->modes |= MODE_VIEW;
            mark_mode_lines();
        }
        return s;
    });
}

namespace {

// The prompts give at most 79 characters (the design's field); longer
// names come from the command line or a macro through ask_string's size.
constexpr int FILE_NAME_ANSWER = 4096;

} // namespace

Status write_file(int, int)
{
    if (restricted_mode())
        return report_restricted();
    std::string answer(FILE_NAME_ANSWER, '\0');
    Status s;
    {
        // Only the name is a name: a key asked for while writing is kept in
        // the buffer's encoding, as when saving or reading.
        NameAnswer path;
        s = ask_string(msg(Msg::FileWritePrompt), answer.data(), FILE_NAME_ANSWER);
    }
    if (s != TRUE)
        return s;
    answer.resize(std::strlen(answer.c_str()));
    // Only the visible part of a narrowed buffer would be written, and the
    // buffer would then count as saved: ask first, as save-file does.
    if (current_buffer() && (current_buffer()->flags & BUFFER_NARROWED)) {
        Status answer_narrowed = ask_yes_no(msg(Msg::FileWriteNarrowed));
        if (answer_narrowed == FALSE)
            message_write(msg(Msg::FileCancelled));
        if (answer_narrowed != TRUE)
            return answer_narrowed;
    }
    s = write_buffer_file(answer.c_str());
    if (s == TRUE) {
        Buffer* b = current_buffer();
        b->file_name = answer;
        disk_identity_from_path(b, answer.c_str());
        b->flags &= ~BUFFER_CHANGED;
        undo_note_saved(b);
        mark_mode_lines();
    }
    return s;
}

Status save_file(int, int)
{
    Buffer* b = current_buffer();
    if (!b)
        return FALSE;
    if (b->modes & MODE_VIEW)
        return report_read_only();
    if (!(b->flags & BUFFER_CHANGED))
        return TRUE;
    if (b->file_name.empty()) {
        message_write(msg(Msg::FileNoFileName));
        return FALSE;
    }
    const Msg questions[] = {Msg::FileWriteIncomplete, Msg::FileWriteNarrowed};
    const int asked_when[] = {BUFFER_INCOMPLETE, BUFFER_NARROWED};
    for (int i = 0; i < 2; ++i) {
        if (!(b->flags & asked_when[i]))
            continue;
        Status answer = ask_yes_no(msg(questions[i]));
        if (answer == FALSE)
            message_write(msg(Msg::FileCancelled));
        if (answer != TRUE)
            return answer;
    }
    std::string name = b->file_name;
    Status s = write_buffer_file(name.c_str());
    if (s == TRUE) {
        b->flags &= ~BUFFER_CHANGED;
        undo_note_saved(b);
        mark_mode_lines();
    }
    return s;
}

Status change_file_name(int, int)
{
    if (restricted_mode())
        return report_restricted();
    std::string answer(FILE_NAME_ANSWER, '\0');
    NameAnswer path;
    Status s = ask_string(msg(Msg::FileNamePrompt), answer.data(), FILE_NAME_ANSWER);
    if (s == ABORT)
        return s;
    Buffer* b = current_buffer();
    if (!b)
        return FALSE;
    b->file_name = s == TRUE ? std::string(answer.c_str()) : std::string();
    mark_mode_lines();
    b->modes &= ~MODE_VIEW;
    return TRUE;
}
