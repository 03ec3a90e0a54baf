#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "base/utf8.h"
#include "editor_state.h"
#include "platform/screen_cell.h"
#include "screen/display.h"
#include "screen/message_line.h"
#include "screen/screen_settings.h"
#include "screen/screen_state.h"
#include "screen/terminal.h"
#include "screen/terminal_driver_state.h"
#include "screen/virtual_screen.h"
#include "support/hand_built.h"
#include "text/buffer.h"
#include "text/window.h"

// A terminal table that records what the screen update asks of it and
// keeps a model of the message line (the bottom row).
struct TerminalRecorder {
    std::vector<std::string> calls;  // "move 24 0", "put a", "eeol", "page", ...
    int row = 0;
    int column = 0;
    std::string bottom;              // what the bottom row shows
    int moves = 0;
    int keys_read = 0;
    int foreground = -1;
    int background = -1;

    void reset(int columns)
    {
        *this = TerminalRecorder{};
        bottom.assign(columns, ' ');
    }
};

inline TerminalRecorder& recorder()
{
    static TerminalRecorder r;
    return r;
}

namespace recording {

inline bool on_bottom() { return recorder().row == terminal().last_row; }
inline void open() { recorder().calls.push_back("open"); }
inline void close() { recorder().calls.push_back("close"); }
inline void key_open() { recorder().calls.push_back("key_open"); }
inline void key_close() { recorder().calls.push_back("key_close"); }
inline int get_char()
{
    ++recorder().keys_read;
    return 'x';
}
inline void put_char(int c)
{
    TerminalRecorder& r = recorder();
    r.calls.push_back(std::string("put ") + static_cast<char>(c));
    if (on_bottom() && r.column >= 0 && r.column < static_cast<int>(r.bottom.size()))
        r.bottom[r.column] = static_cast<char>(c);
    ++r.column;
}
inline void flush() { recorder().calls.push_back("flush"); }
inline void move(int row, int column)
{
    TerminalRecorder& r = recorder();
    r.calls.push_back("move " + std::to_string(row) + " " + std::to_string(column));
    r.row = row;
    r.column = column;
    ++r.moves;
}
inline void erase_to_eol()
{
    TerminalRecorder& r = recorder();
    r.calls.push_back("eeol");
    if (on_bottom())
        for (int c = r.column; c >= 0 && c < static_cast<int>(r.bottom.size()); ++c)
            r.bottom[c] = ' ';
}
inline void erase_page()
{
    TerminalRecorder& r = recorder();
    r.calls.push_back("page");
    r.bottom.assign(r.bottom.size(), ' ');
}
inline void beep() { recorder().calls.push_back("beep"); }
inline void set_reverse(bool) {}
inline Status set_resolution(const char*) { return FALSE; }
inline void set_foreground(int c) { recorder().foreground = c; }
inline void set_background(int c) { recorder().background = c; }

} // namespace recording

// A 25x80 screen over the recording terminal, with buffers and windows
// built by hand.
class ScreenTest : public EditorStateTest {
protected:
    void SetUp() override
    {
        EditorStateTest::SetUp();
        saved_can_erase_eol_ = driver().can_erase_eol;
        saved_has_reverse_video_ = driver().has_reverse_video;
        Terminal& t = terminal();
        set_pc_screen_size(t);
        t.open = recording::open;
        t.close = recording::close;
        t.key_open = recording::key_open;
        t.key_close = recording::key_close;
        t.get_char = recording::get_char;
        t.put_char = recording::put_char;
        t.flush = recording::flush;
        t.move = recording::move;
        t.erase_to_eol = recording::erase_to_eol;
        t.erase_page = recording::erase_page;
        t.beep = recording::beep;
        t.set_reverse = recording::set_reverse;
        t.set_resolution = recording::set_resolution;
        t.set_foreground = recording::set_foreground;
        t.set_background = recording::set_background;
        driver().can_erase_eol = true;
        driver().has_reverse_video = true;  // as the driver's open leaves it
        recorder().reset(80);
        ASSERT_EQ(screen_init(), TRUE);
        forget_physical_cursor();
    }

    void TearDown() override
    {
        for (Window* w : windows_)
            delete w;
        for (Buffer* b : buffers_)
            free_buffer_records(b);
        for (Line* l : loose_lines_)
            line_release(l);
        g_editor.text = TextState{};
        EditorStateTest::TearDown();
        driver().can_erase_eol = saved_can_erase_eol_;
        driver().has_reverse_video = saved_has_reverse_video_;
    }

    static Line* new_line(const std::string& text) { return make_line(text); }

    // A buffer holding the given lines (each without its line break).
    Buffer* make_buffer(const char* name, const std::vector<std::string>& lines)
    {
        Buffer* b = make_buffer_records(name, lines);
        buffers_.push_back(b);
        if (!g_editor.text.current_buffer)
            g_editor.text.current_buffer = b;
        return b;
    }

    // A window on the buffer, below the windows made before; the first is
    // the current window. Point and the top line start at the first line.
    Window* make_window(Buffer* b, int top_row, int rows)
    {
        auto* w = new Window{};
        w->buffer = b;
        w->top_line = w->point_line = b->header_line->next;
        w->top_row = top_row;
        w->rows = rows;
        w->flags = WFHARD | WFMODE;
        w->foreground = 7;
        w->background = 0;
        windows_.push_back(w);
        if (!g_editor.text.window_list) {
            g_editor.text.window_list = w;
            g_editor.text.current_window = w;
        } else {
            Window* last = g_editor.text.window_list;
            while (last->next)
                last = last->next;
            last->next = w;
        }
        return w;
    }

    // One buffer "main" in one window over the whole screen.
    Window* single_window(const std::vector<std::string>& lines, int modes = 0)
    {
        Buffer* b = make_buffer("main", lines);
        b->modes = modes;
        return make_window(b, 0, terminal().last_row - 1);
    }

    static void put_point(Window* w, int line, int32_t offset)
    {
        w->point_line = nth_line(w->buffer, line);
        w->point_offset = offset;
        w->flags |= WFMOVE;
    }

    // The text of a virtual screen row, all columns: a character below
    // U+0100 as its byte, any other (and each mark) as UTF-8, the right half
    // of a wide one left out.
    static std::string row(int r)
    {
        VirtualRow* v = virtual_row_at(r);
        if (!v)
            return "<no row>";
        std::string text;
        unsigned char buf[4];
        auto add = [&](char32_t c) {
            if (c < 0x100)
                text += static_cast<char>(c);
            else
                text.append(reinterpret_cast<const char*>(buf), utf8_encode(static_cast<int32_t>(c), buf));
        };
        for (int c = 0; c < screen_columns(); ++c) {
            const VirtualCell& cell = v->text[c];
            if (cell.ch == WIDE_TAIL)
                continue;
            add(cell.ch);
            for (char32_t m : cell.marks)
                if (m)
                    add(m);
        }
        return text;
    }

    // The row with its trailing blanks removed.
    static std::string row_trimmed(int r)
    {
        std::string s = row(r);
        s.erase(s.find_last_not_of(' ') + 1);
        return s;
    }

    static void redraw() { ASSERT_EQ(update_display(true), TRUE); }

    static ScreenState& screen() { return g_editor.screen; }

private:
    bool saved_can_erase_eol_ = true;
    bool saved_has_reverse_video_ = false;
    std::vector<Window*> windows_;
    std::vector<Buffer*> buffers_;

protected:
    std::vector<Line*> loose_lines_;  // lines made by hand outside a buffer, freed at the end
};
