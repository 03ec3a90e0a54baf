#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor_state.h"
#include "screen/screen_settings.h"
#include "screen/terminal.h"
#include "text/buffer.h"
#include "text/kill_buffer.h"
#include "text/line.h"
#include "text/window.h"

namespace text_test {

inline void quiet() {}
inline void quiet_int(int) {}
inline void quiet_move(int, int) {}
inline void quiet_bool(bool) {}
inline int abort_key() { return 0x07; }
inline Status no_resolution(const char*) { return FALSE; }

// A fresh editor with the buffer "main" in one window over a 25x80 screen
// whose terminal does nothing.
class TextTest : public testing::Test {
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
        t.open = t.close = t.key_open = t.key_close = t.flush = quiet;
        t.erase_to_eol = t.erase_page = t.beep = quiet;
        t.get_char = abort_key;
        t.put_char = quiet_int;
        t.move = quiet_move;
        t.set_reverse = quiet_bool;
        t.set_resolution = no_resolution;
        t.set_foreground = t.set_background = quiet_int;

        g_editor.text.list_buffer = buffer_find("[List]", true, BUFFER_INVISIBLE);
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

    static Line* nth(Buffer* b, int n)
    {
        Line* l = b->header_line->next;
        while (n-- > 0)
            l = l->next;
        return l;
    }
    Line* nth(int n) const { return nth(main_, n); }

    static void go(Line* l, int32_t offset)
    {
        current_window()->point_line = l;
        current_window()->point_offset = offset;
    }
    void go(int line, int32_t offset) const { go(nth(line), offset); }

    static std::vector<std::string> lines_of(const Buffer* b)
    {
        std::vector<std::string> out;
        for (Line* l = b->header_line->next; l != b->header_line; l = l->next)
            out.emplace_back(reinterpret_cast<const char*>(l->text), static_cast<size_t>(l->length));
        return out;
    }
    std::vector<std::string> lines() const { return lines_of(main_); }

    // Index of a line in main, -1 for the header.
    int index_of(const Line* line) const
    {
        int i = 0;
        for (Line* l = main_->header_line->next; l != main_->header_line; l = l->next, ++i)
            if (l == line)
                return i;
        return -1;
    }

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

    Buffer* main_ = nullptr;
    Terminal saved_terminal_{};
};

} // namespace text_test
