#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "command/command_loop.h"
#include "command/commands.h"
#include "editor_state.h"
#include "screen/message_line.h"
#include "screen/terminal.h"
#include "text/buffer.h"
#include "text/kill_buffer.h"
#include "text/line.h"
#include "text/window.h"

namespace edit_test {

inline void quiet() {}
inline void quiet_int(int) {}
inline void quiet_move(int, int) {}
inline void quiet_bool(bool) {}
inline int abort_key() { return 0x07; }
inline Status no_resolution(const char*) { return FALSE; }

// A fresh editor with the buffer "main" in one 23-row window over a 25x80
// screen whose terminal does nothing.
class EditTest : public testing::Test {
protected:
    void SetUp() override
    {
        editor_reset();
        saved_terminal_ = terminal();
        Terminal& t = terminal();
        t.max_last_row = 49;
        t.last_row = 24;
        t.max_columns = 80;
        t.columns = 80;
        t.margin = 8;
        t.scroll_size = 64;
        t.pause = 1;
        t.open = t.close = t.key_open = t.key_close = t.flush = quiet;
        t.erase_to_eol = t.erase_page = t.beep = quiet;
        t.get_char = abort_key;
        t.put_char = quiet_int;
        t.move = quiet_move;
        t.set_reverse = quiet_bool;
        t.set_resolution = no_resolution;
        t.set_foreground = t.set_background = quiet_int;
        set_this_command_flags(0);
        set_last_command_flags(0);
        set_fill_column_value(72);

        main_ = buffer_find("main", true, 0);
        ASSERT_NE(main_, nullptr);
        auto* w = new Window{};
        w->buffer = main_;
        w->top_line = w->point_line = main_->header_line;
        w->rows = t.last_row - 1;
        w->flags = WFMODE | WFHARD;
        main_->window_count = 1;
        set_window_list(w);
        set_current_window(w);
    }

    void TearDown() override
    {
        editor_reset();
        terminal() = saved_terminal_;
    }

    // Replaces main's text by the given lines and puts point at the start.
    void load(const std::vector<std::string>& lines)
    {
        // Line by line, so a NUL or carriage return stays a character.
        // (A new buffer already holds one empty line.)
        for (size_t i = 0; i < lines.size(); ++i) {
            if (i > 0) {
                ASSERT_EQ(line_newline(), TRUE);
            }
            for (unsigned char c : lines[i])
                ASSERT_EQ(line_insert(1, c), TRUE);
        }
        main_->flags &= static_cast<uint8_t>(~BUFFER_CHANGED);
        current_window()->top_line = nth(0);
        go(0, 0);
    }

    // Runs a command as the command loop does, passing its flags on.
    static Status run(CommandFunction f, int flag = FALSE, int count = 1)
    {
        set_this_command_flags(0);
        Status s = f(flag, count);
        set_last_command_flags(this_command_flags());
        return s;
    }

    Line* nth(int n) const
    {
        Line* l = main_->header_line->next;
        while (n-- > 0)
            l = l->next;
        return l;
    }
    void go(int line, int32_t offset) const
    {
        current_window()->point_line = nth(line);
        current_window()->point_offset = offset;
    }
    void mark_at(int line, int32_t offset) const
    {
        current_window()->mark_lines[0] = nth(line);
        current_window()->mark_offsets[0] = offset;
    }

    std::vector<std::string> lines() const
    {
        std::vector<std::string> out;
        for (Line* l = main_->header_line->next; l != main_->header_line; l = l->next)
            out.emplace_back(reinterpret_cast<const char*>(l->text), static_cast<size_t>(l->length));
        return out;
    }
    // Point as (line index, offset); the end of the buffer is line -1.
    std::pair<int, int32_t> point() const
    {
        int i = 0;
        const Window* w = current_window();
        for (Line* l = main_->header_line->next; l != main_->header_line; l = l->next, ++i)
            if (l == w->point_line)
                return {i, w->point_offset};
        return {-1, w->point_offset};
    }
    static std::string message() { return last_message(); }

    Buffer* main_ = nullptr;
    Terminal saved_terminal_{};
};

using Lines = std::vector<std::string>;
using Point = std::pair<int, int32_t>;

}  // namespace edit_test
