/*
 * Keeps the editor's texts as a list of buffers ordered by name, each with a circular chain of
 * lines closed by a header line. Lookup can create a buffer, switching moves the current window
 * from one buffer to another, and deletion first empties the buffer through the clearing step,
 * which can refuse or ask the user. The list head, the current buffer and the list buffer live in
 * the shared text state. Further helpers make unique names, carry a text's file form and tear
 * everything down.
 */
#include "text/buffer.h"

#include <cstdlib>
#include <cstring>
#include <new>

#include "base/user_io.h"
#include "text/text_state.h"
#include "text/hooks.h"
#include "text/line.h"
#include "text/settings.h"
#include "text/undo.h"
#include "text/undo_history.h"
#include "text/window.h"
#include "text/window_positions.h"
#include "text/text_fault.h"

namespace {

TextState& state() { return g_text; }

} // namespace

// Only the name changes here: the list is not sorted again, so a renamed buffer keeps its old
// place in it.
void set_buffer_name(Buffer* buffer, const char* name)
{
    std::strncpy(buffer->name, name, BUFFER_NAME_SIZE - 1);
    buffer->name[BUFFER_NAME_SIZE - 1] = '\0';
}

Buffer* current_buffer() { return state().current_buffer; }
void set_current_buffer(Buffer* buffer) { state().current_buffer = buffer; }
Buffer* buffer_list() { return state().buffer_list; }
Buffer* list_buffer() { return state().list_buffer; }
void set_list_buffer(Buffer* buffer) { state().list_buffer = buffer; }

// The flags count only for a buffer made here; one that is found comes back as it stands. Null
// means not found when create is false, and out of memory otherwise.
Buffer* buffer_find(const char* full_name, bool create, int flags)
{
    // Names are kept to 31 characters, so look up what would be kept:
    // a longer name must find the buffer it made, not make a second one.
    char name[BUFFER_NAME_SIZE];
    std::strncpy(name, full_name, BUFFER_NAME_SIZE - 1);
    name[BUFFER_NAME_SIZE - 1] = '\0';
    for (Buffer* b = state().buffer_list; b; b = b->next)
        if (std::strcmp(b->name, name) == 0)
            return b;
    if (!create)
        return nullptr;
    auto* buffer = new (std::nothrow) Buffer{};
    if (!buffer) {
        (void)text_fault(TextFault::OutOfMemory);
        return nullptr;
    }
    Line* header = line_alloc(0);
    if (!header) {
        // The buffer is not linked into the list yet, so deleting it undoes everything.
        delete buffer;
        return nullptr;
    }
    Buffer*& first = state().buffer_list;
    // Insertion keeps strcmp order: with "a" and "c" listed, "b" passes "a", stops before "c" and
    // goes between them. A name below the first one replaces the list head instead.
    if (!first || std::strcmp(first->name, name) > 0) {
        buffer->next = first;
        first = buffer;
    } else {
        Buffer* after = first;
        while (after->next && std::strcmp(after->next->name, name) <= 0)
            after = after->next;
        buffer->next = after->next;
        after->next = buffer;
    }
    // A new buffer counts as already read, so buffer_switch raises the first-shown event only
    // where active has been cleared since.
    buffer->active = 1;
    buffer->point_line = header;
    buffer->point_offset = 0;
    buffer->flags = static_cast<uint8_t>(flags);
    buffer->modes = global_modes();
    buffer->header_line = header;
    set_buffer_name(buffer, name);
    return buffer;
}

// Returns TRUE once the text is gone, FALSE when a macro is running from it, or the user's own
// answer when that is not TRUE. Invisible buffers lose their changes without a question.
Status buffer_clear(Buffer* buffer)
{
    // A macro emptying or deleting the buffer it runs from would go on
    // reading freed lines.
    if (user_port().buffer_running(buffer)) {
        (void)text_fault(TextFault::BufferRunning);
        return FALSE;
    }
    if (!(buffer->flags & BUFFER_INVISIBLE) && (buffer->flags & BUFFER_CHANGED)) {
        Status answer = ask_yes_no(user_message_text(Msg::DiscardChanges));
        if (answer != TRUE)
            return answer;
    }
    buffer->flags &= static_cast<uint8_t>(~BUFFER_CHANGED);
    Line* header = buffer->header_line;
    // One record for the whole text, not one per line.
    undo_record_clear(buffer);
    undo_suspend(true);
    // Each pass frees the line after the header, so the loop ends when the header links to itself,
    // which is how an empty text looks.
    while (header->next != header)
        line_free(header->next);
    undo_suspend(false);
    // Text hidden by narrowing is part of what is being emptied: left in
    // place, widening would splice the old text around the new.
    for (Line** hidden : {&buffer->narrow_top, &buffer->narrow_bottom}) {
        for (Line* l = *hidden; l;) {
            // The link is read before the line is released; a null link or a line linked to itself
            // ends the hidden chain.
            Line* next = l->next;
            line_release(l);
            l = next == l ? nullptr : next;
        }
        *hidden = nullptr;
    }
    buffer->flags &= static_cast<uint8_t>(~BUFFER_NARROWED);
    undo_view_changed(buffer);
    buffer->point_line = header;
    buffer->point_offset = 0;
    for (int i = 0; i < NUMBER_OF_MARKS; ++i) {
        buffer->mark_lines[i] = nullptr;
        buffer->mark_offsets[i] = 0;
    }
    buffer->first_column = 0;
    return TRUE;
}

// Refuses while a window shows the buffer, and stops with nothing removed if clearing is refused
// or declined.
Status buffer_delete(Buffer* buffer)
{
    if (buffer->window_count != 0) {
        (void)text_fault(TextFault::BufferDisplayed);
        return FALSE;
    }
    Status status = buffer_clear(buffer);
    if (status != TRUE)
        return status;
    // Clearing leaves the header line in place, so it is released separately.
    line_release(buffer->header_line);
    undo_release(buffer);
    Buffer** link = &state().buffer_list;
    while (*link && *link != buffer)
        link = &(*link)->next;
    if (*link)
        *link = buffer->next;
    if (state().list_buffer == buffer)
        state().list_buffer = nullptr;
    // The event comes after unlinking but before the delete, so listeners still get a valid
    // pointer to a buffer the list no longer holds.
    user_port().buffer_deleted(buffer);
    delete buffer;
    return TRUE;
}

Status buffer_switch(Buffer* buffer)
{
    Window* w = current_window();
    if (!w || !buffer)
        return FALSE;
    (void)run_hook(Hook::ExitBuffer);
    Buffer* old = current_buffer();
    // The old buffer is given up while the window still refers to it; the new one is taken up only
    // after w->buffer is changed.
    if (old && w)
        give_up_buffer(w);
    state().current_buffer = buffer;
    if (!buffer->active) {
        (void)user_port().buffer_first_shown(buffer);
        buffer->point_line = buffer->header_line->next;
        buffer->point_offset = 0;
        buffer->active = 1;
    }
    w->buffer = buffer;
    w->top_line = buffer->header_line;
    w->flags |= WFMODE | WFHARD | WFFORCE;
    take_up_buffer(w);
    (void)run_hook(Hook::Buffer);
    return TRUE;
}

Buffer* next_visible_buffer()
{
    Buffer* current = state().current_buffer;
    Buffer* b = current ? current->next : state().buffer_list;
    for (;;) {
        if (!b)
            b = state().buffer_list;
        // Coming round to the current buffer means no other visible one exists; a null here means
        // the list is empty.
        if (b == current || !b)
            return nullptr;
        if (!(b->flags & BUFFER_INVISIBLE))
            return b;
        b = b->next;
    }
}

bool any_buffer_changed()
{
    for (Buffer* b = state().buffer_list; b; b = b->next)
        if (!(b->flags & BUFFER_INVISIBLE) && (b->flags & BUFFER_CHANGED))
            return true;
    return false;
}

Status list_add_line(const char* text)
{
    Buffer* list = state().list_buffer;
    if (!list)
        return FALSE;
    auto n = static_cast<int32_t>(std::strlen(text));
    Line* line = line_alloc(n);
    if (!line)
        return FALSE;
    std::memcpy(line->text, text, static_cast<size_t>(n));
    Line* header = list->header_line;
    line_link_before(line, header);
    // A point resting on the header moves to the new line, so the first line added to an empty
    // list gets the point.
    if (list->point_line == header)
        list->point_line = line;
    return TRUE;
}

// Width is a minimum: text needs room for the wider of width and the number, plus the terminator.
// With width 6, -42 becomes three spaces and "-42".
void format_number_right(char* text, int width, int32_t value)
{
    char digits[16];
    int n = 0;
    // Widened to 64 bits so that the lowest 32-bit value can be negated without overflow.
    int64_t v = value;
    bool negative = v < 0;
    if (negative)
        v = -v;
    do {
        digits[n++] = static_cast<char>('0' + v % 10);
        v /= 10;
    } while (v);
    if (negative)
        digits[n++] = '-';
    int i = 0;
    for (; i < width - n; ++i)
        text[i] = ' ';
    while (n > 0)
        text[i++] = digits[--n];
    text[i] = '\0';
}

void text_release()
{
    TextState& s = state();
    Window* w = s.window_list;
    while (w) {
        Window* next = w->next;
        delete w;
        w = next;
    }
    s.window_list = s.current_window = s.saved_window = nullptr;
    Buffer* b = s.buffer_list;
    while (b) {
        Buffer* next = b->next;
        // With the count zeroed and the flags reset, buffer_delete neither refuses a displayed
        // buffer nor asks about changes.
        b->window_count = 0;
        b->flags = BUFFER_INVISIBLE;   // nothing to ask about
        (void)buffer_delete(b);
        b = next;
    }
    s.buffer_list = s.current_buffer = s.list_buffer = nullptr;
    kill_clear();
    // The pool goes last, since deleting the buffers still releases lines.
    line_pool_release();
}

void set_new_file_form(Buffer* buffer, Encoding encoding)
{
    set_text_form(buffer, {encoding, encoding == Encoding::Utf8, false});
}

void hold_editor_text(Buffer* buffer) { buffer->encoding = Encoding::Utf8; }

TextForm text_form(const Buffer* buffer)
{
    return {buffer->encoding, buffer->lf_line_ends, buffer->byte_order_mark};
}

void set_text_form(Buffer* buffer, const TextForm& form)
{
    buffer->encoding = form.encoding;
    buffer->lf_line_ends = form.lf_line_ends;
    buffer->byte_order_mark = form.byte_order_mark;
}

const char* encoding_name(Encoding encoding) {
    return encoding == Encoding::Utf8 ? "utf-8" : "codepage";
}

// Matching is exact and case-sensitive, and *encoding is left untouched when the result is false.
bool encoding_from_name(const char* name, Encoding* encoding) {
    if (std::strcmp(name, "utf-8") == 0 || std::strcmp(name, "utf8") == 0) {
        *encoding = Encoding::Utf8;
        return true;
    }
    if (std::strcmp(name, "codepage") == 0) {
        *encoding = Encoding::CodePage;
        return true;
    }
    return false;
}

bool buffer_named(const char* name)
{
    return buffer_find(name, false, 0) != nullptr;
}

// For "src/a.c;2" the name is "a.c" and the result 4; a path ending in a slash gives an empty
// name.
int buffer_name_from_file(char* name, const char* file_name)
{
    int start = 0;
    for (int i = 0; file_name[i]; ++i)
        if (file_name[i] == '/' || file_name[i] == ':')
            start = i + 1;
    int n = 0;
    while (n < BUFFER_NAME_LENGTH && file_name[start + n] && file_name[start + n] != ';') {
        name[n] = file_name[start + n];
        ++n;
    }
    name[n] = 0;
    return start;
}

void make_unique_buffer_name(char* name)
{
    char original[BUFFER_NAME_SIZE];
    std::snprintf(original, sizeof original, "%s", name);
    while (buffer_named(name)) {
        size_t n = std::strlen(name);
        // A last digit of 0 to 8 is raised in place; a 9 or any other character gets a "0"
        // appended while there is room.
        if (n > 0 && name[n - 1] >= '0' && name[n - 1] <= '8') {
            ++name[n - 1];
        } else if (n < static_cast<size_t>(BUFFER_NAME_LENGTH)) {
            name[n] = '0';
            name[n + 1] = 0;
        } else {
            // No room to grow: the original name, cut short enough to end in
            // a counter that is raised until the name is free.
            for (long counter = 1;; ++counter) {
                std::string digits = std::to_string(counter);
                size_t keep = std::strlen(original);
                // With a 31-character original, counter 1 keeps 30 characters and counter 10 keeps
                // 29, so the result never exceeds the limit.
                if (keep + digits.size() > static_cast<size_t>(BUFFER_NAME_LENGTH))
                    keep = BUFFER_NAME_LENGTH - digits.size();
                std::snprintf(name, BUFFER_NAME_SIZE, "%.*s%s", static_cast<int>(keep), original,
                              digits.c_str());
                if (!buffer_named(name))
                    return;
            }
        }
    }
}
