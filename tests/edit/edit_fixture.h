#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "command/command_loop.h"
#include "command/commands.h"
#include "edit/edit.h"
#include "editor_state.h"
#include "screen/message_line.h"
#include "screen/terminal.h"
#include "support/hand_built.h"
#include "text/buffer.h"
#include "text/kill_buffer.h"
#include "text/line.h"
#include "text/window.h"

namespace edit_test {

// A fresh editor with the buffer "main" in one 23-row window over a 25x80
// screen whose terminal does nothing.
class EditTest : public MainBufferTest {
protected:
    void SetUp() override
    {
        EditorStateTest::SetUp();
        install_quiet_terminal(terminal());
        terminal().pause = 1;
        set_this_command_flags(0);
        set_last_command_flags(0);
        set_fill_column_value(72);
        open_main();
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

    void mark_at(int line, int32_t offset) const
    {
        current_window()->mark_lines[0] = nth(line);
        current_window()->mark_offsets[0] = offset;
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
};

using Lines = std::vector<std::string>;
using Point = std::pair<int, int32_t>;

}  // namespace edit_test
