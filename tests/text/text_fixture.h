#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor_state.h"
#include "screen/screen_settings.h"
#include "screen/terminal.h"
#include "support/hand_built.h"
#include "text/buffer.h"
#include "text/kill_buffer.h"
#include "text/line.h"
#include "text/window.h"

namespace text_test {

// A fresh editor with the buffer "main" in one window over a 25x80 screen
// whose terminal does nothing.
class TextTest : public MainBufferTest {
protected:
    void SetUp() override
    {
        EditorStateTest::SetUp();
        install_quiet_terminal(terminal());
        g_editor.text.list_buffer = buffer_find("[List]", true, BUFFER_INVISIBLE);
        open_main();
    }

    // Inserts the lines into the current buffer and puts point at its start.
    void load(const std::vector<std::string>& lines)
    {
        std::string s;
        for (size_t i = 0; i < lines.size(); ++i)
            s += (i ? "\r" : "") + lines[i];
        ASSERT_EQ(line_insert_string(s.c_str()), TRUE);
        Buffer* b = current_buffer();
        b->flags &= static_cast<uint8_t>(~BUFFER_CHANGED);
        go(b->header_line->next, 0);
    }

    static Line* nth(Buffer* b, int n) { return nth_line(b, n); }
    Line* nth(int n) const { return nth_line(main_, n); }

    static void go(Line* l, int32_t offset)
    {
        current_window()->point_line = l;
        current_window()->point_offset = offset;
    }
    void go(int line, int32_t offset) const { MainBufferTest::go(line, offset); }

    static std::vector<std::string> lines_of(const Buffer* b) { return buffer_lines(b); }

    // Index of a line in main, -1 for the header.
    int index_of(const Line* line) const { return line_index(main_, line); }

    // A second window below the current one on the given buffer.
    Window* add_window(Buffer* b)
    {
        Window* top = current_window();
        auto* w = new Window{};
        w->buffer = b;
        w->top_line = w->point_line = b->header_line->next;
        top->rows = 11;
        w->top_row = 12;
        w->rows = 11;
        top->next = w;
        ++b->window_count;
        return w;
    }

    static int chunk_count()
    {
        int n = 0;
        for (KillChunk* c = g_editor.text.kill_head; c; c = c->next)
            ++n;
        return n;
    }
};

} // namespace text_test
