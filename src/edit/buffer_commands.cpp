/*
 * Runs the commands that pick, rename, delete, unmark and list buffers. The choosing and deleting
 * commands ask for a name with next_visible_buffer's answer as the default, then hand the buffer
 * to the text layer. Listing takes three steps: list_buffers finds or creates the "[List]" buffer,
 * fill_listing rewrites it with one listing_line per buffer, and pop_up_listing puts it in a
 * window. The fill has to succeed before anything is shown, so a failed listing pops up no window.
 */
#include "edit/buffer_commands.h"

#include <climits>
#include <cstring>
#include <string>

#include "base/user_io.h"
#include "base/utf8.h"
#include "edit/edit_state.h"
#include "screen/display.h"
#include "screen/message_line.h"
#include "screen/message_catalogue.h"
#include "screen/text_report.h"
#include "screen/window_commands.h"
#include "text/buffer.h"
#include "text/settings.h"
#include "text/undo.h"
#include "text/window.h"
#include "text/window_positions.h"

namespace {

constexpr int LIST_LINE_LIMIT = 127;
// File names start at this cell, counted from 0, unless the text before them already reaches
// further.
constexpr int LIST_FILE_COLUMN = 54;

const char* default_buffer_name()
{
    Buffer* b = next_visible_buffer();
    return b ? b->name : "main";
}

void append_modes(std::string& line, int modes)
{
    for (int k = 0; k < NUMBER_OF_MODES; ++k)
        line += (modes & (1 << k)) ? MODE_LETTERS[k] : '.';
}

// Adds one for the newline that ends each line, which is not stored in the line: lines of 3 and 0
// bytes give 5. The lines form a ring closed by header_line, so an empty buffer gives 0.
int64_t buffer_size(const Buffer* b)
{
    int64_t size = 0;
    for (const Line* l = b->header_line->next; l != b->header_line; l = l->next)
        size += l->length + 1;
    return size;
}

// Terminal cells of UTF-8 text (the listing is a UTF-8 buffer), and the
// bytes of its first limit cells, never half a character.
int32_t text_cells(const std::string& text, std::size_t* bytes_within = nullptr, int32_t limit = INT32_MAX)
{
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const auto n = static_cast<int32_t>(text.size());
    int32_t cells = 0;
    int32_t i = 0;
    while (i < n) {
        Utf8Char c = utf8_decode(p + i, n - i);
        // An invalid byte counts as one cell, and the step below is at least one byte, so
        // malformed text still brings the loop to an end.
        const int width = c.valid ? utf8_width(c.code) : 1;
        // Stopping before the character that would cross the limit keeps a two-cell character from
        // being split: with 126 cells used and a limit of 127 it is left out.
        if (cells + width > limit)
            break;
        cells += width;
        i += c.length < 1 ? 1 : c.length;
    }
    if (bytes_within)
        *bytes_within = static_cast<std::size_t>(i);
    return cells;
}

std::string listing_line(const Buffer* b)
{
    std::string line;
    line += b->active ? '@' : ' ';
    line += (b->flags & BUFFER_CHANGED) ? '*' : ' ';
    line += (b->flags & BUFFER_INCOMPLETE) ? '#' : ' ';
    line += ' ';
    append_modes(line, b->modes);
    line += ' ';
    char size[16];
    int64_t n = buffer_size(b);
    // The cap keeps a buffer over 2 GB from wrapping to a negative size in the 32-bit conversion.
    format_number_right(size, 7, n > INT32_MAX ? INT32_MAX : static_cast<int32_t>(n));
    line += size;
    line += ' ';
    line += b->name;
    line += ' ';
    if (!b->file_name.empty()) {
        // Padding counts cells, not bytes, so accented buffer names keep the column straight. A
        // prefix of 40 cells gets 14 blanks; one of 60 gets none, and the blank added after the
        // name still separates the two.
        for (int32_t cells = text_cells(line); cells < LIST_FILE_COLUMN; ++cells)
            line += ' ';
        line += b->file_name;
    }
    // The cut is found in cells but applied in bytes, since resize works on bytes.
    std::size_t within = 0;
    (void)text_cells(line, &within, LIST_LINE_LIMIT);
    line.resize(within);
    return line;
}

Status fill_listing(bool all)
{
    Buffer* list = list_buffer();
    list->flags &= static_cast<uint8_t>(~BUFFER_CHANGED);
    Status status = text_reported(buffer_clear(list));
    if (status != TRUE)
        return status;
    list->file_name.clear();
    if (text_reported(list_add_line(msg(Msg::ListTitles))) != TRUE ||
        text_reported(list_add_line("--- --------- ------- --------------- ----")) != TRUE)
        return FALSE;
    // Four blanks stand in for the three marks and the blank that listing_line writes first, so
    // the global mode letters fall under those of the buffers.
    std::string modes = "    ";
    append_modes(modes, global_modes());
    modes += ' ';
    modes += msg(Msg::GlobalModesLabel);
    if (text_reported(list_add_line(modes.c_str())) != TRUE)
        return FALSE;
    for (Buffer* b = buffer_list(); b; b = b->next) {
        if ((b->flags & BUFFER_INVISIBLE) && !all)
            continue;
        if (text_reported(list_add_line(listing_line(b).c_str())) != TRUE)
            return FALSE;
    }
    return TRUE;
}

} // namespace

Status select_buffer(int flag, int)
{
    Buffer* b = ask_buffer(msg(Msg::SelectBufferPrompt), default_buffer_name(), true);
    if (!b)
        return ABORT;
    // An invisible buffer is left out of the listing unless fill_listing is asked for all of them.
    if (flag)
        b->flags |= BUFFER_INVISIBLE;
    return buffer_switch(b);
}

// Without an argument it moves on one buffer; with one it makes count switches and ends at the
// first that fails. A count of 0 or less is refused before anything changes.
Status next_buffer(int flag, int count)
{
    if (!flag)
        count = 1;
    if (count <= 0)
        return FALSE;
    Status status = TRUE;
    while (count-- > 0 && status == TRUE) {
        Buffer* b = next_visible_buffer();
        if (!b)
            return FALSE;
        status = buffer_switch(b);
    }
    return status;
}

Status delete_buffer(int, int)
{
    Buffer* b = ask_buffer(msg(Msg::DeleteBufferPrompt), default_buffer_name(), true);
    if (!b)
        return ABORT;
    return text_reported(buffer_delete(b));
}

Status name_buffer(int, int)
{
    Buffer* cb = current_buffer();
    char answer[BUFFER_NAME_SIZE];
    // Asks again while the answer belongs to another buffer, so two buffers never get the same
    // name here. Giving a buffer its own present name is accepted.
    for (;;) {
        answer[0] = '\0';
        NameAnswer name;
        if (ask_string(msg(Msg::NewBufferNamePrompt), answer, BUFFER_NAME_SIZE) != TRUE)
            return FALSE;
        // An empty name could never be chosen again at a prompt.
        if (answer[0] == '\0')
            return FALSE;
        Buffer* other = text_reported(buffer_find(answer, false, 0));
        if (!other || other == cb)
            break;
    }
    set_buffer_name(cb, answer);
    current_window()->flags |= WFMODE;
    message_erase();
    return TRUE;
}

Status unmark_buffer(int, int)
{
    // The text is still not the file's: the journal keeps its changes.
    undo_note_unmarked(current_buffer());
    current_buffer()->flags &= static_cast<uint8_t>(~BUFFER_CHANGED);
    mark_mode_lines();
    return TRUE;
}

Status list_buffers(int flag, int)
{
    // The buffer is created on first use and kept through set_list_buffer, so later listings
    // refill the same one. It is created invisible, which keeps it out of its own ordinary
    // listing.
    if (!list_buffer()) {
        set_list_buffer(text_reported(buffer_find("[List]", true, BUFFER_INVISIBLE)));
        if (!list_buffer())
            return FALSE;
    }
    hold_editor_text(list_buffer());
    Buffer* list = list_buffer();
    Status status = fill_listing(flag == TRUE);
    if (status != TRUE)
        return status;
    return pop_up_listing(list);
}

Status pop_up_listing(Buffer* list)
{
    if (list->window_count == 0) {
        Window* w = window_pop_up();
        if (!w)
            return FALSE;
        // The popped-up window lets go of its former buffer before it takes the list. The count
        // must go up with the assignment, because window_count == 0 is what decides above whether
        // a window is needed.
        give_up_buffer(w);
        w->buffer = list;
        ++list->window_count;
    }
    // Read after the refill, since the earlier lines were cleared. Every window on the list goes
    // back to its top, not just a new one.
    Line* first = list->header_line->next;
    for (Window* w = window_list(); w; w = w->next)
        if (w->buffer == list)
            show_from_line(w, first);
    return TRUE;
}
