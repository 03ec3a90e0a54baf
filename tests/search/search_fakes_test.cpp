// Weak stand-ins for the text store, prompts, message line and case tables
// used by the search tests; the real definitions replace them once built.
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "command/prompt.h"
#include "edit/case_tables.h"
#include "screen/terminal.h"
#include "search/search.h"
#include "search_fixture.h"
#include "text/line.h"

namespace search_test {

namespace {

constexpr int32_t kCapacity = 8192;

// Makes an empty line with header and text in one block. It is linked to itself, which is already
// a complete ring of one, as a buffer's header line needs to be.
Line* new_line()
{
    auto* l = static_cast<Line*>(std::calloc(1, sizeof(Line) + kCapacity));
    l->capacity = kCapacity;
    l->next = l->previous = l;
    return l;
}

void link_after(Line* at, Line* l)
{
    l->next = at->next;
    l->previous = at;
    // The old neighbour must be changed before at->next is overwritten, or it could no longer be
    // reached.
    at->next->previous = l;
    at->next = l;
}

// Also frees the line, so the caller must not use it afterwards.
void unlink(Line* l)
{
    l->previous->next = l->next;
    l->next->previous = l->previous;
    std::free(l);
}

// Frees the lines after the header until the header points to itself, then the header.
void free_text(Buffer* b)
{
    Line* h = b->header_line;
    while (h->next != h)
        unlink(h->next);
    std::free(h);
}

// Hands out the queued keys in order. With none left it notes this in starved and returns 7, the
// ^G that aborts a command, so a test that runs short ends instead of waiting.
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

// Counts bells written as character 7 together with those from fake_beep; other output is dropped.
void fake_put_char(int c)
{
    if (c == 7)
        ++world().bells;
}

void fake_beep() { ++world().bells; }
void fake_flush() {}

} // namespace

World& world()
{
    static World w;
    return w;
}

// Gives each test an empty world, a buffer that has only its header line, and terminal functions
// that read the queue. Until load is called point rests on the header, which point() reports as
// -1.
void SearchTest::SetUp()
{
    editor_reset();
    World& w = world();
    w = World{};
    w.buffer = new Buffer{};
    w.buffer->header_line = new_line();
    std::strcpy(w.buffer->name, "main");
    w.window = new Window{};
    w.window->buffer = w.buffer;
    w.window->point_line = w.buffer->header_line;
    Terminal& t = terminal();
    t.get_char = fake_get_char;
    t.put_char = fake_put_char;
    t.beep = fake_beep;
    t.flush = fake_flush;
    // The functions below are weak. If the real current_window is linked, it does not return this
    // window, and the tests would work on two different editors; they are skipped instead.
    if (current_window() != w.window)
        GTEST_SKIP() << "the text store is built: these cases belong on the shared editor fixture";
}

// Clears the terminal functions as well as the text, so that nothing can reach the fakes between
// tests.
void SearchTest::TearDown()
{
    World& w = world();
    editor_reset();
    Terminal& t = terminal();
    t.get_char = nullptr;
    t.put_char = nullptr;
    t.beep = nullptr;
    t.flush = nullptr;
    free_text(w.buffer);
    delete w.window;
    delete w.buffer;
    w.window = nullptr;
    w.buffer = nullptr;
}

// Replaces the whole text and puts point at its start. There is one line more than there are '\n'
// characters: "" gives one empty line, and "a\n" gives a and an empty line.
void SearchTest::load(const std::string& text)
{
    World& w = world();
    Line* h = w.buffer->header_line;
    while (h->next != h)
        unlink(h->next);
    Line* at = h;
    Line* l = new_line();
    link_after(at, l);
    for (char c : text) {
        if (c == '\n') {
            Line* n = new_line();
            link_after(l, n);
            l = n;
        } else {
            l->text[l->length++] = static_cast<unsigned char>(c);
        }
    }
    w.window->point_line = h->next;
    w.window->point_offset = 0;
}

// Turns the lines back into what load takes, with '\n' between lines and none after the last.
std::string SearchTest::text() const
{
    std::string out;
    Line* h = world().buffer->header_line;
    for (Line* l = h->next; l != h; l = l->next) {
        if (l != h->next)
            out += '\n';
        out.append(reinterpret_cast<const char*>(l->text), static_cast<size_t>(l->length));
    }
    return out;
}

std::pair<int, int> SearchTest::point() const
{
    World& w = world();
    int n = 0;
    Line* h = w.buffer->header_line;
    if (w.window->point_line == h)
        return {-1, 0};
    for (Line* l = h->next; l != w.window->point_line; l = l->next) {
        // Back at the header without meeting the line: point's line is not in this buffer.
        if (l == h)
            return {-1, 0};
        ++n;
    }
    return {n, w.window->point_offset};
}

// Counts lines from 0, the one after the header. Nothing is checked, so the line must exist and
// the offset must not pass its length.
void SearchTest::set_point(int line, int offset)
{
    World& w = world();
    Line* l = w.buffer->header_line->next;
    while (line-- > 0)
        l = l->next;
    w.window->point_line = l;
    w.window->point_offset = offset;
}

void SearchTest::set_modes(int modes) { world().buffer->modes = modes; }

} // namespace search_test

using search_test::world;

// A weak definition gives way to an ordinary one of the same name, so the real function can be
// linked in without a clash.
[[gnu::weak]] Window* current_window() { return world().window; }
[[gnu::weak]] Buffer* current_buffer() { return world().buffer; }

// Deletes n characters after point, where a line end counts as one. At the end of ab, followed by
// cd, n = 2 first joins the lines and then removes c, which leaves "abd". At the end of the last
// line it returns FALSE, but what was deleted before that stays deleted.
[[gnu::weak]] Status line_delete(int32_t n, bool)
{
    Window* w = world().window;
    Line* l = w->point_line;
    while (n > 0) {
        if (l == w->buffer->header_line)
            return FALSE;
        if (w->point_offset < l->length) {
            int32_t k = std::min(n, l->length - w->point_offset);
            std::memmove(l->text + w->point_offset, l->text + w->point_offset + k,
                         static_cast<size_t>(l->length - w->point_offset - k));
            l->length -= k;
            n -= k;
        } else {
            Line* next = l->next;
            if (next == w->buffer->header_line)
                return FALSE;
            // The next line's text is copied behind this one before that line is freed. Point's
            // offset does not change, so the loop goes on with the first character that was
            // joined.
            std::memcpy(l->text + l->length, next->text, static_cast<size_t>(next->length));
            l->length += next->length;
            search_test::unlink(next);
            --n;
        }
    }
    return TRUE;
}

// Inserts at point and leaves point after the new text. A '\r' splits the line: "1\r2" put between
// x and y gives "x1" and "2y", with point after the 2.
[[gnu::weak]] Status line_insert_string(const char* s)
{
    Window* w = world().window;
    for (; *s; ++s) {
        Line* l = w->point_line;
        if (*s == '\r') {
            Line* n = search_test::new_line();
            std::memcpy(n->text, l->text + w->point_offset, static_cast<size_t>(l->length - w->point_offset));
            n->length = l->length - w->point_offset;
            // Cut only after the rest of the line has been copied and its length worked out from
            // the old one.
            l->length = w->point_offset;
            search_test::link_after(l, n);
            w->point_line = n;
            w->point_offset = 0;
        } else {
            std::memmove(l->text + w->point_offset + 1, l->text + w->point_offset,
                         static_cast<size_t>(l->length - w->point_offset));
            l->text[w->point_offset++] = static_cast<unsigned char>(*s);
            ++l->length;
        }
    }
    return TRUE;
}

// Answers a prompt with the next queued reply: ABORT for "\a", FALSE for an empty one, otherwise
// TRUE. A reply that is too long is cut to size - 1 characters. With no reply queued it sets
// starved and aborts, as a key read does.
[[gnu::weak]] Status ask_string_until(const char* prompt, char* buffer, int size, KeyCode)
{
    search_test::World& w = world();
    w.last_prompt = prompt;
    if (w.replies.empty()) {
        w.starved = true;
        return ABORT;
    }
    std::string r = w.replies.front();
    w.replies.pop_front();
    if (r == "\a")
        return ABORT;
    std::snprintf(buffer, static_cast<size_t>(size), "%s", r.c_str());
    return buffer[0] ? TRUE : FALSE;
}

[[gnu::weak]] int get_raw_key()
{
    return terminal().get_char ? terminal().get_char() : 7;
}

[[gnu::weak]] KeyCode get_key()
{
    int c = get_raw_key();
    // Control characters become the flag and their letter: 19, or ^S, gives 83, which is 'S'.
    if (c < 32)
        return CONTROL_FLAG | (c + 64);
    return c;
}

// These case functions know only the ASCII letters, whose two cases lie 32 apart; other values
// pass through unchanged.
[[gnu::weak]] bool is_lower(int c) { return c >= 'a' && c <= 'z'; }
[[gnu::weak]] bool is_upper(int c) { return c >= 'A' && c <= 'Z'; }
[[gnu::weak]] bool is_letter(int c) { return is_lower(c) || is_upper(c); }
[[gnu::weak]] int to_upper(int c) { return is_lower(c) ? c - 32 : c; }
[[gnu::weak]] int to_lower(int c) { return is_upper(c) ? c + 32 : c; }
