/*
 * Filters candidate names by prefix and lists them in a window while a prompt is open. The first
 * successful show() borrows or splits off a window and remembers how to undo that; later calls
 * refill the same buffer and reuse the window. close() works backwards, first the window and then
 * the buffer, and clears the pointers so that the destructor may run it again.
 */
#include "command/completion_list.h"

#include <cstring>

#include "screen/display.h"
#include "screen/message_catalogue.h"
#include "screen/screen_settings.h"
#include "screen/terminal.h"
#include "screen/window_commands.h"
#include "text/buffer.h"
#include "text/line.h"
#include "text/window.h"
#include "text/window_positions.h"

namespace {

constexpr const char* LIST_BUFFER_NAME = "[ስሞች]";

} // namespace

// Compares bytes, not characters, and n alone sets the prefix length: with n = 2, "save" matches
// "sa" and "s" is dropped by the size test before memcmp could read past it. An n of 0 keeps every
// name.
std::vector<std::string> names_beginning(const std::vector<std::string>& names, const char* prefix,
                                         int n)
{
    std::vector<std::string> out;
    for (const std::string& name : names)
        if (name.size() >= static_cast<size_t>(n) && std::memcmp(name.data(), prefix, n) == 0)
            out.push_back(name);
    return out;
}

bool CompletionList::show(const std::vector<std::string>& names)
{
    if (!buffer_) {
        buffer_ = buffer_find(LIST_BUFFER_NAME, true, BUFFER_INVISIBLE);
        if (!buffer_)
            return false;
        hold_editor_text(buffer_);
    }
    buffer_->flags &= static_cast<uint8_t>(~BUFFER_CHANGED);
    if (buffer_clear(buffer_) != TRUE)
        return false;
    if (!line_append_text(buffer_->header_line, msg(Msg::CompletionsHeading)))
        return false;
    for (const std::string& name : names)
        if (!line_append_text(buffer_->header_line, name))
            return false;
    buffer_->flags &= static_cast<uint8_t>(~BUFFER_CHANGED);
    if (!window_) {
        prompting_ = current_window();
        const bool single = window_list() == prompting_ && !prompting_->next;
        // A single window has to be split, so it needs at least 2 rows, or 3 when modeflag() is
        // set. Returning here leaves window_ null, and close() still deletes the buffer.
        if (single && prompting_->rows < (modeflag() ? 3 : 2))
            return false;  // no room: the prompt keeps the message line
        Window* w = window_pop_up();
        if (!w)
            return false;
        window_ = w;
        // Null marks a window split off for the list, which close() deletes; otherwise this is the
        // buffer to put back, read before w->buffer is overwritten.
        replaced_ = single ? nullptr : w->buffer;
        give_up_buffer(w);
        w->buffer = buffer_;
        ++buffer_->window_count;
    }
    show_from_line(window_, buffer_->header_line->next);
    // The update moves the cursor (which is also the prompt's column) to
    // point: it goes back to the end of the answer.
    const int column = message_column();
    (void)update_display(true);
    move_cursor(terminal().last_row, column);
    set_message_column(column);
    if (terminal().flush)
        terminal().flush();
    return true;
}

void CompletionList::close()
{
    if (window_) {
        if (replaced_) {
            give_up_buffer(window_);
            window_->buffer = replaced_;
            take_up_buffer(window_);
            window_->flags |= WFHARD | WFMODE | WFFORCE;
        } else {
            set_current_window(window_);
            (void)delete_window(FALSE, 1);
        }
        // Both branches above may leave another window current, and the prompt's own must be
        // current again.
        make_window_current(prompting_);
        mark_all_windows();
        window_ = nullptr;
        replaced_ = nullptr;
    }
    if (buffer_) {
        buffer_->flags &= static_cast<uint8_t>(~BUFFER_CHANGED);
        (void)buffer_delete(buffer_);
        buffer_ = nullptr;
    }
}
