/*
 * Drives the whole editor from a test through a fake host. Keys in notation and raw bytes are
 * queued on the host, then run_input repeats command loop passes until the queue is empty and
 * redraws, so that the screen can be compared by rows_match. Text loaded by load_buffer goes
 * straight into the current buffer without passing through the keyboard. The host must be
 * installed before the editor opens, and is removed only after the editor is reset.
 */
#include "support/editor_fixture.h"

#include <algorithm>
#include <ostream>
#include <sstream>
#include <vector>

#include "command/command_loop.h"
#include "command/keyboard_macro.h"
#include "editor_state.h"
#include "screen/display.h"
#include "screen/terminal_driver.h"
#include "support/hand_built.h"
#include "text/buffer.h"
#include "text/line.h"
#include "text/window.h"

std::ostream& operator<<(std::ostream& out, const Pos& p)
{
    return out << "{" << p.line << ", " << p.offset << "}";
}

void EditorTest::SetUp()
{
    // Takes the place of the host the test listener installed when the test started.
    set_host(&host);
    editor_reset();
    terminal_driver_reset();
    (void)editor_open(0, nullptr);
    // Forgets any wish for input during opening, so TearDown judges only what the test did.
    host.clear_starved();
}

void EditorTest::TearDown()
{
    EXPECT_FALSE(host.starved()) << "the editor wanted more input than the test typed\n"
                                 << host.screen_text();
    editor_reset();
    terminal_driver_reset();
    set_host(nullptr);
}

void LatinEditorTest::SetUp()
{
    EditorTest::SetUp();
    type("A-L");
}

void EditorTest::load_buffer(std::string_view text)
{
    Buffer* b = current_buffer();
    Window* w = current_window();
    ASSERT_NE(b, nullptr);
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(buffer_clear(b), TRUE);
    std::string s(text);
    // Line breaks are handed over as carriage returns. The text then goes on as a C string, so it
    // ends at its first zero byte.
    for (char& c : s)
        if (c == '\n')
            c = '\r';
    ASSERT_EQ(line_insert_string(s.c_str()), TRUE);
    // The old lines are gone after the clear, so point and top are both taken afresh from the
    // header.
    w->point_line = b->header_line->next;
    w->point_offset = 0;
    w->top_line = b->header_line->next;
    w->flags |= WFHARD | WFMODE;
}

void EditorTest::play_then_type(std::string_view after)
{
    std::string error;
    ASSERT_TRUE(keys.push(host, after, error)) << error;
    // While a macro plays, a pass may leave the queue untouched, so run_input's check for progress
    // would fail wrongly. A cap of 1000 passes ends a runaway loop instead.
    for (int passes = 0; !host.input_empty() && passes < 1000; ++passes)
        command_loop_pass();
    EXPECT_TRUE(host.input_empty());
    EXPECT_FALSE(keyboard_macro_playing());
}

void EditorTest::run_input()
{
    // A pass that reads nothing would loop for ever; stop and say so.
    while (!host.input_empty()) {
        std::size_t before = host.input_size();
        command_loop_pass();
        if (host.input_size() == before && !host.input_empty()) {
            ADD_FAILURE() << "the command loop read no input";
            host.clear_input();
            break;
        }
    }
    (void)update_display(true);
    if (host.starved())
        ADD_FAILURE() << "a prompt wanted more input\n" << host.screen_text();
}

void EditorTest::type(std::string_view text)
{
    std::string error;
    if (!keys.push(host, text, error)) {
        // Whatever was queued before the notation error is dropped, so it cannot leak into the
        // next call.
        ADD_FAILURE() << error;
        host.clear_input();
        return;
    }
    run_input();
}

void EditorTest::type_bytes(std::string_view bytes)
{
    host.push_bytes(bytes);
    run_input();
}

Pos EditorTest::point() const
{
    const Window* w = current_window();
    if (!w || !w->buffer)
        return {-1, -1};
    const Line* header = w->buffer->header_line;
    int32_t index = 0;
    for (const Line* l = header->next; l != header; l = l->next, ++index)
        if (l == w->point_line)
            return {index, w->point_offset};
    // Having passed every line, index is the line count: in a buffer of three lines, point on the
    // header at offset 0 gives {3, 0}. An offset of -1 tells that point is on no line of this
    // buffer.
    return {index, w->point_line == header ? w->point_offset : -1};
}

std::string EditorTest::buffer_text() const { return buffer_text_of(current_buffer()); }

testing::AssertionResult rows_match(const HostFake& host, int first, std::string_view expected,
                                    const FontMap* map)
{
    std::vector<std::string> lines;
    std::size_t indent = std::string::npos;
    std::istringstream in{std::string(expected)};
    for (std::string line; std::getline(in, line);) {
        // Blank lines are skipped and stand for no row; a row expected to be empty is written as a
        // lone '|'.
        std::size_t start = line.find_first_not_of(' ');
        if (start == std::string::npos)
            continue;
        indent = std::min(indent, start);
        lines.push_back(line);
    }
    // The smallest indentation is removed from all: indents of 4 and 6 become 0 and 2.
    for (std::string& line : lines)
        line.erase(0, indent);
    std::ostringstream diff;
    bool ok = true;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::string want = lines[i];
        // Only one '|' is taken off, so a row that really ends in one is written with two.
        if (!want.empty() && want.back() == '|')
            want.pop_back();
        std::string got = host.row_text(first + static_cast<int>(i), map);
        if (got != want) {
            ok = false;
            diff << "row " << first + static_cast<int>(i) << ": want \"" << want << "\" got \"" << got
                 << "\"\n";
        }
    }
    if (ok)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << diff.str() << "screen:\n" << host.screen_text(map);
}
