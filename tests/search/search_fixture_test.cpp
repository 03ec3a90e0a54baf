// The search tests' editor over a scripted terminal.
#include "search_fixture.h"

#include "command/command_loop.h"
#include "screen/terminal.h"
#include "support/hand_built.h"
#include "text/line.h"

namespace search_test {

namespace {

// A bell sent as a character counts as one.
void fake_put_char(int c)
{
    if (c == 7)
        ++key_script().beeps;
}

} // namespace

// The editor's own terminal host is not part of these tests: a 25 x 80
// table whose keys come from the queue.
void SearchTest::SetUp()
{
    EditorStateTest::SetUp();
    key_script() = KeyScript{};
    Terminal& t = terminal();
    t.max_last_row = t.last_row = 24;
    t.max_columns = t.columns = 80;
    t.get_char = scripted::get_char;
    t.put_char = fake_put_char;
    t.beep = scripted::beep;
    ASSERT_EQ(editor_open(0, nullptr), TRUE);
    ASSERT_NE(current_window(), nullptr);
    // Patterns here are Latin text as typed; Ethiopic patterns have tests of their own.
    g_editor.command.ethiopic_input = 0;
}

void SearchTest::reply(const std::string& answer)
{
    if (answer == "\a") {
        key_script().bytes.push_back(7);
        return;
    }
    for (unsigned char c : answer) {
        if (c < 32 && c != 13)
            key_script().bytes.push_back(17);   // quoted, so it is taken as it is
        key_script().bytes.push_back(c);
    }
    key_script().bytes.push_back(0x1B);
}

void SearchTest::load(const std::string& body)
{
    Window* w = current_window();
    Buffer* b = w->buffer;
    b->flags &= static_cast<uint8_t>(~BUFFER_CHANGED);   // no question about discarding
    ASSERT_EQ(buffer_clear(b), TRUE);
    for (char c : body) {
        if (c == '\n')
            ASSERT_EQ(line_newline(), TRUE);
        else
            ASSERT_EQ(line_insert(1, static_cast<unsigned char>(c)), TRUE);
    }
    w->point_line = b->header_line->next;
    w->point_offset = 0;
    b->flags &= static_cast<uint8_t>(~BUFFER_CHANGED);
}

std::string SearchTest::text() const { return buffer_text_of(current_window()->buffer); }

std::pair<int, int> SearchTest::point() const
{
    Window* w = current_window();
    Line* h = w->buffer->header_line;
    if (w->point_line == h)
        return {-1, 0};
    int n = 0;
    for (Line* l = h->next; l != w->point_line; l = l->next) {
        if (l == h)
            return {-2, 0};
        ++n;
    }
    return {n, w->point_offset};
}

void SearchTest::set_point(int line, int offset)
{
    Window* w = current_window();
    w->point_line = nth_line(w->buffer, line);
    w->point_offset = offset;
}

void SearchTest::set_modes(int modes) { current_window()->buffer->modes = modes; }

} // namespace search_test
