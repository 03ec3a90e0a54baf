/*
 * Builds a text listing in a buffer shown in a split window. open_listing empties the buffer and
 * makes it current, listing_line and listing_break insert at its point, and close_listing comes
 * last to lock it and return to the top. The current window and buffer are the only link between
 * these calls, so a caller must not switch either one in between.
 */
#include "macro/listing.h"

#include <cstdio>
#include <cstring>

#include "screen/display.h"
#include "screen/message_line.h"
#include "screen/text_report.h"
#include "screen/window_commands.h"
#include "text/buffer.h"
#include "text/line.h"
#include "text/window.h"
#include "text/window_positions.h"

namespace {

constexpr int ENTRY_WIDTH = 80;   // one listing line
constexpr int NAME_WIDTH = 14;

// Shows buffer in the current window as a buffer switch does, without hooks.
void show_in_current_window(Buffer* buffer)
{
    Window* window = current_window();
    Buffer* old = current_buffer();
    // With a count of 1 the old buffer loses its last window, so the position is stored before the
    // window's fields are overwritten below; with 2, another window still shows it.
    if (old != nullptr && old->window_count > 0 && --old->window_count == 0)
        store_window_position(old, window);
    set_current_buffer(buffer);
    // Drops the view mode that close_listing set on an earlier listing of the same name.
    buffer->modes = 0;
    ++buffer->window_count;
    window->buffer = buffer;
    window->top_line = buffer->header_line;
    window->flags = WFFORCE | WFHARD;
    window->point_line = buffer->point_line;
    window->point_offset = buffer->point_offset;
    clear_window_marks(window);
}

} // namespace

Status open_listing(Msg buffer_name)
{
    if (split_current_window(FALSE, 1) != TRUE || current_window() == nullptr) {
        return FALSE;
    }
    Buffer* buffer = text_reported(buffer_find(msg(buffer_name), true, 0));
    if (buffer == nullptr || text_reported(buffer_clear(buffer)) != TRUE) {
        message_write(msg(Msg::ListCannotShow));
        return FALSE;
    }
    hold_editor_text(buffer);
    message_write(msg(Msg::ListBuilding));
    show_in_current_window(buffer);
    return TRUE;
}

Status listing_line(char sigil, const char* name, const char* value, bool pad)
{
    char entry[ENTRY_WIDTH + 2];
    // The sigil plus 13 padded columns make 14, so a two-letter name gets 11 blanks. At most 79
    // characters are kept, leaving room for the line break and NUL.
    int used = std::snprintf(entry, ENTRY_WIDTH, "%c%-*s%s", sigil, pad ? NAME_WIDTH - 1 : 0, name, value);
    if (used < 0) {
        return FALSE;
    }
    size_t length = std::strlen(entry);
    // A line break inside a value ($kill, $region) would split the entry.
    for (size_t i = 0; i < length; ++i) {
        if (entry[i] == '\r') {
            entry[i] = ' ';
        }
    }
    entry[length] = '\r';
    entry[length + 1] = '\0';
    return text_reported(line_insert_string(entry));
}

Status listing_break()
{
    return text_reported(line_insert_string("\r"));
}

void close_listing()
{
    Window* window = current_window();
    Buffer* buffer = window->buffer;
    buffer->modes |= MODE_VIEW;
    current_buffer()->flags &= static_cast<uint8_t>(~BUFFER_CHANGED);
    window->point_line = buffer->header_line->next;
    window->point_offset = 0;
    mark_mode_lines();
    message_erase();
}
