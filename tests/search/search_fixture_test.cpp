// The search tests' editor over a scripted terminal.
#include "search_fixture.h"

#include "command/command_loop.h"
#include "screen/terminal.h"
#include "text/line.h"

namespace search_test {

namespace {

int fake_get_char()
{
    World& w = world();
    if (w.keys.empty()) {
        w.starved = true;
        return 7;
    }
    int k = w.keys.front();
    w.keys.pop_front();
    return k;
}

void fake_put_char(int c)
{
    if (c == 7)
        ++world().bells;
}

void fake_beep() { ++world().bells; }

Terminal g_saved{};

} // namespace

World& world()
{
    static World w;
    return w;
}

// The editor's own terminal host is not part of these tests: a 25 x 80
// table whose keys come from the queue.
void SearchTest::SetUp()
{
    editor_reset();
    world() = World{};
    Terminal& t = terminal();
    g_saved = t;
    t.max_last_row = t.last_row = 24;
    t.max_columns = t.columns = 80;
    t.get_char = fake_get_char;
    t.put_char = fake_put_char;
    t.beep = fake_beep;
    ASSERT_EQ(editor_open(0, nullptr), TRUE);
    ASSERT_NE(current_window(), nullptr);
}

void SearchTest::TearDown()
{
    editor_reset();
    terminal() = g_saved;
}

void SearchTest::reply(const std::string& answer)
{
    if (answer == "\a") {
        world().keys.push_back(7);
        return;
    }
    for (unsigned char c : answer) {
        if (c < 32 && c != 13)
            world().keys.push_back(17);   // quoted, so it is taken as it is
        world().keys.push_back(c);
    }
    world().keys.push_back(0x1B);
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

std::string SearchTest::text() const
{
    std::string out;
    Line* h = current_window()->buffer->header_line;
    for (Line* l = h->next; l != h; l = l->next) {
        if (l != h->next)
            out += '\n';
        out.append(reinterpret_cast<const char*>(l->text), static_cast<size_t>(l->length));
    }
    return out;
}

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
    Line* l = w->buffer->header_line->next;
    while (line-- > 0)
        l = l->next;
    w->point_line = l;
    w->point_offset = offset;
}

void SearchTest::set_modes(int modes) { current_window()->buffer->modes = modes; }

} // namespace search_test
